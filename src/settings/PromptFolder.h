// The folder a file prompt opens in: the folder of the case's file, else the folder the kind of
// prompt keeps (the PDF folder, say), else the default case folder ([Save] DefaultFolder), else
// the user's home folder. A folder that does not exist is passed over.
#pragma once

#include <string>
#include <string_view>

// casePath is the case's file (empty for a new case); kindFolder the prompt's own folder
// setting (empty for none).
[[nodiscard]] std::wstring InitialPromptFolder(std::wstring_view casePath,
                                               std::wstring_view kindFolder = {});
