// The top-level window: a QMainWindow whose close request goes to the close handler.
#include "fw/ui/MainWindow.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QString>

namespace fw::ui {
namespace {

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

}  // namespace

struct MainWindow::Impl {
  FrameWidget widget;
};

MainWindow::MainWindow(const std::wstring& title) : impl_(std::make_unique<Impl>()) {
  impl_->widget.setWindowTitle(QString::fromStdWString(title));
  impl_->widget.resize(kDefaultWidth, kDefaultHeight);
}

MainWindow::~MainWindow() = default;

void MainWindow::Show() { impl_->widget.show(); }

bool MainWindow::IsVisible() const { return impl_->widget.isVisible(); }

void MainWindow::Close() { impl_->widget.close(); }

void MainWindow::SetCloseHandler(std::function<bool()> handler) {
  impl_->widget.closeHandler = std::move(handler);
}

}  // namespace fw::ui
