// SPDX-License-Identifier: LGPL-3.0-or-later
// The same sum as qvocx6_awk_scan_sum, through the Qt module's QvAwkWidget as a Qt
// program uses it: one Scan signal per line to a connected lambda that reads f(3). Run
// beside qvocx6_awk_scan_sum on the same file, the difference is what the widget adds
// per line (the signal, the field read through dispatch and made a QString).
// usage: qvocx6_widget_scan_sum FILE [SEPARATORS]
#include <QApplication>
#include <QString>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "qvocx6/qt/awk_widget.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [SEPARATORS]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QvAwkWidget scanner;
  double sum = 0;
  long lines = 0;
  QObject::connect(&scanner, &QvAwkWidget::Scan, [&] {
    // Converted as the component driver converts, so the two differ only by the widget.
    const QByteArray field = scanner.f(3).toLatin1();
    const char* begin = field.constData();
    const char* end = begin + field.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '+')) ++begin;
    double v = 0;
    std::from_chars(begin, end, v);
    sum += v;
    ++lines;
  });
  scanner.setFileName(QString::fromLocal8Bit(argv[1]));
  scanner.setFS(QString::fromLocal8Bit(argc > 2 ? argv[2] : ","));
  const auto start = std::chrono::steady_clock::now();
  scanner.setProperty("Action", 0);  // scans now
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (scanner.error() != 0) {
    std::fprintf(stderr, "scan failed with error %d\n", scanner.error());
    return 1;
  }
  std::printf("sum=%.2f lines=%ld seconds=%.3f\n", sum, lines, seconds);
  return 0;
}
