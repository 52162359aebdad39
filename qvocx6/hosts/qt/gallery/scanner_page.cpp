// SPDX-License-Identifier: LGPL-3.0-or-later
// The line scanner at work: a form (elastics whose controls widen with the window) with the scanner
// and the host controls that drive it; each line's number (from 1), field count, text and first
// fields fill the table below as the Scan events arrive, shown while the scan runs, and the
// progress bar follows PercentDone.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "qvocx6/hosts/qt/gallery/gallery_page.h"
#include "qvocx6/qt/awk_widget.h"

namespace qvocx6::qt::gallery {

namespace {

constexpr int kFieldColumns = 6;
// Rows kept in the table; a longer file is still scanned to its end.
constexpr int kMaxRows = 5000;

const char kSample[] =
    "# stock list: item, quantity, unit price\n"
    "apples, 120, 0.35\n"
    "pears, 80, 0.42\n"
    "\"plums, red\", 45, 0.60\n"
    "cherries,,4.10\n"
    "   walnuts    300   0.12\n"
    "'dates, dried', 12, 2.75\n"
    "figs, 30, 0.95\n";

// The descriptions the scanner's error codes carry.
const char* errorDescription(int code) {
  static const char* const kDescriptions[] = {"No Error",
                                              "Can't open file",
                                              "Line too long",
                                              "Field too long",
                                              "Bad field index get",
                                              "Bad field index set",
                                              "Syntax",
                                              "Bad token",
                                              "Unbalanced expression",
                                              "Divide by 0",
                                              "Domain error",
                                              "Singularity",
                                              "Overflow",
                                              "Partial loss of significance",
                                              "Total loss of significance",
                                              "Underflow"};
  return code >= 0 && code < 16 ? kDescriptions[code] : "?";
}

// Blanks, tabs and backslashes as escapes (\s, \t, \\), so a separator set reads in a
// line of text.
QString escaped(std::string_view s) {
  QString out;
  for (const char c : s) {
    if (c == ' ')
      out += QLatin1String("\\s");
    else if (c == '\t')
      out += QLatin1String("\\t");
    else if (c == '\\')
      out += QLatin1String("\\\\");
    else
      out += QLatin1Char(c);
  }
  return out;
}

std::string unescaped(const QString& s) {
  std::string out;
  const std::string in = s.toStdString();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size()) {
      out += in[i + 1] == 't' ? '\t' : in[i + 1] == 's' ? ' ' : in[i + 1];
      ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

class ScannerPage : public GalleryPage {
 public:
  ScannerPage()
      : GalleryPage(tr("Line scanner"),
                    tr("qvAwk reads a file line by line and splits each line into fields. "
                       "Name a file, choose the separators and press Scan; every Scan event "
                       "adds a row. In design mode the scanner shows its icon and the host "
                       "controls can be selected and edited."),
                    0, 1) {
    sample_ = sampleDir_.filePath(QStringLiteral("stock.csv"));
    QFile f(sample_);
    if (f.open(QIODevice::WriteOnly)) f.write(kSample);

    QvElasticWidget& top = form();
    top.resize(560, 124);
    top.setFixedHeight(124);
    // Narrower rows would crush the labels and buttons: the page scrolls instead.
    top.setMinimumWidth(470);
    top.setBorderWidth(2);
    // Three rows stacked evenly, each an elastic laying its controls side by side by
    // their widths: the text boxes and the progress bar widen with the window.
    QvElasticWidget* rows[3];
    for (int i = 0; i < 3; ++i) {
      rows[i] = place(new QvElasticWidget(&top), qPrintable(QStringLiteral("Elastic%1").arg(i + 1)),
                      {4, 4 + 38 * i, 552, 36});
      rows[i]->setBorderWidth(4);
      rows[i]->setProperty("Appearance", 0);
    }
    // In a row laid out by widths the first child the row took in gives or takes the
    // room the others do not: the file name, the free space after the check boxes.
    place(new QLineEdit(QDir::toNativeSeparators(sample_), rows[0]), "txtFile", {88, 4, 340, 28});
    place(new QLabel(tr("File:"), rows[0]), "lblFile", {4, 4, 80, 28});
    place(new QPushButton(tr("Browse…"), rows[0]), "cmdBrowse", {432, 4, 100, 28});
    place(new QCheckBox(tr("Filter quotes"), rows[1]), "chkFilterQuotes", {286, 4, 214, 28});
    place(new QLabel(tr("Separators:"), rows[1]), "lblFS", {4, 4, 80, 28});
    auto* fs = place(new QLineEdit(rows[1]), "txtFS", {88, 4, 60, 28});
    fs->setToolTip(tr("Separator characters; \\s is a blank, \\t a tab"));
    place(new QCheckBox(tr("Match quotes"), rows[1]), "chkMatchQuotes", {152, 4, 130, 28})
        ->setChecked(true);
    auto* awk = place(new QvAwkWidget(rows[1]), "Awk1", {506, 4, 26, 26});
    auto* bar = place(new QProgressBar(rows[2]), "prgScan", {4, 4, 424, 28});
    bar->setValue(0);
    place(new QPushButton(tr("&Scan"), rows[2]), "cmdScan", {432, 4, 100, 28});
    fs->setText(escaped(awk->fs().toStdString()));
    for (QvElasticWidget* row : rows) {
      row->adoptChildren();
      row->setProperty("AutoSizeChildren", 2);
    }
    top.adoptChildren();
    top.setProperty("AutoSizeChildren", 3);

    auto* layout = new QVBoxLayout(below());
    layout->setContentsMargins(0, 4, 0, 0);
    status_ = new QLabel(tr("Ready."), below());
    status_->setObjectName(QStringLiteral("scanStatus"));
    results_ = new QTableWidget(0, 3 + kFieldColumns, below());
    results_->setObjectName(QStringLiteral("scanResults"));
    QStringList headers{tr("Line"), tr("NF"), tr("L")};
    for (int i = 1; i <= kFieldColumns; ++i) headers << QStringLiteral("F(%1)").arg(i);
    results_->setHorizontalHeaderLabels(headers);
    results_->horizontalHeaderItem(0)->setToolTip(
        tr("The line's number from 1: RN + 1, since the scanner counts records from 0"));
    results_->verticalHeader()->hide();
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setAlternatingRowColors(true);
    results_->setTabKeyNavigation(false);
    results_->verticalHeader()->setDefaultSectionSize(results_->fontMetrics().height() + 6);
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Interactive);
    results_->setColumnWidth(2, 200);
    results_->horizontalHeader()->setStretchLastSection(true);
    results_->setMinimumHeight(120);
    layout->addWidget(status_);
    layout->addWidget(results_, 1);
    connect(control<QPushButton>(QStringLiteral("cmdScan")), &QPushButton::clicked, this,
            [this] { scan(); });
    connect(control<QPushButton>(QStringLiteral("cmdBrowse")), &QPushButton::clicked, this,
            [this] { browse(); });
    connect(awk, &QvAwkWidget::Scan, this, [this] { onScan(); });
    connect(awk, &QvAwkWidget::End, this, [this] { onEnd(); });
    connect(awk, &QvAwkWidget::Error, this, [this] { onError(); });
  }

  // A loaded form starts afresh: the rows of an earlier scan are not its results.
  void formReloaded() override {
    if (scanning_) return;
    results_->setRowCount(0);
    lines_ = 0;
    fields_ = 0;
    setProgress(0);
    status_->setText(tr("Ready."));
  }

 private:
  QvAwkWidget* scanner() const { return control<QvAwkWidget>(QStringLiteral("Awk1")); }

  QString text(const char* name) const {
    const auto* e = control<QLineEdit>(QString::fromLatin1(name));
    return e ? e->text() : QString();
  }

  bool checked(const char* name) const {
    const auto* c = control<QCheckBox>(QString::fromLatin1(name));
    return c && c->isChecked();
  }

  void setProgress(int percent) {
    if (auto* bar = control<QProgressBar>(QStringLiteral("prgScan"))) bar->setValue(percent);
  }

  void browse() {
    const QString path = QFileDialog::getOpenFileName(this, tr("File to scan"), text("txtFile"));
    if (path.isEmpty()) return;
    if (auto* e = control<QLineEdit>(QStringLiteral("txtFile")))
      e->setText(QDir::toNativeSeparators(path));
  }

  void scan() {
    QvAwkWidget* awk = scanner();
    if (!awk) {
      status_->setText(tr("The form has no scanner named Awk1."));
      return;
    }
    results_->setRowCount(0);
    lines_ = 0;
    fields_ = 0;
    setProgress(0);
    bool refused = false;
    const auto watch = connect(awk, &QvComponentWidget::propertyRefused, this,
                               [&refused](const QString&, int) { refused = true; });
    awk->setProperty("FileName", QDir::fromNativeSeparators(text("txtFile")));
    awk->setProperty("FS", QString::fromStdString(unescaped(text("txtFS"))));
    awk->setProperty("MatchQuotes", checked("chkMatchQuotes"));
    awk->setProperty("FilterQuotes", checked("chkFilterQuotes"));
    status_->setText(tr("Scanning…"));
    shown_.start();
    scanning_ = true;
    // Action 0 scans the whole file, one Scan event per line.
    if (!refused) awk->setProperty("Action", 0);
    scanning_ = false;
    disconnect(watch);
    if (refused) status_->setText(tr("The scanner refused to scan."));
  }

  void onScan() {
    QvAwkWidget* awk = scanner();
    ++lines_;
    fields_ += awk->property("NF").toInt();
    if (results_->rowCount() < kMaxRows) addRow(*awk);
    setProgress(awk->property("PercentDone").toInt());
    // The scan runs inside the Action write: let the table and the bar repaint now
    // and then, so that a long file shows its lines as they come. Input waits, so
    // the form cannot start another scan meanwhile.
    if (shown_.isValid() && shown_.elapsed() >= 50) {
      status_->setText(tr("Scanning… %n line(s)", "", lines_));
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      shown_.restart();
    }
  }

  void onEnd() {
    setProgress(100);
    status_->setText(
        tr("%n line(s), ", "", lines_) + tr("%n field(s) scanned.", "", fields_) +
        (lines_ > kMaxRows ? tr(" The first %1 are listed.").arg(kMaxRows) : QString()));
  }

  void onError() {
    const int code = scanner()->property("Error").toInt();
    status_->setText(
        tr("Scanner error %1: %2").arg(code).arg(QString::fromLatin1(errorDescription(code))));
  }

  void addRow(QvAwkWidget& awk) {
    const int row = results_->rowCount();
    results_->insertRow(row);
    auto cell = [&](int column, const QString& t) {
      results_->setItem(row, column, new QTableWidgetItem(t));
    };
    const int fields = awk.property("NF").toInt();
    cell(0, QString::number(awk.property("RN").toInt() + 1));
    cell(1, QString::number(fields));
    cell(2, awk.property("L").toString());
    const int n = std::min(fields, kFieldColumns);
    for (int i = 1; i <= n; ++i) cell(2 + i, awk.f(i));
  }

  QTemporaryDir sampleDir_;
  QString sample_;
  QLabel* status_;
  QTableWidget* results_;
  QElapsedTimer shown_;
  bool scanning_ = false;
  int lines_ = 0;
  long fields_ = 0;
};

}  // namespace

GalleryPage* makeScannerPage() {
  return new ScannerPage;
}

}  // namespace qvocx6::qt::gallery
