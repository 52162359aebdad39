// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace termlynx {

/// The site marker of an address: from its fifth character up to and including the
/// first full stop at or after it ("www.site.com/x" gives "site."; "http://www.site.com"
/// gives "://www."). nullopt when there is no such full stop.
std::optional<std::string> siteMarker(std::string_view address);

/// True when a harvested link must not be listed: it holds "#", ",", "%", "@", "ftp",
/// "script" or "Script", a ".css", ".jpg", ".gif", ".zip", ".pdf" or ".doc" text, or a
/// second "www." beginning at or after its eleventh character (exact comparisons).
bool isExcludedLink(std::string_view link);

/// Percent-encodes every byte outside the unreserved set (letters, digits, "-._~").
std::string percentEncode(std::string_view text);

/// The page-rank request for a page: "http://HOST/pr/pagerank.php?url=" and the
/// page's address percent-encoded.
std::string pageRankRequest(std::string_view host, std::string_view pageAddress);

/// The page-rank text of an answer's body markup: "U/N" when it shows
/// "PageRank/unknown.gif"; else the text after "PageRank:" up to the next blank at or
/// after the second character behind the colon (so " 4" for "PageRank: 4 /10"); else
/// empty. Marker searches ignore letter case.
std::string ReadPageRank(std::string_view body);

/// What a page-rank text is worth in the row decision: the leading blank skipped,
/// then the leading digits ("U/N" and the empty text are 0), saturated as the least
/// page rank typed into the window is.
int64_t pageRankValue(std::string_view text);

}  // namespace termlynx
