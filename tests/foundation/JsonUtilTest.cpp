// Tests of the JSON helpers over wide text: paths, the defaulting readers, rectangles, element
// walks, taking values, the path store with its member order, entry lists and arrays.
#include "foundation/JsonUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation_json_util_test {
namespace {

// Tables of small JSON texts go through ParsedOrFail and then through one helper at a time, and
// the outcome is compared as a value, a pointer or the compact text from ToString. That text shows
// member order as well as content, so the tests that store values rely on it. Helpers that store
// values get the allocator of the document they change, since its values live there. A failed
// parse here is reported but does not end the test, and the document is returned all the same.
JsonDocument ParsedOrFail(const std::wstring& text) {
  JsonDocument document(nullptr, JsonUtil::kParseStackCapacity);
  EXPECT_TRUE(JsonUtil::Parse(text, document)) << std::string(text.begin(), text.end());
  return document;
}

TEST(JsonUtilParse, TellsWellFormedFromMalformedText) {
  struct Case {
    std::wstring text;
    bool parses;
  };
  // A text need not be an object or array to parse. The last two texts need an explicit length:
  // built from the literal alone, std::wstring would stop at the null character and hold just the
  // well-formed {}.
  const std::vector<Case> cases = {
      {L"{\"a\":1}", true},
      {L"[1,2,3]", true},
      {L"\"text\"", true},
      {L"  null ", true},
      {L"{\"a\":1", false},
      {L"{a:1}", false},
      {L"", false},
      {L"[1,]", false},
      {L"{\"a\":1} x", false},
      {std::wstring(L"{}\0x", 4), false},  // nothing after a null character is dropped
      {std::wstring(L"{}\0", 3), false},
  };
  for (const Case& c : cases) {
    // A new document for each case, so nothing from an earlier parse can affect the result.
    JsonDocument document;
    EXPECT_EQ(JsonUtil::Parse(c.text, document), c.parses)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(JsonUtilParse, KeepsCharactersBeyondTheBasicPlaneWhole) {
  // The doubled backslashes leave the escapes for the JSON parser, which has to join the pair:
  // 0x10000 + (0x3D << 10) + 0x297 = 0x1F697.
  const JsonDocument escaped = ParsedOrFail(L"{\"s\":\"car \\ud83d\\ude97\"}");
  EXPECT_EQ(JsonUtil::GetString(escaped, L"s", L"-"), L"car \U0001F697");
  const JsonDocument literal = ParsedOrFail(L"{\"s\":\"\U0001F697\"}");
  EXPECT_EQ(JsonUtil::GetString(literal, L"s", L"-"), L"\U0001F697");
  // The writer puts the character out as itself, not as an escaped pair.
  EXPECT_EQ(JsonUtil::ToString(literal), L"{\"s\":\"\U0001F697\"}");
}

TEST(JsonUtilPath, FindsByMemberPath) {
  const JsonDocument document = ParsedOrFail(
      L"{\"viewRect\":{\"left\":3,\"in\":{\"deep\":\"x\"}},\"s\":\"str\",\"\":{\"e\":9},"
      L"\"dup\":1,\"dup\":2,\"Case\":5,\"a\":{},\"n\":null}");
  struct Case {
    std::wstring path;
    bool found;
    // Compared only when the value found is an int, so the 0 beside strings, objects and null is a
    // filler.
    int number;  // when found and a number
  };
  const std::vector<Case> cases = {
      {L"viewRect/left", true, 3},
      {L"viewRect/in/deep", true, 0},
      {L"viewRect/missing", false, 0},
      {L"viewRect/left/more", false, 0},  // left is not an object
      {L"s/x", false, 0},                 // through a string
      {L"/e", true, 9},                   // the member with the empty name
      {L"dup", true, 1},                  // the first member of a name wins
      {L"case", false, 0},                // names compare case-sensitively
      {L"Case", true, 5},
      {L"a/", true, 0},   // a closing "/" finds an object only
      {L"s/", false, 0},  // "s" is not an object
      {L"viewRect/", true, 0},
      {L"n", true, 0},
      {L"vie", false, 0},  // no prefix matches
      {L"viewRect/left ", false, 0},
  };
  for (const Case& c : cases) {
    // A null member counts as found: the pointer leads to a JSON null, while nullptr means that no
    // value lies at the path.
    const JsonValue* at = JsonUtil::FindByPath(document, c.path);
    EXPECT_EQ(at != nullptr, c.found) << std::string(c.path.begin(), c.path.end());
    if (at != nullptr && at->IsInt()) {
      EXPECT_EQ(at->GetInt(), c.number) << std::string(c.path.begin(), c.path.end());
    }
  }
  // The empty path gives the root itself, not a copy, so the addresses are compared.
  EXPECT_EQ(JsonUtil::FindByPath(document, L""), &static_cast<const JsonValue&>(document));
}

TEST(JsonUtilPath, FindsNothingBelowAValueThatIsNotAnObject) {
  for (const std::wstring text : {L"[{\"a\":1}]", L"\"a\"", L"1", L"null", L"true"}) {
    const JsonDocument document = ParsedOrFail(text);
    EXPECT_EQ(JsonUtil::FindByPath(document, L"a"), nullptr);
    // A number in a path is a member name, never an array index.
    EXPECT_EQ(JsonUtil::FindByPath(document, L"0"), nullptr);
  }
}

TEST(JsonUtilPath, FindsObjectsAndArraysOnlyOfTheirKind) {
  const JsonDocument document = ParsedOrFail(L"{\"o\":{\"x\":1},\"a\":[1],\"s\":\"t\"}");
  struct Case {
    std::wstring path;
    bool object;
    bool array;
  };
  const std::vector<Case> cases = {
      {L"o", true, false},  {L"a", false, true}, {L"s", false, false},
      {L"z", false, false}, {L"", true, false},
  };
  for (const Case& c : cases) {
    // Both pointers start as null for each case, so a hit from an earlier path cannot hide a miss.
    const JsonValue* object = nullptr;
    const JsonValue* array = nullptr;
    EXPECT_EQ(JsonUtil::FindObject(document, c.path, object), c.object);
    EXPECT_EQ(JsonUtil::FindArray(document, c.path, array), c.array);
    // The pointer and the returned flag have to agree: a value of the wrong kind leaves the
    // pointer null, just like a missing one.
    EXPECT_EQ(object != nullptr, c.object);
    EXPECT_EQ(array != nullptr, c.array);
    if (c.object) {
      EXPECT_EQ(object, JsonUtil::FindByPath(document, c.path));
    }
  }
}

TEST(JsonUtilGetters, AnswerTheValueOrTheDefault) {
  // None of the members holds -99, -0.5 or the text dflt, so a default in the result cannot be
  // mistaken for a stored value.
  const JsonDocument document = ParsedOrFail(
      L"{\"s\":\"text\",\"i\":7,\"neg\":-12,\"d\":2.5,\"one\":1,\"oneD\":1.0,\"t\":true,"
      L"\"f\":false,\"big\":4294967295,\"huge\":9007199254740993,\"frac\":-2.75,"
      L"\"far\":3.0e10,\"n\":null,\"o\":{\"i\":3},\"e\":\"\"}");
  struct Case {
    std::wstring path;
    std::wstring string;
    // Doubles lose their fraction, so -2.75 gives -2 and not -3. Values above 2147483647, such as
    // 4294967295 or 3.0e10, give the default instead of wrapping.
    int integer;
    // The nearest double: 9007199254740993 is 2^53 + 1, which a double cannot hold, so it reads as
    // 9007199254740992.
    double number;
    bool flag;
  };
  // Defaults: "dflt", -99, -0.5, and the flag is read with both defaults.
  const std::vector<Case> cases = {
      {L"s", L"text", -99, -0.5, false},
      {L"e", L"", -99, -0.5, false},
      {L"i", L"dflt", 7, 7.0, false},  // an integer read as double
      {L"neg", L"dflt", -12, -12.0, false},
      {L"d", L"dflt", 2, 2.5, false},  // a double read as int is cut toward zero
      {L"frac", L"dflt", -2, -2.75, false},
      {L"oneD", L"dflt", 1, 1.0, false},
      {L"one", L"dflt", 1, 1.0, false},             // a number is no boolean
      {L"big", L"dflt", -99, 4294967295.0, false},  // beyond int: the default
      {L"huge", L"dflt", -99, 9007199254740992.0, false},
      {L"far", L"dflt", -99, 3.0e10, false},
      {L"t", L"dflt", -99, -0.5, true},
      {L"f", L"dflt", -99, -0.5, false},
      {L"n", L"dflt", -99, -0.5, false},
      {L"o", L"dflt", -99, -0.5, false},
      {L"o/i", L"dflt", 3, 3.0, false},
      {L"missing", L"dflt", -99, -0.5, false},
      {L"", L"dflt", -99, -0.5, false},  // the object itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    EXPECT_EQ(JsonUtil::GetString(document, c.path, L"dflt"), c.string);
    EXPECT_EQ(JsonUtil::GetInt(document, c.path, -99), c.integer);
    EXPECT_DOUBLE_EQ(JsonUtil::GetDouble(document, c.path, -0.5), c.number);
    // With one default, a stored false would look like a fallback to false. Reading with both
    // defaults separates them: a real boolean gives the same answer twice, and anything else hands
    // back each default.
    const bool isBool = c.path == L"t" || c.path == L"f";
    EXPECT_EQ(JsonUtil::GetBool(document, c.path, false), c.flag);
    EXPECT_EQ(JsonUtil::GetBool(document, c.path, true), isBool ? c.flag : true);
  }
}

TEST(JsonUtilGetters, ReadTheRootWithTheEmptyPath) {
  // The parsed document is a temporary that lives to the end of the full expression, so the read
  // is over before it goes.
  EXPECT_EQ(JsonUtil::GetString(ParsedOrFail(L"\"root\""), L"", L"d"), L"root");
  EXPECT_EQ(JsonUtil::GetString(ParsedOrFail(L"{\"a\":\"b\"}"), L"", L"d"), L"d");
  EXPECT_EQ(JsonUtil::GetInt(ParsedOrFail(L"42"), L"", 0), 42);
  EXPECT_TRUE(JsonUtil::GetBool(ParsedOrFail(L"true"), L"", false));
}

// Only left decides whether there is a rectangle. The other three members fall back to 0 when they
// are missing or not numbers, as with top given as the string "2" and width as null.
TEST(JsonUtilRect, ReadsFourMembersWhenLeftIsANumber) {
  struct Case {
    std::wstring text;
    // Unlike the paths of the getters, an empty base does not mean the root: it leads to the
    // member with the empty name, as the path "/e" does above.
    std::wstring base;
    bool present;
    DiagramRect rect;
  };
  const std::vector<Case> cases = {
      {L"{\"v\":{\"left\":1,\"top\":2.5,\"width\":30,\"height\":40}}",
       L"v",
       true,
       {1, 2.5, 30, 40}},
      {L"{\"v\":{\"left\":-1.5}}", L"v", true, {-1.5, 0, 0, 0}},
      {L"{\"v\":{\"left\":1,\"top\":\"2\",\"width\":null}}", L"v", true, {1, 0, 0, 0}},
      {L"{\"v\":{\"top\":2,\"width\":30,\"height\":40}}", L"v", false, {}},
      {L"{\"v\":{\"left\":\"1\",\"top\":2}}", L"v", false, {}},
      {L"{\"v\":5}", L"v", false, {}},
      {L"{\"v\":{\"left\":1}}", L"w", false, {}},
      // The empty base names the member with the empty name.
      {L"{\"\":{\"left\":4,\"top\":5,\"width\":6,\"height\":7}}", L"", true, {4, 5, 6, 7}},
      {L"{\"left\":4,\"top\":5,\"width\":6,\"height\":7}", L"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // The parsed document is gone after this statement, so the rectangle has to hold its own
    // numbers.
    const std::shared_ptr<DiagramRect> rect = JsonUtil::GetRect(ParsedOrFail(c.text), c.base);
    // A missing rectangle is a null pointer, not one filled with zeros.
    ASSERT_EQ(rect != nullptr, c.present);
    if (rect) {
      EXPECT_EQ(rect->left, c.rect.left);
      EXPECT_EQ(rect->top, c.rect.top);
      EXPECT_EQ(rect->width, c.rect.width);
      EXPECT_EQ(rect->height, c.rect.height);
    }
  }
}

TEST(JsonUtilElements, VisitsArrayElementsInOrder) {
  const JsonDocument document =
      ParsedOrFail(L"{\"list\":[10,20,30],\"empty\":[],\"obj\":{\"list\":[1]},\"s\":\"x\"}");
  struct Case {
    std::wstring path;
    // The number of elements visited, with -1 for a path that is missing or not an array. An empty
    // array gives 0, so the two can be told apart.
    int result;
    std::vector<int> seen;
  };
  const std::vector<Case> cases = {
      {L"list", 3, {10, 20, 30}}, {L"empty", 0, {}}, {L"obj/list", 1, {1}},
      {L"obj", -1, {}},           {L"s", -1, {}},    {L"missing", -1, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> seen;
    // Positions are recorded apart from the values, so a wrong index shows up even when the
    // elements come in the right order.
    std::vector<int> indices;
    const int result =
        JsonUtil::ForEachElement(document, c.path, [&](const JsonValue& element, int index) {
          seen.push_back(element.GetInt());
          indices.push_back(index);
        });
    EXPECT_EQ(result, c.result) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(seen, c.seen);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      EXPECT_EQ(indices[i], static_cast<int>(i));
    }
  }
}

TEST(JsonUtilTake, MovesTheValueOutAndLeavesNull) {
  JsonDocument document = ParsedOrFail(L"{\"a\":{\"b\":[1,2]},\"c\":3}");
  JsonDocument target;
  ASSERT_TRUE(JsonUtil::TakeValue(document, L"a/b", target));
  EXPECT_EQ(JsonUtil::ToString(target), L"[1,2]");
  // The member b stays in its object with the value null; taking a value does not remove its name.
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"a\":{\"b\":null},\"c\":3}");
  // Starts at 7 so that the failed take below can show that it leaves its target alone.
  JsonValue other(7);
  EXPECT_FALSE(JsonUtil::TakeValue(document, L"a/x", other));
  EXPECT_EQ(other.GetInt(), 7);
}

TEST(JsonUtilSet, CreatesObjectsOnThePathAndKeepsMemberOrder) {
  // A new document holds null, and the first store turns it into an object.
  JsonDocument document;
  JsonValue five(5);
  JsonUtil::SetValue(document, L"viewRect/left", five, document.GetAllocator());
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"viewRect\":{\"left\":5}}");
  // Each store gets a fresh value, so nothing here depends on what SetValue leaves in the one
  // passed to it.
  JsonValue six(6);
  JsonUtil::SetValue(document, L"viewRect/top", six, document.GetAllocator());
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"viewRect\":{\"left\":5,\"top\":6}}");
  JsonValue replaced(true);
  // A replaced member keeps its place, and its kind may change, here from number to boolean.
  JsonUtil::SetValue(document, L"viewRect/left", replaced, document.GetAllocator());
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"viewRect\":{\"left\":true,\"top\":6}}");
  // Members come in the order they were first set, not in name order.
  JsonUtil::SetString(document, L"b", L"second", document.GetAllocator());
  JsonUtil::SetString(document, L"a", L"third", document.GetAllocator());
  // Setting b again must not move it behind a.
  JsonUtil::SetString(document, L"b", L"again", document.GetAllocator());
  EXPECT_EQ(JsonUtil::ToString(document),
            L"{\"viewRect\":{\"left\":true,\"top\":6},\"b\":\"again\",\"a\":\"third\"}");
}

// Whatever stands in the way is lost, even the root: storing at "a" in [1,2] drops both elements
// and leaves {"a":1}.
TEST(JsonUtilSet, ReplacesWhatIsNotAnObjectOnThePath) {
  struct Case {
    std::wstring before;
    std::wstring path;
    std::wstring after;
  };
  // An empty part between or before slashes is a real member name, so "a//b" makes three levels.
  // Only the slash that ends the path adds nothing: "/" is one empty name followed by the closing
  // slash.
  const std::vector<Case> cases = {
      {L"{\"viewRect\":\"text\"}", L"viewRect/left", L"{\"viewRect\":{\"left\":1}}"},
      {L"[1,2]", L"a", L"{\"a\":1}"},
      {L"\"root\"", L"a/b", L"{\"a\":{\"b\":1}}"},
      {L"{\"a\":{\"x\":0}}", L"a/", L"{\"a\":1}"},  // a closing "/" ends the path
      {L"{}", L"/", L"{\"\":1}"},
      {L"{}", L"/x", L"{\"\":{\"x\":1}}"},
      {L"{}", L"a//b", L"{\"a\":{\"\":{\"b\":1}}}"},
  };
  for (const Case& c : cases) {
    JsonDocument document = ParsedOrFail(c.before);
    JsonValue one(1);
    JsonUtil::SetValue(document, c.path, one, document.GetAllocator());
    EXPECT_EQ(JsonUtil::ToString(document), c.after) << std::string(c.path.begin(), c.path.end());
  }
}

TEST(JsonUtilSet, RefusesTheEmptyPath) {
  JsonDocument document = ParsedOrFail(L"{\"a\":1}");
  JsonValue value(2);
  EXPECT_THROW(JsonUtil::SetValue(document, L"", value, document.GetAllocator()),
               std::runtime_error);
  // AddEntry obeys the same rule for the name of its entry.
  EXPECT_THROW(JsonUtil::AddEntry(document, {L"", std::int32_t{3}}), std::runtime_error);
  // The refusal comes before any change, so the document is as it was after both throws.
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"a\":1}");
}

TEST(JsonUtilEntries, WriteEveryKindInListOrder) {
  // The exact C++ type of each value picks its JSON kind, hence the explicit integer types:
  // 4000000000 fits 32 bits only without a sign.
  const JsonEntryList entries = {
      {L"flag", true},
      {L"int", std::int32_t{-3}},
      {L"unsigned", std::uint32_t{4000000000u}},
      {L"double", 0.25},
      {L"text", std::wstring(L"a\"b\\c \U0001F697")},
      {L"none", JsonVariant()},
      {L"view/key", std::int32_t{2}},
      {L"view/name", std::wstring(L"north")},
      {L"alpha", false},
  };
  // Both view entries end up in one object, which stands where the first of them was added. Quotes
  // and backslashes are escaped, while the character beyond the basic plane is written as itself.
  EXPECT_EQ(JsonUtil::EntriesToString(entries),
            L"{\"flag\":true,\"int\":-3,\"unsigned\":4000000000,\"double\":0.25,"
            L"\"text\":\"a\\\"b\\\\c \U0001F697\",\"none\":null,\"view\":{\"key\":2,\"name\":"
            L"\"north\"},\"alpha\":false}");
  // An empty list still gives an object, not null.
  EXPECT_EQ(JsonUtil::EntriesToString({}), L"{}");
}

TEST(JsonUtilEntries, KeepTheKindOfEachVariant) {
  JsonDocument document;
  JsonAllocator& allocator = document.GetAllocator();
  EXPECT_TRUE(JsonUtil::VariantToValue(true, allocator).IsBool());
  EXPECT_TRUE(JsonUtil::VariantToValue(std::int32_t{-1}, allocator).IsInt());
  // The largest 32-bit value would turn into -1 if it passed through a signed int.
  const JsonValue big = JsonUtil::VariantToValue(std::uint32_t{4294967295u}, allocator);
  ASSERT_TRUE(big.IsUint());
  EXPECT_EQ(big.GetUint(), 4294967295u);
  // A double without a fraction stays a double and does not become an integer.
  EXPECT_TRUE(JsonUtil::VariantToValue(1.0, allocator).IsDouble());
  EXPECT_TRUE(JsonUtil::VariantToValue(JsonVariant(), allocator).IsNull());
  // The text is copied: the value outlives the string it came from.
  JsonValue copied;
  {
    std::wstring text(40, L'q');
    copied = JsonUtil::VariantToValue(text, allocator);
    // Overwriting the text and then letting it go out of scope means that a value which merely
    // pointed to it could not still give forty q.
    text.assign(40, L'z');
  }
  EXPECT_EQ(std::wstring(copied.GetString(), copied.GetStringLength()), std::wstring(40, L'q'));
}

TEST(JsonUtilEntries, SetEntriesAtAPathBuildsAnObject) {
  JsonDocument document = ParsedOrFail(L"{\"keep\":0,\"opts\":\"old\"}");
  // The old string at opts cannot hold members, so an object takes its place.
  JsonUtil::SetEntries(document, L"opts", {{L"b", std::int32_t{1}}, {L"a", std::int32_t{2}}},
                       document.GetAllocator());
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"keep\":0,\"opts\":{\"b\":1,\"a\":2}}");
  // Here the empty path is allowed and means the root, unlike in SetValue. The entries are merged
  // into it: keep gets a new value in its old place, opts is untouched and z goes to the end.
  JsonUtil::SetEntries(document, L"", {{L"keep", std::wstring(L"new")}, {L"z", false}},
                       document.GetAllocator());
  EXPECT_EQ(JsonUtil::ToString(document),
            L"{\"keep\":\"new\",\"opts\":{\"b\":1,\"a\":2},\"z\":false}");
}

TEST(JsonUtilEntries, AddMissingEntriesTestsWholeTopLevelNames) {
  JsonDocument document = ParsedOrFail(L"{\"a\":1,\"b\":{\"c\":2}}");
  // An entry's whole name is looked up among the top-level members. No member is called "b/c", so
  // it counts as missing and is stored as a path, replacing the 2 with 5. The second d finds the 4
  // added by the first and is skipped, so the list order matters.
  JsonUtil::AddMissingEntries(document, {
                                            {L"a", std::int32_t{9}},    // present: kept
                                            {L"d", std::int32_t{4}},    // missing: added
                                            {L"b/c", std::int32_t{5}},  // a path: written
                                            {L"b/e", std::int32_t{6}},
                                            {L"d", std::int32_t{7}},  // added just before
                                        });
  EXPECT_EQ(JsonUtil::ToString(document), L"{\"a\":1,\"b\":{\"c\":5,\"e\":6},\"d\":4}");
}

TEST(JsonUtilArrays, BuildArraysOfVariantsAndOfObjects) {
  JsonDocument document;
  JsonAllocator& allocator = document.GetAllocator();
  // The path works as in SetValue: v does not exist yet and is created as an object.
  JsonUtil::SetVariantArray(document, L"v/list",
                            {std::int32_t{1}, std::wstring(L"two"), 3.5, false, JsonVariant()},
                            allocator);
  // Each inner list becomes one object, and its names may be paths too, so "at/x" makes a nested
  // object. The empty list in the middle gives {} and keeps its position.
  JsonUtil::SetObjectArray(document, L"shapes",
                           {{{L"id", std::int32_t{1}}, {L"at/x", 0.5}}, {}, {{L"id", true}}},
                           allocator);
  // No elements give an empty array, not null and not a missing member.
  JsonUtil::SetVariantArray(document, L"empty", {}, allocator);
  EXPECT_EQ(JsonUtil::ToString(document),
            L"{\"v\":{\"list\":[1,\"two\",3.5,false,null]},\"shapes\":[{\"id\":1,\"at\":{\"x\":0.5}"
            L"},{},{\"id\":true}],\"empty\":[]}");
}

TEST(JsonUtilText, RoundTripsThroughTheCompactForm) {
  // The texts have to be in the writer's own form already, without spaces and with its choice of
  // escapes, or a correct round trip would still differ. The numbers cover an exact binary
  // fraction, the largest unsigned 32-bit value and -(2^53 - 1), which needs more than 32 bits.
  const std::vector<std::wstring> texts = {
      L"{\"z\":1,\"a\":[true,false,null],\"m\":{\"\":\"\"}}",
      L"[]",
      L"\"\\u0000 \\n\\t\"",
      L"{\"n\":-0.125,\"u\":4294967295,\"l\":-9007199254740991}",
  };
  for (const std::wstring& text : texts) {
    EXPECT_EQ(JsonUtil::ToString(ParsedOrFail(text)), text);
  }
  // Long text grows the writer's buffer.
  const std::wstring longText = L"[\"" + std::wstring(5000, L'x') + L"\"]";
  EXPECT_EQ(JsonUtil::ToString(ParsedOrFail(longText)), longText);
}

}  // namespace
}  // namespace foundation_json_util_test
