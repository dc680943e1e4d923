// The articulated symbol as SVG (registered for kArtic): a "g" (agent "articulating") with the
// shape style, the source and class metadata and the txt keys, holding the "core" group (the
// control rectangle of the recentred parts, "transform" = the symbol's placement), the
// "projection" group of the leader (when it hangs at a pin and carries a handle), the "content"
// group with one "articulatingNode" per part (segments with their pin, handle, parent, edge
// distances and rotation, each with its own node matrix), and the label's text box. In symbol
// mode (directly in a layer named "Symbol") no transform is written. The symbol is not changed:
// parts are cloned and joints copied. The node matrix walk stops at a repeated ancestor, so a
// joint loop read from a file ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"
#include "model/geom/Matrix.h"
#include "plotvane/SvgWriters.h"

class kArticConn;
class kArticEvent;
class kLnWrap;
class kShapeManager;

namespace plotvane {

// The label part's box and text placement.
struct ArticLabel {
  LRect box;
  double angle = 0.0;
  bool shrink = false;
  // "noRotate", "noInvert" or "withShape".
  std::wstring rotationRule;
  // "full", "shrink" or empty.
  std::wstring sizeMode;
};

class kArticWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "articulatingsymbol".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // 2.
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override;
  // The base keys, then the source-file key.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;

  // The part's node matrix from the symbol-level matrix: its segment ancestors' turns and its
  // own, each about its mapped pin; rotation is the sum of its own turn records, scale 1.
  static void NodeMatrix(const std::vector<kArticConn>& joints,
                         const std::vector<const kArticEvent*>& events, const kMatrix& m,
                         std::int32_t part, double& rotation, double& scale, kMatrix& out);
  // The first figure wrapper whose "TxtPosn" reads 5 and whose figure gives an oriented box.
  static bool FindArticLabel(const kShapeManager& parts, ArticLabel& label);
  // The member with the id when it is a line shape; null for none and for id 0.
  [[nodiscard]] static kLnWrap* FindLnWrapById(const kShapeManager& parts, std::int32_t id);
};

void RegisterArticWriters(kSvgWriterTable& table);

}  // namespace plotvane
