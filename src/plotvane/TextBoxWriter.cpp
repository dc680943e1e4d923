// The text block of a shape: the "text" group with its metadata, the lines of one of the text
// node's layouts, the optional background and the extent merged into the caller's bounds.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/CNumber.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "plotvane/ColorText.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"
#include "plotvane/TextWriter.h"

namespace plotvane {

namespace {

// Writes one text block as an SVG group. The style is copied so that the layouts can work on an
// adjusted font, the group's metadata and attributes go in first, then one of three ksTextWriter
// layouts adds the text lines and reports their extent in the group's unturned coordinates. That
// extent drives the rest: turned, it grows the caller's bounds; unturned, it sizes the background.
// The helpers share the document's current element, so each one that steps into the group has to
// step out again before more attributes or metadata are set.
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Character heights are laid out at this cell height.
constexpr std::int32_t kLayoutFontHeight = 2000;

// The style as it stands, for the layouts to change: the copy constructor takes only what the
// style sets, so the held values and flags follow.
void TakeHeldValues(const ksText& style, ksText& copy) {
  copy.Font = style.Font;
  copy.TextColor = style.TextColor;
  copy.BkColor = style.BkColor;
  copy.AlignHorz = style.AlignHorz;
  copy.AlignVert = style.AlignVert;
  copy.IncludeBits = style.IncludeBits;
  copy.FlagBits = style.FlagBits;
}

// Walks the runtime class chain from the shape's own class to its bases, so a class derived from
// the named one matches too. Names are compared by their characters, and a null base ends the
// walk.
bool IsKindOfName(const kShape& shape, std::string_view name) {
  for (const fw::RuntimeClass* cls = shape.GetRuntimeClass(); cls != nullptr; cls = cls->base) {
    if (name == cls->name) return true;
  }
  return false;
}

// The flip is present even without rotation, because the model's y axis points up and SVG's points
// down. The angle is negated for the same reason: a rotation of pi/2 gives rotate(-90.00).
std::wstring RotationTransform(double rotation) {
  if (rotation == 0) return L"scale(1,-1)";
  double degrees = -rotation / kRadiansPerDegree;
  if (degrees == 360) degrees = 0;
  // Fixed notation in the C locale, whatever locale the host runs in.
  return L"scale(1,-1), rotate(" + fw::FormatFixed(degrees, 2) + L")";
}

// The text group is the current element; the document stays on it.
void InsertBackground(SvgWriteContext& context, const LRect& extent, const viColor& color) {
  fw::XmlDocument& markup = context.Markup();
  markup.IntoElem();
  markup.ResetMainPos();
  // SVG paints in document order, so the rectangle goes in at the first text element; appended
  // after the lines it would cover them.
  if (markup.FindElem(L"text")) {
    markup.InsertElem(L"rect");
  } else {
    markup.ResetMainPos();
    markup.AddElem(L"rect");
  }
  markup.SetAttrib(L"x", FormatGeometryAttribute(L"rect", L"x", extent.left));
  // Model y grows upwards, so the upper edge is negated: a top of 300 and a bottom of 100 give y
  // -300 and height 200.
  markup.SetAttrib(L"y", FormatGeometryAttribute(L"rect", L"y", -extent.top));
  markup.SetAttrib(L"width",
                   FormatGeometryAttribute(L"rect", L"width", extent.right - extent.left));
  markup.SetAttrib(L"height",
                   FormatGeometryAttribute(L"rect", L"height", extent.top - extent.bottom));
  markup.SetAttrib(L"fill", viColorWriter::ToSvgColor(color));
  markup.SetAttrib(L"stroke-width", 0);
  markup.SetAttrib(L"stroke-opacity", 0);
  markup.OutOfElem();
}

void RemoveTextLengths(SvgWriteContext& context) {
  fw::XmlDocument& markup = context.Markup();
  markup.IntoElem();
  markup.ResetMainPos();
  while (markup.FindElem(L"text")) markup.RemoveAttrib(L"textLength");
  markup.OutOfElem();
}

// A turned rectangle needs all four corners to find its upright box: 200 wide and 40 high becomes
// 40 wide and 200 high after a quarter turn.
void MergeTurnedExtent(LRect& bounds, const LRect& extent, double rotation) {
  std::vector<SPoint> corners{{extent.left, extent.top},
                              {extent.left, extent.bottom},
                              {extent.right, extent.bottom},
                              {extent.right, extent.top}};
  if (rotation != 0) {
    for (SPoint& corner : corners) corner.RotateAbout(rotation, SPoint(0, 0));
  }
  // Seeded from a corner, not from zeros, so that the origin isn't pulled into the box.
  LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const SPoint& corner : corners) {
    UniteRects(box, LRect{corner.x, corner.y, corner.x, corner.y});
  }
  GrowExtents(bounds, box);
}

}  // namespace

bool SvgWriteContext::WriteTextBox(const kShape& shape, const ksText& style, std::wstring_view role,
                                   const LRect& box, double rotation, int fitMode, bool fillBox,
                                   bool keepFontHeight, bool noWrap, LRect& bounds,
                                   std::wstring_view rotationRule) {
  const std::wstring text = fw::TrimRight(style.TheText);
  // Leaves before any element is added, so a blank text changes neither the markup nor the bounds.
  if (text.empty()) return false;
  ksText layout(style);
  TakeHeldValues(style, layout);
  if ((layout.IncludeBits & ksText::kIncludeFont) != 0 && layout.Font.height < 0) {
    layout.Font.height = kLayoutFontHeight;
  }
  // Must agree with the x that WriteSvgLines picks from the same alignment: left edge for start,
  // right edge for end, centre otherwise.
  std::wstring_view anchor = L"middle";
  if ((style.IncludeBits & ksText::kIncludeAlignHorz) != 0) {
    if (style.AlignHorz == ksText::kAlignLeft) anchor = L"start";
    if (style.AlignHorz == ksText::kAlignRight) anchor = L"end";
  }

  SvgAddElement(*this, L"g", {}, L"text");
  SetMetadataBool(L"autoWrap", !noWrap);
  SetMetadataString(L"txtAutoSize", fitMode == 1 ? L"shrink" : L"no");
  if (!rotationRule.empty()) SetMetadataString(L"txtRotRule", rotationRule);
  fw::XmlDocument& markup = Markup();
  if (!role.empty()) SvgSetRole(*this, role);
  markup.SetAttrib(L"text-anchor", anchor);
  markup.SetAttrib(L"transform", RotationTransform(rotation));
  markup.SetAttrib(L"fill",
                   viColorWriter::ToSvgColor((style.IncludeBits & ksText::kIncludeTextColor)
                                                 ? style.TextColor
                                                 : viColor{viColor::kNone, 0}));
  SvgHideStroke(*this);
  // Provisional: WriteSvgLines sets font-size again from the layout's font, so the box height
  // stays only when a layout returns early.
  markup.SetAttrib(L"font-size", box.top - box.bottom);

  LRect extent;
  // A nonzero fitMode wins over fillBox. Only the last branch looks at noWrap.
  if (fitMode != 0) {
    ksTextWriter::WriteSvgTextShrink(layout, *this, box, rotation, keepFontHeight, extent, anchor);
  } else if (fillBox) {
    ksTextWriter::WriteSvgTextFixedLines(layout, *this, box, rotation, extent, anchor);
  } else {
    const LRect rect = box;
    ksTextWriter::WriteSvgText(layout, *this, rect, rotation, noWrap, extent, anchor);
  }

  if (extent.right - extent.left > 0 || extent.top - extent.bottom > 0) {
    MergeTurnedExtent(bounds, extent, rotation);
    const bool background =
        (style.IncludeBits & ksText::kIncludeBkColor) != 0 && style.BkColor.IsColor();
    // Takes the unturned extent, since the group's transform already turns the rectangle along
    // with the lines.
    if (fitMode == 0 && background) InsertBackground(*this, extent, style.BkColor);
    if (IsKindOfName(shape, "kSCName") || IsKindOfName(shape, "kLnSymb")) {
      RemoveTextLengths(*this);
    }
  }
  SetMetadataInt(L"version", 2);
  // Keeps the text in one piece; the text elements hold it broken into lines, with no-break spaces
  // for spaces.
  SetMetadataString(L"text", text);
  return true;
}

}  // namespace plotvane
