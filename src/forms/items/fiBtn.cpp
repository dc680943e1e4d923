// The command button's record, its lists for the item property editor, its saved and qualified
// destinations and its drawing.
#include "forms/items/fiBtn.h"

#include <initializer_list>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDC.h"

// The BtnAction number decides what a command button offers and which of its item names belong to
// a row. Qry_PropBarIds passes it to AppendActionIds for the editor's settings, and
// CopyIdentityFrom passes it to QualifiedDestinations for the names to qualify.
// Exec_SaveOriginalProps instead keeps its fixed set of names whatever the action is. A new action
// that stores item names therefore has to be considered in all three places.
FW_IMPLEMENT_SERIAL(fiBtn, formItem, 1)

namespace {

// BtnDestTime is not part of this list, so users that need the time target add it themselves.
constexpr std::initializer_list<std::uint16_t> kDateDestinations = {
    fiBtn::kPropBtnDestDateFull, fiBtn::kPropBtnDestDateM,    fiBtn::kPropBtnDestDateD,
    fiBtn::kPropBtnDestDateY,    fiBtn::kPropBtnDestDateOth1, fiBtn::kPropBtnDestDateOth2,
    fiBtn::kPropBtnDestDateOth3};
// The editor shows these four in another order, MGRS first, so AppendActionIds spells out its own
// list for action 2.
constexpr std::initializer_list<std::uint16_t> kGpsDestinations = {
    fiBtn::kPropBtnDestGpsLat, fiBtn::kPropBtnDestGpsLong, fiBtn::kPropBtnDestGpsAlt,
    fiBtn::kPropBtnDestGpsMgrs};

void Append(std::vector<std::uint16_t>& ids, std::initializer_list<std::uint16_t> more) {
  ids.insert(ids.end(), more);
}

// The settings the item property editor shows for the action, in their order.
void AppendActionIds(std::int32_t action, std::vector<std::uint16_t>& ids) {
  // An action without a case adds nothing between the common settings and the image. Action 11
  // adds the seven date destinations, then the time and DateTmAltDef, nine ids in all. Action 14
  // shows no row tag because Qry_TargetRow does not use the tag for it.
  switch (action) {
    case 1:
      Append(ids, kDateDestinations);
      break;
    case 2:
      Append(ids, {fiBtn::kPropBtnDestGpsMgrs, fiBtn::kPropBtnDestGpsLat,
                   fiBtn::kPropBtnDestGpsLong, fiBtn::kPropBtnDestGpsAlt});
      break;
    case 3:
      ids.push_back(fiBtn::kPropBtnInsertForm);
      break;
    case 7:
      ids.push_back(fiBtn::kPropBtnShellExecute);
      break;
    case 8:
    case 9:
      ids.push_back(formItem::kPropRememberGroup);
      break;
    case 10:
      ids.push_back(fiBtn::kPropBtnDestTime);
      break;
    case 11:
      Append(ids, kDateDestinations);
      Append(ids, {fiBtn::kPropBtnDestTime, fiBtn::kPropDateTmAltDef});
      break;
    case 12:
      ids.push_back(fiBtn::kPropBtnImageTag);
      break;
    case 13:
      Append(ids, {fiBtn::kPropBtnInsertFrom, fiBtn::kPropBtnInsertTo, fiBtn::kPropBtnInsertAt});
      break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
      ids.push_back(fiBtn::kPropBtnRowTag);
      break;
    default:
      break;
  }
}

// The item names of the action that a row qualifies.
std::vector<std::uint16_t> QualifiedDestinations(std::int32_t action) {
  std::vector<std::uint16_t> ids;
  switch (action) {
    // Action 1 gets the time target qualified as well, although its editor list leaves it out;
    // Exec_SetDateTimeFormats skips that target for action 1.
    case 1:
    case 10:
    case 11:
      Append(ids, kDateDestinations);
      ids.push_back(fiBtn::kPropBtnDestTime);
      break;
    case 2:
      Append(ids, kGpsDestinations);
      break;
    case 7:
      ids.push_back(fiBtn::kPropBtnShellExecute);
      break;
    case 13:
      Append(ids, {fiBtn::kPropBtnInsertFrom, fiBtn::kPropBtnInsertTo});
      break;
    default:
      break;
  }
  return ids;
}

}  // namespace

// The schema number precedes the form item part for both reading and writing, so the order of
// these calls is the layout of the record. The button adds no data of its own after them.
void fiBtn::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"fiBtn");
  formItem::Serialize(archive);
}

std::unique_ptr<kShape> fiBtn::Clone(CloneContext* /*context*/) const { return CloneAs(*this); }

std::uint32_t fiBtn::Qry_NameId() const { return kNameId; }

std::uint32_t fiBtn::Qry_ContextMenuId() const { return kContextMenu; }

void fiBtn::Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const {
  Append(ids, {kPropLabel, kPropBtnToolTip, kPropPromptText});
}

void fiBtn::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                           std::vector<std::uint64_t>& optionCodes) const {
  const std::int32_t action = Qry_PropertyInt(kPropBtnAction);
  Append(ids, {kPropFormItemGuid, kPropName, kPropLabel, kPropClass, kPropRowKey, kPropBtnAction});
  AppendActionIds(action, ids);
  Append(ids, {kPropBtnImage, kPropBtnToolTip, kPropPromptText, kPropFormula});
  optionCodes.push_back(PropBarOption(kItemFlagWord, kReadOnly));
  optionCodes.push_back(PropBarOption(kFlagWordMain, kIgnoreItem));
  if (action == 2) optionCodes.push_back(PropBarOption(kFlagWordMain, kHideInFrmEditor));
}

void fiBtn::Exec_SaveOriginalProps() {
  formItem::Exec_SaveOriginalProps();
  // All sixteen names are saved whatever BtnAction is at the moment. BtnInsertForm, BtnInsertAt
  // and BtnRowTag are not among them.
  std::vector<std::uint16_t> ids(kDateDestinations);
  ids.push_back(kPropBtnDestTime);
  Append(ids, kGpsDestinations);
  Append(ids, {kPropBtnShellExecute, kPropBtnImageTag, kPropBtnInsertFrom, kPropBtnInsertTo});
  for (const std::uint16_t id : ids) {
    // The saved copy lives at the property's own id plus kSavedOffset. The sum is computed as an
    // int, hence the cast back to the id type.
    SetProperty(static_cast<std::uint16_t>(id + kSavedOffset), Qry_Property(id));
  }
}

void fiBtn::Rira(SDC& dc) {
  if (dc.editorDisplay != 0) formItem::Rira(dc);
}

void fiBtn::StoreToXmlPath(fw::XmlDocument& /*xml*/, CDravelinDoc* /*document*/, kDrawing* /*page*/,
                           const std::wstring& /*prefix*/, kXmlInstanceList* /*instances*/,
                           const std::wstring& /*instanceKey*/, kParentResources* /*values*/,
                           std::map<std::wstring, std::wstring>* /*errors*/) {}

bool fiBtn::Qry_HasXmlOutput() const { return false; }

void fiBtn::CopyIdentityFrom(const kShape& other, const std::wstring& selector) {
  formItem::CopyIdentityFrom(other, selector);
  // The base copy runs first, then the names of the current action are qualified. For an action
  // without item names, such as 3, the list is empty and nothing more happens.
  for (const std::uint16_t id : QualifiedDestinations(Qry_PropertyInt(kPropBtnAction))) {
    QualifyNameProperty(id, other);
  }
}
