// Compilation of formulas, the "[*]" expansion, dependents and reference checks.
#include "forms/formula/FtFormula.h"

#include <cwctype>
#include <string_view>

#include "forms/FormItem.h"
#include "forms/formula/BracketSelector.h"
#include "forms/formula/FtLiteral.h"
#include "forms/formula/FtRef.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/RectOps.h"

namespace {

// ExpandWildcards reads this integer property of the current page and hands it to ExpandRows as
// the number of rows.
constexpr std::uint16_t kPropFormRowCount = 1017;
// Longest text an expansion may leave; beyond it the reference cannot be resolved.
constexpr std::size_t kMaxExpandedChars = 1u << 20;

// Pairs a spelling with its FormulaOp code. Parse scans the two tables below from the top and
// takes the first entry that fits.
struct OperationWord {
  std::wstring_view word;
  std::uint32_t code;
};

// The function words in the order they are tried.
constexpr OperationWord kFunctionWords[] = {
    {L"add", kOpAdd},
    {L"sub", kOpSub},
    {L"mul", kOpMul},
    {L"div", kOpDiv},
    {L"copy", kOpCopy},
    {L"concat", kOpConcat},
    {L"left", kOpLeft},
    {L"right", kOpRight},
    {L"mid", kOpMid},
    {L"extract", kOpExtract},
    {L"len", kOpLen},
    {L"trimleft", kOpTrimLeft},
    {L"trimright", kOpTrimRight},
    {L"trim", kOpTrim},
    {L"compress", kOpCompress},
    {L"toupper", kOpToUpper},
    {L"tolower", kOpToLower},
    {L"lookup", kOpLookup},
};

// The comparison operators in the order they are tried (the order matters).
constexpr OperationWord kComparisons[] = {
    {L"<>", kOpNotEqual}, {L"<=", kOpLessEqual}, {L">=", kOpGreaterEqual},
    {L"=", kOpEqual},     {L"<", kOpLess},       {L">", kOpGreater},
};

// Nesting of the compilations running on this thread.
thread_local int parseDepth = 0;

// Counts one level of ftFormula::Parse for as long as that call runs. Parse has many early
// returns, and the destructor brings parseDepth back down on each of them; a level left behind
// would use up the nesting allowance of later compilations on the same thread.
class DepthGuard {
 public:
  DepthGuard() { ++parseDepth; }
  ~DepthGuard() { --parseDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Tests a prefix only: "address" starts with "add" too, so the function word loop in Parse also
// checks that "(" comes directly after the word.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view word) {
  return text.size() >= word.size() && fw::EqualsNoCase(text.substr(0, word.size()), word);
}

// Characters skipped before the expression: "= add(A,B)" compiles as "add(A,B)".
bool IsBlankOrEquals(wchar_t c) { return c == L' ' || c == L'\t' || c == L'='; }

// Whether the operator occurs outside double quotes.
bool ContainsOutsideQuotes(std::wstring_view text, std::wstring_view op) {
  // A doubled quote inside a quoted text toggles the state twice and so leaves it unchanged. Near
  // the end of the text compare() sees fewer characters than the operator has, which is a mismatch
  // and not an overrun.
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == L'"') {
      quoted = !quoted;
    } else if (!quoted && text.compare(at, op.size(), op) == 0) {
      return true;
    }
  }
  return false;
}

// Every occurrence outside double quotes, left to right, replaced; replacements are not
// searched again.
std::wstring ReplaceOutsideQuotes(std::wstring_view text, std::wstring_view from,
                                  std::wstring_view to) {
  std::wstring out;
  out.reserve(text.size());
  bool quoted = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // A match is skipped whole in the source and its replacement goes straight to the output, so
    // the scan moves forward even when the replacement itself contains the searched text.
    if (!quoted && text.compare(at, from.size(), from) == 0) {
      out += to;
      at += from.size();
      continue;
    }
    if (text[at] == L'"') quoted = !quoted;
    out += text[at++];
  }
  return out;
}

// Checks the characters, not the form: "1.2.3" passes and is kept as written by the literal, while
// "-5" has a sign and is compiled as a reference. An empty text would pass too, but Parse has
// refused it before ParseTerm asks.
bool IsNumberText(std::wstring_view text) {
  return text.find_first_not_of(L"0123456789.") == std::wstring_view::npos;
}

// The reference once per row, the selector of its "[*]" at the offset being the row index;
// joined by ",".
std::wstring ExpandRows(std::wstring_view reference, std::size_t star, std::int32_t rowCount) {
  // With the reference "F[*]", star 1 and three rows the result is "F[0],F[1],F[2]". The part
  // before the offset is copied untouched, so an earlier bracket in the name is not taken for the
  // selector. A row count of zero or less gives an empty text, which ExpandWildcards reports as a
  // reference that cannot be resolved.
  std::wstring expansion;
  for (std::int32_t row = 0; row < rowCount; ++row) {
    if (!expansion.empty()) expansion += L',';
    expansion += reference.substr(0, star);
    expansion += ReplaceBracketSelector(reference.substr(star), std::to_wstring(row));
    // An expansion over the limit is given up as empty, so it ends in the same message as one
    // without rows.
    if (expansion.size() > kMaxExpandedChars) return {};
  }
  return expansion;
}

}  // namespace

ftFormula::~ftFormula() = default;

// Works in a fixed order: split off the prefix, trim, expand "[*]", then classify the text as
// function, condition, comparison or single term. Operands are compiled by calling this method on
// new nodes, so one call builds the whole subtree.
int ftFormula::Parse(const std::wstring& source, kParentResources* resources, formItem* item,
                     std::wstring& error) {
  // Must come before the nesting test below, which counts this call as well.
  DepthGuard depth;
  // The error text is shared by the whole tree, and each nested call empties it here. That loses
  // no message only because ParseOperands stops at the first operand that left one.
  error.clear();
  opCode = kOpNone;
  operands.clear();
  modifier.clear();
  text = source;

  // In "prop(x)=add(A,B)" the modifier becomes "prop(x)" and the rest, "=add(A,B)", goes on to be
  // compiled. The first ")" ends the prefix; without one the text stays whole.
  if (StartsWithNoCase(source, L"flag(") || StartsWithNoCase(source, L"prop(")) {
    const std::size_t close = source.find(L')');
    if (close != std::wstring::npos) {
      modifier = source.substr(0, close + 1);
      text = source.substr(close + 1);
    }
  }
  std::size_t first = 0;
  while (first < text.size() && IsBlankOrEquals(text[first])) ++first;
  // Trailing blanks have to go because the function word test looks for ")" as the very last
  // character.
  text = fw::TrimRight(std::wstring_view(text).substr(first));
  if (text.empty()) {
    error = L"formula is empty";
    return 0;
  }
  // The root counts as level 1, so level 100 still compiles and level 101 is refused. A plain
  // operand is a node of its own: "add(A)" takes two levels.
  if (parseDepth > kMaxNesting) {
    error = L"invalid formula";
    return 0;
  }
  // Done before classification so that the commas an expansion brings in are later split as
  // operand separators: "add(F[*])" with two rows turns into "add(F[0],F[1])" and gets two
  // operands.
  if (!ExpandWildcards(resources, item, error)) return 0;

  std::wstring operation;
  std::wstring arguments;
  bool classified = false;
  // The "(" directly after the word keeps "trimleft(A)" from matching "trim". The closing ")" at
  // the end lets "len(A)=3" fall through to the comparisons, where it becomes the operands
  // "len(A)" and "3".
  for (const OperationWord& word : kFunctionWords) {
    if (StartsWithNoCase(text, word.word) && text.size() > word.word.size() &&
        text[word.word.size()] == L'(' && text.back() == L')') {
      opCode = word.code;
      operation = word.word;
      const std::size_t open = word.word.size();
      // Leaves out the word and both parentheses: in "len(A)" the size is 6 and open is 3, so one
      // character from offset 4 remains, "A".
      arguments = text.substr(open + 1, text.size() - open - 2);
      classified = true;
      break;
    }
  }
  // Has to be tried before the comparisons, since the "=" in "if(A=1,B,C)" would otherwise make
  // the whole text a comparison. As a condition it splits into "A=1", "B" and "C", and the first
  // of these becomes a comparison node of its own.
  if (!classified && StartsWithNoCase(text, L"if(")) {
    opCode = kOpIf;
    arguments = text.substr(3, text.size() - 4);
    classified = true;
  }
  if (!classified) {
    // The two-character operators stand first because their characters are operators too: searched
    // for "=" first, "A<=B" would be split into "A<" and "B".
    for (const OperationWord& comparison : kComparisons) {
      if (!ContainsOutsideQuotes(text, comparison.word)) continue;
      opCode = comparison.code;
      operation = comparison.word;
      arguments = fw::Trim(text);
      if (arguments.size() >= 2 && arguments.front() == L'(' && arguments.back() == L')') {
        arguments = arguments.substr(1, arguments.size() - 2);
      }
      // Rewrites the comparison as an argument list so that ParseOperands can split it: "A = B"
      // becomes "A , B", then "A, B", then "A,B". Each of the last two passes takes one blank next
      // to a comma; further blanks are trimmed from the pieces later.
      arguments = ReplaceOutsideQuotes(arguments, comparison.word, L",");
      arguments = ReplaceOutsideQuotes(arguments, L" ,", L",");
      arguments = ReplaceOutsideQuotes(arguments, L", ", L",");
      classified = true;
      break;
    }
  }
  if (!classified) {
    // Success is judged by the error text and not by the term. A reference to a row that does not
    // exist yet is dropped silently, which leaves this node with opCode kOpNone and no operands;
    // it still counts as an operand of its parent and evaluates to an empty text.
    ParseTerm(resources, item, error);
    return error.empty() ? 1 : 0;
  }
  ParseOperands(std::move(arguments), resources, item, error);
  // Skipped after an error: a failed operand is not in the list, so the count would be short and
  // its message would replace the real one.
  if (error.empty()) CheckOperandCount(operation, error);
  return error.empty() ? 1 : 0;
}

// Parse has made sure that the text is not empty, which front() and back() rely on. A lone quote
// character passes both quote tests and stands for an empty text.
void ftFormula::ParseTerm(kParentResources* resources, formItem* item, std::wstring& error) {
  std::unique_ptr<formulaTerm> term;
  std::wstring termText = text;
  if (IsNumberText(text)) {
    term = std::make_unique<ftLitNbr>();
  } else if (text.front() == L'"' && text.back() == L'"') {
    term = std::make_unique<ftLitStr>();
    termText = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::wstring();
  } else {
    term = std::make_unique<ftRef>();
  }
  if (term->Parse(termText, resources, item, error) != 0) {
    // The operand and the copy code are set together, so a term that fails to compile leaves the
    // node without an operation.
    operands.push_back(std::move(term));
    opCode = kOpCopy;
  }
}

void ftFormula::ParseOperands(std::wstring arguments, kParentResources* resources, formItem* item,
                              std::wstring& error) {
  while (!arguments.empty() && arguments.back() == L',') arguments.pop_back();
  // The closing comma ends the last operand the same way as the others. "A,,B," is first cut to
  // "A,,B" and then scanned as "A,,B,": the comma at 1 yields "A", the one at 2 has nothing before
  // it and is skipped, the one at 4 yields "B".
  arguments += L',';
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  int depth = 0;
  bool quoted = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const wchar_t c = arguments[at];
    if (c == L'"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == L'(') {
        ++depth;
      } else if (c == L')') {
        // A surplus ")" takes the depth to -1, where commas do not separate. Unless a later "("
        // brings it back to 0, the scan ends in the error below.
        --depth;
      } else if (c == L',' && depth == 0) {
        if (at > start) pieces.push_back(arguments.substr(start, at - start));
        start = at + 1;
        continue;
      }
    }
    // The last character did not end an operand: inside parentheses or quotes.
    if (at + 1 == arguments.size()) {
      error = L"invalid formula";
      return;
    }
  }
  for (const std::wstring& piece : pieces) {
    // Tested before the next operand is compiled, because its Parse would empty the error.
    if (!error.empty()) break;
    auto operand = std::make_unique<ftFormula>();
    if (operand->Parse(fw::Trim(piece), resources, item, error) != 0) {
      operands.push_back(std::move(operand));
    }
  }
}

// The word in the message comes from the tables, so "ADD()" reports "The add operation requires 1
// or more operands".
void ftFormula::CheckOperandCount(const std::wstring& operation, std::wstring& error) const {
  const std::size_t count = operands.size();
  const wchar_t* tail = nullptr;
  switch (opCode) {
    case kOpAdd:
    case kOpConcat:
      if (count < 1) tail = L" operation requires 1 or more operands";
      break;
    case kOpMul:
      if (count < 2) tail = L" operation requires 2 or more operands";
      break;
    case kOpSub:
    case kOpDiv:
    case kOpLeft:
    case kOpRight:
    case kOpEqual:
    case kOpNotEqual:
    case kOpLess:
    case kOpLessEqual:
    case kOpGreater:
    case kOpGreaterEqual:
      if (count != 2) tail = L" operation requires 2 operands";
      break;
    case kOpMid:
      if (count != 2 && count != 3) tail = L" operation requires 2 or 3 operands";
      break;
    case kOpExtract:
      if (count != 3) tail = L" operation requires 3 operands";
      break;
    case kOpLen:
    case kOpToUpper:
    case kOpToLower:
      if (count != 1) tail = L" operation requires 1 operand";
      break;
    case kOpTrimLeft:
    case kOpTrimRight:
    case kOpTrim:
    case kOpCompress:
      if (count != 1 && count != 2) tail = L" operation requires 1 or 2 operands";
      break;
    case kOpLookup:
      if (count != 4) tail = L" operation requires 4 operands";
      break;
    // Copy and the condition are not counted here. Evaluate handles any number of values for copy
    // and leaves a condition empty unless it has three.
    default:
      break;
  }
  if (tail != nullptr) error = L"The " + operation + tail;
}

// Works on the text in place, one reference per turn. A text without "[*]" succeeds even with null
// resources; with one, a null current page ends in the message.
bool ftFormula::ExpandWildcards(kParentResources* resources, formItem* item, std::wstring& error) {
  kDrawing* current = resources != nullptr ? resources->drawing : nullptr;
  kWrkBk* workbook = resources != nullptr ? resources->workbook : nullptr;
  // Each expansion is searched past, so that a name holding "[*]" is not expanded again.
  std::size_t from = 0;
  for (std::size_t star = text.find(L"[*]", from); star != std::wstring::npos;
       star = text.find(L"[*]", from)) {
    // The reference reaches from the nearest "(" or "," before the star to the nearest ")" or ","
    // after it. In "add(F[*],1)" the star is at 5, start is 4 and end is 8, which gives "F[*]".
    std::size_t start = text.find_last_of(L"(,", star);
    start = start == std::wstring::npos ? 0 : start + 1;
    std::size_t end = text.find_first_of(L"),", star + 3);
    if (end == std::wstring::npos) end = text.size();
    while (start < star && std::iswspace(static_cast<wint_t>(text[start])) != 0) ++start;
    const std::wstring reference = text.substr(start, end - start);

    // The part before "!" names another page and is resolved from the current page's id. Without
    // it the reference stays on the current page.
    const std::size_t bang = reference.find(L'!');
    kDrawing* target = current;
    bool found = true;
    if (bang != std::wstring::npos && current != nullptr) {
      target = workbook != nullptr
                   ? workbook->ResolveSceneReference(reference.substr(0, bang), current->Qry_Id())
                   : nullptr;
      found = target != nullptr;
    }
    std::wstring expansion;
    // A rows layer on the current page decides first, even for a reference with "!": the row count
    // of the current page is used and names are not matched. Otherwise the candidates are the
    // items of the target page's "Form Entry" layer.
    if (found && current != nullptr && current->Form_QryRowsLayerWithoutLayout() != nullptr) {
      expansion = ExpandRows(reference, star - start, current->Qry_PropertyInt(kPropFormRowCount));
    } else if (found && target != nullptr) {
      kLayer* entry = target->FindLayerByName(L"Form Entry");
      if (bang == std::wstring::npos) {
        const std::wstring absolute =
            item != nullptr ? item->ResolveRelativeName(reference) : reference;
        if (!absolute.empty() && entry != nullptr) {
          expansion = entry->Qry_MatchingItemNames(absolute);
        }
      } else if (entry != nullptr) {
        expansion = entry->Qry_MatchingItemNames(reference);
      }
    }
    // The sum still includes the reference about to be replaced, so the limit is slightly strict.
    // It holds for the text as a whole, which keeps several expansions in one formula from adding
    // up beyond it.
    if (expansion.empty() || text.size() + expansion.size() > kMaxExpandedChars) {
      error = L"Formula term \"" + reference + L"\" cannot be resolved in this context";
      return false;
    }
    text = text.substr(0, start) + expansion + text.substr(end);
    from = start + expansion.size();
  }
  return true;
}

// Passes the call down to the leaves: references record the dependent, and literals inherit the
// empty base method.
void ftFormula::RegisterDependent(kParentResources* resources, std::int32_t dependentId) {
  for (const auto& operand : operands) operand->RegisterDependent(resources, dependentId);
}

// Goes on after a failure so that the issues of the remaining operands are collected too. A node
// without operands passes.
int ftFormula::CheckReferences(kWrkBk& workbook, std::vector<std::wstring>& issues) {
  int result = 1;
  for (const auto& operand : operands) {
    if (operand->CheckReferences(workbook, issues) == 0) result = 0;
  }
  return result;
}
