// The system settings object: initial values, the process-wide instances, the
// defaults, keys and encodings of the settings text, and the write gate.
#include "sysconfiguration.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_testenv.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysinfo.h"
#include "workgroupmode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kl;

TEST(SysConfiguration, FreshObjectIsZeroedExceptItsInitialValues)
{
    const TSysConfiguration sys;
    EXPECT_EQ(sys.PasswordMinimumLength, 4);
    EXPECT_TRUE(sys.UseProjectAssignments);
    EXPECT_TRUE(sys.SplitTimestampAtMidnight);
    EXPECT_EQ(sys.WTVacationAccounttype, wtvaDays);
    EXPECT_TRUE(sys.WTVacationRequestActive);
    EXPECT_FALSE(sys.GetModuleActiveWorktimes());
    EXPECT_FALSE(sys.GetModuleActiveProjecttimes());
    EXPECT_FALSE(sys.ModuleActiveWorkgroups);
    EXPECT_FALSE(sys.ModuleActiveNotes);
    EXPECT_FALSE(sys.ProjectsDeleteAskForCode);
    EXPECT_FALSE(sys.ReportPathNotFound);
    EXPECT_FALSE(sys.WTVacationRequestNotifySendEmail);
    EXPECT_EQ(sys.SMTPPort, 0) << "defaults of the table only come with ReadConfig";
    EXPECT_EQ(sys.DMSTypes, 0);
    EXPECT_TRUE(sys.invoice_prefix.isEmpty());
    EXPECT_EQ(sys.WorkgroupMode, klwmOff);
    EXPECT_EQ(sys.PasswordComplexity, klpwcNone);
    EXPECT_EQ(sys.WTMonthEndClosingMode, wtmecmOff);
    EXPECT_TRUE(sys.sysparams.text().isEmpty());
}

TEST(SysConfiguration, ProcessWideInstancesExistBetweenInitializeAndFinalize)
{
    EXPECT_EQ(KLSysConfiguration(), nullptr);
    EXPECT_EQ(KLGlobaluserConfiguration(), nullptr);
    EXPECT_EQ(KLGlobalUserParams(), nullptr);
    {
        ScopedKLConfig config;
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        ASSERT_NE(KLGlobaluserConfiguration(), nullptr);
        EXPECT_EQ(KLGlobalUserParams(), &KLGlobaluserConfiguration()->userparamsini);
        KLConfigInitialize();   // a second call keeps the objects
        EXPECT_EQ(KLSysConfiguration(), sys);
    }
    EXPECT_EQ(KLSysConfiguration(), nullptr);
    EXPECT_EQ(KLGlobaluserConfiguration(), nullptr);
    EXPECT_EQ(KLGlobalUserParams(), nullptr);
}

TEST(SysConfiguration, WorkgroupModeIsActiveOnlyWithModuleModeAndSeveralUsers)
{
    EXPECT_FALSE(IsWorkgroupModeActive()) << "no settings object";
    ScopedKLConfig config;
    TSysConfiguration &sys = *KLSysConfiguration();
    struct Case { bool module; TKLWorkgroupMode mode; bool singleUser; bool active; } cases[] = {
        {true, klwmMultiWorkgroup, false, true},
        {true, klwmSingleworkgroup, false, true},
        {false, klwmMultiWorkgroup, false, false},
        {true, klwmOff, false, false},
        {true, klwmMultiWorkgroup, true, false},
    };
    for (const Case &c : cases) {
        sys.ModuleActiveWorkgroups = c.module;
        sys.WorkgroupMode = c.mode;
        KLSetSingleUser(c.singleUser);
        EXPECT_EQ(IsWorkgroupModeActive(), c.active) << c.module << ' ' << int(c.mode) << ' ' << c.singleUser;
    }
    KLSetSingleUser(false);
}

namespace {

// A private home, a made-up program folder (where the program INI is looked
// for first) and the clock pinned to 15 June 2031.
class SysConfigText : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        KLResetProgramIniFilename();
    }
    void TearDown() override
    {
        KLResetProgramIniFilename();
        KLSysConfigRightsGate().set({});
        KLClearCurrentUser();
        KLSetSingleUser(false);
        KLSetWorkareasOffered(false);
        KLSetBusinessTranslationsEnabled(false);
    }
    QString programFolder() const { return home.root() + QStringLiteral("/prog/"); }
    void writeProgramIni(const QString &text)
    {
        QFile f(programFolder() + QStringLiteral("Vantrel.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        KLResetProgramIniFilename();
    }
    // Reads the fields from the text alone.
    static void readFrom(TSysConfiguration &sys, const QString &text)
    {
        sys.sysparams.setText(text);
        ASSERT_TRUE(sys.ReadConfig(false));
    }
    static QString line(const QString &text, const QString &key)
    {
        const QRegularExpression re(QStringLiteral("(^|\\r\\n)(") + QRegularExpression::escape(key)
                                    + QStringLiteral("=[^\\r\\n]*)"));
        const auto m = re.match(text);
        return m.hasMatch() ? m.captured(2) : QString();
    }

    test::TestHome home;
    std::unique_ptr<ScopedProgramFilePath> program;
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2031, 6, 15), QTime(10, 0), Qt::UTC))};
};

} // namespace

TEST_F(SysConfigText, TextWithoutSectionConfigGivesEveryDefault)
{
    TSysConfiguration sys;
    sys.ModuleActiveContingents = false;
    readFrom(sys, QStringLiteral("[Other]\r\nNotizenAktiv=0\r\n"));
    struct Field { const char *name; QString actual; QString expected; } fields[] = {
        {"modules", QStringLiteral("%1%2%3%4%5%6%7%8%9")
                        .arg(sys.ModuleActiveNotes).arg(sys.ModuleActiveHistory).arg(sys.ModuleActiveTodo)
                        .arg(sys.ModuleActiveClients).arg(sys.ModuleActiveDMS).arg(sys.ModuleActiveSync)
                        .arg(sys.ModuleActiveReporting).arg(sys.ModuleActiveInvoice).arg(sys.ModuleActiveReminders),
         QStringLiteral("111111111")},
        {"modules2", QStringLiteral("%1%2%3%4%5%6%7%8%9")
                         .arg(sys.ModuleActiveProjectItems).arg(sys.ModuleActiveCTI).arg(sys.ModuleActiveOutlook)
                         .arg(sys.ModuleActivePricetables).arg(sys.ModuleActiveBookingArchive)
                         .arg(sys.ModuleActiveApplog).arg(sys.ModuleActivePunchClock)
                         .arg(sys.ModuleActiveWorkgroups).arg(sys.GetModuleActiveWorktimes()),
         QStringLiteral("111111111")},
        {"projecttimes", QString::number(sys.GetModuleActiveProjecttimes()), QStringLiteral("1")},
        {"contingents (not read at this level)", QString::number(sys.ModuleActiveContingents), QStringLiteral("0")},
        {"workareas (not offered)", QString::number(sys.ModuleActiveWorkareas), QStringLiteral("0")},
        {"DMSTypes", QString::number(sys.DMSTypes), QStringLiteral("55")},
        {"DMSExcludefiles", sys.DMSExcludefiles, QStringLiteral("*.DLL;*.EXE")},
        {"DMSMaxSize", QString::number(sys.DMSMaxSize), QStringLiteral("1048576")},
        {"DMSImportEmailsMode", QString::number(sys.DMSImportEmailsMode), QStringLiteral("0")},
        {"company_name", sys.company_name, QString()},
        {"invoice_outputtype", QString::number(sys.invoice_outputtype), QStringLiteral("0")},
        {"invoice_qrinvoice_printonnewpage", QString::number(sys.invoice_qrinvoice_printonnewpage), QStringLiteral("1")},
        {"invoice_prefix", sys.invoice_prefix, QStringLiteral("2031-")},
        {"quote_prefix", sys.quote_prefix, QStringLiteral("2031-")},
        {"invoice_leading_zeros", QString::number(sys.invoice_leading_zeros), QStringLiteral("4")},
        {"quote_leading_zeros", QString::number(sys.quote_leading_zeros), QStringLiteral("4")},
        {"invoice_default_vat", QString::number(sys.invoice_default_vat), QStringLiteral("19")},
        {"invoice_template", sys.invoice_template, QStringLiteral("KL_INVOICE")},
        {"quote_template", sys.quote_template, QStringLiteral("KL_QUOTE")},
        {"invoicereminder_template", sys.invoicereminder_template, QStringLiteral("KL_REMINDER")},
        {"invoicereminder_fee_level3", QString::number(sys.invoicereminder_fee_level3), QStringLiteral("0")},
        {"OrderConfirmation_Title", sys.OrderConfirmation_Title, QStringLiteral(u"Auftragsbestätigung")},
        {"OrderConfirmation_Template", sys.OrderConfirmation_Template, QStringLiteral("KL_QUOTE")},
        {"SMTPPort", QString::number(sys.SMTPPort), QStringLiteral("465")},
        {"SMTPUseTLS", QString::number(sys.SMTPUseTLS), QStringLiteral("1")},
        {"SMTPPassword", sys.SMTPPassword, QString()},
        {"currency_lcid", QString::number(sys.currency_lcid), QStringLiteral("1031")},
        {"applog_mode", QString::number(sys.applog_mode), QStringLiteral("0")},
        {"template_Addressline", sys.template_Addressline, QStringLiteral(u"Musterfirma · Musterstraße 1 · 12345 Musterstadt")},
        {"template_PDFEmbeddedFonts", QString::number(sys.template_PDFEmbeddedFonts), QStringLiteral("1")},
        {"Templatepath", sys.Templatepath, programFolder() + QStringLiteral("templates\\")},
        {"ReportPath", sys.ReportPath, programFolder() + QStringLiteral("Reports\\")},
        {"WebserverPort", QString::number(sys.WebserverPort), QStringLiteral("8090")},
        {"WebserverUsername", sys.WebserverUsername, QStringLiteral("admin")},
        {"WebserverLoginActive", QString::number(sys.WebserverLoginActive), QStringLiteral("1")},
        {"WebserverCompress", QString::number(sys.WebserverCompress), QStringLiteral("1")},
        {"WebserverEncoding", QString::number(sys.WebserverEncoding), QString::number(klemStandard)},
        {"ProxyPort", QString::number(sys.ProxyPort), QStringLiteral("0")},
        {"ServerIP", sys.ServerIP, QString()},
        {"ManualEntryRange", QString::number(sys.ManualEntryRange), QStringLiteral("14")},
        {"EditTimesRange", QString::number(sys.EditTimesRange), QStringLiteral("14")},
        {"UseProjectAssignments", QString::number(sys.UseProjectAssignments), QStringLiteral("1")},
        {"SplitTimestampAtMidnight", QString::number(sys.SplitTimestampAtMidnight), QStringLiteral("1")},
        {"PasswordMinimumLength", QString::number(sys.PasswordMinimumLength), QStringLiteral("4")},
        {"salutation", sys.salutation, QStringLiteral("Sehr geehrte(r) %%lastname%%,")},
        {"WorkgroupMode", QString::number(sys.WorkgroupMode), QStringLiteral("0")},
        {"WTManualEntryRangeDays", QString::number(sys.WTManualEntryRangeDays), QStringLiteral("7")},
        {"WTEditTimesRangeDays", QString::number(sys.WTEditTimesRangeDays), QStringLiteral("7")},
        {"WTMonthEndClosingMode", QString::number(sys.WTMonthEndClosingMode), QString::number(wtmecmAuto)},
        {"WT switches", QStringLiteral("%1%2%3%4%5").arg(sys.WTAccountOnlyWhenNoErrors).arg(sys.WTUserHasToConfirmTimes)
                            .arg(sys.WTSupervisorHasToApproveTimes).arg(sys.WTUserCanAccountOwnTimes)
                            .arg(sys.WTVacationRequestActive),
         QStringLiteral("11111")},
        {"WTVacationAccounttype", QString::number(sys.WTVacationAccounttype), QString::number(wtvaDays)},
    };
    for (const Field &f : fields)
        EXPECT_EQ(f.actual, f.expected) << f.name;
}

TEST_F(SysConfigText, WorkareaSwitchDefaultsToTheInstallationOffer)
{
    KLSetWorkareasOffered(true);
    TSysConfiguration sys;
    readFrom(sys, QString());
    EXPECT_TRUE(sys.ModuleActiveWorkareas);
    readFrom(sys, QStringLiteral("[Config]\r\nWorkareasActive=0\r\n"));
    EXPECT_FALSE(sys.ModuleActiveWorkareas);
}

TEST_F(SysConfigText, EnumerationsOutsideTheirRangeReadAsTheDefault)
{
    struct Case { const char *stored; TKLInvoiceOutputType expected; } cases[] = {
        {"-3", kliotPrint}, {"2", kliotGiroCode}, {"4", kliotZugferd}, {"5", kliotPrint},
        {"999", kliotPrint}, {"abc", kliotPrint}, {"", kliotPrint},
    };
    for (const Case &c : cases) {
        TSysConfiguration sys;
        readFrom(sys, QStringLiteral("[Config]\r\ninvoice_outputtype=%1\r\nPasswordComplexity=%1\r\n").arg(c.stored));
        EXPECT_EQ(sys.invoice_outputtype, c.expected) << c.stored;
        EXPECT_TRUE(EnumInRange<TKLPasswordComplexity>(sys.PasswordComplexity)) << c.stored;
    }
}

TEST_F(SysConfigText, BookingArchiveKeyIsFoundInAnyCaseAndWrittenInItsOwnSpelling)
{
    TSysConfiguration sys;
    readFrom(sys, QStringLiteral("[config]\r\nbookingarchiveactive=0\r\n"));
    EXPECT_FALSE(sys.ModuleActiveBookingArchive);
    EXPECT_FALSE(sys.WriteConfig(true)) << "no system row to store the text in";
    const QString text = sys.sysparams.text();
    EXPECT_EQ(line(text, QStringLiteral("BookingArchiveActive")), QStringLiteral("BookingArchiveActive=0"));
    EXPECT_FALSE(text.contains(QStringLiteral("bookingarchiveactive=")));
}

TEST_F(SysConfigText, DecimalValuesReadEitherSeparatorAndWriteTheCurrentOne)
{
    TFormatSettings point = FormatSettings();
    point.DecimalSeparator = u'.';
    ScopedFormatSettings scoped(point);
    TSysConfiguration sys;
    readFrom(sys, QStringLiteral("[Config]\r\ninvoicereminder_fee_level1=2,5\r\ninvoice_default_vat=7,7\r\n"
                                 "invoicereminder_fee_level2=zwei\r\n"));
    EXPECT_EQ(sys.invoicereminder_fee_level1, 25000);
    EXPECT_DOUBLE_EQ(sys.invoice_default_vat, 7.7);
    EXPECT_EQ(sys.invoicereminder_fee_level2, 0) << "not a number reads as 0";
    sys.WriteConfig(true);
    EXPECT_EQ(line(sys.sysparams.text(), QStringLiteral("invoicereminder_fee_level1")),
              QStringLiteral("invoicereminder_fee_level1=2.5"));
    EXPECT_EQ(line(sys.sysparams.text(), QStringLiteral("invoice_default_vat")), QStringLiteral("invoice_default_vat=7.7"));
}

TEST_F(SysConfigText, ReportFolderEndsInExactlyOneBackslash)
{
    struct Case { QString stored; QString expected; } cases[] = {
        {QStringLiteral("C:\\Berichte//  "), QStringLiteral("C:\\Berichte\\")},
        {QStringLiteral("/srv/reports"), QStringLiteral("/srv/reports\\")},
        {QStringLiteral("\\\\server\\share\\\\"), QStringLiteral("\\\\server\\share\\")},
        {QString(), QString()},
        {QStringLiteral("/"), QStringLiteral("/")},   // nothing left after stripping: kept as it is
    };
    for (const Case &c : cases) {
        TSysConfiguration sys;
        readFrom(sys, QStringLiteral("[Config]\r\nReportPath=%1\r\n").arg(c.stored));
        EXPECT_EQ(sys.ReportPath, c.expected) << c.stored.toStdString();
    }
}

TEST_F(SysConfigText, ProgramIniServerAddressOverridesAndItsSwitchClears)
{
    TSysConfiguration sys;
    writeProgramIni(QStringLiteral("[DBConnectionCheck]\r\nServerIP=10.1.2.3\r\n"));
    readFrom(sys, QString());
    EXPECT_EQ(sys.ServerIP, QStringLiteral("10.1.2.3"));
    writeProgramIni(QStringLiteral("[DBConnectionCheck]\r\nenabled=0\r\n"));
    sys.ServerIP = QStringLiteral("x");
    readFrom(sys, QString());
    EXPECT_TRUE(sys.ServerIP.isEmpty());
}

TEST_F(SysConfigText, SingleUserAlwaysReadsAndWritesProjectAssignments)
{
    KLSetSingleUser(true);
    TSysConfiguration sys;
    readFrom(sys, QStringLiteral("[Config]\r\nUseProjectAssignments=0\r\n"));
    EXPECT_TRUE(sys.UseProjectAssignments);
    sys.UseProjectAssignments = false;
    sys.WriteConfig(true);
    EXPECT_EQ(line(sys.sysparams.text(), QStringLiteral("UseProjectAssignments")),
              QStringLiteral("UseProjectAssignments=1"));
    KLSetSingleUser(false);
    readFrom(sys, QStringLiteral("[Config]\r\nUseProjectAssignments=0\r\n"));
    EXPECT_FALSE(sys.UseProjectAssignments);
}

TEST_F(SysConfigText, WriteGateDecidesWhichSectionsAreWritten)
{
    struct Case { const char *name; bool force; bool admin; bool config; bool configWT; bool wroteConfig; bool wroteWT; } cases[] = {
        {"nobody", false, false, false, false, false, false},
        {"forced", true, false, false, false, true, true},
        {"administrator", false, true, false, false, true, true},
        {"config right only", false, false, true, false, true, false},
        {"work-time right only", false, false, false, true, false, true},
    };
    for (const Case &c : cases) {
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
        user.isAdmin = c.admin;
        KLSetCurrentUser(user);
        KLSysConfigRightsGate().set([&c](TKLSysConfigSection section) {
            return section == TKLSysConfigSection::Config ? c.config : c.configWT;
        });
        TSysConfiguration sys;
        readFrom(sys, QString());
        EXPECT_FALSE(sys.WriteConfig(c.force)) << c.name << ": nothing allowed or no system row";
        const QString text = sys.sysparams.text();
        EXPECT_EQ(text.contains(QStringLiteral("[Config]")), c.wroteConfig) << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("[ConfigWT]")), c.wroteWT) << c.name;
    }
    // Without an installed gate only force and administrators write.
    KLSysConfigRightsGate().set({});
    KLClearCurrentUser();
    TSysConfiguration sys;
    sys.WriteConfig(false);
    EXPECT_TRUE(sys.sysparams.text().isEmpty());
}

TEST_F(SysConfigText, EveryFieldRoundTripsThroughTheTextUnderItsKey)
{
    KLSetBusinessTranslationsEnabled(true);
    KLSetWorkareasOffered(true);
    TSysConfiguration a;
    readFrom(a, QString());
    a.ModuleActiveNotes = false; a.ModuleActiveDMS = false; a.ModuleActiveWorkareas = false;
    a.ModuleActiveBookingArchive = false; a.ModuleActiveWorkgroups = false;
    a.DMSTypes = 7; a.DMSIncludeFiles = QStringLiteral("*.pdf"); a.DMSImportEmailsMode = kliemServerLinkHierarchic;
    a.company_name = QStringLiteral("Firma = GmbH"); a.company_vatid = QStringLiteral("DE123");
    a.invoice_outputtype = kliotXRechnung; a.invoice_qrinvoice_type = klQRIT_QRR; a.invoice_prefix = QStringLiteral("R-");
    a.invoice_default_vat = 7.7; a.invoicereminder_fee_level4 = 123456; a.invoicereminder_days_level2 = 21;
    a.OrderConfirmation_Title = QStringLiteral("AB"); a.OrderConfirmation_TextBefore = QStringLiteral("vorher");
    a.SMTPServer = QStringLiteral("smtp.example.org"); a.SMTPPort = 587; a.SMTPPassword = QStringLiteral("Geheim!1");
    a.applog_mode = klalmNotOnBlacklist; a.currency_lcid = 2055; a.pricetable_id_nr = QStringLiteral("{P}");
    a.BusinessTranslationsProject = 3; a.BusinessTranslationsWorkgroup = 2;
    a.ReportsGroupedMenu = true; a.template_AddressBlock = QStringLiteral("Zeile 1\r\nZeile 2");
    a.template_Logofilename = QStringLiteral("logo.png"); a.Printtemplate = QStringLiteral("print");
    a.WebserverPassword = QStringLiteral(u"Wébpass"); a.WebserverEncoding = klemWebcompatible;
    a.ProxyPassword = QStringLiteral(u"Proxy€Pass"); a.ProxyPort = 3128; a.ProxyActive = true;
    a.AndroidSyncTimes = 5; a.AndroidUseLocation = 1;
    a.ManualEntryRangeActive = true; a.ManualEntryRange = 4000000000u; a.ProjectNewGetPriceMode = 2;
    a.ProjectNewGetPriceValue = 995000; a.ProjectsDeleteAskForCode = true; a.UseProjectAssignments = false;
    a.ProjecttypeMode = klptmWorkgroup; a.PasswordMinimumLength = 12; a.PasswordComplexity = klpwcHigh;
    a.UseExternalTicketsystem = true; a.ExternalTicketsystemURL = QStringLiteral("https://t/%TN%");
    a.salutation = QStringLiteral("Hallo %%firstname%%,"); a.ReportPath = QStringLiteral("/srv/r\\");
    a.Templatepath = QStringLiteral("/srv/t/");
    a.WTManualEntryRangeDays = 3; a.WTMonthEndClosingMode = wtmecmManual; a.WTUserCanAccountOwnTimes = false;
    a.WTVacationAccounttype = wtvaHours; a.WTVacationRequestNotify_nr = QStringLiteral("{U1}");
    a.WTVacationRequestNotifySendEmail = true; a.WTVacationRequestApprovementtype = wtvratCheckApprove;
    a.WriteConfig(true);
    const QString text = a.sysparams.text();

    TSysConfiguration b;
    readFrom(b, text);
    EXPECT_FALSE(b.ModuleActiveNotes); EXPECT_FALSE(b.ModuleActiveDMS); EXPECT_FALSE(b.ModuleActiveWorkareas);
    EXPECT_FALSE(b.ModuleActiveBookingArchive); EXPECT_FALSE(b.ModuleActiveWorkgroups);
    EXPECT_EQ(b.DMSTypes, 7); EXPECT_EQ(b.DMSIncludeFiles, a.DMSIncludeFiles); EXPECT_EQ(b.DMSImportEmailsMode, kliemServerLinkHierarchic);
    EXPECT_EQ(b.company_name, a.company_name); EXPECT_EQ(b.company_vatid, a.company_vatid);
    EXPECT_EQ(b.invoice_outputtype, kliotXRechnung); EXPECT_EQ(b.invoice_qrinvoice_type, klQRIT_QRR);
    EXPECT_EQ(b.invoice_prefix, QStringLiteral("R-")); EXPECT_DOUBLE_EQ(b.invoice_default_vat, 7.7);
    EXPECT_EQ(b.invoicereminder_fee_level4, 123456); EXPECT_EQ(b.invoicereminder_days_level2, 21);
    EXPECT_EQ(b.OrderConfirmation_Title, QStringLiteral("AB")); EXPECT_EQ(b.OrderConfirmation_TextBefore, QStringLiteral("vorher"));
    EXPECT_EQ(b.SMTPServer, a.SMTPServer); EXPECT_EQ(b.SMTPPort, 587); EXPECT_EQ(b.SMTPPassword, a.SMTPPassword);
    EXPECT_EQ(b.applog_mode, klalmNotOnBlacklist); EXPECT_EQ(b.currency_lcid, 2055); EXPECT_EQ(b.pricetable_id_nr, a.pricetable_id_nr);
    EXPECT_EQ(b.BusinessTranslationsProject, 3); EXPECT_EQ(b.BusinessTranslationsWorkgroup, 2);
    EXPECT_TRUE(b.ReportsGroupedMenu); EXPECT_EQ(b.template_AddressBlock, a.template_AddressBlock);
    EXPECT_EQ(b.template_Logofilename, a.template_Logofilename); EXPECT_EQ(b.Printtemplate, a.Printtemplate);
    EXPECT_EQ(b.template_Addressline, a.template_Addressline);
    EXPECT_EQ(b.WebserverPassword, a.WebserverPassword); EXPECT_EQ(b.WebserverEncoding, klemWebcompatible);
    EXPECT_EQ(b.ProxyPassword, a.ProxyPassword); EXPECT_EQ(b.ProxyPort, 3128); EXPECT_TRUE(b.ProxyActive);
    EXPECT_EQ(b.AndroidSyncTimes, 5); EXPECT_EQ(b.AndroidUseLocation, 1);
    EXPECT_TRUE(b.ManualEntryRangeActive); EXPECT_EQ(b.ManualEntryRange, 4000000000u); EXPECT_EQ(b.ProjectNewGetPriceMode, 2u);
    EXPECT_EQ(b.ProjectNewGetPriceValue, 995000); EXPECT_TRUE(b.ProjectsDeleteAskForCode); EXPECT_FALSE(b.UseProjectAssignments);
    EXPECT_EQ(b.ProjecttypeMode, klptmWorkgroup); EXPECT_EQ(b.PasswordMinimumLength, 12); EXPECT_EQ(b.PasswordComplexity, klpwcHigh);
    EXPECT_TRUE(b.UseExternalTicketsystem); EXPECT_EQ(b.ExternalTicketsystemURL, a.ExternalTicketsystemURL);
    EXPECT_EQ(b.salutation, a.salutation); EXPECT_EQ(b.ReportPath, QStringLiteral("/srv/r\\"));
    EXPECT_EQ(b.Templatepath, QStringLiteral("/srv/t/"));
    EXPECT_EQ(b.WTManualEntryRangeDays, 3u); EXPECT_EQ(b.WTMonthEndClosingMode, wtmecmManual);
    EXPECT_FALSE(b.WTUserCanAccountOwnTimes); EXPECT_EQ(b.WTVacationAccounttype, wtvaHours);
    EXPECT_EQ(b.WTVacationRequestNotify_nr, QStringLiteral("{U1}")); EXPECT_TRUE(b.WTVacationRequestNotifySendEmail);
    EXPECT_EQ(b.WTVacationRequestApprovementtype, wtvratCheckApprove);

    // The keys as the other clients spell them, in their sections.
    struct Key { const char *line; } keys[] = {
        {"NotizenAktiv=0"}, {"DMSAktiv=0"}, {"WorkareasActive=0"}, {"WorktimesActive=1"}, {"ProjecttimesActive=1"},
        {"Company_Name=Firma = GmbH"}, {"company_vatid=DE123"}, {"invoice_outputtype=3"}, {"invoice_qrinvoice_type=2"},
        {"invoice_default_vat=7,7"}, {"invoicereminder_fee_level4=12,3456"}, {"OrderConfirmation_Title=AB"},
        {"orderconfirmation_textbefore=vorher"}, {"SMTPPort=587"}, {"applog_mode=2"}, {"currency_lcid=2055"},
        {"BusinessTranslationsProject=3"}, {"ReportsGroupedMenue=1"}, {"Template_Logofilename=6C6F676F2E706E67"},
        {"printtemplate=print"}, {"WebserverEncoding=2"}, {"ProxyPort=3128"}, {"AndroidSyncTimes=5"},
        {"ManualEntryRange=-294967296"}, {"ProjectNewGetPriceValue=99,5"}, {"Projecttypemode=1"},
        {"PasswordComplexity=3"}, {"ReportPath=/srv/r\\"}, {"Templatepath=/srv/t/"},
        {"ManualEntryRangeDays=3"}, {"MonthEndClosingMode=1"}, {"VacationAccounttype=0"},
        {"VacationRequestApprovementtype=1"},
    };
    for (const Key &k : keys) {
        const QString expected = QString::fromUtf8(k.line);
        EXPECT_EQ(line(text, expected.section(u'=', 0, 0)), expected) << k.line;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Template_PDFEmbeddedFonts")));
    EXPECT_FALSE(text.contains(QStringLiteral("ContingentsActive"))) << "not above level 94";
    EXPECT_LT(text.indexOf(QStringLiteral("[Config]")), text.indexOf(QStringLiteral("[ConfigWT]")));
}

TEST_F(SysConfigText, PasswordsNeverAppearInClearAndTemplatesAsHex)
{
    TSysConfiguration sys;
    readFrom(sys, QString());
    sys.SMTPPassword = QStringLiteral("SmtpSecret42");
    sys.WebserverPassword = QStringLiteral("WebSecret42");
    sys.ProxyPassword = QStringLiteral(u"Prøxy€Secret😀");
    sys.template_AddressBlock = QStringLiteral("Block");
    sys.WriteConfig(true);
    const QString text = sys.sysparams.text();
    for (const QString &secret : {sys.SMTPPassword, sys.WebserverPassword, sys.ProxyPassword})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Secret42")));
    EXPECT_EQ(line(text, QStringLiteral("Template_AddressBlock")), QStringLiteral("Template_AddressBlock=426C6F636B"));
    TSysConfiguration back;
    readFrom(back, text);
    EXPECT_EQ(back.SMTPPassword, sys.SMTPPassword);
    EXPECT_EQ(back.ProxyPassword, sys.ProxyPassword);
}

TEST(SettingScrambler, RoundTripsAndStaysInsideOneIniValue)
{
    QString binary;
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i));
    const QString inputs[] = {
        QString(), QStringLiteral("a"), QStringLiteral("Passw0rt!"), binary, QString(100000, u'x'),
        QStringLiteral(u"Grüße €uro 😀"), QStringLiteral("zeile1\r\nzeile2=3"),
    };
    for (const QString &in : inputs) {
        const QString scrambled = ScrambleSettingText(in);
        EXPECT_FALSE(scrambled.contains(u'\r') || scrambled.contains(u'\n') || scrambled.contains(u'='))
            << in.left(20).toStdString();
        if (in.size() >= 4) {
            EXPECT_FALSE(scrambled.contains(in)) << in.left(20).toStdString();
        }
        EXPECT_EQ(UnscrambleSettingText(scrambled), in) << in.left(20).toStdString();
    }
    // Lone surrogates cannot be kept; the result stays bounded and decodes.
    const QString lone = QString(QChar(char16_t(0xD800))) + QStringLiteral("ab") + QChar(char16_t(0xDC00));
    const QString scrambled = ScrambleSettingText(lone);
    EXPECT_LE(UnscrambleSettingText(scrambled).size(), lone.size() * 3);
    // Garbage in the stored text gives some text, never a crash.
    for (const QString &stored : {QStringLiteral("~"), QStringLiteral("~~~"), QStringLiteral("!!"), binary})
        EXPECT_LE(UnscrambleSettingText(stored).size(), stored.size() * 2) << stored.left(5).toStdString();
}

TEST(GlobaluserConfiguration, PublishesItsTextWhileItLives)
{
    {
        TGlobaluserConfiguration g;
        EXPECT_EQ(KLGlobalUserParams(), &g.userparamsini);
        g.userparamsini.setText(QStringLiteral("[A]\r\nb=1\r\n"));
        EXPECT_FALSE(g.ReadConfig()) << "no main connection, no system row";
        EXPECT_TRUE(g.userparamsini.text().isEmpty()) << "reading clears the text first";
    }
    EXPECT_EQ(KLGlobalUserParams(), nullptr);
}
