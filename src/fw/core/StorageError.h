// Status codes of the compound-file storage (the STG_E_* values of the Windows storage API, so
// results can be compared and reported as elsewhere in the program) and their texts.
#pragma once

#include <cstdint>
#include <string>

namespace fw {

using HResult = std::uint32_t;

inline constexpr HResult kStgOk = 0x00000000;
// Success, answer "no" (S_FALSE): a file that is not a compound file for Storage::IsStorageFile.
inline constexpr HResult kStgFalse = 0x00000001;
inline constexpr HResult kStgInvalidFunction = 0x80030001;
inline constexpr HResult kStgFileNotFound = 0x80030002;
inline constexpr HResult kStgPathNotFound = 0x80030003;
inline constexpr HResult kStgTooManyOpenFiles = 0x80030004;
inline constexpr HResult kStgAccessDenied = 0x80030005;
inline constexpr HResult kStgInsufficientMemory = 0x80030008;
inline constexpr HResult kStgInvalidPointer = 0x80030009;
inline constexpr HResult kStgSeekError = 0x80030019;
inline constexpr HResult kStgWriteFault = 0x8003001D;
inline constexpr HResult kStgReadFault = 0x8003001E;
inline constexpr HResult kStgShareViolation = 0x80030020;
inline constexpr HResult kStgLockViolation = 0x80030021;
// Also what opening a file that is not a compound file gives.
inline constexpr HResult kStgFileAlreadyExists = 0x80030050;
inline constexpr HResult kStgInvalidParameter = 0x80030057;
inline constexpr HResult kStgMediumFull = 0x80030070;
inline constexpr HResult kStgInvalidHeader = 0x800300FB;
inline constexpr HResult kStgInvalidName = 0x800300FC;
inline constexpr HResult kStgUnknown = 0x800300FD;
inline constexpr HResult kStgInvalidFlag = 0x800300FF;
// The file was changed by another program since it was opened or last committed here.
inline constexpr HResult kStgNotCurrent = 0x80030101;
inline constexpr HResult kStgReverted = 0x80030102;
inline constexpr HResult kStgCantSave = 0x80030103;
inline constexpr HResult kStgDocfileCorrupt = 0x80030109;
inline constexpr HResult kStgDocfileTooLarge = 0x80030111;

inline constexpr bool StgFailed(HResult hr) { return (hr & 0x80000000u) != 0; }

// The text of a status ("A share violation has occurred."); empty for a code outside the list.
std::wstring StorageErrorText(HResult hr);

// The status for an errno value of a failed file operation.
HResult StorageErrorFromErrno(int err);

}  // namespace fw
