// The spell-checking edit control: the check pass with its marks, typing with automatic
// replacement, the hot key, the context menu and its commands.
#include "spelling/ui/SpellEditCtrl.h"

#include <QFrame>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "foundation/GlobalUtil.h"
#include "fw/core/StringTable.h"
#include "fw/core/MessageBox.h"
#include "fw/draw/Brush.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Pen.h"
#include "fw/ui/BufferDC.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowHandles.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellCheckDlg.h"
#include "spelling/ui/SpellUi.h"

namespace msg = fw::ui::msg;

namespace {

constexpr fw::ColorRef kRed = 255;
constexpr unsigned kF7 = 118;

// CheckLine and AutoReplaceLastWord both cut words with this test, so the word that gets a mark
// and the word that typing replaces have the same borders.
bool IsDelimiter(wchar_t c) { return spell::IsSpace(c) || spell::IsPunct(c); }

bool IsArabic(wchar_t c) { return c >= 0x0600 && c <= 0x06FF; }

// The manager when it is there and ready, else null.
CSpellMgr* ReadyManager() {
  // The manager is looked up again on each call instead of being kept, so a caller has to handle
  // null each time. Callers treat "not ready" like "no manager".
  CSpellMgr* manager = spellui::Manager();
  return manager != nullptr && manager->IsReady() ? manager : nullptr;
}

// With no manager the answer is false. OnChar then only posts a recheck, and CheckLine does not
// spare the word at the caret.
bool CheckAfterWordCompletion() {
  CSpellMgr* manager = spellui::Manager();
  return manager != nullptr && manager->options.GetCheckAfterWordCompletion() != 0;
}

}  // namespace

// A QLineEdit has its own frame switch and is not a QFrame, so the two kinds of widget need
// separate branches. A widget that is neither keeps its look.
CSpellEditCtrl::CSpellEditCtrl(fw::ui::Window* parent, std::uint32_t style, const fw::Rect& rect,
                               unsigned controlId)
    : fw::ui::EditControl(parent, style, rect, controlId) {
  // The client edge: a frame around the text.
  if (auto* line = qobject_cast<QLineEdit*>(Widget()))
    line->setFrame(true);
  else if (auto* frame = qobject_cast<QFrame*>(Widget()))
    frame->setFrameShape(QFrame::StyledPanel);
  if (spellui::RightToLeft()) Widget()->setLayoutDirection(Qt::RightToLeft);
}

// Virtual calls in a destructor reach this class's versions, not an override in a derived control.
// A derived control that has its own clean-up must run it from its own destructor.
CSpellEditCtrl::~CSpellEditCtrl() {
  ClearSpellErrors();
  ClearSuggestions();
}

const SpellHotKey& CSpellEditCtrl::CheckHotKey() {
  static const SpellHotKey hotKey{0, 0, 0, kF7};
  return hotKey;
}

// Switching off while a pass or the menu runs leaves the marks for the moment, because DropMarks
// refuses when busy. The next pass that is not refused finds enabled_ false and drops them.
// Switching on posts no request itself, so marks come back with the next event that asks for a
// pass.
void CSpellEditCtrl::SetSpellCheckEnabled(int enabled) {
  enabled_ = enabled != 0;
  if (!enabled_) DropMarks();
}

void CSpellEditCtrl::DropMarks() {
  // The layer outlives repaints: marks of a control that no longer checks would stay.
  if (busy_) return;
  ClearSuggestions();
  ClearSpellErrors();
  if (!MarkLayer().IsEmpty()) SetMarkLayer({});
}
// The busy state is a plain flag and not a counter: the first EndSpellPass ends it, however many
// Begin calls came before. Each path that begins a pass must also end it, early returns included,
// or RunCheckPass would refuse from then on.
void CSpellEditCtrl::BeginSpellPass() { busy_ = true; }
void CSpellEditCtrl::EndSpellPass() { busy_ = false; }
int CSpellEditCtrl::IsCheckDialogOpen() const { return checkDialogOpen_; }
void CSpellEditCtrl::SetCheckDialogOpen(int open) { checkDialogOpen_ = open; }

// The modifiers must match exactly, not just include the wanted ones. With the shared hot key (all
// three 0), F7 alone matches, while Ctrl+F7 or Shift+F7 does not.
bool CSpellEditCtrl::IsCheckHotKey(unsigned virtualKey, unsigned modifiers,
                                   const SpellHotKey& hotKey) const {
  if (virtualKey != hotKey.key) return false;
  const bool shift = (modifiers & msg::kMkShift) != 0;
  const bool ctrl = (modifiers & msg::kMkControl) != 0;
  const bool alt = (modifiers & kAltDown) != 0;
  return shift == (hotKey.shift != 0) && ctrl == (hotKey.ctrl != 0) && alt == (hotKey.alt != 0);
}

// n counts from 1, while the vector counts from 0. With three suggestions, n = 3 gives
// suggestions_[2], and n = 0 or n = 4 gives an empty string.
std::wstring CSpellEditCtrl::GetSuggestion(int n) const {
  if (n < 1 || static_cast<std::size_t>(n) > suggestions_.size()) return {};
  return suggestions_[static_cast<std::size_t>(n - 1)];
}

bool CSpellEditCtrl::HasSelection() const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  return start != end;
}

// Right and bottom edges are outside the rectangle, so two marks that touch do not both claim a
// point. The returned pointer belongs to errors_ and is valid until ClearSpellErrors or the next
// pass.
const SPELLEDIT_ERRORSTAG* CSpellEditCtrl::HitTestSpellError(fw::Point client) const {
  for (const auto& error : errors_) {
    const fw::Rect& r = error->rect;
    if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom)
      return error.get();
  }
  return nullptr;
}

// This also forgets the current misspelling, because the suggestions belong to it. Code that still
// needs current_ must not call this first.
void CSpellEditCtrl::ClearSuggestions() {
  suggestions_.clear();
  current_ = nullptr;
}

// current_ points into a record owned by errors_, so it is reset before the records are destroyed;
// otherwise a later menu command would read freed memory.
void CSpellEditCtrl::ClearSpellErrors() {
  current_ = nullptr;
  errors_.clear();
}

void CSpellEditCtrl::SetSelAndScroll(int start, int end) {
  SetSel(start, end);
  ScrollCaret();
}

void CSpellEditCtrl::PostRecheck() { PostMessage(WM_SPELLEDIT_RECHECK); }

// ---- The check pass ----

void CSpellEditCtrl::RunCheckPass() {
  // A request that arrives while busy is dropped, not kept. This protects the records: the context
  // menu holds a pointer into errors_, which a pass would clear.
  if (busy_) return;
  if (!enabled_) {
    DropMarks();
    return;
  }
  BeginSpellPass();
  // Requests queued so far are removed before the work starts, since this pass covers them. One
  // posted during the pass stays in the queue and gets a pass of its own.
  GlobalUtil::DiscardRecheckMessages(fw::ui::WindowHandles::Of(*this));
  const fw::Rect client = EditClientRect();
  if (client.Width() <= 0 || client.Height() <= 0) {
    EndSpellPass();
    return;
  }
  // A fresh transparent layer, in the memory of the last one when it has the client's size.
  fw::ImageBuffer layer = TakeMarkLayer();
  if (layer.Width() == client.Width() && layer.Height() == client.Height() && !layer.IsEmpty())
    std::fill_n(layer.Data(), static_cast<std::size_t>(layer.Stride()) * layer.Height(), 0);
  else
    layer = fw::ImageBuffer(client.Width(), client.Height(), 0);
  // The device context draws straight into the layer's memory. The layer must therefore stay in
  // place until target is reset further down, and only then may it be moved to SetMarkLayer. The
  // failure branch also hands the layer back, because TakeMarkLayer has taken it from the control.
  std::unique_ptr<fw::DeviceContext> target = fw::DeviceContext::ForImage(layer);
  if (target == nullptr) {
    SetMarkLayer(std::move(layer));
    EndSpellPass();
    return;
  }
  ClearSuggestions();
  // The early returns all lie above this line, so each HideCaret gets its ShowCaret at the end.
  HideCaret();
  {
    // The inner block ends the buffer's life before target is reset, as the buffer refers to it.
    fw::ui::CBufferDC buffer(*target, client, 0);
    if (buffer.IsValid()) {
      const int first = FirstVisibleLine();
      const int count = LineCount();
      const std::wstring text = Text();
      int start = 0;
      int caret = 0;
      // The end of the selection serves as the caret position. CheckLine compares it with the end
      // of each word.
      GetSel(start, caret);
      ClearSpellErrors();
      // The font is fetched once here, and CheckAndMarkWord uses it for each marked word. Outside
      // a pass passFont_ is null and that method fetches the font itself.
      passFont_ = GetFontObject();
      // Each line's start is looked up once: it is the previous line's next.
      int index = LineIndex(first);
      for (int line = first; line < count; ++line) {
        const int next = line + 1 < count ? LineIndex(line + 1) : -1;
        if (index >= 0) CheckLine(line, index, text, buffer.DC(), caret);
        // The loop stops once the next line starts below the client area, so a long text costs
        // only the lines in view. For the last line next is -1 and the loop condition ends it.
        if (next >= 0 && PosFromChar(next).y > client.Height()) break;
        index = next;
      }
      passFont_.reset();
      buffer.Flush();
    }
  }
  target.reset();
  SetMarkLayer(std::move(layer));
  ShowCaret();
  EndSpellPass();
}

void CSpellEditCtrl::CheckLine(int line, int lineStart, const std::wstring& text,
                               fw::DeviceContext& dc, int caret) {
  const int length = static_cast<int>(text.size());
  // A wrapped line ends where the next shown line starts.
  int end = length;
  // A next start that does not lie beyond lineStart is ignored, and the line then runs to the end
  // of the text.
  if (const int next = LineIndex(line + 1); next > lineStart && next < end) end = next;
  const bool afterCompletion = CheckAfterWordCompletion();
  std::wstring word;
  int wordStart = -1;
  int i = std::max(0, lineStart);
  for (; i < end; ++i) {
    const wchar_t c = text[static_cast<std::size_t>(i)];
    if (c == L'\0' || c == L'\r' || c == L'\n') break;
    if (!IsDelimiter(c)) {
      if (word.empty()) wordStart = i;
      word.push_back(c);
      continue;
    }
    word = spell::TrimSpace(word);
    // With the completion option on, a word whose end touches the caret is still being typed and
    // is not tested. For "teh" with the caret at 3, i is 3 at the word's end and the word is
    // skipped. After a space is typed the caret is at 4, so the word ending at 3 is tested.
    if (!word.empty() && !(afterCompletion && caret == i)) CheckAndMarkWord(word, wordStart, dc);
    word.clear();
  }
  word = spell::TrimSpace(word);
  // The loop tests a word when it meets the delimiter after it, so the line's last word is still
  // pending here. i is then the line's end or the index of the line break, which makes the caret
  // comparison work as above.
  if (!word.empty() && !(afterCompletion && caret == i)) CheckAndMarkWord(word, wordStart, dc);
}

void CSpellEditCtrl::CheckAndMarkWord(const std::wstring& word, int position,
                                      fw::DeviceContext& dc) {
  const bool rtl = spellui::RightToLeft();
  // In a right-to-left interface, words that do not begin with an Arabic letter are passed over
  // and get no mark.
  if (word.empty() || (rtl && !IsArabic(word.front()))) return;
  CSpellMgr* manager = ReadyManager();
  if (manager == nullptr || word.size() <= 1 || position < 0) return;
  std::vector<std::wstring> unused;
  bool autoReplaced = false;
  // CheckWord gets the word trimmed to its alphanumeric part, while the measuring and the record
  // below use the word as it stands in the text. ReplaceWithSuggestion needs that full length to
  // select the right characters.
  if (manager->CheckWord(TrimToAlphanumeric(word), unused, false, autoReplaced)) return;

  const auto font = dc.SelectFont(passFont_ != nullptr ? passFont_ : GetFontObject());
  const auto brush = dc.SelectBrush(fw::Brush::Solid(kRed));
  fw::LogPen pen;
  pen.style = 0;
  pen.width = fw::Point{1, 0};
  pen.color = kRed;
  const auto oldPen = dc.SelectPen(fw::Pen::Create(pen));
  fw::Size extent;
  if (!dc.GetTextExtent(word, extent)) extent = fw::Size{};
  const fw::Point at = PosFromChar(position);
  // The zig-zag starts a tenth of the text height above the bottom of the text. With the line's
  // top at 40 and a height of 20, yLine is 40 + 20 - 2 = 58, and the record's rectangle spans 40
  // to 58.
  const int yLine = at.y + extent.cy - extent.cy / 10;
  // Right to left, the position of the first character is taken as the word's right edge, so the
  // width is subtracted to find the left one.
  const int start = rtl ? at.x - extent.cx : at.x;
  RiraSquiggle(dc, start, extent.cx, yLine);
  dc.SelectFont(font);
  dc.SelectBrush(brush);
  dc.SelectPen(oldPen);
  auto record = std::make_unique<SPELLEDIT_ERRORSTAG>();
  record->rect = fw::Rect{start, at.y, start + extent.cx, yLine};
  record->word = word;
  record->position = position;
  errors_.push_back(std::move(record));
}

void CSpellEditCtrl::RiraSquiggle(fw::DeviceContext& dc, int x, int width, int y) {
  const fw::Rect client = EditClientRect();
  // The teeth of one line join up: one polyline draws them all.
  std::vector<fw::Point> points;
  // A zig-zag whose lower points would not fit in the client height is not drawn at all. The
  // word's record is still kept, so a right click can find it.
  if (y + 2 < client.Height()) {
    // Each step adds one tooth, down 2 and up 2. With x = 10 and width = 10, i runs through 10, 14
    // and 18, and the last tooth ends at 22, so a line can reach up to 2 pixels past the word.
    for (int i = x; i + 2 <= x + width; i += 4) {
      if (points.empty()) points.push_back(fw::Point{i, y});
      points.push_back(fw::Point{i + 2, y + 2});
      points.push_back(fw::Point{i + 4, y});
    }
  }
  if (points.empty()) return;
  // The clip and the antialiasing setting are meant for this line only; saving and restoring the
  // context keeps the clip from reaching the next drawing.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(client);
  // Whole pixels, as the platform's lines are drawn.
  dc.SetAntialias(false);
  dc.Polyline(points);
  dc.RestoreDC(saved);
}

// ---- Typing ----

void CSpellEditCtrl::OnChar(wchar_t ch) {
  if (!enabled_) return;
  if (!CheckAfterWordCompletion()) {
    PostRecheck();
    return;
  }
  // Only a delimiter finishes a word, so letters cause no look-up. No request is posted here,
  // because the text change itself posts one through OnChange.
  if (IsDelimiter(ch)) AutoReplaceLastWord();
}

void CSpellEditCtrl::AutoReplaceLastWord() {
  CSpellMgr* manager = ReadyManager();
  if (manager == nullptr) return;
  int selStart = 0;
  int selEnd = 0;
  GetSel(selStart, selEnd);
  const std::wstring text = Text();
  // The search runs backwards from the caret, first over delimiters and then over the word. For
  // "teh " with the caret at 4, last is 2, i ends at -1, wordStart is 0 and the word is 3
  // characters long.
  int i = std::min(selEnd, static_cast<int>(text.size())) - 1;
  while (i >= 0 && IsDelimiter(text[static_cast<std::size_t>(i)])) --i;
  const int last = i;
  while (i >= 0 && !IsDelimiter(text[static_cast<std::size_t>(i)])) --i;
  const int wordStart = i + 1;
  // Nothing but delimiters stands before the caret: i has run to -1, so last is -1 and wordStart
  // is 0.
  if (last < wordStart) return;
  const std::wstring word =
      text.substr(static_cast<std::size_t>(wordStart), static_cast<std::size_t>(last - i));
  std::vector<std::wstring> suggestions;
  bool autoReplaced = false;
  if (manager->CheckWord(TrimToAlphanumeric(word), suggestions, false, autoReplaced)) return;
  // An ordinary misspelling is left alone here. The text changes only when CheckWord reports an
  // automatic replacement and supplies a text for it.
  if (!autoReplaced || suggestions.empty() || suggestions.front().empty()) return;
  const std::wstring& replacement = suggestions.front();
  SetSelAndScroll(wordStart, wordStart + static_cast<int>(word.size()));
  ReplaceSel(replacement, true);
  // selEnd was read before the replacement, so the difference in length is added. Replacing "dont"
  // by "don't" with the caret at 5 gives 5 + 5 - 4 = 6, still behind the typed space.
  const int caret = selEnd + static_cast<int>(replacement.size()) - static_cast<int>(word.size());
  SetSel(caret, caret);
}

// Returning true consumes the key. With spell checking off, the hot key goes to the base like
// other keys.
bool CSpellEditCtrl::PreTranslateKeyDown(unsigned virtualKey, unsigned modifiers) {
  if (enabled_ && IsCheckHotKey(virtualKey, modifiers, CheckHotKey())) {
    CheckSpelling();
    return true;
  }
  return fw::ui::EditControl::PreTranslateKeyDown(virtualKey, modifiers);
}

// ---- The spell-check dialog ----

void CSpellEditCtrl::CheckSpelling() {
  // The flag stays set until the dialog is destroyed and a possible error message is closed, so
  // that a control which asks IsCheckDialogOpen does not hide itself under either window.
  SetCheckDialogOpen(1);
  int result = -1;
  {
    CSpellCheckDlg dialog(*this);
    result = dialog.DoModal();
  }
  if (result == -1 || result == 3) {
    std::wstring text = fw::StringTable::Load(ids::strings::kSpellModalFailed);
    // The number is put in place of "%s" by hand; a text without the placeholder is shown
    // unchanged.
    if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos)
      text.replace(at, 2, std::to_wstring(result));
    spellui::ShowMessage(text, fw::kMbIconError);
  }
  SetCheckDialogOpen(0);
  SetFocus();
}

// ---- The context menu ----

bool CSpellEditCtrl::OnContextMenu(fw::Point client) {
  CSpellMgr* manager = ReadyManager();
  if (manager == nullptr) return false;
  // Busy from here until the choice is made: the menu's message loop may deliver recheck requests,
  // and a pass would free the record that hit and current_ point to.
  BeginSpellPass();
  const SPELLEDIT_ERRORSTAG* hit = HitTestSpellError(client);
  if (hit == nullptr) {
    EndSpellPass();
    return false;
  }
  current_ = hit;
  std::vector<std::wstring> list;
  bool autoReplaced = false;
  manager->CheckWord(TrimToAlphanumeric(hit->word), list, true, autoReplaced);
  // The list is assigned directly and not through ClearSuggestions, which would reset the current_
  // set just above.
  suggestions_ = std::move(list);

  namespace s = ids::strings;
  fw::ui::PopupMenu menu;
  if (suggestions_.empty()) {
    menu.AppendItem(0, fw::StringTable::Load(s::kSpellMenuNoSuggestions), false);
  } else {
    std::vector<fw::ui::PopupMenu::Item> items;
    const std::size_t shown =
        std::min(suggestions_.size(), static_cast<std::size_t>(kMaxMenuSuggestions));
    for (std::size_t n = 0; n < shown; ++n) {
      fw::ui::PopupMenu::Item item;
      // Command ids run in the order of the list. The third suggestion has n = 2 and the id
      // kCmdFirstSuggestion + 2, which ReplaceWithSuggestion turns back into 3 for GetSuggestion.
      item.commandId = kCmdFirstSuggestion + static_cast<unsigned>(n);
      item.text = suggestions_[n];
      items.push_back(std::move(item));
    }
    menu.AppendSubMenu(fw::StringTable::Load(s::kSpellMenuSuggestions), std::move(items));
  }
  const bool selection = HasSelection();
  const bool clipboard = ClipboardHasText();
  menu.AppendSeparator();
  menu.AppendItem(kCmdAdd, fw::StringTable::Load(s::kSpellMenuAdd));
  menu.AppendItem(kCmdIgnore, fw::StringTable::Load(s::kSpellMenuIgnore));
  menu.AppendSeparator();
  menu.AppendItem(kCmdSpelling, fw::StringTable::Load(s::kSpellMenuSpelling));
  menu.AppendSeparator();
  menu.AppendItem(kCmdUndo, fw::StringTable::Load(s::kSpellMenuUndo), CanUndo());
  menu.AppendSeparator();
  menu.AppendItem(kCmdCut, fw::StringTable::Load(s::kSpellMenuCut), selection || clipboard);
  menu.AppendItem(kCmdCopy, fw::StringTable::Load(s::kSpellMenuCopy), selection);
  menu.AppendItem(kCmdPaste, fw::StringTable::Load(s::kSpellMenuPaste), clipboard);
  menu.AppendSeparator();
  menu.AppendItem(kCmdSelectAll, fw::StringTable::Load(s::kSpellMenuSelectAll));
  // The chosen command runs after the menu's bracket, as a command the menu sent would: a
  // pass it asks for (the spell-check dialog's, a redraw's) is not refused as busy.
  const unsigned chosen = menu.Choose(EditClientToScreen(client));
  EndSpellPass();
  // The command is sent, not posted, so it runs before a queued recheck can clear current_ and the
  // suggestions. A choice of 0 means that no command was picked.
  if (chosen != 0) SendMessage(msg::kCommand, msg::MakeWParam(chosen, 0), 0);
  return true;
}

void CSpellEditCtrl::ReplaceWithSuggestion(unsigned commandId) {
  if (current_ == nullptr) return;
  const int n = static_cast<int>(commandId) - static_cast<int>(kCmdFirstSuggestion) + 1;
  // Position and word come from the record of the last pass, so they fit the text as long as it
  // has not changed since then.
  const int position = current_->position;
  SetSelAndScroll(position, position + static_cast<int>(current_->word.size()));
  ReplaceSel(GetSuggestion(n), true);
  Redraw();
}

void CSpellEditCtrl::SelectAllText() {
  // An end of -1 stands for the end of the text, as in the platform's edit control.
  SetSelAndScroll(0, -1);
  // A pass that the redraw sets off at once is refused while busy; the single request posted
  // afterwards brings the marks up to date.
  BeginSpellPass();
  Redraw();
  EndSpellPass();
  PostRecheck();
}

bool CSpellEditCtrl::OnMenuCommand(unsigned commandId) {
  if (commandId >= kCmdFirstSuggestion && commandId <= kCmdLastSuggestion) {
    ReplaceWithSuggestion(commandId);
    return true;
  }
  switch (commandId) {
    case kCmdAdd:
    case kCmdIgnore:
      if (current_ != nullptr) {
        if (CSpellMgr* manager = spellui::Manager()) {
          if (commandId == kCmdAdd)
            manager->userList.AddWord(current_->word);
          else
            manager->ignoreList.AddWord(current_->word);
        }
        // The redraw leads to a new pass through OnPainted, and that pass tests the words against
        // the changed list.
        Redraw();
      }
      return true;
    case kCmdSpelling:
      CheckSpelling();
      return true;
    case kCmdUndo:
      Undo();
      return true;
    case kCmdCut:
      Cut();
      return true;
    case kCmdCopy:
      Copy();
      return true;
    case kCmdPaste:
      Paste();
      return true;
    case kCmdSelectAll:
      SelectAllText();
      return true;
    default:
      return false;
  }
}

// ---- Requests for a pass ----

void CSpellEditCtrl::OnChange() { PostRecheck(); }
void CSpellEditCtrl::OnPainted() { PostRecheck(); }
void CSpellEditCtrl::OnScrolled(bool /*vertical*/) { PostRecheck(); }
void CSpellEditCtrl::OnButton(unsigned /*message*/, fw::Point /*client*/) { PostRecheck(); }

void CSpellEditCtrl::OnKeyDown(unsigned virtualKey) {
  // Codes 37 to 40 are the four arrow keys. They can scroll the text or move the caret away from a
  // word that CheckLine had spared.
  if (virtualKey >= 37 && virtualKey <= 40) PostRecheck();
}

std::intptr_t CSpellEditCtrl::WindowProc(unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
  if (message == WM_SPELLEDIT_RECHECK) {
    RunCheckPass();
    return 0;
  }
  // A high word of 0 marks a menu command; control notifications carry their code there. Commands
  // that OnMenuCommand does not know go on to the base.
  if (message == msg::kCommand && (wParam >> 16) == 0 &&
      OnMenuCommand(static_cast<unsigned>(wParam & 0xFFFF)))
    return 0;
  return fw::ui::EditControl::WindowProc(message, wParam, lParam);
}
