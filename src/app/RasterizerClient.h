// What the application needs of the rasterizer client: its ready state, the wait for its ready
// report, the editor settings for its pages and its shutdown. The browser-runtime set-up creates
// the real client.
#pragma once

#include <string>

namespace app {

class RasterizerClient {
 public:
  // How long a wait for one of the pool's replies lasts before it gives up.
  static constexpr int kReplyTimeoutMs = 30000;

  virtual ~RasterizerClient() = default;
  // True once the pool has reported ready.
  virtual bool IsReady() const = 0;
  // Waits for the ready report; 0 when ready, else an error number.
  [[nodiscard]] virtual int WaitForReady() = 0;
  // Hands the pool's pages the editor settings (JSON text).
  virtual void SetSettings(const std::wstring& json) = 0;
  virtual void Shutdown() = 0;
};

// The callbacks the client reports through; they may run on any thread.
void OnRasterizerException(const std::wstring& text);
void OnRasterizerStatus(const std::wstring& text);

}  // namespace app
