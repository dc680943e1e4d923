// The undoable change of a picture's visibility; merges like the effect command.
#pragma once

#include <cstdint>

#include "model/cmd/Cmd.h"

class kCmdImageVisibility : public kCmd {
 public:
  kCmdImageVisibility(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                      std::int64_t timeStamp, std::uint16_t flags, std::int16_t previous,
                      std::int16_t next);

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  int CanMerge(kCmd& next) override;
  void Merge(kCmd& next) override;

  [[nodiscard]] std::int64_t TimeStamp() const { return timeStamp_; }
  [[nodiscard]] std::uint16_t Flags() const { return flags_; }
  [[nodiscard]] std::int16_t Previous() const { return previous_; }
  [[nodiscard]] std::int16_t Next() const { return next_; }

 private:
  int Apply(kEventContext& context, std::int16_t value);

  std::int64_t timeStamp_;
  std::uint16_t flags_;
  std::int16_t previous_;
  std::int16_t next_;
};
