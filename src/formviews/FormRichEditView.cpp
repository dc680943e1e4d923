// CFormRichEditView: the rich-text item's text edited over the whole view.
#include "formviews/FormRichEditView.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <array>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiRichText.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SystemRoutines.h"

namespace {

namespace msg = fw::ui::msg;
namespace cmd = ids::commands;

// LoadItem looks for the item on the form layer of this name only, so a shape with the same id on
// another layer is not found.
constexpr wchar_t kEntryLayer[] = L"Form Entry";
constexpr wchar_t kLogFace[] = L"Arial";
constexpr int kLogPoints = 9;
constexpr int kActivationPoints = 12;
constexpr int kLogBlackLevel = 10;
// The message box's error icon.
constexpr unsigned kIconError = 0x10;

// Commands that change nothing in this view (redo, find, marks, character effects, alignment,
// lists, indents); their ids as the ribbon sends them.
constexpr std::array<unsigned, 16> kConsumed = {cmd::kRedo,
                                                cmd::kFindText,
                                                cmd::kShowHideMarks,
                                                40074,
                                                cmd::kBold,
                                                cmd::kItalic,
                                                cmd::kUnderline,
                                                cmd::kAlignTextLeft,
                                                cmd::kAlignTextCenter,
                                                cmd::kAlignTextRight,
                                                cmd::kFullJustify,
                                                cmd::kNumberedList,
                                                cmd::kBulletedList,
                                                cmd::kIncreaseIndent,
                                                cmd::kDecreaseIndent,
                                                40077};
// Update queries answered "enabled".
constexpr std::array<unsigned, 4> kEnabled = {cmd::kIncreaseIndent, cmd::kDecreaseIndent,
                                              CFormRichEditView::kCmdFontFace,
                                              CFormRichEditView::kCmdFontSize};
// Update queries answered without a change of state.
constexpr std::array<unsigned, 14> kLeftAlone = {cmd::kCut,
                                                 cmd::kCopy,
                                                 cmd::kPaste,
                                                 cmd::kUndo,
                                                 cmd::kRedo,
                                                 cmd::kBold,
                                                 cmd::kItalic,
                                                 cmd::kUnderline,
                                                 cmd::kAlignTextLeft,
                                                 cmd::kAlignTextCenter,
                                                 cmd::kAlignTextRight,
                                                 cmd::kFullJustify,
                                                 cmd::kNumberedList,
                                                 cmd::kBulletedList};

// Commands that read the document: the text is stored into the item before they run (send
// mail and the export range 40159-40170 have no names of their own).
constexpr unsigned kSendMail = 57612;
// Both ends belong to the range: the command preview tests id >= 40159 and id <= 40170, so 40170
// still stores the text and 40171 does not.
constexpr unsigned kExportFirst = 40159;
constexpr unsigned kExportLast = 40170;
constexpr std::array<unsigned, 7> kStoredBefore = {
    cmd::kFileSave, cmd::kFileSaveAs, cmd::kFilePrint,         cmd::kFilePrintPreview,
    kSendMail,      cmd::kCreatePdf,  cmd::kCreatePresentation};

template <std::size_t N>
bool Holds(const std::array<unsigned, N>& ids, unsigned id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The frame hands its ids over as text. stol reads the leading number, so "12" and "12abc" both
// give 12. It throws for text without a number or with one too large, and the catch turns that
// into 0, which FindForm takes as no form.
std::int32_t ParseId(const std::wstring& text) {
  try {
    return static_cast<std::int32_t>(std::stol(text));
  } catch (...) {
    return 0;
  }
}

}  // namespace

CFormRichEditView::CFormRichEditView(fw::ui::Window& frame, CaseViewFrame* caseFrame,
                                     unsigned paneId)
    : CDravelinViewCommon(frame, caseFrame, paneId, L"CFormRichEditView"),
      ctrl_(this, fw::Rect{0, 0, 100, 100}, kControlId) {
  ctrl_.Show();
  // The new size arrives packed in lParam, width in the low 16 bits and height in the next 16:
  // 0x02580320 gives 0x320 = 800 by 0x258 = 600. A size with a zero side is skipped, so the
  // control keeps its last usable size.
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t lParam) {
    const int width = static_cast<int>(lParam & 0xFFFF);
    const int height = static_cast<int>((lParam >> 16) & 0xFFFF);
    if (width > 0 && height > 0) ctrl_.Move(0, 0, width, height);
    return 0;
  });
  SetMessageHandler(kMsgReleaseContent, [this](std::uintptr_t, std::intptr_t) {
    OnRelease();
    return 0;
  });
  SetMessageHandler(kMsgStoreText, [this](std::uintptr_t, std::intptr_t) {
    StoreText();
    return 0;
  });
  // The line travels as a pointer to the sender's std::wstring, which must stay alive until the
  // handler returns. A zero pointer is ignored.
  SetMessageHandler(kMsgAppendLog, [this](std::uintptr_t level, std::intptr_t line) {
    if (line != 0) AppendLog(static_cast<int>(level), *reinterpret_cast<const std::wstring*>(line));
    return 0;
  });

  // The preview sees a command's id before its handler runs. It must store here because the
  // handlers read the item in the document, not the control, and would otherwise work with the
  // text as last stored.
  SetCommandPreview([this](unsigned id) {
    if (Holds(kStoredBefore, id) || (id >= kExportFirst && id <= kExportLast)) StoreText();
  });

  fw::ui::CommandRouter& commands = Commands();
  commands.On(cmd::kCut, [this](unsigned) { ctrl_.TextEdit()->cut(); });
  commands.On(cmd::kCopy, [this](unsigned) { ctrl_.TextEdit()->copy(); });
  commands.On(cmd::kPaste, [this](unsigned) { ctrl_.TextEdit()->paste(); });
  commands.On(cmd::kUndo, [this](unsigned) { ctrl_.Undo(); });
  commands.On(cmd::kSelectAll, [this](unsigned) { ctrl_.SetSel(0, -1); });
  // An empty handler still registers the id with this view's router, so the command has a handler
  // here that does nothing.
  for (const unsigned id : kConsumed) commands.On(id, [](unsigned) {});
  commands.On(cmd::kOptions, [this](unsigned) {
    if (kDrawing* form = FindForm()) OpenDrawingSettings(*form);
  });
  commands.On(kCmdFontFace, [this](unsigned) { OnRibbonFontFace(); });
  commands.On(kCmdFontSize, [this](unsigned) { OnRibbonFontSize(); });
  for (const unsigned id : kEnabled) {
    commands.OnUpdate(id, [](unsigned, fw::ui::CommandState& state) { state.enabled = true; });
  }
  for (const unsigned id : kLeftAlone) {
    commands.OnUpdate(id, [](unsigned, fw::ui::CommandState&) {});
  }
}

CFormRichEditView::~CFormRichEditView() = default;

// The form is looked up by id on each call and no pointer to it is kept, so callers must test for
// null each time. A formId_ of 0 means that nothing is loaded and skips the search.
kDrawing* CFormRichEditView::FindForm() const {
  kWrkBk* workbook = GetWorkbook();
  return workbook != nullptr && formId_ != 0 ? workbook->FindSceneById(formId_) : nullptr;
}

// Two cases are told apart by whether this view is now the frame's active one. If it is, the item
// named by the frame's ids is loaded. If it is not, the hint carries the previous editor kind, and
// 32 means the user is leaving this view, so the edited text goes back into the item.
void CFormRichEditView::OnUpdate(int hint) {
  CaseViewFrame* frame = Frame();
  if (frame != nullptr && frame->ActiveView() == this) {
    LoadItem(ParseId(frame->ActiveParentId()), ParseId(frame->ActiveObjectId()));
  } else if (hint == kEditorKind) {
    StoreText();
  }
}

void CFormRichEditView::OnShown() {
  ReportActive(true);
  ctrl_.SetFocus();
  ApplyActivationFormat();
}

void CFormRichEditView::OnHidden() { ApplyActivationFormat(); }

// The control is emptied without storing, so text of the previous item must have been written back
// by StoreText before this call. The ids are set first because FindForm reads formId_. The path
// and the content are cleared before the lookups, so each early return leaves an empty control and
// no path to an old item.
void CFormRichEditView::LoadItem(std::int32_t formId, std::int32_t itemId) {
  formId_ = formId;
  itemId_ = itemId;
  idPath_.clear();
  ctrl_.SetDocument(RtfText::Document{{RtfText::Paragraph{}}});
  kDrawing* form = FindForm();
  kLayer* layer = form != nullptr ? form->FindLayerByName(kEntryLayer) : nullptr;
  if (layer == nullptr) return;
  kShape* item = nullptr;
  // The loop does not stop at a match, so with duplicate ids the last member wins.
  for (const auto& shape : layer->Manager().Members()) {
    if (shape && shape->GetId() == itemId) item = shape.get();
  }
  if (item == nullptr) return;
  // The path runs from the layer to the item. StoreText later sends it with the command so that
  // the form can address the shape.
  idPath_ = {layer->GetId(), itemId};
  const std::wstring text = item->Qry_Text();
  bool caretToEnd = false;
  if (auto* rich = dynamic_cast<fiRichText*>(item);
      rich != nullptr && rich->Qry_Flag(formItem::kItemFlagWord, fiRichText::kCaretToEnd) != 0) {
    // The caret flag works once: it is cleared as soon as it is seen, so the next load of the same
    // item leaves the caret alone unless the flag has been set again.
    rich->SetFlag(formItem::kItemFlagWord, fiRichText::kCaretToEnd, false);
    caretToEnd = true;
  }
  // An empty text is not passed on, because SetText logs it; the control is already empty from the
  // reset above.
  if (!text.empty()) ctrl_.SetText(text);
  if (caretToEnd) {
    // The end is counted in plain-text characters, not in the length of the stored RTF: a bold
    // "abc" puts the caret at 3. It can be taken only after SetText has filled the control.
    const int end = static_cast<int>(ctrl_.GetPlainText().size());
    ctrl_.SetSel(end, end);
  }
  ctrl_.SetFocus();
}

// The item is changed through a form command and not directly, which makes the store an undoable
// step. Without a form the method returns quietly, so the handlers and print methods can call it
// at any time, also after a release.
void CFormRichEditView::StoreText() {
  kDrawing* form = FindForm();
  if (form == nullptr) return;
  // GetRtf returns bytes while the event takes wide text, hence the conversion. The length sent
  // beside it counts the plain text, without the RTF markup.
  const std::wstring rtf = fw::Utf8ToWide(ctrl_.GetRtf());
  const auto length = static_cast<std::int32_t>(ctrl_.GetPlainText().size());
  kEventContext context;
  context.document = GetDravelinDoc();
  context.workbook = GetWorkbook();
  context.drawing = form;
  event_shapeAttrib event(&context, L"SETTEXT", L"", rtf, L"", length, 0, nullptr);
  static_cast<void>(form->ExecShapeCommand(event, ShapeIdPath(idPath_.begin(), idPath_.end())));
}

// The order matters: StoreText needs formId_ and idPath_, so it runs before they are cleared. Once
// formId_ is 0, a later StoreText finds no form and returns, so the emptied control cannot
// overwrite the item's text.
void CFormRichEditView::OnRelease() {
  StoreText();
  formId_ = 0;
  idPath_.clear();
  ctrl_.SetDocument(RtfText::Document{{RtfText::Paragraph{}}});
}

// The line goes in at the caret, replacing a selection, and no line break is added, so the sender
// supplies it. An empty line returns at once and leaves the typing format as it was.
void CFormRichEditView::AppendLog(int level, const std::wstring& line) {
  if (line.empty()) return;
  QTextCursor cursor = ctrl_.TextEdit()->textCursor();
  // Joining the previous edit block opens a block that endEditBlock below must close; keep the two
  // paired.
  cursor.joinPreviousEditBlock();
  const bool undo = ctrl_.Document()->isUndoRedoEnabled();
  // Undo recording is off only while the line is inserted, and the earlier setting is put back
  // afterwards, so a control that had undo disabled stays that way. In Qt, switching it off also
  // empties the undo history.
  ctrl_.Document()->setUndoRedoEnabled(false);
  cursor.insertText(QString::fromStdWString(line));
  ctrl_.Document()->setUndoRedoEnabled(undo);
  cursor.endEditBlock();
  // The moved cursor has no selection, so the three setters below change the format at the
  // insertion point and not the line just inserted. A level of 9 gives red for what is typed next,
  // 10 gives black.
  ctrl_.TextEdit()->setTextCursor(cursor);
  ctrl_.SetSelectionFaceName(kLogFace);
  ctrl_.SetSelectionPointSize(kLogPoints);
  ctrl_.SetSelectionColor(level < kLogBlackLevel ? 0xFF0000u : 0x000000u);
}

bool CFormRichEditView::IsScriptLog() const {
  CDravelinDoc* document = GetDravelinDoc();
  if (document == nullptr) return false;
  // Only the part after the last dot is cut: "ScriptLog.abc" matches, "scriptlog.a.b" becomes
  // "scriptlog.a" and does not. A folder in front of the name also prevents a match. Without a
  // document the answer is false, and the 12-point size applies.
  std::wstring master = document->GetProperty(docprop::kFsMasterFile);
  if (const std::size_t dot = master.rfind(L'.'); dot != std::wstring::npos) master.resize(dot);
  return fw::EqualsNoCase(master, L"scriptlog");
}

void CFormRichEditView::ApplyActivationFormat() {
  ctrl_.SetSelectionFaceName(kLogFace);
  if (!IsScriptLog()) ctrl_.SetSelectionPointSize(kActivationPoints);
}

void CFormRichEditView::OnRibbonFontFace() {
  const CaseViewFrame* frame = Frame();
  const std::wstring face = frame != nullptr ? frame->RibbonFontFace() : std::wstring();
  if (!face.empty()) ctrl_.SetSelectionFaceName(face);
}

void CFormRichEditView::OnRibbonFontSize() {
  const CaseViewFrame* frame = Frame();
  const int points = frame != nullptr ? frame->RibbonFontPoints() : 0;
  if (points > 0) ctrl_.SetSelectionPointSize(points);
}

// One entry serves both directions, and 1 is returned for every notification, handled or not.
int CFormRichEditView::OnFormatBar(unsigned notification, FormatBarFormat& format) {
  if (notification == kNotifyGetFormat) {
    int start = 0;
    int end = 0;
    ctrl_.GetSel(start, end);
    // For a selection with mixed formats, the character at its start decides what the bar shows.
    const RtfText::CharFormat current = ctrl_.FormatAt(start);
    format.mask =
        FormatBarFormat::kMaskSize | FormatBarFormat::kMaskFace | FormatBarFormat::kMaskCharSet;
    format.face = current.face.substr(0, 32);
    // Half-points to twips: 12 points are 24 half-points, and 24 x 10 = 240 twips.
    format.height = current.halfPoints * 10;
  } else if (notification == kNotifySetFormat && (format.mask & FormatBarFormat::kMaskFace) != 0) {
    QFont font(QString::fromStdWString(format.face));
    // The height is judged by its value, not by the size mask; 0 keeps the font's own size. The
    // sign is dropped, so 240 and -240 both give 12 points.
    if (format.height != 0) font.setPointSizeF(std::abs(format.height) / 20.0);
    // This changes the document's default font, not the selection: text whose character format
    // names its own face or size keeps it.
    ctrl_.TextEdit()->document()->setDefaultFont(font);
    ctrl_.TextEdit()->viewport()->update();
  }
  return 1;
}

void CFormRichEditView::UpdateCommand(unsigned id, fw::ui::CommandState& state) const {
  static_cast<void>(const_cast<CFormRichEditView*>(this)->Commands().Update(id, state));
}

// The print overrides store the text themselves, so a direct call that does not pass the command
// preview still prints what is in the control. The base method must come after the store.
void CFormRichEditView::OnFilePrint() {
  StoreText();
  CDravelinViewCommon::OnFilePrint();
}

void CFormRichEditView::OnFilePrintPreview() {
  StoreText();
  // The printer context is created only to find out whether a default printer exists; it is held
  // until the preview call returns. Without one, the preview is not opened and the user is told to
  // install a printer, but the text has already been stored.
  if (const std::unique_ptr<fw::Object> printer(CreateDefaultPrinterDC()); printer) {
    CDravelinViewCommon::OnFilePrintPreview();
    return;
  }
  kResult result = KRESULT(0, "CFormRichEditView::OnFilePrintPreview");
  result.AddMessage(ids::strings::kInstallPrinterFirst, true);
  EditorServices::Get().DisplayMessageText(result.GetMessageText(), kIconError);
}

void CFormRichEditView::OnFilePdfCreate() {
  StoreText();
  CDravelinViewCommon::OnFilePdfCreate();
}

void CFormRichEditView::OnFilePresentationCreate() {
  StoreText();
  CDravelinViewCommon::OnFilePresentationCreate();
}

bool CFormRichEditView::OnPreparePrinting(print::PrintInfo& info) {
  StoreText();
  return CDravelinViewCommon::OnPreparePrinting(info);
}
