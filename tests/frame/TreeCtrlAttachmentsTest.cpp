// The navigator's tree keeps the item it last selected filled in RGB(213, 225, 242) with black
// text while another window has the focus.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "frame/TreeCtrlAttachments.h"
#include "support/EnglishLibrary.h"
#include "fw/ui/Window.h"

namespace frame_tree_ctrl_attachments_test {
namespace {

class TreeCtrlAttachmentsTest : public test::EnglishLibraryTest {};

TEST_F(TreeCtrlAttachmentsTest, TheNavigatorsSelectionStaysFilledWithoutTheFocus) {
  fw::ui::Window parent;
  parent.Move(0, 0, 300, 200);
  CTreeCtrlAttachments tree(&parent);
  tree.Move(0, 0, 260, 160);
  parent.Show();
  tree.Show();
  const auto item = tree.InsertItem(L"Camera 1");
  tree.InsertItem(L"Photos");
  tree.Select(item);
  tree.SetHighlightedItem(tree.Selected());
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.setFocus();
  const fw::Rect box = tree.TextRect(item);
  const QImage image = tree.Widget()->grab().toImage();
  EXPECT_EQ(image.pixelColor(box.right - 4, (box.top + box.bottom) / 2), QColor(213, 225, 242));
  EXPECT_EQ(tree.HighlightedItem(), item);
}

}  // namespace
}  // namespace frame_tree_ctrl_attachments_test
