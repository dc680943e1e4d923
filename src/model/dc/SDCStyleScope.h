// Applies a style chain to a drawing context for one draw. Every node of the chain adds its
// requests (pen, brush, font, colours, modes, alignment); the scope records each attribute's
// current value the first time it is requested, gives the context only what differs, sets up
// the blend mesh of the chain's fill, and puts every changed attribute back when it ends.
// Scopes nest: an inner scope restores what the outer one applied.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/draw/GradientTriangle.h"
#include "fw/draw/LogBrush.h"
#include "fw/draw/TriVertex.h"
#include "model/dc/SDC.h"

class kBaseStyle;
class kRect;
class ksFill;

class SDCStyleScope {
 public:
  // The attributes a scope records and restores, in the order they are applied and restored.
  enum Attribute {
    kFont,
    kPen,
    kBrush,
    kBkColor,
    kBkMode,
    kRop2,
    kPatternColor,
    kTextColor,
    kTextBkColor,
    kAlignHorz,
    kAlignVert,
    kAttributeCount
  };

  // One value of every attribute.
  struct Values {
    fw::LogFont font{};
    SDCExtLogPen pen;
    fw::LogBrush brush;
    fw::ColorRef bkColor = 0;
    int bkMode = 0;
    int rop2 = 0;
    fw::ColorRef patternColor = 0;
    fw::ColorRef textColor = 0;
    fw::ColorRef textBkColor = 0;
    std::uint8_t alignHorz = 0;
    std::uint8_t alignVert = 0;
  };

  // Applies the chain to the context; both must outlive the scope.
  SDCStyleScope(SDC& context, const kBaseStyle& chain);
  // Puts back every attribute the scope changed and the mesh the context held.
  ~SDCStyleScope();
  SDCStyleScope(const SDCStyleScope&) = delete;
  SDCStyleScope& operator=(const SDCStyleScope&) = delete;

  [[nodiscard]] SDC& Context() const { return context_; }
  [[nodiscard]] const kBaseStyle& Chain() const { return chain_; }

  // ---- Requests, made by the nodes while the chain is applied ----
  // Each records the context's current value of its attribute first when it is not yet
  // recorded; the structured requests start from that value and are changed in place.

  fw::LogFont& FontRequest();
  SDCExtLogPen& PenRequest();
  fw::LogBrush& BrushRequest();
  // Style null, hatch 0.
  void RequestNullBrush();
  void RequestBkColor(fw::ColorRef color);
  void RequestBkMode(int mode);
  void RequestRop2(int rop);
  // The foreground of pattern brushes (the device's text colour).
  void RequestPatternColor(fw::ColorRef color);
  void RequestTextColor(fw::ColorRef color);
  void RequestTextBkColor(fw::ColorRef color);
  void RequestAlignHorz(std::uint8_t align);
  void RequestAlignVert(std::uint8_t align);

  // ---- State ----

  [[nodiscard]] bool IsRecorded(Attribute attribute) const { return recorded_.test(attribute); }
  [[nodiscard]] const Values& Recorded() const { return saved_; }
  [[nodiscard]] const Values& Requested() const { return request_; }
  // The scope built a mesh for the chain's blend.
  [[nodiscard]] bool BuiltMesh() const { return builtMesh_; }
  // The scope set aside the mesh the context held.
  [[nodiscard]] bool SavedMesh() const { return savedMesh_; }

 private:
  // The context's current value of the attribute into the saved and the requested values.
  void Record(Attribute attribute);
  void RecordOnce(Attribute attribute);
  // Records the attribute when not yet recorded, then sets its request.
  template <typename T>
  void Request(Attribute attribute, T Values::*field, T value) {
    RecordOnce(attribute);
    request_.*field = value;
  }
  // Puts the attribute's value from values into the context.
  void Put(Attribute attribute, const Values& values);
  [[nodiscard]] bool Differs(Attribute attribute) const;
  // A pen thinner than a device pixel becomes a one-pixel pen; a wider one is solid (its
  // dashes are drawn by the context).
  void AdjustPenToZoom();
  void SetUpBlend();
  void SaveMesh();
  void BuildMesh(const ksFill& fill);
  void RestoreMesh();

  SDC& context_;
  const kBaseStyle& chain_;
  Values saved_;
  Values request_;
  std::bitset<kAttributeCount> recorded_;

  bool savedMesh_ = false;
  bool builtMesh_ = false;
  std::vector<fw::TriVertex> savedVertices_;
  std::vector<fw::GradientTriangle> savedTriangles_;
  std::unique_ptr<kRect> savedRect_;
};
