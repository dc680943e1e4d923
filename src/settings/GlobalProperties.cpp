// The globals' property bar description, the shared rich-edit control, property display texts
// and the string-resource routines.
#include "settings/GlobalProperties.h"

#include <cstddef>
#include <fstream>
#include <pugixml.hpp>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ProgramSubfolders.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/PropertyTables.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SystemRoutines.h"

using Sub = fw::ProgramSubfolders;

namespace {

// Larger description files are not read.
constexpr std::size_t kMaxPropBarBytes = std::size_t{32} << 20;

// One localised text: looked up under (section, key), added as an element of that name.
struct Addition {
  std::wstring section;
  std::wstring key;
  // Not owned: the tables below pass string literals, which outlive the additions.
  const char* element;
};

// pugixml returns an empty string for a missing node or text, so callers need just one test for
// empty.
std::wstring NodeText(const pugi::xml_node& node) { return fw::Utf8ToWide(node.text().get()); }

// Adds each non-empty text after the item's "id", each after the element added before it.
void InsertAfterId(pugi::xml_node item, const std::vector<Addition>& additions,
                   const PropBarTextLookup& lookup) {
  // Callers skip items without an id, so there is a node to insert after.
  pugi::xml_node previous = item.child("id");
  for (const Addition& addition : additions) {
    const std::wstring text = lookup(addition.section, addition.key);
    if (text.empty()) continue;
    pugi::xml_node added = item.insert_child_after(addition.element, previous);
    added.text().set(fw::WideToUtf8(text).c_str());
    // Moving the anchor along keeps the given order: "id", "textp", "texti", "tip". If "texti" has
    // no text, "tip" follows "textp" directly.
    previous = added;
  }
}

void LocalizeClass(const pugi::xml_node& element, const PropBarTextLookup& lookup) {
  // The class label selects the section and the item id is part of the key: label "Line" and id
  // "Width" look up "Width(tip)" in "PropertyBar_class_Line".
  const std::wstring section = L"PropertyBar_class_" + NodeText(element.child("label"));
  // New elements go inside each item, not among its siblings, so this iteration is not affected by
  // them.
  for (pugi::xml_node item : element.children("item")) {
    const std::wstring id = NodeText(item.child("id"));
    if (id.empty()) continue;
    InsertAfterId(item,
                  {{section, id + L"(textp)", "textp"},
                   {section, id + L"(texti)", "texti"},
                   {section, id + L"(tip)", "tip"}},
                  lookup);
  }
}

// Here the id is part of the section name and the keys are fixed, the reverse of LocalizeClass.
void LocalizeControls(const pugi::xml_node& element, const PropBarTextLookup& lookup) {
  for (pugi::xml_node item : element.children("item")) {
    const std::wstring id = NodeText(item.child("id"));
    if (id.empty()) continue;
    const std::wstring section = L"PropertyBar_control_" + id;
    InsertAfterId(
        item,
        {{section, L"textp", "textp"}, {section, L"texti", "texti"}, {section, L"tip", "tip"}},
        lookup);
  }
}

void LocalizeActions(const pugi::xml_node& element, const PropBarTextLookup& lookup) {
  for (pugi::xml_node item : element.children("item")) {
    const std::wstring id = NodeText(item.child("id"));
    if (id.empty()) continue;
    // All actions share one section, with the id itself as the key, and get a single "descrip"
    // element.
    InsertAfterId(item, {{L"PropertyBar_action", id, "descrip"}}, lookup);
  }
}

// The configured description path with its folder aliases expanded, else the program's own.
std::wstring PropBarPath(const std::wstring& programFolder) {
  std::wstring path;
  // The settings store may not exist yet. Then, as when the expanded setting is empty, the
  // program's own file is used.
  if (CKVSettings::Instance() != nullptr) {
    path = ExpandFolderAliases(setting::kPropertyBarFile.Get());
  }
  if (path.empty()) path = Sub::Join(programFolder, Sub::kSystem) + L"\\propbar.xml";
  return path;
}

// The file's bytes; false when it does not open or exceeds the size limit.
bool ReadBounded(const std::wstring& storedPath, std::string& bytes) {
  std::ifstream in(fw::ToPosixPath(storedPath), std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(std::size_t{1} << 16);
  bytes.clear();
  // The last, short block makes read fail but still leaves a count, so the second test is needed
  // to keep it. A file of 100,000 bytes arrives as 65,536 and 34,464, and then a count of 0 ends
  // the loop.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    const auto count = static_cast<std::size_t>(in.gcount());
    // Checked before appending, so the text never grows past the limit; a file of exactly
    // 33,554,432 bytes is still accepted.
    if (bytes.size() + count > kMaxPropBarBytes) return false;
    bytes.append(buffer.data(), count);
  }
  return true;
}

bool LoadDocument(const std::wstring& storedPath, pugi::xml_document& document) {
  std::string bytes;
  if (!ReadBounded(storedPath, bytes)) return false;
  // load_buffer makes its own copy, so the document stays valid after the local bytes are gone. A
  // parse error gives false, even if part of the tree was built.
  return document.load_buffer(bytes.data(), bytes.size(), pugi::parse_full, pugi::encoding_auto)
             .status == pugi::status_ok;
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override {
    // pugixml may deliver the output in several pieces, so each call must append rather than
    // assign.
    text.append(static_cast<const char*>(data), size);
  }
};

std::wstring DocumentText(const pugi::xml_document& document) {
  StringWriter writer;
  // The output must be UTF-8, because the next line converts it from that encoding. Raw format
  // adds no indentation or line breaks.
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return fw::Utf8ToWide(writer.text);
}

// Display text of the rows with the id: the first row's string that loads, else its name.
std::wstring RowsText(std::uint16_t id) {
  for (const ShapePropertyRow& row : ShapePropertyRows()) {
    if (row.id != id) continue;
    std::wstring text;
    // A string id of 0 means the row has none. A row with neither a loadable string nor a name is
    // passed over, and a later row with the same id can still answer.
    if (row.stringId != 0 && LoadStringInto(text, row.stringId)) return text;
    if (!row.name.empty()) return std::wstring(row.name);
  }
  return {};
}

}  // namespace

kGlobals& kGlobalProperties::Self() { return static_cast<kGlobals&>(*this); }
const kGlobals& kGlobalProperties::Self() const { return static_cast<const kGlobals&>(*this); }

std::wstring kGlobalProperties::GetPropBarXml() {
  // An empty text means "not built yet". A failed load leaves it empty, so the next call tries
  // again, while a success is kept for later calls.
  if (!propBarXml.empty()) return propBarXml;
  pugi::xml_document document;
  if (!LoadDocument(PropBarPath(Self().programFolder), document)) return propBarXml;
  LocalizePropBarXml(document);
  propBarXml = DocumentText(document);
  return propBarXml;
}

void kGlobalProperties::LocalizePropBarXml(pugi::xml_document& document) {
  const kGlobals& globals = Self();
  LocalizePropBarDocument(document, [&globals](std::wstring_view section, std::wstring_view key) {
    // The empty default makes a missing translation come back empty, and InsertAfterId then adds
    // no element for it.
    return globals.GetRazString(section, key, L"");
  });
}

CRichTextConverter* kGlobalProperties::GetSharedRichEditCtrl() {
  // Created on the first call and kept by this object, so callers must not delete the pointer they
  // get.
  if (!sharedRichText_) sharedRichText_ = std::make_unique<CRichTextConverter>();
  return sharedRichText_.get();
}

std::wstring kGlobalProperties::Qry_FormsetPropertyText(std::uint16_t id) {
  if (std::wstring text = RowsText(id); !text.empty()) return text;
  // Ids above the base stand for the formset variant of a property: base + 5 is shown as "Formset
  // value of: " and the text of row 5. If neither lookup finds a text, the number itself is shown.
  if (id > kFormsetPropertyBase) {
    const std::wstring base = RowsText(static_cast<std::uint16_t>(id - kFormsetPropertyBase));
    if (!base.empty()) return L"Formset value of: " + base;
  }
  return L"Property ID " + std::to_wstring(id);
}

void LocalizePropBarDocument(pugi::xml_document& document, const PropBarTextLookup& lookup) {
  // Missing parts need no checks, since pugixml yields null nodes whose child loops do nothing.
  const pugi::xml_node root = document.document_element();
  for (pugi::xml_node element : root.children("class")) LocalizeClass(element, lookup);
  LocalizeControls(root.child("controls"), lookup);
  LocalizeActions(root.child("actions"), lookup);
}

bool LoadStringInto(std::wstring& text, unsigned id) {
  // The text is overwritten even on failure, and a string that exists but is empty also counts as
  // not loaded.
  text = fw::StringTable::Load(id);
  return !text.empty();
}

void FormatResString3(std::wstring& text, unsigned id, std::wstring_view arg1,
                      std::wstring_view arg2, std::wstring_view arg3) {
  // The arguments are copied into strings before text is assigned, so a view into the old content
  // of text may be passed. FormatResString4 works the same way.
  text = fw::StringTable::Format(fw::StringTable::Load(id),
                                 {std::wstring(arg1), std::wstring(arg2), std::wstring(arg3)});
}

void FormatResString4(std::wstring& text, unsigned id, std::wstring_view arg1,
                      std::wstring_view arg2, std::wstring_view arg3, std::wstring_view arg4) {
  text = fw::StringTable::Format(
      fw::StringTable::Load(id),
      {std::wstring(arg1), std::wstring(arg2), std::wstring(arg3), std::wstring(arg4)});
}

void FormatResStringInt(std::wstring& text, unsigned id, int value) {
  text = fw::StringTable::Format(fw::StringTable::Load(id), {std::to_wstring(value)});
}
