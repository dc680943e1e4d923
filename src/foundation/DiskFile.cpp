// Disk files for the file-content routines.
#include "foundation/DiskFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fw/core/Exception.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

bool DiskFile::Open(std::wstring_view path, fw::File::Access access, fw::File::Share share,
                    fw::File::Disposition disposition) {
  path_ = path;
  return file_.Open(path, access, share, disposition);
}

void DiskFile::Throw(const wchar_t* activity, int cause, int err) const {
  std::wstring message = std::wstring(activity) + L" " + fw::ShownPath(path_);
  if (err != 0) message += L": " + fw::Utf8ToWide(std::strerror(err));
  throw fw::FileException(cause, err, path_, message);
}

std::size_t DiskFile::Read(void* buffer, std::size_t size) {
  const std::ptrdiff_t done = file_.Read(buffer, size);
  if (done < 0) Throw(L"Reading failed:", file_.LastCause(), file_.LastErrno());
  return static_cast<std::size_t>(done);
}

void DiskFile::Write(const void* data, std::size_t size) {
  if (!file_.Write(data, size)) Throw(L"Writing failed:", file_.LastCause(), file_.LastErrno());
}

void DiskFile::Seek(std::uint64_t position) {
  if (!file_.Seek(static_cast<std::int64_t>(position))) {
    Throw(L"Seeking failed:", fw::File::kBadSeek, file_.LastErrno());
  }
}

std::uint64_t DiskFile::GetLength() const {
  const std::int64_t size = file_.Size();
  if (size < 0) Throw(L"No length for", fw::File::kGeneric, file_.IsOpen() ? errno : EBADF);
  return static_cast<std::uint64_t>(size);
}

std::uint64_t DiskFile::GetPosition() const {
  const off_t position = file_.IsOpen() ? ::lseek(file_.Descriptor(), 0, SEEK_CUR) : -1;
  if (position < 0) Throw(L"No position in", fw::File::kBadSeek, file_.IsOpen() ? errno : EBADF);
  return static_cast<std::uint64_t>(position);
}
