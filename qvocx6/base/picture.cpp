// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/base/picture.h"

#include <cstdio>
#include <utility>

#include "qvocx6/base/property_bag.h"

namespace qvocx6 {

// Parsed once during static initialisation; the parse result is dereferenced directly, so the
// string must always parse.
const Guid Picture::kClassId = *Guid::parse("{0BE35204-8F91-11CE-9DE3-00AA004BB851}");

namespace {
// The DISPIDs the class table below assigns to the four read-only properties; Handle takes 0.
enum PictureDispId : DispId { kHandle = 0, kType = 3, kWidth = 4, kHeight = 5 };

// Pre-increments a counter kept for the whole process, so the first picture gets 0x1001 and each
// later one the next number.
std::uint32_t nextHandle() {
  static std::uint32_t counter = 0x1000;
  return ++counter;
}

// Accepts exactly the PictureKind range, None (0) through Icon (3); both loaders refuse any other
// stored kind.
bool validKind(std::int16_t k) {
  return k >= 0 && k <= 3;
}
}  // namespace

// Every picture takes a fresh handle here, including each one made by create(), and therefore by
// clone() and both loaders.
Picture::Picture() : handle_(nextHandle()) {}

std::shared_ptr<Picture> Picture::create(PictureKind kind, std::int32_t himetricWidth,
                                         std::int32_t himetricHeight, std::uint32_t pixelWidth,
                                         std::uint32_t pixelHeight,
                                         std::vector<std::uint32_t> pixels) {
  auto p = std::make_shared<Picture>();
  p->kind_ = kind;
  p->himetricWidth_ = himetricWidth;
  p->himetricHeight_ = himetricHeight;
  p->pixelWidth_ = pixelWidth;
  p->pixelHeight_ = pixelHeight;
  p->pixels_ = std::move(pixels);
  // Forces the pixel count to match the size: a 2 x 3 picture created with no pixels gets 6 zero
  // pixels, and extra pixels are dropped.
  p->pixels_.resize(std::size_t{pixelWidth} * pixelHeight);
  return p;
}

// The copy shares no pixel storage and gets its own handle, so its Handle property differs from
// the source's.
std::shared_ptr<Picture> Picture::clone() const {
  return create(kind_, himetricWidth_, himetricHeight_, pixelWidth_, pixelHeight_, pixels_);
}

// Built once, on the first lookup or invoke, and shared by all pictures.
const ClassInfo& Picture::classTable() {
  static const ClassInfo info =
      ClassBuilder<Picture>("Picture")
          .property("Handle", kHandle, VarType::I4, kRead,
                    [](Picture& p, Variant& out) {
                      // Handles are unsigned, so one above 0x7FFFFFFF reads back as a negative I4
                      // carrying the same bits.
                      out = Variant::i4(static_cast<std::int32_t>(p.handle_));
                      return kOk;
                    })
          .property("Type", kType, VarType::I2, kRead,
                    [](Picture& p, Variant& out) {
                      out = Variant::i2(static_cast<std::int16_t>(p.kind_));
                      return kOk;
                    })
          .property("Width", kWidth, VarType::I4, kRead,
                    [](Picture& p, Variant& out) {
                      out = Variant::i4(p.himetricWidth_);
                      return kOk;
                    })
          .property("Height", kHeight, VarType::I4, kRead,
                    [](Picture& p, Variant& out) {
                      out = Variant::i4(p.himetricHeight_);
                      return kOk;
                    })
          .build();
  return info;
}

Status Picture::getIdOfName(std::string_view name, DispId& id) const {
  return classTable().idOfName(name, id);
}

Status Picture::invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) {
  return classTable().invoke(*this, id, kind, args, result, nullptr);
}

// The field order here must match loadFromStream exactly, since the stream carries no names.
void Picture::saveToStream(StreamWriter& out) const {
  out.i16(static_cast<std::int16_t>(kind_));
  out.i32(himetricWidth_);
  out.i32(himetricHeight_);
  out.u32(pixelWidth_);
  out.u32(pixelHeight_);
  for (const std::uint32_t px : pixels_) out.u32(px);
}

std::shared_ptr<Picture> Picture::loadFromStream(StreamReader& in) {
  const std::int16_t kind = in.i16();
  const std::int32_t hw = in.i32();
  const std::int32_t hh = in.i32();
  const std::uint32_t w = in.u32();
  const std::uint32_t h = in.u32();
  // The header is validated before anything is allocated: a short read, a kind outside 0..3 or a
  // side above kMaxSide fails the reader and yields nullptr.
  if (in.failed() || !validKind(kind) || w > kMaxSide || h > kMaxSide) {
    in.fail();
    return nullptr;
  }
  // Computed in 64 bits: at the 16384 x 16384 limit that is 268,435,456 pixels, or 1 GiB of bytes,
  // with no overflow.
  const std::uint64_t count = std::uint64_t{w} * h;
  // Check the bytes are there before allocating anything.
  if (count * 4 > in.remaining()) {
    in.fail();
    return nullptr;
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
  for (auto& px : pixels) px = in.u32();
  return create(static_cast<PictureKind>(kind), hw, hh, w, h, std::move(pixels));
}

// The bag form writes the pixel sizes as I4 and all pixels as one string of 8 upper-case hex
// digits each, row by row.
Status Picture::saveToBag(PropertyBag& bag) const {
  const std::pair<const char*, Variant> entries[] = {
      {"Type", Variant::i2(static_cast<std::int16_t>(kind_))},
      {"Width", Variant::i4(himetricWidth_)},
      {"Height", Variant::i4(himetricHeight_)},
      {"PixelWidth", Variant::i4(static_cast<std::int32_t>(pixelWidth_))},
      {"PixelHeight", Variant::i4(static_cast<std::int32_t>(pixelHeight_))},
  };
  for (const auto& [name, value] : entries)
    if (const Status st = bag.write(name, value); failed(st)) return st;
  std::string hex;
  hex.reserve(pixels_.size() * 8);
  char buf[9];
  for (const std::uint32_t px : pixels_) {
    // For example, pixel 0xFF00FF00 becomes "FF00FF00"; the ninth byte of buf holds the
    // terminator.
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(px));
    hex += buf;
  }
  return bag.write("Pixels", Variant(std::move(hex)));
}

Status Picture::loadFromBag(PropertyBag& bag, std::shared_ptr<Picture>& out) {
  Variant kind, hw, hh, w, h, px;
  // The first entry that fails stops the chain, and its status is returned, e.g. kEntryNotFound
  // when Pixels is absent.
  Status st = bag.read("Type", VarType::I2, kind);
  if (succeeded(st)) st = bag.read("Width", VarType::I4, hw);
  if (succeeded(st)) st = bag.read("Height", VarType::I4, hh);
  if (succeeded(st)) st = bag.read("PixelWidth", VarType::I4, w);
  if (succeeded(st)) st = bag.read("PixelHeight", VarType::I4, h);
  if (succeeded(st)) st = bag.read("Pixels", VarType::BStr, px);
  if (failed(st)) return st;
  if (!validKind(kind.i2Value()) || w.i4Value() < 0 || h.i4Value() < 0 ||
      static_cast<std::uint32_t>(w.i4Value()) > kMaxSide ||
      static_cast<std::uint32_t>(h.i4Value()) > kMaxSide) {
    return kInvalidData;
  }
  const std::size_t count = std::size_t(w.i4Value()) * std::size_t(h.i4Value());
  const std::string& hex = px.strValue();
  // The string must hold exactly 8 digits per pixel: a 2 x 2 picture needs 32 characters.
  if (hex.size() != count * 8) return kInvalidData;
  std::vector<std::uint32_t> pixels(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t v = 0;
    // Digits of either case are accepted, most significant first: "0000001a" gives 26.
    for (std::size_t k = 0; k < 8; ++k) {
      const char c = hex[i * 8 + k];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (d < 0) return kInvalidData;
      v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    pixels[i] = v;
  }
  // `out` is assigned only here, so any failure above leaves it unchanged.
  out = create(static_cast<PictureKind>(kind.i2Value()), hw.i4Value(), hh.i4Value(),
               static_cast<std::uint32_t>(w.i4Value()), static_cast<std::uint32_t>(h.i4Value()),
               std::move(pixels));
  return kOk;
}

}  // namespace qvocx6
