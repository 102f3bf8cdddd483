// Every way out of the game waits for a grown-up: the privacy policy's links, the rating prompt's store
// page, the more-games rows and the banner icons, each through its own screen and the link opener.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "game/promo/Banner.h"
#include "game/promo/MoreGamesApp.h"
#include "game/promo/MoreGamesView.h"
#include "game/promo/ParentsGate.h"
#include "game/shell/LinkOpener.h"
#include "platform/extensions/DesktopAppRater.h"
#include "platform/extensions/DesktopRatingDialog.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/text/TextField.h"
#include "tests/game/privacy/PrivacyTestBed.h"
#include "tests/game/promo/PromoTestBed.h"
#include "tests/support/FingertipTargets.h"

namespace frybloom {
namespace {

using Gate = LinkOpener::Gate;

// A file that can't be opened gives an empty string here, not a failure; the test then fails
// later, when the answer built from it has nothing in it.
std::string promoContent(const std::string& name) {
  std::ifstream in(std::string(FRY_TEST_FIXTURES) + "/../../content/promo/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One way out, built on its own headless stage: `tap` touches the link as a player would.
struct Way {
  // kWays hands each way out as a unique_ptr<Way>, so deleting through the base needs this to be
  // virtual; otherwise the test beds held by the derived types would not be torn down.
  virtual ~Way() = default;
  virtual fry::HeadlessDriver& driver() = 0;
  // The ASSERT_ macros inside an override return from tap() alone. The calling test carries on, so
  // a tap that found no target also shows up as a missing gate afterwards.
  virtual void tap() = 0;
  // Whether the rating prompt remembers a rating (none for the other ways).
  virtual std::optional<bool> rated() { return std::nullopt; }
  // The promotion's reports of a tap sent so far, and how many one tap sends.
  virtual std::size_t reports() { return 0; }
  // Stays 0 for ways that report nothing, so one check, before + reportsPerTap, serves every way.
  std::size_t reportsPerTap = 0;
  std::string url;
};

// The link stands at the front of a text padded to at least 4000 characters, so it is tapped
// inside a long page and not in a lone line. The page request is answered and stepped before
// show() puts the viewer on the stage.
struct PrivacyLink : Way {
  PrivacyLink() {
    url = "https://example.org/policy";
    std::string words;
    while (words.size() < 4000) words += "Our apps keep very little information. ";
    bed.start();
    bed.http.answerLast("privacypolicy-apps.html",
                        "<h1>Privacy</h1><p><a href=\"" + url + "\">Read more</a> " + words + "</p>");
    bed.driver.step();
    bed.policy().show(bed.root.get());
    bed.driver.step();
  }
  fry::HeadlessDriver& driver() override { return bed.driver; }
  void tap() override {
    auto* field = bed.policy().child<fry::TextField>("txt");
    ASSERT_NE(field, nullptr);
    // A missing text makes find() return npos, which becomes -1 as an int; the next line catches
    // that before it is used as a character index.
    int at = static_cast<int>(field->text().find("Read more"));
    ASSERT_GE(at, 0);
    // Index at + 2 is the "a" of "Read", well inside the link, so rounding at the link's edge
    // can't move the tap off it. The box is in the field's own coordinates, hence localToGlobal
    // for the tap.
    auto box = field->getCharBoundaries(at + 2);
    ASSERT_TRUE(box);
    bed.driver.tap(field->localToGlobal({box->x + box->w / 2, box->y + box->h / 2}));
  }
  testing::PrivacyTestBed bed;
};

struct RatingLink : Way {
  RatingLink() {
    url = "market://details?id=com.frybloom.test";
    rater->setApplicationId("com.frybloom.test", false);
    rater->showRatingDialog();
  }
  fry::HeadlessDriver& driver() override { return d; }
  void tap() override {
    ASSERT_NE(rater->dialog(), nullptr);
    d.tap(fry::HeadlessDriver::centerOf(*rater->dialog()->rateButton()));
  }
  std::optional<bool> rated() override { return rater->rated(); }
  fry::HeadlessDriver d;
  // The opener receives the rater's `done` callback along with the address. That is how the rater
  // hears whether the page opened, and why rated() can stay false while the gate is up.
  std::shared_ptr<fry::ext::DesktopAppRater> rater = std::make_shared<fry::ext::DesktopAppRater>(
      fry::ext::DesktopAppRater::CounterStore{},
      [](const std::string& u, std::function<void(bool)> done) { LinkOpener::open(u, std::move(done)); });
};

// The promotion client with the game's link opener in place of the test bed's recorder.
struct PromoWay : Way {
  // The services are copied from the test bed with only openLink replaced, and configured before
  // bed.start(). As this base constructor runs first, the auth request is already answered when a
  // derived way shows its own screen.
  PromoWay() {
    auto s = bed.services();
    s.openLink = [](const std::string& u) { LinkOpener::open(u); };
    KorVant::configure(s);
    bed.start();
    bed.answer("getAuth/index", promoContent("auth.json"));
    reportsPerTap = 1;
  }
  fry::HeadlessDriver& driver() override { return bed.driver; }
  promo_test::PromoBed bed;
};

struct MoreGamesRow : PromoWay {
  MoreGamesRow() {
    url = "market://details?id=com.frybloom.friends.cupcake";
    KorVant::showMoreGamesApp(bed.driver.stage());
    // The rows come from this answer, so it has to follow showMoreGamesApp(), and the two steps
    // after it come before any tap looks for row 0.
    bed.answer("campaign/viewMoreapps", promoContent("moreapps.json"));
    bed.driver.step(2);
  }
  void tap() override {
    auto* view = KorVant::moreGamesScreen() ? KorVant::moreGamesScreen()->view() : nullptr;
    ASSERT_NE(view, nullptr);
    auto* row = view->rowOfIndex(0);
    ASSERT_NE(row, nullptr);
    bed.driver.tap(fry::HeadlessDriver::centerOf(*row));
    bed.driver.step(2);
  }
  std::size_t reports() override { return bed.count("sendData/moreappsClick"); }
};

struct BannerIcon : PromoWay {
  BannerIcon() {
    url = "market://details?id=com.frybloom.friends.cupcake";
    slot = fry::make<fry::Sprite>();
    bed.driver.stage().addChild(slot);
    KorVant::show("horizontal", 208.8, 416.4, 726.2, 244.9, *slot, 58.1, 10.9, 657.2, 225.0, 213.3);
    bed.driver.stepMs(100);
  }
  void tap() override {
    auto* c = banner::carousel();
    ASSERT_NE(c, nullptr);
    auto* cont = c->getChildByName("icoCont");
    ASSERT_NE(cont, nullptr);
    Frame1* icon = nullptr;
    // There is no break, so with several Frame1 children the last one in child order is tapped.
    for (const auto& n : cont->children())
      if (auto* f = dynamic_cast<Frame1*>(n.get())) icon = f;
    ASSERT_NE(icon, nullptr);
    bed.driver.tap(fry::HeadlessDriver::centerOf(*icon));
  }
  std::size_t reports() override { return bed.count("sendData/click"); }
  std::shared_ptr<fry::Sprite> slot;
};

// Holds a factory and not a finished way: kWays is built during static initialisation, before
// SetUp() has loaded the promo assets and before an opener is installed. It also gives each case a
// fresh stage.
struct Named {
  const char* name;
  std::function<std::unique_ptr<Way>()> make;
};

const Named kWays[] = {
    {"privacy link", [] { return std::make_unique<PrivacyLink>(); }},
    {"rating link", [] { return std::make_unique<RatingLink>(); }},
    {"more-games row", [] { return std::make_unique<MoreGamesRow>(); }},
    {"banner icon", [] { return std::make_unique<BannerIcon>(); }},
};

class LinkGate : public ::testing::Test {
 protected:
  void SetUp() override { promo_test::loadPromoAssets(); }
  // The installed opener captures this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { LinkOpener::uninstall(); }
  // Clears the record too, so a loop can call it once per case without links from the previous
  // case leaking in.
  void install(Gate g) {
    opened.clear();
    // The comma expression records the address and then returns true, telling the link opener that
    // the page opened.
    LinkOpener::install([this](const std::string& u) { return opened.push_back(u), true; }, g);
  }
  std::vector<std::string> opened;
};

// Runs four ways against five answers, 20 cases, each on a newly built way. A failing ASSERT_ ends
// the whole test, so the cases after it don't run; the scoped trace names the one that failed.
TEST_F(LinkGate, EveryWayOutOpensOnlyAfterTheRightAnswer) {
  enum class Answer { Right, Wrong, Close, BackKey, GateOff };
  struct Case {
    Answer answer;
    const char* label;
    bool opens;
  } cases[] = {{Answer::Right, "right answer", true},
               {Answer::Wrong, "wrong answer", false},
               {Answer::Close, "close button", false},
               {Answer::BackKey, "back key", false},
               {Answer::GateOff, "LINK_GATE=0", true}};
  for (const auto& way : kWays)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ", " + c.label);
      install(c.answer == Answer::GateOff ? Gate::Off : Gate::Sum);
      auto w = way.make();
      // Building a way may already have sent reports, so the tap is measured as a difference from
      // this count.
      std::size_t before = w->reports();
      w->tap();
      w->driver().step();
      EXPECT_EQ(w->reports(), before + w->reportsPerTap) << "the promotion's report goes out at the tap";
      if (c.answer != Answer::GateOff) {
        ParentsGate* gate = ParentsGate::current();
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
        fry::test::expectFingertipTargets(w->driver().stage(), "parents' gate");
        int right = gate->rightAnswer();
        if (c.answer == Answer::BackKey) {
          w->driver().key(fry::key::BACK);
        } else {
          // The wrong answer is the next button round: with right = 2, (2 + 1) % 3 picks button 0,
          // so the index stays within 0 to 2 and never equals the right one.
          fry::Node* button = c.answer == Answer::Close   ? gate->closeButton()
                              : c.answer == Answer::Right ? gate->answerButton(right)
                                                          : gate->answerButton((right + 1) % 3);
          ASSERT_NE(button, nullptr);
          w->driver().tap(fry::HeadlessDriver::centerOf(*button));
        }
        w->driver().step();
      }
      // Compares the whole list, so a link opened twice fails just as a link not opened does.
      EXPECT_EQ(opened, c.opens ? std::vector<std::string>{w->url} : std::vector<std::string>{});
      // Tests whether there is a value, not what it is: a rating of false still enters the check,
      // while ways without a rating skip it.
      if (auto rated = w->rated()) {
        EXPECT_EQ(*rated, c.opens) << "a rating is remembered only once its page opened";
      }
      // Holds for every answer: a wrong one closes the gate as well and does not ask again.
      EXPECT_EQ(ParentsGate::current(), nullptr);
    }
}

TEST_F(LinkGate, TheHoldOpensAfterThreeSecondsHeldAndALetGoStartsAgain) {
  install(Gate::Hold);
  RatingLink w;
  w.tap();
  w.d.step();
  EXPECT_FALSE(*w.rated());
  ParentsGate* gate = ParentsGate::current();
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->answerButton(0), nullptr);
  fry::test::expectFingertipTargets(w.d.stage(), "parents' gate (hold)");
  fry::Point at = fry::HeadlessDriver::centerOf(*gate->holdButton());
  w.d.press(at);
  w.d.stepMs(2000);
  w.d.render();
  ASSERT_TRUE(w.d.snapshot(::testing::TempDir() + "parents-gate-hold.png"));  // to look at
  // Together with the 2000 ms before, the button has been held for 2900 of 3000 ms, about 0.97, so
  // held() is above 0.9 and nothing has opened yet.
  w.d.stepMs(900);
  EXPECT_GT(gate->held(), 0.9);
  w.d.release(at);
  w.d.step();
  EXPECT_EQ(gate->held(), 0);
  EXPECT_TRUE(opened.empty());
  // Sliding off the button lets go too.
  w.d.press(at);
  w.d.stepMs(1000);
  w.d.move({at.x + 300, at.y});
  // 1000 + 2500 ms would be past three seconds if time off the button counted, so an empty list
  // shows that sliding away ended the hold.
  w.d.stepMs(2500);
  EXPECT_TRUE(opened.empty());
  w.d.release({at.x + 300, at.y});
  w.d.press(at);
  // A new press needs its own full three seconds. The link opens while the button is still down,
  // so the gate is already gone when the release below arrives.
  w.d.stepMs(3100);
  EXPECT_EQ(opened, std::vector<std::string>{w.url});
  EXPECT_TRUE(*w.rated());
  EXPECT_EQ(ParentsGate::current(), nullptr);
  w.d.release(at);
}

}  // namespace
}  // namespace frybloom
