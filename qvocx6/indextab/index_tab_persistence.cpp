// SPDX-License-Identifier: LGPL-3.0-or-later
// The per-tab pictures, saved after the property map: one Picture(i) bag entry per
// tab that has a picture, one tagged value per tab in a stream.
#include "qvocx6/indextab/qv_index_tab.h"

#include <cstdio>

#include "qvocx6/base/persistence.h"
#include "qvocx6/base/property_bag.h"

namespace qvocx6::indextab {

using namespace tab_dispid;

namespace {

// For example, index 2 gives "Picture(2)"; 32 characters hold any size_t.
std::string pictureEntryName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "Picture(%zu)", i);
  return name;
}

}  // namespace

// Only tabs with a picture write an entry, named by their index, so gaps between them are kept.
// The first failed write is returned, and later tabs are not written.
Status QvIndexTab::saveExtraToBag(PropertyBag& bag) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (!tabs_[i].picture) continue;
    if (const Status st = bag.write(pictureEntryName(i), Variant::object(tabs_[i].picture));
        failed(st)) {
      return st;
    }
  }
  return kOk;
}

// A missing entry or a null object clears that tab's picture. An object that is not a Picture is
// refused with kInvalidPropertyValue. Tabs loaded before an error keep their new pictures, but
// then the layout is not marked stale.
Status QvIndexTab::loadExtraFromBag(PropertyBag& bag) {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    Variant v;
    const Status st = bag.read(pictureEntryName(i), VarType::Dispatch, v);
    if (st == kEntryNotFound) {
      tabs_[i].picture = nullptr;
      continue;
    }
    if (failed(st)) return st;
    auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
    if (v.objectValue() && !picture) return kInvalidPropertyValue;
    tabs_[i].picture = std::move(picture);
  }
  layoutNeeded_ = true;
  invalidate();
  return kOk;
}

// Empty pictures are written too, so each value matches its tab by position on reading.
Status QvIndexTab::saveExtraToStream(StreamWriter& out) {
  for (const TabRecord& r : tabs_) writeTaggedValue(out, Variant::object(r.picture));
  return kOk;
}

// The layout is marked stale before reading, so even a partial read lays out again. An empty value
// clears the picture. A value that is not a Dispatch, or not a Picture, fails the stream; a failed
// read returns kFalse without failing it.
Status QvIndexTab::loadExtraFromStream(StreamReader& in) {
  layoutNeeded_ = true;
  invalidate();
  for (TabRecord& r : tabs_) {
    Variant v;
    if (!readTaggedValue(in, v)) return kFalse;
    if (v.isEmpty()) {
      r.picture = nullptr;
      continue;
    }
    auto picture = std::dynamic_pointer_cast<Picture>(v.objectValue());
    if (v.type() != VarType::Dispatch || (v.objectValue() && !picture)) {
      in.fail();
      return kFalse;
    }
    r.picture = std::move(picture);
  }
  return kOk;
}

}  // namespace qvocx6::indextab
