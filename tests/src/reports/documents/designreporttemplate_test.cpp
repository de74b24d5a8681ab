// The way into the designer: the right, the template looked up in the report
// folder, a template that is not ours, the modal designer on the found file
// reached through EditReportTemplate, and the data panel's function list.
#include "kl_designreporttemplate.h"
#include "kl_frmreportdesigner.h"

#include "kl_modalinput.h"
#include "kl_reportdesigndocument.h"
#include "kl_reportfile.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_samplemodels.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// Runs the template entry points against a folder tree below the test home, with a user, the
// template right and the designer hook set up for each test. SetUp builds this state and TearDown
// takes it down again, putting back the hook that was there before. The tests on opening a
// template go through run(), which closes the modal designer from a timer and keeps its file in
// openedFile; they then compare that path and the recorded notifier messages. The last test needs
// no modal call: it builds the designer form directly and reads its data tree.
class DesignTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLFuncsInitialize();
        KLFuncsDBCoreInitialize();
        config = std::make_unique<ScopedKLConfig>();
        QDir().mkpath(programFolder() + QStringLiteral("/Reports"));
        QDir().mkpath(reportFolder());
        // Puts an empty file at the very path that the member program names as the program file.
        test::writeFile(programFolder() + QStringLiteral("/vantrel"), QByteArray());
        KLSysConfiguration()->ReportPath = reportFolder();
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{6A1F0C3E-2B4D-4E5F-8A9B-0C1D2E3F4A5B}");
        KLSetCurrentUser(user);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        grant(true);
        // The current hook has to be read before the install below replaces it; the other way
        // round TearDown would put back the test's own designer.
        saved = KLReportDesignerHook().get();
        KLInstallReportDesigner();
    }
    void TearDown() override
    {
        KLReportDesignerHook().set(saved);
        KLClearUserRights();
        KLClearCurrentUser();
        // Released by hand so that it goes before the two finalizers, mirroring SetUp, where it is
        // created after both initializers.
        config.reset();
        KLFuncsDBCoreFinalize();
        KLFuncsFinalize();
    }
    // Also called a second time within a test: grant(false) loads an empty set, and the test
    // relies on that replacing what SetUp granted.
    static void grant(bool editTemplates)
    {
        QHash<QString, int> rights;
        if (editTemplates)
            rights.insert(QString::fromUtf16(KLRightEditReportTemplates), 0);
        KLLoadUserRights(rights);
    }
    static void putSample(const QString &path)
    {
        TKLReport sample;
        fixtures::KLSampleListTemplate(sample);
        sample.name = QFileInfo(path).fileName();
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(KLReportSaveToFile(sample, path));
    }
    // Runs the call; the designer, when it opens, tells its file and closes.
    bool run(const std::function<bool()> &call)
    {
        // Cleared first, so an empty value afterwards means this call opened no designer, whatever
        // an earlier run left behind.
        openedFile.clear();
        // Queued before the call because a modal designer blocks it: the timer then fires inside
        // the dialog's own event loop, and closing the form lets the call return.
        QTimer::singleShot(0, [this] {
            if (auto *form = qobject_cast<TfrmReportDesigner *>(QApplication::activeModalWidget())) {
                openedFile = form->document().FileName();
                form->close();
            }
        });
        const bool result = call();
        // When no dialog ran an event loop, the timer is still pending. It fires here, finds no
        // designer and does nothing, instead of reaching into the next run.
        QApplication::processEvents();
        return result;
    }

    QString programFolder() const { return home.root() + QStringLiteral("/opt/vantrel"); }
    QString reportFolder() const { return home.root() + QStringLiteral("/berichte"); }

    // Members are built in declaration order: home must precede program, whose initializer calls
    // home.root(), and notifier must precede scopedNotifier.
    test::TestHome home;
    ScopedProgramFilePath program{home.root() + QStringLiteral("/opt/vantrel/vantrel")};
    // A pointer, because a plain member would be constructed before SetUp has run the initializers
    // and destroyed only after TearDown has run the finalizers.
    std::unique_ptr<ScopedKLConfig> config;
    std::shared_ptr<test::RecordingNotifier> notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    TKLReportDesigner saved;
    QString openedFile;
};

} // namespace

TEST_F(DesignTemplate, OpensTheFoundTemplateInTheModalDesigner)
{
    putSample(reportFolder() + QStringLiteral("/KLBASE.klr"));
    putSample(programFolder() + QStringLiteral("/Reports/Rechnung.klr"));
    // An empty name falls back to KLBASE.klr, a foreign extension such as .pdf gives way to .klr,
    // and Rechnung, absent from the report folder, is found in the program's Reports folder.
    const struct {
        QString name, expected;
    } cases[] = {
        {QString(), reportFolder() + QStringLiteral("/KLBASE.klr")},
        {QStringLiteral("klbase.pdf"), reportFolder() + QStringLiteral("/klbase.klr")},
        {QStringLiteral("Rechnung"), programFolder() + QStringLiteral("/Reports/Rechnung.klr")},
    };
    for (const auto &c : cases) {
        if (!QFileInfo::exists(c.expected))
            continue;   // a file system that tells case apart
        EXPECT_TRUE(run([&] { return DesignReportTemplate(nullptr, c.name); })) << c.name.toStdString();
        EXPECT_EQ(openedFile, c.expected) << c.name.toStdString();
    }
    // The print dialog's header and the report options reach it through EditReportTemplate.
    EXPECT_TRUE(run([] { return EditReportTemplate(nullptr, QString()); }));
    // run() emptied openedFile, so this path can only stem from the EditReportTemplate call.
    EXPECT_EQ(openedFile, reportFolder() + QStringLiteral("/KLBASE.klr"));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->messages.value(0).text.toStdString();
}

TEST_F(DesignTemplate, WithoutTheRightNothingOpensAndTheUserIsTold)
{
    // The default template is in place, so the refusal comes from the right and not from a failed
    // lookup.
    putSample(reportFolder() + QStringLiteral("/KLBASE.klr"));
    grant(false);
    EXPECT_FALSE(run([] { return DesignReportTemplate(nullptr, QString()); }));
    EXPECT_TRUE(openedFile.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie haben keine Rechte um die Druckvorlagen zu bearbeiten."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
}

TEST_F(DesignTemplate, AMissingTemplateGivesFalseWithoutAMessage)
{
    // SetUp creates both folders but no template, so the default lookup for an empty name comes up
    // empty as well.
    EXPECT_FALSE(run([] { return DesignReportTemplate(nullptr, QStringLiteral("Gibtsnicht")); }));
    EXPECT_FALSE(run([] { return DesignReportTemplate(nullptr, QString()); }));
    EXPECT_TRUE(openedFile.isEmpty());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(DesignTemplate, ATemplateThatIsNotOursIsRefusedNamingTheFile)
{
    const QString file = reportFolder() + QStringLiteral("/Fremd.klr");
    // Well-formed XML with a foreign root element: the lookup succeeds and the content is refused,
    // which is reported, unlike a missing file.
    test::writeFile(file, "<?xml version=\"1.0\"?><TfrxReport Version=\"6.0\"/>");
    EXPECT_FALSE(run([] { return DesignReportTemplate(nullptr, QStringLiteral("Fremd")); }));
    EXPECT_TRUE(openedFile.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(notifier->messages[0].text.contains(file)) << notifier->messages[0].text.toStdString();
}

TEST_F(DesignTemplate, TheDataPanelListsTheSuitesFunctionsInTheirOrderWithDeclarationAndDescription)
{
    KLRegisterReportFunctions();
    // The adjacent literals form one string, so every piece but the last ends in a blank that
    // keeps two names apart.
    const QStringList expected = QStringLiteral(
        "KLStripSpaces KLShortenString KLBleachColor KLDarkenColor KLLightenColor KLGetUserDefFieldnameContacts "
        "KLGetUserDefFieldnameClients KLGetUserDefFieldnameProjects KLGetUserDefFieldnameInvoices "
        "KLGetUserDefFieldnameQuotes KLGetClientname KLGetContactnameExt KLGetContactname KLGetContactAddress "
        "KLGetContactAddressWithoutName KLGetContactVATID KLGetContacttypeText KLClientGetMainContact_Nr "
        "KLProjectGetMainContact_Nr KLClientGetContact_Nr KLGetClientNrFromProject KLFormatQRReferenceESR "
        "KLFormatQRReferenceISO11649 KLFormatQRReferenceISO11649NoSpaces KLFormatQRBetrag KLFormatQRIBAN "
        "KLFormatIBAN KLGetUsername KLGetAnonymousUsername KLGetProjectname KLRoundCurrencySwiss KLFormatCurrency "
        "KLGetCurrency KLGetCurrencyText KLFormatCurrencyQRCode KLBuildGiroCode KLBuildQRRechnungSchweiz "
        "KLGetSecuritytext KLGetFulltimestampmodeText KLGetLoginmodetext KLGetAccountmodetext KLGetWorkgroupname "
        "KLGetDocumenttypetext KLGetPrioritytext KLGetTimestampStateText KLGetQuoteStateText "
        "KLGetCallTypeStringPast KLGetReminderleveltext KLGetEscalationstateText KLGetProjectstateText "
        "KLGetTaskstateText KLGetPricetablename KLGetPricetablenameFromHierarchy KLBuildAddressText "
        "KLBuildEmailText KLBuildPhoneText KLBuildProjectname KLBuildUsername KLBuildUsernameShort "
        "KLBuildClientname KLBuildContactname KLBuildContactnameShort KLReminderGetObjectnameFromTablename "
        "WTHoursToTimeString KLMinutesToTimeString KLMinutesToTimeStringDecimal KLMinutesToTimeStringNotDecimal "
        "KLTimeToMinutes KLParseLinefeeds KLCheckGuidNotEmpty KLCheckGuidEmpty KLWeekOf KLWeekNo KLWeekStart "
        "WTVacationrequestGetApprovementstatename").split(u' ');
    // Guards expected[i] below; a lost blank between two pieces would fuse two names and give 74.
    ASSERT_EQ(expected.size(), 75);

    // Declared before the form, so it is destroyed after it.
    TKLReportDesignDocument document;
    fixtures::KLSampleListModel(document.Report());
    TfrmReportDesigner form(nullptr, document);
    const QList<QTreeWidgetItem *> category = form.tvData->findItems(QStringLiteral("KLFuncs"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(category.size(), 1);
    // Makes sure child(i) is not null for any index used below.
    ASSERT_EQ(category[0]->childCount(), 75);
    for (int i = 0; i < 75; ++i) {
        const QTreeWidgetItem *item = category[0]->child(i);
        EXPECT_EQ(item->data(0, Qt::UserRole + 1).toString(), expected[i]) << i + 1;
        // The opening bracket makes the match exact: without it KLGetCurrency would also accept
        // the entry of KLGetCurrencyText.
        EXPECT_TRUE(item->text(0).startsWith(QStringLiteral("function ") + expected[i] + u'(')) << item->text(0).toStdString();
        EXPECT_FALSE(item->toolTip(0).isEmpty()) << expected[i].toStdString();
    }
    // Indexes count from zero: 1 is the second name in the list, and 8 below is the ninth,
    // KLGetUserDefFieldnameInvoices.
    EXPECT_EQ(category[0]->child(1)->text(0), QStringLiteral("function KLShortenString(s: string;count: integer): string"));
    EXPECT_EQ(category[0]->child(8)->toolTip(0), QStringLiteral("Get Name of UserDefField for Invoices"));
}
