#pragma once
// An xlsx workbook as openpyxl reads it (tests/src/ui/trees/export/xlsx_dump.py),
// independently of the writer: sheet names and every cell of the first sheet
// with its value, type and number format.

#include "kl_testlocations.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace kl::test {

// The system's Python, for which the Debian package installs openpyxl (a
// Python of the user's own may come first in the path and lack it).
inline QString pythonProgram()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

// The workbook as openpyxl reads it; an empty object (and a failure) when it cannot.
inline QJsonObject readXlsx(const QString &path)
{
    QProcess python;
    python.start(pythonProgram(),
                 {::kl::test::testsSourcePath("/src/ui/trees/export/xlsx_dump.py"), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "reading " << path.toStdString() << ": " << python.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace kl::test
