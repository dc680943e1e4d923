// CRichTextConverter: rich-text content over the RtfText document.
#include "foundation/RichTextConverter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"

namespace {

// Twice this value is 3276 half-points, the same ceiling to which the RTF reader clamps "\fs".
constexpr int kMaxPoints = 1638;

// Splits the runs of the document at the plain-text index, so that a run starts there.
void SplitAt(RtfText::Document& document, int index) {
  // Counts as PlainText does, one per character and one per paragraph end. An index on a run's
  // border needs no split. With runs "abc" and "de", index 4 lies inside the second run and
  // divides it into "d" and "e".
  int at = 0;
  for (RtfText::Paragraph& paragraph : document.paragraphs) {
    for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
      const int length = static_cast<int>(paragraph.runs[r].text.size());
      if (index > at && index < at + length) {
        // The tail is copied before the run is shortened, since shortening drops those characters.
        // It takes over the same format, so the document looks as before.
        RtfText::Run tail{paragraph.runs[r].format,
                          paragraph.runs[r].text.substr(static_cast<std::size_t>(index - at))};
        paragraph.runs[r].text.resize(static_cast<std::size_t>(index - at));
        paragraph.runs.insert(paragraph.runs.begin() + static_cast<std::ptrdiff_t>(r) + 1,
                              std::move(tail));
        return;
      }
      at += length;
    }
    ++at;  // the paragraph's end
  }
}

// Joins neighbouring runs of one format again.
void Merge(RtfText::Document& document) {
  // Empty runs are dropped on the way, so afterwards neighbouring runs of a paragraph differ in
  // format.
  for (RtfText::Paragraph& paragraph : document.paragraphs) {
    std::vector<RtfText::Run> runs;
    for (RtfText::Run& run : paragraph.runs) {
      if (run.text.empty()) continue;
      if (!runs.empty() && runs.back().format == run.format) {
        runs.back().text += run.text;
      } else {
        runs.push_back(std::move(run));
      }
    }
    paragraph.runs = std::move(runs);
  }
}

// Includes the line feeds between paragraphs, but none after the last one.
int LengthOf(const RtfText::Document& document) {
  return static_cast<int>(document.PlainText().size());
}

}  // namespace

void CRichTextConverter::SetText(std::wstring_view text) {
  // The content is replaced before the test, so an empty text clears the converter as well as
  // being logged.
  SetDocument(RtfText::Read(text));
  if (text.empty()) {
    KLOG(Log::kErr, "CFormRichEditCtrl::SetText", "Error putting text into CFormRichEditCtrl");
  }
}

int CRichTextConverter::ReadRtfTextFromFile(std::wstring_view path) {
  if (!FileUtil::FileExists(path)) {
    KLOG(Log::kErr, "CFormRichEditCtrl::ReadRtfTextFromFile",
         L"Error: File specified does not exist: " << path);
    return 0;
  }
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  if (!in) {
    KLOG(Log::kErr, "CFormRichEditCtrl::ReadRtfTextFromFile",
         L"Error: File specified cannot be read: " << path);
    return 0;
  }
  in.seekg(0, std::ios::end);
  // tellg answers -1 on failure, which becomes a size of 0 here.
  const std::streamoff size = std::max<std::streamoff>(in.tellg(), 0);
  in.seekg(0, std::ios::beg);
  std::string bytes;
  // Reading stops at kMaxInput bytes; the second resize then cuts the buffer to what really
  // arrived, so no filler zeros reach the parser.
  bytes.resize(static_cast<std::size_t>(std::min<std::streamoff>(size, RtfText::kMaxInput)));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  SetDocument(RtfText::ReadBytes(bytes));
  if (bytes.empty()) {
    KLOG(Log::kInf, "CFormRichEditCtrl::ReadRtfTextFromFile",
         L"Read " << bytes.size() << L" bytes from: " << path);
  }
  return static_cast<int>(bytes.size());
}

std::wstring CRichTextConverter::GetPlainText() const { return document_.PlainText(); }

void CRichTextConverter::SetDocument(RtfText::Document document) {
  // The order matters: the document must be in place and hold at least one paragraph before
  // FormatAt reads it. If it has no runs, FormatAt returns insertion_ itself, so the former
  // insertion format survives.
  document_ = std::move(document);
  if (document_.paragraphs.empty()) document_.paragraphs.emplace_back();
  insertion_ = FormatAt(0);
  start_ = end_ = 0;
}

void CRichTextConverter::SetSelection(int start, int end) {
  const int length = LengthOf(document_);
  // The ends may come in either order and are limited to the text: (7, 2) on 5 characters selects
  // [2, 5).
  start_ = std::clamp(std::min(start, end), 0, length);
  end_ = std::clamp(std::max(start, end), 0, length);
  // An insertion point takes the format of the character before it, or of the first character at
  // the start of the text.
  if (start_ == end_) insertion_ = FormatAt(start_ > 0 ? start_ - 1 : 0);
}

RtfText::CharFormat CRichTextConverter::FormatAt(int index) const {
  int at = 0;
  const RtfText::CharFormat* last = nullptr;
  for (const RtfText::Paragraph& paragraph : document_.paragraphs) {
    for (const RtfText::Run& run : paragraph.runs) {
      const int length = static_cast<int>(run.text.size());
      if (index >= at && index < at + length) return run.format;
      last = &run.format;
      at += length;
    }
    ++at;
  }
  // An index past the last character gets the format of the last run; a document without runs
  // gives the insertion format.
  return last ? *last : insertion_;
}

template <typename Change>
void CRichTextConverter::ChangeSelection(const Change& change) {
  if (start_ == end_) {
    change(insertion_);
    return;
  }
  // After both splits each run lies wholly inside or outside the selection, so testing a run's
  // start is enough. Selecting [1, 3) of "abcd" gives "a", "bc" and "d". Splitting leaves the
  // indexes unchanged; Merge later joins what ended up equal.
  SplitAt(document_, start_);
  SplitAt(document_, end_);
  int at = 0;
  for (RtfText::Paragraph& paragraph : document_.paragraphs) {
    for (RtfText::Run& run : paragraph.runs) {
      if (at >= start_ && at < end_) change(run.format);
      at += static_cast<int>(run.text.size());
    }
    ++at;
  }
  Merge(document_);
}

void CRichTextConverter::SetSelectionFaceName(std::wstring_view face) {
  const std::wstring kept(face.substr(0, std::min(face.size(), kMaxSetFaceName)));
  ChangeSelection([&kept](RtfText::CharFormat& format) { format.face = kept; });
}

bool CRichTextConverter::SetSelectionPointSize(int points) {
  // A refused size leaves both the selection and the insertion format as they were.
  if (points < 1 || points > kMaxPoints) return false;
  ChangeSelection([points](RtfText::CharFormat& format) { format.halfPoints = points * 2; });
  return true;
}

bool CRichTextConverter::SetSelectionColor(std::uint32_t rgb) {
  // The top byte is masked off, so equal colours compare equal when runs are merged.
  ChangeSelection([rgb](RtfText::CharFormat& format) { format.color = rgb & 0xFFFFFFu; });
  return true;
}
