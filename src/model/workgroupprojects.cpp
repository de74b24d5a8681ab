// Workgroups and their projects, members and project types.

#include "workgroupprojects.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "sysconfiguration.h"
#include "userprojects.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// The name bound here has to match the :wgnr marker in the statement it is passed to; userValue
// does the same for :usnr.
TKLBoundValues workgroupValue(const QString &workgroupNr) { return {{QStringLiteral("wgnr"), workgroupNr}}; }

TKLBoundValues userValue(const QString &userNr) { return {{QStringLiteral("usnr"), userNr}}; }

// Both keys set and GUID text.
bool bothKeysSet(const QString &a, const QString &b)
{
    // Two tests per key: it must be set, and its text must have GUID form. The assign and remove
    // methods that take a pair of keys call this before their first statement, so a bad key ends
    // them with nothing read or written.
    return IsGUIDSet(a) && IsGUIDSet(b) && KLIsGuidKeyText(a) && KLIsGuidKeyText(b);
}

bool singleWorkgroupMode(const TSysConfiguration *config)
{
    // A missing configuration or a switched-off workgroup module counts as not single, which sends
    // AssignUserToWorkgroup down its branch for several memberships per user.
    return config && config->ModuleActiveWorkgroups && config->WorkgroupMode == klwmSingleworkgroup;
}

// Makes the workgroup the user's main workgroup.
bool setMainWorkgroup(TKLADConnection *adc, const QString &userNr, const QString &workgroupNr)
{
    // The values fill the ? marks in order: first the new main workgroup, then the user. A
    // cancelled user is not touched, because the statement asks for storniert to be null.
    return KLModelExec(adc,
                       QStringLiteral("update users set lastchange = :utcnow, mainworkgroup_nr = ? where user_nr = ? "
                                      "and storniert is null"),
                       {workgroupNr, userNr});
}

// The default workgroup would hand the user over to the target: it is his main
// workgroup (set, not the target) and his only live membership.
bool promotesFromDefaultWorkgroup(TKLADConnection *adc, const QString &userNr, const QString &mainWorkgroupNr,
                                  const QString &workgroupNr)
{
    // The cheap key tests come first, so the two queries below run only when there is a different,
    // well-formed main workgroup to judge.
    if (!IsGUIDSet(mainWorkgroupNr) || mainWorkgroupNr == workgroupNr || !KLIsGuidKeyText(mainWorkgroupNr))
        return false;
    // A main workgroup that is cancelled or not flagged as default stays the user's main one.
    if (KLModelFirstNumber(adc,
                           QStringLiteral("select isdefault from workgroups where workgroup_nr = :wgnr and storniert "
                                          "is null"),
                           workgroupValue(mainWorkgroupNr))
        != 1)
        return false;
    // Exactly one live membership is required. With the default workgroup as the only one the
    // count is 1 and the target takes over; a user who also belongs to a second workgroup gives 2
    // and keeps his main workgroup.
    return KLModelFirstNumber(adc,
                              QStringLiteral("select count(*) from workgroupusers where user_nr = :usnr and storniert "
                                             "is null"),
                              userValue(userNr))
           == 1;
}

} // namespace

// Ties the project to the workgroup in the way the configured mode stores it: a link row plus, if
// still free, the owner field in multi mode, the owner field alone in single mode. With
// assignUsers the workgroup's live members are then put on the project. The return value reports
// the workgroup statement, not those member assignments.
bool AssignProjectToWorkgroup(const QString &projectNr, const QString &workgroupNr, bool sendMessage,
                              bool assignUsers, TKLADConnection *adc)
{
    if (!bothKeysSet(projectNr, workgroupNr))
        return false;
    const TSysConfiguration *config = KLSysConfiguration();
    if (!config || !IsWorkgroupModeActive())
        return false;

    const QString creator = KLModelCreatorNr();
    // Shared by both modes. The values must come as workgroup, creator, project to fit the ?
    // marks.
    const QString setOwner = QStringLiteral("update projects set created_workgroup_nr = ?, lastchange = :utcnow, "
                                            "LastChangeBy_Nr = ?  where project_nr = ? ");
    bool result = false;
    switch (config->WorkgroupMode) {
    case klwmMultiWorkgroup: {
        // The lookup has no storniert condition on purpose: a cancelled link is found too and
        // revived below, so assigning, cancelling and assigning again keeps one row per pair
        // instead of adding a second.
        const QString linkNr = KLModelFirstValue(adc,
                                                 QStringLiteral("select workgroupproject_nr from workgroupprojects "
                                                                "where workgroup_nr = :wgnr and project_nr = :prnr "),
                                                 {{QStringLiteral("wgnr"), workgroupNr},
                                                  {QStringLiteral("prnr"), projectNr}});
        // The update matches only a cancelled link, so one that is already live keeps its
        // lastchange.
        if (!linkNr.isEmpty())
            result = KLModelExec(adc,
                                 QStringLiteral("update workgroupprojects set storniert = null, lastchange = :utcnow "
                                                "where workgroupproject_nr = ? and storniert is not null"),
                                 {linkNr});
        else
            result = KLModelExec(adc,
                                 QStringLiteral("insert into workgroupprojects (workgroupproject_nr,workgroup_nr,"
                                                "project_nr,creator_nr,date_created,lastchange) values(?,?, ?, ?, "
                                                ":now,:utcnow) "),
                                 {NewGuidString(), workgroupNr, projectNr, creator});
        const QString owner = KLModelFirstValue(adc,
                                                QStringLiteral("select created_workgroup_nr from projects where "
                                                               "project_nr = :prnr "),
                                                {{QStringLiteral("prnr"), projectNr}});
        // Only a project without an owner gets one. Assigned first to A and then to B, it has
        // links to both, while created_workgroup_nr stays A.
        if (IsGUIDEmpty(owner))
            KLModelExec(adc, setOwner, {workgroupNr, creator, projectNr});
        break;
    }
    case klwmSingleworkgroup:
        // Here the owner field is the whole assignment, so a project that belonged to another
        // workgroup moves to this one.
        result = KLModelExec(adc, setOwner, {workgroupNr, creator, projectNr});
        break;
    // Any other mode leaves before the member step, so no user is assigned either.
    default:
        return false;
    }

    if (assignUsers) {
        const QStringList members = KLModelFirstColumn(adc,
                                                       QStringLiteral("select user_nr from workgroupusers where "
                                                                      "workgroup_nr = :wgnr and storniert is null"),
                                                       workgroupValue(workgroupNr));
        for (const QString &userNr : members)
            AssignUserToProject(nullptr, projectNr, userNr, sendMessage, false, QString(), adc);
    }
    return result;
}

// Creates, revives or moves the user's membership and returns its key, or an empty string on
// failure. The membership and the main workgroup change together in one transaction; the project
// assignments follow after it has been committed.
QString AssignUserToWorkgroup(const QString &userNr, const QString &workgroupNr, bool sendMessage,
                              bool assignProjects, TKLADConnection *adc, QString *membershipNr)
{
    // Cleared before any check, so the caller never finds an old key in it after a failure.
    if (membershipNr)
        membershipNr->clear();
    if (!bothKeysSet(userNr, workgroupNr))
        return QString();
    // The transaction below takes a reference, so a null adc has to be resolved to a connection
    // first.
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return QString();

    // Used only in single mode, where it names the workgroup the user has to leave.
    const QString currentWorkgroup = KLModelFirstValue(adc,
                                                       QStringLiteral("select workgroup_nr from workgroupusers where "
                                                                      "user_nr = :usnr and storniert is null"),
                                                       userValue(userNr));
    const QString mainWorkgroup = KLModelFirstValue(adc,
                                                    QStringLiteral("select mainworkgroup_nr from users where user_nr "
                                                                   "= :usnr and storniert is null"),
                                                    userValue(userNr));
    // Judged before anything is written, since the answer depends on the main workgroup and the
    // number of live memberships, and both may change below.
    const bool promote = promotesFromDefaultWorkgroup(adc, userNr, mainWorkgroup, workgroupNr);
    const bool single = singleWorkgroupMode(KLSysConfiguration());

    QString key;
    {
        TKLTransaction txn(*connection);
        bool ok = true;
        if (single) {
            // Searched by user alone and including cancelled rows, because in this mode one row is
            // reused for whichever workgroup the user is in.
            key = KLModelFirstValue(adc,
                                    QStringLiteral("select workgroupuser_nr from workgroupusers where user_nr = :usnr "),
                                    userValue(userNr));
            // A move from A to B with row K: the removal cancels K and takes the user off A's
            // projects, the main workgroup becomes B, and the update further down revives K with B
            // in it. Without the cancelling that update would match nothing, as it only takes
            // cancelled rows. If the user is already in the target, this is skipped and K stays as
            // it is.
            if (!key.isEmpty() && IsGUIDSet(currentWorkgroup) && currentWorkgroup != workgroupNr
                && KLIsGuidKeyText(currentWorkgroup))
                ok = RemoveUserFromWorkgroup(userNr, currentWorkgroup, true, key, adc)
                     && setMainWorkgroup(adc, userNr, workgroupNr);
        } else {
            // Searched by the pair, so memberships in other workgroups stay untouched.
            key = KLModelFirstValue(adc,
                                    QStringLiteral("select workgroupuser_nr from workgroupusers where workgroup_nr = "
                                                   ":wgnr and user_nr = :usnr "),
                                    {{QStringLiteral("wgnr"), workgroupNr}, {QStringLiteral("usnr"), userNr}});
            // The main workgroup changes only if the user has none or the default one gives way;
            // otherwise the new membership is simply an additional one.
            if (promote || IsGUIDEmpty(mainWorkgroup))
                ok = setMainWorkgroup(adc, userNr, workgroupNr);
        }
        if (ok && !key.isEmpty()) {
            // In single-workgroup mode this moves the user's cancelled row to the target.
            ok = KLModelExec(adc,
                             QStringLiteral("update workgroupusers set storniert = null, lastchange = :utcnow, "
                                            "workgroup_nr = ? where workgroupuser_nr = ? and storniert is not null"),
                             {workgroupNr, key});
        } else if (ok) {
            // Generated here rather than by the database, so the key is known for the return
            // value.
            key = NewGuidString();
            ok = KLModelExec(adc,
                             QStringLiteral("insert into workgroupusers (workgroupuser_nr,workgroup_nr,user_nr,"
                                            "date_created,lastchange) values(?,?, ?, :now,:utcnow) "),
                             {key, workgroupNr, userNr});
        }
        if (!ok)
            return QString();   // the transaction rolls everything back
        // Committed before the project loop, so the membership stands whatever the single project
        // assignments return.
        txn.commit();
    }

    if (assignProjects) {
        // Reads the link table, which AssignProjectToWorkgroup fills in multi mode only.
        const QStringList projects = KLModelFirstColumn(adc,
                                                        QStringLiteral("select project_nr from workgroupprojects "
                                                                       "where workgroup_nr = :wgnr and storniert is "
                                                                       "null"),
                                                        workgroupValue(workgroupNr));
        for (const QString &projectNr : projects)
            AssignUserToProject(nullptr, projectNr, userNr, sendMessage, false, QString(), adc);
    }
    if (membershipNr)
        *membershipNr = key;
    return key;
}

// Cancels the membership row rather than deleting it, which is what lets AssignUserToWorkgroup
// revive it later. A given membershipNr picks the row directly; workgroupNr then serves to find
// the projects the user is taken off.
bool RemoveUserFromWorkgroup(const QString &userNr, const QString &workgroupNr, bool removeFromProjects,
                             const QString &membershipNr, TKLADConnection *adc)
{
    if (!bothKeysSet(userNr, workgroupNr) || !KLModelKeysUsable({membershipNr}))
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    QString key = membershipNr;
    if (key.isEmpty())
        key = KLModelFirstValue(adc,
                                QStringLiteral("select workgroupuser_nr from workgroupusers where user_nr = :usnr and "
                                               "workgroup_nr = :wgnr "),
                                {{QStringLiteral("usnr"), userNr}, {QStringLiteral("wgnr"), workgroupNr}});
    // No row for this pair means there is nothing to cancel, and the projects are left alone as
    // well.
    if (key.isEmpty())
        return false;

    TKLTransaction txn(*connection);
    if (!KLModelExec(adc,
                     QStringLiteral("update workgroupusers set storniert = :now, lastchange = :utcnow where storniert "
                                    "is null and workgroupuser_nr = ? "),
                     {key}))
        return false;   // rolled back
    const TSysConfiguration *config = KLSysConfiguration();
    if (removeFromProjects && config && config->ModuleActiveWorkgroups) {
        KLModelWaitCursor wait;
        // Follows the place where each mode keeps the assignment: the owner field in single mode,
        // the link table otherwise.
        const QString projectsSql =
            config->WorkgroupMode == klwmSingleworkgroup
                ? QStringLiteral("select project_nr from projects where created_workgroup_nr = :wgnr and storniert "
                                 "is null")
                : QStringLiteral("select project_nr from workgroupprojects where workgroup_nr = :wgnr and storniert "
                                 "is null");
        for (const QString &projectNr : KLModelFirstColumn(adc, projectsSql, workgroupValue(workgroupNr)))
            RemoveUserFromProject(projectNr, userNr, adc);
    }
    txn.commit();
    return true;
}

// Revives or inserts the link between project type and workgroup and returns its key. Cancelled
// links are found too, so a pair that was removed gets its old key back.
QString AssignProjecttypeToWorkgroup(const QString &projecttypeNr, const QString &workgroupNr, TKLADConnection *adc,
                                     QString *linkNr)
{
    if (linkNr)
        linkNr->clear();
    if (!bothKeysSet(projecttypeNr, workgroupNr))
        return QString();
    QString key = KLModelFirstValue(adc,
                                    QStringLiteral("select workgroupprojecttype_nr from workgroupprojecttypes where "
                                                   "workgroup_nr = :wgnr and projecttype_nr = :ptnr "),
                                    {{QStringLiteral("wgnr"), workgroupNr}, {QStringLiteral("ptnr"), projecttypeNr}});
    bool ran = false;
    if (!key.isEmpty()) {
        ran = KLModelExec(adc,
                          QStringLiteral("update workgroupprojecttypes set storniert = null, lastchange = :utcnow "
                                         "where workgroupprojecttype_nr = ? and storniert is not null"),
                          {key});
    } else {
        key = NewGuidString();
        ran = KLModelExec(adc,
                          QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr,workgroup_nr,"
                                         "projecttype_nr,creator_nr,date_created,lastchange) values(?,?, ?, ?, "
                                         ":now,:utcnow) "),
                          {key, workgroupNr, projecttypeNr, KLModelCreatorNr()});
    }
    // The key is handed out only after its statement ran; a freshly generated one would otherwise
    // name a row that does not exist.
    if (!ran)
        return QString();
    if (linkNr)
        *linkNr = key;
    return key;
}

bool RemoveProjecttypeFromWorkgroup(const QString &linkNr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(linkNr))
        return false;
    // Only a live link is cancelled, so a repeated call does not overwrite the time of the first
    // cancellation.
    return KLModelExec(adc,
                       QStringLiteral("update workgroupprojecttypes set storniert = :now, lastchange = :utcnow where "
                                      "workgroupprojecttype_nr = ? and storniert is null"),
                       {linkNr});
}

} // namespace kl
