// Tests of fw::XmlDocument: the cursor and its path forms, named positions, skipping child
// elements across edits, attribute order, escaping, sub-documents, loading in several encodings,
// malformed input and the limits.
#include "fw/core/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace fw_core_xml_document_test {
namespace {

using fw::XmlDocument;
using namespace std::string_literals;

// Drives fw::XmlDocument through its public calls and compares the cursor, the read values and the
// written text. Many tests start from a fresh copy of one small document. The cursor has a main
// position and a child position below it: searches go forward from the current place, IntoElem
// makes the child the main position, OutOfElem goes back up, and edits place elements around these
// positions, so the order of calls decides each result. Later parts check escaping, sub-documents,
// encodings, malformed input and limits, and then attribute rewriting, which must leave positions
// intact. Helpers here read files raw and list attribute names in order.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(fw::WideToUtf8(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Asks for names by index until an empty one comes back. That ends the loop correctly because an
// XML attribute cannot have an empty name.
std::vector<std::wstring> AttribNames(const XmlDocument& doc) {
  std::vector<std::wstring> names;
  for (int i = 0; !doc.GetAttribName(i).empty(); ++i) names.push_back(doc.GetAttribName(i));
  return names;
}

// Built so that a plain name is often not enough: both Form elements and both setting elements
// share a tag and differ by their name attribute, and only the second Form has two Items. Changing
// an element or its order here changes the expected values of the path and cursor tests.
constexpr wchar_t kContent[] =
    L"<XmlContent>"
    L"<Metadata id=\"m\"><Name>n1</Name></Metadata>"
    L"<Forms>"
    L"<Form name=\"A\"><Item>1</Item></Form>"
    L"<Form name=\"B\"><Item>2</Item><Item>3</Item></Form>"
    L"</Forms>"
    L"<setting name=\"x\">vx</setting>"
    L"<setting name=\"y\">vy</setting>"
    L"</XmlContent>";

// EXPECT_TRUE is used because the fatal ASSERT_TRUE returns without a value and so cannot stand in
// a function that returns one.
XmlDocument Content() {
  XmlDocument doc;
  EXPECT_TRUE(doc.SetDoc(kContent));
  return doc;
}

// ---- Path forms ----

struct PathCase {
  const wchar_t* path;
  // Where this is false, tag and data are empty: the search starts without a position, and a
  // failed search does not set one. The child step test reads the same fields as describing the
  // child position.
  bool found;
  const wchar_t* tag;
  const wchar_t* data;
};

TEST(XmlDocumentPath, PathFormsFromTheStart) {
  // A number in brackets counts matching elements under one parent, starting at 1. The Items in
  // document order are 1, 2, 3, yet "//Item[2]" finds 3, because it is the second Item of its own
  // Form. Refused forms fail like a missing element: "//" after the start, position 0, an unclosed
  // bracket and a bare slash.
  const PathCase cases[] = {
      {L"/XmlContent/Metadata/Name", true, L"Name", L"n1"},
      {L"/XmlContent/Metadata", true, L"Metadata", L""},
      {L"XmlContent/Forms/Form/Item", true, L"Item", L"1"},
      {L"/XmlContent/Forms/Form[2]/Item[2]", true, L"Item", L"3"},
      // The first Form has no second Item: the search goes on in the next Form.
      {L"/XmlContent/Forms/Form/Item[2]", true, L"Item", L"3"},
      {L"/XmlContent/Forms/Form[@name='B']/Item", true, L"Item", L"2"},
      {L"/*/setting[@name='y']", true, L"setting", L"vy"},
      {L"/*/setting[@name=\"x\"]", true, L"setting", L"vx"},
      {L"/*/setting[@name]", true, L"setting", L"vx"},
      {L"//Item[2]", true, L"Item", L"3"},
      {L"//Form[@name='B']/Item", true, L"Item", L"2"},
      {L"//Name", true, L"Name", L"n1"},
      {L"XmlContent", true, L"XmlContent", L""},
      {L"/XmlContent/Missing", false, L"", L""},
      {L"/Other/Metadata", false, L"", L""},
      {L"/*/setting[@name='z']", false, L"", L""},
      {L"/XmlContent/Forms/Form[3]", false, L"", L""},
      {L"Metadata", false, L"", L""},  // relative: not at the top level
      {L"/XmlContent//Name", false, L"", L""},
      {L"/XmlContent/Forms/Form[0]", false, L"", L""},
      {L"/XmlContent/Forms/Form[@name='B'", false, L"", L""},
      {L"/", false, L"", L""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.path));
    // A new document for each path, so that no search begins where the last one ended.
    XmlDocument doc = Content();
    EXPECT_EQ(doc.FindElem(c.path), c.found);
    EXPECT_EQ(doc.GetTagName(), c.tag);
    EXPECT_EQ(doc.GetData(), c.data);
  }
}

TEST(XmlDocumentPath, FoundElementIsMainUnderItsParent) {
  XmlDocument doc = Content();
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Forms/Form"));
  EXPECT_EQ(doc.GetAttrib(L"name"), L"A");
  // The next relative search continues after it at the same level.
  ASSERT_TRUE(doc.FindElem(L"Form"));
  EXPECT_EQ(doc.GetAttrib(L"name"), L"B");
  EXPECT_FALSE(doc.FindElem(L"Form"));
  // The failed search left the main position on the second Form, so going out reaches Forms, and
  // the search for setting continues among the siblings of Forms.
  ASSERT_TRUE(doc.OutOfElem());
  EXPECT_EQ(doc.GetTagName(), L"Forms");
  ASSERT_TRUE(doc.FindElem(L"setting"));
  EXPECT_EQ(doc.GetData(), L"vx");
}

TEST(XmlDocumentPath, RelativePathStartsAfterTheMainPosition) {
  XmlDocument doc = Content();
  ASSERT_TRUE(doc.FindElem(L"XmlContent"));
  // Inside the root there is no main position at first, so the relative path below may begin at
  // the first child.
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.FindElem(L"Forms/Form[@name='B']/Item"));
  EXPECT_EQ(doc.GetData(), L"2");
  ASSERT_TRUE(doc.FindElem(L"Item"));
  EXPECT_EQ(doc.GetData(), L"3");
  // Two steps up, from Item to the second Form and from there to Forms.
  ASSERT_TRUE(doc.OutOfElem());
  ASSERT_TRUE(doc.OutOfElem());
  EXPECT_EQ(doc.GetTagName(), L"Forms");
  // Metadata lies before the main position now.
  EXPECT_FALSE(doc.FindElem(L"Metadata/Name"));
  EXPECT_EQ(doc.GetTagName(), L"Forms");
}

// ---- Cursor ----

TEST(XmlDocumentCursor, WalksMainAndChildPositions) {
  XmlDocument doc = Content();
  EXPECT_TRUE(doc.FindChildElem(L"Metadata"));  // finds the root first
  EXPECT_EQ(doc.GetTagName(), L"XmlContent");
  EXPECT_EQ(doc.GetChildTagName(), L"Metadata");
  EXPECT_EQ(doc.GetChildAttrib(L"id"), L"m");
  ASSERT_TRUE(doc.FindChildElem(L"setting"));
  EXPECT_EQ(doc.GetChildData(), L"vx");
  ASSERT_TRUE(doc.FindChildElem());
  EXPECT_EQ(doc.GetChildData(), L"vy");
  EXPECT_FALSE(doc.FindChildElem());
  EXPECT_EQ(doc.GetChildData(), L"vy");  // a failed search keeps the position

  doc.ResetChildPos();
  ASSERT_TRUE(doc.FindChildElem(L"Forms"));
  ASSERT_TRUE(doc.IntoElem());  // the child becomes the main position
  EXPECT_EQ(doc.GetTagName(), L"Forms");
  ASSERT_TRUE(doc.FindChildElem(L"Form[@name='B']"));
  EXPECT_EQ(doc.GetChildAttrib(L"name"), L"B");
  // The element that was left becomes the child position of its parent, so IntoElem would return
  // to it.
  ASSERT_TRUE(doc.OutOfElem());
  EXPECT_EQ(doc.GetTagName(), L"XmlContent");
  EXPECT_EQ(doc.GetChildTagName(), L"Forms");
  EXPECT_FALSE(doc.OutOfElem());  // already at the document level

  doc.ResetPos();
  EXPECT_EQ(doc.GetTagName(), L"");
  // Without a main or child position there is nothing to enter, and the call reports that instead
  // of choosing the root.
  EXPECT_FALSE(doc.IntoElem());
  ASSERT_TRUE(doc.FindElem());
  EXPECT_EQ(doc.GetTagName(), L"XmlContent");
}

// One step from the first child of the root: a name, "*" or predicates; more is refused.
TEST(XmlDocumentCursor, ChildStepsOfEachForm) {
  // The number in "setting[2]" counts elements named setting, so the Metadata and Forms before
  // them do not matter. "*[@name]" passes over Metadata, which has only an id, and Forms, which
  // has no attributes.
  const PathCase cases[] = {
      {L"setting", true, L"setting", L"vx"},
      {L"*", true, L"Metadata", L""},
      {L"setting[2]", true, L"setting", L"vy"},
      {L"setting[@name='y']", true, L"setting", L"vy"},
      {L"*[@name]", true, L"setting", L"vx"},
      {L"Missing", false, L"", L""},
      {L"Name", false, L"", L""},  // not a child of the root
      {L"set ting", false, L"", L""},
      {L"setting]", false, L"", L""},
      {L"Forms/Form", false, L"", L""},
      {L"/XmlContent", false, L"", L""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.path));
    XmlDocument doc = Content();
    ASSERT_TRUE(doc.FindElem());
    EXPECT_EQ(doc.FindChildElem(c.path), c.found);
    EXPECT_EQ(doc.GetChildTagName(), c.tag);
    EXPECT_EQ(doc.GetChildData(), c.data);
  }
}

TEST(XmlDocumentCursor, TagNamesCompareExactly) {
  struct Case {
    std::wstring name;
    bool isMain;   // the root
    bool isChild;  // the second child
  };
  // The s suffix keeps the zero character, so that name has five characters and must differ from
  // "Item"; a comparison that stops at zero would take them as equal.
  const Case cases[] = {
      {L"R\x00E9", true, false}, {L"r\x00C9", false, false}, {L"R", false, false},
      {L"Item", false, true},    {L"item", false, false},    {L"Ite", false, false},
      {L"Items", false, false},  {L"Item\0"s, false, false}, {L"", false, false},
  };
  XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(L"<R\x00E9><caf\x00E9/><Item/><Items/></R\x00E9>"));
  XmlDocument empty;
  // With no main element the tag name reads as empty, so the empty name matches; this keeps
  // IsTagName in step with GetTagName, as the loop below checks for each case.
  EXPECT_TRUE(empty.IsTagName(L""));
  EXPECT_FALSE(empty.IsChildTagName(L"Item"));
  ASSERT_TRUE(doc.FindElem());
  ASSERT_TRUE(doc.FindChildElem(L"Item"));
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    EXPECT_EQ(doc.IsTagName(c.name), c.isMain);
    EXPECT_EQ(doc.IsChildTagName(c.name), c.isChild);
    EXPECT_EQ(doc.IsTagName(c.name), doc.GetTagName() == c.name);
    EXPECT_EQ(doc.IsChildTagName(c.name), doc.GetChildTagName() == c.name);
  }
  // Names are found as exactly, with or without characters beyond ASCII.
  const std::pair<const wchar_t*, bool> finds[] = {
      {L"caf\x00E9", true}, {L"caf", false},  {L"cafe", false},
      {L"Ite", false},      {L"Items", true}, {L"items", false},
  };
  for (const auto& [name, found] : finds) {
    SCOPED_TRACE(fw::WideToUtf8(name));
    // Searches go forward only. After a match on Items, the last child, the next name could not be
    // found without this reset.
    doc.ResetChildPos();
    EXPECT_EQ(doc.FindChildElem(name), found);
    if (found) {
      EXPECT_TRUE(doc.IsChildTagName(name));
    }
  }
}

TEST(XmlDocumentCursor, NamedPositionsRestoreAndSurviveEdits) {
  XmlDocument doc = Content();
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Forms/Form"));
  doc.SavePos(L"first form");
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Metadata/Name"));
  // The position saved without a name stands beside the named ones: it is restored below after
  // "first form" has been used, and holds Name.
  doc.SavePos();
  ASSERT_TRUE(doc.RestorePos(L"first form"));
  EXPECT_EQ(doc.GetAttrib(L"name"), L"A");
  ASSERT_TRUE(doc.FindElem(L"Form"));  // the level is restored too
  EXPECT_EQ(doc.GetAttrib(L"name"), L"B");
  ASSERT_TRUE(doc.RestorePos());
  EXPECT_EQ(doc.GetData(), L"n1");
  EXPECT_FALSE(doc.RestorePos(L"never saved"));

  // Adding elements keeps saved positions; removing the saved element drops them.
  ASSERT_TRUE(doc.RestorePos(L"first form"));
  // The new Form goes before the first one and becomes the main position, so the saved position
  // must be restored to reach the old element again.
  ASSERT_TRUE(doc.InsertElem(L"Form"));
  ASSERT_TRUE(doc.RestorePos(L"first form"));
  EXPECT_EQ(doc.GetAttrib(L"name"), L"A");
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.FindElem(L"Item"));
  doc.SavePos(L"inside");
  ASSERT_TRUE(doc.RestorePos(L"first form"));
  // Removal moves the main position to the sibling before. The saved positions on the removed Form
  // and on the Item inside it go with it, while the unnamed one on Name, elsewhere in the tree,
  // stays valid.
  ASSERT_TRUE(doc.RemoveElem());
  EXPECT_EQ(doc.GetTagName(), L"Form");  // the element inserted before it
  EXPECT_EQ(doc.GetAttrib(L"name"), L"");
  EXPECT_FALSE(doc.RestorePos(L"first form"));
  EXPECT_FALSE(doc.RestorePos(L"inside"));
  EXPECT_TRUE(doc.RestorePos());
}

TEST(XmlDocumentCursor, MainElementKeysTellElementsApart) {
  XmlDocument doc = Content();
  // The key 0 means that there is no main element, so no real element may have it.
  EXPECT_EQ(doc.MainElemKey(), 0u);
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Forms/Form"));
  const std::size_t first = doc.MainElemKey();
  EXPECT_NE(first, 0u);
  ASSERT_TRUE(doc.FindElem(L"Form"));
  EXPECT_NE(doc.MainElemKey(), first);
  // An element added after the current one is another element; back on the first, its key.
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Forms/Form"));
  ASSERT_TRUE(doc.AddElem(L"Form"));
  EXPECT_NE(doc.MainElemKey(), first);
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Forms/Form"));
  EXPECT_EQ(doc.MainElemKey(), first);
}

TEST(XmlDocumentCursor, EditsPlaceElementsAroundThePositions) {
  XmlDocument doc;
  ASSERT_TRUE(doc.AddElem(L"root"));
  EXPECT_FALSE(doc.AddElem(L"second"));  // one root only
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.AddElem(L"b"));
  ASSERT_TRUE(doc.InsertElem(L"a"));  // before b
  ASSERT_TRUE(doc.FindElem(L"b"));
  ASSERT_TRUE(doc.AddElem(L"d", L"text"));  // after b
  // The main position is on d after the line above, so c lands between b and d and becomes the
  // main element that receives the children below.
  ASSERT_TRUE(doc.InsertElem(L"c"));
  ASSERT_TRUE(doc.AddChildElem(L"y"));
  ASSERT_TRUE(doc.InsertChildElem(L"x"));  // before y
  ASSERT_TRUE(doc.AddChildElem(L"x2"));    // after x
  // Each refused name leaves the tree and the positions as they were, as the output below shows: a
  // name may not hold a space, begin with a digit or be empty.
  EXPECT_FALSE(doc.AddElem(L"bad name"));
  EXPECT_FALSE(doc.AddElem(L"1st"));
  EXPECT_FALSE(doc.AddElem(L""));
  // Elements with child elements are written with one child per line, each line ending in CR LF
  // and without indentation. An element that holds text stays on one line, since added line breaks
  // would become part of its text.
  EXPECT_EQ(doc.GetDoc(),
            L"<root>\r\n<a/>\r\n<b/>\r\n<c>\r\n<x/>\r\n<x2/>\r\n<y/>\r\n</c>\r\n<d>text</d>\r\n"
            L"</root>\r\n");
  // The child position is already on x2, the last one added, and only y lies behind it.
  EXPECT_FALSE(doc.FindChildElem(L"x2"));  // searches after the child position only
  doc.ResetChildPos();
  ASSERT_TRUE(doc.FindChildElem(L"x2"));
  // Removing x2 moves the child position back to x, so the text set next goes to x.
  ASSERT_TRUE(doc.RemoveChildElem());
  EXPECT_EQ(doc.GetChildTagName(), L"x");
  ASSERT_TRUE(doc.SetChildData(L"child text"));
  EXPECT_EQ(doc.GetChildSubDoc(), L"<x>child text</x>");
  // Text replaces only the text of an element without child elements.
  EXPECT_FALSE(doc.SetData(L"no"));
  ASSERT_TRUE(doc.FindElem(L"d"));
  ASSERT_TRUE(doc.SetData(L"new"));
  EXPECT_EQ(doc.GetData(), L"new");
  // An element whose text becomes empty is written in the short form, as if it never had text.
  ASSERT_TRUE(doc.SetData(L""));
  EXPECT_EQ(doc.GetSubDoc(), L"<d/>");
}

// ---- Skipping child elements ----

// The child names reached by skipping 1, 2, ... elements from the first child until the skip
// runs out, and by walking with FindChildElem(); both start at the main element.
std::vector<std::wstring> SkippedTo(XmlDocument& doc) {
  std::vector<std::wstring> names;
  for (int count = 1;; ++count) {
    doc.ResetChildPos();
    // The return value is the number of steps really taken. A smaller number than asked for means
    // the children ran out, so with three children the loop ends at count 4.
    if (doc.SkipChildElems(count) != count) break;
    names.push_back(doc.GetChildTagName());
  }
  return names;
}

std::vector<std::wstring> WalkedTo(XmlDocument& doc) {
  std::vector<std::wstring> names;
  doc.ResetChildPos();
  while (doc.FindChildElem()) names.push_back(doc.GetChildTagName());
  return names;
}

TEST(XmlDocumentSkip, MovesOverChildElementsOnly) {
  XmlDocument doc;
  // Text, the comment and the processing instruction between the children are not counted, nor is
  // b1, which lies one level deeper. A skip therefore sees a, b, c and d.
  ASSERT_TRUE(doc.SetDoc(L"<r>text<a/><!--note--><b><b1/></b><?pi x?><c/>tail<d/></r>"));
  EXPECT_EQ(doc.SkipChildElems(2), 2);  // finds the root first, as FindChildElem does
  EXPECT_EQ(doc.GetTagName(), L"r");
  EXPECT_EQ(doc.GetChildTagName(), L"b");
  EXPECT_EQ(doc.SkipChildElems(1), 1);  // from the child position
  EXPECT_EQ(doc.GetChildTagName(), L"c");
  EXPECT_EQ(doc.SkipChildElems(0), 0);
  EXPECT_EQ(doc.GetChildTagName(), L"c");
  EXPECT_EQ(doc.SkipChildElems(5), 1);  // runs out on the last one
  EXPECT_EQ(doc.GetChildTagName(), L"d");
  EXPECT_EQ(doc.SkipChildElems(1), 0);
  EXPECT_EQ(doc.GetChildTagName(), L"d");
  doc.ResetChildPos();
  // A negative count goes to the last child and returns how many steps that took.
  EXPECT_EQ(doc.SkipChildElems(-1), 4);
  EXPECT_EQ(doc.GetChildTagName(), L"d");

  ASSERT_TRUE(doc.FindElem(L"/r/b"));
  EXPECT_EQ(doc.SkipChildElems(-1), 1);
  EXPECT_EQ(doc.GetChildTagName(), L"b1");
  ASSERT_TRUE(doc.FindElem(L"/r/c"));  // no children: the position stays empty
  EXPECT_EQ(doc.SkipChildElems(3), 0);
  EXPECT_EQ(doc.GetChildTagName(), L"");
}

// The reset lets it reach a child that lies before the current one, as a search by itself goes
// forward.
void ChildAt(XmlDocument& doc, const wchar_t* name) {
  doc.ResetChildPos();
  ASSERT_TRUE(doc.FindChildElem(name));
}

// Edits after a skip through the root's children: the next skips reach what a walk reaches.
struct SkipEditCase {
  const char* name;
  // The child position is on c, the last child, when the edit begins, because the skip before it
  // ran to the end. The cases that edit without calling ChildAt depend on that. A plain function
  // pointer suffices as the lambdas capture nothing.
  void (*edit)(XmlDocument& doc);  // starts with the root as the main position
  std::vector<std::wstring> children;
};

TEST(XmlDocumentSkip, EditsOfTheLevelAreSeenByTheNextSkip) {
  const SkipEditCase cases[] = {
      {"added after the last",
       [](XmlDocument& doc) { ASSERT_TRUE(doc.AddChildElem(L"d")); },
       {L"a", L"b", L"c", L"d"}},
      {"added after a middle one",
       [](XmlDocument& doc) {
         ChildAt(doc, L"a");
         ASSERT_TRUE(doc.AddChildElem(L"x"));
       },
       {L"a", L"x", L"b", L"c"}},
      {"inserted before the first",
       [](XmlDocument& doc) {
         ChildAt(doc, L"a");
         ASSERT_TRUE(doc.InsertChildElem(L"x"));
       },
       {L"x", L"a", L"b", L"c"}},
      {"inserted before the last",
       [](XmlDocument& doc) { ASSERT_TRUE(doc.InsertChildElem(L"x")); },
       {L"a", L"b", L"x", L"c"}},
      {"added at the main level",
       [](XmlDocument& doc) {
         ChildAt(doc, L"b");
         ASSERT_TRUE(doc.IntoElem());
         ASSERT_TRUE(doc.InsertElem(L"x"));
         ASSERT_TRUE(doc.FindElem(L"c"));
         ASSERT_TRUE(doc.AddElem(L"y"));
       },
       {L"a", L"x", L"b", L"c", L"y"}},
      {"sub-documents",
       [](XmlDocument& doc) {
         // Step by step: s goes after a and becomes the main element, the search moves on to c, u
         // goes before c, and v goes after u. This gives a, s, b, u, v, c.
         ChildAt(doc, L"a");
         ASSERT_TRUE(doc.AddChildSubDoc(L"<s><t/></s>"));
         ASSERT_TRUE(doc.IntoElem());
         ASSERT_TRUE(doc.FindElem(L"c"));
         ASSERT_TRUE(doc.InsertSubDoc(L"<u/>"));
         ASSERT_TRUE(doc.AddSubDoc(L"<v/>"));
       },
       {L"a", L"s", L"b", L"u", L"v", L"c"}},
      {"a middle one removed",
       [](XmlDocument& doc) {
         ChildAt(doc, L"b");
         ASSERT_TRUE(doc.RemoveChildElem());
       },
       {L"a", L"c"}},
      {"the last removed, then one added",
       [](XmlDocument& doc) {
         // Removing c moves the child position to b, so d is added after b.
         ASSERT_TRUE(doc.RemoveChildElem());
         ASSERT_TRUE(doc.AddChildElem(L"d"));
       },
       {L"a", L"b", L"d"}},
      {"removed at the main level",
       [](XmlDocument& doc) {
         ChildAt(doc, L"a");
         ASSERT_TRUE(doc.IntoElem());
         ASSERT_TRUE(doc.RemoveElem());
       },
       {L"b", L"c"}},
      {"text of a child replaced",
       [](XmlDocument& doc) { ASSERT_TRUE(doc.SetChildData(L"t")); },
       {L"a", L"b", L"c"}},
      {"a new document",
       [](XmlDocument& doc) { ASSERT_TRUE(doc.SetDoc(L"<r><p/><q/></r>")); },
       {L"p", L"q"}},
      {"cleared and rebuilt",
       [](XmlDocument& doc) {
         doc.Clear();
         ASSERT_TRUE(doc.AddElem(L"r"));
         ASSERT_TRUE(doc.AddChildElem(L"n"));
       },
       {L"n"}},
  };
  for (const SkipEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    XmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(L"<r><a/>text<b/><c/></r>"));
    // Skipping once before the edit matters: it sets up the element list of this level, which the
    // edit must then keep up to date or discard.
    ASSERT_EQ(doc.SkipChildElems(-1), 3);
    c.edit(doc);
    doc.ResetPos();
    ASSERT_TRUE(doc.FindElem());
    // The walk is compared first, so a wrong edit shows up apart from a skip that no longer agrees
    // with the tree.
    EXPECT_EQ(WalkedTo(doc), c.children);
    EXPECT_EQ(SkippedTo(doc), c.children);
  }
}

// A removed element takes the lists of the elements inside it along: the memory of removed
// elements serves the elements added after them.
TEST(XmlDocumentSkip, RemovedElementsLeaveNoChildrenBehind) {
  constexpr int kElements = 2000;
  XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(L"<r><keep/></r>"));
  ASSERT_TRUE(doc.FindChildElem(L"keep"));
  // Everything built in the first loop goes below old, so that one removal later takes away all
  // 2000 elements together. The element keep stays and gives the next addition a place to follow.
  ASSERT_TRUE(doc.AddChildElem(L"old"));
  ASSERT_TRUE(doc.IntoElem());
  for (int i = 0; i < kElements; ++i) {
    ASSERT_TRUE(doc.AddChildSubDoc(L"<e><f/></e>"));
    ASSERT_TRUE(doc.IntoElem());
    // Skipping inside each element sets up a list for it. These are the lists that must vanish
    // with the removed elements.
    ASSERT_EQ(doc.SkipChildElems(-1), 1);
    ASSERT_TRUE(doc.OutOfElem());
  }
  ASSERT_TRUE(doc.OutOfElem());
  ASSERT_TRUE(doc.RemoveChildElem());

  ASSERT_TRUE(doc.AddChildElem(L"new"));
  ASSERT_TRUE(doc.IntoElem());
  for (int i = 0; i < kElements; ++i) {
    ASSERT_TRUE(doc.AddChildSubDoc(L"<e><g/><h/></e>"));
    ASSERT_TRUE(doc.IntoElem());
    // The new elements have two children where the removed ones had one. A list left over from a
    // removed element would return 1 here, or lead to the wrong child.
    ASSERT_EQ(doc.SkipChildElems(-1), 2) << i;
    EXPECT_EQ(doc.GetChildTagName(), L"h");
    ASSERT_TRUE(doc.OutOfElem());
  }
}

// ---- Attributes ----

TEST(XmlDocumentAttrib, OrderKeptThroughReplaceAndRoundTrip) {
  XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(L"<r zeta=\"1\" alpha=\"2\" mid=\"3\"><c b=\"1\" a=\"2\"/></r>"));
  ASSERT_TRUE(doc.FindElem());
  // Replacing a value keeps the attribute at its place, and a new attribute goes to the end.
  // Numbers are stored as decimal text, so 42 reads back as "42".
  ASSERT_TRUE(doc.SetAttrib(L"alpha", L"changed"));
  ASSERT_TRUE(doc.SetAttrib(L"new", 42));
  ASSERT_TRUE(doc.SetAttrib(L"zeta", -7));
  EXPECT_EQ(AttribNames(doc), (std::vector<std::wstring>{L"zeta", L"alpha", L"mid", L"new"}));
  ASSERT_TRUE(doc.RemoveAttrib(L"mid"));
  EXPECT_FALSE(doc.RemoveAttrib(L"mid"));
  EXPECT_FALSE(doc.FindAttrib(L"mid").has_value());
  EXPECT_EQ(doc.FindAttrib(L"new"), L"42");
  EXPECT_FALSE(doc.SetAttrib(L"bad name", L"x"));

  // Writing and reading again must keep the order too, and writing the second document must give
  // the same text as the first.
  XmlDocument again;
  ASSERT_TRUE(again.SetDoc(doc.GetDoc()));
  ASSERT_TRUE(again.FindElem());
  EXPECT_EQ(AttribNames(again), (std::vector<std::wstring>{L"zeta", L"alpha", L"new"}));
  EXPECT_EQ(again.GetAttrib(L"zeta"), L"-7");
  ASSERT_TRUE(again.FindChildElem(L"c"));
  EXPECT_EQ(again.GetChildSubDoc(), L"<c b=\"1\" a=\"2\"/>");
  EXPECT_EQ(again.GetDoc(), doc.GetDoc());
}

// ---- Escaping ----

struct EscapeCase {
  std::wstring text;
  const char* asText;    // element text as written
  const char* asAttrib;  // attribute value as written
  // Differs from text only where control characters were dropped on writing.
  const wchar_t* readBack;
};

TEST(XmlDocumentEscape, TextAndAttributesAreEscapedAndReadBack) {
  // An XML reader turns a raw tab or line feed in an attribute into a space, so both are written
  // there as character references. A carriage return needs one in element text as well, because
  // readers turn a raw one into a line feed. The s suffix lets the control character case hold a
  // zero character.
  const EscapeCase cases[] = {
      {L"a < b & c > d", "a &lt; b &amp; c &gt; d", "a &lt; b &amp; c &gt; d", L"a < b & c > d"},
      {L"say \"hi\" 'you'", "say \"hi\" 'you'", "say &quot;hi&quot; 'you'", L"say \"hi\" 'you'"},
      {L"&amp; stays text", "&amp;amp; stays text", "&amp;amp; stays text", L"&amp; stays text"},
      {L"]]> end", "]]&gt; end", "]]&gt; end", L"]]> end"},
      {L"tab\tline\nreturn\r.", "tab\tline\nreturn&#13;.", "tab&#9;line&#10;return&#13;.",
       L"tab\tline\nreturn\r."},
      // Control characters XML cannot carry are left out.
      {L"bell\x07|vt\x0B|nul\0|esc\x1B."s, "bell|vt|nul|esc.", "bell|vt|nul|esc.",
       L"bell|vt|nul|esc."},
      {L"\x00E9\x4E2D\x0001F600", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
       "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", L"\x00E9\x4E2D\x0001F600"},
  };
  test::TempTree tree;
  int n = 0;
  for (const EscapeCase& c : cases) {
    const std::wstring& text = c.text;
    SCOPED_TRACE(c.asText);
    XmlDocument doc;
    ASSERT_TRUE(doc.AddElem(L"e", text));
    ASSERT_TRUE(doc.SetAttrib(L"v", text));
    const std::string expected = std::string("<e v=\"") + c.asAttrib + "\">" + c.asText + "</e>";
    EXPECT_EQ(fw::WideToUtf8(doc.GetSubDoc()), expected);

    // The counter gives each case its own file, so no case can read what another one wrote.
    const std::wstring path = tree.Path("escape" + std::to_string(n++) + ".xml");
    ASSERT_TRUE(doc.Save(path));
    EXPECT_TRUE(test::XmlLintAccepts(fw::WideToUtf8(path)));
    XmlDocument back;
    ASSERT_TRUE(back.Load(path));
    ASSERT_TRUE(back.FindElem(L"e"));
    EXPECT_EQ(back.GetData(), c.readBack);
    EXPECT_EQ(back.GetAttrib(L"v"), c.readBack);
  }
}

TEST(XmlDocumentEscape, CDataKeepsMarkupCharactersAndSplitsItsEnd) {
  XmlDocument doc;
  ASSERT_TRUE(doc.AddElem(L"svg"));
  ASSERT_TRUE(doc.SetData(L"<g a=\"1\">&</g>]]>tail", true));
  // A CDATA section ends at the first "]]>", so the text is cut inside that sequence: "]]" closes
  // the first section and ">" opens the second. Reading joins both sections and gives the original
  // text back.
  EXPECT_EQ(doc.GetSubDoc(), L"<svg><![CDATA[<g a=\"1\">&</g>]]]]><![CDATA[>tail]]></svg>");
  XmlDocument back;
  ASSERT_TRUE(back.SetDoc(doc.GetDoc()));
  ASSERT_TRUE(back.FindElem());
  EXPECT_EQ(back.GetData(), L"<g a=\"1\">&</g>]]>tail");
}

// ---- Child inserts around character data ----

// Without a child position a new child goes before all content (character data included) when
// inserted and after the last child when added; markup added as a child does the same.
TEST(XmlDocumentCursor, ChildInsertsWithoutChildPositionAroundCharacterData) {
  struct Case {
    const wchar_t* element;
    bool insert;
    bool subDoc;
    const wchar_t* expected;
  };
  // Where the element holds text, the new child is written without line breaks, which would change
  // the text. Where it holds only elements, each child gets its own line.
  const Case cases[] = {
      {L"<text>Hello</text>", true, false, L"<text><m/>Hello</text>"},
      {L"<text>Hello</text>", false, false, L"<text>Hello<m/></text>"},
      {L"<text>Hello</text>", false, true, L"<text>Hello<m a=\"1\"/></text>"},
      {L"<g><a/><b/></g>", true, false, L"<g>\r\n<m/>\r\n<a/>\r\n<b/>\r\n</g>"},
      {L"<g><a/><b/></g>", false, true, L"<g>\r\n<a/>\r\n<b/>\r\n<m a=\"1\"/>\r\n</g>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.expected));
    XmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(c.element));
    ASSERT_TRUE(doc.FindElem());
    doc.FindChildElem();  // moves the child position when there is a child
    // After the reset an added child must go to the end again and an inserted one to the front,
    // just as if no child had been visited.
    doc.ResetChildPos();
    if (c.subDoc) {
      ASSERT_TRUE(doc.AddChildSubDoc(L"<m a=\"1\"/>"));
    } else {
      ASSERT_TRUE(c.insert ? doc.InsertChildElem(L"m") : doc.AddChildElem(L"m"));
    }
    EXPECT_EQ(doc.GetChildTagName(), L"m");
    EXPECT_EQ(doc.GetSubDoc(), c.expected);
  }
}

// ---- Sub-documents ----

TEST(XmlDocumentSubDoc, GetAndAddMarkup) {
  XmlDocument doc = Content();
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Metadata"));
  // A sub-document ends without the line break that GetDoc writes after the root.
  EXPECT_EQ(doc.GetSubDoc(), L"<Metadata id=\"m\">\r\n<Name>n1</Name>\r\n</Metadata>");

  // The markup may carry its own XML declaration. Its root goes after Metadata and becomes the
  // main position, so the calls below work on Legend.
  ASSERT_TRUE(
      doc.AddSubDoc(L"<?xml version=\"1.0\"?><Legend kind=\"a\"><Row>r &amp; s</Row></Legend>"));
  EXPECT_EQ(doc.GetTagName(), L"Legend");
  ASSERT_TRUE(doc.FindChildElem(L"Row"));
  EXPECT_EQ(doc.GetChildData(), L"r & s");
  ASSERT_TRUE(doc.AddChildSubDoc(L"<Extra/>"));
  EXPECT_EQ(doc.GetChildTagName(), L"Extra");
  ASSERT_TRUE(doc.InsertSubDoc(L"<Before/>"));
  EXPECT_EQ(doc.GetTagName(), L"Before");

  // Markup for adding needs exactly one complete root element. Mismatched tags, two roots and bare
  // text are refused, and the main position stays on Before.
  EXPECT_FALSE(doc.AddSubDoc(L"<a><b></a>"));
  EXPECT_FALSE(doc.AddSubDoc(L"<a/><b/>"));
  EXPECT_FALSE(doc.AddSubDoc(L"just text"));
  EXPECT_EQ(doc.GetTagName(), L"Before");

  ASSERT_TRUE(doc.FindElem(L"/XmlContent"));
  // Entering the root leaves no main position on the new level, so the loop starts at the first
  // child. Legend was added after Metadata and Before was inserted ahead of Legend, which gives
  // the order expected below.
  ASSERT_TRUE(doc.IntoElem());
  std::vector<std::wstring> order;
  while (doc.FindElem()) order.push_back(doc.GetTagName());
  EXPECT_EQ(order, (std::vector<std::wstring>{L"Metadata", L"Before", L"Legend", L"Forms",
                                              L"setting", L"setting"}));
}

// ---- Loading and saving ----

TEST(XmlDocumentLoad, EncodingsOfFiles) {
  test::TempTree tree;
  const std::wstring text = L"<r a=\"\x00E9\">\x4E2D\x0001F600</r>";
  const std::string utf8 = fw::WideToUtf8(text);
  std::string utf16le = "\xFF\xFE" + fw::WideToUtf16LeBytes(text);
  std::string utf16be = "\xFE\xFF";
  // Big-endian means the high byte first: 0x4E2D is stored as 4E 2D. The emoji adds two units, so
  // surrogate pairs are covered as well.
  for (char16_t unit : fw::WideToUtf16(text)) {
    utf16be += static_cast<char>(unit >> 8);
    utf16be += static_cast<char>(unit & 0xFF);
  }
  // A file with neither byte order mark nor declaration is read as UTF-8, and the mark itself must
  // not become part of the document.
  const std::pair<const char*, std::string> files[] = {
      {"plain.xml", utf8},
      {"bom.xml", "\xEF\xBB\xBF" + utf8},
      {"decl.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + utf8},
      {"le.xml", utf16le},
      {"be.xml", utf16be},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    XmlDocument doc;
    ASSERT_TRUE(doc.Load(tree.WriteFile(name, bytes))) << fw::WideToUtf8(doc.GetError());
    ASSERT_TRUE(doc.FindElem(L"r"));
    EXPECT_EQ(doc.GetData(), L"\x4E2D\x0001F600");
    EXPECT_EQ(doc.GetAttrib(L"a"), L"\x00E9");
    EXPECT_TRUE(doc.GetError().empty());
  }
}

TEST(XmlDocumentLoad, SaveWritesUtf8WithDeclarationAndReplacesTheFile) {
  test::TempTree tree;
  const std::wstring path = tree.WriteFile("out.xml", "old content");
  XmlDocument doc;
  ASSERT_TRUE(
      doc.SetDoc(L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n"
                 L"<!-- note -- here --><r><?pi data?>\x00E9</r>"));
  ASSERT_TRUE(doc.Save(path));
  // The declaration names UTF-8 whatever the source said, since that is what is written, while
  // standalone is kept. XML forbids "--" inside a comment, so it is written as "- -". Nodes at the
  // top level each end with CR LF.
  EXPECT_EQ(ReadBytes(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<!-- note - - here -->\r\n<r><?pi data?>\xC3\xA9</r>\r\n");
  EXPECT_TRUE(test::XmlLintAccepts(fw::WideToUtf8(path)));
  // The folder must hold just the saved file: replacing the old content may leave no extra file
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()),
                          std::filesystem::directory_iterator()),
            1);

  XmlDocument bare;
  ASSERT_TRUE(bare.AddElem(L"only"));
  // A document built by calls has no declaration in its wide text; GetDocBytes puts one in front,
  // because bytes need to state their encoding.
  EXPECT_EQ(bare.GetDoc(), L"<only/>\r\n");
  EXPECT_EQ(bare.GetDocBytes(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<only/>\r\n");
}

TEST(XmlDocumentLoad, FileErrorsAreReportedAsResultText) {
  test::TempTree tree;
  XmlDocument doc;
  const std::wstring missing = tree.Path("missing.xml");
  EXPECT_FALSE(doc.Load(missing));
  EXPECT_EQ(doc.GetError(), L"No such file or directory");
  XmlDocument result;
  // The result text is itself XML, so it is parsed here to check that path and message can be read
  // back as attributes.
  ASSERT_TRUE(result.SetDoc(doc.GetResult()));
  ASSERT_TRUE(result.FindElem(L"file_error"));
  EXPECT_EQ(result.GetAttrib(L"msg"), L"No such file or directory");
  EXPECT_EQ(result.GetAttrib(L"name"), missing);

  EXPECT_FALSE(doc.Load(tree.Path()));  // a folder
  // Only the kind of error is checked for a folder, not its exact message.
  EXPECT_NE(doc.GetResult().find(L"<file_error"), std::wstring::npos);

  ASSERT_TRUE(doc.SetDoc(L"<r/>"));
  EXPECT_FALSE(doc.Save(tree.Path("no/such/folder/out.xml")));
  EXPECT_NE(doc.GetResult().find(L"<file_error"), std::wstring::npos);
  EXPECT_TRUE(doc.HasRoot());  // a failed save keeps the document
}

TEST(XmlDocumentLoad, MalformedInputFailsAndLeavesAnEmptyDocument) {
  const char* cases[] = {
      "",
      "   ",
      "<a>",
      "</a>",
      "<a></b>",
      "<a><b></a></b>",
      "<a/><b/>",
      "text<a/>",
      "<a/>tail",
      "<![CDATA[x]]><a/>",
      "<a x='1' x='2'/>",
      "<a x=1/>",
      "<1a/>",
      "<a$b/>",
      "<a><?xml version='1.0'?></a>",
      "<a/><?xml version='1.0'?>",
      "<a",
      "\xFF\xFE<\0",
  };
  for (const char* bytes : cases) {
    SCOPED_TRACE(bytes);
    XmlDocument doc;
    // A failure must leave nothing half built: no root, no element to find and empty output, with
    // the reason kept in the error and in the result.
    EXPECT_FALSE(doc.SetDocBytes(bytes));
    EXPECT_FALSE(doc.HasRoot());
    EXPECT_FALSE(doc.GetError().empty());
    // Searching backward from position 0 can match only at the very start, so this checks that the
    // result begins with the error element.
    EXPECT_EQ(doc.GetResult().rfind(L"<parse_error", 0), 0u);
    EXPECT_FALSE(doc.FindElem());
    EXPECT_EQ(doc.GetDoc(), L"");
  }
}

// An element with the attributes a0 .. a<count-1>, then the extra ones.
std::string ManyAttribs(int count, const std::string& extra) {
  // The extra part must begin with a space: a count of 2 with " x='1'" gives <e a0='v' a1='v'
  // x='1'/>.
  std::string text = "<e";
  for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "='v'";
  return text + extra + "/>";
}

TEST(XmlDocumentLoad, NameChecksTellWhatIsWrong) {
  struct Case {
    const char* label;
    std::string bytes;
    const wchar_t* error;  // empty: the document loads
  };
  // The replace call writes a5 over a0 at offset 3, behind "<e ", so the first and the sixth name
  // collide. The bytes C3 97 are the multiplication sign, which is no name character. An invalid
  // name is reported ahead of a repeated one even when it stands later, and names that merely
  // share a beginning, such as lan and lang, are distinct.
  const Case cases[] = {
      {"distinct", "<a x='1' y='2' xy='3' yx='4'/>", L""},
      {"repeatApart", "<a x='1' y='2' z='3' x='4'/>", L"Repeated attribute"},
      {"repeatBelowTheRoot", "<r><a/><b p='1' q='2' p='3'/></r>", L"Repeated attribute"},
      {"prefixIsNoRepeat", "<a lang='1' lan='2' langx='3'/>", L""},
      {"manyDistinct", ManyAttribs(40, ""), L""},
      {"manyRepeatFirst", ManyAttribs(40, " a0='w'"), L"Repeated attribute"},
      {"manyRepeatLate", ManyAttribs(40, " a39='w'"), L"Repeated attribute"},
      {"manyRepeatAmongFirst", ManyAttribs(40, "").replace(3, 2, "a5"), L"Repeated attribute"},
      {"badNameAfterRepeat", "<a x='1' x='2' \xC3\x97='3'/>", L"Invalid attribute name"},
      {"nonAsciiNames", "<\xC3\xA9l \xC3\xA9t\xC3\xA9='1' t\xC3\xA9='2'/>", L""},
      {"nonAsciiRepeat", "<a \xC3\xA9='1' \xC3\xA9='2'/>", L"Repeated attribute"},
      {"badNonAsciiElement", "<r><\xC3\x97/></r>", L"Invalid element name"},
      {"badInstruction", "<r><?\xC3\x97 x?></r>", L"Invalid processing instruction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    XmlDocument doc;
    const std::wstring error = c.error;
    // An empty expected error means the load must succeed and leave no error text.
    EXPECT_EQ(doc.SetDocBytes(c.bytes), error.empty());
    EXPECT_EQ(doc.GetError(), error);
  }
}

TEST(XmlDocumentLoad, SizeAndDepthLimits) {
  test::TempTree tree;
  fw::XmlLimits limits;
  limits.maxBytes = 64;
  limits.maxDepth = 8;
  XmlDocument doc(limits);
  // 3 + 100 + 4 = 107 bytes, over the limit of 64. The limit holds for bytes in memory, for files
  // and for added markup alike.
  const std::string big = "<r>" + std::string(100, 'x') + "</r>";
  EXPECT_FALSE(doc.SetDocBytes(big));
  EXPECT_FALSE(doc.Load(tree.WriteFile("big.xml", big)));
  EXPECT_EQ(doc.GetError(), L"File is too large");
  EXPECT_FALSE(doc.AddSubDoc(fw::Utf8ToWide(big)));

  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  // Each level takes 7 bytes, so 8 levels make 56 and 9 make 63. Both stay below 64 bytes, so it
  // is the depth limit that refuses the second.
  EXPECT_TRUE(doc.SetDocBytes(nested(8)));
  EXPECT_FALSE(doc.SetDocBytes(nested(9)));
  EXPECT_EQ(doc.GetError(), L"Elements nested too deeply");

  XmlDocument deep;  // the default limit
  // Far deeper than the limit set above: such input must be refused with a result, not exhaust the
  // call stack.
  EXPECT_FALSE(deep.SetDocBytes(nested(100000)));
}

TEST(XmlDocumentLoad, DocumentTypesAreNeverExpanded) {
  // Declared entities, external subsets and parameter entities: the text never takes what a
  // declaration says, and nothing outside the text is read.
  const char* cases[] = {
      "<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>",
      "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>x</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><a>x</a>",
      "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><a>&b;</a>",
  };
  for (const char* bytes : cases) {
    SCOPED_TRACE(bytes);
    XmlDocument doc;
    if (!doc.SetDocBytes(bytes)) continue;  // refusing the declaration is as good
    ASSERT_TRUE(doc.FindElem(L"a"));
    const std::wstring data = doc.GetData();
    // Each word would show that a declaration took effect: the entity text "boom", a line of the
    // named file, or the text repeated through nested entities.
    EXPECT_EQ(data.find(L"boom"), std::wstring::npos);
    EXPECT_EQ(data.find(L"root:"), std::wstring::npos);
    EXPECT_EQ(data.find(L"aaaaaaaaaa"), std::wstring::npos);
  }
  // Readers of outside markup refuse the declaration itself, and keep other documents.
  fw::XmlLimits refusing;
  // With this set, the declaration alone makes the load fail, so the test expects a failure for
  // every case and skips none. An XML declaration and a comment are still accepted.
  refusing.refuseDocumentType = true;
  for (const char* bytes : cases) {
    SCOPED_TRACE(bytes);
    XmlDocument doc(refusing);
    EXPECT_FALSE(doc.SetDocBytes(bytes));
    EXPECT_FALSE(doc.HasRoot());
  }
  XmlDocument plain(refusing);
  EXPECT_TRUE(plain.SetDocBytes("<?xml version='1.0'?><!-- note --><a>x</a>"));
}

// ---- Rewriting attributes in place ----

using Edit = XmlDocument::AttribEdit;

// Holds copies, because the callback gets views of the names and values and the list is compared
// after the rewrite has ended.
struct Visit {
  std::string element;
  int depth;
  std::string name;
  std::string value;
  bool operator==(const Visit&) const = default;
};

// GoogleTest finds this by its name and argument type, so it must stay in the namespace of Visit.
// A failure then prints "g@1 id=g1" instead of raw bytes.
void PrintTo(const Visit& v, std::ostream* os) {
  *os << v.element << "@" << v.depth << " " << v.name << "=" << v.value;
}

// Every visit of a rewrite that keeps everything.
std::vector<Visit> Visits(XmlDocument& doc) {
  std::vector<Visit> seen;
  doc.RewriteAttributes([&seen](std::string_view element, int depth, std::string_view name,
                                std::string_view value, std::wstring&) {
    seen.push_back({std::string(element), depth, std::string(name), std::string(value)});
    // Keeping every attribute makes the rewrite a pure listing of what is visited.
    return Edit::kKeep;
  });
  return seen;
}

TEST(XmlDocumentRewrite, VisitsTheRootAndBelowInDocumentOrderWithTheDepth) {
  XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(
      L"<?xml version=\"1.0\"?><!-- before --><?pi data?>"
      L"<svg a=\"1\" b=\"2\">text<g id=\"g1\"><path d=\"M0\"/><!-- c --><text x=\"1\">t</text>"
      L"</g><g id=\"g2\"><g><g deep=\"yes\" v=\"&lt;&amp;\"/></g></g><empty/><last k=\"\"/>"
      L"</svg><!-- after -->"));
  // The root has depth 0. The callback runs once per attribute, so an element without any, such as
  // empty or the g at depth 2, does not appear, yet still counts as a level for the g at depth 3.
  // Values arrive decoded: "&lt;&amp;" is passed as "<&".
  const std::vector<Visit> expected = {
      {"svg", 0, "a", "1"},    {"svg", 0, "b", "2"},  {"g", 1, "id", "g1"},
      {"path", 2, "d", "M0"},  {"text", 2, "x", "1"}, {"g", 1, "id", "g2"},
      {"g", 3, "deep", "yes"}, {"g", 3, "v", "<&"},   {"last", 1, "k", ""},
  };
  EXPECT_EQ(Visits(doc), expected);

  // A single element; a document without a root is not visited at all.
  XmlDocument single;
  ASSERT_TRUE(single.SetDoc(L"<r only=\"x\"/>"));
  EXPECT_EQ(Visits(single), (std::vector<Visit>{{"r", 0, "only", "x"}}));
  XmlDocument empty;
  EXPECT_TRUE(Visits(empty).empty());
}

TEST(XmlDocumentRewrite, ReplacesAndRemovesInPlaceKeepingTheOrder) {
  XmlDocument doc;
  ASSERT_TRUE(
      doc.SetDoc(L"<!--c--><r a=\"1\" drop=\"x\" b=\"2\"><c drop=\"y\" d=\"3\"/>"
                 L"<c drop=\"z\"/></r>"));
  doc.RewriteAttributes([](std::string_view element, int, std::string_view name,
                           std::string_view value, std::wstring& replacement) {
    // Tested first, so that drop goes away in c elements too, where the next condition would
    // otherwise replace it.
    if (name == "drop") return Edit::kRemove;
    if (element == "c" || value == "1") {
      // Wide text with markup characters and a character outside the basic plane.
      replacement = L"\x00E9<\"&\"\x0001F600" + fw::Utf8ToWide(value);
      // The replacement is plain text, and escaping happens on writing. Of the remaining
      // attributes, a on the root qualifies by its value 1 and d by its element c, while b matches
      // neither and is kept.
      return Edit::kReplace;
    }
    return Edit::kKeep;
  });
  EXPECT_EQ(fw::WideToUtf8(doc.GetDoc()),
            "<!--c-->\r\n<r a=\"\xC3\xA9&lt;&quot;&amp;&quot;\xF0\x9F\x98\x80"
            "1\" b=\"2\">\r\n"
            "<c d=\"\xC3\xA9&lt;&quot;&amp;&quot;\xF0\x9F\x98\x80"
            "3\"/>\r\n<c/>\r\n</r>\r\n");
  ASSERT_TRUE(doc.FindElem(L"r"));
  EXPECT_EQ(AttribNames(doc), (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(doc.GetAttrib(L"a"),
            L"\x00E9<\"&\"\x0001F600"
            L"1");

  // Removing every attribute of an element; an empty replacement stays present and empty.
  doc.RewriteAttributes([](std::string_view, int, std::string_view name, std::string_view,
                           std::wstring&) { return name == "a" ? Edit::kReplace : Edit::kRemove; });
  // The callback did not set a replacement, so a gets the empty text and remains as an attribute,
  // while d is removed.
  EXPECT_EQ(doc.GetDoc(), L"<!--c-->\r\n<r a=\"\">\r\n<c/>\r\n<c/>\r\n</r>\r\n");
}

TEST(XmlDocumentRewrite, PositionsStayUsable) {
  XmlDocument doc = Content();
  ASSERT_TRUE(doc.FindElem(L"/XmlContent/Forms/Form"));
  doc.SavePos(L"form");
  ASSERT_TRUE(doc.FindElem(L"Form"));
  ASSERT_EQ(doc.SkipChildElems(1), 1);  // builds the level's element list
  ASSERT_EQ(doc.GetChildData(), L"2");
  // Taken before the rewrite, to show below that changed attributes do not turn the element into
  // another one.
  const std::size_t key = doc.MainElemKey();

  doc.RewriteAttributes([](std::string_view, int, std::string_view name, std::string_view,
                           std::wstring& replacement) {
    // Set on each visit but used just with kReplace, so attributes with other names keep their
    // values.
    replacement = L"new";
    return name == "name" ? Edit::kReplace : Edit::kKeep;
  });

  // The main position, the child position and the saved position were all set before the rewrite
  // and must still point to the same elements, now with the new attribute value.
  EXPECT_EQ(doc.MainElemKey(), key);
  EXPECT_EQ(doc.GetChildData(), L"2");
  EXPECT_EQ(doc.GetAttrib(L"name"), L"new");
  // The element list the skip built still holds: one more child, then none.
  ASSERT_EQ(doc.SkipChildElems(1), 1);
  EXPECT_EQ(doc.GetChildData(), L"3");
  EXPECT_EQ(doc.SkipChildElems(1), 0);
  ASSERT_TRUE(doc.RestorePos(L"form"));
  EXPECT_EQ(doc.GetAttrib(L"name"), L"new");
  // Adding an element inside the restored Form checks that the tree can still be edited after the
  // rewrite, not just read.
  ASSERT_TRUE(doc.IntoElem());
  ASSERT_TRUE(doc.FindElem());
  ASSERT_TRUE(doc.AddElem(L"Added"));
  ASSERT_TRUE(doc.OutOfElem());
  EXPECT_EQ(doc.GetTagName(), L"Form");
  EXPECT_NE(doc.GetSubDoc().find(L"<Added/>"), std::wstring::npos);
}

}  // namespace
}  // namespace fw_core_xml_document_test
