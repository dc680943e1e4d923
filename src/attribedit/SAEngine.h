// The property bar: a panel of small controls for the attributes of the selected shapes, built
// once from the description's element for the selection's class key, refreshed from the shapes
// on 1726 (every attribute) and 1725 (caption and dimension fields), and turning every change
// the user makes into one attribute command run by the drawing (one undoable action).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "attribedit/PanelLayout.h"
#include "attribedit/PropBarDescription.h"
#include "attribedit/cDef.h"
#include "formviews/ColorPickerHost.h"
#include "fw/ui/Window.h"
#include "model/cmd/MultShapePath.h"
#include "model/drawing/Drawing.h"
#include "resources/DialogIds.h"

class kDrawing;
class kEventContext;
class kShape;
class kEdit;
class kSpinner;
class kColorPicker;
class kLinePatternComboBox;
class kIntPatternComboBox;
class kStatic;
class CButtonST;
class viColor;
struct kPanelFont;

class kSAEngine : public fw::ui::Window, public kColorPickerHost {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kPropertyBarPanel;
  // The caption label of the shape names.
  static constexpr unsigned kCaptionId = 4054;

  // Resolves the selection in the drawing, reads the description and makes the (empty) panel
  // window under the parent; Build makes its controls.
  kSAEngine(kDrawing* drawing, const kMultShapePath& selection, kEventContext* context,
            fw::ui::Window* parent);
  ~kSAEngine() override;

  // The panel construction of the dialog's initialisation: place, build, refresh.
  void OnInitDialog();
  // 1 when the panel got at least one item.
  int BuildPanel(const std::wstring& classKey, const std::wstring& typeTag);

  // ---- Refresh ----
  std::intptr_t OnAttribChanged();
  std::intptr_t OnIdleUpdate();

  // ---- Common values over the selection (false when the shapes differ or there are none) ----
  bool Qry_CommonLineColor(viColor& out);
  bool Qry_CommonFillColor(viColor& out);
  bool Qry_CommonLineWidth(std::uint16_t& out);
  bool Qry_CommonFillPattern(std::int16_t& out);
  bool Qry_CommonArrowWidth(std::int32_t& out);
  bool Qry_CommonBold(int& out);
  bool Qry_CommonItalic(int& out);
  bool Qry_CommonUnderline(int& out);
  bool Qry_CommonTextColor(viColor& out);
  bool Qry_CommonTextHeight(std::wstring& out);
  // Over the selected wall elements (rounded length) and garage doors (depth); false when none
  // is selected or two differ (the value is then 0 or the first one's).
  bool Qry_CommonElementLength(std::int32_t& out) const;
  bool Qry_CommonDoorDepth(std::int32_t& out) const;
  [[nodiscard]] std::wstring Qry_TextFieldValue(unsigned controlId) const;

  // The display text of a font height: a length in logical units when positive, else points
  // (own font or a form scene) or the size converted through the editor's drawing context.
  [[nodiscard]] std::wstring TextHeightText(std::int32_t height, bool ownFont) const;
  // Whether the key names a control the panel makes (row breaks and "custom_list" included).
  [[nodiscard]] static bool IsKnownKey(const std::wstring& key);
  // The icon resource of a flip button for the direction (radians).
  [[nodiscard]] static int DirectionIconId(double angle);

  // ---- Inspection ----
  [[nodiscard]] const std::vector<unsigned>& ControlIds() const { return ids_; }
  [[nodiscard]] fw::ui::Window* Control(unsigned id) const;
  [[nodiscard]] const std::vector<kShape*>& Shapes() const { return shapes_; }
  [[nodiscard]] const std::vector<std::wstring>& ClassKeys() const { return classKeys_; }
  [[nodiscard]] std::uint32_t HideMask() const { return hideMask_; }
  [[nodiscard]] bool DescriptionLoaded() const { return description_.Parsed(); }
  [[nodiscard]] const std::wstring& ActionsText() const { return description_.ActionsText(); }
  [[nodiscard]] const std::wstring& TypeTag() const { return typeTag_; }
  [[nodiscard]] std::int32_t LargeUnit() const { return largeUnit_; }
  [[nodiscard]] std::int32_t SmallUnit() const { return smallUnit_; }
  // Controls whose keys the panel's builders do not know (logged while building).
  [[nodiscard]] const std::vector<std::wstring>& UnknownKeys() const { return unknownKeys_; }
  [[nodiscard]] int PanelHeight() const;

  // ---- Colour picker host ----
  [[nodiscard]] std::uint32_t Qry_PickerColor(int role) const override;

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  friend class kSAEngineAccess;
  class Metrics;

  // ---- Building (SAEngine.cpp) ----
  void CreateItem(cDef& item, const std::wstring& dimensionText);
  bool CreateDimensionEdit(cDef& item, const std::wstring& dimensionText, const wchar_t* key,
                           unsigned fieldId, unsigned spinnerId);
  void CreateValueField(cDef& item, unsigned fieldId, unsigned promptId, unsigned spinnerId,
                        unsigned upCode, unsigned downCode);
  void CreateTextField(cDef& item, unsigned fieldId);
  void CreateColorChooser(cDef& item, unsigned id, int kind);
  void CreateButton(cDef& item, unsigned id, int icon, bool iconRight, bool caption);
  void CreateCheckBox(cDef& item, unsigned id, int icon, bool themed);
  void CreateStaticText(cDef& item);
  void CreateCaption();
  // Lays the item out at the cursor, moves the cursor, makes the prompt; false to make nothing.
  kItemRects Place(cDef& item, unsigned controlId, unsigned promptId);
  void CreatePrompt(const std::wstring& text, const fw::Rect& rect, unsigned id, bool right);
  void RegisterControl(const cDef& item, fw::ui::Window& window, bool isEdit);
  void AddSpinner(fw::ui::Window& buddy, unsigned spinnerId, unsigned message, unsigned up,
                  unsigned down, std::intptr_t lParam);
  template <typename T>
  T* Keep(std::unique_ptr<T> control, unsigned id);

  // ---- Refresh (SAEngineRefresh.cpp) ----
  void RefreshControl(unsigned id, fw::ui::Window& control);
  void SetDimensionField(kEdit& field, const std::wstring& key);
  [[nodiscard]] std::wstring DimensionValue(const std::wstring& key) const;
  [[nodiscard]] std::wstring FormatLength(std::int32_t lu) const;
  // A width as the width fields show it (and normalise what is typed into them).
  [[nodiscard]] std::wstring FormatWidth(std::int32_t lu) const;
  bool CommonFont(int which, int& out);
  // The first selected shape's bold (0), italic (1) or underline (2) state, 0 or 1, and text
  // colour: what the toggles and the text colour button show whatever the others have.
  [[nodiscard]] int FirstFontFlag(int which) const;
  [[nodiscard]] viColor FirstTextColor() const;

  // ---- Commands (SAEngineCommands.cpp) ----
  std::intptr_t OnCommand(unsigned id, unsigned code);
  // The attribute command to every selected shape; the drawing's answer.
  int SendToSelection(const std::wstring& word, const std::wstring& key, std::wstring value,
                      std::wstring text2, std::int32_t number1, std::int32_t number2);
  int SendToPath(const ShapeIdPath& path, const std::wstring& word, const std::wstring& key,
                 std::wstring value, std::int32_t number1, std::int32_t number2);
  bool SendWidth(unsigned fieldId, int step);
  bool SendTextHeight(int step);
  bool SetDimension(kEdit& field, const std::wstring& key, int step);
  void SendText(unsigned fieldId);
  void SendSelectedText();
  void OnColorPicked(int kind);
  void RunEditorCommand(int commandId);
  void ShowContextMenu(unsigned buttonId);
  void ShowDividerMenu();
  void SetDivider(int type);
  void RemoveRegion();
  // The focus-leave failure: the message, then the field selected.
  void ReportFieldError(unsigned fieldId, unsigned stringId);
  [[nodiscard]] int WidthStep(bool up) const;
  [[nodiscard]] ShapeIdPath FirstPath() const;

  kDrawing* drawing_ = nullptr;
  kEventContext* context_ = nullptr;
  kMultShapePath selection_;
  std::vector<kShape*> shapes_;
  std::vector<std::wstring> classKeys_;
  std::uint32_t hideMask_ = 0;
  kPropBarDescription description_;
  bool metric_ = false;
  std::int32_t largeUnit_ = 2;
  std::int32_t smallUnit_ = 4;
  std::unique_ptr<Metrics> metrics_;
  kPanelLayout layout_;

  std::vector<unsigned> ids_;
  std::map<unsigned, std::wstring> keyMap_;
  std::wstring dimensionText_;
  bool refreshing_ = false;
  std::wstring typeTag_;
  std::wstring elemLengthCaption_;
  std::vector<std::wstring> unknownKeys_;

  // Every control window by id, and the prompts and spinners made per item.
  std::map<unsigned, std::unique_ptr<fw::ui::Window>> controls_;
  std::vector<std::unique_ptr<fw::ui::Window>> prompts_;
  std::vector<std::unique_ptr<kSpinner>> spinners_;
  // The member controls the refresh and the handlers address by kind.
  std::map<unsigned, kEdit*> edits_;
  std::map<int, kColorPicker*> pickers_;
  kLinePatternComboBox* linePattern_ = nullptr;
  kIntPatternComboBox* fillPattern_ = nullptr;
  kStatic* dimTextLabel_ = nullptr;
  kStatic* elemLengthLabel_ = nullptr;
  fw::ui::Window* textCombo_ = nullptr;
  bool structLengthBuilt_ = false;
};
