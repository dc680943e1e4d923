// Job loading on job files written as the main program writes them (and one made by iconv):
// the header, slide selectors and slide numbers, table cells and their registration, highlight
// cells, links and labels, the media sections with their defaults, the progress positions and
// counts that are no number.
#include "vexslide/run/JobLoader.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/run/ProgressBar.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/JobWriter.h"

namespace vexslide_run_job_loader_test {
namespace {

using Store = vex::FormItemInfoCls;

// Slot 0 of a record list holds no record, so reading starts at 1 and the first text returned is
// record 1. Each field is followed by a bar, also the last one, which keeps blank trailing fields
// visible: "0|Only|||0|".
std::vector<std::wstring> Joined(const Store::RecordList& list) {
  std::vector<std::wstring> texts;
  for (std::size_t i = 1; i < list.size(); ++i) texts.push_back(Store::JoinRecord(list[i], L'|'));
  return texts;
}

// Records the loading position of each UpdatePB from the fill it leaves.
struct PositionView : vex::ProgressView {
  // The vector belongs to the fixture and is only pointed at, so it has to outlive the bar that
  // holds this view.
  std::vector<int>* positions;
  int total;
  PositionView(std::vector<int>* p, int t) : positions(p), total(t) {}
  void Refresh(const vex::frmProgressBar& bar) override {
    // The bar offers only a fraction, so the position is calculated back from it: 3 of 11 gives
    // about 0.2727, times 11 is 3 again. Rounding is needed because the product can land just
    // below the whole number, which a plain cast would cut to 2.
    positions->push_back(static_cast<int>(std::lround(bar.FillFraction() * total)));
  }
  void Pump() override {}
  void Close() override {}
};

// The order of the members matters: they are destroyed in reverse, so the progress bar with its
// view goes before the vector the view writes to.
struct JobLoaderTest : ::testing::Test {
  test::TempTree tree;
  vex::ErrorClass log;
  Store store;
  std::vector<int> positions;
  std::unique_ptr<vex::frmProgressBar> progress;
  std::wstring jobPath = tree.Path("job.ini");

  void SetUp() override {
    log.SetLogFilePath(tree.Path() + L"/");
    log.SetLogFileName(L"tmp_job.log");
  }
  // The factory is static and captures this fixture, so it must be cleared before the fixture is
  // gone, or a bar made by a later test could call into a dead object.
  void TearDown() override { vex::frmProgressBar::SetViewFactory({}); }

  // The progress window, reporting positions against total.
  vex::frmProgressBar& Progress(int total) {
    // The factory is installed before the bar is built, so it is in place whenever the bar asks
    // for its view. A second call destroys the earlier bar, which invalidates references to it,
    // and goes on adding to the same positions.
    vex::frmProgressBar::SetViewFactory(
        [this, total] { return std::make_unique<PositionView>(&positions, total); });
    progress = std::make_unique<vex::frmProgressBar>(log);
    return *progress;
  }

  // One number serves as the item count, as the total and as the scale of the bar. With no media
  // to follow, the bar therefore ends full at the last form item.
  vex::FormItemsLoaded LoadForms(std::int16_t count) {
    return vex::LoadFormItems(store, log, jobPath, count, count, Progress(count));
  }
};

// Binary mode keeps "\r\n" as it is. A file that can't be opened gives a blank text, which the
// deck name test relies on to mean that nothing was logged.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<int> OneTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

TEST_F(JobLoaderTest, HeaderCountsAndOutputPath) {
  test::JobWriter job(jobPath);
  // Section and key names are spelled in mixed case on purpose: the lookups have to ignore case.
  job.Set(L"HOSTAPP", L"stringfile", L"C:\\lang\\en.ini")
      .Set(L"Counts", L"DIAGRAMS", L"2")
      .Set(L"counts", L"Photos", L"3")
      .Set(L"counts", L"videos", L"1")
      .Set(L"counts", L"customimages", L"4")
      .Set(L"formtext", L"itemcount", L"7");
  std::wstring output = L"C:\\out\\deck.pptx";
  vex::JobHeader header;
  // The output path goes in with the command line's value and is changed only if the job has a
  // say. This job has no DKVFileName, so the value must come back as it went in.
  vex::ReadJobHeader(jobPath, header, output, L"", log);
  EXPECT_EQ(header.diagramCount, 2);
  EXPECT_EQ(header.photoCount, 3);
  EXPECT_EQ(header.videoCount, 1);
  EXPECT_EQ(header.customImageCount, 4);
  EXPECT_EQ(header.formTextCount, 7);
  EXPECT_EQ(header.stringFile, L"C:\\lang\\en.ini");
  EXPECT_EQ(output, L"C:\\out\\deck.pptx");

  const std::wstring other = tree.Path("other.pptx");
  // A written name replaces the given path, and so does a blank one, which leaves no output path
  // at all. Only a key that isn't there keeps the given path.
  const struct {
    std::wstring dkv;  // "-": key not written
    std::wstring output;
  } cases[] = {{other, other}, {L"", L""}, {L"-", L"C:\\given.pptx"}};
  for (const auto& c : cases) {
    test::JobWriter job(tree.Path("header.ini"));
    job.Set(L"HostApp", L"StringFile", L"s.ini");
    if (c.dkv != L"-") job.Set(L"HostApp", L"DKVFileName", c.dkv);
    std::wstring path = L"C:\\given.pptx";
    vex::JobHeader empty;
    vex::ReadJobHeader(job.Path(), empty, path, L"", log);
    EXPECT_EQ(path, c.output);
    // The job has no counts, and a missing count reads as 0 rather than as an error.
    EXPECT_EQ(empty.formTextCount + empty.photoCount + empty.diagramCount, 0);
  }

  // A count that is no number stops the read there; what came before it stays.
  test::JobWriter broken(tree.Path("broken.ini"));
  broken.Set(L"counts", L"diagrams", L"2").Set(L"counts", L"photos", L"x");
  broken.Set(L"HostApp", L"StringFile", L"s.ini");
  // The header is filled while the file is read, so it shows how far the read came: diagrams is 2,
  // photos failed and StringFile, though present in the job, was not reached.
  vex::JobHeader partial;
  std::wstring path = L"C:\\given.pptx";
  EXPECT_THROW(vex::ReadJobHeader(broken.Path(), partial, path, L"", log), vex::VexError);
  EXPECT_EQ(partial.diagramCount, 2);
  EXPECT_EQ(partial.photoCount, 0);
  EXPECT_EQ(partial.stringFile, L"");
}

// The job's deck name stays beside the job and away from the templates, the job file and what
// is no regular file: a relative name is taken from the job file's folder, wherever the run
// started; a refused one leaves the command line's output, with its reason in the run log.
TEST_F(JobLoaderTest, DeckNameOfTheJobIsCheckedAndTakenFromTheJobFolder) {
  tree.WriteFile("jobs/job.ini");
  tree.WriteFile("templates/Cover.pptx", "template");
  tree.WriteFile("decks/old.pptx", "old deck");
  const std::filesystem::path jobs = tree.Root() / "jobs";
  ::mkfifo((jobs / "fifo.pptx").c_str(), 0666);
  std::filesystem::create_directory(jobs / "folder.pptx");
  // Two links with harmless names, one to the job file and one to a template. They are refused
  // only if the check follows the link to its target; comparing names would let them pass.
  std::filesystem::create_symlink("job.ini", jobs / "link.pptx");
  std::filesystem::create_symlink("../templates/Cover.pptx", jobs / "cover-link.pptx");
  const std::wstring job = tree.Path("jobs/job.ini");
  const std::wstring templates = tree.Path("templates");
  const std::wstring given = tree.Path("given.pptx");
  // Accepted names are joined to the job's folder as text, with backslashes and ".." left as
  // written. An existing deck such as old.pptx is accepted. The template folder is refused as a
  // whole: the folder itself, Cover.pptx in it and New.pptx, which doesn't exist yet.
  const struct {
    std::wstring dkv;
    std::wstring output;  // empty: refused, the command line's output stays
    const wchar_t* why;
  } cases[] = {
      {L"deck.pptx", tree.Path("jobs/deck.pptx"), nullptr},
      {L"sub\\deck.pptx", tree.Path("jobs/sub\\deck.pptx"), nullptr},
      {L"..\\decks\\old.pptx", tree.Path("jobs/..\\decks\\old.pptx"), nullptr},
      {tree.Path("decks/new.pptx"), tree.Path("decks/new.pptx"), nullptr},
      {tree.Path("templates/Cover.pptx"), L"", L"it is in the template folder"},
      {tree.Path("templates/New.pptx"), L"", L"it is in the template folder"},
      {L"..\\templates", L"", L"it is in the template folder"},
      {L"cover-link.pptx", L"", L"it is in the template folder"},
      {L"job.ini", L"", L"it is the job file"},
      {L"link.pptx", L"", L"it is the job file"},
      {L"fifo.pptx", L"", L"it is not a regular file"},
      {L"folder.pptx", L"", L"it is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.dkv));
    test::JobWriter writer(job);
    writer.Set(L"HostApp", L"DKVFileName", c.dkv);
    // Each case logs into a file of its own beside the job. It is removed first because the log
    // appends, and an earlier refusal would then spoil the check that an accepted name logs
    // nothing.
    vex::ErrorClass runLog;
    runLog.SetLogFilePath(tree.Path("jobs") + L"/");
    runLog.SetLogFileName(L"tmp_job.log");
    std::filesystem::remove(jobs / "tmp_job.log");
    std::wstring output = given;
    vex::JobHeader header;
    vex::ReadJobHeader(job, header, output, templates, runLog);
    const std::string logged = ReadText(jobs / "tmp_job.log");
    if (c.why == nullptr) {
      EXPECT_EQ(output, c.output);
      EXPECT_EQ(logged, "");
    } else {
      // A refusal doesn't throw. The run keeps the command line's path, and the log entry names
      // both the key and the reason.
      EXPECT_EQ(output, given);
      EXPECT_NE(logged.find("DKVFileName"), std::string::npos) << logged;
      EXPECT_NE(logged.find(fw::WideToUtf8(c.why)), std::string::npos) << logged;
    }
  }
  // Reading the header only decides on a name, so the template that two of the cases point at must
  // be unchanged.
  EXPECT_EQ(ReadText(tree.Root() / "templates" / "Cover.pptx"), "template");
}

TEST_F(JobLoaderTest, FormItemsSlidesTablesHighlightsLinksAndLabels) {
  test::JobWriter job(jobPath);
  job.Set(L"FormItem1", L"Name", L"Intro").Set(L"FormItem1", L"Type", L"fiText");
  job.Set(L"FormItem1", L"Value", L"before");
  // A selector isn't stored as a form item. It raises the slide number, so Intro before it belongs
  // to slide 0 and the items after it to slide 1.
  job.Set(L"FormItem2", L"NAME", L"slideSELECTOR").Set(L"FormItem2", L"VALUE", L"Cover.pptx");
  // Two tables on slide 1: only the first registers a form item.
  job.Set(L"FormItem3", L"Name", L"c1").Set(L"FormItem3", L"Value", L"a<br />b");
  job.Set(L"FormItem3", L"Type", L"fiText").Set(L"FormItem3", L"tablename", L"T1");
  job.Set(L"FormItem3", L"row", L"1").Set(L"FormItem3", L"column", L"2");
  job.Set(L"FormItem4", L"Name", L"c2").Set(L"FormItem4", L"TableName", L"T2");
  job.Set(L"FormItem4", L"Row", L"2").Set(L"FormItem4", L"Value", L"v");
  // Highlight cells: with a value; empty in a table; empty without a table.
  job.Set(L"FormItem5", L"Type", L"FIHIGHLIGHTRGN").Set(L"FormItem5", L"Value", L"h<br />v");
  job.Set(L"FormItem5", L"TableName", L"T1").Set(L"FormItem5", L"Row", L"3");
  job.Set(L"FormItem6", L"Type", L"fiHighlightRgn").Set(L"FormItem6", L"Value", L"");
  job.Set(L"FormItem6", L"TableName", L"T1").Set(L"FormItem6", L"Row", L"4");
  job.Set(L"FormItem7", L"Name", L"Hl").Set(L"FormItem7", L"Type", L"fiHighlightRgn");
  job.Set(L"FormItem8", L"Name", L"SlideSelector").Set(L"FormItem8", L"Value", L"Body.pptx");
  // Numbered links and a single link, with a label.
  job.Set(L"FormItem9", L"Name", L"Notes").Set(L"FormItem9", L"Value", L"x<br />y");
  job.Set(L"FormItem9", L"Type", L"fiEvidLink").Set(L"FormItem9", L"Label", L"Notes label");
  // The single link is set before the numbered ones, yet it is stored behind them: its place
  // depends on the key and not on the order in the file.
  job.Set(L"FormItem9", L"LinkReference", L"Diagram3");
  job.Set(L"FormItem9", L"linkreference1", L"Diagram1");
  job.Set(L"FormItem9", L"LinkReference2", L"Photo2");
  job.Set(L"FormItem9", L"LinkReferenceCount", L"2");
  job.Set(L"FormItem10", L"Name", L"One").Set(L"FormItem10", L"LinkReference", L"Photo1");
  // A table after the second selector registers again.
  job.Set(L"FormItem11", L"Name", L"c3").Set(L"FormItem11", L"TableName", L"T2");
  job.Set(L"FormItem11", L"Row", L"1").Set(L"FormItem11", L"Column", L"1");

  const vex::FormItemsLoaded loaded = LoadForms(11);

  // Slot 0 stays blank, so the index of a template is also its slide number: Cover.pptx is slide 1
  // and Body.pptx slide 2.
  EXPECT_EQ(loaded.slideTemplates, (std::vector<std::wstring>{L"", L"Cover.pptx", L"Body.pptx"}));
  EXPECT_FALSE(loaded.tableWithoutSlide);
  EXPECT_EQ(loaded.position, 11);
  // The bar moves one step for each of the 11 items, also for selectors and table cells that add
  // no form item.
  EXPECT_EQ(positions, OneTo(11));
  // Slide 1 has cells of T1 and T2 but one table record, for T1; slide 2 starts anew and registers
  // T2. Notes has link count 3, from two numbered links plus the single one. Its label follows as
  // a separate record named "lbl" plus the item's name, on the same slide.
  EXPECT_EQ(Joined(store.FormItems()),
            (std::vector<std::wstring>{
                L"0|Intro|before|fiText|0|",
                L"1|T1||fiText||",
                L"1|Hl||fiHighlightRgn|0|",
                L"2|Notes|x<br />y|fiEvidLink|3|Diagram1|Photo2|Diagram3|",
                L"2|lblNotes|Notes label|fiEvidLink||",
                L"2|One|||1|Photo1|",
                L"2|T2||fiText||",
            }));
  // Only plain cells have "<br />" turned into a line break, as in "a\r\nb"; form items and
  // highlight cells keep the tag. A cell without a column gets 0. The blank highlight of row 4 is
  // stored here as an ordinary cell.
  EXPECT_EQ(Joined(store.TableItems()), (std::vector<std::wstring>{
                                            L"1|T1|1|2|a\r\nb|",
                                            L"1|T2|2|0|v|",
                                            L"1|T1|4|0||",
                                            L"2|T2|1|1||",
                                        }));
  // A highlight cell lands here only with both a table and a value. FormItem6 lacks the value and
  // FormItem7 lacks the table, so they went to the table cells and the form items instead.
  EXPECT_EQ(Joined(store.HighlightTableItems()), (std::vector<std::wstring>{L"1|T1|3|h<br />v|"}));
}

TEST_F(JobLoaderTest, TableWithoutSlide) {
  // The flag is about the whole job, not about the single cell: one selector anywhere, even after
  // the table, clears it. The table is registered on slide 0 either way.
  const struct {
    const char* name;
    bool selectorAfter;
    bool tableWithoutSlide;
  } cases[] = {{"table alone", false, true}, {"table, then a selector", true, false}};
  for (const auto& c : cases) {
    test::JobWriter job(jobPath);
    job.Set(L"FormItem1", L"Name", L"c").Set(L"FormItem1", L"TableName", L"T");
    job.Set(L"FormItem1", L"Row", L"1");
    job.Set(L"FormItem2", L"Name", c.selectorAfter ? L"SlideSelector" : L"x");
    // A fresh store keeps the records of the previous case out. Without it, record 1 would still
    // be the one from the first case and the check below would prove nothing for the second.
    store = Store();
    const vex::FormItemsLoaded loaded = LoadForms(2);
    EXPECT_EQ(loaded.tableWithoutSlide, c.tableWithoutSlide) << c.name;
    EXPECT_EQ(Joined(store.FormItems()).at(0), L"0|T||fiText||") << c.name;
  }
}

// With a count of 0 the loader leaves the store alone, so a table name set beforehand is still
// there. The list of templates holds just its blank slot 0, and the bar doesn't move.
TEST_F(JobLoaderTest, NoFormItems) {
  test::JobWriter job(jobPath);
  store.SetTableName(L"kept");
  const vex::FormItemsLoaded loaded = LoadForms(0);
  EXPECT_EQ(loaded.position, 0);
  EXPECT_EQ(loaded.slideTemplates.size(), 1u);
  EXPECT_FALSE(loaded.tableWithoutSlide);
  EXPECT_TRUE(positions.empty());
  EXPECT_EQ(store.TableScratch()[1], L"kept");
}

TEST_F(JobLoaderTest, MediaSectionsContinueThePosition) {
  test::JobWriter job(jobPath);
  job.Set(L"Photo1", L"width", L"640").Set(L"Photo1", L"height", L"480");
  job.Set(L"Photo1", L"path", L"/tmp/p1.png").Set(L"Photo1", L"name", L"Front");
  job.Set(L"Photo1", L"guid", L"{p1}").Set(L"Photo1", L"DESCRIP", L"desc");
  job.Set(L"Photo1", L"classificationMetaitem", L"MetaItem2");
  job.Set(L"Photo1", L"MetaItem1", L"PhotoSecurityClass").Set(L"Photo1", L"Label1", L"Class");
  job.Set(L"Photo1", L"Text1", L"Secret").Set(L"Photo1", L"Type1", L"fiCombo");
  job.Set(L"Photo1", L"MetaItem2", L"photosecurityclass").Set(L"Photo1", L"Label2", L"L2");
  job.Set(L"Photo1", L"Text2", L"not a class").Set(L"Photo1", L"Type2", L"fiText");
  job.Set(L"Photo1", L"ItemCount", L"2");
  job.Set(L"Photo2", L"name", L"Back");
  job.Set(L"Video1", L"path", L"/tmp/v.mp4").Set(L"Video1", L"name", L"video");
  job.Set(L"Video1", L"width", L"999").Set(L"Video1", L"guid", L"{v}");
  job.Set(L"Video1", L"MetaItem1", L"VideoSecurityClass").Set(L"Video1", L"Text1", L"Conf");
  job.Set(L"Video1", L"MetaItem2", L"VIDEOSECURITYCLASS").Set(L"Video1", L"Text2", L"no");
  job.Set(L"Video1", L"ItemCount", L"2");
  job.Set(L"Diagram1", L"path", L"/tmp/d1.png").Set(L"Diagram1", L"hostform", L"Scene");
  job.Set(L"Diagram1", L"linkcount", L"2").Set(L"Diagram1", L"link1", L"{p1},1,2,3,4");
  job.Set(L"Diagram1", L"LINK2", L"{v},5,6,7,8");
  job.Set(L"Diagram2", L"width", L"1200").Set(L"Diagram2", L"height", L"600");
  job.Set(L"Diagram2", L"whr", L"2,000000").Set(L"Diagram2", L"classification", L"C");
  job.Set(L"CustomImage1", L"width", L"10").Set(L"CustomImage1", L"height", L"20");
  job.Set(L"CustomImage1", L"path", L"/tmp/c.png").Set(L"CustomImage1", L"name", L"Map");
  job.Set(L"CustomImage1", L"guid", L"{c}");
  job.Set(L"logo", L"width", L"64").Set(L"Logo", L"Height", L"32").Set(L"LOGO", L"path", L"l.png");

  vex::JobHeader header;
  // Three form items plus 2 photos, 1 video, 2 diagrams and 1 custom image make the total of 9.
  // The position starts at 3, as if the form items had been loaded, and the media steps run from 4
  // to 9.
  header.formTextCount = 3;
  header.photoCount = 2;
  header.videoCount = 1;
  header.diagramCount = 2;
  header.customImageCount = 1;
  std::int16_t position = 3;
  // No form items are loaded in this test, so the containers are set up here by hand before the
  // media records go in.
  store.InitializeContainers();
  vex::LoadMediaItems(store, log, jobPath, header, 9, Progress(9), position);

  EXPECT_EQ(position, 9);
  EXPECT_EQ(positions, (std::vector<int>{4, 5, 6, 7, 8, 9}));
  // The class text "Secret" comes from the meta item PhotoSecurityClass, and the later one in
  // lower case doesn't replace it. The classificationMetaitem key is stored as "MetaItem2" but
  // doesn't choose the text. Photo2 shows that missing keys become blank fields and a missing
  // ItemCount becomes 0.
  EXPECT_EQ(
      Joined(store.PhotoItems()),
      (std::vector<std::wstring>{
          L"Photo1|640|480|/tmp/p1.png|Front|desc|{p1}|Secret|MetaItem2|2|"
          L"PhotoSecurityClass|Class|Secret|fiCombo|photosecurityclass|L2|not a class|fiText|",
          L"Photo2||||Back|||||0|",
      }));
  // The job gives the video a width of 999, but the two fields behind the name stay blank: a
  // video's size is not taken over.
  EXPECT_EQ(Joined(store.VideoItems()),
            (std::vector<std::wstring>{L"Video1|||/tmp/v.mp4|video||{v}|Conf||2|"
                                       L"VideoSecurityClass||Conf||VIDEOSECURITYCLASS||no||"}));
  // Diagram1 has no size or ratio and gets 100, 100 and 1.0. Diagram2 shows that the ratio is kept
  // as text, comma included, and isn't parsed as a number.
  EXPECT_EQ(Joined(store.DiagramItems()),
            (std::vector<std::wstring>{
                L"Diagram1|100|100|/tmp/d1.png|1.0||Scene|2|{p1},1,2,3,4|{v},5,6,7,8|",
                L"Diagram2|1200|600||2,000000|C||0|",
            }));
  EXPECT_EQ(Joined(store.CustomImageItems()),
            (std::vector<std::wstring>{L"CustomImage1|10|20|/tmp/c.png|Map|{c}|"}));
  // The logo has no count in the header and no step in the progress. It is a single section with
  // three fields, found here under three spellings of its name.
  EXPECT_EQ(store.LogoFields(), (Store::Record{L"64", L"32", L"l.png"}));
}

// Counts far beyond what a job holds stand for the sections and keys it has: the form items end
// at the first missing section, links and meta items at the first missing numbered key, and what
// is stored counts only those (a job of about 10 KB once cost minutes and gigabytes).
TEST_F(JobLoaderTest, CountsEndAtTheFirstMissingSectionOrKey) {
  test::JobWriter job(jobPath);
  // 32767 is the largest value a 16-bit count can hold, so it passes the header's range check and
  // tests the loops themselves.
  job.Set(L"FormText", L"ItemCount", L"32767");
  job.Set(L"FormItem1", L"Name", L"Notes").Set(L"FormItem1", L"LinkReferenceCount", L"32767");
  // A key with a blank value still exists, so it counts and doesn't end the list. Numbered links 1
  // and 2 plus the single link give a stored count of 3, with the blank one in the middle.
  job.Set(L"FormItem1", L"LinkReference1", L"Diagram1").Set(L"FormItem1", L"LinkReference2", L"");
  // A gap: LinkReference4 is not reached.
  job.Set(L"FormItem1", L"LinkReference4", L"Photo9").Set(L"FormItem1", L"LinkReference", L"P1");
  job.Set(L"FormItem2", L"Name", L"Only").Set(L"FormItem2", L"LinkReferenceCount", L"32767");
  // FormItem3 is missing: FormItem4 is not reached.
  job.Set(L"FormItem4", L"Name", L"Late");
  job.Set(L"Photo1", L"ItemCount", L"32767").Set(L"Photo1", L"MetaItem1", L"Weather");
  // Label2 alone doesn't make a second meta item: the MetaItem key decides, and MetaItem2 is
  // missing, so the stored count is 1.
  job.Set(L"Photo1", L"Text1", L"Rain").Set(L"Photo1", L"Label2", L"no MetaItem2");
  job.Set(L"Video1", L"ItemCount", L"32767");
  job.Set(L"Diagram1", L"linkcount", L"32767").Set(L"Diagram1", L"link1", L"{p1},1,2,3,4");
  // Padding to the size of the job that once took minutes.
  for (int i = 0; i < 100; ++i)
    job.Set(L"padding", L"key" + std::to_wstring(i), std::wstring(40, L'x'));

  vex::JobHeader header;
  std::wstring output;
  vex::ReadJobHeader(jobPath, header, output, L"", log);
  ASSERT_EQ(header.formTextCount, 32767);
  const vex::FormItemsLoaded loaded = vex::LoadFormItems(store, log, jobPath, header.formTextCount,
                                                         header.formTextCount, Progress(32767));
  EXPECT_EQ(positions, OneTo(2)) << "only the items there are";
  // The position jumps to the full count although two items were read, so media loaded afterwards
  // would continue where the total expects them.
  EXPECT_EQ(loaded.position, 32767) << "the rest of the count is passed over";
  EXPECT_EQ(Joined(store.FormItems()), (std::vector<std::wstring>{
                                           L"0|Notes|||3|Diagram1||P1|",
                                           L"0|Only|||0|",
                                       }));

  vex::JobHeader media;
  media.photoCount = media.videoCount = media.diagramCount = 1;
  std::int16_t position = 0;
  vex::LoadMediaItems(store, log, jobPath, media, 3, Progress(3), position);
  // The stored counts are those of the entries really present: 1 for the photo and the diagram, 0
  // for the video, which has no MetaItem1. Code that walks a record by its count therefore stays
  // inside it.
  EXPECT_EQ(Joined(store.PhotoItems()),
            (std::vector<std::wstring>{L"Photo1|||||||||1|Weather||Rain||"}));
  EXPECT_EQ(Joined(store.VideoItems()), (std::vector<std::wstring>{L"Video1|||||||||0|"}));
  EXPECT_EQ(Joined(store.DiagramItems()),
            (std::vector<std::wstring>{L"Diagram1|100|100||1.0|||1|{p1},1,2,3,4|"}));
}

TEST_F(JobLoaderTest, CountThatIsNoNumberThrows) {
  // The counts are 16-bit, so 40000 and 99999 overflow, while 1.5 is refused and not rounded. A
  // key that is present but blank is also no number, whereas a missing key reads as 0.
  const struct {
    const wchar_t *section, *key, *value;
    std::int32_t number;
  } cases[] = {
      {L"counts", L"photos", L"many", vex::kErrNotNumeric},
      {L"FormText", L"ItemCount", L"40000", vex::kErrOverflow},
      {L"FormItem1", L"LinkReferenceCount", L"two", vex::kErrNotNumeric},
      {L"FormItem1", L"LinkReferenceCount", L"", vex::kErrNotNumeric},
      {L"Photo1", L"ItemCount", L"1.5", vex::kErrNotNumeric},
      {L"Video1", L"ItemCount", L"x", vex::kErrNotNumeric},
      {L"Diagram1", L"linkcount", L"99999", vex::kErrOverflow},
  };
  for (const auto& c : cases) {
    // Each case needs a job without the earlier values: a leftover "many" under photos would throw
    // before the ItemCount of the second case was reached.
    test::JobWriter job(jobPath);
    job.Set(L"FormItem1", L"Name", L"n");
    job.Set(c.section, c.key, c.value);
    // The 0 stays if nothing throws and matches neither expected number, so a count that is
    // silently accepted fails the case.
    std::int32_t number = 0;
    try {
      std::wstring output;
      vex::JobHeader header;
      // The header read, the form items and the media share one try block because the bad value
      // sits in a different stage from case to case. The item and media counts are given by hand,
      // as the job's own are missing and would read as 0, leaving those stages nothing to do.
      vex::ReadJobHeader(jobPath, header, output, L"", log);
      (void)LoadForms(1);
      vex::JobHeader media;
      media.photoCount = media.videoCount = media.diagramCount = 1;
      std::int16_t position = 1;
      vex::LoadMediaItems(store, log, jobPath, media, 4, Progress(4), position);
    } catch (const vex::VexError& error) {
      number = error.Number();
    }
    EXPECT_EQ(number, c.number) << c.section << "/" << c.key;
  }
}

TEST_F(JobLoaderTest, ArabicJobMadeByIconv) {
  PYR_REQUIRE_TOOL(iconv, "iconv");
  // Lower-case keys as another writer might give them; Arabic names, values and labels.
  const std::string bytes = test::Utf16LeByIconv(
      "[formtext]\r\nitemcount=2\r\n"
      "[formitem1]\r\nname=SlideSelector\r\nvalue=\xD8\xBA\xD9\x84\xD8\xA7\xD9\x81.pptx\r\n"
      "[formitem2]\r\nname=\xD8\xA7\xD9\x84\xD8\xA7\xD8\xB3\xD9\x85\r\ntype=fiText\r\n"
      "value=\xD9\x86\xD8\xB5<br />\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\r\n"
      "label=\xD8\xAA\xD8\xB3\xD9\x85\xD9\x8A\xD8\xA9\r\n");
  // A failed conversion would leave a blank job, and the later checks would then blame the loader
  // for it.
  ASSERT_FALSE(bytes.empty());
  tree.WriteFile("job.ini", bytes);
  std::wstring output;
  vex::JobHeader header;
  vex::ReadJobHeader(jobPath, header, output, L"", log);
  ASSERT_EQ(header.formTextCount, 2);
  const vex::FormItemsLoaded loaded = LoadForms(header.formTextCount);
  EXPECT_EQ(loaded.slideTemplates, (std::vector<std::wstring>{L"", L"غلاف.pptx"}));
  // The selector is item 1 and opens slide 1, so both records carry that number. The label's name
  // is the Latin "lbl" in front of the Arabic item name.
  EXPECT_EQ(Joined(store.FormItems()), (std::vector<std::wstring>{
                                           L"1|الاسم|نص<br />عربي|fiText|0|",
                                           L"1|lblالاسم|تسمية|fiText||",
                                       }));
}

}  // namespace
}  // namespace vexslide_run_job_loader_test
