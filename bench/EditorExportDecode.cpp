// The editor page's "export" answer with a 20 MB PNG: EditorMessage::create of the request text
// and DecodeDataUrl of its value (EditorMessage::getImage, as the proxy decodes it), against
// Python's json.loads of the same text and base64.b64decode of the data after "base64,",
// alternating in one run.
//   bench_editor_export [repetitions] [megabytes]
// Python runs as one child process (/usr/bin/python3) that reads the text once and times one
// decode per line it is sent; its interpreter start is not counted. Our side starts from the
// text as wide text, as a page query hands it over (made outside the timing, as Python's str is).
// Both check the decoded size. Prints the medians in milliseconds and the ratio of ours to
// Python's.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "foundation/BridgePayload.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"
#include "svgeditor/EditorMessage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kScript =
    "import base64, json, sys, time\n"
    "text = open(sys.argv[1], encoding='utf-8').read()\n"
    "for line in sys.stdin:\n"
    "    start = time.perf_counter()\n"
    "    message = json.loads(text)\n"
    "    value = message['value']\n"
    "    data = base64.b64decode(value[value.index('base64,') + 7:])\n"
    "    elapsed = time.perf_counter() - start\n"
    "    print(elapsed, len(data), flush=True)\n";

// A PNG of noise of about the size: noise does not compress.
std::vector<std::uint8_t> NoisePng(std::size_t bytes) {
  const int side = static_cast<int>(std::sqrt(static_cast<double>(bytes) / 3.0)) + 1;
  CISImageEx image;
  if (image.Allocate(side, side, 24) != CISImageEx::kOk) return {};
  std::mt19937 random(7);
  std::uint8_t* bits = image.GetBits();
  const std::size_t size = std::size_t{image.GetRowStride()} * side;
  for (std::size_t i = 0; i < size; ++i) bits[i] = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> png;
  if (image.EncodeToMemory(CISImageEx::kKindPng, png) != CISImageEx::kOk) return {};
  return png;
}

struct Python {
  pid_t pid = 0;
  FILE* in = nullptr;
  FILE* out = nullptr;

  bool Start(const fs::path& textFile) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::string script = kScript, file = textFile.string();
    char* argv[] = {const_cast<char*>(kPython), const_cast<char*>("-c"), script.data(), file.data(),
                    nullptr};
    const int rc = posix_spawn(&pid, kPython, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    in = fdopen(toChild[1], "w");
    out = fdopen(fromChild[0], "r");
    return rc == 0 && in != nullptr && out != nullptr;
  }
  // One timed decode in the child: seconds, and the decoded size.
  bool Run(double& seconds, std::size_t& size) {
    std::fputs("go\n", in);
    std::fflush(in);
    unsigned long long decoded = 0;
    if (std::fscanf(out, "%lf %llu", &seconds, &decoded) != 2) return false;
    size = decoded;
    return true;
  }
  ~Python() {
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::size_t megabytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const std::vector<std::uint8_t> png = NoisePng(megabytes * 1000 * 1000);
  std::string base64;
  if (png.empty() || !Base64Encode(png, base64)) {
    std::fprintf(stderr, "the PNG could not be made\n");
    return 1;
  }
  const std::string request =
      R"({"editorType":"editor","action":"export","argument":"{\"key\":1}","requestId":"req-1",)"
      R"("value":"data:image/png;base64,)" +
      base64 + "\"}";
  const fs::path textFile =
      fs::temp_directory_path() / ("editor-export-" + std::to_string(getpid()));
  std::ofstream(textFile, std::ios::binary) << request;
  const std::wstring wide = fw::Utf8ToWide(request);

  Python python;
  if (!python.Start(textFile)) {
    std::fprintf(stderr, "%s did not start\n", kPython);
    fs::remove(textFile);
    return 1;
  }
  std::vector<double> ours, reference;
  for (int i = 0; i < repetitions; ++i) {
    // The query's text is handed over whole, as the query handler hands it on.
    std::wstring text = wide;
    const auto start = Clock::now();
    auto message = svg::EditorMessage::create(std::move(text), 1);
    std::vector<std::uint8_t> bytes;
    std::wstring returned, error;
    const int code = message ? message->getImage(bytes, returned, error) : 10;
    ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    double seconds = 0;
    std::size_t size = 0;
    if (code != 0 || bytes.size() != png.size() || !python.Run(seconds, size) ||
        size != png.size()) {
      std::fprintf(stderr, "a decode failed or gave another size\n");
      fs::remove(textFile);
      return 1;
    }
    reference.push_back(seconds);
  }
  fs::remove(textFile);
  const double oursMs = Median(ours) * 1000, pythonMs = Median(reference) * 1000;
  std::printf("PNG %zu bytes, request %zu characters, %d repetitions\n", png.size(), request.size(),
              repetitions);
  std::printf("EditorMessage::create + DecodeDataUrl: %.1f ms (median)\n", oursMs);
  std::printf("python3 json.loads + base64.b64decode: %.1f ms (median)\n", pythonMs);
  std::printf("ours / python: %.2f\n", oursMs / pythonMs);
  return 0;
}
