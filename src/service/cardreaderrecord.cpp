#include "cardreaderrecord.h"

#include "kl_codepage.h"

#include <QByteArrayView>

#include <algorithm>
#include <limits>

namespace kl {

namespace {

constexpr int DateTimeFieldSize = 7;

// The end of the readable part: a buffer longer than a record is read only up
// to the record's size, a shorter one only as far as it goes.
qint64 recordEnd(const QByteArray &record)
{
    return std::min<qint64>(record.size(), kKLRecordSize);
}

// How many bytes a field takes in the record: the date-time always seven,
// every other type its length.
qint64 fieldByteCount(int fieldType, int fieldLength)
{
    return fieldType == 2 ? DateTimeFieldSize : std::max(fieldLength, 0);
}

void report(QString *problem, const QString &text)
{
    if (!problem)
        return;
    if (!problem->isEmpty())
        problem->append(QStringLiteral("; "));
    problem->append(text);
}

// The text bytes of a field: up to the first NUL, at most the value size.
QByteArrayView textBytes(QByteArrayView field, QString *problem)
{
    const qsizetype nul = field.indexOf('\0');
    QByteArrayView text = nul < 0 ? field : field.first(nul);
    if (text.size() > kKLRecordValueSize) {
        report(problem, QStringLiteral("text of %1 bytes cut to %2").arg(text.size()).arg(kKLRecordValueSize));
        text = text.first(kKLRecordValueSize);
    }
    return text;
}

QString numberText(QByteArrayView text)
{
    bool ok = false;
    const int value = DecodeWindows1252(text).trimmed().toInt(&ok);
    return QString::number(ok ? value : 0);
}

QString dateTimeText(TDateTime value)
{
    return QString::number(value.days(), 'g', 17);
}

bool isKnownField(QByteArrayView name)
{
    static constexpr const char *Names[] = {"df_name",  "df_serial", "cardnumber", "user_nr", "username",
                                            "stamptime", "stamptype", "stampmode",  "command"};
    return std::any_of(std::begin(Names), std::end(Names), [&](const char *n) { return name == n; });
}

// A layout name as the terminal reports it, without the NUL padding of its buffer.
QByteArrayView fieldName(const QByteArray &name)
{
    const qsizetype nul = name.indexOf('\0');
    return nul < 0 ? QByteArrayView(name) : QByteArrayView(name).first(nul);
}

} // namespace

QString DecodeRecordField(const QByteArray &record, int fieldType, int fieldLength, const QString &defaultValue,
                          int &pos, QString *problem)
{
    const qint64 end = recordEnd(record);
    if (pos < 0 || pos > end) {
        report(problem, QStringLiteral("position %1 outside the record of %2 bytes").arg(pos).arg(end));
        pos = static_cast<int>(std::clamp<qint64>(pos, 0, end));
        return defaultValue;
    }
    if (fieldLength < 0 && fieldType != 2) {
        report(problem, QStringLiteral("negative field length %1").arg(fieldLength));
        return defaultValue;
    }

    const qint64 wanted = fieldByteCount(fieldType, fieldLength);
    const qint64 available = std::min(wanted, end - pos);
    const QByteArrayView field = QByteArrayView(record).sliced(pos, static_cast<qsizetype>(available));
    const bool cut = available < wanted;
    if (cut)
        report(problem, QStringLiteral("field of %1 bytes at byte %2 reaches past the end of the record (byte %3)")
                            .arg(wanted)
                            .arg(pos)
                            .arg(end));
    pos = static_cast<int>(pos + available);

    // Nothing of the field is in the record: no part to give.
    if (available == 0 && wanted > 0)
        return defaultValue;

    switch (fieldType) {
    case 1:
        return numberText(textBytes(field, problem));
    case 2:
        if (cut)
            return defaultValue;
        return dateTimeText(DecodeRecordDateTime(record, pos - DateTimeFieldSize));
    case 3:
    case 4:
        return DecodeWindows1252(textBytes(field, problem));
    default:
        report(problem, QStringLiteral("unknown field type %1").arg(fieldType));
        return defaultValue;
    }
}

TDateTime DecodeRecordDateTime(const QByteArray &record, int pos)
{
    if (pos < 0 || pos + qint64(DateTimeFieldSize) > recordEnd(record))
        return 0;
    int b[DateTimeFieldSize];
    for (int i = 0; i < DateTimeFieldSize; ++i)
        b[i] = static_cast<uchar>(record.at(pos + i));
    if (std::all_of(std::begin(b), std::end(b), [](int v) { return v == 0; }))
        return 0;
    // Century and year are two decimal places each, as the terminal prints them.
    if (b[0] > 99 || b[1] > 99)
        return 0;
    TDateTime date, time;
    if (!TryEncodeDate(b[0] * 100 + b[1], b[2], b[3], date) || !TryEncodeTime(b[4], b[5], b[6], 0, time))
        return 0;
    return CombineDateTime(date, time);
}

bool DecodeCardReaderRecord(const QByteArray &record, const QList<TKLRecordField> &layout,
                            TKLCardReaderTimestamp &ts, QStringList *problems)
{
    bool clean = true;
    int pos = 1;
    const qint64 end = recordEnd(record);

    for (const TKLRecordField &f : layout) {
        const QByteArrayView name = fieldName(f.name);
        if (!isKnownField(name)) {
            // Only its size matters, so that the fields behind it are read from their own bytes.
            pos = static_cast<int>(std::min<qint64>(pos + fieldByteCount(f.type, f.length), std::max<qint64>(end, pos)));
            continue;
        }

        QString problem;
        const auto decode = [&](const QString &defaultValue) {
            return DecodeRecordField(record, f.type, f.length, defaultValue, pos, &problem);
        };
        // A number field that holds no valid value leaves the previous one in place.
        const auto takeByte = [&](quint8 &target, int highest) {
            const int value = decode(QStringLiteral("0")).toInt();
            if (value >= 0 && value <= highest)
                target = static_cast<quint8>(value);
            else
                report(&problem, QStringLiteral("value %1 out of range 0..%2, kept %3")
                                     .arg(value)
                                     .arg(highest)
                                     .arg(int(target)));
        };

        if (name == "df_name") {
            ts.df_name = decode(QString());
        } else if (name == "df_serial") {
            ts.df_serial = decode(QStringLiteral("-1"));
        } else if (name == "cardnumber") {
            ts.cardnumber = decode(QString());
        } else if (name == "user_nr") {
            ts.user_nr = decode(QString());
        } else if (name == "username") {
            ts.username = decode(QString());
        } else if (name == "stamptime") {
            // Only the seven date-time bytes give a time; a text or number here
            // could name any day (or none), so it is read past and gives none.
            const int start = pos;
            const QString value = decode(QStringLiteral("0"));
            ts.stamptimeBytes = record.mid(start, pos - start);
            ts.stamptime = f.type == 2 ? value.toDouble() : 0.0;
            if (f.type != 2)
                report(&problem, QStringLiteral("field type %1 is no date-time").arg(f.type));
        } else if (name == "stamptype") {
            takeByte(ts.stamptype, 1);
        } else if (name == "stampmode") {
            takeByte(ts.stampmode, std::numeric_limits<quint8>::max());
        } else if (name == "command") {
            takeByte(ts.command, std::numeric_limits<quint8>::max());
        }

        if (!problem.isEmpty()) {
            clean = false;
            if (problems)
                problems->append(QString::fromLatin1(name) + QStringLiteral(": ") + problem);
        }
    }
    return clean;
}

QString RecordToHex(const QByteArray &record)
{
    qsizetype used = record.size();
    while (used > 0 && record.at(used - 1) == '\0')
        --used;
    return QString::fromLatin1(record.first(used).toHex(' ').toUpper());
}

QString StripControlCharacters(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            result.append(c);
    }
    return result;
}

} // namespace kl
