// One element in the tree of an open compound file: a storage with its elements (kept in the
// file's name order) or a stream with its content. Handles refer to nodes; a node that was
// destroyed, or a tree that was reverted, makes its handles report kStgReverted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Guid.h"
#include "fw/core/StreamContent.h"

namespace fw {

class StorageNode {
 public:
  StorageNode(std::wstring name, bool isStorage);

  const std::wstring& Name() const { return name_; }
  const std::u16string& Key() const { return key_; }
  void SetName(std::wstring name);
  bool IsStorage() const { return isStorage_; }

  Guid clsid;
  std::uint32_t stateBits = 0;
  // Streams: the bytes, or none for an empty stream.
  std::shared_ptr<StreamContent> content;
  // True while a handle has the element open.
  bool open = false;
  // True once the element was destroyed or replaced.
  bool removed = false;

  std::uint64_t StreamSize() const { return content ? content->Size() : 0; }
  const std::vector<std::shared_ptr<StorageNode>>& Children() const { return children_; }
  // The element whose name compares equal (letter case aside), or none.
  std::shared_ptr<StorageNode> Find(const std::u16string& key) const;
  // Adds the element; an element of the same name is marked removed and replaced.
  void Insert(std::shared_ptr<StorageNode> child);
  // Takes the element out and marks it and everything below it removed.
  void Remove(const std::u16string& key);
  // Takes the element out without marking it (for a rename).
  std::shared_ptr<StorageNode> Detach(const std::u16string& key);
  // A copy of the whole subtree that shares the stream contents; nothing in it is open.
  std::shared_ptr<StorageNode> Clone() const;
  void MarkRemoved();

 private:
  std::size_t LowerBound(const std::u16string& key) const;

  std::wstring name_;
  std::u16string key_;
  bool isStorage_;
  std::vector<std::shared_ptr<StorageNode>> children_;
};

}  // namespace fw
