// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary markup to the string scans of the crawl and the extraction: none
// may crash, loop for ever or read out of bounds, and case folding keeps lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "termlynx/core/crawl_rules.h"
#include "termlynx/core/tag_scans.h"
#include "termlynx/core/text_functions.h"
#include "termlynx/core/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string alts = termlynx::ScanAltTexts(text);
  const std::string h1 = termlynx::ScanHeadingTags(text, "<h1", "</h1>");
  const std::string h2 = termlynx::ScanHeadingTags(text, "<h2", "</h2>");
  if (alts.size() > text.size() || termlynx::foldCase(text).size() != text.size()) std::abort();
  (void)termlynx::ReadPageRank(text);
  (void)termlynx::siteMarker(text);
  (void)termlynx::isExcludedLink(text);
  (void)termlynx::webAddressForOpener(text);
  (void)termlynx::pageRankRequest("127.0.0.1:8092", text);
  (void)h1;
  (void)h2;
  return 0;
}
