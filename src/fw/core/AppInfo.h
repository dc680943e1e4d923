// The application's name as the framework holds it.
#pragma once

#include <string>

namespace fw {

class AppInfo {
 public:
  // The name set by the application, else the executable's file name without extension.
  static std::wstring Name();
  static void SetName(const std::wstring& name);
};

}  // namespace fw
