// The registry of the form items' persistent classes.
#include "forms/FormClasses.h"

#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiLtSeq.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "fw/core/RuntimeClass.h"

// Registers the form item base and its item classes with the runtime class registry, once per
// process. The work sits in the initialiser of a static local, which C++ runs a single time while
// concurrent first callers wait, so repeated or parallel calls register nothing twice.
void RegisterFormClasses() {
  // A function-local static: after the first call only its guard is tested.
  static const bool registered = [] {
    fw::RegisterRuntimeClass(formItem::StaticClass());
    fw::RegisterRuntimeClass(fiText::StaticClass());
    fw::RegisterRuntimeClass(fiRichText::StaticClass());
    fw::RegisterRuntimeClass(fiCombo::StaticClass());
    fw::RegisterRuntimeClass(fiCBox::StaticClass());
    fw::RegisterRuntimeClass(fiEvidLink::StaticClass());
    fw::RegisterRuntimeClass(fiLtSeq::StaticClass());
    fw::RegisterRuntimeClass(fiBtn::StaticClass());
    fw::RegisterRuntimeClass(fiDrView::StaticClass());
    fw::RegisterRuntimeClass(fiFormRow::StaticClass());
    fw::RegisterRuntimeClass(fiHighlightRgn::StaticClass());
    // The value carries no result; it only gives the static something to be initialised with.
    return true;
  }();
  static_cast<void>(registered);
}
