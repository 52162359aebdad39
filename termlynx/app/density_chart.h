// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>

#include "termlynx/grid/grid_model.h"

class QAbstractItemModel;
class QBarSet;
class QBarCategoryAxis;
class QValueAxis;

namespace termlynx::app {

/// A bar chart of the density table's ten most frequent words and their shares of
/// all counted occurrences, most frequent on top. It follows the table: every change
/// of the table's model redraws it (once per turn of the event loop).
class DensityChart : public QChartView {
 public:
  /// `table` is the density grid, `model` the view model that reports its changes.
  DensityChart(const GridModel& table, QAbstractItemModel* model, QWidget* parent = nullptr);

  /// Reads the table again and redraws the bars.
  void refresh();

 private:
  void scheduleRefresh();

  const GridModel& table_;
  QBarSet* shares_;
  QBarCategoryAxis* words_;
  QValueAxis* percent_;
  bool refreshPosted_ = false;
};

}  // namespace termlynx::app
