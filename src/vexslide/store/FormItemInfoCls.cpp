// The form item store's saves, entry setters and reset.
#include "vexslide/store/FormItemInfoCls.h"

#include <initializer_list>

#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/Int16.h"

namespace vex {

namespace {

using Record = FormItemInfoCls::Record;
using RecordList = FormItemInfoCls::RecordList;
using TextList = FormItemInfoCls::TextList;

void SetEntry(TextList& entries, std::int16_t index, std::wstring value) {
  if (index < 0) {
    throw VexError(kErrBadArgument, L"Subscript out of range: entry " + std::to_wstring(index));
  }
  entries.resize(static_cast<std::size_t>(index) + 1);
  entries[static_cast<std::size_t>(index)] = std::move(value);
}

// The entry count of a count field: 0 when empty, else its 16-bit value.
std::int16_t EntryCount(const std::wstring& field) { return field.empty() ? 0 : ToInt16(field); }

void CheckRoom(const RecordList& list) {
  if (list.size() > FormItemInfoCls::kMaxRecords) {
    throw VexError(kErrOverflow, L"Overflow: the list already holds 32767 records");
  }
}

// Appends fields then, for j = 1 ... count, entry j of each list in turn; empties what it used.
// Every check comes first, so a failure leaves scratch, entries and list as they were.
void Save(RecordList& list, Record& fields, std::int16_t count,
          std::initializer_list<TextList*> entryLists) {
  for (const TextList* entries : entryLists) {
    if (count > 0 && entries->size() <= static_cast<std::size_t>(count)) {
      throw VexError(kErrNoSuchItem, L"Subscript out of range: entry " +
                                         std::to_wstring(entries->size()) + L" of " +
                                         std::to_wstring(count) + L" is not set");
    }
  }
  CheckRoom(list);
  Record record;
  for (std::wstring& field : fields) {
    record.push_back(std::move(field));
    field.clear();
  }
  for (int j = 1; j <= count; ++j) {
    for (TextList* entries : entryLists) {
      std::wstring& entry = (*entries)[static_cast<std::size_t>(j)];
      record.push_back(std::move(entry));
      entry.clear();
    }
  }
  list.push_back(std::move(record));
}

}  // namespace

FormItemInfoCls::FormItemInfoCls() = default;

void FormItemInfoCls::InitializeContainers() {
  for (RecordList* list : {&formItems_, &photoItems_, &videoItems_, &diagramItems_, &tableItems_,
                           &highlightTableItems_, &customImageItems_}) {
    list->resize(1);
  }
  for (TextList* list :
       {&tableNames_, &formItemLinks_, &photoMetaItems_, &photoLabels_, &photoTexts_, &photoTypes_,
        &videoMetaItems_, &videoLabels_, &videoTexts_, &videoTypes_, &diagramLinks_,
        &currentFormItem_, &returnLinks_, &frameColors_, &diagramCounters_}) {
    list->resize(1);
  }
  numOfDuplicates_ = 0;
  for (RecordIndex* index : {&diagramIndex_, &photoIndex_, &customImageIndex_, &formItemIndex_}) {
    index->Clear();
  }
}

std::wstring FormItemInfoCls::JoinRecord(const Record& record, wchar_t delimiter) {
  std::wstring text;
  for (const std::wstring& field : record) {
    text += field;
    text += delimiter;
  }
  return text;
}

void FormItemInfoCls::SetFormItemLinkReference(std::int16_t index, std::wstring value) {
  SetEntry(formItemLinks_, index, std::move(value));
}
void FormItemInfoCls::SetPhotoItemType(std::int16_t index, std::wstring value) {
  SetEntry(photoTypes_, index, std::move(value));
}
void FormItemInfoCls::SetPhotoItemLabel(std::int16_t index, std::wstring value) {
  SetEntry(photoLabels_, index, std::move(value));
}
void FormItemInfoCls::SetPhotoItemText(std::int16_t index, std::wstring value) {
  SetEntry(photoTexts_, index, std::move(value));
}
void FormItemInfoCls::SetPhotoMetaItems(std::int16_t index, std::wstring value) {
  SetEntry(photoMetaItems_, index, std::move(value));
}
void FormItemInfoCls::SetVideoItemType(std::int16_t index, std::wstring value) {
  SetEntry(videoTypes_, index, std::move(value));
}
void FormItemInfoCls::SetVideoItemLabel(std::int16_t index, std::wstring value) {
  SetEntry(videoLabels_, index, std::move(value));
}
void FormItemInfoCls::SetVideoItemText(std::int16_t index, std::wstring value) {
  SetEntry(videoTexts_, index, std::move(value));
}
void FormItemInfoCls::SetVideoMetaItems(std::int16_t index, std::wstring value) {
  SetEntry(videoMetaItems_, index, std::move(value));
}
void FormItemInfoCls::SetDiagramLink(std::int16_t index, std::wstring value) {
  SetEntry(diagramLinks_, index, std::move(value));
}

bool FormItemInfoCls::SaveFormItem() {
  Save(formItems_, formItem_, EntryCount(formItem_[4]), {&formItemLinks_});
  return true;
}

bool FormItemInfoCls::SaveDiagramItem() {
  Save(diagramItems_, diagram_, EntryCount(diagram_[7]), {&diagramLinks_});
  return true;
}

bool FormItemInfoCls::SavePhotoItem() {
  Save(photoItems_, photo_, EntryCount(photo_[9]),
       {&photoMetaItems_, &photoLabels_, &photoTexts_, &photoTypes_});
  return true;
}

bool FormItemInfoCls::SaveVideoItem() {
  Save(videoItems_, video_, EntryCount(video_[9]),
       {&videoMetaItems_, &videoLabels_, &videoTexts_, &videoTypes_});
  return true;
}

bool FormItemInfoCls::SaveTableItem() {
  Save(tableItems_, table_, 0, {});
  return true;
}

bool FormItemInfoCls::SaveHighlightTableItem() {
  Save(highlightTableItems_, highlight_, 0, {});
  return true;
}

bool FormItemInfoCls::SaveCustomImageItem() {
  Save(customImageItems_, customImage_, 0, {});
  return true;
}

}  // namespace vex
