// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/elastic/qv_elastic.h"

#include <new>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/base/property_access.h"
#include "qvocx6/elastic/elastic_properties.h"
#include "qvocx6/elastic/grid_info.h"

namespace qvocx6::elastic {

using namespace elastic_dispid;

namespace {

// A namespace-scope object built during static initialisation from the class names, the class id
// and a factory that makes a shared QvElastic.
const ComponentRegistration registration{
    ComponentClass{"qvElastic", "qvElastic.qvElastic.1", "qvElastic.qvElastic",
                   QvElastic::classId(), [] { return std::make_shared<QvElastic>(); }}};

}  // namespace

/// Builds the class table from the property rows; a friend, so the accessors reach
/// the fields.
struct ElasticTable {
  using E = QvElastic;

  // Caption and the default member: neither marks the control for saving nor reports
  // the change.
  struct CaptionAccess {
    static Status get(E& e, Variant& out) {
      out = Variant(e.caption_);
      return kOk;
    }
    static Status put(E& e, const Variant& v) {
      e.caption_ = v.strValue();
      e.captionChanged();
      return kOk;
    }
  };

  // Template reads as none and applies a preset when written.
  struct TemplateAccess {
    // Reads always give tpNone: a template is a one-time set of property writes, not stored state.
    static Status get(E&, Variant& out) {
      out = Variant::i2(tpNone);
      return kOk;
    }
    static Status put(E& e, const Variant& v) { return e.applyTemplate(v.i2Value()); }
  };

  struct StyleAccess {
    static Status get(E& e, Variant& out) {
      out = Variant::i2(e.style_);
      return kOk;
    }
    // Out-of-range values are rejected before anything changes. The text height is measured again
    // because the frame styles take a caption band of that height from the inner rectangle.
    // layoutChanged then marks the signature stale so the next paint lays out.
    static Status put(E& e, DispId id, const Variant& v) {
      if (v.i2Value() < esClassic || v.i2Value() > esFrameBottom) return kInvalidPropertyValue;
      e.style_ = v.i2Value();
      e.measureTextHeight();
      e.layoutChanged(id);
      return kOk;
    }
  };

  // A picture written by value is copied; one assigned by reference is shared.
  struct PictureAccess {
    static Status get(E& e, Variant& out) {
      out = Variant::object(e.picture_);
      return kOk;
    }
    static Status put(E& e, const Variant& v) { return store(e, v, false); }
    static Status putRef(E& e, const Variant& v) { return store(e, v, true); }
    // An empty object clears the picture, while an object that is not a Picture is rejected. When
    // requestEdit refuses, the write is dropped but still reports success.
    static Status store(E& e, const Variant& v, bool byRef) {
      auto p = std::dynamic_pointer_cast<Picture>(v.objectValue());
      if (v.objectValue() && !p) return kInvalidPropertyValue;
      if (!e.requestEdit(dispid::kPicture)) return kOk;
      e.picture_ = p && !byRef ? p->clone() : p;
      e.repaintChanged(dispid::kPicture);
      return kOk;
    }
  };

  // The border width depends on the appearance, so the children are laid out again.
  struct AppearanceAccess {
    static Status get(E& e, Variant& out) {
      out = Variant::i2(e.appearance_);
      return kOk;
    }
    // Values outside apFlat..apInset are rejected before anything changes.
    static Status put(E& e, DispId id, const Variant& v) {
      if (v.i2Value() < apFlat || v.i2Value() > apInset) return kInvalidPropertyValue;
      e.appearance_ = v.i2Value();
      e.LayoutChildren();
      e.repaintChanged(id);
      return kOk;
    }
  };

  // GridRows and GridCols: the number of divisions of one axis.
  struct GridCountAccess {
    static Status get(E& e, DispId id, Variant& out) {
      const GridAxis& axis = id == kGridRows ? e.rows_ : e.cols_;
      // divisionCount is narrowed to 16 bits for the property.
      out = Variant::i2(static_cast<std::int16_t>(divisionCount(axis)));
      return kOk;
    }
    static Status put(E& e, DispId id, const Variant& v) {
      return e.setGridCount(id == kGridRows, v.i2Value());
    }
  };

  struct FontResizeAccess {
    static Status get(E& e, Variant& out) {
      out = Variant::boolean(e.fontResize_);
      return kOk;
    }
    static Status put(E& e, DispId id, const Variant& v) {
      e.fontResize_ = v.boolValue();
      e.fontBaseSize_ = 0;  // the next resize pass records a new base
      e.repaintChanged(id);
      return kOk;
    }
  };

  struct GridInfoAccess {
    static Status get(E& e, Variant& out) {
      out = Variant(e.GetGridInfo());
      return kOk;
    }
    static Status put(E& e, const Variant& v) {
      // Text that PutGridInfo ignores or cannot read still reports success.
      e.PutGridInfo(v.strValue());
      return kOk;
    }
  };

  // The stock properties, the property rows, the two events, the saved-property list and the
  // enumerations are all added through the row macros.
  static ClassInfo build() {
    ClassBuilder<E> b("qvElastic");
    Control::addStock(b, {4, 5, 6, 7, 8, 9});
    QV_ELASTIC_PROPERTIES(QV_TABLE_ROW)
    b.event("RealignFrame", kRealignFrame, {}, "Fired after the control is resized.")
        .event("ResizeChildren", kResizeChildren, {},
               "Fired after the control resized its children.");
    QV_ELASTIC_SAVED(QV_TABLE_SAVED)
    QV_ELASTIC_ENUMS(QV_TABLE_ENUM)
    return b.build();
  }
};

// The table is built once, on the first call, and shared by every instance.
const ClassInfo& QvElastic::classTable() {
  static const ClassInfo info = ElasticTable::build();
  return info;
}

const Guid& QvElastic::classId() {
  static const Guid id = *Guid::parse("{3B00804F-905A-11D1-B4AE-444553540000}");
  return id;
}

void QvElastic::repaintChanged(DispId id) {
  propertyChanged(id);
  invalidate();
}

// kStaleSignature makes the next paint lay the children out again, even if no child moved.
void QvElastic::layoutChanged(DispId id) {
  layoutSignature_ = kStaleSignature;
  repaintChanged(id);
}

// Every template first writes the same defaults, so switching templates never keeps an earlier
// preset. The preset's own values then overwrite some of them. The statuses of the individual
// writes are discarded.
Status QvElastic::applyTemplate(std::int16_t value) {
  if (value < tpNone || value > tpStatusLine) return kInvalidPropertyValue;
  // Every preset value is in range.
  const auto put = [this](DispId id, Variant v) { static_cast<void>(putProperty(id, v)); };
  const auto i2 = [](int v) { return Variant::i2(static_cast<std::int16_t>(v)); };
  put(kAlign, i2(asNone));
  put(kAutoSizeChildren, i2(azNone));
  put(kBorderWidth, i2(6));
  put(kCaptionPos, i2(cpLeftCenter));
  put(kChildSpacing, i2(4));
  // FontBold has no constant here, so it is looked up by name in the class table each time.
  put(classTable().findMember("FontBold")->id, Variant::boolean(false));
  put(kMaxChildSize, Variant::i4(0));
  put(kMinChildSize, Variant::i4(0));
  put(kPicturePos, i2(ppCenterCenter));
  put(kStyle, i2(esClassic));
  put(kTagWidth, Variant::i4(0));
  switch (value) {
    case tpDataEntry:
      put(kAutoSizeChildren, i2(azEvenVert));
      put(classTable().findMember("FontBold")->id, Variant::boolean(true));
      put(kTagWidth, Variant::i4(-100));
      break;
    case tpToolBar:
    case tpStatusLine:
      put(kAlign, i2(value == tpToolBar ? asTop : asBottom));
      put(kAutoSizeChildren, i2(azEvenHorz));
      put(kBorderWidth, i2(2));
      put(kChildSpacing, i2(1));
      put(kMaxChildSize, Variant::i4(400));
      put(kMinChildSize, Variant::i4(400));
      break;
    default:
      break;
  }
  // After the writes, which each report their own change, the siblings are realigned for the new
  // Align and the signature is made stale. kDispIdUnknown then reports that many properties
  // changed.
  RealignSiblings(*this);
  layoutSignature_ = kStaleSignature;
  invalidate();
  propertyChanged(kDispIdUnknown);
  return kOk;
}

Status QvElastic::setAutoSizeChildren(std::int16_t value) {
  if (value < azNone || value > azGrid) return kInvalidPropertyValue;
  autoSize_ = value;
  // Only the proportional and grid modes use the recording, so any other mode drops it.
  if (value != azProportional && value != azGrid) snapshot_.reset();
  // A grid is built from the children only when entering azGrid with neither axis divided;
  // existing divisions are kept.
  const bool gridBuilt = value == azGrid && rows_.empty() && cols_.empty();
  if (value != azGrid) {
    // Leaving the grid empties both axes, which also recomputes the divisions and reports GridRows
    // and GridCols.
    if (!rows_.empty()) resizeGridAxis(true, 0);
    if (!cols_.empty()) resizeGridAxis(false, 0);
  } else if (gridBuilt) {
    BuildGridFromChildren();
  }
  LayoutChildren();
  // A grid built from the children brings rows, columns and divisions of its own.
  repaintChanged(gridBuilt ? kDispIdUnknown : kAutoSizeChildren);
  return kOk;
}

Status QvElastic::setGridCount(bool rows, std::int16_t value) {
  // Zero empties the axis; negative values are rejected with nothing changed.
  if (value < 0) return kInvalidPropertyValue;
  resizeGridAxis(rows, value);
  return kOk;
}

void QvElastic::resizeGridAxis(bool rows, std::int16_t value) {
  GridAxis& axis = rows ? rows_ : cols_;
  // A new, zero-filled array: the new divisions start even. Storage that cannot be
  // had leaves the axis without divisions.
  try {
    // n divisions take n + 1 boundaries: 3 rows give 4 entries, and 0 gives none.
    axis = GridAxis(value == 0 ? 0 : static_cast<std::size_t>(value) + 1);
  } catch (const std::bad_alloc&) {
    axis.clear();
  }
  // Divisions are recomputed, honouring fixed ones, before the children are snapped, so the cells
  // refer to the new boundaries.
  ComputeDivisions(true);
  AssignCells();
  repaintChanged(rows ? kGridRows : kGridCols);
  notifyChanged(kGridInfo);
}

std::string QvElastic::GetGridInfo() const {
  if (autoSize_ != azGrid) return {};
  return writeGridInfo(rows_, cols_);
}

void QvElastic::PutGridInfo(std::string_view text) {
  // The text is ignored outside grid mode, before both axes exist, or when it is empty. A failed
  // read returns without recomputing or repainting.
  if (autoSize_ != azGrid || rows_.empty() || cols_.empty() || text.empty()) return;
  if (!readGridInfo(text, rows_, cols_)) return;
  // Loaded divisions are rescaled once to the current size, fixed ones included.
  ComputeDivisions(false);
  invalidate();
}

}  // namespace qvocx6::elastic
