// Default bodies of the closed figures.
#include "model/figure/ClosedFigure.h"

FW_IMPLEMENT_DYNAMIC(closedFigure, kFigure)

std::wstring closedFigure::Qry_TypeTag() const { return std::wstring(); }
