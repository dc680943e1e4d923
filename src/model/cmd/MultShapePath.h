// A set of shape paths, one per selected shape, each an id path from the layer down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class kDrawing;

class kMultShapePath {
 public:
  using Path = std::vector<std::uint32_t>;

  void Add(const Path& path) { paths_.push_back(path); }
  void Clear() { paths_.clear(); }
  [[nodiscard]] const std::vector<Path>& Paths() const { return paths_; }
  [[nodiscard]] std::size_t GetCount() const { return paths_.size(); }
  // The first path without its last id; null when empty or the first path has under two ids.
  [[nodiscard]] std::unique_ptr<Path> Qry_FirstParentPath() const;
  // Takes the active layer's selection; changed tells whether the set differs from before.
  void SyncWithActiveLayer(kDrawing& drawing, int& changed);

 private:
  std::vector<Path> paths_;
};
