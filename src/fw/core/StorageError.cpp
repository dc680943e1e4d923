// Texts of the storage status codes and the mapping from errno values.
#include "fw/core/StorageError.h"

#include <cerrno>

namespace fw {

// Two stateless switches translate status codes: one gives the text to show for a status, the
// other folds errno values into the smaller set of storage statuses. Input without a case gets an
// empty text from the first and kStgUnknown from the second.
std::wstring StorageErrorText(HResult hr) {
  switch (hr) {
    case kStgOk:
      return L"The operation completed successfully.";
    case kStgInvalidFunction:
      return L"Unable to perform the requested operation.";
    case kStgFileNotFound:
      return L"The file or storage element could not be found.";
    case kStgPathNotFound:
      return L"The path could not be found.";
    case kStgTooManyOpenFiles:
      return L"There are insufficient resources to open another file.";
    case kStgAccessDenied:
      return L"Access denied.";
    case kStgInsufficientMemory:
      return L"There is insufficient memory available to complete the operation.";
    case kStgInvalidPointer:
      return L"Invalid pointer error.";
    case kStgSeekError:
      return L"An error occurred during a seek operation.";
    case kStgWriteFault:
      return L"A disk error occurred during a write operation.";
    case kStgReadFault:
      return L"A disk error occurred during a read operation.";
    case kStgShareViolation:
      return L"A share violation has occurred: the file is in use by another program.";
    case kStgLockViolation:
      return L"A lock violation has occurred.";
    // The text names two causes because opening a file that is not a compound file reports this
    // code as well.
    case kStgFileAlreadyExists:
      return L"The file already exists or is not a compound file.";
    case kStgInvalidParameter:
      return L"Invalid parameter error.";
    case kStgMediumFull:
      return L"There is insufficient disk space to complete the operation.";
    case kStgInvalidHeader:
      return L"The file is not a valid compound file.";
    case kStgInvalidName:
      return L"The name is not valid.";
    case kStgUnknown:
      return L"An unexpected error occurred.";
    case kStgInvalidFlag:
      return L"Invalid flag error.";
    case kStgNotCurrent:
      return L"The file was changed by another program since it was opened.";
    case kStgReverted:
      return L"Attempted to use an object that has ceased to exist.";
    case kStgCantSave:
      return L"Can't save.";
    case kStgDocfileCorrupt:
      return L"The compound file has been corrupted.";
    case kStgDocfileTooLarge:
      return L"The compound file is too large.";
    // kStgFalse has no case above, so it gives an empty text too, although it is a success code.
    default:
      return {};
  }
}

// Call this only after a failure: an err of 0 has no case and comes back as kStgUnknown, which
// StgFailed counts as an error.
HResult StorageErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kStgFileNotFound;
    // These concern the way to the file, such as a component that is no directory or a loop of
    // symbolic links, so the path is blamed and not the file.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kStgPathNotFound;
    case EMFILE:
    // The limit may be that of the process (EMFILE) or of the whole system (ENFILE).
    case ENFILE:
      return kStgTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kStgAccessDenied;
    case EEXIST:
      return kStgFileAlreadyExists;
    case ENOMEM:
      return kStgInsufficientMemory;
    case EBUSY:
    case ETXTBSY:
      return kStgShareViolation;
    case EAGAIN:
      return kStgLockViolation;
    case ENOSPC:
    // An exhausted quota or a file over the size limit counts as a full medium, even if the disk
    // has room.
    case EDQUOT:
    case EFBIG:
      return kStgMediumFull;
    case ESPIPE:
      return kStgSeekError;
    // EIO does not tell reading from writing; kStgWriteFault never comes from this mapping.
    case EIO:
      return kStgReadFault;
    default:
      return kStgUnknown;
  }
}

}  // namespace fw
