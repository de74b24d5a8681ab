#pragma once
// Texts the manager's sources take from the terminal library and from
// exceptions (internal to the manager's sources).

#include "kl_codepage.h"
#include "kl_exceptions.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace kl {

// A library text buffer up to its first NUL, as text.
inline QString CardreaderBufferText(const QByteArray &buffer)
{
    const qsizetype nul = buffer.indexOf('\0');
    return DecodeWindows1252(nul >= 0 ? buffer.left(nul) : buffer);
}

// What an exception says: our own exceptions' message, else what() as UTF-8.
inline QString CardreaderExceptionText(const std::exception &e)
{
    if (const auto *ke = dynamic_cast<const Exception *>(&e))
        return ke->message();
    return QString::fromUtf8(e.what());
}

} // namespace kl
