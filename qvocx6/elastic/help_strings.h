#pragma once

#include <span>
#include <string_view>

namespace qvocx6::elastic {

/// The help string a member or event of the elastic carries in the type library.
struct HelpString {
  std::string_view member;
  std::string_view text;
};

/// Every help string of IqvElastic and _qvElasticEvents.
std::span<const HelpString> elasticHelpStrings();

/// The help string of a member or event (names compare without regard to case);
/// empty when it has none.
std::string_view elasticHelpString(std::string_view member);

}  // namespace qvocx6::elastic
