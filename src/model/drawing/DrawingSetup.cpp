// A new drawing's set-up and the two text-height operations run before painting.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/ParentResources.h"
#include "model/ConversionContext.h"
#include "model/DocumentHooks.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StreetLayerHooks.h"
#include "model/geom/RectOps.h"
#include "model/shape/LabelText.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysFonts.h"

namespace {

constexpr std::int32_t kDefaultFontHeight = -240;
constexpr int kKindImage = 10;

// Layer names that decide a new drawing's kind, the first present winning.
struct KindRule {
  const wchar_t* layer;
  int kind;
};
constexpr KindRule kKindRules[] = {
    {L"Form Entry", 1}, {L"Person", 2}, {L"Circuit", 4}, {L"Vehicle", 5}, {L"Milveh", 5}};

// A text style whose font is set in points (negative height).
ksText* PointSizedText(kStyle& style) {
  ksText* text = style.Qry_Text();
  if (text == nullptr || (text->IncludeBits & ksText::kIncludeFont) == 0) return nullptr;
  return text;
}

}  // namespace

void kDrawing::InitAfterCreate(std::wstring name, std::int16_t degrees) {
  SetName(std::move(name));
  SetProperty(kPropIconLabel, L"");
  if (Qry_Property(kPropSceneKind).empty()) {
    int kind = kKindNoLayout;
    for (const KindRule& rule : kKindRules) {
      if (HasLayer(rule.layer)) {
        kind = rule.kind;
        break;
      }
    }
    SetPropertyInt(kPropSceneKind, kind);
  }
  const kConversionContext& context = kConversionContext::Current();
  if (context.drawingSetupFixedDefaults) {
    // Every kind, forms too, takes the same steps and no setting is read.
    NormalizeScale();
    ApplyStreetDefaults();
    if (!SetDefaultTextHeight(context.sceneTextHeight)) {
      KLOG(Log::kWrn, "kDrawing::InitAfterCreate", "fixed text height not understood");
    }
    drawingFlags_ |= kFlagTextCalcPending;
    MoveCenterTo(SPoint{0, 0});
    if (degrees != 0) Rotate(DegreesToRadians(degrees));
    return;
  }
  if (Qry_IsForm()) {
    Form_RecalcRows();
    return;
  }
  UpgradeLayersAndScale();
  ConformStreetLayer();
  ApplyDefaultTextHeight();
  drawingFlags_ |= kFlagTextCalcPending;
  MoveCenterTo(SPoint{0, 0});
  if (degrees != 0) Rotate(DegreesToRadians(degrees));
  kBroadcastResources resources(nullptr, nullptr);
  Ntfy_broadcast(L"CONFORM_STRIPES", L"", &resources);
}

void kDrawing::UpgradeLayersAndScale() {
  if (HasLayer(L"Streets")) {
    kLayer* measurements = FindLayerByName(L"Field Measurements");
    if (setting::kUseFieldMeasurements.Get() == 0) {
      if (measurements != nullptr && IsRectEmpty(measurements->Qry_BoundRect())) {
        DeleteLayer(L"Field Measurements");
      }
    } else if (measurements == nullptr) {
      auto layer = std::make_unique<kLayer>(L"Field Measurements");
      kStyle& style = layer->GetStyle();
      style.SetLineColorRgb(0xFF0000, 0);
      style.SetLinePattern(0);
      style.SetLineWeight(0);
      style.SetFillRgb(0xFFFFFF, 1, 0);
      ksText effective;
      const bool haveStyle = Qry_EffectiveTextStyle(ShapeIdPath{}, effective);
      fw::LogFont font;
      if (haveStyle && (effective.IncludeBits & ksText::kIncludeFont) != 0) {
        font = effective.Font;
      } else {
        InitDefaultLogFont(font);
        font.height = kDefaultFontHeight;
      }
      const std::uint8_t horz = haveStyle && (effective.IncludeBits & ksText::kIncludeAlignHorz)
                                    ? effective.AlignHorz
                                    : ksText::kAlignCentre;
      const std::uint8_t vert = haveStyle && (effective.IncludeBits & ksText::kIncludeAlignVert)
                                    ? effective.AlignVert
                                    : 1;
      ksText* text = style.GetOrAddText(font, horz, vert);
      text->SetFont(font);
      text->SetAlignHorz(horz);
      text->SetAlignVert(vert);
      viColor line;
      if (style.Qry_LineColor(line)) text->SetTextColor(line);
      AddLayer(std::move(layer));
    }
    if (kLayer* satellite = FindLayerByName(L"Sat Image")) satellite->SetName(L"Map");
  }

  NormalizeScale();
}

void kDrawing::NormalizeScale() {
  const kConversionContext& context = kConversionContext::Current();
  if (context.drawingSetupFixedDefaults) {
    RaiseScale(context.imperialDivisor, context.metricDivisor, context.coordinateRange / 2);
  } else {
    RaiseScale(setting::kLuPerFoot.Get(), setting::kLuPerMeter.Get(),
               setting::kCoordinateMax.Get() / 2.0);
  }
}

void kDrawing::RaiseScale(std::int32_t perFoot, std::int32_t perMetre, double limit) {
  kScale raised = scale_;
  if (scale_.paperUnit == kScale::kPaperInch && scale_.realUnit == kScale::kRealFoot) {
    if (scale_.divisor < perFoot) {
      raised.ratio = 20.0;
      raised.divisor = static_cast<std::int16_t>(std::clamp(perFoot, 1, 32767));
    }
  } else if (scale_.paperUnit == kScale::kPaperCentimetre &&
             scale_.realUnit == kScale::kRealMetre) {
    if (scale_.divisor < perMetre) {
      raised.divisor = static_cast<std::int16_t>(std::clamp(perMetre, 1, 32767));
    }
  }
  if (raised.divisor == scale_.divisor && raised.ratio == scale_.ratio) return;
  const double factor = scale_.RatioTo(raised);
  const LRect bounds = Qry_BoundRect();
  for (const std::int32_t edge : {bounds.left, bounds.top, bounds.right, bounds.bottom}) {
    if (!(std::fabs(edge * factor) < limit)) return;
  }
  SetScale(raised);
}

void kDrawing::ApplyStreetDefaults() {
  // A "Streets" street layer gives its streets the default travel-lane width.
  if (kLayer* streets = FindLayerByName(L"Streets")) {
    static_cast<void>(StreetLayerHooks::ApplyTravelLaneWidth(*streets, scale_, true));
  }
}

void kDrawing::ConformStreetLayer() {
  // The street layer gives its streets the default travel-lane width while its pending flag is
  // set.
  if (kLayer* streets = FindLayerByName(L"Streets")) {
    static_cast<void>(StreetLayerHooks::ApplyTravelLaneWidth(*streets, scale_, false));
  }
}

bool kDrawing::SetDefaultTextHeight(std::wstring_view text) {
  return SetDrawingDefaultTextHeight(Style, text, scale_);
}

void kDrawing::ApplyDefaultTextHeight() {
  const std::wstring text =
      Qry_SceneKind() == kKindImage ? setting::kImageTextHeight.Get() : setting::kTextHeight.Get();
  if (!SetDefaultTextHeight(text)) {
    KLOG(Log::kWrn, "kDrawing::ApplyDefaultTextHeight", "text height setting not understood");
  }
}

void kDrawing::ApplyFixedTextHeight() {
  if ((drawingFlags_ & kFlagTextCalcPending) == 0) return;
  const double value = fw::LeadingDecimalSaturated(Qry_Property(kPropTextHeight));
  const auto height =
      std::isnan(value) ? 0 : static_cast<std::int32_t>(std::clamp(value, 0.0, 2147483647.0));
  ksText* text = PointSizedText(Style);
  if (height <= 0 || text == nullptr) return;
  if (text->Font.height < 0) {
    fw::LogFont font = text->Font;
    font.height = height;
    text->SetFont(font);
    text->FreeLayout();
    Recalc();
    if (kLayer* measurements = FindLayerByName(L"Field Measurements")) {
      if (ksText* layerText = PointSizedText(measurements->GetStyle())) {
        fw::LogFont layerFont = layerText->Font;
        layerFont.height = height;
        layerText->SetFont(layerFont);
        layerText->FreeLayout();
        measurements->Recalc();
      }
    }
  }
  drawingFlags_ &= ~kFlagTextCalcPending;
  SetProperty(kPropTextHeight, L"");
}

void kDrawing::Form_PrepareEntry(kDrawing& drawing, kEventContext& context) {
  const DocumentHooks& hooks = DocumentHooks::Get();
  if (context.document == nullptr || hooks.docType == nullptr ||
      hooks.docType(context.document) != kDocTypeCase) {
    return;
  }
  // A banded form shown for entry always offers one empty row at its end.
  if (context.formEntry != 0 && drawing.Form_QryRowsLayerWithoutLayout() != nullptr) {
    kFormHelper& helper = drawing.GetFormHelper();
    helper.EnsureRowHelpers();
    if (context.workbook != nullptr) {
      auto& rows = helper.RowHelpers();
      kParentResources resources;
      resources.document = context.document;
      resources.workbook = context.workbook;
      resources.drawing = &drawing;
      resources.eventContext = &context;
      const bool add = rows.empty() || (rows.back() != nullptr &&
                                        rows.back()->Qry_RowIsEmpty(drawing, &resources) == 0 &&
                                        helper.Qry_CanAddRow());
      if (add) {
        helper.AddRow(context.document);
        context.workbook->RefreshFormRows(context.document);
      }
    }
  }
  static std::atomic<bool> logged{false};
  // WAITS(scripting): the document's script manager runs the form's FormReady handler.
  Log::NotAvailableOnce(logged, "kDrawing::Form_PrepareEntry", "FormReady scripts");
}

kFormHelper& kDrawing::GetFormHelper() {
  if (!formHelper_) formHelper_ = std::make_unique<kFormHelper>(*this);
  return *formHelper_;
}
