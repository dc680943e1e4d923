// The form item properties editor: the columns from the settings and the check-list, the grid
// page built on a temporary workbook, and the cells written back into the target's items.
#include "formviews/FormItemPropEditorDlg.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "document/DravelinDoc.h"
#include "editor/ChecklistDlg.h"
#include "forms/FormItem.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "formviews/FormDialogLayout.h"
#include "formviews/WndFormEntry.h"
#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/draw/Color.h"
#include "fw/ui/ScrollBar.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "resources/DialogIds.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/Globals.h"
#include "settings/PropertyTables.h"
#include "settings/Setting.h"
#include "settings/SettingKeysDrawing.h"

namespace {

// Name of the layer that BuildGrid puts the grid on. OnOK finds the cells again through FormItems,
// which reads the page's form entry items, so the cells must not be moved to a layer of another
// name.
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kNotOffered = L"Value is Required";
constexpr std::uint16_t kPropName = formItem::kPropName;
constexpr std::uint16_t kPropDescription = formItem::kPropDescription;
constexpr std::uint16_t kPropEditTable = formItem::kPropEditTable;
constexpr std::uint16_t kPropValueCode = formItem::kPropComboValueCode;
constexpr std::uint16_t kPropValueText = 69;
constexpr std::uint16_t kPropSceneKind = 82;
// Widths of the fixed columns in 14400ths of an inch: 1.5 inches here, then 0.65 for the id and
// 3.75 for the name.
constexpr std::int32_t kTypeWidth = 21600;
constexpr std::int32_t kItemIdWidth = 9360;
constexpr std::int32_t kNameWidth = 54000;
// Lower limit in inches for a column width from the settings, so that a missing or tiny number
// still gives a column wide enough to see and click.
constexpr double kMinimumWidth = 0.5;
constexpr std::int32_t kGrey = fw::MakeColor(192, 192, 192);
constexpr int kHeaderWeight = 700;
// Texts of the grid's own boxes: 10 points (twips).
constexpr std::int32_t kTextHeight = -200;
// "TextFitToRect" and "TextConstrain".
constexpr int kTextFlagWord = 5;
constexpr std::uint32_t kTextFlags = 0x1 | 0x4;
// Scale of the grid page: paper inches, real inches, 1:1, 14400 per inch.
constexpr std::int32_t kPaperInches = 2;
constexpr std::int32_t kRealInches = 4;

// Strips blanks and tabs from both ends; text of nothing else gives an empty string. BuildColumns
// needs it for settings such as "Label, 1.5", where the width text starts with a blank.
std::wstring Trimmed(std::wstring_view text) {
  const std::size_t begin = text.find_first_not_of(L" \t");
  if (begin == std::wstring_view::npos) return {};
  const std::size_t end = text.find_last_not_of(L" \t");
  return std::wstring(text.substr(begin, end - begin + 1));
}

// A whole decimal number in the range, nothing around it.
template <typename T>
std::optional<T> WholeNumber(std::wstring_view text) {
  // Ten digits are enough for any 32-bit value, and at most 9999999999 can build up in the 64-bit
  // sum, so the loop can't overflow. Signs, blanks and empty text give no value.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  // The range check comes before the narrowing cast: as a std::uint16_t, "65535" passes and
  // "65536" gives no value instead of wrapping to 0.
  if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
  return static_cast<T>(value);
}

// Keeps empty parts, so the number of parts is always one more than the number of separators:
// "12;" gives "12" and "". ApplyCellValues relies on this to reject keys with too few or too many
// fields. The parts are views into the text and must not outlive it.
std::vector<std::wstring_view> SplitAt(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::wstring_view::npos ? at : at - start));
    if (at == std::wstring_view::npos) return parts;
    start = at + 1;
  }
}

// Compares ids as text, so an id written with leading zeros, such as "007", matches no item. The
// first match wins; null means that the item is not on the page.
kShape* FindTarget(const std::vector<kShape*>& targets, std::wstring_view id) {
  for (kShape* target : targets) {
    if (std::to_wstring(target->Qry_Id()) == id) return target;
  }
  return nullptr;
}

// The page's form items from its "Form Entry" layer, in layer order.
std::vector<kShape*> FormItems(kDrawing& page) {
  std::vector<kShape*> items;
  page.Qry_FormEntryItemsOfKind({&formItem::StaticClass()}, items);
  return items;
}

// The column's rectangle moved down by rows row heights.
LRect Below(const LRect& rect, int rows) {
  // Heights grow upwards, so moving down subtracts. For rows = 1 the header's rectangle from 3600
  // to 0 becomes one from 0 to -3600, directly beneath it.
  const std::int32_t dy = rows * CFormItemPropEditorDlg::kRowHeight;
  return LRect{rect.left, rect.top - dy, rect.right, rect.bottom - dy};
}

// Turns edges into the centre, width and height that kRect takes. The ID header, from 21600 to
// 30960 across and 0 to 3600 up, becomes a box 9360 by 3600 centred on (26280, 1800).
kRect BoxOf(const LRect& rect) {
  const std::int32_t width = rect.right - rect.left;
  const std::int32_t height = rect.top - rect.bottom;
  return kRect(SPoint(rect.left + width / 2, rect.bottom + height / 2), width, height, 0.0);
}

// A weight of 0 keeps the weight that FormItemFont chose; the header row passes its own. Where the
// style yields no text node, the shape stays without text.
void SetBoxText(kShape& shape, const std::wstring& text, int weight) {
  fw::LogFont font = FormItemFont(kTextHeight);
  if (weight != 0) font.weight = weight;
  if (ksText* node = shape.GetStyle().GetOrAddText(font, 0, 0)) {
    node->SetFont(font);
    node->SetText(text);
  }
}

}  // namespace

// Each column starts at the right edge of the one before, so the order of the calls is the order
// on screen. The fixed columns end at 21600, 30960 and 84960, and the first chosen column starts
// at 84960. keys and rects grow together and share their index, which BuildGrid depends on.
void CFormItemPropEditorDlg::Columns::Add(std::int32_t key, std::int32_t width) {
  const std::int32_t left = rects.empty() ? 0 : rects.back().right;
  keys.push_back(key);
  rects.push_back(LRect{left, kRowHeight, left + width, 0});
}

CFormItemPropEditorDlg::CFormItemPropEditorDlg(CDravelinDoc* document, kDrawing* page,
                                               fw::ui::Window* parent)
    : fw::ui::Dialog(ids::dialogs::kFormItemPropEditor, parent),
      document_(document),
      page_(page),
      form_(std::make_unique<kWndFormEntry>(this)) {}

// The form window is attached to the grid document, so it has to go first. Left to the reverse
// order of the members, grid_ would be destroyed while form_ still existed.
CFormItemPropEditorDlg::~CFormItemPropEditorDlg() {
  form_.reset();
  grid_.reset();
}

// Numbering starts at 1 and must have no gaps: with settings 1, 2 and 4 filled, reading stops at 3
// and the fourth is not seen.
std::vector<CFormItemPropEditorDlg::GridSetting> CFormItemPropEditorDlg::ReadGridSettings() {
  std::vector<GridSetting> settings;
  for (int n = 1;; ++n) {
    const std::wstring value = setting::kGridColumn.Get(std::to_wstring(n));
    if (value.empty()) break;
    // Only the first comma separates, so the label can't contain one. Without a comma, substr
    // takes the whole value as the label and the width stays empty, which BuildColumns raises to
    // the minimum.
    const std::size_t comma = value.find(L',');
    GridSetting entry;
    entry.label = value.substr(0, comma);
    if (comma != std::wstring::npos) entry.width = value.substr(comma + 1);
    settings.push_back(std::move(entry));
  }
  return settings;
}

std::vector<std::wstring> CFormItemPropEditorDlg::OfferedLabels(
    const std::vector<GridSetting>& settings) {
  std::vector<std::wstring> labels;
  for (const GridSetting& entry : settings) {
    if (!fw::EqualsNoCase(entry.label, kNotOffered)) labels.push_back(entry.label);
  }
  return labels;
}

// Resolves each label first as a property and then as a flag, so a name found in both becomes a
// property column. The sign of the key carries that choice on to BuildGrid: above 0 for a
// property, 0 or below for a flag.
CFormItemPropEditorDlg::Columns CFormItemPropEditorDlg::BuildColumns(
    const std::vector<std::wstring>& chosen, const std::vector<GridSetting>& settings) {
  Columns columns;
  columns.Add(kTypeColumn, kTypeWidth);
  columns.Add(kIdColumn, kItemIdWidth);
  columns.Add(kPropName, kNameWidth);
  for (const std::wstring& label : chosen) {
    for (const GridSetting& entry : settings) {
      if (entry.label != label) continue;
      // The minimum is applied in inches, before scaling: "1.25" gives 18000 units, while "0.2" is
      // raised to 0.5 and gives 7200.
      const double inches =
          std::max(fw::LeadingDecimalSaturated(Trimmed(entry.width)), kMinimumWidth);
      const std::int32_t width = RoundToInt(inches * kUnit);
      if (const std::uint16_t id = PropertyIdFromDisplayText(label); id != 0) {
        columns.Add(id, width);
        // Goes on with the next setting, not the next label, so the flag table is not searched for
        // a label that is already a property.
        continue;
      }
      for (const ShapeFlagRow& row : ShapeFlagRows()) {
        if (!fw::EqualsNoCase(FlagDisplayText(row), label)) continue;
        // Packs word and mask into one number: word 2 with mask 16 is stored as 0x200000010. The
        // word passes through an unsigned 32-bit type first so that no sign bits can spread into
        // the upper half.
        columns.flags.push_back(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row.word)) << 32) | row.mask);
        // The flag is pushed before its key is made, so the index is size - 1: the first flag
        // column gets key 0, the second -1, the third -2.
        columns.Add(-static_cast<std::int32_t>(columns.flags.size() - 1), width);
        break;
      }
    }
  }
  return columns;
}

// Works from the keys alone, without the grid, and compares before it writes. Cells left alone
// therefore cause no write, and the result tells OnOK whether the document needs its modified
// mark. A malformed key or an unknown item skips that cell and the loop goes on.
bool CFormItemPropEditorDlg::ApplyCellValues(const std::map<std::wstring, std::wstring>& cells,
                                             const std::vector<kShape*>& targets) {
  bool changed = false;
  for (const auto& [key, value] : cells) {
    if (key.size() < 2 || key[1] != L':') continue;
    const wchar_t kind = key[0];
    // The view is taken over the map's own key, which lives through the iteration. Calling substr
    // on the string itself would create a temporary and leave the parts dangling. "P:12;45" gives
    // the parts "12" and "45".
    const std::vector<std::wstring_view> parts = SplitAt(std::wstring_view(key).substr(2), L';');
    if (kind == L'p' || kind == L'P') {
      if (parts.size() != 2 || !WholeNumber<std::int32_t>(parts[0])) continue;
      const std::optional<std::uint16_t> id = WholeNumber<std::uint16_t>(parts[1]);
      kShape* target = FindTarget(targets, parts[0]);
      // Property id 0 is refused because PropertyIdFromDisplayText uses 0 for "not found"; no
      // column carries it as a property.
      if (!id || *id == 0 || target == nullptr) continue;
      if (target->Qry_Property(*id) == value) continue;
      target->SetProperty(*id, value);
      changed = true;
    } else if (kind == L'f' || kind == L'F') {
      if (parts.size() != 3 || !WholeNumber<std::int32_t>(parts[0])) continue;
      const std::optional<std::int32_t> word = WholeNumber<std::int32_t>(parts[1]);
      const std::optional<std::uint32_t> mask = WholeNumber<std::uint32_t>(parts[2]);
      kShape* target = FindTarget(targets, parts[0]);
      if (!word || !mask || *mask == 0 || target == nullptr) continue;
      // Any text but "True", the empty one included, counts as off. It is the text that BuildGrid
      // stores in the flag combos, so the two places have to change together.
      const bool wanted = fw::EqualsNoCase(value, L"True");
      // With a mask of several bits, one set bit is enough to read as on, whereas SetFlag is
      // handed the whole mask.
      if ((target->Qry_Flag(*word, *mask) != 0) == wanted) continue;
      target->SetFlag(*word, *mask, wanted);
      changed = true;
    }
  }
  return changed;
}

// Sets up in a fixed order: scroll bars and form window, an empty grid document, the column
// choice, the cells, then attaching and sizing. The later steps measure what the earlier ones
// made, so BuildGrid must run before FitToPage.
bool CFormItemPropEditorDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  form_dialog::ApplyInterfaceDirection(*this);
  const form_dialog::Area area = form_dialog::FormArea(*this);
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  hBar_ = std::make_unique<fw::ui::ScrollBar>(this, false, 0xE900);
  vBar_ = std::make_unique<fw::ui::ScrollBar>(this, true, 0xE901);
  // Bars and form need each other: the bars report scrolling to the form, and the form gets the
  // bars to drive. Both links are raw pointers, and this dialog owns both ends.
  hBar_->SetNotifyTarget(form_.get());
  vBar_->SetNotifyTarget(form_.get());
  form_->SetScrollBars(hBar_.get(), vBar_.get());
  // The window is made smaller than the area by one bar width on the right and at the bottom,
  // which is where the bars are moved below.
  if (!form_->Create(
          fw::Rect{area.x, area.y, area.x + area.width - bar, area.y + area.height - bar},
          kFormWindowId)) {
    // On this path no grid is built and grid_ stays null, which OnCancel checks for.
    EndDialog(-1);
    return false;
  }
  hBar_->Move(area.x, area.y + area.height - bar, area.width - bar, bar);
  vBar_->Move(area.x + area.width - bar, area.y, bar, area.height - bar);
  form_->Show();
  hBar_->Show();
  vBar_->Show();

  auto workbook = std::make_unique<kWrkBk>();
  auto page = std::make_unique<kDrawing>(
      kGridPageName, kScale(kPaperInches, kRealInches, 1.0, static_cast<std::int16_t>(kUnit)));
  page->SetPropertyInt(kPropSceneKind, kDrawing::kKindForm);
  // Keeps a plain pointer before ownership goes to the workbook, and from there to grid_. It is
  // used below to fill, attach and measure the page.
  kDrawing* gridPage = page.get();
  workbook->AppendScene(std::move(page));
  grid_ = std::make_unique<CDravelinDoc>(std::move(workbook));

  const std::vector<kShape*> items = page_ != nullptr ? FormItems(*page_) : std::vector<kShape*>{};
  const std::vector<GridSetting> settings = ReadGridSettings();
  std::vector<std::wstring> chosen = OfferedLabels(settings);
  kChecklistDlg checklist(chosen, this);
  checklist.m_strPrompt = kChecklistPrompt;
  // Leaving the check-list without OK does not close the editor: the grid then has just the Type,
  // ID and Name columns.
  if (checklist.DoModal() != kIdOk) chosen.clear();
  columns_ = BuildColumns(chosen, settings);
  BuildGrid(*gridPage, items);

  form_->AttachForm(grid_.get(), std::wstring(), gridPage->Qry_Id(), true, nullptr);
  // The main window's height caps the fitted size; without a main window there is no limit.
  std::optional<int> limit;
  if (const QWidget* main = fw::ui::Window::MainWidget()) limit = main->height();
  form_dialog::FitToPage(
      *this, *form_, form_dialog::PageSizeInches(gridPage->Qry_BoundRect(), gridPage->Qry_Scale()),
      limit);
  if (QWidget* formWidget = form_->Widget()) {
    const QRect at = formWidget->geometry();
    // FitToPage has resized the form window, so the strips for the bars are cut from the new size
    // and the bars follow. The limits at 0 keep a window smaller than a bar from getting a
    // negative size.
    formWidget->setGeometry(at.x(), at.y(), std::max(0, at.width() - bar),
                            std::max(0, at.height() - bar));
    hBar_->Move(at.x(), at.y() + at.height() - bar, std::max(0, at.width() - bar), bar);
    vBar_->Move(at.x() + at.width() - bar, at.y(), bar, std::max(0, at.height() - bar));
  }
  // Building and attaching the grid may have marked it modified. Clearing the mark last means that
  // OnCancel asks only after a later change.
  grid_->SetModifiedFlag(false);
  return false;
}

// Lays out a header row and then one row for each item. Each editable cell carries its target in
// its description, "P:" or "F:" plus the numbers, and that text is the only link back to the item:
// OnOK reads it and ApplyCellValues parses it.
void CFormItemPropEditorDlg::BuildGrid(kDrawing& page, const std::vector<kShape*>& items) {
  kLayer* layer = page.AddLayer(kFormEntryLayer);
  const auto titleOf = [this](std::size_t c) -> std::wstring {
    const std::int32_t key = columns_.keys[c];
    if (key == kTypeColumn) return L"Type";
    if (key == kIdColumn) return L"ID";
    if (key > 0) return kGlobals::Qry_FormsetPropertyText(static_cast<std::uint16_t>(key));
    // Negating the key gives back the index in the flag list: key -2 is flags[2]. The type and id
    // keys are positive and must be handled before the test for properties.
    const std::uint64_t flag = columns_.flags[static_cast<std::size_t>(-key)];
    return LookupFlagText(static_cast<int>(flag >> 32), static_cast<std::uint32_t>(flag));
  };
  for (std::size_t c = 0; c < columns_.keys.size(); ++c) {
    const std::wstring title = titleOf(c);
    // A column without a title loses only its header box; its cells are still made below.
    if (title.empty()) continue;
    auto header = std::make_unique<kCfTxt>(BoxOf(columns_.rects[c]));
    SetBoxText(*header, title, kHeaderWeight);
    header->GetStyle().SetLineColorRgb(kGrey, 0);
    layer->AddShape(std::move(header), 0);
  }

  kGlobals* globals = kGlobals::Current();
  for (std::size_t r = 0; r < items.size(); ++r) {
    kShape& item = *items[r];
    const std::wstring id = std::to_wstring(item.Qry_Id());
    for (std::size_t c = 0; c < columns_.keys.size(); ++c) {
      const std::int32_t key = columns_.keys[c];
      // The header takes the first row, so item r sits r + 1 rows down.
      const kRect box = BoxOf(Below(columns_.rects[c], static_cast<int>(r) + 1));
      const std::wstring name = L"col-" + std::to_wstring(c) + L"-row[" + std::to_wstring(r) + L"]";
      std::unique_ptr<kShape> cell;
      // Type and id are plain text shapes and not form items, so they show values that can't be
      // edited. OnOK's cast to formItem keeps them out of the values written back.
      if (key == kTypeColumn || key == kIdColumn) {
        auto text = std::make_unique<kCfTxt>(box);
        SetBoxText(*text, key == kTypeColumn ? item.Qry_Name() : id, 0);
        text->SetProperty(kPropName, name);
        text->SetProperty(kPropDescription, L"P:" + id + L";" + std::to_wstring(key));
        cell = std::move(text);
      } else if (key <= 0) {
        // Upper half is the flag word, lower half the mask, the reverse of the packing in
        // BuildColumns.
        const std::uint64_t flag = columns_.flags[static_cast<std::size_t>(-key)];
        const int word = static_cast<int>(flag >> 32);
        const auto mask = static_cast<std::uint32_t>(flag);
        auto combo = std::make_unique<fiCombo>(box, name);
        combo->SetProperty(kPropDescription, L"F:" + id + L";" + std::to_wstring(word) + L";" +
                                                 std::to_wstring(mask));
        combo->SetProperty(kPropEditTable, L"^Boolean");
        for (const std::uint16_t p : {fiCombo::kPropComboEditShow, fiCombo::kPropComboComplete,
                                      fiCombo::kPropComboOutVisual, fiCombo::kPropComboOutData}) {
          combo->SetProperty(p, L"2");
        }
        const bool on = item.Qry_Flag(word, mask) != 0;
        combo->SetProperty(kPropValueCode, on ? L"T" : L"F");
        combo->SetProperty(kPropValueText, on ? L"True" : L"False");
        cell = std::move(combo);
      } else {
        const auto property = static_cast<std::uint16_t>(key);
        const std::wstring description = L"P:" + id + L";" + std::to_wstring(key);
        std::shared_ptr<kEditTable> table;
        const bool found =
            globals != nullptr &&
            globals->EditTables().Qry_SystemTableByProperty(property, table).Code() == 1;
        // The lookup succeeded but gave no table, so neither a combo nor a text field is made and
        // this place in the grid stays empty.
        if (found && table == nullptr) continue;
        const std::wstring text = item.Qry_Property(property);
        if (found) {
          auto combo = std::make_unique<fiCombo>(box, name);
          combo->SetProperty(kPropDescription, description);
          combo->SetProperty(kPropEditTable, L"^" + table->name);
          for (const std::uint16_t p : {fiCombo::kPropComboEditShow, fiCombo::kPropComboComplete,
                                        fiCombo::kPropComboOutVisual}) {
            combo->SetProperty(p, L"2");
          }
          combo->SetProperty(fiCombo::kPropComboOutData, L"1");
          if (!text.empty()) {
            // The item's own value is kept as the code even if the table doesn't know it; only the
            // shown text is then empty. The row is checked against the size of items before it is
            // used as an index.
            const int row = table->FindCode(text);
            combo->SetProperty(kPropValueCode, text);
            combo->SetProperty(kPropValueText,
                               row >= 0 && static_cast<std::size_t>(row) < table->items.size()
                                   ? table->items[static_cast<std::size_t>(row)]
                                   : std::wstring());
          }
          cell = std::move(combo);
        } else {
          auto field = std::make_unique<fiText>(box, name);
          field->SetProperty(kPropDescription, description);
          field->SetItemText(text);
          cell = std::move(field);
        }
      }
      cell->GetStyle().SetLineColorRgb(kGrey, 0);
      if (key != kIdColumn) cell->SetFlag(kTextFlagWord, kTextFlags, true);
      layer->AddShape(std::move(cell), 0);
    }
  }
  // Measured after all the cells are in, and before the frame is added, so that the frame encloses
  // the whole grid with half a row, 1800 units, to spare on each side. Since it also widens the
  // page's bounds, FitToPage includes this margin.
  LRect bounds = layer->Qry_BoundRect();
  const std::int32_t margin = kRowHeight / 2;
  bounds = LRect{bounds.left - margin, bounds.top + margin, bounds.right + margin,
                 bounds.bottom - margin};
  auto frame = std::make_unique<kCfWrap>(SPoint(bounds.left + (bounds.right - bounds.left) / 2,
                                                bounds.bottom + (bounds.top - bounds.bottom) / 2),
                                         bounds.right - bounds.left, bounds.top - bounds.bottom);
  layer->AddShape(std::move(frame), 0);
}

// Queries the target items afresh instead of keeping pointers from the start of the dialog. The
// grid values are gathered first and applied in one go; with no page there are no targets and
// nothing is written.
void CFormItemPropEditorDlg::OnOK() {
  const std::vector<kShape*> targets =
      page_ != nullptr ? FormItems(*page_) : std::vector<kShape*>{};
  std::map<std::wstring, std::wstring> cells;
  if (kDrawing* grid = form_->Qry_FormDrawing()) {
    for (kShape* cell : FormItems(*grid)) {
      auto* item = dynamic_cast<formItem*>(cell);
      if (item != nullptr) cells[cell->Qry_Property(kPropDescription)] = item->GetValue(nullptr);
    }
  }
  // The order of the test matters: the values are applied even when there is no document to mark.
  if (ApplyCellValues(cells, targets) && document_ != nullptr) document_->SetModifiedFlag(true);
  EndDialog(kIdOk);
}

// A grid that is missing or unmodified closes at once. Any answer but Yes keeps the dialog open
// with its edits.
void CFormItemPropEditorDlg::OnCancel() {
  if (grid_ != nullptr && grid_->IsModified() &&
      fw::MessageBox::Show(kCancelQuestion, fw::kMbIconQuestion | fw::kMbYesNo) != fw::kIdYes) {
    return;
  }
  EndDialog(kIdCancel);
}
