// The generator program started as a separate process by the tests that run it whole.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace test {

// Runs the generator program with the one parameter string "<output>|<job>|<template folder>",
// without a display, its standard error into errPath; its exit status (-1 when it did not end).
// env sets (or, over the display, brings back) variables of the test's environment; a folder
// given is the program's working folder.
[[nodiscard]] int RunGenerator(const std::string& exe, const std::string& parameters,
                               const std::filesystem::path& errPath,
                               const std::map<std::string, std::string>& env = {},
                               const std::filesystem::path& folder = {});

}  // namespace test
