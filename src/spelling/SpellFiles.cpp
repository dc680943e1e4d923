#include "spelling/SpellFiles.h"
