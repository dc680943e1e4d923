// Fuzz target of the slide-deck generator's job loading: the input is a job file, read from
// memory, loaded as a run loads it (the header, the form items with their slide selectors,
// tables and links, then photos, videos, diagrams, custom images and the logo). Counts that are
// no 16-bit number end the load with the generator's error; anything else must load.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "MemoryFile.h"
#include "foundation/Log.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/run/JobLoader.h"
#include "vexslide/run/ProgressBar.h"
#include "vexslide/run/ProgressView.h"
#include "vexslide/store/FormItemInfoCls.h"

namespace {

struct QuietView : vex::ProgressView {
  void Refresh(const vex::frmProgressBar&) override {}
  void Pump() override {}
  void Close() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Log::GetLogger().SetSeverityMask(0);
    vex::frmProgressBar::SetViewFactory([] { return std::make_unique<QuietView>(); });
    return true;
  }();
  (void)ready;
  const fuzz::MemoryFile job(data, size);
  const std::wstring path = job.Path();
  vex::ErrorClass log;
  // The run log goes nowhere.
  log.SetLogFileName(L"/dev/null");
  vex::FormItemInfoCls store;
  try {
    vex::JobHeader header;
    std::wstring output = L"/out/deck.pptx";
    vex::ReadJobHeader(path, header, output, L"/templates", log);
    const int total = header.formTextCount + header.photoCount + header.videoCount +
                      header.diagramCount + header.customImageCount + 1;
    const auto shortTotal = static_cast<std::int16_t>(total > 32767 ? 32767 : total);
    vex::frmProgressBar progress(log);
    store.InitializeContainers();
    const vex::FormItemsLoaded loaded =
        vex::LoadFormItems(store, log, path, header.formTextCount, shortTotal, progress);
    std::int16_t position = loaded.position;
    vex::LoadMediaItems(store, log, path, header, shortTotal, progress, position);
  } catch (const vex::VexError&) {
  }
  return 0;
}
