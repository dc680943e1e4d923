// A case's forms filled in the form entry window end to end, one process a step, as
// tests/e2e/form_entry_road.sh runs it under Qt's offscreen platform. The setup step writes the
// fixture formset "Road.tvfs" with the document's own writers and its code lists "Road.txt"
// beside it; the fill step makes a new case from the formset, opens its forms in a form entry
// window held by a stand-in frame and fills them through the window's messages, clicks and keys
// (text typed, codes picked and completed in combos, boxes ticked, keyed rows inserted, cloned
// and deleted by their row buttons, a band row added), saves the case with the window's Save
// command through the program's save road and writes every item's value to values.txt; the
// reopen step opens the saved case, shows each form in the window again, checks that every value
// came back and writes each form's values as case XML for xmllint.
//
// Usage: form_entry_road <folder> <step>
//   setup    the profile, Forms/Road.tvfs and Forms/Road.txt
//   fill     new case, filled, saved as cases/Road.qtv, values in values.txt, closed
//   reopen   cases/Road.qtv opened, values compared with values.txt, xml/<form>.xml written
//
// The forms are those of e2e/IncidentForms.h.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HeadlessDocuments.h"
#include "e2e/IncidentForms.h"
#include "e2e/RoadDriver.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FeItem.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlWriter.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Resources.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"

namespace fs = std::filesystem;
namespace msg = fw::ui::msg;

namespace {

using namespace incident_forms;

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr wchar_t kFormset[] = L"Road.tvfs";
constexpr unsigned kCmdFileSave = 57603;
constexpr int kWindowWidth = 820;
constexpr int kWindowHeight = 900;
constexpr unsigned kViewChildId = 4117;

using road::Die;

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

void Check(bool condition, const std::string& what) { road::Expect(condition, what); }

void CheckText(const std::wstring& actual, const std::wstring& expected, const std::string& what) {
  if (actual != expected) Die(what + ": \"" + Utf8(actual) + "\", not \"" + Utf8(expected) + "\"");
}

void WriteFixtureFormset(const fs::path& folder) {
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  auto master = std::make_unique<kDrawing>(L"Formset Master", kPageScale);
  master->SetPropertyInt(kDrawing::kPropSceneKind, 3);
  workbook->AppendScene(std::move(master));
  workbook->AppendScene(IncidentForm());
  workbook->AppendScene(CrewForm());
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
  std::ofstream(folder / "Forms" / "Road.txt", std::ios::binary) << kTables;
}

// ---- The program around the document and the window ----

class RoadHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned flags) override {
    std::fprintf(stderr, "message (%u): %s\n", flags, Utf8(text).c_str());
  }
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
  void PostQuit(int /*code*/) override {}
  bool PromptSaveFileName(CDravelinDoc& /*doc*/, std::wstring& path) override {
    if (!saveAs) return false;
    path = fw::FromPosixPath(*saveAs);
    saveAs.reset();
    return true;
  }

  std::optional<fs::path> saveAs;
};

// The form entry window with scroll bars beside it in a shown top-level window, as the form entry
// view holds it; its Save command saves the case.
class Frame : public fw::ui::Window {
 public:
  Frame() {
    const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
    Move(0, 0, kWindowWidth + bar, kWindowHeight + bar);
    form_ = std::make_unique<kWndFormEntry>(this);
    hBar_ = std::make_unique<fw::ui::ScrollBar>(this, false, 0xE900);
    vBar_ = std::make_unique<fw::ui::ScrollBar>(this, true, 0xE901);
    hBar_->Move(0, kWindowHeight, kWindowWidth, bar);
    vBar_->Move(kWindowWidth, 0, bar, kWindowHeight);
    hBar_->SetNotifyTarget(form_.get());
    vBar_->SetNotifyTarget(form_.get());
    form_->SetScrollBars(hBar_.get(), vBar_.get());
    Check(form_->Create(fw::Rect{0, 0, kWindowWidth, kWindowHeight}, kViewChildId),
          "the form entry window was not created");
    Show();
    form_->Show();
  }
  ~Frame() override {
    form_.reset();
    hBar_.reset();
    vBar_.reset();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  kWndFormEntry& Form() { return *form_; }

  static void Pump() {
    for (int i = 0; i < 4; ++i) {
      QApplication::processEvents();
      fw::ui::Application::Instance()->PumpMessages();
    }
  }

  void Attach(CDravelinDoc& doc, kDrawing& page) {
    Check(form_->AttachForm(&doc, L"", page.Qry_Id(), true, nullptr) != 0,
          "the form " + Utf8(page.GetName()) + " was not attached");
    Pump();
    Check(!form_->Editors().empty(), "the form " + Utf8(page.GetName()) + " has no editors");
  }

  // The editor of the item, -1 without one.
  int IndexOf(const formItem& item) const {
    const auto& editors = form_->Editors();
    for (std::size_t i = 0; i < editors.size(); ++i)
      if (editors[i]->GetFormItem() == &item) return static_cast<int>(i);
    return -1;
  }
  feItem& EditorOf(const formItem& item) {
    const int index = IndexOf(item);
    if (index < 0) Die("no editor shows " + Utf8(item.Qry_Property(formItem::kPropName)));
    return *form_->EditorAt(index);
  }

  // The item of the focused editor, null without one.
  const formItem* FocusedItem() const {
    const feItem* editor = form_->EditorAt(form_->FocusedIndex());
    return editor != nullptr ? editor->GetFormItem() : nullptr;
  }

  std::string FocusedName() const {
    const formItem* item = FocusedItem();
    return item != nullptr ? Utf8(item->Qry_Property(formItem::kPropName)) : std::string("none");
  }

  // Opens the item's editor as the window's focus message does and answers the widget that
  // holds the keyboard focus then.
  QWidget* Focus(const formItem& item) {
    const int index = IndexOf(item);
    if (index < 0) Die("no editor shows " + Utf8(item.Qry_Property(formItem::kPropName)));
    form_->PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(index), 0);
    Pump();
    if (form_->FocusedIndex() != index) {
      Die("the focus did not go to " + Utf8(item.Qry_Property(formItem::kPropName)));
    }
    QWidget* focused = QApplication::focusWidget();
    Check(focused != nullptr, "no widget has the keyboard focus");
    return focused;
  }

  // Types the text into the item's field and leaves it with Tab.
  void Type(const formItem& item, const QString& text) {
    QWidget* field = Focus(item);
    QTest::keyClicks(field, text);
    Pump();
    Key(Qt::Key_Tab);
  }

  void Key(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    Check(focused != nullptr, "no widget has the keyboard focus");
    QTest::keyClick(focused, key);
    Pump();
  }

  // A click at the middle of the item, scrolled into view first.
  void Click(const formItem& item) {
    const int index = IndexOf(item);
    if (index < 0) Die("no editor shows " + Utf8(item.Qry_Property(formItem::kPropName)));
    ScrollIntoView(item);
    const fw::Rect r = form_->ToDeviceRect(form_->EditorAt(index)->Rect());
    QTest::mouseClick(form_->Widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    Pump();
  }

  // A click on the icon button of a button item.
  void Press(const formItem& button) {
    ScrollIntoView(button);
    auto* editor = dynamic_cast<fvBtn*>(&EditorOf(button));
    Check(editor != nullptr && editor->Button() != nullptr,
          "the button " + Utf8(button.Qry_Property(formItem::kPropName)) + " shows no button");
    QTest::mouseClick(editor->Button()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    Pump();
  }

  // Saves through the window's Save command, which the frame's save road takes.
  void Save(CDravelinDoc& doc) {
    bool saved = false;
    Commands().On(kCmdFileSave, [&doc, &saved](unsigned) { saved = doc.DoFileSave(); });
    form_->SendMessage(msg::kCommand, kCmdFileSave, 0);
    Pump();
    Check(saved, "the save failed: " + Utf8(doc.m_strLastError));
  }

 private:
  void ScrollIntoView(const formItem& item) {
    const fw::Rect r = form_->ToDeviceRect(item.Qry_BoundRect());
    const fw::Rect client = form_->ClientRect();
    if (r.top < 20 || r.bottom > client.bottom - 20) form_->ScrollBy(0, 60 - r.top);
    Pump();
  }

  std::unique_ptr<kWndFormEntry> form_;
  std::unique_ptr<fw::ui::ScrollBar> hBar_;
  std::unique_ptr<fw::ui::ScrollBar> vBar_;
};

class Environment {
 public:
  Environment(const fs::path& folder, int& argc, char** argv)
      : folder_(folder), documents_(folder, folder / "data"), app_(argc, argv, true) {
    if (!documents_.ResourcesLoaded()) Die("no locale resource library");
    documents_.InstallFormsets();
    documents_.Globals().RefreshIniSettings();
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
      return kGlobalLocale::FindResource(kind, name);
    });
    CDravelinDocHost::Set(&host_);
    CDravelinDocTemplate::SetCurrent(&template_);
    CDravelinDoc::InstallModelHooks();
    InstallFormItems();
    InstallFormEditors();
  }
  ~Environment() {
    fw::MessageBox::SetHandler(nullptr);
    fw::ui::Resources::SetProvider(nullptr);
    CDravelinDocTemplate::SetCurrent(nullptr);
    CDravelinDocHost::Set(nullptr);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  RoadHost& Host() { return host_; }
  CDravelinDocTemplate& Template() { return template_; }
  [[nodiscard]] fs::path Case() const { return folder_ / "cases" / "Road.qtv"; }
  [[nodiscard]] fs::path Values() const { return folder_ / "values.txt"; }
  [[nodiscard]] fs::path Xml() const { return folder_ / "xml"; }

 private:
  fs::path folder_;
  test::HeadlessDocuments documents_;
  fw::ui::Application app_;
  RoadHost host_;
  CDravelinDocTemplate template_;
};

// ---- Values ----

kDrawing& FormNamed(CDravelinDoc& doc, const std::wstring& name) {
  for (kDrawing* page : doc.Workbook()->Qry_FormScenes()) {
    if (page->Qry_Property(kWrkBk::kPropNameInFormset) == name) return *page;
  }
  Die("the case has no form " + Utf8(name));
}

// The form items of the page whose name is the name, in layer order: the saved name on keyed
// rows (the current one is qualified under the rows), the current one on bands (a band's copies
// keep the saved name of the first band).
std::vector<formItem*> Items(kDrawing& page, const std::wstring& name) {
  const std::uint16_t id = page.FindLayerByName(L"Form Rows") != nullptr ? formItem::kPropName
                                                                         : formItem::kPropSavedName;
  std::vector<formItem*> found;
  kLayer* entry = page.FindLayerByName(L"Form Entry");
  Check(entry != nullptr, "a form without a \"Form Entry\" layer");
  for (const auto& member : entry->Manager().Members()) {
    formItem* item = AsFormItem(member.get());
    if (item != nullptr && item->Qry_Property(id) == name) {
      found.push_back(item);
    }
  }
  return found;
}

formItem& Item(kDrawing& page, const std::wstring& name, std::size_t n = 0) {
  const std::vector<formItem*> found = Items(page, name);
  if (n >= found.size()) {
    Die(Utf8(page.GetName()) + " has " + std::to_string(found.size()) + " items " + Utf8(name) +
        ", none at " + std::to_string(n));
  }
  return *found[n];
}

std::vector<std::wstring> Texts(kDrawing& page, const std::wstring& name, std::uint16_t id = 0) {
  std::vector<std::wstring> out;
  for (formItem* item : Items(page, name))
    out.push_back(id == 0 ? item->Qry_Text() : item->Qry_Property(id));
  return out;
}

std::wstring Joined(const std::vector<std::wstring>& texts) {
  std::wstring out;
  for (const std::wstring& t : texts) out += (out.empty() ? L"" : L", ") + t;
  return out;
}

void CheckTexts(kDrawing& page, const std::wstring& name, const std::vector<std::wstring>& want,
                std::uint16_t id = 0) {
  const std::vector<std::wstring> have = Texts(page, name, id);
  if (have != want) {
    Die(Utf8(page.GetName()) + " " + Utf8(name) + ": [" + Utf8(Joined(have)) + "], not [" +
        Utf8(Joined(want)) + "]");
  }
}

bool Checked(const formItem& item) { return (item.ItemFlags() & formItem::kCBoxChecked) != 0; }

// One line per form item of every form: form, name, row key, text, combo code and text, ticked.
std::string ValuesOf(CDravelinDoc& doc) {
  std::ostringstream out;
  for (kDrawing* page : doc.Workbook()->Qry_FormScenes()) {
    kLayer* entry = page->FindLayerByName(L"Form Entry");
    if (entry == nullptr) continue;
    for (const auto& member : entry->Manager().Members()) {
      formItem* item = AsFormItem(member.get());
      if (item == nullptr) continue;
      out << Utf8(page->Qry_Property(kWrkBk::kPropNameInFormset)) << '|'
          << Utf8(item->Qry_Property(formItem::kPropName)) << '|'
          << Utf8(item->Qry_Property(kShape::kPropRowKey)) << '|' << Utf8(item->Qry_Text()) << '|'
          << Utf8(item->Qry_Property(formItem::kPropComboValueCode)) << '|'
          << Utf8(item->Qry_Property(formItem::kPropComboValueText)) << '|'
          << (Checked(*item) ? 1 : 0) << '\n';
    }
  }
  return out.str();
}

// ---- Steps ----

// The answers the message boxes get, in order; a box with no answer left fails the step.
class Answers {
 public:
  Answers() {
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      asked.push_back(text);
      std::fprintf(stderr, "asked (%u): %s\n", flags, Utf8(text).c_str());
      if (queue.empty()) Die("an unexpected message: " + Utf8(text));
      const int answer = queue.front();
      queue.erase(queue.begin());
      return answer;
    });
  }
  ~Answers() { fw::MessageBox::SetHandler(nullptr); }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

  std::vector<int> queue;
  std::vector<std::wstring> asked;
};

void FillIncident(Frame& frame, CDravelinDoc& doc, kDrawing& page) {
  frame.Attach(doc, page);
  // The header: a name typed, a weather completed from its first letters, a box ticked.
  frame.Type(Item(page, L"Officer"), QStringLiteral("Jordan Avery"));
  frame.Type(Item(page, L"Weather"), QStringLiteral("ra"));
  frame.Click(Item(page, L"Injuries"));
  CheckText(Item(page, L"Officer").Qry_Text(), L"Jordan Avery", "the typed name");
  CheckText(Item(page, L"Weather").Qry_Property(formItem::kPropComboValueCode), L"RAN",
            "the completed weather");
  Check(Checked(Item(page, L"Injuries")), "the click did not tick Injuries");

  // The first vehicle: a plate, the first body of the list taken with Down, towed.
  frame.Type(Item(page, L"Plate"), QStringLiteral("AB-123"));
  frame.Focus(Item(page, L"Body"));
  frame.Key(Qt::Key_Down);
  frame.Key(Qt::Key_Tab);
  frame.Click(Item(page, L"Towed"));
  CheckTexts(page, L"Body", {L"SED"}, formItem::kPropComboValueCode);

  // A second vehicle from the row's Add button; the focus lands in it.
  frame.Press(Item(page, L"Add"));
  CheckTexts(page, L"Plate", {L"AB-123", L""});
  Check(frame.FocusedItem() == &Item(page, L"Plate", 1),
        "the new vehicle's plate does not have the focus, " + frame.FocusedName() + " has");
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("CD-456"));
  frame.Key(Qt::Key_Tab);
  frame.Type(Item(page, L"Body", 1), QStringLiteral("va"));
  CheckTexts(page, L"Body", {L"SED", L"VAN"}, formItem::kPropComboValueCode);

  // Copied: the third vehicle carries the second's values, then gets a plate of its own.
  frame.Press(Item(page, L"Copy", 1));
  CheckTexts(page, L"Plate", {L"AB-123", L"CD-456", L"CD-456"});
  CheckTexts(page, L"Body", {L"SED", L"VAN", L"VAN"}, formItem::kPropComboValueCode);
  QWidget* plate = frame.Focus(Item(page, L"Plate", 2));
  QTest::keyClick(plate, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(plate, QStringLiteral("EF-789"));
  frame.Key(Qt::Key_Tab);

  // The first vehicle dropped: it holds values, so the window asks first.
  {
    Answers answers;
    answers.queue = {fw::kIdYes};
    frame.Press(Item(page, L"Drop", 0));
    Check(answers.asked.size() == 1, "the delete of a filled row did not ask once");
  }
  CheckTexts(page, L"Plate", {L"CD-456", L"EF-789"});
  CheckTexts(page, L"Body", {L"VAN", L"VAN"}, formItem::kPropComboValueCode);
  CheckTexts(page, L"Body", {L"Van", L"Van"}, formItem::kPropComboValueText);
  Check(!Checked(Item(page, L"Towed", 0)) && !Checked(Item(page, L"Towed", 1)),
        "a towed mark survived its row");

  frame.Type(Item(page, L"Remarks"), QStringLiteral("Two vehicles, one copied."));
  CheckText(Item(page, L"Remarks").Qry_Text(), L"Two vehicles, one copied.", "the remarks");
}

void FillCrew(Frame& frame, CDravelinDoc& doc, kDrawing& page) {
  frame.Attach(doc, page);
  frame.Type(Item(page, L"Title"), QStringLiteral("Night shift"));
  frame.Type(Item(page, L"Member[0]"), QStringLiteral("Avery"));
  // A band added as a recalculation asks for it: the focus stays on the item that had it.
  formItem& member = Item(page, L"Member[0]");
  const formItem* focused = frame.FocusedItem();
  Check(focused != nullptr, "no field has the focus before the band is added");
  frame.Form().PostMessage(msg::kFormRecalcRowCommand, 0,
                           static_cast<std::intptr_t>(member.Qry_Id()));
  Frame::Pump();
  Check(Items(page, L"Member[1]").size() == 1, "no second crew band was added");
  Check(frame.FocusedItem() == focused, "the added band moved the focus");
  frame.Type(Item(page, L"Member[1]"), QStringLiteral("Blake"));
  frame.Click(Item(page, L"Lead[1]"));
  Check(Checked(Item(page, L"Lead[1]")), "the click did not tick the second lead");
  frame.Type(Item(page, L"Sign"), QStringLiteral("J. Avery"));
}

void StepFill(Environment& environment) {
  auto doc = std::make_unique<CDravelinDoc>();
  Check(doc->InitDravelinDocWithFormset(kFormset), "the new case failed");
  Check(doc->Workbook()->Qry_FormScenes().size() == 2, "the new case has not two forms");
  {
    Frame frame;
    FillIncident(frame, *doc, FormNamed(*doc, L"Incident"));
    FillCrew(frame, *doc, FormNamed(*doc, L"Crew"));
    environment.Host().saveAs = environment.Case();
    frame.Save(*doc);
    frame.Form().DetachForm();
  }
  Check(fs::exists(environment.Case()), "the save left no case file");
  std::ofstream(environment.Values(), std::ios::binary) << ValuesOf(*doc);
  doc->m_bAutoDelete = false;
  doc->OnCloseDocument();
  std::printf("fill: %s saved\n", environment.Case().c_str());
}

// The page's values as case XML: its "AllForm" element in a file of its own.
void WriteXml(CDravelinDoc& doc, kDrawing& page, const fs::path& file) {
  kParentResources resources;
  resources.document = &doc;
  resources.workbook = doc.Workbook();
  resources.drawing = &page;
  resources.layer = page.FindLayerByName(L"Form Entry");
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  resources.layer->Qry_FormRowsAndItems(rows, items);
  fiFormRow root(kRect(SPoint{0, 0}, 10, 10, 0.0), L"AllForm");
  root.SetProperty(formItem::kPropSavedName, L"AllForm");
  std::wstring path = fw::FromPosixPath(file);
  CXmlWriter writer;
  writer.options = CXmlWriter::kWriteLinkedDiagram;
  Check(writer.Open(path), "cannot write " + file.string());
  root.StoreRowItemsToImplicitXml(writer, &resources, rows, {}, items);
  Check(writer.Doc().Close(), "cannot close " + file.string());
}

void StepReopen(Environment& environment) {
  std::ifstream in(environment.Values(), std::ios::binary);
  Check(in.good(), "run the fill step first");
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  CDravelinDoc* doc =
      environment.Template().OpenDocumentFile(fw::FromPosixPath(environment.Case()), false, false);
  Check(doc != nullptr, "cannot open " + environment.Case().string());
  const std::string values = ValuesOf(*doc);
  if (values != expected) {
    Die("the reopened case holds other values:\n" + values + "saved:\n" + expected);
  }
  kDrawing& incident = FormNamed(*doc, L"Incident");
  kDrawing& crew = FormNamed(*doc, L"Crew");
  CheckTexts(incident, L"Plate", {L"CD-456", L"EF-789"});
  CheckTexts(incident, L"Weather", {L"RAN"}, formItem::kPropComboValueCode);
  CheckTexts(crew, L"Member[1]", {L"Blake"});
  {
    // The window shows the values again.
    Frame frame;
    frame.Attach(*doc, incident);
    frame.Focus(Item(incident, L"Plate", 1));
    kFormCtrlEdit* edit = frame.Form().EditControl();
    Check(edit != nullptr && edit->Text() == L"EF-789", "the window does not show the plate");
    // The combo's box shows the code it was given.
    const QString body = frame.Focus(Item(incident, L"Body", 1))->property("text").toString();
    Check(body == QStringLiteral("VAN"), "the combo's box shows \"" + body.toStdString() + "\"");
    frame.Form().CloseActiveEditor();
    frame.Form().DetachForm();
  }
  fs::create_directories(environment.Xml());
  WriteXml(*doc, incident, environment.Xml() / "Incident.xml");
  WriteXml(*doc, crew, environment.Xml() / "Crew.xml");
  doc->OnCloseDocument();
  std::printf("reopen: every value came back; XML in %s\n", environment.Xml().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  road::ProgramName() = "form_entry_road";
  if (argc != 3) Die("usage: form_entry_road <folder> <step>");
  const fs::path folder = fs::absolute(argv[1]);
  const std::string step = argv[2];
  if (step == "setup") {
    RegisterModelClasses();
    InstallFormItems();
    fs::create_directories(folder / "cases");
    std::ofstream(folder / "app.ini") << "";
    WriteFixtureFormset(folder);
    return 0;
  }
  Check(fs::exists(folder / "Forms" / kFormset), "run the setup step first");
  Log::Initialize(Log::GetLogger(), fw::FromPosixPath(folder / "logs"), L"");
  Environment environment(folder, argc, argv);
  if (step == "fill") {
    StepFill(environment);
  } else if (step == "reopen") {
    StepReopen(environment);
  } else {
    Die("unknown step " + step);
  }
  return 0;
}
