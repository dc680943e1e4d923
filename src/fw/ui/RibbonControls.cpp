// The ribbon's controls over Qt widgets: buttons, popup buttons, combo boxes, sliders, check
// boxes and markup labels, their registry by class name, copies, and the popup bar.
#include "fw/ui/Ribbon.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Menu.h"
#include "fw/ui/MnemonicText.h"

namespace fw::ui {
namespace {

// The bar style for which RibbonScrollBar::MakeWidget builds a slider with a handle; with another
// value it builds a plain scroll bar.
constexpr int kSliderStyle = 7;

// The caption as shown.
QString ShownCaption(const std::wstring& caption) {
  return QString::fromStdWString(MnemonicText(caption).Shown());
}

// A widget the control paints itself through a drawing context over an off-screen image.
class SelfDrawnWidget final : public QWidget {
 public:
  // Keeps a bare pointer to the control. The widget may outlive the control, because it is deleted
  // later by Qt, so DropWidget calls Release first and both event paths check for null.
  SelfDrawnWidget(RibbonControl& control, QWidget* parent) : QWidget(parent), control_(&control) {}
  void Release() { control_ = nullptr; }

  QSize sizeHint() const override {
    // Room for a small icon before the caption.
    const QString caption = control_ != nullptr ? ShownCaption(control_->Caption()) : QString();
    const QFontMetrics metrics = fontMetrics();
    // With a caption 50 pixels wide and a font 15 high this gives 90 by 22, as 15 + 6 stays under
    // the floor; a font 20 high gives a height of 26.
    return {metrics.horizontalAdvance(caption) + 40, std::max(22, metrics.height() + 6)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A released widget can still get a paint event before Qt deletes it, and a widget without
    // area has no image to paint into.
    if (control_ == nullptr || width() <= 0 || height() <= 0) return;
    // The buffer starts as opaque white, so that is what shows where Draw paints nothing or when
    // no drawing context can be had.
    fw::ImageBuffer pixels(width(), height(), 0xFFFFFFFFu);
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    if (const auto dc = fw::DeviceContext::ForImage(pixels, dpi)) {
      int fontHeight = control_->FontHeight();
      // The control's own font height goes first, then the bar's. With neither above zero the
      // context keeps the font it came with.
      if (fontHeight <= 0 && control_->Bar() != nullptr) fontHeight = control_->Bar()->FontHeight();
      if (const auto system = Font::StockSystem(); system && fontHeight > 0) {
        LogFont description = system->Description();
        // The height goes in negated, as in the Windows LOGFONT, where a negative value means the
        // height of the characters and not of the whole cell: 12 pixels become -12.
        description.height = -fontHeight;
        if (const auto font = Font::Create(description)) dc->SelectFont(font);
      }
      control_->Draw(*dc, {0, 0, width(), height()});
      // The drawing has to reach the buffer before the image below reads its pixels.
      dc->Flush();
    }
    // The image wraps the buffer's memory and does not copy it, so the buffer must stay alive
    // until drawImage has run.
    const QImage image(pixels.Data(), pixels.Width(), pixels.Height(), pixels.Stride(),
                       QImage::Format_ARGB32_Premultiplied);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
  }

 private:
  RibbonControl* control_;
};

// A tool button that shows the arrow of a menu without owning one: its popup is opened by the
// control, not by Qt's blocking menu loop.
class PopupToolButton final : public QToolButton {
 public:
  using QToolButton::QToolButton;

  QSize sizeHint() const override {
    QSize size = QToolButton::sizeHint();
    // Qt reserves no space for an arrow here, since the button has no menu that Qt knows of.
    size.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this);
    return size;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Set for painting only. initStyleOption leaves the flag out because no menu is attached, and
    // attaching one would bring back Qt's own popup handling.
    option.features |= QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
  }
};

// The map is built on the first call, so a class can be registered from another file's static
// initialiser whatever the order of initialisation. The keys equal what ClassName returns for the
// matching class.
std::map<std::string, RibbonControl::Factory>& Registry() {
  static std::map<std::string, RibbonControl::Factory> registry = {
      {"Button", [] { return std::make_unique<RibbonControl>(RibbonControlType::kButton, 0); }},
      {"PopupButton", [] { return std::make_unique<RibbonPopupButton>(); }},
      {"ComboBox", [] { return std::make_unique<RibbonComboBox>(); }},
      {"ScrollBar", [] { return std::make_unique<RibbonScrollBar>(); }},
      {"CheckBox", [] { return std::make_unique<RibbonCheckBox>(); }},
      {"MarkupLabel", [] { return std::make_unique<RibbonMarkupLabel>(); }},
  };
  return registry;
}

// Reads the few markup elements a label knows; everything else shows as text.
class MarkupReader {
 public:
  explicit MarkupReader(QString text) : in_(std::move(text)) {}

  // One pass over the text: a tag, an entity or a single character at a time. Example: "<Bold>a &
  // b" becomes "<b>a &amp;amp; b</b>", the lone ampersand escaped and the missing end tag
  // supplied.
  QString Html() {
    while (pos_ < in_.size()) {
      const QChar c = in_[pos_];
      // A refused tag has written nothing and has not moved the position, so its "<" falls through
      // to Append and shows as text.
      if (c == u'<' && ReadTag()) continue;
      if (c == u'&') {
        ReadEntity();
        continue;
      }
      Append(c);
      ++pos_;
    }
    // Elements still open at the end of the text are closed from the innermost outwards, which
    // keeps the HTML properly nested.
    while (!open_.empty()) {
      out_ += open_.back().close;
      open_.pop_back();
    }
    return out_;
  }

 private:
  // An element whose end tag has not come yet: the name the end tag must carry, and the HTML that
  // closes it.
  struct Open {
    QString name;
    QString close;
  };

  // Text goes to the output through here only, so characters of the caption cannot turn into HTML
  // of their own.
  void Append(QChar c) {
    if (c == u'<')
      out_ += QStringLiteral("&lt;");
    else if (c == u'>')
      out_ += QStringLiteral("&gt;");
    else if (c == u'&')
      out_ += QStringLiteral("&amp;");
    else if (c == u'"')
      out_ += QStringLiteral("&quot;");
    else
      out_ += c;
  }

  void SkipSpace(qsizetype& at) const {
    while (at < in_.size() && in_[at].isSpace()) ++at;
  }

  // Takes letters only and leaves the position at the first other character; the result is empty
  // when there is no letter there.
  QString ReadName(qsizetype& at) const {
    const qsizetype start = at;
    while (at < in_.size() && in_[at].isLetter()) ++at;
    return in_.mid(start, at - start);
  }

  // A known start or end tag at the position: writes its HTML and moves past it.
  bool ReadTag() {
    // The scan runs on its own copy of the position. pos_, out_ and open_ change only after the
    // whole tag has proved well formed, so each "return false" leaves the reader as it was.
    qsizetype at = pos_ + 1;
    const bool end = at < in_.size() && in_[at] == u'/';
    if (end) ++at;
    const QString name = ReadName(at);
    if (name != u"TextBlock" && name != u"Italic" && name != u"Bold" && name != u"Run")
      return false;
    std::map<QString, QString> attributes;
    for (;;) {
      // Remembers where the last name or value ended, to insist on white space before an
      // attribute: Foreground="red"Other="x" is refused. An end tag may have spaces before its ">"
      // but no attributes.
      const qsizetype before = at;
      SkipSpace(at);
      if (at >= in_.size()) return false;
      if (in_[at] == u'>' || in_[at] == u'/') break;
      if (at == before || end) return false;
      const QString key = ReadName(at);
      if (key.isEmpty()) return false;
      SkipSpace(at);
      if (at >= in_.size() || in_[at] != u'=') return false;
      ++at;
      SkipSpace(at);
      if (at >= in_.size() || (in_[at] != u'\'' && in_[at] != u'"')) return false;
      // Either kind of quote opens a value, and the next one of the same kind ends it, so the
      // other kind may stand inside.
      const QChar quote = in_[at++];
      const qsizetype close = in_.indexOf(quote, at);
      if (close < 0) return false;
      // The value is taken as written, with entities not decoded. A repeated attribute keeps its
      // last value, and one that no element asks for is ignored.
      attributes[key] = in_.mid(at, close - at);
      at = close + 1;
    }
    // An element such as <Run/> is accepted and writes nothing; a tag with both slashes, </Run/>,
    // is refused.
    const bool empty = in_[at] == u'/';
    if (empty) ++at;
    if (at >= in_.size() || in_[at] != u'>' || (empty && end)) return false;
    if (end) {
      // An end tag must match the innermost open element. In "<Bold><Italic>x</Bold>" the end tag
      // therefore shows as text, and Html closes both elements after it.
      if (open_.empty() || open_.back().name != name) return false;
      out_ += open_.back().close;
      open_.pop_back();
    } else if (!empty) {
      Open element{name, {}};
      if (name == u"TextBlock") {
        // Only these three words get into the HTML, whatever their case in the markup; another
        // value, or none, gives a plain div.
        const QString align = attributes[QStringLiteral("TextAlignment")].toLower();
        if (align == u"left" || align == u"center" || align == u"right")
          out_ += QStringLiteral("<div align=\"%1\">").arg(align);
        else
          out_ += QStringLiteral("<div>");
        element.close = QStringLiteral("</div>");
      } else if (name == u"Italic") {
        out_ += QStringLiteral("<i>");
        element.close = QStringLiteral("</i>");
      } else if (name == u"Bold") {
        out_ += QStringLiteral("<b>");
        element.close = QStringLiteral("</b>");
      } else {
        // The HTML gets the parsed colour's own #rrggbb form and not the text of the markup: "Red"
        // comes out as #ff0000. A missing attribute reads as an empty string, which is no valid
        // colour.
        const QColor color = Foreground(attributes[QStringLiteral("Foreground")]);
        out_ += color.isValid() ? QStringLiteral("<span style=\"color:%1\">").arg(color.name())
                                : QStringLiteral("<span>");
        element.close = QStringLiteral("</span>");
      }
      // Pushed even when the start tag carried no usable colour or alignment, since its end tag
      // still has to find it.
      open_.push_back(std::move(element));
    }
    pos_ = at + 1;
    return true;
  }

  // A colour name or #RRGGBB; invalid otherwise.
  static QColor Foreground(const QString& value) {
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z]+$"));
    static const QRegularExpression kHex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    // QColor itself accepts further forms, such as #RGB; the two patterns narrow it to what the
    // markup allows. A word that matches but names no colour still comes back invalid.
    if (!kName.match(value).hasMatch() && !kHex.match(value).hasMatch()) return {};
    return QColor::fromString(value);
  }

  // An XML character reference or one of the five named ones; a lone "&" is text.
  void ReadEntity() {
    static const std::map<QString, QChar> kNamed = {
        {QStringLiteral("amp"), u'&'},   {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'},    {QStringLiteral("quot"), u'"'},
        {QStringLiteral("apos"), u'\''},
    };
    // The distance limit leaves room for names of one to nine characters, enough for "#x10FFFF",
    // and keeps a stray ampersand from pairing with a semicolon far behind it. In "&;" the name is
    // empty, so it stays text.
    const qsizetype semicolon = in_.indexOf(u';', pos_ + 1);
    if (semicolon > pos_ + 1 && semicolon - pos_ <= 10) {
      const QString name = in_.mid(pos_ + 1, semicolon - pos_ - 1);
      if (const auto it = kNamed.find(name); it != kNamed.end()) {
        // The decoded character is escaped again on its way out, so "&lt;Bold&gt;" shows the tag
        // as text and does not start an element.
        Append(it->second);
        pos_ = semicolon + 1;
        return;
      }
      if (name.startsWith(u'#')) {
        bool ok = false;
        // "#x41" and "#65" both give 65, the letter A. Only a lower-case x marks a hexadecimal
        // number.
        const uint code = name.startsWith(QStringLiteral("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                : name.mid(1).toUInt(&ok, 10);
        // Zero, the surrogate range and values above the last Unicode code point are no
        // characters; such a reference stays visible as typed.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
          const char32_t ch = code;
          // A code point above 0xFFFF makes two QChars, as 128512 does, hence the loop.
          for (const QChar c : QString::fromUcs4(&ch, 1)) Append(c);
          pos_ = semicolon + 1;
          return;
        }
      }
    }
    // Only the ampersand is consumed; what follows it is read again as ordinary text or tags.
    Append(u'&');
    ++pos_;
  }

  QString in_;
  qsizetype pos_ = 0;
  QString out_;
  std::vector<Open> open_;
};

}  // namespace

// ---- RibbonControl ----

struct RibbonControl::Impl {
  RibbonControlType type;
  std::uint32_t id;
  // Empty means that the icon follows the id, also when the id changes later.
  std::optional<std::uint32_t> iconId;
  std::wstring caption;
  std::wstring description;
  std::wstring keyTip;
  bool beginGroup = false;
  bool visible = true;
  bool enabled = true;
  int buttonStyle = kStyleAutomatic;
  int style = 0;
  // Zero in width, height or fontHeight means no wish: the widget's own hint or the inherited font
  // applies.
  int width = 0;
  int height = 0;
  int fontHeight = 0;
  unsigned flags = 0;
  RibbonBar* bar = nullptr;
  // The widget belongs to its Qt parent, which may delete it first; the guarded pointer then reads
  // as null.
  QPointer<QWidget> widget;

  // Caption, look and image of a tool button; the image of the disabled state when disabled.
  void ShowButton(const RibbonControl& control, QToolButton& button) const {
    MnemonicText::SetButtonText(button, caption);
    const bool large = buttonStyle == kStyleIconAndCaptionBelow;
    const bool captionOnly = buttonStyle == kStyleCaption;
    button.setToolButtonStyle(large         ? Qt::ToolButtonTextUnderIcon
                              : captionOnly ? Qt::ToolButtonTextOnly
                                            : Qt::ToolButtonTextBesideIcon);
    QIcon icon;
    // Images come from the bar's manager, so a control not yet attached shows its caption without
    // an icon.
    if (bar != nullptr && !captionOnly) {
      const int size = large ? bar->LargeIconWidth() : bar->SmallIconWidth();
      const QImage image = bar->ImageManager().GetImage(
          control.IconId(), size,
          enabled ? RibbonImageManager::kStateNormal : RibbonImageManager::kStateDisabled);
      if (!image.isNull()) {
        // The same pixels in both modes: Qt must not grey the disabled image again.
        const QPixmap pixmap = QPixmap::fromImage(image);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Disabled);
      }
      button.setIconSize({size, size});
    }
    // Set in every case, so that a switch to the caption-only style, or an image that is not
    // found, clears the icon shown before.
    button.setIcon(icon);
  }

  // Lets the widget go: it no longer reaches the control and is deleted once Qt may.
  void DropWidget() {
    QWidget* old = widget.data();
    widget.clear();
    if (old == nullptr) return;
    if (auto* drawn = dynamic_cast<SelfDrawnWidget*>(old)) drawn->Release();
    // A button's click handler holds a bare pointer to the control, and the widget may live on
    // until the event loop runs again, so its connections are cut now.
    QObject::disconnect(old, nullptr, nullptr, nullptr);
    old->hide();
    // Deferred deletion lets a widget be replaced while one of its own signals is still being
    // delivered. Without an application object there is no event loop to carry it out, so the
    // widget is deleted at once.
    if (QCoreApplication::instance() != nullptr)
      old->deleteLater();
    else
      delete old;
  }
};

RibbonControl::RibbonControl(RibbonControlType type, std::uint32_t id)
    : impl_(std::make_unique<Impl>()) {
  impl_->type = type;
  impl_->id = id;
}

// The widget is owned by its Qt parent and would otherwise outlive the control.
RibbonControl::~RibbonControl() { impl_->DropWidget(); }

void RibbonControl::RegisterClass(const std::string& name, Factory factory) {
  if (name.empty() || !factory) return;
  // emplace keeps an existing entry: the first factory registered under a name stays, and the
  // built-in classes cannot be replaced.
  Registry().emplace(name, std::move(factory));
}

std::unique_ptr<RibbonControl> RibbonControl::CreateByClassName(const std::string& name) {
  const auto& registry = Registry();
  const auto it = registry.find(name);
  // An unknown name gives null, which the caller has to expect.
  return it != registry.end() ? it->second() : nullptr;
}

std::string RibbonControl::ClassName() const { return "Button"; }

std::unique_ptr<RibbonControl> RibbonControl::Clone(bool recursive) const {
  // The new object comes from the class's own NewOfSameClass with a default id, and Copy then
  // fills it. A subclass that does not override NewOfSameClass is cloned as a plain RibbonControl.
  std::unique_ptr<RibbonControl> copy = NewOfSameClass();
  if (copy) copy->Copy(*this, recursive);
  return copy;
}

// Copies the state but neither the bar nor the widget: a fresh copy belongs to no bar until it is
// attached, and a control already placed keeps its own.
void RibbonControl::Copy(const RibbonControl& source, bool /*recursive*/) {
  if (&source == this) return;
  const Impl& from = *source.impl_;
  Impl& to = *impl_;
  to.type = from.type;
  to.id = from.id;
  to.iconId = from.iconId;
  to.caption = from.caption;
  to.description = from.description;
  to.keyTip = from.keyTip;
  to.beginGroup = from.beginGroup;
  to.visible = from.visible;
  to.enabled = from.enabled;
  to.buttonStyle = from.buttonStyle;
  to.style = from.style;
  to.width = from.width;
  to.height = from.height;
  to.fontHeight = from.fontHeight;
  to.flags = from.flags;
  // The combo box, scroll bar and check box copy their own fields before they call this method, so
  // this single refresh shows those too.
  if (to.widget) UpdateWidget();
}

std::unique_ptr<RibbonControl> RibbonControl::NewOfSameClass() const {
  // The type is passed on because a plain control may carry any type; the id is filled in by Copy.
  return std::make_unique<RibbonControl>(impl_->type, 0);
}

// ---- State ----

void RibbonControl::SetVisible(bool visible) {
  impl_->visible = visible;
  if (impl_->widget) impl_->widget->setVisible(visible);
}

bool RibbonControl::IsVisible() const { return impl_->visible; }

// The filter sets state, visibility and style of every control at each change of view: these
// touch only what they change.
void RibbonControl::SetEnabled(bool enabled) {
  if (impl_->enabled == enabled) return;
  impl_->enabled = enabled;
  if (!impl_->widget) return;
  impl_->widget->setEnabled(enabled);
  // A tool button has a separate image for the disabled state, so it has to be shown anew; for
  // other widgets Qt's own flag is enough.
  if (auto* button = dynamic_cast<QToolButton*>(impl_->widget.data()))
    impl_->ShowButton(*this, *button);
}

void RibbonControl::SetButtonStyle(int style) {
  if (impl_->buttonStyle == style) return;
  impl_->buttonStyle = style;
  if (auto* button = dynamic_cast<QToolButton*>(impl_->widget.data()))
    impl_->ShowButton(*this, *button);
}

bool RibbonControl::IsEnabled() const { return impl_->enabled; }
int RibbonControl::ButtonStyle() const { return impl_->buttonStyle; }
RibbonControlType RibbonControl::Type() const { return impl_->type; }
void RibbonControl::SetType(RibbonControlType type) { impl_->type = type; }
std::uint32_t RibbonControl::Id() const { return impl_->id; }
void RibbonControl::SetId(std::uint32_t id) { impl_->id = id; }

// With id 100 and no icon set this is 100; after SetIconId(7) it is 7.
std::uint32_t RibbonControl::IconId() const { return impl_->iconId.value_or(impl_->id); }

// Brings the widget in line with the stored state. SetId and SetType do not touch the widget, so
// this is how an icon that follows a new id comes to show.
void RibbonControl::Refresh() {
  if (impl_->widget) UpdateWidget();
}

void RibbonControl::SetIconId(std::uint32_t id) {
  impl_->iconId = id;
  if (impl_->widget) UpdateWidget();
}

const std::wstring& RibbonControl::Caption() const { return impl_->caption; }

void RibbonControl::SetCaption(const std::wstring& caption) {
  impl_->caption = caption;
  if (impl_->widget) UpdateWidget();
}

const std::wstring& RibbonControl::Description() const { return impl_->description; }
void RibbonControl::SetDescription(const std::wstring& description) {
  impl_->description = description;
}
bool RibbonControl::BeginsGroup() const { return impl_->beginGroup; }
void RibbonControl::SetBeginGroup(bool begins) { impl_->beginGroup = begins; }

void RibbonControl::SetWidth(int width) {
  // A negative width counts as zero, which means no wish.
  impl_->width = std::max(0, width);
  if (impl_->widget) UpdateWidget();
}

int RibbonControl::Width() const { return impl_->width; }

void RibbonControl::SetHeight(int height) {
  impl_->height = std::max(0, height);
  if (impl_->widget) UpdateWidget();
}

int RibbonControl::Height() const { return impl_->height; }
void RibbonControl::SetFlags(unsigned flags) { impl_->flags = flags; }
unsigned RibbonControl::Flags() const { return impl_->flags; }
void RibbonControl::SetStyle(int style) { impl_->style = style; }
int RibbonControl::Style() const { return impl_->style; }
void RibbonControl::SetKeyTip(const std::wstring& keyTip) { impl_->keyTip = keyTip; }
const std::wstring& RibbonControl::KeyTip() const { return impl_->keyTip; }

void RibbonControl::SetFontHeight(int pixels) {
  impl_->fontHeight = std::max(0, pixels);
  if (impl_->widget) UpdateWidget();
}

int RibbonControl::FontHeight() const { return impl_->fontHeight; }
RibbonBar* RibbonControl::Bar() const { return impl_->bar; }

RibbonImageManager* RibbonControl::ImageManager() const {
  return impl_->bar != nullptr ? &impl_->bar->ImageManager() : nullptr;
}

QWidget* RibbonControl::Widget() const { return impl_->widget.data(); }

void RibbonControl::Execute() {
  // The end of the path for a user's click or choice. The subclasses that hold a value store the
  // new one before they call this, so that the command's handler already reads it.
  if (impl_->bar != nullptr && impl_->enabled) impl_->bar->SendCommand(impl_->id);
}

// A subclass that returns true gets a SelfDrawnWidget from the default MakeWidget, and its Draw is
// called at each paint. The answer counts when the control is attached, not afterwards.
bool RibbonControl::DrawsItself() const { return false; }

void RibbonControl::Draw(fw::DeviceContext& /*dc*/, const fw::Rect& /*rect*/) {}

// ---- Placing ----

void RibbonControl::Attach(RibbonBar* bar, QWidget* parent) {
  // The bar has to be set before UpdateWidget runs, as the button takes its images and icon sizes
  // from it.
  impl_->bar = bar;
  // A caption set by the program wins over the string table, and a caption once loaded is not
  // loaded again at the next Attach.
  if (impl_->caption.empty() && impl_->id != 0) {
    // "description\ncaption"; a text without the break is the caption.
    const std::wstring text = StringTable::Load(impl_->id);
    // "Save the file\nSave" gives the description "Save the file" and the caption "Save". Only the
    // first break counts; later ones stay in the caption.
    const std::size_t brk = text.find(L'\n');
    if (brk == std::wstring::npos) {
      impl_->caption = text;
    } else {
      impl_->caption = text.substr(brk + 1);
      if (impl_->description.empty()) impl_->description = text.substr(0, brk);
    }
  }
  // Attaching again replaces the widget, so the old one goes before its successor is made.
  // MakeWidget only builds and connects; the state is put in by UpdateWidget after it.
  impl_->DropWidget();
  impl_->widget = MakeWidget(parent);
  if (impl_->widget) UpdateWidget();
}

// The wishes replace the widget's own hint one by one: a hint of 80 by 24 with a width of 120 and
// no height gives 120 by 24. Without a widget the size is invalid.
QSize RibbonControl::SizeHint() const {
  QWidget* widget = impl_->widget.data();
  if (widget == nullptr) return {};
  QSize hint = widget->sizeHint();
  if (impl_->width > 0) hint.setWidth(impl_->width);
  if (impl_->height > 0) hint.setHeight(impl_->height);
  return hint;
}

QWidget* RibbonControl::MakeWidget(QWidget* parent) {
  if (DrawsItself()) return new SelfDrawnWidget(*this, parent);
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  // A click on the ribbon must not take the keyboard focus from where the user is working.
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QToolButton::clicked, [this] { Execute(); });
  return button;
}

// The part common to all widgets. Overrides call it and then add their own content, since it fills
// in captions and images for tool buttons only.
void RibbonControl::UpdateWidget() {
  QWidget* widget = impl_->widget.data();
  if (widget == nullptr) return;
  widget->setEnabled(impl_->enabled);
  if (impl_->fontHeight > 0) {
    QFont font = widget->font();
    font.setPixelSize(impl_->fontHeight);
    // This marks the font as the widget's own. The branch below undoes it once the height is back
    // at zero, and leaves alone a widget that never had a font set.
    widget->setFont(font);
  } else if (widget->testAttribute(Qt::WA_SetFont)) {
    widget->setFont(QFont());  // the parent's again
  }
  // The width wish is a floor; the height wish only goes into SizeHint, for the bar to clamp.
  widget->setMinimumWidth(impl_->width);
  if (auto* button = dynamic_cast<QToolButton*>(widget)) impl_->ShowButton(*this, *button);
  widget->setVisible(impl_->visible);
}

// ---- RibbonPopupButton ----

struct RibbonPopupButton::PopupImpl {
  std::unique_ptr<Menu> menu;
  // The menu is looked up once only, so a button whose id has no menu does not search again at
  // each click.
  bool menuLoadTried = false;
  // The menu whose actions are already connected; without it each opening would connect them again
  // and one click would send its command several times.
  QMenu* wiredMenu = nullptr;
  // When present, the bar is the popup and the menu is not consulted.
  std::unique_ptr<RibbonPopupBar> bar;

  // The popup of the menu that shows: its first.
  QMenu* Shown() const { return menu && menu->PopupCount() > 0 ? menu->Popup(0) : nullptr; }
};

RibbonPopupButton::RibbonPopupButton(std::uint32_t id)
    : RibbonControl(RibbonControlType::kPopup, id), popup_(std::make_unique<PopupImpl>()) {}

RibbonPopupButton::~RibbonPopupButton() {
  ClosePopup();
  // The bar's frame is a child of the button's widget, so the bar goes while that widget still
  // stands; the base destructor drops the widget afterwards.
  popup_->bar.reset();
}

std::string RibbonPopupButton::ClassName() const { return "PopupButton"; }

void RibbonPopupButton::Copy(const RibbonControl& source, bool recursive) {
  RibbonControl::Copy(source, recursive);
  const auto* from = dynamic_cast<const RibbonPopupButton*>(&source);
  if (from == nullptr || from == this) return;
  // A menu is not copied: the copy loads its own from the id.
  popup_->bar.reset();
  // The old bar is gone by now even if the copy is not recursive or the source has none. Cloning
  // recursively carries along the bars of popup buttons inside this one.
  if (recursive && from->popup_->bar) {
    auto bar = std::make_unique<RibbonPopupBar>();
    for (int i = 0; i < from->popup_->bar->Count(); ++i)
      bar->Add(from->popup_->bar->Control(i)->Clone(true));
    popup_->bar = std::move(bar);
  }
}

std::unique_ptr<RibbonControl> RibbonPopupButton::NewOfSameClass() const {
  return std::make_unique<RibbonPopupButton>();
}

void RibbonPopupButton::SetMenu(std::unique_ptr<Menu> menu) {
  ClosePopup();
  // Forgotten together with the old menu: a new menu could be allocated at the same address and
  // would then pass for one already connected.
  popup_->wiredMenu = nullptr;
  popup_->menu = std::move(menu);
}

Menu* RibbonPopupButton::GetMenu() const { return popup_->menu.get(); }

RibbonPopupBar& RibbonPopupButton::SetPopupBar(std::unique_ptr<RibbonPopupBar> bar) {
  ClosePopup();
  // A null argument gives an empty bar, so there is an object to return in each case. The
  // reference lasts until the bar is replaced by another call or by Copy.
  popup_->bar = bar ? std::move(bar) : std::make_unique<RibbonPopupBar>();
  return *popup_->bar;
}

RibbonPopupBar* RibbonPopupButton::PopupBar() const { return popup_->bar.get(); }

void RibbonPopupButton::Execute() {
  // The button sends no command of its own: a click toggles the popup, and the items in it send
  // theirs.
  if (!IsEnabled()) return;
  if (IsPopupOpen())
    ClosePopup();
  else
    OpenPopup();
}

void RibbonPopupButton::OpenPopup() {
  if (IsPopupOpen()) return;
  QWidget* button = Widget();
  const QPoint below =
      button != nullptr ? button->mapToGlobal(QPoint(0, button->height())) : QPoint(0, 0);
  if (popup_->bar) {
    RibbonPopupBar& bar = *popup_->bar;
    // After the button has been attached again the frame still has the old widget as its parent,
    // or has gone with it, so the bar is built anew under the current one. Otherwise the same
    // frame is reused.
    if (bar.Widget() == nullptr || bar.Widget()->parentWidget() != button)
      bar.Attach(Bar(), button);
    QWidget* frame = bar.Widget();
    // The frame is sized to its contents before it is moved and shown.
    frame->adjustSize();
    frame->move(below);
    frame->show();
    return;
  }
  if (!popup_->menu && !popup_->menuLoadTried) {
    popup_->menuLoadTried = true;
    popup_->menu = Menu::Load(Id());
  }
  QMenu* shown = popup_->Shown();
  if (shown == nullptr) return;
  if (popup_->wiredMenu != shown) {
    popup_->wiredMenu = shown;
    std::vector<QAction*> actions;
    // Walks the submenus with a stack of its own. The order of the walk does not matter, because
    // the actions are only collected.
    std::vector<QMenu*> menus{shown};
    while (!menus.empty()) {
      QMenu* menu = menus.back();
      menus.pop_back();
      for (QAction* action : menu->actions()) {
        // Only an item that carries data can send a command; a submenu's own entry is followed,
        // and separators are skipped.
        if (QMenu* sub = action->menu())
          menus.push_back(sub);
        else if (!action->isSeparator() && action->data().isValid())
          actions.push_back(action);
      }
    }
    for (QAction* action : actions) {
      // The menu serves as the context object, so the connection ends with it. The bar is looked
      // up when the item is chosen and not captured, so a later Attach to another bar is
      // respected.
      QObject::connect(action, &QAction::triggered, shown, [this, action] {
        if (Bar() != nullptr) Bar()->SendCommand(action->data().toUInt());
      });
    }
    // The items' state comes from the owner's update handlers each time the menu opens.
    QObject::connect(shown, &QMenu::aboutToShow, shown, [this, actions] {
      if (Bar() == nullptr) return;
      for (QAction* action : actions) {
        const CommandState state = Bar()->Owner().QueryCommandState(
            action->data().toUInt(), CommandState::Element::kMenuItem);
        // An item the handler takes out is hidden: the menu is rebuilt from its actions.
        action->setVisible(!state.remove);
        action->setEnabled(state.enabled);
        // This takes effect only for actions that are checkable; Qt ignores it for others.
        action->setChecked(state.checked);
      }
    });
  }
  // popup returns at once, unlike exec, which would block until the menu closes.
  shown->popup(below);
}

void RibbonPopupButton::ClosePopup() {
  // The popup is hidden and kept, so that the next opening can reuse it.
  if (popup_->bar && popup_->bar->Widget() != nullptr) popup_->bar->Widget()->hide();
  if (QMenu* shown = popup_->Shown()) shown->hide();
}

bool RibbonPopupButton::IsPopupOpen() const {
  if (popup_->bar) return popup_->bar->Widget() != nullptr && popup_->bar->Widget()->isVisible();
  const QMenu* shown = popup_->Shown();
  return shown != nullptr && shown->isVisible();
}

// Lists the first level only: an item with id 10, a separator, a submenu and an item with id 11
// give 10, 0, 11. The menu is not loaded for this, so the list is empty until a menu was set or
// opened, and also when a popup bar is in use.
std::vector<std::uint32_t> RibbonPopupButton::MenuItemIds() const {
  std::vector<std::uint32_t> ids;
  if (popup_->bar) return ids;
  const QMenu* shown = popup_->Shown();
  if (shown == nullptr) return ids;
  for (const QAction* action : shown->actions()) {
    if (action->isSeparator())
      ids.push_back(0);
    else if (action->menu() == nullptr && action->data().isValid())
      ids.push_back(action->data().toUInt());
  }
  return ids;
}

QWidget* RibbonPopupButton::MakeWidget(QWidget* parent) {
  auto* button = new PopupToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  QObject::connect(button, &QToolButton::clicked, [this] { Execute(); });
  return button;
}

void RibbonPopupButton::UpdateWidget() { RibbonControl::UpdateWidget(); }

// ---- RibbonPopupBar ----

struct RibbonPopupBar::Impl {
  std::vector<std::unique_ptr<RibbonControl>> controls;
  QPointer<QFrame> frame;
  RibbonBar* bar = nullptr;

  void Place(RibbonControl& control) {
    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    // The line separates a group from what is above it, so the first control gets none even if it
    // begins a group.
    if (control.BeginsGroup() && layout->count() > 0) {
      auto* line = new QFrame(frame);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      layout->addWidget(line);
    }
    control.Attach(bar, frame);
    // A control may come without a widget; it stays in the bar but takes no place in the layout.
    if (control.Widget() != nullptr) layout->addWidget(control.Widget());
  }
};

RibbonPopupBar::RibbonPopupBar() : impl_(std::make_unique<Impl>()) {}

RibbonPopupBar::~RibbonPopupBar() {
  // The controls go first, so that each lets go of its widget while the frame still exists. The
  // frame may already have been deleted by its Qt parent; the pointer is then null and delete does
  // nothing.
  impl_->controls.clear();
  delete impl_->frame.data();
}

RibbonControl* RibbonPopupBar::Add(std::unique_ptr<RibbonControl> control) {
  if (!control) return nullptr;
  impl_->controls.push_back(std::move(control));
  RibbonControl* added = impl_->controls.back().get();
  // Before the frame exists the control is only stored, and Attach places it later. The returned
  // pointer stays valid while the list grows, as the list holds owning pointers and not the
  // controls themselves.
  if (impl_->frame) impl_->Place(*added);
  return added;
}

int RibbonPopupBar::Count() const { return static_cast<int>(impl_->controls.size()); }

RibbonControl* RibbonPopupBar::Control(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return impl_->controls[static_cast<std::size_t>(index)].get();
}

RibbonControl* RibbonPopupBar::Find(std::uint32_t id) const {
  // The first match wins, and controls inside a nested popup are not searched.
  for (const auto& control : impl_->controls)
    if (control->Id() == id) return control.get();
  return nullptr;
}

QWidget* RibbonPopupBar::Widget() const { return impl_->frame.data(); }

void RibbonPopupBar::Attach(RibbonBar* bar, QWidget* popupParent) {
  impl_->bar = bar;
  if (QFrame* old = impl_->frame.data()) {
    // The old frame is deleted later because its own events may still be running. The controls
    // leave it below, when Place attaches each of them to the new frame.
    impl_->frame.clear();
    old->hide();
    old->deleteLater();
  }
  // A Popup window is closed by Qt when the user clicks outside it.
  auto* frame = new QFrame(popupParent, Qt::Popup);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  // Must be set before the loop, since Place reads both the layout and the parent from it.
  impl_->frame = frame;
  for (const auto& control : impl_->controls) impl_->Place(*control);
}

// ---- RibbonComboBox ----

struct RibbonComboBox::ComboImpl {
  bool listOnly = false;
  std::wstring hint;
  unsigned listStyle = 0;
  std::vector<std::wstring> items;
  // Runs parallel to items, one entry for each, so both must grow and be cleared together.
  std::vector<std::intptr_t> data;
  // Index of the chosen item, or -1 when there is none or the text was typed.
  int current = -1;
  std::wstring editText;
  // True while UpdateWidget fills the box, so that the signals this causes are not taken for the
  // user's input.
  bool updating = false;
  // Parts of the widget: the caption at the left, the box.
  QPointer<QLabel> label;
  QPointer<QComboBox> box;
};

RibbonComboBox::RibbonComboBox(std::uint32_t id)
    : RibbonControl(RibbonControlType::kComboBox, id), combo_(std::make_unique<ComboImpl>()) {}

RibbonComboBox::~RibbonComboBox() = default;

std::string RibbonComboBox::ClassName() const { return "ComboBox"; }

void RibbonComboBox::Copy(const RibbonControl& source, bool recursive) {
  const auto* from = dynamic_cast<const RibbonComboBox*>(&source);
  if (from != nullptr && from != this) {
    // The widget's parts stay this control's own.
    const QPointer<QLabel> label = combo_->label;
    const QPointer<QComboBox> box = combo_->box;
    *combo_ = *from->combo_;
    combo_->label = label;
    combo_->box = box;
  }
  RibbonControl::Copy(source, recursive);
}

std::unique_ptr<RibbonControl> RibbonComboBox::NewOfSameClass() const {
  return std::make_unique<RibbonComboBox>();
}

void RibbonComboBox::SetDropDownListStyle(bool listOnly) {
  combo_->listOnly = listOnly;
  UpdateWidget();
}

bool RibbonComboBox::IsDropDownListStyle() const { return combo_->listOnly; }

void RibbonComboBox::SetEditHint(const std::wstring& hint) {
  combo_->hint = hint;
  UpdateWidget();
}

const std::wstring& RibbonComboBox::EditHint() const { return combo_->hint; }
void RibbonComboBox::SetListStyle(unsigned style) { combo_->listStyle = style; }
unsigned RibbonComboBox::ListStyle() const { return combo_->listStyle; }

int RibbonComboBox::AddString(const std::wstring& text) {
  combo_->items.push_back(text);
  // The item's data starts at zero and can be set through the index returned below.
  combo_->data.push_back(0);
  UpdateWidget();
  return GetCount() - 1;
}

void RibbonComboBox::SetItemData(int index, std::intptr_t data) {
  if (index >= 0 && index < GetCount()) combo_->data[static_cast<std::size_t>(index)] = data;
}

std::intptr_t RibbonComboBox::GetItemData(int index) const {
  // A bad index gives -1, which a caller cannot tell from an item whose stored data is -1.
  if (index < 0 || index >= GetCount()) return -1;
  return combo_->data[static_cast<std::size_t>(index)];
}

int RibbonComboBox::FindStringExact(const std::wstring& text) const {
  // The match covers the whole text but ignores case; of several equal items the first is
  // returned.
  for (int i = 0; i < GetCount(); ++i)
    if (fw::EqualsNoCase(combo_->items[static_cast<std::size_t>(i)], text)) return i;
  return -1;
}

void RibbonComboBox::SetEditText(const std::wstring& text) {
  // Text set this way belongs to no item, even if one reads the same, so the selection is dropped.
  // In the list-only style GetEditText then returns an empty string.
  combo_->current = -1;
  combo_->editText = text;
  UpdateWidget();
}

void RibbonComboBox::ResetContent() {
  combo_->items.clear();
  combo_->data.clear();
  combo_->current = -1;
  combo_->editText.clear();
  UpdateWidget();
}

int RibbonComboBox::GetCount() const { return static_cast<int>(combo_->items.size()); }

std::wstring RibbonComboBox::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return combo_->items[static_cast<std::size_t>(index)];
}

int RibbonComboBox::GetCurSel() const { return combo_->current; }

void RibbonComboBox::SetCurSel(int index) {
  // An index out of range clears the selection, and the text with it. No command is sent for a
  // choice made by the program.
  combo_->current = index >= 0 && index < GetCount() ? index : -1;
  combo_->editText = GetItemText(combo_->current);
  UpdateWidget();
}

std::wstring RibbonComboBox::GetEditText() const {
  return combo_->listOnly ? GetItemText(combo_->current) : combo_->editText;
}

QWidget* RibbonComboBox::MakeWidget(QWidget* parent) {
  auto* widget = new QWidget(parent);
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* label = new QLabel(widget);
  auto* box = new QComboBox(widget);
  layout->addWidget(label);
  layout->addWidget(box, 1);
  combo_->label = label;
  combo_->box = box;
  // The box needs the focus for typing but takes it by click only, so the Tab key does not stop
  // here.
  box->setFocusPolicy(Qt::ClickFocus);
  // Qt emits activated only for a choice by the user, also when the same item is picked again. The
  // choice is stored before the command goes out.
  QObject::connect(box, &QComboBox::activated, [this](int index) {
    if (combo_->updating) return;
    combo_->current = index >= 0 && index < GetCount() ? index : -1;
    combo_->editText = GetItemText(combo_->current);
    Execute();
  });
  // Typing is only recorded and sends no command.
  QObject::connect(box, &QComboBox::editTextChanged, [this](const QString& text) {
    if (!combo_->updating && !combo_->listOnly) combo_->editText = text.toStdWString();
  });
  return widget;
}

QComboBox* RibbonComboBox::Box() const { return combo_->box.data(); }

void RibbonComboBox::UpdateWidget() {
  QComboBox* box = combo_->box.data();
  // Before the control is placed there is no box: the setters merely store, and the first update
  // after MakeWidget shows it all.
  if (box == nullptr) return;
  RibbonControl::UpdateWidget();
  // The caption stands left of the box; the trailing spaces some captions carry keep the gap.
  if (QLabel* label = combo_->label.data()) {
    const QString caption = ShownCaption(Caption());
    label->setText(caption);
    label->setVisible(!caption.trimmed().isEmpty());
  }
  // Clearing the box, adding items and moving the index all change the edit text. Unguarded, the
  // handler would overwrite editText with these passing values before it is put back below.
  combo_->updating = true;
  // Comes before the line edit is asked for, as a box that is not editable has none.
  box->setEditable(!combo_->listOnly);
  box->clear();
  for (const std::wstring& item : combo_->items) box->addItem(QString::fromStdWString(item));
  const QString hint = QString::fromStdWString(combo_->hint);
  box->setPlaceholderText(hint);
  box->setCurrentIndex(combo_->current);
  if (QLineEdit* edit = box->lineEdit()) {
    edit->setPlaceholderText(hint);
    // Set after the index, because choosing an index puts that item's text into the line edit and
    // would replace what was typed.
    edit->setText(QString::fromStdWString(combo_->editText));
  }
  combo_->updating = false;
}

// ---- RibbonScrollBar ----

struct RibbonScrollBar::ScrollImpl {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  int barStyle = 0;
  bool updating = false;
};

RibbonScrollBar::RibbonScrollBar(std::uint32_t id)
    : RibbonControl(RibbonControlType::kScrollBar, id), scroll_(std::make_unique<ScrollImpl>()) {}

RibbonScrollBar::~RibbonScrollBar() = default;

std::string RibbonScrollBar::ClassName() const { return "ScrollBar"; }

void RibbonScrollBar::Copy(const RibbonControl& source, bool recursive) {
  const auto* from = dynamic_cast<const RibbonScrollBar*>(&source);
  if (from != nullptr && from != this) *scroll_ = *from->scroll_;
  RibbonControl::Copy(source, recursive);
}

std::unique_ptr<RibbonControl> RibbonScrollBar::NewOfSameClass() const {
  return std::make_unique<RibbonScrollBar>();
}

void RibbonScrollBar::SetRange(int minimum, int maximum) {
  // A maximum below the minimum leaves the minimum the only position.
  scroll_->minimum = minimum;
  // SetRange(10, 5) becomes 10 to 10. The clamps here and in SetPos rely on the minimum not being
  // above the maximum.
  scroll_->maximum = std::max(minimum, maximum);
  // A position of 80 becomes 50 when the range shrinks to 0 to 50; no command is sent for it.
  scroll_->position = std::clamp(scroll_->position, scroll_->minimum, scroll_->maximum);
  UpdateWidget();
}

int RibbonScrollBar::Minimum() const { return scroll_->minimum; }
int RibbonScrollBar::Maximum() const { return scroll_->maximum; }

void RibbonScrollBar::SetPos(int position) {
  scroll_->position = std::clamp(position, scroll_->minimum, scroll_->maximum);
  UpdateWidget();
}

int RibbonScrollBar::GetPos() const { return scroll_->position; }

// The look is chosen when the control is placed.
void RibbonScrollBar::SetBarStyle(int style) { scroll_->barStyle = style; }

int RibbonScrollBar::BarStyle() const { return scroll_->barStyle; }

QWidget* RibbonScrollBar::MakeWidget(QWidget* parent) {
  QAbstractSlider* slider = scroll_->barStyle == kSliderStyle
                                ? static_cast<QAbstractSlider*>(new QSlider(Qt::Horizontal, parent))
                                : new QScrollBar(Qt::Horizontal, parent);
  slider->setFocusPolicy(Qt::NoFocus);
  // valueChanged is emitted for changes by the program as well as by the user, hence the check of
  // updating.
  QObject::connect(slider, &QAbstractSlider::valueChanged, [this](int value) {
    if (scroll_->updating) return;
    scroll_->position = std::clamp(value, scroll_->minimum, scroll_->maximum);
    Execute();
  });
  return slider;
}

void RibbonScrollBar::UpdateWidget() {
  auto* slider = dynamic_cast<QAbstractSlider*>(Widget());
  if (slider == nullptr) return;
  RibbonControl::UpdateWidget();
  // setRange alone can move the old value into the new range and emit valueChanged, which would
  // overwrite the stored position and send a command. The range goes first because setValue is
  // bounded by it.
  scroll_->updating = true;
  slider->setRange(scroll_->minimum, scroll_->maximum);
  slider->setValue(scroll_->position);
  scroll_->updating = false;
}

// ---- RibbonCheckBox ----

RibbonCheckBox::RibbonCheckBox(std::uint32_t id)
    : RibbonControl(RibbonControlType::kCheckBox, id) {}

std::string RibbonCheckBox::ClassName() const { return "CheckBox"; }

void RibbonCheckBox::Copy(const RibbonControl& source, bool recursive) {
  if (const auto* from = dynamic_cast<const RibbonCheckBox*>(&source)) checked_ = from->checked_;
  RibbonControl::Copy(source, recursive);
}

std::unique_ptr<RibbonControl> RibbonCheckBox::NewOfSameClass() const {
  return std::make_unique<RibbonCheckBox>();
}

void RibbonCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  UpdateWidget();
}

bool RibbonCheckBox::IsChecked() const { return checked_; }

QWidget* RibbonCheckBox::MakeWidget(QWidget* parent) {
  auto* box = new QCheckBox(parent);
  box->setFocusPolicy(Qt::NoFocus);
  // clicked comes from the user only, not from setChecked.
  QObject::connect(box, &QCheckBox::clicked, [this](bool checked) {
    // Stored before the command is sent, so that its handler reads the new state from IsChecked.
    checked_ = checked;
    Execute();
  });
  return box;
}

void RibbonCheckBox::UpdateWidget() {
  auto* box = dynamic_cast<QCheckBox*>(Widget());
  if (box == nullptr) return;
  RibbonControl::UpdateWidget();
  // The base update fills in tool buttons only, and a QCheckBox is none, so the caption is set
  // here.
  MnemonicText::SetButtonText(*box, Caption());
  box->setChecked(checked_);
}

// ---- RibbonMarkupLabel ----

RibbonMarkupLabel::RibbonMarkupLabel(std::uint32_t id)
    : RibbonControl(RibbonControlType::kMarkupLabel, id) {
  // A label stands under a separating line in a popup bar unless it is the first control there;
  // Copy takes over the source's setting instead.
  SetBeginGroup(true);
}

std::string RibbonMarkupLabel::ClassName() const { return "MarkupLabel"; }

std::unique_ptr<RibbonControl> RibbonMarkupLabel::NewOfSameClass() const {
  return std::make_unique<RibbonMarkupLabel>();
}

QString RibbonMarkupLabel::ToRichText(const std::wstring& markup) {
  const QString text = QString::fromStdWString(markup);
  // Markup counts only if "<" is the first character after any white space: "a <Bold>b</Bold>"
  // shows its tags as text. A plain caption is escaped because the label always reads its text as
  // HTML.
  if (!text.trimmed().startsWith(u'<')) return ShownCaption(markup).toHtmlEscaped();
  return MarkupReader(text).Html();
}

QWidget* RibbonMarkupLabel::MakeWidget(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  // The text can be neither selected nor activated with the mouse or keyboard.
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

void RibbonMarkupLabel::UpdateWidget() {
  auto* label = dynamic_cast<QLabel*>(Widget());
  if (label == nullptr) return;
  RibbonControl::UpdateWidget();
  label->setText(ToRichText(Caption()));
}

}  // namespace fw::ui
