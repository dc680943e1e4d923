// The area shape of the area tool: a closed figure (as a rule a polygon) that shows its area as
// text, corrected by a roof pitch (rise per 12 units of run; 0 is flat) into the area of the
// slope over that plan. A polygon shows no edge mid-point handles.
//
// Stored form: schema byte 1, the wrapper's record, then the pitch as 16 bits. The state
// snapshot is the wrapper's followed by the pitch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/shape/CfWrap.h"

class kScale;

class kRSect : public kCfWrap {
  FW_DECLARE_SERIAL(kRSect)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kName = 5026;
  // The dimension key of the pitch.
  static constexpr const wchar_t* kPitchKey = L"_pitch_";

  // No figure (the archive's factory).
  kRSect() = default;
  // Takes the figure over.
  explicit kRSect(std::unique_ptr<closedFigure> figure, std::int16_t pitch = 0);
  kRSect(const kRSect& other);
  kRSect& operator=(const kRSect&) = delete;
  ~kRSect() override = default;

  [[nodiscard]] std::int16_t Pitch() const { return pitch_; }
  void SetPitch(std::int16_t pitch) { pitch_ = pitch; }

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // "SETDIMENSION" (any case) with the key "_pitch_" in the value text: the pitch becomes the
  // event's number, one undoable position change labelled with the event's second text. Other
  // commands and keys are the wrapper's.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // The figure's dimension text, ";" when it is not empty, then "_pitch_=<pitch>".
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  // While a tracker runs, the figure's texts as the wrapper gives them; otherwise the area text.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // The wrapper's handles without those of kind 2 when the figure is a polygon.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override { return kName; }

  // "Area: <n> square <unit>": the area of the dimension text's "_area_" (square logical units)
  // grown by the pitch, in square metres ("%.2f") when the user's measurement system is metric,
  // else square feet ("%.1f"), trailing zeros and point removed, the singular word for "1".
  [[nodiscard]] std::wstring AreaText(const kScale& scale) const;
  // The same with the unit system given (true: metric).
  [[nodiscard]] std::wstring AreaText(const kScale& scale, bool metric) const;

 private:
  std::int16_t pitch_ = 0;
};
