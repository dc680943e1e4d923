// The instance registry of an XML output run.
#include "forms/XmlInstance.h"

#include <utility>

FW_IMPLEMENT_DYNAMIC(kXmlInstance, fw::Serializable)

kXmlInstance* kXmlInstanceList::Find(std::wstring_view path, std::int32_t key) const {
  for (const auto& record : records_) {
    if (record->key == key && record->path == path) return record.get();
  }
  return nullptr;
}

kXmlInstance& kXmlInstanceList::Append(std::unique_ptr<kXmlInstance> record) {
  records_.push_back(std::move(record));
  return *records_.back();
}
