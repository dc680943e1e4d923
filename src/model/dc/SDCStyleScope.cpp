// The style scope: applying a chain's requests to the drawing context, the blend mesh of its
// fill, and the restoration when the draw ends.
#include "model/dc/SDCStyleScope.h"

#include <cstdint>

#include "fw/draw/DrawConstants.h"
#include "model/style/BaseStyle.h"
#include "model/style/GradientTransition.h"
#include "model/geom/Rect.h"
#include "model/style/StyleFill.h"

// Runs the whole set-up of one draw: the chain's nodes call the request methods, which record the
// context's values and collect the new ones. The pen is then adjusted to the zoom, each attribute
// that differs is put into the context, and the blend mesh is built. The destructor makes the same
// comparison to find what to put back, so request_ and saved_ must not change after construction.
// The mesh is restored last.
SDCStyleScope::SDCStyleScope(SDC& context, const kBaseStyle& chain)
    : context_(context), chain_(chain) {
  chain_.ApplyToDC(*this);
  if (recorded_.test(kPen)) AdjustPenToZoom();
  for (int a = 0; a < kAttributeCount; ++a) {
    const auto attribute = static_cast<Attribute>(a);
    if (recorded_.test(attribute) && Differs(attribute)) Put(attribute, request_);
  }
  SetUpBlend();
}

SDCStyleScope::~SDCStyleScope() {
  for (int a = 0; a < kAttributeCount; ++a) {
    const auto attribute = static_cast<Attribute>(a);
    if (recorded_.test(attribute) && Differs(attribute)) Put(attribute, saved_);
  }
  RestoreMesh();
}

void SDCStyleScope::AdjustPenToZoom() {
  SDCExtLogPen& pen = request_.pen;
  const auto unit = static_cast<std::uint16_t>(pen.dashUnit);
  // Width 0 is GDI's one-pixel pen. With dashUnit 10, a luPerPixel of 15 gives width 0 and keeps
  // the style, while 5 makes the pen solid.
  if (context_.luPerPixel >= unit) {
    pen.pen.width.x = 0;
  } else {
    pen.pen.style = fw::kPsSolid;
  }
}

void SDCStyleScope::SetUpBlend() {
  const ksFill* fill = chain_.Qry_Fill();
  if (fill == nullptr) return;
  SaveMesh();
  BuildMesh(*fill);
}

// A mesh counts as present only with both vertices and triangles. The rectangle is copied by
// value, because the context's own is reused for the new mesh.
void SDCStyleScope::SaveMesh() {
  if (context_.gradientVertices.empty() || context_.gradientTriangles.empty()) return;
  savedVertices_ = context_.gradientVertices;
  savedTriangles_ = context_.gradientTriangles;
  if (context_.gradientRect) savedRect_ = std::make_unique<kRect>(*context_.gradientRect);
  context_.ClearGradient();
  savedMesh_ = true;
}

void SDCStyleScope::BuildMesh(const ksFill& fill) {
  const kRect frame(fill.GradientFrame);
  if (frame.width <= 0 || frame.height <= 0) return;
  switch (fill.Pattern) {
    case ksFill::kBlendLinear:
    case ksFill::kBlendFocusLine:
    case ksFill::kBlendCustom: {
      GradientTransitionList stops;
      if (fill.Qry_Transitions(stops)) builtMesh_ = context_.BuildLinearGradient(frame, stops) != 0;
      break;
    }
    case ksFill::kBlendRadial:
    case ksFill::kBlendRadial2: {
      viColor border(viColor::kWhite, 0);
      viColor focus(viColor::kWhite, 0);
      double x = 0.0;
      double y = 0.0;
      if (fill.Qry_GradientStops(border, focus, x, y)) {
        // The focus colour goes before the border colour here, the reverse of the order in which
        // the stops are queried.
        builtMesh_ = context_.BuildRadialGradient(
            frame, x, y, static_cast<fw::ColorRef>(focus.GetEffectiveRGB()),
            static_cast<fw::ColorRef>(border.GetEffectiveRGB()), fill.Qry_FillRotation());
      }
      break;
    }
    default:
      break;
  }
}

void SDCStyleScope::RestoreMesh() {
  // The scope's own mesh is removed even when none was set aside, so the context does not keep it
  // after the draw.
  if (builtMesh_) context_.ClearGradient();
  if (savedMesh_) {
    context_.ClearGradient();
    context_.gradientVertices = std::move(savedVertices_);
    context_.gradientTriangles = std::move(savedTriangles_);
    if (savedRect_) {
      if (!context_.gradientRect) context_.gradientRect = std::make_unique<kRect>();
      *context_.gradientRect = *savedRect_;
    }
  }
  savedVertices_.clear();
  savedTriangles_.clear();
  savedRect_.reset();
}
