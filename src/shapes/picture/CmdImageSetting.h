// The undoable change of one picture setting from a previous to a next value. While a slider is
// dragged, a command with flag 1 absorbs the next one of the same kind with flag 2, so that the
// whole drag is one action that undoes to the value before it.
#pragma once

#include <cstdint>

#include "model/cmd/Cmd.h"

template <typename V>
class kCmdImageSetting : public kCmd {
 public:
  // Flags: may absorb the next command; continues the previous one.
  static constexpr std::uint16_t kFlagAbsorbs = 1;
  static constexpr std::uint16_t kFlagContinues = 2;

  kCmdImageSetting(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                   std::int64_t timeStamp, std::uint16_t flags, const V& previous, const V& next)
      : kCmd(drawing, path, labelId, L""),
        timeStamp_(timeStamp),
        flags_(flags),
        previous_(previous),
        next_(next) {}

  // The new value; 0 when the target is gone or is not a picture.
  int Do(kEventContext& context) override { return Apply(context, next_); }
  void Undo(kEventContext& context) override { (void)Apply(context, previous_); }

  int CanMerge(kCmd& next) override {
    const auto* other = dynamic_cast<const kCmdImageSetting*>(&next);
    if (other == nullptr) return 0;
    return (flags_ & kFlagAbsorbs) != 0 && (other->flags_ & kFlagContinues) != 0 ? 1 : 0;
  }

  void Merge(kCmd& next) override {
    const auto* other = dynamic_cast<const kCmdImageSetting*>(&next);
    if (other == nullptr) return;
    next_ = other->next_;
    flags_ = other->flags_;
  }

  [[nodiscard]] std::int64_t TimeStamp() const { return timeStamp_; }
  [[nodiscard]] std::uint16_t Flags() const { return flags_; }
  [[nodiscard]] const V& Previous() const { return previous_; }
  [[nodiscard]] const V& Next() const { return next_; }

 protected:
  // Sets the value on the target picture; 1 when it is one.
  virtual int Apply(kEventContext& context, const V& value) = 0;

 private:
  std::int64_t timeStamp_;
  std::uint16_t flags_;
  V previous_;
  V next_;
};
