// The street's name label: record, geometry, placement beside the profile, drawing, hit tests.
#include "shapes/streets/SCName.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

// Keeps a text label beside a street's profile: a fraction of the length and a signed sideways
// offset give the centre of the text box. PlaceAt reads both values back from a point, Place
// limits them, and a drop runs one after the other through SettleBeside. The street is reached
// through an installed hook that fills a StreetFrame. Drawing measures the text and resizes the
// box when the size has changed, so bounds and hit tests depend on the last drawing.
FW_IMPLEMENT_SERIAL(kSCName, kStComp, kSCName::kSchema)

namespace {

kSCName::StreetFrameFn streetFrameHook = nullptr;

// The shape one level up the path from the member: the path without the member's own id.
kShape* HolderOf(const kShape& member, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  ShapeIdPath path = machine.Qry_Path();
  if (drawing == nullptr) return nullptr;
  // With member 7, the path 2, 5, 7 becomes 2, 5; a path that already ends at the holder is used
  // whole, and a path of the member alone gives null.
  if (!path.empty() && path.back() == member.GetId()) path.pop_back();
  if (path.empty()) return nullptr;
  return drawing->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
}

}  // namespace

kSCName::StreetFrameFn kSCName::SetStreetFrameHook(StreetFrameFn hook) {
  return std::exchange(streetFrameHook, hook);
}

bool kSCName::Qry_StreetFrame(kShape& shape, StreetFrame& frame) {
  // A hook that answers true without a profile is refused as well, so callers can use
  // frame.profile unchecked after a true answer.
  return streetFrameHook != nullptr && streetFrameHook(shape, frame) && frame.profile != nullptr;
}

kSCName::kSCName() = default;

kSCName::kSCName(const std::wstring& text, kDrawing* drawing, const ShapeIdPath& streetPath) {
  Style.SetLineColor(viColor(viColor::kNone, 0));
  Style.SetFillColor(viColor(viColor::kWhite, 0), ksFill::kSolid);
  fw::LogFont font;
  InitDefaultLogFont(font);
  font.height = kNewFontHeight;
  font.charSet = kNewFontCharSet;
  const ksText* drawingText = drawing != nullptr ? drawing->GetStyle().Qry_Text() : nullptr;
  if (drawingText != nullptr) {
    Style.AddTextCopy(*drawingText);
    if ((drawingText->IncludeBits & ksText::kIncludeFont) != 0) font = drawingText->Font;
  }
  ksText* node = Style.GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop);
  node->SetFont(font);
  if (node->TheText != text) node->SetText(text);
  node->SetTextBkColor(viColor(viColor::kNone, 0));
  // The node's own background and alignments, which copies of the style carry along.
  node->IncludeBits |=
      ksText::kIncludeBkColor | ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert;
  if (drawing == nullptr || streetPath.empty()) return;
  kShape* street = drawing->Qry_ShapeByIdPath(streetPath, 0, static_cast<int>(streetPath.size()));
  StreetFrame frame;
  if (street == nullptr || !Qry_StreetFrame(*street, frame)) return;
  // Halved as an integer first: a lane of 25 gives 12. The positive sign puts the label left of
  // the profile's direction.
  sideOffset_ = static_cast<double>(frame.laneWidth / 2);
  Place(*frame.profile, 2.5 * frame.laneWidth + 0.5 * frame.totalRegionWidth);
}

kSCName::~kSCName() = default;

void kSCName::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kStComp::Serialize(archive);
  kSCName::SerializeState(archive);
}

void kSCName::SerializeState(fw::Archive& archive) {
  textBox_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << alongFraction_ << sideOffset_;
  } else {
    archive >> alongFraction_ >> sideOffset_;
  }
}

std::unique_ptr<kShape> kSCName::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kSCName>();
  copy->textBox_.CopyGeometry(cfRect(SPoint(0, 0), 200, 100, 0.0));
  copy->CopyAttributes(*this);
  // Takes the place of the 200 by 100 box set before the attributes were copied. The last measured
  // text size is not copied, so the clone measures again at its first drawing.
  copy->textBox_.CopyGeometry(textBox_);
  copy->textBox_.RecalcCorners();
  copy->alongFraction_ = alongFraction_;
  copy->sideOffset_ = sideOffset_;
  return copy;
}

std::wstring kSCName::Qry_Text() const {
  const ksText* text = Style.Qry_Text();
  return text == nullptr ? std::wstring() : text->TheText;
}

// ---- Geometry ----

void kSCName::Transform(const kMatrix& matrix) { textBox_.Transform(matrix); }

void kSCName::Offset(std::int32_t dx, std::int32_t dy) { textBox_.Offset(dx, dy); }

void kSCName::RotateAbout(double radians, const SPoint& pivot) {
  textBox_.RotateAbout(radians, pivot);
}

void kSCName::FlipHorizontalAbout(std::int32_t x) { textBox_.FlipHorizontalAbout(x); }

void kSCName::FlipVerticalAbout(std::int32_t y) { textBox_.FlipVerticalAbout(y); }

void kSCName::Scale(double factor) {
  Style.Scale(factor);
  sideOffset_ *= factor;
  textBox_.Scale(factor);
}

// ---- Placement ----

void kSCName::MoveToFraction(const outlineFigure& profile) {
  const double length = profile.Qry_Length();
  textBox_.MoveCenterTo(profile.Qry_PointTangentAt(length * alongFraction_, sideOffset_, nullptr));
}

void kSCName::Place(const outlineFigure& profile, double distance) {
  const double length = profile.Qry_Length();
  const double height = textBox_.Qry_Height();
  // A box under 1 high or a profile without length keeps the fraction within 0 to 1, which also
  // avoids dividing by zero. Otherwise height 50 on length 1000 gives a beyond of 0.1 and a range
  // from -0.1 to 1.1.
  if (height < 1.0 || length <= 0.0) {
    alongFraction_ = std::clamp(alongFraction_, 0.0, 1.0);
  } else {
    const double beyond = 2.0 * height / length;
    alongFraction_ = std::clamp(alongFraction_, -beyond, 1.0 + beyond);
  }
  MoveToFraction(profile);
  // The corners are read after the move above. The smallest of their distances is tested, so one
  // corner within the limit is enough to leave the offset alone.
  double nearest = std::numeric_limits<double>::max();
  for (const SPoint& corner : textBox_.Rect().corners) {
    nearest = std::min(nearest, corner.Distance(profile.Qry_NearestPoint(corner)));
  }
  if (nearest <= distance) return;
  // Drawn in toward the profile, never across it.
  const double magnitude = std::max(0.0, std::fabs(sideOffset_) - (nearest - distance));
  // With offset -300, nearest 250 and a limit of 200, the magnitude is 250 and the offset becomes
  // -250, on the same side.
  sideOffset_ = std::copysign(magnitude, sideOffset_);
  MoveToFraction(profile);
}

void kSCName::PlaceAt(const outlineFigure& profile, const SPoint& point) {
  const SPoint nearest = profile.Qry_NearestPoint(point);
  const double length = profile.Qry_Length();
  alongFraction_ = length > 0.0 ? profile.Qry_DistanceFromStart(nearest) / length : 0.0;
  const double distance = point.Distance(nearest);
  const SPoint left = profile.Qry_OffsetPoint(nearest, distance);
  const SPoint right = profile.Qry_OffsetPoint(nearest, -distance);
  // A distance has no sign, so a point on each side is tried and the closer one decides; a tie
  // goes to the positive side.
  sideOffset_ = point.Distance(right) < point.Distance(left) ? -distance : distance;
  MoveToFraction(profile);
}

void kSCName::SettleBeside(const StreetFrame& street) {
  if (street.profile == nullptr) return;
  // PlaceAt must come first: it turns the dropped position into fraction and offset, which Place
  // then limits.
  PlaceAt(*street.profile, textBox_.Qry_Center());
  Place(*street.profile, static_cast<double>((street.totalRegionWidth + street.laneWidth) / 2));
}

void kSCName::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {
  // SettleBeside starts from the box's centre, so the base class handles the drop first.
  kShape::Ntfy_dragEnd(event, machine);
  kShape* holder = HolderOf(*this, machine);
  StreetFrame street;
  if (holder != nullptr && Qry_StreetFrame(*holder, street)) SettleBeside(street);
}

// ---- Drawing ----

fw::Size kSCName::MeasureText(SDC& dc) const {
  const std::wstring text = Qry_Text();
  fw::Size size = dc.TextExtent(text.empty() ? std::wstring_view(L"X") : std::wstring_view(text));
  // At least 1 by 1, so a measured size never equals the zeros that lastTextWidth_ and
  // lastTextHeight_ start with.
  if (size.cx <= 0 || size.cy <= 0) size = fw::Size{1, 1};
  return size;
}

// The label's style must already be on the context, since the extent and the alignments are read
// from it; Rira and Qry_ExtentRect open a style scope first.
LRect kSCName::Qry_TextBox(SDC& dc) const {
  fw::Size size = MeasureText(dc);
  const ksText* text = Style.Qry_Text();
  if (text != nullptr && text->MarginPts != 0) {
    // The frame: room for the margins the text's layout takes off the box again, and 2.
    LRect inset{0, size.cy, size.cx, 0};
    text->ApplyMargins(inset, size.cy);
    // If margins cut a width of 100 to 80, the box becomes 100 + 20 + 2 = 122 wide.
    size.cx += size.cx - (inset.right - inset.left) + 2;
    size.cy += size.cy - (inset.top - inset.bottom) + 2;
  }
  const LRect bound = Qry_BoundRect();
  const std::int32_t cx = bound.left + (bound.right - bound.left) / 2;
  const std::int32_t cy = bound.bottom + (bound.top - bound.bottom) / 2;
  // The right edge is taken from the left plus the width, so odd sizes survive: width 5 about 10
  // runs from 8 to 13.
  LRect box{cx - size.cx / 2, cy + size.cy / 2, cx - size.cx / 2 + size.cx,
            cy + size.cy / 2 - size.cy};
  if (dc.textAlignH == ksText::kAlignLeft) {
    // The right edge shifts before left is overwritten, because the shift is worked out from the
    // old left.
    box.right += bound.left - box.left;
    box.left = bound.left;
  } else if (dc.textAlignH == ksText::kAlignRight) {
    box.left += bound.right - box.right;
    box.right = bound.right;
  }
  if (dc.textAlignV == ksText::kAlignTop) {
    box.bottom += bound.top - box.top;
    box.top = bound.top;
  } else if (dc.textAlignV == ksText::kAlignBottom) {
    box.top += bound.bottom - box.bottom;
    box.bottom = bound.bottom;
  }
  return box;
}

void kSCName::Rira(SDC& dc) {
  ksText* text = Style.Qry_Text();
  if (text == nullptr || text->TheText.empty()) return;
  SDCStyleScope scope(dc, Style);
  const fw::Size size = MeasureText(dc);
  if (size.cx != lastTextWidth_ || size.cy != lastTextHeight_) {
    const LRect box = Qry_TextBox(dc);
    const SPoint centre(box.left + (box.right - box.left) / 2,
                        box.bottom + (box.top - box.bottom) / 2);
    textBox_.CopyGeometry(
        cfRect(centre, box.right - box.left, box.top - box.bottom, textBox_.Qry_Rotation()));
    lastTextWidth_ = size.cx;
    lastTextHeight_ = size.cy;
  }
  const double rotation = textBox_.Qry_Rotation();
  LRect target;
  if (rotation != 0.0) {
    // The target is the box before turning, with the halves rounded up (101 gives 51), because a
    // turned box's bounding rectangle would not have the text's own size.
    const SPoint centre = textBox_.Qry_Center();
    const std::int32_t halfWidth = (textBox_.Qry_Width() + 1) / 2;
    const std::int32_t halfHeight = (textBox_.Qry_Height() + 1) / 2;
    target = LRect{centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth,
                   centre.y - halfHeight};
  } else {
    target = textBox_.Qry_BoundRect();
  }
  text->LayoutText(dc, target, rotation);
}

void kSCName::RiraActive(SDC& dc) { textBox_.RiraActive(dc); }

void kSCName::RiraSelected(SDC& dc, int /*mode*/) { textBox_.RiraPlain(dc); }

// ---- Queries ----

LRect kSCName::Qry_BoundRect() const { return textBox_.Qry_BoundRect(); }

LRect kSCName::Qry_ExtentRect(SDC* dc, int flag) const {
  if (flag == 0 || dc == nullptr) return textBox_.Qry_BoundRect2();
  SDCStyleScope scope(*dc, Style);
  return Qry_TextBox(*dc);
}

bool kSCName::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (textBox_.Qry_ContainsPoint(point)) return true;
  // Half the effective line weight in whole units, plus 1.
  tolerance = std::max(tolerance, static_cast<double>(Style.Qry_LineWeight() / 2 + 1));
  // Rounded up so that this quick test cannot reject a point that Qry_OnEdge would accept.
  const auto grow = static_cast<std::int32_t>(std::ceil(tolerance));
  const LRect bound = textBox_.Qry_BoundRect();
  if (point.x < bound.left - grow || point.x > bound.right + grow ||
      point.y < bound.bottom - grow || point.y > bound.top + grow)
    return false;
  return textBox_.Qry_OnEdge(point, tolerance);
}

double kSCName::Qry_Distance(const SPoint& point) const { return textBox_.Qry_Distance(point); }
