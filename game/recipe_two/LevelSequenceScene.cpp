/*
 * Plays a level table on the bowl `wan`: startScene collects each row's clip and button, initGame
 * hides the clips and records where they sit, and playRows then takes the rows in turn. A level
 * passes from findBt through btnDown, findDrag, stageUp, dragIN and findMovie to onPlayed, each
 * step arming the event or tween that calls the next. They share level_, which counts from 1, and
 * levelOver_, which hands control back to playRows.
 */
#include "game/recipe_two/LevelSequenceScene.h"

#include "game/recipe_two/LevelClip.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Stage.h"

namespace frybloom {

void LevelSequenceScene::startScene() {
  fry::Node& wan = *wan_;
  for (const Level& l : table_.levels) {
    fry::Clip& c = r2::clipOf(wan, l.clip);
    movs.push_back(&c);
    drags.push_back(&c);
    btns.push_back(l.button);
  }
  level_ = 1;
  btId = 0;
  initGame();
  wait_ = table_.switchFirst ? Wait::Switch : Wait::Start;
  after(START_WAIT, [this] { table_.switchFirst ? findsw() : playLevels(); });
}

void LevelSequenceScene::playLevels() {
  // Each row's `next` is kept until onPlayed calls it, so a row ends only when its clip has sent
  // OVER.
  kit::playRows<Level>(
      table_.levels,
      [this](const Level&, kit::Next next) {
        levelOver_ = std::move(next);
        findBt();
      },
      [this] {
        wait_ = Wait::Finish;
        after(FINISH_WAIT, [this] { allDone(); });
      });
}

void LevelSequenceScene::initGame() {
  part("nextBt").setVisible(false);
  hideArrow();
  if (table_.switchFirst) part("fire").setVisible(false);
  for (fry::Clip* c : movs) {
    c->stop();
    c->setVisible(false);
  }
  fry::Node& wan = *wan_;
  for (int i = 0; i < wan.numChildren(); ++i) {
    fry::Node* c = wan.getChildAt(i);
    // dragIN needs this child index and these bowl coordinates, because findDrag overwrites the
    // clip's position with scene coordinates. Only direct Clip children get an entry, and dragIN's
    // at() throws without one.
    if (dynamic_cast<fry::Clip*>(c)) homes_[c] = {i, c->x(), c->y()};
  }
  dropInButtons(table_.buttonsUpTo);
}

// ---------------------------------------------------------------- the stove switch ("game4")

void LevelSequenceScene::findsw() {
  fry::Node& sw = part("btsw");
  showArrow(sw);
  sw.setButtonMode(true);
  once(sw, fry::ev::CLICK, [this] { onsw(); });
}

void LevelSequenceScene::onsw() {
  fry::Node& sw = part("btsw");
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  sw.setButtonMode(false);
  sw.setMouseEnabled(false);
  sw.setMouseChildren(false);
  hideArrow();
  part("fire").setVisible(true);
  wait_ = Wait::Start;
  after(START_WAIT, [this] { playLevels(); });
}

// ---------------------------------------------------------------- one level

void LevelSequenceScene::findBt() {
  btId = btns[level_ - 1];
  btn = findPart("bt" + std::to_string(btId));
  // A level without a shelf button starts with the clip already on the pointer; btn stays null,
  // which onPlayed checks.
  if (!btn) {
    findDrag();
    return;
  }
  showArrow(*btn);
  btn->setButtonMode(true);
  wait_ = Wait::Button;
  once(*btn, fry::ev::MOUSE_DOWN, [this] { btnDown(); });
}

fry::Node* LevelSequenceScene::toolOf(fry::Node& button) const {
  fry::Node* tool = button.getChildByName("tool");
  return tool ? tool : &button;
}

void LevelSequenceScene::btnDown() {
  btn->setButtonMode(false);
  toolOf(*btn)->setVisible(false);
  findDrag();
}

void LevelSequenceScene::findDrag() {
  dragAim = drags[level_ - 1];
  parentMc = dragAim->parent();
  dragpx = dragAim->x();
  dragpy = dragAim->y();
  reparented_ = parentMc != this;
  if (reparented_) {
    // The scene position is worked out while the clip still has its old parent, and `keep` holds
    // the clip between the two parents, so removeChild cannot destroy it.
    fry::Point home = inScene(*dragAim);
    fry::NodePtr keep = dragAim->self();
    parentMc->removeChild(dragAim);
    addChild(keep);
    dragpx = home.x;
    dragpy = home.y;
    dragAim->setPosition(dragpx, dragpy);
    showArrow2(*wan_);
  } else {
    showArrow2(*dragAim);
  }
  dragAim->setVisible(true);
  dragAim->startDrag(true);
  wait_ = Wait::Carry;
  if (stage()) once(*stage(), fry::ev::MOUSE_UP, [this] { stageUp(); });
}

void LevelSequenceScene::stageUp() {
  hideArrow();
  dragAim->stopDrag();
  wait_ = Wait::Flight;
  tweenTo(*dragAim, FLY_HOME, {{fry::Prop::X, dragpx}, {fry::Prop::Y, dragpy}}, [this] { dragIN(); },
          fry::ease::backOut);
}

void LevelSequenceScene::dragIN() {
  if (reparented_) {
    const Home& h = homes_.at(dragAim);
    fry::NodePtr keep = dragAim->self();
    removeChild(dragAim);
    // The bowl may hold fewer children than at the start: with a recorded index of 5 and 4
    // children left, the clip goes in at 4, the end.
    parentMc->addChildAt(keep, std::min(h.index, parentMc->numChildren()));
    dragAim->setPosition(h.px, h.py);
    reparented_ = false;
  }
  if (dragAim != movs[level_ - 1]) dragAim->setVisible(false);
  findMovie();
}

void LevelSequenceScene::findMovie() {
  movie = movs[level_ - 1];
  wait_ = Wait::Clip;
  // Subscribed before the clip starts, so an OVER sent from inside work() is not missed.
  once(*movie, OVER, [this] { onPlayed(); });
  if (auto* w = dynamic_cast<Workable*>(movie)) w->work();
  else movie->play();
}

void LevelSequenceScene::onPlayed() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "goodsound");
  goodMov_->setVisible(true);
  goodMov_->play();
  if (btn) {
    toolOf(*btn)->setVisible(true);
    if (auto* con = dynamic_cast<fry::Clip*>(btn->getChildByName("con"))) con->nextFrame();
  }
  // The count and the clearing come before next(), which may enter the following row: that reads
  // level_ and stores a new levelOver_, which clearing afterwards would wipe.
  ++level_;
  auto next = std::move(levelOver_);
  levelOver_ = nullptr;
  next();
}

void LevelSequenceScene::allDone() {
  if (table_.stopHun1) r2::clipOf(*wan_, "hun1").stop();
  wait_ = Wait::Next;
  slideInNext(table_.next);
}

}  // namespace frybloom
