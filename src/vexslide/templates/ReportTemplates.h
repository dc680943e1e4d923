// Makes the report page templates shipped beside the slide templates: "photo.docx", the page
// the photo report appends per photo, and "drawing.docx", the page the drawing report appends
// per further diagram of a drawing view. Each is one A4 page made from the document layer's
// blank document; its placeholder box spans the text width and carries the framing text of the
// matching slide template's placeholder.
#pragma once

#include <string_view>

#include "vexslide/templates/ShippedPlan.h"

namespace vex {

class ReportTemplates {
 public:
  static constexpr std::wstring_view kPhotoFile = L"photo.docx";
  static constexpr std::wstring_view kDrawingFile = L"drawing.docx";
  // The slide templates whose placeholders the pages follow, and the drawing view's name.
  static constexpr std::wstring_view kPhotoSlide = L"Photo.pptx";
  static constexpr std::wstring_view kPhotoSlideShape = L"PhotoImage";
  static constexpr std::wstring_view kDrawingSlide = L"Diagram.pptx";
  static constexpr std::wstring_view kDrawingView = L"SceneDiagram";

  // Saves both as folder + "\" + file name; the folder must exist. kErrNoSuchItem when the plan
  // lacks a slide template or placeholder named above; other failures as the document layer's.
  static void MakeAll(const ShippedPlan& plan, std::wstring_view folder);
};

}  // namespace vex
