// The proxy's page calls: their argument texts and, for the waited ones, their answers.
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "foundation/BridgePayload.h"
#include "fw/core/Text.h"
#include "svgeditor/ClipboardExchange.h"
#include "svgeditor/SvgEditorHandler.h"
#include "svgeditor/SvgEditorProxy.h"

namespace svg {
namespace {

std::wstring Bool(bool flag) { return flag ? L"true" : L"false"; }

}  // namespace

// The quoted name becomes the sole argument of the page's executeCommand, so "getMap" runs
// window.tarvon.cef.executeCommand('getMap');.
void CSvgEditorProxy::executeCommand(const std::wstring& command) {
  callPage(L"executeCommand", quote(command));
}

// The operand goes into the call text unquoted, behind the name. executeCommand(L"activateView",
// L"3") runs executeCommand('activateView',3), so numbers and booleans arrive as such. A caller
// with a string operand must quote it itself, as imageImport does, and one with several operands
// joins them with commas.
void CSvgEditorProxy::executeCommand(const std::wstring& command, const std::wstring& operand) {
  callPage(L"executeCommand", quote(command) + L"," + operand);
}

void CSvgEditorProxy::setCommandIds(const std::vector<std::pair<int, std::wstring>>& ids) {
  for (const auto& [id, name] : ids) {
    // If a name occurs twice in ids, the later id replaces the earlier one, since a command holds
    // one id.
    if (EditorCommand* command = FindEditorCommand(commands_, name)) command->id = id;
  }
}

void CSvgEditorProxy::getCommandState(int id, bool& enabled, bool& active, bool& checked) const {
  enabled = active = checked = false;
  if (const EditorCommand* command = FindEditorCommand(commands_, id)) {
    enabled = command->enabled;
    active = command->active;
    checked = command->checked;
  }
}

bool CSvgEditorProxy::executeCommandById(int id) {
  const EditorCommand* command = FindEditorCommand(commands_, id);
  if (command == nullptr) return false;
  // The active flag follows the page's onCommandBegin and onCommandEnd messages. The same id
  // therefore starts a command at rest and, once the page has reported the begin, cancels it.
  executeCommand(command->active ? std::wstring(L"abortCurrentRira") : command->name);
  return true;
}

bool CSvgEditorProxy::executeViewCommand(int id) {
  const EditorCommand* command = FindEditorCommand(commands_, id);
  if (command == nullptr) return false;
  // The active flag plays no part here, unlike in executeCommandById. With no active view the key
  // sent is 0.
  executeCommand(command->name, std::to_wstring(activeViewKey_));
  return true;
}

void CSvgEditorProxy::toggleGrid() {
  EditorCommand* grid = FindEditorCommand(commands_, std::wstring(L"enableGrid"));
  if (grid == nullptr) return;
  // dispatchEvent has no branch that writes checked, so flipping it here is what keeps
  // getCommandState in step with the value sent. Starting from unchecked, the call is
  // executeCommand('enableGrid',true).
  grid->checked = !grid->checked;
  executeCommand(L"enableGrid", Bool(grid->checked));
}

// The text goes back to the caller and not through onStore, so a successful call leaves modified_
// as it was. With LateAnswer::kDispatch, an answer that comes after the time-out reaches
// dispatchEvent as a "store" message and does go through onStore.
RasterizerResult CSvgEditorProxy::storeDiagram(std::wstring& svg, std::wstring& error,
                                               const std::wstring& argument,
                                               const IdleCallback& idle, int timeoutMs,
                                               LateAnswer late) {
  std::unique_ptr<EditorMessage> answer;
  const RasterizerResult code =
      callPageAndWait(L"storeDiagram", argument, L"store", answer, error, idle, timeoutMs, late);
  // The answer may be read only with kRasterizerOk; on any other code svg keeps the caller's
  // content.
  if (code == kRasterizerOk) svg = answer->value();
  return code;
}

RasterizerResult CSvgEditorProxy::loadDiagram(const std::wstring& svg, std::wstring& error,
                                              const IdleCallback& idle, int timeoutMs) {
  // Cleared before the call goes out, so that a change the page reports during the wait still
  // counts: that message is held, dispatched after the wait, and sets the flag again.
  modified_ = false;
  std::unique_ptr<EditorMessage> answer;
  // The loadComplete that ends the wait lands in answer and does not pass through dispatchEvent,
  // so the handler's onLoadComplete is not called for it. The caller learns of the end from the
  // result code.
  return callPageAndWait(L"loadDiagram", JsonUtil::EntriesToString({{L"diagram", svg}}),
                         L"loadComplete", answer, error, idle, timeoutMs);
}

void CSvgEditorProxy::loadDiagramNoWait(const std::wstring& svg) {
  // Nothing waits here, so the page's loadComplete comes through dispatchEvent and reaches the
  // handler's onLoadComplete. modified_ is left alone.
  callPage(L"loadDiagram", JsonUtil::EntriesToString({{L"diagram", svg}}));
}

RasterizerResult CSvgEditorProxy::exportImage(std::vector<std::uint8_t>& bytes,
                                              const std::wstring& argument, std::wstring& text,
                                              std::wstring& error, const IdleCallback& idle,
                                              int timeoutMs) {
  std::unique_ptr<EditorMessage> answer;
  RasterizerResult code =
      callPageAndWait(L"exportImage", argument, L"export", answer, error, idle, timeoutMs);
  // Two steps can fail: the page call and the decoding of its answer. The code of the decoding
  // replaces the first one, so kRasterizerOk means that both succeeded.
  if (code == kRasterizerOk) code = answer->getImage(bytes, text, error);
  // A failure that brought no text of its own gets the general text for its code, which
  // exportImageOrThrow then uses as its message.
  if (code != kRasterizerOk && error.empty()) error = EditorResultText(code);
  return code;
}

void CSvgEditorProxy::exportImageOrThrow(std::vector<std::uint8_t>& bytes,
                                         const std::wstring& argument, std::wstring& text,
                                         const IdleCallback& idle, int timeoutMs) {
  std::wstring error;
  if (exportImage(bytes, argument, text, error, idle, timeoutMs) != kRasterizerOk)
    throw std::runtime_error(fw::WideToUtf8(error));
}

// Shared by the two "AndStore" calls. kDispatch keeps the diagram of a late answer: after a
// time-out it still reaches onStore by way of dispatchEvent.
RasterizerResult CSvgEditorProxy::waitedStore(const std::wstring& name,
                                              const std::wstring& argument, std::wstring& error,
                                              const IdleCallback& idle, int timeoutMs) {
  std::unique_ptr<EditorMessage> answer;
  const RasterizerResult code = callPageAndWait(name, argument, L"store", answer, error, idle,
                                                timeoutMs, LateAnswer::kDispatch);
  if (code == kRasterizerOk) {
    const std::wstring svg = answer->value();
    // An empty answer counts as success but stores nothing, and modified_ stays as it was.
    if (!svg.empty()) onStore(svg);
  }
  return code;
}

RasterizerResult CSvgEditorProxy::setAvailableAttachmentsAndStore(const std::wstring& argument,
                                                                  std::wstring& error,
                                                                  const IdleCallback& idle,
                                                                  int timeoutMs) {
  return waitedStore(L"setAvailableAttachmentsAndStore", argument, error, idle, timeoutMs);
}

RasterizerResult CSvgEditorProxy::setAvailableEvidenceAndStore(const std::wstring& argument,
                                                               std::wstring& error,
                                                               const IdleCallback& idle,
                                                               int timeoutMs) {
  return waitedStore(L"setAvailableEvidenceAndStore", argument, error, idle, timeoutMs);
}

// Reached from waitedStore and from the "store" branch of dispatchEvent. The flag is cleared
// first, so a handler that reads modified() during the callback already sees false.
void CSvgEditorProxy::onStore(const std::wstring& svg) {
  modified_ = false;
  handler_.onStoreDiagram(svg);
}

// This and the following calls put the caller's JSON into the call text without quotes, so the
// page receives a value and not a string. An empty text gives a call without an argument.
void CSvgEditorProxy::setAvailableAttachments(const std::wstring& json) {
  callPage(L"setAvailableAttachments", json);
}
void CSvgEditorProxy::setAvailableEvidence(const std::wstring& json) {
  callPage(L"setAvailableEvidence", json);
}
void CSvgEditorProxy::addAttachment(const std::wstring& json) { callPage(L"addAttachment", json); }
void CSvgEditorProxy::setPreferences(const std::wstring& json) {
  callPage(L"setPreferences", json);
}
void CSvgEditorProxy::setProperties(const std::wstring& json) { callPage(L"setProperties", json); }
void CSvgEditorProxy::setLocation(const std::wstring& json) { callPage(L"setLocation", json); }
void CSvgEditorProxy::printDiagram(const std::wstring& json) { callPage(L"printDiagram", json); }
void CSvgEditorProxy::printView(const std::wstring& json) { callPage(L"printView", json); }

void CSvgEditorProxy::viewSupressMap(int key, bool suppress) {
  callPage(L"viewSupressMap", std::to_wstring(key) + L"," + Bool(suppress));
}

void CSvgEditorProxy::clipboardContentChanged() {
  // dispatchEvent sets kEditorReady on "onEditorReady"; before that, and in kClosing, nothing is
  // sent.
  if (state_ != kEditorReady) return;
  callPage(L"clipboardContentChanged", Bool(hasClipboardContent()));
}

void CSvgEditorProxy::activateView(int key) {
  // activeViewKey_ is not changed here but in onViewEvent, once the page reports the view as
  // active. Until then a second call with the same key is sent again.
  if (key != activeViewKey_) executeCommand(L"activateView", std::to_wstring(key));
}

void CSvgEditorProxy::setPrimaryView(int key) {
  if (key != primaryViewKey_) executeCommand(L"setPrimaryView", std::to_wstring(key));
}

// The view's bookkeeping is cleared later, when the page answers with onViewDeleted.
void CSvgEditorProxy::deleteView(int key) { executeCommand(L"deleteView", std::to_wstring(key)); }

void CSvgEditorProxy::renameView() {
  executeCommand(L"renameView", std::to_wstring(activeViewKey_));
}

void CSvgEditorProxy::rotate(double angle) {
  if (angle == 0) return;
  std::wostringstream text;
  // The classic locale writes a decimal point. With a decimal comma, 22.5 would become 22,5 and
  // reach the page as two arguments.
  text.imbue(std::locale::classic());
  text << angle;
  executeCommand(L"rotate", text.str());
}

void CSvgEditorProxy::imageImport(const std::wstring& dataUrl, int width, int height) {
  // The page sees three operands, as in executeCommand('imageImport','data:...',640,480). quote
  // escapes nothing, so dataUrl must not contain a single quote.
  executeCommand(L"imageImport",
                 quote(dataUrl) + L"," + std::to_wstring(width) + L"," + std::to_wstring(height));
}

void CSvgEditorProxy::setMapService(int serviceId) {
  executeCommand(L"setMapService", std::to_wstring(serviceId));
}

void CSvgEditorProxy::setMapOpacity(double opacity) {
  std::wostringstream text;
  text.imbue(std::locale::classic());
  // Fixed notation rules out an exponent, which the default format of rotate can produce for small
  // values: 0.00001 is sent as 0.000010 and not as 1e-05.
  text << std::fixed << std::setprecision(6) << opacity;
  executeCommand(L"setMapOpacity", text.str());
}

void CSvgEditorProxy::requestLocation() { executeCommand(L"requestLocation"); }
void CSvgEditorProxy::requestDravelinLocation() { executeCommand(L"requestDravelinLocation"); }
void CSvgEditorProxy::removeMap() { executeCommand(L"removeMap"); }
void CSvgEditorProxy::configureMapService() { executeCommand(L"configureMapService"); }
void CSvgEditorProxy::getMap() { executeCommand(L"getMap"); }
void CSvgEditorProxy::refreshMap() { executeCommand(L"refreshMap"); }
void CSvgEditorProxy::refreshTemplateManager() {
  executeCommand(L"refreshTemplateManager", L"true");
}
void CSvgEditorProxy::throwTestException() { executeCommand(L"throwTestException"); }

}  // namespace svg
