#include "game/shell/DictionaryLabel.h"

#include "game/shell/MainApp.h"
#include "game/shell/ShellText.h"

namespace frybloom {

void DictionaryLabel::onBuilt() {
  addFrameScript(1, [this] {
    if (fry::Node* txt = getChildByName("txt")) txt->setMouseEnabled(false);
    // The root is reached through the display ancestry, which exists once the label is on the stage.
    whenOnStage([this] { writeLabel(); });
  });
}

void DictionaryLabel::writeLabel() {
  fry::Node* txt = getChildByName("txt");
  if (!txt) return;
  if (MainApp* root = MainApp::of(*this)) root->locTx(txt, key_, 2, true, "caseUp");
  else ShellText::locText(txt, key_, 2, true, "caseUp");
}

}  // namespace frybloom
