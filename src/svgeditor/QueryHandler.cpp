#include "svgeditor/QueryHandler.h"

#include "svgeditor/LocalSchemeServer.h"

#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "app/PlotvaneEntries.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/Window.h"
#include "svgeditor/ClipboardExchange.h"
#include "svgeditor/EditorMessage.h"
#include "svgeditor/EditorWindowMessages.h"
#include "svgeditor/TelemetryRecord.h"

namespace svg {

namespace {

constexpr const char* kQueryScope = "QueryHandler::OnQuery";

// The main frame of a page of our origin (the parsed scheme and host, no port, no user info).
bool FromOwnPage(const QueryFrom& from) {
  return from.mainFrame && IsLocalOrigin(fw::WideToUtf8(from.frameAddress));
}

// The dragged path a page's name stands for: the name must be a shorter ending of it.
bool NamesPath(std::wstring_view name, std::wstring_view path) {
  return !name.empty() && name.size() < path.size() && path.ends_with(name);
}

// Removes every member named like the first one after it, so that no reader finds another.
void DropLaterMembers(JsonValue& object, std::wstring_view name) {
  bool seen = false;
  for (auto it = object.MemberBegin(); it != object.MemberEnd();) {
    const std::wstring_view member(it->name.GetString(), it->name.GetStringLength());
    if (member != name) {
      ++it;
    } else if (!seen) {
      seen = true;
      ++it;
    } else {
      it = object.EraseMember(it);
    }
  }
}

}  // namespace

QueryHandler::QueryHandler(BrowserClient& client) : client_(client) {}

bool QueryHandler::OnQuery(const QueryFrom& from, std::wstring request,
                           const std::function<void(const std::wstring& reply)>& reply) {
  std::wstring answer;
  if (!FromOwnPage(from)) {
    KLOG(Log::kWrn, kQueryScope,
         "Query refused: not from the main frame of a program page (browser "
             << from.browserId << ", request of " << request.size() << " characters)");
  } else {
    try {
      std::unique_ptr<EditorMessage> message =
          EditorMessage::create(std::move(request), from.browserId);
      if (message) {
        const std::wstring action = message->action();
        const bool rasterizer = message->editorType() == L"rasterizer";
        if (action == L"info") {
          answer = getInfo(from.browserId, rasterizer);
        } else if (rasterizer) {
          client_.PostRasterizerMessage(std::move(message));
        } else if (action == L"clipboard-get-content") {
          answer = getClipboardContent();
        } else if (action == L"clipboard-set-content") {
          (void)setClipboardContent(message->valueValue());
        } else if (action == L"convert-legacy-diagram" && message->valueValue().IsString()) {
          answer = convertLegacyDiagram(message->value());
        } else if (action == L"onDropOnCanvas") {
          (void)resolveDroppedFiles(*message);
          postToHost(from.browserId, std::move(message));
        } else {
          postToHost(from.browserId, std::move(message));
        }
      }
    } catch (const std::exception& e) {
      KLOG(Log::kExc, kQueryScope, "Exception caught: " << e.what());
      answer.clear();
    }
  }
  if (reply) reply(answer);
  return true;
}

std::wstring QueryHandler::getInfo(int browserId, bool rasterizer) {
  TelemetryRecord record;
  if (rasterizer) {
    record.productVersion = L"0.0.0.0";
  } else if (fw::ui::Window* host = client_.HostWindowOf(browserId)) {
    (void)host->SendMessage(kEditorInfo, 0, reinterpret_cast<std::intptr_t>(&record));
  }
  JsonDocument info;
  info.SetObject();
  JsonUtil::SetString(info, L"productVersion", record.productVersion, info.GetAllocator());
  JsonUtil::SetString(info, L"productAcronym", record.productAcronym, info.GetAllocator());
  const std::vector<JsonVariant> features(record.features.begin(), record.features.end());
  JsonUtil::SetVariantArray(info, L"features", features, info.GetAllocator());
  return JsonUtil::ToString(info);
}

std::wstring QueryHandler::convertLegacyDiagram(const std::wstring& text) {
  const app::PlotvaneEntries& plotvane = app::Plotvane();
  // The library reads up to the first null; a text holding one cannot be passed whole.
  if (plotvane.convertLegacy == nullptr || text.find(L'\0') != std::wstring::npos) return {};
  const std::u16string data = fw::WideToUtf16(text);
  char16_t* result = nullptr;
  const std::int32_t code = plotvane.convertLegacy(data.c_str(), &result);
  std::wstring svg = app::TakePlotvaneText(plotvane, result);
  if (code != 0) return {};
  return svg;
}

bool QueryHandler::resolveDroppedFiles(EditorMessage& message) {
  JsonDocument argument;
  if (!JsonUtil::Parse(message.argument(), argument)) return false;
  JsonValue* names = JsonUtil::FindByPath(argument, L"filenames");
  if (names == nullptr || !names->IsArray()) return false;
  const std::vector<std::wstring> paths = client_.DraggedFilePaths();
  const rapidjson::SizeType count = names->Size();
  rapidjson::SizeType resolved = 0;
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    JsonValue& element = (*names)[i];
    const std::wstring name = JsonMemberText(element);
    const std::wstring path = i < paths.size() ? paths[i] : std::wstring();
    if (NamesPath(name, path)) {
      element.SetString(path.data(), static_cast<rapidjson::SizeType>(path.size()),
                        argument.GetAllocator());
      ++resolved;
    } else if (name.starts_with(L'*')) {
      ++resolved;
    } else {
      element.SetString(L"", 0);
    }
  }
  DropLaterMembers(argument, L"filenames");
  message.setArgument(JsonUtil::ToString(argument));
  return resolved == count;
}

void QueryHandler::postToHost(int browserId, std::unique_ptr<EditorMessage> message) {
  fw::ui::Window* host = client_.HostWindowOf(browserId);
  if (host == nullptr) return;
  const std::intptr_t payload = fw::ui::PassOwned(std::move(message));
  if (!host->PostMessage(kEditorMessage, 0, payload))
    (void)fw::ui::TakeOwned<EditorMessage>(payload);
}

}  // namespace svg
