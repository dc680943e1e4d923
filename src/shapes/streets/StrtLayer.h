// The street layer: the layer named "Streets" of a drawing, holding its streets and the curb
// returns at their corners.
//
// Contract:
//  - Streets stand in order of surface kind, dirt first, then gravel, then paved. InsertStreet
//    makes that order (a street goes before the first street of a lower kind, else right after
//    the last street, else first of all); the layer never re-sorts.
//  - BuildCurbReturns rebuilds the curb returns and the border ranges hidden inside other
//    streets: per surface group (paved with "CurbReturnSetback", gravel and dirt with
//    "UnpavedReturnSetback") the group pass, then every street of the group rebuilds its break
//    lines with the group's curb returns; curb returns that no longer resolve go; then the
//    derived refresh. A curb return whose two borders still meet near it keeps its id. Curb
//    returns never join streets of different surface groups.
//  - Exec_refreshDerived lets every curb return take its style from its streets; it runs after a
//    rebuild, after an insertion with selection and when the members were restyled.
//  - A street added through "ADDSHAPE" asks for the deferred rejoining, conforms its stripes
//    and, once a gravel or dirt street is among the streets, fills every paved street without a
//    fill white (the other streets' fills undone with the same action).
//  - Attribute commands find their target within twice a plain layer's tolerance.
//  - The stripe pattern painter (StripeTool) takes the pattern commands, which arm and disarm
//    it; the mouse while it is active; Escape while it is active and the left button is up.
//    Any other command cancels it when a drawing tool is in progress or it is 33001; so does
//    the layer's deactivation. The stripe eraser's command is disabled while it erases.
//
// Stored form: schema byte 1, then the plain layer's record (its members with their class
// names). After loading, members without an id of their own take new ones and every curb return
// resolves its borders in the layer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/drawing/Layer.h"
#include "resources/CommandIds.h"
#include "shapes/streets/StripeTool.h"

class SDC;
class SPoint;
class kCrbRet;
class kScale;
class kStrt;

class kStrtLayer : public kLayer {
  FW_DECLARE_SERIAL(kStrtLayer)

 public:
  using OptionsMap = std::map<std::wstring, std::wstring>;

  static constexpr int kSchema = 1;
  // The layer's line weight when even the default of "LayerLineWidth" does not read.
  static constexpr std::int32_t kLineWidthFallback = 5;
  // The setbacks when even their defaults do not read.
  static constexpr std::int32_t kSetbackFallback = 50;
  // Flag word 3: the streets still take the default travel-lane width.
  static constexpr std::uint32_t kFlagPendingLaneWidth = 0x1;
  // The stripe pattern painter's pattern commands and the stripe eraser.
  static constexpr std::uint32_t kFirstPatternCommand = ids::commands::kLineDotted;
  static constexpr std::uint32_t kLastPatternCommand = ids::commands::kLineDashSolid2;
  static constexpr std::uint32_t kStripeEraserCommand = ids::commands::kToolStripeEraser;
  // The tolerance factor of attribute commands over a plain layer's.
  static constexpr double kAttribToleranceFactor = 2.0;

  // No name; reads no setting (made when loading).
  kStrtLayer();
  // The line weight is "LayerLineWidth" of "StreetDefaults" read through the scale.
  kStrtLayer(std::wstring name, const kScale& scale);
  ~kStrtLayer() override;

  void Serialize(fw::Archive& archive) override;
  // "ADDSHAPE" of a street: the plain layer's handling, then the reaction to the new street.
  // Other words: the member nearest within the widened tolerance, else the member a click at
  // the point selects.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // The pattern commands go to the painter; every other command as a plain layer, then it
  // cancels the painter while a drawing tool is in progress or for 33001.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // To the painter while it is active, else as a plain layer.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Escape cancels an active painter (the left button up); other keys as a plain layer.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  // The stripe eraser is disabled while the painter erases; others as a plain layer.
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // The surface order above; answers the new id.
  std::int32_t InsertStreet(std::unique_ptr<kShape> shape, int select) override;
  // Cancels the painter, then as a plain layer.
  void Deactivate(kEventContext& context) override;
  // The derived refresh.
  void Ntfy_membersRestyled() override;
  // Through the layer's record in memory; null when it cannot be stored.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // The rebuild above; options go unchanged to every street's break-line rebuild.
  void BuildCurbReturns(const kScale& scale, const OptionsMap& options);
  // Every curb return takes its style and surface from its streets.
  void Exec_refreshDerived();
  // The painter's hint while it is active, else as a plain layer.
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  // Resets the painter when it is active, taking its marker or preview off the drawing context
  // when one is given.
  void CancelStripeTool(SDC* dc = nullptr);
  // The stripe nearest to the point within the distance (StripeTool::FindNearestStripe).
  bool Qry_NearestStripe(const SPoint& point, double distance,
                         std::vector<std::uint32_t>& ids) const;
  [[nodiscard]] StripeTool& Painter() { return painter_; }
  [[nodiscard]] const StripeTool& Painter() const { return painter_; }

  // The layer's id and the topmost street whose area holds the point are appended; false (and
  // nothing appended) when none does.
  bool Qry_StreetPathAt(const SPoint& point, std::vector<std::uint32_t>& ids) const;
  // The same, else the topmost street within the search size (logical units) of the point.
  bool FindStreetPath(const SPoint& point, double searchSize,
                      std::vector<std::uint32_t>& ids) const;
  // With the pending flag set (or always when asked), the flag is cleared and every street
  // takes "TravelLaneWidth"; a width that reads as none changes no street.
  void ApplyTravelLaneWidth(const kScale& scale, bool always = false);

  // The streets and the curb returns in list order.
  [[nodiscard]] std::vector<kStrt*> Qry_Streets() const;
  [[nodiscard]] std::vector<kCrbRet*> Qry_CurbReturns() const;

 private:
  // A loaded member without an id or repeating an earlier member's id takes a new one, and the
  // id counter stands at least at the largest id: the rebuild finds, moves and removes members
  // by their ids.
  void RepairMemberIds();
  // The deferred rejoining, the stripes conformed and the white fill of paved streets.
  void AfterStreetAdded(kStrt& added, kCmdMachine& machine);

  StripeTool painter_;
};
