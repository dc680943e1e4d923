// The mask of a command line's secrets, for every text that may quote one: the log's command
// lines, the option parser's messages and the case-server request's values.
#pragma once

#include <string>
#include <string_view>

namespace cloud {

// The text with "********" in place of the value of each password option (abbreviated,
// misspelled, with one dash, percent-encoded, holding blanks or quotes: the whole value) and of
// the password in the user part of a server option's value ("--serverId user:secret@host").
[[nodiscard]] std::wstring MaskOptionSecrets(std::wstring_view text);

}  // namespace cloud
