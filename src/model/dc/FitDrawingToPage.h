// The zoom that fits a drawing on the print box page of a device.
#pragma once

class kDrawing;
class kScale;
class kShape;
namespace fw {
class DeviceContext;
}

// The page is the drawing's properties 1008 (width) and 1009 (height) in inches when both are
// numbers of at least 1.5, else the print box of the settings store. The drawing's bounding
// rectangle is fitted onto that page on the device; the answer is 1 / the zoom that takes, or 1
// when the drawing has no extent. The device's state is the same afterwards.
[[nodiscard]] double FitDrawingToPage(const kShape& drawing, const kScale& scale,
                                      fw::DeviceContext& device);
// The same for a drawing on its own scale.
[[nodiscard]] double FitDrawingToPage(const kDrawing& drawing, fw::DeviceContext& device);
