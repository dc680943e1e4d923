// The framer's run: reads the job, then frames its images one after the other until one fails.
#include "vexslide/framer/ProcessImages.h"

#include <pugixml.hpp>

#include <cstring>
#include <iterator>

#include "foundation/ISImageEx.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlBounded.h"
#include "vexslide/framer/FrameGeometry.h"
#include "vexslide/framer/FramePainter.h"
#include "vexslide/framer/FrameSettings.h"
#include "vexslide/framer/OutputPath.h"
#include "vexslide/framer/PictureLoading.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Turns the XML text of a job into framed image files. The text is parsed under limits and its
// images are counted before the first one is touched. Each image then passes through settings,
// layout, output check, picture loading, painting and writing. The steps answer with a FramerCode
// whose success value is zero, so a nonzero code leaves both the image and the loop at once. Files
// written for earlier images are not removed when a later one fails.
constexpr std::size_t kMaxJobBytes = std::size_t{1} << 20;
constexpr int kMaxJobDepth = 16;
constexpr std::size_t kMaxImages = 500;

constexpr unsigned kJpegQuality = 90;

// The resolution, its unit and the JPEG quality are members of the image that must be set before
// SaveToFile. A failure to open the output answers kFramerStreamCreate, any other failure
// kFramerWriteError.
std::int32_t WriteFramed(CISImageEx& framed, const ImageSettings& settings, const fs::path& out,
                         unsigned kind) {
  framed.m_dOutXResolution = settings.dpi;
  framed.m_dOutYResolution = settings.dpi;
  framed.m_nOutResolutionUnit = 2;  // per inch
  framed.m_nJpegQuality = kJpegQuality;
  const unsigned code = framed.SaveToFile(fw::FromPosixPath(out), kind);
  if (code == CISImageEx::kFileOpen) return kFramerStreamCreate;
  return code == CISImageEx::kOk ? kFramerOk : kFramerWriteError;
}

std::int32_t FrameImage(const pugi::xml_node& image, const fs::path& outputFolder) {
  ImageSettings settings;
  if (const std::int32_t code = ReadImageSettings(image, settings)) return code;
  FrameGeometry geometry;
  if (!LayOutFrame(settings, geometry)) return kFramerBadValue;
  const fs::path out = JobPath(settings.pathOut);
  const unsigned kind = OutputKind(out);
  // The output is checked before the input is decoded, so a path outside the folder or an
  // extension without an output kind ends the image before any picture work.
  if (!LiesDirectlyIn(out, outputFolder) || kind == CISImageEx::kKindNone) {
    return kFramerWriteError;
  }
  CISImageEx picture;
  int atX = 0;
  int atY = 0;
  if (const std::int32_t code =
          LoadPicture(JobPath(settings.pathIn), settings.strategy, geometry.imageArea.width,
                      geometry.imageArea.height, picture, atX, atY)) {
    return code;
  }
  FramePainter painter(settings, geometry);
  // Prepare comes before Paint and has its own codes to hand on, while Paint only tells success
  // from failure.
  if (const std::int32_t code = painter.Prepare()) return code;
  CISImageEx framed;
  if (!painter.Paint(picture, atX, atY, framed)) return kFramerWriteError;
  return WriteFramed(framed, settings, out, kind);
}

}  // namespace

std::int32_t PictraneInt_ProcessImages(std::string& job, const fs::path& outputFolder) {
  pugi::xml_document doc;
  fw::XmlLimits limits;
  limits.maxBytes = kMaxJobBytes;
  limits.maxDepth = kMaxJobDepth;
  limits.refuseDocumentType = true;
  std::string message;
  if (!fw::ParseBoundedUtf8Xml(doc, job, limits, message)) return kFramerBadJob;
  const pugi::xml_node root = doc.document_element();
  // A document without a root gives an empty node whose name is an empty string, so the comparison
  // holds for it too and answers kFramerBadJob.
  if (std::strcmp(root.name(), "Pictrane") != 0) return kFramerBadJob;
  const pugi::xml_node list = root.child("ImageList");
  const auto images = list.children("Image");
  // A missing ImageList gives an empty node without children, so it counts as 0 like an empty
  // list. Counting ahead of the loop means that a job with 501 images is refused before any output
  // is written.
  const auto count = static_cast<std::size_t>(std::distance(images.begin(), images.end()));
  if (count == 0) return kFramerBadJob;
  if (count > kMaxImages) return kFramerBadValue;
  for (const pugi::xml_node& image : images) {
    if (const std::int32_t code = FrameImage(image, outputFolder)) return code;
  }
  return kFramerOk;
}

}  // namespace vex
