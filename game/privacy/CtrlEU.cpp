/*
 * Interprets consent scripts, which set properties, run commands and describe popup forms, and
 * keeps the answers in the _dicVal table. parse applies the top statements and then stores the
 * popup group; makePopup turns one popup of that group into elements, and a per-frame runner
 * executes their onEf commands. Commands flow from parseCmdList through parseCmd to doResult,
 * which may change a value, write a property or leave for another popup, so code that runs
 * commands must expect the element list to change under it. closeForms saves the table, and
 * makeCallbackToServer reports it.
 */
#include "game/privacy/CtrlEU.h"

#include "game/privacy/ScriptNumbers.h"

#include <cmath>

#include "game/privacy/BuiltInScripts.h"
#include "game/privacy/ConsentRequests.h"
#include "game/privacy/PropertyPath.h"
#include "game/privacy/ScriptLog.h"
#include "game/privacy/elements/ElementRegistry.h"
#include "game/privacy/elements/PubEf.h"
#include "game/privacy/elements/PubPopup.h"
#include "runtime/assets/Library.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/net/Json.h"
#include "runtime/store/KeyValueStore.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

namespace ps = popup_script;

namespace {

// Weak, so this pointer never keeps a controller alive; the latest one created wins.
std::weak_ptr<CtrlEU> g_last;

constexpr std::string_view MENU_POPUP = "popup_parents_flag";

// Raises the nesting depth for the life of one command list; refuses past the limit, so a
// script that keeps calling itself (a popup whose onStart shows the same popup, deep if-blocks)
// ends instead of exhausting the stack.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
  // Runs for a refused list too, which keeps the count balanced. The first list runs at depth 1,
  // so exactly MAX_COMMAND_DEPTH nested lists are let through.
  ~DepthGuard() { --_depth; }
  bool tooDeep() const { return _depth > CtrlEU::MAX_COMMAND_DEPTH; }

 private:
  int& _depth;
};

bool onlySeparators(std::string_view s) {
  for (char c : s)
    if (!ps::isTokenSeparator(c) && c != '\n' && c != '\r') return false;
  return true;
}

std::shared_ptr<fry::Clip> createClip(const std::string& symbol) {
  auto& lib = fry::Library::instance();
  if (lib.has(symbol) || lib.hasClass(symbol)) return lib.create(symbol);
  auto clip = fry::make<fry::Clip>();
  clip->setName(symbol);
  return clip;
}

}  // namespace

struct CtrlEU::Private {};

// Initialisation follows the declaration order in the class, so currentYear is copied ahead of the
// move only while it is declared before _hooks.
CtrlEU::CtrlEU(const Private&, Hooks hooks) : currentYear(hooks.currentYear), _hooks(std::move(hooks)) {}

CtrlEU::~CtrlEU() = default;

std::shared_ptr<CtrlEU> CtrlEU::create(Hooks hooks) {
  auto ctrl = fry::make<CtrlEU>(Private{}, std::move(hooks));
  ctrl->setUp();
  g_last = ctrl;
  return ctrl;
}

// The raw pointer carries no ownership: it is null when no controller is alive, and it dangles
// once the last owner lets go.
CtrlEU* CtrlEU::INS() { return g_last.lock().get(); }

void CtrlEU::setUp() {
  setName("CtrlEU");
  defaultSettingsData = std::string(BUILT_IN_SETTINGS_SCRIPT);
  _btnMainPrivacy = createClip("BtnMainPrivacy");
  _btnMainPrivacy->setName("btnMainPrivacy");
  _btnMainPrivacy->setButtonMode(true);
  _btnMainConsent = createClip("BtnMainConsent");
  _btnMainConsent->setName("btnMainConsent");
  _btnMainConsent->setButtonMode(true);
  // A scaleX of 0 is the hidden state of this button; a script shows it by giving it another
  // scale.
  _btnMainConsent->setScaleX(0);
  listen(*_btnMainPrivacy, fry::ev::MOUSE_DOWN, [this](fry::Event&) {
    if (_hooks.openPrivacy) _hooks.openPrivacy();
  });
  listen(*_btnMainConsent, fry::ev::MOUSE_DOWN, [this](fry::Event&) { openFromMenu(); });
  if (fry::Library::instance().has("McBgCover")) {
    _shade = fry::Library::instance().create("McBgCover");
  } else {
    auto shade = fry::make<fry::Sprite>();
    shade->graphics().beginFill(0x3A2418, 0.6);
    shade->graphics().drawRect(-800, -480, 1600, 960);
    _shade = shade;
  }
  _shade->setName("bgCover");
  _curPopUp = fry::make<PubPopup>();
  _curPopUp->setName("curPopUp");
  // Scripts reach the popup clip itself under the handle "this"; removeCurrentPopup registers it
  // again after clearing the list.
  _elements.emplace_back("this", _curPopUp);
  if (_hooks.readStore) readConsentStore();
}

fry::store::KeyValueStore* CtrlEU::store() const { return _hooks.store ? &_hooks.store() : nullptr; }

void CtrlEU::readConsentStore() {
  fry::store::KeyValueStore* s = store();
  if (!s) return;
  if (auto script = s->get("defaultSettingsData"); script && script->is_string() && !script->get<std::string>().empty())
    defaultSettingsData = script->get<std::string>();
  if (auto level = s->get("level")) _dicVal.assignJson(*level);
}

void CtrlEU::save() {
  fry::store::KeyValueStore* s = store();
  if (!s) return;
  // A store that cannot be written says so itself, once, not at every save.
  (void)s->put("level", _dicVal.toJson());
}

// With checkDue set, a report goes out only while int_callback is the number 1. Success sets it to
// 0 and saves, so the report is not due again; a failure leaves it at 1 for a later call.
void CtrlEU::makeCallbackToServer(bool checkDue) {
  if (checkDue && !(getVal("int_callback").isNumber() && getVal("int_callback").toNumber() == 1)) return;
  if (!_hooks.httpGet) return;
  // Finished reports leave the list here, so it never grows past the ones in flight.
  std::erase_if(_reports, [](const auto& r) { return !r->pending(); });
  std::weak_ptr<CtrlEU> self = std::static_pointer_cast<CtrlEU>(shared_from_this());
  _reports.push_back(_hooks.httpGet(reportUrl(_hooks.consentBase, _dicVal), [self](HttpTextAnswer answer) {
    auto c = self.lock();
    if (!c) return;
    if (!answer.ok) {
      fry::debugLog("[PrivacyPolicy] consent report failed: " + answer.error);
      return;
    }
    c->setVal("int_callback", 0);
    c->save();
  }));
}

std::size_t CtrlEU::pendingReports() const {
  std::size_t n = 0;
  for (const auto& r : _reports) n += r->pending() ? 1 : 0;
  return n;
}

// Searches from the newest entry back. The result is not owned, so a caller that goes on to run
// commands has to hold the node, as doResult does.
fry::Node* CtrlEU::element(std::string_view handle) const {
  for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
    if (it->first == handle) return it->second.get();
  return nullptr;
}

std::optional<GlobalValue> CtrlEU::scriptGet(std::string_view name) {
  if (name == "aspectStageWH") return aspectStageWH;
  return std::nullopt;
}

// True means the name is known, not that the value was taken: one that scriptNumber refuses leaves
// aspectStageWH as it was.
bool CtrlEU::scriptSet(std::string_view name, const GlobalValue& value) {
  if (name == "aspectStageWH") {
    if (auto v = scriptNumber(value, NumberUse::Ratio)) aspectStageWH = *v;
    return true;
  }
  return false;
}

fry::Node* CtrlEU::scriptPart(std::string_view name) {
  if (name == "btnMainConsent") return _btnMainConsent.get();
  if (name == "btnMainPrivacy") return _btnMainPrivacy.get();
  if (name == "curPopUp") return _curPopUp.get();
  return nullptr;
}

// --- parsing

void CtrlEU::parse(std::string_view script) {
  // Our own copy: the script may be the settings script that this parse replaces, and
  // commands may replace it again while it runs.
  const std::string text(script);
  // While nobody has answered, the incoming script also becomes the settings script and is stored.
  // Once int_agree has a value, parsing leaves the stored script alone.
  if (getVal("int_agree").isNull()) {
    defaultSettingsData = text;
    if (fry::store::KeyValueStore* s = store()) (void)s->put("defaultSettingsData", defaultSettingsData);
  }
  _parsed = true;
  // The group comes after the start commands: whether the settings button can open anything is
  // known once this script is through.
  struct Through {
    CtrlEU& c;
    // Runs on every way out of parse, the early returns included. Until then closeForms skips the
    // button check, because a goto=game in onStart comes before the new group is known.
    ~Through() {
      c._startingScript = false;
      c.hideMenuButtonWithNothingToOpen();
    }
  } through{*this};
  _startingScript = true;
  ps::ScriptParts parts = ps::splitScript(text);
  // Pairs take effect in the order written. In the built-in settings script the button is first
  // scaled to 0, then onStart closes the forms.
  for (const ps::Keyed& pair : ps::parsePrm(parts.top)) {
    if (pair.key == "onStart") {
      parseCmdList(pair.body);
    } else if (!writePath(this, pair.key, GlobalValue(pair.body))) {
      logCtrlEU("mainParse: no parameter in element ''->" + logExcerpt(parts.group, std::string::npos) + " " +
                logExcerpt(pair.key));
    }
  }
  // Comes after the top pairs, so an aspectStageWH or popup scale set by this script is already
  // counted.
  screenSizeStretch();
  // A script without a group leaves the earlier _group in place.
  if (parts.group.size() < 2) return;
  std::vector<ps::Keyed> blocks = ps::parseObj(parts.group);
  if (blocks.empty()) {
    logCtrlEU("mainParse: no popup group block in " + logExcerpt(parts.group));
    return;
  }
  _group = ps::parseObj(blocks.front().body);
  // With an answer present the group is only kept for the settings button; otherwise its first
  // popup opens at once.
  if (!getVal("int_agree").isNull()) return;
  if (!_group.empty()) makePopup(_group.front().key);
}

void CtrlEU::screenSizeStretch() {
  auto [w, h] = _hooks.screenSize ? _hooks.screenSize() : std::pair<double, double>{1280, 768};
  // An unusable screen size gives a quotient of 1 below, so nothing is stretched. With
  // aspectStageWH at 1.6, a 1600 by 800 screen has ratio 2, and a scaleY of 1 gives a scaleX of
  // 0.8.
  double ratio = (w > 0 && h > 0) ? w / h : aspectStageWH;
  double size = _hooks.popupSize ? _hooks.popupSize() : 1.0;
  if (!std::isfinite(size) || size <= 0) size = 1;
  _curPopUp->setScaleY(_curPopUp->scaleY() * size);
  _curPopUp->setScaleX(_curPopUp->scaleY() * (aspectStageWH / ratio));
  _curPopUp->setX(_curPopUp->x() * _curPopUp->scaleX());
}

// --- popups

void CtrlEU::gotoPopup(std::string_view name) {
  // The names "game" and "privacy" are reserved here, so goto cannot reach popups called that.
  // Opening the privacy page leaves the current popup standing.
  if (name == "game") closeForms();
  else if (name == "privacy") {
    if (_hooks.openPrivacy) _hooks.openPrivacy();
  } else makePopup(name);
}

bool CtrlEU::canOpenFromMenu() const {
  if (!_parsed) return false;
  for (const auto& popup : _group)
    if (popup.key == MENU_POPUP) return true;
  return false;
}

void CtrlEU::hideMenuButtonWithNothingToOpen() {
  if (_btnMainConsent->scaleX() == 0 || canOpenFromMenu()) return;
  // A button that does nothing would leave a parent pressing it in vain.
  fry::debugLog("[PrivacyPolicy] the consent settings have no form to open; the button is hidden");
  _btnMainConsent->setScaleX(0);
}

void CtrlEU::openFromMenu() {
  if (!canOpenFromMenu()) {
    hideMenuButtonWithNothingToOpen();
    return;
  }
  setVal("int_from_menu", 1);
  // Only the first press takes the copy. A second press while the forms are open would otherwise
  // record half-made changes as the answers to return to.
  if (!_menuWatch.active()) {
    _menuAnswers = _dicVal;
    _menuButtonScale = _btnMainConsent->scaleX();
  }
  makePopup(MENU_POPUP);
  // The onStart of the popup may already have closed the forms, and then there is nothing to
  // watch.
  if (formsShown()) watchMenuForms();
}

// The one wait allowed is a form a parent can answer: forms that show nothing to press, or move
// on every frame, would otherwise cover the game for ever.
void CtrlEU::watchMenuForms() {
  if (_menuWatch.active()) return;
  _menuQuietSince = fry::Runtime::current().now();
  _menuWatch = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { menuFormsStep(); });
}

void CtrlEU::menuFormsStep() {
  if (!formsShown()) {
    _menuWatch.cancel();
    return;
  }
  const double now = fry::Runtime::current().now();
  // Each frame with something to answer restarts the clock, so only an unbroken quiet stretch
  // reaches the limit.
  if (awaitsPlayer()) {
    _menuQuietSince = now;
    return;
  }
  if (now - _menuQuietSince < MENU_STALL_SECONDS * 1000) return;
  _menuWatch.cancel();
  fry::debugLog("[PrivacyPolicy] the consent settings offered nothing to answer for " +
                std::to_string(static_cast<int>(MENU_STALL_SECONDS)) + " s; closed, the stored answers kept");
  // Nobody finished these forms: what they changed and did not save does not stand, and no
  // default replaces a parent's answers.
  _dicVal = _menuAnswers;
  setVal("int_from_menu", 1);
  // The values and the scale go back before closeForms, because closeForms writes the table to the
  // store and may then hide the button.
  _btnMainConsent->setScaleX(_menuButtonScale);
  closeForms();
}

bool CtrlEU::awaitsPlayer() const {
  // _framesShown returns to 0 with each new popup, so forms that replace one another before
  // SETTLED_FRAMES frames never count as waiting for the player.
  if (!formsShown() || !stage() || _framesShown < SETTLED_FRAMES) return false;
  const fry::Rect screen{0, 0, stage()->stageWidth(), stage()->stageHeight()};
  for (const auto& n : _created) {
    auto* el = dynamic_cast<PubEf*>(n.get());
    if (!el || !el->offersInput() || !el->stage()) continue;
    bool shown = el->mouseEnabled();
    // The element and all its ancestors must be visible, and each ancestor must let the mouse
    // through to its children; one hidden parent is enough to rule it out.
    for (const fry::Node* p = el; p && shown; p = p->parent()) shown = p->visible() && (p == el || p->mouseChildren());
    if (shown && el->getBounds(nullptr).intersects(screen)) return true;
  }
  return false;
}

void CtrlEU::removeCurrentPopup() {
  // Tells a makePopup still busy further up the call stack that its popup is gone.
  ++_popupGeneration;
  _framesShown = 0;
  std::vector<std::shared_ptr<fry::Node>> created;
  // Swapping first leaves _created empty while the elements are disposed, and the local list holds
  // them until the end.
  created.swap(_created);
  for (auto& n : created)
    if (auto* el = dynamic_cast<IPopupElement*>(n.get())) el->dispose();
  _elements.clear();
  _elements.emplace_back("this", _curPopUp);
  _curPopUp->dispose();
}

void CtrlEU::makePopup(std::string_view name) {
  if (!_parsed) {
    logCtrlEU("makePopup: nothing parsed yet, no popup " + logExcerpt(name));
    return;
  }
  if (_group.empty()) {
    logCtrlEU("makePopup: no popup group, no popup " + logExcerpt(name));
    return;
  }
  if (fry::Node* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
  // The shade goes in before the popup so that it lies beneath the form and above the rest.
  addChild(_shade);
  addChild(_curPopUp);
  installRunner();
  removeCurrentPopup();
  // Read after the removal above has raised it. If it is 5 here and an onStart opens another
  // popup, it becomes 6 and the loop below stops before adding old elements to the new form.
  const unsigned generation = _popupGeneration;

  const ps::Keyed* body = nullptr;
  for (const auto& popup : _group)
    if (popup.key == name) {
      body = &popup;
      break;
    }
  if (!body) {
    logCtrlEU("findBody >> no key in arr " + logExcerpt(name));
    return;
  }
  if (_hooks.traceEveryForm && _hooks.traceEveryForm()) {
    fry::debugLog("\tform " + logExcerpt(name) + ":");
    for (const auto& [key, value] : _dicVal.entries()) fry::debugLog("\t" + logExcerpt(key) + " = " + logExcerpt(value.text()));
  }
  // The group may be replaced by a command while this popup is built: work on a copy.
  const std::vector<ps::Keyed> blocks = ps::parseObj(body->body);
  for (const ps::Keyed& block : blocks) {
    std::shared_ptr<PubEf> el = ElementRegistry::instance().create(block.key);
    if (!el) {
      logCtrlEU("makePopup: no element kind for '" + logExcerpt(block.key) + "'");
      continue;
    }
    el->setName(block.key);
    // The element is attached and registered before its properties are written, so its own onStart
    // can already address it by name.
    _curPopUp->addChild(el);
    _created.push_back(el);
    // When two blocks share a name, the handle goes to the later one; the earlier element stays on
    // display and is still disposed through _created.
    std::erase_if(_elements, [&](const auto& e) { return e.first == block.key; });
    _elements.emplace_back(block.key, el);
    for (const ps::Keyed& pair : ps::parsePrm(block.body)) {
      if (!writePath(el.get(), pair.key, GlobalValue(pair.body)))
        logCtrlEU("no parameter in element '" + logExcerpt(block.key) + "'->" + logExcerpt(pair.key));
      // An onStart may have left this popup (goto): stop building the old one.
      if (generation != _popupGeneration) return;
    }
  }
}

void CtrlEU::closeForms() {
  ++_formsClosedCount;
  // Null means no report was decided on, so one becomes due. A 0 set by a script, as the fallback
  // script does, stays and keeps the report from being due.
  if (getVal("int_callback").isNull()) setVal("int_callback", 1);
  // Saving comes before the hook, so whoever is told that the forms closed finds the answers
  // already handed to the store.
  save();
  if (_hooks.formsClosed) _hooks.formsClosed();
  removeRunner();
  removeCurrentPopup();
  if (_shade->parent() == this) removeChild(_shade.get());
  if (!_startingScript) hideMenuButtonWithNothingToOpen();
}

// --- per-frame runner

void CtrlEU::installRunner() {
  // Moving from popup to popup comes through here again; a second listener would run every onEf
  // twice a frame.
  if (_runner.active()) return;
  _runner = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { runEnterFrame(); });
}

void CtrlEU::removeRunner() {
  if (!_runner.active()) return;
  _runner.cancel();
}

void CtrlEU::runEnterFrame() {
  ++_framesShown;
  // Commands may rebuild _elements during the walk. The copy keeps its nodes alive, and elements
  // added meanwhile first run on the next frame.
  auto snapshot = _elements;
  for (const auto& [handle, node] : snapshot) {
    bool stillThere = false;
    for (const auto& e : _elements)
      if (e.second == node) {
        stillThere = true;
        break;
      }
    if (!stillThere) continue;
    auto* framable = dynamic_cast<IPopupEnterFramable*>(node.get());
    if (!framable || framable->onEf().empty()) continue;
    // Copied because a command may overwrite the onEf text it is being run from.
    std::string commands = framable->onEf();
    parseCmdList(commands);
  }
}

// --- commands

void CtrlEU::parseCmdList(std::string_view commands) {
  // Each piece of a longer list is parsed one level deeper. In "a=1;if(x==1)[b=2;c=3;]" the list
  // is at depth 1, the if at 2, its body at 3 and b=2 at 4, so an if with several commands costs
  // two levels.
  DepthGuard guard(_depth);
  if (guard.tooDeep()) {
    logCtrlEU("parseCmdList: commands nested too deep, stopped at " + logExcerpt(commands));
    return;
  }
  bool unclosed = false;
  std::vector<std::string_view> pieces = ps::cutCommandList(commands, &unclosed);
  if (unclosed) {
    // The whole pieces before the open bracket still run; the rest is dropped.
    logCtrlEU("parseCmdList: unclosed '[' in " + logExcerpt(commands));
    for (std::string_view piece : pieces) parseCmdList(piece);
    return;
  }
  if (pieces.size() == 1) {
    parseCmd(commands);
    return;
  }
  for (std::string_view piece : pieces) parseCmdList(piece);
}

void CtrlEU::parseCmd(std::string_view command) {
  if (command.find('[') == std::string_view::npos) {
    doResult(command);
    return;
  }
  ps::IfBlock block;
  switch (ps::splitIfBlock(command, block)) {
    case ps::IfProblem::None:
      // A false condition drops the body silently; the bracket form has no else branch.
      if (evaluateCondition(block.condition)) parseCmdList(block.body);
      return;
    case ps::IfProblem::NoIf:
      logCtrlEU("parseCmd: bracket block without if in " + logExcerpt(command));
      return;
    case ps::IfProblem::UnclosedBracket:
      logCtrlEU("parseCmd: unclosed '[' in " + logExcerpt(command));
      return;
    case ps::IfProblem::NoCondition:
      logCtrlEU("parseCmd: if without a condition in " + logExcerpt(command));
      return;
    case ps::IfProblem::UnclosedParenthesis:
      logCtrlEU("parseCmd: unclosed '(' in " + logExcerpt(command));
      return;
  }
}

bool CtrlEU::evaluateCondition(std::string_view condition) {
  auto c = ps::splitCondition(condition);
  if (!c) {
    logCtrlEU("parseCmd: no comparison in condition '" + logExcerpt(condition) + "'");
    return false;
  }
  GlobalValue left = valueOf(c->left), right = valueOf(c->right);
  // Equality compares texts, while the ordering operators turn both sides into numbers, so 10 > 9
  // holds although "10" sorts before "9" as text.
  if (c->op == "==") return left.text() == right.text();
  if (c->op == "!=") return left.text() != right.text();
  double a = left.toNumber(), b = right.toNumber();
  if (c->op == ">=") return a >= b;
  if (c->op == "<=") return a <= b;
  if (c->op == ">") return a > b;
  return a < b;
}

// The order of the tests decides the meaning. A leading digit or dot makes a number, so 1.5 is no
// element path; str_a.b is the text "a.b", since the prefix is tested before the dot; cmd_save
// becomes the command "save;". A bare word names a global value, so literal text needs str_.
GlobalValue CtrlEU::valueOf(std::string_view token) const {
  if (token == "true") return true;
  if (token == "false") return false;
  if (token.empty()) return {};
  char first = token.front();
  if ((first >= '0' && first <= '9') || first == '.') return readNumber(token);
  if (token.starts_with("str_")) return token.substr(4);
  if (token.starts_with("cmd_")) return std::string(token.substr(4)) + ";";
  if (std::size_t dot = token.find('.'); dot != std::string_view::npos) {
    fry::Node* el = element(token.substr(0, dot));
    // An unknown handle reads as an empty value and is not logged.
    return el ? readPath(el, token.substr(dot + 1)) : GlobalValue();
  }
  return getVal(token);
}

void CtrlEU::doResult(std::string_view command) {
  auto st = ps::splitStatement(command);
  if (!st) {
    // Leftover separators between or after commands are normal and pass without a log line.
    if (!onlySeparators(command)) logCtrlEU("doResult: no '=' in '" + logExcerpt(command) + "'");
    return;
  }
  const std::string& left = st->left;
  const std::string& right = st->right;
  if (left == "save") {
    save();
    // What the settings forms saved is a parent's answer and stands if they get stuck later.
    if (_menuWatch.active()) _menuAnswers = _dicVal;
  } else if (left == "goto") {
    gotoPopup(right);
  } else if (left == "tr") {
    fry::debugLog("\t" + logExcerpt(right) + " = " + logExcerpt(valueOf(right).text()));
  } else if (left == "btnMainConsent") {
    // The right side is read directly as a number, so the name of a global value is not looked up
    // here. A scale that clampScriptNumber refuses becomes 0, which hides the button.
    double scale = clampScriptNumber(readNumber(right), NumberUse::Scale).value_or(0);
    _btnMainConsent->setScaleX(scale);
    setVal("int_btn_consent", scale);
  } else if (std::size_t dot = left.find('.'); dot != std::string::npos) {
    std::string_view handle = std::string_view(left).substr(0, dot);
    std::string_view path = std::string_view(left).substr(dot + 1);
    GlobalValue value = valueOf(right);
    if (fry::Node* el = element(handle)) {
      // Hold it: the write may run commands that remove it.
      auto keep = el->self();
      if (!writePath(el, path, value))
        logCtrlEU("doResult: no parameter in element '" + logExcerpt(handle) + "'->" + logExcerpt(path));
    } else {
      // Without such an element the part after the dot is taken as a global name: with no element
      // "form", form.int_age=5 sets int_age to 5.
      setVal(path, value);
    }
  } else {
    setVal(left, valueOf(right));
  }
}

}  // namespace frybloom
