/*
 * Takes the player from flour to dough to knife, with a handler offering the next tool once the
 * current one is put down. Cutting is a loop between armLine, which puts a fresh detector on the
 * current guide, and lineCut, which that detector's event triggers and which either arms the next
 * guide or leaves for game7. lineID_ holds the guide in work, counted from 1.
 */
#include "game/recipe_two/CuttingScene.h"

#include "game/recipe_two/FruitCutEvent.h"
#include "game/recipe_two/LevelClip.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

void step6_381::startScene() {
  part("box").setVisible(false);
  part("flour").setAlpha(0);  // unseen, but it still takes the release of the flour tool
  deaf(part("drag1"));
  clip("lineMc").stop();
  part("lineMc").setVisible(false);
  part("nextBt").setVisible(false);
  hideArrow();
  dropInButtons(5);
  after(2, [this] { offerFlour(); });
}

void step6_381::offerFlour() {
  showArrow(part("bt1"));
  offer(part("bt1"), [this] { flourTaken(); });
}

// Only a release over the flour drops the tool; anywhere else it stays in the hand.
void step6_381::flourTaken() {
  showArrow(part("box"));
  fry::Node& tool = part("drag1");
  tool.setVisible(true);
  tool.startDrag(true);
  once(part("flour"), fry::ev::MOUSE_UP, [this] { flourDropped(); });
}

void step6_381::flourDropped() {
  fry::Node& tool = part("drag1");
  tool.stopDrag();
  tool.setVisible(false);
  hideArrow();
  fry::Node& flour = part("flour");
  double restY = flour.y();
  // Alpha is still 0 from startScene, so the flour fades in while it falls the 100 back to its
  // place.
  flour.setY(restY - 100);
  tweenTo(flour, 0.5, {{fry::Prop::Y, restY}, {fry::Prop::Alpha, 1}}, [this] {
    showArrow(part("bt2"));
    offer(part("bt2"), [this] { bowlTaken(); });
  });
}

void step6_381::bowlTaken() {
  showArrow(part("box"));
  fry::Node& bowl = part("bt2");
  fry::Node& cover = r2::childOf(bowl, "pi");
  tweenTo(cover, 0.6, {{fry::Prop::Y, cover.y() - COVER_LIFT}});
  r2::childOf(bowl, "yy").setVisible(false);
  fry::Node& dough = r2::childOf(bowl, "con");
  deaf(dough);
  dough.startDrag(true);
  once(*this, fry::ev::MOUSE_UP, [this] { doughDropped(); });
}

void step6_381::doughDropped() {
  hideArrow();
  fry::Node& dough = r2::childOf(part("bt2"), "con");
  dough.stopDrag();
  dough.setVisible(false);
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  fry::Node& box = part("box");
  box.setVisible(true);
  double restY = box.y();
  box.setY(restY - 50);
  auto n = box.self();
  auto vars = [](std::vector<std::pair<fry::Prop, double>> to) {
    return fry::TweenVars{.to = std::move(to), .ease = fry::ease::quadOut};
  };
  // Kept in a member because the steps play after this method has returned: the box falls from 50
  // above its place to 30 below it, springs back while widening to 1.2, then narrows to 1.
  timeLine = std::make_unique<fry::TweenTimeline>(fry::Runtime::current().tweens());
  timeLine->to(n, 0.3, vars({{fry::Prop::Y, restY + 30}}))
      .to(n, 0.3, vars({{fry::Prop::Y, restY}, {fry::Prop::ScaleX, 1.2}}))
      .to(n, 0.2, vars({{fry::Prop::ScaleX, 1}}));
  timeLine->play([this] {
    showArrow(part("bt3"));
    offer(part("bt3"), [this] { knifeTaken(); });
  }, weak());
}

void step6_381::knifeTaken() {
  fry::Node& knife = part("bt3");
  deaf(knife);
  knife.startDrag(true);
  hideArrow();
  part("lineMc").setVisible(true);
  lineID_ = 1;
  armLine(true);
}

// The press that picked up the knife already counts as a stroke on the first line, so a child can go
// straight on cutting; later lines want a new press.
void step6_381::armLine(bool strokeUnderway) {
  fry::Clip& line = r2::clipOf(part("lineMc"), "con");
  clip("bt3").nextFrame();
  // Replacing the pointer drops the previous line's detector, which may still be inside its own
  // signalling call; it holds itself until that call returns.
  fc_ = FruitCutControl::create();
  if (!stage()) return;
  fc_->registerFruit(line, *stage(), MARKERS_PER_LINE);
  // Must follow registerFruit: an unarmed detector ignores this call.
  if (strokeUnderway) fc_->beginStrokeAtPointer();
  once(line, FruitCutEvent::FRUIT_IS_CUTTED, [this] { lineCut(); });
}

void step6_381::lineCut() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  clip("box").nextFrame();
  // After the fourth cut lineID_ becomes 5, so the knife goes away instead of another guide being
  // armed.
  if (++lineID_ > LINES) {
    fry::Node& knife = part("bt3");
    knife.stopDrag();
    knife.setVisible(false);
    part("lineMc").setVisible(false);
    slideInNext("game7");
    return;
  }
  // Advance first, because armLine looks up con anew on the frame then showing.
  clip("lineMc").nextFrame();
  armLine(false);
}

}  // namespace frybloom
