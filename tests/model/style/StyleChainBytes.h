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
  return record.U8(2).U8(include).U8(flags).Str("");
}

// A class reference on the class's first appearance in the archive (class schema 1).
inline RecordBytes& NewClass(RecordBytes& record, std::string_view name) {
  record.U16(0xFFFF).U16(1).U16(static_cast<std::uint32_t>(name.size()));
  for (const char c : name) record.U8(static_cast<std::uint8_t>(c));
  return record;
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
