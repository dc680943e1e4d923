// The articulated symbol's pose: the rebuild from definition, matrix and events, the walks that
// carry a part's movement to the parts below it, the leader, aiming a part at a point and the
// text placeholder's frame.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "foundation/FreeSub.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureMath.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

namespace {

// Poses a definition (parts_, joints_, matrix_) by a list of stretch and turn events; the result
// is displayParts_ and the curPoint of the joints. Rebuild starts over from the definition,
// applies the stretches and then the turns, and after each event walks the joints so that the
// parts below follow. A joint links parentId to childId, with childId 0 for an end that carries no
// part. The leader and text queries read the last rebuild, while aiming edits events_ and can
// leave a turn that shows only after another Rebuild.
constexpr double kTurnStep = 6.28318531;
constexpr double kHalfDegree = 0.0087266465;
constexpr double kThreeQuarterTurn = 4.71238898038469;
// Flag word 1 of the text placeholder.
constexpr std::uint32_t kFlagTextNoRotate = 0x10;
constexpr std::uint32_t kFlagTextInvertOK = 0x20;

// Records the id and returns true the first time, false for a repeat. The walks rely on this to
// end when joints form a loop.
bool Visit(std::vector<std::int32_t>& visited, std::int32_t id) {
  for (const std::int32_t seen : visited) {
    if (seen == id) return false;
  }
  visited.push_back(id);
  return true;
}

// Row-vector scaling about the point.
kMatrix ScalingAbout(double sx, double sy, const SPoint& p) {
  kMatrix m;
  m.SetTranslation(0, 0);
  m.At(0, 0) = sx;
  m.At(1, 1) = sy;
  // The translation row keeps p in place: with sx 2 and p.x 100 it is -100, so x 100 maps to 200 -
  // 100 = 100 and x 150 maps to 200.
  m.At(2, 0) = (1.0 - sx) * p.x;
  m.At(2, 1) = (1.0 - sy) * p.y;
  return m;
}

}  // namespace

// Returns the first joint in list order that has the part as its child, the point its events
// stretch and turn it about. joints_ keeps ownership; on null the events skip the part.
kArticConn* kArtic::PivotJoint(std::int32_t partId) const {
  for (const auto& joint : joints_) {
    if (joint->childId == partId) return joint.get();
  }
  return nullptr;
}

// Returns the first joint in list order below the part. When a part carries several, this one
// alone sets the axis of a stretch and the direction of an aim.
kArticConn* kArtic::FarJoint(std::int32_t partId) const {
  for (const auto& joint : joints_) {
    if (joint->parentId == partId) return joint.get();
  }
  return nullptr;
}

void kArtic::Rebuild() {
  // The scope object outlives the call, so its destructor runs after the pose is complete, and
  // also when RebuildHeld throws.
  const HeldDisplayScope release{*this};
  RebuildHeld();
}

void kArtic::ReleaseDisplays() {
  for (const auto& part : displayParts_.Members()) {
    if (auto* symbol = dynamic_cast<kRSymb*>(part.get())) symbol->ReleaseDisplay();
  }
}

void kArtic::RebuildHeld() {
  if (matrix_.Rows() != 3 || matrix_.Cols() != 3) SetIdentity();
  displayParts_ = parts_;
  // Placed-symbol parts build their display copies once, after the pose.
  for (const auto& part : displayParts_.Members()) {
    if (auto* symbol = dynamic_cast<kRSymb*>(part.get())) symbol->HoldDisplay();
  }
  for (const auto& part : displayParts_.Members()) part->Transform(matrix_);
  for (const auto& part : displayParts_.Members()) part->InheritStyle(&Style);
  // The joints go through the same matrix as the parts, so both are in one frame before an event
  // measures an angle. Resetting from defPoint keeps the movement of earlier rebuilds from adding
  // up.
  for (const auto& joint : joints_) {
    joint->curPoint = joint->defPoint;
    matrix_.Transform(joint->curPoint);
  }
  // Stretches run before any turn, whatever their place in events_. Among themselves list order
  // counts, because each one reads the curPoint values that earlier ones moved.
  for (const auto& event : events_) {
    const auto* stretch = dynamic_cast<const kArticEvCS*>(event.get());
    if (stretch == nullptr) continue;
    const kArticConn* pivot = PivotJoint(stretch->partId);
    const kArticConn* far = FarJoint(stretch->partId);
    kShape* part = DisplayPart(stretch->partId);
    if (pivot == nullptr || far == nullptr || part == nullptr) continue;
    const SPoint p = pivot->curPoint;
    const double theta = AngleOfLine(p, far->curPoint);
    // Turning by theta, scaling and turning back makes scaleX act along the line from pivot to far
    // joint and scaleY across it.
    part->RotateAbout(theta, p);
    // A copy of the far point takes the same three steps to find where the stretch puts it.
    // far->curPoint must stay untouched here, since OffsetDownstream moves it by the difference.
    SPoint f = far->curPoint;
    f.RotateAbout(theta, p);
    const kMatrix scaling = ScalingAbout(stretch->scaleX, stretch->scaleY, p);
    part->Transform(scaling);
    scaling.Transform(f);
    part->RotateAbout(-theta, p);
    f.RotateAbout(-theta, p);
    // The parts below are shifted, not scaled: if the far point goes from x 150 to x 200, they and
    // their joints move by 50.
    OffsetDownstream(stretch->partId, WrapToInt32(std::int64_t{f.x} - far->curPoint.x),
                     WrapToInt32(std::int64_t{f.y} - far->curPoint.y));
  }
  for (const auto& event : events_) {
    const auto* turn = dynamic_cast<const kArticEvCR*>(event.get());
    if (turn == nullptr) continue;
    const kArticConn* pivot = PivotJoint(turn->partId);
    kShape* part = DisplayPart(turn->partId);
    if (pivot == nullptr || part == nullptr) continue;
    const SPoint p = pivot->curPoint;
    part->RotateAbout(turn->angle, p);
    RotateDownstream(turn->partId, turn->angle, p);
  }
  // The first flagged part in list order becomes the leader; 0 stands for no leader and makes the
  // leader queries fail.
  leaderId_ = 0;
  for (const auto& part : displayParts_.Members()) {
    if ((part->GetFlags() & kFlagProjComp) != 0) {
      leaderId_ = part->Qry_Id();
      break;
    }
  }
}

// ---- Walks below a part (each stops at a part it has visited) ----

void kArtic::RotateDownstream(std::int32_t partId, double angle, const SPoint& pivot) {
  // The starting part counts as visited because the caller has already turned it; a loop of joints
  // must not turn it again.
  std::vector<std::int32_t> visited{partId};
  std::vector<std::int32_t> pending{partId};
  while (!pending.empty()) {
    const std::int32_t id = pending.back();
    pending.pop_back();
    for (const auto& joint : joints_) {
      if (joint->parentId != id) continue;
      // The joint point moves before the child is looked at, so free ends and joints to a missing
      // or already visited child still follow. An id is pushed at most once, hence a joint moves
      // at most once per walk.
      joint->curPoint.RotateAbout(angle, pivot);
      if (joint->childId == 0) continue;
      kShape* child = DisplayPart(joint->childId);
      if (child == nullptr || !Visit(visited, joint->childId)) continue;
      child->RotateAbout(angle, pivot);
      pending.push_back(joint->childId);
    }
  }
}

void kArtic::OffsetDownstream(std::int32_t partId, std::int32_t dx, std::int32_t dy) {
  std::vector<std::int32_t> visited{partId};
  std::vector<std::int32_t> pending{partId};
  while (!pending.empty()) {
    const std::int32_t id = pending.back();
    pending.pop_back();
    for (const auto& joint : joints_) {
      if (joint->parentId != id) continue;
      joint->curPoint.x = WrapToInt32(std::int64_t{joint->curPoint.x} + dx);
      joint->curPoint.y = WrapToInt32(std::int64_t{joint->curPoint.y} + dy);
      if (joint->childId == 0) continue;
      kShape* child = DisplayPart(joint->childId);
      if (child == nullptr || !Visit(visited, joint->childId)) continue;
      child->Offset(dx, dy);
      pending.push_back(joint->childId);
    }
  }
}

void kArtic::RiraSelectedDownstream(SDC& dc, std::int32_t partId, int mode) {
  std::vector<std::int32_t> visited{partId};
  std::vector<std::int32_t> pending{partId};
  while (!pending.empty()) {
    const std::int32_t id = pending.back();
    pending.pop_back();
    kShape* part = DisplayPart(id);
    for (const auto& joint : joints_) {
      // A missing part is noticed only when its id is popped; its joints are then passed over and
      // the walk goes no further below it.
      if (joint->parentId != id || part == nullptr) continue;
      part->RiraSelected(dc, mode);
      if (joint->childId != 0 && Visit(visited, joint->childId)) {
        pending.push_back(joint->childId);
      }
    }
  }
}

// ---- Leader ----

kLnWrap* kArtic::Qry_LeaderDefPart() const {
  if (leaderId_ == 0) return nullptr;
  kShape* part = DefinitionPart(leaderId_);
  return part != nullptr ? dynamic_cast<kLnWrap*>(part) : nullptr;
}

kLnWrap* kArtic::Qry_LeaderPart() const {
  if (leaderId_ == 0) return nullptr;
  kShape* part = DisplayPart(leaderId_);
  return part != nullptr ? dynamic_cast<kLnWrap*>(part) : nullptr;
}

bool kArtic::Qry_LeaderTip(SPoint& out) const {
  if (Qry_LeaderPart() == nullptr) return false;
  // The tip is the far joint's point, not one read from the line itself. out is left unchanged
  // when the result is false.
  const kArticConn* far = FarJoint(leaderId_);
  if (far == nullptr) return false;
  out = far->curPoint;
  return true;
}

// ---- Aiming ----

void kArtic::AimPartAt(std::int32_t partId, const SPoint& target) {
  // Walking backwards lets erase return the position after the removed event, from which the next
  // step down continues. Events of both kinds go, so a new aim replaces the old one.
  for (auto it = events_.end(); it != events_.begin();) {
    --it;
    if ((*it)->partId == partId) it = events_.erase(it);
  }
  const kArticConn* pivot = PivotJoint(partId);
  const kArticConn* far = FarJoint(partId);
  if (pivot == nullptr || far == nullptr) return;
  // The length is measured on the definition points under the matrix, free of any event, because
  // the scale factor applies to the unstretched part. A length of 100 and a reach of 250 give 2.5.
  SPoint pd = pivot->defPoint;
  SPoint fd = far->defPoint;
  matrix_.Transform(pd);
  matrix_.Transform(fd);
  const double length = pd.Distance(fd);
  const double reach = pd.Distance(target);
  if (length > 0.0) {
    events_.push_back(std::make_unique<kArticEvCS>(partId, reach / length, 1.0));
    Rebuild();
  }
  // The rebuild keeps the joints (only their points move).
  double r = AngleOfLine(pd, fd) - AngleOfLine(pivot->curPoint, target);
  int steps = 0;
  // Brings the turn into 0 to one full turn: -1.5 becomes about 4.783. The step limit bounds the
  // loop for far-off values, which are then set to 0 below.
  while ((r < 0.0 || r > kTurnStep) && steps < 4) {
    r += r < 0.0 ? kTurnStep : -kTurnStep;
    ++steps;
  }
  // Turns within half a degree of none or of a full turn are dropped: 6.28 is only about 0.003
  // short of a full turn, so no event is added.
  if (r < 0.0 || r > kTurnStep || r < kHalfDegree || kTurnStep - r < kHalfDegree) r = 0.0;
  if (r != 0.0) events_.push_back(std::make_unique<kArticEvCR>(partId, r));
}

void kArtic::AimLeaderAt(const SPoint& target) {
  if (Qry_LeaderPart() == nullptr) return;
  // The id is copied because the Rebuild inside AimPartAt resets leaderId_ and finds it again.
  const std::int32_t leader = leaderId_;
  std::size_t count = 0;
  for (const auto& joint : joints_) count += joint->parentId == leader ? 1 : 0;
  for (std::size_t i = 0; i < count; ++i) AimPartAt(leader, target);
}

// ---- Text placeholder ----

bool kArtic::Qry_TextFrame(LRect& frame, double& rotation, bool& constrain) const {
  for (const auto& part : displayParts_.Members()) {
    if (part->Qry_PropertyInt(kPropTxtPosn) != kTextPlaceholder) continue;
    const auto* wrap = dynamic_cast<const kCfWrap*>(part.get());
    if (wrap == nullptr || wrap->Figure() == nullptr) continue;
    const std::unique_ptr<cfRect> oriented = wrap->Figure()->Qry_OrientedRect();
    if (!oriented) continue;
    const kRect& r = oriented->Rect();
    // Half sizes are rounded up so the frame never falls short of the rectangle: width 5 gives 3,
    // and a centre at x 10 gives 7 to 13. Top is the larger y.
    const std::int64_t hw = (std::int64_t{r.width} + 1) / 2;
    const std::int64_t hh = (std::int64_t{r.height} + 1) / 2;
    frame.left = static_cast<std::int32_t>(r.centre.x - hw);
    frame.right = static_cast<std::int32_t>(r.centre.x + hw);
    frame.top = static_cast<std::int32_t>(r.centre.y + hh);
    frame.bottom = static_cast<std::int32_t>(r.centre.y - hh);
    constrain = part->Qry_Flag(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption) != 0;
    rotation = r.rotation;
    if (rotation != 0.0 && part->Qry_Flag(kFlagWordMain, kFlagTextNoRotate) != 0) rotation = 0.0;
    // Text that would read upside down is turned by half a turn: 3.0 becomes about -0.14, so the
    // result can be negative. Exactly a quarter turn is left as it is.
    if (part->Qry_Flag(kFlagWordMain, kFlagTextInvertOK) == 0 && rotation > std::numbers::pi / 2 &&
        rotation < kThreeQuarterTurn) {
      rotation -= std::numbers::pi;
    }
    return true;
  }
  return false;
}
