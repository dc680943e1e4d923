// Writes an XML file element by element without holding the document: each element is
// written once the next one is added or its level is left. Only the newest element can still
// take attributes and text. The file replaces its target when Close completes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/core/XmlFileSink.h"
#include "fw/core/XmlLimits.h"

namespace fw {

class XmlStreamWriter {
 public:
  explicit XmlStreamWriter(XmlLimits limits = {});
  // Closes the file when it is still open.
  ~XmlStreamWriter();
  XmlStreamWriter(const XmlStreamWriter&) = delete;
  XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

  // Starts the file (stored-form path) with a UTF-8 declaration.
  [[nodiscard]] bool Open(std::wstring_view path);
  // Ends every open element and puts the file in place of its target.
  [[nodiscard]] bool Close();
  bool IsOpen() const { return sink_.IsOpen(); }

  // A new element after the current one at the current level; it becomes the current one.
  bool AddElem(std::wstring_view name, std::wstring_view data = {});
  // Attributes and text of the current element, until something is written inside or after it.
  bool SetAttrib(std::wstring_view name, std::wstring_view value);
  bool SetAttrib(std::wstring_view name, int value);
  bool SetData(std::wstring_view text, bool cdata = false);
  // The same for text already in UTF-8 (taken over), without a conversion.
  bool SetDataUtf8(std::string text);
  // Later elements go inside the current one (after its text).
  bool IntoElem();
  // Ends the level; its element becomes the current one (no longer changeable).
  bool OutOfElem();
  // Parses markup holding one element and writes it after the current one.
  bool AddSubDoc(std::wstring_view markup);

  // Description of the last failure, and the same as `<file_error name=".." msg=".."/>`.
  const std::wstring& GetError() const { return error_; }
  const std::wstring& GetResult() const { return result_; }

 private:
  enum class State { kNone, kPending, kWritten };
  struct Level {
    std::string name;
    bool breaks;  // element-only content: one child per line
  };

  bool Fail(std::wstring_view message);
  bool FlushIfFull();
  void WritePending();
  void LineBreak();
  bool CanAdd() const;

  XmlLimits limits_;
  XmlFileSink sink_;
  std::wstring path_;
  std::string buffer_;
  std::vector<Level> levels_;
  State state_ = State::kNone;
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attribs_;
  std::string data_;
  bool cdata_ = false;
  bool rootDone_ = false;
  bool failed_ = false;
  std::wstring error_;
  std::wstring result_;
};

}  // namespace fw
