// The framing job of one image: setters, token replacement, the built-in job and the run.
#include "vexslide/framer/Pictrane.h"

#include <exception>
#include <utility>

#include "fw/core/Text.h"
#include "vexslide/framer/JobXml.h"
#include "vexslide/framer/ProcessImages.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RunLog.h"

namespace vex {

namespace {

// Keeps one job text and changes it in two ways: setters replace token words in a template given
// through SetXMLText, and SetScaleStrategy discards the text and builds a new one from the values
// kept so far. The built text holds values, not token words, so setters meant for the built-in job
// must be called before SetScaleStrategy. AddClassificationFrame then passes the text to the
// processor as UTF-8, takes back what the processor left in it, and logs any failure.
constexpr std::wstring_view kSchemaInstance = L"http://www.w3.org/2001/XMLSchema-instance";
// Written into the job as an attribute value; this code does not open the path.
constexpr std::wstring_view kSchemaLocation = L"C:\\dev\\dev-trunk\\xml\\Pictrane.xsd";

// The message after "<code> (Pictrane.DLL) "; empty for codes without a second line.
std::wstring_view CodeMessage(std::int32_t code) {
  // Job and value refusals fall to the default and so get no second log line.
  switch (code) {
    case kFramerStreamCreate:
      return L" Error Creating Stream";
    case kFramerStreamError:
      return L" Stream Operation Error";
    case kFramerInvalidImage:
      return L" Invalid Image.";
    case kFramerInvalidGraphic:
      return L" Invalid Graphic: ";
    case kFramerWriteError:
      return L" Error Writing Output Image: ";
    case kFramerInvalidRgb:
      return L" Invalid RBG";
    case kFramerTextTooLong:
      return L" Text Too Long: ";
    default:
      return {};
  }
}

// number + " (" + source + ") " + description + "Error Line: 0".
std::wstring CallFailureText(const VexError& error) {
  return std::to_wstring(error.Number()) + L" (" + error.Source() + L") " + error.Description() +
         L"Error Line: 0";
}

// The settings every band shares after its colour and size.
void BandSize(JobXml& xml, std::wstring_view color, std::wstring_view size) {
  // With minimum and maximum both 0, the percentage alone sets the size, as a maximum of 0 means
  // no limit.
  xml.Element(L"BkgndColor", color);
  xml.Element(L"LineMax", L"1");
  xml.Element(L"SizePct", size);
  xml.Element(L"SizePxlMin", L"0");
  xml.Element(L"SizePxlMax", L"0");
  xml.Element(L"TruncType", L"EllipseChar");
}

void TextPlacement(JobXml& xml, std::wstring_view margin) {
  xml.Element(L"MarginPct", margin);
  xml.Element(L"TextColor", L"255,255,255");
  xml.Element(L"HorizOrientation", L"Center");
  xml.Element(L"VertOrientation", L"Center");
}

}  // namespace

Pictrane::Pictrane(RunLog& log, std::filesystem::path outputFolder)
    : Pictrane(log, std::move(outputFolder), &PictraneInt_ProcessImages) {}

Pictrane::Pictrane(RunLog& log, std::filesystem::path outputFolder, Processor process)
    : log_(log), outputFolder_(std::move(outputFolder)), process_(std::move(process)) {}

// Leaves the kept values alone. A later SetScaleStrategy overwrites this text.
void Pictrane::SetXMLText(std::wstring_view strValue) { xml_ = strValue; }

void Pictrane::SetScaleStrategy(std::wstring_view strValue) {
  scaleStrategy_ = strValue;
  BuildXMLText();
}

void Pictrane::SetImageFilePathIn(std::wstring_view strValue) {
  // Kept unescaped, because ReplaceToken and JobXml::Element each escape on the way into the job.
  pathIn_ = strValue;
  ReplaceToken(L"Image_ImageFilepathIn", strValue);
}

void Pictrane::SetImageFilePathOut(std::wstring_view strValue) {
  pathOut_ = strValue;
  ReplaceToken(L"Image_ImageFilepathOut", strValue);
}

void Pictrane::SetImageTargetWidth(std::wstring_view strValue) {
  targetWidth_ = strValue;
  ReplaceToken(L"Image_TargetWidth", strValue);
}

void Pictrane::SetImageTargetHeight(std::wstring_view strValue) {
  targetHeight_ = strValue;
  ReplaceToken(L"Image_TargetHeight", strValue);
}

void Pictrane::SetImgeBkgndColor(std::wstring_view strValue) {
  // Not kept: the built-in job always writes 0,0,0 as its image background.
  ReplaceToken(L"Image_BkgndColor", strValue);
}

void Pictrane::SetImageScaleStrategy(std::wstring_view strValue) {
  ReplaceToken(L"Image_ScaleStrategy", strValue);
}

void Pictrane::SetFrameBkgndColor(std::wstring_view strValue) {
  frameBkgndColor_ = strValue;
  // The literal "255,0,0" is treated as a token too, so that colour is replaced wherever it occurs
  // in the job.
  for (const std::wstring_view token : {L"Frame_BkgndColor", L"255,0,0", L"FrameLeft_BkgndColor",
                                        L"FrameRight_BkgndColor", L"FrameBottom_BkgndColor"}) {
    ReplaceToken(token, strValue);
  }
}

void Pictrane::SetTopFrame_SizePct(std::wstring_view strValue) {
  topSize_ = strValue;
  ReplaceToken(L"TopFrame_SizePct", strValue);
}

void Pictrane::SetBottomFrame_SizePct(std::wstring_view strValue) {
  bottomSize_ = strValue;
  ReplaceToken(L"BottomFrame_SizePct", strValue);
}

void Pictrane::SetFrame_LineMax(std::wstring_view strValue) {
  // Works on templates only; the built-in job always writes a LineMax of 1.
  ReplaceToken(L"Frame_LineMax", strValue);
}

void Pictrane::SetLeftFrame_SizePct(std::wstring_view strValue) {
  // Not kept either: the built-in side bands use the bottom band's size.
  ReplaceToken(L"LeftFrame_SizePct", strValue);
}

void Pictrane::SetRightFrame_SizePct(std::wstring_view strValue) {
  ReplaceToken(L"RightFrame_SizePct", strValue);
}

void Pictrane::SetFrameTextColor(std::wstring_view /*strValue*/) {}

void Pictrane::SetFrameText(std::wstring_view strValue) {
  frameText_ = XmlEscape(strValue);
  // Already escaped: goes in as it is.
  xml_ = ReplaceText(xml_, L"Frame_Text", frameText_);
}

void Pictrane::SetGraphicFilepathIn(std::wstring_view strValue) {
  graphicPath_ = strValue;
  ReplaceToken(L"Frame_GraphicFilepathIn", strValue);
}

std::int32_t Pictrane::AddClassificationFrame() {
  std::int32_t code = 0;
  try {
    std::string job = fw::WideToUtf8(xml_);
    code = process_(job, outputFolder_);
    // Stored before LogResult runs, so a failed job is logged as the processor left it. If the
    // processor throws, this line is skipped and xml_ keeps the text from before the call.
    xml_ = fw::Utf8ToWide(job);
  } catch (const VexError& error) {
    log_.LogProcessError(CallFailureText(error));
    return -1;
  } catch (const std::exception& error) {
    // Wrapped in a VexError only to give other exceptions the same log format.
    log_.LogProcessError(CallFailureText(VexError(kErrBadArgument, fw::Utf8ToWide(error.what()))));
    return -1;
  }
  LogResult(code);
  return code;
}

std::wstring Pictrane::GetScaleStrategy() const {
  // Searches for the exact text, so Resize, or Crop with blanks around it, is reported as "None".
  return xml_.find(L"<ScaleStrategy>Crop</ScaleStrategy>") != std::wstring::npos ? L"Crop"
                                                                                 : L"None";
}

void Pictrane::BuildXMLText() {
  JobXml xml;
  xml.Comment(L"Image job");
  xml.Open(L"Pictrane",
           {{L"xmlns:xsi", kSchemaInstance}, {L"xsi:noNamespaceSchemaLocation", kSchemaLocation}});
  xml.Element(L"ShowProgress", L"false");
  xml.Element(L"OpenExplorer", L"false");
  xml.Open(L"ImageList");
  xml.Open(L"Image");
  // A value not set yet gives an empty element. For the paths, sizes and strategy
  // ReadImageSettings refuses that, so they must be set first.
  xml.Element(L"ImageFilepathIn", pathIn_);
  xml.Element(L"ImageFilepathOut", pathOut_);
  xml.Element(L"FilepathUsesImageName", L"0");
  xml.Element(L"WriteMode", L"Overwrite");
  xml.Element(L"TargetWidth", targetWidth_);
  xml.Element(L"TargetHeight", targetHeight_);
  xml.Element(L"ScaleStrategy", scaleStrategy_);
  xml.Blank();
  xml.Element(L"ScaleDirection", L"Always");
  xml.Element(L"ScaleIncludesFrame", L"true");
  xml.Element(L"DPI", L"72");
  xml.Element(L"BkgndColor", L"0,0,0");
  xml.Empty(L"Watermark");

  xml.Open(L"Frame");
  xml.Element(L"Location", L"Top");
  xml.Element(L"GraphicFilepathIn", graphicPath_);
  xml.Element(L"GraphicPosition", L"Right");
  BandSize(xml, frameBkgndColor_, topSize_);
  // frameText_ was escaped by SetFrameText, so Element would escape it twice.
  xml.EscapedElement(L"Text", frameText_);
  TextPlacement(xml, L"10");
  xml.Close();

  xml.Open(L"Frame");
  xml.Element(L"Location", L"Bottom");
  // This band gets neither a graphic nor a Text element, so it shows as plain colour.
  xml.Element(L"GraphicPosition", L"None");
  BandSize(xml, frameBkgndColor_, bottomSize_);
  TextPlacement(xml, L"0");
  xml.Close();

  // The side bands take the bottom band's size.
  for (const std::wstring_view side : {L"Left", L"Right"}) {
    xml.Open(L"Frame");
    xml.Element(L"Location", side);
    // The elements left out here fall back to the reader's defaults, among them an empty text and
    // no graphic path.
    BandSize(xml, frameBkgndColor_, bottomSize_);
    xml.Close();
  }

  xml.Close();  // Image
  xml.Close();  // ImageList
  xml.Close();  // Pictrane
  // Text throws if an element is still open, so xml_ only changes once the job is complete.
  xml_ = xml.Text();
}

void Pictrane::ReplaceToken(std::wstring_view token, std::wstring_view value) {
  xml_ = ReplaceText(xml_, token, XmlEscape(value));
}

void Pictrane::LogResult(std::int32_t code) {
  if (code == kFramerOk) return;
  log_.LogProcessError(xml_);
  const std::wstring_view message = CodeMessage(code);
  if (!message.empty()) {
    // The number and the message's own leading blank give, for code 8, "8 (Pictrane.DLL)  Text Too
    // Long: ".
    log_.LogProcessError(std::to_wstring(code) + L" (Pictrane.DLL) " + std::wstring(message));
  }
}

}  // namespace vex
