// A station of a station line: a distance along the baseline from its origin ("station") and a
// perpendicular distance from it ("offset"), with a name drawn beside it and a description. It
// is no shape: the line owns, draws and hit-tests it.
//
// Stored form (class schema 1): schema byte 1, station and offset (32-bit), name and description
// as texts. The cached cross and label box are not stored.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/SPoint.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"

class SDC;

class kStationPt : public fw::Serializable {
  FW_DECLARE_SERIAL(kStationPt)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 1;

  kStationPt() = default;
  kStationPt(std::int32_t station, std::int32_t offset, std::wstring name, std::wstring description)
      : station_(station),
        offset_(offset),
        name_(std::move(name)),
        description_(std::move(description)) {}

  void Serialize(fw::Archive& archive) override;

  [[nodiscard]] std::int32_t Station() const { return station_; }
  [[nodiscard]] std::int32_t Offset() const { return offset_; }
  void SetStation(std::int32_t station) { station_ = station; }
  void SetOffset(std::int32_t offset) { offset_ = offset; }
  [[nodiscard]] const std::wstring& Name() const { return name_; }
  [[nodiscard]] const std::wstring& Description() const { return description_; }
  [[nodiscard]] const LRect& MarkRect() const { return markRect_; }
  [[nodiscard]] const LRect& LabelRect() const { return labelRect_; }

  // The name, the description, or both joined by " - ".
  [[nodiscard]] std::wstring DisplayLabel() const;
  // (origin.x + station, origin.y + offset) turned about the origin by the angle.
  [[nodiscard]] SPoint AbsolutePosition(const SPoint& origin, double angle) const;
  void ClearCaches();
  // The cross of half-size d at the station and the name's label box.
  void CalcRects(SDC& dc, const SPoint& origin, double angle, std::int32_t d);
  // The cross and, when wanted and named, the name with its leader and underline.
  void RiraAt(SDC& dc, const SPoint& origin, double angle, std::int32_t d, bool withLabel);
  // The cross's square, with the label box grown by one unit (height made even) when named.
  [[nodiscard]] LRect BoundWithLabel(SDC& dc, const SPoint& origin, double angle,
                                     std::int32_t d) const;

 private:
  std::int32_t station_ = 0;
  std::int32_t offset_ = 0;
  std::wstring name_;
  std::wstring description_;
  LRect markRect_;
  LRect labelRect_;
};
