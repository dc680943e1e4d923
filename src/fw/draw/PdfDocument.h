// A PDF file written page by page through a drawing context. Page sizes are in points
// (1/72 inch); the context's device pixels are 1/dpi inch.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"

namespace fw {

class PdfDocument {
 public:
  // Creates the file with a first page; nothing when the file cannot be written or a size or
  // dpi is not positive.
  [[nodiscard]] static std::unique_ptr<PdfDocument> Create(const std::filesystem::path& path,
                                                           double widthPoints, double heightPoints,
                                                           int dpi = 72);
  // The same, the file's bytes handed to write as they are made (false stops the output: the
  // document then fails to close).
  using Writer = std::function<bool(const unsigned char* data, std::size_t size)>;
  [[nodiscard]] static std::unique_ptr<PdfDocument> Create(Writer write, double widthPoints,
                                                           double heightPoints, int dpi = 72);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The context drawing on the current page (its state carries over to the next pages).
  [[nodiscard]] DeviceContext& Context() { return *context_; }
  // Ends the current page and starts the next one with the given size.
  bool NewPage(double widthPoints, double heightPoints);
  // Leaves the current page, started but not drawn on, out of the file (a job that ended
  // before drawing it); nothing more can be added. The first page always stays.
  void DropLastPage();
  // Changes the size of the current page, which nothing may have been drawn on yet.
  bool SetPageSize(double widthPoints, double heightPoints);
  // Adds an outline entry (bookmark) for a page (1-based) under parent (0: top level);
  // answers the entry's id for children, 0 on failure.
  int AddBookmark(int parent, std::wstring_view title, int page);
  // Links and destinations answer false after Close. From the first link on, the content is
  // held by one structure element ("Document"), so a file with links is a tagged PDF.
  //
  // Makes a logical rectangle of the current page a link to uri; false for an empty uri. Its
  // characters outside printable ASCII (as UTF-8), parentheses and backslashes are
  // percent-encoded.
  bool AddLink(const Rect& rect, std::wstring_view uri);
  // Makes a logical rectangle of the current page a link to the named destination, which may
  // be added before or after it, on any page. A name that no destination gets (or whose page is
  // not drawn on) stays in the link as it is: viewers do nothing when it is clicked. False for
  // a name AddDestination refuses.
  bool AddDestinationLink(const Rect& rect, std::wstring_view name);
  // A named destination at a logical point of the current page: the target of links made by
  // AddDestinationLink and of viewers asked for the name. Names are printable ASCII without
  // parentheses and backslashes (Cairo writes them into the file as they are); false for an
  // empty name or another character. Cairo writes the destinations of pages that are drawn on
  // only.
  bool AddDestination(std::wstring_view name, Point logical);
  // Ends the last page and writes the file; false when Cairo reports an error.
  [[nodiscard]] bool Close();
  [[nodiscard]] int PageCount() const { return pages_; }

 private:
  PdfDocument() = default;
  [[nodiscard]] bool Start(double widthPoints, double heightPoints, int dpi);
  // A link tag with the given target attribute ("uri=..." or "dest=...") over rect.
  bool Link(const std::string& target, const Rect& rect);

  struct Surface;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<DeviceContext> context_;
  int dpi_ = 72;
  int pages_ = 0;
  bool closed_ = false;
  bool dropPage_ = false;
  bool linkStructure_ = false;  // the structure element holding the links is open
};

}  // namespace fw
