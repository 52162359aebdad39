// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>
#include <type_traits>

#include "termlynx/app/browser_view.h"
#include "termlynx/app/grid_view.h"
#include "termlynx/app/platform_services.h"
#include "termlynx/app/widget_controls.h"
#include "termlynx/core/controls.h"

namespace termlynx::app {

class DensityChart;

/// The widget a control of each kind is drawn with (declared only: read by WidgetOf).
QTabWidget* widgetFor(TabStrip*);
QLabel* widgetFor(Label*);
QPushButton* widgetFor(Button*);
QGroupBox* widgetFor(Frame*);
QCheckBox* widgetFor(CheckBox*);
QRadioButton* widgetFor(OptionButton*);
TextBoxWidget* widgetFor(TextBox*);
QTreeWidget* widgetFor(ListView*);
QProgressBar* widgetFor(ProgressBar*);
/// A file dialog has no widget of its own: the control opens one over the window.
WidgetFileDialog* widgetFor(FileDialog*);
template <class Kind>
using WidgetOf = std::remove_pointer_t<decltype(widgetFor(static_cast<Kind*>(nullptr)))>;

/// The window's widgets: one typed member per entry of TERMLYNX_WINDOW_CONTROLS,
/// filled by the page builders, and the widgets that are no control of the list.
/// Qt's parents own them all; the grids are made once the logic owns their models.
struct WindowWidgets {
#define TERMLYNX_WIDGET_MEMBER(Kind, name, page) WidgetOf<Kind>* name = nullptr;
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
