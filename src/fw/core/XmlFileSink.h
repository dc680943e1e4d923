// A file written beside its target and renamed over it when complete, so a failed write
// leaves the previous file as it was. A target that is a symbolic link stays one: the file it
// leads to is replaced.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "fw/core/ReplacingFile.h"

namespace fw {

class XmlFileSink {
 public:
  XmlFileSink() = default;
  ~XmlFileSink();
  XmlFileSink(const XmlFileSink&) = delete;
  XmlFileSink& operator=(const XmlFileSink&) = delete;

  // Creates the new file beside the stored-form path; false (with Error()) when it cannot.
  [[nodiscard]] bool Open(std::wstring_view path);
  [[nodiscard]] bool Write(std::string_view bytes);
  // Flushes, closes and renames the new file over the target (fw::ReplacingFile).
  [[nodiscard]] bool Commit();
  // Closes and removes the new file; the target is untouched.
  void Abandon();
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const char* what, int err);

  ReplacingFile file_;
  std::string error_;
};

}  // namespace fw
