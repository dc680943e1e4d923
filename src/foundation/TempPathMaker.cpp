// Temporary-file paths for the foundation routines that need one.
#include "foundation/TempPathMaker.h"

#include <cwchar>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace TempPathMaker {
namespace {

// Makes temporary paths through an installed maker, or from random digits in the system's folder
// while none is set. Set and Make share that maker under one mutex, and both objects are built on
// first use, so calls during static initialisation work too.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

Maker& Installed() {
  static Maker maker;
  return maker;
}

// "tmp_<32 hex digits>.<extension>" in the system's temporary folder.
bool MakeInSystemTemp(std::wstring& path, std::wstring_view extension, std::wstring& error) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = fw::Utf8ToWide("No temporary folder: " + ec.message());
    return false;
  }
  std::random_device random;
  std::wstring name = L"tmp_";
  for (int i = 0; i < 4; ++i) {
    wchar_t digits[9];
    // Zero padding keeps each part at eight digits (0x2A gives 0000002A); the ninth place holds
    // the terminating null.
    std::swprintf(digits, 9, L"%08X", static_cast<unsigned>(random()));
    name += digits;
  }
  path = fw::FromPosixPath(folder / fw::ToPosixPath(name + L"." + std::wstring(extension)));
  return true;
}

}  // namespace

void Set(Maker maker) {
  std::lock_guard<std::mutex> guard(Lock());
  Installed() = std::move(maker);
}

bool Make(std::wstring& path, std::wstring_view extension, std::chrono::seconds lifetime,
          std::wstring& error) {
  error.clear();
  Maker maker;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // Copied so that the call runs outside the lock; a maker that itself calls Make or Set would
    // otherwise deadlock.
    maker = Installed();
  }
  const bool ok =
      maker ? maker(path, extension, lifetime, error) : MakeInSystemTemp(path, extension, error);
  if (!ok) path.clear();
  return ok;
}

}  // namespace TempPathMaker
