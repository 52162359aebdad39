// SPDX-License-Identifier: LGPL-3.0-or-later
// Registry files are outside input: any bytes either parse into a tree whose text
// form parses back to the same tree, or are refused with nothing kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "qvocx6/server/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qvocx6::RegistryTree tree;
  if (qvocx6::parseRegistryText(text, tree) != qvocx6::RegistryTextError::kNone) {
    if (!tree.empty()) std::abort();
    return 0;
  }
  qvocx6::RegistryTree again;
  if (qvocx6::parseRegistryText(qvocx6::formatRegistryText(tree), again) !=
          qvocx6::RegistryTextError::kNone ||
      !(again == tree)) {
    std::abort();
  }
  return 0;
}
