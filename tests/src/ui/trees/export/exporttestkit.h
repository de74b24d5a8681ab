#pragma once
// What the export tests share: a folder of their own, a recording notifier,
// the workbook read back by openpyxl (xlsx_dump.py) and the rows of the time
// list the acceptance export writes.

#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_testlocations.h"
#include "kl_testsupport.h"
#include "kl_xlsxreader.h"
#include "projecttotals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

inline QJsonObject cell(const QJsonObject &book, const char *name)
{
    return book.value(QStringLiteral("cells")).toObject().value(QString::fromLatin1(name)).toObject();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A progress window that the user cancels once `afterSteps` records were reported.
class CancelingProgress : public TKLHeadlessProgressWindow {
public:
    explicit CancelingProgress(int afterSteps) : m_after(afterSteps) {}
    void SetPosition(int position) override
    {
        TKLHeadlessProgressWindow::SetPosition(position);
        if (position >= m_after)
            Cancel();
    }

private:
    int m_after;
};

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        notifier = std::make_shared<RecordingNotifier>();
        scopedNotifier = std::make_unique<ScopedNotifier>(notifier);
    }
    void TearDown() override
    {
        SetExportProgressFactory({});
        scopedNotifier.reset();
    }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // The names in the folder, hidden ones too.
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The time list of the acceptance: the options (name, minutes, price,
    // date, a key column and a visible column the rows lack) and its three rows.
    void timeList(TKLExportOptions &options, TKLExportRows &rows)
    {
        options.exportpath = dir.path() + u'/';
        options.exportfilename = QStringLiteral("Zeiten");
        options.exporttitle = QStringLiteral("Zeiten");
        options.exportobject = kleoTimes;
        options.AddColumn(QStringLiteral("client_nr"), QStringLiteral("Kunde"), true, false, 0, klftString);
        options.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 20, klftString);
        options.AddColumn(QStringLiteral("minutes"), QStringLiteral("Dauer"), true, false, 8, klftHours);
        options.AddColumn(QStringLiteral("price"), QStringLiteral("Preis"), true, true, 10, klftCurrency);
        options.AddColumn(QStringLiteral("date_created"), QStringLiteral("Erstellt"), true, false, 10, klftDatetime);
        options.AddColumn(QStringLiteral("nothere"), QStringLiteral("Fehlt"), true, false, 10, klftString);
        rows.AddField(QStringLiteral("client_nr"), QMetaType::QString);
        rows.AddField(QStringLiteral("name"), QMetaType::QString);
        rows.AddField(QStringLiteral("minutes"), QMetaType::Int);
        rows.AddField(QStringLiteral("price"), QMetaType::Double);
        rows.AddField(QStringLiteral("date_created"), QMetaType::QDateTime);
        const QString key = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        rows.AddRow({key, QStringLiteral("Müller"), 605, 12.5, QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
        rows.AddRow({key, QStringLiteral("A\r\nB"), -75, 0.0, QDateTime(QDate(2024, 3, 1), QTime(8, 30))});
        rows.AddRow({key, QStringLiteral("X"), 0, 7.25, QVariant()});
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scopedNotifier;
};

} // namespace kl::test
