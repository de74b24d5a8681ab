// The stored form of the per-user settings text. Kept apart from the settings
// object because the compression header and the INI header both declare a
// TTextEncoding of their own.

#include "compression.h"
#include "klfuncs_log.h"

#include <QString>

namespace kl {

// Declared in configuration.h (which cannot be included next to compression.h).
QString KLEncodeUserSettings(const QString &text, bool compress);
QString KLDecodeUserSettings(const QString &stored, bool compress);

namespace {
void logLine(const QString &text) { WriteLogIfEnabled(text); }
} // namespace

// ---- stored form

QString KLEncodeUserSettings(const QString &text, bool compress)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (!compress)
        return plain;
    return ZCompressString(plain, TTextEncoding::teUnicode);
}

QString KLDecodeUserSettings(const QString &stored, bool compress)
{
    if (!compress) {
        logLine(QStringLiteral("Settings are not compressed"));
        return stored;
    }
    logLine(QStringLiteral("Uncompressing settings"));
    try {
        // Older values were compressed from ANSI text; a UTF-16 text read as
        // ANSI has a NUL as its second character.
        QString text = ZDecompressString(stored, TTextEncoding::teANSI);
        if (!LooksLikeNarrowText(text))
            text = ZDecompressString(stored, TTextEncoding::teUnicode);
        return LooksLikeNarrowText(text) ? text : stored;
    } catch (const std::exception &e) {
        logLine(QStringLiteral("Exception reading settings. %1").arg(QString::fromUtf8(e.what())));
        return stored;
    }
}

} // namespace kl
