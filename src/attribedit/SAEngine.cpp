// The property bar's construction: the selection resolved, the description read, the panel's
// items chosen, fitted and made.
#include "attribedit/SAEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "attribedit/PropBarControls.h"
#include "attribedit/PropBarMessages.h"
#include "document/DravelinDoc.h"
#include "editor/ButtonST.h"
#include "formviews/ColorPicker.h"
#include "formviews/Edit.h"
#include "formviews/IntPatternComboBox.h"
#include "formviews/LinePatternComboBox.h"
#include "formviews/Spinner.h"
#include "formviews/Static.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/EditControl.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "model/shape/TouchScreen.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "shapes/picture/DocPropList.h"

namespace {

// Property numbers asked of the shapes: 4 yields the bit mask that suppresses panel items, 70 a
// profile name that is appended to the class key.
constexpr std::uint16_t kPropHide = 4;
constexpr std::uint16_t kPropProfileName = 70;
// Unlike the hideBit values in the tables below, this bit is tested in BuildPanel and drops each
// item whose key starts with "dim_", the "dim_text" label included.
constexpr std::uint32_t kHideDimensions = 0x800000;
constexpr std::uint32_t kEditStyle = fw::ui::EditControl::kAutoHScroll;
constexpr int kIconSize = 16;

// The constructor calls this twice, once for the font and base units and once for the window size,
// so both calls have to yield the same template. The fallback keeps the panel usable without the
// resource; its 257 by 50 are dialog units, not pixels.
fw::ui::DialogTemplate PanelTemplate() {
  if (std::optional<fw::ui::DialogTemplate> loaded =
          fw::ui::DialogTemplate::Load(kSAEngine::kTemplateId))
    return *loaded;
  fw::ui::DialogTemplate fallback;
  fallback.id = kSAEngine::kTemplateId;
  fallback.width = 257;
  fallback.height = 50;
  return fallback;
}

// Ties a description key to the name its value has in the shape's dimension text. The field id
// also leads back to that name at run time, through keyMap_.
struct DimensionRow {
  const wchar_t* key;
  const wchar_t* dimension;
  unsigned field;
  unsigned spinner;
};
// The last two numbers are field, then spinner. The spinner is usually the field's id plus one,
// but "dim_nrows" has field 4075 and spinner 4074, so don't derive one id from the other.
constexpr DimensionRow kDimensionRows[] = {
    {L"dim_width", L"_width_", 4076, 4077},     {L"dim_length", L"_length_", 4066, 4067},
    {L"dim_depth", L"_depth_", 40732, 40733},   {L"dim_height", L"_height_", 4064, 4065},
    {L"dim_rcorner", L"_rcorner_", 4058, 4059}, {L"dim_rotation", L"_rotation_", 4072, 4073},
    {L"dim_radius", L"_radius_", 4070, 4071},   {L"dim_ordinate", L"_ordinate_", 4068, 4069},
    {L"dim_chord", L"_chord_", 4056, 4057},     {L"dim_nrows", L"_rows_", 4075, 4074},
    {L"dim_dash", L"_dash_", 4060, 4061},       {L"dim_gap", L"_gap_", 4062, 4063},
    {L"dim_pitch", L"_pitch_", 4079, 4080},
};

// A numeric field with its own command codes. The spinner reports up and down as kCommand codes
// that belong to this row alone, which is how a handler can tell the fields apart.
struct ValueRow {
  const wchar_t* key;
  std::uint32_t hideBit;  // 0: never; ~0: any bit
  unsigned field, prompt, spinner, up, down;
};
constexpr std::uint32_t kAnyBit = 0xFFFFFFFF;
// Column order is field, prompt, spinner, up, down. The up code is the higher of the pair for
// "line_width" (4231 over 4230) but the lower for "arrow_width" (4493 under 4494), so the codes'
// order says nothing about direction.
constexpr ValueRow kValueRows[] = {
    {L"line_width", 0x1, 4228, 4225, 4232, 4231, 4230},
    {L"text_height", 0x100, 4683, 4687, 4686, 4685, 4684},
    {L"arrow_width", 0, 4078, 4691, 4081, 4493, 4494},
    {L"struct_length", kAnyBit, ids::controls::kElementLengthField, 40715, 40714,
     ids::controls::kElementLengthUp, ids::controls::kElementLengthDown},
    {L"struct_half_length", kAnyBit, ids::controls::kHalfLengthField, 40750, 40749,
     ids::controls::kHalfLengthUp, ids::controls::kHalfLengthDown},
    {L"struct_depth", kAnyBit, ids::controls::kDoorDepthField, 40728, 40727,
     ids::controls::kDoorDepthUp, ids::controls::kDoorDepthDown},
};

struct TextRow {
  const wchar_t* key;
  std::uint32_t hideBit;
  unsigned id;
};
// "text_contentCombo" is left out because its control depends on the document's values; CreateItem
// handles it apart, under the same 0x80 bit as "text_content".
constexpr TextRow kTextRows[] = {
    {L"text_content", 0x80, 4682}, {L"text_editLeft", 0, 4689}, {L"text_editRight", 0, 4690},
    {L"text_custom0", 0, 4692},    {L"text_custom1", 0, 4693},  {L"text_custom2", 0, 4694},
    {L"text_custom3", 0, 4695},
};

// The kind is the role passed to Qry_PickerColor and the key into pickers_, so a new row needs a
// kind of its own or it replaces another picker's entry there.
struct ColorRow {
  const wchar_t* key;
  std::uint32_t hideBit;
  unsigned id;
  int kind;
};
constexpr ColorRow kColorRows[] = {
    {L"fill_color_chooser", 0x4, 4094, 0}, {L"line_color_chooser", 0, 4572, 1},
    {L"text_color", 0x400, 4680, 2},       {L"fill_patternColor", 0, 4151, 3},
    {L"color_custom0", 0, 4696, 10},       {L"color_custom1", 0, 4697, 11},
    {L"color_custom2", 0, 4698, 12},
};

// Push buttons: icon 0 none; right: icon right of the caption; caption: the inner text shows.
struct ButtonRow {
  const wchar_t* key;
  std::uint32_t hideBit;
  unsigned id;
  int icon;
  bool right;
  bool caption;
};
constexpr ButtonRow kButtonRows[] = {
    {L"flip_frontToBack", 0x10, ids::commands::kFlip, 0, false, true},
    {L"flip_topToBottom", 0x20, ids::commands::kFlip2, 0, false, true},
    {L"text_btnNextPos", 0x200, 4676, 3000, true, true},
    {L"menu_more", 0, 4572, 3000, true, true},
    {L"style_next", 0, 33380, 3000, true, true},
    {L"btn_remove", 0, 4449, 0, false, true},
    {L"btn_dividerType", 0, 4110, 3000, false, true},
    {L"arrow_show", 0, 4496, 3000, true, true},
    {L"arrow_style", 0, 4497, 3000, true, true},
    {L"stripe_ptrn1", 0, 4618, 3000, true, true},
    {L"stripe_ptrn2", 0, 4619, 3000, true, true},
    {L"overheadDoor_show", 0, 40742, 3000, true, true},
    {L"door_flip", 0, 40744, 3000, true, true},
    {L"stationln_editMeasurements", 0, 4607, 0, false, true},
    {L"stationln_activate", 0, 4606, 0, false, true},
};

// An icon of 0 means none. CreateItem also uses the icon to choose between a themed button and a
// plain check box.
struct CheckRow {
  const wchar_t* key;
  std::uint32_t hideBit;
  unsigned id;
  int icon;
};
constexpr CheckRow kCheckRows[] = {
    {L"text_bold", 0x800, 4674, 3036},
    {L"text_italic", 0x1000, 4675, 3037},
    {L"text_underline", 0x2000, 4677, 3038},
    {L"stripe_ptrnSplit", 0, 4620, 0},
    {L"text_cbDim", 0x4000, 4678, 0},
    {L"struct_dimLnPrtExterior", 0, 4633, 0},
    {L"struct_dimLnPrtInterior", 0, 4634, 0},
    {L"door_show", 0, 4635, 0},
    {L"mtape_print", 0, 4264, 0},
    {L"snap_st_borders", 0, 4241, 0},
};

// A hideBit of 0 can't match, so such a row stays visible. With a mask of 0x800, "text_bold"
// (0x800) is suppressed and "line_width" (0x1) is not, while "struct_depth" goes too, since
// kAnyBit asks only for a mask that isn't zero.
bool Suppressed(std::uint32_t hideBit, std::uint32_t mask) {
  if (hideBit == kAnyBit) return mask != 0;
  return (mask & hideBit) != 0;
}

// The match is exact and case-sensitive, and the first row wins. The result points into a constant
// table, so it stays valid; nullptr means the key belongs to another table or to none.
template <typename Row, std::size_t N>
const Row* FindRow(const Row (&rows)[N], const std::wstring& key) {
  for (const Row& row : rows)
    if (key == row.key) return &row;
  return nullptr;
}

// Copies the entries into the map type that ListDocPropValues takes. The map stays empty when the
// context's document doesn't convert to a CDravelinDoc.
PropertyTexts DocumentProperties(const kEventContext& context) {
  PropertyTexts properties;
  if (const CDravelinDoc* document = CDravelinDoc::From(context.document)) {
    for (const auto& [id, text] : document->Properties().Entries()) properties[id] = text;
  }
  return properties;
}

// Adds four pixels below in touch mode. Place applies it after the layout has moved its cursor, so
// the extra height doesn't enter into the positions of later items.
fw::Rect Taller(fw::Rect rect) {
  if (Qry_TouchScreenMode() != 0) rect.bottom += 4;
  return rect;
}

}  // namespace

// Dialog units and text extents of the panel's font.
class kSAEngine::Metrics final : public kPanelMetrics {
 public:
  explicit Metrics(const fw::ui::DialogTemplate& dialogTemplate)
      : font_(fw::ui::Dialog::TemplateFont(dialogTemplate)),
        units_(fw::ui::Dialog::TemplateBaseUnits(dialogTemplate)) {}
  // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
  // base height. Multiplying first keeps the precision: 22 units at a base of 6 give 132 / 4 = 33,
  // where dividing first would give 5 * 6 = 30.
  [[nodiscard]] int DuX(int units) const override { return units * units_.x / 4; }
  [[nodiscard]] int DuY(int units) const override { return units * units_.y / 8; }
  [[nodiscard]] int TextWidth(const std::wstring& text) const override {
    return QFontMetrics(font_).horizontalAdvance(QString::fromStdWString(text));
  }
  [[nodiscard]] int ScrollBarWidth() const override {
    return fw::ui::ScrollBar::SystemScrollBarWidth();
  }
  [[nodiscard]] bool TouchMode() const override { return Qry_TouchScreenMode() != 0; }
  // The lower bound of 1 keeps a zero base unit from reaching the layout.
  [[nodiscard]] int SystemBaseUnitX() const override { return std::max(1, units_.x); }
  [[nodiscard]] const QFont& Font() const { return font_; }
  [[nodiscard]] const fw::ui::Dialog::BaseUnits& Units() const { return units_; }

 private:
  QFont font_;
  fw::ui::Dialog::BaseUnits units_;
};

// Has to agree with the branches of CreateItem: a key added there must be found here too, either
// through its table or in this list. "text_static" is matched as a prefix, so numbered variants
// count as known.
bool kSAEngine::IsKnownKey(const std::wstring& key) {
  static constexpr const wchar_t* kOthers[] = {
      L"newline",       L"custom_list",      L"text_contentCombo",
      L"flip_ringnext", L"nonunit_ringnext", L"line_pattern",
      L"fill_pattern",  L"dim_text",         L"struct_elemLength"};
  for (const wchar_t* other : kOthers)
    if (key == other) return true;
  return key.starts_with(L"text_static") || FindRow(kDimensionRows, key) != nullptr ||
         FindRow(kValueRows, key) != nullptr || FindRow(kTextRows, key) != nullptr ||
         FindRow(kColorRows, key) != nullptr || FindRow(kButtonRows, key) != nullptr ||
         FindRow(kCheckRows, key) != nullptr;
}

// layout_ is built on *metrics_, which works because the class declares metrics_ before layout_;
// members are initialised in declaration order, whatever the order written here.
kSAEngine::kSAEngine(kDrawing* drawing, const kMultShapePath& selection, kEventContext* context,
                     fw::ui::Window* parent)
    : fw::ui::Window(parent),
      drawing_(drawing),
      context_(context),
      selection_(selection),
      metrics_(std::make_unique<Metrics>(PanelTemplate())),
      layout_(*metrics_) {
  if (drawing_ != nullptr) {
    // A path that no longer leads to a shape is skipped in both lists, so shapes_ and classKeys_
    // stay parallel. selection_ keeps the full set of paths and can therefore be longer than
    // shapes_.
    for (const kMultShapePath::Path& ids : selection_.Paths()) {
      const ShapeIdPath path(ids.begin(), ids.end());
      kShape* shape = drawing_->Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size()));
      if (shape == nullptr) continue;
      shapes_.push_back(shape);
      // The key is the runtime class name, followed by a colon and the profile name if there is
      // one: class "kRSymb" with profile "Abc" gives "kRSymb:Abc". OnInitDialog lowers its case
      // before the lookup.
      std::wstring key = fw::Utf8ToWide(shape->GetRuntimeClass()->name);
      if (const std::wstring profile = shape->Qry_Property(kPropProfileName); !profile.empty())
        key += L":" + profile;
      classKeys_.push_back(std::move(key));
    }
  }
  // Only a single shape can suppress items. With several selected the mask stays 0, so no hideBit
  // takes effect.
  if (shapes_.size() == 1)
    hideMask_ = static_cast<std::uint32_t>(
        kPropBarDescription::ReadInt(shapes_.front()->Qry_Property(kPropHide)));
  std::wstring text;
  // Without globals an empty text is parsed. The result is dropped here because OnInitDialog asks
  // description_.Parsed() before it builds anything.
  if (kGlobals* globals = kGlobalOptions::Current()) text = globals->GetPropBarXml();
  static_cast<void>(description_.Parse(text));
  metric_ = kScale::UserIsMetric();
  largeUnit_ = metric_ ? kScale::kRealMetre : kScale::kRealFoot;
  smallUnit_ = metric_ ? kScale::kRealCentimetre : kScale::kRealInch;
  if (drawing_ != nullptr) {
    // Scene kinds 1 and 4 show small lengths in points under both unit systems; the large unit
    // stays metre or foot.
    const int scene = drawing_->Qry_SceneKind();
    if (scene == 1 || scene == 4) smallUnit_ = kScale::kRealPoint;
  }
  QWidget* widget = Widget();
  widget->setFont(metrics_->Font());
  widget->setAutoFillBackground(false);
  const fw::ui::DialogTemplate panel = PanelTemplate();
  // Converts the template's size to pixels with the same base units that the layout uses, so the
  // window and its items scale together.
  const fw::ui::Dialog::Rect size =
      fw::ui::Dialog::MapDialogRect(metrics_->Units(), 0, 0, panel.width, panel.height);
  widget->resize(size.width, size.height);
  SetMessageHandler(propbar_msg::kAttribChanged,
                    [this](std::uintptr_t, std::intptr_t) { return OnAttribChanged(); });
  SetMessageHandler(propbar_msg::kIdleUpdate,
                    [this](std::uintptr_t, std::intptr_t) { return OnIdleUpdate(); });
}

// Spinners are attached to the widgets of edits held in controls_, so they are released first. The
// raw pointers in edits_, pickers_ and the single members own nothing and must not be used once
// controls_ is cleared.
kSAEngine::~kSAEngine() {
  // Controls go before the window they sit in.
  spinners_.clear();
  prompts_.clear();
  controls_.clear();
}

// Spinner ids appear in ControlIds() but their objects live in spinners_, so asking for one here
// gives nullptr. A caller that walks the ids has to expect that.
fw::ui::Window* kSAEngine::Control(unsigned id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() ? found->second.get() : nullptr;
}

int kSAEngine::PanelHeight() const { return Widget()->height(); }

// The order matters: the window takes its parent's width first, because BuildPanel fits the rows
// to that width, and the refresh comes last, when the controls exist to receive values.
void kSAEngine::OnInitDialog() {
  if (fw::ui::Window* parent = Parent(); parent != nullptr && parent->Widget() != nullptr) {
    const QWidget* host = parent->Widget();
    const int height = Widget()->height();
    // Centres the panel vertically and spans the host's width. A host 80 high with a panel of 50
    // gives y = 15; a host of 40 would give -5 and is held at 1.
    Move(0, std::max(1, (host->height() - height) / 2), host->width(), height);
  }
  typeTag_ = shapes_.size() == 1 ? shapes_.front()->Qry_TypeTag() : std::wstring();
  std::wstring classKey;
  if (shapes_.size() == 1) {
    classKey = fw::ToLower(classKeys_.front());
  } else if (shapes_.size() > 1) {
    // Several shapes use this one key even if they are all of the same class.
    classKey = L"multiple";
  }
  if (!classKey.empty() && description_.Parsed()) {
    // A result of 0 means the description had no items for the class and nothing was made, so the
    // "generic" set can be built into the still empty panel.
    if (BuildPanel(classKey, typeTag_) == 0) BuildPanel(L"generic", typeTag_);
  }
  OnAttribChanged();
}

// The 1 says that the description supplied items, not that controls resulted: if each of them is
// then suppressed, the result is still 1 and "generic" isn't tried.
int kSAEngine::BuildPanel(const std::wstring& classKey, const std::wstring& typeTag) {
  std::vector<cDef> items = description_.SelectItems(classKey, typeTag, hideMask_);
  if (items.empty()) return 0;
  // The rows are fitted over the whole list, before suppressed items and absent dimensions are
  // passed over below, so the fit allows for items that may not appear.
  layout_.FitRows(items, Widget()->width());
  const std::wstring dimensionText =
      shapes_.size() == 1 ? shapes_.front()->Qry_DimensionText() : std::wstring();
  // The cursor starts at the origin for the creation pass; each item made after this moves it on.
  layout_.layoutX = 0;
  layout_.layoutRow = 0;
  layout_.layoutY = 0;
  for (cDef& item : items) {
    if (item.key.starts_with(L"dim_") && (hideMask_ & kHideDimensions) != 0) continue;
    if (item.key == L"newline") {
      layout_.NewRow();
      continue;
    }
    CreateItem(item, dimensionText);
  }
  // The caption comes after the loop so that it lands behind the last item placed.
  if (kGlobalOptions::AnnotationMode()) CreateCaption();
  typeTag_ = typeTag;
  return 1;
}

// Each call moves the shared cursor, so it must be made once per item, in display order, and only
// when the control will really be made; otherwise a gap is left.
kItemRects kSAEngine::Place(cDef& item, unsigned controlId, unsigned promptId) {
  item.controlId = controlId;
  const int x0 = layout_.layoutX;
  kItemRects rects;
  layout_.layoutX += layout_.LayoutControl(item, rects, true);
  // x0 holds the cursor from before the move: a prompt at the start of a row is left-aligned, one
  // further along is right-aligned towards its control.
  CreatePrompt(item.promptText, rects.prompt, promptId, x0 != 0);
  rects.control = Taller(rects.control);
  return rects;
}

// Empty text makes no label. A label with an id goes into controls_ and can be found again; one
// without is only kept alive in prompts_.
void kSAEngine::CreatePrompt(const std::wstring& text, const fw::Rect& rect, unsigned id,
                             bool right) {
  if (text.empty()) return;
  auto label = std::make_unique<kStatic>(this, rect, text,
                                         right ? kStatic::Align::kRight : kStatic::Align::kLeft,
                                         id == cDef::kNoId ? 0 : id);
  if (id != cDef::kNoId && id != 0) {
    ids_.push_back(id);
    controls_[id] = std::move(label);
    return;
  }
  prompts_.push_back(std::move(label));
}

// Takes ownership under the id and returns a typed pointer, read before the move empties the
// unique_ptr. Storing under an id already in use destroys the earlier window, along with whatever
// raw pointers to it were kept.
template <typename T>
T* kSAEngine::Keep(std::unique_ptr<T> control, unsigned id) {
  T* kept = control.get();
  controls_[id] = std::move(control);
  return kept;
}

// Adds what the item's description says about the control: its tip, with the fill colour chooser
// (4094) excepted, and its length limit. ids_ thereby lists the controls in the order they were
// made.
void kSAEngine::RegisterControl(const cDef& item, fw::ui::Window& window, bool isEdit) {
  if (item.controlId != cDef::kNoId) {
    if (!item.tipText.empty() && item.controlId != 4094 && window.Widget() != nullptr)
      window.Widget()->setToolTip(QString::fromStdWString(item.tipText));
    ids_.push_back(item.controlId);
  }
  if (item.maxLength > 0 && isEdit) {
    // A window that isn't an EditControl passes without a limit, and without a warning.
    if (auto* edit = dynamic_cast<fw::ui::EditControl*>(&window)) edit->LimitText(item.maxLength);
  }
}

// If the spinner can't be attached, it is discarded and its id isn't recorded; the field stays and
// can still be typed into.
void kSAEngine::AddSpinner(fw::ui::Window& buddy, unsigned spinnerId, unsigned message, unsigned up,
                           unsigned down, std::intptr_t lParam) {
  auto spinner = std::make_unique<kSpinner>();
  // The classic control's up arrow is its decrease step.
  if (!spinner->CreateForBuddy(buddy.Widget(), *this, spinnerId, message, up, down, lParam)) return;
  ids_.push_back(spinnerId);
  spinners_.push_back(std::move(spinner));
}

// Tries the tables first, then the keys that need special handling; what matches nothing is logged
// at the end. Most branches test the mask before placing, so a suppressed item takes no room in
// the row.
void kSAEngine::CreateItem(cDef& item, const std::wstring& dimensionText) {
  const std::wstring& key = item.key;
  if (const DimensionRow* row = FindRow(kDimensionRows, key)) {
    static_cast<void>(
        CreateDimensionEdit(item, dimensionText, row->dimension, row->field, row->spinner));
    return;
  }
  if (const ValueRow* row = FindRow(kValueRows, key)) {
    if (Suppressed(row->hideBit, hideMask_)) return;
    // Either of the two keys may claim the element length, and the first one made wins. The flag
    // is set only after the Suppressed test, so a hidden item doesn't block the other.
    const bool shared = key == L"struct_length" || key == L"struct_half_length";
    if (shared && structLengthBuilt_) {
      KLOG(Log::kWrn, "kSAEngine::BuildPanel",
           fw::WideToUtf8(key) << ": shares its field with a key built already");
      return;
    }
    if (shared) structLengthBuilt_ = true;
    CreateValueField(item, row->field, row->prompt, row->spinner, row->up, row->down);
    return;
  }
  if (const TextRow* row = FindRow(kTextRows, key)) {
    if (Suppressed(row->hideBit, hideMask_)) return;
    CreateTextField(item, row->id);
    return;
  }
  if (key == L"text_contentCombo") {
    if ((hideMask_ & 0x80) != 0) return;
    // 4681 is a request, not a certainty: CreateTextField falls back to the plain edit 4682 when
    // there are no values to list.
    CreateTextField(item, 4681);
    return;
  }
  if (const ColorRow* row = FindRow(kColorRows, key)) {
    if (Suppressed(row->hideBit, hideMask_)) return;
    CreateColorChooser(item, row->id, row->kind);
    return;
  }
  if (const ButtonRow* row = FindRow(kButtonRows, key)) {
    if (Suppressed(row->hideBit, hideMask_)) return;
    CreateButton(item, row->id, row->icon, row->right, row->caption);
    return;
  }
  // One shape gets at most one of these two buttons: "flip_ringnext" needs the class property
  // "Unit" in any letter case and a kRSymb, "nonunit_ringnext" needs any other class. Both need
  // the shape to be in a ring.
  if (key == L"flip_ringnext" || key == L"nonunit_ringnext") {
    if ((hideMask_ & 0x40) != 0 || shapes_.size() != 1 || classKeys_.size() != 1) return;
    const kShape& shape = *shapes_.front();
    const bool unit = fw::EqualsNoCase(shape.Qry_Property(kShape::kPropClass), L"Unit");
    if (!shape.Qry_InRing()) return;
    if (key == L"flip_ringnext") {
      if (!unit || !shape.IsKindOf("kRSymb")) return;
      CreateButton(item, ids::commands::kNextAlternateSymbol, 3031, false, false);
    } else {
      if (unit) return;
      CreateButton(item, ids::commands::kNextRingMember, 0, false, true);
    }
    return;
  }
  if (const CheckRow* row = FindRow(kCheckRows, key)) {
    if (Suppressed(row->hideBit, hideMask_)) return;
    // A check with an icon becomes a themed button. "stripe_ptrnSplit" has no icon but is themed
    // as well, hence the extra test.
    CreateCheckBox(item, row->id, row->icon, row->icon != 0 || key == L"stripe_ptrnSplit");
    return;
  }
  if (key == L"line_pattern" || key == L"fill_pattern") {
    const bool line = key == L"line_pattern";
    if (line && (hideMask_ & 0x2) != 0) return;
    // Only the line pattern has a prompt with an id of its own (4224); the fill pattern passes
    // kNoId, and it has no hide bit either.
    const kItemRects rects = Place(item, line ? 4223 : 4150, line ? 4224 : cDef::kNoId);
    fw::ui::Window* made = nullptr;
    if (line) {
      auto list = std::make_unique<kLinePatternComboBox>(this, rects.control);
      list->FillList();
      linePattern_ = list.get();
      made = Keep(std::move(list), 4223);
    } else {
      auto list = std::make_unique<kIntPatternComboBox>(this, rects.control);
      list->FillList(false, false);
      fillPattern_ = list.get();
      made = Keep(std::move(list), 4150);
    }
    NotifySelectionChange(*made, *this, line ? 4223 : 4150);
    made->Show();
    RegisterControl(item, *made, false);
    return;
  }
  if (key.starts_with(L"text_static")) {
    CreateStaticText(item);
    return;
  }
  if (key == L"dim_text") {
    const kItemRects rects = Place(item, 4107, cDef::kNoId);
    auto label = std::make_unique<kStatic>(
        this, rects.control, item.innerText,
        item.flag == 2 ? kStatic::Align::kRight : kStatic::Align::kLeft, 4107);
    dimTextLabel_ = label.get();
    RegisterControl(item, *Keep(std::move(label), 4107), false);
    return;
  }
  if (key == L"struct_elemLength") {
    // One item yields two controls: the button takes the spinner's rectangle and the label the
    // control's. The label starts empty, so the caption is saved for later use. Only the label's
    // id is added to ids_; the button is reached through Control(4631).
    const kItemRects rects = Place(item, 4631, cDef::kNoId);
    elemLengthCaption_ = item.innerText;
    auto button = std::make_unique<kBarButton>(this, rects.spinner, 4631, CButtonST::kPushButton,
                                               std::wstring());
    button->SetIconResource(3000, kIconSize, kIconSize);
    button->SetAlign(CButtonST::kAlignVert);
    Keep(std::move(button), 4631)->Show();
    auto label = std::make_unique<kStatic>(this, rects.control, L"", kStatic::Align::kRight, 4632);
    elemLengthLabel_ = label.get();
    ids_.push_back(4632);
    Keep(std::move(label), 4632);
    return;
  }
  // A known key that makes no control; returning here keeps it out of unknownKeys_ and the log.
  if (key == L"custom_list") return;
  unknownKeys_.push_back(key);
  KLOG(Log::kWrn, "kSAEngine::BuildPanel", "Unknown property bar key: " << fw::WideToUtf8(key));
}

bool kSAEngine::CreateDimensionEdit(cDef& item, const std::wstring& dimensionText,
                                    const wchar_t* key, unsigned fieldId, unsigned spinnerId) {
  // Tested before Place, so a dimension the shape lacks leaves the cursor alone. BuildPanel passes
  // an empty text unless exactly one shape is selected, so a multiple selection gets no dimension
  // fields.
  if (GetKeyedValue(dimensionText, key, L"").empty()) return false;
  const kItemRects rects = Place(item, fieldId, cDef::kNoId);
  auto field = std::make_unique<kEdit>(this, kEditStyle, rects.control, fieldId);
  field->SetNotification(propbar_msg::kEditCommit, fieldId, 0);
  kEdit* kept = Keep(std::move(field), fieldId);
  kept->Show();
  RegisterControl(item, *kept, true);
  edits_[fieldId] = kept;
  // Lets a handler that receives only the field id find the dimension it stands for, for example
  // 4076 to "_width_".
  keyMap_[fieldId] = key;
  // All dimension spinners share the codes 1 and 2, so the field id travels in lParam to tell them
  // apart. Value fields do the reverse: distinct codes and an lParam of 0.
  AddSpinner(*kept, spinnerId, propbar_msg::kSpinStep, 1, 2, static_cast<std::intptr_t>(fieldId));
  return true;
}

void kSAEngine::CreateValueField(cDef& item, unsigned fieldId, unsigned promptId,
                                 unsigned spinnerId, unsigned upCode, unsigned downCode) {
  const kItemRects rects = Place(item, fieldId, promptId);
  auto field = std::make_unique<kEdit>(this, kEditStyle, rects.control, fieldId);
  // Leaving the field is reported like a classic control notification, with the field id and the
  // kill-focus code packed into wParam.
  field->SetNotification(fw::ui::msg::kCommand,
                         fw::ui::msg::MakeWParam(fieldId, propbar_msg::kEnKillFocus), 0);
  kEdit* kept = Keep(std::move(field), fieldId);
  kept->Show();
  RegisterControl(item, *kept, true);
  edits_[fieldId] = kept;
  AddSpinner(*kept, spinnerId, fw::ui::msg::kCommand, upCode, downCode, 0);
}

// The panel gets a combo (4681) when the document has values for the shape's class, otherwise an
// edit (4682). Several shapes, a missing document or an empty class property all lead to the edit.
void kSAEngine::CreateTextField(cDef& item, unsigned fieldId) {
  if (fieldId == 4681) {
    std::vector<std::wstring> values;
    if (shapes_.size() == 1 && context_ != nullptr && context_->document != nullptr) {
      const std::wstring cls = fw::ToUpper(shapes_.front()->Qry_Property(kShape::kPropClass));
      if (!cls.empty()) ListDocPropValues(DocumentProperties(*context_), cls, values);
    }
    if (!values.empty()) {
      const kItemRects rects = Place(item, 4681, cDef::kNoId);
      auto combo = MakeTextCombo(this, rects.control, 4681, values);
      textCombo_ = combo.get();
      Keep(std::move(combo), 4681)->Show();
      RegisterControl(item, *textCombo_, false);
      return;
    }
    fieldId = 4682;
  }
  // Unlike the dimension and value fields, a text field gets no spinner, and no notification is
  // set on it here.
  const kItemRects rects = Place(item, fieldId, cDef::kNoId);
  auto field = std::make_unique<kEdit>(this, kEditStyle, rects.control, fieldId);
  kEdit* kept = Keep(std::move(field), fieldId);
  kept->Show();
  RegisterControl(item, *kept, true);
  edits_[fieldId] = kept;
}

void kSAEngine::CreateColorChooser(cDef& item, unsigned id, int kind) {
  if (id == 4572) {
    // Its row was measured with the description's values; it is made with these.
    item.prefix = 8;
    item.width = 22;
  }
  const kItemRects rects = Place(item, id, cDef::kNoId);
  auto picker = std::make_unique<kColorPicker>(this, rects.control, id, kind, item.innerText);
  kColorPicker* kept = Keep(std::move(picker), id);
  if (id == 4151) kept->SetIconResource(3000, kIconSize, kIconSize);
  // The start colour is white, or 0 for the line and text roles. The selection's own colour
  // replaces it unless Qry_PickerColor answers kNoColor.
  std::uint32_t start = kColorPicker::kWhite;
  if (kind == 1 || kind == 2) start = 0;
  if (!shapes_.empty()) {
    const std::uint32_t asked = Qry_PickerColor(kind);
    if (asked != kNoColor) start = asked;
  }
  kept->SetCurrentColor(start);
  // Text colour can be changed only if there is text; with several shapes the first one decides.
  if (kind == 2 && (shapes_.empty() || shapes_.front()->Qry_Text().empty())) kept->Enable(false);
  kept->Show();
  RegisterControl(item, *kept, false);
  pickers_[kind] = kept;
}

// Without the caption flag the description's inner text is dropped and the button shows its icon
// alone, as for "flip_ringnext".
void kSAEngine::CreateButton(cDef& item, unsigned id, int icon, bool iconRight, bool caption) {
  const kItemRects rects = Place(item, id, cDef::kNoId);
  auto button = std::make_unique<kBarButton>(this, rects.control, id, CButtonST::kPushButton,
                                             caption ? item.innerText : std::wstring());
  if (icon != 0) button->SetIconResource(icon, kIconSize, kIconSize);
  if (iconRight) button->SetAlign(CButtonST::kAlignHorizRight);
  button->OffsetColor();
  kBarButton* kept = Keep(std::move(button), id);
  kept->Show();
  RegisterControl(item, *kept, false);
}

void kSAEngine::CreateCheckBox(cDef& item, unsigned id, int icon, bool themed) {
  const kItemRects rects = Place(item, id, cDef::kNoId);
  fw::ui::Window* made = nullptr;
  if (themed) {
    auto button = std::make_unique<kBarButton>(this, rects.control, id, CButtonST::kAutoCheckBox,
                                               item.innerText);
    if (icon != 0) button->SetIconResource(icon, kIconSize, kIconSize);
    made = Keep(std::move(button), id);
  } else {
    // "text_cbDim" is checked by the program; the others check themselves.
    made = Keep(MakeCheckBox(this, rects.control, id, item.innerText, id != 4678), id);
  }
  made->Show();
  RegisterControl(item, *made, false);
}

// The cursor moves even when the text is empty, so such an item serves as a spacer. Flag 1 aligns
// left and anything else right, whereas "dim_text" is left-aligned unless its flag is 2.
void kSAEngine::CreateStaticText(cDef& item) {
  item.controlId = cDef::kNoId;
  kItemRects rects;
  layout_.layoutX += layout_.LayoutControl(item, rects, true);
  if (item.promptText.empty()) return;
  prompts_.push_back(
      std::make_unique<kStatic>(this, rects.prompt, item.promptText,
                                item.flag == 1 ? kStatic::Align::kLeft : kStatic::Align::kRight));
}

void kSAEngine::CreateCaption() {
  std::wstring text;
  if (shapes_.size() == 1) {
    text = L"Shape: " + shapes_.front()->Qry_Name();
  } else if (shapes_.size() > 1) {
    text = L"Shapes: ";
    // Each name is followed by a space and the comma goes before the next one, so shapes A and B
    // read "Shapes: A ,B ".
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
      if (i > 0) text += L",";
      text += shapes_[i]->Qry_Name() + L" ";
    }
  }
  if (text.empty()) return;
  cDef caption;
  caption.key = L"caption";
  caption.prefix = 8;
  caption.promptText = text;
  caption.controlId = kCaptionId;
  const int x0 = layout_.layoutX;
  kItemRects rects;
  // The names are laid out as a prompt, so the label uses rects.prompt. Place isn't used because
  // it would make a prompt label itself, and this one has to carry kCaptionId.
  layout_.layoutX += layout_.LayoutControl(caption, rects, true);
  static_cast<void>(x0);
  auto label =
      std::make_unique<kStatic>(this, rects.prompt, text, kStatic::Align::kRight, kCaptionId);
  ids_.push_back(kCaptionId);
  Keep(std::move(label), kCaptionId);
}
