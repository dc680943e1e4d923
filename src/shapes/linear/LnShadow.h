// The shadow line: a linear shape parallel to another at a fixed side distance. Symbol lines keep
// shadow lines among their members and lay them along their own outline at the stored distance;
// otherwise a shadow line is a plain linear shape.
//
// Stored form (class schema 1): schema byte 1; the linear shape's record; the connection record
// (kLnConn: schema byte 1, first offset i32, side distance i32). A loaded shadow keeps the stored
// outline; it is not derived again from any source.
#pragma once

#include <cstdint>
#include <memory>

#include "model/figure/Conn.h"
#include "shapes/linear/LnWrap.h"

class kLnShadow : public kLnWrap {
  FW_DECLARE_SERIAL(kLnShadow)

 public:
  static constexpr int kClassSchema = 1;

  // The linear shape's defaults, both connection values 0 (the archive's factory).
  kLnShadow();
  // The source outline's parallel copy at the distance (to the left of its direction for a
  // positive one; the source outline's copy when no parallel can be made), the connection
  // (0, distance) and the source's attributes.
  kLnShadow(const kLnWrap& source, std::int32_t distance);
  // The other's linear part and connection values.
  kLnShadow(const kLnShadow& other);
  kLnShadow& operator=(const kLnShadow&) = delete;
  ~kLnShadow() override;

  void Serialize(fw::Archive& archive) override;
  // Both connection values scaled (halves toward zero), then the linear shape's scaling.
  void Scale(double factor) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // A plain linear shape of the same outline and attributes, without the connection.
  [[nodiscard]] std::unique_ptr<kShape> Clone2(CloneContext* context) const override;

  [[nodiscard]] std::int32_t Qry_SideDistance() const { return conn_.lateral; }
  void SetSideDistance(std::int32_t distance) { conn_.lateral = distance; }
  [[nodiscard]] kLnConn& Connection() { return conn_; }
  [[nodiscard]] const kLnConn& Connection() const { return conn_; }
  // The outline becomes the line's parallel copy at the side distance; kept when none can be
  // made.
  void LayAlong(const outlineFigure& line);

 private:
  kLnConn conn_;
};
