#include "game/shell/DictionaryLabel.h"

#include "game/shell/MainApp.h"
#include "game/shell/ShellText.h"

namespace frybloom {

void whenOnStage(fry::Node& node, std::function<void()> fn) {
  if (node.stage()) {
    fn();
    return;
  }
  auto waiting = std::make_shared<fry::ListenerId>(0);
  fry::Node* raw = &node;
  *waiting = node.on(
      fry::ev::ADDED_TO_STAGE,
      [raw, waiting, fn = std::move(fn)](fry::Event& e) {
        if (e.target() != raw) return;
        raw->off(*waiting);
        fn();
      },
      fry::ownedBy(node.weak()));
}

void DictionaryLabel::onBuilt() {
  addFrameScript(1, [this] {
    if (fry::Node* txt = getChildByName("txt")) txt->setMouseEnabled(false);
    // The root is reached through the display ancestry, which exists once the label is on the stage.
    whenOnStage(*this, [this] { writeLabel(); });
  });
}

void DictionaryLabel::writeLabel() {
  fry::Node* txt = getChildByName("txt");
  if (!txt) return;
  if (MainApp* root = MainApp::of(*this)) root->locTx(txt, key_, 2, true, "caseUp");
  else ShellText::locText(txt, key_, 2, true, "caseUp");
}

}  // namespace frybloom
