// The form entry window's GPS button: 1787 starts a capture worker for the button; 1808 brings
// its request back, reports a failure and writes the position into the button's target items.
// A failed capture leaves the targets as they were.
#include <memory>
#include <string>

#include "forms/items/fiBtn.h"
#include "formviews/GpsCaptureLink.h"
#include "formviews/GpsCaptureWorker.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysCloud.h"

namespace {

namespace msg = fw::ui::msg;

// An empty load from the string table falls back to U+00B0, so the request never carries an empty
// degree sign.
std::wstring GpsDegreeSign() {
  std::wstring text = fw::StringTable::Load(ids::strings::kDegreeSign);
  return text.empty() ? std::wstring(L"\u00B0") : text;
}

}  // namespace

void kWndFormEntry::InstallGpsHandlers() {
  // The link is shared with every worker that is started, while its lambda holds the bare window
  // pointer.
  gpsLink_ = std::make_shared<GpsCaptureLink>(
      [this](std::intptr_t request) { return PostMessage(msg::kFormGpsResult, 0, request); });
  SetMessageHandler(msg::kFormGpsCapture,
                    [this](std::uintptr_t index, std::intptr_t) { return OnCaptureGps(index); });
  SetMessageHandler(msg::kFormGpsResult,
                    [this](std::uintptr_t, std::intptr_t request) { return OnGpsResult(request); });
}

void kWndFormEntry::CloseGpsCaptures() {
  // The link exists only once InstallGpsHandlers has run.
  if (gpsLink_) gpsLink_->Close();
}

std::intptr_t kWndFormEntry::OnCaptureGps(std::uintptr_t index) {
  FlushActivation();
  if (EditorAt(static_cast<int>(index)) == nullptr || m_pDrawing == nullptr) return 0;
  auto request = std::make_unique<GpsCaptureRequest>();
  // The request keeps the index, not the editor pointer, because RebuildAround may delete the
  // editors before the result arrives.
  request->buttonIndex = static_cast<int>(index);
  request->staticPort = setting::kGpsStaticPort.Get();
  request->dynaPort = setting::kGpsDynaPort.Get();
  request->degreeSign = GpsDegreeSign();
  static_cast<void>(GpsCaptureWorker::Start(std::move(request), gpsLink_));
  return 0;
}

std::intptr_t kWndFormEntry::OnGpsResult(std::intptr_t lParam) {
  // The message parameter becomes an owned request again, so each return below frees it.
  const std::unique_ptr<GpsCaptureRequest> request = gpsLink_->Take(lParam);
  if (request == nullptr) return 0;
  // The port is kept before the result is checked, so a failed capture that found a port still
  // updates the setting.
  if (request->foundPort > 0) setting::kGpsDynaPort.Set(request->foundPort);
  // A nonzero result is itself the string id of the reason. Result 0 with an empty latitude also
  // counts as a failure and reports kNoData.
  if (request->result != 0 || request->latitude.empty()) {
    const unsigned reason = request->result != 0 ? request->result : GpsCaptureRequest::kNoData;
    MessageText(fw::StringTable::LoadFormat(ids::strings::kGpsAcquisitionFailed,
                                            {fw::StringTable::Load(reason)}),
                fw::kMbIconError);
    return 0;
  }
  const feItem* button = EditorAt(request->buttonIndex);
  if (button == nullptr) return 0;
  // Only the first editor with the name, ignoring case, is written; an unknown name changes
  // nothing.
  const auto write = [this](const std::wstring& name, const std::wstring& text) {
    for (const auto& editor : editors_) {
      if (!fw::EqualsNoCase(editor->Name(), name)) continue;
      editor->SetText(text);
      editor->PostValue(true);
      return;
    }
  };
  const std::wstring mgrs = button->GetItemProperty(fiBtn::kPropBtnDestGpsMgrs);
  if (!mgrs.empty()) write(mgrs, request->mgrs);
  const std::wstring latitude = button->GetItemProperty(fiBtn::kPropBtnDestGpsLat);
  const std::wstring longitude = button->GetItemProperty(fiBtn::kPropBtnDestGpsLong);
  // Latitude and longitude are written as a pair: a button that names just one of them gets
  // neither. The MGRS target does not depend on them.
  if (!latitude.empty() && !longitude.empty()) {
    write(latitude, request->latitude);
    write(longitude, request->longitude);
  }
  return 0;
}
