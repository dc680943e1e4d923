// Reading dialog templates from their XML resource, bounded in size, count and extent.
#include "fw/ui/DialogTemplate.h"

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/Resources.h"

namespace fw::ui {
namespace {

// Checked before parsing starts, so a larger resource is refused without being read.
constexpr qsizetype kMaxBytes = 1024 * 1024;
// The 1000th control is still accepted; the next one makes the whole template fail.
constexpr std::size_t kMaxControls = 1000;
// Dialog units are 16-bit quantities.
constexpr int kMaxUnits = 32767;

// Compares exactly. Styles stores its words in lower case, so callers must ask in lower case.
bool Has(const std::vector<std::wstring>& styles, const wchar_t* style) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

// Splits at spaces and ignores repeated ones: "Group  TabStop" gives "group" and "tabstop". A
// missing attribute gives an empty list.
std::vector<std::wstring> Styles(const QXmlStreamAttributes& attributes) {
  std::vector<std::wstring> styles;
  const QStringList words =
      attributes.value(QLatin1String("style")).toString().split(u' ', Qt::SkipEmptyParts);
  for (const QString& word : words) styles.push_back(word.toLower().toStdWString());
  return styles;
}

// A missing attribute counts as success and leaves value as it was, so the caller's default
// stands. Text that is no number fails and sets value to 0; a number out of range fails but stays
// in value, as 70000 would for an id limited to 65535.
bool Number(const QXmlStreamAttributes& attributes, QLatin1String name, int low, int high,
            int& value) {
  if (!attributes.hasAttribute(name)) return true;
  bool ok = false;
  value = attributes.value(name).toInt(&ok);
  return ok && value >= low && value <= high;
}

// Reads one control element and moves the reader past it. The attributes are copied out first,
// because the reader drops them as it moves on.
bool ReadControl(QXmlStreamReader& reader, DialogTemplate::Control& control) {
  const QXmlStreamAttributes attributes = reader.attributes();
  control.className = attributes.value(QLatin1String("class")).toString().toLower().toStdWString();
  control.text = attributes.value(QLatin1String("text")).toString().toStdWString();
  control.styles = Styles(attributes);
  int id = 0;
  // Stops at the first failure, leaving the later fields at their defaults. The class is tested
  // before the id, so a control without a class is reported as control 0.
  const bool ok = !control.className.empty() &&
                  Number(attributes, QLatin1String("id"), 0, 0xFFFF, id) &&
                  Number(attributes, QLatin1String("x"), -kMaxUnits, kMaxUnits, control.x) &&
                  Number(attributes, QLatin1String("y"), -kMaxUnits, kMaxUnits, control.y) &&
                  Number(attributes, QLatin1String("width"), 0, kMaxUnits, control.width) &&
                  Number(attributes, QLatin1String("height"), 0, kMaxUnits, control.height);
  // Set even on failure, because FromXml names this id in its error text.
  control.id = static_cast<unsigned>(id);
  // Skips any content and the end tag, so the next readNextStartElement in FromXml finds the
  // following control and not something nested in this one.
  reader.skipCurrentElement();
  return ok;
}

}  // namespace

bool DialogTemplate::Control::HasStyle(const wchar_t* style) const { return Has(styles, style); }

bool DialogTemplate::HasStyle(const wchar_t* style) const { return Has(styles, style); }

// The first match wins, as in the dialog's own lookup. The pointer leads into controls and is
// valid only while that vector is unchanged.
const DialogTemplate::Control* DialogTemplate::FindControl(unsigned controlId) const {
  for (const Control& control : controls)
    if (control.id == controlId) return &control;
  return nullptr;
}

// All or nothing: one bad control or unknown element refuses the whole template. The reason goes
// to error if the caller passed one; on success error is left untouched.
std::optional<DialogTemplate> DialogTemplate::FromXml(const std::vector<std::uint8_t>& bytes,
                                                      std::string* error) {
  auto fail = [error](const std::string& text) {
    if (error) *error = text;
    return std::nullopt;
  };
  if (static_cast<qsizetype>(bytes.size()) > kMaxBytes) return fail("dialog resource too large");
  QXmlStreamReader reader(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));
  if (!reader.readNextStartElement() || reader.name() != u"dialog")
    return fail("root element is not <dialog>");
  DialogTemplate result;
  const QXmlStreamAttributes attributes = reader.attributes();
  int id = 0;
  // Number already refuses a stated width below 1, so the final test for 0 catches a template
  // whose width is missing.
  if (!Number(attributes, QLatin1String("id"), 0, 0xFFFF, id) ||
      !Number(attributes, QLatin1String("width"), 1, kMaxUnits, result.width) ||
      !Number(attributes, QLatin1String("height"), 1, kMaxUnits, result.height) ||
      !Number(attributes, QLatin1String("pointsize"), 1, 72, result.pointSize) || result.width == 0)
    return fail("bad dialog size, id or point size");
  result.id = static_cast<unsigned>(id);
  if (attributes.hasAttribute(QLatin1String("font")))
    result.font = attributes.value(QLatin1String("font")).toString().toStdWString();
  result.caption = attributes.value(QLatin1String("caption")).toString().toStdWString();
  result.styles = Styles(attributes);
  while (reader.readNextStartElement()) {
    if (reader.name() != u"control")
      return fail("unknown element " + reader.name().toString().toStdString());
    if (result.controls.size() >= kMaxControls) return fail("too many controls");
    Control control;
    if (!ReadControl(reader, control)) return fail("bad control " + std::to_string(control.id));
    result.controls.push_back(std::move(control));
  }
  // The loop ends in the same way at the closing dialog tag and at broken XML. Without this check
  // a resource cut off after some controls would pass as a smaller dialog.
  if (reader.hasError()) return fail(reader.errorString().toStdString());
  return result;
}

// Logs both ways of failing, a missing resource and one that can't be read, with the id in each
// message. The caller only gets an empty result.
std::optional<DialogTemplate> DialogTemplate::Load(unsigned resourceId) {
  const auto bytes = Resources::Find(L"dialogs", resourceId);
  if (!bytes) {
    Diagnostics::Write(Diagnostics::kError, "DialogTemplate::Load", __FILE__, __LINE__,
                       L"No dialog template " + std::to_wstring(resourceId));
    return std::nullopt;
  }
  std::string error;
  auto result = FromXml(*bytes, &error);
  if (!result) {
    Diagnostics::Write(
        Diagnostics::kError, "DialogTemplate::Load", __FILE__, __LINE__,
        L"Dialog template " + std::to_wstring(resourceId) + L": " + Utf8ToWide(error));
  }
  return result;
}

}  // namespace fw::ui
