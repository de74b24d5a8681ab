// The mode of an exported file: a new Excel or CSV export is its owner's
// alone (0600) under any umask, since it holds personal data; an export that
// replaces a file keeps that file's mode. Also for an ordinary user (CI runs
// the tests as root, whose access does not follow the mode bits).
#include "exporttestkit.h"

#include "kl_scopedumask.h"
#include "kl_unprivileged.h"

#include <sys/stat.h>

using namespace kl;
using namespace kl::test;

namespace {

enum class Kind { Csv, Xlsx };

struct ModeCase {
    const char *name;
    Kind kind;
    mode_t umask;
    int oldMode;   // the mode of the file the export replaces; -1: there is none
    mode_t expected;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.name; }


class ExportFileMode : public ExportTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    // Exports the time list as "Zeiten.csv" or "Zeiten.xlsx" into the test's folder.
    bool exportList(Kind kind, const QString &fileName)
    {
        TKLExportOptions options;
        TKLExportRows rows;
        timeList(options, rows);
        QString chosen = fileName;
        if (kind == Kind::Csv)
            return ExportRowsToCSV(nullptr, rows, QString(), chosen, QStringLiteral(";"), true, false, true);
        return ExportRowsWithOptions(nullptr, QStringLiteral("times"), options, chosen, true, rows)
               && chosen == fileName;
    }

    QString target(Kind kind) const
    {
        return path(kind == Kind::Csv ? QStringLiteral("Zeiten.csv") : QStringLiteral("Zeiten.xlsx"));
    }
};

mode_t modeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(07777);
}

// The file of an earlier export with the given mode.
void oldFile(const QString &file, mode_t mode)
{
    writeBytes(file, QByteArray("alt"));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
}

TEST_P(ExportFileMode, NewFilesAreTheOwnersAndReplacedFilesKeepTheirMode)
{
    const ModeCase &c = GetParam();
    const QString file = target(c.kind);
    if (c.oldMode >= 0)
        oldFile(file, mode_t(c.oldMode));
    const ScopedUmask mask(c.umask);
    ASSERT_TRUE(exportList(c.kind, file));
    EXPECT_NE(fileBytes(file), QByteArray("alt"));
    EXPECT_EQ(modeOf(file), c.expected) << std::oct << modeOf(file);
    EXPECT_EQ(folderEntries().size(), 1) << folderEntries().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFileMode,
    ::testing::Values(ModeCase{"CsvNewUmask022", Kind::Csv, 022, -1, 0600},
                      ModeCase{"CsvNewUmask077", Kind::Csv, 077, -1, 0600},
                      ModeCase{"XlsxNewUmask022", Kind::Xlsx, 022, -1, 0600},
                      ModeCase{"XlsxNewUmask077", Kind::Xlsx, 077, -1, 0600},
                      ModeCase{"CsvReplacedSharedUmask077", Kind::Csv, 077, 0644, 0644},
                      ModeCase{"CsvReplacedGroupUmask022", Kind::Csv, 022, 0640, 0640},
                      ModeCase{"CsvReplacedPrivateUmask022", Kind::Csv, 022, 0600, 0600},
                      ModeCase{"XlsxReplacedSharedUmask077", Kind::Xlsx, 077, 0644, 0644},
                      ModeCase{"XlsxReplacedGroupUmask022", Kind::Xlsx, 022, 0640, 0640},
                      ModeCase{"XlsxReplacedReadOnlyUmask022", Kind::Xlsx, 022, 0444, 0444},
                      ModeCase{"CsvReplacedOthersOnlyUmask077", Kind::Csv, 077, 0604, 0604}),
    [](const ::testing::TestParamInfo<ModeCase> &info) { return std::string(info.param.name); });

// The same for an ordinary user in a folder of its own: a new export is 0600,
// a replaced group-readable one stays 0640.
TEST_F(ExportTest, AnOrdinaryUsersExportsGetTheSameModes)
{
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), UnprivilegedUid(), UnprivilegedGid()), 0);
    QString fresh = path(QStringLiteral("neu.csv"));
    QString replaced = path(QStringLiteral("alt.csv"));
    const int code = RunUnprivileged([&] {
        const ScopedUmask mask(022);
        TKLExportRows rows;
        rows.AddField(QStringLiteral("name"), QMetaType::QString);
        rows.AddRow({QStringLiteral("Müller")});
        if (!ExportRowsToCSV(nullptr, rows, QString(), fresh, QStringLiteral(";"), true, false, true))
            return 1;
        if (modeOf(fresh) != 0600)
            return 2;
        QFile old(replaced);
        if (!old.open(QIODevice::WriteOnly) || old.write("alt") != 3)
            return 3;
        old.close();
        if (::chmod(QFile::encodeName(replaced).constData(), 0640) != 0)
            return 4;
        rows.First();
        if (!ExportRowsToCSV(nullptr, rows, QString(), replaced, QStringLiteral(";"), true, false, true))
            return 5;
        if (modeOf(replaced) != 0640)
            return 6;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

} // namespace
