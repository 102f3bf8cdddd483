#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frybloom::popup_script {

// The text shapes of the popup script, without any meaning attached: pairs key:'value',
// blocks key:{ ... }, command lists, statements and conditions. Pure functions over text, so
// any input (the script comes from a server) only ever gives some list of pieces.

struct Keyed {
  std::string key;
  std::string body;
  friend bool operator==(const Keyed&, const Keyed&) = default;
};

// The key written before an opening quote or brace at `open`: scanning leftwards, every colon
// becomes the key's end, and the first space, tab or comma after a colon stops the scan. Empty
// when no colon comes before `open`.
std::string keyBefore(std::string_view text, std::size_t open);

// Every key:'value' pair, in text order.
std::vector<Keyed> parsePrm(std::string_view text);
// Every top-level key:{body} block, in text order; bodies keep their inner blocks. A block
// whose brace never closes is not taken.
std::vector<Keyed> parseObj(std::string_view text);

// A script split at the first "popup_group": the top part before it, the group part from it on.
struct ScriptParts {
  std::string_view top;
  std::string_view group;
};
ScriptParts splitScript(std::string_view script);

// Index of the bracket that closes the one at `open` (nesting counted), npos when none does.
std::size_t matchingClose(std::string_view text, std::size_t open, char opening, char closing);

// A command list cut into pieces: each ends at a ";" or one character after the "]" that
// closes a "[" (brackets nest); the first character of each later piece is not examined;
// text after the last terminator is dropped. `unclosed` is set when a "[" never closes (the
// rest of the text is then dropped).
std::vector<std::string_view> cutCommandList(std::string_view list, bool* unclosed = nullptr);

// A statement: the token just before the first "=" and the token just after it.
struct Statement {
  std::string left;
  std::string right;
};
std::optional<Statement> splitStatement(std::string_view command);

// A condition: left token, one of == != >= <= > < (the first of them, in that order of
// preference, that occurs, at its first occurrence), right token.
struct Condition {
  std::string left;
  std::string op;
  std::string right;
};
std::optional<Condition> splitCondition(std::string_view condition);

// An if-block: the condition between the first "(" and its match, the body between the first
// "[" and its match.
struct IfBlock {
  std::string_view condition;
  std::string_view body;
};
enum class IfProblem { None, NoIf, UnclosedBracket, NoCondition, UnclosedParenthesis };
IfProblem splitIfBlock(std::string_view command, IfBlock& out);

bool isTokenSeparator(char c);  // space, tab or semicolon

}  // namespace frybloom::popup_script
