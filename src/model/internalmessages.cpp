// Internal messages written by the saves of projects, tasks and time entries.

#include "internalmessages.h"

#include "dbfactory.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "kladconnection.h"
#include "modelsql.h"
#include "modelvalues.h"

#include <QVariant>
#include <QVariantList>

#include <memory>

namespace kl {

// Inserts one row into messaging for a recipient other than the signed-in user, once both keys
// have passed their test. The new key is handed back twice, as the result and through messagingNr,
// and only after the insert succeeded.
QString SendInternalMessage(TKLADConnection *adc, int command, const QString &userNr, QString *messagingNr,
                            TDateTime validTill, const QString &parameter, const QString &notificationObjectNr)
{
    // Cleared ahead of the first return, so that a key left over from an earlier call cannot pass
    // for a new message.
    if (messagingNr)
        messagingNr->clear();
    if (KLIsCurrentUser(userNr) || !KLModelKeysUsable({userNr, notificationObjectNr}))
        return QString();

    // Keeps a connection created here alive until the function returns; adc merely borrows it, and
    // a connection passed in stays with its caller.
    std::unique_ptr<TKLADConnection> own;
    if (!adc) {
        own = KLDBCreateConnection(false);
        adc = own.get();
    }
    const QString key = NewGuidString();
    // A date of 0 or below becomes a null that still carries the QDateTime type.
    const QVariant till = validTill.days() > 0 ? QVariant(validTill.toQDateTime())
                                               : QVariant(QMetaType::fromType<QDateTime>());
    // "parameter" is a reserved word on Firebird, hence the identifier escape.
    if (!KLModelExec(adc,
                     QStringLiteral("insert into messaging (messaging_nr,messagetype,command,date_created,"
                                    "notificationobject_nr,{id parameter},user_nr,date_valid_till) "
                                    "values(?, 0, ?, :today, ?, ?, ?, ?)"),
                     {key, command, KLModelTextOrNull(notificationObjectNr), KLModelTextOrNull(parameter),
                      KLModelTextOrNull(userNr), till}))
        return QString();
    if (messagingNr)
        *messagingNr = key;
    return key;
}

} // namespace kl
