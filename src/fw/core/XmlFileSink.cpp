// A file written beside its target and renamed over it when complete.
#include "fw/core/XmlFileSink.h"

#include <cerrno>
#include <cstring>

#include "fw/core/LinkTarget.h"
#include "fw/core/PosixPath.h"

namespace fw {

XmlFileSink::~XmlFileSink() { Abandon(); }

bool XmlFileSink::Fail(const char* what, int err) {
  error_ = std::string(what) + ": " + std::strerror(err);
  return false;
}

bool XmlFileSink::Open(std::wstring_view path) {
  Abandon();
  error_.clear();
  // A symbolic link is kept: the file it leads to is replaced.
  std::error_code ec;
  const std::filesystem::path target = FollowLinks(ToPosixPath(path), ec);
  if (ec) return Fail("Cannot write", ec.value());
  if (target.filename().empty()) return Fail("Invalid file name", EINVAL);
  if (std::filesystem::is_directory(target, ec)) return Fail("Cannot write", EISDIR);
  if (const int err = file_.Open(target); err != 0) return Fail("Cannot create file", err);
  return true;
}

bool XmlFileSink::Write(std::string_view bytes) {
  if (!file_.IsOpen()) return Fail("File not open", EBADF);
  if (const int err = file_.Write(bytes); err != 0) return Fail("Write failed", err);
  return true;
}

bool XmlFileSink::Commit() {
  if (!file_.IsOpen()) return Fail("File not open", EBADF);
  if (const int err = file_.Commit(); err != 0) return Fail("Save failed", err);
  return true;
}

void XmlFileSink::Abandon() { file_.Abandon(); }

}  // namespace fw
