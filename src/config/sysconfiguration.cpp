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
#include "sqlmacros.h"
#include "sysinfo.h"
#include "textformat.h"

#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace kl {

namespace {

const QString kConfig = QStringLiteral("Config");
const QString kConfigWT = QStringLiteral("ConfigWT");

// Sample sender line of the invoice templates until the company sets its own.
const QString kDefaultAddressline = QStringLiteral(u"Musterfirma · Musterstraße 1 · 12345 Musterstadt");
const QString kDefaultOrderConfirmationTitle = QStringLiteral(u"Auftragsbestätigung");
// German (Germany): the currency format every regional setting of this build uses.
constexpr int kDefaultCurrencyLcid = 1031;

std::atomic<bool> g_workareasOffered{false};
std::atomic<bool> g_businessTranslationsEnabled{false};

std::mutex g_configMutex;
std::unique_ptr<TSysConfiguration> g_sysConfiguration;
std::unique_ptr<TGlobaluserConfiguration> g_globaluserConfiguration;
std::atomic<TqvMemIniFile *> g_globalUserParams{nullptr};

// ---- typed access to the settings text; the default fixes the type

bool readBool(const TqvMemIniFile &ini, const QString &section, const QString &key, bool def)
{
    return ini.ReadUserParam(section, key, TVariant::fromBoolean(def)).toBool();
}

int readInt(const TqvMemIniFile &ini, const QString &section, const QString &key, int def)
{
    return ini.ReadUserParam(section, key, TVariant::fromInteger(def)).toInt();
}

quint32 readCardinal(const TqvMemIniFile &ini, const QString &section, const QString &key, quint32 def)
{
    return quint32(ini.ReadUserParam(section, key, TVariant::fromLongWord(def)).toInt());
}

double readFloat(const TqvMemIniFile &ini, const QString &section, const QString &key, double def)
{
    return ini.ReadUserParam(section, key, TVariant::fromDouble(def)).toDouble();
}

Currency readCurrency(const TqvMemIniFile &ini, const QString &section, const QString &key, Currency def)
{
    return CurrencyFromDouble(ini.ReadUserParam(section, key, TVariant::fromCurrencyInt(def)).toDouble());
}

QString readText(const TqvMemIniFile &ini, const QString &section, const QString &key, const QString &def)
{
    return ini.ReadUserParam(section, key, TVariant::fromUnicodeString(def)).toString();
}

// An ordinal that names no member gives the default: the readers switch over
// these values and must never meet an unknown one.
template <typename E>
E readEnum(const TqvMemIniFile &ini, const QString &section, const QString &key, E def)
{
    const int ordinal = readInt(ini, section, key, int(def));
    return EnumInRange<E>(ordinal) ? E(ordinal) : def;
}

// The business-term choices are plain bytes; anything else gives the default.
quint8 readByte(const TqvMemIniFile &ini, const QString &section, const QString &key, quint8 def)
{
    const int value = readInt(ini, section, key, def);
    return (value >= 0 && value <= 255) ? quint8(value) : def;
}

void writeBool(TqvMemIniFile &ini, const QString &section, const QString &key, bool value)
{
    ini.WriteUserParam(section, key, TVariant::fromBoolean(value));
}

void writeInt(TqvMemIniFile &ini, const QString &section, const QString &key, int value)
{
    ini.WriteUserParam(section, key, TVariant::fromInteger(value));
}

void writeCardinal(TqvMemIniFile &ini, const QString &section, const QString &key, quint32 value)
{
    ini.WriteUserParam(section, key, TVariant::fromLongWord(value));
}

void writeFloat(TqvMemIniFile &ini, const QString &section, const QString &key, double value)
{
    ini.WriteUserParam(section, key, TVariant::fromDouble(value));
}

void writeCurrency(TqvMemIniFile &ini, const QString &section, const QString &key, Currency value)
{
    ini.WriteUserParam(section, key, TVariant::fromCurrencyInt(value));
}

void writeText(TqvMemIniFile &ini, const QString &section, const QString &key, const QString &value)
{
    ini.WriteUserParam(section, key, TVariant::fromUnicodeString(value));
}

// The folder of the running program with a trailing separator.
QString programFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath() + u'/';
}

// The folder with exactly one trailing separator kept as it is, or a backslash added.
QString withTrailingBackslash(const QString &folder)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    return folder + u'\\';
}

// The workgroup switch of the system row; always off on MS Access and SQLite.
TKLWorkgroupMode readWorkgroupMode()
{
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return klwmOff;
    const int type = KLDBGetDatabasetype(main);
    if (type == kldbtMSAccess || type == kldbtSQLite)
        return klwmOff;
    const int mode = KLDBReadSystemValue(QStringLiteral("workgroupmode"), TVariant::fromInteger(0), main).toInt();
    return EnumInRange<TKLWorkgroupMode>(mode) ? TKLWorkgroupMode(mode) : klwmOff;
}

// Loads one settings column of the newest system row into the INI text; false
// without row. A failing select shows the database error box and reaches the caller.
bool readSystemText(TqvMemIniFile &ini, const QString &column)
{
    ini.Clear();
    const QString sql = QStringLiteral("select {id %1} from {id system}").arg(column)
                        + QStringLiteral(" order by patchlevel desc");
    std::unique_ptr<TKLADQuery> query = KLDBOpenSQL(sql, true, nullptr);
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
    const QString text = ini.text();
    QString systemNr;
    {
        const QString sql = QStringLiteral("select system_nr,%1 from {id system} order by patchlevel desc").arg(column);
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQL(sql, true, nullptr);
        if (!query || !query->Active() || query->IsEmpty())
            return false;
        query->First();
        if (query->Fields(1).AsString() != text)
            systemNr = query->Fields(0).AsString();
    }
    if (systemNr.isEmpty())
        return true;   // the stored text is the same
    try {
        TKLADQuery update(KLDBMainConnection());
        update.SetSQL(QStringLiteral("update {id system} set %1 = :%1, lastchange = %2 where system_nr = :system_nr")
                          .arg(column, KLDBDateTimeToSQL(NowUtc())));
        update.SetParam(QStringLiteral("system_nr"), systemNr);
        update.SetParam(column, text);
        update.ExecSQL();
    } catch (const std::exception &e) {
        ShowErrorBox(QStringLiteral("Fehler beim Schreiben der Benutzereinstellungen in die Datenbank.\r\r")
                         + QString::fromUtf8(e.what()),
                     QStringLiteral("Systemeinstellungen"));
        return false;
    }
    return true;
}

} // namespace

// ---- rights gate and installation switches

THookSlot<TKLSysConfigRightsGate> &KLSysConfigRightsGate()
{
    static THookSlot<TKLSysConfigRightsGate> slot;
    return slot;
}

bool KLWorkareasOffered() { return g_workareasOffered.load(); }
void KLSetWorkareasOffered(bool on) { g_workareasOffered.store(on); }
bool KLBusinessTranslationsEnabled() { return g_businessTranslationsEnabled.load(); }
void KLSetBusinessTranslationsEnabled(bool on) { g_businessTranslationsEnabled.store(on); }

bool KLIsPatchlevelAbove94()
{
    TKLADConnection *main = KLDBMainConnection();
    return main && main->Connected() && main->Patchlevel() > 94;
}

// ---- scrambling

QString ScrambleSettingText(const QString &text)
{
    const QString key = kScrambleTextKeyDefault.toString();
    for (QChar c : text) {
        if (c.unicode() > 255)
            return u'~' + ScrambleString(QString::fromLatin1(text.toUtf8()), key, true);
    }
    return ScrambleString(text, key, true);
}

QString UnscrambleSettingText(const QString &text)
{
    const QString key = kScrambleTextKeyDefault.toString();
    if (text.startsWith(u'~'))
        return QString::fromUtf8(UnscrambleString(text.mid(1), key, true).toLatin1());
    return UnscrambleString(text, key, true);
}

// ---- TSysConfiguration

TSysConfiguration::TSysConfiguration()
{
    // Everything else starts zeroed: off, 0, empty, the first member.
    PasswordMinimumLength = 4;
    UseProjectAssignments = true;
    SplitTimestampAtMidnight = true;
    WTVacationAccounttype = wtvaDays;
    WTVacationRequestActive = true;
}

bool TSysConfiguration::ReadConfig(bool fromDatabase)
{
    WriteLogIfEnabled(QStringLiteral("TSysConfiguration.ReadConfig() - START"));
    if (fromDatabase && !ReadParamsFromDB())
        return false;
    readConfigSection();
    readConfigWTSection();
    WriteLogIfEnabled(QStringLiteral("TSysConfiguration.ReadConfig() - END"));
    return true;
}

void TSysConfiguration::readConfigSection()
{
    const TqvMemIniFile &ini = sysparams;
    const QString &s = kConfig;

    // Module switches.
    ModuleActiveNotes = readBool(ini, s, QStringLiteral("NotizenAktiv"), true);
    ModuleActiveHistory = readBool(ini, s, QStringLiteral("HistorieAktiv"), true);
    ModuleActiveTodo = readBool(ini, s, QStringLiteral("AufgabenAktiv"), true);
    ModuleActiveClients = readBool(ini, s, QStringLiteral("KundenAktiv"), true);
    ModuleActiveSync = readBool(ini, s, QStringLiteral("SyncAktiv"), true);
    ModuleActiveReminders = readBool(ini, s, QStringLiteral("RemindersActive"), true);
    ModuleActiveWorkgroups = readBool(ini, s, QStringLiteral("WorkgroupsActive"), true);
    ModuleActiveInvoice = readBool(ini, s, QStringLiteral("InvoiceActive"), true);
    ModuleActiveProjectItems = readBool(ini, s, QStringLiteral("ProjectItemsActive"), true);
    ModuleActiveDMS = readBool(ini, s, QStringLiteral("DMSAktiv"), true);
    ModuleActiveCTI = readBool(ini, s, QStringLiteral("CTIActive"), true);
    ModuleActiveOutlook = readBool(ini, s, QStringLiteral("OutlookActive"), true);
    ModuleActiveBookingArchive = readBool(ini, s, QStringLiteral("BookingarchiveActive"), true);
    ModuleActivePricetables = readBool(ini, s, QStringLiteral("PricegroupsActive"), true);
    ModuleActiveApplog = readBool(ini, s, QStringLiteral("ApplogActive"), true);
    if (KLIsPatchlevelAbove94())
        ModuleActiveContingents = readBool(ini, s, QStringLiteral("ContingentsActive"), true);
    ModuleActivePunchClock = readBool(ini, s, QStringLiteral("PunchClockActive"), true);
    ModuleActiveWorkareas = readBool(ini, s, QStringLiteral("WorkareasActive"), KLWorkareasOffered());
    FModuleActiveWorktimes = true;
    FModuleActiveProjecttimes = true;
    ModuleActiveReporting = readBool(ini, s, QStringLiteral("ReportingAktiv"), true);

    // Document store.
    DMSTypes = readInt(ini, s, QStringLiteral("DMSTypes"), 55);
    DMSIncludeFiles = readText(ini, s, QStringLiteral("DMSIncludeFiles"), QString());
    DMSExcludefiles = readText(ini, s, QStringLiteral("DMSExcludefiles"), QStringLiteral("*.DLL;*.EXE"));
    DMSMaxSize = readInt(ini, s, QStringLiteral("DMSMaxSize"), 1048576);
    DMSAutoCheckIn = readBool(ini, s, QStringLiteral("DMSAutoCheckIn"), false);
    DMSAutoCheckOut = readBool(ini, s, QStringLiteral("DMSAutoCheckOut"), false);
    DMSArchivierung = readBool(ini, s, QStringLiteral("DMSArchivierung"), false);
    DMSServerPath = readText(ini, s, QStringLiteral("DMSServerPath"), QString());
    DMSServerPathHierarchie = readText(ini, s, QStringLiteral("DMSServerPathHierarchie"), QString());
    DMSImportEmailsMode = readEnum(ini, s, QStringLiteral("DMSImportEmailsMode"), kliemDatabase);

    // Company data.
    company_name = readText(ini, s, QStringLiteral("Company_Name"), QString());
    company_address1 = readText(ini, s, QStringLiteral("Company_Address1"), QString());
    company_address2 = readText(ini, s, QStringLiteral("Company_Address2"), QString());
    company_country = readText(ini, s, QStringLiteral("Company_Country"), QString());
    company_city = readText(ini, s, QStringLiteral("Company_City"), QString());
    company_zip = readText(ini, s, QStringLiteral("Company_Zip"), QString());
    company_besr = readText(ini, s, QStringLiteral("Company_BESR"), QString());
    company_qriban = readText(ini, s, QStringLiteral("Company_QRIBAN"), QString());
    company_iban = readText(ini, s, QStringLiteral("Company_IBAN"), QString());
    company_bic = readText(ini, s, QStringLiteral("Company_BIC"), QString());
    company_vatid = readText(ini, s, QStringLiteral("company_vatid"), QString());
    company_phone = readText(ini, s, QStringLiteral("Company_Phone"), QString());
    company_contactname = readText(ini, s, QStringLiteral("company_contactname"), QString());
    company_datev_email = readText(ini, s, QStringLiteral("Company_datev_email"), QString());
    company_email = readText(ini, s, QStringLiteral("Company_Email"), QString());

    // Invoices, quotes, reminders, order confirmations. A negative output type
    // (and any other ordinal outside the list) reads as print.
    invoice_outputtype = readEnum(ini, s, QStringLiteral("invoice_outputtype"), kliotPrint);
    invoice_qrinvoice_type = readEnum(ini, s, QStringLiteral("invoice_qrinvoice_type"), klQRRT_NON);
    invoice_qrinvoice_printonnewpage = readBool(ini, s, QStringLiteral("invoice_qrinvoice_printonnewpage"), true);
    const QString yearPrefix = QString::number(YearOfDate(Today())) + u'-';
    invoice_prefix = readText(ini, s, QStringLiteral("invoice_prefix"), yearPrefix);
    invoice_leading_zeros = readInt(ini, s, QStringLiteral("invoice_leading_zeros"), 4);
    invoice_default_vat = readFloat(ini, s, QStringLiteral("invoice_default_vat"), 19);
    invoice_template = readText(ini, s, QStringLiteral("invoice_template"), QStringLiteral("KL_INVOICE"));
    invoice_roundmode = readEnum(ini, s, QStringLiteral("invoice_roundmode"), klivrmRoundItems);
    quote_prefix = readText(ini, s, QStringLiteral("quote_prefix"), yearPrefix);
    quote_leading_zeros = readInt(ini, s, QStringLiteral("quote_leading_zeros"), 4);
    quote_template = readText(ini, s, QStringLiteral("quote_template"), QStringLiteral("KL_QUOTE"));
    invoicereminder_fee_level1 = readCurrency(ini, s, QStringLiteral("invoicereminder_fee_level1"), 0);
    invoicereminder_fee_level2 = readCurrency(ini, s, QStringLiteral("invoicereminder_fee_level2"), 0);
    invoicereminder_fee_level3 = readCurrency(ini, s, QStringLiteral("invoicereminder_fee_level3"), 0);
    invoicereminder_fee_level4 = readCurrency(ini, s, QStringLiteral("invoicereminder_fee_level4"), 0);
    invoicereminder_days_level1 = readInt(ini, s, QStringLiteral("invoicereminder_days_level1"), 0);
    invoicereminder_days_level2 = readInt(ini, s, QStringLiteral("invoicereminder_days_level2"), 0);
    invoicereminder_days_level3 = readInt(ini, s, QStringLiteral("invoicereminder_days_level3"), 0);
    invoicereminder_days_level4 = readInt(ini, s, QStringLiteral("invoicereminder_days_level4"), 0);
    invoicereminder_template = readText(ini, s, QStringLiteral("invoicereminder_template"), QStringLiteral("KL_REMINDER"));
    OrderConfirmation_Title = readText(ini, s, QStringLiteral("orderconfirmation_title"), kDefaultOrderConfirmationTitle);
    OrderConfirmation_TextBefore = readText(ini, s, QStringLiteral("orderconfirmation_textbefore"), QString());
    OrderConfirmation_TextAfter = readText(ini, s, QStringLiteral("orderconfirmation_textafter"), QString());
    OrderConfirmation_Template = readText(ini, s, QStringLiteral("orderconfirmation_template"), QStringLiteral("KL_QUOTE"));

    // E-mail, application log, currency, price table, business terms.
    SMTPServerExternalActive = readBool(ini, s, QStringLiteral("SMTPServerExternalActive"), false);
    SMTPServerActive = readBool(ini, s, QStringLiteral("SMTPServerActive"), false);
    SMTPServer = readText(ini, s, QStringLiteral("SMTPServer"), QString());
    SMTPPort = readInt(ini, s, QStringLiteral("SMTPPort"), 465);
    SMTPUsername = readText(ini, s, QStringLiteral("SMTPUsername"), QString());
    SMTPPassword = UnscrambleSettingText(readText(ini, s, QStringLiteral("SMTPPassword"), QString()));
    SMTPUseTLS = readBool(ini, s, QStringLiteral("SMTPUseTLS"), true);
    SMTPDefaultSendername = readText(ini, s, QStringLiteral("SMTPDefaultSendername"), QString());
    SMTPDefaultSenderAddress = readText(ini, s, QStringLiteral("SMTPDefaultSenderAddress"), QString());
    applog_active = readBool(ini, s, QStringLiteral("applog_active"), false);
    applog_mode = readEnum(ini, s, QStringLiteral("applog_mode"), klalmAll);
    currency_lcid = readInt(ini, s, QStringLiteral("currency_lcid"), kDefaultCurrencyLcid);
    pricetable_id_nr = readText(ini, s, QStringLiteral("pricetable_id_nr"), QString());
    BusinessTranslations = readByte(ini, s, QStringLiteral("BusinessTranslations"), 0);
    BusinessTranslationsClient = readByte(ini, s, QStringLiteral("BusinessTranslationsClient"), 0);
    BusinessTranslationsProject = readByte(ini, s, QStringLiteral("BusinessTranslationsProject"), 0);
    BusinessTranslationsTask = readByte(ini, s, QStringLiteral("BusinessTranslationsTask"), 0);
    BusinessTranslationsUser = readByte(ini, s, QStringLiteral("BusinessTranslationsUser"), 0);
    BusinessTranslationsProjectitem = readByte(ini, s, QStringLiteral("BusinessTranslationsProjectitem"), 0);
    BusinessTranslationsWorkgroup = readByte(ini, s, QStringLiteral("BusinessTranslationsWorkgroup"), 0);

    // Reports, templates, web server, proxy, mobile app.
    ReportsShowInPM = readBool(ini, s, QStringLiteral("ReportsShowInPM"), false);
    ReportsGroupedMenu = readBool(ini, s, QStringLiteral("ReportsGroupedMenue"), false);
    template_Addressline = HexToText(readText(ini, s, QStringLiteral("Template_Addressline"), TextToHex(kDefaultAddressline)));
    template_AddressBlock = HexToText(readText(ini, s, QStringLiteral("Template_AddressBlock"), QString()));
    template_Logofilename = HexToText(readText(ini, s, QStringLiteral("Template_Logofilename"), QString()));
    template_PDFEmbeddedFonts = readBool(ini, s, QStringLiteral("Template_PDFEmbeddedFonts"), true);
    Printtemplate = readText(ini, s, QStringLiteral("printtemplate"), QString());
    WebserverUrl = readText(ini, s, QStringLiteral("WebserverUrl"), QString());
    WebserverPort = readInt(ini, s, QStringLiteral("WebserverPort"), 8090);
    WebserverUsername = readText(ini, s, QStringLiteral("WebserverUsername"), QStringLiteral("admin"));
    WebserverPassword = UnscrambleSettingText(readText(ini, s, QStringLiteral("WebserverPassword"), QString()));
    WebserverLoginActive = readBool(ini, s, QStringLiteral("WebserverLoginActive"), true);
    WebserverCompress = readBool(ini, s, QStringLiteral("WebserverCompress"), true);
    WebserverUseSSL = readBool(ini, s, QStringLiteral("WebserverUseSSL"), false);
    WebserverEncoding = readEnum(ini, s, QStringLiteral("WebserverEncoding"), klemStandard);
    ProxyServer = readText(ini, s, QStringLiteral("ProxyServer"), QString());
    ProxyPort = readInt(ini, s, QStringLiteral("ProxyPort"), 0);
    ProxyUsername = readText(ini, s, QStringLiteral("ProxyUsername"), QString());
    ProxyPassword = UnscrambleSettingText(readText(ini, s, QStringLiteral("ProxyPassword"), QString()));
    ProxyActive = readBool(ini, s, QStringLiteral("ProxyActive"), false);
    AndroidUseUserrights = readInt(ini, s, QStringLiteral("AndroidUseUserrights"), 0);
    AndroidUseDeleteCode = readInt(ini, s, QStringLiteral("AndroidUseDeleteCode"), 0);
    AndroidUseClients = readInt(ini, s, QStringLiteral("AndroidUseClients"), 0);
    AndroidUseSubProjects = readInt(ini, s, QStringLiteral("AndroidUseSubProjects"), 0);
    AndroidUseTodos = readInt(ini, s, QStringLiteral("AndroidUseTodos"), 0);
    AndroidUsePhotoUpload = readInt(ini, s, QStringLiteral("AndroidUsePhotoUpload"), 0);
    AndroidPhotoUploadImageResolution = readInt(ini, s, QStringLiteral("AndroidPhotoUploadImageResolution"), 0);
    AndroidUseLocation = readInt(ini, s, QStringLiteral("AndroidUseLocation"), 0);
    AndroidTimeFormat = readInt(ini, s, QStringLiteral("AndroidTimeFormat"), 0);
    AndroidSyncClients = readInt(ini, s, QStringLiteral("AndroidSyncClients"), 0);
    AndroidSyncProjects = readInt(ini, s, QStringLiteral("AndroidSyncProjects"), 0);
    AndroidSyncTodos = readInt(ini, s, QStringLiteral("AndroidSyncTodos"), 0);
    AndroidSyncTimes = readInt(ini, s, QStringLiteral("AndroidSyncTimes"), 0);
    salutation = readText(ini, s, QStringLiteral("salutation"), QStringLiteral("Sehr geehrte(r) %%lastname%%,"));

    // Template and report folders: fixed in the U3 and the portable layout.
    if (KLU3Mode) {
        Templatepath = withTrailingBackslash(KLU3DeviceDocumentPath) + QStringLiteral("Vantrel\\templates\\");
        ReportPath = withTrailingBackslash(KLU3AppDataPath) + QStringLiteral("Reports\\");
    } else if (KLPortableMode) {
        Templatepath = withTrailingBackslash(KLPortableDataPath) + QStringLiteral("Reports\\");
        ReportPath = Templatepath;
    } else {
        const QString folder = programFolder();
        Templatepath = readText(ini, s, QStringLiteral("Templatepath"), folder + QStringLiteral("templates\\"));
        ReportPath = readText(ini, s, QStringLiteral("ReportPath"), folder + QStringLiteral("Reports\\"));
    }
    if (!Trim(StripTrailingSlashes(ReportPath)).isEmpty())
        ReportPath = StripTrailingSeparators(ReportPath);

    // Time-entry ranges and project options.
    ManualEntryRangeActive = readBool(ini, s, QStringLiteral("ManualEntryRangeActive"), false);
    ManualEntryRange = readCardinal(ini, s, QStringLiteral("ManualEntryRange"), 14);
    EditTimesRangeActive = readBool(ini, s, QStringLiteral("EditTimesRangeActive"), false);
    EditTimesRange = readCardinal(ini, s, QStringLiteral("EditTimesRange"), 14);
    ProjectsAutoIncNumber = readBool(ini, s, QStringLiteral("ProjectsAutoIncNumber"), false);
    ProjectsSetProjectNumberToMP = readBool(ini, s, QStringLiteral("ProjectsSetProjectNumberToMP"), false);
    SplitTimestampAtMidnight = readBool(ini, s, QStringLiteral("SplitTimestampAtMidnight"), true);
    ProjectsWarnOnEstimation = readBool(ini, s, QStringLiteral("ProjectsWarnOnEstimation"), false);
    ProjectsNoStartOnEstimationExceeded = readBool(ini, s, QStringLiteral("ProjectsNoStartOnEstimationExceeded"), false);
    ProjectNewGetPriceMode = readCardinal(ini, s, QStringLiteral("ProjectNewGetPriceMode"), 0);
    ProjectNewGetPriceValue = readCurrency(ini, s, QStringLiteral("ProjectNewGetPriceValue"), 0);
    ProjectsDeleteAskForCode = readBool(ini, s, QStringLiteral("ProjectsDeleteAskForCode"), false);

    // The server address: the system row, overridden by the program INI.
    ServerIP = Trim(KLDBReadSystemValue(QStringLiteral("serverip"), TVariant::fromUnicodeString(QString())).toString());
    const QString iniServerIP = KLReadProgramIni(QStringLiteral("DBConnectionCheck"), QStringLiteral("ServerIP"),
                                                 TVariant::fromUnicodeString(QString())).toString();
    if (!iniServerIP.isEmpty()) {
        ServerIP = iniServerIP;
    } else if (KLU3Mode || KLPortableMode
               || !KLReadProgramIni(QStringLiteral("DBConnectionCheck"), QStringLiteral("enabled"),
                                    TVariant::fromBoolean(true)).toBool()) {
        ServerIP.clear();
    }

    WorkgroupMode = readWorkgroupMode();

    ProjecttypeMode = readEnum(ini, s, QStringLiteral("Projecttypemode"), klptmGlobal);
    UseExternalTicketsystem = readBool(ini, s, QStringLiteral("UseExternalTicketsystem"), false);
    ExternalTicketsystemURL = readText(ini, s, QStringLiteral("ExternalTicketsystemURL"), QString());
    PasswordMinimumLength = readInt(ini, s, QStringLiteral("PasswordMinimumLength"), 4);
    PasswordComplexity = readEnum(ini, s, QStringLiteral("PasswordComplexity"), klpwcNone);

    if (KLIsSingleUser() || (ModuleActiveWorkgroups && WorkgroupMode != klwmOff))
        UseProjectAssignments = true;
    else
        UseProjectAssignments = readBool(ini, s, QStringLiteral("UseProjectAssignments"), true);

    AssignNewWorkgroupProjectToUsers = readBool(ini, s, QStringLiteral("AssignNewWorkgroupProjectToUsers"), false);
}

void TSysConfiguration::readConfigWTSection()
{
    const TqvMemIniFile &ini = sysparams;
    const QString &s = kConfigWT;
    WTManualEntryRangeActive = readBool(ini, s, QStringLiteral("ManualEntryRangeActive"), false);
    WTManualEntryRangeDays = readCardinal(ini, s, QStringLiteral("ManualEntryRangeDays"), 7);
    WTEditTimesRangeActive = readBool(ini, s, QStringLiteral("EditTimesRangeActive"), false);
    WTEditTimesRangeDays = readCardinal(ini, s, QStringLiteral("EditTimesRangeDays"), 7);
    WTMonthEndClosingMode = readEnum(ini, s, QStringLiteral("MonthEndClosingMode"), wtmecmAuto);
    WTUseApprovementWorkflow = readBool(ini, s, QStringLiteral("UseApprovementWorkflow"), false);
    WTAccountOnlyWhenNoErrors = readBool(ini, s, QStringLiteral("AccountOnlyWhenNoErrors"), true);
    WTUserHasToConfirmTimes = readBool(ini, s, QStringLiteral("UserHasToConfirmTimes"), true);
    WTSupervisorHasToApproveTimes = readBool(ini, s, QStringLiteral("SupervisorHasToApproveTimes"), true);
    WTUserCanAccountOwnTimes = readBool(ini, s, QStringLiteral("UserCanAccountOwnTimes"), true);
    WTVacationAccounttype = readEnum(ini, s, QStringLiteral("VacationAccounttype"), wtvaDays);
    WTVacationRequestActive = readBool(ini, s, QStringLiteral("VacationRequestActive"), true);
    WTVacationRequestNotify_nr = readText(ini, s, QStringLiteral("VacationRequestNotify_nr"), QString());
    WTVacationRequestNotifyDepartmentInChargeOf =
        readBool(ini, s, QStringLiteral("VacationRequestNotifyDepartmentInChargeOf"), false);
    WTVacationRequestNotifyWorkgroupInChargeOf =
        readBool(ini, s, QStringLiteral("VacationRequestNotifyWorkgroupInChargeOf"), false);
    WTVacationRequestNotifySendEmail = readBool(ini, s, QStringLiteral("VacationRequestNotifySendEmail"), false);
    WTVacationRequestFinalApprover_nr = readText(ini, s, QStringLiteral("VacationRequestFinalApprover_nr"), QString());
    WTVacationRequestApprovementtype = readEnum(ini, s, QStringLiteral("VacationRequestApprovementtype"), wtvratApprove);
}

bool TSysConfiguration::WriteConfig(bool force)
{
    const bool admin = KLCurrentUserIsAdmin();
    const TKLSysConfigRightsGate gate = KLSysConfigRightsGate().get();
    const bool mayConfig = force || admin || (gate && gate(TKLSysConfigSection::Config));
    const bool mayConfigWT = force || admin || (gate && gate(TKLSysConfigSection::ConfigWT));
    if (mayConfig)
        writeConfigSection();
    if (mayConfigWT)
        writeConfigWTSection();
    if (!mayConfig && !mayConfigWT)
        return false;
    return WriteParamsToDB();
}

void TSysConfiguration::writeConfigSection()
{
    TqvMemIniFile &ini = sysparams;
    const QString &s = kConfig;

    if (KLBusinessTranslationsEnabled()) {
        writeInt(ini, s, QStringLiteral("BusinessTranslations"), BusinessTranslations);
        writeInt(ini, s, QStringLiteral("BusinessTranslationsClient"), BusinessTranslationsClient);
        writeInt(ini, s, QStringLiteral("BusinessTranslationsProject"), BusinessTranslationsProject);
        writeInt(ini, s, QStringLiteral("BusinessTranslationsTask"), BusinessTranslationsTask);
        writeInt(ini, s, QStringLiteral("BusinessTranslationsUser"), BusinessTranslationsUser);
        writeInt(ini, s, QStringLiteral("BusinessTranslationsProjectitem"), BusinessTranslationsProjectitem);
        writeInt(ini, s, QStringLiteral("BusinessTranslationsWorkgroup"), BusinessTranslationsWorkgroup);
    }
    writeText(ini, s, QStringLiteral("salutation"), salutation);
    writeBool(ini, s, QStringLiteral("UseProjectAssignments"),
              KLIsSingleUser() || (ModuleActiveWorkgroups && WorkgroupMode != klwmOff) || UseProjectAssignments);
    writeBool(ini, s, QStringLiteral("AssignNewWorkgroupProjectToUsers"), AssignNewWorkgroupProjectToUsers);
    writeBool(ini, s, QStringLiteral("SplitTimestampAtMidnight"), SplitTimestampAtMidnight);
    writeBool(ini, s, QStringLiteral("ProjectsWarnOnEstimation"), ProjectsWarnOnEstimation);
    writeBool(ini, s, QStringLiteral("ProjectsNoStartOnEstimationExceeded"), ProjectsNoStartOnEstimationExceeded);
    writeInt(ini, s, QStringLiteral("currency_lcid"), currency_lcid);
    writeBool(ini, s, QStringLiteral("applog_active"), applog_active);
    writeInt(ini, s, QStringLiteral("applog_mode"), applog_mode);
    writeText(ini, s, QStringLiteral("pricetable_id_nr"), pricetable_id_nr);

    // Module switches.
    writeBool(ini, s, QStringLiteral("NotizenAktiv"), ModuleActiveNotes);
    writeBool(ini, s, QStringLiteral("HistorieAktiv"), ModuleActiveHistory);
    writeBool(ini, s, QStringLiteral("AufgabenAktiv"), ModuleActiveTodo);
    writeBool(ini, s, QStringLiteral("RemindersActive"), ModuleActiveReminders);
    writeBool(ini, s, QStringLiteral("PricegroupsActive"), ModuleActivePricetables);
    writeBool(ini, s, QStringLiteral("PunchClockActive"), ModuleActivePunchClock);
    if (KLWorkareasOffered())
        writeBool(ini, s, QStringLiteral("WorkareasActive"), ModuleActiveWorkareas);
    writeBool(ini, s, QStringLiteral("ApplogActive"), ModuleActiveApplog);
    writeBool(ini, s, QStringLiteral("BookingArchiveActive"), ModuleActiveBookingArchive);
    writeBool(ini, s, QStringLiteral("OutlookActive"), ModuleActiveOutlook);
    writeBool(ini, s, QStringLiteral("CTIActive"), ModuleActiveCTI);
    writeBool(ini, s, QStringLiteral("ProjectItemsActive"), ModuleActiveProjectItems);
    writeBool(ini, s, QStringLiteral("WorkgroupsActive"), ModuleActiveWorkgroups);
    writeBool(ini, s, QStringLiteral("InvoiceActive"), ModuleActiveInvoice);
    writeBool(ini, s, QStringLiteral("KundenAktiv"), ModuleActiveClients);
    writeBool(ini, s, QStringLiteral("SyncAktiv"), ModuleActiveSync);
    writeBool(ini, s, QStringLiteral("ReportingAktiv"), ModuleActiveReporting);
    writeBool(ini, s, QStringLiteral("DMSAktiv"), ModuleActiveDMS);
    if (KLIsPatchlevelAbove94())
        writeBool(ini, s, QStringLiteral("ContingentsActive"), ModuleActiveContingents);
    writeBool(ini, s, QStringLiteral("WorktimesActive"), GetModuleActiveWorktimes());
    writeBool(ini, s, QStringLiteral("ProjecttimesActive"), GetModuleActiveProjecttimes());

    // Document store.
    writeInt(ini, s, QStringLiteral("DMSTypes"), DMSTypes);
    writeText(ini, s, QStringLiteral("DMSIncludeFiles"), DMSIncludeFiles);
    writeText(ini, s, QStringLiteral("DMSExcludefiles"), DMSExcludefiles);
    writeInt(ini, s, QStringLiteral("DMSMaxSize"), DMSMaxSize);
    writeBool(ini, s, QStringLiteral("DMSAutoCheckIn"), DMSAutoCheckIn);
    writeBool(ini, s, QStringLiteral("DMSAutoCheckOut"), DMSAutoCheckOut);
    writeBool(ini, s, QStringLiteral("DMSArchivierung"), DMSArchivierung);
    writeText(ini, s, QStringLiteral("DMSServerPath"), DMSServerPath);
    writeText(ini, s, QStringLiteral("DMSServerPathHierarchie"), DMSServerPathHierarchie);
    writeInt(ini, s, QStringLiteral("DMSImportEmailsMode"), DMSImportEmailsMode);
    writeBool(ini, s, QStringLiteral("ReportsShowInPM"), ReportsShowInPM);
    writeBool(ini, s, QStringLiteral("ReportsGroupedMenue"), ReportsGroupedMenu);

    // Company data.
    writeText(ini, s, QStringLiteral("Company_Name"), company_name);
    writeText(ini, s, QStringLiteral("Company_Address1"), company_address1);
    writeText(ini, s, QStringLiteral("Company_Address2"), company_address2);
    writeText(ini, s, QStringLiteral("Company_Country"), company_country);
    writeText(ini, s, QStringLiteral("Company_City"), company_city);
    writeText(ini, s, QStringLiteral("Company_Zip"), company_zip);
    writeText(ini, s, QStringLiteral("Company_BESR"), company_besr);
    writeText(ini, s, QStringLiteral("Company_QRIBAN"), company_qriban);
    writeText(ini, s, QStringLiteral("Company_IBAN"), company_iban);
    writeText(ini, s, QStringLiteral("Company_BIC"), company_bic);
    writeText(ini, s, QStringLiteral("company_vatid"), company_vatid);
    writeText(ini, s, QStringLiteral("Company_Phone"), company_phone);
    writeText(ini, s, QStringLiteral("company_contactname"), company_contactname);
    writeText(ini, s, QStringLiteral("Company_datev_email"), company_datev_email);
    writeText(ini, s, QStringLiteral("Company_Email"), company_email);

    // Invoices, quotes, reminders, order confirmations.
    writeInt(ini, s, QStringLiteral("invoice_outputtype"), invoice_outputtype);
    writeInt(ini, s, QStringLiteral("invoice_qrinvoice_type"), invoice_qrinvoice_type);
    writeBool(ini, s, QStringLiteral("invoice_qrinvoice_printonnewpage"), invoice_qrinvoice_printonnewpage);
    writeText(ini, s, QStringLiteral("invoice_prefix"), invoice_prefix);
    writeInt(ini, s, QStringLiteral("invoice_leading_zeros"), invoice_leading_zeros);
    writeFloat(ini, s, QStringLiteral("invoice_default_vat"), invoice_default_vat);
    writeText(ini, s, QStringLiteral("invoice_template"), invoice_template);
    writeInt(ini, s, QStringLiteral("invoice_roundmode"), invoice_roundmode);
    writeText(ini, s, QStringLiteral("quote_prefix"), quote_prefix);
    writeInt(ini, s, QStringLiteral("quote_leading_zeros"), quote_leading_zeros);
    writeText(ini, s, QStringLiteral("quote_template"), quote_template);
    writeCurrency(ini, s, QStringLiteral("invoicereminder_fee_level1"), invoicereminder_fee_level1);
    writeCurrency(ini, s, QStringLiteral("invoicereminder_fee_level2"), invoicereminder_fee_level2);
    writeCurrency(ini, s, QStringLiteral("invoicereminder_fee_level3"), invoicereminder_fee_level3);
    writeCurrency(ini, s, QStringLiteral("invoicereminder_fee_level4"), invoicereminder_fee_level4);
    writeInt(ini, s, QStringLiteral("invoicereminder_days_level1"), invoicereminder_days_level1);
    writeInt(ini, s, QStringLiteral("invoicereminder_days_level2"), invoicereminder_days_level2);
    writeInt(ini, s, QStringLiteral("invoicereminder_days_level3"), invoicereminder_days_level3);
    writeInt(ini, s, QStringLiteral("invoicereminder_days_level4"), invoicereminder_days_level4);
    writeText(ini, s, QStringLiteral("invoicereminder_template"), invoicereminder_template);
    writeText(ini, s, QStringLiteral("OrderConfirmation_Title"), OrderConfirmation_Title);
    writeText(ini, s, QStringLiteral("orderconfirmation_textbefore"), OrderConfirmation_TextBefore);
    writeText(ini, s, QStringLiteral("orderconfirmation_textafter"), OrderConfirmation_TextAfter);
    writeText(ini, s, QStringLiteral("orderconfirmation_template"), OrderConfirmation_Template);

    // E-mail (the password only in scrambled form).
    writeBool(ini, s, QStringLiteral("SMTPServerExternalActive"), SMTPServerExternalActive);
    writeBool(ini, s, QStringLiteral("SMTPServerActive"), SMTPServerActive);
    writeText(ini, s, QStringLiteral("SMTPServer"), SMTPServer);
    writeInt(ini, s, QStringLiteral("SMTPPort"), SMTPPort);
    writeText(ini, s, QStringLiteral("SMTPUsername"), SMTPUsername);
    writeText(ini, s, QStringLiteral("SMTPPassword"), ScrambleSettingText(SMTPPassword));
    writeBool(ini, s, QStringLiteral("SMTPUseTLS"), SMTPUseTLS);
    writeText(ini, s, QStringLiteral("SMTPDefaultSendername"), SMTPDefaultSendername);
    writeText(ini, s, QStringLiteral("SMTPDefaultSenderAddress"), SMTPDefaultSenderAddress);

    // Web server and proxy (passwords only in scrambled form).
    writeText(ini, s, QStringLiteral("WebserverUrl"), WebserverUrl);
    writeInt(ini, s, QStringLiteral("WebserverPort"), WebserverPort);
    writeText(ini, s, QStringLiteral("WebserverUsername"), WebserverUsername);
    writeText(ini, s, QStringLiteral("WebserverPassword"), ScrambleSettingText(WebserverPassword));
    writeBool(ini, s, QStringLiteral("WebserverLoginActive"), WebserverLoginActive);
    writeBool(ini, s, QStringLiteral("WebserverCompress"), WebserverCompress);
    writeBool(ini, s, QStringLiteral("WebserverUseSSL"), WebserverUseSSL);
    writeInt(ini, s, QStringLiteral("WebserverEncoding"), WebserverEncoding);
    writeText(ini, s, QStringLiteral("ProxyServer"), ProxyServer);
    writeInt(ini, s, QStringLiteral("ProxyPort"), ProxyPort);
    writeText(ini, s, QStringLiteral("ProxyUsername"), ProxyUsername);
    writeText(ini, s, QStringLiteral("ProxyPassword"), ScrambleSettingText(ProxyPassword));
    writeBool(ini, s, QStringLiteral("ProxyActive"), ProxyActive);

    // Mobile app.
    writeInt(ini, s, QStringLiteral("AndroidUseUserrights"), AndroidUseUserrights);
    writeInt(ini, s, QStringLiteral("AndroidUseDeleteCode"), AndroidUseDeleteCode);
    writeInt(ini, s, QStringLiteral("AndroidUseClients"), AndroidUseClients);
    writeInt(ini, s, QStringLiteral("AndroidUseSubProjects"), AndroidUseSubProjects);
    writeInt(ini, s, QStringLiteral("AndroidUseTodos"), AndroidUseTodos);
    writeInt(ini, s, QStringLiteral("AndroidUsePhotoUpload"), AndroidUsePhotoUpload);
    writeInt(ini, s, QStringLiteral("AndroidPhotoUploadImageResolution"), AndroidPhotoUploadImageResolution);
    writeInt(ini, s, QStringLiteral("AndroidUseLocation"), AndroidUseLocation);
    writeInt(ini, s, QStringLiteral("AndroidTimeFormat"), AndroidTimeFormat);
    writeInt(ini, s, QStringLiteral("AndroidSyncClients"), AndroidSyncClients);
    writeInt(ini, s, QStringLiteral("AndroidSyncProjects"), AndroidSyncProjects);
    writeInt(ini, s, QStringLiteral("AndroidSyncTodos"), AndroidSyncTodos);
    writeInt(ini, s, QStringLiteral("AndroidSyncTimes"), AndroidSyncTimes);

    // Time-entry ranges and project options.
    writeBool(ini, s, QStringLiteral("ManualEntryRangeActive"), ManualEntryRangeActive);
    writeCardinal(ini, s, QStringLiteral("ManualEntryRange"), ManualEntryRange);
    writeBool(ini, s, QStringLiteral("EditTimesRangeActive"), EditTimesRangeActive);
    writeCardinal(ini, s, QStringLiteral("EditTimesRange"), EditTimesRange);
    writeCardinal(ini, s, QStringLiteral("ProjectNewGetPriceMode"), ProjectNewGetPriceMode);
    writeCurrency(ini, s, QStringLiteral("ProjectNewGetPriceValue"), ProjectNewGetPriceValue);
    writeBool(ini, s, QStringLiteral("ProjectsAutoIncNumber"), ProjectsAutoIncNumber);
    writeBool(ini, s, QStringLiteral("ProjectsDeleteAskForCode"), ProjectsDeleteAskForCode);
    writeBool(ini, s, QStringLiteral("ProjectsSetProjectNumberToMP"), ProjectsSetProjectNumberToMP);

    // Templates (hex text), login rules, ticket system.
    writeText(ini, s, QStringLiteral("Template_Addressline"), TextToHex(template_Addressline));
    writeText(ini, s, QStringLiteral("Template_AddressBlock"), TextToHex(template_AddressBlock));
    writeText(ini, s, QStringLiteral("Template_Logofilename"), TextToHex(template_Logofilename));
    writeText(ini, s, QStringLiteral("printtemplate"), Printtemplate);
    writeInt(ini, s, QStringLiteral("PasswordMinimumLength"), PasswordMinimumLength);
    writeInt(ini, s, QStringLiteral("PasswordComplexity"), PasswordComplexity);
    writeInt(ini, s, QStringLiteral("Projecttypemode"), ProjecttypeMode);
    writeBool(ini, s, QStringLiteral("UseExternalTicketsystem"), UseExternalTicketsystem);
    writeText(ini, s, QStringLiteral("ExternalTicketsystemURL"), ExternalTicketsystemURL);

    // The folders are fixed in the U3 and the portable layout.
    if (!KLU3Mode && !KLPortableMode) {
        writeText(ini, s, QStringLiteral("Templatepath"), Templatepath);
        writeText(ini, s, QStringLiteral("ReportPath"), ReportPath);
    }
}

void TSysConfiguration::writeConfigWTSection()
{
    TqvMemIniFile &ini = sysparams;
    const QString &s = kConfigWT;
    writeBool(ini, s, QStringLiteral("ManualEntryRangeActive"), WTManualEntryRangeActive);
    writeCardinal(ini, s, QStringLiteral("ManualEntryRangeDays"), WTManualEntryRangeDays);
    writeBool(ini, s, QStringLiteral("EditTimesRangeActive"), WTEditTimesRangeActive);
    writeCardinal(ini, s, QStringLiteral("EditTimesRangeDays"), WTEditTimesRangeDays);
    writeBool(ini, s, QStringLiteral("UserCanAccountOwnTimes"), WTUserCanAccountOwnTimes);
    writeBool(ini, s, QStringLiteral("AccountOnlyWhenNoErrors"), WTAccountOnlyWhenNoErrors);
    writeInt(ini, s, QStringLiteral("MonthEndClosingMode"), WTMonthEndClosingMode);
    writeBool(ini, s, QStringLiteral("UseApprovementWorkflow"), WTUseApprovementWorkflow);
    writeBool(ini, s, QStringLiteral("UserHasToConfirmTimes"), WTUserHasToConfirmTimes);
    writeBool(ini, s, QStringLiteral("SupervisorHasToApproveTimes"), WTSupervisorHasToApproveTimes);
    writeInt(ini, s, QStringLiteral("VacationAccounttype"), WTVacationAccounttype);
    writeBool(ini, s, QStringLiteral("VacationRequestActive"), WTVacationRequestActive);
    writeText(ini, s, QStringLiteral("VacationRequestNotify_nr"), WTVacationRequestNotify_nr);
    writeBool(ini, s, QStringLiteral("VacationRequestNotifyWorkgroupInChargeOf"), WTVacationRequestNotifyWorkgroupInChargeOf);
    writeBool(ini, s, QStringLiteral("VacationRequestNotifyDepartmentInChargeOf"), WTVacationRequestNotifyDepartmentInChargeOf);
    writeBool(ini, s, QStringLiteral("VacationRequestNotifySendEmail"), WTVacationRequestNotifySendEmail);
    writeText(ini, s, QStringLiteral("VacationRequestFinalApprover_nr"), WTVacationRequestFinalApprover_nr);
    writeInt(ini, s, QStringLiteral("VacationRequestApprovementtype"), WTVacationRequestApprovementtype);
}

bool TSysConfiguration::ReadParamsFromDB()
{
    return readSystemText(sysparams, QStringLiteral("settings"));
}

bool TSysConfiguration::WriteParamsToDB()
{
    return writeSystemText(sysparams, QStringLiteral("settings"));
}

// ---- TGlobaluserConfiguration

TGlobaluserConfiguration::TGlobaluserConfiguration()
{
    g_globalUserParams.store(&userparamsini);
}

TGlobaluserConfiguration::~TGlobaluserConfiguration()
{
    TqvMemIniFile *expected = &userparamsini;
    g_globalUserParams.compare_exchange_strong(expected, nullptr);
}

bool TGlobaluserConfiguration::ReadConfig() { return ReadGlobalUserParamsFromDB(); }

bool TGlobaluserConfiguration::WriteConfig() { return WriteGlobalUserParamsToDB(); }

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
    std::lock_guard lock(g_configMutex);
    return g_sysConfiguration.get();
}

TGlobaluserConfiguration *KLGlobaluserConfiguration()
{
    std::lock_guard lock(g_configMutex);
    return g_globaluserConfiguration.get();
}

TqvMemIniFile *KLGlobalUserParams() { return g_globalUserParams.load(); }

void KLConfigInitialize()
{
    // Order: per-user settings (which publish KLUserParams), system settings,
    // global-user settings.
    KLConfigurationCreate();
    std::lock_guard lock(g_configMutex);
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
    std::unique_ptr<TSysConfiguration> sys;
    std::unique_ptr<TGlobaluserConfiguration> globaluser;
    {
        std::lock_guard lock(g_configMutex);
        sys = std::move(g_sysConfiguration);
        globaluser = std::move(g_globaluserConfiguration);
    }
    sys.reset();
    globaluser.reset();
}

} // namespace kl
