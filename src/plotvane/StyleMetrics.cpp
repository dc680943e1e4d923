// The style chain's metric paths: each node adds its own; only text nodes have any.
#include "foundation/GlobalUtil.h"
#include "model/style/BaseStyle.h"
#include "model/style/StyleText.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/TextWriter.h"

namespace plotvane {

std::wstring MetricKeyName(std::wstring_view text) {
  std::wstring name = GlobalUtil::ToXmlName(text);
  if (!name.empty() && ((name[0] >= L'0' && name[0] <= L'9') || name[0] == L'-')) {
    name.insert(name.begin(), L'_');
  }
  return name;
}

void kBaseStyleWriter::CollectMetrics(const kBaseStyle& chain, std::vector<std::wstring>& keys) {
  for (const kBaseStyle* node = &chain; node != nullptr; node = node->Next.get()) {
    if (node->IsKindOf(ksText::StaticClass())) {
      ksTextWriter::CollectMetrics(static_cast<const ksText&>(*node), keys);
    }
  }
}

}  // namespace plotvane
