// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/document/charset.h"

#include <gtest/gtest.h>

namespace termlynx {
namespace {

// bytes is the raw input and contentType the header value. encoding is the canonical name the
// decoder must report, and text is its UTF-8 result.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string contentType;
  std::string encoding;
  std::string text;
};

// The cases follow precedence: a byte-order mark first, then a header charset the decoder knows,
// then a meta declaration, then a UTF-8 validity check, then windows-1252. An unknown header label
// falls through to meta, and a meta utf-16 is read as utf-8. Bad sequences, NUL bytes and a
// truncated last UTF-16 unit each become replacement characters.
TEST(CharsetTest, PicksEncodingAndDecodes) {
  const DecodeCase cases[] = {
      {"utf8 bom wins over header",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       "text/html; charset=iso-8859-2", "utf-8", "caf\xC3\xA9"},
      {"utf16le bom", std::string("\xFF\xFEh\0i\0", 6), "", "utf-16le", "hi"},
      {"utf16be bom", std::string("\xFE\xFF\0h\0\xE9", 6), "", "utf-16be", "h\xC3\xA9"},
      {"header charset", "caf\xE9", "text/html; Charset=\"ISO-8859-1\"", "windows-1252",
       "caf\xC3\xA9"},
      {"header beats meta", "<meta charset=utf-8>\xE9", "text/html;charset=latin1", "windows-1252",
       "<meta charset=utf-8>\xC3\xA9"},
      {"unknown header label falls to meta", "<meta charset=iso-8859-2>\xB1",
       "text/html; charset=bogus", "iso-8859-2", "<meta charset=iso-8859-2>\xC4\x85"},
      {"meta http-equiv",
       "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\xC4",
       "text/html", "windows-1251",
       "<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
       "charset=windows-1251\">\xD0\x94"},
      {"meta content without http-equiv ignored", "<meta content=\"charset=koi8-r\">\xC1", "",
       "windows-1252", "<meta content=\"charset=koi8-r\">\xC3\x81"},
      {"meta in comment ignored", "<!-- <meta charset=koi8-r> -->ok", "", "utf-8",
       "<!-- <meta charset=koi8-r> -->ok"},
      {"meta utf-16 means utf-8", "<meta charset=utf-16>\xC3\xA9", "", "utf-8",
       "<meta charset=utf-16>\xC3\xA9"},
      {"valid utf8 without declaration", "na\xC3\xAFve", "text/html", "utf-8", "na\xC3\xAFve"},
      {"windows-1252 fallback", "\x93quoted\x94 \x80 \x81", "", "windows-1252",
       "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC \xC2\x81"},
      {"iso-8859-2 page", "<meta charset=\"ISO-8859-2\"><p>\xA3\xF3\xE4\xBC</p>", "", "iso-8859-2",
       "<meta charset=\"ISO-8859-2\"><p>\xC5\x81\xC3\xB3\xC3\xA4\xC5\xBA</p>"},
      {"invalid utf8 declared",
       "a\xFF"
       "b\xE2\x82"
       "c\xED\xA0\x80",
       "text/html; charset=utf-8", "utf-8",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"nul becomes replacement", std::string("a\0b", 3), "", "utf-8",
       "a\xEF\xBF\xBD"
       "b"},
      {"invalid shift_jis byte", "\x82\xA0\xFF", "text/html; charset=Shift_JIS", "shift_jis",
       "\xE3\x81\x82\xEF\xBF\xBD"},
      {"truncated utf-16", std::string("\xFF\xFEh\0i", 5), "", "utf-16le", "h\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodedText::decode(c.bytes, c.contentType);
    EXPECT_EQ(decoded.encoding(), c.encoding);
    EXPECT_EQ(decoded.text(), c.text);
  }
}

// For declared, already valid UTF-8, text() points into the input's own bytes, so the input must
// outlive decoded.
TEST(CharsetTest, ValidUtf8IsNotCopied) {
  const std::string bytes = "<p>caf\xC3\xA9</p>";
  const DecodedText decoded = DecodedText::decode(bytes, "text/html; charset=utf-8");
  EXPECT_EQ(decoded.text().data(), bytes.data());
}

// Labels are trimmed and matched in any case, and several labels share one encoding. An unknown
// label gives an empty name, which lets the "bogus" header above fall through to meta.
TEST(CharsetTest, MapsLabelsAsBrowsers) {
  EXPECT_EQ(canonicalCharset(" Latin1 "), "windows-1252");
  EXPECT_EQ(canonicalCharset("US-ASCII"), "windows-1252");
  EXPECT_EQ(canonicalCharset("iso-8859-9"), "windows-1254");
  EXPECT_EQ(canonicalCharset("gb2312"), "gbk");
  EXPECT_EQ(canonicalCharset("no-such-charset"), "");
}

// The prescan steps over quoted attribute values, so a meta inside a title attribute does not
// count. It also stops after a fixed number of bytes, so a declaration after 5000 blanks is not
// found, and an unterminated quoted charset gives nothing.
TEST(CharsetTest, PrescanStopsAtItsLimitAndSkipsQuotedValues) {
  EXPECT_EQ(prescanMetaCharset("<div title='<meta charset=koi8-r>'><meta charset=latin2>"),
            "latin2");
  EXPECT_EQ(prescanMetaCharset(std::string(5000, ' ') + "<meta charset=latin2>"), "");
  EXPECT_EQ(prescanMetaCharset("<meta charset=\"unterminated"), "");
}

}  // namespace
}  // namespace termlynx
