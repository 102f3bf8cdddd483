/*
 * Exercises the listener registry and compares the calls it makes with a written record. The
 * fixture's targets append each call as "tag.operation:type:data" to one shared vector, so a
 * single comparison proves who was called, in what order and with what data. Tests add, remove and
 * notify through a registry that is new for each test, then look at the lists it keeps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/shell/Observers.h"

namespace frybloom {
namespace {

class ObserversTest : public ::testing::Test {
 protected:
  std::shared_ptr<ObserverTarget> make(const std::string& tag) {
    auto t = std::make_shared<ObserverTarget>();
    for (const char* func : {"a", "b"})
      t->defineOperation(func, [this, tag, func](const std::string& type, const nlohmann::json& data) {
        calls.push_back(tag + "." + func + ":" + type + ":" + data.dump());
      });
    return t;
  }
  Observers reg;
  std::vector<std::string> calls;
};

TEST_F(ObserversTest, SameObjectAndOperationIsKeptOnceAndCalledInOrder) {
  auto x = make("x"), y = make("y");
  reg.addListener("t", {x, "a"});
  reg.addListener("t", {y, "a"});
  reg.addListener("t", {x, "a"});
  reg.addListener("t", {x, "b"});
  // Four adds leave three records: the second {x, "a"} matches the first in both object and
  // operation, while {x, "b"} differs in its operation.
  ASSERT_EQ(reg.list("t")->size(), 3u);
  reg.sendNotify("t", {{"k", 1}});
  EXPECT_EQ(calls, (std::vector<std::string>{"x.a:t:{\"k\":1}", "y.a:t:{\"k\":1}", "x.b:t:{\"k\":1}"}));
}

TEST_F(ObserversTest, NotifyingAnUnknownTypeCallsNothingAndLeavesAnEmptyList) {
  EXPECT_FALSE(reg.hasList("nobody"));
  reg.sendNotify("nobody", nlohmann::json::object());
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(reg.hasList("nobody"));
  EXPECT_TRUE(reg.list("nobody")->empty());
}

TEST_F(ObserversTest, RemovingWhatIsNotThereChangesNothing) {
  auto x = make("x"), y = make("y");
  reg.addListener("t", {x, "a"});
  reg.removeListener("t", {y, "a"});
  reg.removeListener("t", {x, "b"});
  reg.removeListener("other", {x, "a"});
  EXPECT_EQ(reg.list("t")->size(), 1u);
  EXPECT_TRUE(reg.hasList("other"));  // removal makes the type's list, as adding does
  reg.removeListener("t", {x, "a"});
  EXPECT_TRUE(reg.list("t")->empty());
}

TEST_F(ObserversTest, RecordWithoutObjectIsSkipped) {
  auto x = make("x");
  reg.addListener("t", {std::weak_ptr<ObserverTarget>(), "a"});
  reg.addListener("t", {x, "a"});
  {
    auto gone = make("gone");
    // The block held the only owner of this target, so by the time of the notification its record
    // has no object, just like the empty pointer above.
    reg.addListener("t", {gone, "b"});
  }
  reg.sendNotify("t", 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.a:t:5"}));
}

TEST_F(ObserversTest, RemovalByTypeByBodyAndDestroy) {
  auto x = make("x"), y = make("y");
  reg.addListener("t1", {x, "a"});
  reg.addListener("t2", {x, "a"});
  reg.addListener("t2", {y, "a"});
  reg.removeListenerByBody({x, "a"});
  // Removing by body reaches across all types but leaves t1 as an empty list, whereas removing by
  // type drops the list itself.
  EXPECT_TRUE(reg.list("t1")->empty());
  EXPECT_EQ(reg.list("t2")->size(), 1u);
  reg.removeListenerByType("t2");
  EXPECT_FALSE(reg.hasList("t2"));
  reg.destroy();
  EXPECT_FALSE(reg.hasList("t1"));
}

TEST_F(ObserversTest, FindListener) {
  auto x = make("x"), y = make("y");
  std::vector<ObserverListener> list;
  EXPECT_EQ(Observers::find_listener(list, {x, "a"}), -1);
  list = {{y, "a"}, {x, "b"}, {x, "a"}, {x, "a"}};
  // The list is filled by hand so that it can hold a duplicate; the result is the zero-based index
  // of the first match, 2 and not 3.
  EXPECT_EQ(Observers::find_listener(list, {x, "a"}), 2);
  EXPECT_EQ(Observers::find_listener(list, {y, "b"}), -1);
}

}  // namespace
}  // namespace frybloom
