// A video in place of its slide's "Video" placeholder: embedded, centred on the slide, played
// on entry, stacked, renamed and grouped.
#include "vexslide/builder/VideoPlacement.h"

#include <exception>
#include <optional>
#include <string>

#include "fw/core/Text.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/builder/TemplateBox.h"
#include "vexslide/ooxml/Effect.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/TimeLine.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/store/SlideHelpers.h"

namespace vex {

namespace {

// Swaps a placeholder shape for the video of a 1-based index. What the placeholder knows (box,
// group, stacking) is read first, because the shape is deleted whether or not the insertion works.
// Insert turns an exception into a text, so a refused video ends in a log line and false instead
// of a throw. After a successful insertion the finishing runs as separate steps sharing media, the
// measures and effect, so one failed step does not keep the next from being tried.
constexpr std::size_t kFieldPath = 3;

// The description of a failed insertion; empty when it succeeded.
std::optional<std::wstring> Insert(Slide& slide, const std::wstring& path, std::int32_t left,
                                   std::int32_t top, std::int32_t width, std::int32_t height) {
  try {
    (void)slide.Shapes().AddMediaObject2(path, false, true, static_cast<float>(left),
                                         static_cast<float>(top), static_cast<float>(width),
                                         static_cast<float>(height));
  } catch (const VexError& error) {
    return error.Description();
  } catch (const std::exception& error) {
    return fw::Utf8ToWide(error.what());
  }
  return std::nullopt;
}

}  // namespace

bool AddVideoToSlide(FormItemInfoCls& store, RunLog& log, Presentation& deck, Slide& slide,
                     Shape*& placeholder, std::int16_t videoIndex) {
  // These tags and the box must be read before the placeholder is deleted; the media object gets
  // them from these copies.
  const std::wstring group = GetShapeTag(*placeholder, L"Group", L"");
  const TemplateBox box = ReadBox(*placeholder);
  std::int32_t left = box.left;
  std::int32_t top = box.top;
  std::int32_t width = box.width;
  std::int32_t height = box.height;
  const FormItemInfoCls::RecordList& videos = store.VideoItems();
  const auto index = static_cast<std::size_t>(videoIndex);
  // Entry 0 of the list is not a video here: a list of 3 entries accepts indexes 1 and 2. The
  // record needs at least four fields for the path. Throwing at this point leaves the slide
  // untouched.
  if (videoIndex < 1 || index >= videos.size() || kFieldPath >= videos[index].size()) {
    throw VexError(kErrNoSuchItem,
                   L"Subscript out of range: path of video " + std::to_wstring(videoIndex));
  }
  const FormItemInfoCls::Record& record = videos[index];
  const std::wstring& path = record[kFieldPath];
  const std::wstring zOrder = GetShapeTag(*placeholder, L"ZOrder", L"");

  StepLog steps(log, L"FormItemInfoCls::AddVideoToSlide - ", true);
  const std::optional<std::wstring> refused = Insert(slide, path, left, top, width, height);
  steps.Step([&] { placeholder->Delete(); });
  placeholder = nullptr;
  // The placeholder is already gone here, so a refused video leaves neither shape on the slide,
  // and the caller sees null.
  if (refused) {
    log.LogProcessError(*refused);
    return false;
  }

  Shape* media = nullptr;
  steps.Step([&] {
    Shapes& shapes = slide.Shapes();
    // The new shape is found as the last one in the collection, so no other shape may be added
    // between the insertion and this step. If the lookup fails, media stays null, which is why
    // later steps go through RequireShape.
    media = &shapes.Item(shapes.Count());
  });
  placeholder = media;
  steps.Step([&] {
    // The media's own size replaces the box's for the centring; a measure that cannot be read
    // keeps the box's value.
    width = RoundToInt32(RequireShape(media, L"media object").Width());
    height = RoundToInt32(RequireShape(media, L"media object").Height());
  });
  steps.Step([&] {
    // A video 320 wide on a slide 960 wide gets left 320.
    left = RoundToInt32((static_cast<double>(deck.SlideWidth()) - width) / 2);
    top = RoundToInt32((static_cast<double>(deck.SlideHeight()) - height) / 2);
  });
  steps.Step([&] { RequireShape(media, L"media object").SetLeft(static_cast<float>(left)); });
  steps.Step([&] { RequireShape(media, L"media object").SetTop(static_cast<float>(top)); });
  std::optional<Effect> effect;
  steps.Step([&] {
    effect.emplace(slide.TimeLine().MainSequence().AddEffect(
        RequireShape(media, L"media object"), kEffectMediaPlay, 0, kTriggerWithPrevious, -1));
  });
  steps.Step([&] {
    // Throwing inside the step gets a missing effect logged instead of reading an empty optional.
    if (!effect) throw VexError(kErrNoSuchItem, L"Object variable not set: effect");
    effect->EffectInformation().PlaySettings().SetPlayOnEntry(true);
  });
  // Without a ZOrder tag the command is 1, otherwise the number in the tag's text.
  steps.Step(
      [&] { RequireShape(media, L"media object").ZOrder(zOrder.empty() ? 1 : ToInt16(zOrder)); });
  steps.Step([&] {
    RequireShape(media, L"media object")
        .SetName(std::to_wstring(RequireShape(media, L"media object").Id()));
  });
  if (!group.empty())
    steps.Step([&] { RequireShape(media, L"media object").Tags().Add(L"Group", group); });
  return true;
}

}  // namespace vex
