// The print dialog's rules without its window: output file names and the
// invalid-name question, the channel labels, the groups a mode shows and the
// remembered choices.
#include "kl_printrules.h"

#include "printtestkit.h"

#include "configuration.h"
#include "kl_reporttools.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "mailftpsettings.h"
#include "qvinternetftp.h"
#include "sysinfo.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Adds the path of a last output file to the print fixture. The tests below use it only as a path
// and do not create the file.
class PrintRules : public kl::test::PrintTest {
protected:
    // The last output file lies in F.
    QString lastOutput() const { return F + QStringLiteral("letzte.pdf"); }
};

} // namespace

TEST_F(PrintRules, TheProposedFileLiesInTheFolderOfTheLastOutputWithTheExtension)
{
    // "Bericht 2024.03" first becomes "Bericht 2024_03", so that ".03" cannot pass for an
    // extension, and then gets ".pdf". In "Liste*Kunden?" the star turns into a blank, while the
    // question mark at the end leaves nothing behind. An empty name gives "vantrel".
    const struct {
        const char *callerName;
        const char *extension;
        QString expected;   // below F
    } cases[] = {
        {"", ".pdf", QStringLiteral("vantrel.pdf")},
        {"Bericht 2024.03", ".pdf", QStringLiteral("Bericht 2024_03.pdf")},
        {"", ".rtf", QStringLiteral("vantrel.rtf")},
        {"Zeiten März", ".rtf", QStringLiteral("Zeiten März.rtf")},
        // Characters file names may not hold are blanked before the points go.
        {"Liste*Kunden?", ".pdf", QStringLiteral("Liste Kunden.pdf")},
        {"Angebot 1.2.3", ".pdf", QStringLiteral("Angebot 1_2_3.pdf")},
    };
    for (const auto &c : cases) {
        // The two functions work in a row: this one cleans the name and gives it a folder, and
        // KLPrintProposedFile swaps that folder for the one of the last output and adds the
        // extension.
        const QString printFile = KLPrintFileNameFor(QString::fromUtf8(c.callerName));
        EXPECT_EQ(KLPrintProposedFile(printFile, lastOutput(), QString::fromLatin1(c.extension)), F + c.expected)
            << c.callerName << c.extension;
    }
}

TEST_F(PrintRules, TheCallersFolderIsKeptWhileItExistsElseTheTemporaryFolderTakesTheFile)
{
    // The expected paths append the name directly, so the folder has to end in a separator.
    const QString temp = GetTempDir();
    ASSERT_FALSE(temp.isEmpty());
    const QString gone = F + QStringLiteral("weg");
    // Creating the folder and removing it again makes sure that the path is missing, whatever an
    // earlier run left there.
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    // The results have no extension yet; it is added by a later step. The points of the name are
    // replaced even where the caller's folder is kept, as the first case shows.
    const struct {
        QString callerName;
        QString expected;
    } cases[] = {
        {F + QStringLiteral("Bericht 2024.03"), F + QStringLiteral("Bericht 2024_03")},
        {gone + QStringLiteral("/Bericht"), temp + QStringLiteral("Bericht")},
        {QStringLiteral("Bericht"), temp + QStringLiteral("Bericht")},
        {QString(), temp + QStringLiteral("vantrel")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLPrintFileNameFor(c.callerName), c.expected) << c.callerName.toStdString();
}

TEST_F(PrintRules, APortableOrGoneFolderOfTheLastOutputProposesTheTemporaryFolder)
{
    const QString temp = GetTempDir();
    // Of "/x/Liste" only the name counts. The folder of the last output, "nicht" below F, does not
    // exist, so the temporary folder takes its place.
    EXPECT_EQ(KLPrintProposedFile(QStringLiteral("/x/Liste"), F + QStringLiteral("nicht/da.pdf"), QStringLiteral(".pdf")),
              temp + QStringLiteral("Liste.pdf"));
    EXPECT_EQ(KLPrintProposedFile(QStringLiteral("/x/Liste"), QString(), QStringLiteral(".pdf")),
              temp + QStringLiteral("Liste.pdf"));
    // The flag is global and would reach the tests that follow. The check in between is an EXPECT,
    // which goes on after a failure, so the old value is put back in either case.
    const bool saved = KLPortableMode;
    KLPortableMode = true;
    // The folder F of the last output does exist here, so only the portable mode can lead to the
    // temporary folder.
    EXPECT_EQ(KLPrintProposedFile(QStringLiteral("/x/Liste"), lastOutput(), QStringLiteral(".rtf")),
              temp + QStringLiteral("Liste.rtf"));
    KLPortableMode = saved;
}

TEST_F(PrintRules, TheExtensionReplacesOnlyPdfOrRtfAndIsAppendedOtherwise)
{
    // An ending is removed only when it is .pdf or .rtf, in upper or lower case: "/t/Bericht.RTF"
    // becomes "/t/Bericht.pdf". Other endings count as part of the name, so "2024.03" keeps its
    // ".03" and "Bericht.doc" becomes "Bericht.doc.pdf". Unlike in the proposed name, points are
    // not replaced here.
    const struct {
        const char *name, *extension, *expected;
    } cases[] = {
        {"Bericht 2024.03", ".pdf", "Bericht 2024.03.pdf"},
        {"/t/Bericht.pdf", ".rtf", "/t/Bericht.rtf"},
        {"/t/Bericht.RTF", ".pdf", "/t/Bericht.pdf"},
        {"/t/Bericht.pdf", ".pdf", "/t/Bericht.pdf"},
        {"/t/Bericht.doc", ".pdf", "/t/Bericht.doc.pdf"},
        {"Bericht", ".rtf", "Bericht.rtf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLPrintSetExtension(QString::fromUtf8(c.name), QString::fromLatin1(c.extension)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST_F(PrintRules, WhileTypingAnInvalidNamePartGivesTheHint)
{
    // An empty hint means that the name is valid. A point is refused only as the first character
    // of the name: ".pdf" gives a hint, "Bericht 2024.03.pdf" does not.
    const struct {
        QString fileName;
        QString hint;
    } cases[] = {
        {QStringLiteral("a:b"), QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \":\"")},
        {F + QStringLiteral("a|b.pdf"), QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \"|\"")},
        {F + QStringLiteral("was?.pdf"), QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \"?\"")},
        {F + QStringLiteral(".pdf"),
         QStringLiteral("Der Dateiname enthält das folgende ungültige Zeichen: \"\".\" an erster Stelle\"")},
        // The folder's slashes belong to the path, not to the name.
        {F + QStringLiteral("Zeiten März.pdf"), QString()},
        {QStringLiteral("Bericht 2024.03.pdf"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLInvalidFileNameHint(c.fileName), c.hint) << c.fileName.toStdString();
    // The position counts from 1, so that 0 can mean that nothing was found: in "ab:c" the colon
    // is the third character. A leading point is reported at 1.
    EXPECT_EQ(FindInvalidFileNameChar(QStringLiteral("ab:c")), 3);
    EXPECT_EQ(FindInvalidFileNameChar(QStringLiteral(".ab")), 1);
    EXPECT_EQ(FindInvalidFileNameChar(QStringLiteral("ab")), 0);
}

TEST_F(PrintRules, AnInvalidNameAtOutputIsReplacedOnYesAndRefusedSilentlyOnNo)
{
    // Neighbouring invalid characters become a single underscore: "a<>b" turns into "a_b". In the
    // last case No is waiting as the answer but is not used, because a valid name passes without a
    // question.
    const struct {
        QString fileName;
        int answer;
        bool passes;
        QString result;
        bool asked;
    } cases[] = {
        {F + QStringLiteral("a:b.pdf"), mrYes, true, F + QStringLiteral("a_b.pdf"), true},
        {F + QStringLiteral("a:b.pdf"), mrNo, false, F + QStringLiteral("a:b.pdf"), true},
        {F + QStringLiteral("a<>b.rtf"), mrYes, true, F + QStringLiteral("a_b.rtf"), true},
        {F + QStringLiteral("Bericht 2024.03.pdf"), mrNo, true, F + QStringLiteral("Bericht 2024.03.pdf"), false},
    };
    for (const auto &c : cases) {
        // The notifier serves the whole test, so messages and answers of the round before have to
        // go first.
        notifier->messages.clear();
        notifier->answers = {c.answer};
        // The check changes its argument in place, so it gets a copy and c.fileName stays
        // available for the comparison with the message.
        QString name = c.fileName;
        EXPECT_EQ(KLCheckOutputFileName(name), c.passes) << c.fileName.toStdString();
        // After No the name has to be unchanged, so the user finds it as it was typed.
        EXPECT_EQ(name, c.result);
        // An ASSERT, because first() below needs a message to be there.
        ASSERT_EQ(notifier->messages.size(), c.asked ? 1 : 0) << "one question, and no further message";
        if (!c.asked)
            continue;
        const TNotification &m = notifier->messages.first();
        EXPECT_EQ(m.caption, QStringLiteral("Ungültiger Ausgabename"));
        EXPECT_EQ(m.dontAskAgainKey, QStringLiteral("{481A6631-0A06-4714-955E-E72EC83F73FD}"));
        // The message quotes the full path, not just the name. Only its beginning and end are
        // compared; which characters it lists in between is left open.
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Dies ist kein gültiger Dateiname.\r\n\r\n\"") + c.fileName
                                      + QStringLiteral("\"\r\n\r\nZeichen: \"")))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(
            QStringLiteral("\"\r\n\r\nWollen Sie die betroffenen Zeichen automatisch ersetzen und fortfahren?")));
    }
}

TEST_F(PrintRules, SafeFileNameKeepsTheFolderAndTurnsPointsOfTheNameIntoUnderscores)
{
    // The point in the folder "t.d" stays, since only the part after the last slash is changed.
    EXPECT_EQ(SafeFileName(QStringLiteral("/t.d/Bericht 2024.03")), QStringLiteral("/t.d/Bericht 2024_03"));
    // The colon and the point stand side by side and give one underscore, not two.
    EXPECT_EQ(SafeFileName(QStringLiteral("/t/a:.b")), QStringLiteral("/t/a_b"));
}

TEST_F(PrintRules, AContactWithoutAddressIsNamedInTheInformation)
{
    EXPECT_EQ(KLContactWithoutEmailText(QStringLiteral("Muster, Hans")),
              QStringLiteral("Der Kontakt\r\n\r\n\"Muster, Hans\"\r\n\r\nhat keine E-Mail-Adresse."));
}

TEST_F(PrintRules, TheFtpLabelIsHostSlashAndBaseFolderEvenWhenThatIsEmpty)
{
    const struct {
        const char *host, *hostDir, *label;
    } cases[] = {
        {"127.0.0.1", "", "127.0.0.1/"},
        {"ftp.x.de", "berichte", "ftp.x.de/berichte"},
    };
    for (const auto &c : cases) {
        TQVFtpSettings s;
        s.Host = QString::fromLatin1(c.host);
        s.HostDir = QString::fromLatin1(c.hostDir);
        // The label function takes no argument and goes by the stored settings. A failed write
        // would leave the values of the case before, hence the ASSERT.
        ASSERT_TRUE(WriteFtpSettings(s));
        EXPECT_EQ(KLPrintFtpLabel(), QString::fromLatin1(c.label));
    }
}

TEST_F(PrintRules, TheUploadFolderJoinsBaseAndTargetFolderWithOneSlash)
{
    // A slash or backslash at the end of the base and a slash at the start of the target are
    // dropped before joining: "berichte/" and "/2024" give "berichte/2024". When one side is empty
    // no slash is added, so the other side stands alone.
    const struct {
        const char *hostDir, *folder, *expected;
    } cases[] = {
        {"berichte", "2024", "berichte/2024"},
        {"berichte/", "/2024", "berichte/2024"},
        {"berichte\\", "2024", "berichte/2024"},
        {"", "2024", "2024"},
        {"berichte", "", "berichte"},
        {"", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLPrintFtpFolder(QString::fromLatin1(c.hostDir), QString::fromLatin1(c.folder)),
                  QString::fromLatin1(c.expected))
            << c.hostDir << " + " << c.folder;
}

TEST_F(PrintRules, TheEmailChannelIsTheSmtpServerElseMapiForTheMailProgramAndOutlookOtherwise)
{
    // The MAPI client counts only when SMTP is off.
    const struct {
        bool useSmtp;
        int mapiClient;
        const char *label;
    } cases[] = {
        {true, mcStandard, "smtp.x.de"},
        {false, mcStandard, "MAPI"},
        {false, mcOutlook, "Outlook"},
        {false, mcOutlookExchange, "Outlook"},
    };
    for (const auto &c : cases) {
        TKLMailSettings s;
        s.UseSMTP = c.useSmtp;
        // The server name is set in all four cases, so in the last three only the switched-off
        // SMTP keeps it out of the label.
        s.SMTPServer = QStringLiteral("smtp.x.de");
        s.MAPIClient = c.mapiClient;
        KLWriteMailSettings(s, QStringLiteral("465"));
        EXPECT_EQ(KLPrintEmailChannelLabel(), QString::fromLatin1(c.label)) << c.useSmtp << " " << c.mapiClient;
    }
}

TEST_F(PrintRules, EachModeShowsItsGroupAndTheOptionsAllButThePrinter)
{
    // Client recipients show the contact picker and others the user picker. This follows the
    // client flag alone, even in printer mode, where the options group is hidden. Font embedding
    // shows whenever RTF is off.
    const struct {
        int mode;
        bool client, rtf;
        // The expected values are filled in by position, so their order has to match the fields of
        // TKLPrintLayout.
        TKLPrintLayout expected;
    } cases[] = {
        // printer, email, file, ftp, options, contact, user, fonts
        {pmPrinter, false, false, {true, false, false, false, false, false, true, true}},
        {pmEmail, true, false, {false, true, false, false, true, true, false, true}},
        {pmEmail, false, true, {false, true, false, false, true, false, true, false}},
        {pmFile, false, true, {false, false, true, false, true, false, true, false}},
        {pmFtp, true, false, {false, false, false, true, true, true, false, true}},
    };
    for (const auto &c : cases) {
        const TKLPrintLayout l = KLPrintLayoutFor(c.mode, c.client, c.rtf);
        const TKLPrintLayout &e = c.expected;
        // Comparing field by field lets a failure name the group that is wrong.
        EXPECT_EQ(l.printerGroup, e.printerGroup) << c.mode;
        EXPECT_EQ(l.emailGroup, e.emailGroup) << c.mode;
        EXPECT_EQ(l.fileGroup, e.fileGroup) << c.mode;
        EXPECT_EQ(l.ftpGroup, e.ftpGroup) << c.mode;
        EXPECT_EQ(l.optionsGroup, e.optionsGroup) << c.mode;
        EXPECT_EQ(l.contactPicker, e.contactPicker) << c.mode;
        EXPECT_EQ(l.userPicker, e.userPicker) << c.mode;
        EXPECT_EQ(l.fontEmbedding, e.fontEmbedding) << c.mode;
    }
}

TEST_F(PrintRules, TheChoicesComeBackFromTheSettingsAndThePrintParameters)
{
    // The settings functions below work on this configuration, so it has to exist before the first
    // read and is freed only after the last one.
    KLConfigurationCreate();
    {
        // Read before anything is written, so these are the values a user without saved choices
        // gets.
        const TKLPrintDialogSettings defaults = KLReadPrintDialogSettings();
        EXPECT_EQ(defaults.printerAction, paPreview);
        EXPECT_FALSE(defaults.rtf);
        EXPECT_FALSE(defaults.recipientClient);
        EXPECT_EQ(defaults.mode, pmPrinter);
    }
    // The four fields checked above all get a value other than their default; otherwise a field
    // that was not saved would go unnoticed.
    TKLPrintDialogSettings s;
    s.mode = pmFtp;
    s.printer = QStringLiteral("Büro");
    s.email = QStringLiteral("k@x.de");
    s.lastFile = F + QStringLiteral("a.pdf");
    s.showFile = true;
    s.embedFonts = true;
    s.optimized = true;
    s.compressed = true;
    // The line break has to survive saving as well.
    s.emailText = QStringLiteral("Hallo\r\nWelt");
    s.ftpFolder = QStringLiteral("2024");
    s.directPrint = true;
    s.rtf = true;
    s.printerAction = paPrintDialog;
    s.recipientClient = true;
    KLWritePrintDialogSettings(s);

    // Looks at the stored values themselves. Reading back alone would not show an error that
    // writing and reading have in common, such as a wrong parameter name.
    const TConfiguration *c = KLConfiguration();
    EXPECT_EQ(c->OutputMode, omFtp);
    EXPECT_EQ(c->OutputFTPPath, QStringLiteral("2024"));
    EXPECT_TRUE(c->DirectPrint);
    // The fallback of -1 cannot be mistaken for the stored 2. In the same way the two flags below
    // fall back to false, so true can only come from the store.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("Print"), QStringLiteral("cbPrintOptions"), TVariant(-1)).toInt(), 2);
    EXPECT_TRUE(KLReadUserParam(QStringLiteral("Print"), QStringLiteral("OutputRTF"), TVariant(false)).toBool());
    EXPECT_TRUE(
        KLReadUserParam(QStringLiteral("Print"), QStringLiteral("EmailRecepientClient"), TVariant(false)).toBool());

    // Read into a new object, so that each value compared comes from the store and not from s.
    const TKLPrintDialogSettings back = KLReadPrintDialogSettings();
    EXPECT_EQ(back.mode, s.mode);
    EXPECT_EQ(back.printer, s.printer);
    EXPECT_EQ(back.email, s.email);
    EXPECT_EQ(back.lastFile, s.lastFile);
    EXPECT_EQ(back.showFile, s.showFile);
    EXPECT_EQ(back.embedFonts, s.embedFonts);
    EXPECT_EQ(back.optimized, s.optimized);
    EXPECT_EQ(back.compressed, s.compressed);
    EXPECT_EQ(back.emailText, s.emailText);
    EXPECT_EQ(back.ftpFolder, s.ftpFolder);
    EXPECT_EQ(back.directPrint, s.directPrint);
    EXPECT_EQ(back.rtf, s.rtf);
    EXPECT_EQ(back.printerAction, s.printerAction);
    EXPECT_EQ(back.recipientClient, s.recipientClient);
    KLConfigurationFree();
}

TEST_F(PrintRules, ClearingTheExportInfoBlanksWhatAnEarlierPrintLeftInThePdfExport)
{
    // A local module is enough here, as the function is handed the module to clear.
    report::TKLReportModule module;
    module.pdfExport.subject = QStringLiteral("Rechnung 4711");
    module.pdfExport.author = QStringLiteral("Vantrel");
    module.pdfExport.creator = QStringLiteral("x");
    module.pdfExport.title = QStringLiteral("R-4711.pdf");
    module.pdfExport.fileName = QStringLiteral("/tmp/R-4711.pdf");
    module.pdfExport.printOptimized = true;
    ClearReportExportInfo(&module);
    // A cleared field holds a single blank and is not empty, so isEmpty() would be false for it.
    for (const QString *field : {&module.pdfExport.subject, &module.pdfExport.author, &module.pdfExport.creator,
                                 &module.pdfExport.title, &module.pdfExport.fileName})
        EXPECT_EQ(*field, QStringLiteral(" "));
    EXPECT_TRUE(module.pdfExport.printOptimized) << "the user's choices stay";
    // Null has to be accepted; the test passes if the call returns.
    ClearReportExportInfo(nullptr);
}
