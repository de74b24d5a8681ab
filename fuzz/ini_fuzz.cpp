// libFuzzer target for the INI reader: any bytes must decode, parse and write
// back unchanged, and reads, writes and deletes on the parsed text must agree
// with a fresh parse of the result.

#include "kl_inifile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    kl::TTextEncoding encoding{};
    const QString text = kl::DecodeTextBytes(bytes, encoding);
    kl::TIniDocument doc(text);
    check(doc.text() == text);
    check(kl::EncodeTextBytes(doc.text(), encoding) == bytes);

    const QStringList sections = doc.sections();
    for (const QString &s : sections) {
        const QStringList keys = doc.sectionKeys(s);
        check(keys.size() == doc.sectionValues(s).size());
        for (const QString &k : keys)
            check(doc.value(s, k).has_value());
    }

    // Edits: what the document answers must match a parse of its new text.
    const QString section = sections.isEmpty() ? QStringLiteral("Fuzz") : sections.front();
    doc.writeValue(section, QStringLiteral("fuzzkey"), QStringLiteral("value=1"));
    doc.writeValue(QString(), QStringLiteral("outside"), QStringLiteral("2"));
    doc.writeValue(QStringLiteral("New Section"), QStringLiteral("k"), QStringLiteral("3"));
    const kl::TIniDocument reparsed(doc.text());
    check(reparsed.value(section, QStringLiteral("FUZZKEY")).value_or(QString()) == QStringLiteral("value=1"));
    check(reparsed.value(QString(), QStringLiteral("outside")).value_or(QString()) == QStringLiteral("2"));
    check(reparsed.value(QStringLiteral("new section"), QStringLiteral("K")).value_or(QString()) == QStringLiteral("3"));

    doc.deleteKey(section, QStringLiteral("fuzzkey"));
    check(!doc.keyExists(section, QStringLiteral("fuzzkey")));
    check(!kl::TIniDocument(doc.text()).keyExists(section, QStringLiteral("fuzzkey")));
    for (const QString &s : sections)
        doc.eraseSection(s);
    doc.eraseSection(section);
    check(!doc.sectionExists(section));
    check(!kl::TIniDocument(doc.text()).sectionExists(section));

    kl::TMemIniFile mem(text);
    (void)mem.text();
    return 0;
}
