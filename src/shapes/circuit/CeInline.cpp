// The circuit's inline element: the symbol it draws with, the record, drawing, hit tests, the
// flips and copying.
#include "shapes/circuit/CeInline.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "foundation/FreeSub.h"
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
#include "model/style/Style.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/linear/LnSymb.h"

FW_IMPLEMENT_SERIAL(ceInline, ceElement, 1)

namespace {

int StyleWeight(const kStyle& style) {
  return (style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : style.LineWeightLu;
}

}  // namespace

ceInline::ceInline() = default;

ceInline::~ceInline() = default;

void ceInline::SetSymbol(std::unique_ptr<kLnSymb> symbol) {
  symbol_ = std::move(symbol);
  RefreshSymbol();
}

// ---- Geometry ----

cfRect ceInline::Qry_TagRect() const {
  const olLn segment = Qry_Segment();
  const SPoint a = segment.Qry_StartPoint();
  const SPoint b = segment.Qry_EndPoint();
  const SPoint centre(static_cast<std::int32_t>(a.x + (std::int64_t{b.x} - a.x) / 2),
                      static_cast<std::int32_t>(a.y + (std::int64_t{b.y} - a.y) / 2));
  return cfRect(centre, RoundToInt(std::ceil(Qry_Length())), StyleWeight(Style),
                kFullTurn - AngleOfLine(a, b));
}

void ceInline::RefreshSymbol() {
  if (symbol_ == nullptr) return;
  const olLn segment = Qry_Segment();
  if ((Qry_ElementFlags() & kFlagFrontToBack) != 0) {
    symbol_->SetOutline(olLn(segment.Qry_EndPoint(), segment.Qry_StartPoint()));
  } else {
    symbol_->SetOutline(segment);
  }
}

std::array<SPoint, 4> ceInline::SymbolQuad(double margin) const {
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

kNetElement& ceInline::SetPosition(double fraction) {
  ceElement::SetPosition(fraction);
  RefreshSymbol();
  return *this;
}

kNetElement& ceInline::SetLength(double length) {
  ceElement::SetLength(length);
  RefreshSymbol();
  return *this;
}

kNetElement& ceInline::AttachToLine(const kNetLine& line) {
  ceElement::AttachToLine(line);
  RefreshSymbol();
  return *this;
}

// ---- Record ----

void ceInline::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"ceInline");
  ceElement::Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteObject(symbol_.get());
    return;
  }
  symbol_ = archive.ReadObjectAs<kLnSymb>();
}

// ---- Geometry edits ----

void ceInline::Scale(double factor) {
  Style.Scale(factor);
  ceElement::Scale(factor);
}

void ceInline::Offset(std::int32_t dx, std::int32_t dy) {
  ceElement::Offset(dx, dy);
  if (symbol_ != nullptr) symbol_->Offset(dx, dy);
}

// ---- Drawing ----

void ceInline::Rira(SDC& dc) {
  if (symbol_ == nullptr) return;
  const SDCStyleScope scope(dc, Style);
  Style.CopyTo(symbol_->GetStyle());
  symbol_->Rira(dc);
}

void ceInline::RiraSelected(SDC& dc, int /*mode*/) {
  cfRect rect = Qry_TagRect();
  const auto grow = static_cast<std::int32_t>(4 * std::ceil(dc.luPerPixel));
  rect = cfRect(rect.Qry_CenterPoint(), RoundToInt(static_cast<double>(rect.Qry_Width()) + grow),
                RoundToInt(static_cast<double>(rect.Qry_Height()) + grow), rect.Qry_Rotation());
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void ceInline::RiraActive(SDC& dc) {
  if (symbol_ == nullptr) return;
  const double margin = std::ceil(2.5 * dc.luPerPixel) + (StyleWeight(Style) >> 1);
  const std::array<SPoint, 4> quad = SymbolQuad(margin);
  dc.RiraPolygon(quad.data(), static_cast<int>(quad.size()));
}

// ---- Queries ----

void ceInline::WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const {
  if (scale != nullptr) Qry_Segment().WriteSizeText(out, *scale);
}

LRect ceInline::Qry_BoundRect() const {
  if (symbol_ != nullptr) return symbol_->Qry_BoundRect();
  return Qry_TagRect().Qry_BoundRect();
}

bool ceInline::Qry_HitOutline(const SPoint& point, double tolerance) const {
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

double ceInline::Qry_Distance(const SPoint& point) const {
  const cfRect rect = Qry_TagRect();
  if (rect.Qry_ContainsPoint(point)) return 0.0;
  return rect.Qry_Distance(point);
}

std::unique_ptr<kShape> ceInline::Clone(CloneContext* /*context*/) const {
  auto element = std::make_unique<ceInline>();
  element->CopyPlacement(*this);
  element->SetWireId(0);
  element->CopyAttributes(*this);
  if (symbol_ != nullptr) {
    std::unique_ptr<kShape> copy = symbol_->Clone(nullptr);
    element->symbol_.reset(dynamic_cast<kLnSymb*>(copy.release()));
  }
  return element;
}

// ---- Commands ----

void ceInline::FlipSymbol(kEvent& event, bool horizontal) {
  kEventContext* context = event.Qry_Context();
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  if (symbol_ != nullptr) {
    const int length = RoundToInt(symbol_->Outline().Qry_Length());
    const olLn flat(SPoint(0, 0), SPoint(length, 0));
    symbol_->SetOutline(flat);
    const SPoint mid = flat.Qry_MidPoint();
    if (horizontal) {
      symbol_->FlipHorizontalAbout(mid.x);
    } else {
      symbol_->FlipVerticalAbout(mid.y);
    }
    RefreshSymbol();
  }
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  EditorServices::Get().MarkModified(context != nullptr ? context->document : nullptr);
}

int ceInline::Ntfy_event(kEvent& event, kCmdMachine& /*machine*/) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return 0;
  switch (static_cast<std::uint32_t>(command->commandId)) {
    case kCmdFrontToBack:
      SetElementFlags(Qry_ElementFlags() ^ kFlagFrontToBack);
      FlipSymbol(event, true);
      return 1;
    case kCmdFlip:
      FlipSymbol(event, false);
      return 1;
    default:
      return 0;
  }
}

int ceInline::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (fw::ToUpper(event.command) == L"LINECOLOR") {
    viColor color{viColor::kUnset, 0};
    if (Style.Qry_LineColor(color) && color.IsColor()) Style.SetFillColor(color, 1);
  }
  return handled;
}
