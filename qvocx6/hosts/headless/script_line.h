// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "qvocx6/base/geometry.h"
#include "qvocx6/base/variant.h"

namespace qvocx6::headless {

/// One argument of a script line. `quoted` marks, character by character, what came
/// from inside double quotes; `quoteAt` is where the first quoted stretch began (npos
/// when there was none), so "" still counts as a quoted empty string.
struct ScriptToken {
  std::string text;
  std::vector<bool> quoted;
  std::size_t quoteAt = std::string::npos;

  /// True when text[from..] came entirely from quotes.
  bool quotedFrom(std::size_t from) const;
  /// The first '=' outside quotes, or npos.
  std::size_t equalsAt() const;
};

/// Splits a script line into arguments separated by blanks and tabs. A double-quoted
/// stretch may stand anywhere inside an argument and takes the escapes \" \\ \t \r \n.
/// Gives false with the reason in `error` for an unterminated quote or an unknown escape.
bool tokenizeLine(const std::string& line, std::vector<ScriptToken>& out, std::string& error);

/// A value written in a script: quoted text is a string; True/False booleans; Nothing
/// no object; Empty the empty value; numbers are 32-bit integers when whole and in
/// range, else doubles; any other text is a string. Keywords match without regard to case.
Variant parseValue(const std::string& text, bool quoted);

/// Splits OBJ.MEMBER or OBJ.MEMBER(INDEX); `indexed` tells which. Gives false when there
/// is no object or member, or an opened index is not closed at the end.
bool splitTarget(const std::string& text, std::string& obj, std::string& member, std::string& index,
                 bool& indexed);

/// A whole decimal int; clears `ok` (never sets it) when `s` is not one, so several
/// numbers can be read before one check.
int parseInt(const std::string& s, bool& ok);

/// args[from..from+3] as a rectangle L T R B; clears `ok` as parseInt does.
Rect parseRect(const std::vector<ScriptToken>& args, std::size_t from, bool& ok);

}  // namespace qvocx6::headless
