// The placed symbol's writer and its text, rotation and size operations.
#include <array>
#include <charconv>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/geom/MatrixEx.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/Number.h"
#include "plotvane/RSymbWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/symbols/RSymb.h"

namespace plotvane {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
// About half a degree in radians. Angles this close to 0 or to a full turn count as unturned.
constexpr double kUprightTolerance = 0.0087266465;

constexpr std::uint16_t kPropAlignToWall = 13;
constexpr std::uint16_t kPropFileName = 9;
// Flag word 1 of the symbol.
constexpr std::uint32_t kFlagStreetAligned = 0x4;
constexpr std::uint32_t kFlagResizeHandles = 0x80000;
// Flag words of the text member.
constexpr std::uint32_t kFlagTextNoRotate = 0x10;
constexpr std::uint32_t kFlagTextAnyTurn = 0x20;
constexpr std::uint32_t kFlagKeepFontHeight = 0x4;
// The head style's flags: bit 0 (line weight set) in the include bits, bit 0x200 (no line) in
// the flag bits.
constexpr std::uint8_t kHeadWeightSet = 0x1;
constexpr std::uint8_t kHeadNoLine = 0x2;

// Into [0, full turn] by at most four steps of a full turn; false when still outside.
bool IntoFullTurn(double& angle) {
  // The bound keeps a huge angle from looping for long. An angle of -7 needs two steps, by way of
  // -0.717, to 5.566. A full turn itself is left as it is, not brought to 0.
  for (int step = 0; step < 4; ++step) {
    if (angle < 0.0) {
      angle += kFullTurn;
    } else if (angle > kFullTurn) {
      angle -= kFullTurn;
    } else {
      return true;
    }
  }
  // The fourth step's result has not been tested yet: -25 ends at 0.133 and passes, -30 ends at
  // -4.867 and fails. On failure the angle has still been changed, so callers must not go on using
  // it.
  return angle >= 0.0 && angle <= kFullTurn;
}

// Expects an angle already within one turn. Exact quarter and three-quarter turns are not upside
// down, so upright text on its side keeps its direction.
bool UpsideDown(double angle) { return kHalfPi < angle && angle < kThreeHalfPi; }

// General notation, six significant digits, as "%g" in the C locale.
std::wstring GeneralNumber(double value) {
  // The conversion ignores the locale, so the decimal sign is a point as SVG needs. Six digits
  // with sign and exponent fit easily into 32 characters.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 6);
  return std::wstring(buffer.data(), result.ptr);
}

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // isn't replaced again. The searched text must not be empty, or the loop would not end.
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The painted fill of "unit_fill": "colour|brightness" before the first ",".
bool PaintedFill(const kShape& shape, viColor& color) {
  const std::wstring fill = shape.Qry_Property(kRSymb::kPropUnitFill);
  // Without a comma the whole text is taken. "255|40,7" gives "255|40", so colour 255 and
  // brightness 40; without the bar the brightness is 0.
  const std::wstring head = fill.substr(0, fill.find(L','));
  if (head.empty()) return false;
  const std::size_t bar = head.find(L'|');
  const int value = fw::LeadingIntSaturated(head.substr(0, bar));
  const int brightness =
      bar == std::wstring::npos ? 0 : fw::LeadingIntSaturated(head.substr(bar + 1));
  color = viColor(value, static_cast<std::int16_t>(brightness));
  return true;
}

void WriteSymbolMetadata(const kRSymb& symbol, SvgWriteContext& context,
                         const kParentResources& parents) {
  // Street alignment wins: the wall property is looked at when the flag is not set.
  const bool street = symbol.Qry_Flag(1, kFlagStreetAligned) != 0;
  if (street) {
    context.SetMetadataString(L"symbolAlign", L"street");
    const std::int32_t extra = symbol.Qry_PropertyInt(kRSymb::kPropRotateExtra);
    // The extra turn is written for a symbol that stands alone in the parent list on the "Symbol"
    // layer, and not when it is 0.
    if (parents.parents.size() == 1 && fw::EqualsNoCase(GetLayerName(parents), L"Symbol") &&
        extra != 0) {
      context.SetMetadataInt(L"rotateExtra", extra);
    }
  } else if (const std::wstring wall = symbol.Qry_Property(kPropAlignToWall); !wall.empty()) {
    context.SetMetadataString(L"symbolAlign", L"wall");
    context.SetMetadataString(L"symbolAlignInfo", wall);
  }
  context.SetMetadataInt(L"txtPosition", symbol.TextPosition());
  context.SetMetadataString(L"resizeHandleType", kShapeWriter::ResizeHandleTypeText(symbol));
  context.SetMetadataBool(L"showResizeHandles", symbol.Qry_Flag(1, kFlagResizeHandles) != 0);
  const std::wstring cls = symbol.Qry_Property(kShape::kPropClass);
  // A symbol without a class gets no subclass or painted fill either. Metadata that doesn't depend
  // on the class has to be set above this return.
  if (cls.empty()) return;
  const std::wstring lowerClass = fw::ToLower(cls);
  context.SetMetadataString(L"symbolClass", lowerClass);
  // This gives "labelunit", as the lower-case class is appended whatever the case of the stored
  // one.
  if (fw::EqualsNoCase(cls, L"Unit"))
    context.SetMetadataString(L"dropTarget", L"label" + lowerClass);
  const std::wstring sub = symbol.Qry_Property(kShape::kPropSubclass);
  if (sub.empty()) return;
  // Lower case comes first so that "Over" is caught too. The replacement works anywhere in the
  // text, but the painted fill below needs the whole result to be "bottom".
  const std::wstring written = ReplaceAll(fw::ToLower(sub), L"over", L"bottom");
  context.SetMetadataString(L"symbolSubClass", written);
  viColor painted;
  if (written == L"bottom" && PaintedFill(symbol, painted)) {
    context.SetMetadataString(L"fillPainted", viColorWriter::ToSvgColor(painted));
  }
}

// The core group's placement: turned by the rotation about the origin, then moved to the centre.
std::wstring PlacementTransform(const SPoint& centre, double rotation) {
  // Points are row vectors here, so the move sits in the last row.
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (centre.x != 0 || centre.y != 0) {
    m[2][0] = centre.x;
    m[2][1] = centre.y;
  }
  if (rotation != 0.0) {
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    const double r[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    double product[3][3] = {};
    // The rotation stands on the left and is applied first. The other way round, the turn would
    // swing the centre about the origin.
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) product[i][j] += r[i][k] * m[k][j];
      }
    }
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] = product[i][j];
    }
  }
  // A symbol at the origin without a turn gives an empty text, and the caller then leaves the
  // attribute out.
  bool identity = true;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) identity = identity && m[i][j] == (i == j ? 1.0 : 0.0);
  }
  if (identity) return {};
  // SVG takes the six values column by column for its column vectors, which is row by row here. A
  // centre of 100,50 with a quarter turn gives "matrix(6.12323e-17,1,-1,6.12323e-17,100,50)".
  return L"matrix(" + GeneralNumber(m[0][0]) + L"," + GeneralNumber(m[0][1]) + L"," +
         GeneralNumber(m[1][0]) + L"," + GeneralNumber(m[1][1]) + L"," + GeneralNumber(m[2][0]) +
         L"," + GeneralNumber(m[2][1]) + L")";
}

// Puts the symbol back as it was on every way out: matrix, text position, the fill's placement
// list (a turn moves a gradient's focus and angle), display copies, property 108.
class PlacementRestore {
 public:
  // The copies are taken here, so the guard must be built before the symbol is first moved, and
  // the symbol must outlive it.
  explicit PlacementRestore(kRSymb& symbol)
      : symbol_(symbol), matrix_(symbol.GetMatrix()), textPosition_(symbol.TextPosition()) {
    if (const ksFill* fill = symbol.GetStyle().Qry_Fill()) placements_ = fill->PlacementList;
  }
  // A copy would put the symbol back a second time when it is destroyed.
  PlacementRestore(const PlacementRestore&) = delete;
  PlacementRestore& operator=(const PlacementRestore&) = delete;
  ~PlacementRestore() {
    // This is the way out when Finish didn't complete, through an exception. A destructor must not
    // throw, so a matrix of another size is left alone here instead of being reported, and errors
    // while restoring are swallowed.
    if (!done_) {
      try {
        if (symbol_.GetMatrix().Rows() == matrix_.Rows() &&
            symbol_.GetMatrix().Cols() == matrix_.Cols()) {
          Restore();
        }
      } catch (...) {  // NOLINT(bugprone-empty-catch): already leaving through an exception
      }
    }
    // Cleared on both ways out, and not in Restore, because the property is needed until the whole
    // write is over.
    symbol_.SetProperty(kPropWriteRotation, L"");
  }

  // The matrix's dimensions must not have changed (MatrixEx code 1).
  void Finish() {
    // On a mismatch nothing has been restored yet. The destructor then runs with the same
    // mismatch, skips the matrix and clears the property.
    const kMatrix& now = symbol_.GetMatrix();
    if (now.Rows() != matrix_.Rows() || now.Cols() != matrix_.Cols()) {
      throw MatrixEx(MatrixEx::kIncompatible);
    }
    Restore();
    // Set after restoring, so that a failure halfway makes the destructor try again.
    done_ = true;
  }

 private:
  void Restore() {
    const kMatrix& now = symbol_.GetMatrix();
    bool same = true;
    for (std::uint64_t r = 0; r < now.Rows() && same; ++r) {
      for (std::uint64_t c = 0; c < now.Cols() && same; ++c)
        same = now.At(r, c) == matrix_.At(r, c);
    }
    // An unchanged matrix isn't set again. The frame is recalculated last, once the old matrix is
    // back in place.
    if (!same) symbol_.SetMatrix(matrix_);
    symbol_.SetTextPosition(textPosition_);
    if (ksFill* fill = symbol_.GetStyle().Qry_Fill()) fill->PlacementList = placements_;
    symbol_.RecalcFrame();
  }

  kRSymb& symbol_;
  kMatrix matrix_;
  std::uint8_t textPosition_;
  ksFill::PlacementMap placements_;
  bool done_ = false;
};

}  // namespace

void kRSymbWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                             LRect& extents) const {
  auto* symbol = dynamic_cast<kRSymb*>(&shape);
  if (symbol == nullptr) return;
  // The list includes the symbol itself, so 1 means that it isn't nested; with an empty list
  // nothing is written.
  const std::size_t n = parents.parents.size();
  if (n == 0) return;
  PlacementRestore restore(*symbol);
  if (n == 1 || (n >= 3 && parents.parents[n - 2] != nullptr &&
                 parents.parents[n - 2]->IsKindOf(kMultiShapeWrap::StaticClass()))) {
    // The extents need the symbol's real place, so they are grown before it is moved to the
    // origin. A nested symbol adds its own bounds when the entry before the last is a multi-shape
    // wrap.
    GrowExtents(extents, symbol->Frame().Qry_BoundRect());
  }
  const SPoint centre = symbol->Frame().Qry_Center();
  // The symbol is moved to the origin and turned back so that its members are written in local
  // coordinates; the "core" group's transform then puts them in place. Centre and rotation must be
  // read before they are undone, and the move comes first so that the turn can go about 0,0.
  if (centre.x != 0 || centre.y != 0) symbol->Offset(-centre.x, -centre.y);
  const double rotation = symbol->Frame().Qry_Rotation();
  // Symbols written inside this one read the value to learn how far they are turned in all.
  symbol->SetProperty(kPropWriteRotation, FormatNumber(rotation, 6));
  if (rotation != 0.0) symbol->RotateAbout(-rotation, SPoint(0, 0));
  symbol->RecalcFrame();

  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"cluster");
  context.WriteShapeStyle(*symbol, parents);
  context.WriteSourceMetadata(*symbol);
  WriteSymbolMetadata(*symbol, context, parents);

  markup.IntoElem();
  SvgAddElementWithRole(context, L"g", L"core");
  if (const std::wstring transform = PlacementTransform(centre, rotation); !transform.empty()) {
    markup.SetAttrib(L"transform", transform);
  }
  markup.IntoElem();
  // Members are measured in local coordinates, so their extents are collected apart and not mixed
  // into the caller's.
  LRect local;
  RenderMembersSvg(symbol->DisplayShapes(), context, parents, local);

  ksLn line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  // The frame has been turned back by now, so the angle comes from the saved rotation.
  // GetShapeTextBox reads it and replaces it with the text's turn within the group.
  double angle = rotation;
  bool keepFontHeight = false;
  // A symbol without a text member is labelled below, for this write only.
  std::uint8_t textPosition = symbol->TextPosition();
  if (textPosition == kRSymb::kTextVehicle) {
    LRect box;
    // This text is written while the symbol is at the origin and the "core" group is open, so the
    // group's transform carries it along with the members.
    if (GetShapeTextBox(*symbol, symbol->DisplayShapes(), box, angle, keepFontHeight)) {
      if (fw::EqualsNoCase(GetLayerName(parents), L"Symbol")) keepFontHeight = false;
      // The searched text is a backslash followed by the letter n, which becomes a real line
      // break.
      text.TheText = ReplaceAll(text.TheText, L"\\n", L"\r\n");
      context.WriteTextBox(*symbol, text, L"text", box, angle, 1, false, keepFontHeight, false,
                           local, TextRotationRule(*symbol));
    } else {
      textPosition = kRSymb::kTextBottom;
    }
  }
  // The label outside needs the symbol's true centre and rotation, so the symbol is put back
  // before GetOutsideTextBox reads its frame. The group is left next, as its transform must not
  // act on that label.
  restore.Finish();
  markup.OutOfElem();

  LRect box;
  if (textPosition != kRSymb::kTextVehicle &&
      GetOutsideTextBox(*symbol, textPosition, text, box, angle) &&
      symbol->Qry_Property(kRSymb::kPropTextMult).empty()) {
    if (n >= 2) {
      double turned = 0.0;
      for (const kShape* entry : parents.parents) {
        if (entry == nullptr || entry == symbol) continue;
        // The symbol's own turn is skipped because the angle already holds it; what is summed is
        // the turn of the enclosing entries.
        turned += fw::LeadingDecimalSaturated(entry->Qry_Property(kPropWriteRotation));
      }
      if (turned != 0.0) {
        // GetOutsideTextBox keeps the label upright for the symbol alone, but the enclosing turns
        // can still tip it over. With an angle of 0 and an outer turn of 3.0 the total is upside
        // down, so half a turn is taken off and the label ends at about -0.14.
        double total = turned + angle;
        if (IntoFullTurn(total) && total >= kUprightTolerance &&
            kFullTurn - total >= kUprightTolerance && UpsideDown(total)) {
          angle -= kPi;
        }
      }
    }
    // The box is in the caller's coordinates this time, so it counts towards the caller's extents.
    context.WriteTextBox(*symbol, text, L"text", box, angle, 0, false, false, true, extents, L"");
  }
  markup.OutOfElem();
}

std::wstring kRSymbWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"rectangularsymbol";
}

void kRSymbWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  keys.push_back(L"/*/" + Qry_SvgType(shape));
  // A file name without a dot adds no source file key.
  if (shape.Qry_Property(kPropFileName).find(L'.') != std::wstring::npos) {
    AddSourceFileMetricKey(shape, keys);
  }
  if (!shape.Qry_Text().empty()) keys.emplace_back(L"/*/text/content");
}

const kCfWrap* kRSymbWriter::FindTextMember(const kShapeColl& members) {
  // The first match wins. A member with the right mark but of another class is passed over, and
  // the search goes on. The collection still owns the member returned.
  for (const auto& member : members.Members()) {
    if (member->Qry_PropertyInt(kRSymb::kPropTextPosn) != kRSymb::kVehiclePlaceMark) continue;
    if (const auto* wrapper = dynamic_cast<const kCfWrap*>(member.get())) return wrapper;
  }
  return nullptr;
}

bool kRSymbWriter::GetShapeTextBox(const kRSymb& /*symbol*/, const kShapeColl& members, LRect& box,
                                   double& angle, bool& keepFontHeight) {
  // Each failure returns before anything is assigned, so the caller's angle is still the symbol's
  // rotation when it falls back to the outside label.
  const kCfWrap* member = FindTextMember(members);
  if (member == nullptr || member->Figure() == nullptr) return false;
  const std::unique_ptr<cfRect> oriented = member->Figure()->Qry_OrientedRect();
  if (!oriented) return false;
  keepFontHeight = member->Qry_Flag(5, kFlagKeepFontHeight) != 0;
  const kRect& rect = oriented->Rect();
  // Halves are rounded up so that an odd size isn't cut short: a width of 101 gives 51 on either
  // side.
  const std::int32_t halfWidth = (rect.width + 1) / 2;
  const std::int32_t halfHeight = (rect.height + 1) / 2;
  box = LRect{rect.centre.x - halfWidth, rect.centre.y + halfHeight, rect.centre.x + halfWidth,
              rect.centre.y - halfHeight};
  if (angle != 0.0) {
    double e = 0.0;
    if (member->Qry_Flag(1, kFlagTextNoRotate) != 0) {
      // The group turns everything inside it, so the opposite turn keeps the text level: a
      // rotation of 0.5 gives -0.5, which becomes about 5.783 below.
      e = -angle;
    } else if (member->Qry_Flag(1, kFlagTextAnyTurn) != 0) {
      e = 0.0;
    } else {
      // Text that must not be inverted follows the symbol, with an extra half turn while the
      // symbol is upside down.
      e = UpsideDown(angle) ? kPi : 0.0;
    }
    if (!IntoFullTurn(e)) e = 0.0;
    angle = e;
  }
  return true;
}

bool kRSymbWriter::GetOutsideTextBox(const kRSymb& symbol, const ksText& style, LRect& box,
                                     double& angle) {
  // Uses the position stored in the symbol, whereas RenderSvg passes its own because that may have
  // fallen back to the bottom.
  return GetOutsideTextBox(symbol, symbol.TextPosition(), style, box, angle);
}

bool kRSymbWriter::GetOutsideTextBox(const kRSymb& symbol, std::uint8_t textPosition,
                                     const ksText& style, LRect& box, double& angle) {
  if (textPosition == kRSymb::kTextVehicle || style.TheText.empty()) return false;
  // The font height may be negative, so its size is what counts; a style that carries no font uses
  // 240.
  std::int32_t h =
      (style.IncludeBits & ksText::kIncludeFont) != 0 ? std::abs(style.Font.height) : 240;
  // A margin adds 15 percent above and below, plus 2: 240 becomes 240 + 72 + 2 = 314.
  if (style.MarginPts > 0) h = h + 2 * (h * 15 / 100) + 2;
  const kRect& frame = symbol.Frame().Rect();
  const std::int32_t hw = (frame.width + 1) / 2;
  const std::int32_t hh = (frame.height + 1) / 2;
  const SPoint centre = frame.centre;
  box = LRect{centre.x - hw, centre.y + hh, centre.x + hw, centre.y - hh};
  SPoint anchor((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  // Half the text height, rounded up: the label's middle line must lie this far outside the edge
  // to keep the text clear of it.
  const std::int32_t l = (h + 1) / 2;
  const kStyle& head = symbol.GetStyle();
  const std::int32_t weight = (head.FlagBits & kHeadNoLine) != 0 ? 0 : head.LineWeightLu;
  // A line is centred on the edge, so half its weight reaches outwards and pushes the label out by
  // that much.
  const std::int32_t g = weight >> 1;
  switch (textPosition) {
    case kRSymb::kTextTop:
      // Half line, half text and half frame add up to the distance from the centre: without a
      // line, a text height of 240 and a frame height of 200 give 0 + 120 + 100 = 220.
      anchor.y += g + l + hh;
      angle = 0.0;
      break;
    case kRSymb::kTextRight:
      anchor.x += g + l + hw;
      angle = kThreeHalfPi;
      break;
    case kRSymb::kTextBottom:
      anchor.y -= g + l + hh;
      // A label at the bottom starts half a turn round, and the end of the method turns it upright
      // again when the symbol itself isn't rotated.
      angle = kPi;
      break;
    case kRSymb::kTextLeft:
      anchor.x -= g + l + hw;
      angle = kHalfPi;
      break;
    default:
      break;
  }
  const double r = frame.rotation;
  // Turning the anchor about the centre keeps the label on the symbol's own side, so the top label
  // of a turned symbol goes round with it. The box itself stays parallel to the axes, and the
  // angle is returned separately.
  if (r != 0.0) anchor.RotateAbout(r, centre);
  const std::int32_t width = box.right - box.left;
  const std::int32_t height = box.top - box.bottom;
  // The box keeps its size and is centred on the anchor. The right and top edges are derived from
  // the left and bottom ones, so halving an odd size loses nothing.
  box.left = anchor.x - width / 2;
  box.right = box.left + width;
  box.bottom = anchor.y - height / 2;
  box.top = box.bottom + height;
  angle = r + angle;
  if (angle != 0.0) {
    // An angle within half a degree of no turn is made exactly 0: the right side's three-quarter
    // turn on a symbol turned by a quarter adds up to a full one and ends here.
    if (!IntoFullTurn(angle) || angle < kUprightTolerance ||
        kFullTurn - angle < kUprightTolerance) {
      angle = 0.0;
    } else if (UpsideDown(angle)) {
      // Half a turn less makes the text readable: the bottom's pi becomes 0, and 3.0 becomes about
      // -0.14, so the result can be negative.
      angle -= kPi;
    }
  }
  return true;
}

std::wstring kRSymbWriter::TextRotationRule(const kRSymb& symbol) {
  // The flags are tested in the same order as in GetShapeTextBox, so that the rule written agrees
  // with the angle used there. A symbol without a text member gets the same answer as one whose
  // text may turn freely.
  const kCfWrap* member = FindTextMember(symbol.Members());
  if (member == nullptr) return L"withShape";
  if (member->Qry_Flag(1, kFlagTextNoRotate) != 0) return L"noRotate";
  if (member->Qry_Flag(1, kFlagTextAnyTurn) == 0) return L"noInvert";
  return L"withShape";
}

void kRSymbWriter::StoreRealSize(kRSymb& symbol, const kScale& scale) {
  const kStyle& head = symbol.GetStyle();
  // A line weight that the style doesn't set counts as 0.
  const std::int32_t w = (head.IncludeBits & kHeadWeightSet) != 0 ? head.LineWeightLu : 0;
  // Converts a length to metres, so that the stored text doesn't depend on the drawing's unit.
  const double f =
      scale.realUnit == kScale::kRealMetre
          ? 1.0
          : kScale::MetresPerUnit(scale.realUnit) / kScale::MetresPerUnit(kScale::kRealMetre);
  const kRect& frame = symbol.Frame().Rect();
  const double width = scale.LuToReal(frame.width) * f;
  const double height = scale.LuToReal(frame.height) * f;
  const double weight = scale.LuToReal(w) * f;
  const auto format = [](double value) {
    // Fixed notation writes every digit before the point, up to 309 for the largest double, so the
    // buffer has to be this long.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return std::wstring(buffer.data(), result.ptr);
  };
  // The first value is an area and the other two are the same line weight. A frame of 10 by 20
  // feet is 3.048 by 6.096 metres and starts the text with "18.580608".
  symbol.SetProperty(kRSymb::kPropLineWidthMemory,
                     format(height * width) + L"," + format(weight) + L"," + format(weight));
}

void RegisterRSymbWriter(kSvgWriterTable& table) {
  table.Register(kRSymb::StaticClass(), std::make_unique<kRSymbWriter>());
}

}  // namespace plotvane
