// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qvocx6 {

/// Appends `s` as a JSON string literal: quotes, backslash and control characters
/// escaped (\b \f \n \r \t, others as \u00xx), other characters as UTF-8; bytes that
/// are not valid UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view s);
/// Appends a JSON number: integers in decimal, other values in their shortest
/// round-trip form ("0.5", "1e+300"); infinities and NaN, which JSON cannot hold, as null.
void appendJsonNumber(std::string& out, double v);

/// A pull reader over JSON text (RFC 8259, plus a leading byte order mark, raw control
/// characters inside strings and "1." for 1, as lenient readers accept): the caller asks for what
/// it expects next and gets false when the text holds something else. Nothing is built beyond what
/// the caller keeps, so memory follows the caller's data and not the text's shape.
class JsonReader {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object, Invalid };

  explicit JsonReader(std::string_view text);

  /// The kind of the next value, after white space (Invalid at the end or on a byte
  /// no value starts with).
  Kind peek();
  /// Reads the token; false when the next token is not what was asked.
  bool readNull();
  bool readBool(bool& out);
  bool readNumber(double& out);
  bool readString(std::string& out);
  /// Enters an array or object.
  bool beginArray();
  bool beginObject();
  /// Inside an array or object: true while another member follows (the comma between
  /// members is read here), false after the closing bracket or on an error (check
  /// `failed()`). `first` is true for the first call after begin.
  bool nextElement(bool first);
  bool nextMember(bool first, std::string& key);
  /// Skips one whole value of any kind, nested up to a fixed depth.
  bool skipValue();
  /// True when only white space remains.
  bool atEnd();
  bool failed() const { return failed_; }
  /// Offset in the text of the next byte to be read; after `peek()`, where the next
  /// value starts, and after a value is read or skipped, just past its end.
  std::size_t position() const { return pos_; }

 private:
  bool more(bool first, char close);
  bool skipValue(int depth);
  void skipSpace();
  bool fail() {
    failed_ = true;
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace qvocx6
