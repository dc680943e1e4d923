// The custom lists as list files and JSON.
#include "document/CustomListMgr.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "foundation/XmlReader.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "resources/StringIds.h"

namespace {

constexpr wchar_t kDeclaration[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The error box of the list files: the instruction, the content and the reader's or writer's
// description.
void ShowError(unsigned contentId, const std::wstring& description) {
  std::wstring text = fw::StringTable::Load(ids::strings::kCustomListErrorInstruction);
  text += L"\n";
  text += fw::StringTable::Load(contentId);
  if (!description.empty()) text += L"\n" + description;
  fw::MessageBox::Show(text, fw::kMbIconError);
}

std::wstring MissingItemsText() {
  return fw::StringTable::Load(ids::strings::kCustomListMissingItems);
}

// Every lone line feed becomes carriage return and line feed; a pair stays one pair.
std::wstring LineFeedsAsPairs(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

// The text without the characters an XML document cannot hold, so that what is read is what a
// list file written from it reads back.
std::wstring XmlChars(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (const wchar_t ch : text) {
    const auto code = static_cast<std::uint32_t>(ch);
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                         (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    if (allowed) out += ch;
  }
  return out;
}

// The next child of the main element with the name, searched after the child found last; its
// text trimmed, empty when there is none.
std::wstring NextChildText(fw::XmlDocument& doc, std::wstring_view name) {
  if (!doc.FindChildElem(name)) return {};
  return fw::Trim(XmlChars(doc.GetChildData()));
}

// Reads the lists under the root into the collection.
void ReadLists(fw::XmlDocument& doc, kCustomListColl& lists) {
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem()) return;
  while (doc.FindElem(L"Header")) {
    auto list = std::make_unique<kCustomList>();
    list->id = NextChildText(doc, L"HeaderID");
    list->code = NextChildText(doc, L"HeaderCode");
    list->name = NextChildText(doc, L"HeaderName");
    list->description = NextChildText(doc, L"HeaderDesc");
    doc.SavePos(L"header");
    if (!doc.FindElem()) return;
    if (!doc.IsTagName(L"ListItems")) {
      KLOG(Log::kErr, "CustomListMgr::ImportCustomListFromXml",
           "Missing \"ListItems\" tag associated with a Header tag");
      static_cast<void>(doc.RestorePos(L"header"));
      continue;
    }
    while (doc.FindChildElem(L"ListItem")) {
      if (!doc.IntoElem()) break;
      auto item = std::make_unique<kCustomListItem>();
      item->itemId = NextChildText(doc, L"ListID");
      item->itemCode = NextChildText(doc, L"ListCode");
      item->itemName = NextChildText(doc, L"ListName");
      item->itemDescription = NextChildText(doc, L"ListDesc");
      list->Items().Append(std::move(item));
      static_cast<void>(doc.OutOfElem());
    }
    if (list->Items().Count() > 0) lists.Append(std::move(list));
  }
}

void WriteJsonText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* key,
                   const std::wstring& value) {
  writer.Key(key);
  const std::string utf8 = fw::WideToUtf8(value);
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

}  // namespace

bool CustomListMgr::ValidateCustomListFile(const std::wstring& path, std::wstring& error) {
  CXmlReader reader;
  if (!reader.Open(path)) {
    error = reader.Doc().GetError();
    if (error.empty()) error = MissingItemsText();
    return false;
  }
  fw::XmlDocument& doc = reader.Doc();
  doc.ResetPos();
  bool hasHeader = false;
  if (doc.FindElem() && doc.IntoElem()) {
    while (doc.FindElem(L"Header")) {
      hasHeader = true;
      doc.SavePos(L"last");
    }
  }
  if (!hasHeader) {
    error = MissingItemsText();
    return false;
  }
  static_cast<void>(doc.RestorePos(L"last"));
  if (!doc.FindElem(L"ListItems") || !doc.FindChildElem(L"ListItem")) {
    error = MissingItemsText();
    return false;
  }
  error.clear();
  return true;
}

std::wstring CustomListMgr::ExportCustomListToXml(const kCustomList& list) {
  fw::XmlDocument doc;
  try {
    static_cast<void>(doc.AddElem(L"ImportList"));
    static_cast<void>(doc.IntoElem());
    static_cast<void>(doc.AddElem(L"Header"));
    static_cast<void>(doc.AddChildElem(L"HeaderID", XmlChars(list.id)));
    static_cast<void>(doc.AddChildElem(L"HeaderCode", XmlChars(list.code)));
    static_cast<void>(doc.AddChildElem(L"HeaderName", XmlChars(list.name)));
    static_cast<void>(doc.AddChildElem(L"HeaderDesc", XmlChars(list.description)));
    static_cast<void>(doc.AddElem(L"ListItems"));
    const kCustomListItemColl& items = list.Items();
    for (int i = 0; i < items.Count(); ++i) {
      const kCustomListItem* item = items.At(i);
      static_cast<void>(doc.AddChildElem(L"ListItem"));
      static_cast<void>(doc.IntoElem());
      static_cast<void>(doc.AddChildElem(L"ListID", XmlChars(item->itemId)));
      static_cast<void>(doc.AddChildElem(L"ListCode", XmlChars(item->itemCode)));
      static_cast<void>(doc.AddChildElem(L"ListName", XmlChars(item->itemName)));
      static_cast<void>(doc.AddChildElem(L"ListDesc", XmlChars(item->itemDescription)));
      static_cast<void>(doc.OutOfElem());
    }
  } catch (const std::exception& failure) {
    ShowError(ids::strings::kCustomListExportError, fw::Utf8ToWide(failure.what()));
  }
  return kDeclaration + doc.GetDoc();
}

std::shared_ptr<kCustomListColl> CustomListMgr::ImportCustomListFromXml(const std::wstring& xml,
                                                                        std::wstring& error) {
  auto lists = std::make_shared<kCustomListColl>();
  CXmlReader reader;
  if (!reader.OpenString(xml) || !reader.OpenString(LineFeedsAsPairs(xml))) {
    error = reader.Doc().GetError();
    // Some refusals (a control character in a text) come without a description.
    if (error.empty()) error = MissingItemsText();
    ShowError(ids::strings::kCustomListLoadError, error);
    return lists;
  }
  try {
    ReadLists(reader.Doc(), *lists);
  } catch (const std::exception& failure) {
    error = fw::Utf8ToWide(failure.what());
    ShowError(ids::strings::kCustomListLoadError, error);
    return lists;
  }
  if (lists->Count() == 0) error = MissingItemsText();
  return lists;
}

int CustomListMgr::MergeCustomLists(std::shared_ptr<kCustomListColl>& caseLists,
                                    const std::shared_ptr<kCustomListColl>& incoming) {
  if (!incoming) return 1;
  if (!caseLists || caseLists->Count() == 0) {
    caseLists = incoming;
    return 1;
  }
  if (incoming->Count() == 0) return 1;
  // A list attachment holds one list: only the first is merged.
  const kCustomList& first = *incoming->At(0);
  if (caseLists->HasListWithId(first)) {
    UpdateList(*caseLists, first);
  } else {
    caseLists->Append(incoming->Take(0));
  }
  return 1;
}

void CustomListMgr::UpdateList(kCustomListColl& caseLists, const kCustomList& incoming) {
  // The incoming items are copied, not moved: several case lists may share the id.
  for (int l = 0; l < caseLists.Count(); ++l) {
    kCustomList& list = *caseLists.At(l);
    if (list.id != incoming.id) continue;
    kCustomListItemColl& items = list.Items();
    // The first item of each id, items appended below included.
    std::unordered_map<std::wstring, kCustomListItem*> byId;
    byId.reserve(static_cast<std::size_t>(items.Count() + incoming.Items().Count()));
    for (int i = 0; i < items.Count(); ++i) {
      kCustomListItem* item = items.At(i);
      item->itemFlag = 1;
      byId.try_emplace(item->itemId, item);
    }
    list.code = incoming.code;
    list.name = incoming.name;
    list.description = incoming.description;
    const kCustomListItemColl& news = incoming.Items();
    for (int n = 0; n < news.Count(); ++n) {
      const kCustomListItem& next = *news.At(n);
      const auto known = byId.find(next.itemId);
      if (known != byId.end()) {
        kCustomListItem& item = *known->second;
        item.itemCode = next.itemCode;
        item.itemName = next.itemName;
        item.itemDescription = next.itemDescription;
        item.itemFlag = 0;
        continue;
      }
      auto added = std::make_unique<kCustomListItem>();
      added->itemId = next.itemId;
      added->itemCode = next.itemCode;
      added->itemName = next.itemName;
      added->itemDescription = next.itemDescription;
      byId.emplace(added->itemId, added.get());
      items.Append(std::move(added));
    }
    // The stale items themselves go: an item updated above stays even when a stale one
    // shares its id.
    items.RemoveFlagged();
  }
}

void CustomListMgr::ExportCustomListsToJson(std::wstring& out, const CDravelinDoc* document) {
  constexpr char kScope[] = "CustomListMgr::ExportCustomListsToJson";
  if (!document) {
    KLOG(Log::kErr, kScope, "Unable to get Dravelin document");
    return;
  }
  out = CustomListsToJson(document->CustomLists());
}

std::wstring CustomListMgr::CustomListsToJson(const kCustomListColl* lists) {
  constexpr char kScope[] = "CustomListMgr::ExportCustomListsToJson";
  if (!lists) return {};
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (int l = 0; l < lists->Count(); ++l) {
    const kCustomList& list = *lists->At(l);
    KLOG(Log::kInf, kScope, L"Custom List Details: " << list.ToLogText());
    const std::wstring listKey = list.id + L"-0";
    writer.StartObject();
    WriteJsonText(writer, "id", listKey);
    WriteJsonText(writer, "listId", list.id);
    WriteJsonText(writer, "itemId", {});
    WriteJsonText(writer, "code", list.code);
    WriteJsonText(writer, "type", L"list");
    writer.Key("selected");
    writer.Bool(false);
    WriteJsonText(writer, "name", list.name);
    WriteJsonText(writer, "desc", list.description);
    writer.Key("hasChildren");
    writer.Bool(true);
    writer.EndObject();
    const kCustomListItemColl& items = list.Items();
    for (int i = 0; i < items.Count(); ++i) {
      const kCustomListItem& item = *items.At(i);
      KLOG(Log::kInf, kScope, L"Custom List Item Details: " << kCustomList::ToLogText(item));
      writer.StartObject();
      WriteJsonText(writer, "id", list.id + L"-" + item.itemId);
      WriteJsonText(writer, "listId", {});
      WriteJsonText(writer, "itemId", item.itemId);
      WriteJsonText(writer, "code", item.itemCode);
      WriteJsonText(writer, "type", L"Item");
      writer.Key("selected");
      writer.Bool(false);
      WriteJsonText(writer, "name", item.itemName);
      WriteJsonText(writer, "desc", item.itemDescription);
      WriteJsonText(writer, "parent", listKey);
      WriteJsonText(writer, "parentListId", list.id);
      writer.Key("hasChildren");
      writer.Bool(false);
      writer.EndObject();
    }
  }
  writer.EndArray();
  return fw::Utf8ToWide(std::string_view(buffer.GetString(), buffer.GetSize()));
}
