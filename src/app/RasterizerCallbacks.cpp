// The rasterizer client's callbacks: log the text; the online status reaches the application on
// the main thread as a posted message.
#include "app/AppCommon.h"
#include "app/RasterizerClient.h"
#include "foundation/Log.h"

namespace app {

void OnRasterizerException(const std::wstring& text) {
  KLOG(Log::kErr, "OnRasterizerException", text);
}

void OnRasterizerStatus(const std::wstring& text) {
  KLOG(Log::kInf, "OnRasterizerStatus", text);
  if (text != L"Rasterizer instance is online") return;
  if (CAppCommon* app = CAppCommon::Current()) app->PostRasterizerOnline();
}

}  // namespace app
