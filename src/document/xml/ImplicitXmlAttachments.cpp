// "attachmentList" of the implicit case XML: writing from the case's attachments, reading into a
// new case.
#include "document/xml/ImplicitXmlAttachments.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "document/CustomListMgr.h"
#include "document/DravelinDoc.h"
#include "document/attach/FileBrowseItem.h"
#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/GlobalBlock.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlStreamReader.h"
#include "model/cmd/BroadcastResources.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace document {
namespace {

namespace fs = std::filesystem;

// Moves a case's attachments into and out of the attachmentList element. Storing copies images and
// files to a side folder and from there either encodes them into the XML or leaves them as files
// that the XML names; custom lists go in as nested XML. Loading works the other way: bits become a
// file in a folder, the file becomes an attachment, and metadata and annotations are then applied
// to its new workbook. Old and new GUIDs are recorded in the context's map when it has one. An
// attachment that fails is left out and the rest go on.
constexpr const char* kStoreScope = "kAttachColl::DravelinStoreToImplicitXml";
constexpr const char* kLoadScope = "kAttachColl::DravelinLoadFromImplicitXml";
constexpr int kKindCustomImage = 12;
constexpr int kKindCustomList = 13;
constexpr std::uint16_t kPropCustomImageTag = 17;
constexpr std::uint16_t kPropDrawingCounter = 83;
constexpr const wchar_t* kImageMetadata = L"Image Metadata";
constexpr const wchar_t* kAttachmentMetadata = L"Attachment Metadata";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void Pulse() {
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PulseProgress();
}

// The last component of a stored path, either separator.
std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The part after the last dot: scan.tar.gz gives gz, a name without a dot gives nothing.
std::wstring ExtensionOf(const std::wstring& name) {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

std::wstring TitleOf(const std::wstring& name) {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// A new folder "tmp!<lifetime>!<GUID>" in the program's temporary folder; empty on failure.
std::wstring MakeSideFolder() {
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return {};
  std::wstring path;
  std::wstring error;
  if (!globals->MakeTempFilePath(path, L"", globals->tempLifetimeMedium, error)) {
    KLOG(Log::kErr, kStoreScope, L"No temporary folder: " << error);
    return {};
  }
  while (!path.empty() && path.back() == L'.') path.pop_back();
  std::error_code ec;
  fs::create_directories(fw::ToPosixPath(path), ec);
  return ec ? std::wstring() : path;
}

std::wstring TempFolder() {
  kGlobals* globals = kGlobalOptions::Current();
  return globals != nullptr ? globals->GetTempFilesFolder() : std::wstring();
}

// Streams base64 into a UTF-8 text in the kit's layout.
class Base64Text {
 public:
  // Reserves the exact final length, so appending does not reallocate while a large file is
  // encoded.
  explicit Base64Text(std::uint64_t bytes) {
    out_.reserve(static_cast<std::size_t>(ImplicitXmlAttachments::Base64TextLength(bytes)));
    out_ += "\r\n";
  }
  // Up to two bytes stay in the group between calls, so callers may cut their data anywhere.
  void Add(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      group_[count_++] = data[i];
      if (count_ == 3) Flush();
    }
  }
  std::string Finish() {
    if (count_ > 0) Flush();
    return std::move(out_);
  }

 private:
  // Turns one to three bytes into four characters. The single byte 0x4D becomes 0x4D0000, whose
  // first two six-bit parts are 19 and 16, so T and Q, and the other two places are padded: TQ==.
  // Leftovers of an earlier group are not read, as n guards them.
  void Flush() {
    const std::uint32_t n = count_;
    std::uint32_t value = static_cast<std::uint32_t>(group_[0]) << 16;
    if (n > 1) value |= static_cast<std::uint32_t>(group_[1]) << 8;
    if (n > 2) value |= group_[2];
    for (std::uint32_t k = 0; k < 4; ++k) {
      out_ += k <= n ? kAlphabet[(value >> (18 - 6 * k)) & 63] : '=';
    }
    line_ += 4;
    // A line ends at 64 characters or after a padded group; an unpadded last group on a shorter
    // line gets no break. Base64TextLength counts by the same rule, so change both together.
    if (line_ == 64 || n < 3) {
      out_ += "\r\n";
      line_ = 0;
    }
    count_ = 0;
  }

  std::string out_;
  std::uint8_t group_[3] = {0, 0, 0};
  std::uint32_t count_ = 0;
  std::uint32_t line_ = 0;
};

// Decodes base64 pieces; blanks and line breaks are skipped, anything else outside the alphabet
// (or after the padding) is refused.
class Base64Decoder {
 public:
  // Keeps its bits between calls, so pieces may split a group of four. For TQ==, T leaves 6 bits,
  // Q makes 12, the upper 8 give 0x4D and 4 remain. Missing padding is accepted.
  bool Add(std::string_view text, std::string& out) {
    for (const char ch : text) {
      if (ch == '\r' || ch == '\n' || ch == ' ' || ch == '\t') continue;
      if (ch == '=') {
        ++padding_;
        if (padding_ > 2) return false;
        continue;
      }
      // For a zero character strchr would find the alphabet's terminator and give index 64, hence
      // the test.
      const char* found = ch != '\0' ? std::strchr(kAlphabet, ch) : nullptr;
      if (found == nullptr || padding_ > 0) return false;
      value_ = (value_ << 6) | static_cast<std::uint32_t>(found - kAlphabet);
      bits_ += 6;
      if (bits_ >= 8) {
        bits_ -= 8;
        out += static_cast<char>((value_ >> bits_) & 0xFF);
      }
    }
    return true;
  }
  // A dangling single character cannot end a text.
  [[nodiscard]] bool Complete() const { return bits_ < 6; }

 private:
  std::uint32_t value_ = 0;
  int bits_ = 0;
  int padding_ = 0;
};

bool WriteAll(std::FILE* file, const std::string& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// The case's attachments of the kind in display order.
std::vector<std::wstring> OrderOf(CDravelinDoc& doc, int kind) {
  std::vector<std::wstring> guids;
  doc.Attachments().Qry_PropertyValues(kind, guids);
  return guids;
}

// fileName is the attachment's own name, sideName the one its copy really has in the side folder;
// they differ after a clash.
struct Entry {
  kWrkBk* workbook = nullptr;
  std::wstring guid;
  std::wstring fileName;
  std::wstring sideName;
  std::wstring sidePath;
};

// The side file of the attachment: its own name, or a new unique one when that is taken or is
// no bare name. The attachment's "Contents" copied into it.
bool WriteSideFile(CDravelinDoc& doc, const std::wstring& folder, Entry& entry) {
  entry.sideName = entry.fileName;
  // Of two attachments called photo.jpg, the first keeps its name and the second gets a tmp! name
  // with a GUID and the extension jpg.
  if (!ImplicitXmlAttachments::IsBareFileName(entry.sideName) ||
      fs::exists(fw::ToPosixPath(folder + L"/" + entry.sideName))) {
    const std::wstring extension = ExtensionOf(entry.fileName);
    entry.sideName = L"tmp!" + CreateGuidString();
    if (!extension.empty()) entry.sideName += L"." + extension;
  }
  entry.sidePath = folder + L"/" + entry.sideName;
  DiskFile file;
  if (!file.Open(entry.sidePath, fw::File::Access::ReadWrite, fw::File::Share::DenyAll,
                 fw::File::Disposition::CreateNew)) {
    KLOG(Log::kExc, kStoreScope,
         fw::StringTable::LoadFormat(ids::strings::kFileOpenError,
                                     {fw::ShownPath(entry.sidePath) + L": " +
                                      fw::Utf8ToWide(std::strerror(file.LastErrno()))}));
    return false;
  }
  std::wstring error;
  bool copied = false;
  try {
    copied = doc.Attachments_LoadStreamObject(entry.guid, L"Contents", file, error);
  } catch (const std::exception& e) {
    error = fw::Utf8ToWide(e.what());
  }
  file.Close();
  if (!copied) {
    KLOG(Log::kWrn, kStoreScope, L"Stream of " << entry.guid << L" not read: " << error);
    std::error_code ec;
    fs::remove(fw::ToPosixPath(entry.sidePath), ec);
  }
  return copied;
}

// The base64 text of the side file; empty text (logged) for an empty or unreadable file.
std::string EncodeSideFile(const std::wstring& path, std::uint64_t size) {
  std::FILE* in = std::fopen(fw::ToPosixPath(path).c_str(), "rb");
  if (in == nullptr || size == 0) {
    if (in != nullptr) std::fclose(in);
    KLOG(Log::kErr, kStoreScope, fw::StringTable::Load(ids::strings::kAttachmentEncodeFailed));
    return {};
  }
  Base64Text text(size);
  // One mebibyte is no multiple of three; the encoder carries the odd bytes into the next block.
  std::vector<std::uint8_t> buffer(std::size_t{1} << 20);
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
    text.Add(buffer.data(), read);
  std::fclose(in);
  return text.Finish();
}

void StoreMetadataPage(kWrkBk& workbook, const wchar_t* scene, CXmlWriter& writer,
                       kBroadcastResources& context) {
  kDrawing* page = workbook.FindSceneByName(scene);
  if (page == nullptr) return;
  // The page is written with the attachment's workbook in the context, and the caller's one is put
  // back afterwards because the same context serves the other attachments.
  kWrkBk* before = context.workbook;
  context.workbook = &workbook;
  page->StoreFormPageToImplicitXml(writer, context);
  context.workbook = before;
}

// The attachment drawing in the legacy binary form, its counter (83) left out.
std::string AnnotationsText(kWrkBk& workbook, const std::wstring& fileName) {
  kDrawing* drawing = workbook.FindSceneByName(fileName);
  if (drawing == nullptr) drawing = workbook.FindSceneByName(TitleOf(fileName));
  if (drawing == nullptr) return {};
  const std::wstring counter = drawing->Qry_Property(kPropDrawingCounter);
  // Cleared in the live drawing for the time of serializing and put back at once.
  drawing->SetProperty(kPropDrawingCounter, L"");
  std::unique_ptr<GlobalBlock> block = kShape::SerializeToMemory(*drawing);
  drawing->SetProperty(kPropDrawingCounter, counter);
  if (!block || block->empty()) return {};
  Base64Text text(block->size());
  text.Add(block->data(), block->size());
  return text.Finish();
}

// Writes one Attachment element per GUID. A stream that cannot be copied, or is too large to go
// inline, is skipped before the element is opened, so it leaves no half-written markup.
void StoreFiles(CDravelinDoc& doc, const std::vector<std::wstring>& guids, bool images,
                const std::wstring& folder, CXmlWriter& writer, kBroadcastResources& context,
                bool external) {
  fw::XmlStreamWriter& xml = writer.Doc();
  for (const std::wstring& guid : guids) {
    Pulse();
    Entry entry;
    entry.guid = guid;
    if (!doc.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, entry.workbook)) continue;
    entry.fileName = FileNameOf(entry.workbook->Qry_Property(kWrkBk::kPropFile));
    if (!WriteSideFile(doc, folder, entry)) continue;
    std::error_code ec;
    const std::uint64_t size = fs::file_size(fw::ToPosixPath(entry.sidePath), ec);
    // The length is worked out from the file size before anything is encoded. Files kept outside
    // put no text here, so the limit does not concern them.
    if (!external && ImplicitXmlAttachments::Base64TextLength(ec ? 0 : size) >=
                         ImplicitXmlAttachments::kMaxBitsText) {
      KLOG(Log::kWrn, kStoreScope,
           fw::StringTable::LoadFormat(ids::strings::kAttachmentTooLargeForXml, {entry.fileName}));
      continue;
    }
    std::string bits = external ? std::string() : EncodeSideFile(entry.sidePath, ec ? 0 : size);
    xml.AddElem(L"Attachment");
    xml.SetAttrib(L"guid", guid);
    // In external storage the reader looks the file up by this name, so it must be the one in the
    // folder; inline, the original name is kept for the new attachment.
    xml.SetAttrib(L"filename", external ? entry.sideName : entry.fileName);
    if (entry.workbook->Qry_PropertyInt(kWrkBk::kPropSceneType) == kKindCustomImage) {
      xml.SetAttrib(L"customImageTag", entry.workbook->Qry_Property(kPropCustomImageTag));
    }
    xml.IntoElem();
    xml.AddElem(images ? L"image" : L"nonimage");
    xml.IntoElem();
    // bits must come first: the reader knows the new attachment only after them and has nothing to
    // apply metadata or annotations to before.
    xml.AddElem(L"bits");
    xml.SetAttrib(L"format", fw::ToLower(ExtensionOf(entry.fileName)));
    xml.SetDataUtf8(std::move(bits));
    StoreMetadataPage(*entry.workbook, images ? kImageMetadata : kAttachmentMetadata, writer,
                      context);
    if (images) {
      if (std::string annotations = AnnotationsText(*entry.workbook, entry.fileName);
          !annotations.empty()) {
        xml.AddElem(L"annotations");
        xml.SetDataUtf8(std::move(annotations));
      }
    }
    xml.OutOfElem();
    xml.OutOfElem();
  }
}

// Lists are nested as readable markup, also in external storage, and leave no file in the side
// folder.
void StoreCustomLists(CDravelinDoc& doc, CXmlWriter& writer, kBroadcastResources& context) {
  fw::XmlStreamWriter& xml = writer.Doc();
  for (const std::wstring& guid : OrderOf(doc, kKindCustomList)) {
    Pulse();
    kWrkBk* workbook = nullptr;
    if (!doc.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, workbook)) continue;
    std::wstring text;
    std::wstring error;
    if (!doc.ReadAttachmentStreamText(guid, L"Contents", text, error)) {
      KLOG(Log::kWrn, kStoreScope, L"List " << guid << L" not read: " << error);
      continue;
    }
    const std::wstring fileName = FileNameOf(workbook->Qry_Property(kWrkBk::kPropFile));
    xml.AddElem(L"Attachment");
    xml.SetAttrib(L"guid", guid);
    xml.SetAttrib(L"filename", fileName);
    xml.IntoElem();
    xml.AddElem(L"customList");
    xml.IntoElem();
    xml.AddElem(L"bits");
    xml.SetAttrib(L"format", fw::ToLower(ExtensionOf(fileName)));
    xml.IntoElem();
    if (!xml.AddSubDoc(text)) KLOG(Log::kErr, kStoreScope, L"List " << guid << L" is no XML");
    xml.OutOfElem();
    StoreMetadataPage(*workbook, kAttachmentMetadata, writer, context);
    xml.OutOfElem();
    xml.OutOfElem();
  }
}

void RemoveFolder(const std::wstring& folder) {
  std::error_code ec;
  fs::remove_all(fw::ToPosixPath(folder), ec);
}

// Resolves links and dots; weakly_canonical also takes a path whose last parts do not exist yet,
// such as a target file before it is written. Failure gives an empty path.
fs::path Canonical(const std::wstring& path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fw::ToPosixPath(path), ec);
  return ec ? fs::path() : canonical;
}

// Loads the metadata page of the new attachment from the element the reader stands on.
void LoadMetadataPage(fw::XmlStreamReader& reader, kWrkBk* workbook, const wchar_t* scene,
                      kBroadcastResources& context) {
  const std::wstring markup = reader.GetSubDoc();
  kDrawing* page = workbook != nullptr ? workbook->FindSceneByName(scene) : nullptr;
  CXmlReader sub;
  if (page == nullptr || markup.empty() || !sub.OpenString(markup)) return;
  fw::XmlDocument& doc = sub.Doc();
  if (!doc.FindElem() || !doc.IntoElem() || !doc.FindElem()) return;
  kWrkBk empty;
  kWrkBk* before = context.workbook;
  context.workbook = workbook;
  page->Form_LoadEntryValuesFromXml(sub, &empty, page, context);
  context.workbook = before;
}

// The attachment's drawing replaced by the one the annotations hold; false (reported) when the
// block is too large or damaged, the old drawing kept.
bool LoadAnnotations(fw::XmlStreamReader& reader, kWrkBk* workbook, const std::wstring& newGuid,
                     kBroadcastResources& context) {
  std::string bytes;
  std::size_t seen = 0;
  Base64Decoder decoder;
  bool valid = true;
  const bool read = reader.ReadData([&](std::string_view piece) {
    seen += piece.size();
    // The assignment is the return value: it notes the fault and hands false to the reader. The
    // limit counts text characters, line breaks included, not decoded bytes.
    if (seen > ImplicitXmlAttachments::kMaxAnnotationsText) return valid = false;
    if (!decoder.Add(piece, bytes)) return valid = false;
    return true;
  });
  // A refusal here leaves the workbook untouched; annotations that decode to nothing count as
  // read, and the drawing stays.
  if (!read || !valid || !decoder.Complete()) return false;
  if (bytes.empty() || workbook == nullptr) return true;
  kDrawing* old = nullptr;
  int position = 0;
  // The first scene that is not a form is taken as the drawing; its position is kept for the swap.
  for (int n = 0; kDrawing* scene = workbook->Qry_SceneAt(n); ++n) {
    if (!scene->Qry_IsForm()) {
      old = scene;
      position = n;
      break;
    }
  }
  if (old == nullptr) return true;
  // Built beside the old drawing, so a block that throws while being read leaves the workbook as
  // it was.
  auto fresh = std::make_unique<kDrawing>(newGuid, old->Qry_Scale());
  try {
    const GlobalBlock block(bytes.begin(), bytes.end());
    fresh->SerializeFromMemory(&block);
  } catch (const std::exception& e) {
    KLOG(Log::kErr, kLoadScope, "Damaged annotations: " << e.what());
    return false;
  }
  fresh->SetName(newGuid);
  fresh->Ntfy_broadcast(L"GUIDS_ATTACH_REPLACED", L"", &context);
  std::unique_ptr<kDrawing> taken = workbook->DetachSceneAt(position);
  workbook->AppendScene(std::move(fresh));
  // Back into the old drawing's place.
  const int last =
      workbook->Scenes().GetCount() > 0 ? static_cast<int>(workbook->Scenes().GetCount()) - 1 : 0;
  // The new drawing was appended at the end and moves up one place at a time: with four scenes and
  // position 1 it goes from 3 to 2 to 1.
  for (int n = last; n > position; --n) static_cast<void>(workbook->SceneMove(n, -1));
  return true;
}

// Keeps only the last text for the caller; each one goes to the log.
void Report(std::wstring& report, const std::wstring& text) {
  report = text;
  KLOG(Log::kErr, kLoadScope, text);
}

}  // namespace

// Counts the leading break, four characters per started three bytes, a break per full line, and
// one after a padded short line. One byte gives 2 + 4 + 2 = 8; 48 bytes give 2 + 64 + 2 = 68; 47
// bytes give 68 too, as the padded group ends its full line.
std::uint64_t ImplicitXmlAttachments::Base64TextLength(std::uint64_t bytes) {
  const std::uint64_t chars = (bytes + 2) / 3 * 4;
  const bool padded = bytes % 3 != 0;
  return 2 + chars + chars / 64 * 2 + (padded && chars % 64 != 0 ? 2 : 0);
}

bool ImplicitXmlAttachments::IsBareFileName(const std::wstring& name) {
  // The explicit length of 3 puts the zero character into the searched set; a plain literal would
  // end before it.
  return !name.empty() && name != L"." && name != L".." &&
         name.find_first_of(std::wstring_view(L"/\\\0", 3)) == std::wstring::npos;
}

// Compares whole path components after resolving both, so /data/ab does not lie in /data/a, while
// /data/a lies in itself. A path that cannot be resolved lies nowhere.
bool ImplicitXmlAttachments::LiesIn(const std::wstring& folder, const std::wstring& base) {
  if (folder.empty() || base.empty()) return false;
  const fs::path inner = Canonical(folder);
  const fs::path outer = Canonical(base);
  if (inner.empty() || outer.empty()) return false;
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty() && std::next(o) == outer.end()) break;  // trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// The filter chooses the kinds: empty takes images, custom images, files and custom lists,
// imagesOnly the first two, customImagesOnly the custom images alone, and formOnly writes not even
// the list element. Another value gives an empty list.
void ImplicitXmlAttachments::DravelinStoreToImplicitXml(CDravelinDoc& doc, CXmlWriter& writer,
                                                        kBroadcastResources& context, bool external,
                                                        const std::wstring& filterType) {
  if (filterType == L"formOnly") return;
  fw::XmlStreamWriter& xml = writer.Doc();
  xml.AddElem(L"attachmentList");
  // Without a side folder the list element is still written, but stays empty.
  const std::wstring folder = MakeSideFolder();
  if (external) {
    xml.SetAttrib(L"storage", L"external");
    xml.SetAttrib(L"parentDir", folder);
  }
  xml.IntoElem();
  if (!folder.empty()) {
    std::vector<std::wstring> images;
    if (filterType.empty() || filterType == L"imagesOnly")
      images = OrderOf(doc, kAttachColl::kKindImage);
    if (filterType.empty() || filterType == L"imagesOnly" || filterType == L"customImagesOnly") {
      for (std::wstring& guid : OrderOf(doc, kKindCustomImage)) images.push_back(std::move(guid));
    }
    StoreFiles(doc, images, true, folder, writer, context, external);
    if (filterType.empty()) {
      StoreFiles(doc, OrderOf(doc, kAttachColl::kKindFile), false, folder, writer, context,
                 external);
      StoreCustomLists(doc, writer, context);
    }
  }
  xml.OutOfElem();
  // An external folder stays, since the XML refers to it; inline, the files were only an
  // intermediate step.
  if (!external && !folder.empty()) RemoveFolder(folder);
}

// Makes one attachment from the bits or from a file already at the target. With writeAllowed,
// decoded bytes go to that file first; without it the text is read past and only the existing file
// counts. newGuid is set only on success.
bool ImplicitXmlAttachments::ProcessBits(CDravelinDoc& doc, fw::XmlStreamReader& reader,
                                         const std::wstring& target, bool writeAllowed,
                                         bool keepFile, std::wstring& newGuid,
                                         std::wstring& error) {
  newGuid.clear();
  const fs::path path = fw::ToPosixPath(target);
  std::error_code ec;
  if (writeAllowed) {
    std::FILE* file = nullptr;
    std::uint64_t seen = 0;
    Base64Decoder decoder;
    std::string bytes;
    bool valid = true;
    const bool read = reader.ReadData([&](std::string_view piece) {
      seen += piece.size();
      if (seen >= kMaxBitsText) {
        error = L"The bits are too large";
        return valid = false;
      }
      bytes.clear();
      if (!decoder.Add(piece, bytes)) {
        error = L"The bits are no base64 text";
        return valid = false;
      }
      if (bytes.empty()) return true;
      // Opened with the first decoded byte, not before: empty bits, as external storage writes
      // them, must leave the file already lying there.
      if (file == nullptr) {
        // Decoded bytes replace a file of that name in the program's own folder.
        fs::remove(path, ec);
        // The x mode refuses an existing file, so the removal above must come first.
        file = std::fopen(path.c_str(), "wbx");
        if (file == nullptr) {
          error = fw::StringTable::LoadFormat(
              ids::strings::kFileOpenError,
              {fw::ShownPath(target) + L": " + fw::Utf8ToWide(std::strerror(errno))});
          return valid = false;
        }
      }
      if (!WriteAll(file, bytes)) return valid = false;
      return true;
    });
    // Buffered bytes may fail only at closing, so that counts as a failed write.
    if (file != nullptr && std::fclose(file) != 0) valid = false;
    // Besides a failed reader or a refused piece, a text that ends in a single leftover character
    // fails here. The partly written file is removed.
    if (!read || !valid || !decoder.Complete()) {
      if (error.empty())
        error = reader.GetError().empty() ? L"The bits are no base64 text" : reader.GetError();
      fs::remove(path, ec);
      return false;
    }
  } else if (!reader.ReadData([](std::string_view) { return true; })) {
    error = reader.GetError();
    return false;
  }
  if (!fs::is_regular_file(path, ec)) {
    if (error.empty()) error = L"No file for the attachment: " + fw::ShownPath(target);
    return false;
  }
  std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(target);
  bool added = item != nullptr && doc.Attachments_AddItems({item}, false, false, true, -1, false) &&
               !item->guid.empty();
  if (added) newGuid = item->guid;
  if (!added) error = L"The file did not become an attachment: " + fw::ShownPath(target);
  // Removed whether or not adding worked, unless the file belongs to a folder that must stay.
  if (!keepFile) fs::remove(path, ec);
  return added;
}

// Reads the list the reader stands on. It first settles where the files lie and what may be done
// there, then handles one Attachment at a time, going on to the next after a fault. Only a bad or
// missing folder ends the call early.
void ImplicitXmlAttachments::DravelinLoadFromImplicitXml(CDravelinDoc& doc,
                                                         fw::XmlStreamReader& reader,
                                                         kBroadcastResources& context,
                                                         const std::wstring& xmlFolder,
                                                         std::wstring& report) {
  KLOG(Log::kInf, kLoadScope, "BEGIN");
  const std::wstring temp = TempFolder();
  const bool external = fw::EqualsNoCase(reader.GetAttrib(L"storage"), L"external");
  std::wstring source;
  bool ownFolder = false;
  if (external) {
    source = reader.GetAttrib(L"parentDir");
    // An external folder must be named and lie in the temporary folder or in the XML file's own
    // folder; otherwise no attachment is read.
    if (source.empty() || !(LiesIn(source, temp) || LiesIn(source, xmlFolder))) {
      if (!source.empty()) {
        KLOG(Log::kErr, kLoadScope,
             L"parentDir outside the program's folders: " << fw::ShownPath(source));
      }
      Report(report, fw::StringTable::Load(ids::strings::kAttachmentsParentDirMissing));
      return;
    }
  } else {
    source = MakeSideFolder();
    ownFolder = !source.empty();
    if (!ownFolder) {
      Report(report, fw::StringTable::Load(ids::strings::kAttachmentsNotAllImported));
      return;
    }
  }
  // LiesIn also accepts the temporary folder itself, so equality is ruled out separately. inTemp
  // decides whether bits may be written.
  const bool inTemp = ownFolder || (LiesIn(source, temp) && Canonical(source) != Canonical(temp));
  // Given the temporary folder T: T/tmp!x may be written to and is removed at the end, T/photos
  // may be written to but stays, and a folder beside the XML is only read.
  const bool removable =
      ownFolder || (inTemp && FileNameOf(Canonical(source).wstring()).starts_with(L"tmp!"));
  kWrkBk* caseWorkbook = doc.GetWorkbook();
  reader.IntoElem();
  while (reader.FindElem()) {
    Pulse();
    const std::wstring tag = reader.GetTagName();
    if (!fw::EqualsNoCase(tag, L"Attachment")) {
      KLOG(Log::kErr, kLoadScope,
           L"An unrecognized Xml element was found under <attachmentList>: " << tag);
      continue;
    }
    const std::wstring fileName = reader.GetAttrib(L"filename");
    const std::wstring oldGuid = reader.GetAttrib(L"guid");
    const std::wstring customTag = reader.GetAttrib(L"customImageTag");
    if (fileName.empty()) {
      KLOG(Log::kErr, kLoadScope, "The [filename] attribute is required but was empty or missing");
      continue;
    }
    const std::wstring target = source + L"/" + fileName;
    // Both tests are needed: the first refuses separators in the name, the second a link in the
    // folder that resolves to a place outside it.
    if (!IsBareFileName(fileName) || !LiesIn(target, source)) {
      Report(report, fw::StringTable::Load(ids::strings::kAttachmentsNotAllImported));
      KLOG(Log::kErr, kLoadScope,
           L"Attachment skipped, its file name leaves the folder: " << fw::ShownPath(fileName));
      continue;
    }
    if (caseWorkbook != nullptr && !oldGuid.empty() &&
        caseWorkbook->FindSceneByName(oldGuid) != nullptr) {
      continue;
    }
    reader.IntoElem();
    while (reader.FindElem()) {
      const std::wstring kind = reader.GetTagName();
      const bool image = kind == L"image";
      const bool file = kind == L"nonimage";
      const bool list = kind == L"customList";
      if (!image && !file && !list) {
        KLOG(Log::kErr, kLoadScope,
             L"An unrecognized Xml element was found under <Attachment>: " << kind);
        continue;
      }
      reader.IntoElem();
      // Set by bits and used by the siblings after it; both start empty for each image, nonimage
      // or customList, so metadata placed before bits finds no workbook and is dropped.
      std::wstring newGuid;
      kWrkBk* workbook = nullptr;
      while (reader.FindElem()) {
        const std::wstring child = reader.GetTagName();
        if (child == L"bits" && list) {
          reader.IntoElem();
          bool stored = false;
          if (reader.FindElem()) {
            if (reader.GetTagName() == L"ImportList") {
              std::wstring error;
              const std::shared_ptr<kCustomListColl> lists =
                  CustomListMgr::ImportCustomListFromXml(reader.GetSubDoc(), error);
              // Only the first list of the import is taken; an import without lists counts as
              // failed.
              stored = lists && lists->Count() > 0 &&
                       doc.Attachments_AddCustomList(*lists->At(0), newGuid, fileName);
              if (!stored)
                Report(report, fw::StringTable::Load(ids::strings::kAttachmentsNotAllImported));
            } else {
              KLOG(Log::kErr, kLoadScope,
                   L"Missing XML element was found under <bits>: " << reader.GetTagName());
            }
          }
          // The reader leaves bits before the break, so the two steps out further down still
          // match.
          reader.OutOfElem();
          if (!stored) break;
          if (context.map1 != nullptr) (*context.map1)[oldGuid] = newGuid;
          doc.Attachments().FindByProperty(kWrkBk::kPropGuid, newGuid, workbook);
        } else if (child == L"bits") {
          std::wstring error;
          // Bits are written only in the temporary area, and a file is kept only in an external
          // folder that is not removed at the end.
          if (!ProcessBits(doc, reader, target, inTemp, external && !removable, newGuid, error)) {
            Report(report, fw::StringTable::Load(ids::strings::kAttachmentsNotAllImported));
            KLOG(Log::kErr, kLoadScope, fw::ShownPath(fileName) << L": " << error);
            break;
          }
          if (newGuid.empty()) continue;
          if (context.map1 != nullptr) (*context.map1)[oldGuid] = newGuid;
          doc.Attachments().FindByProperty(kWrkBk::kPropGuid, newGuid, workbook);
          if (image && workbook != nullptr && !customTag.empty()) {
            workbook->SetPropertyInt(kWrkBk::kPropSceneType, kKindCustomImage);
            workbook->SetProperty(kPropCustomImageTag, customTag);
          }
        } else if (image && child == L"ImageMetadata") {
          LoadMetadataPage(reader, workbook, kImageMetadata, context);
        } else if (!image && child == L"AttachmentMetadata") {
          LoadMetadataPage(reader, workbook, kAttachmentMetadata, context);
        } else if (image && child == L"annotations") {
          if (!LoadAnnotations(reader, workbook, newGuid, context)) {
            Report(report, fw::StringTable::Load(ids::strings::kAttachmentsNotAllImported));
            KLOG(Log::kErr, kLoadScope,
                 L"The annotations of " << fw::ShownPath(fileName) << L" do not read");
          }
        }
      }
      reader.OutOfElem();
    }
    reader.OutOfElem();
  }
  reader.OutOfElem();
  // Done last, as the attachments' files were read from this folder.
  if (removable) RemoveFolder(source);
}

}  // namespace document
