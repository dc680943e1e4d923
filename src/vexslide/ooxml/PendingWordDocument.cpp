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

std::string BlankDocumentBytes() { Pending(); }

pugi::xml_node Story::Root() const { Pending(); }
BookmarkMarks FindBookmarkMarks(const Story&, std::int32_t) { Pending(); }
Document::Impl::Impl(ooxml::Package, std::wstring, bool) { Pending(); }
Document::Impl::~Impl() = default;
pugi::xml_node Document::Impl::Body() { Pending(); }
std::size_t Document::Impl::StoryOf(pugi::xml_node) const { Pending(); }
std::int32_t Document::Impl::NextBookmarkId() { Pending(); }
std::int32_t Document::Impl::NextDrawingId() { Pending(); }
std::string Document::Impl::NewPartName(std::string_view, std::string_view, std::string_view) {
  Pending();
}
void Document::Impl::SetContentType(std::string_view, std::string_view) { Pending(); }
pugi::xml_document& Document::Impl::AuxPart(std::string_view, std::string_view, std::string_view,
                                            std::string_view) {
  Pending();
}
Story& Document::Impl::AddStory(Story::Kind, std::unique_ptr<pugi::xml_document>) { Pending(); }
void Document::Impl::Flush() { Pending(); }

std::unique_ptr<Document> Document::Open(Application&, std::wstring_view) { Pending(); }
std::unique_ptr<Document> Document::CreateBlank(Application&) { Pending(); }
std::unique_ptr<Document> Document::FromMemory(Application&, std::span<const std::uint8_t>) {
  Pending();
}
Document::Document(Application& app, std::unique_ptr<Impl> impl)
    : app_(app), impl_(std::move(impl)) {}
Document::~Document() = default;
std::wstring Document::Name() const { Pending(); }
std::wstring Document::FullName() const { Pending(); }
Bookmarks& Document::GetBookmarks() { Pending(); }
Shapes& Document::GetShapes() { Pending(); }
Range Document::Content() { Pending(); }
Range Document::PrimaryHeader() { Pending(); }
Range Document::PrimaryFooter() { Pending(); }
void Document::SaveAs(std::wstring_view) { Pending(); }
void Document::Save() { Pending(); }
std::string Document::SaveToMemory() { Pending(); }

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
