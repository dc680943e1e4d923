// Points in test failure messages as "(x, y)".
#pragma once

#include <ostream>

#include "foundation/SPoint.h"

inline void PrintTo(const SPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
