#include "shapes/streets/StComp.h"

#include "fw/core/Archive.h"

FW_IMPLEMENT_SERIAL(kStComp, kShape, 1)

kStComp::kStComp() = default;
kStComp::~kStComp() = default;

void kStComp::Serialize(fw::Archive& archive) { kShape::Serialize(archive); }

int kStComp::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) { return 0; }

void kStComp::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {}

bool kStComp::Qry_IsStreetPart() const { return true; }

kShape::ExtFlagWord kStComp::Qry_ExtFlags() { return {kFlagWordComponent, &componentFlags_}; }

void kStComp::Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset) {}

std::int32_t kStComp::Qry_Width() const { return 0; }

std::wstring kStComp::Qry_KindName() const { return {}; }
