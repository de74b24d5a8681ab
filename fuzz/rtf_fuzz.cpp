// libFuzzer target for the RTF reader: any bytes must read without a crash
// (complete or with a warning), and what the writer makes of the result must
// be ASCII, read completely and write the same bytes again.

#include "kl_rtf.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Most inputs should get past the header check.
    if (!bytes.startsWith("{\\rtf"))
        bytes.prepend("{\\rtf1 ");
    QTextDocument doc;
    QString warning;
    const bool complete = kl::KLRtfRead(bytes, doc, &warning);
    check(complete || !warning.isEmpty());

    const QByteArray first = kl::KLRtfWrite(doc);
    for (char c : first)
        check(uchar(c) < 128);
    QTextDocument again;
    check(kl::KLRtfRead(first, again));
    check(kl::KLRtfWrite(again) == first);

    // The same bytes as the text of a text column.
    QTextDocument column;
    kl::KLRtfRead(QString::fromUtf8(bytes), column);
    return 0;
}
