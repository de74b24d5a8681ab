// The VTODO entries of an iCalendar file as task records, and the keys of the
// imported rows written back into the file.
//
// The file is read line by line so that a fault can be named by its line:
// the component structure (BEGIN/END), the shape of each content line and
// the values this import reads are checked here; libical parses each property
// the import takes (text unescaping, date and time values).

#include "taskicalsource.h"

#include "guidkeys.h"
#include "kl_fileio.h"

#include <libical/ical.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QTime>
#include <QTimeZone>

#include <memory>

namespace kl {

namespace {

// One content line after unfolding, with the number (1-based) of the file
// line it begins on.
struct TIcalContentLine {
    QString text;
    int line = 0;
};

// The file's lines as bytes with their line ends (the last one may have none).
QList<QByteArray> icalPhysicalLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            lines << bytes.mid(start);
            break;
        }
        lines << bytes.mid(start, end - start + 1);
        start = end + 1;
    }
    return lines;
}

QByteArray icalLineWithoutEnd(const QByteArray &line)
{
    qsizetype n = line.size();
    if (n > 0 && line.at(n - 1) == '\n')
        --n;
    if (n > 0 && line.at(n - 1) == '\r')
        --n;
    return line.left(n);
}

// Folded lines (a line beginning with a blank or a tab continues the one
// before) joined again; blank lines are left out.
QList<TIcalContentLine> icalUnfold(const QList<QByteArray> &physical)
{
    QList<TIcalContentLine> lines;
    for (int i = 0; i < physical.size(); ++i) {
        const QString text = QString::fromUtf8(icalLineWithoutEnd(physical.at(i)));
        if (!lines.isEmpty() && !text.isEmpty() && (text.at(0) == u' ' || text.at(0) == u'\t')) {
            lines.last().text += text.mid(1);
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        lines << TIcalContentLine{text, i + 1};
    }
    return lines;
}

bool icalNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

// The property name (upper case) and the value of a content line; false when
// the line has no name or no ':' after its parameters.
bool icalSplitContentLine(const QString &text, QString &name, QString &value)
{
    qsizetype i = 0;
    while (i < text.size() && icalNameChar(text.at(i)))
        ++i;
    if (i == 0 || i == text.size() || (text.at(i) != u':' && text.at(i) != u';'))
        return false;
    name = text.left(i).toUpper();
    bool quoted = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (c == u':' && !quoted) {
            value = text.mid(i + 1);
            return true;
        }
    }
    return false;
}

struct TIcalPropertyDeleter {
    void operator()(icalproperty *p) const { icalproperty_free(p); }
};
using TIcalPropertyPtr = std::unique_ptr<icalproperty, TIcalPropertyDeleter>;

// The local day-based value of a date or date-time property; false when the
// value is no date.
bool icalPropertyDate(icalproperty *prop, icaltimetype t, TDateTime &result)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return false;
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid())
        return false;
    if (icaltime_is_date(t)) {
        result = TDateTime::fromQDate(date);
        return true;
    }
    const QTime time(t.hour, t.minute, t.second);
    if (!time.isValid())
        return false;
    QDateTime value;
    if (icaltime_is_utc(t)) {
        value = QDateTime(date, time, QTimeZone::utc()).toLocalTime();
    } else {
        QTimeZone zone;
        if (icalparameter *tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER))
            zone = QTimeZone(QByteArray(icalparameter_get_tzid(tzid)));
        // A zone Qt does not know, or none, is taken as local wall-clock time.
        value = zone.isValid() ? QDateTime(date, time, zone).toLocalTime() : QDateTime(date, time);
    }
    result = TDateTime::fromQDateTime(value);
    return true;
}

// A whole number written as digits only (an optional sign), within the bounds.
bool icalWholeNumber(const QString &text, int low, int high, int &result)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    result = n;
    return true;
}

// What one VTODO entry holds before it becomes a task record.
struct TIcalTodoEntry {
    TKLTask task;
    bool priorityPresent = false;
    int priority = 0;
    QString status;
    QString klStatus;
    bool hasKey = false;
};

// A task file larger than this is refused before it is read.
constexpr qint64 kIcalMaxFileBytes = 32 * 1024 * 1024;

QString icalFaultText(const QString &fileName, int line, const QString &why)
{
    return QStringLiteral("Die Datei %1 ist fehlerhaft (Zeile %2): %3").arg(fileName).arg(line).arg(why);
}

// Takes one property line of an entry into the entry; false with the reason
// when its value cannot be read.
bool icalTakeProperty(TIcalTodoEntry &entry, const QString &name, const QString &value, const QString &text,
                      QString &why)
{
    TKLTask &t = entry.task;
    if (name == u"X-KL-TODO-NR") {
        // The first key set wins; an empty one counts as none.
        if (!entry.hasKey && !value.trimmed().isEmpty()) {
            t.todo_nr = value.trimmed();
            entry.hasKey = true;
        }
        return true;
    }
    if (name == u"X-KL-STATUS") {
        entry.klStatus = value.trimmed();
        return true;
    }
    if (name == u"X-KL-TOTALWORK" || name == u"X-KL-ACTUALWORK") {
        // Minutes; a value that is no whole number counts as 0.
        int minutes = 0;
        if (!icalWholeNumber(value, 0, 99999999, minutes))
            minutes = 0;
        (name == u"X-KL-TOTALWORK" ? t.TotalWork : t.ActualWork) = minutes;
        return true;
    }
    if (name == u"STATUS") {
        entry.status = value.trimmed().toUpper();
        return true;
    }
    if (name == u"PRIORITY") {
        if (!icalWholeNumber(value, 0, 9, entry.priority)) {
            why = QStringLiteral("PRIORITY muss eine Zahl von 0 bis 9 sein");
            return false;
        }
        entry.priorityPresent = true;
        return true;
    }
    if (name == u"PERCENT-COMPLETE") {
        if (!icalWholeNumber(value, 0, 100, t.PercentComplete)) {
            why = QStringLiteral("PERCENT-COMPLETE muss eine Zahl von 0 bis 100 sein");
            return false;
        }
        return true;
    }
    const bool isText = name == u"SUMMARY" || name == u"DESCRIPTION";
    const bool isDate = name == u"DTSTART" || name == u"DUE" || name == u"COMPLETED" || name == u"CREATED";
    if (!isText && !isDate)
        return true;
    const TIcalPropertyPtr prop(icalproperty_new_from_string(text.toUtf8().constData()));
    if (!prop) {
        why = isDate ? QStringLiteral("der Wert von %1 ist kein Datum").arg(name)
                     : QStringLiteral("der Wert von %1 ist ungültig").arg(name);
        return false;
    }
    if (name == u"SUMMARY") {
        t.subject = QString::fromUtf8(icalproperty_get_summary(prop.get()));
        return true;
    }
    if (name == u"DESCRIPTION") {
        t.body = QString::fromUtf8(icalproperty_get_description(prop.get()));
        return true;
    }
    icaltimetype time = icaltime_null_time();
    TDateTime *target = nullptr;
    if (name == u"DTSTART") {
        time = icalproperty_get_dtstart(prop.get());
        target = &t.StartDate;
    } else if (name == u"DUE") {
        time = icalproperty_get_due(prop.get());
        target = &t.DueDate;
    } else if (name == u"COMPLETED") {
        time = icalproperty_get_completed(prop.get());
        target = &t.DateCompleted;
    } else {
        time = icalproperty_get_created(prop.get());
        target = &t.CreationTime;
    }
    if (!icalPropertyDate(prop.get(), time, *target)) {
        why = QStringLiteral("der Wert von %1 ist kein Datum").arg(name);
        return false;
    }
    return true;
}

} // namespace

int KLTaskIcalImportance(int icalPriority, bool present)
{
    if (!present || icalPriority == 0 || icalPriority == 5)
        return 1;
    if (icalPriority >= 1 && icalPriority <= 4)
        return 2;
    if (icalPriority >= 6 && icalPriority <= 9)
        return 0;
    return 1;
}

int KLTaskIcalStatus(const QString &status, const QString &klStatus)
{
    const QString kl = klStatus.trimmed().toUpper();
    if (kl == u"WAITING" || kl == u"3")
        return 3;
    if (kl == u"DEFERRED" || kl == u"4")
        return 4;
    if (kl == u"0" || kl == u"1" || kl == u"2")
        return kl.toInt();
    const QString s = status.trimmed().toUpper();
    if (s == u"IN-PROCESS")
        return 1;
    if (s == u"COMPLETED")
        return 2;
    return 0;
}

bool TKLIcalTaskSource::Available(QString &why) const
{
    why.clear();
    return true;
}

bool TKLIcalTaskSource::ReadTasks(QList<TKLTask> &tasks, QString &error)
{
    tasks.clear();
    error.clear();
    m_bytes.clear();
    m_todoEndLines.clear();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(m_fileName, file.errorString());
        return false;
    }
    if (file.size() > kIcalMaxFileBytes) {
        error = QStringLiteral("Die Datei %1 ist zu groß für einen Aufgabenimport (mehr als %2 MB).")
                    .arg(m_fileName)
                    .arg(kIcalMaxFileBytes / (1024 * 1024));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A value libical cannot parse is a fault of the file, reported by line,
    // never the end of the program (builds of libical may make errors fatal).
    icalerror_set_errors_are_fatal(0);
    const QList<QByteArray> physical = icalPhysicalLines(bytes);
    const QList<TIcalContentLine> lines = icalUnfold(physical);

    QList<TKLTask> read;
    QList<int> endLines;
    QStringList open;   // the components around the current line, outermost first
    TIcalTodoEntry entry;
    bool inTodo = false;
    int todoDepth = 0;  // the depth of the entry's own component
    const auto fault = [&](int line, const QString &why) {
        error = icalFaultText(m_fileName, line, why);
        return false;
    };
    if (lines.isEmpty())
        return fault(1, QStringLiteral("die Datei ist leer"));
    for (const TIcalContentLine &cl : lines) {
        QString name;
        QString value;
        if (!icalSplitContentLine(cl.text, name, value))
            return fault(cl.line, QStringLiteral("die Zeile hat nicht die Form NAME:WERT"));
        if (name == u"BEGIN") {
            const QString component = value.trimmed().toUpper();
            if (component.isEmpty())
                return fault(cl.line, QStringLiteral("BEGIN ohne Namen"));
            if (open.isEmpty() && component != u"VCALENDAR")
                return fault(cl.line, QStringLiteral("die Datei beginnt nicht mit BEGIN:VCALENDAR"));
            open << component;
            if (component == u"VTODO" && open.size() == 2) {
                entry = TIcalTodoEntry();
                entry.task.sourceIndex = int(read.size());
                inTodo = true;
                todoDepth = 2;
            }
            continue;
        }
        if (name == u"END") {
            const QString component = value.trimmed().toUpper();
            if (open.isEmpty() || open.last() != component)
                return fault(cl.line, QStringLiteral("END:%1 passt zu keinem BEGIN").arg(component));
            if (inTodo && open.size() == todoDepth) {
                TKLTask task = entry.task;
                task.Importance = KLTaskIcalImportance(entry.priority, entry.priorityPresent);
                task.Status = KLTaskIcalStatus(entry.status, entry.klStatus);
                read << task;
                endLines << cl.line - 1;
                inTodo = false;
            }
            open.removeLast();
            continue;
        }
        if (open.isEmpty())
            return fault(cl.line, QStringLiteral("die Zeile steht außerhalb von BEGIN:VCALENDAR und END:VCALENDAR"));
        if (!inTodo || open.size() != todoDepth)
            continue;   // a property of the calendar or of a component inside the entry (an alarm)
        QString why;
        if (!icalTakeProperty(entry, name, value, cl.text, why))
            return fault(cl.line, why);
    }
    if (!open.isEmpty())
        return fault(lines.last().line, QStringLiteral("END:%1 fehlt").arg(open.last()));
    tasks = read;
    m_bytes = bytes;
    m_todoEndLines = endLines;
    return true;
}

bool TKLIcalTaskSource::WriteKeys(const QList<TKLTask> &tasks, QString &error)
{
    error.clear();
    const auto failed = [&](const QString &why) {
        error = QStringLiteral("Die neuen Schlüssel konnten nicht in die Datei %1 geschrieben werden: %2")
                    .arg(m_fileName, why);
        return false;
    };
    if (tasks.isEmpty())
        return true;
    // The key of each entry, by the entry's place; only GUID keys go into the file.
    QHash<int, QString> keyOf;
    for (const TKLTask &t : tasks) {
        if (t.sourceIndex < 0 || t.sourceIndex >= m_todoEndLines.size())
            return failed(QStringLiteral("die Aufgabe \"%1\" stammt nicht aus dieser Datei").arg(t.subject));
        if (!KLIsGuidKeyText(t.todo_nr))
            return failed(QStringLiteral("\"%1\" ist kein gültiger Schlüssel").arg(t.todo_nr));
        keyOf.insert(t.sourceIndex, t.todo_nr);
    }
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    if (file.readAll() != m_bytes)
        return failed(QStringLiteral("die Datei wurde nach dem Lesen geändert"));
    file.close();

    const QList<QByteArray> physical = icalPhysicalLines(m_bytes);
    const QByteArray fileEnd = m_bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QHash<int, int> entryAtLine;
    for (auto it = keyOf.cbegin(); it != keyOf.cend(); ++it)
        entryAtLine.insert(m_todoEndLines.at(it.key()), it.key());
    QByteArray out;
    out.reserve(m_bytes.size() + keyOf.size() * 60);
    QList<int> newEndLines = m_todoEndLines;
    int inserted = 0;
    QHash<int, int> shiftOfLine;   // old line -> lines inserted before it
    for (int i = 0; i < physical.size(); ++i) {
        const QByteArray &line = physical.at(i);
        const auto found = entryAtLine.constFind(i);
        if (found != entryAtLine.cend()) {
            QByteArray end = line.endsWith("\r\n") ? QByteArray("\r\n") : line.endsWith('\n') ? QByteArray("\n") : fileEnd;
            out += "X-KL-TODO-NR:" + keyOf.value(found.value()).toUtf8() + end;
            ++inserted;
        }
        shiftOfLine.insert(i, inserted);
        out += line;
    }
    const QString why = ReplaceFileKeepingAttributes(m_fileName, out, 0600);
    if (!why.isEmpty())
        return failed(why);
    for (int &endLine : newEndLines)
        endLine += shiftOfLine.value(endLine);
    m_bytes = out;
    m_todoEndLines = newEndLines;
    return true;
}

} // namespace kl
