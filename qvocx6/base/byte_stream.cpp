// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/byte_stream.h"

#include <bit>

namespace qvocx6 {
namespace {

// Integers go least significant byte first.
template <class T>
void writeLittleEndian(StreamWriter& out, T v) {
  // Byte i of the value is the value shifted right by 8 × i, so the u16 0x1234 is written as 0x34
  // and then 0x12, whatever the host's own byte order.
  for (std::size_t i = 0; i < sizeof v; ++i) out.u8(static_cast<std::uint8_t>(v >> (8 * i)));
}

// `bytes` is empty (giving 0) when the reader ran out.
template <class T>
T readLittleEndian(std::span<const std::uint8_t> bytes) {
  T v = 0;
  // Each byte is ORed into its place, so the bytes 0x34, 0x12 give back 0x1234. A failed read
  // passes an empty span, and the loop leaves v at 0.
  for (std::size_t i = 0; i < bytes.size(); ++i) v = static_cast<T>(v | T{bytes[i]} << (8 * i));
  return v;
}

}  // namespace

void StreamWriter::u16(std::uint16_t v) {
  writeLittleEndian(*this, v);
}

void StreamWriter::u32(std::uint32_t v) {
  writeLittleEndian(*this, v);
}

void StreamWriter::u64(std::uint64_t v) {
  writeLittleEndian(*this, v);
}

// The IEEE bit pattern goes through u32, so floats take the same byte order as integers.
void StreamWriter::f32(float v) {
  u32(std::bit_cast<std::uint32_t>(v));
}

void StreamWriter::f64(double v) {
  u64(std::bit_cast<std::uint64_t>(v));
}

// The 16 bytes from toBytes go out as they are, not through the integer writers; guid() reads them
// back with fromBytes.
void StreamWriter::guid(const Guid& g) {
  const auto b = g.toBytes();
  raw(b);
}

bool StreamReader::take(std::size_t n) {
  // This moves nothing; callers advance pos_. Once failed_ is set, even a request for 0 bytes
  // fails. pos_ never passes the size, so the subtraction cannot wrap.
  if (failed_ || data_.size() - pos_ < n) {
    failed_ = true;
    return false;
  }
  return true;
}

std::uint8_t StreamReader::u8() {
  if (!take(1)) return 0;
  return data_[pos_++];
}

std::uint16_t StreamReader::u16() {
  return readLittleEndian<std::uint16_t>(raw(2));
}

std::uint32_t StreamReader::u32() {
  return readLittleEndian<std::uint32_t>(raw(4));
}

std::uint64_t StreamReader::u64() {
  return readLittleEndian<std::uint64_t>(raw(8));
}

float StreamReader::f32() {
  return std::bit_cast<float>(u32());
}

double StreamReader::f64() {
  return std::bit_cast<double>(u64());
}

Guid StreamReader::guid() {
  if (!take(16)) return Guid{};
  const Guid g = Guid::fromBytes(data_.data() + pos_);
  pos_ += 16;
  return g;
}

// The span points into the reader's input, not into a copy, so it is valid only while that input
// lives.
std::span<const std::uint8_t> StreamReader::raw(std::size_t count) {
  if (!take(count)) return {};
  const auto s = data_.subspan(pos_, count);
  pos_ += count;
  return s;
}

std::u16string utf8ToUtf16(std::string_view s) {
  std::u16string out;
  // No sequence gives more UTF-16 units than it has UTF-8 bytes (four bytes give two units), so
  // s.size() is always enough room.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A stray continuation byte, or a lead byte of 0xF8 or above, keeps these defaults: one
    // U+FFFD, and one byte consumed.
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
    }
    if (len > 1) {
      // A sequence cut off by the end of the input replaces only its lead byte, and decoding goes
      // on at the next byte.
      if (i + len > s.size()) {
        len = 1;
      } else {
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        char32_t v = c & (0x7F >> len);
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
          const auto cc = static_cast<unsigned char>(s[i + k]);
          if ((cc & 0xC0) != 0x80) ok = false;
          v = (v << 6) | (cc & 0x3F);
        }
        // This rejects overlong forms. C0 80 decodes to 0, below 0x80, so C0 becomes U+FFFD and
        // the lone 80 then gives a second one. Surrogates and values past 0x10FFFF fail the same
        // way.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
          cp = v;
        } else {
          len = 1;
        }
      }
    }
    // For U+1F600: 0xF600 remains, which gives the high unit 0xD800 + 0x3D = 0xD83D and the low
    // unit 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a high surrogate followed by a low one forms a pair; a lone surrogate of either kind
    // becomes U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace qvocx6
