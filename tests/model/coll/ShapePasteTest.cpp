// Shapes pasted from the clipboard: the program's own copy read back, scaling to the target
// drawing, placement in the window, hand-written blocks good and bad, and the bitmap road.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "model/ModelClasses.h"
#include "model/coll/ShapePaste.h"
#include "model/shape/CfWrap.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "support/Bytes.h"
#include "support/LogFile.h"
#include "support/ObjectRecord.h"

#include "../cmd/EditorFixture.h"
#include "../shape/ShapeRecordBytes.h"

namespace model_coll_shape_paste_test {
namespace {

using test::Bytes;

// Runs the paste operation and its block reader against clipboard contents held in memory.
// BlockBytes assembles a block by hand as a scale record, an entry count and then the objects; the
// fixture places it in the recorded clipboard, and Paste() fills pasted_. Message boxes are
// collected in boxes_, so a test can tell a reported failure from a quiet "nothing to paste".
// Placement and scaling depend on the fixture's window and drawing scale, which some tests change
// between cases before pasting again.
constexpr const wchar_t* kShapesFormat = L"QTV163_Shape";
// Handed out by the string provider in SetUp and expected back in the recorded box, which ties the
// box to the string id and not to a literal in the paste code.
constexpr const wchar_t* kArchiveErrorText = L"Archive exception copying data from the clipboard";

// A stand-in carrying the class name of the picture shape.
class kImage : public kRectShape {
  FW_DECLARE_SERIAL(kImage)

 public:
  using kRectShape::kRectShape;
};
FW_IMPLEMENT_SERIAL(kImage, kRectShape, 1)

// Shapes-format blocks: the scale record, then the object array.
struct BlockBytes : shape_test::ShapeRecordFields<BlockBytes> {
  // Paper and real unit, ratio, the divisor as a 32-bit field, padding.
  BlockBytes& ScaleRecord(const kScale& scale) {
    // The record takes 4 + 4 + 8 + 4 + 4 = 24 bytes. The divisor passes through an unsigned 16-bit
    // value, so the upper half of its 32-bit field is zero and no sign is extended into it.
    return I32(scale.paperUnit)
        .I32(scale.realUnit)
        .F64(scale.ratio)
        .U32(static_cast<std::uint16_t>(scale.divisor))
        .U32(0);
  }
  // A test rectangle; its class must be the first one of the archive (index 1).
  BlockBytes& RectShape(std::int32_t id, const LRect& rect, std::u16string_view text) {
    // The archive names a class in full once and afterwards refers to it by index with the high
    // bit set, so 0x8001 means class 1. If another class came first in the block, the second
    // rectangle would point at that class instead.
    if (rectClassWritten) {
      U16(0x8001);
    } else {
      NewClass("kRectShape");
      rectClassWritten = true;
    }
    Shape(id).I32(rect.left).I32(rect.top).I32(rect.right).I32(rect.bottom);
    return Text16(text);
  }
  // Adds bytes as they are, so objects already encoded elsewhere can follow a scale record or a
  // count. Class and object indexes inside them are not adjusted.
  BlockBytes& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  // Belongs to one block; a fresh BlockBytes starts again with the full class name.
  bool rectClassWritten = false;
};

// The drawing's scale: an inch on paper is 20 feet, 100 model units a foot.
const kScale kDrawingScale{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};

// A block of test rectangles at the drawing's scale, named "0", "1", ...
Bytes RectsBlock(const std::vector<LRect>& rects) {
  BlockBytes b;
  b.ScaleRecord(kDrawingScale).Count(rects.size());
  // Ids count from 1 and names from "0", so the second rectangle has id 2 and the name "1". The
  // name is a single character, which stays a digit only for the first ten rectangles.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const char16_t name[] = {static_cast<char16_t>(u'0' + i), 0};
    b.RectShape(static_cast<std::int32_t>(i + 1), rects[i], name);
  }
  return b.bytes;
}

// One recorded message box. Equality covers text and flags, so a whole list of boxes can be
// compared in one expectation.
struct Box {
  std::wstring text;
  unsigned flags = 0;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Box's namespace;
// without it a failed comparison prints raw bytes. Characters are narrowed one by one, which suits
// the ASCII texts used here.
void PrintTo(const Box& box, std::ostream* os) {
  *os << "{" << std::string(box.text.begin(), box.text.end()) << ", " << box.flags << "}";
}

// The editor fixture with the globals' shapes format, the model's classes and recorded message
// boxes. The window's client area (800 x 600 px) is the logical rect {0, 0, 800, -600}.
class ShapePasteTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterModelClasses();
    globals_.clipboardFormats[1] = kShapesFormat;
    // Answers one id and leaves the others without text. It captures nothing, so it holds no
    // pointer to the fixture.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == ids::strings::kClipboardArchiveError) return kArchiveErrorText;
      return std::nullopt;
    });
    // Records the box and answers OK at once, so no test waits for a user. It captures this and
    // must be removed before the fixture goes away, which TearDown does.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags});
      return static_cast<int>(fw::kIdOk);
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    EditorTest::TearDown();
  }

  // Replaces the whole clipboard; formats from an earlier case do not remain beside the new ones.
  void PutOnClipboard(std::vector<ClipboardItem> items) { recorder_->clipboard = std::move(items); }
  void PutShapes(const Bytes& block) { PutOnClipboard({{kShapesFormat, block}}); }

  // The answer is 1 for a paste and 0 for none, not the number of shapes: two pasted shapes still
  // give 1. Old entries in pasted_ are dropped by the call, which lets the loops below paste
  // repeatedly without clearing it.
  int Paste(const SPoint* target = nullptr) {
    return PasteShapesFromClipboard(pasted_, context_, target);
  }

  // A wrong index or a shape of another class throws and fails the test, so a mismatch cannot lead
  // to reading through a bad reference.
  const kRectShape& Pasted(std::size_t index) const {
    return dynamic_cast<const kRectShape&>(*pasted_.at(index));
  }

  kGlobals globals_;
  std::vector<Box> boxes_;
  std::vector<std::unique_ptr<kShape>> pasted_;
};

LRect Offset(const LRect& rect, std::int32_t dx, std::int32_t dy) {
  return LRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

std::int32_t Width(const LRect& rect) { return rect.right - rect.left; }
// The logical y axis points up, so top is the larger value: for {100, -100, 200, -200} the height
// is -100 - (-200) = 100.
std::int32_t Height(const LRect& rect) { return rect.top - rect.bottom; }

TEST_F(ShapePasteTest, OwnCopyPastesBackWithIdsForTheLayerToGive) {
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().Select(*Shape(c_));
  layer_->Manager().CopySelection(*dc_, drawing_, L"Symbols");
  // Taken after the copy, so the later comparison covers the paste alone.
  const std::vector<std::uint8_t> before = Record(drawing_);

  ASSERT_EQ(Paste(), 1);
  ASSERT_EQ(pasted_.size(), 2u);
  EXPECT_EQ(Pasted(0).text, L"A");
  EXPECT_EQ(Pasted(1).text, L"C");
  // The reader itself keeps ids found in a block, as the hand-written block test shows with 7 and
  // 9; the paste on top of it must hand out 0.
  for (const auto& shape : pasted_) EXPECT_EQ(shape->Qry_Id(), 0);
  // Same scale: sizes and the shapes' distance stay.
  EXPECT_EQ(Width(Pasted(0).rect), 100);
  EXPECT_EQ(Height(Pasted(0).rect), 100);
  // Compares the two shapes with each other and not with fixed coordinates, so the check holds
  // wherever the pair is placed.
  EXPECT_EQ(Pasted(1).rect, Offset(Pasted(0).rect, 400, 0));
  EXPECT_TRUE(boxes_.empty());
  // The operation only hands the shapes out; the layer adds them.
  EXPECT_EQ(Record(drawing_), before);
  EXPECT_EQ(layer_->Manager().GetCount(), 3u);
}

TEST_F(ShapePasteTest, ShapesAreScaledToTheTargetDrawing) {
  const struct {
    const char* name;
    kScale target;
    // Expected side of the pasted square, whose source side is 100. The size follows the ratio of
    // divisors: 100 * 200 / 100 = 200, and with 50 it is 50. The metre case also shows that the
    // fraction of 30.48 is dropped.
    std::int32_t size;
  } cases[] = {
      {"same scale", kDrawingScale, 100},
      {"twice the divisor", {kScale::kPaperInch, kScale::kRealFoot, 20.0, 200}, 200},
      {"half the divisor", {kScale::kPaperInch, kScale::kRealFoot, 20.0, 50}, 50},
      // A foot is 0.3048 m: 100 units of a foot become 30.48 units of a metre.
      {"metres", {kScale::kPaperInch, kScale::kRealMetre, 20.0, 100}, 30},
  };
  // Copied once, before the drawing's scale is changed. The block therefore keeps the source
  // scale, and every case starts from the same 100-unit square and not from the previous result.
  layer_->Manager().Select(*Shape(a_));
  layer_->Manager().CopySelection(*dc_, drawing_, L"Symbols");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dc_->scale = c.target;
    ASSERT_EQ(Paste(), 1);
    ASSERT_EQ(pasted_.size(), 1u);
    EXPECT_EQ(Width(Pasted(0).rect), c.size);
    EXPECT_EQ(Height(Pasted(0).rect), c.size);
  }
}

TEST_F(ShapePasteTest, FigureShapesScaleToo) {
  // A rectangle figure of 200 x 100 around (50, -50), at half the target's divisor.
  BlockBytes b;
  // The divisor 50 against the target's 100 doubles the figure, so 200 x 100 becomes 400 x 200.
  b.ScaleRecord({kScale::kPaperInch, kScale::kRealFoot, 20.0, 50}).Count(1);
  b.NewClass("kCfWrap").U8(3).U32(0).Shape(4);
  b.NewClass("cfRect").U8(1).Point16(50, -50).I32(200).I32(100).F64(0.0);
  PutShapes(b.bytes);
  // An explicit target takes the window out of the placement and makes the expected rectangle
  // exact.
  const SPoint target(0, 0);
  ASSERT_EQ(Paste(&target), 1);
  ASSERT_EQ(pasted_.size(), 1u);
  ASSERT_NE(dynamic_cast<kCfWrap*>(pasted_[0].get()), nullptr);
  // 400 x 200 around the target; the wrapper's bound rect adds half the line weight + 1.
  EXPECT_EQ(pasted_[0]->Qry_BoundRect(), (LRect{-201, 101, 201, -101}));
}

TEST_F(ShapePasteTest, PlacementKeepsVisibleShapesAndCentresOthers) {
  const std::optional<SPoint> none;
  const struct {
    const char* name;
    std::vector<LRect> rects;
    std::optional<SPoint> target;
    bool window;
    fw::Rect client;
    // The one shift applied to all shapes of a case, so their distances are kept. For the target
    // point, the centre (150, -150) moves to (1000, -2000), giving 850 and -1850. In the "just
    // outside" case the halving direction matters: dividing -601 - 700 = -1301 by 2 in C++ gives
    // -650 and a dy of 350, while the test demands -651 and 351.
    std::int32_t dx;
    std::int32_t dy;
  } cases[] = {
      // The target takes the centre of the shapes' bound rects, visible or not.
      {"target point",
       {{100, -100, 200, -200}},
       SPoint(1000, -2000),
       true,
       {0, 0, 800, 600},
       850,
       -1850},
      {"partly inside stays", {{700, -500, 900, -700}}, none, true, {0, 0, 800, 600}, 0, 0},
      {"touching corner stays", {{800, -600, 900, -700}}, none, true, {0, 0, 800, 600}, 0, 0},
      // Centre (850, -651) with integer halving goes to the window's centre (400, -300).
      {"just outside is centred",
       {{801, -601, 900, -700}},
       none,
       true,
       {0, 0, 800, 600},
       -450,
       351},
      {"far away is centred",
       {{5000, 5100, 5100, 5000}},
       none,
       true,
       {0, 0, 800, 600},
       -4650,
       -5350},
      {"one of two inside keeps both",
       {{10, -10, 20, -20}, {5000, 5100, 5100, 5000}},
       none,
       true,
       {0, 0, 800, 600},
       0,
       0},
      {"the union is centred",
       {{5000, 5100, 5100, 5000}, {6000, 6100, 6100, 6000}},
       none,
       true,
       {0, 0, 800, 600},
       -5150,
       -5850},
      {"no window: centred on the origin", {{100, -100, 200, -200}}, none, false, {}, -150, 150},
      {"empty client area: centred on the origin",
       {{100, -100, 200, -200}},
       none,
       true,
       {0, 0, 0, 0},
       -150,
       150},
  };
  // Window and client area are set anew for every case, because the fixture objects are shared and
  // a zero-sized client area would otherwise carry over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutShapes(RectsBlock(c.rects));
    context_.window = c.window ? &window_ : nullptr;
    window_.clientRect = c.client;
    // A case without a target passes null, which selects placement by the window or, failing that,
    // by the origin.
    ASSERT_EQ(Paste(c.target ? &*c.target : nullptr), 1);
    ASSERT_EQ(pasted_.size(), c.rects.size());
    for (std::size_t i = 0; i < c.rects.size(); ++i) {
      EXPECT_EQ(Pasted(i).rect, Offset(c.rects[i], c.dx, c.dy)) << i;
    }
  }
}

TEST_F(ShapePasteTest, HandWrittenBlockReadsShapesAndSkipsNullEntries) {
  BlockBytes b;
  // The count of 3 includes the null entry, although only two shapes come out.
  b.ScaleRecord({kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 250}).Count(3);
  b.RectShape(7, {0, 10, 10, 0}, u"P").NoObject().RectShape(9, {20, 10, 30, 0}, u"Q");
  // Bytes after the array are not read.
  b.U32(0xDEADBEEF);
  kScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  ReadShapesClipboardData(b.bytes, scale, shapes);
  EXPECT_EQ(scale, (kScale{kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 250}));
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->Qry_Id(), 7);
  EXPECT_EQ(shapes[1]->Qry_Id(), 9);
  EXPECT_EQ(shapes[1]->Qry_Text(), L"Q");
}

TEST_F(ShapePasteTest, ShortBlockKeepsTheNewScaleValuesAndFails) {
  BlockBytes full;
  full.I32(kScale::kPaperInch).I32(kScale::kRealMetre).F64(2.5).U32(250).U32(0);
  const struct {
    // Bytes kept from the front of the record. The cuts fall on field ends: 4 and 8 after the
    // units, 16 after the ratio, 24 after divisor and padding.
    std::size_t size;
    kScale scale;
  } cases[] = {
      {0, {0, 0, 10.0, 100}},
      {4, {kScale::kPaperInch, 0, 10.0, 100}},
      {8, {kScale::kPaperInch, kScale::kRealMetre, 10.0, 100}},
      {16, {kScale::kPaperInch, kScale::kRealMetre, 2.5, 100}},
      {24, {kScale::kPaperInch, kScale::kRealMetre, 2.5, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes part(full.bytes.begin(), full.bytes.begin() + static_cast<std::ptrdiff_t>(c.size));
    kScale scale;
    std::vector<std::unique_ptr<kShape>> shapes;
    // Without an array after the record the read fails.
    EXPECT_THROW(ReadShapesClipboardData(part, scale, shapes), fw::ArchiveException);
    // Fields are stored as they are read, so after a failure the scale can be a mix: at 16 bytes
    // the ratio is already 2.5 while the divisor is still 100. A caller must not take the scale as
    // untouched once the read has thrown.
    EXPECT_EQ(scale, c.scale);
    EXPECT_TRUE(shapes.empty());
  }
}

TEST_F(ShapePasteTest, BadBlocksShowTheArchiveMessageAndPasteNothing) {
  const Bytes good = RectsBlock({{0, 10, 10, 0}, {20, 10, 30, 0}});
  const auto withArray = [](const Bytes& tail) {
    BlockBytes b;
    return b.ScaleRecord(kDrawingScale).Append(tail).bytes;
  };
  // Wraps one encoded object in a count of 1 behind a good scale record, so that the object itself
  // is what gets refused.
  const auto oneObject = [&withArray](const Bytes& record) {
    BlockBytes count;
    count.Count(1).Append(record);
    return withArray(count.bytes);
  };
  BlockBytes foreign;
  foreign.NewClass("kRect").U8(1);
  BlockBytes unknown;
  unknown.NewClass("kNoSuchShape");
  BlockBytes newerSchema;
  newerSchema.NewClass("kRectShape", 2);
  BlockBytes manyShapes;
  // Announces 5000 entries but holds one, so the read has to fail on reaching the end of the
  // block.
  manyShapes.Count(5000).RectShape(1, {0, 10, 10, 0}, u"A");
  BlockBytes hugeCount;
  // Counts escape to wider fields: 0xFFFF in 16 bits leads to 32 bits, and all ones there lead to
  // 64. The resulting 2^60 entries must end in an archive exception, not in an attempt to allocate
  // room for them.
  hugeCount.U16(0xFFFF).U32(0xFFFFFFFFu).U64(std::uint64_t{1} << 60);
  // The second entry refers back to the first shape (object index 2).
  BlockBytes twice;
  // Shapes are handed out in unique_ptrs, so accepting the same object twice would give it two
  // owners and delete it twice.
  twice.Count(2).RectShape(1, {0, 10, 10, 0}, u"A").U16(2);
  // Well-formed records of real model classes, refused because they stand where a shape is
  // expected.
  kLayer layer(L"Streets");
  kDrawing drawing(L"Inner", kDrawingScale);

  // The short scale record of 10 bytes ends two bytes into the ratio, after both units.
  const struct {
    const char* name;
    Bytes block;
  } cases[] = {
      {"truncated array", Bytes(good.begin(), good.end() - 1)},
      {"truncated scale record", Bytes(good.begin(), good.begin() + 10)},
      {"empty block", {}},
      {"foreign class", oneObject(foreign.bytes)},
      {"unknown class name", oneObject(unknown.bytes)},
      {"newer class schema", oneObject(newerSchema.bytes)},
      {"count beyond the block", withArray(manyShapes.bytes)},
      {"huge count", withArray(hugeCount.bytes)},
      {"one shape twice", withArray(twice.bytes)},
      {"a layer", oneObject(test::WriteObjectRecord(layer))},
      {"a drawing", oneObject(test::WriteObjectRecord(drawing))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    PutShapes(c.block);
    // A leftover shape shows that a failed paste also empties the output.
    pasted_.push_back(std::make_unique<kRectShape>());
    EXPECT_EQ(Paste(), 0);
    EXPECT_TRUE(pasted_.empty());
    EXPECT_EQ(boxes_, (std::vector<Box>{{kArchiveErrorText, fw::kMbIconError}}));

    // The same block goes straight to the reader, which throws and shows nothing; turning the
    // exception into one message box and the answer 0 is the work of the paste operation.
    kScale scale;
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<kRectShape>());
    EXPECT_THROW(ReadShapesClipboardData(c.block, scale, shapes), fw::ArchiveException);
    EXPECT_TRUE(shapes.empty());
  }
}

TEST_F(ShapePasteTest, NothingToPasteAnswersZeroWithoutAMessage) {
  BlockBytes empty;
  empty.ScaleRecord(kDrawingScale).Count(0);
  // Two null entries form a valid array, so the read succeeds and yields no shapes; that counts as
  // nothing to paste and not as an error.
  BlockBytes nulls;
  nulls.ScaleRecord(kDrawingScale).Count(2).NoObject().NoObject();
  const Bytes good = RectsBlock({{0, 10, 10, 0}});
  const struct {
    const char* name;
    std::vector<ClipboardItem> items;
  } cases[] = {
      {"empty clipboard", {}},
      {"text only", {{L"text/plain", {'h', 'i'}}}},
      // Shapes under the rich-text name are not the program's shapes format.
      {"rich text name", {{L"Rich Text Format", good}}},
      {"empty array", {{kShapesFormat, empty.bytes}}},
      {"only null entries", {{kShapesFormat, nulls.bytes}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutOnClipboard(c.items);
    pasted_.push_back(std::make_unique<kRectShape>());
    EXPECT_EQ(Paste(), 0);
    EXPECT_TRUE(pasted_.empty());
  }
  // Checked once after the loop, since boxes_ is not cleared between cases and would still hold a
  // box from any of them.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShapePasteTest, PicturePasteIsNotAvailableWithoutTheShapeLibrary) {
  const Bytes shapes = RectsBlock({{0, 10, 10, 0}});
  const Bytes dib(40, 0);
  test::LogCapture log;
  const struct {
    const char* name;
    std::vector<ClipboardItem> items;
    std::vector<int> keys;
    // Serves as the expected shape count too, because the shapes block holds exactly one
    // rectangle.
    int answer;
  } cases[] = {
      {"bitmap only", {{EditorServices::kDibFormat, dib}}, {}, 0},
      {"PNG only", {{L"image/png", dib}}, {}, 0},
      {"Ctrl+Alt chooses the bitmap",
       {{kShapesFormat, shapes}, {EditorServices::kDibFormat, dib}},
       {EditorServices::kKeyControl, EditorServices::kKeyAlt},
       0},
      {"Ctrl alone keeps the shapes",
       {{kShapesFormat, shapes}, {EditorServices::kDibFormat, dib}},
       {EditorServices::kKeyControl},
       1},
      {"Ctrl+Alt without a bitmap keeps the shapes",
       {{kShapesFormat, shapes}},
       {EditorServices::kKeyControl, EditorServices::kKeyAlt},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutOnClipboard(c.items);
    // Ctrl and Alt must both be down and a bitmap present before the shapes are passed over; when
    // either condition is missing, the shapes win.
    recorder_->keysDown = c.keys;
    EXPECT_EQ(Paste(), c.answer);
    EXPECT_EQ(pasted_.size(), static_cast<std::size_t>(c.answer));
  }
  // The capture spans all five cases, so the warning has to appear once in total, not once for
  // each refused picture.
  EXPECT_EQ(log.Count(Log::kWrn, "PasteShapesFromClipboard", "pasted pictures not available"), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShapePasteTest, PicturesArePastedWithoutTheirRefit) {
  // Must come before the paste, because the reader creates objects from the class name stored in
  // the block.
  fw::RegisterRuntimeClass(kImage::classkImage);
  BlockBytes b;
  b.ScaleRecord(kDrawingScale).Count(2);
  // Written out by hand since RectShape would store the name kRectShape. The fields are the same,
  // and 0x8001 on the second object now refers to kImage as the block's first class.
  b.NewClass("kImage").Shape(3).I32(0).I32(10).I32(10).I32(0).Text16(u"I");
  b.U16(0x8001).Shape(4).I32(20).I32(10).I32(30).I32(0).Text16(u"J");
  PutShapes(b.bytes);
  test::LogCapture log;
  ASSERT_EQ(Paste(), 1);
  ASSERT_EQ(pasted_.size(), 2u);
  // The position is unchanged: the scales match, and the shapes' lower edge at y = 0 touches the
  // top of the window's visible area, which is enough to count as visible.
  EXPECT_EQ(Pasted(1).rect, (LRect{20, 10, 30, 0}));
  EXPECT_EQ(log.Count(Log::kWrn, "PasteShapesFromClipboard",
                      "the refit of pasted pictures not available"),
            1);
}

}  // namespace
}  // namespace model_coll_shape_paste_test
