// One open word-processor document: opening, naming, saving and its collections.
#include "vexslide/ooxml/WordDocument.h"

#include <atomic>

#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBlank.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShapes.h"

namespace vex::word {

namespace {

std::wstring UntitledName() {
  static std::atomic<int> count{0};
  return L"Document" + std::to_wstring(++count);
}

std::unique_ptr<Document::Impl> UntitledImpl(std::span<const std::uint8_t> bytes) {
  return std::make_unique<Document::Impl>(ooxml::Package::FromMemory(bytes), UntitledName(), true);
}

}  // namespace

std::unique_ptr<Document> Document::Open(Application& app, std::wstring_view path) {
  auto impl = std::make_unique<Impl>(ooxml::Package::Open(path), std::wstring(path), false);
  return std::unique_ptr<Document>(new Document(app, std::move(impl)));
}

std::unique_ptr<Document> Document::FromMemory(Application& app,
                                               std::span<const std::uint8_t> bytes) {
  return std::unique_ptr<Document>(new Document(app, UntitledImpl(bytes)));
}

std::unique_ptr<Document> Document::CreateBlank(Application& app) {
  const std::string bytes = BlankDocumentBytes();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return std::unique_ptr<Document>(new Document(app, UntitledImpl({data, bytes.size()})));
}

Document::Document(Application& app, std::unique_ptr<Impl> impl)
    : app_(app), impl_(std::move(impl)) {}

Document::~Document() = default;

std::wstring Document::Name() const {
  if (impl_->untitled) return impl_->fileName;
  return fw::FromPosixPath(fw::ToPosixPath(impl_->fileName).filename());
}

std::wstring Document::FullName() const {
  if (impl_->untitled) return {};
  return impl_->fileName;
}

Bookmarks& Document::GetBookmarks() {
  if (!impl_->bookmarks) impl_->bookmarks = std::make_unique<Bookmarks>(*this);
  return *impl_->bookmarks;
}

Shapes& Document::GetShapes() {
  if (!impl_->shapes) impl_->shapes = std::make_unique<Shapes>(*this);
  return *impl_->shapes;
}

Range Document::Content() {
  Range::Spot spot;
  spot.kind = Range::Kind::kContent;
  spot.node = impl_->Body();
  return Range(*this, spot);
}

void Document::SaveAs(std::wstring_view path) {
  if (path.empty()) throw VexError(kErrBadArgument, L"No file name to save the document to.");
  impl_->Flush();
  impl_->package.Save(path);
  impl_->fileName = std::wstring(path);
  impl_->untitled = false;
}

void Document::Save() {
  if (impl_->untitled) {
    throw VexError(kErrBadArgument, L"The document " + impl_->fileName + L" has no file yet.");
  }
  SaveAs(impl_->fileName);
}

std::string Document::SaveToMemory() {
  impl_->Flush();
  return impl_->package.SaveToMemory();
}

}  // namespace vex::word
