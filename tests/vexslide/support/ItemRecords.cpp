// Photo and video records for the item slide pass tests.
#include "vexslide/support/ItemRecords.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "vexslide/store/FormItemInfoCls.h"

namespace test {

// Both functions copy an ItemDef into the store through its setters and then save it as one
// record, photos with a size of 1 x 1 and videos with 320 x 240. The ID also serves as the name,
// and each label is the meta item's name plus a colon, so "Date" gives "Date:".
void SavePhoto(vex::FormItemInfoCls& store, const ItemDef& item) {
  store.SetPhotoItemID(item.id);
  store.SetPhotoItemWidth(L"1");
  store.SetPhotoItemHeight(L"1");
  store.SetPhotoItemPath(item.path);
  store.SetPhotoItemName(item.id);
  store.SetPhotoItemGuid(item.guid);
  store.SetPhotoItemCount(static_cast<std::int16_t>(item.meta.size()));
  for (std::size_t j = 0; j < item.meta.size(); ++j) {
    const auto index = static_cast<std::int16_t>(j + 1);
    store.SetPhotoMetaItems(index, item.meta[j].name);
    store.SetPhotoItemLabel(index, item.meta[j].name + L":");
    store.SetPhotoItemText(index, item.meta[j].text);
    store.SetPhotoItemType(index, item.meta[j].type);
  }
  // A failed ASSERT leaves only this function; the calling test carries on unless it checks for a
  // fatal failure.
  ASSERT_TRUE(store.SavePhotoItem());
}

void SaveVideo(vex::FormItemInfoCls& store, const ItemDef& item) {
  store.SetVideoItemID(item.id);
  store.SetVideoItemWidth(L"320");
  store.SetVideoItemHeight(L"240");
  store.SetVideoItemPath(item.path);
  store.SetVideoItemName(item.id);
  store.SetVideoItemGuid(item.guid);
  store.SetVideoItemCount(static_cast<std::int16_t>(item.meta.size()));
  for (std::size_t j = 0; j < item.meta.size(); ++j) {
    // Meta items are numbered from 1 in the store, so meta[0] is saved as item 1.
    const auto index = static_cast<std::int16_t>(j + 1);
    store.SetVideoMetaItems(index, item.meta[j].name);
    store.SetVideoItemLabel(index, item.meta[j].name + L":");
    store.SetVideoItemText(index, item.meta[j].text);
    store.SetVideoItemType(index, item.meta[j].type);
  }
  ASSERT_TRUE(store.SaveVideoItem());
}

}  // namespace test
