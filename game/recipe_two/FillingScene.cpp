/*
 * Takes numbered pieces through four passes: cutting, filling, covering and pressing. The passes
 * share id_, the number of the piece in progress; it goes up when a piece is done and back to 1
 * before the next pass. The box's frame goes with the group in use: con1 on frame 1, con2 on frame
 * 2, con3 on frame 3. Handlers find their clip again through nth, so they must finish with a piece
 * before they raise id_.
 */
#include "game/recipe_two/FillingScene.h"

#include "game/recipe_two/LevelClip.h"
#include "game/shell/ChildrenMethod.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Stage.h"

namespace frybloom {
fry::Clip& game7_399::board(const char* con) const { return r2::clipOf(part("box"), con); }
// With id_ at 2, nth("con2", "q") is the clip q2 inside con2 of the box.
fry::Clip& game7_399::nth(const char* con, const std::string& prefix) const {
  return r2::clipOf(board(con), prefix + std::to_string(id_));
}

void game7_399::startScene() {
  hideArrow();
  clip("box").gotoAndStop(1);
  ChildrenMethod::visibleAllChildren(board("con1"), false);
  part("nextBt").setVisible(false);
  dropInButtons(2);  // the cutter and the bowl; the spoon's button waits on the shelf
  after(2, [this] {
    showArrow(part("bt1"));
    offer(part("bt1"), [this] { cutterTaken(); });
  });
}

// ---------------------------------------------------------------- cutting

void game7_399::cutterTaken() {
  id_ = 1;
  fry::Node& cutter = part("bt1");
  r2::childOf(cutter, "yy").setVisible(false);
  // The carried cutter lies under the pointer, so it is made deaf to let the press reach the place
  // beneath it.
  deaf(cutter);
  cutter.startDrag(true);
  offerPlace();
}

void game7_399::offerPlace() {
  fry::Clip& place = nth("con1", "bc");
  place.setVisible(true);
  showArrow(place);
  offer(place, [this] { placePressed(); });
}

// The cut clip shows the cutter going down, so the carried one steps aside meanwhile.
void game7_399::placePressed() {
  fry::Clip& place = nth("con1", "bc");
  // A place moves on twice, here and in cutDone. Its mov is looked up only after this first move,
  // on the frame that plays the cut.
  place.nextFrame();
  once(r2::clipOf(place, "mov"), OVER, [this] { cutDone(); });
  part("bt1").setVisible(false);
}

void game7_399::cutDone() {
  part("bt1").setVisible(true);
  nth("con1", "bc").nextFrame();
  if (++id_ <= CIRCLES) {
    offerPlace();
    return;
  }
  fry::Node& cutter = part("bt1");
  cutter.stopDrag();
  cutter.setPosition(CUTTER_PARK_X, CUTTER_PARK_Y);
  r2::childOf(cutter, "yy").setVisible(false);
  showArrow(part("bt4"));
  offer(part("bt4"), [this] { spoonTaken(); });
}

// ---------------------------------------------------------------- filling

void game7_399::spoonTaken() {
  fry::Clip& spoon = clip("dragMov");
  deaf(spoon);
  // The box must be on its second frame before loaded looks for the places in con2.
  clip("box").gotoAndStop(2);
  id_ = 1;
  showArrow(part("bt2"));
  part("bt4").setVisible(false);
  spoon.gotoAndStop(1);
  spoon.setVisible(true);
  spoon.startDrag(true);
  offer(part("bt2"), [this] { loaded(); });
}

// Used from the second filling on. The spoon was only hidden by filled and its drag never stopped,
// so showing it puts it back in the hand.
void game7_399::offerBowl() {
  part("dragMov").setVisible(true);
  showArrow(part("bt2"));
  offer(part("bt2"), [this] { loaded(); });
}

// Only a loaded spoon makes the place to fill listen.
void game7_399::loaded() {
  clip("dragMov").gotoAndStop(2);
  fry::Clip& place = nth("con2", "q");
  showArrow(place);
  offer(place, [this] { filled(); });
}

void game7_399::filled() {
  fry::Clip& filling = r2::clipOf(nth("con2", "q"), "s2");
  filling.play();
  filling.setVisible(true);
  fry::Clip& spoon = clip("dragMov");
  // The spoon is out of sight while the filling plays, and goes back to its unloaded frame for the
  // next round.
  spoon.setVisible(false);
  spoon.gotoAndStop(1);
  once(filling, OVER, [this] { fillDone(); });
}

void game7_399::fillDone() {
  if (++id_ <= FILLED) {
    offerBowl();
    return;
  }
  hideArrow();
  part("dragMov").stopDrag();
  id_ = 1;
  offerCover();
}

// ---------------------------------------------------------------- covering

void game7_399::offerCover() {
  fry::Clip& cover = nth("con2", "bc");
  showArrow(cover);
  offer(cover, [this] { coverTaken(); });
}

void game7_399::coverTaken() {
  fry::Clip& holder = board("con2");
  fry::Clip& cover = nth("con2", "bc");
  // The last child is drawn on top, so the carried cover passes over the other pieces; among eight
  // children it gets index 7.
  holder.setChildIndex(&cover, holder.numChildren() - 1);
  cover.startDrag(true);
  showArrow(nth("con2", "q"));
  if (stage()) once(*stage(), fry::ev::MOUSE_UP, [this] { coverReleased(); });
}

// Released anywhere, the cover flies to its place; it cannot be caught again on the way.
void game7_399::coverReleased() {
  hideArrow();
  fry::Clip& cover = nth("con2", "bc");
  cover.stopDrag();
  deaf(cover);
  fry::Clip& place = nth("con2", "q");
  // Cover and place are both children of con2, so the place's x and y can be used without
  // conversion.
  tweenTo(cover, 0.5, {{fry::Prop::X, place.x()}, {fry::Prop::Y, place.y()}}, [this] { coverPlaced(); });
}

void game7_399::coverPlaced() {
  // The place's own s1 takes over from the cover that flew in, which is hidden at the same moment.
  r2::childOf(nth("con2", "q"), "s1").setVisible(true);
  nth("con2", "bc").setVisible(false);
  if (++id_ <= FILLED) {
    offerCover();
    return;
  }
  // Goes from frame 2 to frame 3, which must come before offerPiece looks in con3.
  clip("box").nextFrame();
  id_ = 1;
  offerPiece();
}

// ---------------------------------------------------------------- pressing

void game7_399::offerPiece() {
  fry::Clip& piece = nth("con3", "r");
  showArrow(piece);
  offer(piece, [this] { piecePressed(); });
}

// One good-job clip moves to each pressed piece and plays again.
void game7_399::piecePressed() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  fry::Clip& piece = nth("con3", "r");
  piece.nextFrame();
  fry::Clip& good = r2::clipOf(board("con3"), "goodMov");
  good.setVisible(true);
  good.play();
  // The piece and the good-job clip share the parent con3, so the position carries over directly.
  // It is read before id_ moves on to the next piece.
  good.setPosition(piece.x(), piece.y());
  if (++id_ <= FILLED) {
    offerPiece();
    return;
  }
  hideArrow();
  slideInNext("game8");
}

}  // namespace frybloom
