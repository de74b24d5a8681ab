#pragma once
// Windows-1252 ("ANSI") text: every byte maps to one character and back, so
// settings and files written by the Windows program read and write unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace kl {

QChar Cp1252ToChar(uchar byte);
QString DecodeWindows1252(QByteArrayView bytes);
// Characters outside the code page become '?' and clear *complete.
QByteArray EncodeWindows1252(const QString &text, bool *complete = nullptr);

} // namespace kl
