// What the form's focusable controls (the check box and the frame button) share when keys and
// focus changes reach them: the messages about their bound editor to the form entry window.
#pragma once

class QKeyEvent;
class QWidget;
class feItem;
class kWndFormEntry;

// Posts a message about the bound editor: wParam its index, lParam the editor.
void PostEditorMessage(kWndFormEntry& window, unsigned message, int index, feItem* item);

// Tab, Shift+Tab, Enter: the next or the previous editor (1753, 1754); true when the key was one
// of them. F6: the next-pane command (40047) to the window's parent frame, and false so that the
// key is handled as usual. Any other key: false.
bool PostMovingKey(kWndFormEntry& window, const QKeyEvent& key, int index, feItem* item);

// A control losing the focus while active repaints 4 pixels round itself in the window, ends its
// editor (1752) and is active no more.
void EndEditorOnFocusLoss(kWndFormEntry& window, const QWidget& control, int index, feItem* item,
                          bool& active);
