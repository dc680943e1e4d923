// The base of the compiled formula terms: what a term answers before a kind of its own does.
#include "forms/formula/FormulaTerm.h"

int formulaTerm::Parse(const std::wstring& /*text*/, kParentResources* /*resources*/,
                       formItem* /*item*/, std::wstring& /*error*/) {
  return 0;
}

int formulaTerm::Evaluate(kParentResources* /*resources*/, std::wstring& /*value*/) { return 0; }

void formulaTerm::RegisterDependent(kParentResources* /*resources*/, std::int32_t /*dependentId*/) {
}

int formulaTerm::CheckReferences(kWrkBk& /*workbook*/, std::vector<std::wstring>& /*issues*/) {
  return 1;
}
