// The GPS capture of a form button, on a worker thread of its own: the receiver is looked for on
// the configured static port, then on the port found last time, then on every port from 1 to 16;
// the position it reports becomes a latitude, a longitude and an MGRS text. The request goes back
// to the asking window as a posted message while the window lives, else the worker frees it.
//
// Port numbers here count from 1 (the reader's port index plus one); 0 or less is unset. The
// worker touches no settings: the window reads the ports into the request and stores the port
// a scan found when the result arrives.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "formviews/GpsCaptureLink.h"
#include "formviews/GpsCaptureRequest.h"

class GpsCaptureWorker {
 public:
  // How long a probe lets an opened port deliver.
  static constexpr std::chrono::milliseconds kProbeWait{2000};
  // Ports 1 to 16 are scanned.
  static constexpr int kScanPorts = 16;

  // Runs Capture on a new thread and delivers the request through the link; false (the request
  // freed, the failure logged) when the thread cannot be made.
  static bool Start(std::unique_ptr<GpsCaptureRequest> request,
                    std::shared_ptr<GpsCaptureLink> link);
  // The capture itself on the calling thread: fills result, texts and foundPort. Captures run
  // one at a time (there is one receiver reader per process).
  static void Capture(GpsCaptureRequest& request);
  // Workers started and not yet finished.
  [[nodiscard]] static int Running();
  // Test seam: the probe's wait; zero restores kProbeWait.
  static void SetProbeWaitForTest(std::chrono::milliseconds wait);

  // "38°53.123 N": whole degrees, the sign, minutes with three decimals and the hemisphere of a
  // count of thousandths of a minute (negative for south or west).
  [[nodiscard]] static std::wstring PositionText(int thousandths, bool latitude,
                                                 const std::wstring& degreeSign);
};
