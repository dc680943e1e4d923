// Compound-file streams behind the ContentFile interface.
#include "foundation/StorageStreamFile.h"

#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/StorageError.h"

// Presents a compound-file stream as a ContentFile and turns failed stream statuses into file
// exceptions. Read, Write and Seek all report through Throw, where a status without a case of its
// own keeps the generic cause. The position belongs to the stream, so other code that moves the
// same stream also moves this file.
void StorageStreamFile::Throw(const wchar_t* activity, fw::HResult hr) const {
  int cause = fw::File::kGeneric;
  switch (hr) {
    case fw::kStgAccessDenied:
      cause = fw::File::kAccessDenied;
      break;
    case fw::kStgMediumFull:
      cause = fw::File::kDiskFull;
      break;
    case fw::kStgReadFault:
    case fw::kStgWriteFault:
      cause = fw::File::kHardIO;
      break;
    case fw::kStgReverted:
      cause = fw::File::kInvalidFile;
      break;
    case fw::kStgInvalidFunction:
      cause = fw::File::kBadSeek;
      break;
    default:
      break;
  }
  throw fw::FileException(
      cause, 0, stream_.Name(),
      std::wstring(activity) + L" " + stream_.Name() + L": " + fw::StorageErrorText(hr));
}

std::size_t StorageStreamFile::Read(void* buffer, std::size_t size) {
  std::size_t done = 0;
  std::size_t read = 0;
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (done < size) {
    const fw::HResult hr = stream_.ReadBytes(out + done, size - done, &read);
    if (hr != fw::kStgOk) Throw(L"Reading failed:", hr);
    // Zero bytes with a good status means the end of the stream; without this exit, asking for
    // more than remains would loop forever. Shorter reads continue behind the bytes already
    // delivered.
    if (read == 0) break;
    done += read;
  }
  return done;
}

void StorageStreamFile::Write(const void* data, std::size_t size) {
  const fw::HResult hr = stream_.WriteBytes(data, size);
  if (hr != fw::kStgOk) Throw(L"Writing failed:", hr);
}

void StorageStreamFile::Seek(std::uint64_t position) {
  const fw::HResult hr =
      stream_.Seek(static_cast<std::int64_t>(position), fw::Stream::Origin::kBegin);
  if (hr != fw::kStgOk) Throw(L"Seeking failed:", hr);
}
