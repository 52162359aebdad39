// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/headless/script_line.h"

#include <charconv>

#include "qvocx6/base/dispatch.h"

namespace qvocx6::headless {

// Gives false when there was no quote, or when the first quoted stretch began before `from`.
// Otherwise every character from `from` on must be quoted. An empty quoted value, such as "" or
// x="", has no characters left to check and gives true, which is why quoteAt is kept.
bool ScriptToken::quotedFrom(std::size_t from) const {
  if (quoteAt == std::string::npos || quoteAt < from) return false;
  for (std::size_t i = from; i < quoted.size(); ++i) {
    if (!quoted[i]) return false;
  }
  return true;
}

std::size_t ScriptToken::equalsAt() const {
  // A quoted '=' is skipped. Example: the token `"a=b"=c` has text a=b=c and gives 3.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && !quoted[i]) return i;
  }
  return std::string::npos;
}

// Appends to `out` without clearing it, so on failure the tokens before the faulty one are already
// in `out`. Each character added to text gets a matching flag in `quoted`, keeping both the same
// length; quotedFrom and equalsAt rely on that.
bool tokenizeLine(const std::string& line, std::vector<ScriptToken>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    ScriptToken t;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] != '"') {
        t.text += line[i++];
        t.quoted.push_back(false);
        continue;
      }
      // Only the start of the first quoted stretch is recorded. Stretches join their neighbours,
      // so `a"b c"d` becomes the single token "ab cd".
      if (t.quoteAt == std::string::npos) t.quoteAt = t.text.size();
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash that ends the line is kept literally. The quote can then no longer close, so
        // the line is reported as an unterminated quote.
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          switch (e) {
            case '"':
              c = '"';
              break;
            case '\\':
              c = '\\';
              break;
            case 't':
              c = '\t';
              break;
            case 'r':
              c = '\r';
              break;
            case 'n':
              c = '\n';
              break;
            default:
              error = std::string("unknown escape \\") + e;
              return false;
          }
        }
        t.text += c;
        t.quoted.push_back(true);
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    }
    out.push_back(std::move(t));
  }
  return true;
}

Variant parseValue(const std::string& text, bool quoted) {
  // The keywords are compared against the whole text before any number parsing. A quoted value
  // skips all of these checks and stays a string.
  if (quoted) return Variant(text);
  if (sameName(text, "True")) return Variant::boolean(true);
  if (sameName(text, "False")) return Variant::boolean(false);
  if (sameName(text, "Nothing")) return Variant::object(nullptr);
  if (sameName(text, "Empty")) return Variant();
  const char* begin = text.data();
  const char* end = begin + text.size();
  // One leading '+' is dropped because from_chars does not accept it. A lone "+" leaves begin ==
  // end and is returned as a string.
  if (!text.empty() && text.front() == '+') ++begin;
  std::int32_t i = 0;
  // The integer parse must consume all of the text. "12" becomes i4 12. "3.5" and "1e3" stop
  // early, and "3000000000" is out of range; all three fall through to the double parse and become
  // r8. from_chars also reads "inf" and "nan" as doubles.
  auto [pi, ei] = std::from_chars(begin, end, i);
  if (ei == std::errc() && pi == end && begin != end) return Variant::i4(i);
  double d = 0;
  auto [pd, ed] = std::from_chars(begin, end, d);
  if (ed == std::errc() && pd == end && begin != end) return Variant::r8(d);
  return Variant(text);
}

bool splitTarget(const std::string& text, std::string& obj, std::string& member, std::string& index,
                 bool& indexed) {
  // The split is at the first dot, so any later dots stay in the member. Example: "f.List(3)"
  // gives obj f, member List and index "3"; "f.List()" is indexed with an empty index. The outputs
  // may be partly written when the result is false.
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  obj = text.substr(0, dot);
  member = text.substr(dot + 1);
  indexed = false;
  const std::size_t open = member.find('(');
  if (open != std::string::npos) {
    if (member.back() != ')') return false;
    // Drops the '(' and the trailing ')'. For "List(3)", size 7 and open 4 give a length of 1.
    index = member.substr(open + 1, member.size() - open - 2);
    member.resize(open);
    indexed = true;
  }
  return !member.empty();
}

int parseInt(const std::string& s, bool& ok) {
  int v = 0;
  // from_chars leaves v at 0 when it fails. "-5" is accepted, while "+5", " 5", "12x" and "" all
  // clear ok.
  const auto [p, e] = std::from_chars(s.data(), s.data() + s.size(), v);
  ok = ok && e == std::errc() && p == s.data() + s.size() && !s.empty();
  return v;
}

Rect parseRect(const std::vector<ScriptToken>& args, std::size_t from, bool& ok) {
  // The caller must make sure args holds from+4 elements. All four are parsed even after a
  // failure, because ok only accumulates.
  return {parseInt(args[from].text, ok), parseInt(args[from + 1].text, ok),
          parseInt(args[from + 2].text, ok), parseInt(args[from + 3].text, ok)};
}

}  // namespace qvocx6::headless
