#include "spelling/SpellOptions.h"
