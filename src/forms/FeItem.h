// The in-place editors that the form entry window asks form items for: the base with the
// rectangle, name and item path every editor carries, and its classes. These are data objects;
// the form entry window gives them their window behaviour and owns the editors it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Object.h"
#include "model/geom/LRect.h"

class kWndFormEntry;

class feItem : public fw::Object {
 public:
  // Cursor ids (system cursors). The hand is always the system's: every desktop here has one,
  // so the program's own hand resource (4247) is not needed.
  static constexpr std::uint64_t kNoCursor = 0;
  static constexpr std::uint64_t kIBeamCursor = 32513;
  static constexpr std::uint64_t kHandCursor = 32649;

  // Over the item's bounding rectangle, with its Name; the path names the page object the
  // creating call was given and then the item.
  feItem(const LRect& rect, std::wstring text, std::uint32_t pageId, std::uint32_t itemId);
  feItem(const feItem&) = delete;
  feItem& operator=(const feItem&) = delete;
  ~feItem() override;

  // Stores the window and the attach value.
  virtual void Attach(kWndFormEntry* window, std::int32_t value);
  // The edited text; empty for editors without one.
  [[nodiscard]] virtual std::wstring Qry_Text() const;
  // Nothing for editors without an edited text.
  virtual void SetText(const std::wstring& text);
  // The cursor over the editor; kNoCursor for none.
  [[nodiscard]] virtual std::uint64_t Qry_Cursor() const;
  // 0 unless the editor class keeps a state of its own.
  virtual int Qry_State(std::int32_t& value) const;

  [[nodiscard]] const LRect& Rect() const { return rect_; }
  [[nodiscard]] const std::wstring& Name() const { return text_; }
  [[nodiscard]] const std::vector<std::uint32_t>& ItemPath() const { return path_; }
  [[nodiscard]] kWndFormEntry* Window() const { return window_; }
  [[nodiscard]] std::int32_t AttachValue() const { return attachValue_; }

  std::int32_t state = 0;
  std::int32_t flag = 0;
  // A work record an editor class may allocate; freed with the editor.
  std::unique_ptr<std::vector<std::uint8_t>> ownedBlock;

 private:
  kWndFormEntry* window_ = nullptr;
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
};

class feCheckbox : public feItem {
 public:
  using feItem::feItem;
  [[nodiscard]] std::uint64_t Qry_Cursor() const override { return kHandCursor; }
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
