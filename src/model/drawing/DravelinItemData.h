// A form script's handle of one item found by a selector query: the form context the item was
// found in and the item itself.
#pragma once

#include <memory>

struct kParentResources;
class kShape;

struct DravelinItemData {
  // The page's own item data, shared with the caller that ran the query; released with the
  // handle. May be null.
  std::shared_ptr<kParentResources> form;
  // The item; not owned, it stays when the handle goes.
  kShape* item = nullptr;
};
