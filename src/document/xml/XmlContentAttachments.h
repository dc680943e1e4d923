// The attachments of the XmlContent export: "Attachments"/"ImageList" with one "Image" per photo
// rendered with its annotations (resampled into the "ImageConversion_Xml" settings' square, saved
// to a temporary file and written as base64 "ImageBits" or, with delivery "file", as its path in
// "ImageFile"), and "Attachments"/"StreamList" with one "Stream" per other file (base64
// "StreamBits"). Each carries the items of its metadata form. Images that cannot be rendered,
// saved or read back are left out; so are files without bytes.
#pragma once

#include <map>
#include <string>

class CDravelinDoc;
class kDrawing;
class kWrkBk;
namespace fw {
class XmlDocument;
}

class XmlContentAttachments {
 public:
  using ErrorMap = std::map<std::wstring, std::wstring>;

  XmlContentAttachments(CDravelinDoc& doc, fw::XmlDocument& xml, const std::wstring& options,
                        ErrorMap& errors)
      : doc_(doc), xml_(xml), options_(options), errors_(errors) {}

  // Both start at the root's children; nothing is written without attachments of their kind.
  void WriteImages(const std::wstring& delivery);
  void WriteStreams();

 private:
  // Into the first "Attachments" of the root, made when there is none.
  void EnterAttachments();
  void WriteImage(kWrkBk& attachment, const std::wstring& guid, bool asFile);
  // The items of the image's metadata form at their paths inside "Image".
  void WriteImageMetadata(kWrkBk& attachment);
  void WriteMetadataItems(kDrawing& scene);
  void WriteStream(kWrkBk& attachment, const std::wstring& guid);

  CDravelinDoc& doc_;
  fw::XmlDocument& xml_;
  const std::wstring& options_;
  ErrorMap& errors_;
};
