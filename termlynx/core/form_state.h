// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "termlynx/core/density_rules.h"

namespace termlynx {

/// A 16-bit flag as the window's form fields keep it: True is -1, False is 0.
using Flag = int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

/// The fields the crawl and the tag extraction share for the window's whole life.
/// Counters and positions are 16-bit, as the window keeps them.
struct FormState {
  /// Inner HTML of the body of the page last read (a crawled page or a rank answer).
  std::string strBody;
  /// The number the next harvested URL shows in the total label.
  int16_t intUrlCounter = 1;
  /// Position in lstURl of the page being harvested.
  int16_t intSearchIndex = 0;
  /// Position in lstURl of the page being extracted.
  int16_t intNavigateIndex = 0;
  /// Address being visited; during a page-rank lookup, the request address.
  std::string strCurrentUrl;
  Flag blnExtracting = kFalse;
  /// Index of the last filled data row of tbgKeywords.
  int16_t intGridRow = 0;
  std::string strH1Tags;
  std::string strH2Tags;
  std::string strAltTags;
  /// True from a page-rank request until its answer has been read.
  Flag blnRankPending = kFalse;
  /// Title of the document last completed.
  std::string strPageTitle;
  std::string strMetaKeywords;
  std::string strRowUrl;
  std::string strRowTitle;
  /// Link depth of the page being harvested.
  int16_t intLevel = 0;
};

/// What the density page keeps between its handlers. Counts and the total are
/// 64-bit: a busy page must not overflow them.
struct DensityState {
  /// The sum of the counts of all rows added since GO.
  int64_t DensityTotal = 0;
  /// The count of the word measured last.
  int64_t DensityCount = 0;
  /// The percentage computed last.
  float DensityPercent = 0;
  /// The title words of the page analysed last, and its body HTML (also folded).
  std::vector<std::string> titleWords;
  std::string body;
  std::string foldedBody;
  /// Counts the title words in foldedBody.
  OccurrenceCounter counter;
  /// The trimmed words of the table's rows, for the duplicate test.
  std::unordered_set<std::string> wordsInTable;
  /// The load under way was started by GO (not by a link followed in the browser).
  bool startedByAnalyze = false;
};

/// What the suggestion search keeps between its steps.
struct SuggestionState {
  /// The keyword file's entries in file order; entry 0 is its heading, never searched.
  std::vector<std::string> KeywordList;
  /// The entry whose results are loading; 0 while the entry page loads.
  double KeywordIndex = 0;
  /// True while the entry page loads again after a failed lookup: its form then
  /// sends the entry at KeywordIndex, and nothing is saved for it.
  bool backToEntryPage = false;
};

}  // namespace termlynx
