// Reading back the log file.
#include "support/LogFile.h"

#include <filesystem>
#include <fstream>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "support/TempTree.h"

namespace test {

// Opens whatever path the logger's Folder() gives as the log file itself. A file that can't be
// opened yields no lines, the same as a logger without a file sink.
std::vector<std::string> ReadLogLines() {
  std::vector<std::string> lines;
  const auto& logger = Log::GetLogger();
  if (!logger.HasFileSink()) return lines;
  std::ifstream in(fw::ToPosixPath(logger.Folder()));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> LogLinesContaining(const std::string& text) {
  std::vector<std::string> out;
  for (auto& line : ReadLogLines()) {
    if (line.find(text) != std::string::npos) out.push_back(line);
  }
  return out;
}

namespace {

// The first call sets up the logger, and later calls return the stored path. root is declared
// before file because the initializer of file needs the temporary folder; being the older static,
// it is also destroyed after file.
const std::string& CaptureFile() {
  static test::TempTree root;
  static const std::string file = [] {
    Log::Initialize(Log::GetLogger(), root.Path("logs"), L"");
    return fw::ToPosixPath(Log::GetLogger().Folder()).native();
  }();
  return file;
}

// A file whose size can't be read counts as 0 bytes, so a capture begun then starts at the
// beginning.
std::uintmax_t CaptureSize() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(CaptureFile(), ec);
  return ec ? 0 : size;
}

}  // namespace

// A capture is just a byte offset: with 1200 bytes already logged, the counts read from byte 1200
// on.
LogCapture::LogCapture() : start_(CaptureSize()) {}

int LogCapture::Count(int severity, const std::string& scope, const std::string& text) const {
  const std::string tag = "[" + Log::SeverityText(severity) + "]";
  std::ifstream in(CaptureFile());
  in.seekg(static_cast<std::streamoff>(start_));
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    // The severity tag must open the line, and the scope must stand between a space and " (", so
    // scope "Doc" matches " Doc (" but not " Docs (". The text may occur anywhere in the line.
    if (line.starts_with(tag) && line.find(" " + scope + " (") != std::string::npos &&
        line.find(text) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

int LogCapture::CountSeverity(int severity) const {
  const std::string tag = "[" + Log::SeverityText(severity) + "]";
  std::ifstream in(CaptureFile());
  in.seekg(static_cast<std::streamoff>(start_));
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(tag)) ++count;
  }
  return count;
}

bool LogCapture::Empty() const { return CaptureSize() == start_; }

}  // namespace test
