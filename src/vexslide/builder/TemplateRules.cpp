// Rules of the template slides shared by the builder passes.
#include "vexslide/builder/TemplateRules.h"

#include <algorithm>
#include <limits>

#include "fw/core/Text.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/ooxml/Table.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

std::int16_t TemplateSlideNumber(const FormItemInfoCls& store, Presentation& deck) {
  // With 12 slides in the deck and 3 counted as duplicates the result is 9, so copies do not shift
  // the number as long as AddDuplicates has counted them.
  return ToInt16Count(deck.GetSlides().Count() - store.GetNumOfDuplicates());
}

void AddDuplicates(FormItemInfoCls& store, std::size_t count) {
  // Capped before the cast, since a size_t above the int range would not keep its value.
  const int added = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
  store.SetNumOfDuplicates(AddInt16(store.NumOfDuplicates(), ToInt16Count(added)));
}

bool IsSkippedName(std::wstring_view name) {
  return fw::EqualsNoCase(name, L"SkipMe") || fw::EqualsNoCase(name, L"ContTo");
}

void ApplyMasterDelete(Shape& shape) {
  // This only tags the slide. Callers run it before deleting the shape, whose tags and owner it
  // needs.
  if (fw::EqualsNoCase(GetShapeTag(shape, L"MasterDelete", L""), L"True")) {
    shape.Owner().Tags().Add(L"Delete", L"True");
  }
}

std::int16_t HeaderRows(Shape& shape) {
  // Anything but "False" counts as one header row. Table filling adds the result to a record's
  // row, so record row 1 lands in table row 2, or in row 1 without a header.
  return fw::EqualsNoCase(GetShapeTag(shape, L"HasHeader", L""), L"False") ? 0 : 1;
}

TextRange CellText(Table& table, int row, int column) {
  return table.Cell(row, column).Shape().TextFrame().TextRange();
}

std::wstring LanguageText(const FormItemInfoCls& store, std::wstring_view key,
                          std::wstring_view fallback) {
  return ReadIniString(kStringSection, key, fallback, store.LangIni());
}

}  // namespace vex
