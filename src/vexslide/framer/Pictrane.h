// The framing job of one image: the job text, built in (from the setters' values) or a
// template's (whose token words the setters replace), run by the in-process framer. Values
// enter the job XML-escaped; the job runs as UTF-8. The framer writes only into the output
// folder the job object was given. An object serves one image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vex {

class RunLog;

class Pictrane {
 public:
  // What runs a job: the framer's signature (job text in and back as UTF-8, the output folder).
  using Processor = std::function<std::int32_t(std::string&, const std::filesystem::path&)>;

  // log receives the lines of a failed job; outputFolder is the one folder the framer writes to.
  Pictrane(RunLog& log, std::filesystem::path outputFolder);
  // The same with another processor in place of the framer.
  Pictrane(RunLog& log, std::filesystem::path outputFolder, Processor process);

  // The job text, replaced whole.
  void SetXMLText(std::wstring_view strValue);
  // Keeps the strategy and writes the built-in job anew from the values kept so far.
  void SetScaleStrategy(std::wstring_view strValue);
  void SetImageFilePathIn(std::wstring_view strValue);
  void SetImageFilePathOut(std::wstring_view strValue);
  void SetImageTargetWidth(std::wstring_view strValue);
  void SetImageTargetHeight(std::wstring_view strValue);
  void SetImgeBkgndColor(std::wstring_view strValue);
  void SetImageScaleStrategy(std::wstring_view strValue);
  // Replaces "Frame_BkgndColor", "255,0,0", "FrameLeft_BkgndColor", "FrameRight_BkgndColor"
  // and "FrameBottom_BkgndColor", in this order.
  void SetFrameBkgndColor(std::wstring_view strValue);
  void SetTopFrame_SizePct(std::wstring_view strValue);
  void SetBottomFrame_SizePct(std::wstring_view strValue);
  void SetFrame_LineMax(std::wstring_view strValue);
  void SetLeftFrame_SizePct(std::wstring_view strValue);
  void SetRightFrame_SizePct(std::wstring_view strValue);
  // Changes nothing: the built-in job's text colour is fixed.
  void SetFrameTextColor(std::wstring_view strValue);
  // Kept XML-escaped ("&", "<", ">", "'", '"').
  void SetFrameText(std::wstring_view strValue);
  void SetGraphicFilepathIn(std::wstring_view strValue);

  // Runs the job: the framer's code (0 = the output image was written), or -1 when the call
  // itself failed. A code other than 0 writes the job text to the log, and 2 to 8 a second line
  // with the code's message.
  [[nodiscard]] std::int32_t AddClassificationFrame();
  // "Crop" when the job text holds "<ScaleStrategy>Crop</ScaleStrategy>", else "None".
  [[nodiscard]] std::wstring GetScaleStrategy() const;

  const std::wstring& XMLText() const { return xml_; }
  const std::wstring& FrameText() const { return frameText_; }

 private:
  void BuildXMLText();
  // Every occurrence of token replaced by the value, escaped.
  void ReplaceToken(std::wstring_view token, std::wstring_view value);
  void LogResult(std::int32_t code);

  RunLog& log_;
  std::filesystem::path outputFolder_;
  Processor process_;
  std::wstring xml_;
  std::wstring scaleStrategy_;
  std::wstring pathIn_;
  std::wstring pathOut_;
  std::wstring targetWidth_;
  std::wstring targetHeight_;
  std::wstring frameBkgndColor_;
  std::wstring topSize_;
  std::wstring bottomSize_;
  std::wstring frameText_;
  std::wstring graphicPath_;
};

}  // namespace vex
