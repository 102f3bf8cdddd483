#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"

namespace fry {
class Clip;
class Node;
class Stage;
}  // namespace fry

namespace fry::autoplay {

// One look at the screen, the way a child (or, for the forms, a parent) sees it: what covers the game,
// where the arrow points, what follows the finger, which buttons stand ready. Built from the display tree
// alone, once a frame.
struct Look {
  Clip* root = nullptr;
  const Node* scene = nullptr;
  std::string sceneName;

  // Something covers the game and wants an answer (topmost first); `cover` names it for messages.
  std::string cover;
  const Node* coverButton = nullptr;  // what to press to answer it
  const Node* popup = nullptr;        // a consent form (answered by ParentAnswers)
  // A way out of the game shown on the cover: a more-games row, a banner icon in the leave dialog.
  const Node* coverLink = nullptr;
  // Something covers the game and goes away by itself: a fade, a loading screen, an advert loading.
  std::string waitingFor;

  // The arrow and what it points at.
  const Node* arrow = nullptr;
  Point tip;
  const Node* target = nullptr;  // the touchable node under the arrow's tip
  Point targetPoint;             // where on it to touch
  std::string targetName;        // the part as a child would name it (the bowl, not the milk in it)
  // Something follows the finger.
  const Node* carried = nullptr;
  // The next button, once it stands fully on the screen.
  const Node* next = nullptr;
  // Stroke areas to draw in (the parts of the area when it has several, only one of them armed), a
  // rubbing hint.
  const Node* strokeArea = nullptr;
  std::vector<const Node*> strokeAreas;
  const Node* rubHint = nullptr;
  const Node* rubOver = nullptr;  // what the hint asks to rub (the basin)
  // A guide line to cut along: the centres of its markers m1, m2, … in order (empty when none shows).
  std::vector<Point> cutMarkers;
  // A whisk in the bowl that waits to be stirred round (its ring is shown).
  const Node* whisk = nullptr;
  // The decoration step: its panel of glazes, toppings and stickers and the plate of donuts.
  const Node* decorPanel = nullptr;
  const Node* plate = nullptr;
  // Buttons of the start page, the recipe choice and the show page that stand ready.
  const Node* play = nullptr;
  const Node* card1 = nullptr;
  const Node* card2 = nullptr;
  const Node* switchRecipe = nullptr;

  // A text that changes whenever the game moves on (scene, arrow, frames of the scene's parts...), but not
  // when only the finger moves.
  std::string progressKey;
  // One line for messages: scene and state.
  std::string describe() const;
};

// `finger` is where the bot's pointer is; the carried clip sits there.
Look look(Stage& stage, Point finger);

// A point on `n` where a touch lands on `n` (or inside it), nearest its centre; nothing when it is covered.
std::optional<Point> touchPointOn(Stage& stage, const Node& n);

}  // namespace fry::autoplay
