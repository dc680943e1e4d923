// A shape's click hyperlink.
#include "vexslide/ooxml/Hyperlink.h"

#include <charconv>

#include "fw/core/Text.h"
#include "vexslide/ooxml/ActionSetting.h"
#include "vexslide/ooxml/Deck.h"
#include "vexslide/ooxml/LinkXml.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Slide.h"

namespace vex {

namespace {

// The slide id in the first comma-separated field; none when it is no decimal number.
std::optional<std::int32_t> LeadingSlideId(std::wstring_view text) {
  // "256,3,Intro" yields "256"; without a comma, find returns npos and the whole text is the
  // field.
  const std::string field = fw::WideToUtf8(text.substr(0, text.find(L',')));
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), id);
  // Parsing must consume the entire field, so "12a" is refused instead of being read as 12.
  if (field.empty() || error != std::errc{} || end != field.data() + field.size()) {
    return std::nullopt;
  }
  return id;
}

}  // namespace

std::wstring Hyperlink::SubAddress() const {
  // Text that was set wins over the link in the XML and is returned exactly as given, even if it
  // names no slide.
  if (shape_.SubAddressText()) return *shape_.SubAddressText();
  const Slide* target = ooxml::ClickLinkTarget(shape_);
  if (target == nullptr) return {};
  return std::to_wstring(target->SlideID()) + L"," + std::to_wstring(target->SlideIndex()) + L"," +
         target->Name();
}

void Hyperlink::SetSubAddress(std::wstring_view text) {
  shape_.SubAddressText() = std::wstring(text);
  // The old link goes before the new text is examined, so text that matches no slide leaves the
  // shape without a jump.
  ooxml::RemoveClickLink(shape_);
  const std::optional<std::int32_t> id = LeadingSlideId(text);
  const Slide* target = id ? shape_.Owner().Deck().FindById(*id) : nullptr;
  if (target == nullptr) return;
  ooxml::BindClickLink(shape_, *target);
  shape_.ActionState() = ActionSetting::kActionHyperlink;
}

}  // namespace vex
