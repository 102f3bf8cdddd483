#pragma once
#include <memory>
#include <vector>

namespace fry {

// A listener, timer, tween or delayed call that can be called off.
struct Cancellable {
  bool cancelled = false;
};

// Keeps one listener, timer, tween or delayed call going: dropping the handle, or cancel(), guarantees that
// its callback never runs again. Move-only; a moved-from handle holds nothing. Use on the UI thread.
class [[nodiscard]] Handle {
 public:
  // Tells, without keeping anything alive, whether the callback may still run.
  class Watch {
   public:
    bool active() const {
      auto c = c_.lock();
      return c && !c->cancelled;
    }

   private:
    friend class Handle;
    explicit Watch(std::weak_ptr<Cancellable> c) : c_(std::move(c)) {}
    std::weak_ptr<Cancellable> c_;
  };

  Handle() = default;
  explicit Handle(std::weak_ptr<Cancellable> c) : c_(std::move(c)) {}
  Handle(Handle&&) noexcept = default;
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      cancel();
      c_ = std::move(other.c_);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { cancel(); }

  void cancel() {
    if (auto c = c_.lock()) c->cancelled = true;
    c_.reset();
  }
  // True while the callback may still run: not cancelled, not finished, its source still there.
  bool active() const { return watch().active(); }
  Watch watch() const { return Watch(c_); }

 private:
  std::weak_ptr<Cancellable> c_;
};

// Keeps `h` among `kept` until its callback can no longer run; the ones already over (answered,
// finished or cancelled) are let go first, so the list does not grow with every call.
inline void keepWhileActive(std::vector<Handle>& kept, Handle h) {
  std::erase_if(kept, [](const Handle& k) { return !k.active(); });
  kept.push_back(std::move(h));
}

}  // namespace fry
