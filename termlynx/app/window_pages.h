// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

#include "termlynx/app/window_widgets.h"

namespace termlynx::app {

/// The builders of the window's five pages, one per page, in the tab strip's order.
/// Each makes its page's widgets into `w`, lays them out and appends the page to
/// `w.SSTab1`. The captions come from the window logic later.
void buildEnterUrlPage(WindowWidgets& w);
void buildResultPage(WindowWidgets& w);
void buildDensityPage(WindowWidgets& w);
void buildKeywordPage(WindowWidgets& w);
void buildAboutPage(WindowWidgets& w);

/// The width the search panel of the first page starts with.
inline constexpr int kSearchPanelWidth = 270;
/// The width the density chart starts with.
inline constexpr int kChartWidth = 280;

}  // namespace termlynx::app
