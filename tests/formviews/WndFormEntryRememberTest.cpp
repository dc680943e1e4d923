// Remembered rows through the form entry window: a band row group and a tagged keyed row go to
// their files in the user data folder and come back after their questions; a folder that cannot
// be written and a file that cannot be read or parsed show the error with the path and leave
// the form as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormEntryHost.h"
#include "RowFormFixture.h"
#include "forms/items/fiFormRow.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/ui/WindowMessages.h"

namespace formviews_wnd_form_entry_remember_test {
namespace {

namespace fs = std::filesystem;
namespace msg = fw::ui::msg;
using Texts = std::vector<std::wstring>;

struct Box {
  std::wstring text;
  unsigned flags;
  bool rowHighlighted;
};

// Which form a case works on: the band group (1791/1792 on "Group") or the tagged row
// (1804/1805 on "Keep").
enum class Form { kBand, kKeyed };

class RememberedRows : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags, Highlighted()});
      return fw::kIdYes;
    });
  }
  void TearDown() override {
    host_.reset();
    fw::MessageBox::SetHandler(nullptr);
    // The temporary tree must be removable again.
    std::error_code ignored;
    fs::permissions(UserData(), fs::perms::owner_all, ignored);
  }

  // Opens the form with two filled rows.
  void Open(Form form) {
    form_ = form;
    const std::int32_t id = form == Form::kBand ? fixture_.AddCrew({L"Anna", L"Bert"})
                                                : fixture_.AddPersons({L"Anna", L"Bert"});
    host_ = std::make_unique<test::FormEntryHost>();
    ASSERT_TRUE(host_->Created());
    ASSERT_EQ(host_->Open(fixture_.Document(), id), 1);
    // A band form whose last row holds a value opens with an empty row under it.
    opened_ = Values();
  }
  // Stores (true) or restores the form's rows through the window.
  void Remember(bool store) {
    const bool band = form_ == Form::kBand;
    const formItem* button = fixture_.Named(band ? L"Group" : L"Keep");
    const auto& editors = host_->Form().Editors();
    std::uintptr_t index = editors.size();
    for (std::size_t i = 0; i < editors.size(); ++i)
      if (editors[i]->ItemPath().back() == static_cast<std::uint32_t>(button->Qry_Id())) index = i;
    const unsigned message = band ? (store ? msg::kFormRememberRowGroup : msg::kFormLoadRowGroup)
                                  : (store ? msg::kFormRememberRow : msg::kFormRestoreRow);
    host_->Form().PostMessage(message, index, 0);
    test::FormEntryHost::Pump();
  }
  Texts Values() { return form_ == Form::kBand ? fixture_.BandValues() : fixture_.Texts(L"Name"); }
  void SetValues(const Texts& values) {
    std::vector<formItem*> items;
    if (form_ == Form::kBand) {
      for (std::size_t i = 0; i < values.size(); ++i)
        items.push_back(fixture_.Named(L"Val[" + std::to_wstring(i) + L"]"));
    } else {
      items = fixture_.Items(L"Name");
    }
    for (std::size_t i = 0; i < values.size() && i < items.size(); ++i)
      items[i]->SetItemText(values[i]);
  }
  // The remember file's path as the program names it, and on disk.
  std::wstring FilePath() const {
    return fixture_.Globals().userDataFolder + L"\\" +
           (form_ == Form::kBand ? L"Crew.xml" : L"Fire_Persons_Case.xml");
  }
  fs::path File() const { return fw::ToPosixPath(FilePath()); }
  fs::path UserData() const { return fw::ToPosixPath(fixture_.Globals().userDataFolder); }
  bool Highlighted() {
    if (form_ != Form::kKeyed) return false;
    const formItem* row = fixture_.Named(L"Case");
    return row != nullptr && (row->GetStateFlags() & fiFormRow::kStateQuestionHighlight) != 0;
  }
  // The last box is the error about the file: the stop icon and the path.
  void ExpectFileError() {
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().flags, 16U);
    EXPECT_NE(boxes_.back().text.find(fw::FromPosixPath(File())), std::wstring::npos)
        << fw::WideToUtf8(boxes_.back().text);
  }

  test::RowFormFixture fixture_;
  std::unique_ptr<test::FormEntryHost> host_;
  std::vector<Box> boxes_;
  Form form_ = Form::kBand;
  Texts opened_;
};

TEST_F(RememberedRows, ABandGroupRoundTripsThroughItsFileAfterItsQuestions) {
  Open(Form::kBand);
  Remember(true);
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].text, L"Remember current Crew?");
  EXPECT_EQ(boxes_[0].flags, 36U);
  ASSERT_TRUE(fs::is_regular_file(File()));

  SetValues({L"X", L""});
  Remember(false);
  ASSERT_EQ(boxes_.size(), 2U);
  EXPECT_EQ(boxes_[1].text,
            L"Items in the current Crew will be replaced with the last remembered values. Do you "
            L"wish to continue loading?");
  EXPECT_EQ(Values(), (Texts{L"Anna", L"Bert", L""}));
  EXPECT_FALSE(host_->Form().Editors().empty());

  // Emptied rows ask to erase; nothing is written over the file then.
  SetValues({L"", L"", L""});
  const auto size = fs::file_size(File());
  Remember(true);
  EXPECT_EQ(boxes_.back().text, L"Erase remembered Crew?");
  EXPECT_EQ(fs::file_size(File()), size);
}

TEST_F(RememberedRows, ATaggedRowRoundTripsThroughItsFileAfterItsQuestions) {
  Open(Form::kKeyed);
  Remember(true);
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].text, L"Remember current content?");
  EXPECT_TRUE(boxes_[0].rowHighlighted);
  EXPECT_FALSE(Highlighted());
  ASSERT_TRUE(fs::is_regular_file(File()));

  SetValues({L"X", L"Y"});
  Remember(false);
  ASSERT_EQ(boxes_.size(), 2U);
  EXPECT_EQ(boxes_[1].text,
            L"Content currently displayed will be replaced with the last remembered values. Do "
            L"you wish to continue loading?");
  EXPECT_EQ(Values(), (Texts{L"Anna", L"Bert"}));
  EXPECT_FALSE(host_->Form().Editors().empty());
}

TEST_F(RememberedRows, ACorruptFileOnRestoreShowsTheErrorAndChangesNothing) {
  for (const Form form : {Form::kBand, Form::kKeyed}) {
    SCOPED_TRACE(form == Form::kBand ? "band group" : "tagged row");
    boxes_.clear();
    Open(form);
    std::ofstream(File()) << "<CASE><Crew>";
    Remember(false);
    ExpectFileError();
    EXPECT_EQ(Values(), opened_);
    fs::remove(File());
  }
}

// Permission bits bind only users other than root; the run as an unprivileged user covers them.
TEST_F(RememberedRows, UnwritableFolderShowsTheErrorAndChangesNothing) {
  for (const Form form : {Form::kBand, Form::kKeyed}) {
    SCOPED_TRACE(form == Form::kBand ? "band group" : "tagged row");
    boxes_.clear();
    Open(form);
    fs::permissions(UserData(), fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(UserData() / "probe")) {
      fs::remove(UserData() / "probe");
      GTEST_SKIP() << "the folder stays writable (root)";
    }
    Remember(true);
    ExpectFileError();
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(Values(), opened_);
    fs::permissions(UserData(), fs::perms::owner_all);
  }
}

TEST_F(RememberedRows, UnreadableFileOnRestoreShowsTheErrorAndChangesNothing) {
  for (const Form form : {Form::kBand, Form::kKeyed}) {
    SCOPED_TRACE(form == Form::kBand ? "band group" : "tagged row");
    boxes_.clear();
    Open(form);
    Remember(true);
    ASSERT_TRUE(fs::is_regular_file(File()));
    SetValues({L"X", L"Y"});
    const Texts edited = Values();
    fs::permissions(File(), fs::perms::none);
    if (std::ifstream(File())) GTEST_SKIP() << "the file stays readable (root)";
    Remember(false);
    ExpectFileError();
    EXPECT_EQ(Values(), edited);
    fs::remove(File());
  }
}

}  // namespace
}  // namespace formviews_wnd_form_entry_remember_test
