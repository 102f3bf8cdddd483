#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/promo/KorVant.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace frybloom {

// A banner icon: one campaign entry's picture in a thumb holder; a tap reports the click and opens
// the store page.
class Frame1 : public fry::Sprite {
 public:
  Frame1(nlohmann::json game, double size);
  void load();
  std::string game_id() const;
  std::string campaign_id() const;
  const nlohmann::json& game() const { return game_; }
  double size() const { return size_; }
  void resize(double size);
  bool arrived() const { return arrived_; }

 private:
  nlohmann::json game_;
  double size_;
  bool arrived_ = false;
  std::shared_ptr<fry::Sprite> thumb_;
  fry::Handle clicked_;
  fry::Handle picture_;  // an icon that goes takes no picture
};

// A banner background: the picture over an invisible hairline box of its drawn size, so it measures
// right before the picture arrives.
class Background : public fry::Sprite {
 public:
  // The picture's load starts on the next frame, once the background has an owner.
  static std::shared_ptr<Background> create(const std::string& name, bool horizontal);
  explicit Background(bool horizontal);

 private:
  fry::Handle picture_;
};

// Loads a picture from the promotion server into a clip: a background at 780 x 300 (300 x 780),
// anything else at size x size. A failed fetch is logged and not retried. The picture comes while the
// handle is kept: keep it no longer than the clip and the icon live.
struct LoadThumb {
  [[nodiscard]] static fry::Handle load(const std::string& address, fry::Node& clip, bool background = false,
                                        bool horizontal = false, double size = 192, Frame1* icon = nullptr);
};

// The version-2 carousel: one game at a time with its name and arrows, advancing every 5 s.
class McKorvantBanner : public fry::Clip {
 public:
  static constexpr double PERIOD = 5, PAUSE = 5;
  void onBuilt() override;
  // Shows the entry `step` away from the current one (-1, 0, +1).
  void showEntry(int step, bool effect = true);
  void restart();
  void carouselStep();
  int entry() const { return entry_; }
  double elapsed() const { return elapsed_; }
  double pause() const { return pause_; }
  const std::vector<std::string>& sentImpressions() const { return sent_; }

 private:
  int entry_ = 0;
  double pause_ = 0, elapsed_ = 0;
  std::vector<std::string> sent_;
};

// The slot clip placed in a scene: hands its geometry to the client when it comes on the stage.
class Korvant : public fry::Clip {
 public:
  void onBuilt() override;
  void show();
  static void hide();
  static Korvant* getInstance(const std::string& parentName);

 private:
  void placed();
  double w_ = 0, h_ = 0;
};

namespace banner {
// Builds the banner of the current data for a placement (version 1 or 2) into the container.
std::shared_ptr<fry::Node> build(const KorVant::Placement& p, fry::Node& container);
// Takes the icons off their parents and the banner holder out (KorVant.hide).
void remove(std::shared_ptr<fry::Node>& holder);
// The one carousel (made on first use); null before.
McKorvantBanner* carousel();
// Forgets the carousel (a fresh run for tests).
void resetForTests();
}  // namespace banner

}  // namespace frybloom
