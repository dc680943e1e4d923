// PDF output through Cairo's PDF surface.
#include "fw/draw/PdfDocument.h"

#include <cairo-pdf.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "fw/core/Text.h"
#include "fw/draw/DeviceContextImpl.h"

namespace fw {

struct PdfDocument::Surface {
  cairo_surface_t* handle = nullptr;
  Writer write;
  ~Surface() {
    if (handle != nullptr) cairo_surface_destroy(handle);
  }
};

namespace {

constexpr const char* kLinkStructure = "Document";

bool ValidSize(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 &&
         width <= 14400 && height <= 14400;
}

// Cairo writes names and uris into the file's strings as they are, so a parenthesis or backslash
// would break the file's syntax and other bytes outside printable ASCII would change the text.
bool WrittenAsIs(unsigned char c) {
  return c >= 0x20 && c <= 0x7E && c != '(' && c != ')' && c != '\\';
}

// A text as a quoted value of Cairo's tag attributes.
std::string QuotedAttribute(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('\'');
  return quoted;
}

// A destination's name as an attribute; none when it is empty or not written as is.
std::optional<std::string> NameAttribute(std::wstring_view name) {
  if (name.empty()) return std::nullopt;
  std::string text;
  for (wchar_t c : name) {
    if (static_cast<char32_t>(c) > 0x7E || !WrittenAsIs(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
    text.push_back(static_cast<char>(c));
  }
  return QuotedAttribute(text);
}

// A uri as an attribute, its UTF-8 bytes that are not written as is percent-encoded; none when
// it is empty.
std::optional<std::string> UriAttribute(std::wstring_view uri) {
  if (uri.empty()) return std::nullopt;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (char c : WideToUtf8(uri)) {
    const auto byte = static_cast<unsigned char>(c);
    if (WrittenAsIs(byte)) {
      text.push_back(c);
    } else {
      text += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return QuotedAttribute(text);
}

// A number for Cairo's attributes, with a point whatever the process's locale.
std::string AttributeNumber(double value) {
  char buffer[400];  // room for any double in fixed notation
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::unique_ptr<PdfDocument> PdfDocument::Create(const std::filesystem::path& path,
                                                 double widthPoints, double heightPoints, int dpi) {
  if (!ValidSize(widthPoints, heightPoints) || dpi <= 0 || dpi > 9600) return nullptr;
  std::unique_ptr<PdfDocument> document(new PdfDocument());
  document->surface_ = std::make_unique<Surface>();
  document->surface_->handle =
      cairo_pdf_surface_create(path.string().c_str(), widthPoints, heightPoints);
  if (!document->Start(widthPoints, heightPoints, dpi)) return nullptr;
  return document;
}

std::unique_ptr<PdfDocument> PdfDocument::Create(Writer write, double widthPoints,
                                                 double heightPoints, int dpi) {
  if (!write || !ValidSize(widthPoints, heightPoints) || dpi <= 0 || dpi > 9600) return nullptr;
  std::unique_ptr<PdfDocument> document(new PdfDocument());
  document->surface_ = std::make_unique<Surface>();
  document->surface_->write = std::move(write);
  document->surface_->handle = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        const Writer& writer = static_cast<Surface*>(closure)->write;
        return writer(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
      },
      document->surface_.get(), widthPoints, heightPoints);
  if (!document->Start(widthPoints, heightPoints, dpi)) return nullptr;
  return document;
}

bool PdfDocument::Start(double widthPoints, double heightPoints, int dpi) {
  if (cairo_surface_status(surface_->handle) != CAIRO_STATUS_SUCCESS) return false;
  dpi_ = dpi;
  const int width = static_cast<int>(std::ceil(widthPoints * dpi / 72.0));
  const int height = static_cast<int>(std::ceil(heightPoints * dpi / 72.0));
  auto impl = std::make_unique<DeviceContextImpl>(DeviceContext::Kind::kPdf, surface_->handle,
                                                  nullptr, width, height, dpi, dpi, 72.0 / dpi);
  if (!impl->Ok()) return false;
  impl->printing = true;
  context_ = std::make_unique<DeviceContext>(std::move(impl));
  pages_ = 1;
  return true;
}

PdfDocument::~PdfDocument() {
  if (context_ && !closed_) (void)Close();
}

bool PdfDocument::NewPage(double widthPoints, double heightPoints) {
  if (closed_ || dropPage_ || !ValidSize(widthPoints, heightPoints)) return false;
  cairo_show_page(context_->Impl().Cairo());
  ++pages_;
  return SetPageSize(widthPoints, heightPoints);
}

bool PdfDocument::SetPageSize(double widthPoints, double heightPoints) {
  if (closed_ || !ValidSize(widthPoints, heightPoints)) return false;
  cairo_pdf_surface_set_size(surface_->handle, widthPoints, heightPoints);
  context_->Impl().Resize(static_cast<int>(std::ceil(widthPoints * dpi_ / 72.0)),
                          static_cast<int>(std::ceil(heightPoints * dpi_ / 72.0)));
  return cairo_surface_status(surface_->handle) == CAIRO_STATUS_SUCCESS;
}

void PdfDocument::DropLastPage() {
  if (closed_ || pages_ < 2) return;
  dropPage_ = true;
  --pages_;
}

int PdfDocument::AddBookmark(int parent, std::wstring_view title, int page) {
  if (closed_ || page < 1) return 0;
  const std::string name = WideToUtf8(title);
  const std::string link = "page=" + std::to_string(page);
  return cairo_pdf_surface_add_outline(surface_->handle, parent, name.c_str(), link.c_str(),
                                       static_cast<cairo_pdf_outline_flags_t>(0));
}

bool PdfDocument::AddLink(const Rect& rect, std::wstring_view uri) {
  const std::optional<std::string> quoted = UriAttribute(uri);
  return quoted && Link("uri=" + *quoted, rect);
}

bool PdfDocument::AddDestinationLink(const Rect& rect, std::wstring_view name) {
  const std::optional<std::string> quoted = NameAttribute(name);
  return quoted && Link("dest=" + *quoted, rect);
}

// Tags are given in the surface's units (points) under an identity transform: Cairo versions
// differ in whether they map tag coordinates through the current transform.
bool PdfDocument::Link(const std::string& target, const Rect& rect) {
  if (closed_) return false;
  DeviceContextImpl& impl = context_->Impl();
  const Rect d = impl.DeviceRect(rect).Normalized();
  const double scale = impl.Scale();
  const std::string attributes =
      target + " rect=[" + AttributeNumber(d.left * scale) + " " + AttributeNumber(d.top * scale) +
      " " + AttributeNumber(d.Width() * scale) + " " + AttributeNumber(d.Height() * scale) + "]";
  cairo_t* cr = impl.Cairo();
  impl.Prepare(cr);
  cairo_identity_matrix(cr);
  // Cairo 1.16 leaves out an object that link annotations refer to unless a structure element
  // holds them: the first link opens one that lasts until the file is closed.
  if (!linkStructure_) {
    cairo_tag_begin(cr, kLinkStructure, nullptr);
    linkStructure_ = true;
  }
  cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
  cairo_tag_end(cr, CAIRO_TAG_LINK);
  return impl.Ok();
}

bool PdfDocument::AddDestination(std::wstring_view name, Point logical) {
  const std::optional<std::string> quoted = NameAttribute(name);
  if (closed_ || !quoted) return false;
  DeviceContextImpl& impl = context_->Impl();
  const double scale = impl.Scale();
  const std::string attributes = "name=" + *quoted +
                                 " x=" + AttributeNumber(impl.DeviceX(logical.x) * scale) +
                                 " y=" + AttributeNumber(impl.DeviceY(logical.y) * scale);
  cairo_t* cr = impl.Cairo();
  impl.Prepare(cr);
  cairo_identity_matrix(cr);
  cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.c_str());
  cairo_tag_end(cr, CAIRO_TAG_DEST);
  return impl.Ok();
}

bool PdfDocument::Close() {
  if (closed_ || !context_) return closed_;
  closed_ = true;
  if (linkStructure_) cairo_tag_end(context_->Impl().Cairo(), kLinkStructure);
  // A dropped page is not shown; finishing the surface leaves it out while it is empty.
  if (!dropPage_) cairo_show_page(context_->Impl().Cairo());
  const bool drawn = context_->Impl().Ok();
  context_.reset();
  cairo_surface_finish(surface_->handle);
  return drawn && cairo_surface_status(surface_->handle) == CAIRO_STATUS_SUCCESS;
}

}  // namespace fw
