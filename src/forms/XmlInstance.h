// The instance registry of one XML output run: the form pages of a run share repeated elements
// through records matched on the element's path and the writing page's instance key. A record's
// base is where that page's instance 0 lies among the elements of that name; the caller makes
// the list empty for the run, passes it to every write of the run and deletes it afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Serializable.h"
#include "model/drawing/XmlInstanceHandle.h"

class kXmlInstance : public fw::Serializable {
  FW_DECLARE_DYNAMIC(kXmlInstance)

 public:
  kXmlInstance() = default;
  kXmlInstance(std::wstring path, std::int32_t key, std::int32_t base)
      : path(std::move(path)), key(key), base(base) {}

  // The effective path up to the selected element's name, in lower case.
  std::wstring path;
  std::int32_t key = 0;
  // 1 + the children counted from the first element of that name when the record was made.
  std::int32_t base = 0;
  // The highest ordinal written through the record.
  std::int32_t maxOrdinal = 0;
};

class kXmlInstanceList : public kXmlInstanceHandle {
 public:
  kXmlInstanceList() = default;
  // The list behind a handle of the model (null for null): every handle is one.
  [[nodiscard]] static kXmlInstanceList* From(kXmlInstanceHandle* handle) {
    return static_cast<kXmlInstanceList*>(handle);
  }

  // The first record of that path and key, or null.
  [[nodiscard]] kXmlInstance* Find(std::wstring_view path, std::int32_t key) const;
  // Appends the record at the end; it stays valid while the list lives. Its path and key are
  // found as they were when it was appended.
  kXmlInstance& Append(std::unique_ptr<kXmlInstance> record);
  [[nodiscard]] std::size_t GetCount() const { return records_.size(); }
  [[nodiscard]] const kXmlInstance& At(std::size_t index) const { return *records_[index]; }

 private:
  std::vector<std::unique_ptr<kXmlInstance>> records_;
  // The first record of each key and path.
  std::map<std::int32_t, std::map<std::wstring, kXmlInstance*, std::less<>>> firsts_;
};
