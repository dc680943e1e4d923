// The instance registry of an XML output run.
#include "forms/XmlInstance.h"

#include <utility>

FW_IMPLEMENT_DYNAMIC(kXmlInstance, fw::Serializable)

kXmlInstance* kXmlInstanceList::Find(std::wstring_view path, std::int32_t key) const {
  const auto byKey = firsts_.find(key);
  if (byKey == firsts_.end()) return nullptr;
  const auto found = byKey->second.find(path);
  return found != byKey->second.end() ? found->second : nullptr;
}

kXmlInstance& kXmlInstanceList::Append(std::unique_ptr<kXmlInstance> record) {
  kXmlInstance& added = *record;
  records_.push_back(std::move(record));
  // The record is stored before it is indexed; if indexing throws it is taken out again, so
  // GetCount never includes a record whose Append failed.
  try {
    // An existing entry is kept, so Find goes on returning the first record of a path and key.
    firsts_[added.key].try_emplace(added.path, &added);
  } catch (...) {
    records_.pop_back();
    throw;
  }
  return added;
}
