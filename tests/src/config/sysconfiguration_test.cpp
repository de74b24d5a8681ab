// The system settings object: initial values, the process-wide instances, the
// defaults, keys and encodings of the settings text, and the write gate.
#include "sysconfiguration.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_testenv.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "scrambler.h"
#include "sysinfo.h"
#include "textformat.h"
#include "workgroupmode.h"
#include "writtenkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kl;

// No ReadConfig runs here, so the values come from construction alone. The five fields checked
// first have their own starting values; the rest start as zero, false, an empty string or the
// enumeration's off or none value. A new field with a non-zero start belongs in the first group.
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

// The null checks at both ends need a process in which no other test has left an instance behind.
// Code that calls these accessors outside the lifetime of the configuration gets a null pointer,
// so callers must be ready for that.
TEST(SysConfiguration, ProcessWideInstancesExistBetweenInitializeAndFinalize)
{
    EXPECT_EQ(KLSysConfiguration(), nullptr);
    EXPECT_EQ(KLGlobaluserConfiguration(), nullptr);
    EXPECT_EQ(KLGlobalUserParams(), nullptr);
    {
        // The inner block bounds the lifetime: the guard creates the instances here and its
        // destructor removes them at the closing brace, before the last three checks run.
        ScopedKLConfig config;
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        ASSERT_NE(KLGlobaluserConfiguration(), nullptr);
        // The parameter pointer is the address of a member inside the global user object, not an
        // object of its own. It therefore has to go back to null together with its owner, or it
        // would dangle.
        EXPECT_EQ(KLGlobalUserParams(), &KLGlobaluserConfiguration()->userparamsini);
        KLConfigInitialize();   // a second call keeps the objects
        // Comparing with the pointer saved before the second call proves that the object was not
        // replaced. References taken earlier, such as the one in the workgroup test, would
        // otherwise point at a deleted object.
        EXPECT_EQ(KLSysConfiguration(), sys);
    }
    EXPECT_EQ(KLSysConfiguration(), nullptr);
    EXPECT_EQ(KLGlobaluserConfiguration(), nullptr);
    EXPECT_EQ(KLGlobalUserParams(), nullptr);
}

TEST(SysConfiguration, WorkgroupModeIsActiveOnlyWithModuleModeAndSeveralUsers)
{
    // This check must come before the guard is created, because it covers the path where there is
    // no settings object to ask and the answer has to be false without a dereference.
    EXPECT_FALSE(IsWorkgroupModeActive()) << "no settings object";
    ScopedKLConfig config;
    TSysConfiguration &sys = *KLSysConfiguration();
    // The first two rows show that both workgroup modes count as active. The other three switch
    // off one condition at a time, first the module, then the mode, then several users, so a
    // failing row points at the condition that was ignored.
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
        // The single-user switch is process-wide state outside the settings object, so it is set
        // in each pass; otherwise a row would run with the value of the row before it.
        KLSetSingleUser(c.singleUser);
        EXPECT_EQ(IsWorkgroupModeActive(), c.active) << c.module << ' ' << int(c.mode) << ' ' << c.singleUser;
    }
    // The last row leaves single-user mode on. This test has no fixture to undo that, and later
    // tests would see project assignments forced on.
    KLSetSingleUser(false);
}

namespace {

// A private home, a made-up program folder (where the program INI is looked
// for first) and the clock pinned to 15 June 2031.
class SysConfigText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to exist before a test puts an INI file into it, since opening a file for
        // writing does not create missing directories.
        QDir(home.root()).mkpath(QStringLiteral("prog"));
        // The defaults of the template and report paths are expected to start with this folder,
        // which is why programFolder builds the same path from the same root.
        program = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/prog/vantrel"));
        // The reset follows the change of the program path, so that the INI name is worked out
        // from the new folder and not carried over from whatever ran before.
        KLResetProgramIniFilename();
    }
    // Everything undone here is process-wide and would otherwise reach the next test. It runs even
    // when an assertion has ended the test body early, so the tests may set these switches without
    // restoring them on each path. The fixture's members are still alive at this point and are
    // destroyed afterwards.
    void TearDown() override
    {
        KLResetProgramIniFilename();
        // An empty function removes the gate. The gate test installs a lambda that refers to a
        // local of its own body, so it must not stay installed once that body has ended.
        KLSysConfigRightsGate().set({});
        KLClearCurrentUser();
        KLSetSingleUser(false);
        KLSetWorkareasOffered(false);
        KLSetBusinessTranslationsEnabled(false);
    }
    QString programFolder() const { return home.root() + QStringLiteral("/prog/"); }
    void writeProgramIni(const QString &text)
    {
        // Opening with WriteOnly truncates an existing file, so a second call replaces the first
        // content completely. The server address test relies on this: its second INI no longer
        // holds the ServerIP key.
        QFile f(programFolder() + QStringLiteral("Vantrel.ini"));
        // A failed assertion in a helper returns from this helper only. The calling test goes on,
        // reports the failure and then reads without the new INI.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        // The name is reset once more because the file may not have existed when it was last
        // looked up. Tests must write the INI first and read the settings after that.
        KLResetProgramIniFilename();
    }
    // Reads the fields from the text alone.
    static void readFrom(TSysConfiguration &sys, const QString &text)
    {
        // The text is replaced as a whole, so nothing from an earlier read stays in it, while
        // fields the read does not touch keep their values. Several tests use that to read twice
        // into one object.
        sys.sysparams.setText(text);
        // The argument false keeps the text set just above as the source. With a reload from
        // storage that text would not be what is parsed.
        ASSERT_TRUE(sys.ReadConfig(false));
    }
    // Returns the complete line "key=value" without its line break, or a null string if the key is
    // missing. From "[Config]\r\nSMTPPort=587\r\n" the key SMTPPort gives "SMTPPort=587". The
    // search is case-sensitive and ignores sections, so for a key present in both, such as
    // ManualEntryRangeActive, the first one in the text is returned.
    static QString line(const QString &text, const QString &key)
    {
        // The key must begin at the start of the text or right after a line break, and the equals
        // sign must follow at once. So "ManualEntryRange" does not match the line of
        // "ManualEntryRangeActive". Escaping keeps special characters in a key from acting as a
        // pattern.
        const QRegularExpression re(QStringLiteral("(^|\\r\\n)(") + QRegularExpression::escape(key)
                                    + QStringLiteral("=[^\\r\\n]*)"));
        const auto m = re.match(text);
        // Group 1 is the start of the text or the line break before the key; returning group 2
        // leaves it out, so the result can be compared directly with an expected line.
        return m.hasMatch() ? m.captured(2) : QString();
    }

    // Members are destroyed in reverse order, so the home declared first outlives the program path
    // that lies inside it. Keep this order when adding members.
    test::TestHome home;
    // Held by pointer because it can only be built in SetUp, after the folder below the home has
    // been created.
    std::unique_ptr<ScopedProgramFilePath> program;
    // The year of this clock ends up in the defaults of the invoice and quote prefixes, which the
    // tests expect as "2031-". With the real clock those checks would break at the turn of a year.
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2031, 6, 15), QTime(10, 0), Qt::UTC))};
};

} // namespace

TEST_F(SysConfigText, TextWithoutSectionConfigGivesEveryDefault)
{
    TSysConfiguration sys;
    // Set by hand so that the 0 expected in the table is the value placed here. The read has to
    // leave the field alone at this level, neither filling in a default nor switching it on.
    sys.ModuleActiveContingents = false;
    // The key NotizenAktiv is a real one, but it stands in a foreign section. It must not count:
    // the first digit of the "modules" row is still expected to be 1.
    readFrom(sys, QStringLiteral("[Other]\r\nNotizenAktiv=0\r\n"));
    // All values are turned into text so that one loop can compare fields of different types. The
    // rows are a snapshot taken after the read. In the combined rows the position of a digit names
    // the switch: a 0 in third place of "modules" means ModuleActiveTodo.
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
        {"OrderConfirmation_Template", sys.OrderConfirmation_Template, QStringLiteral("KL_ORDERCONFIRMATION")},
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
    // The offer has to be set before the read, because it supplies the default for a missing key.
    // The table test above covers the other side, where nothing is offered and the switch reads as
    // 0.
    KLSetWorkareasOffered(true);
    TSysConfiguration sys;
    readFrom(sys, QString());
    EXPECT_TRUE(sys.ModuleActiveWorkareas);
    // A stored 0 wins over the offer. The same object is read again, so this also shows that a
    // value from the text replaces the true left by the first read.
    readFrom(sys, QStringLiteral("[Config]\r\nWorkareasActive=0\r\n"));
    EXPECT_FALSE(sys.ModuleActiveWorkareas);
}

TEST_F(SysConfigText, EnumerationsOutsideTheirRangeReadAsTheDefault)
{
    // The values 2 and 4 are accepted and 5 is the first one past the end. Values below zero, far
    // too large, not numeric or empty all give kliotPrint, so a damaged setting cannot leave the
    // field outside its enumeration.
    struct Case { const char *stored; TKLInvoiceOutputType expected; } cases[] = {
        {"-3", kliotPrint}, {"2", kliotGiroCode}, {"4", kliotZugferd}, {"5", kliotPrint},
        {"999", kliotPrint}, {"abc", kliotPrint}, {"", kliotPrint},
    };
    for (const Case &c : cases) {
        TSysConfiguration sys;
        // A single arg call fills both places, since it replaces each occurrence of the lowest
        // numbered marker. Both enumerations thus see the same stored value.
        readFrom(sys, QStringLiteral("[Config]\r\ninvoice_outputtype=%1\r\nPasswordComplexity=%1\r\n").arg(c.stored));
        EXPECT_EQ(sys.invoice_outputtype, c.expected) << c.stored;
        // Only the range is checked here, not a certain value, because the two enumerations do not
        // share one upper limit and the expected column belongs to the output type.
        EXPECT_TRUE(EnumInRange<TKLPasswordComplexity>(sys.PasswordComplexity)) << c.stored;
    }
}

// The order confirmation was shipped as "KL_QUOTE" before that became the
// quote's template: a stored setting naming it means the shipped order
// confirmation, any other name stays, and the quote keeps "KL_QUOTE".
TEST_F(SysConfigText, AnOrderConfirmationSettingOfTheFormerShippedNameMeansTheShippedOne)
{
    // The first two rows show that the comparison ignores case, the third that it covers the whole
    // name: "KL_QUOTE_AB" merely begins with the former name and stays as it is.
    const struct {
        const char *stored;
        const char *read;
    } cases[] = {
        {"KL_QUOTE", "KL_ORDERCONFIRMATION"},
        {"kl_quote", "KL_ORDERCONFIRMATION"},
        {"KL_QUOTE_AB", "KL_QUOTE_AB"},
        {"Meine AB", "Meine AB"},
    };
    for (const auto &c : cases) {
        TSysConfiguration sys;
        // The quote's own template is stored under the same name in the same text, so a
        // replacement that looked at the value without regard to the key would be caught by the
        // quote check below.
        readFrom(sys, QStringLiteral("[Config]\r\norderconfirmation_template=%1\r\nquote_template=KL_QUOTE\r\n")
                          .arg(QLatin1String(c.stored)));
        EXPECT_EQ(sys.OrderConfirmation_Template, QLatin1String(c.read)) << c.stored;
        EXPECT_EQ(sys.quote_template, QStringLiteral("KL_QUOTE")) << c.stored;
        // Writing puts the replaced name into the text, so after one read and write the former
        // name is gone from that key and later reads have nothing left to translate.
        sys.WriteConfig(true);
        EXPECT_EQ(line(sys.sysparams.text(), QStringLiteral("orderconfirmation_template")),
                  QStringLiteral("orderconfirmation_template=") + QLatin1String(c.read));
    }
}

TEST_F(SysConfigText, BookingArchiveKeyIsFoundInAnyCaseAndWrittenInItsOwnSpelling)
{
    TSysConfiguration sys;
    // Both the section and the key are in lower case here. The stored 0 differs from the default
    // 1, so the check after it can pass only if the key was really found.
    readFrom(sys, QStringLiteral("[config]\r\nbookingarchiveactive=0\r\n"));
    EXPECT_FALSE(sys.ModuleActiveBookingArchive);
    // The return value tells whether the text was stored, not whether it was built. Even on false,
    // sysparams holds the new text, and the tests in this fixture depend on that.
    EXPECT_FALSE(sys.WriteConfig(true)) << "no system row to store the text in";
    const QString text = sys.sysparams.text();
    EXPECT_EQ(line(text, QStringLiteral("BookingArchiveActive")), QStringLiteral("BookingArchiveActive=0"));
    // The lookup of the new spelling and this check are both case-sensitive. Together they prove
    // that the line was replaced and that no second line with the old spelling stayed behind.
    EXPECT_FALSE(text.contains(QStringLiteral("bookingarchiveactive=")));
}

TEST_F(SysConfigText, DecimalValuesReadEitherSeparatorAndWriteTheCurrentOne)
{
    // Works on a copy of the current settings, so only the decimal separator differs. The guard
    // has to live until after WriteConfig, because the separator is taken at the time of writing.
    // Other tests here run without it and expect a comma.
    TFormatSettings point = FormatSettings();
    point.DecimalSeparator = u'.';
    ScopedFormatSettings scoped(point);
    TSysConfiguration sys;
    // The text uses commas although the current separator is a point. This is the case of settings
    // written under one locale and read under another; taking only the current separator would
    // lose both values.
    readFrom(sys, QStringLiteral("[Config]\r\ninvoicereminder_fee_level1=2,5\r\ninvoice_default_vat=7,7\r\n"
                                 "invoicereminder_fee_level2=zwei\r\n"));
    // Fees are whole numbers in steps of one ten-thousandth: 2,5 is read as 2.5 * 10000 = 25000
    // and written back as 2.5. The VAT rate next to it is a plain floating-point value without
    // that factor.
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
    // Slashes, backslashes and spaces are stripped from the end and then one backslash is added,
    // so "C:\Berichte//  " becomes "C:\Berichte\". The start is left alone, which keeps the two
    // leading backslashes of a network share. A stored empty value stays empty, whereas a missing
    // key gives the Reports folder of the program.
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
    // The settings text is empty in this test, so the address can come only from the program INI.
    writeProgramIni(QStringLiteral("[DBConnectionCheck]\r\nServerIP=10.1.2.3\r\n"));
    readFrom(sys, QString());
    EXPECT_EQ(sys.ServerIP, QStringLiteral("10.1.2.3"));
    writeProgramIni(QStringLiteral("[DBConnectionCheck]\r\nenabled=0\r\n"));
    // A leftover value is put in so that the check can tell clearing from leaving alone. With
    // enabled=0 the read has to empty the field actively.
    sys.ServerIP = QStringLiteral("x");
    readFrom(sys, QString());
    EXPECT_TRUE(sys.ServerIP.isEmpty());
}

TEST_F(SysConfigText, SingleUserAlwaysReadsAndWritesProjectAssignments)
{
    KLSetSingleUser(true);
    TSysConfiguration sys;
    // The stored value is 0 on purpose: in single-user mode it must be overruled, not merely
    // defaulted.
    readFrom(sys, QStringLiteral("[Config]\r\nUseProjectAssignments=0\r\n"));
    EXPECT_TRUE(sys.UseProjectAssignments);
    // The field is switched off after the read, so the 1 in the text shows that WriteConfig
    // applies the rule itself and does not trust the field.
    sys.UseProjectAssignments = false;
    sys.WriteConfig(true);
    EXPECT_EQ(line(sys.sysparams.text(), QStringLiteral("UseProjectAssignments")),
              QStringLiteral("UseProjectAssignments=1"));
    // The same object and the same stored 0 now give false. The rule therefore follows the mode at
    // the time of each call and is not remembered in the object.
    KLSetSingleUser(false);
    readFrom(sys, QStringLiteral("[Config]\r\nUseProjectAssignments=0\r\n"));
    EXPECT_FALSE(sys.UseProjectAssignments);
}

TEST_F(SysConfigText, WriteGateDecidesWhichSectionsAreWritten)
{
    // The two flags in the middle are the gate's answers, the last two the sections expected in
    // the text. Force and the administrator flag let both sections through although the gate
    // refuses both; the last two rows show that the sections are decided independently of each
    // other.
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
        // The lambda refers to the current table row instead of copying it. That works because the
        // table outlives the loop and each pass installs a new gate; the gate is removed after the
        // loop.
        KLSysConfigRightsGate().set([&c](TKLSysConfigSection section) {
            return section == TKLSysConfigSection::Config ? c.config : c.configWT;
        });
        TSysConfiguration sys;
        // Starting from an empty text means that a section found afterwards was put there by
        // WriteConfig and not carried over from the input.
        readFrom(sys, QString());
        EXPECT_FALSE(sys.WriteConfig(c.force)) << c.name << ": nothing allowed or no system row";
        const QString text = sys.sysparams.text();
        // The closing bracket is part of the search text, so "[ConfigWT]" is not mistaken for
        // "[Config]".
        EXPECT_EQ(text.contains(QStringLiteral("[Config]")), c.wroteConfig) << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("[ConfigWT]")), c.wroteWT) << c.name;
    }
    // Without an installed gate only force and administrators write.
    KLSysConfigRightsGate().set({});
    // The last row left a current user behind. Clearing it as well leaves no force, no
    // administrator and no gate, and then not even a section header may appear.
    KLClearCurrentUser();
    TSysConfiguration sys;
    sys.WriteConfig(false);
    EXPECT_TRUE(sys.sysparams.text().isEmpty());
}

TEST_F(SysConfigText, EveryFieldRoundTripsThroughTheTextUnderItsKey)
{
    // Both switches go on before the read and the write, because the business terms and the work
    // areas take part in the text only while they are enabled. Without them the checks of those
    // keys further down would find no line.
    KLSetBusinessTranslationsEnabled(true);
    KLSetWorkareasOffered(true);
    TSysConfiguration a;
    // Reading an empty text first fills all read defaults, so fields not assigned below still hold
    // sensible values. It has to come before the assignments, which it would otherwise overwrite.
    readFrom(a, QString());
    a.ModuleActiveNotes = false; a.ModuleActiveDMS = false; a.ModuleActiveWorkareas = false;
    a.ModuleActiveBookingArchive = false; a.ModuleActiveWorkgroups = false;
    a.DMSTypes = 7; a.DMSIncludeFiles = QStringLiteral("*.pdf"); a.DMSImportEmailsMode = kliemServerLinkHierarchic;
    // The company name contains an equals sign, so reading has to split a line at its first one
    // only; the rest belongs to the value.
    a.company_name = QStringLiteral("Firma = GmbH"); a.company_vatid = QStringLiteral("DE123");
    a.invoice_outputtype = kliotXRechnung; a.invoice_qrinvoice_type = klQRIT_QRR; a.invoice_prefix = QStringLiteral("R-");
    a.invoice_default_vat = 7.7; a.invoicereminder_fee_level4 = 123456; a.invoicereminder_days_level2 = 21;
    a.OrderConfirmation_Title = QStringLiteral("AB"); a.OrderConfirmation_TextBefore = QStringLiteral("vorher");
    a.SMTPServer = QStringLiteral("smtp.example.org"); a.SMTPPort = 587; a.SMTPPassword = QStringLiteral("Geheim!1");
    a.applog_mode = klalmNotOnBlacklist; a.currency_lcid = 2055; a.pricetable_id_nr = QStringLiteral("{P}");
    a.BusinessTranslationsProject = 3; a.BusinessTranslationsWorkgroup = 2;
    // The address block contains a line break, which would end the INI line if it were written as
    // it is. It survives because this field is stored as hexadecimal digits.
    a.ReportsGroupedMenu = true; a.template_AddressBlock = QStringLiteral("Zeile 1\r\nZeile 2");
    a.template_Logofilename = QStringLiteral("logo.png"); a.Printtemplate = QStringLiteral("print");
    // The accented letter and the euro sign in the next password lie outside ASCII, and the euro
    // sign outside Latin-1 too, so a scrambling step that narrows characters to one byte would
    // lose them.
    a.WebserverPassword = QStringLiteral(u"Wébpass"); a.WebserverEncoding = klemWebcompatible;
    a.ProxyPassword = QStringLiteral(u"Proxy€Pass"); a.ProxyPort = 3128; a.ProxyActive = true;
    a.AndroidSyncTimes = 5; a.AndroidUseLocation = 1;
    // The value does not fit into a signed 32-bit number. It is written as 4000000000 - 4294967296
    // = -294967296, and reading turns it back into the unsigned value.
    a.ManualEntryRangeActive = true; a.ManualEntryRange = 4000000000u; a.ProjectNewGetPriceMode = 2;
    a.ProjectNewGetPriceValue = 995000; a.ProjectsDeleteAskForCode = true; a.UseProjectAssignments = false;
    a.ProjecttypeMode = klptmWorkgroup; a.PasswordMinimumLength = 12; a.PasswordComplexity = klpwcHigh;
    a.UseExternalTicketsystem = true; a.ExternalTicketsystemURL = QStringLiteral("https://t/%TN%");
    // This report path already ends in one backslash, so reading must not add a second. The
    // template path on the next line ends in a slash and has to come back unchanged: the ending
    // rule of the report folder does not apply to it.
    a.salutation = QStringLiteral("Hallo %%firstname%%,"); a.ReportPath = QStringLiteral("/srv/r\\");
    a.Templatepath = QStringLiteral("/srv/t/");
    a.WTManualEntryRangeDays = 3; a.WTMonthEndClosingMode = wtmecmManual; a.WTUserCanAccountOwnTimes = false;
    a.WTVacationAccounttype = wtvaHours; a.WTVacationRequestNotify_nr = QStringLiteral("{U1}");
    a.WTVacationRequestNotifySendEmail = true; a.WTVacationRequestApprovementtype = wtvratCheckApprove;
    a.WriteConfig(true);
    const QString text = a.sysparams.text();

    // A separate object is used so that a field can match only by way of the text and not because
    // it still held its old value.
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
    // This field was not assigned above, so the check covers the default line with its umlaut and
    // middle dots going through the hexadecimal form and back.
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
    // These checks guard the spelling, which a round trip cannot: a key renamed in both reading
    // and writing would still pass above but would no longer be understood by other clients. Fees
    // and prices show the factor of 10000, so 123456 is written as 12,3456 and 995000 as 99,5.
    for (const Key &k : keys) {
        const QString expected = QString::fromUtf8(k.line);
        // The key is the part before the first equals sign, so "Company_Name=Firma = GmbH" is
        // looked up as Company_Name and then compared as a whole line.
        EXPECT_EQ(line(text, expected.section(u'=', 0, 0)), expected) << k.line;
    }
    // The field for embedded fonts gets a default on reading, as the table of defaults shows, but
    // it is not part of the written text. A change to it is therefore not kept by WriteConfig.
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
    // The characters cover three widths: one within Latin-1, one beyond it, and one that takes a
    // surrogate pair in UTF-16. A step that works on single bytes or splits the pair would fail
    // the comparison at the end.
    sys.ProxyPassword = QStringLiteral(u"Prøxy€Secret😀");
    sys.template_AddressBlock = QStringLiteral("Block");
    sys.WriteConfig(true);
    const QString text = sys.sysparams.text();
    for (const QString &secret : {sys.SMTPPassword, sys.WebserverPassword, sys.ProxyPassword})
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    // Searching for the shared ending catches a password that is only partly changed, which the
    // search for the complete one would miss.
    EXPECT_FALSE(text.contains(QStringLiteral("Secret42")));
    // Each byte of the text becomes two hexadecimal digits in upper case: B is 42, l is 6C, o is
    // 6F, c is 63 and k is 6B. This is an encoding that keeps the value on one line, not a way to
    // hide it.
    EXPECT_EQ(line(text, QStringLiteral("Template_AddressBlock")), QStringLiteral("Template_AddressBlock=426C6F636B"));
    TSysConfiguration back;
    readFrom(back, text);
    EXPECT_EQ(back.SMTPPassword, sys.SMTPPassword);
    EXPECT_EQ(back.ProxyPassword, sys.ProxyPassword);
}

TEST(SettingScrambler, RoundTripsAndStaysInsideOneIniValue)
{
    // Collects the code units 0 to 255 in one string, including the null character, the line break
    // characters and the equals sign, which are the ones that could damage an INI line or cut a
    // string short.
    QString binary;
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i));
    const QString inputs[] = {
        QString(), QStringLiteral("a"), QStringLiteral("Passw0rt!"), binary, QString(100000, u'x'),
        QStringLiteral(u"Grüße €uro 😀"), QStringLiteral("zeile1\r\nzeile2=3"),
    };
    for (const QString &in : inputs) {
        const QString scrambled = ScrambleSettingText(in);
        // A line break in the result would end the INI value early and an equals sign could
        // confuse the split between key and value, so none of the three may occur whatever the
        // input holds.
        EXPECT_FALSE(scrambled.contains(u'\r') || scrambled.contains(u'\n') || scrambled.contains(u'='))
            << in.left(20).toStdString();
        // Short inputs are left out because they prove nothing: an empty string is contained in
        // any text, and a single letter may turn up in the result by chance.
        if (in.size() >= 4) {
            EXPECT_FALSE(scrambled.contains(in)) << in.left(20).toStdString();
        }
        EXPECT_EQ(UnscrambleSettingText(scrambled), in) << in.left(20).toStdString();
    }
    // Lone surrogates cannot be kept; the result stays bounded and decodes.
    const QString lone = QString(QChar(char16_t(0xD800))) + QStringLiteral("ab") + QChar(char16_t(0xDC00));
    // The input begins with a high surrogate that has no partner and ends with a low one in the
    // same state. The exact text cannot be expected back, so only the length is limited: four
    // units in, at most 4 * 3 = 12 out.
    const QString scrambled = ScrambleSettingText(lone);
    EXPECT_LE(UnscrambleSettingText(scrambled).size(), lone.size() * 3);
    // Garbage in the stored text gives some text, never a crash.
    for (const QString &stored : {QStringLiteral("~"), QStringLiteral("~~~"), QStringLiteral("!!"), binary})
        EXPECT_LE(UnscrambleSettingText(stored).size(), stored.size() * 2) << stored.left(5).toStdString();
}

TEST(GlobaluserConfiguration, PublishesItsTextWhileItLives)
{
    {
        // No process-wide configuration is set up here. Constructing the object is enough to
        // publish its text, and its destruction at the end of the block withdraws it.
        TGlobaluserConfiguration g;
        EXPECT_EQ(KLGlobalUserParams(), &g.userparamsini);
        // The text is filled so that the check after the failed read means something. A caller
        // must expect old parameters to be gone even when ReadConfig returns false.
        g.userparamsini.setText(QStringLiteral("[A]\r\nb=1\r\n"));
        EXPECT_FALSE(g.ReadConfig()) << "no main connection, no system row";
        EXPECT_TRUE(g.userparamsini.text().isEmpty()) << "reading clears the text first";
    }
    EXPECT_EQ(KLGlobalUserParams(), nullptr);
}

// ---- the whole written text, key by key

namespace {

using WrittenSysKey = test::WrittenKey<TSysConfiguration>;

// Fills in the class so that a row names just the section, the key, the field, the text of the
// default, a changed value and the text of that value. Key and field are given separately because
// they can differ, as with ReportsGroupedMenue and ReportsGroupedMenu. The macro is removed again
// after the table.
#define KEY(section, key, member, defaultText, changedValue, changedText)                                      \
    KL_WRITTEN_KEY(TSysConfiguration, section, key, member, defaultText, changedValue, changedText)

// Expected password texts are computed with the same scrambler and its default key instead of
// being spelled out. The rows therefore check that the right password stands under the right key,
// while the scrambling itself is covered by its own tests. An empty password goes through it too.
QString scrambled(const QString &text) { return ScrambleString(text, kScrambleTextKeyDefault.toString(), true); }

// Every key WriteConfig writes, in its order, with the business terms and the
// work areas offered, below patch level 95, in the year 2031.
std::vector<WrittenSysKey> sysKeys(const QString &programFolder)
{
    // The section is part of each row because some keys, such as ManualEntryRangeActive, exist in
    // both sections and belong to different fields.
    const char *C = "Config";
    const char *W = "ConfigWT";
    // The order of the rows is part of the expectation, so a key added to WriteConfig needs its
    // row at the same place. Changed values differ from the defaults, and neighbours of one kind
    // get different numbers, 1 to 7 for the business terms and 1 to 13 for the Android fields, so
    // that swapped fields show up. The smallest fee step appears as well: 1 is written as 0,0001.
    return {
        KEY(C, "BusinessTranslations", BusinessTranslations, "0", 1, "1"),
        KEY(C, "BusinessTranslationsClient", BusinessTranslationsClient, "0", 2, "2"),
        KEY(C, "BusinessTranslationsProject", BusinessTranslationsProject, "0", 3, "3"),
        KEY(C, "BusinessTranslationsTask", BusinessTranslationsTask, "0", 4, "4"),
        KEY(C, "BusinessTranslationsUser", BusinessTranslationsUser, "0", 5, "5"),
        KEY(C, "BusinessTranslationsProjectitem", BusinessTranslationsProjectitem, "0", 6, "6"),
        KEY(C, "BusinessTranslationsWorkgroup", BusinessTranslationsWorkgroup, "0", 7, "7"),
        KEY(C, "salutation", salutation, "Sehr geehrte(r) %%lastname%%,", QStringLiteral("Hallo %%firstname%%,"),
            "Hallo %%firstname%%,"),
        KEY(C, "UseProjectAssignments", UseProjectAssignments, "1", false, "0"),
        KEY(C, "AssignNewWorkgroupProjectToUsers", AssignNewWorkgroupProjectToUsers, "0", true, "1"),
        KEY(C, "SplitTimestampAtMidnight", SplitTimestampAtMidnight, "1", false, "0"),
        KEY(C, "ProjectsWarnOnEstimation", ProjectsWarnOnEstimation, "0", true, "1"),
        KEY(C, "ProjectsNoStartOnEstimationExceeded", ProjectsNoStartOnEstimationExceeded, "0", true, "1"),
        KEY(C, "currency_lcid", currency_lcid, "1031", 2055, "2055"),
        KEY(C, "applog_active", applog_active, "0", true, "1"),
        KEY(C, "applog_mode", applog_mode, "0", klalmNotOnBlacklist, "2"),
        KEY(C, "pricetable_id_nr", pricetable_id_nr, "", QStringLiteral("{P}"), "{P}"),
        KEY(C, "NotizenAktiv", ModuleActiveNotes, "1", false, "0"),
        KEY(C, "HistorieAktiv", ModuleActiveHistory, "1", false, "0"),
        KEY(C, "AufgabenAktiv", ModuleActiveTodo, "1", false, "0"),
        KEY(C, "RemindersActive", ModuleActiveReminders, "1", false, "0"),
        KEY(C, "PricegroupsActive", ModuleActivePricetables, "1", false, "0"),
        KEY(C, "PunchClockActive", ModuleActivePunchClock, "1", false, "0"),
        KEY(C, "WorkareasActive", ModuleActiveWorkareas, "1", false, "0"),
        KEY(C, "ApplogActive", ModuleActiveApplog, "1", false, "0"),
        KEY(C, "BookingArchiveActive", ModuleActiveBookingArchive, "1", false, "0"),
        KEY(C, "OutlookActive", ModuleActiveOutlook, "1", false, "0"),
        KEY(C, "CTIActive", ModuleActiveCTI, "1", false, "0"),
        KEY(C, "ProjectItemsActive", ModuleActiveProjectItems, "1", false, "0"),
        KEY(C, "WorkgroupsActive", ModuleActiveWorkgroups, "1", false, "0"),
        KEY(C, "InvoiceActive", ModuleActiveInvoice, "1", false, "0"),
        KEY(C, "KundenAktiv", ModuleActiveClients, "1", false, "0"),
        KEY(C, "SyncAktiv", ModuleActiveSync, "1", false, "0"),
        KEY(C, "ReportingAktiv", ModuleActiveReporting, "1", false, "0"),
        KEY(C, "DMSAktiv", ModuleActiveDMS, "1", false, "0"),
        // Reading switches both on again, so these two do not come back.
        WrittenSysKey{C, "WorktimesActive", "1", "0",
                      [](TSysConfiguration &s) { s.SetModuleActiveWorktimes(false); }, {}},
        WrittenSysKey{C, "ProjecttimesActive", "1", "0",
                      [](TSysConfiguration &s) { s.SetModuleActiveProjecttimes(false); }, {}},
        KEY(C, "DMSTypes", DMSTypes, "55", 7, "7"),
        KEY(C, "DMSIncludeFiles", DMSIncludeFiles, "", QStringLiteral("*.pdf"), "*.pdf"),
        KEY(C, "DMSExcludefiles", DMSExcludefiles, "*.DLL;*.EXE", QStringLiteral("*.tmp"), "*.tmp"),
        KEY(C, "DMSMaxSize", DMSMaxSize, "1048576", 2048, "2048"),
        KEY(C, "DMSAutoCheckIn", DMSAutoCheckIn, "0", true, "1"),
        KEY(C, "DMSAutoCheckOut", DMSAutoCheckOut, "0", true, "1"),
        KEY(C, "DMSArchivierung", DMSArchivierung, "0", true, "1"),
        KEY(C, "DMSServerPath", DMSServerPath, "", QStringLiteral("/srv/dms"), "/srv/dms"),
        KEY(C, "DMSServerPathHierarchie", DMSServerPathHierarchie, "", QStringLiteral("/srv/dms/h"), "/srv/dms/h"),
        KEY(C, "DMSImportEmailsMode", DMSImportEmailsMode, "0", kliemServerLinkHierarchic, "2"),
        KEY(C, "ReportsShowInPM", ReportsShowInPM, "0", true, "1"),
        KEY(C, "ReportsGroupedMenue", ReportsGroupedMenu, "0", true, "1"),
        KEY(C, "Company_Name", company_name, "", QStringLiteral("Firma = GmbH"), "Firma = GmbH"),
        KEY(C, "Company_Address1", company_address1, "", QStringLiteral("Weg 1"), "Weg 1"),
        KEY(C, "Company_Address2", company_address2, "", QStringLiteral("Hinterhaus"), "Hinterhaus"),
        KEY(C, "Company_Country", company_country, "", QStringLiteral("DE"), "DE"),
        KEY(C, "Company_City", company_city, "", QStringLiteral("Berlin"), "Berlin"),
        KEY(C, "Company_Zip", company_zip, "", QStringLiteral("10115"), "10115"),
        KEY(C, "Company_BESR", company_besr, "", QStringLiteral("B1"), "B1"),
        KEY(C, "Company_QRIBAN", company_qriban, "", QStringLiteral("CH44"), "CH44"),
        KEY(C, "Company_IBAN", company_iban, "", QStringLiteral("DE02"), "DE02"),
        KEY(C, "Company_BIC", company_bic, "", QStringLiteral("BIC1"), "BIC1"),
        KEY(C, "company_vatid", company_vatid, "", QStringLiteral("DE123"), "DE123"),
        KEY(C, "Company_Phone", company_phone, "", QStringLiteral("030 1"), "030 1"),
        KEY(C, "company_contactname", company_contactname, "", QStringLiteral("Frau M"), "Frau M"),
        KEY(C, "Company_datev_email", company_datev_email, "", QStringLiteral("datev@x.de"), "datev@x.de"),
        KEY(C, "Company_Email", company_email, "", QStringLiteral("info@x.de"), "info@x.de"),
        KEY(C, "invoice_outputtype", invoice_outputtype, "0", kliotXRechnung, "3"),
        KEY(C, "invoice_qrinvoice_type", invoice_qrinvoice_type, "0", klQRIT_QRR, "2"),
        KEY(C, "invoice_qrinvoice_printonnewpage", invoice_qrinvoice_printonnewpage, "1", false, "0"),
        KEY(C, "invoice_prefix", invoice_prefix, "2031-", QStringLiteral("R-"), "R-"),
        KEY(C, "invoice_leading_zeros", invoice_leading_zeros, "4", 6, "6"),
        KEY(C, "invoice_default_vat", invoice_default_vat, "19", 7.7, "7,7"),
        KEY(C, "invoice_template", invoice_template, "KL_INVOICE", QStringLiteral("INV2"), "INV2"),
        KEY(C, "invoice_roundmode", invoice_roundmode, "0", klivrmRoundTotal, "1"),
        KEY(C, "quote_prefix", quote_prefix, "2031-", QStringLiteral("A-"), "A-"),
        KEY(C, "quote_leading_zeros", quote_leading_zeros, "4", 5, "5"),
        KEY(C, "quote_template", quote_template, "KL_QUOTE", QStringLiteral("Q2"), "Q2"),
        KEY(C, "invoicereminder_fee_level1", invoicereminder_fee_level1, "0", 25000, "2,5"),
        KEY(C, "invoicereminder_fee_level2", invoicereminder_fee_level2, "0", 50000, "5"),
        KEY(C, "invoicereminder_fee_level3", invoicereminder_fee_level3, "0", 123456, "12,3456"),
        KEY(C, "invoicereminder_fee_level4", invoicereminder_fee_level4, "0", 1, "0,0001"),
        KEY(C, "invoicereminder_days_level1", invoicereminder_days_level1, "0", 7, "7"),
        KEY(C, "invoicereminder_days_level2", invoicereminder_days_level2, "0", 14, "14"),
        KEY(C, "invoicereminder_days_level3", invoicereminder_days_level3, "0", 21, "21"),
        KEY(C, "invoicereminder_days_level4", invoicereminder_days_level4, "0", 28, "28"),
        KEY(C, "invoicereminder_template", invoicereminder_template, "KL_REMINDER", QStringLiteral("REM2"), "REM2"),
        KEY(C, "OrderConfirmation_Title", OrderConfirmation_Title, QStringLiteral(u"Auftragsbestätigung"),
            QStringLiteral("AB"), "AB"),
        KEY(C, "orderconfirmation_textbefore", OrderConfirmation_TextBefore, "", QStringLiteral("vorher"), "vorher"),
        KEY(C, "orderconfirmation_textafter", OrderConfirmation_TextAfter, "", QStringLiteral("nachher"), "nachher"),
        KEY(C, "orderconfirmation_template", OrderConfirmation_Template, "KL_ORDERCONFIRMATION", QStringLiteral("OC2"), "OC2"),
        KEY(C, "SMTPServerExternalActive", SMTPServerExternalActive, "0", true, "1"),
        KEY(C, "SMTPServerActive", SMTPServerActive, "0", true, "1"),
        KEY(C, "SMTPServer", SMTPServer, "", QStringLiteral("smtp.example.org"), "smtp.example.org"),
        KEY(C, "SMTPPort", SMTPPort, "465", 587, "587"),
        KEY(C, "SMTPUsername", SMTPUsername, "", QStringLiteral("mailer"), "mailer"),
        KEY(C, "SMTPPassword", SMTPPassword, scrambled(QString()), QStringLiteral("Geheim!1"),
            scrambled(QStringLiteral("Geheim!1"))),
        KEY(C, "SMTPUseTLS", SMTPUseTLS, "1", false, "0"),
        KEY(C, "SMTPDefaultSendername", SMTPDefaultSendername, "", QStringLiteral("Vantrel"), "Vantrel"),
        KEY(C, "SMTPDefaultSenderAddress", SMTPDefaultSenderAddress, "", QStringLiteral("noreply@x.de"),
            "noreply@x.de"),
        KEY(C, "WebserverUrl", WebserverUrl, "", QStringLiteral("http://h"), "http://h"),
        KEY(C, "WebserverPort", WebserverPort, "8090", 8443, "8443"),
        KEY(C, "WebserverUsername", WebserverUsername, "admin", QStringLiteral("web"), "web"),
        KEY(C, "WebserverPassword", WebserverPassword, scrambled(QString()), QStringLiteral("WebPass1"),
            scrambled(QStringLiteral("WebPass1"))),
        KEY(C, "WebserverLoginActive", WebserverLoginActive, "1", false, "0"),
        KEY(C, "WebserverCompress", WebserverCompress, "1", false, "0"),
        KEY(C, "WebserverUseSSL", WebserverUseSSL, "0", true, "1"),
        KEY(C, "WebserverEncoding", WebserverEncoding, "1", klemWebcompatible, "2"),
        KEY(C, "ProxyServer", ProxyServer, "", QStringLiteral("proxy"), "proxy"),
        KEY(C, "ProxyPort", ProxyPort, "0", 3128, "3128"),
        KEY(C, "ProxyUsername", ProxyUsername, "", QStringLiteral("pu"), "pu"),
        KEY(C, "ProxyPassword", ProxyPassword, scrambled(QString()), QStringLiteral("ProxyPass1"),
            scrambled(QStringLiteral("ProxyPass1"))),
        KEY(C, "ProxyActive", ProxyActive, "0", true, "1"),
        KEY(C, "AndroidUseUserrights", AndroidUseUserrights, "0", 1, "1"),
        KEY(C, "AndroidUseDeleteCode", AndroidUseDeleteCode, "0", 2, "2"),
        KEY(C, "AndroidUseClients", AndroidUseClients, "0", 3, "3"),
        KEY(C, "AndroidUseSubProjects", AndroidUseSubProjects, "0", 4, "4"),
        KEY(C, "AndroidUseTodos", AndroidUseTodos, "0", 5, "5"),
        KEY(C, "AndroidUsePhotoUpload", AndroidUsePhotoUpload, "0", 6, "6"),
        KEY(C, "AndroidPhotoUploadImageResolution", AndroidPhotoUploadImageResolution, "0", 7, "7"),
        KEY(C, "AndroidUseLocation", AndroidUseLocation, "0", 8, "8"),
        KEY(C, "AndroidTimeFormat", AndroidTimeFormat, "0", 9, "9"),
        KEY(C, "AndroidSyncClients", AndroidSyncClients, "0", 10, "10"),
        KEY(C, "AndroidSyncProjects", AndroidSyncProjects, "0", 11, "11"),
        KEY(C, "AndroidSyncTodos", AndroidSyncTodos, "0", 12, "12"),
        KEY(C, "AndroidSyncTimes", AndroidSyncTimes, "0", 13, "13"),
        KEY(C, "ManualEntryRangeActive", ManualEntryRangeActive, "0", true, "1"),
        KEY(C, "ManualEntryRange", ManualEntryRange, "14", 4000000000u, "-294967296"),
        KEY(C, "EditTimesRangeActive", EditTimesRangeActive, "0", true, "1"),
        KEY(C, "EditTimesRange", EditTimesRange, "14", 30u, "30"),
        KEY(C, "ProjectNewGetPriceMode", ProjectNewGetPriceMode, "0", 2u, "2"),
        KEY(C, "ProjectNewGetPriceValue", ProjectNewGetPriceValue, "0", 995000, "99,5"),
        KEY(C, "ProjectsAutoIncNumber", ProjectsAutoIncNumber, "0", true, "1"),
        KEY(C, "ProjectsDeleteAskForCode", ProjectsDeleteAskForCode, "0", true, "1"),
        KEY(C, "ProjectsSetProjectNumberToMP", ProjectsSetProjectNumberToMP, "0", true, "1"),
        KEY(C, "Template_Addressline", template_Addressline,
            TextToHex(QStringLiteral(u"Musterfirma · Musterstraße 1 · 12345 Musterstadt")),
            QStringLiteral(u"Absender · Straße 2"), TextToHex(QStringLiteral(u"Absender · Straße 2"))),
        KEY(C, "Template_AddressBlock", template_AddressBlock, "", QStringLiteral("Zeile 1\r\nZeile 2"),
            "5A65696C6520310D0A5A65696C652032"),
        KEY(C, "Template_Logofilename", template_Logofilename, "", QStringLiteral("logo.png"), "6C6F676F2E706E67"),
        KEY(C, "printtemplate", Printtemplate, "", QStringLiteral("print"), "print"),
        KEY(C, "PasswordMinimumLength", PasswordMinimumLength, "4", 12, "12"),
        KEY(C, "PasswordComplexity", PasswordComplexity, "0", klpwcHigh, "3"),
        KEY(C, "Projecttypemode", ProjecttypeMode, "0", klptmWorkgroup, "1"),
        KEY(C, "UseExternalTicketsystem", UseExternalTicketsystem, "0", true, "1"),
        KEY(C, "ExternalTicketsystemURL", ExternalTicketsystemURL, "", QStringLiteral("https://t/%TN%"),
            "https://t/%TN%"),
        KEY(C, "MapSearchURL", MapSearchURL, "", QStringLiteral("https://maps.example/search"),
            "https://maps.example/search"),
        KEY(C, "Templatepath", Templatepath, programFolder + QStringLiteral("templates\\"), QStringLiteral("/srv/t/"),
            "/srv/t/"),
        KEY(C, "ReportPath", ReportPath, programFolder + QStringLiteral("Reports\\"), QStringLiteral("/srv/r\\"),
            "/srv/r\\"),
        KEY(W, "ManualEntryRangeActive", WTManualEntryRangeActive, "0", true, "1"),
        KEY(W, "ManualEntryRangeDays", WTManualEntryRangeDays, "7", 3u, "3"),
        KEY(W, "EditTimesRangeActive", WTEditTimesRangeActive, "0", true, "1"),
        KEY(W, "EditTimesRangeDays", WTEditTimesRangeDays, "7", 5u, "5"),
        KEY(W, "UserCanAccountOwnTimes", WTUserCanAccountOwnTimes, "1", false, "0"),
        KEY(W, "AccountOnlyWhenNoErrors", WTAccountOnlyWhenNoErrors, "1", false, "0"),
        KEY(W, "MonthEndClosingMode", WTMonthEndClosingMode, "2", wtmecmManual, "1"),
        KEY(W, "UseApprovementWorkflow", WTUseApprovementWorkflow, "0", true, "1"),
        KEY(W, "UserHasToConfirmTimes", WTUserHasToConfirmTimes, "1", false, "0"),
        KEY(W, "SupervisorHasToApproveTimes", WTSupervisorHasToApproveTimes, "1", false, "0"),
        KEY(W, "VacationAccounttype", WTVacationAccounttype, "1", wtvaHours, "0"),
        KEY(W, "VacationRequestActive", WTVacationRequestActive, "1", false, "0"),
        KEY(W, "VacationRequestNotify_nr", WTVacationRequestNotify_nr, "", QStringLiteral("{U1}"), "{U1}"),
        KEY(W, "VacationRequestNotifyWorkgroupInChargeOf", WTVacationRequestNotifyWorkgroupInChargeOf, "0", true, "1"),
        KEY(W, "VacationRequestNotifyDepartmentInChargeOf", WTVacationRequestNotifyDepartmentInChargeOf, "0", true,
            "1"),
        KEY(W, "VacationRequestNotifySendEmail", WTVacationRequestNotifySendEmail, "0", true, "1"),
        KEY(W, "VacationRequestFinalApprover_nr", WTVacationRequestFinalApprover_nr, "", QStringLiteral("{U2}"), "{U2}"),
        KEY(W, "VacationRequestApprovementtype", WTVacationRequestApprovementtype, "0", wtvratCheckApprove, "1"),
    };
}

#undef KEY

} // namespace

TEST_F(SysConfigText, DefaultsAreWrittenAsEveryKeyInOrder)
{
    // Both switches must match the assumptions of the key table, which lists the business terms
    // and has the work areas on by default. They are set before the read because the work area
    // default is decided there.
    KLSetBusinessTranslationsEnabled(true);
    KLSetWorkareasOffered(true);
    TSysConfiguration sys;
    readFrom(sys, QString());
    sys.WriteConfig(true);
    // The complete text is compared, so an additional key, a missing one or a changed order fails
    // here even where the single-key checks would pass. The flag false selects the default column
    // of the rows.
    EXPECT_EQ(sys.sysparams.text(), test::writtenText(sysKeys(programFolder()), false));
}

TEST_F(SysConfigText, ChangedFieldsAreWrittenAsEveryKeyInOrderAndReadBack)
{
    KLSetBusinessTranslationsEnabled(true);
    KLSetWorkareasOffered(true);
    const std::vector<WrittenSysKey> keys = sysKeys(programFolder());
    TSysConfiguration written;
    readFrom(written, QString());
    // The changes have to follow the read, which fills all defaults and would undo them. From here
    // on the object differs from a freshly read one in the fields the table covers.
    test::changeEveryField(keys, written);
    written.WriteConfig(true);
    const QString text = written.sysparams.text();
    // The flag true selects the changed column. Since each row has its own changed text, a field
    // written under a neighbouring key shows as a difference.
    EXPECT_EQ(text, test::writtenText(keys, true));

    TSysConfiguration read;
    readFrom(read, text);
    // The comparison runs field by field between the two objects. The rows for work times and
    // project times carry no field to compare, so those two are left to the checks after it.
    test::expectSameFields(keys, read, written);
    // Both switches were written as 0, yet they are on after reading. Switching one of them off
    // therefore lasts only until the next ReadConfig, although the text records the 0.
    EXPECT_TRUE(read.GetModuleActiveWorktimes());
    EXPECT_TRUE(read.GetModuleActiveProjecttimes());
}
