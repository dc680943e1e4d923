// The parsed property bar description: one "class" element per panel (selected by its "label"),
// the shared defaults of the "controls" section and the "actions" texts. Panels are found by
// remembered position names rather than by searching the document for each item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "attribedit/cDef.h"
#include "fw/core/XmlDocument.h"

class kPropBarDescription {
 public:
  // hideMask bit whose "newline" rule drops a break after a lone fill colour chooser.
  static constexpr std::uint32_t kHideFillColor = 0x4;

  // Parses the description text and records the positions and the actions text; false (and no
  // panel) for an empty text or one that does not parse.
  bool Parse(std::wstring_view text);
  [[nodiscard]] bool Parsed() const { return parsed_; }
  // id "=" descrip ";" for every action item with both, in document order.
  [[nodiscard]] const std::wstring& ActionsText() const { return actions_; }

  // The items of the class element named by the key that qualify for the type tag (its "fs"
  // filter), merged with their control defaults, with repeated keys and the redundant row
  // break dropped, each with its row index. Empty when there is no such class.
  [[nodiscard]] std::vector<cDef> SelectItems(std::wstring_view classKey, std::wstring_view typeTag,
                                              std::uint32_t hideMask);

  // Leading decimal integer of an attribute text (an optional sign, then digits); 0 otherwise.
  [[nodiscard]] static int ReadInt(std::wstring_view text);
  // Whether an item with the "fs" attribute shows for the type tag.
  [[nodiscard]] static bool Qualifies(std::wstring_view fs, std::wstring_view typeTag);

 private:
  void RecordPositions();
  // The texts of the first textp, texti and tip children of the main element, where present.
  void ReadTexts(cDef& item);

  fw::XmlDocument doc_;
  bool parsed_ = false;
  std::wstring actions_;
  std::vector<std::wstring> controlKeys_;
  std::vector<std::wstring> classKeys_;
};
