// An attachment's icon from the link-symbol library: the drawing looked up by icon kind and
// drawing-kind suffix, the icon sized to the drawing's content, the link fields and the text
// node, and the attachment icon command placing it as one undoable action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/MessageBox.h"
#include "model/DocumentHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/LRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/LinkSymb.h"
#include "support/LayerMouseFixture.h"

namespace shapes_symbols_link_symbol_test {
namespace {

// Checks MakeLinkSymbol, and the command that places its icon, against a library made up in
// memory. The fixture installs Load as the hook for loading a workbook; each call notes the path
// asked for and builds the drawings listed in names_. A test therefore shapes the library by
// changing names_, symbolText_ or libraryPresent_ before it asks for an icon. Message boxes are
// caught by a handler that stores them in boxes_. Hook and handler are set outside the fixture
// object, so TearDown has to take both back.
constexpr std::uint16_t kPropSource = 32;
constexpr wchar_t kShared[] = L"C:\\ProgramData\\Pyrelta 8";

std::int32_t Width(const LRect& rect) { return rect.right - rect.left; }

class LinkSymbolTest : public test::LayerMouseFixture {
 protected:
  LinkSymbolTest() : LayerMouseFixture(400) {}

  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    globals_.sharedDataFolder = kShared;
    globals_.shapesTypeface = L"Liberation Sans Narrow";
    ASSERT_TRUE(setting::kCameraIconSizingDivisor.Set(20));
    previousLoad_ = DocumentHooks::Get().loadCaseWorkbook;
    // The hook is a plain function pointer and cannot carry the fixture with it, so the static
    // Load reaches the fixture through this pointer. It must be set before anything loads the
    // library.
    current_ = this;
    DocumentHooks::Get().loadCaseWorkbook = &Load;
    // "Camera_X" is there for the lookup of "CAMERA_X", which must not find it.
    for (const wchar_t* name : {L"CAMERA", L"CAMERA_P", L"CAMERA_C", L"ARROW", L"Camera_X"}) {
      names_.push_back(name);
    }
    // Answers 1 at once and keeps text and flags, so a test never waits on a box and can check
    // what it said.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.emplace_back(text, flags);
      return 1;
    });
  }
  // The handler captures this and Load uses current_, so neither may still be reachable once the
  // fixture is gone.
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    DocumentHooks::Get().loadCaseWorkbook = previousLoad_;
    current_ = nullptr;
    LayerMouseFixture::TearDown();
  }

  // The icon artwork: two boxes 500 wide together with their lines on a "Symbol" layer, no
  // text style anywhere; an "EMPTY" drawing has an empty "Symbol" layer.
  std::unique_ptr<kDrawing> LibraryDrawing(const std::wstring& name) const {
    auto drawing = std::make_unique<kDrawing>(name, scale_);
    // With no text style in the artwork, an icon's text node has to come from the receiving layer
    // or from the default face, which is what the text tests tell apart.
    drawing->GetStyle().RemoveText();
    kLayer* symbol = drawing->AddLayer(std::wstring(L"Symbol"));
    symbol->GetStyle().RemoveText();
    if (name == L"EMPTY") return drawing;
    // The boxes span x from 1 to 299 and from 301 to 499. Their lines bring the whole to 500, the
    // width on which the sizing ratios rest.
    symbol->AddShape(std::make_unique<kCfWrap>(SPoint(150, 100), 298, 200), 0);
    symbol->AddShape(std::make_unique<kCfWrap>(SPoint(400, 100), 198, 100), 0);
    return drawing;
  }

  // The library as the case document gives it: a workbook of the listed drawings.
  static std::unique_ptr<kWrkBk> Load(const std::wstring& path) {
    // Noted before the check for a missing library, so a failed load counts as a request too.
    current_->paths_.push_back(path);
    if (!current_->libraryPresent_) return nullptr;
    auto workbook = std::make_unique<kWrkBk>();
    for (const std::wstring& name : current_->names_) {
      std::unique_ptr<kDrawing> drawing = current_->LibraryDrawing(name);
      if (!current_->symbolText_.empty()) {
        drawing->FindLayerByName(L"Symbol")->SetProperty(kShape::kPropSymbolText,
                                                         current_->symbolText_);
      }
      workbook->AppendScene(std::move(drawing));
    }
    return workbook;
  }

  // The kind is set on the receiving drawing first, because the library suffix and the sizing both
  // depend on it. It stays set after the call.
  std::unique_ptr<kShape> Make(int kind, const std::wstring& iconKind = L"CAMERA") {
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    return layer_->MakeLinkSymbol(*drawing_, iconKind, L"att-7");
  }

  // The icon's width against the unsized icon of the same artwork.
  double SizeRatio(int kind) {
    // An icon made for kind 1 is not sized, so it serves as the measure. If either icon is missing
    // the result is -1.0, a ratio no case expects, so the check fails instead of reading a null
    // shape.
    const std::unique_ptr<kShape> plain = Make(1);
    const std::unique_ptr<kShape> sized = Make(kind);
    if (!plain || !sized) return -1.0;
    return static_cast<double>(Width(sized->Qry_BoundRect())) / Width(plain->Qry_BoundRect());
  }

  static inline LinkSymbolTest* current_ = nullptr;
  kGlobals globals_;
  std::unique_ptr<kWrkBk> (*previousLoad_)(const std::wstring&) = nullptr;
  std::vector<std::wstring> names_;
  bool libraryPresent_ = true;
  std::wstring symbolText_;
  std::vector<std::wstring> paths_;
  std::vector<std::pair<std::wstring, unsigned>> boxes_;
};

TEST_F(LinkSymbolTest, TheDrawingKindChoosesTheLibraryDrawingByItsExactName) {
  struct Case {
    const char* name;
    int kind;
    const wchar_t* iconKind;
    const wchar_t* source;  // empty: no icon
  };
  // Only an exact name counts, and there is no falling back to the plain one: with kind 2, "ARROW"
  // becomes "ARROW_P" and gives no icon, although the library has "ARROW".
  const Case cases[] = {
      {"kind 1: no suffix", 1, L"CAMERA", L"links.tvps\\CAMERA"},
      {"kind 2: \"_P\"", 2, L"CAMERA", L"links.tvps\\CAMERA_P"},
      {"kind 3: no suffix", 3, L"CAMERA", L"links.tvps\\CAMERA"},
      {"kind 4: \"_C\"", 4, L"CAMERA", L"links.tvps\\CAMERA_C"},
      {"kind 5: \"_P\"", 5, L"CAMERA", L"links.tvps\\CAMERA_P"},
      {"kind 0: no suffix", 0, L"ARROW", L"links.tvps\\ARROW"},
      {"no \"ARROW_P\" in the library", 2, L"ARROW", L""},
      {"letter case differs: \"camera\"", 1, L"camera", L""},
      {"letter case differs: \"Camera_X\" is not \"CAMERA_X\"", 1, L"CAMERA_X", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the check below sees exactly one load for each icon asked for,
    // also where no drawing matches.
    paths_.clear();
    const std::unique_ptr<kShape> icon = Make(c.kind, c.iconKind);
    ASSERT_EQ(paths_, std::vector<std::wstring>{std::wstring(kShared) + L"\\System\\links.tvps"});
    // An empty source marks a case without an icon; the rest of the loop would read from a null
    // pointer.
    if (*c.source == L'\0') {
      EXPECT_EQ(icon, nullptr);
      continue;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Qry_Property(kPropSource), c.source);
  }
}

TEST_F(LinkSymbolTest, TheIconLinksToTheAttachment) {
  const std::unique_ptr<kShape> icon = Make(1);
  const auto* link = dynamic_cast<const kLinkSymb*>(icon.get());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Spare(), 0);
  EXPECT_EQ(link->LinkKind(), kLinkSymb::kLinkAttachment);
  EXPECT_EQ(link->FilePath(), L"");
  EXPECT_EQ(link->LinkTarget(), L"att-7");
  EXPECT_TRUE(link->InfoPairs().empty());
  // One member for each of the two boxes in the artwork.
  EXPECT_EQ(link->Members().GetCount(), 2);
  // Nothing was added to the layer and no step recorded.
  EXPECT_TRUE(layer_->Manager().Members().empty());
  EXPECT_EQ(Actions(), 0u);
}

TEST_F(LinkSymbolTest, AMissingLibraryGivesNoIcon) {
  libraryPresent_ = false;
  EXPECT_EQ(Make(1), nullptr);
  // The library was asked for once and not tried again.
  EXPECT_EQ(paths_.size(), 1u);
}

TEST_F(LinkSymbolTest, ANonSymbolLibraryDrawingGivesNoIcon) {
  // The drawing is in the library and its name matches, so the missing icon is due to the empty
  // "Symbol" layer and not to the lookup.
  names_ = {L"EMPTY"};
  EXPECT_EQ(Make(1, L"EMPTY"), nullptr);
}

// A sized icon is as wide as the larger side of the first layer's content, divided by the setting
// in whole numbers. Content of 3000 x 2000 with divisor 20 gives 150, which against 500 is 0.3;
// divisor 7 gives 428, the remainder being dropped. A divisor of 0 or less, or a kind other than 4
// and 5, leaves the icon at 500.
TEST_F(LinkSymbolTest, KindsFourAndFiveSizeTheIconToTheFirstLayersContent) {
  ASSERT_EQ(Width(LibraryDrawing(L"CAMERA")->Qry_BoundRect()), 500);
  struct Case {
    const char* name;
    int kind;
    int divisor;
    bool linkOnFirstLayer;
    bool contentOnFirstLayer;
    double ratio;  // 0: (the drawing's larger side div 20) / 500
  };
  const Case cases[] = {
      {"kind 4, 3000 x 2000: 150 / 500", 4, 20, false, true, 0.3},
      {"kind 5 is sized too", 5, 20, false, true, 0.3},
      {"divisor 10: 300 / 500", 4, 10, false, true, 0.6},
      {"divisor 7: 3000 div 7 = 428", 4, 7, false, true, 428.0 / 500},
      {"a link symbol on the first layer adds nothing", 4, 20, true, true, 0.3},
      {"only link symbols: the drawing's extent", 4, 20, true, false, 0.0},
      {"divisor 0: unscaled", 4, 0, false, true, 1.0},
      {"negative divisor: unscaled", 4, -3, false, true, 1.0},
      {"kind 2 is not sized", 2, 20, false, true, 1.0},
      {"kind 1 is not sized", 1, 20, false, true, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with a new drawing, so content from the case before cannot count. The
    // assignment destroys the old drawing, which is why layer_ and context_.drawing have to be
    // pointed at the new one.
    drawing_ = std::make_unique<kDrawing>(L"Scene", scale_);
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Main"));
    context_.drawing = drawing_.get();
    kLayer* other = drawing_->AddLayer(std::make_unique<kLayer>(L"Other"));
    // The case before left its own divisor in the setting.
    ASSERT_TRUE(setting::kCameraIconSizingDivisor.Set(20));
    if (c.linkOnFirstLayer) {
      std::unique_ptr<kShape> big = Make(1);
      ASSERT_NE(big, nullptr);
      // Thirty times 500 makes the link symbol about 15000 wide, five times the content, so
      // counting it by mistake would throw the ratio far off.
      big->Scale(30.0);
      layer_->AddShape(std::move(big), 0);
    }
    (c.contentOnFirstLayer ? layer_ : other)
        ->AddShape(std::make_unique<kCfWrap>(SPoint(1500, 1000), 3000, 2000), 0);
    // The extent covers both layers, the big link symbol included. It is used only when the first
    // layer holds nothing but link symbols.
    const LRect extent = drawing_->Qry_BoundRect();
    const double expected =
        c.ratio != 0.0
            ? c.ratio
            : static_cast<double>(std::max(Width(extent), extent.top - extent.bottom) / 20) / 500;
    ASSERT_TRUE(setting::kCameraIconSizingDivisor.Set(c.divisor));
    EXPECT_NEAR(SizeRatio(c.kind), expected, 0.01);
  }
  ASSERT_TRUE(setting::kCameraIconSizingDivisor.Set(20));
}

// The receiving layer's text style: a Courier font aligned right and top.
void SetCourierAtLayer(kLayer& layer) {
  fw::LogFont courier;
  // Copies one character less than the field holds, which leaves the last place for the
  // terminating null.
  std::wcsncpy(courier.faceName, L"Courier New", fw::LogFont::kFaceNameSize - 1);
  courier.height = -160;
  ksText* text = layer.GetStyle().GetOrAddText(courier, 2, 0);
  // A failure here leaves only this helper; the calling test carries on.
  ASSERT_NE(text, nullptr);
  text->IncludeBits = ksText::kIncludeFont | ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert;
}

TEST_F(LinkSymbolTest, TheTextNodeComesFromTheLayerOrTheWholeDefaultFace) {
  // No text style at the layer: the whole default face, 12 points, centred.
  drawing_->GetStyle().RemoveText();
  {
    const std::unique_ptr<kShape> icon = Make(1);
    ASSERT_NE(icon, nullptr);
    const ksText* text = icon->GetStyle().Qry_Text();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Font.faceName, L"Liberation Sans Narrow");
    // Heights are negative and count 20 units to the point: 12 points give -240, and the layer's
    // -160 is 8 points.
    EXPECT_EQ(text->Font.height, -240);
    EXPECT_EQ(text->Font.charSet, 1);
    EXPECT_EQ(text->AlignHorz, 1);
    EXPECT_EQ(text->AlignVert, 1);
  }
  // The layer's font and alignments.
  SetCourierAtLayer(*layer_);
  const std::unique_ptr<kShape> icon = Make(1);
  ASSERT_NE(icon, nullptr);
  const ksText* text = icon->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->Font.faceName, L"Courier New");
  EXPECT_EQ(text->Font.height, -160);
  // The 2 and 0 are the alignments that SetCourierAtLayer passed in, in place of the centred 1 and
  // 1.
  EXPECT_EQ(text->AlignHorz, 2);
  EXPECT_EQ(text->AlignVert, 0);
}

TEST_F(LinkSymbolTest, ASymbolWithItsOwnTextNodeKeepsIt) {
  // The library's "Symbol" layer labels its symbol, which then has a text node.
  symbolText_ = L"Photo";
  // The layer offers a different font and different alignments, so the checks below show that a
  // symbol with its own text node takes neither.
  SetCourierAtLayer(*layer_);
  const std::unique_ptr<kShape> icon = Make(1);
  ASSERT_NE(icon, nullptr);
  const ksText* text = icon->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TheText, L"Photo");
  EXPECT_STRNE(text->Font.faceName, L"Courier New");
  EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(text->AlignVert, ksText::kAlignMiddle);
}

// ---- The attachment icon command through the layer's input ----

TEST_F(LinkSymbolTest, TheAttachmentIconCommandPlacesACameraCentredOnTheCursor) {
  window_.cursorKnown = true;
  window_.cursorPos = fw::Point{120, 90};
  SPoint at(120, 90);
  // The cursor is known in window pixels, while the symbol's centre is in drawing units, so the
  // expected point goes through the same device context.
  dc_->DPtoLPPoint(at);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  event_cmd event(&context_, layer_cmd::kAttachmentIcon, L"", L"", L"att-7", L"", L"CAMERA");
  drawing_->Exec_EditorCommand(event);
  auto* link = LastShape<kLinkSymb>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->LinkTarget(), L"att-7");
  EXPECT_EQ(link->Qry_Property(kPropSource), L"links.tvps\\CAMERA");
  EXPECT_EQ(link->Qry_Center(), at);
  std::wstring label;
  ASSERT_NE(drawing_->History().Qry_UndoText(label), 0);
  // The number is looked for within the label, which may hold more text around it.
  EXPECT_NE(label.find(L"#5559"), std::wstring::npos);
  ExpectOneUndoableAction(before, actions);
  Undo();
  EXPECT_TRUE(layer_->Manager().Members().empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LinkSymbolTest, FieldMeasurementsRefusesTheAttachmentIcon) {
  // The layer's name is what brings on the refusal; the cursor and the event are the same as in
  // the test above.
  layer_->SetName(L"Field Measurements");
  window_.cursorKnown = true;
  window_.cursorPos = fw::Point{120, 90};
  const auto before = Bytes();
  event_cmd event(&context_, layer_cmd::kAttachmentIcon, L"", L"", L"att-7", L"", L"CAMERA");
  drawing_->Exec_EditorCommand(event);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].first, L"#5223");
  EXPECT_EQ(boxes_[0].second, static_cast<unsigned>(fw::kMbIconError));
  // No library path was asked for, so the refusal comes before any loading.
  EXPECT_TRUE(paths_.empty());
  EXPECT_EQ(Actions(), 0u);
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace shapes_symbols_link_symbol_test
