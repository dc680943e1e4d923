// The handler of the pages' queries: turns each request text into a page message, answers the
// program information, clipboard and legacy-conversion requests itself, hands rasterizer pages'
// messages to the rasterizer pool, fills in the full paths of files dropped on the editor canvas,
// and posts every other message to the window that hosts the page (kEditorMessage).
//
// Contract:
//  - OnQuery answers every query exactly once, through the reply function, and reports it
//    handled; the reply text is empty unless the request produced one. Nothing is thrown.
//  - Only queries from the main frame of a page of our origin, "embrix-web://localhost/"
//    (IsLocalOrigin: scheme and host parsed, no port, no user info), are routed; any other gets an
//    empty reply and one log line that gives the request's length, never its text.
//  - A message has one owner: the handler while it routes it, then the host window's queue or the
//    rasterizer pool. One that goes to neither (no host window, a failed post, a request answered
//    here) is freed before OnQuery returns.
//  - Runs on the loop's thread, like the pages; the information request calls the host window
//    directly (kEditorInfo).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "svgeditor/BrowserSeam.h"

namespace svg {

class EditorMessage;

class QueryHandler {
 public:
  // The client must outlive the handler.
  explicit QueryHandler(BrowserClient& client);
  QueryHandler(const QueryHandler&) = delete;
  QueryHandler& operator=(const QueryHandler&) = delete;

  // Always true; reply is called once, before the return. The request text becomes the page
  // message's own (a long diagram or image is not copied).
  bool OnQuery(const QueryFrom& from, std::wstring request,
               const std::function<void(const std::wstring& reply)>& reply);

  // {"productVersion":...,"productAcronym":...,"features":[...]}: "0.0.0.0", no acronym and no
  // features for a rasterizer page; for an editor page what its host window fills in (empty
  // texts and features without a host window).
  [[nodiscard]] std::wstring getInfo(int browserId, bool rasterizer);
  // The SVG of the first drawing of a legacy file given as base64 text (bare or as a data URI),
  // through the rendering library; empty on any failure, also without the library and for a text
  // that holds a null character.
  [[nodiscard]] std::wstring convertLegacyDiagram(const std::wstring& text);
  // Puts the full paths of the last drag into the argument's "filenames": the i-th name becomes
  // the i-th dragged path when it is a shorter, non-empty ending of it; a name beginning "*" (an
  // attachment the case holds, not a path) stays; every other element becomes an empty string,
  // so that the host never acts on a name the page made up. When "filenames" is an array the
  // argument is replaced by the compact text of the whole document (later members named
  // "filenames" dropped); otherwise, and when the argument is not JSON, it stays. True when every
  // name was replaced or kept.
  bool resolveDroppedFiles(EditorMessage& message);
  // Posts the message to the host window of the browser, which owns it from then on; without a
  // host window, or when the post fails, the message is freed.
  void postToHost(int browserId, std::unique_ptr<EditorMessage> message);

 private:
  BrowserClient& client_;
};

}  // namespace svg
