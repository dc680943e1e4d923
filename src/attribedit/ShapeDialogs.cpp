// The shape property sheet over its pages, and the dialog runner the start-up installs.
#include "attribedit/ShapeDialogs.h"

#include <memory>
#include <vector>

#include "attribedit/EditShapeTextDlg.h"
#include "attribedit/EditTextDlg.h"
#include "attribedit/PgShapePropGrid.h"
#include "attribedit/PgShapePropInterior.h"
#include "attribedit/PgShapePropLine.h"
#include "attribedit/PgShapePropText.h"
#include "fw/ui/PropertySheet.h"
#include "model/cmd/EditorServices.h"

namespace {

constexpr unsigned kPageInterior = 1020;
constexpr unsigned kPageLine = 1021;
constexpr unsigned kPageText = 1022;
constexpr unsigned kPageGrid = 1025;

std::unique_ptr<CPgShapeProp> MakePage(const PropertySheetRequest& request, unsigned id) {
  kDrawing& sample = *request.sample;
  switch (id) {
    case kPageInterior:
      return std::make_unique<CPgShapePropInterior>(sample, request.samplePath, request.zoom);
    case kPageLine:
      return std::make_unique<CPgShapePropLine>(sample, request.samplePath, request.lineCaptionId,
                                                request.zoom);
    case kPageText:
      return std::make_unique<CPgShapePropText>(sample, request.samplePath, request.zoom);
    case kPageGrid:
      return std::make_unique<CPgShapePropGrid>(sample, request.samplePath);
    default:
      return nullptr;
  }
}

class AttribEditDialogs : public ShapeDialogRunner {
 public:
  int RunPropertySheet(const PropertySheetRequest& request) override {
    return RunShapePropertySheet(request);
  }
  int RunTextDialog(const TextDialogRequest& request) override {
    return RunShapeTextDialog(request);
  }
};

}  // namespace

int RunShapePropertySheet(const PropertySheetRequest& request) {
  if (request.sample == nullptr) return 0;
  std::vector<std::unique_ptr<CPgShapeProp>> pages;
  fw::ui::PropertySheet sheet(request.title);
  for (unsigned id : request.pageIds) {
    std::unique_ptr<CPgShapeProp> page = MakePage(request, id);
    if (!page) continue;
    CPgShapeProp* kept = page.get();
    fw::ui::PropertySheet::PageHooks hooks;
    hooks.onKillActive = [kept] { return kept->OnKillActive(); };
    hooks.onOK = [kept] { kept->OnSheetOK(); };
    sheet.AddPage(*kept, std::move(hooks));
    pages.push_back(std::move(page));
  }
  if (pages.empty()) return 0;
  const int result = sheet.DoModal();
  for (const auto& page : pages) static_cast<void>(sheet.RemovePage(*page));
  return result == fw::ui::Dialog::kIdOk ? 1 : 0;
}

int RunShapeTextDialog(const TextDialogRequest& request) {
  if (request.drawing == nullptr || request.target == nullptr) return 0;
  if (!request.simple) {
    kEditTextDlg dialog(*request.drawing, *request.target, request.path, request.textZoom);
    return dialog.DoModal() == fw::ui::Dialog::kIdOk ? 1 : 0;
  }
  kEditShapeTextDlg dialog(*request.drawing, *request.target, request.path);
  return dialog.DoModal() == fw::ui::Dialog::kIdOk ? 1 : 0;
}

void InstallShapeDialogs() {
  EditorServices::InstallShapeDialogs(std::make_shared<AttribEditDialogs>());
}
