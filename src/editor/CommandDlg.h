// The one-line command prompt (template 1356): a read-only prompt over the command's edit. The
// caller sets the prompt, runs the dialog and reads the command after OK. The prompt is also the
// window's title.
#pragma once

#include <string>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

class kCommandDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kPromptId = ids::controls::kPrompt;
  static constexpr unsigned kCommandId = ids::controls::kCommandText;

  explicit kCommandDlg(fw::ui::Window* parent = nullptr);
  ~kCommandDlg() override;

  // Both empty at first.
  std::wstring m_strPrompt;
  std::wstring m_strCommand;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;
};
