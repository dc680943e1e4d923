// How the image viewport draws: the image it chooses, the file-name caption under it, the scaled
// screen preview, the bounded raster of printing and print preview, and the picture with its
// named destination in a PDF export.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "forms/items/fiEvidLink.h"
#include "foundation/FreeSub.h"
#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/PdfDocument.h"
#include "model/cmd/CmdHistory.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
#include "model/style/StyleText.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "settings/SettingKeysExport.h"
#include "settings/SettingKeysFonts.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/picture/ISImageExtended.h"
#include "shapes/picture/Image.h"

namespace {

constexpr const wchar_t* kPdfConversionSection = L"ImageConversion_Pdf";
constexpr std::int32_t kCaptionFontHeight = -160;
constexpr std::uint8_t kCaptionCharSet = 1;
constexpr std::size_t kCaptionFaceLength = 5;
constexpr std::int16_t kCaptionMargin = 3;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kHimetricPerInch = 2540.0;

std::int64_t WidthOf(const LRect& rect) { return std::int64_t{rect.right} - rect.left; }
std::int64_t HeightOf(const LRect& rect) { return std::int64_t{rect.top} - rect.bottom; }

CDravelinDoc* DocumentOf(const SDC& dc) { return static_cast<CDravelinDoc*>(dc.document); }

// The first drawing of the attachment, or null.
kDrawing* FirstScene(kWrkBk* attachment) {
  return attachment != nullptr ? attachment->Qry_SceneAt(0) : nullptr;
}

// The first picture of the drawing's layers, layers and members in order; null without one.
kImage* FirstImage(kDrawing& scene) {
  for (const auto& member : scene.Layers().Members()) {
    auto* layer = dynamic_cast<kLayer*>(member.get());
    if (layer == nullptr) continue;
    layer->Manager().EnsureInflated();
    for (const auto& shape : layer->Manager().Members()) {
      if (auto* image = dynamic_cast<kImage*>(shape.get())) return image;
    }
  }
  return nullptr;
}

LRect SceneRect(const kDrawing* scene) {
  return scene != nullptr ? scene->Qry_BoundRect() : LRect{};
}

bool IsPhotoScene(kDrawing& scene) {
  return scene.Qry_SceneKind() == kDrawing::kKindImagePage && FirstImage(scene) != nullptr;
}

// Copies the pixels onto the logical rectangle of the PDF page: a page with more pixels than the
// picture stores the picture at its own size.
bool BlitToPage(fw::DeviceContext& page, const fw::Rect& logical, fw::ImageBuffer& pixels) {
  const std::unique_ptr<fw::DeviceContext> source = fw::DeviceContext::ForImage(pixels);
  if (!source) return false;
  return page.StretchBlt(logical.left, logical.top, logical.right - logical.left,
                         logical.bottom - logical.top, source.get(), 0, 0, pixels.Width(),
                         pixels.Height(), fw::kSrcCopy);
}

// The image fitted into the logical area (y up) and centred in it.
fw::Rect CentredIn(const LRect& area, const kISImageExtended& image) {
  const SPoint box(static_cast<std::int32_t>(WidthOf(area)),
                   static_cast<std::int32_t>(HeightOf(area)));
  const SPoint fitted = fiEvidLink::FitSize(SPoint(static_cast<std::int32_t>(image.GetWidth()),
                                                   static_cast<std::int32_t>(image.GetHeight())),
                                            box);
  const std::int32_t left = area.left + (box.x - fitted.x) / 2;
  const std::int32_t top = area.top - (box.y - fitted.y) / 2;
  return fw::Rect{left, top, left + fitted.x, top - fitted.y};
}

}  // namespace

void fiEvidLink::DropPreview() {
  preview_.reset();
  previewSource_.clear();
  previewStamp_ = 0;
  previewArea_ = LRect{};
}

// ---- Sizes ----

SPoint fiEvidLink::FitSize(const SPoint& size, const SPoint& box) {
  if (size.x <= 0 || size.y <= 0) return box;
  const double w = size.x;
  const double h = size.y;
  SPoint fitted;
  if (static_cast<double>(box.y) / h > static_cast<double>(box.x) / w) {
    fitted = SPoint(box.x, RoundToInt(h * box.x / w));
  } else {
    fitted = SPoint(RoundToInt(w * box.y / h), box.y);
  }
  if (fitted.x <= 0 || fitted.y <= 0) return box;
  return fitted;
}

SPoint fiEvidLink::PrintTargetSize(const SPoint& device, int maxPixels) {
  const SPoint square(maxPixels, maxPixels);
  if (device.x < 1 || device.y < 1) return square;
  SPoint target;
  if (device.x > device.y) {
    target = SPoint(maxPixels, RoundToInt(static_cast<double>(device.y) * maxPixels / device.x));
  } else {
    target = SPoint(RoundToInt(static_cast<double>(device.x) * maxPixels / device.y), maxPixels);
  }
  if (target.x < 1 || target.y < 1) return square;
  return target;
}

// ---- Choosing the image ----

fiEvidLink::ImageChoice fiEvidLink::ChooseImage(SDC& dc) const {
  ImageChoice choice;
  CDravelinDoc* document = DocumentOf(dc);
  if (document == nullptr || dc.workbook == nullptr) return choice;
  kAttachColl& attachments = document->Attachments();

  const std::wstring tag = Qry_Property(kPropCustomImageTag);
  if (!tag.empty()) {
    kWrkBk* custom = nullptr;
    if (attachments.FindByProperty(kWrkBk::kPropName, L"*" + fw::ToLower(tag), custom) &&
        FirstScene(custom) != nullptr) {
      choice.attachment = custom;
      choice.scene = FirstScene(custom);
      return choice;
    }
  }

  const std::wstring masterItem = Qry_Property(kPropFsAttachItem);
  if (masterItem.empty()) {
    kWrkBk* linked = nullptr;
    const std::wstring guid = Qry_Property(kPropLinkEvidGuid);
    if (!guid.empty() && attachments.FindByProperty(kWrkBk::kPropGuid, guid, linked) &&
        FirstScene(linked) != nullptr) {
      choice.attachment = linked;
      choice.scene = FirstScene(linked);
      if ((ItemFlags() & kShowSrcName) != 0) {
        kResourcePath path;
        const std::wstring file = linked->Qry_Property(kWrkBk::kPropFile);
        if (path.SetPath(file) && file.find_first_of(L"\\/") != std::wstring::npos) {
          choice.caption = file.substr(file.find_last_of(L"\\/") + 1);
        }
      }
    }
    return choice;
  }

  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return choice;
  choice.master = globals->Formsets().Qry_FormsetMaster(*document, false);
  if (!choice.master) return choice;
  kWrkBk* fromMaster = nullptr;
  if (CDravelinDoc::From(*choice.master)
          .Attachments()
          .FindByProperty(kWrkBk::kPropName, masterItem, fromMaster) &&
      FirstScene(fromMaster) != nullptr) {
    choice.attachment = fromMaster;
    choice.scene = FirstScene(fromMaster);
  }
  return choice;
}

// ---- Rendering ----

bool fiEvidLink::RenderAttachmentImage(kCaseDocument* document, kDrawing& scene,
                                       const SPoint& target, CISImageEx& image,
                                       std::wstring& error) {
  if (scene.Qry_SceneKind() != kDrawing::kKindImagePage) return false;
  kImage* picture = FirstImage(scene);
  if (picture == nullptr) return false;
  image.Free();
  const bool rendered = picture->Exec_CreateAnnotatedImage(document, scene, image,
                                                           std::optional<SPoint>(target), error);
  (void)picture->Ntfy_broadcast(L"FRIMGMEM", L"", nullptr);
  return rendered;
}

// ---- Drawing ----

void fiEvidLink::Rira(SDC& dc) {
  if (dc.editorDisplay != 0 && dc.formDisplay == 0) {
    formItem::Rira(dc);
    return;
  }
  const ImageChoice choice = ChooseImage(dc);
  if (CDravelinDoc* document = DocumentOf(dc); document != nullptr && document->IsReadOnly()) {
    dc.grayInactiveLayers = 0;
  }
  if (dc.formDisplay != 0 && IsRectEmpty(SceneRect(choice.scene))) {
    RiraPrompt(dc);
    return;
  }
  if (choice.scene == nullptr || dc.document == nullptr) return;
  const LRect bounds = Qry_BoundRect();
  if (IsRectEmpty(bounds)) return;
  const LRect area = choice.caption.empty() ? bounds : DrawCaption(dc, choice.caption, bounds);

  if (dc.pdfWriter != nullptr) {
    RiraToPdf(dc, choice, area);
  } else if (dc.Dc() != nullptr && dc.Dc()->IsPrinting()) {
    RiraToPrinter(dc, choice, area);
  } else {
    RiraPreview(dc, choice, area);
  }
}

void fiEvidLink::RiraPrompt(SDC& dc) {
  std::wstring prompt = Qry_Property(kPropPromptText);
  if (prompt.empty() && (ItemFlags() & kMouseResponsive) != 0) {
    prompt = fw::StringTable::Load(kStrDropImageHere);
    if (prompt.empty()) prompt = L"drop image here";
  }
  ksText* text = Style.Qry_Text();
  if (prompt.empty() || text == nullptr) return;
  const std::wstring own = text->TheText;
  text->SetText(prompt);
  kCfWrap::Rira(dc);
  text->SetText(own);
}

LRect fiEvidLink::DrawCaption(SDC& dc, const std::wstring& caption, const LRect& bounds) const {
  kRect frame;
  frame.SetFromRect(bounds);
  kCfTxt box(frame);
  fw::LogFont font{};
  font.height = kCaptionFontHeight;
  font.charSet = kCaptionCharSet;
  SetLogFontFaceName(font, setting::kTypeFaceShapes.Get().substr(0, kCaptionFaceLength));
  ksText* text = box.GetStyle().EnsureText(font, ksText::kAlignLeft, ksText::kAlignBottom,
                                           viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0),
                                           kCaptionMargin);
  if (text == nullptr) return bounds;
  text->SetText(caption);
  box.Rira(dc);
  LRect area = bounds;
  if (text->LayoutCache) {
    area.bottom = static_cast<std::int32_t>(
        std::min<std::int64_t>(area.top, std::int64_t{area.bottom} + text->LayoutCache->extentCy));
  }
  return area;
}

void fiEvidLink::RiraToPdf(SDC& dc, const ImageChoice& choice, const LRect& area) {
  kDrawing& scene = *choice.scene;
  if (IsRectEmpty(scene.Qry_BoundRect())) return;
  CDravelinDoc* document = DocumentOf(dc);
  fw::PdfDocument& pdf = *dc.pdfWriter;
  if (dc.Dc() == nullptr) return;
  fw::DeviceContext& page = *dc.Dc();
  // The page takes the context's logical units, as everything else drawn on it.
  const fw::Rect out{area.left, area.top, area.right, area.bottom};
  const std::int32_t twipsWide = dc.scale.LuFromReal(static_cast<std::int32_t>(WidthOf(area)));
  const std::int32_t twipsHigh = dc.scale.LuFromReal(static_cast<std::int32_t>(HeightOf(area)));
  const int dpi = setting::kImageConversionDpi.Get(kPdfConversionSection);
  const std::wstring guid = Qry_Property(kPropLinkEvidGuid);
  const std::wstring destination = guid.substr(0, kMaxDestinationName);

  if (IsPhotoScene(scene)) {
    const SPoint target(RoundToInt(dpi * static_cast<double>(twipsWide) / kTwipsPerInch),
                        RoundToInt(dpi * static_cast<double>(twipsHigh) / kTwipsPerInch));
    kISImageExtended image;
    std::wstring error;
    if (RenderAttachmentImage(document, scene, target, image, error)) {
      const fw::Rect placed = CentredIn(area, image);
      fw::ImageBuffer pixels = image.ToArgbBuffer();
      if (BlitToPage(page, placed, pixels)) {
        const kDrawing* current =
            dc.workbook != nullptr ? dc.workbook->FindSceneById(dc.sceneId) : nullptr;
        if (current != nullptr && !destination.empty() &&
            current->Qry_Flag(kDrawing::kFlagWordDrawing, kPagePhotoBit) != 0) {
          (void)pdf.AddDestination(destination, fw::Point{placed.left, placed.top});
        }
        (void)scene.Ntfy_broadcast(L"FRIMGMEM", L"", nullptr);
        return;
      }
    } else if (!error.empty()) {
      KLOG(Log::kWrn, "fiEvidLink::Rira", L"photo not rendered for PDF: " << error);
    }
  }

  // Any other scene, or a photo that did not render: the whole scene as a picture.
  const auto himetric = [](std::int32_t twips) {
    return static_cast<int>(static_cast<double>(twips) / kTwipsPerInch * kHimetricPerInch);
  };
  const std::unique_ptr<kDrawing::Bitmap> bitmap =
      scene.RenderBitmap(24, dpi, himetric(twipsWide), himetric(twipsHigh), 0, false);
  if (bitmap && BlitToPage(page, out, bitmap->image) && !destination.empty()) {
    (void)pdf.AddDestination(destination, fw::Point{out.left, out.top});
  }
  (void)scene.Ntfy_broadcast(L"FRIMGMEM", L"", nullptr);
}

void fiEvidLink::RiraToPrinter(SDC& dc, const ImageChoice& choice, const LRect& area) {
  fw::DeviceContext& device = *dc.Dc();
  const fw::Point from = device.LPtoDP(fw::Point{area.left, area.top});
  const fw::Point to = device.LPtoDP(fw::Point{area.right, area.bottom});
  const SPoint deviceSize(std::abs(to.x - from.x), std::abs(to.y - from.y));
  const SPoint target = PrintTargetSize(deviceSize, setting::kPrintImageMaxPixels.Get());
  kISImageExtended image;
  std::wstring error;
  if (!RenderAttachmentImage(DocumentOf(dc), *choice.scene, target, image, error)) {
    if (!error.empty()) KLOG(Log::kWrn, "fiEvidLink::Rira", L"photo not printed: " << error);
    return;
  }
  (void)image.Rira(device, CentredIn(area, image));
}

void fiEvidLink::RiraPreview(SDC& dc, const ImageChoice& choice, const LRect& area) {
  kDrawing& scene = *choice.scene;
  const std::uint32_t stamp = scene.History().Qry_ChangeCounter();
  const std::wstring source =
      choice.attachment != nullptr ? choice.attachment->Qry_Property(kWrkBk::kPropGuid) : L"";
  const bool current =
      preview_ && previewStamp_ == stamp && previewSource_ == source && previewArea_ == area;
  if (!current) {
    DropPreview();
    const LRect sceneRect = scene.Qry_BoundRect();
    if (!IsRectEmpty(sceneRect)) {
      const std::int64_t sceneWide = WidthOf(sceneRect);
      const std::int64_t sceneHigh = HeightOf(sceneRect);
      double k = 0.0;
      bool scaled = false;
      if (sceneWide >= 1) {
        k = static_cast<double>(WidthOf(area)) / static_cast<double>(sceneWide);
        scaled = true;
      }
      if (sceneHigh >= 1) {
        const double byHeight =
            static_cast<double>(HeightOf(area)) / static_cast<double>(sceneHigh);
        k = scaled ? std::min(k, byHeight) : byHeight;
        scaled = true;
      }
      if (scaled) {
        std::unique_ptr<kShape> copy = scene.Clone(nullptr);
        auto* drawing = dynamic_cast<kDrawing*>(copy.get());
        if (drawing != nullptr) {
          preview_.reset(drawing);
          (void)copy.release();
          previewStamp_ = stamp;
          previewSource_ = source;
          previewArea_ = area;
          preview_->ApplyFixedTextHeight();
          (void)preview_->Ntfy_broadcast(L"FIX_TEXT_HEIGHT", L"", nullptr);
          preview_->Scale(k);
          kRect centre(RectCenter(sceneRect), static_cast<std::int32_t>(sceneWide),
                       static_cast<std::int32_t>(sceneHigh), 0.0);
          centre.Scale(k);
          const SPoint areaCentre(static_cast<std::int32_t>(area.left + WidthOf(area) / 2),
                                  static_cast<std::int32_t>(area.bottom + HeightOf(area) / 2));
          preview_->Offset(areaCentre.x - centre.centre.x, areaCentre.y - centre.centre.y);
        }
      }
    }
  }
  if (preview_) preview_->PaintLayers(dc, 2);
}
