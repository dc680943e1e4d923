// The auxiliary style nodes (draw mode, annotation, command) with their records of every
// schema, and the transient tracker nodes that never reach an archive.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"
#include "model/style/StyleAnnot.h"
#include "model/style/StyleCmd.h"
#include "model/style/StyleDrwMod.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleChainBytes.h"

namespace model_style_style_nodes_test {
namespace {

using namespace styletest;
using Names = std::vector<std::string>;

// A shape with a settable bounding rect.
class BoundShape : public kShape {
 public:
  LRect Qry_BoundRect() const override { return bound; }
  // Set by a test before the shape goes to EnsureDragTracker, which takes StartBounds and the
  // pivot from it.
  LRect bound;
};

// ---- ksDrwMod ----

TEST(StyleDrwMod, DefaultsAndSetterBits) {
  ksDrwMod node;
  EXPECT_EQ(node.Rop2, 13);
  EXPECT_EQ(node.BkMode, 2);
  // The defaults hold usable values while no include bit is set, so the bits alone tell a chosen
  // value from a default.
  EXPECT_EQ(node.BkColor, viColor(0xFFFFFF, 0));
  EXPECT_EQ(node.IncludeBits, 0);
  EXPECT_EQ(node.Qry_RiraMode(), &node);

  EXPECT_EQ(node.SetRop2(9), &node);
  EXPECT_EQ(node.IncludeBits, ksDrwMod::kIncludeRop2);
  node.SetBkMode(1);
  EXPECT_EQ(node.IncludeBits, ksDrwMod::kIncludeRop2 | ksDrwMod::kIncludeBkMode);
  viColor grey(0x808080, -10);
  grey.Flags = 1;
  node.SetBkColor(grey);
  // All three bits together: 1 for Rop2, 2 for BkMode and 4 for BkColor.
  EXPECT_EQ(node.IncludeBits, 7);
  EXPECT_EQ(node.Rop2, 9);
  EXPECT_EQ(node.BkMode, 1);
  EXPECT_EQ(node.BkColor, grey);
}

TEST(StyleDrwMod, RecordOfEachSchema) {
  ksDrwMod node;
  node.SetRop2(9);
  node.SetBkColor(viColor(0x00FF00, 25));
  // The mode was never set, yet its default 2 is written, because the record has a fixed layout.
  // The base bits are 5, that is 1 for Rop2 plus 4 for BkColor.
  const Bytes current = RecordBytes{}.U8(2).U8(9).U8(2).Color(0x00FF00, 25).Base(5, 0).bytes;
  EXPECT_EQ(Store(node), current);

  struct Case {
    Bytes bytes;
    std::uint8_t rop;
    std::uint8_t mode;
    viColor bk;
  };
  // The second record is schema 1, where the background colour is a bare 32-bit value and
  // brightness has to come out as 0.
  const Case cases[] = {
      {current, 9, 2, viColor(0x00FF00, 25)},
      {RecordBytes{}.U8(1).U8(7).U8(1).I32(0x0000FF).Base(6, 0).bytes, 7, 1, viColor(0x0000FF, 0)},
  };
  for (const Case& c : cases) {
    ksDrwMod back;
    // Stale brightness and flags must not survive the load, least of all with schema 1, which
    // stores neither.
    back.BkColor = viColor(0x123456, 40);
    back.BkColor.Flags = 1;
    Load(back, c.bytes);
    EXPECT_EQ(back.Rop2, c.rop);
    EXPECT_EQ(back.BkMode, c.mode);
    EXPECT_EQ(back.BkColor, c.bk);
  }
}

TEST(StyleDrwMod, CopyCarriesRopAndModeButNotBackgroundColour) {
  kStyle source;
  source.SetRop2(9);
  source.SetBkMode(1);
  source.SetBkColor(viColor(0xFF, 0));
  kStyle copy;
  copy.Assign(source);
  // ChainClasses lists the nodes behind the head, not the head itself. The assertion also guards
  // the pointer used below.
  ASSERT_EQ(ChainClasses(copy), Names{"ksDrwMod"});
  const ksDrwMod* mode = copy.Qry_RiraMode();
  EXPECT_EQ(mode->IncludeBits, ksDrwMod::kIncludeRop2 | ksDrwMod::kIncludeBkMode);
  EXPECT_EQ(mode->Rop2, 9);
  EXPECT_EQ(mode->BkMode, 1);
  // The source's 0xFF is not carried over: the copy keeps the default white, and its colour bit
  // stays clear.
  EXPECT_EQ(mode->BkColor, viColor(0xFFFFFF, 0));
}

// ---- ksAnnot and ksCmd ----

TEST(StyleAnnotCmd, RecordsMatchFixtures) {
  ksAnnot annot;
  annot.AnnotText = L"Skid";
  const Bytes annotBytes = RecordBytes{}.U8(1).Text16("Skid").Base(0, 0).bytes;
  EXPECT_EQ(Store(annot), annotBytes);

  ksCmd command;
  command.CommandText = L"open";
  command.CommandText2 = L"x";
  const Bytes cmdBytes = RecordBytes{}.U8(1).Text16("open").Text16("x").Base(0, 0).bytes;
  EXPECT_EQ(Store(command), cmdBytes);

  // The schema bytes are not checked; the 8-bit string form is read as well.
  for (const std::uint8_t schema : {1, 0, 9}) {
    Bytes a = annotBytes;
    // Overwrites the leading schema byte, so records marked 0 and 9 have to load just like the one
    // marked 1.
    a[0] = schema;
    ksAnnot annotBack;
    Load(annotBack, a);
    EXPECT_EQ(annotBack.AnnotText, L"Skid");
    EXPECT_EQ(annotBack.Qry_Annot(), &annotBack);
    EXPECT_EQ(std::as_const(annotBack).Qry_Annot(), &annotBack);

    // The first string is in the 8-bit form, a length byte of 4 and then one byte per character,
    // while the second stays 16-bit. The form is therefore recognised for each string, not once
    // per record.
    Bytes c =
        RecordBytes{}.U8(schema).U8(4).U8('o').U8('p').U8('e').U8('n').Text16("x").Base(0, 0).bytes;
    ksCmd cmdBack;
    Load(cmdBack, c);
    EXPECT_EQ(cmdBack.CommandText, L"open");
    EXPECT_EQ(cmdBack.CommandText2, L"x");
    EXPECT_EQ(cmdBack.Qry_Cmd(), &cmdBack);
  }
}

TEST(StyleAnnotCmd, ChainOfAuxiliaryNodesRoundTrips) {
  kStyle head;
  head.InsertNext(std::make_unique<ksCmd>());
  head.Qry_Cmd()->CommandText = L"go";
  // InsertNext puts a node directly behind the one it is called on, so the annotation ends up
  // ahead of the command inserted earlier. SetRop2 then adds its node at the end.
  head.InsertNext(std::make_unique<ksAnnot>());
  head.Qry_Annot()->AnnotText = L"Note";
  head.SetRop2(9);
  RecordBytes r;
  // The records follow chain order, starting with the head. Linked closes a node that has a
  // successor, whose class entry comes next; the last node ends with a plain base part.
  Linked(r.U8(2).U16(0), 0, 0);
  Linked(r.NewClass("ksAnnot").U8(1).Text16("Note"), 0, 0);
  Linked(r.NewClass("ksCmd").U8(1).Text16("go").Text16(""), 0, 0);
  r.NewClass("ksDrwMod").U8(2).U8(9).U8(2).Color(0xFFFFFF).Base(1, 0);
  const Bytes expected = r.bytes;
  EXPECT_EQ(Store(head), expected);
  kStyle back;
  Load(back, expected);
  EXPECT_EQ(ChainClasses(back), (Names{"ksAnnot", "ksCmd", "ksDrwMod"}));
  EXPECT_EQ(back.Qry_Annot()->AnnotText, L"Note");
  EXPECT_EQ(back.Qry_Cmd()->CommandText, L"go");
  EXPECT_EQ(back.Qry_RiraMode()->Rop2, 9);
}

TEST(StyleAnnotCmd, CommandCopyGoesBehindTargetHead) {
  ksCmd source;
  source.CommandText = L"run";
  source.CommandText2 = L"two";

  kStyle without;
  without.SetLineColorRgb(0, 0);
  // The target has no command node, so one is created directly behind the head, ahead of the line
  // node already there.
  source.CopyTo(without);
  EXPECT_EQ(ChainClasses(without), (Names{"ksCmd", "ksLn"}));
  EXPECT_EQ(without.Qry_Cmd()->CommandText, L"run");
  EXPECT_EQ(without.Qry_Cmd()->CommandText2, L"two");

  kStyle with;
  with.SetLineColorRgb(0, 0);
  // Called on the line node, so the command lands behind it. The chain owns the node; the raw
  // pointer is kept to check that this same node is filled.
  ksCmd* existing = static_cast<ksCmd*>(with.Next->InsertNext(std::make_unique<ksCmd>()));
  source.CopyTo(with);
  // An existing command node is reused where it stands: no second one appears and the order does
  // not change.
  EXPECT_EQ(ChainClasses(with), (Names{"ksLn", "ksCmd"}));
  EXPECT_EQ(existing->CommandText, L"run");

  // The annotation node does not copy itself.
  kStyle annotated;
  annotated.InsertNext(std::make_unique<ksAnnot>());
  annotated.SetLineColorRgb(0xFF, 0);
  kStyle copy;
  copy.Assign(annotated);
  // Assign copies the line node but leaves the annotation behind, so its text does not reach the
  // copy.
  EXPECT_EQ(ChainClasses(copy), Names{"ksLn"});
}

// ---- trackers ----

TEST(StyleTrackers, RunTimeClassesAreNotSerialisable) {
  ksRiraTracker rira;
  ksDragTracker drag(1, nullptr, LRect{}, LRect{}, SPoint{});
  ksHandleCache cache;
  const kBaseStyle* nodes[] = {&rira, &drag, &cache};
  const char* names[] = {"ksRiraTracker", "ksDragTracker", "ksHandleCache"};
  for (int i = 0; i < 3; ++i) {
    const fw::RuntimeClass* cls = nodes[i]->GetRuntimeClass();
    EXPECT_STREQ(cls->name, names[i]);
    // A tracker class carries the not-serialisable mark and has no create function, so an archive
    // could neither write such a node nor build one when reading. WriteObject has to throw instead
    // of leaving a partial record unnoticed.
    EXPECT_EQ(cls->schema, fw::RuntimeClass::kNotSerializable);
    EXPECT_EQ(cls->create, nullptr);
    EXPECT_TRUE(nodes[i]->IsKindOf(kBaseStyle::StaticClass()));
    fw::MemoryArchiveStream stream;
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    EXPECT_THROW(archive.WriteObject(nodes[i]), fw::ArchiveException) << names[i];
  }
  EXPECT_EQ(rira.Qry_RiraTracker(), &rira);
  EXPECT_EQ(std::as_const(drag).Qry_DragTracker(), &drag);
  EXPECT_EQ(cache.Qry_HandleCache(), &cache);
  SPoint anchor;
  // A new cache holds no handles, so a lookup at any point fails.
  EXPECT_FALSE(cache.Qry_HandleAt(SPoint{}, anchor));
}

TEST(StyleTrackers, DragTrackerStartState) {
  struct Case {
    LRect bounds;
    SPoint pivot;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The pivot is the centre of the bounds, rounded down: -5 and 0 give -2.5 and so -3, 0 and -7
  // give -3.5 and so -4. In the last case the width is twice kMax, which does not fit in 32 bits,
  // so the centre must not be worked out from a 32-bit width.
  const Case cases[] = {
      {LRect{0, 100, 200, 0}, SPoint(100, 50)},
      {LRect{-5, 0, 0, -7}, SPoint(-3, -4)},
      {LRect{-kMax, kMax, kMax, -kMax}, SPoint(0, 0)},
  };
  for (const Case& c : cases) {
    BoundShape shape;
    shape.bound = c.bounds;
    kStyle head;
    head.SetLineColorRgb(0, 0);
    // The tracker goes directly behind the head, ahead of the line node. The chain owns it, so the
    // returned pointer is valid only while head keeps the node.
    ksDragTracker* drag = head.EnsureDragTracker(shape, LRect{1, 2, 3, 4}, 14, SPoint(7, 8));
    EXPECT_EQ(ChainClasses(head), (Names{"ksDragTracker", "ksLn"}));
    EXPECT_EQ(drag->Pivot, c.pivot);
    EXPECT_EQ(drag->StartBounds, c.bounds);
    EXPECT_EQ(drag->StartExtent, (LRect{1, 2, 3, 4}));
    EXPECT_EQ(drag->DragKind, 14);
    EXPECT_EQ(drag->HandleParams.value, 0.0);
    EXPECT_EQ(drag->HandleParams.ints[0], 0);
    EXPECT_EQ(drag->Aux, nullptr);
    EXPECT_TRUE(drag->DimLines.empty());
    // LastPoint starts at the largest coordinates, not at the point (7, 8) passed in.
    EXPECT_EQ(drag->LastPoint, SPoint(kMax, kMax));
    EXPECT_NE(drag->StartSnapshot, nullptr);
  }
}

}  // namespace
}  // namespace model_style_style_nodes_test
