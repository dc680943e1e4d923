// A file handed to the document to become an attachment: its path and the details a file list
// shows, and, once attached, the GUID of its attachment. The caller and the document share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Object.h"

class kFileBrowseItem : public fw::Object {
 public:
  kFileBrowseItem() = default;
  ~kFileBrowseItem() override;

  // The item of the file at the path: its name as display name, its type name and its
  // modification time (kResourcePath::GetFileDetails); null when the path does not split into
  // folder and name.
  [[nodiscard]] static std::shared_ptr<kFileBrowseItem> FromPath(const std::wstring& path);

  std::wstring path;
  // The name the attachment shows: normally the file name.
  std::wstring displayName;
  std::wstring typeName;
  // The file's modification time as the file details give it.
  std::int64_t number = 0;
  // Further values of the file lists, zero or null as made; the document does not read them.
  std::int32_t first = 0;
  std::int32_t second = 0;
  void* data = nullptr;
  // Filled on attaching: the new attachment's GUID.
  std::wstring guid;
};
