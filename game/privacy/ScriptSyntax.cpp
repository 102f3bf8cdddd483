/*
 * Cuts popup script text into pieces by scanning for delimiters. parsePrm and parseObj find values
 * and blocks and get their names from keyBefore; cutCommandList yields commands that
 * splitStatement or splitIfBlock can take apart, and splitCondition handles a condition. Results
 * made of string_view borrow the caller's text, while Keyed, Statement and Condition own copies.
 * Malformed text shows up as npos, nullopt, an IfProblem or a shorter list.
 */
#include "game/privacy/ScriptSyntax.h"

#include <array>

namespace frybloom::popup_script {
namespace {

// Unlike isTokenSeparator, this stops at a comma and not at a semicolon.
bool isKeyStop(char c) { return c == ' ' || c == '\t' || c == ','; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (isBlank(s.front()) || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool isTokenSeparator(char c) { return c == ' ' || c == '\t' || c == ';'; }

std::string keyBefore(std::string_view text, std::size_t open) {
  std::size_t end = std::string_view::npos;
  std::size_t begin = 0;
  // For a:'1', b:'2' and the quote at index 9, the colon at 8 sets the end and the space at 6 sets
  // the start to 7, giving "b". With several colons in a row of text, as in x:y:'1', the leftmost
  // one wins and the key is "x".
  for (std::size_t i = std::min(open, text.size()); i-- > 0;) {
    char c = text[i];
    if (c == ':') {
      end = i;
    } else if (end != std::string_view::npos && isKeyStop(c)) {
      begin = i + 1;
      break;
    }
  }
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(begin, end - begin));
}

std::vector<Keyed> parsePrm(std::string_view text) {
  std::vector<Keyed> pairs;
  std::size_t open = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Quotes pair up strictly in turn and there is no escape, so an apostrophe inside a value ends
    // it. A last quote without a partner adds nothing.
    if (text[i] != '\'') continue;
    if (open == std::string_view::npos) {
      open = i;
    } else {
      pairs.push_back({keyBefore(text, open), std::string(text.substr(open + 1, i - open - 1))});
      open = std::string_view::npos;
    }
  }
  return pairs;
}

std::vector<Keyed> parseObj(std::string_view text) {
  std::vector<Keyed> blocks;
  std::size_t depth = 0, open = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '{') {
      if (depth++ == 0) open = i;
    } else if (c == '}' && depth > 0) {
      if (--depth == 0) blocks.push_back({keyBefore(text, open), std::string(text.substr(open + 1, i - open - 1))});
    }
  }
  return blocks;
}

ScriptParts splitScript(std::string_view script) {
  std::size_t at = script.find("popup_group");
  if (at == std::string_view::npos) return {script, {}};
  return {script.substr(0, at), script.substr(at)};
}

std::size_t matchingClose(std::string_view text, std::size_t open, char opening, char closing) {
  // text[open] must be the opening character: the count then starts at 1 and reaches zero exactly
  // at the match.
  std::size_t depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == opening) ++depth;
    else if (text[i] == closing && --depth == 0) return i;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> cutCommandList(std::string_view list, bool* unclosed) {
  std::vector<std::string_view> pieces;
  if (unclosed) *unclosed = false;
  std::size_t start = 0, i = 0;
  // For "a=1;;b=2;" the first piece is "a=1;". The next starts at the second semicolon but is
  // examined from the character after it, giving ";b=2;" rather than an empty command.
  auto endPiece = [&](std::size_t lastInclusive) {
    // The limit matters when "]" is the last character, since the index passed in then lies past
    // the end.
    std::size_t end = std::min(lastInclusive + 1, list.size());
    pieces.push_back(list.substr(start, end - start));
    start = end;
    i = start + 1;  // the next piece's first character is not a terminator
  };
  while (i < list.size()) {
    char c = list[i];
    if (c == '[') {
      std::size_t close = matchingClose(list, i, '[', ']');
      if (close == std::string_view::npos) {
        if (unclosed) *unclosed = true;
        break;
      }
      // The character after "]" goes with the piece, so the semicolon in "if(a)[b;];" does not
      // begin the next one.
      endPiece(close + 1);
    } else if (c == ';') {
      endPiece(i);
    } else {
      ++i;
    }
  }
  return pieces;
}

std::optional<Statement> splitStatement(std::string_view command) {
  std::size_t eq = command.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  // In "go mc.x = 5;" the left side backs over the blank and then takes "mc.x"; the right side
  // skips the blank and takes "5". Only blanks are skipped on the right, so "x=;" gives an empty
  // right token.
  std::size_t leftEnd = eq;
  while (leftEnd > 0 && isTokenSeparator(command[leftEnd - 1])) --leftEnd;
  std::size_t leftBegin = leftEnd;
  while (leftBegin > 0 && !isTokenSeparator(command[leftBegin - 1])) --leftBegin;
  std::size_t rightBegin = eq + 1;
  while (rightBegin < command.size() && isBlank(command[rightBegin])) ++rightBegin;
  std::size_t rightEnd = rightBegin;
  while (rightEnd < command.size() && !isTokenSeparator(command[rightEnd])) ++rightEnd;
  return Statement{std::string(command.substr(leftBegin, leftEnd - leftBegin)),
                   std::string(command.substr(rightBegin, rightEnd - rightBegin))};
}

std::optional<Condition> splitCondition(std::string_view condition) {
  // Two-character operators must come first, or "a>=1" would split at ">" and leave "=1" on the
  // right.
  static constexpr std::array<std::string_view, 6> kOperators = {"==", "!=", ">=", "<=", ">", "<"};
  for (std::string_view op : kOperators) {
    std::size_t at = condition.find(op);
    if (at == std::string_view::npos) continue;
    return Condition{std::string(trimBlanks(condition.substr(0, at))), std::string(op),
                     std::string(trimBlanks(condition.substr(at + op.size())))};
  }
  return std::nullopt;
}

// `out` is filled only when the result is None, and its views point into `command`.
IfProblem splitIfBlock(std::string_view command, IfBlock& out) {
  std::size_t open = command.find('[');
  // A missing "[" leaves npos here as well, so it is reported as UnclosedBracket, ahead of the
  // check for "if".
  std::size_t close = open == std::string_view::npos ? open : matchingClose(command, open, '[', ']');
  if (close == std::string_view::npos) return IfProblem::UnclosedBracket;
  if (command.find("if") == std::string_view::npos) return IfProblem::NoIf;
  std::size_t paren = command.find('(');
  if (paren == std::string_view::npos) return IfProblem::NoCondition;
  std::size_t parenClose = matchingClose(command, paren, '(', ')');
  if (parenClose == std::string_view::npos) return IfProblem::UnclosedParenthesis;
  out.condition = command.substr(paren + 1, parenClose - paren - 1);
  out.body = command.substr(open + 1, close - open - 1);
  return IfProblem::None;
}

}  // namespace frybloom::popup_script
