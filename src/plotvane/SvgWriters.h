// The writer table: the library's own operations of the model's classes, kept out of the model.
// Each model class that writes SVG has one writer class here, registered for the class in
// RegisterSvgWriters; a shape (or figure) is answered by the writer of its nearest registered
// class along its run-time class chain, as a virtual call would be. kShape and kFigure always
// have one (the base behaviour), so every lookup answers.
//
// In the library's words, `kCfWrap::RenderSvg` is the RenderSvg of the writer registered for
// kCfWrap. Bounds, texts, flags and properties are asked of the model; only what the model
// lacks lives here. The table is filled once per process (before any conversion) and then only
// read, from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "model/geom/LRect.h"

class kFigure;
class kShape;
class kShapeColl;
class ksText;
struct kParentResources;
namespace fw {
struct RuntimeClass;
class XmlDocument;
}  // namespace fw

namespace plotvane {

class SvgWriteContext;

// The SVG operations of a shape class. The base answers as kShape does.
class kShapeWriter {
 public:
  virtual ~kShapeWriter() = default;

  // Writes the shape's elements (base: nothing) and grows the extents rectangle by them.
  virtual void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                         LRect& extents) const;
  // The SVG type name; base "shape".
  [[nodiscard]] virtual std::wstring Qry_SvgType(const kShape& shape) const;
  // The writer version WriteShapeStyle puts into "nversion"; base 1.
  [[nodiscard]] virtual int Qry_SvgVersion(const kShape& shape) const;
  // The text box and its rotation (radians) for an effective text style; base none (false).
  virtual bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                           double& rotation) const;
  // The bounding rectangle grown by the text box (turned about its centre when rotated); the
  // effective text style is resolved through the parent chain.
  [[nodiscard]] virtual LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const;
  // Appends "/*/" + type name (the class name when the type is "shape"), then the style
  // chain's metric paths.
  virtual void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const;
  // Whether the street layer may lift the shape above the streets; base true.
  [[nodiscard]] virtual bool Qry_RaiseOverStreets(const kShape& shape) const;
  // The library's named broadcasts the model does not know ("DGM_FIX_TEXT_HEIGHT",
  // "GET_SHAPE_METRICS"); overrides handle their own first, then call the base.
  virtual void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                              kBroadcastResources& payload) const;

  // ---- Non-virtual helpers of the base ----

  // "/*/" + type + "/sourcefile/" + the XML-safe FileName stem, when there is one.
  void AddSourceFileMetricKey(const kShape& shape, std::vector<std::wstring>& keys) const;
  // "GET_SHAPE_METRICS": counts the shape's keys in the payload's metrics document.
  void CountMetricKeys(const kShape& shape, kBroadcastResources& payload) const;
  // "DGM_FIX_TEXT_HEIGHT": an own negative font height h becomes |round(f x h)|.
  static void DgmFixTextHeight(kShape& shape, const std::wstring& factorText);
  // "noRotate", "noInvert" or "withShape" from flag word 1 (masks 0x10 and 0x20).
  [[nodiscard]] static std::wstring TextRotationMode(const kShape& shape);
  // Property 116: 5 "none", 10 "proportional", else "all".
  [[nodiscard]] static std::wstring ResizeHandleTypeText(const kShape& shape);
  // Property 117: 5 "fixed", 15 "unlocked", else "locked".
  [[nodiscard]] static std::wstring StretchLimitsText(const kShape& shape);
};

// The SVG operations of a figure class (the figure writer contract). The base writes nothing.
class kFigureWriter {
 public:
  virtual ~kFigureWriter() = default;

  // Adds the figure's element as the next child of the current element ("trv-role" = role when
  // not empty) and leaves it current; never leaves the owner's element.
  virtual void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                         std::wstring_view role) const;
  // Appends the figure's path data, starting with its own move-to.
  virtual void AppendSvgPathData(const kFigure& figure, std::wstring& path) const;
  // Appends the path data of the part between two distances from the start.
  virtual void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                                  double to) const;
  // The offset attributes of an outline on the current element of another document (a street
  // stripe's metadata); base nothing.
  virtual void WriteOffsetMetadata(const kFigure& figure, fw::XmlDocument& markup) const;
  // The library's type name of a closed figure (the figure shape's metric keys): base the
  // model's tag, "closedfigure" when the model has none; an outline figure answers its class
  // tag.
  [[nodiscard]] virtual std::wstring Qry_TypeTag(const kFigure& figure) const;
};

class kSvgWriterTable {
 public:
  kSvgWriterTable();
  ~kSvgWriterTable();
  kSvgWriterTable(const kSvgWriterTable&) = delete;
  kSvgWriterTable& operator=(const kSvgWriterTable&) = delete;

  // The process's table, filled by RegisterSvgWriters on first use.
  [[nodiscard]] static kSvgWriterTable& Library();

  // A later registration for the same class replaces the earlier one.
  void Register(const fw::RuntimeClass& cls, std::unique_ptr<kShapeWriter> writer);
  void Register(const fw::RuntimeClass& cls, std::unique_ptr<kFigureWriter> writer);
  // The writer of the nearest registered class of the object's chain.
  [[nodiscard]] const kShapeWriter& Find(const kShape& shape) const;
  [[nodiscard]] const kFigureWriter& Find(const kFigure& figure) const;
  // The shape writer of the nearest registered class of the class's chain.
  [[nodiscard]] const kShapeWriter& FindShapeWriter(const fw::RuntimeClass& cls) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Every writer of the library, in one place.
void RegisterSvgWriters(kSvgWriterTable& table);

// Sends the library's own broadcasts of a payload to the writer table.
[[nodiscard]] const kBroadcastExtension& SvgBroadcasts();
// Puts SvgBroadcasts on a payload the library sends down the model.
void PrepareBroadcastPayload(kBroadcastResources& payload);

// ---- Dispatch through the library's table (the Parts' virtual calls) ----

void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents, LRect& extents);
[[nodiscard]] std::wstring Qry_SvgType(const kShape& shape);
[[nodiscard]] int Qry_SvgVersion(const kShape& shape);
bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box, double& rotation);
[[nodiscard]] LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents);
void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys);
[[nodiscard]] bool Qry_RaiseOverStreets(const kShape& shape);
void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
               std::wstring_view role);
void AppendSvgPathData(const kFigure& figure, std::wstring& path);
void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from, double to);
[[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure);
void WriteOffsetMetadata(const kFigure& figure, fw::XmlDocument& markup);

// ---- Extents and collections as the writers see them ----

// The extents rule of every writer: an empty rectangle (all four sides 0) becomes the
// rectangle; any other grows to cover it.
void GrowExtents(LRect& extents, const LRect& rect);

// `kShapeColl::RenderMembersSvg`: one chain entry, set to each member in turn around its
// RenderSvg; popped on every way out.
void RenderMembersSvg(const kShapeColl& members, SvgWriteContext& context,
                      kParentResources& parents, LRect& extents);
// `kShapeColl::Qry_UnionExtentRect`: the union of the members' Qry_ExtentRect with one chain
// entry set to each member; empty member rectangles are skipped; {0,0,0,0} for none.
[[nodiscard]] LRect Qry_UnionExtentRect(const kShapeColl& members, kParentResources& parents);

}  // namespace plotvane
