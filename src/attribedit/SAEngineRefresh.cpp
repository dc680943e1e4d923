// The property bar's refresh: every control from the selection on 1726, the caption and the
// dimension fields (or a rebuild request) on 1725, and the common-value queries.
#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "attribedit/SAEngine.h"
#include "formviews/ColorPicker.h"
#include "formviews/Edit.h"
#include "formviews/IntPatternComboBox.h"
#include "formviews/LinePatternComboBox.h"
#include "formviews/Spinner.h"
#include "formviews/Static.h"
#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/ControlIds.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/WallElement.h"

namespace {

constexpr unsigned kPointsString = 6110;
constexpr unsigned kDegreeString = 5722;
// Used for text whose style brings no font. Negative heights are twips, so this one is shown as
// 240 / 20 = 12 points.
constexpr std::int32_t kDefaultFontHeight = -240;
constexpr int kSceneForm = 10;

ShapeIdPath ToPath(const kMultShapePath::Path& ids) { return ShapeIdPath(ids.begin(), ids.end()); }

// A picker needs a real colour, so an unset one is shown as black.
std::int32_t PickerRgb(const viColor& color) {
  return color.Color == viColor::kUnset ? viColor::kBlack : color.Color;
}

// Uses the fallback when the string table yields an empty text.
std::wstring StringOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(fallback) : text;
}

// Each line feed as "~", carriage returns dropped.
std::wstring ShownLines(std::wstring_view text) {
  // "a", carriage return, line feed, "b" becomes "a~b", so that a text of several lines fits a
  // single-line field. SendText does the reverse.
  std::wstring shown;
  for (const wchar_t c : text) {
    if (c == L'\r') continue;
    shown += c == L'\n' ? L'~' : c;
  }
  return shown;
}

// Runs the query for every selected path and tells whether the values are equal. The first path's
// value stays in the out parameter even when the result is false, which some callers rely on; an
// empty selection gives false and leaves it untouched. The loop must not stop at the first
// difference, because Qry_CommonTextHeight counts the calls to keep in step with the shapes.
template <typename T, typename Query>
bool Common(const kMultShapePath& selection, T& out, Query query) {
  bool first = true;
  bool same = true;
  for (const kMultShapePath::Path& ids : selection.Paths()) {
    const T value = query(ToPath(ids));
    if (first) {
      out = value;
      first = false;
    } else if (!(value == out)) {
      same = false;
    }
  }
  return !first && same;
}

// Leaves a control alone when it already shows the text, so a refresh doesn't disturb the caret of
// a field being typed in. Controls that are neither an edit nor a label are ignored.
void SetTextIfDiffers(fw::ui::Window& control, const std::wstring& text) {
  if (auto* edit = dynamic_cast<fw::ui::EditControl*>(&control)) {
    if (edit->Text() != text) edit->SetEditText(text);
  } else if (auto* label = dynamic_cast<kStatic*>(&control)) {
    if (label->Label() != text) label->SetLabel(text);
  }
}

}  // namespace

// Picks one of twelve icons, 15 degrees apart over half a turn. Opposite directions share an icon,
// so an angle is first folded into 0 to 180 degrees: -90 becomes 270, then 90, which is index 6
// and icon 3016.
int kSAEngine::DirectionIconId(double angle) {
  constexpr double kTwoPi = 6.283185307179586;
  constexpr double kPi = 3.141592653589793;
  constexpr double kHalfDegree = 0.0087266465;
  int steps = 0;
  // Both loops share one counter, so at most three turns are added or taken off. An angle still
  // out of range after that is treated as 0.
  while (angle < 0.0 && steps < 3) {
    angle += kTwoPi;
    ++steps;
  }
  while (angle > kTwoPi && steps < 3) {
    angle -= kTwoPi;
    ++steps;
  }
  if (angle < 0.0 || angle > kTwoPi) angle = 0.0;
  // Angles within half a degree of zero or of a full turn count as exactly 0 before folding.
  // Without this, 359.8 degrees would fold to about 180.
  if (std::fabs(angle) <= kHalfDegree || std::fabs(angle - kTwoPi) <= kHalfDegree) {
    angle = 0.0;
  } else if (angle >= kPi) {
    angle -= kPi;
  }
  int degrees = RadiansToDegrees(angle);
  if (degrees >= 360 || degrees < 0) degrees = 0;
  // Rounds to the nearest multiple of 15: 97 degrees is 6 with remainder 7 and stays 6, 98 has
  // remainder 8 and becomes 7.
  int index = degrees / 15 + (degrees % 15 > 7 ? 1 : 0);
  // From 173 degrees on the rounding gives 12, which means 180 degrees and so the same direction
  // as index 0.
  if (index < 0 || index > 11) index = 0;
  return 3010 + index;
}

std::wstring kSAEngine::FormatLength(std::int32_t lu) const {
  if (drawing_ == nullptr) return {};
  const kScale& scale = drawing_->Qry_Scale();
  return scale.FormatLength(scale.LuToReal(lu), metric_, true, kScale::UserUsLinearStyle());
}

std::wstring kSAEngine::FormatWidth(std::int32_t lu) const {
  if (drawing_ == nullptr) return {};
  const kScale& scale = drawing_->Qry_Scale();
  // Widths are small: points where the default width unit is the point, else inches up to a
  // foot or centimetres up to a metre.
  if (smallUnit_ == kScale::kRealPoint)
    return kScale::FormatPoints(scale.LuToUnit(lu, kScale::kRealPoint), true);
  return scale.FormatLuCompact(lu);
}

// A positive height is a length in the drawing and is shown as one. Zero or a negative height is a
// font size in twips, shown in points for the shape's own font or a single shape in a form scene,
// and otherwise converted to a length by the scale.
std::wstring kSAEngine::TextHeightText(std::int32_t height, bool ownFont) const {
  if (height > 0) return FormatLength(height);
  const bool formScene =
      selection_.GetCount() == 1 && drawing_ != nullptr && drawing_->Qry_SceneKind() == kSceneForm;
  if (ownFont || formScene) {
    const double points = std::abs(height) / 20.0;
    wchar_t buffer[32];
    // Whole sizes are shown without a decimal: -240 gives 12 and -210 gives 10.5, followed by the
    // word for points.
    if (points == std::floor(points)) {
      std::swprintf(buffer, 32, L"%d", static_cast<int>(points));
    } else {
      std::swprintf(buffer, 32, L"%.1f", points);
    }
    return std::wstring(buffer) + L" " + StringOr(kPointsString, L"Pts");
  }
  // The scale of the context's device is preferred to the drawing's. With neither there is nothing
  // to convert by, and the text is empty.
  const kScale* scale = context_ != nullptr && context_->dc != nullptr ? &context_->dc->scale
                        : drawing_ != nullptr                          ? &drawing_->Qry_Scale()
                                                                       : nullptr;
  if (scale == nullptr) return {};
  return FormatLength(scale->LuToRealRounded(std::abs(height)));
}

// Compares effective colours, which the drawing works out for a path, so a colour a shape inherits
// counts like one of its own. The inherited argument is required by the call but not used here;
// the queries below work the same way.
bool kSAEngine::Qry_CommonLineColor(viColor& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this](const ShapeIdPath& path) {
    int inherited = 0;
    return drawing_->Qry_EffectiveLineColor(path, inherited);
  });
}

bool kSAEngine::Qry_CommonFillColor(viColor& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this](const ShapeIdPath& path) {
    int inherited = 0;
    return drawing_->Qry_EffectiveFillColor(path, inherited);
  });
}

bool kSAEngine::Qry_CommonLineWidth(std::uint16_t& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this](const ShapeIdPath& path) {
    int inherited = 0;
    return drawing_->Qry_EffectiveLineWidth(path, inherited);
  });
}

bool kSAEngine::Qry_CommonFillPattern(std::int16_t& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this](const ShapeIdPath& path) {
    int inherited = 0;
    return static_cast<std::int16_t>(drawing_->Qry_EffectiveFillPattern(path, inherited));
  });
}

bool kSAEngine::Qry_CommonArrowWidth(std::int32_t& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this](const ShapeIdPath& path) {
    const kShape* shape = drawing_->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
    // The value compared is the shape's term style, which SendWidth and the refresh format as a
    // width. A path that leads to no shape counts as 0 rather than ending the query.
    return shape != nullptr ? static_cast<std::int32_t>(shape->Qry_TermStyle()) : 0;
  });
}

// The index is 0 for bold, 1 for italic and 2 for underline. Results are reduced to 0 or 1, so
// fonts with different non-zero italic values still agree; bold means a weight of exactly 700.
bool kSAEngine::CommonFont(int which, int& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this, which](const ShapeIdPath& path) {
    int inherited = 0;
    const fw::LogFont font = drawing_->Qry_EffectiveFont(path, inherited);
    if (which == 0) return font.weight == 700 ? 1 : 0;
    return which == 1 ? (font.italic != 0 ? 1 : 0) : (font.underline != 0 ? 1 : 0);
  });
}

// Looks at the first path alone, with the indexes of CommonFont. Both the buttons' state and the
// toggle commands use it, so with a mixed selection a click reverses what the button shows.
int kSAEngine::FirstFontFlag(int which) const {
  if (drawing_ == nullptr || selection_.GetCount() == 0) return 0;
  int inherited = 0;
  const fw::LogFont font =
      drawing_->Qry_EffectiveFont(ToPath(selection_.Paths().front()), inherited);
  if (which == 0) return font.weight == 700 ? 1 : 0;
  return which == 1 ? (font.italic != 0 ? 1 : 0) : (font.underline != 0 ? 1 : 0);
}

viColor kSAEngine::FirstTextColor() const {
  if (drawing_ == nullptr || selection_.GetCount() == 0) return viColor(viColor::kBlack, 0);
  ksText style;
  static_cast<void>(drawing_->Qry_EffectiveTextStyle(ToPath(selection_.Paths().front()), style));
  // The include bit tells whether the style carries a text colour at all. Without it the member
  // has no meaning and black is used.
  if ((style.IncludeBits & ksText::kIncludeTextColor) != 0) return style.TextColor;
  return viColor(viColor::kBlack, 0);
}

bool kSAEngine::Qry_CommonBold(int& out) { return CommonFont(0, out); }
bool kSAEngine::Qry_CommonItalic(int& out) { return CommonFont(1, out); }
bool kSAEngine::Qry_CommonUnderline(int& out) { return CommonFont(2, out); }

bool kSAEngine::Qry_CommonTextColor(viColor& out) {
  if (drawing_ == nullptr) return false;
  return Common(selection_, out, [this](const ShapeIdPath& path) {
    ksText style;
    static_cast<void>(drawing_->Qry_EffectiveTextStyle(path, style));
    if ((style.IncludeBits & ksText::kIncludeTextColor) != 0) return style.TextColor;
    return viColor(viColor::kBlack, 0);
  });
}

bool kSAEngine::Qry_CommonTextHeight(std::wstring& out) {
  // The query below pairs paths with shapes by position, so it gives up when the two lists differ
  // in length.
  if (drawing_ == nullptr || selection_.GetCount() != shapes_.size()) return false;
  std::size_t index = 0;
  return Common(selection_, out, [this, &index](const ShapeIdPath& path) {
    ksText style;
    static_cast<void>(drawing_->Qry_EffectiveTextStyle(path, style));
    const bool hasFont = (style.IncludeBits & ksText::kIncludeFont) != 0;
    // Text without a font in its effective style is taken to have the default height.
    const std::int32_t height = hasFont ? style.Font.height : kDefaultFontHeight;
    bool own = false;
    if (index < shapes_.size()) {
      const ksText* text = shapes_[index]->GetStyle().Qry_Text();
      // Asks the shape's own style, not the effective one, because TextHeightText shows an
      // inherited font size differently from one set on the shape.
      own = text != nullptr && (text->IncludeBits & ksText::kIncludeFont) != 0;
    }
    // Steps along with the paths, which holds because Common runs the query once for each path and
    // in order.
    ++index;
    return TextHeightText(height, own);
  });
}

// Shapes that are not wall elements are skipped, so they don't prevent agreement. Without any wall
// element the result is false and the value 0. When two lengths differ the result is false and the
// value stays at the first one.
bool kSAEngine::Qry_CommonElementLength(std::int32_t& out) const {
  out = 0;
  bool found = false;
  for (const kShape* shape : shapes_) {
    const auto* element = dynamic_cast<const seWallElement*>(shape);
    if (element == nullptr) continue;
    // Lengths are compared after rounding to whole units: 9.6 and 10.4 both count as 10.
    const std::int32_t length = RoundToInt(element->Qry_Width());
    if (found && length != out) return false;
    out = length;
    found = true;
  }
  return found;
}

// Works like Qry_CommonElementLength, but for garage doors and their depth.
bool kSAEngine::Qry_CommonDoorDepth(std::int32_t& out) const {
  out = 0;
  bool found = false;
  for (const kShape* shape : shapes_) {
    const auto* door = dynamic_cast<const seGarageDoor*>(shape);
    if (door == nullptr) continue;
    if (found && door->Qry_ElemDepth() != out) return false;
    out = door->Qry_ElemDepth();
    found = true;
  }
  return found;
}

// Gives a text field's content for a single selected shape, and an empty text for any other
// selection. Ids 4692 to 4695 show the ident strings 0 to 3, the others the shape's text or one
// half of it.
std::wstring kSAEngine::Qry_TextFieldValue(unsigned controlId) const {
  if (shapes_.size() != 1) return {};
  const kShape& shape = *shapes_.front();
  std::wstring text;
  if (controlId >= 4692 && controlId <= 4695) {
    text = shape.Qry_IdentString(static_cast<int>(controlId - 4692));
  } else {
    text = shape.Qry_Text();
    // The text is split at its first tab: "A", tab, "B" puts "A" into 4689 and "B" into 4690.
    // Without a tab 4689 gets the whole text and 4690 stays empty.
    const std::size_t tab = text.find(L'\t');
    if (controlId == 4689 && tab != std::wstring::npos) text = text.substr(0, tab);
    if (controlId == 4690) text = tab != std::wstring::npos ? text.substr(tab + 1) : std::wstring();
  }
  return ShownLines(text);
}

// Gives the colour a picker starts with, taken from the first selected shape. An unset colour is
// replaced by one that can be shown, white for fills and patterns, black for lines and text. An
// empty selection or an unknown role gives kNoColor.
std::uint32_t kSAEngine::Qry_PickerColor(int role) const {
  if (shapes_.empty() || drawing_ == nullptr || selection_.GetCount() == 0) return kNoColor;
  const ShapeIdPath path = ToPath(selection_.Paths().front());
  int inherited = 0;
  switch (role) {
    case 0: {
      const viColor c = drawing_->Qry_EffectiveFillColor(path, inherited);
      return static_cast<std::uint32_t>(c.Color == viColor::kUnset ? viColor::kWhite : c.Color);
    }
    case 1: {
      const viColor c = drawing_->Qry_EffectiveLineColor(path, inherited);
      return static_cast<std::uint32_t>(c.Color == viColor::kUnset ? viColor::kBlack : c.Color);
    }
    case 2: {
      ksText style;
      static_cast<void>(drawing_->Qry_EffectiveTextStyle(path, style));
      if ((style.IncludeBits & ksText::kIncludeTextColor) != 0 && style.TextColor.IsColor())
        return static_cast<std::uint32_t>(style.TextColor.Color);
      return viColor::kBlack;
    }
    case 3: {
      viColor colour;
      // The pattern colour comes from the shape's own style, unlike the fill and line colours
      // above, which are asked of the drawing by path.
      if (shapes_.front()->GetStyle().Qry_PatternColor(colour) && colour.Color != viColor::kUnset)
        return static_cast<std::uint32_t>(colour.GetEffectiveRGB());
      return viColor::kWhite;
    }
    case 10:
    case 11:
    case 12: {
      if (!shapes_.front()->IsKindOf("kCrater")) return kNoColor;
      const std::int32_t c = shapes_.front()->Qry_KindColor(role - 10);
      return static_cast<std::uint32_t>(c == viColor::kUnset ? viColor::kWhite : c);
    }
    default:
      return kNoColor;
  }
}

// Brings the bar's controls in line with the selection: first the values and their agreement are
// gathered, then the controls are walked by id, then spinners and focus follow. Nothing happens
// until the description has been parsed and a window, a device context and a drawing exist.
std::intptr_t kSAEngine::OnAttribChanged() {
  if (!description_.Parsed() || context_ == nullptr || context_->window == nullptr ||
      context_->dc == nullptr || drawing_ == nullptr)
    return 0;
  // Remembered before anything changes, because enabling and disabling controls can move the
  // focus. The end of the method gives it back.
  QWidget* focused = QApplication::focusWidget();
  const bool one = shapes_.size() == 1;
  // While this is set, OnCommand ignores changes in the paired and custom text fields. A return
  // added further down must clear it first, or typing there would stop having an effect.
  refreshing_ = true;

  // Text controls are enabled for several shapes without looking at their text, but for a single
  // shape only if it has some.
  const bool textEnabled = shapes_.size() > 1 || (one && !Qry_TextFieldValue(4682).empty());
  viColor lineColor;
  const bool lineSame = Qry_CommonLineColor(lineColor);
  // The line controls are disabled in one case: a single shape whose line colour is "none", where
  // pattern and width would have no visible effect.
  const bool lineEnabled = !(one && lineSame && lineColor.Color == viColor::kNone);
  const bool radiusEditable = !(one && shapes_.front()->IsKindOf("kSCStrp"));
  const std::wstring dims = one ? shapes_.front()->Qry_DimensionText() : std::wstring();
  // The dimension text holds a number for each key. A missing key reads as "0" and so counts as
  // off.
  const auto dimOn = [&dims](const wchar_t* key) {
    return kPropBarDescription::ReadInt(GetKeyedValue(dims, key, L"0")) != 0;
  };
  const bool dashOn = dimOn(L"_dash_");
  const bool gapOn = dimOn(L"_gap_");

  // The attribute values and their agreement.
  std::uint32_t mask = 0;
  viColor fillColor;
  std::uint16_t lineWidth = 0;
  std::uint16_t linePattern = 0;
  std::wstring textHeight;
  int bold = 0;
  int italic = 0;
  int underline = 0;
  viColor textColor;
  std::int32_t arrowWidth = 0;
  // A single shape is asked attribute by attribute through the common-value queries. Any other
  // number of shapes goes to the drawing in one call that returns values and agreement together.
  if (selection_.GetCount() == 1) {
    if (lineSame) mask |= 0x001;
    if (Qry_CommonLineWidth(lineWidth)) mask |= 0x002;
    if (Common(selection_, linePattern, [this](const ShapeIdPath& path) {
          int inherited = 0;
          return drawing_->Qry_EffectiveLinePattern(path, inherited);
        }))
      mask |= 0x004;
    if (Qry_CommonFillColor(fillColor)) mask |= 0x008;
    if (Qry_CommonTextHeight(textHeight)) mask |= 0x010;
    if (Qry_CommonBold(bold)) mask |= 0x020;
    if (Qry_CommonItalic(italic)) mask |= 0x040;
    if (Qry_CommonUnderline(underline)) mask |= 0x080;
    if (Qry_CommonTextColor(textColor)) mask |= 0x100;
    if (Qry_CommonArrowWidth(arrowWidth)) mask |= 0x200;
  } else {
    kDrawing::SelectionAttributes attributes;
    std::vector<ShapeIdPath> paths;
    for (const kMultShapePath::Path& ids : selection_.Paths()) paths.push_back(ToPath(ids));
    drawing_->Qry_SelectionAttributes(paths, attributes);
    mask = attributes.sameMask & kDrawing::SelectionAttributes::kAll;
    lineColor = attributes.lineColor;
    lineWidth = attributes.lineWidth;
    linePattern = attributes.linePattern;
    fillColor = attributes.fillColor;
    textHeight =
        TextHeightText(attributes.fontHeight,
                       (attributes.ownMask & kDrawing::SelectionAttributes::kFontHeight) == 0);
    bold = attributes.bold ? 1 : 0;
    italic = attributes.italic != 0 ? 1 : 0;
    underline = attributes.underline != 0 ? 1 : 0;
    textColor = attributes.textColor;
  }

  for (const unsigned id : ids_) {
    fw::ui::Window* control = Control(id);
    // An id may have no control at the moment, and it is then skipped.
    if (control == nullptr) continue;
    switch (id) {
      case 4060:
        control->Enable(dashOn);
        break;
      case 4062:
        control->Enable(gapOn);
        break;
      case 4070:
        control->Enable(radiusEditable);
        break;
      case 4078:
        // Shapes that disagree leave the field empty instead of showing one shape's value.
        SetTextIfDiffers(*control, (mask & 0x200) != 0 ? FormatWidth(arrowWidth) : L"");
        break;
      case 4094:
        if (auto* fill = dynamic_cast<kColorPicker*>(control); fill && (mask & 0x008) != 0)
          fill->SetCurrentColor(static_cast<std::uint32_t>(PickerRgb(fillColor)));
        // The line picker is set here along with the fill picker, not under an id of its own. A
        // colour the shapes disagree on leaves its picker unchanged.
        if (auto found = pickers_.find(1); found != pickers_.end() && (mask & 0x001) != 0)
          found->second->SetCurrentColor(static_cast<std::uint32_t>(PickerRgb(lineColor)));
        control->Invalidate();
        break;
      case 4150:
        if (fillPattern_ != nullptr) {
          std::int16_t pattern = 0;
          if (Qry_CommonFillPattern(pattern)) {
            const int current = fillPattern_->GetCurSel();
            // The list is touched just when it shows another pattern. If the shapes disagree the
            // choice is cleared, and the handlers in OnCommand then send nothing.
            if (current < 0 || fillPattern_->GetItemData(current) != pattern)
              static_cast<void>(fillPattern_->SelectPattern(static_cast<std::uint16_t>(pattern)));
          } else {
            fillPattern_->SetCurSel(-1);
          }
        }
        break;
      case 4151: {
        const int selected = fillPattern_ != nullptr ? fillPattern_->GetCurSel() : -1;
        // The pattern colour matters for patterns other than 1. This reads the choice in the
        // pattern list, so 4150 has to come before 4151 in ids_ for a new pattern to count.
        const bool on = selected >= 0 && fillPattern_->GetItemData(selected) != 1;
        control->Enable(on);
        if (auto* picker = dynamic_cast<kColorPicker*>(control))
          picker->SetCurrentColor(on ? Qry_PickerColor(3) : 0);
        control->Invalidate();
        break;
      }
      case 4223:
        if (linePattern_ != nullptr) {
          if ((mask & 0x004) != 0) {
            const int current = linePattern_->GetCurSel();
            if (current < 0 || linePattern_->GetItemData(current) != linePattern)
              static_cast<void>(linePattern_->SelectPattern(linePattern));
          } else {
            linePattern_->SetCurSel(-1);
          }
        }
        control->Enable(lineEnabled);
        break;
      case 4228:
        SetTextIfDiffers(*control, (mask & 0x002) != 0 ? FormatWidth(lineWidth) : L"");
        control->Enable(lineEnabled);
        break;
      case 4224:
      case 4225:
      case 4232:
        control->Enable(lineEnabled);
        break;
      case 4241:
        if (one) SetBarChecked(*control, shapes_.front()->Qry_Flag(5, 0x10) != 0);
        break;
      case 4264:
        // This flag works the other way round from the one above: the box is checked while the bit
        // is clear.
        if (one) SetBarChecked(*control, shapes_.front()->Qry_Flag(1, 0x2000) == 0);
        break;
      case 4674:
      case 4675:
      case 4677: {
        const int state = FirstFontFlag(id == 4674 ? 0 : (id == 4675 ? 1 : 2));
        // The button is repainted only when its state changes.
        if (IsBarChecked(*control) != (state != 0)) {
          SetBarChecked(*control, state != 0);
          control->Invalidate();
        }
        control->Enable(textEnabled);
        break;
      }
      case 4676:
      case 4686:
      case 4687:
      case 4688:
        control->Enable(textEnabled);
        break;
      case 4680:
        if (auto* picker = dynamic_cast<kColorPicker*>(control)) {
          const viColor first = FirstTextColor();
          const std::uint32_t shown = static_cast<std::uint32_t>(PickerRgb(first));
          if (picker->CurrentColor() == kColorPicker::kTransparent || shown != 0)
            picker->SetCurrentColor(shown);
        }
        control->Enable(textEnabled);
        control->Invalidate();
        break;
      case 4681:
      case 4682:
      case 4689:
      case 4690:
      case 4692:
      case 4693:
      case 4694:
      case 4695:
        if (id != 4681) SetTextIfDiffers(*control, Qry_TextFieldValue(id));
        break;
      case 4683:
        SetTextIfDiffers(*control, (mask & 0x010) != 0 ? textHeight : L"");
        control->Enable(textEnabled);
        break;
      case ids::controls::kElementLengthField:
      case ids::controls::kHalfLengthField:
      case ids::controls::kDoorDepthField:
      case 4632: {
        std::int32_t value = 0;
        const bool same = id == ids::controls::kDoorDepthField ? Qry_CommonDoorDepth(value)
                                                               : Qry_CommonElementLength(value);
        // The half-length field shows half of the element's length, and SendWidth doubles it again
        // when it is typed.
        if (id == ids::controls::kHalfLengthField) value /= 2;
        std::wstring text;
        if (same && !shapes_.empty()) text = value == 0 ? std::wstring(L"0") : FormatLength(value);
        // This id is a label, so the length is put behind its caption. Without a common length the
        // label is empty altogether.
        if (id == 4632 && !text.empty()) text = elemLengthCaption_ + L" " + text;
        SetTextIfDiffers(*control, text);
        break;
      }
      case 4633:
      case 4634:
        if (const auto* structure =
                one ? dynamic_cast<const scStructure*>(shapes_.front()) : nullptr) {
          // One box stands for printing the exterior and the other for the interior, each a bit of
          // the structure's print flags.
          const std::uint8_t bit =
              id == 4633 ? scStructure::kPrintExterior : scStructure::kPrintInterior;
          SetBarChecked(*control, (structure->Qry_PrintFlags() & bit) != 0);
        }
        break;
      case 4635:
        if (const auto* door = one ? dynamic_cast<const seDoor*>(shapes_.front()) : nullptr)
          SetBarChecked(*control, door->Qry_LeafMode() != seDoor::kDoorway);
        break;
      // The box is checked when the stripe has more than one pattern, which matches the 2 or 1
      // that a click sends with SETNPATTERNS. Button 4619, which steps the second pattern, is
      // shown in that case alone.
      case 4620: {
        bool split = false;
        if (one) {
          if (const auto* stripe = dynamic_cast<const kSCStrp*>(shapes_.front()))
            split = stripe->MainLine().Qry_Patterns().Size() > 1;
          if (const auto* stripe = dynamic_cast<const kFrStrp*>(shapes_.front()))
            split = stripe->Stripe().Qry_Patterns().Size() > 1;
        }
        SetBarChecked(*control, split);
        control->Invalidate();
        if (fw::ui::Window* second = Control(4619)) {
          if (split) {
            second->Show();
          } else {
            second->Hide();
          }
        }
        break;
      }
      case 4678: {
        const auto* line =
            !shapes_.empty() ? dynamic_cast<const kLnWrap*>(shapes_.front()) : nullptr;
        // A line that shows its dimension has no text to type, so the text field and combo are
        // disabled while the box is checked. The first shape decides, and a shape that is not such
        // a line counts as unchecked.
        const bool shows = line != nullptr && line->Qry_ShowsDimension();
        SetBarChecked(*control, shows);
        for (const unsigned text : {4682u, 4681u}) {
          if (fw::ui::Window* field = Control(text)) field->Enable(!shows);
        }
        break;
      }
      case 4696:
      case 4697:
      case 4698:
        if (one) {
          if (auto* picker = dynamic_cast<kColorPicker*>(control)) {
            // Ids 4696 to 4698 give the colour slots 0 to 2.
            const std::int32_t c = shapes_.front()->Qry_KindColor(static_cast<int>(id - 4696));
            picker->SetCurrentColor(
                static_cast<std::uint32_t>(c == viColor::kUnset ? viColor::kBlack : c));
          }
        }
        break;
      default:
        break;
    }
  }
  // The dash, gap and radius spinners follow their fields.
  for (const auto& [field, spinner] : {std::pair{4060u, 4061u}, {4062u, 4063u}, {4070u, 4071u}}) {
    if (fw::ui::Window* f = Control(field)) {
      for (const auto& made : spinners_)
        if (made->ControlId() == spinner && made->Window() != nullptr)
          made->Window()->Enable(f->IsEnabled());
    }
  }
  for (const auto& made : spinners_) {
    if (made->Window() == nullptr) continue;
    if (made->ControlId() == 4232) made->Window()->Enable(lineEnabled);
    if (made->ControlId() == 4686) made->Window()->Enable(textEnabled);
  }

  if (one) {
    kShape& shape = *shapes_.front();
    // The flag is a one-time request to start typing. It is cleared before the focus moves, so the
    // next refresh doesn't take the focus again. The first edit field in the order of ids_ gets
    // it, with the caret behind the text.
    if (shape.Qry_Flag(kShape::kFlagWordMain, 0x10000) != 0) {
      shape.SetFlag(kShape::kFlagWordMain, 0x10000, false);
      for (const unsigned id : ids_) {
        if (auto found = edits_.find(id); found != edits_.end()) {
          found->second->SetFocus();
          const int end = static_cast<int>(found->second->Text().size());
          found->second->SetSel(end, end);
          break;
        }
      }
    }
  }
  // The focus goes back only to a direct child of the bar that is still enabled and has lost it. A
  // widget elsewhere in the program is not given the focus from here.
  if (focused != nullptr && focused->parentWidget() == Widget() && focused->isEnabled() &&
      QApplication::focusWidget() != focused)
    focused->setFocus();
  refreshing_ = false;
  return 0;
}

// Reads the cached text, not the shape. After SetDimension has cleared the cache the result is
// empty until OnIdleUpdate fills it again, so callers put a zero in place of an empty value.
std::wstring kSAEngine::DimensionValue(const std::wstring& key) const {
  return GetKeyedValue(dimensionText_, key, L"");
}

// Formats a dimension by its key: whole degrees with a sign, a plain row count, a pitch such as
// "6:12", or a length. SetDimension must be able to read back what is written here, which it does
// by taking the leading number or parsing the length.
void kSAEngine::SetDimensionField(kEdit& field, const std::wstring& key) {
  std::wstring text;
  if (key == L"_rotation_") {
    std::wstring value = DimensionValue(key);
    if (value.empty()) value = L"0.0";
    int degrees = RadiansToDegrees(std::wcstod(value.c_str(), nullptr));
    // Brings the angle into 0 to 359: -90 is shown as 270 and 450 as 90.
    if (degrees >= 360 || degrees < 0) degrees = ((degrees % 360) + 360) % 360;
    text = std::to_wstring(degrees) + StringOr(kDegreeString, L"\u00B0");
  } else if (key == L"_rows_") {
    text = std::to_wstring(kPropBarDescription::ReadInt(DimensionValue(key)));
  } else if (key == L"_pitch_") {
    text = std::to_wstring(kPropBarDescription::ReadInt(DimensionValue(key))) + L":12";
  } else {
    std::wstring value = DimensionValue(key);
    if (value.empty()) value = L"0";
    text = FormatLength(kPropBarDescription::ReadInt(value));
  }
  // An unchanged text isn't written again, which keeps the caret where it is.
  if (field.Text() != text) field.SetEditText(text);
}

// Asks for a rebuild when the bar no longer fits the selection, and otherwise rewrites the
// dimension fields if the shape's dimensions have changed.
std::intptr_t kSAEngine::OnIdleUpdate() {
  if (!description_.Parsed()) return 0;
  if (dimTextLabel_ != nullptr && !dimTextLabel_->Label().empty()) dimTextLabel_->SetLabel(L"");
  // Any selection other than one shape has the empty tag, so going from one shape to several
  // counts as a change, but going from two to three doesn't.
  const std::wstring tag = shapes_.size() == 1 ? shapes_.front()->Qry_TypeTag() : std::wstring();
  if (tag != typeTag_ || kScale::UserIsMetric() != metric_) {
    // The request is posted, not sent, so the parent handles it after this method has returned and
    // doesn't rebuild the bar while its code is running. The fields are left as they are until
    // then.
    if (fw::ui::Window* parent = Parent()) parent->PostMessage(propbar_msg::kRebuild, 0, 0);
    return 0;
  }
  if (shapes_.size() != 1) return 0;
  const std::wstring dims = shapes_.front()->Qry_DimensionText();
  // With unchanged dimensions the fields are not touched, so a value being typed survives idle
  // updates.
  if (dims == dimensionText_) return 0;
  // Stored before the loop, because SetDimensionField reads its values from this cache.
  dimensionText_ = dims;
  for (const auto& [id, key] : keyMap_) {
    const auto found = edits_.find(id);
    if (found != edits_.end() && !key.empty()) SetDimensionField(*found->second, key);
  }
  return 0;
}
