// The crater's model: construction, the settings it starts from, the record and the state
// snapshot, the lines' rebuild, bounds, hit tests, queries and the label length limit.
#include "shapes/annotation/Crater.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <string>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/geom/RectOps.h"
#include "model/shape/LabelText.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/GlobalProperties.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDrawing.h"

// Holds a few plain values (ellipse, angles, depth, colours, texts) and derives the line objects
// from them. The constructors, setters and both archive readers end in Rebuild, which first drops
// the caches through Ntfy_changed and then makes new lines. Bounds and hit tests only read those
// lines and the cached label boxes, so they must cope with lines that are null and boxes that are
// empty. The settings and the property-bar limit enter through construction.
FW_IMPLEMENT_SERIAL(kCrater, kShape, kCrater::kClassSchema)

namespace {

constexpr double kPi = std::numbers::pi;
// The tool's crater: a square of side 1000 at the origin and its depth.
constexpr std::int32_t kSeedHalfSide = 500;
constexpr double kSeedDepth = 2500.0;
// The tool's label font: bold at 20 points (twips, negative: a character height).
constexpr std::int32_t kBoldWeight = 700;
constexpr std::int32_t kLabelFontHeight = -20 * 20;

// Y points up, so bottom takes the smaller y and top the larger.
void AddPoint(LRect& rect, const SPoint& p) {
  rect.left = std::min(rect.left, p.x);
  rect.right = std::max(rect.right, p.x);
  rect.bottom = std::min(rect.bottom, p.y);
  rect.top = std::max(rect.top, p.y);
}

}  // namespace

// ---- Construction ----

kCrater::kCrater() { Init(); }

// The centre is the low edge plus half the size, with integer division: left 10 and right 21 give
// width 11 and centre x 15. Init leaves the ellipse and the depth alone, so the values set here
// survive it.
kCrater::kCrater(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 double depth)
    : ellipse_(kRect(SPoint((right - left) / 2 + left, bottom + (top - bottom) / 2), right - left,
                     top - bottom, 0.0)),
      depth_(depth) {
  Init();
}

// The line objects are owned through unique_ptr and are not shared: the copy builds its own in
// Rebuild and starts with empty caches. Init is not called, as it would replace the source's
// colours and angles with the settings and defaults.
kCrater::kCrater(const kCrater& other)
    : kShape(),
      ellipse_(other.ellipse_),
      dimAngle1_(other.dimAngle1_),
      dimAngle2_(other.dimAngle2_),
      depthAngle_(other.depthAngle_),
      depth_(other.depth_),
      labelTexts_(other.labelTexts_),
      dimLineColour_(other.dimLineColour_),
      depthLineColour_(other.depthLineColour_) {
  CopyAttributes(other);
  Rebuild();
}

kCrater::~kCrater() = default;

// The discarded MaxLabelLength call makes the first crater built fix the limit for the process.
void kCrater::Init() {
  dimLineColour_ = setting::kCraterToolDimLines.Get();
  depthLineColour_ = setting::kCraterToolDepthLine.Get();
  Style.SetLineColorRgb(setting::kCraterToolEllipse.Get(), 0);
  dimAngle1_ = kDefaultDimAngle1;
  dimAngle2_ = kDefaultDimAngle2;
  depthAngle_ = kDefaultDepthAngle;
  (void)MaxLabelLength();
  Rebuild();
}

std::unique_ptr<kShape> kCrater::NewForTool(kDrawing* drawing) {
  auto crater = std::make_unique<kCrater>(-kSeedHalfSide, kSeedHalfSide, kSeedHalfSide,
                                          -kSeedHalfSide, kSeedDepth);
  // The text node has to be there before its colour and font can be set, so this comes first.
  EnsureLabelText(*crater, drawing, ShapeIdPath{}, L"*");
  if (ksText* text = crater->GetStyle().Qry_Text()) {
    text->SetTextColor(viColor(setting::kCraterToolText.Get(), 0));
    fw::LogFont font;
    int inherited = 0;
    // Without a drawing the font stays a default LogFont. Weight and height are set afterwards so
    // that they win over the drawing's font in both cases.
    if (drawing != nullptr) font = drawing->Qry_EffectiveFont(ShapeIdPath{}, inherited);
    font.weight = kBoldWeight;
    font.height = kLabelFontHeight;
    text->SetFont(font);
  }
  return crater;
}

// ---- The label length limit ----

int kCrater::MaxLabelLengthOf(std::wstring_view propBarXml) {
  if (propBarXml.empty()) return kDefaultMaxLabelLength;
  fw::XmlDocument doc;
  if (!doc.SetDoc(propBarXml) || !doc.FindElem() || !doc.IntoElem()) {
    return kDefaultMaxLabelLength;
  }
  while (doc.FindElem(L"class")) {
    // The child position is reset before each search, so the order of label and items within a
    // class does not matter.
    doc.ResetChildPos();
    if (!doc.FindChildElem(L"label") || !fw::EqualsNoCase(doc.GetChildData(), L"kcrater")) {
      continue;
    }
    doc.ResetChildPos();
    while (doc.FindChildElem(L"item")) {
      // A missing or non-numeric attribute converts to 0 and the search goes on: items with "",
      // "0" and "25" give 25.
      const int value = std::wcstol(doc.GetChildAttrib(L"maxlength").c_str(), nullptr, 10);
      if (value != 0) return value;
    }
    // The first matching class decides; later ones with the same label are not looked at.
    return kDefaultMaxLabelLength;
  }
  return kDefaultMaxLabelLength;
}

int kCrater::MaxLabelLength() {
  // Read once per process; the rendering library loads craters on its callers' threads.
  static const int limit = [] {
    kGlobals* globals = kGlobals::Current();
    // The fallback is kept too: if the globals do not exist at the first call, the limit stays 10
    // for the rest of the process.
    if (globals == nullptr) return static_cast<int>(kDefaultMaxLabelLength);
    return MaxLabelLengthOf(globals->GetPropBarXml());
  }();
  return limit;
}

// ---- Fields ----

std::int32_t kCrater::Qry_LineWidth() const { return Style.Qry_LineWeight(); }

void kCrater::SetAngles(double dimAngle1, double dimAngle2, double depthAngle) {
  dimAngle1_ = dimAngle1;
  dimAngle2_ = dimAngle2;
  depthAngle_ = depthAngle;
  Rebuild();
}

void kCrater::SetDepth(double depth) {
  depth_ = depth;
  Rebuild();
}

// The length is not checked against the limit here. The lines do not depend on the text, but
// Rebuild also drops the label boxes, which do.
void kCrater::SetLabelText(int index, const std::wstring& text) {
  if (index < 0 || index >= kLabelCount) return;
  labelTexts_[static_cast<std::size_t>(index)] = text;
  Rebuild();
}

void kCrater::SetLineColours(std::int32_t dimLines, std::int32_t depthLine) {
  dimLineColour_ = dimLines;
  depthLineColour_ = depthLine;
  Rebuild();
}

// ---- Lines ----

void kCrater::Rebuild() {
  Ntfy_changed();
  dimLine1_.reset();
  dimLine2_.reset();
  depthLine_.reset();
  // A flat ellipse, such as the default-constructed one, leaves all three lines null.
  if (ellipse_.Qry_Width() <= 0 || ellipse_.Qry_Height() <= 0) return;
  // Adding pi gives the opposite edge point, so the line passes through the centre. On a circle of
  // radius 500 at the origin, 165 degrees runs from about (-483, 129) to (483, -129).
  dimLine1_ = std::make_unique<olLn>(ellipse_.PointAtAngle(dimAngle1_),
                                     ellipse_.PointAtAngle(dimAngle1_ + kPi));
  dimLine2_ = std::make_unique<olLn>(ellipse_.PointAtAngle(dimAngle2_),
                                     ellipse_.PointAtAngle(dimAngle2_ + kPi));
  const SPoint centre = ellipse_.Qry_CenterPoint();
  SPoint start = centre;
  // The edge point gives only the direction; the depth gives the length. With the tool's values
  // the start is (0, -2500), far outside the edge at (0, -500). Qry_BoundRect relies on the start
  // being the outer end.
  start.MoveToward(ellipse_.PointAtAngle(depthAngle_), depth_);
  depthLine_ = std::make_unique<olLn>(start, centre);
}

// Drops caches only; the lines stay until Rebuild replaces them.
void kCrater::Ntfy_changed() {
  rotationHandlePoint_.reset();
  dimHandlePoint1_.reset();
  dimHandlePoint2_.reset();
  for (auto& box : labelBoxes_) box.reset();
  kShape::Ntfy_changed();
}

// ---- Record ----

void kCrater::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  ellipse_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << dimAngle1_ << dimAngle2_ << depthAngle_ << depth_;
    archive << dimLineColour_ << depthLineColour_;
    // No count is written, so a change to kLabelCount changes the stored form.
    for (const std::wstring& text : labelTexts_) archive.WriteString(text);
    return;
  }
  dimAngle1_ = archive.Read<double>();
  dimAngle2_ = archive.Read<double>();
  depthAngle_ = archive.Read<double>();
  depth_ = archive.Read<double>();
  dimLineColour_ = archive.Read<std::int32_t>();
  depthLineColour_ = archive.Read<std::int32_t>();
  for (std::wstring& text : labelTexts_) text = archive.ReadString();
  Rebuild();
}

// Colours and label texts are not in the snapshot, so reading one leaves them as they are.
void kCrater::SerializeState(fw::Archive& archive) {
  ellipse_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << dimAngle1_ << dimAngle2_ << depthAngle_ << depth_;
    return;
  }
  dimAngle1_ = archive.Read<double>();
  dimAngle2_ = archive.Read<double>();
  depthAngle_ = archive.Read<double>();
  depth_ = archive.Read<double>();
  Rebuild();
}

// ---- Bounds and hits ----

LRect kCrater::Qry_BoundRect() const {
  LRect rect = ellipse_.Qry_BoundRect();
  // Only this point can lie outside the ellipse: the dimension lines end on its edge and the depth
  // line ends at its centre.
  if (depthLine_) AddPoint(rect, depthLine_->Qry_StartPoint());
  // Half the line width plus one: width 15 adds 7 + 1 = 8 on each side.
  InflateClamped(rect, std::int64_t{Qry_LineWidth()} / 2 + 1);
  return rect;
}

LRect kCrater::Qry_RiraRect(SDC* /*dc*/, int /*flag*/) const {
  LRect rect = Qry_BoundRect();
  for (const auto& box : labelBoxes_) {
    if (!box) continue;
    rect.left = std::min(rect.left, box->left);
    rect.bottom = std::min(rect.bottom, box->bottom);
    rect.top = std::max(rect.top, box->top);
    rect.right = std::max(rect.right, box->right);
  }
  return rect;
}

bool kCrater::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (ellipse_.Qry_OnEdge(point, tolerance)) return true;
  const auto insideBox = [&](int k) {
    const auto& box = labelBoxes_[static_cast<std::size_t>(k)];
    return box && point.x >= box->left && point.x <= box->right && point.y >= box->bottom &&
           point.y <= box->top;
  };
  // The order must match the label indexes, since k picks both the line and its box. A box counts
  // only while its line exists.
  const olLn* lines[] = {dimLine1_.get(), dimLine2_.get(), depthLine_.get()};
  for (int k = 0; k < kLabelCount; ++k) {
    const olLn* line = lines[k];
    if (line != nullptr && (line->Qry_OnEdge(point, tolerance) || insideBox(k))) return true;
  }
  return false;
}

double kCrater::Qry_Distance(const SPoint& point) const { return ellipse_.Qry_Distance(point); }

// ---- Queries ----

std::unique_ptr<kShape> kCrater::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCrater>(*this);
}

std::uint32_t kCrater::Qry_NameId() const { return ids::strings::kCraterName; }

std::wstring kCrater::Qry_IdentString(int kind) const {
  if (kind < 0 || kind >= kLabelCount) return {};
  return labelTexts_[static_cast<std::size_t>(kind)];
}

// These kinds are not label indexes: 1 covers both dimension lines and 2 is the depth line, while
// in Qry_IdentString 1 is the second dimension label.
std::int32_t kCrater::Qry_KindColor(int kind) const {
  switch (kind) {
    case 0: {
      viColor line;
      return Style.Qry_LineColor(line) ? line.Color : kColorUnset;
    }
    case 1:
      return dimLineColour_;
    case 2:
      return depthLineColour_;
    default:
      return kColorUnset;
  }
}

bool kCrater::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (commandId == ids::commands::kProperties) return false;
  return kShape::Qry_CmdEnabled(commandId, text);
}
