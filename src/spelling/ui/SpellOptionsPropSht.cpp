#include "spelling/ui/SpellOptionsPropSht.h"

int RunSpellOptionsSheet(fw::ui::Window* /*parent*/) { return -1; }
