/*
 * Tests event dispatch along a chain of stage, a, b and c: the order of phases and priorities,
 * ways to stop an event, and changes listeners make while it is being sent. Listeners write to a
 * shared log, and the tests compare its entries in order. Handles are held for as long as their
 * listeners are needed.
 */
#include <gtest/gtest.h>

#include "platform/headless/HeadlessDriver.h"
#include "runtime/display/Shape.h"

using namespace fry;

namespace {
// The driver is declared first, so it is destroyed after the sprites on its stage.
struct Tree {
  HeadlessDriver driver;
  std::shared_ptr<Sprite> a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
  std::vector<std::string> log;
  Tree() {
    a->setName("a"), b->setName("b"), c->setName("c");
    driver.stage().addChild(a);
    a->addChild(b);
    b->addChild(c);
  }
  // Logs the tag with the phase as a number: 1 on the way down, 2 at the target, 3 on the way up.
  // The listener points at this Tree, so the Tree must stay where it is.
  Listener rec(std::string tag) {
    return [this, tag](Event& e) { log.push_back(tag + ":" + std::to_string(int(e.phase()))); };
  }
};
}  // namespace

TEST(Events, CaptureTargetBubbleOrderWithPriorities) {
  std::vector<fry::Handle> keep;
  Tree t;
  // The options are the priority, then whether to listen on the way down.
  keep.push_back(t.a->on("x", t.rec("a-capture"), {0, true}));
  keep.push_back(t.a->on("x", t.rec("a-bubble")));
  keep.push_back(t.b->on("x", t.rec("b-low"), {-5}));
  keep.push_back(t.b->on("x", t.rec("b-high"), {5}));
  keep.push_back(t.c->on("x", t.rec("c-capture-ignored"), {0, true}));
  keep.push_back(t.c->on("x", t.rec("c")));
  Event e("x", true);
  t.c->dispatch(e);
  // "b-high" comes before "b-low" although it was added later, and the capture listener on the
  // target itself is not called.
  std::vector<std::string> want{"a-capture:1", "c:2", "b-high:3", "b-low:3", "a-bubble:3"};
  EXPECT_EQ(t.log, want);
}

TEST(Events, StopPropagationFinishesTheCurrentNodeButStopImmediateDoesNot) {
  std::vector<fry::Handle> keep;
  Tree t;
  keep.push_back(t.b->on("x", [&](Event& e) { t.log.push_back("b1"), e.stopPropagation(); }));
  keep.push_back(t.b->on("x", t.rec("b2")));
  keep.push_back(t.a->on("x", t.rec("a")));
  Event e("x", true);
  t.c->dispatch(e);
  EXPECT_EQ(t.log, (std::vector<std::string>{"b1", "b2:3"}));
  t.log.clear();
  // Clears only b, so the listener on a is still there to show that the event does not reach it.
  t.b->offAll("x");
  keep.push_back(t.b->on("x", [&](Event& e) { t.log.push_back("b1"), e.stopImmediatePropagation(); }));
  keep.push_back(t.b->on("x", t.rec("b2")));
  Event e2("x", true);
  t.c->dispatch(e2);
  EXPECT_EQ(t.log, (std::vector<std::string>{"b1"}));
}

TEST(Events, ChangesDuringDispatchTakeEffectNextTime) {
  Tree t;
  Handle second;
  std::vector<Handle> added;
  // Takes `second` by reference because it is filled in only after this listener is added.
  Handle first = t.c->on("x", [&](Event&) {
    t.log.push_back("first");
    added.push_back(t.c->on("x", t.rec("added")));
    second.cancel();
  });
  second = t.c->on("x", t.rec("second"));
  t.c->dispatch("x");
  EXPECT_EQ(t.log, (std::vector<std::string>{"first"}));  // removed during dispatch: not called
  t.log.clear();
  t.c->dispatch("x");
  // This round adds a further listener, which again has to wait, so the count is 2 and not 3.
  EXPECT_EQ(t.log.size(), 2u);  // "first" and the one added before
}

TEST(Events, PreventDefaultOnlyOnCancelable) {
  std::vector<fry::Handle> keep;
  Tree t;
  keep.push_back(t.c->on("x", [](Event& e) { e.preventDefault(); }));
  // The third argument makes an event cancelable. Without it preventDefault() changes nothing and
  // dispatch returns true.
  Event plain("x");
  EXPECT_TRUE(t.c->dispatch(plain));
  Event cancelable("x", false, true);
  EXPECT_FALSE(t.c->dispatch(cancelable));
}

TEST(Events, RemovingTheTargetDuringDispatchStillBubblesOnTheFixedPath) {
  std::vector<fry::Handle> keep;
  Tree t;
  keep.push_back(t.c->on("x", [&](Event&) { t.b->removeChild(t.c.get()); t.c.reset(); }));
  keep.push_back(t.a->on("x", t.rec("a")));
  Event e("x", true);
  // A plain pointer, because the listener empties t.c while the dispatch is still running.
  Sprite* raw = t.c.get();
  raw->dispatch(e);  // c is destroyed by the time bubbling reaches a: must not crash
  EXPECT_EQ(t.log, (std::vector<std::string>{"a:3"}));
}

TEST(Events, ListenerOwnedByADeadNodeIsSilent) {
  Tree t;
  int calls = 0;
  {
    auto scene = make<Sprite>();
    // Ties the listener on the stage to the life of `scene`, which ends with this block.
    scene->listen(t.driver.stage(), "x", [&](Event&) { ++calls; });
    t.driver.stage().dispatch("x");
  }
  t.driver.stage().dispatch("x");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.driver.stage().hasListener("x"));
}
