// What the screenshot programs share: the folder the shots go to, the count of failed
// expectations (the program's exit status), and letting the window system show what was made.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

namespace screens {

inline QString g_folder;
inline int g_failures = 0;

// Runs the event loop for the milliseconds, so that what was just made is shown.
inline void Settle(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Counts a failed expectation and says which.
inline void Expect(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "unexpected: %s\n", what);
  ++g_failures;
}

// Saves the picture as the PNG file of the name in the folder; a picture that is empty or not
// written counts as a failure.
inline void SavePicture(const QPixmap& picture, const QString& name) {
  const QString path = g_folder + QLatin1Char('/') + name;
  if (picture.isNull() || !picture.save(path, "PNG")) {
    std::fprintf(stderr, "cannot save %s\n", path.toUtf8().constData());
    ++g_failures;
  }
}

}  // namespace screens
