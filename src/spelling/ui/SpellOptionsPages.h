// The four pages of the spell options sheet: the switches (template 7369), the user's and the
// custom word list (7335, 7336) and the replacement pairs (7337).
//
// Contract:
//  - The sheet fills the pages' fields before it runs and reads them after the pages' windows
//    are gone; a page moves its fields into its controls when it starts and back when it is left
//    or the sheet closes with OK.
//  - General page: check boxes 7368, 7351, 7352, 7353, 7376 are exchanged with their switches;
//    7377 is not, so that switch passes through unchanged. At start the language list (7354,
//    hidden and disabled) takes the control theme and the names of the installed dictionaries
//    (sorted, without letter case), and the entry that begins with the language is selected; a
//    listing that fails shows "Error reading dictionary directory.". A language chosen in the
//    list takes effect at once: the options get it, are written and read back, the manager
//    reloads every dictionary, and languageChanged is called.
//  - Word pages: one text, a word a line, exchanged with the multi-line edit 7366.
//  - Replacement page: the list 7365 (a report list with "Incorrect" and "Correct" columns)
//    holds the pairs, filled at start from the manager's replacement list in ascending order;
//    "Add Words" (7367) adds the pair of the edits 7363 and 7364 unless it is refused with a
//    message; the Delete key removes the selected row. When its window goes, the rows become the
//    pair lines (list order; an invalid pair an empty line) that GetPairsText joins.
//  - Without a manager (spellui::Manager() null) the pages ask nothing of the engine.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CSpellWordPair;

namespace fw::ui {
class ListView;
}

class CSpellOptionsGeneralPropPg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kSpellOptionsGeneral;
  static constexpr unsigned kIdAutoReplace = ids::controls::kSpellAutoReplaceOption;
  static constexpr unsigned kIdIgnoreUppercase = ids::controls::kIgnoreUppercase;
  static constexpr unsigned kIdIgnoreNumbers = ids::controls::kIgnoreNumbers;
  static constexpr unsigned kIdIgnoreAddresses = ids::controls::kIgnoreAddresses;
  static constexpr unsigned kIdIgnoredWordsPersist = ids::controls::kIgnoredWordsPersist;
  static constexpr unsigned kIdCheckAfterWordCompletion = ids::controls::kCheckAfterWordCompletion;
  static constexpr unsigned kIdLanguage = ids::controls::kLanguage;

  explicit CSpellOptionsGeneralPropPg(fw::ui::Window* parent = nullptr);
  ~CSpellOptionsGeneralPropPg() override;

  // The theme the language list was given at start (carried; the look does not change).
  [[nodiscard]] int LanguageListTheme() const { return languageListTheme_; }

  int autoReplace = 0;
  int ignoreAddresses = 0;
  int ignoreNumbers = 0;
  int ignoreUppercase = 0;
  int ignoredWordsPersist = 0;
  int checkAfterWordCompletion = 0;
  std::wstring language;
  std::wstring hunspellPath;
  std::wstring userPath;
  std::wstring customPath;
  std::wstring replacePath;
  // The installed dictionaries' paths found at start.
  std::vector<std::wstring> dictionaries;
  // Called once a language change has reloaded the dictionaries.
  std::function<void()> languageChanged;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;

 private:
  // The language list's selection changed.
  void OnLanguageChange();

  int languageListTheme_ = 0;
};

class CSpellOptionsUserPropPg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kSpellOptionsUser;
  static constexpr unsigned kIdWords = ids::controls::kSpellWords;

  explicit CSpellOptionsUserPropPg(fw::ui::Window* parent = nullptr);
  ~CSpellOptionsUserPropPg() override;

  // The words, each followed by a line end.
  std::wstring text;

 protected:
  void DoDataExchange(fw::ui::DataExchange& exchange) override;
};

class CSpellOptionsCustomPropPg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kSpellOptionsCustom;
  static constexpr unsigned kIdWords = ids::controls::kSpellWords;

  explicit CSpellOptionsCustomPropPg(fw::ui::Window* parent = nullptr);
  ~CSpellOptionsCustomPropPg() override;

  std::wstring text;

 protected:
  void DoDataExchange(fw::ui::DataExchange& exchange) override;
};

class CSpellOptionsReplacePropPg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kSpellOptionsReplace;
  static constexpr unsigned kIdAddWords = ids::controls::kSpellAddWords;
  static constexpr unsigned kIdIncorrect = ids::controls::kSpellIncorrect;
  static constexpr unsigned kIdCorrect = ids::controls::kSpellCorrect;
  static constexpr unsigned kIdList = ids::controls::kSpellList;

  explicit CSpellOptionsReplacePropPg(fw::ui::Window* parent = nullptr);
  ~CSpellOptionsReplacePropPg() override;

  virtual void ClearPairLines();
  // Puts the trimmed edit texts into the selected row, or when none into the last row (then
  // selected and scrolled into view); no control of the page asks for it.
  virtual void UpdateSelectedPair();
  // With the refresh-edits flag set, the edits show the page's incorrect and correct texts.
  virtual void RefreshEdits();
  // Appends a row for the pair, remembers its misspelling, empties both texts and edits and
  // leaves no row selected.
  virtual void AddPairToList(const CSpellWordPair& pair);
  // The pair lines from the manager's replacement list, sorted, each one row.
  virtual void FillFromDictionary();
  // The pair lines, each followed by a line end.
  [[nodiscard]] virtual std::wstring GetPairsText() const;

  // The rows become the pair lines, then the controls go.
  void DestroyWindow() override;

  // The list of pairs while the page's window exists; null otherwise.
  [[nodiscard]] fw::ui::ListView* List() const { return list_.get(); }

  std::wstring incorrect;
  std::wstring correct;
  // The misspellings shown in the list.
  std::set<std::wstring> misspellings;
  bool refreshEdits = true;
  std::vector<std::wstring> pairLines;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;

 private:
  void OnAddWords();
  // Answers whether the key was taken.
  bool OnListKey(unsigned virtualKey);

  std::unique_ptr<fw::ui::ListView> list_;
};
