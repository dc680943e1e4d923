// Downloading a 200 MB case from the loopback HTTPS case server with DownloadFileGET against
// `curl -o` of the same URL with the same CA, alternating in one run.
//   bench_case_download <servers folder> [repetitions] [megabytes]
// The servers folder is tests/cloud/servers (make_tls.sh and case_server.py, run by
// /usr/bin/python3). The case is a compound file with the program's header in "Contents" and one
// large stream of deterministic bytes. Each repetition runs both sides, in turn first:
// - ours: DownloadFileGET into a fresh target: the transfer to the file beside it, the header
//   check, the download record and the commit, then the rename over the target;
// - curl: one process, from spawn to exit, writing the same bytes to a file;
// - curl and flush: the same, then fdatasync of the file, timed together: the durability that
//   DownloadFileGET gives its file before it replaces the target.
// Every downloaded file is checked for its size and removed outside the timing. Prints medians and
// minimums in seconds and MB/s (10^6 bytes) and both pairs: ours against curl -o (which leaves its
// file unflushed) and against curl -o and fdatasync, the fair pair (both flushed).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "cloud/DravelinCloud.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "fw/core/Archive.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPython = "/usr/bin/python3";

// The case server as a child process: its stdin a pipe (closing it ends the server), its first
// stdout line the port.
struct Server {
  pid_t pid = 0;
  int stdinFd = -1;
  int port = 0;

  bool Start(const fs::path& script, const fs::path& dir, const fs::path& tls) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> args = {kPython,  script.string(),
                                     "--dir",  dir.string(),
                                     "--cert", (tls / "server.pem").string(),
                                     "--key",  (tls / "server.key").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdinFd = in[1];
    if (rc != 0) return false;
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port = std::atoi(line.c_str());
    return port > 0;
  }

  ~Server() {
    if (stdinFd >= 0) close(stdinFd);
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// A case of the given size: the header in "Contents" and the bytes in a stream of their own.
bool WriteLargeCase(const std::wstring& path, std::size_t megabytes) {
  std::unique_ptr<fw::Storage> root;
  constexpr std::uint32_t kMode = fw::kStgmReadWrite | fw::kStgmShareExclusive;
  if (fw::Storage::Create(path, fw::kStgmCreate | kMode, root) != fw::kStgOk) return false;
  std::unique_ptr<fw::Stream> stream;
  if (root->CreateStream(kContentsStream, kMode, stream) != fw::kStgOk) return false;
  {
    fw::Archive archive(*stream, fw::Archive::Mode::kStore);
    product::Header(product::CapabilityMask()).Write(archive);
    archive.Close();
  }
  stream.reset();
  if (root->CreateStream(L"Attachment0", kMode, stream) != fw::kStgOk) return false;
  std::vector<std::uint8_t> block(1 << 20);
  for (std::size_t i = 0; i < megabytes; ++i) {
    for (std::size_t j = 0; j < block.size(); ++j)
      block[j] = static_cast<std::uint8_t>((i * 131 + j * 7) & 0xFF);
    if (stream->WriteBytes(block.data(), block.size()) != fw::kStgOk) return false;
  }
  stream.reset();
  return root->Commit() == fw::kStgOk;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <servers folder> [repetitions] [megabytes]\n", argv[0]);
    return 2;
  }
  const fs::path servers = argv[1];
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 7;
  const std::size_t megabytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 200;
  char pattern[] = "/tmp/bench-case-download.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path work = pattern;
  const fs::path tls = work / "tls";
  const fs::path served = work / "served";
  fs::create_directories(served);
  fs::create_directories(work / "out");

  fw::Profile::SetPath(fw::FromPosixPath(work / "app.ini"));
  CKVSettings settings;
  kGlobals globals;
  globals.productName = L"Pyrelta";
  globals.buildVersion = L"8.0.2.11512";
  globals.userDataFolder = fw::FromPosixPath(work / "data");

  if (bench::RunProgram({"bash", (servers / "make_tls.sh").string(), tls.string()}) != 0) {
    std::fprintf(stderr, "make_tls.sh failed\n");
    return 1;
  }
  const fs::path caseFile = served / "case.qtv";
  if (!WriteLargeCase(fw::FromPosixPath(caseFile), megabytes)) {
    std::fprintf(stderr, "cannot write the case\n");
    return 1;
  }
  const std::uintmax_t size = fs::file_size(caseFile);
  {
    std::FILE* replies = std::fopen((served / "replies.json").c_str(), "w");
    std::fprintf(replies,
                 "{\"/cases/case.qtv\": {\"status\": 200, \"body_file\": \"%s\"},"
                 " \"/Services/RIRI/ClientExplorer.asmx/GetQXName\": {\"status\": 200, \"body\":"
                 " \"<return><code>0</code><message>ok</message><QXTVName>Bench</QXTVName>"
                 "</return>\"}}",
                 caseFile.c_str());
    std::fclose(replies);
  }
  Server server;
  if (!server.Start(servers / "case_server.py", served, tls)) {
    std::fprintf(stderr, "the case server did not start\n");
    return 1;
  }
  setenv("PYRELTA_CA_BUNDLE", (tls / "ca.pem").c_str(), 1);
  const std::string host = "127.0.0.1:" + std::to_string(server.port);
  const std::string url = "https://" + host + "/cases/case.qtv";

  CDravelinCloud::InitCurlGlobal();
  CDravelinCloud client;
  client.SetServerId(fw::Utf8ToWide(host));
  if (client.GetNameFromServer() != L"Bench") {
    std::fprintf(stderr, "no server name: %s\n", fw::WideToUtf8(client.GetResponseText()).c_str());
    return 1;
  }
  std::vector<double> ours;
  std::vector<double> curl;
  std::vector<double> flushed;
  const fs::path target = work / "out" / "case.qtv";
  for (int i = 0; i < repetitions; ++i) {
    for (int turn = 0; turn < 3; ++turn) {
      const int side = (turn + i) % 3;  // 0 ours, 1 curl, 2 curl and flush
      const bool oursNow = side == 0;
      fs::remove(target);
      const auto start = Clock::now();
      bool ok = false;
      if (oursNow) {
        ok = client.DownloadFileGET(fw::FromPosixPath(target), L"cases/case.qtv");
      } else {
        ok = bench::RunProgram({"curl", "-s", "-f", "--cacert", (tls / "ca.pem").string(), "-o",
                                target.string(), url}) == 0;
        if (ok && side == 2) {
          const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC);
          ok = fd >= 0 && fdatasync(fd) == 0;
          if (fd >= 0) close(fd);
        }
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (!ok || fs::file_size(target) < size) {
        std::fprintf(stderr, "%s failed: %s\n", oursNow ? "DownloadFileGET" : "curl",
                     fw::WideToUtf8(client.GetResponseText()).c_str());
        return 1;
      }
      (side == 0 ? ours : side == 1 ? curl : flushed).push_back(seconds);
    }
  }
  CDravelinCloud::CleanupCurlGlobal();
  fs::remove_all(work);
  const double mb = static_cast<double>(size) / 1e6;
  std::printf("case: %.1f MB, %d repetitions\n", mb, repetitions);
  const struct {
    const char* name;
    const std::vector<double>& times;
  } sides[] = {{"DownloadFileGET", ours}, {"curl -o", curl}, {"curl -o and fdatasync", flushed}};
  for (const auto& side : sides) {
    std::printf("%-24s median %.3f s (%.0f MB/s), minimum %.3f s\n", side.name, Median(side.times),
                mb / Median(side.times), Minimum(side.times));
  }
  std::printf("DownloadFileGET / curl -o (unflushed): %.2f median, %.2f minimum\n",
              Median(ours) / Median(curl), Minimum(ours) / Minimum(curl));
  std::printf(
      "DownloadFileGET / curl -o and fdatasync (the fair pair, both flushed): %.2f median, "
      "%.2f minimum\n",
      Median(ours) / Median(flushed), Minimum(ours) / Minimum(flushed));
  return 0;
}
