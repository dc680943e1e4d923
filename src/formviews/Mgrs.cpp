// MGRS texts of geographic points.
#include "formviews/FormEditors.h"

std::wstring MgrsText(double /*latitude*/, double /*longitude*/) { return {}; }
