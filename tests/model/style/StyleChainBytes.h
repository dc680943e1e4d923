// Hand-written bytes of style chains: node records linked by object records, and the classes
// of a chain in order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/style/BaseStyle.h"
#include "model/style/StyleRecordBytes.h"

namespace styletest {

// The base record of a node that a further object record follows (empty Profile).
inline RecordBytes& Linked(RecordBytes& record, std::uint8_t include, std::uint8_t flags) {
  return record.U8(2).U8(include).U8(flags).Text16("");
}

// The classes of the chain behind the head, in order.
inline std::vector<std::string> ChainClasses(const kBaseStyle& head) {
  std::vector<std::string> names;
  for (const kBaseStyle* node = head.Next.get(); node; node = node->Next.get()) {
    names.emplace_back(node->GetRuntimeClass()->name);
  }
  return names;
}

}  // namespace styletest
