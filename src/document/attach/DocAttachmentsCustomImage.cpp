// Custom images of a case: a picture file attached at the head of the attachments as kind 12,
// through the road of attachments added from files.
#include <memory>
#include <string>

#include "document/attach/DocAttachments.h"
#include "document/attach/FileBrowseItem.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "shapes/picture/Image.h"

namespace {

constexpr std::int32_t kKindCustomImage = 12;
constexpr char kScope[] = "CDravelinDoc::Attachments_AddCustomImage";

}  // namespace

bool document::DocAttachments::Attachments_AddCustomImage(const std::wstring& path, bool showErrors,
                                                          std::wstring& guid) {
  guid.clear();
  std::wstring error;
  // A custom image is a picture: a file that does not read as one is refused, not attached as
  // a plain file.
  const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(path);
  kImage probe;
  if (!item || !FileUtil::FileExists(path) ||
      !probe.Exec_LoadMemfileFromExternalFile(path, error) || !probe.IsDecoded()) {
    if (error.empty()) error = path;
    KLOG(Log::kErr, kScope, error);
    if (showErrors) fw::MessageBox::Show(error, fw::kMbIconError);
    return false;
  }
  probe.Reset();
  if (!Attachments_AddItems({item}, showErrors, false, false, -1, false)) return false;
  kWrkBk* added = nullptr;
  if (!state_.m_attachments.FindByProperty(kWrkBk::kPropGuid, item->guid, added)) return false;
  added->SetPropertyInt(kWrkBk::kPropSceneType, kKindCustomImage);
  guid = item->guid;
  return true;
}
