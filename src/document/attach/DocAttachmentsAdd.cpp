// Attachments added from files: each file becomes an attachment workbook with a new GUID (a
// picture an image page with its thumbnail, any other file a wrapped file), its bytes in a
// sub-storage of the pending file's "Attachments"; the single-file and logo roads over it, and
// the removal of an attachment with its storage, which the case hears as "ATTACH_DELETE".
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/attach/DocAttachments.h"
#include "document/attach/FileBrowseItem.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/TextRoutines.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/CmdHistory.h"
#include "fw/core/Guid.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/shape/BM.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"
#include "settings/ResourcePath.h"
#include "shapes/picture/ISImageExtended.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageConversionSettings.h"

namespace {

constexpr char kScope[] = "CDravelinDoc::Attachments_AddItems";
constexpr std::uint32_t kModeRead = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr std::uint32_t kModeReadWrite = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::int32_t kKindImage = 10;
constexpr std::int32_t kKindFile = 11;
constexpr std::int32_t kKindCustomList = 13;
// The drawing's edit count when its icon was made.
constexpr std::uint16_t kPropIconEditCount = 83;
// Flag word 1 of an attached picture.
constexpr std::uint32_t kImageFlags = 0x4000 | 0x8000 | 0x1000000;
// The picture's box: 65 inches wide, its top-left corner one inch in from the page's, y up.
constexpr std::int32_t kBoxWidth = 93600;
constexpr std::int32_t kBoxInset = 14400;
constexpr int kNumberedNames = 1000;

// The box of a picture of the pixel size: 93600 wide, as high as the picture's proportion.
kRect PictureBox(std::uint32_t width, std::uint32_t height) {
  const std::int32_t boxHeight =
      width > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(kBoxWidth) * height / width)
                : kBoxWidth;
  return kRect(SPoint(kBoxInset + kBoxWidth / 2, -kBoxInset - boxHeight / 2), kBoxWidth, boxHeight,
               0.0);
}

bool NameTaken(const std::vector<fw::Storage*>& storages, const std::wstring& name) {
  for (fw::Storage* storage : storages) {
    std::vector<fw::StorageStat> elements;
    if (storage == nullptr || storage->EnumElements(elements) != fw::kStgOk) continue;
    for (const fw::StorageStat& element : elements)
      if (fw::EqualsNoCase(element.name, name)) return true;
  }
  return false;
}

// Lets the marquee of the enclosing scope process its messages.
void PulseMarquee() {
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PulseProgress();
}

// The thumbnail bitmap shape of a 100 x 100 image; null when it does not convert.
std::unique_ptr<kBM> ThumbnailShape(const CISImageEx& image) {
  GlobalBlock dib;
  if (image.CreateDIB(dib) != CISImageEx::kOk) return nullptr;
  const auto width = static_cast<std::int32_t>(image.GetWidth());
  const auto height = static_cast<std::int32_t>(image.GetHeight());
  auto shape =
      std::make_unique<kBM>(kRect(SPoint(width / 2, height / 2), width, height, 0.0), &dib);
  if (shape->IsEmpty()) return nullptr;
  return shape;
}

// The picture of an image file in its box with its thumbnail: first from the EXIF pixel size
// (converted when the conversion is active and asked for), else read whole (converted whenever
// the conversion is active) and boxed by its decoded size. Null, with no thumbnail, for a file
// that does not read as a picture.
std::unique_ptr<kImage> MakePicture(const std::wstring& path,
                                    const kImageConversionSettings* conversion, bool convert,
                                    std::unique_ptr<kBM>& thumbnail) {
  kISImageExtended small;
  std::uint32_t pixels[2] = {0, 0};
  if (small.MakeThumbnail(path, pixels) == 0) {
    thumbnail = ThumbnailShape(small);
    if (pixels[0] > 0 && pixels[1] > 0) {
      std::wstring error;
      auto picture = std::make_unique<kImage>(path, PictureBox(pixels[0], pixels[1]), error,
                                              convert ? conversion : nullptr);
      if (error.empty()) return picture;
    }
  }
  std::wstring error;
  auto picture = std::make_unique<kImage>(path, PictureBox(0, 0), error, conversion);
  if (!error.empty()) {
    KLOG(Log::kInf, kScope, "attached as a file, not a picture: " << path << ": " << error);
    thumbnail.reset();
    return nullptr;
  }
  if (picture->IsDecoded() && picture->Decoded().GetHeight() > 0) {
    picture->ReplaceFigure(std::make_unique<cfRect>(
        PictureBox(picture->Decoded().GetWidth(), picture->Decoded().GetHeight())));
  }
  return picture;
}

// The image page: the drawing named with the display name holding the picture on its layer
// "Image", with the thumbnail as its icon (else the one the picture renders); the picture's
// decoded pixels are let go.
std::unique_ptr<kDrawing> MakeImagePage(const std::wstring& name, std::unique_ptr<kImage> picture,
                                        std::unique_ptr<kBM> thumbnail, kCaseDocument* document) {
  picture->SetFlag(1, kImageFlags, true);
  auto page = std::make_unique<kDrawing>(name, kScale(2, 4, 1.0, 14400));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kKindImage);
  page->ApplyDefaultTextHeight();
  page->SetDrawingFlags(page->GetDrawingFlags() & ~kDrawing::kFlagTextCalcPending);
  if (!thumbnail) thumbnail = picture->RenderToBitmapShape(document);
  picture->ReleaseImageData();
  page->AddLayer(L"Image")->AddShape(std::move(picture), 0);
  if (thumbnail) {
    page->SetAttachedShape(std::move(thumbnail));
    page->SetPropertyInt(kPropIconEditCount, static_cast<int>(page->History().Qry_ChangeCounter()));
  }
  return page;
}

kImage* PictureOf(kDrawing& page) {
  kLayer* layer = page.FindLayerByName(L"Image");
  if (layer == nullptr || layer->Manager().Members().empty()) return nullptr;
  return dynamic_cast<kImage*>(layer->Manager().Members().front().get());
}

}  // namespace

std::wstring document::DocAttachments::AttachmentStorageName(
    const std::wstring& title, const std::wstring& extension,
    const std::vector<fw::Storage*>& storages) {
  const auto clean = [](std::wstring name) {
    for (wchar_t& ch : name)
      if (ch == L'!' || ch == L'/' || ch == L'\\' || ch == L':') ch = L'.';
    return name;
  };
  const std::wstring tail = L"." + extension.substr(0, 4);
  std::wstring name = clean(title.substr(0, 25) + tail);
  for (int n = 0; NameTaken(storages, name); ++n) {
    if (n == kNumberedNames) return {};
    wchar_t digits[8];
    std::swprintf(digits, 8, L"%04d", n);
    name = clean(title.substr(0, 20) + L"_" + digits + tail);
  }
  return name;
}

bool document::DocAttachments::Attachments_AddItems(const CDravelinDoc::FileBrowseItems& items,
                                                    bool showErrors, bool convert, bool append,
                                                    int position, bool customList) {
  kImageConversionSettings settings;
  settings.Load(kImageConversionSettings::kGroupOnAttach,
                fw::ToLower(doc_.GetProperty(docprop::kFsMasterFile)), L"", 0, 24);
  const kImageConversionSettings* conversion = settings.resolutionPixels > 0 ? &settings : nullptr;
  const ScopedMarqueeBar marquee(ids::strings::kAddingAttachments);

  // A case with a pending file keeps the bytes there; the case file's names are only read.
  std::wstring error;
  fw::Storage* pendingRoot = state_.m_pPendingStg.get();
  std::unique_ptr<fw::Storage> pending;
  if (pendingRoot != nullptr) {
    pending =
        CDravelinDoc::HasStg(*pendingRoot, kAttachmentsStorage)
            ? CDravelinDoc::OpenStorage(pendingRoot, kAttachmentsStorage, error, kModeReadWrite)
            : CDravelinDoc::CreateStg(pendingRoot, kAttachmentsStorage, error);
  }
  std::unique_ptr<fw::Storage> saved;
  if (fw::Storage* root = state_.m_pRootStg.get();
      root != nullptr && CDravelinDoc::HasStg(*root, kAttachmentsStorage)) {
    std::wstring readError;
    saved = CDravelinDoc::OpenStorage(root, kAttachmentsStorage, readError, kModeRead);
  }

  int added = 0;
  for (const std::shared_ptr<kFileBrowseItem>& item : items) {
    if (!item) continue;
    PulseMarquee();
    kResult result = KRESULT(1, kScope);
    std::wstring guid = CreateGuidString();
    if (guid.empty()) guid = item->path;
    kResourcePath parsed;
    const bool parses = parsed.SetPath(item->path);

    std::unique_ptr<kBM> thumbnail;
    std::unique_ptr<kImage> picture;
    const unsigned type = CISImageEx::GetFileTypeFromExtension(item->path);
    if (type != CISImageEx::kKindNone && type != CISImageEx::kKindWmf &&
        type != CISImageEx::kKindEmf) {
      picture = MakePicture(item->path, conversion, convert, thumbnail);
    }
    const bool isImage = picture != nullptr;
    std::unique_ptr<kDrawing> page;
    if (isImage) {
      page = MakeImagePage(item->displayName, std::move(picture), std::move(thumbnail), &doc_);
    } else {
      page = std::make_unique<kStrmWrapDrawing>(item->displayName, item->path, kScale{}, result);
      if (result.Code() == 0) {
        if (showErrors && !result.GetMessageText().empty()) result.Display();
        result.Log(Log::kErr);
        continue;
      }
    }
    kDrawing* drawing = page.get();
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropFile, item->path);
    workbook->SetProperty(kWrkBk::kPropName, item->displayName);
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType,
                             isImage ? kKindImage : (customList ? kKindCustomList : kKindFile));
    workbook->AppendScene(std::move(page));
    if (doc_.GetDocType() == CDravelinDoc::kTypeCase) workbook->BuildAttachmentMetadata(&doc_);

    if (pendingRoot != nullptr) {
      // The bytes go into the pending file, or the attachment is not added: the next save
      // keeps only the attachments whose storage carries their GUID.
      const std::wstring name = parses ? AttachmentStorageName(parsed.title, parsed.extension,
                                                               {saved.get(), pending.get()})
                                       : std::wstring();
      const std::optional<fw::Guid> id = fw::Guid::Parse(guid);
      std::unique_ptr<fw::Storage> storage;
      fw::HResult hr = pending == nullptr ? fw::kStgFileNotFound : fw::kStgInvalidName;
      if (pending != nullptr && !name.empty() && id) {
        hr = pending->CreateStorage(name, fw::kStgmCreate | kModeReadWrite, storage);
        if (hr == fw::kStgOk) hr = storage->SetClass(*id);
      }
      bool stored = false;
      if (hr != fw::kStgOk) {
        result.SetCode(0);
        result.AddMessage(ids::strings::kStorageFileSaveFailed, true)
            .ReplaceArg(item->path, 1)
            .AddStorageError(hr, name.empty() ? item->path : name, L"Create attachment storage");
        if (showErrors) result.Display();
      } else if (isImage) {
        kImage* shown = PictureOf(*drawing);
        stored = shown != nullptr && shown->StoreToDocStorage(*storage, guid, kContentsStream);
        if (!stored) {
          result.SetCode(0);
          result.AddMessage(ids::strings::kStorageFileSaveFailed, true).ReplaceArg(item->path, 1);
          if (showErrors) result.Display();
        }
      } else {
        // The wrapper reports and shows its own failures. It is linked by the attachment's
        // GUID, the class of its storage, by which the case finds the bytes again.
        static_cast<kStrmWrapDrawing*>(drawing)->ConvertToLinkedStream(result, *storage, guid);
        stored = result.Code() != 0;
      }
      if (!stored && storage) {
        // Nothing of a refused attachment stays in the pending file.
        storage.reset();
        static_cast<void>(pending->DestroyElement(name));
      }
    }

    if (result.Code() == 0) {
      result.Log(Log::kErr);
      continue;
    }
    if (append) {
      state_.m_attachments.InsertAt(std::move(workbook), state_.m_attachments.Count());
    } else {
      state_.m_attachments.InsertAt(std::move(workbook), position);
    }
    item->guid = guid;
    ++added;
    KLOG(Log::kInf, kScope, "Attachment added: " << item->path << " as " << guid);
  }

  pending.reset();
  saved.reset();
  doc_.SetModifiedFlag();
  // A prepared case script is prepared again for the new attachments.
  if (added > 0 && (state_.m_dwFlags & CDravelinDoc::kFlagScriptPrepared) != 0)
    state_.m_dwFlags |= CDravelinDoc::kFlagScriptStale;
  return added > 0;
}

bool document::DocAttachments::Attachments_AddSingleItem(const std::wstring& path,
                                                         std::wstring& guid, int position,
                                                         bool customList) {
  guid.clear();
  const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(path);
  if (!item) {
    KLOG(Log::kErr, "CDravelinDoc::Attachments_AddSingleItem",
         "Invalid document specified: " << path);
    return false;
  }
  if (!Attachments_AddItems({item}, true, true, position == -1, position, customList)) {
    KLOG(Log::kErr, "CDravelinDoc::Attachments_AddSingleItem",
         "Unable to add document to dravelin: " << path);
    return false;
  }
  guid = item->guid;
  return true;
}

bool document::DocAttachments::Attachments_SetLogo(const std::wstring& path) {
  if (state_.m_pRootStg || state_.m_pPendingStg) return false;
  std::wstring logoName = L"logo";
  if (!state_.m_attachments.IsEmpty()) {
    logoName = state_.m_attachments.At(0)->Qry_Property(kWrkBk::kPropName);
    std::wstring neighbour;
    state_.m_attachments.RemoveByProperty(kWrkBk::kPropName, logoName, neighbour).reset();
  }
  kResourcePath parsed;
  if (!parsed.SetPath(path) || !FileUtil::FileExists(path)) return false;
  const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(path);
  item->displayName = logoName;
  return Attachments_AddItems({item}, true, false, true, -1, false);
}

bool document::DocAttachments::Attachments_DeleteItem(const std::wstring& guid,
                                                      std::wstring& neighbour) {
  std::unique_ptr<kWrkBk> removed =
      state_.m_attachments.RemoveByProperty(kWrkBk::kPropGuid, guid, neighbour);
  if (!removed) return true;
  removed.reset();
  // The case's items that link the attachment let it go.
  if (kWrkBk* workbook = doc_.GetWorkbook()) {
    kBroadcastResources notice(nullptr, nullptr);
    notice.document = &doc_;
    workbook->Ntfy_broadcast(L"ATTACH_DELETE", guid, notice);
  }
  const std::optional<fw::Guid> id = fw::Guid::Parse(guid);
  std::wstring error;
  if (fw::Storage* root = state_.m_pPendingStg.get();
      root != nullptr && id && CDravelinDoc::HasStg(*root, kAttachmentsStorage)) {
    std::unique_ptr<fw::Storage> pending =
        CDravelinDoc::OpenStorage(root, kAttachmentsStorage, error, kModeReadWrite);
    std::wstring name;
    if (pending && CDravelinDoc::FindAttachmentStorage(*id, *pending, name)) {
      state_.m_bStorageElementsDestroyed = true;
      if (pending->DestroyElement(name) == fw::kStgOk) return true;
    }
  }
  state_.m_pendingAttachmentDeletes.push_back(guid);
  return true;
}
