// Base of the editor's undoable commands: the object the command works on, the id path of the
// shape it names and its label.
#pragma once

#include <cstdint>
#include <string>

#include "model/ModelForward.h"

class kCmd {
 public:
  // The id path starts with the shape id; the label is the text, or the string-table text of
  // labelId when the text is empty.
  kCmd(kShape* target, std::int32_t shapeId, unsigned labelId, std::wstring_view label);
  virtual ~kCmd();
  kCmd(const kCmd&) = delete;
  kCmd& operator=(const kCmd&) = delete;

  // The drawing the command works on (not owned).
  [[nodiscard]] kShape* Qry_Target() const { return target_; }
  [[nodiscard]] const ShapeIdPath& Qry_IdPath() const { return idPath_; }
  ShapeIdPath& IdPath() { return idPath_; }
  [[nodiscard]] const std::wstring& Qry_Label() const { return label_; }

 private:
  kShape* target_;
  ShapeIdPath idPath_;
  std::wstring label_;
};
