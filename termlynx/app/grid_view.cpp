// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/grid_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

#include "termlynx/app/widget_controls.h"

namespace termlynx::app {
namespace {

bool looksNumeric(const std::string& text) {
  if (text.empty()) return false;
  bool ok = false;
  QString::fromStdString(text).trimmed().toDouble(&ok);
  return ok;
}

/// Paints the grid's current cell in the grid's ForeColorSel, over a light highlight
/// so that a coloured text stays readable.
class CurrentCellDelegate : public QStyledItemDelegate {
 public:
  CurrentCellDelegate(GridModel& grid, QObject* parent)
      : QStyledItemDelegate(parent), grid_(grid) {}

 protected:
  // The view's row is one less than the grid's, because grid row 0 is the header. The current cell
  // is therefore the one where index.row() + 1 equals Row(). A ForeColorSel of 0 leaves the
  // default colours alone. Both Text and HighlightedText are set, so the colour shows whether or
  // not the cell is selected.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.row() + 1 == grid_.Row() && index.column() == grid_.Col() &&
        grid_.ForeColorSel() != 0) {
      const QColor colour = colorFromBgr(grid_.ForeColorSel());
      option->palette.setColor(QPalette::Text, colour);
      option->palette.setColor(QPalette::HighlightedText, colour);
    }
  }

 private:
  GridModel& grid_;
};

}  // namespace

// The shown counts leave out header row 0. The observer lambda captures this, so the destructor
// clears it before the model goes away.
GridTableModel::GridTableModel(GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
  shownRows_ = grid_.Rows() - 1;
  shownCols_ = grid_.Cols();
  grid_.setObserver([this](int row, int col) { changed(row, col); });
}

GridTableModel::~GridTableModel() {
  grid_.setObserver(nullptr);
}

// Compares the grid's present size with the shown size and tells the view about changes in
// structure before changes in cells. The counts are updated between each begin and end call, as Qt
// needs. Example: shownRows_ 3 and Rows() 6 give rows 5, so rows 3..4 are inserted.
void GridTableModel::changed(int row, int col) {
  const int rows = grid_.Rows() - 1;
  const int cols = grid_.Cols();
  if (cols != shownCols_) {
    // New columns: the view asks for everything again.
    beginResetModel();
    shownRows_ = rows;
    shownCols_ = cols;
    endResetModel();
    return;
  }
  if (rows > shownRows_) {
    beginInsertRows(QModelIndex(), shownRows_, rows - 1);
    shownRows_ = rows;
    endInsertRows();
  } else if (rows < shownRows_) {
    beginRemoveRows(QModelIndex(), rows, shownRows_ - 1);
    shownRows_ = rows;
    endRemoveRows();
  }
  // A data row gives one cell (grid row 4, column 2 is index(3, 2)). Row 0 gives one header
  // section. A negative row refreshes every cell and header.
  if (row >= 1 && col >= 0) {
    const QModelIndex cell = index(row - 1, col);
    emit dataChanged(cell, cell);
  } else if (row == 0 && col >= 0) {
    emit headerDataChanged(Qt::Horizontal, col, col);
  } else if (row < 0 && cols > 0) {
    // With no data rows, index(-1, ...) would be invalid, so only the headers are refreshed.
    if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
  }
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownRows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownCols_;
}

// Left and Right are fixed for the whole column. General decides per cell from its text, so "42"
// sits right and "abc" sits left in the same column.
Qt::Alignment GridTableModel::alignment(int gridRow, int col) const {
  switch (grid_.ColAlignment(col)) {
    case GridAlignment::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlignment::General:
      break;
  }
  return (looksNumeric(grid_.TextMatrix(gridRow, col)) ? Qt::AlignRight : Qt::AlignLeft) |
         Qt::AlignVCenter;
}

// Tooltips carry only texts of 40 or more characters. Shorter cells return no tooltip, so none
// pops up.
QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row() + 1;
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    const std::string& text = grid_.TextMatrix(row, index.column());
    if (role == Qt::ToolTipRole && text.size() < 40) return {};
    return QString::fromStdString(text);
  }
  if (role == Qt::TextAlignmentRole) return QVariant(alignment(row, index.column()));
  return {};
}

// Header text is grid row 0, trimmed. Header alignment is right only for Right columns; General
// columns get a left-aligned header even when their cells are numbers. Vertical sections are
// numbered from 1.
QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (role == Qt::DisplayRole)
      return QString::fromStdString(grid_.TextMatrix(0, section)).trimmed();
    if (role == Qt::TextAlignmentRole) {
      const GridAlignment a = grid_.ColAlignment(section);
      return QVariant((a == GridAlignment::Right ? Qt::AlignRight : Qt::AlignLeft) |
                      Qt::AlignVCenter);
    }
    return {};
  }
  if (role == Qt::DisplayRole) return section + 1;
  return {};
}

// The model is parented to the view, so it is deleted with it. Editing is off and one cell at a
// time is selected.
GridView::GridView(GridModel& grid, QWidget* parent)
    : QTableView(parent), model_(new GridTableModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new CurrentCellDelegate(grid, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setAlternatingRowColors(true);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The grids number their rows themselves where they want numbers ("Sl No").
  verticalHeader()->hide();
  horizontalHeader()->setHighlightSections(false);
  // A light highlight: the current cell's own text colour must stay readable on it.
  QPalette palette = this->palette();
  // A fixed light blue replaces the style's highlight. HighlightedText takes the normal text
  // colour, so a selected cell keeps its ordinary text colour.
  palette.setColor(QPalette::Highlight, QColor(0xCC, 0xE4, 0xF7));
  palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
  setPalette(palette);
  applyColumnWidths();
  // Converts the view's row back to a grid row. rowColChange runs only when setCurrentCell returns
  // true. The viewport repaints either way, so the delegate's colour follows the current cell.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            GridModel& g = model_->grid();
            if (g.setCurrentCell(current.row() + 1, current.column()) && rowColChange)
              rowColChange();
            viewport()->update();
          });
  // A reset caused by a column-count change gets new widths. Resets with the same column count
  // keep the widths already set.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    if (model_->columnCount() != widthsFor_) applyColumnWidths();
  });
}

// Each base width is the column's width in characters times the font's average character width,
// plus 8 pixels. For example, ColWidth 10 at 7 pixels per character gives 78.
void GridView::applyColumnWidths() {
  widthsFor_ = model_->columnCount();
  const int perChar = fontMetrics().averageCharWidth();
  baseWidths_.clear();
  for (int col = 0; col < model_->columnCount(); ++col)
    baseWidths_.push_back(model_->grid().ColWidth(col) * perChar + 8);
  shareSpareWidth();
}

// Each column gets its designed width and, in a view wider than their sum, a share of
// the spare width in proportion to it; the last column takes the rounding rest.
void GridView::shareSpareWidth() {
  // Example: base widths 100 and 200 in a 450-pixel viewport give total 300 and spare 150. Column
  // 0 gets 150*100/300 = 50 and the last gets 150 - 50 = 100, ending at 150 and 300. A narrower
  // viewport gives spare 0, and the columns keep their base widths.
  long total = 0;
  for (int width : baseWidths_) total += width;
  const long spare = std::max<long>(0, viewport()->width() - total);
  long given = 0;
  for (std::size_t col = 0; col < baseWidths_.size(); ++col) {
    long extra = total > 0 ? spare * baseWidths_[col] / total : 0;
    if (col + 1 == baseWidths_.size()) extra = spare - given;
    given += extra;
    setColumnWidth(static_cast<int>(col), baseWidths_[col] + static_cast<int>(extra));
  }
}

// Shares from the stored base widths, not the current ones, so shrinking the view after widening
// it shrinks the columns back.
void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  shareSpareWidth();
}

// dblClick runs only for the left button over a cell, not over the empty area below the last row.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() &&
      dblClick)
    dblClick();
}

// Row height and column widths both come from font metrics, so both are recomputed when the font
// changes.
void GridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    applyColumnWidths();
  }
}

}  // namespace termlynx::app
