// Finding a media element's part and reading the video facts from it.
#include "vexslide/ooxml/MediaXml.h"

#include <optional>

#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/MediaProbe.h"
#include "vexslide/ooxml/Slide.h"

namespace vex::ooxml {

namespace {

// Follows a p:pic to the media part it names and reads the video's facts from that part.
// IsMediaElement judges by markup alone, while the size and length readers go through MediaPartOf
// and MediaBytes to the probes and turn a missing answer into a default.
pugi::xml_node MediaExtension(pugi::xml_node nvPr) {
  for (pugi::xml_node ext : nvPr.child("p:extLst").children("p:ext")) {
    for (pugi::xml_node child : ext.children()) {
      if (IsElement(child, "media", kNsP14)) return child;
    }
  }
  return {};
}

pugi::xml_node NvPr(pugi::xml_node element) { return element.child("p:nvPicPr").child("p:nvPr"); }

// Points at the bytes the deck holds, not at a copy, so use it before that part changes.
const std::string* MediaBytes(Slide& slide, pugi::xml_node element) {
  const std::string part = MediaPartOf(slide, element);
  if (part.empty()) return nullptr;
  return &slide.Deck().Parts().Bytes(part);
}

}  // namespace

bool IsMediaElement(pugi::xml_node element) {
  if (std::string_view(element.name()) != "p:pic") return false;
  const pugi::xml_node nvPr = NvPr(element);
  for (const char* kind : {"a:videoFile", "a:audioFile", "a:quickTimeFile", "a:wavAudioFile"}) {
    if (nvPr.child(kind)) return true;
  }
  return static_cast<bool>(MediaExtension(nvPr));
}

std::string MediaPartOf(Slide& slide, pugi::xml_node element) {
  const pugi::xml_node nvPr = NvPr(element);
  // The extension is tried first; an id that yields no stored part falls through to a:videoFile.
  for (const auto& [node, attr] : {std::pair{MediaExtension(nvPr), "r:embed"},
                                   std::pair{nvPr.child("a:videoFile"), "r:link"}}) {
    if (!node) continue;
    std::string part = slide.StoredPart(node.attribute(attr).value());
    if (!part.empty()) return part;
  }
  return {};
}

PixelSize NaturalVideoSize(Slide& slide, pugi::xml_node element) {
  const std::string* bytes = MediaBytes(slide, element);
  // The probe reads ISO files only, so an AVI gets the default size.
  const std::optional<PixelSize> size = bytes ? ProbeVideoSize(*bytes) : std::nullopt;
  return size.value_or(kDefaultVideoSize);
}

std::int64_t VideoMilliseconds(Slide& slide, pugi::xml_node element) {
  const std::string* bytes = MediaBytes(slide, element);
  const std::optional<std::int64_t> length = bytes ? ProbeVideoMilliseconds(*bytes) : std::nullopt;
  // A probed length is never negative but can round down to 0, so -1 stays distinct.
  return length.value_or(-1);
}

}  // namespace vex::ooxml
