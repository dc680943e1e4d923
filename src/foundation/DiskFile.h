// A disk file as a ContentFile: fw::File with its access and sharing modes underneath, failures
// thrown as fw::FileException carrying the file's cause and the system's error number.
#pragma once

#include <string>
#include <string_view>

#include "foundation/ContentFile.h"
#include "fw/core/File.h"

class DiskFile : public ContentFile {
 public:
  DiskFile() = default;

  // Opens a stored-form path; false with LastCause set when it does not open.
  [[nodiscard]] bool Open(std::wstring_view path, fw::File::Access access, fw::File::Share share,
                          fw::File::Disposition disposition = fw::File::Disposition::OpenExisting);
  void Close() { file_.Close(); }
  bool IsOpen() const { return file_.IsOpen(); }
  fw::File::Cause LastCause() const { return file_.LastCause(); }
  int LastErrno() const { return file_.LastErrno(); }

  [[nodiscard]] std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* data, std::size_t size) override;
  void Seek(std::uint64_t position) override;
  [[nodiscard]] std::uint64_t GetLength() const override;
  [[nodiscard]] std::uint64_t GetPosition() const override;
  [[nodiscard]] std::wstring GetFilePath() const override { return path_; }

 private:
  [[noreturn]] void Throw(const wchar_t* activity, int cause, int err) const;

  fw::File file_;
  std::wstring path_;
};
