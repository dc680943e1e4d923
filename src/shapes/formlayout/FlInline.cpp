// The form layout tag: the symbol it draws with, the record and the old row types, the label,
// drawing, hit tests, commands, attribute words, copying and the property bar.
#include "shapes/formlayout/FlInline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ostream>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/linear/LnSymb.h"

FW_IMPLEMENT_SERIAL(flInline, flElement, 1)

namespace {

constexpr std::uint16_t kPropRowKey = 508;
constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropFormula = 1103;
constexpr std::uint16_t kPropRowOccursMax = 1902;
constexpr std::uint16_t kPropRowPageBrkBefor = 1903;
constexpr std::uint16_t kPropRowTimestampTgt = 1911;
constexpr std::uint16_t kPropRowClassRect = 1913;
constexpr std::uint16_t kPropRowRememberPath = 1914;
constexpr std::uint16_t kPropFormRowSpecialUse = 1915;
// Row type 10 repeats; its label says so.
constexpr int kRepeatingRowType = 10;

struct OldRowType {
  int old;
  int type;
  int affinity;
};

constexpr OldRowType kOldRowTypes[] = {
    {10, 0, 10}, {11, 0, 20}, {12, 0, 30}, {13, 20, 20}, {20, 10, 0}, {30, 0, 40}, {31, 0, 50},
};

int StyleWeight(const kStyle& style) {
  return (style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : style.LineWeightLu;
}

void MarkModified(const kEvent& event) {
  const kEventContext* context = event.Qry_Context();
  EditorServices::Get().MarkModified(context != nullptr ? context->document : nullptr);
}

}  // namespace

flInline::flInline() = default;

flInline::~flInline() = default;

void flInline::SetSymbol(std::unique_ptr<kLnSymb> symbol) {
  symbol_ = std::move(symbol);
  RefreshSymbol();
}

std::wstring flInline::Qry_LabelText() const {
  std::wstring label = fw::Trim(std::wstring(Qry_StoredProperty(kPropName)));
  if (Qry_StoredPropertyInt(kPropFormRowType) == kRepeatingRowType) label += L" []";
  return label;
}

// ---- Geometry ----

cfRect flInline::Qry_TagRect() const {
  const olLn segment = Qry_Segment();
  const SPoint a = segment.Qry_StartPoint();
  const SPoint b = segment.Qry_EndPoint();
  const SPoint centre(static_cast<std::int32_t>(a.x + (std::int64_t{b.x} - a.x) / 2),
                      static_cast<std::int32_t>(a.y + (std::int64_t{b.y} - a.y) / 2));
  return cfRect(centre, RoundToInt(std::ceil(Qry_Length())), StyleWeight(Style),
                kFullTurn - AngleOfLine(a, b));
}

void flInline::RefreshSymbol() {
  if (symbol_ == nullptr) return;
  symbol_->SetOutline(Qry_Segment());
}

void flInline::ConvertOldRowType() {
  if (!Qry_StoredProperty(kPropFormRowAffinity).empty()) return;
  const int old = Qry_StoredPropertyInt(kPropFormRowType);
  int type = 0;
  int affinity = 0;
  for (const OldRowType& row : kOldRowTypes) {
    if (row.old == old) {
      type = row.type;
      affinity = row.affinity;
    }
  }
  SetPropertyInt(kPropFormRowType, type);
  SetPropertyInt(kPropFormRowAffinity, affinity);
}

std::array<SPoint, 4> flInline::SymbolQuad(double margin) const {
  std::int32_t left = 0;
  std::int32_t right = 0;
  symbol_->Qry_SideExtents(left, right);
  const outlineFigure& line = symbol_->Outline();
  const SPoint start = line.Qry_StartPoint();
  const SPoint end = line.Qry_EndPoint();
  const olLn axis(start, end);
  return {axis.Qry_OffsetPoint(start, margin + left), axis.Qry_OffsetPoint(end, margin + left),
          axis.Qry_OffsetPoint(end, right - margin), axis.Qry_OffsetPoint(start, right - margin)};
}

// ---- flElement ----

kNetElement& flInline::SetPosition(double fraction) {
  flElement::SetPosition(fraction);
  RefreshSymbol();
  return *this;
}

kNetElement& flInline::SetLength(double length) {
  flElement::SetLength(length);
  RefreshSymbol();
  return *this;
}

kNetElement& flInline::AttachToLine(const kNetLine& line) {
  flElement::AttachToLine(line);
  RefreshSymbol();
  return *this;
}

// ---- Record ----

void flInline::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"flInline");
  flElement::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteObject(symbol_.get());
    return;
  }
  symbol_ = archive.ReadObjectAs<kLnSymb>();
  ConvertOldRowType();
}

// ---- Geometry edits ----

void flInline::Scale(double factor) {
  Style.Scale(factor);
  flElement::Scale(factor);
}

void flInline::Offset(std::int32_t dx, std::int32_t dy) {
  flElement::Offset(dx, dy);
  if (symbol_ != nullptr) symbol_->Offset(dx, dy);
}

// ---- Drawing ----

void flInline::Rira(SDC& dc) {
  if (symbol_ == nullptr) return;
  const SDCStyleScope scope(dc, Style);
  Style.CopyTo(symbol_->GetStyle());
  if (ksText* text = symbol_->GetStyle().Qry_Text()) {
    if (Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) != 0) {
      fw::LogFont font;
      if ((text->IncludeBits & ksText::kIncludeFont) != 0) {
        font = text->Font;
      } else {
        InitDefaultLogFont(font);
      }
      font.underline = 1;
      text->SetFont(font);
      text->IncludeBits |= ksText::kIncludeFont;
      text->FreeLayout();
    }
    const std::wstring label = Qry_LabelText();
    if (text->TheText != label) {
      text->SetText(label);
      text->FreeLayout();
    }
  }
  symbol_->Rira(dc);
}

void flInline::RiraSelected(SDC& dc, int /*mode*/) {
  cfRect rect = Qry_TagRect();
  const auto grow = static_cast<std::int32_t>(4 * std::ceil(dc.luPerPixel));
  rect = cfRect(rect.Qry_CenterPoint(), RoundToInt(static_cast<double>(rect.Qry_Width()) + grow),
                RoundToInt(static_cast<double>(rect.Qry_Height()) + grow), rect.Qry_Rotation());
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void flInline::RiraActive(SDC& dc) {
  if (symbol_ == nullptr) return;
  const double margin = std::ceil(2.5 * dc.luPerPixel) + (StyleWeight(Style) >> 1);
  const std::array<SPoint, 4> quad = SymbolQuad(margin);
  dc.RiraPolygon(quad.data(), static_cast<int>(quad.size()));
}

// ---- Queries ----

void flInline::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) Qry_Segment().WriteSizeText(out, *scale);
}

LRect flInline::Qry_BoundRect() const {
  if (symbol_ != nullptr) return symbol_->Qry_BoundRect();
  return Qry_TagRect().Qry_BoundRect();
}

bool flInline::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (symbol_ != nullptr) {
    const olLn segment = Qry_Segment();
    if (segment.Qry_StartPoint() != outlineSegment_.Qry_StartPoint() ||
        segment.Qry_EndPoint() != outlineSegment_.Qry_EndPoint()) {
      outline_ = SymbolQuad(StyleWeight(Style) >> 1);
      outlineSegment_ = segment;
    }
  }
  if (point.IsInsidePolygon(outline_.data(), static_cast<int>(outline_.size()))) return true;
  return symbol_ != nullptr && symbol_->Qry_HitOutline(point, tolerance);
}

double flInline::Qry_Distance(const SPoint& point) const {
  const cfRect rect = Qry_TagRect();
  if (rect.Qry_ContainsPoint(point)) return 0.0;
  return rect.Qry_Distance(point);
}

std::unique_ptr<kShape> flInline::Clone(CloneContext* /*context*/) const {
  auto tag = std::make_unique<flInline>();
  tag->CopyPlacement(*this);
  tag->SetLineId(0);
  tag->CopyAttributes(*this);
  if (symbol_ != nullptr) {
    std::unique_ptr<kShape> copy = symbol_->Clone(nullptr);
    tag->symbol_.reset(dynamic_cast<kLnSymb*>(copy.release()));
  }
  return tag;
}

void flInline::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                              std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(),
             {kPropFormItemGuid, kPropName, kPropFormRowType, kPropFormRowAffinity, kPropRowKey});
  if (Qry_StoredPropertyInt(kPropFormRowType) == kRepeatingRowType)
    ids.insert(ids.end(), {kPropRowOccursMax, kPropRowPageBrkBefor, kPropFormRowAutoAdd});
  ids.insert(ids.end(), {kPropRowRememberPath, kPropFormula, kPropXmlPath, kPropRowClassRect,
                         kPropRowTimestampTgt, kPropFormRowSpecialUse});
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kFlagWord, 0x4), PropBarOption(kFlagWordMain, 0x4000000),
       PropBarOption(kFlagWordMain, 0x2000), PropBarOption(kFlagWord, 0x1),
       PropBarOption(kFlagWord, 0x8), PropBarOption(kFlagWordMain, kFlagIgnoreInXml)});
}

// ---- Commands ----

bool flInline::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  switch (commandId) {
    case kCmdCreateGuid:
      return Qry_StoredProperty(kPropFormItemGuid).empty();
    case kCmdClearGuid:
      return !Qry_StoredProperty(kPropFormItemGuid).empty();
    case kCmdIgnoreInXml:
      return Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) == 0;
    case kCmdDontIgnoreInXml:
      return Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) != 0;
    default:
      return kShape::Qry_CmdEnabled(commandId, text);
  }
}

int flInline::Ntfy_event(kEvent& event, kCmdMachine& /*machine*/) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return 0;
  switch (static_cast<std::uint32_t>(command->commandId)) {
    case kCmdCreateGuid:
      if (!Qry_StoredProperty(kPropFormItemGuid).empty()) return 1;
      SetProperty(kPropFormItemGuid, CreateGuidString());
      MarkModified(event);
      return 1;
    case kCmdClearGuid:
      if (Qry_StoredProperty(kPropFormItemGuid).empty()) return 1;
      SetProperty(kPropFormItemGuid, L"");
      MarkModified(event);
      return 1;
    case kCmdIgnoreInXml:
    case kCmdDontIgnoreInXml: {
      const bool on = command->commandId == static_cast<int>(kCmdIgnoreInXml);
      if ((Qry_Flag(kFlagWordMain, kFlagIgnoreInXml) != 0) == on) return 1;
      SetFlag(kFlagWordMain, kFlagIgnoreInXml, on);
      if (kEventContext* context = event.Qry_Context()) context->InvalidateExtentOf(*this, 0);
      MarkModified(event);
      return 1;
    }
    case kCmdProperties: {
      static std::atomic<bool> once{false};
      // WAITS(dialog commands): queues a kCmdEditStyle titled "Tag Properties" with an empty
      // text and the pages 1021, 1020 and 1022.
      Log::NotAvailableOnce(once, "flInline::Ntfy_event", "the style dialog command");
      return 0;
    }
    default:
      return 0;
  }
}

int flInline::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETDIMENSION") {
    if (event.key != L"_LENGTH_" && event.key != L"_length_") return 0;
    SDC* dc = event.Qry_Dc();
    const kDrawing* drawing = machine.Qry_Drawing();
    const kScale scale = dc != nullptr        ? dc->scale
                         : drawing != nullptr ? drawing->Qry_Scale()
                                              : kScale{};
    kEventContext* context = event.Qry_Context();
    if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    SetLengthDirect(std::max<double>(event.number1, scale.LuToRealRounded(100)));
    RefreshSymbol();
    if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    MarkModified(event);
    return 1;
  }
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (word == L"LINECOLOR") {
    viColor color{viColor::kUnset, 0};
    if (Style.Qry_LineColor(color) && color.IsColor()) Style.SetFillColor(color, 1);
  }
  return handled;
}
