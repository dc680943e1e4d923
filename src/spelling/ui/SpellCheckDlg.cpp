// The spell-check dialog: sentences of the target, the wrong word in the sentence box, its
// suggestions, the word actions and the one-step undo.
#include "spelling/ui/SpellCheckDlg.h"

#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "fw/core/StringTable.h"
#include "fw/core/MessageBox.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellOptionsPropSht.h"
#include "spelling/ui/SpellUi.h"

namespace msg = fw::ui::msg;

namespace {

// The list box's double-click notification (high word of its kCommand).
constexpr unsigned kLbnDblClk = 2;

bool IsSentenceMark(wchar_t c) { return c == L'.' || c == L'!' || c == L'?'; }

// Sizes become int because positions here are signed, with -1 standing for no word.
int Length(const std::wstring& text) { return static_cast<int>(text.size()); }

}  // namespace

CSpellCheckDlg::CSpellCheckDlg(fw::ui::EditControl& target, fw::ui::Window* parent)
    : fw::ui::Dialog(7333, parent != nullptr ? parent : &target), target_(target) {
  changeAllList_.SetFileBacked(false);
  Commands().On(kIdSkip, [this](unsigned) { OnSkip(); });
  Commands().On(kIdIgnoreAll, [this](unsigned) { OnIgnoreAll(); });
  Commands().On(kIdAdd, [this](unsigned) { OnAdd(); });
  Commands().On(kIdChange, [this](unsigned) { OnChange(); });
  Commands().On(kIdChangeAll, [this](unsigned) { ChangeWord(true); });
  Commands().On(kIdAutoReplace, [this](unsigned) { OnAutoReplace(); });
  Commands().On(kIdOptions, [this](unsigned) { OnOptions(); });
  Commands().On(kIdUndo, [this](unsigned) { OnUndo(); });
  Commands().On(kIdCancelButton, [this](unsigned) { OnCancel(); });
}

CSpellCheckDlg::~CSpellCheckDlg() {
  changeAllList_.Clear();
  // The manager is asked for at each use and may be null; without one, the ignore list step is
  // left out.
  if (CSpellMgr* mgr = spellui::Manager();
      mgr != nullptr && mgr->options.GetIgnoredWordsPersist() == 0) {
    mgr->ignoreList.Clear();
  }
}

// ---- The box and the list ----

std::wstring CSpellCheckDlg::BoxText() const {
  const auto* box = qobject_cast<const QPlainTextEdit*>(Item(kIdSentence));
  return box != nullptr ? fw::ui::EditControl::DocumentText(*box->document()) : std::wstring();
}

void CSpellCheckDlg::SetBoxText(const std::wstring& text) {
  auto* box = qobject_cast<QPlainTextEdit*>(Item(kIdSentence));
  if (box == nullptr) return;
  // setPlainText emits textChanged before it returns, which leads through WindowProc to
  // OnSentenceChanged. The raised count makes that handler return at once; without it the dialog's
  // own text would be taken for a user edit and written to the target.
  ++ownBoxEdits_;
  box->setPlainText(QString::fromStdWString(text));
  --ownBoxEdits_;
}

void CSpellCheckDlg::GetBoxSel(int& start, int& end) const {
  start = end = 0;
  const auto* box = qobject_cast<const QPlainTextEdit*>(Item(kIdSentence));
  if (box == nullptr) return;
  // Qt counts UTF-16 units. Where wchar_t has 32 bits, a character beyond U+FFFF takes two places
  // in the QString but one in a std::wstring, so both ends are converted before they are compared
  // with word positions.
  const QString text = box->document()->toRawText();
  const QTextCursor cursor = box->textCursor();
  start = fw::ui::EditControl::CharPosition(text, cursor.selectionStart());
  end = fw::ui::EditControl::CharPosition(text, cursor.selectionEnd());
}

void CSpellCheckDlg::SelectInBox(int start, int end) {
  auto* box = qobject_cast<QPlainTextEdit*>(Item(kIdSentence));
  if (box == nullptr) return;
  const QString text = box->document()->toRawText();
  // characterCount includes the closing paragraph separator: "Hello" counts 6 and its last cursor
  // position is 5, and an empty box gives 0. The clamp keeps stale positions inside the document,
  // since QTextCursor refuses those outside it.
  const int last = box->document()->characterCount() - 1;
  QTextCursor cursor(box->document());
  // The first call sets anchor and caret together; the second moves the caret alone, which leaves
  // the range selected with the caret at its end.
  cursor.setPosition(std::clamp(fw::ui::EditControl::QtPosition(text, start), 0, last));
  cursor.setPosition(std::clamp(fw::ui::EditControl::QtPosition(text, end), 0, last),
                     QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
  box->ensureCursorVisible();
}

void CSpellCheckDlg::ReplaceInBox(int start, int length, const std::wstring& text) {
  auto* box = qobject_cast<QPlainTextEdit*>(Item(kIdSentence));
  if (box == nullptr) return;
  ++ownBoxEdits_;
  // insertText replaces whatever is selected, so the selection decides what goes. The edit block
  // joins removal and insertion into one undo step of the box.
  SelectInBox(start, start + length);
  QTextCursor cursor = box->textCursor();
  cursor.beginEditBlock();
  cursor.insertText(QString::fromStdWString(text));
  cursor.endEditBlock();
  box->setTextCursor(cursor);
  --ownBoxEdits_;
}

std::optional<std::wstring> CSpellCheckDlg::SelectedSuggestion() {
  auto* list = qobject_cast<QListWidget*>(Item(kIdSuggestions));
  const QList<QListWidgetItem*> selected =
      list != nullptr ? list->selectedItems() : QList<QListWidgetItem*>();
  if (selected.isEmpty()) {
    spellui::ShowMessage(fw::StringTable::Load(ids::strings::kSpellCheckSelectSuggestion),
                         fw::kMbIconError);
    return std::nullopt;
  }
  std::wstring suggestion = selected.front()->text().toStdWString();
  // The placeholder is an ordinary row and is known only by its text, so this must load the same
  // string that FillSuggestions puts in.
  if (suggestion == fw::StringTable::Load(ids::strings::kSpellCheckNoSuggestionsEntry)) {
    spellui::ShowMessage(fw::StringTable::Load(ids::strings::kSpellCheckNoSuggestions),
                         fw::kMbIconInformation);
    return std::nullopt;
  }
  return suggestion;
}

// ---- Operations ----

void CSpellCheckDlg::SetCancelToClose() {
  SetItemText(kIdCancelButton, fw::StringTable::Load(ids::strings::kSpellCheckClose));
}

void CSpellCheckDlg::DisableWordActions() {
  for (unsigned id : {kIdSkip, kIdIgnoreAll, kIdAdd, kIdChangeAll, kIdAutoReplace})
    EnableItem(id, false);
}

void CSpellCheckDlg::EnableWordActions() {
  // The loop runs over id numbers, so the word action ids must lie together from kIdSkip to
  // kIdAutoReplace; renumbering them changes which controls it reaches.
  for (unsigned id = kIdSkip; id <= kIdAutoReplace; ++id) EnableItem(id, true);
}

const CSpellCheckDlg_CHANGEALLTAG* CSpellCheckDlg::FindChangeAllTag(
    const std::wstring& word) const {
  const std::wstring trimmed = TrimToAlphanumeric(word);
  for (const auto& tag : changeAllTags_) {
    if (tag->text == trimmed) return tag.get();
  }
  return nullptr;
}

void CSpellCheckDlg::ApplySentenceToTarget() {
  const std::wstring text = BoxText();
  // The range still has the old length, while the box may already hold a longer or shorter text.
  // With start 10 and length 8, a box text of 9 characters replaces 10 to 18, and the length then
  // becomes 9. If the length were not updated, the next call would replace the wrong range.
  target_.SetSel(sentenceStart_, sentenceStart_ + sentenceLength_);
  target_.ScrollCaret();
  target_.ReplaceSel(text, true);
  sentenceLength_ = Length(text);
}

void CSpellCheckDlg::SaveUndoState(int action) {
  // A fresh record drops the previous step, including its replaceListSet and replacedPair, so
  // nothing from an earlier Auto Replace is undone twice.
  undo_ = UndoRecord{};
  undo_.action = action;
  GetBoxSel(undo_.boxSelStart, undo_.boxSelEnd);
  undo_.boxText = BoxText();
  undo_.sentenceIndex = sentenceIndex_;
  undo_.sentenceStart = sentenceStart_;
  undo_.sentenceLength = sentenceLength_;
  undo_.wordPosition = wordPosition_;
  undo_.currentWord = currentWord_;
  target_.GetSel(undo_.targetSelStart, undo_.targetSelEnd);
  // The whole text is kept, not just the sentence, because ContinueCheck may go on to replace
  // change-all words in later sentences as part of the same step.
  undo_.targetText = target_.Text();
  EnableItem(kIdUndo, true);
}

void CSpellCheckDlg::AddChangeAll(const std::wstring& word, const std::wstring& replacement) {
  changeAllList_.AddPair(CSpellWordPair(word, replacement));
}

bool CSpellCheckDlg::SearchSentence(std::wstring& sentence, int from) {
  while (!FindMisspelling(sentence, from)) {
    // The lookup uses the word as it stands in the text, untrimmed, which is also the form the
    // callers of AddChangeAll pass.
    const std::wstring replacement = changeAllList_.GetReplacement(currentWord_);
    if (replacement.empty()) return true;
    // A sentence fetched from the target goes into the box before the box edits it.
    if (BoxText() != sentence) SetBoxText(sentence);
    ReplaceInBox(wordPosition_, Length(currentWord_), replacement);
    sentence = BoxText();
    ApplySentenceToTarget();
    // The search resumes behind the replacement and the character that ended the word: position 4
    // and a replacement of 3 characters give 8. Passing over the new text also keeps the loop from
    // replacing it again if it is itself unknown.
    from = wordPosition_ + Length(replacement) + 1;
  }
  return false;
}

void CSpellCheckDlg::PlaceWord(const std::wstring& sentence) {
  sentenceLength_ = Length(sentence);
  // An unchanged box is left alone, since setPlainText would clear its undo history.
  if (BoxText() != sentence) SetBoxText(sentence);
  SelectInBox(wordPosition_, wordPosition_ + Length(currentWord_));
}

void CSpellCheckDlg::ContinueCheck(int from) {
  std::wstring sentence = BoxText();
  if (SearchSentence(sentence, from)) {
    PlaceWord(sentence);
    FillSuggestions();
    return;
  }
  // sentenceIndex_ already points behind the sentence in the box, so this goes on with the next
  // one.
  if (CheckNextSentences()) return;
  spellui::ShowMessage(fw::StringTable::Load(ids::strings::kSpellCheckComplete),
                       fw::kMbIconInformation);
  EndDialog(kIdOk);
}

void CSpellCheckDlg::FillSuggestions() {
  std::vector<std::wstring> suggestions;
  if (CSpellMgr* mgr = spellui::Manager()) {
    bool autoReplaced = false;
    mgr->CheckWord(TrimToAlphanumeric(currentWord_), suggestions, true, autoReplaced);
  }
  auto* list = qobject_cast<QListWidget*>(Item(kIdSuggestions));
  if (list == nullptr) return;
  list->clear();
  // With the placeholder the list has at least one row, so row 0 can always be selected.
  if (suggestions.empty())
    suggestions.push_back(fw::StringTable::Load(ids::strings::kSpellCheckNoSuggestionsEntry));
  for (const std::wstring& suggestion : suggestions)
    list->addItem(QString::fromStdWString(suggestion));
  list->setCurrentRow(0);
}

bool CSpellCheckDlg::FindMisspelling(const std::wstring& text, int from) {
  wordPosition_ = -1;
  CSpellMgr* mgr = spellui::Manager();
  std::wstring word;
  int position = -1;
  // The loop runs one step past the text so that a word at its very end is checked too: "teh" is
  // collected at 0 to 2 and tested at 3. A start beyond that, as after a word that ends the text,
  // skips the loop and reports nothing wrong.
  for (int i = std::max(from, 0); i <= Length(text); ++i) {
    if (i < Length(text) && !spell::IsSpace(text[i]) && !spell::IsPunct(text[i])) {
      if (word.empty()) position = i;
      word += text[i];
      continue;
    }
    if (word.empty()) continue;
    const std::wstring trimmed = TrimToAlphanumeric(word);
    std::vector<std::wstring> none;
    bool autoReplaced = false;
    // A run with nothing left after trimming counts as correct. The manager sees the trimmed form,
    // but currentWord_ keeps the full run so that its length matches the range in the box.
    if (mgr != nullptr && !trimmed.empty() && !mgr->CheckWord(trimmed, none, false, autoReplaced)) {
      wordPosition_ = position;
      currentWord_ = word;
      return false;
    }
    word.clear();
  }
  return true;
}

bool CSpellCheckDlg::GetSentence(int n, int& start, std::wstring& text) const {
  // The text is read anew on each call, so the start is right even after earlier sentences have
  // grown or shrunk. In "Hi. Teh cat", sentence 0 is "Hi." at 0, sentence 1 is "Teh cat" at 4, and
  // there is no sentence 2.
  const std::wstring all = target_.Text();
  text.clear();
  int count = 0;
  // The end of the text stands in as the start until a character is found. For "Hi." sentence 1 is
  // therefore empty at position 3, and sentence 2 ends the walk.
  int first = Length(all);
  for (int i = 0; i < Length(all) && count <= n; ++i) {
    const wchar_t c = all[i];
    if (text.empty()) {
      if (c == L' ' || c == L'\r' || c == L'\n') continue;
      first = i;
    }
    text += c;
    // Each mark closes a sentence by itself: "3.5" gives "3." and "5", and "Wait..." gives "Wait."
    // followed by two sentences of a single ".".
    if (!IsSentenceMark(c)) continue;
    if (count == n) {
      start = first;
      return true;
    }
    ++count;
    text.clear();
    first = Length(all);
  }
  // The text ended inside sentence n: the rest of it (possibly nothing) is that sentence.
  if (count == n && !all.empty()) {
    start = first;
    return true;
  }
  text.clear();
  return false;
}

bool CSpellCheckDlg::CheckNextSentences() {
  for (;;) {
    int start = 0;
    std::wstring sentence;
    if (!GetSentence(sentenceIndex_, start, sentence)) return false;
    // Start and length must be set before the search, because SearchSentence may write change-all
    // words back through ApplySentenceToTarget, which replaces exactly this range.
    sentenceStart_ = start;
    sentenceLength_ = Length(sentence);
    const bool waiting = SearchSentence(sentence, 0);
    // The index moves on before the word is shown, so while the user decides it names the next
    // sentence to fetch.
    ++sentenceIndex_;
    if (waiting) {
      PlaceWord(sentence);
      FillSuggestions();
      return true;
    }
  }
}

void CSpellCheckDlg::ResetSentences() {
  sentenceIndex_ = 0;
  sentenceStart_ = 0;
}

// ---- Start and end ----

bool CSpellCheckDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  if (auto* box = qobject_cast<QPlainTextEdit*>(Item(kIdSentence))) {
    // The selected word stays marked while a button has the focus.
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
      palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
    // The box is the context of the connection, so the connection ends with the box. The signal is
    // turned into the edit control's change notification, which WindowProc picks up.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [this] {
      SendMessage(msg::kCommand, msg::MakeWParam(kIdSentence, fw::ui::EditControl::kEnChange), 0);
    });
  }
  if (auto* list = qobject_cast<QListWidget*>(Item(kIdSuggestions))) {
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] {
      SendMessage(msg::kCommand, msg::MakeWParam(kIdSuggestions, kLbnDblClk), 0);
    });
  }
  EnableItem(kIdUndo, false);
  ResetSentences();
  if (CheckNextSentences()) return true;
  spellui::ShowMessage(fw::StringTable::Load(ids::strings::kSpellCheckComplete),
                       fw::kMbIconInformation);
  EndDialog(kIdOk);
  return false;
}

void CSpellCheckDlg::OnCancel() { EndDialog(kIdCancel); }

std::intptr_t CSpellCheckDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  if (message == msg::kCommand) {
    const unsigned id = msg::LowWord(wParam);
    const unsigned code = msg::HighWord(wParam);
    if (id == kIdSentence && code == fw::ui::EditControl::kEnChange) {
      OnSentenceChanged();
      return 0;
    }
    // A double-click acts as the Change button. After a hand edit it therefore starts a new check
    // of the sentence and does not insert the suggestion.
    if (id == kIdSuggestions && code == kLbnDblClk) {
      OnChange();
      return 0;
    }
  }
  return fw::ui::Dialog::WindowProc(message, wParam, lParam);
}

// ---- Buttons ----

void CSpellCheckDlg::OnSkip() {
  SaveUndoState(kActionSkip);
  SetCancelToClose();
  // The state is saved first because the search overwrites currentWord_ and wordPosition_. In "teh
  // cat" a word at 0 with length 3 resumes at 4, behind the blank.
  ContinueCheck(wordPosition_ + Length(currentWord_) + 1);
}

void CSpellCheckDlg::OnIgnoreAll() {
  SaveUndoState(kActionIgnoreAll);
  // The ignore list gets the trimmed word, the form FindMisspelling tests and OnUndo removes.
  if (CSpellMgr* mgr = spellui::Manager())
    mgr->ignoreList.AddWord(TrimToAlphanumeric(currentWord_));
  SetCancelToClose();
  target_.PostMessage(msg::kSpellRedraw);
  ContinueCheck(wordPosition_ + Length(currentWord_) + 1);
}

void CSpellCheckDlg::OnAdd() {
  SaveUndoState(kActionAdd);
  if (CSpellMgr* mgr = spellui::Manager()) mgr->userList.AddWord(TrimToAlphanumeric(currentWord_));
  ContinueCheck(wordPosition_ + Length(currentWord_) + 1);
}

void CSpellCheckDlg::OnChange() {
  // After a hand edit the word position and the suggestions may no longer fit the box, so nothing
  // is replaced. That path saves no undo record: Undo still takes back the earlier button step,
  // and the hand edits with it.
  if (boxState_ != 2) {
    ChangeWord(false);
    return;
  }
  // The user edited the sentence: check it again from its start.
  boxState_ = 0;
  EnableWordActions();
  wordPosition_ = 0;
  ContinueCheck(0);
}

void CSpellCheckDlg::ChangeWord(bool all) {
  boxState_ = 1;
  if (const std::optional<std::wstring> suggestion = SelectedSuggestion()) {
    if (all) AddChangeAll(currentWord_, *suggestion);
    // Saving comes before the box and the target change, or Undo would restore the text already
    // replaced.
    SaveUndoState(all ? kActionChangeAll : kActionChange);
    ReplaceInBox(wordPosition_, Length(currentWord_), *suggestion);
    ApplySentenceToTarget();
    SetCancelToClose();
    // The position is still that of the old word, but the length is now the suggestion's: "wich"
    // at 4 changed to "which" resumes at 4 + 5 + 1 = 10. The target must be up to date by now, as
    // the check may go on to read later sentences from it.
    ContinueCheck(wordPosition_ + Length(*suggestion) + 1);
  }
  boxState_ = 0;
}

void CSpellCheckDlg::OnAutoReplace() {
  boxState_ = 1;
  if (const std::optional<std::wstring> suggestion = SelectedSuggestion()) {
    // The record has to exist before the replacement list is touched, since SaveUndoState would
    // reset the two fields set below.
    SaveUndoState(kActionAutoReplace);
    ReplaceInBox(wordPosition_, Length(currentWord_), *suggestion);
    // The user's choice replaces a pair the word already has; Undo puts that pair back.
    const CSpellWordPair pair(currentWord_, *suggestion);
    CSpellMgr* mgr = spellui::Manager();
    if (mgr != nullptr && pair.IsValid()) {
      // Set only when a pair really goes in, so that OnUndo does not remove a pair this step never
      // stored.
      undo_.replaceListSet = true;
      undo_.replacedPair = mgr->replaceList.SetPair(pair);
    }
    AddChangeAll(currentWord_, *suggestion);
    ApplySentenceToTarget();
    SetCancelToClose();
    ContinueCheck(wordPosition_ + Length(*suggestion) + 1);
  }
  boxState_ = 0;
}

void CSpellCheckDlg::OnOptions() {
  // The sheet empties the known-word cache whatever its result.
  RunSpellOptionsSheet(this);
}

void CSpellCheckDlg::OnUndo() {
  if (undo_.action == kActionNone) return;
  // Read before the state is overwritten; it decides below whether the word actions need enabling
  // again.
  const bool userEdited = boxState_ == 2;
  boxState_ = 1;
  SetBoxText(undo_.boxText);
  // The selection follows the text because setPlainText resets the cursor.
  SelectInBox(undo_.boxSelStart, undo_.boxSelEnd);
  sentenceIndex_ = undo_.sentenceIndex;
  sentenceStart_ = undo_.sentenceStart;
  sentenceLength_ = undo_.sentenceLength;
  wordPosition_ = undo_.wordPosition;
  currentWord_ = undo_.currentWord;
  target_.SetEditText(undo_.targetText);
  target_.SetSel(undo_.targetSelStart, undo_.targetSelEnd);
  target_.ScrollCaret();

  CSpellMgr* mgr = spellui::Manager();
  // Taken after currentWord_ is restored, so it names the undone step's word. The word lists are
  // cleared by this trimmed form, the pair lists by the word as it stood in the text.
  const std::wstring trimmed = TrimToAlphanumeric(currentWord_);
  switch (undo_.action) {
    case kActionChangeAll:
      changeAllList_.RemoveWord(currentWord_);
      break;
    case kActionIgnoreAll:
    case kActionSkip:
      if (mgr != nullptr) mgr->ignoreList.RemoveWord(trimmed);
      break;
    case kActionAdd:
      // The check may have cached the word as known while it was in the user list.
      if (mgr != nullptr) {
        mgr->userList.RemoveWord(trimmed);
        mgr->knownWords.RemoveWord(trimmed);
      }
      break;
    case kActionAutoReplace:
      if (mgr != nullptr && undo_.replaceListSet) {
        // The new pair must go first, because adding a pair leaves an existing one for the same
        // word in place.
        mgr->replaceList.RemoveWord(currentWord_);
        if (undo_.replacedPair) mgr->replaceList.AddPair(*undo_.replacedPair);
      }
      changeAllList_.RemoveWord(currentWord_);
      break;
    default:
      break;
  }
  // Emptied only after the switch has used it. The action is then kActionNone, so a second Undo
  // does nothing until another step is saved.
  undo_ = UndoRecord{};
  EnableItem(kIdUndo, false);
  // The hand edits went with the undone step: the word actions are back.
  if (userEdited) EnableWordActions();
  // The lists are already back, so the search from the restored position can stop at the same word
  // again; otherwise a change-all pair would replace it at once.
  ContinueCheck(wordPosition_);
  boxState_ = 0;
}

void CSpellCheckDlg::OnSentenceChanged() {
  // Changes made by SetBoxText and ReplaceInBox end here; their callers write to the target
  // themselves where that is needed.
  if (ownBoxEdits_ > 0) return;
  // The first hand edit turns idle into edited and disables the word actions, whose word position
  // may no longer fit. Later edits find state 2 and only update the target.
  if (boxState_ == 0) {
    boxState_ = 2;
    DisableWordActions();
  }
  ApplySentenceToTarget();
  SetCancelToClose();
}
