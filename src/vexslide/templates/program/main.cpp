// vexslide_templates: makes the shipped slide templates, band graphic and report page templates.
// Arguments: the description file and the folder to write the files into (made when missing);
// exit status 0 when all were made.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "vexslide/templates/ReportTemplates.h"
#include "vexslide/templates/TemplateDescription.h"
#include "vexslide/templates/TemplateMaker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vexslide_templates <description> <output folder>\n");
    return 2;
  }
  try {
    const std::filesystem::path folder(argv[2]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      std::fprintf(stderr, "vexslide_templates: cannot make %s: %s\n", argv[2],
                   ec.message().c_str());
      return 1;
    }
    const auto templates =
        vex::TemplateDescription::Read(fw::FromPosixPath(std::filesystem::path(argv[1])));
    vex::TemplateMaker::MakeAll(templates, fw::FromPosixPath(folder));
    vex::ReportTemplates::MakeAll(templates, fw::FromPosixPath(folder));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexslide_templates: %s\n", error.what());
    return 1;
  }
}
