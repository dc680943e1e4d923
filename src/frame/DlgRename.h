// The navigator's rename dialog (template 2415): one name for the selected item, opened beside
// the item's entry. OK cleans the name as a file name: a name that cannot be cleaned is refused
// (5501) and the dialog stays; a cleaned name that differs is offered (130) and taken on Yes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CDlgRename : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kRename;
  static constexpr unsigned kEditId = ids::controls::kRenameEdit;
  // The room between the dialog and its anchor in a right-to-left interface.
  static constexpr int kMirrorGap = 12;

  // anchor: the screen rectangle the dialog opens beside (none: where the framework puts it);
  // limit: the most characters the edit takes (0: no limit).
  CDlgRename(std::optional<fw::Rect> anchor, std::uint16_t limit, std::wstring name,
             fw::ui::Window* parent = nullptr);

  // The name exchanged with the edit; the result after OK.
  std::wstring name;

  // The dialog's top-left corner beside the anchor for a dialog of that width.
  [[nodiscard]] static fw::Point PlaceBeside(const fw::Rect& anchor, int width, bool mirrored);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;

 private:
  std::optional<fw::Rect> anchor_;
  std::uint16_t limit_;
};
