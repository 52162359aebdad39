#include "termlynx_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "settings_dialog.h"

namespace termlynx::app {

/// The widgets of the five pages and the controls over them.
struct TermlynxWindow::Controls {
  QTabWidget* tabs = nullptr;
  // Page 0.
  QLabel* Label1 = nullptr;
  TextBoxWidget* txtURL = nullptr;
  QPushButton* cmdOK = nullptr;
  QGroupBox* Frame1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QLabel* Label4 = nullptr;
  TextBoxWidget* txtLength = nullptr;
  QLabel* Label3 = nullptr;
  TextBoxWidget* txtPR = nullptr;
  QTreeWidget* lstURl = nullptr;
  QCheckBox* chkAll = nullptr;
  QPushButton* cmdExKey = nullptr;
  QPushButton* cmdStop = nullptr;
  QPushButton* cmdNew = nullptr;
  QPushButton* cmdClose = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  BrowserView* WebBrowser1 = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* lblTotal = nullptr;
  // Page 1.
  QVBoxLayout* keywordsSlot = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* cmdExcel = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* cmdToText = nullptr;
  QPushButton* Command2 = nullptr;
  // Page 2.
  ClickableLabel* lblUrl = nullptr;
  TextBoxWidget* txtUrl2 = nullptr;
  QPushButton* cmdAnalyze = nullptr;
  BrowserView* WebBrowser2 = nullptr;
  QVBoxLayout* analyzeSlot = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  QLabel* lblTotalO = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* cmdSaveTitleResult = nullptr;
  QPushButton* cmdBck = nullptr;
  // Page 3.
  QLabel* Label5 = nullptr;
  TextBoxWidget* txtKeyword = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdGo = nullptr;
  QGroupBox* Frame2 = nullptr;
  QRadioButton* optExcel = nullptr;
  QRadioButton* optText = nullptr;
  QProgressBar* ProgressBar3 = nullptr;
  BrowserView* webKeywordSelectorTool = nullptr;
  QLabel* lblSt = nullptr;
  // Page 4.
  QLabel* Label6 = nullptr;
  ClickableLabel* Label7 = nullptr;
  QPushButton* settings = nullptr;
  // The grids, made once the logic that owns their models exists.
  GridView* tbgKeywords = nullptr;
  GridView* tbgAnalyze = nullptr;
  GridView* tbgAnalyseKeyword = nullptr;

  // The controls the logic drives.
  std::unique_ptr<TabStripControl> cSSTab1;
  std::unique_ptr<LabelControl> cLabel1, cLabel4, cLabel3, cLblStatus, cLblTotal, cLabel2, cLblUrl,
      cLblTotalO, cLabel5, cLblSt, cLabel6, cLabel7;
  std::unique_ptr<TextBoxControl> cTxtURL, cTxtLength, cTxtPR, cTxtUrl2, cTxtKeyword;
  std::unique_ptr<ButtonControl> cCmdOK, cCmdExKey, cCmdStop, cCmdNew, cCmdClose, cCmdExcel,
      cCommand1, cCmdToText, cCommand2, cCmdAnalyze, cCommand3, cCmdSaveTitleResult, cCmdBck,
      cCmdSelect, cCmdGo;
  std::unique_ptr<FrameControl> cFrame1, cFrame2;
  std::unique_ptr<CheckBoxControl> cCheck2, cChkAll;
  std::unique_ptr<ListViewControl> cLstURl;
  std::unique_ptr<ProgressBarControl> cProgressBar1, cProgressBar2, cProgressBar3;
  std::unique_ptr<OptionControl> cOptExcel, cOptText;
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
  w.tabs = named<QTabWidget>("SSTab1", this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->addWidget(w.tabs);
  buildPages(w.tabs);

  messages_ = std::make_unique<WidgetMessageBoxes>(this);
  desktopOpener_ = std::make_unique<DesktopUrlOpener>(*messages_, MainWindow::kCaption);
  commOpen_ = std::make_unique<WidgetFileDialog>(this);
  cdlSavetitle_ = std::make_unique<WidgetFileDialog>(this);
  const EngineSettings& engine = options_.settings.engine;
  browsers_[0] = std::make_unique<ViewedBrowser>(loop_, engine, w.WebBrowser1);
  browsers_[1] = std::make_unique<ViewedBrowser>(loop_, engine, w.WebBrowser2);
  browsers_[2] = std::make_unique<ViewedBrowser>(loop_, engine, w.webKeywordSelectorTool);

  w.cSSTab1 = std::make_unique<TabStripControl>(w.tabs);
  w.cLabel1 = std::make_unique<LabelControl>(w.Label1);
  w.cLabel4 = std::make_unique<LabelControl>(w.Label4);
  w.cLabel3 = std::make_unique<LabelControl>(w.Label3);
  w.cLblStatus = std::make_unique<LabelControl>(w.lblStatus);
  w.cLblTotal = std::make_unique<LabelControl>(w.lblTotal);
  w.cLabel2 = std::make_unique<LabelControl>(w.Label2);
  w.cLblUrl = std::make_unique<LabelControl>(w.lblUrl);
  w.cLblTotalO = std::make_unique<LabelControl>(w.lblTotalO);
  w.cLabel5 = std::make_unique<LabelControl>(w.Label5);
  w.cLblSt = std::make_unique<LabelControl>(w.lblSt);
  w.cLabel6 = std::make_unique<LabelControl>(w.Label6);
  w.cLabel7 = std::make_unique<LabelControl>(w.Label7);
  w.cTxtURL = std::make_unique<TextBoxControl>(w.txtURL);
  w.cTxtLength = std::make_unique<TextBoxControl>(w.txtLength);
  w.cTxtPR = std::make_unique<TextBoxControl>(w.txtPR);
  w.cTxtUrl2 = std::make_unique<TextBoxControl>(w.txtUrl2);
  w.cTxtKeyword = std::make_unique<TextBoxControl>(w.txtKeyword);
  w.cCmdOK = std::make_unique<ButtonControl>(w.cmdOK);
  w.cCmdExKey = std::make_unique<ButtonControl>(w.cmdExKey);
  w.cCmdStop = std::make_unique<ButtonControl>(w.cmdStop);
  w.cCmdNew = std::make_unique<ButtonControl>(w.cmdNew);
  w.cCmdClose = std::make_unique<ButtonControl>(w.cmdClose);
  w.cCmdExcel = std::make_unique<ButtonControl>(w.cmdExcel);
  w.cCommand1 = std::make_unique<ButtonControl>(w.Command1);
  w.cCmdToText = std::make_unique<ButtonControl>(w.cmdToText);
  w.cCommand2 = std::make_unique<ButtonControl>(w.Command2);
  w.cCmdAnalyze = std::make_unique<ButtonControl>(w.cmdAnalyze);
  w.cCommand3 = std::make_unique<ButtonControl>(w.Command3);
  w.cCmdSaveTitleResult = std::make_unique<ButtonControl>(w.cmdSaveTitleResult);
  w.cCmdBck = std::make_unique<ButtonControl>(w.cmdBck);
  w.cCmdSelect = std::make_unique<ButtonControl>(w.cmdSelect);
  w.cCmdGo = std::make_unique<ButtonControl>(w.cmdGo);
  w.cFrame1 = std::make_unique<FrameControl>(w.Frame1);
  w.cFrame2 = std::make_unique<FrameControl>(w.Frame2);
  w.cCheck2 = std::make_unique<CheckBoxControl>(w.Check2);
  w.cChkAll = std::make_unique<CheckBoxControl>(w.chkAll);
  w.cLstURl = std::make_unique<ListViewControl>(w.lstURl);
  w.cProgressBar1 = std::make_unique<ProgressBarControl>(w.ProgressBar1);
  w.cProgressBar2 = std::make_unique<ProgressBarControl>(w.ProgressBar2);
  w.cProgressBar3 = std::make_unique<ProgressBarControl>(w.ProgressBar3);
  w.cOptExcel = std::make_unique<OptionControl>(w.optExcel);
  w.cOptText = std::make_unique<OptionControl>(w.optText);

  MainWindowControls c;
  c.SSTab1 = w.cSSTab1.get();
  c.Label1 = w.cLabel1.get();
  c.txtURL = w.cTxtURL.get();
  c.cmdOK = w.cCmdOK.get();
  c.Frame1 = w.cFrame1.get();
  c.Check2 = w.cCheck2.get();
  c.Label4 = w.cLabel4.get();
  c.txtLength = w.cTxtLength.get();
  c.Label3 = w.cLabel3.get();
  c.txtPR = w.cTxtPR.get();
  c.lstURl = w.cLstURl.get();
  c.chkAll = w.cChkAll.get();
  c.cmdExKey = w.cCmdExKey.get();
  c.cmdStop = w.cCmdStop.get();
  c.cmdNew = w.cCmdNew.get();
  c.cmdClose = w.cCmdClose.get();
  c.ProgressBar1 = w.cProgressBar1.get();
  c.lblStatus = w.cLblStatus.get();
  c.lblTotal = w.cLblTotal.get();
  c.Label2 = w.cLabel2.get();
  c.cmdExcel = w.cCmdExcel.get();
  c.Command1 = w.cCommand1.get();
  c.cmdToText = w.cCmdToText.get();
  c.Command2 = w.cCommand2.get();
  c.commOpen = commOpen_.get();
  c.lblUrl = w.cLblUrl.get();
  c.txtUrl2 = w.cTxtUrl2.get();
  c.cmdAnalyze = w.cCmdAnalyze.get();
  c.ProgressBar2 = w.cProgressBar2.get();
  c.lblTotalO = w.cLblTotalO.get();
  c.Command3 = w.cCommand3.get();
  c.cmdSaveTitleResult = w.cCmdSaveTitleResult.get();
  c.cmdBck = w.cCmdBck.get();
  c.cdlSavetitle = cdlSavetitle_.get();
  c.Label5 = w.cLabel5.get();
  c.txtKeyword = w.cTxtKeyword.get();
  c.cmdSelect = w.cCmdSelect.get();
  c.cmdGo = w.cCmdGo.get();
  c.Frame2 = w.cFrame2.get();
  c.optExcel = w.cOptExcel.get();
  c.optText = w.cOptText.get();
  c.ProgressBar3 = w.cProgressBar3.get();
  c.lblSt = w.cLblSt.get();
  c.Label6 = w.cLabel6.get();
  c.Label7 = w.cLabel7.get();

  browsers_[0]->setProgressBar(w.cProgressBar1.get());
  browsers_[1]->setProgressBar(w.cProgressBar2.get());
  browsers_[2]->setProgressBar(w.cProgressBar3.get());
  // The density table describes the page on show; so does the address box.
  browsers_[1]->followed = [this](const std::string& address) {
    controls_->cTxtUrl2->setText(address);
  };

  MainWindowPlatform p;
  p.messages = messages_.get();
  p.opener = options_.opener ? options_.opener : desktopOpener_.get();
  p.host = this;
  p.WebBrowser1 = browsers_[0].get();
  p.WebBrowser2 = browsers_[1].get();
  p.webKeywordSelectorTool = browsers_[2].get();
  window_ = std::make_unique<MainWindow>(c, p, options_.settings);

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

ViewedBrowser& TermlynxWindow::browser(int index) {
  return *browsers_[index];
}

void TermlynxWindow::buildPages(QTabWidget* tabs) {
  Controls& w = *controls_;

  // Page 0: the address, the search options and commands, the URL list and the page.
  auto* page0 = new QWidget;
  w.Label1 = named<QLabel>("Label1");
  w.txtURL = named<TextBoxWidget>("txtURL");
  w.Label1->setBuddy(w.txtURL);
  w.txtURL->setPlaceholderText(QStringLiteral("www.example.com"));
  w.cmdOK = named<QPushButton>("cmdOK");
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(w.Label1);
  addressRow->addWidget(w.txtURL, 1);
  addressRow->addWidget(w.cmdOK);

  w.Frame1 = named<QGroupBox>("Frame1");
  w.Check2 = named<QCheckBox>("Check2");
  w.Label4 = named<QLabel>("Label4");
  w.txtLength = named<TextBoxWidget>("txtLength");
  w.Label3 = named<QLabel>("Label3");
  w.txtPR = named<TextBoxWidget>("txtPR");
  w.Label4->setBuddy(w.txtLength);
  w.Label3->setBuddy(w.txtPR);
  for (QLineEdit* box : {static_cast<QLineEdit*>(w.txtLength), static_cast<QLineEdit*>(w.txtPR)}) {
    box->setMaximumWidth(80);
    box->setAlignment(Qt::AlignRight);
  }
  auto* options = new QGridLayout(w.Frame1);
  options->addWidget(w.Check2, 0, 0, 1, 2);
  options->addWidget(w.Label4, 1, 0);
  options->addWidget(w.txtLength, 1, 1);
  options->addWidget(w.Label3, 2, 0);
  options->addWidget(w.txtPR, 2, 1);
  options->setColumnStretch(0, 1);

  w.chkAll = named<QCheckBox>("chkAll");
  w.cmdExKey = named<QPushButton>("cmdExKey");
  w.cmdStop = named<QPushButton>("cmdStop");
  w.cmdNew = named<QPushButton>("cmdNew");
  w.cmdClose = named<QPushButton>("cmdClose");
  auto* commands = new QGridLayout;
  commands->addWidget(w.cmdExKey, 0, 0);
  commands->addWidget(w.cmdStop, 0, 1);
  commands->addWidget(w.cmdNew, 1, 0);
  commands->addWidget(w.cmdClose, 1, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(w.Frame1);
  left->addSpacing(6);
  left->addWidget(w.chkAll);
  left->addLayout(commands);
  left->addStretch(1);

  w.lstURl = named<QTreeWidget>("lstURl");
  w.WebBrowser1 = named<BrowserView>("WebBrowser1");
  auto* split0 = new QSplitter(Qt::Vertical);
  split0->addWidget(w.lstURl);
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

  w.ProgressBar1 = progressBar("ProgressBar1");
  w.lblStatus = statusLabel("lblStatus");
  w.lblTotal = countLabel("lblTotal", QStringLiteral("Total Urls : 32767"));
  auto* status0 = new QHBoxLayout;
  status0->setSpacing(12);
  status0->addWidget(w.ProgressBar1, 2);
  status0->addWidget(w.lblStatus, 3);
  status0->addWidget(w.lblTotal, 0);

  auto* layout0 = new QVBoxLayout(page0);
  layout0->addLayout(addressRow);
  layout0->addWidget(middle, 1);
  layout0->addLayout(status0);
  tabs->addTab(page0, QString());

  // Page 1: the result grid and its exports.
  auto* page1 = new QWidget;
  w.keywordsSlot = new QVBoxLayout;
  w.Label2 = named<QLabel>("Label2");
  w.cmdExcel = named<QPushButton>("cmdExcel");
  w.Command1 = named<QPushButton>("Command1");
  w.cmdToText = named<QPushButton>("cmdToText");
  w.Command2 = named<QPushButton>("Command2");
  auto* buttons1 = new QHBoxLayout;
  buttons1->addWidget(w.cmdExcel);
  buttons1->addWidget(w.Command1);
  buttons1->addWidget(w.cmdToText);
  buttons1->addStretch(1);
  buttons1->addWidget(w.Command2);
  auto* layout1 = new QVBoxLayout(page1);
  layout1->addLayout(w.keywordsSlot, 1);
  layout1->addWidget(w.Label2);
  layout1->addLayout(buttons1);
  tabs->addTab(page1, QString());

  // Page 2: keyword density of one page.
  auto* page2 = new QWidget;
  w.lblUrl = named<ClickableLabel>("lblUrl");
  w.txtUrl2 = named<TextBoxWidget>("txtUrl2");
  w.lblUrl->setBuddy(w.txtUrl2);
  w.lblUrl->setToolTip(QStringLiteral("About keyword density"));
  makeLink(w.lblUrl);
  w.cmdAnalyze = named<QPushButton>("cmdAnalyze");
  auto* addressRow2 = new QHBoxLayout;
  addressRow2->addWidget(w.lblUrl);
  addressRow2->addWidget(w.txtUrl2, 1);
  addressRow2->addWidget(w.cmdAnalyze);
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
  w.ProgressBar2 = progressBar("ProgressBar2");
  w.lblTotalO = statusLabel("lblTotalO");
  auto* status2 = new QHBoxLayout;
  status2->setSpacing(12);
  status2->addWidget(w.ProgressBar2, 1);
  status2->addWidget(w.lblTotalO, 1);
  w.Command3 = named<QPushButton>("Command3");
  w.cmdSaveTitleResult = named<QPushButton>("cmdSaveTitleResult");
  w.cmdBck = named<QPushButton>("cmdBck");
  auto* buttons2 = new QHBoxLayout;
  buttons2->addWidget(w.cmdSaveTitleResult);
  buttons2->addWidget(w.Command3);
  buttons2->addStretch(1);
  buttons2->addWidget(w.cmdBck);
  auto* layout2 = new QVBoxLayout(page2);
  layout2->addLayout(addressRow2);
  layout2->addWidget(split2, 1);
  layout2->addLayout(status2);
  layout2->addLayout(buttons2);
  tabs->addTab(page2, QString());

  // Page 3: keyword suggestions for a keyword file.
  auto* page3 = new QWidget;
  w.Label5 = named<QLabel>("Label5");
  w.txtKeyword = named<TextBoxWidget>("txtKeyword");
  w.Label5->setBuddy(w.txtKeyword);
  w.cmdSelect = named<QPushButton>("cmdSelect");
  w.cmdSelect->setToolTip(QStringLiteral("Choose the keyword file"));
  w.cmdSelect->setFixedWidth(w.cmdSelect->fontMetrics().horizontalAdvance(QStringLiteral("....")) +
                             24);
  w.cmdGo = named<QPushButton>("cmdGo");
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(w.Label5);
  fileRow->addWidget(w.txtKeyword, 1);
  fileRow->addWidget(w.cmdSelect);
  fileRow->addWidget(w.cmdGo);
  w.Frame2 = named<QGroupBox>("Frame2");
  w.optExcel = named<QRadioButton>("optExcel");
  w.optText = named<QRadioButton>("optText");
  auto* saveOptions = new QHBoxLayout(w.Frame2);
  saveOptions->addWidget(w.optExcel);
  saveOptions->addWidget(w.optText);
  saveOptions->addStretch(1);
  w.webKeywordSelectorTool = named<BrowserView>("webKeywordSelectorTool");
  w.ProgressBar3 = progressBar("ProgressBar3");
  w.lblSt = statusLabel("lblSt");
  auto* status3 = new QHBoxLayout;
  status3->setSpacing(12);
  status3->addWidget(w.ProgressBar3, 1);
  status3->addWidget(w.lblSt, 1);
  auto* layout3 = new QVBoxLayout(page3);
  layout3->addLayout(fileRow);
  layout3->addWidget(w.Frame2);
  layout3->addWidget(w.webKeywordSelectorTool, 1);
  layout3->addLayout(status3);
  tabs->addTab(page3, QString());

  // Page 4: about the program, the reseller link and the settings.
  auto* page4 = new QWidget;
  w.Label6 = named<QLabel>("Label6");
  w.Label6->setFont(QFont(QStringLiteral("Arial"), 11));
  w.Label6->setWordWrap(true);
  w.Label6->setTextFormat(Qt::PlainText);
  w.Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  w.Label7 = named<ClickableLabel>("Label7");
  w.Label7->setFont(QFont(QStringLiteral("Georgia"), 11));
  w.Label7->setTextFormat(Qt::PlainText);
  makeLink(w.Label7);
  w.settings = named<QPushButton>("settings", QStringLiteral("Se&ttings..."));
  auto* settingsRow = new QHBoxLayout;
  settingsRow->addStretch(1);
  settingsRow->addWidget(w.settings);
  auto* layout4 = new QVBoxLayout(page4);
  layout4->setContentsMargins(24, 24, 24, 12);
  layout4->addWidget(w.Label6);
  layout4->addSpacing(16);
  layout4->addWidget(w.Label7);
  layout4->addStretch(1);
  layout4->addLayout(settingsRow);
  tabs->addTab(page4, QString());

  for (QLabel* label :
       {w.Label1, w.Label4, w.Label3, w.Label2, static_cast<QLabel*>(w.lblUrl), w.Label5})
    label->setTextFormat(Qt::PlainText);
}

void TermlynxWindow::fire(const std::function<bool()>& handler) {
  loop_.runHandler([&] { lastHandled_ = handler(); });
}

void TermlynxWindow::wireEvents() {
  Controls& w = *controls_;
  auto onClick = [this](QAbstractButton* button) {
    const std::string name = button->objectName().toStdString();
    connect(button, &QAbstractButton::clicked, this,
            [this, name] { fire([&] { return window_->Click(name); }); });
  };
  // The density page's GO empties its table and total first; its bar starts over too
  // (connected first: it runs before the click handler).
  connect(w.cmdAnalyze, &QAbstractButton::clicked, this, [this] { browsers_[1]->resetProgress(); });
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           w.cmdOK, w.cmdExKey, w.cmdStop, w.cmdNew, w.cmdClose, w.Check2, w.chkAll, w.cmdExcel,
           w.Command1, w.cmdToText, w.Command2, w.cmdAnalyze, w.Command3, w.cmdSaveTitleResult,
           w.cmdBck, w.cmdSelect, w.cmdGo, w.optExcel, w.optText})
    onClick(button);
  for (ClickableLabel* label : {w.lblUrl, w.Label7}) {
    const std::string name = label->objectName().toStdString();
    label->clicked = [this, name] { fire([&] { return window_->Click(name); }); };
  }
  for (TextBoxWidget* box : {w.txtURL, w.txtLength, w.txtPR, w.txtUrl2, w.txtKeyword}) {
    const std::string name = box->objectName().toStdString();
    box->keyFilter = [this, name](int16_t code) {
      int16_t taken = code;
      loop_.runHandler([&] { taken = window_->KeyPress(name, code); });
      return taken;
    };
    box->gotFocus = [this, name] { fire([&] { return window_->GotFocus(name); }); };
  }
  // Enter presses the page's GO, as a dialog's default button.
  const std::pair<TextBoxWidget*, QPushButton*> defaults[] = {{w.txtURL, w.cmdOK},
                                                              {w.txtLength, w.cmdOK},
                                                              {w.txtPR, w.cmdOK},
                                                              {w.txtUrl2, w.cmdAnalyze},
                                                              {w.txtKeyword, w.cmdGo}};
  for (auto [box, button] : defaults) {
    box->defaultButton = button;
    button->setDefault(true);
  }
  // Tab reaches an option group at its selected option, as desktops do; the arrow
  // keys move between the options.
  auto focusSelectedOption = [group = w.Frame2] {
    const QList<QRadioButton*> options = group->findChildren<QRadioButton*>();
    const bool anySelected =
        std::any_of(options.begin(), options.end(), [](QRadioButton* o) { return o->isChecked(); });
    for (QRadioButton* option : options) {
      const bool reached = option->isChecked() || (!anySelected && option == options.front());
      option->setFocusPolicy(reached ? Qt::StrongFocus : Qt::ClickFocus);
    }
  };
  for (QRadioButton* option : {w.optExcel, w.optText})
    connect(option, &QAbstractButton::toggled, this, focusSelectedOption);
  focusSelectedOption();
  connect(w.lstURl, &QTreeWidget::itemDoubleClicked, this,
          [this] { fire([&] { return window_->DblClick("lstURl"); }); });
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
