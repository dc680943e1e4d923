// The program vexslide as a process: its one parameter string, the job file, the templates, the
// run log, the message texts and the saved deck.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/FileBytes.h"
#include "vexslide/support/GeneratorProcess.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/support/JobWriter.h"
#include "vexslide/support/TemplateBuilder.h"
#include "TestTreePaths.h"

namespace vexslide_run_generator_run_test {
namespace {

namespace fs = std::filesystem;

using test::ReadAll;

// The search resumes one character past the start of a hit, so overlapping hits count too: "aa" is
// found twice in "aaa". The texts looked for here don't overlap themselves, so the result is the
// plain number of log entries.
std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// A one-slide template whose text box has no form item and stays: the slide is tagged
// "NoInheritData", so the template pass neither deletes the box nor marks the slide.
void WriteKeptTemplate(std::wstring_view path, std::wstring_view slideTitle) {
  test::WriteTemplate(path, slideTitle, {{L"NoInheritData", L"True"}});
}

// What one run leaves behind. The status starts at -1 so that an Outcome no run has filled in
// can't pass for exit code 0 or 1, the two values the tests expect.
struct Outcome {
  int status = -1;
  std::string err;
};

// Each test writes a job with Job(), starts the program with Run() and then looks at the exit
// code, the captured stderr, the log and the deck. The program runs as a separate process, so
// these files and the exit code are all that the tests see of it.
class GeneratorRunTest : public ::testing::Test {
 protected:
  // This has to stay the first member: the paths below are initialised from it in declaration
  // order.
  test::TempTree tree;
  fs::path root = tree.Root();
  std::wstring templates = tree.MakeDir("templates");
  std::wstring job = tree.Path("jobs/job17.ini");
  std::wstring out = tree.Path("out/deck.pptx");
  // SetUp makes the folder but not this file. Jobs name it all the same, so unless a test writes
  // it the program runs with a language file that doesn't exist and shows its built-in texts.
  std::wstring lang = tree.Path("lang/strings.ini");

  void SetUp() override {
    fs::create_directories(root / "jobs");
    fs::create_directories(root / "out");
    fs::create_directories(root / "lang");
    WriteKeptTemplate(templates + L"/Cover.pptx", L"Cover slide text");
    WriteKeptTemplate(templates + L"/X.pptx", L"Second template text");
  }

  // A job with the header keys and the form items given as {name, type, value} rows.
  test::JobWriter Job(const std::vector<std::array<std::wstring, 3>>& items,
                      std::wstring_view photos = L"0", std::wstring_view videos = L"0") {
    test::JobWriter writer(job);
    // DKVFileName repeats the output path that Params() passes, so both sources agree by default.
    // A test that needs another deck name or count sets the key again on the returned writer.
    writer.Set(L"HostApp", L"StringFile", lang)
        .Set(L"HostApp", L"DKVFileName", out)
        .Set(L"counts", L"diagrams", L"0")
        .Set(L"counts", L"photos", photos)
        .Set(L"counts", L"customImages", L"0")
        .Set(L"counts", L"videos", videos);
    // Form item sections are numbered from 1, so items[0] becomes FormItem1. The order of the rows
    // matters, because a selector applies to the items that follow it.
    for (std::size_t i = 0; i < items.size(); ++i) {
      writer.FormItem(static_cast<int>(i + 1),
                      {.name = items[i][0], .type = items[i][1], .value = items[i][2]});
    }
    return writer;
  }

  // Runs the program with one argument, no display unless env says otherwise.
  Outcome Run(const std::string& argument, const std::map<std::string, std::string>& env = {},
              const std::string& folder = {}) {
    // The program's stderr goes into a file in the test's own tree and is read back once the run
    // has returned its status.
    const fs::path errPath = root / "stderr.txt";
    Outcome outcome;
    outcome.status = test::RunGenerator(PYR_VEXSLIDE_EXE, argument, errPath, env, folder);
    outcome.err = ReadAll(errPath);
    return outcome;
  }

  // The order is output, job file, template folder, joined by "|":
  // ".../out/deck.pptx|.../jobs/job17.ini|.../templates". Tests that leave out a part or use a
  // relative job name build the string themselves.
  std::string Params() const {
    return fw::WideToUtf8(out) + "|" + fw::WideToUtf8(job) + "|" + fw::WideToUtf8(templates);
  }
  // The log's name comes from the job's: job17.ini gives tmp_job17.log in the same folder.
  // Renaming the job file in the fixture means changing this name, the one in LogExists() and the
  // ones the tests remove.
  std::string Log() const { return ReadAll(root / "jobs" / "tmp_job17.log"); }
  bool LogExists() const { return fs::exists(root / "jobs" / "tmp_job17.log"); }

  // Reads the deck back through the library in the test's own process. The deck is a reference
  // reached through app, so app has to live until the names are copied out. Slides are numbered
  // from 1, hence the loop up to and including Count().
  std::vector<std::wstring> SlideNames(const std::wstring& path) {
    auto app = vex::Application::Create();
    vex::Presentation& deck = app->GetPresentations().Open(path, true, false, false);
    std::vector<std::wstring> names;
    for (int i = 1; i <= deck.GetSlides().Count(); ++i) {
      names.push_back(deck.GetSlides().Item(i).Name());
    }
    return names;
  }
};

// The heading of the error exit in its default wording. Tests append the expected detail directly,
// which also proves that the detail stands on the very next line. A language file replaces this
// wording through key 210 of [TvpPptString].
const std::string kBox210 =
    "vexslide: An error has occurred (PowerPoint Presentation will not be generated):\r\n";

// The argument holds no "|", so there is no second part to take a job file from. The job does
// exist on disk, so the missing log can't be put down to a missing job.
TEST_F(GeneratorRunTest, ParameterStringWithOnePartEndsAtOnceWithoutLog) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}});
  const Outcome outcome = Run(fw::WideToUtf8(job));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  EXPECT_FALSE(LogExists());
}

// Cover.pptx lies in the fixture's template folder but not beside the program. That it is reported
// missing, with the program's folder in the message, shows where the search went. The message
// joins folder and name with a backslash although the folder itself is written with slashes.
TEST_F(GeneratorRunTest, TwoPartsTakeTemplatesFromTheProgramFolder) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}});
  const Outcome outcome = Run(fw::WideToUtf8(out) + "|" + fw::WideToUtf8(job));
  EXPECT_EQ(outcome.status, 1);
  const std::string programFolder = fs::path(PYR_VEXSLIDE_EXE).parent_path().string();
  EXPECT_NE(Log().find("Could not find template (" + programFolder + "\\Cover.pptx)"),
            std::string::npos)
      << Log();
  EXPECT_NE(outcome.err.find(kBox210 + "Could not generate presentation"), std::string::npos)
      << outcome.err;
}

// Jobs that never make a deck: the message shown and that no template was opened.
TEST_F(GeneratorRunTest, JobsWithoutADeckShowTheirMessage) {
  struct Case {
    const char* name;
    std::vector<std::array<std::wstring, 3>> items;
    const wchar_t* photos;
    const wchar_t* videos;
    std::string message;
  };
  const Case cases[] = {
      {"videos only",
       {},
       L"0",
       L"2",
       "vexslide: There is no PowerPoint Presentation available. Please fill in information."},
      {"custom images only",
       {},
       L"0",
       L"0",
       "vexslide: There is no PowerPoint Presentation available. Please fill in information."},
      {"no selector",
       {{L"Title", L"fiText", L"x"}},
       L"0",
       L"0",
       "vexslide: The formset is either empty or is not linked to a PowerPoint slide."},
      {"table without slide",
       {{L"Cell", L"fiText", L"x"}},
       L"0",
       L"0",
       "vexslide: The PowerPoint Presentation could not be created. The dravelin/form is no longer "
       "supported."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::JobWriter writer = Job(c.items, c.photos, c.videos);
    // Job() has written 0 for this count. Raising it to 3 still leads to the "no presentation
    // available" message: custom images alone don't make a deck.
    if (std::string(c.name) == "custom images only") writer.Set(L"counts", L"customImages", L"3");
    if (std::string(c.name) == "table without slide") {
      // Turns the single form item into a cell of table T1. No selector precedes it, so the table
      // belongs to no slide, which has a message of its own.
      writer.Set(L"FormItem1", L"TableName", L"T1").Set(L"FormItem1", L"Row", L"1");
    }
    const Outcome outcome = Run(Params());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    // The progress window's title only shows once the application started.
    EXPECT_EQ(outcome.err.find("Creating PowerPoint Presentation") != std::string::npos,
              c.message.find("There is no PowerPoint") == std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(root / "out" / "deck.pptx"));
    // The log is appended to by later runs, so it is removed to let the next case start without
    // it. Removing a file that isn't there is no error.
    fs::remove(root / "jobs" / "tmp_job17.log");
  }
}

// Five items give three slides. Title is no selector, Missing.pptx is logged and passed over,
// "slideselector" shows that case is ignored, and X.ppt is served by X.pptx.
TEST_F(GeneratorRunTest, SelectorsNameTheirSlidesAndMissingOnesAreLoggedOnce) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"},
       {L"Title", L"fiText", L"Case 17"},
       {L"SlideSelector", L"fiText", L"Missing.pptx"},
       {L"slideselector", L"fiText", L"X.ppt"},
       {L"SlideSelector", L"fiText", L"Cover.pptx"}});
  const Outcome outcome = Run(Params());
  ASSERT_EQ(outcome.status, 0) << outcome.err << Log();
  // Slide names must be unique, so the second Cover.pptx gets a number appended. It is 3, its
  // position in the deck, and not 4, its place among the selectors.
  EXPECT_EQ(SlideNames(out), (std::vector<std::wstring>{L"Cover.pptx", L"X.pptx", L"Cover.pptx3"}));
  const std::string log = Log();
  EXPECT_EQ(CountOf(log, "Could not find template"), 1u) << log;
  EXPECT_NE(log.find("\t[Missing.pptx] 0 (vexslide) Could not find template (" +
                     fw::WideToUtf8(templates) + "\\Missing.pptx) to add to presentation.\r\n"),
            std::string::npos)
      << log;
  // The templates themselves are never written.
  EXPECT_EQ(SlideNames(templates + L"/Cover.pptx"), (std::vector<std::wstring>{L"Slide256"}));
}

TEST_F(GeneratorRunTest, UnsafeOrMissingTemplatesAllMissingEndWith405) {
  // Both templates written here really exist, one below the template folder and one above it.
  // Their selectors must still count as not found, so the name itself is what rules them out.
  fs::create_directories(root / "templates" / "sub");
  test::WriteTemplate(templates + L"/sub/In.pptx", L"Nested");
  test::WriteTemplate(tree.Path("Outside.pptx"), L"Outside");
  Job({{L"SlideSelector", L"fiText", L"sub\\In.pptx"},
       {L"SlideSelector", L"fiText", L"..\\Outside.pptx"},
       {L"SlideSelector", L"fiText", L""},
       {L"SlideSelector", L"fiText", L"None.ppt"}});
  const Outcome outcome = Run(Params());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(kBox210 + "Could not generate presentation, the necessary templates "
                                       "and files are missing."),
            std::string::npos)
      << outcome.err;
  // Four selectors lead to three entries. With no template found at all the run ends in the error
  // exit and writes no deck.
  EXPECT_EQ(CountOf(Log(), "Could not find template"), 3u) << Log();
  EXPECT_FALSE(fs::exists(root / "out" / "deck.pptx"));
}

// A save that fails: without a stage entered the failure itself is shown and logged; after the
// photo or video stage the last stage entered is shown and the failure is not logged.
TEST_F(GeneratorRunTest, EmptyOutputNameEndsInTheErrorExit) {
  struct Case {
    const wchar_t* photos;
    const wchar_t* videos;
    std::string shown;
  };
  // A DKVFileName that is present but blank replaces the command line's path, so the save has no
  // target. With no photo or video the failure's own number, 1006, is shown. With photos and
  // videos the video stage comes last and its text wins.
  const Case cases[] = {
      {L"0", L"0", "1006 (vexslide) "},
      {L"1", L"0", "Entering into AddPhotosToDKV\n"},
      {L"1", L"1", "Entering into AddVideosToDKV\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}}, c.photos, c.videos)
        .Set(L"HostApp", L"DKVFileName", L"");
    const Outcome outcome = Run(Params());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(kBox210 + c.shown), std::string::npos) << outcome.err;
    const std::string log = Log();
    // Building a wstring makes this compare the characters; two wchar_t pointers would be compared
    // by address.
    if (c.photos == std::wstring(L"0")) {
      // Form B: the system code runs straight into "Error Line: ".
      EXPECT_NE(outcome.err.find(" 0Error Line: 19\n"), std::string::npos) << outcome.err;
      // The log holds the same text as the message, but ends the line with "\r\n" where the
      // message has a bare "\n".
      EXPECT_NE(log.find(" 0Error Line: 19\r\n"), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("Error Line"), std::string::npos) << log;
      // Lines after the last template still name it.
      EXPECT_NE(log.find("\t[Cover.pptx] Entering into AddPhotosToDKV\r\n"), std::string::npos)
          << log;
    }
    // Needed between cases: the "Error Line" entry of the first case would otherwise still be in
    // the log and break the check that the second case has none.
    fs::remove(root / "jobs" / "tmp_job17.log");
  }
}

TEST_F(GeneratorRunTest, LeadingMissingTemplatesAreSkippedUntilTheFirstThatExists) {
  Job({{L"SlideSelector", L"fiText", L"Before.pptx"},
       {L"SlideSelector", L"fiText", L""},
       {L"SlideSelector", L"fiText", L"Cover.pptx"},
       {L"SlideSelector", L"fiText", L"After.pptx"}});
  const Outcome outcome = Run(Params());
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(SlideNames(out), (std::vector<std::wstring>{L"Cover.pptx"}));
  const std::string log = Log();
  // A missing template ahead of the first usable one leaves no trace in the log, while After.pptx,
  // which is missing behind it, is logged once.
  EXPECT_EQ(log.find("Before.pptx"), std::string::npos) << log;
  EXPECT_EQ(CountOf(log, "Could not find template (" + fw::WideToUtf8(templates) + "\\After.pptx)"),
            1u)
      << log;
}

// A template that cannot be inserted stops the naming of later slides; its failure becomes the
// message a later error exit shows.
TEST_F(GeneratorRunTest, FailedInsertionStopsTakingSlides) {
  // The file exists, so it isn't reported as missing, but its 8 + 504 = 512 bytes are no OOXML
  // package. The temporary stream is destroyed at the end of the statement, which closes the file
  // before the program runs.
  std::ofstream(root / "templates" / "Old.ppt", std::ios::binary)
      << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(504, '\0');
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"},
       {L"SlideSelector", L"fiText", L"Old.ppt"},
       {L"SlideSelector", L"fiText", L"X.pptx"}});
  Outcome outcome = Run(Params());
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::wstring> names = SlideNames(out);
  // Three selectors leave two slides: Old.ppt adds none, X.pptx is still inserted but without
  // getting its name. The run as a whole counts as a success.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], L"Cover.pptx");
  EXPECT_NE(names[1], L"X.pptx");

  // The same failed insertion, now followed by a save without a target. The message must carry
  // 1002 from the insertion and not 1006 from the save, so the earlier failure is kept.
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}, {L"SlideSelector", L"fiText", L"Old.ppt"}})
      .Set(L"HostApp", L"DKVFileName", L"");
  outcome = Run(Params());
  EXPECT_EQ(outcome.status, 1);
  const std::size_t at = outcome.err.find(kBox210 + "1002 (vexslide) ");
  ASSERT_NE(at, std::string::npos) << outcome.err;
  // Number, source and description only: no system code behind the description.
  const std::size_t end = outcome.err.find('\n', at + kBox210.size());
  // The search for the line end starts behind the heading, which has a line break of its own. What
  // is cut out still begins with the heading, so only its end is compared; a "\r" before the "\n"
  // would make that fail.
  const std::string shown = outcome.err.substr(at, end - at);
  EXPECT_TRUE(shown.ends_with("not an OOXML package")) << shown;
}

TEST_F(GeneratorRunTest, ApplicationThatCannotStartShows101AndLogsTheFailure) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}});
  // TMPDIR names a folder that doesn't exist, and that alone keeps the application from starting.
  // The 2 in the log is the system's code for a missing file or folder, and here a space separates
  // it from "Error Line".
  const Outcome outcome = Run(Params(), {{"TMPDIR", (root / "no" / "such").string()}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("vexslide: Microsoft PowerPoint could not be started."),
            std::string::npos)
      << outcome.err;
  EXPECT_NE(Log().find("1010 (vexslide) "), std::string::npos) << Log();
  EXPECT_NE(Log().find(" 2 Error Line: 7\r\n"), std::string::npos) << Log();
}

TEST_F(GeneratorRunTest, JobFileWithoutFolderLogsInTheWorkingFolder) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}});
  // The job is given without a folder and the program is started inside jobs, so the log lands
  // where Log() looks for it. The header repeats the job name just as it was passed.
  const Outcome outcome = Run(fw::WideToUtf8(out) + "|job17.ini|" + fw::WideToUtf8(templates), {},
                              (root / "jobs").string());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(Log().find("Current Ini File: job17.ini\r\n"), std::string::npos) << Log();
}

TEST_F(GeneratorRunTest, FailedHeaderCountLeavesTheLanguageFileLine) {
  // A count that is no number skips the rest of the header read; the run goes on.
  Job({{L"SlideSelector", L"fiText", L"Missing.pptx"}}).Set(L"counts", L"customImages", L"x");
  // The job does name a language file, but StringFile is read after the counts and so is never
  // reached. The exit code is 1 because the only template is missing, not because of the bad
  // count.
  const Outcome outcome = Run(Params());
  EXPECT_EQ(outcome.status, 1);
  const std::string log = Log();
  EXPECT_NE(log.find("\t[] No language control file found. \r\n"), std::string::npos) << log;
  // The skipped failure is no longer the current error when templates are looked for.
  EXPECT_NE(log.find("[Missing.pptx] 0 (vexslide) Could not find template"), std::string::npos)
      << log;
}

TEST_F(GeneratorRunTest, UnreachableDisplayRunsWithoutWindow) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}});
  const Outcome outcome = Run(Params(), {{"DISPLAY", ":97"}});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("Creating PowerPoint Presentation"), std::string::npos) << outcome.err;
}

TEST_F(GeneratorRunTest, PhotosWithoutSelectorReachThePhotoStage) {
  // A photo count of 1 is enough to start the application without a slide selector, unlike a job
  // with videos only, which ends before that. The photo carries no selector either, which the log
  // records.
  Job({}, L"1").Set(L"Photo1", L"path", tree.Path("none.jpg"));
  const Outcome outcome = Run(Params());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(kBox210 + "Entering into AddPhotosToDKV"), std::string::npos)
      << outcome.err;
  EXPECT_NE(Log().find("] MetaItem \"SlideSelector\" is missing in photo item.\r\n"),
            std::string::npos)
      << Log();
}

TEST_F(GeneratorRunTest, BinaryPresentationFailsLikeADamagedFile) {
  std::ofstream(root / "templates" / "Old.ppt", std::ios::binary)
      << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(504, '\0');
  // The unreadable file is the first and only template, so there is no deck to carry on with and
  // the run fails. Behind a good template the same file is merely skipped.
  Job({{L"SlideSelector", L"fiText", L"Old.ppt"}});
  const Outcome outcome = Run(Params());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find(kBox210 + "1002 (vexslide) "), std::string::npos) << outcome.err;
}

TEST_F(GeneratorRunTest, LanguageFileTextsAndArabicNames) {
  const std::wstring arabic = L"\u063A\u0644\u0627\u0641.pptx";
  test::JobWriter(lang)
      .Set(L"TvpPptString", L"210", L"\u062D\u062F\u062B \u062E\u0637\u0623")
      .Set(L"Language", L"LayoutRTL", L"1");
  // The template is deliberately not written. Its absence drives the run into the error exit,
  // where the heading from the language file appears, and puts the Arabic name into the log as
  // UTF-8.
  Job({{L"SlideSelector", L"fiText", arabic}});
  const Outcome outcome = Run(Params());
  EXPECT_EQ(outcome.status, 1);
  const std::string arabicUtf8 = fw::WideToUtf8(arabic);
  EXPECT_NE(Log().find("[" + arabicUtf8 + "] 0 (vexslide) Could not find template"),
            std::string::npos)
      << Log();
  EXPECT_NE(outcome.err.find(
                "vexslide: " + fw::WideToUtf8(L"\u062D\u062F\u062B \u062E\u0637\u0623") + "\r\n"),
            std::string::npos)
      << outcome.err;
}

TEST_F(GeneratorRunTest, NoLanguageFileIsLoggedAndDefaultsShow) {
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}}).Set(L"HostApp", L"StringFile", L"");
  const Outcome outcome = Run(Params());
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(Log().find("\t[] No language control file found. \r\n"), std::string::npos) << Log();
  EXPECT_NE(outcome.err.find("Starting PowerPoint Presentation"), std::string::npos);
}

TEST_F(GeneratorRunTest, WithADisplayTheSavedDeckIsOpenedForTheUser) {
  const fs::path stubs = root / "stubs";
  fs::create_directories(stubs);
  const fs::path record = root / "opened.txt";
  std::ofstream(stubs / "xdg-open")
      << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record.string() << "'\n";
  fs::permissions(stubs / "xdg-open", fs::perms::owner_all);
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}});
  // DISPLAY must be set for the deck to be opened, but no X server is needed: Qt's offscreen
  // platform draws without one.
  const Outcome outcome = Run(Params(), {{"DISPLAY", ":97"},
                                         {"QT_QPA_PLATFORM", "offscreen"},
                                         {"PATH", stubs.string() + ":" + std::getenv("PATH")}});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The opener may still be running when the program has ended. The wait is at most 100 times 50
  // ms, 5 seconds; after that the comparison below fails on the missing record.
  for (int i = 0; i < 100 && !fs::exists(record); ++i) usleep(50000);
  EXPECT_EQ(ReadAll(record), fw::WideToUtf8(out) + "\n");
}

// The saved deck as outside readers see it.
TEST_F(GeneratorRunTest, SavedDeckPassesThePackageCheckAndConvertsInLibreOffice) {
  const std::string missing = test::MissingDeckTool();
  PYR_REQUIRE(missing.empty(), missing);
  Job({{L"SlideSelector", L"fiText", L"Cover.pptx"}, {L"SlideSelector", L"fiText", L"X.pptx"}});
  ASSERT_EQ(Run(Params()).status, 0) << Log();
  EXPECT_GT(vex::ooxml::Package::Open(out).Names().size(), 8U);
  // The check returns its findings as text, so a failure prints what is wrong with the package and
  // not just that something is.
  EXPECT_EQ(test::DeckProblems(out, tree), "");
  // Converting to PDF and reading the text back shows that both templates' text survives in a
  // reader that shares no code with the library.
  const fs::path pdf = test::ConvertWithLibreOffice(out, "pdf", "pdf", tree);
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = test::PdfText(pdf);
  EXPECT_NE(text.find("Cover slide text"), std::string::npos) << text;
  EXPECT_NE(text.find("Second template text"), std::string::npos) << text;
}

}  // namespace
}  // namespace vexslide_run_generator_run_test
