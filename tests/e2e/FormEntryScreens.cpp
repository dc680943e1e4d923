// Shows the form of the form entry fixture case, with values filled in, in a form entry window
// on the display given by DISPLAY and saves pictures into the folder named on the command line:
//   form.png              the form with no editor open; compared with the golden PNG named second
//                         (PYR_WRITE_GOLDEN=1 replaces it)
//   text-editor.png       the text editor open over "Name" after a word was typed into it
//   checkbox-focus.png    the check box "Agree" focused, with its outline
//   icon-buttons.png      the icon buttons of "Stamp" and "Insert", scrolled into view
//   month-calendar.png    the month calendar open for "Stamp"
//   date-time-dialog.png  the date-and-time dialog over the window (the whole screen)
// and, on the "Incident" form of e2e/IncidentForms.h (the whole screen, as the list is a pop-up):
//   combo-short-list.png  the list of "Weather" open with its short list and "See More"
//   combo-full-list.png   the full list after Down on the last short row, the suggested row blue
//   row-delete-question.png  the question before a filled vehicle row is deleted, the row
//                         highlighted behind it
// Exit code 0 when every picture was saved, each control showed as asked and the form matches
// its golden.
#include <QApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "e2e/IncidentForms.h"
#include "e2e/ScreenRun.h"
#include "formviews/FormControls.h"
#include "formviews/FormCtrlCombo.h"
#include "formviews/FormCtrlGridHost.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "formviews/FormEntryFixture.h"
#include "fw/core/MessageBox.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Application.h"
#include "fw/ui/MessageDialog.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventShapeAttrib.h"
#include "settings/GlobalLocale.h"
#include "support/GoldenImage.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 660;
constexpr unsigned kViewChildId = 4117;
// Pixels of the form's picture that may differ from the golden (font rasterising varies).
constexpr int kAllowedPixels = 200;

using namespace screens;

void Save(const QPixmap& picture, const char* name) { SavePicture(picture, QLatin1String(name)); }

// The form entry window with scroll bars beside it in a shown top-level window, as the form
// entry view holds it.
class Host : public fw::ui::Window {
 public:
  Host() {
    const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
    Move(40, 40, kWidth + bar, kHeight + bar);
    SetText(L"Form Entry");
    form = std::make_unique<kWndFormEntry>(this);
    hBar_ = std::make_unique<fw::ui::ScrollBar>(this, false, 0xE900);
    vBar_ = std::make_unique<fw::ui::ScrollBar>(this, true, 0xE901);
    hBar_->Move(0, kHeight, kWidth, bar);
    vBar_->Move(kWidth, 0, bar, kHeight);
    hBar_->SetNotifyTarget(form.get());
    vBar_->SetNotifyTarget(form.get());
    form->SetScrollBars(hBar_.get(), vBar_.get());
    created = form->Create(fw::Rect{0, 0, kWidth, kHeight}, kViewChildId);
    Show();
    form->Show();
  }
  ~Host() override {
    form.reset();
    hBar_.reset();
    vBar_.reset();
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  [[nodiscard]] int EditorIndex(const std::wstring& name) const {
    const auto& editors = form->Editors();
    for (std::size_t i = 0; i < editors.size(); ++i)
      if (editors[i]->Name() == name) return static_cast<int>(i);
    return -1;
  }

  // Opens the editor of the item as a click on it would, without a click point.
  bool Open(const std::wstring& name) {
    const int index = EditorIndex(name);
    if (index < 0) return false;
    form->PostMessage(fw::ui::msg::kFormActivateEditor, static_cast<std::uintptr_t>(index), 0);
    Settle(300);
    return form->FocusedIndex() == index;
  }

  void Shoot(const char* name) {
    Settle(300);
    Save(Widget()->grab(), name);
  }

  std::unique_ptr<kWndFormEntry> form;
  bool created = false;

 private:
  std::unique_ptr<fw::ui::ScrollBar> hBar_;
  std::unique_ptr<fw::ui::ScrollBar> vBar_;
};

// The host's picture as the image the golden comparison reads.
fw::ImageBuffer ImageOf(Host& host) {
  const QImage shown =
      host.Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  fw::ImageBuffer image(shown.width(), shown.height());
  for (int y = 0; y < shown.height(); ++y) {
    std::memcpy(image.Row(y), shown.constScanLine(y), static_cast<std::size_t>(shown.width()) * 4);
  }
  return image;
}

void FillValues(test::FormEntryFixture& fixture) {
  const struct {
    const wchar_t* name;
    const wchar_t* value;
  } values[] = {
      {L"Name", L"Jordan Avery"},
      {L"Digits", L"40721"},
      {L"Title", L"Scene Supervisor"},
      {L"Notes", L"Two vehicles, northbound lane.\nRoad wet, light rain."},
      {L"Weight[1]", L"1450"},
      {L"Weight[2]", L"1720"},
      {L"Locked", L"Case 2026-1187"},
  };
  for (const auto& value : values) {
    if (formItem* item = fixture.Item(value.name)) item->SetItemText(value.value);
  }
  if (formItem* agree = fixture.Item(L"Agree")) {
    agree->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
  }
}

void ShootForm(Host& host, const std::filesystem::path& golden) {
  Settle(500);
  const fw::ImageBuffer image = ImageOf(host);
  const std::filesystem::path out = (g_folder + QStringLiteral("/form.png")).toStdString();
  const ::testing::AssertionResult same =
      test::ImageMatchesGolden(image, golden, out, kAllowedPixels);
  if (!same) {
    std::fprintf(stderr, "the form's picture: %s\n", same.message());
    ++g_failures;
  }
}

void ShootTextEditor(Host& host) {
  Expect(host.Open(L"Name"), "the text editor opened on Name");
  kFormCtrlEdit* edit = host.form->EditControl();
  Expect(edit != nullptr && edit->IsActive(), "the edit control is active");
  if (edit != nullptr && edit->Widget() != nullptr) {
    QTest::keyClick(edit->Widget(), Qt::Key_End);
    QTest::keyClicks(edit->Widget(), QStringLiteral(" Jr."));
  }
  host.Shoot("text-editor.png");
  host.form->CloseActiveEditor();
}

void ShootCheckBox(Host& host) {
  Expect(host.Open(L"Agree"), "the check box editor opened on Agree");
  kFormCtrlCheckbox* box = host.form->CheckBox();
  Expect(box != nullptr && box->IsActive(), "the check box control is active");
  host.Shoot("checkbox-focus.png");
  host.form->CloseActiveEditor();
}

void ShootIconButtons(Host& host) {
  // Button items take no focus from the form: scroll them into view.
  const int index = host.EditorIndex(L"Stamp");
  if (feItem* stamp = host.form->EditorAt(index)) {
    // Up to the page's bottom edge at the window's bottom.
    const int top = host.form->ToDeviceRect(stamp->Rect()).top;
    const int bottom = host.form->PageDeviceRect().bottom;
    host.form->ScrollBy(0, std::max(60 - top, host.form->ClientRect().bottom - bottom));
  }
  for (const wchar_t* name : {L"Stamp", L"Insert"}) {
    const int at = host.EditorIndex(name);
    auto* button = at >= 0 ? dynamic_cast<fvBtn*>(host.form->EditorAt(at)) : nullptr;
    Expect(button != nullptr && button->Button() != nullptr && button->Button()->IsVisible(),
           "a button item shows its icon button");
  }
  host.Shoot("icon-buttons.png");
}

void ShootMonthCalendar(Host& host) {
  const int index = host.EditorIndex(L"Stamp");
  kFormCtrlMonthCal* calendar = host.form->MonthCal();
  feItem* stamp = host.form->EditorAt(index);
  Expect(calendar != nullptr && stamp != nullptr, "the window has a calendar and a Stamp editor");
  if (calendar == nullptr || stamp == nullptr) return;
  const fw::Rect r = host.form->ToDeviceRect(stamp->Rect());
  calendar->ShowAt(*stamp, fw::Point{r.left, r.bottom});
  Settle(200);
  Expect(calendar->IsActive() && calendar->IsVisible(), "the calendar is open");
  host.Shoot("month-calendar.png");
  calendar->HideControl();
}

void ShootDateTimeDialog(Host& host) {
  // A day and time as the user's locale writes them, as an item's value would be.
  const QString initial = QLocale::system().toString(QDateTime(QDate(2026, 11, 5), QTime(14, 30)),
                                                     QLocale::ShortFormat);
  CDlgDateTime dialog(host.form.get(), initial.toStdWString(),
                      L"Time the first unit arrived at the scene.", 100, 100, 120, 120);
  bool shown = false;
  QTimer::singleShot(900, [&dialog, &shown] {
    shown = dialog.Widget() != nullptr && dialog.Widget()->isVisible();
    Save(QGuiApplication::primaryScreen()->grabWindow(0), "date-time-dialog.png");
    dialog.EndDialog(2);
  });
  const int result = dialog.DoModal();
  Expect(shown, "the date-and-time dialog showed");
  Expect(result == 2, "the dialog closed with Cancel");
  Expect(!dialog.Chosen().has_value(), "Cancel leaves no result");
}

// ---- The code-list combo and the row question on the "Incident" form ----

void SaveScreen(const char* name) { Save(QGuiApplication::primaryScreen()->grabWindow(0), name); }

// Whether the combo's list is open, its "See More" link shown, the full list in place.
struct ListState {
  bool open = false;
  bool seeMore = false;
  bool full = false;
  bool suggestion = false;
  // The window manager put a frame around the pop-up.
  bool framed = false;
};
ListState StateOf(const fvCombo& editor) {
  ListState state;
  const kFormCtrlCombo* combo = editor.Control();
  if (combo == nullptr) return state;
  state.open = combo->ListOpen();
  state.full = combo->FullList();
  state.suggestion = combo->SuggestedRow() >= 0;
  const kFormCtrlGridHost* host = combo->Host();
  state.seeMore = host != nullptr && host->Link() != nullptr && host->Link()->IsVisible();
  state.framed = host != nullptr && host->Widget()->frameGeometry() != host->Widget()->geometry();
  return state;
}

// The item of the saved name on the form, the nth of them.
formItem* IncidentItem(kDrawing& page, const std::wstring& name, int n = 0) {
  for (const auto& member : page.FindLayerByName(L"Form Entry")->Manager().Members()) {
    formItem* item = AsFormItem(member.get());
    if (item != nullptr && item->Qry_Property(formItem::kPropSavedName) == name && n-- == 0)
      return item;
  }
  return nullptr;
}

int EditorOf(Host& host, const formItem* item) {
  const auto& editors = host.form->Editors();
  for (std::size_t i = 0; i < editors.size(); ++i)
    if (editors[i]->GetFormItem() == item) return static_cast<int>(i);
  return -1;
}

void Key(Qt::Key key) {
  if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, key);
  Settle(200);
}

void ShootComboLists(Host& host, kDrawing& page) {
  formItem* weather = IncidentItem(page, L"Weather");
  const int index = EditorOf(host, weather);
  auto* editor = index >= 0 ? dynamic_cast<fvCombo*>(host.form->EditorAt(index)) : nullptr;
  Expect(editor != nullptr, "Weather has a combo editor");
  if (editor == nullptr) return;
  host.form->PostMessage(fw::ui::msg::kFormActivateEditor, static_cast<std::uintptr_t>(index), 0);
  Settle(300);
  Expect(host.form->FocusedIndex() == index, "the combo editor opened on Weather");
  // The current value is a row of the short list: Down opens the list on it.
  Key(Qt::Key_Down);
  ListState state = StateOf(*editor);
  Expect(state.open && !state.full && state.seeMore,
         "Down opened the short list with \"See More\"");
  Expect(!state.framed, "the list opens without a window frame");
  SaveScreen("combo-short-list.png");
  // Down on the short list's last row opens the full list, which has no link.
  Key(Qt::Key_Down);
  state = StateOf(*editor);
  Expect(state.open && state.full && !state.seeMore && state.suggestion,
         "Down on the last short row opened the full list with its suggestion");
  SaveScreen("combo-full-list.png");
  Key(Qt::Key_Escape);
  host.form->CloseActiveEditor();
  Settle(200);
  Expect(weather->Qry_Property(formItem::kPropComboValueCode) == L"SNW",
         "looking through the lists kept the value");
}

void ShootRowQuestion(Host& host, kDrawing& page) {
  formItem* drop = IncidentItem(page, L"Drop");
  const int index = EditorOf(host, drop);
  auto* button = index >= 0 ? dynamic_cast<fvBtn*>(host.form->EditorAt(index)) : nullptr;
  Expect(button != nullptr && button->Button() != nullptr, "the row's Drop button is shown");
  if (button == nullptr || button->Button() == nullptr) return;
  bool asked = false;
  QTimer::singleShot(900, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    asked = box->text() == QStringLiteral("Row is not empty. Delete anyway?");
    SaveScreen("row-delete-question.png");
    for (QAbstractButton* answer : box->buttons()) {
      if (answer->text().remove(QLatin1Char('&')) == QStringLiteral("No")) answer->click();
    }
  });
  QTest::mouseClick(button->Button()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  Settle(1500);
  Expect(asked, "the delete of a filled row asked \"Row is not empty. Delete anyway?\"");
  Expect(IncidentItem(page, L"Plate") != nullptr &&
             IncidentItem(page, L"Plate")->Qry_Text() == L"AB-123",
         "No kept the row");
}

void ShootIncident(Host& host, test::FormEntryFixture& fixture) {
  kWrkBk* workbook = fixture.Document().GetWorkbook();
  auto owned = incident_forms::IncidentForm(2);
  kDrawing* page = owned.get();
  const std::int32_t id = workbook->AppendScene(std::move(owned));
  // A short list of one code beside the current value, and a suggestion outside it.
  formItem* weather = IncidentItem(*page, L"Weather");
  weather->SetProperty(fiCombo::kPropComboShortList, L"CLR");
  weather->SetProperty(fiCombo::kPropComboSuggestion, L"RAN");
  IncidentItem(*page, L"Officer")->SetItemText(L"Jordan Avery");
  IncidentItem(*page, L"Plate")->SetItemText(L"AB-123");
  Expect(IncidentItem(*page, L"Plate", 1) != nullptr, "the form has a second vehicle");
  Expect(host.form->AttachForm(&fixture.Document(), L"", id, true, nullptr) != 0,
         "the Incident form was attached");
  Settle(300);
  // The current value, chosen as the window commits a choice.
  event_shapeAttrib choice(&host.form->Context(), L"SETTEXT", L"FINAL", L"SNW", L"Snow", 0, 0,
                           nullptr);
  page->ExecShapeCommand(
      choice, ShapeIdPath{page->FindLayerByName(L"Form Entry")->Qry_Id(), weather->Qry_Id()});
  host.form->Invalidate();
  Settle(200);
  ShootComboLists(host, *page);
  ShootRowQuestion(host, *page);
  host.form->DetachForm();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: form_entry_screens <folder> <golden PNG>\n");
    return 2;
  }
  fw::ui::Application app(argc, argv, true);
  g_folder = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path golden = argv[2];
  {
    test::FormEntryFixture fixture;
    kGlobals& globals = fixture.Globals();
    globals.uiLocaleName = L"en-US";
    globals.productName = L"Pyrelta";
    globals.majorVersion = L"8";
    globals.minorVersion = L"0";
    if (!globals.LoadResourceLibrary()) {
      std::fprintf(stderr, "no resource library\n");
      return 1;
    }
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
      return kGlobalLocale::FindResource(kind, name);
    });
    // The colours and settings the program reads at start-up.
    globals.RefreshIniSettings();
    InstallFormEditors();
    fixture.Globals().SetEditTableServices(std::make_shared<incident_forms::TableServices>());
    fw::ui::MessageDialog::Install(L"Pyrelta");
    FillValues(fixture);
    {
      Host host;
      Expect(host.created, "the form entry window was created");
      Expect(host.form->AttachForm(&fixture.Document(), L"", fixture.FormId(), true, nullptr) != 0,
             "the form was attached");
      ShootForm(host, golden);
      ShootTextEditor(host);
      ShootCheckBox(host);
      ShootIconButtons(host);
      ShootMonthCalendar(host);
      ShootDateTimeDialog(host);
      host.form->DetachForm();
      ShootIncident(host, fixture);
    }
    fw::MessageBox::SetHandler(nullptr);
    fw::ui::Resources::SetProvider(nullptr);
    kGlobalLocale::UnloadResourceLibrary();
  }
  return g_failures == 0 ? 0 : 1;
}
