// The report folder as the template-based prints see it: names to files, the
// program's own copies, the copy offer of a read-only folder, the save
// question of the design mode and the switched-off optional columns.

#include "kl_templatefolder.h"

#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "readonlyfolder.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using namespace kl::report;

namespace {

// Lays out a program folder with its "Reports" folder and, apart from both, a report folder under
// a private home. Tests put templates into these and check which one is found, copied or saved;
// the notifier supplies the answers to questions and records their texts.
class TemplateFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(programFolder() + QStringLiteral("/Reports"));
        QDir().mkpath(reportFolder());
        // The program path set below names this file, so it points to something that exists.
        kl::test::writeFile(programFolder() + QStringLiteral("/vantrel"), QByteArray());
        KLSysConfiguration()->ReportPath = reportFolder();
    }
    // The single-user switch is not held by a member of the fixture, so it is put back here;
    // otherwise a test that turns it on would change the next one.
    void TearDown() override { KLSetSingleUser(false); }

    QString programFolder() const { return home.root() + QStringLiteral("/opt/vantrel"); }
    QString shippedFolder() const { return programFolder() + QStringLiteral("/Reports"); }
    QString reportFolder() const { return home.root() + QStringLiteral("/berichte"); }
    QString documentsFolder() const { return GetAppDocumentsDir(); }
    static void put(const QString &folder, const QString &file, const QByteArray &content = "<klreport/>")
    {
        kl::test::writeFile(QDir(folder).filePath(file), content);
    }
    // A missing or unreadable file reads as empty, like a file without content. The tests
    // therefore compare against texts that are not empty.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Must stay ahead of program, whose initializer calls home.root(): members are built in the
    // order they are declared.
    kl::test::TestHome home;
    ScopedProgramFilePath program{home.root() + QStringLiteral("/opt/vantrel/vantrel")};
    ScopedKLConfig config;
    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

// The search goes through the report folder, the program's "Reports" folder and the program
// folder, in that order. KLBASE.klr lies in the first two, and the report folder's file wins.
TEST_F(TemplateFolder, NamesBecomeTemplateFilesOfTheReportFolderOrTheProgramsCopy)
{
    put(reportFolder(), QStringLiteral("KLBASE.klr"));
    put(reportFolder(), QStringLiteral("Rechnung.klr"));
    put(shippedFolder(), QStringLiteral("KLBASE.klr"));
    put(shippedFolder(), QStringLiteral("KLBASE_DESIGN_1.klr"));
    put(programFolder(), QStringLiteral("Alt.klr"));
    const QString R = reportFolder() + u'/';
    const QString S = shippedFolder() + u'/';
    const QString P = programFolder() + u'/';
    // The default counts when the name is empty. Of a given name just the base is used:
    // "/irgendwo/anders/Rechnung.fr3" loses its folder and its extension and becomes Rechnung.klr
    // in the report folder.
    struct Case {
        QString name, defaultName, expected;
    } cases[] = {
        {QString(), QStringLiteral("KLBASE.klr"), R + QStringLiteral("KLBASE.klr")},
        {QStringLiteral("Rechnung.pdf"), QStringLiteral("KLBASE.klr"), R + QStringLiteral("Rechnung.klr")},
        {QStringLiteral("Rechnung"), QString(), R + QStringLiteral("Rechnung.klr")},
        {QStringLiteral("/irgendwo/anders/Rechnung.fr3"), QString(), R + QStringLiteral("Rechnung.klr")},
        // only the program has it: its "Reports" folder, then the program folder
        {QStringLiteral("KLBASE_DESIGN_1"), QString(), S + QStringLiteral("KLBASE_DESIGN_1.klr")},
        {QStringLiteral("Alt"), QString(), P + QStringLiteral("Alt.klr")},
        // nowhere: not found
        {QStringLiteral("KL_REMINDER"), QString(), QString()},
        {QString(), QStringLiteral("KL_REMINDER.klr"), QString()},
        {QString(), QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportFindTemplate(c.name, c.defaultName), c.expected) << c.name.toStdString();
    // A failed search is reported by the empty result alone, without a message.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// The same file lies in both folders, so the returned path shows which of them was searched.
TEST_F(TemplateFolder, AGivenFolderIsSearchedInsteadOfTheReportFolder)
{
    const QString own = home.root() + QStringLiteral("/eigene");
    put(own, QStringLiteral("KL_QUOTE.klr"));
    put(reportFolder(), QStringLiteral("KL_QUOTE.klr"));
    EXPECT_EQ(ReportFindTemplate(QStringLiteral("KL_QUOTE"), QString(), own), own + QStringLiteral("/KL_QUOTE.klr"));
}

// The whole name is compared without regard to case; "einfach2" shows that a matching beginning is
// not enough.
TEST_F(TemplateFolder, SimpleTemplateNames)
{
    for (const char *name : {"einfach", "Einfach", "SIMPLE", "simple"})
        EXPECT_TRUE(KLIsSimpleTemplateName(QString::fromLatin1(name))) << name;
    for (const char *name : {"", "KLBASE", "einfach2"})
        EXPECT_FALSE(KLIsSimpleTemplateName(QString::fromLatin1(name))) << name;
}

TEST_F(TemplateFolder, AWritableFolderIsUsedWithoutAQuestion)
{
    // Single-user mode is the one in which a read-only folder leads to the question, so the
    // silence here comes from the folder being writable.
    KLSetSingleUser(true);
    put(reportFolder(), QStringLiteral("KLBASE.klr"));
    QString file = ReportFindTemplate(QString(), QStringLiteral("KLBASE.klr"));
    EXPECT_TRUE(ReportCheckTemplateWriteAccess(nullptr, file));
    EXPECT_EQ(file, reportFolder() + QStringLiteral("/KLBASE.klr"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// A read-only report folder holding the templates; the program's documents
// folder is where a copy goes.
class ReadOnlyTemplateFolder : public TemplateFolder {
protected:
    void SetUp() override
    {
        TemplateFolder::SetUp();
        // Each file's content carries its own name, for example "original KLBASE.klr", so that a
        // copy filled from the wrong source is noticed. Writing has to come before the mount,
        // after which the folder refuses it.
        for (const QString &file : KLReportFolderTemplateFiles())
            put(reportFolder(), file, "original " + file.toUtf8());
        locked = std::make_unique<kl::test::ReadOnlyFolder>(reportFolder());
        // googletest does not run the test body after a skip in SetUp, but it still calls
        // TearDown, which copes with a mount that did not succeed.
        if (!locked->mounted())
            GTEST_SKIP() << "no read-only bind mount here";
    }
    void TearDown() override
    {
        // The mount ends first, because a folder that is still a mount point cannot be removed.
        locked.reset();
        TemplateFolder::TearDown();
    }
    // The expected text in full, with its bare carriage returns; the comparison is exact, so a
    // changed line break fails as well.
    QString question() const
    {
        return QStringLiteral("Sie haben keine Schreibrechte auf den Ordner\r\r\"%1\".\r\rWollen Sie das "
                              "Reportsverzeichnis in den Ordner \"Eigene Dateien\" kopieren?")
            .arg(reportFolder());
    }
    // Held by pointer so that a test can end the mount early and write to the folder again.
    std::unique_ptr<kl::test::ReadOnlyFolder> locked;
};

// One "yes" has three effects: the templates are copied to the documents folder, the configured
// report path moves there, and the caller's file variable is rewritten to the copy.
TEST_F(ReadOnlyTemplateFolder, SingleUserYesCopiesTheTemplatesAndStoresTheReportPath)
{
    KLSetSingleUser(true);
    notifier->answers = {mrYes};
    QString file = ReportFindTemplate(QStringLiteral("KL_INVOICE"), QString());
    ASSERT_EQ(file, reportFolder() + QStringLiteral("/KL_INVOICE.klr"));

    EXPECT_TRUE(ReportCheckTemplateWriteAccess(nullptr, file));

    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, question());
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Keine Schreibrechte"));
    EXPECT_EQ(notifier->messages.at(0).icon, QStringLiteral("icoCopy"));
    EXPECT_EQ(file, documentsFolder() + QStringLiteral("/KL_INVOICE.klr"));
    EXPECT_EQ(KLSysConfiguration()->ReportPath, documentsFolder());
    // The whole set is compared, not just the invoice asked for, since the new report path has to
    // serve the other prints too.
    for (const QString &name : KLReportFolderTemplateFiles())
        EXPECT_EQ(read(documentsFolder() + u'/' + name), "original " + name.toUtf8()) << name.toStdString();
}

// The first "yes" creates the copies. One is then edited and another deleted, so the second "yes"
// meets both a file it must keep and one it must restore.
TEST_F(ReadOnlyTemplateFolder, ASecondYesOverwritesNothing)
{
    KLSetSingleUser(true);
    notifier->answers = {mrYes};
    QString first = reportFolder() + QStringLiteral("/KLBASE.klr");
    ASSERT_TRUE(ReportCheckTemplateWriteAccess(nullptr, first));
    put(documentsFolder(), QStringLiteral("KLBASE.klr"), "changed since");
    QFile::remove(documentsFolder() + QStringLiteral("/KL_QUOTE.klr"));

    // the setting still names the read-only folder (another workstation's copy)
    KLSysConfiguration()->ReportPath = reportFolder();
    notifier->answers = {mrYes};
    QString second = reportFolder() + QStringLiteral("/KLBASE.klr");
    EXPECT_TRUE(ReportCheckTemplateWriteAccess(nullptr, second));

    // The messages are not cleared in between, so two means one question for each call.
    EXPECT_EQ(notifier->messages.size(), 2);
    // The variable was rewritten to the copy in the documents folder, and the edited text there
    // has survived.
    EXPECT_EQ(read(second), "changed since");
    EXPECT_EQ(read(documentsFolder() + QStringLiteral("/KL_QUOTE.klr")), "original KL_QUOTE.klr")
        << "what is missing is copied again";
}

// Both ways to end without a copy: the user declines, or multi-user mode does not ask at all. The
// result is false, and path, setting and documents folder stay as they were.
TEST_F(ReadOnlyTemplateFolder, NoOrMultiUserKeepsTheReadOnlyTemplate)
{
    struct Case {
        const char *name;
        bool singleUser;
        QList<int> answers;
        int questions;
    } cases[] = {
        {"single user, no", true, {mrNo}, 1},
        {"multi user", false, {}, 0},
    };
    for (const Case &c : cases) {
        // Both cases share one fixture and one mount, so the messages of the first must not count
        // for the second.
        notifier->messages.clear();
        KLSetSingleUser(c.singleUser);
        notifier->answers = c.answers;
        QString file = reportFolder() + QStringLiteral("/KLBASE.klr");
        EXPECT_FALSE(ReportCheckTemplateWriteAccess(nullptr, file)) << c.name;
        EXPECT_EQ(file, reportFolder() + QStringLiteral("/KLBASE.klr")) << c.name;
        EXPECT_EQ(notifier->messages.size(), c.questions) << c.name;
        EXPECT_EQ(KLSysConfiguration()->ReportPath, reportFolder()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(documentsFolder() + QStringLiteral("/KLBASE.klr"))) << c.name;
    }
}

// The template is found in the program's folder while the report folder is writable, so the
// question has to go by where the file lies, not by the configured path.
TEST_F(ReadOnlyTemplateFolder, AProgramCopyInAReadOnlyFolderNamesThatFolder)
{
    // The program's "Reports" folder locked, the report folder without the file.
    locked.reset();
    // Possible just because the mount on the report folder was ended before; on the read-only
    // folder the removal would fail.
    QFile::remove(reportFolder() + QStringLiteral("/KL_REMINDER.klr"));
    put(shippedFolder(), QStringLiteral("KL_REMINDER.klr"), "shipped");
    // A local object: its destructor ends the mount when the test body is left, also after a
    // failed assertion and before TearDown runs.
    const kl::test::ReadOnlyFolder shippedLocked(shippedFolder());
    ASSERT_TRUE(shippedLocked.mounted());
    KLSetSingleUser(true);
    notifier->answers = {mrYes};
    QString file = ReportFindTemplate(QStringLiteral("KL_REMINDER"), QString());
    ASSERT_EQ(file, shippedFolder() + QStringLiteral("/KL_REMINDER.klr"));

    EXPECT_TRUE(ReportCheckTemplateWriteAccess(nullptr, file));

    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.at(0).text.contains(u'"' + shippedFolder() + u'"'));
    EXPECT_EQ(read(file), "shipped");
    // The remaining templates are copied along from the report folder: the text "original" was
    // written there and not in the program's folder.
    EXPECT_EQ(read(documentsFolder() + QStringLiteral("/KLBASE.klr")), "original KLBASE.klr");
}

// The fixture sets up no user with this right, so the check has to refuse and say so exactly once.
TEST_F(TemplateFolder, WithoutTheRightTheUserIsToldAndFalse)
{
    EXPECT_FALSE(KLCheckEditReportTemplatesRight(nullptr));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, QStringLiteral("Sie haben keine Rechte um die Druckvorlagen zu bearbeiten."));
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Rechtesystem"));
}

TEST_F(TemplateFolder, TheSaveQuestionNamesTheFileAndCarriesTheKey)
{
    const QString key = QStringLiteral("{CD9E1422-97AC-42DB-9573-4123451CF10B}");
    // The message must be the same for both answers; just the return value differs, true for "yes"
    // and false for "no". The path appears as text, and no such file is created for it.
    for (int answer : {mrYes, mrNo}) {
        notifier->messages.clear();
        notifier->answers = {answer};
        EXPECT_EQ(ReportAskSaveChanges(nullptr, QStringLiteral("/r/KL_REMINDER.klr"), key), answer == mrYes);
        ASSERT_EQ(notifier->messages.size(), 1);
        const TNotification &m = notifier->messages.at(0);
        EXPECT_EQ(m.text, QStringLiteral("Der Report\r\n\r\n\"/r/KL_REMINDER.klr\"\r\n\r\nwurde geändert.\r\n\r\n"
                                         "Wollen Sie die Änderungen speichern?"));
        EXPECT_EQ(m.caption, QStringLiteral("Änderungen speichern"));
        EXPECT_EQ(m.icon, QStringLiteral("icoSave"));
        EXPECT_EQ(m.dontAskAgainKey, key);
    }
}

// An unchanged report is not saved and raises no question; a changed one is written after "yes"
// and left alone after "no".
TEST_F(TemplateFolder, AChangedReportIsSavedOnlyAfterYes)
{
    const QString key = QStringLiteral("{3987D068-8C6D-4B0C-AEE9-9E472313C91B}");
    const QString file = reportFolder() + QStringLiteral("/KL_QUOTE.klr");
    TKLReport changed;
    changed.addPage(QStringLiteral("Page1"))->tag = 7;
    struct Case {
        const char *name;
        bool modified;
        QList<int> answers;
        int questions;
        bool saved;
    } cases[] = {
        {"unchanged", false, {}, 0, false},
        {"changed, no", true, {mrNo}, 1, false},
        {"changed, yes", true, {mrYes}, 1, true},
    };
    for (const Case &c : cases) {
        // This text is not a report, so loading the file below succeeds only if the save has
        // replaced it. It is written anew for each case to keep the cases independent.
        put(reportFolder(), QStringLiteral("KL_QUOTE.klr"), "before");
        notifier->messages.clear();
        notifier->answers = c.answers;
        // Filled beforehand to show that an old error text is cleared on every path, even when
        // nothing is saved.
        QString error = QStringLiteral("old");
        EXPECT_EQ(ReportSaveChangedTemplate(nullptr, changed, file, c.modified, key, &error), c.saved) << c.name;
        EXPECT_TRUE(error.isEmpty()) << c.name;
        EXPECT_EQ(notifier->messages.size(), c.questions) << c.name;
        TKLReport reread;
        EXPECT_EQ(KLReportLoadFromFile(reread, file), c.saved) << c.name;
        if (c.saved) {
            // The tag 7 comes from the report in memory, which shows that this very report was
            // written.
            EXPECT_EQ(reread.FindPage(QStringLiteral("Page1"))->tag, 7);
        }
    }
}

// The user agrees, but the folder refuses the write. The error text has to name the file, and the
// old content must still be there in full.
TEST_F(ReadOnlyTemplateFolder, AFailedSaveSaysWhy)
{
    notifier->answers = {mrYes};
    TKLReport changed;
    changed.addPage(QStringLiteral("Page1"));
    QString error;
    EXPECT_FALSE(ReportSaveChangedTemplate(nullptr, changed, reportFolder() + QStringLiteral("/KLBASE.klr"), true,
                                           QString(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("KLBASE.klr"))) << error.toStdString();
    EXPECT_EQ(read(reportFolder() + QStringLiteral("/KLBASE.klr")), "original KLBASE.klr");
}

// ---- optional columns

const QString kPriceScript = QStringLiteral("procedure MasterDataOnBeforePrint\n"
                                            "memPrice.Visible := true\n"
                                            "//memPriceCol.Left := 1\n"
                                            "memPriceSum.Width := 2\n"
                                            "memFillerPrice.Visible := false\n"
                                            "end\n");

// A document with a price column: header, cell, filler and a sum beside it.
void buildPriceReport(TKLReport &report)
{
    // The column "Price" consists of memPrice, memPriceCol and memFillerPrice. The sum memPriceSum
    // merely begins alike, and the item column is unrelated; both must outlast the removal.
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *header = page->addBand(TKLBandType::PageHeader, QStringLiteral("PageHeader"));
    header->height = 20;
    TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    data->height = 20;
    // A fixed number of rows lets the band print without a data set.
    data->rowCount = 2;
    // Ties the script to the band, so preparing the report runs the procedure whose lines the
    // removal edits.
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    const auto memo = [](TKLBand *band, const char *name, const char *text) {
        TKLMemo *m = band->add<TKLMemo>();
        m->name = QString::fromLatin1(name);
        m->text = QString::fromLatin1(text);
        m->width = 80;
        m->height = 18;
    };
    memo(header, "memPriceCol", "Preis");
    memo(header, "memItemCol", "Artikel");
    memo(data, "memPrice", "12,00");
    memo(data, "memFillerPrice", "");
    memo(data, "memPriceSum", "24,00");
    memo(data, "memItem", "Schraube");
    report.script = kPriceScript;
}

TEST(RemoveHiddenReportColumn, OffUnlessTheVariableSaysOtherwise)
{
    // The script expected after the removal: lines that use a removed object become comments, a
    // line that already was one gets no second mark, and the line of memPriceSum stays active
    // because whole names are compared.
    const QString commented = QStringLiteral("procedure MasterDataOnBeforePrint\n"
                                             "// memPrice.Visible := true\n"
                                             "//memPriceCol.Left := 1\n"
                                             "memPriceSum.Width := 2\n"
                                             "// memFillerPrice.Visible := false\n"
                                             "end\n");
    // The column goes when the variable is missing or holds "false" in upper or lower case. Other
    // values keep it, even "nein" or an empty one, which is why hasVariable tells a missing
    // variable from an empty value.
    struct Case {
        const char *name;
        bool hasVariable;
        QString value;
        bool removed;
    } cases[] = {
        {"no variable", false, QString(), true},
        {"FALSE", true, QStringLiteral("FALSE"), true},
        {"false", true, QStringLiteral("false"), true},
        {"empty", true, QString(), false},
        {"true", true, QStringLiteral("true"), false},
        {"other", true, QStringLiteral("nein"), false},
    };
    for (const Case &c : cases) {
        TKLReport report;
        buildPriceReport(report);
        if (c.hasVariable)
            report.SetVariable(QStringLiteral("memPriceCol_Visible"), c.value);

        // The name is passed without its prefix "mem"; the variable above is named after the
        // column's header, memPriceCol.
        RemoveHiddenReportColumn(report, QStringLiteral("Price"));

        for (const char *name : {"memPrice", "memPriceCol", "memFillerPrice"})
            EXPECT_EQ(report.FindObject(QString::fromLatin1(name)) == nullptr, c.removed) << c.name << " " << name;
        EXPECT_NE(report.FindObject(QStringLiteral("memPriceSum")), nullptr) << c.name;
        EXPECT_NE(report.FindObject(QStringLiteral("memItem")), nullptr) << c.name;
        EXPECT_EQ(report.script, c.removed ? commented : kPriceScript) << c.name;

        QString error;
        // A script line still using a removed object would be a leftover, so the edited report is
        // checked and also prepared, which runs the script.
        EXPECT_TRUE(KLReportCheck(report, &error)) << c.name << ": " << error.toStdString();
        TKLReportEngine engine(report);
        EXPECT_TRUE(engine.Prepare(&error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(engine.Prepared().pages.size(), 1) << c.name;
    }
}

// The data cell decides: the variable is missing, which would normally remove the column, but
// without memPrice the header, the filler and the script are left alone.
TEST(RemoveHiddenReportColumn, WithoutTheCellNothingChanges)
{
    TKLReport report;
    buildPriceReport(report);
    TKLReportObject *cell = report.FindObject(QStringLiteral("memPrice"));
    cell->band->remove(cell);
    // Replaces the script with one that does not mention the missing cell, while its line for the
    // header would be commented out if a removal took place.
    report.script = QStringLiteral("procedure MasterDataOnBeforePrint\nmemPriceCol.Visible := true\nend\n");

    RemoveHiddenReportColumn(report, QStringLiteral("Price"));

    EXPECT_NE(report.FindObject(QStringLiteral("memPriceCol")), nullptr);
    EXPECT_NE(report.FindObject(QStringLiteral("memFillerPrice")), nullptr);
    EXPECT_EQ(report.script, QStringLiteral("procedure MasterDataOnBeforePrint\nmemPriceCol.Visible := true\nend\n"));
}

// "price" finds memPriceCol, and the script's MEMPRICECOL counts as a use of it. The comment mark
// goes before the indentation, so two leading spaces become "//" and three spaces, and the line
// ends stay CR LF.
TEST(RemoveHiddenReportColumn, NamesAndScriptUsesIgnoreCase)
{
    TKLReport report;
    buildPriceReport(report);
    report.script = QStringLiteral("procedure MasterDataOnBeforePrint\r\n"
                                   "  MEMPRICECOL.Visible := false\r\n"
                                   "memitem.Visible := true\r\n"
                                   "end\r\n");
    RemoveHiddenReportColumn(report, QStringLiteral("price"));
    EXPECT_EQ(report.FindObject(QStringLiteral("memPriceCol")), nullptr);
    EXPECT_EQ(report.script, QStringLiteral("procedure MasterDataOnBeforePrint\r\n"
                                            "//   MEMPRICECOL.Visible := false\r\n"
                                            "memitem.Visible := true\r\n"
                                            "end\r\n"));
}

} // namespace
