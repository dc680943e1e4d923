// The base shape writer: what every shape class inherits of the library's operations, and the
// shape-metrics and text-height broadcasts.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "model/cmd/ParentResources.h"
#include "foundation/SPoint.h"
#include "fw/core/CNumber.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/shape/Shape.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/SvgWriters.h"

namespace plotvane {

namespace {

constexpr std::uint16_t kPropFileName = 9;
constexpr std::uint16_t kPropResizeHandleType = 116;
constexpr std::uint16_t kPropStretchLimits = 117;

constexpr std::uint32_t kFlagTextNoRotate = 0x10;
constexpr std::uint32_t kFlagTextWithShape = 0x20;

constexpr std::wstring_view kAnyRootPrefix = L"/*/";

// Moves to the element at a "/*/a/b" path below the root, creating the missing steps when
// asked. Answers whether the position stands on it.
bool GoToMetricElement(fw::XmlDocument& document, std::wstring_view path, bool create) {
  if (path.substr(0, kAnyRootPrefix.size()) != kAnyRootPrefix) return false;
  document.ResetPos();
  // A document without a root fails here even when create is set; only steps below the root are
  // ever added.
  if (!document.FindElem()) return false;
  std::wstring_view rest = path.substr(kAnyRootPrefix.size());
  while (!rest.empty()) {
    const auto slash = rest.find(L'/');
    const std::wstring step(rest.substr(0, slash));
    rest = slash == std::wstring_view::npos ? std::wstring_view() : rest.substr(slash + 1);
    // Doubled or trailing slashes give empty steps, which are passed over.
    if (step.empty()) continue;
    // Each step searches from the first child again. A position left by an earlier walk could hide
    // an existing element, and a second one of the same name would be created.
    document.ResetChildPos();
    if (!document.FindChildElem(step)) {
      if (!create || !document.AddChildElem(step)) return false;
    }
    document.IntoElem();
  }
  return true;
}

}  // namespace

// A class whose writer does not override this adds no markup and leaves the extents alone.
void kShapeWriter::RenderSvg(kShape& /*shape*/, SvgWriteContext& /*context*/,
                             kParentResources& /*parents*/, LRect& /*extents*/) const {}

// The word doubles as a marker: Qry_MetricKeys takes it to mean that the class has no type name of
// its own.
std::wstring kShapeWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"shape"; }

int kShapeWriter::Qry_SvgVersion(const kShape& /*shape*/) const { return 1; }

bool kShapeWriter::Qry_TextBox(const kShape& /*shape*/, const ksText& /*style*/, LRect& /*box*/,
                               double& /*rotation*/) const {
  return false;
}

// Starts from the bounds and adds the text box. The shape's own text node decides whether a text
// counts at all, but the box is measured with the effective style resolved through the parents. A
// writer without a text box leaves the plain bounds.
LRect kShapeWriter::Qry_ExtentRect(const kShape& shape, kParentResources& parents) const {
  LRect rect = shape.Qry_BoundRect();
  if (shape.GetStyle().Qry_Text() == nullptr) return rect;
  ksLn line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  LRect box;
  double angle = 0.0;
  if (!Qry_TextBox(shape, text, box, angle)) return rect;
  if (angle == 0.0) {
    UniteRects(rect, box);
    return rect;
  }
  // Whole-number halves: left 10 and right 21 give a centre at 15.
  const SPoint centre(box.left + (box.right - box.left) / 2,
                      box.bottom + (box.top - box.bottom) / 2);
  const std::array<SPoint, 4> corners = {SPoint(box.left, box.top), SPoint(box.right, box.top),
                                         SPoint(box.right, box.bottom),
                                         SPoint(box.left, box.bottom)};
  // Each turned corner is united as a rectangle without size, which yields the upright bounds of
  // the turned box. A box 100 wide and 20 high, centred on the origin and turned by a quarter,
  // reaches 10 to either side and 50 up and down.
  for (SPoint corner : corners) {
    corner.RotateAbout(angle, centre);
    UniteRects(rect, LRect{corner.x, corner.y, corner.x, corner.y});
  }
  return rect;
}

void kShapeWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  std::wstring type = Qry_SvgType(shape);
  // Classes without a type name are counted under their runtime class name, which keeps them apart
  // from one another.
  if (type == L"shape") type = fw::Utf8ToWide(shape.GetRuntimeClass()->name);
  keys.push_back(std::wstring(kAnyRootPrefix) + type);
  kBaseStyleWriter::CollectMetrics(shape.GetStyle(), keys);
}

bool kShapeWriter::Qry_RaiseOverStreets(const kShape& /*shape*/) const { return true; }

// Handles the shape itself and passes nothing on to members. The text carries the factor for the
// height fix, and the payload carries the document for the metrics; other names are ignored.
void kShapeWriter::Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                                  kBroadcastResources& payload) const {
  if (name == L"DGM_FIX_TEXT_HEIGHT") {
    DgmFixTextHeight(shape, text);
  } else if (name == L"GET_SHAPE_METRICS") {
    CountMetricKeys(shape, payload);
  }
}

void kShapeWriter::AddSourceFileMetricKey(const kShape& shape,
                                          std::vector<std::wstring>& keys) const {
  const std::wstring file = shape.Qry_Property(kPropFileName);
  // Only the last dot ends the stem: "oak.tree.svg" gives "oak.tree". A name without a dot, or
  // with nothing before it, adds no key.
  const auto dot = file.rfind(L'.');
  if (dot == std::wstring::npos) return;
  const std::wstring stem = fw::Trim(std::wstring_view(file).substr(0, dot));
  if (stem.empty()) return;
  const std::wstring name = MetricKeyName(stem);
  if (name.empty()) return;
  keys.push_back(std::wstring(kAnyRootPrefix) + Qry_SvgType(shape) + L"/sourcefile/" + name);
}

void kShapeWriter::CountMetricKeys(const kShape& shape, kBroadcastResources& payload) const {
  fw::XmlDocument* document = payload.outputXml;
  if (document == nullptr) return;
  std::vector<std::wstring> keys;
  Qry_MetricKeys(shape, keys);
  for (const std::wstring& key : keys) {
    int count = 0;
    // Looked up without creating first, so that an existing count is read and a newly created
    // element starts from 0 and ends at 1.
    if (GoToMetricElement(*document, key, false)) {
      count = fw::LeadingIntSaturated(document->GetAttrib(L"count"));
    } else if (!GoToMetricElement(*document, key, true)) {
      continue;  // a document without a root element
    }
    document->SetAttrib(L"count", count + 1);
  }
}

void kShapeWriter::DgmFixTextHeight(kShape& shape, const std::wstring& factorText) {
  ksText* node = shape.GetStyle().Qry_Text();
  if (node == nullptr || (node->IncludeBits & ksText::kIncludeFont) == 0) return;
  // Only negative heights are still to be converted. The result is never negative, so a second
  // broadcast leaves it alone instead of scaling it again.
  if (node->Font.height >= 0) return;
  const double factor = fw::LeadingDecimalSaturated(factorText);
  fw::LogFont font = node->Font;
  // Height -12 with the factor text "20.0000" becomes 240.
  font.height = std::abs(RoundToInt(std::fabs(factor * node->Font.height)));
  node->SetFont(font);
}

std::wstring kShapeWriter::TextRotationMode(const kShape& shape) {
  const std::uint32_t flags = shape.GetFlags();
  // The no-rotate bit wins when both are set: 0x30 gives "noRotate", 0x20 alone "withShape", and
  // neither bit "noInvert".
  if ((flags & kFlagTextNoRotate) != 0) return L"noRotate";
  if ((flags & kFlagTextWithShape) == 0) return L"noInvert";
  return L"withShape";
}

std::wstring kShapeWriter::ResizeHandleTypeText(const kShape& shape) {
  switch (shape.Qry_PropertyInt(kPropResizeHandleType)) {
    case 5:
      return L"none";
    case 10:
      return L"proportional";
    default:
      return L"all";
  }
}

std::wstring kShapeWriter::StretchLimitsText(const kShape& shape) {
  // Values other than 5 and 15 fall back to "locked", whereas the handle type above falls back to
  // the permissive "all".
  switch (shape.Qry_PropertyInt(kPropStretchLimits)) {
    case 5:
      return L"fixed";
    case 15:
      return L"unlocked";
    default:
      return L"locked";
  }
}

}  // namespace plotvane
