// The return links of an added photo or video slide: every registered hotspot that names the
// slide is pointed at it, and a free return button of the slide is pointed back at the hotspot's
// slide and labelled with that slide's number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vex {

class FormItemInfoCls;
class Presentation;
class RunLog;
class Slide;
class StepLog;

// The return buttons of a photo or video slide: "ReturnToDiagram" first, then the numbered ones.
inline constexpr std::array<std::wstring_view, 6> kReturnButtons = {
    L"ReturnToDiagram", L"ReturnBtn2", L"ReturnBtn3", L"ReturnBtn4", L"ReturnBtn5", L"ReturnBtn6"};

// True when a return button of the slide at slideIndex (from 1) was set up (or its
// "ReturnToDiagram" attempted). A failing step is logged and the next runs.
bool AddReturnLinks(FormItemInfoCls& store, RunLog& log, Presentation& deck,
                    std::int32_t slideIndex);

// Registers a slide with count hotspots for the return links: the slide renamed "LinkSlide" and
// its id, then the entry count, slide name and names (each name ended by the delimiter)
// appended to the store's return links; each a step of steps.
void RegisterLinkSlide(StepLog& steps, FormItemInfoCls& store, Slide& slide, std::int32_t count,
                       const std::wstring& names);

}  // namespace vex
