// The property bar's handlers: typed values, spinner steps, text fields, buttons, lists, colours
// and menus, each turned into one attribute command (one undoable action) or an editor command.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cwctype>

#include "app/AppCommon.h"
#include "attribedit/PointWords.h"
#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "attribedit/SAEngine.h"
#include "formviews/ColorPicker.h"
#include "formviews/Edit.h"
#include "formviews/IntPatternComboBox.h"
#include "formviews/LinePatternComboBox.h"
#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/Menu.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/ViColor.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/MenuIds.h"

namespace {

namespace msg = fw::ui::msg;

// String ids ReportFieldError loads when a typed width, font size or dimension can't be read as a
// number with a unit.
constexpr unsigned kWidthHelp = 5498;
constexpr unsigned kFontSizeHelp = 5494;
constexpr unsigned kDimensionHelp = 5492;
constexpr unsigned kErrorIcon = 0x10;
constexpr int kDividerMenu = ids::menus::kDividerChoice;

std::wstring Trimmed(const std::wstring& text) { return fw::Trim(text); }

// The whole number at the start of the text (after blanks); 0 when none.
int LeadingInt(const std::wstring& text) { return kPropBarDescription::ReadInt(Trimmed(text)); }

// The search resumes behind the inserted text, so a replacement that contains the pattern isn't
// replaced again. The pattern must not be empty, because an empty one is found at every position
// and the loop would not end.
std::wstring Replace(std::wstring text, std::wstring_view from, std::wstring_view to) {
  for (std::size_t at = text.find(from); at != std::wstring::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Picks the step code the scale's parser gets for a spinner click on a line or arrow width: 5 and
// 6 in scenes 2 and 5, otherwise 3 and 4, the first of each pair being up. Without a drawing the
// scene counts as 0, which gives 3 and 4.
int kSAEngine::WidthStep(bool up) const {
  const int scene = drawing_ != nullptr ? drawing_->Qry_SceneKind() : 0;
  if (scene == 2 || scene == 5) return up ? 5 : 6;
  return up ? 3 : 4;
}

// The path is a copy of the first selected shape's id list. An empty selection gives an empty
// path, so callers check the selection count before they address a shape with it.
ShapeIdPath kSAEngine::FirstPath() const {
  if (selection_.GetCount() == 0) return {};
  const kMultShapePath::Path& ids = selection_.Paths().front();
  return ShapeIdPath(ids.begin(), ids.end());
}

// Wraps one attribute event in a multi-shape event that carries the whole selection, so a change
// to many shapes reaches the drawing as a single command. The return value is the drawing's own,
// or 0 when there is no drawing or context and nothing was sent.
int kSAEngine::SendToSelection(const std::wstring& word, const std::wstring& key,
                               std::wstring value, std::wstring text2, std::int32_t number1,
                               std::int32_t number2) {
  if (drawing_ == nullptr || context_ == nullptr) return 0;
  event_multShapeAttrib event(
      context_, selection_,
      std::make_unique<event_shapeAttrib>(context_, word, key, std::move(value), std::move(text2),
                                          number1, number2, nullptr));
  return drawing_->ExecMultiShapeAttrib(event);
}

// Sends the same kind of attribute event to a single path instead of the selection. The path may
// be that of the selected shape's parent, which is how SetDivider, RemoveRegion and SetDimension
// reach the street that holds a selected component.
int kSAEngine::SendToPath(const ShapeIdPath& path, const std::wstring& word,
                          const std::wstring& key, std::wstring value, std::int32_t number1,
                          std::int32_t number2) {
  if (drawing_ == nullptr || context_ == nullptr) return 0;
  event_shapeAttrib event(context_, word, key, std::move(value), L"", number1, number2, nullptr);
  return drawing_->ExecShapeCommand(event, path);
}

std::intptr_t kSAEngine::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case msg::kCommand:
      // The low 16 bits hold the control or command id and the next 16 the notification code:
      // 0x1087 gives id 4231 with code 0.
      return OnCommand(static_cast<unsigned>(wParam & 0xFFFF),
                       static_cast<unsigned>((wParam >> 16) & 0xFFFF));
    case propbar_msg::kColorPicked:
      OnColorPicked(static_cast<int>(wParam));
      return 0;
    // Step 0 tells SetDimension to take the text as typed. The id has to be in both maps, the key
    // map for what the field means and the edit map for its control; otherwise the message is
    // dropped.
    case propbar_msg::kEditCommit: {
      const unsigned id = static_cast<unsigned>(wParam);
      const auto key = keyMap_.find(id);
      const auto field = edits_.find(id);
      if (key == keyMap_.end() || field == edits_.end()) return 0;
      if (!SetDimension(*field->second, key->second, 0)) ReportFieldError(id, kDimensionHelp);
      return 0;
    }
    // Here the field id comes in lParam and the direction in wParam, where SetDimension reads 1 as
    // up and 2 as down. A failed step hands the focus to the drawing window instead of showing a
    // message as a failed commit does.
    case propbar_msg::kSpinStep: {
      const unsigned id = static_cast<unsigned>(lParam);
      const auto key = keyMap_.find(id);
      const auto field = edits_.find(id);
      if (key == keyMap_.end() || field == edits_.end()) return 0;
      if (!SetDimension(*field->second, key->second, static_cast<int>(wParam)) &&
          context_ != nullptr && context_->window != nullptr)
        context_->window->SetFocus();
      return 0;
    }
    default:
      return fw::ui::Window::WindowProc(message, wParam, lParam);
  }
}

// The message comes first and the focus afterwards, because a message box takes the focus while it
// is open. The whole text is then selected so that the next key typed replaces it. With an unknown
// field id the message still appears.
void kSAEngine::ReportFieldError(unsigned fieldId, unsigned stringId) {
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageId(stringId, kErrorIcon);
  } else {
    static_cast<void>(fw::MessageBox::Show(fw::StringTable::Load(stringId), kErrorIcon));
  }
  const auto field = edits_.find(fieldId);
  if (field == edits_.end()) return;
  field->second->SetFocus();
  field->second->SetSel(0, -1);
  field->second->ScrollCaret();
}

// Works in three stages: fields, spinners and lists are matched by id and return at once; whatever
// is left must be a button click; clicks are looked up in the table and then in the second switch.
// A new control that reports by another code than a click has to go into the first switch, or the
// click test drops it.
std::intptr_t kSAEngine::OnCommand(unsigned id, unsigned code) {
  // Takes the result of a step, and moves the focus to the drawing window only when that result is
  // false.
  const auto stepFailed = [this](bool ok) {
    if (!ok && context_ != nullptr && context_->window != nullptr) context_->window->SetFocus();
  };
  // Gives 1 or 0 so that the result can go straight into a command's number. A control the bar
  // doesn't have counts as unchecked.
  const auto checked = [this](unsigned control) {
    const fw::ui::Window* window = Control(control);
    return window != nullptr && IsBarChecked(*window) ? 1 : 0;
  };
  switch (id) {
    case 1:  // Enter: the focus goes back to the drawing, which commits the field.
      if (context_ != nullptr && context_->window != nullptr) context_->window->SetFocus();
      return 0;
    case 2:  // Escape does nothing.
      return 0;
    case 4228:
    case 4078:
    case ids::controls::kElementLengthField:
    case ids::controls::kDoorDepthField:
    case ids::controls::kHalfLengthField:
      // A typed width is taken when the field loses the focus, not at each key, so half-typed
      // lengths are not parsed. This is also why Enter above merely moves the focus.
      if (code == propbar_msg::kEnKillFocus && !SendWidth(id, 0)) ReportFieldError(id, kWidthHelp);
      return 0;
    case 4683:
      if (code == propbar_msg::kEnKillFocus && !SendTextHeight(0))
        ReportFieldError(id, kFontSizeHelp);
      return 0;
    case 4231:
    case 4230:
      // The spinner's two button ids are translated to the id of the field they step, here 4228.
      // Line and arrow widths ask WidthStep for the code, while the element lengths below use 3
      // and 4 in every scene.
      stepFailed(SendWidth(4228, WidthStep(id == 4231)));
      return 0;
    case 4493:
    case 4494:
      stepFailed(SendWidth(4078, WidthStep(id == 4493)));
      return 0;
    case ids::controls::kElementLengthUp:
    case ids::controls::kElementLengthDown:
      stepFailed(SendWidth(ids::controls::kElementLengthField,
                           id == ids::controls::kElementLengthUp ? 3 : 4));
      return 0;
    case ids::controls::kHalfLengthUp:
    case ids::controls::kHalfLengthDown:
      stepFailed(
          SendWidth(ids::controls::kHalfLengthField, id == ids::controls::kHalfLengthUp ? 3 : 4));
      return 0;
    case ids::controls::kDoorDepthUp:
    case ids::controls::kDoorDepthDown:
      stepFailed(
          SendWidth(ids::controls::kDoorDepthField, id == ids::controls::kDoorDepthUp ? 3 : 4));
      return 0;
    case 4685:
    case 4684:
      stepFailed(SendTextHeight(id == 4685 ? 3 : 4));
      return 0;
    case 4682:
      // Text goes out at every change, so the drawing follows the typing. SendText compares with
      // the shape's present text first and sends nothing when they match.
      if (code == propbar_msg::kEnChange) SendText(id);
      return 0;
    case 4681:
      if (code == propbar_msg::kCbnEditChange) SendText(id);
      if (code == propbar_msg::kCbnSelChange) SendSelectedText();
      return 0;
    case 4689:
    case 4690:
    case 4692:
    case 4693:
    case 4694:
    case 4695:
      // OnAttribChanged writes into these fields with refreshing_ set. Change notices that arrive
      // meanwhile are ignored, or a refresh could send the shown text back as a new command.
      if (code == propbar_msg::kEnChange && !refreshing_) SendText(id);
      return 0;
    case 4223:
      if (code == propbar_msg::kCbnSelChange && linePattern_ != nullptr) {
        const int selected = linePattern_->GetCurSel();
        // The list has no choice (-1) after a refresh that found differing line patterns, and then
        // there is nothing to send.
        if (selected >= 0)
          SendToSelection(L"LINEPATTERN", L"", L"", L"", linePattern_->GetItemData(selected), 0);
      }
      return 0;
    case 4150:
      if (code == propbar_msg::kCbnSelChange && fillPattern_ != nullptr) {
        // FILLCOLOR carries colour and pattern together, so a new pattern needs the colour now in
        // the fill picker, kind 0. Without that picker, or while it holds no colour, the choice is
        // not sent.
        const auto picker = pickers_.find(0);
        const int selected = fillPattern_->GetCurSel();
        if (picker == pickers_.end() || selected < 0) return 0;
        const std::uint32_t colour = picker->second->CurrentColor();
        if (colour == kNoColor) return 0;
        SendToSelection(L"FILLCOLOR", L"", L"", L"", static_cast<std::int32_t>(colour),
                        fillPattern_->GetItemData(selected));
      }
      return 0;
    default:
      break;
  }
  // From here on the ids belong to buttons, check boxes and menu commands, which act on a click.
  if (code != propbar_msg::kBnClicked) return 0;
  // One row per button whose click is a plain command to the selection. The number is sent as it
  // stands, or replaced by the box's check state when it is -1: button 4619 sends NEXTPATTERN with
  // 1, and a checked box 4635 sends SHOWDOOR with 1.
  struct Click {
    unsigned id;
    const wchar_t* word;
    int number;  // -1: the box's check state
  };
  static constexpr Click kClicks[] = {
      {4633, L"DLPRTEXT", -1},        {4634, L"DLPRTINT", -1},
      {4635, L"SHOWDOOR", -1},        {4264, L"PRINTFLAG", -1},
      {4241, L"SNAP2ST", -1},         {40742, L"SHOWOVERHEADDOOR", 0},
      {40744, L"FLIPDOOR", 0},        {33380, L"STYLENEXT", 0},
      {4496, L"AR_SHN", 0},           {4497, L"AR_STN", 0},
      {4618, L"NEXTPATTERN", 0},      {4619, L"NEXTPATTERN", 1},
      {4676, L"NEXTTEXTPOSITION", 1}, {4678, L"TOGGLEDIMENSIONS", 0},
  };
  for (const Click& click : kClicks) {
    if (click.id != id) continue;
    SendToSelection(click.word, L"", L"", L"", click.number < 0 ? checked(id) : click.number, 0);
    // The box is read again after the command has run. If it is now unchecked, the text can be
    // edited, so the focus goes to the text field or, in a bar without one, to the text combo.
    if (id == 4678 && checked(4678) == 0) {
      if (fw::ui::Window* content = Control(4682)) {
        content->SetFocus();
      } else if (fw::ui::Window* combo = Control(4681)) {
        combo->SetFocus();
      }
    }
    return 0;
  }
  switch (id) {
    case 4620:
      // The box's state becomes a number of patterns: 2 when checked, 1 when not.
      SendToSelection(L"SETNPATTERNS", L"", L"", L"", checked(4620) != 0 ? 2 : 1, 0);
      return 0;
    case 4674:
    case 4675:
    case 4677: {
      // By the first shape's state, as the common-value query's out-value gives it.
      const int which = id == 4674 ? 0 : (id == 4675 ? 1 : 2);
      static constexpr const wchar_t* kWords[] = {L"TOGGLETEXTBOLD", L"TOGGLETEXTITALIC",
                                                  L"TOGGLETEXTUNDERLINE"};
      // The selection gets the opposite of the first shape's state as one value, so a mixed
      // selection ends up uniform: with a bold first shape and a plain second one, 0 goes to both.
      SendToSelection(kWords[which], L"", L"", L"", FirstFontFlag(which) != 0 ? 0 : 1, 0);
      return 0;
    }
    case ids::commands::kFlip:
    case ids::commands::kFlip2:
    case ids::commands::kNextAlternateSymbol:
      RunEditorCommand(static_cast<int>(id));
      return 0;
    case ids::commands::kNextRingMember:
      // This id shares the editor command of kNextAlternateSymbol.
      RunEditorCommand(ids::commands::kNextAlternateSymbol);
      return 0;
    case 4606:
      if (shapes_.size() == 1 && shapes_.front()->IsKindOf("kStationLn")) {
        RunEditorCommand(ids::commands::kBringToFront);
        // The editor view's grid beside the drawing window refreshes.
        if (context_ != nullptr && context_->window != nullptr)
          static_cast<void>(context_->window->SendToParentDescendant(ids::controls::kGrid,
                                                                     propbar_msg::kIdleUpdate));
      }
      return 0;
    case 4572:
      ShowContextMenu(id);
      return 0;
    case 4110:
      ShowDividerMenu();
      return 0;
    case 4449:
      RemoveRegion();
      return 0;
    case ids::commands::kDividerTwoWayLeftTurn:
      // The divider numbers are 0 for none, 1 for wide, 2 for the two-way left turn and 3 for
      // painted. ShowDividerMenu compares the same numbers with a divider's kind, so the two
      // places must change together.
      SetDivider(2);
      return 0;
    case ids::commands::kDividerNone:
      SetDivider(0);
      return 0;
    case ids::commands::kDividerPainted:
      SetDivider(3);
      return 0;
    case ids::commands::kDividerWide:
      SetDivider(1);
      return 0;
    default:
      return 0;
  }
}

// Parses the field's text, applying the step, rewrites the field in normal form, and sends a
// command when the result differs from what the selection has. False means there is no such field
// or drawing, or the text can't be parsed; true doesn't mean that a command was sent.
bool kSAEngine::SendWidth(unsigned fieldId, int step) {
  const auto found = edits_.find(fieldId);
  if (found == edits_.end() || drawing_ == nullptr) return false;
  kEdit& field = *found->second;
  const kScale& scale = drawing_->Qry_Scale();
  const std::wstring typed = field.Text();
  std::wstring withUnit;
  std::wstring withoutUnit;
  std::int32_t lu = 0;
  if (!scale.ParseLength(step, typed, smallUnit_, withUnit, withoutUnit, lu, true, nullptr,
                         kScale::InterfaceUnitWords(), metric_, kScale::UserUsLinearStyle()))
    return false;
  // Normalised as widths are shown: a length text of the drawing's unit would round a few
  // points of a drawing in feet to 0.
  withUnit = FormatWidth(lu);
  if (withUnit != typed) field.SetEditText(withUnit);
  // Reads the selection's value as the field would show it. It is empty when the shapes disagree
  // or have no such value, and since an empty text differs from any formatted width, the typed
  // width is then applied to the selection.
  const auto current = [this, fieldId]() -> std::wstring {
    if (fieldId == 4228) {
      std::uint16_t width = 0;
      return Qry_CommonLineWidth(width) ? FormatWidth(width) : std::wstring();
    }
    if (fieldId == 4078) {
      std::int32_t width = 0;
      return Qry_CommonArrowWidth(width) ? FormatWidth(width) : std::wstring();
    }
    std::int32_t value = 0;
    const bool same = fieldId == ids::controls::kDoorDepthField ? Qry_CommonDoorDepth(value)
                                                                : Qry_CommonElementLength(value);
    if (fieldId == ids::controls::kHalfLengthField) value /= 2;
    return same ? FormatWidth(value) : std::wstring();
  };
  const wchar_t* word = L"LINEWIDTH";
  if (fieldId == 4078) word = L"AR_WIDTH";
  if (fieldId == ids::controls::kElementLengthField) word = L"ELEMSIZE";
  if (fieldId == ids::controls::kDoorDepthField) word = L"ELEMSIZEDEPTH";
  std::int32_t value = lu;
  if (fieldId == ids::controls::kHalfLengthField) {
    // This field shows half of the element's length, so the typed value is doubled here and halved
    // again in the lambda above: 50 typed is sent as 100, and 100 read back compares as 50.
    word = L"ELEMSIZE";
    value = lu * 2;
  }
  // Texts are compared, not numbers, so a field left unchanged doesn't add an undoable action
  // because of digits that the shown form rounds away.
  if (withUnit != current()) {
    SendToSelection(word, L"", L"", L"", value, 0);
    // The value is read again after the command, because the shapes may have taken another width
    // than the one asked for; the field then shows what they really have.
    if (const std::wstring now = current(); !now.empty() && now != field.Text())
      field.SetEditText(now);
  }
  return true;
}

// Tries the text as a point size first and as a length in the drawing second. The two are sent
// with different keys, TWIPS and LU, since a shape's text height may be held either way. If
// neither reading works the result is false and nothing has been changed.
bool kSAEngine::SendTextHeight(int step) {
  const auto found = edits_.find(4683);
  if (found == edits_.end() || drawing_ == nullptr) return false;
  kEdit& field = *found->second;
  const kScale& scale = drawing_->Qry_Scale();
  const std::wstring typed = field.Text();
  std::wstring current;
  const bool agree = Qry_CommonTextHeight(current);
  // Shapes that disagree still leave the first one's height in the text. It is cleared so that
  // typing exactly that height is applied to the others too.
  if (!agree) current.clear();
  std::wstring withUnit;
  std::wstring withoutUnit;
  std::wstring shown;
  if (scale.ParsePointSize(step, typed, withUnit, withoutUnit, PointWords())) {
    if (withUnit != current) {
      const double points = std::wcstod(withoutUnit.c_str(), nullptr);
      // A twip is a twentieth of a point: 12 points are sent as 240 and 10.5 as 210.
      SendToSelection(L"FONTHEIGHT", L"TWIPS", L"", L"", RoundToInt(points * 20.0), 0);
    }
    shown = withUnit;
  } else {
    std::int32_t lu = 0;
    if (!scale.ParseLength(step, typed, largeUnit_, withUnit, withoutUnit, lu, true, nullptr,
                           kScale::InterfaceUnitWords(), metric_, kScale::UserUsLinearStyle()))
      return false;
    // Zero and negative lengths become 1. TextHeightText takes a height of 0 or less to be a font
    // size in twips, so a length has to stay positive.
    if (lu < 2) lu = 1;
    if (withUnit != current) SendToSelection(L"FONTHEIGHT", L"LU", L"", L"", lu, 0);
    shown = FormatLength(lu);
  }
  // The field is read again because the command may already have refreshed it. Writing the same
  // text once more would be needless.
  if (shown != typed && field.Text() != shown) field.SetEditText(shown);
  return true;
}

// Applies a typed value (step 0) or a spinner step (1 up, 2 down) to the dimension the key names.
// Rotation, rows and pitch are whole numbers and can't fail, as text without a number counts as 0;
// the other keys are lengths and give false when unparsable. Like SendWidth, it returns true when
// there was nothing to change.
bool kSAEngine::SetDimension(kEdit& field, const std::wstring& key, int step) {
  if (drawing_ == nullptr) return false;
  const std::wstring typed = field.Text();
  // Leaving a field empty is accepted without an error and without a command. A spinner step on an
  // empty field goes on to the code below.
  if (step == 0 && Trimmed(typed).empty()) return true;
  const int delta = step == 1 ? 1 : (step == 2 ? -1 : 0);
  const std::wstring action = GetKeyedValue(description_.ActionsText(), key, L"");
  // Clearing the cached text makes OnIdleUpdate see a difference and write the fields afresh, even
  // if the command left the shape's dimensions as they were. DimensionValue reads the same cache,
  // so a comparison with the present value has to come before this call.
  const auto send = [&](std::int32_t number) {
    dimensionText_.clear();
    SendToSelection(L"SETDIMENSION", L"", key, action, number, 0);
  };
  const kScale& scale = drawing_->Qry_Scale();
  const auto currentLength = [this, &key]() {
    std::wstring value = DimensionValue(key);
    if (value.empty()) value = L"0";
    return FormatLength(kPropBarDescription::ReadInt(value));
  };
  if (key == L"_rotation_") {
    const int degrees = LeadingInt(typed) + delta;
    std::wstring value = DimensionValue(key);
    if (value.empty()) value = L"0.0";
    // The rotation is kept in radians but typed in degrees. The present value is brought into 0 to
    // 359 before comparing: -90 becomes (-90 + 360) % 360 = 270, as SetDimensionField shows it.
    int current = RadiansToDegrees(std::wcstod(value.c_str(), nullptr));
    current = ((current % 360) + 360) % 360;
    if (degrees != current) send(degrees);
    return true;
  }
  if (key == L"_rows_") {
    // There is at least one row, so a step down from 1 gives 1 again and sends nothing.
    const int rows = std::max(1, LeadingInt(typed) + delta);
    if (rows != kPropBarDescription::ReadInt(DimensionValue(key))) send(rows);
    return true;
  }
  // A street component selected alone is changed through its parent street. The dash and gap keys
  // are left out and go to the selection like other lengths.
  const bool component = shapes_.size() == 1 && shapes_.front()->IsKindOf("kStComp") &&
                         key != L"_dash_" && key != L"_gap_";
  if (component) {
    std::wstring withUnit;
    std::wstring withoutUnit;
    std::int32_t lu = 0;
    if (!scale.ParseLength(step, typed, largeUnit_, withUnit, withoutUnit, lu, true, nullptr,
                           kScale::InterfaceUnitWords(), metric_, kScale::UserUsLinearStyle()))
      return false;
    // Without a parent path there is no street to address, so no command is sent, though the typed
    // text still counts as accepted.
    const std::unique_ptr<kMultShapePath::Path> parent = selection_.Qry_FirstParentPath();
    if (withUnit != currentLength() && selection_.GetCount() == 1 && parent) {
      dimensionText_.clear();
      const ShapeIdPath street(parent->begin(), parent->end());
      const std::int32_t id = shapes_.front()->Qry_Id();
      // The two commands take their numbers in opposite order: SETREGIONWIDTH has the component's
      // id first and the length second, SETDIMENSION the length first and the id second.
      if (key == L"_width_") {
        SendToPath(street, L"SETREGIONWIDTH", L"", L"", id, lu);
      } else {
        event_shapeAttrib event(context_, L"SETDIMENSION", L"", key, action, lu, id, nullptr);
        static_cast<void>(drawing_->ExecShapeCommand(event, street));
      }
    }
    return true;
  }
  if (key == L"_pitch_") {
    // The field shows a pitch as "6:12", so the part before the colon is the value. It is held
    // between 0 and 12: a step up from "12:12" stays at 12 and sends nothing.
    const std::size_t colon = typed.find(L':');
    const std::wstring before = colon == std::wstring::npos ? typed : typed.substr(0, colon);
    const int pitch = std::clamp(LeadingInt(before) + delta, 0, 12);
    if (pitch != kPropBarDescription::ReadInt(DimensionValue(key))) send(pitch);
    return true;
  }
  std::wstring withUnit;
  std::wstring withoutUnit;
  std::int32_t lu = 0;
  if (!scale.ParseLength(step, typed, largeUnit_, withUnit, withoutUnit, lu, true, nullptr,
                         kScale::InterfaceUnitWords(), metric_, kScale::UserUsLinearStyle()))
    return false;
  if (withUnit != currentLength()) send(lu);
  return true;
}

// Sends the text of one field to the selected shape. Exactly one shape must be selected, because
// the text is compared with that shape and goes to its path alone.
void kSAEngine::SendText(unsigned fieldId) {
  if (shapes_.size() != 1 || selection_.GetCount() != 1) return;
  kShape& shape = *shapes_.front();
  std::wstring text;
  if (fieldId == 4681) {
    if (textCombo_ != nullptr) text = ComboText(*textCombo_);
  } else if (const auto found = edits_.find(fieldId); found != edits_.end()) {
    text = found->second->Text();
  } else {
    return;
  }
  const bool callout = shape.IsKindOf("kCallout");
  // Fields show a line break as "~" (see ShownLines), which is turned back into a carriage return
  // and line feed here. A callout keeps the character as typed.
  if (!callout) text = Replace(text, L"~", L"\r\n");
  // A refresh disables the text colour picker for a shape without text, so typing makes it
  // available at once.
  if (fw::ui::Window* colour = Control(4680)) colour->Enable(true);
  // These two fields are the halves of one text, split by a tab. A change in either sends both, or
  // the other half would be lost: "A" and "B" become "A", a tab and "B".
  if (fieldId == 4689 || fieldId == 4690) {
    const auto left = edits_.find(4689);
    const auto right = edits_.find(4690);
    if (left != edits_.end() && right != edits_.end()) {
      std::wstring l = left->second->Text();
      std::wstring r = right->second->Text();
      if (!callout) {
        l = Replace(l, L"~", L"\r\n");
        r = Replace(r, L"~", L"\r\n");
      }
      text = l + L"\t" + r;
    }
  }
  const ShapeIdPath path = FirstPath();
  if (fieldId >= 4692 && fieldId <= 4695) {
    // Ids 4692 to 4695 stand for the shape's ident strings 0 to 3.
    const int index = static_cast<int>(fieldId - 4692);
    if (text != shape.Qry_IdentString(index))
      SendToPath(path, L"SETCUSTOMTEXT", L"", text, index, 0);
    return;
  }
  if (text != shape.Qry_Text()) SendToPath(path, L"SETTEXT", L"", text, 0, 0);
}

void kSAEngine::SendSelectedText() {
  if (shapes_.size() != 1 || selection_.GetCount() != 1 || textCombo_ == nullptr) return;
  const std::wstring text = Replace(ComboText(*textCombo_), L"~", L"\r\n");
  if (text != shapes_.front()->Qry_Text()) SendToPath(FirstPath(), L"SETTEXT", L"", text, 0, 0);
}

// The kind is the picker's key in pickers_ and selects the attribute word. The colour is read from
// the picker itself, as the message brings just the kind.
void kSAEngine::OnColorPicked(int kind) {
  const auto picker = pickers_.find(kind);
  if (picker == pickers_.end()) return;
  const auto colour = static_cast<std::int32_t>(picker->second->CurrentColor());
  switch (kind) {
    case 0: {
      if (colour == static_cast<std::int32_t>(kNoColor)) return;
      std::int32_t pattern = 0;
      if (colour != viColor::kNone) {
        std::int16_t common = 0;
        // The result is ignored on purpose: when the shapes differ, the first one's pattern is
        // left in the variable and used for the selection. Pattern 0 is raised to 1 for a real
        // colour, while the colour "none" is sent with pattern 0.
        static_cast<void>(Qry_CommonFillPattern(common));
        pattern = common == 0 ? 1 : common;
      }
      SendToSelection(L"FILLCOLOR", L"", L"", L"", colour, pattern);
      return;
    }
    case 1:
      SendToSelection(L"LINECOLOR", L"", L"", L"", colour, 0);
      return;
    case 2:
      SendToSelection(L"TEXTCOLOR", L"", L"", L"", colour, 0);
      return;
    case 3:
      SendToSelection(L"FILLPTRNCOLOR", L"", L"", L"", colour, 0);
      return;
    case 10:
    case 11:
    case 12:
      // Kinds 10 to 12 give the colour slots 0 to 2, the same offset Qry_PickerColor uses.
      SendToSelection(L"CUSTOMCOLORSET", L"", L"", L"", colour, kind - 10);
      return;
    default:
      return;
  }
}

// Needs exactly one selected shape. Qt stacks override cursors, so the wait cursor set here must
// be restored once on the way out; a return added in between would leave it showing.
void kSAEngine::RunEditorCommand(int commandId) {
  if (shapes_.size() != 1 || drawing_ == nullptr || context_ == nullptr) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  event_cmd event(context_, commandId);
  static_cast<void>(drawing_->Exec_EditorCommand(event));
  QGuiApplication::restoreOverrideCursor();
}

void kSAEngine::ShowContextMenu(unsigned buttonId) {
  if (shapes_.size() != 1) return;
  const std::uint32_t menuId = shapes_.front()->Qry_ContextMenuId();
  fw::ui::Window* button = Control(buttonId);
  if (menuId == 0 || button == nullptr) return;
  std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(menuId & 0xFFFF);
  if (!menu) return;
  // The menu opens at the button's upper right corner. The button's own coordinates have to be
  // turned into screen coordinates for that.
  const fw::Point corner = button->ClientToScreen({button->ClientRect().right, 0});
  fw::ui::Window* owner = fw::ui::Window::FromWidget(fw::ui::Window::MainWidget());
  static_cast<void>(menu->TrackPopup(0, owner != nullptr ? *owner : *this, corner));
}

void kSAEngine::ShowDividerMenu() {
  if (shapes_.size() != 1) return;
  const kShape& shape = *shapes_.front();
  // Stays -1 for a shape that is neither a street nor a divider, and becomes 0 for a street
  // without one. A street takes the kind of the first divider among its components.
  int type = -1;
  if (const auto* street = dynamic_cast<const kStrt*>(&shape)) {
    type = 0;
    for (const std::unique_ptr<kShape>& member : street->Components().Members()) {
      if (const auto* divider = dynamic_cast<const kSCDiv*>(member.get())) {
        type = divider->Qry_DividerKind();
        break;
      }
    }
  } else if (const auto* divider = dynamic_cast<const kSCDiv*>(&shape)) {
    type = divider->Qry_DividerKind();
  }
  fw::ui::Window* button = Control(4110);
  std::unique_ptr<fw::ui::Menu> menu = fw::ui::Menu::Load(kDividerMenu);
  if (!menu || button == nullptr) return;
  // The check marks come from the update handlers of the menu's owner.
  Commands().OnUpdateRange(ids::commands::kDividerTwoWayLeftTurn, ids::commands::kDividerWide,
                           [type](unsigned id, fw::ui::CommandState& state) {
                             state.enabled = true;
                             state.checked =
                                 (id == ids::commands::kDividerWide && type == 1) ||
                                 (id == ids::commands::kDividerTwoWayLeftTurn && type == 2) ||
                                 (id == ids::commands::kDividerPainted && type == 3);
                           });
  const fw::Point corner = button->ClientToScreen({button->ClientRect().right, 0});
  // The bar itself owns this menu, because the update handler above is registered with the bar's
  // commands and the chosen item comes back to OnCommand.
  static_cast<void>(menu->TrackPopup(0, *this, corner));
}

// The command is addressed to the street: directly when the street is selected, through the parent
// path when its divider is. Other shapes are left alone.
void kSAEngine::SetDivider(int type) {
  if (selection_.GetCount() != 1 || shapes_.size() != 1) return;
  const kShape& shape = *shapes_.front();
  if (dynamic_cast<const kStrt*>(&shape) != nullptr) {
    SendToPath(FirstPath(), L"SETDIVIDER", L"", L"", type, 0);
  } else if (dynamic_cast<const kSCDiv*>(&shape) != nullptr) {
    if (const std::unique_ptr<kMultShapePath::Path> parent = selection_.Qry_FirstParentPath())
      SendToPath(ShapeIdPath(parent->begin(), parent->end()), L"SETDIVIDER", L"", L"", type, 0);
  }
}

// The parent gets the command, with the id of the selected shape as its number to say which region
// goes. A shape without a parent path is left as it is.
void kSAEngine::RemoveRegion() {
  if (selection_.GetCount() != 1 || shapes_.empty()) return;
  const std::unique_ptr<kMultShapePath::Path> parent = selection_.Qry_FirstParentPath();
  if (!parent) return;
  SendToPath(ShapeIdPath(parent->begin(), parent->end()), L"REMOVEREGION", L"", L"",
             shapes_.front()->Qry_Id(), 0);
}
