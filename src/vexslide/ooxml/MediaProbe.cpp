// Video kinds by signature and the ISO box walk that finds the track and movie headers.
#include "vexslide/ooxml/MediaProbe.h"

#include <functional>

namespace vex::ooxml {

namespace {

constexpr int kMaxBoxes = 4096;  // boxes looked at in one walk, all levels together
constexpr std::int64_t kMaxSide = 100000;

std::uint64_t Big(std::string_view b, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
  return value;
}

bool IsIso(std::string_view b) { return b.size() >= 12 && b.substr(4, 4) == "ftyp"; }

// Calls visit(type, content) for each box of the range in order; visit returns true to stop.
// False when the walk stopped early (found or out of boxes).
bool WalkBoxes(std::string_view range, int& budget,
               const std::function<bool(std::string_view, std::string_view)>& visit) {
  std::size_t at = 0;
  while (at + 8 <= range.size()) {
    if (--budget < 0) return false;
    std::uint64_t size = Big(range, at, 4);
    std::size_t header = 8;
    if (size == 1) {
      if (at + 16 > range.size()) return true;
      size = Big(range, at + 8, 8);
      header = 16;
    } else if (size == 0) {
      size = range.size() - at;
    }
    if (size < header || size > range.size() - at) return true;
    const std::string_view type = range.substr(at + 4, 4);
    if (visit(type, range.substr(at + header, static_cast<std::size_t>(size) - header))) {
      return false;
    }
    at += static_cast<std::size_t>(size);
  }
  return true;
}

// Visits the boxes of moov and of each of its tracks in order until visit returns true.
void ForEachMovieBox(std::string_view bytes,
                     const std::function<bool(std::string_view, std::string_view)>& visit) {
  int budget = kMaxBoxes;
  WalkBoxes(bytes, budget, [&](std::string_view type, std::string_view moov) {
    if (type != "moov") return false;
    WalkBoxes(moov, budget, [&](std::string_view inner, std::string_view content) {
      if (inner != "trak") return visit(inner, content);
      bool stop = false;
      WalkBoxes(content, budget, [&](std::string_view leaf, std::string_view body) {
        stop = visit(leaf, body);
        return stop;
      });
      return stop;
    });
    return true;
  });
}

std::optional<PixelSize> TrackSize(std::string_view tkhd) {
  if (tkhd.empty()) return std::nullopt;
  const std::size_t at = tkhd[0] == 1 ? 88 : 76;  // version 1 has 64-bit times and duration
  if (tkhd.size() < at + 8) return std::nullopt;
  const auto width = static_cast<std::int64_t>(Big(tkhd, at, 4) >> 16);
  const auto height = static_cast<std::int64_t>(Big(tkhd, at + 4, 4) >> 16);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<VideoKind> ProbeVideoKind(std::string_view b) {
  if (IsIso(b)) {
    if (b.substr(8, 4) == "qt  ") return VideoKind{"mov", "video/quicktime"};
    return VideoKind{"mp4", "video/mp4"};
  }
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "AVI ") {
    return VideoKind{"avi", "video/x-msvideo"};
  }
  static constexpr std::string_view kAsf(
      "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
  if (b.substr(0, kAsf.size()) == kAsf) return VideoKind{"wmv", "video/x-ms-wmv"};
  if (b.size() >= 4 && b.substr(0, 4) == std::string_view("\x00\x00\x01\xBA", 4)) {
    return VideoKind{"mpg", "video/mpeg"};
  }
  return std::nullopt;
}

std::optional<PixelSize> ProbeVideoSize(std::string_view bytes) {
  if (!IsIso(bytes)) return std::nullopt;
  std::optional<PixelSize> size;
  ForEachMovieBox(bytes, [&](std::string_view type, std::string_view content) {
    if (type == "tkhd") size = TrackSize(content);
    return size.has_value();
  });
  return size;
}

std::optional<std::int64_t> ProbeVideoMilliseconds(std::string_view bytes) {
  if (!IsIso(bytes)) return std::nullopt;
  std::optional<std::int64_t> length;
  ForEachMovieBox(bytes, [&](std::string_view type, std::string_view mvhd) {
    if (type != "mvhd" || mvhd.empty()) return false;
    const bool wide = mvhd[0] == 1;
    const std::size_t scaleAt = wide ? 20 : 12;
    const int durationBytes = wide ? 8 : 4;
    if (mvhd.size() < scaleAt + 4 + static_cast<std::size_t>(durationBytes)) return true;
    const std::uint64_t scale = Big(mvhd, scaleAt, 4);
    const std::uint64_t duration = Big(mvhd, scaleAt + 4, durationBytes);
    constexpr std::uint64_t kLongest = std::uint64_t{1} << 40;  // units: no overflow below
    const bool unknown = !wide && duration == 0xFFFFFFFFU;
    if (scale != 0 && !unknown && duration < kLongest) {
      length = static_cast<std::int64_t>(duration * 1000 / scale);
    }
    return true;
  });
  return length;
}

}  // namespace vex::ooxml
