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
  return FindNamed(kind, std::to_wstring(id));
}

std::optional<Resources::Bytes> Resources::FindNamed(std::wstring_view kind,
                                                     std::wstring_view name) {
  const Provider provider = Current().Get();
  if (!provider) return std::nullopt;
  return provider(kind, name);
}

}  // namespace fw::ui
