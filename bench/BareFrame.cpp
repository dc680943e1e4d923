// The reference of the frame start-up benchmark: a plain Qt main window of the frame's default
// size holding 252 tool buttons, each with another SVG icon read from the folder named on the
// command line; the program ends as soon as the window has painted itself.
// Usage: bare_frame <folder of .svg icons>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QToolButton>
#include <QWidget>
#include <cstdio>

#include "QuitWhenPainted.h"

namespace {

constexpr int kButtons = 252;
constexpr int kColumns = 21;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_frame <icon folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QStringList icons = folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
  if (icons.size() < kButtons) {
    std::fprintf(stderr, "%lld icons in %s, %d needed\n", static_cast<long long>(icons.size()),
                 argv[1], kButtons);
    return 1;
  }
  QMainWindow window;
  window.resize(1280, 800);
  auto* central = new QWidget(&window);
  auto* grid = new QGridLayout(central);
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QToolButton(central);
    button->setIcon(QIcon(folder.filePath(icons[i])));
    button->setIconSize(QSize(32, 32));
    button->setText(QFileInfo(icons[i]).completeBaseName());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    grid->addWidget(button, i / kColumns, i % kColumns);
  }
  window.setCentralWidget(central);
  new bench::QuitWhenPainted(window, [] { QApplication::quit(); });
  window.show();
  return app.exec();
}
