// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "qvocx6/base/enum_info.h"

// The system colours a host colour may name: systemColor(index), 0x80000000 | index.
#define QV_SYSTEM_COLORS(X)   \
  X(ScrollBar, 0)             \
  X(Desktop, 1)               \
  X(ActiveTitle, 2)           \
  X(InactiveTitle, 3)         \
  X(MenuBar, 4)               \
  X(WindowBackground, 5)      \
  X(WindowFrame, 6)           \
  X(MenuText, 7)              \
  X(WindowText, 8)            \
  X(TitleBarText, 9)          \
  X(ActiveBorder, 10)         \
  X(InactiveBorder, 11)       \
  X(ApplicationWorkspace, 12) \
  X(Highlight, 13)            \
  X(HighlightText, 14)        \
  X(ButtonFace, 15)           \
  X(ButtonShadow, 16)         \
  X(GrayText, 17)             \
  X(ButtonText, 18)           \
  X(InactiveTitleText, 19)    \
  X(ButtonHighlight, 20)      \
  X(ButtonDarkShadow, 21)     \
  X(ButtonLight, 22)          \
  X(InfoText, 23)             \
  X(InfoBackground, 24)

/// The system colour indices by name (kept in their own namespace: the names are
/// common words).
namespace qvocx6::syscolor {
QV_ENUM(SystemColor, std::uint8_t, QV_SYSTEM_COLORS)
}  // namespace qvocx6::syscolor
