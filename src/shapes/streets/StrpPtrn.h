// Stripe patterns: how one stretch of a stripe is painted, from the fraction of the stripe's
// length where it begins, and the owning pattern list with its two tidying rules.
//
// Contract: kinds 2 and 4 and up carry dash data (dash, gap, first dash, first gap); 0, 1 and 3
// do not, and their stored form leaves it out. Unknown kinds behave like invisible in
// LoadDefaults and step to single solid in NextKind.
//
// Stored form of a pattern: schema byte (2), startPct as a double, pattern and InnerStripeGap as
// unsigned 16-bit (schema 1 has no gap; it loads as 20), then for dash kinds dashLength,
// gapLength, initDash, initGap as doubles (loading sets them to 0 otherwise). paintable is not
// stored and loads as 1. A pattern list is stored as the count, then each pattern as an object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/Serializable.h"

namespace fw {
class Archive;
}
class kScale;

class kStrpPtrn : public fw::Serializable {
  FW_DECLARE_SERIAL(kStrpPtrn)

 public:
  static constexpr int kSchema = 2;
  // The kinds.
  static constexpr std::uint16_t kInvisible = 0;
  static constexpr std::uint16_t kSingleSolid = 1;
  static constexpr std::uint16_t kSingleDash = 2;
  static constexpr std::uint16_t kDoubleSolid = 3;
  static constexpr std::uint16_t kDashSolid = 4;
  static constexpr std::uint16_t kSolidDash = 5;
  static constexpr std::uint16_t kCircles = 6;
  static constexpr std::uint16_t kIrregular = 7;
  static constexpr std::uint16_t kDoubleDash = 8;
  // InnerStripeGap of a record stored without one.
  static constexpr std::uint16_t kSchema1InnerGap = 20;

  // The built-in single solid pattern: start 0, kind 1, gap 0, dash 100, gap 50, first dash
  // 100, first gap 0, paintable.
  kStrpPtrn() = default;
  kStrpPtrn(const kStrpPtrn&) = default;
  kStrpPtrn& operator=(const kStrpPtrn&) = default;
  ~kStrpPtrn() override = default;

  [[nodiscard]] std::unique_ptr<kStrpPtrn> Clone() const;
  // Sets the kind and its lengths from the "StreetDefaults" settings; startPct and paintable
  // stay.
  void LoadDefaults(int kind, const kScale& scale);
  // The successor of the kind in the pattern cycle.
  [[nodiscard]] static int NextKind(int kind);
  // Kinds 2 and 4 and up.
  [[nodiscard]] static bool CarriesDash(int kind);
  // Kinds 2, 4, 5 and 8: laid out as dashes.
  [[nodiscard]] static bool IsDashed(int kind);
  // Kinds 3, 4, 5 and 8: drawn on two side lines.
  [[nodiscard]] static bool IsDouble(int kind);

  void Serialize(fw::Archive& archive) override;

  double startPct = 0.0;
  std::uint16_t pattern = kSingleSolid;
  std::uint16_t InnerStripeGap = 0;
  double dashLength = 100.0;
  double gapLength = 50.0;
  double initDash = 100.0;
  double initGap = 0.0;
  std::uint8_t paintable = 1;
};

// An owning list of patterns; copies are deep.
class kSPArray {
 public:
  kSPArray() = default;
  kSPArray(const kSPArray& other);
  kSPArray& operator=(const kSPArray& other);
  kSPArray(kSPArray&&) noexcept = default;
  kSPArray& operator=(kSPArray&&) noexcept = default;
  ~kSPArray() = default;

  [[nodiscard]] std::size_t Size() const { return items_.size(); }
  [[nodiscard]] bool Empty() const { return items_.empty(); }
  [[nodiscard]] kStrpPtrn& At(std::size_t index) { return *items_.at(index); }
  [[nodiscard]] const kStrpPtrn& At(std::size_t index) const { return *items_.at(index); }
  // Null patterns are ignored.
  void Add(std::unique_ptr<kStrpPtrn> pattern);
  void Add(const kStrpPtrn& pattern) { Add(pattern.Clone()); }
  // At an index up to the size.
  void InsertAt(std::size_t index, std::unique_ptr<kStrpPtrn> pattern);
  void RemoveAt(std::size_t index);
  void RemoveAll() { items_.clear(); }
  void CopyFrom(const kSPArray& source) { *this = source; }

  // Dashes, gaps, first dashes and first gaps multiplied; the inner gap multiplied and rounded
  // with halves toward zero.
  void ScaleAll(double factor);
  // Ascending by start, one pattern per start: of equal starts the later one stays.
  void SortByStart();
  // A pattern starting less than 0.01 after its predecessor takes the predecessor's start and
  // the predecessor goes; then, while two or more are left, a last pattern after 0.99 goes.
  void MergeCloseStarts();

  // Loading clears the list first; a member of another class or a null reference throws
  // fw::ArchiveException.
  void Serialize(fw::Archive& archive);

 private:
  std::vector<std::unique_ptr<kStrpPtrn>> items_;
};
