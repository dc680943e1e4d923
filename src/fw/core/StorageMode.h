// The STGM_* opening-mode flags that storage callers pass, and their decoding into what an open
// of a compound file or of one of its elements may do.
#pragma once

#include <cstdint>

#include "fw/core/File.h"
#include "fw/core/StorageError.h"

namespace fw {

inline constexpr std::uint32_t kStgmRead = 0x0;
inline constexpr std::uint32_t kStgmWrite = 0x1;
inline constexpr std::uint32_t kStgmReadWrite = 0x2;
inline constexpr std::uint32_t kStgmShareDenyNone = 0x40;
inline constexpr std::uint32_t kStgmShareDenyRead = 0x30;
inline constexpr std::uint32_t kStgmShareDenyWrite = 0x20;
inline constexpr std::uint32_t kStgmShareExclusive = 0x10;
inline constexpr std::uint32_t kStgmDirect = 0x0;
inline constexpr std::uint32_t kStgmTransacted = 0x10000;
inline constexpr std::uint32_t kStgmFailIfThere = 0x0;
inline constexpr std::uint32_t kStgmCreate = 0x1000;

class StorageMode {
 public:
  // kStgInvalidFlag for an access value of 3, an unknown sharing value or any other bit.
  [[nodiscard]] static HResult Decode(std::uint32_t flags, StorageMode& out);

  std::uint32_t Flags() const { return flags_; }
  bool CanWrite() const { return canWrite_; }
  bool CanRead() const { return canRead_; }
  bool Create() const { return create_; }
  bool Transacted() const { return transacted_; }
  // The file access and sharing that an open of a whole compound file asks for.
  File::Access FileAccess() const;
  File::Share FileShare() const { return share_; }

 private:
  std::uint32_t flags_ = 0;
  bool canRead_ = true;
  bool canWrite_ = false;
  bool create_ = false;
  bool transacted_ = false;
  File::Share share_ = File::Share::DenyNone;
};

}  // namespace fw
