// The base of every style-chain node. A shape's drawing attributes are a singly linked chain
// of nodes behind its head style; every node answers the operations of its own kind and passes
// the others to its successor. Setters that reach the end of the chain without meeting a node
// of their kind append one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"
#include "model/ModelForward.h"
#include "model/style/ViColor.h"

namespace fw {
class Archive;
struct LogFont;
}  // namespace fw

class SPoint;
class ksLn;
class ksFill;
class ksDrwMod;
class ksAnnot;
class ksCmd;
class ksRiraTracker;
class ksHandleCache;

class kBaseStyle : public fw::Serializable {
  FW_DECLARE_SERIAL(kBaseStyle)

 public:
  kBaseStyle();
  kBaseStyle(const kBaseStyle&) = delete;
  kBaseStyle& operator=(const kBaseStyle&) = delete;
  // Deletes the rest of the chain behind this node.
  ~kBaseStyle() override;

  // --- Virtual operations, in slot order (run-time class and destructor come first). ---

  // The base record: schema 2, IncludeBits, FlagBits, Profile (schema >= 2), Next as an object
  // record (the first persistent node behind this one). Reading replaces the chain behind.
  void Serialize(fw::Archive& archive) override;
  virtual void AssertValid() const;
  virtual void Dump() const;
  // The node's XML element at the context's level. The base exchanges "BaseStyle" (Version 2,
  // IncludeBits, FlagBits, Profile); a missing one reads as zero bits and an empty profile.
  // The nodes with attributes wrap it in their own element; reading answers false and changes
  // nothing when that element is missing.
  virtual bool XmlExchange(XmlExchangeContext& context, bool store);

  // Setters return the node they were called on.
  virtual kBaseStyle* SetLineWeight(std::int32_t weight);
  virtual kBaseStyle* SetLineColor(const viColor& color);
  virtual kBaseStyle* SetLineColorRgb(std::int32_t color, std::int16_t brightness);
  virtual kBaseStyle* SetLinePattern(std::uint16_t pattern);
  virtual kBaseStyle* SetLineDash(std::uint16_t dash, std::uint16_t gap);
  virtual kBaseStyle* SetNoFill();
  virtual kBaseStyle* SetFillColor(const viColor& color, std::uint16_t pattern);
  virtual kBaseStyle* SetFillRgb(std::int32_t color, std::uint16_t pattern,
                                 std::int16_t brightness);
  virtual kBaseStyle* SetPatternColor(std::int32_t color, std::int16_t brightness);
  virtual kBaseStyle* SetFillRotation(double radians);
  virtual kBaseStyle* SetBkMode(std::uint8_t mode);
  virtual kBaseStyle* SetBkColor(const viColor& color);
  virtual kBaseStyle* SetRop2(std::uint8_t rop);
  // Scales the lengths of the nodes that have any; appends nothing.
  virtual void Scale(double factor);
  // Each node adds its drawing requests to the scope, then passes.
  virtual void ApplyToDC(SDCStyleScope& scope) const;

  // Value queries: false (0.0) at the end of the chain; a node of the kind answers and stops.
  [[nodiscard]] virtual bool Qry_LineColor(viColor& color) const;
  [[nodiscard]] virtual bool Qry_LinePattern(std::uint16_t& pattern) const;
  [[nodiscard]] virtual bool Qry_LineDash(std::uint16_t& dash, std::uint16_t& gap) const;
  [[nodiscard]] virtual bool Qry_FillColor(viColor& color) const;
  [[nodiscard]] virtual bool Qry_FillPattern(std::uint16_t& pattern) const;
  [[nodiscard]] virtual bool Qry_PatternColor(viColor& color) const;
  [[nodiscard]] virtual double Qry_FillRotation() const;

  // Node queries: the first node of the kind, or null.
  [[nodiscard]] virtual ksRiraTracker* Qry_RiraTracker();
  [[nodiscard]] virtual const ksRiraTracker* Qry_RiraTracker() const;
  [[nodiscard]] virtual ksDragTracker* Qry_DragTracker();
  [[nodiscard]] virtual const ksDragTracker* Qry_DragTracker() const;
  [[nodiscard]] virtual ksHandleCache* Qry_HandleCache();
  [[nodiscard]] virtual const ksHandleCache* Qry_HandleCache() const;
  [[nodiscard]] virtual ksText* Qry_Text();
  [[nodiscard]] virtual const ksText* Qry_Text() const;
  [[nodiscard]] virtual ksLn* Qry_Line();
  // The same for a reader of a const chain (answered by the virtual form).
  [[nodiscard]] const ksLn* Qry_Line() const;
  [[nodiscard]] virtual ksFill* Qry_Fill();
  [[nodiscard]] virtual const ksFill* Qry_Fill() const;
  [[nodiscard]] virtual ksDrwMod* Qry_RiraMode();
  [[nodiscard]] virtual ksAnnot* Qry_Annot();
  [[nodiscard]] virtual const ksAnnot* Qry_Annot() const;
  [[nodiscard]] virtual ksCmd* Qry_Cmd();

  // The shape changed: drops the handle cache behind this node, then passes.
  virtual void Ntfy_changed();
  // Re-creates this node's set attributes in the target chain through its setters, then passes.
  virtual void CopyTo(kBaseStyle& target) const;

  // --- Chain operations (called on the head). ---

  // The chain's draw tracker; a new one is inserted behind this node when there is none.
  ksRiraTracker* EnsureRiraTracker();
  void RemoveRiraTracker();
  // The chain's drag tracker; when there is none, one is built from the shape's state and the
  // arguments and inserted behind this node.
  ksDragTracker* EnsureDragTracker(kShape& shape, const LRect& extent, std::int32_t kind,
                                   const SPoint& point);
  void RemoveDragTracker();
  // Refreshes the chain's handle cache from the shape's handles, or builds one behind this node.
  ksHandleCache* EnsureHandleCache(kShape& shape, SDC& context);
  void RemoveHandleCache();
  // Finds or inserts the text node, then sets font, alignments, colours and margin on it.
  ksText* EnsureText(const fw::LogFont& font, std::uint8_t alignHorz, std::uint8_t alignVert,
                     const viColor& textColor, const viColor& bkColor, std::int16_t marginPts);
  // The chain's text node, or a new one with the font and alignments inserted behind this node.
  ksText* GetOrAddText(const fw::LogFont& font, int alignHorz, int alignVert);
  // Inserts a copy of the source behind this node unless the chain has a text node.
  void AddTextCopy(const ksText& source);
  void RemoveText();
  // Unlinks and deletes the first node behind this one of the class or a class derived from it.
  void RemoveNodeOfClass(const fw::RuntimeClass& cls);
  // Deletes the whole rest of the chain.
  void DeleteNext();
  // The chain becomes a copy of the source's attributes (transient nodes are not copied).
  void Assign(const kBaseStyle& source);

  // Makes the node this node's Next; the old Next goes behind it. Returns the node.
  kBaseStyle* InsertNext(std::unique_ptr<kBaseStyle> node);
  // The first node of the chain behind this one (excluding this) whose class is persistent.
  [[nodiscard]] const kBaseStyle* FirstPersistentNext() const;

  std::unique_ptr<kBaseStyle> Next;
  std::uint8_t IncludeBits = 0;
  std::uint8_t FlagBits = 0;
  std::wstring Profile;

  static constexpr int kSchema = 2;

 protected:
  // The setter's target when this node does not answer it: Next, or a new node of type T
  // appended as Next when there is none.
  template <typename T>
  kBaseStyle& NextOrAppend() {
    if (!Next) Next = std::make_unique<T>();
    return *Next;
  }
};
