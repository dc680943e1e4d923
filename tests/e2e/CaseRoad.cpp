// A case driven along its main road without windows, one step per process, as
// tests/e2e/case_road.sh and tests/e2e/case_roads_kill.sh run it. Every step sets up what the
// program needs headless: the model's classes, a profile and the globals in the folder given,
// the locale library's texts, the formset services over a Forms folder holding the fixture
// formset "Road.tvfs" (written by the setup step with the document's own writers), the
// program's document template, which opens the cases, and a host whose Save As dialog answers
// the path the step chose and which keeps the quit it is asked for. Saves run the Save and Save
// As commands.
//
// Usage: case_road <folder> <step> [arguments]
//   setup                  writes the profile and the fixture formset
//   new                    a case from the formset: figure shapes added through the drawing's
//                          command machine and history, an attribute change undone, one kept,
//                          an attachment; first save to cases/Road.qtv; close
//   reopen                 opens cases/Road.qtv, checks what came back, draws a rectangle with
//                          the drawing tool and drags a square with the mouse (each undone to
//                          the stored bytes), changes a shape, adds an attachment, saves in
//                          place, closes
//   rename                 opens cases/Road.qtv, sets "DocStatus" 1, saves as
//                          cases/Road copy.qtv, closes; reopens both files and checks them
//   kill <road> [--data <folder>] [--generations <n>]
//                          saves generation after generation along one road until killed (or
//                          n generations): first, inplace, rewrite, newname
//   forms <name> [setup]   a case of three letter form pages ("Scene 1" to "Scene 3", each with
//                          figure shapes, its texts "Page <n> heading" and "Finding <n>" and
//                          its outline label) saved as cases/<name>.qtv, with the printer
//                          set-up text as property 27 when given; close
//   rows <name>            writes the formset "Rows.tvfs" of the print host form "Rows Host" (a
//                          short page-border frame at the top of its "Form Lines", a "Body"
//                          below it) and a case of it whose form "Rows" holds forty dynamic row
//                          occurrences ("LINE-1" to "LINE-40") printed onto that host, saved as
//                          cases/<name>.qtv; close
//   supplemental <name> <file>...
//                          a case of "Basic Diagram.tvfs" (copied into Forms beforehand) with
//                          the files attached and the custom lists "Firearms Log" (Pistol,
//                          Rifle) and "Narcotics Log" (Powder), saved as cases/<name>.qtv; close
//   verify <case>          opens the case and prints "generation <g> attachments <n>" when its
//                          workbook and every attachment's "Contents" are at one generation
//
// A generation g of the kill roads: the main workbook's description reads "generation <g>"; each
// attachment's "Contents" holds g (8 bytes, little-endian), its index (4 bytes) and Size(g, i)
// bytes (g * 31 + 7 * i + k) & 0xff at body offset k, Size(g, i) = 20000 + (g * 7919 + i *
// 104729) % 60000. The roads keep 2 (first), 1 (inplace, newname) or 21 (rewrite) attachments.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/EditorRecorders.h"
#include "../support/FormText.h"
#include "../support/HeadlessDocuments.h"
#include "../support/NewFileOnDisk.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/dc/SDC.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr wchar_t kFormset[] = L"Road.tvfs";
constexpr wchar_t kLayerName[] = L"Symbols";
// The shape property the attribute events write.
constexpr std::uint16_t kPropNote = 600;
constexpr std::uint16_t kDocStatus = 36;
// A diagram scene with the post-action layout, whose edits mark the case changed.
constexpr int kDiagramKind = 4;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "case_road: %s\n", what.c_str());
  std::exit(1);
}

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

void Check(bool condition, const std::string& what) {
  if (!condition) Die(what);
}

template <typename T>
void CheckEqual(const T& actual, const T& expected, const std::string& what) {
  if (!(actual == expected)) Die(what);
}

// ---- The program around the document ----

class RoadHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned flags) override {
    std::fprintf(stderr, "message (%u): %s\n", flags, Utf8(text).c_str());
    messages.push_back(text);
  }
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
  void PostQuit(int code) override { quitCode = code; }
  // The Save As dialog: the driver's chosen path, or cancelled without one.
  bool PromptSaveFileName(CDravelinDoc& /*doc*/, std::wstring& path) override {
    if (!saveAs) return false;
    path = fw::FromPosixPath(*saveAs);
    saveAs.reset();
    return true;
  }

  std::optional<int> quitCode;
  std::optional<fs::path> saveAs;
  std::vector<std::wstring> messages;
};

class Environment {
 public:
  Environment(const fs::path& folder, const fs::path& data)
      : folder_(folder), documents_(folder, data) {
    if (!documents_.ResourcesLoaded()) Die("no locale resource library");
    documents_.InstallFormsets();
    CDravelinDocHost::Set(&host_);
    CDravelinDocTemplate::SetCurrent(&template_);
    CDravelinDoc::InstallModelHooks();
  }
  ~Environment() {
    CDravelinDocTemplate::SetCurrent(nullptr);
    CDravelinDocHost::Set(nullptr);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  RoadHost& Host() { return host_; }
  CDravelinDocTemplate& Template() { return template_; }
  fs::path Cases() const { return folder_ / "cases"; }
  const fs::path& Folder() const { return folder_; }
  // The temporary-file folder, where pending files are made.
  fs::path Temp() const { return fw::ToPosixPath(documents_.Globals().GetTempFilesFolder()); }

 private:
  fs::path folder_;
  RoadHost host_;
  test::HeadlessDocuments documents_;
  CDravelinDocTemplate template_;
};

// ---- The fixture formset ----

std::unique_ptr<kDrawing> Scene(const std::wstring& name, int kind, const std::wstring& group) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  if (!group.empty()) scene->SetProperty(kDrawing::kPropFormGroupName, group);
  return scene;
}

// "Formset Master", the group "Incident" (a form that must occur once and its diagram scene
// with a symbols layer) and the group "Witness" (a form that need not occur).
void WriteFixtureFormset(const fs::path& folder) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(Scene(L"Formset Master", 3, L""));
  auto incident = Scene(L"Incident", kDrawing::kKindForm, L"Incident");
  incident->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
  workbook->AppendScene(std::move(incident));
  auto diagram = Scene(L"Site Diagram", kDiagramKind, L"Incident");
  diagram->AddLayer(std::make_unique<kLayer>(kLayerName));
  diagram->ActivateLayer(kLayerName, nullptr);
  workbook->AppendScene(std::move(diagram));
  workbook->AppendScene(Scene(L"Witness", kDrawing::kKindForm, L"Witness"));
  formset.SetProperty(docprop::kFsMasterFile, kFormset);
  formset.SetProperty(docprop::kFsVersion, L"1.0");

  fs::create_directories(folder / "Forms");
  std::unique_ptr<fw::Storage> root;
  std::wstring error;
  if (fw::Storage::Create(fw::FromPosixPath(folder / "Forms" / kFormset), kCreate, root) !=
          fw::kStgOk ||
      !CDravelinDoc::StoreWorkbookToContents(formset, *root, error) ||
      root->Commit() != fw::kStgOk) {
    Die("cannot write the fixture formset: " + Utf8(error));
  }
}

// ---- Attachments ----

std::wstring AttachmentGuid(std::uint64_t generation, int index) {
  wchar_t text[40];
  std::swprintf(text, 40, L"0a1b2c3d-%04x-4000-8000-%012llx", static_cast<unsigned>(index),
                static_cast<unsigned long long>(generation));
  return text;
}

std::vector<std::uint8_t> AttachmentBytes(std::uint64_t generation, int index) {
  const std::uint64_t size = 20000 + (generation * 7919 + index * 104729ull) % 60000;
  std::vector<std::uint8_t> bytes(12 + size);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(generation >> (8 * i));
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(index >> (8 * i));
  for (std::uint64_t k = 0; k < size; ++k) {
    bytes[12 + k] = static_cast<std::uint8_t>(generation * 31 + 7 * index + k);
  }
  return bytes;
}

// The generation's picture of the index, attached as the attach command leaves it.
void AddAttachment(CDravelinDoc& doc, std::uint64_t generation, int index) {
  const std::vector<std::uint8_t> bytes = AttachmentBytes(generation, index);
  Check(doc.PendingStorage() != nullptr, "no pending storage to attach to");
  if (!test::AttachAsCommand(doc,
                             L"G" + std::to_wstring(generation) + L"_" + std::to_wstring(index),
                             AttachmentGuid(generation, index), bytes.data(), bytes.size(),
                             L"/photos/scene_" + std::to_wstring(index) + L".JPG")) {
    Die("cannot attach to the pending file");
  }
}

// Every attachment of the document removed, as the user's delete leaves them for the next save.
void RemoveAttachments(CDravelinDoc& doc) {
  while (doc.Attachments().Count() > 0) {
    const std::wstring guid = doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid);
    std::wstring neighbour;
    doc.Attachments().RemoveByProperty(kWrkBk::kPropGuid, guid, neighbour);
    doc.PendingAttachmentDeletes().push_back(guid);
  }
}

// The generation of the attachment's "Contents" in the case file, checked byte for byte.
std::optional<std::uint64_t> AttachmentGeneration(fw::Storage& attachment) {
  std::unique_ptr<fw::Stream> stream;
  if (attachment.OpenStream(kContentsStream, fw::kStgmShareExclusive, stream) != fw::kStgOk) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Size()));
  std::size_t read = 0;
  if (bytes.size() < 12 || stream->ReadBytes(bytes.data(), bytes.size(), &read) != fw::kStgOk ||
      read != bytes.size()) {
    return std::nullopt;
  }
  std::uint64_t generation = 0;
  for (int i = 7; i >= 0; --i) generation = (generation << 8) | bytes[i];
  std::uint32_t index = 0;
  for (int i = 3; i >= 0; --i) index = (index << 8) | bytes[8 + i];
  if (bytes != AttachmentBytes(generation, static_cast<int>(index))) return std::nullopt;
  return generation;
}

// ---- The drawing ----

struct Diagram {
  kDrawing* scene = nullptr;
  kLayer* layer = nullptr;
};

Diagram FindDiagram(CDravelinDoc& doc) {
  Diagram diagram;
  kWrkBk* workbook = doc.Workbook();
  Check(workbook != nullptr, "the case has no workbook");
  diagram.scene = workbook->Qry_DiagramSceneAt(0);
  Check(diagram.scene != nullptr, "the case has no diagram scene");
  diagram.layer = diagram.scene->FindLayerByName(kLayerName);
  Check(diagram.layer != nullptr, "the diagram has no symbols layer");
  return diagram;
}

// The figure shapes of the layer in order.
std::vector<kShape*> Shapes(const Diagram& diagram) {
  std::vector<kShape*> shapes;
  for (const auto& member : diagram.layer->Manager().Members()) shapes.push_back(member.get());
  return shapes;
}

// The squares the new-case step adds, left to right.
constexpr std::int32_t kSquareX[] = {100, 300, 500};
constexpr std::int32_t kSquareY = 100;

// Edits the diagram the way its editor window does: commands, mouse and attribute events go to
// the drawing with a context over a window and a drawing context of one logical unit per pixel.
class Editor {
 public:
  // The rectangle tool's command and the undo command of the editor.
  static constexpr int kRectangleTool = 33818;
  static constexpr int kUndoCommand = 57643;

  Editor(CDravelinDoc& doc, const Diagram& diagram)
      : diagram_(diagram), image_(1000, 400), device_(fw::DeviceContext::ForImage(image_, 96)) {
    dc_ = std::make_unique<SDC>(*device_, diagram.scene->Qry_Scale(), 1);
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(1, 1);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->Dc()->SetViewportOrg(0, 300);
    dc_->SaveMapping();
    context_.document = &doc;
    context_.workbook = doc.Workbook();
    context_.drawing = diagram.scene;
    context_.window = &window_;
    context_.dc = dc_.get();
  }

  // The layer the user draws on.
  void ActivateLayer(const wchar_t* name) {
    Check(diagram_.scene->ActivateLayer(name, &context_), "the layer cannot be made active");
  }

  void Command(int id) {
    event_cmd event(&context_, id);
    diagram_.scene->Exec_EditorCommand(event);
  }

  // A press at from, moves with the button held (the first, where the drag starts, still at
  // from), and the release at to.
  void Drag(const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, from, from);
    Mouse(event_mouse::kMove, key_flags::kLeftButton, from, from);
    Mouse(event_mouse::kMove, key_flags::kLeftButton, to, from);
    Mouse(event_mouse::kLeftUp, 0, to, from);
  }

  // The shape added as one action of the drawing.
  void AddShape(std::unique_ptr<kShape> shape) {
    auto machine = std::make_unique<kCmdMachine>(diagram_.scene);
    machine->AddCmd(std::make_unique<kCmdAddShape>(
        diagram_.scene, ShapeIdPath{diagram_.layer->GetId(), 0}, std::move(shape), 0, 0));
    Check(diagram_.scene->RunAction(std::move(machine), context_) == 1, "the add command failed");
  }

  // The note of the shape set by an attribute event.
  void SetNote(const kShape& shape, const std::wstring& note) {
    event_shapeAttrib event(&context_, L"SetProperty", L"", note, L"", kPropNote, 0, nullptr);
    Check(diagram_.scene->ExecShapeCommand(
              event, ShapeIdPath{diagram_.layer->GetId(), shape.GetId()}) == 1,
          "the attribute event changed nothing");
  }

  void Undo() { diagram_.scene->History().Undo(context_); }

 private:
  void Mouse(int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    diagram_.scene->DispatchEvent(event);
  }

  Diagram diagram_;
  fw::ImageBuffer image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

// The drawing's stored layers, active layer and scale (its record without the change stamp).
std::vector<std::uint8_t> Bytes(kDrawing& scene) { return *kShape::CaptureState(scene); }

// A rectangle drawn with the tool and a square dragged, each one action that the undo command
// takes back to the stored bytes.
void EditWithTheMouse(Editor& editor, const Diagram& diagram) {
  editor.ActivateLayer(kLayerName);
  const std::vector<std::uint8_t> before = Bytes(*diagram.scene);
  const std::size_t actions = diagram.scene->History().Qry_Count();
  editor.Command(Editor::kRectangleTool);
  CheckEqual(diagram.layer->Qry_ToolId(), std::int32_t{Editor::kRectangleTool},
             "the rectangle tool did not start");
  editor.Drag(SPoint(700, 200), SPoint(800, 120));
  CheckEqual(Shapes(diagram).size(), std::size(kSquareX) + 1, "the tool drew no rectangle");
  Check(diagram.layer->Qry_ToolShape() == nullptr, "the finished tool kept its shape");
  CheckEqual(diagram.scene->History().Qry_Count(), actions + 1, "the rectangle is not one action");
  editor.Command(Editor::kUndoCommand);
  Check(Bytes(*diagram.scene) == before, "undoing the rectangle left other bytes");

  // The diagram may be re-centred after an action: the drag shows against its neighbour.
  const auto gap = [&diagram] {
    return Shapes(diagram)[1]->Qry_Center().x - Shapes(diagram)[0]->Qry_Center().x;
  };
  const std::int32_t gapBefore = gap();
  // Pressed on the square's left edge.
  const SPoint edge(Shapes(diagram)[1]->Qry_BoundRect().left + 1,
                    Shapes(diagram)[1]->Qry_Center().y);
  editor.Drag(edge, SPoint(edge.x + 50, edge.y));
  if (gap() != gapBefore + 50) {
    Die("the drag did not move the square: gap " + std::to_string(gapBefore) + " became " +
        std::to_string(gap()));
  }
  editor.Command(Editor::kUndoCommand);
  Check(Bytes(*diagram.scene) == before, "undoing the drag left other bytes");
}

// ---- Steps ----

fs::path PathOf(const fw::Storage& storage) {
  return fw::ToPosixPath(CDravelinDoc::StorageName(storage));
}

// "code time first second third" per record, for failure messages.
std::string HistoryText(const EditHistory& history) {
  std::string text;
  for (const CEditHistoryEntry& e : history) {
    text += "\n  " + std::to_string(e.action) + " " + Utf8(e.time) + " " + Utf8(e.first) + " " +
            Utf8(e.second) + " " + Utf8(e.third);
  }
  return text;
}

int Count(const EditHistory& history, std::int32_t action) {
  return static_cast<int>(std::count_if(history.begin(), history.end(),
                                        [&](const auto& e) { return e.action == action; }));
}

// Closes the document the way the framework does; both files are let go and the pending file
// goes. A document of the template is the only open case: its close ends the event loop and
// deletes it. One made here is closed without being deleted; the caller drops it.
void Close(Environment& environment, CDravelinDoc& doc) {
  Check(doc.PendingStorage() != nullptr, "an open case without a pending file");
  const fs::path pending = PathOf(*doc.PendingStorage());
  const bool held = doc.GetDocTemplate() != nullptr;
  environment.Host().quitCode.reset();
  if (held) {
    CheckEqual(environment.Template().GetDocumentCount(), 1, "not one open document");
  } else {
    doc.m_bAutoDelete = false;
  }
  doc.OnCloseDocument();
  if (held) {
    CheckEqual(environment.Template().GetDocumentCount(), 0, "the closed document stayed");
    Check(environment.Host().quitCode == 0, "closing the last case did not end the event loop");
  } else {
    Check(doc.RootStorage() == nullptr && doc.PendingStorage() == nullptr,
          "the close kept a storage");
  }
  Check(!fs::exists(pending), "the close left the pending file " + pending.string());
}

void Close(Environment& environment, std::unique_ptr<CDravelinDoc>& doc) {
  Close(environment, *doc);
  doc.reset();
}

// The case opened by the program's document template, which holds it.
CDravelinDoc& Open(Environment& environment, const fs::path& path) {
  CDravelinDoc* doc =
      environment.Template().OpenDocumentFile(fw::FromPosixPath(path), false, false);
  if (doc == nullptr) Die("cannot open " + path.string());
  Check(doc->RootStorage() != nullptr, "the opened case holds no root storage");
  Check(doc->PendingStorage() != nullptr, "the opened case holds no pending file");
  CheckEqual(doc->GetDocType(), CDravelinDoc::kTypeCase, "the opened case is not of type 7");
  return *doc;
}

void CheckSaved(CDravelinDoc& doc, const fs::path& path) {
  Check(fs::exists(path), "the save left no file at " + path.string());
  CheckEqual(fs::path(fw::ToPosixPath(doc.GetPathName())), path, "the path name is not the target");
  Check(doc.RootStorage() != nullptr, "the saved case is not open");
  Check(doc.PendingStorage() != nullptr, "the saved case has no fresh pending file");
  Check(!doc.GetProperty(docprop::kDocDravelinId).empty(), "the saved case has no identity");
  Check(!doc.IsModified(), "the saved case is still modified");
}

// The Save command; a case never saved gets its name from the Save As dialog.
void SaveCommand(Environment& environment, CDravelinDoc& doc, const fs::path& path) {
  environment.Host().saveAs = path;
  if (!doc.DoFileSave()) Die("saving " + path.string() + " failed: " + Utf8(doc.m_strLastError));
  environment.Host().saveAs.reset();
  CheckSaved(doc, path);
}

// The Save As command with the path chosen in its dialog.
void SaveAsCommand(Environment& environment, CDravelinDoc& doc, const fs::path& path) {
  environment.Host().saveAs = path;
  doc.OnFileSaveAs();
  Check(!environment.Host().saveAs, "Save As did not ask for a file name");
  CheckSaved(doc, path);
}

std::vector<std::wstring> Notes(const Diagram& diagram) {
  std::vector<std::wstring> notes;
  for (kShape* shape : Shapes(diagram)) notes.push_back(shape->Qry_Property(kPropNote));
  return notes;
}

std::unique_ptr<kCfWrap> Square(std::int32_t x) {
  return std::make_unique<kCfWrap>(SPoint(x, kSquareY), 100, 100);
}

// The three squares, in order, with the notes.
void CheckShapes(CDravelinDoc& doc, const std::vector<std::wstring>& notes) {
  const Diagram diagram = FindDiagram(doc);
  const std::vector<kShape*> shapes = Shapes(diagram);
  CheckEqual(shapes.size(), std::size(kSquareX), "the diagram holds another number of shapes");
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    Check(dynamic_cast<kCfWrap*>(shapes[i]) != nullptr, "a shape is not a figure shape");
    CheckEqual(shapes[i]->Qry_BoundRect(), Square(kSquareX[i])->Qry_BoundRect(),
               "a square moved or lost its size");
  }
  Check(Notes(diagram) == notes, "the shapes' notes are not the saved ones");
}

void StepNew(Environment& environment) {
  auto doc = std::make_unique<CDravelinDoc>();
  Check(doc->InitDravelinDocWithFormset(kFormset), "the new case failed");
  CheckEqual(doc->GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase, "type is not 7");
  CheckEqual(doc->GetProperty(docprop::kFsMasterFile), std::wstring(kFormset),
             "property 1 is not the formset");
  CheckEqual(doc->History().size(), std::size_t{1}, "the new case has not one history record");
  CheckEqual(doc->History()[0].action, CEditHistoryEntry::kCreated, "the record is not code 1");
  Check(doc->PendingStorage() != nullptr, "the new case has no pending file");
  const fs::path firstPending = PathOf(*doc->PendingStorage());
  Check(test::NewFileOnDisk(firstPending), "the pending file is not on the disk");
  Check(!doc->IsModified(), "the new case is modified");
  // Only the group that must occur was taken from the formset.
  Check(doc->Workbook()->Qry_FormSceneNames().size() == 1, "the new case has not one form");

  const Diagram diagram = FindDiagram(*doc);
  Editor editor(*doc, diagram);
  for (const std::int32_t x : kSquareX) editor.AddShape(Square(x));
  Check(doc->IsModified() && doc->m_bEditHistoryDirty, "the adds did not mark the case changed");
  CheckEqual(diagram.scene->History().Qry_Count(), std::size_t{3}, "three adds, not three actions");
  CheckShapes(*doc, {L"", L"", L""});
  std::vector<kShape*> shapes = Shapes(diagram);
  editor.SetNote(*shapes[0], L"undone");
  CheckEqual(shapes[0]->Qry_Property(kPropNote), std::wstring(L"undone"), "the event was lost");
  editor.Undo();
  CheckEqual(shapes[0]->Qry_Property(kPropNote), std::wstring(), "the undo kept the change");
  editor.SetNote(*shapes[1], L"kept");
  AddAttachment(*doc, 1, 0);

  const fs::path target = environment.Cases() / "Road.qtv";
  SaveCommand(environment, *doc, target);
  Check(!fs::exists(firstPending), "the first save left its pending file");
  CheckEqual(doc->History()[0].action, CEditHistoryEntry::kCreated, "the history lost code 1");
  Close(environment, doc);
  std::printf("new: %s saved and closed\n", target.c_str());
}

// A text item of the form, 7 by 0.4 inches about the centre.
void AddFormText(kLayer& layer, const std::wstring& name, const SPoint& centre,
                 const std::wstring& text) {
  test::AddFormText(layer, name, kRect(centre, 7000, 400, 0.0), text);
}

void StepForms(Environment& environment, const std::string& name, const std::string& setup) {
  InstallFormItems();
  auto doc = std::make_unique<CDravelinDoc>();
  Check(doc->InitDravelinDocWithFormset(kFormset), "the new case failed");
  kWrkBk* workbook = doc->Workbook();
  // The formset's pages go; the case prints the three pages below.
  for (const std::int32_t id : workbook->Qry_SceneIds()) (void)workbook->Scenes().Remove(id);
  for (int n = 1; n <= 3; ++n) {
    const std::wstring number = std::to_wstring(n);
    auto page = std::make_unique<kDrawing>(
        L"Scene " + number, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->SetProperty(1015, L"Scene " + number);
    kLayer* lines = page->AddLayer(L"Form Lines");
    lines->AddShape(std::make_unique<kCfWrap>(SPoint(4250, -5500), 8500, 11000), 0);
    for (int box = 0; box < n + 1; ++box) {
      lines->AddShape(std::make_unique<kCfWrap>(SPoint(1500 + box * 1800, -4000), 1200, 900), 0);
    }
    kLayer* entry = page->AddLayer(L"Form Entry");
    AddFormText(*entry, L"Heading", SPoint(4250, -1000), L"Page " + number + L" heading");
    AddFormText(*entry, L"Finding", SPoint(4250, -2000), L"Finding " + number);
    workbook->AppendScene(std::move(page));
  }
  if (!setup.empty()) doc->SetProperty(27, fw::Utf8ToWide(setup));
  const fs::path target = environment.Cases() / (name + ".qtv");
  SaveCommand(environment, *doc, target);
  Close(environment, doc);
  std::printf("forms: %s saved and closed\n", target.c_str());
}

// ---- The rows case ----

constexpr wchar_t kRowsFormset[] = L"Rows.tvfs";
constexpr int kRowCount = 40;
// Page units are thousandths of an inch; the host's body takes rows from y -1000 to -10000.
constexpr std::int32_t kRowsLeft = 500;
constexpr std::int32_t kRowsWidth = 7500;
constexpr std::int32_t kBodyTop = -1000;
constexpr std::int32_t kBodyBottom = -10000;
constexpr std::int32_t kRowHeight = 800;
constexpr std::uint16_t kPropRowIndex = 1906;
constexpr std::uint16_t kPropMergePrtHost = 1016;

std::unique_ptr<kDrawing> RowsPage(const std::wstring& name) {
  auto page =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->AddLayer(L"Form Lines");
  page->AddLayer(L"Form Entry");
  return page;
}

kShape* AddBox(kDrawing& page, const wchar_t* layer, const SPoint& centre, std::int32_t width,
               std::int32_t height) {
  auto box = std::make_unique<kCfWrap>(centre, width, height);
  kShape* raw = box.get();
  page.FindLayerByName(layer)->AddShape(std::move(box), 0);
  return raw;
}

void WriteRowsFormset(const fs::path& folder) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  workbook->AppendScene(Scene(L"Formset Master", 3, L""));
  auto host = RowsPage(L"Rows Host");
  kShape* border =
      AddBox(*host, L"Form Lines", SPoint(kRowsLeft + kRowsWidth / 2, -750), kRowsWidth + 200, 500);
  border->SetProperty(kShape::kPropClass, L"PageBorder");
  border->GetStyle().SetLineWeight(40);
  kShape* body =
      AddBox(*host, L"Form Entry", SPoint(kRowsLeft + kRowsWidth / 2, (kBodyTop + kBodyBottom) / 2),
             kRowsWidth, kBodyTop - kBodyBottom);
  body->SetProperty(kShape::kPropName, L"Body");
  workbook->AppendScene(std::move(host));
  formset.SetProperty(docprop::kFsMasterFile, kRowsFormset);
  formset.SetProperty(docprop::kFsVersion, L"1.0");
  std::unique_ptr<fw::Storage> root;
  std::wstring error;
  if (fw::Storage::Create(fw::FromPosixPath(folder / "Forms" / kRowsFormset), kCreate, root) !=
          fw::kStgOk ||
      !CDravelinDoc::StoreWorkbookToContents(formset, *root, error) ||
      root->Commit() != fw::kStgOk) {
    Die("cannot write the rows formset: " + Utf8(error));
  }
}

// The item's row key, kept as a filled case saves it (every occurrence of a dynamic row shares
// the saved key of its first).
void KeepRowKey(formItem& item, const std::wstring& key, const std::wstring& saved) {
  item.SetProperty(kShape::kPropRowKey, key);
  item.Exec_SaveOriginalProps();
  item.SetProperty(kShape::kPropRowKeyShadow, saved);
}

void StepRows(Environment& environment, const std::string& name) {
  InstallFormItems();
  WriteRowsFormset(environment.Folder());
  auto doc = std::make_unique<CDravelinDoc>();
  Check(doc->InitDravelinDocWithFormset(kFormset), "the rows case failed");
  // The case is of the rows formset, where its printing finds the host form.
  doc->SetProperty(docprop::kFsMasterFile, kRowsFormset);
  kWrkBk* workbook = doc->Workbook();
  for (const std::int32_t id : workbook->Qry_SceneIds()) (void)workbook->Scenes().Remove(id);
  auto page = RowsPage(L"Rows");
  page->SetProperty(kWrkBk::kPropNameInFormset, L"Rows");
  page->SetProperty(kPropMergePrtHost, L"Rows Host");
  std::int32_t top = kBodyTop;
  for (int i = 0; i < kRowCount; ++i, top -= kRowHeight) {
    const std::wstring key = std::to_wstring(i + 1);
    const SPoint centre(kRowsLeft + kRowsWidth / 2, top - kRowHeight / 2);
    auto row = std::make_unique<fiFormRow>(kRect(centre, kRowsWidth, kRowHeight, 0.0), L"Line Row");
    row->SetPropertyInt(formItem::kPropFormRowType, fiFormRow::kTypeDynamic);
    row->SetPropertyInt(kPropRowIndex, i);
    KeepRowKey(*row, key, L"1");
    const std::wstring saved = row->Qry_Property(kShape::kPropRowKeyShadow);
    page->FindLayerByName(L"Form Entry")->AddShape(std::move(row), 0);
    kShape* outline = AddBox(*page, L"Form Lines", centre, kRowsWidth, kRowHeight);
    outline->SetProperty(kShape::kPropRowKey, key);
    outline->SetProperty(kShape::kPropRowKeyShadow, saved);
    fiText* item = test::AddFormText(*page->FindLayerByName(L"Form Entry"), L"Line",
                                     kRect(SPoint(kRowsLeft + 1700, top - 400), 3000, 400, 0.0),
                                     L"LINE-" + key);
    KeepRowKey(*item, key, key);
  }
  workbook->AppendScene(std::move(page));
  const fs::path target = environment.Cases() / (name + ".qtv");
  SaveCommand(environment, *doc, target);
  Close(environment, doc);
  std::printf("rows: %s saved and closed\n", target.c_str());
}

// A case of the "Basic Diagram" formset (copied into the road's Forms folder first) with the
// photos and the file attached and two custom lists, saved as cases/<name>.qtv.
void StepSupplemental(Environment& environment, const std::string& name,
                      const std::vector<std::string>& files) {
  InstallFormItems();
  auto doc = std::make_unique<CDravelinDoc>();
  Check(doc->InitDravelinDocWithFormset(L"Basic Diagram.tvfs"), "the Basic Diagram case failed");
  const fs::path target = environment.Cases() / (name + ".qtv");
  SaveCommand(environment, *doc, target);
  for (const std::string& file : files) {
    std::wstring guid;
    Check(doc->Attachments_AddSingleItem(fw::FromPosixPath(fs::absolute(file)), guid, -1, false),
          "attaching " + file + " failed");
  }
  const std::pair<const wchar_t*, std::vector<const wchar_t*>> lists[] = {
      {L"Firearms Log", {L"Pistol", L"Rifle"}},
      {L"Narcotics Log", {L"Powder"}},
  };
  int id = 0;
  for (const auto& [header, names] : lists) {
    kCustomList list;
    list.id = std::to_wstring(++id);
    list.name = header;
    for (const wchar_t* itemName : names) {
      auto item = std::make_unique<kCustomListItem>();
      item->itemId = std::to_wstring(++id);
      item->itemName = itemName;
      list.Items().Append(std::move(item));
    }
    std::wstring guid;
    Check(doc->Attachments_AddCustomList(list, guid), "adding the custom list failed");
  }
  SaveCommand(environment, *doc, target);
  Close(environment, doc);
  std::printf("supplemental: %s saved with %zu files and 2 custom lists\n", target.c_str(),
              files.size());
}

void StepReopen(Environment& environment) {
  const fs::path target = environment.Cases() / "Road.qtv";
  CDravelinDoc& doc = Open(environment, target);
  CheckShapes(doc, {L"", L"kept", L""});
  CheckEqual(doc.Attachments().Count(), 1, "the attachment did not come back");
  CheckEqual(Count(doc.History(), CEditHistoryEntry::kCreated), 1, "no code-1 record");
  const std::wstring identity = doc.GetProperty(docprop::kDocDravelinId);

  const Diagram diagram = FindDiagram(doc);
  Editor editor(doc, diagram);
  Check(!doc.IsModified(), "the opened case is modified");
  EditWithTheMouse(editor, diagram);
  editor.SetNote(*Shapes(diagram)[2], L"in place");
  Check(doc.IsModified() && doc.m_bEditHistoryDirty, "the event did not mark the case changed");
  AddAttachment(doc, 2, 1);
  SaveCommand(environment, doc, target);
  CheckEqual(Count(doc.History(), CEditHistoryEntry::kSaved), 1,
             "the save did not record itself once:" + HistoryText(doc.History()));
  CheckEqual(doc.GetProperty(docprop::kDocDravelinId), identity,
             "a save in place changed the identity");
  Close(environment, doc);
  std::printf("reopen: %s saved in place and closed\n", target.c_str());
}

void StepRename(Environment& environment) {
  const fs::path old = environment.Cases() / "Road.qtv";
  const fs::path renamed = environment.Cases() / "Road copy.qtv";
  std::wstring oldIdentity;
  std::wstring newIdentity;
  {
    CDravelinDoc& doc = Open(environment, old);
    CheckShapes(doc, {L"", L"kept", L"in place"});
    CheckEqual(doc.Attachments().Count(), 2, "the attachments did not come back");
    oldIdentity = doc.GetProperty(docprop::kDocDravelinId);
    doc.SetPropertyInt(kDocStatus, 1);
    SaveAsCommand(environment, doc, renamed);
    newIdentity = doc.GetProperty(docprop::kDocDravelinId);
    Check(newIdentity != oldIdentity, "the new name kept the old identity");
    CheckEqual(doc.GetPropertyInt(kDocStatus), 2, "DocStatus 1 did not become 2");
    Close(environment, doc);
  }

  // The new file: what was saved, the history of one creation and one save, read the same twice.
  EditHistory first;
  for (int round = 0; round < 2; ++round) {
    CDravelinDoc& doc = Open(environment, renamed);
    CheckShapes(doc, {L"", L"kept", L"in place"});
    CheckEqual(doc.Attachments().Count(), 2, "the renamed case lost attachments");
    CheckEqual(doc.GetProperty(docprop::kDocDravelinId), newIdentity, "the identity was lost");
    CheckEqual(doc.GetPropertyInt(kDocStatus), 2, "DocStatus 2 was lost");
    const EditHistory& history = doc.History();
    Check(!history.empty() && history.front().action == CEditHistoryEntry::kCreated,
          "the history does not begin with code 1");
    CheckEqual(Count(history, CEditHistoryEntry::kCreated), 1,
               "not one code-1 record:" + HistoryText(history));
    CheckEqual(Count(history, CEditHistoryEntry::kSaved), 1,
               "not one code-2 record:" + HistoryText(history));
    if (round == 0) {
      first = history;
    } else {
      Check(history == first, "reloading gave other history records");
    }
    Close(environment, doc);
  }
  // The old file kept its identity.
  CDravelinDoc& doc = Open(environment, old);
  CheckEqual(doc.GetProperty(docprop::kDocDravelinId), oldIdentity, "the old file changed");
  Close(environment, doc);
  std::printf("rename: %s saved under a new name, both files checked\n", renamed.c_str());
}

// ---- Kill roads ----

constexpr wchar_t kGenerationPrefix[] = L"generation ";

std::uint64_t GenerationOf(CDravelinDoc& doc) {
  const std::wstring text = doc.Workbook()->Qry_Property(kWrkBk::kPropDescription);
  if (text.rfind(kGenerationPrefix, 0) != 0) return 0;
  return std::wcstoull(text.c_str() + std::wcslen(kGenerationPrefix), nullptr, 10);
}

void SetGeneration(CDravelinDoc& doc, std::uint64_t generation, int attachments) {
  doc.Workbook()->SetProperty(kWrkBk::kPropDescription,
                              kGenerationPrefix + std::to_wstring(generation));
  RemoveAttachments(doc);
  for (int i = 0; i < attachments; ++i) AddAttachment(doc, generation, i);
}

ino_t Inode(const fs::path& path) {
  struct stat status {};
  Check(::stat(path.c_str(), &status) == 0, "no case file at " + path.string());
  return status.st_ino;
}

// The highest n of the files "<stem>-<n>.qtv" in the folder; 0 without one.
std::uint64_t LastNumbered(const fs::path& folder, const std::string& stem) {
  std::uint64_t last = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stem + "-", 0) != 0 || entry.path().extension() != ".qtv") continue;
    last =
        std::max<std::uint64_t>(last, std::strtoull(name.c_str() + stem.size() + 1, nullptr, 10));
  }
  return last;
}

fs::path Numbered(const fs::path& folder, const std::string& stem, std::uint64_t n) {
  return folder / (stem + "-" + std::to_string(n) + ".qtv");
}

std::unique_ptr<CDravelinDoc> NewCase() {
  auto doc = std::make_unique<CDravelinDoc>();
  Check(doc->InitDravelinDocWithFormset(kFormset), "the new case failed");
  return doc;
}

// The case of a road: made new and first saved at generation 1 when no file is there, else
// opened by the template.
CDravelinDoc& CaseOfRoad(Environment& environment, std::unique_ptr<CDravelinDoc>& made,
                         const fs::path& path, int attachments) {
  if (fs::exists(path)) return Open(environment, path);
  made = NewCase();
  SetGeneration(*made, 1, attachments);
  SaveCommand(environment, *made, path);
  return *made;
}

void KillRoad(Environment& environment, const std::string& road, long long generations) {
  const fs::path cases = environment.Cases();
  fs::create_directories(cases);
  auto more = [&, done = 0LL]() mutable { return generations < 0 || done++ < generations; };

  if (road == "first") {
    // A new case saved for the first time, again and again, each under its own name.
    for (std::uint64_t g = LastNumbered(cases, "first") + 1; more(); ++g) {
      auto doc = NewCase();
      SetGeneration(*doc, g, 2);
      SaveCommand(environment, *doc, Numbered(cases, "first", g));
      Close(environment, doc);
    }
    return;
  }
  std::unique_ptr<CDravelinDoc> made;
  if (road == "inplace" || road == "rewrite") {
    // The same file saved again with new attachments in the place of the old ones: one goes in
    // place, 21 against the 21 of the case file rewrite it.
    const int attachments = road == "inplace" ? 1 : 21;
    const fs::path path = cases / (road + ".qtv");
    CDravelinDoc& doc = CaseOfRoad(environment, made, path, attachments);
    for (std::uint64_t g = GenerationOf(doc) + 1; more(); ++g) {
      SetGeneration(doc, g, attachments);
      const ino_t before = Inode(path);
      SaveCommand(environment, doc, path);
      // A rewrite puts a new file in the place of the case; in place the file stays.
      Check((Inode(path) != before) == (road == "rewrite"), "the save took the other road");
    }
    Close(environment, doc);
    return;
  }
  if (road == "newname") {
    // Each generation saved under the next name; the case stays open under its newest name.
    std::uint64_t g = std::max<std::uint64_t>(LastNumbered(cases, "newname"), 1);
    CDravelinDoc& doc = CaseOfRoad(environment, made, Numbered(cases, "newname", g), 1);
    CheckEqual(GenerationOf(doc), g, "the newest case is not at its own generation");
    while (more()) {
      SetGeneration(doc, ++g, 1);
      SaveAsCommand(environment, doc, Numbered(cases, "newname", g));
    }
    Close(environment, doc);
    return;
  }
  Die("no road " + road);
}

void Verify(Environment& environment, const fs::path& path) {
  CDravelinDoc& doc = Open(environment, path);
  const std::uint64_t generation = GenerationOf(doc);
  Check(generation > 0, "the case has no generation");
  std::size_t count = 0;
  {
    std::unique_ptr<fw::Storage> attachments;
    Check(doc.RootStorage()->OpenStorage(kAttachmentsStorage, kOpen, attachments) == fw::kStgOk,
          "the case has no attachments storage");
    std::vector<std::wstring> names;
    CDravelinDoc::EnumSubStorageNames(*attachments, names);
    CheckEqual(static_cast<int>(names.size()), doc.Attachments().Count(),
               "the attachment list and the storages differ");
    for (const std::wstring& name : names) {
      std::unique_ptr<fw::Storage> attachment;
      Check(attachments->OpenStorage(name, kOpen, attachment) == fw::kStgOk,
            "an attachment does not open");
      CheckEqual(AttachmentGeneration(*attachment), std::optional<std::uint64_t>(generation),
                 "attachment " + Utf8(name) + " is not at the workbook's generation");
    }
    count = names.size();
  }
  Check(!doc.History().empty() && doc.History().front().action == CEditHistoryEntry::kCreated,
        "the history does not begin with code 1");
  std::printf("generation %llu attachments %zu\n", static_cast<unsigned long long>(generation),
              count);
  Close(environment, doc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Die("usage: case_road <folder> <step> [arguments]");
  const fs::path folder = fs::absolute(argv[1]);
  const std::string step = argv[2];
  fs::path data = folder / "data";
  long long generations = -1;
  std::vector<std::string> rest;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--generations" && i + 1 < argc) {
      generations = std::atoll(argv[++i]);
    } else {
      rest.push_back(arg);
    }
  }

  if (step == "setup") {
    fs::create_directories(folder / "cases");
    std::ofstream(folder / "app.ini") << "";
    WriteFixtureFormset(folder);
    return 0;
  }
  Check(fs::exists(folder / "Forms" / kFormset), "run the setup step first");
  // Each run logs to a file of its own in <folder>/logs, for the scripts to show on a failure.
  Log::Initialize(Log::GetLogger(), fw::FromPosixPath(folder / "logs"), L"");
  Environment environment(folder, data);
  if (step == "new") {
    StepNew(environment);
  } else if (step == "reopen") {
    StepReopen(environment);
  } else if (step == "rename") {
    StepRename(environment);
  } else if (step == "kill" && rest.size() == 1) {
    KillRoad(environment, rest[0], generations);
  } else if (step == "forms" && (rest.size() == 1 || rest.size() == 2)) {
    StepForms(environment, rest[0], rest.size() == 2 ? rest[1] : std::string());
  } else if (step == "supplemental" && !rest.empty()) {
    StepSupplemental(environment, rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
  } else if (step == "rows" && rest.size() == 1) {
    StepRows(environment, rest[0]);
  } else if (step == "verify" && rest.size() == 1) {
    Verify(environment, rest[0]);
  } else {
    Die("unknown step " + step);
  }
  return 0;
}
