// One term of a compiled Formula property. Terms are made only by the parser; every value is a
// text. The compiled tree is never stored: the Formula property is the stored form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/Object.h"

class formItem;
class kWrkBk;
struct kParentResources;

class formulaTerm : public fw::Object {
 public:
  formulaTerm() = default;
  formulaTerm(const formulaTerm&) = delete;
  formulaTerm& operator=(const formulaTerm&) = delete;
  ~formulaTerm() override = default;

  // Compiles the text for the item on the page of the resources; nonzero on success. The error
  // text receives the first message (one text serves the whole tree).
  virtual int Parse(const std::wstring& text, kParentResources* resources, formItem* item,
                    std::wstring& error);
  // Nonzero on success; the value receives the result.
  virtual int Evaluate(kParentResources* resources, std::wstring& value);
  // Records the item of that id, on the page of the resources, as dependent on every item the
  // term reads.
  virtual void RegisterDependent(kParentResources* resources, std::int32_t dependentId);
  // 1 when every referenced item exists and passes its validation; one issue text per failure.
  virtual int CheckReferences(kWrkBk& workbook, std::vector<std::wstring>& issues);

  std::wstring text;
};
