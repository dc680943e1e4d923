/*
 * Carries shapes and images between the clipboard of EditorServices and JSON text. Reading prefers
 * a shapes item and hands its text back as stored; failing that, the first image that decodes is
 * encoded as PNG and described in a record. Writing accepts only an object of type "shapes".
 * Failures are not explained to the caller: an empty string or false stands for them.
 */
#include "svgeditor/ClipboardExchange.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/BridgePayload.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitSource.h"
#include "model/cmd/EditorServices.h"

namespace svg {

namespace {

constexpr std::wstring_view kImageFormatPrefix = L"image/";
constexpr const wchar_t* kShapesType = L"shapes";

bool IsImageFormat(const std::wstring& format) { return format.starts_with(kImageFormatPrefix); }

// The shapes text of the clipboard's items; empty when there is none or it is not UTF-8.
std::wstring ShapesText(const std::vector<ClipboardItem>& items) {
  // The first shapes item decides. If its bytes are not UTF-8 the result is empty, later shapes
  // items are not tried, and getClipboardContent moves on to the images.
  for (const ClipboardItem& item : items) {
    if (item.format != kShapesClipboardFormat) continue;
    try {
      return WideFromUtf8(
          std::string_view(reinterpret_cast<const char*>(item.data.data()), item.data.size()));
    } catch (const std::range_error&) {
      return {};
    }
  }
  return {};
}

// Whether the item may hold an image the image object reads, by its format and header.
bool OffersImage(const ClipboardItem& item) {
  if (item.data.empty() || !IsImageFormat(item.format)) return false;
  if (item.format == EditorServices::kDibFormat) return true;
  // Looks at the signature without decoding, so hasClipboardContent can answer true for a damaged
  // image that getClipboardContent then cannot read.
  const ImageKitSource source(item.data.data(), item.data.size());
  return CISImageEx::DetectFileType(source, nullptr) != CISImageEx::kKindNone;
}

}  // namespace

std::wstring getClipboardContent() {
  const std::vector<ClipboardItem> items = EditorServices::Get().Qry_Clipboard();
  if (std::wstring shapes = ShapesText(items); !shapes.empty()) return shapes;
  for (const ClipboardItem& item : items) {
    if (!IsImageFormat(item.format)) continue;
    std::wstring record = clipboardImageToJson(item.data.data(), item.data.size());
    // An image that does not decode gives an empty record, and the next image item gets its turn.
    if (!record.empty()) return record;
  }
  return {};
}

bool setClipboardContent(const JsonValue& value) {
  // Anything else is turned away before the clipboard is touched, so its content stays.
  if (!value.IsObject() || JsonUtil::GetString(value, L"type", L"") != kShapesType) return false;
  return writeClipboardText(kShapesClipboardFormat, JsonUtil::ToString(value));
}

bool hasClipboardContent() {
  for (const ClipboardItem& item : EditorServices::Get().Qry_Clipboard()) {
    if (item.format == kShapesClipboardFormat ? !item.data.empty() : OffersImage(item)) return true;
  }
  return false;
}

bool writeClipboardText(const std::wstring& format, const std::wstring& text) {
  if (text.empty()) return false;
  std::string utf8;
  try {
    // Converted before the clipboard is set: text that has no UTF-8 form leaves the old content in
    // place.
    utf8 = Utf8FromWide(text);
  } catch (const std::range_error&) {
    return false;
  }
  std::vector<ClipboardItem> items;
  items.push_back(ClipboardItem{format, GlobalBlock(utf8.begin(), utf8.end())});
  return EditorServices::Get().SetClipboard(std::move(items));
}

std::wstring clipboardImageToJson(const void* data, std::size_t size) {
  if (data == nullptr || size == 0) return {};
  const auto* first = static_cast<const std::uint8_t*>(data);
  // The loader takes a vector, so the caller's block is copied and need not outlive the call.
  const std::vector<std::uint8_t> bytes(first, first + size);
  CISImageEx image;
  // A packed bitmap has no file signature, so it is what is left when detection finds none.
  if (image.LoadFromBytes(bytes, CISImageEx::kKindNone) != CISImageEx::kOk &&
      image.LoadFromDIB(std::span<const std::uint8_t>(bytes)) != CISImageEx::kOk)
    return {};
  // 32 bits per pixel selects kKindPng32; every other depth, such as 24 or 8, goes out as
  // kKindPng.
  const unsigned kind =
      image.GetBitsPerPixel() == 32 ? CISImageEx::kKindPng32 : CISImageEx::kKindPng;
  std::wstring url;
  if (image.ToDataUrl(kind, true, url) != CISImageEx::kOk) return {};
  return JsonUtil::EntriesToString({{L"type", std::wstring(L"image")},
                                    {L"width", image.GetWidth()},
                                    {L"height", image.GetHeight()},
                                    {L"value", url}});
}

std::shared_ptr<void> watchClipboard(std::function<void()> notice) {
  return EditorServices::Get().OnClipboardChanged(std::move(notice));
}

}  // namespace svg
