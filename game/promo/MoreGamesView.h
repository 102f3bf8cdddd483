#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace fry {
class Clip;
class Node;
class Sprite;
}  // namespace fry

namespace frybloom {

struct GameInfo;

// Draws the more-games screen: the skin, 11 pooled rows recycled two at a time as the list scrolls,
// dragging with a fling, the arrows, taps on a row and the close button.
class MoreGamesView {
 public:
  static constexpr double BTN_H = 128;
  static constexpr double BTN_BORDER_OFFSET = 75;
  static constexpr double BTN_SCROLL_SPD = 36;
  static constexpr double WHEEL_SPEED = 20;  // per notch: the fling then carries the list about a row
  static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8;
  static constexpr int POOLED_ROWS = 11;
  static constexpr int LOADING_FRAMES = 20;
  static constexpr double DESIGN_W = 1280, DESIGN_H = 960;

  using Records = std::function<GameInfo*(std::size_t index)>;
  using Click = std::function<void(const GameInfo&)>;
  MoreGamesView(Records records, Click click);
  ~MoreGamesView();

  void show(fry::Node& container);
  // Keeps the list length and draws every row.
  void redraw(std::size_t count);
  bool visible() const;
  void setVisible(bool v);

  // One frame of the scrolling (the skin's enter-frame runs it while the screen is up).
  void frame();
  // Moves the content by d (positive: up, towards later entries).
  void move(double d);

  // What tests and the bot read.
  double C() const { return c_; }
  double S() const { return s_; }
  int T() const { return t_; }
  double speed() const { return speed_; }
  bool scrolling() const { return scrolling_; }
  fry::Clip& skin() const { return *skin_; }
  const std::vector<std::shared_ptr<fry::Clip>>& rows() const { return rows_; }
  // The design y of a row's top.
  double rowTop(const fry::Clip& row) const;
  fry::Clip* rowOfIndex(int inx) const;

 private:
  void drawRow(fry::Clip& row, int inx);
  void shiftTopToBottom();
  void shiftBottomToTop();
  void setLabels();
  void listenOn(fry::Node& container);
  void placeContainer();

  Records records_;
  Click click_;
  std::shared_ptr<fry::Clip> skin_;
  std::shared_ptr<fry::Sprite> holder_, rowsBox_;
  std::vector<std::shared_ptr<fry::Clip>> rows_;
  std::vector<int> inx_;  // entry index of each row, parallel to rows_
  std::size_t n_ = 0;
  int t_ = 0;
  double c_ = 384, s_ = 512;
  double speed_ = 0, maxSpeed_ = 0, arrowSpeed_ = 0;
  bool pressed_ = false, pressedLast_ = false, scrolling_ = false;
  double lastY_ = 0;
  fry::Clip* hitRow_ = nullptr;
  int loadingFrame_ = 1;
  std::weak_ptr<fry::Node> container_;
  fry::Handle downId_, upId_, wheelId_;
  std::vector<fry::Handle> listening_;
};

}  // namespace frybloom
