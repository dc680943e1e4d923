// A rasterizer pool over TCP on the loopback address, for the wire test driven from Python: its
// pages are fakes that come online at once and answer every task, with an image, or with a
// page failure when the task's options ask for one ("fail"). Ends once the pool has closed its
// pages. Arguments: the request and the reply endpoint (default: the TCP pair of the server).
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "fw/core/Text.h"
#include "svgeditor/RasterizerWire.h"
#include "svgeditor/SvgRasterizerPool.h"

namespace {

class FakePages final : public svg::RasterizerPoolHandler {
 public:
  void createRasterizerBrowser() override {
    int number = 0;
    {
      const std::lock_guard guard(lock_);
      number = ++created_;
    }
    pool->pushPageRecord(svg::EditorMessage::create(LR"({"action":"onRasterizerReady"})", number));
  }
  void closeRasterizerBrowser(int browser) override {
    if (browser != -1) return;
    const std::lock_guard guard(lock_);
    closed_ = true;
    changed_.notify_all();
  }
  void executeRasterizerScript(int browser, const std::wstring& function,
                               const std::wstring& argument) override {
    if (function == L"setProperties") return;
    const std::wstring id = argument.substr(1, argument.find(L'\'', 1) - 1);
    const bool fail = argument.find(L"\"fail\"") != std::wstring::npos;
    const std::wstring record =
        fail ? LR"({"action":"error","requestId":")" + id +
                   LR"(","value":{"message":"page failed"}})"
             : LR"({"action":"diagramImage","requestId":")" + id +
                   LR"(","value":"data:image/png;base64,aGVsbG8=","argument":{"function":")" +
                   function + LR"("}})";
    pool->pushPageRecord(svg::EditorMessage::create(record, browser));
  }
  void waitClosed() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return closed_; });
  }

  svg::CSvgRasterizerPool* pool = nullptr;

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int created_ = 0;
  bool closed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  svg::RasterizerEndpoints endpoints = svg::GetRasterizerEndpoints(false, false);
  if (argc == 3) endpoints = {argv[1], argv[2]};
  zmq::context_t context(1);
  FakePages pages;
  svg::CSvgRasterizerPool pool(pages, context, L"{}", 2, endpoints.request, endpoints.reply,
                               svg::SystemRasterizerClock(), {});
  pages.pool = &pool;
  std::wstring error;
  if (const int code = pool.start(error); code != 0) {
    std::fprintf(stderr, "pool start: %d %s\n", code, fw::WideToUtf8(error).c_str());
    return 1;
  }
  pages.waitClosed();
  return 0;
}
