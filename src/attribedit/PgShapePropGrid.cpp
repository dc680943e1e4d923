// The settings page of the shape property sheet.
#include "attribedit/PgShapePropGrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <algorithm>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "settings/Globals.h"

namespace {

// Builds one row for each labelled property the edited object lists, shows the rows as text
// fields, and writes the differing ones back on OK. The constructor fills rows_, so Values,
// SetValue and OnSheetOK work before or without a window. OnInitDialog then creates a field for
// each row, and from there on the field's text counts instead of the stored value.
constexpr std::uint16_t kPropTempFormItems = 504;

// Locks the field against typing only; SetValue can still change such a row, and OnSheetOK treats
// it like the others.
bool IsReadOnly(std::uint16_t id) {
  return id == 68 || id == 69 || id == 510 || id == 1116 || id == 1119;
}

int RowsOf(std::uint16_t id) {
  if (id == kPropTempFormItems) return 5;
  if (id == 11 || id == 1102 || id == 1104 || id == 1303) return 2;
  return 1;
}

}  // namespace

// OnInitDialog sets either line or text, never both, and both stay null without a window. The
// widgets are children of the form, so a row only borrows them.
struct CPgShapePropGrid::Row {
  std::wstring initial;
  QLineEdit* line = nullptr;
  QPlainTextEdit* text = nullptr;
  std::wstring value;  // without a window

  [[nodiscard]] std::wstring Text() const {
    if (line != nullptr) return line->text().toStdWString();
    if (text != nullptr) return text->toPlainText().toStdWString();
    return value;
  }
};

CPgShapePropGrid::CPgShapePropGrid(kDrawing& drawing, ShapeIdPath path)
    : CPgShapeProp(kTemplateId, drawing, std::move(path), nullptr) {
  kShape* edited = Edited();
  if (edited == nullptr) return;
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  edited->Qry_PropBarIds(SettingsLayerName(), ids, options);
  for (std::uint16_t id : ids) {
    // An id listed twice keeps its first row, and an id without a label text gets none.
    if (rows_.count(id) != 0 || kGlobals::Qry_FormsetPropertyText(id).empty()) continue;
    auto row = std::make_unique<Row>();
    row->initial = edited->Qry_Property(id);
    row->value = row->initial;
    rows_.emplace(id, std::move(row));
  }
}

CPgShapePropGrid::~CPgShapePropGrid() = default;

std::wstring CPgShapePropGrid::SettingsLayerName() const {
  kShape* edited = Edited();
  // The drawing, a layer and an empty path have no layer above them to name. For other objects the
  // first id of the path is the layer's: path 7, 12 looks up layer 7.
  if (edited == nullptr || edited == &Drawing() || edited->Qry_IsLayer() || Path().empty())
    return {};
  kLayer* layer = Drawing().FindLayerById(Path().front());
  return layer != nullptr ? layer->GetName() : std::wstring();
}

std::map<std::uint16_t, std::wstring> CPgShapePropGrid::Values() const {
  std::map<std::uint16_t, std::wstring> values;
  for (const auto& [id, row] : rows_) values.emplace(id, row->Text());
  return values;
}

void CPgShapePropGrid::SetValue(std::uint16_t id, const std::wstring& text) {
  const auto found = rows_.find(id);
  if (found == rows_.end()) return;
  Row& row = *found->second;
  // Stored even when a field exists, while Text reads the field first, so both have to be set.
  row.value = text;
  if (row.line != nullptr) row.line->setText(QString::fromStdWString(text));
  if (row.text != nullptr) row.text->setPlainText(QString::fromStdWString(text));
}

bool CPgShapePropGrid::OnInitDialog() {
  CPgShapeProp::OnInitDialog();
  if (Edited() == nullptr) return false;
  auto* area = new QScrollArea(Widget());
  const fw::Rect client = ClientRect();
  area->setGeometry(0, 0, client.Width(), client.Height());
  area->setWidgetResizable(true);
  auto* form = new QWidget(area);
  auto* layout = new QFormLayout(form);
  for (auto& [id, row] : rows_) {
    auto* label = new QLabel(QString::fromStdWString(kGlobals::Qry_FormsetPropertyText(id)), form);
    const QString text = QString::fromStdWString(row->value);
    QWidget* field = nullptr;
    if (RowsOf(id) > 1) {
      row->text = new QPlainTextEdit(text, form);
      row->text->setReadOnly(IsReadOnly(id));
      // Room for the lines plus 10 pixels: 5 rows at a line spacing of 16 give 90.
      row->text->setFixedHeight(row->text->fontMetrics().lineSpacing() * RowsOf(id) + 10);
      field = row->text;
    } else {
      row->line = new QLineEdit(text, form);
      row->line->setReadOnly(IsReadOnly(id));
      field = row->line;
    }
    // The name carries the property id, such as "S 504", so a field can be found by it.
    field->setObjectName(QStringLiteral("S %1").arg(id));
    layout->addRow(label, field);
  }
  area->setWidget(form);
  area->show();
  form_ = area;
  return true;
}

void CPgShapePropGrid::OnSheetOK() {
  kShape* edited = Edited();
  if (edited == nullptr) return;
  for (const auto& [id, row] : rows_) {
    const std::wstring value = row->Text();
    // Compared with the property as it is now, so an untouched row causes no write.
    if (value != edited->Qry_Property(id)) edited->SetProperty(id, value);
  }
}
