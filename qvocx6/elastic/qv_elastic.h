// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvocx6/base/accessible_parts.h"
#include "qvocx6/base/child_table.h"
#include "qvocx6/base/control.h"
#include "qvocx6/elastic/grid_divisions.h"
#include "qvocx6/elastic/grid_drag.h"
#include "qvocx6/elastic/layout_signature.h"
#include "qvocx6/elastic/layout_types.h"
#include "qvocx6/elastic/splitter.h"
#include "qvocx6/elastic/tag_room.h"

namespace qvocx6::elastic {

/// DISPIDs of IqvElastic and _qvElasticEvents.
namespace elastic_dispid {
inline constexpr DispId kDefault = 0;
inline constexpr DispId kTemplate = 1;
inline constexpr DispId kAlign = 10;
inline constexpr DispId kAutoSizeChildren = 11;
inline constexpr DispId kBorderWidth = 12;
inline constexpr DispId kChildSpacing = 13;
inline constexpr DispId kSplitter = 14;
inline constexpr DispId kFloodDirection = 15;
inline constexpr DispId kFloodColor = 16;
inline constexpr DispId kFloodPercent = 17;
inline constexpr DispId kCaptionPos = 18;
inline constexpr DispId kWordWrap = 19;
inline constexpr DispId kMaxChildSize = 20;
inline constexpr DispId kMinChildSize = 21;
inline constexpr DispId kTagWidth = 22;
inline constexpr DispId kTagPosition = 23;
inline constexpr DispId kStyle = 24;
inline constexpr DispId kVersion = 25;
inline constexpr DispId kFreezeElastics = 26;
inline constexpr DispId kTagSplit = 27;
inline constexpr DispId kPicturePos = 29;
inline constexpr DispId kCaptionStyle = 30;
inline constexpr DispId kForeColorDisabled = 31;
inline constexpr DispId kGridRows = 40;
inline constexpr DispId kGridCols = 41;
inline constexpr DispId kFontResize = 42;
inline constexpr DispId kGridInfo = 43;

inline constexpr DispId kRealignFrame = 1;
inline constexpr DispId kResizeChildren = 2;
}  // namespace elastic_dispid

enum ElasticTemplateSettings : std::int16_t {
  tpNone = 0,
  tpDataEntry = 1,
  tpToolBar = 2,
  tpStatusLine = 3
};

/// Work the next paint does or reports.
enum PendingFlags : std::uint32_t {
  kPainting = 1,
  kNeedsAlign = 2,
  kFireRealign = 4,
  kFireResizeChildren = 8,
  kFontInitPending = 16,
};

/// A child table record as the layout functions see it (an elastic child is one whose
/// window carries the align mark).
LayoutChild layoutChildOf(WindowSystem& ws, const ChildRecord& rec);

/// Children as last recorded (proportional and grid modes): their rectangles and
/// cells against the client rectangle of the time. Children are known by identity
/// only, so a recording never keeps a child alive.
struct LayoutSnapshot {
  struct Child {
    std::weak_ptr<Dispatch> object;
    WindowHandle window = 0;
    std::uint32_t flags = 0;
    Rect rect;
    GridCells cells;
  };
  Rect client;
  std::vector<Child> children;
  /// Cells were assigned for the grid (a proportional recording has none).
  bool hasCells = false;
};

/// The elastic container: aligns itself to its parent and lays out the controls placed
/// in it along one axis, proportionally or in an editable grid, with tag-label room,
/// splitters, font resizing and the design-time grid gestures. The layout arithmetic
/// lives in pure functions; this class enumerates the children, calls them and moves
/// what changed.
class QvElastic : public Control, public AccessibleParts {
 public:
  static constexpr std::int16_t kVersionNumber = 600;

  QvElastic();
  ~QvElastic() override;

  static const ClassInfo& classTable();
  static const Guid& classId();

  ControlKind kind() const override { return ControlKind::Elastic; }

  // Engine operations.
  /// One layout pass in the current mode; nothing without a window or while frozen.
  void LayoutChildren();
  void ComputeDivisions(bool honourFixed);
  /// Records the children and snaps each to its nearest grid boundaries.
  void AssignCells();
  void PlaceGridChildren(bool ignoreSize);
  void BuildGridFromChildren();
  SplitterGap SplitterHitTest(Point p);
  /// The splitter bars a user can drag now (uneven modes with Splitter set, grid
  /// boundaries flagged as splitters), as parts for assistive technology.
  std::vector<AccessiblePart> accessibleParts() const override;
  bool activatePart(std::int32_t) override { return false; }
  GridHit GridBoundaryHitTest(Point p) const;
  /// The design-time grid menu for the boundary hit at p.
  void GridMenu(Point p, GridHit hit);
  void ResizeFonts();
  std::int32_t LayoutSignature();
  std::string GetGridInfo() const;
  void PutGridInfo(std::string_view text);

  // State the painter reads.
  Rect clientRect() const;
  Rect innerRect() const;
  TagRoom tagRoom() const;
  const GridAxis& rows() const { return rows_; }
  const GridAxis& cols() const { return cols_; }
  bool rowsOverflow() const { return rowsOverflow_; }
  bool colsOverflow() const { return colsOverflow_; }
  std::int32_t textHeight() const { return textHeight_; }
  std::int32_t layoutSignatureValue() const { return layoutSignature_; }
  const std::optional<LayoutSnapshot>& snapshot() const { return snapshot_; }
  std::int16_t autoSizeChildren() const { return autoSize_; }
  std::int16_t borderWidth() const { return borderWidth_; }
  std::int16_t childSpacing() const { return childSpacing_; }
  std::int16_t style() const { return style_; }
  std::int16_t appearance() const { return appearance_; }
  const std::string& caption() const { return caption_; }
  const PicturePtr& picture() const { return picture_; }
  /// The drag feedback bar while a splitter or grid drag runs (empty otherwise).
  Rect dragFeedback() const;

  // Control
  std::intptr_t onMessage(Message& m) override;
  void onPaint(Canvas& canvas) override;
  bool handleDesignMouse(const Message& m) override;
  /// Alt and Alt+Shift with each tag label's mnemonic, in child order.
  std::vector<Accelerator> keyboardAccelerators() override;
  /// Focus to the child whose label carries the key.
  void onMnemonic(const Message& m) override;
  void onRealigned(bool rectChanged) override;
  void onRealignSettled() override;

 protected:
  void onFontChanged() override;
  void onWindowCreated() override;
  void onWindowDestroyed() override;
  /// Background, border, flood, picture, caption, tag labels, the design-time grid and
  /// the drag feedback.
  void paintControl(Canvas& canvas) override;

 private:
  friend struct ElasticTable;
  struct Drag;
  void takeKeyboard();

  // Property effects.
  void repaintChanged(DispId id);
  void layoutChanged(DispId id);
  [[nodiscard]] Status applyTemplate(std::int16_t value);
  [[nodiscard]] Status setAutoSizeChildren(std::int16_t value);
  [[nodiscard]] Status setGridCount(bool rows, std::int16_t value);
  void resizeGridAxis(bool rows, std::int16_t divisions);
  void measureTextHeight();
  [[nodiscard]] Status setFloodPercent(std::int16_t percent);
  void captionChanged();

  // Drawing.
  void paintTagLabels(Canvas& canvas, std::uint32_t textRgb);
  /// Keeps the labels' mnemonics; a change tells the site the keys changed.
  void storeMnemonics(std::string mnemonics);
  void invalidateArea(Rect r);

  // Passes over the child table.
  int enumerateAll();
  bool snapshotMatches(int count, bool ignoreSize);
  void recordSnapshot(int count);
  void assignCellsFromTable(int count);
  void layoutLinearPass();
  void layoutProportionalPass();
  void childrenMoved();
  void positionAboutToChange();

  // Gestures.
  bool beginSplitterDrag(Point p);
  bool beginGridDrag(Point p, bool designGesture);
  void dragTo(Point p);
  void endDrag(Point p, bool commit);
  std::uint32_t hoverCursor(Point p);

  std::int16_t autoSize_ = azNone;
  std::int16_t borderWidth_ = 6;
  std::int16_t childSpacing_ = 4;
  bool splitter_ = false;
  std::int16_t floodDirection_ = fdNone;
  OleColor floodColor_ = 0x000000C0;
  std::int16_t floodPercent_ = 0;
  std::int16_t captionPos_ = cpLeftCenter;
  bool wordWrap_ = true;
  std::int32_t maxChildSize_ = 0;
  std::int32_t minChildSize_ = 0;
  std::int32_t tagWidth_ = 0;
  std::int16_t tagPosition_ = tgLeft;
  std::int16_t style_ = esClassic;
  bool tagSplit_ = false;
  PicturePtr picture_;
  std::int16_t picturePos_ = ppCenterCenter;
  std::int16_t captionStyle_ = csFlat;
  OleColor foreColorDisabled_ = systemColor(17);
  std::string caption_;
  std::int16_t appearance_ = ap3D;
  bool fontResize_ = false;

  GridAxis rows_;
  GridAxis cols_;
  bool rowsOverflow_ = false;
  bool colsOverflow_ = false;
  std::optional<LayoutSnapshot> snapshot_;
  std::int32_t layoutSignature_ = kStaleSignature;
  std::int32_t tagSignature_ = 0;
  std::int32_t textHeight_ = 0;
  float fontBaseSize_ = 0;
  std::string fontBaseName_;
  Rect fontBaseClient_;
  std::uint32_t pending_ = 0;
  /// One mnemonic per labelled child as the last paint found them ("*": none).
  std::string mnemonics_;
  std::unique_ptr<Drag> drag_;
};

}  // namespace qvocx6::elastic
