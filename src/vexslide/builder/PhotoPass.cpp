// The photo pass: one slide per photo, its "PhotoImage" placeholder taking the photo.
#include "vexslide/builder/ItemSlidePass.h"
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/PhotoPlacement.h"

namespace vex {

bool AddPhotosToDKV(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                    ProgressCaption& progress, Application& app) {
  ItemSlideKind kind;
  // Points at the store's own list without a copy, so the store must outlive the pass.
  kind.records = &store.PhotoItems();
  kind.captionDefault = L"Loading Photos";
  kind.missingSelector = L"MetaItem \"SlideSelector\" is missing in photo item.";
  kind.templateWord = L"Photo";
  kind.placeholderName = L"PhotoImage";
  kind.numberShape = true;
  kind.procedure = L"FormItemInfoCls::AddPhotoToDKV - ";
  // The captures are references, valid while this call runs the pass. The result is dropped: for a
  // photo of width 0 it is false, with the placeholder deleted and no picture inserted. The final
  // false skips the hyperlink and the return-link entry.
  kind.place = [&](Presentation& target, Slide& slide, Shape*& placeholder, std::int16_t index) {
    (void)AddPhotoToSlide(store, log, target, slide, placeholder, index, false);
  };
  return RunItemSlidePass(store, log, deck, progress, app, kind);
}

}  // namespace vex
