#pragma once
#include <string>
#include <vector>

namespace fry {
class Renderer;
}

namespace fry::autoplay {

struct Look;

// PNGs of a run: one at every scene entry (once the scene shows) and one at every new arrow target, named
// in order (0001-start.png, 0002-step1-arrow-egg2.png ...), and a contact sheet of them all at the end.
class Storyboard {
 public:
  Storyboard(std::string dir, Renderer& renderer);
  // Call after every rendered frame.
  void observe(const Look& look, double gameMs);
  // The player is about to touch the screen: a scene's entry picture shows it untouched.
  void beforeAct(double gameMs);
  // A picture of the moment the player gave up.
  void stuck(const Look& look, double gameMs);
  // Writes contact-sheet.png; returns false when the folder cannot be written.
  bool finish();
  const std::vector<std::string>& files() const { return files_; }
  // The current scene's entry picture is taken.
  bool entryTaken() const { return entryTaken_; }
  const std::string& error() const { return error_; }

 private:
  void shoot(const std::string& what, double gameMs);
  void observeCover(const Look& look, double gameMs);
  std::string dir_;
  Renderer& renderer_;
  std::vector<std::string> files_, captions_;
  std::string error_;
  std::string scene_;
  int sceneFrames_ = 0;
  bool entryTaken_ = true;
  bool advertUp_ = false;
  std::string arrowKey_, pendingArrowKey_;
  int arrowStable_ = 0;
  std::string coverKey_, pendingCoverKey_;
  int coverStable_ = 0;
};

// Scaled thumbnails of `pngs` in a grid with a caption under each, on one PNG.
bool writeContactSheet(const std::vector<std::string>& pngs, const std::vector<std::string>& captions,
                       const std::string& title, const std::string& out);

}  // namespace fry::autoplay
