// The video pass: one slide per video, its "Video" placeholder taking the video.
#include "vexslide/builder/ItemSlidePass.h"
#include "vexslide/builder/MediaStages.h"
#include "vexslide/builder/VideoPlacement.h"

namespace vex {

// Fills an ItemSlideKind with the store's video records and the texts of this pass, then lets
// RunItemSlidePass do the work, with a callback that sets the video of the given index on the
// slide.
bool AddVideosToDKV(FormItemInfoCls& store, RunLog& log, Presentation*& deck,
                    ProgressCaption& progress, Application& app) {
  ItemSlideKind kind;
  kind.records = &store.VideoItems();
  kind.captionDefault = L"Loading Videos";
  kind.missingSelector = L"MetaItem \"SlideSelector\" is missing in Video item.";
  kind.templateWord = L"Video";
  kind.placeholderName = L"Video";
  kind.procedure = L"FormItemInfoCls::AddVideoToDKV - ";
  // The result is dropped: AddVideoToSlide has already logged a refused video and set placeholder
  // to null. A failure before the insertion still leaves here as an exception.
  kind.place = [&](Presentation& target, Slide& slide, Shape*& placeholder, std::int16_t index) {
    (void)AddVideoToSlide(store, log, target, slide, placeholder, index);
  };
  return RunItemSlidePass(store, log, deck, progress, app, kind);
}

}  // namespace vex
