// The items of the navigation scenes: forms-list lines with their tree lines, plain labels,
// attachment cards and diagram icons, each a navigator item of framed members.
#include "document/NavItems.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "fw/core/LogFont.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/PolyArc.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/shape/CheckBoxBitmaps.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/NavItem.h"

namespace {

// Turns one listed thing into a kNavItem. The builders share a path: frames get their text through
// SetText, gather with any other shapes in a members vector and go into the item, and then
// properties are written on the item itself. One member is remembered by raw pointer so that IdOf
// can give its id as the item's frame id: the text frame for form lines and labels, the background
// for attachment cards, the icon for diagrams. Y grows upward, so a row's bottom is its top minus
// the row unit. Adding the item to a layer is left to the caller.
constexpr std::uint16_t kPropKind = 2601;
constexpr std::uint16_t kPropId = 2602;
constexpr std::uint16_t kPropName = 2603;
constexpr std::uint16_t kPropKey = 2604;
constexpr std::uint16_t kPropKeyText = 2605;
constexpr std::uint16_t kPropMenu = 2606;
constexpr std::uint16_t kPropText = 2607;
constexpr std::uint16_t kPropExtra = 2608;
constexpr std::int32_t kCornerCode = 3;
constexpr std::int32_t kGrey = 0x808080;
// The colours keep red in the low byte and blue in the high one: 0x99FFFF is red FF, green FF,
// blue 99.
constexpr std::int32_t kLightYellow = 0x99FFFF;
constexpr std::int32_t kCardRight = 100;

// Integer division drops the remainder: a row unit of 17 gives 34 / 5 = 6, and the indents and
// widths of form lines are worked out from that 6.
std::int32_t Unit(std::int32_t s) { return (2 * s) / 5; }

void MakePlain(kCfWrap& frame) {
  frame.GetStyle().SetLineColorRgb(viColor::kNone, 0);
  frame.GetStyle().SetNoFill();
}

void SetText(kCfWrap& frame, const fw::LogFont& font, int alignHorz, int alignVert,
             const std::wstring& text, std::uint8_t mode) {
  ksText* style = frame.GetStyle().GetOrAddText(font, alignHorz, alignVert);
  // The layout is dropped only when the words change, so setting the same text again keeps it; the
  // settings below are written either way.
  if (style->TheText != text) {
    style->SetText(text);
    style->FreeLayout();
  }
  style->SetTextBkColor(viColor(viColor::kNone, 0));
  style->MarginPts = 0;
  style->Constraints = mode;
}

std::unique_ptr<kCfWrap> PlainFrame(const LRect& box) {
  auto frame = std::make_unique<kCfWrap>(std::make_unique<cfRect>(box));
  MakePlain(*frame);
  return frame;
}

std::unique_ptr<kCfWrap> RoundFrame(const LRect& box) {
  // The shape is built from centre, width and height. The height is top minus bottom because y
  // grows upward; swapping them would make it negative. Halving truncates: edges 1 and 100 give
  // the centre 50.
  const SPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  return std::make_unique<kCfWrap>(std::make_unique<cfRndRect>(
      centre, box.right - box.left, box.top - box.bottom, kCornerCode, 0.0));
}

// Whether column j goes on below the entry at index: an entry of level j comes before any of a
// level below j.
bool Continues(const std::vector<NavEntry>& entries, std::size_t index, std::uint32_t j) {
  // Entries deeper than j are passed over, since they belong to a branch still open. With levels
  // 1, 2, 2, 1, column 1 goes on below the second entry because the last one is level 1 again;
  // with levels 1, 2, 0, 1 it stops at the 0. The end of the list also stops it.
  for (std::size_t k = index + 1; k < entries.size(); ++k) {
    if (entries[k].level < j) return false;
    if (entries[k].level == j) return true;
  }
  return false;
}

void AddPolyline(const std::vector<SPoint>& points, std::vector<std::unique_ptr<kShape>>& members) {
  if (points.size() < 2) return;
  SPointArray array;
  for (const SPoint& point : points) array.Add(point);
  auto line = std::make_unique<kLnWrap>(std::make_unique<olPolyArc>(array));
  line->GetStyle().SetLineColorRgb(viColor::kBlack, 0);
  members.push_back(std::move(line));
}

// Finds the member by address. Moving a unique_ptr leaves the shape where it is, so a pointer
// taken before the item was built still matches afterwards. A shape that is not among the members
// gives 0.
std::int32_t IdOf(const kNavItem& item, const kShape* member) {
  for (const auto& shape : item.Members().Members()) {
    if (shape.get() == member) return shape->Qry_Id();
  }
  return 0;
}

LRect UnionOf(const std::vector<std::unique_ptr<kShape>>& members) {
  LRect total;
  bool any = false;
  for (const auto& member : members) UniteUnlessZero(total, any, member->Qry_BoundRect());
  return total;
}

}  // namespace

namespace nav {

// Reads the entry's top, bottom, left and unit, so these must be filled beforehand, as MakeItem
// does. Each column left of the entry's own takes 2c, and its own elbow takes 3c / 2. With c = 6
// and level 2, x starts at 9, the outer column moves it to 21 and the elbow to 30, where the label
// then begins.
void AddTreeLines(NavEntry& entry, const std::vector<NavEntry>& entries,
                  std::vector<std::unique_ptr<kShape>>& members) {
  if (entry.level == 0) return;
  // The entry is found by its address, not by its contents, so a copy of a list element gets no
  // lines and keeps its left edge.
  const auto at = std::find_if(entries.begin(), entries.end(),
                               [&](const NavEntry& other) { return &other == &entry; });
  if (at == entries.end()) return;
  const auto index = static_cast<std::size_t>(at - entries.begin());
  const std::int32_t c = entry.unit;
  const std::int32_t mid = (entry.top + entry.bottom) / 2;
  std::int32_t x = entry.left;
  for (std::uint32_t j = 1; j <= entry.level; ++j) {
    const bool goesOn = Continues(entries, index, j);
    if (j < entry.level) {
      // An outer column is drawn only while that level has another entry further down; otherwise
      // its space stays blank, but x still advances so the indent is the same.
      if (goesOn) {
        AddPolyline({SPoint(x, entry.top), SPoint(x, entry.bottom), SPoint(x, entry.top)}, members);
      }
      x += 2 * c;
    } else {
      // The elbow runs from the arm's right end to the column and up to the row's top, then down
      // the whole row if a sibling follows or back to the middle if this is the last one. The arm
      // ends at x + c, leaving a gap of about c / 2 before the label.
      AddPolyline({SPoint(x + c, mid), SPoint(x, mid), SPoint(x, entry.top),
                   goesOn ? SPoint(x, entry.bottom) : SPoint(x, mid)},
                  members);
      x += (3 * c) / 2;
    }
  }
  entry.left = x;
}

// Entry is expected to be an element of entries, so the layout fields written here also change the
// list that AddTreeLines searches. Example: y = -2 and s = 17 give c = 6 and bottom -19; a level 0
// label starts at 6, a level 1 label at 9 + 9 = 18.
std::unique_ptr<kShape> MakeItem(NavEntry& entry, std::int32_t y, std::int32_t s, fw::LogFont& font,
                                 const std::vector<NavEntry>& entries) {
  const std::int32_t c = Unit(s);
  entry.top = y;
  entry.bottom = y - s;
  entry.unit = c;
  entry.left = entry.level == 0 ? c : (3 * c) / 2;
  std::vector<std::unique_ptr<kShape>> members;
  AddTreeLines(entry, entries, members);
  // The caller passes the same font for line after line, so both values are set each time;
  // otherwise a bold or italic line would pass its look on to the next.
  font.weight = entry.bold != 0 ? 700 : 400;
  font.italic = entry.italic;
  std::unique_ptr<kCfWrap> frame =
      PlainFrame(LRect{entry.left, entry.top, entry.left + 2 * c, entry.bottom});
  SetText(*frame, font, 0, 1, entry.text, 2);
  const kShape* label = frame.get();
  members.push_back(std::move(frame));
  auto item = std::make_unique<kNavItem>(members);
  item->SetPropertyInt(kNavItem::kPropNavFrameId, IdOf(*item, label));
  item->SetPropertyInt(kPropKind, static_cast<std::int32_t>(entry.kind));
  item->SetPropertyInt(kPropId, static_cast<std::int32_t>(entry.id));
  item->SetProperty(kPropName, entry.name);
  item->SetPropertyInt(kPropKey, entry.key);
  item->SetProperty(kPropKeyText, entry.keyText);
  item->SetProperty(kPropText, entry.text);
  item->SetPropertyInt(kPropExtra, entry.extra);
  item->SetPropertyInt(kPropMenu, static_cast<std::int32_t>(entry.menu));
  return item;
}

}  // namespace nav

// The frame is given by its centre, so 6 + c with a width of 2c puts the left edge at 6. For s =
// 17 that is also where a level 0 form line starts. Kind, id and name properties are left to the
// caller.
std::unique_ptr<kShape> CDravelinDoc::NavLabelItem(const std::wstring& text, std::int32_t y,
                                                   std::int32_t s, const fw::LogFont& font) {
  const std::int32_t c = Unit(s);
  const std::int32_t bottom = y - s;
  auto frame = std::make_unique<kCfWrap>(
      std::make_unique<cfRect>(SPoint(6 + c, bottom + s / 2), 2 * c, s, 0.0));
  MakePlain(*frame);
  SetText(*frame, font, 0, 1, text, 2);
  const kShape* label = frame.get();
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::move(frame));
  auto item = std::make_unique<kNavItem>(members);
  item->SetPropertyInt(kNavItem::kPropNavFrameId, IdOf(*item, label));
  return item;
}

std::unique_ptr<kShape> CDravelinDoc::NavAttachmentItem(const std::wstring& name,
                                                        const std::wstring& exhibitLabel,
                                                        std::unique_ptr<kShape> picture,
                                                        bool linked, std::int32_t y, std::int32_t s,
                                                        const fw::LogFont& font) {
  std::vector<std::unique_ptr<kShape>> members;
  // The link marker: the globals' expanded image (chk1sm) for a linked attachment.
  const kGlobals* globals = kGlobalOptions::Current();
  const kCheckBoxBitmaps* bitmaps = globals != nullptr ? kCheckBoxBitmaps::Of(*globals) : nullptr;
  if (bitmaps != nullptr) {
    const auto& marker = linked ? bitmaps->checkBoxUnchecked : bitmaps->checkBoxChecked;
    if (marker) {
      // The bitmap belongs to the globals' set, so a clone is moved and marked while the shared
      // one stays unchanged. Without globals or bitmaps the card simply has no marker.
      std::unique_ptr<kShape> clone = marker->Clone(nullptr);
      clone->MoveLeftTo(3);
      clone->MoveTopTo(y);
      clone->SetPropertyInt(kNavItem::kPropNavExpanded, linked ? 1 : 0);
      clone->SetPropertyInt(kNavItem::kPropNavRole, kNavItem::kRoleMarker);
      members.push_back(std::move(clone));
    }
  }
  std::unique_ptr<kCfWrap> label = PlainFrame(LRect{22, y, 22 + s, y - s});
  SetText(*label, font, 0, 0, name, 1);
  label->SetPropertyInt(kNavItem::kPropNavRole, kNavItem::kRoleLabel);
  members.push_back(std::move(label));
  if (!exhibitLabel.empty()) {
    // Also given by centre and size: with s = 17 the badge spans x 37 to 57 and reaches from y
    // down to y - 16.
    auto badge = std::make_unique<kCfWrap>(
        std::make_unique<cfRndRect>(SPoint(s + 30, y - 8), 20, 16, kCornerCode, 0.0));
    badge->GetStyle().SetLineColorRgb(kGrey, 0);
    badge->GetStyle().SetLineWeight(0);
    badge->GetStyle().SetFillRgb(kLightYellow, 1, 0);
    SetText(*badge, font, 1, 1, exhibitLabel, 2);
    badge->SetPropertyInt(kNavItem::kPropNavRole, kNavItem::kRoleBadge);
    members.push_back(std::move(badge));
  }
  if (picture) {
    // The picture lines up with the label's left edge at 22. For s = 17 the label ends at y - 17,
    // so the picture starts one unit below it.
    picture->MoveLeftTo(22);
    picture->MoveTopTo(y - 18);
    picture->SetPropertyInt(kNavItem::kPropNavRole, kNavItem::kRoleIcon);
    members.insert(members.begin(), std::move(picture));
  }
  const kShape* background = nullptr;
  if (!members.empty()) {
    // The background is made last because its box comes from the other members, yet it goes to the
    // front of the list. Two units are added on the left, top and bottom; the right edge is the
    // fixed kCardRight, whatever the width of the contents.
    LRect box = UnionOf(members);
    box.left -= 2;
    box.top += 2;
    box.bottom -= 2;
    box.right = kCardRight;
    std::unique_ptr<kCfWrap> frame = RoundFrame(box);
    frame->GetStyle().SetLineColorRgb(kGrey, 0);
    frame->GetStyle().SetFillRgb(viColor::kWhite, 1, 0);
    frame->SetPropertyInt(kNavItem::kPropNavRole, kNavItem::kRoleFrame);
    background = frame.get();
    members.insert(members.begin(), std::move(frame));
  }
  auto item = std::make_unique<kNavItem>(members);
  if (background != nullptr) {
    item->SetPropertyInt(kNavItem::kPropNavFrameId, IdOf(*item, background));
  }
  item->SetPropertyInt(kNavItem::kPropNavExpanded, linked ? 1 : 0);
  return item;
}

// Without an icon there is no item, and the caller has to check for null.
std::unique_ptr<kShape> CDravelinDoc::NavDiagramItem(const std::wstring& name,
                                                     std::unique_ptr<kShape> icon, std::int32_t y,
                                                     std::int32_t s, const fw::LogFont& font) {
  if (!icon) return nullptr;
  std::unique_ptr<kCfWrap> label = PlainFrame(LRect{3, y + s, s + 3, y});
  SetText(*label, font, 0, 1, name, 2);
  icon->MoveLeftTo(0);
  icon->MoveTopTo(y);
  // The label is placed only now because its position depends on the icon's height; the y it was
  // built with does not matter, only its size. An icon 32 high at y = -2 ends at -34, so the
  // label's top goes to -37.
  label->MoveTopTo(icon->Qry_BoundRect().bottom - 3);
  const kShape* picture = icon.get();
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::move(label));
  members.push_back(std::move(icon));
  auto item = std::make_unique<kNavItem>(members);
  item->SetPropertyInt(kNavItem::kPropNavFrameId, IdOf(*item, picture));
  return item;
}
