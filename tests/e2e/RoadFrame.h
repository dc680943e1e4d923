// What the end-to-end roads ask of the running program's frames: the active case frame, its
// case document and its File backstage. Header-only.
#pragma once

#include <QTest>

#include "RoadDriver.h"
#include "app/AppCommon.h"
#include "frame/FrameCommon.h"
#include "frame/MainFrames.h"
#include "frame/FrameRibbon.h"
#include "frame/RibbonBar.h"
#include "frame/backstage/BackstageView.h"

namespace road {

inline CFrameCommon* Frame() {
  auto* frames = dynamic_cast<MainFrames*>(CAppCommon::Current()->CaseFramesOf());
  return frames != nullptr ? frames->ActiveFrame() : nullptr;
}

inline CDravelinDoc* Document() {
  CFrameCommon* frame = Frame();
  return frame != nullptr ? frame->GetActiveCaseDocument() : nullptr;
}

inline CBackstageView* Backstage() {
  CFrameCommon* frame = Frame();
  return frame != nullptr && frame->Ribbon() != nullptr ? frame->Ribbon()->Backstage() : nullptr;
}

inline bool BackstageOpen() {
  CBackstageView* backstage = Backstage();
  return backstage != nullptr && backstage->IsOpen();
}

// A click on the ribbon's system button, which opens the backstage.
inline void OpenBackstage() {
  fw::ui::RibbonControl* button = Frame()->Ribbon()->Bar()->SystemButton();
  Expect(button != nullptr && button->Widget() != nullptr && button->Widget()->isVisible(),
         "the ribbon's system button");
  QTest::mouseClick(button->Widget(), Qt::LeftButton, Qt::NoModifier,
                    button->Widget()->rect().center());
}

}  // namespace road
