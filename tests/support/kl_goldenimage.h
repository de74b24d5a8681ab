#pragma once
// Pictures compared with a reviewed golden picture within a tolerance: small
// differences of anti-aliasing and font rendering pass, a changed layout,
// text or colour does not. KL_UPDATE_GOLDEN=1 writes the picture as the new
// golden instead (for a person to review in the diff).

#include "kl_widgettest.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace kl::test {

// How far a picture is from another of the same size: the pixels whose red,
// green or blue value differs by more than the channel tolerance.
inline qsizetype DifferingPixels(const QImage &a, const QImage &b, int channelTolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d > channelTolerance)
                ++count;
        }
    }
    return count;
}

// Expects the picture file to match the golden one: the same size, and at
// most the fraction `maxDiffering` of the pixels (default one in fifty
// thousand: one letter more fails) off by more than `channelTolerance`. On a
// mismatch the picture stays in the screenshot folder as <name>_actual.png.
inline void ExpectMatchesGolden(const QString &pictureFile, const QString &goldenFile, int channelTolerance = 24,
                                double maxDiffering = 0.00002)
{
    const QImage actual(pictureFile);
    ASSERT_FALSE(actual.isNull()) << "no picture in " << pictureFile.toStdString();
    if (qEnvironmentVariableIntValue("KL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(goldenFile).absolutePath());
        ASSERT_TRUE(actual.save(goldenFile, "PNG")) << goldenFile.toStdString();
        return;
    }
    const QImage golden(goldenFile);
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << goldenFile.toStdString()
                                  << " (KL_UPDATE_GOLDEN=1 writes it)";
    const QString keep =
        QDir(screenshotDir()).filePath(QFileInfo(goldenFile).completeBaseName() + QStringLiteral("_actual.png"));
    if (actual.size() != golden.size()) {
        actual.save(keep, "PNG");
        FAIL() << "size " << actual.width() << "x" << actual.height() << ", golden " << golden.width() << "x"
               << golden.height() << "; the picture is " << keep.toStdString();
    }
    const qsizetype differing = DifferingPixels(actual, golden, channelTolerance);
    const auto allowed = qsizetype(double(actual.width()) * actual.height() * maxDiffering);
    if (differing > allowed) {
        actual.save(keep, "PNG");
        ADD_FAILURE() << differing << " pixels differ (at most " << allowed << " may); the picture is "
                      << keep.toStdString();
    }
}

} // namespace kl::test
