// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace termlynx {

/// The encoding a page's bytes are read in, as a browser picks it, and the page's
/// text decoded to UTF-8.
class DecodedText {
 public:
  /// Picks the encoding from, in this order: a byte-order mark (UTF-8, UTF-16LE/BE),
  /// the charset parameter of `contentType`, a meta charset found in the first bytes
  /// of the page; else UTF-8 when the bytes are valid UTF-8, else windows-1252.
  /// Labels nobody knows are passed over as if absent. Never fails: bytes that are
  /// invalid in the chosen encoding become U+FFFD.
  static DecodedText decode(std::string_view bytes, std::string_view contentType);

  /// The UTF-8 text (without byte-order mark). Valid UTF-8 input is not copied: the
  /// view then points into the bytes given to decode(), which must outlive it.
  std::string_view text() const { return converted_ ? std::string_view(storage_) : view_; }
  /// The canonical name of the encoding used ("utf-8", "windows-1252", ...).
  const std::string& encoding() const { return encoding_; }

 private:
  std::string_view view_;
  std::string storage_;
  bool converted_ = false;
  std::string encoding_;
};

/// The canonical encoding name for a label as browsers map labels ("latin1" and
/// "us-ascii" → "windows-1252"); empty for a label not known.
std::string canonicalCharset(std::string_view label);
/// The charset parameter of a Content-Type value ("text/html; charset=UTF-8" →
/// "UTF-8"); empty when there is none.
std::string charsetFromContentType(std::string_view contentType);
/// The charset declared by a meta element in the first 4096 bytes, as written;
/// empty when none is found.
std::string prescanMetaCharset(std::string_view bytes);
/// True when `bytes` is well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);
/// `bytes` in `encoding` (a canonical name) as UTF-8; invalid sequences and NUL
/// characters become U+FFFD.
std::string convertToUtf8(std::string_view bytes, std::string_view encoding);

}  // namespace termlynx
