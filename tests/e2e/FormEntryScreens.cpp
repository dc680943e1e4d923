// Shows the form of the form entry fixture case, with values filled in, in a form entry window
// on the display given by DISPLAY and saves pictures into the folder named on the command line:
//   form.png              the form with no editor open; compared with the golden PNG named second
//                         (PYR_WRITE_GOLDEN=1 replaces it)
//   text-editor.png       the text editor open over "Name" after a word was typed into it
//   checkbox-focus.png    the check box "Agree" focused, with its outline
//   icon-buttons.png      the icon buttons of "Stamp" and "Insert", scrolled into view
//   month-calendar.png    the month calendar open for "Stamp"
//   date-time-dialog.png  the date-and-time dialog over the window (the whole screen)
// Exit code 0 when every picture was saved, each control showed as asked and the form matches
// its golden.
#include <QApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QImage>
#include <QLocale>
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

#include "e2e/ScreenRun.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "formviews/FormEntryFixture.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Application.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "settings/GlobalLocale.h"
#include "support/GoldenImage.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 660;
constexpr unsigned kViewChildId = 4117;
// Pixels of the form's picture that may differ from the golden (font rasterising varies).
constexpr int kAllowedPixels = 200;

using namespace screens;

QString PathOf(const char* name) { return g_folder + QLatin1Char('/') + QLatin1String(name); }

void Save(const QPixmap& picture, const char* name) {
  if (picture.isNull() || !picture.save(PathOf(name), "PNG")) {
    std::fprintf(stderr, "cannot save %s\n", name);
    ++g_failures;
  }
}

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
    }
    fw::ui::Resources::SetProvider(nullptr);
    kGlobalLocale::UnloadResourceLibrary();
  }
  return g_failures == 0 ? 0 : 1;
}
