// One run of the slide-deck generator: from the parameter string "<output>|<job file>|<template
// folder>" to the saved deck, the run log beside the job file and the message boxes. The run is
// a straight sequence of steps; the step guard (StepGuard.h) gives each stretch its failure
// regime.
#pragma once

#include <string>
#include <string_view>

namespace vex {

struct RunSetting {
  // The program's own folder (the template folder when the parameter string names none).
  std::wstring programFolder;
  // "major.minor.revision".
  std::wstring versionText;
};

// Runs the generator; true when a deck was saved under the output name.
[[nodiscard]] bool RunGenerator(std::wstring_view parameterString, const RunSetting& setting);

// The language strings of the run, by key, with their English defaults.
[[nodiscard]] std::wstring RunString(std::wstring_view stringFile, std::wstring_view key);

}  // namespace vex
