#include "usernames.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "klfuncs_text.h"
#include "businessterms.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "tokens.h"
#include "usercache.h"
#include "workgroupmode.h"

#include <QRandomGenerator>
#include <QStringList>

namespace kl {

namespace {

const QString kListSeparator = QStringLiteral(",");
const QString kMultiLineBullet = QStringLiteral("· ");

// The name parts of one user row.
struct TUserNameParts {
    QString firstname;
    QString lastname;
    QString title;
    QString nickname;
    int persnr = 0;
};

// Reads the name parts of the user's row (one query); used only while the
// process-wide caches do not exist. False for an invalid key (no query) or a missing
// row; database errors show the box and raise.
bool lookupUserNamePartsUncached(const QString &userNr, TUserNameParts &parts)
{
    if (!KLIsGuidKeyText(userNr))
        return false;
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select firstname, lastname, title, nickname, persnr from users where user_nr = :p_user"),
        {{QStringLiteral("p_user"), userNr}});
    if (!q->Active() || q->Eof())
        return false;
    parts.firstname = KLFieldText(*q, QStringLiteral("firstname"));
    parts.lastname = KLFieldText(*q, QStringLiteral("lastname"));
    parts.title = KLFieldText(*q, QStringLiteral("title"));
    parts.nickname = KLFieldText(*q, QStringLiteral("nickname"));
    parts.persnr = KLFieldInt(*q, QStringLiteral("persnr"));
    return true;
}

// groupname of the workgroup with the given key; empty for an invalid key or no row.
QString readWorkgroupname(const QString &workgroupNr)
{
    if (!KLIsGuidKeyText(workgroupNr))
        return QString();
    auto q = KLDBOpenSQLParams(QStringLiteral("select groupname from workgroups where workgroup_nr = :p_group "),
                              {{QStringLiteral("p_group"), workgroupNr}});
    if (!q->Active() || q->Eof())
        return QString();
    return q->Fields(0).AsString();
}

} // namespace

QString KLBuildUsername(const QString &firstname, const QString &lastname, const QString &title,
                        const QString &nickname, int persnr, const QString &userNr, bool shortFirstname,
                        bool lastnameFirst)
{
    if (KLHideUsernames() && (userNr.isEmpty() || userNr != KLCurrentUserNr()))
        return KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"), -1);

    QString name;
    if (!nickname.isEmpty()) {
        name = nickname;
    } else {
        if (lastnameFirst && shortFirstname) {
            name = lastname + QStringLiteral(", ");
            if (!firstname.isEmpty())
                name += KLInitialOf(firstname) + u'.';
        } else if (lastnameFirst) {
            name = lastname;
            if (!firstname.isEmpty())
                name += QStringLiteral(", ") + firstname;
            name = Trim(name);
        } else if (shortFirstname) {
            if (!firstname.isEmpty())
                name = KLInitialOf(firstname) + u'.' + lastname;
        } else {
            name = Trim(firstname + u' ' + lastname);
        }
        if (!title.isEmpty())
            name = title + u' ' + name;
    }
    if (persnr > 0 && !KLIsSingleUser())
        name += QStringLiteral(" [%1]").arg(persnr);
    return name;
}

QString KLBuildUsernameFromDataset(TKLADQuery &dataset, bool withPersnr, bool shortFirstname,
                                   const QString &fieldUserNr, const QString &fieldFirstname,
                                   const QString &fieldLastname, const QString &fieldTitle,
                                   const QString &fieldNickname, const QString &fieldPersnr)
{
    if (!dataset.FindField(fieldFirstname))
        return KLGetUsernameCached(KLFieldText(dataset, fieldUserNr), shortFirstname, withPersnr, false);

    const QString userNr = KLFieldText(dataset, fieldUserNr);
    QString firstname = KLFieldText(dataset, fieldFirstname);
    const QString lastname = KLFieldText(dataset, fieldLastname);
    const QString title = KLFieldText(dataset, fieldTitle);
    const QString nickname = KLFieldText(dataset, fieldNickname);
    const int persnr = withPersnr ? KLFieldInt(dataset, fieldPersnr) : 0;
    // The short form here keeps a blank after the initial ('M. Müller').
    if (shortFirstname && !firstname.isEmpty())
        firstname = KLInitialOf(firstname) + u'.';
    return KLBuildUsername(firstname, lastname, title, nickname, persnr, userNr, false, false);
}

QString KLGetAnonymousUsername(const QString &word, int index)
{
    const QString w = word.isEmpty() ? QStringLiteral("Mitarbeiter") : word;
    if (index < 0)
        index = int(QRandomGenerator::global()->bounded(26));
    return w + u' ' + QChar(char16_t((u'A' + unsigned(index)) & 0xFFFFu));
}

QString KLGetUsername(const QString &userNrs, bool withPersnr, bool shortFirstname, bool withNickname)
{
    if (userNrs.isEmpty())
        return QString();
    if (KLIsAdminUser(userNrs))
        return QString::fromUtf16(KLAdminDisplayName);

    const QString sql = QStringLiteral("select firstname, lastname, persnr, user_nr ,title ")
                        + (withNickname ? QStringLiteral(",nickname ") : QString())
                        + QStringLiteral(" from users where user_nr = :p_user");
    QStringList names;
    const int count = CountCsvFields(userNrs, u';');
    for (int i = 1; i <= count; ++i) {
        const QString userNr = GetCsvField(userNrs, i, u';');
        if (!KLIsGuidKeyText(userNr))
            break;
        if (userNr == KLCurrentUserNr()) {
            names << KLCurrentUserDisplayName();
            continue;
        }
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_user"), userNr}});
        if (q->Active() && !q->Eof())
            names << KLBuildUsernameFromDataset(*q, withPersnr, shortFirstname);
        else
            names << QString();
    }
    return names.join(kListSeparator);
}

QString KLGetUsernameCached(const QString &userNr, bool shortFirstname, bool withPersnr, bool lastnameFirst)
{
    // An invalid key must not cost a reload of the whole cache.
    if (IsGUIDEmpty(userNr) || !KLIsGuidKeyText(userNr))
        return QString();
    TUserNameParts parts;
    if (KLCachesIfExist()) {
        // A user added since the last load: reload once, then look again.
        TKLCachedUserRec user;
        if (!KLGetCachedUser(userNr, user)) {
            KLReadCachedUsers();
            if (!KLGetCachedUser(userNr, user))
                return QString();
        }
        parts.firstname = user.firstname;
        parts.lastname = user.lastname;
        parts.title = user.title;
        parts.nickname = user.nickname;
        parts.persnr = user.persnr;
    } else if (!lookupUserNamePartsUncached(userNr, parts)) {
        // Without the process-wide caches (tools that never start them) the row is read directly.
        return QString();
    }
    return KLBuildUsername(parts.firstname, parts.lastname, parts.title, parts.nickname,
                           withPersnr ? parts.persnr : 0, userNr, shortFirstname, lastnameFirst);
}

QString KLGetUsergroupname(const QString &usergroupNr)
{
    if (!KLIsGuidKeyText(usergroupNr))
        return QString();
    auto q = KLDBOpenSQLParams(QStringLiteral("select groupname from usergroups where usergroup_nr = :p_group"),
                              {{QStringLiteral("p_group"), usergroupNr}});
    if (!q->Active() || q->Eof())
        return QString();
    return Trim(q->Fields(0).AsString());
}

QString KLGetWorkgroupname(const QString &workgroupNr)
{
    if (!IsWorkgroupModeActive() || KLIsSingleUser() || workgroupNr.isEmpty())
        return QString();
    return readWorkgroupname(workgroupNr);
}

QString KLGetUserWorkgroupsText(const QString &userNr, bool shorten, bool multiLine, bool leadOnly, bool brackets)
{
    if (!IsWorkgroupModeActive() || KLIsSingleUser())
        return QString();
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys)
        return QString();

    QString result;
    if (KLIsAdminUser()) {
        result = QStringLiteral("Alle Arbeitsgruppen");
    } else if (sys->WorkgroupMode == klwmMultiWorkgroup) {
        const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
        if (!KLIsGuidKeyText(user))
            return QString();
        QString sql = QStringLiteral(
            "select groupname from workgroups wg where workgroup_nr in (select workgroup_nr from workgroupusers "
            "where user_nr = :p_user and storniert is null) order by groupname");
        if (leadOnly)
            sql = KLDBAddWhereCondition(
                sql, QStringLiteral(
                         "incharge_nr = :kluser_nr OR (secondincharge_nr = :kluser_nr AND secondinchargeactive = 1 "
                         "AND  ((date_secondinchargeactive_FROM <= :date OR date_secondinchargeactive_FROM IS null) "
                         "AND   (date_secondinchargeactive_till >= :date OR date_secondinchargeactive_till IS null)) "
                         ")"));
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("p_user"), user}});
        QStringList names;
        if (q->Active()) {
            for (; !q->Eof(); q->Next()) {
                const QString name = q->Fields(0).AsString();
                names << (multiLine ? kMultiLineBullet + name : name);
            }
        }
        // Several lines are separated by a carriage return alone.
        result = names.join(multiLine ? QStringLiteral("\r") : kListSeparator);
    } else if (sys->WorkgroupMode == klwmSingleworkgroup) {
        const QString mainWorkgroup = KLCurrentUser().mainWorkgroupNr;
        if (IsGUIDSet(mainWorkgroup)) {
            result = readWorkgroupname(mainWorkgroup);
            if (multiLine && !result.isEmpty())
                result = kMultiLineBullet + result;
        }
    }

    if (result.isEmpty())
        result = QStringLiteral("Keine Arbeitsgruppe");
    if (!multiLine) {
        if (shorten)
            result = ShortenText(result, 40);
        if (brackets)
            result = u'[' + result + u']';
    }
    return result;
}

QString KLAppendUserWorkgroups(const QString &caption)
{
    QString result = KLTranslateBusinessTerms(caption);
    if (IsWorkgroupModeActive() && !KLIsSingleUser())
        result += u' ' + KLGetUserWorkgroupsText(QString(), true, false, false, true);
    return result;
}

} // namespace kl
