// The SANE backend: the devices of sane_get_devices, one page per acquire
// with the device's own defaults, grey and colour frames of 1, 8 or 16 bits
// (three-pass colour put together from its red, green and blue frames).
#include "scannerbackend.h"

#include <sane/sane.h>

#include <QByteArray>

#include <vector>

namespace kl {

namespace {

QString statusText(SANE_Status status) { return QString::fromLocal8Bit(sane_strstatus(status)); }

// One frame's bytes and its parameters.
struct Frame {
    // Zeroed until SANE fills it. readFrame then replaces the line count with the rows that
    // arrived, and toImage relies on that count.
    SANE_Parameters p{};
    QByteArray bytes;
};

// The sample of pixel x in row y of the frame's channel (0..255).
int sample(const Frame &f, int x, int y, int channel, int channels)
{
    const int stride = f.p.bytes_per_line;
    // Rows are addressed by bytes_per_line, since a row may be longer than its pixels need.
    // Widening to qsizetype before multiplying keeps the offsets of large frames from overflowing
    // int.
    const auto *row = reinterpret_cast<const uchar *>(f.bytes.constData()) + qsizetype(y) * stride;
    switch (f.p.depth) {
    case 1: {
        // Samples are packed from the highest bit down: grey pixel 10 is bit 10, found in byte 1
        // under the mask 0x80 >> 2 = 0x20.
        const int bit = x * channels + channel;
        // SANE: a set bit is black
        return (row[bit / 8] & (0x80 >> (bit % 8))) ? 0 : 255;
    }
    case 16: {
        const int at = (x * channels + channel) * 2;
        // The second byte is taken as the high one and alone survives the shift: bytes 0x34 0x12
        // give 0x1234, and the sample is 0x12 = 18.
        const quint16 v = quint16(row[at] | (row[at + 1] << 8));
        return v >> 8;
    }
    default: return row[x * channels + channel];
    }
}

class SaneScanner final : public ScannerBackend {
public:
    ~SaneScanner() override { Unload(); }

    bool Load(QString &error) override
    {
        // m_loaded pairs one sane_init with one sane_exit. A second Load changes nothing, so a
        // fresh start needs Unload first.
        if (m_loaded)
            return true;
        SANE_Int version = 0;
        const SANE_Status status = sane_init(&version, nullptr);
        if (status != SANE_STATUS_GOOD) {
            error = statusText(status);
            return false;
        }
        m_loaded = true;
        return true;
    }
    void Unload() override
    {
        if (!m_loaded)
            return;
        sane_exit();
        m_loaded = false;
    }
    bool IsLoaded() const override { return m_loaded; }

    QList<TKLScannerSource> Sources() override
    {
        QList<TKLScannerSource> out;
        if (!m_loaded)
            return out;
        const SANE_Device **devices = nullptr;
        // SANE_FALSE asks for network devices as well as local ones. The array and its strings
        // belong to SANE, so the loop copies them and frees nothing.
        if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
            return out;
        for (const SANE_Device **d = devices; *d; ++d) {
            TKLScannerSource s;
            s.name = QString::fromLocal8Bit((*d)->name);
            s.caption = QString(QString::fromLocal8Bit((*d)->vendor) + u' ' + QString::fromLocal8Bit((*d)->model)).trimmed();
            out << s;
        }
        return out;
    }

    // Collects all frames, closes the device and only then builds the image. onPage therefore runs
    // at most once per call, and a slow callback does not keep the device open.
    bool Acquire(const QString &sourceName, const std::function<void(const QImage &)> &onPage,
                 QString &error) override
    {
        if (!m_loaded) {
            error = KLNoScannerText();
            return false;
        }
        SANE_Handle handle = nullptr;
        SANE_Status status = sane_open(sourceName.toLocal8Bit().constData(), &handle);
        if (status != SANE_STATUS_GOOD) {
            error = statusText(status);
            return false;
        }
        std::vector<Frame> frames;
        bool ok = true;
        for (;;) {
            // Each round fetches one frame. Three-pass colour takes three rounds with no
            // sane_cancel between them, because that would end the scan.
            status = sane_start(handle);
            if (status != SANE_STATUS_GOOD) {
                error = statusText(status);
                ok = false;
                break;
            }
            Frame f;
            if (sane_get_parameters(handle, &f.p) != SANE_STATUS_GOOD || !readFrame(handle, f, error)) {
                ok = false;
                break;
            }
            const bool last = f.p.last_frame;
            frames.push_back(std::move(f));
            if (last)
                break;
        }
        // Failures break out of the loop instead of returning, so the handle is released here for
        // them too.
        sane_cancel(handle);
        sane_close(handle);
        if (!ok)
            return false;
        const QImage page = toImage(frames);
        if (page.isNull()) {
            error = QStringLiteral("Das Bildformat des Scanners wird nicht unterstützt.");
            return false;
        }
        onPage(page);
        return true;
    }

private:
    static bool readFrame(SANE_Handle handle, Frame &f, QString &error)
    {
        // frames of unknown height (hand scanners) grow until EOF
        if (f.p.lines > 0 && f.p.bytes_per_line > 0)
            f.bytes.reserve(qsizetype(f.p.lines) * f.p.bytes_per_line);
        std::vector<SANE_Byte> buffer(64 * 1024);
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                error = statusText(status);
                return false;
            }
            f.bytes.append(reinterpret_cast<const char *>(buffer.data()), length);
        }
        if (f.p.bytes_per_line <= 0)
            return false;
        // The whole rows received decide the height, whatever was announced: 2550 bytes at 1000
        // per line give 2 rows, and the last 550 bytes are never addressed.
        f.p.lines = int(f.bytes.size() / f.p.bytes_per_line);
        return true;
    }

    // The first frame sets size and depth for the page. A null image means the layout cannot be
    // converted, which Acquire reports as an unsupported format.
    static QImage toImage(const std::vector<Frame> &frames)
    {
        if (frames.empty())
            return {};
        const Frame &first = frames.front();
        const int width = first.p.pixels_per_line;
        const int height = first.p.lines;
        if (width <= 0 || height <= 0 || (first.p.depth != 1 && first.p.depth != 8 && first.p.depth != 16))
            return {};
        QImage image(width, height, QImage::Format_RGB32);
        if (first.p.format == SANE_FRAME_GRAY || first.p.format == SANE_FRAME_RGB) {
            const int channels = first.p.format == SANE_FRAME_RGB ? 3 : 1;
            for (int y = 0; y < height; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < width; ++x) {
                    const int r = sample(first, x, y, 0, channels);
                    line[x] = channels == 1 ? qRgb(r, r, r)
                                            : qRgb(r, sample(first, x, y, 1, channels), sample(first, x, y, 2, channels));
                }
            }
            return image;
        }
        // three-pass colour: one frame per channel
        image.fill(Qt::black);
        // Black has empty colour bits and full alpha, so each frame can OR its channel in: a red
        // sample of 200 (0xC8) turns 0xFF000000 into 0xFFC80000.
        for (const Frame &f : frames) {
            // A later frame may have more rows than the first, whose height bounds the loop. With
            // fewer rows, sample would read past the end of its bytes.
            if (f.p.pixels_per_line != width || f.p.lines < height || f.p.depth != first.p.depth)
                return {};
            const int shift = f.p.format == SANE_FRAME_RED ? 16 : f.p.format == SANE_FRAME_GREEN ? 8 : 0;
            for (int y = 0; y < height; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    line[x] |= QRgb(sample(f, x, y, 0, 1)) << shift;
            }
        }
        return image;
    }

    bool m_loaded = false;
};

} // namespace

std::unique_ptr<ScannerBackend> KLCreateSaneScanner() { return std::make_unique<SaneScanner>(); }

} // namespace kl
