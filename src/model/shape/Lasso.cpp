// The lasso's record, copy and refusal to turn.
#include "model/shape/Lasso.h"

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"

FW_IMPLEMENT_SERIAL(kLasso, kCfWrap, 1)

kLasso::kLasso(std::unique_ptr<cfRect> rect)
    : kCfWrap(std::unique_ptr<closedFigure>(std::move(rect))) {}

void kLasso::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kLasso");
  kCfWrap::Serialize(archive);
}

std::unique_ptr<kShape> kLasso::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kLasso>(*this);
  copy->CopyFigureFrom(*this);
  return copy;
}

void kLasso::Rotate(double /*radians*/) {}

void kLasso::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}
