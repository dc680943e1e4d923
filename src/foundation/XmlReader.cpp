// Reader of XML files and texts.
#include "foundation/XmlReader.h"

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"

namespace {

fw::XmlLimits ReaderLimits() {
  fw::XmlLimits limits;
  limits.refuseDocumentType = true;
  return limits;
}

}  // namespace

CXmlReader::CXmlReader() : doc_(ReaderLimits()) {}

bool CXmlReader::Open(std::wstring_view path) {
  if (doc_.Load(path)) return true;
  KLOG(Log::kErr, "CXmlReader::Open",
       "Error: Failure to open CXmlReader file: " << fw::ShownPath(path));
  return false;
}

bool CXmlReader::OpenString(std::wstring_view text) {
  if (doc_.SetDoc(text)) return true;
  KLOG(Log::kErr, "CXmlReader::OpenString", "Error: Failed to SetDoc on in-memory CMarkup");
  return false;
}
