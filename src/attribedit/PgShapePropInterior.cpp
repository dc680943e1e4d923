// The interior page of the shape property sheet.
#include "attribedit/PgShapePropInterior.h"

#include <QComboBox>
#include <QSlider>

#include <cmath>
#include <numbers>

#include "formviews/ColorPicker.h"
#include "formviews/IntPatternComboBox.h"
#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "model/style/GradientTransition.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "resources/StringIds.h"

namespace {

// Reads the sample's fill into a Fill value, changes it as the user picks a pattern, colour,
// brightness or angle, and writes it back through ApplyFill. The change handlers begin with
// ReadFill, so the state lives in the sample's style; rotation_ only keeps the angle in whole
// degrees for the label. After a change RefreshControls or UpdateControlStates brings the controls
// into line with the style. The handlers also run without a window, since the control helpers then
// do nothing.
constexpr std::uint16_t kPropClass = 21;
constexpr std::uint16_t kPropSubclass = 22;

bool IsSet(const viColor& c) { return c.Color != viColor::kNone && c.Color != viColor::kUnset; }
// Black and white count as not tintable: PickColor sets their brightness to 0 and
// UpdateControlStates disables their brightness controls.
bool IsTintable(const viColor& c) {
  return IsSet(c) && c.Color != viColor::kBlack && c.Color != viColor::kWhite;
}
bool IsLinearBlend(int kind) { return kind >= 5 && kind <= 7; }
bool IsFocusPoint(int kind) { return kind == 21 || kind == 22; }
double Radians(int degrees) { return degrees * std::numbers::pi / 180.0; }

viColor Colour(std::int32_t rgb, std::int16_t brightness, std::uint8_t flags = 0) {
  viColor c(rgb, brightness);
  c.Flags = flags;
  return c;
}

bool SameText(const std::wstring& a, const wchar_t* b) { return fw::ToUpper(a) == fw::ToUpper(b); }

}  // namespace

CPgShapePropInterior::CPgShapePropInterior(kDrawing& drawing, ShapeIdPath path, double* zoom)
    : CPgShapeProp(kTemplateId, drawing, std::move(path), zoom) {
  FindParentFill();
  if (kShape* edited = Edited()) {
    rotation_ = RadiansToDegrees(edited->GetStyle().Qry_FillRotation());
  }
}

CPgShapePropInterior::~CPgShapePropInterior() = default;

// Finds the nearest fill colour above the edited object, for PickPattern to start from when the
// object has no colour. For path 3, 8, 9 it asks 3/8, then 3, then the drawing at depth 0, and
// stays white if none has one. An empty path leaves the default colour.
void CPgShapePropInterior::FindParentFill() {
  parentFill_ = viColor();
  if (Path().empty()) return;
  parentFill_ = Colour(viColor::kWhite, 0);
  const ShapeIdPath parent = ParentPath();
  for (int depth = static_cast<int>(parent.size()); depth >= 0; --depth) {
    kShape* level = depth == 0 ? static_cast<kShape*>(&Drawing())
                               : Drawing().Qry_ChildByIdPath(parent, 0, depth);
    viColor fill;
    if (level != nullptr && level->GetStyle().Qry_FillColor(fill)) {
      parentFill_ = fill;
      return;
    }
  }
}

// A layer qualifies by its name, in upper or lower case; other objects qualify by being a CfWrap.
// The answer decides which entries the pattern list gets.
bool CPgShapePropInterior::OffersBlends() const {
  kShape* edited = Edited();
  if (Path().empty() || edited == nullptr) return false;
  if (kLayer* layer = edited->Qry_AsLayer()) return SameText(layer->GetName(), L"Symbol");
  return edited->Qry_AsCfWrap() != nullptr;
}

// Starts from the effective colour and pattern, which may be inherited, then refines them from the
// object's own fill node. Without a node the inherited values are the result. Kind 0 is reported
// as kind 1 with colour none, so callers handle "no fill" as a solid fill without colour.
CPgShapePropInterior::Fill CPgShapePropInterior::ReadFill() const {
  Fill fill;
  int inherited = 0;
  fill.color1 = Drawing().Qry_EffectiveFillColor(Path(), inherited);
  fill.kind = Drawing().Qry_EffectiveFillPattern(Path(), inherited);
  kShape* edited = Edited();
  const ksFill* node = edited != nullptr ? edited->GetStyle().Qry_Fill() : nullptr;
  if (node == nullptr || fill.kind == 0) {
    if (fill.kind == 0) {
      fill.kind = 1;
      fill.color1 = Colour(viColor::kNone, 0);
    }
    return fill;
  }
  if (fill.kind == 1) {
    static_cast<void>(node->Qry_FillColor(fill.color1));
    viColor pattern;
    // The stored pattern colour is taken as second colour only when the fill colour is not white;
    // otherwise color2 stays as constructed.
    if (node->LookupColor(ksFill::kKeyPattern, pattern) && fill.color1.Color != viColor::kWhite)
      fill.color2 = pattern;
    return fill;
  }
  if (fill.kind < ksFill::kFirstBitmapPattern) {
    // Tests the node's own pattern, while fill.kind is the effective one.
    if (IsLinearBlend(node->Pattern)) {
      GradientTransitionList stops;
      if (node->Qry_Transitions(stops) && !stops.empty()) {
        // The first two stops are enough even for kind 7, whose later stops repeat the same two
        // colours.
        fill.color1 = stops[0].Color;
        if (stops.size() >= 2) fill.color2 = stops[1].Color;
      }
      fill.rotation = node->Qry_FillRotation();
    } else if (IsFocusPoint(node->Pattern)) {
      double x = 0;
      double y = 0;
      static_cast<void>(node->Qry_GradientStops(fill.color1, fill.color2, x, y));
      fill.rotation = node->Qry_FillRotation();
    }
  } else {
    static_cast<void>(node->Qry_FillColor(fill.color1));
    static_cast<void>(node->LookupColor(ksFill::kKeyPattern, fill.color2));
  }
  // For kinds other than solid, a missing second colour reads as the first, so callers get a
  // usable pair.
  if (fill.color2.Color == viColor::kUnset) fill.color2 = fill.color1;
  return fill;
}

// Writes the fill into the sample's style, then recalculates, notifies and repaints. A kind whose
// colours are not set as its branch demands leaves the colours and pattern alone, but the steps
// after the branches still run.
void CPgShapePropInterior::ApplyFill(const Fill& fill) {
  kShape* edited = Edited();
  if (edited == nullptr) return;
  kStyle& style = edited->GetStyle();
  // Creates a white solid fill first, because the branches below need a node to read from and
  // write to.
  if (style.Qry_Fill() == nullptr) style.SetFillRgb(viColor::kWhite, 1, 0);
  ksFill* node = style.Qry_Fill();
  if (node == nullptr) return;
  rotation_ = RadiansToDegrees(fill.rotation);
  const viColor& c1 = fill.color1;
  const viColor& c2 = fill.color2;
  const int kind = fill.kind;
  if (kind == 1) {
    if (c1.Color == viColor::kNone) {
      style.SetNoFill();
    } else if (c1.Color != viColor::kUnset) {
      style.SetFillColor(c1, 1);
      // The second colour is kept with brightness 0, so ReadFill can offer it again when a solid
      // fill turns into a pattern.
      if (ksFill* solid = style.Qry_Fill()) solid->SetPatternColor(c2.Color, 0);
    }
  } else if (IsLinearBlend(kind) && IsSet(c1) && IsSet(c2)) {
    GradientTransitionList old;
    // The old stops and pattern must be read before SetFillColor below sets the pattern to 1, or
    // the positions to carry over would be lost.
    const bool readable = node->Qry_Transitions(old);
    const int oldKind = node->Pattern;
    // The head's fill mark and no-fill flag follow a colour of its own.
    style.SetFillColor(c1, 1);
    // Fetched again so that the blend goes into the node the style holds after SetFillColor.
    node = style.Qry_Fill();
    node->BeginBlend(c1, static_cast<std::uint16_t>(kind));
    if (kind == 5) {
      node->AddColorStop(c2, 1.0);
    } else if (kind == 6) {
      const double focus = readable && oldKind == 6 && old.size() == 3 ? old[1].Position : 0.5;
      node->AddColorStop(c2, focus);
    } else {
      double inner[3] = {0.25, 0.5, 0.75};
      // Inner positions survive only from an earlier kind 7 with all five stops, such as 0.1, 0.5,
      // 0.9; anything else gets even quarters.
      if (readable && oldKind == 7 && old.size() == 5) {
        for (int i = 0; i < 3; ++i) inner[i] = old[i + 1].Position;
      }
      node->AddColorStop(c2, inner[0]);
      node->AddColorStop(c1, inner[1]);
      node->AddColorStop(c2, inner[2]);
      node->AddColorStop(c1, 1.0);
    }
    node->SetFillRotation(fill.rotation);
  } else if (IsFocusPoint(kind) && IsSet(c1) && IsSet(c2)) {
    viColor border;
    viColor focus;
    double x = 0.5;
    double y = 0.0;
    if (!node->Qry_GradientStops(border, focus, x, y)) {
      // Set again so that the defaults hold whatever the failed query wrote into x and y.
      x = 0.5;
      y = 0.0;
    }
    style.SetFillColor(c1, 1);
    node = style.Qry_Fill();
    node->SetGradient(c1, c2, x, y, fill.rotation);
    // A bitmap pattern accepts none as its second colour and refuses only an unset one; the first
    // colour has to be a real one.
    node->SetFillRotation(fill.rotation);
  } else if (kind >= ksFill::kFirstBitmapPattern && IsSet(c1) && c2.Color != viColor::kUnset) {
    style.SetFillColor(c1, static_cast<std::uint16_t>(kind));
    style.SetPatternColor(c2.Color, c2.Brightness);
  }
  // The shape is recalculated before it notifies and before the preview is drawn again.
  edited->Recalc();
  edited->Ntfy_changed();
  if (HasWindow()) {
    SetItemText(kIdRotationLabel, RotationLabel());
    RepaintPreview();
  }
}

// Supplies the colours and the angle the new kind needs but the present fill lacks, then applies
// the result. Colours that are already set are mostly kept, so trying several patterns in turn
// does not lose them.
void CPgShapePropInterior::PickPattern(std::uint16_t kind) {
  Fill fill = ReadFill();
  const int oldKind = fill.kind;
  viColor& c1 = fill.color1;
  viColor& c2 = fill.color2;
  int degrees = RadiansToDegrees(fill.rotation);
  if (kind == 1) {
    if (c1.Color == viColor::kUnset) c1 = Colour(parentFill_.Color, 0, 1);
    // Coming from another kind drops the tint; picking solid again on a solid fill keeps it.
    if (oldKind != 1) c1.Brightness = 0;
    c2.Brightness = 0;
    degrees = 0;
  } else if (kind >= 5 && kind <= 22) {
    if (!IsSet(c1)) {
      // A tintable parent colour is darkened by 15 so that the blend has contrast; a black or
      // white one is taken as it is.
      c1 = IsSet(parentFill_) ? Colour(parentFill_.Color, IsTintable(parentFill_) ? -15 : 0, 1)
                              : Colour(viColor::kWhite, 0);
    }
    if (!IsSet(c2)) {
      c2.Flags = 0;
      if (c1.Color == viColor::kBlack) {
        // Black cannot be tinted, so a solid black fill becomes two shades of grey, at -15 and 10.
        // From another kind black stays and white joins it. White is treated the same way below.
        if (oldKind == 1) {
          c1 = Colour(0x808080, -15);
          c2 = Colour(0x808080, 10);
        } else {
          c2 = Colour(viColor::kWhite, 0);
        }
      } else if (c1.Color == viColor::kWhite) {
        if (oldKind == 1) {
          c1 = Colour(0xF0F0F0, -15);
          c2 = Colour(0xF0F0F0, 10);
        } else {
          c2 = Colour(viColor::kBlack, 0);
        }
      } else {
        c2 = Colour(c1.Color, 0);
        // The second colour is the plain first one, so the first must be darker: red at 20 gives
        // red at -15 against red at 0, while red at -40 stays.
        if (c1.Brightness >= 0) c1.Brightness = -15;
      }
    }
    if (IsLinearBlend(kind)) {
      // Switching among kinds 5 to 7 keeps the angle; only entering them from another kind sets 90
      // or 0.
      if (!IsLinearBlend(oldKind)) {
        kShape* edited = Edited();
        const bool side = edited != nullptr &&
                          SameText(edited->Qry_Property(kPropClass), L"Unit") &&
                          SameText(edited->Qry_Property(kPropSubclass), L"side");
        degrees = side ? 90 : 0;
      }
    } else if (IsFocusPoint(kind)) {
      // Kinds 21 and 22 start at 15 degrees, also when switching from one to the other.
      if (oldKind != kind) degrees = 15;
    }
  } else if (kind >= ksFill::kFirstBitmapPattern) {
    if (!IsSet(c1)) {
      c1 = IsSet(parentFill_) ? Colour(parentFill_.Color, 0, 1) : Colour(viColor::kWhite, 0);
    }
    if (c2.Color == viColor::kUnset) c2 = Colour(viColor::kBlack, 0);
    degrees = 0;
  }
  fill.kind = kind;
  fill.rotation = Radians(degrees);
  // Applied before the refresh, since RefreshControls reads the label and the enabled states back
  // from the style.
  ApplyFill(fill);
  RefreshControls(fill);
}

// The picker argument is 0 for the first colour and 3 for the second, the kinds given to
// AttachPicker.
void CPgShapePropInterior::PickColor(int picker, std::int32_t rgb) {
  Fill fill = ReadFill();
  viColor& target = picker == 0 ? fill.color1 : fill.color2;
  // Compared before Color is overwritten. Picking the colour already in effect sets flag bit 1 and
  // keeps the other flags; a different colour clears them all.
  const bool same = target.GetEffectiveRGB() == rgb;
  target.Color = rgb;
  if (same) {
    target.Flags |= 1;
  } else {
    target.Flags = 0;
    if (rgb == viColor::kNone) target.Brightness = 0;
  }
  if (!IsTintable(target)) target.Brightness = 0;
  // When the second picker makes both colours equal, the second is shifted to stay distinct: a
  // first brightness of 10 gives -35, one of 0 or below gives 35.
  if (picker == 3 && fill.color2.Color == fill.color1.Color &&
      fill.color2.Brightness == fill.color1.Brightness) {
    fill.color2.Brightness = fill.color1.Brightness > 0 ? -35 : 35;
  }
  ApplyFill(fill);
  UpdateControlStates();
}

void CPgShapePropInterior::StepRotation(bool up) {
  Fill fill = ReadFill();
  kShape* edited = Edited();
  const ksFill* node = edited != nullptr ? edited->GetStyle().Qry_Fill() : nullptr;
  int degrees = RadiansToDegrees(fill.rotation);
  if (node != nullptr) {
    // The remainder keeps its sign: 355 up gives 0, and 0 down gives -5.
    degrees = (degrees + (up ? 5 : -5)) % 360;
    // Kinds 21 and 22 stop at 120 going up and at 15 going down.
    if (IsFocusPoint(node->Pattern)) degrees = up ? std::min(degrees, 120) : std::max(degrees, 15);
    rotation_ = static_cast<std::int16_t>(degrees);
  }
  fill.rotation = Radians(degrees);
  ApplyFill(fill);
  // ApplyFill derived rotation_ from radians; the stepped degrees are put back so that the label
  // does not depend on that conversion.
  rotation_ = static_cast<std::int16_t>(degrees);
  if (HasWindow()) SetItemText(kIdRotationLabel, RotationLabel());
}

int CPgShapePropInterior::TrackBrightness(int colour, int position) {
  // Dragging snaps to steps of 5 towards zero: 37 gives 35 and -37 gives -35. SetBrightness moves
  // the slider to the snapped value.
  const int value = position / 5 * 5;
  SetBrightness(colour, value);
  return value;
}

void CPgShapePropInterior::SetBrightness(int colour, int value) {
  Fill fill = ReadFill();
  (colour == 1 ? fill.color1 : fill.color2).Brightness = static_cast<std::int16_t>(value);
  SetBrightnessControls(colour, value);
  ApplyFill(fill);
}

// Moves by 1 without snapping. With a window the slider's position is the base, otherwise the
// stored brightness; at 100 or -100 a step outwards changes nothing.
void CPgShapePropInterior::StepBrightness(int colour, bool up) {
  Fill fill = ReadFill();
  viColor& target = colour == 1 ? fill.color1 : fill.color2;
  int value = HasWindow() ? TrackPosition(colour) : target.Brightness;
  if (up && value >= 100) return;
  if (!up && value <= -100) return;
  value += up ? 1 : -1;
  target.Brightness = static_cast<std::int16_t>(value);
  SetBrightnessControls(colour, value);
  ApplyFill(fill);
}

void CPgShapePropInterior::RestoreDefaults() {
  kShape* edited = Edited();
  kShape* parent = ParentObject();
  // The drawing itself has no parent to fall back on, so for an empty path only the controls are
  // refreshed.
  if (!Path().empty() && edited != nullptr && parent != nullptr) {
    edited->GetStyle().ClearFill(parent->GetStyle());
    edited->Recalc();
  }
  // Cleared before the refresh, which builds the label from it.
  rotation_ = 0;
  Fill fill = ReadFill();
  RefreshControls(fill);
  RepaintPreview();
}

// The text follows the node's own pattern and is empty for kinds without an angle. The %1 in the
// loaded string is replaced by the whole degrees in rotation_.
std::wstring CPgShapePropInterior::RotationLabel() const {
  kShape* edited = Edited();
  const ksFill* node = edited != nullptr ? edited->GetStyle().Qry_Fill() : nullptr;
  unsigned id = 0;
  if (node != nullptr && IsLinearBlend(node->Pattern)) id = ids::strings::kBlendRotationLabel;
  if (node != nullptr && IsFocusPoint(node->Pattern)) id = ids::strings::kSweepAngleLabel;
  if (id == 0) return {};
  std::wstring text = fw::StringTable::Load(id);
  const std::size_t at = text.find(L"%1");
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(rotation_));
  return text;
}

// String ids for the titles of the two colour groups. Kinds not listed, 22 among them, take the
// general fill and pattern titles.
std::pair<unsigned, unsigned> CPgShapePropInterior::GroupTitles(std::uint16_t kind) {
  using namespace ids::strings;
  switch (kind) {
    case 5:
      return {kBorder1FillColor, kBorder2FillColor};
    case 6:
      return {kBorderFillColor, kFocusLineColor};
    case 7:
      return {kBorderFillColor, kTransitionColor};
    case 21:
      return {kBorderFillColor, kFocusPointColor};
    default:
      return {kFillColorTitle, kPatternColorTitle};
  }
}

// ---- Windows ----

bool CPgShapePropInterior::OnInitDialog() {
  CPgShapeProp::OnInitDialog();
  for (unsigned id : {kIdTrack1, kIdTrack2}) {
    if (auto* track = qobject_cast<QSlider*>(Item(id))) {
      track->setRange(-100, 100);
      track->setValue(0);
      track->setSingleStep(1);
      track->setPageStep(5);
      track->setTickInterval(20);
      track->setTickPosition(QSlider::TicksBelow);
      const int colour = id == kIdTrack1 ? 1 : 2;
      // sliderMoved comes only from dragging, so values set by code do not lead back here.
      QObject::connect(track, &QSlider::sliderMoved, track,
                       [this, colour](int position) { TrackBrightness(colour, position); });
      QObject::connect(track, &QSlider::actionTriggered, track, [this, colour, track](int action) {
        // Only key and page steps are handled; a drag also triggers an action but is served by
        // sliderMoved.
        if (action == QAbstractSlider::SliderSingleStepAdd ||
            action == QAbstractSlider::SliderSingleStepSub ||
            action == QAbstractSlider::SliderPageStepAdd ||
            action == QAbstractSlider::SliderPageStepSub) {
          // The position after the step.
          QMetaObject::invokeMethod(
              track, [this, colour, track] { SetBrightness(colour, track->value()); },
              Qt::QueuedConnection);
        }
      });
    }
  }
  const Rect place = ItemRect(kIdPattern);
  patternList_ = std::make_unique<kIntPatternComboBox>(
      this, fw::Rect{place.x, place.y, place.x + place.width, place.y + place.height});
  SubstituteItem(*patternList_, kIdPattern);
  picker1_ = AttachPicker(kIdColor1, 0);
  // The kinds 0 and 3 come back in the kColorPicked message and tell the two pickers apart.
  picker2_ = AttachPicker(kIdColor2, 3);
  const bool blends = OffersBlends();
  // The list must be filled before a pattern can be selected in it.
  patternList_->FillList(blends, blends);
  const Fill fill = ReadFill();
  patternList_->SelectPattern(fill.kind);
  if (auto* box = qobject_cast<QComboBox*>(patternList_->Widget())) {
    // activated fires on the user's choice only, so SelectPattern in RefreshControls does not
    // start another PickPattern.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) {
      if (index >= 0) PickPattern(patternList_->GetItemData(index));
    });
  }
  AttachPreview();
  SetMessageHandler(fw::ui::msg::kColorPicked, [this](std::uintptr_t kind, std::intptr_t) {
    kColorPicker* picker = kind == 0 ? picker1_ : picker2_;
    if (picker != nullptr)
      PickColor(static_cast<int>(kind), ColourOfPicker(picker->CurrentColor()));
    return std::intptr_t{0};
  });
  SetMessageHandler(fw::ui::msg::kUpDownDelta, [this](std::uintptr_t id, std::intptr_t delta) {
    if (id == kIdRotationArrow) StepRotation(delta > 0);
    if (id == kIdArrow1) StepBrightness(1, delta > 0);
    if (id == kIdArrow2) StepBrightness(2, delta > 0);
    return std::intptr_t{0};
  });
  Commands().On(kIdRestoreDefaults, [this](unsigned) { RestoreDefaults(); });
  // Comes last, as it needs the list and both pickers in place.
  RefreshControls(fill);
  return true;
}

int CPgShapePropInterior::TrackPosition(int colour) const {
  const auto* track = qobject_cast<QSlider*>(Item(colour == 1 ? kIdTrack1 : kIdTrack2));
  return track != nullptr ? track->value() : 0;
}

void CPgShapePropInterior::SetBrightnessControls(int colour, int value) {
  if (!HasWindow()) return;
  if (auto* track = qobject_cast<QSlider*>(Item(colour == 1 ? kIdTrack1 : kIdTrack2))) {
    // Keeps the slider silent while code moves it, so that showing a value does not count as a
    // change by the user.
    const QSignalBlocker quiet(track);
    track->setValue(value);
  }
  SetItemText(colour == 1 ? kIdValue1 : kIdValue2, std::to_wstring(value));
}

void CPgShapePropInterior::RefreshControls(const Fill& fill) {
  if (!HasWindow()) return;
  if (patternList_) patternList_->SelectPattern(fill.kind);
  // An unset colour is shown as white, while none goes through PickerColour to its own mark.
  if (picker1_ != nullptr)
    picker1_->SetCurrentColor(IsSet(fill.color1) || fill.color1.Color == viColor::kNone
                                  ? PickerColour(fill.color1.Color)
                                  : 0xFFFFFF);
  SetBrightnessControls(1, fill.color1.Brightness);
  if (picker2_ != nullptr)
    picker2_->SetCurrentColor(IsSet(fill.color2) || fill.color2.Color == viColor::kNone
                                  ? PickerColour(fill.color2.Color)
                                  : 0xFFFFFF);
  SetBrightnessControls(2, fill.color2.Brightness);
  SetItemText(kIdRotationLabel, RotationLabel());
  // Runs after the brightness values are shown, because it puts them back to 0 for colours that
  // take no tint.
  UpdateControlStates();
}

// Reads the fill from the style again, so a change must be applied before this is called.
void CPgShapePropInterior::UpdateControlStates() {
  if (!HasWindow()) return;
  const Fill fill = ReadFill();
  const auto [first, second] = GroupTitles(fill.kind);
  SetItemText(kIdGroup1, fw::StringTable::Load(first));
  SetItemText(kIdGroup2, fw::StringTable::Load(second));
  const int kind = fill.kind;
  const bool second_colour =
      kind == 1 || kind == 5 || kind == 6 || kind == 7 || kind == 21 || kind > 101;
  if (picker2_ != nullptr) picker2_->Enable(second_colour);
  const bool rotation = kind == 5 || kind == 6 || kind == 7 || kind == 21;
  ShowItem(kIdRotationLabel, rotation);
  ShowItem(kIdRotationArrow, rotation);
  const bool tint1 = IsTintable(fill.color1);
  for (unsigned id : {kIdBrightLabel1, kIdTrack1, kIdValue1, kIdArrow1}) EnableItem(id, tint1);
  // Resets only the slider and the number; the style is not touched.
  if (!tint1) SetBrightnessControls(1, 0);
  const bool tint2 = IsTintable(fill.color2);
  for (unsigned id : {kIdBrightLabel2, kIdTrack2, kIdValue2, kIdArrow2}) EnableItem(id, tint2);
  if (!tint2) SetBrightnessControls(2, 0);
  EnableItem(kIdRestoreDefaults, !Path().empty());
}
