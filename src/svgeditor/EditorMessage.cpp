/*
 * Turns a page's request text into a message object and reads its members as text, as an error or
 * as image bytes. The text is parsed in place, so the buffer, the document and the values taken
 * from it belong together and must live equally long.
 */
#include "svgeditor/EditorMessage.h"

#include "foundation/BridgePayload.h"

namespace svg {

std::wstring_view JsonMemberView(const JsonValue& value) {
  if (!value.IsString()) return {};
  return std::wstring_view(value.GetString(), value.GetStringLength());
}

std::wstring JsonMemberText(const JsonValue& value) { return std::wstring(JsonMemberView(value)); }

EditorMessage::EditorMessage() { document_.SetObject(); }

std::unique_ptr<EditorMessage> EditorMessage::create(std::wstring request, int browserId) {
  // The object is created before parsing so that the text already has its final address. A short
  // string may keep its characters inside itself, and moving it after the parse would leave the
  // document's pointers dangling.
  auto message = std::make_unique<EditorMessage>();
  // Moved in first: the document points into the message's own buffer.
  message->text_ = std::move(request);
  if (!JsonUtil::ParseInPlace(message->text_, message->document_) || !message->document_.IsObject())
    return nullptr;
  message->browserId_ = browserId;
  JsonValue& root = message->document_;
  // Member names are paths; these five hold no "/".
  (void)JsonUtil::TakeValue(root, L"editorType", message->editorType_);
  (void)JsonUtil::TakeValue(root, L"action", message->action_);
  (void)JsonUtil::TakeValue(root, L"requestId", message->requestId_);
  (void)JsonUtil::TakeValue(root, L"argument", message->argument_);
  (void)JsonUtil::TakeValue(root, L"value", message->value_);
  // One test covers a missing, non-string or empty action, since the text is empty in all three
  // cases.
  if (message->action().empty()) return nullptr;
  return message;
}

std::wstring EditorMessage::editorType() const { return JsonMemberText(editorType_); }
std::wstring EditorMessage::requestId() const { return JsonMemberText(requestId_); }
std::wstring EditorMessage::action() const { return JsonMemberText(action_); }
std::wstring EditorMessage::argument() const { return JsonMemberText(argument_); }
std::wstring EditorMessage::value() const { return JsonMemberText(value_); }
std::wstring_view EditorMessage::valueText() const { return JsonMemberView(value_); }

void EditorMessage::setArgument(const std::wstring& text) {
  // Passing the allocator makes the value copy the characters, so the caller's text may go away
  // afterwards.
  argument_.SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()),
                      document_.GetAllocator());
}

RasterizerResult EditorMessage::getError(std::wstring& error) const {
  std::wstring raw;
  return static_cast<RasterizerResult>(ParseErrorText(value(), error, raw));
}

RasterizerResult EditorMessage::getImage(std::vector<std::uint8_t>& bytes, std::wstring& text,
                                         std::wstring& error) const {
  const auto code = static_cast<RasterizerResult>(DecodeDataUrl(valueText(), bytes, error));
  // On any other code the caller's text is left as it was.
  if (code == kRasterizerOk) text = argument();
  return code;
}

}  // namespace svg
