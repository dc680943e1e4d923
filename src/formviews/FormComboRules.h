// The rules of the code-list combo's typing, as functions of the list and the texts: entries
// looked up by prefix, completion, typing held to the list, the short list of favourite codes,
// the row an opening editor shows and the text shown for a row. Letter case is ignored where
// the list is searched; the user's own texts are compared exactly.
//
// Modes: completion (ComboComplete) 0 none, 1 codes, 2 texts, 3 codes then texts; display
// (ComboEditShow) 1 codes, 2 texts, 3 code and text, 4 text and code, 0 as 2.
#pragma once

#include <string>

#include "settings/EditTable.h"

// A row of the list and the entry (code or text) that matched.
struct ComboEntryMatch {
  int row = -1;
  std::wstring entry;
};

// The first row whose code (mode 1) or text (mode 2) starts with the text, letter case ignored;
// mode 3 looks through all codes, then all texts. whole: the entry must equal the text. No row
// for mode 0 and other modes.
[[nodiscard]] ComboEntryMatch ComboFindEntry(const kEditTable& table, const std::wstring& text,
                                             int mode, bool whole);

// The box text looked up as the completion does: by prefix, and when nothing matches and the
// text ends in blanks, the text without them as a whole entry.
[[nodiscard]] ComboEntryMatch ComboLookUp(const kEditTable& table, const std::wstring& text,
                                          int mode);

// What a change of the box text completes to. The last typed text is what the user typed
// before the previous completion filled the box. The user adds characters when the new text is
// not its start (letter case ignored, so that taking the completed part away is deleting); then
// a match fills the box with its whole entry and selects what was added to the typed text.
// Deleting, or no match: no row, the text as it is.
struct ComboCompletion {
  int row = -1;
  std::wstring boxText;
  int selStart = 0;
  int selEnd = 0;
};
[[nodiscard]] ComboCompletion ComboComplete(const kEditTable& table, const std::wstring& text,
                                            const std::wstring& lastTyped, int mode);

// Whether a combo held to its list takes a typed character: the text it would make (before the
// selection, the character, after it) must start an entry under the completion mode. Mode 0
// takes nothing.
[[nodiscard]] bool ComboTypingFits(const kEditTable& table, const std::wstring& before, wchar_t c,
                                   const std::wstring& after, int mode);

// The short list: the rows of the full list whose code is one of the comma-separated codes
// (trimmed, empty ones dropped) or equals the last typed text, in list order, under the full
// list's name.
[[nodiscard]] kEditTable ComboShortList(const kEditTable& full, const std::wstring& codes,
                                        const std::wstring& lastTyped);

// The row an opening editor makes current: the row whose code is the last typed text, else the
// row whose text is the value text; -1 for none.
[[nodiscard]] int ComboCurrentRow(const kEditTable& table, const std::wstring& lastTyped,
                                  const std::wstring& valueText);

// The index of the code among the list's codes; -1 for an empty code or one not listed.
[[nodiscard]] int ComboRowOfCode(const kEditTable& table, const std::wstring& code);

// What the box shows for a row: its code in display mode 1, its text otherwise; empty for a
// row outside the list.
[[nodiscard]] std::wstring ComboShownText(const kEditTable& table, int row, int displayMode);

// The first row whose shown text is the text; -1 for none.
[[nodiscard]] int ComboRowShowing(const kEditTable& table, const std::wstring& text,
                                  int displayMode);
