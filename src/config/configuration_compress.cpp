// The stored form of the per-user settings text: plain, or compressed from
// UTF-16 (older values from ANSI) into the settings column.

#include "configuration.h"

#include "compression.h"
#include "klfuncs_log.h"

#include <QString>

namespace kl {

// ---- stored form

QString KLEncodeUserSettings(const QString &text, bool compress)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (!compress)
        return plain;
    return ZCompressString(plain, TZTextEncoding::teUnicode);
}

QString KLDecodeUserSettings(const QString &stored, bool compress)
{
    if (!compress) {
        WriteLogIfEnabled(QStringLiteral("Settings are not compressed"));
        return stored;
    }
    WriteLogIfEnabled(QStringLiteral("Uncompressing settings"));
    try {
        // Older values were compressed from ANSI text; a UTF-16 text read as
        // ANSI has a NUL as its second character.
        QString text = ZDecompressString(stored, TZTextEncoding::teANSI);
        if (!LooksLikeNarrowText(text))
            text = ZDecompressString(stored, TZTextEncoding::teUnicode);
        return LooksLikeNarrowText(text) ? text : stored;
    } catch (const std::exception &e) {
        WriteLogIfEnabled(QStringLiteral("Exception reading settings. %1").arg(QString::fromUtf8(e.what())));
        return stored;
    }
}

} // namespace kl
