// A network element drawn by a symbol line it owns (a kLnSymb from the symbol library, may be
// absent) laid along the element's segment: the circuit's inline element and the form layout's
// tag. Derived is the final class (its clone), Element its element class.
//
// The record's symbol part: schema byte 1 (read and ignored); the element's record; the symbol
// as an object reference (null for none).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>

#include "foundation/FreeSub.h"
#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/style/Style.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/network/NetElement.h"

template <class Derived, class Element>
class kNetSymbolElement : public Element {
 public:
  // ---- Fields ----

  [[nodiscard]] kLnSymb* Qry_Symbol() const { return symbol_.get(); }
  // Takes the symbol (null: none) and lays it along the segment.
  void SetSymbol(std::unique_ptr<kLnSymb> symbol) {
    symbol_ = std::move(symbol);
    RefreshSymbol();
  }

  // ---- Geometry ----

  // The rotated rectangle of the segment: as long as the length and as high as the line weight
  // (both rounded up).
  [[nodiscard]] cfRect Qry_TagRect() const;
  // The symbol takes the outline (Qry_SymbolOutline) and rebuilds.
  void RefreshSymbol() {
    if (symbol_ != nullptr) symbol_->SetOutline(Qry_SymbolOutline());
  }

  // ---- kNetElement ----

  kNetElement& SetPosition(double fraction) override {
    Element::SetPosition(fraction);
    RefreshSymbol();
    return *this;
  }
  kNetElement& SetLength(double length) override {
    Element::SetLength(length);
    RefreshSymbol();
    return *this;
  }
  kNetElement& AttachToLine(const kNetLine& line) override {
    Element::AttachToLine(line);
    RefreshSymbol();
    return *this;
  }

  // ---- kShape ----

  // "LINECOLOR": the fill takes the new line colour too.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Scale(double factor) override {
    this->Style.Scale(factor);
    Element::Scale(factor);
  }
  void Offset(std::int32_t dx, std::int32_t dy) override {
    Element::Offset(dx, dy);
    if (symbol_ != nullptr) symbol_->Offset(dx, dy);
  }
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int /*options*/) const override {
    if (scale != nullptr) this->Qry_Segment().WriteSizeText(out, *scale);
  }
  [[nodiscard]] LRect Qry_BoundRect() const override {
    if (symbol_ != nullptr) return symbol_->Qry_BoundRect();
    return Qry_TagRect().Qry_BoundRect();
  }
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override {
    const cfRect rect = Qry_TagRect();
    if (rect.Qry_ContainsPoint(point)) return 0.0;
    return rect.Qry_Distance(point);
  }
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 protected:
  kNetSymbolElement() = default;

  // The line the symbol is laid along; the segment by default.
  [[nodiscard]] virtual olLn Qry_SymbolOutline() const { return this->Qry_Segment(); }
  // Called with the symbol's style just taken from the element, before it draws.
  virtual void PrepareSymbolStyle() {}
  // The symbol part of the record around the element's record.
  void SerializeWithSymbol(fw::Archive& archive, int schema, const wchar_t* name) {
    fw::SerializeSchema(archive, schema, name);
    Element::Serialize(archive);
    if (archive.IsStoring()) {
      archive.WriteObject(symbol_.get());
      return;
    }
    symbol_ = archive.ReadObjectAs<kLnSymb>();
  }
  // The quadrilateral around the symbol's line at the margin (its side extents added).
  [[nodiscard]] std::array<SPoint, 4> SymbolQuad(double margin) const;
  [[nodiscard]] int StyleWeight() const {
    return (this->Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : this->Style.LineWeightLu;
  }

  std::unique_ptr<kLnSymb> symbol_;
  // The hit quadrilateral and the segment it was computed for.
  mutable std::array<SPoint, 4> outline_{};
  mutable olLn outlineSegment_;
};

template <class Derived, class Element>
cfRect kNetSymbolElement<Derived, Element>::Qry_TagRect() const {
  const olLn segment = this->Qry_Segment();
  const SPoint a = segment.Qry_StartPoint();
  const SPoint b = segment.Qry_EndPoint();
  const SPoint centre(static_cast<std::int32_t>(a.x + (std::int64_t{b.x} - a.x) / 2),
                      static_cast<std::int32_t>(a.y + (std::int64_t{b.y} - a.y) / 2));
  return cfRect(centre, RoundToInt(std::ceil(this->Qry_Length())), StyleWeight(),
                kFullTurn - AngleOfLine(a, b));
}

template <class Derived, class Element>
std::array<SPoint, 4> kNetSymbolElement<Derived, Element>::SymbolQuad(double margin) const {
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

template <class Derived, class Element>
int kNetSymbolElement<Derived, Element>::Exec_shapeAttrib(event_shapeAttrib& event,
                                                          kCmdMachine& machine) {
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (fw::ToUpper(event.command) == L"LINECOLOR") {
    viColor color{viColor::kUnset, 0};
    if (this->Style.Qry_LineColor(color) && color.IsColor()) this->Style.SetFillColor(color, 1);
  }
  return handled;
}

template <class Derived, class Element>
void kNetSymbolElement<Derived, Element>::Rira(SDC& dc) {
  if (symbol_ == nullptr) return;
  const SDCStyleScope scope(dc, this->Style);
  this->Style.CopyTo(symbol_->GetStyle());
  PrepareSymbolStyle();
  symbol_->Rira(dc);
}

template <class Derived, class Element>
void kNetSymbolElement<Derived, Element>::RiraSelected(SDC& dc, int /*mode*/) {
  cfRect rect = Qry_TagRect();
  const auto grow = static_cast<std::int32_t>(4 * std::ceil(dc.luPerPixel));
  rect = cfRect(rect.Qry_CenterPoint(), RoundToInt(static_cast<double>(rect.Qry_Width()) + grow),
                RoundToInt(static_cast<double>(rect.Qry_Height()) + grow), rect.Qry_Rotation());
  const auto& corners = rect.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

template <class Derived, class Element>
void kNetSymbolElement<Derived, Element>::RiraActive(SDC& dc) {
  if (symbol_ == nullptr) return;
  const double margin = std::ceil(2.5 * dc.luPerPixel) + (StyleWeight() >> 1);
  const std::array<SPoint, 4> quad = SymbolQuad(margin);
  dc.RiraPolygon(quad.data(), static_cast<int>(quad.size()));
}

template <class Derived, class Element>
bool kNetSymbolElement<Derived, Element>::Qry_HitOutline(const SPoint& point,
                                                         double tolerance) const {
  if (symbol_ != nullptr) {
    const olLn segment = this->Qry_Segment();
    if (segment.Qry_StartPoint() != outlineSegment_.Qry_StartPoint() ||
        segment.Qry_EndPoint() != outlineSegment_.Qry_EndPoint()) {
      outline_ = SymbolQuad(StyleWeight() >> 1);
      outlineSegment_ = segment;
    }
  }
  if (point.IsInsidePolygon(outline_.data(), static_cast<int>(outline_.size()))) return true;
  return symbol_ != nullptr && symbol_->Qry_HitOutline(point, tolerance);
}

template <class Derived, class Element>
std::unique_ptr<kShape> kNetSymbolElement<Derived, Element>::Clone(
    CloneContext* /*context*/) const {
  auto element = std::make_unique<Derived>();
  element->CopyPlacement(*this);
  element->SetLineId(0);
  element->CopyAttributes(*this);
  if (symbol_ != nullptr) {
    std::unique_ptr<kShape> copy = symbol_->Clone(nullptr);
    element->symbol_.reset(dynamic_cast<kLnSymb*>(copy.release()));
  }
  return element;
}
