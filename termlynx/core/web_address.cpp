// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/core/web_address.h"

#include "termlynx/core/text_functions.h"

namespace termlynx {
namespace {

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// "host" or "host:port", the host made of letters, digits, "-" and ".".
bool isHostAndPort(std::string_view authority) {
  // The host ends at the first colon and may not start with "." or "-". A port must be one to five
  // digits, so "example.org:8080" passes and "host:" fails.
  const std::size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    if (!isHostChar(c)) return false;
  }
  if (colon == std::string_view::npos) return true;
  const std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> webAddressForOpener(std::string_view text) {
  text = trimBlanks(text);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    // Outer blanks were dropped above, so any blank, control byte or DEL still found inside
    // refuses the text.
    if (static_cast<unsigned char>(c) <= 32 || c == 127) return std::nullopt;
  }
  const std::size_t sep = text.find("://");
  if (sep != std::string_view::npos) {
    const std::string scheme = foldCase(text.substr(0, sep));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const std::string_view rest = text.substr(sep + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host part may carry user information before "@"; the host itself must
    // still be a plain host name.
    const std::size_t at = authority.rfind('@');
    // rfind takes the last "@", so everything before it counts as user information.
    if (!isHostAndPort(at == std::string_view::npos ? authority : authority.substr(at + 1)))
      return std::nullopt;
    return std::string(text);
  }
  const std::string_view authority = text.substr(0, text.find_first_of("/?#"));
  if (!isHostAndPort(authority)) return std::nullopt;
  return "http://" + std::string(text);
}

}  // namespace termlynx
