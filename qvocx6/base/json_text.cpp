// SPDX-License-Identifier: LGPL-3.0-or-later
// JSON text for the readable file forms: a writer of strings and numbers and a pull
// reader that builds nothing of its own.
#include "qvocx6/base/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qvocx6 {
namespace {

// Nesting allowed inside values the caller skips.
constexpr int kMaxSkipDepth = 1024;

// Picks 1 to 4 bytes by the code point's range. For example, U+00E9 is below 0x800, so it gives
// 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Written in place of each byte that does not start a well-formed UTF-8 sequence.
constexpr std::uint32_t kReplacement = 0xFFFD;

// Length of the well-formed UTF-8 sequence at `s[i]`, or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  // Only offsets below `n` are read past the lead byte, after the bounds check further down. The
  // caller must keep `i` inside `s`.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  // Lead bytes C0, C1 and F5 to FF are rejected. E0 and F0 raise the second byte's lower bound to
  // refuse overlong forms. ED lowers its upper bound to refuse surrogates, and F4 caps the value
  // at U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text yields 0 before any byte past the end is read.
  if (i + n > s.size()) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (b(k) < 0x80 || b(k) > 0xBF) return 0;
  }
  return n;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// ASCII is handled byte by byte and other text by whole sequences. A bad byte becomes U+FFFD, and
// only that byte is consumed, so the next byte is tried as a fresh lead. For example, "a\x80b"
// gives a, the three bytes of U+FFFD, then b.
void appendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      const std::size_t n = utf8Length(s, i);
      if (n == 0) {
        appendUtf8(out, kReplacement);
        ++i;
      } else {
        out.append(s.substr(i, n));
        i += n;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void appendJsonNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // Whole numbers a double holds exactly are written as integers.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  // The 2^53 bound keeps the int64 cast exact, so 3.0 is written as "3". Larger whole values such
  // as 1e300 fall through to the shortest-digit path.
  if (v == std::trunc(v) && std::fabs(v) <= kExactIntegers) {
    out += std::to_string(static_cast<std::int64_t>(v));
    return;
  }
  // Otherwise the shortest digits that read back as `v`, laid out in plain decimal
  // when that is no longer than the exponent form d.ddde+XX.
  char buf[64];
  // Without a precision, to_chars gives the shortest round-trip digits, such as "1.25e-05". The
  // loop below strips the sign and point, giving digits "125" and exponent -5.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (const char c : sci.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  int exponent = 0;
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  if (sci[0] == '-') out += '-';
  const auto count = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // Both lengths leave out the sign, which is the same in either layout. For 1.25e-05: count 3 and
  // point -4, so the exponent form is 3+1+2+2 = 8 and the plain form is 2+4+3 = 9, and "1.25e-05"
  // is chosen. For 0.5 the plain form (3) beats "5e-01" (5).
  const int exponentLength = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
  const int decimalLength =
      point <= 0 ? 2 - point + count : std::max(point, count) + (count > point ? 1 : 0);
  if (decimalLength <= exponentLength) {
    // There are three plain layouts. All digits can follow "0." after leading zeros. The digits
    // can be followed by zeros when the value is whole, which happens only beyond 2^53. Otherwise
    // the point goes inside the digits.
    if (point <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-point), '0');
      out += digits;
    } else if (point >= count) {
      out += digits;
      out.append(static_cast<std::size_t>(point - count), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(point));
      out += '.';
      out.append(digits, static_cast<std::size_t>(point));
    }
    return;
  }
  // The exponent always has at least two digits, so it reads "1e+300" and "2.5e-07".
  out += digits[0];
  if (count > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

void JsonReader::skipSpace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
    ++pos_;
  }
}

JsonReader::JsonReader(std::string_view text) : text_(text) {
  // A byte order mark may open the text.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

JsonReader::Kind JsonReader::peek() {
  skipSpace();
  // Once `failed_` is set, every later peek gives Invalid, so every read after an error fails too.
  // The kind is judged from the first byte only, and the readers check the full literal.
  if (failed_ || pos_ >= text_.size()) return Kind::Invalid;
  switch (text_[pos_]) {
    case 'n': return Kind::Null;
    case 't':
    case 'f': return Kind::Bool;
    case '"': return Kind::String;
    case '[': return Kind::Array;
    case '{': return Kind::Object;
    default: {
      const char c = text_[pos_];
      return c == '-' || c == '.' || (c >= '0' && c <= '9') ? Kind::Number : Kind::Invalid;
    }
  }
}

bool JsonReader::readNull() {
  // The skipSpace inside peek has already moved `pos_` onto the literal, so the substr check sees
  // the value itself.
  if (peek() != Kind::Null || text_.substr(pos_, 4) != "null") return fail();
  pos_ += 4;
  return true;
}

bool JsonReader::readBool(bool& out) {
  if (peek() != Kind::Bool) return fail();
  if (text_.substr(pos_, 4) == "true") {
    out = true;
    pos_ += 4;
    return true;
  }
  if (text_.substr(pos_, 5) == "false") {
    out = false;
    pos_ += 5;
    return true;
  }
  return fail();
}

bool JsonReader::readNumber(double& out) {
  if (peek() != Kind::Number) return fail();
  // number = [ "-" ] ( "0" / *DIGIT ) [ "." *DIGIT ] [ ( "e" / "E" ) [ "+" / "-" ] *DIGIT ],
  // a lenient superset of JSON's; the literal must then read whole as a finite double
  // that did not underflow to zero.
  const std::size_t start = pos_;
  bool nonZero = false;
  auto digits = [&] {
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      nonZero = nonZero || text_[pos_] != '0';
      ++pos_;
    }
  };
  // A lone "-" reads no digits, so strtod consumes nothing and the read fails. A leading 0 takes
  // exactly one digit, so "012" reads 0 and leaves "12", which then fails the comma check in
  // more(). Both "1." and ".5" are accepted.
  if (text_[pos_] == '-') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
  } else {
    digits();
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    digits();
  }
  // The mantissa is captured before the exponent's digits also set `nonZero`. So "1e-400", which
  // underflows to 0, fails, while "0e5" reads as 0.
  const bool mantissaNonZero = nonZero;
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    digits();
  }
  // The copy gives strtod a terminated buffer. strtod must consume the whole literal, so "1e" with
  // no exponent digits stops before the 'e' and fails.
  const std::string literal(text_.substr(start, pos_ - start));
  char* end = nullptr;
  out = std::strtod(literal.c_str(), &end);
  if (end != literal.c_str() + literal.size() || !std::isfinite(out)) return fail();
  if (out == 0 && mantissaNonZero) return fail();
  return true;
}

// Bytes are copied as they are except for escapes, and raw control characters are accepted.
// Non-ASCII input is checked with utf8Length, and an invalid sequence fails the whole read instead
// of being replaced.
bool JsonReader::readString(std::string& out) {
  if (peek() != Kind::String) return fail();
  ++pos_;
  out.clear();
  while (pos_ < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      ++pos_;
      return true;
    }
    if (c >= 0x80) {
      const std::size_t n = utf8Length(text_, pos_);
      if (n == 0) return fail();
      out.append(text_.substr(pos_, n));
      pos_ += n;
      continue;
    }
    ++pos_;
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    // A backslash as the last byte of the text fails.
    if (pos_ >= text_.size()) return fail();
    const char e = text_[pos_++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        // Reads exactly four hex digits and advances `pos_` only when all four are valid.
        auto hex4 = [&](std::uint32_t& v) {
          if (pos_ + 4 > text_.size()) return false;
          v = 0;
          for (int k = 0; k < 4; ++k) {
            const int h = hexValue(text_[pos_ + static_cast<std::size_t>(k)]);
            if (h < 0) return false;
            v = v * 16 + static_cast<std::uint32_t>(h);
          }
          pos_ += 4;
          return true;
        };
        std::uint32_t u = 0;
        if (!hex4(u)) return fail();
        if (u >= 0xD800 && u <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
          // A high surrogate pairs with a low one that follows; alone it stands for
          // a character UTF-8 cannot hold and reads as '?'.
          const std::size_t save = pos_;
          pos_ += 2;
          std::uint32_t low = 0;
          if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          } else {
            pos_ = save;
            u = '?';
          }
        } else if (u >= 0xD800 && u <= 0xDFFF) {
          u = '?';
        }
        appendUtf8(out, u);
        break;
      }
      default:
        // Any other ASCII character after a backslash stands for itself.
        if (static_cast<unsigned char>(e) >= 0x80) return fail();
        out += e;
    }
  }
  // The text ended before the closing quote.
  return fail();
}

// Only the bracket is consumed. Members are then walked with nextElement, and nextMember for
// objects.
bool JsonReader::beginArray() {
  if (peek() != Kind::Array) return fail();
  ++pos_;
  return true;
}

bool JsonReader::beginObject() {
  if (peek() != Kind::Object) return fail();
  ++pos_;
  return true;
}

// The comma is checked only from the second call onward, so "[,1]" fails. "[1,]" returns true
// after the comma, and the caller's next value read then meets ']' and fails. For "[]" the first
// call returns false with `failed_` still clear.
bool JsonReader::more(bool first, char close) {
  skipSpace();
  if (failed_ || pos_ >= text_.size()) return fail();
  if (text_[pos_] == close) {
    ++pos_;
    return false;
  }
  if (!first) {
    if (text_[pos_] != ',') return fail();
    ++pos_;
  }
  return true;
}

bool JsonReader::nextElement(bool first) { return more(first, ']'); }

// The key must be a string followed by ':', with white space allowed before the colon.
bool JsonReader::nextMember(bool first, std::string& key) {
  if (!more(first, '}')) return false;
  if (!readString(key)) return false;
  skipSpace();
  if (pos_ >= text_.size() || text_[pos_] != ':') return fail();
  ++pos_;
  return true;
}

bool JsonReader::skipValue() { return skipValue(0); }

// `depth` counts the enclosing containers, so text nested deeper than the limit fails instead of
// recursing without bound.
bool JsonReader::skipValue(int depth) {
  if (depth > kMaxSkipDepth) return fail();
  switch (peek()) {
    case Kind::Null: return readNull();
    case Kind::Bool: {
      bool b = false;
      return readBool(b);
    }
    case Kind::Number: {
      double d = 0;
      return readNumber(d);
    }
    case Kind::String: {
      std::string s;
      return readString(s);
    }
    case Kind::Array: {
      // beginArray cannot fail here because peek has just reported an array. The loop ends on the
      // closing bracket or on an error, and `failed_` tells which.
      beginArray();
      for (bool first = true; nextElement(first); first = false) {
        if (!skipValue(depth + 1)) return false;
      }
      return !failed_;
    }
    case Kind::Object: {
      beginObject();
      std::string key;
      for (bool first = true; nextMember(first, key); first = false) {
        if (!skipValue(depth + 1)) return false;
      }
      return !failed_;
    }
    case Kind::Invalid: break;
  }
  return fail();
}

// False after any earlier error, even at the end of the text.
bool JsonReader::atEnd() {
  skipSpace();
  return !failed_ && pos_ == text_.size();
}

}  // namespace qvocx6
