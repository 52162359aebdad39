// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include "qvocx6/awk/awk_scanner.h"

#include "qvocx6/base/canvas.h"
#include "qvocx6/base/component.h"
#include "qvocx6/base/design_icon.h"
#include "qvocx6/base/enum_info.h"
#include "qvocx6/base/guid.h"
#include "qvocx6/base/units.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qvocx6::awk {

/// ActionSettings: what writing `Action` does.
#define QV_ACTION_SETTINGS(X) X(acScan, 0) X(acNextLine, 1) X(acClose, 2)
QV_ENUM(ActionSettings, std::int16_t, QV_ACTION_SETTINGS)

/// DISPIDs of IqvAwk and _qvAwkEvents.
namespace awk_dispid {
inline constexpr DispId kL = 0;
inline constexpr DispId kFileName = 1;
inline constexpr DispId kFS = 3;
inline constexpr DispId kCase = 4;
inline constexpr DispId kAction = 5;
inline constexpr DispId kError = 6;
inline constexpr DispId kRN = 7;
inline constexpr DispId kNF = 8;
inline constexpr DispId kPercentDone = 9;
inline constexpr DispId kCurrPos = 10;
inline constexpr DispId kMatchQuotes = 11;
inline constexpr DispId kFileType = 12;
inline constexpr DispId kFilterQuotes = 13;
inline constexpr DispId kVal = 14;
inline constexpr DispId kVersion = 15;
inline constexpr DispId kFindLine = 16;
inline constexpr DispId kF = 17;
inline constexpr DispId kFieldAt = 18;
inline constexpr DispId kPosAt = 19;

inline constexpr DispId kBeginEvent = 1;
inline constexpr DispId kScanEvent = 2;
inline constexpr DispId kEndEvent = 3;
inline constexpr DispId kErrorEvent = 4;
inline constexpr DispId kVariableEvent = 5;
}  // namespace awk_dispid

/// The line scanner component: an invisible control that scans a file line by line
/// with events, splits lines into fields and evaluates them as formulas. Every
/// property is reachable by dispatch; the typed methods below are the same operations
/// for C++ hosts, without the design-mode test.
class QvAwk : public Component, public DesignIcon, private AwkEvents {
 public:
  static constexpr std::int16_t kVersionNumber = 600;
  /// The fixed size of the design-time icon, in pixels.
  static constexpr std::int32_t kIconPixels = 26;

  QvAwk();
  ~QvAwk() override;

  static const ClassInfo& classTable();
  static const Guid& classId();
  /// Adds the class to the global component registry (once; later calls do nothing).
  static void registerClass();

  /// The scanner paints only while designing; at run time it has no window at all.
  bool visibleAtRunTime() const { return false; }
  /// The extent stays at the icon's size (at the site's resolution) whatever the host
  /// asks.
  void setExtent(Extent) override;
  void setSite(Site* site) override;
  Size designIconSize() const override { return {kIconPixels, kIconPixels}; }
  /// Design-time look: the scanner's icon at the top-left corner of `bounds`.
  void paintDesignIcon(Canvas& canvas, Rect bounds) const override;
  /// Shows the library's about box through the host, when it has one.
  void aboutBox();

  // Typed access for C++ hosts.
  std::string_view F(std::int16_t index) { return scanner_.field(index); }
  void setF(std::int16_t index, std::string_view value) { scanner_.setField(index, value); }
  std::string_view L() const { return scanner_.line(); }
  void setL(std::string_view line) { scanner_.setLine(line); }
  std::int16_t NF() const;
  std::int32_t RN() const;
  std::int16_t error() const { return static_cast<std::int16_t>(scanner_.error()); }
  double Val() { return scanner_.val(); }
  /// Runs an action; kInvalidPropertyValue outside 0..2.
  [[nodiscard]] Status setAction(std::int16_t action);
  void setFileName(std::string_view name);
  void setFS(std::string_view separators);
  void findLine(std::string_view text) { scanner_.findLine(text); }
  AwkScanner& scanner() { return scanner_; }

 private:
  void onBegin() override;
  void onScan() override;
  void onEnd() override;
  void onError() override;
  bool onVariable(std::string_view name, double& value) override;

  Resolution screen() const;

  AwkScanner scanner_;
};

}  // namespace qvocx6::awk
