// The options sheet: the pages filled from the manager's options and lists, written back on OK.
#include "spelling/ui/SpellOptionsPropSht.h"

#include <set>
#include <string>

#include "fw/core/StringTable.h"
#include "fw/ui/ListView.h"
#include "resources/StringIds.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellUi.h"

namespace {

// Each word followed by a line end, in list order.
std::wstring WordsText(const std::set<std::wstring>& words) {
  std::wstring text;
  for (const std::wstring& word : words) text += word + L"\r\n";
  return text;
}

// The page's fields take its controls' contents when it is left (the sheet's OK leaves it too).
fw::ui::PropertySheet::PageHooks SavingHooks(fw::ui::Dialog& page) {
  fw::ui::PropertySheet::PageHooks hooks;
  hooks.onKillActive = [&page] { return page.UpdateData(true); };
  return hooks;
}

}  // namespace

CSpellOptionsPropSht::CSpellOptionsPropSht(fw::ui::Window* parent)
    : PropertySheet(fw::StringTable::Load(ids::strings::kSpellOptionsCaption), parent) {
  AddPage(general, SavingHooks(general));
  AddPage(user, SavingHooks(user));
  AddPage(custom, SavingHooks(custom));
  AddPage(replace, SavingHooks(replace));
  general.languageChanged = [this] {
    LoadLists();
    if (user.HasWindow()) user.UpdateData(false);
    if (custom.HasWindow()) custom.UpdateData(false);
    if (fw::ui::ListView* list = replace.List()) {
      list->DeleteAllRows();
      replace.misspellings.clear();
      replace.FillFromDictionary();
    }
  };
}

CSpellOptionsPropSht::~CSpellOptionsPropSht() {
  // The pages go before the sheet's base does.
  RemovePage(replace);
  RemovePage(custom);
  RemovePage(user);
  RemovePage(general);
}

bool CSpellOptionsPropSht::OnInitDialog() {
  const bool result = PropertySheet::OnInitDialog();
  for (const unsigned id : {kIdApply, kIdHelp}) {
    ShowItem(id, false);
    SetItemText(id, L"");
  }
  return result;
}

void CSpellOptionsPropSht::LoadFromOptions() {
  CSpellMgr* mgr = spellui::Manager();
  if (mgr == nullptr) return;
  const CSpellOptions& options = mgr->options;
  general.autoReplace = options.GetAutoReplace();
  general.ignoreAddresses = options.GetIgnoreInternetAddresses();
  general.ignoreNumbers = options.GetIgnoreNumbers();
  general.ignoreUppercase = options.GetIgnoreUppercase();
  general.ignoredWordsPersist = options.GetIgnoredWordsPersist();
  general.checkAfterWordCompletion = options.GetCheckAfterWordCompletion();
  general.language = options.GetLanguage();
  LoadLists();
}

void CSpellOptionsPropSht::LoadLists() {
  CSpellMgr* mgr = spellui::Manager();
  if (mgr == nullptr) return;
  const CSpellOptions& options = mgr->options;
  general.hunspellPath = options.GetHunspellDictionaryPath();
  general.userPath = options.GetUserDictionaryPath();
  general.customPath = options.GetCustomDictionaryPath();
  general.replacePath = options.GetReplaceDictionaryPath();
  user.text = WordsText(mgr->userList.Words());
  custom.text = WordsText(mgr->customList.Words());
  replace.pairLines.clear();
  mgr->replaceList.GetPairLines(replace.pairLines);
}

void CSpellOptionsPropSht::SaveToOptions() {
  CSpellMgr* mgr = spellui::Manager();
  if (mgr == nullptr) return;
  CSpellOptions& options = mgr->options;
  options.SetAutoReplace(general.autoReplace);
  options.SetIgnoreInternetAddresses(general.ignoreAddresses);
  options.SetIgnoreNumbers(general.ignoreNumbers);
  options.SetIgnoreUppercase(general.ignoreUppercase);
  options.SetIgnoredWordsPersist(general.ignoredWordsPersist);
  options.SetCheckAfterWordCompletion(general.checkAfterWordCompletion);
  options.SetLanguage(general.language);
  options.SetHunspellDictionaryPath(general.hunspellPath);
  options.SetUserDictionaryPath(general.userPath);
  options.SetCustomDictionaryPath(general.customPath);
  options.SetReplaceDictionaryPath(general.replacePath);
  mgr->userList.SetWords(user.text);
  mgr->customList.SetWords(custom.text);
  mgr->replaceList.SetFromText(replace.GetPairsText());
}

int RunSpellOptionsSheet(fw::ui::Window* parent) {
  CSpellMgr* mgr = spellui::Manager();
  if (mgr == nullptr) return -1;
  int result = -1;
  {
    CSpellOptionsPropSht sheet(parent);
    sheet.LoadFromOptions();
    result = sheet.DoModal();
    if (result == fw::ui::Dialog::kIdOk) {
      sheet.SaveToOptions();
      mgr->options.SaveOptions(L"");
    }
  }
  mgr->knownWords.Clear();
  return result;
}
