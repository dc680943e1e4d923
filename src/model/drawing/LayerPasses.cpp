// What the layer passes to its members as a whole: the painting passes, the transforms, style
// inheritance, window-state notices, selection along an id path, named broadcasts, and the row
// and grid layouts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/core/Text.h"
#include "fw/draw/DrawConstants.h"
#include "model/ConversionContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/geom/Rect.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"

namespace {

// Hands paints, moves, style changes, notices and broadcasts on to the members held by manager_,
// mostly by walking them in list order, where the tail lies on top. Painting passes keep an
// SDCStyleScope open around the walk, so members draw with the layer's Style already applied.
// Restyling goes through InheritStyleAll and ends in Ntfy_membersRestyled. Broadcast results are
// ORed together, and a payload names this layer only while its members listen. The two layouts
// walk from the top member down and place cells from left to right, with y falling row by row.
constexpr std::int32_t kRowGapPaper = 70;
constexpr std::int32_t kGridTopMargin = 3;

// Green dotted outline, hollow, transparent background.
void MakeSelectionStyle(kStyle& style) {
  style.SetLineColorRgb(0x00FF00, 0);
  style.SetLinePattern(2);
  style.SetLineWeight(0);
  style.SetNoFill();
  style.SetBkMode(fw::kTransparent);
}

// Black outline, green fill, copy pen.
void MakeHandleStyle(kStyle& style) {
  style.SetLineColorRgb(0, 0);
  style.SetLinePattern(0);
  style.SetLineWeight(0);
  style.SetFillRgb(0x00FF00, 1, 0);
  style.SetRop2(fw::kR2CopyPen);
}

// White XOR pen, hollow, transparent background: drawn twice, the feedback is gone.
void MakeDragFeedbackStyle(kStyle& style) {
  style.SetLineColorRgb(0xFFFFFF, 0);
  style.SetLinePattern(0);
  style.SetLineWeight(0);
  style.SetNoFill();
  // XOR with white flips each colour bit: a pixel of 0x123456 turns into 0xEDCBA9, and the second
  // drawing turns it back.
  style.SetRop2(fw::kR2XorPen);
  style.SetBkMode(fw::kTransparent);
}

// The members from the top (the tail) down.
std::vector<kShape*> TopDown(const kShapeManager& manager) {
  // A separate list of raw pointers; the manager still owns the members, so the pointers hold only
  // as long as the members stay in it.
  std::vector<kShape*> members;
  members.reserve(manager.GetCount());
  const auto list = manager.Members();
  for (auto it = list.rbegin(); it != list.rend(); ++it) members.push_back(it->get());
  return members;
}

// Names the layer in the payload while its members hear a broadcast.
class CurrentLayerScope {
 public:
  CurrentLayerScope(kBroadcastResources* payload, kLayer* layer) : payload_(payload) {
    if (payload_ != nullptr) payload_->currentLayer = layer;
  }
  ~CurrentLayerScope() {
    // The slot goes to null, not back to an earlier layer, so currentLayer means something only
    // while the members are being called.
    if (payload_ != nullptr) payload_->currentLayer = nullptr;
  }
  // A copy's destructor would clear the slot while the first scope is still in use.
  CurrentLayerScope(const CurrentLayerScope&) = delete;
  CurrentLayerScope& operator=(const CurrentLayerScope&) = delete;

 private:
  kBroadcastResources* payload_;
};

// Saturates instead of wrapping when 64-bit layout sums go back to coordinates: 3,000,000,000
// becomes 2,147,483,647.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- Transforms ----

void kLayer::Transform(const kMatrix& matrix) { manager_.TransformAll(matrix); }

// The layer's own Style is scaled before the members, and Recalc comes last so that what they
// inherit is taken from the scaled Style.
void kLayer::Scale(double factor) {
  Style.Scale(factor);
  for (const auto& member : manager_.Members()) member->Scale(factor);
  Recalc();
}

void kLayer::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& member : manager_.Members()) member->Offset(dx, dy);
}

void kLayer::RotateAbout(double radians, const SPoint& pivot) {
  for (const auto& member : manager_.Members()) member->RotateAbout(radians, pivot);
}

void kLayer::FlipHorizontalAbout(std::int32_t x) {
  for (const auto& member : manager_.Members()) member->FlipHorizontalAbout(x);
}

void kLayer::FlipVerticalAbout(std::int32_t y) {
  for (const auto& member : manager_.Members()) member->FlipVerticalAbout(y);
}

// ---- Painting ----

void kLayer::Rira(SDC& dc) { RiraMembers(dc, nullptr); }

void kLayer::RiraClipped(SDC& dc, const LRect& clip) { RiraMembers(dc, &clip); }

void kLayer::SpanSymbolFill() {
  if (!fw::EqualsNoCase(name_, L"Symbol")) return;
  // A pattern or gradient spans the whole symbol.
  kRect frame;
  // Without a fill or an annotation frame, whatever GradientFrame held before stays in place.
  if (ksFill* fill = Style.Qry_Fill(); fill != nullptr && Qry_AnnotFrame(frame)) {
    fill->GradientFrame = frame;
    fill->GradientFrame.BuildCorners();
  }
}

// Serves the clipped and unclipped passes; a null clip selects the plain visibility test. The
// symbol's fill frame is set before the scope takes Style, so the scope starts from the current
// frame.
void kLayer::RiraMembers(SDC& dc, const LRect* clip) {
  SpanSymbolFill();
  const SDCStyleScope scope(dc, Style);
  for (const auto& member : manager_.Members()) {
    const bool visible = clip != nullptr ? member->Qry_VisibleInRect(&dc, *clip, 0)
                                         : member->Qry_IsVisible(&dc, 0, 0);
    if (visible) member->Rira(dc);
  }
  // Comes after the members, so a line network still being drawn lies over them, and it still gets
  // the layer's style.
  if (toolShape_ && toolShape_->Qry_IsLineNetwork() != 0) toolShape_->RiraSelected2(dc, 0);
}

void kLayer::RiraUnderlay(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  for (const auto& member : manager_.Members()) {
    if (member->Qry_IsVisible(&dc, 0, 0)) member->RiraUnderlay(dc);
  }
}

void kLayer::RiraForPrint(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  for (const auto& member : manager_.Members()) {
    // Printing asks whether a member is printable, not whether it is visible on this context; both
    // label passes choose their members the same way.
    if (member->Qry_IsPrintable()) member->RiraForPrint(dc);
  }
}

void kLayer::RiraLabels(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  for (const auto& member : manager_.Members()) {
    if (member->Qry_IsPrintable()) member->RiraLabels(dc);
  }
}

void kLayer::RiraLabelUnderlay(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  for (const auto& member : manager_.Members()) {
    if (member->Qry_IsPrintable()) member->RiraLabelUnderlay(dc);
  }
}

void kLayer::RiraActive(SDC& dc) { RiraSelection(dc, nullptr); }

void kLayer::RiraActiveClipped(SDC& dc, const LRect& clip) { RiraSelection(dc, &clip); }

// Works in two passes, first the outlines of the selected members and then their handles, so no
// member's outline can cover another's handle.
void kLayer::RiraSelection(SDC& dc, const LRect* clip) {
  // The ids are copied, so the loop doesn't depend on the manager's list staying unchanged during
  // the member calls.
  const std::vector<std::int32_t> selection = manager_.Selection();
  if (selection.empty()) return;
  std::vector<kShape*> drawn;
  {
    kStyle style;
    MakeSelectionStyle(style);
    const SDCStyleScope scope(dc, style);
    for (std::int32_t id : selection) {
      kShape* member = nullptr;
      if (!manager_.Lookup(id, member) || !member->Qry_NotTracking()) continue;
      if (clip != nullptr && !member->Qry_ActiveVisibleInRect(&dc, *clip, 0)) continue;
      member->RiraActive(dc);
      // Handles are prepared while the context still has its drawing mapping; the switch to pixels
      // comes further down. Only members that got this far are remembered for the second pass.
      member->EnsureHandles(dc);
      drawn.push_back(member);
    }
  }
  // Handles are drawn in device pixels; a context whose state cannot be saved keeps its
  // mapping and gets no handles.
  fw::DeviceContext* device = dc.Dc();
  // A missing device and a failed SaveDC both give 0, so one test covers both.
  const int saved = device != nullptr ? device->SaveDC() : 0;
  if (saved == 0) return;
  device->SetMapMode(fw::kMmText);
  device->SetViewportOrg(0, 0);
  device->SetWindowOrg(0, 0);
  {
    // The block closes the style scope before RestoreDC, which keeps the two nested and undoes
    // them in reverse order.
    kStyle style;
    MakeHandleStyle(style);
    const SDCStyleScope scope(dc, style);
    for (kShape* member : drawn) member->RiraHandles(dc);
  }
  device->RestoreDC(saved);
}

// ---- Window state ----

int kLayer::Ntfy_stateChange(int stateCode, SDC* dc) {
  // Codes 0 and 3 free the handles and reach all members. Code 1 frees the handles and then shares
  // the drag feedback path with code 2. Other codes change nothing.
  switch (stateCode) {
    case 0:
    case 3:
      manager_.FreeHandlesAll();
      for (const auto& member : manager_.Members()) member->Ntfy_stateChange(stateCode, dc);
      return 0;
    case 1:
      manager_.FreeHandlesAll();
      break;
    case 2:
      break;
    default:
      return 0;
  }
  // The style outlives the scope that applies it.
  kStyle feedback;
  std::optional<SDCStyleScope> scope;
  if (dc != nullptr) {
    MakeDragFeedbackStyle(feedback);
    scope.emplace(*dc, feedback);
  }
  // One target is chosen: the rubber band first, then the tool shape, and the tracked members only
  // when neither exists. Those members are told even without a context, while the first two need
  // one to draw.
  if (rubberBand_) {
    if (dc != nullptr) rubberBand_->RiraSelected2(*dc, 0);
  } else if (!toolShape_) {
    std::vector<std::int32_t> dragged;
    manager_.Qry_SelectedTrackingIds(dragged);
    for (std::int32_t id : dragged) {
      kShape* member = nullptr;
      if (manager_.Lookup(id, member)) member->Ntfy_stateChange(stateCode, dc);
    }
  } else if (dc != nullptr) {
    toolShape_->RiraSelected2(*dc, 0);
  }
  return 0;
}

// ---- Styles ----

void kLayer::Recalc() {
  // Members inherit directly from the layer's Style here; no parent style is merged in, unlike in
  // InheritStyle.
  manager_.InheritStyleAll(&Style);
  Ntfy_membersRestyled();
}

// Builds a working style for the members from the parent's values, overlaid with what the layer
// itself includes. If the parent's line weight is 10 and the layer's 25, members are handed 25
// when the layer has kIncludeLineWeight set, otherwise 10. With no parent, the overlay starts from
// a default style.
void kLayer::InheritStyle(const kStyle* parent) {
  kStyle working;
  if (parent != nullptr) {
    working.Assign(*parent);
    working.IncludeBits = parent->IncludeBits;
    working.FlagBits = parent->FlagBits;
    working.LineWeightLu = parent->LineWeightLu;
  }
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0) {
    working.SetLineWeight(Style.LineWeightLu);
  }
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    working.IncludeBits |= kStyle::kIncludeFill;
    // The layer's own fill state holds, hollow or not.
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) {
      working.FlagBits |= kStyle::kFlagNoFill;
    } else {
      working.FlagBits &= static_cast<std::uint8_t>(~kStyle::kFlagNoFill);
    }
  }
  // Runs after the parent's values and the layer's bits are in, so whatever the nodes write into
  // working stands.
  if (const kBaseStyle* nodes = Style.FirstPersistentNext()) nodes->CopyTo(working);
  // Has to follow the overlay above, which reads the layer's include and flag bits as they were
  // before inheriting.
  if (parent != nullptr) Style.Inherit(*parent);
  manager_.InheritStyleAll(&working);
  Ntfy_membersRestyled();
}

void kLayer::Ntfy_membersRestyled() {}

// ---- Id paths ----

void kLayer::Ntfy_idPath(const ShapeIdPath& ids, int index, int end, kEventContext& context) {
  // The id after index belongs to a member of this layer. With index 0 and end 2, ids[1] is
  // selected here and that member continues with index 1; with end 1 the walk stops after the
  // selection.
  const int next = index + 1;
  // An id path shorter than it claims selects nothing.
  if (next < 0 || static_cast<std::size_t>(next) >= ids.size()) return;
  if (end >= next) manager_.SelectById(ids[next], context);
  if (next < end) {
    kShape* member = nullptr;
    if (manager_.Lookup(ids[next], member)) member->Ntfy_idPath(ids, next, end, context);
  }
}

// ---- Broadcasts ----

int kLayer::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                           kBroadcastResources* payload) {
  // Only a symbol layer with a real fill colour passes this on, and the members receive the colour
  // as text in place of the caller's text.
  if (name == L"SYMB_COLOR_INHERIT") {
    if (!fw::EqualsNoCase(name_, L"Symbol")) return 0;
    viColor fill;
    if (!Style.Qry_FillColor(fill) || fill.Color == viColor::kNone ||
        fill.Color == viColor::kUnset) {
      return 0;
    }
    const auto rgb = static_cast<std::uint32_t>(fill.Color);
    wchar_t colour[8];
    // Red sits in the low byte, so 0x0000FF is written as #FF0000. The eight characters hold the
    // hash, six digits and the terminator.
    std::swprintf(colour, sizeof colour / sizeof colour[0], L"#%02X%02X%02X", rgb & 0xFF,
                  (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    int result = 0;
    const CurrentLayerScope current(payload, this);
    for (const auto& member : manager_.Members()) {
      result |= member->Ntfy_broadcast(name, colour, payload);
    }
    return result;
  }

  int result = kShape::Ntfy_broadcast(name, text, payload);
  // With this setting the broadcast is simply forwarded, and the handling by name below is
  // skipped.
  if (kConversionContext::Current().layerBroadcasts) {
    const CurrentLayerScope current(payload, this);
    for (const auto& member : manager_.Members()) {
      result |= member->Ntfy_broadcast(name, text, payload);
    }
    return result;
  }
  if (name == L"BRIEFING_ITEMS_GET") {
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    Qry_FormRowsAndItems(rows, items);
    if (!rows.empty()) {
      // The root row serves only this preparation and is freed before the members hear the
      // broadcast.
      if (std::unique_ptr<kShape> root = form_items::NewFormRow(L"")) {
        form_items::PrepareBriefingRows(*root, rows, items, -1, -1);
      }
    }
  }
  {
    const CurrentLayerScope current(payload, this);
    for (const auto& member : manager_.Members()) {
      result |= member->Ntfy_broadcast(name, text, payload);
    }
  }
  // These steps come after the members have answered, when the payload no longer names the layer.
  if (name == L"FORMSET_PRESAV") {
    const kDrawing* drawing = payload != nullptr ? payload->drawing : nullptr;
    if (drawing != nullptr && !drawing->Qry_IsForm() && IsRectEmpty(Qry_BoundRect())) {
      Style.RemoveText();
    }
  } else if (name == L"FORMSET_ED_PREACTIVATE") {
    std::vector<kShape*> rows;
    Qry_FormRows(rows);
    // The rows were collected beforehand, so removing them doesn't disturb a walk over the
    // members; the counter is reset once they are gone.
    for (kShape* row : rows) RemoveShape(row->Qry_Id());
    ResetShapeCounter();
  }
  return result;
}

// ---- Layouts ----

void kLayer::ArrangeRows(const std::wstring& /*text*/, int columns, std::int32_t cellWidth,
                         SDC& dc) {
  const std::int32_t gap = dc.scale.LuToRealRounded(kRowGapPaper);
  std::int64_t top = -static_cast<std::int64_t>(gap);
  std::int64_t tallest = 0;
  int column = 0;
  for (kShape* member : TopDown(manager_)) {
    const std::int64_t x = cellWidth / 2 + static_cast<std::int64_t>(cellWidth) * column;
    member->MoveCenterTo(SPoint(Clamped(x), 0));
    // The centre move also sets y, so the top must be placed after it.
    member->MoveTopTo(Clamped(top));
    const LRect extent = member->Qry_ExtentRect(&dc, 0);
    tallest = std::max(tallest, static_cast<std::int64_t>(extent.top) - extent.bottom);
    if (++column == columns) {
      // With a gap of 70 the first row starts at -70; if its tallest member measures 200, the next
      // starts at -340. A columns value below 1 is never matched, which leaves everything in one
      // row.
      top = top - gap - tallest;
      tallest = 0;
      column = 0;
    }
  }
}

void kLayer::ArrangeGrid(const std::wstring& /*text*/, int columns, std::int32_t cellWidth,
                         std::int32_t rowHeight) {
  int column = 0;
  std::int64_t row = 0;
  for (kShape* member : TopDown(manager_)) {
    const std::int64_t x = static_cast<std::int64_t>(cellWidth) * column + cellWidth / 2;
    member->MoveCenterTo(SPoint(Clamped(x), 0));
    // Rows have a fixed pitch whatever the members measure: with a rowHeight of 200 the tops lie
    // at -3, -203 and -403.
    member->MoveTopTo(Clamped(-(static_cast<std::int64_t>(rowHeight) * row) - kGridTopMargin));
    if (++column == columns) {
      column = 0;
      ++row;
    }
  }
}
