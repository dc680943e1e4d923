// Page events through the host window to the recording handler, and the proxy's plain calls.
#include <gtest/gtest.h>

#include <functional>

#include "svgeditor/SvgEditorProxy.h"
#include "svgeditor/support/ScriptedPage.h"

namespace svg {
namespace {

// A ready page whose messages are delivered as they are sent.
class ProxyEventsBase : public test::EditorHostFixture {
 protected:
  void SetUp() override {
    EditorHostFixture::SetUp();
    page = &Ready();
  }
  void Send(const std::wstring& request) {
    page->Send(request);
    app->PumpMessages();
  }
  std::vector<std::wstring> Statements() { return EditorHostFixture::Statements(*page); }

  test::ScriptedPage* page = nullptr;
};

struct EventCase {
  const char* name;
  std::vector<std::wstring> requests;
  std::vector<std::wstring> log;
};

class ProxyEvent : public ProxyEventsBase, public testing::WithParamInterface<EventCase> {};

TEST_P(ProxyEvent, ReachesTheHandler) {
  for (const std::wstring& request : GetParam().requests) Send(request);
  EXPECT_EQ(handler->log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ProxyEvent,
    testing::Values(
        EventCase{"load_complete", {LR"({"action":"loadComplete"})"}, {L"onLoadComplete()"}},
        EventCase{
            "store", {LR"({"action":"store","value":"<svg/>"})"}, {L"onStoreDiagram(<svg/>)"}},
        EventCase{"empty_store", {LR"({"action":"store","value":""})"}, {}},
        EventCase{"drop", {LR"({"action":"onDropOnCanvas","argument":"{}"})"}, {L"onDragDrop({})"}},
        EventCase{"drop_without_argument", {LR"({"action":"onDropOnCanvas"})"}, {}},
        EventCase{"state_true",
                  {LR"({"action":"onDiagramStateChange","value":true})"},
                  {L"onDiagramStateChange()"}},
        EventCase{"state_false", {LR"({"action":"onDiagramStateChange","value":false})"}, {}},
        EventCase{"state_text", {LR"({"action":"onDiagramStateChange","value":"true"})"}, {}},
        EventCase{"exception",
                  {LR"({"action":"onException","value":{"summary":"s","errNbr":"x"}})"},
                  {L"onException(,0,s,,false)"}},
        EventCase{"exception_as_text",
                  {LR"({"action":"onException","value":"{\"summary\":\"t\",\"errNbr\":3}"})"},
                  {L"onException(,3,t,,false)"}},
        EventCase{"exception_plain_text", {LR"({"action":"onException","value":"boom"})"}, {}},
        EventCase{
            "select_template", {LR"({"action":"onSelectTemplate"})"}, {L"onSelectTemplate()"}},
        EventCase{"show_attachment",
                  {LR"({"action":"onShowAttachment","argument":"a1"})"},
                  {L"onShowAttachment(a1)"}},
        EventCase{"template_delete",
                  {LR"({"action":"onTemplateActionDelete","value":"t1"})"},
                  {L"onTemplateActionDelete(t1)"}},
        EventCase{
            "template_delete_number", {LR"({"action":"onTemplateActionDelete","value":1})"}, {}},
        EventCase{"template_properties",
                  {LR"({"action":"onTemplateActionEditProperties","value":"t2"})"},
                  {L"onTemplateActionEditProperties(t2)"}},
        EventCase{"template_diagram",
                  {LR"({"action":"onTemplateActionEditDiagram","value":"t3"})"},
                  {L"onTemplateActionEditDiagram(t3)"}},
        EventCase{"modal",
                  {LR"({"action":"modal-dialog-begin"})", LR"({"action":"modal-dialog-end"})"},
                  {L"onModalDialogBegin()", L"onModalDialogEnd()"}},
        EventCase{"favourites",
                  {LR"({"action":"onFavoritesChange","argument":"[1]"})"},
                  {L"SetSymbolFavorites([1])"}},
        EventCase{"map_services",
                  {LR"({"action":"onMapServicesUpdate","argument":"[]"})"},
                  {L"onMapServicesUpdate([])"}},
        EventCase{"map_service_change",
                  {LR"({"action":"onMapServiceChange","argument":4,"value":"osm"})",
                   LR"({"action":"onMapServiceChange","argument":"4","value":"osm"})"},
                  {L"onMapServiceChange(osm,4)", L"onMapServiceChange(,-1)"}},
        EventCase{"locations",
                  {LR"({"action":"onDravelinLocationSet","argument":"d"})",
                   LR"({"action":"onMapLocationSet","argument":"m"})"},
                  {L"onDravelinLocationSet(d)", L"onMapLocationSet(m)"}},
        EventCase{"opacity_written_as_integer_is_ignored",
                  {LR"({"action":"onMapOpacityChange","value":1})",
                   LR"({"action":"onMapOpacityChange","value":1.0})",
                   LR"({"action":"onMapOpacityChange","value":0.5})"},
                  {L"onMapOpacityChange(1.000000)", L"onMapOpacityChange(0.500000)"}},
        EventCase{"map_ends",
                  {LR"({"action":"onMapUpdateEnd","value":"e"})",
                   LR"({"action":"onMapServiceUnavailable","value":"u"})"},
                  {L"onMapUpdateEnd(e)", L"onMapServiceUnavailable(u)"}},
        EventCase{"copy_drawing",
                  {LR"({"action":"onCopyDrawing","argument":"c"})",
                   LR"({"action":"onCopyDrawing","argument":5})"},
                  {L"onCopyDrawing(c)"}},
        EventCase{"unknown_and_case_sensitive",
                  {LR"({"action":"nothingKnown"})", LR"({"action":"loadcomplete"})"},
                  {}},
        EventCase{
            "view_added",
            {LR"({"action":"onViewAdded","argument":2,"value":[{"key":2,"isActive":true,"name":"n"}]})"},
            {LR"(onViewAdded(2,[{"key":2,"name":"n"}]))"}},
        EventCase{
            "view_changed",
            {LR"({"action":"onViewStateChanged","argument":3,"value":[{"key":1},{"key":3,"isPrimary":true}]})"},
            {LR"(onViewStateChanged(3,[{"key":1},{"key":3,"isPrimary":true}]))"}},
        EventCase{"view_deleted",
                  {LR"({"action":"onViewDeleted","argument":2,"value":[]})"},
                  {L"onViewDeleted(2,[])"}},
        EventCase{"view_event_needs_integer_key_and_array",
                  {LR"({"action":"onViewAdded","argument":"2","value":[]})",
                   LR"({"action":"onViewAdded","argument":2,"value":{}})"},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

using ProxyEvents = ProxyEventsBase;

TEST_F(ProxyEvents, TrackTheActiveAndPrimaryViews) {
  Send(
      LR"({"action":"onViewAdded","argument":5,"value":[{"key":5,"isActive":true,"isPrimary":true,"viewRect":{"left":1,"top":2,"width":3,"height":4}}]})");
  EXPECT_EQ(proxy->activeViewKey(), 5);
  EXPECT_EQ(proxy->primaryViewKey(), 5);
  ASSERT_NE(proxy->activeViewRect(), nullptr);
  EXPECT_EQ(proxy->activeViewRect()->width, 3);

  // Another prefix of "onView": the keys follow, no handler call.
  Send(LR"({"action":"onViewRenamed","argument":5,"value":[{"key":5,"isPrimary":false}]})");
  EXPECT_EQ(proxy->activeViewKey(), 0) << "no longer active";
  EXPECT_EQ(proxy->activeViewRect(), nullptr);
  EXPECT_EQ(proxy->primaryViewKey(), 0);
  EXPECT_TRUE(handler->log.size() == 1) << "only the onViewAdded";

  Send(
      LR"({"action":"onViewStateChanged","argument":6,"value":[{"key":6,"isActive":true,"isPrimary":true}]})");
  EXPECT_EQ(proxy->activeViewKey(), 6);
  // Only a listed view that is active keeps the key; deleting never makes one active.
  Send(LR"({"action":"onViewDeleted","argument":-1,"value":[{"key":6,"isActive":true}]})");
  EXPECT_EQ(proxy->activeViewKey(), 0);
  EXPECT_EQ(proxy->primaryViewKey(), 0);
  EXPECT_EQ(handler->log.back(), LR"(onViewDeleted(-1,[{"key":6}]))");

  // activateView and setPrimaryView send nothing for the key that already holds the part.
  Send(
      LR"({"action":"onViewAdded","argument":7,"value":[{"key":7,"isActive":true,"isPrimary":true}]})");
  Statements();
  proxy->activateView(7);
  proxy->setPrimaryView(7);
  EXPECT_TRUE(Statements().empty());
  proxy->activateView(8);
  proxy->setPrimaryView(8);
  proxy->renameView();
  EXPECT_EQ((std::vector<std::wstring>{L"window.tarvon.cef.executeCommand('activateView',8);",
                                       L"window.tarvon.cef.executeCommand('setPrimaryView',8);",
                                       L"window.tarvon.cef.executeCommand('renameView',7);"}),
            Statements());
}

TEST_F(ProxyEvents, TrackCommandStates) {
  proxy->setCommandIds({{100, L"rira_line"}, {101, L"enableGrid"}, {102, L"zoomIn"}, {9, L"nope"}});
  Send(LR"({"action":"onCommandEnable","argument":"rira_line","value":true})");
  Send(LR"({"action":"onCommandEnable","argument":"zoomIn","value":"true"})");
  Send(LR"({"action":"onCommandBegin","argument":"rira_line"})");
  bool enabled, active, checked;
  proxy->getCommandState(100, enabled, active, checked);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(active);
  EXPECT_FALSE(checked);
  proxy->getCommandState(102, enabled, active, checked);
  EXPECT_FALSE(enabled) << "a text is not a boolean";
  proxy->getCommandState(9, enabled, active, checked);
  EXPECT_FALSE(enabled || active || checked) << "no command carries the id";

  EXPECT_TRUE(proxy->executeCommandById(100));
  Send(LR"({"action":"onCommandEnd","argument":"rira_line"})");
  EXPECT_TRUE(proxy->executeCommandById(100));
  EXPECT_FALSE(proxy->executeCommandById(9));
  proxy->toggleGrid();
  proxy->toggleGrid();
  proxy->getCommandState(101, enabled, active, checked);
  EXPECT_FALSE(checked);
  EXPECT_TRUE(proxy->executeViewCommand(102));
  EXPECT_EQ((std::vector<std::wstring>{
                L"window.tarvon.cef.executeCommand('abortCurrentRira');",
                L"window.tarvon.cef.executeCommand('rira_line');",
                L"window.tarvon.cef.executeCommand('enableGrid',true);",
                L"window.tarvon.cef.executeCommand('enableGrid',false);",
                L"window.tarvon.cef.executeCommand('zoomIn',0);",
            }),
            Statements());
}

struct CallCase {
  const char* name;
  std::function<void(CSvgEditorProxy&)> call;
  std::vector<std::wstring> statements;
};

class ProxyCall : public ProxyEventsBase, public testing::WithParamInterface<CallCase> {};

TEST_P(ProxyCall, RunsTheStatement) {
  GetParam().call(*proxy);
  EXPECT_EQ(Statements(), GetParam().statements);
}

#define CEF L"window.tarvon.cef."
INSTANTIATE_TEST_SUITE_P(
    Calls, ProxyCall,
    testing::Values(
        CallCase{"rotate_ninety",
                 [](CSvgEditorProxy& p) { p.rotate(90); },
                 {CEF L"executeCommand('rotate',90);"}},
        CallCase{"rotate_fraction",
                 [](CSvgEditorProxy& p) { p.rotate(-22.5); },
                 {CEF L"executeCommand('rotate',-22.5);"}},
        CallCase{"rotate_zero", [](CSvgEditorProxy& p) { p.rotate(0); }, {}},
        CallCase{"opacity",
                 [](CSvgEditorProxy& p) { p.setMapOpacity(0.5); },
                 {CEF L"executeCommand('setMapOpacity',0.500000);"}},
        CallCase{"map_service",
                 [](CSvgEditorProxy& p) { p.setMapService(-3); },
                 {CEF L"executeCommand('setMapService',-3);"}},
        CallCase{"image_import",
                 [](CSvgEditorProxy& p) { p.imageImport(L"data:image/png;base64,AA==", 4, 3); },
                 {CEF L"executeCommand('imageImport','data:image/png;base64,AA==',4,3);"}},
        CallCase{"suppress_map",
                 [](CSvgEditorProxy& p) { p.viewSupressMap(2, true); },
                 {CEF L"viewSupressMap(2,true);"}},
        CallCase{"delete_view",
                 [](CSvgEditorProxy& p) { p.deleteView(-1); },
                 {CEF L"executeCommand('deleteView',-1);"}},
        CallCase{"json_calls",
                 [](CSvgEditorProxy& p) {
                   p.setPreferences(L"{\"a\":1}");
                   p.setAvailableEvidence(L"[]");
                   p.printView(L"{}");
                 },
                 {CEF L"setPreferences({\"a\":1});", CEF L"setAvailableEvidence([]);",
                  CEF L"printView({});"}},
        CallCase{"load_without_wait",
                 [](CSvgEditorProxy& p) { p.loadDiagramNoWait(L"<s/>"); },
                 {CEF L"loadDiagram({\"diagram\":\"<s/>\"});"}},
        CallCase{"map_commands",
                 [](CSvgEditorProxy& p) {
                   p.requestLocation();
                   p.removeMap();
                   p.refreshTemplateManager();
                 },
                 {CEF L"executeCommand('requestLocation');", CEF L"executeCommand('removeMap');",
                  CEF L"executeCommand('refreshTemplateManager',true);"}},
        CallCase{"clipboard_state",
                 [](CSvgEditorProxy& p) { p.clipboardContentChanged(); },
                 {CEF L"clipboardContentChanged(false);"}}),
    [](const auto& info) { return std::string(info.param.name); });
#undef CEF

TEST_F(ProxyEvents, CallNothingWithoutAMainFrame) {
  page->DropMainFrame();
  proxy->rotate(90);
  proxy->setPreferences(L"{}");
  EXPECT_TRUE(page->calls.empty());
  std::wstring svg, error;
  EXPECT_EQ(proxy->storeDiagram(svg, error, L"{}", {}, 500, CSvgEditorProxy::LateAnswer::kDrop),
            10);
  EXPECT_EQ(error, L"Diagram editor error");
}

TEST_F(ProxyEvents, FocusOnlyAVisiblePage) {
  page->visible = false;
  proxy->setFocus(true);
  page->visible = true;
  proxy->setFocus(false);
  EXPECT_EQ(page->focused, std::vector<bool>{false});
}

}  // namespace
}  // namespace svg
