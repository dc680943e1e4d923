// The export scope: one-time class registration and the per-call conversion record.
#include "plotvane/ExportScope.h"

#include <mutex>

#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "fw/core/RuntimeClass.h"
#include "fw/draw/TextEngine.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/StradelDoc.h"
#include "plotvane/SvgUnitConverter.h"
#include "plotvane/SvgWriters.h"
#include "shapes/ShapeClasses.h"

namespace plotvane {

void PrepareLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The library has no logger of its own: with every severity off no record is built, and
    // none reaches a log core the host may share with it.
    Log::GetLogger().SetSeverityMask(0);
    RegisterShapeClasses();
    // The form item classes and the items' own answers to the model; neither needs the
    // program's application object.
    InstallFormItems();
    fw::RegisterRuntimeClass(CStradelDoc::StaticClass());
    // The writer table is filled here, before any conversion reads it.
    (void)kSvgWriterTable::Library();
    // So is the post-pass's converter table.
    BuildSvgAttributeConverters();
  });
}

ExportScope::ExportScope() : conversion_((PrepareLibraryOnce(), CAppGlobals::Get().conversion)) {
  // Each export measures its own texts: nothing measured for an earlier call is kept.
  fw::TextEngine::ForgetMeasurements();
}

}  // namespace plotvane
