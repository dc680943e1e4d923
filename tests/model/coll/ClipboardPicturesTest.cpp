// The picture a paste takes from the clipboard: the order of the image formats, and the local
// files of a copied file list (file URIs only, percent-decoded, other hosts and schemes left out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Log.h"
#include "model/coll/ClipboardPictures.h"
#include "support/LogFile.h"

namespace model_coll_clipboard_pictures_test {
namespace {

using Kind = ClipboardPictures::Kind;

// Copies the characters without a terminating null, so Bytes("") is an empty block. The rows below
// that expect no image bytes rely on this.
GlobalBlock Bytes(const std::string& text) { return GlobalBlock(text.begin(), text.end()); }

TEST(ClipboardPicturesTest, ImageFormatsAreTakenInTheirOrderBeforeAFileList) {
  const ClipboardItem png{L"image/png", Bytes("png")};
  const ClipboardItem jpeg{L"image/jpeg", Bytes("jpeg")};
  const ClipboardItem bmp{L"image/bmp", Bytes("bmp")};
  const ClipboardItem dib{EditorServices::kDibFormat, Bytes("dib")};
  const ClipboardItem files{L"text/uri-list", Bytes("file:///tmp/a.png\r\n")};
  // A row lists the offered items in clipboard order next to the one expected result. With {jpeg,
  // png} offered the answer is png, so the ranking of the formats decides and not the position in
  // the list.
  const struct {
    const char* name;
    std::vector<ClipboardItem> items;
    Kind kind;
    std::string bytes;
  } cases[] = {
      {"png", {png}, Kind::kImageBytes, "png"},
      {"jpeg", {jpeg}, Kind::kImageBytes, "jpeg"},
      {"bmp", {bmp}, Kind::kImageBytes, "bmp"},
      {"x-dib", {dib}, Kind::kPackedDib, "dib"},
      {"png before jpeg, whatever the order offered", {jpeg, png}, Kind::kImageBytes, "png"},
      {"jpeg before bmp", {dib, bmp, jpeg}, Kind::kImageBytes, "jpeg"},
      {"bmp before x-dib", {dib, bmp}, Kind::kImageBytes, "bmp"},
      {"an empty format is passed over", {{L"image/png", {}}, dib}, Kind::kPackedDib, "dib"},
      {"image bytes before a file list", {files, dib}, Kind::kPackedDib, "dib"},
      {"a file list", {{L"text/plain", Bytes("x")}, files}, Kind::kFiles, ""},
      {"a file list without local files",
       {{L"text/uri-list", Bytes("https://h/a.png")}},
       Kind::kNone,
       ""},
      {"text only", {{L"text/plain", Bytes("x")}}, Kind::kNone, ""},
      {"nothing", {}, Kind::kNone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipboardPictures found = ClipboardPictures::Find(c.items);
    EXPECT_EQ(found.kind, c.kind);
    // Compared for every row, so a file list or an empty result must also leave bytes empty.
    EXPECT_EQ(found.bytes, Bytes(c.bytes));
    if (c.kind == Kind::kFiles) {
      EXPECT_EQ(found.files, std::vector<std::wstring>{L"/tmp/a.png"});
    }
  }
}

TEST(ClipboardPicturesTest, FileListGivesTheLocalPathsPercentDecoded) {
  // Must exist before LocalFiles runs, because the warnings counted at the end are raised during
  // that call.
  const test::LogCapture log;
  // Sixteen lines: seven usable, seven refused, one comment and one blank. Line ends are mixed
  // CRLF and LF, and the last line has none. The literal is split after \x01 because a hex escape
  // would otherwise swallow the c of "control" as a further digit.
  const std::string list =
      "# a comment line\r\n"
      "file:///tmp/my%20picture.png\r\n"
      "file://localhost/tmp/local.jpg\r\n"
      "FILE://LocalHost/tmp/caps.png\n"
      "file:/tmp/one-slash.bmp\n"
      "  file:///tmp/caf%C3%A9.png  \r\n"
      "file:///tmp/hash%23name.png#fragment\r\n"
      "https://example.com/web.png\r\n"
      "file://server/share/remote.png\r\n"
      "file:///tmp/broken%2\r\n"
      "file:///tmp/broken%zz.png\r\n"
      "file:///tmp/nul%00.png\r\n"
      "file:relative.png\r\n"
      "file:///tmp/raw\x01"
      "control.png\r\n"
      "\r\n"
      "file:///tmp/last.png";
  // The order of the list is kept. %C3%A9 is two UTF-8 bytes that become the one character U+00E9,
  // and %23 becomes a # in the name while the literal #fragment is cut off.
  const std::vector<std::wstring> expected = {
      L"/tmp/my picture.png", L"/tmp/local.jpg",     L"/tmp/caps.png", L"/tmp/one-slash.bmp",
      L"/tmp/caf\u00e9.png",  L"/tmp/hash#name.png", L"/tmp/last.png"};
  EXPECT_EQ(ClipboardPictures::LocalFiles(Bytes(list)), expected);
  // A refused line does not end the walk: the usable last line comes after these seven, and each
  // of them leaves exactly one warning.
  for (const char* skipped :
       {"https://example.com/web.png", "file://server/share/remote.png", "file:///tmp/broken%2",
        "file:///tmp/broken%zz.png", "file:///tmp/nul%00.png", "file:relative.png",
        // The log shows control characters as '?'.
        "file:///tmp/raw?control.png"}) {
    EXPECT_EQ(log.Count(Log::kWrn, "ClipboardPictures",
                        std::string("not a local file, skipped: ") + skipped),
              1)
        << skipped;
  }
}

}  // namespace
}  // namespace model_coll_clipboard_pictures_test
