// Reading and checking the values of one Image element of a framing job.
#include "vexslide/framer/FrameSettings.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/framer/ProcessImages.h"

namespace vex {
namespace {

// Turns an Image element into ImageSettings, stopping at the first value it refuses.
// ReadImageSettings checks the paths, reads the image's own values through a ValueReader, then
// hands each Frame child to ReadBand, which uses a reader of its own. A reader keeps the first
// refusal code and ignores later elements, so calls can run in sequence with one check at the end.
// Elements left out keep the defaults already in the structs, while an element that is present
// must parse.
constexpr int kMaxDpi = 10000;
constexpr int kMaxLines = 100;

// Gives an empty view for blank text. The result points into the caller's text, so it must not
// outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Takes the whole trimmed text or nothing: " 72 " gives 72, but "72px" leaves characters after the
// number and is refused, as are a leading "+" and a number too large for int.
std::optional<int> ParseInt(std::string_view text, int low, int high) {
  text = Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < low || value > high) return {};
  return value;
}

std::optional<double> ParseNumber(std::string_view text, double low, double high) {
  text = Trim(text);
  double value = 0;
  // The fixed format takes no exponent: in "1e2" parsing stops at the "e", and the end check
  // refuses the rest.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  // Written as a negated range test so that NaN, which from_chars can read and which fails both
  // comparisons, is refused too.
  if (!(value >= low && value <= high)) return {};
  return value;
}

// The index of the word among the choices: exact, blanks and case too, as the job class reads it.
template <std::size_t N>
std::optional<std::size_t> ParseChoice(std::string_view text,
                                       const std::array<std::string_view, N>& choices) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == choices[i]) return i;
  }
  return {};
}

std::optional<FrameRgb> ParseRgb(std::string_view text) {
  std::array<int, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto comma = text.find(',');
    const bool last = i + 1 == parts.size();
    // The first two parts need a comma after them and the third must have none, so "1,2" fails at
    // the second part and "1,2,3,4" at the third. Blanks around a component are allowed because
    // ParseInt trims.
    if (last != (comma == std::string_view::npos)) return {};
    const auto value = ParseInt(text.substr(0, comma), 0, 255);
    if (!value) return {};
    parts[i] = *value;
    if (!last) text.remove_prefix(comma + 1);
  }
  return FrameRgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                  static_cast<std::uint8_t>(parts[2])};
}

// Reads the values of one element kind; each setter returns the code for a value it refuses.
class ValueReader {
 public:
  explicit ValueReader(const pugi::xml_node& parent) : parent_(parent) {}

  [[nodiscard]] std::int32_t Code() const { return code_; }

  // The element's text when it is there and no earlier value was refused.
  [[nodiscard]] std::optional<std::string_view> Text(const char* name) const {
    // After a refusal nothing more is read, so the code returned belongs to the first bad value in
    // reading order.
    if (code_ != kFramerOk) return {};
    const pugi::xml_node node = parent_.child(name);
    if (!node) return {};
    // An empty element gives an empty view, not nullopt, so the number, colour and choice readers
    // refuse it instead of using the default. The view points into the parsed document.
    return std::string_view(node.child_value());
  }

  void Int(const char* name, int low, int high, int& out) {
    if (const auto text = Text(name)) Take(ParseInt(*text, low, high), out, kFramerBadValue);
  }
  void Number(const char* name, double low, double high, double& out) {
    if (const auto text = Text(name)) Take(ParseNumber(*text, low, high), out, kFramerBadValue);
  }
  void Rgb(const char* name, FrameRgb& out) {
    if (const auto text = Text(name)) Take(ParseRgb(*text), out, kFramerInvalidRgb);
  }
  template <typename Enum, std::size_t N>
  void Choice(const char* name, const std::array<std::string_view, N>& words, Enum& out) {
    if (const auto text = Text(name)) {
      const auto index = ParseChoice(*text, words);
      // The word's index becomes the enum value, so each word list must follow the order of its
      // enum: "Left" at index 2 of kSides becomes BandSide::kLeft.
      Take(index ? std::optional<Enum>(static_cast<Enum>(*index)) : std::nullopt, out,
           kFramerBadValue);
    }
  }
  // An element whose only value taken is the given one (or one of the given ones).
  template <std::size_t N>
  void Fixed(const char* name, const std::array<std::string_view, N>& words) {
    // Only the check matters here; the index found is dropped.
    std::size_t unused = 0;
    Choice(name, words, unused);
  }
  void Refuse(std::int32_t code) {
    if (code_ == kFramerOk) code_ = code;
  }

 private:
  template <typename T>
  void Take(const std::optional<T>& value, T& out, std::int32_t code) {
    // A refused value leaves out as it was.
    if (value) {
      out = *value;
    } else {
      Refuse(code);
    }
  }

  pugi::xml_node parent_;
  std::int32_t code_ = kFramerOk;
};

constexpr std::array<std::string_view, 4> kSides = {"Top", "Bottom", "Left", "Right"};
constexpr std::array<std::string_view, 3> kHorizontal = {"Left", "Center", "Right"};
constexpr std::array<std::string_view, 3> kVertical = {"Top", "Center", "Bottom"};

std::int32_t ReadBand(const pugi::xml_node& frame, BandSettings& band) {
  ValueReader reader(frame);
  // Without this check a band lacking a Location would silently become a top band, the struct's
  // default.
  if (!frame.child("Location")) return kFramerBadValue;
  reader.Choice("Location", kSides, band.side);
  if (const auto path = reader.Text("GraphicFilepathIn")) band.graphicPath = std::string(*path);
  reader.Choice("GraphicPosition", std::array<std::string_view, 3>{"Right", "Left", "None"},
                band.graphicPlace);
  reader.Int("LineMax", 1, kMaxLines, band.lineMax);
  reader.Number("SizePct", 0, 100, band.sizePct);
  reader.Int("SizePxlMin", 0, kMaxFrameSide, band.sizePxlMin);
  reader.Int("SizePxlMax", 0, kMaxFrameSide, band.sizePxlMax);
  // A band of no size is never drawn, so it needs no colour.
  const auto colour = reader.Text("BkgndColor");
  // Must come after SizePct and SizePxlMin are read. SizePxlMax plays no part: it only caps a
  // size, so 0, 0 and a maximum of 50 still mean no band.
  const bool noBand = band.sizePct == 0 && band.sizePxlMin == 0;
  if (!(colour && noBand && Trim(*colour).empty())) reader.Rgb("BkgndColor", band.background);
  std::size_t trunc = 0;
  reader.Choice("TruncType", std::array<std::string_view, 2>{"EllipseChar", "None"}, trunc);
  // Index 0, also the starting value when the element is absent, is EllipseChar.
  band.ellipsis = trunc == 0;
  if (const auto text = reader.Text("Text")) band.text = std::string(*text);
  reader.Number("MarginPct", 0, 49, band.marginPct);
  reader.Rgb("TextColor", band.textColor);
  reader.Choice("HorizOrientation", kHorizontal, band.horizontal);
  reader.Choice("VertOrientation", kVertical, band.vertical);
  // A maximum of 0 means no limit and is not compared. A minimum of 30 with a maximum of 20 is
  // refused, unless an earlier refusal already set the code.
  if (band.sizePxlMax > 0 && band.sizePxlMin > band.sizePxlMax) reader.Refuse(kFramerBadValue);
  return reader.Code();
}

std::int32_t ReadBands(const pugi::xml_node& image, std::vector<BandSettings>& bands) {
  for (const pugi::xml_node& frame : image.children("Frame")) {
    BandSettings band;
    if (const std::int32_t code = ReadBand(frame, band)) return code;
    for (const BandSettings& other : bands) {
      // As a repeated side is refused, the list never grows beyond four bands.
      if (other.side == band.side) return kFramerBadValue;  // one band a side
    }
    bands.push_back(std::move(band));
  }
  return kFramerOk;
}

}  // namespace

std::filesystem::path JobPath(const std::string& text) {
  return fw::ToPosixPath(fw::Utf8ToWide(text));
}

std::int32_t ReadImageSettings(const pugi::xml_node& image, ImageSettings& out) {
  // Clears values left from an earlier image. On a refusal out may be partly filled, so callers
  // should use it only after kFramerOk.
  out = ImageSettings();
  out.pathIn = image.child_value("ImageFilepathIn");
  out.pathOut = image.child_value("ImageFilepathOut");
  // A missing element and a blank one are treated alike. Trimming serves only this test; the paths
  // are kept as given.
  if (Trim(out.pathIn).empty() || Trim(out.pathOut).empty()) return kFramerBadJob;
  ValueReader reader(image);
  // The sizes have no default, and the reader passes over absent elements, so their presence is
  // tested here; otherwise they would stay 0.
  if (!image.child("TargetWidth") || !image.child("TargetHeight")) return kFramerBadValue;
  reader.Int("TargetWidth", 1, kMaxFrameSide, out.targetWidth);
  reader.Int("TargetHeight", 1, kMaxFrameSide, out.targetHeight);
  reader.Fixed("FilepathUsesImageName", std::array<std::string_view, 2>{"0", "false"});
  reader.Fixed("WriteMode", std::array<std::string_view, 1>{"Overwrite"});
  reader.Choice("ScaleStrategy", std::array<std::string_view, 3>{"Crop", "Resize", "None"},
                out.strategy);
  reader.Fixed("ScaleDirection", std::array<std::string_view, 1>{"Always"});
  std::size_t includes = 0;
  reader.Choice("ScaleIncludesFrame", std::array<std::string_view, 4>{"true", "1", "false", "0"},
                includes);
  // The first two words mean true, the last two false; an absent element leaves index 0, so true.
  out.scaleIncludesFrame = includes < 2;
  reader.Int("DPI", 1, kMaxDpi, out.dpi);
  reader.Rgb("BkgndColor", out.background);
  const pugi::xml_node watermark = image.child("Watermark");
  // An empty or blank Watermark passes; text or a leading child element is refused.
  if (watermark && (!Trim(watermark.child_value()).empty() ||
                    watermark.first_child().type() == pugi::node_element)) {
    reader.Refuse(kFramerBadValue);
  }
  // Problems in the image's own values are reported before any band is read.
  if (reader.Code() != kFramerOk) return reader.Code();
  return ReadBands(image, out.bands);
}

}  // namespace vex
