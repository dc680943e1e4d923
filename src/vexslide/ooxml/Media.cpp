// Embedded video: the media part, its two relationships, the poster frame and the p:pic that
// plays it.
#include <filesystem>
#include <optional>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/MediaProbe.h"
#include "vexslide/ooxml/MediaXml.h"
#include "vexslide/ooxml/PosterImage.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/ShapeXml.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// Embeds a video file as a p:pic that plays it. AddMediaObject forwards to AddMediaObject2, which
// reads and probes the file, stores the video and a drawn poster as parts, relates both to the
// slide and then appends the element. Reading, probing and the box check come before the first
// part is stored, so a file that is no known video leaves the slide unchanged.
constexpr std::uintmax_t kMaxVideoBytes = std::uintmax_t{1} << 30;

// The shape's name: the file's name without its extension, as the file gives it.
std::string MediaName(std::wstring_view fileName, int id) {
  const std::string stem = fw::ToPosixPath(fileName).stem().string();
  // With id 7 the fallback is "Media 7".
  if (stem.empty()) return "Media " + std::to_string(id);
  return fw::WideToUtf8(ooxml::XmlSafe(fw::Utf8ToWide(stem), false));
}

void AddMediaReferences(pugi::xml_node nvPr, const std::string& videoRel,
                        const std::string& mediaRel) {
  // Both references lead to one media part: a:videoFile by r:link, the p14 extension by r:embed.
  nvPr.append_child("a:videoFile").append_attribute("r:link") = videoRel.c_str();
  pugi::xml_node ext = nvPr.append_child("p:extLst").append_child("p:ext");
  ext.append_attribute("uri") = ooxml::kMediaExtUri;
  pugi::xml_node media = ext.append_child("p14:media");
  // Declared on the element itself, so the slide's root need not know the prefix.
  media.append_attribute("xmlns:p14") = ooxml::kNsP14;
  media.append_attribute("r:embed") = mediaRel.c_str();
}

}  // namespace

Shape& Shapes::AddMediaObject(std::wstring_view fileName, float left, float top, float width,
                              float height) {
  return AddMediaObject2(fileName, false, true, left, top, width, height);
}

Shape& Shapes::AddMediaObject2(std::wstring_view fileName, bool linkToFile, bool saveWithDocument,
                               float left, float top, float width, float height) {
  if (linkToFile || !saveWithDocument) {
    throw VexError(kErrBadArgument, L"Linked videos are not supported; the video " +
                                        std::wstring(fileName) + L" must be embedded.");
  }
  std::string bytes = ooxml::ReadEmbeddedFile(fileName, kMaxVideoBytes, L"video");
  const std::optional<ooxml::VideoKind> kind = ooxml::ProbeVideoKind(bytes);
  if (!kind) {
    throw VexError(kErrBadArgument,
                   L"The file " + std::wstring(fileName) + L" is not a video the deck embeds.");
  }
  // A video that tells no size counts as 640 by 480 pixels, which is 480 by 360 points.
  const ooxml::PixelSize natural = ooxml::ProbeVideoSize(bytes).value_or(ooxml::kDefaultVideoSize);
  // Each side given as -1 is filled in alone, without keeping the ratio: width 200 with height -1
  // gives 200 by 360 for a 640 by 480 video.
  if (width == -1) width = static_cast<float>(natural.width * ooxml::kPointsPerPixel);
  if (height == -1) height = static_cast<float>(natural.height * ooxml::kPointsPerPixel);
  ooxml::CheckBox(left, top, width, height);
  std::string poster = ooxml::DrawPoster(natural);

  // The bytes are moved away here, so both probes must have run; kind stays valid because its
  // views point to literals.
  const std::string mediaTarget =
      ooxml::EmbedPart(slide_, "media", kind->extension, kind->contentType, std::move(bytes));
  const std::string posterTarget =
      ooxml::EmbedPart(slide_, "image", "png", "image/png", std::move(poster));
  ooxml::Relationships& rels = slide_.Rels();
  const std::string mediaRel = rels.Add(ooxml::kRelMedia, mediaTarget);
  const std::string videoRel = rels.Add(ooxml::kRelVideo, mediaTarget);
  const std::string posterRel = rels.Add(ooxml::kRelImage, posterTarget);

  const int id = NextShapeId();
  pugi::xml_node pic = AppendShape("p:pic");
  const pugi::xml_node nvPr =
      ooxml::FillPictureXml(pic, id, MediaName(fileName, id), posterRel, left, top, width, height);
  AddMediaReferences(nvPr, videoRel, mediaRel);
  return Wrap(pic);
}

}  // namespace vex
