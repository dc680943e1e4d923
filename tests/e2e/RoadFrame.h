// What the end-to-end roads ask of the running program's frames: the active case frame, its
// case document and its File backstage. Header-only.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QTest>

#include <string>

#include "RoadDriver.h"
#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "frame/FrameCommon.h"
#include "frame/MainFrames.h"
#include "frame/FrameRibbon.h"
#include "frame/RibbonBar.h"
#include "frame/backstage/BackstageView.h"
#include "fw/ui/Backstage.h"
#include "fw/ui/WindowMessages.h"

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

// The case at the path is the active frame's document and no modal window is up.
inline bool CaseOpen(const QString& casePath) {
  return Modal() == nullptr && Document() != nullptr &&
         QString::fromStdWString(Document()->GetPathName()) == casePath;
}

// A click on the backstage's entry, enabled as the backstage shows it.
inline void ClickBackstageEntry(unsigned id) {
  CBackstageView* backstage = Backstage();
  backstage->UpdateEntries();
  fw::ui::BackstageEntry* entry = backstage->FindEntry(id);
  Expect(entry != nullptr && entry->enabled, "backstage entry " + std::to_string(id) + " enabled");
  const fw::Rect rect = backstage->EntryRect(backstage->IndexOf(entry));
  const QPoint at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  // The pointer comes over the entry, which lights up, and clicks it. The three events go
  // straight to the backstage one after the other: a move from the display in between (its real
  // pointer, or one Qt sends when a widget shows or hides) would take the light off the entry.
  QWidget* widget = backstage->Widget();
  const auto send = [widget, at](QEvent::Type type, Qt::MouseButton button,
                                 Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
  Expect(backstage->GetHighlighted() == entry, "backstage entry " + std::to_string(id) + " lit");
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

// Closes the backstage when it is open and asks the active frame to close.
inline void CloseFrame() {
  if (BackstageOpen()) Backstage()->Close();
  Expect(Frame()->PostMessage(fw::ui::msg::kClose), "the frame takes the close");
}

}  // namespace road
