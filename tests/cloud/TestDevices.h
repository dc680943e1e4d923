// Test devices for the device manager: the PTP/IP test camera (tests/cloud/ptpip_camera.py) as a
// child process, reached through libgphoto2 as "ptpip:127.0.0.1:P:P", and a recorder of the
// messages posted through fw::MessageQueue, standing in for the window layer.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/MessageQueue.h"
#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

extern char** environ;

namespace test {

namespace fs = std::filesystem;

inline constexpr const char* kPython = "/usr/bin/python3";
inline const std::wstring kPtpIpModel = L"PTP/IP Camera";

// The test camera as a child process: started with the picture its objects hold, killed at the
// end of the test.
class TestCamera {
 public:
  TestCamera(const test::TempTree& tree, const std::string& picture,
             std::vector<std::string> extra = {})
      : folder_(tree.Root() / "camera") {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "picture.jpg", std::ios::binary) << picture;
    const fs::path script = fs::path(PYR_SOURCE_TREE "/tests/cloud") / "ptpip_camera.py";
    std::vector<std::string> args = {kPython,       script.string(),
                                     "--picture",   (folder_ / "picture.jpg").string(),
                                     "--port-file", (folder_ / "port").string(),
                                     "--log",       (folder_ / "requests.log").string(),
                                     "--timeout",   "120"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kPython, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // The camera writes its port once it listens.
    for (int i = 0; i < 400 && pid_ > 0 && !fs::exists(folder_ / "port"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream(folder_ / "port") >> port_;
  }
  ~TestCamera() { Kill(); }

  bool Running() const { return port_ > 0; }
  std::wstring Port() const {
    const std::string p = std::to_string(port_);
    return fw::Utf8ToWide("ptpip:127.0.0.1:" + p + ":" + p);
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void PressButton() const { kill(pid_, SIGUSR1); }
  std::vector<std::string> Log() const {
    std::ifstream in(folder_ / "requests.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : Log())
      if (l == line) return true;
    return false;
  }
  // Waits (bounded) until the camera has logged the line.
  bool WaitFor(const std::string& line) const {
    for (int i = 0; i < 400; ++i) {
      if (Logged(line)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Plays the window layer: records the messages posted through fw::MessageQueue while it lives.
class PostRecorder {
 public:
  struct Post {
    fw::WindowHandle window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::wstring text;
    bool operator==(const Post&) const = default;
    friend void PrintTo(const Post& post, std::ostream* out) {
      *out << post.window << " " << post.message << "/" << post.wParam << "/" << post.lParam << " "
           << fw::WideToUtf8(post.text);
    }
  };
  PostRecorder() {
    fw::MessageQueue::SetPoster([this](fw::WindowHandle window, unsigned message,
                                       std::uintptr_t wParam, std::intptr_t lParam,
                                       std::wstring text) {
      std::lock_guard lock(mutex_);
      posts_.push_back({window, message, wParam, lParam, std::move(text)});
      arrived_.notify_all();
      return true;
    });
  }
  ~PostRecorder() { fw::MessageQueue::SetPoster({}); }
  // Waits (bounded) until count messages were posted; the ones posted by then.
  std::vector<Post> WaitFor(std::size_t count,
                            std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, bound, [&] { return posts_.size() >= count; });
    return posts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Post> posts_;
};

}  // namespace test
