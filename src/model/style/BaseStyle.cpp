// The style-chain base: pass-to-next dispatch, append-on-setter, the base record and the
// operations that insert and remove nodes.
#include "model/style/BaseStyle.h"

#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "model/xml/XmlExchange.h"

// Implements a singly linked chain in which a call travels from the head through Next until a node
// overrides it. Queries that reach the end answer false, 0.0 or null, while the colour, pattern
// and mode setters append a node there and hand it the value. Next owns the node behind it, so
// inserting or removing a node moves ownership and leaves pointers to the other nodes valid.
// Trackers, the handle cache and text are looked up first and inserted right behind the called
// node when absent.
FW_IMPLEMENT_SERIAL(kBaseStyle, fw::Serializable, 1)

kBaseStyle::kBaseStyle() { RegisterModelClasses(); }

kBaseStyle::~kBaseStyle() { DeleteNext(); }

void kBaseStyle::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"kBaseStyle");
  if (archive.IsStoring()) {
    archive << IncludeBits << FlagBits;
    archive.WriteString(Profile);
    // Nodes whose class is not persistent are stepped over: for head, transient node, persistent
    // node, the head's record refers straight to the third. A null marks the end of the chain.
    archive.WriteObject(FirstPersistentNext());
    return;
  }
  archive >> IncludeBits >> FlagBits;
  if (schema >= 2) {
    Profile = archive.ReadString();
  } else {
    // A schema 1 record holds no profile text, so a value left from before the read is dropped.
    Profile.clear();
  }
  DeleteNext();
  Next = archive.ReadObjectAs<kBaseStyle>();
}

void kBaseStyle::AssertValid() const {}

void kBaseStyle::Dump() const {}

bool kBaseStyle::XmlExchange(XmlExchangeContext& context, bool store) {
  // When reading, a missing element resets the three base fields, so that old bits do not survive;
  // a failed store leaves them as they are.
  if (!XmlEnterElement(context, store, L"BaseStyle")) {
    if (store) return false;
    IncludeBits = 0;
    FlagBits = 0;
    Profile.clear();
    return false;
  }
  std::uint8_t version = kSchema;
  XmlExchangeValue(context, store, L"Version", XmlNumberFormat::kUnsigned, version);
  XmlExchangeValue(context, store, L"IncludeBits", XmlNumberFormat::kUnsigned, IncludeBits);
  XmlExchangeValue(context, store, L"FlagBits", XmlNumberFormat::kUnsigned, FlagBits);
  XmlExchangeText(context, store, L"Profile", Profile);
  XmlLeaveElement(context);
  return true;
}

// The weight belongs to the head, where kStyle overrides this. The base form ignores the value,
// appends nothing and does not pass it on.
kBaseStyle* kBaseStyle::SetLineWeight(std::int32_t /*weight*/) { return this; }

// This and the setters below call the same virtual setter on Next, so the value moves on until a
// node answers it. At the end of the chain NextOrAppend creates the node first. The type named
// there must override the setter, or the base form would run on the new node and append another
// without end. Returning this node, not the one that took the value, lets calls be strung together
// on the head.
kBaseStyle* kBaseStyle::SetLineColor(const viColor& color) {
  NextOrAppend<ksLn>().SetLineColor(color);
  return this;
}

kBaseStyle* kBaseStyle::SetLineColorRgb(std::int32_t color, std::int16_t brightness) {
  NextOrAppend<ksLn>().SetLineColorRgb(color, brightness);
  return this;
}

kBaseStyle* kBaseStyle::SetLinePattern(std::uint16_t pattern) {
  NextOrAppend<ksLn>().SetLinePattern(pattern);
  return this;
}

kBaseStyle* kBaseStyle::SetLineDash(std::uint16_t dash, std::uint16_t gap) {
  NextOrAppend<ksLn>().SetLineDash(dash, gap);
  return this;
}

kBaseStyle* kBaseStyle::SetNoFill() {
  NextOrAppend<ksFill>().SetNoFill();
  return this;
}

kBaseStyle* kBaseStyle::SetFillColor(const viColor& color, std::uint16_t pattern) {
  NextOrAppend<ksFill>().SetFillColor(color, pattern);
  return this;
}

kBaseStyle* kBaseStyle::SetFillRgb(std::int32_t color, std::uint16_t pattern,
                                   std::int16_t brightness) {
  NextOrAppend<ksFill>().SetFillRgb(color, pattern, brightness);
  return this;
}

kBaseStyle* kBaseStyle::SetPatternColor(std::int32_t color, std::int16_t brightness) {
  NextOrAppend<ksFill>().SetPatternColor(color, brightness);
  return this;
}

kBaseStyle* kBaseStyle::SetFillRotation(double radians) {
  NextOrAppend<ksFill>().SetFillRotation(radians);
  return this;
}

kBaseStyle* kBaseStyle::SetBkMode(std::uint8_t mode) {
  NextOrAppend<ksDrwMod>().SetBkMode(mode);
  return this;
}

kBaseStyle* kBaseStyle::SetBkColor(const viColor& color) {
  NextOrAppend<ksDrwMod>().SetBkColor(color);
  return this;
}

kBaseStyle* kBaseStyle::SetRop2(std::uint8_t rop) {
  NextOrAppend<ksDrwMod>().SetRop2(rop);
  return this;
}

// Unlike the setters, this stops at the end of the chain without creating a node.
void kBaseStyle::Scale(double factor) {
  if (Next) Next->Scale(factor);
}

void kBaseStyle::ApplyToDC(SDCStyleScope& scope) const {
  if (Next) Next->ApplyToDC(scope);
}

bool kBaseStyle::Qry_LineColor(viColor& color) const { return Next && Next->Qry_LineColor(color); }

bool kBaseStyle::Qry_LinePattern(std::uint16_t& pattern) const {
  return Next && Next->Qry_LinePattern(pattern);
}

bool kBaseStyle::Qry_LineDash(std::uint16_t& dash, std::uint16_t& gap) const {
  return Next && Next->Qry_LineDash(dash, gap);
}

bool kBaseStyle::Qry_FillColor(viColor& color) const { return Next && Next->Qry_FillColor(color); }

bool kBaseStyle::Qry_FillPattern(std::uint16_t& pattern) const {
  return Next && Next->Qry_FillPattern(pattern);
}

bool kBaseStyle::Qry_PatternColor(viColor& color) const {
  return Next && Next->Qry_PatternColor(color);
}

double kBaseStyle::Qry_FillRotation() const { return Next ? Next->Qry_FillRotation() : 0.0; }

ksRiraTracker* kBaseStyle::Qry_RiraTracker() { return Next ? Next->Qry_RiraTracker() : nullptr; }
const ksRiraTracker* kBaseStyle::Qry_RiraTracker() const {
  // A const unique_ptr still yields a non-const node, so as_const is needed to pick the const
  // overload; the const queries below do the same.
  return Next ? std::as_const(*Next).Qry_RiraTracker() : nullptr;
}
ksDragTracker* kBaseStyle::Qry_DragTracker() { return Next ? Next->Qry_DragTracker() : nullptr; }
const ksDragTracker* kBaseStyle::Qry_DragTracker() const {
  return Next ? std::as_const(*Next).Qry_DragTracker() : nullptr;
}
ksHandleCache* kBaseStyle::Qry_HandleCache() { return Next ? Next->Qry_HandleCache() : nullptr; }
const ksHandleCache* kBaseStyle::Qry_HandleCache() const {
  return Next ? std::as_const(*Next).Qry_HandleCache() : nullptr;
}
ksText* kBaseStyle::Qry_Text() { return Next ? Next->Qry_Text() : nullptr; }
const ksText* kBaseStyle::Qry_Text() const {
  return Next ? std::as_const(*Next).Qry_Text() : nullptr;
}
ksLn* kBaseStyle::Qry_Line() { return Next ? Next->Qry_Line() : nullptr; }
const ksLn* kBaseStyle::Qry_Line() const {
  // No node changes when it answers the query.
  return const_cast<kBaseStyle*>(this)->Qry_Line();
}
ksFill* kBaseStyle::Qry_Fill() { return Next ? Next->Qry_Fill() : nullptr; }
const ksFill* kBaseStyle::Qry_Fill() const {
  return Next ? std::as_const(*Next).Qry_Fill() : nullptr;
}
ksDrwMod* kBaseStyle::Qry_RiraMode() { return Next ? Next->Qry_RiraMode() : nullptr; }
ksAnnot* kBaseStyle::Qry_Annot() { return Next ? Next->Qry_Annot() : nullptr; }
const ksAnnot* kBaseStyle::Qry_Annot() const {
  return Next ? std::as_const(*Next).Qry_Annot() : nullptr;
}
ksCmd* kBaseStyle::Qry_Cmd() { return Next ? Next->Qry_Cmd() : nullptr; }

void kBaseStyle::Ntfy_changed() {
  // The cache is unlinked before Next is read, so the call cannot pass to the node just deleted.
  RemoveHandleCache();
  if (Next) Next->Ntfy_changed();
}

// The base form adds nothing of its own, so a node that does not override it leaves no trace in
// the copy.
void kBaseStyle::CopyTo(kBaseStyle& target) const {
  if (Next) Next->CopyTo(target);
}

ksRiraTracker* kBaseStyle::EnsureRiraTracker() {
  if (ksRiraTracker* tracker = Qry_RiraTracker()) return tracker;
  // InsertNext returns the very node it was given, so the downcast is certain to fit; the other
  // insertions rely on this too.
  return static_cast<ksRiraTracker*>(InsertNext(std::make_unique<ksRiraTracker>()));
}

void kBaseStyle::RemoveRiraTracker() { RemoveNodeOfClass(ksRiraTracker::StaticClass()); }

ksDragTracker* kBaseStyle::EnsureDragTracker(kShape& shape, const LRect& extent, std::int32_t kind,
                                             const SPoint& point) {
  // A tracker already in the chain is returned unchanged, and the arguments are then ignored.
  if (ksDragTracker* tracker = Qry_DragTracker()) return tracker;
  // The state and the bounds are taken before the tracker is linked into this chain.
  auto tracker = std::make_unique<ksDragTracker>(kind, kShape::CaptureState(shape), extent,
                                                 shape.Qry_BoundRect(), point);
  return static_cast<ksDragTracker*>(InsertNext(std::move(tracker)));
}

void kBaseStyle::RemoveDragTracker() { RemoveNodeOfClass(ksDragTracker::StaticClass()); }

ksHandleCache* kBaseStyle::EnsureHandleCache(kShape& shape, SDC& context) {
  if (ksHandleCache* cache = Qry_HandleCache()) {
    cache->Rebuild(shape, context);
    return cache;
  }
  // Inserted first, so that the shape finds the cache in its chain while it adds its handles.
  auto* cache = static_cast<ksHandleCache*>(InsertNext(std::make_unique<ksHandleCache>()));
  cache->Rebuild(shape, context);
  return cache;
}

void kBaseStyle::RemoveHandleCache() { RemoveNodeOfClass(ksHandleCache::StaticClass()); }

ksText* kBaseStyle::EnsureText(const fw::LogFont& font, std::uint8_t alignHorz,
                               std::uint8_t alignVert, const viColor& textColor,
                               const viColor& bkColor, std::int16_t marginPts) {
  // During such a conversion the caller's alignments are replaced before the lookup, so both a
  // found and a new text node are centred.
  if (kConversionContext::Current().ensureTextCentres) {
    alignHorz = ksText::kAlignCentre;
    alignVert = ksText::kAlignMiddle;
  }
  ksText* text = Qry_Text();
  if (!text) {
    auto node = std::make_unique<ksText>(font, alignHorz, alignVert);
    node->TextColor = textColor;
    node->BkColor = bkColor;
    node->MarginPts = marginPts;
    node->Constraints = 2;
    // Marks the attributes as the node's own, so that kStyle::InheritText does not replace them
    // with the parent's.
    node->IncludeBits = ksText::kIncludeAll;
    text = static_cast<ksText*>(InsertNext(std::move(node)));
  }
  // These run for a found node and a new one alike, so the result does not depend on which it was.
  text->SetFont(font);
  text->SetAlignHorz(alignHorz);
  text->SetAlignVert(alignVert);
  text->SetTextColor(textColor);
  text->SetTextBkColor(bkColor);
  text->MarginPts = marginPts;
  return text;
}

// Unlike EnsureText, this leaves an existing node as it is and uses the font and alignments only
// for a new one.
ksText* kBaseStyle::GetOrAddText(const fw::LogFont& font, int alignHorz, int alignVert) {
  if (ksText* text = Qry_Text()) return text;
  return static_cast<ksText*>(InsertNext(std::make_unique<ksText>(font, alignHorz, alignVert)));
}

void kBaseStyle::AddTextCopy(const ksText& source) {
  if (Qry_Text()) return;
  InsertNext(std::make_unique<ksText>(source));
}

void kBaseStyle::RemoveText() { RemoveNodeOfClass(ksText::StaticClass()); }

// The search starts behind this node, so the node it is called on is never removed. At most one
// node goes; a second of the same class stays.
void kBaseStyle::RemoveNodeOfClass(const fw::RuntimeClass& cls) {
  for (kBaseStyle* prev = this; prev->Next; prev = prev->Next.get()) {
    if (!prev->Next->IsKindOf(cls)) continue;
    std::unique_ptr<kBaseStyle> node = std::move(prev->Next);
    // The successor must be moved out before node is destroyed, because a node's destructor
    // deletes everything behind it. With A, B, C and B removed, A then owns C and B dies alone.
    prev->Next = std::move(node->Next);
    return;  // node and only node is deleted here
  }
}

void kBaseStyle::DeleteNext() {
  // Node by node, so that a long chain does not nest destructor calls.
  std::unique_ptr<kBaseStyle> rest = std::move(Next);
  while (rest) {
    std::unique_ptr<kBaseStyle> after = std::move(rest->Next);
    // The assignment deletes the current node, whose Next is already empty, so its destructor
    // finds nothing more to delete.
    rest = std::move(after);
  }
}

void kBaseStyle::Assign(const kBaseStyle& source) {
  // Without this test, assigning a style to itself would empty the chain and the bits before they
  // could be copied.
  if (&source == this) return;
  // The old chain stays alive until the copy is made: the source may hang in it.
  std::unique_ptr<kBaseStyle> old = std::move(Next);
  // kStyle::CopyTo clears the target's bits itself, but the base CopyTo does not, so they are
  // cleared here for a source of either kind.
  IncludeBits = 0;
  FlagBits = 0;
  source.CopyTo(*this);
}

// The node must not be null, and it may bring a chain of its own. Inserting X with Y behind it in
// front of A gives this, X, Y, A; the old chain is hung on the last new node first, since
// assigning Next before that would delete it.
kBaseStyle* kBaseStyle::InsertNext(std::unique_ptr<kBaseStyle> node) {
  kBaseStyle* last = node.get();
  while (last->Next) last = last->Next.get();
  last->Next = std::move(Next);
  Next = std::move(node);
  return Next.get();
}

const kBaseStyle* kBaseStyle::FirstPersistentNext() const {
  for (const kBaseStyle* node = Next.get(); node; node = node->Next.get()) {
    const fw::RuntimeClass* cls = node->GetRuntimeClass();
    // Both conditions are needed: the class must have a schema, and it must have a create
    // function.
    if (cls->schema != fw::RuntimeClass::kNotSerializable && cls->create) return node;
  }
  return nullptr;
}
