/*
 * Keeps the installation-wide settings as two INI texts, each in its own column of the newest
 * system row. TSysConfiguration turns the first text into typed fields and back by walking one
 * static key table; ReadConfig then adds what the text does not decide, such as fixed folders, the
 * server address and the workgroup mode. The second text is never split into fields:
 * TGlobaluserConfiguration loads and stores it whole and publishes a pointer to it. Both objects
 * are process-wide, created by KLConfigInitialize and freed by KLConfigFinalize. Changed fields
 * reach the database only through WriteConfig, which first puts them into the text and then stores
 * the text if it differs.
 */
#include "sysconfiguration.h"

#include "configuration.h"

#include "datefunc.h"
#include "dbbuiltin.h"
#include "dbparams.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "scrambler.h"
#include "settingkeys.h"
#include "sqlmacros.h"
#include "sysinfo.h"
#include "textformat.h"

#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace kl {

namespace {

// Sample sender line of the invoice templates until the company sets its own.
const QString kDefaultAddressline = QStringLiteral(u"Musterfirma · Musterstraße 1 · 12345 Musterstadt");
const QString kDefaultOrderConfirmationTitle = QStringLiteral(u"Auftragsbestätigung");
// German (Germany): the currency format every regional setting of this build uses.
constexpr int kDefaultCurrencyLcid = 1031;

// The key table asks both switches anew at each read or write, so a change takes effect with the
// next pass and needs no rebuilt table.
std::atomic<bool> g_workareasOffered{false};
std::atomic<bool> g_businessTranslationsEnabled{false};

// Guards the two owning pointers below, not the objects behind them: a pointer handed out by an
// accessor is used without the lock.
std::mutex g_configMutex;
std::unique_ptr<TSysConfiguration> g_sysConfiguration;
std::unique_ptr<TGlobaluserConfiguration> g_globaluserConfiguration;
// Not owning: points into the TGlobaluserConfiguration constructed last and is cleared by that
// object's destructor.
std::atomic<TqvMemIniFile *> g_globalUserParams{nullptr};

// The folder of the running program with a trailing separator.
QString runningProgramFolder()
{
    // absolutePath() gives forward slashes and no separator after a folder name, so a program at
    // "C:/Apps/Tool/tool.exe" yields "C:/Apps/Tool/". The key table appends "templates\" or
    // "Reports\" directly to this result and relies on the closing slash.
    return QFileInfo(ProgramFilePath()).absolutePath() + u'/';
}

// The folder with exactly one trailing separator kept as it is, or a backslash added.
QString withTrailingBackslash(const QString &folder)
{
    // Either kind of separator counts, so "D:/Data/" stays as it is and does not become
    // "D:/Data/\".
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    // An empty folder also ends up here and becomes a single backslash.
    return folder + u'\\';
}

// The workgroup switch of the system row; always off on MS Access and SQLite.
TKLWorkgroupMode readWorkgroupMode()
{
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return klwmOff;
    const int type = KLDBGetDatabasetype(main);
    // The database type is checked before the stored value is read, so a workgroup mode left in
    // such a database has no effect.
    if (type == kldbtMSAccess || type == kldbtSQLite)
        return klwmOff;
    const int mode = KLDBReadSystemValue(QStringLiteral("workgroupmode"), TVariant::fromInteger(0), main).toInt();
    // The stored number is checked before the cast: one that names no member of the enumeration
    // counts as off and never reaches the field.
    return EnumInRange<TKLWorkgroupMode>(mode) ? TKLWorkgroupMode(mode) : klwmOff;
}

// Loads one settings column of the newest system row into the INI text; false
// without row. A failing select shows the database error box and reaches the caller.
bool readSystemText(TqvMemIniFile &ini, const QString &column)
{
    // Cleared before the select, so after a false result or an exception the text is empty and
    // does not still hold the settings of an earlier load.
    ini.Clear();
    // Descending patch level puts the newest system row first, and only that first row is used
    // below. writeSystemText orders the same way, so both work on the same row.
    const QString sql = QStringLiteral("select {id %1} from {id system}").arg(column)
                        + QStringLiteral(" order by patchlevel desc");
    std::unique_ptr<TKLADQuery> query = KLDBOpenSQL(sql, true, nullptr);
    // No query object, an inactive query and an empty result are treated alike, as a missing
    // system row.
    if (!query || !query->Active() || query->IsEmpty())
        return false;
    query->First();
    ini.setText(query->Fields(0).AsString());
    return true;
}

// Stores the INI text in one settings column of the newest system row when it
// differs from the stored text. The row is found by its patch level: its key is
// taken from the same select, so the store works whether or not the connection
// knew the key when it connected. False without system row or when the update
// failed (shown in an error box); a failing select reaches the caller.
bool writeSystemText(const TqvMemIniFile &ini, const QString &column)
{
    // Taken once, so the text compared with the database is the very text stored further down.
    const QString text = ini.text();
    QString systemNr;
    {
        // Key and text come from one select, so the comparison and the later update refer to the
        // same row. The inner block ends the query's life before the update starts.
        const QString sql = QStringLiteral("select system_nr,%1 from {id system} order by patchlevel desc").arg(column);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQL(sql, true, nullptr);
        if (!query || !query->Active() || query->IsEmpty())
            return false;
        query->First();
        // The key is kept only when the texts differ; an empty systemNr after the block therefore
        // means that there is nothing to store.
        if (query->Fields(1).AsString() != text)
            systemNr = query->Fields(0).AsString();
    }
    if (systemNr.isEmpty())
        return true;   // the stored text is the same
    try {
        TKLADQuery update(KLDBMainConnection());
        // Both placeholders are filled by one arg() call: the column "settings" gives "set
        // settings = :settings", so the parameter bears the column's name and SetParam(column,
        // ...) below finds it. Skipping the update for an equal text also leaves lastchange at its
        // old time.
        update.SetSQL(QStringLiteral("update {id system} set %1 = :%1, lastchange = %2 where system_nr = :system_nr")
                          .arg(column, KLDBDateTimeToSQL(NowUtc())));
        update.SetParam(QStringLiteral("system_nr"), systemNr);
        // Passed as a parameter and not built into the statement, so quotes and line breaks in the
        // settings need no escaping.
        update.SetParam(column, text);
        update.ExecSQL();
    } catch (const std::exception &e) {
        // Covers everything from creating the query to executing it, but only for exceptions
        // derived from std::exception; others pass on to the caller.
        ShowErrorBox(QStringLiteral("Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.\r\r")
                         + QString::fromUtf8(e.what()),
                     QStringLiteral("Systemeinstellungen"));
        return false;
    }
    return true;
}

} // namespace

// ---- rights gate and installation switches

KL_DEFINE_SLOT(KLSysConfigRightsGate)

bool KLWorkareasOffered() { return g_workareasOffered.load(); }
void KLSetWorkareasOffered(bool on) { g_workareasOffered.store(on); }
bool KLBusinessTranslationsEnabled() { return g_businessTranslationsEnabled.load(); }
void KLSetBusinessTranslationsEnabled(bool on) { g_businessTranslationsEnabled.store(on); }

// Decides whether the key "ContingentsActive" takes part at all. Patch level 95 is the first that
// counts; without a connected main database the answer is false, and the key is then neither read
// nor written while its field keeps its value.
bool KLIsPatchlevelAbove94()
{
    TKLADConnection *main = KLDBMainConnection();
    return main && main->Connected() && main->Patchlevel() > 94;
}

// ---- scrambling

QString ScrambleSettingText(const QString &text)
{
    // A text with a character above 255 is turned into its UTF-8 bytes, each byte taken as one
    // Latin-1 character, and marked with a leading "~" after scrambling. A euro sign (U+20AC) thus
    // becomes the three characters E2, 82 and AC before it is scrambled, while "ä" (U+00E4) fits
    // into one byte and takes the plain way below.
    const QString key = kScrambleTextKeyDefault.toString();
    for (QChar c : text) {
        // One such character is enough to switch the whole text to the UTF-8 form; the two forms
        // are never mixed within one value.
        if (c.unicode() > 255)
            return u'~' + ScrambleString(QString::fromLatin1(text.toUtf8()), key, true);
    }
    return ScrambleString(text, key, true);
}

// Reverses ScrambleSettingText with the same key and flag; changing either on one side only would
// make stored passwords unreadable.
QString UnscrambleSettingText(const QString &text)
{
    const QString key = kScrambleTextKeyDefault.toString();
    // The mark is cut off before unscrambling because it was added after scrambling. toLatin1()
    // then turns each character back into the byte it stood for, and fromUtf8() joins the bytes
    // into characters again.
    if (text.startsWith(u'~'))
        return QString::fromUtf8(UnscrambleString(text.mid(1), key, true).toLatin1());
    return UnscrambleString(text, key, true);
}

// ---- TSysConfiguration

TSysConfiguration::TSysConfiguration()
{
    // Everything else starts zeroed: off, 0, empty, the first member.
    PasswordMinimumLength = 4;
    // The five values set here repeat the defaults of the same fields in the key table, so they
    // hold before the first ReadConfig too. A default changed in one place has to be changed in
    // the other. Fields whose table default is not zero, such as SMTPPort with 465, get it only
    // through reading.
    UseProjectAssignments = true;
    SplitTimestampAtMidnight = true;
    WTVacationAccounttype = wtvaDays;
    WTVacationRequestActive = true;
}

// The key table's helpers have a namespace of their own: the per-user table
// beside it names its owner and context Self and Ctx as well.
namespace syskeys {

// ---- the key table

// What the computed defaults look at.
struct TSysKeyContext {
    // In 2031 this is "2031-"; it is the default of both the invoice and the quote prefix.
    QString yearPrefix;      // the current year and "-"
    QString programFolder;
};

using Self = TSysConfiguration;
using Ctx = TSysKeyContext;
using SysKeys = TKLSettingKeys<Self, Ctx, settingform::EnumChecked>;
using SysKey = SysKeys::Key;

// A password: scrambled in the text, in clear in the field.
struct ScrambledText {
    // The default is scrambled before it is handed over, because whatever comes back, stored text
    // or default, is unscrambled in the same way. A default given in clear would come out garbled.
    QString Read(const TKLSettingKeyAccess &k, const QString &def, const QString &) const
    {
        return UnscrambleSettingText(k.ReadText(ScrambleSettingText(def)));
    }
    void Write(TKLSettingKeyAccess &k, const QString &v) const { k.WriteText(ScrambleSettingText(v)); }
};

// Concerns writing only: the business terms are read in either case. While the translation is off,
// a write pass skips these keys and leaves what the text already holds for them.
bool businessTermsWritten(const Self &) { return KLBusinessTranslationsEnabled(); }

// The template and report folders are fixed in the U3 and the portable layout.
bool foldersFromTheText() { return !KLU3Mode && !KLPortableMode; }

// A single user, or work groups in use, always work with project assignments.
bool projectAssignmentsForced(const Self &s)
{
    // Depends on two fields, so a result during reading is only right once the Config section has
    // been read and WorkgroupMode has been set. With the module on but the mode klwmOff, only the
    // single-user case forces assignments.
    return KLIsSingleUser() || (s.ModuleActiveWorkgroups && s.WorkgroupMode != klwmOff);
}

// Passed to the table as a function and not as a value, so the prefix is taken from the context of
// each read and does not freeze at the year in which the table was built.
QString yearPrefix(const Self &, const Ctx &ctx) { return ctx.yearPrefix; }

// Every key of the system settings text in the order it is written; a key that
// is only read stands with its neighbours.
const SysKeys::Table &sysKeys()
{
    const QString &C = kConfig;
    const QString &W = kConfigWT;
    // The field's type comes from the member pointer alone, so a plain literal is enough as
    // default: 0 for a double or currency field is converted to that type, and a quoted text
    // becomes a QString.
    const auto field = [](auto &&...args) { return SysKeys::Field(std::forward<decltype(args)>(args)...); };
    // Built once, on the first call, and shared by all later reads and writes. Anything that can
    // change while the program runs must therefore be a function in the table; a plain value would
    // keep its state from that first call.
    static const SysKeys::Table table{
        // business terms, written only while the translation is on
        field(C, "BusinessTranslations", &Self::BusinessTranslations, 0).WrittenOnlyWhen(businessTermsWritten),
        field(C, "BusinessTranslationsClient", &Self::BusinessTranslationsClient, 0)
            .WrittenOnlyWhen(businessTermsWritten),
        field(C, "BusinessTranslationsProject", &Self::BusinessTranslationsProject, 0)
            .WrittenOnlyWhen(businessTermsWritten),
        field(C, "BusinessTranslationsTask", &Self::BusinessTranslationsTask, 0).WrittenOnlyWhen(businessTermsWritten),
        field(C, "BusinessTranslationsUser", &Self::BusinessTranslationsUser, 0).WrittenOnlyWhen(businessTermsWritten),
        field(C, "BusinessTranslationsProjectitem", &Self::BusinessTranslationsProjectitem, 0)
            .WrittenOnlyWhen(businessTermsWritten),
        field(C, "BusinessTranslationsWorkgroup", &Self::BusinessTranslationsWorkgroup, 0)
            .WrittenOnlyWhen(businessTermsWritten),
        field(C, "salutation", &Self::salutation, "Sehr geehrte(r) %%lastname%%,"),
        field(C, "UseProjectAssignments", &Self::UseProjectAssignments, true)
            .Writing([](const Self &s) { return projectAssignmentsForced(s) || s.UseProjectAssignments; }),
        field(C, "AssignNewWorkgroupProjectToUsers", &Self::AssignNewWorkgroupProjectToUsers, false),
        field(C, "SplitTimestampAtMidnight", &Self::SplitTimestampAtMidnight, true),
        field(C, "ProjectsWarnOnEstimation", &Self::ProjectsWarnOnEstimation, false),
        field(C, "ProjectsNoStartOnEstimationExceeded", &Self::ProjectsNoStartOnEstimationExceeded, false),
        field(C, "currency_lcid", &Self::currency_lcid, kDefaultCurrencyLcid),
        field(C, "applog_active", &Self::applog_active, false),
        field(C, "applog_mode", &Self::applog_mode, klalmAll),
        field(C, "pricetable_id_nr", &Self::pricetable_id_nr, QString()),

        // module switches
        field(C, "NotizenAktiv", &Self::ModuleActiveNotes, true),
        field(C, "HistorieAktiv", &Self::ModuleActiveHistory, true),
        field(C, "AufgabenAktiv", &Self::ModuleActiveTodo, true),
        field(C, "RemindersActive", &Self::ModuleActiveReminders, true),
        field(C, "PricegroupsActive", &Self::ModuleActivePricetables, true),
        field(C, "PunchClockActive", &Self::ModuleActivePunchClock, true),
        field(C, "WorkareasActive", &Self::ModuleActiveWorkareas,
              [](const Self &, const Ctx &) { return KLWorkareasOffered(); })
            .WrittenOnlyWhen([](const Self &) { return KLWorkareasOffered(); }),
        field(C, "ApplogActive", &Self::ModuleActiveApplog, true),
        field(C, "BookingArchiveActive", &Self::ModuleActiveBookingArchive, true).ReadAs("BookingarchiveActive"),
        field(C, "OutlookActive", &Self::ModuleActiveOutlook, true),
        field(C, "CTIActive", &Self::ModuleActiveCTI, true),
        field(C, "ProjectItemsActive", &Self::ModuleActiveProjectItems, true),
        field(C, "WorkgroupsActive", &Self::ModuleActiveWorkgroups, true),
        field(C, "InvoiceActive", &Self::ModuleActiveInvoice, true),
        field(C, "KundenAktiv", &Self::ModuleActiveClients, true),
        field(C, "SyncAktiv", &Self::ModuleActiveSync, true),
        field(C, "ReportingAktiv", &Self::ModuleActiveReporting, true),
        field(C, "DMSAktiv", &Self::ModuleActiveDMS, true),
        field(C, "ContingentsActive", &Self::ModuleActiveContingents, true).OnlyWhen(KLIsPatchlevelAbove94),
        // work time and project time: always on after reading, so only written
        SysKey(C, "WorktimesActive").Writes([](const Self &s, TKLSettingKeyAccess &key) {
            // A field() entry needs a pointer to a data member. This switch is taken from a
            // getter, so a bare key with its own writer is used instead. Having no reader, it is
            // passed over by Read.
            key.WriteBool(s.GetModuleActiveWorktimes());
        }),
        SysKey(C, "ProjecttimesActive").Writes([](const Self &s, TKLSettingKeyAccess &key) {
            key.WriteBool(s.GetModuleActiveProjecttimes());
        }),

        // document store
        field(C, "DMSTypes", &Self::DMSTypes, 55),
        field(C, "DMSIncludeFiles", &Self::DMSIncludeFiles, QString()),
        field(C, "DMSExcludefiles", &Self::DMSExcludefiles, "*.DLL;*.EXE"),
        field(C, "DMSMaxSize", &Self::DMSMaxSize, 1048576),
        field(C, "DMSAutoCheckIn", &Self::DMSAutoCheckIn, false),
        field(C, "DMSAutoCheckOut", &Self::DMSAutoCheckOut, false),
        field(C, "DMSArchivierung", &Self::DMSArchivierung, false),
        field(C, "DMSServerPath", &Self::DMSServerPath, QString()),
        field(C, "DMSServerPathHierarchie", &Self::DMSServerPathHierarchie, QString()),
        field(C, "DMSImportEmailsMode", &Self::DMSImportEmailsMode, kliemDatabase),
        field(C, "ReportsShowInPM", &Self::ReportsShowInPM, false),
        field(C, "ReportsGroupedMenue", &Self::ReportsGroupedMenu, false),

        // company data
        field(C, "Company_Name", &Self::company_name, QString()),
        field(C, "Company_Address1", &Self::company_address1, QString()),
        field(C, "Company_Address2", &Self::company_address2, QString()),
        field(C, "Company_Country", &Self::company_country, QString()),
        field(C, "Company_City", &Self::company_city, QString()),
        field(C, "Company_Zip", &Self::company_zip, QString()),
        field(C, "Company_BESR", &Self::company_besr, QString()),
        field(C, "Company_QRIBAN", &Self::company_qriban, QString()),
        field(C, "Company_IBAN", &Self::company_iban, QString()),
        field(C, "Company_BIC", &Self::company_bic, QString()),
        field(C, "company_vatid", &Self::company_vatid, QString()),
        field(C, "Company_Phone", &Self::company_phone, QString()),
        field(C, "company_contactname", &Self::company_contactname, QString()),
        field(C, "Company_datev_email", &Self::company_datev_email, QString()),
        field(C, "Company_Email", &Self::company_email, QString()),

        // invoices, quotes, reminders, order confirmations; an output type
        // outside the list (a negative one too) reads as print
        field(C, "invoice_outputtype", &Self::invoice_outputtype, kliotPrint),
        field(C, "invoice_qrinvoice_type", &Self::invoice_qrinvoice_type, klQRRT_NON),
        field(C, "invoice_qrinvoice_printonnewpage", &Self::invoice_qrinvoice_printonnewpage, true),
        field(C, "invoice_prefix", &Self::invoice_prefix, yearPrefix),
        field(C, "invoice_leading_zeros", &Self::invoice_leading_zeros, 4),
        field(C, "invoice_default_vat", &Self::invoice_default_vat, 19),
        field(C, "invoice_template", &Self::invoice_template, "KL_INVOICE"),
        field(C, "invoice_roundmode", &Self::invoice_roundmode, klivrmRoundItems),
        field(C, "quote_prefix", &Self::quote_prefix, yearPrefix),
        field(C, "quote_leading_zeros", &Self::quote_leading_zeros, 4),
        field(C, "quote_template", &Self::quote_template, "KL_QUOTE"),
        field(C, "invoicereminder_fee_level1", &Self::invoicereminder_fee_level1, 0),
        field(C, "invoicereminder_fee_level2", &Self::invoicereminder_fee_level2, 0),
        field(C, "invoicereminder_fee_level3", &Self::invoicereminder_fee_level3, 0),
        field(C, "invoicereminder_fee_level4", &Self::invoicereminder_fee_level4, 0),
        field(C, "invoicereminder_days_level1", &Self::invoicereminder_days_level1, 0),
        field(C, "invoicereminder_days_level2", &Self::invoicereminder_days_level2, 0),
        field(C, "invoicereminder_days_level3", &Self::invoicereminder_days_level3, 0),
        field(C, "invoicereminder_days_level4", &Self::invoicereminder_days_level4, 0),
        field(C, "invoicereminder_template", &Self::invoicereminder_template, "KL_REMINDER"),
        field(C, "OrderConfirmation_Title", &Self::OrderConfirmation_Title, kDefaultOrderConfirmationTitle)
            .ReadAs("orderconfirmation_title"),
        field(C, "orderconfirmation_textbefore", &Self::OrderConfirmation_TextBefore, QString()),
        field(C, "orderconfirmation_textafter", &Self::OrderConfirmation_TextAfter, QString()),
        // the order confirmation was once shipped as "KL_QUOTE", the name the
        // quote's own template has now: a setting that still names it means
        // the shipped order confirmation
        field(C, "orderconfirmation_template", &Self::OrderConfirmation_Template, "KL_ORDERCONFIRMATION")
            .AfterReading([](Self &s, const Ctx &) {
                // Spaces around the name and its case do not matter, so " kl_quote " is replaced
                // as well. Only the field changes here; the text receives the new name with the
                // next WriteConfig.
                if (s.OrderConfirmation_Template.trimmed().compare(QStringLiteral("KL_QUOTE"), Qt::CaseInsensitive)
                    == 0)
                    s.OrderConfirmation_Template = QStringLiteral("KL_ORDERCONFIRMATION");
            }),

        // e-mail
        field(C, "SMTPServerExternalActive", &Self::SMTPServerExternalActive, false),
        field(C, "SMTPServerActive", &Self::SMTPServerActive, false),
        field(C, "SMTPServer", &Self::SMTPServer, QString()),
        field(C, "SMTPPort", &Self::SMTPPort, 465),
        field(C, "SMTPUsername", &Self::SMTPUsername, QString()),
        field(C, "SMTPPassword", &Self::SMTPPassword, QString(), ScrambledText{}),
        field(C, "SMTPUseTLS", &Self::SMTPUseTLS, true),
        field(C, "SMTPDefaultSendername", &Self::SMTPDefaultSendername, QString()),
        field(C, "SMTPDefaultSenderAddress", &Self::SMTPDefaultSenderAddress, QString()),

        // web server and proxy
        field(C, "WebserverUrl", &Self::WebserverUrl, QString()),
        field(C, "WebserverPort", &Self::WebserverPort, 8090),
        field(C, "WebserverUsername", &Self::WebserverUsername, "admin"),
        field(C, "WebserverPassword", &Self::WebserverPassword, QString(), ScrambledText{}),
        field(C, "WebserverLoginActive", &Self::WebserverLoginActive, true),
        field(C, "WebserverCompress", &Self::WebserverCompress, true),
        field(C, "WebserverUseSSL", &Self::WebserverUseSSL, false),
        field(C, "WebserverEncoding", &Self::WebserverEncoding, klemStandard),
        field(C, "ProxyServer", &Self::ProxyServer, QString()),
        field(C, "ProxyPort", &Self::ProxyPort, 0),
        field(C, "ProxyUsername", &Self::ProxyUsername, QString()),
        field(C, "ProxyPassword", &Self::ProxyPassword, QString(), ScrambledText{}),
        field(C, "ProxyActive", &Self::ProxyActive, false),

        // mobile app
        field(C, "AndroidUseUserrights", &Self::AndroidUseUserrights, 0),
        field(C, "AndroidUseDeleteCode", &Self::AndroidUseDeleteCode, 0),
        field(C, "AndroidUseClients", &Self::AndroidUseClients, 0),
        field(C, "AndroidUseSubProjects", &Self::AndroidUseSubProjects, 0),
        field(C, "AndroidUseTodos", &Self::AndroidUseTodos, 0),
        field(C, "AndroidUsePhotoUpload", &Self::AndroidUsePhotoUpload, 0),
        field(C, "AndroidPhotoUploadImageResolution", &Self::AndroidPhotoUploadImageResolution, 0),
        field(C, "AndroidUseLocation", &Self::AndroidUseLocation, 0),
        field(C, "AndroidTimeFormat", &Self::AndroidTimeFormat, 0),
        field(C, "AndroidSyncClients", &Self::AndroidSyncClients, 0),
        field(C, "AndroidSyncProjects", &Self::AndroidSyncProjects, 0),
        field(C, "AndroidSyncTodos", &Self::AndroidSyncTodos, 0),
        field(C, "AndroidSyncTimes", &Self::AndroidSyncTimes, 0),

        // time-entry ranges and project options
        field(C, "ManualEntryRangeActive", &Self::ManualEntryRangeActive, false),
        field(C, "ManualEntryRange", &Self::ManualEntryRange, 14),
        field(C, "EditTimesRangeActive", &Self::EditTimesRangeActive, false),
        field(C, "EditTimesRange", &Self::EditTimesRange, 14),
        field(C, "ProjectNewGetPriceMode", &Self::ProjectNewGetPriceMode, 0),
        field(C, "ProjectNewGetPriceValue", &Self::ProjectNewGetPriceValue, 0),
        field(C, "ProjectsAutoIncNumber", &Self::ProjectsAutoIncNumber, false),
        field(C, "ProjectsDeleteAskForCode", &Self::ProjectsDeleteAskForCode, false),
        field(C, "ProjectsSetProjectNumberToMP", &Self::ProjectsSetProjectNumberToMP, false),

        // templates (hexadecimal text), login rules, ticket system
        field(C, "Template_Addressline", &Self::template_Addressline, kDefaultAddressline, settingform::HexText{}),
        field(C, "Template_AddressBlock", &Self::template_AddressBlock, QString(), settingform::HexText{}),
        field(C, "Template_Logofilename", &Self::template_Logofilename, QString(), settingform::HexText{}),
        field(C, "Template_PDFEmbeddedFonts", &Self::template_PDFEmbeddedFonts, true).NotWritten(),
        field(C, "printtemplate", &Self::Printtemplate, QString()),
        field(C, "PasswordMinimumLength", &Self::PasswordMinimumLength, 4),
        field(C, "PasswordComplexity", &Self::PasswordComplexity, klpwcNone),
        field(C, "Projecttypemode", &Self::ProjecttypeMode, klptmGlobal),
        field(C, "UseExternalTicketsystem", &Self::UseExternalTicketsystem, false),
        field(C, "ExternalTicketsystemURL", &Self::ExternalTicketsystemURL, QString()),
        field(C, "MapSearchURL", &Self::MapSearchURL, QString()),
        field(C, "Templatepath", &Self::Templatepath,
              [](const Self &, const Ctx &ctx) -> QString { return ctx.programFolder + QStringLiteral("templates\\"); })
            .OnlyWhen(foldersFromTheText),
        field(C, "ReportPath", &Self::ReportPath,
              [](const Self &, const Ctx &ctx) -> QString { return ctx.programFolder + QStringLiteral("Reports\\"); })
            .OnlyWhen(foldersFromTheText),

        // work-time options
        field(W, "ManualEntryRangeActive", &Self::WTManualEntryRangeActive, false),
        field(W, "ManualEntryRangeDays", &Self::WTManualEntryRangeDays, 7),
        field(W, "EditTimesRangeActive", &Self::WTEditTimesRangeActive, false),
        field(W, "EditTimesRangeDays", &Self::WTEditTimesRangeDays, 7),
        field(W, "UserCanAccountOwnTimes", &Self::WTUserCanAccountOwnTimes, true),
        field(W, "AccountOnlyWhenNoErrors", &Self::WTAccountOnlyWhenNoErrors, true),
        field(W, "MonthEndClosingMode", &Self::WTMonthEndClosingMode, wtmecmAuto),
        field(W, "UseApprovementWorkflow", &Self::WTUseApprovementWorkflow, false),
        field(W, "UserHasToConfirmTimes", &Self::WTUserHasToConfirmTimes, true),
        field(W, "SupervisorHasToApproveTimes", &Self::WTSupervisorHasToApproveTimes, true),
        field(W, "VacationAccounttype", &Self::WTVacationAccounttype, wtvaDays),
        field(W, "VacationRequestActive", &Self::WTVacationRequestActive, true),
        field(W, "VacationRequestNotify_nr", &Self::WTVacationRequestNotify_nr, QString()),
        field(W, "VacationRequestNotifyWorkgroupInChargeOf", &Self::WTVacationRequestNotifyWorkgroupInChargeOf, false),
        field(W, "VacationRequestNotifyDepartmentInChargeOf", &Self::WTVacationRequestNotifyDepartmentInChargeOf, false),
        field(W, "VacationRequestNotifySendEmail", &Self::WTVacationRequestNotifySendEmail, false),
        field(W, "VacationRequestFinalApprover_nr", &Self::WTVacationRequestFinalApprover_nr, QString()),
        field(W, "VacationRequestApprovementtype", &Self::WTVacationRequestApprovementtype, wtvratApprove),
    };
    return table;
}

// The keys of one section.
auto inSection(const QString &section)
{
    // The section is captured by reference, so the string must outlive the returned function. The
    // callers pass the constants kConfig and kConfigWT, for which this holds.
    return [&section](const SysKey &key) { return key.section == section; };
}

} // namespace syskeys

// Fills the fields in a fixed order: Config section, folders, server address, workgroup mode,
// ConfigWT section. With fromDatabase false the text already in sysparams is applied again without
// loading it, though the server address and the workgroup mode are still looked up in the system
// row. False means that the text could not be loaded; the fields are then untouched.
bool TSysConfiguration::ReadConfig(bool fromDatabase)
{
    WriteLogIfEnabled(QStringLiteral("TSysConfiguration.ReadConfig() - START"));
    if (fromDatabase && !ReadParamsFromDB())
        return false;
    // Made anew for each read, so a program that runs past New Year gets the new year's prefix
    // with its next read.
    const syskeys::TSysKeyContext context{QString::number(YearOfDate(Today())) + u'-', runningProgramFolder()};
    syskeys::sysKeys().Read(*this, sysparams, context, syskeys::inSection(kConfig));
    // The two keys have no reader in the table, so reading leaves these flags alone and they are
    // set here.
    FModuleActiveWorktimes = true;
    FModuleActiveProjecttimes = true;

    // Template and report folders: fixed in the U3 and the portable layout;
    // a report folder ends in exactly one separator.
    if (KLU3Mode) {
        // In this layout the table has skipped both folder keys, so these lines are what sets the
        // fields. The U3 mode is tested first and wins if both modes are on.
        Templatepath = withTrailingBackslash(KLU3DeviceDocumentPath) + QStringLiteral("Vantrel\\templates\\");
        ReportPath = withTrailingBackslash(KLU3AppDataPath) + QStringLiteral("Reports\\");
    } else if (KLPortableMode) {
        // Templates and reports share a single folder in the portable layout.
        Templatepath = withTrailingBackslash(KLPortableDataPath) + QStringLiteral("Reports\\");
        ReportPath = Templatepath;
    }
    // A path that is blank once its trailing slashes are removed is left as it stands; stripping
    // it would leave no folder at all.
    if (!Trim(StripTrailingSlashes(ReportPath)).isEmpty())
        ReportPath = StripTrailingSeparators(ReportPath);

    // The server address: the system row, overridden by the program INI.
    ServerIP = Trim(KLDBReadSystemValue(QStringLiteral("serverip"), TVariant::fromUnicodeString(QString())).toString());
    const QString iniServerIP = KLReadProgramIni(QStringLiteral("DBConnectionCheck"), QStringLiteral("ServerIP"),
                                                 TVariant::fromUnicodeString(QString())).toString();
    // An address in the program INI wins in every mode, even when "enabled" is off. Without one,
    // the address of the system row stays only in the normal layout with "enabled" on, which is
    // also the default when the key is missing; otherwise it is cleared.
    if (!iniServerIP.isEmpty()) {
        ServerIP = iniServerIP;
    } else if (KLU3Mode || KLPortableMode
               || !KLReadProgramIni(QStringLiteral("DBConnectionCheck"), QStringLiteral("enabled"),
                                    TVariant::fromBoolean(true)).toBool()) {
        ServerIP.clear();
    }

    // Must come after the Config section and before the check below, which combines this mode with
    // ModuleActiveWorkgroups from that section.
    WorkgroupMode = readWorkgroupMode();
    // Overrides a stored "off" in the field. The table's entry for this key applies the same
    // condition when writing, so the text receives "on" as well.
    if (syskeys::projectAssignmentsForced(*this))
        UseProjectAssignments = true;

    // "ManualEntryRangeActive" and "EditTimesRangeActive" exist in both sections and fill
    // different fields, so the section must be part of the selection; the key name alone would not
    // tell them apart.
    syskeys::sysKeys().Read(*this, sysparams, context, syskeys::inSection(kConfigWT));
    WriteLogIfEnabled(QStringLiteral("TSysConfiguration.ReadConfig() - END"));
    return true;
}

// Rights are decided for each section separately, and force or an administrator opens both. A
// section that may not be written keeps the lines sysparams already has, and the text is then
// stored as a whole. The result is false when neither section is allowed or the store fails, and
// true when the stored text was already the same.
bool TSysConfiguration::WriteConfig(bool force)
{
    const bool admin = KLCurrentUserIsAdmin();
    // The gate is optional: where none is set, a user who is no administrator gets neither section
    // unless force is given.
    const TKLSysConfigRightsGate gate = KLSysConfigRightsGate().get();
    const bool mayConfig = force || admin || (gate && gate(TKLSysConfigSection::Config));
    const bool mayConfigWT = force || admin || (gate && gate(TKLSysConfigSection::ConfigWT));
    if (mayConfig)
        syskeys::sysKeys().Write(*this, sysparams, syskeys::inSection(kConfig));
    if (mayConfigWT)
        syskeys::sysKeys().Write(*this, sysparams, syskeys::inSection(kConfigWT));
    // Leaves before the database is touched, since sysparams has not been changed by this call.
    if (!mayConfig && !mayConfigWT)
        return false;
    return WriteParamsToDB();
}

// Replaces only the text. The fields keep their old values until the key table is applied, which
// ReadConfig does right after this call.
bool TSysConfiguration::ReadParamsFromDB()
{
    return readSystemText(sysparams, QStringLiteral("settings"));
}

// Stores sysparams as it stands; field changes that have not gone through the table's Write are
// not included.
bool TSysConfiguration::WriteParamsToDB()
{
    return writeSystemText(sysparams, QStringLiteral("settings"));
}

// ---- TGlobaluserConfiguration

TGlobaluserConfiguration::TGlobaluserConfiguration()
{
    // From here on KLGlobalUserParams returns this object's text, which is still unread until
    // ReadConfig runs. The address is that of a member, so the object has to stay where it was
    // constructed.
    g_globalUserParams.store(&userparamsini);
}

// Withdraws the pointer only if it still refers to this object. If a second object was constructed
// in the meantime and published its own text, the exchange fails and that pointer stays in place.
TGlobaluserConfiguration::~TGlobaluserConfiguration()
{
    TqvMemIniFile *expected = &userparamsini;
    g_globalUserParams.compare_exchange_strong(expected, nullptr);
}

// No key table is involved: single values are read and changed directly in the text through
// KLGlobalUserParams, and this class moves only the whole text.
bool TGlobaluserConfiguration::ReadConfig() { return ReadGlobalUserParamsFromDB(); }

bool TGlobaluserConfiguration::WriteConfig() { return WriteGlobalUserParamsToDB(); }

// Uses the same system row as the system settings but another column, so loading or storing one
// text leaves the other alone.
bool TGlobaluserConfiguration::ReadGlobalUserParamsFromDB()
{
    return readSystemText(userparamsini, QStringLiteral("globalusersettings"));
}

bool TGlobaluserConfiguration::WriteGlobalUserParamsToDB()
{
    return writeSystemText(userparamsini, QStringLiteral("globalusersettings"));
}

// ---- process-wide objects

TSysConfiguration *KLSysConfiguration()
{
    // The lock covers only the fetching of the pointer. The result is null before
    // KLConfigInitialize and after KLConfigFinalize, and a pointer kept across the latter is no
    // longer valid.
    std::lock_guard lock(g_configMutex);
    return g_sysConfiguration.get();
}

TGlobaluserConfiguration *KLGlobaluserConfiguration()
{
    std::lock_guard lock(g_configMutex);
    return g_globaluserConfiguration.get();
}

// Takes no lock. Null while no TGlobaluserConfiguration exists, so callers have to check the
// result.
TqvMemIniFile *KLGlobalUserParams() { return g_globalUserParams.load(); }

void KLConfigInitialize()
{
    // Order: per-user settings (which publish KLUserParams), system settings,
    // global-user settings.
    KLConfigurationCreate();
    // Taken only after the per-user settings exist: the mutex is not recursive, so code in that
    // step asking for one of the two objects would otherwise block itself. For the same reason the
    // two constructors below must not call the accessors.
    std::lock_guard lock(g_configMutex);
    // An object that already exists is kept, so a second call neither replaces it nor invalidates
    // pointers already handed out.
    if (!g_sysConfiguration)
        g_sysConfiguration = std::make_unique<TSysConfiguration>();
    if (!g_globaluserConfiguration)
        g_globaluserConfiguration = std::make_unique<TGlobaluserConfiguration>();
}

void KLConfigFinalize()
{
    // Each reference is cleared before its object is freed; freed in the order
    // per-user, system, global-user.
    KLConfigurationFree();
    // Take over the objects so that they can be destroyed after the lock has been released.
    std::unique_ptr<TSysConfiguration> sys;
    std::unique_ptr<TGlobaluserConfiguration> globaluser;
    {
        // Once this block ends the accessors return null, while both objects are still alive.
        // Destructors then run without the lock and could call the accessors without blocking.
        std::lock_guard lock(g_configMutex);
        sys = std::move(g_sysConfiguration);
        globaluser = std::move(g_globaluserConfiguration);
    }
    // The explicit resets fix the order. Left to the end of the function, the locals would be
    // destroyed in reverse order of declaration, the global-user object first.
    sys.reset();
    globaluser.reset();
}

QString KLDefaultTemplateAddressline()
{
    // The same text is the default of the key "Template_Addressline", so a caller can compare that
    // setting with it to see whether it is still the sample.
    return kDefaultAddressline;
}

} // namespace kl
