#include "kl_datalistrules.h"

#include "kl_sysutils.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace kl {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Compares two runs of digits by value, whatever their length.
int compareDigitRuns(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

const QCollator &germanCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

int chunkEnd(const QString &s, int from)
{
    const bool digits = isDigit(s.at(from));
    int i = from + 1;
    while (i < s.size() && isDigit(s.at(i)) == digits)
        ++i;
    return i;
}

int sign(double v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

int NaturalCompareText(const QString &x, const QString &y, const TFormatSettings &fs)
{
    if (x == y)
        return 0;
    TDateTime dx, dy;
    if (TryStrToDate(x, dx, fs) && TryStrToDate(y, dy, fs))
        return int(std::lround(dx.days() - dy.days()));
    int i = 0, j = 0;
    int result = 0;
    while (i < x.size() && j < y.size()) {
        const int ei = chunkEnd(x, i);
        const int ej = chunkEnd(y, j);
        const QStringView cx = QStringView(x).mid(i, ei - i);
        const QStringView cy = QStringView(y).mid(j, ej - j);
        if (isDigit(cx.front()) && isDigit(cy.front()))
            result = compareDigitRuns(cx, cy);
        else
            result = germanCollator().compare(cx, cy);
        if (result != 0)
            return result;
        i = ei;
        j = ej;
    }
    return result;
}

int CompareDateTexts(const QString &a, const QString &b, const TFormatSettings &fs)
{
    TDateTime da, db;
    if (!TryStrToDateTime(a, da, fs))
        da = TDateTime(0);
    if (!TryStrToDateTime(b, db, fs))
        db = TDateTime(0);
    return int(std::trunc(da.days() - db.days()));
}

int CompareListTexts(const QString &a, const QString &b, int imageA, int imageB, bool textAsDate, int direction,
                     const TFormatSettings &fs)
{
    int result;
    if (textAsDate) {
        result = CompareDateTexts(a, b, fs);
    } else {
        result = sign(NaturalCompareText(a, b, fs));
        if (result == 0)
            result = imageA - imageB;
    }
    return direction == 1 ? -result : result;
}

int ColumnClickDirection(int clickedColumn, int sortColumn, int columnDirection)
{
    return clickedColumn == sortColumn && columnDirection == 1 ? 0 : 1;
}

QString HtmlEscapeText(const QString &text)
{
    return text.toHtmlEscaped();
}

QString ListHtmlFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    QString base = fileName;
    if (!suffix.isEmpty() && !info.fileName().startsWith(u'.'))
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".html");
}

QStringList ListHtmlLines(const QString &listName, const QStringList &columns, const QList<QStringList> &rows,
                          bool center)
{
    QStringList lines{QStringLiteral("<html>"), QStringLiteral("<head>"),
                      QStringLiteral("<meta charset=\"utf-8\">"),
                      QStringLiteral("<title>HTML-Ansicht: ") + HtmlEscapeText(listName) + QStringLiteral("</title>"),
                      QStringLiteral("</head>"), QStringLiteral("<table border=\"1\" bordercolor=\"#000000\">"),
                      QStringLiteral("<tr>")};
    for (const QString &caption : columns) {
        const QString text = HtmlEscapeText(caption);
        lines << (center ? QStringLiteral("<td><b><center>") + text + QStringLiteral("</center></b></td>")
                         : QStringLiteral("<td><b>") + text + QStringLiteral("</b></td>"));
    }
    lines << QStringLiteral("</tr>");
    for (const QStringList &row : rows) {
        lines << QStringLiteral("<tr>");
        lines << QStringLiteral("<td>") + HtmlEscapeText(row.value(0)) + QStringLiteral("</td>");
        // The sub-item cells and the row's end share one line.
        QString line;
        for (int i = 1; i < row.size(); ++i)
            line += row.at(i).isEmpty() ? QStringLiteral("<td>-</td>")
                                        : QStringLiteral("<td>") + HtmlEscapeText(row.at(i)) + QStringLiteral("</td>");
        lines << line + QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>") << QStringLiteral("</html>");
    return lines;
}

bool WriteListHtmlFile(const QString &fileName, const QStringList &lines)
{
    const QFileInfo info(fileName);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace kl
