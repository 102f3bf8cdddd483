/*
 * Drives a run with seeded random input, switching between chaos() and a nested Autoplay player.
 * Each frame, beforeFrame() feeds either the finger or the player; afterFrame() then measures
 * touch targets, counts down the mode and lets the active side choose what comes next. Choices
 * here draw from the one rng_, so adding, removing or reordering a draw changes the run that a
 * seed gives. A new gesture or a mode switch waits until finger_ is no longer busy.
 */
#include "game/autoplay/Monkey.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Look.h"
#include "game/autoplay/TreeView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"

namespace fry::autoplay {

Monkey::Monkey(Runtime& runtime, unsigned seed, bool log)
    : rt_(runtime), finger_(runtime), rng_(seed), seed_(seed), log_(log) {
  AutoplayOptions a;
  a.recipes = {1, 2};
  a.stallMs = 1e12;  // being stuck is the monkey's business, not a reason to stop
  a.log = log;
  player_ = std::make_unique<Autoplay>(runtime, a);
  // playing_ starts false, so the run opens in chaos and the first switch comes no sooner than the
  // 90th afterFrame().
  modeFrames_ = 90;
}

Monkey::~Monkey() = default;

void Monkey::switchMode() {
  std::uniform_int_distribution<int> chaosFrames(60, 240), playFrames(60, 180);
  if (playing_) player_->interrupt();
  else finger_.cancel();
  playing_ = !playing_;
  // playing_ has already flipped, so the length drawn belongs to the mode being entered.
  modeFrames_ = playing_ ? playFrames(rng_) : chaosFrames(rng_);
  say(playing_ ? "plays properly for a while" : "back to mischief");
}

void Monkey::say(const std::string& line) const {
  if (log_) std::fprintf(stderr, "[monkey %7.2f s] %s\n", rt_.now() / 1000, line.c_str());
}

Point Monkey::anywhere() {
  std::uniform_real_distribution<double> x(0, kStageW - 1), y(0, kStageH - 1);
  // Braced initialisers evaluate left to right, so x is drawn before y; as function arguments the
  // order would be open.
  return {x(rng_), y(rng_)};
}

Point Monkey::somethingOnScreen() {
  // Half the time aim at what takes a touch, as a curious child would.
  std::vector<Rect> targets;
  forEachSeen(rt_.stage(), [&](const Node& n) {
    if (!n.mouseEnabled()) return false;
    if (&n != &rt_.stage() && (n.buttonMode() || n.name().find("_mc") != std::string::npos ||
                                   n.name().rfind("bt", 0) == 0 || n.name().rfind("b", 0) == 0)) {
      // Clipping to the stage keeps the aim on the visible part of a target that hangs over the
      // edge.
      Rect b = n.getBounds(nullptr).intersected({0, 0, kStageW, kStageH});
      if (!b.empty()) targets.push_back(b);
    }
    return n.mouseChildren();
  });
  if (targets.empty()) return anywhere();
  const Rect& r = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng_)];
  std::uniform_real_distribution<double> fx(0.2, 0.8);
  // The aim stays in the middle 60 percent of each side: a target 100 wide at x 200 is hit between
  // 220 and 280.
  return {r.x + r.w * fx(rng_), r.y + r.h * fx(rng_)};
}

bool Monkey::endsTheApp(Point p) {
  Node* hit = rt_.stage().pointer().targetAt(p.x, p.y);
  // Walking up from the node hit catches a press on anything inside the button as well.
  for (Node* n = hit; n; n = n->parent())
    if (n->name() == "leaveui_yes" && n->parent() && n->parent()->name() == "leave_ui") return true;
  return false;
}

void Monkey::beforeFrame() {
  if (playing_) player_->beforeFrame();
  else finger_.feed();
}

void Monkey::afterFrame() {
  if (touches_.due()) touches_.observe(rt_.stage(), look(rt_.stage(), finger_.position()));
  // The count may run below zero while a gesture is under way; the switch then comes on the first
  // frame the finger is free.
  if (--modeFrames_ <= 0 && !finger_.busy()) switchMode();
  if (playing_) {
    ++counts_.playingFrames;
    player_->afterFrame();
    return;
  }
  chaos();
}

void Monkey::chaos() {
  if (finger_.busy()) return;
  if (idle_ > 0) {
    --idle_;
    return;
  }
  std::uniform_int_distribution<int> pct(0, 99), pause(0, 25);
  // The pause is drawn now but spent after the gesture, since idle_ is not counted down while the
  // finger is busy.
  idle_ = pause(rng_);
  int roll = pct(rng_);
  Point p = pct(rng_) < 50 ? anywhere() : somethingOnScreen();
  if (endsTheApp(p)) return;
  auto at = [](Point q) {
    std::ostringstream s;
    s << '(' << int(q.x) << ", " << int(q.y) << ')';
    return s.str();
  };
  // Out of 100 rolls, 45 tap, 15 drag, 10 stroke, 8 rub, 6 press back, 4 menu, 2 a letter and 5
  // leave the app; 95 to 99 do nothing.
  if (roll < 45) {
    ++counts_.taps;
    say("tap " + at(p));
    finger_.tap(p);
  } else if (roll < 60) {
    Point q = pct(rng_) < 50 ? anywhere() : somethingOnScreen();
    // The end of the drag is checked as well as its start, because the finger lifts there.
    if (endsTheApp(q)) return;
    ++counts_.drags;
    say("drag " + at(p) + " to " + at(q));
    finger_.drag(p, q, 4 + pause(rng_));
  } else if (roll < 70) {
    std::vector<Point> path{p};
    std::normal_distribution<double> step(0, 40);
    for (int i = 0; i < 10 + pause(rng_); ++i) {
      Point last = path.back();
      path.push_back({std::clamp(last.x + step(rng_), 0.0, kStageW - 1), std::clamp(last.y + step(rng_), 0.0, kStageH - 1)});
    }
    if (endsTheApp(path.back())) return;
    ++counts_.strokes;
    say("stroke from " + at(p));
    finger_.stroke(path);
  } else if (roll < 78) {
    ++counts_.rubs;
    say("rub at " + at(p));
    finger_.rub(p, 60, 20 + 2 * pause(rng_), 1 + pct(rng_) % 3);
  } else if (roll < 84) {
    ++counts_.backKeys;
    say("back key");
    finger_.key(key::BACK);
  } else if (roll < 88) {
    ++counts_.menuKeys;
    say("menu key");
    finger_.key(key::MENU);
  } else if (roll < 90) {
    ++counts_.otherKeys;
    say("a letter key");
    finger_.key('a');
  } else if (roll < 95) {
    ++counts_.trips;
    // Gives odd lengths from 1 to 199 frames.
    int away = 1 + pct(rng_) * 2;
    say("to the background for " + std::to_string(away) + " frames");
    finger_.deactivate();
    finger_.pause(away);
    finger_.activate();
  }
}

std::string Monkey::summary() const {
  std::ostringstream s;
  s << "monkey " << seed_ << ": " << counts_.taps << " taps, " << counts_.drags << " drags, " << counts_.strokes
    << " strokes, " << counts_.rubs << " rubs, " << counts_.backKeys << " back keys, " << counts_.menuKeys
    << " menu keys, " << counts_.otherKeys << " other keys, " << counts_.trips << " trips to the background; "
    << counts_.playingFrames << " frames of proper play\n"
    << touches_.report();
  return s.str();
}

}  // namespace fry::autoplay
