// For the tests of the combo's pop-up parts: the application, a shown top-level window to put
// controls on, a stand-in combo that records the messages posted to it, and the locale's dialogs
// and icons read from the source tree (strings from the forms' string file).
#pragma once

#include <QApplication>
#include <QFile>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormControlsFixture.h"
#include "FormEntryHost.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Resources.h"
#include "fw/ui/Window.h"
#include "TestTreePaths.h"

namespace test {

// Records the messages of the numbers posted or sent to it.
class MessageRecorder : public fw::ui::Window {
 public:
  explicit MessageRecorder(std::initializer_list<unsigned> messages,
                           fw::ui::Window* parent = nullptr)
      : fw::ui::Window(parent) {
    for (const unsigned message : messages)
      SetMessageHandler(message, [this, message](std::uintptr_t w, std::intptr_t l) {
        heard.push_back({message, w, l});
        return std::intptr_t{0};
      });
  }
  std::vector<Posted> heard;
};

// The locale's dialogs and icons read from the source tree, until the provider is reset.
inline void UseSourceTreeResources() {
  fw::ui::Resources::SetProvider(
      [](std::wstring_view kind,
         std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
        const QString base = QStringLiteral(PYR_SOURCE_TREE "/resources/en-US/") +
                             QString::fromStdWString(std::wstring(kind)) + QLatin1Char('/') +
                             QString::fromStdWString(std::wstring(name));
        for (const char* ext : {".xml", ".svg"}) {
          QFile file(base + QLatin1String(ext));
          if (!file.open(QIODevice::ReadOnly)) continue;
          const QByteArray bytes = file.readAll();
          return fw::ui::Resources::Bytes(bytes.begin(), bytes.end());
        }
        return std::nullopt;
      });
}

class ComboListFixture : private FormEntryApp {
 public:
  ComboListFixture() {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      QFile file(QStringLiteral(PYR_SOURCE_TREE "/resources/en-US/strings-forms.txt"));
      if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
      const QString prefix = QString::number(id) + QLatin1Char('\t');
      while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(prefix)) return line.section(QLatin1Char('\t'), 2).toStdWString();
      }
      return std::nullopt;
    });
    UseSourceTreeResources();
    top.Move(0, 0, 400, 300);
    top.Show();
  }
  ~ComboListFixture() { fw::ui::Resources::SetProvider({}); }
  ComboListFixture(const ComboListFixture&) = delete;
  ComboListFixture& operator=(const ComboListFixture&) = delete;

  static void Pump() { FormEntryHost::Pump(); }

  fw::ui::Window top;
};

}  // namespace test
