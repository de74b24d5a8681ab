// The output of the print dialog by mode on a list report of two pages: the
// PDF file, the upload to a loopback FTP peer, a folder that takes no file,
// the preview, and the preview that stands in when the report module is
// missing.
#include "kl_printrules.h"

#include "printtestkit.h"
#include "readonlyfolder.h"

#include "kl_pythonpeer.h"
#include "kl_reportengine.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kl_samplemodels.h"
#include "qvinternetftp.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include "../engine/reportpdftools.h"

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>


using namespace kl;
using namespace kl::report;
using namespace kl::report::fixtures;

namespace {

// 24 rows a page: 30 rows fill two pages.
constexpr int kRows = 30;

// The numbers n of the "Zeile n" texts of a PDF page, in the order of the page.
QList<int> rowNumbers(const QString &pdf, int page)
{
    // The numbers come in the order the page text gives them, so a lost, doubled or swapped row
    // makes the list differ from range(). Page 2 of the 30-row report has to give 25, 26, 27, 28,
    // 29, 30.
    QList<int> numbers;
    static const QRegularExpression row(QStringLiteral(R"(Zeile (\d+))"));
    auto it = row.globalMatch(report::test::pdfPageText(pdf, page));
    while (it.hasNext())
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Both ends are included: range(25, 30) gives six numbers. With from above to, the list is empty.
QList<int> range(int from, int to)
{
    QList<int> numbers;
    for (int i = from; i <= to; ++i)
        numbers << i;
    return numbers;
}

// Closes the first report preview that shows and counts it.
class PreviewCloser {
public:
    // Create the closer before the output call: the preview opens inside that call, and the timer
    // can only tick in the event loop running meanwhile. Without a running timer nobody would
    // close the window and the test would hang.
    PreviewCloser()
    {
        m_timer.setInterval(20);
        // The lambda holds this without a context object. That works because the timer is a
        // member: its connection ends together with the closer.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The search covers the top-level widgets, so it does not matter whether the preview
            // is the active window. The visibility check skips a preview that was rejected but not
            // yet destroyed, which would otherwise be counted again at the next tick.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *preview = qobject_cast<TfrmReportPreview *>(w); preview && preview->isVisible()) {
                    ++shown;
                    // The page count is read before reject(), while the preview and its report are
                    // still at hand.
                    pages = preview->report().pages.size();
                    preview->reject();
                }
        });
        m_timer.start();
    }
    // Tests compare this with 1, which catches a preview that did not show as well as a second
    // one.
    int shown = 0;
    // Stays 0 when no preview showed; otherwise it holds the page count of the last one closed.
    qsizetype pages = 0;

private:
    QTimer m_timer;
};

// Gives each test a fresh 30-row list report, an engine on it and a report module. The engine
// works on rep itself, so what a test changes in rep after SetUp reaches the output, and a name
// set during the output can be read back from rep.
class PrintOutput : public kl::test::PrintTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the report module exists only
        // while the base fixture does.
        PrintTest::SetUp();
        KLSampleListModel(rep);
        engine.BindDataSet(KLSampleListRows(kRows));
        KLCreateReportModule();
    }
    void TearDown() override
    {
        // Also runs after the test that has freed the module itself, where it is the second free
        // in a row.
        KLFreeReportModule();
        PrintTest::TearDown();
    }
    TKLPrintRequest fileRequest(const QString &file) const
    {
        // Fields not set here keep the defaults of TKLPrintRequest. Tests of other modes start
        // from this request and change the mode; for FTP the output file is then the local file
        // that gets uploaded.
        TKLPrintRequest request;
        request.mode = pmFile;
        request.outputFile = file;
        request.title = QStringLiteral("Zeiten");
        return request;
    }

    // Has to stand before engine, which is constructed from it. Members are destroyed in reverse
    // order, so the engine goes before its report.
    TKLReport rep;
    TKLReportEngine engine{rep};
};

} // namespace

TEST_F(PrintOutput, FileModeWritesBothPagesOfTheReportAsPdf)
{
    // The blank and the umlaut take the name through the file system and into the PDF title
    // checked below.
    const QString file = F + QStringLiteral("Zeiten März.pdf");
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, fileRequest(file));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.writtenFile, file);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(report::test::pdfPageCount(file), 2);
    // At 24 rows a page the first page is full and the remaining 30 - 24 = 6 rows go to the
    // second.
    EXPECT_EQ(rowNumbers(file, 1), range(1, 24));
    EXPECT_EQ(rowNumbers(file, 2), range(25, kRows));
    // The document is titled with the file's name.
    EXPECT_TRUE(report::test::run(report::test::tool("pdfinfo"), {file})
                    .contains(QRegularExpression(QStringLiteral("Title:\\s+Zeiten März.pdf\\n"))));
}

TEST_F(PrintOutput, FileModeWritesRtfWhenRtfIsChosen)
{
    TKLPrintRequest request = fileRequest(F + QStringLiteral("Zeiten.rtf"));
    // The flag selects the format while the mode stays pmFile; the .rtf ending is given by the
    // test itself.
    request.rtf = true;
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QFile rtf(request.outputFile);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray text = rtf.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1"));
    // Row 30 is the last one, so finding it shows that the output did not stop after the first
    // page.
    EXPECT_TRUE(text.contains("Zeile 30"));
}

TEST_F(PrintOutput, AReportWithoutNameIsNamedAfterTheOutputFile)
{
    rep.name.clear();
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, fileRequest(F + QStringLiteral("Liste.pdf")));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    // The name is the file name with its extension but without the folder, and it stays in the
    // report after the output.
    EXPECT_EQ(rep.name, QStringLiteral("Liste.pdf"));
}

TEST_F(PrintOutput, AFolderThatTakesNoFileGivesFalseWithTheReason)
{
    // The first path lies two missing folders below F, so the output has to fail instead of
    // creating them. The second is a null string, as when no file was chosen.
    const struct {
        const char *what;
        QString file;
    } cases[] = {
        {"missing folder", F + QStringLiteral("nicht/da/Zeiten.pdf")},
        {"no file name", QString()},
    };
    for (const auto &c : cases) {
        const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, fileRequest(c.file));
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
        // This tells something for the first case only, since an empty path does not exist anyway.
        EXPECT_FALSE(QFileInfo::exists(c.file)) << c.what;
    }
}

TEST_F(PrintOutput, AReadOnlyFolderGivesFalseAndKeepsNoFile)
{
    const QString target = F + QStringLiteral("nurlesen");
    // The folder stays read-only as long as this object lives, so it has to be held until the last
    // check. A read-only mount also refuses a test run as root, which plain permission bits would
    // not.
    const kl::test::ReadOnlyFolder readOnly(target);
    if (!readOnly.mounted())
        GTEST_SKIP() << "a read-only bind mount needs the right to mount";
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, fileRequest(target + QStringLiteral("/Zeiten.pdf")));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Zeiten.pdf")));
}

TEST_F(PrintOutput, FtpModeUploadsThePdfIntoTheBaseAndTargetFolderAndDeletesTheLocalFile)
{
    // The server root starts empty, so the uploaded file found below can only come from this run.
    QTemporaryDir serverRoot;
    ASSERT_TRUE(serverRoot.isValid());
    kl::test::PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("ftp_peer.py"),
                           {QStringLiteral("--root"), serverRoot.path(), QStringLiteral("--user"),
                            QStringLiteral("user"), QStringLiteral("--password"), QStringLiteral("secret")}))
        << peer.Error().toStdString();
    TQVFtpSettings ftp;
    ftp.Host = QStringLiteral("127.0.0.1");
    ftp.HostDir = QStringLiteral("berichte");
    ftp.Username = QStringLiteral("user");
    ftp.Password = QStringLiteral("secret");
    // The port is asked of the running peer, so the settings can be written only after Start.
    ftp.Port = peer.Port();
    ftp.Passive = true;
    ftp.Retries = 0;
    ASSERT_TRUE(WriteFtpSettings(ftp));

    // The file mode's PDF, to compare with.
    const QString local = F + QStringLiteral("Zeiten März.pdf");
    // The reference lies in F and the file to upload, under the same name, in the temporary
    // folder. Deleting the uploaded file's local copy therefore leaves the reference for the
    // comparison.
    ASSERT_TRUE(KLRunPrintOutput(nullptr, engine, fileRequest(local)).ok);

    TKLPrintRequest request = fileRequest(GetTempDir() + QStringLiteral("Zeiten März.pdf"));
    request.mode = pmFtp;
    request.ftpFolder = QStringLiteral("2024");
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(request.outputFile)) << "the handed-over file is deleted";
    const QString uploaded = serverRoot.path() + QStringLiteral("/berichte/2024/Zeiten März.pdf");
    ASSERT_TRUE(QFileInfo::exists(uploaded));
    // Page texts are compared instead of bytes, because two PDF files of the same report can
    // differ in details such as their creation time.
    EXPECT_EQ(report::test::pdfPageText(uploaded, 1), report::test::pdfPageText(local, 1));
    EXPECT_EQ(report::test::pdfPageText(uploaded, 2), report::test::pdfPageText(local, 2));
}

TEST_F(PrintOutput, AFailedUploadGivesFalseAndStillDeletesTheLocalFile)
{
    TQVFtpSettings ftp;
    ftp.Host = QStringLiteral("127.0.0.1");
    ftp.Port = 1;   // nobody listens there
    ftp.Retries = 0;
    ftp.Timeout = 5;
    ASSERT_TRUE(WriteFtpSettings(ftp));
    TKLPrintRequest request = fileRequest(GetTempDir() + QStringLiteral("Zeiten.pdf"));
    request.mode = pmFtp;
    // The answers are queued beforehand because questions come up while the output call is
    // running. The test does not fix how many are asked, so there are several.
    notifier->answers = {mrNo, mrNo, mrNo};
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(request.outputFile));
}

TEST_F(PrintOutput, PreviewOfThePrinterModeShowsTheReportAndCountsAsSuccess)
{
    TKLPrintRequest request;
    request.mode = pmPrinter;
    request.printerAction = paPreview;
    PreviewCloser closer;
    const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(closer.shown, 1);
    // Two pages mean that the preview got the whole report of 30 rows and not an empty one.
    EXPECT_EQ(closer.pages, 2);
}

TEST_F(PrintOutput, WithoutTheReportModuleEveryModeShowsThePreviewAndGivesFalse)
{
    KLFreeReportModule();
    for (int mode : {pmPrinter, pmFile}) {
        const QString file = F + QStringLiteral("Zeiten.pdf");
        TKLPrintRequest request = fileRequest(file);
        request.mode = mode;
        // With direct printing a preview cannot come from the chosen action, only from the missing
        // module.
        request.printerAction = paDirect;
        // A new closer each round starts its count at 0 again.
        PreviewCloser closer;
        const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
        EXPECT_FALSE(result.ok) << mode;
        EXPECT_EQ(closer.shown, 1) << mode;
        EXPECT_FALSE(QFileInfo::exists(file)) << mode;
    }
}

TEST_F(PrintOutput, APrinterThatCannotPrintOrACancelledPrinterDialogGivesFalse)
{
    const struct {
        int action;
        bool errorShown;
    } cases[] = {
        {paDirect, true},
        // The printer dialog is cancelled: nothing printed, nothing to report.
        {paPrintDialog, false},
    };
    for (const auto &c : cases) {
        TKLPrintRequest request;
        request.mode = pmPrinter;
        request.printerAction = c.action;
        // No printer has this name, so direct printing has to fail with an error text.
        request.printer = QStringLiteral("Gibt es nicht");
        int dialogs = 0;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
            // Only a printer dialog is rejected; another modal window would stay open and hold up
            // the test.
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        closer.start();
        const TKLPrintResult result = KLRunPrintOutput(nullptr, engine, request);
        EXPECT_FALSE(result.ok) << c.action;
        // A cancel is told from a failure by the error text alone: ok is false both times, but
        // only the failure has a text.
        EXPECT_EQ(!result.error.isEmpty(), c.errorShown) << c.action << ": " << result.error.toStdString();
        EXPECT_EQ(dialogs, c.action == paPrintDialog ? 1 : 0) << c.action;
    }
}

TEST_F(PrintOutput, TheCompanyOwningTheInstallationSignsTheFooterWhereTheReportHasRoomForIt)
{
    // Declared before the company name is set, so that the change belongs to the configuration of
    // this test.
    ScopedKLConfig config;
    KLSysConfiguration()->company_name = QStringLiteral("Muster & Söhne GmbH");
    TKLBand *footer = rep.FindBand(QStringLiteral("PageFooter1"));
    ASSERT_NE(footer, nullptr);
    // The memos are recognised by their names, so these two spellings matter.
    for (const char *name : {"FooterLeft", "lbFooterRight"}) {
        auto *memo = footer->add<TKLMemo>();
        memo->name = QString::fromLatin1(name);
        memo->width = 6 * KLReportPixelsPerCm;
        memo->height = KLReportPixelsPerCm;
        // The left memo covers 0 to 6 cm and the right one 12 to 18 cm. They do not overlap, so
        // the page text holds both entries apart.
        memo->left = name[0] == 'F' ? 0 : 12 * KLReportPixelsPerCm;
    }
    const QString file = F + QStringLiteral("Zeiten.pdf");
    ASSERT_TRUE(KLRunPrintOutput(nullptr, engine, fileRequest(file)).ok);
    // Two memos give two hits on each page, and the ampersand has to arrive as a plain character.
    for (int page : {1, 2})
        EXPECT_EQ(report::test::pdfPageText(file, page, false).count(QStringLiteral("Muster & Söhne GmbH")), 2)
            << page;
}
