#pragma once
// Reading report output back with the tools of the system: poppler's
// pdfinfo, pdftotext and pdffonts, and LibreOffice's text conversion.

#include "kl_toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::report::test {

inline QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

inline QString run(const QString &program, const QStringList &args)
{
    const kl::test::ToolRun r = kl::test::runTool(program, args);
    EXPECT_EQ(r.code, 0) << qPrintable(program) << ": " << qPrintable(r.err);
    return r.out;
}

// The page's text laid out as on paper, or in the order it was drawn. The
// layout mode sets characters on a grid of columns and drops the narrow spaces
// of "1 / 3"; the drawn order keeps them.
inline QString pdfPageText(const QString &file, int page, bool layout = true)
{
    return run(tool("pdftotext"), {layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), QStringLiteral("-f"),
                                   QString::number(page), QStringLiteral("-l"), QString::number(page), file,
                                   QStringLiteral("-")});
}

// One cell's text on a page that pdftotext -layout laid out: from where
// `start` stands on its line up to the next column (three blanks or more),
// then the lines below that go on at that place with nothing left of it
// (the text wrapped in its cell), joined by blanks. Empty when `start` is
// not on the page. What is cut at the paper's edge is missing here too.
inline QString layoutCellText(const QString &pageText, const QString &start)
{
    static const QRegularExpression columnGap(QStringLiteral(" {3,}"));
    const auto upToGap = [](const QString &text) {
        const qsizetype gap = text.indexOf(columnGap);
        return (gap < 0 ? text : text.left(gap)).trimmed();
    };
    const QStringList lines = pageText.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype x = lines[i].indexOf(start);
        if (x < 0)
            continue;
        QStringList parts{upToGap(lines[i].mid(x))};
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            const QString &line = lines[j];
            // the layout's grid may set a wrapped line one place off
            const qsizetype from = std::max<qsizetype>(0, x - 1);
            if (line.size() <= from || !line.left(from).trimmed().isEmpty())
                break;
            const QString next = upToGap(line.mid(from));
            if (next.isEmpty() || line.indexOf(next) > x + 1)
                break;
            parts << next;
        }
        return parts.join(u' ');
    }
    return QString();
}

// The number of pages pdfinfo counts (-1 when it says none).
inline int pdfPageCount(const QString &file)
{
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+)\n)"));
    const QRegularExpressionMatch match = pages.match(run(tool("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The lines of pdffonts naming Liberation Sans.
inline QStringList pdfLiberationFonts(const QString &file)
{
    return run(tool("pdffonts"), {file}).split(u'\n').filter(QStringLiteral("LiberationSans"));
}

// True when the pdffonts line says: embedded, with a Unicode map
// (name type encoding emb sub uni ...).
inline bool fontEmbeddedWithUnicode(const QString &pdffontsLine)
{
    static const QRegularExpression embedded(QStringLiteral(R"(\s+yes\s+(yes|no)\s+yes\s+)"));
    return pdffontsLine.contains(embedded);
}

// The rows "Zeile n" in the order the text lists them.
inline QList<int> rowsInOrder(const QString &text)
{
    QList<int> rows;
    static const QRegularExpression row(QStringLiteral(R"(Zeile (\d+))"));
    for (auto it = row.globalMatch(text); it.hasNext();)
        rows.append(it.next().captured(1).toInt());
    return rows;
}

inline QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out.append(i);
    return out;
}

// LibreOffice's plain text (UTF-8) of the document, converted in workDir
// with a profile of its own there; empty when the conversion gave nothing.
// The file as LibreOffice converts it (filter: "txt:Text (encoded):UTF8",
// "pdf", ...) into workDir: the path of the converted file, empty when none
// came out.
inline QString libreOfficeConvert(const QString &file, const QString &workDir, const QString &filter)
{
    const QDir dir(workDir);
    const QString out = dir.filePath(QStringLiteral("converted"));
    QDir().mkpath(out);
    kl::test::runTool(tool("soffice"),
                      {QStringLiteral("--headless"),
                       QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                       QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out, file},
                      {}, 180000);
    const QString converted = QDir(out).filePath(QFileInfo(file).completeBaseName() + u'.' + filter.section(u':', 0, 0));
    return QFile::exists(converted) ? converted : QString();
}

inline QString libreOfficeText(const QString &file, const QString &workDir)
{
    QFile txt(libreOfficeConvert(file, workDir, QStringLiteral("txt:Text (encoded):UTF8")));
    if (!txt.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(txt.readAll());
}

} // namespace kl::report::test
