#include "kllogbook.h"

#include "kllogexport.h"
#include "waitcursorscope.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "sqlbuilders.h"

#include "cmdline.h"
#include "conversions.h"
#include "fileutil.h"
#include "sysinfo.h"

#include "kl_clock.h"
#include "kl_cursor.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"

#include <QFile>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace kl {

namespace {

// Every entry carries the data level the logbook was made for.
constexpr int kPatchlevel = 94;
const QString kSeparator = QString(120, QLatin1Char('='));
const QString kCrLf = QStringLiteral("\r\n");

std::unique_ptr<TKLLogbook> g_logbook;

QString messageOf(const std::exception &error)
{
    if (const auto *ole = dynamic_cast<const EOleException *>(&error))
        return OleExceptionText(*ole);
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

TKLLogbook::~TKLLogbook()
{
    // The handler installed by this logbook must not outlive it.
    if (FInitialized)
        KLSetApplicationExceptionHandler(OldOnException);
}

bool TKLLogbook::Initialize()
{
    if (FInitialized)
        return false;
    OldOnException = KLSetApplicationExceptionHandler([this](const std::exception &e) { MyOnException(e); });
    FInitialized = true;
    return true;
}

bool TKLLogbook::stateOk() const { return FEnabled && FInitialized && KLMainConnectionUsable(); }

bool TKLLogbook::AddEntry(const QString &text, TKLLogEntrytype entryType)
{
    if (!stateOk())
        return false;
    try {
        const QString creator = KLCurrentUserNr();
        KLDBExecSQLParams(
            QStringLiteral("insert into logbook (logbook_nr,creator_nr,date_created,logtext,entrytype,patchlevel,"
                           "appversion,computername,username) values (?,?,?,?,?,?,?,?,?)"),
            {NewGuidString(), KLIsGuidKeyText(creator) ? creator : kNoneGuid.toString(), Now().toQDateTime(), text,
             int(entryType), kPatchlevel, KLGetProgramVersionText(true, false).left(20), GetComputer().left(20),
             GetWindowsUserName().left(40)});
        return true;
    } catch (const std::exception &e) {
        const QString message = messageOf(e);
        if (!message.toLower().contains(QStringLiteral("c0000006"))) {
            const QString caption = QStringLiteral("Fehler beim Schreiben in das Logbuch.");
            ShowErrorBox(caption + QStringLiteral("\r") + message, caption);
        }
        return false;
    }
}

void TKLLogbook::MyOnException(const std::exception &error)
{
    ResetWaitCursor();
    const QString message = messageOf(error);
    if (!message.contains(QStringLiteral("Fehler beim Verbinden"))) {
        AddEntry(message, etError);
        if (message.toLower().contains(QStringLiteral("c0000006")) && IsDeveloperMachine(true)) {
            ShowMessage(QStringLiteral("Datenbankexception erkannt\r\n") + message);
            return;
        }
    }
    if (OldOnException)
        OldOnException(error);
}

bool TKLLogbook::ClearLogbook()
{
    if (!stateOk())
        return false;
    try {
        if (!AskYesNo(nullptr, QStringLiteral("Wollen Sie wirklich den Inhalt des Logbuchs löschen?"),
                      QStringLiteral("Logbuch"), QString()))
            return false;
        if (!KLDBExecSQL(QStringLiteral("delete from logbook")))
            return false;
        ShowMessage(QStringLiteral("Das Logbuch wurde gelöscht!"), QStringLiteral("Logbuch"));
        return true;
    } catch (const std::exception &) {
        ShowErrorBox(QStringLiteral("Fehler beim Löschen des Logbuchs."), QStringLiteral("Logbuch"));
        return false;
    }
}

bool TKLLogbook::ShowLogbook(const QString &) { return false; }

QString TKLLogbook::ExportFileName(const QString &fileName)
{
    return fileName.isEmpty() ? GetTempDir() + QStringLiteral("kllogbook.txt") : fileName;
}

bool TKLLogbook::ExportLogbook(const QString &fileName, bool show, const QString &userNr, TDateTime from,
                               TDateTime to)
{
    if (!FEnabled || !FInitialized)
        return false;
    // A user key reaches the database only when it is a key.
    if (!userNr.isEmpty() && !KLIsGuidKeyText(userNr))
        return false;
    const QString path = ExportFileName(fileName);
    WaitCursorScope wait;
    QFile file(path);
    try {
        QString sql = QStringLiteral("SELECT l.*, u.shortcut  FROM logbook l,users u  WHERE l.storniert is null  "
                                     "AND l.creator_nr = u.user_nr ORDER BY l.date_created DESC");
        TKLBoundValues values;
        // Dates travel bound: as text they would be read by each server's own date order.
        if (!userNr.isEmpty()) {
            sql = KLDBAddWhereCondition(sql, QStringLiteral("l.creator_nr = :creator"));
            values << qMakePair(QStringLiteral("creator"), QVariant(userNr));
        }
        if (from.days() != 0.0) {
            sql = KLDBAddWhereCondition(sql, QStringLiteral("l.date_created >= :fromdate"));
            values << qMakePair(QStringLiteral("fromdate"), QVariant(DateOf(from).toQDateTime()));
        }
        if (to.days() != 0.0) {
            sql = KLDBAddWhereCondition(sql, QStringLiteral("l.date_created < :todate"));
            values << qMakePair(QStringLiteral("todate"), QVariant(TDateTime(DateOf(to).days() + 1).toQDateTime()));
        }
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, true, KLDBMainConnection());
        if (!q || !q->Active())
            throw Exception(QStringLiteral("Das Logbuch konnte nicht gelesen werden."));

        const QStringList lines = KLDayDividedLogLines(
            *q, QStringLiteral("Vantrel Logbuch:") + QStringLiteral(" ") + DateTimeToStr(Now()), kSeparator,
            [](TKLADQuery &row) -> QString {
                const QString prefix = DateTimeToStr(row.FieldByName(QStringLiteral("date_created")).AsDateTime())
                                       + QStringLiteral(" - ") + row.FieldByName(QStringLiteral("appversion")).AsString()
                                       + QStringLiteral(" (") + row.FieldByName(QStringLiteral("patchlevel")).AsString()
                                       + QStringLiteral(")") + QStringLiteral(" - ")
                                       + row.FieldByName(QStringLiteral("shortcut")).AsString() + QStringLiteral(" : ");
                // Continuation lines start under the text.
                QString wrapped;
                WrapText(row.FieldByName(QStringLiteral("logtext")).AsString(), int(prefix.size()) + 60,
                         int(prefix.size()), false, QString(), wrapped);
                return QString(prefix + wrapped);
            });

        QFile::remove(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(file.errorString());
        const QByteArray bytes = (lines.join(kCrLf) + kCrLf).toUtf8();
        if (file.write(bytes) != bytes.size())
            throw Exception(file.errorString());
        file.close();
    } catch (const std::exception &e) {
        ShowErrorBox(messageOf(e), QStringLiteral("Fehler beim Export des Logbuchs"));
    }
    if (file.isOpen())
        file.close();
    if (show)
        ShellOpenTarget(path);
    return false;
}

bool KLMainConnectionUsable()
{
    TKLADConnection *main = KLDBMainConnection();
    return main && main->Connected() && !main->ConnectionLost.load();
}

TKLLogbook *KLLogbook() { return g_logbook.get(); }

void KLLogbookCreate()
{
    if (!g_logbook)
        g_logbook = std::make_unique<TKLLogbook>();
}

void KLLogbookFree() { g_logbook.reset(); }

bool LogbookAddEntry(const QString &text, TKLLogEntrytype entryType)
{
    TKLLogbook *logbook = KLLogbook();
    return logbook && logbook->AddEntry(text, entryType);
}

} // namespace kl
