// Writes an XML file element by element without holding the document.
#include "fw/core/XmlStreamWriter.h"

#include <utility>

#include <algorithm>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlEscape.h"

namespace fw {
namespace {

// Output is gathered in a buffer and passed to the file sink in blocks of at least this size,
// apart from the last. The newest element is held back as name, attributes and text, so it can
// still change; WritePending or IntoElem turns it into markup. The open levels supply the end
// tags, and Close ends them all and commits the sink. A failed write is remembered and makes Close
// abandon the file.
constexpr std::size_t kFlushSize = 64 * 1024;

// Drops null characters, which XML cannot represent even as a character reference.
std::string Stored(std::wstring_view text) {
  std::string bytes = WideToUtf8(text);
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
  return bytes;
}

}  // namespace

XmlStreamWriter::XmlStreamWriter(XmlLimits limits) : limits_(limits) {}

// The result is lost here, so a caller who must know whether the file was completed calls Close
// itself.
XmlStreamWriter::~XmlStreamWriter() {
  if (IsOpen()) (void)Close();
}

bool XmlStreamWriter::Fail(std::wstring_view message) {
  error_ = std::wstring(message);
  result_ = Utf8ToWide(xml::ResultElement("file_error", WideToUtf8(path_), WideToUtf8(message)));
  return false;
}

bool XmlStreamWriter::Open(std::wstring_view path) {
  // An unfinished earlier file is abandoned, not committed.
  if (IsOpen()) sink_.Abandon();
  path_ = std::wstring(path);
  buffer_.clear();
  levels_.clear();
  state_ = State::kNone;
  rootDone_ = false;
  failed_ = false;
  error_.clear();
  result_.clear();
  if (!sink_.Open(path)) return Fail(Utf8ToWide(sink_.Error()));
  buffer_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  return true;
}

bool XmlStreamWriter::Close() {
  if (!IsOpen()) return false;
  while (!levels_.empty()) OutOfElem();
  // Needed for a root that was never entered, as no level is left to write it; otherwise nothing
  // is pending by now.
  WritePending();
  if (failed_ || !sink_.Write(buffer_) || !sink_.Commit()) {
    sink_.Abandon();
    return Fail(failed_ ? error_ : Utf8ToWide(sink_.Error()));
  }
  buffer_.clear();
  return true;
}

// Runs between elements, so the buffer can exceed the limit by whatever was added last. After a
// failure CanAdd refuses further elements until Open.
bool XmlStreamWriter::FlushIfFull() {
  if (buffer_.size() < kFlushSize) return true;
  if (!sink_.Write(buffer_)) {
    failed_ = true;
    return Fail(Utf8ToWide(sink_.Error()));
  }
  buffer_.clear();
  return true;
}

void XmlStreamWriter::LineBreak() {
  // Inside an element with text a line break would become part of that text. Thus a with text "x"
  // and a child b gives "<a>x<b/></a>" on one line.
  if (levels_.empty() || levels_.back().breaks) buffer_ += "\r\n";
}

void XmlStreamWriter::WritePending() {
  if (state_ != State::kPending) return;
  buffer_ += '<';
  buffer_ += name_;
  for (const auto& [name, value] : attribs_) xml::AppendAttrib(buffer_, name, value);
  if (data_.empty()) {
    buffer_ += "/>";
  } else {
    buffer_ += '>';
    cdata_ ? xml::AppendCData(buffer_, data_) : xml::AppendText(buffer_, data_);
    buffer_ += "</" + name_ + '>';
  }
  LineBreak();
  state_ = State::kWritten;
}

bool XmlStreamWriter::CanAdd() const {
  // At the top level only one element is allowed, the root.
  return IsOpen() && !failed_ && (!levels_.empty() || !rootDone_);
}

bool XmlStreamWriter::AddElem(std::wstring_view name, std::wstring_view data) {
  std::string tag = Stored(name);
  // Checked before the pending element is written, so after a refused name that element can still
  // be changed.
  if (!CanAdd() || !xml::IsValidName(tag)) return false;
  WritePending();
  if (!FlushIfFull()) return false;
  if (levels_.empty()) rootDone_ = true;
  state_ = State::kPending;
  name_ = std::move(tag);
  attribs_.clear();
  data_ = Stored(data);
  cdata_ = false;
  return true;
}

bool XmlStreamWriter::SetAttrib(std::wstring_view name, std::wstring_view value) {
  std::string key = Stored(name);
  if (state_ != State::kPending || !xml::IsValidName(key)) return false;
  // A repeated name replaces the value in place, because XML forbids two attributes of the same
  // name in one tag.
  auto it = std::find_if(attribs_.begin(), attribs_.end(),
                         [&key](const auto& attrib) { return attrib.first == key; });
  if (it != attribs_.end()) {
    it->second = Stored(value);
  } else {
    attribs_.emplace_back(std::move(key), Stored(value));
  }
  return true;
}

bool XmlStreamWriter::SetAttrib(std::wstring_view name, int value) {
  return SetAttrib(name, std::to_wstring(value));
}

bool XmlStreamWriter::SetData(std::wstring_view text, bool cdata) {
  if (state_ != State::kPending) return false;
  data_ = Stored(text);
  cdata_ = cdata;
  return true;
}

bool XmlStreamWriter::SetDataUtf8(std::string text) {
  if (state_ != State::kPending) return false;
  data_ = std::move(text);
  cdata_ = false;
  return true;
}

bool XmlStreamWriter::IntoElem() {
  if (state_ != State::kPending || failed_) return false;
  // With a maxDepth of 3, three levels can be open and entering a fourth is refused; the element
  // stays pending.
  if (static_cast<int>(levels_.size()) >= limits_.maxDepth) return false;
  buffer_ += '<';
  buffer_ += name_;
  for (const auto& [name, value] : attribs_) xml::AppendAttrib(buffer_, name, value);
  buffer_ += '>';
  const bool breaks = data_.empty();
  if (breaks) {
    buffer_ += "\r\n";
  } else {
    cdata_ ? xml::AppendCData(buffer_, data_) : xml::AppendText(buffer_, data_);
  }
  levels_.push_back({name_, breaks});
  // The start tag is already out, so the element must no longer count as pending or it would be
  // written again.
  state_ = State::kNone;
  return FlushIfFull();
}

bool XmlStreamWriter::OutOfElem() {
  if (levels_.empty() || !IsOpen()) return false;
  WritePending();
  buffer_ += "</" + levels_.back().name + '>';
  levels_.pop_back();
  LineBreak();
  state_ = State::kWritten;
  return FlushIfFull();
}

bool XmlStreamWriter::AddSubDoc(std::wstring_view markup) {
  if (!CanAdd()) return false;
  XmlDocument part(limits_);
  // Parsed before anything is written, so bad markup leaves the output and the pending element as
  // they were.
  if (!part.SetDoc(markup) || !part.FindElem()) return false;
  WritePending();
  if (levels_.empty()) rootDone_ = true;
  buffer_ += WideToUtf8(part.GetSubDoc());
  LineBreak();
  // As the element is not pending, it can be neither changed nor entered.
  state_ = State::kWritten;
  return FlushIfFull();
}

}  // namespace fw
