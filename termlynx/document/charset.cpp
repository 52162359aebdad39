// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/charset.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "termlynx/components/ascii_case.h"

namespace termlynx {
namespace {

// Three bytes that both sanitizeUtf8 and decodeWindows1252 write for a NUL byte, and that
// sanitizeUtf8 and iconvToUtf8 write for each ill-formed sequence.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// prescanMetaCharset looks only at this many leading bytes, so a meta charset placed later is not
// seen and decode falls back to the UTF-8 check.
constexpr std::size_t kPrescanLimit = 4096;

// HTML's ASCII whitespace; a vertical tab is not in the set, so it counts as an ordinary character
// in names and values.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The size check makes a prefix that would run past the end of s a non-match; every caller passes
// a pos inside s.
bool startsWithIgnoreCase(std::string_view s, std::size_t pos, std::string_view prefix) {
  return s.size() - pos >= prefix.size() && equalsIgnoreCase(s.substr(pos, prefix.size()), prefix);
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Picks the 1–4 byte form by range; e.g. 0x20AC is below 0x10000, giving 0xE0|0x2, 0x80|0x02,
// 0x80|0x2C, i.e. E2 82 AC. In this file it only receives values below 0x10000.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the UTF-8 sequence at p (avail > 0 bytes left). `ok` tells whether it is
// well-formed; when not, the length covers the maximal ill-formed subpart, which
// decoders replace by one U+FFFD.
std::size_t utf8Step(const unsigned char* p, std::size_t avail, bool& ok) {
  // Bytes below 0x80 are ASCII; lo and hi narrow the range allowed for the first continuation
  // byte, which rejects overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  const unsigned char c = p[0];
  ok = true;
  if (c < 0x80) return 1;
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    ok = false;
    return 1;
  }
  std::size_t i = 1;
  for (; i <= need; ++i) {
    // Running out of bytes counts as ill-formed too; e.g. E2 82 at the end (avail 2) returns 2, so
    // both bytes become one replacement.
    if (i >= avail || p[i] < lo || p[i] > hi) {
      ok = false;
      return i;
    }
    // Only the first continuation byte has the narrowed range; the rest take the full 80–BF.
    lo = 0x80;
    hi = 0xBF;
  }
  // On success i is need + 1, the whole sequence length.
  return i;
}

// UTF-8 with ill-formed sequences and NUL characters replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 16);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    bool ok = false;
    const std::size_t len = utf8Step(p + i, bytes.size() - i, ok);
    // NUL is well-formed one-byte UTF-8, so it is tested on its own; len is 1 there.
    if (!ok || p[i] == 0)
      out += kReplacement;
    else
      out.append(bytes.data() + i, len);
    // Stepping by len even on error gives one replacement per maximal ill-formed subpart, never
    // one per byte of it.
    i += len;
  }
  return out;
}

// decode uses this to choose between returning a view of the input and building a copy; a NUL
// forces the copy because it must be replaced.
bool isCleanUtf8(std::string_view bytes) {
  return isValidUtf8(bytes) && bytes.find('\0') == std::string_view::npos;
}

// windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map
// to the C1 controls of the same value, as browsers decode them.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string decodeWindows1252(std::string_view bytes) {
  std::string out;
  // Leaves room for bytes at or above 0x80, which grow to two or three bytes each.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    // Bytes from 0xA0 up map to the code point of the same value, e.g. 0xE9 → U+00E9 → C3 A9; only
    // 0x80–0x9F go through the table.
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0)
      out += kReplacement;
    else if (b < 0x80)
      out += ch;
    else if (b < 0xA0)
      appendUtf8(out, kWindows1252High[b - 0x80]);
    else
      appendUtf8(out, b);
  }
  return out;
}

/// Owns an iconv conversion descriptor.
class IconvHandle {
 public:
  // iconv_open signals failure with (iconv_t)-1, which valid() tests; the destructor closes only a
  // valid descriptor, and copying is deleted so it is closed once.
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Entries of kLabels below, whose label keys are lower case and must stay in ascending byte order,
// since canonicalCharset binary-searches them with operator<.
struct Label {
  std::string_view label;
  std::string_view canonical;
};

// Labels as browsers map them (a common subset). Sorted by label.
constexpr Label kLabels[] = {
    {"ansi_x3.4-1968", "windows-1252"},
    {"ascii", "windows-1252"},
    {"big5", "big5"},
    {"big5-hkscs", "big5"},
    {"chinese", "gbk"},
    {"cn-big5", "big5"},
    {"cp1250", "windows-1250"},
    {"cp1251", "windows-1251"},
    {"cp1252", "windows-1252"},
    {"cp1253", "windows-1253"},
    {"cp1254", "windows-1254"},
    {"cp1255", "windows-1255"},
    {"cp1256", "windows-1256"},
    {"cp1257", "windows-1257"},
    {"cp1258", "windows-1258"},
    {"cp819", "windows-1252"},
    {"cp866", "ibm866"},
    {"csbig5", "big5"},
    {"cseuckr", "euc-kr"},
    {"cseucpkdfmtjapanese", "euc-jp"},
    {"csgb2312", "gbk"},
    {"csibm866", "ibm866"},
    {"csiso2022jp", "iso-2022-jp"},
    {"csisolatin1", "windows-1252"},
    {"csisolatin2", "iso-8859-2"},
    {"csisolatin3", "iso-8859-3"},
    {"csisolatin4", "iso-8859-4"},
    {"csisolatin5", "windows-1254"},
    {"csisolatin6", "iso-8859-10"},
    {"csisolatin9", "iso-8859-15"},
    {"csisolatincyrillic", "iso-8859-5"},
    {"csisolatingreek", "iso-8859-7"},
    {"csisolatinhebrew", "iso-8859-8"},
    {"cskoi8r", "koi8-r"},
    {"csshiftjis", "shift_jis"},
    {"csunicode", "utf-16le"},
    {"cyrillic", "iso-8859-5"},
    {"euc-jp", "euc-jp"},
    {"euc-kr", "euc-kr"},
    {"gb18030", "gb18030"},
    {"gb2312", "gbk"},
    {"gb_2312", "gbk"},
    {"gb_2312-80", "gbk"},
    {"gbk", "gbk"},
    {"greek", "iso-8859-7"},
    {"hebrew", "iso-8859-8"},
    {"ibm819", "windows-1252"},
    {"ibm866", "ibm866"},
    {"iso-2022-jp", "iso-2022-jp"},
    {"iso-8859-1", "windows-1252"},
    {"iso-8859-10", "iso-8859-10"},
    {"iso-8859-11", "windows-874"},
    {"iso-8859-13", "iso-8859-13"},
    {"iso-8859-14", "iso-8859-14"},
    {"iso-8859-15", "iso-8859-15"},
    {"iso-8859-16", "iso-8859-16"},
    {"iso-8859-2", "iso-8859-2"},
    {"iso-8859-3", "iso-8859-3"},
    {"iso-8859-4", "iso-8859-4"},
    {"iso-8859-5", "iso-8859-5"},
    {"iso-8859-6", "iso-8859-6"},
    {"iso-8859-7", "iso-8859-7"},
    {"iso-8859-8", "iso-8859-8"},
    {"iso-8859-9", "windows-1254"},
    {"iso-ir-100", "windows-1252"},
    {"iso-ir-101", "iso-8859-2"},
    {"iso8859-1", "windows-1252"},
    {"iso8859-15", "iso-8859-15"},
    {"iso8859-2", "iso-8859-2"},
    {"iso88591", "windows-1252"},
    {"iso885915", "iso-8859-15"},
    {"iso88592", "iso-8859-2"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-15", "iso-8859-15"},
    {"iso_8859-1:1987", "windows-1252"},
    {"iso_8859-2", "iso-8859-2"},
    {"iso_8859-2:1987", "iso-8859-2"},
    {"koi", "koi8-r"},
    {"koi8", "koi8-r"},
    {"koi8-r", "koi8-r"},
    {"koi8-ru", "koi8-u"},
    {"koi8-u", "koi8-u"},
    {"koi8_r", "koi8-r"},
    {"korean", "euc-kr"},
    {"ks_c_5601-1987", "euc-kr"},
    {"l1", "windows-1252"},
    {"l2", "iso-8859-2"},
    {"l9", "iso-8859-15"},
    {"latin1", "windows-1252"},
    {"latin2", "iso-8859-2"},
    {"latin9", "iso-8859-15"},
    {"ms932", "shift_jis"},
    {"ms_kanji", "shift_jis"},
    {"shift-jis", "shift_jis"},
    {"shift_jis", "shift_jis"},
    {"sjis", "shift_jis"},
    {"tis-620", "windows-874"},
    {"ucs-2", "utf-16le"},
    {"unicode", "utf-16le"},
    {"unicode-1-1-utf-8", "utf-8"},
    {"unicodefffe", "utf-16be"},
    {"us-ascii", "windows-1252"},
    {"utf-16", "utf-16le"},
    {"utf-16be", "utf-16be"},
    {"utf-16le", "utf-16le"},
    {"utf-8", "utf-8"},
    {"utf8", "utf-8"},
    {"windows-1250", "windows-1250"},
    {"windows-1251", "windows-1251"},
    {"windows-1252", "windows-1252"},
    {"windows-1253", "windows-1253"},
    {"windows-1254", "windows-1254"},
    {"windows-1255", "windows-1255"},
    {"windows-1256", "windows-1256"},
    {"windows-1257", "windows-1257"},
    {"windows-1258", "windows-1258"},
    {"windows-31j", "shift_jis"},
    {"windows-874", "windows-874"},
    {"windows-949", "euc-kr"},
    {"x-cp1250", "windows-1250"},
    {"x-cp1251", "windows-1251"},
    {"x-cp1252", "windows-1252"},
    {"x-euc-jp", "euc-jp"},
    {"x-gbk", "gbk"},
    {"x-mac-cyrillic", "x-mac-cyrillic"},
    {"x-mac-roman", "macintosh"},
    {"x-sjis", "shift_jis"},
    {"x-user-defined", "windows-1252"},
    {"x-x-big5", "big5"},
};

// The name iconv knows a canonical encoding by, where it differs.
const char* iconvName(std::string_view canonical) {
  // nullptr means iconvToUtf8 hands the canonical name to iconv unchanged.
  if (canonical == "shift_jis") return "CP932";
  if (canonical == "euc-kr") return "CP949";
  if (canonical == "big5") return "BIG5-HKSCS";
  if (canonical == "windows-874") return "CP874";
  if (canonical == "x-mac-cyrillic") return "MAC-CYRILLIC";
  if (canonical == "macintosh") return "MACINTOSH";
  return nullptr;
}

std::string iconvToUtf8(std::string_view bytes, std::string_view encoding) {
  std::string name(encoding);
  if (const char* alias = iconvName(encoding)) name = alias;
  IconvHandle cd("UTF-8", name.c_str());
  // An encoding iconv cannot open is read as windows-1252, so conversion still never fails.
  if (!cd.valid()) return decodeWindows1252(bytes);
  // After an error the input skips one code unit: two bytes for UTF-16 keeps later units aligned,
  // one byte elsewhere.
  const std::size_t unit = encoding.starts_with("utf-16") ? 2 : 1;

  std::string out;
  // A first guess at the output size; E2BIG below doubles it as often as needed.
  out.resize(bytes.size() * 2 + 64);
  char* in = const_cast<char*>(bytes.data());  // iconv's interface is not const-correct
  std::size_t inLeft = bytes.size();
  std::size_t used = 0;
  while (true) {
    char* dst = out.data() + used;
    std::size_t outLeft = out.size() - used;
    // With input used up, the call with null input writes out any pending shift state, which
    // stateful encodings such as iso-2022-jp need; for empty input this is the only call.
    const std::size_t rc = inLeft == 0 ? iconv(cd.get(), nullptr, nullptr, &dst, &outLeft)
                                       : iconv(cd.get(), &in, &inLeft, &dst, &outLeft);
    // iconv has advanced dst and shrunk outLeft, so the bytes written so far are recomputed from
    // what is left.
    used = out.size() - outLeft;
    if (rc != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    // iconv stops at the end of the output buffer with in and inLeft already past what it
    // converted, so growing the buffer and looping resumes where it stopped.
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // An invalid sequence (EILSEQ) or a truncated one at the end (EINVAL): one
    // replacement character, then go on after the offending unit.
    out.resize(used);
    out += kReplacement;
    used = out.size();
    // Makes room again for the rest of the input.
    out.resize(used + inLeft * 2 + 64);
    const std::size_t skip = std::min(unit, inLeft);
    in += skip;
    inLeft -= skip;
    // After an error other than EILSEQ, fewer bytes than one code unit are dropped; for UTF-16
    // that discards a lone trailing byte.
    if (errno != EILSEQ && inLeft < unit) {
      inLeft = 0;
    }
    if (inLeft == 0) {
      // Flush any shift state before leaving.
      dst = out.data() + used;
      outLeft = out.size() - used;
      iconv(cd.get(), nullptr, nullptr, &dst, &outLeft);
      used = out.size() - outLeft;
      break;
    }
  }
  out.resize(used);
  // A NUL input byte comes out of iconv as NUL; sanitizeUtf8 replaces it, as convertToUtf8
  // promises.
  if (out.find('\0') != std::string::npos) return sanitizeUtf8(out);
  return out;
}

// The value of "charset=" in a meta content attribute, as browsers extract it.
std::string_view charsetFromMetaContent(std::string_view s) {
  std::size_t pos = 0;
  while (true) {
    std::size_t at = std::string_view::npos;
    // Case-insensitive search for "charset" from pos; with none left the result is empty.
    for (std::size_t i = pos; i + 7 <= s.size(); ++i) {
      if (startsWithIgnoreCase(s, i, "charset")) {
        at = i;
        break;
      }
    }
    if (at == std::string_view::npos) return {};
    pos = at + 7;
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    // "charset" not followed by '=' is skipped and the search goes on after it, so "charsetx;
    // charset=utf-8" still yields "utf-8".
    if (pos >= s.size() || s[pos] != '=') continue;
    ++pos;
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    if (pos >= s.size()) return {};
    // A quoted value runs to the matching quote; an unclosed quote gives empty.
    if (s[pos] == '"' || s[pos] == '\'') {
      const std::size_t end = s.find(s[pos], pos + 1);
      if (end == std::string_view::npos) return {};
      return s.substr(pos + 1, end - pos - 1);
    }
    std::size_t end = pos;
    while (end < s.size() && !isSpace(s[end]) && s[end] != ';') ++end;
    return s.substr(pos, end - pos);
  }
}

// The name is a lower-cased copy; the value is a view into the scanned bytes.
struct Attribute {
  std::string name;
  std::string_view value;
};

// Reads one attribute of a tag at pos during the prescan; false at the tag's end
// (pos then stands after the '>') or at the end of the scanned bytes.
bool nextAttribute(std::string_view s, std::size_t& pos, Attribute& attr) {
  while (pos < s.size() && (isSpace(s[pos]) || s[pos] == '/')) ++pos;
  if (pos >= s.size()) return false;
  if (s[pos] == '>') {
    ++pos;
    return false;
  }
  attr.name.clear();
  attr.value = {};
  do {
    // The first character is taken whatever it is, so "=x" names an attribute "="; lower-casing
    // lets the callers compare with lower-case names.
    attr.name += asciiLower(s[pos]);
    ++pos;
  } while (pos < s.size() && !isSpace(s[pos]) && s[pos] != '/' && s[pos] != '>' && s[pos] != '=');
  while (pos < s.size() && isSpace(s[pos])) ++pos;
  // An attribute without '=' has an empty value and still counts, unless the bytes ran out.
  if (pos >= s.size() || s[pos] != '=') return pos < s.size();
  ++pos;
  while (pos < s.size() && isSpace(s[pos])) ++pos;
  if (pos >= s.size()) return false;
  if (s[pos] == '"' || s[pos] == '\'') {
    const std::size_t end = s.find(s[pos], pos + 1);
    // An unclosed quote consumes the rest of the scanned bytes, ending the tag and the prescan.
    if (end == std::string_view::npos) {
      pos = s.size();
      return false;
    }
    attr.value = s.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return true;
  }
  const std::size_t start = pos;
  while (pos < s.size() && !isSpace(s[pos]) && s[pos] != '>') ++pos;
  attr.value = s.substr(start, pos - start);
  return true;
}

bool isAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The canonical name of a label found in a meta element: UTF-16 labels there mean
// UTF-8 (the page could not have been read this far otherwise).
std::string metaEncoding(std::string_view label) {
  // An empty or unknown label stays empty, and decode goes on to its next rule.
  std::string canonical = canonicalCharset(label);
  if (canonical.starts_with("utf-16")) return "utf-8";
  return canonical;
}

}  // namespace

std::string canonicalCharset(std::string_view label) {
  // e.g. " Latin1 " is trimmed and lower-cased to "latin1", found, and maps to "windows-1252".
  label = trim(label);
  const std::string key = asciiLower(label);
  const auto* end = std::end(kLabels);
  const auto* it =
      std::lower_bound(std::begin(kLabels), end, key,
                       [](const Label& l, const std::string& k) { return l.label < k; });
  // lower_bound yields the first label not below the key, so equality must still be checked.
  if (it != end && it->label == key) return std::string(it->canonical);
  return {};
}

std::string charsetFromContentType(std::string_view contentType) {
  // Parameters start after the first ';'; text before it is the media type and is never read as a
  // charset.
  std::size_t pos = contentType.find(';');
  while (pos != std::string_view::npos) {
    ++pos;
    std::size_t end = pos;
    bool quoted = false;
    // A ';' inside double quotes does not end a parameter: in 'text/html; a="x;y"; charset=utf-8'
    // the charset is the second parameter.
    while (end < contentType.size() && (quoted || contentType[end] != ';')) {
      if (contentType[end] == '"') quoted = !quoted;
      ++end;
    }
    const std::string_view param = trim(contentType.substr(pos, end - pos));
    const std::size_t eq = param.find('=');
    if (eq != std::string_view::npos && equalsIgnoreCase(trim(param.substr(0, eq)), "charset")) {
      std::string_view value = trim(param.substr(eq + 1));
      // One pair of quotes is stripped only when both ends carry one; the value is returned as
      // written, unmapped.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    // The last parameter ends the loop.
    pos = end < contentType.size() ? end : std::string_view::npos;
  }
  return {};
}

std::string prescanMetaCharset(std::string_view bytes) {
  const std::string_view s = bytes.substr(0, std::min(bytes.size(), kPrescanLimit));
  std::size_t pos = 0;
  Attribute attr;
  while (pos < s.size()) {
    if (s[pos] != '<') {
      ++pos;
      continue;
    }
    // The search starts at pos+2, so "<!-->" closes itself; an unclosed comment ends the prescan.
    if (s.substr(pos, 4) == "<!--") {
      const std::size_t end = s.find("-->", pos + 2);
      if (end == std::string_view::npos) break;
      pos = end + 3;
    } else if (startsWithIgnoreCase(s, pos, "<meta") && pos + 5 < s.size() &&
               (isSpace(s[pos + 5]) || s[pos + 5] == '/')) {
      pos += 5;
      bool gotPragma = false;
      bool needPragma = false;
      std::string charset;
      bool seenHttpEquiv = false, seenContent = false, seenCharset = false;
      while (nextAttribute(s, pos, attr)) {
        // Only the first occurrence of each attribute name is used.
        if (attr.name == "http-equiv" && !seenHttpEquiv) {
          seenHttpEquiv = true;
          gotPragma = equalsIgnoreCase(attr.value, "content-type");
        } else if (attr.name == "content" && !seenContent) {
          seenContent = true;
          // A non-empty charset attribute wins over content in either order: content is read only
          // while charset is still empty, and a later charset attribute overwrites it.
          if (charset.empty()) {
            charset = std::string(charsetFromMetaContent(attr.value));
            needPragma = !charset.empty();
          }
        } else if (attr.name == "charset" && !seenCharset) {
          seenCharset = true;
          charset = std::string(attr.value);
          needPragma = false;
        }
      }
      // A label that canonicalCharset does not know does not stop the scan; a later meta may still
      // give one.
      if (!charset.empty() && (!needPragma || gotPragma) && !canonicalCharset(charset).empty())
        return charset;
    } else if (pos + 1 < s.size() &&
               (isAsciiAlpha(s[pos + 1]) ||
                (s[pos + 1] == '/' && pos + 2 < s.size() && isAsciiAlpha(s[pos + 2])))) {
      // Any other tag: skip its name and attributes, whose quoted values may hold '>'.
      ++pos;
      while (pos < s.size() && !isSpace(s[pos]) && s[pos] != '>') ++pos;
      // The empty loop consumes the attributes so that a '>' inside a quoted value does not end
      // the tag early.
      while (nextAttribute(s, pos, attr)) {
      }
    } else if (pos + 1 < s.size() &&
               (s[pos + 1] == '!' || s[pos + 1] == '/' || s[pos + 1] == '?')) {
      const std::size_t end = s.find('>', pos + 1);
      if (end == std::string_view::npos) break;
      pos = end + 1;
    } else {
      ++pos;
    }
  }
  return {};
}

bool isValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Runs of ASCII eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      // Any byte with the high bit set stops the fast path; memcpy reads the eight bytes without
      // an alignment requirement.
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    bool ok = false;
    // One sequence is checked, then the fast path resumes; a tail shorter than eight bytes is
    // checked sequence by sequence.
    i += utf8Step(p + i, n - i, ok);
    if (!ok) return false;
  }
  return true;
}

// UTF-8 and windows-1252 are handled without iconv; windows-1252 uses the file's table so bytes
// 0x80–0x9F decode as that table gives.
std::string convertToUtf8(std::string_view bytes, std::string_view encoding) {
  if (encoding == "utf-8") return sanitizeUtf8(bytes);
  if (encoding == "windows-1252") return decodeWindows1252(bytes);
  return iconvToUtf8(bytes, encoding);
}

DecodedText DecodedText::decode(std::string_view bytes, std::string_view contentType) {
  DecodedText result;
  std::string encoding;
  // A byte-order mark wins over the header and the meta prescan, and is removed so text() never
  // starts with it.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = "utf-8";
    bytes.remove_prefix(3);
  } else if (bytes.starts_with("\xFF\xFE")) {
    encoding = "utf-16le";
    bytes.remove_prefix(2);
  } else if (bytes.starts_with("\xFE\xFF")) {
    encoding = "utf-16be";
    bytes.remove_prefix(2);
  } else {
    // The prescan runs only when the Content-Type charset is missing or unknown.
    encoding = canonicalCharset(charsetFromContentType(contentType));
    if (encoding.empty()) encoding = metaEncoding(prescanMetaCharset(bytes));
    // e.g. "caf\xE9": the E9 lead byte has no continuation bytes after it, so the bytes are not
    // valid UTF-8 and are read as windows-1252, giving "café".
    if (encoding.empty()) encoding = isValidUtf8(bytes) ? "utf-8" : "windows-1252";
  }
  // Clean UTF-8 is returned as a view of the caller's bytes with converted_ false; anything else
  // is converted into storage_, which text() then reads.
  if (encoding == "utf-8" && isCleanUtf8(bytes)) {
    result.view_ = bytes;
  } else {
    result.storage_ = convertToUtf8(bytes, encoding);
    result.converted_ = true;
  }
  result.encoding_ = std::move(encoding);
  return result;
}

}  // namespace termlynx
