// The picture branches of shape filling: an evidence link (photo or custom image), a diagram
// view (one slide per linked diagram) and a video, each for the store's current form item.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Shape;
class Slide;

// The template shape's box in whole points, read when filling starts.
struct TemplateBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Each answers the filling's result; shape comes back as what took the shape's place, or null.
bool FillEvidenceLink(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                      Shape*& shape, const TemplateBox& box);
// slide comes back as the slide it was given.
bool FillDiagramView(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                     Shape*& shape);
bool FillVideo(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide, Shape*& shape,
               const TemplateBox& box);

}  // namespace vex
