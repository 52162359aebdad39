// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>

#include "qvocx6/qt/qt_export.h"
#include "qvocx6/base/font.h"
#include "qvocx6/base/picture.h"
#include "qvocx6/base/units.h"

namespace qvocx6::qt {

/// A colour with red in the low byte as Qt's colour.
inline QColor qColor(std::uint32_t rgb) {
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}
/// Qt's colour as a colour with red in the low byte.
inline std::uint32_t rgbOf(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

/// The component's font as a Qt font at a screen resolution: the pixel size is the
/// point size converted with the vertical resolution, so text measures alike at
/// every screen scale. Fonts the system lacks fall back to a sans-serif face.
QVOCX6_QT_EXPORT QFont toQFont(const Font& font, Resolution res);
/// A font object with the Qt font's face, point size and styles.
QVOCX6_QT_EXPORT FontPtr fontFromQFont(const QFont& font);

/// The picture's pixels as an image (cached by the picture's handle, since pictures
/// do not change once made).
QVOCX6_QT_EXPORT QImage toQImage(const Picture& picture);
/// A bitmap picture of the image, its extent worked out at `res`; remembered as a
/// possible custom cursor.
QVOCX6_QT_EXPORT PicturePtr pictureFromImage(const QImage& image, Resolution res);
/// Loads an image file as a bitmap picture; nullptr when it cannot be read.
QVOCX6_QT_EXPORT PicturePtr loadPictureFile(const QString& path, Resolution res);

/// The Qt cursor of a system cursor number, or of a picture handle the cursor was
/// made from (arrow when unknown).
QVOCX6_QT_EXPORT QCursor toQCursor(std::uint32_t cursor);
/// Remembers a picture so a cursor request naming its handle can show it.
QVOCX6_QT_EXPORT void rememberCursorPicture(const PicturePtr& picture);

}  // namespace qvocx6::qt
