// The link symbol: its record, the link action of a double click, its tooltip and the renames of
// its attachment target.
#include "shapes/symbols/LinkSymb.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/DocumentHooks.h"
#include "model/style/StyleText.h"
#include "settings/SystemRoutines.h"

FW_IMPLEMENT_SERIAL(kLinkSymb, kRSymb, kLinkSymb::kClassSchema)

namespace {

constexpr int kDoubleClick = 3;
// The stop icon of the message box.
constexpr unsigned kStopIcon = 16;
// Each text of the info pairs takes at least its length prefix.
constexpr std::uint64_t kMinTextBytes = 1;

}  // namespace

kLinkSymb::kLinkSymb(const kLinkSymb& other)
    : kRSymb(other),
      spare_(other.spare_),
      linkKind_(other.linkKind_),
      filePath_(other.filePath_),
      linkTarget_(other.linkTarget_),
      infoPairs_(other.infoPairs_) {}

bool kLinkSymb::IsOpenableFile(const std::wstring& path) {
  if (path.empty() || path.find(L"://") != std::wstring::npos) return false;
  if (path.starts_with(L"\\\\") || path.starts_with(L"//")) return false;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(fw::ToPosixPath(path), error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  const perms anyExecute = perms::owner_exec | perms::group_exec | perms::others_exec;
  return (status.permissions() & anyExecute) == perms::none;
}

void kLinkSymb::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteByte(kSchema);
    kRSymb::Serialize(archive);
    archive.WriteByte(spare_);
    archive.WriteByte(linkKind_);
    archive.WriteString(filePath_);
    archive.WriteString(linkTarget_);
    archive.WriteCount(infoPairs_.size());
    for (const std::wstring& pair : infoPairs_) archive.WriteString(pair);
    return;
  }
  (void)archive.ReadByte();
  kRSymb::Serialize(archive);
  spare_ = archive.ReadByte();
  linkKind_ = archive.ReadByte();
  filePath_ = archive.ReadString();
  linkTarget_ = archive.ReadString();
  const std::uint64_t count = archive.ReadCount(kMinTextBytes);
  infoPairs_.clear();
  for (std::uint64_t i = 0; i < count; ++i) infoPairs_.push_back(archive.ReadString());
}

int kLinkSymb::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == kDoubleClick) {
    if (linkKind_ == kLinkFile && !filePath_.empty()) {
      if (!IsOpenableFile(filePath_)) {
        EditorServices::Get().DisplayMessageId(kLinkRefusedMessage, kStopIcon);
        return 1;
      }
      OpenFileWithDesktop(filePath_, "kLinkSymb::Ntfy_mouseClick");
      return kShape::Ntfy_mouseClick(event, machine);
    }
    if (linkKind_ == kLinkAttachment && !linkTarget_.empty()) {
      kEventContext* context = event.Qry_Context();
      if (context != nullptr && context->window != nullptr) {
        context->window->PostTextToFrame(kMsgShowAttachment, 0, linkTarget_);
      }
      return 1;
    }
    return kShape::Ntfy_mouseClick(event, machine);
  }
  if (event.kind == event_mouse::kRightUp) {
    kEventContext* context = event.Qry_Context();
    if (context == nullptr) return 0;
    context->popupMenu = kContextMenu;
    context->popupPoint = event.point;
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

void kLinkSymb::TellLinkChanged(kEvent& event, std::uintptr_t wParam) const {
  if (linkKind_ != kLinkAttachment || linkTarget_.empty()) return;
  if (EditorWindow* window = event.Qry_Window()) {
    window->SendTextToFrame(kMsgLinkChanged, wParam, linkTarget_);
  }
}

void kLinkSymb::Ntfy_toolRectBegin(kEvent& event) { TellLinkChanged(event, 1); }

void kLinkSymb::Ntfy_toolRect(kEvent& event) { TellLinkChanged(event, 1); }

void kLinkSymb::Ntfy_selected(kEvent& event) { TellLinkChanged(event, 0); }

void kLinkSymb::Rira(SDC& dc) {
  ksText* label = Style.Qry_Text();
  if (label != nullptr && dc.document != nullptr && dc.workbook != nullptr &&
      dc.workbook->FindSceneById(dc.sceneId) != nullptr) {
    auto* document = static_cast<kCaseDocument*>(dc.document);
    const DocumentHooks& hooks = DocumentHooks::Get();
    kAttachColl* attachments = hooks.attachments != nullptr ? hooks.attachments(document) : nullptr;
    if (attachments != nullptr) label->SetText(attachments->Qry_ExhibitLabel(linkTarget_, false));
    if (hooks.isReadOnly != nullptr && hooks.isReadOnly(document)) dc.grayInactiveLayers = 0;
  }
  kRSymb::Rira(dc);
}

int kLinkSymb::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                              kBroadcastResources* payload) {
  if (name == L"SCNMCHANGE") {
    const std::size_t equals = text.find(L'=');
    if (equals != std::wstring::npos && fw::EqualsNoCase(text.substr(0, equals), linkTarget_)) {
      linkTarget_ = text.substr(equals + 1);
    }
  } else if (name == L"GUIDS_ATTACH_REPLACED" && !linkTarget_.empty() && payload != nullptr &&
             payload->map1 != nullptr) {
    const auto found = payload->map1->find(linkTarget_);
    if (found != payload->map1->end()) linkTarget_ = found->second;
  }
  return kRSymb::Ntfy_broadcast(name, text, payload);
}

std::wstring kLinkSymb::Qry_TooltipText(const kScale* /*scale*/, int /*options*/) const {
  std::wstring tip;
  for (const std::wstring& pair : infoPairs_) {
    const std::size_t first = pair.find(L'~');
    const std::wstring name = pair.substr(0, first);
    std::wstring value;
    if (first != std::wstring::npos) {
      const std::size_t next = pair.find(L'~', first + 1);
      value = pair.substr(first + 1, next == std::wstring::npos ? next : next - first - 1);
    }
    tip += name + L"=" + value + L"   ";
  }
  return tip;
}

std::unique_ptr<kShape> kLinkSymb::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kLinkSymb>(*this);
}
