// The DXF import: the entities of a block or of the ENTITIES section, one shape each.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "document/dxf/DxfImporter.h"
#include "foundation/SPoint.h"
#include "foundation/TextRoutines.h"
#include "fw/core/LogFont.h"
#include "model/cmd/EditorServices.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

using dxf_detail::ReadDouble;
using dxf_detail::ReadInteger;
using dxf_detail::RoundLogical;

namespace {

// Two pi to eight decimals. NormaliseAngle adds or takes off this turn, while the comparison of
// directions in BuildArc uses the full-precision constant.
constexpr double kTurn = 6.28318531;
// Half a degree in radians. Angles this close to 0 or to a whole turn count as 0.
constexpr double kAngleSnap = 0.0087266465;
// Two degrees in radians, the largest gap that BuildArc closes into a full circle.
constexpr double kFullTurnGap = 0.03490658503988659;
constexpr double kDegrees = std::numbers::pi / 180.0;
// Insert scales are held within these; larger ones would push coordinates past 32 bits anyway.
constexpr double kMaxInsertScale = 1e6;

// Property numbers under which ReadBlocks keeps a block's base point on its shape. ReadBlocks
// writes the same two as plain 502 and 503, so both places must change together.
constexpr std::uint16_t kPropBaseX = 502;
constexpr std::uint16_t kPropBaseY = 503;

// The entity names BuildEntities acts on; others are skipped before their record is collected. A
// new kind needs an entry here and a branch in BuildEntity. VERTEX is left out because
// BuildPolyline reads the vertices itself.
constexpr std::wstring_view kKinds[] = {L"POINT",   L"TEXT",     L"LINE",       L"ARC",   L"CIRCLE",
                                        L"ELLIPSE", L"POLYLINE", L"LWPOLYLINE", L"INSERT"};

// Brings sums made in 64 bits back to a coordinate: a value outside the 32-bit range becomes the
// nearest limit instead of wrapping round.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Truncated, raised by 1 when the fraction exceeds a half; held within 32 bits.
std::int32_t RoundHalfDown(double value) {
  // Written as a negated comparison so that NaN, for which each comparison is false, also gives 0.
  if (!(value > 0)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  const double whole = std::floor(value);
  // The test is strict, so an exact half goes down: 2.5 gives 2 and 2.51 gives 3.
  return static_cast<std::int32_t>(value - whole > 0.5 ? whole + 1 : whole);
}

// Brings an angle into one turn, adding or taking off at most four turns, then snaps the ends: -90
// degrees becomes 270, and both 0.3 and 359.7 degrees become 0.
double NormaliseAngle(double radians) {
  for (int i = 0; i < 4; ++i) {
    if (radians < 0) {
      radians += kTurn;
    } else if (radians > kTurn) {
      radians -= kTurn;
    }
  }
  if (radians < kAngleSnap || std::fabs(radians - kTurn) < kAngleSnap) return 0.0;
  return radians;
}

// Picks the shape for a run of points. Fewer than two give null, and exactly two give a single
// line even when the run is flagged as closed. Three or more become a polygon when closed and
// otherwise an open chain.
std::unique_ptr<kShape> PolyShape(const SPointArray& points, bool closed) {
  if (points.GetSize() < 2) return nullptr;
  if (points.GetSize() == 2) {
    return std::make_unique<kLnWrap>(olLn(points[0], points[1]));
  }
  if (closed) {
    return std::make_unique<kCfWrap>(std::make_unique<cfPolyg>(olPolyArc(points)));
  }
  auto chain = std::make_unique<olPolyArc>(points);
  chain->Retrace();
  return std::make_unique<kLnWrap>(std::move(chain));
}

}  // namespace

double CDxfImporter::CoordinateDivisor(std::size_t start, std::wstring_view terminator) const {
  double x = 0;
  double y = 0;
  bool anyX = false;
  for (std::size_t i = start; i < m_pairs.size(); ++i) {
    const CDxfPair& pair = *m_pairs[i];
    if (pair.m_nCode == 0 && pair.m_strValue == terminator) break;
    if (pair.m_nCode == 10) {
      x = ReadDouble(pair.m_strValue);
      anyX = true;
    } else if (pair.m_nCode == 20) {
      y = ReadDouble(pair.m_strValue);
    }
  }
  const double factor =
      anyX ? RoundLogical(UnitFactor() * (scale_ != nullptr ? scale_->divisor : 1)) : 1.0;
  const double v = std::max(x, y);
  const double logical = v * factor;
  // Coordinates that fit 32 bits need no reduction. Beyond that the divisor is the next whole
  // number that brings the value back into range: 5,000,000,000 divided by 2,147,483,647 is about
  // 2.33, so the result is 3. NaN also gives 1, as RoundLogical later turns it into 0.
  if (std::isnan(logical) || (logical >= -2147483648.0 && logical <= 2147483647.0)) return 1.0;
  return std::max(2.0, std::ceil(std::fabs(v) * factor / 2147483647.0));
}

// Builds a shape for each supported entity from start up to the terminator and returns the
// terminator's index, or the last index when there is none, so that ReadBlocks can go on from
// there. With reduce, used for the ENTITIES section, coordinates are divided to fit and progress
// is shown; blocks are built at full size. After a stop by the shape bound the list comes back
// empty and overBound_ is set.
std::size_t CDxfImporter::BuildEntities(std::size_t start, std::wstring_view terminator,
                                        std::vector<std::unique_ptr<kShape>>& shapes, bool reduce) {
  shapes.clear();
  // The subtraction in the next line would wrap round on an empty list.
  if (m_pairs.empty()) return 0;
  std::size_t end = m_pairs.size() - 1;
  // Stays 0 for blocks. ToLogicalReduced and BuildInsert raise a divisor below 1 to 1, so 0 means
  // no reduction.
  double divisor = 0;
  if (reduce) {
    divisor = CoordinateDivisor(start, terminator);
    for (std::size_t i = start; i < m_pairs.size(); ++i) {
      if (m_pairs[i]->m_nCode == 0 && m_pairs[i]->m_strValue == terminator) {
        end = i;
        break;
      }
    }
    const std::size_t count = end >= start ? end - start + 1 : 0;
    progress_ = EditorServices::Get().BeginProgress(
        static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max())));
  }
  for (std::size_t i = start; i <= end; ++i) {
    if (reduce && progress_) progress_->Step();
    const CDxfPair& pair = *m_pairs[i];
    // Group code 0 starts an entity. The pairs that belong to it are picked up by Collect or by
    // the builders, so the loop merely steps over them.
    if (pair.m_nCode != 0) continue;
    if (pair.m_strValue == terminator) {
      progress_.reset();
      return i;
    }
    if (std::find(std::begin(kKinds), std::end(kKinds), pair.m_strValue) == std::end(kKinds)) {
      continue;
    }
    const Record record = Collect(i);
    // Most entities weigh one shape. BuildInsert raises this to the weight of the whole block, and
    // it must be reset here or the next entity would inherit that weight.
    insertWeight_ = 1;
    std::unique_ptr<kShape> shape = BuildEntity(pair.m_strValue, i, record, divisor);
    if (!overBound_ && shape) Count(insertWeight_);
    // Tested again after Count, because either BuildInsert or Count itself can have reached a
    // bound. The shapes built so far are dropped, so a partial drawing is never returned.
    if (overBound_) {
      shapes.clear();
      progress_.reset();
      return end;
    }
    if (!shape) continue;

    const bool insert = pair.m_strValue == L"INSERT";
    viColor own;
    // An insert whose block brought a line colour of its own, as ReadBlocks sets from the block's
    // code 62, keeps it; neither the layer nor the insert's own code 62 replaces it.
    const bool ownLine = insert && shape->GetStyle().Qry_LineColor(own) && own.IsColor();
    bool coloured = false;
    std::int32_t colour = 0;
    if (!ownLine) {
      // The layer colour comes first and the entity's own code 62 then overrides it, so the order
      // of these two lookups matters.
      if (const auto layer = record.find(8); layer != record.end()) {
        if (const auto known = m_layers.find(layer->second->m_strValue); known != m_layers.end()) {
          colour = known->second->m_crColor;
          coloured = true;
        }
      }
      if (const auto index = record.find(62); index != record.end()) {
        colour = ToColor(*index->second);
        coloured = true;
        // Remembered by address for ReadBlocks. The address stays right when the pointer moves
        // into the list below, since the shape itself does not move.
        ownColour_.insert(shape.get());
      }
    }
    if (coloured) {
      // A text box takes the colour on its text; other shapes take it on their line.
      if (dynamic_cast<kCfTxt*>(shape.get()) != nullptr) {
        if (ksText* text = shape->GetStyle().Qry_Text()) text->SetTextColor(viColor(colour, 0));
      } else {
        shape->GetStyle().SetLineColorRgb(colour, 0);
      }
    }
    shapes.push_back(std::move(shape));
  }
  progress_.reset();
  return end;
}

std::unique_ptr<kShape> CDxfImporter::BuildEntity(const std::wstring& kind, std::size_t index,
                                                  const Record& record, double divisor) {
  // A missing code reads as 0, so an entity without, say, code 20 lies at y = 0 instead of being
  // refused.
  const auto value = [&](std::int32_t code) -> std::int32_t {
    const auto it = record.find(code);
    return it != record.end() ? ToLogicalReduced(*it->second, divisor) : 0;
  };
  if (kind == L"POINT") {
    // Set by ReadHeader from $PDMODE, which also builds the marker cloned here. The header must
    // therefore be read before any entity.
    if (m_bImportPoints != 1) return nullptr;
    std::unique_ptr<kShape> marker = m_symPoint->Clone(nullptr);
    marker->MoveCenterTo(SPoint(value(10), value(20)));
    return marker;
  }
  if (kind == L"LINE") {
    return std::make_unique<kLnWrap>(
        olLn(SPoint(value(10), value(20)), SPoint(value(11), value(21))));
  }
  if (kind == L"CIRCLE") {
    return std::make_unique<kCfWrap>(
        std::make_unique<cfCirc>(SPoint(value(10), value(20)), value(40)));
  }
  if (kind == L"ARC") return BuildArc(record, divisor);
  if (kind == L"ELLIPSE") return BuildEllipse(record, divisor);
  if (kind == L"POLYLINE") return BuildPolyline(index, record, divisor);
  if (kind == L"LWPOLYLINE") return BuildLwPolyline(index, record, divisor);
  if (kind == L"TEXT") return BuildText(record, divisor);
  if (kind == L"INSERT") return BuildInsert(record, divisor);
  return nullptr;
}

// Turns centre, radius and two angles in degrees into a counter-clockwise arc, or into a full
// circle when the sweep lacks less than two degrees of a whole turn.
std::unique_ptr<kShape> CDxfImporter::BuildArc(const Record& record, double divisor) const {
  const auto value = [&](std::int32_t code) -> std::int32_t {
    const auto it = record.find(code);
    return it != record.end() ? ToLogicalReduced(*it->second, divisor) : 0;
  };
  const auto decimal = [&](std::int32_t code) {
    const auto it = record.find(code);
    const double read = it != record.end() ? ReadDouble(it->second->m_strValue) : 0.0;
    // An infinite angle would make the sine and cosine NaN, so anything not finite counts as 0
    // degrees.
    return std::isfinite(read) ? read : 0.0;
  };
  const SPoint centre(value(10), value(20));
  const std::int32_t radius = value(40);
  const double from = NormaliseAngle(decimal(50) * kDegrees);
  const double to = NormaliseAngle(decimal(51) * kDegrees);
  const auto onCircle = [&](double angle) {
    return SPoint(RoundLogical(centre.x + radius * std::cos(angle)),
                  RoundLogical(centre.y + radius * std::sin(angle)));
  };
  const SPoint start = onCircle(from);
  const SPoint end = onCircle(to);
  // The directions are taken again from the rounded end points, because with a small radius the
  // rounding can shift them noticeably from the angles in the file.
  const double startDirection =
      std::atan2(static_cast<double>(start.y) - centre.y, static_cast<double>(start.x) - centre.x);
  const double endDirection =
      std::atan2(static_cast<double>(end.y) - centre.y, static_cast<double>(end.x) - centre.x);
  // The remainder gives the shorter way round, so directions of 1 and 359 degrees are 2 degrees
  // apart and not 358.
  const double apart =
      std::fabs(std::remainder(startDirection - endDirection, 2 * std::numbers::pi));
  // Positive when the end lies just clockwise of the start, which means the counter-clockwise
  // sweep is almost complete. Radius 1000 from 0 to 359 degrees gives start (1000, 0) and end
  // (1000, -17), hence 17000 and a circle. From 0 to 1 degree the sign is negative and the short
  // arc stays.
  const double cross =
      (static_cast<double>(centre.x) - start.x) * (static_cast<double>(end.y) - start.y) -
      (static_cast<double>(centre.y) - start.y) * (static_cast<double>(end.x) - start.x);
  if (apart < kFullTurnGap && cross > 0) {
    return std::make_unique<kCfWrap>(std::make_unique<cfCirc>(centre, radius));
  }
  return std::make_unique<kLnWrap>(
      std::make_unique<olArc>(start, end, olArc::kCounterClockwise, centre));
}

std::unique_ptr<kShape> CDxfImporter::BuildEllipse(const Record& record, double divisor) const {
  const auto value = [&](std::int32_t code) -> std::int32_t {
    const auto it = record.find(code);
    return it != record.end() ? ToLogicalReduced(*it->second, divisor) : 0;
  };
  const auto ratioPair = record.find(40);
  const double ratio = ratioPair != record.end() ? ReadDouble(ratioPair->second->m_strValue) : 0.0;
  const double ax = value(11);
  const double ay = value(21);
  // Codes 11 and 21 give the end of the major axis relative to the centre, so its length is
  // doubled: (300, 400) with ratio 0.5 gives axes of 1000 and 500.
  const double major = 2 * std::hypot(ax, ay);
  const double minor = major * ratio;
  // The negated comparisons also turn away NaN, and a ratio of zero or less builds no shape.
  if (!(major > 0) || !(minor > 0) || !std::isfinite(minor)) return nullptr;
  auto ellipse = std::make_unique<cfEllip>(
      kRect(SPoint(value(10), value(20)), RoundHalfDown(major), RoundHalfDown(minor), 0.0));
  // With ay at 0 the major axis already lies along x. Otherwise the angle is brought into 0 to 2
  // pi: an axis of (300, -400) gives about 306.9 degrees.
  if (ay != 0) {
    double angle = std::atan2(ay, ax);
    if (angle < 0) angle += 2 * std::numbers::pi;
    ellipse->SetRotation(angle);
  }
  return std::make_unique<kCfWrap>(std::move(ellipse));
}

// The vertices follow as entities of their own, so the index of the POLYLINE pair is needed
// besides its record. The caller's loop passes the same VERTEX pairs again and ignores them.
std::unique_ptr<kShape> CDxfImporter::BuildPolyline(std::size_t index, const Record& record,
                                                    double divisor) {
  SPointArray points;
  // The VERTEX entities that follow; anything else ends the run.
  for (std::size_t i = index + 1; i < m_pairs.size(); ++i) {
    const CDxfPair& pair = *m_pairs[i];
    if (pair.m_nCode != 0) continue;
    if (pair.m_strValue != L"VERTEX") break;
    const Record vertex = Collect(i);
    // In DXF the flag value 16 marks a control point of a spline frame, which is not on the drawn
    // line.
    if (const auto flags = vertex.find(70);
        flags != vertex.end() && ReadInteger(flags->second->m_strValue) == 16) {
      continue;
    }
    const auto x = vertex.find(10);
    const auto y = vertex.find(20);
    const SPoint point(x != vertex.end() ? ToLogicalReduced(*x->second, divisor) : 0,
                       y != vertex.end() ? ToLogicalReduced(*y->second, divisor) : 0);
    // Compared after rounding, so neighbours that fall on the same logical point merge. A run that
    // shrinks below two points gives no shape.
    if (points.GetSize() > 0 && points[points.GetSize() - 1] == point) continue;
    points.Add(point);
  }
  const auto flags = record.find(70);
  // Bit 1 means closed; other bits may be set beside it, as in 129.
  const bool closed = flags != record.end() && (ReadInteger(flags->second->m_strValue) & 1) != 0;
  std::unique_ptr<kShape> shape = PolyShape(points, closed);
  if (shape) {
    if (const auto width = record.find(40); width != record.end()) {
      shape->GetStyle().SetLineWeight(ToLogicalReduced(*width->second, divisor));
    }
  }
  return shape;
}

// Codes 10 and 20 repeat for each vertex while a record keeps just the last value of a code, so
// the points are read from the pairs directly. The record serves for the flags and the width.
std::unique_ptr<kShape> CDxfImporter::BuildLwPolyline(std::size_t index, const Record& record,
                                                      double divisor) const {
  SPointArray points;
  bool haveX = false;
  bool haveY = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  for (std::size_t i = index + 1; i < m_pairs.size() && m_pairs[i]->m_nCode != 0; ++i) {
    const CDxfPair& pair = *m_pairs[i];
    if (pair.m_nCode == 10) {
      x = ToLogicalReduced(pair, divisor);
      haveX = true;
    } else if (pair.m_nCode == 20) {
      y = ToLogicalReduced(pair, divisor);
      haveY = true;
    } else {
      continue;
    }
    // A point is added once both halves have been read, and both flags then start afresh. Other
    // codes between the halves do not disturb them.
    if (!haveX || !haveY) continue;
    haveX = false;
    haveY = false;
    const SPoint point(x, y);
    if (points.GetSize() > 0 && points[points.GetSize() - 1] == point) continue;
    points.Add(point);
  }
  const auto flags = record.find(70);
  const bool closed = flags != record.end() && (ReadInteger(flags->second->m_strValue) & 1) != 0;
  std::unique_ptr<kShape> shape = PolyShape(points, closed);
  if (shape) {
    // Code 43 is the constant width of the whole polyline and goes before code 40, the start width
    // of a vertex.
    auto width = record.find(43);
    if (width == record.end()) width = record.find(40);
    if (width != record.end()) {
      shape->GetStyle().SetLineWeight(ToLogicalReduced(*width->second, divisor));
    }
  }
  return shape;
}

std::unique_ptr<kShape> CDxfImporter::BuildText(const Record& record, double divisor) const {
  if (options_.importText != 1) return nullptr;
  const auto value = [&](std::int32_t code) -> std::int32_t {
    const auto it = record.find(code);
    return it != record.end() ? ToLogicalReduced(*it->second, divisor) : 0;
  };
  const auto textPair = record.find(1);
  const std::wstring text = textPair != record.end() ? textPair->second->m_strValue : L"";
  const std::int64_t x = value(10);
  const std::int64_t y = value(20);
  const std::int64_t h = value(40);
  // The box is estimated from the text height and length: a quarter is added to the height, and
  // each character takes two thirds of that. Height 240 with six characters gives 300 by 1200. The
  // sums run in 64 bits because a long text with a large height would overflow 32.
  const std::int64_t high = h + h / 4;
  const std::int64_t wide = (high * static_cast<std::int64_t>(text.size()) * 2) / 3;
  // The rectangle is given by its centre, so half the size is added to make the insertion point a
  // corner of the box.
  auto box = std::make_unique<kCfTxt>(kRect(SPoint(Clamp32(x + wide / 2), Clamp32(y + high / 2)),
                                            Clamp32(wide), Clamp32(high), 0.0));
  fw::LogFont font;
  // The constructor gives the template a text node, and its font is copied here; the default font
  // below serves when there is none.
  if (const ksText* model = m_symTemplate->GetStyle().Qry_Text()) {
    font = model->Font;
  } else {
    InitDefaultLogFont(font);
    const std::wstring face(font.faceName);
    font.height = -240;
    SetLogFontFaceName(font, face.substr(0, 5));
  }
  if (ksText* node = box->GetStyle().GetOrAddText(font, ksText::kAlignLeft, ksText::kAlignTop)) {
    node->SetFont(font);
    node->SetText(text);
  }
  box->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  const SPoint pivot(Clamp32(x), Clamp32(y));
  const auto rotation = record.find(50);
  const double degrees = rotation != record.end() ? ReadDouble(rotation->second->m_strValue) : 0.0;
  // A rotation in code 50 goes first. Without a usable one the direction from the insertion point
  // to codes 11 and 21 is taken: from (0, 0) to (100, 100) the box turns by 45 degrees.
  if (degrees != 0 && std::isfinite(degrees)) {
    box->RotateAbout(degrees * kDegrees, pivot);
  } else if (record.contains(11)) {
    const double angle = std::atan2(static_cast<double>(value(21)) - pivot.y,
                                    static_cast<double>(value(11)) - pivot.x);
    if (angle != 0) box->RotateAbout(angle, pivot);
  }
  return box;
}

// Places a copy of a block already read. An unknown name gives null, so a block can insert only
// blocks defined before it.
std::unique_ptr<kShape> CDxfImporter::BuildInsert(const Record& record, double divisor) {
  const auto name = record.find(2);
  if (name == record.end()) return nullptr;
  const auto found = m_blocks.find(name->second->m_strValue);
  if (found == m_blocks.end()) return nullptr;
  const Block& block = found->second;
  if (block.depth + 1 > kMaxBlockDepth) {
    Stop(ids::strings::kDxfTooDeep, kMaxBlockDepth);
    return nullptr;
  }
  // The bound is checked before the copy is made.
  if (block.weight > options_.maxShapes || shapesBuilt_ > options_.maxShapes - block.weight) {
    Stop(ids::strings::kDxfTooManyShapes, options_.maxShapes);
    return nullptr;
  }
  std::unique_ptr<kShape> clone = block.shape->Clone(nullptr);
  if (!clone) return nullptr;
  // The base point is read and then removed from the copy; the block's own shape keeps it for the
  // next insert.
  std::int32_t baseX = clone->Qry_PropertyInt(kPropBaseX);
  std::int32_t baseY = clone->Qry_PropertyInt(kPropBaseY);
  clone->SetProperty(kPropBaseX, L"");
  clone->SetProperty(kPropBaseY, L"");
  const auto scalePair = record.find(41);
  double scale = scalePair != record.end() ? ReadDouble(scalePair->second->m_strValue) : 1.0;
  if (!std::isfinite(scale)) scale = 1.0;
  // Blocks were built without reduction while the insertion point is reduced, so the scale takes
  // up the divisor: with divisor 3, scale 1 becomes a third.
  scale /= std::max(1.0, divisor);
  if (scale != 0) {
    scale = std::clamp(scale, -kMaxInsertScale, kMaxInsertScale);
    clone->Scale(scale);
    // The base point follows the scaling, as the rotation and the offset below are both measured
    // from it.
    baseX = RoundLogical(baseX * scale);
    baseY = RoundLogical(baseY * scale);
  }
  const SPoint base(baseX, baseY);
  if (const auto rotation = record.find(50); rotation != record.end()) {
    const double degrees = ReadDouble(rotation->second->m_strValue);
    if (std::isfinite(degrees)) clone->RotateAbout(degrees * kDegrees, base);
  }
  const auto value = [&](std::int32_t code) -> std::int64_t {
    const auto it = record.find(code);
    return it != record.end() ? ToLogicalReduced(*it->second, divisor) : 0;
  };
  // Rotation about the base leaves the base in place, so one offset brings it to the insertion
  // point: base 100 at scale 2 is 200, and an insertion at 1000 moves the copy by 800. The
  // difference is taken in 64 bits and then limited.
  clone->Offset(Clamp32(value(10) - baseX), Clamp32(value(20) - baseY));
  insertWeight_ = block.weight;
  // Carries the deepest nesting seen up to ReadBlocks, which adds a level if it groups the shapes.
  blockDepth_ = std::max(blockDepth_, block.depth);
  return clone;
}
