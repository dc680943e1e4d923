// vexslide: builds a slide deck from a job file. One parameter string,
// "<output>|<job file>|<template folder>"; exit status 0 when a deck was saved.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "vexslide/run/GeneratorRun.h"
#include "vexslide/ui/WindowHalf.h"

#ifndef PYR_VERSION_TEXT
#define PYR_VERSION_TEXT "0.0.0"
#endif

int main(int argc, char** argv) {
  // The parameter string is the command line after the program name.
  std::wstring parameters;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) parameters += L' ';
    parameters += fw::FromPosixPath(std::filesystem::path(argv[i]));
  }
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  vex::RunSetting setting;
  setting.programFolder = ec ? std::wstring() : fw::FromPosixPath(self.parent_path());
  setting.versionText = fw::FromPosixPath(std::filesystem::path(PYR_VERSION_TEXT));
  try {
    const auto windowHalf = vex::ui::WindowHalf::InstallIfDisplay(argc, argv);
    return vex::RunGenerator(parameters, setting) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexslide: %s\n", error.what());
    return 1;
  }
}
