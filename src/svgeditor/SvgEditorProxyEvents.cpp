// Dispatch of the page's events to the proxy's bookkeeping and the host's handler.
#include <string_view>

#include "foundation/BridgePayload.h"
#include "foundation/svgDiagramView.h"
#include "svgeditor/SvgEditorHandler.h"
#include "svgeditor/SvgEditorProxy.h"

namespace svg {
namespace {

// The narrow form of the template actions' texts: UTF-8, the locale encoding of the program.
std::string Narrow(const std::wstring& text) {
  try {
    return Utf8FromWide(text);
  } catch (const std::range_error&) {
    // Text that cannot be converted becomes an empty string, so the handler is still called and
    // the exception does not leave dispatchEvent.
    return {};
  }
}

}  // namespace

// Serves both forms of the error record, object and JSON text. A missing field takes its default,
// so a partial record is still reported.
void CSvgEditorProxy::reportException(const JsonValue& error) {
  handler_.onException(
      JsonUtil::GetString(error, L"stack", L""), JsonUtil::GetInt(error, L"errNbr", 0),
      JsonUtil::GetString(error, L"summary", L""), JsonUtil::GetString(error, L"details", L""),
      JsonUtil::GetBool(error, L"logOnly", false));
}

// Runs at most one branch per message and ignores unknown actions. The message is not const
// because onViewEvent edits the views array inside it.
void CSvgEditorProxy::dispatchEvent(EditorMessage& message) {
  const std::wstring action = message.action();
  const JsonValue& argument = message.argumentValue();
  const JsonValue& value = message.valueValue();
  const bool hasArgument = !message.argument().empty();

  if (action == L"onBrowserCreated") {
    // The value is the browser's id, with which the handler finds the page. Without an integer
    // neither state_ nor page_ changes.
    if (!value.IsInt()) return;
    state_ = kBrowserCreated;
    page_ = handler_.getBrowser(value.GetInt());
  } else if (action == L"onEditorReady") {
    // The state must be set first, since clipboardContentChanged at the end of this branch sends
    // nothing in any other state.
    state_ = kEditorReady;
    resize(handler_.getHostWindow(), 0);
    handler_.onEditorReady();
    clipboardContentChanged();
  } else if (action == L"loadComplete") {
    handler_.onLoadComplete();
  } else if (action == L"closeBrowser") {
    closeBrowser();
  } else if (action == L"store") {
    const std::wstring svg = message.value();
    if (!svg.empty()) onStore(svg);
  } else if (action == L"onCommandEnable") {
    if (!hasArgument || !value.IsBool()) return;
    if (EditorCommand* command = FindEditorCommand(commands_, message.argument()))
      command->enabled = value.GetBool();
  } else if (action == L"onCommandBegin" || action == L"onCommandEnd") {
    if (!hasArgument) return;
    // While active is set, executeCommandById sends the abort command in place of this one.
    if (EditorCommand* command = FindEditorCommand(commands_, message.argument()))
      command->active = action == L"onCommandBegin";
  } else if (action == L"onDropOnCanvas") {
    if (hasArgument) handler_.onDragDrop(message.argument());
  } else if (action == L"onDiagramStateChange") {
    // A report of false is ignored; the flag is cleared by onStore or loadDiagram.
    if (!value.IsBool() || !value.GetBool()) return;
    handler_.onDiagramStateChange();
    // Set after the callback, so the handler still reads the earlier value of modified() and can
    // tell a first change from a later one.
    modified_ = true;
  } else if (action == L"onException") {
    if (value.IsObject()) {
      reportException(value);
    } else if (value.IsString()) {
      // The page may send the error record as its JSON text.
      JsonDocument inner;
      if (JsonUtil::Parse(message.value(), inner) && inner.IsObject()) reportException(inner);
    }
  } else if (action == L"onSelectTemplate") {
    handler_.onSelectTemplate();
  } else if (action == L"onShowAttachment") {
    handler_.onShowAttachment(message.argument());
  } else if (action == L"onTemplateActionDelete") {
    if (value.IsString()) handler_.onTemplateActionDelete(Narrow(message.value()));
  } else if (action == L"onTemplateActionEditProperties") {
    if (value.IsString()) handler_.onTemplateActionEditProperties(Narrow(message.value()));
  } else if (action == L"onTemplateActionEditDiagram") {
    if (value.IsString()) handler_.onTemplateActionEditDiagram(Narrow(message.value()));
  } else if (action == L"modal-dialog-begin") {
    handler_.onModalDialogBegin();
  } else if (action == L"modal-dialog-end") {
    handler_.onModalDialogEnd();
  } else if (action == L"onFavoritesChange") {
    handler_.SetSymbolFavorites(message.argument());
  } else if (action == L"onMapServicesUpdate") {
    handler_.onMapServicesUpdate(message.argument());
  } else if (action == L"onMapServiceChange") {
    // Without an integer argument the handler gets an empty text and the id -1.
    if (argument.IsInt())
      handler_.onMapServiceChange(message.value(), argument.GetInt());
    else
      handler_.onMapServiceChange(std::wstring(), -1);
  } else if (action == L"onDravelinLocationSet") {
    handler_.onDravelinLocationSet(message.argument());
  } else if (action == L"onMapLocationSet") {
    handler_.onMapLocationSet(message.argument());
  } else if (action == L"onMapOpacityChange") {
    if (value.IsDouble()) handler_.onMapOpacityChange(value.GetDouble());
  } else if (action == L"onMapUpdateEnd") {
    handler_.onMapUpdateEnd(message.value());
  } else if (action == L"onMapServiceUnavailable") {
    handler_.onMapServiceUnavailable(message.value());
  } else if (std::wstring_view(action).substr(0, 6) == L"onView") {
    // The prefix test sends every action starting with "onView" here. The argument is the key of
    // the view concerned, the value the array of views.
    if (argument.IsInt() && message.valueValue().IsArray())
      onViewEvent(action, argument.GetInt(), message.valueValue());
  } else if (action == L"onCopyDrawing") {
    if (argument.IsString()) handler_.onCopyDrawing(message.argument());
  }
}

// Finds the view with this key in the array, updates the active and primary keys, and then tells
// the host, so the getters already give the new state during the callback.
void CSvgEditorProxy::onViewEvent(const std::wstring& action, int key, JsonValue& views) {
  const bool deleted = action == L"onViewDeleted";
  std::shared_ptr<svgDiagramView> view;
  int activeFound = -1;
  for (JsonValue& element : views.GetArray()) {
    if (JsonUtil::GetInt(element, L"key", -1) == key) {
      view = ParseDiagramView(element);
      // isActive has to be read before the member is removed below, which keeps it out of the text
      // the host gets.
      if (JsonUtil::GetBool(element, L"isActive", false) && !deleted) activeFound = key;
    }
    if (element.IsObject()) element.RemoveMember(L"isActive");
  }
  const std::wstring viewsText = JsonUtil::ToString(views);

  // With view 3 active, a report on key 3 without isActive leaves activeFound at -1 and clears the
  // active view. A report on key 5 does not touch it here.
  if (key == activeViewKey_ && (deleted || activeFound == -1)) {
    activeViewKey_ = 0;
    activeViewRect_.reset();
  }
  // A view absent from the array keeps its primary key unless it was deleted.
  if (key == primaryViewKey_ && (deleted || (view && !view->isPrimary))) primaryViewKey_ = 0;

  if (!deleted) {
    // With no parsed view there is nothing to hand over, so the host is not called.
    if (!view) return;
    if (view->key == activeFound) {
      activeViewKey_ = key;
      activeViewRect_ = view->viewRect;
    }
    if (view->isPrimary) primaryViewKey_ = key;
    // Other "onView" actions update the keys without a callback.
    if (action == L"onViewAdded")
      handler_.onViewAdded(view, viewsText);
    else if (action == L"onViewStateChanged")
      handler_.onViewStateChanged(view, viewsText);
    return;
  }
  // A deletion with key -1 resets all view state, even when the keys compared above were different
  // ones.
  if (key == -1) {
    activeViewKey_ = 0;
    primaryViewKey_ = 0;
    activeViewRect_.reset();
  }
  handler_.onViewDeleted(key, viewsText);
}

}  // namespace svg
