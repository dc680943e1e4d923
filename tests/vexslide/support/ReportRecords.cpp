// Store records and document reading for the report writer tests.
#include "vexslide/support/ReportRecords.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>

#include "support/TempTree.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/TestImages.h"

namespace test {

namespace {

// Puts records into the store field by field, closing each with the matching save call, and reads
// documents back from their saved bytes rather than from the live objects. The reading helpers
// that take a Document go through this function, so each call saves afresh and sees the document
// as it stands then. FormatOfRun takes part XML such as SavedPart and SavedPartStartingWith
// return, and the media helpers write picture bytes to files so that an outside tool can measure
// them.
vex::ooxml::Package SavedPackage(vex::word::Document& doc) { return PackageOf(doc.SaveToMemory()); }

// The text of a run's w:t children joined.
std::string RunText(const pugi::xml_node& run) {
  std::string text;
  // Only w:t children count: a tab or break element between two texts leaves no trace, so "a",
  // w:tab, "b" reads as "ab".
  for (const pugi::xml_node t : run.children("w:t")) text += t.text().get();
  return text;
}

bool IsOn(const pugi::xml_node& toggle) {
  if (!toggle) return false;
  // A toggle element without w:val means on, and pugixml gives an empty string for the absent
  // attribute: <w:b/> is on, <w:b w:val="0"/> is off.
  const std::string value = toggle.attribute("w:val").value();
  return value.empty() || value == "1" || value == "true" || value == "on";
}

}  // namespace

std::vector<std::wstring> MissingLines(const std::wstring& name) {
  return {L"Bookmark (" + name + L") was found in template.",
          L"No info was found in ini for the above Bookmark...."};
}

void AddReportFormItem(vex::FormItemInfoCls& store, const std::wstring& name,
                       const std::wstring& value, const std::wstring& type,
                       const std::vector<std::wstring>& links, const std::wstring& slide) {
  store.SetFormItemSlideID(slide);
  store.SetFormItemName(name);
  store.SetFormItemValue(value);
  store.SetFormItemType(type);
  store.SetFormItemLinkReferenceCount(std::to_wstring(links.size()));
  for (std::size_t i = 0; i < links.size(); ++i) {
    // Link references are numbered from 1: two links give a count of "2" and references 1 and 2.
    store.SetFormItemLinkReference(static_cast<std::int16_t>(i + 1), links[i]);
  }
  // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  ASSERT_TRUE(store.SaveFormItem());
}

void AddReportTableCell(vex::FormItemInfoCls& store, const std::wstring& name,
                        const std::wstring& row, const std::wstring& col, const std::wstring& value,
                        const std::wstring& slide) {
  store.SetTableSlideID(slide);
  store.SetTableName(name);
  store.SetTableRow(row);
  store.SetTableCol(col);
  store.SetTableValue(value);
  ASSERT_TRUE(store.SaveTableItem());
}

std::int16_t SaveReportPhoto(vex::FormItemInfoCls& store, const ReportPhoto& photo) {
  // The default ID takes the count before this save, so with two photos stored the third becomes
  // "P2", the same number as the index returned below.
  store.SetPhotoItemID(photo.id.empty() ? L"P" + std::to_wstring(store.PhotoItems().size())
                                        : photo.id);
  store.SetPhotoItemWidth(photo.width);
  store.SetPhotoItemHeight(photo.height);
  store.SetPhotoItemPath(photo.path);
  store.SetPhotoItemName(photo.name);
  store.SetPhotoItemGuid(photo.guid);
  store.SetPhotoItemClass(photo.cls);
  store.SetPhotoItemCount(static_cast<std::int16_t>(photo.meta.size()));
  for (std::size_t j = 0; j < photo.meta.size(); ++j) {
    const auto index = static_cast<std::int16_t>(j + 1);
    store.SetPhotoMetaItems(index, photo.meta[j].name);
    store.SetPhotoItemLabel(index, photo.meta[j].name + L":");
    store.SetPhotoItemText(index, photo.meta[j].text);
    store.SetPhotoItemType(index, photo.meta[j].type);
  }
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function must return one.
  EXPECT_TRUE(store.SavePhotoItem());
  return static_cast<std::int16_t>(store.PhotoItems().size() - 1);
}

std::unique_ptr<vex::word::Document> OpenFixture(vex::Application& app,
                                                 const DocxFixture& fixture) {
  return OpenBytes(app, fixture.Bytes());
}

std::string SavedPart(vex::word::Document& doc, std::string_view name) {
  const vex::ooxml::Package package = SavedPackage(doc);
  // The bytes are returned as a string of their own, since the package ends with this call. A part
  // that is present but empty gives the same result as an absent one.
  return package.Has(name) ? package.Bytes(name) : std::string();
}

std::string SavedPartStartingWith(vex::word::Document& doc, std::string_view prefix) {
  const vex::ooxml::Package package = SavedPackage(doc);
  for (const std::string& name : package.Names()) {
    if (name.starts_with(prefix)) return package.Bytes(name);
  }
  return {};
}

std::optional<RunFormat> FormatOfRun(const std::string& partXml, std::string_view text) {
  pugi::xml_document xml;
  if (!xml.load_buffer(partXml.data(), partXml.size())) return std::nullopt;
  for (const pugi::xpath_node hit : xml.select_nodes("//w:r")) {
    const pugi::xml_node run = hit.node();
    // The whole text of a run must match: a phrase split over two runs is not found, and of
    // several equal runs the first one visited answers.
    if (RunText(run) != text) continue;
    const pugi::xml_node props = run.child("w:rPr");
    // Null pugixml nodes pass through the chain, so a run without w:rPr gives an empty colour and
    // no bold. Only the run's own properties are read, not those of its styles.
    return RunFormat{props.child("w:color").attribute("w:val").value(), IsOn(props.child("w:b"))};
  }
  return std::nullopt;
}

namespace {

std::vector<std::filesystem::path> WriteMedia(const vex::ooxml::Package& package,
                                              const TempTree& temp) {
  std::vector<std::filesystem::path> files;
  for (const std::string& name : package.Names()) {
    if (!name.starts_with("word/media/")) continue;
    // Numbers count the media parts taken so far, not the package's parts. A second call with the
    // same temp starts at media-1.bin again and overwrites the earlier files.
    const std::filesystem::path file =
        temp.Root() / ("media-" + std::to_string(files.size() + 1) + ".bin");
    const std::string& bytes = package.Bytes(name);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // caller reads it.
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    files.push_back(file);
  }
  return files;
}

}  // namespace

std::vector<std::filesystem::path> WriteSavedMedia(vex::word::Document& doc, const TempTree& temp) {
  return WriteMedia(SavedPackage(doc), temp);
}

std::vector<std::filesystem::path> WriteSavedMedia(const std::wstring& path, const TempTree& temp) {
  return WriteMedia(vex::ooxml::Package::Open(path), temp);
}

std::vector<std::string> SavedMediaSizes(vex::word::Document& doc, const TempTree& temp) {
  std::vector<std::string> sizes;
  for (const std::filesystem::path& file : WriteSavedMedia(doc, temp)) {
    // An unreadable picture adds an empty string, which keeps the sizes lined up with the media
    // parts.
    sizes.push_back(IdentifySize(file));
  }
  return sizes;
}

}  // namespace test
