// Document, range, bookmark and table operations not written yet.
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBlank.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShapes.h"

namespace vex::word {

namespace {
[[noreturn]] void Pending() { throw VexError(kErrNotAvailable, L"not available"); }
}  // namespace

Range Document::PrimaryHeader() { Pending(); }
Range Document::PrimaryFooter() { Pending(); }

std::wstring Range::Text() const { Pending(); }
void Range::SetText(std::wstring_view) { Pending(); }
word::Font Range::Font() const { return word::Font(*this); }
void Range::SetBold(bool) { Pending(); }
void Range::Collapse(int) { Pending(); }
void Range::InsertBreak(int) { Pending(); }
void Range::InsertAfter(std::wstring_view) { Pending(); }
void Range::InsertParagraphAfter() { Pending(); }
void Font::SetColor(std::int32_t) { Pending(); }
void Font::SetBold(bool) { Pending(); }

word::Range Bookmark::Range() const { Pending(); }
bool Bookmark::Column() const { Pending(); }
void Bookmark::Delete() { Pending(); }
int Bookmarks::Count() const { Pending(); }
Bookmark Bookmarks::Item(int) const { Pending(); }
Bookmark Bookmarks::Item(std::wstring_view) const { Pending(); }
bool Bookmarks::Exists(std::wstring_view) const { Pending(); }
Bookmark Bookmarks::Add(std::wstring_view, const word::Range&) { Pending(); }

}  // namespace vex::word
