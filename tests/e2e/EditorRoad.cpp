// The legacy drawing editor driven in embrix's own start-up and event loop, as
// tests/e2e/editor_road.sh runs it on a virtual display in annotation mode: the program starts on
// a case file, a driver works the real windows (the ribbon's commands sent to the frame as a
// click on a ribbon button sends them, mouse and keys on the editor window's widget) and saves
// pictures into the shots folder.
//
// Usage: editor_road setup <forms folder> <case path> [sketch-first|lines|plan|doors]
//          writes the fixture formset "Sketch.tvfs" and a case made from it: the form "Incident
//          page" (scene type 1) with three boxes on its layer and the drawing "Sketch" (scene type
//          9) with one box; with sketch-first the drawing is the case's first scene, so the case
//          opens in the legacy editor; with lines the drawing holds four lines instead of the box
//          (a red arrow with a label, an arc with barbed heads, a chain with a barred head and a
//          dimension line); with plan it holds an L-shaped polygon of six corners; with doors
//          a room of four walls holding a doorway, a standard door open a quarter, a French, a
//          sliding, a pocket and a garage door and a window
//        editor_road edit <case path> <shots folder>
//          the form shows in the form entry view; Unprotect (40007) reopens it in the legacy
//          editor; the rectangle tool (33818) draws a rectangle with a drag; a drag and arrow
//          keys move it; Delete (33009) and the Delete key remove it, Undo (57643) and Redo
//          (57644) take it back and forth; the backstage's Save saves the case in place
//        editor_road reopen <case path> <shots folder>
//          the form shows in the form entry view again and Unprotect shows the saved shapes;
//          the drawing "Sketch" opened as the navigator opens a scene shows in the legacy editor
//        editor_road pictures <case path> <shots folder>
//          the drawing "Sketch" in the legacy editor; a PNG that another program (this one, run
//          as "clipboard") holds on the X clipboard is pasted (57637) as a picture; the picture
//          and then the sketch's rectangle are pressed, dragged and released through the X
//          server (xdotool), each drag one action that one Undo takes back
//        editor_road lines <case path> <shots folder>
//          the drawing "Sketch" of the lines fixture in the legacy editor: the arrow's red line
//          shows at its middle; the arrow is pressed on its outline, dragged and released through
//          the X server, one action that one Undo takes back; the case is saved
//        editor_road point-dialog <case path> <shots folder>
//          the drawing "Sketch" of the lines fixture in the legacy editor: the arrow, selected
//          with a click, has its end handle pressed with Shift, Ctrl and the right button
//          through the X server; the "Point Position" dialog shows the end, takes typed values
//          and Enter: the end moves there as one action that one Undo takes back; the case is
//          saved
//        editor_road draw <case path> <shots folder>
//          the drawing "Sketch" in the legacy editor: the line tool (33811) draws a line with a
//          drag through the X server, a click selects it and typing gives it the label "Gate";
//          the callout tool (33803) draws a callout's leader with a drag and its note popup takes
//          "Exit B" and Enter; the case is saved
//        editor_road reopen-drawn <case path> <shots folder>
//          the drawing "Sketch" of the saved case shows its line and callout ("reopened" lines)
//        editor_road plan <case path> <shots folder>
//          the drawing "Sketch" of the plan fixture in the legacy editor: the polygon clicked
//          through the X server is selected, "Convert to a Structure" (33249) makes it a
//          structure of six walls in one action, the arrow keys through the X server nudge it and
//          Rotate Left 90 (33152) turns it, one action each; Undo and Redo take all of it back
//          and forth; the case is saved
//        editor_road reopen-plan <case path> <shots folder>
//          the drawing "Sketch" of the saved case shows its structure ("reopened" line)
//        editor_road doors <case path> <shots folder>
//          the drawing "Sketch" of the doors fixture in the legacy editor: the room shows its
//          openings, the open standard door's leaf drawn where the door says it lies; the case is
//          saved
//        editor_road crater <case path> <shots folder>
//          the drawing "Sketch" in the legacy editor: the Blast Crater command (33832) draws a
//          crater with a drag through the X server, one action with its depth three quarters of
//          its height; a click on its outline selects it and the typed "7" labels its first
//          dimension line, one action; the case is saved
//        editor_road lasso <case path> <shots folder>
//          the drawing "Sketch" in the legacy editor: the lasso output command (33831) draws a
//          lasso with a drag through the X server, one action; the window shows its two buttons
//          above it ("drawn lasso" line); its Export button writes the area as a PNG through the
//          export prompt ("exported lasso area" line); Undo takes the lasso and its buttons away;
//          the case is saved
//        editor_road measurements <case path> <shots folder>
//          the drawing "Sketch" in the legacy editor with a station line and a triangulation
//          network on its layer: a click selects the line, a drag of its positive end handle
//          through the X server lengthens the arm as one action; the case is saved
//        editor_road reopen-measurements <case path> <shots folder>
//          the saved sketch shows the station line and the network ("reopened" line)
//        editor_road reopen-crater <case path> <shots folder>
//          the drawing "Sketch" of the saved case shows the crater and its label ("reopened" line)
//        editor_road artic <case path> <shots folder>
//          the drawing "Sketch" of the artic fixture (an arm figure's parts and joint markers):
//          Select All and Group (33351) make one articulated symbol, one action; the elbow's handle
//          dragged through the X server swings the upper arm with the forearm and the hand, one
//          action; Ctrl+Z takes it back and Redo brings it again; the case is saved
//        editor_road reopen-artic <case path> <shots folder>
//          the drawing "Sketch" of the saved case shows the symbol in its pose ("reopened" line)
//        editor_road clipboard <width> <height>
//          holds a PNG of that size on the X clipboard, prints "owner" and runs until ended
// Prints what it saw ("form entry <form>", "legacy editor <drawing>", "shapes <n>: <bounds>"
// after the save and after the reopen, "saved <path>", "sketch in the legacy editor"; on the
// pictures road "pasted", "hover", "dragged" and "undone" lines with the boxes; on the lines
// road a "line <class tag> <box>" line per line, "shown arrow", "dragged" and "undone"); a step
// that does not come within its time, a message box, or an unexpected state ends the run with
// status 3.
#include "RoadDriver.h"
#include "RoadFrame.h"
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "../support/FixtureFormset.h"
#include "../support/HeadlessDocuments.h"
#include "../support/SceneByCaption.h"
#include "model/cmd/ParentResources.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "settings/SettingKeysDisplay.h"
#include "frame/Caption.h"
#include "frame/NavigatorDialog.h"
#include "fw/core/StringTable.h"
#include "fw/ui/PopupMenu.h"
#include "resources/StringIds.h"
#include "app/BrowserServices.h"
#include "app/RasterizerClient.h"
#include "foundation/DiagramRasterizer.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "svgeditor/BrowserStartup.h"
#include "app/AppCommon.h"
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "editor/DrawingEditWnd.h"
#include "editor/EditPointDlg.h"
#include "editor/EditWndDropTarget.h"
#include "symbols/ui/SearchEdit.h"
#include "symbols/ui/SymbolBar.h"
#include "symbols/ui/SymbolDialog.h"
#include "editor/ViewDgmEditor.h"
#include "formviews/ViewFormEntry.h"
#include "formviews/WndFormEntry.h"
#include "frame/FrameCommon.h"
#include "frame/FrameContext.h"
#include "frame/FrameParts.h"
#include "frame/FramePropertiesBar.h"
#include "attribedit/PropertiesBar.h"
#include "attribedit/SAEngine.h"
#include "fw/ui/EditControl.h"
#include "frame/FrameRibbon.h"
#include "frame/MainFrames.h"
#include "frame/backstage/BackstageView.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/Backstage.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/Ribbon.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/figure/LnTerm.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/linear/LnParking.h"
#include "shapes/linear/LnTp.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/picture/Image.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/symbols/RSymb.h"
// Articulated symbols.
#include "shapes/artic/Artic.h"
// Counter tops.
#include "shapes/structures/CtrTop.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StripeTool.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "shapes/annotation/Crater.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "model/shape/Lasso.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallWindow.h"

namespace {

using namespace road;

constexpr wchar_t kFormsetFile[] = L"Sketch.tvfs";
// The fixture formset names a group's form page "<group> page".
constexpr wchar_t kFormGroup[] = L"Incident";
constexpr wchar_t kFormName[] = L"Incident page";
constexpr wchar_t kSketchName[] = L"Sketch";
constexpr wchar_t kFormLayer[] = L"Form Lines";
// The legacy-only scene type: such a drawing opens in the legacy editor directly.
constexpr int kSceneLegacyOnly = 9;

// The ribbon's commands.
constexpr unsigned kCmdUnprotect = 40007;
constexpr unsigned kCmdRectangleTool = 33818;
constexpr unsigned kCmdDelete = 33009;
constexpr unsigned kCmdUndo = 57643;
constexpr unsigned kCmdRedo = 57644;
constexpr unsigned kCmdPaste = 57637;
constexpr unsigned kCmdLineTool = 33811;
constexpr unsigned kCmdCalloutTool = 33803;
constexpr unsigned kCmdParkingStallsTool = 33815;
constexpr unsigned kCmdStripeTool = 33822;
constexpr unsigned kCmdStraightStreetTool = 33430;
constexpr unsigned kCmdToMultipleArc = 33245;
constexpr unsigned kCmdToStructure = 33249;
constexpr unsigned kCmdRotateLeft90 = 33152;
constexpr unsigned kCmdGroup = 33351;
constexpr unsigned kCmdUngroup = 33356;
constexpr unsigned kCmdSelectAll = 57642;
// Commands no ribbon button carries (the Blast Crater button is the KOL edition's only).
constexpr unsigned kCmdBlastCraterTool = 33832;
// The lasso output tool ("Add Lasso Area").
constexpr unsigned kCmdLassoOutputTool = 33831;
constexpr unsigned kCmdStructureTool = 33829;
constexpr unsigned kCmdMeasuringTapeTool = 33812;
// What the road types: the line's label and the callout's note.
constexpr char kLineLabel[] = "Gate";
constexpr char kCalloutNote[] = "Exit B";

// The pasted picture's pixel size; one pixel a device pixel.
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 100;

std::string Text(const LRect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

std::string Text(const SPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

LRect Shifted(const LRect& r, std::int32_t dx, std::int32_t dy) {
  return LRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

QString g_shots;

// The window as the display shows it: what the editor drew straight onto its image (the XOR
// outline of a drag) is there, which a fresh paint of the widget would not have.
void Shoot(QWidget* widget, const char* name) {
  Expect(widget != nullptr && widget->isWindow(), std::string("a window for ") + name);
  // What the window still lays out and paints.
  QTest::qWait(300);
  const QString path = g_shots + QLatin1Char('/') + QLatin1String(name);
  QScreen* screen = widget->screen();
  if (screen == nullptr || !screen->grabWindow(widget->winId()).save(path, "PNG"))
    Die("cannot save " + Utf8(path));
}

// ---- The frame and its editors ----

kDrawing* Scene(const wchar_t* name) {
  kWrkBk* workbook = Document() != nullptr ? Document()->GetWorkbook() : nullptr;
  return workbook != nullptr ? test::SceneByCaption(*workbook, name) : nullptr;
}

// The frame's active object is the scene of that caption.
bool ShowsScene(const wchar_t* caption) {
  const kDrawing* scene = Scene(caption);
  return scene != nullptr && Frame()->ActiveObjectName() == scene->GetName();
}

bool Shown(QWidget* widget) { return widget != nullptr && widget->isVisible(); }

CViewDgmEditor* LegacyView() {
  return dynamic_cast<CViewDgmEditor*>(Frame()->View(editor_kind::kLegacyDrawing));
}

// The editor window's widget as the legacy view's widget tree holds it: named by its control id
// (the attachment view's image pane has the same id).
QWidget* EditorWidget() {
  CViewDgmEditor* view = LegacyView();
  QWidget* own = view != nullptr ? view->Widget() : nullptr;
  return own != nullptr ? own->findChild<QWidget*>(QString::number(CViewDgmEditor::kEditorId))
                        : nullptr;
}

kDrawingEditWnd& Editor() {
  CViewDgmEditor* view = LegacyView();
  Expect(view != nullptr, "the legacy editor view (editor kind 4) is registered");
  Expect(EditorWidget() == view->Editor().Widget(), "window 4116 is the view's editor window");
  return view->Editor();
}

bool ShowsKind(int kind) {
  CFrameCommon* frame = Frame();
  return frame != nullptr && frame->ActiveEditorKind() == kind &&
         frame->GetActiveView() == frame->View(kind);
}

// The form in the form entry view, the legacy editor hidden.
void ExpectFormEntry() {
  CFrameCommon* frame = Frame();
  Expect(Scene(kFormName) != nullptr && frame->ActiveObjectName() == Scene(kFormName)->GetName(),
         "the form entry view shows the first form");
  auto* view = dynamic_cast<CViewFormEntry*>(frame->View(editor_kind::kFormEntry));
  Expect(view != nullptr, "the form entry view is the program's");
  Expect(Shown(view->Widget()), "the form entry view shows");
  kDrawing* shown = view->Form().Qry_FormDrawing();
  Expect(shown != nullptr && shown == Scene(kFormName),
         "the form entry window holds the first form");
  Expect(LegacyView() != nullptr && !Shown(LegacyView()->Widget()) && !Shown(EditorWidget()),
         "the legacy editor is hidden");
  std::printf("form entry %s\n", fw::WideToUtf8(shown->Qry_Caption()).c_str());
}

// The drawing in the legacy editor: window 4116 shows, bound to the drawing of the case.
void ExpectLegacyEditor(const wchar_t* name) {
  kDrawing* drawing = Scene(name);
  Expect(drawing != nullptr, "the case holds " + fw::WideToUtf8(name));
  Expect(Frame()->ActiveObjectId() == std::to_wstring(drawing->Qry_Id()),
         "the frame's active object is " + fw::WideToUtf8(name));
  Expect(Shown(EditorWidget()), "window 4116 shows");
  Expect(Editor().Drawing() == drawing, "the editor window is bound to " + fw::WideToUtf8(name));
  Expect(Editor().Document() == Document(), "the editor window is bound to the case");
  Expect(!Shown(Frame()->View(editor_kind::kFormEntry)->Widget()), "the form entry view hides");
  std::printf("legacy editor %s\n", fw::WideToUtf8(name).c_str());
}

// ---- The ribbon ----

bool Enabled(unsigned id) {
  return Frame()->QueryCommandState(id, fw::ui::CommandState::Element::kButton).enabled;
}

// The command of a ribbon button, as the button's click sends it to the frame.
void Click(unsigned id) {
  fw::ui::RibbonBar* bar = Frame()->Ribbon()->Bar();
  Expect(bar->FindControl(id) != nullptr, "the ribbon has a button " + std::to_string(id));
  bar->SendCommand(id);
}

// The same for a command whose state the frame's routing gives as enabled.
void Ribbon(unsigned id) {
  Expect(Enabled(id), "command " + std::to_string(id) + " is enabled");
  Click(id);
}

// A command no ribbon button carries, sent to the frame as a menu item or an accelerator sends
// it, once the frame's routing gives it as enabled.
void Command(unsigned id) {
  Expect(Enabled(id), "command " + std::to_string(id) + " is enabled");
  Frame()->SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(id, 0), 0);
}

// ---- The drawing under the editor ----

kLayer& ActiveLayer() {
  kLayer* layer = Editor().Drawing()->Qry_ActiveLayer();
  Expect(layer != nullptr, "the drawing has an active layer");
  return *layer;
}

std::vector<kShape*> Shapes() {
  std::vector<kShape*> shapes;
  for (const auto& member : ActiveLayer().Manager().Members()) shapes.push_back(member.get());
  return shapes;
}

kShape* FindShape(std::int32_t id) {
  kShape* shape = nullptr;
  return ActiveLayer().Manager().Lookup(id, shape) ? shape : nullptr;
}

// The figure's own rectangle (the shape's bound adds the line); a line's outline rectangle.
LRect Box(const kShape* shape) {
  if (const auto* line = dynamic_cast<const kLnWrap*>(shape))
    return line->Outline().Qry_BoundRect();
  if (const auto* structure = dynamic_cast<const scStructure*>(shape))
    return structure->Qry_BoundRect();
  const auto* wrap = dynamic_cast<const kCfWrap*>(shape);
  Expect(wrap != nullptr, "a figure shape");
  return wrap->Figure()->Qry_BoundRect();
}

std::size_t Actions() { return Editor().Drawing()->History().Qry_Count(); }

// The actions Undo can take back (an action after an undo drops the undone one).
std::size_t Undoable() {
  const kCmdHistory& history = Editor().Drawing()->History();
  const int position = history.Qry_UndoPosition();
  return position < 0 ? 0 : history.Qry_Count() - static_cast<std::size_t>(position);
}

// "shapes <n>: <box> ..." of the active layer, in order.
std::string ShapesLine() {
  const std::vector<kShape*> shapes = Shapes();
  std::string line = "shapes " + std::to_string(shapes.size()) + ":";
  for (const kShape* shape : shapes) line += " " + Text(Box(shape));
  return line;
}

// ---- Mouse and keys on the editor window ----

QPoint Device(const SPoint& point) {
  const fw::Point device = Editor().ToDevice(point);
  return {device.x, device.y};
}

SPoint Logical(QPoint point) { return Editor().ToLogical(fw::Point{point.x(), point.y()}); }

void Press(QPoint at) { QTest::mousePress(EditorWidget(), Qt::LeftButton, Qt::NoModifier, at); }
void MoveTo(QPoint at) { QTest::mouseMove(EditorWidget(), at); }
void Release(QPoint at) { QTest::mouseRelease(EditorWidget(), Qt::LeftButton, Qt::NoModifier, at); }

void Key(Qt::Key key) { QTest::keyClick(EditorWidget(), key); }

// ---- The editing road ----

struct Edits {
  std::int32_t rectangle = 0;
  LRect box;
  std::vector<LRect> boxes;  // the form's boxes before the rectangle
  // Before the width typed into the properties bar.
  std::uint16_t lineWidth = 0;
  std::size_t actions = 0;
  // The rectangle's record before the property sheet.
  std::vector<std::uint8_t> beforeSheet;
  bool sheetShown = false;
  bool textDialogShown = false;
};

// A box of the form covers none of the rectangle's corners.
bool Clear(const std::vector<LRect>& boxes, const LRect& r) {
  for (const LRect& b : boxes) {
    if (r.left <= b.right && b.left <= r.right && r.bottom <= b.top && b.bottom <= r.top)
      return false;
  }
  return true;
}

void DrawRectangle(Edits& edits) {
  for (const kShape* shape : Shapes()) edits.boxes.push_back(Box(shape));
  const std::size_t actions = Actions();
  Click(kCmdRectangleTool);
  Expect(ActiveLayer().Qry_ToolId() == static_cast<std::int32_t>(kCmdRectangleTool),
         "the rectangle tool is the layer's tool");
  Expect(
      Frame()->QueryCommandState(kCmdRectangleTool, fw::ui::CommandState::Element::kButton).checked,
      "the ribbon shows the rectangle tool checked");

  // The first place, left to right and top to bottom, where a fifth of the window each way
  // is clear of the boxes.
  const QSize size = EditorWidget()->size();
  QPoint from;
  QPoint to;
  LRect expected;
  bool found = false;
  for (int y = 1; y <= 6 && !found; ++y) {
    for (int x = 1; x <= 6 && !found; ++x) {
      from = QPoint(size.width() * x / 10, size.height() * y / 10);
      to = from + QPoint(size.width() / 5, size.height() / 5);
      const SPoint a = Logical(from);
      const SPoint b = Logical(to);
      expected =
          LRect{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
      found = Clear(edits.boxes, expected);
    }
  }
  Expect(found, "a place on the window clear of the boxes");
  Press(from);
  MoveTo(from + QPoint(5, 5));
  MoveTo((from + to) / 2);
  MoveTo(to);
  Release(to);

  const std::vector<kShape*> shapes = Shapes();
  Expect(shapes.size() == edits.boxes.size() + 1, "the drag drew one shape");
  Expect(ActiveLayer().Qry_ToolShape() == nullptr, "the finished tool let its shape go");
  Expect(Actions() == actions + 1, "the rectangle is one action");
  edits.rectangle = shapes.back()->Qry_Id();
  edits.box = Box(shapes.back());
  Expect(edits.box == expected,
         "the rectangle " + Text(edits.box) + " spans the drag " + Text(expected));
  std::printf("drawn %s\n", Text(edits.box).c_str());
}

void MoveByDrag(Edits& edits) {
  const std::size_t actions = Actions();
  // Pressed on the rectangle's left edge a quarter of the way up, away from its handles.
  const QPoint from =
      Device(SPoint(edits.box.left, edits.box.bottom + (edits.box.top - edits.box.bottom) / 4));
  // The drag starts with the first move and goes from there.
  const QPoint start = from + QPoint(-3, 2);
  const QPoint to = from + QPoint(-60, 40);
  const SPoint a = Logical(start);
  const SPoint b = Logical(to);
  Press(from);
  MoveTo(start);
  MoveTo(from + QPoint(-30, 20));
  MoveTo(to);
  // The picture while the button is still held: the outline follows the pointer.
  Shoot(Frame()->Widget(), "editor-move-drag.png");
  Expect(Actions() == actions, "the move is no action before the release");
  Release(to);
  const LRect moved = Shifted(edits.box, b.x - a.x, b.y - a.y);
  Expect(Box(FindShape(edits.rectangle)) == moved, "the drag moved the rectangle to " +
                                                       Text(moved) + ", not to " +
                                                       Text(Box(FindShape(edits.rectangle))));
  Expect(Actions() == actions + 1, "the move is one action");
  for (std::size_t i = 0; i < edits.boxes.size(); ++i)
    Expect(Box(Shapes()[i]) == edits.boxes[i], "the other boxes stay");
  edits.box = moved;
  std::printf("dragged %s\n", Text(edits.box).c_str());
}

void MoveByKeys(Edits& edits) {
  const std::size_t actions = Actions();
  // One step is a pixel's logical units, rounded up.
  const auto step = static_cast<std::int32_t>(std::ceil(Editor().Dc().luPerPixel));
  Expect(step >= 1, "a step of at least one unit");
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up})
    Key(key);
  const LRect moved = Shifted(edits.box, 3 * step, 2 * step);
  Expect(Box(FindShape(edits.rectangle)) == moved, "the arrow keys moved the rectangle to " +
                                                       Text(moved) + ", not to " +
                                                       Text(Box(FindShape(edits.rectangle))));
  // A run of nudges one way is one action: Undo takes the two steps up back, Redo does them.
  Expect(Actions() == actions + 2,
         "the nudges are two actions, not " + std::to_string(Actions() - actions));
  Ribbon(kCmdUndo);
  Expect(Box(FindShape(edits.rectangle)) == Shifted(edits.box, 3 * step, 0),
         "Undo took back the run of Up keys");
  Ribbon(kCmdRedo);
  Expect(Box(FindShape(edits.rectangle)) == moved, "Redo moved the rectangle up again");
  edits.box = moved;
  std::printf("keys %s\n", Text(edits.box).c_str());
}

// Delete from the ribbon and with the key, each undone and redone from the ribbon.
void DeleteUndoRedo(const Edits& edits) {
  const auto present = [&edits] {
    kShape* shape = FindShape(edits.rectangle);
    return shape != nullptr && Box(shape) == edits.box && Shapes().size() == edits.boxes.size() + 1;
  };
  const auto gone = [&edits] {
    return FindShape(edits.rectangle) == nullptr && Shapes().size() == edits.boxes.size();
  };
  Expect(present(), "the rectangle before the delete");
  Ribbon(kCmdDelete);
  Expect(gone(), "Delete (33009) removed the rectangle");
  Ribbon(kCmdUndo);
  Expect(present(), "Undo brought the rectangle back in its place");
  Expect(Enabled(kCmdRedo), "Redo is enabled after an undo");
  Ribbon(kCmdRedo);
  Expect(gone(), "Redo removed the rectangle again");
  Ribbon(kCmdUndo);
  Expect(present(), "Undo brought it back once more");

  ActiveLayer().Manager().Select(*FindShape(edits.rectangle));
  Key(Qt::Key_Delete);
  Expect(gone(), "the Delete key removed the rectangle");
  Ribbon(kCmdUndo);
  Expect(present(), "Undo brought the rectangle back after the Delete key");
  Shoot(Frame()->Widget(), "editor-after-undo.png");
  std::printf("deleted, undone and redone\n");
}

// ---- The properties bar ----

// The frame's properties bar and its panel (the property bar for the selection), or null.
CPropertiesBar* PropertiesBar() {
  auto* part = dynamic_cast<FramePropertiesBar*>(Frame()->PropertiesBar());
  return part != nullptr ? &part->Bar() : nullptr;
}
kSAEngine* PropertyPanel() {
  CPropertiesBar* bar = PropertiesBar();
  return bar != nullptr ? dynamic_cast<kSAEngine*>(bar->Panel()) : nullptr;
}

std::uint16_t OwnLineWidth(std::int32_t id) {
  kShape* shape = FindShape(id);
  Expect(shape != nullptr, "the rectangle is there");
  int inherited = 0;
  return Editor().Drawing()->Qry_EffectiveLineWidth({ActiveLayer().GetId(), shape->Qry_Id()},
                                                    inherited);
}

void RunTool(const QString& tool, const QStringList& arguments);

// The rectangle clicked through the X server: the bar follows the selection at the program's
// next idle refresh.
void SelectForPropertiesBar(Edits& edits) {
  CPropertiesBar* bar = PropertiesBar();
  Expect(bar != nullptr && Shown(bar->Widget()), "the properties bar shows under the editor");
  Expect(bar->Panel() == nullptr && bar->StatusShown(),
         "without a selection the bar shows its status line");
  Shoot(Frame()->Widget(), "editor-bar-status.png");
  // Clicked on its left edge a quarter of the way up.
  const LRect box = Box(FindShape(edits.rectangle));
  const QPoint edge = EditorWidget()->mapToGlobal(
      Device(SPoint(box.left, box.bottom + (box.top - box.bottom) / 4)));
  RunTool("xdotool", {"mousemove", QString::number(edge.x()), QString::number(edge.y()), "sleep",
                      "0.2", "click", "1", "sleep", "0.3"});
  Expect(ActiveLayer().Manager().Qry_IsSelected(edits.rectangle), "the click selected it");
}

// "4 pt" typed into the line width field (4228) and Enter pressed, through the X server.
void TypeLineWidth(Edits& edits) {
  kSAEngine* panel = PropertyPanel();
  Expect(panel->ClassKeys() == std::vector<std::wstring>{L"kCfWrap"}, "the panel of kCfWrap");
  fw::ui::Window* field = panel->Control(4228);
  Expect(field != nullptr && Shown(field->Widget()), "the panel has the line width field 4228");
  edits.lineWidth = OwnLineWidth(edits.rectangle);
  edits.actions = Undoable();
  const QPoint centre = field->Widget()->mapToGlobal(field->Widget()->rect().center());
  // A triple click selects what the field shows; "type" takes the rest of its command line.
  RunTool("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                      "sleep", "0.2", "click", "--repeat", "3", "1", "sleep", "0.2"});
  RunTool("xdotool", {"type", "--delay", "40", "4 pt"});
  auto* edit = dynamic_cast<fw::ui::EditControl*>(field);
  Expect(edit != nullptr && edit->Text() == L"4 pt", "the field holds the typed width");
  Expect(OwnLineWidth(edits.rectangle) == edits.lineWidth, "typing alone changes nothing");
  RunTool("xdotool", {"key", "Return", "sleep", "0.3"});
}

// The width changed in one action with the focus back in the drawing; Undo restores it.
void UndoLineWidth(const Edits& edits) {
  Expect(Undoable() == edits.actions + 1, "the width is one action");
  Expect(Editor().Widget()->hasFocus(), "Enter gave the focus back to the drawing");
  Shoot(Frame()->Widget(), "editor-bar-panel.png");
  std::printf("line width %u -> %u in the properties bar\n", edits.lineWidth,
              OwnLineWidth(edits.rectangle));
  Ribbon(kCmdUndo);
  Expect(OwnLineWidth(edits.rectangle) == edits.lineWidth, "Undo restored the line width");
}

// ---- The text dialog and the property sheet through the X server ----

// The modal dialogs and the context menu run loops of their own, which the road's steps never
// see: a timer of the program's loop acts once a window of the title shows (a menu: once a
// popup shows).
void WhenShown(const QString& title, bool popup, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(200);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, title, popup, act] {
    QWidget* shown = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    if (shown == nullptr || !shown->isVisible()) return;
    if (!popup && shown->windowTitle() != title) return;
    timer->stop();
    timer->deleteLater();
    act(shown);
  });
  timer->start();
}

void ClickScreen(QPoint at, int clicks = 1) {
  RunTool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2",
                      "click", "--repeat", QString::number(clicks), "1", "sleep", "0.4"});
}

QPoint ScreenCentre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

QPushButton* Button(QWidget* dialog, const QString& text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->isVisible() && button->text().remove('&') == text) return button;
  }
  return nullptr;
}

// The rectangle's edge, as SelectForPropertiesBar clicks it.
QPoint RectangleEdge(const Edits& edits) {
  const LRect box = Box(FindShape(edits.rectangle));
  return EditorWidget()->mapToGlobal(
      Device(SPoint(box.left, box.bottom + (box.top - box.bottom) / 4)));
}

// A double click on the rectangle opens the plain text dialog; the typed text and OK are one
// action.
void EditTextByDoubleClick(Edits& edits) {
  const std::size_t actions = Undoable();
  WhenShown("Edit Text", false, [&edits](QWidget* dialog) {
    edits.textDialogShown = true;
    RunTool("xdotool", {"type", "--delay", "50", "Door"});
    Shoot(dialog, "editor-text-dialog.png");
    QPushButton* ok = Button(dialog, "OK");
    Expect(ok != nullptr, "the text dialog has OK");
    ClickScreen(ScreenCentre(ok));
  });
  ClickScreen(RectangleEdge(edits), 2);
  Expect(QTest::qWaitFor([&edits] { return edits.textDialogShown && Modal() == nullptr; }, 10000),
         "the double click showed the text dialog");
  Expect(FindShape(edits.rectangle)->GetStyle().Qry_Text() != nullptr &&
             FindShape(edits.rectangle)->GetStyle().Qry_Text()->TheText == L"Door",
         "the typed text is the rectangle's");
  Expect(Undoable() == actions + 1, "the text is one action");
  std::printf("text dialog: Door\n");
}

// With "SimpleTextEdit" 0 the double click opens the formatted editor: " 2" typed at the end of
// the text in place, OK.
void EditTextInTheFormattedEditor(Edits& edits) {
  const std::size_t actions = Undoable();
  Expect(setting::kSimpleTextEdit.Set(0), "SimpleTextEdit can be set to 0");
  bool shown = false;
  WhenShown("Edit Text", false, [&shown](QWidget* dialog) {
    shown = true;
    RunTool("xdotool", {"key", "ctrl+End", "sleep", "0.2", "type", "--delay", "50", " 2"});
    Shoot(dialog, "editor-text-formatted.png");
    QPushButton* ok = Button(dialog, "OK");
    Expect(ok != nullptr, "the formatted editor has OK");
    ClickScreen(ScreenCentre(ok));
  });
  ClickScreen(RectangleEdge(edits), 2);
  Expect(QTest::qWaitFor([&shown] { return shown && Modal() == nullptr; }, 10000),
         "the double click showed the formatted editor");
  Expect(setting::kSimpleTextEdit.Set(1), "SimpleTextEdit back to 1");
  const ksText* text = FindShape(edits.rectangle)->GetStyle().Qry_Text();
  Expect(text != nullptr && text->TheText == L"Door 2",
         "the formatted editor's text is the rectangle's, not \"" +
             (text != nullptr ? fw::WideToUtf8(text->TheText) : std::string()) + "\"");
  Expect(Undoable() == actions + 1, "the formatted text is one action");
  std::printf("formatted editor: Door 2\n");
}

// Every page of the sheet pictured; the interior page's list set to "Blend Border to Border"
// with the keyboard; OK.
void SheetRoad(QWidget* sheet, Edits& edits) {
  edits.sheetShown = true;
  auto* tabs = sheet->findChild<QTabWidget*>();
  Expect(tabs != nullptr && tabs->count() == 4, "the sheet shows four pages");
  int interior = -1;
  for (int i = 0; i < tabs->count(); ++i) {
    const QString name = tabs->tabText(i).remove('&');
    if (name == "Interior") interior = i;
    const QRect tab = tabs->tabBar()->tabRect(i);
    ClickScreen(tabs->tabBar()->mapToGlobal(tab.center()));
    Expect(tabs->currentIndex() == i, "a click shows page " + Utf8(name));
    Shoot(sheet, ("editor-sheet-" + name.toLower().toStdString() + ".png").c_str());
  }
  Expect(interior >= 0, "the sheet has the Interior page");
  ClickScreen(tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(interior).center()));
  QComboBox* fills = nullptr;
  for (QComboBox* box : tabs->widget(interior)->findChildren<QComboBox*>()) {
    if (box->isVisible() && box->findText("Blend Border to Border") >= 0) fills = box;
  }
  Expect(fills != nullptr, "the interior page lists \"Blend Border to Border\"");
  const int wanted = fills->findText("Blend Border to Border");
  ClickScreen(ScreenCentre(fills));
  QStringList keys{"key", "--delay", "80", "Home"};
  for (int i = 0; i < wanted; ++i) keys << "Down";
  keys << "Return";
  RunTool("xdotool", keys);
  Expect(fills->currentIndex() == wanted, "the keys chose \"Blend Border to Border\"");
  Shoot(sheet, "editor-sheet-blend.png");
  QPushButton* ok = Button(sheet, "OK");
  Expect(ok != nullptr, "the sheet has OK");
  ClickScreen(ScreenCentre(ok));
}

// Properties... of the rectangle's context menu runs the sheet: OK stores the blend in one
// action whose undo gives the bytes back.
void BlendThroughTheSheet(Edits& edits) {
  edits.beforeSheet = *kShape::SerializeToMemory(*FindShape(edits.rectangle));
  const std::size_t actions = Undoable();
  WhenShown("", true, [&edits](QWidget* menu) {
    auto* popup = qobject_cast<QMenu*>(menu);
    Expect(popup != nullptr, "the right click shows a menu");
    QAction* properties = nullptr;
    for (QAction* action : popup->actions()) {
      if (action->text().remove('&') == "Properties...") properties = action;
    }
    Expect(properties != nullptr, "the menu holds Properties...");
    WhenShown("Shape Properties", false, [&edits](QWidget* sheet) { SheetRoad(sheet, edits); });
    ClickScreen(popup->mapToGlobal(popup->actionGeometry(properties).center()));
  });
  const QPoint edge = RectangleEdge(edits);
  RunTool("xdotool", {"mousemove", QString::number(edge.x()), QString::number(edge.y()), "sleep",
                      "0.2", "click", "3", "sleep", "0.4"});
  Expect(QTest::qWaitFor([&edits] { return edits.sheetShown && Modal() == nullptr; }, 20000),
         "Properties... showed the sheet");
  kShape* shape = FindShape(edits.rectangle);
  const ksFill* fill = shape->GetStyle().Qry_Fill();
  GradientTransitionList stops;
  Expect(fill != nullptr && fill->Pattern == 5 && fill->Qry_Transitions(stops) && stops.size() == 2,
         "the rectangle is filled border to border with two stops");
  Expect(Undoable() == actions + 1, "the sheet is one action");
  Ribbon(kCmdUndo);
  Expect(*kShape::SerializeToMemory(*FindShape(edits.rectangle)) == edits.beforeSheet,
         "Undo gave the rectangle's bytes back");
  std::printf("sheet blend with %zu stops, undone\n", stops.size());
}

// ---- The pictures road: input through the X server ----

// Runs the tool with the arguments and waits for it while the program goes on taking its input.
void RunTool(const QString& tool, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(tool);
  Expect(!path.isEmpty(), Utf8(tool) + " on PATH");
  QProcess process;
  process.start(path, arguments);
  Expect(process.waitForStarted(), Utf8(tool) + " starts");
  Expect(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 20000),
         Utf8(tool) + " ends");
  Expect(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
         Utf8(tool) + " succeeds: " + process.readAllStandardError().toStdString());
}

// The pointer of the X server moves to the point of the editor window (xdotool): as a person
// moves the mouse.
QStringList PointerTo(QPoint at) {
  const QPoint screen = EditorWidget()->mapToGlobal(at);
  return {"mousemove", QString::number(screen.x()), QString::number(screen.y()), "sleep", "0.15"};
}

// Pressed at from and moved to start, through the X server; once the drag has begun there
// (started, a predicate of the road), moved through the points and released at the last. The
// first move is where the drag starts from, so it is taken before the others come (a busy
// program may take a run of queued moves as one).
void XDrag(QPoint from, QPoint start, const std::vector<QPoint>& moves,
           const std::function<bool()>& started) {
  RunTool("xdotool",
          PointerTo(from) + QStringList{"mousedown", "1", "sleep", "0.15"} + PointerTo(start));
  Expect(QTest::qWaitFor(started, 5000), "the drag began with the first move");
  QStringList arguments;
  for (const QPoint& at : moves) arguments << PointerTo(at);
  arguments << "mouseup"
            << "1"
            << "sleep"
            << "0.15";
  RunTool("xdotool", arguments);
}

// Holds a PNG on the X clipboard from a process of its own, as an image viewer would; ended
// with the road.
class ClipboardOwner {
 public:
  ClipboardOwner() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(),
                   {"clipboard", QString::number(kPictureWidth), QString::number(kPictureHeight)});
    Expect(process_.waitForStarted(), "the clipboard owner starts");
    Expect(QTest::qWaitFor([this] { return process_.canReadLine(); }, 20000) &&
               process_.readLine().trimmed() == "owner",
           "the clipboard owner holds the picture");
  }
  ~ClipboardOwner() {
    process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
};

kImage* FindPicture() {
  for (kShape* shape : Shapes()) {
    if (auto* picture = dynamic_cast<kImage*>(shape)) return picture;
  }
  return nullptr;
}

QPoint Centre(const LRect& box) {
  return Device(
      SPoint(box.left + (box.right - box.left) / 2, box.bottom + (box.top - box.bottom) / 2));
}

bool InsideEditor(QPoint at) { return EditorWidget()->rect().adjusted(8, 8, -8, -8).contains(at); }

// The PNG another program offers is pasted as a picture at natural size, selected.
std::int32_t PastePicture() {
  const std::size_t actions = Undoable();
  const std::size_t before = Shapes().size();
  ClipboardOwner owner;
  Expect(QTest::qWaitFor(
             [] {
               const QMimeData* data = QGuiApplication::clipboard()->mimeData();
               return data != nullptr && data->hasFormat("image/png");
             },
             10000),
         "the X clipboard offers image/png");
  Ribbon(kCmdPaste);
  Expect(Shapes().size() == before + 1, "the paste added one shape");
  kImage* picture = FindPicture();
  Expect(picture != nullptr, "the pasted shape is a picture");
  Expect(Undoable() == actions + 1, "the paste is one action");
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{picture->Qry_Id()},
         "the pasted picture is selected");
  const LRect box = Box(picture);
  const QPoint size = Device(SPoint(box.right, box.bottom)) - Device(SPoint(box.left, box.top));
  Expect(std::abs(size.x() - kPictureWidth) <= 1 && std::abs(size.y() - kPictureHeight) <= 1,
         "the picture shows at its natural size, not " + std::to_string(size.x()) + " x " +
             std::to_string(size.y()));
  std::printf("pasted picture %s\n", Text(box).c_str());
  return picture->Qry_Id();
}

// The pointer over a corner handle of the selected picture, no button held: the handle's
// cross cursor (the layer looks for handles under every move).
void HoverOverHandle(std::int32_t id) {
  const LRect box = Box(FindShape(id));
  const QPoint corner = Device(SPoint(box.left, box.top)) - QPoint(4, 4);
  EditorWidget()->setCursor(Qt::ArrowCursor);
  RunTool("xdotool", PointerTo(corner + QPoint(20, 20)) + PointerTo(corner));
  Expect(QTest::qWaitFor([] { return EditorWidget()->cursor().shape() == Qt::CrossCursor; }, 5000),
         "the handle's cross cursor shows, not cursor shape " +
             std::to_string(EditorWidget()->cursor().shape()));
  std::printf("hover cross cursor\n");
}

// The shape pressed at from and dragged through the X server: one action, moved by the way the
// pointer went from its first move on; one Undo puts it back.
void DragThroughDisplay(const char* what, std::int32_t id, QPoint from, const char* shot) {
  const LRect box = Box(FindShape(id));
  const std::size_t actions = Undoable();
  const QPoint start = from + QPoint(1, 1);
  const QPoint to = from + QPoint(60, 40);
  Expect(InsideEditor(from) && InsideEditor(to), std::string(what) + " is on the window");
  XDrag(from, start, {from + QPoint(20, 14), from + QPoint(40, 27), to},
        [id] { return FindShape(id)->Qry_IsTracking(); });
  Expect(QTest::qWaitFor([&] { return Undoable() == actions + 1; }, 5000),
         std::string("the drag of the ") + what + " is one action, not " +
             std::to_string(Undoable() - actions));
  const SPoint a = Logical(start);
  const SPoint b = Logical(to);
  const LRect moved = Shifted(box, b.x - a.x, b.y - a.y);
  Expect(Box(FindShape(id)) == moved, std::string("the drag moved the ") + what + " to " +
                                          Text(moved) + ", not to " + Text(Box(FindShape(id))));
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id},
         std::string("the dragged ") + what + " is selected");
  Shoot(Frame()->Widget(), shot);
  std::printf("dragged %s %s\n", what, Text(moved).c_str());
  Ribbon(kCmdUndo);
  Expect(Box(FindShape(id)) == box, std::string("one Undo put the ") + what + " back");
  std::printf("undone %s %s\n", what, Text(box).c_str());
}

void PictureRoad() {
  const std::int32_t picture = PastePicture();
  Shoot(Frame()->Widget(), "picture-pasted.png");
  HoverOverHandle(picture);
  DragThroughDisplay("picture", picture, Centre(Box(FindShape(picture))), "picture-dragged.png");
  // The sketch's rectangle, not selected: pressed on its left edge a quarter of the way up.
  kShape* rectangle = nullptr;
  for (kShape* shape : Shapes()) {
    if (dynamic_cast<kImage*>(shape) == nullptr) rectangle = shape;
  }
  Expect(rectangle != nullptr, "the sketch holds its rectangle");
  const LRect box = Box(rectangle);
  DragThroughDisplay("figure", rectangle->Qry_Id(),
                     Device(SPoint(box.left, box.bottom + (box.top - box.bottom) / 4)),
                     "figure-dragged.png");
}

// The sketch's lines drawn where they lie: the red arrow's pixels at its middle, the label, heads
// and dimension text on the window; the arrow pressed on its outline and dragged is one action
// that one Undo takes back.
void ShowAndDragLines() {
  Expect(Shapes().size() == 4, "the sketch holds its four lines");
  kLnWrap* arrow = nullptr;
  for (kShape* shape : Shapes()) {
    auto* line = dynamic_cast<kLnWrap*>(shape);
    Expect(line != nullptr, "every shape of the sketch is a line");
    std::printf("line %s %s\n", fw::WideToUtf8(line->Outline().Qry_ClassTag()).c_str(),
                Text(Box(line)).c_str());
    if (line->Outline().Qry_ClassTag() == L"line" && !line->Qry_ShowsDimension()) arrow = line;
  }
  Expect(arrow != nullptr, "the sketch holds the arrow");
  const SPoint middle = arrow->Outline().Qry_MidPoint();
  const QPoint at = Device(middle);
  QTest::qWait(300);
  const QImage shown = EditorWidget()->grab().toImage();
  int red = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    const QColor pixel = shown.pixelColor(at + QPoint(0, dy));
    if (pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80) ++red;
  }
  Expect(red > 0, "the arrow's red line shows at its middle");
  Shoot(Frame()->Widget(), "lines-shown.png");
  std::printf("shown arrow at %d,%d\n", at.x(), at.y());
  DragThroughDisplay("line", arrow->Qry_Id(), at, "line-dragged.png");
}

// The shapes of the sketch that are no figure shape, as "<class> <text>" lines.
std::string DrawnLine(const kShape& shape) {
  return std::string(shape.GetRuntimeClass()->name) + " " + fw::WideToUtf8(shape.Qry_Text());
}

// A place of the window clear of the sketch's shapes: a tenth of the way in from the left, at
// the height given as a fraction.
QPoint ClearPlace(double height) {
  const QSize size = EditorWidget()->size();
  return {size.width() / 10, static_cast<int>(size.height() * height)};
}

// The line tool draws a line with a drag through the X server: one action; pressed again on its
// middle it is selected, and typing gives it its label, a keystroke an action.
void DrawLabelledLine() {
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  Click(kCmdLineTool);
  Expect(ActiveLayer().Qry_ToolId() == static_cast<std::int32_t>(kCmdLineTool),
         "the line tool is the layer's tool");
  const QPoint from = ClearPlace(0.2);
  const QPoint to = from + QPoint(EditorWidget()->width() / 3, 0);
  RunTool("xdotool", PointerTo(from) + QStringList{"mousedown", "1", "sleep", "0.15"} +
                         PointerTo(from + QPoint(10, 0)) + PointerTo((from + to) / 2) +
                         PointerTo(to) + QStringList{"mouseup", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 5000),
         "the drag drew one shape");
  auto* line = dynamic_cast<kLnWrap*>(Shapes().back());
  Expect(line != nullptr, "the drawn shape is a line");
  Expect(Undoable() == actions + 1, "the line is one action");
  const std::int32_t id = line->Qry_Id();
  std::printf("drawn line %s\n", Text(Box(line)).c_str());
  const QPoint middle = Device(line->Outline().Qry_MidPoint());
  RunTool("xdotool", PointerTo(middle) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [id] { return ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id}; },
             5000),
         "a click on the line selects it");
  RunTool("xdotool", {"type", "--delay", "60", kLineLabel});
  Expect(QTest::qWaitFor([id] { return fw::WideToUtf8(FindShape(id)->Qry_Text()) == kLineLabel; },
                         5000),
         std::string("the typed label is the line's text, not \"") +
             fw::WideToUtf8(FindShape(id)->Qry_Text()) + "\"");
  std::printf("labelled line %s\n", kLineLabel);
}

// The callout tool draws the leader with a drag through the X server; its note popup takes the
// typed note and Enter: one shape, one action.
void DrawCallout() {
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  Click(kCmdCalloutTool);
  const QPoint from = ClearPlace(0.75);
  const QPoint to = from + QPoint(EditorWidget()->width() / 4, -60);
  // The popup holds the program in its own loop until the note is entered: the keys come from a
  // process started before the drag, as a person types once the popup shows.
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  Expect(!xdotool.isEmpty(), "xdotool on PATH");
  QProcess typist;
  typist.start("sh",
               {"-c", QString("sleep 2; '%1' type --delay 60 '%2'; sleep 0.3; '%1' key Return")
                          .arg(xdotool, QString::fromUtf8(kCalloutNote))});
  Expect(typist.waitForStarted(), "the typing process starts");
  RunTool("xdotool", PointerTo(from) + QStringList{"mousedown", "1", "sleep", "0.15"} +
                         PointerTo(from + QPoint(10, -2)) + PointerTo((from + to) / 2) +
                         PointerTo(to) + QStringList{"mouseup", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&typist] { return typist.state() == QProcess::NotRunning; }, 20000),
         "the typing process ends");
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 5000),
         "the drag drew one callout");
  kShape* callout = Shapes().back();
  Expect(std::string(callout->GetRuntimeClass()->name) == "kCallout", "the shape is a callout");
  Expect(fw::WideToUtf8(callout->Qry_Text()) == kCalloutNote,
         std::string("the callout's note is the typed one, not \"") +
             fw::WideToUtf8(callout->Qry_Text()) + "\"");
  Expect(Undoable() == actions + 1,
         "the callout is one action, not " + std::to_string(Undoable() - actions));
  std::printf("drawn callout %s\n", kCalloutNote);
}

// ---- The text box and DXF road ----

constexpr unsigned kCmdTextBoxTool = 33824;
constexpr unsigned kCmdInsertDxf = 40810;
constexpr char kTextBoxText[] = "North";

// Keys typed by a process started now, after a pause, as a person types once a popup or a
// dialog shows; the program may hold its own loop meanwhile.
void TypeLater(QProcess& typist, const QString& text, double pause) {
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  Expect(!xdotool.isEmpty(), "xdotool on PATH");
  typist.start("sh", {"-c", QString("sleep %3; '%1' type --delay 40 '%2'; sleep 0.3; '%1' key "
                                    "Return")
                                .arg(xdotool, text, QString::number(pause))});
  Expect(typist.waitForStarted(), "the typing process starts");
}

// The text tool's click places a default box; its popup takes the typed text and Enter: one
// text box holding the text, one action.
void DrawTextBox() {
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  Click(kCmdTextBoxTool);
  Expect(ActiveLayer().Qry_ToolId() == static_cast<std::int32_t>(kCmdTextBoxTool),
         "the text tool is the layer's tool");
  QProcess typist;
  TypeLater(typist, QString::fromUtf8(kTextBoxText), 2);
  const QPoint at = ClearPlace(0.3) + QPoint(EditorWidget()->width() / 4, 0);
  RunTool("xdotool", PointerTo(at) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&typist] { return typist.state() == QProcess::NotRunning; }, 20000),
         "the typing process ends");
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 5000),
         "the click placed one shape");
  auto* box = dynamic_cast<kCfTxt*>(Shapes().back());
  Expect(box != nullptr, "the placed shape is a text box");
  Expect(fw::WideToUtf8(box->Qry_Text()) == kTextBoxText,
         "the box holds the typed text, not \"" + fw::WideToUtf8(box->Qry_Text()) + "\"");
  Expect(Undoable() == actions + 1, "the text box is one action");
  std::printf("placed text box %s %s\n", kTextBoxText, Text(Box(box)).c_str());
}

// A small site plan in feet: a frame of four lines, a circle, an arc and a label.
std::string SitePlanDxf() {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  const auto line = [&text](int x1, int y1, int x2, int y2) {
    text += "0\nLINE\n8\n0\n62\n5\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) +
            "\n11\n" + std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n";
  };
  line(0, 0, 60, 0);
  line(60, 0, 60, 40);
  line(60, 40, 0, 40);
  line(0, 40, 0, 0);
  text += "0\nCIRCLE\n62\n1\n10\n20\n20\n20\n40\n8\n";
  text += "0\nARC\n10\n45\n20\n20\n40\n10\n50\n90\n51\n270\n";
  text += "0\nTEXT\n1\nSite plan\n10\n5\n20\n33\n40\n3\n";
  text += "0\nENDSEC\n0\nEOF\n";
  return text;
}

// The DXF command's open prompt takes the typed path and Enter: the plan comes in as one
// symbol in one action, the view zooms to fit, and one Undo takes it out.
void ImportDxfPlan() {
  const QString path = g_shots + "/site-plan.dxf";
  {
    QFile file(path);
    Expect(file.open(QIODevice::WriteOnly), "the DXF file is written");
    file.write(QByteArray::fromStdString(SitePlanDxf()));
  }
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  QProcess typist;
  TypeLater(typist, path, 3);
  Frame()->SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(kCmdInsertDxf, 0), 0);
  Expect(QTest::qWaitFor([&typist] { return typist.state() == QProcess::NotRunning; }, 30000),
         "the typing process ends");
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 10000),
         "the DXF file came in as one shape");
  auto* plan = dynamic_cast<kRSymb*>(Shapes().back());
  Expect(plan != nullptr, "the imported shape is a placed symbol");
  Expect(plan->Members().GetCount() == 7,
         "the plan holds its seven entities, not " + std::to_string(plan->Members().GetCount()));
  Expect(Undoable() == actions + 1, "the import is one action");
  std::printf("imported dxf %zu shapes %s\n", plan->Members().GetCount(),
              Text(plan->Qry_BoundRect()).c_str());
  QTest::qWait(800);
  Shoot(Frame()->Widget(), "dxf-imported.png");
  Command(kCmdUndo);
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes; }, 5000),
         "Undo takes the plan out");
  std::printf("undone dxf\n");
}

// ---- The driver ----

std::vector<Step> OpenRoad(const QString& casePath) {
  return {
      {"the case's first form in the form entry view",
       [casePath] { return CaseOpen(casePath) && ShowsKind(editor_kind::kFormEntry); },
       [] {
         ExpectFormEntry();
         Ribbon(kCmdUnprotect);
       }},
  };
}

std::vector<Step> EditRoad(const QString& casePath) {
  auto edits = std::make_shared<Edits>();
  std::vector<Step> steps = OpenRoad(casePath);
  steps.push_back({"the form in the legacy editor",
                   [] { return ShowsKind(editor_kind::kLegacyDrawing) && Shown(EditorWidget()); },
                   [edits] {
                     ExpectLegacyEditor(kFormName);
                     DrawRectangle(*edits);
                     MoveByDrag(*edits);
                     MoveByKeys(*edits);
                     DeleteUndoRedo(*edits);
                     SelectForPropertiesBar(*edits);
                   }});
  steps.push_back({"the property bar of the rectangle", [] { return PropertyPanel() != nullptr; },
                   [edits] { TypeLineWidth(*edits); }});
  steps.push_back({"the width typed in the property bar",
                   [edits] { return OwnLineWidth(edits->rectangle) != edits->lineWidth; },
                   [edits] {
                     UndoLineWidth(*edits);
                     EditTextByDoubleClick(*edits);
                     EditTextInTheFormattedEditor(*edits);
                     BlendThroughTheSheet(*edits);
                     Expect(Document()->IsModified(), "the edits changed the case");
                     OpenBackstage();
                   }});
  steps.push_back(
      {"the backstage", BackstageOpen, [] { ClickBackstageEntry(CBackstageView::kCmdSave); }});
  steps.push_back({"the saved case", [] { return Modal() == nullptr && !Document()->IsModified(); },
                   [] {
                     if (BackstageOpen()) Backstage()->Close();
                     std::printf("saved %s\n", fw::WideToUtf8(Document()->GetPathName()).c_str());
                     std::printf("%s\n", ShapesLine().c_str());
                     CloseFrame();
                   }});
  return steps;
}

std::vector<Step> ReopenRoad(const QString& casePath) {
  std::vector<Step> steps = OpenRoad(casePath);
  steps.push_back({"the saved form in the legacy editor",
                   [] { return ShowsKind(editor_kind::kLegacyDrawing) && Shown(EditorWidget()); },
                   [] {
                     ExpectLegacyEditor(kFormName);
                     std::printf("%s\n", ShapesLine().c_str());
                     // The navigator's choice of a scene.
                     kDrawing* sketch = Scene(kSketchName);
                     Expect(sketch != nullptr && sketch->Qry_SceneKind() == kSceneLegacyOnly,
                            "the case holds a drawing of scene type 9");
                     Frame()->OpenDrawing(*sketch);
                   }});
  steps.push_back({"the scene-type-9 drawing in the legacy editor",
                   [] { return ShowsKind(editor_kind::kLegacyDrawing) && ShowsScene(kSketchName); },
                   [] {
                     ExpectLegacyEditor(kSketchName);
                     std::printf("sketch in the legacy editor\n");
                     CloseFrame();
                   }});
  return steps;
}

// How a road on the sketch ends: the frame closed, or the case saved through the backstage first
// (and its shapes listed, for roads whose shapes all have a box).
enum class SketchEnd { kClose, kSave, kSaveAndListShapes };

// A road on the drawing "Sketch": opened from the form entry view, worked on in the legacy editor
// with the frame up front (so that the pointer of the display is over the editor), then ended.
std::vector<Step> SketchRoad(const QString& casePath, const char* editorStep,
                             std::function<void()> work, SketchEnd end) {
  std::vector<Step> steps = {
      {"the case's first form in the form entry view",
       [casePath] { return CaseOpen(casePath) && ShowsKind(editor_kind::kFormEntry); },
       [] {
         kDrawing* sketch = Scene(kSketchName);
         Expect(sketch != nullptr, "the case holds the sketch");
         Frame()->OpenDrawing(*sketch);
       }},
      {editorStep,
       [] {
         return ShowsKind(editor_kind::kLegacyDrawing) && ShowsScene(kSketchName) &&
                Shown(EditorWidget());
       },
       [work, end] {
         ExpectLegacyEditor(kSketchName);
         Frame()->Widget()->activateWindow();
         Frame()->Widget()->raise();
         work();
         if (end == SketchEnd::kClose) {
           CloseFrame();
         } else {
           OpenBackstage();
         }
       }},
  };
  if (end == SketchEnd::kClose) return steps;
  steps.push_back(
      {"the backstage", BackstageOpen, [] { ClickBackstageEntry(CBackstageView::kCmdSave); }});
  steps.push_back({"the saved case", [] { return Modal() == nullptr && !Document()->IsModified(); },
                   [end] {
                     if (BackstageOpen()) Backstage()->Close();
                     std::printf("saved %s\n", fw::WideToUtf8(Document()->GetPathName()).c_str());
                     if (end == SketchEnd::kSaveAndListShapes)
                       std::printf("%s\n", ShapesLine().c_str());
                     CloseFrame();
                   }});
  return steps;
}

std::vector<Step> LinesRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { ShowAndDragLines(); },
      SketchEnd::kSaveAndListShapes);
}

// The arrow of the lines sketch.
kLnWrap* SketchArrow() {
  for (kShape* shape : Shapes()) {
    auto* line = dynamic_cast<kLnWrap*>(shape);
    if (line != nullptr && line->Outline().Qry_ClassTag() == L"line" && !line->Qry_ShowsDimension())
      return line;
  }
  Expect(false, "the sketch holds the arrow");
  return nullptr;
}

SPoint ArrowEnd(std::int32_t id) {
  const auto* line = dynamic_cast<const kLnWrap*>(FindShape(id));
  Expect(line != nullptr, "the arrow is still a line");
  return line->Outline().Qry_EndPoint();
}

// The arrow selected with a click; its end handle pressed with Shift and Ctrl held and the right
// button opens the point position dialog with the end's x and y; typed values and Enter move
// the end there, one action that one Undo takes back.
void EditArrowEndInPointDialog() {
  kLnWrap* arrow = SketchArrow();
  const std::int32_t id = arrow->Qry_Id();
  RunTool("xdotool", PointerTo(Device(arrow->Outline().Qry_MidPoint())) +
                         QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [id] { return ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id}; },
             5000),
         "a click on the arrow selects it");
  const SPoint end = arrow->Outline().Qry_EndPoint();
  const ksHandleCache* cache = arrow->GetStyle().EnsureHandleCache(*arrow, Editor().Dc());
  Expect(cache != nullptr, "the selected arrow has handles");
  const CHandlePoint* handle = nullptr;
  for (const auto& candidate : cache->Handles)
    if (candidate->anchor == end) handle = candidate.get();
  Expect(handle != nullptr, "the arrow has a handle at its end");
  const QPoint at = Device(handle->position);
  const SPoint moved(end.x + 1500, end.y - 700);

  // The dialog runs its own loop inside the click: it is looked for, pictured and answered
  // from a timer.
  std::string shownX;
  std::string shownY;
  QTimer poll;
  poll.setInterval(100);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    auto* x = dialog->findChild<QLineEdit*>(QString::number(kEditPointDlg::kEditXId));
    auto* y = dialog->findChild<QLineEdit*>(QString::number(kEditPointDlg::kEditYId));
    if (x == nullptr || y == nullptr) return;
    poll.stop();
    shownX = x->text().toStdString();
    shownY = y->text().toStdString();
    QTest::qWait(300);
    Shoot(Frame()->Widget(), "point-dialog.png");
    // The pointer over the dialog, which takes the keys (the window manager's focus follows
    // the pointer).
    const QPoint edit = x->mapToGlobal(x->rect().center());
    RunTool("xdotool",
            {"mousemove", QString::number(edit.x()), QString::number(edit.y()), "sleep", "0.2",
             "windowfocus", "--sync", QString::number(dialog->window()->winId()), "sleep", "0.2"});
    RunTool("xdotool", {"key", "ctrl+a", "type", "--delay", "60", QString::number(moved.x)});
    RunTool("xdotool",
            {"key", "Tab", "key", "ctrl+a", "type", "--delay", "60", QString::number(moved.y)});
    RunTool("xdotool", {"key", "Return"});
  });
  poll.start();
  const std::size_t actions = Undoable();
  RunTool("xdotool",
          PointerTo(at) + QStringList{"keydown", "shift", "keydown", "ctrl", "click", "3", "keyup",
                                      "ctrl", "keyup", "shift", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return ArrowEnd(id) == moved; }, 10000),
         "the typed position is the arrow's end, not " + Text(ArrowEnd(id)));
  poll.stop();
  Expect(shownX == std::to_string(end.x) && shownY == std::to_string(end.y),
         "the dialog showed the end " + Text(end) + ", not " + shownX + "," + shownY);
  Expect(Undoable() == actions + 1,
         "the edit is one action, not " + std::to_string(Undoable() - actions));
  std::printf("point dialog %s > %s\n", Text(end).c_str(), Text(moved).c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "point-moved.png");
  Command(kCmdUndo);
  Expect(QTest::qWaitFor([&] { return ArrowEnd(id) == end; }, 5000),
         "Undo puts the end back, not at " + Text(ArrowEnd(id)));
  std::printf("undone point %s\n", Text(ArrowEnd(id)).c_str());
}

std::vector<Step> PointDialogRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { EditArrowEndInPointDialog(); },
      SketchEnd::kSave);
}

std::vector<Step> DrawRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor",
      [] {
        DrawLabelledLine();
        DrawCallout();
        Shoot(Frame()->Widget(), "drawn-line-callout.png");
      },
      SketchEnd::kSave);
}

// The saved sketch opened again: its line and callout with their texts.
std::vector<Step> ReopenDrawnRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        for (const kShape* shape : Shapes()) {
          if (dynamic_cast<const kCfWrap*>(shape) == nullptr)
            std::printf("reopened %s\n", DrawnLine(*shape).c_str());
        }
        Shoot(Frame()->Widget(), "reopened-line-callout.png");
      },
      SketchEnd::kClose);
}

std::vector<Step> PicturesRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { PictureRoad(); },
      SketchEnd::kSaveAndListShapes);
}

std::vector<Step> TextDxfRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor",
      [] {
        DrawTextBox();
        Shoot(Frame()->Widget(), "text-box.png");
        ImportDxfPlan();
      },
      SketchEnd::kSave);
}

// ---- The plan road ----

// The walls of the structure, in its collection's order.
std::vector<const seWall*> Walls(const scStructure& structure) {
  std::vector<const seWall*> walls;
  for (const auto& member : structure.Qry_Walls().Members()) {
    if (const auto* wall = dynamic_cast<const seWall*>(member.get())) walls.push_back(wall);
  }
  return walls;
}

scStructure* OnlyStructure() {
  const std::vector<kShape*> shapes = Shapes();
  return shapes.size() == 1 ? dynamic_cast<scStructure*>(shapes.front()) : nullptr;
}

// "<left>,<top>..." of every wall's working line, which the display shows.
std::string WallsText(const scStructure& structure) {
  std::string text;
  for (const seWall* wall : Walls(structure)) {
    const olLn& line = wall->Qry_WorkingLine();
    text += " " + std::to_string(line.Qry_StartPoint().x) + "," +
            std::to_string(line.Qry_StartPoint().y) + ">" + std::to_string(line.Qry_EndPoint().x) +
            "," + std::to_string(line.Qry_EndPoint().y);
  }
  return text;
}

// The polygon clicked on its left edge through the X server is selected; the conversion makes
// a structure of six walls in one action, drawn as dark bands on the window; nudged with the
// arrow keys and turned a quarter left, one action each; Undo and Redo take it all back and
// forth.
void PlanRoad() {
  Expect(Shapes().size() == 1, "the sketch holds its polygon");
  const std::int32_t polygon = Shapes().front()->Qry_Id();
  const LRect box = Box(Shapes().front());
  // The left edge at its middle: the editor fits the drawing to its window, so the bottom edge
  // lies on the window's border.
  const QPoint onEdge = Device(SPoint(box.left, box.bottom + (box.top - box.bottom) / 2));
  Shoot(Frame()->Widget(), "plan-before.png");
  RunTool("xdotool", PointerTo(onEdge) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [polygon] {
               return ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{polygon};
             },
             5000),
         "a click on the polygon's left edge selects it");
  const std::size_t actions = Undoable();
  Command(kCmdToStructure);
  scStructure* structure = OnlyStructure();
  Expect(structure != nullptr, "the polygon became one structure");
  Expect(Walls(*structure).size() == 6,
         "the structure has six walls, not " + std::to_string(Walls(*structure).size()));
  Expect(Undoable() == actions + 1,
         "the conversion is one action, not " + std::to_string(Undoable() - actions));
  const std::int32_t id = structure->Qry_Id();
  const std::string converted = WallsText(*structure);
  std::printf("structure walls %zu:%s\n", Walls(*structure).size(), converted.c_str());
  // The left wall's band at its middle shows dark on the white paper.
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "plan-converted.png");
  const QImage shown = EditorWidget()->grab().toImage();
  Expect(shown.rect().adjusted(3, 0, -3, 0).contains(onEdge),
         "the left wall at " + std::to_string(onEdge.x()) + "," + std::to_string(onEdge.y()) +
             " is on the window of " + std::to_string(shown.width()) + " x " +
             std::to_string(shown.height()));
  int dark = 0;
  for (int dx = -3; dx <= 3; ++dx) {
    const QColor pixel = shown.pixelColor(onEdge + QPoint(dx, 0));
    if (pixel.lightness() < 100) ++dark;
  }
  Expect(dark > 0, "the left wall shows at its middle");

  ActiveLayer().Manager().Select(*FindShape(id));
  const auto step = static_cast<std::int32_t>(std::ceil(Editor().Dc().luPerPixel));
  const LRect before = Box(FindShape(id));
  RunTool("xdotool", {"key", "--delay", "80", "Right", "Right", "Right", "sleep", "0.3"});
  const LRect nudged = Shifted(before, 3 * step, 0);
  Expect(QTest::qWaitFor([&] { return Box(FindShape(id)) == nudged; }, 5000),
         "the arrow keys moved the structure to " + Text(nudged) + ", not to " +
             Text(Box(FindShape(id))));
  Expect(Undoable() == actions + 2, "the nudges are one action");
  const std::string moved = WallsText(*OnlyStructure());
  std::printf("nudged%s\n", moved.c_str());

  Command(kCmdRotateLeft90);
  Expect(Undoable() == actions + 3, "the turn is one action");
  Expect(
      std::abs(OnlyStructure()->Qry_Angle() - 1.5707963267948966) < 1e-9,
      "the structure turned a quarter, its angle " + std::to_string(OnlyStructure()->Qry_Angle()));
  const std::string turned = WallsText(*OnlyStructure());
  std::printf("turned%s\n", turned.c_str());
  Shoot(Frame()->Widget(), "plan-turned.png");

  Ribbon(kCmdUndo);
  Expect(WallsText(*OnlyStructure()) == moved, "Undo took the turn back");
  Ribbon(kCmdUndo);
  Expect(WallsText(*OnlyStructure()) == converted, "Undo took the nudges back");
  Ribbon(kCmdUndo);
  Expect(Shapes().size() == 1 && FindShape(polygon) != nullptr &&
             dynamic_cast<kCfWrap*>(FindShape(polygon)) != nullptr,
         "Undo brought the polygon back");
  for (int i = 0; i < 3; ++i) Ribbon(kCmdRedo);
  Expect(OnlyStructure() != nullptr && WallsText(*OnlyStructure()) == turned,
         "Redo made, moved and turned the structure again");
  std::printf("undone and redone\n");
}

std::vector<Step> PlanRoadSteps(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { PlanRoad(); }, SketchEnd::kSave);
}

// The saved sketch opened again: its structure with its walls.
std::vector<Step> ReopenPlanRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        scStructure* structure = OnlyStructure();
        Expect(structure != nullptr, "the reopened sketch holds one structure");
        std::printf("reopened structure walls %zu:%s\n", Walls(*structure).size(),
                    WallsText(*structure).c_str());
        Shoot(Frame()->Widget(), "plan-reopened.png");
      },
      SketchEnd::kClose);
}

// The layer's first structure, else null.
scStructure* FirstStructure() {
  for (kShape* shape : Shapes()) {
    if (auto* structure = dynamic_cast<scStructure*>(shape)) return structure;
  }
  return nullptr;
}

// The structure's one member of class seDoor, else null.
const seDoor* OnlyDoor(const scStructure& structure) {
  const seDoor* found = nullptr;
  for (const auto& member : structure.Qry_Walls().Members()) {
    if (std::string(member->GetRuntimeClass()->name) != "seDoor") continue;
    if (found != nullptr) return nullptr;
    found = dynamic_cast<const seDoor*>(member.get());
  }
  return found;
}

// A tool of the tool bar as a window of its own: pressed, it drags the standard door's tool
// record in the application's tool format, as a tool bar icon does.
class DoorToolSource : public QWidget {
 public:
  DoorToolSource() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setFixedSize(48, 48);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(90, 140, 200));
    setPalette(shade);
  }
  bool started = false;
  Qt::DropAction result = Qt::IgnoreAction;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    started = true;
    SymbolDragRecord record;
    record.cmd = L"DOORSTDADD";
    record.subCmd = L"3 FT";
    record.dragCursor = L"ADDDOOR";
    const std::vector<std::uint8_t> bytes = record.Write();
    auto* data = new QMimeData;
    data->setData(QString::fromStdWString(drag_formats::SymbolDrag()),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
    QDrag drag(this);
    drag.setMimeData(data);
    result = drag.exec(Qt::CopyAction);
  }
};

// The standard door's tool dragged through the X server from its window onto the middle of the
// drawn plan's first wall: one new door on that wall, one action.
void DropDoorOnFirstWall() {
  scStructure* structure = FirstStructure();
  const std::size_t members = structure->Qry_Walls().GetCount();
  const std::size_t actions = Undoable();
  const seWall* wall = Walls(*structure).front();
  const std::int32_t wallId = wall->GetId();
  const QPoint target = Device(wall->Qry_BaseLine().Qry_MidPoint());
  DoorToolSource source;
  const QPoint corner = EditorWidget()->mapToGlobal(QPoint(EditorWidget()->width() - 60, 10));
  source.move(corner);
  source.show();
  source.raise();
  Expect(QTest::qWaitForWindowExposed(&source), "the door tool shows");
  const QPoint press = EditorWidget()->mapFromGlobal(source.mapToGlobal(QPoint(24, 24)));
  // One run of xdotool from press to release: the drag's own loop runs inside the press, so
  // the road waits for nothing in between.
  QStringList steps = PointerTo(press) + QStringList{"mousedown", "1", "sleep", "0.3"};
  for (const QPoint& at : {press + QPoint(12, 12), press + QPoint(-40, 40), (press + target) / 2,
                           target + QPoint(4, 4), target})
    steps << PointerTo(at);
  steps << QStringList{"sleep", "0.3", "mouseup", "1", "sleep", "0.3"};
  RunTool("xdotool", steps);
  Expect(source.started, "the door tool began a drag");
  Expect(QTest::qWaitFor([&] { return structure->Qry_Walls().GetCount() == members + 1; }, 5000),
         "the drop added one member to the plan, which has " +
             std::to_string(structure->Qry_Walls().GetCount()));
  const seDoor* door = OnlyDoor(*structure);
  Expect(door != nullptr, "the dropped member is the plan's one standard door");
  Expect(door->Qry_LineId() == wallId, "the door sits on the wall it was dropped on");
  Expect(Undoable() == actions + 1,
         "the drop is one action, not " + std::to_string(Undoable() - actions));
  std::printf("dropped door width %.0f at %.3f\n", door->Qry_Width(), door->Qry_Position());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "plan-door-dropped.png");
}

// Clicks a rectangle clockwise through the X server at its corners (a quarter of the editor's
// size from a clear place) and a click just off its first corner, which the closing snap takes;
// waits until the layer holds one shape more than `shapes`.
void ClickClosedRectangle(std::size_t shapes) {
  const QPoint topLeft = ClearPlace(0.3);
  const QSize size = EditorWidget()->size();
  const QPoint topRight = topLeft + QPoint(size.width() / 4, 0);
  const QPoint bottomRight = topRight + QPoint(0, size.height() / 4);
  const QPoint bottomLeft = topLeft + QPoint(0, size.height() / 4);
  QStringList clicks;
  for (const QPoint& corner :
       {topLeft, topRight, bottomRight, bottomLeft, topLeft + QPoint(1, 1)}) {
    clicks << PointerTo(corner + QPoint(0, 3)) << PointerTo(corner)
           << QStringList{"click", "1", "sleep", "0.3"};
  }
  RunTool("xdotool", clicks);
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 5000),
         "the clicks drew one shape");
}

// The drawn rectangle's lines: four of them, one action since `actions`, the last one ending
// where the first starts.
void ExpectClosedRectangle(const std::vector<olLn>& lines, std::size_t actions,
                           const std::string& holder, const std::string& line) {
  Expect(lines.size() == 4,
         "the " + holder + " has four " + line + "s, not " + std::to_string(lines.size()));
  Expect(Undoable() == actions + 1,
         "the drawing is one action, not " + std::to_string(Undoable() - actions));
  Expect(!lines.empty() && lines.back().Qry_EndPoint() == lines.front().Qry_StartPoint(),
         "the last " + line + " ends where the first starts");
}

// The structure tool draws a rectangle clockwise with clicks through the X server at its corners
// and a click just off its first corner, which the closing snap takes: one structure of four
// walls, one action.
void DrawPlanRoad() {
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  // The frame gives no state of its own for the tool: the command goes to it as a menu item
  // sends it, and on to the editor.
  Frame()->SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(kCmdStructureTool, 0), 0);
  Expect(ActiveLayer().Qry_ToolId() == static_cast<std::int32_t>(kCmdStructureTool),
         "the structure tool is the layer's tool");
  ClickClosedRectangle(shapes);
  scStructure* structure = FirstStructure();
  Expect(structure != nullptr, "the drawn shape is a structure");
  std::vector<olLn> lines;
  for (const seWall* wall : Walls(*structure)) lines.push_back(wall->Qry_BaseLine());
  ExpectClosedRectangle(lines, actions, "structure", "wall");
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "plan-drawn.png");
  std::printf("drawn structure walls 4:%s\n", WallsText(*structure).c_str());
  DropDoorOnFirstWall();
}

std::vector<Step> DrawPlanRoadSteps(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { DrawPlanRoad(); }, SketchEnd::kSave);
}

// The saved sketch opened again: the drawn structure with its walls.
std::vector<Step> ReopenDrawnPlanRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        scStructure* structure = FirstStructure();
        Expect(structure != nullptr, "the reopened sketch holds the drawn structure");
        const seDoor* door = OnlyDoor(*structure);
        Expect(door != nullptr && door->Qry_LineId() == Walls(*structure).front()->GetId(),
               "the reopened plan holds the dropped door on its first wall");
        std::printf("reopened door width %.0f at %.3f\n", door->Qry_Width(), door->Qry_Position());
        std::printf("reopened drawn structure walls %zu:%s\n", Walls(*structure).size(),
                    WallsText(*structure).c_str());
        Shoot(Frame()->Widget(), "plan-drawn-reopened.png");
      },
      SketchEnd::kClose);
}

// ---- The circuit road ----

// The first circuit of the sketch's "Circuit" layer.
kCircuit* FirstCircuit() {
  const kLayer* layer = Editor().Drawing()->FindLayerByName(L"Circuit");
  Expect(layer != nullptr, "the sketch has its \"Circuit\" layer");
  for (const auto& member : layer->Manager().Members()) {
    if (auto* circuit = dynamic_cast<kCircuit*>(member.get())) return circuit;
  }
  return nullptr;
}

std::vector<ceWire*> Wires(const kCircuit& circuit) {
  std::vector<ceWire*> wires;
  circuit.Members().CollectWires(wires);
  return wires;
}

std::string WiresText(const kCircuit& circuit) {
  std::string text;
  for (const ceWire* wire : Wires(circuit)) {
    const olLn& line = wire->Qry_Model();
    text += " " + std::to_string(line.Qry_StartPoint().x) + "," +
            std::to_string(line.Qry_StartPoint().y) + ">" + std::to_string(line.Qry_EndPoint().x) +
            "," + std::to_string(line.Qry_EndPoint().y);
  }
  return text;
}

// On the sketch's "Circuit" layer the structure tool draws a circuit: a rectangle clockwise with
// clicks through the X server at its corners and a click just off its first corner, which the
// closing snap takes: one circuit of four wires, one action.
void DrawCircuitRoad() {
  // The sketch's "Circuit" layer chosen, as the layer bar does.
  Expect(Editor().Drawing()->ActivateLayer(L"Circuit", &Editor().Context()),
         "the sketch's circuit layer is the active layer");
  Expect(ActiveLayer().GetName() == L"Circuit", "the sketch's active layer is \"Circuit\"");
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  Frame()->SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(kCmdStructureTool, 0), 0);
  Expect(dynamic_cast<kCircuit*>(ActiveLayer().Qry_ToolShape()) != nullptr,
         "the structure tool's shape on the circuit layer is a circuit");
  ClickClosedRectangle(shapes);
  kCircuit* circuit = FirstCircuit();
  Expect(circuit != nullptr, "the drawn shape is a circuit");
  std::vector<olLn> lines;
  for (const ceWire* wire : Wires(*circuit)) lines.push_back(wire->Qry_Model());
  ExpectClosedRectangle(lines, actions, "circuit", "wire");
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "circuit-drawn.png");
  std::printf("drawn circuit wires 4:%s\n", WiresText(*circuit).c_str());
}

std::vector<Step> DrawCircuitRoadSteps(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { DrawCircuitRoad(); }, SketchEnd::kSave);
}

// The saved sketch opened again: the drawn circuit with its wires.
std::vector<Step> ReopenCircuitRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        kCircuit* circuit = FirstCircuit();
        Expect(circuit != nullptr, "the reopened sketch holds the drawn circuit");
        std::printf("reopened circuit wires %zu:%s\n", Wires(*circuit).size(),
                    WiresText(*circuit).c_str());
        Shoot(Frame()->Widget(), "circuit-reopened.png");
      },
      SketchEnd::kClose);
}

// ---- The road markings road ----

// A drag through the X server with the tool, chosen by choose (the ribbon's button or a command),
// from one clear place to another: one new shape, one action; the shape.
kShape* DragWithTool(unsigned tool, const QPoint& from, const QPoint& to, const char* what,
                     void (*choose)(unsigned)) {
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  choose(tool);
  Expect(ActiveLayer().Qry_ToolId() == static_cast<std::int32_t>(tool),
         std::string("the ") + what + " tool is the layer's tool");
  RunTool("xdotool", PointerTo(from) + QStringList{"mousedown", "1", "sleep", "0.15"} +
                         PointerTo(from + QPoint(10, 0)) + PointerTo((from + to) / 2) +
                         PointerTo(to) + QStringList{"mouseup", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 5000),
         std::string("the drag drew one ") + what);
  Expect(Undoable() == actions + 1, std::string("the ") + what + " is one action");
  return Shapes().back();
}

// The same with the tool of the ribbon's button.
kShape* DrawWithTool(unsigned tool, const QPoint& from, const QPoint& to, const char* what) {
  return DragWithTool(tool, from, to, what, Click);
}

// The stripe's patterns as "kind@start" words.
std::string PatternsText(const kFrStrp& stripe) {
  std::string text;
  const kSPArray& patterns = stripe.Stripe().Qry_Patterns();
  for (std::size_t i = 0; i < patterns.Size(); ++i) {
    char word[48];
    std::snprintf(word, sizeof word, " %u@%.3f", static_cast<unsigned>(patterns.At(i).pattern),
                  patterns.At(i).startPct);
    text += word;
  }
  return text;
}

// The stripe and the row of stalls of the layer, in that order; null where there is none.
std::pair<kFrStrp*, kLnParking*> Markings() {
  kFrStrp* stripe = nullptr;
  kLnParking* row = nullptr;
  for (kShape* shape : Shapes()) {
    if (auto* s = dynamic_cast<kFrStrp*>(shape)) stripe = s;
    if (auto* r = dynamic_cast<kLnParking*>(shape)) row = r;
  }
  return {stripe, row};
}

std::string MarkingsText() {
  const auto [stripe, row] = Markings();
  std::string text;
  if (stripe != nullptr)
    text += "stripe" + PatternsText(*stripe) + " " + Text(stripe->Base().Qry_BoundRect());
  if (row != nullptr)
    text += " stalls " + std::to_string(row->StallLines().size()) + " style " +
            std::to_string(row->StallStyle()) + " " + Text(Box(row));
  return text;
}

// The stripe tool draws a free stripe with a drag, one action; its menu's profile change is one
// more action that Undo takes back and Redo makes again; the parking stall tool draws a row of
// stalls above the stripe, one action.
void MarkingsRoadSteps() {
  const QSize size = EditorWidget()->size();
  const QPoint stripeFrom = ClearPlace(0.85);
  const QPoint stripeTo = stripeFrom + QPoint(size.width() / 3, 0);
  auto* stripe =
      dynamic_cast<kFrStrp*>(DrawWithTool(kCmdStripeTool, stripeFrom, stripeTo, "stripe"));
  Expect(stripe != nullptr, "the stripe tool drew a free stripe");
  std::printf("drawn stripe%s\n", PatternsText(*stripe).c_str());
  // A click selects the stripe and a right click opens its menu, which Escape closes (under twm
  // the menu may close itself at once: the window manager moves the focus as the menu maps under
  // the pointer, and Qt closes popups when the program loses it). The menu's Set Profile >
  // Multiple Arc, sent as the item sends it, makes the stripe's base a chain through its middle,
  // one more action.
  const std::int32_t stripeId = stripe->Qry_Id();
  const std::size_t beforeProfile = Undoable();
  const QPoint onStripe = Device(stripe->Base().Qry_MidPoint());
  RunTool("xdotool", PointerTo(onStripe) + QStringList{"click", "1", "sleep", "0.8"});
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{stripeId},
         "a click on the stripe selects it");
  bool menuShown = false;
  QTimer watch;
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (menuShown || QApplication::activePopupWidget() == nullptr) return;
    menuShown = true;
  });
  watch.start();
  RunTool("xdotool", QStringList{"click", "3", "sleep", "0.8", "key", "Escape", "sleep", "0.3"});
  watch.stop();
  Expect(menuShown, "the right click opened the stripe's menu");
  Command(kCmdToMultipleArc);
  Expect(
      QTest::qWaitFor(
          [&] {
            auto* shape = dynamic_cast<kFrStrp*>(FindShape(stripeId));
            return shape != nullptr && dynamic_cast<const olPolyArc*>(&shape->Base()) != nullptr;
          },
          5000),
      "Set Profile > Multiple Arc made the stripe's base a chain, not " +
          (dynamic_cast<kFrStrp*>(FindShape(stripeId)) != nullptr
               ? fw::WideToUtf8(dynamic_cast<kFrStrp*>(FindShape(stripeId))->Base().Qry_ClassTag())
               : std::string("(no stripe)")) +
          ", actions " + std::to_string(Undoable() - beforeProfile));
  Expect(Undoable() == beforeProfile + 1, "the profile change is one action");
  const auto baseTag = [stripeId] {
    return fw::WideToUtf8(static_cast<kFrStrp*>(FindShape(stripeId))->Base().Qry_ClassTag());
  };
  Ribbon(kCmdUndo);
  Expect(baseTag() != "polyarc", "Undo took the profile change back");
  Ribbon(kCmdRedo);
  Expect(baseTag() == "polyarc", "Redo made the profile change again");
  std::printf("stripe profile %s\n", baseTag().c_str());
  const QPoint rowFrom = ClearPlace(0.6);
  // Two thirds of the window: a few stalls at the sketch's zoom.
  const QPoint rowTo = rowFrom + QPoint(size.width() * 2 / 3, 0);
  auto* row = dynamic_cast<kLnParking*>(
      DrawWithTool(kCmdParkingStallsTool, rowFrom, rowTo, "row of parking stalls"));
  Expect(row != nullptr, "the parking stall tool drew a row of stalls");
  Expect(row->StallLines().size() >= 3,
         "the row has stall lines, " + std::to_string(row->StallLines().size()));
  std::printf("drawn stalls %zu\n", row->StallLines().size());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "markings-drawn.png");
  // The drawn markings show on the white paper: dark pixels along the stripe's middle.
  const QImage shown = EditorWidget()->grab().toImage();
  const QPoint middle = Device(stripe->Base().Qry_MidPoint());
  int painted = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    if (shown.pixelColor(middle + QPoint(0, dy)).lightness() < 200) ++painted;
  }
  Expect(painted > 0, "the stripe shows at its middle");
  std::printf("markings %s\n", MarkingsText().c_str());
}

std::vector<Step> MarkingsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { MarkingsRoadSteps(); }, SketchEnd::kSave);
}

// The saved sketch opened again: its stripe and row of stalls as they were saved.
std::vector<Step> ReopenMarkingsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        const auto [stripe, row] = Markings();
        Expect(stripe != nullptr && row != nullptr,
               "the reopened sketch holds the stripe and the row of stalls");
        std::printf("reopened markings %s\n", MarkingsText().c_str());
        Shoot(Frame()->Widget(), "markings-reopened.png");
      },
      SketchEnd::kClose);
}

// ---- The streets road ----

// The street's components as "kind width" words (stripes without a width), its lane count and
// its profile's ends.
std::string StreetText(const kStrt& street) {
  std::string text = "lanes " + std::to_string(street.Qry_LaneCount()) + ":";
  for (const auto& member : street.Components().Members()) {
    const auto* component = dynamic_cast<const kStComp*>(member.get());
    if (component == nullptr) continue;
    text += " " + fw::WideToUtf8(component->Qry_KindName());
    if (dynamic_cast<const kSCStrp*>(component) == nullptr)
      text += " " + std::to_string(component->Qry_Width());
  }
  const SPoint start = street.Profile().Qry_StartPoint();
  const SPoint end = street.Profile().Qry_EndPoint();
  text += " from " + std::to_string(start.x) + "," + std::to_string(start.y) + " to " +
          std::to_string(end.x) + "," + std::to_string(end.y);
  return text;
}

// The streets of the active layer.
std::vector<kStrt*> Streets() {
  std::vector<kStrt*> streets;
  for (kShape* shape : Shapes()) {
    if (auto* street = dynamic_cast<kStrt*>(shape)) streets.push_back(street);
  }
  return streets;
}

// The ribbon's straight street tool drags a street with the default lanes and shoulders, one
// action; Ctrl+Z takes it away again.
void StreetsRoadSteps() {
  const QSize size = EditorWidget()->size();
  const QPoint from = ClearPlace(0.85);
  const QPoint to = from + QPoint(size.width() / 2, 0);
  const std::size_t streetsBefore = Streets().size();
  // The layer puts a street under its other shapes.
  DrawWithTool(kCmdStraightStreetTool, from, to, "straight street");
  const std::vector<kStrt*> streets = Streets();
  Expect(streets.size() == streetsBefore + 1, "the straight street tool drew a street");
  kStrt* street = streets.front();
  Expect(Shapes().front() == street, "the street lies under the sketch's other shapes");
  // Two travel lanes between two shoulders, each between stripes, as wide as the settings say.
  const kScale scale = Editor().Drawing()->Qry_Scale();
  const auto& laneSetting = setting::kTravelLaneWidth;
  const auto& shoulderSetting = setting::kShoulderWidth;
  const std::int32_t lane =
      scale.ReadLengthSetting(laneSetting.section, laneSetting.key, laneSetting.defaultValue, 1200);
  const std::int32_t shoulder = scale.ReadLengthSetting(
      shoulderSetting.section, shoulderSetting.key, shoulderSetting.defaultValue, 480);
  const std::string expected = "lanes 2: stripe shoulder " + std::to_string(shoulder) +
                               " stripe lane " + std::to_string(lane) + " stripe lane " +
                               std::to_string(lane) + " stripe shoulder " +
                               std::to_string(shoulder) + " stripe";
  const std::string drawn = StreetText(*street);
  Expect(drawn.rfind(expected, 0) == 0, "the street has the default lanes and shoulders: " + drawn);
  // Along the drag: from its start to its end, level.
  const SPoint start = street->Profile().Qry_StartPoint();
  const SPoint end = street->Profile().Qry_EndPoint();
  const SPoint a = Logical(from);
  const SPoint b = Logical(to);
  const std::int32_t slack = std::abs(Logical(QPoint(12, 0)).x - Logical(QPoint(0, 0)).x);
  Expect(std::abs(start.x - a.x) <= slack && std::abs(end.x - b.x) <= slack &&
             std::abs(start.y - a.y) <= slack && std::abs(end.y - b.y) <= slack,
         "the street runs along the drag: " + drawn);
  std::printf("drawn street %s\n", drawn.c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "streets-drawn.png");
  // Ctrl+Z, typed on the editor window.
  RunTool("xdotool", QStringList{"key", "ctrl+z", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return Streets().size() == streetsBefore; }, 5000),
         "Ctrl+Z took the street away");
  std::printf("undone streets %zu\n", Streets().size());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "streets-undone.png");
}

std::vector<Step> StreetsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { StreetsRoadSteps(); }, SketchEnd::kSave);
}

// ---- The measuring tape road ----

// The measuring tapes of the active layer.
std::vector<kLnTp*> Tapes() {
  std::vector<kLnTp*> tapes;
  for (kShape* shape : Shapes()) {
    if (auto* tape = dynamic_cast<kLnTp*>(shape)) tapes.push_back(tape);
  }
  return tapes;
}

// "<units> from <x,y> to <x,y>" of the tape.
std::string TapeText(const kLnTp& tape) {
  const SPoint start = tape.Outline().Qry_StartPoint();
  const SPoint end = tape.Outline().Qry_EndPoint();
  return std::string(tape.Qry_IsMetric() ? "metres" : "feet") + " from " + std::to_string(start.x) +
         "," + std::to_string(start.y) + " to " + std::to_string(end.x) + "," +
         std::to_string(end.y);
}

// The measuring tape tool, a command no ribbon button carries, drags a tape: one action, a
// straight tape along the drag in the application's units, not printed, drawn on the editor
// with its band, ticks and labels; Ctrl+Z takes it away again.
void TapeRoadSteps() {
  const QSize size = EditorWidget()->size();
  const QPoint from = ClearPlace(0.85);
  const QPoint to = from + QPoint(size.width() / 2, 0);
  const std::size_t tapesBefore = Tapes().size();
  DragWithTool(kCmdMeasuringTapeTool, from, to, "measuring tape", Command);
  const std::vector<kLnTp*> tapes = Tapes();
  Expect(tapes.size() == tapesBefore + 1, "the measuring tape tool drew one measuring tape");
  kLnTp* tape = tapes.back();
  Expect(tape->Outline().Qry_IsStraight(), "the tape is one straight piece");
  Expect(tape->UnitFlags() == kLnTp::Qry_UnitFlagsFromSetting(),
         "the tape measures in the application's units");
  Expect(tape->Qry_NotPrinted(), "a new tape is not printed");
  const std::string drawn = TapeText(*tape);
  const SPoint start = tape->Outline().Qry_StartPoint();
  const SPoint end = tape->Outline().Qry_EndPoint();
  const SPoint a = Logical(from);
  const SPoint b = Logical(to);
  const std::int32_t slack = std::abs(Logical(QPoint(12, 0)).x - Logical(QPoint(0, 0)).x);
  Expect(std::abs(start.x - a.x) <= slack && std::abs(end.x - b.x) <= slack &&
             std::abs(start.y - a.y) <= slack && std::abs(end.y - b.y) <= slack,
         "the tape runs along the drag: " + drawn);
  std::printf("drawn tape %s\n", drawn.c_str());
  // The editor's painting laid the tape out: its extent holds the band's ends and reaches
  // across it for the ticks and labels.
  Expect(QTest::qWaitFor([tape] { return tape->CachedExtent() != LRect{}; }, 5000),
         "the editor drew the tape");
  const LRect extent = tape->CachedExtent();
  const auto holds = [&extent](const SPoint& p) {
    return extent.left <= p.x && p.x <= extent.right && extent.bottom <= p.y && p.y <= extent.top;
  };
  Expect(holds(start) && holds(end) && extent.top > start.y && extent.bottom < start.y,
         "the tape's drawn extent " + Text(extent) + " holds the tape and its ticks");
  std::printf("tape extent %s\n", Text(extent).c_str());
  QTest::qWait(300);
  // The band, ticks and labels show on the white paper along the tape's middle half.
  const QImage shown = EditorWidget()->grab().toImage();
  const QPoint left = Device(start);
  const QPoint right = Device(end);
  int painted = 0;
  for (int x = left.x() + (right.x() - left.x()) / 4;
       x <= left.x() + 3 * (right.x() - left.x()) / 4; ++x) {
    for (int dy = -3; dy <= 3; ++dy) {
      const QPoint at(x, left.y() + dy);
      if (shown.rect().contains(at) && shown.pixelColor(at) != QColor(Qt::white)) ++painted;
    }
  }
  Expect(painted > (right.x() - left.x()) / 2, "the tape shows along its middle");
  Shoot(Frame()->Widget(), "tape-drawn.png");
  // Ctrl+Z, typed on the editor window.
  RunTool("xdotool", QStringList{"key", "ctrl+z", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return Tapes().size() == tapesBefore; }, 5000),
         "Ctrl+Z took the tape away");
  std::printf("undone tapes %zu\n", Tapes().size());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "tape-undone.png");
}

std::vector<Step> TapeRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { TapeRoadSteps(); }, SketchEnd::kSave);
}

// ---- The crater road ----

kCrater* OnlyCrater() {
  kCrater* found = nullptr;
  for (kShape* shape : Shapes()) {
    if (auto* crater = dynamic_cast<kCrater*>(shape)) found = crater;
  }
  return found;
}

// "<box>, depth <d>, label <text>" of the crater.
std::string CraterText(const kCrater& crater) {
  return Text(crater.Ellipse().Qry_BoundRect()) + ", depth " +
         std::to_string(static_cast<int>(crater.Depth())) + ", label " +
         fw::WideToUtf8(crater.LabelText(0));
}

// The Blast Crater command draws a crater with a drag through the X server (one action, depth
// three quarters of the height); a click on its outline selects it and "7" typed through the X
// server labels its first dimension line, one action.
void CraterRoadSteps() {
  const QSize size = EditorWidget()->size();
  const QPoint from = ClearPlace(0.45);
  const QPoint to = from + QPoint(size.width() / 4, size.height() / 4);
  auto* crater =
      dynamic_cast<kCrater*>(DragWithTool(kCmdBlastCraterTool, from, to, "blast crater", Command));
  Expect(crater != nullptr, "the drawn shape is a crater");
  const std::int32_t height = crater->Ellipse().Qry_Height();
  Expect(height > 0 && crater->Depth() == static_cast<double>(height * 3 / 4),
         "the depth is three quarters of the height: " + CraterText(*crater));
  Expect(crater->DimLine1() != nullptr && crater->DepthLine() != nullptr,
         "the crater has its lines");
  std::printf("drawn crater %s\n", CraterText(*crater).c_str());
  const std::int32_t id = crater->Qry_Id();
  const SPoint centre = crater->Ellipse().Qry_CenterPoint();
  const QPoint edge = Device(SPoint(centre.x + crater->Ellipse().Qry_Width() / 2, centre.y));
  RunTool("xdotool", PointerTo(edge) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [id] { return ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id}; },
             5000),
         "a click on the crater's outline selects it");
  const std::size_t actions = Undoable();
  RunTool("xdotool", {"type", "--delay", "60", "7"});
  Expect(QTest::qWaitFor([crater] { return crater->LabelText(0) == L"7"; }, 5000),
         "the typed 7 labels the first dimension line: " + CraterText(*crater));
  Expect(Undoable() == actions + 1, "the label is one action");
  Expect(QTest::qWaitFor([crater] { return crater->LabelBox(0).has_value(); }, 5000),
         "the editor drew the label");
  std::printf("labelled crater %s\n", CraterText(*crater).c_str());
  Shoot(Frame()->Widget(), "crater-drawn.png");
}

std::vector<Step> CraterRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { CraterRoadSteps(); }, SketchEnd::kSave);
}

// The saved sketch opened again: the crater with its lines and its label.
std::vector<Step> ReopenCraterRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        const kCrater* crater = OnlyCrater();
        Expect(crater != nullptr, "the reopened sketch holds a crater");
        Expect(crater->DimLine1() != nullptr && crater->DepthLine() != nullptr,
               "the reopened crater has its lines");
        Expect(QTest::qWaitFor([crater] { return crater->LabelBox(0).has_value(); }, 5000),
               "the editor drew the reopened label");
        std::printf("reopened crater %s\n", CraterText(*crater).c_str());
        Shoot(Frame()->Widget(), "crater-reopened.png");
      },
      SketchEnd::kClose);
}

// ---- The field measurements road ----

kStationLn* OnlyStationLine() {
  kStationLn* found = nullptr;
  for (kShape* shape : Shapes()) {
    if (auto* line = dynamic_cast<kStationLn*>(shape)) found = line;
  }
  return found;
}

kTriangNet* OnlyNetwork() {
  kTriangNet* found = nullptr;
  for (kShape* shape : Shapes()) {
    if (auto* net = dynamic_cast<kTriangNet*>(shape)) found = net;
  }
  return found;
}

// "arms <p> <n>, stations <k>" of the line.
std::string StationLineText(const kStationLn& line) {
  return "arms " + std::to_string(line.PositiveLength()) + " " +
         std::to_string(line.NegativeLength()) + ", stations " +
         std::to_string(line.Stations().size());
}

// A station line with two stations and a network of two points and a marker stand on the
// sketch's layer as a stored case brings them; a click selects the line and a drag of its
// positive end handle through the X server lengthens its arm as one action.
void MeasurementsRoadSteps() {
  const QSize size = EditorWidget()->size();
  const SPoint origin = Logical(ClearPlace(0.35) + QPoint(size.width() / 10, 0));
  const SPoint head = Logical(ClearPlace(0.35) + QPoint(size.width() / 3, 0));
  const std::int32_t arm = head.x - origin.x;
  auto line = kStationLn::NewForTool(&ActiveLayer().GetStyle());
  line->SetOrigin(origin);
  line->SetLengths(arm, arm / 4);
  line->AddStation(std::make_unique<kStationPt>(arm / 3, arm / 8, L"1", L"tyre mark"));
  line->AddStation(std::make_unique<kStationPt>(2 * arm / 3, -arm / 10, L"2", L""));
  const std::int32_t lineId = ActiveLayer().AddShape(std::move(line), 0);
  const SPoint a = Logical(ClearPlace(0.75) + QPoint(size.width() / 10, 0));
  const SPoint b = Logical(ClearPlace(0.75) + QPoint(size.width() / 3, 0));
  auto net =
      std::make_unique<kTriangNet>(std::make_unique<kRefPt>(a), Editor().Drawing()->Qry_Scale());
  net->AddRefPt(std::make_unique<kRefPt>(b));
  const double metres = (b.x - a.x) * 0.7 / std::max(1, net->UnitsPerMetre());
  net->AddMarker(std::make_unique<kMarkerTrPt>(1, 2, metres, metres, L"1"));
  net->GetStyle().SetLineColorRgb(0xFF0000, 0);
  ActiveLayer().AddShape(std::move(net), 0);
  EditorWidget()->update();
  QTest::qWait(500);
  auto* placed = dynamic_cast<kStationLn*>(FindShape(lineId));
  Expect(placed != nullptr, "the station line is on the layer");
  Expect(QTest::qWaitFor([placed] { return placed->TickSize() != 0; }, 5000),
         "the editor drew the station line");
  const QPoint onLine = Device(SPoint(origin.x + arm / 2, origin.y));
  RunTool("xdotool", PointerTo(onLine) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [lineId] {
               return ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{lineId};
             },
             5000),
         "a click on the baseline selects the station line");
  const std::size_t actions = Undoable();
  const QPoint end = Device(placed->Baseline().Qry_StartPoint());
  const QPoint further = end + QPoint(size.width() / 8, 0);
  RunTool("xdotool", PointerTo(end) + QStringList{"mousedown", "1", "sleep", "0.15"} +
                         PointerTo(end + QPoint(10, 0)) + PointerTo((end + further) / 2) +
                         PointerTo(further) + QStringList{"mouseup", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor([placed, arm] { return placed->PositiveLength() > arm; }, 5000),
         "the end handle's drag lengthens the arm: " + StationLineText(*placed));
  Expect(Undoable() == actions + 1, "the drag is one action");
  std::printf("lengthened station line %s\n", StationLineText(*placed).c_str());
  Shoot(Frame()->Widget(), "measurements-drawn.png");
}

std::vector<Step> MeasurementsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { MeasurementsRoadSteps(); },
      SketchEnd::kSave);
}

// The saved sketch opened again: the station line with its stations and the network.
std::vector<Step> ReopenMeasurementsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        const kStationLn* line = OnlyStationLine();
        Expect(line != nullptr, "the reopened sketch holds a station line");
        const kTriangNet* net = OnlyNetwork();
        Expect(net != nullptr && net->RefPts().GetCount() == 2, "and the network's two points");
        QTest::qWait(500);
        std::printf("reopened station line %s\n", StationLineText(*line).c_str());
        Shoot(Frame()->Widget(), "measurements-reopened.png");
      },
      SketchEnd::kClose);
}

// ---- The lasso road ----

// The lasso's buttons the editor window holds, shown or not.
std::vector<QWidget*> LassoButtons() {
  std::vector<QWidget*> widgets;
  for (const auto& info : Editor().CommandButtons()) {
    if (info->button && info->button->Widget() != nullptr)
      widgets.push_back(info->button->Widget());
  }
  return widgets;
}

// The lasso output command draws a lasso with a drag through the X server: one action, and the
// editor window shows its "Print" and "Export" buttons side by side above it; Undo takes the
// lasso and its buttons away.
void LassoRoadSteps() {
  const QSize size = EditorWidget()->size();
  const QPoint from = ClearPlace(0.45);
  const QPoint to = from + QPoint(size.width() / 3, size.height() / 4);
  auto* lasso =
      dynamic_cast<kLasso*>(DragWithTool(kCmdLassoOutputTool, from, to, "lasso output", Command));
  Expect(lasso != nullptr, "the drawn shape is a lasso");
  Expect(QTest::qWaitFor(
             [] {
               const std::vector<QWidget*> shown = LassoButtons();
               return shown.size() == 2 && shown[0]->isVisible() && shown[1]->isVisible();
             },
             5000),
         "the editor window shows the lasso's two buttons, not " +
             std::to_string(LassoButtons().size()));
  const std::vector<QWidget*> buttons = LassoButtons();
  const QPoint top = Device(SPoint(lasso->Qry_BoundRect().left, lasso->Qry_BoundRect().top));
  Expect(buttons[0]->geometry().bottom() < top.y() && buttons[1]->x() > buttons[0]->x(),
         "the buttons stand side by side above the lasso");
  std::printf("drawn lasso %s, buttons %zu\n", Text(lasso->Qry_BoundRect()).c_str(),
              buttons.size());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "lasso-drawn.png");
  // "Export" pressed through the X server: the image export prompt takes the typed path (from a
  // process started before the press, as a person types once the prompt shows) and Enter.
  const QString picture = g_shots + "/lasso-area.png";
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  Expect(!xdotool.isEmpty(), "xdotool on PATH");
  QProcess typist;
  typist.start("sh", {"-c", QString("sleep 2; '%1' key ctrl+a; '%1' type --delay 20 '%2'; "
                                    "sleep 0.3; '%1' key Return")
                                .arg(xdotool, picture)});
  Expect(typist.waitForStarted(), "the typing process starts");
  RunTool("xdotool",
          PointerTo(buttons[1]->geometry().center()) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&typist] { return typist.state() == QProcess::NotRunning; }, 20000),
         "the typing process ends");
  Expect(QTest::qWaitFor([&picture] { return QFile::exists(picture); }, 5000),
         "Export wrote the lasso's area to " + Utf8(picture));
  const QImage written(picture);
  Expect(!written.isNull(), "the exported area is a picture");
  std::printf("exported lasso area %dx%d\n", written.width(), written.height());
  Ribbon(kCmdUndo);
  Expect(QTest::qWaitFor([] { return LassoButtons().empty(); }, 5000),
         "Undo takes the lasso's buttons away");
  const std::vector<kShape*> left = Shapes();
  Expect(std::none_of(left.begin(), left.end(),
                      [](kShape* shape) { return dynamic_cast<kLasso*>(shape) != nullptr; }),
         "Undo takes the lasso away");
  std::printf("undone lasso\n");
  Shoot(Frame()->Widget(), "lasso-undone.png");
}

std::vector<Step> LassoRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { LassoRoadSteps(); }, SketchEnd::kSave);
}

// ---- The placed symbol road ----

std::vector<kRSymb*> Symbols() {
  std::vector<kRSymb*> symbols;
  for (kShape* shape : Shapes()) {
    if (auto* symbol = dynamic_cast<kRSymb*>(shape)) symbols.push_back(symbol);
  }
  return symbols;
}

// "<members> members, frame <box>" of the symbol.
std::string SymbolText(const kRSymb& symbol) {
  return std::to_string(symbol.Members().GetCount()) + " members, frame " +
         Text(symbol.Frame().Qry_BoundRect());
}

// The sketch's two boxes selected by Select All and grouped by the ribbon's Group: one action,
// one placed symbol of both, selected; F2 typed through the X server flips it front to back (one
// action) and Ctrl+Z takes the flip back; the ribbon's Ungroup breaks it into its two boxes
// again, one action.
void SymbolsRoadSteps() {
  const std::size_t shapesBefore = Shapes().size();
  Expect(shapesBefore == 2 && Symbols().empty(), "the sketch holds two boxes and no symbol");
  Command(kCmdSelectAll);
  Expect(ActiveLayer().Manager().Selection().size() == 2, "Select All selected both boxes");
  const std::size_t actions = Undoable();
  Ribbon(kCmdGroup);
  Expect(QTest::qWaitFor([] { return Symbols().size() == 1; }, 5000),
         "Group made one placed symbol");
  kRSymb* symbol = Symbols().front();
  Expect(Shapes().size() == 1, "the boxes went into the symbol");
  Expect(symbol->Members().GetCount() == 2, "the symbol holds both boxes");
  Expect(Undoable() == actions + 1, "the grouping is one action");
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{symbol->Qry_Id()},
         "the new symbol is selected");
  std::printf("grouped symbol %s\n", SymbolText(*symbol).c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "symbols-grouped.png");

  // F2, typed on the editor window: Flip Front to Back mirrors the members left to right.
  const double before = symbol->GetMatrix().At(0, 0);
  RunTool("xdotool", QStringList{"key", "F2", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return Undoable() == actions + 2; }, 5000), "F2 is one action");
  symbol = Symbols().front();
  Expect(symbol->GetMatrix().At(0, 0) == -before, "F2 mirrored the symbol left to right");
  std::printf("flipped symbol %s\n", SymbolText(*symbol).c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "symbols-flipped.png");
  RunTool("xdotool", QStringList{"key", "ctrl+z", "sleep", "0.3"});
  Expect(
      QTest::qWaitFor(
          [&] { return !Symbols().empty() && Symbols().front()->GetMatrix().At(0, 0) == before; },
          5000),
      "Ctrl+Z took the flip back");
  std::printf("unflipped symbol\n");

  // Ungroup, with the symbol selected: its two boxes come back in its place.
  symbol = Symbols().front();
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{symbol->Qry_Id()},
         "the symbol stays selected through the flip and its undo");
  const std::size_t grouped = Undoable();
  Ribbon(kCmdUngroup);
  Expect(QTest::qWaitFor([] { return Symbols().empty(); }, 5000), "Ungroup broke the symbol up");
  Expect(Shapes().size() == 2, "Ungroup gave back the two boxes");
  Expect(Undoable() == grouped + 1, "the ungrouping is one action");
  std::printf("ungrouped %s\n", ShapesLine().c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "symbols-ungrouped.png");
}

std::vector<Step> SymbolsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { SymbolsRoadSteps(); }, SketchEnd::kSave);
}

// ---- The symbol bar road ----

CSymbolBar* Bar() {
  CFrameSymbolBar* part = Frame()->SymbolBar();
  return part != nullptr ? dynamic_cast<CSymbolBar*>(part->EditorBar()) : nullptr;
}

CSymbolDialog* Panel() {
  CSymbolBar* bar = Bar();
  return bar != nullptr ? dynamic_cast<CSymbolDialog*>(bar->SymbolPanel) : nullptr;
}

// The shipped cone's name.
constexpr const wchar_t* kConeName = L"Traffic Cone";

// The names the panel's list shows, in order.
std::vector<std::wstring> Listed() {
  std::vector<std::wstring> names;
  if (CSymbolDialog* panel = Panel()) {
    for (const auto& item : panel->List().ListItems()) names.push_back(item.text);
  }
  return names;
}

// The Symbols pane beside the drawing with its layer tabs, the search box on the Symbols layer;
// "cone" typed into it through the X server lists the shipped cone, which is dragged from the
// list onto the drawing: one new shape, one action, and the ribbon's Undo takes it away again.
void SymbolBarRoadSteps() {
  CSymbolBar* bar = Bar();
  Expect(bar != nullptr && Shown(bar->Widget()), "the symbol bar shows beside the drawing");
  std::string tabs;
  for (const auto& tab : bar->LayerTab().Tabs())
    tabs += " " + fw::WideToUtf8(tab.label) + "/" + std::to_string(tab.image);
  Expect(bar->LayerTab().Tabs().size() == 2, "one tab per layer:" + tabs);
  std::printf("layer tabs%s\n", tabs.c_str());
  Expect(QTest::qWaitFor([] { return Panel() != nullptr && Shown(Panel()->Widget()); }, 5000),
         "the Symbols layer's panel shows below the tabs");
  Expect(Shown(bar->SearchBox().Widget()), "the search box shows on the Symbols layer");
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "symbol-bar-tabs.png");

  // "cone" typed into the search box: after the pause the search lists the cone.
  QWidget* edit = bar->SearchBox().Edit().Widget();
  const QPoint inEdit = edit->mapToGlobal(QPoint(edit->width() / 2, edit->height() / 2));
  RunTool("xdotool", {"mousemove", QString::number(inEdit.x()), QString::number(inEdit.y()),
                      "sleep", "0.2", "click", "1", "sleep", "0.3"});
  RunTool("xdotool", {"type", "--delay", "80", "cone"});
  Expect(QTest::qWaitFor(
             [] {
               const auto names = Listed();
               return std::find(names.begin(), names.end(), kConeName) != names.end();
             },
             5000),
         "typing cone lists the shipped cone; the box holds \"" +
             fw::WideToUtf8(bar->SearchBox().Edit().Text()) + "\", the bar's text \"" +
             fw::WideToUtf8(bar->SearchText) + "\", the tree's first item \"" +
             fw::WideToUtf8(Panel()->Tree().Children(0).empty()
                                ? std::wstring()
                                : Panel()->Tree().Text(Panel()->Tree().Children(0).front())) +
             "\"");
  std::string listed;
  for (const auto& name : Listed()) listed += " " + fw::WideToUtf8(name);
  std::printf("listed%s\n", listed.c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "symbol-bar-cone.png");

  // The cone dragged from the list onto the middle of the drawing, in one run of xdotool.
  CSymbolListCtrl& list = Panel()->List();
  const auto names = Listed();
  const int index =
      static_cast<int>(std::find(names.begin(), names.end(), kConeName) - names.begin());
  const fw::Rect cell = list.ItemRect(index);
  const QPoint pressGlobal = list.Widget()->mapToGlobal(
      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
  const QPoint press = EditorWidget()->mapFromGlobal(pressGlobal);
  const QPoint target(EditorWidget()->width() / 2, EditorWidget()->height() / 2);
  const std::size_t shapes = Shapes().size();
  const std::size_t actions = Undoable();
  QStringList steps = PointerTo(press) + QStringList{"mousedown", "1", "sleep", "0.3"};
  for (const QPoint& at : {press + QPoint(-6, 0), press + QPoint(-20, 4), (press + target) / 2,
                           target + QPoint(4, 4), target})
    steps << PointerTo(at);
  steps << QStringList{"sleep", "0.3", "mouseup", "1", "sleep", "0.3"};
  RunTool("xdotool", steps);
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes + 1; }, 5000),
         "the drop added one shape to the Symbols layer, which has " +
             std::to_string(Shapes().size()));
  Expect(Undoable() == actions + 1,
         "the drop is one action, not " + std::to_string(Undoable() - actions));
  const std::vector<kRSymb*> placed = Symbols();
  Expect(placed.size() == 1, "the new shape is a placed symbol");
  std::printf("placed cone shapes %zu: symbol %s\n", Shapes().size(),
              SymbolText(*placed.front()).c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "symbol-bar-placed.png");

  Ribbon(kCmdUndo);
  Expect(QTest::qWaitFor([&] { return Shapes().size() == shapes; }, 5000),
         "Undo took the placed cone away");
  std::printf("unplaced cone shapes %zu:\n", Shapes().size());
}

std::vector<Step> SymbolBarRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { SymbolBarRoadSteps(); }, SketchEnd::kSave);
}

// ---- The articulated symbol road ----

// Articulated symbols: the sketch's arm figure, a torso standing up (the primary part) with an
// upper arm, a forearm and a hand in a row to the right of its top; joints at the shoulder, the
// elbow, the wrist and the hand's free end. The editor keeps the points in its own units.
constexpr std::int32_t kArticTorsoX = 2500;
constexpr std::int32_t kArticArmY = 4500;

kArtic* OnlyArtic() {
  const std::vector<kShape*> shapes = Shapes();
  return shapes.size() == 1 ? dynamic_cast<kArtic*>(shapes.front()) : nullptr;
}

std::string PointText(const SPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// The sum of the turn records of the part.
double ArticTurn(const kArtic& symbol, std::int32_t part) {
  double turn = 0;
  for (const auto& event : symbol.Events()) {
    if (const auto* record = dynamic_cast<const kArticEvCR*>(event.get());
        record != nullptr && record->partId == part)
      turn += record->angle;
  }
  return turn;
}

// "<parts> parts, joints <x,y> ..., events <n>, upper arm turn <radians>" of the symbol.
std::string ArticText(const kArtic& symbol) {
  std::string text = std::to_string(symbol.Parts().Members().size()) + " parts, joints";
  for (const auto& joint : symbol.Joints()) text += " " + PointText(joint->curPoint);
  char turn[32];
  std::snprintf(turn, sizeof turn, "%.4f",
                symbol.Joints().size() > 1 ? ArticTurn(symbol, symbol.Joints()[1]->parentId) : 0.0);
  return text + ", events " + std::to_string(symbol.Events().size()) + ", upper arm turn " + turn;
}

double Distance(const SPoint& a, const SPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// How far apart two angles are, whole turns left out.
double AngleGap(double a, double b) {
  return std::abs(std::remainder(a - b, 2 * std::numbers::pi));
}

// Select All and the ribbon's Group make one articulated symbol of the marked shapes, one action,
// selected with its handles; the elbow's handle dragged through the X server swings the upper arm
// about the shoulder, the forearm and the hand going with it, one action; Ctrl+Z takes the swing
// back and Redo brings it again, for the case to be saved with the pose.
void ArticRoadSteps() {
  Expect(Shapes().size() == 8 && OnlyArtic() == nullptr,
         "the sketch holds four parts and four joint markers, no articulated symbol");
  Command(kCmdSelectAll);
  Expect(ActiveLayer().Manager().Selection().size() == 8, "Select All selected the marked shapes");
  std::size_t actions = Undoable();
  Ribbon(kCmdGroup);
  Expect(QTest::qWaitFor([] { return OnlyArtic() != nullptr; }, 5000),
         "Group made one articulated symbol of the marked shapes");
  kArtic* symbol = OnlyArtic();
  const std::int32_t id = symbol->Qry_Id();
  Expect(Undoable() == actions + 1, "the grouping is one action");
  Expect(symbol->Parts().Members().size() == 4 && symbol->Joints().size() == 4,
         "the symbol holds four parts and four joints: " + ArticText(*symbol));
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id},
         "the articulated symbol is selected");
  const SPoint shoulder = symbol->Joints()[0]->curPoint;
  const SPoint elbow = symbol->Joints()[1]->curPoint;
  const SPoint wrist = symbol->Joints()[2]->curPoint;
  const SPoint handEnd = symbol->Joints()[3]->curPoint;
  Expect(elbow.y == shoulder.y && elbow.x > shoulder.x && wrist.x > elbow.x && handEnd.x > wrist.x,
         "the shoulder and the elbow where the sketch drew them: " + ArticText(*symbol));
  const std::string grouped = ArticText(*symbol);
  std::printf("grouped artic %s\n", grouped.c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "artic-grouped.png");

  // The elbow's handle, dragged down the window on its circle about the shoulder by 60 degrees.
  const QPoint pivot = Device(shoulder);
  const QPoint from = Device(elbow);
  const double radius = std::hypot(from.x() - pivot.x(), from.y() - pivot.y());
  const auto onCircle = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return pivot + QPoint(static_cast<int>(std::lround(radius * std::cos(a))),
                          -static_cast<int>(std::lround(radius * std::sin(a))));
  };
  const QPoint to = onCircle(-60);
  Expect(InsideEditor(from) && InsideEditor(to) && radius > 40,
         "the elbow and its target are on the window: " + std::to_string(from.x()) + "," +
             std::to_string(from.y()) + " to " + std::to_string(to.x()) + "," +
             std::to_string(to.y()));
  actions = Undoable();
  XDrag(from, from + QPoint(0, 1), {onCircle(-20), onCircle(-40), to},
        [id] { return FindShape(id)->Qry_IsTracking(); });
  Expect(QTest::qWaitFor([&] { return Undoable() == actions + 1; }, 5000),
         "the joint drag is one action, not " + std::to_string(Undoable() - actions));
  symbol = OnlyArtic();
  Expect(symbol != nullptr && symbol->Qry_Id() == id && !symbol->Qry_IsTracking(),
         "the symbol is still one, no longer dragged");
  // The turn in the drawing's own axes, whichever way they point on the window.
  const SPoint target = Logical(to);
  const double expected = std::atan2(target.y - shoulder.y, target.x - shoulder.x);
  const double turn = ArticTurn(*symbol, symbol->Joints()[1]->parentId);
  Expect(
      std::abs(std::abs(expected) - std::numbers::pi / 3) < 0.05 && AngleGap(turn, expected) < 0.05,
      "the upper arm turned by 60 degrees (" + std::to_string(expected) +
          "): " + ArticText(*symbol));
  const SPoint swung = symbol->Joints()[1]->curPoint;
  Expect(Distance(swung, target) < 0.03 * Distance(shoulder, elbow),
         "the elbow went to " + PointText(target) + ": " + ArticText(*symbol));
  Expect(symbol->Joints()[0]->curPoint == shoulder, "the shoulder stayed");
  // The forearm and the hand hang on: turned with the upper arm, their lengths kept.
  const SPoint newWrist = symbol->Joints()[2]->curPoint;
  const SPoint newEnd = symbol->Joints()[3]->curPoint;
  Expect(std::abs(Distance(swung, newWrist) - Distance(elbow, wrist)) < 3 &&
             std::abs(Distance(newWrist, newEnd) - Distance(wrist, handEnd)) < 3,
         "the forearm and the hand kept their lengths: " + ArticText(*symbol));
  const double foreAngle = std::atan2(newWrist.y - swung.y, newWrist.x - swung.x);
  Expect(AngleGap(foreAngle, expected) < 0.05,
         "the forearm turned with the upper arm: " + ArticText(*symbol));
  Expect(ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id},
         "the swung symbol stays selected");
  const std::string posed = ArticText(*symbol);
  std::printf("swung artic %s\n", posed.c_str());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "artic-swung.png");

  // Ctrl+Z typed on the window: the pose of the grouping again.
  RunTool("xdotool", QStringList{"key", "ctrl+z", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [&] { return OnlyArtic() != nullptr && ArticText(*OnlyArtic()) == grouped; }, 5000),
         "Ctrl+Z took the swing back: " + (OnlyArtic() ? ArticText(*OnlyArtic()) : "no symbol"));
  Expect(OnlyArtic()->Events().empty(), "no turn record is left");
  std::printf("undone swing\n");
  Ribbon(kCmdRedo);
  Expect(QTest::qWaitFor([&] { return OnlyArtic() != nullptr && ArticText(*OnlyArtic()) == posed; },
                         5000),
         "Redo swung the arm again");
  std::printf("posed artic %s\n", posed.c_str());
}

std::vector<Step> ArticRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { ArticRoadSteps(); }, SketchEnd::kSave);
}

// The saved sketch opened again: the articulated symbol in its pose.
std::vector<Step> ReopenArticRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the reopened sketch in the legacy editor",
      [] {
        const kArtic* symbol = OnlyArtic();
        Expect(symbol != nullptr, "the reopened sketch holds one articulated symbol");
        std::printf("reopened artic %s\n", ArticText(*symbol).c_str());
        Shoot(Frame()->Widget(), "artic-reopened.png");
      },
      SketchEnd::kClose);
}

// ---- The counter top road ----

kCtrTop* CounterTop() {
  for (kShape* shape : Shapes()) {
    if (auto* top = dynamic_cast<kCtrTop*>(shape)) return top;
  }
  return nullptr;
}

// The sketch's L-shaped counter top with a sink standing on it: a click selects it with its
// handles; its body dragged through the X server moves it and the sink, one action, which one
// Undo takes back; the end handle of its second section dragged up stretches that section alone,
// one action.
void CounterTopRoadSteps() {
  kCtrTop* top = CounterTop();
  Expect(top != nullptr && Shapes().size() == 2, "the sketch holds a counter top and a sink");
  const std::int32_t id = top->Qry_Id();
  kShape* sink = nullptr;
  for (kShape* shape : Shapes()) {
    if (shape != top) sink = shape;
  }
  const std::int32_t sinkId = sink->Qry_Id();
  // Three quarters along the first section, away from the sink.
  const olLn& firstLine = top->Qry_CentreLines()[0];
  const QPoint body = Device(firstLine.Qry_PointAtLength(0.75 * firstLine.Qry_Length()));
  Expect(InsideEditor(body), "the counter top is on the window at " + std::to_string(body.x()) +
                                 "," + std::to_string(body.y()));
  RunTool("xdotool", PointerTo(body) + QStringList{"click", "1", "sleep", "0.3"});
  Expect(QTest::qWaitFor(
             [id] { return ActiveLayer().Manager().Selection() == std::vector<std::int32_t>{id}; },
             5000),
         "a click selected the counter top");
  std::printf("selected counter top %zu sections\n", top->Qry_Sections().size());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "countertop-selected.png");

  // The body dragged: the counter top and the sink on it move together, one action.
  const SPoint origin = top->Qry_Origin();
  const LRect sinkBox = Box(FindShape(sinkId));
  std::size_t actions = Undoable();
  const QPoint start = body + QPoint(1, 1);
  const QPoint to = body + QPoint(60, 40);
  XDrag(body, start, {body + QPoint(20, 14), body + QPoint(40, 27), to},
        [id] { return FindShape(id)->Qry_IsTracking(); });
  Expect(QTest::qWaitFor([&] { return Undoable() == actions + 1; }, 5000),
         "the move is one action");
  top = CounterTop();
  const std::int32_t dx = top->Qry_Origin().x - origin.x;
  const std::int32_t dy = top->Qry_Origin().y - origin.y;
  Expect(dx != 0 && dy != 0, "the counter top moved");
  Expect(Box(FindShape(sinkId)) == Shifted(sinkBox, dx, dy),
         "the sink moved with the counter top to " + Text(Shifted(sinkBox, dx, dy)) + ", not " +
             Text(Box(FindShape(sinkId))));
  std::printf("moved counter top and sink by %d,%d\n", dx, dy);
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "countertop-moved.png");
  Ribbon(kCmdUndo);
  Expect(QTest::qWaitFor([&] { return CounterTop()->Qry_Origin() == origin; }, 5000) &&
             Box(FindShape(sinkId)) == sinkBox,
         "one Undo put the counter top and the sink back");
  std::printf("undone move\n");

  // The end handle of the second section, dragged up by 50 pixels.
  top = CounterTop();
  const double length = top->Qry_Sections()[1]->length;
  const double first = top->Qry_Sections()[0]->length;
  const QPoint end = Device(top->Qry_CentreLines()[1].Qry_EndPoint());
  actions = Undoable();
  XDrag(end + QPoint(0, 3), end + QPoint(0, 2), {end + QPoint(0, -25), end + QPoint(0, -50)},
        [id] { return FindShape(id)->Qry_IsTracking(); });
  Expect(QTest::qWaitFor([&] { return Undoable() == actions + 1; }, 5000),
         "the stretch is one action");
  top = CounterTop();
  Expect(top->Qry_Sections()[1]->length > length + 100, "the second section is longer");
  Expect(top->Qry_Sections()[0]->length == first, "the first section kept its length");
  std::printf("stretched section %.0f to %.0f\n", length, top->Qry_Sections()[1]->length);
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "countertop-stretched.png");
}

std::vector<Step> CounterTopRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { CounterTopRoadSteps(); }, SketchEnd::kSave);
}

// ---- The form layout road ----

// The sketch's form layout (its only shape), or null.
kFormLayout* OnlyLayout() {
  const std::vector<kShape*> shapes = Shapes();
  return shapes.size() == 1 ? dynamic_cast<kFormLayout*>(shapes.front()) : nullptr;
}

// "<x>,<y>><x>,<y>" of every line's defined segment, in collection order.
std::string LayoutLinesText(const kFormLayout& layout) {
  std::string text;
  std::vector<flLine*> lines;
  layout.Members().CollectLines(lines);
  for (const flLine* line : lines) {
    const olLn& d = line->Qry_Defined();
    text += " " + std::to_string(d.Qry_StartPoint().x) + "," +
            std::to_string(d.Qry_StartPoint().y) + ">" + std::to_string(d.Qry_EndPoint().x) + "," +
            std::to_string(d.Qry_EndPoint().y);
  }
  return text;
}

// A click on the layout's middle row line selects it; the arrow keys nudge it up (the short line
// ending on it following); Delete takes it away in one action and Ctrl+Z brings it back; the
// ribbon's Undo takes the nudges back.
void FormLayoutRoadSteps() {
  kFormLayout* layout = OnlyLayout();
  Expect(layout != nullptr, "the sketch holds its form layout");
  const std::string initial = LayoutLinesText(*layout);
  std::printf("layout lines%s\n", initial.c_str());
  // The middle row line (the fourth) at a third of its length.
  std::vector<flLine*> lines;
  layout->Members().CollectLines(lines);
  Expect(lines.size() == 6, "the layout has six lines");
  const std::int32_t rowId = lines[3]->Qry_Id();
  const olLn& row = lines[3]->Qry_Defined();
  const QPoint onRow =
      Device(SPoint(row.Qry_StartPoint().x + (row.Qry_EndPoint().x - row.Qry_StartPoint().x) / 3,
                    row.Qry_StartPoint().y));
  Shoot(Frame()->Widget(), "form-layout-before.png");
  RunTool("xdotool", PointerTo(onRow) + QStringList{"click", "1", "sleep", "0.4"});
  Expect(QTest::qWaitFor(
             [rowId] {
               kFormLayout* l = OnlyLayout();
               return l != nullptr && l->Qry_SelectedChild() != nullptr &&
                      l->Qry_SelectedChild()->Qry_Id() == rowId;
             },
             5000),
         "a click on the row line selects it in the layout");
  const std::size_t actions = Undoable();
  const std::int32_t y = row.Qry_StartPoint().y;
  const auto step = static_cast<std::int32_t>(std::ceil(Editor().Dc().luPerPixel));
  RunTool("xdotool", {"key", "--delay", "120", "Up", "Up", "Up", "sleep", "0.4"});
  Expect(QTest::qWaitFor(
             [&] {
               kFormLayout* l = OnlyLayout();
               std::vector<flLine*> now;
               if (l != nullptr) l->Members().CollectLines(now);
               return now.size() == 6 && now[3]->Qry_Defined().Qry_StartPoint().y == y + 3 * step;
             },
             5000),
         "the arrow keys moved the row line up by three steps");
  const std::string nudged = LayoutLinesText(*OnlyLayout());
  std::printf("nudged%s\n", nudged.c_str());
  std::printf("nudge actions %zu\n", Undoable() - actions);
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "form-layout-nudged.png");

  // Delete takes the selected line away in one action; Ctrl+Z brings it back.
  const std::size_t beforeDelete = Undoable();
  RunTool("xdotool", {"key", "Delete", "sleep", "0.4"});
  Expect(QTest::qWaitFor(
             [] {
               kFormLayout* l = OnlyLayout();
               std::vector<flLine*> now;
               if (l != nullptr) l->Members().CollectLines(now);
               return now.size() == 5;
             },
             5000),
         "Delete took the row line away");
  Expect(Undoable() == beforeDelete + 1, "the Delete is one action");
  std::printf("deleted line\n");
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "form-layout-deleted.png");
  RunTool("xdotool", {"key", "ctrl+z", "sleep", "0.4"});
  Expect(QTest::qWaitFor(
             [&] { return OnlyLayout() != nullptr && LayoutLinesText(*OnlyLayout()) == nudged; },
             5000),
         "Ctrl+Z brought the row line back");
  while (Undoable() > actions) {
    const std::size_t left = Undoable();
    Ribbon(kCmdUndo);
    if (Undoable() == left) break;
  }
  Expect(OnlyLayout() != nullptr && LayoutLinesText(*OnlyLayout()) == initial,
         "Undo took the nudges back");
  std::printf("undone to the start\n");
}

std::vector<Step> FormLayoutRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { FormLayoutRoadSteps(); }, SketchEnd::kSave);
}

// ---- The copy-case road ----

// What xclip gives for the clipboard's type (TARGETS lists the types); the program answers
// the selection requests while it runs, so the wait keeps its events going.
QByteArray ClipboardAs(const QString& type) {
  const QString path = QStandardPaths::findExecutable("xclip");
  Expect(!path.isEmpty(), "xclip on PATH");
  QProcess process;
  process.start(path, QStringList{"-selection", "clipboard", "-t", type, "-o"});
  Expect(process.waitForStarted(), "xclip starts");
  Expect(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 20000),
         "xclip ends");
  Expect(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
         "xclip reads " + Utf8(type) + ": " + process.readAllStandardError().toStdString());
  return process.readAllStandardOutput();
}

// The case open in its form view: a right click on the navigator's forms caption through the
// X server and the menu's "Copy Case as Picture" chosen; the clipboard's types as xclip lists
// them are printed ("target <type>"), its SVG picture goes to the shots folder.
std::vector<Step> CopyCaseRoad(const QString& casePath) {
  return {
      {"the case's first form in the form entry view",
       [casePath] { return CaseOpen(casePath) && ShowsKind(editor_kind::kFormEntry); },
       [] {
         auto* navigator = dynamic_cast<CNavigatorDialog*>(Frame()->Navigator());
         Expect(navigator != nullptr && navigator->FormsCaption() != nullptr,
                "the navigator shows its forms caption");
         QWidget* caption = navigator->FormsCaption()->Widget();
         Expect(QTest::qWaitFor([caption] { return Shown(caption); }, 5000),
                "the forms caption is shown");
         Frame()->Widget()->activateWindow();
         Frame()->Widget()->raise();
         QTest::qWait(300);
         // The rasterizer pool comes online some time after the frame shows.
         Expect(QTest::qWaitFor(
                    [] {
                      auto* client =
                          dynamic_cast<app::RasterizerClient*>(kDiagramRasterizer::Get());
                      return client != nullptr && client->IsReady();
                    },
                    60000),
                "the rasterizer pool is online");
         // The browser's pages may have taken the focus while they came up.
         Frame()->Widget()->activateWindow();
         Frame()->Widget()->raise();
         QTest::qWait(500);
         QGuiApplication::clipboard()->clear();
         const bool modified = Document()->IsModified();
         // The right click is the X server's; the menu's choice is the test's (the menu's own
         // loop does not take the server's input every time while the browser's pages are up):
         // the item must be there and enabled, and is chosen.
         static bool menuSeen = false;
         menuSeen = false;
         fw::ui::PopupMenu::SetTrackHook([](const fw::ui::PopupMenu& menu, fw::Point) {
           const fw::ui::PopupMenu::Item* item = menu.Find(CNavigatorDialog::kCmdCopyCasePicture);
           menuSeen = item != nullptr && item->enabled &&
                      item->text == fw::StringTable::Load(ids::strings::kNavCopyCasePicture);
           return menuSeen ? CNavigatorDialog::kCmdCopyCasePicture : 0u;
         });
         // A right click the window takes only for its focus gets a second one, as a person
         // would give it.
         for (int attempt = 0; attempt < 3 && !menuSeen; ++attempt) {
           // Where the caption is now: the frame may have laid itself out again meanwhile.
           const QPoint at = caption->mapToGlobal(caption->rect().center());
           RunTool("xdotool",
                   QStringList{"mousemove", QString::number(at.x()), QString::number(at.y()),
                               "sleep", "0.3", "click", "1", "sleep", "0.5", "click", "3"});
           (void)QTest::qWaitFor([] { return menuSeen; }, 3000);
         }
         fw::ui::PopupMenu::SetTrackHook({});
         Expect(menuSeen, "the forms caption's menu offered \"Copy Case as Picture\"");
         Expect(QTest::qWaitFor(
                    [] {
                      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                      return data != nullptr && data->hasFormat("text/uri-list");
                    },
                    60000),
                "the case is on the clipboard");
         const QByteArray targets = ClipboardAs("TARGETS");
         for (const QByteArray& line : targets.split('\n')) {
           if (!line.trimmed().isEmpty()) std::printf("target %s\n", line.trimmed().constData());
         }
         std::printf("uri %s\n", ClipboardAs("text/uri-list").trimmed().constData());
         const QByteArray svg = ClipboardAs("image/svg+xml");
         QFile file(g_shots + "/case-picture.svg");
         Expect(file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size(),
                "the SVG picture is kept");
         file.close();
         std::printf("svg %lld bytes\n", static_cast<long long>(svg.size()));
         Expect(Document()->IsModified() == modified, "the copy changed nothing of the case");
         Shoot(Frame()->Widget(), "copy-case-frame.png");
         // The form view's own changes are saved, as a user closing the case would.
         OpenBackstage();
       }},
      {"the backstage", BackstageOpen, [] { ClickBackstageEntry(CBackstageView::kCmdSave); }},
      {"the saved case", [] { return Modal() == nullptr && !Document()->IsModified(); },
       [] {
         if (BackstageOpen()) Backstage()->Close();
         std::printf("saved %s\n", fw::WideToUtf8(Document()->GetPathName()).c_str());
         CloseFrame();
       }},
  };
}

// ---- The stripe painter road ----

// The pixels of the window's image as the display shows it, in a square of the side about the
// point (client pixels of the editor window).
QImage ScreenSquare(QPoint at, int side) {
  QWidget* widget = EditorWidget();
  QScreen* screen = widget->screen();
  Expect(screen != nullptr, "the editor window is on a screen");
  const QPoint corner = widget->mapToGlobal(at - QPoint(side / 2, side / 2));
  return screen->grabWindow(0, corner.x(), corner.y(), side, side).toImage();
}

// The pixels that differ between two grabs of one square.
int Differing(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height() && y < b.height(); ++y) {
    for (int x = 0; x < a.width() && x < b.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  }
  return count;
}

// In the street layer a street is drawn; the ribbon's Stripe Eraser arms the painter; the
// pointer over the street's middle stripe shows the magenta marker across it, XOR-drawn on the
// window's image, under the eraser's cursor, and off the stripe the marker goes and the pixels
// are as they were; Escape turns the painter off.
void StripePainterRoadSteps() {
  kDrawing* drawing = Editor().Drawing();
  // The sketch's street layer, made as the drawing makes it when it has none.
  if (drawing->FindLayerByName(L"Streets") == nullptr) drawing->AddLayer(std::wstring(L"Streets"));
  Expect(drawing->ActivateLayer(L"Streets", &Editor().Context()),
         "the sketch's street layer is the active layer");
  auto* streets = dynamic_cast<kStrtLayer*>(&ActiveLayer());
  Expect(streets != nullptr, "the active layer is a street layer");
  const QSize size = EditorWidget()->size();
  const QPoint from = ClearPlace(0.5);
  const QPoint to = from + QPoint(size.width() / 3, 0);
  auto* street =
      dynamic_cast<kStrt*>(DrawWithTool(kCmdStraightStreetTool, from, to, "straight street"));
  Expect(street != nullptr, "the straight street tool drew a street");
  std::vector<kSCStrp*> stripes;
  street->Components().CollectStripes(stripes);
  Expect(stripes.size() >= 3, "the street has stripes");
  const kSCStrp* middle = stripes[stripes.size() / 2];
  const QPoint onStripe = Device(middle->MainLine().Qry_MidPoint());
  const QPoint away = onStripe + QPoint(0, -size.height() / 4);
  StripeTool& painter = streets->Painter();

  Click(ids::commands::kToolStripeEraser);
  Expect(painter.Qry_IsErasing(), "the Stripe Eraser armed the painter");
  RunTool("xdotool", PointerTo(away) + QStringList{"sleep", "0.3"});
  QTest::qWait(300);
  const QImage before = ScreenSquare(onStripe, 48);
  RunTool("xdotool", PointerTo(onStripe) + QStringList{"sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return painter.state == StripeTool::kHighlighting; }, 5000),
         "the painter highlights the stripe under the pointer");
  QTest::qWait(300);
  const QImage shown = ScreenSquare(onStripe, 48);
  const int changed = Differing(before, shown);
  Expect(changed > 0, "the marker shows on the window's image");
  std::printf("marker shown %d pixels\n", changed);
  // The eraser's cursor, a picture of the locale library's, not one of the platform's.
  Expect(EditorWidget()->cursor().shape() == Qt::BitmapCursor,
         "the painter's cursor shows over the editor window");
  Shoot(Frame()->Widget(), "stripe-marker-shown.png");
  RunTool("xdotool", PointerTo(away) + QStringList{"sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return painter.state == StripeTool::kArmed; }, 5000),
         "off the stripe the painter is armed again");
  QTest::qWait(300);
  const int left = Differing(before, ScreenSquare(onStripe, 48));
  Expect(left == 0, "the marker went and the pixels are as they were: " + std::to_string(left));
  std::printf("marker gone %d pixels\n", left);
  Shoot(Frame()->Widget(), "stripe-marker-gone.png");
  RunTool("xdotool", QStringList{"key", "Escape", "sleep", "0.3"});
  Expect(QTest::qWaitFor([&] { return !painter.Qry_IsActive(); }, 5000),
         "Escape turned the painter off");
  std::printf("painter off\n");
}

std::vector<Step> StripePainterRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { StripePainterRoadSteps(); },
      SketchEnd::kSave);
}

// The room of the doors fixture: its members' classes in order, and the open standard door's
// leaf (grey without a colour of its own) on the white paper at its middle.
void ShowDoors() {
  scStructure* structure = OnlyStructure();
  Expect(structure != nullptr, "the sketch holds one structure");
  std::string classes;
  const seDoor* standard = nullptr;
  for (const auto& member : structure->Qry_Walls().Members()) {
    classes += std::string(" ") + member->GetRuntimeClass()->name;
    const auto* door = dynamic_cast<const seDoor*>(member.get());
    if (door != nullptr && std::string(member->GetRuntimeClass()->name) == "seDoor" &&
        door->Qry_LeafMode() == seDoor::kHingeStart)
      standard = door;
  }
  std::printf("members%s\n", classes.c_str());
  Expect(standard != nullptr, "the room holds its standard door");
  olLn leaf;
  standard->Qry_LeafLine(leaf);
  const QPoint middle = Device(leaf.Qry_MidPoint());
  QTest::qWait(300);
  Shoot(Frame()->Widget(), "doors-shown.png");
  const QImage shown = EditorWidget()->grab().toImage();
  Expect(shown.rect().adjusted(3, 3, -3, -3).contains(middle), "the door's leaf is on the window");
  int painted = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (shown.pixelColor(middle + QPoint(dx, dy)).lightness() < 220) ++painted;
    }
  }
  Expect(painted > 0, "the open door's leaf shows at its middle");
  std::printf("shown door leaf at %d,%d\n", middle.x(), middle.y());
}

std::vector<Step> DoorsRoad(const QString& casePath) {
  return SketchRoad(
      casePath, "the sketch in the legacy editor", [] { ShowDoors(); }, SketchEnd::kSave);
}

// Holds a PNG of the size on the X clipboard until the process is ended.
int HoldClipboard(int width, int height) {
  int argc = 1;
  char name[] = "editor_road";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(40, 110, 200));
  {
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width / 2, height / 2), QColor(230, 170, 30));
    painter.fillRect(QRect(width / 2, height / 2, width / 2, height / 2), QColor(30, 160, 80));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(QRect(1, 1, width - 3, height - 3));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Die("cannot make the PNG");
  auto* data = new QMimeData;
  data->setData("image/png", png);
  QGuiApplication::clipboard()->setMimeData(data);
  std::printf("owner\n");
  std::fflush(stdout);
  return app.exec();
}

// ---- The fixture ----

class SetupHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned /*flags*/) override {
    Die("message: " + fw::WideToUtf8(text));
  }
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
};

// The sketch's lines: a red arrow with a label, an arc with barbed heads at both ends, a chain
// with a barred head at its start, and a dimension line.
void AddLines(kDrawing& sketch, kLayer& layer) {
  const auto add = [&layer](std::unique_ptr<outlineFigure> outline, std::int32_t color,
                            std::uint8_t head, std::uint32_t ends) -> kLnWrap& {
    auto line = std::make_unique<kLnWrap>(std::move(outline));
    line->GetStyle().SetLineColorRgb(color, 0);
    line->GetStyle().SetLineWeight(20);
    if (head != lnTerm::kNone) {
      line->Terminator().kind = head;
      line->Terminator().SetLength(150);
      line->SetFlag(kShape::kFlagWordMain, ends, true);
    }
    line->Rebuild();
    kLnWrap& added = *line;
    layer.AddShape(std::move(line), 0);
    return added;
  };
  kLnWrap& arrow = add(std::make_unique<olLn>(SPoint(1000, 5000), SPoint(5000, 5000)), 0x0000FF,
                       lnTerm::kArrow, kLnWrap::kFlagHeadAtEnd);
  fw::LogFont font{};
  InitDefaultLogFont(font);
  arrow.GetStyle().EnsureText(font, ksText::kAlignCentre, ksText::kAlignMiddle,
                              viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0), 0);
  arrow.GetStyle().Qry_Text()->SetText(L"North fence");
  add(std::make_unique<olArc>(SPoint(1000, 2500), SPoint(5000, 2500), SPoint(3000, 3500)), 0x800000,
      lnTerm::kArrowBarbed, kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd);
  SPointArray corners;
  for (const SPoint& p :
       {SPoint(1000, 1000), SPoint(2500, 1500), SPoint(4000, 800), SPoint(5500, 1200)})
    corners.Add(p);
  add(std::make_unique<olPolyArc>(corners), 0x008000, lnTerm::kArrowBar, kLnWrap::kFlagHeadAtStart);
  kLnWrap& dimension =
      add(std::make_unique<olLn>(SPoint(1000, 6500), SPoint(5000, 6500)), 0, lnTerm::kNone, 0);
  dimension.MakeDimensionLine(&sketch, layer.Qry_Id());
}

// The plan: an L of six corners, as a polygon.
void AddPlan(kLayer& layer) {
  SPointArray corners;
  for (const SPoint& p : {SPoint(1000, 2500), SPoint(3500, 2500), SPoint(3500, 3700),
                          SPoint(2200, 3700), SPoint(2200, 4700), SPoint(1000, 4700)})
    corners.Add(p);
  std::unique_ptr<cfPolyg> polygon = cfPolyg::FromPoints(corners);
  Expect(polygon != nullptr, "a polygon of the corners");
  layer.AddShape(std::make_unique<kCfWrap>(std::move(polygon)), 0);
}

// A door of the class in the wall, made as the door-adding command of the word makes it.
template <typename Door>
Door& AddDoor(scStructure& structure, const seWall& wall, double position, double width,
              const wchar_t* command) {
  auto door = std::make_unique<Door>();
  const DoorCreationValues* values = FindDoorCreationValues(command);
  Expect(values != nullptr, "the creation values of a door");
  ApplyDoorCreationValues(*door, *values);
  door->SetLineId(wall.Qry_Id());
  door->SetLineCopy(wall.Qry_WorkingLine());
  door->SetWidth(width);
  door->SetPosition(position);
  Door& added = *door;
  structure.Qry_Walls().AddTail(std::move(door));
  return added;
}

// A room of 24 by 16 feet (in the sketch's units): a doorway and a standard door open a
// quarter in the bottom wall, a French door in the left, a sliding door and a window in the top,
// a pocket door and a garage door in the right.
void AddDoors(kLayer& layer) {
  const SPoint corners[] = {SPoint(1000, 2000), SPoint(4000, 2000), SPoint(4000, 4000),
                            SPoint(1000, 4000)};
  std::vector<std::unique_ptr<kShape>> walls;
  for (int i = 0; i < 4; ++i)
    walls.push_back(std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]));
  auto room = std::make_unique<scStructure>(walls);
  room->GetStyle().SetLineWeight(40);
  room->GetStyle().SetLineColorRgb(0, 0);
  const auto wall = [&room](int index) -> const seWall& {
    return *dynamic_cast<const seWall*>(room->Qry_Walls().Members()[index].get());
  };
  AddDoor<seDoor>(*room, wall(0), 0.25, 300, L"DOORWAYADD");
  AddDoor<seDoor>(*room, wall(0), 0.7, 300, L"DOORSTDADD");
  AddDoor<seFrenchDoor>(*room, wall(3), 0.5, 500, L"DOORFRENCHADD").SetLeafPos1(45);
  AddDoor<seSlidingDoor>(*room, wall(2), 0.3, 400, L"DOORSLIDINGADD");
  AddDoor<sePocketDoor>(*room, wall(1), 0.3, 300, L"DOORPOCKETLEFTADD");
  AddDoor<seGarageDoor>(*room, wall(1), 0.75, 600, L"DOORGARAGEADD");
  const seWall& top = wall(2);
  room->Qry_Walls().AddTail(
      std::make_unique<seWin>(top.Qry_Id(), top.Qry_WorkingLine(), 0.75, 400));
  room->Recalc();
  layer.AddShape(std::move(room), 0);
}

// A form layout: a frame with a row line and a short line ending on it.
void AddFormLayout(kLayer& layer) {
  std::vector<std::unique_ptr<kShape>> lines;
  const auto add = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    lines.push_back(std::make_unique<flLine>(SPoint(x1, y1), SPoint(x2, y2)));
  };
  add(1000, 1000, 1000, 5000);
  add(5000, 1000, 5000, 5000);
  add(1000, 5000, 5000, 5000);
  add(1000, 3000, 5000, 3000);
  add(1000, 1000, 5000, 1000);
  add(3000, 1000, 3000, 3000);
  auto layout = std::make_unique<kFormLayout>(lines);
  layout->GetStyle().SetLineWeight(30);
  layout->Recalc();
  layer.AddShape(std::move(layout), 0);
}

// Articulated symbols: the arm figure's parts and joint markers, as a person marks them.
void AddArticArm(kLayer& layer) {
  const auto line = [&](SPoint a, SPoint b, const wchar_t* name) {
    auto part = std::make_unique<kLnWrap>(olLn(a, b));
    part->SetProperty(kShape::kPropName, name);
    layer.AddShape(std::move(part), 0);
  };
  const auto marker = [&](SPoint at, const wchar_t* parent, const wchar_t* child) {
    auto joint = std::make_unique<kCfWrap>(at, 60, 60);
    joint->SetProperty(kArtic::kPropArticConn1, parent);
    joint->SetProperty(kArtic::kPropArticConn2, child);
    layer.AddShape(std::move(joint), 0);
  };
  const std::int32_t x = kArticTorsoX;
  const std::int32_t y = kArticArmY;
  // The torso as long as the arm swung down by 60 degrees reaches: the swing stays in the view.
  line(SPoint(x, y - 1400), SPoint(x, y), L"ArticPrimary");
  marker(SPoint(x, y), L"ArticPrimary", L"Upper");
  line(SPoint(x, y), SPoint(x + 700, y), L"Upper");
  marker(SPoint(x + 700, y), L"Upper", L"Fore");
  line(SPoint(x + 700, y), SPoint(x + 1300, y), L"Fore");
  marker(SPoint(x + 1300, y), L"Fore", L"Hand");
  line(SPoint(x + 1300, y), SPoint(x + 1550, y), L"Hand");
  marker(SPoint(x + 1550, y), L"Hand", L"");
}

enum class SketchKind {
  kBox,
  kLines,
  kPlan,
  kDoors,
  kTwoBoxes,
  kCounterTop,
  kFormLayout,
  kSvgDiagram,
  kArtic,
  kSymbolsLayer,
  kCircuit,
  kThreeForms
};

int Setup(const std::filesystem::path& forms, const std::filesystem::path& casePath,
          bool sketchFirst, SketchKind kind) {
  std::filesystem::create_directories(forms);
  std::filesystem::create_directories(casePath.parent_path());
  test::HeadlessDocuments documents(forms.parent_path(), forms.parent_path() / "data");
  if (!documents.ResourcesLoaded()) Die("no locale resource library");
  std::wstring error;
  if (!test::WriteFixtureFormset({kFormsetFile, L"Sketch", L"", {{kFormGroup, 1, 1}}, false},
                                 fw::FromPosixPath(forms), error))
    Die("cannot write the formset: " + fw::WideToUtf8(error));
  documents.InstallFormsets();
  SetupHost host;
  CDravelinDocHost::Set(&host);
  CDravelinDoc::InstallModelHooks();
  {
    CDravelinDoc doc;
    Expect(doc.InitDravelinDocWithFormset(kFormsetFile), "a case from the formset");
    kWrkBk* workbook = doc.GetWorkbook();
    kDrawing* form = test::SceneByCaption(*workbook, kFormName);
    Expect(form != nullptr && form->Qry_IsForm(), "the case holds the form");
    Expect(workbook->Qry_SceneAt(0) == form, "the form is the case's first scene");
    // The boxes are the form's ruling, on the layer the editor draws on (an older form's loose
    // shapes on "Form Entry" move there when it is read).
    kLayer* layer = form->FindLayerByName(kFormLayer);
    if (layer == nullptr) layer = form->AddLayer(kFormLayer);
    for (const auto& [x, y, w, h] : {std::array<std::int32_t, 4>{1500, 6000, 2000, 1200},
                                     std::array<std::int32_t, 4>{5000, 6000, 1500, 1500},
                                     std::array<std::int32_t, 4>{2500, 2500, 3000, 1000}})
      layer->AddShape(std::make_unique<kCfWrap>(SPoint(x, y), w, h), 0);
    auto sketch = std::make_unique<kDrawing>(
        kSketchName, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    sketch->SetPropertyInt(kDrawing::kPropSceneKind, kSceneLegacyOnly);
    // Its caption once the case names it by a GUID, as a scene from a formset keeps it.
    sketch->SetProperty(kWrkBk::kPropNameInFormset, kSketchName);
    // The symbol bar's road draws on a "Symbols" layer, the first one, beside the sketch's.
    if (kind == SketchKind::kSymbolsLayer) sketch->AddLayer(L"Symbols");
    kLayer* sketchLayer = sketch->AddLayer(L"Sketch");
    // The circuit road draws on a layer of that name, empty beside the sketch's box.
    if (kind == SketchKind::kCircuit) sketch->AddLayer(std::wstring(L"Circuit"));
    if (kind == SketchKind::kLines) {
      AddLines(*sketch, *sketchLayer);
    } else if (kind == SketchKind::kPlan) {
      AddPlan(*sketchLayer);
    } else if (kind == SketchKind::kDoors) {
      AddDoors(*sketchLayer);
    } else if (kind == SketchKind::kCounterTop) {
      // Counter tops: an L of two sections with a sink standing on the first.
      auto top = std::make_unique<kCtrTop>();
      top->SetOrigin(SPoint(3000, 2500));
      top->AddSection(5000.0, 900.0, 0.0);
      top->AddSection(3500.0, 900.0, std::numbers::pi / 2);
      top->SetCorner(kCtrTop::kRightSide + 1, kCtrTop::kStyleRound, 400);
      top->GetStyle().SetFillRgb(0xE8D8B0, 1, 0);
      top->Rebuild();
      sketchLayer->AddShape(std::move(top), 0);
      sketchLayer->AddShape(std::make_unique<kCfWrap>(SPoint(4000, 2500), 900, 500), 0);
    } else if (kind == SketchKind::kFormLayout) {
      AddFormLayout(*sketchLayer);
    } else if (kind == SketchKind::kArtic) {
      AddArticArm(*sketchLayer);
    } else if (kind == SketchKind::kTwoBoxes) {
      sketchLayer->AddShape(std::make_unique<kCfWrap>(SPoint(2200, 3000), 1200, 1200), 0);
      sketchLayer->AddShape(std::make_unique<kCfWrap>(SPoint(4200, 3000), 1600, 900), 0);
    } else {
      sketchLayer->AddShape(std::make_unique<kCfWrap>(SPoint(3000, 3000), 2000, 2000), 0);
    }
    if (kind == SketchKind::kSvgDiagram) {
      // Drawing pictures: an SVG diagram first among the case's diagrams, one blue box.
      auto site = std::make_unique<kDrawing>(
          L"Site", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
      site->SetProperty(kWrkBk::kPropNameInFormset, L"Site");
      kParentResources resources;
      resources.document = &doc;
      resources.workbook = workbook;
      resources.drawing = site.get();
      site->SetSvgText(
          resources,
          LR"(<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" )"
          LR"(viewBox="0 -300 400 300" overflow="hidden"><g>)"
          LR"svg(<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)" )svg"
          LR"(stroke="#000000" fill="transparent" stroke-width="0"><metadata nversion="1"/>)"
          LR"(<g trv-agent="layer"><metadata nversion="2" slayer="base" sstrokePattern="solid"/>)"
          LR"(<g trv-agent="cluster" stroke-width="0.5" stroke="#000000" fill="#2040E0">)"
          LR"(<metadata nversion="1" stextHorizontalAlign="center" stextVerticalAlign="middle" )"
          LR"(bautoNumber="false" sstrokePattern="solid"/>)"
          LR"(<rect trv-role="core" x="40px" y="220px" width="240px" height="120px"/>)"
          L"</g></g></g></g></svg>");
      workbook->AppendScene(std::move(site));
    }
    workbook->AppendScene(std::move(sketch));
    if (kind == SketchKind::kThreeForms) {
      // The navigator road: three occurrences of the form, each deletable and movable there.
      Expect(workbook->SceneClone(0, L"Vehicle page").Code() == 1, "the second form");
      Expect(workbook->SceneClone(1, L"Witness page").Code() == 1, "the third form");
      for (const std::wstring name : {kFormName, L"Vehicle page", L"Witness page"}) {
        kDrawing* page = workbook->FindSceneByName(name);
        if (page == nullptr) page = test::SceneByCaption(*workbook, name);
        Expect(page != nullptr, "a form page of the three");
        page->SetPropertyInt(kWrkBk::kPropFormOccursMax, 0);
        page->SetPropertyInt(kWrkBk::kPropFormOccursMin, 0);
        page->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagAllowDeleteNav, true);
        page->SetProperty(kDrawing::kPropLabel, name);
      }
    }
    if (sketchFirst)
      Expect(workbook->SceneMoveToFront(1).Code() == 1, "the drawing moved to the front");
    doc.SetModifiedFlag(true);
    if (!doc.DoSave(fw::FromPosixPath(casePath), true))
      Die("cannot save the case: " + fw::WideToUtf8(doc.m_strLastError));
    doc.m_bAutoDelete = false;
    doc.OnCloseDocument();
  }
  CDravelinDocHost::Set(nullptr);
  return 0;
}

}  // namespace

// The roads by the name given on the command line; "edit" runs EditRoad.
const std::map<std::string, std::vector<Step> (*)(const QString&)> kRoads = {
    {"reopen", ReopenRoad},
    {"pictures", PicturesRoad},
    {"text-dxf", TextDxfRoad},
    {"lines", LinesRoad},
    {"point-dialog", PointDialogRoad},
    {"draw", DrawRoad},
    {"reopen-drawn", ReopenDrawnRoad},
    {"plan", PlanRoadSteps},
    {"reopen-plan", ReopenPlanRoad},
    {"doors", DoorsRoad},
    {"draw-plan", DrawPlanRoadSteps},
    {"reopen-draw-plan", ReopenDrawnPlanRoad},
    {"markings", MarkingsRoad},
    {"reopen-markings", ReopenMarkingsRoad},
    {"streets", StreetsRoad},
    {"tape", TapeRoad},
    {"stripe-painter", StripePainterRoad},
    {"symbols", SymbolsRoad},
    {"countertop", CounterTopRoad},
    {"crater", CraterRoad},
    {"reopen-crater", ReopenCraterRoad},
    {"form-layout", FormLayoutRoad},
    {"copy-case", CopyCaseRoad},
    {"artic", ArticRoad},
    {"reopen-artic", ReopenArticRoad},
    {"symbol-bar", SymbolBarRoad},
    {"draw-circuit", DrawCircuitRoadSteps},
    {"reopen-circuit", ReopenCircuitRoad},
    {"lasso", LassoRoad},
    {"measurements", MeasurementsRoad},
    {"reopen-measurements", ReopenMeasurementsRoad},
};

int main(int argc, char** argv) {
  road::ProgramName() = "editor_road";
  const std::string variant = argc == 5 ? argv[4] : "";
  if ((argc == 4 ||
       (argc == 5 &&
        (variant == "sketch-first" || variant == "lines" || variant == "plan" ||
         variant == "doors" || variant == "two-boxes" || variant == "counter-top" ||
         variant == "form-layout" || variant == "svg-diagram" || variant == "artic" ||
         variant == "symbols-layer" || variant == "circuit" || variant == "three-forms"))) &&
      std::string(argv[1]) == "setup")
    return Setup(argv[2], argv[3], variant == "sketch-first",
                 variant == "lines"           ? SketchKind::kLines
                 : variant == "plan"          ? SketchKind::kPlan
                 : variant == "doors"         ? SketchKind::kDoors
                 : variant == "two-boxes"     ? SketchKind::kTwoBoxes
                 : variant == "counter-top"   ? SketchKind::kCounterTop
                 : variant == "form-layout"   ? SketchKind::kFormLayout
                 : variant == "svg-diagram"   ? SketchKind::kSvgDiagram
                 : variant == "artic"         ? SketchKind::kArtic
                 : variant == "symbols-layer" ? SketchKind::kSymbolsLayer
                 : variant == "circuit"       ? SketchKind::kCircuit
                 : variant == "three-forms"   ? SketchKind::kThreeForms
                                              : SketchKind::kBox);
  if (argc == 4 && std::string(argv[1]) == "clipboard")
    return HoldClipboard(std::atoi(argv[2]), std::atoi(argv[3]));
  const std::string road = argc == 4 ? argv[1] : "";
  if (road != "edit" && kRoads.count(road) == 0) {
    std::fprintf(
        stderr,
        "usage: editor_road setup <forms> <case> "
        "[sketch-first|lines|plan|doors|two-boxes|counter-top|form-layout|svg-diagram|artic|"
        "symbols-layer|circuit|three-forms] | "
        "edit|reopen|pictures|text-dxf|lines|point-dialog|draw|reopen-drawn|plan|reopen-plan|doors|"
        "draw-"
        "plan|"
        "reopen-draw-plan|markings|reopen-markings|streets|tape|stripe-painter|symbols|countertop|"
        "crater|reopen-crater|form-layout|copy-case|artic|reopen-artic|symbol-bar|draw-circuit|"
        "reopen-circuit|lasso|measurements|reopen-measurements <case> "
        "<shots> | clipboard <width> <height>\n");
    return 2;
  }
  const QString casePath = QString::fromLocal8Bit(argv[2]);
  g_shots = QString::fromLocal8Bit(argv[3]);
  if (road == "copy-case") {
    // The program's browser and its rasterizer pool draw the case's picture.
    (void)fw::ui::browser::BrowserRuntime::PrepareProcess();
    app::SetBrowserServicesFactory([] { return std::make_unique<svg::BrowserStartup>(); });
  }
  // embrix started on the case file.
  int programArgc = 2;
  char* programArgv[] = {argv[0], argv[2], nullptr};
  MainFrames::Install();
  CDravelinApp app;
  int status = 0;
  if (app.InitInstance(programArgc, programArgv)) {
    const auto found = kRoads.find(road);
    Driver driver(found != kRoads.end() ? found->second(casePath) : EditRoad(casePath),
                  Driver::kActThenWatch);
    status = app.Run();
  }
  const int exitStatus = app::cmdcode::ExitStatus(app.ExitInstance());
  std::fflush(stdout);
  return status != 0 ? status : exitStatus;
}
