// The template properties dialog: the group list, the new group, the checks of OK and the
// metadata written into the document.
#include "templates/ui/TemplatePropertiesDlg.h"

#include <algorithm>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/ui/DataExchange.h"
#include "resources/StringIds.h"

namespace {

QString ToQt(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

CTemplatePropertiesDlg::CTemplatePropertiesDlg(fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent) {
  // The button's command is bound here, so it is in place before the dialog is shown.
  Commands().On(kIdAddGroup, [this](unsigned) { OnAddGroup(); });
}

CTemplatePropertiesDlg::~CTemplatePropertiesDlg() = default;

// Ties three of the members to their controls. The group is left out because it lives in a list,
// which OnInitDialog fills and OnOK reads.
void CTemplatePropertiesDlg::DoDataExchange(fw::ui::DataExchange& exchange) {
  exchange.Text(kIdName, m_strName);
  exchange.Text(kIdDescription, m_strDescription);
  exchange.Text(kIdKeywords, m_strKeywords);
}

// A missing list also gives -1, so callers cannot tell it from a name that is not listed.
int CTemplatePropertiesDlg::FindGroup(const std::wstring& text) const {
  const auto* list = qobject_cast<const QListWidget*>(Item(kIdGroups));
  if (list == nullptr) return -1;
  for (int row = 0; row < list->count(); ++row) {
    if (fw::EqualsNoCase(list->item(row)->text().toStdWString(), text)) return row;
  }
  return -1;
}

void CTemplatePropertiesDlg::AddGroupLine(const std::wstring& text) {
  if (auto* list = qobject_cast<QListWidget*>(Item(kIdGroups))) list->addItem(ToQt(text));
}

// The list is filled before a row is looked up, and the description's limit is connected only
// after the base class has done its part, so that text set up to then does not pass through
// LimitDescription.
bool CTemplatePropertiesDlg::OnInitDialog() {
  if (m_pGroups == nullptr || m_pGroups->empty()) {
    AddGroupLine(m_strGroup);
  } else {
    for (const std::string& group : *m_pGroups) AddGroupLine(fw::Utf8ToWide(group));
    // Added only when no listed group equals it, so a template whose group is "fire" selects an
    // existing "Fire" instead of getting a second line.
    if (FindGroup(m_strGroup) < 0) AddGroupLine(m_strGroup);
  }
  if (auto* name = qobject_cast<QLineEdit*>(Item(kIdName))) name->setMaxLength(kNameLimit);
  fw::ui::Dialog::OnInitDialog();
  // The starting point for LimitDescription. With an initial text of 260 characters, later edits
  // are measured against 260, not 200.
  acceptedDescription_ = m_strDescription;
  if (auto* description = qobject_cast<QPlainTextEdit*>(Item(kIdDescription))) {
    // The description control is also the context object, so the connection ends with the control.
    QObject::connect(description, &QPlainTextEdit::textChanged, description,
                     [this] { LimitDescription(); });
  }
  auto* list = qobject_cast<QListWidget*>(Item(kIdGroups));
  const int row = FindGroup(m_strGroup);
  if (list != nullptr && row >= 0) list->setCurrentRow(row);
  return true;
}

// Runs after each change and either takes the text over as the accepted one or puts the last
// accepted one back. From 260 characters a cut to 255 is accepted; typing one more, 256, is then
// refused, because it exceeds both 200 and 255.
void CTemplatePropertiesDlg::LimitDescription() {
  auto* description = qobject_cast<QPlainTextEdit*>(Item(kIdDescription));
  if (description == nullptr) return;
  const std::wstring text = description->toPlainText().toStdWString();
  // Typing beyond the limit is refused; a longer initial text may still be shortened.
  if (text.size() > static_cast<std::size_t>(kDescriptionLimit) &&
      text.size() > acceptedDescription_.size()) {
    // Moves the caret back by the refused length: with 200 accepted, three characters pasted at 50
    // leave the caret at 53 and the text at 203, so it returns to 50.
    const int caret = description->textCursor().position() -
                      static_cast<int>(text.size() - acceptedDescription_.size());
    // Without the blocker setPlainText would emit textChanged and enter this method again.
    const QSignalBlocker blocker(description);
    description->setPlainText(ToQt(acceptedDescription_));
    QTextCursor cursor = description->textCursor();
    // Replacing a selection can put the computed position outside the restored text, and
    // setPosition needs one within it.
    cursor.setPosition(std::clamp(caret, 0, static_cast<int>(acceptedDescription_.size())));
    description->setTextCursor(cursor);
    return;
  }
  acceptedDescription_ = text;
}

void CTemplatePropertiesDlg::OnAddGroup() {
  const std::wstring group = fw::Trim(GetItemText(kIdNewGroup));
  if (group.empty()) return;
  auto* list = qobject_cast<QListWidget*>(Item(kIdGroups));
  if (list == nullptr) return;
  int row = FindGroup(group);
  if (row < 0) {
    AddGroupLine(group);
    // AddGroupLine appends, so the new group is the last row.
    row = list->count() - 1;
  }
  list->setCurrentRow(row);
}

// The checks come first, and each failed one returns before WriteMetadata, so the document is
// touched only when the dialog is about to close.
void CTemplatePropertiesDlg::OnOK() {
  m_strName = GetItemText(kIdName);
  if (m_strName.empty()) {
    fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kTemplateNeedsLabel),
                         fw::kMbIconWarning);
    if (QWidget* name = Item(kIdName)) name->setFocus();
    return;
  }
  // A typed group has to be in the list already. This keeps text that was typed but never added
  // from being dropped silently.
  const std::wstring newGroup = fw::Trim(GetItemText(kIdNewGroup));
  if (!newGroup.empty()) {
    const int row = FindGroup(newGroup);
    if (row < 0) {
      fw::MessageBox::Show(
          fw::StringTable::LoadFormat(ids::strings::kTemplateGroupAddHint, {newGroup}),
          fw::kMbIconWarning);
      return;
    }
    // The typed name wins over the row selected before; the selection is read further down and
    // therefore sees this change.
    if (auto* list = qobject_cast<QListWidget*>(Item(kIdGroups))) list->setCurrentRow(row);
  }
  m_strDescription = GetItemText(kIdDescription);
  m_strKeywords = GetItemText(kIdKeywords);
  const auto* list = qobject_cast<const QListWidget*>(Item(kIdGroups));
  const QListWidgetItem* selected = list != nullptr ? list->currentItem() : nullptr;
  // An item can be current without being selected, so both are checked. With nothing selected the
  // group is written as an empty string.
  m_strGroup = selected != nullptr && selected->isSelected() ? selected->text().toStdWString()
                                                             : std::wstring();
  WriteMetadata();
  EndDialog(kIdOk);
}

// Each route ends with the template element as the current one, because the attributes below go to
// the current element. ResetPos comes before each search, as a failed search must not decide where
// the next one starts.
void CTemplatePropertiesDlg::WriteMetadata() {
  if (m_pMarkup == nullptr) return;
  fw::XmlDocument& doc = *m_pMarkup;
  doc.ResetPos();
  if (!doc.FindElem(L"/svg/metadata/template")) {
    doc.ResetPos();
    if (doc.FindElem(L"/svg/metadata")) {
      doc.IntoElem();
      // Inside the metadata element the position is cleared first, so the new element is added
      // among its children whatever was current.
      doc.ResetMainPos();
      if (!doc.AddElem(L"template")) return;
    } else {
      // As the save-as-template dialog does: without it the edit would be lost when saved.
      doc.ResetPos();
      if (!doc.FindElem(L"/svg")) return;
      // With no current child the insertion goes to the front, which makes metadata the first
      // child of the root.
      doc.ResetChildPos();
      if (!doc.InsertChildElem(L"metadata")) return;
      doc.IntoElem();
      if (!doc.AddChildElem(L"template")) return;
      doc.IntoElem();
    }
  }
  // An existing template element keeps its other attributes and its content; these four are set
  // even when empty.
  doc.SetAttrib(L"sgroup", m_strGroup);
  doc.SetAttrib(L"sname", m_strName);
  doc.SetAttrib(L"sdescription", m_strDescription);
  doc.SetAttrib(L"skeywords", m_strKeywords);
}

bool RunTemplatePropertiesDlg(fw::XmlDocument& document, const TemplatePropertiesFields& fields,
                              const std::set<std::string>& groups) {
  CTemplatePropertiesDlg dialog;
  dialog.m_pMarkup = &document;
  // Cut here because the limit of the edit control applies to the control alone, not to the
  // member.
  dialog.m_strName = fields.name.substr(0, CTemplatePropertiesDlg::kNameLimit);
  dialog.m_pGroups = &groups;
  dialog.m_strDescription = fields.description;
  dialog.m_strKeywords = fields.keywords;
  dialog.m_strGroup = fields.group;
  // The fields are the caller's input only; on OK the new values are found in the document, not in
  // them.
  return dialog.DoModal() == fw::ui::Dialog::kIdOk;
}
