// The attribute-command event.
#include "model/cmd/EventShapeAttrib.h"

#include <utility>

#include "fw/core/Text.h"

// Builds the event in one of two ways that differ only in what the kEvent base receives: this
// constructor hands over ownership of ready parent resources, the other passes an editor context.
// The command word and key become upper-cased strings of the event's own, so "Bold" and "bold"
// give the same key, while both texts are moved in with their case kept. The data pointer is
// stored as given and not released here.
event_shapeAttrib::event_shapeAttrib(std::unique_ptr<kParentResources> resources,
                                     std::wstring_view commandWord, std::wstring_view keyText,
                                     std::wstring valueText, std::wstring secondText,
                                     std::int32_t firstNumber, std::int32_t secondNumber,
                                     void* dataPointer)
    : kEvent(std::move(resources)),
      command(fw::ToUpper(commandWord)),
      key(fw::ToUpper(keyText)),
      value(std::move(valueText)),
      text2(std::move(secondText)),
      number1(firstNumber),
      number2(secondNumber),
      data(dataPointer) {}

event_shapeAttrib::event_shapeAttrib(kEventContext* context, std::wstring_view commandWord,
                                     std::wstring_view keyText, std::wstring valueText,
                                     std::wstring secondText, std::int32_t firstNumber,
                                     std::int32_t secondNumber, void* dataPointer)
    : kEvent(context),
      command(fw::ToUpper(commandWord)),
      key(fw::ToUpper(keyText)),
      value(std::move(valueText)),
      text2(std::move(secondText)),
      number1(firstNumber),
      number2(secondNumber),
      data(dataPointer) {}

event_shapeAttrib::~event_shapeAttrib() = default;
