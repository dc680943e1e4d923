// One open word-processor document (.docx) over an OOXML package held in memory: its
// bookmarks, floating shapes and text ranges, its name and saving. It stands in for the word
// processor's document object that the report writers drive; it never shows a window.
// Failures throw vex::VexError.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vex {
class Application;
}

namespace vex::word {

class Bookmarks;
class Range;
class Shapes;

class Document {
 public:
  // Opens a .docx package. kErrFileNotFound when the file does not exist; kErrDamagedFile when
  // it is no package (a binary .doc), has no main document part or a part that does not parse.
  [[nodiscard]] static std::unique_ptr<Document> Open(Application& app, std::wstring_view path);
  // The same from package bytes held in memory (an untitled document).
  [[nodiscard]] static std::unique_ptr<Document> FromMemory(Application& app,
                                                            std::span<const std::uint8_t> bytes);
  // A new untitled document made from the layer's blank package (one empty paragraph, the
  // default styles, one section of A4 portrait); its name is "Document" + a number.
  [[nodiscard]] static std::unique_ptr<Document> CreateBlank(Application& app);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The application whose private folder the writers use for their working files.
  Application& GetApplication() const { return app_; }
  // The file name with its extension and without its folder ("Report.docx"); the untitled
  // name for a new document.
  std::wstring Name() const;
  // The full path given to Open or SaveAs; empty for an untitled document.
  std::wstring FullName() const;

  // The bookmarks of the main text, the text boxes in it, and every header and footer.
  Bookmarks& GetBookmarks();
  // The floating shapes anchored in the main text.
  Shapes& GetShapes();
  // The whole main text, from its start to its end (Range() with both bounds omitted).
  Range Content();
  // The primary header or footer of the last section, made empty when the section has none
  // (the part, its relationship and its reference are added).
  Range PrimaryHeader();
  Range PrimaryFooter();

  // Writes the package beside path and renames it into place; the document takes that name.
  // kErrWriteFailed (with errno); kErrBadArgument for an empty path.
  void SaveAs(std::wstring_view path);
  // Writes to FullName(); kErrBadArgument for an untitled document.
  void Save();
  // The package bytes SaveAs would write.
  [[nodiscard]] std::string SaveToMemory();

  // Layer internals (vexslide/ooxml/WordParts.h).
  struct Impl;
  Impl& Internals() { return *impl_; }

 private:
  Document(Application& app, std::unique_ptr<Impl> impl);
  Application& app_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vex::word
