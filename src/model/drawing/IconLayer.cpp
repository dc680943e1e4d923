// The icon layers: selection and drags of icons, their double-click commands, the selected
// icons' pass and the icons of a folder of images.
#include "model/drawing/IconLayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "fw/core/PosixPath.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "model/style/StyleText.h"
#include "settings/GlobalOptions.h"
#include "resources/CommandIds.h"
#include "settings/Globals.h"

FW_IMPLEMENT_SERIAL(kIconLayer, kLayer, 1)
FW_IMPLEMENT_SERIAL(kIconLayerEx, kIconLayer, 1)
FW_IMPLEMENT_DYNAMIC(kIconToolTip, fw::Serializable)

namespace {

constexpr int kMoveKind = 0;
constexpr int kLeftDownKind = 1;
// The progress bar shows once the folder has taken this long.
constexpr auto kProgressDelay = std::chrono::milliseconds(1501);

// "application/x-<prefix><suffix>" with the prefix of the globals' registered formats.
std::wstring RegisteredFormat(std::size_t index, const std::wstring& suffix) {
  const kGlobals* globals = kGlobalOptions::Current();
  const std::wstring name = globals != nullptr ? globals->clipboardFormats[index] : std::wstring();
  std::wstring prefix = L"Pyrelta";
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    prefix = name.substr(0, name.size() - suffix.size());
  }
  return L"application/x-" + prefix + suffix;
}

double ToleranceOf(const event_mouse& event) {
  const kEventContext* context = event.Qry_Context();
  return context != nullptr ? context->Qry_HitTolerance()
                            : kEventContext::DeviceTolerance(nullptr, 3);
}

// Fills only the fields an icon itself carries; the record's symbSetPath and layerName are left as
// they were, since only a workbook drawing supplies them.
void SetCommand(const kShape& icon, SymbolDragRecord& record) {
  record.cmd = icon.Qry_Property(kIconLayer::kPropCmd);
  record.subCmd = icon.Qry_Property(kIconLayer::kPropSubCmd);
  record.dragCursor = icon.Qry_Property(kIconLayer::kPropDragCursor);
  record.s1 = icon.Qry_Property(kIconLayer::kPropS1);
  record.s2 = icon.Qry_Property(kIconLayer::kPropS2);
}

// Data and format are replaced together, so the context never pairs one drag's bytes with
// another's format. Any data from an earlier drag is released here.
void Leave(kEventContext& context, GlobalBlock block, std::wstring format) {
  context.dragData = std::make_unique<GlobalBlock>(std::move(block));
  context.dragFormat = std::move(format);
}

// A regular file of at most the limit, read whole; false (logged) otherwise.
bool ReadIconFile(const std::wstring& path, GlobalBlock& bytes) {
  const std::string native = fw::ToPosixPath(path).string();
  // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the regular-file test
  // below then turns such a path down.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    KLOG(Log::kWrn, "kIconLayer::BeginIconDrag", L"The icon's file does not open: " + path);
    return false;
  }
  struct stat info {};
  // The check runs on the open descriptor, not on the path, so it describes the same file that is
  // read afterwards. The cast to unsigned also makes a negative size fail the limit.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uint64_t>(info.st_size) <= kIconLayer::kMaxFileBytes;
  if (!ok) {
    KLOG(Log::kWrn, "kIconLayer::BeginIconDrag",
         L"The icon's file is not a regular file within the size limit: " + path);
  } else {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // read may return fewer bytes than asked, so the loop continues at done until the size taken
    // from fstat is reached. An interrupted call is repeated; a return of 0 means the file became
    // shorter meanwhile and counts as failure. An empty file skips the loop and succeeds with no
    // bytes.
    while (ok && done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = false;
        KLOG(Log::kWrn, "kIconLayer::BeginIconDrag", L"The icon's file cannot be read: " + path);
      } else {
        done += static_cast<std::size_t>(got);
      }
    }
  }
  ::close(fd);
  return ok;
}

// Edges that only touch count as meeting: a right edge of 10 meets a left edge of 10. The test
// expects top to be the larger y value, with bottom <= top.
bool Meets(const LRect& a, const LRect& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

// ---- kIconLayer ----

void kIconLayer::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kLayer::Serialize(archive);
}

std::unique_ptr<kShape> kIconLayer::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kIconLayer>();
  // Assigning through the base runs kLayer's operator=, which copies name, members, layer flags
  // and attributes but gives the copy no open tool or editor. The Id is set separately afterwards.
  static_cast<kLayer&>(*copy) = *this;
  copy->Id = Id;
  return copy;
}

std::wstring kIconLayer::DocumentFormat() { return RegisteredFormat(0, L"_Doc"); }

std::wstring kIconLayer::CommandFormat() { return RegisteredFormat(2, L"_Cmd"); }

kShape* kIconLayer::HitFromTop(const SPoint& point, double tolerance, bool skipUnselectable) {
  const auto& members = Manager().Members();
  // Members are tested from last to first, so where icons overlap the one latest in the member
  // order wins.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    kShape* member = it->get();
    if (skipUnselectable && member->Qry_Flag(kShape::kFlagWordMain, kFlagUnselectable) != 0)
      continue;
    if (member->Qry_HitOutline(point, tolerance)) return member;
  }
  return nullptr;
}

kShape* kIconLayer::HitFromBottom(const SPoint& point, double tolerance) {
  for (const auto& member : Manager().Members()) {
    if (member->Qry_HitOutline(point, tolerance)) return member.get();
  }
  return nullptr;
}

kShape* kIconLayer::FirstSelected() {
  const std::vector<std::int32_t>& selection = Manager().Selection();
  kShape* first = nullptr;
  if (!selection.empty()) (void)Manager().Lookup(selection.front(), first);
  return first;
}

// A drag prefers an icon that is already selected: the selected ones are tested first, in
// selection order, at event.previous. Only when none is hit does the selection change to the icon
// found there. The result is 1 once an icon was found, even if BeginIconDrag left no data in the
// context.
int kIconLayer::DragOnMove(event_mouse& event) {
  kEventContext* context = event.Qry_Context();
  if (context == nullptr || (event.keyFlags & key_flags::kLeftButton) == 0) return 0;
  const double tolerance = ToleranceOf(event);
  const std::vector<std::int32_t> selection = Manager().Selection();
  for (const std::int32_t id : selection) {
    kShape* member = nullptr;
    if (Manager().Lookup(id, member) && member->Qry_HitOutline(event.previous, tolerance)) {
      BeginIconDrag(*context, *member);
      return 1;
    }
  }
  if (!selection.empty()) Manager().DeselectAll(*context);
  // This search runs from the first member, the opposite of a press. For overlapping icons it
  // matters only without a hit on a selected icon, because a press has normally selected the
  // uppermost one before the drag starts.
  kShape* hit = HitFromBottom(event.previous, tolerance);
  if (hit == nullptr) return 0;
  Manager().SelectById(hit->GetId(), *context);
  BeginIconDrag(*context, *hit);
  return 1;
}

// Returns 1 when the point lies on an icon and 0 otherwise. Both layers share it but pass
// different points and differ in whether unselectable icons are skipped.
int kIconLayer::SelectOnPress(event_mouse& event, const SPoint& point, bool skipUnselectable) {
  kEventContext* context = event.Qry_Context();
  if (context == nullptr) return 0;
  const double tolerance = ToleranceOf(event);
  const std::vector<std::int32_t>& selection = Manager().Selection();
  if (selection.size() == 1) {
    kShape* only = FirstSelected();
    // A press on the sole selected icon changes nothing, so the selection stays in place for a
    // drag that may follow. With two or more selected this shortcut is not taken, and the press
    // reduces the selection to the icon hit.
    if (only != nullptr && only->Qry_HitOutline(point, tolerance)) return 1;
  }
  if (kShape* hit = HitFromTop(point, tolerance, skipUnselectable)) {
    Manager().DeselectAll(*context);
    Manager().SelectAndRedraw(*hit, *context);
    hit->Ntfy_toolActivate(event);
    return 1;
  }
  // A press beside the icons clears the selection unless the layer carries kFlagKeepSelection.
  if ((GetLayerFlags() & kFlagKeepSelection) == 0) Manager().DeselectAll(*context);
  return 0;
}

std::wstring kIconLayer::PatternCommand(const kShape& icon) {
  if (!fw::EqualsNoCase(icon.Qry_Property(kPropCmd), L"SETPATTERN")) return {};
  struct Pattern {
    const wchar_t* word;
    unsigned id;
  };
  static constexpr std::array<Pattern, 6> kPatterns = {
      {{L"DASH", ids::commands::kLineDash},
       {L"SINGLESOLID", ids::commands::kLineSingleSolid},
       {L"DOUBLESOLID", ids::commands::kLineDouble},
       {L"DASHSOLID", ids::commands::kLineDashSolid},
       {L"INVISIBLE", ids::commands::kLineHidden},
       {L"DOUBLEDASH", ids::commands::kLineDoubleDash}}};
  const std::wstring sub = icon.Qry_Property(kPropSubCmd);
  // Both words are compared without regard to case, so "dash" finds the DASH row and yields
  // "CMDID: " followed by the decimal value of kLineDash. An unknown word falls through to the
  // empty string, which callers treat as no command.
  for (const Pattern& pattern : kPatterns) {
    if (fw::EqualsNoCase(sub, pattern.word)) return L"CMDID: " + std::to_wstring(pattern.id);
  }
  return {};
}

int kIconLayer::Ntfy_mouseClick(event_mouse& event, kCmdMachine& /*machine*/) {
  switch (event.kind) {
    case kMoveKind:
      return DragOnMove(event);
    case kLeftDownKind:
      return SelectOnPress(event, event.previous, false);
    // The double click acts on the first selected icon, and only if the point still lies on it.
    // The command is not run here: it is put into context->text, and 1 tells the caller that it is
    // there.
    case kKindDoubleClick: {
      kShape* first = FirstSelected();
      kEventContext* context = event.Qry_Context();
      if (first == nullptr || context == nullptr ||
          !first->Qry_HitOutline(event.previous, ToleranceOf(event))) {
        return 0;
      }
      const std::wstring command = PatternCommand(*first);
      if (command.empty()) return 0;
      context->text = command;
      return 1;
    }
    default:
      return 0;
  }
}

void kIconLayer::BeginIconDrag(kEventContext& context, kShape& icon) {
  const std::wstring file = icon.Qry_Property(kPropFile);
  // A file name takes precedence over a command. If the file cannot be read, the drag ends without
  // data and does not fall back to the icon's command.
  if (!file.empty()) {
    GlobalBlock bytes;
    if (ReadIconFile(file, bytes)) Leave(context, std::move(bytes), DocumentFormat());
    return;
  }
  if (icon.Qry_Property(kPropCmd).empty()) return;
  SymbolDragRecord record;
  SetCommand(icon, record);
  Leave(context, record.Write(), CommandFormat());
}

void kIconLayer::RiraIcons(SDC& dc, const LRect* clip) {
  // The loop walks its own copy of the ids, so it does not depend on the manager's list staying
  // unchanged while members draw. An id that no longer resolves is skipped.
  const std::vector<std::int32_t> selection = Manager().Selection();
  if (selection.empty()) return;
  const SDCStyleScope scope(dc, GetStyle());
  for (const std::int32_t id : selection) {
    kShape* member = nullptr;
    if (!Manager().Lookup(id, member)) continue;
    if (clip != nullptr) {
      LRect extent = member->Qry_ExtentRect(&dc, 0);
      // The margin of 3 is added outward on all four sides, with top the larger y. An extent from
      // 10 to 20 becomes 7 to 23, so a clip starting at 23 still draws the icon.
      extent.left -= 3;
      extent.right += 3;
      extent.top += 3;
      extent.bottom -= 3;
      if (!Meets(extent, *clip)) continue;
    }
    member->RiraActive(dc);
  }
}

void kIconLayer::RiraActive(SDC& dc) { RiraIcons(dc, nullptr); }

void kIconLayer::RiraActiveClipped(SDC& dc, const LRect& clip) { RiraIcons(dc, &clip); }

// ---- kIconLayerEx ----

std::unique_ptr<kShape> kIconLayerEx::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kIconLayerEx>();
  // As the base assignment knows nothing of workbook_, it stays null in the copy. Until
  // SetWorkbook is called, a drag from the clone gives data only with kFlagLinkEvidence.
  static_cast<kLayer&>(*copy) = *this;
  copy->Id = Id;
  return copy;
}

std::wstring kIconLayerEx::PaintCommand(const kShape& icon) {
  const std::wstring path = icon.Qry_Property(kPropSymbSetPath);
  const std::wstring name = icon.Qry_Property(kPropName);
  if (path.empty() || name.empty()) return {};
  const std::wstring mode = icon.Qry_Property(kPropDcMode);
  // The mode is matched without regard to case, but the result uses the spelling of this list:
  // mode "lpaint", path "A" and name "B" give "LPaint:A\B".
  for (const wchar_t* word : {L"LPaint", L"SPaint", L"PPaint"}) {
    if (fw::EqualsNoCase(mode, word)) return std::wstring(word) + L":" + path + L"\\" + name;
  }
  return {};
}

int kIconLayerEx::IndexOf(const kShape& icon) const {
  const auto& members = Manager().Members();
  if (members.empty()) return 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    // The count runs backwards: of three members the first has index 2 and the last has 0. This
    // matches LoadFolderIcons, which puts each new icon in front, and BeginIconDrag uses the
    // number as the scene index in the workbook.
    if (members[i].get() == &icon) return static_cast<int>(members.size() - 1 - i);
  }
  return static_cast<int>(members.size() - 1);
}

int kIconLayerEx::Ntfy_mouseClick(event_mouse& event, kCmdMachine& /*machine*/) {
  switch (event.kind) {
    case kMoveKind:
      return DragOnMove(event);
    case kLeftDownKind:
    case kKindRightDown:
      return SelectOnPress(event, event.point, true);
    case kKindDoubleClick: {
      kShape* first = FirstSelected();
      kEventContext* context = event.Qry_Context();
      if (first == nullptr || context == nullptr ||
          !first->Qry_HitOutline(event.previous, ToleranceOf(event))) {
        return 0;
      }
      // The choice depends on the icon's command alone. A "SETPATTERN" icon with an unknown
      // pattern therefore does nothing, even if it has a path and name for a paint command.
      const std::wstring command = fw::EqualsNoCase(first->Qry_Property(kPropCmd), L"SETPATTERN")
                                       ? PatternCommand(*first)
                                       : PaintCommand(*first);
      if (command.empty()) return 0;
      context->text = command;
      return 1;
    }
    default:
      return 0;
  }
}

// Three sources are tried in order: the evidence link, the command of the drawing's "Symbol"
// layer, then the whole drawing. The first that applies decides the format. The link needs no
// workbook; the other two do.
void kIconLayerEx::BeginIconDrag(kEventContext& context, kShape& icon) {
  const int index = IndexOf(icon);
  if ((GetLayerFlags() & kFlagLinkEvidence) != 0) {
    SymbolDragRecord record;
    record.cmd = L"LINKEV";
    record.dragCursor = icon.Qry_Property(kPropDragCursor);
    if (record.dragCursor.empty()) record.dragCursor = L"CAMERA";
    record.s1 = icon.Qry_Property(kPropLinkData);
    record.s2 = icon.Qry_Property(kPropName);
    Leave(context, record.Write(), CommandFormat());
    // The deselection comes last, after the record has been filled from the icon and left in the
    // context.
    if ((GetLayerFlags() & kFlagDeselectAfterLink) != 0) Manager().DeselectAll(context);
    return;
  }
  if (workbook_ == nullptr) return;
  kDrawing* drawing = workbook_->Qry_SceneAt(index);
  // An icon without a matching scene, such as one past the end of the workbook, ends the drag
  // without data.
  if (drawing == nullptr || index >= static_cast<int>(workbook_->Scenes().GetCount())) return;
  const kLayer* symbol = drawing->FindLayerByName(L"Symbol");
  const std::wstring symbolCmd = symbol != nullptr ? symbol->Qry_Property(kPropCmd) : L"";
  if (!symbolCmd.empty()) {
    SymbolDragRecord record;
    // The record mixes three sources: command, parameters and cursor come from the Symbol layer,
    // s1 and s2 from the dragged icon, and the set path and name from the drawing. A non-empty
    // symbolCmd implies that symbol is not null.
    record.cmd = symbolCmd;
    record.subCmd = symbol->Qry_Property(kPropSubCmd);
    record.dragCursor = symbol->Qry_Property(kPropDragCursor);
    record.s1 = icon.Qry_Property(kPropS1);
    record.s2 = icon.Qry_Property(kPropS2);
    record.symbSetPath = drawing->Qry_Property(kPropSymbSetPath);
    record.layerName = drawing->GetName();
    Leave(context, record.Write(), CommandFormat());
    return;
  }
  const auto serialize = IconDragHooks::Get().serializeDrawing;
  if (serialize == nullptr) {
    KLOG(Log::kWrn, "kIconLayerEx::BeginIconDrag", L"No document serialiser is installed");
    return;
  }
  GlobalBlock bytes = serialize(*drawing);
  if (!bytes.empty()) Leave(context, std::move(bytes), DocumentFormat());
}

void kIconLayerEx::LoadFolderIcons(kIconLayerEx& layer, const std::wstring& folder,
                                   std::int32_t width, std::int32_t height,
                                   const ksText& textStyle) {
  const WaitCursorScope wait;
  const auto start = std::chrono::steady_clock::now();
  // The old icons go before the folder is read, so a missing or empty folder leaves an empty
  // layer.
  layer.Manager().DeleteAll();
  std::vector<std::filesystem::path> names;
  std::error_code error;
  const std::filesystem::path root = fw::ToPosixPath(folder);
  // The error_code form does not throw. A listing that fails midway ends the loop, and the names
  // found so far are still loaded.
  for (std::filesystem::directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const std::wstring name = fw::FromPosixPath(it->path().filename());
    if (CISImageEx::GetFileTypeFromExtension(name) != CISImageEx::kKindNone) {
      names.push_back(it->path());
    }
  }
  // Directory iteration has no defined order, so sorting makes the icon order, and with it
  // IndexOf, repeatable.
  std::sort(names.begin(), names.end());
  std::unique_ptr<ProgressRun> progress;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!progress && std::chrono::steady_clock::now() - start >= kProgressDelay) {
      // The bar covers only the images still to come: if it appears at i = 4 of 10, it gets 6
      // steps. Step is called before any image can be skipped, so skipped ones count too.
      progress = EditorServices::Get().BeginProgress(static_cast<int>(names.size() - i));
    }
    if (progress) progress->Step();
    const std::wstring path = fw::FromPosixPath(names[i]);
    CISImageEx image;
    const unsigned kind = CISImageEx::GetFileTypeFromExtension(path);
    if (image.LoadFromFile(path, kind) != CISImageEx::kOk || image.GetWidth() == 0 || width <= 0) {
      continue;
    }
    // The height keeps the image's proportions: 400 by 300 at width 100 gives 75. A very flat
    // image, such as 4000 by 10, rounds to 0 and is left out.
    const int scaledHeight = RoundToInt(static_cast<double>(width) * image.GetHeight() /
                                        static_cast<double>(image.GetWidth()));
    if (scaledHeight <= 0 ||
        image.Resize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(scaledHeight)) !=
            CISImageEx::kOk) {
      continue;
    }
    if (image.GetBitsPerPixel() != 24 && image.ConvertTo24Bit() != CISImageEx::kOk) {
      continue;
    }
    std::vector<std::uint8_t> dib;
    if (image.CreateDIB(dib) != CISImageEx::kOk || dib.empty()) continue;
    const GlobalBlock block(dib.begin(), dib.end());
    // The centre is half the width and height, which places the bitmap with its lower corner near
    // the origin. Integer division makes 75 high give a centre of 37.
    kBM bitmap(kRect(SPoint(width / 2, scaledHeight / 2), width, scaledHeight, 0.0), &block);
    bitmap.SetProperty(kPropFile, path);
    bitmap.SetProperty(kPropLabel, fw::FromPosixPath(names[i].stem()));
    std::unique_ptr<kShape> icon = bitmap.BuildLabelIcon(width, height, &textStyle);
    if (icon) layer.AddShapeFirst(std::move(icon), 0);
  }
}

// ---- Hooks ----

IconDragHooks& IconDragHooks::Get() {
  // One instance serves the whole program. It is created on the first call, so a hook can be
  // installed even during static initialisation; until then serializeDrawing is null and callers
  // must test it.
  static IconDragHooks hooks;
  return hooks;
}
