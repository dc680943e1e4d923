// The presentation: opening (and refusing damaged packages), untitled copies, saving with its
// failures, the application's private folder and the list of open presentations.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "fw/core/PosixPath.h"
#include "support/EnvVar.h"
#include "support/OutsideTool.h"
#include "support/XmlLint.h"
#include "vexslide/ooxml/DeckFixture.h"
#include "vexslide/support/FileBytes.h"

namespace vexslide_ooxml_deck_test {
namespace {

using test::CountParts;
using test::FailureOf;
using vex::ooxml::Package;

// The tests open, save and close decks and check the result at three places: the live objects, the
// files on disk and the list of open presentations. Damaged input is made by changing a blank
// package in memory, saving it and opening the file. Failures are compared by error number, where
// 0 stands for no failure. Some tests also change the surroundings, such as environment variables
// or folder rights, and several table loops reuse one application or deck, so state carries over
// from case to case.
class DeckTest : public test::DeckTestBase {};

using test::ReadAll;

// A plain TEST, since the fixture would already have created an application before TMPDIR could be
// changed.
TEST(ApplicationTest, MakesItsPrivateFolderAndRemovesIt) {
  test::TempTree temp;
  // The optional allows the variable to be set, dropped and set again to another value within one
  // test.
  std::optional<test::EnvVar> tmp;
  tmp.emplace("TMPDIR", temp.Root().string());
  std::filesystem::path folder;
  {
    auto app = vex::Application::Create();
    folder = app->PrivateFolder();
    EXPECT_EQ(folder.parent_path(), temp.Root());
    EXPECT_TRUE(folder.filename().string().starts_with("vexslide-"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A leftover file makes the folder non-empty, so the removal at the end of the block has to
    // take the contents along.
    std::ofstream(folder / "left.txt") << "x";
    EXPECT_EQ(app->Version(), L"16.0");
  }
  EXPECT_FALSE(std::filesystem::exists(folder));

  tmp.reset();
  // The parent folder does not exist, so creation must fail. The error carries its own number and
  // also the system's ENOENT.
  tmp.emplace("TMPDIR", (temp.Root() / "missing").string());
  try {
    (void)vex::Application::Create();
    ADD_FAILURE() << "no failure";
  } catch (const vex::VexError& error) {
    EXPECT_EQ(error.Number(), vex::kErrStartFailed);
    EXPECT_EQ(error.SysError(), ENOENT);
  }
}

TEST_F(DeckTest, OpensTheSlidesAndPageSize) {
  vex::Presentation& deck = OpenBlank(3, "three.pptx");
  EXPECT_EQ(deck.GetSlides().Count(), 3);
  EXPECT_FLOAT_EQ(deck.SlideWidth(), 720.0F);
  EXPECT_FLOAT_EQ(deck.SlideHeight(), 540.0F);
  EXPECT_EQ(deck.Name(), L"three.pptx");
  EXPECT_EQ(deck.Path(), fw::FromPosixPath(temp_.Root()));
  // Ids start at 256 while indexes start at 1, so the second slide has id 257.
  EXPECT_EQ(deck.GetSlides().Item(2).SlideID(), 257);
  EXPECT_FLOAT_EQ(deck.GetSlides().Item(1).Master().Height(), 540.0F);
}

// Each case breaks the blank package in one way.
TEST_F(DeckTest, RefusesDamagedPackages) {
  struct Case {
    const char* what;
    std::function<void(Package&)> damage;
  };
  // The damage ranges from missing parts and relationships to parts that are present but unusable.
  // All cases must end in the same error number, so what is the only clue to a failing one.
  const Case cases[] = {
      {"no officeDocument relationship",
       [](Package& p) { p.Put("_rels/.rels", vex::ooxml::Relationships().Serialize()); }},
      {"presentation part missing", [](Package& p) { p.Remove("ppt/presentation.xml"); }},
      {"presentation part no XML", [](Package& p) { p.Put("ppt/presentation.xml", "<p:pres"); }},
      {"presentation part of another kind",
       [](Package& p) { p.Put("ppt/presentation.xml", "<other/>"); }},
      {"slide part missing", [](Package& p) { p.Remove("ppt/slides/slide1.xml"); }},
      {"slide part without shape tree",
       [](Package& p) { p.Put("ppt/slides/slide1.xml", "<p:sld><p:cSld/></p:sld>"); }},
      {"slide part with a document type",
       [](Package& p) {
         p.Put("ppt/slides/slide1.xml", "<!DOCTYPE p:sld [<!ENTITY e \"x\">]><p:sld/>");
       }},
      {"slide relationship missing",
       [](Package& p) {
         vex::ooxml::Relationships rels;
         p.Put("ppt/_rels/presentation.xml.rels", rels.Serialize());
       }},
  };
  for (const Case& c : cases) {
    // Declared before the package, so the bytes outlive it and the span below stays valid
    // throughout.
    const std::string bytes = test::BlankPackageBytes(1);
    Package broken = Package::FromMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    c.damage(broken);
    // c is a reference into the array, so the address difference is the case's index and gives
    // each file its own name. With c as a copy the subtraction would be meaningless.
    const std::wstring path =
        temp_.Path(std::string("damaged-") + std::to_string(&c - cases) + ".pptx");
    broken.Save(path);
    EXPECT_EQ(FailureOf([&] { Open(path); }), vex::kErrDamagedFile) << c.what;
  }
  // An open that fails must not leave an entry in the list.
  EXPECT_EQ(app_->GetPresentations().Count(), 0);
}

TEST_F(DeckTest, RefusesMissingFilesAndBinaryPresentations) {
  EXPECT_EQ(FailureOf([&] { Open(temp_.Path("none.pptx")); }), vex::kErrFileNotFound);
  // The file exists and has 8 + 504 = 512 bytes, so this refusal comes from its content and
  // differs from the number for a missing file.
  const std::wstring ppt = temp_.WriteFile(
      "old.ppt", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8).append(504, '\0'));
  EXPECT_EQ(FailureOf([&] { Open(ppt); }), vex::kErrDamagedFile);
}

TEST_F(DeckTest, UntitledCopiesAreNamedInTurnAndNeverWritten) {
  const std::wstring path = temp_.Path("template.pptx");
  test::WriteBlankPackage(path, 1);
  const std::string before = ReadAll(fw::ToPosixPath(path));
  // The third argument asks for an untitled copy. Both copies come from the same path, yet each
  // gets its own number and has no folder until it is saved.
  vex::Presentation& first = app_->GetPresentations().Open(path, true, true, false);
  vex::Presentation& second = app_->GetPresentations().Open(path, true, true, false);
  EXPECT_EQ(first.Name(), L"Presentation1");
  EXPECT_EQ(second.Name(), L"Presentation2");
  EXPECT_EQ(first.Path(), L"");
  first.GetSlides().Item(1).SetName(L"Changed");
  temp_.MakeDir("out");
  first.SaveAs(temp_.Path("out/first.pptx"));
  // SaveAs turns the untitled copy into a titled one, with name and folder taken from the new
  // path.
  EXPECT_EQ(first.Name(), L"first.pptx");
  EXPECT_EQ(first.Path(), temp_.Path("out"));
  // Quit also closes the second copy, which was never saved, and the template must still have its
  // old bytes afterwards.
  app_->Quit();
  EXPECT_EQ(app_->GetPresentations().Count(), 0);
  EXPECT_EQ(ReadAll(fw::ToPosixPath(path)), before);
}

TEST_F(DeckTest, SaveAsWritesEveryPartWellFormedAndReadsBack) {
  vex::Presentation& deck = OpenBlank(2);
  deck.GetSlides().Item(2).SetName(L"Zweite Folie \u00e4");
  const Package saved = SaveAndRead(deck);
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  for (const std::string& name : saved.Names()) {
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    // xmllint is given a file here, so each part is written out under its package name, folders
    // included.
    const std::wstring file = temp_.WriteFile("parts/" + name, saved.Bytes(name));
    EXPECT_TRUE(test::XmlLintAccepts(fw::ToPosixPath(file).string())) << name;
    // Checked for the relationship parts as well, and for parts that no edit touched.
    EXPECT_TRUE(saved.Bytes(name).starts_with(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"))
        << name;
  }
  vex::Presentation& again = Open(temp_.Path("saved.pptx"));
  EXPECT_EQ(again.GetSlides().Count(), 2);
  EXPECT_EQ(again.GetSlides().Item(2).Name(), L"Zweite Folie \u00e4");
  // Slide 1 was never named and so reads as "Slide" and its id.
  EXPECT_EQ(again.GetSlides().Item(1).Name(), L"Slide256");
}

TEST_F(DeckTest, SaveAsRefusesBadArgumentsAndUnwritableFolders) {
  vex::Presentation& deck = OpenBlank(1);
  struct Case {
    std::wstring name;
    int format;
    int number;
  };
  const std::wstring folder = temp_.MakeDir("locked");
  // Mode 0500 lets the owner list and enter the folder but not create files in it. Root is not
  // bound by this, hence the two expectations below.
  chmod(fw::ToPosixPath(folder).c_str(), 0500);
  // The format decides, not the extension: 11 writes "any.name" without complaint, while 32 and 1
  // are refused whatever the name.
  const Case cases[] = {
      {L"", 11, vex::kErrBadArgument},
      {temp_.Path("a.pdf"), 32, vex::kErrBadArgument},
      {temp_.Path("a.ppt"), 1, vex::kErrBadArgument},
      {temp_.Path("a.pptx"), 24, 0},
      {temp_.Path("any.name"), 11, 0},
      {folder + L"/a.pptx", 11, test::RunningAsRoot() ? 0 : vex::kErrWriteFailed},
  };
  // All cases save the same deck in turn, so their order matters for the name checked at the end.
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { deck.SaveAs(c.name, c.format); }), c.number) << c.format;
  }
  // Write permission is given back so that the temporary folder can be emptied.
  chmod(fw::ToPosixPath(folder).c_str(), 0700);
  // A failed save keeps the name of the last one that worked. That is "any.name", unless root also
  // managed to write into the locked folder.
  EXPECT_EQ(deck.Name(), test::RunningAsRoot() ? L"a.pptx" : L"any.name");
}

// The viewer is started only with a window asked for and a display present; a stand-in
// xdg-open on the PATH records the file it was given.
TEST_F(DeckTest, WithWindowShowsTheFileWhenADisplayExists) {
  const std::wstring path = temp_.Path("shown.pptx");
  test::WriteBlankPackage(path, 1);
  const std::filesystem::path bin = temp_.Root() / "bin";
  std::filesystem::create_directories(bin);
  const std::filesystem::path marker = temp_.Root() / "shown.txt";
  // The script writes to a .part file and renames it, so the marker appears only when complete.
  // Written directly, it could be seen by the polling loop while still empty.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" > " << marker.string() << ".part\n"
                                  << "mv " << marker.string() << ".part " << marker.string()
                                  << "\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  struct Case {
    const char* display;
    const char* wayland;
    bool withWindow;
    bool shown;
  };
  // An empty variable counts as no display, just like nullptr. Either variable alone is enough,
  // but neither helps when no window is asked for.
  const Case cases[] = {
      {":5", nullptr, true, true}, {"", "wayland-0", true, true}, {nullptr, nullptr, true, false},
      {"", "", true, false},       {":5", nullptr, false, false},
  };
  const test::EnvVar searchPath("PATH", bin.string() + ":" + getenv("PATH"));
  for (const Case& c : cases) {
    // A marker left from the case before would pass for a new start.
    std::filesystem::remove(marker);
    const test::EnvVar display("DISPLAY", c.display);
    const test::EnvVar wayland("WAYLAND_DISPLAY", c.wayland);
    app_->GetPresentations().Open(path, true, false, c.withWindow);
    // 250 polls of 20 ms allow up to 5 s for a start that is expected, and the loop ends as soon
    // as the marker exists.
    const int polls = c.shown ? 250 : 15;  // a start that should not happen gets 0.3 s
    for (int i = 0; i < polls && !std::filesystem::exists(marker); ++i) usleep(20000);
    EXPECT_EQ(std::filesystem::exists(marker), c.shown) << (c.display ? c.display : "-");
    if (c.shown) {
      EXPECT_EQ(ReadAll(marker), fw::ToPosixPath(path).string() + "\n");
    }
  }
  // Opening one path five times gives five entries; an open file is not shared or reused.
  EXPECT_EQ(app_->GetPresentations().Count(), 5);
}

TEST_F(DeckTest, PresentationsByIndexAndClose) {
  vex::Presentation& first = OpenBlank(1, "one.pptx");
  OpenBlank(2, "two.pptx");
  vex::Presentations& open = app_->GetPresentations();
  EXPECT_EQ(open.Count(), 2);
  EXPECT_EQ(open.Item(2).Name(), L"two.pptx");
  // Indexes run from 1 to the count, so with two decks open both 3 and 0 are refused.
  EXPECT_EQ(FailureOf([&] { open.Item(3); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { open.Item(0); }), vex::kErrNoSuchItem);
  first.Close();
  EXPECT_EQ(open.Count(), 1);
  // Closing the first moves the later ones down, so an index kept from before now means another
  // deck.
  EXPECT_EQ(open.Item(1).Name(), L"two.pptx");
}

}  // namespace
}  // namespace vexslide_ooxml_deck_test
