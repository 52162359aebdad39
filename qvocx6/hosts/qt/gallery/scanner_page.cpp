// SPDX-License-Identifier: LGPL-3.0-or-later
// The line scanner at work: a form with the scanner and the host controls that drive
// it; each line's number (from 1), field count, text and first fields fill the table
// below as the Scan events arrive, shown while the scan runs, and the progress bar
// follows PercentDone.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "qvocx6/base/dispatch.h"
#include "qvocx6/hosts/qt/gallery/gallery_page.h"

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
                    QSize(470, 116)) {
    sample_ = sampleDir_.filePath(QStringLiteral("stock.csv"));
    QFile f(sample_);
    if (f.open(QIODevice::WriteOnly)) f.write(kSample);

    QtForm& f0 = form();
    auto place = [&](const char* name, PlainKind kind, Rect r, const QString& text) {
      f0.addPlain(name, kind, r, text.toStdString());
    };
    place("lblFile", PlainKind::Label, {10, 12, 88, 32}, tr("File:"));
    place("txtFile", PlainKind::TextBox, {92, 10, 330, 34}, QDir::toNativeSeparators(sample_));
    place("cmdBrowse", PlainKind::CommandButton, {338, 9, 428, 35}, tr("Browse…"));
    place("lblFS", PlainKind::Label, {10, 48, 88, 68}, tr("Separators:"));
    place("txtFS", PlainKind::TextBox, {92, 46, 150, 70}, QString());
    place("chkMatchQuotes", PlainKind::CheckBox, {160, 46, 268, 70}, tr("Match quotes"));
    place("chkFilterQuotes", PlainKind::CheckBox, {272, 46, 380, 70}, tr("Filter quotes"));
    place("prgScan", PlainKind::ProgressBar, {10, 82, 330, 104}, QString());
    place("cmdScan", PlainKind::CommandButton, {338, 80, 428, 106}, tr("&Scan"));
    const Rect at{438, 10, 464, 36};
    f0.addComponent("Awk1", "qvAwk.qvAwk.1", &at);
    if (FormItem* fs = f0.item("txtFS"); fs && scanner())
      f0.setItemText(*fs, escaped(get(*scanner(), "FS").strValue()).toStdString());
    if (FormItem* fs = f0.item("txtFS"))
      fs->widget->setToolTip(tr("Separator characters; \\s is a blank, \\t a tab"));
    if (FormItem* chk = f0.item("chkMatchQuotes"))
      qobject_cast<QCheckBox*>(chk->widget.data())->setChecked(true);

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
    results_->verticalHeader()->setDefaultSectionSize(results_->fontMetrics().height() + 6);
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Interactive);
    results_->setColumnWidth(2, 200);
    results_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(status_);
    layout->addWidget(results_, 1);
    connect(&form(), &QtForm::itemsChanged, this, [this] { formReloaded(); });
    formReloaded();
  }

  void formReloaded() override {
    QtForm& f = form();
    if (FormItem* b = f.item("cmdScan"); b && !b->widget->property("wired").toBool()) {
      b->widget->setProperty("wired", true);
      connect(qobject_cast<QPushButton*>(b->widget.data()), &QPushButton::clicked, this,
              [this] { scan(); });
    }
    if (FormItem* b = f.item("cmdBrowse"); b && !b->widget->property("wired").toBool()) {
      b->widget->setProperty("wired", true);
      connect(qobject_cast<QPushButton*>(b->widget.data()), &QPushButton::clicked, this,
              [this] { browse(); });
    }
    // A loaded form brings a new scanner (maybe at the old one's address): compare owners.
    Component* awk = scanner();
    const FormItem* item = form().item("Awk1");
    if (awk && connected_.lock() != item->component) {
      connected_ = item->component;
      awk->connectEvents(
          [this](Component&, const EventInfo& e, std::span<Variant>) { onEvent(e.name); });
    }
  }

 private:
  Component* scanner() const {
    const FormItem* i = const_cast<ScannerPage*>(this)->form().item("Awk1");
    return i && i->className == "qvAwk.qvAwk.1" ? i->component.get() : nullptr;
  }

  // The scanner is reached by name, as any host reaches it.
  static Variant get(Dispatch& awk, std::string_view name) {
    Variant v;
    if (failed(getByName(awk, name, v))) return {};
    return v;
  }
  static std::int32_t number(Dispatch& awk, std::string_view name) {
    std::int32_t n = 0;
    return succeeded(get(awk, name).toInt32(n)) ? n : 0;
  }

  QString text(const char* name) {
    const FormItem* i = form().item(name);
    return i ? QString::fromStdString(form().itemText(*i)) : QString();
  }

  bool checked(const char* name) {
    const FormItem* i = form().item(name);
    const auto* c = i ? qobject_cast<QCheckBox*>(i->widget.data()) : nullptr;
    return c && c->isChecked();
  }

  void setProgress(int percent) {
    if (const FormItem* i = form().item("prgScan")) {
      if (auto* bar = qobject_cast<QProgressBar*>(i->widget.data())) bar->setValue(percent);
    }
  }

  void browse() {
    const QString path = QFileDialog::getOpenFileName(this, tr("File to scan"), text("txtFile"));
    if (path.isEmpty()) return;
    if (FormItem* i = form().item("txtFile"))
      form().setItemText(*i, QDir::toNativeSeparators(path).toStdString());
  }

  void scan() {
    Component* awk = scanner();
    if (!awk) {
      status_->setText(tr("The form has no scanner named Awk1."));
      return;
    }
    results_->setRowCount(0);
    lines_ = 0;
    fields_ = 0;
    setProgress(0);
    const bool set =
        succeeded(putByName(*awk, "FileName",
                            Variant(QDir::fromNativeSeparators(text("txtFile")).toStdString()))) &&
        succeeded(putByName(*awk, "FS", Variant(unescaped(text("txtFS"))))) &&
        succeeded(putByName(*awk, "MatchQuotes", Variant::boolean(checked("chkMatchQuotes")))) &&
        succeeded(putByName(*awk, "FilterQuotes", Variant::boolean(checked("chkFilterQuotes"))));
    status_->setText(tr("Scanning…"));
    shown_.start();
    // Action 0 scans the whole file, one Scan event per line.
    if (!set || failed(putByName(*awk, "Action", Variant::i2(0))))
      status_->setText(tr("The scanner refused to scan."));
  }

  void onEvent(const std::string& name) {
    Component* awk = scanner();
    if (!awk) return;
    if (name == "Scan") {
      ++lines_;
      fields_ += number(*awk, "NF");
      if (results_->rowCount() < kMaxRows) addRow(*awk);
      setProgress(number(*awk, "PercentDone"));
      // The scan runs inside the Action write: let the table and the bar repaint now
      // and then, so that a long file shows its lines as they come. Input waits, so
      // the form cannot start another scan meanwhile.
      if (shown_.isValid() && shown_.elapsed() >= 50) {
        status_->setText(tr("Scanning… %n line(s)", "", lines_));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        shown_.restart();
      }
    } else if (name == "End") {
      setProgress(100);
      status_->setText(
          tr("%n line(s), ", "", lines_) + tr("%n field(s) scanned.", "", fields_) +
          (lines_ > kMaxRows ? tr(" The first %1 are listed.").arg(kMaxRows) : QString()));
    } else if (name == "Error") {
      status_->setText(tr("Scanner error %1: %2")
                           .arg(number(*awk, "Error"))
                           .arg(QString::fromLatin1(errorDescription(number(*awk, "Error")))));
    }
  }

  void addRow(Dispatch& awk) {
    const int row = results_->rowCount();
    results_->insertRow(row);
    auto cell = [&](int column, const QString& t) {
      results_->setItem(row, column, new QTableWidgetItem(t));
    };
    auto text = [](const Variant& v) {
      std::string s;
      return succeeded(v.toString(s)) ? QString::fromStdString(s) : QString();
    };
    const std::int32_t fields = number(awk, "NF");
    cell(0, QString::number(static_cast<qint64>(number(awk, "RN")) + 1));
    cell(1, QString::number(fields));
    cell(2, text(get(awk, "L")));
    const int n = std::min<int>(fields, kFieldColumns);
    for (int i = 1; i <= n; ++i) {
      Variant field;
      Variant index = Variant::i2(static_cast<std::int16_t>(i));
      DispId id = 0;
      if (succeeded(awk.getIdOfName("F", id)) &&
          succeeded(awk.invoke(id, InvokeKind::PropertyGet, std::span(&index, 1), &field)))
        cell(2 + i, text(field));
    }
  }

  QTemporaryDir sampleDir_;
  QString sample_;
  QLabel* status_;
  QTableWidget* results_;
  std::weak_ptr<Component> connected_;
  QElapsedTimer shown_;
  int lines_ = 0;
  long fields_ = 0;
};

}  // namespace

GalleryPage* makeScannerPage() {
  return new ScannerPage;
}

}  // namespace qvocx6::qt::gallery
