// SPDX-License-Identifier: LGPL-3.0-or-later
#include "qvocx6/hosts/qt/gallery/gallery_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace qvocx6::qt::gallery {

namespace {

const char kFolderKey[] = "forms/folder";

QSettings settings() {
  return QSettings(QStringLiteral("qvocx6"), QStringLiteral("qvocx6-gallery"));
}

}  // namespace

GalleryWindow::GalleryWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("qvOcx6 Gallery"));
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  list_ = new QListWidget(central);
  list_->setObjectName(QStringLiteral("pages"));
  list_->setFixedWidth(150);
  list_->setSpacing(2);
  stack_ = new QStackedWidget(central);
  row->addWidget(list_);
  row->addWidget(stack_, 1);
  setCentralWidget(central);

  for (const PageFactory& make : galleryPages()) {
    GalleryPage* page = make();
    PageState s;
    s.page = page;
    for (QWidget* w : page->controls())
      s.controls.emplace_back(w->objectName().toStdString(), formClassOf(w).toStdString());
    page->properties().setControls(page->controls());
    pages_.push_back(std::move(s));
    // A window smaller than the page scrolls it instead of cutting the form off; the
    // property panel stays beside it, outside the scrolling, so its values stay in
    // sight, with a splitter to share the width.
    auto* split = new QSplitter(Qt::Horizontal, stack_);
    split->setObjectName(QStringLiteral("pageSplit"));
    split->setChildrenCollapsible(false);
    auto* scroll = new QScrollArea(split);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    split->addWidget(scroll);
    auto* panel = &page->properties();
    panel->setContentsMargins(0, 12, 12, 12);
    // On a very small screen the splitter may narrow the panel rather than cut it off.
    panel->setMinimumWidth(160);
    split->addWidget(panel);  // out of the page's layout
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // Room for the values beside the longest names; the form takes the rest.
    split->setSizes({1000, 290});
    stack_->addWidget(split);
    list_->addItem(page->title());
    connect(page, &GalleryPage::message, this, &GalleryWindow::say);
    connect(page, &GalleryPage::formEdited, this, [this, page] { state(*page).edited = true; });
  }
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    stack_->setCurrentIndex(row);
    // Another page's message does not belong here.
    statusBar()->clearMessage();
  });

  auto* tools = addToolBar(tr("Form"));
  tools->setObjectName(QStringLiteral("formTools"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  designAction_ = tools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                   tr("&Design mode"));
  designAction_->setObjectName(QStringLiteral("designMode"));
  designAction_->setCheckable(true);
  designAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(designAction_, &QAction::toggled, this, [this](bool on) { setDesignMode(on); });
  tools->addSeparator();
  QAction* save =
      tools->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("&Save form…"));
  save->setShortcut(QKeySequence::Save);
  connect(save, &QAction::triggered, this, &GalleryWindow::saveInteractively);
  QAction* load =
      tools->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("&Load form…"));
  load->setShortcut(QKeySequence::Open);
  connect(load, &QAction::triggered, this, &GalleryWindow::loadInteractively);

  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(save);
  file->addAction(load);
  file->addSeparator();
  file->addAction(designAction_);
  file->addSeparator();
  QAction* quit = file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
  quit->setMenuRole(QAction::QuitRole);
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About qvocx6-gallery"), this, &GalleryWindow::showAbout)
      ->setMenuRole(QAction::AboutRole);
  help->addAction(tr("About &Qt"), qApp, &QApplication::aboutQt)->setMenuRole(QAction::AboutQtRole);

  savePrompt_ = [this](GalleryPage& page) {
    QMessageBox box(QMessageBox::Warning, tr("Unsaved changes"),
                    tr("The %1 form has changes that are not saved.").arg(page.title()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(tr("Do you want to save them?"));
    box.setDefaultButton(QMessageBox::Save);
    return static_cast<QMessageBox::StandardButton>(box.exec());
  };
  fileChooser_ = [this](bool saving, const QString& folder) {
    const std::unique_ptr<QFileDialog> dialog = formFileDialog(this, saving, folder);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
    const QString chosen = dialog->selectedFiles().front();
    // The dialog asked about replacing the name as typed; ask again for the name
    // the extension makes.
    const QString path = saving ? withFormSuffix(chosen) : chosen;
    if (path != chosen && QFileInfo::exists(path) &&
        QMessageBox::question(
            this, tr("Save form"),
            tr("%1 already exists. Do you want to replace it?").arg(QFileInfo(path).fileName())) !=
            QMessageBox::Yes)
      return QString();
    return path;
  };
  lastFolder_ = settings().value(QLatin1String(kFolderKey)).toString();
  if (lastFolder_.isEmpty() || !QFileInfo(lastFolder_).isDir())
    lastFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (lastFolder_.isEmpty() || !QFileInfo(lastFolder_).isDir()) lastFolder_ = QDir::homePath();

  statusBar()->showMessage(
      tr("User mode: the controls work. Switch to design mode to select "
         "and edit them."));
  list_->setCurrentRow(0);
  fitToScreen();
}

// The window takes the size it would like, within the screen's available area, and a
// minimum small enough for any screen: the pages scroll below their own size.
void GalleryWindow::fitToScreen() {
  QSize room(1280, 800);
  if (const QScreen* s = screen()) room = s->availableGeometry().size();
  // Leave room for the window frame, which is not known before the window is shown.
  const QSize usable(std::max(200, room.width() - 40), std::max(150, room.height() - 60));
  setMinimumSize(QSize(560, 400).boundedTo(usable));
  resize(QSize(1040, 700).boundedTo(usable));
}

void GalleryWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (fitted_) return;
  fitted_ = true;
  fitToScreen();  // the screen is known now
  // The forms as first shown are what unsaved changes are measured against, once
  // the components have laid out their children.
  QTimer::singleShot(0, this, [this] {
    for (PageState& s : pages_) {
      if (!s.baseline.empty()) continue;
      // Components place some children when they paint (an index tab its pages):
      // paint the page once, shown or not, so that the first look is the measure.
      (void)s.page->grab();
      (void)s.page->grab();
      takeBaseline(s);
    }
  });
}

GalleryPage& GalleryWindow::currentPage() {
  return page(std::max(0, stack_->currentIndex()));
}

void GalleryWindow::showPage(int i) {
  list_->setCurrentRow(i);
}

void GalleryWindow::setDesignMode(bool design) {
  if (designAction_->isChecked() != design) {
    designAction_->setChecked(design);  // comes back here through the signal
    return;
  }
  for (PageState& s : pages_) {
    // What design mode changed is an edit; the controls used before it are not.
    if (!design && formText(*s.page) != s.designStart) s.edited = true;
    s.page->setDesignMode(design);
    s.page->formReloaded();
    s.page->properties().refresh();
    if (design) s.designStart = formText(*s.page);
  }
  say(design ? tr("Design mode: click a control to select it; edit it in the panel.")
             : tr("User mode: the controls work."));
}

GalleryWindow::PageState& GalleryWindow::state(GalleryPage& page) {
  return *std::find_if(pages_.begin(), pages_.end(),
                       [&](const PageState& s) { return s.page == &page; });
}

std::string GalleryWindow::formText(GalleryPage& page) {
  std::string text;
  if (failed(formSettingsText(&page.form(), text))) text.clear();
  return text;
}

void GalleryWindow::takeBaseline(PageState& s) {
  s.baseline = formText(*s.page);
  s.designStart = s.baseline;
  s.edited = false;
}

bool GalleryWindow::hasUnsavedChanges(GalleryPage& page) {
  PageState& s = state(page);
  if (s.baseline.empty()) {
    takeBaseline(s);
    return false;
  }
  const std::string now = formText(page);
  if (designMode() && now != s.designStart) s.edited = true;
  return s.edited && now != s.baseline;
}

std::unique_ptr<QFileDialog> GalleryWindow::formFileDialog(QWidget* parent, bool saving,
                                                           const QString& folder) {
  auto dialog =
      std::make_unique<QFileDialog>(parent, saving ? tr("Save form") : tr("Load form"), folder);
  const QStringList filters{tr("Forms (*.%1)").arg(QLatin1String(kFormSuffix)),
                            tr("All files (*)")};
  dialog->setNameFilters(filters);
  dialog->selectNameFilter(filters.front());
  dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // No default suffix: with one, a folder's name typed and entered would choose a
  // file named after it instead of opening the folder. Save adds the extension.
  return dialog;
}

QString GalleryWindow::withFormSuffix(const QString& path) {
  if (path.isEmpty() ||
      QFileInfo(path).suffix().compare(QLatin1String(kFormSuffix), Qt::CaseInsensitive) == 0)
    return path;
  return path + QLatin1Char('.') + QLatin1String(kFormSuffix);
}

bool GalleryWindow::saveForm(const QString& chosen) {
  const QString path = withFormSuffix(chosen);
  GalleryPage& page = currentPage();
  QString why;
  const Status st = saveWidgetForm(&page.form(), path, &why);
  if (st != kOk) {
    problem_ = tr("Cannot save the form to %1: %2").arg(QDir::toNativeSeparators(path), why);
    say(problem_);
    return false;
  }
  PageState& s = state(page);
  takeBaseline(s);
  s.path = path;
  lastFolder_ = QFileInfo(path).absolutePath();
  settings().setValue(QLatin1String(kFolderKey), lastFolder_);
  say(tr("Form saved to %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

bool GalleryWindow::holds(const std::vector<FormFileEntry>& loaded, const PageState& s) {
  return std::all_of(s.controls.begin(), s.controls.end(), [&](const auto& c) {
    return std::any_of(loaded.begin(), loaded.end(), [&](const FormFileEntry& e) {
      return formNameKey(e.name) == formNameKey(c.first) && e.className == c.second;
    });
  });
}

bool GalleryWindow::loadForm(const QString& path) {
  GalleryPage& page = currentPage();
  const QString shown = QDir::toNativeSeparators(path);
  // Read into a form of its own first: a file of another page, or one that cannot be
  // read, leaves the page's form and the controls that drive it untouched.
  std::vector<FormFileEntry> scratch;
  PlainProperties plain;
  QString why;
  const Status read = readWidgetForm(path, scratch, &plain, &why);
  if (failed(read) || scratch.empty()) {
    problem_ = tr("%1 could not be loaded: %2")
                   .arg(shown, failed(read) ? why : tr("it holds no controls"));
    say(problem_);
    return false;
  }
  if (!holds(scratch, state(page))) {
    const auto other = std::find_if(pages_.begin(), pages_.end(),
                                    [&](const PageState& s) { return holds(scratch, s); });
    problem_ = other != pages_.end()
                   ? tr("%1 holds the form of the %2 page, not of the %3 page. Choose the %2 "
                        "page to load it.")
                         .arg(shown, other->page->title(), page.title())
                   : tr("%1 is not a form of the %2 page: it lacks the page's controls.")
                         .arg(shown, page.title());
    say(problem_);
    return false;
  }
  const Status st = applyWidgetForm(&page.form(), scratch, plain);
  page.formLoaded();
  page.properties().setControls(page.controls());
  // The containers lay the loaded controls out when they next paint: that is no change.
  (void)page.grab();
  (void)page.grab();
  PageState& s = state(page);
  takeBaseline(s);
  s.path = path;
  lastFolder_ = QFileInfo(path).absolutePath();
  settings().setValue(QLatin1String(kFolderKey), lastFolder_);
  if (st != kOk) {
    problem_ = tr("%1 could not be loaded completely (%2)")
                   .arg(shown, QString::fromStdString(describeStatus(st)));
    say(problem_);
    return false;
  }
  say(tr("Form loaded from %1").arg(shown));
  return true;
}

bool GalleryWindow::maybeSave(GalleryPage& page) {
  if (!hasUnsavedChanges(page)) return true;
  switch (savePrompt_(page)) {
    case QMessageBox::Save: {
      for (int i = 0; i < pageCount(); ++i)
        if (&this->page(i) == &page) showPage(i);
      const QString known = state(page).path;
      const QString path = known.isEmpty() ? chooseFile(true) : known;
      return !path.isEmpty() && saveForm(path);
    }
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

QString GalleryWindow::chooseFile(bool save) {
  const QString known = state(currentPage()).path;
  return fileChooser_(save, known.isEmpty() ? lastFolder_ : QFileInfo(known).absolutePath());
}

void GalleryWindow::saveInteractively() {
  const QString path = chooseFile(true);
  if (!path.isEmpty() && !saveForm(path)) QMessageBox::warning(this, tr("Save form"), problem_);
}

void GalleryWindow::loadInteractively() {
  if (!maybeSave(currentPage())) return;
  const QString path = chooseFile(false);
  if (!path.isEmpty() && !loadForm(path)) QMessageBox::warning(this, tr("Load form"), problem_);
}

void GalleryWindow::closeEvent(QCloseEvent* event) {
  for (PageState& s : pages_) {
    if (!maybeSave(*s.page)) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void GalleryWindow::showAbout() {
  const QString version = QApplication::applicationVersion();
  QMessageBox::about(
      this, tr("About qvocx6-gallery"),
      tr("<h3>qvocx6-gallery %1</h3>"
         "<p>The qvOcx6 components at work on Qt forms: the elastic container, the index "
         "tab and the line scanner, with the host's own controls.</p>"
         "<p>Switch to design mode to select a control and edit its properties; save a "
         "page's form and load it back.</p>"
         "<p>Copyright © 2026 the qvOcx6 developers. Licensed under the GNU LGPL version 3 "
         "or later.</p>")
          .arg(version.toHtmlEscaped()));
}

void GalleryWindow::say(const QString& text) {
  statusBar()->showMessage(text);
}

}  // namespace qvocx6::qt::gallery
