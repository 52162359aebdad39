// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <string_view>
#include <type_traits>

namespace qvocx6::awk {

/// Non-owning reference to the host's variable lookup: called once per variable
/// occurrence with the variable's text; returns true and sets `value` when it knows the
/// name. Must outlive the evaluation it is passed to.
class VariableLookup {
 public:
  VariableLookup() = default;
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, VariableLookup>)
      VariableLookup(F& f)  // NOLINT(google-explicit-constructor): used like a function argument
      : object_(&f), call_([](void* o, std::string_view name, double& value) -> bool {
          return (*static_cast<F*>(o))(name, value);
        }) {}

  bool operator()(std::string_view name, double& value) const {
    return call_ != nullptr && call_(object_, name, value);
  }

 private:
  void* object_ = nullptr;
  bool (*call_)(void*, std::string_view, double&) = nullptr;
};

/// Outcome of one evaluation: the value, or 0 with an error code (6..15).
struct Evaluation {
  double value = 0;
  int error = 0;
};

/// Evaluates `formula`. Every evaluation keeps its own error state, so a lookup may run
/// further evaluations without disturbing this one. An empty formula is `aerSyntax` here;
/// the scanner treats an empty line as 0 before calling.
Evaluation evaluate(std::string_view formula, VariableLookup lookup = {});

}  // namespace qvocx6::awk
