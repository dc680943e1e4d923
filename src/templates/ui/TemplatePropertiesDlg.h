// The template properties dialog (template 40824): the name, description, keywords and group of
// an SVG diagram's template metadata. OK writes them into the caller's document as the
// attributes "sgroup", "sname", "sdescription" and "skeywords" of /svg/metadata/template; what
// becomes of the document is the caller's affair.
//
// Contract:
//  - The caller sets the members between construction and DoModal; the document and the group
//    set are not owned and must outlive the dialog. The name comes cut to 50 characters.
//  - The list holds the set's groups in its order, then the template's group when none of them
//    equals it ignoring case (alone when the set is empty). Groups are found by their whole
//    name ignoring case, never by a prefix: "Fire" selects "Fire", not "Fire Scenes".
//  - The name takes at most 50 characters, the description at most 200 typed ones (a longer
//    initial text is shown whole); the keywords have no limit.
//  - OK stays open with string 133 for an empty name and with string 40841 for a typed new
//    group that was not added; a typed name of a listed group selects it. A document without
//    /svg/metadata gets it, as the first child of the root, with the template element.
//  - Cancel leaves the document unchanged.
#pragma once

#include <set>
#include <string>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"
#include "templates/TemplateEditUi.h"

namespace fw {
class XmlDocument;
}

class CTemplatePropertiesDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kTemplatePropertiesDlg;
  static constexpr unsigned kIdGroups = ids::controls::kTemplateGroupList;
  static constexpr unsigned kIdName = ids::controls::kTemplateNameEdit;
  static constexpr unsigned kIdDescription = ids::controls::kTemplateDescriptionEdit;
  static constexpr unsigned kIdKeywords = ids::controls::kTemplateKeywordsEdit;
  static constexpr unsigned kIdNewGroup = ids::controls::kTemplateNewGroupEdit;
  static constexpr unsigned kIdAddGroup = ids::controls::kTemplateAddGroup;
  static constexpr int kNameLimit = 50;
  static constexpr int kDescriptionLimit = 200;

  explicit CTemplatePropertiesDlg(fw::ui::Window* parent = nullptr);
  ~CTemplatePropertiesDlg() override;

  fw::XmlDocument* m_pMarkup = nullptr;
  std::wstring m_strName;
  const std::set<std::string>* m_pGroups = nullptr;  // UTF-8 names
  std::wstring m_strDescription;
  std::wstring m_strKeywords;
  std::wstring m_strGroup;

  // Command 40751: the trimmed new group name is added and selected, or the listed group of
  // that name selected.
  void OnAddGroup();

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;

 private:
  // The list's row whose text equals the text ignoring case; -1 when none does.
  [[nodiscard]] int FindGroup(const std::wstring& text) const;
  void AddGroupLine(const std::wstring& text);
  void WriteMetadata();
  void LimitDescription();

  std::wstring acceptedDescription_;
};

// The dialog over the document with the fields, modal; true when it ended with OK. What the
// template manager's editing shows (TemplateEditUi::editProperties).
bool RunTemplatePropertiesDlg(fw::XmlDocument& document, const TemplatePropertiesFields& fields,
                              const std::set<std::string>& groups);
