// SPDX-License-Identifier: GPL-3.0-or-later
// The five pages of the window, one builder each: widgets, layouts and the help the
// fixed captions do not give. Object names and captions are set elsewhere (from the
// control list and by the window logic).
#include "termlynx/app/window_pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace termlynx::app {
namespace {

QProgressBar* progressBar() {
  auto* bar = new QProgressBar;
  // Hiding the bar must not shift its neighbours.
  QSizePolicy policy = bar->sizePolicy();
  // Keeping the size while hidden holds the bar's slot in the row, so the status label beside it
  // does not jump.
  policy.setRetainSizeWhenHidden(true);
  bar->setSizePolicy(policy);
  // The height is capped at one line of text, so the thin bar sits level with its label.
  bar->setMaximumHeight(bar->fontMetrics().height());
  return bar;
}

// A status line: long texts are elided in the middle, whole in the tooltip.
QLabel* statusLabel() {
  auto* label = new ElidedLabel;
  // Plain text shows any markup in a status message literally instead of rendering it.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A count beside a status line: keeps room for its longest text, `widest`.
QLabel* countLabel(const QString& widest) {
  QLabel* label = statusLabel();
  // Sizing to the widest expected text, for example "Total Urls : 32767", plus 8 pixels keeps the
  // count from being squeezed by the elided status line beside it.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
  return label;
}

// A label that opens a web page: underlined, in the palette's link colour (which a
// dark theme keeps readable), with the hand cursor.
ClickableLabel* linkLabel() {
  auto* label = new ClickableLabel;
  label->setCursor(Qt::PointingHandCursor);
  QPalette palette = label->palette();
  // The Link colour is copied into WindowText, which a QLabel paints its text with.
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
  label->setPalette(palette);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  return label;
}

// A vertical splitter: `top` over `bottom`, 3 : 2, neither collapsible.
QSplitter* stacked(QWidget* top, QWidget* bottom) {
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(top);
  split->addWidget(bottom);
  // A 3:2 stretch shares the height as the window resizes. Non-collapsible children keep both
  // panes visible however far the handle is dragged.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);
  return split;
}

// A row of a progress bar and the status label beside it.
QHBoxLayout* statusRow(QProgressBar* bar, QLabel* label, int barStretch, int labelStretch) {
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  row->addWidget(bar, barStretch);
  row->addWidget(label, labelStretch);
  return row;
}

}  // namespace

// Each builder creates its widgets into w and appends one page to w.SSTab1 with an empty caption.
// w.SSTab1 must therefore exist beforehand, and the order of the builder calls fixes the tab
// order.
void buildEnterUrlPage(WindowWidgets& w) {
  auto* page = new QWidget;
  w.Label1 = new QLabel;
  w.txtURL = new TextBoxWidget;
  // A buddy lets the label's "&" mnemonic move the focus into the box once a caption sets one.
  w.Label1->setBuddy(w.txtURL);
  w.txtURL->setPlaceholderText(QStringLiteral("www.example.com"));
  w.cmdOK = new QPushButton;
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(w.Label1);
  addressRow->addWidget(w.txtURL, 1);
  addressRow->addWidget(w.cmdOK);

  w.Frame1 = new QGroupBox;
  w.Check2 = new QCheckBox;
  w.Label4 = new QLabel;
  w.txtLength = new TextBoxWidget;
  w.Label3 = new QLabel;
  w.txtPR = new TextBoxWidget;
  w.Label4->setBuddy(w.txtLength);
  w.Label3->setBuddy(w.txtPR);
  // The fixed captions say little: the tooltips say what the numbers do.
  const QString cap = QStringLiteral(
      "The most URLs the harvest lists: it stops once the URL list holds this many.");
  const QString rank = QStringLiteral(
      "The minimum page rank (0 to 10) a page needs for a row in the result; 0 keeps every "
      "page.");
  // The tooltip goes on both the label and its box, so hovering either explains the number.
  for (QWidget* widget : {static_cast<QWidget*>(w.Label4), static_cast<QWidget*>(w.txtLength)})
    widget->setToolTip(cap);
  for (QWidget* widget : {static_cast<QWidget*>(w.Label3), static_cast<QWidget*>(w.txtPR)})
    widget->setToolTip(rank);
  w.Check2->setToolTip(
      QStringLiteral("Follow the start page's links within the site, level after level."));
  // The boxes hold short numbers: at most 80 pixels wide and right-aligned.
  for (QLineEdit* box : {static_cast<QLineEdit*>(w.txtLength), static_cast<QLineEdit*>(w.txtPR)}) {
    box->setMaximumWidth(80);
    box->setAlignment(Qt::AlignRight);
  }
  auto* options = new QGridLayout(w.Frame1);
  // The check box spans both columns. Stretching column 0 pushes the number boxes to the frame's
  // right edge.
  options->addWidget(w.Check2, 0, 0, 1, 2);
  options->addWidget(w.Label4, 1, 0);
  options->addWidget(w.txtLength, 1, 1);
  options->addWidget(w.Label3, 2, 0);
  options->addWidget(w.txtPR, 2, 1);
  options->setColumnStretch(0, 1);

  w.chkAll = new QCheckBox;
  w.cmdExKey = new QPushButton;
  w.cmdExKey->setToolTip(QStringLiteral("Read the keywords, headings and titles of the ticked URLs"));
  w.cmdStop = new QPushButton;
  w.cmdNew = new QPushButton;
  w.cmdClose = new QPushButton;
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

  w.lstURl = new QTreeWidget;
  w.WebBrowser1 = new BrowserView;
  // The browser views are not controls, so they get their object names here.
  w.WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

  // The search panel gives way to the list in a narrow window, down to what it needs.
  auto* leftBox = new QWidget;
  leftBox->setLayout(left);
  left->setContentsMargins(0, 0, 6, 0);
  auto* middle = new QSplitter(Qt::Horizontal);
  middle->addWidget(leftBox);
  middle->addWidget(stacked(w.lstURl, w.WebBrowser1));
  // With stretch 0 the search panel keeps its width while the list side takes all growth. It
  // starts at a 1:3 share of the split.
  middle->setStretchFactor(0, 0);
  middle->setStretchFactor(1, 1);
  middle->setChildrenCollapsible(false);
  middle->setSizes({kSearchPanelWidth, 3 * kSearchPanelWidth});

  w.ProgressBar1 = progressBar();
  w.lblStatus = statusLabel();
  w.lblTotal = countLabel(QStringLiteral("Total Urls : 32767"));
  // The bar and status label share the row 2:3, and the count after them does not stretch.
  auto* status = statusRow(w.ProgressBar1, w.lblStatus, 2, 3);
  status->addWidget(w.lblTotal, 0);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(addressRow);
  layout->addWidget(middle, 1);
  layout->addLayout(status);
  w.SSTab1->addTab(page, QString());
}

void buildResultPage(WindowWidgets& w) {
  auto* page = new QWidget;
  // The slot stays empty here and takes all the page's spare height; the buttons below keep their
  // natural size.
  w.keywordsSlot = new QVBoxLayout;
  w.Label2 = new QLabel;
  w.cmdExcel = new QPushButton;
  w.Command1 = new QPushButton;
  w.Command1->setToolTip(QStringLiteral("Save the keywords as one meta keywords tag"));
  w.cmdToText = new QPushButton;
  w.Command2 = new QPushButton;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(w.cmdExcel);
  buttons->addWidget(w.Command1);
  buttons->addWidget(w.cmdToText);
  // The stretch pushes Command2 to the right end of the row.
  buttons->addStretch(1);
  buttons->addWidget(w.Command2);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(w.keywordsSlot, 1);
  layout->addWidget(w.Label2);
  layout->addLayout(buttons);
  w.SSTab1->addTab(page, QString());
}

void buildDensityPage(WindowWidgets& w) {
  auto* page = new QWidget;
  auto* lblUrl = linkLabel();
  w.lblUrl = lblUrl;
  w.txtUrl2 = new TextBoxWidget;
  w.lblUrl->setBuddy(w.txtUrl2);
  w.lblUrl->setToolTip(QStringLiteral("About keyword density"));
  w.cmdAnalyze = new QPushButton;
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(w.lblUrl);
  addressRow->addWidget(w.txtUrl2, 1);
  addressRow->addWidget(w.cmdAnalyze);
  w.WebBrowser2 = new BrowserView;
  w.WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
  // The table and, beside it, the chart of its most frequent words, above the page.
  auto* gridBox = new QWidget;
  // The slots have zero margins, so whatever fills them lines up with the splitter edges.
  w.analyzeSlot = new QVBoxLayout(gridBox);
  w.analyzeSlot->setContentsMargins(0, 0, 0, 0);
  auto* chartBox = new QWidget;
  w.chartSlot = new QVBoxLayout(chartBox);
  w.chartSlot->setContentsMargins(0, 0, 0, 0);
  auto* beside = new QSplitter(Qt::Horizontal);
  beside->addWidget(gridBox);
  beside->addWidget(chartBox);
  // The table's four columns want most of the width; the chart keeps a narrow strip.
  beside->setStretchFactor(0, 1);
  beside->setStretchFactor(1, 0);
  beside->setChildrenCollapsible(false);
  // The table starts with three times the chart's width.
  beside->setSizes({3 * kChartWidth, kChartWidth});
  w.ProgressBar2 = progressBar();
  w.lblTotalO = statusLabel();
  w.Command3 = new QPushButton;
  w.Command3->setToolTip(QStringLiteral("Save the table's keywords, one a line"));
  w.cmdSaveTitleResult = new QPushButton;
  w.cmdBck = new QPushButton;
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(w.cmdSaveTitleResult);
  buttons->addWidget(w.Command3);
  buttons->addStretch(1);
  buttons->addWidget(w.cmdBck);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(addressRow);
  layout->addWidget(stacked(beside, w.WebBrowser2), 1);
  // The bar and the status label share the row equally here.
  layout->addLayout(statusRow(w.ProgressBar2, w.lblTotalO, 1, 1));
  layout->addLayout(buttons);
  w.SSTab1->addTab(page, QString());
}

void buildKeywordPage(WindowWidgets& w) {
  auto* page = new QWidget;
  w.Label5 = new QLabel;
  w.txtKeyword = new TextBoxWidget;
  w.Label5->setBuddy(w.txtKeyword);
  w.cmdSelect = new QPushButton;
  w.cmdSelect->setToolTip(QStringLiteral("Choose the keyword file"));
  // The button is fixed at the width of "...." plus 24 pixels of padding, so it never grows with
  // the row.
  w.cmdSelect->setFixedWidth(
      w.cmdSelect->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
  w.cmdGo = new QPushButton;
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(w.Label5);
  fileRow->addWidget(w.txtKeyword, 1);
  fileRow->addWidget(w.cmdSelect);
  fileRow->addWidget(w.cmdGo);
  w.Frame2 = new QGroupBox;
  w.optExcel = new QRadioButton;
  w.optText = new QRadioButton;
  // Laying both radio buttons into Frame2 makes them siblings, so auto-exclusivity lets only one
  // be checked.
  auto* saveOptions = new QHBoxLayout(w.Frame2);
  saveOptions->addWidget(w.optExcel);
  saveOptions->addWidget(w.optText);
  saveOptions->addStretch(1);
  w.webKeywordSelectorTool = new BrowserView;
  w.webKeywordSelectorTool->setObjectName(QStringLiteral("webKeywordSelectorTool"));
  w.ProgressBar3 = progressBar();
  w.lblSt = statusLabel();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(fileRow);
  layout->addWidget(w.Frame2);
  layout->addWidget(w.webKeywordSelectorTool, 1);
  layout->addLayout(statusRow(w.ProgressBar3, w.lblSt, 1, 1));
  w.SSTab1->addTab(page, QString());
}

void buildAboutPage(WindowWidgets& w) {
  auto* page = new QWidget;
  w.Label6 = new QLabel;
  // The about texts use fixed fonts of their own instead of the application font.
  w.Label6->setFont(QFont(QStringLiteral("Arial"), 11));
  w.Label6->setWordWrap(true);
  w.Label6->setTextFormat(Qt::PlainText);
  w.Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ClickableLabel* Label7 = linkLabel();
  w.Label7 = Label7;
  QFont font = QFont(QStringLiteral("Georgia"), 11);
  font.setUnderline(true);
  w.Label7->setFont(font);
  w.Label7->setTextFormat(Qt::PlainText);
  // Unlike the other widgets, this button gets its caption and object name here; "&t" gives it the
  // Alt+T mnemonic.
  w.settings = new QPushButton(QStringLiteral("Se&ttings..."));
  w.settings->setObjectName(QStringLiteral("settings"));
  auto* settingsRow = new QHBoxLayout;
  settingsRow->addStretch(1);
  settingsRow->addWidget(w.settings);
  auto* layout = new QVBoxLayout(page);
  // The page gets wider margins than the others. The stretch below Label7 pins the settings row to
  // the bottom.
  layout->setContentsMargins(24, 24, 24, 12);
  layout->addWidget(w.Label6);
  layout->addSpacing(16);
  layout->addWidget(w.Label7);
  layout->addStretch(1);
  layout->addLayout(settingsRow);
  w.SSTab1->addTab(page, QString());
}

}  // namespace termlynx::app
