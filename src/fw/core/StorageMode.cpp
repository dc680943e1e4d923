// Decoding of STGM_* flags.
#include "fw/core/StorageMode.h"

namespace fw {

// Splits a flag word into access, sharing, create and transacted settings, which storage opens
// then query. The result is built in a local and copied to out at the end, so a refused word
// leaves out as it was.
HResult StorageMode::Decode(std::uint32_t flags, StorageMode& out) {
  constexpr std::uint32_t kAccessMask = 0x3;
  constexpr std::uint32_t kShareMask = 0x70;
  constexpr std::uint32_t kKnown = kAccessMask | kShareMask | kStgmCreate | kStgmTransacted;
  if ((flags & ~kKnown) != 0) return kStgInvalidFlag;
  StorageMode mode;
  mode.flags_ = flags;
  switch (flags & kAccessMask) {
    case kStgmRead:
      break;
    case kStgmWrite:
      mode.canRead_ = false;
      mode.canWrite_ = true;
      break;
    case kStgmReadWrite:
      mode.canWrite_ = true;
      break;
    default:
      return kStgInvalidFlag;
  }
  // Sharing is a number within the mask, not separate bits: 0x30 is deny-read, not 0x10 and 0x20
  // together, and 0x50 matches no case.
  switch (flags & kShareMask) {
    case 0:
    case kStgmShareDenyNone:
      mode.share_ = File::Share::DenyNone;
      break;
    case kStgmShareDenyWrite:
      mode.share_ = File::Share::DenyWrite;
      break;
    case kStgmShareDenyRead:
      mode.share_ = File::Share::DenyRead;
      break;
    case kStgmShareExclusive:
      mode.share_ = File::Share::DenyAll;
      break;
    default:
      return kStgInvalidFlag;
  }
  mode.create_ = (flags & kStgmCreate) != 0;
  mode.transacted_ = (flags & kStgmTransacted) != 0;
  out = mode;
  return kStgOk;
}

// Decode clears canRead_ only when it sets canWrite_, so a mode that cannot write can read.
File::Access StorageMode::FileAccess() const {
  if (canWrite_) return canRead_ ? File::Access::ReadWrite : File::Access::Write;
  return File::Access::Read;
}

}  // namespace fw
