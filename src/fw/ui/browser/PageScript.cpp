/*
 * Assembles the injected script inside one function: a guard that returns early, Qt's channel
 * library, then the program's own part. Queries made before the channel connects wait in a queue
 * and go out in order once the port arrives. A query's callbacks stay in a map under its id until
 * the reply or a cancel removes them, so a repeated or late reply finds nothing to call. Focus is
 * reported when the tag or editable flag differs from the last pair, and that pair is sent again
 * on connection.
 */
#include "fw/ui/browser/PageScript.h"

#include <QFile>

namespace fw::ui::browser {

namespace {

// The part of our own: it runs inside the function that also holds qwebchannel.js, so
// QWebChannel stays out of the page's globals. "embrix" is PageScript::kChannelObject.
constexpr const char* kOwnScript = R"JS(
  var port = null;
  var queued = [];
  var waiting = new Map();
  var nextId = 1;
  function send(id, request) {
    port.query(id, request, String(window.location.href), window === window.top);
  }
  window.cefQuery = function (query) {
    var id = nextId++;
    waiting.set(id, query || {});
    var request = query && query.request !== undefined ? String(query.request) : "";
    if (port) send(id, request); else queued.push([id, request]);
    return id;
  };
  window.cefQueryCancel = function (id) { waiting.delete(id); };
  function replied(id, ok, code, text) {
    var query = waiting.get(id);
    if (!query) return;
    waiting.delete(id);
    if (ok) { if (typeof query.onSuccess === "function") query.onSuccess(text); }
    else if (typeof query.onFailure === "function") query.onFailure(code, text);
  }
  var lastTag = null, lastEditable = null;
  function reportFocus() {
    var element = document.activeElement;
    var tag = element && element.tagName ? String(element.tagName).toUpperCase() : "BODY";
    var editable = tag === "INPUT" || tag === "TEXTAREA" || !!(element && element.isContentEditable);
    if (tag === lastTag && editable === lastEditable) return;
    lastTag = tag;
    lastEditable = editable;
    if (port) port.focused(tag, editable);
  }
  document.addEventListener("focusin", reportFocus, true);
  document.addEventListener("focusout", function () { setTimeout(reportFocus, 0); }, true);
  // window.print() returns before the host has laid the print out; the host dispatches
  // "embrixprinted" on the window once it has (or has failed to).
  window.__embrixPrintsLater = true;
  window.__embrixDocumentState = function (state) {
    state = state || {};
    window.dispatchEvent(new CustomEvent("document_state", {detail: {
      modified: !!state.modified, title: String(state.title || ""),
      prompt: String(state.prompt || "")}}));
  };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    port = channel.objects.embrix;
    port.replied.connect(replied);
    var pending = queued;
    queued = [];
    pending.forEach(function (entry) { send(entry[0], entry[1]); });
    if (lastTag !== null) port.focused(lastTag, lastEditable);
  });
)JS";

}  // namespace

std::string PageScript::Source() {
  QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  // Without the library the own part would still define window.cefQuery and then throw at new
  // QWebChannel, leaving queries queued for good. Returning an empty text avoids that half-working
  // state.
  if (!channel.open(QIODevice::ReadOnly)) return {};
  const QByteArray library = channel.readAll();
  if (library.isEmpty()) return {};
  // The guard precedes both other parts, so a refused document gets no window.cefQuery at all; an
  // inner frame, for example, already stops at window !== window.top. Its bare return is legal
  // just because the text is wrapped in a function.
  std::string script =
      "(function () {\n"
      "  \"use strict\";\n"
      "  if (window !== window.top || window.location.protocol !== \"embrix-web:\" ||\n"
      "      window.location.host !== \"localhost\" || window.location.username ||\n"
      "      window.location.password || typeof qt === \"undefined\" ||\n"
      "      !qt.webChannelTransport) return;\n";
  script.append(library.constData(), static_cast<std::size_t>(library.size()));
  script += "\n";
  script += kOwnScript;
  script += "})();\n";
  return script;
}

}  // namespace fw::ui::browser
