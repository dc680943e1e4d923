#include "spelling/SpellMgr.h"
