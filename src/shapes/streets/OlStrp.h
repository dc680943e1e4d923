// The stripe outline: a road marking laid along a base outline (owned through the wrapper),
// whose length is divided into sections each painted with its own pattern, interrupted by
// breaks. Double kinds draw on two side outlines built by RebuildStripe at +w/2 and -w/2.
//
// Contract: `patterns` are the user's sections in order of their start; `sections` is a cache
// derived from the patterns and the breaks, emptied by every section edit and by new breaks and
// derived again at the next drawing. An index outside the patterns makes the index-based edits do
// nothing. The irregular kind draws from its own generator seeded the same on every drawing.
//
// Stored form: schema byte (2); the base as an object record; the patterns (count, then each
// pattern as an object); then an object array of breaks (schema 2) or of derived sections
// (schema 1, read and dropped: such a stripe has no breaks). After loading the patterns are
// tidied (SortByStart, MergeCloseStarts), the sections discarded and the sides rebuilt; schema 2
// breaks are kept, so the record stores back as read. Side outlines and pixelWidth are not
// stored. A base that is no outline figure, a null pattern or break, or a short record throws
// fw::ArchiveException. The loading factory's stripe has the wrapper's default segment as base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shapes/linear/OlWrap.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Zone.h"

class olStrp : public olWrap {
  FW_DECLARE_SERIAL(olStrp)

 public:
  // The record's schema byte; the class record has schema 1 as every outline figure's.
  static constexpr int kSchema = 2;
  static constexpr int kClassSchema = 1;
  // Handle kind of a section boundary (index = the pattern's index, from 1).
  static constexpr int kBoundaryHandle = 12;
  // Distance between the two lines of a double kind when nothing else gives one.
  static constexpr int kDefaultDoubleWidth = 20;
  // Dashes stop once no more than this remains of a section.
  static constexpr double kMinimumRest = 24.0;

  // No patterns or sections over the wrapper's default segment (the loading factory).
  olStrp();
  // A straight arc from start to end (the centre is not used by a straight arc), with the
  // default pattern.
  olStrp(const SPoint& start, const SPoint& end, const SPoint& centre);
  // Takes the figure over as the base (null keeps the default segment), with the default
  // pattern.
  explicit olStrp(std::unique_ptr<outlineFigure> base);
  // Base cloned, patterns copied; breaks and sections are not.
  olStrp(const olStrp& other);
  olStrp& operator=(const olStrp&) = delete;
  ~olStrp() override;
  // The same as the copy, in place; the base stays when no clone can be made.
  void AssignStripe(const olStrp& other);

  // The figure replaces the base (null is ignored); the sections are discarded and the sides
  // rebuilt over it.
  void SetFigure(std::unique_ptr<outlineFigure> figure);

  // The built-in single solid pattern.
  [[nodiscard]] static kStrpPtrn DefaultPattern();

  [[nodiscard]] const kSPArray& Qry_Patterns() const { return patterns_; }
  [[nodiscard]] const kSPArray& Qry_Sections() const { return sections_; }
  [[nodiscard]] const kZoneArray& Qry_Breaks() const { return breaks_; }
  // Null when absent.
  [[nodiscard]] const outlineFigure* Qry_LeftSide() const { return leftSide_.get(); }
  [[nodiscard]] const outlineFigure* Qry_RightSide() const { return rightSide_.get(); }
  [[nodiscard]] std::int16_t Qry_PixelWidth() const { return pixelWidth_; }
  // The distance between the two side lines RebuildStripe would use; 0 when no pattern needs
  // two lines.
  [[nodiscard]] int Qry_StripeWidth() const;
  // The fraction of the base length at the point's nearest stripe point (0 on a zero length).
  [[nodiscard]] double Qry_FractionAt(const SPoint& point) const;

  // Side outlines rebuilt from the patterns and pixelWidth.
  void RebuildStripe();
  // Sections derived from the patterns and the breaks.
  void DeriveSections();

  // ---- section edits (each discards the sections and rebuilds) ----
  void SetPattern(const kStrpPtrn& pattern);
  // Words: "INVISIBLE", "SINGLESOLID", "DASH", "DOUBLESOLID", "DASHSOLID" (side from the
  // point), "IRREGULAR", "DOUBLEDASH"; any other word changes nothing but the rebuild.
  void SetPatternAt(std::wstring_view word, const SPoint& point, const kScale& scale);
  void CyclePatternAt(int index, const kScale& scale);
  void SetSectionCount(int count);
  void SetDashLength(double value);
  void SetGapLength(double value);
  void IsolateSectionAt(const SPoint& point, int separation);
  void ApplyPatternToRange(const SPoint& point1, const SPoint& point2, int type,
                           const kScale& scale);
  void DragBoundary(int index, const SPoint& previous, const SPoint& point);
  // An empty list changes nothing but the rebuild.
  void ReplacePatterns(const kSPArray& list);
  // Takes over the records (the source is left empty) and derives the sections.
  void SetBreaks(kZoneArray& breaks);
  void ClearBreaks();

  // One split handle per boundary from index 1.
  void BuildBoundaryHandles(SDC& dc, HandleList& handles) const;
  // The boundary's split handle drawn in magenta, then with the context's pen.
  void RiraBoundaryMark(SDC& dc, int index);
  // "_dash_=%d; _gap_=%d" with the largest dash and gap of the dashed kinds.
  [[nodiscard]] std::wstring Qry_PatternText() const;
  // The type of the section holding the point's nearest stripe point; 1 without patterns.
  [[nodiscard]] int Qry_TypeAt(const SPoint& point) const;

  void Serialize(fw::Archive& archive) override;
  // SVG: the sections as lines, paths and dots (the default pattern is added to an empty
  // pattern list and stays).
  void SvgWrite(SvgWriter& writer) override;
  // One section between two fractions of the length; dashes stop with less than minRemaining left.
  void SvgWritePart(SvgWriter& writer, const kStrpPtrn& part, double from, double to,
                    double minRemaining);

  // ---- kFigure ----
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // The base's own moves and turns also rebuild the sides.
  void MoveCenterTo(const SPoint& point) override;
  void Rotate(double angle) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  void Ntfy_dragEnd() override;
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;

  // ---- outlineFigure ----
  [[nodiscard]] std::unique_ptr<outlineFigure> NewOffset(int distance) const override;
  [[nodiscard]] std::wstring Qry_ClassTag() const override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  // Nothing.
  void AssignFrom(const outlineFigure& other) override;
  // Edits of the base that rebuild the sides after it.
  bool EditPointAt(const SPoint& point) override;
  void ClearOffsetBelow(double value) override;

 private:
  // One section from fraction `from` to `to`.
  void RiraSection(SDC& dc, const kStrpPtrn& section, double from, double to, double step);
  void Discard();

  std::unique_ptr<outlineFigure> leftSide_;
  std::unique_ptr<outlineFigure> rightSide_;
  kSPArray patterns_;
  kZoneArray breaks_;
  kSPArray sections_;
  std::int16_t pixelWidth_ = 0;
};

// Dashes and gaps along the outline between two lengths from its start, each dash written as the
// outline's part; the walk stops once no more than minRemaining is left. Answers what would come
// next: 1 a dash, 2 a gap.
int SvgWriteDashes(const outlineFigure& outline, SvgWriter& writer, double start, double end,
                   double dash, double gap, double firstDash, double initialGap,
                   double minRemaining);
// The same walk along the centre outline, each dash written on both sides where the centre's
// points, moved by the offset to either side, fall on them.
int SvgWritePairedDashes(const outlineFigure& centre, SvgWriter& writer, const outlineFigure& first,
                         const outlineFigure& second, double offset, double start, double end,
                         double dash, double gap, double firstDash, double initialGap,
                         double minRemaining);
