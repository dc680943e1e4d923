// Number texts of the SVG and the small routines the writers share.
#include "plotvane/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "foundation/ContentFile.h"
#include "foundation/FileUtil.h"
#include "foundation/FreeSub.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/File.h"

namespace plotvane {

namespace {

// Turns numbers into wide text, does integer-rounded geometry, copies file contents and takes
// paths apart. The routines share no state, so they can be called in any order. Number text is
// built by std::to_chars in a stack buffer and then widened, and FormatNumber hands the case
// without decimals to IntegerText. Fitted sizes and circle crossings are computed in double and
// brought to whole units by RoundToInt, so results that differ slightly may coincide.
constexpr std::size_t kCopyChunk = 262144;

}  // namespace

std::wstring IntegerText(long long value) {
  // std::to_wstring's digits, without its formatted printing.
  char digits[24];
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits
  // and the error code needs no check. The buffer gets no terminator; the returned pointer marks
  // the end.
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::wstring(static_cast<const char*>(digits), end);
}

FittedSize FitSizeInBox(std::int32_t w, std::int32_t h, std::int32_t a, std::int32_t b) {
  // Keeps both divisions below away from a zero divisor.
  if (w <= 0 || h <= 0) return {a, b};
  FittedSize fitted{a, b};
  const double across = static_cast<double>(a) / w;
  // For 400 x 200 in a 100 x 100 box, across is 0.25 and the height ratio 0.5, so the width stays
  // 100 and the height becomes 200 * 100 / 400 = 50. Equal ratios take the other branch and fill
  // the box.
  if (static_cast<double>(b) / h > across) {
    fitted.height = static_cast<std::int32_t>(RoundToInt(static_cast<double>(h) * a / w));
  } else {
    fitted.width = static_cast<std::int32_t>(RoundToInt(static_cast<double>(w) * b / h));
  }
  // A very flat or narrow source can round to nothing: 1000 x 1 in 100 x 100 gives a height of
  // 0.1, which becomes 0, so the whole box is returned.
  if (fitted.width <= 0 || fitted.height <= 0) return {a, b};
  return fitted;
}

std::wstring FormatNumber(double value, unsigned decimals) {
  // Whole numbers must not reach the zero trimming below, which would turn "100" into "1".
  if (decimals == 0) return IntegerText(RoundToInt(value));
  // std::to_chars ignores the process locale. 1074 decimals show every digit a double has.
  // The text is ASCII: it widens character by character (the post-pass formats every number).
  constexpr unsigned kMaxDecimals = 1074;
  // The largest double has 309 digits before the point; with sign, point and 1074 decimals that
  // makes 1385 characters, within the 1404 here.
  char buffer[kMaxDecimals + 330];
  const int precision = static_cast<int>(std::min(decimals, kMaxDecimals));
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  // A failed conversion is treated as empty text. Otherwise "2.50" is trimmed to "2.5" and "3.00"
  // to "3." and then "3".
  const char* end = written.ec == std::errc() ? written.ptr : buffer;
  while (end != buffer && end[-1] == '0') --end;
  while (end != buffer && end[-1] == '.') --end;
  if (end == buffer) return L"0";
  return std::wstring(static_cast<const char*>(buffer), end);
}

int IntersectCircles(SPoint centreA, double radiusA, SPoint centreB, double radiusB, SPoint& first,
                     SPoint& second) {
  // The larger circle is the pivot; on equal radii B.
  const bool pivotIsA = radiusA > radiusB;
  const SPoint pivot = pivotIsA ? centreA : centreB;
  const SPoint other = pivotIsA ? centreB : centreA;
  const double big = pivotIsA ? radiusA : radiusB;
  const double small = pivotIsA ? radiusB : radiusA;

  const double d = pivot.Distance(other);
  // Returns for circles that are apart, nested, touching or concentric, leaving first and second
  // untouched. Past this test d is above zero and the acos argument lies below 1.
  if (d <= big - small || d >= big + small) return 0;
  // Law of cosines for the angle at the pivot. Radii 20 and 15 at distance 25 give 800 / 1000 =
  // 0.8, so the point 20 units towards the other centre is turned both ways to 16 along and 12 to
  // either side.
  const double theta = std::acos((big * big - small * small + d * d) / (2.0 * big * d));
  const double f = big / d;
  const SPoint towards(RoundToInt(pivot.x + f * (other.x - pivot.x)),
                       RoundToInt(pivot.y + f * (other.y - pivot.y)));
  first = towards;
  first.RotateAbout(theta, pivot);
  second = towards;
  second.RotateAbout(-theta, pivot);
  return first == second ? 1 : 2;
}

bool CopyFileContents(ContentFile& source, ContentFile& target) {
  const std::uint64_t length = source.GetLength();
  auto* shared = dynamic_cast<SharedMemFile*>(&target);
  bool copied = false;
  // An empty source takes the general copy, and the SIZE_MAX test keeps the cast below from
  // cutting off a length where size_t is narrower than 64 bits.
  if (shared != nullptr && length != 0 && length <= SIZE_MAX) {
    GlobalBlock block;
    try {
      block.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
      block.clear();  // the general copy below runs instead
    }
    if (block.size() == length) {
      source.SeekToBegin();
      std::size_t got = 0;
      // A read may deliver less than asked, so the loop goes on until the block is full or the
      // source ends; the block is then cut to what arrived.
      while (got < block.size()) {
        const std::size_t n = source.Read(block.data() + got, block.size() - got);
        if (n == 0) break;
        got += n;
      }
      block.resize(got);
      (void)shared->Detach();
      shared->Attach(std::move(block));
      copied = true;
    }
  }
  if (!copied) {
    source.SeekToBegin();
    // The chunk has at least one byte, because a read into an empty buffer would return 0 and look
    // like the end of the source. A length of 1000 gives a 1000-byte chunk, and longer sources are
    // read in pieces of at most kCopyChunk.
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(
        std::min<std::uint64_t>(kCopyChunk, std::max<std::uint64_t>(length, 1))));
    while (true) {
      const std::size_t n = source.Read(chunk.data(), chunk.size());
      if (n == 0) break;
      target.Write(chunk.data(), n);
    }
  }
  source.SeekToBegin();
  target.SeekToBegin();
  return true;
}

bool FileExists(const std::wstring& path) {
  if (path.empty()) return false;
  fw::File file;
  if (file.Open(path, fw::File::Access::Read, fw::File::Share::DenyNone)) return true;
  // A failed open does not settle the question; the recorded cause tells a missing file from one
  // that is there but refused.
  return FileUtil::CauseMeansPresent(file.LastCause());
}

std::wstring PathExtension(const std::wstring& path) {
  // The last component, both separators counted.
  const std::size_t slash = path.find_last_of(L"/\\");
  // Cutting off the folders first keeps their dots out: "plans.v2/roof" has no extension, while
  // "plans.v2/roof.svg" gives "svg".
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return {};
  std::wstring extension = name.substr(dot);
  std::size_t dots = 0;
  while (dots < extension.size() && extension[dots] == L'.') ++dots;
  return extension.substr(dots);
}

std::wstring ReplaceExtension(const std::wstring& text, std::wstring_view ending) {
  const std::size_t dot = text.rfind(L'.');
  if (dot == std::wstring::npos) return text;
  // Only the last dot counts: "plan.v2.old" with ".svg" becomes "plan.v2.svg".
  return text.substr(0, dot) + std::wstring(ending);
}

}  // namespace plotvane
