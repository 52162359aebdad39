// SPDX-License-Identifier: LGPL-3.0-or-later
// Reads arbitrary bytes as a form file: the reader and its checks, no widgets.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/qt/form_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qvocx6;
  std::vector<qt::FormFileEntry> entries;
  const auto known = [](std::string_view cls) {
    return ComponentRegistry::global().find(cls) != nullptr;
  };
  (void)qt::parseFormFile(std::string_view(reinterpret_cast<const char*>(data), size), known,
                          entries);
  return 0;
}
