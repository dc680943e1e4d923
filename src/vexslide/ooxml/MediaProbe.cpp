// Video kinds by signature and the ISO box walk that finds the tracks and the movie's length.
#include "vexslide/ooxml/MediaProbe.h"

#include <functional>
#include <vector>

namespace vex::ooxml {

namespace {

constexpr int kMaxBoxes = 4096;  // boxes looked at in one walk, all levels together
constexpr std::int64_t kMaxSide = 100000;
constexpr std::int64_t kUnit = 0x10000;  // 1.0 in the track matrix's 16.16 numbers

using BoxVisit = std::function<bool(std::string_view, std::string_view)>;

std::uint64_t Big(std::string_view b, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
  return value;
}

std::int64_t Signed32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Big(b, at, 4)));
}

// Calls visit(type, content) for each box of the range in order; visit returns true to stop.
// False when the walk stopped early (found or out of boxes).
bool WalkBoxes(std::string_view range, int& budget, const BoxVisit& visit) {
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

// QuickTime files may start without ftyp: padding, free space or the media data come before
// the movie box.
bool StartsWithMovie(std::string_view bytes) {
  int budget = kMaxBoxes;
  bool movie = false;
  WalkBoxes(bytes, budget, [&](std::string_view type, std::string_view) {
    movie = type == "moov";
    return movie || (type != "wide" && type != "free" && type != "skip" && type != "mdat");
  });
  return movie;
}

bool IsIso(std::string_view b) {
  return (b.size() >= 12 && b.substr(4, 4) == "ftyp") || StartsWithMovie(b);
}

struct Track {
  std::optional<PixelSize> size;
  bool videoHandler = false;
};

struct Movie {
  std::vector<Track> tracks;
  std::uint64_t scale = 0;
  std::optional<std::uint64_t> duration;          // from the movie header; none when unknown
  std::optional<std::uint64_t> fragmentDuration;  // from the fragments' header
};

// The track's display size; a matrix turning a quarter (either way) swaps the stored sides.
std::optional<PixelSize> TrackSize(std::string_view tkhd) {
  if (tkhd.empty()) return std::nullopt;
  const bool wide = tkhd[0] == 1;  // version 1 has 64-bit times and duration
  const std::size_t matrix = wide ? 52 : 40;
  const std::size_t at = wide ? 88 : 76;
  if (tkhd.size() < at + 8) return std::nullopt;
  auto width = static_cast<std::int64_t>(Big(tkhd, at, 4) >> 16);
  auto height = static_cast<std::int64_t>(Big(tkhd, at + 4, 4) >> 16);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  const std::int64_t a = Signed32(tkhd, matrix);
  const std::int64_t b = Signed32(tkhd, matrix + 4);
  const std::int64_t c = Signed32(tkhd, matrix + 12);
  const std::int64_t d = Signed32(tkhd, matrix + 16);
  if (a == 0 && d == 0 && (b == kUnit || b == -kUnit) && (c == kUnit || c == -kUnit)) {
    std::swap(width, height);
  }
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

// The 32-bit number at narrowAt of a version 0 box or the 64-bit one at wideAt of a version 1
// box; none when the box is cut short or the number is all ones (not told).
std::optional<std::uint64_t> VersionedNumber(std::string_view box, std::size_t narrowAt,
                                             std::size_t wideAt) {
  if (box.empty()) return std::nullopt;
  const bool wide = box[0] == 1;
  const std::size_t at = wide ? wideAt : narrowAt;
  const int bytes = wide ? 8 : 4;
  if (box.size() < at + static_cast<std::size_t>(bytes)) return std::nullopt;
  const std::uint64_t value = Big(box, at, bytes);
  if (value == (wide ? ~std::uint64_t{0} : 0xFFFFFFFFU)) return std::nullopt;
  return value;
}

void ReadTrack(std::string_view trak, int& budget, Movie& movie) {
  Track track;
  WalkBoxes(trak, budget, [&](std::string_view type, std::string_view content) {
    if (type == "tkhd") track.size = TrackSize(content);
    if (type != "mdia") return false;
    WalkBoxes(content, budget, [&](std::string_view inner, std::string_view hdlr) {
      if (inner != "hdlr" || hdlr.size() < 12) return false;
      track.videoHandler = hdlr.substr(8, 4) == "vide";
      return true;
    });
    return false;
  });
  movie.tracks.push_back(track);
}

void ReadMovieBox(std::string_view moov, int& budget, Movie& movie) {
  WalkBoxes(moov, budget, [&](std::string_view type, std::string_view content) {
    if (type == "trak") ReadTrack(content, budget, movie);
    if (type == "mvhd" && !content.empty()) {
      const std::size_t scaleAt = content[0] == 1 ? 20 : 12;
      if (content.size() >= scaleAt + 4) movie.scale = Big(content, scaleAt, 4);
      movie.duration = VersionedNumber(content, 16, 24);
    }
    if (type == "mvex") {
      WalkBoxes(content, budget, [&](std::string_view inner, std::string_view mehd) {
        if (inner == "mehd") movie.fragmentDuration = VersionedNumber(mehd, 4, 4);
        return inner == "mehd";
      });
    }
    return false;
  });
}

// The first movie box's tracks and length; none for files that are not ISO media.
std::optional<Movie> ReadMovie(std::string_view bytes) {
  if (!IsIso(bytes)) return std::nullopt;
  Movie movie;
  int budget = kMaxBoxes;
  WalkBoxes(bytes, budget, [&](std::string_view type, std::string_view moov) {
    if (type != "moov") return false;
    ReadMovieBox(moov, budget, movie);
    return true;
  });
  return movie;
}

bool HasVideoTrack(const Movie& movie) {
  for (const Track& track : movie.tracks) {
    if (track.videoHandler || track.size) return true;
  }
  return false;
}

}  // namespace

std::optional<VideoKind> ProbeVideoKind(std::string_view b) {
  if (const std::optional<Movie> movie = ReadMovie(b)) {
    if (!HasVideoTrack(*movie)) return std::nullopt;  // a picture, sound or no movie at all
    const bool quickTime = b.substr(4, 4) != "ftyp" || b.substr(8, 4) == "qt  ";
    if (quickTime) return VideoKind{"mov", "video/quicktime"};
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
  const std::optional<Movie> movie = ReadMovie(bytes);
  if (!movie) return std::nullopt;
  for (const Track& track : movie->tracks) {
    if (track.size) return track.size;
  }
  return std::nullopt;
}

std::optional<std::int64_t> ProbeVideoMilliseconds(std::string_view bytes) {
  const std::optional<Movie> movie = ReadMovie(bytes);
  if (!movie) return std::nullopt;
  // Fragmented files leave the movie header's duration 0 and may tell the whole in mvex.
  std::optional<std::uint64_t> duration = movie->duration;
  if (duration == 0) duration = movie->fragmentDuration;
  constexpr std::uint64_t kLongest = std::uint64_t{1} << 40;  // units: no overflow below
  if (movie->scale == 0 || !duration || *duration == 0 || *duration >= kLongest) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(*duration * 1000 / movie->scale);
}

}  // namespace vex::ooxml
