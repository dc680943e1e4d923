// Files dropped on the diagram: a document of the product family opens, an SVG file replaces
// the diagram, any other file joins the case as an attachment with a symbol at the drop point,
// and a "*" reference places a symbol of an attachment the case holds. Only a path of the last
// real drag into a page, or a "*" reference, is acted on: the page's names are outside input.
#include <algorithm>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/JsonEntry.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "resources/StringIds.h"
#include "svgeditor/BrowserSeam.h"
#include "svgeditor/SvgEditorHostView.h"
#include "templates/TemplateDatabaseManager.h"

namespace svg {

namespace {

// Turns the page's drop event into one action. onDragDrop parses the JSON argument, ClassifyDrop
// picks the action from the name and the template mode, and IsDraggedPath checks file names
// against the paths the browser client recorded. References, documents and SVG files are finished
// inside the switch. The attachment kinds continue below it, where the file is first added to the
// document and the page is then asked for a symbol with the id received.
constexpr const char* kScope = "CSvgEditorHostView::onDragDrop";

// Without an application object the text is only logged and the answer is Cancel, so a question
// put through here is never taken as agreed.
int ShowMessage(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  KLOG(Log::kErr, kScope, fw::WideToUtf8(text));
  return fw::kIdCancel;
}

// The family's documents and the legacy diagram templates: the catalogue's legacy files.
const std::vector<std::wstring>& FamilyDocuments() {
  // Built once, on first use, and shared by later calls.
  static const std::vector<std::wstring> list = [] {
    std::vector<std::wstring> all = LegacyDocumentExtensions();
    all.emplace_back(kLegacyTemplateExtension);
    return all;
  }();
  return list;
}

bool IsPicture(const std::wstring& extension) {
  static const std::vector<std::wstring> list{L"bmp", L"gif", L"jpeg", L"jpg",
                                              L"png", L"tif", L"tiff"};
  return std::find(list.begin(), list.end(), fw::ToLower(extension)) != list.end();
}

// The list is written with dots, and the comparison is left to FileUtil::IsExtensionInList, so
// nothing is lowered here as it is in IsPicture.
bool IsVideo(const std::wstring& extension) {
  static const std::vector<std::wstring> list{L".asf", L".avi",  L".mp4", L".m4v", L".mov",
                                              L".mpg", L".mpeg", L".swf", L".wmv"};
  return FileUtil::IsExtensionInList(extension, list);
}

}  // namespace

// The order of the tests decides. Documents and SVG files are recognised before the template mode
// is looked at, so they work there too, while everything else gives kNone. Outside template mode
// photo.JPG becomes an image attachment, and a name with no listed extension ends as a document
// attachment. A leading * counts as a reference only outside template mode.
DropAction CSvgEditorHostView::ClassifyDrop(const std::wstring& name, bool templateMode) {
  if (!name.empty() && name.front() == L'*' && !templateMode) return DropAction::kReference;
  const std::wstring extension = FileUtil::GetExtension(name, true);
  if (FileUtil::IsExtensionInList(extension, FamilyDocuments())) return DropAction::kOpenDocument;
  if (fw::EqualsNoCase(FileUtil::GetExtension(name), L".svg")) return DropAction::kSvgFile;
  if (templateMode) return DropAction::kNone;
  if (IsPicture(extension)) return DropAction::kImageAttachment;
  if (IsVideo(extension)) return DropAction::kVideoAttachment;
  return DropAction::kDocumentAttachment;
}

void CSvgEditorHostView::onDragDrop(const std::wstring& argument) {
  JsonDocument json;
  if (!JsonUtil::Parse(argument, json) || !json.IsObject()) {
    ShowMessage(fw::StringTable::Load(ids::strings::kDropSpecUnparsable), fw::kMbIconError);
    return;
  }
  const auto files = json.FindMember(L"filenames");
  if (files == json.MemberEnd() || !files->value.IsArray() || files->value.Empty()) {
    KLOG(Log::kWrn, kScope, "File list in drop event was empty");
    return;
  }
  // Only the first name is used; further files of the same drop are ignored.
  const JsonValue& first = files->value[0];
  // An entry that is not a string becomes an empty name, which IsDraggedPath then refuses.
  const std::wstring name =
      first.IsString() ? std::wstring(first.GetString(), first.GetStringLength()) : std::wstring();
  // A missing coordinate counts as 0.
  const JsonEntryList dropPoint{{L"x", std::int32_t{JsonUtil::GetInt(json, L"clientX", 0)}},
                                {L"y", std::int32_t{JsonUtil::GetInt(json, L"clientY", 0)}}};
  CFrameCommon* frame = FrameCommon();
  const bool templateMode = frame != nullptr && frame->TemplateDocument();
  const DropAction action = ClassifyDrop(name, templateMode);
  // Stands before the switch so that every action on a path passes it. A reference is exempt
  // because it carries JSON, not a path.
  if (action != DropAction::kReference && !IsDraggedPath(name)) {
    // The page made the name up, or the drag is over: nothing is opened, loaded or attached.
    KLOG(Log::kWrn, kScope, "A dropped name that no drag brought was refused");
    return;
  }
  switch (action) {
    case DropAction::kReference: {
      JsonDocument reference;
      // Cuts off the * and parses the rest: *{"id":"7"} leaves {"id":"7"}. The name cannot be
      // empty here, since kReference needs a first character. Text that is not a JSON object ends
      // the drop without a message.
      if (!JsonUtil::Parse(std::wstring_view(name).substr(1), reference) || !reference.IsObject())
        return;
      // Any drop point the reference brought along is removed first, so that the position of this
      // drop is the one sent.
      reference.RemoveMember(L"dropPt");
      JsonUtil::SetEntries(reference, L"dropPt", dropPoint, reference.GetAllocator());
      proxy_.addAttachment(JsonUtil::ToString(reference));
      return;
    }
    case DropAction::kOpenDocument:
      if (CAppCommon* app = CAppCommon::Current())
        static_cast<void>(app->OpenDocumentFile(name, true));
      return;
    case DropAction::kSvgFile:
      DropSvgFile(name);
      return;
    case DropAction::kNone:
      return;
    // The three attachment kinds share the steps after the switch and differ only in the command
    // sent to the page.
    default:
      break;
  }
  // A path from the drag may still be a folder or have vanished since, so the file is checked
  // before it is attached.
  if (!FileUtil::IsFile(name)) {
    KLOG(Log::kErr, kScope, "ImageFilepath was empty or no file exists: " << fw::WideToUtf8(name));
    return;
  }
  CDravelinDoc* doc = GetDravelinDoc();
  std::wstring id;
  // Fills id, which the message to the page needs to name the attachment; the symbol can therefore
  // be requested only after this has succeeded.
  if (doc == nullptr || !doc->Attachments_AddSingleItem(name, id, -1, false)) {
    KLOG(Log::kErr, kScope, "Failure adding dropped image");
    return;
  }
  if (frame == nullptr) {
    KLOG(Log::kErr, kScope, "Could not obtain associated frame for drop event.");
    return;
  }
  if (CFrameNavigator* navigator = frame->Navigator())
    navigator->RefreshNavigatorAttachments(false);
  frame->RefreshActiveDrawingEditor();
  const wchar_t* command = action == DropAction::kImageAttachment ? L"addImageAttachmentSymbol"
                           : action == DropAction::kVideoAttachment
                               ? L"addVideoAttachmentSymbol"
                               : L"addDocumentAttachmentSymbol";
  JsonEntryList message{{L"id", id}, {L"command", std::wstring(command)}};
  // The point is added as separate entries with prefixed names: a drop at 120, 80 gives dropPt/x
  // 120 and dropPt/y 80.
  for (const JsonEntry& entry : dropPoint)
    message.push_back({L"dropPt/" + entry.name, entry.value});
  proxy_.addAttachment(JsonUtil::EntriesToString(message));
}

// The name must equal a recorded path character for character; another spelling or letter case of
// the same file does not match. Without a client nothing matches.
bool CSvgEditorHostView::IsDraggedPath(const std::wstring& name) const {
  if (name.empty() || client_ == nullptr) return false;
  const std::vector<std::wstring> dragged = client_->DraggedFilePaths();
  return std::find(dragged.begin(), dragged.end(), name) != dragged.end();
}

// Fetches the present diagram only to learn whether there is something to lose. An empty one is
// replaced without asking; otherwise the user must confirm, and Cancel leaves everything as it
// was.
void CSvgEditorHostView::DropSvgFile(const std::wstring& path) {
  IdleCallback tick;
  std::wstring current;
  if (!GetDiagram(L"OnDragandDrop", LR"({"ignoreMapError":true,"includeViews":true})", tick,
                  current)) {
    // Without the page's answer the diagram is not replaced unasked.
    ShowMessage(fw::StringTable::Load(ids::strings::kDiagramEditorError), fw::kMbIconError);
    return;
  }
  if (!current.empty() && ShowMessage(fw::StringTable::Load(ids::strings::kReplaceDiagramQuestion),
                                      fw::kMbOkCancel | fw::kMbIconQuestion) == fw::kIdCancel) {
    return;
  }
  LoadSvgFile(path);
}

}  // namespace svg
