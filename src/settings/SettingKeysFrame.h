// Profile settings of one area. The main frame: window placement, docking panes, ribbon options and
// the help pages. settings/SettingKeys.h lists them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [Settings]
// "flags,show,left,top,right,bottom"
inline constexpr TextSetting kWindowPlacement{L"Settings", L"WindowPlacement", L""};

// [Evidence]: not 0 puts the Evidence command into the ribbon's Add group.
inline constexpr IntSetting kEvidenceEnabled{L"Evidence", L"EvidenceEnabled", 0};

// [DockingPanes]: the main frame's pane states (1 pinned, 0 auto-hidden) under the pane id.
inline constexpr IntSettingFamily kDockingPaneState{L"DockingPanes", L"", 1};

// [ProductVideo]: the page the product-video command opens; empty opens kProductVideosPage.
inline constexpr TextSetting kProductVideoUrl{L"ProductVideo", L"ProductVideoUrl", L""};
// [ProductLinks]: the web pages of the help commands.
inline constexpr TextSetting kProductPage{L"ProductLinks", L"ProductPage",
                                          L"https://www.pyrelta.example/product"};
inline constexpr TextSetting kTrainingVideosPage{L"ProductLinks", L"TrainingVideosPage",
                                                 L"https://www.pyrelta.example/training"};
inline constexpr TextSetting kContactPage{L"ProductLinks", L"ContactPage",
                                          L"https://www.pyrelta.example/contact"};
inline constexpr TextSetting kProductVideosPage{L"ProductLinks", L"ProductVideosPage",
                                                L"https://www.pyrelta.example/videos"};

}  // namespace setting
