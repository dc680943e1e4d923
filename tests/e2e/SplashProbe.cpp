// Shows the splash screen on an X display and reports what it made: the display's depth, the
// window size and palette of hand-made bitmaps with an information and a core header, the text
// lines of the product picture without a version, a screenshot, and whether a click closed it.
// Usage: splash_probe <output folder> <template 1000 XML> <splash picture>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/AppArtwork.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScreenInfo.h"
#include "fw/ui/SplashWindow.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

void Put(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A bitmap file of the documented layout with zero pixels; colour table entry i is red i,
// green 2i, blue 3i.
Bytes Bitmap(bool core, int width, int height, int bits) {
  const std::uint32_t headerSize = core ? 12 : 40;
  const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const std::uint32_t tableSize = colours * (core ? 3 : 4);
  const std::uint32_t rowSize = ((width * bits + 31) / 32) * 4;
  const std::uint32_t pixels = rowSize * height;
  Bytes out = {'B', 'M'};
  Put(out, 14 + headerSize + tableSize + pixels, 4);
  Put(out, 0, 4);
  Put(out, 14 + headerSize + tableSize, 4);
  Put(out, headerSize, 4);
  Put(out, width, core ? 2 : 4);
  Put(out, height, core ? 2 : 4);
  Put(out, 1, 2);
  Put(out, bits, 2);
  if (!core)
    for (const std::uint32_t field : {0u, pixels, 2835u, 2835u, 0u, 0u}) Put(out, field, 4);
  for (std::uint32_t i = 0; i < colours; ++i) {
    out.push_back(static_cast<unsigned char>(3 * i));
    out.push_back(static_cast<unsigned char>(2 * i));
    out.push_back(static_cast<unsigned char>(i));
    if (!core) out.push_back(0);
  }
  out.resize(out.size() + pixels, 0);
  return out;
}

void Report(const char* name, const fw::ui::SplashWindow& splash) {
  std::printf("%s size %dx%d palette ", name, splash.Width(), splash.Height());
  const auto& palette = splash.Palette();
  if (!palette) {
    std::printf("none\n");
    return;
  }
  std::printf("%zu version 0x%x", palette->entries.size(), palette->version);
  if (palette->entries.size() > 1) {
    const auto& entry = palette->entries[1];
    std::printf(" entry1 %d,%d,%d", entry.red, entry.green, entry.blue);
  }
  std::printf("\n");
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: splash_probe <output folder> <template> <picture>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const Bytes layout = ReadAll(argv[2]);
  const Bytes picture = ReadAll(argv[3]);
  fw::ui::Application app(argc, argv, true);
  fw::ui::Resources::SetProvider(
      [&layout](std::wstring_view kind, std::wstring_view name) -> std::optional<Bytes> {
        if (kind == L"dialogs" && name == L"1000" && !layout.empty()) return layout;
        return std::nullopt;
      });
  std::printf("depth %d\n", fw::ui::ScreenInfo::BitsPerPixel());
  {
    fw::ui::SplashWindow info(Bitmap(false, 320, 160, 8), {});
    Report("info", info);
    fw::ui::SplashWindow core(Bitmap(true, 300, 150, 4), {});
    Report("core", core);
  }
  fw::ui::SplashWindow splash(picture, app::AppArtwork::SplashLines(L""));
  Report("picture", splash);
  for (const auto& line : splash.TextLines())
    std::printf("line %u at %d,%d %s\n", line.id, line.x, line.y,
                fw::WideToUtf8(line.text).c_str());
  splash.Show();
  Settle(700);
  const int depth = fw::ui::ScreenInfo::BitsPerPixel();
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  const QString file = out + QStringLiteral("/splash-%1.png").arg(depth);
  if (shot.isNull() || !shot.save(file, "PNG"))
    std::fprintf(stderr, "cannot save the screenshot\n");
  // The mouse is the splash's: a click away from it ends it as well.
  std::printf("ready 5 5\n");
  std::fflush(stdout);
  QElapsedTimer waited;
  waited.start();
  while (splash.IsVisible() && waited.elapsed() < 15000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  std::printf(splash.IsVisible() ? "still open\n" : "closed\n");
  return 0;
}
