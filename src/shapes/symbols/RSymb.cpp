// The placed symbol's model: construction, copies, the record and the state snapshot, the label
// spread over members, the display copies and the frame, and the small queries.
#include "shapes/symbols/RSymb.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <limits>
#include <string>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "model/ConversionContext.h"
#include "model/cmd/BroadcastResources.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

FW_IMPLEMENT_SERIAL(kRSymb, kShape, kRSymb::kClassSchema)

namespace {

bool UnionOfBounds(const kShapeColl& shapes, LRect& out) {
  out = LRect{};
  bool any = false;
  for (const auto& shape : shapes.Members()) UniteUnlessZero(out, any, shape->Qry_BoundRect());
  return any;
}

// Halved in 64 bits, so that far edges do not overflow.
SPoint CentreOf(const LRect& rect) {
  return SPoint(static_cast<std::int32_t>((std::int64_t{rect.left} + rect.right) / 2),
                static_cast<std::int32_t>((std::int64_t{rect.top} + rect.bottom) / 2));
}

// a - b, cut to what a coordinate holds (centres of far bounds lie further apart).
std::int32_t ClampedDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{a} - b, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

bool EqualsNoCase(const std::wstring& text, std::wstring_view word) {
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

kMatrix Identity3x3() {
  kMatrix m;
  m.SetTranslation(0, 0);
  return m;
}

// One transformed copy of every shape that is not a symbol, nested symbols' members included.
void AppendFlatCopies(const kShapeColl& members, const kStyle* style, const kMatrix& matrix,
                      kShapeColl& into) {
  for (const auto& member : members.Members()) {
    if (const auto* nested = dynamic_cast<const kRSymb*>(member.get())) {
      kMatrix combined;
      kMatrix::Multiply(nested->GetMatrix(), matrix, combined);
      AppendFlatCopies(nested->Members(), style, combined, into);
      continue;
    }
    if (auto copy = member->CloneTransformed(style, matrix)) into.AddTail(std::move(copy));
  }
}

void SetMemberText(kShape& member, const std::wstring& text) {
  ksText* node = member.GetStyle().Qry_Text();
  if (node == nullptr || node->TheText == text) return;
  node->SetText(text);
  node->FreeLayout();
}

// Splits at every "\t" (backslash, t), dropping empty pieces.
std::vector<std::wstring> SplitAtEscapedTabs(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t at = text.find(L"\\t", start);
    const std::size_t end = at == std::wstring::npos ? text.size() : at;
    if (end > start) pieces.push_back(text.substr(start, end - start));
    if (at == std::wstring::npos) break;
    start = at + 2;
  }
  return pieces;
}

}  // namespace

// ---- Construction ----

kRSymb::kRSymb() : matrix_(1, 1) {}

kRSymb::kRSymb(std::vector<std::unique_ptr<kShape>>& shapes) : kRSymb() {
  matrix_ = Identity3x3();
  for (auto& shape : shapes) {
    if (shape) members_.AddTail(std::move(shape));
  }
  shapes.clear();
  shapes.shrink_to_fit();
  RecalcFrame();
}

kRSymb::kRSymb(std::unique_ptr<kShape> shape) : kRSymb() {
  matrix_ = Identity3x3();
  if (shape) members_.AddTail(std::move(shape));
  RecalcFrame();
}

kRSymb::kRSymb(const kShapeColl& members, std::uint8_t textPosition) : kRSymb() {
  textPosition_ = textPosition;
  matrix_ = Identity3x3();
  DeepCopyMembers(members);
  RecalcFrame();
}

kRSymb::kRSymb(const kRSymb& other) : kRSymb() { CopyFrom(other); }

kRSymb::~kRSymb() = default;

void kRSymb::CopyFrom(const kRSymb& other) {
  if (&other == this) return;
  CopyAttributes(other);
  matrix_ = other.matrix_;
  drawnExtent_ = other.drawnExtent_;
  textPosition_ = other.textPosition_;
  DeepCopyMembers(other.members_);
  rotateHandlePoint_.reset();
  RecalcFrame();
}

void kRSymb::DeepCopyMembers(const kShapeColl& source) {
  if (&source == &members_) return;
  members_.DeleteAll();
  std::uint32_t largest = 0;
  for (const auto& member : source.Members()) {
    std::unique_ptr<kShape> copy;
    if (const auto* nested = dynamic_cast<const kRSymb*>(member.get())) {
      // Not recalculated: the enclosing symbol builds the display copies from it.
      auto symbol = std::make_unique<kRSymb>();
      symbol->CopyAttributes(*nested);
      symbol->matrix_ = nested->matrix_;
      symbol->textPosition_ = nested->textPosition_;
      symbol->DeepCopyMembers(nested->members_);
      copy = std::move(symbol);
    } else {
      copy = member->Clone(nullptr);
    }
    if (!copy) continue;
    copy->SetId(member->Qry_Id());
    largest = std::max(largest, static_cast<std::uint32_t>(member->Qry_Id()));
    (void)members_.InsertKeepingId(std::move(copy), 0);
  }
  members_.SetLastId(std::max(source.Qry_LastId(), largest));
}

std::unique_ptr<kShape> kRSymb::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kRSymb>(*this);
}

std::unique_ptr<kShape> kRSymb::CloneTransformed(const kStyle* styleContext,
                                                 const kMatrix& matrix) const {
  return NewTransformedCopy(styleContext, matrix);
}

// ---- Record ----

void kRSymb::SerializeMemberList(fw::Archive& archive) {
  fw::Object* const outer = archive.GetDocument();
  archive.SetDocument(this);
  try {
    members_.SerializeMembers(archive);
  } catch (...) {
    archive.SetDocument(outer);
    throw;
  }
  archive.SetDocument(outer);
}

void kRSymb::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kSchema;
    kShape::Serialize(archive);
    SerializeMemberList(archive);
    matrix_.Serialize(archive);
    archive << textPosition_;
    return;
  }
  const int schema = fw::SerializeSchema(archive, kSchema, L"kRSymb");
  const auto* outer = dynamic_cast<const kRSymb*>(archive.GetDocument());
  loadDepth_ = outer != nullptr ? outer->loadDepth_ + 1 : 1;
  if (loadDepth_ > kMaxNesting) {
    throw fw::ArchiveException(
        fw::ArchiveException::kGeneric,
        L"kRSymb: symbols nested deeper than " + std::to_wstring(kMaxNesting) + L" levels");
  }
  kShape::Serialize(archive);
  SerializeMemberList(archive);
  matrix_.Serialize(archive);
  RequirePlacement();
  textPosition_ = schema >= 2 ? archive.Read<std::uint8_t>() : kTextTop;
  rotateHandlePoint_.reset();
  if (outer == nullptr) RecalcFrame();
}

void kRSymb::RequirePlacement() const {
  if (members_.IsEmpty() || (matrix_.Rows() == 3 && matrix_.Cols() == 3)) return;
  throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                             L"kRSymb: the members' matrix is not 3 x 3");
}

void kRSymb::SerializeState(fw::Archive& archive) {
  matrix_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << textPosition_;
  } else {
    textPosition_ = archive.Read<std::uint8_t>();
  }
  Style.Serialize(archive);
  SerializeMemberList(archive);
  // The line width memory follows every resize, so an undo of one puts it back.
  if (archive.IsStoring()) {
    archive.WriteString(Qry_StoredProperty(kPropLineWidthMemory));
  } else {
    SetProperty(kPropLineWidthMemory, archive.ReadString());
  }
  if (archive.IsLoading()) {
    RequirePlacement();
    RecalcFrame();
  }
}

// ---- Frame and display copies ----

void kRSymb::Recalc() { RecalcFrame(); }

std::wstring kRSymb::LabelText() const {
  const ksText* node = Style.Qry_Text();
  return node != nullptr ? node->TheText : std::wstring();
}

void kRSymb::SpreadLabel() {
  ksText* label = Style.Qry_Text();
  if (label == nullptr) return;
  const std::wstring mult = Qry_Property(kPropTextMult);
  const auto box = [](const kShape& member) { return member.Qry_StoredPropertyInt(kPropTextBox); };
  if (mult == L"LR") {
    std::wstring text = label->TheText;
    for (std::size_t at = text.find(L"\\t"); at != std::wstring::npos; at = text.find(L"\\t", at))
      text.replace(at, 2, 1, L'\t');
    if (text != label->TheText) label->SetText(text);
    const std::size_t tab = text.find(L'\t');
    const std::wstring left = tab == std::wstring::npos ? text : text.substr(0, tab);
    const std::wstring right = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
    for (const auto& member : members_.Members()) {
      if (box(*member) == 1) SetMemberText(*member, left);
      if (box(*member) == 2) SetMemberText(*member, right);
    }
  } else if (mult == L"4") {
    const std::wstring& text = label->TheText;
    for (const auto& member : members_.Members()) {
      const int n = box(*member);
      if (n < 1 || n > 4) continue;
      const auto index = static_cast<std::size_t>(n - 1);
      SetMemberText(*member, index < text.size() ? text.substr(index, 1) : std::wstring());
    }
  } else if (mult == L"TextList") {
    const std::vector<std::wstring> pieces = SplitAtEscapedTabs(label->TheText);
    std::size_t next = 0;
    for (const auto& member : members_.Members()) {
      if (next == pieces.size()) break;
      if (member->Qry_StoredProperty(kPropTextBox).empty() || box(*member) == 0) continue;
      SetMemberText(*member, pieces[next++]);
    }
  }
}

void kRSymb::BuildDisplay(const kStyle* style, kShapeColl& display, cfRect& frame) const {
  display.AssignTransformed(members_, style, matrix_, nullptr);
  // Without nested symbols the display copies are the flat copies: the working copies are
  // made only to be turned, as copies of the display copies.
  const bool flat =
      std::none_of(members_.Members().begin(), members_.Members().end(),
                   [](const auto& member) { return member->IsKindOf(StaticClass()); });
  kShapeColl work;
  if (!flat) AppendFlatCopies(members_, style, matrix_, work);
  LRect bounds;
  const bool any = UnionOfBounds(flat ? display : work, bounds);
  if (!any) {
    frame = cfRect();
    return;
  }
  cfRect turned(bounds);
  turned.Transform(matrix_);
  const double r = turned.Qry_Rotation();
  const SPoint c = CentreOf(bounds);
  if (r == 0.0) {
    frame = cfRect(bounds);
    return;
  }
  if (flat) {
    for (const auto& shape : display.Members()) {
      if (auto copy = shape->Clone(nullptr)) work.AddTail(std::move(copy));
    }
  }
  for (const auto& shape : work.Members()) shape->RotateAbout(-r, c);
  LRect upright;
  (void)UnionOfBounds(work, upright);
  frame = cfRect(upright);
  const SPoint centre = frame.Qry_Center();
  frame.RotateAbout(r, centre);
  for (const auto& shape : work.Members()) shape->RotateAbout(r, centre);
  LRect back;
  (void)UnionOfBounds(work, back);
  const SPoint moved = CentreOf(back);
  frame.Offset(ClampedDifference(c.x, moved.x), ClampedDifference(c.y, moved.y));
}

void kRSymb::RecalcFrame() {
  if (holdDisplay_) {
    displayStale_ = true;
    heldMatrix_ = matrix_;
    heldOffsets_.clear();
    return;
  }
  RebuildDisplay();
}

void kRSymb::ReleaseDisplay() {
  holdDisplay_ = false;
  if (displayStale_) FlushHeldDisplay();
}

void kRSymb::FlushHeldDisplay() {
  const kMatrix current = matrix_;
  const auto offsets = std::move(heldOffsets_);
  matrix_ = heldMatrix_;
  RebuildDisplay();
  matrix_ = current;
  for (const auto& [dx, dy] : offsets) OffsetDisplay(dx, dy);
}

void kRSymb::RebuildDisplay() {
  displayStale_ = false;
  heldOffsets_.clear();
  SpreadLabel();
  BuildDisplay(&Style, displayShapes_, frame_);
  rotateHandlePoint_.reset();
  if (ksText* label = Style.Qry_Text()) label->FreeLayout();
}

void kRSymb::ComputeFrame(cfRect& out) const {
  kShapeColl display;
  BuildDisplay(&Style, display, out);
}

std::unique_ptr<kRSymb> kRSymb::NewTransformedCopy(const kStyle* parentStyle,
                                                   const kMatrix& parentMatrix) const {
  auto copy = std::make_unique<kRSymb>();
  copy->CopyAttributes(*this);
  copy->matrix_ = matrix_;
  copy->textPosition_ = textPosition_;
  copy->DeepCopyMembers(members_);
  if (parentStyle != nullptr) copy->Style.Inherit(*parentStyle);
  kMatrix combined;
  kMatrix::Multiply(matrix_, parentMatrix, combined);
  copy->matrix_ = combined;
  kStyle working;
  copy->WorkingStyle(parentStyle, working);
  copy->BuildDisplay(&working, copy->displayShapes_, copy->frame_);
  CarryGradient(*copy, parentMatrix);
  return copy;
}

void kRSymb::CarryGradient(kRSymb& copy, const kMatrix& parentMatrix) const {
  ksFill* fill = copy.Style.Qry_Fill();
  if (fill == nullptr) return;
  const bool linear =
      fill->Pattern >= ksFill::kBlendLinear && fill->Pattern <= ksFill::kBlendCustom;
  const bool radial =
      fill->Pattern == ksFill::kBlendRadial || fill->Pattern == ksFill::kBlendRadial2;
  if (!linear && !radial) return;
  // A figure on the nested symbol's own frame, with the copy's style, shows what the parent
  // matrix does to the gradient.
  cfRect own;
  ComputeFrame(own);
  kCfWrap probe(own.Rect());
  probe.GetStyle().Assign(copy.Style);
  probe.Transform(parentMatrix);
  const ksFill* moved = probe.GetStyle().Qry_Fill();
  if (moved == nullptr) return;
  if (linear) {
    fill->SetFillRotation(moved->Qry_FillRotation());
    return;
  }
  SPoint placement;
  if (moved->Qry_PlacementAt(probe, placement)) fill->PlaceAt(copy, placement);
}

void kRSymb::WorkingStyle(const kStyle* parent, kStyle& working) const {
  if (parent != nullptr) working.Assign(*parent);
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0) {
    working.LineWeightLu = Style.LineWeightLu;
    working.IncludeBits |= kStyle::kIncludeLineWeight;
  }
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    working.IncludeBits |= kStyle::kIncludeFill;
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) working.FlagBits |= kStyle::kFlagNoFill;
  }
  if (Style.Next) Style.Next->CopyTo(working);
}

void kRSymb::InheritStyle(const kStyle* parent) {
  kStyle working;
  WorkingStyle(parent, working);
  if (parent != nullptr) Style.Inherit(*parent);
  members_.InheritStyleAll(&working);
  RecalcFrame();
}

// ---- Queries ----

bool kRSymb::IsVehicle() const { return EqualsNoCase(Qry_Property(kPropClass), L"unit"); }

std::wstring kRSymb::Qry_TypeTag() const {
  if (IsVehicle()) return L"unit";
  if (EqualsNoCase(Qry_Property(kPropClass), L"ers"))
    return Qry_InRing() ? L"ers_ringable" : L"rsymb";
  return Qry_Property(kPropTextMult) == L"LR" ? L"tlr" : L"rsymb";
}

std::wstring kRSymb::Qry_IdentString(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(customTexts_.size())) return {};
  return customTexts_[static_cast<std::size_t>(kind)];
}

void kRSymb::SetCustomText(int index, const std::wstring& text) {
  if (index < 0 || index >= static_cast<int>(customTexts_.size())) return;
  customTexts_[static_cast<std::size_t>(index)] = text;
}

void kRSymb::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  for (const std::uint16_t id : {43, 44, 5, 6, 14, 505, 511, 512, 60}) ids.push_back(id);
  optionCodes.push_back(PropBarOption(1, 0x8));
}

LRect kRSymb::Qry_BoundRect() const { return frame_.Qry_BoundRect(); }

void kRSymb::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) frame_.WriteSizeText(out, *scale);
}

int kRSymb::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                           kBroadcastResources* payload) {
  const int result = kShape::Ntfy_broadcast(name, text, payload);
  const bool library = kConversionContext::Current().symbolBroadcasts;
  if (library && name == L"GET_SHAPE_METRICS") return result;
  void* const context = payload != nullptr ? payload->context : nullptr;
  if (payload != nullptr) payload->context = nullptr;
  for (const auto& member : members_.Members()) member->Ntfy_broadcast(name, text, payload);
  for (const auto& shape : displayShapes_.Members()) shape->Ntfy_broadcast(name, text, payload);
  if (payload != nullptr) payload->context = context;
  if (!library) Ntfy_changed();
  return result;
}
