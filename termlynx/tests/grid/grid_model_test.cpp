// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/grid/grid_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace termlynx {
namespace {

// Column spec for a seven-column grid: '|' separates columns and a leading '>' makes a column
// right-aligned while '<' makes it left-aligned. Only the first '<' is a marker, so "<<H1>" yields
// the caption "<H1>". Trailing spaces stay in the caption.
const char* kKeywordFormat =
    ">PR/10  |<URL                                                 |<Keywords                    "
    "                                         |<<H1>               |<<H2>               |<Title  "
    "                      |<Alt                                             ";
// Four-column spec whose first field has no marker, so that column gets General alignment. The
// last caption is split across adjacent literals, which the compiler joins into one field.
const char* kDensityFormat =
    "Sl No    |<Keyword                                     |>Total Occurences in Body   "
    "|>Percentage "
    "of Total No. of occurences (%)     ";

// One expectation per grid column: the spec it comes from, the column index, the header text
// expected in row 0 and the alignment. The expected width is taken as the caption's length.
struct ColumnCase {
  const char* format;
  int col;
  std::string caption;
  GridAlignment alignment;
};

TEST(GridModel, FormatStringGivesCaptionsAlignmentsAndWidths) {
  // The last case has no '|' at all, so the whole string becomes a single General column.
  const ColumnCase cases[] = {
      {kKeywordFormat, 0, "PR/10  ", GridAlignment::Right},
      {kKeywordFormat, 1, "URL" + std::string(49, ' '), GridAlignment::Left},
      {kKeywordFormat, 2, "Keywords" + std::string(61, ' '), GridAlignment::Left},
      {kKeywordFormat, 3, "<H1>" + std::string(15, ' '), GridAlignment::Left},
      {kKeywordFormat, 4, "<H2>" + std::string(15, ' '), GridAlignment::Left},
      {kKeywordFormat, 5, "Title" + std::string(24, ' '), GridAlignment::Left},
      {kKeywordFormat, 6, "Alt" + std::string(45, ' '), GridAlignment::Left},
      {kDensityFormat, 0, "Sl No    ", GridAlignment::General},
      {kDensityFormat, 1, "Keyword" + std::string(37, ' '), GridAlignment::Left},
      {kDensityFormat, 2, "Total Occurences in Body   ", GridAlignment::Right},
      {kDensityFormat, 3, "Percentage of Total No. of occurences (%)     ", GridAlignment::Right},
      {"Keyword", 0, "Keyword", GridAlignment::General},
  };
  for (const auto& c : cases) {
    GridModel grid(c.format);
    // Many cases share a spec, so the caption labels each failure.
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(grid.TextMatrix(0, c.col), c.caption);
    EXPECT_EQ(grid.ColAlignment(c.col), c.alignment);
    // Width counts the padding, e.g. "PR/10  " is 7 characters, so ColWidth(0) is 7.
    EXPECT_EQ(grid.ColWidth(c.col), static_cast<int>(c.caption.size()));
  }
  EXPECT_EQ(GridModel(kKeywordFormat).Cols(), 7);
  // Pinning the total lengths makes any change to the padding inside the literals show up here.
  EXPECT_EQ(std::string(kKeywordFormat).size(), 256u);
  EXPECT_EQ(GridModel(kDensityFormat).Cols(), 4);
  EXPECT_EQ(std::string(kDensityFormat).size(), 132u);
}

// Row 0 is the header; growing adds empty rows and keeps the existing text.
TEST(GridModel, RowsGrowEmptyShrinkAndClearKeepTheHeader) {
  GridModel grid("a|b");
  EXPECT_EQ(grid.Rows(), 1);
  grid.setRows(2);
  EXPECT_TRUE(grid.setTextMatrix(1, 1, "x"));
  grid.setRows(3);
  EXPECT_EQ(grid.TextMatrix(1, 1), "x");
  EXPECT_EQ(grid.TextMatrix(2, 1), "");
  // Row 3 equals Rows() and column 2 equals the column count, so both writes fall outside the grid
  // and return false.
  EXPECT_FALSE(grid.setTextMatrix(3, 0, "out"));
  EXPECT_FALSE(grid.setTextMatrix(1, 2, "out"));
  // Empties every non-header cell but keeps the row count.
  grid.clearNonFixed();
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_EQ(grid.TextMatrix(0, 1), "b");
  // The current cell sits on row 2, so shrinking to one row must move Row() back to 0.
  grid.setCurrentCell(2, 1);
  grid.setRows(1);
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.TextMatrix(0, 0), "a");
}

TEST(GridModel, SavesAreByteExact) {
  GridModel grid(kDensityFormat);
  grid.setRows(3);
  const char* rows[2][4] = {{"1", "Seo", "3", "75"}, {"2", "say \"hi\"", "1", "a\tb"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) grid.setTextMatrix(r + 1, c, rows[r][c]);
  // Tab mode ends each row with CRLF. A field holding a quote or tab is wrapped in quotes with
  // inner quotes doubled, e.g. say "hi" becomes "say ""hi""".
  EXPECT_EQ(grid.saveText(GridSaveMode::TabSeparated, true),
            "Sl No    \tKeyword" + std::string(37, ' ') +
                "\tTotal Occurences in Body   \tPercentage of Total No. of occurences (%)     \r\n"
                "1\tSeo\t3\t75\r\n"
                "2\t\"say \"\"hi\"\"\"\t1\t\"a\tb\"\r\n");
  // Without the header the text starts at the first data row; its 12 characters are
  // "1\tSeo\t3\t75\r\n".
  EXPECT_EQ(grid.saveText(GridSaveMode::TabSeparated, false).substr(0, 12), "1\tSeo\t3\t75\r\n");

  GridModel staging("Keyword");
  staging.setRows(4);
  staging.setTextMatrix(1, 0, "seo");
  staging.setTextMatrix(2, 0, "a,b");
  staging.setTextMatrix(3, 0, "line\nbreak");
  // Here a comma or newline forces quoting, and the embedded LF stays bare while row ends are
  // CRLF.
  EXPECT_EQ(staging.saveText(GridSaveMode::CustomDelimited, true),
            "Keyword\r\nseo\r\n\"a,b\"\r\n\"line\nbreak\"\r\n");
}

// SaveGrid returns an empty string on success and a non-empty message on failure.
TEST(GridModel, SaveGridWritesTheFileAndReportsFailure) {
  const auto dir = std::filesystem::temp_directory_path() / "grid_model_test";
  // Clearing first keeps files left by an earlier run from affecting the checks.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  GridModel grid("h");
  const auto path = (dir / "out.xls").string();
  EXPECT_EQ(grid.SaveGrid(path, GridSaveMode::TabSeparated, true), "");
  // Binary mode keeps the CRLF exactly as written.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "h\r\n");

  // A target inside a missing folder fails with a message; a folder is not replaced.
  EXPECT_NE(grid.SaveGrid((dir / "missing" / "x.xls").string(), GridSaveMode::TabSeparated, true),
            "");
  EXPECT_NE(grid.SaveGrid(dir.string(), GridSaveMode::TabSeparated, true), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace termlynx
