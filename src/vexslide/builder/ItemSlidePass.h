// The slide pass of the job's photos and videos: one slide per item from the template its
// "SlideSelector" meta item names, named by the item's Guid, its placeholder handed to the
// placement, its other shapes filled from the form items or the item's meta items (or removed),
// and its return buttons linked back or removed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "vexslide/store/FormItemInfoCls.h"

namespace vex {

class Application;
class Presentation;
class ProgressCaption;
class RunLog;
class Shape;
class Slide;

// What sets one kind of item slide apart.
struct ItemSlideKind {
  const FormItemInfoCls::RecordList* records = nullptr;
  std::wstring_view captionDefault;   // progress caption, before " i - count"
  std::wstring_view missingSelector;  // the line for an item without "SlideSelector"
  std::wstring_view templateWord;     // current template: file + " " + word + " #" + i
  std::wstring_view placeholderName;  // the shape the placement replaces
  bool numberShape = false;           // "PhotoNumber" gets language string 405
  std::wstring_view procedure;        // failure lines, ending with " - "
  // Puts item index on the slide in place of the placeholder.
  std::function<void(Presentation& deck, Slide& slide, Shape*& placeholder, std::int16_t index)>
      place;
};

// One slide per record of kind.records; deck may be null (the first item's template opens as
// the deck). False when a template was missing: that item got no slide, the others went on.
bool RunItemSlidePass(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                      ProgressCaption& progress, Application& app, const ItemSlideKind& kind);

}  // namespace vex
