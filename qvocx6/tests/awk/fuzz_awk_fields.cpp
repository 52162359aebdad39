// SPDX-License-Identifier: LGPL-3.0-or-later
// Field splitting over arbitrary lines and separator sets: no crash, no hang, and the
// field functions agree with the field count.
#include "qvocx6/awk/field_splitter.h"
#include "qvocx6/awk/line_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace qvocx6::awk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const std::size_t fsLength = data[1] % 6;
  if (size < 2 + fsLength) return 0;
  const std::string_view fs(reinterpret_cast<const char*>(data + 2), fsLength);
  std::string line(reinterpret_cast<const char*>(data + 2 + fsLength), size - 2 - fsLength);

  const FieldSplitter splitter(fs, (flags & 1) != 0);
  const bool filterQuotes = (flags & 2) != 0;
  const std::size_t count = splitter.count(line);
  if ((count == 0) != line.empty()) std::abort();
  // Each field function walks from the line start, so only a sample of indexes and
  // positions is checked: the first ones and those around the end.
  const auto sampled = [](std::size_t i, std::size_t last) { return i <= 48 || i + 16 >= last; };
  for (std::size_t i = 1; i <= count + 1; ++i) {
    if (!sampled(i, count + 1)) continue;
    const auto f = splitter.field(line, i, filterQuotes);
    if (f.has_value() != (i <= count)) std::abort();
    const std::size_t pos = splitter.posAt(line, static_cast<std::int64_t>(i));
    if (pos == 0 || pos > line.size() + 1) std::abort();
  }
  for (std::size_t pos = 0; pos <= line.size() + 1; ++pos) {
    if (!sampled(pos, line.size() + 1)) continue;
    const std::size_t field = splitter.fieldAt(line, static_cast<std::int64_t>(pos));
    if (field > count) std::abort();
  }
  if (count > 0) {
    std::string out;
    const std::size_t i = 1 + flags % count;
    if (splitter.replaceField(line, i, fs, out) && out.size() > 61999) std::abort();
  }

  // The line reader's shaping over the same bytes, cut as a read piece is: through the
  // first line feed.
  const std::size_t lf = line.find('\n');
  std::vector<char> raw(line.begin(), lf == std::string::npos ? line.end() : line.begin() + lf + 1);
  const auto shaped = finishLine(raw, (flags & 4) ? ftBinary : ftText,
                                 static_cast<CaseSettings>((flags >> 3) % 3), (flags & 32) != 0);
  if (shaped.size() > raw.size()) std::abort();
  return 0;
}
