// Assignment of projects to workgroups and of a workgroup's members to them.

#include "workgroupprojects.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "klmessaging.h"
#include "kladquery.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

namespace {

bool exec(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, false, nullptr, adc);
}

// The first column of the first row, or empty when there is none or the read fails.
QString firstValue(const QString &sql, const TKLBoundValues &values, TKLADConnection *adc)
{
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        return q->IsEmpty() ? QString() : q->Fields(0).AsString();
    } catch (const std::exception &) {
        return QString();
    }
}

QStringList firstColumn(const QString &sql, const TKLBoundValues &values, TKLADConnection *adc)
{
    QStringList result;
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        for (q->First(); !q->Eof(); q->Next())
            result << q->Fields(0).AsString();
    } catch (const std::exception &) {
    }
    return result;
}

// The signed-in user, or the none key when nobody is signed in.
QString creatorNr()
{
    const QString user = KLCurrentUserNr();
    return KLIsGuidKeyText(user) ? user : kNoneGuid.toString();
}

// Assigns the user to the project without a price group and without asking:
// a cancelled assignment comes back, a live one stays, a missing one is added.
// Returns the assignment key, empty when the insert failed.
QString assignUserToProject(const QString &projectNr, const QString &userNr, bool sendMessage, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(projectNr) || !KLIsGuidKeyText(userNr) || IsGUIDEmpty(userNr) || IsGUIDEmpty(projectNr))
        return QString();
    const QString pricegroupNr = kNoneGuid.toString();
    QString assignmentNr = firstValue(QStringLiteral("select userproject_nr from userprojects where user_nr = :usnr "
                                                     "and project_nr = :prnr "),
                                      {{QStringLiteral("usnr"), userNr}, {QStringLiteral("prnr"), projectNr}}, adc);
    if (!assignmentNr.isEmpty()) {
        exec(adc,
             QStringLiteral("update userprojects set storniert = null, lastchange = :utcnow,pricegroup_nr = ? where "
                            "userproject_nr = ? and storniert is not null"),
             {pricegroupNr, assignmentNr});
    } else {
        assignmentNr = NewGuidString();
        if (!exec(adc,
                  QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,creator_nr,date_created,"
                                 "menuitem,minutesneeded,progress,lastchange,submenu,pricegroup_nr) values(?,?, ?, ?, "
                                 ":now,1,0,0,:utcnow,0,?) "),
                  {assignmentNr, userNr, projectNr, creatorNr(), pricegroupNr}))
            return QString();
    }
    if (sendMessage)
        KLMSGSendMessage(14, userNr, projectNr, QString(), 0, QStringLiteral("projects"), adc);
    return assignmentNr;
}

} // namespace

bool AssignProjectToWorkgroup(const QString &projectNr, const QString &workgroupNr, bool sendMessage,
                              bool assignUsers, TKLADConnection *adc)
{
    if (IsGUIDEmpty(projectNr) || IsGUIDEmpty(workgroupNr))
        return false;
    // Keys reach SQL only as GUID text.
    if (!KLIsGuidKeyText(projectNr) || !KLIsGuidKeyText(workgroupNr))
        return false;
    const TSysConfiguration *config = KLSysConfiguration();
    if (!config || !IsWorkgroupModeActive())
        return false;

    const QString creator = creatorNr();
    const QString setOwner = QStringLiteral("update projects set created_workgroup_nr = ?, lastchange = :utcnow, "
                                            "LastChangeBy_Nr = ?  where project_nr = ? ");
    bool result = false;
    switch (config->WorkgroupMode) {
    case klwmMultiWorkgroup: {
        const QString linkNr = firstValue(QStringLiteral("select workgroupproject_nr from workgroupprojects where "
                                                         "workgroup_nr = :wgnr and project_nr = :prnr "),
                                          {{QStringLiteral("wgnr"), workgroupNr}, {QStringLiteral("prnr"), projectNr}},
                                          adc);
        if (!linkNr.isEmpty())
            result = exec(adc,
                          QStringLiteral("update workgroupprojects set storniert = null, lastchange = :utcnow where "
                                         "workgroupproject_nr = ? and storniert is not null"),
                          {linkNr});
        else
            result = exec(adc,
                          QStringLiteral("insert into workgroupprojects (workgroupproject_nr,workgroup_nr,project_nr,"
                                         "creator_nr,date_created,lastchange) values(?,?, ?, ?, :now,:utcnow) "),
                          {NewGuidString(), workgroupNr, projectNr, creator});
        const QString owner = firstValue(QStringLiteral("select created_workgroup_nr from projects where project_nr = "
                                                        ":prnr "),
                                         {{QStringLiteral("prnr"), projectNr}}, adc);
        if (IsGUIDEmpty(owner))
            exec(adc, setOwner, {workgroupNr, creator, projectNr});
        break;
    }
    case klwmSingleworkgroup:
        result = exec(adc, setOwner, {workgroupNr, creator, projectNr});
        break;
    default:
        return false;
    }

    if (assignUsers) {
        const QStringList members = firstColumn(QStringLiteral("select user_nr from workgroupusers where workgroup_nr "
                                                               "= :wgnr and storniert is null"),
                                                {{QStringLiteral("wgnr"), workgroupNr}}, adc);
        for (const QString &userNr : members)
            assignUserToProject(projectNr, userNr, sendMessage, adc);
    }
    return result;
}

} // namespace kl
