// Construction, copies, the item flag word, small queries and the base bodies of the form-item
// operations that later work replaces.
#include "forms/FormItem.h"

#include <atomic>
#include <utility>

#include "forms/formula/FtFormula.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"

// Builds the form item on kCfWrap, adding an item flag word, a formula, dependents and a link
// cache to the wrapped figure. Display, value and export texts all start from the shape's text,
// and both the export and the emptiness test go through GetValue. The ways of copying differ in
// what they carry: the copy constructor leaves the item flag word empty, while CopyFrom and
// CloneTransformed bring it over through CopyAttributes.
FW_IMPLEMENT_SERIAL(formItem, kCfWrap, 1)

namespace {}  // namespace

// Strips only the end: " ab \r\n" becomes " ab", and a text of nothing but blanks becomes empty.
std::wstring TrimBlanksEnd(std::wstring text) {
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\r' || text.back() == L'\n' ||
                           text.back() == L'\t')) {
    text.pop_back();
  }
  return text;
}

// Height is top minus bottom because y grows upwards here: left 10, right 30, top 50 and bottom 20
// give a width of 20 and a height of 30.
kRect UprightRectOver(const LRect& bounds) {
  return kRect(RectCenter(bounds), bounds.right - bounds.left, bounds.top - bounds.bottom, 0.0);
}

formItem* AsFormItem(kShape* shape) { return dynamic_cast<formItem*>(shape); }
const formItem* AsFormItem(const kShape* shape) { return dynamic_cast<const formItem*>(shape); }

formItem::formItem() = default;

formItem::formItem(const kRect& rect, std::wstring_view name)
    : kCfWrap(std::make_unique<cfRect>(rect)), linkCacheId(-1), linkCacheRevision(-1) {
  SetProperty(kPropName, name);
}

// The wrapper's copy brings the figure and the shape attributes; the item flag word, formula and
// dependents start empty.
formItem::formItem(const formItem& other)
    : kCfWrap(other), linkCacheId(-1), linkCacheRevision(-1) {}

formItem::~formItem() = default;

// Drops the formula and puts the link cache back to -1, as in a new item, before taking the
// source's figure and attributes. The dependents stay as they were.
void formItem::CopyFrom(const formItem& source) {
  formula_.reset();
  linkCacheId = -1;
  linkCacheRevision = -1;
  CopyFigureFrom(source);
  CopyAttributes(source);
}

std::unique_ptr<kShape> formItem::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::unique_ptr<kShape> formItem::CloneTransformed(const kStyle* styleContext,
                                                   const kMatrix& matrix) const {
  // The test is for exactly this class. A derived item goes through Clone below, so that the copy
  // keeps its own class.
  if (GetRuntimeClass() == &formItem::classformItem) {
    return kCfWrap::CloneTransformed(styleContext, matrix);
  }
  std::unique_ptr<kShape> clone = Clone(nullptr);
  auto* item = AsFormItem(clone.get());
  if (item == nullptr) return clone;
  if (figure_) {
    // When no transformed copy comes back, the clone keeps the figure it was cloned with.
    if (std::unique_ptr<closedFigure> turned = figure_->Qry_TransformedCopy(matrix)) {
      item->figure_ = std::move(turned);
      item->Ntfy_changed();
    }
  }
  // Needed for the item flag word, which the copy constructor does not bring. The style context is
  // inherited afterwards, so this copy cannot undo it.
  item->CopyAttributes(*this);
  if (styleContext != nullptr) item->Style.Inherit(*styleContext);
  return clone;
}

// ---- Flags ----

std::uint32_t formItem::Qry_Flag(int word, std::uint32_t mask) const {
  // The result is the masked bits, not a yes or no: flags 0x5 with mask 0x6 give 0x4.
  if (word == kItemFlagWord) return itemFlags_ & mask;
  return kCfWrap::Qry_Flag(word, mask);
}

void formItem::SetFlag(int word, std::uint32_t mask, bool on) {
  if (word == kItemFlagWord) {
    itemFlags_ = on ? (itemFlags_ | mask) : (itemFlags_ & ~mask);
    return;
  }
  kCfWrap::SetFlag(word, mask, on);
}

void formItem::CopyAttributes(const kShape& other) {
  if (&other == this) return;
  kCfWrap::CopyAttributes(other);
  // A source that is not a form item has no such word, so this item's own flags stay.
  if (const formItem* item = AsFormItem(&other)) itemFlags_ = item->itemFlags_;
}

// ---- Small shape operations ----

int formItem::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  return kShape::Ntfy_mouseClick(event, machine);
}

void formItem::RiraForPrint(SDC& dc) {
  if ((Flags & kSuppressPrint) != 0) return;
  Rira(dc);
}

void formItem::Exec_SaveOriginalProps() {
  for (const std::uint16_t id :
       {kPropRowKey, kPropName, kPropXmlPath, kPropLinkIntermed, kPropBriefingOutput}) {
    // Each text is stored again under its id plus kSavedOffset. A second call overwrites the saved
    // texts with the current ones.
    SetProperty(static_cast<std::uint16_t>(id + kSavedOffset), Qry_Property(id));
  }
}

void formItem::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  ids.push_back(kPropLabel);
}

std::wstring formItem::Qry_IdentString(int kind) const {
  switch (kind) {
    case 0:
      return Qry_Property(kPropName);
    case 1:
      return Qry_Property(kPropLabel);
    case 2:
      return Qry_Property(kPropXmlPath);
    default:
      return {};
  }
}

void formItem::SetItemText(const std::wstring& text) {
  // An item may have no text node yet, so an empty one is added before the text is set.
  if (Style.Qry_Text() == nullptr) Style.AddTextCopy(ksText());
  Style.Qry_Text()->SetText(text);
  Ntfy_changed();
}

bool formItem::AddDependent(const kDep& dep) {
  for (const kDep& held : dependents_) {
    if (held == dep) return false;
  }
  dependents_.push_back(dep);
  return true;
}

// ---- Base bodies of the form-item operations ----

void formItem::LoadDataFromXml(fw::XmlDocument& /*xml*/, kParentResources* /*resources*/) {}

bool formItem::Qry_IsShown() const { return Qry_Property(kPropCollapsedByRowKey).empty(); }

std::unique_ptr<feItem> formItem::CreateEntryControl(kShape& /*page*/,
                                                     kParentResources* /*resources*/) {
  return nullptr;
}

int formItem::Qry_ValidationIssue(kLayer& /*layer*/, std::wstring& message) {
  // Clears what an earlier call may have left in the caller's string.
  message.clear();
  return 1;
}

std::wstring formItem::GetDisplayText(kParentResources* /*values*/) { return Qry_Text(); }

std::wstring formItem::GetValue(kParentResources* /*values*/) { return Qry_Text(); }

std::wstring formItem::GetExportValue(const std::wstring& /*modifier*/) {
  // Passes null resources, as Qry_ValueIsEmpty does, so a GetValue body has to cope with null.
  return GetValue(nullptr);
}

bool formItem::Qry_HasXmlOutput() const { return (Flags & kSuppressXmlOut) == 0; }

bool formItem::Qry_ContentRect(LRect& /*rect*/) const { return false; }

std::wstring formItem::GetToolTipProperty() const { return Qry_Property(kPropToolTip); }

// An item flagged kExcludeRowEmpty counts as empty whatever it holds, and so does one both hidden
// in the editor and kept from print. With only one of those two flags the value still decides, and
// a value of blanks and line ends is empty.
bool formItem::Qry_ValueIsEmpty() {
  if ((Flags & kExcludeRowEmpty) != 0) return true;
  if ((Flags & kHideInFrmEditor) != 0 && (Flags & kSuppressPrint) != 0) return true;
  return TrimBlanksEnd(GetValue(nullptr)).empty();
}

void formItem::CollectLinkedViews(kParentResources* /*resources*/,
                                  std::vector<NavEntry>& /*entries*/,
                                  std::vector<std::int32_t>& /*ids*/) {}

void formItem::ClearValue() {
  if (!Qry_Text().empty()) {
    // Empties an existing node but never creates one; the change notice below goes out even when
    // there was no text to clear.
    if (ksText* node = Style.Qry_Text()) node->SetText(L"");
  }
  Ntfy_changed();
}

void formItem::ResolvePrintField(SDC& /*dc*/, kParentResources* /*resources*/) {}

bool formItem::LinkWithItem(formItem& /*source*/, const std::wstring& /*position*/,
                            kEventContext* /*context*/, std::wstring& /*message*/) {
  return false;
}

void formItem::Recalc(kParentResources* /*resources*/) {}

void formItem::MakeSampleValue(const std::wstring& /*tag*/, kParentResources* /*resources*/) {}

void formItem::RememberValue(int /*mode*/, const std::wstring& /*section*/,
                             const std::wstring& /*key*/, kBroadcastResources* /*resources*/) {}
