// One dynamic row of a form page on its way onto merged host pages: the row's own shapes and
// clones of its form's headers and footers, placed into the "MERGEHOST" area of the current host
// page by OutputOnPage.
//
// Header and footer sections are clones moved so that their top lies at 0; the row content keeps
// its place on the source page. The builder owns its shapes until they are placed (moved onto
// the host's "Form Lines" and "Form Entry" layers, or cloned there while the row continues);
// whatever is left goes with the builder. A continuing row is placed on at most 100 pages.
// Rectangles are y up (top above bottom); heights are top - bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"

class kDrawing;
class kFormRowHelper;
class kShape;
class kScale;
namespace fw {
class DeviceContext;
}

class kDynRowContentOutputBuilder : public fw::Serializable {
  FW_DECLARE_DYNAMIC(kDynRowContentOutputBuilder)

 public:
  // The placement that ends a row which would continue further.
  static constexpr int kMaxPagesPerRow = 100;

  using Shapes = std::vector<std::unique_ptr<kShape>>;
  struct Section {
    Shapes lines;
    Shapes entries;
    LRect rect;
  };

  kDynRowContentOutputBuilder() = default;
  ~kDynRowContentOutputBuilder() override;
  kDynRowContentOutputBuilder(const kDynRowContentOutputBuilder&) = delete;
  kDynRowContentOutputBuilder& operator=(const kDynRowContentOutputBuilder&) = delete;

  // Takes the row of the source page: its page breaks (from its anchor), the page's names and
  // labels, clones of the form's sections and of the row's shapes. A row that is one rich-text
  // item gets height 0 (its text flows over the space left on the page).
  void Init(kDrawing& source, fw::DeviceContext& printer, kFormRowHelper& row, int first, int last);
  // Places the row with its headers under in.top and its footers into the host page; out is the
  // area left (its top under what was placed, its bottom above a placed page footer). Answers 1
  // when the row continues and must be placed again on a new page.
  int OutputOnPage(kDrawing& host, fw::DeviceContext& printer, int atTop, int lastOfSource,
                   int withPageFooter, const LRect& in, LRect& out);
  // Adds the shapes, or their clones, moved by (dx, dy) to the host's "Form Lines" and "Form
  // Entry" layers; items linked (84) to dropName (letter case ignored, when not empty) are
  // deleted instead. Without clone the arrays end empty.
  static void PlaceSectionShapes(Shapes& lines, Shapes& entries, bool clone,
                                 const std::wstring& dropName, kDrawing& host, std::int32_t dx,
                                 std::int32_t dy);
  // Lays the row's rich-text item out into the area of the host page. While the text continues a
  // clone showing this page's part goes to the host, the item keeps its next start character
  // (1201) and used is all zeros; answers 1. When the text fits the item itself goes to the host
  // in a box at the area's top (reported in used), the row's other shapes are deleted; answers
  // 0. Answers 0 at once without a rich-text item.
  int FitRowRichText(Shapes& lines, Shapes& entries, kDrawing& host, fw::DeviceContext& printer,
                     const LRect& area, LRect& used);
  // Deletes the shapes; the array ends empty.
  static void DeleteShapes(Shapes& shapes);

  std::wstring sourceName;
  std::wstring nameInFormset;
  std::wstring navLabel;
  std::wstring label;
  Section pageHeader;
  Section initialHeader;
  Section rowHeader;
  Section content;
  Section rowFooter;
  Section pageFooter;
  int isFirst = 0;
  int isLast = 0;
  int pageBreakBefore = 0;
  int pageBreakAfter = 0;
  int singleRichText = 0;
  int outputCount = 0;
  kDrawing* currentHost = nullptr;

 protected:
  // Lays the rich-text item out from the start character: the first character that does not
  // fit, -1 when all fits.
  virtual int LayoutRichText(kShape& text, fw::DeviceContext& printer, std::int32_t start);

 private:
  // The host page's scale the row's rich text is laid out with.
  const kScale* layoutScale_ = nullptr;
};
