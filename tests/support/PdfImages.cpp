/*
 * Runs the given pdfimages program and turns its column listing into records, splitting each row
 * at white space and keeping four of its fields.
 */
#include "support/PdfImages.h"

#include <sstream>

#include "support/OutsideTool.h"

namespace test {

std::vector<PdfImage> ListPdfImages(const std::string& pdfimages,
                                    const std::filesystem::path& pdf) {
  const ToolResult listed = RunTool({pdfimages, "-list", pdf.string()});
  std::vector<PdfImage> images;
  if (listed.status != 0) return images;
  std::istringstream lines(listed.out);
  std::string line;
  for (int row = 1; std::getline(lines, line); ++row) {
    if (row <= 2) continue;  // header and rule
    std::istringstream fields(line);
    std::string page, num, type, color, comp, bpc, interp;
    PdfImage image;
    fields >> page >> num >> type >> image.width >> image.height >> color >> comp >> bpc >>
        image.encoding >> interp >> image.object;
    // A row with too few columns, or with text where a number belongs, is skipped without ending
    // the listing.
    if (!fields) continue;
    if (type != "image") image.encoding = type;
    images.push_back(image);
  }
  return images;
}

}  // namespace test
