// The options of a rasterizer request for an image, as the JSON object the rasterizer pages read:
// the image's context, size, margin, unit of measure, resolution, what it includes and the view
// it frames. Numbers in the texts are written in the C locale.
#pragma once

#include <string>

#include "foundation/JsonUtil.h"

// The request options of a fitted image: width and height clamped to 600..2400 and the box
// shrunk to the aspect of the given size; viewKey only when not -1.
void makeImageRequestOptions(JsonDocument& document, const std::wstring& context,
                             bool includeAttachments, bool includeFieldMeasurements, int width,
                             int height, int margin, const std::wstring& uom, int resolutionPixels,
                             int viewKey);

// The request options of an image measured in inches: width, height and margin as "N in" with
// six decimals; viewKey only when not -1.
void makeImageRequestOptionsInches(JsonDocument& document, const std::wstring& context,
                                   bool includeAttachments, bool includeFieldMeasurements,
                                   double width, double height, double margin,
                                   const std::wstring& uom, int resolutionPixels,
                                   const std::wstring& resolutionUnit, int viewKey);

// The request options of an image measured in pixels, in the given format; viewKey only when
// not -1.
void makeImageRequestOptionsPixels(JsonDocument& document, const std::wstring& context,
                                   bool includeAttachments, bool includeFieldMeasurements,
                                   int width, int height, int margin, const std::wstring& uom,
                                   int resolutionPixels, const std::wstring& format, int viewKey);
