// The options sheet "Spell Checking Options" and its four pages.
//
// Contract:
//  - LoadFromOptions fills the pages from the installed manager's options and lists (the word
//    pages a word a line, the replacement page the pair lines); SaveToOptions writes the
//    General page back through the options' setters and replaces the three lists as a whole
//    (each list writes its file at once). Both do nothing without a manager.
//  - After a language change on the General page the pages show the new language's paths and
//    lists, so that OK writes each list into its own language's file.
//  - The sheet hides Apply and Help and empties their texts when it starts. A page's fields take
//    its controls' contents when the page is left and when the sheet closes with OK.
#pragma once

#include "fw/ui/PropertySheet.h"
#include "spelling/ui/SpellOptionsPages.h"

namespace fw::ui {
class Window;
}

class CSpellOptionsPropSht : public fw::ui::PropertySheet {
 public:
  // The sheet with its caption and the pages General, User, Custom and Replacement dictionary.
  explicit CSpellOptionsPropSht(fw::ui::Window* parent = nullptr);
  ~CSpellOptionsPropSht() override;

  virtual void LoadFromOptions();
  virtual void SaveToOptions();

  CSpellOptionsGeneralPropPg general;
  CSpellOptionsUserPropPg user;
  CSpellOptionsCustomPropPg custom;
  CSpellOptionsReplacePropPg replace;

 protected:
  bool OnInitDialog() override;

 private:
  // The paths and the three lists of the manager's (new) language go into the pages.
  void LoadLists();
};

// Runs the sheet over the installed manager's options and lists as the spell-check dialog's
// "Options..." does: on OK the pages go back into the options and lists and the options file is
// written; whatever the result, the known-word cache is emptied. Answers the sheet's result; -1
// without a manager (nothing is shown then).
int RunSpellOptionsSheet(fw::ui::Window* parent);
