// The words a typed point size may end in: the locale's when it names any, else the settings'.
#pragma once

#include <string>
#include <vector>

[[nodiscard]] const std::vector<std::wstring>& PointWords();
