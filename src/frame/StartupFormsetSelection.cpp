// The formset selection: groups as roots, their formsets as children; a formset named like its
// group has no child, its group's root stands for it.
#include "frame/StartupFormsetSelection.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFormsets.h"

namespace {

// A formset with this master file is left out of the tree, whatever the letter case.
constexpr const wchar_t* kSystemFormset = L"System.tvfs";
// The picture above the label, from the forms folder.
constexpr const char* kBannerFile = "FormsetSelection.png";
// Object name under which a later call finds and removes the banner of an earlier one.
constexpr const char* kBannerName = "banner";

// Shows the banner picture at the dialog's top-left corner (top-right when mirrored).
void ShowBanner(QWidget* dialog) {
  // Removing an earlier banner first keeps repeated calls from stacking labels; deleting null is
  // harmless when there is none.
  delete dialog->findChild<QLabel*>(QLatin1String(kBannerName), Qt::FindDirectChildrenOnly);
  const kGlobals* globals = kGlobals::Current();
  if (globals == nullptr || globals->formsFolder.empty()) return;
  const QPixmap picture(
      QString::fromStdString((fw::ToPosixPath(globals->formsFolder) / kBannerFile).string()));
  // A missing or unreadable picture leaves the dialog without a banner.
  if (picture.isNull()) return;
  auto* banner = new QLabel(dialog);
  banner->setObjectName(QLatin1String(kBannerName));
  banner->setPixmap(picture);
  banner->resize(picture.size());
  const bool mirrored = dialog->layoutDirection() == Qt::RightToLeft;
  // No layout places the label, so its position is computed: mirrored, a 120 pixel picture in a
  // 500 pixel dialog starts at x = 380.
  banner->move(mirrored ? dialog->width() - picture.width() : 0, 0);
  // Below its siblings in the stacking order, so the banner cannot cover the dialog's controls.
  banner->lower();
  banner->show();
}

// The group names of a "|"-separated group text, trimmed, empty ones dropped.
std::vector<std::wstring> SplitGroups(const std::wstring& text) {
  std::vector<std::wstring> groups;
  std::size_t start = 0;
  // "A| |B" gives "A" and "B": the blank middle part is trimmed to nothing and dropped. With <= an
  // empty text or a trailing bar makes one last pass over an empty part, which is dropped too.
  while (start <= text.size()) {
    std::size_t end = text.find(L'|', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring group = fw::Trim(std::wstring_view(text).substr(start, end - start));
    if (!group.empty()) groups.push_back(std::move(group));
    start = end + 1;
  }
  return groups;
}

}  // namespace

// The key marks one formset within one group, so a formset listed in two groups can be hidden in
// one and shown in the other. Group "A" and file "x.tvfs" give "|Ax.tvfs|"; the bars keep a lookup
// from matching part of a longer key.
std::wstring CDlgStartupFormsetSelection::Entry::HiddenKey() const {
  return L"|" + group + masterFile + L"|";
}

CDlgStartupFormsetSelection::CDlgStartupFormsetSelection(fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent) {
  Commands().On(kIdSelectAll, [this](unsigned) { OnSelectAll(); });
  Commands().On(kIdSelectNone, [this](unsigned) { OnSelectNone(); });
}

CDlgStartupFormsetSelection::~CDlgStartupFormsetSelection() = default;

bool CDlgStartupFormsetSelection::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  ShowBanner(Widget());
  const kGlobals* globals = kGlobals::Current();
  const std::wstring product = globals != nullptr ? globals->productName : std::wstring();
  SetItemText(kIdLabel,
              fw::StringTable::LoadFormat(ids::strings::kFormsetSelectionPrompt, {product}) + L" " +
                  fw::StringTable::Load(ids::strings::kFormsetSelectionLater));
  // The tree must exist before FillTree, which uses it unchecked.
  tree_ = std::make_unique<fw::ui::CheckTree>(Item(kIdTree));
  tree_->SetCheckHandler([this](fw::ui::CheckTree::Item item) { SyncChecks(item); });
  FillTree();
  return focus;
}

// Rebuilds groups_ from the installed formsets, then the tree from groups_. Each child's data is
// its entry's position in the group's vector, which OnOK uses to get back to the entry, so the
// vectors must not be reordered while the tree shows them.
void CDlgStartupFormsetSelection::FillTree() {
  groups_.clear();
  tree_->DeleteAllItems();
  hidden_ = setting::kHideFormsetFileNames.Get();

  kGlobals* globals = kGlobals::Current();
  auto* formsets = globals != nullptr ? dynamic_cast<kFormsets*>(&globals->Formsets()) : nullptr;
  if (formsets != nullptr && formsets->Qry_FormsetCount() > 0) {
    for (const auto& formset : formsets->Installed()) {
      if (!formset) continue;
      // A formset without a description goes by its file name, as on the new case page.
      const std::wstring description = FormsetListName(*formset);
      const std::wstring masterFile = formset->GetProperty(docprop::kFsMasterFile);
      if (description.empty() || fw::EqualsNoCase(masterFile, kSystemFormset)) continue;
      std::wstring groupText = formset->GetProperty(docprop::kFsGroupName);
      if (groupText.empty()) groupText = description;
      if (groupText.empty())
        groupText = fw::StringTable::Load(ids::strings::kFormsetGroupMiscellaneous);
      // A formset joins every group its text names; a text of bars and blanks alone names none and
      // leaves it unlisted.
      for (std::wstring& group : SplitGroups(groupText))
        groups_[group].push_back({description, group, masterFile});
    }
  }

  for (const auto& [group, entries] : groups_) {
    const fw::ui::CheckTree::Item root = tree_->InsertItem(group, 0);
    for (std::size_t position = 0; position < entries.size(); ++position) {
      const Entry& entry = entries[position];
      // Formsets count as shown unless the stored setting holds their key, so newly installed ones
      // start checked.
      const bool shown = hidden_.find(entry.HiddenKey()) == std::wstring::npos;
      if (entry.description != group) {
        const fw::ui::CheckTree::Item child =
            tree_->InsertItem(entry.description, static_cast<std::intptr_t>(position), root);
        if (shown) {
          tree_->SetCheck(child, true);
          tree_->SetCheck(root, true);
        }
      } else if (shown) {
        tree_->SetCheck(root, true);
      }
    }
    // Sorting moves only the tree items; their data still gives the unsorted position in the
    // entries.
    tree_->SortChildren(root);
  }
  tree_->SortChildren(0);
}

// Keeps the two levels consistent: a root passes its check to all its children, and a child's
// change leaves the root checked while at least one child is.
void CDlgStartupFormsetSelection::SyncChecks(fw::ui::CheckTree::Item item) {
  if (!tree_ || item == 0) return;
  const fw::ui::CheckTree::Item parent = tree_->Parent(item);
  if (parent == 0) {
    const std::vector<fw::ui::CheckTree::Item> children = tree_->Children(item);
    if (children.empty()) return;
    const bool checked = tree_->IsChecked(item);
    for (const fw::ui::CheckTree::Item child : children) tree_->SetCheck(child, checked);
    tree_->Expand(item);
    return;
  }
  bool any = false;
  for (const fw::ui::CheckTree::Item child : tree_->Children(parent))
    any = any || tree_->IsChecked(child);
  tree_->SetCheck(parent, any);
}

void CDlgStartupFormsetSelection::OnSelectAll() {
  if (!tree_) return;
  const std::vector<fw::ui::CheckTree::Item> roots = tree_->Children(0);
  for (const fw::ui::CheckTree::Item root : roots) {
    tree_->SetCheck(root, true);
    SyncChecks(root);
  }
  // Syncing has expanded the groups with children, so the first root is brought back into view.
  if (!roots.empty()) tree_->EnsureVisible(roots.front());
}

void CDlgStartupFormsetSelection::OnSelectNone() {
  if (!tree_) return;
  for (const fw::ui::CheckTree::Item root : tree_->Children(0)) {
    tree_->SetCheck(root, false);
    SyncChecks(root);
  }
}

// Collects the keys of all unchecked entries and replaces the stored setting with them, unless no
// group is checked.
void CDlgStartupFormsetSelection::OnOK() {
  if (!tree_) return;
  std::wstring hidden;
  auto append = [&hidden](const Entry& entry) {
    const std::wstring key = entry.HiddenKey();
    // Neighbouring keys share one bar: "|Ax.tvfs|" and "|By.tvfs|" become "|Ax.tvfs|By.tvfs|", in
    // which each key is still found with both its bars.
    hidden += hidden.empty() ? key : key.substr(1);
  };
  int checkedGroups = 0;
  for (const fw::ui::CheckTree::Item root : tree_->Children(0)) {
    const auto group = groups_.find(tree_->Text(root));
    if (tree_->IsChecked(root)) {
      ++checkedGroups;
    } else if (group != groups_.end() && !group->second.empty()) {
      // The entry of the root's data (position 0); a later formset named like the group has no
      // child of its own, its root stands for it and hides it too.
      const std::vector<Entry>& entries = group->second;
      // When this entry also has an unchecked child, the loop below appends its key again; the
      // repeat does not matter to a substring lookup.
      append(entries.front());
      for (std::size_t position = 1; position < entries.size(); ++position) {
        if (entries[position].description == group->first) append(entries[position]);
      }
    }
    if (group == groups_.end()) continue;
    for (const fw::ui::CheckTree::Item child : tree_->Children(root)) {
      const auto position = static_cast<std::size_t>(tree_->Data(child));
      // The data is checked against the vector's size before it is used as an index.
      if (!tree_->IsChecked(child) && position < group->second.size())
        append(group->second[position]);
    }
  }
  // With nothing checked the dialog stays open and the stored setting is untouched.
  if (checkedGroups == 0) {
    fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kSelectAtLeastOneFormset),
                         fw::kMbOk | fw::kMbIconInformation);
    return;
  }
  setting::kHideFormsetFileNames.Set(hidden);
  EndDialog(kIdOk);
}

void CDlgStartupFormsetSelection::DestroyWindow() {
  fw::ui::Dialog::DestroyWindow();
  // The handlers for OK, select all, select none and check changes test tree_, so they do nothing
  // once it is gone.
  tree_.reset();
  groups_.clear();
}
