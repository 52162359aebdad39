// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace termlynx {

enum class GridAlignment { General, Left, Right };

/// The two text saves of the grid.
enum class GridSaveMode {
  TabSeparated = 4,     ///< cells separated by TAB
  CustomDelimited = 5,  ///< cells separated by the column delimiter (",")
};

/// A grid of text cells with one fixed header row (row 0), shaped by a format string.
/// Rows and columns count from 0. Plain data: a window shows it through an observer.
class GridModel {
 public:
  /// Called after any change, so that a view can refresh. `row` and `col` name the
  /// cell that changed, or are -1 when the shape or many cells changed.
  using Observer = std::function<void(int row, int col)>;

  explicit GridModel(std::string_view formatString = {});

  /// Sets the columns: fields separated by "|"; a leading "<" or ">" aligns the column
  /// left or right and is not part of the caption; the rest, trailing blanks included,
  /// is the header caption and its length the column's initial width in characters.
  void setFormatString(std::string_view format);
  const std::string& FormatString() const { return format_; }

  /// Rows including the header row; at least 1. Setting 1 removes every data row;
  /// growing appends empty rows at the bottom.
  int Rows() const { return static_cast<int>(cells_.size()); }
  void setRows(int rows);
  int Cols() const { return static_cast<int>(columns_.size()); }
  void setCols(int cols);
  int FixedRows() const { return 1; }

  bool isCell(int row, int col) const;
  /// The text of one cell; empty for a cell outside the grid.
  const std::string& TextMatrix(int row, int col) const;
  /// Sets one cell's text; false (and no change) for a cell outside the grid.
  bool setTextMatrix(int row, int col, std::string_view text);
  /// Empties every data cell and keeps the header row and the row count.
  void clearNonFixed();

  /// The current cell: the one the user last clicked or moved to.
  int Row() const { return row_; }
  int Col() const { return col_; }
  /// Moves the current cell (clamped into the grid); true when it changed.
  bool setCurrentCell(int row, int col);

  GridAlignment ColAlignment(int col) const;
  /// Initial width of a column in characters (its caption's length).
  int ColWidth(int col) const;

  /// Text colour of the highlighted current cell, as 0x00BBGGRR; 0 is black.
  uint32_t ForeColorSel() const { return foreColorSel_; }
  void setForeColorSel(uint32_t bgr);

  /// The grid as text: one line per row, each ended by CR LF, cells joined by TAB
  /// (or the column delimiter), the header row first when `includeFixed`. A cell
  /// holding a TAB, CR, LF, double quote or the delimiter is enclosed in double
  /// quotes with its quotes doubled. UTF-8.
  std::string saveText(GridSaveMode mode, bool includeFixed) const;
  /// Writes saveText() to `path`, replacing the file only once all of it is written.
  /// Returns an empty string on success, else a message for the user.
  std::string SaveGrid(const std::string& path, GridSaveMode mode, bool includeFixed) const;

  void setObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  struct Column {
    GridAlignment alignment = GridAlignment::General;
    int width = 0;
  };
  void changed(int row, int col) const {
    if (observer_) observer_(row, col);
  }

  std::string format_;
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  int row_ = 0;
  int col_ = 0;
  uint32_t foreColorSel_ = 0;
  Observer observer_;
};

}  // namespace termlynx
