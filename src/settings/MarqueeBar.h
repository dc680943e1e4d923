// A marquee progress dialog for the lifetime of one scope, shared by nested scopes through the
// globals object.
#pragma once

class kGlobals;

class ScopedMarqueeBar {
 public:
  // The delay before the marquee shows, in milliseconds.
  static constexpr unsigned kShowDelayMs = 1000;

  // title: string id of the caption.
  ScopedMarqueeBar(kGlobals& globals, unsigned title);
  // The same over the current globals; nothing without them.
  explicit ScopedMarqueeBar(unsigned title);
  ~ScopedMarqueeBar();
  ScopedMarqueeBar(const ScopedMarqueeBar&) = delete;
  ScopedMarqueeBar& operator=(const ScopedMarqueeBar&) = delete;

 private:
  void Show(unsigned title);

  kGlobals* globals_;
  bool owner_ = false;
};
