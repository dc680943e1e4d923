// The member collection of a layer or a composite shape: the z-ordered members (first = back)
// with their id index, the selection kept in member order, and the focus (the member selected
// last). Removal reports the member that followed, so commands can put a member back exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/coll/NdxOrdShapeColl.h"

class SDC;
class kDrawing;
class kEventContext;
class event_shapeAttrib;

class kShapeManager : public kNdxOrdShapeColl {
 public:
  // The record schema of the manager part.
  static constexpr int kManagerSchema = 1;

  kShapeManager();
  ~kShapeManager() override;

  // Deletes every member; empties the selection; focus 0.
  void DeleteAll() override;
  // Schema byte 1, then the index part. Loading empties the selection and sets the focus to 0.
  void SerializeMembers(fw::Archive& archive) override;
  // Removals clear the focus when it is the id and take the id out of the selection.
  std::unique_ptr<kShape> RemoveReportingNext(std::int32_t id, std::int32_t& nextId) override;
  std::unique_ptr<kShape> Remove(std::int32_t id) override;
  void DetachAll(std::vector<std::unique_ptr<kShape>>& out) override;
  // Moves the member before the member with the before id, keeping its id and its selection;
  // false when the id is not listed.
  bool MoveBefore(std::int32_t id, std::int32_t beforeId) override;
  // The list moves keep the member selected (MoveToFront, MoveToBack).
  std::int32_t MoveToTail(std::int32_t id, std::int32_t& nextId) override;
  std::int32_t MoveToHead(std::int32_t id, std::int32_t& nextId) override;

  // The member nearest to the event's logical point among those that answer
  // kShape::Qry_AttribTarget (event, argument) with true; the topmost of equal distances; null
  // when none qualifies.
  [[nodiscard]] kShape* FindNearest(const event_shapeAttrib& event, int argument) const;

  // ---- Order ----

  // Moves the member to the front (the end of the list) or the back (the start); answers the id
  // of the member that followed it that is not a street part (0 when none or not found).
  std::int32_t MoveToFront(std::int32_t id);
  std::int32_t MoveToBack(std::int32_t id);
  // Moves the member directly in front of the other (to the very front when the other is the
  // front-most or not found).
  void MoveInFrontOf(std::int32_t id, std::int32_t otherId);
  // Moves the member so that it directly follows the member afterId in the list; to the tail
  // when afterId is not a member.
  void MoveAfter(std::int32_t id, std::int32_t afterId) { MoveInFrontOf(id, afterId); }

  // ---- Removal with the next member ----

  // The member and the id of the first member after it that is not a street part; null when
  // the id is not listed.
  std::unique_ptr<kShape> RemoveWithNext(std::int32_t id, std::int32_t& nextId) {
    return RemoveReportingNext(id, nextId);
  }

  // ---- Selection ----

  // Selects the member (kept in list order) and makes it the focus.
  void Select(kShape& shape);
  void SelectById(std::int32_t id, kEventContext& context);
  void SelectAndRedraw(kShape& shape, kEventContext& context);
  // Selects every member; the focus is the only selected member, else 0.
  void SelectAll(kEventContext& context);
  void Deselect(kShape& shape, kEventContext& context);
  void DeselectAll(kEventContext& context);
  // Selects the member again after a reorder so the selection follows the new order.
  void Reselect(std::int32_t id);
  // Copies the selection in order; true when it is not empty.
  bool Qry_SelectedIds(std::vector<std::int32_t>& out) const;
  [[nodiscard]] bool Qry_IsSelected(std::int32_t id) const;
  // The selected members that are being dragged; true when any.
  bool Qry_SelectedTrackingIds(std::vector<std::int32_t>& out) const;
  // Union of the members' bound rects (y up), from the first member found; all zero for none.
  [[nodiscard]] LRect Qry_UnionBoundRect(const std::vector<std::int32_t>& ids) const;
  [[nodiscard]] const std::vector<std::int32_t>& Selection() const { return selection_; }
  [[nodiscard]] std::int32_t Qry_FocusId() const { return focusId_; }
  // The focus without changing the selection (0: none).
  void SetFocusId(std::int32_t id) { focusId_ = id; }

  // Copies the other's members (clones with their ids); empty selection, focus 0. Nothing when
  // the other is this manager.
  kShapeManager& operator=(const kShapeManager& other);

  // ---- Clipboard ----

  // The selection to the clipboard: a single image or bitmap shape copies itself, anything else
  // goes as data and picture (CopyShapesBitmap).
  void CopySelection(SDC& dc, kDrawing& drawing, const std::wstring& layerName);
  // The members with the ids as serialised shapes (the private shapes format) and as a picture.
  void CopyShapesBitmap(SDC& dc, kDrawing& drawing, const std::wstring& layerName,
                        const std::vector<std::int32_t>& ids);

 private:
  void Unselect(std::int32_t id);
  // The members with the ids drawn to fill a bitmap of width x height pixels less the margin,
  // as a device-independent bitmap; empty when no bitmap could be made.
  [[nodiscard]] GlobalBlock DrawPicture(SDC& dc, kDrawing& drawing, const std::wstring& layerName,
                                        const std::vector<std::int32_t>& ids, const LRect& extent,
                                        int width, int height);

  std::vector<std::int32_t> selection_;
  std::int32_t focusId_ = 0;
};
