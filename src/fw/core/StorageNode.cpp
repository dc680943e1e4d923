// Storage tree nodes.
#include "fw/core/StorageNode.h"

#include <algorithm>

#include "fw/core/StorageName.h"

namespace fw {

// Keeps each storage's children sorted by StorageName key, so that lookups, insertions and
// removals share one binary search. The key is derived from the name in the constructor and in
// SetName, and the two must stay in step. Nodes are held by shared pointers, so a handle can
// outlive its element's place in the tree and learn of it from the removed flag.
StorageNode::StorageNode(std::wstring name, bool isStorage)
    : name_(std::move(name)), key_(StorageName::Key(name_)), isStorage_(isStorage) {}

// Detach the node from its parent first, since the parent's order depends on the key.
void StorageNode::SetName(std::wstring name) {
  name_ = std::move(name);
  key_ = StorageName::Key(name_);
}

// Gives the first child not ordered before the key, which is also where a new one belongs; the
// result equals the child count if there is none, so callers test the range before indexing.
std::size_t StorageNode::LowerBound(const std::u16string& key) const {
  const auto it =
      std::lower_bound(children_.begin(), children_.end(), key,
                       [](const std::shared_ptr<StorageNode>& node, const std::u16string& k) {
                         return StorageName::Compare(node->key_, k) < 0;
                       });
  return static_cast<std::size_t>(it - children_.begin());
}

std::shared_ptr<StorageNode> StorageNode::Find(const std::u16string& key) const {
  const std::size_t at = LowerBound(key);
  if (at < children_.size() && StorageName::Compare(children_[at]->key_, key) == 0)
    return children_[at];
  return nullptr;
}

void StorageNode::Insert(std::shared_ptr<StorageNode> child) {
  const std::size_t at = LowerBound(child->key_);
  if (at < children_.size() && StorageName::Compare(children_[at]->key_, child->key_) == 0) {
    // Marking comes before the overwrite, which may drop the last reference to the old node.
    children_[at]->MarkRemoved();
    children_[at] = std::move(child);
    return;
  }
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
}

std::shared_ptr<StorageNode> StorageNode::Detach(const std::u16string& key) {
  const std::size_t at = LowerBound(key);
  if (at >= children_.size() || StorageName::Compare(children_[at]->key_, key) != 0) return nullptr;
  std::shared_ptr<StorageNode> node = std::move(children_[at]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
  return node;
}

void StorageNode::Remove(const std::u16string& key) {
  if (auto node = Detach(key)) node->MarkRemoved();
}

void StorageNode::MarkRemoved() {
  removed = true;
  // Handles may be open at any depth, so the whole subtree is marked.
  for (const auto& child : children_) child->MarkRemoved();
}

std::shared_ptr<StorageNode> StorageNode::Clone() const {
  auto copy = std::make_shared<StorageNode>(name_, isStorage_);
  copy->clsid = clsid;
  copy->stateBits = stateBits;
  copy->content = content;
  copy->children_.reserve(children_.size());
  // The children are already in order, so appending their copies keeps the order without a search.
  for (const auto& child : children_) copy->children_.push_back(child->Clone());
  return copy;
}

}  // namespace fw
