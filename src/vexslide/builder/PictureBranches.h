// The picture branches of shape filling: an evidence link (photo or custom image), a diagram
// view (one slide per linked diagram) and a video, each for the store's current form item.
#pragma once

#include "vexslide/builder/TemplateBox.h"

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Shape;
class Slide;

// Each answers the filling's result; shape comes back as what took the shape's place, or null.
// box is the template shape's box as read when filling started.

// The photo of the item's link placed with its click link (AddPhotoToSlide's answer), else the
// custom image fitted into box (true when inserted), else the shape deleted under the master
// delete rule (false). A VexError before the placement's armed steps (a short item or record,
// an unreadable size) passes to the caller.
bool FillEvidenceLink(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                      Shape*& shape, const TemplateBox& box);
// One slide per linked diagram: slide itself and copies of it made right behind it, counted
// from slide's position; true when any diagram was placed. slide comes back as the slide it
// was given; shape as what took its place on that slide.
bool FillDiagramView(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide*& slide,
                     Shape*& shape);
// The item's video in place of the shape, shrunk into box, in front and playing on entry.
// Always answers false. No step of it is armed: a VexError (a short item, a refused media
// file) passes to the caller; a box without width or height is logged and the video keeps its
// size.
bool FillVideo(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide, Shape*& shape,
               const TemplateBox& box);

}  // namespace vex
