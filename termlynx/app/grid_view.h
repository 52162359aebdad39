// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

#include "termlynx/grid/grid_model.h"

namespace termlynx::app {

/// A Qt table model over a GridModel: the grid's header row 0 becomes the horizontal
/// header, data row r (1..Rows-1) is the view's row r-1. Follows the grid through its
/// observer; read-only.
class GridTableModel : public QAbstractTableModel {
 public:
  explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);
  ~GridTableModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  GridModel& grid() { return grid_; }
  /// The alignment a cell shows with: the column's, numbers to the right in a
  /// column of general alignment.
  Qt::Alignment alignment(int gridRow, int col) const;

 private:
  void changed(int row, int col);
  GridModel& grid_;
  int shownRows_ = 0;
  int shownCols_ = 0;
};

/// A table view bound to a grid: initial column widths from the grid's format, the
/// current cell fed back to the grid, the grid's ForeColorSel as the current cell's
/// text colour. `rowColChange` runs when the current cell moved, `dblClick` on a
/// double-click.
class GridView : public QTableView {
 public:
  GridView(GridModel& grid, QWidget* parent = nullptr);

  GridTableModel& tableModel() { return *model_; }
  /// Sets each column's width from the grid's caption width in characters; spare
  /// width of the view is shared among the columns in proportion.
  void applyColumnWidths();

  std::function<void()> rowColChange;
  std::function<void()> dblClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  GridTableModel* model_;
  void shareSpareWidth();
  int widthsFor_ = -1;  // the column count the widths were set for
  std::vector<int> baseWidths_;  // the designed widths, before spare width is shared
};

}  // namespace termlynx::app
