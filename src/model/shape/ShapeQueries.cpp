// The shape base's queries: texts and names, command applicability, visibility and rects, hit
// tests and cursors, ids and copies, the property-bar profile and the search.
#include <algorithm>
#include <iomanip>
#include <sstream>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/SymbolHooks.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/CfEllip.h"
#include "model/figure/Line.h"
#include "model/geom/Rect.h"
#include "model/geom/RectOps.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/SearchData.h"
#include "model/shape/Shape.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "resources/CommandIds.h"

namespace {

// Flag word 1 bits the queries read.
constexpr std::uint32_t kFlagHiddenInForm = 0x04000000;
constexpr std::uint32_t kFlagHiddenInEditor = 0x00800000;
constexpr std::uint32_t kFlagIgnoreInXml = 0x40000000;

// Property ids.
constexpr std::uint16_t kPropPbiHide = 4;
constexpr std::uint16_t kPropFileName = 9;
constexpr std::uint16_t kPropToolMsg = 11;
constexpr std::uint16_t kPropTxtPosn = 12;
constexpr std::uint16_t kPropTBox = 16;
constexpr std::uint16_t kPropLabel = 18;
constexpr std::uint16_t kPropRing = 20;
constexpr std::uint16_t kPropRepeat = 28;

// The line-breaking mode of an icon's label box.
constexpr std::uint8_t kLabelIconConstraints = 1;
constexpr std::uint16_t kPropSource = 32;
constexpr std::uint16_t kPropArticName = 49;
constexpr std::uint16_t kPropArticConn1 = 50;
constexpr std::uint16_t kPropArticConn2 = 51;
constexpr std::uint16_t kPropShapeText = 510;
constexpr std::uint16_t kPropFormItemGuid = 1121;
constexpr std::uint16_t kPropRowHeightExpanded = 1905;
constexpr std::uint16_t kPropExtra507 = 507;

// Form items register their classes with the forms library.
bool IsFormItem(const kShape& shape) { return shape.IsKindOf("formItem"); }

// The range test relies on the rotate commands having consecutive ids from kRotateLeft5 to
// kRotate180. Any id placed between them counts as a rotate command too.
bool IsRotateCommand(std::uint32_t id) {
  return id == 192 || id == ids::commands::kRotateMenu ||
         (id >= ids::commands::kRotateLeft5 && id <= ids::commands::kRotate180);
}

bool IsAlwaysEnabled(std::uint32_t id) {
  static constexpr std::uint32_t kIds[] = {
      ids::commands::kDelete,       ids::commands::kFlipHorizontal,
      ids::commands::kFlipVertical, ids::commands::kBringToFront,
      ids::commands::kSendToBack,   ids::commands::kProperties,
      ids::commands::kCopy,         ids::commands::kCut};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

SPoint Midpoint(const SPoint& a, const SPoint& b) {
  return SPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

}  // namespace

// ---- Texts and names ----

std::wstring kShape::Qry_TooltipText(const kScale* scale, int options) const {
  // The stream carries the number format into WriteSizeText, so a floating-point 12 written there
  // prints as "12.0" unless that method sets another format.
  std::wostringstream out;
  out << std::fixed << std::setprecision(1);
  WriteSizeText(out, scale, options);
  return out.str();
}

std::wstring kShape::Qry_Name() const {
  const std::uint32_t id = Qry_NameId();
  return id == 0 ? std::wstring() : fw::StringTable::Load(id);
}

std::wstring kShape::Qry_Text() const {
  const ksText* text = Style.Qry_Text();
  return text != nullptr ? text->TheText : std::wstring();
}

std::wstring kShape::Qry_AnnotText() const {
  const ksAnnot* annot = Style.Qry_Annot();
  return annot != nullptr ? annot->AnnotText : std::wstring();
}

// SetProperty erases an entry when its text is empty, so a missing entry reads the same as an
// empty one. Only the shape text id falls back to the style's text, and a stored entry for that id
// wins over the style.
std::wstring kShape::Qry_Property(std::uint16_t id) const {
  const auto found = Properties.find(id);
  if (found == Properties.end()) return id == kPropShapeText ? Qry_Text() : std::wstring();
  // These two texts store a line break as "~". "A~B" comes back as A, carriage return, line feed,
  // B, so the result can be longer than the stored text and must not be compared with it directly.
  if (id != kPropSymbolText && id != kPropToolMsg) return found->second;
  std::wstring text;
  text.reserve(found->second.size());
  for (const wchar_t c : found->second) {
    if (c == L'~') {
      text += L"\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

// Lower-cases both sides for a substring search. A shape without text never matches, while an
// empty search text matches each shape that has some. A match appends one line to the results,
// even though the search is passed as const.
bool kShape::Qry_MatchesSearch(const kSearchData& search, const std::wstring& prefix) const {
  const std::wstring text = Qry_Text();
  if (text.empty()) return false;
  if (fw::ToLower(text).find(fw::ToLower(search.searchText)) == std::wstring::npos) return false;
  // The shown name falls back from the label property to the shape's name and then to the runtime
  // class name. With prefix "P", label "Box" and text "Hello" the entry is "P|Box|Hello", with the
  // text in its original case.
  std::wstring name = Qry_Property(kPropLabel);
  if (name.empty()) name = Qry_Name();
  if (name.empty()) name = fw::Utf8ToWide(GetRuntimeClass()->name);
  search.results.push_back(prefix + L"|" + name + L"|" + text);
  return true;
}

// ---- Command applicability ----

bool kShape::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* /*text*/) const {
  // Rotate commands are settled here and never reach the switch. They need an unlocked position, a
  // shape that is no street part, and a nonzero answer from Qry_CanRotate.
  if (IsRotateCommand(commandId)) {
    return (Flags & kFlagPositionLocked) == 0 && !Qry_IsStreetPart() && Qry_CanRotate() != 0;
  }
  switch (commandId) {
    // The GUID pair and the XML pair below each test opposite states, so a form item has exactly
    // one command of each pair enabled and any other shape has none.
    case ids::commands::kClearGuid:  // Clear GUID
      return IsFormItem(*this) && !Qry_Property(kPropFormItemGuid).empty();
    case ids::commands::kCreateGuid:  // Create GUID
      return IsFormItem(*this) && Qry_Property(kPropFormItemGuid).empty();
    case ids::commands::kIgnoreInXml:  // Ignore in the XML export
      return IsFormItem(*this) && (Flags & kFlagIgnoreInXml) == 0;
    case ids::commands::kDontIgnoreInXml:  // Don't ignore in the XML export
      return IsFormItem(*this) && (Flags & kFlagIgnoreInXml) != 0;
    default:
      return IsAlwaysEnabled(commandId);
  }
}

// ---- Style state ----

bool kShape::Qry_StyleHit(const SPoint& /*point*/, int /*argument1*/, int /*argument2*/) const {
  // The point plays no part: the answer depends only on whether the style holds this tracker.
  return Style.Qry_RiraTracker() != nullptr;
}

bool kShape::Qry_IsTracking() const { return Style.Qry_DragTracker() != nullptr; }

bool kShape::Qry_NotTracking() const { return !Qry_IsTracking(); }

bool kShape::Qry_IsPrintable() const {
  return Qry_Flag(1, kFlagSuppressPrint) == 0 && Qry_Property(kPropCollapsedBy).empty();
}

// ---- Visibility and rects ----

bool kShape::Qry_IsVisible(SDC* dc, int /*argument1*/, int /*argument2*/) const {
  // Without a device context there is no display mode to hide the shape in. Form display is tested
  // before editor display, so when both are set the form rules decide alone: a collapsed row hides
  // the shape there, but tracking does not.
  if (dc == nullptr) return true;
  if (dc->formDisplay != 0) {
    return Qry_Property(kPropCollapsedBy).empty() && (Flags & kFlagHiddenInForm) == 0;
  }
  if (dc->editorDisplay != 0) return !Qry_IsTracking() && (Flags & kFlagHiddenInEditor) == 0;
  return true;
}

bool kShape::Qry_VisibleInRect(SDC* dc, const LRect& rect, int argument) const {
  if (!Qry_IsVisible(dc, argument, 0)) return false;
  const LRect extent = Qry_ExtentRect(dc, 0);
  // An all-zero extent is taken as no known extent, so the shape stays visible instead of being
  // clipped away.
  if (extent == LRect{}) return true;
  return RectsMeet(rect, extent);
}

bool kShape::Qry_ActiveVisibleInRect(SDC* dc, const LRect& rect, int /*argument*/) const {
  if (!Qry_NotTracking()) return false;
  // Here an all-zero extent gets no special treatment, unlike in Qry_VisibleInRect; it has to meet
  // the rect like any other.
  return RectsMeet(rect, Qry_ExtentRect(dc, 0));
}

bool kShape::Qry_HasRowKey(SDC* /*dc*/) const {
  return (Flags & kFlagNoRowKeyQueries) == 0 && Qry_Property(kPropCollapsedBy).empty();
}

void kShape::Qry_UnionExtent(SDC* dc, int argument, LRect& rect) const {
  if ((Flags & kFlagNoRowKeyQueries) != 0) return;
  const LRect extent = Qry_ExtentRect(dc, argument);
  // An all-zero rect marks a union not yet started. Uniting with it would pull in the origin: an
  // extent from 100 to 200 would grow to 0 to 200. Callers therefore start with a default LRect
  // and pass the same one to each shape.
  if (rect == LRect{}) {
    rect = extent;
    return;
  }
  UniteRects(rect, extent);
}

// Succeeds only for linear and radial blend fills; for others it returns false with the frame
// untouched. The corners are derived from centre, size and rotation, so BuildCorners must follow
// each change to those fields.
bool kShape::Qry_AnnotFrame(kRect& frame) const {
  const ksFill* fill = Style.Qry_Fill();
  if (fill == nullptr) return false;
  const std::uint16_t kind = fill->Pattern;
  const bool linear = kind >= ksFill::kBlendLinear && kind <= ksFill::kBlendCustom;
  const bool radial = kind == ksFill::kBlendRadial || kind == ksFill::kBlendRadial2;
  if (!linear && !radial) return false;
  frame.SetFromRect(Qry_BoundRect());
  if (radial) {
    // A radial blend takes the box of the inscribed ellipse. If no ellipse can be made, the frame
    // stays at the bound rect and the result is still true.
    if (const std::unique_ptr<cfEllip> ellipse = frame.NewInscribedEllipse()) {
      frame.centre = ellipse->Qry_CenterPoint();
      frame.width = ellipse->Qry_Width();
      frame.height = ellipse->Qry_Height();
      frame.BuildCorners();
    }
    return true;
  }
  const double d = fill->Qry_FillRotation();
  if (d != 0.0) {
    // Finds the rectangle that lies along the blend direction and still covers the shape. A copy
    // is turned back by the fill rotation, its upright bounding box gives the size, and the frame
    // is then turned forward by the same angle. A 100 by 100 square with an eighth of a turn gets
    // a frame of about 141 by 141.
    kRect turned(frame);
    turned.rotation = NormalizeAngle(-d, kRect::kRotationTolerance);
    turned.BuildCorners();
    const LRect box = QuadBoundRect(turned.corners);
    frame.centre = RectCenter(box);
    frame.width = box.right - box.left;
    frame.height = box.top - box.bottom;
    frame.rotation = NormalizeAngle(d + frame.rotation, kRect::kRotationTolerance);
    frame.BuildCorners();
  }
  return true;
}

bool kShape::Qry_LineCross(olLn& middle, olLn& top, olLn& bottom) const {
  kRect frame;
  if (!Qry_AnnotFrame(frame)) return false;
  const Quad& c = frame.corners;
  // Corners 0 and 3 end the top edge, 1 and 2 the bottom one. The middle line joins the midpoints
  // of the two remaining sides, so it runs between the other two lines. A different corner order
  // in kRect would break all three.
  middle = olLn(Midpoint(c[0], c[1]), Midpoint(c[2], c[3]));
  top = olLn(c[0], c[3]);
  bottom = olLn(c[1], c[2]);
  return true;
}

// ---- Hit tests and cursors ----

bool kShape::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const auto weight = static_cast<unsigned>(Style.Qry_LineWeight());
  // The tolerance is at least half the line weight plus one, with the half rounded down: a weight
  // of 5 gives 3. The comparison below is strict, so a point exactly 3 away misses.
  tolerance = std::max(tolerance, static_cast<double>(weight / 2 + 1));
  return tolerance > Qry_Distance(point);
}

// The base has no outline to measure, so it answers the largest 32-bit signed value, and
// Qry_HitOutline misses for any tolerance up to that value.
double kShape::Qry_Distance(const SPoint& /*point*/) const { return 2147483647.0; }

std::int32_t kShape::Qry_CenterX() const {
  const LRect bound = Qry_BoundRect();
  // The sum is made in 64 bits because two valid edges can overflow 32: 2000000000 and 2100000000
  // add up to 4100000000, but their half, 2050000000, fits again. Qry_CenterY does the same.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(bound.left) + bound.right) / 2);
}

std::int32_t kShape::Qry_CenterY() const {
  const LRect bound = Qry_BoundRect();
  return static_cast<std::int32_t>((static_cast<std::int64_t>(bound.top) + bound.bottom) / 2);
}

// Cursors are kept as ids, so every handle's cursor loads.
int kShape::Qry_HandleCursor(kEvent& event, kEventContext& context) {
  // The handle cache is built on first need, which takes a device context. With neither a cache
  // nor a context the result is 0.
  const ksHandleCache* cache = Style.Qry_HandleCache();
  if (cache == nullptr && context.dc != nullptr)
    cache = Style.EnsureHandleCache(*this, *context.dc);
  if (cache == nullptr) return 0;
  const SPoint& point = event.Qry_LogicalPoint();
  // Walks from the last handle to the first and offers the cursor of each one hit, without
  // stopping, so the context can weigh their priorities. The method returns 1 even when no handle
  // was hit.
  for (auto it = cache->Handles.rbegin(); it != cache->Handles.rend(); ++it) {
    if ((*it)->HitTest(point)) context.OfferCursor((*it)->cursorId, (*it)->cursorPriority);
  }
  return 1;
}

// ---- Tree, ids and copies ----

kShape* kShape::Qry_ChildByIdPath(const ShapeIdPath& /*path*/, int index, int end) {
  // The path is used up when index reaches end, and then this shape is the answer. The base looks
  // at no children, so index 2 with end 3 gives null.
  return index == end ? this : nullptr;
}

kShape* kShape::Qry_ShapeByIdPath(const ShapeIdPath& /*path*/, int index, int end) {
  return index == end ? this : nullptr;
}

bool kShape::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(static_cast<std::uint32_t>(Id));
  return true;
}

std::unique_ptr<kShape> kShape::CloneTransformed(const kStyle* styleContext,
                                                 const kMatrix& matrix) const {
  std::unique_ptr<kShape> copy = Clone(nullptr);
  if (copy) {
    // The style is inherited before the matrix is applied, so the transform works on the copy with
    // its inherited style. This shape stays unchanged, and a failed clone gives null.
    copy->InheritStyle(styleContext);
    copy->Transform(matrix);
  }
  return copy;
}

std::unique_ptr<kShape> kShape::BuildLabelIcon(int width, int height,
                                               const ksText* textStyle) const {
  // A null text style gives no marked bits, which is what keeps the three reads of textStyle below
  // from dereferencing null. Each unmarked value takes its default: the default font, centred, at
  // the top.
  const std::uint8_t marked = textStyle != nullptr ? textStyle->IncludeBits : 0;
  fw::LogFont font;
  InitDefaultLogFont(font);
  if ((marked & ksText::kIncludeFont) != 0) font = textStyle->Font;
  const std::uint8_t alignHorz =
      (marked & ksText::kIncludeAlignHorz) != 0 ? textStyle->AlignHorz : ksText::kAlignCentre;
  const std::uint8_t alignVert =
      (marked & ksText::kIncludeAlignVert) != 0 ? textStyle->AlignVert : ksText::kAlignTop;
  const std::wstring label = Qry_Property(kPropLabel);

  std::unique_ptr<kShape> copy = Clone(nullptr);
  if (!copy) return nullptr;
  // The order matters: centring also moves the copy vertically, so the top has to be set to 0
  // afterwards.
  copy->MoveCenterTo(SPoint(0, 0));
  copy->MoveTopTo(0);
  // With the top at 0, a copy 200 high has its bottom at -200. A box height of 50 then gives a
  // centre at -200 - 0 - 1 - 25 = -226, so the box reaches from -201 down to -251.
  const LRect bounds = copy->Qry_BoundRect();
  // One unit below the copy.
  const std::int64_t centreY = std::int64_t{bounds.bottom} - bounds.top - 1 - height / 2;
  auto box =
      std::make_unique<kCfWrap>(SPoint(0, static_cast<std::int32_t>(centreY)), width, height);
  kStyle& style = box->GetStyle();
  style.SetLineColorRgb(viColor::kNone, 0);
  style.SetNoFill();
  ksText* text = style.GetOrAddText(font, alignHorz, alignVert);
  text->SetText(label);
  text->SetTextBkColor(viColor(viColor::kNone, 0));
  text->MarginPts = 0;
  text->Constraints = kLabelIconConstraints;

  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::move(copy));
  members.push_back(std::move(box));
  std::unique_ptr<kShape> icon = SymbolHooks::NewIcon(members);
  if (icon) {
    // The icon takes over this shape's style, flags and properties, replacing its own, and is
    // recalculated only afterwards so that the result reflects them. A null icon is returned as it
    // is.
    icon->CopyAttributes(*this);
    icon->Recalc();
  }
  return icon;
}

// ---- Property-bar profile ----

void kShape::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  // Profile names are compared exactly, including case. Both lists are appended to and never
  // cleared, so the caller's earlier entries stay in front.
  const bool formProfile = profile == L"Form Lines" || profile == L"Form Entry";
  ids.insert(ids.end(), {kPropName, kPropLabel, kPropFileName});
  if (formProfile) ids.insert(ids.end(), {kPropRowKey, kPropCollapsedBy});
  // Any profile other than "Symbol", even an unknown one, takes this branch. "Form Lines" ends up
  // with 10 ids, or up to 12 when the GUID and saved fill are set, and with four option codes.
  if (profile != L"Symbol") {
    ids.insert(ids.end(), {kPropClass, kPropSubclass, kPropRing, kPropSource, kPropPbiHide});
    if (!Qry_Property(kPropGuid).empty()) ids.push_back(kPropGuid);
    if (!Qry_Property(kPropSavedFill).empty()) ids.push_back(kPropSavedFill);
    // The option codes need more than 32 bits, so they must stay in 64-bit variables.
    optionCodes.insert(optionCodes.end(), {0x100004000, 0x100008000, 0x100002000});
  } else {
    optionCodes.insert(optionCodes.end(), {0x100000001, 0x100000002});
    ids.push_back(kPropRepeat);
    optionCodes.insert(optionCodes.end(), {0x100000040, 0x100000080});
    if (const_cast<kShape*>(this)->Qry_AsLnWrap() != nullptr) optionCodes.push_back(0x102000000);
    ids.insert(ids.end(), {kPropTBox, kPropTxtPosn, kPropArticName, kPropArticConn1,
                           kPropArticConn2, kPropExtra507});
    optionCodes.insert(optionCodes.end(), {0x100000100, 0x100000200, 0x100000800});
  }
  if (formProfile) optionCodes.push_back(0x104000000);
}

// ---- Rows and text heights ----

bool kShape::Qry_RowHeightExpanded() const { return Qry_PropertyInt(kPropRowHeightExpanded) > 0; }

void kShape::FixTextHeight(const kScale& scale) {
  ksText* text = Style.Qry_Text();
  if (!scale.Qry_IsOneToOne() || text == nullptr ||
      (text->IncludeBits & ksText::kIncludeFont) == 0) {
    return;
  }
  // Only negative heights are converted, and the converted height is never negative, so a second
  // call leaves the font alone and cannot scale it twice.
  if (text->Font.height >= 0) return;
  fw::LogFont font = text->Font;
  font.height = std::abs(scale.LuToRealRounded(std::abs(font.height)));
  text->SetFont(font);
}
