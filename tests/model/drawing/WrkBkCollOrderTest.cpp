// The attachment order of the workbook list: the position of an attachment in its kind's order
// and the moves within it, each kind keeping its own order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"

namespace model_drawing_wrk_bk_coll_order_test {
namespace {

// Kinds are values of the scene type property. Zero is kept out of them, since Add reads it as "no
// kind".
constexpr int kImage = 10;
constexpr int kDocument = 11;

class WrkBkCollOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    Fill();
  }

  // Guids sit in list order d1, i2, i1, d2, i3, kindless, while the images are ordered i1, i2, i3.
  // A result that merely followed the list would therefore fail.
  void Fill() {
    // Images and documents interleaved in the list; i3 has no order number yet, and the
    // documents' numbers are no positions.
    Add(L"d1", kDocument, 7);
    Add(L"i2", kImage, 2);
    Add(L"i1", kImage, 1);
    Add(L"d2", kDocument, 9);
    Add(L"i3", kImage, 0);
    Add(L"kindless", 0, 0);
  }

  // A kind or order of 0 leaves the property unset instead of storing a zero. Inserting at Count()
  // appends, so the sequence of calls is the list order.
  void Add(const std::wstring& guid, int kind, int order) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    if (kind != 0) workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
    if (order != 0) workbook->SetPropertyInt(kWrkBk::kPropOrder, order);
    list_.InsertAt(std::move(workbook), list_.Count());
  }

  std::vector<std::wstring> Order(int kind) const {
    std::vector<std::wstring> order;
    list_.Qry_PropertyValues(kind, order);
    return order;
  }

  // Returns 0 for an attachment without an order number and -1 for a Guid that is not in the list.
  // The null check is needed because EXPECT_TRUE carries on after a failure.
  std::int32_t Number(const std::wstring& guid) const {
    kWrkBk* workbook = nullptr;
    EXPECT_TRUE(list_.FindByProperty(kWrkBk::kPropGuid, guid, workbook));
    return workbook != nullptr ? workbook->Qry_PropertyInt(kWrkBk::kPropOrder) : -1;
  }

  kWrkBkColl list_;
};

TEST_F(WrkBkCollOrderTest, IndexInOrderIsThePositionWithinTheKind) {
  struct Case {
    int kind;
    const wchar_t* guid;
    bool found;
    int index;
  };
  // i1 stands third in the list but has index 0, and d2 has index 1 although images lie between it
  // and d1. A Guid asked for under the other kind, or in another case, is not found.
  const Case cases[] = {
      {kImage, L"i1", true, 0},      {kImage, L"i2", true, 1},    {kImage, L"i3", true, 2},
      {kDocument, L"d1", true, 0},   {kDocument, L"d2", true, 1}, {kImage, L"d1", false, -1},
      {kDocument, L"i1", false, -1}, {kImage, L"I1", false, -1},  {kImage, L"nobody", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.guid));
    // Starts at a value that no case expects, so a failed look-up must itself write -1.
    int index = 5;
    EXPECT_EQ(list_.Qry_IndexInOrder(c.kind, c.guid, index), c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(WrkBkCollOrderTest, MovesStayWithinTheirKindAndOnlyToPlacesThatExist) {
  struct Case {
    const char* what;
    const wchar_t* guid;
    int amount;
    bool moved;
    std::vector<std::wstring> images;
    std::vector<std::wstring> documents;
  };
  const std::vector<std::wstring> images{L"i1", L"i2", L"i3"};
  const std::vector<std::wstring> documents{L"d1", L"d2"};
  // A step count must land on an existing place: i2 by -2 would go from index 1 to -1 and is
  // refused, while i1 by 2 lands on index 2. kMoveFirst on the image already in front still counts
  // as a move, and so renumbers.
  const Case cases[] = {
      {"the first image cannot go up", L"i1", -1, false, images, documents},
      {"the first document cannot go up", L"d1", -1, false, images, documents},
      {"the last image cannot go down", L"i3", 1, false, images, documents},
      {"the last document cannot go down", L"d2", 1, false, images, documents},
      {"two steps up from the second", L"i2", -2, false, images, documents},
      {"an image up", L"i2", -1, true, {L"i2", L"i1", L"i3"}, documents},
      {"an image down", L"i2", 1, true, {L"i1", L"i3", L"i2"}, documents},
      {"two steps down onto the end", L"i1", 2, true, {L"i2", L"i3", L"i1"}, documents},
      {"the unnumbered image first",
       L"i3",
       kWrkBkColl::kMoveFirst,
       true,
       {L"i3", L"i1", L"i2"},
       documents},
      {"an image last", L"i1", kWrkBkColl::kMoveLast, true, {L"i2", L"i3", L"i1"}, documents},
      {"the first image first", L"i1", kWrkBkColl::kMoveFirst, true, images, documents},
      {"a document down", L"d1", 1, true, images, {L"d2", L"d1"}},
      {"a document first", L"d2", kWrkBkColl::kMoveFirst, true, images, {L"d2", L"d1"}},
      {"an unknown Guid", L"nobody", 1, false, images, documents},
      {"an attachment without a kind", L"kindless", kWrkBkColl::kMoveFirst, false, images,
       documents},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is shared by all cases, so it is emptied and refilled; otherwise the numbers of an
    // earlier move would carry over and each Guid would appear twice.
    list_.DeleteContents();
    Fill();
    EXPECT_EQ(list_.MoveInOrder(c.guid, c.amount), c.moved);
    EXPECT_EQ(Order(kImage), c.images);
    EXPECT_EQ(Order(kDocument), c.documents);
    const std::wstring guid = c.guid;
    // The first letter tells the kind. "nobody" and "kindless" would count as documents here, but
    // their moves are refused and end in the branch before.
    const bool image = guid[0] == L'i';
    if (!c.moved) {
      // Nothing renumbered.
      EXPECT_EQ(Number(L"i1"), 1);
      EXPECT_EQ(Number(L"i3"), 0);
      EXPECT_EQ(Number(L"d1"), 7);
    } else if (image) {
      // The moved kind numbered by place; the other kind keeps its numbers.
      for (std::size_t i = 0; i < c.images.size(); ++i)
        EXPECT_EQ(Number(c.images[i]), static_cast<std::int32_t>(i) + 1);
      // 7 and 9 would turn into 1 and 2 if the documents were renumbered along with the images.
      EXPECT_EQ(Number(L"d1"), 7);
      EXPECT_EQ(Number(L"d2"), 9);
    } else {
      // After "a document down" the order is d2, d1, so d2 holds 1 and d1 holds 2 in place of 9
      // and 7.
      for (std::size_t i = 0; i < c.documents.size(); ++i)
        EXPECT_EQ(Number(c.documents[i]), static_cast<std::int32_t>(i) + 1);
      // i3 is the telling one: renumbering the images would give it 3, whereas i1 would stay at 1
      // either way.
      EXPECT_EQ(Number(L"i1"), 1);
      EXPECT_EQ(Number(L"i3"), 0);
    }
  }
}

}  // namespace
}  // namespace model_drawing_wrk_bk_coll_order_test
