// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the robots.txt reader as the file and checks paths taken
// from the same bytes against it. The reader must never fail, and what it answers
// must hold its own rules: /robots.txt is always allowed, an empty policy allows all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "termlynx/document/robots_txt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace termlynx;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RobotsPolicy policy = parseRobotsTxt(bytes, "termlynx");
  if (!robotsAllows(policy, "/robots.txt")) std::abort();
  if (policy.rules.empty() && !robotsAllows(policy, "/any")) std::abort();
  if (policy.crawlDelayMs < 0 || policy.crawlDelayMs > 86'400'000) std::abort();
  // Every line of the input is tried as a path too, within a bound per input.
  std::size_t pos = 0;
  for (int tried = 0; tried < 16 && pos < bytes.size(); ++tried) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string path =
        "/" + std::string(bytes.substr(pos, std::min<std::size_t>(end - pos, 512)));
    (void)robotsAllows(policy, path);
    (void)robotsPathOf("http://h.localhost" + path);
    pos = end + 1;
  }
  return 0;
}
