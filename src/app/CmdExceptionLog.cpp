// The command exception log: an XML file of the run's failure messages, and the same messages on
// the console that started the program.
#include "app/CmdExceptionLog.h"

#include <fcntl.h>

#include <utility>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"

namespace app {
namespace {

constexpr wchar_t kFileName[] = L"CmdException.xml";
constexpr wchar_t kNoMessages[] = L"(No messages}";

// True when the stream is backed by an open descriptor (a parent console to write to).
bool CanPrint(std::FILE* stream) {
  if (stream == nullptr) return false;
  const int fd = fileno(stream);
  return fd >= 0 && fcntl(fd, F_GETFD) != -1;
}

}  // namespace

CmdExceptionLog::CmdExceptionLog(std::wstring configuredPath, std::FILE* console)
    : configuredPath_(std::move(configuredPath)), console_(console) {}

std::wstring CmdExceptionLog::FilePath() const {
  if (!configuredPath_.empty()) return configuredPath_;
  const Log::Logger& logger = Log::GetLogger();
  const std::wstring folder = logger.HasFileSink() ? FileUtil::GetParentPath(logger.Folder())
                                                   : FileUtil::GetSystemDriveTempFolder();
  return FileUtil::Combine(folder, kFileName);
}

bool CmdExceptionLog::Write(int code, const std::vector<std::wstring>& messages,
                            bool printToConsole) {
  if (code != 0) {
    const std::wstring path = FilePath();
    const std::wstring folder = FileUtil::GetParentPath(path);
    if (!folder.empty() && !FileUtil::EnsureDir(folder)) {
      KLOG(Log::kErr, kScope, L"Unable to create CmdExceptionLogFolder: " << fw::ShownPath(folder));
    } else if (SaveDocument(code, path, messages)) {
      writtenPath_ = path;
    }
  }
  if (printToConsole && !messages.empty()) Print(messages);
  return printToConsole;
}

bool CmdExceptionLog::SaveDocument(int code, const std::wstring& path,
                                   const std::vector<std::wstring>& messages) {
  fw::XmlDocument doc;
  doc.AddElem(L"CmdException");
  doc.IntoElem();
  doc.AddElem(L"Code", std::to_wstring(code));
  // Readers outside the program open the file by this path, so it is given in the system's form.
  doc.AddElem(L"LogFile", fw::Utf8ToWide(fw::ToPosixPath(path).string()));
  doc.AddElem(L"Messages");
  doc.IntoElem();
  if (messages.empty()) doc.AddElem(L"Message", kNoMessages);
  for (const auto& message : messages) doc.AddElem(L"Message", message);
  doc.OutOfElem();
  doc.OutOfElem();
  if (doc.Save(path)) return true;
  KLOG(Log::kErr, kScope,
       L"XML parser save error: " << doc.GetError() << L" saving: " << fw::ShownPath(path));
  return false;
}

void CmdExceptionLog::Print(const std::vector<std::wstring>& messages) const {
  if (!CanPrint(console_)) return;
  std::fputs("\n", console_);
  std::fflush(console_);
  for (const auto& message : messages) {
    const std::string line = fw::WideToUtf8(message) + "\n";
    std::fputs(line.c_str(), console_);
    std::fflush(console_);
  }
}

}  // namespace app
