// The case as a picture for other programs. There is no embedding on this platform: the item
// draws the primary view of the case's first diagram at the "Server" print rectangle and offers
// it as one clipboard data object (an SVG picture, a PNG unless "RenderFormat" is 1, the saved
// case file as a link, the case itself in the program's format). Every verb opens the case in
// the program through the desktop's file association.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/EditorServices.h"

class CDravelinDoc;
class kDrawing;

namespace fw {
class Archive;
}

class CDravelinOleServerItem {
 public:
  // The verbs of the containers' protocol.
  static constexpr int kVerbPrimary = 0;
  static constexpr int kVerbShow = -1;
  static constexpr int kVerbOpen = -2;
  // The print rectangle's fallback in hundredths of a millimetre.
  static constexpr std::int32_t kDefaultSide = 12700;
  static constexpr std::int32_t kDefaultMargin = 508;
  // The clipboard types of the data object.
  static constexpr const wchar_t* kSvgType = L"image/svg+xml";
  static constexpr const wchar_t* kPngType = L"image/png";
  static constexpr const wchar_t* kUriListType = L"text/uri-list";

  // embedded: the item stands for the case itself (its Serialize writes the case); else for the
  // link to its saved file.
  CDravelinOleServerItem(CDravelinDoc& doc, bool embedded);

  // The "Server" print rectangle in hundredths of a millimetre: width and height both from
  // their lengths, or both 12700 when either is no length; the margin from its own, else 508.
  static void GetOlePrintRectangle(std::int32_t& width, std::int32_t& height, std::int32_t& margin);
  // A new diagram drawing showing the primary view of the first diagram as a picture on its
  // "Streets" layer, 6.5 inches wide; an empty one for an empty SVG text or an image that does
  // not load; null without a diagram or when the rasterizer fails (logged).
  [[nodiscard]] std::unique_ptr<kDrawing> CreateFromSvgDrawing() const;
  // The picture's size: the metafile picture's extent, else the print rectangle's size.
  void OnGetExtent(std::int32_t& width, std::int32_t& height) const;
  // The embedded item writes the case; a linked one nothing.
  void Serialize(fw::Archive& archive);
  // Every verb becomes the open verb; the case's saved file opens in the program.
  int OnDoVerb(int verb) const;
  [[nodiscard]] static int MapVerb(int /*verb*/) { return kVerbOpen; }
  // The data object: "image/svg+xml", "image/png" unless "RenderFormat" is 1, "text/uri-list"
  // when the case has a saved file, and the case in the program's clipboard format. Without a
  // drawing (no diagram, a failed rasterize) the pictures are left out.
  [[nodiscard]] std::vector<ClipboardItem> DataObject();

 private:
  CDravelinDoc& doc_;
  bool embedded_;
};
