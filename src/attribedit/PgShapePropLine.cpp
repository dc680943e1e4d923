// The line page of the shape property sheet.
#include "attribedit/PgShapePropLine.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

#include "app/AppCommon.h"
#include "formviews/ColorPicker.h"
#include "formviews/LinePatternComboBox.h"
#include "formviews/Spinner.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "resources/ControlIds.h"

namespace {

constexpr unsigned kErrorIcon = 16;
constexpr unsigned kWidthSpinnerId = ids::controls::kLineWidthSpinner;
constexpr unsigned kCornerSpinnerId = ids::controls::kCornerSpinner;
constexpr unsigned kWidthHelp = 5498;

// The rectangle of a figure shape, and its corner radius (0 for a plain rectangle).
const cfRect* RectOf(kShape* shape, std::int32_t* radius) {
  // Each stage may fail: a null shape, a shape without a wrap or a figure that is no rectangle
  // ends in a null answer with the radius left untouched, so callers set it to 0 first.
  kCfWrap* wrap = shape != nullptr ? shape->Qry_AsCfWrap() : nullptr;
  const auto* rect = wrap != nullptr ? dynamic_cast<const cfRect*>(wrap->Figure()) : nullptr;
  if (rect != nullptr && radius != nullptr) {
    const auto* round = dynamic_cast<const cfRndRect*>(rect);
    *radius = round != nullptr ? round->Qry_CornerRadius() : 0;
  }
  return rect;
}

}  // namespace

// The units are settled once here and kept while the page lives: centimetres for metric users,
// inches for others. Scene kinds 1 and 4 overrule either with points, which also makes WidthText
// answer in points, while CornerText goes on following metric_.
CPgShapePropLine::CPgShapePropLine(kDrawing& drawing, ShapeIdPath path, unsigned captionId,
                                   double* zoom)
    : CPgShapeProp(kTemplateId, drawing, std::move(path), zoom, fw::StringTable::Load(captionId)),
      metric_(kScale::UserIsMetric()) {
  defaultUnit_ = metric_ ? kScale::kRealCentimetre : kScale::kRealInch;
  const int scene = drawing.Qry_PropertyInt(kDrawing::kPropSceneKind);
  if (scene == 1 || scene == 4) defaultUnit_ = kScale::kRealPoint;
}

// Defaulted here rather than in the header, where the combo box and spinner held by unique_ptr are
// only declared and could not be deleted.
CPgShapePropLine::~CPgShapePropLine() = default;

bool CPgShapePropLine::OnInitDialog() {
  CPgShapeProp::OnInitDialog();
  int inherited = 0;
  color_ = AttachPicker(kIdColor, 1);
  if (kColorPicker* picker = color_) {
    viColor line = Drawing().Qry_EffectiveLineColor(Path(), inherited);
    picker->SetCurrentColor(line.Color == viColor::kUnset ? 0 : PickerColour(line.Color));
  }
  // The template item's place is measured before the pattern list takes it over under the same id.
  // patternList_ owns the list; pattern_ only points at it.
  const Rect place = ItemRect(kIdPattern);
  patternList_ = std::make_unique<kLinePatternComboBox>(
      this, fw::Rect{place.x, place.y, place.x + place.width, place.y + place.height});
  pattern_ = patternList_.get();
  SubstituteItem(*pattern_, kIdPattern);
  pattern_->FillList();
  pattern_->SelectPattern(Drawing().Qry_EffectiveLinePattern(Path(), inherited));
  if (auto* box = qobject_cast<QComboBox*>(pattern_->Widget())) {
    // Qt emits activated for a choice by the user, not for an index set by code, so showing a
    // pattern does not write it back into the style.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) {
      if (index >= 0) ApplyPattern(pattern_->GetItemData(index));
    });
  }
  RefreshWidthText();
  AttachPreview();

  widthSpinner_ = std::make_unique<kSpinner>();
  widthSpinner_->CreateForBuddy(Item(kIdWidth), *this, kWidthSpinnerId, fw::ui::msg::kCommand,
                                kIdWidthUp, kIdWidthDown, 0);
  // The arrows step from the text now in the field, so a width typed but not yet taken is where
  // the step starts.
  Commands().On(kIdWidthUp, [this](unsigned) { ApplyWidth(GetItemText(kIdWidth), 3); });
  Commands().On(kIdWidthDown, [this](unsigned) { ApplyWidth(GetItemText(kIdWidth), 4); });
  if (auto* edit = qobject_cast<QLineEdit*>(Item(kIdWidth))) {
    // editingFinished comes on Return as well as on loss of focus.
    QObject::connect(edit, &QLineEdit::editingFinished, edit,
                     [this] { ApplyWidth(GetItemText(kIdWidth), 0); });
  }
  // Only a rectangle gets the corner field; for other shapes the spinner stays null and no corner
  // command is registered.
  if (HasCorners()) {
    cornerSpinner_ = std::make_unique<kSpinner>();
    ShowItem(kIdCorner, true);
    ShowItem(kIdCornerLabel, true);
    cornerSpinner_->CreateForBuddy(Item(kIdCorner), *this, kCornerSpinnerId, fw::ui::msg::kCommand,
                                   kIdCornerUp, kIdCornerDown, 0);
    Commands().On(kIdCornerUp, [this](unsigned) { ApplyCornerRadius(GetItemText(kIdCorner), 3); });
    Commands().On(kIdCornerDown,
                  [this](unsigned) { ApplyCornerRadius(GetItemText(kIdCorner), 4); });
    if (auto* edit = qobject_cast<QLineEdit*>(Item(kIdCorner))) {
      QObject::connect(edit, &QLineEdit::editingFinished, edit,
                       [this] { ApplyCornerRadius(GetItemText(kIdCorner), 0); });
    }
    SetItemText(kIdCorner, CornerText());
  }
  Commands().On(kIdRestoreDefaults, [this](unsigned) { RestoreDefaults(); });
  // An empty path stands for the drawing itself, which has no parent style to fall back on.
  EnableItem(kIdRestoreDefaults, !Path().empty());
  SetMessageHandler(fw::ui::msg::kColorPicked, [this](std::uintptr_t, std::intptr_t) {
    if (color_ != nullptr) ApplyColor(ColourOfPicker(color_->CurrentColor()));
    return std::intptr_t{0};
  });
  return true;
}

// Takes whatever is still pending in the fields. The width goes first, and a refused one answers
// false before the radius is looked at; without a window there is no field to read.
bool CPgShapePropLine::OnKillActive() {
  if (!HasWindow()) return true;
  if (!ApplyWidth(GetItemText(kIdWidth), 0)) return false;
  return !HasCorners() || ApplyCornerRadius(GetItemText(kIdCorner), 0);
}

// Searches from the object outwards for the first style that sets its own line weight. A path of
// two ids is tried at depth 2 (the object), 1 (its container) and 0 (the drawing); if none sets a
// weight, it stays 0.
std::wstring CPgShapePropLine::WidthText() const {
  std::int32_t weight = 0;
  for (int depth = static_cast<int>(Path().size()); depth >= 0; --depth) {
    kShape* level = depth == 0 ? static_cast<kShape*>(&Drawing())
                               : Drawing().Qry_ChildByIdPath(Path(), 0, depth);
    // A depth the path does not lead to is skipped, and the search goes on outwards.
    if (level == nullptr) continue;
    const kStyle& style = level->GetStyle();
    if ((style.IncludeBits & kStyle::kIncludeLineWeight) != 0) {
      weight = style.LineWeightLu;
      break;
    }
  }
  const kScale& scale = Drawing().Qry_Scale();
  if (defaultUnit_ == kScale::kRealPoint)
    return kScale::FormatPoints(scale.LuToUnit(weight, kScale::kRealPoint), true);
  return scale.FormatLuCompact(weight);
}

void CPgShapePropLine::RefreshWidthText() {
  if (HasWindow()) SetItemText(kIdWidth, WidthText());
}

void CPgShapePropLine::ReportRefused() {
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageId(kWidthHelp, kErrorIcon);
  } else {
    static_cast<void>(fw::MessageBox::Show(fw::StringTable::Load(kWidthHelp), kErrorIcon));
  }
}

// On success the length is in lu; on refusal the user has already seen the message, so callers
// just pass the false on. The two strings are outputs the parser asks for and are not used here.
bool CPgShapePropLine::ParseTypedLength(const std::wstring& text, int step, std::int32_t& lu) {
  const kScale& scale = Drawing().Qry_Scale();
  std::wstring withUnit;
  std::wstring withoutUnit;
  if (scale.ParseLength(step, text, defaultUnit_, withUnit, withoutUnit, lu, true, nullptr,
                        kScale::InterfaceUnitWords(), metric_, kScale::UserUsLinearStyle()))
    return true;
  ReportRefused();
  return false;
}

bool CPgShapePropLine::ApplyWidth(const std::wstring& text, int step) {
  // Without an object there is nothing to refuse, so the answer is true and OnKillActive does not
  // hold the page back.
  kShape* edited = Edited();
  if (edited == nullptr) return true;
  std::int32_t lu = 0;
  if (!ParseTypedLength(text, step, lu)) return false;
  // The upper limit keeps the width within the 16 bits in which the width in effect is answered:
  // 70000 becomes 65535.
  lu = std::clamp<std::int32_t>(lu, 0, 0xFFFF);
  int inherited = 0;
  const std::uint16_t current = Drawing().Qry_EffectiveLineWidth(Path(), inherited);
  if (lu != current || step != 0) {
    if (lu != current) {
      edited->GetStyle().SetLineWeight(lu);
      edited->Recalc();
      edited->Ntfy_changed();
      RepaintPreview();
    }
  }
  // Rewritten even if the width stayed the same, so that the typed text takes on the page's own
  // format. A refused text has returned earlier and stays as typed.
  RefreshWidthText();
  return true;
}

bool CPgShapePropLine::HasCorners() const { return RectOf(Edited(), nullptr) != nullptr; }

std::wstring CPgShapePropLine::CornerText() const {
  std::int32_t radius = 0;
  if (RectOf(Edited(), &radius) == nullptr) return {};
  const kScale& scale = Drawing().Qry_Scale();
  return scale.FormatLength(scale.LuToReal(radius), metric_, true, kScale::UserUsLinearStyle());
}

bool CPgShapePropLine::ApplyCornerRadius(const std::wstring& text, int step) {
  kShape* edited = Edited();
  std::int32_t radius = 0;
  const cfRect* rect = RectOf(edited, &radius);
  if (rect == nullptr) return true;
  std::int32_t lu = 0;
  if (!ParseTypedLength(text, step, lu)) return false;
  // Sizes are compared without their signs: a figure of 300 by -200 gives a half of 100, so a
  // typed radius of 150 is taken as 100.
  const std::int32_t half = std::min(std::abs(rect->Qry_Width()), std::abs(rect->Qry_Height())) / 2;
  lu = std::clamp<std::int32_t>(lu, 0, half);
  if (lu != radius) {
    kCfWrap* wrap = edited->Qry_AsCfWrap();
    // The geometry is read out before SetFigureCopy, because rect points at the figure that call
    // replaces; do not use rect after it. Width and height are passed on with their signs.
    const SPoint centre = rect->Qry_Center();
    const std::int32_t width = rect->Qry_Width();
    const std::int32_t height = rect->Qry_Height();
    const double rotation = rect->Qry_Rotation();
    if (lu == 0) {
      wrap->SetFigureCopy(cfRect(centre, width, height, rotation));
    } else {
      wrap->SetFigureCopy(cfRndRect(centre, width, height, lu, rotation));
    }
    edited->Recalc();
    RepaintPreview();
  }
  if (HasWindow()) SetItemText(kIdCorner, CornerText());
  return true;
}

// Writes without comparing: picking the colour that is already inherited still sets it on this
// object, unlike a width.
void CPgShapePropLine::ApplyColor(std::int32_t color) {
  kShape* edited = Edited();
  if (edited == nullptr) return;
  edited->GetStyle().SetLineColorRgb(color, 0);
  edited->Recalc();
  RepaintPreview();
}

void CPgShapePropLine::ApplyPattern(std::uint16_t pattern) {
  kShape* edited = Edited();
  if (edited == nullptr) return;
  edited->GetStyle().SetLinePattern(pattern);
  edited->Recalc();
  RepaintPreview();
}

void CPgShapePropLine::RestoreDefaults() {
  kShape* edited = Edited();
  kShape* parent = ParentObject();
  if (Path().empty() || edited == nullptr || parent == nullptr) return;
  // Cleared before the queries below, so that they answer the values now in effect and the
  // controls show those.
  edited->GetStyle().ClearLine(parent->GetStyle());
  edited->Recalc();
  if (HasWindow()) {
    int inherited = 0;
    if (kColorPicker* picker = color_) {
      const viColor line = Drawing().Qry_EffectiveLineColor(Path(), inherited);
      picker->SetCurrentColor(line.Color == viColor::kUnset ? 0 : PickerColour(line.Color));
    }
    if (pattern_ != nullptr)
      pattern_->SelectPattern(Drawing().Qry_EffectiveLinePattern(Path(), inherited));
    RefreshWidthText();
  }
  RepaintPreview();
}
