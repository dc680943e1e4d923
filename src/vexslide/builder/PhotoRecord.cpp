// The photo record read for a placement.
#include "vexslide/builder/PhotoRecord.h"

#include "vexslide/builder/StepLog.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RecordField.h"

namespace vex {

namespace {

constexpr std::wstring_view kRecord = L"a record";

}  // namespace

PhotoRecord ReadPhotoRecord(const FormItemInfoCls& store, std::int16_t photoIndex,
                            PathRead pathRead) {
  const FormItemInfoCls::Record& record = RecordAt(store.PhotoItems(), photoIndex, L"photo");
  PhotoRecord photo;
  if (pathRead == PathRead::kFirst) photo.path = RecordField(record, 3, kRecord);
  photo.width = ToInt32(RecordField(record, 1, kRecord));
  photo.height = ToInt32(RecordField(record, 2, kRecord));
  if (pathRead == PathRead::kAfterSize) photo.path = RecordField(record, 3, kRecord);
  photo.guid = RecordField(record, 6, kRecord);
  photo.cls = RecordField(record, 7, kRecord);
  return photo;
}

void LogUnframed(StepLog& steps, std::wstring_view reason) {
  steps.Log(VexError(kErrBadArgument, std::wstring(reason) + L"; the photo is placed unframed."));
}

}  // namespace vex
