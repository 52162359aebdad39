// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "termlynx/core/controls.h"
#include "termlynx/core/settings.h"
#include "termlynx/core/status_messages.h"

namespace termlynx {

struct MainWindowControls;
struct MainWindowPlatform;

/// What a procedure that may give up reports; the handler that called it goes on
/// either way, so ignoring it must be said at the call.
enum class [[nodiscard]] Outcome { Done, Abandoned };

/// One page of the window (and the window itself): its handlers reach the window's
/// controls, browsers, message boxes and settings through this base, which the
/// window owns and outlives.
class WindowPage {
 public:
  WindowPage(const WindowPage&) = delete;
  WindowPage& operator=(const WindowPage&) = delete;

 protected:
  WindowPage(MainWindowControls& controls, MainWindowPlatform& platform, const Settings& settings)
      : c_(controls), p_(platform), settings_(settings) {}
  ~WindowPage() = default;

  /// A message box titled with the window's caption: information icon, OK.
  void showMessage(const std::string& text);
  /// Posts a message to the window's status bar (when it has one); an empty text
  /// clears its topic.
  void postStatus(const StatusMessage& message);
  /// A Yes/No question box titled with the window's caption.
  MessageAnswer ask(const std::string& text);
  /// Select All: chkAll's caption and every item of lstURl after chkAll's value.
  void chkAll_Click();
  /// Sets a check box's value from code; for chkAll, Select All runs as for a click.
  void setCheckByCode(CheckBox& box, int16_t value);
  /// A text box's select-on-focus: selects its whole text.
  static void selectWholeText(TextBox& box);
  /// Repaints the label, then sets its caption.
  static void setStatus(Label& label, const std::string& text);
  /// Moves a bar when both figures are at least 1; a progress beyond the maximum is
  /// refused by the bar and skipped.
  static void showDownloadProgress(ProgressBar& bar, int32_t Progress, int32_t ProgressMax);

  MainWindowControls& c_;
  MainWindowPlatform& p_;
  const Settings& settings_;
};

}  // namespace termlynx
