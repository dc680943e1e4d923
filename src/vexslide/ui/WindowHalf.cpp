// The progress window over Qt widgets and the message box, installed when a display exists.
#include "vexslide/ui/WindowHalf.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fw/ui/MessageDialog.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/run/MsgBoxUnicode.h"
#include "vexslide/run/ProgressBar.h"

namespace vex::ui {

namespace {

// Twips to pixels at 96 dots per inch.
int Px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QString ToQ(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The window: a fixed dialog frame with the bar (a sunken frame holding the fill) and the hidden
// message label, laid out in twips as the form was designed.
class ProgressWidget final : public ProgressView {
 public:
  ProgressWidget() {
    window_.setObjectName(QStringLiteral("frmProgressBar"));
    window_.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window_.setFixedSize(Px(3990), Px(825));
    bar_.setObjectName(QStringLiteral("picProgressBar"));
    bar_.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar_.setGeometry(Px(240), Px(240), Px(frmProgressBar::kBarWidth), Px(300));
    fill_.setObjectName(QStringLiteral("imgFill"));
    fill_.setAutoFillBackground(true);
    QPalette palette = fill_.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    fill_.setPalette(palette);
    fill_.hide();
    label_.setObjectName(QStringLiteral("lblCurrentMsg"));
    label_.setGeometry(Px(240), Px(240), Px(45), Px(225));
    label_.hide();
  }

  void Refresh(const frmProgressBar& bar) override {
    window_.setWindowTitle(ToQ(bar.Title()));
    label_.setText(ToQ(bar.Caption()));
    if (bar.RightToLeft()) {
      window_.setLayoutDirection(Qt::RightToLeft);
      label_.setFixedWidth(Px(frmProgressBar::kBarWidth));
      label_.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    fill_.setVisible(bar.FillVisible());
    // The fill enters from the reading side: from the right in a mirrored window.
    const int width = Px(frmProgressBar::kBarWidth);
    const int left = Px(bar.FillLeft());
    fill_.setGeometry(bar.RightToLeft() ? -left : left, 0, width, bar_.height());
    if (bar.Shown() && !window_.isVisible()) {
      if (const QScreen* screen = window_.screen()) {
        window_.move(screen->availableGeometry().center() - window_.rect().center());
      }
      window_.show();
    }
  }

  void Pump() override { QApplication::processEvents(); }

  void Close() override { window_.close(); }

 private:
  QWidget window_;
  QFrame bar_{&window_};
  QWidget fill_{&bar_};
  QLabel label_{&window_};
};

int ShowBox(std::wstring_view text, unsigned style, std::wstring_view title) {
  return fw::ui::MessageDialog::Show(std::wstring(text), style, std::wstring(title));
}

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool XServerAnswers() {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const bool ok = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return ok;
}

bool WaylandAnswers() {
  std::string path = std::getenv("WAYLAND_DISPLAY");
  if (path.front() != '/') {
    if (!HasEnv("XDG_RUNTIME_DIR")) return false;
    path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// A named display that cannot be reached would end the toolkit's start with an abort, before
// the run could log anything: such a display counts as none. A platform named for the toolkit
// is taken as it is.
bool DisplayAnswers() {
  if (HasEnv("QT_QPA_PLATFORM")) return true;
  if (HasEnv("DISPLAY") && XServerAnswers()) return true;
  if (HasEnv("WAYLAND_DISPLAY") && WaylandAnswers()) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    return true;
  }
  return false;
}

void Install() {
  frmProgressBar::SetViewFactory([] { return std::make_unique<ProgressWidget>(); });
  SetMessageBoxHandler(ShowBox);
}

}  // namespace

struct WindowHalf::Toolkit {
  std::unique_ptr<QApplication> app;
};

std::unique_ptr<WindowHalf> WindowHalf::InstallIfDisplay(int& argc, char** argv) {
  if (!Application::DisplayExists() || !DisplayAnswers()) return nullptr;
  auto toolkit = std::make_unique<Toolkit>();
  toolkit->app = std::make_unique<QApplication>(argc, argv);
  Install();
  return std::unique_ptr<WindowHalf>(new WindowHalf(std::move(toolkit)));
}

std::unique_ptr<WindowHalf> WindowHalf::InstallOverRunningApplication() {
  Install();
  return std::unique_ptr<WindowHalf>(new WindowHalf(std::make_unique<Toolkit>()));
}

WindowHalf::WindowHalf(std::unique_ptr<Toolkit> toolkit) : toolkit_(std::move(toolkit)) {}

WindowHalf::~WindowHalf() {
  frmProgressBar::SetViewFactory({});
  SetMessageBoxHandler({});
}

}  // namespace vex::ui
