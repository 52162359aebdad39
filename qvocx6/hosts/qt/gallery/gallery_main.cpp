// qvocx6-gallery: the components and the Qt host at work on real forms.
#include <QApplication>

#include "qvocx6/awk/qv_awk.h"
#include "qvocx6/hosts/qt/gallery/gallery_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qvOcx6 Gallery"));
  qvocx6::awk::QvAwk::registerClass();
  qvocx6::qt::gallery::GalleryWindow window;
  window.show();
  return QApplication::exec();
}
