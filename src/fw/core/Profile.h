// The application's profile: the path of the INI file that settings are read from and written
// to. Empty means the program has no profile (reads give defaults, writes fail).
#pragma once

#include <string>

namespace fw {

class Profile {
 public:
  static std::wstring Path();
  static void SetPath(const std::wstring& path);
};

}  // namespace fw
