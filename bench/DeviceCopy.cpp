// Copying a 50 MB picture from the PTP/IP test camera through the device manager against
// `gphoto2 --get-file` of the same object, alternating in one run.
//   bench_device_copy <camera script> [repetitions] [megabytes]
// The picture is built deterministically; the camera (tests/cloud/ptpip_camera.py, run by
// /usr/bin/python3) holds it as its one object. Each repetition runs both sides, in turn first:
// - ours: a fresh CWPDMgr with the camera as its test port, GetDeviceForIdAndSet, then
//   TransferContentFromDevice into a temporary folder, then the device released and the manager
//   destroyed. Timed: the copy alone (TransferContentFromDevice) and the whole (manager, open,
//   copy, release, with its open and release parts), since gphoto2 opens and closes the camera
//   in the time it is given. Both sides read the object in 1 MiB partial reads.
// - gphoto2: one process, from spawn to exit.
// Every copied file is checked (size and hash against the picture) and removed, outside the
// timing. Prints medians in seconds and MB/s (10^6 bytes) and the ratios ours / gphoto2. The
// camera is Python, so both sides are mostly its time.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cloud/WPDMgr.h"
#include "fw/core/Text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kObjectName = "IMG_0001.JPG";

// A fixed linear congruential sequence, so every run sees the same picture.
std::string BuildPicture(std::size_t size) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; i += 4) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const std::uint32_t word = static_cast<std::uint32_t>(state >> 32);
    for (std::size_t k = 0; k < 4 && i + k < size; ++k)
      bytes[i + k] = static_cast<char>(word >> (8 * k));
  }
  return bytes;
}

// FNV-1a over the bytes.
std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The file matches the picture (size and hash); the file is removed either way.
bool CheckAndRemove(const fs::path& file, std::size_t size, std::uint64_t hash, const char* side) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  const bool existed = fs::remove(file, ignored);
  if (!existed) {
    std::fprintf(stderr, "bench_device_copy: %s wrote no %s\n", side, file.c_str());
    return false;
  }
  if (bytes.size() != size || Hash(bytes) != hash) {
    std::fprintf(stderr, "bench_device_copy: %s copied %zu bytes that differ from the picture\n",
                 side, bytes.size());
    return false;
  }
  return true;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

// Runs the program (looked up on PATH) with its output into the log; its exit status.
int Run(std::vector<std::string> args, const fs::path& log) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The test camera as a child process with the picture as its one object.
class Camera {
 public:
  Camera(const fs::path& script, const fs::path& picture, const fs::path& folder) {
    const fs::path portFile = folder / "port";
    std::vector<std::string> args = {
        kPython,          script.string(),   "--picture", picture.string(),
        "--port-file",    portFile.string(), "--preload", "1",
        "--name",         kObjectName,       "--timeout", "3600",
        "--max-requests", "1000000"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kPython, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    // The camera writes its port once it has read the picture and listens.
    for (int i = 0; i < 1200 && pid_ > 0 && !fs::exists(portFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream(portFile) >> port_;
  }
  ~Camera() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  bool Running() const { return port_ > 0; }
  std::string Port() const {
    const std::string p = std::to_string(port_);
    return "ptpip:127.0.0.1:" + p + ":" + p;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

struct OurTimes {
  double open = 0;   // the fresh manager and GetDeviceForIdAndSet
  double copy = 0;   // TransferContentFromDevice
  double close = 0;  // the device released and the manager destroyed
  double whole = 0;
};

// One copy through the device manager; false when any step fails.
bool CopyThroughManager(const std::string& port, const fs::path& folder, OurTimes& times) {
  const std::wstring objectId = L"/store_00010001/" + fw::Utf8ToWide(kObjectName);
  const Clock::time_point start = Clock::now();
  Clock::time_point copyStart, copyEnd;
  WPDResult result;
  {
    CWPDMgr manager;
    manager.SetTransferFolder(folder.wstring());
    manager.AddPortForTests(fw::Utf8ToWide(port), L"PTP/IP Camera");
    WPDDevicePtr device = manager.GetDeviceForIdAndSet(fw::Utf8ToWide(port));
    if (!device) {
      std::fprintf(stderr, "bench_device_copy: the manager did not open %s\n", port.c_str());
      return false;
    }
    copyStart = Clock::now();
    result = manager.TransferContentFromDevice(*device, objectId);
    copyEnd = Clock::now();
    // Released before gphoto2 reaches for the camera.
    manager.SetCurrentDevice(nullptr);
    device.reset();
  }
  const Clock::time_point end = Clock::now();
  if (result < 0) {
    std::fprintf(stderr, "bench_device_copy: the transfer failed, hr: %d\n", result);
    return false;
  }
  times.open = Seconds(copyStart - start);
  times.copy = Seconds(copyEnd - copyStart);
  times.close = Seconds(end - copyEnd);
  times.whole = Seconds(end - start);
  return true;
}

// One gphoto2 --get-file of the same object; its time, negative on failure.
double CopyThroughGphoto2(const std::string& port, const fs::path& target, const fs::path& log) {
  const Clock::time_point start = Clock::now();
  const int status = Run({"gphoto2", "--port", port, "--camera", "PTP/IP Camera", "--folder",
                          "/store_00010001", "--get-file", "1", "--filename", target.string()},
                         log);
  const double seconds = Seconds(Clock::now() - start);
  if (status != 0) {
    std::fprintf(stderr, "bench_device_copy: gphoto2 ended with %d (see %s)\n", status,
                 log.c_str());
    return -1;
  }
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_device_copy <camera script> [repetitions] [megabytes]\n");
    return 2;
  }
  const fs::path script = argv[1];
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::size_t megabytes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
  const std::size_t size = megabytes * 1000 * 1000;

  const fs::path work =
      fs::temp_directory_path() / ("bench-device-copy-" + std::to_string(getpid()));
  fs::create_directories(work / "ours");
  const std::string picture = BuildPicture(size);
  const std::uint64_t hash = Hash(picture);
  std::ofstream(work / "picture.jpg", std::ios::binary) << picture;

  int failed = 0;
  std::vector<double> open, copy, close, whole, reference;
  {
    Camera camera(script, work / "picture.jpg", work);
    if (!camera.Running()) {
      std::fprintf(stderr, "bench_device_copy: the test camera did not start\n");
      fs::remove_all(work);
      return 1;
    }
    const std::string port = camera.Port();
    const fs::path ours = work / "ours" / kObjectName;
    const fs::path theirs = work / "gphoto2.jpg";
    // Repetition 0 warms both sides up and is not counted; the sides take turns to go first.
    for (int r = 0; r <= repetitions && failed == 0; ++r) {
      for (int side = 0; side < 2 && failed == 0; ++side) {
        if ((side == 0) == (r % 2 == 0)) {
          OurTimes times;
          if (!CopyThroughManager(port, work / "ours", times) ||
              !CheckAndRemove(ours, size, hash, "the manager")) {
            ++failed;
          } else if (r > 0) {
            open.push_back(times.open);
            copy.push_back(times.copy);
            close.push_back(times.close);
            whole.push_back(times.whole);
          }
        } else {
          const double seconds = CopyThroughGphoto2(port, theirs, work / "gphoto2.log");
          if (seconds < 0 || !CheckAndRemove(theirs, size, hash, "gphoto2")) {
            ++failed;
          } else if (r > 0) {
            reference.push_back(seconds);
          }
        }
      }
    }
  }
  if (failed) {
    std::fprintf(stderr, "bench_device_copy: stopped; files left in %s\n", work.c_str());
    return 1;
  }
  fs::remove_all(work);

  const double mb = static_cast<double>(size) / 1e6;
  const double ourCopy = Median(copy);
  const double ourWhole = Median(whole);
  const double gphoto2 = Median(reference);
  std::printf("picture: %.0f MB (%zu bytes), every copy checked (size and hash)\n", mb, size);
  std::printf("medians of %d repetitions each, alternating:\n", repetitions);
  std::printf("  manager, copy only (TransferContentFromDevice)  %7.3f s  %7.1f MB/s\n", ourCopy,
              mb / ourCopy);
  std::printf("  manager, open + copy + release                  %7.3f s  %7.1f MB/s\n", ourWhole,
              mb / ourWhole);
  std::printf("    of which open (manager, GetDeviceForIdAndSet)  %7.3f s\n", Median(open));
  std::printf("    of which release (device, manager)           %7.3f s\n", Median(close));
  std::printf("  gphoto2 --get-file (process, open to close)     %7.3f s  %7.1f MB/s\n", gphoto2,
              mb / gphoto2);
  std::printf("ratio manager open + copy + release / gphoto2: %.2f\n", ourWhole / gphoto2);
  std::printf("ratio manager copy only / gphoto2:             %.2f\n", ourCopy / gphoto2);
  return 0;
}
