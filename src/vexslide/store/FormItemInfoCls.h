// The form item store: the job held as lists of records, one per saved item, filled through
// per-kind scratch records and entry lists that each save operation consumes; the settings of
// the run; and the working state that the build stages share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/store/RecordIndex.h"

namespace vex {

class FormItemInfoCls {
 public:
  // One saved item: its fields in record order.
  using Record = std::vector<std::wstring>;
  // Element 0 holds no record; records follow from index 1 in saving order.
  using RecordList = std::vector<Record>;
  // Entries from index 1; element 0 holds no entry.
  using TextList = std::vector<std::wstring>;

  // The most records a list holds (indexes are 16-bit).
  static constexpr std::size_t kMaxRecords = 32767;

  FormItemInfoCls();

  // Every list back to its element 0 alone and NumOfDuplicates to 0; settings, scratch fields
  // and CurrentFormItemIndex are kept.
  void InitializeContainers();

  // Each field followed by the delimiter.
  [[nodiscard]] static std::wstring JoinRecord(const Record& record, wchar_t delimiter);

  // Settings.
  void SetTemplatePath(std::wstring value) { templatePath_ = std::move(value); }
  void SetItemClassMarking(std::wstring value) { itemClassMarking_ = std::move(value); }
  void SetRegexStringToDisplayItems(std::wstring value) { regexToDisplay_ = std::move(value); }
  void SetUnclassColor(std::wstring value) { unclassColor_ = std::move(value); }
  void SetConfidentialColor(std::wstring value) { confidentialColor_ = std::move(value); }
  void SetSecretColor(std::wstring value) { secretColor_ = std::move(value); }
  void SetLangIni(std::wstring value) { langIni_ = std::move(value); }
  void SetDelimiter(std::wstring value) { delimiter_ = std::move(value); }
  void SetVersion(std::wstring value) { version_ = std::move(value); }
  const std::wstring& TemplatePath() const { return templatePath_; }
  const std::wstring& ItemClassMarking() const { return itemClassMarking_; }
  const std::wstring& RegexStringToDisplayItems() const { return regexToDisplay_; }
  const std::wstring& UnclassColor() const { return unclassColor_; }
  const std::wstring& ConfidentialColor() const { return confidentialColor_; }
  const std::wstring& SecretColor() const { return secretColor_; }
  const std::wstring& LangIni() const { return langIni_; }
  const std::wstring& Delimiter() const { return delimiter_; }
  const std::wstring& Version() const { return version_; }

  // Form item: SlideID, Name, Value, Type, LinkReferenceCount; link references as entries.
  void SetFormItemSlideID(std::wstring value) { formItem_[0] = std::move(value); }
  void SetFormItemName(std::wstring value) { formItem_[1] = std::move(value); }
  void SetFormItemValue(std::wstring value) { formItem_[2] = std::move(value); }
  void SetFormItemType(std::wstring value) { formItem_[3] = std::move(value); }
  void SetFormItemLinkReferenceCount(std::wstring value) { formItem_[4] = std::move(value); }
  void SetFormItemLinkReference(std::int16_t index, std::wstring value);

  // Photo: ID, Width, Height, Path, Name, Descrip, Guid, Class, ClassMetaItem, Count; meta
  // items, labels, texts and types as entries.
  void SetPhotoItemID(std::wstring value) { photo_[0] = std::move(value); }
  void SetPhotoItemWidth(std::wstring value) { photo_[1] = std::move(value); }
  void SetPhotoItemHeight(std::wstring value) { photo_[2] = std::move(value); }
  void SetPhotoItemPath(std::wstring value) { photo_[3] = std::move(value); }
  void SetPhotoItemName(std::wstring value) { photo_[4] = std::move(value); }
  void SetPhotoItemGuid(std::wstring value) { photo_[6] = std::move(value); }
  void SetPhotoItemClass(std::wstring value) { photo_[7] = std::move(value); }
  void SetPhotoItemDescrip(std::wstring value) { photo_[5] = std::move(value); }
  void SetPhotoClassMetaItem(std::wstring value) { photo_[8] = std::move(value); }
  void SetPhotoItemCount(std::int16_t value) { photo_[9] = std::to_wstring(value); }
  void SetPhotoItemType(std::int16_t index, std::wstring value);
  void SetPhotoItemLabel(std::int16_t index, std::wstring value);
  void SetPhotoItemText(std::int16_t index, std::wstring value);
  void SetPhotoMetaItems(std::int16_t index, std::wstring value);

  // Video: the photo's layout.
  void SetVideoItemID(std::wstring value) { video_[0] = std::move(value); }
  void SetVideoItemWidth(std::wstring value) { video_[1] = std::move(value); }
  void SetVideoItemHeight(std::wstring value) { video_[2] = std::move(value); }
  void SetVideoItemPath(std::wstring value) { video_[3] = std::move(value); }
  void SetVideoItemName(std::wstring value) { video_[4] = std::move(value); }
  void SetVideoItemGuid(std::wstring value) { video_[6] = std::move(value); }
  void SetVideoItemClass(std::wstring value) { video_[7] = std::move(value); }
  void SetVideoItemDescrip(std::wstring value) { video_[5] = std::move(value); }
  void SetVideoClassMetaItem(std::wstring value) { video_[8] = std::move(value); }
  void SetVideoItemCount(std::int16_t value) { video_[9] = std::to_wstring(value); }
  void SetVideoItemType(std::int16_t index, std::wstring value);
  void SetVideoItemLabel(std::int16_t index, std::wstring value);
  void SetVideoItemText(std::int16_t index, std::wstring value);
  void SetVideoMetaItems(std::int16_t index, std::wstring value);

  // Diagram: ID, Width, Height, Path, Whr, Class, Hostform, LinkCount; links as entries.
  void SetDiagramID(std::wstring value) { diagram_[0] = std::move(value); }
  void SetDiagramWidth(std::wstring value) { diagram_[1] = std::move(value); }
  void SetDiagramHeight(std::wstring value) { diagram_[2] = std::move(value); }
  void SetDiagramPath(std::wstring value) { diagram_[3] = std::move(value); }
  void SetDiagramWhr(std::wstring value) { diagram_[4] = std::move(value); }
  void SetDiagramLinkCount(std::wstring value) { diagram_[7] = std::move(value); }
  void SetDiagramLink(std::int16_t index, std::wstring value);
  void SetDiagramClass(std::wstring value) { diagram_[5] = std::move(value); }
  void SetDiagramHostform(std::wstring value) { diagram_[6] = std::move(value); }

  // Table cell: SlideID, Name, Row, Col, Value.
  void SetTableName(std::wstring value) { table_[1] = std::move(value); }
  void SetTableSlideID(std::wstring value) { table_[0] = std::move(value); }
  void SetTableRow(std::wstring value) { table_[2] = std::move(value); }
  void SetTableCol(std::wstring value) { table_[3] = std::move(value); }
  void SetTableValue(std::wstring value) { table_[4] = std::move(value); }

  // Highlight cell: SlideID, Name, Row, Value.
  void SetHighlightTableName(std::wstring value) { highlight_[1] = std::move(value); }
  void SetHighlightTableSlideID(std::wstring value) { highlight_[0] = std::move(value); }
  void SetHighlightRow(std::wstring value) { highlight_[2] = std::move(value); }
  void SetHighlightValue(std::wstring value) { highlight_[3] = std::move(value); }

  // Custom image: ID, Width, Height, Path, Name, Guid.
  void SetCustomImageID(std::wstring value) { customImage_[0] = std::move(value); }
  void SetCustomImageWidth(std::wstring value) { customImage_[1] = std::move(value); }
  void SetCustomImageHeight(std::wstring value) { customImage_[2] = std::move(value); }
  void SetCustomImagePath(std::wstring value) { customImage_[3] = std::move(value); }
  void SetCustomImageName(std::wstring value) { customImage_[4] = std::move(value); }
  void SetCustomImageGuid(std::wstring value) { customImage_[5] = std::move(value); }

  // Logo: Width, Height, Path; never saved, read in place.
  void SetLogoWidth(std::wstring value) { logo_[0] = std::move(value); }
  void SetLogoHeight(std::wstring value) { logo_[1] = std::move(value); }
  void SetLogoPath(std::wstring value) { logo_[2] = std::move(value); }
  const Record& LogoFields() const { return logo_; }

  // Each save appends the scratch fields, then the entries 1 ... count, as one record, empties
  // what it used and answers true. It throws vex::VexError and changes nothing for a count that
  // is no number or out of range, a count above the highest entry set, or a full list.
  [[nodiscard]] bool SaveFormItem();
  void AddTable(std::wstring tableName) { tableNames_.push_back(std::move(tableName)); }
  [[nodiscard]] bool SaveDiagramItem();
  [[nodiscard]] bool SavePhotoItem();
  [[nodiscard]] bool SaveVideoItem();
  [[nodiscard]] bool SaveTableItem();
  [[nodiscard]] bool SaveHighlightTableItem();
  [[nodiscard]] bool SaveCustomImageItem();
  [[nodiscard]] std::int16_t GetNumOfDuplicates() const { return numOfDuplicates_; }

  // Record finders: the index (from 1) of the first record whose key field equals key without
  // regard to case, -1 when none does. Diagrams, photos and custom images by ID (field 0), form
  // items by Name (field 1).
  [[nodiscard]] std::int16_t FindDiagram(std::wstring_view key) const;
  [[nodiscard]] std::int16_t FindPhoto(std::wstring_view key) const;
  [[nodiscard]] std::int16_t FindCustomImage(std::wstring_view key) const;
  [[nodiscard]] std::int16_t FindFormItem(std::wstring_view name) const;
  // The first form item of that Name whose SlideID (as a 16-bit number) is slideNumber; a
  // SlideID of such a record that is no number fails (vex::VexError).
  [[nodiscard]] std::int16_t FindFormItemOnSlide(std::wstring_view name,
                                                 std::int16_t slideNumber) const;
  // The Value of the first form item of that Name with "<br />" as CR LF; "-1" when none.
  [[nodiscard]] std::wstring GetFormItemText(std::wstring_view name) const;

  // The record lists.
  const RecordList& FormItems() const { return formItems_; }
  const RecordList& PhotoItems() const { return photoItems_; }
  const RecordList& VideoItems() const { return videoItems_; }
  const RecordList& DiagramItems() const { return diagramItems_; }
  const RecordList& TableItems() const { return tableItems_; }
  const RecordList& HighlightTableItems() const { return highlightTableItems_; }
  const RecordList& CustomImageItems() const { return customImageItems_; }
  const TextList& TableNames() const { return tableNames_; }

  // The scratch records and entry lists as they stand.
  const Record& FormItemScratch() const { return formItem_; }
  const Record& PhotoScratch() const { return photo_; }
  const Record& VideoScratch() const { return video_; }
  const Record& DiagramScratch() const { return diagram_; }
  const Record& TableScratch() const { return table_; }
  const Record& HighlightScratch() const { return highlight_; }
  const Record& CustomImageScratch() const { return customImage_; }
  const TextList& FormItemLinkReferences() const { return formItemLinks_; }
  const TextList& PhotoMetaItems() const { return photoMetaItems_; }
  const TextList& PhotoLabels() const { return photoLabels_; }
  const TextList& PhotoTexts() const { return photoTexts_; }
  const TextList& PhotoTypes() const { return photoTypes_; }
  const TextList& VideoMetaItems() const { return videoMetaItems_; }
  const TextList& VideoLabels() const { return videoLabels_; }
  const TextList& VideoTexts() const { return videoTexts_; }
  const TextList& VideoTypes() const { return videoTypes_; }
  const TextList& DiagramLinks() const { return diagramLinks_; }

  // Working state of the build stages.
  TextList& CurrentFormItem() { return currentFormItem_; }
  const TextList& CurrentFormItem() const { return currentFormItem_; }
  std::int16_t CurrentFormItemIndex() const { return currentFormItemIndex_; }
  void SetCurrentFormItemIndex(std::int16_t index) { currentFormItemIndex_ = index; }
  std::int16_t NumOfDuplicates() const { return numOfDuplicates_; }
  void SetNumOfDuplicates(std::int16_t count) { numOfDuplicates_ = count; }
  TextList& DiagramCounters() { return diagramCounters_; }
  const TextList& DiagramCounters() const { return diagramCounters_; }
  TextList& ReturnLinks() { return returnLinks_; }
  const TextList& ReturnLinks() const { return returnLinks_; }
  TextList& FrameColors() { return frameColors_; }
  const TextList& FrameColors() const { return frameColors_; }

 private:
  std::wstring templatePath_;
  std::wstring itemClassMarking_;
  std::wstring regexToDisplay_;
  std::wstring unclassColor_;
  std::wstring confidentialColor_;
  std::wstring secretColor_;
  std::wstring langIni_;
  std::wstring delimiter_;
  std::wstring version_;

  Record formItem_ = Record(5);
  Record photo_ = Record(10);
  Record video_ = Record(10);
  Record diagram_ = Record(8);
  Record table_ = Record(5);
  Record highlight_ = Record(4);
  Record customImage_ = Record(6);
  Record logo_ = Record(3);

  TextList formItemLinks_ = TextList(1);
  TextList photoMetaItems_ = TextList(1);
  TextList photoLabels_ = TextList(1);
  TextList photoTexts_ = TextList(1);
  TextList photoTypes_ = TextList(1);
  TextList videoMetaItems_ = TextList(1);
  TextList videoLabels_ = TextList(1);
  TextList videoTexts_ = TextList(1);
  TextList videoTypes_ = TextList(1);
  TextList diagramLinks_ = TextList(1);

  RecordList formItems_ = RecordList(1);
  RecordList photoItems_ = RecordList(1);
  RecordList videoItems_ = RecordList(1);
  RecordList diagramItems_ = RecordList(1);
  RecordList tableItems_ = RecordList(1);
  RecordList highlightTableItems_ = RecordList(1);
  RecordList customImageItems_ = RecordList(1);
  TextList tableNames_ = TextList(1);

  TextList currentFormItem_ = TextList(1);
  std::int16_t currentFormItemIndex_ = 0;
  std::int16_t numOfDuplicates_ = 0;
  TextList diagramCounters_ = TextList(1);
  TextList returnLinks_ = TextList(1);
  TextList frameColors_ = TextList(1);

  mutable RecordIndex diagramIndex_{0};
  mutable RecordIndex photoIndex_{0};
  mutable RecordIndex customImageIndex_{0};
  mutable RecordIndex formItemIndex_{1};
};

}  // namespace vex
