// The return links of an added photo or video slide: every registered hotspot that names the
// slide is pointed at it, and a free return button of the slide is pointed back at the hotspot's
// slide and labelled with that slide's number.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;

// True when a return button of the slide at slideIndex (from 1) was set up (or its
// "ReturnToDiagram" attempted). A failing step is logged and the next runs.
bool AddReturnLinks(FormItemInfoCls& store, RunLog& log, Presentation& deck,
                    std::int32_t slideIndex);

}  // namespace vex
