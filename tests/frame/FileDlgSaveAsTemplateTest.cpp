// The template save dialog over a template catalogue in a temporary tree: groups from the
// catalogue and added ones, the checks of a confirm that keep the dialog open, the metadata
// written into the SVG document, and the saved template read by xmllint and listed.
#include "frame/FileDlgSaveAsTemplate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "support/EnglishLibrary.h"
#include "templates/TemplateDatabaseManager.h"

namespace frame_save_as_template_test {
namespace {

// The editor's diagrams: a version and the viewport group.
constexpr const wchar_t* kBare =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" diagramVersion="3" viewBox="0 0 10 10"><g><g data-dojo-attach-point="viewport"><rect width="2"/></g></g></svg>)";
constexpr const wchar_t* kWithMetadata =
    LR"(<svg xmlns="http://www.w3.org/2000/svg"><title>T</title><metadata><other/><template sname="old" extra="1"/></metadata></svg>)";

class SaveAsTemplateTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    manager_ = std::make_unique<CTemplateDatabaseManager>(tree_.Path("db"), L"", L"");
    ASSERT_TRUE(manager_->CreateTemplateDatabase());
    folderA_ = tree_.MakeDir("templates/a");
    folderB_ = tree_.MakeDir("templates/b");
    folders_ = {{folderA_, L"A"}, {folderB_, L"B"}};
    // The catalogue knows two groups, the names of its templates' folders.
    for (const char* group : {"Roads", "Buildings"}) {
      const std::wstring path =
          tree_.WriteFile(std::string("groups/") + group + "/seed.svg", fw::WideToUtf8(kBare));
      ASSERT_TRUE(manager_->PutTemplate(fw::WideToUtf8(path), group));
    }
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      boxes_.push_back(text);
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    manager_.reset();
    test::EnglishLibraryTest::TearDown();
  }

  std::unique_ptr<CTemplateDatabaseManager> manager_;
  std::wstring folderA_;
  std::wstring folderB_;
  std::map<std::wstring, std::wstring> folders_;
  std::vector<std::wstring> boxes_;
};

TEST_F(SaveAsTemplateTest, GroupsComeFromTheCatalogueAndAddGroupAddsUnderTheCounter) {
  FileDlgSaveAsTemplate dialog(folders_, kBare, manager_.get());
  ASSERT_TRUE(dialog.HasDialogObject());
  EXPECT_EQ(dialog.Groups(),
            (std::map<unsigned, std::wstring>{{100, L"Buildings"}, {101, L"Roads"}}));
  EXPECT_EQ(dialog.GetSelectedControlItem(FileDlgSaveAsTemplate::kComboGroup), 100u);
  // The last folder of the map is the current one.
  EXPECT_EQ(std::filesystem::path(dialog.GetFolder()), std::filesystem::path(folderB_));
  // A blank text adds nothing but advances the counter; the same text twice adds two items.
  const unsigned before = FileDlgSaveAsTemplate::GroupCounter();
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditNewGroup, L"   ");
  dialog.OnButtonClicked(FileDlgSaveAsTemplate::kButtonAddGroup);
  EXPECT_EQ(FileDlgSaveAsTemplate::GroupCounter(), before + 1);
  EXPECT_EQ(dialog.Groups().size(), 2u);
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditNewGroup, L" Scenes ");
  dialog.OnButtonClicked(FileDlgSaveAsTemplate::kButtonAddGroup);
  dialog.OnButtonClicked(FileDlgSaveAsTemplate::kButtonAddGroup);
  EXPECT_EQ(dialog.Groups().at(before + 2), L"Scenes");
  EXPECT_EQ(dialog.Groups().at(before + 3), L"Scenes");
  EXPECT_EQ(dialog.GetSelectedControlItem(FileDlgSaveAsTemplate::kComboGroup), before + 3);
  // The counter keeps counting across dialogs.
  FileDlgSaveAsTemplate next(folders_, kBare, manager_.get());
  next.SetEditBoxText(FileDlgSaveAsTemplate::kEditNewGroup, L"More");
  next.OnButtonClicked(FileDlgSaveAsTemplate::kButtonAddGroup);
  EXPECT_EQ(next.Groups().count(before + 4), 1u);
}

TEST_F(SaveAsTemplateTest, AConfirmStaysOpenForAMissingLabelAnUnaddedGroupOrAnOtherFolder) {
  FileDlgSaveAsTemplate dialog(folders_, kBare, manager_.get());
  const std::wstring inA = folderA_ + L"/t.svg";
  // No label.
  EXPECT_FALSE(dialog.ConfirmPath(inA));
  EXPECT_EQ(boxes_.back(), L"Unable to save the template. Please specify a label.");
  // A typed group not added; one equal but for case is accepted and the selection is used.
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditLabel, L"  ");
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditNewGroup, L"Trees");
  EXPECT_FALSE(dialog.ConfirmPath(inA));
  EXPECT_NE(boxes_.back().find(L"Please add or remove the following group: Trees"),
            std::wstring::npos);
  EXPECT_NE(boxes_.back().find(L"Click on Add Group, or remove Trees"), std::wstring::npos);
  // A folder outside the template folders.
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditNewGroup, L"roads");
  const std::wstring elsewhere = tree_.MakeDir("elsewhere") + L"/t.svg";
  EXPECT_FALSE(dialog.ConfirmPath(elsewhere));
  EXPECT_NE(boxes_.back().find(L"Custom template folders"), std::wstring::npos);
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  // A blank label is accepted; the group is the selected one, not the typed text.
  boxes_.clear();
  EXPECT_TRUE(dialog.ConfirmPath(inA));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(dialog.group, L"Buildings");
  EXPECT_EQ(dialog.label, L"  ");
}

TEST_F(SaveAsTemplateTest, MetadataIsInsertedFirstOrUpdatedInPlace) {
  const auto flat = [](std::wstring text) {
    std::erase_if(text, [](wchar_t c) { return c == L'\n' || c == L'\r'; });
    return text;
  };
  fw::XmlDocument bare;
  ASSERT_TRUE(bare.SetDoc(kBare));
  ASSERT_TRUE(WriteTemplateMetadata(bare, L"G", L"L", L"D", L"K"));
  EXPECT_NE(
      flat(bare.GetDoc())
          .find(
              LR"(viewBox="0 0 10 10"><metadata><template sgroup="G" sname="L" sdescription="D" skeywords="K"/></metadata><g>)"),
      std::wstring::npos)
      << fw::WideToUtf8(bare.GetDoc());
  fw::XmlDocument kept;
  ASSERT_TRUE(kept.SetDoc(kWithMetadata));
  ASSERT_TRUE(WriteTemplateMetadata(kept, L"G", L"L", L"D", L"K"));
  EXPECT_NE(
      flat(kept.GetDoc())
          .find(
              LR"(<title>T</title><metadata><other/><template sname="L" extra="1" sgroup="G" sdescription="D" skeywords="K"/></metadata>)"),
      std::wstring::npos)
      << fw::WideToUtf8(kept.GetDoc());
  fw::XmlDocument none;
  ASSERT_TRUE(none.SetDoc(L"<other/>"));
  EXPECT_FALSE(WriteTemplateMetadata(none, L"G", L"L", L"D", L"K"));
}

TEST_F(SaveAsTemplateTest, TheSavedTemplateIsWellFormedAndListedInItsGroup) {
  FileDlgSaveAsTemplate dialog(folders_, kBare, manager_.get());
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditLabel, L"Crossing");
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditDescription, L"Four ways & more");
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditKeywords, L"road");
  dialog.SetEditBoxText(FileDlgSaveAsTemplate::kEditNewGroup, L"Junctions");
  dialog.OnButtonClicked(FileDlgSaveAsTemplate::kButtonAddGroup);
  const std::wstring path = folderB_ + L"/crossing.svg";
  ASSERT_TRUE(dialog.ConfirmPath(path));
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::string command = "xmllint --noout --xpath \"//*[local-name()='template']/@sname\" '" +
                              fw::WideToUtf8(path) + "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string listed = manager_->GetTemplatesInGroup("");
  EXPECT_NE(listed.find("Crossing"), std::string::npos) << listed;
}

}  // namespace
}  // namespace frame_save_as_template_test
