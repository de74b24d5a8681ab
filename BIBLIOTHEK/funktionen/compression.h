#pragma once
// zlib compression of files, streams and settings texts, and the Windows-1252
// ("ANSI") code page through which compressed texts are stored.

#include "kl_exceptions.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kl {

// A zlib stream that cannot be written or read (corrupt, truncated or foreign data).
class EZCompressionError : public Exception {
public:
    using Exception::Exception;
};
class EZDecompressionError : public Exception {
public:
    using Exception::Exception;
};

// Compression levels in the order of the zlib stream enumeration.
enum class TZCompressionLevel : int {
    zcNone = 0,
    zcFastest = 1,
    zcDefault = 2,
    zcMax = 3,
    zcLevel1 = 4,
    zcLevel2,
    zcLevel3,
    zcLevel4,
    zcLevel5,
    zcLevel6,
    zcLevel7,
    zcLevel8,
    zcLevel9,
};

// Text encodings for the compressed settings texts.
enum class TZTextEncoding : int {
    teANSI,                // Windows-1252
    teUnicode,             // UTF-16 little endian
    teBigEndianUnicode,    // UTF-16 big endian
    teUTF8,
    teASCII,               // 7 bit; other characters become '?'
};

// Each byte as its Windows-1252 character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 etc., so every byte round-trips.
QString Cp1252ToString(const QByteArray &bytes);
// Each UTF-16 unit as its Windows-1252 byte; units outside the code page become '?'.
QByteArray StringToCp1252(const QString &text);

// Bytes of the text in the encoding (no byte-order mark).
QByteArray EncodeText(const QString &text, TZTextEncoding encoding);
// Text of the bytes in the encoding.
QString DecodeText(const QByteArray &bytes, TZTextEncoding encoding);

// zlib-compresses the source file into a new destination file.
// Raises EFOpenError / EFCreateError for the files and EZCompressionError for zlib errors.
void ZCompressFile(const QString &source, const QString &dest, TZCompressionLevel level);
// Inflates a zlib or gzip file into a new destination file; raises like ZCompressFile
// and EZDecompressionError for corrupt or truncated data.
void ZDecompressFile(const QString &source, const QString &dest);
// Inflates a zlib or gzip file into the stream and rewinds the stream.
void ZDecompressFileToStream(const QString &source, QIODevice &target);
// zlib-compresses the file into the stream and rewinds the stream.
void ZCompressFileToStream(const QString &source, QIODevice &target, TZCompressionLevel level);
// Inflates the whole stream (from position 0) into a new destination file.
void ZDecompressStreamToFile(QIODevice &source, const QString &dest);
// Inflates the whole source stream (from position 0) into the target and rewinds the target.
void ZDecompressStream(QIODevice &source, QIODevice &target);

// ZCompressStringLevel with the default level.
QString ZCompressString(const QString &text, TZTextEncoding encoding);
// The text's bytes in the encoding, zlib-compressed, one Windows-1252 character per byte.
QString ZCompressStringLevel(const QString &text, TZCompressionLevel level, TZTextEncoding encoding);
// The text of a compressed text form in the encoding; on failure the inflated
// bytes as UTF-16; raises EZDecompressionError when the data does not inflate.
QString ZDecompressString(const QString &text, TZTextEncoding encoding);
// True unless the text's second character is NUL (a Latin text read as UTF-16 has one).
bool LooksLikeNarrowText(const QString &text);

// In-memory helpers on the same stream settings: zlib format out, zlib only in.
QByteArray ZCompressBytes(const QByteArray &data, TZCompressionLevel level);
QByteArray ZDecompressBytes(const QByteArray &data);

} // namespace kl
