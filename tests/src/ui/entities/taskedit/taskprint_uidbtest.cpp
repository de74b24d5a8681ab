// The prints of one task and one note on SQLite (the database of
// taskprint_dbfixture.h), read back from the PDF with pdftotext: the
// estimated minutes as hours and minutes (90, 45, 60; 0 hides the line),
// the priority's caption, the dates only where the task has them, the
// description below the card (a plain-text one as text, its brackets
// untouched), the dialog's title and file name; an empty key prints nothing,
// and so does a user without "Aufgaben ansehen";
// with TodoPrintQRCode the header's QR code reads the task key (the page
// rendered by pdftoppm, read by zbarimg). The note prints its subject,
// contact, date and text.

#include "../taskeditrules/taskprint_dbfixture.h"

#include "../../../reports/engine/reportpdftools.h"

#include "configuration.h"
#include "kl_testrights.h"
#include "rights.h"
#include "tasktreetypes.h"
#include "kl_pickerregistry.h"
#include "kl_printrules.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "kl_reportprepared.h"
#include "printoptions.h"
#include "taskcommands.h"
#include "taskprint.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace kl::test::taskprintuidb {
namespace {

class TaskPrintUiDb : public TaskPrintDbTest {
protected:
    void SetUp() override
    {
        TaskPrintDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLConfiguration()->TodoPrintQRCode = false;
        KLGrantRightsForTest({KLRightTodoView});
        KLSinglePrintDialogOpener().set([this](QWidget *, report::TKLReportEngine &engine,
                                               const TKLPrintOptions &options) {
            ++dialogs;
            offered = options;
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            items = engine.Prepared().pages.isEmpty() ? QList<report::TKLPreparedItem>()
                                                      : engine.Prepared().pages.first().items;
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("print.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            pdfFile = pdf.fileName;
            text = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        });
    }
    void TearDown() override
    {
        KLSinglePrintDialogOpener().set(nullptr);
        KLClearUserRights();
        if (TConfiguration *config = KLConfiguration())
            config->TodoPrintQRCode = false;
        TaskPrintDbTest::TearDown();
    }

    // The texts of the printed page as laid out: each line cut into its
    // columns (three blanks or more between them), each without blanks at its ends.
    QStringList cells() const
    {
        static const QRegularExpression columnGap(QStringLiteral(" {3,}"));
        QStringList out;
        for (const QString &line : text.split(u'\n'))
            for (const QString &cell : line.split(columnGap, Qt::SkipEmptyParts))
                out << cell.trimmed();
        return out;
    }
    bool hasLineStarting(const QString &start) const { return !lineStarting(start).isEmpty(); }
    QString lineStarting(const QString &start) const
    {
        for (const QString &cell : cells())
            if (cell.startsWith(start))
                return cell;
        return QString();
    }

    // The first page's item of the report object (nullptr: none printed).
    const report::TKLPreparedItem *item(const QString &objectName) const
    {
        for (const report::TKLPreparedItem &i : items)
            if (i.objectName.compare(objectName, Qt::CaseInsensitive) == 0)
                return &i;
        return nullptr;
    }

    QTemporaryDir dir;
    QList<report::TKLPreparedItem> items;
    int dialogs = 0;
    TKLPrintOptions offered;
    QString pdfFile;
    QString text;
};

TEST_F(TaskPrintUiDb, TheEstimatedMinutesPrintAsHoursAndMinutesAndNoneHidesTheLine)
{
    if (report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const struct {
        int minutes;
        QString line;   // empty: no such line
    } cases[] = {
        {90, QStringLiteral("Geschätzte Dauer: 1 h 30 min")},
        {45, QStringLiteral("Geschätzte Dauer: 45 min")},
        {60, QStringLiteral("Geschätzte Dauer: 1 h")},
        // whole minutes, never lost to a fraction of an hour
        {61, QStringLiteral("Geschätzte Dauer: 1 h 1 min")},
        {121, QStringLiteral("Geschätzte Dauer: 2 h 1 min")},
        {59, QStringLiteral("Geschätzte Dauer: 59 min")},
        {1439, QStringLiteral("Geschätzte Dauer: 23 h 59 min")},
        {0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        setTaskColumn(kTpAngebot, QStringLiteral("minutesestimated"), c.minutes);
        text.clear();
        ASSERT_TRUE(KLPrintTodo(nullptr, kTpAngebot));
        if (c.line.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("Geschätzte Dauer"))) << text.toStdString();
        else
            EXPECT_EQ(lineStarting(QStringLiteral("Geschätzte Dauer")), c.line) << text.toStdString();
    }
}

TEST_F(TaskPrintUiDb, TheCardShowsPriorityDatesStateAndDescriptionOfTheTask)
{
    if (report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpAngebot));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Angebot schreiben"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("#42")));
    EXPECT_EQ(lineStarting(QStringLiteral("Priorität:")), QStringLiteral("Priorität: Hoch"));
    EXPECT_EQ(lineStarting(QStringLiteral("Zu erledigen ab:")), QStringLiteral("Zu erledigen ab: 02.03.2026"));
    EXPECT_EQ(lineStarting(QStringLiteral("Fällig am:")), QStringLiteral("Fällig am: 31.03.2026"));
    EXPECT_FALSE(hasLineStarting(QStringLiteral("Erledigt:"))) << "not done";
    EXPECT_EQ(lineStarting(QStringLiteral("Erstellt:")), QStringLiteral("Erstellt: 01.03.2026 (Anna Albers)"));
    EXPECT_EQ(lineStarting(QStringLiteral("Benötigt:")), QStringLiteral("Benötigt: 45 min"));
    EXPECT_EQ(lineStarting(QStringLiteral("Fortschritt:")), QStringLiteral("Fortschritt: 60%"));
    EXPECT_EQ(lineStarting(QStringLiteral("Status:")), QStringLiteral("Status: In Bearbeitung"));
    EXPECT_TRUE(text.contains(QStringLiteral("Eingang")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bitte das Angebot bis Freitag an den Kunden schicken.")));
    // the dialog: the caption as title, client, project, worker and caption as the file name
    EXPECT_EQ(offered.reporttitle, QStringLiteral("[42] Angebot schreiben"));
    EXPECT_TRUE(offered.FileName.startsWith(QStringLiteral("Bau & Co"))) << offered.FileName.toStdString();
    EXPECT_TRUE(offered.FileName.contains(QStringLiteral("Alpha Teil_"))) << offered.FileName.toStdString();
    EXPECT_TRUE(offered.FileName.endsWith(QStringLiteral("_[42] Angebot schreiben")))
        << offered.FileName.toStdString();
    EXPECT_EQ(offered.FileName, SafeFileName(offered.FileName)) << "checked once, nothing left to change";
    EXPECT_TRUE(offered.client_nr.isEmpty() && offered.project_nr.isEmpty() && offered.contact_nr.isEmpty());

    setTaskColumn(kTpAngebot, QStringLiteral("donedate"), localAt(2026, 3, 5, 16, 0));
    setTaskColumn(kTpAngebot, QStringLiteral("priority"), 4);
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpAngebot));
    EXPECT_EQ(lineStarting(QStringLiteral("Erledigt:")), QStringLiteral("Erledigt: 05.03.2026"));
    EXPECT_EQ(lineStarting(QStringLiteral("Priorität:")), QStringLiteral("Priorität: Niedrig"));
}

TEST_F(TaskPrintUiDb, APastStartIsRedAndTheCategorySquareTakesTheCategorysColourOrNone)
{
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpAngebot));
    const report::TKLPreparedItem *from = item(QStringLiteral("memFrom"));
    const report::TKLPreparedItem *till = item(QStringLiteral("memTill"));
    ASSERT_TRUE(from && till);
    EXPECT_EQ(from->font.color, QColor(Qt::red)) << "02.03. lies before 10.03.";
    EXPECT_NE(till->font.color, QColor(Qt::red)) << "31.03. is still to come";
    const report::TKLPreparedItem *square = item(QStringLiteral("shapeCategory"));
    ASSERT_NE(square, nullptr);
    // "Eingang": 5426431 as stored (blue, green, red from the low byte up)
    EXPECT_EQ(square->fill, QColor(5426431 & 0xFF, (5426431 >> 8) & 0xFF, (5426431 >> 16) & 0xFF));

    ASSERT_TRUE(KLPrintTodo(nullptr, kTpOhneTermine));
    square = item(QStringLiteral("shapeCategory"));
    ASSERT_NE(square, nullptr);
    EXPECT_FALSE(square->fill.isValid()) << "the category without colour: no fill";
    EXPECT_EQ(square->frame.lines, int(report::kflNone)) << "and no frame";
}

TEST_F(TaskPrintUiDb, ATaskWithoutDatesPrintsNoStartDueOrDoneLine)
{
    if (report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpOhneTermine));
    EXPECT_TRUE(text.contains(QStringLiteral("Ohne Termine"))) << text.toStdString();
    for (const QString &label : {QStringLiteral("Zu erledigen ab:"), QStringLiteral("Fällig am:"),
                                 QStringLiteral("Erledigt:"), QStringLiteral("Geschätzte Dauer"),
                                 QStringLiteral("Fortschritt:")})
        EXPECT_FALSE(text.contains(label)) << label.toStdString();
    EXPECT_EQ(lineStarting(QStringLiteral("Priorität:")), QStringLiteral("Priorität: Normal"));
    EXPECT_EQ(lineStarting(QStringLiteral("Status:")), QStringLiteral("Status: Nicht begonnen"));
}

TEST_F(TaskPrintUiDb, APlainTextDescriptionPrintsAsTextWithItsBracketsUntouched)
{
    if (report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    setTaskColumn(kTpOhneTermine, QStringLiteral("comment"), QStringLiteral("Preis [1+2] und [Date] prüfen"));
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpOhneTermine));
    EXPECT_TRUE(text.contains(QStringLiteral("Preis [1+2] und [Date] prüfen"))) << text.toStdString();
}

TEST_F(TaskPrintUiDb, AnEmptyKeyPrintsNothing)
{
    EXPECT_FALSE(KLPrintTodo(nullptr, QString()));
    EXPECT_FALSE(KLPrintNote(nullptr, QString()));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(TaskPrintUiDb, TheTaskListsPrintCommandAndTheTemplatePickerSlotAreFilledByTheInstall)
{
    const TKLTaskTreeCommandServices saved = KLTaskTreeCommandServices();
    const auto savedPicker = KLPickerDialogs().ShowTodoTemplatePicker;
    KLInstallTaskPrintsAndTemplatePicker();
    ASSERT_TRUE(bool(KLTaskTreeCommandServices().PrintTodo));
    EXPECT_TRUE(bool(KLPickerDialogs().ShowTodoTemplatePicker));
    EXPECT_TRUE(KLTaskTreeCommandServices().PrintTodo(nullptr, kTpAngebot));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(offered.reporttitle, QStringLiteral("[42] Angebot schreiben"));
    KLTaskTreeCommandServices() = saved;
    KLPickerDialogs().ShowTodoTemplatePicker = savedPicker;
}

TEST_F(TaskPrintUiDb, WithoutTheRightToSeeTasksNothingIsPrinted)
{
    KLClearUserRights();
    EXPECT_FALSE(KLPrintTodo(nullptr, kTpAngebot));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(TaskPrintUiDb, WithTheQRCodeSettingTheHeaderCodeReadsTheTaskKey)
{
    const QString pdftoppm = report::test::tool("pdftoppm");
    const QString zbarimg = report::test::tool("zbarimg");
    if (pdftoppm.isEmpty() || zbarimg.isEmpty() || report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils or zbar-tools are not installed";
    const auto readCodes = [&]() {
        const QString base = dir.filePath(QStringLiteral("page"));
        report::test::run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdfFile, base});
        const kl::test::ToolRun r = kl::test::runTool(
            zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), base + QStringLiteral(".png")});
        return r.out.trimmed();
    };
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpAngebot));
    EXPECT_TRUE(readCodes().isEmpty()) << "no code without the setting";

    KLConfiguration()->TodoPrintQRCode = true;
    ASSERT_TRUE(KLPrintTodo(nullptr, kTpAngebot));
    EXPECT_EQ(readCodes(), kTpAngebot);
}

TEST_F(TaskPrintUiDb, TheNotePrintsItsSubjectContactDateAndText)
{
    if (report::test::tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(KLPrintNote(nullptr, kTpNote));
    EXPECT_TRUE(text.contains(QStringLiteral("Notiz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Telefonat mit Herrn Weiß")));
    EXPECT_EQ(lineStarting(QStringLiteral("Gesprächspartner:")), QStringLiteral("Gesprächspartner: Herr Weiß"));
    EXPECT_EQ(lineStarting(QStringLiteral("Erstellt:")), QStringLiteral("Erstellt: 09.03.2026 14:30"));
    EXPECT_TRUE(text.contains(QStringLiteral("Rückruf wegen der Lieferung vereinbart.")));
    EXPECT_TRUE(offered.reporttitle.isEmpty());
    EXPECT_TRUE(offered.FileName.startsWith(QStringLiteral("Bau & Co"))) << offered.FileName.toStdString();
}

} // namespace
} // namespace kl::test::taskprintuidb
