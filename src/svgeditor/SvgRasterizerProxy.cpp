/*
 * Speaks to the rasterizer server as its client: requests go out on one ZeroMQ socket, replies
 * come back on another and are filed by request id in replies_. The calls build on each other:
 * bindSockets, handshake, waitUntilReady, then requests, and close at the end.
 * sendRasterizeRequest files a placeholder, pumpReplies overwrites it with the answer, and
 * takeReply hands that out once. Nothing is received in the background; replies move only while a
 * caller sends, polls or waits. RasterizeImage, StartRasterize and GetImage turn ZeroMQ exceptions
 * into result codes, while their lower-case counterparts let them through.
 */
#include "SvgRasterizerProxy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/WindowMessages.h"
#include "shapes/picture/ImageLimits.h"
#include "svgeditor/RasterizerWire.h"

namespace svg {
namespace {

// Only '/' separates: "a/b.svg" gives "b.svg". A path without a slash, or ending in one, comes
// back whole, so the text is not empty unless the path is.
std::wstring FileNamePart(const std::wstring& path) {
  const auto slash = path.find_last_of(L'/');
  if (slash == std::wstring::npos || slash + 1 == path.size()) return path;
  return path.substr(slash + 1);
}

std::wstring SystemErrorText(int error) {
  return fw::Utf8ToWide(std::generic_category().message(error));
}

}  // namespace

std::wstring newRequestId() {
  // One engine per thread, so ids can be made on several threads without a lock.
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<int> digit(0, 15);
  std::wstring id;
  for (int i = 0; i < 32; ++i) {
    int value = digit(engine);
    if (i == 12) value = 4;                // version 4
    // Keeps the two low bits and sets the high one, which gives 8 to b: a drawn 13 becomes 8 + 1 =
    // 9.
    if (i == 16) value = 8 + (value & 3);  // the variant's two bits
    // Hyphens go in before digits 8, 12, 16 and 20, so the 32 digits become 36 characters in
    // groups of 8-4-4-4-12.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += L'-';
    id += L"0123456789abcdef"[value];
  }
  return id;
}

std::wstring makeRasterizerCreateOptions() {
  JsonDocument document;
  document.SetObject();
  // The "ready" value is the same text that the pool's processRecord takes as the report of a page
  // coming online, so the two must change together.
  const JsonEntryList entries = {
      {L"ready", std::wstring(L"onRasterizerReady")},
      {L"editorType", std::wstring(L"rasterizer")},
      {L"title", std::wstring(L"Rasterizer")},
      {L"serviceUrl", std::wstring(L"no-server")},
      {L"userId", std::wstring(L"no-user")},
      {L"computerId", std::wstring(L"no-computer")},
      {L"requestTimeout", std::int32_t{30000}},
      {L"showToolbar", false},
      {L"readOnlyMode", true},
      {L"maxLogExceptions", std::int32_t{20}},
      {L"beginZIndex", std::int32_t{50}},
      {L"maxImportedImageSize", GetMaxImportedImageSize()},
      {L"scaledJPEGImageQuality", 0.65},
      {L"viewAreasEnabled", false},
      {L"localRasterizerEnabled", true},
      {L"showEmptyDiagramInfo", false},
  };
  JsonUtil::SetEntries(document, L"", entries, document.GetAllocator());
  JsonUtil::SetVariantArray(document, L"features", {std::wstring(L"GIS")}, document.GetAllocator());
  return JsonUtil::ToString(document);
}

CSvgRasterizerProxy::CSvgRasterizerProxy(int verbose, const RasterizerClock& clock)
    : verbose_(verbose), clock_(clock), lastPurge_(clock.now()) {}

RasterizerResult CSvgRasterizerProxy::bindSockets(zmq::context_t& context,
                                                  const std::string& requestEndpoint,
                                                  const std::string& replyEndpoint) {
  try {
    requestSocket_.emplace(context, zmq::socket_type::pub);
    replySocket_.emplace(context, zmq::socket_type::sub);
    requestSocket_->set(zmq::sockopt::linger, kRasterizerLingerMs);
    replySocket_->set(zmq::sockopt::linger, kRasterizerLingerMs);
    // The client binds the request endpoint and connects to the reply endpoint; the pool does the
    // reverse. Each endpoint needs exactly one binding side.
    requestSocket_->bind(requestEndpoint);
    status(L"Client request socket bound: " + fw::Utf8ToWide(requestEndpoint));
    replySocket_->connect(replyEndpoint);
    status(L"Client reply socket bound: " + fw::Utf8ToWide(replyEndpoint));
    replySocket_->set(zmq::sockopt::subscribe, "");
  } catch (const zmq::error_t&) {
    // Both sockets are dropped even if only one step failed, so the other methods see either a
    // complete pair or none.
    requestSocket_.reset();
    replySocket_.reset();
    return 19;
  }
  return kRasterizerOk;
}

// The config turns heartbeats off with an interval of 0 and passes on the verbose flag. It names
// no request limit, so the pool keeps its own.
RasterizerResult CSvgRasterizerProxy::handshake() {
  if (!requestSocket_) return 19;
  const std::wstring config =
      std::wstring(L"{\"heartbeatMs\":0,\"verbose\":") + (verbose_ != 0 ? L"true}" : L"false}");
  std::vector<std::wstring> frames;
  for (int elapsed = 0; elapsed < kHandshakeMs;) {
    // Repeated each round, because a PUB socket loses what it sends before the server has
    // subscribed. Only rounds without a reply count towards the time-out.
    SendFrames(*requestSocket_, {L"config", L"", config});
    if (!ReceiveFrames(*replySocket_, frames, 4)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
      elapsed += kStepMs;
    } else if (frames[0] == L"socketsReady") {
      SendFrames(*requestSocket_, {L"ready", L"", L""});
      handshakeDone_ = true;
      return kRasterizerOk;
    }
  }
  return kRasterizerTimeout;
}

// Returns at once if a page has already reported. Replies of other kinds read here are dropped,
// not filed, so call this before sending the first request.
RasterizerResult CSvgRasterizerProxy::waitUntilReady() {
  if (onlineCount_ > 0) return kRasterizerOk;
  if (!replySocket_ || !handshakeDone_) return kRasterizerTimeout;
  std::vector<std::wstring> frames;
  for (int elapsed = 0; elapsed < kReadyMs;) {
    if (!ReceiveFrames(*replySocket_, frames, 4)) {
      step();
      // Only empty polls use up the time-out, so a run of status texts does not shorten the wait
      // for a page.
      elapsed += kStepMs;
    } else if (frames[0] == L"rasterizerReady") {
      status(L"Rasterizer instance is online");
      ++onlineCount_;
      return kRasterizerOk;
    } else if (frames[0] == L"rasterizerInitFailed") {
      status(L"Rasterizer browser init failed");
      return 20;
    } else if (frames[0] == L"status") {
      status(frames[2]);
    }
  }
  return kRasterizerTimeout;
}

// Without a socket the call does nothing. The server stores the text and gives it to each page
// ahead of its next task.
void CSvgRasterizerProxy::setProperties(const std::wstring& json) {
  if (requestSocket_) SendFrames(*requestSocket_, {L"setProperties", L"", json});
}

// Asks the server to stop only after a completed handshake, then waits for "closing" or the
// time-out. Other replies read meanwhile are lost, so fetch wanted pictures first. Both sockets
// are gone afterwards in every case, and a second call sends nothing.
void CSvgRasterizerProxy::close(int timeoutMs) {
  if (requestSocket_ && handshakeDone_) {
    SendFrames(*requestSocket_, {L"close", L"", L""});
    std::vector<std::wstring> frames;
    for (int elapsed = 0; elapsed < timeoutMs && replySocket_; elapsed += kStepMs) {
      if (ReceiveFrames(*replySocket_, frames, 4) && frames[0] == L"closing") {
        status(L"closing");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
    }
  }
  requestSocket_.reset();
  replySocket_.reset();
}

RasterizerResult CSvgRasterizerProxy::sendRasterizeRequest(const std::wstring& id,
                                                           const std::wstring& data,
                                                           const std::wstring& options) {
  JsonDocument document;
  // Options must be a JSON object, since data and requestId are added to it below. Bad options
  // return 9 before anything is filed or sent.
  if (!JsonUtil::Parse(options, document) || !document.IsObject()) return 9;
  if (id.empty() || !requestSocket_) return kRasterizerError;
  purgeReplies();
  // The placeholder marks the id as known but unanswered, which lets takeReply tell "pending" from
  // "unknown". It must be filed before pumpReplies runs; filed later, it could overwrite an answer
  // already there.
  auto placeholder = std::make_shared<RasterizerReply>();
  placeholder->time = clock_.now();
  storeReply(id, std::move(placeholder));
  JsonUtil::AddEntry(document, {L"data", data});
  JsonUtil::AddEntry(document, {L"requestId", id});
  SendFrames(*requestSocket_, {L"diagramRasterize", id, JsonUtil::ToString(document)});
  // Also collects replies to earlier requests, so they do not pile up in the socket while a caller
  // only sends.
  pumpReplies();
  return kRasterizerOk;
}

// Reads until the socket has nothing more and never waits for an answer. Keys not listed, such as
// "heartbeat" or a late "socketsReady", are skipped.
void CSvgRasterizerProxy::pumpReplies() {
  if (!replySocket_) return;
  std::vector<std::wstring> frames;
  while (ReceiveFrames(*replySocket_, frames, 4)) {
    const std::wstring& key = frames[0];
    if (key == L"diagramImage" || key == L"diagramSvg" || key == L"exception") {
      auto reply = std::make_shared<RasterizerReply>(
          RasterizerReply{clock_.now(), key, frames[1], frames[2], frames[3]});
      // An exception is reported at once and also filed like a picture, so the caller waiting for
      // that id gets it as its answer.
      if (key == L"exception") {
        std::wstring error;
        std::wstring raw;
        static_cast<void>(reply->getError(error, raw));
        reportError(raw);
      }
      storeReply(frames[1], std::move(reply));
    } else if (key == L"rasterizerInitFailed") {
      status(RasterizerResultText(20));
    } else if (key == L"status") {
      status(frames[2]);
    } else if (key == L"rasterizerReady") {
      status(L"Rasterizer instance is online");
      ++onlineCount_;
    }
  }
}

void CSvgRasterizerProxy::storeReply(const std::wstring& id,
                                     std::shared_ptr<RasterizerReply> reply) {
  // With nothing filed there is nothing to purge, so the interval restarts with the first entry.
  if (replies_.empty()) lastPurge_ = clock_.now();
  replies_[id] = std::move(reply);
}

// Runs when a request is sent, and at most once per kPurgeAge. An entry filed just after one purge
// is still slightly too young at the next and goes with the one after, so it can outlive
// kPurgeAge. Unanswered placeholders are removed too; their ids then count as unknown.
void CSvgRasterizerProxy::purgeReplies() {
  const auto now = clock_.now();
  if (now - lastPurge_ < kPurgeAge) return;
  lastPurge_ = now;
  std::erase_if(replies_, [&](const auto& entry) { return now - entry.second->time > kPurgeAge; });
}

// Hands out a reply once: a second call with the same id finds no entry and returns
// kRasterizerError. An exception gives the same code but with reply set, so callers test reply to
// learn whether there is an error text to read.
RasterizerResult CSvgRasterizerProxy::takeReply(const std::wstring& id, const std::wstring& key,
                                                std::shared_ptr<RasterizerReply>& reply) {
  pumpReplies();
  const auto entry = replies_.find(id);
  if (entry == replies_.end()) return kRasterizerError;
  const auto& record = entry->second;
  // A placeholder, or an answer of another kind than the one asked for, stays filed and counts as
  // pending.
  if (!record || (record->key != key && record->key != L"exception")) return kRasterizerPending;
  // record refers into the map entry, so the pointer has to be copied before the erase destroys
  // it.
  reply = record;
  replies_.erase(entry);
  return reply->key == key ? kRasterizerOk : kRasterizerError;
}

// Each round calls progress, lets one step pass and then looks, so even a reply already filed
// costs a step. With a timeoutMs of 0 or less it returns a time-out without looking. After a
// time-out the entry stays, and a late answer can still be taken by id until a purge removes it.
RasterizerResult CSvgRasterizerProxy::waitForReply(const std::wstring& id, const std::wstring& key,
                                                   const Progress& progress, int timeoutMs,
                                                   std::shared_ptr<RasterizerReply>& reply) {
  RasterizerResult code = kRasterizerPending;
  for (int elapsed = 0; code == kRasterizerPending && elapsed < timeoutMs; elapsed += kStepMs) {
    if (progress) progress();
    step();
    code = takeReply(id, key, reply);
  }
  return code == kRasterizerPending ? kRasterizerTimeout : code;
}

RasterizerResult CSvgRasterizerProxy::waitForImage(const std::wstring& id,
                                                   std::vector<std::uint8_t>& bytes,
                                                   std::wstring& extra, std::wstring& error,
                                                   const Progress& progress, int timeoutMs) {
  std::shared_ptr<RasterizerReply> reply;
  RasterizerResult code = waitForReply(id, L"diagramImage", progress, timeoutMs, reply);
  if (reply) {
    if (code == kRasterizerOk) {
      code = reply->decodeImage(bytes, extra, error);
    } else if (code != kRasterizerTimeout) {
      takeErrorText(*reply, error);
    }
  }
  // A text from the page or from decoding takes precedence; the general text fills in only when
  // there is none.
  if (code != kRasterizerOk && error.empty()) {
    error = L"waitForImage: " + RasterizerResultText(code);
  }
  return code;
}

// Looks once without waiting. kRasterizerPending is not a failure: error stays untouched and the
// caller asks again with the same id. Any other result uses up the filed reply.
RasterizerResult CSvgRasterizerProxy::getImage(const std::wstring& id,
                                               std::vector<std::uint8_t>& bytes,
                                               std::wstring& extra, std::wstring& error) {
  std::shared_ptr<RasterizerReply> reply;
  RasterizerResult code = takeReply(id, L"diagramImage", reply);
  if (code == kRasterizerOk) {
    code = reply ? reply->decodeImage(bytes, extra, error) : kRasterizerError;
  }
  if (code != kRasterizerOk && code != kRasterizerPending) {
    if (reply) takeErrorText(*reply, error);
    if (error.empty()) error = L"getImage: " + RasterizerResultText(code);
  }
  return code;
}

RasterizerResult CSvgRasterizerProxy::rasterizeImage(const std::wstring& data,
                                                     std::vector<std::uint8_t>& bytes,
                                                     const std::wstring& options,
                                                     std::wstring& extra, std::wstring& error,
                                                     const Progress& progress, int timeoutMs) {
  const std::wstring id = newRequestId();
  const RasterizerResult code = sendRasterizeRequest(id, data, options);
  // No error text is set on this path; RasterizeImage fills it in from the code.
  if (code != kRasterizerOk) return code;
  return waitForImage(id, bytes, extra, error, progress, timeoutMs);
}

RasterizerResult CSvgRasterizerProxy::RasterizeImage(const std::wstring& svg,
                                                     std::vector<std::uint8_t>& bytes,
                                                     const std::wstring& options,
                                                     std::wstring& extra, std::wstring& error,
                                                     const Progress& progress, int timeoutMs) {
  RasterizerResult code = kRasterizerError;
  try {
    code = rasterizeImage(svg, bytes, options, extra, error, progress, timeoutMs);
  } catch (const zmq::error_t& e) {
    error = fw::Utf8ToWide(e.what());
    return kRasterizerError;
  }
  if (code != kRasterizerOk && error.empty()) error = RasterizerResultText(code);
  return code;
}

std::wstring CSvgRasterizerProxy::NewRequestId() { return newRequestId(); }

// Sends only. The caller keeps the id and collects the picture by calling GetImage until the
// result is no longer kRasterizerPending.
RasterizerResult CSvgRasterizerProxy::StartRasterize(const std::wstring& id,
                                                     const std::wstring& svg,
                                                     const std::wstring& options) {
  try {
    return sendRasterizeRequest(id, svg, options);
  } catch (const zmq::error_t&) {
    return kRasterizerError;
  }
}

RasterizerResult CSvgRasterizerProxy::GetImage(const std::wstring& id,
                                               std::vector<std::uint8_t>& bytes,
                                               std::wstring& extra, std::wstring& error) {
  try {
    return getImage(id, bytes, extra, error);
  } catch (const zmq::error_t& e) {
    error = fw::Utf8ToWide(e.what());
    return kRasterizerError;
  }
}

// Like rasterizeImage, but the picture goes to a file. extra is set only once the file has been
// written, and ZeroMQ exceptions reach the caller.
RasterizerResult CSvgRasterizerProxy::diagramRasterize(const std::wstring& data,
                                                       const std::wstring& path,
                                                       const std::wstring& options,
                                                       std::wstring& extra, std::wstring& error,
                                                       const Progress& progress, int timeoutMs) {
  const std::wstring id = newRequestId();
  RasterizerResult code = sendRasterizeRequest(id, data, options);
  std::shared_ptr<RasterizerReply> reply;
  if (code == kRasterizerOk) code = waitForReply(id, L"diagramImage", progress, timeoutMs, reply);
  if (reply) {
    if (code == kRasterizerOk) {
      code = writeImageFile(path, options, *reply, error);
      if (code == kRasterizerOk) extra = reply->extra;
    } else if (code != kRasterizerTimeout) {
      takeErrorText(*reply, error);
      if (!error.empty()) error = RasterizerResultText(kRasterizerError) + L": " + error;
    }
  }
  if (code != kRasterizerOk && error.empty()) {
    error = L"diagramRasterize: " + RasterizerResultText(code);
  }
  return code;
}

// Returns 12 when the file cannot be opened and 14 when writing or committing fails. Decoding
// errors keep the code of the reply's own method.
RasterizerResult CSvgRasterizerProxy::writeImageFile(const std::wstring& path,
                                                     const std::wstring& options,
                                                     const RasterizerReply& reply,
                                                     std::wstring& error) {
  JsonDocument document;
  if (!JsonUtil::Parse(options, document)) document.SetObject();
  const std::wstring encoding = JsonUtil::GetString(document, L"encoding", L"");
  std::string bytes;
  RasterizerResult code = kRasterizerOk;
  // Needed only as an output argument; the caller takes extra from the reply itself.
  std::wstring extra;
  if (encoding == L"base64") {
    code = reply.getImageUtf8(bytes, extra, error);
  } else {
    std::vector<std::uint8_t> image;
    code = reply.decodeImage(image, extra, error);
    bytes.assign(image.begin(), image.end());
  }
  if (code == kRasterizerOk) {
    fw::ReplacingFile file;
    const std::filesystem::path target(fw::WideToUtf8(path));
    // Each step runs only if the one before returned 0, so Commit is reached only after a complete
    // write.
    if (const int failure = file.Open(target); failure != 0) {
      error = path + L" open error: " + SystemErrorText(failure);
      code = 12;
    } else if (const int failed = file.Write(bytes); failed != 0) {
      error = SystemErrorText(failed);
      code = 14;
    } else if (const int notCommitted = file.Commit(); notCommitted != 0) {
      error = SystemErrorText(notCommitted);
      code = 14;
    }
  }
  if (code == kRasterizerOk) {
    const std::wstring source = JsonUtil::GetString(document, L"sourcePath", L"");
    // With source "in/a.svg" and target "out/a.png" the text is "Rasterized a.svg to a.png".
    status(source.empty() ? L"Rasterized inline SVG to " + FileNamePart(path)
                          : L"Rasterized " + FileNamePart(source) + L" to " + FileNamePart(path));
  } else {
    reportError(error);
  }
  return code;
}

// Keeps the message and drops the raw text, which pumpReplies has already reported for an
// exception.
void CSvgRasterizerProxy::takeErrorText(const RasterizerReply& reply, std::wstring& error) const {
  std::wstring raw;
  static_cast<void>(reply.getError(error, raw));
}

// One slice of waiting for waitUntilReady and waitForReply. With an Application the wait goes
// through its WaitStep, with the timer message as the only one listed; without one the thread just
// sleeps.
void CSvgRasterizerProxy::step() {
  static constexpr unsigned kDelivered[] = {fw::ui::msg::kTimer};
  fw::ui::Application* app = fw::ui::Application::Instance();
  if (app != nullptr) {
    static_cast<void>(app->WaitStep(kStepMs, kDelivered));
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  }
}

// The handler is optional, and empty texts are not passed on, so callers need not test either.
void CSvgRasterizerProxy::status(const std::wstring& text) const {
  if (statusHandler_ && !text.empty()) statusHandler_(text);
}

void CSvgRasterizerProxy::reportError(const std::wstring& text) const {
  if (errorHandler_ && !text.empty()) errorHandler_(text);
}

}  // namespace svg
