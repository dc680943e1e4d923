// What one libcurl request of the case-server client shares with its callbacks, which may run on
// the transfer's worker thread: the easy handle, the raw header lines and reply bytes, and the
// progress counters the waiting thread reads.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cloud/DravelinCloud.h"

struct CDravelinCloud::Transfer {
  explicit Transfer(CDravelinCloud& owner) : client(&owner) {}

  CDravelinCloud* client;
  CURL* handle = nullptr;
  // Filled by the callbacks, decoded by the client once the transfer has ended.
  std::vector<std::string> headers;
  std::string body;
  // The counters as last reported, and whether a report came since the last look.
  std::atomic<double> downloadTotal{0};
  std::atomic<double> downloaded{0};
  std::atomic<double> uploadTotal{0};
  std::atomic<double> uploaded{0};
  std::atomic<bool> finished{false};
  // The floor on a download's or upload's average rate (bytes a second over each window of
  // rateWindow); 0: none. The window's start and the bytes moved by then are the worker's.
  long minRate = 0;
  std::chrono::seconds rateWindow{0};
  std::chrono::steady_clock::time_point windowStart;
  double windowBytes = 0;
  // Set by the worker when a window fell below the floor and the transfer was ended.
  std::atomic<bool> tooSlow{false};
};

namespace cloud {

// A web-service reply collector.
struct ReplySink {
  CDravelinCloud::Transfer* transfer = nullptr;
  std::string* body = nullptr;
};

// The local file of a download (written) or an upload (read). A download starts the disk's
// write-back of every few megabytes as they arrive, so the flush before the file replaces its
// target finds little left to do.
struct FileSink {
  static constexpr std::uint64_t kWriteBackBytes = std::uint64_t{8} << 20;

  void* owner = nullptr;
  std::FILE* file = nullptr;
  bool writeBack = false;
  std::uint64_t written = 0;
  std::uint64_t writtenBack = 0;
};

extern "C" {
std::size_t CurlHeaderCallback(char* data, std::size_t size, std::size_t count, void* user);
std::size_t CurlBodyCallback(char* data, std::size_t size, std::size_t count, void* user);
std::size_t CurlFileWriteCallback(char* data, std::size_t size, std::size_t count, void* user);
std::size_t CurlFileReadCallback(char* data, std::size_t size, std::size_t count, void* user);
int CurlDebugCallback(CURL* handle, curl_infotype type, char* data, std::size_t size, void* user);
int CurlProgressCallback(void* user, curl_off_t downloadTotal, curl_off_t downloaded,
                         curl_off_t uploadTotal, curl_off_t uploaded);
}

}  // namespace cloud
