// The kit's gradient fill and smooth resize against Qt's own in the same run:
// GradientFillRect over a 1920 x 30 header band against a QLinearGradient fill,
// SmoothResizeBitmap from 256 x 256 to 384 x 384 against a smooth QImage::scaled.
#include "kl_graphics.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kBandWidth = 1920;
constexpr int kBandHeight = 30;

QImage band()
{
    QImage image(kBandWidth, kBandHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Red follows x, green follows y, and blue is the low byte of their product: at (200, 100), 20000
// & 0xFF gives 32. At 256 pixels a side, x and y each just fit a channel.
QImage source()
{
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    return image;
}

void BM_Baseline_QLinearGradientFill(benchmark::State &state)
{
    QImage image = band();
    // The painter is opened once, before the loop, so only the fills are timed; declared after the
    // image, it is also destroyed before it.
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kBandWidth, 0);
    gradient.setColorAt(0, QColor(0xED, 0x26, 0x0D));
    gradient.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    for (auto _ : state) {
        painter.fillRect(image.rect(), gradient);
        // Nothing reads the pixels back, so this makes the compiler treat the writes as needed.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_QLinearGradientFill);

void BM_GradientFillRect_1920x30(benchmark::State &state)
{
    QImage image = band();
    QPainter painter(&image);
    // These values hold blue in the high byte and red in the low one: 0x0D26ED is the baseline's
    // QColor(0xED, 0x26, 0x0D).
    const QList<kl::TColor> colors{0x0D26ED, 0xFFFFFF};
    for (auto _ : state) {
        kl::GradientFillRect(painter, image.rect(), kl::gtHorizontal, colors);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GradientFillRect_1920x30);

void BM_Baseline_QImageScaledSmooth(benchmark::State &state)
{
    const QImage src = source();
    for (auto _ : state)
        benchmark::DoNotOptimize(src.scaled(384, 384, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
BENCHMARK(BM_Baseline_QImageScaledSmooth);

void BM_SmoothResizeBitmap_256to384(benchmark::State &state)
{
    const QImage src = source();
    for (auto _ : state) {
        // Created inside the loop because scaled() also returns a new image per pass, so both
        // timings include the allocation.
        QImage dst(384, 384, QImage::Format_RGB32);
        benchmark::DoNotOptimize(kl::SmoothResizeBitmap(src, dst));
        benchmark::DoNotOptimize(dst.constBits());
    }
}
BENCHMARK(BM_SmoothResizeBitmap_256to384);

} // namespace
