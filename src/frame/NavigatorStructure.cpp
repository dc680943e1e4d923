// The navigator's commands on the case's structure: rename, clone, insert, delete and move of
// forms, diagrams and symbols, the case-XML marks of a form, the view messages of a diagram, the
// icon commands of a symbol set and the append of another file's scenes.
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "editor/ChecklistDlg.h"
#include "editor/WndIcons.h"
#include "forms/FormItem.h"
#include "forms/items/fiFormRow.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "frame/DlgRename.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/NavigatorDialog.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/OwnedPayload.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/ResourcePath.h"

namespace {

// Goes in parentheses at the end of the failure records that FindHostedRow and AddHostedRow write.
constexpr const char* kSource = "NavigatorDialog";
constexpr int kSceneTypeForm = 1;
constexpr int kSceneTypeSymbol = 9;
// Properties 77 and 78 travel together: a cloned form takes over the group name with the
// workbook's next number, while a diagram cloned outside a case keeps both values of its original.
constexpr std::uint16_t kPropFormGroupName = 77;
constexpr std::uint16_t kPropSceneNumber = 78;
constexpr std::uint16_t kPropXmlGuid = 114;
constexpr std::uint16_t kPropStartLayer = 27;
// FindHostedRow compares this property of a form's views with the view name that the diagram
// reports for its host.
constexpr std::uint16_t kPropViewName = 17;
// This flag and the next sit in the word kDrawing::kFlagWordDrawing, whereas kFlagPassedOver is
// read from word 1. Testing a mask against the other word would read an unrelated bit.
constexpr std::uint32_t kFlagIgnoreInXml = 128;
constexpr std::uint32_t kFlagOwnCaption = 256;
constexpr std::uint32_t kFlagPassedOver = 0x4000000;
// The message box answers and flags the commands use.
constexpr unsigned kOpenFlags = 0x1000 | 0x4;  // file must exist, hide read-only
// Handed to the rename dialog. An attachment's extension is cut off before the dialog opens and
// put back afterwards, so it takes no part in this limit.
constexpr std::uint16_t kRenameLimit = 35;
constexpr int kAnchorRightPad = 10;
// Markers, not distances: MoveScene compares the amount with these two values and calls the move
// to the top or bottom instead of adding them to a position.
constexpr int kMoveFirst = -32767;
constexpr int kMoveLast = 32767;

// A function-local static is made at the first call, so the setter works however early it is
// called. An empty runner makes OnRename open the dialog itself.
CNavigatorDialog::RenameRunner& TheRenameRunner() {
  static CNavigatorDialog::RenameRunner runner;
  return runner;
}

CNavigatorDialog::FilePrompt& TheScenebookPrompt() {
  static CNavigatorDialog::FilePrompt prompt;
  return prompt;
}

// Returns the user's answer. The application object shows the text when there is one; otherwise
// the plain message box does, so commands can ask and report in both situations.
int ShowText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  return fw::MessageBox::Show(text, flags);
}

// 36 characters of which 32 are left without the dashes.
bool IsGuidName(const std::wstring& name) {
  // Only the length and the number of dashes are tested: 36 characters less 4 dashes leaves 32.
  // The places of the dashes and the other characters are not looked at.
  return name.size() == 36 && std::count(name.begin(), name.end(), L'-') == 4;
}

// wcstol reads leading digits and yields 0 for an empty or non-numeric text, so a frame without an
// active object leads to a lookup of id 0.
std::int32_t IdOf(const std::wstring& text) {
  return static_cast<std::int32_t>(std::wcstol(text.c_str(), nullptr, 10));
}

// The receivers get the document and workbook through the context but no drawing, because the
// message goes to the whole workbook and not to one scene.
void BroadcastToWorkbook(CDravelinDoc& doc, kWrkBk& workbook, const std::wstring& name,
                         const std::wstring& text) {
  kParentResources parent;
  parent.document = &doc;
  parent.workbook = &workbook;
  kBroadcastResources context(parent);
  (void)workbook.Ntfy_broadcast(name, text, context);
}

// The drawing view named so on the form's "Form Entry" layer and its owning row; false with a
// log record naming the first missing piece.
struct HostedRow {
  // Plain pointers into the workbook's own objects; nothing is owned here. Once the row has been
  // deleted, `row` must not be used again, while `form` stays usable for the recalculation.
  kDrawing* form = nullptr;
  kLayer* layer = nullptr;
  formItem* row = nullptr;
};

// Walks from the diagram to its row: the diagram names its host form and view, the form is found
// by name, then its layer, then the view, then the row that owns the view. On failure `out` may be
// partly filled, so callers must go by the result. With `quiet` set no text is logged.
bool FindHostedRow(kWrkBk& workbook, const kDrawing& diagram, const char* scope, bool quiet,
                   HostedRow& out, const char* noHost, const char* noForm, const char* noView) {
  std::wstring formName;
  std::wstring viewName;
  const auto fail = [&](const char* text) {
    if (!quiet) KLOG(Log::kErr, scope, text << " (" << kSource << ")");
    return false;
  };
  if (!diagram.Qry_HostForm(workbook, formName, viewName)) return fail(noHost);
  out.form = workbook.FindSceneByName(formName);
  if (out.form == nullptr) return fail(noForm);
  out.layer = out.form->FindLayerByName(L"Form Entry");
  // The class is looked up by name at run time. An unknown class and a missing layer both end as a
  // null view, so they share the noView message.
  const fw::RuntimeClass* viewClass = fw::FindRuntimeClass("fiDrView");
  kShape* view = out.layer != nullptr && viewClass != nullptr
                     ? out.form->FindFormEntryItem(*viewClass, kPropViewName, viewName)
                     : nullptr;
  if (view == nullptr) return fail(noView);
  auto* item = dynamic_cast<formItem*>(view);
  out.row = item != nullptr ? item->Qry_OwningFormRow(*out.layer) : nullptr;
  if (out.row == nullptr) return fail("Invalid row");
  return true;
}

// A command from an entry's drop-down runs once the button's click is done with: the lists it
// rebuilds hold that button.
void PostLater(QWidget* pane, std::function<void()> work) {
  // A zero timer runs the work on a later turn of the event loop. The pane is the timer's context
  // object, so Qt drops the work if the pane is destroyed first, and the captured `this` is not
  // used after that.
  QTimer::singleShot(0, pane, std::move(work));
}

// Null for a missing scene, a scene without layers, or a first member that is not a kLayer; the
// caller then goes without a neighbour entry.
kLayer* FirstListLayer(kDrawing* scene) {
  if (scene == nullptr || scene->Layers().GetCount() == 0) return nullptr;
  return dynamic_cast<kLayer*>(scene->Layers().Members().front().get());
}

// The frame travels as an untyped pointer. Callers pass a CFrameCommon pointer, and a reader of
// `context` has to cast back to exactly that type.
kParentResources RowResources(CDravelinDoc& doc, kWrkBk& workbook, kDrawing& form, void* frame) {
  kParentResources resources;
  resources.context = frame;
  resources.document = &doc;
  resources.workbook = &workbook;
  resources.drawing = &form;
  return resources;
}

// Adds an occurrence of the hosted row through `add` (a copy or an empty one) when the form
// allows more; the open diagrams are stored first and the form recalculated after.
void AddHostedRow(CDravelinDoc& doc, kWrkBk& workbook, const HostedRow& hosted, CFrameCommon& frame,
                  const char* scope, fiFormRow* (fiFormRow::*add)(kParentResources*),
                  const char* failed) {
  // Tested before anything is stored or changed, so a refused request leaves the open diagrams and
  // the form as they were.
  if (!hosted.row->Qry_RowOccursAvailable()) {
    KLOG(Log::kErr, scope, "Additional rows not allowed (" << kSource << ")");
    return;
  }
  frame.SendMessage(frame_msg::kStoreAllDiagrams, 0, 0);
  kParentResources resources = RowResources(doc, workbook, *hosted.form, &frame);
  // Both row operations are members of fiFormRow, so a row of another formItem class cannot take
  // them and ends in the failure record, as does an operation that returns null.
  auto* row = dynamic_cast<fiFormRow*>(hosted.row);
  if (row != nullptr && (row->*add)(&resources) != nullptr) {
    // The new row has to exist before the form is recalculated, and the localization pass comes
    // last so that it also meets the texts of the added row.
    hosted.form->Recalc(resources, true);
    doc.LoadFormsetLocalization(CDravelinDoc::kLocalizeEnsureTexts);
  } else {
    KLOG(Log::kErr, scope, failed << " (" << kSource << ")");
  }
}

}  // namespace

void CNavigatorDialog::SetRenameRunner(RenameRunner runner) {
  TheRenameRunner() = std::move(runner);
}

void CNavigatorDialog::SetScenebookPrompt(FilePrompt prompt) {
  TheScenebookPrompt() = std::move(prompt);
}

// Binds the menu commands to the methods below. The handlers defer their work with PostLater, so a
// method acts on whatever node the frame has active when the work runs, not on one remembered at
// the click.
void CNavigatorDialog::InstallStructureCommands() {
  namespace cmd = ids::commands;
  fw::ui::CommandRouter& commands = Commands();
  // Three menu commands share one handler because OnRename tells forms, diagrams, symbols and
  // attachments apart by the frame's active editor kind.
  for (const unsigned id : {cmd::kNavRename, cmd::kSymbolRename, cmd::kAttachmentRename})
    commands.On(id, [this](unsigned) { PostLater(Widget(), [this] { OnRename(); }); });
  commands.On(cmd::kNavClone, [this](unsigned) { PostLater(Widget(), [this] { OnItemClone(); }); });
  commands.On(cmd::kNavInsert,
              [this](unsigned) { PostLater(Widget(), [this] { OnItemInsert(); }); });
  commands.On(cmd::kNavDelete,
              [this](unsigned) { PostLater(Widget(), [this] { OnItemDelete(); }); });
  // Enables Delete for the same three kinds that OnItemDelete accepts. Change both together, or
  // the menu offers a command that returns without doing anything.
  commands.OnUpdate(cmd::kNavDelete, [this](unsigned, fw::ui::CommandState& state) {
    const int kind = frame_.ActiveEditorKind();
    state.enabled = kind == editor_kind::kFormEntry || kind == editor_kind::kLegacyDrawing ||
                    kind == editor_kind::kSvg;
  });
  commands.On(cmd::kNavMoveUp,
              [this](unsigned) { PostLater(Widget(), [this] { MoveScene(-1); }); });
  commands.On(cmd::kNavMoveDown,
              [this](unsigned) { PostLater(Widget(), [this] { MoveScene(1); }); });
  commands.On(cmd::kNavMoveToTop,
              [this](unsigned) { PostLater(Widget(), [this] { MoveScene(kMoveFirst); }); });
  commands.On(cmd::kNavMoveToBottom,
              [this](unsigned) { PostLater(Widget(), [this] { MoveScene(kMoveLast); }); });
  commands.On(cmd::kNavClearGuid,
              [this](unsigned) { PostLater(Widget(), [this] { OnClearGuid(); }); });
  commands.On(cmd::kNavCreateGuid,
              [this](unsigned) { PostLater(Widget(), [this] { OnCreateGuid(); }); });
  commands.On(cmd::kNavIgnoreInXml,
              [this](unsigned) { PostLater(Widget(), [this] { OnIgnoreInXml(true); }); });
  commands.On(cmd::kNavDontIgnoreInXml,
              [this](unsigned) { PostLater(Widget(), [this] { OnIgnoreInXml(false); }); });
  commands.On(cmd::kNavMakePrimaryView, [this](unsigned) {
    PostLater(Widget(), [this] { SendViewMessage(frame_msg::kSetPrimaryView, -1); });
  });
  // View 0 is sent as it stands; -1 is the value that SendViewMessage replaces with the active
  // view.
  commands.On(cmd::kNavMakeFirstViewPrimary, [this](unsigned) {
    PostLater(Widget(), [this] { SendViewMessage(frame_msg::kSetPrimaryView, 0); });
  });
  commands.On(cmd::kRenameView, [this](unsigned) {
    PostLater(Widget(), [this] { SendViewMessage(frame_msg::kRenameView, -1); });
  });
  commands.On(cmd::kDeleteView, [this](unsigned) {
    PostLater(Widget(), [this] { SendViewMessage(frame_msg::kDeleteView, -1); });
  });
  // The numbers given here are the case labels of the switch in OnSymbolCommand and must stay in
  // step with it.
  commands.On(cmd::kSymbolDelete,
              [this](unsigned) { PostLater(Widget(), [this] { OnSymbolCommand(0); }); });
  commands.On(cmd::kSymbolClone,
              [this](unsigned) { PostLater(Widget(), [this] { OnSymbolCommand(1); }); });
  commands.On(cmd::kSymbolIconMake,
              [this](unsigned) { PostLater(Widget(), [this] { OnSymbolCommand(2); }); });
  commands.On(cmd::kSymbolIconCopy,
              [this](unsigned) { PostLater(Widget(), [this] { OnSymbolCommand(3); }); });
  commands.On(cmd::kSymbolIconPaste,
              [this](unsigned) { PostLater(Widget(), [this] { OnSymbolCommand(4); }); });
  commands.On(cmd::kAppendScenebook,
              [this](unsigned) { PostLater(Widget(), [this] { OnAppendScenebook(); }); });
}

// ---- Rename ----

std::optional<fw::Rect> CNavigatorDialog::RenameAnchor(int kind, const std::wstring& id) const {
  kShape* item = FindNavItem(kind, id);
  // A legacy drawing may be listed as a form entry, so a failed search is repeated under that kind
  // before giving up.
  if (item == nullptr && kind == editor_kind::kLegacyDrawing)
    item = FindNavItem(editor_kind::kFormEntry, id);
  if (item == nullptr) return std::nullopt;
  // The attachment test comes first, then symbol-set mode. The list chosen must be the one that
  // holds the item, because its coordinate mapping is applied to the item's bounds below.
  kWndIcons* list = kind == editor_kind::kAttachment ? attachments_.get()
                    : SymbolSetMode()                ? symbols_.get()
                                                     : forms_.get();
  if (list == nullptr) return std::nullopt;
  const LRect bounds = item->Qry_BoundRect();
  const fw::Point topLeft = list->ClientToScreen(list->ToDevice(SPoint{bounds.left, bounds.top}));
  const fw::Point bottomRight =
      list->ClientToScreen(list->ToDevice(SPoint{bounds.right, bounds.bottom}));
  // The corners are sorted after the conversion, so the rectangle has left before right and top
  // before bottom whichever way the scene's axes map to the screen.
  fw::Rect anchor{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                  std::max(topLeft.x, bottomRight.x), std::max(topLeft.y, bottomRight.y)};
  // The right side is that of the list, not of the item, so the dialog clears the whole list. With
  // the list's client area starting at screen x 100 and 240 wide, the anchor ends at 100 + 240 +
  // 10 = 350.
  anchor.right = list->ClientToScreen(fw::Point{list->ClientRect().right, 0}).x + kAnchorRightPad;
  return anchor;
}

// Finds the text to edit, runs the dialog, then takes one of three paths: a caption for a diagram
// in a case, a refusal when a scene already has the name, or a new scene name. Kind, id and name
// are read from the frame once at the start, so the later steps use the same node even after the
// lists are rebuilt.
void CNavigatorDialog::OnRename() {
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr) return;
  const int kind = frame_.ActiveEditorKind();
  const std::wstring id = frame_.ActiveObjectId();
  const std::wstring name = frame_.ActiveObjectName();
  const bool caseWithForms = doc->GetDocType() == CDravelinDoc::kTypeCase;
  kDrawing* scene = nullptr;
  kWrkBk* attachment = nullptr;
  std::wstring text;
  std::wstring extension;
  bool caption = false;
  switch (kind) {
    case editor_kind::kFormEntry:
    case editor_kind::kLegacyDrawing:
    case editor_kind::kSvg:
      scene = workbook->FindSceneByName(name);
      if (scene == nullptr) return;
      // In a case a diagram is renamed through its caption, and its scene name stays, because the
      // views of a form refer to their diagram by that name.
      caption = kind == editor_kind::kSvg && caseWithForms;
      text = caption ? scene->Qry_Caption() : scene->GetName();
      break;
    case editor_kind::kAttachment: {
      // An attachment is a workbook of its own, found by GUID in the document's collection. Its
      // first scene carries the name shown.
      if (!doc->Attachments().FindByProperty(kWrkBk::kPropGuid, id, attachment) ||
          attachment == nullptr)
        return;
      scene = attachment->Qry_SceneAt(0);
      if (scene == nullptr) return;
      text = scene->GetName();
      // The split is at the last dot: "photo.final.jpg" gives the text "photo.final" and the
      // extension "jpg". A name without a dot takes the extension from the stored file path, so
      // the new name gets one all the same.
      if (const std::size_t dot = text.rfind(L'.'); dot != std::wstring::npos) {
        extension = text.substr(dot + 1);
        text.resize(dot);
      } else {
        kResourcePath path;
        if (path.SetPath(attachment->Qry_Property(kWrkBk::kPropFile))) {
          const std::size_t fileDot = path.name.rfind(L'.');
          if (fileDot != std::wstring::npos) extension = path.name.substr(fileDot + 1);
        }
      }
      break;
    }
    default:
      return;
  }
  CDlgRename dialog(RenameAnchor(kind, id), kRenameLimit, text, this);
  const int answer = TheRenameRunner() ? TheRenameRunner()(dialog) : dialog.DoModal();
  // Nothing has been changed up to here, so cancelling needs no undoing.
  if (answer != fw::ui::Dialog::kIdOk) return;
  std::wstring renamed = dialog.name;
  // The user edits the bare name; "scan" with the extension "jpg" becomes "scan.jpg". Without this
  // the type would be lost from both the scene name and the file path.
  if (!extension.empty()) renamed += L"." + extension;
  if (caption) {
    // The scene is marked as having its own caption before the new text goes out by broadcast. The
    // recalculation follows, and the list is rebuilt before the entry is selected, since a rebuild
    // replaces the entries.
    scene->SetFlag(kDrawing::kFlagWordDrawing, kFlagOwnCaption, true);
    BroadcastToWorkbook(*doc, *workbook, L"NAVLABELCHANGE", renamed);
    BroadcastToWorkbook(*doc, *workbook, L"RECALC", L"");
    RefreshFormsList();
    // Attachments are exempt from the check, so two of them may bear the same name; the GUID keeps
    // them apart.
    SelectFormsItem(editor_kind::kSvg, id, frame_.ActiveParentId(), 0);
  } else if (kind != editor_kind::kAttachment && workbook->FindSceneByName(renamed) != nullptr) {
    // The case is still marked modified below, as after every confirmed dialog.
    (void)ShowText(fw::StringTable::LoadFormat(ids::strings::kNavNameTaken, {renamed}),
                   fw::kMbIconError);
  } else {
    // Kept before SetName overwrites it, because the broadcast below needs both names.
    const std::wstring old = scene->GetName();
    scene->SetName(renamed);
    // Set or cleared to match the new name, so a scene that had a GUID for a name loses the mark
    // when it gets an ordinary one.
    scene->SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName, IsGuidName(renamed));
    if (kind == editor_kind::kAttachment) {
      // Raises the counter of the attachment's own scene by one, so that the rename counts as a
      // change there as well as in the case document.
      scene->History().SetChangeCounter(scene->History().Qry_ChangeCounter() + 1);
      kResourcePath path;
      if (path.SetPath(attachment->Qry_Property(kWrkBk::kPropFile))) {
        // The folder stays and the last part is replaced: with the folder C:\Case and the name
        // "scan.jpg" the path becomes C:\Case\scan.jpg.
        const std::wstring file = path.folder + L"\\" + renamed;
        attachment->SetProperty(kWrkBk::kPropFile, file);
        // The drawing holds the path a second time: in the first kImage of its "Image" layer or,
        // without such a layer, in the stream wrapper. Both copies must agree with the
        // attachment's property.
        if (kLayer* images = scene->FindLayerByName(L"Image")) {
          for (const auto& member : images->Manager().Members()) {
            if (!member->IsKindOf("kImage")) continue;
            member->SetProperty(kDrawing::kPropFile, file);
            break;
          }
        } else if (auto* wrapped = dynamic_cast<kStrmWrapDrawing*>(scene)) {
          wrapped->SetPath(file);
        }
      }
      RefreshNavigatorAttachments(true);
      SelectAttachmentItem(id);
      // PassOwned gives the string away with the message, so it must not be used or freed here
      // afterwards.
      frame_.SendMessage(frame_msg::kAttachmentGuid, 1,
                         fw::ui::PassOwned(std::make_unique<std::wstring>(id)));
    } else {
      // References by scene name have to follow the change, so the text carries both sides, for
      // example "Intake=Intake 2". It is sent once the scene already bears the new name.
      BroadcastToWorkbook(*doc, *workbook, L"SCNMCHANGE", old + L"=" + renamed);
      if (frame_.GetActiveSceneType() == kSceneTypeSymbol)
        RefreshSymbolsList();
      else
        RefreshFormsList();
      // Other commands look the scene up by the frame's active name, so the frame is given the
      // renamed scene again before its title is updated.
      frame_.ActivateScene(*scene);
      frame_.OnUpdateFrameTitle();
    }
  }
  doc->SetModifiedFlag(true);
}

// ---- Clone and insert ----

void CNavigatorDialog::OnItemClone() {
  // Three cases: a form is cloned with copies of its diagrams, a diagram in a case is cloned by
  // duplicating the row that hosts it, and a diagram elsewhere is cloned as a scene of its own.
  constexpr const char* kScope = "CNavigatorDialog::OnItemClone";
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  const int kind = frame_.ActiveEditorKind();
  if (workbook == nullptr || (kind != editor_kind::kFormEntry &&
                              kind != editor_kind::kLegacyDrawing && kind != editor_kind::kSvg))
    return;
  kDrawing* scene = workbook->FindSceneById(IdOf(frame_.ActiveObjectId()));
  if (scene == nullptr) return;
  const std::wstring name = scene->GetName();
  const int type = scene->Qry_PropertyInt(kWrkBk::kPropSceneType);
  if (type == kSceneTypeForm) {
    // Group, number and unique name are all fetched before the clone joins the workbook, so the
    // clone itself cannot influence them.
    const std::wstring group = scene->Qry_Property(kPropFormGroupName);
    const int number = workbook->Qry_NextSceneNbr();
    const std::wstring cloneName = workbook->MakeUniqueSceneName(name);
    // Workbook operations answer with code 1 on success; on any other code the command stops with
    // nothing marked as modified.
    if (workbook->SceneCloneById(scene->Qry_Id(), cloneName).Code() != 1) return;
    doc->SetModifiedFlag(true);
    kDrawing* clone = workbook->FindSceneByName(cloneName);
    if (clone != nullptr) {
      if (!group.empty()) {
        clone->SetProperty(kPropFormGroupName, group);
        clone->SetPropertyInt(kPropSceneNumber, number);
      }
      // The clone shows copies of the diagrams, never the originals.
      std::vector<kShape*> views;
      clone->CollectFormDiagramViews(views);
      for (kShape* view : views) {
        // The link is emptied first and set again only after a copy has been appended. A view
        // whose diagram is missing or cannot be copied thus ends up empty instead of sharing the
        // original's diagram.
        const std::wstring linked = view->Qry_Property(kWrkBk::kPropLinkScene);
        view->SetProperty(kWrkBk::kPropLinkScene, L"");
        const kDrawing* shown = linked.empty() ? nullptr : workbook->FindSceneByName(linked);
        if (shown == nullptr) continue;
        std::unique_ptr<kShape> copy = shown->Clone(nullptr);
        // The type is checked while the smart pointer still owns the copy, so a copy of the wrong
        // type is freed. Ownership moves to `diagram` only after the check.
        auto* copied = dynamic_cast<kDrawing*>(copy.get());
        if (copied == nullptr) continue;
        std::unique_ptr<kDrawing> diagram(static_cast<kDrawing*>(copy.release()));
        const bool guid = IsGuidName(linked);
        const std::wstring copyName =
            guid ? CreateGuidString() : workbook->MakeUniqueSceneName(linked);
        diagram->SetName(copyName);
        diagram->SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName, IsGuidName(copyName));
        (void)workbook->AppendScene(std::move(diagram));
        // The copy is already in the workbook at this point, so the view never names a diagram
        // that cannot be found.
        view->SetProperty(kWrkBk::kPropLinkScene, copyName);
      }
      frame_.ActivateScene(*clone);
    }
  } else if (doc->GetDocType() == CDravelinDoc::kTypeCase) {
    // In a case the diagram belongs to a view in a form row, so a lone copy would have no host;
    // duplicating the row brings the diagram's place with it.
    HostedRow hosted;
    if (FindHostedRow(*workbook, *scene, kScope, false, hosted, "No host form detected",
                      "Invalid form", "Invalid viewport or layer")) {
      AddHostedRow(*doc, *workbook, hosted, frame_, kScope, &fiFormRow::Exec_DuplicateRow,
                   "Failed to clone row");
    }
  } else {
    const std::wstring group = scene->Qry_Property(kPropFormGroupName);
    const std::wstring number = scene->Qry_Property(kPropSceneNumber);
    const bool guid = IsGuidName(name);
    const std::wstring cloneName = guid ? CreateGuidString() : workbook->MakeUniqueSceneName(name);
    if (workbook->SceneCloneById(scene->Qry_Id(), cloneName).Code() != 1) return;
    doc->SetModifiedFlag(true);
    if (kDrawing* clone = workbook->FindSceneByName(cloneName)) {
      if (guid) clone->SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName, true);
      // Blanks these properties so that the clone does not carry over the original's values.
      for (const std::uint16_t emptied : {19, 45, 47, 46, 48, 1006})
        clone->SetProperty(emptied, L"");
      // Unlike the form branch, the clone keeps the same number, and both properties are written
      // only when the original has both.
      if (!group.empty() && !number.empty()) {
        clone->SetProperty(kPropFormGroupName, group);
        clone->SetProperty(kPropSceneNumber, number);
      }
      // "Symbols" wins when both layers exist. With neither, the property stays as the cloning
      // left it.
      if (clone->FindLayerByName(L"Symbols") != nullptr)
        clone->SetProperty(kPropStartLayer, L"Symbols");
      else if (clone->FindLayerByName(L"Labels") != nullptr)
        clone->SetProperty(kPropStartLayer, L"Labels");
      frame_.ActivateScene(*clone);
    }
  }
  // Also reached when no host row was found. The list is rebuilt first, then laid out for its new
  // content, and the selection is synchronised last without asking for another rebuild.
  RefreshFormsList();
  RecalcLayout();
  SyncSelection(false);
}

void CNavigatorDialog::OnItemInsert() {
  constexpr const char* kScope = "CNavigatorDialog::OnItemInsert";
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  // Inserting needs a hosting row, which a diagram has only in a case; for other kinds and
  // document types nothing happens.
  if (workbook == nullptr || frame_.ActiveEditorKind() != editor_kind::kSvg ||
      doc->GetDocType() != CDravelinDoc::kTypeCase)
    return;
  kDrawing* scene = workbook->FindSceneById(IdOf(frame_.ActiveObjectId()));
  if (scene == nullptr) return;
  HostedRow hosted;
  // Takes the same route as cloning a diagram in a case but adds an empty row, so the limit on row
  // occurrences applies here too.
  if (FindHostedRow(*workbook, *scene, kScope, false, hosted, "Failed to get hosted form",
                    "Invalid form pointer", "Invalid view port or layer")) {
    AddHostedRow(*doc, *workbook, hosted, frame_, kScope, &fiFormRow::Exec_InsertRow,
                 "Failed row insertion");
  }
  RefreshFormsList();
  RecalcLayout();
  SyncSelection(false);
}

// ---- Delete ----

void CNavigatorDialog::OnItemDelete() {
  // All three branches pick a neighbour before anything is removed, since the frame should not
  // keep showing a scene that is going away. A form takes its unshared diagrams with it, a diagram
  // in a case goes with its row, and a scene elsewhere goes alone.
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  const int kind = frame_.ActiveEditorKind();
  if (workbook == nullptr || (kind != editor_kind::kFormEntry &&
                              kind != editor_kind::kLegacyDrawing && kind != editor_kind::kSvg))
    return;
  const std::wstring id = frame_.ActiveObjectId();
  kDrawing* scene = workbook->FindSceneById(IdOf(id));
  if (scene == nullptr) return;
  // The question quotes the label of the list entry, so it is asked when the entry can be found.
  if (kShape* entry = FindNavItem(kind, id)) {
    const std::wstring question = fw::StringTable::LoadFormat(ids::strings::kNavDeleteQuestion,
                                                              {entry->Qry_Property(kPropNavLabel)});
    if (ShowText(question, fw::kMbYesNo | fw::kMbIconQuestion) != fw::kIdYes) return;
  }
  const bool caseWithForms = doc->GetDocType() == CDravelinDoc::kTypeCase;
  if (scene->Qry_PropertyInt(kWrkBk::kPropSceneType) == kSceneTypeForm) {
    const std::vector<std::int32_t> forms = workbook->Qry_FormSceneIds();
    // A case keeps at least one form, so the last one is not deleted.
    if (forms.size() < 2) return;
    std::vector<std::int32_t> diagrams;
    // Collected while the form still exists, because its views can no longer be asked once it is
    // deleted.
    workbook->Qry_SceneDiagramViews(scene->GetName(), doc, diagrams);
    const auto at = std::find(forms.begin(), forms.end(), scene->Qry_Id());
    if (at == forms.end()) return;
    kDrawing* next = nullptr;
    // With forms 4, 7 and 9, deleting 7 shows 9, or 4 if 9 is flagged as passed over. Deleting 4
    // when 7 and 9 are both flagged still shows 7, by the last fallback.
    for (auto later = at + 1; later != forms.end() && next == nullptr; ++later) {
      kDrawing* candidate = workbook->FindSceneById(*later);
      if (candidate != nullptr && candidate->Qry_Flag(1, kFlagPassedOver) == 0) next = candidate;
    }
    // Every later form passed over (or none): the form before it, never the form itself.
    if (next == nullptr && at != forms.begin()) next = workbook->FindSceneById(*(at - 1));
    if (next == nullptr && at + 1 != forms.end()) next = workbook->FindSceneById(*(at + 1));
    if (next == nullptr) return;
    frame_.ActivateScene(*next);
    // Activation can leave the frame where it was. The form is deleted only if the frame now
    // really shows the neighbour; otherwise the open editor would lose its scene.
    if (frame_.ActiveObjectId() == std::to_wstring(next->Qry_Id())) {
      const std::wstring deletedName = scene->GetName();
      int position = -1;
      if (workbook->GetSceneIndex(scene->Qry_Id(), position).Code() == 1)
        (void)workbook->SceneDelete(position);
      // A diagram that another form's view still shows stays.
      std::vector<std::int32_t> stillShown;
      // Asked after the deletion, so the deleted form's own views no longer count. If it showed
      // diagrams 21 and 22 and another form shows 22, only 21 is removed.
      for (const std::int32_t form : workbook->Qry_FormSceneIds()) {
        const kDrawing* page = workbook->FindSceneById(form);
        if (page == nullptr) continue;
        std::vector<std::int32_t> shown;
        workbook->Qry_SceneDiagramViews(page->GetName(), doc, shown);
        stillShown.insert(stillShown.end(), shown.begin(), shown.end());
      }
      for (const std::int32_t diagram : diagrams) {
        if (std::find(stillShown.begin(), stillShown.end(), diagram) != stillShown.end()) continue;
        (void)workbook->SceneDeleteById(diagram);
      }
      doc->SetModifiedFlag(true);
    }
  } else if (caseWithForms) {
    HostedRow hosted;
    // Quiet, so the empty texts are never logged. Without a host row the command ends with nothing
    // changed.
    if (!FindHostedRow(*workbook, *scene, "CNavigatorDialog::OnItemDelete", true, hosted, "", "",
                       ""))
      return;
    std::wstring nextId;
    if (kLayer* layer = FirstListLayer(formsScene_.get())) {
      const auto members = layer->Manager().Members();
      std::size_t own = members.size();
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i]->Qry_PropertyInt(kPropNavKind) == kind &&
            members[i]->Qry_Property(kPropNavId) == id) {
          own = i;
          break;
        }
      }
      if (own < members.size()) {
        // The entry above is preferred if it has the same kind; otherwise the one after all of the
        // diagram's own entries is taken. For form 3, diagram 11 with two entries, form 5, the
        // index of 11 is 1, and 1 + 2 = 3 leads to form 5 instead of the diagram's second entry.
        std::vector<std::shared_ptr<svgDiagramView>> entries;
        scene->CollectDiagramEntries(entries);
        if (own > 0 && members[own - 1]->Qry_PropertyInt(kPropNavKind) == kind)
          nextId = members[own - 1]->Qry_Property(kPropNavId);
        else if (own + entries.size() < members.size())
          nextId = members[own + entries.size()]->Qry_Property(kPropNavId);
      }
    }
    // Open diagrams are stored, then the frame moves to the neighbour, and only then is the row
    // deleted, so unsaved edits are written while their row still exists.
    frame_.SendMessage(frame_msg::kStoreAllDiagrams, 0, 0);
    if (!nextId.empty()) {
      if (kDrawing* next = workbook->FindSceneById(IdOf(nextId))) frame_.ActivateScene(*next);
    }
    kParentResources resources = RowResources(*doc, *workbook, *hosted.form, &frame_);
    if (auto* row = dynamic_cast<fiFormRow*>(hosted.row)) row->Exec_DeleteRow(&resources);
    // The form outlives its row, so the recalculation may still use hosted.form but not
    // hosted.row.
    hosted.form->Recalc(resources, true);
  } else {
    int position = -1;
    if (workbook->GetSceneIndex(scene->Qry_Id(), position).Code() != 1) return;
    // The following scene is preferred, else the one before. A workbook's only scene has neither,
    // so it cannot be deleted.
    kDrawing* next = workbook->Qry_SceneAt(position + 1);
    if (next == nullptr && position > 0) next = workbook->Qry_SceneAt(position - 1);
    if (next == nullptr) return;
    frame_.ActivateScene(*next);
    if (frame_.ActiveObjectId() == std::to_wstring(next->Qry_Id())) {
      (void)workbook->SceneDeleteById(scene->Qry_Id());
      doc->SetModifiedFlag(true);
    }
  }
  // Goes out before the list is rebuilt, so the entries are made from recalculated forms.
  if (caseWithForms) BroadcastToWorkbook(*doc, *workbook, L"RECALC", L"");
  RefreshFormsList();
  RecalcLayout();
  SyncSelection(false);
}

// ---- Moves ----

void CNavigatorDialog::MoveScene(int amount) {
  // In a case the order is that of the forms and MoveFormScene handles it; elsewhere the scene is
  // moved by its position in the workbook.
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr) return;
  if (doc->GetDocType() == CDravelinDoc::kTypeCase) {
    MoveFormScene(amount);
    return;
  }
  const std::wstring id = frame_.ActiveObjectId();
  int position = -1;
  if (workbook->GetSceneIndex(IdOf(id), position).Code() != 1) return;
  const int count = static_cast<int>(workbook->Qry_SceneIds().size());
  int code = 0;
  // A single step is taken only if it stays inside the list: with 3 scenes, moving position 2 by
  // +1 gives 3, which is not below 3. The code then stays 0 and the document is not marked
  // modified.
  if (amount == kMoveFirst)
    code = workbook->SceneMoveToTop(position).Code();
  else if (amount == kMoveLast)
    code = workbook->SceneMoveToBottom(position).Code();
  else if ((amount == 1 || amount == -1) && position + amount >= 0 && position + amount < count)
    code = workbook->SceneMove(position, amount).Code();
  if (code != 1) return;
  doc->SetModifiedFlag(true);
  RefreshNavigator();
  // The rebuild replaces the entries, so the moved scene is selected again by its id, which the
  // move does not change.
  if (SymbolSetMode())
    SelectSymbolItem(id);
  else if (frame_.ActiveEditorKind() != editor_kind::kNone)
    SelectFormsItem(frame_.ActiveEditorKind(), id, frame_.ActiveParentId(), 0);
}

void CNavigatorDialog::MoveFormScene(int amount) {
  // Relies on MoveScene having checked the document and workbook, so neither pointer is tested
  // again.
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc->GetWorkbook();
  const std::int32_t id = IdOf(frame_.ActiveObjectId());
  const std::vector<std::int32_t> forms = workbook->Qry_FormSceneIds();
  bool moved = false;
  if (std::find(forms.begin(), forms.end(), id) != forms.end()) {
    if (amount == -1) {
      // Neighbours are looked up among the forms, not by raw scene position, so a diagram stored
      // between two forms does not use up a step.
      if (const kDrawing* previous = workbook->Qry_PrevFormScene(id)) {
        workbook->Scenes().MoveBefore(id, previous->Qry_Id());
        moved = true;
      }
    } else if (amount == 1) {
      if (const kDrawing* next = workbook->Qry_NextFormScene(id)) {
        // Moving down means moving before the form after the next one. With forms 4, 7 and 9,
        // moving 4 puts it before 9 and gives 7, 4, 9; moving 7 finds nothing after 9 and goes to
        // the end.
        const kDrawing* after = workbook->Qry_NextFormScene(next->Qry_Id());
        // No id 0: the end of the scene list.
        workbook->Scenes().MoveBefore(id, after != nullptr ? after->Qry_Id() : 0);
        moved = true;
      }
    }
  }
  doc->SetModifiedFlag(true);
  RefreshNavigator();
  if (moved && frame_.ActiveEditorKind() != editor_kind::kNone)
    SelectFormsItem(frame_.ActiveEditorKind(), std::to_wstring(id), frame_.ActiveParentId(), 0);
  BroadcastToWorkbook(*doc, *workbook, L"RECALC", L"");
}

// ---- Case-XML marks and view messages ----

void CNavigatorDialog::OnClearGuid() {
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr || frame_.ActiveEditorKind() != editor_kind::kFormEntry) return;
  kDrawing* scene = workbook->FindSceneByName(frame_.ActiveObjectName());
  // A form without a GUID returns here, so the case is not marked modified for nothing.
  if (scene == nullptr || scene->Qry_Property(kPropXmlGuid).empty()) return;
  scene->SetProperty(kPropXmlGuid, L"");
  // Otherwise the change goes when the case closes without asking to save.
  doc->SetModifiedFlag(true);
}

void CNavigatorDialog::OnCreateGuid() {
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr || frame_.ActiveEditorKind() != editor_kind::kFormEntry) return;
  kDrawing* scene = workbook->FindSceneByName(frame_.ActiveObjectName());
  // An existing GUID is never overwritten; it has to be cleared with OnClearGuid before a new one
  // can be made.
  if (scene == nullptr || !scene->Qry_Property(kPropXmlGuid).empty()) return;
  scene->SetProperty(kPropXmlGuid, CreateGuidString());
  doc->SetModifiedFlag(true);
}

void CNavigatorDialog::OnIgnoreInXml(bool ignore) {
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr || frame_.ActiveEditorKind() != editor_kind::kFormEntry) return;
  kDrawing* scene = workbook->FindSceneByName(frame_.ActiveObjectName());
  if (scene == nullptr ||
      (scene->Qry_Flag(kDrawing::kFlagWordDrawing, kFlagIgnoreInXml) != 0) == ignore)
    return;
  scene->SetFlag(kDrawing::kFlagWordDrawing, kFlagIgnoreInXml, ignore);
  doc->SetModifiedFlag(true);
}

void CNavigatorDialog::SendViewMessage(unsigned message, int view) {
  if (frame_.ActiveEditorKind() != editor_kind::kSvg) return;
  // -1 becomes the active view, and a key of 0 or less then means there is nothing to act on. An
  // explicit 0 skips this test and is sent. The message carries the diagram's scene id first and
  // the view second.
  if (view == -1) {
    view = frame_.ActiveViewKey();
    if (view <= 0) return;
  }
  frame_.SendMessage(message, static_cast<std::uintptr_t>(IdOf(frame_.ActiveObjectId())), view);
}

// ---- Symbols ----

void CNavigatorDialog::OnSymbolCommand(int command) {
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr) return;
  // A kind other than a legacy drawing gives the target 0, and the command goes on only if both
  // the scene and its position are found.
  const std::int32_t target =
      frame_.ActiveEditorKind() == editor_kind::kLegacyDrawing ? IdOf(frame_.ActiveObjectId()) : 0;
  int position = -1;
  kDrawing* scene = workbook->FindSceneById(target);
  if (workbook->GetSceneIndex(target, position).Code() != 1 || scene == nullptr) return;
  // Selected after the list is rebuilt. Icon commands keep the same symbol, while delete and clone
  // put another id here.
  std::wstring select = std::to_wstring(target);
  switch (command) {
    case 0: {
      kDrawing* next = workbook->Qry_SceneAt(position + 1);
      if (next == nullptr && position > 0) next = workbook->Qry_SceneAt(position - 1);
      if (next == nullptr) return;
      // The frame moves to the neighbour first. If it still reports the target afterwards, the
      // deletion is abandoned, so the symbol on show is not removed.
      frame_.SetActiveEditor(editor_kind::kLegacyDrawing, std::to_wstring(next->Qry_Id()),
                             next->GetName(), 0, L"", L"", 0);
      if (frame_.ActiveObjectId() == std::to_wstring(target)) return;
      if (workbook->SceneDelete(position).Code() != 1) return;
      select = frame_.ActiveObjectId();
      break;
    }
    case 1: {
      const std::wstring cloneName = workbook->MakeUniqueSceneName(scene->GetName());
      if (workbook->SceneClone(position, cloneName).Code() != 1) return;
      const kDrawing* clone = workbook->FindSceneByName(cloneName);
      if (clone == nullptr) return;
      select = std::to_wstring(clone->Qry_Id());
      break;
    }
    case 2:
      // A result of 0 means no icon was made, so the document stays unmodified and the list is not
      // rebuilt.
      if (scene->Exec_IconMake() == 0) return;
      break;
    case 3:
      // Nothing without an icon; nothing else changes.
      scene->CopyIconToClipboard();
      return;
    case 4:
      scene->PasteIcon();
      break;
    default:
      return;
  }
  doc->SetModifiedFlag(true);
  RefreshSymbolsList();
  SelectSymbolItem(select);
}

// ---- Append Scenebook ----

void CNavigatorDialog::OnAppendScenebook() {
  // Loads the chosen file into a temporary document, removes the scenes the user leaves unticked
  // from that loaded copy, and appends the rest. The case itself is untouched until the last step,
  // so each earlier return leaves it as it was.
  CDravelinDoc* doc = GetCaseDocument();
  kWrkBk* workbook = doc != nullptr ? doc->GetWorkbook() : nullptr;
  if (workbook == nullptr) return;
  std::wstring path;
  // A prompt that is set replaces the file dialog altogether; its false answer counts as
  // cancelling.
  if (TheScenebookPrompt()) {
    if (!TheScenebookPrompt()(path)) return;
  } else {
    fw::ui::DocManager* manager = fw::ui::DocManager::Installed();
    if (manager == nullptr) {
      // A run without windows has no file prompt.
      KLOG(Log::kWrn, "CNavigatorDialog::OnAppendScenebook", "no file prompt in this run");
      return;
    }
    if (!manager->DoPromptFileName(path, ids::strings::kOpenTitle, kOpenFlags, true, nullptr))
      return;
  }
  std::unique_ptr<kWrkBk> loaded;
  {
    // The document serves only to read the file. Its workbook is taken out before the block ends
    // and the document is destroyed, so the scenes live on in `loaded`.
    auto temporary = std::make_unique<CDravelinDoc>();
    std::wstring error;
    if (!temporary->LoadFromFile(path, error)) {
      // A load that fails without an error text ends the command silently.
      if (!error.empty()) (void)ShowText(error, fw::kMbIconError);
      return;
    }
    loaded = temporary->TakeWorkbook();
  }
  if (!loaded) return;
  const std::vector<std::wstring> names = loaded->Qry_SceneNames();
  if (names.empty()) return;
  // The dialog works on this copy, which starts with all names and afterwards holds the ticked
  // ones. `names` keeps the full list so that the unticked ones can be told.
  std::vector<std::wstring> ticked = names;
  kChecklistDlg checklist(ticked, this);
  checklist.m_strPrompt = fw::StringTable::Load(ids::strings::kNavAppendPrompt);
  if (checklist.DoModal() != fw::ui::Dialog::kIdOk) return;
  // With scenes A, B and C and only A and C ticked, B is detached and the other two are appended.
  // With nothing ticked the workbook runs empty and the command ends below without marking the
  // case.
  for (const std::wstring& name : names) {
    if (loaded->Qry_SceneIds().empty()) break;
    if (std::find(ticked.begin(), ticked.end(), name) != ticked.end()) continue;
    (void)loaded->DetachSceneByName(name);
  }
  if (loaded->Qry_SceneIds().empty()) return;
  workbook->AppendScenesFrom(*loaded);
  doc->SetModifiedFlag(true);
  RefreshNavigator();
}
