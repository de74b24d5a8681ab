// The updater's check: settings, the update-information page, the installed
// state, the requirements and the error texts.
#include "klupdate.h"

#include "cmdline.h"
#include "curlsession.h"
#include "datefunc.h"
#include "dbpatchlevel.h"
#include "dbcreaterights.h"
#include "fileutil.h"
#include "inivalues.h"
#include "internet.h"
#include "kl_codepage.h"
#include "kl_notifier.h"
#include "kl_registry.h"
#include "kl_sysutils.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "smallservices.h"
#include "sysinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace kl {

// ---- settings

namespace {

const QString kSection = QStringLiteral("Update");
const QString kUpdateServer = QStringLiteral("https://update.vantrel.de/");
// The public half of the suite's update signing key (DER, base64).
const QString kProjectPublicKey = QStringLiteral("MCowBQYDK2VwAyEAXjFkPxadKWoFdgbMDL9U97HWTSRegSAVTS3AEmGFQJY=");

struct KindNames {
    const char *key;        // setting prefix; also the page name
    const char *pageKey;    // kind whose page pair it shares
    const char *fileName;   // default program file; null: none
};

KindNames kindNames(TKLCheckUpdateApplication kind)
{
    switch (kind) {
    case cuaSyncHost: return {"SyncHost", "SyncHost", "vantrelsynchost"};
    case cuaSyncHostService: return {"SyncHostService", "SyncHost", "vantrelsynchostservice"};
    case cuaAdminTool: return {"AdminTool", "AdminTool", "vantreladmin"};
    case cuaApiLibrary: return {"ApiLibrary", "ApiLibrary", "libvantrelapi.so"};
    case cuaWebClient: return {"WebClient", "WebClient", nullptr};
    case cuaBasicEdition: return {"BasicEdition", "BasicEdition", nullptr};
    case cuaCardreaderDesktop: return {"CardreaderDesktop", "CardreaderDesktop", "klcardreader"};
    case cuaCardreaderConfig: return {"CardreaderConfig", "CardreaderDesktop", "klcardreaderconfig"};
    case cuaDesktop:
    default: return {"Desktop", "Desktop", "vantrel"};
    }
}

} // namespace

QString KLUpdateSetting(const QString &key, const QString &defaultValue)
{
    const QString value = KLReadProgramIni(kSection, key, TVariant(QString())).toString().trimmed();
    return value.isEmpty() ? defaultValue : value;
}

QString KLUpdatePageURL(TKLCheckUpdateApplication kind, bool beta)
{
    const QString name = QString::fromLatin1(kindNames(kind).pageKey);
    const QString page = name.toLower() + (beta ? QStringLiteral("-beta.html") : QStringLiteral(".html"));
    return KLUpdateSetting(name + (beta ? QStringLiteral("BetaPage") : QStringLiteral("Page")), kUpdateServer + page);
}

QString KLUpdateProgramFileName(TKLCheckUpdateApplication kind)
{
    const KindNames names = kindNames(kind);
    if (names.fileName == nullptr)
        return QString();
    return KLUpdateSetting(QString::fromLatin1(names.key) + QStringLiteral("File"), QString::fromLatin1(names.fileName));
}

QString KLUpdateAdminToolFileName() { return KLUpdateProgramFileName(cuaAdminTool); }

QString KLUpdateUpdaterArchiveURL()
{
    return KLUpdateSetting(QStringLiteral("UpdaterArchiveURL"), kUpdateServer + QStringLiteral("klupdater.zip"));
}

QString KLUpdateDownloadPageURL()
{
    return KLUpdateSetting(QStringLiteral("DownloadPage"), QStringLiteral("https://www.vantrel.de/download/"));
}

QString KLUpdatePublicKey() { return KLUpdateSetting(QStringLiteral("PublicKey"), kProjectPublicKey); }

// ---- hooks

KL_DEFINE_SLOT(KLUpdateCloseProgramsHook)

KL_DEFINE_SLOT(KLUpdateWaitHook)

KL_DEFINE_SLOT(KLBrowseForFolderHook)

int KLUpdateQuestion(const QString &caption, const QString &text, const QStringList &buttons, int defaultButton)
{
    TNotification question;
    question.caption = caption;
    question.text = text;
    question.type = TMsgDlgType::mtConfirmation;
    question.icon = QStringLiteral("icoQuestion");
    question.buttonCaptions = buttons;
    question.buttons.clear();
    for (qsizetype i = 0; i < buttons.size(); ++i)
        question.buttons << int(100 + i);
    question.defaultResult = 100 + defaultButton;
    return Notify(question) - 100;
}

// ---- the page

namespace {

// The text between position `from` and the next double quote within `limit`
// characters; empty without a closing quote.
QString quotedUpTo(const QString &line, qsizetype from, qsizetype limit)
{
    if (from < 0 || from > line.size())
        return QString();
    const qsizetype end = line.indexOf(u'"', from);
    if (end < 0 || end - from > limit)
        return QString();
    return line.mid(from, end - from);
}

} // namespace

void KLParseUpdateInfo(const QString &page, TKLUpdateInfo &info)
{
    static const QString kKeyword = QStringLiteral("META HTTP-EQUIV");
    static const QString kContent = QStringLiteral("CONTENT=");
    QString text = page;
    text.replace(u'\n', u'\r');
    const QStringList lines = text.split(u'\r', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype at = line.toUpper().indexOf(kKeyword);
        if (at < 0)
            continue;
        const QString name = quotedUpTo(line, at + kKeyword.size() + 2, line.size());
        const qsizetype contentAt = line.indexOf(kContent);
        const QString value = contentAt < 0 ? QString() : quotedUpTo(line, contentAt + kContent.size() + 1, 1000);
        if (name == u"dfs-name") {
            info.appname = value;
        } else if (name == u"dfs-version") {
            info.newversion = value;
        } else if (name == u"dfs-versiondate") {
            try {
                info.newdate = ParseFixedDateTime(value);
            } catch (const EConvertError &e) {
                throw EKLUpdateInfoDateError(QStringLiteral("Ungültiges Versionsdatum \"%1\" in den Updateinformationen: %2")
                                                 .arg(value, e.message()));
            }
        } else if (name == u"dfs-patchlevel") {
            info.newpl = StrToIntDef(value, 0);
        } else if (name == u"dfs-isbeta") {
            bool ok = false;
            info.isbeta = value.toInt(&ok) == 1 && ok;
        } else if (name == u"dfs-releasenotes") {
            info.releasenoteslink = value;
        } else if (name == u"dfs-infolink") {
            info.infolink = value;
        } else if (name == u"dfs-downloadlinkclient") {
            info.downloadlinkclient = value;
        } else if (name == u"dfs-downloadlinkserver") {
            info.downloadlinkserver = value;
        } else if (name == u"dfs-downloadlinkklupdater") {
            info.downloadlinkklupdater = value;
        }
    }
}

namespace {

// One GET over https into `sink`; the HTTP status, 0 when no complete answer came.
long httpsGet(const QString &url, const std::function<bool(const char *, size_t)> &sink)
{
    KLCurlGlobalInit();
    TKLCurl curl;
    if (!curl.valid())
        return 0;
    const QByteArray address = url.toUtf8();
    curl.setSecureDefaults();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "InetURL:/1.0");
    // A transfer that stalls for a minute ends instead of hanging.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl.appendHeader(QByteArrayLiteral("Cache-Control: no-cache"));
    curl.appendHeader(QByteArrayLiteral("Pragma: no-cache"));
    curl.applyHeaders();
    struct Context {
        const std::function<bool(const char *, size_t)> *sink;
        CURL *curl;
    } context{&sink, curl.get()};
    auto write = +[](char *data, size_t size, size_t count, void *user) -> size_t {
        auto *c = static_cast<Context *>(user);
        long status = 0;
        curl_easy_getinfo(c->curl, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200)   // the body of any other answer is not wanted
            return size * count;
        return (*c->sink)(data, size * count) ? size * count : 0;
    };
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
    if (curl.perform() != CURLE_OK)
        return 0;
    return curl.responseCode();
}

} // namespace

long KLUpdateFetchPage(const QString &url, QString &text)
{
    text.clear();
    constexpr qsizetype kMaxPage = qsizetype(4) << 20;
    QByteArray body;
    const long status = httpsGet(url, [&body](const char *data, size_t size) {
        if (body.size() + qsizetype(size) > kMaxPage)
            return false;
        body.append(data, qsizetype(size));
        return true;
    });
    if (status == 200)
        text = DecodeWindows1252(body);
    return status;
}

bool KLUpdateDownloadFile(const QString &url, const QString &target)
{
    const QString partial = target + QStringLiteral(".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool writeFailed = false;
    const long status = httpsGet(url, [&](const char *data, size_t size) {
        if (out.write(data, qint64(size)) != qint64(size))
            writeFailed = true;
        return !writeFailed;
    });
    out.close();
    if (status != 200 || writeFailed) {
        QFile::remove(partial);
        return false;
    }
    QFile::remove(target);
    return QFile::rename(partial, target);
}

// ---- the updater

TKLUpdater::TKLUpdater()
{
    adc = KLDBMainConnection();
    DestPath = QFileInfo(ProgramFilePath()).absolutePath();
    SourcePath = GetTempDir();
    SetCheckUpdateApplication(cuaDesktop);
    RequirementsNeeded = KLRequirement(urWriteToSourcePath) | KLRequirement(urWriteToDestinationPath)
                         | KLRequirement(urModifyDBStruct) | KLRequirement(urInternetConnection);
    updateinfo.downloadlinkklupdater = KLUpdateUpdaterArchiveURL();
}

TKLUpdater::~TKLUpdater() = default;

bool TKLUpdater::Initialize()
{
    if (adc == nullptr)
        adc = KLDBMainConnection();
    finitialized = true;
    return true;
}

void TKLUpdater::Clear()
{
    updateinfo = TKLUpdateInfo();
    updateinfo.downloadlinkklupdater = KLUpdateUpdaterArchiveURL();
    TimeStart = TimeEnd = TDateTime();
    AutoStart = false;
    InternetUpdate = true;
    LastError = ueNone;
    UpdateActionsAvailable = 0;
    UpdateActions = kKLUpdateAll;
}

void TKLUpdater::SetCheckUpdateApplication(TKLCheckUpdateApplication kind)
{
    FCheckUpdateApplication = kind;
    if (kind != cuaBasicEdition)
        updateinfourl = KLUpdatePageURL(kind, CheckUpdateMode == cumBetaOnly);
    if (kind != cuaWebClient && kind != cuaBasicEdition)
        applicationfilename = KLUpdateProgramFileName(kind);
}

int TKLUpdater::patchLevel() const { return KLDBGetPatchlevel(adc, 0); }

void TKLUpdater::wait(int milliseconds) const
{
    if (const TKLUpdateWaitHook hook = KLUpdateWaitHook().get())
        hook(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

namespace {

// Closing steps that run on every way out of a scope.
template <typename F>
class Finally {
public:
    explicit Finally(F f) : m_f(std::move(f)) {}
    ~Finally() { m_f(); }
    Finally(const Finally &) = delete;
    Finally &operator=(const Finally &) = delete;

private:
    F m_f;
};

} // namespace

void TKLUpdater::readUpdateLog()
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select * from updatelog where updatelog_nr = :p_nr and storniert is null"),
                               {{QStringLiteral("p_nr"), updatelog_nr}}, false, adc);
    UpdateActions = 0;
    if (!q || q->Eof())
        return;
    TimeStart = KLDBFieldAsDateTime(q->FindField(QStringLiteral("date_start")));
    TimeEnd = KLDBFieldAsDateTime(q->FindField(QStringLiteral("date_end")));
    const int active = q->FieldByName(QStringLiteral("active")).AsInteger();
    AutoStart = TimeStart != TDateTime() && TimeEnd != TDateTime() && active == 1;
    SourcePath = GetTempDir();
    const QString destpath = q->FieldByName(QStringLiteral("destpath")).AsString();
    FindDestPath(destpath);
    DestPath = NetDirectoryExists(ForceDestPath, 2000) && !ForceDestPath.isEmpty() ? ForceDestPath : destpath;
    InternetUpdate = q->FieldByName(QStringLiteral("internetupdate")).AsInteger() == 1;
    if (TKLField *mode = q->FindField(QStringLiteral("checkupdatemode")))
        CheckUpdateMode = static_cast<TKLCheckUpdateMode>(mode->AsInteger());
    const int command = q->FieldByName(QStringLiteral("command")).AsInteger();
    if (command & 1)
        UpdateActions |= kKLUpdateDatabase;
    if (command & 2)
        UpdateActions |= kKLUpdateClientFiles;
    if (command & 4)
        UpdateActions |= kKLUpdateServerFiles;
}

int TKLUpdater::CheckUpdate()
{
    const QString trace = QStringLiteral("TKLUpdater.CheckUpdate - %1");
    WriteLogIfEnabled(trace.arg(QStringLiteral("START")), kllkOpen);
    if (ShowWaitCursor)
        PushWaitCursor();
    if (OnWaiting)
        OnWaiting(this, wmStart);
    Finally closing([&] {
        if (OnWaiting)
            OnWaiting(this, wmStop);
        if (ShowWaitCursor)
            PopWaitCursor();
        WriteLogIfEnabled(trace.arg(QStringLiteral("END")), kllkClose);
    });

    Clear();
    if (updatelog_nr.isEmpty() || !usesDatabase() || patchLevel() < 82) {
        UpdateActions = kKLUpdateAll;
    } else {
        WriteLogIfEnabled(QStringLiteral("Open Update log in Database"), kllkOpen);
        Finally logClosed([] { WriteLogIfEnabled(QStringLiteral("Open Update log in Database"), kllkClose); });
        readUpdateLog();
    }

    const QString programFile = QDir(DestPath).filePath(applicationfilename);
    if (usesDatabase())
        updateinfo.oldpl = patchLevel();
    updateinfo.oldversion = FileVersionNumbers(programFile, false, false);
    updateinfo.olddate = QFileInfo::exists(programFile) ? FileDateTime(programFile) : TDateTime();

    QString url = CheckUpdateMode == cumBetaOnly ? KLUpdatePageURL(FCheckUpdateApplication, true) : updateinfourl;
    if (CheckUpdateMode != cumBetaOnly && FCheckUpdateApplication == cuaBasicEdition)
        url = KLUpdatePageURL(cuaBasicEdition, false);
    url = KLRNBuildUrlUpdater(url, usesDatabase() ? adc : nullptr);
    WriteLogIfEnabled(QStringLiteral("TKLUpdater - KLRNBuildUrlUpdater() = %1").arg(url));

    QString page;
    DownloadOfUpdateInfoOK = KLUpdateFetchPage(url, page) == 200;
    if (!DownloadOfUpdateInfoOK) {
        LastError = ueUpdateURLNotFound;
    } else {
        KLParseUpdateInfo(page, updateinfo);   // an unreadable version date ends the check here
        if (updateinfo.appname.toLower() != u"vantrel")
            LastError = ueInvalidUpdateInfo;
    }
    updateinfo.UpdateAvailable =
        IsNewerVersion(updateinfo.newversion, updateinfo.oldversion, true, CheckUpdateMode != cumMainRevisionOnly);
    if (!QFileInfo(DestPath).isDir() && LastError == ueNone)
        LastError = ueDestPathNotFound;
    CheckRequirements();
    return 0;
}

bool TKLUpdater::CheckRequirements()
{
    RequirementsNeeded = KLRequirement(urWriteToSourcePath) | KLRequirement(urInternetConnection);
    if (updateinfo.oldpl < updateinfo.newpl && (UpdateActions & kKLUpdateDatabase))
        RequirementsNeeded |= KLRequirement(urModifyDBStruct);
    if (UpdateActions & (kKLUpdateClientFiles | kKLUpdateServerFiles))
        RequirementsNeeded |= KLRequirement(urWriteToDestinationPath);

    RequirementsAvailable = 0;
    auto needed = [this](TKLUpdateRequirement r) { return (RequirementsNeeded & KLRequirement(r)) != 0; };
    if (needed(urInternetConnection) && DownloadOfUpdateInfoOK)
        RequirementsAvailable |= KLRequirement(urInternetConnection);
    if (needed(urWriteToSourcePath) && !IsDirectoryReadOnly(SourcePath))
        RequirementsAvailable |= KLRequirement(urWriteToSourcePath);
    if (needed(urWriteToDestinationPath) && !IsDirectoryReadOnly(DestPath))
        RequirementsAvailable |= KLRequirement(urWriteToDestinationPath);
    if (needed(urModifyDBStruct) && usesDatabase() && KLDBCheckCreateRights(adc, TKLDBCreateRightsTest::crtTable, true, false))
        RequirementsAvailable |= KLRequirement(urModifyDBStruct);

    UpdateActionsAvailable = 0;
    if (updateinfo.olddate < updateinfo.newdate) {
        const QDir dest(DestPath);
        if (QFileInfo::exists(dest.filePath(KLUpdateProgramFileName(cuaDesktop)))
            || QFileInfo::exists(dest.filePath(applicationfilename)))
            UpdateActionsAvailable |= kKLUpdateClientFiles;
        if (QFileInfo::exists(dest.filePath(KLUpdateAdminToolFileName())))
            UpdateActionsAvailable |= kKLUpdateServerFiles;
    }
    if (updateinfo.oldpl < updateinfo.newpl)
        UpdateActionsAvailable |= kKLUpdateDatabase;
    return RequirementsAvailable == RequirementsNeeded;
}

bool TKLUpdater::UpdatePossible() const
{
    return (updateinfo.UpdateAvailable || IsDeveloperMachine(true)) && RequirementsNeeded == RequirementsAvailable;
}

bool TKLUpdater::isInstallationFolder(const QString &folder) const
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    return QFileInfo::exists(dir.filePath(KLUpdateProgramFileName(cuaDesktop)))
           || QFileInfo::exists(dir.filePath(KLUpdateAdminToolFileName()));
}

void TKLUpdater::setDestPath(const QString &candidate)
{
    const QString programFolder = QFileInfo(ProgramFilePath()).absolutePath();
    DestPath = candidate.isEmpty() ? programFolder : QDir(programFolder).absoluteFilePath(candidate);
}

bool TKLUpdater::FindDestPath(const QString &DestPathDatabase)
{
    const QStringList arguments = CommandLineArguments();
    const QString programFile = ProgramFilePath();
    const QString ownIni = QFileInfo(programFile).absolutePath() + u'/' + QFileInfo(programFile).completeBaseName()
                           + QStringLiteral(".ini");
    const QStringList first = {arguments.value(1), GetSwitchValue(QStringLiteral("installdir")),
                               ReadIniValue(ownIni, QStringLiteral("General"), QStringLiteral("installdir"),
                                            TVariant(QString()))
                                   .toString(),
                               DestPathDatabase};
    bool found = false;
    for (const QString &candidate : first) {
        if (!candidate.isEmpty() && isInstallationFolder(candidate)) {
            setDestPath(candidate);
            found = true;
            break;
        }
    }
    if (!found) {
        const std::function<QString()> further[] = {
            [] { return ReadAppRegValue(QStringLiteral("General"), QStringLiteral("installdir"), TVariant(QString())).toString(); },
            [] { return ReadRegString(HKEY_CURRENT_USER, QStringLiteral("Software\\Vantrel\\Setup\\installpath")); },
            [] { return GetProgramFilesDir().isEmpty() ? QString() : GetProgramFilesDir() + QStringLiteral("/vantrel"); },
            [] {
                const TKLBrowseForFolderHook browse = KLBrowseForFolderHook().get();
                return browse ? browse(QStringLiteral("Vantrel Installationsverzeichnis wählen"),
                                       QFileInfo(ProgramFilePath()).absolutePath())
                              : QString();
            },
        };
        for (const auto &next : further) {
            if (isInstallationFolder(DestPath))
                break;
            setDestPath(next());
        }
    }
    if (isInstallationFolder(DestPath))
        ForceDestPath = DestPath;
    return !DestPath.isEmpty();
}

QString TKLUpdater::ErrorText(TKLUpdateError code, TKLCheckUpdateApplication kind)
{
    switch (code) {
    case ueAborted: return QStringLiteral("Abbruch durch Benutzer.");
    case ueUnknown: return QStringLiteral("Unbekannter Fehler.");
    case ueNoInternet: return QStringLiteral("Keine Internetverbindung.");
    case ueUpdateURLNotFound: return QStringLiteral("Updateinformationen nicht im Internet gefunden.");
    case ueInvalidUpdateInfo: return QStringLiteral("Ungültiger Inhalt der Updateinformationen.");
    case ueDownloadError: return QStringLiteral("Fehler beim Download der Programmdateien.");
    case ueUnpackError: return QStringLiteral("Fehler beim Entpacken der Programmdateien.");
    case ueDBUpdateError: return QStringLiteral("Fehler beim Updaten der Datenbankstruktur.");
    case ueFileCopyError: return QStringLiteral("Fehler beim Kopieren der Programmdateien.");
    case ueDecompressError: return QStringLiteral("Fehler beim Dekomprimieren der Downloaddateien.");
    case ueSourceFileNotFound: return QStringLiteral("Quelldatei nicht gefunden.");
    case ueDestFileNotFound: return QStringLiteral("Zieldatei nicht gefunden.");
    case ueSourcePathNotFound: return QStringLiteral("Quellverzeichnis nicht gefunden.");
    case ueDestPathNotFound: return QStringLiteral("Zielverzeichnis nicht gefunden.");
    case ueSourceFileNotSigned: return QStringLiteral("Quelldatei nicht signiert.");
    case ueNoNewerClientVersionFound:
        return QStringLiteral("Das Client-Updatearchiv enthält keine neuere Version der Programmdatei \"%1\"")
            .arg(KLUpdateProgramFileName(kind));
    case ueNoNewerServerVersionFound:
        return QStringLiteral("Das Server-Updatearchiv enthält keine neuere Version der Programmdatei \"%1\"")
            .arg(KLUpdateAdminToolFileName());
    case uePatchlevelHasToBeAtLeastPl82:
        return QStringLiteral(
            "Der vorhandene Datenbankpatchlevel für ein automatisches Update muss mindestens PL82 sein.");
    case ueNone:
    default: return QString();
    }
}

QString TKLUpdater::GetErrorText(TKLUpdateError code) const { return ErrorText(code, FCheckUpdateApplication); }

} // namespace kl
