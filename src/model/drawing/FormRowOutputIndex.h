// Lookups over a form page's rows, items and layer shapes for one row output run, built once so
// that placing a row costs no scan of the whole page: rows by key text and by position, the
// child rows of a key, the entries, items and lines keyed as a row, the rows under a key, and the
// rows with an affinity, the rows of the output page's "Form Entry" layer by key text, caught up as
// shapes are appended to it. Row keys do not change during a run; the lists must outlive the index
// and stay as built. A per-row slot keeps the first row of the rows that print before a row, for
// the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/ModelForward.h"

class CRowKey;
namespace fw {
struct RuntimeClass;
}

class kFormRowOutputIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // rows and items as kLayer::Qry_FormRowsAndItems gives them, entries every shape of the
  // "Form Entry" layer and lines every shape of the "Form Lines" layer, in layer order.
  kFormRowOutputIndex(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                      const std::vector<kShape*>& entries, const std::vector<kShape*>& lines);

  [[nodiscard]] const std::vector<kShape*>& Rows() const { return *rows_; }
  // FindFormRowByKey over the rows: the first row whose key text is the key's.
  [[nodiscard]] kShape* FindRow(const CRowKey& key) const;
  // The first position of the row in the rows; kNone when absent.
  [[nodiscard]] std::size_t PositionOf(const kShape* row) const;
  // Whether no two rows have the same key.
  [[nodiscard]] bool KeysUnique() const { return keysUnique_; }

  // Shapes whose key (RowKeyOf) is the key, in list order: the rows keyed as the key plus one
  // index, the items, the entries and the lines.
  [[nodiscard]] const std::vector<kShape*>& ChildRows(const CRowKey& key) const;
  [[nodiscard]] const std::vector<kShape*>& ItemsOf(const CRowKey& key) const;
  [[nodiscard]] const std::vector<kShape*>& EntriesOf(const CRowKey& key) const;
  [[nodiscard]] const std::vector<kShape*>& LinesOf(const CRowKey& key) const;
  // Positions of the rows whose key lies under the key, ascending.
  [[nodiscard]] const std::vector<std::size_t>& PositionsUnder(const CRowKey& key) const;
  // Positions of the rows with an affinity (form_items::kPropRowAffinity not 0), ascending.
  [[nodiscard]] const std::vector<std::size_t>& PositionsWithAffinity() const {
    return withAffinity_;
  }

  // kLayer::FindFormRow over the layer; the layer only grows at its end while it is asked.
  [[nodiscard]] kShape* FindOutputRow(const kLayer& layer, const CRowKey& key);

  // The slot of the row at the position; kNone until set.
  [[nodiscard]] std::size_t StartBefore(std::size_t position) const;
  void SetStartBefore(std::size_t position, std::size_t start);

 private:
  using ShapesByKey = std::map<std::vector<std::int32_t>, std::vector<kShape*>>;
  static void Group(const std::vector<kShape*>& shapes, ShapesByKey& out);
  [[nodiscard]] static const std::vector<kShape*>& Find(const ShapesByKey& map, const CRowKey& key);

  const std::vector<kShape*>* rows_;
  const fw::RuntimeClass* rowClass_;
  std::unordered_map<std::wstring, kShape*> rowsByText_;
  std::unordered_map<const kShape*, std::size_t> positions_;
  bool keysUnique_ = true;
  ShapesByKey children_;
  ShapesByKey items_;
  ShapesByKey entries_;
  ShapesByKey lines_;
  std::map<std::vector<std::int32_t>, std::vector<std::size_t>> under_;
  std::vector<std::size_t> withAffinity_;
  std::vector<std::size_t> starts_;

  const kLayer* outputLayer_ = nullptr;
  std::size_t outputSynced_ = 0;
  std::unordered_map<std::wstring, kShape*> outputRows_;
};
