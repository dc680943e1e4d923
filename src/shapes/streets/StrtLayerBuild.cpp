// The street layer's rebuild: the group passes of the three surface groups, each followed by the
// break lines of the group's streets, then the curb returns that no longer resolve go.
#include <cstdint>
#include <span>
#include <vector>

#include "model/scale/Scale.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/streets/BorderManager.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/StrtLayer.h"
#include "shapes/streets/Strt.h"

namespace {

// Sorts the streets by surface property into three lists and sends each through the same pass with
// its setback, read through the scale. Within a pass all curb returns of the group come first,
// because every street's break lines are built from the finished set.
std::int32_t ReadSetback(const kScale& scale, const setting::TextSetting& setback) {
  return scale.ReadLengthSetting(setback.section, setback.key, setback.defaultValue,
                                 kStrtLayer::kSetbackFallback);
}

}  // namespace

void kStrtLayer::BuildCurbReturns(const kScale& scale, const OptionsMap& options) {
  std::vector<kStrt*> paved;
  std::vector<kStrt*> gravel;
  std::vector<kStrt*> dirt;
  for (kStrt* street : Qry_Streets()) {
    const std::int32_t kind = street->Qry_PropertyInt(kStrt::kPropSurfaceKind);
    (kind == kStrt::kGravel ? gravel : kind == kStrt::kDirt ? dirt : paved).push_back(street);
  }
  const std::int32_t pavedSetback = ReadSetback(scale, setting::kCurbReturnSetback);
  const std::int32_t unpavedSetback = ReadSetback(scale, setting::kUnpavedReturnSetback);
  const auto pass = [&](const std::vector<kStrt*>& group, std::int32_t setback) {
    // A surface without streets is skipped, so its leftover curb returns are dealt with only by
    // the orphan check below.
    if (group.empty()) return;
    const std::vector<kCrbRet*> curbReturns = BuildCurbReturnsForGroup(*this, group, setback);
    for (kStrt* street : group) {
      street->BuildBreakLines(group, curbReturns, scale, options, setback);
    }
  };
  pass(paved, pavedSetback);
  pass(gravel, unpavedSetback);
  pass(dirt, unpavedSetback);
  // The query answers a separate vector, so removing members does not disturb the walk. The
  // refresh comes last and visits only the curb returns that remain.
  for (const kCrbRet* curbReturn : Qry_CurbReturns()) {
    if (curbReturn->Qry_IsOrphan(*this)) Manager().Remove(curbReturn->GetId());
  }
  Exec_refreshDerived();
}
