// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/font.h"

#include <cmath>
#include <utility>

#include "qvocx6/base/property_bag.h"

namespace qvocx6 {

// Implements a font object that hosts reach by DISPID or by name, and that persists in two forms.
// Its state is a name capped at 255 bytes, a size in ten-thousandths of a point, a weight, a
// charset and three style flags. classTable maps each property to a getter and a setter, and
// getIdOfName and invoke both route through it. saveToStream and loadFromStream use a compact
// versioned binary layout, while saveToBag and loadFromBag use named entries, any of which may be
// absent on load.
const Guid Font::kClassId = *Guid::parse("{0BE35203-8F91-11CE-9DE3-00AA004BB851}");

namespace {
// These are the ids getIdOfName returns and invoke expects for each named property.
enum FontDispId : DispId {
  kName = 0,
  kSize = 2,
  kBold = 3,
  kItalic = 4,
  kUnderline = 5,
  kStrikethrough = 6,
  kWeight = 7,
  kCharset = 8,
};
// Bits of the style byte in the stream form: italic with strikethrough packs to 2|8 = 10, and the
// lowest bit stays clear.
constexpr std::uint8_t kItalicFlag = 2, kUnderlineFlag = 4, kStrikeFlag = 8;
}  // namespace

std::shared_ptr<Font> Font::createDefault() {
  return std::make_shared<Font>();
}

// The name goes through setName, so it is cut to 255 bytes, and the size goes through
// setSizePoints; the weight is stored without any check.
std::shared_ptr<Font> Font::create(std::string name, double points, std::int16_t weight) {
  auto f = std::make_shared<Font>();
  f->setName(std::move(name));
  f->setSizePoints(points);
  f->weight_ = weight;
  return f;
}

// Copies each stored field into a fresh font, so later changes to the copy leave this one
// untouched.
std::shared_ptr<Font> Font::clone() const {
  auto f = std::make_shared<Font>();
  f->name_ = name_;
  f->sizeCy_ = sizeCy_;
  f->weight_ = weight_;
  f->charset_ = charset_;
  f->italic_ = italic_;
  f->underline_ = underline_;
  f->strikethrough_ = strikethrough_;
  return f;
}

// Field-by-field equality over all seven stored fields, with sizes compared in their integer unit
// form.
bool Font::sameAs(const Font& o) const {
  return name_ == o.name_ && sizeCy_ == o.sizeCy_ && weight_ == o.weight_ &&
         charset_ == o.charset_ && italic_ == o.italic_ && underline_ == o.underline_ &&
         strikethrough_ == o.strikethrough_;
}

void Font::setName(std::string name) {
  // The stream form holds at most 255 bytes of name.
  if (name.size() > 255) name.resize(255);
  name_ = std::move(name);
}

void Font::setSizePoints(double points) {
  // Rounds to the nearest unit, with halves going away from zero: 8.25 points gives 82500, and 9.5
  // points gives 95000.
  sizeCy_ = static_cast<std::int64_t>(std::llround(points * 10000.0));
}

const ClassInfo& Font::classTable() {
  // Built once, on the first call, and shared by every font; the lambdas read and write the
  // private fields directly.
  static const ClassInfo info = ClassBuilder<Font>("Font")
                                    .property(
                                        "Name", kName, VarType::BStr, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant(f.name_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          // Goes through setName, so a longer name is cut to 255
                                          // bytes instead of being refused.
                                          f.setName(v.strValue());
                                          return kOk;
                                        })
                                    .property(
                                        "Size", kSize, VarType::Cy, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::cy(f.sizeCy_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          // An out-of-range size is refused with kInvalidArg
                                          // before anything is stored, so the current size stays
                                          // in place.
                                          if (!validSizeCy(v.cyValue())) return kInvalidArg;
                                          f.sizeCy_ = v.cyValue();
                                          return kOk;
                                        })
                                    .property(
                                        "Bold", kBold, VarType::Bool, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::boolean(f.bold());
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          f.setBold(v.boolValue());
                                          return kOk;
                                        })
                                    .property(
                                        "Italic", kItalic, VarType::Bool, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::boolean(f.italic_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          f.italic_ = v.boolValue();
                                          return kOk;
                                        })
                                    .property(
                                        "Underline", kUnderline, VarType::Bool, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::boolean(f.underline_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          f.underline_ = v.boolValue();
                                          return kOk;
                                        })
                                    .property(
                                        "Strikethrough", kStrikethrough, VarType::Bool, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::boolean(f.strikethrough_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          f.strikethrough_ = v.boolValue();
                                          return kOk;
                                        })
                                    .property(
                                        "Weight", kWeight, VarType::I2, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::i2(f.weight_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          // Weight and charset are stored as given, with no range
                                          // check.
                                          f.weight_ = v.i2Value();
                                          return kOk;
                                        })
                                    .property(
                                        "Charset", kCharset, VarType::I2, kReadWrite,
                                        [](Font& f, Variant& out) {
                                          out = Variant::i2(f.charset_);
                                          return kOk;
                                        },
                                        [](Font& f, const Variant& v) {
                                          f.charset_ = v.i2Value();
                                          return kOk;
                                        })
                                    .build();
  return info;
}

Status Font::getIdOfName(std::string_view name, DispId& id) const {
  return classTable().idOfName(name, id);
}

Status Font::invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) {
  // Unknown ids and unsupported kinds are answered by the class table's invoke, not here.
  return classTable().invoke(*this, id, kind, args, result, nullptr);
}

// Layout, in order: version byte 1, charset (16 bits), style byte, weight (16 bits), size (32
// bits), name length (8 bits), then the name's bytes. loadFromStream reads the same order.
void Font::saveToStream(StreamWriter& out) const {
  out.u8(1);
  out.i16(charset_);
  out.u8(static_cast<std::uint8_t>((italic_ ? kItalicFlag : 0) | (underline_ ? kUnderlineFlag : 0) |
                                   (strikethrough_ ? kStrikeFlag : 0)));
  out.i16(weight_);
  out.u32(static_cast<std::uint32_t>(sizeCy_));
  // The length fits in one byte because setName caps names at 255 bytes, and loadFromStream reads
  // at most 255.
  out.u8(static_cast<std::uint8_t>(name_.size()));
  out.raw(std::span(reinterpret_cast<const std::uint8_t*>(name_.data()), name_.size()));
}

// Every field is read before anything is checked, so the reader's failure flag covers a stream cut
// short at any point.
std::shared_ptr<Font> Font::loadFromStream(StreamReader& in) {
  const std::uint8_t version = in.u8();
  const std::int16_t charset = in.i16();
  const std::uint8_t flags = in.u8();
  const std::int16_t weight = in.i16();
  const std::uint32_t size = in.u32();
  const std::uint8_t nameLength = in.u8();
  const auto name = in.raw(nameLength);
  // A version other than 1 also marks the reader failed, so later reads from the same stream see
  // the failure too.
  if (in.failed() || version != 1) {
    in.fail();
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->charset_ = charset;
  // Each flag is tested on its own, so unknown bits in the style byte are ignored.
  f->italic_ = flags & kItalicFlag;
  f->underline_ = flags & kUnderlineFlag;
  f->strikethrough_ = flags & kStrikeFlag;
  f->weight_ = weight;
  f->sizeCy_ = size;
  f->name_.assign(reinterpret_cast<const char*>(name.data()), name.size());
  return f;
}

// Writes in this fixed order and stops at the first write the bag refuses, returning that status.
// Entries written before the refusal stay in the bag.
Status Font::saveToBag(PropertyBag& bag) const {
  const std::pair<const char*, Variant> entries[] = {
      {"Name", Variant(name_)},
      {"Size", Variant::cy(sizeCy_)},
      {"Charset", Variant::i2(charset_)},
      {"Weight", Variant::i2(weight_)},
      {"Underline", Variant::boolean(underline_)},
      {"Italic", Variant::boolean(italic_)},
      {"Strikethrough", Variant::boolean(strikethrough_)},
  };
  for (const auto& [name, value] : entries)
    if (const Status st = bag.write(name, value); failed(st)) return st;
  return kOk;
}

// Builds into a fresh font and assigns out only on success, so the caller's pointer is left as it
// was when the load fails.
Status Font::loadFromBag(PropertyBag& bag, std::shared_ptr<Font>& out) {
  auto f = std::make_shared<Font>();
  Variant v;
  // st carries the status from one read to the next; kEntryNotFound marks an entry that was absent
  // rather than bad.
  Status st = bag.read("Name", VarType::BStr, v);
  if (succeeded(st)) f->setName(v.strValue());
  // Each attribute is optional; a present one that does not convert fails the load.
  auto read = [&](const char* name, VarType type, auto apply) {
    // Once a read fails with anything but absence, later reads are skipped, and the failure is
    // kept for the final check.
    if (failed(st) && st != kEntryNotFound) return;
    st = bag.read(name, type, v);
    if (succeeded(st)) apply(v);
  };
  // A missing Name is allowed, and name_ keeps the value the new font started with.
  if (st == kEntryNotFound) st = kOk;
  read("Size", VarType::Cy, [&](const Variant& x) { f->sizeCy_ = x.cyValue(); });
  // An out-of-range size taken from the bag fails the whole load with kInvalidData instead of
  // being stored.
  if (succeeded(st) && !validSizeCy(f->sizeCy_)) return kInvalidData;
  read("Charset", VarType::I2, [&](const Variant& x) { f->charset_ = x.i2Value(); });
  read("Weight", VarType::I2, [&](const Variant& x) { f->weight_ = x.i2Value(); });
  read("Underline", VarType::Bool, [&](const Variant& x) { f->underline_ = x.boolValue(); });
  read("Italic", VarType::Bool, [&](const Variant& x) { f->italic_ = x.boolValue(); });
  read("Strikethrough", VarType::Bool,
       [&](const Variant& x) { f->strikethrough_ = x.boolValue(); });
  // If the last entry is absent, st is left at kEntryNotFound, which still counts as success here.
  // Any other failure from an earlier read is returned.
  if (failed(st) && st != kEntryNotFound) return st;
  out = std::move(f);
  return kOk;
}

}  // namespace qvocx6
