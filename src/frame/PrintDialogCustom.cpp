// The print dialog over Qt's: the printer and its set-up are Qt's print dialog's; the page tab
// (radio buttons "All" and "Selected Pages", the check list of the print book's pages, "Select
// All" and "Select None") is added as an option tab, and "Create PDF" sits beside "Print".
#include "frame/PrintDialogCustom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "print/CupsDestinations.h"
#include "print/PaperSizes.h"
#include "print/PrintBookSteps.h"
#include "print/PrintContext.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace {

namespace str = ids::strings;

CPrintDialogCustom::ModalRunner& Runner() {
  static CPrintDialogCustom::ModalRunner runner;
  return runner;
}

QString Text(unsigned id) { return QString::fromStdWString(fw::StringTable::Load(id)); }

// "Create PDF" is offered only with the English user interface.
bool EnglishUserInterface() {
  const kGlobals* globals = kGlobalOptions::Current();
  return globals == nullptr || fw::EqualsNoCase(globals->uiLocaleName, L"en-US");
}

// Paper-bin codes of the stored set-ups and Qt's paper sources.
struct Bin {
  int code;
  QPrinter::PaperSource source;
};
constexpr std::array<Bin, 13> kBins{{
    {1, QPrinter::Upper},
    {2, QPrinter::Lower},
    {3, QPrinter::Middle},
    {4, QPrinter::Manual},
    {5, QPrinter::Envelope},
    {6, QPrinter::EnvelopeManual},
    {7, QPrinter::Auto},
    {8, QPrinter::Tractor},
    {9, QPrinter::SmallFormat},
    {10, QPrinter::LargeFormat},
    {11, QPrinter::LargeCapacity},
    {14, QPrinter::Cassette},
    {15, QPrinter::FormSource},
}};

std::optional<QPrinter::PaperSource> SourceOfBin(int code) {
  for (const Bin& bin : kBins) {
    if (bin.code == code) return bin.source;
  }
  return std::nullopt;
}

int BinOfSource(QPrinter::PaperSource source) {
  for (const Bin& bin : kBins) {
    if (bin.source == source) return bin.code;
  }
  return 0;
}

// The paper-size code of a Qt page size (either way round); 0 for a size without one.
int PaperCodeOf(const QPageSize& size) {
  const QSizeF mm = size.size(QPageSize::Millimeter);
  if (const int code = print::PaperCodeOfSizeMm(mm.width(), mm.height())) return code;
  return print::PaperCodeOfSizeMm(mm.height(), mm.width());
}

// The printer the dialog opens with: the application printer's device and stored set-up.
void ApplyStoredSetup(QPrinter& printer, const print::PrinterHandles& handles) {
  if (handles.devNames && !handles.devNames->device.empty())
    printer.setPrinterName(QString::fromStdWString(handles.devNames->device));
  if (!handles.devMode) return;
  const print::DevMode& mode = *handles.devMode;
  if ((mode.fields & print::DevMode::kOrientation) != 0)
    printer.setPageOrientation(mode.orientation == 2 ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
  if ((mode.fields & print::DevMode::kPaperSize) != 0) {
    if (const auto paper = print::PaperSizeOfCode(mode.paperSize)) {
      printer.setPageSize(QPageSize(QSizeF(paper->widthInches, paper->heightInches),
                                    QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    }
  }
  if ((mode.fields & print::DevMode::kDefaultSource) != 0) {
    if (const auto source = SourceOfBin(mode.defaultSource)) printer.setPaperSource(*source);
  }
}

}  // namespace

// The Qt side: the printer, its dialog and the page tab's controls (owned by the dialog).
class CPrintDialogCustom::Widgets {
 public:
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<QPrintDialog> dialog;
  QPushButton* ok = nullptr;
  QPushButton* createPdf = nullptr;
  QRadioButton* all = nullptr;
  QRadioButton* selection = nullptr;
  QListWidget* list = nullptr;
  QPushButton* selectAll = nullptr;
  QPushButton* selectNone = nullptr;
  // The platform dialog's button box (null when it has none) and the page tab.
  QDialogButtonBox* buttons = nullptr;
  QWidget* pageTab = nullptr;

  [[nodiscard]] QWidget* Control(unsigned id) const {
    switch (id) {
      case kIdOk:
        return ok;
      case kIdAll:
        return all;
      case kIdSelection:
        return selection;
      case kIdPageList:
        return list;
      case kIdCreatePdf:
        return createPdf;
      case kIdSelectAll:
        return selectAll;
      case kIdSelectNone:
        return selectNone;
      default:
        return nullptr;
    }
  }
};

void CPrintDialogCustom::SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

CPrintDialogCustom::CPrintDialogCustom(kPrintContext* context, bool setupOnly)
    : context_(setupOnly ? nullptr : context),
      setupOnly_(setupOnly || context == nullptr),
      handles_(print::AppPrinter()) {}

CPrintDialogCustom::~CPrintDialogCustom() = default;

void CPrintDialogCustom::SetPageRange(int minPage, int maxPage) {
  minPage_ = minPage;
  maxPage_ = maxPage;
  if (widgets_) widgets_->dialog->setMinMax(minPage, maxPage);
}

bool CPrintDialogCustom::IsLasso() const {
  return context_ != nullptr && context_->lassoSceneId != 0;
}

fw::WindowHandle CPrintDialogCustom::Handle() const {
  return widgets_ ? static_cast<QWidget*>(widgets_->dialog.get()) : nullptr;
}

void CPrintDialogCustom::OnInitDialog() {
  widgets_ = std::make_unique<Widgets>();
  ApplyStoredSetup(widgets_->printer, handles_);
  BuildPlatformDialog();
  if (setupOnly_) return;

  context_->printMode = kPrintContext::kModeDialog;
  BuildPageTab();
  FillPageList();
  ConnectPageTab();
  ShowPageTab();
}

void CPrintDialogCustom::BuildPlatformDialog() {
  Widgets& w = *widgets_;
  w.dialog = std::make_unique<QPrintDialog>(&w.printer, QApplication::activeWindow());
  QPrintDialog& dialog = *w.dialog;
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
  dialog.setMinMax(minPage_, maxPage_);

  w.buttons = dialog.findChild<QDialogButtonBox*>();
  if (w.buttons != nullptr) {
    w.ok = w.buttons->button(QDialogButtonBox::Ok);
    // OK goes through OnOK, which then closes the dialog.
    QObject::disconnect(w.buttons, SIGNAL(accepted()), &dialog, nullptr);
    QObject::connect(w.buttons, &QDialogButtonBox::accepted, &dialog, [this] { OnOK(); });
  }
  if (w.ok != nullptr) w.ok->setText(Text(str::kPrintDialogPrint));
}

void CPrintDialogCustom::BuildPageTab() {
  Widgets& w = *widgets_;
  auto* tab = new QWidget;
  w.pageTab = tab;
  tab->setWindowTitle(Text(str::kPrintDialogSelectedPages));
  auto* layout = new QVBoxLayout(tab);
  w.all = new QRadioButton(QCoreApplication::translate("QPrintSettingsOutput", "All"), tab);
  w.selection = new QRadioButton(Text(str::kPrintDialogSelectedPages), tab);
  w.selection->setEnabled(!IsLasso());
  w.list = new QListWidget(tab);
  w.list->setObjectName(QStringLiteral("pageList"));
  w.selectAll = new QPushButton(Text(str::kPrintDialogSelectAll), tab);
  w.selectNone = new QPushButton(Text(str::kPrintDialogSelectNone), tab);
  layout->addWidget(w.all);
  layout->addWidget(w.selection);
  layout->addWidget(w.list, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(w.selectAll);
  row->addWidget(w.selectNone);
  layout->addLayout(row);
  if (w.buttons != nullptr && EnglishUserInterface()) {
    w.createPdf =
        w.buttons->addButton(Text(str::kPrintDialogCreatePdf), QDialogButtonBox::ActionRole);
    QObject::connect(w.createPdf, &QPushButton::clicked, w.dialog.get(),
                     [this] { OnCommand(kIdCreatePdf); });
  }
}

void CPrintDialogCustom::FillPageList() {
  Widgets& w = *widgets_;
  const bool lasso = IsLasso();
  // The print book's pages in print order, ticked for a lasso print, for all pages or when
  // selected.
  const std::vector<std::int32_t>& selected = context_->selectedPageIds;
  for (const std::int32_t id : context_->pageIds) {
    kDrawing* page = context_->printBook ? context_->printBook->FindSceneById(id) : nullptr;
    if (page == nullptr) continue;
    auto* item = new QListWidgetItem(QString::fromStdWString(page->Qry_Caption()), w.list);
    item->setData(Qt::UserRole, id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    const bool ticked = lasso || selected.empty() ||
                        std::find(selected.begin(), selected.end(), id) != selected.end();
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  if (selected.empty()) {
    w.all->setChecked(true);
    w.list->setEnabled(false);
  } else {
    w.selection->setChecked(true);
    w.list->setEnabled(true);
  }
  UpdateSelectButtons();
  if (w.list->count() < 2 || lasso) {
    w.selectAll->setEnabled(false);
    w.selectNone->setEnabled(false);
  }
}

void CPrintDialogCustom::ConnectPageTab() {
  Widgets& w = *widgets_;
  QPrintDialog* dialog = w.dialog.get();
  QObject::connect(w.list, &QListWidget::itemChanged, dialog, [this] { UpdatePrintButtons(); });
  QObject::connect(w.all, &QRadioButton::clicked, dialog, [this] { OnCommand(kIdAll); });
  QObject::connect(w.selection, &QRadioButton::clicked, dialog,
                   [this] { OnCommand(kIdSelection); });
  QObject::connect(w.selectAll, &QPushButton::clicked, dialog, [this] { OnCommand(kIdSelectAll); });
  QObject::connect(w.selectNone, &QPushButton::clicked, dialog,
                   [this] { OnCommand(kIdSelectNone); });
}

void CPrintDialogCustom::ShowPageTab() {
  Widgets& w = *widgets_;
  QWidget* tab = w.pageTab;
  QPrintDialog& dialog = *w.dialog;
  dialog.setOptionTabs({tab});
  // The options (with the page tab) show at once, the page tab in front.
  if (auto* tabs = qobject_cast<QTabWidget*>(
          tab->parentWidget() != nullptr ? tab->parentWidget()->parentWidget() : nullptr)) {
    tabs->setCurrentWidget(tab);
    if (!tabs->isVisibleTo(&dialog) && w.buttons != nullptr) {
      for (QAbstractButton* button : w.buttons->buttons()) {
        if (button != w.ok && button != w.createPdf &&
            w.buttons->buttonRole(button) != QDialogButtonBox::RejectRole) {
          button->click();
          break;
        }
      }
    }
  }
}

bool CPrintDialogCustom::DoModal() {
  if (!widgets_) OnInitDialog();
  QPrintDialog& dialog = *widgets_->dialog;
  if (Runner()) {
    Runner()(*this);
    // A close the runner's actions posted.
    QCoreApplication::sendPostedEvents(&dialog, QEvent::MetaCall);
  } else {
    dialog.exec();
  }
  const bool accepted = dialog.result() == QDialog::Accepted;
  if (accepted) TakePrinter();
  return accepted;
}

void CPrintDialogCustom::TakePrinter() {
  QPrinter& printer = widgets_->printer;
  const std::wstring device = printer.printerName().toStdWString();
  const bool sameDevice = handles_.devNames && handles_.devNames->device == device;
  print::DevNames names;
  names.device = device;
  bool listed = false;
  for (const print::CupsDestination& destination : print::ListCupsDestinations()) {
    if (fw::Utf8ToWide(destination.name) != device) continue;
    names = print::CupsDevNames(destination);
    listed = true;
    break;
  }
  if (!listed) {
    names.driver = QPrinterInfo(printer).makeAndModel().toStdWString();
    if (sameDevice) names.port = handles_.devNames->port;
  }
  // Another destination brings the fields it offers.
  print::DevMode mode = handles_.devMode.value_or(print::DevMode{});
  if (!sameDevice) {
    if (const auto offered = print::ReadCupsDevMode(fw::WideToUtf8(device))) mode = *offered;
  }
  mode.fields |= print::DevMode::kOrientation | print::DevMode::kPaperSize;
  const QPageLayout layout = printer.pageLayout();
  mode.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  if (const int code = PaperCodeOf(layout.pageSize())) mode.paperSize = code;
  // Qt on CUPS names no paper sources of its own: the source the dialog opened with stays.
  if ((mode.fields & print::DevMode::kDefaultSource) != 0) {
    if (const int bin = BinOfSource(printer.paperSource()); bin != 0) mode.defaultSource = bin;
  }
  handles_.devNames = std::move(names);
  handles_.devMode = mode;
  print::AppPrinter() = handles_;
}

// ---- Commands ----

void CPrintDialogCustom::OnCommand(unsigned id) {
  if (!widgets_) return;
  Widgets& w = *widgets_;
  switch (id) {
    case kIdAll:
      if (w.list != nullptr && w.list->isEnabled()) {
        TickAll(false);
        w.list->setEnabled(false);
        UpdateSelectButtons();
        UpdatePrintButtons();
      }
      break;
    case kIdSelection:
      if (w.list != nullptr && !w.list->isEnabled()) {
        w.list->setEnabled(true);
        TickAll(true);
        UpdateSelectButtons();
      }
      break;
    case kIdCreatePdf:
      StoreSelection();
      if (context_ != nullptr) context_->printMode = kPrintContext::kModeCreatePdf;
      QMetaObject::invokeMethod(w.dialog.get(), &QDialog::reject, Qt::QueuedConnection);
      break;
    case kIdSelectAll:
    case kIdSelectNone:
      if (w.list != nullptr && w.list->isEnabled() && w.list->count() > 0)
        TickAll(id == kIdSelectAll);
      UpdatePrintButtons();
      break;
    default:
      break;
  }
}

void CPrintDialogCustom::OnOK() {
  if (!widgets_) return;
  StoreSelection();
  if (context_ != nullptr) context_->printMode = kPrintContext::kModePrint;
  widgets_->dialog->accept();
}

void CPrintDialogCustom::TickAll(bool ticked) {
  QListWidget* list = widgets_->list;
  const QSignalBlocker quiet(list);
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void CPrintDialogCustom::UpdatePrintButtons() {
  if (!widgets_ || widgets_->list == nullptr) return;
  Widgets& w = *widgets_;
  bool enable = !w.list->isEnabled();
  for (int i = 0; !enable && i < w.list->count(); ++i)
    enable = w.list->item(i)->checkState() == Qt::Checked;
  if (w.ok != nullptr) w.ok->setEnabled(enable);
  if (w.createPdf != nullptr) w.createPdf->setEnabled(enable);
}

void CPrintDialogCustom::UpdateSelectButtons() {
  if (!widgets_ || widgets_->list == nullptr) return;
  Widgets& w = *widgets_;
  w.selectAll->setEnabled(w.list->isEnabled());
  w.selectNone->setEnabled(w.list->isEnabled());
}

void CPrintDialogCustom::StoreSelection() {
  if (context_ == nullptr) return;
  std::vector<std::int32_t>& selected = context_->selectedPageIds;
  selected.clear();
  QListWidget* list = widgets_ ? widgets_->list : nullptr;
  if (list != nullptr && list->isEnabled()) {
    bool every = true;
    for (int i = 0; i < list->count(); ++i) {
      const QListWidgetItem* item = list->item(i);
      if (item->checkState() != Qt::Checked) {
        every = false;
        continue;
      }
      const std::int32_t id = item->data(Qt::UserRole).toInt();
      if (id != 0) selected.push_back(id);
    }
    if (every) selected.clear();
  }
  if (selected.empty() || context_->pageIds.empty() || !context_->printBook) return;
  for (const std::int32_t id : context_->pageIds) {
    kDrawing* page = context_->printBook->FindSceneById(id);
    if (page == nullptr) continue;
    const bool chosen = std::find(selected.begin(), selected.end(), id) != selected.end();
    page->SetFlag(kShape::kFlagWordMain, print::kFlagReplacedByOutput, !chosen);
  }
}

// ---- The controls ----

void CPrintDialogCustom::Click(unsigned id) {
  if (!widgets_) return;
  if (id == kIdCancel) {
    widgets_->dialog->reject();
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(widgets_->Control(id));
  if (button != nullptr && button->isEnabled()) button->click();
}

bool CPrintDialogCustom::HasControl(unsigned id) const {
  return widgets_ && widgets_->Control(id) != nullptr;
}

bool CPrintDialogCustom::IsControlEnabled(unsigned id) const {
  const QWidget* control = widgets_ ? widgets_->Control(id) : nullptr;
  return control != nullptr && control->isEnabled();
}

bool CPrintDialogCustom::IsChecked(unsigned id) const {
  const auto* button = widgets_ ? qobject_cast<QAbstractButton*>(widgets_->Control(id)) : nullptr;
  return button != nullptr && button->isChecked();
}

std::wstring CPrintDialogCustom::ControlText(unsigned id) const {
  const auto* button = widgets_ ? qobject_cast<QAbstractButton*>(widgets_->Control(id)) : nullptr;
  return button != nullptr ? button->text().toStdWString() : std::wstring();
}

int CPrintDialogCustom::ItemCount() const {
  return widgets_ && widgets_->list != nullptr ? widgets_->list->count() : 0;
}

std::wstring CPrintDialogCustom::ItemText(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  return widgets_->list->item(index)->text().toStdWString();
}

std::int32_t CPrintDialogCustom::ItemData(int index) const {
  if (index < 0 || index >= ItemCount()) return 0;
  return widgets_->list->item(index)->data(Qt::UserRole).toInt();
}

bool CPrintDialogCustom::IsItemTicked(int index) const {
  if (index < 0 || index >= ItemCount()) return false;
  return widgets_->list->item(index)->checkState() == Qt::Checked;
}

void CPrintDialogCustom::TickItem(int index, bool ticked) {
  if (index < 0 || index >= ItemCount() || !widgets_->list->isEnabled()) return;
  widgets_->list->item(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
