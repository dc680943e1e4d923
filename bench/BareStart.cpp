// The reference of the headless start-up benchmark: a plain Qt Widgets program that makes its
// application on the offscreen platform, prints a version line and ends, as a batch run of the
// program does.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::printf("bare_start 1.0\n");
  return 0;
}
