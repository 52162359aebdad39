// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/grid/grid_model.h"

#include <algorithm>

#include "termlynx/components/atomic_file.h"

namespace termlynx {
namespace {

// A lasting empty string that TextMatrix() can return by reference for a cell outside the grid.
const std::string kEmpty;

// Only cells containing a tab, CR, LF, double quote or the delimiter are quoted. With ',' as the
// delimiter, `say "hi", ok` is written as `"say ""hi"", ok"`. In tab-separated mode a comma alone
// does not trigger quoting.
void appendCell(std::string& out, const std::string& cell, char delimiter) {
  const bool quote = cell.find_first_of(std::string("\t\r\n\"") + delimiter) != std::string::npos;
  if (!quote) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

GridModel::GridModel(std::string_view formatString) {
  // A header row must exist before setFormatString() assigns cells_[0].
  cells_.resize(1);
  setFormatString(formatString);
}

void GridModel::setFormatString(std::string_view format) {
  format_ = std::string(format);
  std::vector<std::string> captions;
  columns_.clear();
  std::size_t start = 0;
  // There is always at least one column: "" gives one column of width 0 with an empty caption.
  // "<Name |>Qty" gives a left-aligned "Name " of width 5 and a right-aligned "Qty" of width 3.
  for (;;) {
    const std::size_t bar = format.find('|', start);
    std::string_view field =
        format.substr(start, bar == std::string_view::npos ? format.npos : bar - start);
    Column column;
    if (!field.empty() && (field.front() == '<' || field.front() == '>')) {
      column.alignment = field.front() == '<' ? GridAlignment::Left : GridAlignment::Right;
      field.remove_prefix(1);
    }
    column.width = static_cast<int>(field.size());
    columns_.push_back(column);
    captions.emplace_back(field);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // Every row is resized to the new column count before the header row is replaced, so all rows
  // keep the same width.
  for (auto& row : cells_) row.resize(columns_.size());
  cells_[0] = std::move(captions);
  // Rows() and Cols() are both at least 1, so the current cell stays at 0 or above after being
  // pulled inside the new shape.
  row_ = std::min(row_, Rows() - 1);
  col_ = std::min(col_, Cols() - 1);
  changed(-1, -1);
}

void GridModel::setRows(int rows) {
  // Values below 1 become 1, so the header row always remains. Added rows get one empty cell per
  // column.
  rows = std::max(rows, 1);
  cells_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(columns_.size()));
  row_ = std::min(row_, rows - 1);
  changed(-1, -1);
}

void GridModel::setCols(int cols) {
  cols = std::max(cols, 1);
  // Added columns take the Column defaults (General alignment, width 0) and an empty header cell.
  // format_ keeps its old text.
  columns_.resize(static_cast<std::size_t>(cols));
  for (auto& row : cells_) row.resize(columns_.size());
  col_ = std::min(col_, cols - 1);
  changed(-1, -1);
}

bool GridModel::isCell(int row, int col) const {
  return row >= 0 && col >= 0 && row < Rows() && col < Cols();
}

const std::string& GridModel::TextMatrix(int row, int col) const {
  return isCell(row, col) ? cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                          : kEmpty;
}

bool GridModel::setTextMatrix(int row, int col, std::string_view text) {
  if (!isCell(row, col)) return false;
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::string(text);
  changed(row, col);
  return true;
}

void GridModel::clearNonFixed() {
  // Starts at row 1 so the header captions are kept.
  for (std::size_t r = 1; r < cells_.size(); ++r) {
    for (auto& cell : cells_[r]) cell.clear();
  }
  changed(-1, -1);
}

bool GridModel::setCurrentCell(int row, int col) {
  row = std::clamp(row, 0, Rows() - 1);
  col = std::clamp(col, 0, Cols() - 1);
  // A move that clamps to the cell that is already current returns false and does not notify the
  // observer.
  if (row == row_ && col == col_) return false;
  row_ = row;
  col_ = col;
  changed(-1, -1);
  return true;
}

GridAlignment GridModel::ColAlignment(int col) const {
  return col >= 0 && col < Cols() ? columns_[static_cast<std::size_t>(col)].alignment
                                  : GridAlignment::General;
}

int GridModel::ColWidth(int col) const {
  return col >= 0 && col < Cols() ? columns_[static_cast<std::size_t>(col)].width : 0;
}

void GridModel::setForeColorSel(uint32_t bgr) {
  foreColorSel_ = bgr;
  changed(-1, -1);
}

std::string GridModel::saveText(GridSaveMode mode, bool includeFixed) const {
  const char delimiter = mode == GridSaveMode::TabSeparated ? '\t' : ',';
  std::string out;
  for (std::size_t r = includeFixed ? 0 : 1; r < cells_.size(); ++r) {
    const auto& row = cells_[r];
    // Every row has Cols() cells, so each line has the same number of delimiters. Empty cells
    // leave adjacent delimiters, and the last line also ends with CR LF.
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out += delimiter;
      appendCell(out, row[c], delimiter);
    }
    out += "\r\n";
  }
  return out;
}

std::string GridModel::SaveGrid(const std::string& path, GridSaveMode mode,
                                bool includeFixed) const {
  // Returns writeFileAtomically()'s result unchanged.
  return writeFileAtomically(path, saveText(mode, includeFixed));
}

}  // namespace termlynx
