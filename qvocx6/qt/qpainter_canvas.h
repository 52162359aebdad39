// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPalette>

#include "qvocx6/base/canvas.h"
#include "qvocx6/base/units.h"
#include "qvocx6/qt/qt_export.h"

namespace qvocx6::qt {

/// The drawing operations over a QPainter. System colours come from a Qt palette
/// (the widget's), so the components follow the desktop's colour scheme; without a
/// palette the library's fixed table serves. Edges are drawn as the platform's 3-D
/// edges are: two lines per side, light above and left, dark below and right.
class QVOCX6_QT_EXPORT QPainterCanvas : public Canvas {
 public:
  /// What becomes of the XOR feedback of a drag (xorPatternRect). A drag bar belongs
  /// over the child windows too, which paint after their parent: a host draws the
  /// parent with the feedback left out and the feedback alone in a layer above them.
  enum class Feedback { Draw, LeaveOut, Only };

  QPainterCanvas(QPainter& painter, Resolution res, const QPalette* palette = nullptr,
                 Feedback feedback = Feedback::Draw);
  /// Whether a feedback was left out during this paint.
  bool feedbackLeftOut() const { return feedbackLeftOut_; }

  void fillRect(Rect r, std::uint32_t rgb) override;
  void frameRect(Rect r, std::uint32_t rgb) override;
  void line(Point from, Point to, std::uint32_t rgb) override;
  void polygon(std::span<const Point> points, std::uint32_t fillRgb,
               std::uint32_t outlineRgb) override;
  void polyline(std::span<const Point> points, std::uint32_t rgb) override;
  void drawEdge(Rect r, EdgeStyle style) override;
  void invertRect(Rect r) override;
  void patternRect(Rect r) override;
  void xorPatternRect(Rect r) override;
  void drawText(Rect r, std::string_view text, const Font& font, std::uint32_t rgb,
                std::uint32_t flags) override;
  void drawRotatedText(Point origin, std::int32_t escapement, std::string_view text,
                       const Font& font, std::uint32_t rgb, Rect clip) override;
  Size measureText(std::string_view text, const Font& font) override;
  TextMetrics metrics(const Font& font) override;
  void drawPicture(Rect r, const Picture& picture) override;
  void tilePicture(Rect r, const Picture& picture) override;
  void focusRect(Rect r) override;
  void scrollArrow(Rect r, ArrowDirection direction, bool pushed) override;
  void clipTo(Rect r) override;
  void excludeClip(Rect r) override;
  void restoreClip() override;
  std::uint32_t resolveColor(OleColor c) override;
  /// RGB of a host colour: system colours from the palette's roles where it has one,
  /// else (and without a palette) from the library's fixed table.
  static std::uint32_t resolveWith(const QPalette* palette, OleColor c);

 private:
  const QFont& qfont(const Font& font);
  void bevel(Rect r, std::uint32_t topLeft, std::uint32_t bottomRight);

  // False for the layer that holds the feedback alone.
  bool drawing() const { return feedback_ != Feedback::Only; }

  QPainter& p_;
  Resolution res_;
  const QPalette* palette_;
  Feedback feedback_;
  bool feedbackLeftOut_ = false;
  // Fonts converted during this paint, keyed by their attributes.
  QHash<QString, QFont> fonts_;
};

}  // namespace qvocx6::qt
