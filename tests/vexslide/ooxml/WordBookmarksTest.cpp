// The bookmarks of a word-processor document: listed over the main text, text boxes, headers
// and footers; column bookmarks; adding, moving and deleting them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/FailureOf.h"

namespace vexslide_ooxml_word_bookmarks_test {
namespace {

using test::BookmarkPara;
using test::DocxFixture;
using test::FailureOf;
using test::Para;
using vex::word::Bookmarks;
using vex::word::Document;
using vex::word::Range;

// A floating text box whose paragraph holds a bookmark, saved with a compatibility fallback.
std::string TextBoxWithBookmark(std::string_view name, int id) {
  // The sixth argument is the id and the empty string the box's text, so the markup comes back
  // with an empty paragraph that can be swapped for a bookmarked one.
  std::string box = test::TextBoxPara("Box", 9, 10, 10, 100, 50, "", true);
  const std::string empty = "<w:txbxContent><w:p/>";
  // Only the first empty content element is replaced. If the fixture's markup changes and the
  // search finds nothing, `replace` throws on the invalid position, so a test can't run on with a
  // box that lacks its bookmark.
  box.replace(box.find(empty), empty.size(), "<w:txbxContent>" + BookmarkPara(name, id, "boxed"));
  return box;
}

// Holds one application and the document under test. `Load` opens a fixture's bytes and hands back
// that document's collection; `Names` asks the collection, while `MarksNamed` reads the XML behind
// it, so a test can compare what is listed with what is really in the parts.
class WordBookmarksTest : public ::testing::Test {
 protected:
  Bookmarks& Load(const DocxFixture& fixture) {
    // Assigning here destroys the document loaded before, so anything taken from that one must be
    // fetched again after a second `Load` in the same test.
    doc_ = test::OpenBytes(*app_, fixture.Bytes());
    return doc_->GetBookmarks();
  }
  // The bookmark starts of that name in every story.
  int MarksNamed(std::string_view name) {
    // Counts raw start elements, listed or not, and compares names by exact case. Lookups through
    // the collection ignore case, so after "Old" is replaced by "OLD" this gives 0 for the one and
    // 1 for the other.
    int count = 0;
    for (const vex::word::Story& story : doc_->Internals().stories) {
      vex::ooxml::ForEachElement(story.Root(), [&](pugi::xml_node node) {
        // The comparison adds 0 or 1. An element without the name attribute yields an empty string
        // in pugixml, so it needs no check of its own.
        count += std::string_view(node.name()) == "w:bookmarkStart" &&
                 name == node.attribute("w:name").value();
      });
    }
    return count;
  }
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> names;
    Bookmarks& bookmarks = doc_->GetBookmarks();
    // Items are numbered from 1 up to and including `Count()`.
    for (int i = 1; i <= bookmarks.Count(); ++i) names.push_back(bookmarks.Item(i).Name());
    return names;
  }

  // Declared before `doc_` so that it is destroyed after it: the document was opened with this
  // application.
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
  std::unique_ptr<Document> doc_;
};

TEST_F(WordBookmarksTest, ListedInStoryOrderWithoutHiddenOnes) {
  // The hidden "_GoBack" and a table column's bookmark sit between ordinary ones, and the text box
  // comes last in the body, so both the filter and the order across stories are exercised.
  Bookmarks& bookmarks =
      Load(DocxFixture()
               .Body(BookmarkPara("Body", 1, "b") + BookmarkPara("_GoBack", 2, "") +
                     test::TablePara(2, 3, {"a"}, "Col", 3) + TextBoxWithBookmark("InBox", 4))
               .Header(BookmarkPara("Head", 5, "h"))
               .Footer(BookmarkPara("Foot", 6, "f")));
  // The box's bookmark follows the rest of the main text, then come header and footer. Six marks
  // are in the file, but the one whose name starts with an underscore is left out, which leaves
  // five.
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Body", L"Col", L"InBox", L"Head", L"Foot"}));
  struct Case {
    const wchar_t* name;
    bool column;
    std::wstring text;
  };
  // Some names are asked for in another case than the one saved, such as "body" for "Body", since
  // a lookup must find them either way.
  const Case cases[] = {{L"body", false, L"b"},
                        {L"COL", true, L"a\r\r\r\r\r"},
                        {L"InBox", false, L"boxed"},
                        {L"head", false, L"h"},
                        {L"Foot", false, L"f"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(bookmarks.Exists(c.name)) << c.name;
    EXPECT_EQ(bookmarks.Item(c.name).Column(), c.column) << c.name;
    EXPECT_EQ(bookmarks.Item(c.name).Range().Text(), c.text) << c.name;
  }
  // The name handed back is the saved spelling, not the one used to ask.
  EXPECT_EQ(bookmarks.Item(L"col").Name(), L"Col");
  EXPECT_FALSE(bookmarks.Exists(L"_GoBack"));
  EXPECT_FALSE(bookmarks.Exists(L"Nothing"));
  EXPECT_EQ(FailureOf([&] { (void)bookmarks.Item(L"Nothing"); }), vex::kErrNoSuchItem);
  // With five bookmarks listed the valid numbers are 1 to 5, so these are the nearest ones outside
  // on each side.
  for (const int index : {0, 6}) {
    EXPECT_EQ(FailureOf([&] { (void)bookmarks.Item(index); }), vex::kErrNoSuchItem) << index;
  }
}

TEST_F(WordBookmarksTest, DeleteRemovesTheMarksAndKeepsTheText) {
  Bookmarks& bookmarks = Load(DocxFixture().Body(BookmarkPara("B", 1, "mid", "pre", "post")));
  vex::word::Bookmark bookmark = bookmarks.Item(L"B");
  // Taken before the deletion on purpose: it shows below what becomes of a range whose bookmark
  // has gone.
  const Range range = bookmark.Range();
  bookmark.Delete();
  EXPECT_EQ(bookmarks.Count(), 0);
  EXPECT_EQ(doc_->Content().Text(), L"premidpost");
  int marks = 0;
  vex::ooxml::ForEachElement(doc_->Internals().Body(), [&](pugi::xml_node node) {
    // The prefix matches both the start and the end element, so an end left behind without its
    // start would be counted too.
    marks += std::string_view(node.name()).starts_with("w:bookmark");
  });
  EXPECT_EQ(marks, 0);
  // Neither the range nor the bookmark object keeps a usable position after the deletion. Each use
  // reports a missing item, a second `Delete` included, instead of doing nothing.
  EXPECT_EQ(FailureOf([&] { (void)range.Text(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { (void)bookmark.Range(); }), vex::kErrNoSuchItem);
  EXPECT_EQ(FailureOf([&] { bookmark.Delete(); }), vex::kErrNoSuchItem);
}

TEST_F(WordBookmarksTest, AddPlacesMarksByTheRangesKind) {
  // Three paragraphs, with "Old" around the middle part of the second. The text reads "a",
  // "premidpost", "z", so each kind of range below gives a different expected string.
  const std::string body = Para("a") + BookmarkPara("Old", 7, "mid", "pre", "post") + Para("z");
  struct Case {
    const char* name;
    std::function<Range(Document&)> range;
    std::wstring text;
  };
  const Case cases[] = {
      {"whole main text", [](Document& d) { return d.Content(); }, L"a\rpremidpost\rz"},
      {"paragraph",
       [](Document& d) {
         Range::Spot spot;
         spot.kind = Range::Kind::kParagraph;
         // The body's first child is the paragraph "a"; its next sibling is the one holding "Old".
         spot.node = d.Internals().Body().first_child().next_sibling();
         return Range(d, spot);
       },
       L"premidpost"},
      {"bookmark", [](Document& d) { return d.GetBookmarks().Item(L"Old").Range(); }, L"mid"},
      {"point",
       [](Document& d) {
         Range r = d.GetBookmarks().Item(L"Old").Range();
         // The collapsed range covers no text, so start and end mark fall on one point and the new
         // bookmark reads as empty.
         r.Collapse(0);
         return r;
       },
       L""},
  };
  for (const Case& c : cases) {
    // Each case loads the document anew; otherwise "New" from the case before would be moved
    // instead of added.
    Bookmarks& bookmarks = Load(DocxFixture().Body(body));
    const vex::word::Bookmark added = bookmarks.Add(L"New", c.range(*doc_));
    EXPECT_EQ(added.Name(), L"New") << c.name;
    EXPECT_EQ(added.Range().Text(), c.text) << c.name;
    EXPECT_EQ(bookmarks.Item(L"New").Range().Text(), c.text) << c.name;
    // "Old" must survive beside "New", even where the new marks are put at the same place as the
    // old ones.
    EXPECT_EQ(Names().size(), 2u) << c.name;
    // Adding marks must leave the text itself as it was.
    EXPECT_EQ(doc_->Content().Text(), L"a\rpremidpost\rz") << c.name;
  }
  // Ids come from above the highest in use.
  Bookmarks& bookmarks = Load(DocxFixture().Body(body));
  bookmarks.Add(L"Next", doc_->Content());
  // Stays a null node if the search finds nothing. Its attribute then reads as an empty string, so
  // the comparison fails cleanly instead of crashing.
  pugi::xml_node start;
  vex::ooxml::ForEachElement(doc_->Internals().Body(), [&](pugi::xml_node node) {
    if (std::string_view(node.attribute("w:name").value()) == "Next") start = node;
  });
  // "Old" holds id 7, the highest in the body, so the new one gets 8.
  EXPECT_STREQ(start.attribute("w:id").value(), "8");
}

TEST_F(WordBookmarksTest, AddMovesABookmarkOfTheSameName) {
  Bookmarks& bookmarks = Load(DocxFixture()
                                  .Body(BookmarkPara("Old", 1, "first") + Para("second"))
                                  .Header(BookmarkPara("Head", 2, "h")));
  Range::Spot spot;
  spot.kind = Range::Kind::kParagraph;
  spot.node = doc_->Internals().Body().first_child().next_sibling();
  // "OLD" differs from "Old" only in case and so counts as the same bookmark. The old marks go,
  // the new spelling is written, and the count stays at 2 with "Head".
  bookmarks.Add(L"OLD", Range(*doc_, spot));
  EXPECT_EQ(MarksNamed("Old"), 0);
  EXPECT_EQ(MarksNamed("OLD"), 1);
  EXPECT_EQ(bookmarks.Item(L"old").Range().Text(), L"second");
  EXPECT_EQ(bookmarks.Count(), 2);

  // Onto its own range, and into another story.
  bookmarks.Add(L"Old", bookmarks.Item(L"Old").Range());
  EXPECT_EQ(bookmarks.Item(L"Old").Range().Text(), L"second");
  bookmarks.Add(L"Old", doc_->PrimaryHeader());
  // Counted over all stories, so a start left behind in the body after the move to the header
  // would make this 2.
  EXPECT_EQ(MarksNamed("Old"), 1);
  EXPECT_EQ(bookmarks.Item(L"Old").Range().Text(), L"h");
  // The header content starts before the header's own bookmark.
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Old", L"Head"}));
}

TEST_F(WordBookmarksTest, StartsWithoutAnEndAreNotListedAndGiveWayToAdd) {
  // Both starts carry id 5, and the only end with that id stands between them. Pairing by id alone
  // would give "Late" an end that lies before its start.
  Bookmarks& bookmarks = Load(DocxFixture().Body(
      R"(<w:p><w:bookmarkStart w:id="5" w:name="Lost"/><w:r><w:t>a</w:t></w:r></w:p>)"
      R"(<w:p><w:bookmarkEnd w:id="5"/><w:bookmarkStart w:id="5" w:name="Late"/></w:p>)" +
      BookmarkPara("Fine", 6, "b")));
  // "Lost" ends before "Late" starts; "Late" has no end after it.
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Lost", L"Fine"}));
  EXPECT_FALSE(bookmarks.Exists(L"Late"));
  EXPECT_EQ(FailureOf([&] { (void)bookmarks.Item(L"Late"); }), vex::kErrNoSuchItem);
  // Reading each listed range is the check: a bookmark listed without a usable end would throw
  // here and fail the test.
  for (int i = 1; i <= bookmarks.Count(); ++i) (void)bookmarks.Item(i).Range().Text();

  bookmarks.Add(L"Late", doc_->Content());
  // The start without an end is replaced, not joined by a second one of the same name.
  EXPECT_EQ(MarksNamed("Late"), 1);
  // The middle paragraph has no text, hence two paragraph marks in a row between "a" and "b".
  EXPECT_EQ(bookmarks.Item(L"Late").Range().Text(), L"a\r\rb");
}

TEST_F(WordBookmarksTest, IdsAreNumbersAndSharedIdsKeepTheirOwnStart) {
  // w:id="07" is id 7; A and B share id 1, each ends at the first end of 1 after it.
  Load(DocxFixture().Body(
      R"(<w:p><w:bookmarkStart w:id="07" w:name="Padded"/><w:r><w:t>p</w:t></w:r><w:bookmarkEnd w:id="7"/></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="1" w:name="A"/><w:r><w:t>a</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="1" w:name="B"/><w:r><w:t>b</w:t></w:r><w:bookmarkEnd w:id="01"/></w:p>)"));
  Bookmarks& bookmarks = doc_->GetBookmarks();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Padded", L"A", L"B"}));
  EXPECT_EQ(bookmarks.Item(L"Padded").Range().Text(), L"p");
  // Writing through B must find B's own start. A search for the first start with id 1 would land
  // on A and overwrite its text.
  bookmarks.Item(L"B").Range().SetText(L"bee");
  EXPECT_EQ(bookmarks.Item(L"A").Range().Text(), L"a");
  EXPECT_EQ(bookmarks.Item(L"B").Range().Text(), L"bee");
  EXPECT_EQ(doc_->Content().Text(), L"p\ra\rbee");
  // Deleting B must take only its own pair, whose end is written "01", and leave A's marks with
  // the same id in place.
  bookmarks.Item(L"B").Delete();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Padded", L"A"}));
}

TEST_F(WordBookmarksTest, TheHighestIdTakenLeavesTheLowestFree) {
  // 2147483647 is the largest 32-bit signed number, so one above the highest id in use would
  // overflow. Ids must then come from the gaps: 0 and 2 are taken here, which leaves 1 and 3 for
  // the two bookmarks added.
  Bookmarks& bookmarks = Load(DocxFixture().Body(
      R"(<w:p><w:bookmarkStart w:id="2147483647" w:name="Top"/><w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="2147483647"/></w:p>)" +
      BookmarkPara("Zero", 0, "z") + BookmarkPara("Two", 2, "w")));
  bookmarks.Add(L"First", doc_->Content());
  bookmarks.Add(L"Second", bookmarks.Item(L"Zero").Range());
  vex::word::Document::Impl& impl = doc_->Internals();
  EXPECT_EQ(impl.NextBookmarkId(), 4) << "1 and 3 went to the added bookmarks";
  // A block of three is handed out as 5, 6 and 7 and its first id returned, so the next single id
  // is 8.
  EXPECT_EQ(impl.ReserveBookmarkIds(3), 5);
  EXPECT_EQ(impl.NextBookmarkId(), 8);
  EXPECT_EQ(bookmarks.Item(L"First").Range().Text(), L"t\rz\rw");
  EXPECT_EQ(bookmarks.Item(L"Second").Range().Text(), L"z");
  EXPECT_EQ(bookmarks.Item(L"Top").Range().Text(), L"t");
}

TEST_F(WordBookmarksTest, AddRefusesBadNames) {
  Bookmarks& bookmarks = Load(DocxFixture().Body(Para("a")));
  // Forty characters is the longest name accepted; the case with one more `x` has 41 and is
  // refused.
  const std::wstring longest(40, L'x');
  struct Case {
    std::wstring name;
    std::int32_t failure;
  };
  const Case cases[] = {{L"", vex::kErrBadArgument},
                        {L"two words", vex::kErrBadArgument},
                        {L"tab\there", vex::kErrBadArgument},
                        {longest + L"x", vex::kErrBadArgument},
                        {longest, 0},
                        {L"Ok_1", 0}};
  for (const Case& c : cases) {
    // An expected failure of 0 stands for a call that goes through.
    EXPECT_EQ(FailureOf([&] { bookmarks.Add(c.name, doc_->Content()); }), c.failure) << c.name;
  }
  // The cases share one document, so a count of 2 also shows that the four refused names left
  // nothing behind.
  EXPECT_EQ(bookmarks.Count(), 2);
}

TEST_F(WordBookmarksTest, AddedBookmarksAreSaved) {
  Bookmarks& bookmarks = Load(DocxFixture().Body(Para("a")));
  bookmarks.Add(L"Saved", doc_->Content());
  // Read through a second document built from the saved bytes, so the answer can't come from what
  // the first one holds in memory.
  auto again = test::OpenBytes(*app_, doc_->SaveToMemory());
  EXPECT_EQ(again->GetBookmarks().Item(L"Saved").Range().Text(), L"a");
}

// The collection keeps its list of bookmarks between lookups: after each change it answers as a
// fresh read of the document's saved bytes does.
TEST_F(WordBookmarksTest, ListingsFollowEachChangeAsAFreshReadDoes) {
  test::TempTree temp;
  // "Inner" lies in a hyperlink inside "Outer", so writing Outer's text takes it away.
  const std::string nested =
      R"(<w:p><w:bookmarkStart w:id="10" w:name="Outer"/><w:hyperlink w:anchor="x">)"
      R"(<w:bookmarkStart w:id="11" w:name="Inner"/>)" +
      test::Run("in") + R"(<w:bookmarkEnd w:id="11"/></w:hyperlink>)" + test::Run("out") +
      R"(<w:bookmarkEnd w:id="10"/></w:p>)";
  Bookmarks& bookmarks =
      Load(DocxFixture()
               .Body(BookmarkPara("Body", 1, "b") + BookmarkPara("Kept", 2, "k") + nested +
                     TextBoxWithBookmark("InBox", 4) + Para("end"))
               .Footer(BookmarkPara("Foot", 6, "f")));
  // The file's "body" matches the "Body" already in the document but for case. After the insertion
  // the name belongs to the inserted text, as the last check of the test shows.
  const std::wstring page = temp.WriteFile(
      "page.docx",
      DocxFixture()
          .Body(BookmarkPara("body", 1, "page body") + BookmarkPara("New", 2, "new") + Para("tail"))
          .Bytes());
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another and must keep their order: "delete" removes the "New" that the
  // inserted page brought in, for example. The lambdas capture by reference, so ranges are looked
  // up when a step runs, not when the table is filled.
  const Step steps[] = {
      {"add", [&] { bookmarks.Add(L"Added", bookmarks.Item(L"Kept").Range()); }},
      {"move by add", [&] { bookmarks.Add(L"kept", bookmarks.Item(L"Foot").Range()); }},
      {"write over a nested one", [&] { bookmarks.Item(L"Outer").Range().SetText(L"new"); }},
      {"write text", [&] { bookmarks.Item(L"Body").Range().SetText(L"one\rtwo"); }},
      {"delete the box", [&] { doc_->GetShapes().Item(L"Box").Delete(); }},
      {"insert a page",
       [&] {
         // Fetched within the step, because the earlier steps have changed the text. The break
         // goes in first and the file's content follows through the same range.
         Range end = doc_->Content();
         end.Collapse(0);
         end.InsertBreak(7);
         end.InsertFile(page);
       }},
      {"delete", [&] { bookmarks.Item(L"New").Delete(); }},
      {"header", [&] { bookmarks.Add(L"Head", doc_->PrimaryHeader()); }},
  };
  (void)Names();  // the list is built before the first change
  for (const Step& step : steps) {
    step.change();
    // Read from the live collection before anything is saved, so it shows the list as the change
    // alone left it.
    const std::vector<std::wstring> names = Names();
    const std::unique_ptr<Document> fresh = test::OpenBytes(*app_, doc_->SaveToMemory());
    Bookmarks& again = fresh->GetBookmarks();
    std::vector<std::wstring> freshNames;
    for (int i = 1; i <= again.Count(); ++i) freshNames.push_back(again.Item(i).Name());
    // Stops the test on a difference, since the loop below looks up each of these names in both
    // documents.
    ASSERT_EQ(names, freshNames) << step.what;
    for (const std::wstring& name : names) {
      EXPECT_EQ(bookmarks.Item(name).Range().Text(), again.Item(name).Range().Text())
          << step.what << ": " << fw::WideToUtf8(name);
    }
    // These names come and go during the steps. No answer is written down for each step; the fresh
    // read decides, whether the name is present or not.
    for (const wchar_t* name : {L"Inner", L"InBox", L"kept", L"New", L"Body"}) {
      EXPECT_EQ(bookmarks.Exists(name), again.Exists(name)) << step.what;
    }
  }
  // Fixed expectations on top of the comparison, which would also hold if the live list and the
  // fresh read were wrong in the same way.
  EXPECT_FALSE(bookmarks.Exists(L"Inner"));
  EXPECT_FALSE(bookmarks.Exists(L"InBox"));
  EXPECT_EQ(bookmarks.Item(L"body").Range().Text(), L"page body");
}

}  // namespace
}  // namespace vexslide_ooxml_word_bookmarks_test
