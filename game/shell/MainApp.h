#pragma once
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace frybloom::ports {
class ChartboostPlugin;
}

namespace frybloom {

class AdMobAsV3;
class ChartboostAs;
class LeaveUi;
class RateBoxExample;
class SceneChangedEvent;
class TranslateClass;

// The application root: owns the long-lived services, holds the coordination flags, runs the start-up
// sequence and the scene changes. Every scene and service reaches it through its display ancestry.
class MainApp : public fry::Clip {
 public:
  MainApp();
  ~MainApp() override;

  // The root above `node`, or nullptr.
  static MainApp* of(const fry::Node& node);

  // --- root services
  std::shared_ptr<TranslateClass> LOC;
  void locTx(fry::Node* field, const std::string& key, int maxLines = 2, bool setY = true,
             const std::string& caseMode = "caseUp");
  std::shared_ptr<AdMobAsV3> adMob;
  std::shared_ptr<RateBoxExample> rateBox;
  std::shared_ptr<ChartboostAs> chartboostCl;
  std::shared_ptr<ports::ChartboostPlugin> chartBoost;
  bool chartBoostInterstitial = false;
  bool preloaderActive = false;
  bool KorVantOutClick = false;
  std::shared_ptr<LeaveUi> leaveui;
  int ID = 1;

  void activateSound(bool on);
  void btnLinkHandler(fry::Event& event);

  // --- preloader state
  double totalFrameToLoad = 0;
  double frameLoaded = 0;
  double percentage = 0;
  int delaycount = 2;
  fry::Handle intervalWaitLoadGame;
  int initKorvant = 0;

  // --- transitions
  std::string nextLabel;
  fry::Node* transitionOverlay() const { return overlay_.get(); }
  // The scene shown on the current frame (nullptr on the boot frame and where none is built yet).
  fry::Node* scene() const { return scene_.get(); }
  // The scene symbol the root shows on a frame ("" for the boot frame).
  std::string sceneSymbolOf(int frame) const;
  // A scene that cannot be built, or that throws during play, is logged and replaced by the fallback
  // (SceneFallback); the game goes on from there.
  void sceneFailed(const std::string& what);

  void onBuilt() override;

 protected:
  void onFrame(int frame) override;

 private:
  void onStage();
  void frame1();
  void frame2();
  void preloaderStep();
  void gateCheck();
  void sceneChanged(SceneChangedEvent& e);
  void levelChanged(SceneChangedEvent& e);
  void levelAdOutcome();
  void promotionOut();
  void promotionDismissed();
  void promotionStayed();
  void placeScene(int frame);
  void showFallback();

  std::shared_ptr<fry::Shape> overlay_;
  std::shared_ptr<fry::Node> scene_;
  std::shared_ptr<fry::Node> retiredScene_;
  bool onStageDone_ = false;
  bool frame1Pending_ = false;
  bool promoListening_ = false;
  fry::Handle preloader_;
  fry::Handle returnListener_;
  fry::Handle adDismissed_, adFailed_;
  std::vector<fry::Handle> promoListeners_;
};

}  // namespace frybloom
