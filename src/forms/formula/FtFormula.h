// An operation node of a compiled formula and the root of every compiled formula.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/formula/FormulaTerm.h"

class ftFormula : public formulaTerm {
 public:
  ftFormula() = default;
  ~ftFormula() override;

  int Parse(const std::wstring& text, kParentResources* resources, formItem* item,
            std::wstring& error) override;
  int Evaluate(kParentResources* resources, std::wstring& value) override;
  void RegisterDependent(kParentResources* resources, std::int32_t dependentId) override;
  int CheckReferences(kWrkBk& workbook, std::vector<std::wstring>& issues) override;

  // A code of the operation table; 0 no operation.
  std::uint32_t opCode = 0;
  std::vector<std::unique_ptr<formulaTerm>> operands;
  // The "prop(...)" or "flag(...)" prefix the text began with; empty otherwise.
  std::wstring modifier;
};
