// The case-server request of the command line: View and CheckOut download the case into the
// local cache and open it, CheckIn uploads the local copy and checks it in, Cancel drops it.
#include "app/CaseServerRequest.h"

#include <string>
#include <vector>

#include "app/DravelinApp.h"
#include "app/UrlProtocol.h"
#include "cloud/DravelinCloud.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"

namespace app {

// Builds the local name from formset and incident, so formset Lab and incident 42 give Lab_42 plus
// the extension of the server path's file name. Answers empty when the name or the resulting path
// is refused; no folder is created here.
std::optional<CaseCachePaths> ComposeCaseCachePaths(const std::wstring& userDataFolder,
                                                    int operation, const std::wstring& formsetName,
                                                    const std::wstring& incidentName,
                                                    const std::wstring& dravelinFilepath) {
  CaseCachePaths paths;
  paths.cacheFolder = userDataFolder + L"\\Explorer";
  paths.viewFolder = paths.cacheFolder + L"\\ViewOnly";
  paths.localFileName = formsetName + L"_" + incidentName +
                        FileUtil::GetExtension(FileUtil::GetFileName(dravelinFilepath));
  // Cleaning runs on a copy, and a name it would change is refused rather than replaced, since the
  // local file would otherwise stop matching its formset and incident.
  std::wstring checked = paths.localFileName;
  if (!UrlProtocol::CleanLocalFileName(checked) || checked != paths.localFileName) return {};
  // CheckIn and Cancel resolve to the same folder as CheckOut, which is how they find the copy it
  // downloaded; View copies stay apart from them.
  const std::wstring& folder =
      operation == CDravelinCloud::kView ? paths.viewFolder : paths.cacheFolder;
  paths.localPath = folder + L"\\" + paths.localFileName;
  // The name check alone does not settle the location, so the joined path is tested too.
  if (!UrlProtocol::IsDirectlyInFolder(folder, paths.localPath)) return {};
  return paths;
}

}  // namespace app

namespace {

constexpr const char* kScope = "CDravelinApp::ProcessQXRequest";

// The response lines without the line end after the last one.
std::wstring ResponseText(const CDravelinCloud& client) {
  // Text ending in two line ends loses both, line ends inside it stay, and a response of line ends
  // alone becomes empty, which DownloadFailureText tests for.
  std::wstring text = client.GetResponseText();
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  return text;
}

// A failed download's message: that it failed, the local copy it kept (if there is one), then
// the server's response.
std::wstring DownloadFailureText(const CDravelinCloud& client, const std::wstring& localPath) {
  std::wstring text = L"The case could not be downloaded from the case server.";
  if (FileUtil::FileExists(localPath))
    text += L" The local copy is kept unchanged: " + fw::ShownPath(localPath);
  const std::wstring response = ResponseText(client);
  if (!response.empty()) text += L"\r\n" + response;
  return text;
}

}  // namespace

// View and CheckOut leave the switch for the shared download below, while the other operations
// return inside it. A failed upload or check-in is shown to the user and still answers true; false
// means a refused path, a failed download or a file missing afterwards.
bool CDravelinApp::ProcessQXRequest() {
  CDravelinCloud& client = Cloud();
  const int operation = client.CmdLineOperation();
  const std::optional<app::CaseCachePaths> composed = app::ComposeCaseCachePaths(
      GetGlobals().Globals().userDataFolder, operation, client.FormsetName(), client.IncidentName(),
      client.DravelinFilepath());
  if (!composed) {
    const std::wstring text = L"The case-server request does not name a valid local file: " +
                              client.FormsetName() + L"_" + client.IncidentName();
    KLOG(Log::kFtl, kScope, text);
    (void)DisplayMessageText(text, fw::kMbIconError);
    return false;
  }
  const app::CaseCachePaths& paths = *composed;
  const std::wstring& localPath = paths.localPath;
  // The server keeps its own file name, which can differ from the formset and incident name used
  // locally, so upload and check-in use this one.
  const std::wstring serverFileName = FileUtil::GetFileName(client.DravelinFilepath());
  switch (operation) {
    case CDravelinCloud::kView:
      KLOG(Log::kInf, kScope, "Setting ViewOnly");
      (void)FileUtil::EnsureDir(paths.viewFolder);
      KLOG(Log::kInf, kScope,
           L"Performing View operation for dravelin: " << fw::ShownPath(localPath));
      break;
    case CDravelinCloud::kCheckOut:
      (void)FileUtil::EnsureDir(paths.cacheFolder);
      KLOG(Log::kInf, kScope,
           L"Performing Checkout operation for dravelin: " << fw::ShownPath(localPath));
      break;
    case CDravelinCloud::kCheckIn: {
      const std::wstring remotePath = client.UploadFilepath() + serverFileName;
      (void)FileUtil::EnsureDir(paths.cacheFolder);
      // Upload, check-in and removal must keep this order: either failure returns before the
      // removal, so the local copy with its edits survives.
      if (!client.UploadFileFTP(localPath, remotePath)) {
        (void)DisplayMessageText(
            fw::StringTable::Load(ids::strings::kFtpUploadFailed) + ResponseText(client),
            fw::kMbIconError);
        return true;
      }
      if (!client.CheckInDravelin(client.CaseGuid(), serverFileName)) {
        (void)DisplayMessageText(
            fw::StringTable::Load(ids::strings::kUnableToCheckIn) + ResponseText(client),
            fw::kMbIconError);
        return true;
      }
      (void)FileUtil::Remove(localPath, true);
      KLOG(Log::kInf, kScope,
           L"Performing Checkin operation for dravelin: " << fw::ShownPath(localPath));
      return true;
    }
    // Only the local copy is dropped here, with no call to the server, and a copy already gone
    // counts as done.
    case CDravelinCloud::kCancel:
      if (FileUtil::FileExists(localPath)) (void)FileUtil::Remove(localPath, true);
      KLOG(Log::kInf, kScope,
           L"Performing Cancel Checkout operation for dravelin: " << fw::ShownPath(localPath));
      return true;
    default:
      return true;
  }
  // The download replaces an earlier copy only once the new case is in place beside it: a copy
  // may hold edits never checked in.
  if (!client.DownloadFileGET(localPath, client.DravelinFilepath())) {
    (void)DisplayMessageText(DownloadFailureText(client, localPath), fw::kMbIconError);
    KLOG(Log::kFtl, kScope, L"Dravelin download failed for case: " << client.CaseGuid());
    return false;
  }
  KLOG(Log::kInf, kScope, L"Dravelin download succeeded for case: " << client.CaseGuid());
  if (!FileUtil::FileExists(localPath)) {
    (void)DisplayMessageText(
        fw::StringTable::LoadFormat(ids::strings::kDravelinNotInCache, {fw::ShownPath(localPath)}),
        fw::kMbIconError);
    return false;
  }
  // Set only once the file is known to exist, and only for View and CheckOut; CheckIn and Cancel
  // leave the earlier value.
  shellFileName = localPath;
  return true;
}
