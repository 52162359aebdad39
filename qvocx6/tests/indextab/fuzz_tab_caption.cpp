// SPDX-License-Identifier: LGPL-3.0-or-later
// Caption parsing on arbitrary bytes: the parts join back to the caption, the shown text
// never grows, and removing or replacing a tab keeps the count right.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/indextab/tab_caption.h"

using namespace qvocx6::indextab;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view caption(reinterpret_cast<const char*>(data), size);
  const auto parts = splitCaption(caption);
  if (parts.size() != tabCountOf(caption)) __builtin_trap();
  std::string joined;
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    joined += (i ? "|" : "") + std::string(parts[i]);
    captions.emplace_back(parts[i]);
    const Mnemonic m = findMnemonic(parts[i]);
    std::size_t underline = 0;
    const std::string shown = captionDisplayText(parts[i], &underline);
    if (shown.size() > parts[i].size()) __builtin_trap();
    if (m.marked() != (underline != std::string::npos)) __builtin_trap();
    if (m.marked() && underline >= shown.size()) __builtin_trap();
  }
  if (joined != caption) __builtin_trap();
  const std::size_t n = size % parts.size();
  if (tabCountOf(captionWithTab(captions, n, "x")) != parts.size()) __builtin_trap();
  const std::size_t removed = tabCountOf(captionWithTab(captions, n, ""));
  if (removed != (parts.size() > 1 ? parts.size() - 1 : 1)) __builtin_trap();
  return 0;
}
