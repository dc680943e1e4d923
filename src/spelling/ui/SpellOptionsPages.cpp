// The spell options' pages: data exchange, the language list, the word texts and the
// replacement list with "Add Words" and its refusals.
#include "spelling/ui/SpellOptionsPages.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "foundation/FileUtil.h"
#include "fw/core/StringTable.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/ui/DataExchange.h"
#include "fw/ui/ListView.h"
#include "fw/ui/VirtualKeys.h"
#include "resources/StringIds.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellDictionary.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellUi.h"

namespace {

namespace strings = ids::strings;

void ShowError(unsigned id) { spellui::ShowMessage(fw::StringTable::Load(id), fw::kMbIconError); }

// The word text of a word page: line ends are carriage return and line feed in the field, line
// feeds in the control.
void ExchangeWords(fw::ui::Dialog& page, fw::ui::DataExchange& exchange, unsigned id,
                   std::wstring& text) {
  // Saving takes the control's text over whole. The other direction drops a carriage return only
  // when a line feed follows: "one\r\ntwo" is shown as "one\ntwo", while a lone carriage return
  // stays.
  if (exchange.Saving()) {
    text = page.GetItemText(id);
    return;
  }
  std::wstring shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    shown += text[i];
  }
  page.SetItemText(id, shown);
}

// An empty start fits any text. The length is compared first, so a text shorter than start never
// matches.
bool StartsWithNoCase(const std::wstring& text, const std::wstring& start) {
  return text.size() >= start.size() && fw::EqualsNoCase(text.substr(0, start.size()), start);
}

}  // namespace

// ---- General page ----

CSpellOptionsGeneralPropPg::CSpellOptionsGeneralPropPg(fw::ui::Window* parent)
    : Dialog(kTemplateId, parent) {}

CSpellOptionsGeneralPropPg::~CSpellOptionsGeneralPropPg() = default;

// The same list serves both directions: the exchange object decides whether the fields are read
// from the check boxes or shown in them.
void CSpellOptionsGeneralPropPg::DoDataExchange(fw::ui::DataExchange& exchange) {
  exchange.Check(kIdAutoReplace, autoReplace);
  exchange.Check(kIdIgnoreUppercase, ignoreUppercase);
  exchange.Check(kIdIgnoreNumbers, ignoreNumbers);
  exchange.Check(kIdIgnoreAddresses, ignoreAddresses);
  exchange.Check(kIdIgnoredWordsPersist, ignoredWordsPersist);
}

bool CSpellOptionsGeneralPropPg::OnInitDialog() {
  const bool result = Dialog::OnInitDialog();
  auto* list = qobject_cast<QComboBox*>(Item(kIdLanguage));
  languageListTheme_ = spellui::ControlTheme();
  if (list != nullptr) list->setProperty("controlTheme", languageListTheme_);

  dictionaries.clear();
  CSpellMgr* mgr = spellui::Manager();
  // Without a manager the folder is an empty string, and the enumeration still decides whether the
  // error appears.
  const std::wstring folder = mgr != nullptr ? mgr->DictionaryFolder() : std::wstring();
  if (EnumerateSpellDictionaries(folder, dictionaries) != 0) {
    ShowError(strings::kSpellOptionsDicFolderError);
  } else if (list != nullptr) {
    // The list is sorted without letter case.
    std::vector<std::wstring> names;
    // The combo box gets the sorted file stems, while dictionaries keeps the full paths in the
    // order they were found. An index in the box is therefore no index into dictionaries, and
    // OnLanguageChange goes by the item's text.
    for (const std::wstring& path : dictionaries) names.push_back(FileUtil::GetStem(path));
    std::stable_sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
      return fw::ToUpper(a) < fw::ToUpper(b);
    });
    for (const std::wstring& name : names) list->addItem(QString::fromStdWString(name));
  }
  if (list != nullptr) {
    int found = -1;
    for (int i = 0; i < list->count() && found < 0; ++i) {
      // The first entry that begins with the stored language wins. With "en" and the entries
      // "en_GB" and "en_US", "en_GB" is selected. If nothing fits, found stays -1 and the box
      // shows no selection.
      if (StartsWithNoCase(list->itemText(i).toStdWString(), language)) found = i;
    }
    list->setCurrentIndex(found);
    // Qt emits activated only when the user picks an entry, so the setCurrentIndex above does not
    // reload the dictionaries.
    QObject::connect(list, &QComboBox::activated, list, [this](int) { OnLanguageChange(); });
  }
  return result;
}

// A choice takes effect at once, not when the options are closed: the language goes into the
// manager's options, they are saved and the dictionaries are loaded again. With no manager only
// the page's own field changes, and languageChanged is not called.
void CSpellOptionsGeneralPropPg::OnLanguageChange() {
  const auto* list = qobject_cast<QComboBox*>(Item(kIdLanguage));
  const int selected = list != nullptr ? list->currentIndex() : -1;
  language = selected >= 0 ? list->itemText(selected).toStdWString() : std::wstring();
  UpdateData(false);
  CSpellMgr* mgr = spellui::Manager();
  if (mgr == nullptr) return;
  mgr->options.SetLanguage(language);
  if (mgr->hunspell.IsLoaded()) mgr->options.SaveOptions(L"");
  mgr->options.LoadOptions(L"");
  mgr->options.SaveOptions(L"");
  // The dictionaries are loaded last, when the options have been set and written.
  mgr->LoadDictionaries();
  // The callback is optional. It runs after the reload, so what it reads from the manager already
  // belongs to the new choice.
  if (languageChanged) languageChanged();
}

// ---- Word pages ----

CSpellOptionsUserPropPg::CSpellOptionsUserPropPg(fw::ui::Window* parent)
    : Dialog(kTemplateId, parent) {}

CSpellOptionsUserPropPg::~CSpellOptionsUserPropPg() = default;

void CSpellOptionsUserPropPg::DoDataExchange(fw::ui::DataExchange& exchange) {
  ExchangeWords(*this, exchange, kIdWords, text);
}

CSpellOptionsCustomPropPg::CSpellOptionsCustomPropPg(fw::ui::Window* parent)
    : Dialog(kTemplateId, parent) {}

CSpellOptionsCustomPropPg::~CSpellOptionsCustomPropPg() = default;

void CSpellOptionsCustomPropPg::DoDataExchange(fw::ui::DataExchange& exchange) {
  ExchangeWords(*this, exchange, kIdWords, text);
}

// ---- Replacement page ----

CSpellOptionsReplacePropPg::CSpellOptionsReplacePropPg(fw::ui::Window* parent)
    : Dialog(kTemplateId, parent) {
  Commands().On(kIdAddWords, [this](unsigned) { OnAddWords(); });
}

CSpellOptionsReplacePropPg::~CSpellOptionsReplacePropPg() {
  // Once the base destructor runs, a virtual call no longer reaches this class's DestroyWindow.
  // The window is closed here, while list_ and pairLines still exist.
  if (HasWindow()) CSpellOptionsReplacePropPg::DestroyWindow();
}

void CSpellOptionsReplacePropPg::DoDataExchange(fw::ui::DataExchange& exchange) {
  exchange.Text(kIdIncorrect, incorrect);
  exchange.Text(kIdCorrect, correct);
}

bool CSpellOptionsReplacePropPg::OnInitDialog() {
  // A list left from an earlier showing of the page goes first; the new one is made for the new
  // window.
  list_.reset();
  const bool result = Dialog::OnInitDialog();
  for (const unsigned id : {kIdIncorrect, kIdCorrect}) {
    if (auto* edit = qobject_cast<QLineEdit*>(Item(id))) {
      // The two fields follow the edits at each change, so OnAddWords can read incorrect and
      // correct without a data exchange.
      QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id](const QString& text) {
        (id == kIdIncorrect ? incorrect : correct) = text.toStdWString();
      });
    }
  }
  // Without the template's list item list_ stays null. The other methods test for that and leave
  // the rows alone.
  if (Item(kIdList) == nullptr) return result;
  // The report list stands where the template puts its list.
  const Rect place = ItemRect(kIdList);
  // The template's own control is only hidden. It supplied the position, and the new list takes
  // its place and its id.
  ShowItem(kIdList, false);
  list_ = std::make_unique<fw::ui::ListView>(this, kIdList);
  list_->Move(place.x, place.y, place.width, place.height);
  list_->SetGridLines(true);
  // The two columns leave 20 pixels of the width free: a list 300 wide gets two columns of 140.
  const int half = place.width / 2 - 10;
  list_->AddColumn(half, fw::StringTable::Load(ids::strings::kSpellOptionsIncorrectColumn));
  list_->AddColumn(half, fw::StringTable::Load(ids::strings::kSpellOptionsCorrectColumn));
  list_->SetClickHandler([this](int) { RefreshEdits(); });
  list_->SetRowChangeHandler([this](int) { RefreshEdits(); });
  list_->SetKeyHandler([this](unsigned key) { return OnListKey(key); });
  list_->Show();
  // The rows are filled in last, because AddPairToList writes to the second column and needs both
  // columns in place.
  FillFromDictionary();
  return result;
}

void CSpellOptionsReplacePropPg::ClearPairLines() { pairLines.clear(); }

// Writes the trimmed edit texts into the selected row, or into the last row when none is selected.
// With an empty list only the two fields change.
void CSpellOptionsReplacePropPg::UpdateSelectedPair() {
  if (!list_) return;
  // SetSelection below can set off the row-change handler. With the flag off, RefreshEdits returns
  // at once and leaves the edits alone.
  refreshEdits = false;
  incorrect = spell::TrimSpace(GetItemText(kIdIncorrect));
  correct = spell::TrimSpace(GetItemText(kIdCorrect));
  int row = list_->Selection();
  if (row < 0 && list_->RowCount() > 0) {
    row = list_->RowCount() - 1;
    list_->SetSelection(row);
    list_->EnsureVisible(row);
  }
  if (row >= 0) {
    list_->SetText(row, 0, incorrect);
    list_->SetText(row, 1, correct);
  }
  refreshEdits = true;
}

void CSpellOptionsReplacePropPg::RefreshEdits() {
  if (!refreshEdits) return;
  // Each edit tells its own text back to the page as it changes.
  const std::wstring shownIncorrect = incorrect;
  const std::wstring shownCorrect = correct;
  SetItemText(kIdIncorrect, shownIncorrect);
  SetItemText(kIdCorrect, shownCorrect);
}

void CSpellOptionsReplacePropPg::AddPairToList(const CSpellWordPair& pair) {
  if (!list_) return;
  const int row = list_->AddRow(pair.word);
  list_->SetText(row, 1, pair.replacement);
  // The set holds the misspelled side of the rows, so OnAddWords can refuse a word that is in the
  // list but not yet known to the manager.
  misspellings.insert(pair.word);
  incorrect.clear();
  correct.clear();
  SetItemText(kIdIncorrect, L"");
  SetItemText(kIdCorrect, L"");
  RefreshEdits();
  // No row stays selected, so a Delete key right after adding removes nothing.
  list_->SetSelection(-1);
}

void CSpellOptionsReplacePropPg::FillFromDictionary() {
  pairLines.clear();
  if (CSpellMgr* mgr = spellui::Manager()) mgr->replaceList.GetPairLines(pairLines);
  // Whole lines are sorted by character code, so capitals come before small letters. Rows added
  // later go through AddPairToList without a new sort.
  std::sort(pairLines.begin(), pairLines.end());
  for (const std::wstring& line : pairLines) {
    CSpellWordPair pair;
    pair.Parse(line);
    AddPairToList(pair);
  }
}

// The text comes from pairLines, not from the rows on screen. Changes in the list show up here
// only after DestroyWindow has read the rows back. Each pair ends with a line break, the last one
// too, and no pairs give an empty string.
std::wstring CSpellOptionsReplacePropPg::GetPairsText() const {
  std::wstring text;
  for (const std::wstring& line : pairLines) text += line + L"\r\n";
  return text;
}

void CSpellOptionsReplacePropPg::DestroyWindow() {
  // A second call must stop here: list_ is already gone by then, and going on would clear the
  // pairs that the first call collected.
  if (!HasWindow()) return;
  Dialog::DestroyWindow();
  // The list is the page's own: it outlives the template's controls until its rows are read.
  ClearPairLines();
  if (list_) {
    for (int row = 0; row < list_->RowCount(); ++row) {
      CSpellWordPair pair(list_->Text(row, 0), list_->Text(row, 1));
      pair.Normalize();
      pairLines.push_back(pair.ToString());
    }
  }
  // The list goes only after its rows have been turned into pair lines, since they hold the user's
  // additions and deletions.
  list_.reset();
}

// True tells the list that the key is dealt with. Delete without a selected row counts as handled
// too, but changes nothing.
bool CSpellOptionsReplacePropPg::OnListKey(unsigned virtualKey) {
  if (virtualKey != fw::ui::vk::kDelete || !list_) return false;
  const int row = list_->Selection();
  if (row < 0) return true;
  // The word is taken out of the set before the row goes, because its text is read from that row.
  // After that the same word is no longer refused as a row of the list.
  misspellings.erase(list_->Text(row, 0));
  list_->DeleteRow(row);
  // After the deletion the same index names the following row. Deleting row 1 of 3 scrolls to the
  // former row 2; deleting the last row leaves no such index and skips the scroll.
  if (row < list_->RowCount()) list_->EnsureVisible(row);
  list_->SetSelection(-1);
  return true;
}

// The checks run in order and stop at the first refusal with one message. The edits keep their
// text then, so the user can correct it; they are emptied only when the pair is added.
void CSpellOptionsReplacePropPg::OnAddWords() {
  const std::wstring word = spell::TrimSpace(incorrect);
  const std::wstring replacement = spell::TrimSpace(correct);
  CSpellWordPair pair(word, replacement);
  pair.Normalize();
  if (word.empty()) {
    ShowError(strings::kSpellOptionsNoIncorrect);
    return;
  }
  if (replacement.empty()) {
    ShowError(strings::kSpellOptionsNoCorrect);
    return;
  }
  // Letter case alone makes no difference here: "Teh" with the replacement "teh" is refused.
  if (fw::EqualsNoCase(word, replacement)) {
    ShowError(strings::kSpellOptionsSameWords);
    return;
  }
  bool known = misspellings.contains(word);
  if (CSpellMgr* mgr = spellui::Manager()) {
    // The replacement list takes part in the test only with auto-replace on.
    const std::int32_t autoReplace = mgr->options.GetAutoReplace();
    mgr->options.SetAutoReplace(1);
    std::vector<std::wstring> suggestions;
    bool autoReplaced = false;
    const bool correctWord =
        mgr->CheckWord(TrimToAlphanumeric(word), suggestions, false, autoReplaced);
    // The user's own setting is put back straight after the test, before any message can be shown,
    // so the forced value serves this one call.
    mgr->options.SetAutoReplace(autoReplace);
    // A word is refused when it is already in the list, when it is spelled correctly, or when the
    // manager already replaces it. Without a manager only the first test applies.
    known = known || correctWord || autoReplaced;
  }
  if (known) {
    ShowError(strings::kSpellOptionsWordKnown);
    return;
  }
  AddPairToList(pair);
}
