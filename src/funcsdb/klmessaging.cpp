#include "klmessaging.h"

#include "guidkeys.h"

#include "klcurrentuser.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"

#include "guidtext.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantList>

#include <atomic>
#include <cmath>

namespace kl {

namespace {

std::atomic<bool> g_messagingActive{false};

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

QVariant textOrNull(const QString &text) { return text.isEmpty() ? nullText() : QVariant(text); }

// The valid-till value as the date-time literal of the database layer would
// store it: whole seconds; null for 0.
QVariant validTillValue(TDateTime validTill)
{
    const double days = validTill.days();
    if (days == 0.0)
        return QVariant(QMetaType::fromType<QDateTime>());
    if (!std::isfinite(days) || days < -693593.0 || days >= 2958466.0)
        throw EConvertError(QStringLiteral("Ungültiges Gültigkeitsdatum der Nachricht: %1").arg(days));
    const TDateParts d = DecodeDate(validTill);
    const TTimeParts t = DecodeTime(validTill);
    return QVariant(QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second)));
}

// The recipient may not log in (login mode 1); a failed look-up shows the
// database error and counts as "may log in", as the existence test of the
// database layer answers.
bool recipientHasNoLogin(TKLADConnection *connection, const QString &userNr)
{
    try {
        const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLParams(
            QStringLiteral("select user_nr from users where user_nr = :recipient and loginmode = :loginmode"),
            {{QStringLiteral("recipient"), userNr}, {QStringLiteral("loginmode"), 1}}, true, connection);
        return query->Active() && !query->IsEmpty();
    } catch (const Exception &) {
        return false;   // shown by the read
    }
}

// The error box for a command the senders do not know.
void showCommandError(int command)
{
    TNotification n;
    n.caption = QStringLiteral("Error sending internal message");
    n.text = QStringLiteral("Nachricht für den Entwickler:\r\n\r\n")
             + QStringLiteral("KLMSGSendMessage(command=%1,...)").arg(command);
    n.type = TMsgDlgType::mtError;
    n.icon = QStringLiteral("icoError");
    n.buttons = {mrOk};
    n.defaultResult = mrOk;
    Notify(n);
}

} // namespace

bool KLInternalMessagingActive() { return g_messagingActive.load(); }

void KLSetInternalMessagingActive(bool on) { g_messagingActive.store(on); }

void KLMSGSendMessage(int command, const QString &userNr, const QString &notificationObjectNr,
                      const QString &parameter, TDateTime validTill, const QString &tableName,
                      TKLADConnection *adc, QString *messagingNr)
{
    (void)tableName;   // names the object's table for the caller only; not stored
    if (messagingNr)
        messagingNr->clear();
    if (!KLInternalMessagingActive() || userNr.isEmpty() || KLIsSingleUser())
        return;
    if (KLIsCurrentUser(userNr))
        return;
    // Keys reach the database only when they are keys.
    const QString creator = KLCurrentUserNr();
    if (!KLIsGuidKeyText(userNr) || (!notificationObjectNr.isEmpty() && !KLIsGuidKeyText(notificationObjectNr))
        || (!creator.isEmpty() && !KLIsGuidKeyText(creator)))
        return;

    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (recipientHasNoLogin(connection, userNr))
        return;

    const int code = command & 0x7F;
    if (code > KLMSGMaxCommand) {
        showCommandError(code);
        return;
    }

    const QString key = NewGuidString();
    QVariantList values{key,
                        0,
                        code,
                        textOrNull(notificationObjectNr),
                        textOrNull(parameter),
                        userNr,
                        validTillValue(validTill)};
    QString creatorValue = QStringLiteral(":emptyguid");
    if (!creator.isEmpty()) {
        creatorValue = QStringLiteral("?");
        values << creator;
    }
    // "parameter" is a reserved word on Firebird, hence the identifier escape.
    const QString sql = QStringLiteral("insert into messaging (messaging_nr,messagetype,command,notificationobject_nr,"
                                       "{id parameter},user_nr,date_valid_till,date_created,creator_nr) "
                                       "values(?, ?, ?, ?, ?, ?, ?, :now, %1)")
                            .arg(creatorValue);
    if (!KLDBExecSQLValues(sql, values, true, nullptr, connection))
        return;
    if (messagingNr)
        *messagingNr = key;
}

} // namespace kl
