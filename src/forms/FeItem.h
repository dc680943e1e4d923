// The in-place editors that the form entry window asks form items for: the base with the
// rectangle, name and item path every editor carries, the operations the window drives, and
// the classes with what their items set on them. The form entry views derive the editors with
// their window behaviour from these classes and own the editors they are given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Object.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "model/geom/LRect.h"
#include "resources/CursorIds.h"

class kDrawing;
class kEditTable;
class formItem;
class fiFormRow;
struct kParentResources;

// What an editor asks of the window it is attached to; the form entry window implements it.
class feHost {
 public:
  // The form page shown; null while none is attached.
  [[nodiscard]] virtual kDrawing* Qry_FormDrawing() const = 0;

 protected:
  ~feHost() = default;
};

// The base editor. Its virtual operations are what the form entry window drives; here they do
// nothing (or answer no), and the window's editor classes give them their behaviour.
class feItem : public fw::Object {
 public:
  // Cursor ids (system cursors). The hand is always the system's: every desktop here has one,
  // so the program's own hand resource (4247) is not needed.
  static constexpr std::uint64_t kNoCursor = 0;
  static constexpr std::uint64_t kIBeamCursor = ids::cursors::kIBeam;
  static constexpr std::uint64_t kHandCursor = ids::cursors::kHand;

  // Over the item's bounding rectangle, with its Name; the path names the page object the
  // creating call was given and then the item.
  feItem(const LRect& rect, std::wstring text, std::uint32_t pageId, std::uint32_t itemId);
  feItem(const feItem&) = delete;
  feItem& operator=(const feItem&) = delete;
  ~feItem() override;

  // Stores the window and the editor's index in the window's list.
  virtual void Attach(feHost* window, std::int32_t index);
  // Destroys a control of the editor's own; nothing here.
  virtual void DestroyControl() {}
  // Re-places the editor after a zoom or resize; nothing here.
  virtual void Relocate() {}
  // The page scrolled by dy pixels: relocates.
  virtual void OnScrolled(int dy);
  // The editor may grow the device rectangle and give an extra height below it.
  virtual void PrepareEdit(fw::Rect& rect, int& extraHeight);
  // Opens the editor over the device rectangle; the click point (window pixels) when a click
  // opened it.
  virtual void BeginEdit(const fw::Rect& rect, const fw::Point* click);
  // Commits the value and hides the control.
  virtual void EndEdit() {}
  // The edited text; empty for editors without one.
  [[nodiscard]] virtual std::wstring Qry_Text() const;
  // Nothing for editors without an edited text.
  virtual void SetText(const std::wstring& text);
  // Sends the current value to the item (final: the step that the undo history keeps).
  virtual void PostValue(bool final);
  // The form item's current text on the drawing; empty without the item.
  [[nodiscard]] virtual std::wstring GetItemText(kDrawing& drawing) const;
  // The item at the path exists, is a form item, is not read-only and has no LinkItem.
  [[nodiscard]] virtual bool IsEditable() const;
  // The cursor over the editor; kNoCursor for none.
  [[nodiscard]] virtual std::uint64_t Qry_Cursor() const;
  // 0 unless the editor class keeps a state of its own.
  virtual int Qry_State(std::int32_t& value) const;
  // The item's control is shown and bound to this editor.
  [[nodiscard]] virtual bool IsActive() const { return false; }
  // The editor keeps a child window of its own.
  [[nodiscard]] virtual bool OwnsWindow() const { return false; }
  // The window draws the focus frame round the item and lets Up and Down re-open it.
  [[nodiscard]] virtual bool HasFocusFrame() const { return false; }
  // Whether the clipboard command (57635 cut, 57634 copy, 57637 paste) applies now.
  [[nodiscard]] virtual bool CanEditCommand(unsigned /*commandId*/) const { return false; }
  // The id of the row a row button works on; 0 for none.
  [[nodiscard]] virtual std::uint32_t GetTargetRowId() const { return 0; }

  // The form item at the path on the window's drawing, or null.
  [[nodiscard]] formItem* GetFormItem() const;
  // A property text of that item; empty without it.
  [[nodiscard]] std::wstring GetItemProperty(std::uint16_t propertyId) const;
  // The item's TextCase as an integer; 0 without it.
  [[nodiscard]] int GetTextCase() const;
  // Whether the item's flag word has a bit of the mask; false without it.
  [[nodiscard]] bool TestItemFlag(std::uint32_t mask) const;
  // The row with the target row id on the "Form Entry" layer, or null.
  [[nodiscard]] fiFormRow* GetTargetRow() const;

  [[nodiscard]] const LRect& Rect() const { return rect_; }
  [[nodiscard]] const std::wstring& Name() const { return text_; }
  [[nodiscard]] const std::vector<std::uint32_t>& ItemPath() const { return path_; }
  [[nodiscard]] feHost* Window() const { return window_; }
  [[nodiscard]] std::int32_t AttachValue() const { return attachValue_; }
  [[nodiscard]] std::int32_t Index() const { return attachValue_; }
  // The window's drawing, or null.
  [[nodiscard]] kDrawing* Drawing() const;

  std::int32_t state = 0;
  std::int32_t flag = 0;
  // A work record an editor class may allocate; freed with the editor.
  std::unique_ptr<std::vector<std::uint8_t>> ownedBlock;
  // The arrow key (38 Up, 40 Down) that re-opened the editor; read and cleared by its control.
  std::int32_t lastNavKey = 0;
  // The font of the edited text, made on first use, and its pixel height at the current zoom.
  std::unique_ptr<fw::LogFont> font;
  std::int32_t fontHeightPx = 0;

 private:
  feHost* window_ = nullptr;
  std::int32_t attachValue_ = 0;
  LRect rect_;
  std::wstring text_;
  std::vector<std::uint32_t> path_;
};

// A text box's editor: its edited text.
class feText : public feItem {
 public:
  using feItem::feItem;
  [[nodiscard]] std::wstring Qry_Text() const override { return edited_; }
  void SetText(const std::wstring& text) override { edited_ = text; }
  [[nodiscard]] std::uint64_t Qry_Cursor() const override { return kIBeamCursor; }

  std::wstring second;
  // Settings from the item: the text alignment (0 left, 1 centred, 2 right), several lines, the
  // character limit, the text case (1 upper, 2 lower) and the kind of characters allowed.
  int alignment = 0;
  bool multiline = false;
  std::int32_t maxChars = 0;
  std::int32_t textCase = 0;
  std::int32_t textAllowed = 0;

 private:
  std::wstring edited_;
};

class feCombo : public feItem {
 public:
  using feItem::feItem;
  [[nodiscard]] std::uint64_t Qry_Cursor() const override { return kIBeamCursor; }

  // Settings from the item: the list's name, what the drop list shows (1 codes, else texts),
  // the autocomplete and display modes (each 0-4), whether only listed rows may be chosen and
  // the character limit. Code, text, hint and short list are read from the item when the list
  // opens.
  std::wstring listName;
  int showMode = 0;
  int completeMode = 0;
  int displayMode = 0;
  bool limitToList = false;
  std::int32_t maxChars = 0;

  // The value code and text, the suggested code (ComboSuggestion before its "|") and the
  // ComboShortList codes, as the item held them when the editor was prepared.
  std::wstring valueCode;
  std::wstring valueText;
  std::wstring suggestion;
  std::wstring shortList;

  // The choices: a copy of the named code list (empty without a window, a list name or such a
  // list). An item unique across rows (kDynamicUnique) offers no code that another item of its
  // row set holds, but keeps its own: the row set is every item named as this one with "*" in
  // its last bracket (its own name in a banded row), over the page's banded rows when it has
  // them, else over the page's items of matching names (form rows).
  void BuildList(kEditTable& table, kParentResources* resources) const;
};

class feCheckbox : public feItem {
 public:
  using feItem::feItem;
  [[nodiscard]] std::uint64_t Qry_Cursor() const override { return kHandCursor; }

  // The check value (0 or 1); the check box control toggles it and posts it.
  int value = 0;
};

class feBtn : public feItem {
 public:
  using feItem::feItem;
  [[nodiscard]] std::uint64_t Qry_Cursor() const override { return kHandCursor; }

  // The item's Label, BtnImage and BtnToolTip.
  std::wstring texts[3];
  // Settings from the item: its BtnAction and the id of the row a row action works on (0 none).
  std::int32_t action = 0;
  std::int32_t targetRowId = 0;
};

class feViewport : public feItem {
 public:
  using feItem::feItem;
  [[nodiscard]] std::uint64_t Qry_Cursor() const override { return kHandCursor; }
};

class feImagePort : public feItem {
 public:
  using feItem::feItem;
};
