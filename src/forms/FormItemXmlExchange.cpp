// The XML exchange of form items: the closed wrapper's elements, "formItemCore" with the form
// flag word, then each item class's own core element (its version alone).
#include <cstdint>
#include <string_view>

#include "forms/FormItem.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "model/xml/ShapeXml.h"
#include "model/xml/XmlExchange.h"

namespace {

// Goes out as the "Version" of "formItemCore"; a read passes a local copy of it, and nothing here
// branches on the result.
constexpr std::int32_t kFormItemCoreVersion = 5;

// The core element holding the version only; false when reading finds none.
bool ExchangeCore(XmlExchangeContext& context, bool store, std::wstring_view name,
                  std::int32_t version) {
  // Nothing was entered on failure, so this return skips XmlLeaveElement; past this point enter
  // and leave must stay paired, or later elements would be exchanged at the wrong depth.
  if (!XmlEnterElement(context, store, name)) return false;
  XmlExchangeValue(context, store, L"Version", XmlNumberFormat::kSigned, version);
  XmlLeaveElement(context);
  return true;
}

}  // namespace

// The item classes below call this first and stop when it answers false, so "formItemCore" is
// exchanged before, for example, "fiTextCore".
bool formItem::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!kCfWrap::XmlExchange(context, store)) return false;
  if (!XmlEnterElement(context, store, L"formItemCore")) return false;
  std::int32_t version = kFormItemCoreVersion;
  XmlExchangeValue(context, store, L"Version", XmlNumberFormat::kSigned, version);
  // Unlike the version, the flag word is exchanged directly with the member.
  XmlExchangeFlags(context, store, L"Flags", itemFlags_);
  // A read drops the formula held from before; a store leaves it alone. A read that fails above
  // this line still has the old one.
  if (!store) formula_.reset();
  XmlLeaveElement(context);
  return true;
}

bool fiText::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  // Cleared before the core element is looked for, so a read that finds no "fiTextCore" answers
  // false with the lines already gone.
  if (!store) lines.clear();
  return ExchangeCore(context, store, L"fiTextCore", 2);
}

bool fiRichText::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  return ExchangeCore(context, store, L"fiRichTextCore", 1);
}

bool fiCombo::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  return ExchangeCore(context, store, L"fiComboCore", 3);
}

bool fiCBox::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  return ExchangeCore(context, store, L"fiCBoxCore", 2);
}

bool fiDrView::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  return ExchangeCore(context, store, L"fiDrViewCore", 3);
}

bool fiEvidLink::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  // Only a read drops the preview, once the base part has succeeded and whether or not
  // "fiEvidLinkCore" is then found.
  if (!store) DropPreview();
  return ExchangeCore(context, store, L"fiEvidLinkCore", 1);
}

bool fiBtn::XmlExchange(XmlExchangeContext& context, bool store) {
  if (!formItem::XmlExchange(context, store)) return false;
  return ExchangeCore(context, store, L"fiBtnCore", 1);
}
