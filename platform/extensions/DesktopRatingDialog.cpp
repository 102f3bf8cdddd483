/*
 * Draws the rating panel and reports which of its three buttons was clicked. create() stores the
 * answer callback and builds the veil, panel, texts and buttons; showOnStage() then adds the
 * result to the current stage. A click only calls the callback: the dialog stays up until its
 * owner calls removeFromStage().
 */
#include "platform/extensions/DesktopRatingDialog.h"

#include <nlohmann/json.hpp>

#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry::ext {
namespace {

constexpr unsigned kCream = 0xFFF1D6;
constexpr unsigned kBrown = 0x5B3A29;

NodePtr label(const std::string& text, double x, double y, double w, double h, int size, const char* color,
              bool multiline) {
  ItemDef item;
  item.kind = ItemDef::Kind::Text;
  item.data = std::make_shared<const nlohmann::json>(nlohmann::json{
      {"text",
       {{"width", w}, {"height", h}, {"size", size}, {"color", color}, {"align", "center"}, {"bold", true},
        {"multiline", multiline}, {"text", text}}}});
  NodePtr n = Library::instance().createItem(item);
  n->setPosition(x, y);
  n->setMouseEnabled(false);
  return n;
}

}  // namespace

std::shared_ptr<DesktopRatingDialog> DesktopRatingDialog::create(const AppRaterExtension::Texts& texts,
                                                                 Answer answer) {
  auto d = make<DesktopRatingDialog>();
  d->answer_ = std::move(answer);
  d->build(texts);
  return d;
}

std::shared_ptr<Sprite> DesktopRatingDialog::button(const char* name, const std::string& text, double cx, double cy,
                                                    double w, double h, bool filled,
                                                    AppRaterExtension::Outcome outcome) {
  auto b = make<Sprite>();
  b->setName(name);
  auto& g = b->graphics();
  // Rated comes filled and Later outlined; an unfilled Declined takes the other branch.
  if (filled || outcome != AppRaterExtension::Outcome::Declined) {
    g.lineStyle(5, kBrown);
    g.beginFill(filled ? kBrown : kCream);
    g.drawRoundRect(-w / 2, -h / 2, w, h, h);
    g.endFill();
  } else {
    // The quiet choice: a transparent face that still takes the touch, and an underline.
    g.beginFill(kCream, 0.01);
    g.drawRect(-w / 2, -h / 2, w, h);
    g.endFill();
    g.lineStyle(3, kBrown);
    g.moveTo(-w / 2 + 40, h / 2 - 24);
    g.lineTo(w / 2 - 40, h / 2 - 24);
  }
  // The face is drawn around the button's origin, and the 48 high text box is centred on it: with
  // h = 96 its top is -48 + 24 = -24, with h = 88 it is -44 + 20 = -24.
  b->addChild(label(text, -w / 2, -h / 2 + (h - 48) / 2, w, 48, 30, filled ? "#FFF1D6" : "#5B3A29", false));
  b->setPosition(cx, cy);
  b->setButtonMode(true);
  b->setMouseChildren(false);
  listen(*b, ev::CLICK, [this, outcome](Event&) {
    if (answer_) answer_(outcome);
  });
  addChild(b);
  return b;
}

void DesktopRatingDialog::build(const AppRaterExtension::Texts& texts) {
  using O = AppRaterExtension::Outcome;
  setName(NAME);
  auto& g = graphics();
  g.beginFill(0x000000, 0.45);
  g.drawRect(0, 0, 1280, 768);
  g.endFill();
  g.beginFill(0x000000, 0.15);
  g.drawRoundRect(306, 178, 680, 440, 48);
  g.endFill();
  g.lineStyle(6, kBrown);
  // Drawn after the veil and the shadow, so it covers both. At (300, 164) and 680 by 440 its
  // middle is (640, 384), the middle of the 1280 by 768 veil; the shadow lies 6 to the right and
  // 14 down.
  g.beginFill(kCream);
  g.drawRoundRect(300, 164, 680, 440, 48);
  g.endFill();
  addChild(label(texts.title, 320, 196, 640, 60, 44, "#5B3A29", false));
  addChild(label(texts.message, 340, 272, 600, 96, 30, "#7B4B2A", true));
  // Button positions are centres: rate spans x 340 to 620 and later 660 to 940, which leaves 40
  // between them, and never ends at y = 592, 12 above the panel's lower edge.
  rate_ = button("rate_btn", texts.rateLabel, 480, 440, 280, 96, true, O::Rated);
  later_ = button("later_btn", texts.laterLabel, 800, 440, 280, 96, false, O::Later);
  never_ = button("never_btn", texts.neverLabel, 640, 548, 360, 88, false, O::Declined);
}

void DesktopRatingDialog::showOnStage() { Runtime::current().stage().addChild(self()); }

void DesktopRatingDialog::removeFromStage() {
  // The check lets this be called when the dialog is already off the stage.
  if (parent()) removeFromParent();
}

}  // namespace fry::ext
