// The slides of a presentation.
#include "vexslide/ooxml/Slides.h"

#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/SlideCopier.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

int Slides::Count() const { return presentation_.impl_->deck.Count(); }

Slide& Slides::Item(int index) { return presentation_.impl_->deck.At(index); }

Slide& Slides::Item(std::wstring_view name) {
  ooxml::Deck& deck = presentation_.impl_->deck;
  for (int i = 1; i <= deck.Count(); ++i) {
    if (deck.At(i).Name() == name) return deck.At(i);
  }
  throw VexError(kErrNoSuchItem, L"No slide is named \"" + std::wstring(name) + L"\".");
}

void Slides::InsertFromFile(std::wstring_view fileName, int index, int slideStart, int slideEnd) {
  ooxml::Deck& deck = presentation_.impl_->deck;
  if (index < 0 || index > deck.Count()) {
    throw VexError(kErrNoSuchItem, L"The slide index " + std::to_wstring(index) +
                                       L" to insert after is out of range (0 to " +
                                       std::to_wstring(deck.Count()) + L").");
  }
  ooxml::SlideCopier copier(deck, ooxml::Package::Open(fileName));
  copier.Insert(index, slideStart, slideEnd);
}

}  // namespace vex
