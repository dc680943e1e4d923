// The case navigator on a fixture case: two forms hosting a diagram with the views West and East,
// a free diagram and attachments, shown through scenes the tests build. Clicks ask the frame to
// switch, switches by the frame select the entry, the form entries get their drop-down menus,
// the sections lay out by the pane's size, and photos from a camera become attachments.
#include "frame/NavigatorDialog.h"

#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <initializer_list>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "../cloud/TestDevices.h"
#include "TestTreePaths.h"
#include "FrameFixture.h"
#include "editor/ButtonST.h"
#include "editor/WndIcons.h"
#include "foundation/Log.h"
#include "frame/Caption.h"
#include "frame/TreeCtrlAttachments.h"
#include "fw/core/Text.h"
#include "fw/ui/Menu.h"
#include "fw/ui/WindowHandles.h"
#include "model/drawing/WrkBkColl.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/LabelText.h"
#include "model/style/StyleFill.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace frame_navigator_dialog_test {
namespace {

using test::FrameTest;

// One entry of a navigation scene.
struct Entry {
  int kind;
  std::wstring id;
  std::wstring name;
  std::wstring hostId;
  std::wstring hostName;
  int view;
  int menu;
};

constexpr int kItemHeight = 30;

// A navigation scene: the entries top down on the layer "IconLayer1", kItemHeight pixels each.
std::unique_ptr<kDrawing> MakeScene(const std::vector<Entry>& entries) {
  auto scene =
      std::make_unique<kDrawing>(L"*Nav*", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
  kLayer* layer = scene->AddLayer(std::wstring(kWndIcons::kIconLayerName));
  int top = 0;
  for (const Entry& entry : entries) {
    auto item = std::make_unique<kCfWrap>(
        std::make_unique<cfRect>(LRect{4, -top - 2, 90, -top - kItemHeight + 2}));
    item->SetPropertyInt(CNavigatorDialog::kPropNavKind, entry.kind);
    item->SetProperty(CNavigatorDialog::kPropNavId, entry.id);
    item->SetProperty(CNavigatorDialog::kPropNavName, entry.name);
    item->SetProperty(CNavigatorDialog::kPropNavHostId, entry.hostId);
    item->SetProperty(CNavigatorDialog::kPropNavHostName, entry.hostName);
    item->SetPropertyInt(CNavigatorDialog::kPropNavView, entry.view);
    item->SetPropertyInt(CNavigatorDialog::kPropNavMenu, entry.menu);
    item->SetProperty(CNavigatorDialog::kPropNavLabel, entry.name);
    item->GetStyle().SetFillRgb(0x00F8EEE4, ksFill::kSolid, 0);
    kShape* added = item.get();
    const std::int32_t id = layer->AddShape(std::move(item), 0);
    EnsureLabelText(*added, scene.get(), {layer->GetId(), id}, entry.name);
    top += kItemHeight;
  }
  return scene;
}

class NavigatorDialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The interface fonts the start-up makes; the captions use one.
    for (fw::LogFont& font : globals_.uiFonts) {
      font.height = -12;
      font.weight = 400;
      std::wcscpy(font.faceName, L"DejaVu Sans");
    }
    // The frame's own navigator, over the scenes of the fixture.
    FrameParts::RegisterNavigator(nullptr);
    CNavigatorDialog::SetDeviceManager(&devices_);
    CNavigatorDialog::SetSceneSource([this](CDravelinDoc&, int mode, const fw::LogFont&) {
      modes_.push_back(mode);
      if (mode == CNavigatorDialog::kModeAttachments) return MakeScene(attachmentEntries_);
      return MakeScene(formEntries_);
    });
  }
  void TearDown() override {
    frames_.clear();
    CNavigatorDialog::SetSceneSource(nullptr);
    CNavigatorDialog::SetDeviceManager(nullptr);
    FrameTest::TearDown();
  }

  // Forms "Incident" and "Vehicle", the diagram "Site" with views West and East hosted by the
  // first, and the free diagram "Sketch"; the entries list them as the forms list does.
  CNavigatorDialog& OpenFixture(int docType = CDravelinDoc::kTypeCase, bool readOnly = false) {
    CDravelinDoc& doc =
        MakeCase({{L"Incident", 1}, {L"Vehicle", 1}, {L"Site", 3}, {L"Sketch", 3}}, docType);
    doc_ = &doc;
    const std::wstring incident = std::to_wstring(SceneId(doc, 0));
    const std::wstring vehicle = std::to_wstring(SceneId(doc, 1));
    site_ = std::to_wstring(SceneId(doc, 2));
    const std::wstring sketch = std::to_wstring(SceneId(doc, 3));
    formEntries_ = {
        {2, incident, L"Incident", L"", L"", 0, 2587},
        {16, site_, L"Site", incident, L"Incident", 0, 2610},
        {16, site_, L"West", incident, L"Incident", 1, 2610},
        {16, site_, L"East", incident, L"Incident", 2, 2610},
        {2, vehicle, L"Vehicle", L"", L"", 0, 2587},
        {16, sketch, L"Sketch", L"", L"", 0, 2609},
    };
    attachmentEntries_ = {
        {64, L"{A1}", L"Photo 1", L"", L"", 0, 0},
        {64, L"{A2}", L"Photo 2", L"", L"", 0, 0},
        {64, L"{D1}", L"Report", L"", L"", 0, 0},
    };
    frame_ = &MakeFrame(&doc);
    if (readOnly) doc.SetReadOnly(true);
    auto& navigator = dynamic_cast<CNavigatorDialog&>(*frame_->Navigator());
    navigator.Move(0, 0, 200, 600);
    navigator.SyncSelection(true);
    return navigator;
  }

  // Selects the entry at the index in the list's scene and sends the list's event.
  void Click(CNavigatorDialog& navigator, kWndIcons& list, std::size_t index, unsigned event) {
    kDrawing* scene = list.Drawing();
    ASSERT_NE(scene, nullptr);
    kLayer* layer = scene->FindLayerByName(kWndIcons::kIconLayerName);
    const auto& item = layer->Manager().Members()[index];
    scene->SelectByIdPath({layer->GetId(), item->GetId()}, list.Context());
    navigator.SendMessage(CNavigatorDialog::kMsgListEvent, event,
                          reinterpret_cast<std::intptr_t>(&list));
  }

  // The index of the selected entry in the list's scene; -1 when none.
  static int SelectedIndex(kWndIcons& list) {
    kDrawing* scene = list.Drawing();
    if (scene == nullptr) return -1;
    kLayer* layer = scene->FindLayerByName(kWndIcons::kIconLayerName);
    const auto& selection = layer->Manager().Selection();
    if (selection.empty()) return -1;
    const auto members = layer->Manager().Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i]->GetId() == selection.front()) return static_cast<int>(i);
    }
    return -1;
  }

  static QRect Geometry(fw::ui::Window& window) { return window.Widget()->geometry(); }

  CWPDMgr devices_;
  std::vector<int> modes_;
  std::vector<Entry> formEntries_;
  std::vector<Entry> attachmentEntries_;
  CDravelinDoc* doc_ = nullptr;
  CFrameCommon* frame_ = nullptr;
  std::wstring site_;
};

TEST_F(NavigatorDialogTest, RebuildBuildsTheFormsThenTheAttachmentsScene) {
  CNavigatorDialog& navigator = OpenFixture();
  modes_.clear();
  navigator.RefreshNavigator();
  EXPECT_EQ(modes_, (std::vector<int>{1, 10}));
  ASSERT_NE(navigator.FormsList()->Drawing(), nullptr);
  EXPECT_FALSE(navigator.FormsList()->Widget()->isHidden());
  EXPECT_TRUE(navigator.FormsList()->IsEnabled());
  EXPECT_EQ(navigator.FormsList()->GetText(), L"WndNavForms");
  EXPECT_EQ(navigator.AttachmentsList()->GetText(), L"WndNavAttachments");
  EXPECT_EQ(navigator.FormsList()->BackgroundBrush()->Description().color, 0x00FFFFFFu);
  EXPECT_EQ(navigator.FormsList()->Owner(), &navigator);
  EXPECT_EQ(navigator.FormsCaption()->CaptionText(), L"Forms");
  EXPECT_EQ(navigator.AttachmentsCaption()->CaptionText(), L"Attachments");
}

TEST_F(NavigatorDialogTest, AListWithoutSceneStaysEmpty) {
  CNavigatorDialog& navigator = OpenFixture();
  CNavigatorDialog::SetSceneSource(
      [](CDravelinDoc&, int, const fw::LogFont&) { return std::unique_ptr<kDrawing>(); });
  navigator.RefreshNavigator();
  EXPECT_EQ(navigator.FormsList()->Drawing(), nullptr);
  EXPECT_EQ(navigator.AttachmentsList()->Drawing(), nullptr);
  // Nothing to select and nothing to find.
  navigator.SyncSelection(false);
  EXPECT_EQ(navigator.FindNavItem(2, std::to_wstring(SceneId(*doc_, 0))), nullptr);
}

TEST_F(NavigatorDialogTest, EveryClickAsksTheFrameForTheEntrysNode) {
  struct Case {
    const char* what;
    bool attachments;
    std::size_t index;
    unsigned event;
    int kind;
    const wchar_t* name;
    bool hosted;
    int view;
  };
  const Case cases[] = {
      {"form, left release", false, 4, 1, 2, L"Vehicle", false, 0},
      {"diagram view, right press", false, 3, 2, 16, L"East", true, 2},
      {"diagram itself", false, 1, 1, 16, L"Site", true, 0},
      {"free diagram", false, 5, 1, 16, L"Sketch", false, 0},
      {"attachment", true, 1, 1, 64, L"Photo 2", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenFixture();
    kWndIcons& list = c.attachments ? *navigator.AttachmentsList() : *navigator.FormsList();
    const Entry& entry = c.attachments ? attachmentEntries_[c.index] : formEntries_[c.index];
    Click(navigator, list, c.index, c.event);
    EXPECT_EQ(frame_->ActiveEditorKind(), c.kind);
    EXPECT_EQ(frame_->ActiveObjectId(), entry.id);
    EXPECT_EQ(frame_->ActiveObjectName(), c.name);
    EXPECT_EQ(frame_->ActiveParentId(), c.hosted ? std::to_wstring(SceneId(*doc_, 0)) : L"");
    EXPECT_EQ(frame_->ActiveParentName(), c.hosted ? L"Incident" : L"");
    EXPECT_EQ(frame_->ActiveViewKey(), c.view);
    frames_.clear();
  }
}

TEST_F(NavigatorDialogTest, PressesAndDoubleClicksDoNotSwitch) {
  for (const unsigned event : {0u, 3u, 4u}) {
    SCOPED_TRACE(event);
    CNavigatorDialog& navigator = OpenFixture();
    const int kind = frame_->ActiveEditorKind();
    const std::wstring id = frame_->ActiveObjectId();
    Click(navigator, *navigator.FormsList(), 4, event);
    EXPECT_EQ(frame_->ActiveEditorKind(), kind);
    EXPECT_EQ(frame_->ActiveObjectId(), id);
    frames_.clear();
  }
}

TEST_F(NavigatorDialogTest, ASwitchByTheFrameSelectsItsEntry) {
  struct Case {
    const char* what;
    int kind;
    int scene;
    int view;
    const wchar_t* parent;
    bool attachment;
    int selected;
  };
  const Case cases[] = {
      {"form", 2, 1, 0, L"", false, 4},
      {"a diagram view by its view number", 16, 2, 2, L"Incident", false, 3},
      {"the diagram itself", 16, 2, 0, L"Incident", false, 1},
      {"free diagram", 16, 3, 0, L"", false, 5},
      {"attachment", 64, -1, 0, L"", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenFixture();
    const std::wstring id = c.scene >= 0 ? std::to_wstring(SceneId(*doc_, c.scene)) : L"{D1}";
    const std::wstring parentId = *c.parent ? std::to_wstring(SceneId(*doc_, 0)) : L"";
    if (c.attachment) {
      // The attachment view needs the attachment: the frame's node is set as the switch leaves
      // it, then the frame calls back.
      frame_->SetActiveEditor(64, id, L"Report", 0, L"", L"", 1);
      navigator.SyncSelection(false);
    } else {
      frame_->SetActiveEditor(c.kind, id, L"", c.view, parentId, c.parent, 1);
    }
    kWndIcons& list = c.attachment ? *navigator.AttachmentsList() : *navigator.FormsList();
    kWndIcons& other = c.attachment ? *navigator.FormsList() : *navigator.AttachmentsList();
    EXPECT_EQ(SelectedIndex(list), c.selected);
    EXPECT_EQ(SelectedIndex(other), -1);
    frames_.clear();
  }
}

TEST_F(NavigatorDialogTest, FormEntriesGetTheirMenuOnlyWhereTheCaseMayChange) {
  struct Case {
    const char* what;
    int docType;
    bool readOnly;
    bool formEditing;
    bool shown;
  };
  const Case cases[] = {
      {"case with forms", CDravelinDoc::kTypeCase, false, false, true},
      {"read-only case", CDravelinDoc::kTypeCase, true, false, false},
      {"formset", CDravelinDoc::kTypeFormset, false, false, false},
      {"formset in form editing mode", CDravelinDoc::kTypeFormset, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenFixture(c.docType, c.readOnly);
    if (c.formEditing) {
      ASSERT_TRUE(frame_->ExecuteCommand(ids::commands::kToggleForms));
    }
    ASSERT_EQ(frame_->FormsFirst(), !c.formEditing);
    const std::wstring vehicle = std::to_wstring(SceneId(*doc_, 1));
    navigator.SelectFormsItem(2, vehicle, L"", 0);
    kWndIcons& list = *navigator.FormsList();
    EXPECT_EQ(list.MenuButtonShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(list.MenuId(), 2587u);
      EXPECT_EQ(list.MenuIconId(), navigator.FindNavItem(2, vehicle)->GetId());
    }
    frames_.clear();
  }
}

TEST_F(NavigatorDialogTest, FormsMenuOffersTheGuidAndIgnoreCommandsTheSceneLacks) {
  for (const bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    CNavigatorDialog& navigator = OpenFixture();
    kDrawing* vehicle = doc_->GetWorkbook()->FindSceneById(SceneId(*doc_, 1));
    if (marked) {
      vehicle->SetProperty(114, L"{5A0C1D55-0B8F-4E5B-9C3B-1B2C3D4E5F60}");
      vehicle->SetFlag(2, 128, true);
    }
    kWndIcons& list = *navigator.FormsList();
    navigator.SelectFormsItem(2, std::to_wstring(SceneId(*doc_, 1)), L"", 0);
    // The drop-down's menu holds the states; the strip's map is emptied once applied.
    ASSERT_NE(list.MenuButton(), nullptr);
    const fw::ui::Menu* menu = list.MenuButton()->ButtonMenu();
    ASSERT_NE(menu, nullptr);
    std::map<unsigned, bool> states;
    for (const unsigned command : {32828u, 32829u, 32830u, 32835u}) {
      const std::optional<fw::ui::CommandState> state = menu->ItemState(command);
      ASSERT_TRUE(state.has_value()) << command;
      states[command] = state->enabled;
    }
    EXPECT_EQ(states, (std::map<unsigned, bool>{
                          {32828, marked}, {32829, !marked}, {32830, !marked}, {32835, marked}}));
    EXPECT_TRUE(list.MenuEnableStates().empty());
    frames_.clear();
  }
}

TEST_F(NavigatorDialogTest, SectionsLayOutByThePaneSize) {
  // Without devices: the forms list takes its content (at least a tenth of the frame) or half of
  // what is below its caption; the attachments list runs to 4 pixels above the bottom when its
  // content needs it.
  struct Case {
    const char* what;
    std::size_t attachments;
    int paneHeight;
    bool attachmentsToBottom;
  };
  const Case cases[] = {
      {"few attachments", 3, 600, false},
      {"attachments taller than the pane", 40, 600, true},
      {"low pane", 3, 150, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenFixture();
    attachmentEntries_.resize(c.attachments, Entry{64, L"{X}", L"Photo", L"", L"", 0, 0});
    navigator.Move(0, 0, 180, c.paneHeight);
    navigator.RefreshNavigatorAttachments(false);
    ASSERT_EQ(navigator.ClientRect().bottom, c.paneHeight);
    const QRect formsCaption = Geometry(*navigator.FormsCaption());
    const QRect forms = Geometry(*navigator.FormsList());
    const QRect caption = Geometry(*navigator.AttachmentsCaption());
    const QRect attachments = Geometry(*navigator.AttachmentsList());
    EXPECT_EQ(formsCaption, QRect(0, 0, 180, CNavigatorDialog::kCaptionHeight));
    EXPECT_EQ(forms.top(), formsCaption.bottom() + 2);
    EXPECT_EQ(forms.width(), 180);
    const int frameTenth = frame_->ClientRect().bottom / 10;
    const LRect extent = navigator.FormsList()->Drawing()->Qry_ExtentRect(nullptr, 0);
    const int content = extent.top - extent.bottom + 4;
    const int half = (c.paneHeight - CNavigatorDialog::kCaptionHeight - 4) / 2;
    EXPECT_EQ(forms.height(), std::min(half, std::max(frameTenth, content)));
    EXPECT_EQ(caption.top(), forms.bottom() + 2);
    EXPECT_EQ(attachments.top(), caption.bottom() + 2);
    if (c.attachmentsToBottom)
      EXPECT_EQ(attachments.bottom() + 1, c.paneHeight - 4);
    else
      EXPECT_LT(attachments.bottom() + 1, c.paneHeight - 4);
    EXPECT_FALSE(navigator.DeviceTree()->IsVisible());
    frames_.clear();
  }
}

TEST_F(NavigatorDialogTest, APaneOfZeroSizeDoesNoLayout) {
  for (const auto& [width, height] : {std::pair{0, 400}, std::pair{180, 0}}) {
    SCOPED_TRACE(width);
    CNavigatorDialog& navigator = OpenFixture();
    const QRect before = Geometry(*navigator.AttachmentsList());
    navigator.Move(0, 0, width, height);
    navigator.RecalcLayout();
    EXPECT_EQ(Geometry(*navigator.AttachmentsList()), before);
    frames_.clear();
  }
}

class CapturedPhotoTest : public NavigatorDialogTest {
 protected:
  std::wstring WritePhoto(const std::string& name) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const std::wstring path = tree_.Path(name);
    EXPECT_TRUE(image.save(QString::fromStdWString(path), "JPG"));
    return path;
  }
  test::TempTree tree_;
};

TEST_F(CapturedPhotoTest, APhotoThatWasAddedIsRemovedFromTheTransferFolder) {
  CNavigatorDialog& navigator = OpenFixture();
  const std::wstring path = WritePhoto("IMG_0001.JPG");
  const int before = doc_->Attachments().Count();
  navigator.OnCapturedNewImage(path);
  EXPECT_EQ(doc_->Attachments().Count(), before + 1);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(frame_->ActiveEditorKind(), 64);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path)));
}

TEST_F(CapturedPhotoTest, APhotoThatCouldNotBeAddedIsKeptAndTheLogSaysWhere) {
  CNavigatorDialog& navigator = OpenFixture();
  const std::wstring path = WritePhoto("IMG_0002.JPG");
  // The case went before the photo arrived: nothing takes it.
  frame_->SetActiveDocument(nullptr);
  *frame_->GetDocumentCell() = nullptr;
  ASSERT_EQ(frame_->GetActiveCaseDocument(), nullptr);
  test::LogCapture log;
  navigator.OnCapturedNewImage(path);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path)));
  EXPECT_EQ(
      log.Count(Log::kErr, "CNavigatorDialog::OnCapturedNewImage",
                "Failure adding captured image; the photo is kept at " + fw::WideToUtf8(path)),
      1);
}

TEST_F(CapturedPhotoTest, AMissingFileIsLoggedWithItsPath) {
  CNavigatorDialog& navigator = OpenFixture();
  for (const std::wstring& path : {std::wstring(), tree_.Path("gone.jpg")}) {
    test::LogCapture log;
    navigator.OnCapturedNewImage(path);
    EXPECT_EQ(log.Count(Log::kErr, "CNavigatorDialog::OnCapturedNewImage",
                        "ImageFilepath was empty or no file exists: " + fw::WideToUtf8(path)),
              1);
  }
}

TEST_F(NavigatorDialogTest, TheTreeRootOnlyLogsAndWithoutDevicesNoTreeShows) {
  CNavigatorDialog& navigator = OpenFixture();
  EXPECT_EQ(navigator.DeviceCount(), 0);
  EXPECT_TRUE(navigator.DeviceTree()->Children(0).empty());
  test::LogCapture log;
  EXPECT_EQ(navigator.SendMessage(CNavigatorDialog::kMsgTreeSelect), 0);
  EXPECT_EQ(navigator.AttachMode(), CNavigatorDialog::kAttachNone);
  EXPECT_EQ(log.Count(Log::kErr, "CNavigatorDialog::OnTreeSelect", "Invalid AttachMode: 3"), 1);
}

// Attachments in the case: images "{I1}", "{I2}", "{I3}" and documents "{D1}", "{D2}", with
// order numbers that list them out of their collection order.
class NavigatorAttachmentsTest : public NavigatorDialogTest {
 protected:
  CNavigatorDialog& OpenWithAttachments(
      const std::vector<std::tuple<const wchar_t*, int, int>>& attachments) {
    CNavigatorDialog& navigator = OpenFixture();
    attachmentEntries_.clear();
    for (const auto& [guid, type, order] : attachments) {
      auto attachment = std::make_unique<kWrkBk>();
      attachment->SetProperty(kWrkBk::kPropGuid, guid);
      attachment->SetPropertyInt(kWrkBk::kPropSceneType, type);
      attachment->SetPropertyInt(kWrkBk::kPropOrder, order);
      doc_->Attachments().InsertAt(std::move(attachment), doc_->Attachments().Count());
      attachmentEntries_.push_back({64, guid, guid, L"", L"", 0, 0});
    }
    navigator.RefreshNavigatorAttachments(false);
    doc_->SetModifiedFlag(false);
    return navigator;
  }
  static std::vector<std::tuple<const wchar_t*, int, int>> FiveAttachments() {
    return {
        {L"{I2}", 10, 2}, {L"{D2}", 11, 2}, {L"{I1}", 10, 1}, {L"{D1}", 11, 1}, {L"{I3}", 10, 3}};
  }
};

TEST_F(NavigatorAttachmentsTest, MovesApplyOnlyWithinTheirTypesOrder) {
  struct Case {
    const wchar_t* active;
    bool up;
    bool down;
  };
  const Case cases[] = {
      {L"{I1}", false, true}, {L"{I2}", true, true},  {L"{I3}", true, false},
      {L"{D1}", false, true}, {L"{D2}", true, false}, {L"{unknown}", false, false},
  };
  CNavigatorDialog& navigator = OpenWithAttachments(FiveAttachments());
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.active));
    frame_->SetActiveEditor(64, c.active, c.active, 0, L"", L"", 1);
    for (const unsigned command : {CNavigatorDialog::kCmdMoveUp, CNavigatorDialog::kCmdMoveToTop})
      EXPECT_EQ(navigator.QueryCommandState(command).enabled, c.up) << command;
    for (const unsigned command :
         {CNavigatorDialog::kCmdMoveDown, CNavigatorDialog::kCmdMoveToBottom})
      EXPECT_EQ(navigator.QueryCommandState(command).enabled, c.down) << command;
  }
}

TEST_F(NavigatorAttachmentsTest, AMoveKeepsEachTypeInItsOwnOrder) {
  struct Case {
    const wchar_t* active;
    unsigned command;
    std::vector<std::wstring> images;
    std::vector<std::wstring> documents;
  };
  const Case cases[] = {
      {L"{I1}", CNavigatorDialog::kCmdMoveDown, {L"{I2}", L"{I1}", L"{I3}"}, {L"{D1}", L"{D2}"}},
      {L"{I1}",
       CNavigatorDialog::kCmdMoveToBottom,
       {L"{I2}", L"{I3}", L"{I1}"},
       {L"{D1}", L"{D2}"}},
      {L"{D2}", CNavigatorDialog::kCmdMoveToTop, {L"{I1}", L"{I2}", L"{I3}"}, {L"{D2}", L"{D1}"}},
      {L"{I3}", CNavigatorDialog::kCmdMoveUp, {L"{I1}", L"{I3}", L"{I2}"}, {L"{D1}", L"{D2}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.active));
    CNavigatorDialog& navigator = OpenWithAttachments(FiveAttachments());
    frame_->SetActiveEditor(64, c.active, c.active, 0, L"", L"", 1);
    doc_->SetModifiedFlag(false);
    ASSERT_TRUE(navigator.ExecuteCommand(c.command));
    std::vector<std::wstring> images;
    std::vector<std::wstring> documents;
    doc_->Attachments().Qry_PropertyValues(10, images);
    doc_->Attachments().Qry_PropertyValues(11, documents);
    EXPECT_EQ(images, c.images);
    EXPECT_EQ(documents, c.documents);
    EXPECT_TRUE(doc_->IsModified());
    frames_.clear();
  }
}

TEST_F(NavigatorAttachmentsTest, DeletingShowsTheNeighbourOrTheAutomaticNodeFirst) {
  struct Case {
    const char* what;
    std::vector<std::tuple<const wchar_t*, int, int>> attachments;
    const wchar_t* deleted;
    int kindAfter;
    const wchar_t* idAfter;  // null: the first scene
  };
  const Case cases[] = {
      {"the only attachment", {{L"{I1}", 10, 1}}, L"{I1}", 2, nullptr},
      {"the first of two", {{L"{I1}", 10, 1}, {L"{I2}", 10, 2}}, L"{I1}", 64, L"{I2}"},
      {"the last of two", {{L"{I1}", 10, 1}, {L"{I2}", 10, 2}}, L"{I2}", 64, L"{I1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenWithAttachments(c.attachments);
    frame_->SetActiveEditor(64, c.deleted, c.deleted, 0, L"", L"", 1);
    ASSERT_TRUE(navigator.QueryCommandState(CNavigatorDialog::kCmdDeleteAttachment).enabled);
    attachmentEntries_.erase(std::remove_if(attachmentEntries_.begin(), attachmentEntries_.end(),
                                            [&](const Entry& e) { return e.id == c.deleted; }),
                             attachmentEntries_.end());
    ASSERT_TRUE(navigator.ExecuteCommand(CNavigatorDialog::kCmdDeleteAttachment));
    EXPECT_EQ(frame_->ActiveEditorKind(), c.kindAfter);
    EXPECT_EQ(frame_->ActiveObjectId(),
              c.idAfter != nullptr ? std::wstring(c.idAfter) : std::to_wstring(SceneId(*doc_, 0)));
    kWrkBk* found = nullptr;
    EXPECT_FALSE(doc_->Attachments().FindByProperty(kWrkBk::kPropGuid, c.deleted, found));
    EXPECT_EQ(doc_->Attachments().Count(), static_cast<int>(c.attachments.size()) - 1);
    EXPECT_TRUE(doc_->IsModified());
    frames_.clear();
  }
}

TEST_F(NavigatorAttachmentsTest, DeleteNeedsAnAttachmentAsTheActiveNode) {
  CNavigatorDialog& navigator = OpenWithAttachments({{L"{I1}", 10, 1}});
  frame_->SetActiveEditor(2, std::to_wstring(SceneId(*doc_, 1)), L"Vehicle", 0, L"", L"", 1);
  EXPECT_FALSE(navigator.QueryCommandState(CNavigatorDialog::kCmdDeleteAttachment).enabled);
  navigator.OnAttachmentDelete();
  EXPECT_EQ(doc_->Attachments().Count(), 1);
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(NavigatorAttachmentsTest, OneMarkerMarksTheCaseModifiedAllMarkersDoNot) {
  struct Case {
    const char* what;
    unsigned message;
    bool modified;
  };
  const Case cases[] = {
      {"one attachment", CNavigatorDialog::kMsgEvidenceLinkChanged, true},
      {"every attachment", CNavigatorDialog::kMsgEvidenceLinksChanged, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenWithAttachments({{L"{I1}", 10, 1}, {L"{I2}", 10, 2}});
    // The icons say linked; no diagram links to them.
    kShape* first = navigator.FindNavItem(64, L"{I1}");
    kShape* second = navigator.FindNavItem(64, L"{I2}");
    ASSERT_NE(first, nullptr);
    first->SetProperty(CNavigatorDialog::kPropEvidenceLinked, L"1");
    second->SetProperty(CNavigatorDialog::kPropEvidenceLinked, L"1");
    const std::wstring guid = L"{I1}";
    navigator.SendMessage(c.message, 1, reinterpret_cast<std::intptr_t>(&guid));
    EXPECT_EQ(first->Qry_Property(CNavigatorDialog::kPropEvidenceLinked), L"0");
    EXPECT_EQ(second->Qry_Property(CNavigatorDialog::kPropEvidenceLinked),
              c.modified ? L"1" : L"0");
    EXPECT_EQ(doc_->IsModified(), c.modified);
    frames_.clear();
  }
}

TEST_F(NavigatorAttachmentsTest, TheContextMenuOpensOnlyOnACaseThatMayChange) {
  struct Case {
    const char* what;
    bool readOnly;
    bool shown;
  };
  const Case cases[] = {{"case", false, true}, {"read-only case", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenWithAttachments(FiveAttachments());
    if (c.readOnly) doc_->SetReadOnly(true);
    std::vector<std::pair<std::wstring, bool>> shown;
    fw::ui::Menu::SetPopupHook([&](QMenu& menu, fw::Point) {
      for (QAction* action : menu.actions()) {
        if (!action->isSeparator())
          shown.emplace_back(action->text().toStdWString(), action->isEnabled());
      }
      return 0u;
    });
    // The first image: it can go down, not up.
    Click(navigator, *navigator.AttachmentsList(), 2, 1);
    ASSERT_EQ(frame_->ActiveObjectId(), L"{I1}");
    Click(navigator, *navigator.AttachmentsList(), 2, 3);
    fw::ui::Menu::SetPopupHook(nullptr);
    // A left click activates also in a read-only case.
    EXPECT_EQ(frame_->ActiveEditorKind(), 64);
    if (!c.shown) {
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_EQ(shown, (std::vector<std::pair<std::wstring, bool>>{{L"Move &Up", false},
                                                                   {L"Move &Down", true},
                                                                   {L"Move To &Top", false},
                                                                   {L"Move To &Bottom", true},
                                                                   {L"&Rename...", true},
                                                                   {L"&Delete", true}}));
    }
    frames_.clear();
  }
}

// Where each icon of the list's scene sits: its bounding rectangle's left and top.
std::vector<std::pair<int, int>> IconCorners(const kWndIcons& list) {
  std::vector<std::pair<int, int>> corners;
  kDrawing* scene = list.Drawing();
  if (scene == nullptr) return corners;
  kLayer* layer = scene->FindLayerByName(kWndIcons::kIconLayerName);
  for (const auto& member : layer->Manager().Members()) {
    const LRect bounds = member->Qry_BoundRect();
    corners.emplace_back(bounds.left, bounds.top);
  }
  return corners;
}

TEST_F(NavigatorAttachmentsTest, AWidePaneLaysTheIconsOutInRows) {
  struct Case {
    const char* what;
    bool attachments;
    bool rebuiltAtTheSameSize;
  };
  const Case cases[] = {
      {"forms list", false, false},
      {"forms list rebuilt", false, true},
      {"attachments list", true, false},
      {"attachments list rebuilt", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenWithAttachments(FiveAttachments());
    // Room for at least three icon columns, on a window of its own that is shown (the test
    // frame's dock is not, and a hidden list hears of no resize).
    navigator.Widget()->setParent(nullptr);
    navigator.Widget()->show();
    navigator.Move(0, 0, 4 * CNavigatorDialog::CellWidth() + 40, 600);
    QCoreApplication::processEvents();
    if (c.rebuiltAtTheSameSize) {
      if (c.attachments)
        navigator.RefreshNavigatorAttachments(false);
      else
        navigator.RefreshFormsList();
    }
    kWndIcons& list = c.attachments ? *navigator.AttachmentsList() : *navigator.FormsList();
    EXPECT_GE(list.Columns(), 3);
    // The first row, top down then left to right: three icons on one top, a cell apart.
    std::vector<std::pair<int, int>> corners = IconCorners(list);
    ASSERT_GE(corners.size(), 3u);
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    EXPECT_EQ(corners[1].second, corners[0].second);
    EXPECT_EQ(corners[2].second, corners[0].second);
    EXPECT_EQ(corners[1].first - corners[0].first, list.CellWidth());
    EXPECT_EQ(corners[2].first - corners[1].first, list.CellWidth());
    frames_.clear();
  }
}

TEST_F(NavigatorAttachmentsTest, ARebuildKeepsTheScrollPositionOnlyWhenAsked) {
  std::vector<std::tuple<const wchar_t*, int, int>> many;
  static const std::vector<std::wstring> guids = [] {
    std::vector<std::wstring> made;
    for (int i = 0; i < 40; ++i) made.push_back(L"{P" + std::to_wstring(i) + L"}");
    return made;
  }();
  for (std::size_t i = 0; i < guids.size(); ++i)
    many.emplace_back(guids[i].c_str(), 10, static_cast<int>(i) + 1);
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    CNavigatorDialog& navigator = OpenWithAttachments(many);
    kWndIcons& list = *navigator.AttachmentsList();
    const int top = list.ToDevice(SPoint{0, 0}).y;
    list.ScrollView(0, -120);
    const int scrolled = list.ToDevice(SPoint{0, 0}).y;
    ASSERT_LT(scrolled, top) << "the list did not scroll";
    navigator.RefreshNavigatorAttachments(keep);
    EXPECT_EQ(list.ToDevice(SPoint{0, 0}).y, keep ? scrolled : top);
    frames_.clear();
  }
}

// Files dropped on the attachments list, through Qt's own drag events.
class NavigatorDropTest : public NavigatorAttachmentsTest {
 protected:
  std::wstring WritePhoto(const std::string& name) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const std::wstring path = tree_.Path(name);
    EXPECT_TRUE(image.save(QString::fromStdWString(path), "JPG"));
    return path;
  }
  // Drags the files onto the list and drops them; whether the list took the drop.
  static bool DropFiles(kWndIcons& list, const std::vector<std::wstring>& paths) {
    QList<QUrl> urls;
    for (const std::wstring& path : paths)
      urls.push_back(QUrl::fromLocalFile(QString::fromStdWString(path)));
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at(20, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.Widget(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.Widget(), &drop);
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      app_->PumpMessages();
    }
    return drop.isAccepted();
  }
  test::TempTree tree_;
};

TEST_F(NavigatorDropTest, PhotosDroppedWhileAFormOrDiagramShowsBecomeAttachments) {
  struct Case {
    const char* what;
    int kind;
    int scene;  // -1: the image attachment "{I1}"
    int photos;
    bool taken;
  };
  const Case cases[] = {
      {"form", 2, 1, 1, true},
      {"diagram", 16, 3, 1, true},
      {"two photos at once", 2, 0, 2, true},
      {"image attachment", 64, -1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = OpenWithAttachments({{L"{I1}", 10, 1}});
    const std::wstring id = c.scene >= 0 ? std::to_wstring(SceneId(*doc_, c.scene)) : L"{I1}";
    // The frame tells the pane of the switch, which allows or refuses drops.
    frame_->SetActiveEditor(c.kind, id, L"", 0, L"", L"", 1);
    ASSERT_EQ(frame_->ActiveObjectId(), id);
    std::vector<std::wstring> photos;
    for (int i = 0; i < c.photos; ++i)
      photos.push_back(WritePhoto("dropped" + std::to_string(i) + ".jpg"));
    EXPECT_EQ(DropFiles(*navigator.AttachmentsList(), photos), c.taken);
    const int added = c.taken ? c.photos : 0;
    EXPECT_EQ(doc_->Attachments().Count(), 1 + added);
    EXPECT_EQ(doc_->IsModified(), c.taken);
    std::vector<std::wstring> images;
    doc_->Attachments().Qry_PropertyValues(10, images);
    EXPECT_EQ(images.size(), static_cast<std::size_t>(1 + added)) << "not image attachments";
    frames_.clear();
  }
}

// A symbol set: every scene is a symbol (scene type 9).
TEST_F(NavigatorDialogTest, ASymbolSetShowsTheSymbolsListAlone) {
  CDravelinDoc& doc = MakeCase({{L"Arrow", 9}, {L"Cone", 9}});
  doc_ = &doc;
  const std::wstring arrow = std::to_wstring(SceneId(doc, 0));
  const std::wstring cone = std::to_wstring(SceneId(doc, 1));
  formEntries_ = {{4, arrow, L"Arrow", L"", L"", 0, 0}, {4, cone, L"Cone", L"", L"", 0, 0}};
  frame_ = &MakeFrame(&doc);
  auto& navigator = dynamic_cast<CNavigatorDialog&>(*frame_->Navigator());
  navigator.Move(0, 0, 200, 600);
  modes_.clear();
  // The activation finds the symbol scene first and rebuilds the pane.
  frame_->ActivateFrame(test::TestFrame::kShowNormalCommand);
  ASSERT_TRUE(frame_->ActiveSceneKind9());
  EXPECT_EQ(modes_, std::vector<int>{CNavigatorDialog::kModeSymbols});
  kWndIcons& symbols = *navigator.SymbolsList();
  ASSERT_NE(symbols.Drawing(), nullptr);
  EXPECT_FALSE(symbols.Widget()->isHidden());
  const fw::Rect pane = navigator.ClientRect();
  EXPECT_EQ(Geometry(symbols), QRect(0, 0, pane.right, pane.bottom));
  for (fw::ui::Window* hidden : std::initializer_list<fw::ui::Window*>{
           navigator.FormsList(), navigator.AttachmentsList(), navigator.FormsCaption(),
           navigator.AttachmentsCaption()})
    EXPECT_TRUE(hidden->Widget()->isHidden()) << hidden->GetText();
  EXPECT_FALSE(navigator.DeviceTree()->IsVisible());
  // A symbol the frame shows is selected in the symbols list; a click shows a symbol.
  frame_->SetActiveEditor(4, cone, L"Cone", 0, L"", L"", 1);
  EXPECT_EQ(SelectedIndex(symbols), 1);
  EXPECT_NE(navigator.FindNavItem(4, arrow), nullptr);
  Click(navigator, symbols, 0, 1);
  EXPECT_EQ(frame_->ActiveEditorKind(), 4);
  EXPECT_EQ(frame_->ActiveObjectId(), arrow);
}

// The pane's picture, kept in the build tree's screenshot folder.
QImage GrabPane(CNavigatorDialog& navigator, const std::string& name) {
  // The pane as the user sees it, on a window of its own at the test's size (the test frame's
  // dock is not shown and would give it no size), its moves done.
  navigator.Widget()->setParent(nullptr);
  navigator.Widget()->show();
  navigator.Move(0, 0, 200, 600);
  navigator.RecalcLayout();
  QCoreApplication::processEvents();
  const QImage image = navigator.Widget()->grab().toImage();
  const std::filesystem::path folder =
      std::filesystem::path(PYR_BUILD_TREE) / "screenshots-navigator";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string()), "PNG"));
  return image;
}

TEST_F(NavigatorDialogTest, CaptionsPaintTheirTextInWhiteOnBlue) {
  CNavigatorDialog& navigator = OpenFixture();
  frame_->SetActiveEditor(2, std::to_wstring(SceneId(*doc_, 1)), L"Vehicle", 0, L"", L"", 1);
  ASSERT_TRUE(navigator.FormsList()->MenuButtonShown());
  const QImage image = GrabPane(navigator, "form-selected.png");
  for (CCaption* caption : {navigator.FormsCaption(), navigator.AttachmentsCaption()}) {
    const QRect at = Geometry(*caption);
    SCOPED_TRACE(at.y());
    EXPECT_EQ(image.pixelColor(at.left() + 1, at.top() + 1), QColor(43, 87, 154));
    int white = 0;
    for (int x = at.left(); x <= at.right(); ++x) {
      if (image.pixelColor(x, at.center().y()).lightness() > 200) ++white;
    }
    EXPECT_GT(white, 0) << "no text on the caption";
  }
  EXPECT_EQ(navigator.FormsCaption()->CaptionText(), L"FORMS");
}

// The device tree over the PTP/IP test camera, reached through the device manager's test port.
class NavigatorDeviceTest : public NavigatorDialogTest {
 protected:
  static std::string JpegBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
  }
  test::TempTree tree_;
};

TEST_F(NavigatorDeviceTest, ACameraShowsInTheTreeAndAClickTakesAPhotoIntoTheCase) {
  test::TestCamera camera(tree_, JpegBytes());
  ASSERT_TRUE(camera.Running());
  devices_.AddPortForTests(camera.Port(), test::kPtpIpModel);
  devices_.SetTransferFolder(tree_.Path("transfers"));
  CNavigatorDialog& navigator = OpenFixture();

  // Root, Browse and the camera under it; the camera is current and took no photo.
  EXPECT_EQ(navigator.DeviceCount(), 1);
  CTreeCtrlAttachments& tree = *navigator.DeviceTree();
  const std::vector<fw::ui::TreeCtrl::Item> roots = tree.Children(0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(tree.Text(roots[0]), L"Attachments");
  const std::vector<fw::ui::TreeCtrl::Item> browse = tree.Children(roots[0]);
  ASSERT_EQ(browse.size(), 1u);
  EXPECT_EQ(tree.Text(browse[0]), L"Browse");
  const std::vector<fw::ui::TreeCtrl::Item> cameras = tree.Children(browse[0]);
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_EQ(tree.Text(cameras[0]), test::kPtpIpModel);
  EXPECT_EQ(tree.Selected(), cameras[0]);
  ASSERT_TRUE(devices_.CurrentDevice());
  EXPECT_EQ(devices_.CurrentDevice()->Id(), camera.Port());
  EXPECT_FALSE(camera.Logged("op 0x100E 0 0"));
  // With devices the tree shows under the attachments list, within the pane.
  EXPECT_FALSE(tree.Widget()->isHidden());
  const QRect attachments = Geometry(*navigator.AttachmentsList());
  EXPECT_EQ(Geometry(tree).top(), attachments.bottom() + 1 + 4);
  EXPECT_LE(Geometry(tree).bottom() + 1, navigator.ClientRect().bottom);
  (void)GrabPane(navigator, "device-tree.png");

  // Choosing the camera again takes a photo; it arrives as message 1881 with its path.
  const int before = doc_->Attachments().Count();
  test::PostRecorder posts;
  tree.Select(cameras[0]);
  EXPECT_EQ(navigator.SendMessage(CNavigatorDialog::kMsgTreeSelect), 0);
  EXPECT_EQ(navigator.AttachMode(), CNavigatorDialog::kAttachDevice);
  EXPECT_TRUE(camera.WaitFor("op 0x100E 0 0"));
  const std::vector<test::PostRecorder::Post> arrived = posts.WaitFor(1);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].message, CNavigatorDialog::kMsgCapturedImage);
  EXPECT_EQ(arrived[0].window, fw::ui::WindowHandles::Of(navigator));
  const std::wstring photo = arrived[0].text;
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(photo)));
  {
    const fw::MessageQueue::TextScope text(photo);
    navigator.SendMessage(arrived[0].message, arrived[0].wParam, arrived[0].lParam);
  }
  EXPECT_EQ(doc_->Attachments().Count(), before + 1);
  EXPECT_EQ(frame_->ActiveEditorKind(), 64);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(photo)));
}

TEST_F(NavigatorDeviceTest, BrowseAsksTheFrameForThePickerAndLetsGoOfTheSelection) {
  test::TestCamera camera(tree_, JpegBytes());
  ASSERT_TRUE(camera.Running());
  devices_.AddPortForTests(camera.Port(), test::kPtpIpModel);
  CNavigatorDialog& navigator = OpenFixture();
  CTreeCtrlAttachments& tree = *navigator.DeviceTree();
  const auto browse = tree.Children(tree.Children(0).at(0)).at(0);
  std::vector<unsigned> commands;
  frame_->SetMessageHandler(fw::ui::msg::kCommand, [&](std::uintptr_t wParam, std::intptr_t) {
    commands.push_back(static_cast<unsigned>(wParam));
    return std::intptr_t{0};
  });
  // The selection change alone runs the choice.
  tree.Select(browse);
  EXPECT_EQ(navigator.AttachMode(), CNavigatorDialog::kAttachBrowse);
  EXPECT_EQ(commands, (std::vector<unsigned>{CNavigatorDialog::kCmdAddAttachment}));
  EXPECT_EQ(tree.Selected(), 0u);
  EXPECT_FALSE(camera.Logged("op 0x100E 0 0"));
}

}  // namespace
}  // namespace frame_navigator_dialog_test
