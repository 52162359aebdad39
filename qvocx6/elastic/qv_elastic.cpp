#include "qvocx6/elastic/qv_elastic.h"

#include <new>

#include "qvocx6/base/component_registry.h"
#include "qvocx6/elastic/grid_info.h"

namespace qvocx6::elastic {

using namespace elastic_dispid;

namespace {

const ComponentRegistration registration{
    ComponentClass{"qvElastic", "qvElastic.qvElastic.1", "qvElastic.qvElastic",
                   QvElastic::classId(), [] { return std::make_shared<QvElastic>(); }}};

}  // namespace

/// Builds the member table; a friend, so the handlers reach the fields.
struct ElasticTable {
  using E = QvElastic;
  using Effect = void (E::*)(DispId);

  // A 16-bit property; a range of lo..hi (when lo <= hi) refuses others with 380.
  static void i2(ClassBuilder<E>& b, const char* name, DispId id, std::int16_t E::*field, int lo,
                 int hi, Effect effect) {
    b.property(
        name, id, VarType::I2, kReadWrite | kPersisted,
        [field](E& e, Variant& out) {
          out = Variant::i2(e.*field);
          return kOk;
        },
        [=](E& e, const Variant& v) {
          const std::int16_t x = v.i2Value();
          if (lo <= hi && (x < lo || x > hi)) return kInvalidPropertyValue;
          e.*field = x;
          (e.*effect)(id);
          return kOk;
        });
  }

  static void i4(ClassBuilder<E>& b, const char* name, DispId id, std::int32_t E::*field,
                 Effect effect) {
    b.property(
        name, id, VarType::I4, kReadWrite | kPersisted,
        [field](E& e, Variant& out) {
          out = Variant::i4(e.*field);
          return kOk;
        },
        [=](E& e, const Variant& v) {
          e.*field = v.i4Value();
          (e.*effect)(id);
          return kOk;
        });
  }

  static void boolean(ClassBuilder<E>& b, const char* name, DispId id, bool E::*field,
                      Effect effect) {
    b.property(
        name, id, VarType::Bool, kReadWrite | kPersisted,
        [field](E& e, Variant& out) {
          out = Variant::boolean(e.*field);
          return kOk;
        },
        [=](E& e, const Variant& v) {
          e.*field = v.boolValue();
          (e.*effect)(id);
          return kOk;
        });
  }

  static void color(ClassBuilder<E>& b, const char* name, DispId id, OleColor E::*field) {
    b.property(
        name, id, VarType::Variant, kReadWrite | kPersisted,
        [field](E& e, Variant& out) {
          out = colorToVariant(e.*field);
          return kOk;
        },
        [=](E& e, const Variant& v) {
          OleColor c = 0;
          if (const Status st = colorFromVariant(v, c); failed(st)) return st;
          e.*field = c;
          e.repaintChanged(id);
          return kOk;
        });
  }

  static Status putPicture(E& e, const Variant& v, bool byRef) {
    auto p = std::dynamic_pointer_cast<Picture>(v.objectValue());
    if (v.objectValue() && !p) return kInvalidPropertyValue;
    if (!e.requestEdit(dispid::kPicture)) return kOk;
    e.picture_ = p && !byRef ? p->clone() : p;
    e.repaintChanged(dispid::kPicture);
    return kOk;
  }

  static Status getCaption(E& e, Variant& out) {
    out = Variant(e.caption_);
    return kOk;
  }
  static Status putCaption(E& e, const Variant& v) {
    // Neither marks the control for saving nor reports the change.
    e.caption_ = v.strValue();
    e.captionChanged();
    return kOk;
  }

  static ClassInfo build() {
    ClassBuilder<E> b("qvElastic");
    Control::addStock(b, {4, 5, 6, 7, 8, 9});
    const Effect repaint = &E::repaintChanged;
    const Effect layout = &E::layoutChanged;
    const Effect report = &E::propertyChanged;
    b.property("_Default", kDefault, VarType::BStr, kReadWrite | kHidden, &getCaption, &putCaption)
        .property(
            "Template", kTemplate, VarType::I2, kReadWrite,
            [](E&, Variant& out) {
              out = Variant::i2(tpNone);
              return kOk;
            },
            [](E& e, const Variant& v) { return e.applyTemplate(v.i2Value()); })
        .property(
            "Align", kAlign, VarType::I2, kReadWrite | kPersisted,
            [](E& e, Variant& out) {
              out = Variant::i2(e.align());
              return kOk;
            },
            [](E& e, const Variant& v) {
              const Status st = e.setAlign(v.i2Value());
              if (succeeded(st)) e.propertyChanged(kAlign);
              return st;
            })
        .property(
            "AutoSizeChildren", kAutoSizeChildren, VarType::I2, kReadWrite | kPersisted,
            [](E& e, Variant& out) {
              out = Variant::i2(e.autoSize_);
              return kOk;
            },
            [](E& e, const Variant& v) { return e.setAutoSizeChildren(v.i2Value()); });
    i2(b, "BorderWidth", kBorderWidth, &E::borderWidth_, 1, 0, layout);
    i2(b, "ChildSpacing", kChildSpacing, &E::childSpacing_, 1, 0, layout);
    boolean(b, "Splitter", kSplitter, &E::splitter_, report);
    i2(b, "FloodDirection", kFloodDirection, &E::floodDirection_, 0, 4, repaint);
    color(b, "FloodColor", kFloodColor, &E::floodColor_);
    b.property(
        "FloodPercent", kFloodPercent, VarType::I2, kReadWrite | kPersisted,
        [](E& e, Variant& out) {
          out = Variant::i2(e.floodPercent_);
          return kOk;
        },
        [](E& e, const Variant& v) { return e.setFloodPercent(v.i2Value()); });
    i2(b, "CaptionPos", kCaptionPos, &E::captionPos_, 0, 8, repaint);
    boolean(b, "WordWrap", kWordWrap, &E::wordWrap_, repaint);
    i4(b, "MaxChildSize", kMaxChildSize, &E::maxChildSize_, repaint);
    i4(b, "MinChildSize", kMinChildSize, &E::minChildSize_, repaint);
    i4(b, "TagWidth", kTagWidth, &E::tagWidth_, layout);
    i2(b, "TagPosition", kTagPosition, &E::tagPosition_, 0, 3, layout);
    b.property(
        "Style", kStyle, VarType::I2, kReadWrite | kPersisted,
        [](E& e, Variant& out) {
          out = Variant::i2(e.style_);
          return kOk;
        },
        [](E& e, const Variant& v) {
          if (v.i2Value() < esClassic || v.i2Value() > esFrameBottom) return kInvalidPropertyValue;
          e.style_ = v.i2Value();
          e.measureTextHeight();
          e.layoutChanged(kStyle);
          return kOk;
        });
    b.property(
         "Version", kVersion, VarType::I2, kReadWrite | kPersisted,
         [](E&, Variant& out) {
           out = Variant::i2(E::kVersionNumber);
           return kOk;
         },
         [](E&, const Variant&) { return kOk; })
        .property(
            "FreezeElastics", kFreezeElastics, VarType::Bool, kReadWrite,
            [](E&, Variant& out) {
              out = Variant::boolean(FreezeElastics());
              return kOk;
            },
            [](E& e, const Variant& v) {
              FreezeElastics() = v.boolValue();
              e.propertyChanged(kFreezeElastics);
              return kOk;
            });
    boolean(b, "TagSplit", kTagSplit, &E::tagSplit_, repaint);
    b.property(
         "Picture", dispid::kPicture, VarType::Dispatch, kReadWrite | kPersisted,
         [](E& e, Variant& out) {
           out = Variant::object(e.picture_);
           return kOk;
         },
         [](E& e, const Variant& v) { return putPicture(e, v, false); })
        .putRef(dispid::kPicture,
                [](E& e, std::int32_t, const Variant& v) { return putPicture(e, v, true); });
    i2(b, "PicturePos", kPicturePos, &E::picturePos_, 0, 10, repaint);
    i2(b, "CaptionStyle", kCaptionStyle, &E::captionStyle_, 0, 4, repaint);
    color(b, "ForeColorDisabled", kForeColorDisabled, &E::foreColorDisabled_);
    b.property("Caption", dispid::kCaption, VarType::BStr, kReadWrite | kPersisted, &getCaption,
               &putCaption)
        .property(
            "Appearance", dispid::kAppearance, VarType::I2, kReadWrite | kPersisted,
            [](E& e, Variant& out) {
              out = Variant::i2(e.appearance_);
              return kOk;
            },
            [](E& e, const Variant& v) {
              if (v.i2Value() < apFlat || v.i2Value() > apInset) return kInvalidPropertyValue;
              e.appearance_ = v.i2Value();
              e.LayoutChildren();
              e.repaintChanged(dispid::kAppearance);
              return kOk;
            })
        .property(
            "GridRows", kGridRows, VarType::I2, kReadWrite | kPersisted,
            [](E& e, Variant& out) {
              out = Variant::i2(static_cast<std::int16_t>(divisionCount(e.rows_)));
              return kOk;
            },
            [](E& e, const Variant& v) { return e.setGridCount(true, v.i2Value()); })
        .property(
            "GridCols", kGridCols, VarType::I2, kReadWrite | kPersisted,
            [](E& e, Variant& out) {
              out = Variant::i2(static_cast<std::int16_t>(divisionCount(e.cols_)));
              return kOk;
            },
            [](E& e, const Variant& v) { return e.setGridCount(false, v.i2Value()); })
        .property(
            "FontResize", kFontResize, VarType::Bool, kReadWrite | kPersisted,
            [](E& e, Variant& out) {
              out = Variant::boolean(e.fontResize_);
              return kOk;
            },
            [](E& e, const Variant& v) {
              e.fontResize_ = v.boolValue();
              e.fontBaseSize_ = 0;  // the next resize pass records a new base
              e.repaintChanged(kFontResize);
              return kOk;
            })
        .property(
            "_GridInfo", kGridInfo, VarType::BStr, kReadWrite | kPersisted | kHidden,
            [](E& e, Variant& out) {
              out = Variant(e.GetGridInfo());
              return kOk;
            },
            [](E& e, const Variant& v) {
              e.PutGridInfo(v.strValue());
              return kOk;
            })
        .event("RealignFrame", kRealignFrame)
        .event("ResizeChildren", kResizeChildren);

    // Saved in this order; AutoSizeChildren, GridRows and GridCols come before the
    // grid text, which needs them on load.
    const std::pair<const char*, DispId> map[] = {
        {"Font", dispid::kFont},
        {"Enabled", dispid::kEnabled},
        {"Appearance", dispid::kAppearance},
        {"MousePointer", dispid::kMousePointer},
        {"MouseIcon", dispid::kMouseIcon},
        {"Version", kVersion},
        {"BackColor", dispid::kBackColor},
        {"ForeColor", dispid::kForeColor},
        {"FloodColor", kFloodColor},
        {"ForeColorDisabled", kForeColorDisabled},
        {"Picture", dispid::kPicture},
        {"Caption", dispid::kCaption},
        {"Align", kAlign},
        {"Appearance", dispid::kAppearance},
        {"AutoSizeChildren", kAutoSizeChildren},
        {"BorderWidth", kBorderWidth},
        {"ChildSpacing", kChildSpacing},
        {"Splitter", kSplitter},
        {"FloodDirection", kFloodDirection},
        {"FloodPercent", kFloodPercent},
        {"CaptionPos", kCaptionPos},
        {"WordWrap", kWordWrap},
        {"MaxChildSize", kMaxChildSize},
        {"MinChildSize", kMinChildSize},
        {"TagWidth", kTagWidth},
        {"TagPosition", kTagPosition},
        {"Style", kStyle},
        {"TagSplit", kTagSplit},
        {"PicturePos", kPicturePos},
        {"CaptionStyle", kCaptionStyle},
        {"ResizeFonts", kFontResize},
        {"GridRows", kGridRows},
        {"GridCols", kGridCols},
        {"_GridInfo", kGridInfo},
    };
    for (const auto& [name, id] : map) b.persist(name, id);
    return b.build();
  }
};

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

void QvElastic::layoutChanged(DispId id) {
  layoutSignature_ = kStaleSignature;
  repaintChanged(id);
}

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
  RealignSiblings(*this);
  layoutSignature_ = kStaleSignature;
  invalidate();
  propertyChanged(kDispIdUnknown);
  return kOk;
}

Status QvElastic::setAutoSizeChildren(std::int16_t value) {
  if (value < azNone || value > azGrid) return kInvalidPropertyValue;
  autoSize_ = value;
  if (value != azProportional && value != azGrid) snapshot_.reset();
  if (value != azGrid) {
    if (!rows_.empty()) resizeGridAxis(true, 0);
    if (!cols_.empty()) resizeGridAxis(false, 0);
  } else if (rows_.empty() && cols_.empty()) {
    BuildGridFromChildren();
  }
  LayoutChildren();
  repaintChanged(kAutoSizeChildren);
  return kOk;
}

Status QvElastic::setGridCount(bool rows, std::int16_t value) {
  if (value < 0) return kInvalidPropertyValue;
  resizeGridAxis(rows, value);
  return kOk;
}

void QvElastic::resizeGridAxis(bool rows, std::int16_t value) {
  GridAxis& axis = rows ? rows_ : cols_;
  // A new, zero-filled array: the new divisions start even. Storage that cannot be
  // had leaves the axis without divisions.
  try {
    axis = GridAxis(value == 0 ? 0 : static_cast<std::size_t>(value) + 1);
  } catch (const std::bad_alloc&) {
    axis.clear();
  }
  ComputeDivisions(true);
  AssignCells();
  repaintChanged(rows ? kGridRows : kGridCols);
}

std::string QvElastic::GetGridInfo() const {
  if (autoSize_ != azGrid) return {};
  return writeGridInfo(rows_, cols_);
}

void QvElastic::PutGridInfo(std::string_view text) {
  if (autoSize_ != azGrid || rows_.empty() || cols_.empty() || text.empty()) return;
  if (!readGridInfo(text, rows_, cols_)) return;
  // Loaded divisions are rescaled once to the current size, fixed ones included.
  ComputeDivisions(false);
  invalidate();
}

}  // namespace qvocx6::elastic
