/*
 * Slides two cards in, follows the hover and turns one press into a scene change. setUp() notes
 * the rest places, moves the cards 800 outwards and starts the entrance; listenCards() then ties
 * hover and press to the ids 1 and 2. pressed() grows the chosen card, and SCENE_CHANGED goes out
 * when that tween completes.
 */
#include "game/start/RecipeChoice.h"

#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/base/AssetError.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {
namespace {

fry::TweenVars quad(std::vector<std::pair<fry::Prop, double>> to, double delay = 0, std::function<void()> done = {}) {
  return {.to = std::move(to), .delay = delay, .ease = fry::ease::quadOut, .onComplete = std::move(done)};
}

const fry::GlowFilter kGlow{0xFFFFFF, 1, 20, 20, 3, false};

}  // namespace

void 元件40_270::onBuilt() {
  addFrameScript(1, [this] { setUp(); });
}

fry::Node& 元件40_270::card(int id) const {
  const char* name = id == 1 ? "bc1" : "bc2";
  if (fry::Node* n = getChildByName(name)) return *n;
  throw fry::AssetError(std::string("the recipe choice has no ") + name);
}

void 元件40_270::setUp() {
  fry::Node* marker = getChildByName("mov");
  fry::Node* title = getChildByName("tm");
  if (!marker || !title) throw fry::AssetError("the recipe choice needs mov and tm");
  marker->setVisible(false);
  marker->setMouseEnabled(false);
  marker->setMouseChildren(false);
  title->setScaleX(0);
  title->setScaleY(0);

  fry::Node& bc1 = card(1);
  fry::Node& bc2 = card(2);
  // The rest places must be read before the cards are moved, since enterCard() brings the cards
  // back to them.
  rest1_ = bc1.x();
  rest2_ = bc2.x();
  bc1.setX(rest1_ - CARD_OFFSET);
  bc2.setX(rest2_ + CARD_OFFSET);
  enterCard(bc1, rest1_, 30, 0);
  enterCard(bc2, rest2_, -30, 0.2);
  fry::Runtime::current().tweens().to(title->self(), 0.5, quad({{fry::Prop::ScaleX, 1}, {fry::Prop::ScaleY, 1}}, 1.0), weak());
  // A child taps the first card that shows: the cards take presses while they slide in.
  listenCards();
}

// In past its rest place, squeezed as it stops, and back.
void 元件40_270::enterCard(fry::Node& c, double restX, double lean, double startDelay) {
  // With card 1 resting at x = 100, it starts at -700, slides to 130 in 1 s, squeezes to 0.8 of
  // its width in 0.2 s and settles at 100 in the last 0.2 s. Card 2 overshoots the other way, by
  // -30, and starts 0.2 s later.
  fry::TweenTimeline line(fry::Runtime::current().tweens());
  auto n = c.self();
  line.to(n, 1.0, quad({{fry::Prop::X, restX + lean}}), startDelay);
  line.to(n, 0.2, quad({{fry::Prop::ScaleX, 0.8}}));
  line.to(n, 0.2, quad({{fry::Prop::X, restX}, {fry::Prop::ScaleX, 1}}));
  line.play({}, weak());
}

void 元件40_270::listenCards() {
  for (int id : {1, 2}) {
    fry::Node& c = card(id);
    cardListeners_.push_back(c.on(fry::ev::MOUSE_DOWN, [this, id](fry::Event&) { pressed(id); }));
    cardListeners_.push_back(c.on(fry::ev::ROLL_OVER, [this, id](fry::Event&) { over(id); }));
  }
}

void 元件40_270::over(int id) {
  fry::Node* marker = getChildByName("mov");
  if (marker) {
    marker->setVisible(true);
    marker->setX(id == 1 ? MARKER_X1 : MARKER_X2);
  }
  card(id).setFilters({fry::Filter::makeGlow(kGlow)});
  card(id == 1 ? 2 : 1).setFilters({});
}

void 元件40_270::pressed(int id) {
  // Dropping the listeners makes the choice final: a second press finds no handler, and
  // takingPresses() turns false.
  cardListeners_.clear();
  nowID = id;
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");

  fry::Node& picked = card(id);
  fry::Node& other = card(id == 1 ? 2 : 1);
  if (fry::Node* marker = getChildByName("mov")) {
    picked.addChild(marker->self());
    marker->setPosition(0, 0);
  }
  setChildIndex(&picked, numChildren() - 1);

  // A press during the entrance ends it where the cards are; the pick's motion starts from there.
  auto& tweens = fry::Runtime::current().tweens();
  tweens.killTweensOf(&picked);
  tweens.killTweensOf(&other);
  if (fry::Node* title = getChildByName("tm")) {
    tweens.killTweensOf(title);
    tweens.to(title->self(), 0.3, quad({{fry::Prop::ScaleX, 0}, {fry::Prop::ScaleY, 0}}), weak());
  }
  // The other card leaves outwards from where it is now, not from its rest place: pressing card 1
  // while card 2 is at 500 sends card 2 to 1300. Its 0.2 s delay and 0.3 s move end together with
  // the 0.5 s growth.
  double away = id == 1 ? other.x() + CARD_OFFSET : other.x() - CARD_OFFSET;
  // (Unsqueezed too, when the press came as it squeezed.)
  tweens.to(other.self(), 0.3, quad({{fry::Prop::X, away}, {fry::Prop::ScaleX, 1}}, 0.2), weak());
  auto grow = quad({{fry::Prop::X, 0}, {fry::Prop::ScaleX, 1.8}, {fry::Prop::ScaleY, 1.8}}, 0, [this] {
    // ID is set before the event goes out, so a listener can already read the choice: 1 leads to
    // step1, 2 to game1.
    if (MainApp* root = MainApp::of(*this)) root->ID = nowID;
    SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, nowID == 1 ? "step1" : "game1");
    dispatch(e);
  });
  tweens.to(picked.self(), 0.5, std::move(grow), weak());
}

}  // namespace frybloom
