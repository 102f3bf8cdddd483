#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/time/Runtime.h"
#include "game/autoplay/Storyboard.h"
#include "game/autoplay/TreeView.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry::autoplay {
namespace {

constexpr double kShowPageLinger = 3000;  // ms on the show page before calling the run done

std::string at(Point p) {
  std::ostringstream s;
  s << '(' << std::lround(p.x) << ", " << std::lround(p.y) << ')';
  return s.str();
}

// Where, for noticing repeats: buttons that bob in place stay in one cell.
std::string cell(Point p) {
  std::ostringstream s;
  s << '[' << std::lround(p.x / 16) << ',' << std::lround(p.y / 16) << ']';
  return s.str();
}

// A slow loop inside the stroke area, started at its centre, as a child stirs.
std::vector<Point> stirPath(const Rect& area) {
  Point c = centre(area);
  double rx = area.w * 0.3, ry = area.h * 0.3;
  std::vector<Point> path{c};
  for (int i = 0; i <= 30; ++i) {
    double a = i * (2 * M_PI / 24);
    path.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  path.push_back(c);
  return path;
}

}  // namespace

void readKnobs(AutoplayOptions& options) {
  if (const char* age = std::getenv("FRYBLOOM_AUTOPLAY_AGE")) options.answerAge = std::clamp(std::atoi(age), 1, 99);
  if (const char* wait = std::getenv("FRYBLOOM_AUTOPLAY_START_WAIT"))
    options.startPageWaitMs = std::clamp(std::atof(wait), 0.0, 60000.0);
  if (const char* seed = std::getenv("FRYBLOOM_AUTOPLAY_SEED")) options.seed = unsigned(std::strtoul(seed, nullptr, 10));
}

Autoplay::Autoplay(Runtime& runtime, AutoplayOptions options)
    : rt_(runtime), options_(std::move(options)), finger_(runtime) {
  // What the bot sees, whenever it changes: for working out why it does what it does.
  if (const char* t = std::getenv("FRYBLOOM_AUTOPLAY_TRACE"); t && *t == '1') trace_ = options_.log;
  parent_ = ParentAnswers(options_.answerAge);
  if (options_.recipes.empty()) options_.recipes = {1};
  if (!options_.storyboardDir.empty())
    storyboard_ = std::make_unique<Storyboard>(options_.storyboardDir, rt_.renderer());
}

Autoplay::~Autoplay() = default;

int Autoplay::currentRecipe() const {
  return options_.recipes[std::min(recipeIndex_, options_.recipes.size() - 1)];
}

void Autoplay::say(const std::string& line) const {
  if (!options_.log) return;
  std::fprintf(stderr, "[autoplay %7.2f s] %s\n", rt_.now() / 1000, line.c_str());
}

void Autoplay::interrupt() {
  finger_.cancel();
  pendingKey_.clear();
  lastActKey_.clear();
}

void Autoplay::beforeFrame() {
  if (!finished()) finger_.feed();
}

void Autoplay::afterFrame() {
  if (finished()) return;
  double now = rt_.now();
  look_ = look(rt_.stage(), finger_.position());
  if (trace_ && look_.describe() != lastTrace_) {
    lastTrace_ = look_.describe();
    say("sees " + lastTrace_);
  }

  if (scenes_.empty() || look_.sceneName != scenes_.back()) {
    if (!scenes_.empty() && scenes_.back() == "show" && switchTapped_) {
      ++recipeIndex_;
      switchTapped_ = false;
    }
    scenes_.push_back(look_.sceneName);
    sceneEnteredAt_ = now;
    attempts_.clear();
    say("scene \"" + look_.sceneName + "\"");
  }
  if (storyboard_) storyboard_->observe(look_, now);
  arrows_.observe(rt_.stage(), look_);
  if (touches_.due()) touches_.observe(rt_.stage(), look_);

  if (look_.progressKey != progressKey_) {
    progressKey_ = look_.progressKey;
    progressAt_ = now;
  } else if (now - progressAt_ >= options_.stallMs) {
    stuck_ = true;
    std::ostringstream m;
    m << "autoplay: gave up: nothing moved on for " << std::lround(options_.stallMs / 1000)
      << " s of game time in " << look_.describe();
    if (!lastSay_.empty()) m << "; last action: " << lastSay_;
    // What took the last touch tells a covered button from a deaf one.
    if (auto p = finger_.lastPress()) {
      std::string path;
      for (const Node* n = rt_.stage().pointer().targetAt(p->x, p->y); n && n != &rt_.stage(); n = n->parent())
        path = (n->name().empty() ? "(unnamed)" : n->name()) + (path.empty() ? "" : "." + path);
      m << "; a touch there now lands on " << (path.empty() ? "the stage" : path);
    }
    stuckMessage_ = m.str();
    if (storyboard_) storyboard_->stuck(look_, now);
    finger_.cancel();
    return;
  }

  if (look_.sceneName == "show") {
    if (showSince_ < 0) showSince_ = now;
    if (recipeIndex_ + 1 >= options_.recipes.size() && now - showSince_ >= kShowPageLinger) {
      done_ = true;
      say("done: the show page after recipe " + std::to_string(currentRecipe()));
      return;
    }
  } else {
    showSince_ = -1;
  }

  if (finger_.busy()) return;
  auto intent = decide(look_);
  if (trace_) {
    std::string t = intent ? "wants " + intent->key : "wants nothing";
    if (t != lastIntentTrace_) say(lastIntentTrace_ = t);
  }
  if (!intent) {
    pendingKey_.clear();
    return;
  }
  // Act on what has stood still for a moment, not on what is still sliding in.
  if (intent->key == pendingKey_) ++pendingFrames_;
  else pendingKey_ = intent->key, pendingFrames_ = 1;
  if (pendingFrames_ < intent->settleFrames) return;
  double frameMs = rt_.frameMs();
  if (intent->key == lastActKey_ && now - lastActAt_ < intent->retryFrames * frameMs) return;
  lastActKey_ = intent->key;
  lastActAt_ = now;
  ++attempts_[intent->key];
  lastSay_ = intent->say;
  if (storyboard_) storyboard_->beforeAct(now);
  say(intent->say);
  intent->act(finger_);
  pendingKey_.clear();
}

std::optional<Autoplay::Intent> Autoplay::decide(const Look& l) {
  if (l.popup) {
    auto p = parent_.next(*l.popup);
    if (!p) return std::nullopt;
    Point where = p->at;
    return Intent{"form:" + p->what + at(where), "consent form: " + p->what,
                  [this, press = *p](Finger& f) {
                    parent_.pressed(press);
                    f.tap(press.at);
                  },
                  8, 20};
  }
  if (!l.cover.empty()) {
    // The storyboard run taps one way out on each of these covers, for a picture of the parents' gate
    // (which it then closes: nothing leaves the game).
    bool& linkTapped = l.cover == "more games" ? moreGamesLinkTapped_ : leaveLinkTapped_;
    if (l.cover == "more games") moreGamesSeen_ = true;
    if (storyboard_ && l.coverLink && !linkTapped && (l.cover == "more games" || l.cover == "leave dialog")) {
      Point where = centre(seenBounds(*l.coverLink));
      return Intent{"link:" + l.cover + cell(where), "tap a way out on the " + l.cover + " at " + at(where),
                    [&linkTapped, where](Finger& f) {
                      linkTapped = true;
                      f.tap(where);
                    },
                    l.cover == "more games" ? 120 : 60, 45};
    }
    if (!l.coverButton) return std::nullopt;
    Point where = centre(seenBounds(*l.coverButton));
    // A parent looks at an advert for a moment before closing it.
    // The more-games screen stays a while, so its icons come in; the leave dialog too in a storyboard
    // run, which takes its picture once the banner has had its moment, with or without a banner.
    int settle = l.cover == "advert"                       ? 30
                 : l.cover == "more games"                 ? 120
                 : l.cover == "leave dialog" && storyboard_ ? 50
                                                            : 8;
    return Intent{"cover:" + l.cover + cell(where), "close the " + l.cover + " at " + at(where),
                  [where](Finger& f) { f.tap(where); }, settle, 45};
  }
  if (!l.waitingFor.empty() || !l.scene) return std::nullopt;
  if (l.decorPanel) {
    if (auto d = forDecoration(l)) return d;
  }
  if (l.next) {
    Point where = centre(seenBounds(*l.next));
    return Intent{"next" + at(where), "tap the next button at " + at(where), [where](Finger& f) { f.tap(where); }, 4,
                  45};
  }
  if (l.strokeArea) {
    // With several areas only one is armed: they are taken in turn, which is their order when each
    // stroke takes.
    int& turn = attempts_["stroke turn"];
    const Node* area = l.strokeAreas[turn % l.strokeAreas.size()];
    Rect box = seenBounds(*area);
    return Intent{"stroke:" + area->name() + at(centre(box)), "stroke in " + pathName(*area) + " around " + at(centre(box)),
                  [box, &turn](Finger& f) {
                    ++turn;
                    f.stroke(stirPath(box));
                  },
                  3, 45};
  }
  if (l.cutMarkers.size() >= 2) {
    // One stroke from the first marker through the others in order, in short steps.
    std::vector<Point> path;
    for (std::size_t i = 0; i + 1 < l.cutMarkers.size(); ++i)
      for (int k = 0; k < 10; ++k) {
        Point a = l.cutMarkers[i], b = l.cutMarkers[i + 1];
        path.push_back({a.x + (b.x - a.x) * k / 10, a.y + (b.y - a.y) * k / 10});
      }
    path.push_back(l.cutMarkers.back());
    std::string key = "cut" + at(path.front()) + at(path.back());
    return Intent{key, "cut along the line from " + at(path.front()) + " to " + at(path.back()),
                  [path](Finger& f) { f.stroke(path); }, 3, 45};
  }
  if (l.arrow && l.target) return forArrow(l);
  if (l.whisk && !l.carried) {
    // Round and round over the whisk's ring until the bowl says it is stirred.
    Rect over = seenBounds(*l.whisk);
    Point c = centre(over);
    double reach = std::clamp(over.w * 0.3, 30.0, 140.0);
    return Intent{"stir" + at(c), "stir round " + pathName(*l.whisk), [c, reach](Finger& f) { f.rub(c, reach, 60, 2); },
                  3, 0};
  }
  if (l.rubHint && !l.arrow) {
    Rect over = l.rubOver ? seenBounds(*l.rubOver) : seenBounds(*l.rubHint);
    Point c = centre(over);
    double reach = std::clamp(over.w * 0.3, 30.0, 140.0);
    return Intent{"rub" + at(c), "rub over " + (l.rubOver ? l.rubOver->name() : std::string("the hint")),
                  [c, reach](Finger& f) { f.rub(c, reach, 40, 2); }, 3, 0};
  }
  return forSceneButtons(l);
}

std::optional<Autoplay::Intent> Autoplay::forArrow(const Look& l) {
  Point where = l.targetPoint;
  const std::string& name = l.targetName;
  bool recipeTwo = l.sceneName.rfind("game", 0) == 0;
  if (!l.carried && finger_.down()) {
    // A press held on something that did not come along: lift the finger first.
    Point here = finger_.position();
    return Intent{"lift" + at(here), "lift the finger at " + at(here), [here](Finger& f) { f.releaseAt(here, 1); }, 1, 15};
  }
  if (l.carried && recipeTwo && finger_.down()) {
    // Held since the press that picked it up: carry it where the arrow points and let go.
    return Intent{"let go:" + name + at(where), "carry " + pathName(*l.carried) + " to " + name + " at " + at(where) + " and let go",
                  [where](Finger& f) { f.releaseAt(where, 10); }, 2, 30};
  }
  if (l.carried && recipeTwo) {
    // Pressing where the arrow points may pick up what is there, so the finger stays down.
    return Intent{"press:" + name + at(where), "carry " + pathName(*l.carried) + " to " + name + " at " + at(where) + " and press",
                  [where](Finger& f) { f.press(where); }, 2, 30};
  }
  if (l.carried) {
    std::string key = "drop:" + name + at(where);
    return Intent{key, "carry " + pathName(*l.carried) + " to " + name + " at " + at(where) + " and touch",
                  [where](Finger& f) {
                    f.glide(where, 8);
                    f.tap(where);
                  },
                  2, 30};
  }
  std::string key = "pick:" + name + at(where);
  // Recipe two carries while the finger stays down; recipe one picks up on a tap. Whichever does not take,
  // the other is tried.
  const Node* bowl = nullptr;
  for (const char* n : {"wan", "bow_mc", "box_mc"})
    if (!bowl) bowl = findSeen(*l.scene, n);
  // A button on something already in the bowl (the mixer's) is tapped, not carried into the bowl.
  bool dragFirst = recipeTwo && !(bowl && within(l.target, bowl));
  int tries = attempts_.count(key) ? attempts_.at(key) : 0;
  bool drag = ((tries / 2) % 2 == 0) == dragFirst;
  if (!drag)
    return Intent{key, "tap " + name + " at " + at(where), [where](Finger& f) { f.tap(where); }, 3, 45};
  if (!bowl && recipeTwo && drag)
    // No bowl to carry to: hold on to it and see where the arrow points next.
    return Intent{key, "press " + name + " at " + at(where) + " and hold it", [where](Finger& f) { f.press(where); }, 3, 45};
  Point to = bowl ? centre(seenBounds(*bowl)) : Point{640, 420};
  return Intent{key, "press " + name + " at " + at(where) + " and carry it to " + at(to),
                [where, to](Finger& f) { f.drag(where, to, 14); }, 3, 45};
}

// No arrow here: a child glazes, tops and stickers every donut before going on. What goes on which donut
// comes from the seed, the same for every run with it.
std::optional<Autoplay::Intent> Autoplay::forDecoration(const Look& l) {
  struct Touch {
    const Node* holder;
    std::string part;
  };
  std::vector<Touch> plan;
  unsigned mix = options_.seed * 2654435761u + 12345u;
  auto pick = [&mix] {
    mix = mix * 1103515245u + 12345u;
    return std::to_string(1 + (mix >> 16) % 8);
  };
  for (int n = 1; n <= 4; ++n) {
    std::string donut = "d" + std::to_string(n);
    plan.push_back({l.plate, donut});                  // choose the donut
    plan.push_back({l.decorPanel, "o_1_" + pick()});  // a glaze goes on at once
    plan.push_back({l.decorPanel, "o_2_" + pick()});  // a topping is carried ...
    plan.push_back({l.plate, donut});                  // ... onto the donut
    plan.push_back({l.decorPanel, "i" + pick()});      // and a sticker
    plan.push_back({l.plate, donut});
  }
  int& step = attempts_["decoration step"];
  while (step < int(plan.size())) {
    const Node* part = seenChild(*plan[step].holder, plan[step].part);
    auto where = part ? touchPointOn(rt_.stage(), *part) : std::nullopt;
    if (where) {
      Point p = *where;
      int n = step;
      return Intent{"decorate#" + std::to_string(n), "decorate: touch " + pathName(*part) + " at " + at(p),
                    [p, &step](Finger& f) {
                      ++step;
                      f.tap(p);
                    },
                    3, 0};
    }
    // Covered for now (an advert closing, the loading screen going): wait for it rather than skip it.
    if (part) return std::nullopt;
    ++step;  // not there to touch: on with the rest
  }
  return std::nullopt;
}

std::optional<Autoplay::Intent> Autoplay::forSceneButtons(const Look& l) {
  // The storyboard run looks at the more-games screen once, from the start page's button.
  if (l.play && storyboard_ && !moreGamesTapped_) {
    if (const Node* more = findSeen(*l.scene, "more_mc")) {
      Point where = centre(seenBounds(*more));
      return Intent{"more games" + cell(where), "open more games at " + at(where),
                    [this, where](Finger& f) {
                      moreGamesTapped_ = true;
                      f.tap(where);
                    },
                    10, 60};
    }
  }
  // Where the promotion is on (its screen came), it asks to leave once from the start page, for the leave
  // dialog and its banner.
  if (l.play && storyboard_ && moreGamesSeen_ && !leaveAsked_) {
    return Intent{"leave", "press back for the leave dialog",
                  [this](Finger& f) {
                    leaveAsked_ = true;
                    f.key(key::BACK);
                  },
                  30, 60};
  }
  if (l.play) {
    // Some children look at the title a while before they play.
    if (rt_.now() - sceneEnteredAt_ < options_.startPageWaitMs) return std::nullopt;
    Point where = centre(seenBounds(*l.play));
    return Intent{"play" + cell(where), "tap play at " + at(where), [where](Finger& f) { f.tap(where); }, 10, 60};
  }
  if (l.card1 || l.card2) {
    int recipe = currentRecipe();
    const Node* card = recipe == 2 ? l.card2 : l.card1;
    if (!card) return std::nullopt;
    Point where = centre(seenBounds(*card));
    return Intent{"card" + std::to_string(recipe) + cell(where),
                  "pick recipe " + std::to_string(recipe) + " at " + at(where),
                  [where](Finger& f) {
                    f.glide(where, 6);
                    f.pause(4);
                    f.tap(where);
                  },
                  5, 45};
  }
  // The storyboard run keeps one picture of the plate.
  if (l.sceneName == "show" && storyboard_ && !cameraTapped_) {
    if (const Node* camera = findSeen(*l.scene, "camera_mc")) {
      Point where = centre(seenBounds(*camera));
      return Intent{"camera" + cell(where), "keep a picture of the plate at " + at(where),
                    [this, where](Finger& f) {
                      cameraTapped_ = true;
                      f.tap(where);
                    },
                    10, 60};
    }
  }
  if (l.switchRecipe && l.sceneName == "show" && recipeIndex_ + 1 < options_.recipes.size() && !switchTapped_) {
    Point where = centre(seenBounds(*l.switchRecipe));
    return Intent{"switch" + cell(where), "switch to recipe " + std::to_string(options_.recipes[recipeIndex_ + 1]),
                  [this, where](Finger& f) {
                    switchTapped_ = true;
                    f.tap(where);
                  },
                  10, 60};
  }
  return std::nullopt;
}

std::string Autoplay::summary() const {
  std::ostringstream s;
  if (stuck_) s << stuckMessage_ << "\n";
  for (const auto& miss : arrows_.misses()) s << "autoplay: arrow off its target: " << miss << "\n";
  s << touches_.report();
  s << "autoplay: scenes entered:";
  for (const auto& sc : scenes_) s << ' ' << sc;
  if (done_) s << "\nautoplay: done";
  return s.str();
}

bool Autoplay::wrapUp(std::string& error) {
  if (!storyboard_) return true;
  bool ok = storyboard_->finish();
  if (!ok) error = storyboard_->error();
  return ok;
}

bool Autoplay::wantsToLookOn() const { return storyboard_ && !storyboard_->entryTaken(); }

std::vector<std::string> Autoplay::files() const {
  return storyboard_ ? storyboard_->files() : std::vector<std::string>{};
}

}  // namespace fry::autoplay
