// Shows the splash screen, the main window with the program's icon, the progress dialogs and the
// open prompt of a reader-mode run on the display given by DISPLAY and saves screenshots of the
// whole screen into the folder named on the command line: splash.png, main-window.png,
// progress-percent.png, progress-marquee.png, open-prompt-reader.png, open-prompt-filters.png.
// The pictures come from the program folder. Exit code 0 when every screenshot was saved.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "e2e/ScreenRun.h"
#include "app/AppArtwork.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/Text.h"
#include "fw/ui/AppIcon.h"
#include "fw/ui/Application.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/SplashWindow.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/MarqueeBar.h"
#include "settings/ui/DocManagerEx.h"
#include "settings/ui/PercentCompleteBarDlg.h"
#include "settings/ui/SettingsWindowHalf.h"

namespace {

using namespace screens;

void Shoot(const char* name) {
  QApplication::processEvents();
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
  const QString path = g_folder + QLatin1Char('/') + QLatin1String(name);
  if (screen.isNull() || !screen.save(path, "PNG")) {
    std::fprintf(stderr, "cannot save %s\n", path.toUtf8().constData());
    ++g_failures;
  }
}

// A file of the program folder's sub-folder, in the stored form.
std::wstring ProgramFile(std::wstring_view subfolder, std::wstring_view name) {
  const std::wstring folder = fw::FromPosixPath(fw::Folders::ProgramFolder());
  return fw::ProgramSubfolders::Join(folder, subfolder) + L"\\" + std::wstring(name);
}

void ShowSplash() {
  const std::wstring picture =
      ProgramFile(fw::ProgramSubfolders::kForms, app::AppArtwork::kSplashFile);
  fw::ui::SplashWindow splash(app::AppArtwork::ReadFile(picture),
                              app::AppArtwork::SplashLines(L"8.0.2.11512"));
  if (!splash.HasPicture()) {
    std::fprintf(stderr, "no splash picture in %s\n", fw::WideToUtf8(picture).c_str());
    ++g_failures;
  }
  splash.Show();
  Settle(700);
  Shoot("splash.png");
  splash.Close();
}

void ShowProgressDialogs(kGlobals& globals) {
  {
    // A PDF: at once, no Cancel.
    kPercentCompleteBarDlg pdf(nullptr, ids::strings::kPreparingPdf, 0, false, 8);
    pdf.SetPos(3);
    Settle(700);
    Shoot("progress-percent.png");
  }
  ScopedMarqueeBar bar(globals, ids::strings::kOpeningDravelin);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < end) {
    globals.PulseProgress();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Settle(300);
  Shoot("progress-marquee.png");
}

// Shoots the prompt, then again with its file-type list open, then cancels it.
void ShootPromptWhenShown() {
  QTimer::singleShot(1200, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      std::fprintf(stderr, "no open prompt on the screen\n");
      ++g_failures;
      return;
    }
    Shoot("open-prompt-reader.png");
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
      types->showPopup();
    QTimer::singleShot(700, [dialog] {
      Shoot("open-prompt-filters.png");
      dialog->reject();
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ui_screens <output folder>\n");
    return 2;
  }
  g_folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_folder);
  fw::ui::Application app(argc, argv, true);

  // A sample case folder as the prompt's starting folder, in a profile of its own.
  const QString work = g_folder + QStringLiteral("/cases");
  QDir().mkpath(work);
  for (const char* name : {"scene.kol", "crash.kvd", "site.qtv", "fire.vqe", "plan.tvp",
                           "street.dvdt", "symbol.svg", "notes.txt"}) {
    QFile file(work + QLatin1Char('/') + QLatin1String(name));
    file.open(QIODevice::WriteOnly);
  }
  QDir::setCurrent(work);
  fw::Profile::SetPath((work + QStringLiteral("/app.ini")).toStdWString());
  CKVSettings settings;

  kGlobals globals;
  globals.uiLocaleName = L"en-US";
  globals.messageDisplay = 1;
  globals.readerMode = 1;
  if (!globals.LoadResourceLibrary()) return 1;
  SettingsWindowHalf::Install();

  ShowSplash();
  const std::wstring icon = ProgramFile(fw::ProgramSubfolders::kImg, app::AppArtwork::kIconFile);
  if (!fw::ui::AppIcon::Set(app::AppArtwork::ReadFile(icon))) {
    std::fprintf(stderr, "no window icon in %s\n", fw::WideToUtf8(icon).c_str());
    ++g_failures;
  }
  fw::ui::MainWindow main(L"Pyrelta 8.0");
  main.Widget()->resize(900, 600);
  main.Show();
  Settle(500);
  Shoot("main-window.png");

  ShowProgressDialogs(globals);

  CDocManagerEx manager(globals, {});
  std::wstring name;
  ShootPromptWhenShown();
  manager.DoPromptFileName(name, ids::strings::kOpenTitle, 0, true, nullptr);

  SettingsWindowHalf::Uninstall();
  kGlobalLocale::UnloadResourceLibrary();
  return g_failures == 0 ? 0 : 1;
}
