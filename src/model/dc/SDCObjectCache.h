// A most-recently-used list of drawing objects (pens or fonts) keyed by their whole
// description, with a capacity the owner sets (the drawing context reads it from the settings).
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <utility>

template <typename Key, typename Object>
class SDCObjectCache {
 public:
  using Factory = std::function<std::shared_ptr<const Object>(const Key&)>;

  // Empties the list and sets the capacity (0 or less: unbounded).
  void Init(int capacity) {
    entries_.clear();
    capacity_ = capacity;
  }
  // The cached object for the key (moved to the front), or a new one made by the factory and put
  // at the front, evicting the least recently used when full. Null when the factory fails;
  // nothing is added then (an eviction made room already stays).
  std::shared_ptr<const Object> FindOrCreate(const Key& key, const Factory& create) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
      }
    }
    if (capacity_ > 0 && entries_.size() >= static_cast<std::size_t>(capacity_))
      entries_.pop_back();
    std::shared_ptr<const Object> made = create(key);
    if (!made) return nullptr;
    entries_.emplace_front(key, made);
    return made;
  }
  void Clear() { entries_.clear(); }
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] int Capacity() const { return capacity_; }

 private:
  std::list<std::pair<Key, std::shared_ptr<const Object>>> entries_;
  int capacity_ = 10;
};
