// Drawing records of every stored schema: the layouts with and without flags, edit counter,
// SVG text and the print settings older records carry; the deflated settings of schema 5; blocks
// that do not inflate; the scene kind found from the layers and the legacy print mode of forms.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/PrtSettings.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_schema_test {
namespace {

using test::Bytes;
using Writer = std::function<void(fw::Archive&)>;

// Runs one writer against a fresh memory archive and gives back the bytes, so records laid out by
// hand and records made by Serialize can be compared byte for byte.
Bytes Store(const Writer& write) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    write(archive);
    // The archive is closed and out of scope before TakeData empties the stream, so nothing it
    // still holds back can be missing from the bytes.
    archive.Close();
  }
  return stream.TakeData();
}

void Load(kDrawing& drawing, const Bytes& bytes) { test::LoadRecord(drawing, bytes); }

// The writers below draw their parts from source_, so a change a test makes to source_ shows up in
// the records it builds afterwards, not in those already stored.
class DrawingSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    source_.AddLayer(std::make_unique<kLayer>(L"Streets"));
    source_.AddLayer(std::make_unique<kLayer>(L"Person"));
    // Layer 2 differs from the 0 expected of records that do not restore an active layer, so the
    // table below can tell the two outcomes apart.
    source_.SetActiveLayerId(2);
    // The layer "Person" alone would give kind 2, as the scene kind test expects, so a loaded 3
    // shows that the stored property wins over the layers.
    source_.SetPropertyInt(kDrawing::kPropSceneKind, 3);
    printSettings_.printerName = L"Office";
    printSettings_.orientation = 2;
  }
  // The parts of a record as our writers give them.
  void ShapePart(fw::Archive& a) { source_.kShape::Serialize(a); }
  // The layers and the rest of the drawing's state. Up to schema 4 this part stands before the
  // name, from schema 5 on it is the last part of the record.
  void Settings(fw::Archive& a) { source_.SerializeState(a); }
  // Written through WriteObject, so the record carries object information ahead of the fields;
  // schema 2 instead calls Serialize on the member and has the bare fields.
  void TaggedPrintSettings(fw::Archive& a) { a.WriteObject(&printSettings_); }

  kDrawing source_{L"Site", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)};
  kPrtSettingsDrawing printSettings_;
};

// Each row lays out a record by hand in one old layout. The loop loads it, checks the values,
// stores it in the current schema and loads that again.
TEST_F(DrawingSchemaTest, EveryStoredSchemaLoads) {
  // Schema 5 deflates the print settings and the drawing's state as one run, so both are captured
  // together here, in the order the reader needs.
  const Bytes settings = Store([&](fw::Archive& a) {
    TaggedPrintSettings(a);
    Settings(a);
  });
  // compressBound gives the room the worst case needs. compress then overwrites packedSize with
  // the length it really used.
  uLongf packedSize = compressBound(static_cast<uLong>(settings.size()));
  Bytes packed(packedSize);
  ASSERT_EQ(compress(packed.data(), &packedSize, settings.data(), settings.size()), Z_OK);
  // Cuts the spare room off; otherwise the record would carry unused bytes behind the deflated
  // block and packed.size() would disagree with the stored length.
  packed.resize(packedSize);

  struct Case {
    const char* name;
    // The writers capture by reference and run only in the loop below, so settings, packed and
    // packedSize must stay alive and unchanged until then.
    Writer write;
    // Expected 0 for the layouts before schema 7, which have no flag word to read.
    std::uint32_t flags;
    std::int32_t activeLayer;
    std::size_t layers;
    const wchar_t* svg;
  } cases[] = {
      {"schema 0",
       [&](fw::Archive& a) {
         // The shortest layout: no flags, no print settings, and the name at the end. The row
         // expects active layer 0 although source_ has layer 2 active.
         a << std::uint8_t{0};
         ShapePart(a);
         Settings(a);
         a.WriteString(L"Site");
       },
       0, 0, 2, L""},
      {"schema 2 with inline print settings",
       [&](fw::Archive& a) {
         a << std::uint8_t{2};
         ShapePart(a);
         Settings(a);
         a.WriteString(L"Site");
         // The bare fields follow the name with no object tag in front, which is the one
         // difference from the schema 4 row.
         printSettings_.Serialize(a);
       },
       0, 0, 2, L""},
      {"schema 4 with a tagged print settings object",
       [&](fw::Archive& a) {
         a << std::uint8_t{4};
         ShapePart(a);
         Settings(a);
         a.WriteString(L"Site");
         TaggedPrintSettings(a);
       },
       0, 0, 2, L""},
      {"schema 5 with its settings inline",
       [&](fw::Archive& a) {
         a << std::uint8_t{5};
         ShapePart(a);
         a.WriteString(L"Site");
         // From schema 5 on an object slot follows the name. It is null here but still takes its
         // place in the record, so leaving it out would shift all that comes after.
         a.WriteObject(nullptr);
         // Two equal sizes mean that the settings follow as they are. The 7 is far below their
         // true length, so the row loads only if the reader does not use it to limit what it
         // reads.
         a << std::uint32_t{7} << std::uint32_t{7};
         TaggedPrintSettings(a);
         Settings(a);
       },
       0, 2, 2, L""},
      {"schema 5 with its settings deflated",
       [&](fw::Archive& a) {
         a << std::uint8_t{5};
         ShapePart(a);
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         // The raw size comes first and the stored size second. The SVG block of schema 11 has
         // them the other way round, so the two headers must not be mixed up.
         a << static_cast<std::uint32_t>(settings.size()) << static_cast<std::uint32_t>(packedSize);
         a.WriteBytes(packed.data(), packed.size());
       },
       0, 2, 2, L""},
      {"schema 5 without settings",
       [&](fw::Archive& a) {
         a << std::uint8_t{5};
         ShapePart(a);
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         // A raw size of 0 means that no settings follow, whatever the second word says: the 12
         // announces bytes that are not there. The drawing therefore loads with no layers and
         // active layer 0.
         a << std::uint32_t{0} << std::uint32_t{12};
       },
       0, 0, 0, L""},
      {"schema 6",
       [&](fw::Archive& a) {
         a << std::uint8_t{6};
         ShapePart(a);
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         // The two size words of schema 5 are gone: print settings and state follow the object
         // slot directly.
         TaggedPrintSettings(a);
         Settings(a);
       },
       0, 2, 2, L""},
      {"schema 7 with flags",
       [&](fw::Archive& a) {
         // The flag word stands right behind the schema byte, ahead of the shape part. Two bits
         // are set, 0x40 and 0x08, and both have to come back.
         a << std::uint8_t{7} << std::uint32_t{0x48};
         ShapePart(a);
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         TaggedPrintSettings(a);
         Settings(a);
       },
       0x48, 2, 2, L""},
      {"schema 8 with the edit counter",
       [&](fw::Archive& a) {
         a << std::uint8_t{8} << std::uint32_t{0x8};
         ShapePart(a);
         // The counter sits between the shape part and the name. A reader that missed these four
         // bytes would take them for the start of the name, which the name check would show.
         a << std::uint32_t{5};
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         TaggedPrintSettings(a);
         Settings(a);
       },
       0x8, 2, 2, L""},
      {"schema 9 without print settings",
       [&](fw::Archive& a) {
         a << std::uint8_t{9} << std::uint32_t{0};
         ShapePart(a);
         a << std::uint32_t{5};
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         // The state follows the object slot at once, since the print settings object has left the
         // layout.
         Settings(a);
       },
       0, 2, 2, L""},
      {"schema 10 with the SVG as a text",
       [&](fw::Archive& a) {
         a << std::uint8_t{10} << std::uint32_t{0};
         ShapePart(a);
         a << std::uint32_t{5};
         // The SVG is a plain archive string between counter and name. Schema 11 puts a block with
         // two length words in the same place.
         a.WriteString(L"<svg/>");
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         Settings(a);
       },
       0, 2, 2, L"<svg/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing;
    // Each row gets a new drawing, so a value that a layout does not store shows the drawing's own
    // default and not a leftover of the row before.
    Load(drawing, Store(c.write));
    EXPECT_EQ(drawing.GetName(), L"Site");
    EXPECT_EQ(drawing.GetDrawingFlags(), c.flags);
    EXPECT_EQ(drawing.Qry_ActiveLayerId(), c.activeLayer);
    EXPECT_EQ(drawing.Layers().GetCount(), c.layers);
    EXPECT_EQ(drawing.Qry_SvgText(), c.svg);
    EXPECT_EQ(drawing.Qry_SceneKind(), 3);
    // Stored again it is schema 11 and reloads to the same record.
    const Bytes stored = Store([&](fw::Archive& a) { drawing.Serialize(a); });
    // The schema is the first byte of a record, as in the rows written by hand.
    EXPECT_EQ(stored.front(), kDrawing::kSchema);
    kDrawing again;
    Load(again, stored);
    // A compressed SVG text gets a new revision at every load.
    again.SetProperty(kDrawing::kPropSvgId, drawing.Qry_Property(kDrawing::kPropSvgId));
    // Comparing whole records also covers stored values that have no check of their own above,
    // such as the edit counter.
    EXPECT_EQ(Store([&](fw::Archive& a) { again.Serialize(a); }), stored);
  }
}

TEST_F(DrawingSchemaTest, BlocksThatDoNotInflateFailTheLoad) {
  // Not a zlib stream from its first byte on: the low four bits of the header have to be 8 for
  // deflate, and here they are 1.
  const Bytes garbage{1, 2, 3, 4, 5, 6, 7, 8};
  const struct {
    const char* name;
    Writer write;
  } cases[] = {
      {"SVG block",
       [&](fw::Archive& a) {
         a << std::uint8_t{11} << std::uint32_t{0};
         ShapePart(a);
         // Edit counter 0, stored length 8, raw length 40. The stored length has to be other than
         // 0, since 0 would mark a raw block that is never inflated.
         a << std::uint32_t{0} << static_cast<std::uint32_t>(garbage.size()) << std::uint32_t{40};
         a.WriteBytes(garbage.data(), garbage.size());
         // The rest of the record is complete, so a reader that passed over the bad block would
         // load without an exception and the test would notice.
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         Settings(a);
       }},
      {"settings of schema 5",
       [&](fw::Archive& a) {
         a << std::uint8_t{5};
         ShapePart(a);
         a.WriteString(L"Site");
         a.WriteObject(nullptr);
         // Raw size 40 and stored size 8 differ, which makes the reader treat the bytes as
         // deflated; equal sizes would mean inline settings.
         a << std::uint32_t{40} << static_cast<std::uint32_t>(garbage.size());
         a.WriteBytes(garbage.data(), garbage.size());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing;
    const Bytes bytes = Store(c.write);
    // The span does not own its memory, so bytes has to outlive both the stream and the archive.
    fw::SpanArchiveStream in{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(in, fw::Archive::Mode::kLoad);
    EXPECT_THROW(drawing.Serialize(archive), fw::ArchiveException);
  }
}

// Loads the same bytes twice, so a difference between the two revisions can only arise during
// loading. The raw block is covered by SvgBlocksEmptyRawAndCompressed.
TEST_F(DrawingSchemaTest, CompressedSvgTakesANewRevisionEveryLoadARawOneKeepsIt) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kParentResources resources;
  drawing.SetSvgText(resources, L"<svg viewBox=\"100 -500 800 600\"/>");
  // The viewBox gives x, y, width and height with y growing downwards, while the drawing's y grows
  // upwards. So left is 100, top is -(-500) = 500, right is 100 + 800 = 900 and bottom is 500 -
  // 600 = -100.
  EXPECT_EQ(drawing.Qry_SvgExtent(), (LRect{100, 500, 900, -100}));
  const Bytes bytes = Store([&](fw::Archive& a) { drawing.Serialize(a); });
  kDrawing first;
  Load(first, bytes);
  kDrawing second;
  Load(second, bytes);
  EXPECT_EQ(first.Qry_SvgText(), drawing.Qry_SvgText());
  EXPECT_EQ(first.Qry_Property(kDrawing::kPropSvgId).size(), 36u);
  EXPECT_NE(first.Qry_Property(kDrawing::kPropSvgId), second.Qry_Property(kDrawing::kPropSvgId));
  EXPECT_NE(first.Qry_Property(kDrawing::kPropSvgId), drawing.Qry_Property(kDrawing::kPropSvgId));
}

TEST_F(DrawingSchemaTest, SvgTextOutsideTheBasicPlaneKeepsItsCharacters) {
  // Stored as UTF-16LE surrogate pairs and read back as the characters themselves, in the
  // compressed block the writer makes and in a raw block.
  const std::wstring svg = L"<svg><text>\U0001F697 \u00e9 \U00010348</text></svg>";
  kParentResources resources;
  source_.SetSvgText(resources, svg);
  kDrawing loaded;
  // First pass: the drawing's own writer makes the block, which takes the text through UTF-16,
  // deflate and back.
  Load(loaded, Store([&](fw::Archive& a) { source_.Serialize(a); }));
  EXPECT_EQ(loaded.Qry_SvgText(), svg);

  const std::string units = fw::WideToUtf16LeBytes(svg);
  // Two of the characters lie outside the basic plane and take two units each, hence the 2 on top
  // of the character count; the accented letter takes one. This count relies on a wchar_t that
  // holds a whole character.
  EXPECT_EQ(units.size(), (svg.size() + 2) * 2);
  const Bytes raw = Store([&](fw::Archive& a) {
    a << std::uint8_t{11} << std::uint32_t{0};
    ShapePart(a);
    // Edit counter 5, stored length 0 for a raw block, then the raw length, which counts bytes and
    // not characters.
    a << std::uint32_t{5} << std::uint32_t{0} << static_cast<std::uint32_t>(units.size());
    a.WriteBytes(units.data(), units.size());
    a.WriteString(L"Site");
    a.WriteObject(nullptr);
    Settings(a);
  });
  kDrawing plain;
  Load(plain, raw);
  EXPECT_EQ(plain.Qry_SvgText(), svg);
}

TEST_F(DrawingSchemaTest, SvgBlocksEmptyRawAndCompressed) {
  // Builds a schema 11 record in which only the SVG block varies, so each check below depends on
  // that block alone.
  const auto record = [&](const Writer& svgBlock) {
    return Store([&](fw::Archive& a) {
      a << std::uint8_t{11} << std::uint32_t{0};
      ShapePart(a);
      a << std::uint32_t{5};
      svgBlock(a);
      a.WriteString(L"Site");
      a.WriteObject(nullptr);
      Settings(a);
    });
  };
  // An empty text is two zero words and nothing else.
  const Bytes empty = record([](fw::Archive& a) { a << std::uint32_t{0} << std::uint32_t{0}; });
  kDrawing none;
  Load(none, empty);
  EXPECT_TRUE(none.Qry_SvgText().empty());
  // The record comes back byte for byte, so loading and storing leaves the edit counter at 5 and
  // adds nothing for the empty text.
  EXPECT_EQ(Store([&](fw::Archive& a) { none.Serialize(a); }), empty);

  // A raw block (stored length 0) is taken as it is and keeps the revision.
  const std::wstring svg = L"<svg/>";
  // Has to be set before record runs, because the parts of the record are taken from source_ at
  // that moment.
  source_.SetProperty(kDrawing::kPropSvgId, L"REVISION");
  const Bytes rawWithRevision = record([&](fw::Archive& a) {
    // The raw length is in bytes: six characters of two bytes give 12.
    a << std::uint32_t{0} << static_cast<std::uint32_t>(svg.size() * 2);
    // One unit per character is enough for this plain text. A character outside the basic plane
    // would need a surrogate pair, as WideToUtf16LeBytes makes in the test before.
    for (const wchar_t unit : svg) a << static_cast<std::uint16_t>(unit);
  });
  kDrawing plain;
  Load(plain, rawWithRevision);
  EXPECT_EQ(plain.Qry_SvgText(), svg);
  EXPECT_EQ(plain.Qry_Property(kDrawing::kPropSvgId), L"REVISION");
}

TEST_F(DrawingSchemaTest, AnUnexpandedDrawingStoresItsLayerBlockAsItWasRead) {
  // The layer block stored without compression (level 0), which our own writer never makes:
  // written back unchanged only when it was never expanded.
  const Bytes settings = Store([&](fw::Archive& a) { Settings(a); });
  // Reads a little-endian word at the given offset, the byte order the archive uses for its sizes.
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(settings[at] | settings[at + 1] << 8 |
                                      settings[at + 2] << 16 | settings[at + 3] << 24);
  };
  // The state starts with its schema byte at 0, the raw size of the layer block at 1 and the
  // stored size at 5; the block itself begins at 9.
  const std::uint32_t rawSize = u32(1);
  const std::uint32_t storedSize = u32(5);
  Bytes raw(rawSize);
  // uncompress takes the room in the buffer through this variable and returns the length it wrote
  // in it.
  uLongf rawLength = rawSize;
  ASSERT_EQ(uncompress(raw.data(), &rawLength, settings.data() + 9, storedSize), Z_OK);
  uLongf levelZeroSize = compressBound(rawSize);
  Bytes levelZero(levelZeroSize);
  // Level 0 gives a valid zlib stream that only wraps the bytes, so it inflates to the same layers
  // while its own bytes and length differ from the writer's block.
  ASSERT_EQ(compress2(levelZero.data(), &levelZeroSize, raw.data(), rawSize, 0), Z_OK);
  levelZero.resize(levelZeroSize);
  // Schema byte and raw size stay as they are, since the layers themselves do not change; only the
  // stored size and the block are replaced.
  Bytes rebuilt(settings.begin(), settings.begin() + 5);
  // Lowest byte first, to match the other sizes: a size of 300, or 0x12C, would give 2C 01 00 00.
  for (int i = 0; i < 4; ++i)
    rebuilt.push_back(static_cast<std::uint8_t>(levelZeroSize >> (8 * i)));
  rebuilt.insert(rebuilt.end(), levelZero.begin(), levelZero.end());
  // What follows the old block is copied unchanged. Its start is found with the old stored size,
  // not with the new one.
  rebuilt.insert(rebuilt.end(), settings.begin() + 9 + storedSize, settings.end());

  const Bytes full = Store([&](fw::Archive& a) { source_.Serialize(a); });
  const Bytes fullSettings = Store([&](fw::Archive& a) { source_.SerializeState(a); });
  // The state is the last part of the record, so cutting its length off the end leaves everything
  // before it, and the rebuilt state can take its place.
  Bytes record(full.begin(), full.end() - static_cast<std::ptrdiff_t>(fullSettings.size()));
  record.insert(record.end(), rebuilt.begin(), rebuilt.end());

  kDrawing drawing;
  Load(drawing, record);
  // Has to come before the first call of Layers(), which expands the block; after that the bytes
  // read are no longer what gets written.
  EXPECT_EQ(Store([&](fw::Archive& a) { drawing.Serialize(a); }), record);
  // Once expanded, the layers are written by our own writer.
  EXPECT_EQ(drawing.Layers().GetCount(), 2u);
  EXPECT_NE(Store([&](fw::Archive& a) { drawing.Serialize(a); }), record);
}

// Three tables: the kind found from layer names, the kind forced by the path of the archive, and
// the old print mode turned into flags.
TEST_F(DrawingSchemaTest, SceneKindFromTheLayersAndTheLegacyPrintMode) {
  const struct {
    const char* name;
    std::vector<const wchar_t*> layers;
    const wchar_t* kind;  // stored property 82, empty for none
    int expected;
  } cases[] = {
      {"person before symbol", {L"Symbol", L"Person"}, L"", 2},
      {"form entry", {L"Form Entry"}, L"", 1},
      {"circuit", {L"Circuit"}, L"", 4},
      {"military vehicle", {L"Milveh"}, L"", 5},
      {"names compare exactly", {L"person"}, L"", 3},
      {"none of them", {L"Streets"}, L"", 3},
      {"a stored kind stays", {L"Person"}, L"10", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    for (const wchar_t* name : c.layers) drawing.AddLayer(std::make_unique<kLayer>(name));
    // An empty text leaves the drawing without a kind, so loading has to find one. With "10" the
    // kind stays 10 although "Person" would give 2.
    drawing.SetProperty(kDrawing::kPropSceneKind, c.kind);
    kDrawing loaded;
    Load(loaded, Store([&](fw::Archive& a) { drawing.Serialize(a); }));
    EXPECT_EQ(loaded.Qry_SceneKind(), c.expected);
  }

  // A drawing read from a links file is a symbol drawing whatever its layers.
  const struct {
    const char* name;
    const wchar_t* path;
    int expected;
  } files[] = {
      {"links file", L"/data/system/links.tvps", 9},
      {"case file", L"/cases/Road.qtv", 2},
      {"no path", L"", 2},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    drawing.AddLayer(std::make_unique<kLayer>(L"Person"));
    const Bytes bytes = Store([&](fw::Archive& a) { drawing.Serialize(a); });
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    // The path has to be known before Serialize runs, as the kind is settled during the load. The
    // same "Person" layer gives 2 with the other paths and 9 with the links file.
    archive.SetFilePath(f.path);
    kDrawing loaded;
    loaded.Serialize(archive);
    EXPECT_EQ(loaded.Qry_SceneKind(), f.expected);
  }

  // Modes 10 and 20 start with the opposite flag set, so a load that ignored the mode would fail
  // both rows. Mode 15 stands for a value that changes no flag.
  const struct {
    const wchar_t* mode;
    std::uint32_t before;
    std::uint32_t after;
  } modes[] = {
      {L"10", kDrawing::kFlagHideInFormEditor, kDrawing::kFlagSuppressPrint},
      {L"20", kDrawing::kFlagSuppressPrint, kDrawing::kFlagHideInFormEditor},
      {L"15", kDrawing::kFlagSuppressPrint, kDrawing::kFlagSuppressPrint},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(fw::WideToUtf8(m.mode));
    kDrawing form(L"F", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    form.SetPropertyInt(kDrawing::kPropSceneKind, 1);
    form.SetProperty(kDrawing::kPropLegacyPrintMode, m.mode);
    form.SetFlag(kShape::kFlagWordMain, m.before, true);
    kDrawing loaded;
    Load(loaded, Store([&](fw::Archive& a) { form.Serialize(a); }));
    // Both bits are asked for together, so the comparison shows that the new flag is set and also
    // that the old one is cleared.
    const std::uint32_t both = kDrawing::kFlagSuppressPrint | kDrawing::kFlagHideInFormEditor;
    EXPECT_EQ(loaded.Qry_Flag(kShape::kFlagWordMain, both), m.after);
    // The property is used up for every mode in the table, also for 15, which changes no flag.
    EXPECT_EQ(loaded.Qry_Property(kDrawing::kPropLegacyPrintMode), L"");
  }
}

// A text has eight fields parted by bars: name, three numbers, four extra texts.
TEST(PrtSettings, TextFormAndDrawingRecord) {
  // Fields a text does not reach keep what they held (here: "Old", 2, 8, 3, "x" four times).
  struct Case {
    const wchar_t* text;
    // True once all eight fields are there, which takes seven bars. It says nothing about their
    // content: "P|two| |9x||||" is complete although its three numbers all become -1.
    bool complete;
    const wchar_t* name;
    int orientation, paperSize, paperSource;
    const wchar_t* extra4;
  };
  // An empty number field and the out-of-range 99999 both give -1. An empty text still counts as
  // an empty name, so only the name changes there, and a ninth field is ignored.
  const Case cases[] = {
      {L"HP Laser|2|9|7||||", true, L"HP Laser", 2, 9, 7, L""},
      {L"P|1|5|15|a|b|c|d", true, L"P", 1, 5, 15, L"d"},
      {L"P|-1|-1|-1||||", true, L"P", -1, -1, -1, L""},
      // A field that is not a number is "not set", never 0.
      {L"Desk|2|x", false, L"Desk", 2, -1, 3, L"x"},
      {L"P|two| |9x||||", true, L"P", -1, -1, -1, L""},
      {L"P||9|99999||||", true, L"P", -1, 9, -1, L""},
      {L" Spaced | 2|9|7||||", true, L" Spaced ", 2, 9, 7, L""},
      {L"Short|1|9", false, L"Short", 1, 9, 3, L"x"},
      {L"", false, L"", 2, 8, 3, L"x"},
      {L"P|2|9|7|a|b|c|d|e", true, L"P", 2, 9, 7, L"d"},
  };
  for (const Case& c : cases) {
    // Filled with values that differ from the defaults 1, 1 and 7, so a field that was kept can be
    // told from one that was reset.
    kPrtSettingsEx setup;
    setup.printerName = L"Old";
    setup.orientation = 2;
    setup.paperSize = 8;
    setup.paperSource = 3;
    setup.extraText1 = setup.extraText2 = setup.extraText3 = setup.extraText4 = L"x";
    EXPECT_EQ(setup.FromString(c.text), c.complete) << fw::WideToUtf8(c.text);
    EXPECT_EQ(setup.printerName, c.name) << fw::WideToUtf8(c.text);
    EXPECT_EQ(setup.orientation, c.orientation) << fw::WideToUtf8(c.text);
    EXPECT_EQ(setup.paperSize, c.paperSize) << fw::WideToUtf8(c.text);
    EXPECT_EQ(setup.paperSource, c.paperSource) << fw::WideToUtf8(c.text);
    EXPECT_EQ(setup.extraText4, c.extra4) << fw::WideToUtf8(c.text);
  }
  kPrtSettingsEx setup;
  // The empty field between "a" and "c" has to keep its place, or the later texts would move up by
  // one.
  ASSERT_TRUE(setup.FromString(L"HP Laser|2|9|7|a||c|"));
  EXPECT_EQ(setup.ToString(), L"HP Laser|2|9|7|a||c|");
  // The defaults: portrait, letter, automatic bin; an empty name formats as nothing.
  EXPECT_EQ(kPrtSettingsEx().ToString(), L"");
  kPrtSettingsEx named;
  named.printerName = L"P";
  EXPECT_EQ(named.ToString(), L"P|1|1|7||||");

  // The drawing's own print settings start with -1 in all three numbers, unlike kPrtSettingsEx
  // with its 1, 1 and 7.
  kPrtSettingsDrawing defaults;
  const Bytes bytes = Store([&](fw::Archive& a) { defaults.Serialize(a); });
  // Schema 1, the empty name, three times -1, four empty texts (wide, as every text is written).
  const Bytes emptyText{0xFF, 0xFE, 0xFF, 0};
  Bytes expected{1};
  expected.insert(expected.end(), emptyText.begin(), emptyText.end());
  // Three numbers in six bytes: each -1 is stored as a 16-bit value, FF FF.
  expected.insert(expected.end(), 6, 0xFF);
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), emptyText.begin(), emptyText.end());
  EXPECT_EQ(bytes, expected);
  kPrtSettingsDrawing loaded;
  // Set to something else first, so that the -1 found afterwards must have come from the record.
  loaded.orientation = 4;
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  loaded.Serialize(archive);
  EXPECT_EQ(loaded.orientation, -1);
  EXPECT_EQ(loaded.paperSize, -1);
  EXPECT_EQ(loaded.paperSource, -1);
}

// The hex form of what Python's zlib inflates the bytes to.
std::string InflatedByPython(const std::string& python, const Bytes& packed) {
  // Has to live until the tool has finished, since the tool reads the block from a file in it.
  test::TempTree tree;
  const std::wstring file = tree.WriteFile("block.z", std::string(packed.begin(), packed.end()));
  // The result travels as hex, so zero bytes and line ends in the inflated data cannot be altered
  // on the way through the text output.
  const test::ToolResult result = test::RunTool(
      {python, "-c",
       "import sys, zlib; sys.stdout.write(zlib.decompress(open(sys.argv[1], 'rb').read()).hex())",
       fw::WideToUtf8(file)});
  // ASSERT_EQ cannot be used here, since it returns without a value and this function gives back a
  // string.
  EXPECT_EQ(result.status, 0);
  return result.out;
}

// Two lower-case digits a byte, the form Python's bytes.hex() gives: 0x0A becomes "0a".
std::string Hex(const Bytes& bytes) {
  static const char* const kDigits = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

TEST_F(DrawingSchemaTest, SvgAndLayerBlocksInflateWithPythonsZlib) {
  PYR_REQUIRE_TOOL(python, "python3");
  kParentResources resources;
  source_.SetSvgText(resources, L"<svg viewBox=\"0 0 10 10\">\u00e9</svg>");
  const Bytes record = Store([&](fw::Archive& a) { source_.Serialize(a); });
  // Stored only to learn its length, which depends on the properties in source_. It is taken after
  // SetSvgText so that it matches the part inside the record.
  const Bytes shapePart = Store([&](fw::Archive& a) { ShapePart(a); });
  // Schema byte, flags, the shape part, the edit counter, then the SVG block.
  std::size_t at = 1 + 4 + shapePart.size() + 4;
  const auto u32 = [&](std::size_t from) {
    return static_cast<std::uint32_t>(record[from] | record[from + 1] << 8 |
                                      record[from + 2] << 16 |
                                      static_cast<std::uint32_t>(record[from + 3]) << 24);
  };
  // Stored length first, raw length second; the layer block further down has the raw size first.
  const std::uint32_t packedSize = u32(at);
  const std::uint32_t rawSize = u32(at + 4);
  // A stored length of 0 would mean a raw block, and there would be nothing for Python to inflate.
  ASSERT_GT(packedSize, 0u);
  const Bytes svgBlock(record.begin() + static_cast<std::ptrdiff_t>(at + 8),
                       record.begin() + static_cast<std::ptrdiff_t>(at + 8 + packedSize));
  // The expected bytes are built by hand, low byte first, so the accented letter 0xE9 becomes E9
  // 00. This holds because the text has no character beyond 16 bits.
  Bytes utf16;
  for (const wchar_t c : source_.Qry_SvgText()) {
    utf16.push_back(static_cast<std::uint8_t>(c & 0xFF));
    utf16.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
  }
  EXPECT_EQ(rawSize, utf16.size());
  EXPECT_EQ(InflatedByPython(python, svgBlock), Hex(utf16));

  // The layer block of the settings: schema byte, raw size, stored size, the deflated list.
  const Bytes settings = Store([&](fw::Archive& a) { Settings(a); });
  const std::uint32_t layersRaw = static_cast<std::uint32_t>(settings[1] | settings[2] << 8 |
                                                             settings[3] << 16 | settings[4] << 24);
  const std::uint32_t layersPacked = static_cast<std::uint32_t>(
      settings[5] | settings[6] << 8 | settings[7] << 16 | settings[8] << 24);
  const Bytes layerBlock(settings.begin() + 9,
                         settings.begin() + 9 + static_cast<std::ptrdiff_t>(layersPacked));
  // The list itself: the members record without its schema byte.
  const std::unique_ptr<GlobalBlock> members = source_.Layers().StoreToMemory();
  // The deflated list leaves out the schema byte that StoreToMemory puts in front, so it is
  // skipped before comparing size and content.
  const Bytes list(members->begin() + 1, members->end());
  EXPECT_EQ(layersRaw, list.size());
  EXPECT_EQ(InflatedByPython(python, layerBlock), Hex(list));
}

}  // namespace
}  // namespace model_drawing_drawing_schema_test
