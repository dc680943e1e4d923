// Name/value tags of a slide or a shape, stored in a tags part of the package that the slide's
// relationships name. Names are kept upper-cased and matched case-insensitively.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vex {

class Slide;

class Tags {
 public:
  // holder: the element whose p:custDataLst names the tags part (p:cSld or p:nvPr).
  Tags(Slide& slide, pugi::xml_node holder);

  int Count() const { return static_cast<int>(tags_.size()); }
  // Every tag as name and value, in collection order.
  const std::vector<std::pair<std::wstring, std::wstring>>& Pairs() const { return tags_; }
  // From 1; kErrNoSuchItem.
  std::wstring Name(int index) const;
  std::wstring Value(int index) const;
  // Stores the name upper-cased; a tag of that name (any case) gets the value in its place.
  void Add(std::wstring_view name, std::wstring_view value);
  // A missing name is no failure.
  void Delete(std::wstring_view name);

 private:
  void Load();
  void Store();
  pugi::xml_node TagsElement() const;
  const std::pair<std::wstring, std::wstring>& At(int index) const;

  Slide& slide_;
  pugi::xml_node holder_;
  std::vector<std::pair<std::wstring, std::wstring>> tags_;
};

}  // namespace vex
