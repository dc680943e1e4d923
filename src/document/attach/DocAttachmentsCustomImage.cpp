// Custom images of a case: an image file attached at the head of the attachments as kind 12,
// its bytes in a sub-storage of the pending file's "Attachments" (in memory for a case that has
// no pending file), and the removal of an attachment with its storage.
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/attach/DocAttachments.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Guid.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Storage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/ResourcePath.h"
#include "shapes/picture/Image.h"

namespace {

constexpr std::uint32_t kModeReadWrite = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::int32_t kKindImagePage = 10;
constexpr std::int32_t kKindCustomImage = 12;
// The picture's box: 65 inches wide, its top-left corner one inch in from the page's.
constexpr std::int32_t kBoxWidth = 93600;
constexpr std::int32_t kBoxInset = 14400;

// The names taken in the "Attachments" storages of both files.
bool NameTaken(const std::vector<fw::Storage*>& storages, const std::wstring& name) {
  for (fw::Storage* storage : storages) {
    std::vector<fw::StorageStat> elements;
    if (storage == nullptr || storage->EnumElements(elements) != fw::kStgOk) continue;
    for (const fw::StorageStat& element : elements)
      if (element.name == name) return true;
  }
  return false;
}

// The sub-storage name of the file: 25 characters of its title, "." and 4 of its extension;
// when taken, 20 of the title, "_" and a four-digit number. Empty when all are taken.
std::wstring AttachmentStorageName(const kResourcePath& path,
                                   const std::vector<fw::Storage*>& storages) {
  std::wstring extension = path.extension;
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);
  const std::wstring tail = L"." + extension.substr(0, 4);
  const auto clean = [](std::wstring name) {
    for (wchar_t& ch : name)
      if (ch == L'!') ch = L'.';
    return name;
  };
  std::wstring name = clean(path.title.substr(0, 25) + tail);
  if (!NameTaken(storages, name)) return name;
  for (int n = 0; n < 1000; ++n) {
    wchar_t digits[8];
    std::swprintf(digits, 8, L"%04d", n);
    name = clean(path.title.substr(0, 20) + L"_" + digits + tail);
    if (!NameTaken(storages, name)) return name;
  }
  return {};
}

std::unique_ptr<fw::Storage> OpenAttachments(fw::Storage* root) {
  std::unique_ptr<fw::Storage> out;
  if (root == nullptr || root->OpenStorage(kAttachmentsStorage, kModeReadWrite, out) != fw::kStgOk)
    return nullptr;
  return out;
}

}  // namespace

bool document::DocAttachments::Attachments_AddCustomImage(const std::wstring& path, bool showErrors,
                                                          std::wstring& guid) {
  guid.clear();
  kResourcePath parsed;
  std::wstring error;
  // The picture's pixel size gives the box's height.
  kImage probe;
  if (!parsed.SetPath(path) || !FileUtil::FileExists(path) ||
      !probe.Exec_LoadMemfileFromExternalFile(path, error) || !probe.IsDecoded()) {
    if (error.empty()) error = path;
    KLOG(Log::kErr, "CDravelinDoc::Attachments_AddCustomImage", error);
    if (showErrors) fw::MessageBox::Show(error, fw::kMbIconError);
    return false;
  }
  const std::uint32_t width = probe.Decoded().GetWidth();
  const std::uint32_t height = probe.Decoded().GetHeight();
  const std::int32_t boxHeight =
      width > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(kBoxWidth) * height / width)
                : kBoxWidth;
  auto image =
      std::make_unique<kImage>(path,
                               kRect(SPoint(kBoxInset + kBoxWidth / 2, -kBoxInset - boxHeight / 2),
                                     kBoxWidth, boxHeight, 0.0),
                               error, nullptr);
  if (!error.empty()) {
    KLOG(Log::kErr, "CDravelinDoc::Attachments_AddCustomImage", error);
    if (showErrors) fw::MessageBox::Show(error, fw::kMbIconError);
    return false;
  }

  guid = CreateGuidString();
  if (guid.empty()) guid = path;
  std::wstring displayName = parsed.title;
  if (!parsed.extension.empty())
    displayName += (parsed.extension.front() == L'.' ? L"" : L".") + parsed.extension;
  auto page = std::make_unique<kDrawing>(displayName, kScale(2, 4, 1.0, 14400));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kKindImagePage);
  kImage* kept = image.get();
  page->AddLayer(L"Image")->AddShape(std::move(image), 0);
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kWrkBk::kPropFile, path);
  workbook->SetProperty(kWrkBk::kPropName, displayName);
  workbook->SetProperty(kWrkBk::kPropGuid, guid);
  workbook->SetPropertyInt(kWrkBk::kPropSceneType, kKindCustomImage);
  workbook->AppendScene(std::move(page));

  // A case with a pending file keeps the bytes there; the next save carries them over.
  if (std::unique_ptr<fw::Storage> pending = OpenAttachments(state_.m_pPendingStg.get())) {
    std::unique_ptr<fw::Storage> saved = OpenAttachments(state_.m_pRootStg.get());
    const std::wstring name = AttachmentStorageName(parsed, {saved.get(), pending.get()});
    const std::optional<fw::Guid> id = fw::Guid::Parse(guid);
    std::unique_ptr<fw::Storage> storage;
    if (!name.empty() && id &&
        pending->CreateStorage(name, fw::kStgmCreate | kModeReadWrite, storage) == fw::kStgOk &&
        storage->SetClass(*id) == fw::kStgOk) {
      if (!kept->StoreToDocStorage(*storage, guid, kImage::kDefaultStream))
        KLOG(Log::kErr, "CDravelinDoc::Attachments_AddCustomImage",
             "the picture's bytes stay in memory: " << path);
    }
  }
  state_.m_attachments.InsertAt(std::move(workbook), 0);
  doc_.SetModifiedFlag();
  return true;
}

bool document::DocAttachments::Attachments_DeleteItem(const std::wstring& guid,
                                                      std::wstring& neighbour) {
  std::unique_ptr<kWrkBk> removed =
      state_.m_attachments.RemoveByProperty(kWrkBk::kPropGuid, guid, neighbour);
  if (!removed) return true;
  removed.reset();
  const std::optional<fw::Guid> id = fw::Guid::Parse(guid);
  if (std::unique_ptr<fw::Storage> pending = OpenAttachments(state_.m_pPendingStg.get());
      pending && id) {
    std::wstring name;
    if (CDravelinDoc::FindAttachmentStorage(*id, *pending, name) &&
        pending->DestroyElement(name) == fw::kStgOk)
      return true;
  }
  state_.m_pendingAttachmentDeletes.push_back(guid);
  return true;
}
