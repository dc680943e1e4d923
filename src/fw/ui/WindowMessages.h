// Message numbers of the window layer, numbered as the platform the program was written for
// numbers them, and the packing of their parameters; the one home of every message number the
// program uses. The program's private messages (1724 to 1903) keep their own numbers and are
// passed through untouched.
#pragma once

#include <cstdint>

namespace fw::ui::msg {

constexpr unsigned kDestroy = 0x0002;
constexpr unsigned kSize = 0x0005;
constexpr unsigned kSetFocus = 0x0007;
constexpr unsigned kKillFocus = 0x0008;
constexpr unsigned kPaint = 0x000F;
constexpr unsigned kClose = 0x0010;
constexpr unsigned kActivateApp = 0x001C;
// Not sent by the window layer: Qt sets a widget's cursor itself (Window::SetCursor).
constexpr unsigned kSetCursor = 0x0020;
constexpr unsigned kWindowPosChanged = 0x0047;
constexpr unsigned kNotify = 0x004E;
constexpr unsigned kNcLButtonDown = 0x00A1;
constexpr unsigned kNcRButtonDown = 0x00A4;
constexpr unsigned kKeyDown = 0x0100;
constexpr unsigned kKeyUp = 0x0101;
constexpr unsigned kChar = 0x0102;
constexpr unsigned kSysKeyDown = 0x0104;
constexpr unsigned kSysKeyUp = 0x0105;
constexpr unsigned kCommand = 0x0111;
constexpr unsigned kTimer = 0x0113;
// From a scroll bar: wParam MakeWParam(kSb... code, position), lParam the ScrollBar*.
constexpr unsigned kHScroll = 0x0114;
constexpr unsigned kVScroll = 0x0115;
// A gesture: wParam the gesture id, lParam the address of a GestureInfo (Touch.h) valid during
// the call.
constexpr unsigned kGesture = 0x0119;
constexpr unsigned kMouseMove = 0x0200;
constexpr unsigned kLButtonDown = 0x0201;
constexpr unsigned kLButtonUp = 0x0202;
constexpr unsigned kLButtonDblClk = 0x0203;
constexpr unsigned kRButtonDown = 0x0204;
constexpr unsigned kRButtonUp = 0x0205;
constexpr unsigned kRButtonDblClk = 0x0206;
constexpr unsigned kMButtonDown = 0x0207;
constexpr unsigned kMButtonUp = 0x0208;
constexpr unsigned kMButtonDblClk = 0x0209;
constexpr unsigned kMouseWheel = 0x020A;
constexpr unsigned kCaptureChanged = 0x0215;
// Touch input: wParam the number of points, lParam the address of a TouchInputs (Touch.h) valid
// during the call.
constexpr unsigned kTouch = 0x0240;
// The mouse left the widget (wParam 0, lParam 0).
constexpr unsigned kMouseLeave = 0x02A3;
// First message number free for the program; numbers below are the window layer's own.
constexpr unsigned kUser = 0x0400;
constexpr unsigned kFirstPrivate = 1724;
constexpr unsigned kLastPrivate = 1903;
// To a frame: a docking-pane notification; wParam kPaneAction with a DockingPaneAction* in
// lParam. The frame answers 1.
constexpr unsigned kDockingPaneNotify = 10925;
constexpr std::uintptr_t kPaneAction = 4;
// Private messages: to a frame, show the start-up prompt when due; to the main window, the
// printer changed and cached print data is dropped.
constexpr unsigned kStartupPrompt = 1725;
// The same message as the idle refresh that views pass on to their bars.
constexpr unsigned kIdleRefresh = kStartupPrompt;
constexpr unsigned kPrinterChanged = 1731;
// To the attachment view: an icon strip it owns was clicked (wParam 0 left press, 1 left
// release, 2 right press, 3 right release, 4 double click; lParam the strip); open (1776) or save
// (1777) the attached file; save the picture (1779, wParam 1 as attached, else annotated).
constexpr unsigned kIconStripNotice = 1729;
constexpr unsigned kOpenAttachment = 1776;
constexpr unsigned kSaveAttachment = 1777;
constexpr unsigned kSaveAttachmentImage = 1779;
// To a colour picker's parent: the user chose a colour (wParam the picker's colour role).
constexpr unsigned kColorPicked = 1735;
// Private messages of the form entry window (wParam an editor's index unless said otherwise).
// 1751 open the editor (lParam null or an owned fw::Point of the click), 1752 end it, 1753 and
// 1754 the next or previous editable editor, 1755 and 1756 the same item in the next or previous
// row, 1769 redraw the focus frame, 1780 to the window's descendants after a scroll, 1835 the
// test-data fill (lParam the number), 1806 an icon button's enabled state again, 1807 an item's
// script event, 1841 a spell-checking edit redraws its marks.
constexpr unsigned kFormActivateEditor = 1751;
constexpr unsigned kFormDeactivateEditor = 1752;
constexpr unsigned kFormNextEditor = 1753;
constexpr unsigned kFormPrevEditor = 1754;
constexpr unsigned kFormNextRowItem = 1755;
constexpr unsigned kFormPrevRowItem = 1756;
constexpr unsigned kFormRedrawFocusFrame = 1769;
constexpr unsigned kFormScrolled = 1780;
constexpr unsigned kFormTestData = 1835;
constexpr unsigned kFormButtonEnable = 1806;
constexpr unsigned kFormScriptEvent = 1807;
constexpr unsigned kSpellRedraw = 1841;
// Button actions posted to the form entry window (wParam the editor's index, lParam the
// button's right and bottom edges): 1784 calendar, 1785 current time, 1786 date and time
// dialog, 1787 GPS capture, 1788 insert forms, 1789 and 1790 remember and forget values, 1791
// and 1792 remember and load a row group, 1793 item menu, 1796 command line, 1797 custom image,
// 1798 insert text, 1799 row button, 1801 insert row at bottom, 1802 clone row, 1803 delete row,
// 1804 and 1805 remember and restore a row; 1794 and 1795 row commands of a recalculation; 1808
// a GPS capture's result.
constexpr unsigned kFormCalendar = 1784;
constexpr unsigned kFormCurrentTime = 1785;
constexpr unsigned kFormDateTimeDialog = 1786;
constexpr unsigned kFormGpsCapture = 1787;
constexpr unsigned kFormInsertForms = 1788;
constexpr unsigned kFormRememberValues = 1789;
constexpr unsigned kFormForgetValues = 1790;
constexpr unsigned kFormRememberRowGroup = 1791;
constexpr unsigned kFormLoadRowGroup = 1792;
constexpr unsigned kFormItemMenu = 1793;
constexpr unsigned kFormRecalcRowCommand = 1794;
constexpr unsigned kFormRecalcRowAdd = 1795;
constexpr unsigned kFormCommandLine = 1796;
constexpr unsigned kFormCustomImage = 1797;
constexpr unsigned kFormInsertText = 1798;
constexpr unsigned kFormRowButton = 1799;
constexpr unsigned kFormInsertRowAtBottom = 1801;
constexpr unsigned kFormCloneRow = 1802;
constexpr unsigned kFormDeleteRow = 1803;
constexpr unsigned kFormRememberRow = 1804;
constexpr unsigned kFormRestoreRow = 1805;
constexpr unsigned kFormGpsResult = 1808;
// The validation bar to its form entry view: go to the finding's item (wParam a const
// kValidationItem* valid during the call, lParam 0).
constexpr unsigned kValidationGoTo = 1770;
// Code-list combo: a row was chosen (wParam the row, lParam how: 0 F12, 1 list click, 2 arrow
// key, 3 completion); switch to the full list. A link control's click to its parent (wParam the
// control id).
constexpr unsigned kComboRowChosen = 1764;
constexpr unsigned kComboFullList = 1873;
constexpr unsigned kLinkClicked = 1749;
// To the main frame: open a viewport's content (wParam 16 drawing view, 32 rich text; lParam an
// owned std::string of JSON); leave the form forward or backward (wParam 1 or 0).
constexpr unsigned kFrameOpenViewport = 1748;
constexpr unsigned kFrameLeaveForm = 1819;
// The month calendar's selection notification (kNotify from control 1003).
constexpr unsigned kMcnSelect = 0xFFFFFD19;  // MCN_SELECT, -746
// Clipboard messages to the window with the keyboard focus.
constexpr unsigned kCut = 0x0300;
constexpr unsigned kCopy = 0x0301;
constexpr unsigned kPaste = 0x0302;

// First number of the messages the program's objects post to themselves and each other.
constexpr unsigned kApp = 0x8000;
// To a dialog: an arrow of its up-down control was pressed (wParam the control's id, lParam 1
// for up, -1 for down).
constexpr unsigned kUpDownDelta = kApp + 7;
// The rasterizer reported that it is online.
constexpr unsigned kRasterizerOnline = kApp + 1;
// Test hook PYRELTA_EXIT_WHEN_SHOWN: close the main window.
constexpr unsigned kTestHookClose = kApp + 2;
// The form entry window opens the newest of the 1751 requests delivered before this one.
constexpr unsigned kFormActivateNewest = kApp + 3;
// A case view asks its frame to show the backstage's Print page (the print preview).
constexpr unsigned kShowPrintPage = kApp + 4;
// The GPS reader kept a notice for the user.
constexpr unsigned kGpsNotice = kApp + 5;
// A folder run of the template database kept a message for the user.
constexpr unsigned kTemplateMessage = kApp + 6;
// A termination request; wParam tells its source.
constexpr unsigned kTerminate = kApp + 0x100;

// Key and button state carried by mouse messages.
constexpr unsigned kMkLButton = 0x01;
constexpr unsigned kMkRButton = 0x02;
constexpr unsigned kMkShift = 0x04;
constexpr unsigned kMkControl = 0x08;
constexpr unsigned kMkMButton = 0x10;

// One wheel notch.
constexpr int kWheelDelta = 120;

// Scroll-bar codes: the low word of a scroll message's wParam; the high word carries the position
// for kSbThumbPosition and kSbThumbTrack.
constexpr unsigned kSbLineUp = 0, kSbLineDown = 1, kSbPageUp = 2, kSbPageDown = 3,
                   kSbThumbPosition = 4, kSbThumbTrack = 5, kSbTop = 6, kSbBottom = 7,
                   kSbEndScroll = 8;

// Notification codes of controls carried in the high word of a command's wParam.
constexpr unsigned kButtonClicked = 0;

constexpr std::uintptr_t MakeWParam(unsigned low, unsigned high) {
  return (static_cast<std::uintptr_t>(high & 0xFFFFu) << 16) | (low & 0xFFFFu);
}
constexpr std::intptr_t MakeLParam(int low, int high) {
  return static_cast<std::intptr_t>(
      static_cast<std::uint32_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                 static_cast<std::uint32_t>(low & 0xFFFF)));
}
constexpr unsigned LowWord(std::uintptr_t value) { return static_cast<unsigned>(value & 0xFFFFu); }
constexpr unsigned HighWord(std::uintptr_t value) {
  return static_cast<unsigned>((value >> 16) & 0xFFFFu);
}
// The signed coordinates of a mouse message's lParam.
constexpr int XOf(std::intptr_t lParam) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}
constexpr int YOf(std::intptr_t lParam) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
}
// The signed wheel distance of a wheel message's wParam, in steps of kWheelDelta.
constexpr int WheelDeltaOf(std::uintptr_t wParam) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((wParam >> 16) & 0xFFFF));
}

}  // namespace fw::ui::msg
