// The shape manager: the id index, removal and exact re-insertion, the selection in list order
// with its focus, z-order moves, the record, assignment, and the clipboard copy of shapes as
// data and picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Profile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/EditorServices.h"
#include "support/EditorRecorders.h"
#include "model/cmd/EventContext.h"
#include "model/coll/ShapeManager.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/BM.h"
#include "model/shape/Shape.h"
#include "settings/Globals.h"
#include "support/TempTree.h"

namespace model_coll_shape_manager_test {
namespace {

// A rectangle shape whose record is the shape record, a tag and its rect; it remembers the
// extent flags asked of it and its tool-leave notices.
class kMgrTestShape : public kShape {
  FW_DECLARE_SERIAL(kMgrTestShape)

 public:
  kMgrTestShape() = default;
  kMgrTestShape(std::int32_t tagValue, LRect rect) : tag(tagValue), bound(rect) {}

  // One body handles both directions, so the field order here is the record layout: the base
  // record, the tag, then left, top, right, bottom. streetPart and tracking are not in the record,
  // so a loaded shape has both off.
  void Serialize(fw::Archive& archive) override {
    kShape::Serialize(archive);
    ArchiveSerializeInt(tag, archive);
    ArchiveSerializeInt(bound.left, archive);
    ArchiveSerializeInt(bound.top, archive);
    ArchiveSerializeInt(bound.right, archive);
    ArchiveSerializeInt(bound.bottom, archive);
  }
  bool Qry_IsStreetPart() const override { return streetPart; }
  bool Qry_IsTracking() const override { return tracking; }
  LRect Qry_BoundRect() const override { return bound; }
  // Logs the flag and answers the plain bound, so a test can count how often an extent was asked
  // for and with which flag without the flag changing the rectangle.
  LRect Qry_ExtentRect(SDC*, int flag) const override {
    extentFlags.push_back(flag);
    return bound;
  }
  void Ntfy_toolLeave() override { ++toolLeaves; }
  // Fills the bound in solid black. The clipboard tests rely on this: a black pixel inside a
  // shape's area proves that the shape was drawn over the background.
  void Rira(SDC& dc) override {
    dc.SelectBrush(fw::LogBrush{0, 0x000000, 0}, 0x000000);
    dc.RiraRect(bound);
  }
  // The copy takes the tag, bound and street flag; its extent log and tool-leave count start
  // empty. The id is not set here, so the expectation that an assigned manager keeps its ids
  // depends on the code that calls Clone.
  std::unique_ptr<kShape> Clone(CloneContext*) const override {
    auto copy = std::make_unique<kMgrTestShape>(tag, bound);
    copy->streetPart = streetPart;
    return copy;
  }

  std::int32_t tag = 0;
  LRect bound;
  bool streetPart = false;
  bool tracking = false;
  // Mutable because Qry_ExtentRect is const and still has to log its flag.
  mutable std::vector<int> extentFlags;
  int toolLeaves = 0;
};

FW_IMPLEMENT_SERIAL(kMgrTestShape, kShape, 1)

// A stand-in that carries the class name of the picture shape, which lives above the model and
// copies itself.
class kImage : public kMgrTestShape {
  FW_DECLARE_SERIAL(kImage)

 public:
  using kMgrTestShape::kMgrTestShape;
};
FW_IMPLEMENT_SERIAL(kImage, kMgrTestShape, 1)

class ShapeManagerTest : public ::testing::Test {
 protected:
  // Registers the shape's runtime class before each test, since the load tests have to create
  // kMgrTestShape objects from records. A derived fixture that overrides SetUp must call this one.
  void SetUp() override { fw::RegisterRuntimeClass(kMgrTestShape::classkMgrTestShape); }
};

// Appends shapes tagged 10, 20, ... with new ids 1, 2, ...; street parts where the flag says.
void Fill(kShapeManager& manager, std::size_t count, const std::vector<bool>& street = {}) {
  // The ids match the numbers below only in a manager that has not handed out ids yet, because
  // Append continues from the last id used.
  for (std::size_t i = 0; i < count; ++i) {
    const auto n = static_cast<std::int32_t>(i + 1);
    // Member n is a 50 by 50 square with y pointing up, so top is greater than bottom. Member 2,
    // for example, has tag 20 and the rect {200, 250, 250, 200}; no two squares touch.
    auto shape = std::make_unique<kMgrTestShape>(
        n * 10, LRect{n * 100, n * 100 + 50, n * 100 + 50, n * 100});
    // The size check lets callers pass a shorter or empty flag list; members past its end are
    // ordinary shapes.
    shape->streetPart = i < street.size() && street[i];
    manager.Append(std::move(shape));
  }
}

// Lists the ids from the back-most member to the front-most one: the end of the list is the front
// of the drawing.
std::vector<std::int32_t> Ids(const kShapeColl& coll) {
  std::vector<std::int32_t> ids;
  for (const auto& member : coll.Members()) ids.push_back(member->Qry_Id());
  return ids;
}

// Answers null for an id that is not listed, so a caller that dereferences the result directly
// must name a listed member. The manager keeps ownership, and the pointer is good only while the
// shape exists.
kMgrTestShape* Member(const kShapeManager& manager, std::int32_t id) {
  kShape* shape = nullptr;
  if (!manager.Lookup(id, shape)) return nullptr;
  return static_cast<kMgrTestShape*>(shape);
}

// Every listed member is found under its own id, and ids not listed are not found.
void ExpectIndexMatchesList(const kShapeManager& manager, std::int32_t highestId) {
  // Runs from 0 to one past the highest id, so the unused id 0 and the first id not yet given out
  // are checked too. With highestId 4 that is 0 to 5.
  for (std::int32_t id = 0; id <= highestId + 1; ++id) {
    const kShape* listed = nullptr;
    // A plain scan of the list gives the reference answer, independent of the index that Lookup
    // and Contains are compared with.
    for (const auto& member : manager.Members()) {
      if (member->Qry_Id() == id) listed = member.get();
    }
    kShape* found = nullptr;
    EXPECT_EQ(manager.Lookup(id, found), listed != nullptr) << id;
    EXPECT_EQ(manager.Contains(id), listed != nullptr) << id;
    if (listed != nullptr) {
      EXPECT_EQ(found, listed) << id;
    }
  }
}

std::vector<std::uint8_t> Store(kShapeManager& manager) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  manager.SerializeMembers(archive);
  // The archive is closed before the bytes are taken, so that the record is complete in the
  // stream.
  archive.Close();
  return stream.TakeData();
}

void Load(kShapeManager& manager, const std::vector<std::uint8_t>& bytes) {
  // The stream reads from the caller's bytes, which must outlive the call. An exception thrown
  // while loading passes through to the test.
  fw::SpanArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  manager.SerializeMembers(archive);
}

// The object record of a shape (class and object).
std::vector<std::uint8_t> ObjectRecord(const kShape& shape) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  // Writing through WriteObject puts the class in front of the contents, so two equal records mean
  // equal class and equal stored fields.
  archive.WriteObject(&shape);
  archive.Close();
  return stream.TakeData();
}

// ---- removal and re-insertion ----

TEST_F(ShapeManagerTest, RemovalReportsTheNextMemberAndReinsertionRestoresTheOrder) {
  // The reported next member is the first one behind the removed one that is not a street part, or
  // 0 when there is none. Skipping street parts can change the order on re-insertion: with 3 a
  // street part, removing 2 reports 4, and inserting before 4 gives 1, 3, 2, 4. With 3 and 4 both
  // street parts it reports 0, and the shape goes to the end.
  struct Case {
    const char* name;
    std::vector<bool> street;  // per member 1..4
    std::int32_t removed;
    std::int32_t expectedNext;
    std::vector<std::int32_t> reinserted;  // the order after InsertKeepId before the next id
  };
  const Case cases[] = {
      {"middle member: the next one", {}, 2, 3, {1, 2, 3, 4}},
      {"street parts skipped", {false, false, true, false}, 2, 4, {1, 3, 2, 4}},
      {"only street parts follow: last", {false, false, true, true}, 2, 0, {1, 3, 4, 2}},
      {"front member", {}, 4, 0, {1, 2, 3, 4}},
      {"back member", {}, 1, 2, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    Fill(manager, 4, c.street);
    // Starts at a value that no row expects, so an expected 0 proves that the call wrote it.
    std::int32_t next = -1;
    auto removed = manager.RemoveWithNext(c.removed, next);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(next, c.expectedNext);
    EXPECT_FALSE(manager.Contains(c.removed));
    ExpectIndexMatchesList(manager, 4);
    // A null answer means the manager took the shape; a shape it refuses comes back to the caller.
    EXPECT_EQ(manager.InsertKeepId(std::move(removed), next), nullptr);
    EXPECT_EQ(Ids(manager), c.reinserted);
    ExpectIndexMatchesList(manager, 4);
    EXPECT_EQ(Member(manager, c.removed)->tag, c.removed * 10);
    // The counter stays at 4: removal does not lower it and re-insertion under the old id does not
    // use up a new one.
    EXPECT_EQ(manager.Qry_LastId(), 4u);
  }
}

TEST_F(ShapeManagerTest, MissingIdsLeaveEverythingAlone) {
  kShapeManager manager;
  Fill(manager, 2);
  manager.Select(*Member(manager, 1));
  // The failed removal has to overwrite this with 0, the value for "no next member"; the two move
  // calls below answer 0 for a missing id as well.
  std::int32_t next = -1;
  EXPECT_EQ(manager.RemoveWithNext(9, next), nullptr);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(manager.Remove(9), nullptr);
  EXPECT_FALSE(manager.MoveBefore(9, 1));
  EXPECT_EQ(manager.MoveToFront(9), 0);
  EXPECT_EQ(manager.MoveToBack(9), 0);
  kShape* shape = nullptr;
  EXPECT_FALSE(manager.Lookup(9, shape));
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(manager.Qry_FocusId(), 1);
}

TEST_F(ShapeManagerTest, IndexFollowsEveryInsertAndRemoval) {
  kShapeManager manager;
  const auto shape = [](std::int32_t tag) { return std::make_unique<kMgrTestShape>(tag, LRect{}); };
  // The list grows as 1; then 2, 1; then 2, 3, 1; then 2, 4, 3, 1. The last insert names member
  // 99, which does not exist, and so lands at the end.
  EXPECT_EQ(manager.Append(shape(1)), 1);
  EXPECT_EQ(manager.Prepend(shape(2)), 2);
  EXPECT_EQ(manager.InsertBeforeId(shape(3), 1), 3);
  EXPECT_EQ(manager.InsertAfterId(shape(4), 2), 4);
  EXPECT_EQ(manager.InsertAfterId(shape(5), 99), 5);
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{2, 4, 3, 1, 5}));
  ExpectIndexMatchesList(manager, 5);

  // Keeping its id raises the counter; an id already listed is handed back.
  auto kept = shape(6);
  // The id is set by hand to 20, well above the counter's 5, so that keeping it must lift the
  // counter; otherwise a later Append could reach an id already in use.
  kept->SetId(20);
  EXPECT_EQ(manager.InsertKeepId(std::move(kept), 3), nullptr);
  EXPECT_EQ(manager.Qry_LastId(), 20u);
  auto duplicate = shape(7);
  duplicate->SetId(4);
  // The returned shape is dropped here. Member 4 still has tag 4 afterwards, so the first holder
  // of the id was not replaced by the one with tag 7.
  EXPECT_NE(manager.InsertKeepId(std::move(duplicate), 3), nullptr);
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{2, 4, 20, 3, 1, 5}));
  EXPECT_EQ(Member(manager, 4)->tag, 4);
  ExpectIndexMatchesList(manager, 20);

  // Putting 5 before 2 gives 5, 2, 4, 20, 3, 1. Moving 2 to the front answers 4, the member that
  // followed it, and gives 5, 4, 20, 3, 1, 2. Moving 1 to the back likewise answers its follower,
  // 2.
  EXPECT_TRUE(manager.MoveBefore(5, 2));
  EXPECT_EQ(manager.MoveToFront(2), 4);
  EXPECT_EQ(manager.MoveToBack(1), 2);
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{1, 5, 4, 20, 3, 2}));
  ExpectIndexMatchesList(manager, 20);
  EXPECT_NE(manager.Remove(20), nullptr);
  ExpectIndexMatchesList(manager, 20);

  std::vector<std::unique_ptr<kShape>> detached;
  manager.DetachAll(detached);
  EXPECT_EQ(detached.size(), 5u);
  ExpectIndexMatchesList(manager, 20);
  // The id is 21 although the list is empty: neither detaching nor deleting the members resets the
  // counter, so old ids are not given out again.
  EXPECT_EQ(manager.Append(shape(8)), 21);
  manager.DeleteAll();
  EXPECT_TRUE(manager.IsEmpty());
  ExpectIndexMatchesList(manager, 21);

  // A block takes new ids in its order before the member, null shapes left out; at the end when
  // the member is not listed.
  EXPECT_EQ(manager.Append(shape(11)), 22);
  std::vector<std::unique_ptr<kShape>> block;
  block.push_back(shape(8));
  block.push_back(nullptr);
  block.push_back(shape(9));
  // The two real shapes become 23 and 24 in front of 22. The null entry uses up no id, which is
  // why tag 9 is found under 24 and not 25.
  manager.AddAllBefore(std::move(block), 22);
  // The vector was moved from, so it is cleared to a known state before it is filled again.
  block.clear();
  block.push_back(shape(10));
  manager.AddAllBefore(std::move(block), 99);
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{23, 24, 22, 25}));
  EXPECT_EQ(Member(manager, 24)->tag, 9);
  ExpectIndexMatchesList(manager, 25);
}

// ---- selection ----

TEST_F(ShapeManagerTest, SelectionFollowsListOrderAndFocusIsTheLastSelected) {
  // The selection is kept in list order whatever the order of the calls, while the focus follows
  // the last call. Selecting 1, 4, 3 gives the selection 1, 3, 4 with the focus on 3.
  struct Case {
    const char* name;
    std::vector<std::int32_t> selects;
    std::vector<std::int32_t> selection;
    std::int32_t focus;
  };
  const Case cases[] = {
      {"front first, then one behind it", {4, 2}, {2, 4}, 2},
      {"in list order", {1, 3}, {1, 3}, 3},
      {"between two selected", {1, 4, 3}, {1, 3, 4}, 3},
      {"before all selected", {3, 4, 1}, {1, 3, 4}, 1},
      {"already selected: only the focus", {1, 3, 1}, {1, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    Fill(manager, 4);
    for (std::int32_t id : c.selects) manager.Select(*Member(manager, id));
    EXPECT_EQ(manager.Selection(), c.selection);
    EXPECT_EQ(manager.Qry_FocusId(), c.focus);
    std::vector<std::int32_t> ids;
    // The answer tells whether anything is selected; the ids come back through the argument.
    EXPECT_TRUE(manager.Qry_SelectedIds(ids));
    EXPECT_EQ(ids, c.selection);
    for (std::int32_t id = 1; id <= 4; ++id) {
      // Comparing with a count of exactly one also catches an id that was entered twice.
      EXPECT_EQ(manager.Qry_IsSelected(id), std::count(ids.begin(), ids.end(), id) == 1) << id;
    }
  }
}

TEST_F(ShapeManagerTest, SelectAllSetsTheFocusOnlyForASingleMember) {
  for (std::size_t count : {0u, 1u, 3u}) {
    SCOPED_TRACE(count);
    kShapeManager manager;
    Fill(manager, count);
    kEventContext context;
    // Gives the three-member case a focus beforehand, so the 0 expected below shows that SelectAll
    // clears an old focus and does not just leave it unset.
    if (count == 3) manager.Select(*Member(manager, 3));
    manager.SelectAll(context);
    std::vector<std::int32_t> all = Ids(manager);
    EXPECT_EQ(manager.Selection(), all);
    EXPECT_EQ(manager.Qry_FocusId(), count == 1 ? 1 : 0);
    std::vector<std::int32_t> ids;
    // False for the empty manager, where selecting all selects nothing.
    EXPECT_EQ(manager.Qry_SelectedIds(ids), count != 0);
  }
}

// An editor context over a recording window and a drawing context on a small image.
struct WindowContext {
  // The event context holds plain pointers to the window and the drawing context, and the drawing
  // context works on the device made for the image. The members are declared in that order, image
  // first, so that each is destroyed before what it depends on.
  WindowContext() : image(64, 64), device(fw::DeviceContext::ForImage(image)) {
    dc = std::make_unique<SDC>(*device, kScale{}, 0);
    context.window = &window;
    context.dc = dc.get();
  }
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> dc;
  test::RecordingEditorWindow window;
  kEventContext context;
};

TEST_F(ShapeManagerTest, SelectingAndDeselectingRepaintsTheExtents) {
  kShapeManager manager;
  Fill(manager, 3);
  WindowContext w;
  manager.SelectById(2, w.context);
  // Member 9 does not exist, so this must add neither a selection nor a repaint. The two
  // invalidations counted below come from members 2 and 3.
  manager.SelectById(9, w.context);
  manager.SelectAndRedraw(*Member(manager, 3), w.context);
  EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(w.window.invalidated.size(), 2u);
  // Selecting asks for the extent with flag 1 and deselecting with flag 0, so the log shows which
  // of the two caused a repaint.
  EXPECT_EQ(Member(manager, 2)->extentFlags, (std::vector<int>{1}));

  // Deselecting a member that is not the focus keeps the focus.
  manager.Select(*Member(manager, 1));
  manager.Deselect(*Member(manager, 3), w.context);
  EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(manager.Qry_FocusId(), 1);
  EXPECT_EQ(Member(manager, 3)->toolLeaves, 1);
  EXPECT_EQ(Member(manager, 3)->extentFlags, (std::vector<int>{1, 0}));
  EXPECT_EQ(w.window.invalidated.size(), 3u);
  // The second call for a member that is no longer selected must do nothing, so its tool-leave
  // count stays at 1.
  manager.Deselect(*Member(manager, 3), w.context);
  EXPECT_EQ(Member(manager, 3)->toolLeaves, 1);
  manager.Deselect(*Member(manager, 1), w.context);
  EXPECT_EQ(manager.Qry_FocusId(), 0);

  manager.Select(*Member(manager, 3));
  // Members 2 and 3 are still selected here. Their two repaints follow the four before (two
  // selections, two deselections), which makes six; the plain Select calls add none.
  manager.DeselectAll(w.context);
  EXPECT_TRUE(manager.Selection().empty());
  EXPECT_EQ(manager.Qry_FocusId(), 0);
  EXPECT_EQ(Member(manager, 2)->toolLeaves, 1);
  EXPECT_EQ(Member(manager, 2)->extentFlags, (std::vector<int>{1, 0}));
  EXPECT_EQ(Member(manager, 3)->toolLeaves, 2);
  EXPECT_EQ(w.window.invalidated.size(), 6u);
  EXPECT_EQ(w.window.fullRepaints, 0);
}

TEST_F(ShapeManagerTest, WithoutAWindowNothingIsRepainted) {
  kShapeManager manager;
  Fill(manager, 2);
  // This context has no window set. The tool-leave notice must still arrive on deselection, but no
  // extent may be asked for.
  kEventContext context;
  manager.SelectAll(context);
  manager.DeselectAll(context);
  EXPECT_TRUE(Member(manager, 1)->extentFlags.empty());
  EXPECT_EQ(Member(manager, 1)->toolLeaves, 1);
}

TEST_F(ShapeManagerTest, RemovingTakesTheIdOutOfSelectionAndFocus) {
  for (bool withNext : {false, true}) {
    SCOPED_TRACE(withNext);
    kShapeManager manager;
    Fill(manager, 3);
    manager.Select(*Member(manager, 1));
    manager.Select(*Member(manager, 2));
    std::int32_t next = 0;
    // Both removal calls have to clean up the selection, so the same checks run for each.
    auto removed = withNext ? manager.RemoveWithNext(2, next) : manager.Remove(2);
    ASSERT_NE(removed, nullptr);
    // Member 2 was the focus. The focus goes to none and is not handed to member 1, although that
    // one stays selected.
    EXPECT_EQ(manager.Qry_FocusId(), 0);
    EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{1}));
    manager.Remove(1);
    EXPECT_TRUE(manager.Selection().empty());
  }
}

TEST_F(ShapeManagerTest, TrackingIdsAndUnionBoundRect) {
  kShapeManager manager;
  Fill(manager, 3);
  // Starts with an entry, to show that the list is emptied even when the answer is false.
  std::vector<std::int32_t> tracking{99};
  EXPECT_FALSE(manager.Qry_SelectedTrackingIds(tracking));
  EXPECT_TRUE(tracking.empty());
  Member(manager, 3)->tracking = true;
  Member(manager, 1)->tracking = true;
  manager.Select(*Member(manager, 3));
  manager.Select(*Member(manager, 2));
  EXPECT_TRUE(manager.Qry_SelectedTrackingIds(tracking));
  // Needs both states: member 1 tracks but is not selected, and member 2 is selected but does not
  // track.
  EXPECT_EQ(tracking, (std::vector<std::int32_t>{3}));

  EXPECT_EQ(manager.Qry_UnionBoundRect({}), LRect{});
  // The unknown id 9 is passed over and does not stretch the rectangle, so the result is member
  // 2's own bound.
  EXPECT_EQ(manager.Qry_UnionBoundRect({9, 2}), (LRect{200, 250, 250, 200}));
  // Members {300, 350, 350, 300} and {100, 150, 150, 100} join to the smallest left and bottom and
  // the greatest right and top, as y points up.
  EXPECT_EQ(manager.Qry_UnionBoundRect({3, 9, 1}), (LRect{100, 350, 350, 100}));
}

// ---- order ----

TEST_F(ShapeManagerTest, FrontAndBackKeepTheSelectionInListOrder) {
  // The answer is the id that followed the member before the move, or 0 when it was the
  // front-most. Members 1 and 3 are selected, so moving 1 to the front of 1, 2, 3, 4 answers 2 and
  // turns the selection from 1, 3 into 3, 1.
  struct Case {
    const char* name;
    bool front;
    std::int32_t moved;
    std::int32_t answer;
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> selection;
  };
  const Case cases[] = {
      {"selected member to the front", true, 1, 2, {2, 3, 4, 1}, {3, 1}},
      {"unselected member to the front", true, 2, 3, {1, 3, 4, 2}, {1, 3}},
      {"selected member to the back", false, 3, 4, {3, 1, 2, 4}, {3, 1}},
      {"front member to the back", false, 4, 0, {4, 1, 2, 3}, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    Fill(manager, 4);
    manager.Select(*Member(manager, 3));
    manager.Select(*Member(manager, 1));
    EXPECT_EQ(c.front ? manager.MoveToFront(c.moved) : manager.MoveToBack(c.moved), c.answer);
    EXPECT_EQ(Ids(manager), c.order);
    EXPECT_EQ(manager.Selection(), c.selection);
    ExpectIndexMatchesList(manager, 4);
  }
}

TEST_F(ShapeManagerTest, MoveInFrontOfEndsDirectlyInFrontOfTheOther) {
  struct Case {
    const char* name;
    std::int32_t moved;
    std::int32_t other;
    std::vector<std::int32_t> order;
  };
  // In front means directly behind the other in the list: moving 4 in front of 1 turns 1, 2, 3, 4
  // into 1, 4, 2, 3. If the other member does not exist, the moved one goes to the end and so
  // becomes the front-most.
  const Case cases[] = {
      {"from behind", 1, 2, {2, 1, 3, 4}},   {"from in front", 4, 1, {1, 4, 2, 3}},
      {"already there", 3, 2, {1, 2, 3, 4}}, {"other is the front-most", 2, 4, {1, 3, 4, 2}},
      {"other missing", 1, 9, {2, 3, 4, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    Fill(manager, 4);
    manager.Select(*Member(manager, 2));
    // In the row that moves member 2 this selects it a second time, which changes nothing, so one
    // member is expected in the selection there.
    manager.Select(*Member(manager, c.moved));
    manager.MoveInFrontOf(c.moved, c.other);
    EXPECT_EQ(Ids(manager), c.order);
    ExpectIndexMatchesList(manager, 4);
    // The selection follows the new order; the moved member is selected and the focus.
    std::vector<std::int32_t> expected;
    // Filtering the expected order yields the selection in list order without a further column in
    // the table.
    for (std::int32_t id : c.order) {
      if (id == 2 || id == c.moved) expected.push_back(id);
    }
    EXPECT_EQ(manager.Selection(), expected);
    EXPECT_EQ(manager.Qry_FocusId(), c.moved);
  }
}

TEST_F(ShapeManagerTest, MoveAfterFollowsTheOtherOrGoesToTheTail) {
  const struct {
    const char* name;
    std::int32_t moved;
    std::int32_t after;
    std::vector<std::int32_t> order;
  } cases[] = {
      {"after the last member", 2, 4, {1, 3, 4, 2}},
      {"after a non-member", 1, 9, {2, 3, 4, 1}},
      {"after an earlier member", 4, 1, {1, 4, 2, 3}},
      {"after the member before it", 3, 2, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    Fill(manager, 4);
    // Unlike the moves to the front and back, this one names a neighbour. An id that is not a
    // member, such as 9, sends the moved one to the tail.
    manager.MoveAfter(c.moved, c.after);
    EXPECT_EQ(Ids(manager), c.order);
    ExpectIndexMatchesList(manager, 4);
  }
}

TEST_F(ShapeManagerTest, MoveBeforeKeepsIdAndSelection) {
  kShapeManager manager;
  Fill(manager, 3);
  manager.Select(*Member(manager, 3));
  manager.Select(*Member(manager, 1));
  EXPECT_TRUE(manager.MoveBefore(3, 1));
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{3, 1}));
  // The focus was on 1, the last one selected. Moving the selected member 3 brings the focus to
  // it.
  EXPECT_EQ(manager.Qry_FocusId(), 3);
  // No member has the id 0, so the target is the end of the list, where 2 already stands. As 2 is
  // not selected, the selection stays as it was.
  EXPECT_TRUE(manager.MoveBefore(2, 0));
  EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{3, 1}));
}

// ---- record and assignment ----

TEST_F(ShapeManagerTest, RecordIsManagerSchemaIndexSchemaThenTheMembers) {
  kShapeManager manager;
  Fill(manager, 2);
  const std::vector<std::uint8_t> bytes = Store(manager);
  // A plain collection with the same members and ids writes just the member part, which serves as
  // the reference for what follows the manager's own two bytes.
  kShapeColl plain;
  plain.Assign(manager);
  fw::MemoryArchiveStream plainStream;
  {
    fw::Archive archive(plainStream, fw::Archive::Mode::kStore);
    plain.SerializeMembers(archive);
    archive.Close();
  }
  // The manager's schema 1 and the index schema 2, one byte each.
  std::vector<std::uint8_t> expected{1, 2};
  expected.insert(expected.end(), plainStream.Data().begin(), plainStream.Data().end());
  EXPECT_EQ(bytes, expected);
}

TEST_F(ShapeManagerTest, LoadingEmptiesTheSelectionAndRebuildsTheIndex) {
  struct Case {
    const char* name;
    bool oldIndexSchema;
  };
  for (const Case& c : {Case{"current schema", false}, Case{"index schema 1", true}}) {
    SCOPED_TRACE(c.name);
    kShapeManager manager;
    Fill(manager, 3);
    std::vector<std::uint8_t> bytes = Store(manager);
    if (c.oldIndexSchema) {
      // Turns the record into the index schema 1 form: the second byte becomes 1, one more byte
      // follows the two schemas, and eight more stand after the members. The index must come out
      // the same, built from the loaded members.
      bytes[1] = 1;
      bytes.insert(bytes.begin() + 2, 0x5A);
      for (int i = 0; i < 8; ++i) bytes.push_back(0xEE);
    }
    manager.Select(*Member(manager, 1));
    manager.Select(*Member(manager, 3));
    // Loading replaces the members already there: the ids stay 1, 2, 3 and the three old shapes
    // are not kept beside them.
    Load(manager, bytes);
    EXPECT_TRUE(manager.Selection().empty());
    EXPECT_EQ(manager.Qry_FocusId(), 0);
    EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(manager.Qry_LastId(), 3u);
    ExpectIndexMatchesList(manager, 3);
    EXPECT_EQ(Member(manager, 2)->tag, 20);
  }
}

TEST_F(ShapeManagerTest, NewerSchemasAreRefusedAndChangeNothing) {
  for (std::size_t at : {0u, 1u}) {
    SCOPED_TRACE(at);
    kShapeManager source;
    Fill(source, 2);
    std::vector<std::uint8_t> bytes = Store(source);
    // Raises one schema at a time past the current one: the manager's from 1 to 2, then the
    // index's from 2 to 3.
    ++bytes[at];
    kShapeManager manager;
    Fill(manager, 1);
    manager.Select(*Member(manager, 1));
    // The refusal has to come before the old members and selection are touched, because the
    // manager must still hold its one selected member afterwards.
    EXPECT_THROW(Load(manager, bytes), fw::ArchiveException);
    EXPECT_EQ(Ids(manager), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(manager.Selection(), (std::vector<std::int32_t>{1}));
    ExpectIndexMatchesList(manager, 2);
  }
}

TEST_F(ShapeManagerTest, AssignmentClonesWithIdsAndEmptiesTheSelection) {
  kShapeManager source;
  Fill(source, 3);
  // Leaves a gap, so the ids 1 and 3 in the copy show that ids are carried over and not given out
  // anew.
  source.Remove(2);
  kShapeManager copy;
  Fill(copy, 1);
  copy.Select(*Member(copy, 1));
  copy = source;
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(copy.Qry_LastId(), 3u);
  EXPECT_TRUE(copy.Selection().empty());
  EXPECT_EQ(copy.Qry_FocusId(), 0);
  ExpectIndexMatchesList(copy, 3);
  // The two managers must hold separate objects, each owning its own clones.
  EXPECT_NE(Member(copy, 3), Member(source, 3));
  EXPECT_EQ(Member(copy, 3)->tag, 30);

  copy.Select(*Member(copy, 3));
  kShapeManager& self = copy;
  // Assigning a manager to itself must leave it alone. The selection and focus show this, since an
  // assignment from another manager would have emptied them.
  copy = self;
  EXPECT_EQ(copy.Selection(), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(copy.Qry_FocusId(), 3);
  ExpectIndexMatchesList(copy, 3);
}

TEST_F(ShapeManagerTest, DetachAllHandsOverTheMembersInOrder) {
  kShapeManager manager;
  Fill(manager, 3);
  manager.Select(*Member(manager, 2));
  std::vector<std::unique_ptr<kShape>> out;
  // The list already has an entry, so the members must be added behind it: out[1] is member 1 and
  // out[3] is member 3.
  out.push_back(std::make_unique<kMgrTestShape>(0, LRect{}));
  manager.DetachAll(out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1]->Qry_Id(), 1);
  EXPECT_EQ(out[3]->Qry_Id(), 3);
  EXPECT_TRUE(manager.IsEmpty());
  EXPECT_TRUE(manager.Selection().empty());
  EXPECT_EQ(manager.Qry_FocusId(), 0);
}

// ---- clipboard ----

// Recording services, a settings profile, the globals' shapes format and a drawing with one
// layer at one model unit per hundredth of an inch on paper.
class ShapeManagerClipboardTest : public ShapeManagerTest {
 protected:
  void SetUp() override {
    ShapeManagerTest::SetUp();
    services_ = std::make_shared<test::RecordingEditorServices>();
    // The services installed before are kept so that TearDown can put them back for whatever runs
    // next.
    previous_ = EditorServices::Install(services_);
    // The copy tests look up the private shape data under this name, so the literal they use must
    // match it.
    globals_.clipboardFormats[1] = L"QTV163_Shape";
    UseProfile("");
    drawing_ = std::make_unique<kDrawing>(L"Scene", scale_);
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Layer 1"));
    // The drawing context starts with the drawing's scale; some tests change it later to see which
    // scale is written to the clipboard.
    dc_.scale = scale_;
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::Profile::SetPath(L"");
  }

  // A fresh profile file each time, so nothing read before is reused.
  void UseProfile(std::string_view content) {
    // The counter goes up before use, so SetUp writes app1.ini and the first call in a test writes
    // app2.ini.
    const std::string name = "app" + std::to_string(++profiles_) + ".ini";
    fw::Profile::SetPath(tree_.WriteFile(name, content));
  }

  // Adds a shape covering the rect (model units, y up); answers its id.
  std::int32_t Add(LRect rect, bool streetPart = false) {
    // The tag is the member count before adding, so the first shape gets 0. Use the returned id to
    // find a shape, not the tag.
    auto shape =
        std::make_unique<kMgrTestShape>(static_cast<std::int32_t>(Manager().GetCount()), rect);
    shape->streetPart = streetPart;
    return Manager().Append(std::move(shape));
  }

  kShapeManager& Manager() { return layer_->Manager(); }

  // Answers the first item in the format, or null. The pointer leads into the recorded clipboard
  // list, so fetch it again after another copy or a clear.
  const ClipboardItem* Item(const std::wstring& format) const {
    for (const ClipboardItem& item : services_->clipboard) {
      if (item.format == format) return &item;
    }
    return nullptr;
  }

  // Puts a little-endian number together from up to four bytes: 40, 0, 0, 0 reads as 40, and the
  // colour bytes 0, 0, 0xFF read as 0xFF0000.
  static std::uint32_t Field(const GlobalBlock& block, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= static_cast<std::uint32_t>(block.at(at + i)) << (8 * i);
    return value;
  }

  const kScale scale_{kScale::kPaperInch, kScale::kRealInch, 1.0, 100};
  test::TempTree tree_;
  kGlobals globals_;
  std::shared_ptr<test::RecordingEditorServices> services_;
  std::shared_ptr<EditorServices> previous_;
  std::unique_ptr<kDrawing> drawing_;
  // Points to the layer owned by drawing_ and is valid as long as that drawing lives.
  kLayer* layer_ = nullptr;
  SDC dc_;
  int profiles_ = 0;
};

TEST_F(ShapeManagerClipboardTest, PictureSizeFollowsTheExtentAndTheSettings) {
  struct Case {
    const char* name;
    const char* profile;
    LRect first;
    LRect second;
    std::uint32_t width;
    std::uint32_t height;
  };
  // 100 model units are one inch, 120 pixels.
  const Case cases[] = {
      {"defaults: 6 pixels more than the extent",
       "",
       {0, 100, 100, 0},
       {100, 50, 200, 0},
       246,
       126},
      {"never smaller than 16 x 16", "", {0, 1, 1, 0}, {2, 3, 3, 2}, 16, 16},
      {"margin", "[Clipboard]\nbitmapMargin=5\n", {0, 100, 100, 0}, {0, 100, 100, 0}, 130, 130},
      {"both overrides",
       "[Clipboard]\nxBitmapDimOverride=40\nyBitmapDimOverride=30\n",
       {0, 100, 100, 0},
       {0, 100, 100, 0},
       40,
       30},
      {"one override is not enough",
       "[Clipboard]\nxBitmapDimOverride=40\n",
       {0, 100, 100, 0},
       {0, 100, 100, 0},
       126,
       126},
  };
  // In the first row the extent is 200 by 100 units, 240 by 120 pixels, and three pixels on each
  // side make 246 by 126. A margin of 5 gives 120 + 10 = 130. In the second row 3 units are under
  // 4 pixels, so the lower limit of 16 applies.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseProfile(c.profile);
    Manager().DeleteAll();
    services_->clipboard.clear();
    const std::int32_t a = Add(c.first);
    const std::int32_t b = Add(c.second);
    Manager().CopyShapesBitmap(dc_, *drawing_, L"Layer 1", {a, b});
    const ClipboardItem* dib = Item(EditorServices::kDibFormat);
    ASSERT_NE(dib, nullptr);
    // Bytes 4 and 8 of a bitmap info header hold the width and the height.
    EXPECT_EQ(Field(dib->data, 4, 4), c.width);
    EXPECT_EQ(Field(dib->data, 8, 4), c.height);
  }
}

TEST_F(ShapeManagerClipboardTest, BitmapHeaderFollowsTheScreenDepth) {
  struct Case {
    int screenBits;
    std::uint32_t bitCount;
    std::size_t tableEntries;
  };
  // Up to 8 bits the picture keeps the screen depth and has a colour table of two to the power of
  // the depth. Screens of 16 and 32 bits both give 24 bits and no table.
  const Case cases[] = {{1, 1, 2}, {4, 4, 16}, {8, 8, 256}, {16, 24, 0}, {32, 24, 0}};
  const std::int32_t a = Add({0, 100, 100, 0});
  const std::int32_t b = Add({200, 200, 300, 150});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenBits);
    services_->screenBitsPerPixel = c.screenBits;
    Manager().CopyShapesBitmap(dc_, *drawing_, L"Layer 1", {a, b});
    const ClipboardItem* item = Item(EditorServices::kDibFormat);
    ASSERT_NE(item, nullptr);
    const GlobalBlock& dib = item->data;
    // The two shapes span 300 by 200 units, 360 by 240 pixels, plus the default 6.
    const std::uint32_t width = 366;
    const std::uint32_t height = 246;
    EXPECT_EQ(Field(dib, 0, 4), 40u);
    EXPECT_EQ(Field(dib, 4, 4), width);
    EXPECT_EQ(Field(dib, 8, 4), height);
    EXPECT_EQ(Field(dib, 12, 2), 1u);
    EXPECT_EQ(Field(dib, 14, 2), c.bitCount);
    EXPECT_EQ(Field(dib, 16, 4), 0u);
    // Rows are padded to a multiple of four bytes: at 24 bits 366 pixels take 1098 bytes and the
    // row 1100; at 1 bit the row takes 48.
    const std::uint32_t stride = (width * c.bitCount + 31) / 32 * 4;
    EXPECT_EQ(Field(dib, 20, 4), stride * height);
    EXPECT_EQ(dib.size(), 40 + 4 * c.tableEntries + stride * height);
    // Rows run bottom-up; the margin shows the white background, the first shape is black.
    const auto colour = [&](std::size_t x, std::size_t row) {
      const std::size_t rowStart = 40 + 4 * c.tableEntries + row * stride;
      if (c.bitCount == 24) return Field(dib, rowStart + x * 3, 3);
      // Below 24 bits a pixel is an index into the colour table, with the leftmost pixel in the
      // highest bits. At 4 bits, x = 61 starts at bit 244, which is the low half of byte 30.
      const std::size_t bit = x * c.bitCount;
      const std::uint32_t entry =
          (dib.at(rowStart + bit / 8) >> (8 - c.bitCount - bit % 8)) & ((1u << c.bitCount) - 1);
      return Field(dib, 40 + 4 * entry, 3);
    };
    EXPECT_EQ(colour(0, 0), 0xFFFFFFu);
    EXPECT_EQ(colour(width - 1, height - 1), 0xFFFFFFu);
    // With the 3 pixel margin the first shape covers about pixels 3 to 123 both ways, so 60 is
    // well inside. Pixels 60 and 61 share a byte at 4 bits, which tests both halves.
    EXPECT_EQ(colour(60, 60), 0x000000u);
    EXPECT_EQ(colour(61, 60), 0x000000u);
  }
}

TEST_F(ShapeManagerClipboardTest, PictureIsFilledWithTheBackgroundAndShowsTheShapes) {
  struct Case {
    const char* name;
    const char* profile;
    std::uint32_t corner;  // 0x00RRGGBB
  };
  const Case cases[] = {
      {"white by default", "", 0xFFFFFF},
      {"black brush", "[Clipboard]\nBackgroundBrush=4\n", 0x000000},
      {"grey brush", "[Clipboard]\nBackgroundBrush=2\n", 0x808080},
      {"no such brush: white", "[Clipboard]\nBackgroundBrush=7\n", 0xFFFFFF},
  };
  const std::int32_t a = Add({0, 100, 100, 0});
  const std::int32_t b = Add({100, 100, 200, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseProfile(c.profile);
    Manager().CopyShapesBitmap(dc_, *drawing_, L"Layer 1", {a, b});
    const ClipboardItem* item = Item(EditorServices::kDibFormat);
    ASSERT_NE(item, nullptr);
    const GlobalBlock& dib = item->data;
    const std::size_t width = Field(dib, 4, 4);
    const std::size_t height = Field(dib, 8, 4);
    // Assumes a 24-bit picture, so this test depends on the recording services' initial screen
    // depth leading to one.
    const std::size_t stride = (width * 24 + 31) / 32 * 4;
    const auto pixel = [&](std::size_t x, std::size_t y) {
      return Field(dib, 40 + y * stride + x * 3, 3);
    };
    EXPECT_EQ(pixel(0, 0), c.corner);
    EXPECT_EQ(pixel(width - 1, height - 1), c.corner);
    // The middle of the 246 by 126 picture is pixel 123, 63, where the two black shapes meet. It
    // must be black whatever the background is.
    EXPECT_EQ(pixel(width / 2, height / 2), 0x000000u);
  }
}

TEST_F(ShapeManagerClipboardTest, PrivateDataReadsBackIntoEqualShapes) {
  const std::int32_t a = Add({0, 100, 100, 0});
  const std::int32_t street = Add({50, 60, 70, 40}, true);
  const std::int32_t b = Add({100, 300, 250, 200});
  // Gives one shape a property, so the comparison of records below also covers more than the tag
  // and rect.
  Member(Manager(), b)->SetProperty(kShape::kPropName, L"Pump 2");
  // Differs from the drawing's scale in every value, so the record checked below must come from
  // the drawing context.
  dc_.scale = kScale{kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 250};
  // The street part and the unknown id 99 are both left out of the shape data, without stopping
  // the copy of the other two.
  Manager().CopyShapesBitmap(dc_, *drawing_, L"Layer 1", {a, street, b, 99});
  const ClipboardItem* item = Item(L"QTV163_Shape");
  ASSERT_NE(item, nullptr);
  for (const ClipboardItem& any : services_->clipboard) EXPECT_NE(any.format, L"Rich Text Format");
  const GlobalBlock& data = item->data;
  ASSERT_GT(data.size(), 24u);

  // The scale record: paper and real unit, ratio, divisor, padding.
  EXPECT_EQ(static_cast<std::int32_t>(Field(data, 0, 4)), kScale::kPaperCentimetre);
  EXPECT_EQ(static_cast<std::int32_t>(Field(data, 4, 4)), kScale::kRealMetre);
  double ratio = 0;
  // Copied bytewise, since the block is a plain byte buffer and not an array of doubles.
  std::memcpy(&ratio, data.data() + 8, sizeof ratio);
  EXPECT_EQ(ratio, 2.5);
  EXPECT_EQ(Field(data, 16, 2), 250u);

  // The object array: the members that are not street parts, in order.
  fw::SpanArchiveStream stream(std::span<const std::uint8_t>(data).subspan(24));
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  ASSERT_EQ(archive.ReadCount(2), 2u);
  for (std::int32_t id : {a, b}) {
    SCOPED_TRACE(id);
    std::unique_ptr<kShape> shape = archive.ReadObjectAs<kShape>();
    ASSERT_NE(shape, nullptr);
    // Comparing the stored bytes covers the class, the base record with its property, the tag and
    // the rect at once.
    EXPECT_EQ(ObjectRecord(*shape), ObjectRecord(*Member(Manager(), id)));
  }
}

TEST_F(ShapeManagerClipboardTest, OnlyStreetPartsGoAsPictureAlone) {
  const std::int32_t street = Add({0, 100, 100, 0}, true);
  Manager().CopyShapesBitmap(dc_, *drawing_, L"Layer 1", {street});
  // With no shape left after dropping the street part, the private format is missing altogether;
  // an empty array is not written.
  EXPECT_EQ(Item(L"QTV163_Shape"), nullptr);
  EXPECT_NE(Item(EditorServices::kDibFormat), nullptr);
}

// A bitmap shape selected alone copies itself behind the context's scale record, with its
// packed bitmap; no picture of the selection is made.
TEST_F(ShapeManagerClipboardTest, ASelectedBitmapShapeCopiesItself) {
  // 1 by 1 pixel, 24 bits, one red pixel.
  GlobalBlock packed = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                        4,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
  // The red pixel is stored as blue, green, red, followed by one byte that pads the row to four.
  // That is the image size of 4 given in the header.
  packed.insert(packed.end(), {0, 0, 0xFF, 0});
  const std::int32_t id = Manager().Append(std::make_unique<kBM>(&packed));
  Manager().Select(*Member(Manager(), id));
  dc_.scale = kScale{kScale::kPaperCentimetre, kScale::kRealMetre, 2.5, 250};
  Manager().CopySelection(dc_, *drawing_, L"Layer 1");

  // Exactly the shape data and the bitmap are expected, and nothing else.
  ASSERT_EQ(services_->clipboard.size(), 2u);
  const ClipboardItem* data = Item(L"QTV163_Shape");
  ASSERT_NE(data, nullptr);
  ASSERT_GT(data->data.size(), 24u);
  EXPECT_EQ(static_cast<std::int32_t>(Field(data->data, 0, 4)), kScale::kPaperCentimetre);
  EXPECT_EQ(Field(data->data, 16, 2), 250u);
  fw::SpanArchiveStream stream(std::span<const std::uint8_t>(data->data).subspan(24));
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  ASSERT_EQ(archive.ReadCount(2), 1u);
  EXPECT_NE(dynamic_cast<kBM*>(archive.ReadObjectAs<kShape>().get()), nullptr);
  const ClipboardItem* dib = Item(EditorServices::kDibFormat);
  ASSERT_NE(dib, nullptr);
  // The bitmap must arrive byte for byte as it was given to the shape; a picture drawn from the
  // selection would have at least 16 by 16 pixels.
  EXPECT_EQ(dib->data, packed);
}

TEST_F(ShapeManagerClipboardTest, CopySelectionCopiesTheSelectedMembers) {
  const std::int32_t a = Add({0, 100, 100, 0});
  Add({100, 100, 200, 0});
  const std::int32_t c = Add({300, 100, 400, 0});
  // Nothing is selected yet, so the copy must leave the clipboard untouched.
  Manager().CopySelection(dc_, *drawing_, L"Layer 1");
  EXPECT_TRUE(services_->clipboard.empty());

  Manager().Select(*Member(Manager(), c));
  Manager().Select(*Member(Manager(), a));
  Manager().CopySelection(dc_, *drawing_, L"Layer 1");
  const ClipboardItem* dib = Item(EditorServices::kDibFormat);
  ASSERT_NE(dib, nullptr);
  // The selected shapes span 0 to 400 units, 480 pixels, plus 6. The width covers the gap between
  // them, but the unselected shape there is not among the two in the shape data.
  EXPECT_EQ(Field(dib->data, 4, 4), 486u);
  const ClipboardItem* data = Item(L"QTV163_Shape");
  ASSERT_NE(data, nullptr);
  fw::SpanArchiveStream stream(std::span<const std::uint8_t>(data->data).subspan(24));
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_EQ(archive.ReadCount(2), 2u);
}

TEST_F(ShapeManagerClipboardTest, ASinglePictureShapeIsNotCopiedAsShapes) {
  struct Case {
    const char* name;
    bool image;
    bool withOther;
    bool copied;
  };
  const Case cases[] = {
      {"image alone", true, false, false},
      {"bitmap shape alone", false, false, false},
      {"image with another shape", true, true, true},
      {"bitmap shape with another shape", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager().DeleteAll();
    services_->clipboard.clear();
    const LRect rect{0, 100, 100, 0};
    // The first branch is converted to the base pointer so that both branches share a type. The
    // cast on the null picks the constructor that takes a block, leaving the bitmap shape without
    // picture data.
    const std::int32_t picture =
        Manager().Append(c.image ? std::unique_ptr<kShape>(std::make_unique<kImage>(1, rect))
                                 : std::make_unique<kBM>(static_cast<const GlobalBlock*>(nullptr)));
    Manager().Select(*Member(Manager(), picture));
    // Adding an ordinary shape to the selection makes it a normal copy again, so the picture
    // appears in the last two rows.
    if (c.withOther) Manager().Select(*Member(Manager(), Add(rect)));
    Manager().CopySelection(dc_, *drawing_, L"Layer 1");
    EXPECT_EQ(Item(EditorServices::kDibFormat) != nullptr, c.copied);
  }
}

TEST_F(ShapeManagerClipboardTest, NothingFoundCopiesNothing) {
  Add({0, 100, 100, 0});
  // Neither id is listed, and without a single member found not even an empty picture is put on
  // the clipboard.
  Manager().CopyShapesBitmap(dc_, *drawing_, L"Layer 1", {7, 8});
  EXPECT_TRUE(services_->clipboard.empty());
}

}  // namespace
}  // namespace model_coll_shape_manager_test
