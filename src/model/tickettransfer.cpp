#include "tickettransfer.h"

#include "cmdline.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_httppost.h"
#include "klrtftext.h"
#include "kluserparams.h"
#include "taskstates.h"
#include "usernames.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include <exception>

namespace kl {

namespace {

const QString kCaption = QStringLiteral("Ticketsystem");

QString dateText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), value);
}

// Line breaks and blanks at the end of a text dropped.
QString trimTrailingBreaks(QString text)
{
    // back() must not be called on an empty text, so that test comes first; a text of line breaks
    // only ends up empty. "Call\r\n \r\n" becomes "Call".
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '
                               || text.back() == u'\t'))
        text.chop(1);
    return text;
}

QString localIPv4()
{
    // The first match in the order Qt lists the addresses wins, so with several network adapters
    // the choice depends on that order.
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace

bool BuildTicketFields(const QString &todoNr, QStringList &fields, QString &subject)
{
    fields.clear();
    if (!IsGUIDSet(todoNr) || !KLIsGuidKeyText(todoNr))
        return false;
    try {
        // The Fields(n) calls below count the columns of this select from 0, so a column added or
        // moved here shifts them: Fields(3) is donedate, Fields(8) is progress.
        auto q = KLDBOpenSQLParams(QStringLiteral("select todo_nr, todonumber, date_created, donedate, text, comment, "
                                                  "taskstate, priority, progress from todo where todo_nr = :tdnr"),
                                   {{QStringLiteral("tdnr"), todoNr}});
        if (!q || q->IsEmpty())
            return false;
        subject = q->Fields(4).AsString();
        fields << QStringLiteral("todo_nr=") + q->Fields(0).AsString()
               << QStringLiteral("todonumber=%1").arg(q->Fields(1).AsInteger())
               << QStringLiteral("datecreated=") + dateText(q->Fields(2).AsDateTime());
        const TDateTime done = q->Fields(3).AsDateTime();
        if (done > 0)
            fields << QStringLiteral("datedone=") + dateText(done);
        fields << QStringLiteral("subject=") + subject
               << QStringLiteral("text=") + trimTrailingBreaks(KLRtfToPlainText(q->Fields(5).AsString()))
               << QStringLiteral("taskstate=%1").arg(q->Fields(6).AsInteger())
               << QStringLiteral("priority=%1").arg(q->Fields(7).AsInteger())
               << QStringLiteral("progress=%1").arg(q->Fields(8).AsInteger());
    } catch (const std::exception &) {
        // A throw can come after some lines were already added; clearing them keeps a half-filled
        // form from the caller.
        fields.clear();
        return false;
    }
    fields << QStringLiteral("username=") + KLGetUsername(KLCurrentUserNr());
    const QString domain = QHostInfo::localDomainName();
    if (!domain.isEmpty())
        fields << QStringLiteral("domain=") + domain;
    fields << QStringLiteral("ip=") + localIPv4();
    return true;
}

bool PostTaskToTicketsystem(void *owner, const QString &todoNr, bool ask)
{
    if (!DeveloperMode())
        return false;
    const QString url =
        KLReadUserParam(QStringLiteral("TicketSystem"), QStringLiteral("Url"), TVariant(QString())).toString().trimmed();
    if (url.isEmpty()) {
        ShowMessageOwner(owner, QStringLiteral("Sie haben noch keine URL für das externe Ticketsystem angegeben."),
                         kCaption, TMsgDlgType::mtError);
        return false;
    }
    QStringList fields;
    QString subject;
    // Built before the question because the question quotes the subject that this call fills in.
    if (!BuildTicketFields(todoNr, fields, subject))
        return false;
    if (ask
        && !AskYesNo(owner,
                     QStringLiteral("Wollen Sie wirklich die Aufgabe\r\n\r\n\"%1\"\r\n\r\nan das Ticketsystem senden?")
                         .arg(subject),
                     kCaption, QStringLiteral("{2055B593-B6AD-42BE-BDAE-A7AE4230CB21}")))
        return false;
    QString answer;
    KLSendPostData(url, fields, true, answer);
    // The comparison is exact apart from one leading line feed: "OK" and "\nOK" pass, while "ok"
    // or "OK\r\n" counts as a failure and is shown to the user.
    if (answer == QLatin1String("OK") || answer == QLatin1String("\nOK"))
        return true;
    ShowMessageOwner(owner,
                     QStringLiteral("Fehler beim Senden der Aufgabe an das Ticketsystem.") + QStringLiteral("\r\n") + url
                         + QStringLiteral("\r\n") + answer,
                     kCaption, TMsgDlgType::mtError);
    return false;
}

bool ExportTasksToOutlook(void *, const QString &, bool)
{
    // No Outlook automation on this platform: the transfer has nothing to
    // talk to, so it does nothing.
    return false;
}

} // namespace kl
