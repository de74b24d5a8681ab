#include "klapplogger.h"

#include "kllogbook.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "klrunningentry.h"

#include "configuration.h"
#include "sysconfiguration.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "patchprimitives.h"

#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"

#include <QRandomGenerator>
#include <QVariant>

#include <cmath>

namespace kl {

namespace {

const QString kCaption = QStringLiteral("Anwendungsprotokoll");

// Whole seconds between two moments, as the run-time counts them.
qint64 secondsBetween(TDateTime from, TDateTime to)
{
    const qint64 msecs = std::llround(std::fabs(to.days() - from.days()) * 86'400'000.0);
    return msecs / 1000;
}

QString keyOrNone(const QString &key) { return IsGUIDSet(key) ? key : kNoneGuid.toString(); }

void showAlert(const QString &text)
{
    TKLDesktopAlert alert;
    alert.message = kCaption + QStringLiteral(" - ") + text;
    alert.hideAfterMs = 5000;
    ShowDesktopAlert(alert);
}

// Inserts the row; the document name and URL go along only into a table
// that has those columns (older databases lack them).
void insertWithDocument(TKLADConnection *main, const QString &table, QString columns, QString marks,
                        QVariantList values, const QString &documentName, const QString &url)
{
    const std::pair<const char16_t *, const QString *> optional[] = {{u"documentname", &documentName},
                                                                     {u"url", &url}};
    for (const auto &[column, value] : optional) {
        if (!PatchDBFieldExists(main, table, QString::fromUtf16(column)))
            continue;
        columns += u',' + QString::fromUtf16(column);
        marks += QStringLiteral(",?");
        values << *value;
    }
    KLDBExecSQLParams(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks), values, main);
}

std::unique_ptr<TKLApplog> g_applog;

} // namespace

bool TKLApplog::Initialize()
{
    if (FInitialized)
        return false;
    FInitialized = true;
    return true;
}

bool TKLApplog::stateOk() const { return FEnabled && FInitialized && KLMainConnectionUsable(); }

bool TKLApplog::GetProcessProperties(TKLWindowHandle window, QString &processName, QString &windowTitle,
                                     QString &applicationName)
{
    processName.clear();
    windowTitle.clear();
    applicationName.clear();
    if (window == 0 || !m_provider)
        return false;
    TKLProcessProperties p;
    try {
        if (!m_provider->processProperties(window, p))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    processName = p.processName;
    windowTitle = p.windowTitle;
    applicationName = p.applicationName.isEmpty() ? p.processName : p.applicationName;
    return true;
}

bool TKLApplog::GetAdditionalProcessProperties(TKLWindowHandle, QString &url, QString &documentName)
{
    url.clear();
    documentName.clear();
    return false;
}

TKLApplog::TWindowProgram TKLApplog::readWindow(TKLWindowHandle window)
{
    TWindowProgram p;
    GetProcessProperties(window, p.process, p.title, p.application);
    GetAdditionalProcessProperties(window, p.url, p.document);
    return p;
}

// The title does not count: another window of the same program is the same program.
bool TKLApplog::isCurrentProgram(const TWindowProgram &p) const
{
    return p.process == fcurrentprocessname && p.application == fcurrentapplicationname && p.url == fcurrenturl
           && p.document == fcurrentdocumentname;
}

void TKLApplog::setCurrent(TKLWindowHandle window, const TWindowProgram &p, TDateTime start)
{
    fcurrentstarttime = start;
    fcurrenthwnd = window;
    fcurrentprocessname = p.process;
    fcurrentapplicationname = p.application;
    fcurrentwindowtitle = p.title;
    fcurrenturl = p.url;
    fcurrentdocumentname = p.document;
}

bool TKLApplog::StartLog(TKLWindowHandle window)
{
    if (!stateOk() || IsLogging() || window == 0)
        return false;
    const TWindowProgram program = readWindow(window);
    if (isCurrentProgram(program))
        return true;
    setCurrent(window, program, Now());
    return true;
}

bool TKLApplog::StopLog(TKLWindowHandle window)
{
    if (!stateOk() || !IsLogging())
        return false;
    if (isCurrentProgram(readWindow(window)))
        return true;
    if (!AddEntry(fcurrentprocessname, fcurrentapplicationname, fcurrentwindowtitle, fcurrenturl,
                  fcurrentdocumentname, fcurrentstarttime))
        return false;
    setCurrent(0, TWindowProgram(), TDateTime(0.0));
    return true;
}

bool TKLApplog::AddEntry(const QString &processName, const QString &applicationName, const QString &windowTitle,
                         const QString &url, const QString &documentName, TDateTime startTime)
{
    if (!stateOk())
        return false;
    try {
        return addEntryChecked(processName, applicationName, windowTitle, url, documentName, startTime);
    } catch (const std::exception &e) {
        const QString caption = QStringLiteral("Fehler beim Schreiben in das Applog.");
        ShowErrorBox(caption + QStringLiteral("\r") + QString::fromUtf8(e.what()), caption);
        return false;
    }
}

bool TKLApplog::addEntryChecked(const QString &processName, const QString &applicationName,
                                const QString &windowTitle, const QString &url, const QString &documentName,
                                TDateTime startTime)
{
    const TDateTime now = Now();
    if (processName.isEmpty())
        return false;
    const qint64 seconds = secondsBetween(startTime, now);
    if (seconds <= 1)
        return true;

    TKLADConnection *main = KLDBMainConnection();
    const TKLApplogMode mode = KLSysConfiguration() ? KLSysConfiguration()->applog_mode : klalmAll;
    const QDateTime nowValue = now.toQDateTime();

    // Another program's path is data: it reaches the statement bound, never as text.
    QString appNr;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select applogapp_nr, active, blacklisted, whitelisted, delay from applogapps "
                           "where processname = :processname"),
            {{QStringLiteral("processname"), processName}}, true, main);
        if (!q || !q->Active())
            throw Exception(QStringLiteral("Der Programmkatalog konnte nicht gelesen werden."));
        if (q->IsEmpty()) {
            if (mode != klalmAll)
                return true;
        } else {
            if (q->FieldByName(QStringLiteral("active")).AsInteger() == 0)
                return true;
            if (mode == klalmNotOnBlacklist && q->FieldByName(QStringLiteral("blacklisted")).AsInteger() == 1)
                return true;
            if (mode == klalmWhitelistOnly && q->FieldByName(QStringLiteral("whitelisted")).AsInteger() != 1)
                return true;
            const int delay = q->FieldByName(QStringLiteral("delay")).AsInteger();
            if (delay > 0 && seconds < delay)
                return true;
            appNr = q->FieldByName(QStringLiteral("applogapp_nr")).AsString();
        }
    }

    const QString user = KLCurrentUserNr();
    if (appNr.isEmpty()) {
        appNr = NewGuidString();
        const QString columns = QStringLiteral("applogapp_nr,processname,applicationname,apploggroup_nr,active,blacklisted,"
                                         "whitelisted,delay,color,date_created,lastchange,lastchangeby_nr");
        const QString marks = QStringLiteral("?,?,?,?,1,0,0,0,?,?,?,?");
        const QVariantList values{appNr,
                            processName,
                            applicationName,
                            kNoneGuid.toString(),
                            int(QRandomGenerator::global()->bounded(100, 0xFFFFFF)),
                            nowValue,
                            nowValue,
                            keyOrNone(user)};
        insertWithDocument(main, QStringLiteral("applogapps"), columns, marks, values, documentName, url);
        if (KLConfiguration() && KLConfiguration()->ApplogShowHintNewApp)
            showAlert(QStringLiteral("Neues Programm erkannt:") + QStringLiteral(" ") + fcurrentapplicationname);
    }

    if (IsGUIDSet(appNr) && KLIsGuidKeyText(user)) {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select active from applogusers where applogapp_nr = :app and user_nr = :usr "
                           "and storniert is null"),
            {{QStringLiteral("app"), appNr}, {QStringLiteral("usr"), user}}, true, main);
        if (!q || !q->Active())
            throw Exception(QStringLiteral("Die Programmfreigaben konnten nicht gelesen werden."));
        if (q->IsEmpty()) {
            KLDBExecSQLParams(QStringLiteral("INSERT INTO applogusers (apploguser_nr,applogapp_nr,user_nr,active,"
                                             "lastchange) values(?,?,?,1, :utcnow)"),
                              {NewGuidString(), appNr, user}, main);
        } else if (q->FieldByName(QStringLiteral("active")).AsInteger() == 0) {
            return true;
        }
    }

    const TKLRunningEntry &running = KLRunningEntry();
    const QString columns = QStringLiteral("applog_nr,applogapp_nr,windowtitle,user_nr,project_nr,todo_nr,times_nr,"
                                     "starttime,endtime,seconds,lastchange");
    const QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?");
    const QVariantList values{NewGuidString(),
                        appNr,
                        windowTitle,
                        keyOrNone(user),
                        keyOrNone(running.ActiveProject_nr),
                        keyOrNone(running.ActiveTodo_nr),
                        keyOrNone(running.ActiveTimes_nr),
                        startTime.toQDateTime(),
                        nowValue,
                        seconds,
                        nowValue};
    insertWithDocument(main, QStringLiteral("applog"), columns, marks, values, documentName, url);

    if (KLConfiguration() && KLConfiguration()->ApplogShowHintRecognizedApp)
        showAlert(QStringLiteral("Umschaltung erkannt:\r\n %1 = %2 Sek.").arg(fcurrentapplicationname).arg(seconds));
    KLItemChanged(klitApplog, klicsUpdateAndKeepSelection, appNr);
    return true;
}

bool TKLApplog::ClearLogbook()
{
    if (!stateOk())
        return false;
    try {
        if (!AskYesNo(nullptr, QStringLiteral("Wollen Sie wirklich den Inhalt des Applogs löschen?"),
                      QStringLiteral("Applog"), QString()))
            return false;
        if (!KLDBExecSQL(QStringLiteral("delete from applog")))
            return false;
        ShowMessage(QStringLiteral("Das Applog wurde gelöscht!"), QStringLiteral("Applog"));
        return true;
    } catch (const std::exception &) {
        ShowErrorBox(QStringLiteral("Fehler beim Löschen des Applogs."), QStringLiteral("Applog"));
        return false;
    }
}

bool TKLApplog::Poll()
{
    if (!m_provider || !stateOk())
        return false;
    const TKLWindowHandle window = m_provider->foregroundWindow();
    if (IsLogging() && !StopLog(window))
        return false;
    return IsLogging() || window == 0 || StartLog(window);
}

TKLApplog *KLApplogger() { return g_applog.get(); }

void KLApplogCreate()
{
    if (!g_applog)
        g_applog = std::make_unique<TKLApplog>();
}

void KLApplogFree() { g_applog.reset(); }

} // namespace kl
