// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace termlynx::run {

/// One scenario line cut into its words: words are separated by blanks (spaces or
/// tabs); a word that begins with a double quote runs to the closing quote and may
/// hold blanks and the escapes \" \\ \t \r \n. An empty list for a blank line or a
/// comment line ("#" as its first non-blank character). nullopt, with `error` set,
/// for an unterminated quote or an unknown escape.
std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line,
                                                          std::string& error);

}  // namespace termlynx::run
