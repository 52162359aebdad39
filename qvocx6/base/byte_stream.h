// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/export.h"
#include "qvocx6/base/guid.h"

namespace qvocx6 {

/// Appends little-endian values to a growing byte buffer (the stream form of
/// persisted components and objects).
class QVOCX6_EXPORT StreamWriter {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void u64(std::uint64_t v);
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  void f32(float v);
  void f64(double v);
  void guid(const Guid& g);
  void raw(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

/// Reads little-endian values from outside input. Every read checks the bytes left;
/// a read past the end fails, sets the failed state and returns zero, and every
/// later read fails too, so a caller may check once after a group of reads.
class QVOCX6_EXPORT StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::uint64_t u64();
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
  float f32();
  double f64();
  Guid guid();
  /// `count` bytes, or an empty span (and the failed state) when fewer remain.
  std::span<const std::uint8_t> raw(std::size_t count);

  bool failed() const { return failed_; }
  /// Marks the input as unusable (for decoders that find a bad value).
  void fail() { failed_ = true; }
  std::size_t remaining() const { return failed_ ? 0 : data_.size() - pos_; }
  std::size_t position() const { return pos_; }

 private:
  bool take(std::size_t n);
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// UTF-8 and UTF-16 conversions for strings that cross into streams. Ill-formed
// input is replaced with U+FFFD rather than rejected.
QVOCX6_EXPORT std::u16string utf8ToUtf16(std::string_view s);
QVOCX6_EXPORT std::string utf16ToUtf8(std::u16string_view s);

}  // namespace qvocx6
