// Lists of arcs (chains, polygon edges): their stored form (the count, then each arc as an
// object record; reading replaces the list, a null record is refused with the archive error)
// and the rule that closes a gap between two neighbours.
#pragma once

#include <memory>
#include <vector>

#include "fw/core/Archive.h"
#include "model/figure/Arc.h"

using ArcList = std::vector<std::unique_ptr<olArc>>;

inline void SerializeArcList(fw::Archive& archive, ArcList& arcs, const wchar_t* nullMessage) {
  if (archive.IsStoring()) {
    archive.WriteCount(arcs.size());
    for (const auto& arc : arcs) archive.WriteObject(arc.get());
    return;
  }
  arcs.clear();
  // Each arc is at least a 16-bit object tag.
  const std::uint64_t count = archive.ReadCount(2);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<olArc> arc = archive.ReadObjectAs<olArc>();
    if (!arc) throw fw::ArchiveException(fw::ArchiveException::kBadIndex, nullMessage);
    arcs.push_back(std::move(arc));
  }
}

// Closes a gap between previous's end and next's start: a straight neighbour moves (next
// first); between two arcs the one of the larger radius moves (previous on a tie).
inline void JoinArcs(olArc& previous, olArc& next) {
  const SPoint end = previous.Qry_EndPoint();
  const SPoint start = next.Qry_StartPoint();
  if (end == start) return;
  if (next.Qry_IsStraight()) {
    next.SetStart(end);
  } else if (previous.Qry_IsStraight() || previous.Qry_Radius() >= next.Qry_Radius()) {
    previous.SetEnd(start);
  } else {
    next.SetStart(end);
  }
}
