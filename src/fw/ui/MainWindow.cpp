// The top-level window: a QMainWindow whose close request goes to the close handler.
#include "fw/ui/MainWindow.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QString>

namespace fw::ui {
namespace {

// Wraps a QMainWindow so that a close request, from the user or from Close, ends in closeEvent,
// where the handler's answer accepts or ignores it.
class FrameWidget final : public QMainWindow {
 public:
  std::function<bool()> closeHandler;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (!closeHandler || closeHandler())
      event->accept();
    else
      event->ignore();
  }
};

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

// The cast holds because the MainWindow constructor creates the widget as a FrameWidget.
FrameWidget& Frame(const Window& window) { return *static_cast<FrameWidget*>(window.Widget()); }

}  // namespace

MainWindow::MainWindow(const std::wstring& title)
    : Window(std::make_unique<FrameWidget>(), nullptr) {
  SetText(title);
  Widget()->resize(kDefaultWidth, kDefaultHeight);
  // A further main window leaves the role with the one that already has it.
  if (MainWidget() == nullptr) SetMainWidget(Widget());
}

MainWindow::~MainWindow() {
  // Gives up the role only when this window holds it.
  if (MainWidget() == Widget()) SetMainWidget(nullptr);
}

void MainWindow::Close() { Widget()->close(); }

void MainWindow::SetCloseHandler(std::function<bool()> handler) {
  Frame(*this).closeHandler = std::move(handler);
}

void MainWindow::SetClientWindow(Window* client) {
  FrameWidget& frame = Frame(*this);
  // QMainWindow deletes a central widget that is replaced, so the old one is detached first; the
  // same client set again stays in place.
  if (QWidget* old = frame.centralWidget();
      old != nullptr && (client == nullptr || old != client->Widget()))
    old->setParent(nullptr);  // takeCentralWidget without deleting: its window owns it
  if (client != nullptr) frame.setCentralWidget(client->Widget());
}

}  // namespace fw::ui
