/*
 * Holds the language table and the layout of placed texts, and rewrites those texts when the
 * language changes. changeLang fills the dictionary and redraws; locText looks up a key, applies
 * the case and passes the text to writeInArea, which shrinks it until it fits. Two record lists
 * keep the layout a field had when first met, and later calls follow the record, not the field's
 * present, perhaps already shrunk state. Records and remembered fits are found by the address of
 * the field's handle, so a field must keep one handle.
 */
#include "game/localization/LocalizationCore.h"

#include <algorithm>
#include <cmath>

#include "game/localization/LanguageChoice.h"
#include "game/localization/LanguageFileResource.h"
#include "game/localization/LocalizationLog.h"
#include "game/localization/TextFieldLocField.h"
#include "runtime/base/Utf8.h"

namespace frybloom {
namespace {

constexpr int MAX_FIT_ATTEMPTS = 100;
// Marks lines as not yet counted. It is above the 999 that clampLines allows, so with a clamped
// limit fitLoop makes at least one pass and sets the new text.
constexpr int UNFITTED_LINE_COUNT = 10000;
// Also above 999, so a cut word breaks a clamped limit and forces a smaller size: the first break
// gives 2 lines, the cut makes it 1002.
constexpr int CUT_WORD_PENALTY = 1000;
constexpr double FIT_MARGIN = 5;
constexpr double DEFAULT_START_SIZE = 30;

int clampLines(int maxLine) { return std::clamp(maxLine, 1, 999); }

// Fields shown squeezed to 75 % or 80 % of their height measure a little narrow.
double widthFactorFor(double ratio) {
  // Rounding lets a ratio such as 0.7999 count as 80.
  const long percent = std::lround(ratio * 100);
  return percent == 75 || percent == 80 ? 1.1 : 1.0;
}

// The margin is added after the factor: text 180 wide in a field of 200 fits at factor 1 (185) but
// not at 1.1 (203).
bool overflows(const LocField& field, int lines, int maxLine, double widthFactor, double w, double h) {
  return lines > maxLine || field.textHeight() + FIT_MARGIN > h ||
         field.textWidth() * widthFactor + FIT_MARGIN > w;
}

}  // namespace

LocalizationCore::LocalizationCore(LocalizationServices services) : _services(std::move(services)) {}
LocalizationCore::~LocalizationCore() = default;

// Null until a language is selected. The pointer leads into _languages, so it must not be kept
// across addLanguage, which may move the entries.
const LocLanguage* LocalizationCore::currentLanguage() const {
  return _current ? &_languages[*_current] : nullptr;
}

int LocalizationCore::languageSizeCorrection() const {
  const LocLanguage* language = currentLanguage();
  if (language == nullptr) return 0;
  if (language->shortCode == "SV") return -2;
  if (language->shortCode == "FR" || language->shortCode == "PL") return -1;
  return 0;
}

std::string LocalizationCore::applyCase(std::string_view text, std::string_view option) const {
  return applyGameTextCase(text, option);
}

LocalizationCore::TextRecord* LocalizationCore::findText(const LocField* field) {
  const auto found = std::find_if(_textList.begin(), _textList.end(),
                                  [field](const TextRecord& r) { return r.field.get() == field; });
  return found == _textList.end() ? nullptr : &*found;
}

LocalizationCore::AreaRecord* LocalizationCore::findArea(const LocField* field) {
  const auto found = std::find_if(_areaList.begin(), _areaList.end(),
                                  [field](const AreaRecord& r) { return r.field.get() == field; });
  return found == _areaList.end() ? nullptr : &*found;
}

void LocalizationCore::removeFromAreaList(const LocField* field) {
  std::erase_if(_areaList, [field](const AreaRecord& r) { return r.field.get() == field; });
}

// A field that went with its scene cannot be redrawn; forget it.
void LocalizationCore::dropDeadFields() {
  std::erase_if(_textList, [](const TextRecord& r) { return !r.field->alive(); });
  std::erase_if(_areaList, [](const AreaRecord& r) { return !r.field->alive(); });
  std::erase_if(_runtimeFields, [](const auto& f) { return !f->alive(); });
  std::erase_if(_lastFits, [](const auto& entry) {
    const auto field = entry.second.field.lock();
    return !field || !field->alive();
  });
}

// A second handle for the same field would find no record and start one from the shrunk font and
// shifted position, hence the search before creating.
LocalizationCore::FieldPtr LocalizationCore::fieldFor(fry::TextField& field) {
  for (const auto& known : _runtimeFields) {
    if (known->isFor(field)) return known;
  }
  // A new field may sit where a dead one was; the dead one's records go.
  dropDeadFields();
  _runtimeFields.push_back(std::make_shared<TextFieldLocField>(field));
  return _runtimeFields.back();
}

void LocalizationCore::locText(fry::TextField& field, std::string_view key, int maxLine, bool setY,
                               std::string_view toCase, bool toCenter) {
  locText(fieldFor(field), key, maxLine, setY, toCase, toCenter);
}

void LocalizationCore::lcTxt(fry::TextField& field, std::string_view key, int maxLine, std::string_view toCase) {
  lcTxt(fieldFor(field), key, maxLine, toCase);
}

void LocalizationCore::writeInArea(fry::TextField& field, std::string_view text, int maxLine, double size,
                                   bool reCenter, bool reg, bool fromDic) {
  writeInArea(fieldFor(field), text, maxLine, size, reCenter, reg, fromDic);
}

void LocalizationCore::centreOn(LocField& field, double centreLine) const {
  field.setY(-2 + centreLine - field.textHeight() * field.screenScaleRatio() / 2);
}

void LocalizationCore::locText(const FieldPtr& field, std::string_view key, int maxLine, bool setY,
                               std::string_view toCase, bool toCenter) {
  if (!_current || !field || !field->alive()) return;
  // writeInArea adds one more and fitLoop takes one off before its first try, so a field of size
  // 20 is first tried at 21.
  const double startSize = field->fontSize() + 1;
  // A field's first call fixes its key and layout; later calls only redraw it
  // with the recorded ones. The first call records even with setY off, or a
  // language change would show the field as a missing key.
  (void)setY;
  TextRecord* record = findText(field.get());
  if (record == nullptr) {
    // The centre line is taken before the text is placed; measured again after each move of y, it
    // would drift.
    _textList.push_back({field, std::string{key}, field->y() + field->height() / 2, clampLines(maxLine),
                         std::string{toCase}, startSize, toCenter});
    record = &_textList.back();
  }
  const TextRecord layout = *record;

  std::string text = getTxt(layout.key).value_or("");
  // A key found neither here nor in the reserve shows up on screen between exclamation marks. The
  // case option is applied to this text too.
  if (text.empty()) text = "!!!" + layout.key + "!!!";
  text = applyCase(text, layout.toCase);
  writeInArea(field, text, layout.maxLine, layout.startSize, false, false, true);
  if (layout.toCenter) centreOn(*field, layout.centreLine);
}

void LocalizationCore::lcTxt(const FieldPtr& field, std::string_view key, int maxLine, std::string_view toCase) {
  locText(field, key, maxLine, true, toCase, true);
}

void LocalizationCore::writeInArea(const FieldPtr& field, std::string_view text, int maxLine, double size,
                                   bool reCenter, bool reg, bool fromDic) {
  if (!field || !field->alive()) return;
  // Read before setBold, so that this call's own changes cannot pass for someone else's.
  const std::optional<std::uint64_t> untouchedSince = field->revision();
  field->setBold(true);
  const double w = std::trunc(field->width());
  const double h = std::trunc(field->height());
  double centreLine = field->y() + field->height() / 2;

  AreaRecord* record = findArea(field.get());
  bool fresh = false;
  // One above the wanted size, since fitLoop steps down before it measures: a field of size 20
  // starts at 21 and is first tried at 20.
  double s = (size == -1 ? field->fontSize() : size) + 1;
  if (record == nullptr && !fromDic) {
    // A field met for the first time takes this call's layout, register flag or not.
    _areaList.push_back({field, std::string{text}, centreLine, clampLines(maxLine), s, reCenter});
    record = &_areaList.back();
    fresh = true;
  } else {
    // From here on reg is true only for a record made by this very call; an existing layout is not
    // overwritten.
    reg = false;
  }

  if (reg) {
    record->startSize = s;
  } else if (record != nullptr && !fresh) {
    // The recorded layout replaces the arguments, whatever the caller passed.
    centreLine = record->centreLine;
    maxLine = record->maxLine;
    s = record->startSize;
    reCenter = record->reCenter;
  }
  if (s < 0) s = DEFAULT_START_SIZE;

  const FitInput input{std::string{text}, s, maxLine, w, h, widthFactorFor(field->screenScaleRatio())};
  // A field that nobody touched since its last fit, given the same again,
  // would end where it ended: only the language's correction may differ.
  const LastFit* last = lastFitOf(*field);
  // The shortcut needs a known, unchanged revision and equal input; otherwise the whole loop runs
  // again.
  const double fitted = last != nullptr && untouchedSince && *untouchedSince == last->revision && last->input == input
                            ? last->fittedSize
                            : fitLoop(*field, input);
  // A fit of 20 is shown at 18 in SV. The size remembered below stays uncorrected, or each reuse
  // would subtract the correction again.
  field->setFontSize(fitted + languageSizeCorrection());
  rememberFit(field, input, fitted);

  if (reg) {
    record->text = std::string{text};
    record->centreLine = centreLine;
    record->maxLine = clampLines(maxLine);
    record->reCenter = reCenter;
  }
  if (reCenter) centreOn(*field, centreLine);
}

double LocalizationCore::fitLoop(LocField& field, const FitInput& input) {
  double s = input.startSize;
  int lines = UNFITTED_LINE_COUNT;
  int attempts = 0;
  while (overflows(field, lines, input.maxLine, input.widthFactor, input.width, input.height)) {
    // claclLen leaves its line breaks, or a partial text, in the field, so every try must start
    // from the whole text.
    field.setText(input.text);
    if (++attempts > MAX_FIT_ATTEMPTS) break;  // leave it unbroken at the last size tried
    s -= 1;
    field.setFontSize(s);
    lines = claclLen(field, input.widthFactor, input.maxLine);
  }
  return field.fontSize();
}

const LocalizationCore::LastFit* LocalizationCore::lastFitOf(const LocField& field) const {
  const auto found = _lastFits.find(&field);
  // A later field may get the same address as a dead one; the weak pointer tells whether the entry
  // belongs to this object.
  if (found == _lastFits.end() || found->second.field.lock().get() != &field) return nullptr;
  return &found->second;
}

void LocalizationCore::rememberFit(const FieldPtr& field, const FitInput& input, double fittedSize) {
  const std::optional<std::uint64_t> revision = field->revision();
  // Without a revision there is no telling whether the field was touched, so nothing is kept and
  // it is fitted in full each time.
  if (!revision) return;
  _lastFits.insert_or_assign(field.get(), LastFit{field, input, *revision, fittedSize});
}

int LocalizationCore::claclLen(LocField& field, double widthFactor, int enoughAbove) {
  int lines = 1;
  if (lines > enoughAbove) return lines;
  const std::string text = field.text();
  const double w = field.width();
  // No margin here: text 197 wide in 200 counts as one line, yet overflows() still refuses it
  // (202) and a smaller size follows.
  if (field.textWidth() * widthFactor <= w) return lines;
  // Badly formed UTF-8 may not come back the same from decoding, and then its width may differ;
  // the comparison below keeps such text from the early return.
  const std::u32string chars = fry::utf8::decode(text);
  // The rebuild breaks at least once: at the latest its last step measures
  // the whole text again.
  if (lines + 1 > enoughAbove && fry::utf8::encode(chars) == text) return lines + 1;

  std::u32string built;
  for (const char32_t c : chars) {
    built.push_back(c);
    field.setText(fry::utf8::encode(built));
    if (field.textWidth() * widthFactor > w) {
      ++lines;
      // When "more gam" is just too wide, its last space becomes the break and the next line goes
      // on from "gam".
      const std::size_t space = built.rfind(U' ');
      if (space != std::u32string::npos) {
        built[space] = U'\n';
      } else {
        built.back() = U'\n';  // no place to break: the letter is lost and a smaller size is tried
        lines += CUT_WORD_PENALTY;
      }
      field.setText(fry::utf8::encode(built));
      if (lines > enoughAbove) return lines;
    }
  }
  return lines;
}

void LocalizationCore::redrawTextFieldsText() {
  dropDeadFields();
  // Work on a copy: a redraw may register fields.
  const std::vector<TextRecord> records = _textList;
  // The empty key and zero lines are placeholders: each of these fields has a record, and locText
  // takes both from there.
  for (auto it = records.rbegin(); it != records.rend(); ++it) locText(it->field, "", 0, false);
  redrawAreas();
}

void LocalizationCore::redrawAreas() {
  dropDeadFields();
  const std::vector<AreaRecord> records = _areaList;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    // Zero lines and size -1 give way to the record as well. A field that began at 20 and shrank
    // to 14 therefore starts again from 21 and can grow back.
    writeInArea(it->field, it->field->text(), 0, -1);
  }
}

void LocalizationCore::addLanguage(std::string_view fileResource, std::string_view iconLabel,
                                   std::string_view shortCode, std::string_view longName) {
  auto file = readLanguageFileResource(_services.languageFolder, fileResource);
  if (!file) {
    localizationLog(std::string{ERROR_PREFIX} + "language file not found: " + std::string{fileResource});
  }
  // A language whose file is missing is still added, with empty text, so indexes keep to the order
  // of the calls; its keys are then answered by the reserve, if there is one.
  _languages.push_back({file.value_or(""), std::string{iconLabel}, std::string{shortCode}, std::string{longName}});
  onLanguageAdded(_languages.back(), _languages.size() - 1);
}

void LocalizationCore::loadCookiesOrUseOSlangOrSetDefault() {
  const auto index =
      startLanguageIndex(_languages, readLanguageChoice(_services.choiceStore), _services.deviceLanguage);
  // With no index nothing is selected, and locText does nothing until changeLang succeeds.
  if (index) changeLang(*index);
}

void LocalizationCore::changeLang(const LocLanguage& language) {
  // Compared by address, since short codes may repeat in a table. A copy of an entry is therefore
  // not found and changes nothing.
  const auto found = std::find_if(_languages.begin(), _languages.end(),
                                  [&language](const LocLanguage& l) { return &l == &language; });
  if (found != _languages.end()) changeLang(static_cast<std::size_t>(found - _languages.begin()));
}

void LocalizationCore::changeLang(std::size_t index) {
  if (index >= _languages.size()) return;
  // Set before the redraw, which reads it for the size correction. The dictionary too must be
  // filled before the redraw, or fields would get the previous language's texts.
  _current = index;
  const LocLanguage& language = _languages[index];
  writeLanguageChoice(_services.choiceStore, language);
  parseAndFillDic(language.strFile);
  redrawTextFieldsText();
  onLanguageChanged(language);
}

}  // namespace frybloom
