// Python's olefile as an outside reader of compound files: one line for the sector sizes, one for
// the root's class id, then one sorted line per element ("storage <path> <clsid>", "stream <path>
// <size> <sha256>").
#pragma once

#include <string>
#include <vector>

#include "support/TempTree.h"

namespace test {

// olefile's listing of the file (hashing only the streams named in only, all when empty), or
// the lines it printed and its exit code when it fails. Works in files of tree.
std::vector<std::string> OlefileListing(const TempTree& tree, const std::wstring& file,
                                        const std::vector<std::string>& only = {});

}  // namespace test
