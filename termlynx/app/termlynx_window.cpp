#include "termlynx/app/termlynx_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "termlynx/app/settings_dialog.h"

namespace termlynx::app {

/// The widgets of the five pages and the controls over them.
struct TermlynxWindow::Controls {
  QTabWidget* tabs = nullptr;
  BrowserView* WebBrowser1 = nullptr;
  BrowserView* WebBrowser2 = nullptr;
  BrowserView* webKeywordSelectorTool = nullptr;
  QVBoxLayout* keywordsSlot = nullptr;
  QVBoxLayout* analyzeSlot = nullptr;
  QPushButton* settings = nullptr;
  // The grids, made once the logic that owns their models exists.
  GridView* tbgKeywords = nullptr;
  GridView* tbgAnalyze = nullptr;
  GridView* tbgAnalyseKeyword = nullptr;
  /// The widget of each control of the window's list, by control name.
  std::unordered_map<std::string, QWidget*> widgets;
  /// The controls the logic drives, made from the list over those widgets.
  MainWindowControls logic;
  std::vector<std::shared_ptr<void>> owned;
};

namespace {

template <class W, class... Args>
W* named(const char* name, Args&&... args) {
  W* widget = new W(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QProgressBar* progressBar(const char* name) {
  auto* bar = named<QProgressBar>(name);
  // Hiding the bar must not shift its neighbours.
  QSizePolicy policy = bar->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  bar->setSizePolicy(policy);
  bar->setMaximumHeight(bar->fontMetrics().height());
  return bar;
}

// A status line: long texts are elided in the middle, whole in the tooltip.
QLabel* statusLabel(const char* name) {
  auto* label = named<ElidedLabel>(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A count beside a status line: keeps room for its longest text, `widest`.
QLabel* countLabel(const char* name, const QString& widest) {
  QLabel* label = statusLabel(name);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
  return label;
}

void makeLink(QLabel* label) {
  label->setCursor(Qt::PointingHandCursor);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 0xCC));
  label->setPalette(palette);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
}

// The widget a control of each kind gets when the pages do not place it themselves.
QWidget* defaultWidget(std::type_identity<TabStrip>) {
  return new QTabWidget;
}
QWidget* defaultWidget(std::type_identity<Label>) {
  return new ElidedLabel;
}
QWidget* defaultWidget(std::type_identity<Button>) {
  return new QPushButton;
}
QWidget* defaultWidget(std::type_identity<Frame>) {
  return new QGroupBox;
}
QWidget* defaultWidget(std::type_identity<CheckBox>) {
  return new QCheckBox;
}
QWidget* defaultWidget(std::type_identity<OptionButton>) {
  return new QRadioButton;
}
QWidget* defaultWidget(std::type_identity<TextBox>) {
  return new TextBoxWidget;
}
QWidget* defaultWidget(std::type_identity<ListView>) {
  return new QTreeWidget;
}
QWidget* defaultWidget(std::type_identity<ProgressBar>) {
  return progressBar("");
}

// A widget as the type its control needs; a mismatch is a mistake in the pages.
template <class W>
W* as(QWidget* widget, std::string_view name) {
  W* typed = dynamic_cast<W*>(widget);
  if (!typed)
    qFatal("the widget of control %.*s is not a %s", static_cast<int>(name.size()), name.data(),
           typeid(W).name());
  return typed;
}

using Owned = std::vector<std::shared_ptr<void>>;

template <class T, class... Args>
T* own(Owned& owned, Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  owned.push_back(object);
  return object.get();
}

// The control of each kind over its widget.
TabStrip* makeControl(std::type_identity<TabStrip>, QWidget* w, std::string_view name, Owned& o) {
  return own<TabStripControl>(o, as<QTabWidget>(w, name));
}
Label* makeControl(std::type_identity<Label>, QWidget* w, std::string_view name, Owned& o) {
  auto* label = as<QLabel>(w, name);
  label->setTextFormat(Qt::PlainText);  // captions are text, never markup
  return own<LabelControl>(o, label);
}
Button* makeControl(std::type_identity<Button>, QWidget* w, std::string_view name, Owned& o) {
  return own<ButtonControl>(o, as<QPushButton>(w, name));
}
Frame* makeControl(std::type_identity<Frame>, QWidget* w, std::string_view name, Owned& o) {
  return own<FrameControl>(o, as<QGroupBox>(w, name));
}
CheckBox* makeControl(std::type_identity<CheckBox>, QWidget* w, std::string_view name, Owned& o) {
  return own<CheckBoxControl>(o, as<QCheckBox>(w, name));
}
OptionButton* makeControl(std::type_identity<OptionButton>, QWidget* w, std::string_view name,
                          Owned& o) {
  return own<OptionControl>(o, as<QRadioButton>(w, name));
}
TextBox* makeControl(std::type_identity<TextBox>, QWidget* w, std::string_view name, Owned& o) {
  return own<TextBoxControl>(o, as<TextBoxWidget>(w, name));
}
ListView* makeControl(std::type_identity<ListView>, QWidget* w, std::string_view name, Owned& o) {
  return own<ListViewControl>(o, as<QTreeWidget>(w, name));
}
ProgressBar* makeControl(std::type_identity<ProgressBar>, QWidget* w, std::string_view name,
                         Owned& o) {
  return own<ProgressBarControl>(o, as<QProgressBar>(w, name));
}

std::string configPathOrDefault(const std::string& path) {
  if (!path.empty()) return path;
  if (const char* named = std::getenv("TERMLYNX_CONFIG"); named && *named) return named;
  return defaultConfigPath([](const char* variable) { return std::getenv(variable); });
}

}  // namespace

TermlynxWindow::TermlynxWindow(Options options)
    : options_(std::move(options)), controls_(std::make_unique<Controls>()) {
  installWindowFonts();
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  setWindowTitle(QString::fromLatin1(MainWindow::kCaption));
  setObjectName(QStringLiteral("frmSeekrill"));

  Controls& w = *controls_;
  w.tabs = place(named<QTabWidget>("SSTab1", this));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->addWidget(w.tabs);
  buildPages(w.tabs);

  messages_ = std::make_unique<WidgetMessageBoxes>(this);
  desktopOpener_ = std::make_unique<DesktopUrlOpener>(*messages_, MainWindow::kCaption);
  const EngineSettings& engine = options_.settings.engine;
  browsers_[0] = std::make_unique<ViewedBrowser>(loop_, engine, w.WebBrowser1);
  browsers_[1] = std::make_unique<ViewedBrowser>(loop_, engine, w.WebBrowser2);
  browsers_[2] = std::make_unique<ViewedBrowser>(loop_, engine, w.webKeywordSelectorTool);

  // One control over each widget of the window's control list.
  MainWindowControls& c = w.logic;
  c.forEach([&](std::string_view name, int page, auto*& slot) {
    using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
    if constexpr (std::is_same_v<Kind, FileDialog>) {
      slot = own<WidgetFileDialog>(w.owned, this);
    } else {
      QWidget* widget = widgetNamed(name);
      if (!widget) widget = placeAtEnd(defaultWidget(std::type_identity<Kind>()), name, page);
      slot = makeControl(std::type_identity<Kind>(), widget, name, w.owned);
    }
  });

  browsers_[0]->setProgressBar(c.ProgressBar1);
  browsers_[1]->setProgressBar(c.ProgressBar2);
  browsers_[2]->setProgressBar(c.ProgressBar3);
  // The density table describes the page on show; so does the address box.
  browsers_[1]->followed = [this](const std::string& address) {
    controls_->logic.txtUrl2->setText(address);
  };

  MainWindowPlatform p;
  p.messages = messages_.get();
  p.opener = options_.opener ? options_.opener : desktopOpener_.get();
  p.host = this;
  p.WebBrowser1 = browsers_[0].get();
  p.WebBrowser2 = browsers_[1].get();
  p.webKeywordSelectorTool = browsers_[2].get();
  window_ = std::make_unique<MainWindow>(w.logic, p, options_.settings);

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

  wireEvents();
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kDefaultWidth, kDefaultHeight);
  loop_.runHandler([this] { window_->Form_Load(); });
}

TermlynxWindow::~TermlynxWindow() {
  // The grid views follow models the logic owns: they go first.
  delete controls_->tbgKeywords;
  delete controls_->tbgAnalyze;
  delete controls_->tbgAnalyseKeyword;
  window_.reset();
}

void TermlynxWindow::placeWidget(QWidget* widget) {
  controls_->widgets[widget->objectName().toStdString()] = widget;
}

QWidget* TermlynxWindow::widgetNamed(std::string_view name) const {
  auto found = controls_->widgets.find(std::string(name));
  return found == controls_->widgets.end() ? nullptr : found->second;
}

template <class W>
W* TermlynxWindow::widget(std::string_view name) const {
  return as<W>(widgetNamed(name), name);
}

QWidget* TermlynxWindow::placeAtEnd(QWidget* widget, std::string_view name, int page) {
  widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  QWidget* host = controls_->tabs->widget(page);
  if (!host) host = this;
  if (QLayout* layout = host->layout()) layout->addWidget(widget);
  placeWidget(widget);
  return widget;
}

ViewedBrowser& TermlynxWindow::browser(int index) {
  return *browsers_[index];
}

void TermlynxWindow::buildPages(QTabWidget* tabs) {
  Controls& w = *controls_;

  // Page 0: the address, the search options and commands, the URL list and the page.
  auto* page0 = new QWidget;
  auto* Label1 = place(named<QLabel>("Label1"));
  auto* txtURL = place(named<TextBoxWidget>("txtURL"));
  Label1->setBuddy(txtURL);
  txtURL->setPlaceholderText(QStringLiteral("www.example.com"));
  auto* cmdOK = place(named<QPushButton>("cmdOK"));
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(Label1);
  addressRow->addWidget(txtURL, 1);
  addressRow->addWidget(cmdOK);

  auto* Frame1 = place(named<QGroupBox>("Frame1"));
  auto* Check2 = place(named<QCheckBox>("Check2"));
  auto* Label4 = place(named<QLabel>("Label4"));
  auto* txtLength = place(named<TextBoxWidget>("txtLength"));
  auto* Label3 = place(named<QLabel>("Label3"));
  auto* txtPR = place(named<TextBoxWidget>("txtPR"));
  Label4->setBuddy(txtLength);
  Label3->setBuddy(txtPR);
  for (QLineEdit* box : {static_cast<QLineEdit*>(txtLength), static_cast<QLineEdit*>(txtPR)}) {
    box->setMaximumWidth(80);
    box->setAlignment(Qt::AlignRight);
  }
  auto* options = new QGridLayout(Frame1);
  options->addWidget(Check2, 0, 0, 1, 2);
  options->addWidget(Label4, 1, 0);
  options->addWidget(txtLength, 1, 1);
  options->addWidget(Label3, 2, 0);
  options->addWidget(txtPR, 2, 1);
  options->setColumnStretch(0, 1);

  auto* chkAll = place(named<QCheckBox>("chkAll"));
  auto* cmdExKey = place(named<QPushButton>("cmdExKey"));
  auto* cmdStop = place(named<QPushButton>("cmdStop"));
  auto* cmdNew = place(named<QPushButton>("cmdNew"));
  auto* cmdClose = place(named<QPushButton>("cmdClose"));
  auto* commands = new QGridLayout;
  commands->addWidget(cmdExKey, 0, 0);
  commands->addWidget(cmdStop, 0, 1);
  commands->addWidget(cmdNew, 1, 0);
  commands->addWidget(cmdClose, 1, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addSpacing(6);
  left->addWidget(chkAll);
  left->addLayout(commands);
  left->addStretch(1);

  auto* lstURl = place(named<QTreeWidget>("lstURl"));
  w.WebBrowser1 = named<BrowserView>("WebBrowser1");
  auto* split0 = new QSplitter(Qt::Vertical);
  split0->addWidget(lstURl);
  split0->addWidget(w.WebBrowser1);
  split0->setStretchFactor(0, 3);
  split0->setStretchFactor(1, 2);
  split0->setChildrenCollapsible(false);

  // The search panel gives way to the list in a narrow window, down to what it needs.
  auto* leftBox = new QWidget;
  leftBox->setLayout(left);
  left->setContentsMargins(0, 0, 6, 0);
  auto* middle = new QSplitter(Qt::Horizontal);
  middle->addWidget(leftBox);
  middle->addWidget(split0);
  middle->setStretchFactor(0, 0);
  middle->setStretchFactor(1, 1);
  middle->setChildrenCollapsible(false);
  middle->setSizes({270, kDefaultWidth - 270});

  auto* ProgressBar1 = place(progressBar("ProgressBar1"));
  auto* lblStatus = place(statusLabel("lblStatus"));
  auto* lblTotal = place(countLabel("lblTotal", QStringLiteral("Total Urls : 32767")));
  auto* status0 = new QHBoxLayout;
  status0->setSpacing(12);
  status0->addWidget(ProgressBar1, 2);
  status0->addWidget(lblStatus, 3);
  status0->addWidget(lblTotal, 0);

  auto* layout0 = new QVBoxLayout(page0);
  layout0->addLayout(addressRow);
  layout0->addWidget(middle, 1);
  layout0->addLayout(status0);
  tabs->addTab(page0, QString());

  // Page 1: the result grid and its exports.
  auto* page1 = new QWidget;
  w.keywordsSlot = new QVBoxLayout;
  auto* Label2 = place(named<QLabel>("Label2"));
  auto* cmdExcel = place(named<QPushButton>("cmdExcel"));
  auto* Command1 = place(named<QPushButton>("Command1"));
  auto* cmdToText = place(named<QPushButton>("cmdToText"));
  auto* Command2 = place(named<QPushButton>("Command2"));
  auto* buttons1 = new QHBoxLayout;
  buttons1->addWidget(cmdExcel);
  buttons1->addWidget(Command1);
  buttons1->addWidget(cmdToText);
  buttons1->addStretch(1);
  buttons1->addWidget(Command2);
  auto* layout1 = new QVBoxLayout(page1);
  layout1->addLayout(w.keywordsSlot, 1);
  layout1->addWidget(Label2);
  layout1->addLayout(buttons1);
  tabs->addTab(page1, QString());

  // Page 2: keyword density of one page.
  auto* page2 = new QWidget;
  auto* lblUrl = place(named<ClickableLabel>("lblUrl"));
  auto* txtUrl2 = place(named<TextBoxWidget>("txtUrl2"));
  lblUrl->setBuddy(txtUrl2);
  lblUrl->setToolTip(QStringLiteral("About keyword density"));
  makeLink(lblUrl);
  auto* cmdAnalyze = place(named<QPushButton>("cmdAnalyze"));
  auto* addressRow2 = new QHBoxLayout;
  addressRow2->addWidget(lblUrl);
  addressRow2->addWidget(txtUrl2, 1);
  addressRow2->addWidget(cmdAnalyze);
  w.WebBrowser2 = named<BrowserView>("WebBrowser2");
  auto* gridBox = new QWidget;
  w.analyzeSlot = new QVBoxLayout(gridBox);
  w.analyzeSlot->setContentsMargins(0, 0, 0, 0);
  // The grid above the page: its four columns want the whole width.
  auto* split2 = new QSplitter(Qt::Vertical);
  split2->addWidget(gridBox);
  split2->addWidget(w.WebBrowser2);
  split2->setStretchFactor(0, 3);
  split2->setStretchFactor(1, 2);
  split2->setChildrenCollapsible(false);
  auto* ProgressBar2 = place(progressBar("ProgressBar2"));
  auto* lblTotalO = place(statusLabel("lblTotalO"));
  auto* status2 = new QHBoxLayout;
  status2->setSpacing(12);
  status2->addWidget(ProgressBar2, 1);
  status2->addWidget(lblTotalO, 1);
  auto* Command3 = place(named<QPushButton>("Command3"));
  auto* cmdSaveTitleResult = place(named<QPushButton>("cmdSaveTitleResult"));
  auto* cmdBck = place(named<QPushButton>("cmdBck"));
  auto* buttons2 = new QHBoxLayout;
  buttons2->addWidget(cmdSaveTitleResult);
  buttons2->addWidget(Command3);
  buttons2->addStretch(1);
  buttons2->addWidget(cmdBck);
  auto* layout2 = new QVBoxLayout(page2);
  layout2->addLayout(addressRow2);
  layout2->addWidget(split2, 1);
  layout2->addLayout(status2);
  layout2->addLayout(buttons2);
  tabs->addTab(page2, QString());

  // Page 3: keyword suggestions for a keyword file.
  auto* page3 = new QWidget;
  auto* Label5 = place(named<QLabel>("Label5"));
  auto* txtKeyword = place(named<TextBoxWidget>("txtKeyword"));
  Label5->setBuddy(txtKeyword);
  auto* cmdSelect = place(named<QPushButton>("cmdSelect"));
  cmdSelect->setToolTip(QStringLiteral("Choose the keyword file"));
  cmdSelect->setFixedWidth(cmdSelect->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
  auto* cmdGo = place(named<QPushButton>("cmdGo"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Label5);
  fileRow->addWidget(txtKeyword, 1);
  fileRow->addWidget(cmdSelect);
  fileRow->addWidget(cmdGo);
  auto* Frame2 = place(named<QGroupBox>("Frame2"));
  auto* optExcel = place(named<QRadioButton>("optExcel"));
  auto* optText = place(named<QRadioButton>("optText"));
  auto* saveOptions = new QHBoxLayout(Frame2);
  saveOptions->addWidget(optExcel);
  saveOptions->addWidget(optText);
  saveOptions->addStretch(1);
  w.webKeywordSelectorTool = named<BrowserView>("webKeywordSelectorTool");
  auto* ProgressBar3 = place(progressBar("ProgressBar3"));
  auto* lblSt = place(statusLabel("lblSt"));
  auto* status3 = new QHBoxLayout;
  status3->setSpacing(12);
  status3->addWidget(ProgressBar3, 1);
  status3->addWidget(lblSt, 1);
  auto* layout3 = new QVBoxLayout(page3);
  layout3->addLayout(fileRow);
  layout3->addWidget(Frame2);
  layout3->addWidget(w.webKeywordSelectorTool, 1);
  layout3->addLayout(status3);
  tabs->addTab(page3, QString());

  // Page 4: about the program, the reseller link and the settings.
  auto* page4 = new QWidget;
  auto* Label6 = place(named<QLabel>("Label6"));
  Label6->setFont(QFont(QStringLiteral("Arial"), 11));
  Label6->setWordWrap(true);
  Label6->setTextFormat(Qt::PlainText);
  Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* Label7 = place(named<ClickableLabel>("Label7"));
  Label7->setFont(QFont(QStringLiteral("Georgia"), 11));
  Label7->setTextFormat(Qt::PlainText);
  makeLink(Label7);
  w.settings = named<QPushButton>("settings", QStringLiteral("Se&ttings..."));
  auto* settingsRow = new QHBoxLayout;
  settingsRow->addStretch(1);
  settingsRow->addWidget(w.settings);
  auto* layout4 = new QVBoxLayout(page4);
  layout4->setContentsMargins(24, 24, 24, 12);
  layout4->addWidget(Label6);
  layout4->addSpacing(16);
  layout4->addWidget(Label7);
  layout4->addStretch(1);
  layout4->addLayout(settingsRow);
  tabs->addTab(page4, QString());
}

void TermlynxWindow::fire(const std::function<bool()>& handler) {
  loop_.runHandler([&] { lastHandled_ = handler(); });
}

void TermlynxWindow::wireEvents() {
  Controls& w = *controls_;
  // The density page's GO empties its table and total first; its bar starts over too
  // (connected first: it runs before the click handler).
  connect(widget<QPushButton>("cmdAnalyze"), &QAbstractButton::clicked, this,
          [this] { browsers_[1]->resetProgress(); });
  // Every control reports its events by name; the logic answers those it handles.
  for (const auto& [name, widget] : w.widgets) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      connect(button, &QAbstractButton::clicked, this,
              [this, name = name] { fire([&] { return window_->Click(name); }); });
    } else if (auto* label = dynamic_cast<ClickableLabel*>(widget)) {
      label->clicked = [this, name = name] { fire([&] { return window_->Click(name); }); };
    } else if (auto* box = dynamic_cast<TextBoxWidget*>(widget)) {
      box->keyFilter = [this, name = name](int16_t code) {
        int16_t taken = code;
        loop_.runHandler([&] { taken = window_->KeyPress(name, code); });
        return taken;
      };
      box->gotFocus = [this, name = name] { fire([&] { return window_->GotFocus(name); }); };
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
      connect(list, &QTreeWidget::itemDoubleClicked, this,
              [this, name = name] { fire([&] { return window_->DblClick(name); }); });
    }
    // Tab reaches an option group at its selected option, as desktops do; the arrow
    // keys move between the options.
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      auto focusSelected = [group = option->parentWidget()] {
        const QList<QRadioButton*> options =
            group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        const bool anySelected = std::any_of(options.begin(), options.end(),
                                             [](QRadioButton* o) { return o->isChecked(); });
        for (QRadioButton* each : options) {
          const bool reached = each->isChecked() || (!anySelected && each == options.front());
          each->setFocusPolicy(reached ? Qt::StrongFocus : Qt::ClickFocus);
        }
      };
      connect(option, &QAbstractButton::toggled, this, focusSelected);
      focusSelected();
    }
  }
  // Enter presses the page's GO, as a dialog's default button.
  const std::pair<const char*, const char*> defaults[] = {{"txtURL", "cmdOK"},
                                                          {"txtLength", "cmdOK"},
                                                          {"txtPR", "cmdOK"},
                                                          {"txtUrl2", "cmdAnalyze"},
                                                          {"txtKeyword", "cmdGo"}};
  for (auto [box, button] : defaults) {
    widget<TextBoxWidget>(box)->defaultButton = widget<QPushButton>(button);
    widget<QPushButton>(button)->setDefault(true);
  }
  for (GridView* grid : {w.tbgKeywords, w.tbgAnalyze, w.tbgAnalyseKeyword}) {
    const std::string name = grid->objectName().toStdString();
    grid->rowColChange = [this, name] { fire([&] { return window_->RowColChange(name); }); };
    grid->dblClick = [this, name] { fire([&] { return window_->DblClick(name); }); };
  }
  connect(w.settings, &QPushButton::clicked, this, [this] { openSettings(); });
}

void TermlynxWindow::openSettings() {
  SettingsDialog dialog(configPathOrDefault(options_.configPath), this);
  dialog.exec();
}

void TermlynxWindow::unloadForm() {
  unloaded_ = true;
  close();
}

void TermlynxWindow::closeEvent(QCloseEvent* event) {
  // The close box ends the program without asking; only Close asks first.
  for (auto& browser : browsers_) browser->Stop();
  event->accept();
}

}  // namespace termlynx::app
