// The icon's record and property list.
#include "shapes/symbols/Icon.h"

#include "fw/core/Archive.h"

FW_IMPLEMENT_SERIAL(kIcon, kRSymb, kIcon::kClassSchema)

void kIcon::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteByte(kSchema);
  } else {
    (void)archive.ReadByte();
  }
  kRSymb::Serialize(archive);
}

void kIcon::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                           std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  for (const std::uint16_t id : {7, 29, 23, 24, 25, 11}) ids.push_back(id);
}

std::unique_ptr<kShape> kIcon::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kIcon>(*this);
}
