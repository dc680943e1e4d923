// The editor pages' clipboard over the frame's services and Qt's clipboard (offscreen), and over
// services without windows.
#include "svgeditor/ClipboardExchange.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BridgePayload.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonUtil.h"
#include "frame/FrameEditorServices.h"
#include "fw/ui/UiTestApp.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/HeadlessEditorServices.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace svg {
namespace {

const QString kShapesMime = QString::fromWCharArray(kShapesClipboardFormat);
const QString kOtherText = QStringLiteral("another program's text");

JsonDocument Parsed(const std::wstring& text) {
  JsonDocument document;
  EXPECT_TRUE(JsonUtil::Parse(text, document)) << std::string(text.begin(), text.end());
  return document;
}

QByteArray PngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return bytes;
}

// An image with a different colour in each corner, so that a mirrored or cut copy shows.
QImage CornersImage(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  image.fill(QColor(10, 20, 30));
  image.setPixelColor(0, 0, QColor(255, 0, 0));
  image.setPixelColor(width - 1, 0, QColor(0, 255, 0));
  image.setPixelColor(0, height - 1, QColor(0, 0, 255));
  image.setPixelColor(width - 1, height - 1, QColor(200, 100, 50, 128));
  return image;
}

// The decoded pixels of the image record's data URL, after checking the record's layout.
QImage RecordImage(const std::wstring& record) {
  const JsonDocument document = Parsed(record);
  if (!document.IsObject() || document.MemberCount() != 4) {
    ADD_FAILURE() << "not an image record";
    return {};
  }
  const wchar_t* names[] = {L"type", L"width", L"height", L"value"};
  int index = 0;
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member, ++index)
    EXPECT_EQ(std::wstring(member->name.GetString()), names[index]);
  EXPECT_EQ(JsonUtil::GetString(document, L"type", L""), L"image");
  const JsonValue* width = JsonUtil::FindByPath(document, L"width");
  const JsonValue* height = JsonUtil::FindByPath(document, L"height");
  if (width == nullptr || height == nullptr || !width->IsUint() || !height->IsUint()) {
    ADD_FAILURE() << "the size is not two unsigned numbers";
    return {};
  }
  const std::wstring url = JsonUtil::GetString(document, L"value", L"");
  const std::wstring prefix = L"data:image/png;base64,";
  EXPECT_TRUE(url.starts_with(prefix));
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(DecodeBase64Text(url.substr(prefix.size()), png));
  QImage image;
  EXPECT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  EXPECT_EQ(image.width(), static_cast<int>(width->GetUint()));
  EXPECT_EQ(image.height(), static_cast<int>(height->GetUint()));
  return image;
}

// Every pixel of both images, as non-premultiplied colours with alpha.
void ExpectSamePixels(const QImage& actual, const QImage& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
  const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < e.height(); ++y) {
    for (int x = 0; x < e.width(); ++x)
      ASSERT_EQ(a.pixel(x, y), e.pixel(x, y)) << "at " << x << "," << y;
  }
}

class ClipboardExchangeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qGuiApp == nullptr) app_ = test::MakeTestApp(true).release();
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }

  void SetUp() override {
    FrameEditorServices::Install();
    Clipboard()->clear();
  }
  void TearDown() override {
    Clipboard()->clear();
    FrameEditorServices::Uninstall();
  }

  static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }
  static QStringList Formats() { return Clipboard()->mimeData()->formats(); }

  static inline fw::ui::Application* app_ = nullptr;
};

TEST_F(ClipboardExchangeTest, CopiedShapesPasteAsTheirCompactText) {
  struct Case {
    const char* name;
    const wchar_t* copied;
    const wchar_t* pasted;
  } cases[] = {
      {"blanks between members", L"{ \"type\" : \"shapes\",\n \"items\" : [ 1, 2.5, true ] }",
       L"{\"type\":\"shapes\",\"items\":[1,2.5,true]}"},
      {"page members keep their order",
       L"{\"z\":{\"b\":null,\"a\":\"x\"},\"type\":\"shapes\",\"a\":[]}",
       L"{\"z\":{\"b\":null,\"a\":\"x\"},\"type\":\"shapes\",\"a\":[]}"},
      {"characters beyond ASCII",
       L"{\"type\":\"shapes\",\"label\":\"R\u00e9sum\u00e9 \U0001F525\"}",
       L"{\"type\":\"shapes\",\"label\":\"R\u00e9sum\u00e9 \U0001F525\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonDocument record = Parsed(c.copied);
    ASSERT_TRUE(setClipboardContent(record));
    EXPECT_EQ(getClipboardContent(), c.pasted);
    // The format holds the UTF-8 text alone: no terminator, no other encoding.
    EXPECT_EQ(Formats(), QStringList{kShapesMime});
    EXPECT_EQ(Clipboard()->mimeData()->data(kShapesMime),
              QByteArray::fromStdString(Utf8FromWide(c.pasted)));
    EXPECT_TRUE(hasClipboardContent());
  }
}

TEST_F(ClipboardExchangeTest, OnlyAShapesObjectIsStored) {
  const wchar_t* refused[] = {
      L"[{\"type\":\"shapes\"}]",
      L"{\"type\":\"image\",\"value\":\"data:\"}",
      L"{\"items\":[]}",
      L"{\"type\":\"Shapes\"}",
      L"{\"type\":\"shapes \"}",
      L"{\"type\":1}",
      L"\"shapes\"",
      L"null",
      L"{\"shape\":{\"type\":\"shapes\"}}",
  };
  for (const wchar_t* text : refused) {
    SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
    Clipboard()->setText(kOtherText);
    EXPECT_FALSE(setClipboardContent(Parsed(text)));
    EXPECT_EQ(Clipboard()->text(), kOtherText);
    EXPECT_FALSE(Formats().contains(kShapesMime));
  }
}

TEST_F(ClipboardExchangeTest, StoredShapesReplaceWhatAnotherProgramPutThere) {
  const JsonDocument shapes = Parsed(L"{\"type\":\"shapes\"}");
  Clipboard()->setText(kOtherText);
  ASSERT_TRUE(setClipboardContent(shapes));
  EXPECT_EQ(Formats(), QStringList{kShapesMime});
  EXPECT_TRUE(Clipboard()->text().isEmpty());

  Clipboard()->setImage(CornersImage(4, 3, QImage::Format_RGB32));
  ASSERT_TRUE(setClipboardContent(shapes));
  EXPECT_EQ(Formats(), QStringList{kShapesMime});
  EXPECT_FALSE(Clipboard()->mimeData()->hasImage());
  EXPECT_EQ(getClipboardContent(), L"{\"type\":\"shapes\"}");
}

TEST_F(ClipboardExchangeTest, AnImageFromAnotherProgramPastesAsAPngRecord) {
  PYR_REQUIRE_TOOL(gm, "gm");
  test::TempTree tree;
  struct Case {
    const char* name;
    QImage image;
    const char* identified;  // format, width, height
  } cases[] = {
      {"opaque", CornersImage(37, 23, QImage::Format_RGB32), "PNG 37 23"},
      {"with an alpha channel", CornersImage(5, 9, QImage::Format_ARGB32), "PNG 5 9"},
      {"one pixel", CornersImage(1, 1, QImage::Format_RGB32), "PNG 1 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clipboard()->setImage(c.image);
    EXPECT_TRUE(hasClipboardContent());
    const std::wstring record = getClipboardContent();
    ASSERT_FALSE(record.empty());
    ExpectSamePixels(RecordImage(record), c.image);

    const JsonDocument document = Parsed(record);
    const std::wstring url = JsonUtil::GetString(document, L"value", L"");
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(DecodeBase64Text(url.substr(url.find(L',') + 1), png));
    const std::string path = tree.Root().string() + "/" + c.name + ".png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const test::ToolResult identified =
        test::RunTool({gm, "identify", "-format", "%m %w %h", path});
    ASSERT_EQ(identified.status, 0);
    EXPECT_EQ(identified.out.substr(0, identified.out.find_last_not_of('\n') + 1), c.identified);
  }
}

TEST_F(ClipboardExchangeTest, ShapesWinOverAnImage) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("image/png"), PngOf(CornersImage(3, 3, QImage::Format_RGB32)));
  data->setImageData(CornersImage(3, 3, QImage::Format_RGB32));
  data->setData(kShapesMime, R"({"type":"shapes","n":1})");
  Clipboard()->setMimeData(data.release());
  EXPECT_EQ(getClipboardContent(), L"{\"type\":\"shapes\",\"n\":1}");
}

TEST_F(ClipboardExchangeTest, PastingIsPossibleWithShapesOrAReadableImage) {
  // A packed 1 x 1 bitmap of 24 bits.
  QByteArray dib(40, '\0');
  dib[0] = 40;
  dib[4] = 1;
  dib[8] = 1;
  dib[12] = 1;
  dib[14] = 24;
  dib.append(QByteArray("\x10\x20\x30\x00", 4));
  struct Case {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> formats;
    bool pasteable;
  } cases[] = {
      {"nothing", {}, false},
      {"plain text", {{QStringLiteral("text/plain"), "{\"type\":\"shapes\"}"}}, false},
      {"shapes", {{kShapesMime, "{\"type\":\"shapes\"}"}}, true},
      {"an empty shapes format", {{kShapesMime, {}}}, false},
      {"png bytes",
       {{QStringLiteral("image/png"), PngOf(CornersImage(2, 2, QImage::Format_RGB32))}},
       true},
      {"a packed bitmap", {{QString::fromWCharArray(EditorServices::kDibFormat), dib}}, true},
      {"an image format without an image",
       {{QStringLiteral("image/png"), "not an image"},
        {QString::fromWCharArray(EditorServices::kPictureFormat), "<svg/>"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = std::make_unique<QMimeData>();
    for (const auto& [format, bytes] : c.formats) data->setData(format, bytes);
    Clipboard()->setMimeData(data.release());
    EXPECT_EQ(hasClipboardContent(), c.pasteable);
    // Whatever can be pasted answers a text; what cannot answers none.
    EXPECT_EQ(!getClipboardContent().empty(), c.pasteable);
  }
  Clipboard()->setImage(CornersImage(2, 2, QImage::Format_RGB32));
  EXPECT_TRUE(hasClipboardContent()) << "Qt's own image";
}

TEST_F(ClipboardExchangeTest, TheWatchHearsEveryChangeUntilItsTokenGoes) {
  int notices = 0;
  std::shared_ptr<void> token = watchClipboard([&notices] { ++notices; });
  ASSERT_NE(token, nullptr);
  Clipboard()->setText(kOtherText);
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(setClipboardContent(Parsed(L"{\"type\":\"shapes\"}")));
  EXPECT_EQ(notices, 2);
  EXPECT_FALSE(setClipboardContent(Parsed(L"{\"type\":\"image\"}")));
  EXPECT_EQ(notices, 2) << "a refused record changes nothing";
  token.reset();
  Clipboard()->setText(kOtherText);
  EXPECT_EQ(notices, 2);
}

TEST_F(ClipboardExchangeTest, TextThatCannotBeStoredWritesNothing) {
  Clipboard()->setText(kOtherText);
  EXPECT_FALSE(writeClipboardText(kShapesClipboardFormat, L""));
  // A lone surrogate has no UTF-8 form.
  EXPECT_FALSE(writeClipboardText(kShapesClipboardFormat,
                                  std::wstring(L"{\"a\":\"") + wchar_t(0xD800) + L"\"}"));
  EXPECT_EQ(Clipboard()->text(), kOtherText);
}

// ---- Services without windows ----

// The headless clipboard, refusing every write when asked to.
class RefusingServices : public HeadlessEditorServices {
 public:
  bool SetClipboard(std::vector<ClipboardItem> items) override {
    return !refuse && HeadlessEditorServices::SetClipboard(std::move(items));
  }
  bool refuse = false;
};

class ClipboardExchangeHeadless : public testing::Test {
 protected:
  ClipboardExchangeHeadless() : previous_(EditorServices::Install(services_)) {}
  ~ClipboardExchangeHeadless() override { EditorServices::Install(previous_); }

  std::shared_ptr<RefusingServices> services_ = std::make_shared<RefusingServices>();
  std::shared_ptr<EditorServices> previous_;
};

TEST_F(ClipboardExchangeHeadless, AClipboardThatRefusesTheWriteAnswersFalse) {
  const JsonDocument shapes = Parsed(L"{\"type\":\"shapes\"}");
  services_->refuse = true;
  EXPECT_FALSE(setClipboardContent(shapes));
  EXPECT_FALSE(writeClipboardText(L"text/plain", L"x"));
  EXPECT_TRUE(services_->Qry_Clipboard().empty());
  services_->refuse = false;
  EXPECT_TRUE(setClipboardContent(shapes));
  EXPECT_EQ(getClipboardContent(), L"{\"type\":\"shapes\"}");
  EXPECT_EQ(watchClipboard([] {}), nullptr) << "the headless clipboard never tells";
}

TEST_F(ClipboardExchangeHeadless, ImagesOfEachItemPasteWhenReadable) {
  CISImageEx image;
  ASSERT_EQ(image.Allocate(3, 2, 24), CISImageEx::kOk);
  ASSERT_EQ(image.FillWhite(), CISImageEx::kOk);
  std::vector<std::uint8_t> dib;
  ASSERT_EQ(image.CreateDIB(dib), CISImageEx::kOk);
  std::vector<std::uint8_t> bmp;
  ASSERT_EQ(image.EncodeToMemory(CISImageEx::kKindBmp, bmp), CISImageEx::kOk);
  const std::wstring kDib = EditorServices::kDibFormat;
  struct Case {
    const char* name;
    std::vector<ClipboardItem> items;
    unsigned width;  // 0: nothing to paste
  } cases[] = {
      {"a packed bitmap", {{kDib, dib}}, 3},
      {"a bitmap file", {{L"image/bmp", bmp}}, 3},
      {"an unreadable image before a readable one",
       {{L"image/png", GlobalBlock{1, 2, 3}}, {L"image/bmp", bmp}},
       3},
      {"bitmap bytes under a format that is not an image", {{L"application/octet-stream", bmp}}, 0},
      {"a cut packed bitmap", {{kDib, GlobalBlock(dib.begin(), dib.begin() + 20)}}, 0},
      {"shapes that are not UTF-8, and an image",
       {{kShapesClipboardFormat, GlobalBlock{0xFF, 0xFE}}, {kDib, dib}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(services_->SetClipboard(c.items));
    const std::wstring record = getClipboardContent();
    if (c.width == 0) {
      EXPECT_TRUE(record.empty());
      continue;
    }
    const QImage pasted = RecordImage(record);
    EXPECT_EQ(pasted.width(), static_cast<int>(c.width));
    EXPECT_EQ(pasted.height(), 2);
    EXPECT_EQ(pasted.pixelColor(0, 0), QColor(Qt::white));
  }
}

TEST(ClipboardExchangeWithoutApplication, TheFramesClipboardCannotBeWritten) {
  if (qGuiApp != nullptr) GTEST_SKIP() << "an application of another suite still runs";
  FrameEditorServices::Install();
  EXPECT_FALSE(writeClipboardText(kShapesClipboardFormat, L"{\"type\":\"shapes\"}"));
  EXPECT_TRUE(getClipboardContent().empty());
  EXPECT_EQ(watchClipboard([] {}), nullptr);
  FrameEditorServices::Uninstall();
}

}  // namespace
}  // namespace svg
