// Evaluation of the formula operations.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "forms/formula/FormulaNumbers.h"
#include "forms/formula/FtFormula.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/EditTable.h"

namespace {

using Values = std::vector<std::wstring>;

// One value with a "." switches the whole calculation to doubles, wherever in the text the point
// stands.
bool AnyHoldsPoint(const Values& values) {
  for (const std::wstring& value : values) {
    if (value.find(L'.') != std::wstring::npos) return true;
  }
  return false;
}

// Sums and products wrap around the 64-bit range.
long long WrappingAdd(long long a, long long b) {
  // Calculated unsigned because signed overflow is undefined in C++. The largest 64-bit value plus
  // 1 gives the smallest.
  return static_cast<long long>(static_cast<unsigned long long>(a) +
                                static_cast<unsigned long long>(b));
}

long long WrappingSub(long long a, long long b) {
  return static_cast<long long>(static_cast<unsigned long long>(a) -
                                static_cast<unsigned long long>(b));
}

long long WrappingMul(long long a, long long b) {
  return static_cast<long long>(static_cast<unsigned long long>(a) *
                                static_cast<unsigned long long>(b));
}

// Reads each value by its leading number, so a text without one counts as 0: "abc" and "5" add up
// to "5". Subtraction and division need exactly two values; with any other count the result stays
// 0.
std::wstring Arithmetic(std::uint32_t op, const Values& values) {
  if (!AnyHoldsPoint(values)) {
    long long result = 0;
    switch (op) {
      case kOpAdd:
        for (const std::wstring& value : values) {
          result = WrappingAdd(result, formula::LeadingInteger(value));
        }
        break;
      case kOpSub:
        if (values.size() == 2) {
          result =
              WrappingSub(formula::LeadingInteger(values[0]), formula::LeadingInteger(values[1]));
        }
        break;
      case kOpMul:
        result = 1;
        for (const std::wstring& value : values) {
          result = WrappingMul(result, formula::LeadingInteger(value));
        }
        break;
      case kOpDiv:
        if (values.size() == 2) {
          const long long dividend = formula::LeadingInteger(values[0]);
          const long long divisor = formula::LeadingInteger(values[1]);
          // The one quotient outside the range wraps to itself.
          if (divisor == -1) {
            result = WrappingMul(dividend, -1);
          } else if (divisor != 0) {
            // Integer division drops the fraction toward zero: -7 by 2 gives -3. A divisor of 0
            // skips this branch and leaves the result 0.
            result = dividend / divisor;
          }
        }
        break;
      default:
        break;
    }
    return formula::IntegerText(result);
  }
  double result = 0.0;
  switch (op) {
    case kOpAdd:
      // "1" and "2.5" give "3.500000", since FixedText writes six decimals.
      for (const std::wstring& value : values) result += formula::LeadingDouble(value);
      break;
    case kOpSub:
      if (values.size() == 2) {
        result = formula::LeadingDouble(values[0]) - formula::LeadingDouble(values[1]);
      }
      break;
    case kOpMul:
      result = 1.0;
      for (const std::wstring& value : values) result *= formula::LeadingDouble(value);
      break;
    case kOpDiv:
      if (values.size() == 2) {
        const double divisor = formula::LeadingDouble(values[1]);
        // Division by zero gives "0.000000" here, in line with the integer branch, and not an
        // infinity.
        if (divisor != 0.0) result = formula::LeadingDouble(values[0]) / divisor;
      }
      break;
    default:
      break;
  }
  return formula::FixedText(result);
}

// The default case stands for kOpGreaterEqual. Only the four ordering codes may reach this;
// another code would be taken for ">=".
template <typename Number>
bool Holds(std::uint32_t op, Number a, Number b) {
  switch (op) {
    case kOpLess:
      return a < b;
    case kOpLessEqual:
      return a <= b;
    case kOpGreater:
      return a > b;
    default:
      return a >= b;
  }
}

// Compares numbers, not texts: "10" > "9" holds, though as texts "10" sorts first. Equality in
// Evaluate compares the texts instead, so "1.0" = "1" gives "0".
std::wstring Ordering(std::uint32_t op, const Values& values) {
  if (values.size() != 2) return {};
  bool holds = false;
  if (values[0].find(L'.') == std::wstring::npos && values[1].find(L'.') == std::wstring::npos) {
    holds = Holds(op, formula::LeadingInteger(values[0]), formula::LeadingInteger(values[1]));
  } else {
    holds = Holds(op, formula::LeadingDouble(values[0]), formula::LeadingDouble(values[1]));
  }
  return holds ? L"1" : L"0";
}

// The start is counted from 1: "ABCDE" with "2" and "3" gives from = 1 and "BCD". Without a count
// the rest of the text is taken, and a count reaching past the end is cut off by substr.
std::wstring Mid(const Values& values) {
  if (values.size() < 2) return {};
  const std::wstring& source = values[0];
  const long long start = formula::LeadingInteger(values[1]);
  // Keeps the offset inside the text; substr throws when it starts beyond the end.
  if (start < 1 || start > static_cast<long long>(source.size())) return {};
  const auto from = static_cast<std::size_t>(start - 1);
  if (values.size() == 2) return source.substr(from);
  if (values.size() == 3) {
    const long long count = formula::LeadingInteger(values[2]);
    if (count >= 1) return source.substr(from, static_cast<std::size_t>(count));
  }
  return {};
}

// A count below 1 is refused before the unsigned cast, which would turn -1 into a huge number. A
// count at or above the length returns the whole text, so size() - n cannot wrap. The right 2 of
// "ABCDE" start at 3 and give "DE".
std::wstring LeftOrRight(bool left, const Values& values) {
  if (values.size() != 2) return {};
  const long long count = formula::LeadingInteger(values[1]);
  if (count < 1) return {};
  const std::wstring& source = values[0];
  if (static_cast<unsigned long long>(count) >= source.size()) return source;
  const auto n = static_cast<std::size_t>(count);
  return left ? source.substr(0, n) : source.substr(source.size() - n);
}

// Fields are counted from 0 and only the first character of the separator is used. For "a;b;c",
// "1" and ";" the loop runs once and sets start to 2; the next separator is at 3, so the result is
// "b".
std::wstring Extract(const Values& values) {
  if (values.size() != 3 || values[0].empty() || values[1].empty() || values[2].empty()) {
    return {};
  }
  if (values[1].find_first_not_of(L"0123456789") != std::wstring::npos) return {};
  const long long field = formula::LeadingInteger(values[1]);
  const wchar_t separator = values[2].front();
  const std::wstring& source = values[0];
  std::size_t start = 0;
  for (long long at = 0; at < field; ++at) {
    const std::size_t next = source.find(separator, start);
    // Fewer separators than the field number needs: the field does not exist and the value is
    // empty.
    if (next == std::wstring::npos) return {};
    start = next + 1;
  }
  const std::size_t end = source.find(separator, start);
  return source.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

// The second value is a set of characters, not a word to match; when it is missing or empty the
// set is one blank. Compress removes the set's characters throughout, so "a-b-c" with "-" gives
// "abc", while the trims only work at the ends.
std::wstring TrimSet(std::uint32_t op, const Values& values) {
  std::wstring set = L" ";
  if (values.size() == 2 && !values[1].empty()) set = values[1];
  std::wstring value = values.empty() ? std::wstring() : values[0];
  if (op == kOpCompress) {
    std::wstring kept;
    for (const wchar_t c : value) {
      if (set.find(c) == std::wstring::npos) kept += c;
    }
    return kept;
  }
  if (op == kOpTrimRight || op == kOpTrim) {
    const std::size_t last = value.find_last_not_of(set);
    // When the text consists of set characters alone, nothing is found and it is erased from the
    // start.
    value.erase(last == std::wstring::npos ? 0 : last + 1);
  }
  if (op == kOpTrimLeft || op == kOpTrim) {
    value.erase(0, std::min(value.find_first_not_of(set), value.size()));
  }
  return value;
}

// The column of the edit table a word names: 0 code, 1 text, 2 modifier, -1 none.
int TableColumn(const std::wstring& word) {
  if (fw::EqualsNoCase(word, L"code")) return 0;
  if (fw::EqualsNoCase(word, L"text")) return 1;
  if (fw::EqualsNoCase(word, L"modifier")) return 2;
  return -1;
}

// Returns a reference into the table, so the table must outlive its use. Any number other than 0
// and 1 selects groups, which is why Lookup refuses -1 beforehand.
const std::vector<std::wstring>& ColumnOf(const kEditTable& table, int column) {
  if (column == 0) return table.codes;
  if (column == 1) return table.items;
  return table.groups;
}

// The values are the table, the column to search, the text sought and the column to return, as in
// lookup("T","code","X","text"). The shared pointer is held to the end because the column
// references point into the table.
std::wstring Lookup(kParentResources* resources, const Values& values) {
  if (values.size() != 4) return {};
  const std::shared_ptr<kEditTable> table = FindEditTable(resources, values[0]);
  if (!table) return {};
  const int searchColumn = TableColumn(values[1]);
  const int resultColumn = TableColumn(values[3]);
  if (searchColumn < 0 || resultColumn < 0) return {};
  const std::vector<std::wstring>& search = ColumnOf(*table, searchColumn);
  const std::vector<std::wstring>& result = ColumnOf(*table, resultColumn);
  for (std::size_t row = 0; row < search.size(); ++row) {
    // The match is exact, including case, and the first matching row wins. The columns are
    // separate lists, so a result column that is too short gives an empty text.
    if (search[row] == values[2]) return row < result.size() ? result[row] : std::wstring();
  }
  return {};
}

// Several values become one XML text: a "set" element with a "member" child for each value, in
// operand order.
std::wstring CopySet(const Values& values) {
  if (values.empty()) return {};
  if (values.size() == 1) return values[0];
  fw::XmlDocument xml;
  xml.AddElem(L"set");
  for (const std::wstring& value : values) xml.AddChildElem(L"member", value);
  return xml.GetDoc();
}

// Sets the flag for its lifetime and restores it after.
class EvaluatingFlag {
 public:
  // Restores the earlier state instead of clearing the flag. If an inner evaluation cleared it, a
  // further entry during the outer one would take scratch_ while the outer one still uses it.
  explicit EvaluatingFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~EvaluatingFlag() { flag_ = was_; }
  EvaluatingFlag(const EvaluatingFlag&) = delete;
  EvaluatingFlag& operator=(const EvaluatingFlag&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

// Evaluates the operands first and looks at the operation afterwards. A value that doesn't fit the
// operation gives an empty or zero result but still success; 0 is returned only when an operand
// fails.
int ftFormula::Evaluate(kParentResources* resources, std::wstring& value) {
  value.clear();
  // The operands' values go into the node's own texts, which keep their buffers from one
  // evaluation to the next; a node evaluated again while it is being evaluated uses new ones.
  Values local;
  // Must be read before the flag is set on the next lines, or each evaluation would look
  // re-entered.
  const bool reentered = evaluating_;
  Values& values = reentered ? local : scratch_;
  const EvaluatingFlag flag(evaluating_);
  values.resize(operands.size());
  for (std::size_t at = 0; at < operands.size(); ++at) {
    if (operands[at]->Evaluate(resources, values[at]) == 0) {
      value.clear();
      return 0;
    }
  }
  switch (opCode) {
    case kOpAdd:
    case kOpSub:
    case kOpMul:
    case kOpDiv:
      value = Arithmetic(opCode, values);
      break;
    case kOpCopy:
      if (values.size() == 1) {
        // Swapping avoids a copy. The operand's text may be left with any content, because the
        // operand overwrites it at the next evaluation.
        value.swap(values[0]);
      } else {
        value = CopySet(values);
      }
      break;
    case kOpConcat:
      for (const std::wstring& operandValue : values) value += operandValue;
      break;
    case kOpLeft:
    case kOpRight:
      value = LeftOrRight(opCode == kOpLeft, values);
      break;
    case kOpMid:
      value = Mid(values);
      break;
    case kOpExtract:
      value = Extract(values);
      break;
    case kOpLen:
      if (values.size() == 1)
        value = formula::IntegerText(static_cast<long long>(values[0].size()));
      break;
    case kOpToUpper:
      if (values.size() == 1) value = fw::ToUpper(values[0]);
      break;
    case kOpToLower:
      if (values.size() == 1) value = fw::ToLower(values[0]);
      break;
    case kOpTrimLeft:
    case kOpTrimRight:
    case kOpTrim:
    case kOpCompress:
      value = TrimSet(opCode, values);
      break;
    case kOpIf:
      // Only the exact text "1", which the comparisons produce, selects the second operand; "1.0"
      // or "yes" selects the third.
      if (values.size() == 3) value.swap(values[0] == L"1" ? values[1] : values[2]);
      break;
    case kOpEqual:
    case kOpNotEqual:
      if (values.size() == 2) {
        // For "<>" with "a" and "b" both sides of the outer comparison are false, so the result is
        // "1".
        value = (values[0] == values[1]) == (opCode == kOpEqual) ? L"1" : L"0";
      }
      break;
    case kOpLess:
    case kOpLessEqual:
    case kOpGreater:
    case kOpGreaterEqual:
      value = Ordering(opCode, values);
      break;
    case kOpLookup:
      value = Lookup(resources, values);
      break;
    // Reached by a node whose reference was dropped during compilation: it succeeds with an empty
    // value, which arithmetic then reads as 0.
    default:
      break;
  }
  return 1;
}
