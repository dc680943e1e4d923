// The SVG editor host view's pictures and places: importing a picture file into the diagram,
// the case location and the diagram location with their ribbon labels.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonEntry.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "frame/RibbonAccess.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/CommandState.h"
#include "model/cmd/EditorServices.h"
#include "fw/ui/RibbonItems.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/ui/FilePrompt.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorHostView";
namespace cmd = ids::commands;

// These three document properties make up the case location and are written or cleared together.
// An empty description counts as "no location" for the commands below.
constexpr std::uint16_t kPropLatitude = 34;
constexpr std::uint16_t kPropLongitude = 35;
constexpr std::uint16_t kPropLocationDescription = 40;

// The picture kinds the page takes: JPEG, PNG and GIF in their depths.
constexpr unsigned kAcceptedKinds[] = {1, 2, 3, 4, 5, 15, 21, 29, 30};

// Uses the application object when there is one, otherwise a plain message box, so the text is
// shown either way.
int ShowMessage(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  return fw::MessageBox::Show(text, flags);
}

// "%f" in the C locale.
std::wstring FixedText(double value) {
  char buffer[64];
  // Six decimals are written each time, so 59.9 becomes "59.900000". ApplyCaseLocation compares
  // coordinates as texts and depends on one number having one spelling. The size limit makes
  // snprintf cut off a huge value instead of writing past the buffer.
  std::snprintf(buffer, sizeof buffer, "%f", value);
  std::wstring text;
  for (const char* c = buffer; *c != '\0'; ++c) text.push_back(static_cast<wchar_t>(*c));
  return text;
}

// A text that is no number counts as 0.0, so an empty property still gives a complete location
// record.
double TextNumber(const std::wstring& text) {
  return CSvgEditorManager::LocationNumber(text).value_or(0.0);
}

std::wstring LocationRecord(double latitude, double longitude, const std::wstring& description) {
  return JsonUtil::EntriesToString(
      {{L"latitude", latitude}, {L"longitude", longitude}, {L"description", description}});
}

// Needed for text that goes into the ribbon's markup, where a raw ampersand or angle bracket would
// break the parsing. The input is read once, character by character, so the ampersands this writes
// are not escaped again. "Q&A" grows from 3 to 7 characters, so the reserved size is a lower
// bound.
std::wstring EscapeMarkup(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    switch (c) {
      case L'&':
        out += L"&amp;";
        break;
      case L'<':
        out += L"&lt;";
        break;
      case L'>':
        out += L"&gt;";
        break;
      case L'\'':
        out += L"&apos;";
        break;
      case L'"':
        out += L"&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

// Couples the picture and location commands to their handlers. The update handlers do more than
// enable the buttons: the two for setting a location also refresh the matching ribbon label, so
// the labels follow the stored descriptions without a separate notification.
void CSvgEditorHostView::InstallPictureAndLocationCommands() {
  fw::ui::CommandRouter& commands = Commands();
  commands.On(cmd::kInsertImage, [this](unsigned) { OnImageImport(); });
  // Only the request is sent here. The document changes when onDravelinLocationSet receives the
  // answer.
  commands.On(cmd::kSetCaseLocation, [this](unsigned) { proxy_.requestDravelinLocation(); });
  commands.OnUpdate(cmd::kSetCaseLocation, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = true;
    if (const CDravelinDoc* doc = GetDravelinDoc())
      UpdateLocationLabel(cmd::kDravelinLocationLabel, doc->GetProperty(kPropLocationDescription));
  });
  // Clears the case location in the document and blanks its label. The diagram's own location is
  // not touched; kClearDiagramLocation does that.
  commands.On(cmd::kClearCaseLocation, [this](unsigned) {
    if (CDravelinDoc* doc = GetDravelinDoc()) {
      for (const std::uint16_t id : {kPropLatitude, kPropLongitude, kPropLocationDescription})
        doc->SetProperty(id, L"");
    }
    UpdateLocationLabel(cmd::kDravelinLocationLabel, L"");
  });
  commands.OnUpdate(cmd::kClearCaseLocation, [this](unsigned, fw::ui::CommandState& state) {
    const CDravelinDoc* doc = GetDravelinDoc();
    // There is something to clear only while a description is stored. Coordinates without a
    // description leave the command disabled.
    state.enabled = doc != nullptr && !doc->GetProperty(kPropLocationDescription).empty();
  });
  commands.On(cmd::kSetDiagramLocation, [this](unsigned) { proxy_.requestLocation(); });
  commands.OnUpdate(cmd::kSetDiagramLocation, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = true;
    UpdateLocationLabel(cmd::kDiagramLocationLabel, mapDescription_);
  });
  // The page loses its map and its location, and then the view's copies are emptied. Emptying
  // mapDescription_ disables this command at its next update and lets ApplyCaseLocation give the
  // diagram a case location again.
  commands.On(cmd::kClearDiagramLocation, [this](unsigned) {
    UpdateLocationLabel(cmd::kDiagramLocationLabel, L"");
    proxy_.removeMap();
    proxy_.setLocation(L"");
    mapLatitude_.clear();
    mapLongitude_.clear();
    mapDescription_.clear();
    mapServicesChanged_ = true;
  });
  commands.OnUpdate(cmd::kClearDiagramLocation, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = !mapDescription_.empty();
  });
}

// ---- Pictures ----

void CSvgEditorHostView::OnImageImport() {
  const CDravelinDoc* doc = GetDravelinDoc();
  // A read-only document refuses the import before any dialog appears. A view without a document
  // goes on.
  if (doc != nullptr && doc->IsReadOnly()) return;
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PrimeFileDialog();
  FilePromptRequest request;
  request.open = true;
  request.title = fw::StringTable::Load(ids::strings::kImportImageTitle);
  request.filters =
      FilePrompt::ParseFilters(fw::StringTable::Load(ids::strings::kImportImageFilter));
  request.defaultExtension = fw::StringTable::Load(ids::strings::kFormImageDefaultExt);
  if (!FilePrompt::Show(request)) return;
  ImportPicture(request.fileName);
}

// Picks the size in which a picture is sent. Up to kPictureMaxPixels the size is unchanged. Above
// it, the longer side becomes kPictureSide and the other shrinks by the same factor: a picture
// twice as wide as high ends up kPictureSide wide and half of that high.
void CSvgEditorHostView::PictureSendSize(std::uint32_t width, std::uint32_t height,
                                         std::uint32_t& outWidth, std::uint32_t& outHeight) {
  outWidth = width;
  outHeight = height;
  // A 64-bit product: 70000 x 70000 does not wrap.
  if (static_cast<std::uint64_t>(width) * height <= kPictureMaxPixels) return;
  const double factor = static_cast<double>(std::max(width, height)) / kPictureSide;
  outWidth = static_cast<std::uint32_t>(std::lround(width / factor));
  outHeight = static_cast<std::uint32_t>(std::lround(height / factor));
}

// Loads, checks, shrinks and encodes a picture, in that order. The width and height handed back
// are those of the file, even when the encoded picture is smaller. They are not set if the file
// does not load or its kind is not accepted, so use them after kOk.
CSvgEditorHostView::PictureResult CSvgEditorHostView::PreparePicture(const std::wstring& path,
                                                                     std::wstring& dataUrl,
                                                                     std::uint32_t& width,
                                                                     std::uint32_t& height,
                                                                     unsigned& code) {
  dataUrl.clear();
  code = 0;
  CISImageEx image;
  if (image.LoadFromFile(path, CISImageEx::GetFileTypeFromFile(path)) != CISImageEx::kOk)
    return PictureResult::kUnsupported;
  // Read once after loading; the same kind is used for the acceptance test and for the encoding at
  // the end.
  const unsigned kind = image.m_nFileType;
  if (std::find(std::begin(kAcceptedKinds), std::end(kAcceptedKinds), kind) ==
      std::end(kAcceptedKinds))
    return PictureResult::kUnsupported;
  width = image.GetWidth();
  height = image.GetHeight();
  std::uint32_t sendWidth = 0;
  std::uint32_t sendHeight = 0;
  PictureSendSize(width, height, sendWidth, sendHeight);
  // Resizing is skipped when the size fits, so small pictures keep their pixels. After
  // kResizeFailed, code holds what Resize returned, which ImportPicture puts into its message.
  if (sendWidth != width || sendHeight != height) {
    code = image.Resize(sendWidth, sendHeight);
    if (code != CISImageEx::kOk) return PictureResult::kResizeFailed;
  }
  if (image.ToDataUrl(kind, true, dataUrl) != CISImageEx::kOk || dataUrl.empty())
    return PictureResult::kUnsupported;
  return PictureResult::kOk;
}

void CSvgEditorHostView::ImportPicture(const std::wstring& path) {
  const WaitCursorScope wait;
  std::wstring dataUrl;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  unsigned code = 0;
  switch (PreparePicture(path, dataUrl, width, height, code)) {
    case PictureResult::kOk:
      // The page gets the file's original size together with data that may have been reduced, so
      // the picture's intended size survives the shrinking.
      proxy_.imageImport(dataUrl, static_cast<int>(width), static_cast<int>(height));
      return;
    case PictureResult::kResizeFailed: {
      const std::wstring text =
          fw::StringTable::LoadFormat(ids::strings::kImageResizeFailed, {std::to_wstring(code)});
      KLOG(Log::kErr, kScope, fw::WideToUtf8(text));
      ShowMessage(text, fw::kMbIconError);
      return;
    }
    case PictureResult::kUnsupported:
      // A kind the page cannot show, or one that does not encode, is named to the user like
      // one that does not load.
      ShowMessage(fw::StringTable::Load(ids::strings::kUnsupportedImageType), fw::kMbOk);
      return;
  }
}

// ---- Locations ----

void CSvgEditorHostView::onDravelinLocationSet(const std::wstring& argument) {
  CDravelinDoc* doc = GetDravelinDoc();
  std::wstring description;
  if (doc != nullptr && argument.empty()) {
    for (const std::uint16_t id : {kPropLatitude, kPropLongitude, kPropLocationDescription})
      doc->SetProperty(id, L"");
  } else if (doc != nullptr) {
    JsonDocument json;
    if (JsonUtil::Parse(argument, json)) {
      const std::wstring latitude = FixedText(JsonUtil::GetDouble(json, L"latitude", 0));
      const std::wstring longitude = FixedText(JsonUtil::GetDouble(json, L"longitude", 0));
      description = JsonUtil::GetString(json, L"description", L"");
      // The old coordinates must be read before the new ones overwrite them: they are how a view
      // tells whether its diagram was still at the previous case location.
      const std::wstring oldLatitude = doc->GetProperty(kPropLatitude);
      const std::wstring oldLongitude = doc->GetProperty(kPropLongitude);
      doc->SetProperty(kPropLatitude, latitude);
      doc->SetProperty(kPropLongitude, longitude);
      doc->SetProperty(kPropLocationDescription, description);
      // WAITS(scripting): the form script's "UpdateLoc" is told of the new location.
      static std::atomic<bool> logged{false};
      Log::NotAvailableOnce(logged, "CSvgEditorHostView::onDravelinLocationSet",
                            "the form script's location update");
      manager_.ForEachReadyView([&](std::int32_t, CSvgEditorHostView& view) {
        view.ApplyCaseLocation(latitude, longitude, description, oldLatitude, oldLongitude);
      });
    }
  }
  UpdateLocationLabel(cmd::kDravelinLocationLabel, description);
}

// A diagram follows the case only if it has no described location or still stands at the old case
// coordinates. If the case moves from 10.000000/20.000000 to 11.000000/20.000000, a described
// diagram at 10.000000/20.000000 moves along, while one at 12.000000/20.000000 keeps its place.
void CSvgEditorHostView::ApplyCaseLocation(const std::wstring& latitude,
                                           const std::wstring& longitude,
                                           const std::wstring& description,
                                           const std::wstring& oldLatitude,
                                           const std::wstring& oldLongitude) {
  if (!mapDescription_.empty() && (mapLatitude_ != oldLatitude || mapLongitude_ != oldLongitude))
    return;
  mapDescription_ = description;
  proxy_.setLocation(LocationRecord(TextNumber(latitude), TextNumber(longitude), description));
}

// Mirrors the page's diagram location in the view; nothing is sent back to the page. An argument
// that does not parse leaves the earlier location, while a record without a coordinate stores that
// one as "0.000000".
void CSvgEditorHostView::onMapLocationSet(const std::wstring& argument) {
  if (argument.empty()) {
    mapLatitude_.clear();
    mapLongitude_.clear();
    mapDescription_.clear();
    return;
  }
  JsonDocument json;
  if (!JsonUtil::Parse(argument, json)) return;
  mapLatitude_ = FixedText(JsonUtil::GetDouble(json, L"latitude", 0));
  mapLongitude_ = FixedText(JsonUtil::GetDouble(json, L"longitude", 0));
  mapDescription_ = JsonUtil::GetString(json, L"description", L"");
}

// Both forms pass their text through EscapeMarkup, because the description is free text and the
// prompt is a loaded string. An empty text yields the italic prompt to set a location; other text
// is bold and wraps at a width of 100.
std::wstring CSvgEditorHostView::LocationMarkup(const std::wstring& text) {
  if (text.empty()) {
    return L"<TextBlock TextAlignment='Center'><Italic><Run Foreground='#5d5d5d'>" +
           EscapeMarkup(fw::StringTable::Load(ids::strings::kRibbonSetLocation)) +
           L"</Run></Italic></TextBlock>";
  }
  return L"<TextBlock TextAlignment='Center' TextWrapping='Wrap' MaxWidth='100'><Bold><Run "
         L"Foreground='#222f5b'>" +
         EscapeMarkup(text) + L"</Run></Bold></TextBlock>";
}

void CSvgEditorHostView::UpdateLocationLabel(unsigned command, const std::wstring& text) {
  // Remembered before the ribbon is looked at, so the case label's text is kept even when there is
  // no markup label to show it. The diagram's text needs no copy here, as mapDescription_ holds
  // it.
  if (command == cmd::kDravelinLocationLabel) locationLabel_ = text;
  fw::ui::RibbonItem* label = RibbonControl(command);
  if (!ribbon_access::IsMarkupLabel(label)) return;
  const std::wstring markup = LocationMarkup(text);
  // This runs from the command update handlers, so the caption and the visibility are set only
  // when they differ from what is shown.
  if (ribbon_access::Caption(label) != markup) ribbon_access::SetCaption(label, markup);
  // The test is true when the visibility is wrong: an empty text with a visible label compares
  // true with true and hides it, and a text with a hidden label compares false with false and
  // shows it.
  if (label->IsVisible() == text.empty()) label->SetVisible(!text.empty());
}

}  // namespace svg
