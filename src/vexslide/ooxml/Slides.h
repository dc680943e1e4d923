// The slides of a presentation, in order.
#pragma once

#include <string_view>

namespace vex {

class Presentation;
class Slide;

class Slides {
 public:
  int Count() const;
  // From 1; kErrNoSuchItem.
  Slide& Item(int index);
  // The first slide of that name (exact); kErrNoSuchItem.
  Slide& Item(std::wstring_view name);
  // Inserts slides slideStart ... slideEnd (-1: the last) of another package after the slide at
  // index (0: at the front), with the layouts, masters, media and tags they use; slide ids are
  // given afresh. kErrFileNotFound, kErrDamagedFile, kErrNoSuchItem.
  void InsertFromFile(std::wstring_view fileName, int index, int slideStart = 1, int slideEnd = -1);

 private:
  friend class Presentation;
  explicit Slides(Presentation& presentation) : presentation_(presentation) {}
  Presentation& presentation_;
};

}  // namespace vex
