// The plain types of the case document its callers use: its constants and nested types, edit
// history records, the element names of a case file, the request a new case is built from, and
// the free routines beside the document.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class kFileBrowseItem;
struct kValidationItem;
namespace fw {
class Archive;
class Serializable;
}  // namespace fw

struct CEditHistoryEntry {
  // Action codes.
  static constexpr std::int32_t kCreated = 1;
  static constexpr std::int32_t kSaved = 2;
  static constexpr std::int32_t kUploaded = 3;
  static constexpr std::int32_t kDownloaded = 4;
  static constexpr std::int32_t kFromCaseXml = 5;

  std::int32_t action = 0;
  // "YYYY-MM-DD hh:mm:ss" in UTC; a refreshed save record has a "T" between date and time.
  std::wstring time;
  std::wstring first;
  // The user and the computer for codes 1, 2 and 5.
  std::wstring second;
  std::wstring third;

  bool operator==(const CEditHistoryEntry&) const = default;
};

using EditHistory = std::vector<CEditHistoryEntry>;

// Element names of a case file.
inline constexpr const wchar_t* kEditHistoryStream = L"EditHistory";
inline constexpr const wchar_t* kContentsStream = L"Contents";
inline constexpr const wchar_t* kFormsetMasterStorage = L"FormsetMaster";
inline constexpr const wchar_t* kAttachmentsStorage = L"Attachments";
inline constexpr const wchar_t* kDirectoryStream = L".Directory";
inline constexpr const wchar_t* kWorkBkStream = L"WorkBk";
inline constexpr const wchar_t* kThumbnailStream = L"Thumbnail";

// The constants and nested types of CDravelinDoc, which takes them as its base, so that they are
// named CDravelinDoc::kTypeCase, CDravelinDoc::GuidMap and so on.
struct CDravelinDocTypes {
  // Document types (property 22, "DocType").
  static constexpr int kTypeUnknown = 0;
  static constexpr int kTypeFormset = 1;
  static constexpr int kTypeSceneWorkbook = 2;
  static constexpr int kTypeDiagramTemplate = 6;
  static constexpr int kTypeCase = 7;
  static constexpr int kTypeSvgTemplate = 8;

  // Flag word bits.
  static constexpr std::uint32_t kFlagScriptPrepared = 0x100000;
  static constexpr std::uint32_t kFlagScriptStale = 0x400000;

  // Masks of CollectValidationItems: the essential items only (ValidationRule 64 or more), or
  // every item.
  static constexpr int kValidateEssential = 64;
  static constexpr int kValidateAll = 32;
  using ValidationItems = std::vector<std::unique_ptr<kValidationItem>>;
  // Findings supplied from outside the document's own walk (a caller that validates by other
  // rules, tests): called with the mask and the list to append to.
  using ValidationSource = std::function<void(int mask, ValidationItems& out)>;

  // Old GUID to new GUID, for a new identity (GuidsReplace).
  using GuidMap = std::map<std::wstring, std::wstring>;

  // Files to attach (Attachments_AddItems), shared with the caller (attach/FileBrowseItem.h).
  using FileBrowseItems = std::vector<std::shared_ptr<kFileBrowseItem>>;
};

// What a new case is built from: the mode ("NewCase", "NewEmptyDiagram" or a mode of the case
// wizard) and the entries, each a workbook or formset file path, optionally followed by "|" and
// one form-group name.
struct CNewCaseRequest {
  std::wstring mode;
  std::vector<std::wstring> entries;
  // Degrees a legacy diagram that replaces a scene is turned by.
  std::int16_t rotation = 0;
  // The case wizard's case: its frame opens a scene first and then broadcasts
  // "PREPARE_FIRSTUSE" itself, and an empty formset name leaves property 1 as it is.
  bool openedByFrame = false;
};

// Runs the object's serialisation; false when the archive raised its exception.
bool SerializeGuarded(fw::Serializable& object, fw::Archive& archive);

// The program's video file extensions, with their dots.
const std::vector<std::wstring>& VideoFileExtensions();
bool IsVideoFileExtension(std::wstring_view extension);
