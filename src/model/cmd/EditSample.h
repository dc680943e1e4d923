// What the property sheet commands share: the sample drawing the sheet's pages edit instead of
// the target, the sheet's page list, the line page's caption and the style chain's snapshots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/ModelForward.h"
#include "model/cmd/ShapeDialogs.h"

class kDrawing;
class kEventContext;
class kShape;
class kStyle;

struct EditSample {
  // Null when the sample could not be built (the target's layer is gone).
  std::unique_ptr<kDrawing> drawing;
  // From the sample drawing down to the sample shape.
  ShapeIdPath path;
};

// The sample drawing "Drawing1" with the owner's scale and attributes: for the drawing itself a
// layer "Layer1" with the sample square, for a layer a layer of its name and attributes with the
// square, for a shape such a layer with a clone of the shape.
[[nodiscard]] EditSample BuildEditSample(kDrawing& owner, const ShapeIdPath& path, kShape& target);
// The side of the sample square in the drawing's units: 25 feet at its scale, halves toward 0.
[[nodiscard]] std::int32_t SampleSquareSide(const kDrawing& drawing);
// The sheet's pages: the grid page (1025) first when the list does not name it, then the list.
[[nodiscard]] std::vector<unsigned> SheetPageIds(const std::vector<unsigned>& pageIds);
// The line page's tab caption for the edited shape: "Border" for figure shapes, "Stripes" for a
// street, "Stripe" for a free stripe, "Line" otherwise.
[[nodiscard]] unsigned LinePageCaptionId(kShape& target);
// The sheet over the sample for the target: the title, the sheet's pages, the line page's caption
// and the editor window's zoom; themed as the caller asks.
[[nodiscard]] PropertySheetRequest SheetRequest(const EditSample& sample, const std::wstring& title,
                                                const std::vector<unsigned>& pageIds,
                                                kShape& target, const kEventContext& context,
                                                bool themed);
// The whole style chain (the head and every node behind it) as a block, and back.
[[nodiscard]] std::unique_ptr<GlobalBlock> StyleToMemory(kStyle& style);
void StyleFromMemory(kStyle& style, const GlobalBlock& block);
