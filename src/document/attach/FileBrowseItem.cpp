// A file handed to the document to become an attachment.
#include "document/attach/FileBrowseItem.h"

#include <ctime>

#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"

// Turns a path into a shared item in two stages: splitting the path decides whether there is an
// item at all, and the file details only add to it.
kFileBrowseItem::~kFileBrowseItem() = default;

std::shared_ptr<kFileBrowseItem> kFileBrowseItem::FromPath(const std::wstring& path) {
  kResourcePath parsed;
  if (!parsed.SetPath(path)) return nullptr;
  auto item = std::make_shared<kFileBrowseItem>();
  item->path = path;
  item->displayName = parsed.name;
  if (const kGlobals* globals = kGlobalOptions::Current()) {
    std::wstring name;
    std::wstring modified;
    std::wstring size;
    std::time_t time = 0;
    // A failed lookup still yields an item, with number left at 0, so a non-null result does not
    // prove that the details were read.
    if (parsed.GetFileDetails(*globals, name, item->typeName, modified, size, time))
      item->number = static_cast<std::int64_t>(time);
  }
  return item;
}
