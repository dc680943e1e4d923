// The product's data folders in the user's application-data folders, the search for the data
// folder of an earlier installed version, and the names of object categories.
#pragma once

#include <string>
#include <string_view>

class kGlobals;

namespace DiagramUtil {

// The display name of an object category: 1 "Form", 2 "Person", 3 "Incident", 4 "Circuit",
// 5 "Vehicle", any other "Unspecified".
std::wstring GetObjectCategoryName(int kind);

// Product name, a blank, the major version, a full stop and the minor version ("Pyrelta 8.0").
std::wstring GetProductFolderName(const kGlobals& globals);
// Roaming application-data folder + "\" + product folder name; nothing is created or tested.
std::wstring GetProductAppDataFolder(const kGlobals& globals);
// Local application-data folder + "\" + product folder name; nothing is created or tested.
std::wstring GetProductLocalAppDataFolder(const kGlobals& globals);

// One step back in the version history: both numbers are updated, the result is the version
// text that earlier versions used in their folder names ("7.25", "6", ...).
std::wstring StepBackVersion(int& major, int& minor);

// The newest existing data folder of an earlier version below the base folder, or empty. The
// globals' version texts are read with std::stoi, whose exceptions reach the caller.
std::wstring FindPreviousVersionDataFolder(const kGlobals& globals, std::wstring_view base);

}  // namespace DiagramUtil
