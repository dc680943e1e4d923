#include "spelling/SpellDictionary.h"
