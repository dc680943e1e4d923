// The installed resource provider.
#include "fw/ui/Resources.h"

#include <string>

#include "fw/core/Guarded.h"

namespace fw::ui {
namespace {

fw::Guarded<Resources::Provider>& Current() {
  static fw::Guarded<Resources::Provider> provider;
  return provider;
}

}  // namespace

void Resources::SetProvider(Provider provider) { Current().Set(std::move(provider)); }

std::optional<Resources::Bytes> Resources::Find(std::wstring_view kind, unsigned id) {
  const Provider provider = Current().Get();
  if (!provider) return std::nullopt;
  return provider(kind, std::to_wstring(id));
}

}  // namespace fw::ui
