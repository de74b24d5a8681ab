// libFuzzer target for the terminal record decoder. The input is a record
// layout followed by the record itself, so the fuzzer plays broken terminals
// (odd field types and lengths, layouts running past the record) as well as
// broken records. Whatever comes in, the decoder must stay inside the record,
// keep every value within the value buffer and report what it could not read.
//
// Input: byte 0 the field count (mod 32); per field a name index (mod 12: the
// nine known names and three others), a field type byte (as signed), and a
// length (two bytes, little-endian, as signed); then one single-field probe
// (type, length, start position, as above); the rest is the record.

#include "cardreaderrecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int16_t word()
    {
        const int lo = byte();
        const int hi = byte();
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    QByteArray rest() const
    {
        return m_pos < m_size ? QByteArray(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos))
                              : QByteArray();
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The nine known names, one as the terminal's NUL-padded name buffer holds it, and others.
const QList<QByteArray> &fieldNames()
{
    static const QList<QByteArray> names = {
        "df_name",   "df_serial", "cardnumber", "user_nr", "username",      "stamptime",
        "stamptype", "stampmode", "command",    "extra",   QByteArray(), QByteArray("user_nr\0\0\0", 10)};
    return names;
}

bool hasControl(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

void checkValue(const QString &value)
{
    // Windows-1252 gives one character per byte, so no value can outgrow the buffer.
    check(value.size() <= kl::kKLRecordValueSize);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    QList<kl::TKLRecordField> layout;
    const int count = in.byte() % 32;
    for (int i = 0; i < count; ++i) {
        const QByteArray &name = fieldNames().at(in.byte() % fieldNames().size());
        const int type = static_cast<int8_t>(in.byte());
        const int length = in.word();
        layout.append({name, type, length});
    }
    const int probeType = static_cast<int8_t>(in.byte());
    const int probeLength = in.word();
    const int probeStart = in.word();
    const QByteArray record = in.rest();
    const int end = int(std::min<qsizetype>(record.size(), kl::kKLRecordSize));

    // One field on its own: the position ends inside the record, the value fits.
    int pos = probeStart;
    QString problem;
    const QString value =
        kl::DecodeRecordField(record, probeType, probeLength, QStringLiteral("default"), pos, &problem);
    check(pos >= 0 && pos <= end);
    if (probeType >= 1 && probeType <= 4 && problem.isEmpty())
        check(probeStart >= 0 && pos >= probeStart);
    check(value.size() <= kl::kKLRecordValueSize);

    // The whole record, twice over the same object as the poll does.
    kl::TKLCardReaderTimestamp ts;
    for (int round = 0; round < 2; ++round) {
        QStringList problems;
        const bool clean = kl::DecodeCardReaderRecord(record, layout, ts, &problems);
        check(clean == problems.isEmpty());
        checkValue(ts.df_name);
        checkValue(ts.df_serial);
        checkValue(ts.cardnumber);
        checkValue(ts.user_nr);
        checkValue(ts.username);
        check(ts.stamptype <= 1);
        check(std::isfinite(ts.stamptime.days()));
    }

    // The log forms: hex of every byte up to the last non-zero one, no control characters.
    const QString hex = kl::RecordToHex(record);
    check(hex.isEmpty() || (hex.size() + 1) % 3 == 0);
    check(hex.size() <= record.size() * 3);
    const QString stripped = kl::StripControlCharacters(ts.username + QString::fromLatin1(record));
    check(!hasControl(stripped));
    check(kl::StripControlCharacters(stripped) == stripped);
    return 0;
}
