// The fill node's blends: building them from colour stops, their stops for the drawing
// context, the focus point of a radial blend, and the symbol-colour broadcast.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "model/figure/Line.h"
#include "model/geom/Rect.h"
#include "model/shape/Shape.h"
#include "model/style/StyleFill.h"

namespace {

// Builds colour blends on the fill's keyed lists and turns them back into ordered stops, focus
// coordinates or a point in a shape's frame. Positions are fractions for callers and 16-bit
// placements in the lists. Building starts by clearing the lists and setting Pattern, because the
// later steps test Pattern to choose their keys or to do nothing. The broadcast handler reuses
// these builders to reshade an existing blend and reports a change through the payload.
constexpr double kPlacementScale = 10000.0;
// The brightness pair that the broadcast gives to a blend's two colours. The same pair is how a
// blend that is already shaded is recognised.
constexpr std::int16_t kShadeDark = -15;
constexpr std::int16_t kShadeLight = 10;
// The hexadecimal digits read after "#" (the old text buffer's size).
constexpr std::size_t kMaxHexChars = 32;

// A fraction as a placement (times 10000), held in the 16-bit range.
std::int16_t ToPlacement(double fraction) {
  // A fraction of 0.25 becomes 2500. A fraction of 4.0 would be 40000, is held at 32767 and reads
  // back as 3.2767.
  const int value = RoundToInt(fraction * kPlacementScale);
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

double FromPlacement(std::int16_t value) { return value / kPlacementScale; }

}  // namespace

std::int32_t ColorFromHexText(const std::wstring& text) {
  if (text.empty() || text[0] != L'#') return viColor::kUnset;
  const std::wstring digits = text.substr(1, kMaxHexChars);
  const unsigned long long parsed = fw::LeadingHexSaturated(digits.c_str());
  // A number above 32 bits is held at 0xFFFFFFFF, whose low 24 bits give white. Bits above the low
  // 24 are ignored.
  const auto rgb = static_cast<std::uint32_t>(std::min<unsigned long long>(parsed, 0xFFFFFFFFull));
  const std::uint32_t red = (rgb >> 16) & 0xFF;
  const std::uint32_t green = (rgb >> 8) & 0xFF;
  const std::uint32_t blue = rgb & 0xFF;
  // Red and blue change places: "#FF8000" has red 255, green 128 and blue 0, and gives 255 + 128 *
  // 256 = 33023.
  return static_cast<std::int32_t>(red | (green << 8) | (blue << 16));
}

namespace {

// The sum is taken in 64 bits because two large coordinates can overflow 32: 2000000000 and
// 2100000000 give 2050000000.
SPoint Midpoint(const SPoint& a, const SPoint& b) {
  return SPoint(static_cast<std::int32_t>((static_cast<std::int64_t>(a.x) + b.x) / 2),
                static_cast<std::int32_t>((static_cast<std::int64_t>(a.y) + b.y) / 2));
}

// The colour and placement of one transition key (null when the lists have none).
struct TransitionSlot {
  const viColor* color = nullptr;
  const std::int16_t* place = nullptr;
};

// The slot of a transition key, the slots growing to reach it; null for the other keys and for
// keys at or past the limit (a run of stops cannot be longer than the colour list).
TransitionSlot* SlotOf(std::vector<TransitionSlot>& slots, std::int16_t key, std::size_t limit) {
  if (key < ksFill::kKeyFirstTransition) return nullptr;
  const auto index = static_cast<std::size_t>(key - ksFill::kKeyFirstTransition);
  // Without the limit, a single entry with key 32767 would make the vector grow to 32667 slots.
  if (index >= limit) return nullptr;
  if (index >= slots.size()) slots.resize(index + 1);
  // A later call may resize the vector and move the slots, so the pointer has to be used before
  // the next call.
  return &slots[index];
}

// The stops of a custom blend: keys 101, 102, ... up to the first without a colour or a
// placement. Gathered in one pass over each list, so a stored fill with many stops is drawn in
// linear time.
void AppendStops(const ksFill::ColorMap& colors, const ksFill::PlacementMap& places,
                 GradientTransitionList& transitions) {
  std::vector<TransitionSlot> slots;
  for (const auto& [key, color] : colors) {
    TransitionSlot* slot = SlotOf(slots, key, colors.size());
    // The first entry of a repeated key wins, as it does in LookupColor.
    if (slot != nullptr && slot->color == nullptr) slot->color = &color;
  }
  for (const auto& [key, value] : places) {
    // The number of colours is the limit here too, since a placement without a colour cannot
    // extend the run.
    TransitionSlot* slot = SlotOf(slots, key, colors.size());
    if (slot != nullptr && slot->place == nullptr) slot->place = &value;
  }
  // With keys 101, 102 and 104 present, the run ends after 102 and the stop at 104 is left out.
  // Stops come out in key order and are not sorted by position.
  for (std::size_t i = 0; i < slots.size() && slots[i].color && slots[i].place; ++i) {
    transitions.emplace_back(static_cast<std::int16_t>(ksFill::kKeyFirstTransition + i),
                             FromPlacement(*slots[i].place), *slots[i].color);
  }
}

// Works on a copy that keeps the colour's flags, so a shaded entry goes on following the symbol
// colour.
viColor WithBrightness(viColor color, std::int16_t brightness) {
  color.Brightness = brightness;
  return color;
}

}  // namespace

// --- Building ---

viColor& ksFill::BeginBlend(const viColor& color, std::uint16_t pattern) {
  // The colour passed in must not refer to an entry of this fill's own list, because clearing
  // destroys that entry before it is copied.
  ClearLists();
  Pattern = pattern;
  viColor& entry = ColorAt(kKeyBorder);
  entry = color;
  return entry;
}

// Relies on Pattern being set beforehand, as BeginBlend does. A linear blend takes the colour as
// its end and ignores the position, a focus-line blend holds one focus stop that a later call
// replaces, and a custom blend collects stops. Other patterns ignore the call.
void ksFill::AddColorStop(const viColor& color, double position) {
  if (Pattern == kBlendLinear) {
    ColorAt(kKeyEnd) = color;
  } else if (Pattern == kBlendFocusLine) {
    ColorAt(kKeyFocus) = color;
    PlacementAt(kPlaceFocusX) = ToPlacement(position);
  } else if (Pattern == kBlendCustom) {
    // A stop at exactly 1.0 is the end colour and needs no placement.
    if (position == 1.0) {
      ColorAt(kKeyEnd) = color;
      return;
    }
    viColor existing;
    // Takes the first free key: with 101 and 102 in use, the stop goes to 103, so the order of
    // calls becomes the order of the stops. The counter is an int because a 16-bit one could never
    // pass 32767 to end the loop.
    for (int key = kKeyFirstTransition; key <= std::numeric_limits<std::int16_t>::max(); ++key) {
      const auto stopKey = static_cast<std::int16_t>(key);
      if (LookupColor(stopKey, existing)) continue;
      ColorAt(stopKey) = color;
      PlacementAt(stopKey) = ToPlacement(position);
      return;
    }
  }
}

void ksFill::SetColors(const viColor& a, const viColor& b, double position, std::uint16_t pattern) {
  if (pattern == kBlendLinear) {
    BeginBlend(a, kBlendLinear);
    ColorAt(kKeyEnd) = b;
  } else if (pattern == kBlendFocusLine) {
    BeginBlend(a, kBlendFocusLine);
    AddColorStop(b, position);
  }
}

void ksFill::SetGradient(const viColor& border, const viColor& focus, double x, double y,
                         double angle) {
  ClearLists();
  Pattern = kBlendRadial;
  ColorAt(kKeyBorder) = border;
  ColorAt(kKeyFocus) = focus;
  // The focus point and the rotation both test Pattern, so they have to follow its assignment.
  SetFocusPoint(x, y);
  SetFillRotation(angle);
}

void ksFill::SetFocusPoint(double x, double y) {
  if (Pattern != kBlendRadial && Pattern != kBlendRadial2) return;
  PlacementAt(kPlaceFocusX) = ToPlacement(x);
  PlacementAt(kPlaceFocusY) = ToPlacement(y);
}

// --- Focus point and frame ---

void ksFill::PlaceAt(const kShape& shape, const SPoint& point) {
  if (Pattern != kBlendRadial && Pattern != kBlendRadial2) return;
  kRect frame;
  (void)shape.Qry_AnnotFrame(frame);
  SPoint target = point;
  if (frame.rotation != 0.0) {
    // The point is turned back by the frame's rotation, so it can be measured against an upright
    // frame.
    target.RotateAbout(-frame.rotation, frame.centre);
    frame.rotation = 0.0;
    frame.BuildCorners();
  }
  // A frame without width or height would lead to a division by zero, so the focus point stays as
  // it was.
  if (frame.width <= 0 || frame.height <= 0) return;
  const SPoint leftMid = Midpoint(frame.corners[0], frame.corners[1]);
  // Here x is a share of the width and y a share of half the height, both from the middle of the
  // left side. In a frame 200 wide and 100 high, a point 50 along and 25 across gives x 0.25 and y
  // 0.5.
  const double x = (static_cast<double>(target.x) - leftMid.x) / frame.width;
  const double y = (static_cast<double>(target.y) - leftMid.y) / (frame.height * 0.5);
  SetFocusPoint(x, y);
}

bool ksFill::Qry_PlacementAt(const kShape& shape, SPoint& point) const {
  viColor border;
  viColor focus;
  double x = 0.0;
  double y = 0.0;
  if (!Qry_GradientStops(border, focus, x, y)) return false;
  kRect frame;
  if (!shape.Qry_AnnotFrame(frame)) return false;
  const SPoint leftMid = Midpoint(frame.corners[0], frame.corners[1]);
  const SPoint rightMid = Midpoint(frame.corners[2], frame.corners[3]);
  // The axis follows the frame's corners, so a rotated frame needs no turning back here. With
  // width 200 and height 100, x 0.25 and y 0.5 lead 50 along the axis and 25 away from it.
  const olLn axis(leftMid, rightMid);
  SPoint result = axis.Qry_PointAtLength(x * leftMid.Distance(rightMid));
  const double offset = y * frame.height * 0.5;
  if (offset != 0.0) result = axis.Qry_OffsetPoint(result, offset);
  point = result;
  return true;
}

// --- Blend queries ---

bool ksFill::Qry_Transitions(GradientTransitionList& transitions) const {
  viColor start;
  viColor end;
  viColor focus;
  std::int16_t focusPlace = 0;
  // Each case looks up its required keys before appending, so a false return leaves the caller's
  // list unchanged. On success the stops are added behind whatever the list already holds.
  switch (Pattern) {
    case kBlendLinear:
      if (!LookupColor(kKeyBorder, start) || !LookupColor(kKeyEnd, end)) return false;
      transitions.emplace_back(kKeyBorder, 0.0, start);
      transitions.emplace_back(kKeyEnd, 1.0, end);
      return true;
    case kBlendFocusLine:
      if (!LookupColor(kKeyBorder, start) || !LookupColor(kKeyFocus, focus) ||
          !LookupPlacement(kPlaceFocusX, focusPlace)) {
        return false;
      }
      transitions.emplace_back(kKeyBorder, 0.0, start);
      transitions.emplace_back(kKeyFocus, FromPlacement(focusPlace), focus);
      // The border colour also closes the blend: a stored placement of 3000 gives border at 0,
      // focus at 0.3 and border again at 1.
      transitions.emplace_back(kKeyBorder, 1.0, start);
      return true;
    case kBlendCustom: {
      if (!LookupColor(kKeyBorder, start) || !LookupColor(kKeyEnd, end)) return false;
      transitions.emplace_back(kKeyBorder, 0.0, start);
      AppendStops(ColorList, PlacementList, transitions);
      transitions.emplace_back(kKeyEnd, 1.0, end);
      return true;
    }
    default:
      return false;
  }
}

bool ksFill::Qry_GradientStops(viColor& border, viColor& focus, double& x, double& y) const {
  viColor borderColor;
  viColor focusColor;
  std::int16_t placeX = 0;
  std::int16_t placeY = 0;
  // The keys decide here, not Pattern: a focus-line blend built by AddColorStop has no
  // kPlaceFocusY and fails. Reading into locals leaves the caller's values untouched on failure.
  if (!LookupColor(kKeyFocus, focusColor) || !LookupColor(kKeyBorder, borderColor) ||
      !LookupPlacement(kPlaceFocusX, placeX) || !LookupPlacement(kPlaceFocusY, placeY)) {
    return false;
  }
  border = borderColor;
  focus = focusColor;
  x = FromPlacement(placeX);
  y = FromPlacement(placeY);
  return true;
}

bool ksFill::Qry_BlendColors(viColor& a, viColor& b, double& position,
                             std::uint16_t& pattern) const {
  viColor first;
  viColor second;
  if (Pattern == kBlendLinear) {
    if (!LookupColor(kKeyBorder, first) || !LookupColor(kKeyEnd, second)) return false;
    // A linear blend has no position of its own, and SetColors ignores this value for that
    // pattern.
    position = 100.0;
  } else if (Pattern == kBlendFocusLine) {
    std::int16_t place = 0;
    if (!LookupColor(kKeyBorder, first) || !LookupColor(kKeyFocus, second) ||
        !LookupPlacement(kPlaceFocusX, place)) {
      return false;
    }
    position = FromPlacement(place);
  } else {
    return false;
  }
  a = first;
  b = second;
  pattern = Pattern;
  return true;
}

// --- Symbol colour broadcast ---

void ksFill::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                            kBroadcastResources& payload) {
  if (name != L"SYMB_COLOR_INHERIT") return;
  // A text without "#" skips the marking of entries, but the shading below still takes place.
  if (!text.empty() && text[0] == L'#') {
    const std::int32_t symbolColor = ColorFromHexText(text);
    for (auto& [key, entry] : ColorList) {
      // Only an entry that already has the symbol's colour starts to follow it. Entries marked
      // earlier are passed over, so repeating the broadcast does not count as a change here.
      if ((entry.Flags & viColor::kFlagFollowsSymbol) != 0 || entry.Color != symbolColor) continue;
      entry.Flags = viColor::kFlagFollowsSymbol;
      entry.Color = symbolColor;
      if (symbolColor == viColor::kNone) entry.Brightness = 0;
      payload.changed = 1;
    }
  }
  ApplyBlendShading(payload);
  ApplyFocusShading(payload);
}

// A two-colour blend gets a darker first and a lighter second colour.
void ksFill::ApplyBlendShading(kBroadcastResources& payload) {
  viColor a;
  viColor b;
  double position = 0.0;
  std::uint16_t pattern = 0;
  if (!Qry_BlendColors(a, b, position, pattern)) return;
  // Returning here keeps a repeated broadcast from reporting a change when the shades are already
  // in place.
  if (a.Brightness == kShadeDark && b.Brightness == kShadeLight) return;
  // SetColors clears the lists and the stored angle with them, so the rotation is read first and
  // put back afterwards.
  const double rotation = Qry_FillRotation();
  SetColors(WithBrightness(a, kShadeDark), WithBrightness(b, kShadeLight), position, pattern);
  SetFillRotation(rotation);
  payload.changed = 1;
}

// A blend with a focus point becomes a shaded radial blend.
void ksFill::ApplyFocusShading(kBroadcastResources& payload) {
  viColor border;
  viColor focus;
  double x = 0.0;
  double y = 0.0;
  if (!IsBlend(Pattern) || !Qry_GradientStops(border, focus, x, y)) return;
  if (border.Brightness == kShadeDark && focus.Brightness == kShadeLight) return;
  // Read before the lists are cleared. A radial blend without a stored angle reports 15 degrees
  // here, and that angle is then stored as an entry.
  const double rotation = Qry_FillRotation();
  ClearLists();
  // Both radial codes end up as kBlendRadial. The assignment has to precede SetFocusPoint, which
  // does nothing for patterns that are not radial.
  Pattern = kBlendRadial;
  ColorAt(kKeyBorder) = WithBrightness(border, kShadeDark);
  ColorAt(kKeyFocus) = WithBrightness(focus, kShadeLight);
  SetFocusPoint(x, y);
  SetFillRotation(rotation);
  payload.changed = 1;
}
