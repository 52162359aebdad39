// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/run/scenario_line.h"

namespace termlynx::run {

std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line,
                                                          std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  // Only a space or a tab separates words, so a '\r' or other control byte stays inside a word;
  // run strips one trailing '\r' before a line gets here.
  const auto blank = [&](std::size_t at) { return line[at] == ' ' || line[at] == '\t'; };
  while (true) {
    while (i < line.size() && blank(i)) ++i;
    // A '#' ends the line only where the first word would start: "a #b" gives the two words a and
    // #b.
    if (i >= line.size() || (words.empty() && line[i] == '#')) break;
    std::string word;
    // An unquoted word runs to the next blank and keeps any quote inside it as it is, so ab"c
    // stays ab"c.
    if (line[i] != '"') {
      while (i < line.size() && !blank(i)) word += line[i++];
      words.push_back(std::move(word));
      continue;
    }
    ++i;  // the opening quote
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      // A backslash as the last character leaves closed false, so the line is reported as an
      // unterminated quote.
      if (i >= line.size()) break;
      switch (line[i++]) {
        case '"':
          word += '"';
          break;
        case '\\':
          word += '\\';
          break;
        case 't':
          word += '\t';
          break;
        case 'r':
          word += '\r';
          break;
        case 'n':
          word += '\n';
          break;
        default:
          error = "unknown escape \\" + std::string(1, line[i - 1]);
          return std::nullopt;
      }
    }
    if (!closed) {
      error = "unterminated quoted argument";
      return std::nullopt;
    }
    // A closing quote needs no blank after it: "a"b gives the words a and b, and "" gives one
    // empty word.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace termlynx::run
