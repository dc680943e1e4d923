// The command exception log: the failure messages of a command-line run, written to an XML file
// beside the program's log file and printed on the standard output of the starting shell.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class CmdExceptionLog {
 public:
  // configuredPath: the file to write; empty means "CmdException.xml" in the folder of the
  // current log file. console: where messages are printed; null prints nothing.
  explicit CmdExceptionLog(std::wstring configuredPath = {}, std::FILE* console = stdout);

  // Writes the file when code is not 0 (replacing an older one) and prints the messages when
  // asked and there are any. Failures are only logged. Answers printToConsole unchanged.
  bool Write(int code, const std::vector<std::wstring>& messages, bool printToConsole);

  // The file the next write goes to (stored form).
  [[nodiscard]] std::wstring FilePath() const;
  // The file of the last successful write; empty before one.
  const std::wstring& WrittenPath() const { return writtenPath_; }

  static constexpr const char* kScope = "CAppCommon::WriteCmdExceptionLog";

 private:
  bool SaveDocument(int code, const std::wstring& path, const std::vector<std::wstring>& messages);
  void Print(const std::vector<std::wstring>& messages) const;

  std::wstring configuredPath_;
  std::FILE* console_;
  std::wstring writtenPath_;
};

}  // namespace app
