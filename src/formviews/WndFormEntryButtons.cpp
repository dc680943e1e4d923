// The form entry window's button actions: remembering and forgetting the form's values (1789,
// 1790), the item menu (1793), the command line (1796), custom images (1797 and commands
// 36250-36259), copying one item's content into another (1798) and the button's script event
// (1807).
//
// A command line is started as an argument vector, never through a shell: form data is outside
// input. A file or URL that is no program is opened with xdg-open as one argument.
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/ItemMenu.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/Menu.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/MenuIds.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SystemRoutines.h"
#include "settings/ui/FilePrompt.h"

namespace {

namespace msg = fw::ui::msg;

constexpr unsigned kAskFlags = fw::kMbYesNo | fw::kMbIconQuestion;
constexpr unsigned kStopFlags = fw::kMbIconError;
// The script event a pressed button raises.
constexpr std::int32_t kScriptClick = 5;
// Bit of the item's flag word 1: the item gives its own menu; without it the row the button
// acts for gives it.
constexpr std::uint32_t kFlagOwnMenu = 0x400;
// The two aliases are replaced as plain text anywhere in a word. ReplaceAliases runs on words that
// are already split, so a folder name with blanks in it can't break a word in two.
constexpr const wchar_t* kProgramFolderAlias = L"&PgmFldr";
constexpr const wchar_t* kAppDataAlias = L"&AppDataPath";

// A blank is a space or a tab here; a line break counts as part of a word.
bool IsBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

// Text made up of blanks alone comes back empty, since substr at the text's own length is valid
// and gives an empty string.
std::wstring TrimLeadingBlanks(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

// The program part and the parameters: a quoted program runs to its closing quote, else to the
// first blank; the parameters follow without their leading blanks.
void SplitProgram(const std::wstring& line, std::wstring& program, std::wstring& parameters) {
  // npos stands for "the program runs to the end of the line", which leaves the parameters empty.
  // A line that starts with a blank gives an empty program, because the first blank is then at
  // index 0.
  std::size_t end = std::wstring::npos;
  if (!line.empty() && line.front() == L'"') {
    const std::size_t quote = line.find(L'"', 1);
    // The closing quote stays with the program part. For "/opt/a b" -x with its quotes, the
    // closing quote is at index 9, so end is 10, the program is the first ten characters and the
    // parameters are -x. CommandLineArguments takes the quotes off later. Without a closing quote
    // the whole line is the program.
    end = quote == std::wstring::npos ? std::wstring::npos : quote + 1;
  } else {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (IsBlank(line[i])) {
        end = i;
        break;
      }
    }
  }
  program = line.substr(0, end);
  parameters = end == std::wstring::npos ? std::wstring() : TrimLeadingBlanks(line.substr(end));
}

// Words separated by blanks; double quotes group blanks into a word and are dropped.
std::vector<std::wstring> SplitWords(const std::wstring& text) {
  // inWord is kept apart from the word's text so that a pair of quotes with nothing between them
  // still yields an empty word. The input a "b c" "" gives three words: a, b c and an empty one.
  std::vector<std::wstring> words;
  std::wstring word;
  bool inWord = false;
  bool quoted = false;
  for (const wchar_t ch : text) {
    if (ch == L'"') {
      // A quote toggles the state wherever it stands, so x"y z" becomes the single word xy z. With
      // an unclosed quote the rest of the text joins the last word, blanks included.
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(ch) && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  // The loop stores a word when it meets the blank after it, so the last word has to be added
  // here.
  if (inWord) words.push_back(word);
  return words;
}

// The two folder aliases of a command line; a word that held one names a file and is given in
// the file system's form.
std::wstring ReplaceAliases(std::wstring word, const std::wstring& appData) {
  // This is decided before the replacement, because afterwards the alias is gone and the word
  // can't be told from an ordinary parameter. Words without an alias must stay as typed: a switch
  // such as /p is not to be converted as if it were a path.
  const bool path = word.find(kProgramFolderAlias) != std::wstring::npos ||
                    (!appData.empty() && word.find(kAppDataAlias) != std::wstring::npos);
  word = fw::ReplaceAll(std::move(word), kProgramFolderAlias, GetProgramFolder());
  // With no application data folder known, that alias stays in the word as text instead of turning
  // into an empty path prefix.
  if (!appData.empty()) word = fw::ReplaceAll(std::move(word), kAppDataAlias, appData);
  return path ? fw::FromPosixPath(fw::ToPosixPath(word)) : word;
}

bool IsUrl(const std::wstring& text) {
  const std::size_t colon = text.find(L"://");
  return (colon != std::wstring::npos && colon > 1) || fw::ToLower(text.substr(0, 7)) == L"mailto:";
}

QString ToQt(const std::wstring& text) { return QString::fromStdWString(text); }

// Starts the command line's program with its parameters, or opens a file or URL; false when the
// line names nothing that can be started.
bool StartCommandLine(const std::vector<std::wstring>& words) {
  // The caller must pass at least one word, as front() on an empty vector is undefined.
  // OnShellExecute returns earlier when there is none.
  const std::wstring& program = words.front();
  QStringList arguments;
  for (std::size_t i = 1; i < words.size(); ++i) arguments << ToQt(words[i]);
  // A URL is handed over alone; the arguments collected above are not passed on with it.
  if (IsUrl(program)) return QProcess::startDetached(QStringLiteral("xdg-open"), {ToQt(program)});
  // A program with a slash or backslash is looked up as a path. A bare name is searched for on the
  // PATH instead, so a file of that name in the working directory is not picked up by this branch.
  const bool hasFolder =
      program.find(L'/') != std::wstring::npos || program.find(L'\\') != std::wstring::npos;
  QString executable;
  QString file;
  if (hasFolder) {
    const QFileInfo info(ToQt(fw::FromPosixPath(fw::ToPosixPath(program))));
    // isFile matters as well as isExecutable, because folders normally carry the execute
    // permission too. An existing folder or a plain document goes to the branch below and is
    // opened with xdg-open.
    if (info.isFile() && info.isExecutable()) {
      executable = info.absoluteFilePath();
    } else if (info.exists()) {
      file = info.absoluteFilePath();
    }
  } else {
    executable = QStandardPaths::findExecutable(ToQt(program));
  }
  // At most one of executable and file is set. With both empty nothing was found, and the false at
  // the end makes the caller show its message. True means the process was started, not that it did
  // its work.
  if (!executable.isEmpty()) return QProcess::startDetached(executable, arguments);
  if (!file.isEmpty()) return QProcess::startDetached(QStringLiteral("xdg-open"), {file});
  return false;
}

// The commands of the menu's first popup as a run-time menu: removed ones left out, greyed
// ones disabled.
std::vector<fw::ui::PopupMenu::Item> MenuItems(const QMenu& menu, const kItemMenu& rules) {
  // Works through the menu recursively with the same rules at every depth, so a removed command
  // disappears from submenus as well.
  std::vector<fw::ui::PopupMenu::Item> items;
  for (QAction* action : menu.actions()) {
    fw::ui::PopupMenu::Item item;
    if (action->isSeparator()) {
      item.separator = true;
    } else if (const QMenu* sub = action->menu()) {
      item.text = action->text().toStdWString();
      item.subItems = MenuItems(*sub, rules);
      // A submenu whose commands were all removed is left out, since it would open with nothing in
      // it.
      if (item.subItems.empty()) continue;
    } else {
      // The command id travels in the action's data. It is what the rules are asked about and what
      // the finished menu sends.
      item.commandId = action->data().toUInt();
      if (rules.IsRemoved(item.commandId)) continue;
      item.text = action->text().toStdWString();
      item.enabled = !rules.IsGreyed(item.commandId);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Tracks the first popup of the menu resource at the cursor; its command goes to the owner.
void TrackMenu(unsigned menuId, const kItemMenu& rules, fw::ui::Window& owner) {
  const std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(menuId);
  // Without a loaded menu or a first popup nothing is tracked, and the caller goes on as if no
  // command had been chosen.
  if (!menu || menu->PopupCount() == 0 || menu->Popup(0) == nullptr) return;
  fw::ui::PopupMenu popup;
  // The vector returned by MenuItems lives until the loop ends, so its items can be changed
  // through the reference and their submenus moved out instead of copied.
  for (fw::ui::PopupMenu::Item& item : MenuItems(*menu->Popup(0), rules)) {
    if (item.separator) {
      popup.AppendSeparator();
    } else if (!item.subItems.empty()) {
      popup.AppendSubMenu(item.text, std::move(item.subItems));
    } else {
      popup.AppendItem(item.commandId, item.text, item.enabled);
    }
  }
  popup.Track(owner, fw::ui::Window::CursorScreenPos());
}

// The first extension of "*.GIF;*.JPG;", without its dot.
std::wstring FirstExtension(const std::wstring& patterns) {
  const std::size_t dot = patterns.find(L'.');
  if (dot == std::wstring::npos) return {};
  const std::size_t end = patterns.find(L';', dot);
  // In *.GIF;*.JPG; the dot is at index 1 and the semicolon at 5, so three characters from index 2
  // are taken: GIF. Without a semicolon the rest of the text is the extension.
  return patterns.substr(dot + 1, end == std::wstring::npos ? std::wstring::npos : end - dot - 1);
}

}  // namespace

void kWndFormEntry::InstallButtonHandlers() {
  // For the messages below wParam is the index of the button's editor in the window's editor list,
  // and lParam is not used. The lambdas hold this window's pointer, so they must not outlive it.
  SetMessageHandler(msg::kFormInsertForms,
                    [this](std::uintptr_t w, std::intptr_t) { return OnInsertForm(w); });
  SetMessageHandler(msg::kFormRememberValues,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRememberSave(w); });
  SetMessageHandler(msg::kFormForgetValues,
                    [this](std::uintptr_t w, std::intptr_t) { return OnForgetMe(w); });
  SetMessageHandler(msg::kFormItemMenu,
                    [this](std::uintptr_t w, std::intptr_t) { return OnItemMenu(w); });
  SetMessageHandler(msg::kFormCommandLine,
                    [this](std::uintptr_t w, std::intptr_t) { return OnShellExecute(w); });
  SetMessageHandler(msg::kFormCustomImage,
                    [this](std::uintptr_t w, std::intptr_t) { return OnCustomImageButton(w); });
  SetMessageHandler(msg::kFormInsertText,
                    [this](std::uintptr_t w, std::intptr_t) { return OnInsertText(w); });
  SetMessageHandler(msg::kFormScriptEvent,
                    [this](std::uintptr_t w, std::intptr_t) { return OnItemScriptEvent(w); });
  // The image commands arrive as ordinary menu commands without an editor index, which is why the
  // handlers that open a menu first store the index in menuTarget_.
  Commands().OnRange(kCmdCustomImageFirst, kCmdCustomImageLast,
                     [this](unsigned id) { OnCustomImageCommand(id); });
}

// ---- Inserted forms ----

std::intptr_t kWndFormEntry::OnInsertForm(std::uintptr_t index) {
  // An activation still held back is carried out first, so the button works on the form in the
  // state the user's last click or key asked for. The other handlers that start this way do it for
  // the same reason.
  FlushActivation();
  const feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr || document_ == nullptr || m_pDrawing == nullptr) return 0;
  // The reference is taken before the forms are added, because the call may lead to this window
  // getting another drawing.
  CDravelinDoc& document = *document_;
  document.DravelinAddForms(button->GetItemProperty(fiBtn::kPropBtnInsertForm),
                            m_pDrawing->Qry_Id());
  // The frame may have replaced this window's drawing by now: only the document is used below.
  if (kWrkBk* workbook = document.Workbook()) {
    // The rows are refreshed before the broadcast, so that the recalculation already finds the
    // rows of the inserted form.
    workbook->RefreshFormRows(&document);
    kBroadcastResources payload(nullptr, nullptr);
    payload.editorContext = &Context();
    payload.document = &document;
    workbook->Ntfy_broadcast(L"RECALC", L"", payload);
  }
  // The flag has to be set before EnsureScriptReady, which is then asked about a script marked
  // stale after the items changed.
  document.m_dwFlags |= CDravelinDoc::kFlagScriptStale;
  if (document.EnsureScriptReady()) {
    static std::atomic<bool> logged{false};
    // WAITS(scripting): the ready script passes over the case's items again.
    Log::NotAvailableOnce(logged, "kWndFormEntry::OnInsertForm",
                          "the script's pass over the items");
  }
  return 0;
}

// ---- Remembered values ----

std::intptr_t kWndFormEntry::OnRememberSave(std::uintptr_t index) {
  FlushActivation();
  const feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr || m_pDrawing == nullptr) return 0;
  const std::wstring label = button->GetItemProperty(formItem::kPropLabel);
  const std::wstring formset = m_pDrawing->Qry_Property(formItem::kPropNameInFormset);
  // The formset name addresses the broadcast. A drawing that has none ends here, before the
  // broadcast and before the message that values were saved.
  if (formset.empty()) return 0;
  kBroadcastResources payload(nullptr, nullptr);
  // The button stores nothing itself. Items reached by the broadcast do the saving, and the
  // message after it names the button's own label.
  m_pDrawing->Ntfy_broadcast(L"REMEMBERSAVE", formset, &payload);
  MessageText(fw::StringTable::LoadFormat(ids::strings::kFormItemsSaved, {label}), kStopFlags);
  return 0;
}

// The counterpart of OnRememberSave: it asks first, then sends FORGETME to the same formset name.
// Any answer other than Yes leaves everything as it was.
std::intptr_t kWndFormEntry::OnForgetMe(std::uintptr_t index) {
  FlushActivation();
  if (EditorAt(static_cast<int>(index)) == nullptr || m_pDrawing == nullptr) return 0;
  // The question quotes the label of the button whose action property is "4", not the label of the
  // button pressed. If the form has no such button, the label is empty and the question is still
  // asked.
  const kShape* saver =
      m_pDrawing->FindFormEntryItem(*FW_RUNTIME_CLASS(fiBtn), fiBtn::kPropBtnAction, L"4");
  const std::wstring label = saver != nullptr ? saver->Qry_Property(formItem::kPropLabel) : L"";
  if (MessageText(fw::StringTable::LoadFormat(ids::strings::kFormForgetSavedItems, {label}),
                  kAskFlags) != fw::kIdYes)
    return 0;
  const std::wstring formset = m_pDrawing->Qry_Property(formItem::kPropNameInFormset);
  if (formset.empty()) return 0;
  kBroadcastResources payload(nullptr, nullptr);
  payload.document = document_;
  m_pDrawing->Ntfy_broadcast(L"FORGETME", formset, &payload);
  // The broadcast can change values all over the form, so the whole window is repainted instead of
  // one editor's rectangle.
  Invalidate();
  return 0;
}

// ---- Item menu ----

std::intptr_t kWndFormEntry::OnItemMenu(std::uintptr_t index) {
  FlushActivation();
  const feItem* editor = EditorAt(static_cast<int>(index));
  formItem* item = editor != nullptr ? editor->GetFormItem() : nullptr;
  if (item == nullptr) return 0;
  const formItem* owner = item;
  // Without the flag the menu comes from the row the button acts for. A button with neither its
  // own menu nor a target row shows nothing.
  if ((item->GetFlags() & kFlagOwnMenu) == 0) owner = editor->GetTargetRow();
  if (owner == nullptr) return 0;
  const kItemMenu rules = owner->CreatePopupMenu();
  // Stored before the menu is tracked, because the chosen command carries just its id and its
  // handler has to find the button again.
  menuTarget_ = static_cast<int>(index);
  TrackMenu(rules.menuId, rules, *this);
  return 0;
}

// ---- Command line ----

std::vector<std::wstring> kWndFormEntry::CommandLineArguments(const std::wstring& line) {
  // Turns a line into the argument vector: split off the program, drop its quotes, split the
  // parameters, and replace the aliases last, word by word. The first element is the program; an
  // empty vector means that there is nothing to start.
  std::wstring program;
  std::wstring parameters;
  SplitProgram(line, program, parameters);
  // A quoted program loses both quotes, while one with a missing closing quote loses the opening
  // one. A line of two quotes alone ends up empty and is refused below.
  if (program.size() >= 2 && program.front() == L'"' && program.back() == L'"')
    program = program.substr(1, program.size() - 2);
  else if (!program.empty() && program.front() == L'"')
    program.erase(0, 1);
  if (program.empty()) return {};
  kGlobals* globals = kGlobalOptions::Current();
  // Without globals the folder is empty, which makes ReplaceAliases leave the application data
  // alias alone.
  const std::wstring appData = globals != nullptr ? globals->GetAppDataFolder() : std::wstring();
  std::vector<std::wstring> words{ReplaceAliases(program, appData)};
  for (const std::wstring& word : SplitWords(parameters))
    words.push_back(ReplaceAliases(word, appData));
  return words;
}

// The button doesn't hold the command line itself. Its property names another item on the form,
// and that item's text is the line, so what is started depends on what the form contains at the
// moment of the click.
std::intptr_t kWndFormEntry::OnShellExecute(std::uintptr_t index) {
  FlushActivation();
  const feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr || m_pDrawing == nullptr) return 0;
  const std::wstring source = button->GetItemProperty(fiBtn::kPropBtnShellExecute);
  if (source.empty()) return 0;
  const kShape* holder =
      m_pDrawing->FindFormEntryItem(*FW_RUNTIME_CLASS(formItem), kShape::kPropName, source);
  // A missing item counts as an empty line and ends silently, just like an item without text. A
  // message appears only when there was a program that would not start.
  const std::wstring line = holder != nullptr ? holder->Qry_Text() : std::wstring();
  const std::vector<std::wstring> words = CommandLineArguments(line);
  if (words.empty()) return 0;
  if (!StartCommandLine(words)) {
    KLOG(Log::kErr, "kWndFormEntry::OnShellExecute", "cannot start: " << line);
    MessageText(fw::StringTable::LoadFormat(ids::strings::kLetterFileOpenFailed, {words.front()}),
                kStopFlags);
  }
  return 0;
}

// ---- Custom images ----

std::intptr_t kWndFormEntry::OnCustomImageButton(std::uintptr_t index) {
  FlushActivation();
  feItem* button = EditorAt(static_cast<int>(index));
  if (button == nullptr || m_pDrawing == nullptr || document_ == nullptr) return 0;
  // The tag is lowered here and again in OnCustomImageCommand. Both must build the same attachment
  // name, an asterisk followed by the lower-case tag, or an attached image would not be found
  // again.
  const std::wstring tag = fw::ToLower(button->GetItemProperty(fiBtn::kPropBtnImageTag));
  menuTarget_ = static_cast<int>(index);
  kWrkBk* image = nullptr;
  // With an image attached the user gets the menu to choose from. Without one there is nothing to
  // delete, so the browse command is sent straight away.
  if (document_->Attachments().FindByProperty(kWrkBk::kPropName, L"*" + tag, image)) {
    TrackMenu(ids::menus::kCustomImage, kItemMenu{}, *this);
  } else {
    // The command is posted, not called, so it runs after this handler has ended the button's edit
    // and returned. It then takes the same way as a command picked from the menu.
    PostMessage(msg::kCommand, msg::MakeWParam(kCmdCustomImageBrowse, 0), 0);
  }
  button->EndEdit();
  return 0;
}

// Carries out a command for the button stored in menuTarget_. Browsing attaches the new image
// before it removes the old one; deleting just removes. Both then announce the change to the
// workbook.
void kWndFormEntry::OnCustomImageCommand(unsigned commandId) {
  FlushActivation();
  const feItem* button = EditorAt(menuTarget_);
  if (button == nullptr || document_ == nullptr || m_pDrawing == nullptr) return;
  const std::wstring tag = fw::ToLower(button->GetItemProperty(fiBtn::kPropBtnImageTag));
  // An empty tag would give the bare name "*", which identifies no particular button, so nothing
  // is attached or deleted for it.
  if (tag.empty()) return;
  const std::wstring name = L"*" + tag;
  kWrkBkColl& attachments = document_->Attachments();
  kWrkBk* previous = nullptr;
  // The old image is remembered by its GUID, not by its name, because the new attachment is going
  // to take over that name.
  const std::wstring oldGuid = attachments.FindByProperty(kWrkBk::kPropName, name, previous)
                                   ? previous->Qry_Property(kWrkBk::kPropGuid)
                                   : std::wstring();
  kWrkBk* workbook = document_->GetWorkbook();
  // Tells the workbook which attachment now belongs to the tag. An empty GUID and path mean that
  // the image is gone. A document without a workbook still gets its attachment changed, just
  // without the broadcast.
  const auto announce = [&](const std::wstring& guid, const std::wstring& path) {
    if (workbook == nullptr) return;
    kBroadcastResources payload(nullptr, nullptr);
    payload.editorContext = &Context();
    payload.document = document_;
    payload.text1 = tag;
    payload.text2 = path;
    workbook->Ntfy_broadcast(L"CUSTOM_IMAGE_ATTACHED", guid, payload);
  };
  std::wstring neighbour;
  if (commandId == kCmdCustomImageBrowse) {
    FilePromptRequest request;
    request.open = true;
    request.title = button->GetItemProperty(formItem::kPropPromptText);
    if (request.title.empty())
      request.title = fw::StringTable::Load(ids::strings::kFormBrowseForImage);
    request.filters =
        FilePrompt::ParseFilters(fw::StringTable::Load(ids::strings::kFormImageFilter));
    request.defaultExtension =
        FirstExtension(fw::StringTable::Load(ids::strings::kFormImageDefaultExt));
    // The start folder is kept per tag, so each kind of image opens where its last file was
    // chosen.
    request.initialFolder = setting::kCustomImageFolder.Get(tag);
    if (!FilePrompt::Show(request)) return;
    kResourcePath chosen;
    // Cancelling the prompt or choosing a path that can't be taken apart returns before the
    // attachments or the remembered folder change.
    if (!chosen.SetPath(request.fileName)) return;
    std::wstring guid;
    if (document_->Attachments_AddCustomImage(request.fileName, true, guid)) {
      // The old image goes only after the new one was attached, so a failed attachment leaves the
      // form with the image it had. The name is set after that, which keeps two attachments from
      // sharing it.
      if (!oldGuid.empty()) document_->Attachments_DeleteItem(oldGuid, neighbour);
      kWrkBk* added = nullptr;
      if (attachments.FindByProperty(kWrkBk::kPropGuid, guid, added))
        added->SetProperty(kWrkBk::kPropName, name);
      announce(guid, request.fileName);
    }
    // The folder is remembered even when the file did not attach.
    static_cast<void>(setting::kCustomImageFolder.Set(tag, chosen.folder));
  } else if (commandId == kCmdCustomImageDelete && !oldGuid.empty()) {
    document_->Attachments_DeleteItem(oldGuid, neighbour);
    announce(std::wstring(), std::wstring());
  }
}

// ---- Copying an item's content ----

std::intptr_t kWndFormEntry::OnInsertText(std::uintptr_t index) {
  FlushActivation();
  const feItem* editor = EditorAt(static_cast<int>(index));
  // The last entry of the item path is the button's own id. Without a path there is nothing to
  // look the item up by.
  if (editor == nullptr || m_pDrawing == nullptr || editor->ItemPath().empty()) return 0;
  const std::unique_ptr<kParentResources> resources = Context().MakeParentResources();
  // The lookup returns a general shape. The cast gives null for one that isn't a form item, and
  // the check below catches that together with an id that was not found.
  auto* button = dynamic_cast<formItem*>(
      m_pDrawing->FindFormEntryItemById(static_cast<std::int32_t>(editor->ItemPath().back())));
  if (resources == nullptr || button == nullptr) return 0;
  kDrawing* page = nullptr;
  formItem* source = nullptr;
  formItem* destination = nullptr;
  // Both links are resolved from the button, so their names are read relative to the place where
  // it stands. The second call writes to the same page variable, so page doesn't tell where the
  // source was found.
  button->Qry_LinkedDravelinItem(button->Qry_Property(fiBtn::kPropBtnInsertFrom), resources.get(),
                                 page, source);
  button->Qry_LinkedDravelinItem(button->Qry_Property(fiBtn::kPropBtnInsertTo), resources.get(),
                                 page, destination);
  if (source == nullptr || destination == nullptr) return 0;
  std::wstring error;
  // A failed link shows its text if it gave one. A failure without text stays silent for the user.
  if (!destination->LinkWithItem(*source, button->Qry_Property(fiBtn::kPropBtnInsertAt), &Context(),
                                 error) &&
      !error.empty())
    MessageText(error, kStopFlags);
  return 0;
}

// ---- Script event ----

std::intptr_t kWndFormEntry::OnItemScriptEvent(std::uintptr_t index) {
  const feItem* editor = EditorAt(static_cast<int>(index));
  if (editor == nullptr) return 0;
  formItem* item = editor->GetFormItem();
  const std::unique_ptr<kParentResources> resources = Context().MakeParentResources();
  // kShape::Ntfy_scriptEvent waits for scripting and logs the handler as not available.
  if (item != nullptr && resources != nullptr)
    item->Ntfy_scriptEvent(kScriptClick, resources.get());
  return 0;
}
