#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/localization/LocField.h"
#include "game/localization/LocLanguage.h"
#include "game/localization/LocTextCase.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/LocalizationServices.h"

namespace fry {
class TextField;
}

namespace frybloom {

class TextFieldLocField;

// What the game's and the cross-promotion dictionaries share: the language
// table and its selection, and the placing of texts into fields (case, shrink
// to fit with line breaks, vertical re-centring, redraw after a change).
class LocalizationCore : public LocalizationDictionary, public LocTextCase {
 public:
  using FieldPtr = std::shared_ptr<LocField>;

  explicit LocalizationCore(LocalizationServices services);
  ~LocalizationCore() override;

  // --- text placement
  void locText(const FieldPtr& field, std::string_view key, int maxLine = 3, bool setY = true,
               std::string_view toCase = CASE_NO, bool toCenter = true);
  void lcTxt(const FieldPtr& field, std::string_view key, int maxLine = 3, std::string_view toCase = CASE_NO);
  void writeInArea(const FieldPtr& field, std::string_view text, int maxLine = 1, double size = -1,
                   bool reCenter = true, bool reg = true, bool fromDic = false);
  // Breaks the field's text into lines that fit its width; returns the line
  // count, plus 1000 for every word that had to be cut. The count only grows
  // while the text is rebuilt, so once it passes `enoughAbove` the rebuild
  // stops, leaving a partial text: the fitting loop then tries a smaller size
  // and sets the text again, whatever the rest would have given.
  static int claclLen(LocField& field, double widthFactor, int enoughAbove = std::numeric_limits<int>::max());
  void redrawTextFieldsText();
  void redrawAreas();

  // The same for the runtime's text fields (which must be owned by a NodePtr,
  // as every node is).
  void locText(fry::TextField& field, std::string_view key, int maxLine = 3, bool setY = true,
               std::string_view toCase = CASE_NO, bool toCenter = true);
  void lcTxt(fry::TextField& field, std::string_view key, int maxLine = 3, std::string_view toCase = CASE_NO);
  void writeInArea(fry::TextField& field, std::string_view text, int maxLine = 1, double size = -1,
                   bool reCenter = true, bool reg = true, bool fromDic = false);

  // --- languages
  void addLanguage(std::string_view fileResource, std::string_view iconLabel, std::string_view shortCode,
                   std::string_view longName);
  void loadCookiesOrUseOSlangOrSetDefault();
  void changeLang(std::size_t index);
  void changeLang(const LocLanguage& language);

  const std::vector<LocLanguage>& languages() const { return _languages; }
  const LocLanguage* currentLanguage() const;
  // Font-size change after fitting for the current language.
  int languageSizeCorrection() const;

  std::size_t textListSize() const { return _textList.size(); }
  std::size_t areaListSize() const { return _areaList.size(); }

 protected:
  struct TextRecord {
    FieldPtr field;
    std::string key;
    double centreLine = 0;
    int maxLine = 3;
    std::string toCase{CASE_NO};
    double startSize = 0;
    bool toCenter = true;
  };
  struct AreaRecord {
    FieldPtr field;
    std::string text;
    double centreLine = 0;
    int maxLine = 1;
    double startSize = 0;
    bool reCenter = true;
  };

  virtual std::string applyCase(std::string_view text, std::string_view option) const;
  // Called after a language is appended to the table and after one is selected.
  virtual void onLanguageAdded(const LocLanguage& /*language*/, std::size_t /*index*/) {}
  virtual void onLanguageChanged(const LocLanguage& /*language*/) {}

  void removeFromAreaList(const LocField* field);
  // The one placement handle of a runtime field.
  FieldPtr fieldFor(fry::TextField& field);

 private:
  // What a fit depends on besides the field's own state.
  struct FitInput {
    std::string text;
    double startSize = 0;
    int maxLine = 1;
    double width = 0, height = 0, widthFactor = 1;
    friend bool operator==(const FitInput&, const FitInput&) = default;
  };
  struct LastFit {
    std::weak_ptr<LocField> field;
    FitInput input;
    std::uint64_t revision = 0;  // the field's, right after the fit
    double fittedSize = 0;       // before the language's correction
  };
  // The shrinking loop; returns the size it ends at.
  static double fitLoop(LocField& field, const FitInput& input);
  const LastFit* lastFitOf(const LocField& field) const;
  void rememberFit(const FieldPtr& field, const FitInput& input, double fittedSize);

  TextRecord* findText(const LocField* field);
  AreaRecord* findArea(const LocField* field);
  void dropDeadFields();
  void centreOn(LocField& field, double centreLine) const;

  LocalizationServices _services;
  std::vector<LocLanguage> _languages;
  std::optional<std::size_t> _current;
  std::vector<TextRecord> _textList;
  std::vector<AreaRecord> _areaList;
  std::vector<std::shared_ptr<TextFieldLocField>> _runtimeFields;
  std::unordered_map<const LocField*, LastFit> _lastFits;
};

}  // namespace frybloom
