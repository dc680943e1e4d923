// The spell-check dialog over one edit control (template 7333): walks the control's text
// sentence by sentence, stops at each misspelled word and writes every change back at once.
//
// Contract:
//  - DoModal answers kIdOk when the check ran to the end ("The spelling check is complete.";
//    the dialog is never shown when nothing is wrong) and kIdCancel when the user closed it; the
//    target holds every change either way.
//  - A sentence ends with ".", "!" or "?" (a decimal point too); its leading blanks and line
//    breaks are not part of it; text after the last mark is one more sentence. Positions in the
//    target count its text as EditControl::Text() gives it.
//  - Words are runs of characters that are neither spell::IsSpace nor spell::IsPunct, tested as
//    TrimToAlphanumeric gives them with the installed manager (none: every word is correct).
//  - Change All and Auto Replace put the pair into a memory-only change-all list: later
//    occurrences change without stopping until the dialog closes. Auto Replace also sets the
//    pair in the manager's replacement list, replacing a pair of the same word there.
//  - Undo takes back the last step only: texts, selections, positions and what the step put
//    into a list (the user list, the ignore list, the known-word cache, the change-all list, the
//    replacement list, whose replaced pair comes back).
//  - The dialog's own edits of the sentence box are no user edits. A user edit reaches the
//    target keystroke by keystroke and disables the word actions but Change, which then checks
//    the edited sentence from its start.
//  - Destroyed: the change-all list is emptied, and so is the manager's ignore list unless
//    "Ignored words persist for session" is on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/ui/Dialog.h"
#include "fw/ui/EditControl.h"
#include "resources/ControlIds.h"
#include "spelling/SpellDictionary.h"

// A change-all entry of the tag list (the list stays empty).
struct CSpellCheckDlg_CHANGEALLTAG {
  std::wstring text;
};

class CSpellCheckDlg : public fw::ui::Dialog {
 public:
  // Controls of template 7333.
  static constexpr unsigned kIdSentence = ids::controls::kSpellSentence;
  static constexpr unsigned kIdSkip = ids::controls::kSpellSkip;
  static constexpr unsigned kIdIgnoreAll = ids::controls::kSpellIgnoreAll;
  static constexpr unsigned kIdAdd = ids::controls::kSpellAdd;
  static constexpr unsigned kIdChange = ids::controls::kSpellChange;
  static constexpr unsigned kIdChangeAll = ids::controls::kSpellChangeAll;
  static constexpr unsigned kIdAutoReplace = ids::controls::kSpellAutoReplace;
  static constexpr unsigned kIdOptions = ids::controls::kSpellOptions;
  static constexpr unsigned kIdUndo = ids::controls::kSpellUndo;
  static constexpr unsigned kIdCancelButton = ids::controls::kSpellCancel;
  static constexpr unsigned kIdSuggestions = ids::controls::kSpellSuggestions;

  // The steps the undo record knows.
  enum Action : std::int32_t {
    kActionChange = 0,
    kActionChangeAll = 1,
    kActionIgnoreAll = 2,
    kActionSkip = 3,
    kActionAdd = 4,
    kActionAutoReplace = 5,
    kActionNone = 6,
  };

  // The dialog checks the target's text; its owner is the parent (the target's window when
  // null).
  explicit CSpellCheckDlg(fw::ui::EditControl& target, fw::ui::Window* parent = nullptr);
  ~CSpellCheckDlg() override;

 protected:
  // Button 7348 reads "Close".
  virtual void SetCancelToClose();
  // Disables Skip, Ignore All, Add, Change All and Auto Replace.
  virtual void DisableWordActions();
  // Enables 7340 to 7345.
  virtual void EnableWordActions();
  // The change-all tag whose text equals the trimmed word; null when none.
  [[nodiscard]] virtual const CSpellCheckDlg_CHANGEALLTAG* FindChangeAllTag(
      const std::wstring& word) const;
  // Replaces the sentence's range of the target by the box's text (an undoable edit); the
  // sentence length becomes the box text's.
  virtual void ApplySentenceToTarget();
  // Records the state before a step and enables "Undo".
  virtual void SaveUndoState(int action);
  // Adds the normalised pair to the change-all list (a pair of the same word stays).
  virtual void AddChangeAll(const std::wstring& word, const std::wstring& replacement);
  // Goes on in the box's sentence from the position, then in the next sentences; at the end
  // shows "The spelling check is complete." and ends the dialog with kIdOk.
  virtual void ContinueCheck(int from);
  // The suggestions for the current word, or "(No suggestions)"; the first one selected.
  virtual void FillSuggestions();
  // Searches the text from the position; false when a wrong word was found (it becomes the
  // current word, its index the word position), true when none is left.
  [[nodiscard]] virtual bool FindMisspelling(const std::wstring& text, int from);
  // Sentence n of the target's text and the index of its first character; false when there is
  // none.
  [[nodiscard]] virtual bool GetSentence(int n, int& start, std::wstring& text) const;
  // From the sentence index on: true when a word now waits for the user (shown, with its
  // suggestions), false when the text is done.
  [[nodiscard]] virtual bool CheckNextSentences();
  // Sentence index and start back to 0.
  virtual void ResetSentences();

  // Change (all false) or Change All with the selected suggestion.
  void ChangeWord(bool all);

  bool OnInitDialog() override;
  void OnCancel() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  struct UndoRecord {
    std::int32_t action = kActionNone;
    int boxSelStart = 0;
    int boxSelEnd = 0;
    std::wstring boxText;
    int sentenceIndex = 0;
    int sentenceStart = 0;
    int sentenceLength = 0;
    int wordPosition = -1;
    std::wstring currentWord;
    int targetSelStart = 0;
    int targetSelEnd = 0;
    std::wstring targetText;
    // Auto Replace: whether it set a pair in the manager's replacement list, and the pair it
    // replaced there.
    bool replaceListSet = false;
    std::optional<CSpellWordPair> replacedPair;
  };

  void OnSkip();
  void OnIgnoreAll();
  void OnAdd();
  void OnChange();
  void OnAutoReplace();
  void OnOptions();
  void OnUndo();
  void OnSentenceChanged();

  // Searches the sentence from the position, changing change-all words on the way (the
  // sentence follows); true when another wrong word waits.
  bool SearchSentence(std::wstring& sentence, int from);
  // Shows the sentence in the box with the current word selected.
  void PlaceWord(const std::wstring& sentence);
  // The selected suggestion; none (after the message) without a selection or at the
  // placeholder.
  std::optional<std::wstring> SelectedSuggestion();

  // The sentence box, in the box's character positions as std::wstring counts them.
  [[nodiscard]] std::wstring BoxText() const;
  void SetBoxText(const std::wstring& text);
  void GetBoxSel(int& start, int& end) const;
  void SelectInBox(int start, int end);
  // Replaces that part of the box's text as an undoable edit.
  void ReplaceInBox(int start, int length, const std::wstring& text);

  fw::ui::EditControl& target_;
  std::int32_t sentenceIndex_ = 0;
  std::int32_t sentenceStart_ = 0;
  std::int32_t sentenceLength_ = 0;
  std::int32_t wordPosition_ = -1;
  std::wstring currentWord_;
  // 0 idle, 1 the dialog's step is changing the box, 2 the user has edited the box.
  std::int32_t boxState_ = 0;
  // Depth of the dialog's own edits of the box, which its change handling lets pass.
  int ownBoxEdits_ = 0;
  std::vector<std::unique_ptr<CSpellCheckDlg_CHANGEALLTAG>> changeAllTags_;
  CSpellDictionaryReplace changeAllList_;
  UndoRecord undo_;
};
