// The options sheet "Spell Checking Options" and its four pages.
#pragma once

namespace fw::ui {
class Window;
}

// Runs the sheet over the installed manager's options and lists as the spell-check dialog's
// "Options..." does: on OK the pages go back into the options and lists and the options file is
// written; whatever the result, the known-word cache is emptied. Answers the sheet's result.
int RunSpellOptionsSheet(fw::ui::Window* parent);
