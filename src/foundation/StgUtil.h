// Compound-file routines of the document loaders: opening a compound file for reading, and
// packing the files that match a search pattern into a new compound file, one stream each.
#pragma once

#include <memory>
#include <string>

#include "foundation/Result.h"
#include "fw/core/Storage.h"

// The root storage of the file, opened for reading with exclusive access. On failure: none, and
// the error text names the activity, the path and the storage status's text (nothing is logged).
std::unique_ptr<fw::Storage> OpenCompoundFile(const std::wstring& path, std::wstring& errorText);

// As OpenCompoundFile, for a file many programs read at once (the shipped symbol library): other
// readers may hold it too; a writer holding it gives the share violation, and while it is held
// no one may write it.
std::unique_ptr<fw::Storage> OpenSharedCompoundFile(const std::wstring& path,
                                                    std::wstring& errorText);

// Packs every file that the pattern (a folder and a wildcard file name, * and ?, letter case
// ignored) matches into a new compound file at target, replacing any file there, in name order.
// Each stream is named by the file's stem, the name the document loaders open. A file is skipped
// when its stem is no valid stream name (over 31 characters, or holding / \ : !), when it cannot
// be read, or when its stream cannot be created (two files of one stem); each skipped file is
// logged and gets a visible entry in the result, whose code is then 0. No match writes nothing.
kResult PackFilesIntoCompoundFile(const std::wstring& pattern, const std::wstring& target);
