// Private window messages of the diagram editor views, numbered outside the program's range.
#pragma once

namespace svg {

// Posted: a page message for the host view; lParam owns an EditorMessage (fw::ui::PassOwned),
// which the receiver takes and frees.
inline constexpr unsigned kEditorMessage = 0x7FFF;
// A direct call on the loop's thread: lParam points at the sender's TelemetryRecord, which the
// host view fills; answers 0.
inline constexpr unsigned kEditorInfo = 0x7FFE;
// Sent by the main frame before it closes: 1 when storing the diagram failed.
inline constexpr unsigned kEditorBeforeClose = 0x7FFD;
// Sent for each key the page sees: 1 when the host takes the key.
inline constexpr unsigned kEditorKeyboardClaim = 0x7FFB;

}  // namespace svg
