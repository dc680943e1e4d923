// Vector icons and text wrapping.
#include "model/dc/GraphicsUtil.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "foundation/Log.h"
#include "model/dc/VectorIconManager.h"
#include "settings/GlobalLocale.h"

namespace GraphicsUtil {
namespace {

// Registers icons with a VectorIconManager and wraps text through a caller's measuring function.
// LoadVectorIcon goes through SetIcon for each image and again for a fallback, so a missing
// resource and a refusal by the manager look the same to it. WrapText splits at CR LF and hands
// each non-empty paragraph to WrapParagraph, which appends to the same line list, so the line
// limit holds for the text as a whole.
bool SetIcon(VectorIconManager& manager, std::uint32_t iconId, std::uint32_t commandId,
             bool disabled) {
  const auto svg = kGlobalLocale::FindResource(L"icons", std::to_wstring(iconId & 0xFFFFu));
  if (!svg) return false;
  return manager.SetVectorIcon(commandId, *svg, kIconWidth, disabled);
}

}  // namespace

bool LoadVectorIcon(VectorIconManager& manager, std::uint32_t disabledIconId,
                    std::uint32_t normalIconId, std::uint32_t commandId) {
  bool result = true;
  if (!SetIcon(manager, normalIconId, commandId, false)) {
    KLOG(Log::kErr, "GraphicsUtil::LoadVectorIcon",
         "Failed to set [normal] vector icon on ribbon bar: " << commandId);
    // The lookup masks the id, so 104099 is sought as resource 38563. Success here keeps the
    // result true although the command's own icon failed.
    result = SetIcon(manager, kFallbackNormalIcon, commandId, false);
  }
  if (!SetIcon(manager, disabledIconId, commandId, true)) {
    KLOG(Log::kErr, "GraphicsUtil::LoadVectorIcon",
         "Failed to set [disabled] vector icon on ribbon bar: " << commandId);
    // A refused normal fallback keeps the result false.
    result = SetIcon(manager, kFallbackDisabledIcon, commandId, true) && result;
  }
  return result;
}

int WrapParagraph(std::wstring_view paragraph, bool last, int width, int maxLines,
                  const MeasureFn& measure, std::vector<std::wstring>& lines) {
  int placed = 0;
  std::wstring_view rest = paragraph;
  const std::size_t limit = maxLines <= 1 ? 1 : static_cast<std::size_t>(maxLines - 1);
  while (!rest.empty() && lines.size() < static_cast<std::size_t>(std::max(maxLines, 1))) {
    int probeWidth = width;
    int fit = measure(rest, probeWidth);
    if (fit >= 1) {
      // The first measurement may have changed probeWidth, so the full width is set again before
      // the one that counts.
      probeWidth = width;
      fit = measure(rest, probeWidth);
    }
    // At least one character is taken per line, or a width too narrow for any would loop forever.
    if (fit < 1) fit = 1;
    std::size_t length = static_cast<std::size_t>(fit);
    if (length != rest.size()) {
      // Searches backwards for white space and keeps it on the line: "ab cdef" with a fit of 5
      // gives "ab " and leaves "cdef". White space at index 0 is no break point; without another,
      // the word is split at the fit.
      std::size_t cut = 0;
      for (std::size_t n = std::min(length, rest.size()); n >= 2; --n) {
        if (std::iswspace(rest[n - 1]) != 0) {
          cut = n;
          break;
        }
      }
      length = cut != 0 ? cut : std::min(length, rest.size());
    }
    const bool textRemains = length < rest.size();
    // The last allowed line is used only if it finishes the whole text; with maxLines 1 the single
    // line is placed even when text remains.
    if (lines.size() == limit && maxLines > 1 && (textRemains || !last)) break;
    lines.emplace_back(rest.substr(0, length));
    placed += static_cast<int>(length);
    rest.remove_prefix(length);
  }
  return placed;
}

int WrapText(std::wstring_view text, int width, int maxLines, const MeasureFn& measure,
             std::vector<std::wstring>& lines) {
  lines.clear();
  if (maxLines == 0) maxLines = 1;
  int count = 0;
  std::size_t pos = 0;
  while (pos < text.size() && lines.size() < static_cast<std::size_t>(maxLines)) {
    const std::size_t breakAt = text.find(L"\r\n", pos);
    if (breakAt == pos) {
      lines.emplace_back();
      pos += 2;
      count += 2;
    } else if (breakAt == std::wstring_view::npos) {
      count += WrapParagraph(text.substr(pos), true, width, maxLines, measure, lines);
      pos = text.size();
    } else {
      const std::wstring_view paragraph = text.substr(pos, breakAt - pos);
      const int placed = WrapParagraph(paragraph, false, width, maxLines, measure, lines);
      count += placed;
      if (static_cast<std::size_t>(placed) == paragraph.size()) {
        pos = breakAt + 2;
        count += 2;
      } else {
        // A paragraph placed only in part ends the wrapping, so the count stays the length of an
        // unbroken prefix of the text.
        pos = text.size();
      }
    }
  }
  return count;
}

}  // namespace GraphicsUtil
