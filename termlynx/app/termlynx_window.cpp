// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/termlynx_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "termlynx/app/density_chart.h"
#include "termlynx/app/settings_dialog.h"
#include "termlynx/app/window_pages.h"
#include "termlynx/app/window_widgets.h"

namespace termlynx::app {
namespace {

// The widget a control of each kind gets when no page builder placed it.
template <class W>
W* defaultWidget() {
  return new W;
}
template <>
QLabel* defaultWidget<QLabel>() {
  // Labels that no page builder made become ElidedLabel instead of a plain QLabel.
  return new ElidedLabel;
}

using Owned = std::vector<std::shared_ptr<void>>;

template <class T, class... Args>
T* own(Owned& owned, Args&&... args) {
  // The object is kept in a shared_ptr<void>, which still runs T's destructor when owned is
  // cleared. The returned raw pointer is valid for as long as owned keeps the object.
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  owned.push_back(object);
  return object.get();
}

// The control over each kind of widget.
TabStrip* controlOver(QTabWidget* w, Owned& o) {
  // The overload is chosen at compile time from the widget's static type. Each one wraps the
  // widget in a control object owned by the same list.
  return own<TabStripControl>(o, w);
}
Label* controlOver(QLabel* w, Owned& o) {
  // Plain text makes a caption holding '<' or '&' show literally.
  w->setTextFormat(Qt::PlainText);  // captions are text, never markup
  return own<LabelControl>(o, w);
}
Button* controlOver(QPushButton* w, Owned& o) {
  return own<ButtonControl>(o, w);
}
Frame* controlOver(QGroupBox* w, Owned& o) {
  return own<FrameControl>(o, w);
}
CheckBox* controlOver(QCheckBox* w, Owned& o) {
  return own<CheckBoxControl>(o, w);
}
OptionButton* controlOver(QRadioButton* w, Owned& o) {
  return own<OptionControl>(o, w);
}
TextBox* controlOver(TextBoxWidget* w, Owned& o) {
  return own<TextBoxControl>(o, w);
}
ListView* controlOver(QTreeWidget* w, Owned& o) {
  return own<ListViewControl>(o, w);
}
ProgressBar* controlOver(QProgressBar* w, Owned& o) {
  return own<ProgressBarControl>(o, w);
}
FileDialog* controlOver(WidgetFileDialog* w, Owned&) {
  // The file dialog widget is itself the control, so it gets no wrapper. makeWidgets already
  // placed it in the owned list.
  return w;
}

// Order: an explicit path, then a non-empty TERMLYNX_CONFIG, then the default path worked out from
// the environment. An empty TERMLYNX_CONFIG is ignored.
std::string configPathOrDefault(const std::string& path) {
  if (!path.empty()) return path;
  if (const char* named = std::getenv("TERMLYNX_CONFIG"); named && *named) return named;
  return defaultConfigPath([](const char* variable) { return std::getenv(variable); });
}

// Tab reaches an option group at its selected option, as desktops do; the arrow keys
// move between the options.
void focusSelectedOption(QRadioButton* option) {
  // The group is the option's parent widget. Only its direct children count, so options inside
  // nested groups are not mixed in.
  auto focusSelected = [group = option->parentWidget()] {
    const QList<QRadioButton*> options =
        group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anySelected =
        std::any_of(options.begin(), options.end(), [](QRadioButton* o) { return o->isChecked(); });
    for (QRadioButton* each : options) {
      // Only the checked option, or the first one when none is checked, takes Tab focus, and the
      // others take focus by click only. With three options and the second checked, only the
      // second is reached by Tab.
      const bool reached = each->isChecked() || (!anySelected && each == options.front());
      each->setFocusPolicy(reached ? Qt::StrongFocus : Qt::ClickFocus);
    }
  };
  // Re-run on every toggle. The option is the context, so the connection ends when the option is
  // destroyed.
  QObject::connect(option, &QAbstractButton::toggled, option, focusSelected);
  // Applies the rule to the state the options start in.
  focusSelected();
}

}  // namespace

// The order matters. Widgets come before the controls that wrap them, and controls before the
// progress bars are attached and before MainWindow takes them. The grid views follow MainWindow
// because they show its models, and wireEvents comes after the grids because it wires them.
TermlynxWindow::TermlynxWindow(Options options)
    : options_(std::move(options)), widgets_(std::make_unique<WindowWidgets>()) {
  installWindowFonts();
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  setWindowTitle(QString::fromLatin1(MainWindow::kCaption));
  setObjectName(QStringLiteral("frmSeekrill"));

  WindowWidgets& w = *widgets_;
  w.SSTab1 = new QTabWidget(this);
  w.statusBar = new QStatusBar(this);
  w.statusBar->setObjectName(QStringLiteral("statusBar"));
  w.statusBar->setSizeGripEnabled(false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 0);
  outer->setSpacing(2);
  outer->addWidget(w.SSTab1, 1);
  outer->addWidget(w.statusBar);
  // The page builders and ensure place widgets on the pages of SSTab1, so the tab widget must
  // exist first.
  makeWidgets();

  messages_ = std::make_unique<WidgetMessageBoxes>(this);
  desktopOpener_ = std::make_unique<DesktopUrlOpener>(*messages_, MainWindow::kCaption);
  const EngineSettings& engine = options_.settings.engine;
  // The three browsers share the event loop and the engine settings, each shown in its own page
  // widget.
  browsers_[0] = std::make_unique<ViewedBrowser>(loop_, engine, w.WebBrowser1);
  browsers_[1] = std::make_unique<ViewedBrowser>(loop_, engine, w.WebBrowser2);
  browsers_[2] = std::make_unique<ViewedBrowser>(loop_, engine, w.webKeywordSelectorTool);
  makeControls();

  // Attached after makeControls, which fills the controls_ fields.
  browsers_[0]->setProgressBar(controls_.ProgressBar1);
  browsers_[1]->setProgressBar(controls_.ProgressBar2);
  browsers_[2]->setProgressBar(controls_.ProgressBar3);
  // The density table describes the page on show; so does the address box.
  browsers_[1]->followed = [this](const std::string& address) {
    controls_.txtUrl2->setText(address);
  };

  MainWindowPlatform p;
  p.messages = messages_.get();
  // An opener passed in the options takes precedence over the desktop opener.
  p.opener = options_.opener ? options_.opener : desktopOpener_.get();
  p.host = this;
  p.WebBrowser1 = browsers_[0].get();
  p.WebBrowser2 = browsers_[1].get();
  p.webKeywordSelectorTool = browsers_[2].get();
  p.status = [this](const StatusMessage& message) { showStatus(message); };
  window_ = std::make_unique<MainWindow>(controls_, p, options_.settings);

  // The grid views show models owned by window_. They are created after it here and deleted before
  // it in the destructor.
  w.tbgKeywords = new GridView(window_->tbgKeywords());
  w.tbgKeywords->setObjectName(QStringLiteral("tbgKeywords"));
  w.keywordsSlot->addWidget(w.tbgKeywords);
  w.tbgAnalyze = new GridView(window_->tbgAnalyze());
  w.tbgAnalyze->setObjectName(QStringLiteral("tbgAnalyze"));
  w.analyzeSlot->addWidget(w.tbgAnalyze);
  // The density keyword list: a hidden grid, only the staging area of its export.
  w.tbgAnalyseKeyword = new GridView(window_->tbgAnalyseKeyword());
  w.tbgAnalyseKeyword->setObjectName(QStringLiteral("tbgAnalyseKeyword"));
  w.tbgAnalyseKeyword->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  w.analyzeSlot->addWidget(w.tbgAnalyseKeyword);
  w.tbgAnalyseKeyword->hide();
  w.densityChart = new DensityChart(window_->tbgAnalyze(), &w.tbgAnalyze->tableModel());
  w.densityChart->setObjectName(QStringLiteral("densityChart"));
  w.chartSlot->addWidget(w.densityChart);

  wireEvents();
  // The minimum is set before fitScreen, which may lower it to fit a small screen.
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  fitScreen();
  // Form_Load runs under the loop's handler rule, like every handler of a widget event.
  loop_.runHandler([this] { window_->Form_Load(); });
  // The address is what a user types first.
  w.txtURL->setFocus(Qt::OtherFocusReason);
}

// Without these deletes, the grid views and the chart, being child widgets, would be deleted by
// the QWidget base after window_ and its models were gone.
TermlynxWindow::~TermlynxWindow() {
  // The grid views and the chart follow models the logic owns: they go first.
  delete widgets_->densityChart;
  delete widgets_->tbgKeywords;
  delete widgets_->tbgAnalyze;
  delete widgets_->tbgAnalyseKeyword;
  // The logic is released while the remaining widgets still exist.
  window_.reset();
}

void TermlynxWindow::makeWidgets() {
  WindowWidgets& w = *widgets_;
  buildEnterUrlPage(w);
  buildResultPage(w);
  buildDensityPage(w);
  buildKeywordPage(w);
  buildAboutPage(w);
  // Every control's widget is named after it; a file dialog opens over the window.
  auto ensure = [&](auto*& widget, const char* name, int page) {
    using W = std::remove_pointer_t<std::remove_reference_t<decltype(widget)>>;
    // A fresh file dialog is made for each such control, placed in owned_ and given the window.
    if constexpr (std::is_same_v<W, WidgetFileDialog>) {
      widget = own<WidgetFileDialog>(owned_, this);
    } else {
      // A widget that a page builder already placed keeps its place. Any other widget gets a
      // default and goes into its page's layout. A page of -1, or a page without a layout, leaves
      // the widget unplaced.
      if (!widget) {
        widget = defaultWidget<W>();
        QWidget* host = page >= 0 ? w.SSTab1->widget(page) : nullptr;
        if (host && host->layout()) host->layout()->addWidget(widget);
      }
      // The widget's object name is the control's name. findChild lookups, such as those of the
      // screenshot tool, depend on it.
      widget->setObjectName(QLatin1String(name));
    }
  };
// Expands once for each entry of the control list, calling ensure with that control's widget, name
// and page.
#define TERMLYNX_ENSURE_WIDGET(Kind, name, page) ensure(w.name, #name, page);
  TERMLYNX_WINDOW_CONTROLS(TERMLYNX_ENSURE_WIDGET)
#undef TERMLYNX_ENSURE_WIDGET
}

void TermlynxWindow::makeControls() {
  WindowWidgets& w = *widgets_;
// The same list gives each control field the wrapper from the controlOver overload for its
// widget's type.
#define TERMLYNX_MAKE_CONTROL(Kind, name, page) controls_.name = controlOver(w.name, owned_);
  TERMLYNX_WINDOW_CONTROLS(TERMLYNX_MAKE_CONTROL)
#undef TERMLYNX_MAKE_CONTROL
}

ViewedBrowser& TermlynxWindow::browser(int index) {
  // The index is not checked: 0 is WebBrowser1, 1 is WebBrowser2 and 2 is the keyword tool's
  // browser.
  return *browsers_[index];
}

void TermlynxWindow::fire(const std::function<bool()>& handler) {
  // The handler's result is kept in lastHandled_.
  loop_.runHandler([&] { lastHandled_ = handler(); });
}

void TermlynxWindow::wireEvents() {
  WindowWidgets& w = *widgets_;
  // The density page's GO empties its table and total first; its bar starts over too
  // (connected first: it runs before the click handler).
  connect(w.cmdAnalyze, &QAbstractButton::clicked, this, [this] { browsers_[1]->resetProgress(); });
  // Each control's widget reports the events its kind has; the logic answers those it
  // handles.
  auto clicks = [this](QAbstractButton* button, ControlId id) {
    connect(button, &QAbstractButton::clicked, this,
            [this, id] { fire([&] { return window_->Click(id); }); });
  };
  // Dispatches on the widget's static type at compile time. A kind not matched here reports no
  // events.
  auto wire = [&](auto* widget, ControlId id) {
    using W = std::remove_pointer_t<decltype(widget)>;
    if constexpr (std::is_base_of_v<QAbstractButton, W>) {
      clicks(widget, id);
      if constexpr (std::is_same_v<W, QRadioButton>) focusSelectedOption(widget);
    } else if constexpr (std::is_same_v<W, QLabel>) {
      // Only the link labels can be clicked.
      if (auto* link = dynamic_cast<ClickableLabel*>(widget))
        link->clicked = [this, id] { fire([&] { return window_->Click(id); }); };
    } else if constexpr (std::is_same_v<W, TextBoxWidget>) {
      // The key code starts as the pressed code and is replaced by what KeyPress returns, and that
      // value is what the text box uses.
      widget->keyFilter = [this, id](int16_t code) {
        int16_t taken = code;
        loop_.runHandler([&] { taken = window_->KeyPress(id, code); });
        return taken;
      };
      widget->gotFocus = [this, id] { fire([&] { return window_->GotFocus(id); }); };
    } else if constexpr (std::is_same_v<W, QTreeWidget>) {
      connect(widget, &QTreeWidget::itemDoubleClicked, this,
              [this, id] { fire([&] { return window_->DblClick(id); }); });
    }
  };
#define TERMLYNX_WIRE_CONTROL(Kind, name, page) wire(w.name, ControlId::name);
  TERMLYNX_WINDOW_CONTROLS(TERMLYNX_WIRE_CONTROL)
#undef TERMLYNX_WIRE_CONTROL

  // Enter presses the page's GO, as a dialog's default button.
  const std::pair<TextBoxWidget*, QPushButton*> defaults[] = {{w.txtURL, w.cmdOK},
                                                              {w.txtLength, w.cmdOK},
                                                              {w.txtPR, w.cmdOK},
                                                              {w.txtUrl2, w.cmdAnalyze},
                                                              {w.txtKeyword, w.cmdGo}};
  // Each text box presses its page's GO on Enter. cmdOK serves three boxes, so it is simply set as
  // default again.
  for (auto [box, button] : defaults) {
    box->defaultButton = button;
    button->setDefault(true);
  }
  // The grids reach the logic by their object names, so those names must match the ones the logic
  // expects.
  for (GridView* grid : {w.tbgKeywords, w.tbgAnalyze, w.tbgAnalyseKeyword}) {
    const std::string name = grid->objectName().toStdString();
    grid->rowColChange = [this, name] { fire([&] { return window_->RowColChange(name); }); };
    grid->dblClick = [this, name] { fire([&] { return window_->DblClick(name); }); };
  }
  connect(w.settings, &QPushButton::clicked, this, [this] { openSettings(); });
}

void TermlynxWindow::showStatus(const StatusMessage& message) {
  // The board decides which messages stand. When none stand, the bar and its tooltip are cleared.
  statusBoard_.post(message);
  const auto& standing = statusBoard_.messages();
  if (standing.empty()) {
    widgets_->statusBar->clearMessage();
    widgets_->statusBar->setToolTip(QString());
    return;
  }
  // The newest message shows; the tooltip gives its detail, then the other topics'
  // messages still standing.
  const StatusMessage& newest = standing.back();
  QString tip = QString::fromStdString(newest.detail.empty() ? newest.text : newest.detail);
  // Walks from the second newest to the oldest. With A, B and C standing (C newest), the bar shows
  // C, and the tooltip shows C's detail (or its text), then B, then A, separated by blank lines.
  for (auto other = standing.rbegin() + 1; other < standing.rend(); ++other)
    tip += QStringLiteral("\n\n") + QString::fromStdString(other->text);
  widgets_->statusBar->showMessage(QString::fromStdString(newest.text));
  widgets_->statusBar->setToolTip(tip);
}

void TermlynxWindow::fitScreen() {
  QSize size(kDefaultWidth, kDefaultHeight);
  // Falls back to the primary screen when the window has no screen yet. With no screen at all, the
  // default size is kept.
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    // Room for the window manager's frame and title bar.
    const QSize available = screen->availableGeometry().size() - QSize(16, 48);
    size = size.boundedTo(available);
    // The minimum is lowered to the available room, so on a small screen the window is not forced
    // larger than the screen.
    setMinimumSize(minimumSize().boundedTo(available));
  }
  resize(size);
}

void TermlynxWindow::openSettings() {
  // exec makes the dialog modal. What it saves takes effect only at the next start.
  SettingsDialog dialog(configPathOrDefault(options_.configPath), this);
  dialog.setFont(font());
  dialog.exec();
}

void TermlynxWindow::unloadForm() {
  // Marks the form as unloaded, then closes the window through closeEvent.
  unloaded_ = true;
  close();
}

void TermlynxWindow::closeEvent(QCloseEvent* event) {
  // The close box ends the program without asking; only Close asks first.
  for (auto& browser : browsers_) browser->Stop();
  event->accept();
}

}  // namespace termlynx::app
