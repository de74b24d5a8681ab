/*
 * Duplicates one contact row under a fresh key and deletes such a row again. Both functions trim
 * the key and stop at the GUID test before they touch the database, and the key the copy returns
 * is the one the drop takes.
 */
#include "contactshared.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"

namespace kl {

QString KLContactCopy(const QString &contact_nr)
{
    const QString key = contact_nr.trimmed();
    if (!KLIsGuidKeyText(key))
        return QString();
    TKLObjectContactDB contact(KLDBMainConnection());
    // A contact with canceled above 0 counts as gone, so it cannot be copied.
    if (contact.ReadFromDB(key) != 0 || contact.fields.contact_nr.isEmpty() || contact.fields.canceled > 0)
        return QString();
    const QString copy = NewGuidString();
    contact.WriteUUID(copy);
    contact.fields.name += QStringLiteral(" - Kopie");
    contact.fields.datecreated = Now();
    contact.fields.creator_nr = KLCurrentUserNr();
    contact.fields.canceled = 0;
    contact.fields.canceledby_nr.clear();
    if (contact.WriteToDB(true) != 0)
        return QString();
    return copy;
}

bool KLContactDropCopy(const QString &contact_nr)
{
    const QString key = contact_nr.trimmed();
    if (!KLIsGuidKeyText(key))
        return false;
    // The row is deleted outright, not marked through canceled.
    return KLDBExecSQLValues(QStringLiteral("delete from contacts where contact_nr = ?"), {key}, true);
}

} // namespace kl
