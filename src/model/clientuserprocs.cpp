// Field setters of clients, notes and users, new and deactivated users, the
// users' stamp card numbers and the end of a user's entries on a day.

#include "clientuserprocs.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentities.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "usernames.h"
#include "workgroupprojects.h"

namespace kl {

namespace {

// A statement on the main connection; a database error shows its box.
bool execShown(const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, true);
}

// "update <table> set <column> = ?,LastChange = :utcnow where <keyColumn> = ?"
// with the value and the row key.
bool setColumn(const QString &table, const QString &column, const QString &keyColumn, const QString &rowKey,
               const QVariant &value)
{
    return execShown(QStringLiteral("update %1 set %2 = ?,LastChange = :utcnow where %3 = ?").arg(table, column, keyColumn),
                     {value, rowKey});
}

// A text column of the row; false for an absent row key.
bool setTextColumn(const QString &table, const QString &column, const QString &keyColumn, const QString &rowKey,
                   const QString &text)
{
    if (!KLKeyUsable(rowKey, table, TKLKeyUse::MustBeSet))
        return false;
    return setColumn(table, column, keyColumn, rowKey, text);
}

// A reference column of the row (an empty value: the none key); false for an
// absent row key or a value that is no key.
bool setKeyColumn(const QString &table, const QString &column, const QString &keyColumn, const QString &rowKey,
                  const QString &valueKey)
{
    const QString value = valueKey.isEmpty() ? KLNoneKeyText() : valueKey;
    if (!KLKeyUsable(rowKey, table, TKLKeyUse::MustBeSet) || !KLKeyUsable(value, table))
        return false;
    return setColumn(table, column, keyColumn, rowKey, value);
}

const QString kUsers = QStringLiteral("users");
const QString kClients = QStringLiteral("clients");
const QString kNotes = QStringLiteral("notes");

// The card number of the user's live row.
bool storeCardnumber(const QString &userNr, const QString &cardnumber)
{
    // Not null: an emptied number is empty text.
    return execShown(QStringLiteral("update users set cardnumber = ?,lastchange = :utcnow where user_nr = ? and "
                                    "storniert is null"),
                     {cardnumber.isNull() ? QStringLiteral("") : cardnumber, userNr});
}

// Runs the insert (a new key first, then insertValues) when the count finds no
// row; false when the count or the insert failed.
bool insertWhenNone(TKLADConnection *adc, const QString &countSql, const TKLBoundValues &countValues,
                    const QString &insertSql, const QVariantList &insertValues)
{
    const qint64 found = KLModelFirstNumber(adc, countSql, countValues, -1);
    return found > 0 || (found == 0 && KLModelExec(adc, insertSql, QVariantList{NewGuidString()} + insertValues));
}

// Registers the card number as a stamp card unless a live card has it, and
// gives the card to the user when it has no live holder, in the caller's
// transaction on adc; false when a step failed (which shows nothing).
bool registerStampcard(TKLADConnection *adc, const QString &userNr, const QString &cardnumber)
{
    const TKLBoundValues card{{QStringLiteral("card"), cardnumber}};
    if (!insertWhenNone(adc,
                        QStringLiteral("select count(*) from stampcards where cardnumber = :card and storniert is "
                                       "null"),
                        card,
                        QStringLiteral("insert into stampcards (stampcard_nr,cardnumber,active,lastchange,"
                                       "date_created,creator_nr) values (?,?,1,:utcnow,:now,:kluser_nr)"),
                        {cardnumber}))
        return false;
    const QString stampcardNr = KLModelFirstValue(
        adc, QStringLiteral("select stampcard_nr from stampcards where cardnumber = :card and storniert is null"),
        card);
    if (!KLIsGuidKeyText(stampcardNr)
        || !insertWhenNone(adc,
                           QStringLiteral("select count(*) as anzahl from stampcardusers where stampcard_nr = "
                                          ":scnr and storniert is null"),
                           {{QStringLiteral("scnr"), stampcardNr}},
                           QStringLiteral("insert into stampcardusers (stampcarduser_nr,stampcard_nr,user_nr,"
                                          "lastchange,date_created,creator_nr) values "
                                          "(?,?,?,:utcnow,:now,:kluser_nr)"),
                           {stampcardNr, userNr}))
        return false;
    return true;
}

// A new row of the entity under a new key, filled by `fill`, on adc; true when written.
template <typename ObjectDB, typename Fill>
bool writeNewRow(TKLADConnection *adc, Fill fill)
{
    ObjectDB row(adc);
    row.WriteUUID(NewGuidString());
    fill(row.fields);
    return row.WriteToDB() == KLObjResultOk;
}

} // namespace

bool SetUserProjectPricegroup(const QString &userprojectNr, const QString &pricegroupNr)
{
    return setKeyColumn(QStringLiteral("userprojects"), QStringLiteral("pricegroup_nr"),
                        QStringLiteral("userproject_nr"), userprojectNr, pricegroupNr);
}

bool SetClientName(const QString &clientNr, const QString &clientname)
{
    return setTextColumn(kClients, QStringLiteral("clientname"), QStringLiteral("client_nr"), clientNr, clientname);
}

bool SetClientMainContact(const QString &clientNr, const QString &contactNr)
{
    return setKeyColumn(kClients, QStringLiteral("maincontact_nr"), QStringLiteral("client_nr"), clientNr, contactNr);
}

bool SetClientCreatedWorkgroup(const QString &clientNr, const QString &workgroupNr)
{
    return setKeyColumn(kClients, QStringLiteral("created_workgroup_nr"), QStringLiteral("client_nr"), clientNr,
                        workgroupNr);
}

bool SetClientPricetable(const QString &clientNr, const QString &pricetableIdNr)
{
    return setKeyColumn(kClients, QStringLiteral("pricetable_id_nr"), QStringLiteral("client_nr"), clientNr,
                        pricetableIdNr);
}

bool SetNoteContactname(const QString &noteNr, const QString &contactname)
{
    return setTextColumn(kNotes, QStringLiteral("contactname"), QStringLiteral("note_nr"), noteNr, contactname);
}

bool SetNoteCategory(const QString &noteNr, const QString &notecategoryNr)
{
    return setKeyColumn(kNotes, QStringLiteral("notecategory_nr"), QStringLiteral("note_nr"), noteNr, notecategoryNr);
}

bool SetUserPricegroup(const QString &userNr, const QString &pricegroupNr)
{
    return setKeyColumn(kUsers, QStringLiteral("pricegroup_nr"), QStringLiteral("user_nr"), userNr, pricegroupNr);
}

bool SetUserMainWorkgroup(const QString &userNr, const QString &workgroupNr)
{
    // The main workgroup and the membership in it go together.
    return KLModelInTransaction([&](TKLADConnection *) {
        return setKeyColumn(kUsers, QStringLiteral("mainworkgroup_nr"), QStringLiteral("user_nr"), userNr, workgroupNr)
               && !AssignUserToWorkgroup(userNr, workgroupNr).isEmpty();
    });
}

bool NewUser(void *, QString &userNr, const QString &loginName, const QString &firstname, const QString &lastname,
             const QString &workgroupNr, const QString &usergroupNr, int persnr)
{
    userNr.clear();
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc || !KLModelKeysUsable({workgroupNr, usergroupNr}))
        return false;
    TKLTransaction txn(*adc);
    QString key;
    if (!writeNewRow<TKLObjectUserDB>(adc, [&](TKLUserData &r) {
            key = r.user_nr;
            r.loginname = loginName.toUpper();
            r.firstname = firstname;
            r.lastname = lastname;
            if (persnr > 0)
                r.persnr = persnr;
        }))
        return false;
    if (IsGUIDSet(workgroupNr) && !writeNewRow<TKLObjectWorkgroupUserDB>(adc, [&](TKLWorkgroupUserData &r) {
            r.user_nr = key;
            r.workgroup_nr = workgroupNr;
        }))
        return false;
    if (IsGUIDSet(usergroupNr) && !writeNewRow<TKLObjectUserUsergroupDB>(adc, [&](TKLUserusergroupData &r) {
            r.user_nr = key;
            r.usergroup_nr = usergroupNr;
        }))
        return false;
    txn.commit();
    userNr = key;
    return true;
}

bool DeactivateUser(const QString &userNr)
{
    if (!KLKeyUsable(userNr, u"DeactivateUser", TKLKeyUse::MustBeSet))
        return false;
    // An inactive user keeps no module and no active sync client.
    return KLModelInTransaction([&](TKLADConnection *) {
        return execShown(QStringLiteral("update users set active = 0,lastchange = :utcnow where user_nr = ? and "
                                        "storniert is null"),
                         {userNr})
               && execShown(QStringLiteral("update users set HasCTI = 0,HasReporting = 0, HasOutlook = 0, LastChange "
                                           "= :utcnow where user_nr = ?"),
                            {userNr})
               && execShown(QStringLiteral("update syncclients set IsActive = 0 where user_nr = ? and storniert is "
                                           "null and IsActive <> 0 "),
                            {userNr});
    });
}

QString GetUsersWithCardnumber(const QString &userNr, const QString &cardnumber)
{
    const QString self = userNr.isEmpty() ? KLNoneKeyText() : userNr;
    if (cardnumber.isEmpty() || !KLKeyUsable(self, u"GetUsersWithCardnumber"))
        return QString();
    const QStringList holders = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select user_nr from users where storniert is null and user_nr <> :usr and cardnumber = :card "
                       "order by lastname, firstname"),
        {{QStringLiteral("usr"), self}, {QStringLiteral("card"), cardnumber}});
    QStringList names;
    for (const QString &holder : holders)
        names << KLGetUsername(holder);
    return names.join(QStringLiteral(", "));
}

bool SetUserCardnumber(void *owner, const QString &userNr, const QString &cardnumber, bool showMessage)
{
    if (!KLKeyUsable(userNr, u"SetUserCardnumber", TKLKeyUse::MustBeSet))
        return false;
    const QString number = cardnumber.trimmed();
    if (!number.isEmpty()) {
        const QString holders = GetUsersWithCardnumber(userNr, number);
        if (!holders.isEmpty()) {
            if (showMessage)
                ShowMessageOwner(owner,
                                 QStringLiteral("Die Kartennummer '%1' wurde bereits an folgende Mitarbeiter vergeben:")
                                         .arg(number)
                                     + QStringLiteral("\r\n\r\n") + holders,
                                 QStringLiteral("Doppelte Nummernvergabe"), TMsgDlgType::mtError);
            storeCardnumber(userNr, QString());
            return false;
        }
    }
    // The number, its card and the card's holder are written together.
    return KLModelInTransaction([&](TKLADConnection *adc) {
        return storeCardnumber(userNr, number) && (number.isEmpty() || registerStampcard(adc, userNr, number));
    });
}

TDateTime GetEntryEndOfDay(const QString &userNr, TDateTime day)
{
    if (day.days() == 0.0 || !KLKeyUsable(userNr, u"GetEntryEndOfDay", TKLKeyUse::MustBeSet))
        return 0;
    const TDateTime from = DateOf(day);
    try {
        // The latest end: the proposed end of the day.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select tilltime from times where fromtime is not null and tilltime is not null and user_nr = "
                           ":usr and itemdate >= :dayfrom and itemdate < :daytill and storniert is null order by "
                           "tilltime desc"),
            {{QStringLiteral("usr"), userNr},
             {QStringLiteral("dayfrom"), from.toQDateTime()},
             {QStringLiteral("daytill"), TDateTime(from + 1.0).toQDateTime()}},
            false);
        return q->IsEmpty() ? TDateTime(0) : q->Fields(0).AsDateTime();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace kl
