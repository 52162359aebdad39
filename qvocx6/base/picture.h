// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qvocx6/base/byte_stream.h"
#include "qvocx6/base/class_info.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/persistent_object.h"

namespace qvocx6 {

class PropertyBag;

/// What a picture holds, numbered as the platform numbers picture types.
enum class PictureKind : std::int16_t { None = 0, Bitmap = 1, Metafile = 2, Icon = 3 };

/// A picture object: its kind, its size in HIMETRIC and its pixels (ARGB, row by
/// row). Copies of the pointer share one picture; clone() makes an independent one.
/// Each picture has a process-unique handle, used where a window system would use
/// the picture's resource handle (a custom cursor, for instance).
///
/// Stream form: 16-bit kind; 32-bit HIMETRIC width and height; 32-bit pixel width
/// and height; then width x height 32-bit ARGB pixels.
class QVOCX6_EXPORT Picture : public PersistentObject,
                              public std::enable_shared_from_this<Picture> {
 public:
  static const Guid kClassId;
  /// Largest pixel width or height accepted from saved data.
  static constexpr std::uint32_t kMaxSide = 16384;

  Picture();
  static std::shared_ptr<Picture> create(PictureKind kind, std::int32_t himetricWidth,
                                         std::int32_t himetricHeight, std::uint32_t pixelWidth,
                                         std::uint32_t pixelHeight,
                                         std::vector<std::uint32_t> pixels = {});

  std::shared_ptr<Picture> clone() const;

  PictureKind kind() const { return kind_; }
  std::int32_t himetricWidth() const { return himetricWidth_; }
  std::int32_t himetricHeight() const { return himetricHeight_; }
  std::uint32_t pixelWidth() const { return pixelWidth_; }
  std::uint32_t pixelHeight() const { return pixelHeight_; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::uint32_t handle() const { return handle_; }

  // Dispatch: Type, Width, Height (HIMETRIC), Handle, all read only.
  [[nodiscard]] Status getIdOfName(std::string_view name, DispId& id) const override;
  [[nodiscard]] Status invoke(DispId id, InvokeKind kind, std::span<Variant> args,
                              Variant* result) override;
  std::string_view typeName() const override { return "Picture"; }

  Guid classId() const override { return kClassId; }
  void saveToStream(StreamWriter& out) const override;
  [[nodiscard]] Status saveToBag(PropertyBag& bag) const override;
  /// Reads the stream form; nullptr (reader failed) when it is cut short or bad.
  /// Never allocates more pixels than the reader still holds.
  static std::shared_ptr<Picture> loadFromStream(StreamReader& in);
  [[nodiscard]] static Status loadFromBag(PropertyBag& bag, std::shared_ptr<Picture>& out);

 private:
  static const ClassInfo& classTable();
  PictureKind kind_ = PictureKind::None;
  std::int32_t himetricWidth_ = 0;
  std::int32_t himetricHeight_ = 0;
  std::uint32_t pixelWidth_ = 0;
  std::uint32_t pixelHeight_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::uint32_t handle_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace qvocx6
