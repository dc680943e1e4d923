// The undoable change of a picture's brightness, contrast and midtones. While a slider is
// dragged, a command with flag 1 absorbs the next one with flag 2, so that the whole drag is one
// action that undoes to the values before it.
#pragma once

#include <array>
#include <cstdint>

#include "model/cmd/Cmd.h"

class kCmdImageEffect : public kCmd {
 public:
  // Flags: may absorb the next command; continues the previous one.
  static constexpr std::uint16_t kFlagAbsorbs = 1;
  static constexpr std::uint16_t kFlagContinues = 2;
  // Brightness, contrast, midtones.
  using Values = std::array<std::int16_t, 3>;

  kCmdImageEffect(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                  std::int64_t timeStamp, std::uint16_t flags, const Values& previous,
                  const Values& next);

  // The new values; 0 when the target is gone or is not a picture.
  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  int CanMerge(kCmd& next) override;
  void Merge(kCmd& next) override;

  [[nodiscard]] std::int64_t TimeStamp() const { return timeStamp_; }
  [[nodiscard]] std::uint16_t Flags() const { return flags_; }
  [[nodiscard]] const Values& Previous() const { return previous_; }
  [[nodiscard]] const Values& Next() const { return next_; }

  // After a picture command's change: a target on the layer named "Image" makes the drawing drop
  // its cached image.
  static void DropDrawingImageCache(const kCmd& command);
  // Whether the command's target lies on the layer named "Image".
  [[nodiscard]] static bool OnImageLayer(const kCmd& command);

 private:
  int Apply(kEventContext& context, const Values& values);

  std::int64_t timeStamp_;
  std::uint16_t flags_;
  Values previous_;
  Values next_;
};
