// An editor window for benchmarks: a client area of the given size that only counts the rects
// it is asked to repaint and ignores every other request.
#pragma once

#include <cstdint>

#include "model/cmd/EditorServices.h"

class BenchWindow : public EditorWindow {
 public:
  BenchWindow(int width, int height) : width_(width), height_(height) {}

  void InvalidateDeviceRect(const fw::Rect&, bool) override { ++rects; }
  void InvalidateAll() override {}
  void UpdateWindow() override {}
  [[nodiscard]] fw::Rect Qry_ClientRect() const override { return {0, 0, width_, height_}; }
  void LockUpdates(bool) override {}
  fw::DeviceContext* Qry_FramePrinterDC() override { return nullptr; }
  void SetCapture() override {}
  void ReleaseCapture() override {}
  [[nodiscard]] bool Qry_HasCapture() const override { return false; }
  void PostCommand(std::uint32_t) override {}
  void PostZoomToRect(const LRect&) override {}
  void PostScroll(bool, int) override {}
  bool Qry_CursorClientPos(fw::Point&) const override { return false; }
  void CentreOn(const SPoint&) override {}
  void SetFocus() override {}

  long rects = 0;

 private:
  int width_;
  int height_;
};
