// Symbol drops on the form page: a light-sequence layout dragged onto the signal box previews the
// box in magenta XOR while the pointer moves and changes its layout as one undoable step; the
// drag record is read within its block, so short and empty blocks, other data and read-only
// cases are refused, and leaving removes the preview.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "editor/EditWndDropTarget.h"
#include "forms/items/fiLtSeq.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/WrkBk.h"

namespace formviews_form_wnd_drop_target_test {
namespace {

using fw::ui::DropEffect;
using test::FormEntryFixture;
using test::FormEntryHost;
using Text = kFormWndDropTarget::Text;

fw::ui::DataObject SymbolData(std::vector<std::uint8_t> bytes) {
  fw::ui::DataObject data;
  data.Set(drag_formats::SymbolDrag(), std::move(bytes));
  return data;
}

// The symbol dialog's record of a signal layout: three lamps in a row.
SymbolDragRecord LayoutRecord() {
  SymbolDragRecord record;
  record.cmd = L"trsig_layout";
  record.subCmd = L"signal";
  record.dragCursor = L"system:12";
  record.s1 = L"H3";
  record.s2 = L"Three across";
  record.symbSetPath = L"Signals";
  record.layerName = L"Form Entry";
  return record;
}

// The window's off-screen image as it stands (RGB), without painting it again.
std::vector<std::uint32_t> Shown(FormEntryHost& host) {
  std::vector<std::uint32_t> pixels;
  host.Form().DrawOnImage(
      [&pixels](fw::DeviceContext&, const fw::ui::PaintBuffer& buffer) {
        for (int y = 0; y < buffer.height; ++y) {
          const auto* row =
              reinterpret_cast<const std::uint32_t*>(buffer.pixels + y * buffer.stride);
          for (int x = 0; x < buffer.width; ++x) pixels.push_back(row[x] & 0xFFFFFF);
        }
      },
      fw::Rect{});
  return pixels;
}

// The light-sequence form opened in the host, settled.
class DropOnSignal {
 public:
  explicit DropOnSignal(bool readOnly = false) : fixture_(readOnly) {
    pageId_ = fixture_.AddLightsForm();
    page_ = fixture_.Document().GetWorkbook()->FindSceneById(pageId_);
    // The symbol goes to the active layer: the one that holds the fields.
    page_->SetActiveLayerId(page_->FindLayerByName(L"Form Entry")->GetId());
    host_.Open(fixture_.Document(), pageId_);
    host_.Form().Invalidate();
    host_.Form().UpdateWindow();
    FormEntryHost::Pump();
  }

  [[nodiscard]] FormEntryHost& Host() { return host_; }
  [[nodiscard]] kFormWndDropTarget& Target() {
    return *static_cast<kFormWndDropTarget*>(host_.Form().RegisteredDropTarget());
  }
  [[nodiscard]] kDrawing& Page() { return *page_; }
  [[nodiscard]] fiLtSeq& Signal() {
    for (const auto& shape : page_->FindLayerByName(L"Form Entry")->Manager().Members()) {
      if (auto* signal = dynamic_cast<fiLtSeq*>(shape.get())) return *signal;
    }
    throw std::logic_error("no signal");
  }
  // The middle of the signal box in client pixels.
  [[nodiscard]] fw::Point SignalCentre() {
    const fw::Rect r = host_.Form().ToDeviceRect(Signal().Qry_BoundRect());
    return fw::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

 private:
  test::RecordingEditors editors_;
  FormEntryFixture fixture_;
  FormEntryHost host_;
  std::int32_t pageId_ = 0;
  kDrawing* page_ = nullptr;
};

TEST(FormWndDropTarget, ALayoutDroppedOnTheSignalPreviewsAndChangesItAsOneUndoableStep) {
  DropOnSignal form;
  kFormWndDropTarget& target = form.Target();
  ASSERT_EQ(target.owner, &form.Host().Form());
  fiLtSeq& signal = form.Signal();
  ASSERT_EQ(signal.layout, fiLtSeq::kLayoutColumn);
  const std::size_t lampsBefore = signal.lamps.size();
  const int undoBefore = form.Page().History().Qry_UndoPosition();
  const std::vector<std::uint32_t> before = Shown(form.Host());
  const fw::Point centre = form.SignalCentre();
  const fw::ui::DataObject data = SymbolData(LayoutRecord().Write());

  ASSERT_EQ(target.OnDragEnter(data, 0, fw::Point{centre.x - 4, centre.y}), DropEffect::kCopy);
  EXPECT_EQ(target.PreviewShape(), nullptr);
  EXPECT_EQ(target.OnDragOver(data, 0, centre), DropEffect::kCopy);
  // The signal box answers the drag with its outline, shown as the magenta XOR preview.
  const kShape* preview = target.PreviewShape();
  ASSERT_NE(preview, nullptr);
  EXPECT_NEAR(preview->Qry_Center().x, signal.Qry_Center().x, 1);
  EXPECT_NEAR(preview->Qry_Center().y, signal.Qry_Center().y, 1);
  EXPECT_NE(Shown(form.Host()), before);
  // The same position sends no new event: the preview stays the one shape.
  EXPECT_EQ(target.OnDragOver(data, 0, centre), DropEffect::kCopy);
  EXPECT_EQ(target.PreviewShape(), preview);
  EXPECT_EQ(target.OnDragOver(data, 0, fw::Point{centre.x + 2, centre.y}), DropEffect::kCopy);
  ASSERT_NE(target.PreviewShape(), nullptr);

  EXPECT_TRUE(target.OnDrop(data, DropEffect::kCopy, fw::Point{centre.x + 2, centre.y}));
  EXPECT_EQ(target.PreviewShape(), nullptr);
  EXPECT_TRUE(target.TextAt(kFormWndDropTarget::kCmd).empty());
  EXPECT_EQ(signal.layout, fiLtSeq::kLayoutRow);
  EXPECT_EQ(signal.lamps.size(), 3u);
  EXPECT_EQ(form.Page().History().Qry_UndoPosition(), undoBefore + 1);

  form.Page().History().Undo(form.Host().Form().Context());
  EXPECT_EQ(signal.layout, fiLtSeq::kLayoutColumn);
  EXPECT_EQ(signal.lamps.size(), lampsBefore);
}

TEST(FormWndDropTarget, LeavingRemovesTheMagentaPreview) {
  DropOnSignal form;
  kFormWndDropTarget& target = form.Target();
  const std::vector<std::uint32_t> before = Shown(form.Host());
  const fw::Point centre = form.SignalCentre();
  const fw::ui::DataObject data = SymbolData(LayoutRecord().Write());
  ASSERT_EQ(target.OnDragEnter(data, 0, fw::Point{centre.x, centre.y - 3}), DropEffect::kCopy);
  ASSERT_EQ(target.OnDragOver(data, 0, centre), DropEffect::kCopy);
  ASSERT_NE(target.PreviewShape(), nullptr);
  const std::vector<std::uint32_t> shown = Shown(form.Host());
  ASSERT_EQ(shown.size(), before.size());
  // Magenta XOR on white paper shows green.
  bool green = false;
  for (std::size_t i = 0; i < shown.size() && !green; ++i)
    green = shown[i] == 0x00FF00 && before[i] == 0xFFFFFF;
  EXPECT_TRUE(green);

  target.OnDragLeave();
  EXPECT_EQ(target.PreviewShape(), nullptr);
  EXPECT_TRUE(target.TextAt(kFormWndDropTarget::kCmd).empty());
  EXPECT_EQ(Shown(form.Host()), before);
  EXPECT_EQ(target.OnDragOver(data, 0, fw::Point{centre.x + 5, centre.y}), DropEffect::kNone);
}

// The record's block as the target reads it: whole, cut short, empty or absent.
TEST(FormWndDropTarget, TheDragRecordIsReadWithinItsBlock) {
  DropOnSignal form;
  kFormWndDropTarget& target = form.Target();
  const int undoBefore = form.Page().History().Qry_UndoPosition();
  SymbolDragRecord lower = LayoutRecord();
  lower.s1 = L"h3";
  const std::vector<std::uint8_t> whole = lower.Write();
  const auto cut = [&whole](std::size_t bytes) {
    return std::vector<std::uint8_t>(whole.begin(), whole.begin() + bytes);
  };
  fw::ui::DataObject text;
  text.Set(L"text/plain", {'H', '3'});
  struct Case {
    const char* name;
    fw::ui::DataObject data;
    DropEffect effect;
    std::vector<std::wstring> texts;  // command, sub-command, drag cursor, s1, s2
  } cases[] = {
      {"a whole record",
       SymbolData(whole),
       DropEffect::kCopy,
       {L"TRSIG_LAYOUT", L"SIGNAL", L"SYSTEM:12", L"h3", L"Three across"}},
      {"cut inside the fourth field", SymbolData(cut(1000)), DropEffect::kNone, {}},
      {"one byte short", SymbolData(cut(whole.size() - 1)), DropEffect::kNone, {}},
      {"an empty block", SymbolData({}), DropEffect::kNone, {}},
      {"text from another program", std::move(text), DropEffect::kNone, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fw::Point centre = form.SignalCentre();
    EXPECT_EQ(target.OnDragEnter(c.data, 0, fw::Point{centre.x - 4, centre.y}), c.effect);
    c.texts.resize(kFormWndDropTarget::kTextCount);
    for (int i = 0; i < kFormWndDropTarget::kTextCount; ++i)
      EXPECT_EQ(target.TextAt(static_cast<Text>(i)), c.texts[static_cast<std::size_t>(i)]) << i;
    if (c.effect == DropEffect::kNone) {
      EXPECT_EQ(target.OnDragOver(c.data, 0, centre), DropEffect::kNone);
      EXPECT_EQ(target.PreviewShape(), nullptr);
      EXPECT_FALSE(target.OnDrop(c.data, DropEffect::kCopy, centre));
    } else {
      target.OnDragLeave();
    }
  }
  EXPECT_EQ(form.Signal().layout, fiLtSeq::kLayoutColumn);
  EXPECT_EQ(form.Page().History().Qry_UndoPosition(), undoBefore);
}

TEST(FormWndDropTarget, AReadOnlyCaseRefusesTheSymbol) {
  DropOnSignal form(true);
  kFormWndDropTarget& target = form.Target();
  const int undoBefore = form.Page().History().Qry_UndoPosition();
  const fw::Point centre = form.SignalCentre();
  const fw::ui::DataObject data = SymbolData(LayoutRecord().Write());
  EXPECT_EQ(target.OnDragEnter(data, 0, fw::Point{centre.x - 4, centre.y}), DropEffect::kNone);
  EXPECT_EQ(target.OnDragOver(data, 0, centre), DropEffect::kNone);
  EXPECT_FALSE(target.OnDrop(data, DropEffect::kCopy, centre));
  EXPECT_EQ(form.Signal().layout, fiLtSeq::kLayoutColumn);
  EXPECT_EQ(form.Page().History().Qry_UndoPosition(), undoBefore);
}

}  // namespace
}  // namespace formviews_form_wnd_drop_target_test
