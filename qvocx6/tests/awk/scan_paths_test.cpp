// SPDX-License-Identifier: LGPL-3.0-or-later
// The vectorised splitting and the block reads against plain references, on generated
// lines and files (fixed seeds): every search level must give the fields, positions and
// events the plain byte walk gives, and the reader must cut lines exactly where a
// line-at-a-time reading of the whole file does, across its buffer boundaries.
#include "qvocx6/awk/awk_errors.h"
#include "qvocx6/awk/awk_scanner.h"
#include "qvocx6/awk/byte_search.h"
#include "qvocx6/awk/field_splitter.h"
#include "qvocx6/tests/awk/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qvocx6::awk {
namespace {

using testing::TempFile;
using namespace std::string_literals;

// Pieces lines are made of: separators, quotes, blanks, CR, NUL, two- and three-byte
// characters, a stray continuation byte and a truncated three-byte lead.
const std::vector<std::string> kPieces = {
    "a",  "bc", "12.5", " ", "  ", ",",        ";",    "\t",       "\"",   "'",
    "\r", "x",  "\0"s,  "é", "€",  "\xC2\xA7", "\x80", "\xE2\x82", "word", "-7",
};

// Separator sets as stored: one byte, the default, blanks only, a quote as separator, more
// bytes than the vector searches take, none, and sets with multi-byte characters.
const std::vector<std::string> kSeparatorSets = {
    ",", " ", " ,\t", ",;", "\t", ",\"", "'", "", "abcdefghij,;", "é", ", é", "\xC2\xA7\t",
};

std::vector<SearchLevel> fastLevels() {
  std::vector<SearchLevel> levels = {SearchLevel::sse2};
  if (bestSearchLevel() == SearchLevel::avx2) levels.push_back(SearchLevel::avx2);
  return levels;
}

std::vector<SearchLevel> allLevels() {
  std::vector<SearchLevel> levels = fastLevels();
  levels.insert(levels.begin(), SearchLevel::plain);
  return levels;
}

std::string randomLine(std::mt19937& rng, std::size_t maxPieces) {
  std::string line;
  const std::size_t n = rng() % (maxPieces + 1);
  for (std::size_t k = 0; k < n; ++k) line += kPieces[rng() % kPieces.size()];
  return line;
}

// Everything a splitter tells about a line, as text to compare.
std::string describe(const FieldSplitter& s, std::string_view line, bool filterQuotes) {
  std::string out = "count " + std::to_string(s.count(line));
  for (std::size_t i = 1; i <= s.count(line) + 1; ++i) {
    const auto f = s.field(line, i, filterQuotes);
    out += "|" + (f ? std::string(*f) : std::string("<none>"));
    out += "@" + std::to_string(s.posAt(line, static_cast<std::int64_t>(i)));
  }
  const auto size = static_cast<std::int64_t>(line.size());
  for (std::int64_t pos = 0; pos <= size + 1; pos += 1 + size / 64)
    out += " " + std::to_string(s.fieldAt(line, pos));
  if (s.count(line) > 0) {
    std::string replaced;
    if (s.replaceField(line, 1 + line.size() % s.count(line), "R", replaced)) out += "#" + replaced;
  }
  return out;
}

TEST(ScanPaths, EverySearchLevelSplitsGeneratedLinesAsThePlainWalk) {
  std::mt19937 rng(20240613);
  for (int round = 0; round < 3000; ++round) {
    // Mostly short lines, some long enough for many vector blocks.
    const std::string line = randomLine(rng, round % 10 == 0 ? 400 : 24);
    const std::string& seps = kSeparatorSets[rng() % kSeparatorSets.size()];
    const bool matchQuotes = rng() % 2 == 0;
    const bool filterQuotes = rng() % 2 == 0;
    const FieldSplitter plain(seps, matchQuotes, SearchLevel::plain);
    const std::string expected = describe(plain, line, filterQuotes);
    for (const SearchLevel level : fastLevels()) {
      const FieldSplitter fast(seps, matchQuotes, level);
      ASSERT_EQ(describe(fast, line, filterQuotes), expected)
          << "round " << round << " level " << static_cast<int>(level) << " set [" << seps
          << "] quotes " << matchQuotes;
    }
  }
}

TEST(ScanPaths, WindowSplitsAgreeWithTheWalkAtEveryBlockAndWindowEdge) {
  // Lines of every length up to past two 64-byte windows, with a separator, a blank run
  // or a quote placed at each offset in turn (so each meets the edges of the 16-, 32- and
  // 64-byte blocks and windows, and the start and end of the line), split with the sets
  // that go by windows and compared with the plain walk.
  const std::vector<std::pair<std::string, bool>> splittings = {
      {" ,\t", false}, {" ", false}, {",", true}, {",;", true}};
  const std::vector<std::string> marks = {",", " ", "  ,  ", "\t", "\"", "'", "\"a,b\""};
  for (const auto& [seps, quotes] : splittings) {
    const FieldSplitter plain(seps, quotes, SearchLevel::plain);
    for (const SearchLevel level : fastLevels()) {
      const FieldSplitter fast(seps, quotes, level);
      for (std::size_t length = 0; length <= 140; length += length < 70 ? 1 : 7) {
        for (std::size_t at = 0; at < length; at += 1 + length / 40) {
          for (const std::string& mark : marks) {
            std::string line(length, 'x');
            line.replace(at, std::min(mark.size(), length - at), mark.substr(0, length - at));
            if (at % 3 == 0 && length > 8) line[length / 2] = ',';
            ASSERT_EQ(describe(fast, line, false), describe(plain, line, false))
                << "set [" << seps << "] quotes " << quotes << " length " << length << " at " << at
                << " mark [" << mark << "]";
          }
        }
      }
    }
  }
}

TEST(ScanPaths, VectorSearchesStopAtEveryBlockOffset) {
  // A separator at each offset of a run longer than two AVX2 blocks, and none at all,
  // searched from every few offsets before it, with the bytes before the start of the
  // search all separators (a search may read them, never report them), and in texts of
  // every length around a block, the separator at the end.
  ByteSet set;
  set.add(',');
  set.add('\t');
  set.add('\0');
  for (std::size_t at = 0; at <= 70; ++at) {
    for (std::size_t from = 0; from <= at && from < 70; from += 5) {
      std::string text = std::string(from, ',') + std::string(70 - from, 'x');
      if (at < text.size()) text[at] = at % 3 == 0 ? ',' : at % 3 == 1 ? '\t' : '\0';
      for (const std::size_t length : {text.size(), std::min(at + 1, text.size())}) {
        for (const SearchLevel level : allLevels()) {
          const char* hit =
              findFirstOf(text.data(), text.data() + from, text.data() + length, set, level);
          EXPECT_EQ(static_cast<std::size_t>(hit - text.data()), std::min(at, length))
              << "at " << at << " from " << from << " length " << length << " level "
              << static_cast<int>(level);
        }
      }
    }
  }
}

TEST(ScanPaths, NthFieldCountsSeparatorsAcrossBlocks) {
  // Commas at generated offsets of texts up to three AVX2 blocks long, every field asked
  // for, and one more than there are. The text sits between runs of commas, which no
  // search may count: the last block of a text is loaded to end where the text does.
  std::mt19937 rng(31);
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = rng() % 100;
    std::string padded = std::string(40, ',') + std::string(length, 'x') + std::string(40, ',');
    const std::string_view text(padded.data() + 40, length);
    for (std::size_t k = 40; k < 40 + length; ++k)
      if (rng() % 5 == 0) padded[k] = ',';
    const char* end = text.data() + text.size();
    const std::size_t fields =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    std::size_t from = 0;
    for (std::size_t i = 1; i <= fields + 1; ++i) {
      // The reference: the text between the (i - 1)th comma and the next.
      const char* begin = i <= fields ? text.data() + from : nullptr;
      const std::size_t comma = text.find(',', from);
      const char* fieldEnd = comma == std::string_view::npos ? end : text.data() + comma;
      from = comma == std::string_view::npos ? text.size() : comma + 1;
      for (const SearchLevel level : allLevels()) {
        const FieldBounds got = nthField(text.data(), end, ',', i, level);
        ASSERT_EQ(got.begin, begin) << "round " << round << " field " << i;
        if (begin != nullptr) {
          ASSERT_EQ(got.end, fieldEnd) << "round " << round << " field " << i;
        }
      }
    }
  }
}

// Records every Scan event with the state a handler sees, reading every field.
struct FieldRecorder : AwkEvents {
  AwkScanner* scanner = nullptr;
  std::string log;
  std::int64_t seekAtRecord = -1;
  std::int64_t seekTo = 0;
  void onBegin() override { log += "Begin\n"; }
  void onEnd() override { log += "End\n"; }
  void onError() override { log += "Error " + std::to_string(scanner->error()) + "\n"; }
  void onScan() override {
    log += std::to_string(scanner->recordNumber()) + " at " + std::to_string(scanner->currPos()) +
           " " + std::to_string(scanner->percentDone()) + "% nf " +
           std::to_string(scanner->fieldCount()) + ":";
    // The first fields and the last (reading all of a line of 40,000 separators would
    // take a walk per field).
    const std::size_t nf = scanner->fieldCount();
    for (std::size_t i = 1; i <= nf; i = i < 12 ? i + 1 : std::max(i + 1, nf))
      log += "|" + std::string(scanner->field(static_cast<std::int64_t>(i)));
    log += "\n";
    if (scanner->recordNumber() == seekAtRecord) scanner->setCurrPos(seekTo);
  }
};

// A file of generated lines: short and long ones (some beyond the read limit), LF and
// CR LF ends, and no final line end now and then.
std::string randomFile(std::mt19937& rng, std::size_t targetBytes) {
  std::string bytes;
  while (bytes.size() < targetBytes) {
    if (rng() % 200 == 0)
      bytes += std::string(kReadLimitBytes + rng() % 40000, "ab,é "[rng() % 5]);
    else
      bytes += randomLine(rng, rng() % 8 == 0 ? 300 : 20);
    bytes += rng() % 4 == 0 ? "\r\n" : "\n";
  }
  if (rng() % 2 == 0) bytes += randomLine(rng, 20);
  return bytes;
}

TEST(ScanPaths, ScansOfGeneratedFilesFireTheSameEventsOnEveryLevel) {
  std::mt19937 rng(7);
  for (int round = 0; round < 6; ++round) {
    // Past the 256 KiB read buffer, so lines and characters straddle refills.
    const TempFile file(randomFile(rng, 600 * 1024));
    const std::string& seps = kSeparatorSets[rng() % kSeparatorSets.size()];
    const bool matchQuotes = round % 2 == 1;
    const auto scanWith = [&](SearchLevel level) {
      FieldRecorder events;
      AwkScanner scanner(&events);
      events.scanner = &scanner;
      scanner.setSearchLevel(level);
      scanner.setSeparators(seps);
      scanner.setMatchQuotes(matchQuotes);
      scanner.setFileType(round % 3 == 2 ? ftBinary : ftText);
      scanner.setFileName(file.path());
      // A handler seek back into the middle of the file, once.
      events.seekAtRecord = 40;
      events.seekTo = 1000 + round * 5003;
      scanner.scan();
      return events.log;
    };
    const std::string expected = scanWith(SearchLevel::plain);
    for (const SearchLevel level : fastLevels())
      ASSERT_EQ(scanWith(level), expected) << "round " << round << " set [" << seps << "]";
  }
}

// The lines and their offsets, as a line-at-a-time reading of the whole file cuts them:
// pieces through the first line feed, at most the read limit long.
std::vector<std::pair<std::int64_t, std::string>> referenceLines(const std::string& bytes) {
  std::vector<std::pair<std::int64_t, std::string>> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t take = std::min(bytes.size() - at, kReadLimitBytes);
    const std::size_t lf = bytes.find('\n', at);
    if (lf != std::string::npos && lf - at < take) take = lf - at + 1;
    std::string piece = bytes.substr(at, take);
    lines.emplace_back(static_cast<std::int64_t>(at),
                       std::string(finishLine(piece, ftText, csNone, false)));
    at += take;
  }
  return lines;
}

// The lines and offsets the scanner reads with NextLine at `level`, to the end.
std::vector<std::pair<std::int64_t, std::string>> scannedLines(const std::string& path,
                                                               SearchLevel level) {
  AwkScanner scanner;
  scanner.setSearchLevel(level);
  scanner.setSeparators(",");
  scanner.setFileName(path);
  std::vector<std::pair<std::int64_t, std::string>> got;
  scanner.nextLine();
  while (scanner.recordNumber() == static_cast<std::int64_t>(got.size())) {
    got.emplace_back(scanner.currPos(), std::string(scanner.line()));
    scanner.nextLine();
  }
  EXPECT_EQ(scanner.percentDone(), 100);
  return got;
}

void expectReadAsReference(const std::string& bytes, const std::string& what) {
  const TempFile file(bytes);
  const auto expected = referenceLines(bytes);
  for (const SearchLevel level : allLevels()) {
    const auto got = scannedLines(file.path(), level);
    ASSERT_EQ(got.size(), expected.size()) << what << " level " << static_cast<int>(level);
    for (std::size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], expected[i])
          << what << " level " << static_cast<int>(level) << " line " << i;
  }
}

TEST(ScanPaths, FindLineMeetsTheSameLinesAndTheEndOnEveryLevel) {
  // FindLine reads piece by piece through the listed line feeds: the lines it stops at,
  // their numbers and offsets, and what it leaves once the end is met (an empty line and
  // the number of the last piece), with lines and a seek mixed in.
  std::mt19937 rng(17);
  for (int round = 0; round < 3; ++round) {
    const TempFile file(randomFile(rng, 500 * 1024));
    const std::string wanted = round == 0 ? "word" : round == 1 ? "12.5," : "\xE2\x82";
    const auto findAll = [&](SearchLevel level) {
      AwkScanner scanner;
      scanner.setSearchLevel(level);
      scanner.setCaseMode(round == 2 ? csUpper : csNone);
      scanner.setFileName(file.path());
      std::string log;
      for (int k = 0; k < 4000; ++k) {
        if (k % 7 == 3)
          scanner.nextLine();
        else
          scanner.findLine(wanted);
        if (k == 200) scanner.setCurrPos(12345);
        log += std::to_string(scanner.recordNumber()) + " at " + std::to_string(scanner.currPos()) +
               " " + std::to_string(scanner.percentDone()) + "% e" +
               std::to_string(scanner.error()) + ":" + std::string(scanner.line()) + "\n";
        if (scanner.line().empty() && scanner.percentDone() >= 100) break;
      }
      return log;
    };
    const std::string expected = findAll(SearchLevel::plain);
    for (const SearchLevel level : fastLevels())
      ASSERT_EQ(findAll(level), expected) << "round " << round;
  }
}

TEST(ScanPaths, LinesAndOffsetsMatchAWholeFileReadingAcrossBufferRefills) {
  std::mt19937 rng(99);
  for (int round = 0; round < 4; ++round) {
    std::string bytes = randomFile(rng, 700 * 1024);
    // A CR LF and a two-byte character across the first refill boundary as well.
    bytes.replace(256 * 1024 - 1, 4, "\r\n\xC3\xA9");
    if (round >= 2) {
      // The reader finds a block's first NUL once: here the only ones sit in a line that
      // straddles the refill, and near the end.
      std::replace(bytes.begin(), bytes.end(), '\0', 'z');
      bytes[256 * 1024 - 3 - round] = '\0';
      bytes[bytes.size() - 10 - round] = '\0';
    }
    expectReadAsReference(bytes, "round " + std::to_string(round));
  }
}

TEST(ScanPaths, LineFeedsAtTheReadLimitAndInDenseRunsAreCutAsAWholeReading) {
  // Line feeds just before, at and after the read limit (the listed feed then lies past
  // it), a run of empty lines long enough to fill the list of line feeds many times over
  // (it is refilled at block boundaries), and lines of every length around a vector block.
  std::string bytes;
  for (const std::size_t n : {kReadLimitBytes - 2, kReadLimitBytes - 1, kReadLimitBytes,
                              kReadLimitBytes + 1, 2 * kReadLimitBytes, 2 * kReadLimitBytes + 1})
    bytes += std::string(n, 'a') + "\n";
  bytes += std::string(3000, '\n');
  for (std::size_t n = 0; n <= 70; ++n) bytes += std::string(n, 'b') + (n % 2 ? "\r\n" : "\n");
  bytes += std::string(kReadLimitBytes + 5, 'c');  // no final line end, past the limit
  expectReadAsReference(bytes, "edges");
  // The same shifted by each offset, so the feeds meet every position in a block and the
  // refills fall elsewhere.
  for (std::size_t shift = 1; shift < 40; shift += 3)
    expectReadAsReference(std::string(shift, 'x') + bytes, "shift " + std::to_string(shift));
}

TEST(ScanPaths, IndexingAByteListsEveryOneUpToWhereItStops) {
  // Hits at generated offsets, few and dense, against lists of every small room: what is
  // listed is exactly the hits before `stop`, and `stop` moves on whenever room is left.
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    std::string text(rng() % 200, 'x');
    const unsigned density = 1 + rng() % 6;
    for (char& c : text)
      if (rng() % density == 0) c = '\n';
    const char* base = text.data();
    const char* end = base + text.size();
    for (const std::size_t capacity :
         {std::size_t{1}, std::size_t{5}, std::size_t{33}, std::size_t{64}, std::size_t{512}}) {
      for (const SearchLevel level : allLevels()) {
        std::vector<std::uint32_t> out(capacity);
        const ByteIndex got = indexByte(base, end, '\n', base, out.data(), capacity, level);
        std::vector<std::uint32_t> expected;
        for (const char* p = base; p < got.stop; ++p)
          if (*p == '\n') expected.push_back(static_cast<std::uint32_t>(p - base));
        out.resize(got.count);
        ASSERT_EQ(out, expected) << "round " << round << " room " << capacity;
        ASSERT_TRUE(got.stop == end || got.count + 32 >= capacity)
            << "stopped early with room left, round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace qvocx6::awk
