// A case whose diagram holds linear shapes (lines, arcs, offset arcs and chains, with heads at
// either end, labels and dimension texts) saves, reopens with every line as it was, and saves
// again to the same "Contents" bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DocTestSupport.h"
#include "document/DocfileMoveProgress.h"
#include "document/DravelinDoc.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/Arc.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/TempTree.h"

namespace document_lines_in_a_case_test {
namespace {

// Saves a case with six differently dressed lines on its "Sketch" layer, reopens it, compares the
// lines and saves again to compare the stream bytes. SketchLines builds the lines, mostly through
// Dressed, and FactsOf reduces each to plain values before the layer takes ownership of it.
// LinesOf gathers the same values from the reopened drawing, so the comparison needs nothing from
// the first document. Each document lives in its own scope and is gone before Contents opens the
// file exclusively.
void NoWait(std::chrono::milliseconds) {}

// What a line of the case looks like from outside, for comparing a reopened one.
struct LineFacts {
  std::string outline;
  SPoint start;
  SPoint end;
  std::uint32_t flags = 0;
  std::uint32_t extraFlags = 0;
  std::uint8_t kind = 0;
  std::int32_t size = 0;
  std::uint8_t position = 0;
  bool dimension = false;
  std::wstring label;

  // The defaulted comparison covers each member, so a fact added to the struct is compared without
  // further code.
  bool operator==(const LineFacts&) const = default;
};

LineFacts FactsOf(const kLnWrap& line) {
  LineFacts facts;
  // The class name stands for the outline's type, so an arc that came back as a straight line
  // would differ even with the same end points.
  facts.outline = line.Outline().GetRuntimeClass()->name;
  facts.start = line.Outline().Qry_StartPoint();
  facts.end = line.Outline().Qry_EndPoint();
  facts.flags = line.GetFlags();
  facts.extraFlags = line.ExtraFlags();
  facts.kind = line.Terminator().kind;
  facts.size = line.Terminator().size;
  facts.position = line.TextPosition();
  facts.dimension = line.Qry_ShowsDimension();
  // A line without a text object keeps an empty label, which looks the same here as a text object
  // holding an empty string.
  if (const ksText* text = line.GetStyle().Qry_Text()) facts.label = text->TheText;
  return facts;
}

// The line with heads of the kind at the ends asked for and a label at the position.
std::unique_ptr<kLnWrap> Dressed(std::unique_ptr<kLnWrap> line, std::uint8_t kind,
                                 std::int32_t size, bool atStart, bool atEnd, std::uint8_t position,
                                 const std::wstring& label) {
  // The two ends have separate flags but share one terminator, so both heads of a line have the
  // same kind and size.
  line->SetFlag(1, kLnWrap::kFlagHeadAtStart, atStart);
  line->SetFlag(1, kLnWrap::kFlagHeadAtEnd, atEnd);
  line->Terminator().kind = kind;
  line->Terminator().SetLength(size);
  line->SetTextPosition(position);
  // An empty label skips GetOrAddText altogether, so the line is not given a text object just to
  // hold nothing.
  if (!label.empty()) {
    fw::LogFont font;
    InitDefaultLogFont(font);
    line->GetStyle().GetOrAddText(font, 1, 1)->SetText(label);
  }
  line->GetStyle().SetLineWeight(20);
  // Comes after all the settings, so what is rebuilt reflects the final heads, label and weight.
  line->Rebuild();
  return line;
}

std::vector<std::unique_ptr<kLnWrap>> SketchLines(kDrawing& drawing, std::int32_t layerId) {
  std::vector<std::unique_ptr<kLnWrap>> lines;
  lines.push_back(Dressed(std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(4000, 0), SPoint(0, 0)),
                          lnTerm::kArrow, 120, true, true, kLnWrap::kTextMiddleRight,
                          L"North wall"));
  // The third point lies 800 above the middle of the 3000 long chord. This line has a head only at
  // its end and the next one only at its start, so a save that swapped the two flags would show
  // up.
  lines.push_back(Dressed(std::make_unique<kLnWrap>(std::make_unique<olArc>(
                              SPoint(0, 1000), SPoint(3000, 1000), SPoint(1500, 1800))),
                          lnTerm::kArrowBar, 80, false, true, kLnWrap::kTextEndLeft, L"Skid"));
  lines.push_back(Dressed(std::make_unique<kLnWrap>(std::make_unique<olOffsetArc>(
                              olArc(SPoint(0, 2500), SPoint(4000, 2500), SPoint(2000, 2700)), 150.0,
                              olOffsetArc::kDefaultRatio, olOffsetArc::kDefaultPosition)),
                          lnTerm::kArrowBarbed, 100, true, false, kLnWrap::kTextStartRight,
                          L"Lane shift"));
  // Four vertices make a chain of three segments, with uneven steps so that a lost or reordered
  // vertex can change the shape.
  SPointArray points;
  for (const SPoint& point :
       {SPoint(0, 4000), SPoint(1000, 4600), SPoint(2500, 4200), SPoint(3500, 5000)}) {
    points.Add(point);
  }
  lines.push_back(Dressed(std::make_unique<kLnWrap>(std::make_unique<olPolyArc>(points)),
                          lnTerm::kArrow, 60, true, true, kLnWrap::kTextStartLeft, L"Path"));
  // A dimension line stretched over the wall, and a highlighter stroke without a label.
  auto dimension = std::make_unique<kLnWrap>(SPoint(0, -600), SPoint(4000, -600), SPoint(0, 0));
  // The line is given its drawing and layer id before it is added to the layer, so the caller must
  // have created that layer already.
  dimension->MakeDimensionLine(&drawing, layerId);
  lines.push_back(std::move(dimension));
  auto stroke = Dressed(std::make_unique<kLnWrap>(SPoint(500, 500), SPoint(900, 700), SPoint(0, 0)),
                        lnTerm::kNone, 0, false, false, kLnWrap::kTextMiddleLeft, L"");
  stroke->SetFlag(kLnWrap::kFlagWord, kLnWrap::kFlagHighlighter, true);
  lines.push_back(std::move(stroke));
  return lines;
}

class LinesInACaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    // With a wait that returns at once, retries of a file operation do not slow the test.
    SetDocfileRetryWaitForTesting(&NoWait);
    // The case names this file as its formset master. The content is plain text, so the test
    // cannot depend on reading a real formset from it.
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
    tree_.MakeDir("cases");
    CDravelinDocHost::Set(&host_);
  }
  void TearDown() override {
    // The host is registered by address and is a member of this fixture, so it is unregistered
    // before it is destroyed.
    CDravelinDocHost::Set(nullptr);
    SetDocfileRetryWaitForTesting(nullptr);
  }

  // Opens the file exclusively, so no document may still hold it. If the open fails, the
  // expectation is recorded and an empty vector returned, which the test's check for an empty
  // first save then catches.
  std::vector<std::uint8_t> Contents() const {
    std::unique_ptr<fw::Storage> root;
    EXPECT_EQ(fw::Storage::Open(path_, fw::kStgmShareExclusive, root), fw::kStgOk);
    return root ? test::ReadStreamBytes(*root, kContentsStream) : std::vector<std::uint8_t>{};
  }

  static std::vector<LineFacts> LinesOf(kDrawing& drawing) {
    std::vector<LineFacts> facts;
    kLayer* layer = drawing.FindLayerByName(L"Sketch");
    // A missing layer gives an empty list, so the comparison fails with a readable difference
    // instead of a null access.
    if (layer == nullptr) return facts;
    for (const auto& member : layer->Manager().Members()) {
      if (const auto* line = dynamic_cast<const kLnWrap*>(member.get())) {
        facts.push_back(FactsOf(*line));
      }
    }
    return facts;
  }

  // Members are initialised in declaration order, and environment_ and path_ both use tree_, so it
  // must stay in front of them.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  std::wstring path_ = tree_.Path("cases/case.qtv");
};

TEST_F(LinesInACaseTest, SavedReopenedAndSavedAgainTheContentsStayTheSame) {
  std::vector<LineFacts> made;
  {
    // A case of the diagram alone: a form page gains its form layer when it is opened.
    auto doc = std::make_unique<CDravelinDoc>();
    doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", L"user", L"pc",
                                      doc->History());
    std::wstring error;
    ASSERT_TRUE(doc->PreparePendingFile(error)) << fw::WideToUtf8(error);
    auto scene = test::MakeScene(L"Scene", 3);
    kLayer* layer = scene->AddLayer(std::wstring(L"Sketch"));
    for (auto& line : SketchLines(*scene, layer->GetId())) {
      // The facts are taken first because the next statement moves the line away. The lists are
      // later compared element by element, so the layer must also keep the lines in this order.
      made.push_back(FactsOf(*line));
      layer->AddShape(std::move(line), 0);
    }
    doc->GetWorkbook()->AppendScene(std::move(scene));
    ASSERT_TRUE(doc->OnSaveDocument(path_)) << fw::WideToUtf8(doc->m_strLastError);
  }
  const std::vector<std::uint8_t> first = Contents();
  ASSERT_FALSE(first.empty());

  {
    CDravelinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_)) << fw::WideToUtf8(doc.m_strLastError);
    kDrawing* scene = doc.GetWorkbook()->FindSceneByName(L"Scene");
    ASSERT_NE(scene, nullptr);
    // Reading the lines loads the layers, so the second save writes them afresh.
    EXPECT_EQ(LinesOf(*scene), made);
    // Nothing has been edited since the open, so the document is marked as modified by hand before
    // it is saved.
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.OnSaveDocument(path_)) << fw::WideToUtf8(doc.m_strLastError);
  }
  // Equality of all bytes is stricter than equal lines: a value that changed from one save to the
  // next would fail here too.
  EXPECT_EQ(Contents(), first);
}

}  // namespace
}  // namespace document_lines_in_a_case_test
