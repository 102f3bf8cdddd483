#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/kit/Part.h"
#include "game/kit/Rows.h"
#include "runtime/base/AssetError.h"
#include "runtime/display/Clip.h"
#include "runtime/base/Easing.h"

namespace frybloom::kit {

// The base of a scene written as tables: typed parts bound at build, entrances and clip resets as rows,
// one-shot listening, timed sounds and pauses counted in frames. Everything it starts ends with the scene.
class KitScene : public fry::Clip {
 public:
  void onBuilt() override;

  // Editor parts by name or dotted path; a missing or mistyped part is an AssetError naming scene and part.
  fry::Node& part(const std::string& path) const;
  fry::Clip& clip(const std::string& path) const { return part<fry::Clip>(path); }
  template <class T>
  T& part(const std::string& path) const;
  fry::Node& resolve(const PartRef& ref) const { return ref.node() ? *ref.node() : part(ref.path()); }

 protected:
  // After the parts are bound.
  virtual void built() {}

  // Entrance slides: how long, and how they ease.
  struct SlideStyle {
    double seconds = 0.5;
    fry::Easing ease = fry::ease::expoOut;
  };
  void setSlideStyle(SlideStyle s) { slide_ = s; }
  void slideTo(fry::Node& n, double x, double y, double delay = 0, std::function<void()> done = {});
  void slideX(fry::Node& n, double x, double delay = 0, std::function<void()> done = {});
  // Places every row's part at its start and slides it to its end; `then` runs when the last row's
  // slide is over.
  void slideIn(std::span<const Entrance> rows, std::function<void()> then = {});
  // A tween of what is given (x, y, scale on both axes) for `seconds`; without an easing the slide style's.
  struct Move {
    std::optional<double> x = {}, y = {}, scale = {};
    double seconds = 0.5;
    double delay = 0;
    fry::Easing ease = nullptr;
  };
  void move(fry::Node& n, const Move& m, std::function<void()> done = {});
  void reset(std::span<const ClipReset> rows);

  // The first `type` event on `source` stops the listening, then runs `fn`.
  void once(fry::EventDispatcher& source, const std::string& type, std::function<void()> fn);
  // Plays the sound, and `ms` later stops its channel and runs `then`.
  void playFor(const TimedSound& s, std::function<void()> then);
  // Runs `fn` on the `frames`-th frame from now (1: the next frame).
  void afterFrames(int frames, std::function<void()> fn);

  void playFrom1(fry::Clip& c);

 private:
  friend class PartSlot;
  std::vector<PartSlot*> slots_;
  SlideStyle slide_;
};

template <class T>
T& KitScene::part(const std::string& path) const {
  fry::Node& n = part(path);
  if (auto* t = dynamic_cast<T*>(&n)) return *t;
  throw fry::AssetError(symbolName() + ": part " + path + " is not of the kind the scene needs");
}

template <class T>
void Part<T>::bind(const KitScene& scene) {
  node_ = &scene.part<T>(path());
}

}  // namespace frybloom::kit
