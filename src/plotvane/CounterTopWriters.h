// The counter top's writer (`kCtrTop::RenderSvg`): one "counterTop" group holding the counter's
// description as metadata (the sections' widths and the treated corners), the centre-line path,
// the outline and an invisible selection line over the centre lines.
//
// Writing changes nothing of the counter top: everything is read from its sections, corners and
// the derived lines and outline its last rebuild left. Registered for kCtrTop by
// RegisterCounterTopWriter (called by RegisterSvgWriters).
#pragma once

#include <string>

#include "plotvane/SvgWriters.h"

class kCtrTop;

namespace plotvane {

class kCtrTopWriter : public kShapeWriter {
 public:
  // The group after the current element, left current; the extents are not used.
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;

  // The centre lines as one path: a move-to, then a line-to per section, single blanks.
  [[nodiscard]] static std::wstring CentrePathData(const kCtrTop& top);
  // The "counterSegments" element and, with corner entries, the "corners" element, each as a
  // markup fragment.
  [[nodiscard]] static std::wstring SegmentsXml(const kCtrTop& top);
  [[nodiscard]] static std::wstring CornersXml(const kCtrTop& top);
};

void RegisterCounterTopWriter(kSvgWriterTable& table);

}  // namespace plotvane
