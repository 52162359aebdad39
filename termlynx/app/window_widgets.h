#pragma once

#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

#include "termlynx/app/browser_view.h"
#include "termlynx/app/grid_view.h"
#include "termlynx/app/platform_services.h"
#include "termlynx/app/widget_controls.h"
#include "termlynx/core/controls.h"

namespace termlynx::app {

class DensityChart;

/// The widget a control of each kind is drawn with.
template <class Kind>
struct WidgetOf;
template <>
struct WidgetOf<TabStrip> {
  using type = QTabWidget;
};
template <>
struct WidgetOf<Label> {
  using type = QLabel;
};
template <>
struct WidgetOf<Button> {
  using type = QPushButton;
};
template <>
struct WidgetOf<Frame> {
  using type = QGroupBox;
};
template <>
struct WidgetOf<CheckBox> {
  using type = QCheckBox;
};
template <>
struct WidgetOf<OptionButton> {
  using type = QRadioButton;
};
template <>
struct WidgetOf<TextBox> {
  using type = TextBoxWidget;
};
template <>
struct WidgetOf<ListView> {
  using type = QTreeWidget;
};
template <>
struct WidgetOf<ProgressBar> {
  using type = QProgressBar;
};
/// A file dialog has no widget of its own: the control opens one over the window.
template <>
struct WidgetOf<FileDialog> {
  using type = WidgetFileDialog;
};

/// The window's widgets: one typed member per entry of TERMLYNX_WINDOW_CONTROLS,
/// filled by the page builders, and the widgets that are no control of the list.
/// Qt's parents own them all; the grids are made once the logic owns their models.
struct WindowWidgets {
#define TERMLYNX_WIDGET_MEMBER(Kind, name, page) WidgetOf<Kind>::type* name = nullptr;
  TERMLYNX_WINDOW_CONTROLS(TERMLYNX_WIDGET_MEMBER)
#undef TERMLYNX_WIDGET_MEMBER

  BrowserView* WebBrowser1 = nullptr;
  BrowserView* WebBrowser2 = nullptr;
  BrowserView* webKeywordSelectorTool = nullptr;
  /// Where the result grid and the density grids go.
  QVBoxLayout* keywordsSlot = nullptr;
  QVBoxLayout* analyzeSlot = nullptr;
  /// Where the bar chart beside the density table goes, and the chart.
  QVBoxLayout* chartSlot = nullptr;
  DensityChart* densityChart = nullptr;
  QPushButton* settings = nullptr;
  /// The window's own status bar, below the pages.
  QStatusBar* statusBar = nullptr;
  GridView* tbgKeywords = nullptr;
  GridView* tbgAnalyze = nullptr;
  GridView* tbgAnalyseKeyword = nullptr;
};

}  // namespace termlynx::app
