// The script every page of our origin gets in its main frame at document creation: Qt's
// qwebchannel.js (read from Qt's own resources, not kept here), window.cefQuery and
// window.cefQueryCancel over the channel object "embrix", the focused-element reporter and the
// "document_state" receiver window.__embrixDocumentState. The whole script does nothing in a
// document that is not of our origin or not the top frame.
#pragma once

#include <string>

namespace fw::ui::browser {

class PageScript {
 public:
  // The name of the channel object the script talks to.
  static constexpr const char* kChannelObject = "embrix";

  // The script's UTF-8 text; empty when Qt's qwebchannel.js cannot be read.
  [[nodiscard]] static std::string Source();
};

}  // namespace fw::ui::browser
