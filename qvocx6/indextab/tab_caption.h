// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvocx6::indextab {

/// The most tabs a caption may describe: the tab count is a 16-bit value.
inline constexpr std::size_t kMaxTabs = 32767;

/// Number of tabs a caption describes: 1 plus the number of '|' separators (an empty
/// caption is one tab with an empty caption). Multi-byte characters never contain '|'.
std::size_t tabCountOf(std::string_view caption);

/// The caption of each tab, in order (tabCountOf(caption) parts).
std::vector<std::string_view> splitCaption(std::string_view caption);

/// The mnemonic marked in a tab caption: the first '&' not doubled and followed by a
/// character. `key` is that character upper-cased when it is ASCII, else 0; `at` is the
/// byte offset of the marking '&', npos when the caption has no mnemonic.
struct Mnemonic {
  char key = 0;
  std::size_t at = std::string_view::npos;
  bool marked() const { return at != std::string_view::npos; }
};
Mnemonic findMnemonic(std::string_view caption);

/// A caption beginning with '-' makes its tab an empty spacer.
inline bool isSpacer(std::string_view caption) {
  return !caption.empty() && caption.front() == '-';
}

/// The caption as it reads on the tab: "&&" shows one '&', the mnemonic's '&' is dropped.
/// `underline`, when given, receives the byte offset in the result of the mnemonic
/// character (npos without one).
std::string captionDisplayText(std::string_view caption, std::size_t* underline = nullptr);

/// The caption that results from setting tab n's caption to `text`: the tabs' captions
/// joined by '|', with `text` for tab n; an empty `text` removes tab n. `n` must index
/// `captions`.
std::string captionWithTab(std::span<const std::string> captions, std::size_t n,
                           std::string_view text);

}  // namespace qvocx6::indextab
