// The attribute-command event: a command word and key (upper-cased when the event is built), a
// value text, a second text, two numbers and a data pointer passed through to the shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/cmd/Event.h"

class event_shapeAttrib : public kEvent {
 public:
  event_shapeAttrib(std::unique_ptr<kParentResources> resources, std::wstring_view command,
                    std::wstring_view key, std::wstring value, std::wstring text2,
                    std::int32_t number1, std::int32_t number2, void* data);
  // The same on an editor context (parent resources made from it).
  event_shapeAttrib(kEventContext* context, std::wstring_view command, std::wstring_view key,
                    std::wstring value, std::wstring text2, std::int32_t number1,
                    std::int32_t number2, void* data);
  ~event_shapeAttrib() override;

  std::wstring command;
  std::wstring key;
  std::wstring value;
  std::wstring text2;
  std::int32_t number1 = 0;
  std::int32_t number2 = 0;
  void* data = nullptr;
  std::uint64_t reserved = 0;
};
