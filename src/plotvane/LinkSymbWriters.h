// The writers of the link symbol (kLinkSymb) and the lasso (kLasso).
//
// A link symbol is written as an attachment marker for the editor: an outer group tagged as an
// image or a document attachment, a core group with the members' frame rectangle, a content
// group with the members written as a symbol under the placement transform, the label and the
// resize and attachment metadata. Apart from its writer, its empty extent and its type name it
// answers as the placed symbol's writer (the writer registered for kRSymb), broadcasts too.
// Writing works on clones of the members: the symbol keeps its record.
//
// A lasso writes nothing and has no extent.
//
// Registered for kLinkSymb and kLasso by RegisterLinkSymbWriters (called by
// RegisterSvgWriters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotvane/SvgWriters.h"

class kLinkSymb;
class kMatrix;

namespace plotvane {

// A label place found among a symbol's members.
struct SymbolLabelLayout {
  // Left, top, right, bottom (y up); all 0 without a label.
  LRect box;
  // Bit 0x4 of the label member's flag word 5.
  bool labelFlag = false;
};

class kLinkSymbWriter : public kShapeWriter {
 public:
  // The outer group after the current element, which it leaves current; the extents are not
  // grown.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "rectangularsymbol".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // Empty.
  [[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override;
  // The placed symbol's writer's answers.
  [[nodiscard]] int Qry_SvgVersion(const kShape& shape) const override;
  bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                   double& rotation) const override;
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;
  [[nodiscard]] bool Qry_RaiseOverStreets(const kShape& shape) const override;
  // The model has already renamed the attachment; then as the placed symbol's writer.
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override;

  // "imageAttachment" when the Source property (without case) holds "camera", or holds no
  // "arrow" and there are more than two members; else "documentAttachment".
  [[nodiscard]] static std::wstring AttachmentAgent(const kShape& shape, std::size_t memberCount);
  // The label place: the first member wrapping a closed figure whose "TxtPosn" is 5, its box
  // centred on its figure's bounds (sides (size + 1) / 2 from the centre). False without one.
  static bool Qry_LabelLayout(const kShapeColl& members, SymbolLabelLayout& layout);
  // The union of the members' bounding rectangles, empty ones skipped; all 0 for none.
  [[nodiscard]] static LRect MembersUnion(const kShapeColl& members);
  // "matrix(a,b,c,d,e,f)" of the first two columns of each row, six significant digits; empty
  // for the identity.
  [[nodiscard]] static std::wstring MatrixText(const kMatrix& matrix);
};

class kLassoWriter : public kShapeWriter {
 public:
  // Nothing: no element, no metadata, no extent.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // Empty.
  [[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override;
};

// Registers the writers above.
void RegisterLinkSymbWriters(kSvgWriterTable& table);

}  // namespace plotvane
