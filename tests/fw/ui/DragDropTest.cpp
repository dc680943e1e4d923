// Tests of drag and drop: the data object, drop events turned into a window's drop target calls,
// the drag through its hook, and the source's named cursors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/DragDrop.h"
#include "fw/ui/Resources.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_drag_drop_test {
namespace {

namespace msg = fw::ui::msg;
using fw::ui::DataObject;
using fw::ui::DropEffect;
using Bytes = std::vector<std::uint8_t>;

// Records the calls and answers the effects it is given.
class RecordingTarget final : public fw::ui::DropTarget {
 public:
  // What this returns stands for the target's wish during the drag; the window turns it into the
  // Qt event's accept state and drop action, which the tests read back.
  DropEffect OnDragEnter(const DataObject& data, unsigned keyState, fw::Point point) override {
    return Record("enter", data, keyState, point);
  }
  DropEffect OnDragOver(const DataObject& data, unsigned keyState, fw::Point point) override {
    return Record("over", data, keyState, point);
  }
  // A leave brings no data, so the record keeps the defaults of Call: no formats, no text, no keys
  // and a zero point.
  void OnDragLeave() override { calls.push_back({"leave"}); }
  // OnDrop is told an effect instead of the keys, so 0 is recorded as the key state. The value
  // Record returns is dropped here: the effect is kept apart in dropEffect, and take alone decides
  // the result.
  bool OnDrop(const DataObject& data, DropEffect effect, fw::Point point) override {
    Record("drop", data, 0, point);
    dropEffect = effect;
    return take;
  }

  struct Call {
    std::string what;
    std::vector<std::wstring> formats{};
    std::string text{};
    unsigned keyState = 0;
    fw::Point point{};
    // Comparing whole calls lets one EXPECT_EQ on the list check order, formats, text, keys and
    // points together.
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  // Read anew at each enter, over and drop, so a test can change it between two events of the same
  // drag.
  DropEffect answer = DropEffect::kCopy;
  DropEffect dropEffect = DropEffect::kNone;
  bool take = true;

 private:
  // Copies the formats and the text while the call runs, so a record stays readable whatever
  // becomes of the data object afterwards. Without a text/plain format the pointer is null and the
  // text is recorded as empty.
  DropEffect Record(const char* what, const DataObject& data, unsigned keyState, fw::Point point) {
    const Bytes* text = data.Data(L"text/plain");
    calls.push_back({what, data.Formats(), text ? std::string(text->begin(), text->end()) : "",
                     keyState, point});
    return answer;
  }
};

class DragDropTest : public ::testing::Test {
 protected:
  DragDropTest() {
    // The order of these two calls matters: the recorded formats are expected in the same order,
    // text/plain first.
    mime_.setData("text/plain", "shape 7");
    // The length is given because the bytes hold a zero; taken as a C string, the data would end
    // after its first byte.
    mime_.setData("application/x-pyr-shapes", QByteArray("\x01\x00\x02", 3));
    window_.RegisterDropTarget(&target_);
  }
  // The hook and the provider are not members of the fixture and would outlive it. The hook of one
  // test captures its local variables by reference, so it must not stay set for the next test.
  ~DragDropTest() override {
    fw::ui::SetDragDropHook(nullptr);
    fw::ui::Resources::SetProvider(nullptr);
  }

  // Declared first, so it is built before the window and destroyed after it: Qt needs its
  // application object before any widget is made.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::Window window_;
  RecordingTarget target_;
  QMimeData mime_;
};

TEST_F(DragDropTest, DataObjectKeepsFormatsInOrderAndReplacesTheirBytes) {
  DataObject data;
  data.Set(L"text/plain", {'a'});
  data.Set(L"image/png", {1, 2});
  data.Set(L"text/plain", {'b', 'c'});
  // Setting text/plain again changes its bytes but not its place: it still comes before image/png
  // and is listed once.
  EXPECT_EQ(data.Formats(), (std::vector<std::wstring>{L"text/plain", L"image/png"}));
  EXPECT_TRUE(data.HasFormat(L"image/png"));
  EXPECT_FALSE(data.HasFormat(L"text/html"));
  ASSERT_NE(data.Data(L"text/plain"), nullptr);
  EXPECT_EQ(*data.Data(L"text/plain"), (Bytes{'b', 'c'}));
  // A format never set answers null, which a caller must check before reading the bytes.
  EXPECT_EQ(data.Data(L"text/html"), nullptr);
}

TEST_F(DragDropTest, DropEventsBecomeTheTargetsCallsAndItsAnswersTheActions) {
  EXPECT_EQ(window_.RegisteredDropTarget(), &target_);
  // Qt delivers drags only to widgets that accept drops, so registering a target has to switch
  // this on.
  EXPECT_TRUE(window_.Widget()->acceptDrops());
  // Both actions are offered, so the action left on each event comes from the target's answer and
  // not from a lack of choice.
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;

  target_.answer = DropEffect::kMove;
  QDragEnterEvent enter(QPoint(12, 34), offered, &mime_, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(window_.Widget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::MoveAction);

  // A refusal in the middle of a drag holds for that one move only; the next move asks the target
  // again and can be accepted.
  target_.answer = DropEffect::kNone;
  QDragMoveEvent refused(QPoint(20, 30), offered, &mime_, Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(window_.Widget(), &refused);
  EXPECT_FALSE(refused.isAccepted());

  target_.answer = DropEffect::kCopy;
  QDragMoveEvent over(QPoint(21, 31), offered, &mime_, Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(window_.Widget(), &over);
  EXPECT_TRUE(over.isAccepted());
  EXPECT_EQ(over.dropAction(), Qt::CopyAction);

  // By now the buttons and keys are released, so the effect can't be worked out from this event.
  // The answers so far were kMove, kNone and kCopy, and the last of them is what OnDrop must
  // receive.
  QDropEvent drop(QPointF(22, 32), offered, &mime_, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window_.Widget(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_EQ(target_.dropEffect, DropEffect::kCopy);  // the last answer

  const std::vector<std::wstring> formats = {L"text/plain", L"application/x-pyr-shapes"};
  using Call = RecordingTarget::Call;
  // The refused move is listed too: the target was asked, it just answered kNone. Qt's buttons and
  // modifiers arrive joined in one key state, such as left button plus Shift for the enter, and
  // points arrive unchanged.
  const std::vector<Call> expected = {
      {"enter", formats, "shape 7", msg::kMkLButton | msg::kMkShift, {12, 34}},
      {"over", formats, "shape 7", msg::kMkLButton | msg::kMkControl, {20, 30}},
      {"over", formats, "shape 7", msg::kMkLButton | msg::kMkControl, {21, 31}},
      {"drop", formats, "shape 7", 0, {22, 32}},
  };
  EXPECT_EQ(target_.calls, expected);
}

TEST_F(DragDropTest, RefusedDropsAndLeavingAreTold) {
  const Qt::DropActions offered = Qt::CopyAction;
  QDragEnterEvent enter(QPoint(1, 1), offered, &mime_, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.Widget(), &enter);
  QDragLeaveEvent leave;
  QApplication::sendEvent(window_.Widget(), &leave);
  // Stops the test here if a call is missing, since the next line reads the second element.
  ASSERT_EQ(target_.calls.size(), 2u);
  EXPECT_EQ(target_.calls[1].what, "leave");

  target_.take = false;
  // After the leave, the same enter event starts a new drag, so the drop below has one to end.
  QApplication::sendEvent(window_.Widget(), &enter);
  QDropEvent drop(QPointF(2, 2), offered, &mime_, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window_.Widget(), &drop);
  EXPECT_EQ(target_.calls.back().what, "drop");
  // The target was called, but its false result leaves the event unaccepted, so the drag's source
  // can learn that nothing was taken.
  EXPECT_FALSE(drop.isAccepted());

  target_.answer = DropEffect::kNone;
  QDragEnterEvent refused(QPoint(1, 1), offered, &mime_, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.Widget(), &refused);
  EXPECT_FALSE(refused.isAccepted());

  window_.RegisterDropTarget(nullptr);
  EXPECT_FALSE(window_.Widget()->acceptDrops());
  // The count is taken after the target is removed; an enter sent from then on must not add to it.
  const std::size_t calls = target_.calls.size();
  QDragEnterEvent unregistered(QPoint(1, 1), offered, &mime_, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.Widget(), &unregistered);
  EXPECT_EQ(target_.calls.size(), calls);
}

TEST_F(DragDropTest, TheHookStandsInForTheDrag) {
  DataObject data;
  data.Set(L"text/plain", {'x'});
  fw::ui::DropSource source;
  std::vector<std::wstring> formats;
  DropEffect allowed = DropEffect::kNone;
  // Starts as null, as allowed starts as kNone, so the checks below pass only if the hook ran and
  // was handed the caller's own values.
  fw::ui::DropSource* given = nullptr;
  fw::ui::SetDragDropHook([&](const DataObject& d, DropEffect a, fw::ui::DropSource* s) {
    formats = d.Formats();
    allowed = a;
    given = s;
    // DoDragDrop must return this unchanged; it is one of the two effects allowed.
    return DropEffect::kMove;
  });
  EXPECT_EQ(fw::ui::DoDragDrop(window_, data, DropEffect::kCopy | DropEffect::kMove, &source),
            DropEffect::kMove);
  EXPECT_EQ(formats, (std::vector<std::wstring>{L"text/plain"}));
  EXPECT_EQ(allowed, DropEffect::kCopy | DropEffect::kMove);
  EXPECT_EQ(given, &source);
}

// A cursor file holding one 4 x 4 PNG image.
Bytes PngCursor() {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  Bytes file = {0, 0, 2, 0, 1, 0, 4, 4, 0, 0, 1, 0, 1, 0};
  const auto put32 = [&](std::uint32_t value) {
    // Writes the low byte first: 22 becomes 0x16, 0, 0, 0.
    for (int i = 0; i < 4; ++i) file.push_back((value >> (8 * i)) & 0xFF);
  };
  put32(static_cast<std::uint32_t>(png.size()));
  // Where the PNG starts in the file: the 14 bytes above plus two 32-bit values of 4 bytes each
  // make 22. Adding bytes before the image means changing this number.
  put32(22);
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

TEST_F(DragDropTest, SourceCursorsBySystemIdOrResourceName) {
  fw::ui::Resources::SetProvider(
      [](std::wstring_view kind, std::wstring_view name) -> std::optional<Bytes> {
        if (kind != L"cursors") return std::nullopt;
        if (name == L"DRAGCOPY") return PngCursor();
        // The resource exists, but its three bytes are no cursor, which must fail just like a
        // missing name.
        if (name == L"BROKEN") return Bytes{1, 2, 3};
        return std::nullopt;
      });
  // Covers a system id that is known, one that is not, a prefix with no number or with a letter
  // after it, and resource names that load, fail to decode or don't exist.
  const struct {
    const wchar_t* name;
    bool found;
  } names[] = {{L"SYSTEM:32648", true}, {L"SYSTEM:1", false}, {L"SYSTEM:", false},
               {L"SYSTEM:x1", false},   {L"DRAGCOPY", true},  {L"BROKEN", false},
               {L"NOSUCH", false},      {L"", false}};
  for (const auto& n : names) {
    SCOPED_TRACE(testing::Message() << std::string(n.name, n.name + std::wcslen(n.name)));
    // A new source for each name, so a cursor found for an earlier row can't make a later one look
    // found.
    fw::ui::DropSource source;
    EXPECT_EQ(source.SetCursorName(n.name), n.found);
    EXPECT_EQ(source.HasCursor(), n.found);
    // With no cursor of its own the source answers false, also for an effect that would be
    // allowed.
    EXPECT_EQ(source.GiveFeedback(DropEffect::kCopy), n.found);
  }
  // A name not found keeps the cursor set before.
  fw::ui::DropSource source;
  ASSERT_TRUE(source.SetCursorName(L"DRAGCOPY"));
  EXPECT_FALSE(source.SetCursorName(L"NOSUCH"));
  EXPECT_TRUE(source.HasCursor());
}

}  // namespace
}  // namespace fw_ui_drag_drop_test
