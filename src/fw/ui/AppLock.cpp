// Counts of the application's locks by holder.
#include "fw/ui/AppLock.h"

#include <atomic>

namespace fw::ui {
namespace {

std::atomic<int> g_program{0};
std::atomic<int> g_client{0};
std::atomic<bool> g_userControl{true};

std::atomic<int>& CountOf(AppLock::Holder holder) {
  return holder == AppLock::Holder::kProgram ? g_program : g_client;
}

}  // namespace

void AppLock::Lock(Holder holder) { ++CountOf(holder); }

bool AppLock::Unlock(Holder holder) {
  std::atomic<int>& count = CountOf(holder);
  int current = count.load();
  // A failed exchange loads the present count into current, so the loop tests it again and cannot
  // take the count below zero. With one lock left and two threads unlocking, one moves 1 to 0 and
  // answers true; the other then finds 0 and answers false.
  while (current > 0) {
    if (count.compare_exchange_weak(current, current - 1)) return true;
  }
  return false;
}

int AppLock::Count(Holder holder) { return CountOf(holder).load(); }

bool AppLock::CanExit() { return g_program.load() == 0 && g_client.load() == 0; }

void AppLock::SetUserControl(bool user) { g_userControl = user; }

bool AppLock::UserControl() { return g_userControl.load(); }

}  // namespace fw::ui
