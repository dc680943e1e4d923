// The shadow line: its parallel outline, record, scaling and copies.
#include "shapes/linear/LnShadow.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

// Derives a line's outline from another's at a side distance and keeps that distance with it, so
// that LayAlong can derive the outline again whenever the other line changes.
FW_IMPLEMENT_SERIAL(kLnShadow, kLnWrap, kLnShadow::kClassSchema)

namespace {

// The outline's parallel copy at the distance, else its plain copy.
std::unique_ptr<outlineFigure> ParallelOutline(const outlineFigure& outline,
                                               std::int32_t distance) {
  if (std::unique_ptr<outlineFigure> parallel = outline.NewOffset(distance)) return parallel;
  std::unique_ptr<kFigure> clone = outline.Clone();
  if (auto* copy = dynamic_cast<outlineFigure*>(clone.get())) {
    // Released only after the cast has succeeded; a figure of another kind stays owned by the
    // clone and is freed with it.
    clone.release();
    return std::unique_ptr<outlineFigure>(copy);
  }
  return nullptr;
}

}  // namespace

kLnShadow::kLnShadow() = default;

kLnShadow::kLnShadow(const kLnWrap& source, std::int32_t distance)
    : kLnWrap(ParallelOutline(source.Outline(), distance)), conn_(0, distance) {
  CopyAttributes(source);
  // Comes after the attributes, so that what is rebuilt reflects the copied style.
  Rebuild();
}

kLnShadow::kLnShadow(const kLnShadow& other) : kLnWrap(other), conn_(other.conn_) {}

kLnShadow::~kLnShadow() = default;

void kLnShadow::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kClassSchema, L"kLnShadow");
  kLnWrap::Serialize(archive);
  conn_.Serialize(archive);
}

void kLnShadow::Scale(double factor) {
  conn_.Scale(factor);
  kLnWrap::Scale(factor);
}

std::unique_ptr<kShape> kLnShadow::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kLnShadow>(*this);
}

std::unique_ptr<kShape> kLnShadow::Clone2(CloneContext* /*context*/) const {
  // Copying through the base type drops the connection, so the result no longer follows any line.
  return std::make_unique<kLnWrap>(static_cast<const kLnWrap&>(*this));
}

void kLnShadow::LayAlong(const outlineFigure& line) { SetOutline(line.NewOffset(conn_.lateral)); }
