// Writer of large XML files.
#include "foundation/XmlWriter.h"

#include "foundation/Log.h"
#include "foundation/TempPathMaker.h"
#include "fw/core/PosixPath.h"

CXmlWriter::CXmlWriter() : doc_(std::make_unique<fw::XmlStreamWriter>()) {}

CXmlWriter::~CXmlWriter() = default;

bool CXmlWriter::Open(std::wstring& path) {
  if (path.empty()) {
    std::wstring error;
    if (!TempPathMaker::Make(path, L"_writer.xml", TempPathMaker::kShortLifetime, error)) {
      KLOG(Log::kErr, "CXmlWriter::Open",
           "Error: Failure to create temp file for CXmlWriter: " << error);
      return false;
    }
  }
  if (doc_->Open(path)) return true;
  KLOG(Log::kErr, "CXmlWriter::Open",
       "Error: Failure open CXmlWriter file: " << fw::ShownPath(path));
  return false;
}
