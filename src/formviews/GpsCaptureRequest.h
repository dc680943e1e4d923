// The record of one GPS capture, handed from the form entry window to the capture worker and
// back (GpsCaptureWorker.h).
#pragma once

#include <cstdint>
#include <string>

// What the capture was asked and what it found; owned by whoever holds it last.
struct GpsCaptureRequest {
  // 0 success, else the id of the failure's text (kNoData, kNoDevice).
  static constexpr std::uint16_t kNoData = 6801;
  static constexpr std::uint16_t kNoDevice = 6802;

  std::uint16_t result = 0;
  std::wstring mgrs;       // at most 16 characters; empty on failure
  std::wstring latitude;   // empty on failure
  std::wstring longitude;  // empty on failure
  int buttonIndex = -1;
  // In: the configured ports and the degree sign of the texts.
  int staticPort = 0;
  int dynaPort = 0;
  std::wstring degreeSign;
  // Out: the port the scan found (to be stored as the dynamic port); 0 when no scan found one.
  int foundPort = 0;
};
