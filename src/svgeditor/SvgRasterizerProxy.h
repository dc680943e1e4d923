// The program's side of the rasterizer: publishes requests to the pool and keeps its replies by
// request id until their requester takes them. Used from the user-interface thread only; its
// waits go in 50 ms steps of the application's wait step that delivers only timers.
//
// Contract:
//  - Every outcome is a RasterizerResult code; the only exception that leaves is a socket error
//    other than "would block" (zmq::error_t).
//  - A request is refused without publishing: options that are not a JSON object give 9, an
//    empty id 10. A sent request keeps a placeholder until answered, taken or purged; replies
//    of ids never sent are kept too. Entries older than 300 s (by the clock) go at the first
//    send more than 300 s after the last purge.
//  - A wait of time-out 0 takes no step and answers 18 with its text.
//  - diagramRasterize writes the image beside the target and renames it over it, so a failed
//    rasterize leaves an existing file as it was.
//  - close waits for "closing" at most the given time (30 s for the protocol; the exit passes
//    its own shorter bound) and reports it as the status text "closing".
//  - Until a handshake has succeeded there is no pool to wait for: waitUntilReady answers 18
//    at once, and close only closes the sockets.
//  - As the application's client: ready once a page came online; the shutdown is close with
//    kExitCloseMs, so the exit waits at most that long; close again only finds no sockets.
//  - As the form items' rasterizer: rasterizeImage, sendRasterizeRequest and getImage, with a
//    text for every failure (the code's text when there is no other) and a socket error
//    answered as 10 with its text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <zmq.hpp>

#include "app/RasterizerClient.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/JsonUtil.h"
#include "foundation/RasterizerOptions.h"
#include "svgeditor/RasterizerClock.h"
#include "svgeditor/RasterizerReply.h"

namespace svg {

class CSvgRasterizerProxy final : public app::RasterizerClient, public kDiagramRasterizer {
 public:
  using TextHandler = std::function<void(const std::wstring&)>;
  using Progress = std::function<void()>;

  static constexpr int kStepMs = 50;
  static constexpr int kHandshakeMs = 30000;
  static constexpr int kReadyMs = 30000;
  static constexpr int kCloseMs = 30000;
  static constexpr int kExitCloseMs = 3000;
  static constexpr auto kPurgeAge = std::chrono::seconds(300);

  explicit CSvgRasterizerProxy(int verbose, const RasterizerClock& clock = SystemRasterizerClock());
  CSvgRasterizerProxy(const CSvgRasterizerProxy&) = delete;
  CSvgRasterizerProxy& operator=(const CSvgRasterizerProxy&) = delete;

  void setErrorHandler(TextHandler handler) { errorHandler_ = std::move(handler); }
  void setStatusHandler(TextHandler handler) { statusHandler_ = std::move(handler); }

  [[nodiscard]] RasterizerResult bindSockets(zmq::context_t& context,
                                             const std::string& requestEndpoint,
                                             const std::string& replyEndpoint);
  [[nodiscard]] RasterizerResult handshake();
  [[nodiscard]] RasterizerResult waitUntilReady();
  void setProperties(const std::wstring& json);
  void close(int timeoutMs = kCloseMs);
  [[nodiscard]] int onlineCount() const { return onlineCount_; }

  // ---- app::RasterizerClient ----
  [[nodiscard]] bool IsReady() const override { return onlineCount_ > 0; }
  [[nodiscard]] int WaitForReady() override { return waitUntilReady(); }
  void SetSettings(const std::wstring& json) override { setProperties(json); }
  void Shutdown() override { close(kExitCloseMs); }

  // ---- kDiagramRasterizer ----
  [[nodiscard]] RasterizerResult RasterizeImage(const std::wstring& svg,
                                                std::vector<std::uint8_t>& bytes,
                                                const std::wstring& options, std::wstring& extra,
                                                std::wstring& error, const Progress& progress,
                                                int timeoutMs) override;
  [[nodiscard]] std::wstring NewRequestId() override;
  [[nodiscard]] RasterizerResult StartRasterize(const std::wstring& id, const std::wstring& svg,
                                                const std::wstring& options) override;
  [[nodiscard]] RasterizerResult GetImage(const std::wstring& id, std::vector<std::uint8_t>& bytes,
                                          std::wstring& extra, std::wstring& error) override;

  [[nodiscard]] RasterizerResult sendRasterizeRequest(const std::wstring& id,
                                                      const std::wstring& data,
                                                      const std::wstring& options);
  [[nodiscard]] RasterizerResult diagramRasterize(const std::wstring& data,
                                                  const std::wstring& path,
                                                  const std::wstring& options, std::wstring& extra,
                                                  std::wstring& error, const Progress& progress,
                                                  int timeoutMs);
  [[nodiscard]] RasterizerResult rasterizeImage(const std::wstring& data,
                                                std::vector<std::uint8_t>& bytes,
                                                const std::wstring& options, std::wstring& extra,
                                                std::wstring& error, const Progress& progress,
                                                int timeoutMs);
  [[nodiscard]] RasterizerResult waitForImage(const std::wstring& id,
                                              std::vector<std::uint8_t>& bytes, std::wstring& extra,
                                              std::wstring& error, const Progress& progress,
                                              int timeoutMs);
  [[nodiscard]] RasterizerResult getImage(const std::wstring& id, std::vector<std::uint8_t>& bytes,
                                          std::wstring& extra, std::wstring& error);

 private:
  void pumpReplies();
  void storeReply(const std::wstring& id, std::shared_ptr<RasterizerReply> reply);
  void purgeReplies();
  RasterizerResult takeReply(const std::wstring& id, const std::wstring& key,
                             std::shared_ptr<RasterizerReply>& reply);
  RasterizerResult waitForReply(const std::wstring& id, const std::wstring& key,
                                const Progress& progress, int timeoutMs,
                                std::shared_ptr<RasterizerReply>& reply);
  RasterizerResult writeImageFile(const std::wstring& path, const std::wstring& options,
                                  const RasterizerReply& reply, std::wstring& error);
  void takeErrorText(const RasterizerReply& reply, std::wstring& error) const;
  void step();
  void status(const std::wstring& text) const;
  void reportError(const std::wstring& text) const;

  std::optional<zmq::socket_t> requestSocket_;
  std::optional<zmq::socket_t> replySocket_;
  TextHandler errorHandler_;
  TextHandler statusHandler_;
  int verbose_;
  const RasterizerClock& clock_;
  std::map<std::wstring, std::shared_ptr<RasterizerReply>> replies_;
  RasterizerClock::TimePoint lastPurge_;
  int onlineCount_ = 0;
  bool handshakeDone_ = false;
};

// A new random request id: 36 characters, lower-case hexadecimal with hyphens.
[[nodiscard]] std::wstring newRequestId();

// The JSON text of the rasterizer pages' create options.
[[nodiscard]] std::wstring makeRasterizerCreateOptions();

}  // namespace svg
