// zlib streams over files, devices and texts, and the Windows-1252 table.
#include "compression.h"

#include "kl_codepage.h"

#include "fileutil.h"
#include "guidtext.h"
#include "waitcursorscope.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

namespace kl {

namespace {

constexpr qint64 kCompressBlock = 1048576;   // bytes read per step when compressing
constexpr qint64 kInflateBlock = 655360;     // bytes produced per step when inflating
constexpr qint64 kInputBlock = 65536;        // compressed bytes fed per step
constexpr int kAutoHeaderWindowBits = 47;    // zlib or gzip header, 32 KB window
constexpr int kZlibWindowBits = 15;
// The text routines hold everything in memory; refuse to inflate beyond this.
constexpr qint64 kMaxInflatedText = qint64(1) << 30;

int zlibLevel(TZCompressionLevel level)
{
    switch (level) {
    case TZCompressionLevel::zcNone: return Z_NO_COMPRESSION;
    case TZCompressionLevel::zcFastest: return Z_BEST_SPEED;
    case TZCompressionLevel::zcDefault: return Z_DEFAULT_COMPRESSION;
    case TZCompressionLevel::zcMax: return Z_BEST_COMPRESSION;
    default: break;
    }
    const int n = static_cast<int>(level) - static_cast<int>(TZCompressionLevel::zcLevel1) + 1;
    if (n < 1 || n > 9)
        throw EInvalidArgument(QStringLiteral("Ungültige Kompressionsstufe %1").arg(static_cast<int>(level)));
    return n;
}

QString zlibMessage(const z_stream &zs, int code)
{
    if (zs.msg != nullptr)
        return QString::fromLatin1(zs.msg);
    return QStringLiteral("zlib-Fehler %1").arg(code);
}

// Owns a deflate stream and ends it on every path.
class Deflater {
public:
    explicit Deflater(TZCompressionLevel level)
    {
        const int rc = deflateInit2(&m_zs, zlibLevel(level), Z_DEFLATED, kZlibWindowBits, 8,
                                    Z_DEFAULT_STRATEGY);
        if (rc != Z_OK)
            throw EZCompressionError(zlibMessage(m_zs, rc));
    }
    ~Deflater() { deflateEnd(&m_zs); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Compresses `input` (finishing the stream when `finish`) and hands the output on.
    template <typename Sink>
    void feed(const char *input, qint64 size, bool finish, Sink &&sink)
    {
        std::array<unsigned char, 65536> out;
        m_zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
        m_zs.avail_in = static_cast<uInt>(size);
        for (;;) {
            m_zs.next_out = out.data();
            m_zs.avail_out = static_cast<uInt>(out.size());
            const int rc = deflate(&m_zs, finish ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR)
                throw EZCompressionError(zlibMessage(m_zs, rc));
            const qint64 produced = static_cast<qint64>(out.size() - m_zs.avail_out);
            if (produced > 0)
                sink(reinterpret_cast<const char *>(out.data()), produced);
            if (finish ? rc == Z_STREAM_END : (m_zs.avail_in == 0 && m_zs.avail_out != 0))
                break;
        }
    }

private:
    z_stream m_zs{};
};

// Owns an inflate stream and ends it on every path.
class Inflater {
public:
    explicit Inflater(int windowBits)
    {
        const int rc = inflateInit2(&m_zs, windowBits);
        if (rc != Z_OK)
            throw EZDecompressionError(zlibMessage(m_zs, rc));
    }
    ~Inflater() { inflateEnd(&m_zs); }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Pulls compressed bytes from `source` (returns how many it placed, 0 at its end,
    // -1 on a read error) and pushes inflated blocks of up to kInflateBlock bytes to
    // `sink` until the end of the compressed stream. A source that ends early is an error.
    template <typename Source, typename Sink>
    void run(Source &&source, Sink &&sink)
    {
        QByteArray in(kInputBlock, Qt::Uninitialized);
        QByteArray out(kInflateBlock, Qt::Uninitialized);
        bool ended = false;
        while (!ended) {
            m_zs.next_out = reinterpret_cast<Bytef *>(out.data());
            m_zs.avail_out = static_cast<uInt>(out.size());
            while (m_zs.avail_out > 0) {
                if (m_zs.avail_in == 0) {
                    const qint64 got = source(in.data(), in.size());
                    if (got < 0)
                        throw EZDecompressionError(QStringLiteral("Lesefehler in den komprimierten Daten"));
                    if (got == 0)
                        throw EZDecompressionError(
                            QStringLiteral("Unerwartetes Ende der komprimierten Daten"));
                    m_zs.next_in = reinterpret_cast<Bytef *>(in.data());
                    m_zs.avail_in = static_cast<uInt>(got);
                }
                const int rc = inflate(&m_zs, Z_NO_FLUSH);
                if (rc == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                if (rc == Z_NEED_DICT)
                    throw EZDecompressionError(QStringLiteral("Komprimierte Daten verlangen ein Wörterbuch"));
                if (rc != Z_OK && rc != Z_BUF_ERROR)
                    throw EZDecompressionError(zlibMessage(m_zs, rc));
            }
            const qint64 produced = out.size() - static_cast<qint64>(m_zs.avail_out);
            if (produced > 0)
                sink(out.constData(), produced);
        }
    }

private:
    z_stream m_zs{};
};

void openForReading(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. %2")
                              .arg(file.fileName(), file.errorString()));
}

void openForWriting(QFile &file)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                .arg(file.fileName(), file.errorString()));
}

void writeAll(QIODevice &target, const char *data, qint64 size)
{
    if (target.write(data, size) != size) {
        if (auto *file = qobject_cast<QFile *>(&target))
            throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht geschrieben werden. %2")
                                    .arg(file->fileName(), file->errorString()));
        throw EFCreateError(QStringLiteral("Schreibfehler: %1").arg(target.errorString()));
    }
}

void compressDevice(QIODevice &source, QIODevice &target, TZCompressionLevel level)
{
    Deflater deflater(level);
    QByteArray block(kCompressBlock, Qt::Uninitialized);
    auto sink = [&target](const char *data, qint64 size) { writeAll(target, data, size); };
    for (;;) {
        const qint64 got = source.read(block.data(), block.size());
        if (got < 0)
            throw EFOpenError(QStringLiteral("Lesefehler: %1").arg(source.errorString()));
        const bool finish = got == 0 || source.atEnd();
        deflater.feed(block.constData(), got, finish, sink);
        if (finish)
            break;
    }
}

void inflateDevice(QIODevice &source, QIODevice &target, int windowBits)
{
    Inflater inflater(windowBits);
    inflater.run([&source](char *data, qint64 size) { return source.read(data, size); },
                 [&target](const char *data, qint64 size) { writeAll(target, data, size); });
}

} // namespace

QString Cp1252ToString(const QByteArray &bytes) { return DecodeWindows1252(bytes); }

QByteArray StringToCp1252(const QString &text) { return EncodeWindows1252(text); }

QByteArray EncodeText(const QString &text, TZTextEncoding encoding)
{
    switch (encoding) {
    case TZTextEncoding::teANSI:
        return StringToCp1252(text);
    case TZTextEncoding::teUnicode:
    case TZTextEncoding::teBigEndianUnicode: {
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        const bool little = encoding == TZTextEncoding::teUnicode;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes[2 * i] = little ? low : high;
            bytes[2 * i + 1] = little ? high : low;
        }
        return bytes;
    }
    case TZTextEncoding::teUTF8:
        return text.toUtf8();
    case TZTextEncoding::teASCII: {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            bytes[i] = text[i].unicode() < 0x80 ? static_cast<char>(text[i].unicode()) : '?';
        return bytes;
    }
    }
    throw EInvalidArgument(QStringLiteral("Unbekannte Textkodierung %1").arg(static_cast<int>(encoding)));
}

QString DecodeText(const QByteArray &bytes, TZTextEncoding encoding)
{
    switch (encoding) {
    case TZTextEncoding::teANSI:
        return Cp1252ToString(bytes);
    case TZTextEncoding::teUnicode:
    case TZTextEncoding::teBigEndianUnicode: {
        // An odd last byte is no whole character and is dropped.
        const qsizetype count = bytes.size() / 2;
        QString text(count, Qt::Uninitialized);
        const bool little = encoding == TZTextEncoding::teUnicode;
        for (qsizetype i = 0; i < count; ++i) {
            const auto a = static_cast<unsigned char>(bytes[2 * i]);
            const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
            text[i] = QChar(static_cast<char16_t>(little ? (b << 8) | a : (a << 8) | b));
        }
        return text;
    }
    case TZTextEncoding::teUTF8:
        return QString::fromUtf8(bytes);
    case TZTextEncoding::teASCII: {
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            text[i] = b < 0x80 ? QChar(b) : QChar(u'?');
        }
        return text;
    }
    }
    throw EInvalidArgument(QStringLiteral("Unbekannte Textkodierung %1").arg(static_cast<int>(encoding)));
}

void ZCompressFile(const QString &source, const QString &dest, TZCompressionLevel level)
{
    WaitCursorScope cursor;
    zlibLevel(level);   // an invalid level fails before any file is touched
    QFile in(source);
    openForReading(in);
    QFile out(dest);
    openForWriting(out);
    compressDevice(in, out, level);
}

void ZDecompressFile(const QString &source, const QString &dest)
{
    WaitCursorScope cursor;
    QFile in(source);
    openForReading(in);
    QFile out(dest);
    openForWriting(out);
    inflateDevice(in, out, kAutoHeaderWindowBits);
}

void ZDecompressFileToStream(const QString &source, QIODevice &target)
{
    WaitCursorScope cursor;
    QFile in(source);
    openForReading(in);
    inflateDevice(in, target, kAutoHeaderWindowBits);
    target.seek(0);
}

void ZCompressFileToStream(const QString &source, QIODevice &target, TZCompressionLevel level)
{
    WaitCursorScope cursor;
    zlibLevel(level);
    QFile in(source);
    openForReading(in);
    compressDevice(in, target, level);
    target.seek(0);
}

void ZDecompressStreamToFile(QIODevice &source, const QString &dest)
{
    WaitCursorScope cursor;
    source.seek(0);
    QFile out(dest);
    openForWriting(out);
    inflateDevice(source, out, kAutoHeaderWindowBits);
}

void ZDecompressStream(QIODevice &source, QIODevice &target)
{
    WaitCursorScope cursor;
    source.seek(0);
    inflateDevice(source, target, kAutoHeaderWindowBits);
    target.seek(0);
}

QByteArray ZCompressBytes(const QByteArray &data, TZCompressionLevel level)
{
    Deflater deflater(level);
    QByteArray result;
    deflater.feed(data.constData(), data.size(), true,
                  [&result](const char *chunk, qint64 size) { result.append(chunk, size); });
    return result;
}

QByteArray ZDecompressBytes(const QByteArray &data)
{
    Inflater inflater(kZlibWindowBits);
    QByteArray result;
    qsizetype offset = 0;
    inflater.run(
        [&data, &offset](char *buffer, qint64 size) {
            const qint64 n = std::min<qint64>(size, data.size() - offset);
            std::memcpy(buffer, data.constData() + offset, static_cast<size_t>(n));
            offset += n;
            return n;
        },
        [&result](const char *chunk, qint64 size) {
            if (result.size() + size > kMaxInflatedText)
                throw EZDecompressionError(QStringLiteral("Entpackter Text ist zu groß"));
            result.append(chunk, size);
        });
    return result;
}

QString ZCompressString(const QString &text, TZTextEncoding encoding)
{
    return ZCompressStringLevel(text, TZCompressionLevel::zcDefault, encoding);
}

QString ZCompressStringLevel(const QString &text, TZCompressionLevel level, TZTextEncoding encoding)
{
    return Cp1252ToString(ZCompressBytes(EncodeText(text, encoding), level));
}

QString ZDecompressString(const QString &text, TZTextEncoding encoding)
{
    try {
        return DecodeText(ZDecompressBytes(StringToCp1252(text)), encoding);
    } catch (const EZDecompressionError &) {
        // Second attempt as UTF-16; its error reaches the caller.
        return DecodeText(ZDecompressBytes(StringToCp1252(text)), TZTextEncoding::teUnicode);
    }
}

bool LooksLikeNarrowText(const QString &text)
{
    return text.size() < 2 || text[1] != QChar(u'\0');
}

} // namespace kl
