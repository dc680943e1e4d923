// A slide's p:timing as the effects of its main sequence: each effect (a p:par) sits in a click
// group, in the sub-group of the effects that start together; the groups are rebuilt from the
// effects' triggers whenever one is added, changed or removed, and the time node ids renumbered.
// Media shapes also have a media node beside the main sequence.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vex::ooxml {

class TimingXml {
 public:
  // Over the slide's p:sld element.
  explicit TimingXml(pugi::xml_node slide) : slide_(slide) {}

  // The main sequence's effects in order (empty without one).
  [[nodiscard]] std::vector<pugi::xml_node> Effects() const;
  // Those that act on the shape.
  [[nodiscard]] std::vector<pugi::xml_node> EffectsOf(std::int32_t shapeId) const;
  // kTriggerOnPageClick, kTriggerWithPrevious or kTriggerAfterPrevious.
  [[nodiscard]] static int Trigger(pugi::xml_node effect);
  // The effect's own start delay in milliseconds.
  [[nodiscard]] static std::int64_t DelayMs(pugi::xml_node effect);

  // A media play effect for the shape at position (0-based) among the effects, with the
  // shape's media node; lengthMs below 0 when the media's length is unknown. kErrBadArgument
  // when the slide's timing has a form that cannot be rearranged.
  void AddMediaPlay(std::int32_t shapeId, std::int64_t lengthMs, int trigger, std::size_t position);
  void SetTrigger(pugi::xml_node effect, int trigger);
  void SetDelay(pugi::xml_node effect, std::int64_t ms);
  // Drops every time node of the shape; the timing goes when nothing is left in it.
  void RemoveShape(std::int32_t shapeId);

 private:
  [[nodiscard]] pugi::xml_node RootList(bool create) const;
  [[nodiscard]] pugi::xml_node MainList(bool create) const;
  // Whether the main sequence holds only click groups, sub-groups and effects (p:par each).
  [[nodiscard]] bool IsRearrangeable() const;
  void CheckRearrangeable() const;
  void Regroup(const std::vector<pugi::xml_node>& order);
  void Renumber();
  void Tidy();

  pugi::xml_node slide_;
};

}  // namespace vex::ooxml
