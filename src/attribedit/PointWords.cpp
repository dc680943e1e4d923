/*
 * Picks the list of point words by reference; with neither globals nor settings at hand, it
 * answers a static empty list that outlives the call.
 */
#include "attribedit/PointWords.h"

#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

const std::vector<std::wstring>& PointWords() {
  static const std::vector<std::wstring> none;
  if (const kGlobals* globals = kGlobalOptions::Current();
      globals != nullptr && !globals->pointUnitNames.empty())
    return globals->pointUnitNames;
  if (const CKVSettings* settings = CKVSettings::Instance()) return settings->PointNames();
  return none;
}
