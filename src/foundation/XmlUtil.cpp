// Single values read out of an XML document, SVG structure tests and path index rewriting.
#include "foundation/XmlUtil.h"

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/CNumber.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlStreamReader.h"

namespace XmlUtil {
namespace {

bool HasSvgExtension(std::wstring_view path) {
  return fw::EqualsNoCase(FileUtil::GetExtension(path), L".svg");
}

// The "msg" attribute of the "file_error" element of a result text.
std::wstring FileErrorReason(const std::wstring& result) {
  fw::XmlDocument doc;
  if (!doc.SetDoc(result) || !doc.FindElem(L"file_error")) return {};
  return doc.GetAttrib(L"msg");
}

}  // namespace

std::wstring ParseXmlString(fw::XmlDocument& doc, std::wstring_view path,
                            std::wstring_view defaultText, bool keepPosition) {
  if (keepPosition) doc.SavePos(L"XmlUtil::ParseXmlString");
  std::wstring text = doc.FindElem(path) ? doc.GetData() : std::wstring();
  if (text.empty() && !defaultText.empty()) text = defaultText;
  if (keepPosition) (void)doc.RestorePos(L"XmlUtil::ParseXmlString");
  return text;
}

int ParseXmlInt(fw::XmlDocument& doc, std::wstring_view path) { return ParseXmlInt(doc, path, 0); }

int ParseXmlInt(fw::XmlDocument& doc, std::wstring_view path, int defaultValue) {
  const std::wstring text = ParseXmlString(doc, path, L"", true);
  return text.empty() ? defaultValue : fw::LeadingIntSaturated(text);
}

bool ParseXmlBool(fw::XmlDocument& doc, std::wstring_view path, bool defaultValue) {
  doc.SavePos(L"XmlUtil::ParseXmlBool");
  const std::wstring text = doc.FindElem(path) ? fw::ToLower(doc.GetData()) : std::wstring();
  (void)doc.RestorePos(L"XmlUtil::ParseXmlBool");
  if (text == L"true" || text == L"1") return true;
  if (text == L"false" || text == L"0") return false;
  return defaultValue;
}

bool IsXmlSVGTemplate(std::wstring_view path) {
  if (!HasSvgExtension(path)) return false;
  fw::XmlStreamReader reader;
  if (!reader.Open(path)) {
    const std::wstring reason = FileErrorReason(reader.GetResult());
    KLOG(Log::kErr, "XmlUtil::IsXmlSVGTemplate",
         "Unable to load xml file: " << fw::ShownPath(path));
    KLOG(Log::kErr, "XmlUtil::IsXmlSVGTemplate", "CMarkup Err: " << reason);
    return false;
  }
  const bool found = reader.FindElem(L"/svg/metadata/template");
  reader.Close();
  return found;
}

bool IsXmlSVGDiagram(std::wstring_view path, std::wstring& error) {
  if (!HasSvgExtension(path)) return false;
  fw::XmlStreamReader reader;
  if (!reader.Open(path)) {
    error = FileErrorReason(reader.GetResult());
    KLOG(Log::kErr, "XmlUtil::IsXmlSVGDiagram", "Unable to load xml file: " << fw::ShownPath(path));
    return false;
  }
  const bool diagram = reader.FindElem(L"/svg") && reader.FindAttrib(L"diagramVersion") &&
                       reader.IntoElem() && reader.FindElem(L"g") && reader.IntoElem() &&
                       reader.FindElem(L"g") &&
                       fw::EqualsNoCase(reader.GetAttrib(L"data-dojo-attach-point"), L"viewport");
  reader.Close();
  return diagram;
}

std::wstring IncrementXPathIndices(std::wstring_view path) {
  std::size_t open = path.find(L'[');
  if (open == std::wstring_view::npos) return std::wstring(path);
  std::wstring result(path.substr(0, open));
  while (open != std::wstring_view::npos) {
    const std::size_t next = path.find(L'[', open + 1);
    const std::wstring_view piece = path.substr(
        open + 1, next == std::wstring_view::npos ? std::wstring_view::npos : next - open - 1);
    const std::size_t close = piece.find(L']');
    if (close != std::wstring_view::npos) {
      const long long index =
          static_cast<long long>(fw::LeadingIntSaturated(piece.substr(0, close))) + 1;
      result += L"[" + std::to_wstring(index) + L"]";
      result += piece.substr(close + 1);
    }
    open = next;
  }
  return result;
}

}  // namespace XmlUtil
