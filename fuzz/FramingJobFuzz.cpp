// Fuzz target of the image framing job: the input is a template's job text, then (after a zero
// byte) the values of the job's setters, zero-separated, in the order a run sets them. The
// setters replace the template's token words (their values escaped), and the job is run by a
// processor that reads it as the framer does (an empty template gives the built-in job): the
// bounded XML, every image's settings, the frame's geometry, the output path's place and kind, and
// the band texts laid out (band graphics are left out, so nothing is read from files; pictures are
// neither decoded nor written). Values enter the job escaped, so the built-in job parses whatever
// values are set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/core/XmlBounded.h"
#include "vexslide/framer/FrameGeometry.h"
#include "vexslide/framer/FramePainter.h"
#include "vexslide/framer/FrameSettings.h"
#include "vexslide/framer/OutputPath.h"
#include "vexslide/framer/Pictrane.h"
#include "vexslide/store/RunLog.h"

namespace {

namespace fs = std::filesystem;

class QuietLog : public vex::RunLog {
 public:
  void LogProcessError(std::wstring_view) override {}
  const std::wstring& CurrentTemplate() const override { return current_; }
  void SetCurrentTemplate(std::wstring_view text) override { current_ = text; }

 private:
  std::wstring current_;
};

bool Parses(const std::string& job, pugi::xml_document& doc) {
  fw::XmlLimits limits;
  limits.maxBytes = std::size_t{1} << 20;
  limits.maxDepth = 16;
  limits.refuseDocumentType = true;
  std::string message;
  return fw::ParseBoundedUtf8Xml(doc, job, limits, message);
}

// The framer's reading of the job, without the pictures.
std::int32_t ReadJob(std::string& job, const fs::path& outputFolder) {
  pugi::xml_document doc;
  if (!Parses(job, doc)) return 2;
  const pugi::xml_node list = doc.document_element().child("ImageList");
  int images = 0;
  for (const pugi::xml_node& image : list.children("Image")) {
    if (++images > 500) return 9;
    vex::ImageSettings settings;
    if (const std::int32_t code = vex::ReadImageSettings(image, settings)) return code;
    vex::FrameGeometry geometry;
    if (!vex::LayOutFrame(settings, geometry)) return 9;
    const fs::path out = vex::JobPath(settings.pathOut);
    (void)vex::OutputKind(out);
    (void)vex::LiesDirectlyIn(out, outputFolder);
    (void)vex::JobPath(settings.pathIn);
    for (vex::BandSettings& band : settings.bands) band.graphicPath.clear();
    vex::FramePainter painter(settings, geometry);
    if (const std::int32_t code = painter.Prepare()) return code;
  }
  return 0;
}

std::wstring Wide(std::string_view bytes) {
  std::wstring text;
  for (const char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)ready;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string_view templateText = input.substr(0, cut);
  std::vector<std::wstring> values;
  if (cut != std::string_view::npos) {
    std::string_view rest = input.substr(cut + 1);
    while (!rest.empty() || values.empty()) {
      const std::size_t end = rest.find('\0');
      values.push_back(Wide(rest.substr(0, end)));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }

  QuietLog log;
  bool templateParses = false;
  bool setParses = false;
  vex::Pictrane job(log, "/out", [&](std::string& text, const fs::path& folder) {
    pugi::xml_document doc;
    setParses = Parses(text, doc);
    return ReadJob(text, folder);
  });
  // No template: the built-in job of the strategy the first value gives.
  if (templateText.empty()) {
    job.SetScaleStrategy(values.empty() ? std::wstring(L"Crop") : values.front());
  } else {
    job.SetXMLText(Wide(templateText));
  }
  {
    pugi::xml_document doc;
    templateParses = Parses(fw::WideToUtf8(job.XMLText()), doc);
  }
  using Setter = void (vex::Pictrane::*)(std::wstring_view);
  static constexpr Setter kSetters[] = {
      &vex::Pictrane::SetImageFilePathIn,     &vex::Pictrane::SetImageFilePathOut,
      &vex::Pictrane::SetImageTargetWidth,    &vex::Pictrane::SetImageTargetHeight,
      &vex::Pictrane::SetImgeBkgndColor,      &vex::Pictrane::SetImageScaleStrategy,
      &vex::Pictrane::SetFrameBkgndColor,     &vex::Pictrane::SetTopFrame_SizePct,
      &vex::Pictrane::SetBottomFrame_SizePct, &vex::Pictrane::SetFrame_LineMax,
      &vex::Pictrane::SetLeftFrame_SizePct,   &vex::Pictrane::SetRightFrame_SizePct,
      &vex::Pictrane::SetFrameTextColor,      &vex::Pictrane::SetFrameText,
      &vex::Pictrane::SetGraphicFilepathIn,
  };
  for (std::size_t i = 0; i < values.size() && i < std::size(kSetters); ++i) {
    (job.*kSetters[i])(values[i]);
  }
  (void)job.AddClassificationFrame();
  (void)job.GetScaleStrategy();
  if (templateText.empty() && templateParses && !setParses) std::abort();
  return 0;
}
