// The images of a PDF as `pdfimages -list` (poppler-utils) shows them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct PdfImage {
  int width = 0;
  int height = 0;
  std::string encoding;  // "jpeg", "image", ...; the row's type for a mask ("smask")
  int object = 0;        // the PDF object holding it: equal for an image stored once
};

// One entry per row of the listing; empty when the tool fails.
std::vector<PdfImage> ListPdfImages(const std::string& pdfimages, const std::filesystem::path& pdf);

}  // namespace test
