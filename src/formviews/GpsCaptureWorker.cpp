// The GPS capture worker: the probes over the receiver reader, the port search and the texts of
// the position.
#include "formviews/GpsCaptureWorker.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "cloud/GpsReader.h"
#include "formviews/FormEditors.h"
#include "foundation/Log.h"

namespace {

std::atomic<int> running{0};
std::atomic<long long> probeWaitMs{0};

// One capture at a time: the reader is one per process.
std::mutex& CaptureMutex() {
  static std::mutex mutex;
  return mutex;
}

std::chrono::milliseconds ProbeWait() {
  const long long ms = probeWaitMs.load();
  return ms > 0 ? std::chrono::milliseconds(ms) : GpsCaptureWorker::kProbeWait;
}

// A count of thousandths of a minute that is a coordinate (the reader's codes lie far below).
bool IsCoordinate(int thousandths) {
  constexpr int kLimit = 180 * 60000;
  return thousandths >= -kLimit && thousandths <= kLimit;
}

// Opens the port (from 1), lets it deliver and holds what arrived; true with the reader running
// and held when a sentence arrived, else the reader is released and stopped.
bool Probe(cloud::GpsReceiver& gps, int port) {
  if (gps.Start(port - 1) < 0) return false;
  gps.SetParameter('3', cloud::kGpsGga);
  std::this_thread::sleep_for(ProbeWait());
  static_cast<void>(gps.IsActive());
  gps.Hold(1);
  std::string text;
  if (gps.GetField(0, text) > 0) return true;
  gps.Hold(0);
  gps.Stop();
  return false;
}

// Finds the receiver; true with the reader running and held.
bool FindReceiver(cloud::GpsReceiver& gps, GpsCaptureRequest& request) {
  if (request.staticPort > 0) {
    if (Probe(gps, request.staticPort)) return true;
    request.result = GpsCaptureRequest::kNoData;
  }
  if (request.dynaPort > 0) {
    request.result = 0;
    if (Probe(gps, request.dynaPort)) return true;
  }
  for (int port = 1; port <= GpsCaptureWorker::kScanPorts; ++port) {
    if (Probe(gps, port)) {
      request.foundPort = port;
      return true;
    }
  }
  request.result = GpsCaptureRequest::kNoDevice;
  return false;
}

}  // namespace

std::wstring GpsCaptureWorker::PositionText(int thousandths, bool latitude,
                                            const std::wstring& degreeSign) {
  const long long count = std::llabs(static_cast<long long>(thousandths));
  const long long minutes = count % 60000;
  std::wstring fraction = std::to_wstring(minutes % 1000);
  fraction.insert(0, 3 - fraction.size(), L'0');
  const wchar_t* hemisphere =
      latitude ? (thousandths < 0 ? L"S" : L"N") : (thousandths < 0 ? L"W" : L"E");
  return std::to_wstring(count / 60000) + degreeSign + std::to_wstring(minutes / 1000) + L"." +
         fraction + L" " + hemisphere;
}

void GpsCaptureWorker::Capture(GpsCaptureRequest& request) {
  std::lock_guard lock(CaptureMutex());
  cloud::GpsReceiver gps;
  request.result = 0;
  request.foundPort = 0;
  if (!FindReceiver(gps, request)) return;
  request.result = 0;
  const int latitude = gps.GetLatitude();
  const int longitude = gps.GetLongitude();
  if (IsCoordinate(latitude) && IsCoordinate(longitude)) {
    request.latitude = PositionText(latitude, true, request.degreeSign);
    request.longitude = PositionText(longitude, false, request.degreeSign);
    request.mgrs = MgrsText(latitude / 60000.0, longitude / 60000.0).substr(0, 16);
  } else {
    // Sentences came, but none with a position.
    request.result = GpsCaptureRequest::kNoData;
  }
  gps.Hold(0);
  gps.Stop();
}

bool GpsCaptureWorker::Start(std::unique_ptr<GpsCaptureRequest> request,
                             std::shared_ptr<GpsCaptureLink> link) {
  ++running;
  try {
    std::thread([request = std::move(request), link = std::move(link)]() mutable {
      Capture(*request);
      link->Deliver(std::move(request));
      --running;
    }).detach();
  } catch (const std::system_error& e) {
    --running;
    KLOG(Log::kErr, "GpsCaptureWorker::Start", e.what());
    return false;
  }
  return true;
}

int GpsCaptureWorker::Running() { return running.load(); }

void GpsCaptureWorker::SetProbeWaitForTest(std::chrono::milliseconds wait) {
  probeWaitMs = wait.count();
}
