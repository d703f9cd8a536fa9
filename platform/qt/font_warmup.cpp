#include "platform/qt/font_warmup.h"

#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace detail {

namespace {

// The state of the worker. Made once and never freed: the worker touches nothing else of the program, so a
// process that ends while it still runs ends cleanly (no destructor runs under it).
struct TFontWarmUp {
  std::mutex Lock;
  std::condition_variable Finished;
  bool Done = false;
};

// The warm-up begun, nullptr before; it stays referenced to the end of the process.
std::atomic<TFontWarmUp*> begun{nullptr};
std::atomic<bool> started{false};
std::atomic<bool> waited{false};

}  // namespace

void StartFontWarmUp() {
  if (started.exchange(true)) return;
  // The library is loaded with the toolkit's GUI module; it is looked up rather than linked so that the build
  // needs none of its headers. FcInit loads the configuration that every later call of the library uses (the
  // library makes sure that it is loaded once, even when two threads ask at the same time).
  using TFcInit = int (*)();
  auto init = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit"));
  if (init == nullptr) return;
  auto* warmUp = new TFontWarmUp;
  begun.store(warmUp);
  std::thread([warmUp, init] {
    init();
    {
      const std::lock_guard<std::mutex> lock(warmUp->Lock);
      warmUp->Done = true;
    }
    warmUp->Finished.notify_all();
  }).detach();
}

void FinishFontWarmUp() {
  if (waited.load(std::memory_order_acquire)) return;
  TFontWarmUp* warmUp = begun.load();
  if (warmUp == nullptr) return;
  std::unique_lock<std::mutex> lock(warmUp->Lock);
  warmUp->Finished.wait(lock, [warmUp] { return warmUp->Done; });
  waited.store(true, std::memory_order_release);
}

}  // namespace detail
