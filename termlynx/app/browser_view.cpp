// SPDX-License-Identifier: GPL-3.0-or-later
#include "termlynx/app/browser_view.h"

#include <QImage>
#include <QPointer>
#include <QTextDocument>
#include <utility>

#include "termlynx/components/browser_texts.h"

namespace termlynx::app {
namespace {

// The images that stand for a page's form fields: "termlynx-field:PAGE/INDEX".
constexpr const char* kFieldScheme = "termlynx-field";

// Larger bodies are shown as plain text: the rich-text view is slow on huge markup.
constexpr std::size_t kMaxShownMarkup = 2u << 20;

// Only http and https targets are followed; linkClicked ignores every other scheme.
bool isWebLink(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

}  // namespace

// QTextBrowser opens no links itself, so each click reaches anchorClicked and ViewedBrowser
// decides what to do.
BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
}

// A field image counts only if its page number matches page_ and its index falls within fields_. A
// name left from an earlier page, an out-of-range index or one that does not parse falls through
// to the blank pixel. Non-image resources get an empty QVariant.
QVariant BrowserView::loadResource(int type, const QUrl& name) {
  // Nothing is fetched; an image takes a blank pixel rather than a broken-image sign.
  if (type == QTextDocument::ImageResource) {
    if (name.scheme() == QLatin1String(kFieldScheme)) {
      const QStringList parts = name.path().split(QLatin1Char('/'));
      bool ok = false;
      // For example, the path "3/5" splits into "3" and "5", which names field 5 of page 3.
      const qsizetype index = parts.value(1).toLongLong(&ok);
      if (ok && parts.value(0) == QString::number(page_) && index >= 0 &&
          index < static_cast<qsizetype>(fields_.size()))
        return drawField(fields_[index], *this);
    }
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
  }
  return {};
}

// page_ is raised before the image names are built, so names from the previous page stop
// resolving. Hidden fields become nothing. When replaceFormFields refuses (nullopt), the original
// markup is shown and fields_ is emptied, so no field image resolves.
void BrowserView::showPage(const Element& body, const std::string& markup) {
  std::vector<FieldLook> looks = fieldLooks(body);
  const unsigned page = ++page_;
  std::optional<std::string> shown =
      replaceFormFields(markup, looks.size(), [&](std::size_t index) -> std::string {
        if (looks[index].kind == FieldLook::Kind::Hidden) return {};
        return "<img style=\"vertical-align: middle\" src=\"" + std::string(kFieldScheme) + ":" +
               std::to_string(page) + "/" + std::to_string(index) + "\">";
      });
  fields_ = shown ? std::move(looks) : std::vector<FieldLook>();
  setHtml(QString::fromStdString(shown ? *shown : markup));
}

void BrowserView::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  if (shown) shown();
}

ViewedBrowser::ViewedBrowser(EventLoop& loop, EngineSettings settings, BrowserView* view)
    : WebBrowser(loop, std::move(settings)), view_(view) {
  setEvents({});
  linkConnection_ = QObject::connect(view_, &QTextBrowser::anchorClicked, view_,
                                     [this](const QUrl& link) { linkClicked(link); });
  // The view stays stale while hidden and is redrawn when it is next shown.
  view_->shown = [this] {
    if (stale_) refreshView();
  };
}

// The callback and the connection are removed so that a view outliving this browser never calls
// into it.
ViewedBrowser::~ViewedBrowser() {
  QObject::disconnect(linkConnection_);
  view_->shown = nullptr;
}

void ViewedBrowser::setEvents(BrowserEvents events) {
  events.DownloadBegin = [this, handler = std::move(events.DownloadBegin)] {
    resetProgress();
    if (handler) handler();
  };
  // std::exchange both reads and clears fromView_, so `followed` runs at most once per
  // view-started load. The program's handler runs first. A "cannot find server" page empties the
  // bar, and the view is redrawn only if it is visible.
  events.DocumentComplete = [this, handler = std::move(events.DocumentComplete)] {
    const bool fromView = std::exchange(fromView_, false);
    if (handler) handler();
    if (Document() && Document()->title() == kCannotFindServerTitle) resetProgress();
    if (fromView && followed) followed(LocationURL());
    stale_ = true;
    if (view_->isVisible()) refreshView();
  };
  WebBrowser::setEvents(std::move(events));
}

void ViewedBrowser::Navigate(const std::string& url) {
  // A program-started load is not one from the view. linkClicked sets the flag only after calling
  // Navigate, because Navigate clears it.
  fromView_ = false;
  WebBrowser::Navigate(url);
}

void ViewedBrowser::resetProgress() {
  if (bar_) (void)bar_->setValue(0);
}

// stale_ is cleared before any early return. With no body the view is cleared. A body whose markup
// exceeds kMaxShownMarkup (2u << 20, that is 2,097,152 bytes) is shown as its plain text.
void ViewedBrowser::refreshView() {
  stale_ = false;
  HtmlDocument* document = Document();
  const Element body = document ? document->body() : Element();
  if (body.isNull()) {
    view_->clear();
    return;
  }
  const std::string markup = body.innerhtml();
  if (markup.size() > kMaxShownMarkup) {
    view_->setPlainText(QString::fromStdString(body.innertext()));
    return;
  }
  view_->showPage(body, markup);
}

// A fragment-only link scrolls within the page. Any other link is resolved against the current
// address, and only a web target goes on. A new window opens only if some anchor's trimmed href
// resolves to the same target and its target attribute is "_blank" in any case; the first such
// anchor ends the search.
void ViewedBrowser::linkClicked(const QUrl& link) {
  const QString href = link.toString();
  if (href.startsWith(QLatin1Char('#'))) {
    view_->scrollToAnchor(href.mid(1));
    return;
  }
  const QUrl base(QString::fromStdString(LocationURL()));
  const QUrl target = base.resolved(link);
  if (!isWebLink(target)) return;
  // The view does not keep the anchor's target; find it among the document's links.
  bool newWindow = false;
  if (HtmlDocument* document = Document()) {
    for (const Element& anchor : document->getElementsByTagName("a")) {
      const QUrl resolved =
          base.resolved(QUrl(QString::fromStdString(anchor.getAttribute("href")).trimmed()));
      if (resolved == target &&
          QString::fromStdString(anchor.getAttribute("target"))
                  .trimmed()
                  .compare(QLatin1String("_blank"), Qt::CaseInsensitive) == 0) {
        newWindow = true;
        break;
      }
    }
  }
  const std::string address = target.toString().toStdString();
  if (newWindow) {
    openNewWindow(address);
  } else {
    Navigate(address);
    fromView_ = true;
  }
}

}  // namespace termlynx::app
