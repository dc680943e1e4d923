// Start-up worker threads.
#include "app/StartupWorker.h"

#include <utility>

namespace app {

StartupWorker::StartupWorker(std::function<void()> work) {
  std::shared_future<void> go = resume_.get_future().share();
  thread_ = std::thread([go, work = std::move(work)] {
    go.wait();
    if (work) work();
  });
}

StartupWorker::~StartupWorker() { Join(); }

void StartupWorker::Resume() {
  if (resumed_) return;
  resumed_ = true;
  resume_.set_value();
}

void StartupWorker::Join() {
  Resume();
  if (thread_.joinable()) thread_.join();
}

}  // namespace app
