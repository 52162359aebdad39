// SPDX-License-Identifier: LGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qvocx6/base/byte_stream.h"
#include "qvocx6/base/class_info.h"
#include "qvocx6/base/export.h"
#include "qvocx6/base/persistent_object.h"

namespace qvocx6 {

class PropertyBag;

/// A font object. Copies of the pointer share one font (identity); clone() makes
/// an independent one. Size is kept as currency: points * 10,000.
///
/// Stream form: version byte 1; 16-bit character set; flags byte (2 italic,
/// 4 underline, 8 strikethrough); 16-bit weight; 32-bit size in 1/10,000 point;
/// name length byte and that many UTF-8 bytes.
class QVOCX6_EXPORT Font : public PersistentObject, public std::enable_shared_from_this<Font> {
 public:
  static const Guid kClassId;
  static constexpr std::int16_t kDefaultCharset = 1;

  /// "MS Sans Serif" 8 pt, weight 400, default character set.
  static std::shared_ptr<Font> createDefault();
  static std::shared_ptr<Font> create(std::string name, double points, std::int16_t weight = 400);

  std::shared_ptr<Font> clone() const;
  /// Same attributes (not the same object).
  bool sameAs(const Font& other) const;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  std::int64_t sizeCy() const { return sizeCy_; }
  double sizePoints() const { return static_cast<double>(sizeCy_) / 10000.0; }
  void setSizeCy(std::int64_t cy) { sizeCy_ = cy; }
  /// Sizes a font can take: above 0 and within the 32 bits its stream form holds.
  static constexpr bool validSizeCy(std::int64_t cy) { return cy > 0 && cy <= 0xFFFFFFFFll; }
  void setSizePoints(double points);
  std::int16_t weight() const { return weight_; }
  void setWeight(std::int16_t w) { weight_ = w; }
  bool bold() const { return weight_ >= 550; }
  void setBold(bool b) { weight_ = b ? 700 : 400; }
  bool italic() const { return italic_; }
  void setItalic(bool b) { italic_ = b; }
  bool underline() const { return underline_; }
  void setUnderline(bool b) { underline_ = b; }
  bool strikethrough() const { return strikethrough_; }
  void setStrikethrough(bool b) { strikethrough_ = b; }
  std::int16_t charset() const { return charset_; }
  void setCharset(std::int16_t c) { charset_ = c; }

  // Dispatch: Name, Size, Bold, Italic, Underline, Strikethrough, Weight, Charset.
  [[nodiscard]] Status getIdOfName(std::string_view name, DispId& id) const override;
  [[nodiscard]] Status invoke(DispId id, InvokeKind kind, std::span<Variant> args,
                              Variant* result) override;
  std::string_view typeName() const override { return "Font"; }

  Guid classId() const override { return kClassId; }
  void saveToStream(StreamWriter& out) const override;
  [[nodiscard]] Status saveToBag(PropertyBag& bag) const override;
  /// Reads the stream form; nullptr (reader failed) when it is cut short or bad.
  static std::shared_ptr<Font> loadFromStream(StreamReader& in);
  [[nodiscard]] static Status loadFromBag(PropertyBag& bag, std::shared_ptr<Font>& out);

 private:
  static const ClassInfo& classTable();
  std::string name_ = "MS Sans Serif";
  std::int64_t sizeCy_ = 80000;
  std::int16_t weight_ = 400;
  std::int16_t charset_ = kDefaultCharset;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace qvocx6
