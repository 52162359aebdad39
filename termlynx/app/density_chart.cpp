// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/density_chart.h"

#include <QAbstractItemModel>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "termlynx/core/density_bars.h"

namespace termlynx::app {

DensityChart::DensityChart(const GridModel& table, QAbstractItemModel* model, QWidget* parent)
    : QChartView(parent),
      table_(table),
      shares_(new QBarSet(QStringLiteral("Share (%)"))),
      words_(new QBarCategoryAxis),
      percent_(new QValueAxis) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Most frequent title words"));
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundRoundness(0);
  // The window's palette, so the chart reads in a dark desktop theme too.
  chart->setBackgroundBrush(palette().base());
  chart->setTitleBrush(palette().text());
  auto* series = new QHorizontalBarSeries;
  shares_->setColor(QColor(255, 128, 0));  // the window's progress orange
  series->append(shares_);
  series->setLabelsVisible(true);
  series->setLabelsFormat(QStringLiteral("@value %"));
  // Beside each bar, in the text colour: a short bar has no room for its share.
  series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  shares_->setLabelColor(palette().text().color());
  chart->addSeries(series);
  for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(words_), static_cast<QAbstractAxis*>(percent_)}) {
    axis->setLabelsBrush(palette().text());
    axis->setLabelsFont(font());
  }
  percent_->setLabelFormat(QStringLiteral("%.0f"));
  percent_->setTitleText(QStringLiteral("% of all occurrences"));
  percent_->setTitleBrush(palette().text());
  chart->addAxis(words_, Qt::AlignLeft);
  chart->addAxis(percent_, Qt::AlignBottom);
  series->attachAxis(words_);
  series->attachAxis(percent_);
  // The view starts with an empty chart of its own, which setChart gives back.
  QChart* initial = this->chart();
  setChart(chart);
  delete initial;
  setRenderHint(QPainter::Antialiasing);
  setMinimumWidth(180);

  connect(model, &QAbstractItemModel::modelReset, this, [this] { scheduleRefresh(); });
  connect(model, &QAbstractItemModel::layoutChanged, this, [this] { scheduleRefresh(); });
  connect(model, &QAbstractItemModel::dataChanged, this, [this] { scheduleRefresh(); });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { scheduleRefresh(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleRefresh(); });
  refresh();
}

// A table filled cell by cell reports every cell: the chart is drawn once they are in.
void DensityChart::scheduleRefresh() {
  if (std::exchange(refreshPosted_, true)) return;
  QTimer::singleShot(0, this, [this] {
    refreshPosted_ = false;
    refresh();
  });
}

void DensityChart::refresh() {
  const std::vector<DensityBar> bars = mostFrequentWords(table_);
  QStringList words;
  QList<qreal> shares;
  // A horizontal chart draws its first category at the bottom: the most frequent
  // word goes last, so that it is on top.
  for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
    // Categories must differ: a repeated word is numbered.
    QString word = QString::fromStdString(bar->word);
    for (int n = 2; words.contains(word); ++n)
      word = QString::fromStdString(bar->word) + QStringLiteral(" (%1)").arg(n);
    words << word;
    shares << std::round(bar->share * 100) / 100;
  }
  shares_->remove(0, shares_->count());
  shares_->append(shares);
  words_->clear();
  words_->append(words);
  const qreal top = bars.empty() ? 0 : bars.front().share;
  // Room to the right of the longest bar for its share.
  percent_->setRange(0, std::max<qreal>(10, top * 1.3));
  percent_->applyNiceNumbers();  // ticks at round percentages
}

}  // namespace termlynx::app
