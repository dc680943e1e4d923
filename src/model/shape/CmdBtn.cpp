// The command button: its record and its drawing, plain and active.
#include "model/shape/CmdBtn.h"

#include "foundation/TextRoutines.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDC.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysFonts.h"

// Draws a button by putting a raised frame under the wrapper's own drawing. RiraActive changes the
// stored style around one wrapper call and draws no frame itself. SetTextWeight makes both weight
// changes, so the style left behind carries into the next drawing.
FW_IMPLEMENT_SERIAL(kCmdBtn, kCfWrap, 1)

kCmdBtn::kCmdBtn(const kRect& rect) : kCfWrap(rect) {
  Style.SetLineColorRgb(viColor::kNone, 0);
  Style.SetFillRgb(kFaceColor, 1, 0);
}

void kCmdBtn::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kCmdBtn");
  kCfWrap::Serialize(archive);
}

void kCmdBtn::Rira(SDC& dc) {
  dc.RiraRaisedFrame(Qry_BoundRect());
  kCfWrap::Rira(dc);
}

void kCmdBtn::SetTextWeight(std::int32_t weight) {
  ksText* text = Style.Qry_Text();
  if (text == nullptr) return;
  fw::LogFont font = text->Font;
  // Without the include bit the text's Font is not its own, so the record starts blank.
  if ((text->IncludeBits & ksText::kIncludeFont) == 0) {
    font = fw::LogFont{};
    font.height = kFontHeight;
    font.charSet = kFontCharSet;
    SetLogFontFaceName(font, setting::kTypeFaceShapes.Get());
  }
  font.weight = weight;
  text->SetFont(font);
  text->FreeLayout();
}

void kCmdBtn::RiraActive(SDC& dc) {
  SetTextWeight(700);
  Style.SetFillRgb(kFaceColor, 1, 0);
  kCfWrap::Rira(dc);
  Style.SetFillRgb(kActiveFaceColor, 1, 0);
  SetTextWeight(400);
}

// The constructor sets the style afresh, so a copy has the grey face even after RiraActive.
std::unique_ptr<kShape> kCmdBtn::Clone(CloneContext* /*context*/) const {
  kRect rect;
  rect.SetFromRect(Qry_BoundRect());
  return std::make_unique<kCmdBtn>(rect);
}

// Empty, so a caller that skips Qry_CanRotate still turns nothing.
void kCmdBtn::Rotate(double /*radians*/) {}

void kCmdBtn::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}
