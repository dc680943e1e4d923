// Tests of the window resources of the built English resource library: every dialog, menu,
// accelerator table and cursor reads, the shape cursor is the move cursor, the progress dialog's
// template places its controls, an accelerator of the frame's table runs its command, and missing
// resources are logged.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "foundation/Log.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/FolderSelector.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowHandles.h"
#include "resources/AcceleratorIds.h"
#include "resources/CommandIds.h"
#include "resources/CursorIds.h"
#include "resources/DialogIds.h"
#include "settings/lexivar/LexivarTable.h"
#include "support/LogFile.h"

namespace settings_ui_resource_library_test {
namespace {

class ResourceLibraryTest : public test::UiFixture {};

// The ids of the library's resources of one kind.
std::vector<unsigned> IdsOf(const kGlobals& globals, const char* kind) {
  std::vector<unsigned> ids;
  auto get = reinterpret_cast<LexivarGetTableFunction>(
      dlsym(globals.resourceLibrary, LEXIVAR_TABLE_SYMBOL));
  if (get == nullptr) return ids;
  const LexivarTable* table = get();
  for (std::uint32_t i = 0; i < table->resourceCount; ++i) {
    if (std::string(table->resources[i].kind) != kind) continue;
    // Resources found by name (the stripe painter's cursors) have no id.
    const std::string name = table->resources[i].name;
    if (!name.empty() &&
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      ids.push_back(std::stoul(name));
  }
  return ids;
}

TEST_F(ResourceLibraryTest, EveryWindowResourceReads) {
  EXPECT_FALSE(IdsOf(globals_, "dialogs").empty());
  EXPECT_FALSE(IdsOf(globals_, "accelerators").empty());
  for (unsigned id : IdsOf(globals_, "dialogs")) {
    SCOPED_TRACE(id);
    const auto dialog = fw::ui::DialogTemplate::Load(id);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->id, id);
  }
  for (unsigned id : IdsOf(globals_, "menus")) {
    SCOPED_TRACE(id);
    EXPECT_NE(fw::ui::Menu::Load(id), nullptr);
  }
  for (unsigned id : IdsOf(globals_, "accelerators")) {
    SCOPED_TRACE(id);
    EXPECT_NE(fw::ui::AcceleratorTable::Load(id), nullptr);
  }
  EXPECT_FALSE(IdsOf(globals_, "cursors").empty());
  for (unsigned id : IdsOf(globals_, "cursors")) {
    SCOPED_TRACE(id);
    const auto bytes = fw::ui::Resources::Find(L"cursors", id);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(fw::ui::Cursor::FromCurFile(*bytes).has_value());
  }
}

// The cursor over a shape (and on a fill's point handles): the four-headed move arrow, drawn
// opaque around its hot spot in the middle and transparent in the corners.
TEST_F(ResourceLibraryTest, ShapeCursorIsAMoveArrowAroundItsHotSpot) {
  const test::LogCapture log;
  const QCursor cursor = fw::ui::Cursor::Load(ids::cursors::kShapeMove);
  EXPECT_EQ(log.Count(Log::kErr, "Cursor::Load", ""), 0);
  ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
  const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15));
  EXPECT_EQ(qAlpha(image.pixel(15, 15)), 255);
  // The four arrow tips, opaque; the corners between them, transparent.
  for (const QPoint tip : {QPoint(15, 3), QPoint(15, 27), QPoint(3, 15), QPoint(27, 15)})
    EXPECT_EQ(qAlpha(image.pixel(tip)), 255) << tip.x() << "," << tip.y();
  for (const QPoint corner : {QPoint(3, 3), QPoint(27, 3), QPoint(3, 27), QPoint(27, 27)})
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
}

TEST_F(ResourceLibraryTest, ProgressTemplatePlacesItsControlsByDialogUnits) {
  fw::ui::Dialog dialog(ids::dialogs::kProgress);
  ASSERT_TRUE(dialog.Create(nullptr));
  const struct {
    unsigned id;
    int x, y, width, height;
  } controls[] = {{2, 67, 42, 50, 14}, {4431, 15, 18, 154, 13}, {4430, 83, 7, 18, 8}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(dialog.ItemRect(c.id), dialog.MapDialogRect(c.x, c.y, c.width, c.height));
  }
  const auto client = dialog.MapDialogRect(0, 0, 186, 63);
  EXPECT_EQ(dialog.Widget()->width(), client.width);
  EXPECT_EQ(dialog.Widget()->height(), client.height);
  EXPECT_EQ(dialog.GetItemText(2), L"Cancel");
  EXPECT_EQ(dialog.GetItemText(4430), L" 0 %");
}

TEST_F(ResourceLibraryTest, FrameAcceleratorRunsItsCommand) {
  fw::ui::MainWindow frame(L"Frame");
  auto* edit = new QLineEdit(frame.Widget());
  std::vector<unsigned> ran;
  frame.Commands().On(ids::commands::kMaintenanceConsole, [&](unsigned id) { ran.push_back(id); });
  const auto table = fw::ui::AcceleratorTable::Load(ids::accelerators::kMainFrame);
  ASSERT_NE(table, nullptr);
  frame.SetAccelerators(table);
  frame.Show();
  QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
  QApplication::sendEvent(edit, &f9);
  EXPECT_EQ(ran, std::vector<unsigned>{ids::commands::kMaintenanceConsole});
}

// The window layer's records reach the program's log with their severity and scope.
TEST_F(ResourceLibraryTest, MissingResourcesAreNotFoundAndLogged) {
  const test::LogCapture log;
  EXPECT_FALSE(fw::ui::DialogTemplate::Load(1));
  EXPECT_EQ(fw::ui::AcceleratorTable::Load(247), nullptr);
  EXPECT_EQ(fw::ui::Menu::Load(1), nullptr);
  EXPECT_EQ(fw::ui::Cursor::Load(1).shape(), Qt::ArrowCursor);
  fw::ui::Window plain;
  EXPECT_FALSE(fw::ui::FolderSelector::Select(fw::ui::WindowHandles::Of(plain), L"/"));
  const struct {
    int severity;
    const char* scope;
    const char* text;
  } records[] = {
      {Log::kErr, "DialogTemplate::Load", "No dialog template 1"},
      {Log::kErr, "AcceleratorTable::Load", "No accelerator table 247"},
      {Log::kErr, "Menu::Load", "No menu 1"},
      {Log::kErr, "Cursor::Load", "No cursor 1"},
      {Log::kWrn, "FolderSelector::Select", "No folder browser behind the window handle"},
  };
  for (const auto& r : records) EXPECT_EQ(log.Count(r.severity, r.scope, r.text), 1) << r.text;
  fw::ui::Dialog dialog(1);
  EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
}  // namespace settings_ui_resource_library_test
