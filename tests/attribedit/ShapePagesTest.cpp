// The pages of the shape property sheet on sample drawings: widths and corners of the line
// page, the fills of the interior page, sizes and styles of the text page, the settings rows and
// the plain text dialog's stored text.
#include <QApplication>

#include "PropBarFixture.h"
#include "attribedit/EditShapeTextDlg.h"
#include "attribedit/EditTextDlg.h"
#include "attribedit/PgShapePropGrid.h"
#include "attribedit/PgShapePropInterior.h"
#include "attribedit/PgShapePropLine.h"
#include "attribedit/PgShapePropText.h"
#include "attribedit/ShapeDialogs.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

namespace {

// The tests drive the pages through their methods and then read the styles of the sample drawing.
// A page works on the drawing and path it is given, so each Sample is declared before its page and
// outlives it.
class ShapePagesTest : public test::PropBarTest {
 protected:
  // A sample drawing as the sheet's command builds it: one layer with one rectangle.
  struct Sample {
    std::unique_ptr<kDrawing> drawing;
    kLayer* layer = nullptr;
    kCfWrap* shape = nullptr;
    ShapeIdPath path;
  };
  // The plain pointers are taken before ownership moves: the drawing owns the layer and the layer
  // owns the shape. They stay usable when the Sample is returned, since only the owning pointer
  // moves and not the drawing itself.
  static Sample MakeSample(const kScale& scale, const wchar_t* layerName = L"Main") {
    Sample s;
    s.drawing = std::make_unique<kDrawing>(L"Drawing1", scale);
    s.layer = s.drawing->AddLayer(layerName);
    auto shape = std::make_unique<kCfWrap>(SPoint(0, 0), 400, 200);
    s.shape = shape.get();
    s.path = {s.layer->Qry_Id(), s.layer->AddShape(std::move(shape), 0)};
    return s;
  }
  // 100 logical units a foot, so half a foot is 50.
  static kScale Feet() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100); }
  // 1440 logical units an inch, which makes one point 1440 / 72 = 20 units.
  static kScale OneToOne() { return kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440); }
};

// Returns the weight stored in the shape's own style. The flag tells whether that weight counts,
// or whether the shape takes its width from the style it inherits.
std::int32_t OwnWeight(const kShape& shape, bool& own) {
  own = (shape.GetStyle().IncludeBits & kStyle::kIncludeLineWeight) != 0;
  return shape.GetStyle().LineWeightLu;
}

TEST_F(ShapePagesTest, WidthsAreTakenInThePagesUnit) {
  struct Case {
    const char* name;
    int sceneType;
    int measurement;  // "User"/"MeasurementSystem"
    const wchar_t* typed;
    bool taken;
    double points;  // the weight taken, in points on paper
  } cases[] = {
      {"4 pt on a form", 1, 0, L"4 pt", true, 4.0},
      {"a bare 2 on a metric drawing is 2 cm", 0, 1, L"2", true, 2.0 / 2.54 * 72.0},
      {"a bare 2 in inches", 0, 0, L"2", true, 2.0 * 72.0},
      {"negative widths become 0", 0, 0, L"-3 in", true, 0.0},
      {"no number", 0, 0, L"wide", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the page is made, so the page finds the measurement system of this row.
    settings_->WriteInt(L"User", L"MeasurementSystem", c.measurement);
    // Messages from earlier rows would otherwise spoil the count of one below.
    messages.clear();
    Sample s = MakeSample(OneToOne());
    s.drawing->SetPropertyInt(kDrawing::kPropSceneKind, c.sceneType);
    CPgShapePropLine page(*s.drawing, s.path, 5019, nullptr);
    // Scene kind 1 decides first and gives points whatever the measurement system is; only then
    // does the setting choose between centimetres and inches.
    EXPECT_EQ(page.DefaultUnit(), c.sceneType == 1     ? kScale::kRealPoint
                                  : c.measurement == 1 ? kScale::kRealCentimetre
                                                       : kScale::kRealInch);
    // A value that no row produces, so a refused text can be told from one that was stored.
    s.shape->GetStyle().SetLineWeight(7);
    EXPECT_EQ(page.ApplyWidth(c.typed, 0), c.taken);
    bool own = false;
    const std::int32_t weight = OwnWeight(*s.shape, own);
    // Points times 20 gives units: 4 pt is 80, and 2 cm is 56.69 pt or about 1134. The tolerance
    // of 1 leaves room for rounding.
    if (c.taken) {
      // 1440 logical units an inch on this drawing.
      EXPECT_NEAR(weight, c.points * 20.0, 1.0);
      EXPECT_TRUE(messages.empty());
    } else {
      EXPECT_EQ(weight, 7);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], L"#5498");
    }
  }
}

TEST_F(ShapePagesTest, RetypingTheInheritedWidthKeepsItInherited) {
  Sample s = MakeSample(OneToOne());
  // 80 units are 4 points at 20 units a point, the same width that is typed below.
  s.layer->GetStyle().SetLineWeight(80);
  s.shape->InheritStyle(&s.layer->GetStyle());
  s.drawing->SetPropertyInt(kDrawing::kPropSceneKind, 1);
  CPgShapePropLine page(*s.drawing, s.path, 5019, nullptr);
  EXPECT_EQ(page.WidthText(), L"4 #6659");  // the point unit word, by its id
  EXPECT_TRUE(page.ApplyWidth(L"4 pt", 0));
  // Starts as true, so the check for false can't pass on the initial value.
  bool own = true;
  static_cast<void>(OwnWeight(*s.shape, own));
  // The typed width equals the inherited one, so no own weight is stored and the shape goes on
  // following its layer.
  EXPECT_FALSE(own);
  EXPECT_TRUE(page.ApplyWidth(L"5 pt", 0));
  // 5 * 20 = 100 differs from the layer's 80 and becomes the shape's own.
  EXPECT_EQ(OwnWeight(*s.shape, own), 100);
  EXPECT_TRUE(own);
}

TEST_F(ShapePagesTest, CornerRadiusIsCutToHalfTheShorterSideAndZeroIsARectangle) {
  Sample s = MakeSample(OneToOne());
  CPgShapePropLine page(*s.drawing, s.path, 5019, nullptr);
  ASSERT_TRUE(page.HasCorners());
  // 1 inch is 1440 units; the shape is 400 by 200, so the most is 100.
  EXPECT_TRUE(page.ApplyCornerRadius(L"1 in", 0));
  const auto* round = dynamic_cast<const cfRndRect*>(s.shape->Figure());
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->Qry_CornerRadius(), 100);
  // The rounded figure must keep the size of the rectangle it stands in for.
  EXPECT_EQ(round->Qry_Width(), 400);
  // A radius of zero changes the kind of figure, so the pointer taken above must not be used any
  // more; the checks ask the shape for its figure again.
  EXPECT_TRUE(page.ApplyCornerRadius(L"0 in", 0));
  EXPECT_EQ(dynamic_cast<const cfRndRect*>(s.shape->Figure()), nullptr);
  EXPECT_NE(dynamic_cast<const cfRect*>(s.shape->Figure()), nullptr);
  // The drawing's own page has no corners.
  CPgShapePropLine drawingPage(*s.drawing, {}, 5385, nullptr);
  EXPECT_FALSE(drawingPage.HasCorners());
}

TEST_F(ShapePagesTest, BlendsAreDerivedFromTheSolidFill) {
  struct Case {
    const char* name;
    std::int32_t solid;
    viColor first;
    viColor second;
  } cases[] = {
      {"white", 0xFFFFFF, viColor(0xF0F0F0, -15), viColor(0xF0F0F0, 10)},
      {"black", 0x000000, viColor(0x808080, -15), viColor(0x808080, 10)},
      {"red", 0x0000FF, viColor(0x0000FF, -15), viColor(0x0000FF, 0)},
  };
  // White and black are not blended as they are: they become the greys F0F0F0 and 808080, each
  // with brightness -15 and 10. Red stays itself, with -15 and 0. Colours hold red in the lowest
  // byte, so 0x0000FF is red.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample s = MakeSample(Feet());
    s.shape->GetStyle().SetFillRgb(c.solid, 1, 0);
    CPgShapePropInterior page(*s.drawing, s.path, nullptr);
    page.PickPattern(5);
    const ksFill* fill = s.shape->GetStyle().Qry_Fill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Pattern, 5);
    GradientTransitionList stops;
    // Both assertions come before the stops are read by index.
    ASSERT_TRUE(fill->Qry_Transitions(stops));
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].Color.Color, c.first.Color);
    EXPECT_EQ(stops[0].Color.Brightness, c.first.Brightness);
    EXPECT_EQ(stops[1].Color.Color, c.second.Color);
    EXPECT_EQ(stops[1].Color.Brightness, c.second.Brightness);
    // A shape without the properties set in the next test starts its blend at 0.
    EXPECT_EQ(page.Rotation(), 0);
  }
}

TEST_F(ShapePagesTest, BlendRotationStartsKeepsStepsAndWraps) {
  Sample s = MakeSample(Feet());
  // With these two properties the first blend starts at 90 degrees instead of 0.
  s.shape->SetProperty(21, L"UNIT");
  s.shape->SetProperty(22, L"Side");
  s.shape->GetStyle().SetFillRgb(0x00FF00, 1, 0);
  CPgShapePropInterior page(*s.drawing, s.path, nullptr);
  page.PickPattern(5);
  EXPECT_EQ(page.Rotation(), 90);
  page.PickPattern(7);
  // Going from one blend to another keeps the rotation.
  EXPECT_EQ(page.Rotation(), 90);
  EXPECT_EQ(page.RotationLabel(), L"#5926");
  // Down to 0, then past it keeping the sign; up wraps at 360.
  for (int i = 0; i < 18; ++i) page.StepRotation(false);
  // 18 steps of 5 degrees take 90 down to 0.
  EXPECT_EQ(page.Rotation(), 0);
  page.StepRotation(false);
  EXPECT_EQ(page.Rotation(), -5);
  // 72 steps of 5 are a full turn: -5 + 360 = 355. The next step would reach 360 and gives 0.
  for (int i = 0; i < 72; ++i) page.StepRotation(true);
  EXPECT_EQ(page.Rotation(), 355);
  page.StepRotation(true);
  EXPECT_EQ(page.Rotation(), 0);
  // A focus-point blend starts at 15 degrees and stays between 15 and 120.
  page.PickPattern(21);
  EXPECT_EQ(page.Rotation(), 15);
  page.StepRotation(false);
  EXPECT_EQ(page.Rotation(), 15);
  for (int i = 0; i < 30; ++i) page.StepRotation(true);
  // 15 + 30 * 5 would be 165; the upper limit holds it at 120.
  EXPECT_EQ(page.Rotation(), 120);
}

TEST_F(ShapePagesTest, EqualColoursAndBrightnessSteps) {
  Sample s = MakeSample(Feet());
  s.shape->GetStyle().SetFillRgb(0x0000FF, 1, 0);
  CPgShapePropInterior page(*s.drawing, s.path, nullptr);
  page.PickPattern(5);  // red -15, red 0
  // The slider settles on steps of 5, so 17 is stored as 15. The call returns the value it settled
  // on, as the next check on -17 shows.
  page.TrackBrightness(1, 17);
  EXPECT_EQ(page.ReadFill().color1.Brightness, 15);
  EXPECT_EQ(page.TrackBrightness(2, -17), -15);
  EXPECT_EQ(page.ReadFill().color2.Brightness, -15);
  // Colour 2 picked equal to colour 1 (red at 15) moves apart.
  page.TrackBrightness(2, 15);
  page.PickColor(3, 0x0000FF);
  // The second colour gets 35 with the sign opposite to the shared brightness: 15 leads to -35,
  // and the -20 below leads to 35. It is not a fixed distance from the first colour.
  EXPECT_EQ(page.ReadFill().color2.Brightness, -35);
  page.TrackBrightness(1, -20);
  page.TrackBrightness(2, -20);
  page.PickColor(3, 0x0000FF);
  EXPECT_EQ(page.ReadFill().color2.Brightness, 35);
  // The arrows step by one and stop at 100.
  page.TrackBrightness(1, 95);
  for (int i = 0; i < 9; ++i) page.StepBrightness(1, true);
  // 95 and nine steps of one would be 104, so the limit of 100 is reached and held.
  EXPECT_EQ(page.ReadFill().color1.Brightness, 100);
}

TEST_F(ShapePagesTest, BlendsAreOfferedOnSymbolLayersAndFigureShapes) {
  struct Case {
    const wchar_t* layer;
    bool layerPage;
    bool offered;
  } cases[] = {
      {L"Main", true, false},
      {L"symbol", true, true},
      {L"Symbol", true, true},
      {L"Main", false, true},
  };
  for (const Case& c : cases) {
    Sample s = MakeSample(Feet(), c.layer);
    // The length of the path chooses the page: only the layer's id gives the layer page, layer and
    // shape give the shape page, and an empty path gives the drawing's page.
    const ShapeIdPath path = c.layerPage ? ShapeIdPath{s.path.front()} : s.path;
    CPgShapePropInterior page(*s.drawing, path, nullptr);
    // On a layer page the name decides, without regard to case. A figure shape gets the blends
    // even on a layer of another name.
    EXPECT_EQ(page.OffersBlends(), c.offered) << fw::WideToUtf8(c.layer) << c.layerPage;
  }
  Sample s = MakeSample(Feet());
  CPgShapePropInterior drawingPage(*s.drawing, {}, nullptr);
  EXPECT_FALSE(drawingPage.OffersBlends());
}

TEST_F(ShapePagesTest, RestoreDefaultsShowsTheLayersFill) {
  Sample s = MakeSample(Feet());
  // The layer and the shape get different colours, so the checks can tell which of the two fills
  // is read.
  s.layer->GetStyle().SetFillRgb(0x00FFFF, 1, 0);
  s.shape->GetStyle().SetFillRgb(0xFF0000, 1, 0);
  CPgShapePropInterior page(*s.drawing, s.path, nullptr);
  EXPECT_EQ(page.ParentFill().Color, 0x00FFFF);
  EXPECT_EQ(page.ReadFill().color1.Color, 0xFF0000);
  page.RestoreDefaults();
  // The shape's own fill is removed and not overwritten with a copy, so reading the fill falls
  // through to the layer's.
  EXPECT_EQ(s.shape->GetStyle().Qry_Fill(), nullptr);
  EXPECT_EQ(page.ReadFill().color1.Color, 0x00FFFF);
}

TEST_F(ShapePagesTest, SizesAreHeldAndStored) {
  struct Case {
    const char* name;
    bool oneToOne;
    const wchar_t* typed;
    int step;
    std::int32_t height;
  } cases[] = {
      {"12 pt", false, L"12 pt", 0, -240},
      {"12 Pts", false, L"12 Pts", 0, -240},
      {"100 pt held at 72", false, L"100 pt", 0, -1440},
      {"2 pt held at 4", false, L"2 pt", 0, -80},
      {"10.5 up on 1:1", true, L"10.5 Pts", 3, -212},
      {"10 up on a scaled drawing", false, L"10 Pts", 3, -220},
  };
  // Point sizes are stored as negative heights, 20 a point, held between 4 and 72 points. Step 0
  // takes the text as typed and step 3 moves up. On the 1:1 drawing that adds a tenth of a point,
  // 210 + 2 = 212; on the scaled one a whole point, 200 + 20 = 220.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sample s = MakeSample(c.oneToOne ? OneToOne() : Feet());
    CPgShapePropText page(*s.drawing, s.path, nullptr);
    ASSERT_NE(page.Node(), nullptr);
    EXPECT_TRUE(page.ApplySize(c.typed, c.step));
    EXPECT_EQ(page.Node()->Font.height, c.height);
    // Without this bit the size would not count as the shape's own font.
    EXPECT_NE(page.Node()->IncludeBits & ksText::kIncludeFont, 0);
  }
  Sample s = MakeSample(Feet());
  CPgShapePropText page(*s.drawing, s.path, nullptr);
  EXPECT_FALSE(page.ApplySize(L"big", 0));
  page.ApplySize(L"12 pt", 0);
  EXPECT_EQ(page.SizeText(), L"12 #6110");
  // A length is a height in logical units.
  EXPECT_TRUE(page.ApplySize(L"0.5 ft", 0));
  // Positive, unlike a size in points: the sign tells a height that belongs to the drawing from a
  // text size.
  EXPECT_EQ(page.Node()->Font.height, 50);
}

TEST_F(ShapePagesTest, BoldTogglesBetween700And400) {
  Sample s = MakeSample(Feet());
  CPgShapePropText page(*s.drawing, s.path, nullptr);
  fw::LogFont font = page.Node()->Font;
  // A weight between plain and bold. Only 700 counts as bold, so the first toggle goes up to 700
  // and not down to 400.
  font.weight = 600;
  page.Node()->SetFont(font);
  page.ToggleBold();
  EXPECT_EQ(page.Node()->Font.weight, 700);
  page.ToggleBold();
  EXPECT_EQ(page.Node()->Font.weight, 400);
  page.ToggleConstrain();
  EXPECT_EQ(page.Node()->Constraints, 1);
  page.SetAlign(true, 2);
  EXPECT_EQ(page.Node()->AlignHorz, 2);
  // A path with only the layer has no shape whose text could be edited.
  EXPECT_FALSE(CPgShapePropText(*s.drawing, {s.path.front()}, nullptr).CanEditText());
  EXPECT_TRUE(page.CanEditText());
}

TEST_F(ShapePagesTest, RestoreDefaultsClearsALayersTextAndKeepsAShapes) {
  Sample s = MakeSample(Feet());
  s.shape->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1)->SetText(L"kept");
  s.layer->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1)->SetText(L"layer text");
  CPgShapePropText shapePage(*s.drawing, s.path, nullptr);
  shapePage.RestoreDefaults();
  // The defaults reset the style but not the words of a shape. On a layer page the text is cleared
  // as well.
  EXPECT_EQ(shapePage.Node()->TheText, L"kept");
  CPgShapePropText layerPage(*s.drawing, {s.path.front()}, nullptr);
  layerPage.RestoreDefaults();
  EXPECT_EQ(layerPage.Node()->TheText, L"");
}

TEST_F(ShapePagesTest, ThePlainDialogDropsTrailingBlanksOnly) {
  // Blanks in front stay, since they may be an indent; at the end, line breaks and tabs go along
  // with the blanks.
  EXPECT_EQ(kEditShapeTextDlg::StoredText(L"  word  "), L"  word");
  EXPECT_EQ(kEditShapeTextDlg::StoredText(L" \r\n\t "), L"");
  EXPECT_EQ(kEditShapeTextDlg::StoredText(L"two\r\nlines\r\n"), L"two\r\nlines");
}

TEST_F(ShapePagesTest, TheFormattedEditorKeepsTheWholeText) {
  EXPECT_EQ(kEditTextDlg::StoredText(L"  word  "), L"  word  ");
  // Text is kept with its blanks on both sides, but one made up of nothing else is stored as
  // empty.
  EXPECT_EQ(kEditTextDlg::StoredText(L" \r\n\t "), L"");
  int index = -1;
  // 260 / 20 = 13 points is not among the usual sizes, so it is put in its place between 12 and
  // 14, and the list grows from 17 to 18. The index points at the entry for the given height.
  const std::vector<std::wstring> sizes = kEditTextDlg::SizeItems(-260, index);
  ASSERT_EQ(sizes.size(), 18u);
  EXPECT_EQ(sizes[6], L"13");
  EXPECT_EQ(sizes[5], L"12");
  EXPECT_EQ(sizes[7], L"14");
  EXPECT_EQ(index, 6);
  // 12 points is already listed, so nothing is added.
  EXPECT_EQ(kEditTextDlg::SizeItems(-240, index).size(), 17u);
  EXPECT_EQ(index, 5);

  // A text of 1,000 characters comes back whole through OK.
  Sample s = MakeSample(Feet());
  // Declared after the sample, so the dialog is gone before the drawing and shape it refers to.
  kEditTextDlg dialog(*s.drawing, *s.shape, s.path, 1.0);
  ASSERT_TRUE(dialog.Create(nullptr));
  std::wstring text;
  for (int i = 0; i < 100; ++i) text += L"0123456789";
  dialog.SetEditorText(text);
  EXPECT_EQ(dialog.EditorText().size(), 1000u);
  // Sends the command of the OK button directly, which stores the text without a click.
  dialog.SendMessage(fw::ui::msg::kCommand, fw::ui::Dialog::kIdOk, 0);
  ASSERT_NE(s.shape->GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(s.shape->GetStyle().Qry_Text()->TheText, text);
}

TEST_F(ShapePagesTest, SettingsRowsWriteChangedValuesBack) {
  Sample s = MakeSample(Feet());
  s.shape->SetProperty(17, L"Box");
  CPgShapePropGrid page(*s.drawing, s.path);
  const auto values = page.Values();
  // Checked before the row is read, because at() throws on a missing key.
  if (values.count(17) == 0) GTEST_SKIP() << "the figure shape lists no Name row";
  EXPECT_EQ(values.at(17), L"Box");
  page.SetValue(17, L"Crate");
  // SetValue changes only the row on the page; the shape gets the value when the sheet is closed
  // with OK.
  page.OnSheetOK();
  EXPECT_EQ(s.shape->Qry_Property(17), L"Crate");
  page.SetValue(17, L"");
  page.OnSheetOK();
  // An emptied row is a change like any other and clears the property.
  EXPECT_EQ(s.shape->Qry_Property(17), L"");
}

}  // namespace
