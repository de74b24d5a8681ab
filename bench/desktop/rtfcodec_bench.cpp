// Our RTF reader and writer on a 5 MB note with hex pictures, against reading
// the same file and hex-decoding its pictures (the least any reader does) in
// the same run. The counter "x_baseline" is the codec's time per read and
// write as a multiple of the baseline's (the goal: at most 3).
#include "kl_rtf.h"

#include "kl_benchapp.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Mean seconds per pass, left by the baseline for BM_RtfReadAndWrite. It stays 0 when the baseline
// has not run, for example because it was filtered out.
double g_baselineSeconds = 0;

// A picture that PNG cannot shrink: about 170 KB, 340 KB as hex.
QByteArray noisePicture(quint32 seed)
{
    QImage image(240, 240, QImage::Format_RGB32);
    // The + 1 keeps seed 0 from starting at 0, a state the shifts below never leave; that picture
    // would be one flat colour and shrink to almost nothing.
    quint32 x = seed * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int i = 0; i < image.width(); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // The top byte is fixed to opaque and the other three are noise: 240 * 240 * 3 =
            // 172,800 bytes that PNG cannot pack.
            line[i] = 0xff000000u | (x & 0xffffffu);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// The note: paragraphs of formatted German text and 14 pictures, about 5 MB.
const QString &noteFile()
{
    // Both are static: the note is built on the first call only, and its directory lasts until the
    // process ends, so both benchmarks read the same file.
    static QTemporaryDir dir;
    static const QString path = [] {
        // Needed here because the first caller may be a benchmark that has not created the
        // application yet, and text documents with fonts need one.
        kl::bench::BenchApplication();
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat plain;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int p = 0; p < 14; ++p) {
            for (int line = 0; line < 100; ++line) {
                c.insertText(QStringLiteral("Größere Änderungen am Übergabeprotokoll, Zeile %1: ").arg(line), plain);
                c.insertText(QStringLiteral("wichtig"), bold);
                c.insertText(QStringLiteral(" – bitte prüfen und bis Freitag zurückmelden. "), plain);
                c.insertBlock();
            }
            const QString name = QStringLiteral("bench:picture%1.png").arg(p);
            // The picture exists only as a resource of the document. The image format below refers
            // to it by this name, so the two must match.
            doc.addResource(QTextDocument::ImageResource, QUrl(name), noisePicture(quint32(p)));
            QTextImageFormat picture;
            picture.setName(name);
            c.insertImage(picture);
            c.insertBlock();
        }
        const QString file = dir.filePath(QStringLiteral("note.rtf"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(kl::KLRtfWrite(doc));
        return file;
    }();
    return path;
}

QByteArray readNote()
{
    QFile f(noteFile());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_RtfBaselineReadFileAndDecodePictures(benchmark::State &state)
{
    // Also warms the file cache, so the first timed pass does not differ from the rest for that
    // reason.
    readNote();   // the file is made before timing
    qint64 pictureBytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray rtf = readNote();
        qsizetype pos = 0;
        // Reset on each pass, so the counter shows the pictures of one pass and not of all.
        pictureBytes = 0;
        // Relies on the layout of the note: in each picture group the first line break ends the
        // header, and the hex digits run from there to the closing brace. fromHex skips line
        // breaks among the digits. The inner `start` hides the clock's only inside this loop.
        while ((pos = rtf.indexOf("{\\pict", pos)) >= 0) {
            const qsizetype start = rtf.indexOf('\n', pos);
            const qsizetype end = rtf.indexOf('}', start);
            const QByteArray picture = QByteArray::fromHex(QByteArrayView(rtf).sliced(start, end - start).toByteArray());
            pictureBytes += picture.size();
            benchmark::DoNotOptimize(picture.constData());
            pos = end;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetBytesProcessed(state.bytes_processed() + rtf.size());
    }
    state.counters["picture_bytes"] = double(pictureBytes);
    state.counters["file_bytes"] = double(readNote().size());
    // The library may call this function several times while it looks for an iteration count; the
    // mean of the last call stands.
    g_baselineSeconds = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
}

void BM_RtfReadAndWrite(benchmark::State &state)
{
    readNote();
    qint64 written = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray rtf = readNote();
        // A new document for each pass, so nothing piles up. Its creation counts towards
        // `seconds`, its destruction does not.
        QTextDocument doc;
        kl::KLRtfRead(rtf, doc);
        const QByteArray out = kl::KLRtfWrite(doc);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        written = out.size();
        benchmark::DoNotOptimize(out.constData());
        state.SetBytesProcessed(state.bytes_processed() + rtf.size());
    }
    state.counters["written_bytes"] = double(written);
    // For example, 60 ms per pass against a baseline of 20 ms gives 3. Without a baseline the
    // counter is left out, which avoids a division by zero.
    if (g_baselineSeconds > 0 && state.iterations() > 0)
        state.counters["x_baseline"] = seconds / double(state.iterations()) / g_baselineSeconds;
}

} // namespace

// Registration order is the default run order, and the baseline has to come first for x_baseline
// to appear.
BENCHMARK(BM_RtfBaselineReadFileAndDecodePictures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RtfReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
