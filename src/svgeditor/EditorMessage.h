// One page message of the editor bridge: the parsed request text of a page query with its five
// members moved out (editorType, requestId, action, argument, value) and the id of the browser
// that sent it. A message exists only when its action is a non-empty string; it has one owner at
// a time (the query handler, the host window's queue, the proxy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/JsonUtil.h"
#include "foundation/RasterizerResult.h"

namespace svg {

class EditorMessage {
 public:
  // The message of a request text; null when the text is not JSON or its action is missing, not
  // a string or empty. The message keeps the text and reads it in place, so the members' long
  // strings (a diagram, an image) are not copied.
  [[nodiscard]] static std::unique_ptr<EditorMessage> create(std::wstring request, int browserId);
  // An empty message (no members; the action text is empty): the slot of a running wait.
  EditorMessage();
  EditorMessage(const EditorMessage&) = delete;
  EditorMessage& operator=(const EditorMessage&) = delete;

  [[nodiscard]] int browserId() const { return browserId_; }
  // The member texts: a JSON string's text, empty for every other kind.
  [[nodiscard]] std::wstring editorType() const;
  [[nodiscard]] std::wstring requestId() const;
  [[nodiscard]] std::wstring action() const;
  [[nodiscard]] std::wstring argument() const;
  [[nodiscard]] std::wstring value() const;
  // The value's text without a copy; valid while the message lives and is not changed.
  [[nodiscard]] std::wstring_view valueText() const;
  // The member values themselves (null when absent).
  [[nodiscard]] const JsonValue& editorTypeValue() const { return editorType_; }
  [[nodiscard]] const JsonValue& argumentValue() const { return argument_; }
  [[nodiscard]] const JsonValue& valueValue() const { return value_; }
  [[nodiscard]] JsonValue& argumentValue() { return argument_; }
  [[nodiscard]] JsonValue& valueValue() { return value_; }
  // Replaces the argument by a string.
  void setArgument(const std::wstring& text);
  [[nodiscard]] JsonAllocator& allocator() { return document_.GetAllocator(); }

  // ParseErrorText of the value text: 0 with the error text, 10 for an empty value.
  [[nodiscard]] RasterizerResult getError(std::wstring& error) const;
  // DecodeDataUrl of the value text; on 0 the text is the argument text.
  [[nodiscard]] RasterizerResult getImage(std::vector<std::uint8_t>& bytes, std::wstring& text,
                                          std::wstring& error) const;

 private:
  int browserId_ = 0;
  // The request text the document's strings point into.
  std::wstring text_;
  JsonDocument document_;
  JsonValue editorType_;
  JsonValue requestId_;
  JsonValue action_;
  JsonValue argument_;
  JsonValue value_;
};

// The text of a JSON value when it is a string; empty for every other kind.
[[nodiscard]] std::wstring JsonMemberText(const JsonValue& value);
[[nodiscard]] std::wstring_view JsonMemberView(const JsonValue& value);

}  // namespace svg
