// Embedded video: the media part, its two relationships, the poster frame and the p:pic that
// plays it.
#include <filesystem>
#include <optional>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/Deck.h"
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

constexpr std::uintmax_t kMaxVideoBytes = std::uintmax_t{1} << 30;
constexpr double kPointsPerPixel = 72.0 / 96.0;

// The shape's name: the file's name without its extension, as the file gives it.
std::string MediaName(std::wstring_view fileName, int id) {
  const std::string stem = fw::ToPosixPath(fileName).stem().string();
  if (stem.empty()) return "Media " + std::to_string(id);
  return fw::WideToUtf8(ooxml::XmlSafe(fw::Utf8ToWide(stem), false));
}

void AddMediaReferences(pugi::xml_node nvPr, const std::string& videoRel,
                        const std::string& mediaRel) {
  nvPr.append_child("a:videoFile").append_attribute("r:link") = videoRel.c_str();
  pugi::xml_node ext = nvPr.append_child("p:extLst").append_child("p:ext");
  ext.append_attribute("uri") = ooxml::kMediaExtUri;
  pugi::xml_node media = ext.append_child("p14:media");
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
  const ooxml::PixelSize natural = ooxml::ProbeVideoSize(bytes).value_or(ooxml::kDefaultVideoSize);
  if (width == -1) width = static_cast<float>(natural.width * kPointsPerPixel);
  if (height == -1) height = static_cast<float>(natural.height * kPointsPerPixel);
  ooxml::CheckBox(left, top, width, height);
  std::string poster = ooxml::DrawPoster(natural);

  ooxml::Deck& deck = slide_.Deck();
  const std::string media =
      deck.NewPartName("ppt/media/", "media", "." + std::string(kind->extension));
  deck.Parts().Put(media, std::move(bytes));
  deck.SetContentType(media, kind->contentType);
  const std::string image = deck.NewPartName("ppt/media/", "image", ".png");
  deck.Parts().Put(image, std::move(poster));
  deck.SetContentType(image, "image/png");
  ooxml::Relationships& rels = slide_.Rels();
  const std::string mediaTarget = ooxml::Relationships::RelativeTarget(slide_.PartName(), media);
  const std::string mediaRel = rels.Add(ooxml::kRelMedia, mediaTarget);
  const std::string videoRel = rels.Add(ooxml::kRelVideo, mediaTarget);
  const std::string posterRel =
      rels.Add(ooxml::kRelImage, ooxml::Relationships::RelativeTarget(slide_.PartName(), image));

  const int id = NextShapeId();
  pugi::xml_node pic = AppendShape("p:pic");
  pugi::xml_node nv = ooxml::AddNonVisual(pic, "p:nvPicPr", id, MediaName(fileName, id));
  nv.append_child("p:cNvPicPr").append_child("a:picLocks").append_attribute("noChangeAspect") = 1;
  AddMediaReferences(nv.append_child("p:nvPr"), videoRel, mediaRel);
  pugi::xml_node fill = pic.append_child("p:blipFill");
  fill.append_child("a:blip").append_attribute("r:embed") = posterRel.c_str();
  fill.append_child("a:stretch").append_child("a:fillRect");
  ooxml::AddShapeProps(pic, "rect", left, top, width, height);
  return Wrap(pic);
}

}  // namespace vex
