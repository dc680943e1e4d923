// An operation node of a compiled formula and the root of every compiled formula.
//
// The text compiles as: an optional "prop(" or "flag(" prefix up to the first ")", blanks and
// "=" signs, then an expression: a call of a function word ("add(...)", the word in any case
// followed directly by "(" and the text ending in ")"), a condition "if(...", a comparison of
// operands joined by one of <> <= >= = < > outside double quotes (optionally inside one pair of
// parentheses), or a term: a number of digits and points, a text in double quotes, or a
// reference to a form item. Operands are separated by commas outside quotes and parentheses;
// empty ones are skipped. "[*]" in a reference stands for every row and is expanded first.
// Every value is a text; arithmetic and ordering comparisons read numbers (64-bit integers, or
// doubles when an operand holds a ".") and write them in the C locale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/formula/FormulaTerm.h"

// The values of ftFormula::opCode.
enum FormulaOp : std::uint32_t {
  kOpNone = 0,
  kOpAdd = 1,
  kOpSub = 2,
  kOpMul = 3,
  kOpDiv = 4,
  kOpCopy = 5,
  kOpConcat = 6,
  kOpLeft = 7,
  kOpRight = 8,
  kOpMid = 9,
  kOpExtract = 10,
  kOpLen = 11,
  kOpToUpper = 12,
  kOpToLower = 13,
  kOpTrimLeft = 14,
  kOpTrimRight = 15,
  kOpTrim = 16,
  kOpCompress = 17,
  kOpIf = 18,
  kOpEqual = 19,
  kOpNotEqual = 20,
  kOpLess = 21,
  kOpLessEqual = 22,
  kOpGreater = 23,
  kOpGreaterEqual = 24,
  kOpLookup = 25,
};

class ftFormula : public formulaTerm {
 public:
  // Operations nest at most this deep; deeper text is an invalid formula.
  static constexpr int kMaxNesting = 100;

  ftFormula() = default;
  ~ftFormula() override;

  // Empties the error first. The messages: "formula is empty", "Formula term "<reference>"
  // cannot be resolved in this context", "invalid formula", "Formula reference item
  // "<reference>" is not found in this dravelin", "The <operation> operation requires ...",
  // "formula is too complex" (one compilation, all its nesting levels together, went over its
  // budget of compiled and expanded characters or of operands; logged with the item's name).
  int Parse(const std::wstring& text, kParentResources* resources, formItem* item,
            std::wstring& error) override;
  // Every operand is evaluated (both branches of a condition too); a failing one fails the
  // whole with an empty value.
  int Evaluate(kParentResources* resources, std::wstring& value) override;
  void RegisterDependent(kParentResources* resources, std::int32_t dependentId) override;
  // Every operand is checked; 1 only when all pass.
  int CheckReferences(kWrkBk& workbook, std::vector<std::wstring>& issues) override;

  // A code of FormulaOp; 0 no operation.
  std::uint32_t opCode = 0;
  std::vector<std::unique_ptr<formulaTerm>> operands;
  // The "prop(...)" or "flag(...)" prefix the text began with; empty otherwise.
  std::wstring modifier;

 private:
  // Replaces every "[*]" reference by the references it stands for; false with the message
  // when one stands for none.
  bool ExpandWildcards(kParentResources* resources, formItem* item, std::wstring& error);
  // Splits the argument text and compiles each operand.
  void ParseOperands(std::wstring arguments, kParentResources* resources, formItem* item,
                     std::wstring& error);
  void CheckOperandCount(const std::wstring& operation, std::wstring& error) const;
  // The term the whole text is; opCode 5 with it as the only operand when it compiles.
  void ParseTerm(kParentResources* resources, formItem* item, std::wstring& error);
  // Logs a root compilation that ended over its budget.
  static void LogTooComplex(bool root, formItem* item, const std::wstring& error);

  // The operands' values of the evaluation running, kept for the next one.
  std::vector<std::wstring> scratch_;
  bool evaluating_ = false;
};
