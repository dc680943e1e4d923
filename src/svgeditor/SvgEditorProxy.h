// The host side of one editor page. The proxy asks the browser client for the page, runs page
// calls in it ("window.tarvon.cef." + name + "(" + argument + ");"), waits for the answers of
// waited calls on the loop's thread without letting user input through, and dispatches every page
// message the host view hands it (kEditorMessage) to its own bookkeeping (page state, modified
// flag, command states, the active and primary view) or to the host's CSvgEditorHandler.
//
// Waited calls carry a request id as a second argument (name(argument, 'id')), which the page
// returns as "requestId"; an answer without one matches by its action. While a wait runs, the
// answer (or an "onException") fills the wait slot (a later one in the same pass wins) and every
// other message is held, to be posted again to the host window in arrival order when the wait
// ends. A late answer of a call no longer awaited is dropped and logged, unless the call stores
// the diagram (a storing storeDiagram, the two "AndStore" calls): that one is dispatched. A waited
// call started from inside a wait answers 10 and logs. No operation throws except startup (bad
// options) and exportImageOrThrow; everything runs on the loop's thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DiagramRect.h"
#include "foundation/RasterizerResult.h"
#include "svgeditor/EditorCommands.h"
#include "svgeditor/EditorMessage.h"

namespace fw::ui {
class Window;
}

namespace svg {

class CSvgEditorHandler;
class EditorPage;

class CSvgEditorProxy {
 public:
  enum State : std::int32_t {
    kCreated = 0,
    kBrowserRequested = 1,
    kBrowserCreated = 2,
    kEditorReady = 3,
    kClosing = 4,
  };
  // Whether a late answer of a waited call that was given up on still counts.
  enum class LateAnswer { kDrop, kDispatch };
  using IdleCallback = std::function<void()>;
  // Steps of a wait, in milliseconds.
  static constexpr int kWaitStepMs = 50;

  explicit CSvgEditorProxy(CSvgEditorHandler& handler);
  ~CSvgEditorProxy();
  CSvgEditorProxy(const CSvgEditorProxy&) = delete;
  CSvgEditorProxy& operator=(const CSvgEditorProxy&) = delete;

  // Requests the editor page with the options (MakeEditorCreateOptions); only in kCreated and
  // with a browser client. Bad options raise std::runtime_error, the state stays kCreated.
  void startup(const std::wstring& options);

  // ---- The machinery ----
  // Runs name(argument); nothing without a page or its main frame.
  void callPage(const std::wstring& name, const std::wstring& argument);
  // Runs the call and waits up to timeoutMs for the awaited action: 0 with the answer; 10 (no
  // page, an "onException", a nested wait) or 18 (time-out) with an error text.
  [[nodiscard]] RasterizerResult callPageAndWait(
      const std::wstring& name, const std::wstring& argument, const std::wstring& awaited,
      std::unique_ptr<EditorMessage>& answer, std::wstring& error, const IdleCallback& idle,
      int timeoutMs, LateAnswer late = LateAnswer::kDrop);
  // A page message for this page (the host view's kEditorMessage); null is ignored.
  void onEditorMessage(std::unique_ptr<EditorMessage> message);
  void dispatchEvent(EditorMessage& message);

  // ---- Commands ----
  // Gives the named commands their host ids; unknown names are skipped.
  void setCommandIds(const std::vector<std::pair<int, std::wstring>>& ids);
  // enabled, active, checked; all false for an id no command carries.
  void getCommandState(int id, bool& enabled, bool& active, bool& checked) const;
  // executeCommand with the command's name, or "abortCurrentRira" while the command is active;
  // false for an unknown id.
  bool executeCommandById(int id);
  // executeCommand(name, the active view key); false for an unknown id.
  bool executeViewCommand(int id);
  // Inverts the grid's check and sends it.
  void toggleGrid();
  void executeCommand(const std::wstring& command);
  void executeCommand(const std::wstring& command, const std::wstring& operand);

  // ---- Waited page calls ----
  // storeDiagram: the SVG text of the "store" answer. late tells whether a late answer stores.
  [[nodiscard]] RasterizerResult storeDiagram(std::wstring& svg, std::wstring& error,
                                              const std::wstring& argument,
                                              const IdleCallback& idle, int timeoutMs,
                                              LateAnswer late);
  // Clears the modified flag, then loads {"diagram": svg} and waits for "loadComplete".
  [[nodiscard]] RasterizerResult loadDiagram(const std::wstring& svg, std::wstring& error,
                                             const IdleCallback& idle, int timeoutMs);
  void loadDiagramNoWait(const std::wstring& svg);
  // exportImage: the image bytes of the "export" answer's data URL and its argument text.
  [[nodiscard]] RasterizerResult exportImage(std::vector<std::uint8_t>& bytes,
                                             const std::wstring& argument, std::wstring& text,
                                             std::wstring& error, const IdleCallback& idle,
                                             int timeoutMs);
  // exportImage; a failure raises std::runtime_error with the UTF-8 error text.
  void exportImageOrThrow(std::vector<std::uint8_t>& bytes, const std::wstring& argument,
                          std::wstring& text, const IdleCallback& idle, int timeoutMs);
  // Waited calls answered by "store"; a non-empty answer is stored (onStore).
  [[nodiscard]] RasterizerResult setAvailableAttachmentsAndStore(const std::wstring& argument,
                                                                 std::wstring& error,
                                                                 const IdleCallback& idle,
                                                                 int timeoutMs);
  [[nodiscard]] RasterizerResult setAvailableEvidenceAndStore(const std::wstring& argument,
                                                              std::wstring& error,
                                                              const IdleCallback& idle,
                                                              int timeoutMs);
  // Clears the modified flag and hands the text to the host (onStoreDiagram).
  void onStore(const std::wstring& svg);

  // ---- Plain page calls (arguments are the callers' JSON texts) ----
  void setAvailableAttachments(const std::wstring& json);
  void setAvailableEvidence(const std::wstring& json);
  void addAttachment(const std::wstring& json);
  void setPreferences(const std::wstring& json);
  void setProperties(const std::wstring& json);
  void setLocation(const std::wstring& json);
  void printDiagram(const std::wstring& json);
  void printView(const std::wstring& json);
  void viewSupressMap(int key, bool suppress);
  // Only with the editor ready: whether the clipboard offers something to paste.
  void clipboardContentChanged();
  // Sends activateView unless the key is already active; setPrimaryView likewise.
  void activateView(int key);
  void setPrimaryView(int key);
  void deleteView(int key);
  void renameView();
  // Nothing for exactly 0; otherwise the angle to six significant digits (90, 22.5).
  void rotate(double angle);
  void imageImport(const std::wstring& dataUrl, int width, int height);
  void setMapService(int serviceId);
  // The opacity with six decimals (0.500000).
  void setMapOpacity(double opacity);
  void requestLocation();
  void requestDravelinLocation();
  void removeMap();
  void configureMapService();
  void getMap();
  void refreshMap();
  void refreshTemplateManager();
  void throwTestException();

  // ---- The page's window ----
  // With a page and size kind 0 (restored or maximised; 1 is minimised): fits the page's window
  // to the parent's client area when that is not empty.
  void resize(fw::ui::Window* parent, int sizeKind);
  void setFocus(bool focus);
  // Closes the page with force; later calls do nothing and waited calls answer 10.
  void closeBrowser();

  // ---- What the host reads ----
  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] bool modified() const { return modified_; }
  [[nodiscard]] int activeViewKey() const { return activeViewKey_; }
  [[nodiscard]] int primaryViewKey() const { return primaryViewKey_; }
  [[nodiscard]] const DiagramRect* activeViewRect() const {
    return activeViewRect_ ? &*activeViewRect_ : nullptr;
  }
  [[nodiscard]] std::shared_ptr<EditorPage> page() const { return page_; }

  // The single-quoted word: "'" + text + "'" (nothing is escaped).
  [[nodiscard]] static std::wstring quote(const std::wstring& text);

 private:
  RasterizerResult waitForAnswer(std::unique_ptr<EditorMessage>& answer, std::wstring& error,
                                 const IdleCallback& idle, int timeoutMs);
  // True when the message answers the running wait.
  [[nodiscard]] bool answersWait(const EditorMessage& message) const;
  // False when the message is a late answer to drop.
  [[nodiscard]] bool keepLateAnswer(const EditorMessage& message);
  void reportException(const JsonValue& error);
  void onViewEvent(const std::wstring& action, int key, JsonValue& views);
  void postHeldMessages(std::deque<std::unique_ptr<EditorMessage>> held);
  RasterizerResult waitedStore(const std::wstring& name, const std::wstring& argument,
                               std::wstring& error, const IdleCallback& idle, int timeoutMs);

  struct FinishedCall {
    std::wstring requestId;
    std::wstring awaited;
    LateAnswer late = LateAnswer::kDrop;
  };

  std::shared_ptr<EditorPage> page_;
  CSvgEditorHandler& handler_;
  State state_ = kCreated;
  bool modified_ = false;
  std::vector<EditorCommand> commands_;
  std::wstring awaitedAction_;
  std::wstring awaitedRequestId_;
  std::unique_ptr<EditorMessage> pending_;
  std::deque<std::unique_ptr<EditorMessage>> held_;
  int activeViewKey_ = 0;
  int primaryViewKey_ = 0;
  std::optional<DiagramRect> activeViewRect_;
  // Waited calls that ended (answered or given up), newest last; a bounded list.
  std::deque<FinishedCall> finished_;
};

}  // namespace svg
