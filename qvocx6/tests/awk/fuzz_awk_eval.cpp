// SPDX-License-Identifier: LGPL-3.0-or-later
// The evaluator over arbitrary formulas, with a host that accepts some variables and
// sometimes evaluates a formula of its own from inside the lookup: no crash, no hang,
// and a failure always comes with a value of 0 and a code from 6 to 15.
#include "qvocx6/awk/evaluator.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace qvocx6::awk;

namespace {
struct Host {
  int depth = 0;
  bool operator()(std::string_view name, double& value) {
    if (name.size() % 3 == 0) return false;
    value = static_cast<double>(name.size()) - 2.5;
    if (depth < 2 && name.size() % 5 == 0) {
      ++depth;
      const Evaluation inner = evaluate(name, VariableLookup(*this));
      --depth;
      value += inner.value;
    }
    return true;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view formula(reinterpret_cast<const char*>(data), size);
  Host host;
  const Evaluation r = evaluate(formula, VariableLookup(host));
  if (r.error != 0 && (r.error < 6 || r.error > 15 || r.value != 0)) std::abort();
  return 0;
}
