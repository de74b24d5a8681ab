#pragma once
// The updater: it finds the installed version of one of the suite's programs,
// fetches the update-information page (HTML whose META tags name the newest
// version, its date, its database patch level, a beta mark and the download
// addresses), compares the versions, works out which update actions are
// possible, and installs signed update archives (DoUpdate).
//
// Addresses, program file names and the signing key are settings of section
// "Update" of the program INI (KLUpdateSetting). Pages and archives are
// fetched over HTTPS only, with certificate and host checks; only an answer
// with status 200 counts. Every archive needs a detached Ed25519 signature
// "<archive>.sig" made with the key whose public half the setting names.

#include "kl_datetime.h"
#include "kl_exceptions.h"
#include "kl_hook.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kl {

class TKLADConnection;
struct IKLProgress;

// ---- data model

enum TKLCheckUpdateApplication : int {
    cuaDesktop = 0,
    cuaSyncHost = 1,
    cuaSyncHostService = 2,
    cuaAdminTool = 3,
    cuaApiLibrary = 4,
    cuaWebClient = 5,
    cuaBasicEdition = 6,
    cuaCardreaderDesktop = 7,
    cuaCardreaderConfig = 8,
};
// The kind the terminal manager checks for.
inline constexpr TKLCheckUpdateApplication cuaCardreader = cuaCardreaderDesktop;

enum TKLCheckUpdateMode : int { cumDefault = 0, cumBetaOnly = 1, cumMainRevisionOnly = 2 };

enum TKLWaitmode : int { wmNone = 0, wmStart = 1, wmStop = 2 };

enum TKLUpdateRequirement : int {
    urWriteToSourcePath = 0,
    urWriteToDestinationPath = 1,
    urModifyDBStruct = 2,
    urInternetConnection = 3,
    urAdminPrivileges = 4,
    urFullAdminPrivileges = 5,
};
// A set of requirements: bit n stands for requirement n.
using TKLUpdateRequirements = unsigned;
constexpr TKLUpdateRequirements KLRequirement(TKLUpdateRequirement r) { return 1u << r; }

// Update actions (a set of flags in one byte).
inline constexpr unsigned char kKLUpdateDatabase = 2;
inline constexpr unsigned char kKLUpdateClientFiles = 4;
inline constexpr unsigned char kKLUpdateServerFiles = 16;
inline constexpr unsigned char kKLUpdateAll = 22;

enum TKLUpdateError : int {
    ueNone,
    ueAborted,
    ueUnknown,
    ueNoInternet,
    ueUpdateURLNotFound,
    ueInvalidUpdateInfo,
    ueDownloadError,
    ueUnpackError,
    ueDBUpdateError,
    ueFileCopyError,
    ueDecompressError,
    ueSourceFileNotFound,
    ueDestFileNotFound,
    ueSourcePathNotFound,
    ueDestPathNotFound,
    ueSourceFileNotSigned,
    ueNoNewerClientVersionFound,
    ueNoNewerServerVersionFound,
    uePatchlevelHasToBeAtLeastPl82,
};

struct TKLUpdateInfo {
    QString appname;
    int oldpl = 0;
    int newpl = 0;
    QString oldversion;
    QString newversion;
    TDateTime olddate;
    TDateTime newdate;
    QString releasenoteslink;
    QString downloadlinkclient;
    QString downloadlinkserver;
    QString downloadlinkklupdater;
    QString infolink;
    bool isbeta = false;
    bool UpdateAvailable = false;
};

struct TKLUpdateProgressInfo {
    int taskstep = 0;
    int taskstepmax = 0;
    int step = 0;
    int stepmax = 0;
    QString sTask;
    QString sTaskSub;
    bool abortallowed = false;
    bool aborted = false;
    bool abortcanceled = false;
};

// The version date of the page ("dfs-versiondate") cannot be read. It ends a
// check; the background check catches it.
class EKLUpdateInfoDateError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// ---- settings (section "Update" of the program INI)

// The text of key `key` of section "Update"; `defaultValue` when missing or empty.
QString KLUpdateSetting(const QString &key, const QString &defaultValue);
// The plain and the beta page of a kind (kinds 2 and 8 share the pair of 1 and 7)
// and the program file name set by a kind (empty for kinds 5 and 6).
QString KLUpdatePageURL(TKLCheckUpdateApplication kind, bool beta);
QString KLUpdateProgramFileName(TKLCheckUpdateApplication kind);
// The administration tool's program file name.
QString KLUpdateAdminToolFileName();
// The default address of the updater archive.
QString KLUpdateUpdaterArchiveURL();
// The maker's download page.
QString KLUpdateDownloadPageURL();
// The public half of the update signing key (base64 of the 32 raw bytes or of
// the DER public-key structure), key "PublicKey".
QString KLUpdatePublicKey();

// ---- page, versions, signatures

// Reads the META tags of an update-information page into `info` (the fields
// of the page only). Lines may end in LF, CR LF or CR. Raises
// EKLUpdateInfoDateError for a "dfs-versiondate" the date parser cannot read.
void KLParseUpdateInfo(const QString &page, TKLUpdateInfo &info);
// GET of an https address (user agent "InetURL:/1.0", no cached copy, the
// trusted roots of the TLS rules). The HTTP status, or 0 when no answer came.
long KLUpdateFetchPage(const QString &url, QString &text);
// Downloads an https address into `target` (written beside it, then renamed);
// true for a complete answer with status 200.
bool KLUpdateDownloadFile(const QString &url, const QString &target);
// Whether `signature` (64 bytes) is a valid Ed25519 signature of the file's
// bytes for the public key (see KLUpdatePublicKey).
bool KLVerifyFileSignature(const QString &fileName, const QByteArray &signature, const QString &publicKey);

// Checks every entry of a ZIP archive and extracts them all into `folder`
// (entry times kept); nothing is written unless every entry is a plain file or
// folder with a relative name without "..". False with a text on failure.
bool KLExtractUpdateArchive(const QString &archive, const QString &folder, QString &errorText);

// Replaces program files in `destPath` by the new files (full paths), keeping
// every installed file aside under its name with "_" until its new file is in
// place. A file that is in use (busy) is tried again every 500 ms; any other
// failure (no permission, a failed copy) ends the run. A run that ends early
// gives the files not replaced yet their names back; no "_" copy of a
// replaced file is left.
enum class TKLReplaceOutcome { Replaced, Failed, Aborted };
struct TKLReplaceReport {
    TKLReplaceOutcome outcome = TKLReplaceOutcome::Replaced;
    QString file;        // the new file whose step failed
    QString errorText;   // why
};
// Called per file in the setting-aside pass (step 13) and the copy pass
// (step 14) with the file's number and count; false asks to abort.
using TKLReplaceProgress = std::function<bool(int step, int index, int count, const QString &detail)>;
TKLReplaceReport KLReplaceProgramFiles(const QStringList &newFiles, const QString &destPath,
                                       const TKLReplaceProgress &progress, const std::function<void(int)> &wait);

// A question with the given custom buttons (icon "icoQuestion") through the
// notifier; the index of the chosen button (headless: `defaultButton`).
int KLUpdateQuestion(const QString &caption, const QString &text, const QStringList &buttons, int defaultButton);

// ---- hooks

// Step "Laufende Programme beenden" of DoUpdate: closes the suite's running
// programs that the update replaces (by default nothing runs windowed here).
using TKLUpdateCloseProgramsHook = std::function<void(const QString &applicationFileName,
                                                      const QString &adminToolFileName)>;
THookSlot<TKLUpdateCloseProgramsHook> &KLUpdateCloseProgramsHook();
// The waits of the updater (default: a real sleep of that many milliseconds).
using TKLUpdateWaitHook = std::function<void(int milliseconds)>;
TTestHookSlot<TKLUpdateWaitHook> &KLUpdateWaitHook();
// The folder dialog of FindDestPath (title, start folder); default: none picked.
using TKLBrowseForFolderHook = std::function<QString(const QString &title, const QString &startFolder)>;
THookSlot<TKLBrowseForFolderHook> &KLBrowseForFolderHook();

// ---- the updater

class TKLUpdater {
public:
    using TKLOnUpdateProgressEvent = std::function<void(TKLUpdater *sender, TKLUpdateProgressInfo &progress)>;
    using TKLOnWaitingEvent = std::function<void(TKLUpdater *sender, TKLWaitmode mode)>;

    TKLUpdater();
    ~TKLUpdater();
    TKLUpdater(const TKLUpdater &) = delete;
    TKLUpdater &operator=(const TKLUpdater &) = delete;

    // Takes the main connection when none is set; true.
    bool Initialize();
    void Clear();
    // Always 0; the outcome is in updateinfo, LastError and the sets. Raises
    // EKLUpdateInfoDateError (after its closing steps) for an unreadable version date.
    int CheckUpdate();
    bool FindDestPath(const QString &DestPathDatabase);
    bool CheckRequirements();
    // The text of an error code; the application kind names the program file.
    static QString ErrorText(TKLUpdateError code, TKLCheckUpdateApplication kind);
    QString GetErrorText(TKLUpdateError code) const;
    bool UpdatePossible() const;
    // Installs the update; true when the run went through without an error.
    bool DoUpdate(void *parentform = nullptr);

    TKLCheckUpdateApplication CheckUpdateApplication() const { return FCheckUpdateApplication; }
    void SetCheckUpdateApplication(TKLCheckUpdateApplication kind);
    bool Initialized() const { return finitialized; }
    bool IsRunning() const { return fisrunning; }
    bool DoNotUseDatabase() const { return FDoNotUseDatabase; }
    void SetDoNotUseDatabase(bool value) { FDoNotUseDatabase = value; }

    TKLOnUpdateProgressEvent OnProgress;
    TKLOnWaitingEvent OnWaiting;

    unsigned char UpdateActions = 0;
    unsigned char UpdateActionsAvailable = 0;
    TKLCheckUpdateMode CheckUpdateMode = cumDefault;
    QString SourcePath;
    QString DestPath;
    QString ForceDestPath;
    bool AutoStart = false;
    bool ShowWaitCursor = true;
    bool IsLocalInstall = false;
    TDateTime TimeStart;
    TDateTime TimeEnd;
    bool InternetUpdate = true;
    QString applicationfilename;
    TKLUpdateInfo updateinfo;
    TKLUpdateProgressInfo upi;
    QString updatelog_nr;
    TKLADConnection *adc = nullptr;
    QString updateinfourl;
    bool DownloadOfUpdateInfoOK = false;
    TKLUpdateRequirements RequirementsAvailable = 0;
    TKLUpdateRequirements RequirementsNeeded = 0;
    TKLUpdateError LastError = ueNone;
    // The progress window of the archive downloads; none: nothing shown.
    IKLProgress *DownloadProgress = nullptr;

private:
    class Run;
    friend class Run;
    bool DoProgress(const QString &task = QString(), const QString &sub = QString());
    void wait(int milliseconds) const;
    bool usesDatabase() const { return !FDoNotUseDatabase && adc != nullptr; }
    int patchLevel() const;
    void readUpdateLog();
    bool isInstallationFolder(const QString &folder) const;
    void setDestPath(const QString &candidate);

    bool finitialized = false;
    bool fisrunning = false;
    TKLCheckUpdateApplication FCheckUpdateApplication = cuaDesktop;
    bool FDoNotUseDatabase = false;
};

} // namespace kl
