// Loading the job file into the form item store: the header (counts, language file, output
// name), the form item sections with the list of template slides, and the media sections.
// Counts that are no 16-bit number, and records the store refuses, throw vex::VexError; a save
// that answers false is logged and loading goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class ErrorClass;
class FormItemInfoCls;
class frmProgressBar;

struct JobHeader {
  std::int16_t formTextCount = 0;
  std::int16_t photoCount = 0;
  std::int16_t videoCount = 0;
  std::int16_t diagramCount = 0;
  std::int16_t customImageCount = 0;
  std::wstring stringFile;
};

// Reads the header into header, in the order diagrams, photos, videos, form items, custom
// images, language file; outputPath is replaced by [HostApp] DKVFileName when the job gives one
// (an empty value too). A relative name is taken from the job file's folder. A name in the
// template folder (or the folder itself), the job file, or anything but a regular file where a
// file is there is refused with one line in the log, and outputPath stays. A count that fails
// throws and leaves what was read before it.
void ReadJobHeader(std::wstring_view jobIni, JobHeader& header, std::wstring& outputPath,
                   std::wstring_view templateFolder, ErrorClass& log);

struct FormItemsLoaded {
  // Template file names of the slide selectors; element 0 holds nothing, entries 1 ... N.
  std::vector<std::wstring> slideTemplates{std::wstring()};
  bool tableWithoutSlide = false;
  // The loading position after the form items.
  std::int16_t position = 0;
};

// InitializeContainers, then the form items, with UpdatePB(i, 0, total, 10) before each.
[[nodiscard]] FormItemsLoaded LoadFormItems(FormItemInfoCls& store, ErrorClass& log,
                                            std::wstring_view jobIni, std::int16_t formTextCount,
                                            std::int16_t total, frmProgressBar& progress);

// Photos, videos, diagrams, custom images and the logo, the position running on from the form
// items.
void LoadMediaItems(FormItemInfoCls& store, ErrorClass& log, std::wstring_view jobIni,
                    const JobHeader& header, std::int16_t total, frmProgressBar& progress,
                    std::int16_t& position);

}  // namespace vex
