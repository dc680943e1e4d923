// The pattern lists over a QComboBox whose item delegate draws each item by the list's kind.
#include "formviews/PatternComboBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <memory>
#include <span>

#include "foundation/DibPixels.h"
#include "foundation/DibReader.h"
#include "formviews/IntPatternComboBox.h"
#include "formviews/LinePatternComboBox.h"
#include "fw/ui/Resources.h"
#include "settings/NamedTables.h"

namespace {

// Shows fill and line patterns in a QComboBox whose delegate paints each item. AddItem stores a
// number with the item, and the delegate reads it back to choose a swatch or a pen style, so one
// number serves drawing, lookup and selection. PatternCombo calls the same delegate for its closed
// face. The fill and line lists differ in the table that feeds them and in the flag that picks the
// branch in paint.
constexpr int kVerticalMargin = 4;
// Must stay Qt::UserRole, because that is where QComboBox::addItem puts the data AddItem passes.
constexpr int kDataRole = Qt::UserRole;

// Solid and the blends draw no swatch.
bool HasSwatch(std::uint16_t id) { return id != 1 && id != 5 && id != 6 && id != 7 && id != 21; }

// The pattern bitmap of the id, black on white (dark pixels black); null when there is none.
QImage PatternImage(std::uint16_t id) {
  const auto file = fw::ui::Resources::Find(L"bitmaps", id);
  // The size test also keeps the unsigned subtraction below from wrapping on a file shorter than
  // its header.
  if (!file || file->size() < DibReader::kFileHeaderSize) return {};
  const std::span<const std::uint8_t> dib(file->data() + DibReader::kFileHeaderSize,
                                          file->size() - DibReader::kFileHeaderSize);
  DibPixels pixels;
  if (DibReader::Decode(dib, pixels) != DibReader::DibError::kNone) return {};
  QImage image(static_cast<int>(pixels.width), static_cast<int>(pixels.height),
               QImage::Format_RGB32);
  const std::uint8_t* in = pixels.bgra.data();
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // The source pointer runs on across row ends, so it relies on packed pixels of four bytes,
    // while scanLine takes care of the image's own stride. A grey of 127 sums to 381 and turns
    // black; 128 sums to 384 and turns white.
    for (int x = 0; x < image.width(); ++x, in += 4)
      row[x] = (in[0] + in[1] + in[2]) < 3 * 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  return image;
}

class PatternDelegate : public QStyledItemDelegate {
 public:
  PatternDelegate(QObject* parent, bool fill) : QStyledItemDelegate(parent), fill_(fill) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    int height = 20;
    if (fill_)
      height = QFontMetrics(option.font).boundingRect("abcjABCJ").height() + 2 * kVerticalMargin;
    // Only the height is replaced; the width stays the base delegate's.
    size.setHeight(height);
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!index.isValid()) return;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette& pal = option.palette;
    const QRect item = option.rect;
    // The view paints its items with one painter, so the pen and brush set here must not reach the
    // next item.
    painter->save();
    painter->fillRect(item, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    const QColor ink = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    const auto id = static_cast<std::uint16_t>(index.data(kDataRole).toUInt());
    if (fill_) {
      // Windows rectangles: right and bottom are exclusive.
      const int left = item.left();
      const int top = item.top();
      const int bottom = item.top() + item.height();
      // A square 4 pixels inside the row: a row 20 high gives a swatch of 12 by 12.
      QRect swatch(left + 4, top + 4, item.height() - 8, item.height() - 8);
      // Without a swatch the text starts where the swatch would have and runs to the item's right
      // edge.
      QRect text(swatch.left(), top, item.left() + item.width() - swatch.left(), item.height());
      if (HasSwatch(id)) {
        painter->setPen(QPen(ink, 1));
        painter->setBrush(Qt::NoBrush);
        // A 1-pixel pen draws a rectangle one pixel wider and higher than its size, so 11 by 11
        // fills the 12 by 12 swatch exactly.
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        const QRect inner = swatch.adjusted(1, 1, -1, -1);
        const QImage pattern = PatternImage(id);
        if (!pattern.isNull()) {
          QBrush brush(pattern);
          // A brush tiles from the painter's origin, not from the swatch. Shifting it by the
          // remainder of 8 starts an 8-pixel tile at the swatch's corner in every row: a swatch at
          // top 28 shifts it by 4.
          brush.setTransform(QTransform::fromTranslate(swatch.left() % 8, swatch.top() % 8));
          painter->fillRect(inner, brush);
        }
        // With the item at left 0 and 20 high, the inner square starts at 5 and is 10 wide, so the
        // text starts at 19.
        const int textLeft = inner.left() + inner.width() + 2 + 2;
        text = QRect(textLeft, top, item.left() + item.width() - 2 - textLeft, bottom - top);
      }
      painter->setPen(ink);
      painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        index.data(Qt::DisplayRole).toString());
    } else {
      QPen pen(ink, 1);
      static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine};
      // The number indexes the table directly, so the table's order must follow the pen style
      // values; 5 and above are drawn solid.
      pen.setStyle(id < 5 ? kStyles[id] : Qt::SolidLine);
      painter->setPen(pen);
      const int y = (item.top() + item.top() + item.height()) / 2;
      painter->drawLine(item.left() + 8, y, item.left() + item.width() - 8, y);
    }
    painter->restore();
  }

 private:
  bool fill_;
};

// The combo box of the list, which paints its closed face with the current item's drawing.
class PatternCombo : public QComboBox {
 public:
  PatternCombo(QWidget* parent, bool fill) : QComboBox(parent) {
    setObjectName(fill ? "fillPatternList" : "linePatternList");
    // The combo is the delegate's parent, so Qt deletes the delegate along with it.
    setItemDelegate(new PatternDelegate(this, fill));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The base paints the frame and arrow first; the delegate then fills the edit field, covering
    // the plain text drawn there.
    QComboBox::paintEvent(event);
    if (currentIndex() < 0) return;
    QPainter painter(this);
    QStyleOptionComboBox box;
    initStyleOption(&box);
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, this);
    // The closed face is drawn in the normal colours, not the highlight.
    option.state &= ~QStyle::State_Selected;
    itemDelegate()->paint(&painter, option, model()->index(currentIndex(), 0));
  }
};

// The cast holds because the constructor makes a PatternCombo as the window's widget.
QComboBox* Combo(const fw::ui::Window& window) { return static_cast<QComboBox*>(window.Widget()); }

}  // namespace

PatternComboBox::PatternComboBox(fw::ui::Window* parent, const fw::Rect& rect, Kind kind)
    : fw::ui::Window(std::make_unique<PatternCombo>(parent != nullptr ? parent->Widget() : nullptr,
                                                    kind == Kind::kFill),
                     parent) {
  Move(rect.left, rect.top, rect.Width(), rect.Height());
}

PatternComboBox::~PatternComboBox() = default;

int PatternComboBox::GetCount() const { return Combo(*this)->count(); }

std::uint16_t PatternComboBox::GetItemData(int index) const {
  // An index outside the list gives an empty QVariant and so 0, which looks the same as a stored
  // 0.
  return static_cast<std::uint16_t>(Combo(*this)->itemData(index, kDataRole).toUInt());
}

std::wstring PatternComboBox::GetItemText(int index) const {
  return Combo(*this)->itemText(index).toStdWString();
}

int PatternComboBox::GetCurSel() const { return Combo(*this)->currentIndex(); }

void PatternComboBox::SetCurSel(int index) { Combo(*this)->setCurrentIndex(index); }

int PatternComboBox::ItemHeight() const {
  QComboBox* combo = Combo(*this);
  QStyleOptionViewItem option;
  option.initFrom(combo);
  option.font = combo->font();
  // The height depends on the font and the list's kind, not on the item, so an empty list has one
  // too.
  return combo->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height();
}

void PatternComboBox::ResetContent() { Combo(*this)->clear(); }

int PatternComboBox::AddItem(const std::wstring& text, std::uint16_t id) {
  QComboBox* combo = Combo(*this);
  const int before = combo->count();
  combo->addItem(QString::fromStdWString(text), QVariant(static_cast<unsigned>(id)));
  // addItem appends, so the old count is the new item's index. The count stays put when the combo
  // is at its maximum, which gives -1.
  return combo->count() > before ? before : -1;
}

int PatternComboBox::SelectData(std::uint16_t id) {
  QComboBox* combo = Combo(*this);
  for (int i = 0; i < combo->count(); ++i) {
    if (GetItemData(i) != id) continue;
    combo->setCurrentIndex(i);
    return 1;
  }
  combo->setCurrentIndex(-1);
  return 0;
}

kIntPatternComboBox::kIntPatternComboBox(fw::ui::Window* parent, const fw::Rect& rect)
    : PatternComboBox(parent, rect, Kind::kFill) {}

void kIntPatternComboBox::FillList(bool showBlends, bool showFocusPointBlend) {
  ResetContent();
  for (const kNamedFill& fill : NamedFills()) {
    const std::uint16_t id = fill.code;
    if (id == 0) continue;
    // Ids 4 and 23 pass whatever the flags are, 6 needs showBlends and 22 needs
    // showFocusPointBlend. Ids 8 to 20 fit no case and are left out.
    const bool shown = id < 5 || id > 22 || (showBlends && id >= 5 && id <= 7) ||
                       (showFocusPointBlend && id >= 21 && id <= 22);
    if (shown) static_cast<void>(AddItem(fill.name, id));
  }
}

int kIntPatternComboBox::SelectPattern(std::uint16_t id) {
  // FillList skips id 0, so looking it up as it stands would find nothing.
  return SelectData(id == 0 ? std::uint16_t{1} : id);
}

kLinePatternComboBox::kLinePatternComboBox(fw::ui::Window* parent, const fw::Rect& rect)
    : PatternComboBox(parent, rect, Kind::kLine) {}

void kLinePatternComboBox::FillList() {
  ResetContent();
  for (const kNamedLineStyle& line : NamedLineStyles())
    static_cast<void>(AddItem(line.name, line.penStyle));
}

// Here 0 is not mapped to 1 as in the fill list, because pen style 0 is the solid line itself.
int kLinePatternComboBox::SelectPattern(std::uint16_t id) { return SelectData(id); }
