// Reading the property bar description: positions, actions, and the items of one panel.
#include "attribedit/PropBarDescription.h"

#include <algorithm>
#include <cwctype>

#include "foundation/Log.h"
#include "fw/core/Text.h"

namespace {

// Names the temporary position that SelectItems saves while it visits the shared defaults. It
// shares one set of names with the class labels and control ids.
constexpr wchar_t kMark[] = L"_mark_";
constexpr wchar_t kNewline[] = L"newline";
constexpr wchar_t kTextStatic[] = L"text_static";
constexpr wchar_t kFillColorChooser[] = L"fill_color_chooser";
constexpr int kDefaultPrefix = 4;

// Limits instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
std::int16_t ToShort(int value) {
  return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace

// Reading stops at the first character that is not a digit, so "12px" gives 12. Blanks are not
// skipped, so " 5" gives 0, as does a lone sign.
int kPropBarDescription::ReadInt(std::wstring_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
    negative = text[i] == L'-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    // The cap on each step keeps a long run of digits from overflowing. It is 2^31, one above the
    // largest int, so that "-2147483648" still comes out exact; the same digits without the sign
    // are clamped to 2147483647 below.
    value = std::min<long long>(value * 10 + (text[i] - L'0'), 1LL << 31);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, -2147483647LL - 1, 2147483647LL));
}

// With the filter "!A" an item shows for each tag but "A"; with "A" it shows for that tag alone.
// The whole text is compared, case included.
bool kPropBarDescription::Qualifies(std::wstring_view fs, std::wstring_view typeTag) {
  if (fs.empty()) return true;
  if (fs.front() == L'!') return fs.substr(1) != typeTag;
  return fs == typeTag;
}

bool kPropBarDescription::Parse(std::wstring_view text) {
  // A fresh document drops the saved positions too, so the key lists must be emptied with it.
  // After a failed parse nothing of the former description remains.
  doc_ = fw::XmlDocument();
  actions_.clear();
  controlKeys_.clear();
  classKeys_.clear();
  parsed_ = !text.empty() && doc_.SetDoc(text) && doc_.HasRoot();
  if (parsed_) RecordPositions();
  return parsed_;
}

void kPropBarDescription::RecordPositions() {
  // Class elements under their label, with the label as the current child.
  doc_.ResetPos();
  if (!doc_.FindElem()) return;
  while (doc_.FindChildElem(L"class")) {
    doc_.IntoElem();
    if (doc_.FindChildElem(L"label")) {
      const std::wstring label = doc_.GetChildData();
      if (!label.empty()) {
        // The label stays the current child in the saved position, so after a restore the search
        // for items goes on from the label.
        doc_.SavePos(label);
        classKeys_.push_back(label);
      }
    }
    doc_.OutOfElem();
  }
  // Control defaults under their key.
  doc_.ResetChildPos();
  if (doc_.FindChildElem(L"controls")) {
    doc_.IntoElem();
    while (doc_.FindChildElem(L"item")) {
      doc_.IntoElem();
      if (doc_.FindChildElem(L"id")) {
        const std::wstring id = doc_.GetChildData();
        if (!id.empty()) {
          // Saved with the item as the main element, so that after a restore GetAttrib reads the
          // item's own width and prefix.
          doc_.ResetChildPos();
          doc_.SavePos(id);
          controlKeys_.push_back(id);
        }
      }
      doc_.OutOfElem();
    }
    doc_.OutOfElem();
  }
  // The actions text.
  doc_.ResetChildPos();
  if (doc_.FindChildElem(L"actions")) {
    doc_.IntoElem();
    while (doc_.FindChildElem(L"item")) {
      doc_.IntoElem();
      std::wstring id;
      std::wstring descrip;
      if (doc_.FindChildElem(L"id")) id = doc_.GetChildData();
      // Starting over from the first child finds the description even where it stands before the
      // id.
      doc_.ResetChildPos();
      if (doc_.FindChildElem(L"descrip")) descrip = doc_.GetChildData();
      if (!id.empty() && !descrip.empty()) actions_ += id + L"=" + descrip + L";";
      doc_.OutOfElem();
    }
    doc_.OutOfElem();
  }
}

// A missing element leaves the field as it was. SelectItems relies on this: it reads the shared
// texts first and the item's own texts over them. An element that is present but empty does clear
// the field.
void kPropBarDescription::ReadTexts(cDef& item) {
  const auto read = [this](const wchar_t* name, std::wstring& into) {
    doc_.ResetChildPos();
    if (doc_.FindChildElem(name)) into = doc_.GetChildData();
  };
  read(L"textp", item.promptText);
  read(L"texti", item.innerText);
  read(L"tip", item.tipText);
}

std::vector<cDef> kPropBarDescription::SelectItems(std::wstring_view classKey,
                                                   std::wstring_view typeTag,
                                                   std::uint32_t hideMask) {
  std::vector<cDef> items;
  if (!parsed_ || classKey.empty()) return items;
  const std::wstring key(classKey);
  // A control key equal to the label took the name over: no class there any more.
  if (!doc_.RestorePos(key) || !doc_.IsTagName(L"class")) return items;
  std::int16_t row = 0;
  while (doc_.FindChildElem(L"item")) {
    if (!Qualifies(doc_.GetChildAttrib(L"fs"), typeTag)) continue;
    cDef item;
    item.row = row;
    doc_.IntoElem();
    if (doc_.FindChildElem(L"id")) item.key = doc_.GetChildData();
    doc_.OutOfElem();

    // Restoring a control's defaults moves the document away from the class. The mark leads back
    // to this item, both for its own attributes and for the next FindChildElem of the loop.
    doc_.SavePos(kMark);
    // Class labels are saved positions as well, so a restore alone could land on a class. The
    // search in controlKeys_ admits only names recorded for controls.
    if (!item.key.empty() &&
        std::find(controlKeys_.begin(), controlKeys_.end(), item.key) != controlKeys_.end() &&
        doc_.RestorePos(item.key)) {
      item.width = ToShort(ReadInt(doc_.GetAttrib(L"width")));
      const std::wstring prefix = doc_.GetAttrib(L"prefix");
      item.prefix = prefix.empty() ? ToShort(kDefaultPrefix) : ToShort(ReadInt(prefix));
      ReadTexts(item);
    }
    static_cast<void>(doc_.RestorePos(kMark));

    // A missing, zero or unreadable width keeps the shared one, so an item cannot set its width
    // back to 0.
    if (const int width = ReadInt(doc_.GetChildAttrib(L"width")); width != 0)
      item.width = ToShort(width);
    // An item without its own prefix keeps the shared one, as for the width.
    if (const std::optional<std::wstring> prefix = [this]() -> std::optional<std::wstring> {
          doc_.IntoElem();
          std::optional<std::wstring> found = doc_.FindAttrib(L"prefix");
          doc_.OutOfElem();
          return found;
        }();
        prefix && !prefix->empty()) {
      // Unlike the width, a prefix of "0" counts as given and replaces the shared or default
      // value.
      item.prefix = ToShort(ReadInt(*prefix));
    }
    item.priority = ToShort(ReadInt(doc_.GetChildAttrib(L"priority")));
    item.flag = ToShort(ReadInt(doc_.GetChildAttrib(L"flag")));
    item.maxLength = ToShort(ReadInt(doc_.GetChildAttrib(L"maxlength")));
    doc_.IntoElem();
    ReadTexts(item);
    doc_.OutOfElem();

    if (item.key == kNewline) {
      // With the bit set, a list ending in newline, fill_color_chooser refuses the next newline.
      // The row count stays too, so what follows shares the chooser's row.
      if (items.size() > 1 && (hideMask & kHideFillColor) != 0 &&
          items.back().key == kFillColorChooser && items[items.size() - 2].key == kNewline)
        continue;
      // The break belongs to the row it ends: the items a, newline, b get the rows 0, 0 and 1.
      items.push_back(std::move(item));
      ++row;
      continue;
    }
    // The first item of a key wins and later ones are dropped; only static texts and row breaks
    // may repeat. Items without a key count as having the same key.
    if (item.key != kTextStatic &&
        std::any_of(items.begin(), items.end(),
                    [&item](const cDef& other) { return other.key == item.key; }))
      continue;
    items.push_back(std::move(item));
  }
  return items;
}
