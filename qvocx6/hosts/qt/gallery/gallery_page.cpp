// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/qt/gallery/gallery_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "qvocx6/qt/index_tab_widget.h"

namespace qvocx6::qt::gallery {

namespace {

// Side of each square sizing handle in pixels; at(c) spans c - 3 to c + 3, so the handle centres
// on its point.
constexpr int kHandle = 7;
// How far inside a selected component's frame a press moves the component.
constexpr int kBand = 5;
// The name of an elastic's AutoSizeChildren mode, as its property's enumeration gives it.
QString modeName(const QWidget* elastic, int mode) {
  const QMetaObject* mo = elastic->metaObject();
  const int at = mo->indexOfProperty("AutoSizeChildren");
  // A widget without AutoSizeChildren, or a mode with no key in the enumeration, falls back to the
  // number: mode 12 gives "12".
  const char* key = at >= 0 ? mo->property(at).enumerator().valueToKey(mode) : nullptr;
  return key ? QString::fromLatin1(key) : QString::number(mode);
}

}  // namespace

/// The selection frame and its handles, drawn over the form; the mouse passes through
/// it to the page's event filter.
class SelectionOverlay : public QWidget {
 public:
  // The overlay is a child of the page, stretched over all of it by resizeEvent, and stays hidden
  // until select shows it.
  explicit SelectionOverlay(GalleryPage& page) : QWidget(&page), page_(page) {
    // Presses go through to the controls beneath, where the application-wide filter installed in
    // design mode sees them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QList<QRect> handles = page_.handleRects();
    if (handles.isEmpty()) return;
    QPainter p(this);
    const QColor accent = palette().color(QPalette::Highlight);
    p.setPen(QPen(accent, 1, Qt::DashLine));
    // Handles 0 and 4 are the top-left and bottom-right corners in handleRects' order, so the
    // dashed line joins their centres around the control.
    p.drawRect(QRect(handles[0].center(), handles[4].center()));
    p.setPen(palette().color(QPalette::HighlightedText));
    p.setBrush(accent);
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so the shrink
    // keeps each handle kHandle pixels square.
    for (const QRect& h : handles) p.drawRect(h.adjusted(0, 0, -1, -1));
  }

 private:
  GalleryPage& page_;
};

std::vector<PageFactory> galleryPages() {
  return {makeScannerPage, makeElasticPage, makeIndexTabPage, makeHostControlsPage};
}

// Gives false, connecting nothing, when the property is missing or has no notify signal. The relay
// is parented to context, so it and its connection go away with context.
bool PropertyRelay::watch(QObject* object, const char* property, QObject* context,
                          std::function<void()> then) {
  const int at = object->metaObject()->indexOfProperty(property);
  if (at < 0 || !object->metaObject()->property(at).hasNotifySignal()) return false;
  auto* relay = new PropertyRelay(context, std::move(then));
  QObject::connect(object, object->metaObject()->property(at).notifySignal(), relay,
                   relay->metaObject()->method(relay->metaObject()->indexOfSlot("fire()")));
  return true;
}

void setColour(QWidget* w, const char* name, QColor colour) {
  const int at = w->metaObject()->indexOfProperty(name);
  if (at < 0) return;
  if (w->metaObject()->property(at).metaType().id() == QMetaType::QColor) {
    w->setProperty(name, colour);
    return;
  }
  // A property that is not a QColor takes a 0x00BBGGRR integer: red in the low byte. QColor(0xFF,
  // 0xEE, 0xB0) becomes 0xB0EEFF.
  const uint host = static_cast<uint>(colour.red()) | static_cast<uint>(colour.green()) << 8 |
                    static_cast<uint>(colour.blue()) << 16;
  w->setProperty(name, host);
}

void setGridFlags(QWidget* elastic, const QList<int>& rowFlags, const QList<int>& colFlags) {
  // "D<rows>D<cols>", then one ":<flag byte><position>/<size>" entry per boundary of each
  // axis: rows + 1 row entries (the last the terminal boundary), then cols + 1.
  QString info = elastic->property("_GridInfo").toString();
  const QRegularExpressionMatch header =
      QRegularExpression(QStringLiteral("^D(\\d+)D(\\d+)")).match(info);
  // Without the header the string is left as it is.
  if (!header.hasMatch()) return;
  // With "D2D2", rowEntries is 3: entries 0 to 2 are rows and 3 to 5 columns, so column flags are
  // indexed from entry - 3.
  const qsizetype rowEntries = header.captured(1).toLongLong() + 1;
  qsizetype entry = 0;
  // The bound i + 1 < size leaves a ':' at the very end alone, since it has no flag byte after it.
  for (qsizetype i = header.capturedEnd(); i + 1 < info.size(); ++i) {
    if (info[i] != QLatin1Char(':')) continue;
    const bool row = entry < rowEntries;
    const QList<int>& flags = row ? rowFlags : colFlags;
    const qsizetype at = row ? entry : entry - rowEntries;
    ++entry;
    // Boundaries beyond the given lists, such as the terminal ones when two flags are given, keep
    // their flag byte.
    if (at >= flags.size()) continue;
    // The flag byte is 1 plus the flags; control characters travel as their pictures.
    info[i + 1] = QChar(static_cast<char16_t>(0x2400 + 1 + flags[at]));
  }
  elastic->setProperty("_GridInfo", info);
}

GalleryPage::GalleryPage(const QString& title, const QString& summary, int formStretch,
                         int belowStretch, QWidget* parent)
    : QWidget(parent), title_(title) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 12, 16, 12);
  outer->setSpacing(8);
  auto* heading = new QLabel(title, this);
  QFont big = heading->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  heading->setFont(big);
  auto* text = new QLabel(summary, this);
  text->setWordWrap(true);
  text->setForegroundRole(QPalette::PlaceholderText);
  outer->addWidget(heading);
  outer->addWidget(text);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* left = new QVBoxLayout;
  form_ = new QvElasticWidget(this);
  form_->setObjectName(QStringLiteral("Form1"));
  // A positive formStretch lets the form grow in both directions with a minimum height of 220;
  // otherwise its height is fixed and the minimum height is 0.
  form_->setSizePolicy(QSizePolicy::Expanding,
                       formStretch > 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  // The form's own hint holds its largest child; the page may be narrower, the
  // elastics then shrink their children.
  form_->setMinimumSize(360, formStretch > 0 ? 220 : 0);
  left->addWidget(form_, formStretch);
  below_ = new QWidget(this);
  below_->setSizePolicy(QSizePolicy::Preferred,
                        belowStretch > 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  left->addWidget(below_, belowStretch);
  row->addLayout(left, 1);
  properties_ = new PropertyPanel(this);
  properties_->setMinimumWidth(230);
  properties_->setMaximumWidth(380);
  row->addWidget(properties_);
  outer->addLayout(row, 1);
  // Created after the other children, the overlay stacks above them.
  overlay_ = new SelectionOverlay(*this);
  connect(properties_, &PropertyPanel::message, this, &GalleryPage::message);
  // An edit in the panel can change what the page's own controls show.
  connect(properties_, &PropertyPanel::edited, this, [this] {
    formReloaded();
    emit formEdited();
  });
  // A choice in the panel selects the control only in design mode; outside it the selection is
  // left unchanged.
  connect(properties_, &PropertyPanel::chosen, this, [this](QWidget* w) {
    if (design_) select(w);
  });
}

void GalleryPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The overlay always covers the whole page, so handles can be drawn anywhere over the form.
  overlay_->setGeometry(rect());
}

void GalleryPage::setDesignMode(bool design) {
  // Returning early keeps the filter installation in step with design_.
  if (design == design_) return;
  design_ = design;
  for (QWidget* w : controls())
    if (auto* cw = qobject_cast<QvComponentWidget*>(w)) cw->setDesignMode(design);
  if (design)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
  // Any drag in progress is dropped, so a mode switch never leaves a half-finished move.
  drag_ = -1;
  if (!design) select(nullptr);
  properties_->setControls(controls());
}

void GalleryPage::select(QWidget* control) {
  // The filter moves from the old selection to the new, so only the selected control's moves and
  // resizes repaint the overlay.
  if (selected_) selected_->removeEventFilter(this);
  selected_ = control;
  if (control) {
    control->installEventFilter(this);  // follows its moves and resizes
    properties_->showWidget(control);
  }
  overlay_->setVisible(design_ && control);
  // Raised each time because a drag may have raised a control above the overlay.
  overlay_->raise();
  overlay_->update();
  emit selectionChanged(control);
}

QList<QRect> GalleryPage::handleRects() const {
  // The order, clockwise from the top-left corner, gives each handle an index that eventFilter
  // uses as drag_; 8 means a move.
  if (!selected_ || !design_ || !selected_->isVisible()) return {};
  const QRect r(selected_->mapTo(this, QPoint()), selected_->size());
  const int h = kHandle;
  auto at = [h](QPoint c) { return QRect(c.x() - h / 2, c.y() - h / 2, h, h); };
  const int cx = r.left() + r.width() / 2;
  const int cy = r.top() + r.height() / 2;
  // right and bottom lie one pixel past QRect::right() and bottom(), so handles sit on the outer
  // edge: a control at (10, 20) of 100 x 40 has handle 4 at (107, 57, 7, 7).
  const int right = r.left() + r.width();
  const int bottom = r.top() + r.height();
  return {at({r.left(), r.top()}), at({cx, r.top()}), at({right, r.top()}),   at({right, cy}),
          at({right, bottom}),     at({cx, bottom}),  at({r.left(), bottom}), at({r.left(), cy})};
}

// Walks up from the widget that got the event to the nearest listed control, so a press on an
// inner part selects the control holding it; the walk stops at the page.
QWidget* GalleryPage::controlAt(QWidget* w) const {
  const QList<QWidget*> all = controls();
  for (; w; w = w->parentWidget()) {
    if (all.contains(w)) return w;
    if (w == this) break;
  }
  return nullptr;
}

bool GalleryPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == selected_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Show || event->type() == QEvent::Hide))
    overlay_->update();
  const QEvent::Type type = event->type();
  if (!design_ || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                   type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
    return false;
  auto* w = qobject_cast<QWidget*>(watched);
  // Events for widgets outside the page or in another window, such as popups, pass through
  // untouched.
  if (!w || (w != this && !isAncestorOf(w)) || w->window() != window()) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Global coordinates give a page position whichever descendant received the event.
  const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
  if (drag_ >= 0) {
    if (type == QEvent::MouseMove && selected_) {
      // The offset is applied to the geometry at the press rather than added up move by move:
      // dragging handle 3 by 15 pixels widens the starting rectangle by 15.
      const QPoint d = at - dragFrom_;
      QRect r = dragStart_;
      switch (drag_) {
        case 8:
          r.translate(d);
          break;
        case 0:
          r.setTopLeft(r.topLeft() + d);
          break;
        case 1:
          r.setTop(r.top() + d.y());
          break;
        case 2:
          r.setTopRight(r.topRight() + d);
          break;
        case 3:
          r.setRight(r.right() + d.x());
          break;
        case 4:
          r.setBottomRight(r.bottomRight() + d);
          break;
        case 5:
          r.setBottom(r.bottom() + d.y());
          break;
        case 6:
          r.setBottomLeft(r.bottomLeft() + d);
          break;
        case 7:
          r.setLeft(r.left() + d.x());
          break;
      }
      // A control moved or sized comes over its siblings, so that it stays in sight.
      if (r != dragStart_ && selected_->parentWidget() &&
          selected_->parentWidget()->children().last() != selected_)
        selected_->raise();
      // normalized() flips a rectangle dragged past its opposite edge, and the adjustment keeps it
      // at least 8 x 8: a width of 3 grows by 5.
      selected_->setGeometry(
          r.normalized().adjusted(0, 0, std::max(0, 8 - r.width()), std::max(0, 8 - r.height())));
    } else if (type == QEvent::MouseButtonRelease) {
      finishDrag();
    }
    // Every mouse event during a drag is consumed, so the control never sees it.
    return true;
  }
  // The form itself is never moved or sized, and each handle answers in a band 2 pixels wider on
  // each side.
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && selected_ &&
      selected_ != form_) {
    const QList<QRect> handles = handleRects();
    for (int i = 0; i < handles.size(); ++i) {
      if (!handles[i].adjusted(-2, -2, 2, 2).contains(at)) continue;
      drag_ = i;
      dragFrom_ = at;
      dragStart_ = selected_->geometry();
      return true;
    }
  }
  // A component keeps presses inside it for its own gestures; the band along the
  // selection frame moves it (a press without modifiers).
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
      mouse->modifiers() == Qt::NoModifier && selected_ && selected_ != form_ &&
      qobject_cast<QvComponentWidget*>(selected_)) {
    const QRect frame(selected_->mapTo(this, QPoint()), selected_->size());
    // Only the 5-pixel ring just inside the frame starts a move; the inner part goes on to the
    // component.
    if (frame.contains(at) && !frame.adjusted(kBand, kBand, -kBand, -kBand).contains(at)) {
      drag_ = 8;
      dragFrom_ = at;
      dragStart_ = selected_->geometry();
      return true;
    }
  }
  QWidget* control = controlAt(w);
  if (!control) return false;
  const bool component = qobject_cast<QvComponentWidget*>(control) != nullptr;
  if (type == QEvent::MouseButtonPress) {
    if (control != selected_) select(control);
    // A plain control is moved by a drag on it; a component (but for its frame band)
    // keeps the press for its own gestures (tabs, Shift+Ctrl drags of splitters and grid lines, the
    // grid menu).
    if (!component && mouse->button() == Qt::LeftButton) {
      drag_ = 8;
      dragFrom_ = at;
      dragStart_ = control->geometry();
    }
  }
  // A plain control never gets the event in design mode, so it cannot take focus or text; a
  // component keeps it.
  return !component;
}

void GalleryPage::finishDrag() {
  const int was = drag_;
  drag_ = -1;
  // A press and release with no change, which is a plain click, reports nothing.
  if (!selected_ || selected_->geometry() == dragStart_) return;
  QWidget* holder = selected_->parentWidget();
  const QString name = selected_->objectName();
  // A holder without AutoSizeChildren reads as mode 0 and is treated as placing children by hand.
  const int mode = holder ? holder->property("AutoSizeChildren").toInt() : 0;
  if (qobject_cast<QvIndexTabWidget*>(holder)) {
    emit message(tr("%1 is a page of %2, which places its pages: it goes back at the index "
                    "tab's next layout.")
                     .arg(name, holder->objectName()));
  } else if (qobject_cast<QvElasticWidget*>(holder) && mode > 0 && mode < 9) {
    emit message(tr("%1 lays out its children (AutoSizeChildren %2): it puts %3 back at its "
                    "next layout. Set AutoSizeChildren to azNone to place children by hand.")
                     .arg(holder->objectName(), modeName(holder, mode), name));
  } else {
    // Called before the message so that a page recording places, as in azNone, keeps the new one.
    formReloaded();  // a page keeping places takes the new one
    const QRect g = selected_->geometry();
    emit message(tr("%1 %2 to %3, %4, %5 x %6")
                     .arg(name, was == 8 ? tr("moved") : tr("sized"))
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height()));
  }
  // The panel is refreshed on every path that changed the geometry.
  properties_->refresh();
}

}  // namespace qvocx6::qt::gallery
