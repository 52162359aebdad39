// SPDX-License-Identifier: GPL-3.0-or-later
// Journeys through the real window, offscreen, against the demo services on free
// loopback ports: what a user does with the mouse and the keyboard.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QBarSet>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "termlynx/app/termlynx_window.h"
#include "termlynx/demo/demo_services.h"
#include "termlynx/demo/http_server.h"

namespace {

using termlynx::app::TermlynxWindow;

constexpr int kLoadTimeout = 30000;

class RecordingOpener : public termlynx::UrlOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

/// Answers the next modal window (message box or file dialog) once it is up; records
/// its title and text. Gives up after a while so that a missing dialog fails the
/// test's own checks rather than hanging it.
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(20);
  }
  bool answered() const { return answered_; }
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;

 private:
  void poll() {
    if (++polls_ > 1500) timer_.stop();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    timer_.stop();
    answered_ = true;
    title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      text = box->text();
      icon = box->icon();
    }
    answer_(modal);
  }
  std::function<void(QWidget*)> answer_;
  QTimer timer_;
  int polls_ = 0;
  bool answered_ = false;
};

std::function<void(QWidget*)> pressButton(QMessageBox::StandardButton which) {
  return [which](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(which)->click();
  };
}

std::function<void(QWidget*)> chooseFile(const QString& path) {
  return [path](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->selectFile(path);
      // Qt's own dialog (offscreen has no other) takes a name typed into its name box.
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as OK does
    } else {
      modal->close();
    }
  };
}

QString readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

class WindowJourneys : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<termlynx::demo::DemoServices> services_;
  std::unique_ptr<TermlynxWindow> window_;
  RecordingOpener opener_;
  QTemporaryDir folder_;
  /// Modal windows no test step answered: closed after a while and reported.
  QStringList unexpected_;
  QTimer modalWatch_;
  int modalAge_ = 0;

  template <class T>
  T* find(const char* name) {
    T* widget = window_->findChild<T*>(QLatin1String(name));
    if (!widget) qFatal("no widget %s", name);
    return widget;
  }
  QString site(const QString& path = QString()) const {
    return QStringLiteral("www.demo.localhost:%1").arg(services_->sitePort()) + path;
  }
  void click(const char* name) {
    QWidget* widget = find<QWidget>(name);
    // A check box or option takes clicks on its box and caption only.
    const bool boxed = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      boxed ? QPoint(6, widget->height() / 2) : widget->rect().center());
  }
  /// Clicks a button whose handler opens a modal; answers it.
  bool clickAndAnswer(const char* name, std::function<void(QWidget*)> answer) {
    ModalAnswer modal(std::move(answer));
    click(name);
    return modal.answered();
  }
  void freshWindow() {
    window_.reset();
    TermlynxWindow::Options options;
    options.settings.pageRankHost = "127.0.0.1:" + std::to_string(services_->pageRankPort());
    options.settings.suggestHost = "127.0.0.1:" + std::to_string(services_->suggestPort());
    // The suggestion files go below the test's own folder.
    options.settings.dataDir = folder_.path().toStdString();
    options.opener = &opener_;
    options.configPath = (folder_.path() + QStringLiteral("/termlynx.conf")).toStdString();
    window_ = std::make_unique<TermlynxWindow>(std::move(options));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
  }
  /// Types an address, harvests with the cap, ticks everything and extracts.
  void crawl(const QString& cap) {
    auto* txtURL = find<QLineEdit>("txtURL");
    QTest::mouseClick(txtURL, Qt::LeftButton);
    QTest::keyClicks(txtURL, site());
    auto* txtLength = find<QLineEdit>("txtLength");
    QTest::mouseClick(txtLength, Qt::LeftButton);
    QTRY_COMPARE(txtLength->selectedText(), txtLength->text());  // selected on focus
    QTest::keyClicks(txtLength, cap);
    click("Check2");
    click("cmdOK");
    QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("lblStatus")->text(), QStringLiteral("Process done"),
                              kLoadTimeout);
    click("chkAll");
    click("cmdExKey");
    QTRY_COMPARE_WITH_TIMEOUT(find<QTabWidget>("SSTab1")->currentIndex(), 1, 4 * kLoadTimeout);
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    connect(&modalWatch_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      modalAge_ = modal ? modalAge_ + 1 : 0;
      if (modal && modalAge_ > 20) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        unexpected_ << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') +
                           modal->windowTitle() + QLatin1Char(' ') +
                           (box ? box->text() : QString());
        modal->close();
        modalAge_ = 0;
      }
    });
    modalWatch_.start(500);
    services_ = std::make_unique<termlynx::demo::DemoServices>(TERMLYNX_DEMO_DIR,
                                                               termlynx::demo::DemoPorts{0, 0, 0});
  }
  void init() {
    unexpected_.clear();
    freshWindow();
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join(QStringLiteral("; "))));
  }
  void cleanupTestCase() {
    window_.reset();
    services_.reset();
  }

  void startsWithTheDesignedPagesAndCaptions() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Termlynx"));
    auto* tabs = find<QTabWidget>("SSTab1");
    const QStringList captions = {"Enter URL", "&View Result", "Measure Keyword Density",
                                  "Search Specific Keywords", "About"};
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i) QCOMPARE(tabs->tabText(i), captions[i]);
    QCOMPARE(tabs->currentIndex(), 0);
    // Every control of the window's list has its widget, on its page.
    termlynx::MainWindowControls declared;
    declared.forEach([&](std::string_view name, int page, auto*& slot) {
      using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
      if constexpr (!std::is_same_v<Kind, termlynx::FileDialog>) {
        const std::string named(name);
        QWidget* widget = find<QWidget>(named.c_str());
        if (page >= 0) QVERIFY2(tabs->widget(page)->isAncestorOf(widget), named.c_str());
      }
    });
    QCOMPARE(find<QPushButton>("cmdNew")->text(), QStringLiteral("&New "));
    QCOMPARE(find<QLineEdit>("txtLength")->text(), QStringLiteral("10"));
    QCOMPARE(find<QLineEdit>("txtPR")->text(), QStringLiteral("0"));
    auto* list = find<QTreeWidget>("lstURl");
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("URL"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Depth"));
    const QColor orange(255, 128, 0);
    QCOMPARE(find<QWidget>("ProgressBar1")->palette().color(QPalette::Highlight), orange);
    QCOMPARE(find<QWidget>("ProgressBar2")->palette().color(QPalette::Highlight), orange);
    // The designed font, or the nearest installed one.
    const QFont font = find<QWidget>("cmdOK")->font();
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
      QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
  }

  // At the smallest size the window allows, every page shows its tabs, the URL list
  // keeps room for an address, and a long status text gives way to its neighbour
  // (elided, whole in the tooltip) instead of running into it.
  void everyPageIsUsableAtTheMinimumSize() {
    window_->resize(window_->minimumSize());
    auto* tabs = find<QTabWidget>("SSTab1");
    QTRY_COMPARE(window_->size(), window_->minimumSize());
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QTest::qWait(20);
      QVERIFY2(tabs->tabBar()->sizeHint().width() <= tabs->width(),
               qPrintable(tabs->tabText(page)));
    }
    tabs->setCurrentIndex(0);
    auto* list = find<QTreeWidget>("lstURl");
    const QString address =
        QStringLiteral("http://") + site(QStringLiteral("/products/index.html"));
    QVERIFY(list->header()->sectionSize(0) > list->fontMetrics().horizontalAdvance(address));

    struct Status {
      int page;
      const char* label;
      const char* neighbour;
      const char* neighbourText;  // shown whole beside the status
    };
    const QString longText = QStringLiteral("Searching PR :  http://") +
                             site(QStringLiteral("/a/very/long/path/")).repeated(4) +
                             QStringLiteral("end.html");
    for (const Status& st : {Status{0, "lblStatus", "lblTotal", "Total Urls : 32767"},
                             Status{2, "lblTotalO", "ProgressBar2", nullptr},
                             Status{3, "lblSt", "ProgressBar3", nullptr}}) {
      tabs->setCurrentIndex(st.page);
      auto* label = find<QLabel>(st.label);
      auto* neighbour = find<QWidget>(st.neighbour);
      if (auto* text = qobject_cast<QLabel*>(neighbour))
        text->setText(QLatin1String(st.neighbourText));
      label->setText(longText);
      QTest::qWait(20);
      label->grab();  // painted: the tooltip follows the elision
      QVERIFY2(label->width() < label->fontMetrics().horizontalAdvance(longText), st.label);
      QCOMPARE(label->toolTip(), longText);
      QVERIFY2(!label->geometry().intersects(neighbour->geometry()), st.label);
      QVERIFY2(label->geometry().right() <= label->parentWidget()->contentsRect().right(),
               st.label);
      if (st.neighbourText)
        QVERIFY(neighbour->width() >=
                neighbour->fontMetrics().horizontalAdvance(QLatin1String(st.neighbourText)));
      label->setText(QStringLiteral("Process done"));
      label->grab();
      QVERIFY2(label->toolTip().isEmpty(), st.label);
    }
    // Row numbers come from the grids' own columns, not a second header.
    for (QTableView* grid : window_->findChildren<QTableView*>())
      QVERIFY2(grid->verticalHeader()->isHidden(), qPrintable(grid->objectName()));
  }

  void numberBoxesTakeDigitsOnly() {
    auto* txtPR = find<QLineEdit>("txtPR");
    QTest::mouseClick(txtPR, Qt::LeftButton);
    QTRY_COMPARE(txtPR->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(txtPR, QStringLiteral("4a -2"));
    QCOMPARE(txtPR->text(), QStringLiteral("42"));
    QTest::keyClick(txtPR, Qt::Key_Backspace);
    QCOMPARE(txtPR->text(), QStringLiteral("4"));
  }

  void crawlExtractAndExport() {
    crawl(QStringLiteral("8"));
    auto* list = find<QTreeWidget>("lstURl");
    QCOMPARE(list->topLevelItemCount(), 8);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Checked);
    QCOMPARE(find<QCheckBox>("chkAll")->text(), QStringLiteral("De Select All"));

    auto* grid = find<QAbstractItemView>("tbgKeywords");
    QVERIFY(grid->model()->rowCount() > 0);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("URL"));
    const QString firstUrl = grid->model()->index(0, 1).data().toString();
    QVERIFY(firstUrl.contains(site()));

    // A double-click on the URL column opens that page; its text turns blue.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(opener_.opened.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(opener_.opened.front()), firstUrl);
    QCOMPARE(window_->logic().tbgKeywords().ForeColorSel(), uint32_t(0xFF0000));

    // Back on the first page, a double-click on a listed address opens it.
    click("Command2");
    QCOMPARE(find<QTabWidget>("SSTab1")->currentIndex(), 0);
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(opener_.opened.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(opener_.opened.back()), list->topLevelItem(1)->text(0));
    find<QTabWidget>("SSTab1")->setCurrentIndex(1);

    // The three exports, each through the save dialog.
    struct Export {
      const char* button;
      const char* file;
    };
    for (const Export& e : {Export{"cmdExcel", "crawl.xls"}, Export{"cmdToText", "crawl.txt"},
                            Export{"Command1", "meta.txt"}}) {
      const QString path = folder_.path() + QLatin1Char('/') + QLatin1String(e.file);
      const bool dialogShown = clickAndAnswer(e.button, chooseFile(path));
      QVERIFY2(dialogShown, e.button);
      QTRY_VERIFY2(QFile::exists(path), e.button);
      QVERIFY2(!readAll(path).isEmpty(), e.button);
    }
  }

  // A save dialog writes exactly the name typed, offers it again in its folder and
  // opens at the size it was left at, wide enough for its columns.
  void fileDialogsKeepTheNameTheFolderAndTheSize() {
    struct Case {
      int page;
      const char* button;
      const char* name;
    };
    const QString sub = folder_.path() + QStringLiteral("/dialogs");
    QVERIFY(QDir().mkpath(sub));
    for (const char* listed : {"/listed-with-a-size-and-a-date.xls", "/listed-too.txt"}) {
      QFile file(sub + QLatin1String(listed));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(123456, 'x'));
    }
    for (const Case& c : {Case{1, "cmdExcel", "crawl-sheet"}, Case{2, "Command3", "meta"}}) {
      find<QTabWidget>("SSTab1")->setCurrentIndex(c.page);
      const QString path = sub + QLatin1Char('/') + QLatin1String(c.name);
      QSize left;
      QVERIFY(clickAndAnswer(c.button, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // Every column shows its texts whole, without a scroll bar.
        dialog->setDirectory(sub);
        auto* columns = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(columns);
        QVERIFY(
            QTest::qWaitFor([&] { return columns->model()->rowCount(columns->rootIndex()) > 0; }));
        QTest::qWait(50);
        for (int column = 1; column < 4; ++column)
          QVERIFY2(columns->header()->sectionSize(column) >=
                       static_cast<QAbstractItemView*>(columns)->sizeHintForColumn(column),
                   qPrintable(QStringLiteral("%1 column %2").arg(c.button).arg(column)));
        QVERIFY2(columns->header()->length() <= columns->viewport()->width(), c.button);
        dialog->resize(dialog->size() + QSize(40, 30));
        left = dialog->size();
        chooseFile(path)(modal);
      }));
      QTRY_VERIFY2(QFile::exists(path), c.button);
      QVERIFY2(!QFileInfo::exists(path + (c.page == 1 ? ".xls" : ".txt")), c.button);

      QString offered, in;
      QSize opened;
      QVERIFY(clickAndAnswer(c.button, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        offered = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        in = dialog->directory().absolutePath();
        opened = dialog->size();
        dialog->reject();
      }));
      QCOMPARE(offered, QLatin1String(c.name));
      QCOMPARE(in, sub);
      QCOMPARE(opened, left);
    }
  }

  // Enter in a text box presses its page's GO, and types nothing.
  void enterPressesThePagesGo() {
    struct Case {
      int page;
      const char* box;
      const char* button;
    };
    auto* tabs = find<QTabWidget>("SSTab1");
    for (const Case& c : {Case{0, "txtURL", "cmdOK"}, Case{0, "txtPR", "cmdOK"},
                          Case{2, "txtUrl2", "cmdAnalyze"}, Case{3, "txtKeyword", "cmdGo"}}) {
      tabs->setCurrentIndex(c.page);
      QSignalSpy pressed(find<QPushButton>(c.button), &QAbstractButton::clicked);
      auto* box = find<QLineEdit>(c.box);
      const QString text = box->text();
      box->setFocus();
      ModalAnswer notice(pressButton(QMessageBox::Ok));  // the empty address's notice
      QTest::keyClick(box, Qt::Key_Return);
      QCOMPARE(pressed.count(), 1);
      QCOMPARE(box->text(), text);
    }
  }

  // Tab enters an option group at its selected option.
  void tabReachesTheSelectedOption() {
    find<QTabWidget>("SSTab1")->setCurrentIndex(3);
    auto tabFromGo = [this] {
      find<QPushButton>("cmdGo")->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      return QApplication::focusWidget();
    };
    QCOMPARE(tabFromGo(), find<QWidget>("optText"));
    click("optExcel");
    QCOMPARE(tabFromGo(), find<QWidget>("optExcel"));
  }

  // A bar shows the current load: emptied when a load starts, fails or is refused.
  void densityBarShowsTheCurrentLoad() {
    find<QTabWidget>("SSTab1")->setCurrentIndex(2);
    auto* txtUrl2 = find<QLineEdit>("txtUrl2");
    auto* bar = find<QProgressBar>("ProgressBar2");
    auto loadFully = [&] {
      txtUrl2->setText(QStringLiteral("http://") + site(QStringLiteral("/products/p01.html")));
      click("cmdAnalyze");
      QTRY_VERIFY_WITH_TIMEOUT(!window_->browser(1).Busy() && bar->value() == bar->maximum(),
                               kLoadTimeout);
    };
    loadFully();
    txtUrl2->clear();
    ModalAnswer empty(pressButton(QMessageBox::Ok));
    click("cmdAnalyze");
    QVERIFY(empty.answered());
    QCOMPARE(empty.text, QStringLiteral("Enter URL to Extract"));
    QCOMPARE(bar->value(), 0);

    loadFully();
    txtUrl2->setText(QStringLiteral("http://127.0.0.1:1/"));  // nothing listens there
    ModalAnswer failed(pressButton(QMessageBox::Ok));
    click("cmdAnalyze");
    QTRY_VERIFY_WITH_TIMEOUT(failed.answered() && !window_->browser(1).Busy(), kLoadTimeout);
    QTest::qWait(20);
    QCOMPARE(bar->value(), 0);
  }

  // Without a desktop browser, opening an address tells the user so.
  void openingWithoutABrowserIsReported() {
    termlynx::app::WidgetMessageBoxes boxes(window_.get());
    termlynx::app::DesktopUrlOpener opener(boxes, "Termlynx", [](const QUrl&) { return false; });
    ModalAnswer notice(pressButton(QMessageBox::Ok));
    opener.open("http://www.demo.localhost/");
    QVERIFY(notice.answered());
    QCOMPARE(notice.title, QStringLiteral("Termlynx"));
    QCOMPARE(notice.icon, QMessageBox::Information);
    QVERIFY(notice.text.contains(QStringLiteral("http://www.demo.localhost/")));
  }

  void stopDuringAHarvest() {
    find<QLineEdit>("txtURL")->setText(site());
    click("Check2");
    click("cmdOK");
    QVERIFY(!find<QPushButton>("cmdExKey")->isEnabled());
    click("cmdStop");  // before the first page has come back
    QCOMPARE(find<QLabel>("lblStatus")->text(), QStringLiteral("Process Stop"));
    QVERIFY(find<QPushButton>("cmdExKey")->isEnabled());
    QVERIFY(find<QCheckBox>("chkAll")->isEnabled());
    QTest::qWait(200);  // a late answer continues nothing
    QCOMPARE(find<QLabel>("lblStatus")->text(), QStringLiteral("Process Stop"));
  }

  void settingsDialogEditsTheConfigFile() {
    const QString path = folder_.path() + QStringLiteral("/termlynx.conf");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write("# mine\nuser_agent = probe/1\npagerank_host = old:1\n");
    }
    find<QTabWidget>("SSTab1")->setCurrentIndex(4);
    QString note;
    const bool shown = clickAndAnswer("settings", [&note](QWidget* dialog) {
      note = dialog->findChild<QLabel*>(QStringLiteral("note"))->text();
      dialog->findChild<QLineEdit*>(QStringLiteral("pagerank_host"))
          ->setText(QStringLiteral("127.0.0.1:9999"));
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("Save"))) button->click();
    });
    QVERIFY(shown);
    // Before anything is saved, the dialog says where Save will write.
    QVERIFY2(note.startsWith(QStringLiteral("Save writes these settings to ") + path),
             qPrintable(note));
    const QString text = readAll(path);
    QVERIFY2(text.startsWith(
                 QStringLiteral("# mine\nuser_agent = probe/1\npagerank_host = 127.0.0.1:9999\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("timeout = 30\n")));
    std::vector<std::string> problems;
    const termlynx::Settings read = termlynx::Settings::load(
        path.toStdString(), [](const char*) -> const char* { return nullptr; }, problems);
    QVERIFY(problems.empty());
    QCOMPARE(read.pageRankHost, std::string("127.0.0.1:9999"));
  }

  void closeAsksButTheCloseBoxDoesNot() {
    ModalAnswer no(pressButton(QMessageBox::No));
    click("cmdClose");
    QVERIFY(no.answered());
    QCOMPARE(no.title, QStringLiteral("Termlynx"));
    QCOMPARE(no.icon, QMessageBox::Question);
    QVERIFY(window_->isVisible());
    QVERIFY(!window_->unloaded());

    ModalAnswer yes(pressButton(QMessageBox::Yes));
    click("cmdClose");
    QVERIFY(yes.answered());
    QVERIFY(window_->unloaded());
    QVERIFY(!window_->isVisible());

    freshWindow();
    ModalAnswer none(pressButton(QMessageBox::Yes));
    window_->close();
    QTest::qWait(100);
    QVERIFY(!none.answered());
    QVERIFY(!window_->isVisible());
  }

  void densityOfOnePage() {
    find<QTabWidget>("SSTab1")->setCurrentIndex(2);
    auto* txtUrl2 = find<QLineEdit>("txtUrl2");
    QTest::mouseClick(txtUrl2, Qt::LeftButton);
    QTest::keyClicks(txtUrl2,
                     QStringLiteral("http://") + site(QStringLiteral("/products/p01.html")));
    click("cmdAnalyze");
    auto* grid = find<QAbstractItemView>("tbgAnalyze");
    QTRY_VERIFY_WITH_TIMEOUT(grid->model()->rowCount() > 0, kLoadTimeout);
    auto* view = find<QTextBrowser>("WebBrowser2");
    QVERIFY(!view->toPlainText().trimmed().isEmpty());
    QVERIFY(find<QLabel>("lblTotalO")->text() != QStringLiteral("..."));
    const QString path = folder_.path() + QStringLiteral("/density.xls");
    QVERIFY(clickAndAnswer("cmdSaveTitleResult", chooseFile(path)));
    QTRY_VERIFY(QFile::exists(path));

    // The chart beside the table shows its ten most frequent words (or all of them).
    auto* chart = find<QChartView>("densityChart");
    auto* bars = qobject_cast<QHorizontalBarSeries*>(chart->chart()->series().value(0));
    QVERIFY(bars);
    QTRY_COMPARE(bars->barSets().value(0)->count(),
                 std::min(10, grid->model()->rowCount()));

    // A link clicked in the page's view loads in the density browser, whose handler
    // measures that page in turn.
    emit view->anchorClicked(QUrl(QStringLiteral("p02.html")));
    termlynx::app::ViewedBrowser& browser = window_->browser(1);
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromStdString(browser.LocationURL())
                                     .endsWith(QStringLiteral("/products/p02.html")) &&
                                 !browser.Busy(),
                             kLoadTimeout);
    // The address box names the page the table now describes.
    QCOMPARE(txtUrl2->text(), QString::fromStdString(browser.LocationURL()));
  }

  // The dialog of a crawl export offers the last name any export used: Save to Meta
  // after Save to Text asks before it replaces that file. The window's status bar
  // says where a save wrote.
  void crawlExportsAskBeforeReplacingAFile() {
    crawl(QStringLiteral("3"));
    const QString path = folder_.path() + QStringLiteral("/asked.txt");
    QFile::remove(path);
    QVERIFY(clickAndAnswer("cmdToText", chooseFile(path)));
    QTRY_VERIFY(QFile::exists(path));
    const QString crawlText = readAll(path);
    QCOMPARE(find<QStatusBar>("statusBar")->currentMessage(), QStringLiteral("Saved to ") + path);

    std::optional<ModalAnswer> question;
    QVERIFY(clickAndAnswer("Command1", [&](QWidget* modal) {
      question.emplace(pressButton(QMessageBox::No));
      chooseFile(path)(modal);
    }));
    QTRY_VERIFY(question->answered());
    QCOMPARE(question->text,
             QStringLiteral("File already exists, Press Yes to replace and No to cancel"));
    QCOMPARE(readAll(path), crawlText);
  }

  // The program starts with the address box focused; a start page that cannot be
  // loaded is said in the status bar, with the reason.
  void startsFocusedAndSaysWhyTheStartPageFailed() {
    QTRY_COMPARE(window_->focusWidget(), find<QWidget>("txtURL"));
    // It opens no larger than the screen's free area (here the small offscreen one).
    const QSize available = window_->screen()->availableGeometry().size();
    QVERIFY2(window_->width() <= available.width() && window_->height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window_->width()).arg(window_->height())));
    find<QLineEdit>("txtURL")->setText(
        QStringLiteral("www.demo.localhost:%1").arg(termlynx::demo::HttpServer::closedPort()));
    click("cmdOK");
    QTRY_VERIFY_WITH_TIMEOUT(
        find<QStatusBar>("statusBar")->currentMessage().startsWith(QStringLiteral("The start page")),
        kLoadTimeout);
    QVERIFY2(find<QStatusBar>("statusBar")->currentMessage().endsWith(
                 QStringLiteral("could not be loaded: the connection was refused.")),
             qPrintable(find<QStatusBar>("statusBar")->currentMessage()));
  }

  // The Settings dialog never saves what the program would refuse at start-up: the
  // reason shows beside the field and Save waits. A refused line of the file is not
  // shown as if it were in force.
  void settingsDialogRefusesUnusableValues() {
    const QString path = folder_.path() + QStringLiteral("/termlynx.conf");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write("suggest_host = bad host here\n");
    }
    find<QTabWidget>("SSTab1")->setCurrentIndex(4);
    QString shown, note;
    bool refusedHost = false, refusedMapping = false, savedWhileRefused = true, savable = false;
    QVERIFY(clickAndAnswer("settings", [&](QWidget* dialog) {
      auto* suggest = dialog->findChild<QLineEdit*>(QStringLiteral("suggest_host"));
      auto* mapping = dialog->findChild<QLineEdit*>(QStringLiteral("connect_to"));
      auto* save = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
      shown = suggest->text();
      note = dialog->findChild<QLabel*>(QStringLiteral("note"))->text();
      QCOMPARE(dialog->font(), window_->font());
      suggest->setText(QStringLiteral("bad host here"));
      mapping->setText(QStringLiteral("/home/someone/folder"));
      refusedHost = dialog->findChild<QLabel*>(QStringLiteral("suggest_host_problem"))->isVisibleTo(dialog);
      refusedMapping = dialog->findChild<QLabel*>(QStringLiteral("connect_to_problem"))->isVisibleTo(dialog);
      savedWhileRefused = save->isEnabled();
      suggest->setText(QStringLiteral("suggest.example:8093"));
      mapping->clear();
      savable = save->isEnabled();
      save->click();
    }));
    QCOMPARE(shown, QStringLiteral("127.0.0.1:8093"));  // the default, which is in force
    QVERIFY2(note.contains(QStringLiteral("Not in force: ")), qPrintable(note));
    QVERIFY(refusedHost);
    QVERIFY(refusedMapping);
    QVERIFY(!savedWhileRefused);
    QVERIFY(savable);
    QVERIFY2(readAll(path).contains(QStringLiteral("suggest_host = suggest.example:8093\n")),
             qPrintable(readAll(path)));
  }

  // The crawl manners and the rank source in the Settings dialog: each saved value is
  // the one the program then runs with and the one the dialog shows when it opens
  // again; a refused one shows its reason, keeps Save off and leaves the file alone;
  // a field the environment sets is read-only and the file keeps its own value.
  void settingsDialogSavesTheCrawlManners() {
    const QString path = folder_.path() + QStringLiteral("/termlynx.conf");
    const QString before = QStringLiteral("# mine\nuser_agent = probe/1\ncrawl_delay_ms = 250\n");
    // A field's value as the config file spells it.
    auto valueOf = [](QWidget* field) -> QString {
      if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
      if (auto* box = qobject_cast<QCheckBox*>(field))
        return box->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
      if (auto* spin = qobject_cast<QSpinBox*>(field)) return QString::number(spin->value());
      if (auto* choice = qobject_cast<QComboBox*>(field)) return choice->currentData().toString();
      return QStringLiteral("?");
    };
    struct Case {
      const char* what;
      const char* key;
      std::function<void(QWidget*)> edit;
      const char* variable;  // set to "env" for the case when not null
      QString refusal;       // part of the reason shown; empty when the value is taken
      QString line;          // the key's line in the file after Save; empty: no line
      QString shown;         // the field when the dialog opens again
    };
    const QString longAgent(513, QLatin1Char('a'));
    const Case cases[] = {
        {"robots on", "respect_robots",
         [](QWidget* f) { static_cast<QCheckBox*>(f)->setChecked(true); }, nullptr, {},
         QStringLiteral("respect_robots = true\n"), QStringLiteral("true")},
        {"a delay", "crawl_delay_ms",
         [](QWidget* f) { static_cast<QSpinBox*>(f)->setValue(1500); }, nullptr, {},
         QStringLiteral("crawl_delay_ms = 1500\n"), QStringLiteral("1500")},
        {"a delay past the range stops at its end", "crawl_delay_ms",
         [](QWidget* f) { static_cast<QSpinBox*>(f)->setValue(5'000'000); }, nullptr, {},
         QStringLiteral("crawl_delay_ms = 3600000\n"), QStringLiteral("3600000")},
        {"ranks from links", "pagerank_source",
         [](QWidget* f) { static_cast<QComboBox*>(f)->setCurrentIndex(1); }, nullptr, {},
         QStringLiteral("pagerank_source = links\n"), QStringLiteral("links")},
        {"an agent", "user_agent",
         [](QWidget* f) {
           static_cast<QLineEdit*>(f)->setText(QStringLiteral(" probe/2 (site owners) "));
         },
         nullptr, {}, QStringLiteral("user_agent = probe/2 (site owners)\n"),
         QStringLiteral("probe/2 (site owners)")},
        {"no agent: the default", "user_agent",
         [](QWidget* f) { static_cast<QLineEdit*>(f)->clear(); }, nullptr, {}, {},
         QString::fromStdString(termlynx::EngineSettings().userAgent)},
        {"an agent too long for a request", "user_agent",
         [&longAgent](QWidget* f) { static_cast<QLineEdit*>(f)->setText(longAgent); }, nullptr,
         QStringLiteral("At most 512 characters"), QStringLiteral("user_agent = probe/1\n"),
         QStringLiteral("probe/1")},
        {"a delay the environment sets", "crawl_delay_ms", {}, "TERMLYNX_CRAWL_DELAY_MS", {},
         QStringLiteral("crawl_delay_ms = 250\n"), QStringLiteral("2000")},
        {"robots the environment sets", "respect_robots", {}, "TERMLYNX_RESPECT_ROBOTS", {}, {},
         QStringLiteral("true")},
    };
    find<QTabWidget>("SSTab1")->setCurrentIndex(4);
    for (const Case& c : cases) {
      {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(before.toUtf8());
      }
      // Set for this case only, also when a check below ends it early.
      struct Variable {
        const char* name;
        ~Variable() {
          if (name) qunsetenv(name);
        }
      } variable{c.variable};
      if (c.variable)
        qputenv(c.variable, std::string_view(c.variable).ends_with("ROBOTS") ? "on" : "2000");
      bool editable = false, refusedShown = false, savable = false;
      QString reason;
      QVERIFY2(clickAndAnswer("settings", [&](QWidget* dialog) {
        auto* field = dialog->findChild<QWidget*>(QLatin1String(c.key));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        editable = field->isEnabled();
        if (c.edit) c.edit(field);
        if (auto* problem = dialog->findChild<QLabel*>(QLatin1String(c.key) + QStringLiteral("_problem"))) {
          refusedShown = problem->isVisibleTo(dialog);
          reason = problem->text();
        }
        savable = buttons->button(QDialogButtonBox::Save)->isEnabled();
        buttons->button(savable ? QDialogButtonBox::Save : QDialogButtonBox::Cancel)->click();
      }), c.what);
      QCOMPARE_NE(editable, bool(c.variable));
      QVERIFY2(refusedShown == !c.refusal.isEmpty() && reason.contains(c.refusal),
               qPrintable(QLatin1String(c.what) + QStringLiteral(": ") + reason));
      QVERIFY2(savable == c.refusal.isEmpty(), c.what);
      const QString text = readAll(path);
      QVERIFY2(text.startsWith(QStringLiteral("# mine\n")), qPrintable(text));
      const QString prefix = QLatin1String(c.key) + QStringLiteral(" = ");
      QString line;
      for (const QString& each : text.split(QLatin1Char('\n')))
        if (each.startsWith(prefix)) line = each + QLatin1Char('\n');
      QVERIFY2(line == c.line, qPrintable(QLatin1String(c.what) + QStringLiteral(": ") + text));
      std::vector<std::string> problems;
      (void)termlynx::Settings::load(path.toStdString(), problems);
      QVERIFY2(problems.empty(), c.what);
      QString shown;
      QVERIFY(clickAndAnswer("settings", [&](QWidget* dialog) {
        shown = valueOf(dialog->findChild<QWidget*>(QLatin1String(c.key)));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
      }));
      QVERIFY2(shown == c.shown, qPrintable(QLatin1String(c.what) + QStringLiteral(": ") + shown));
    }
  }

  void suggestionsForAKeywordFile() {
    find<QTabWidget>("SSTab1")->setCurrentIndex(3);
    const QString keywords = folder_.path() + QStringLiteral("/keywords.txt");
    {
      QFile file(keywords);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("KeyWords:\r\ngarden tools\r\n");  // as a crawl's text export starts
    }
    QVERIFY(clickAndAnswer("cmdSelect", chooseFile(keywords)));
    QCOMPARE(find<QLineEdit>("txtKeyword")->text(), keywords);
    QVERIFY(find<QRadioButton>("optText")->isChecked());
    ModalAnswer done(pressButton(QMessageBox::Ok));
    click("cmdGo");
    QTRY_VERIFY_WITH_TIMEOUT(done.answered(), 2 * kLoadTimeout);
    QCOMPARE(done.text, QStringLiteral("Process Completed"));
    QVERIFY(!find<QTextBrowser>("webKeywordSelectorTool")->toPlainText().trimmed().isEmpty());
    // The service's form shows as a form: the term's box and the button, drawn.
    auto* view =
        dynamic_cast<termlynx::app::BrowserView*>(find<QTextBrowser>("webKeywordSelectorTool"));
    QVERIFY(view);
    using Kind = termlynx::app::FieldLook::Kind;
    std::vector<Kind> kinds;
    for (const termlynx::app::FieldLook& field : view->fields()) kinds.push_back(field.kind);
    QVERIFY((kinds == std::vector<Kind>{Kind::Text, Kind::Button}));
    QCOMPARE(view->fields().back().text, QStringLiteral("Get suggestions"));
    QCOMPARE(view->document()->toHtml().count(QStringLiteral("termlynx-field:")), 2);
    const QString results = readAll(folder_.path() + QStringLiteral("/keywords/garden_tools.txt"));
    QVERIFY2(results.contains(QStringLiteral("garden tools set")), qPrintable(results));
  }
};

QTEST_MAIN(WindowJourneys)
#include "window_journeys_test.moc"
