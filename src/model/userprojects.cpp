// Users assigned to projects: assign, re-activate, cancel, copy and count.

#include "userprojects.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "klmessaging.h"
#include "kl_notifier.h"
#include "modelsql.h"
#include "pricedefaults.h"
#include "sysconfiguration.h"
#include "usernames.h"

namespace kl {

namespace {

// Keeps the links between users and projects in userprojects, where a null storniert means the
// link is live. Assigning settles the price group first, then looks for a row of the pair, live or
// cancelled, and leaves it to one helper to revive that row or insert a new one. Copying runs the
// same assignment once per source row, and both removals end in CancelUserProject. Key texts are
// tested before a statement runs, and nested calls pass the caller's connection on so that they
// work on the same one.
TKLBoundValues userAndProject(const QString &userNr, const QString &projectNr)
{
    // The names must match :usnr and :prnr in the statements that bind this pair.
    // RemoveUserFromSubprojects uses prnr for the main project's key.
    return {{QStringLiteral("usnr"), userNr}, {QStringLiteral("prnr"), projectNr}};
}

// The price group the assignment gets: the given one, or, with the question
// and the price-table module, the one picked (preselected: the user's group on
// the project). False when the picker was cancelled or picked no key.
bool pricegroupFor(void *owner, const QString &projectNr, const QString &userNr, bool ask, QString &pricegroupNr,
                   TKLADConnection *adc)
{
    const TSysConfiguration *config = KLSysConfiguration();
    // Without a configuration or the price-table module the question is dropped and the given
    // group stands, so a caller that asks may still see no dialog.
    if (ask && config && config->ModuleActivePricetables) {
        if (pricegroupNr.isEmpty())
            pricegroupNr = GetPricegroupOfUserProject(userNr, projectNr, adc);
        const QString prompt = QStringLiteral("Preisgruppe wählen") + QStringLiteral(": ") + KLGetUsername(userNr);
        if (!InputPricegroupDialog(owner, prompt, QStringLiteral("Preisgruppe"), pricegroupNr))
            return false;
        // An empty pick passes here and becomes the none key below; only a non-empty text that is
        // no key refuses the assignment.
        if (!pricegroupNr.isEmpty() && !KLIsGuidKeyText(pricegroupNr))
            return false;
    }
    if (pricegroupNr.isEmpty())
        pricegroupNr = kNoneGuid.toString();
    return true;
}

} // namespace

QString GetPricegroupOfUserProject(const QString &userNr, const QString &projectNr, TKLADConnection *adc)
{
    // An empty project is not refused by IsGUIDEmpty as an empty user is, because the user's own
    // group can still answer without a project.
    if (IsGUIDEmpty(userNr) || !KLIsGuidKeyText(userNr) || !KLModelKeysUsable({projectNr}))
        return QString();
    QString result;
    const TSysConfiguration *config = KLSysConfiguration();
    if (IsGUIDSet(projectNr) && config && config->UseProjectAssignments)
        result = KLModelFirstValue(adc,
                                   QStringLiteral("select pricegroup_nr from userprojects where user_nr = :usnr and "
                                                  "project_nr = :prnr and storniert is null "),
                                   userAndProject(userNr, projectNr));
    // The none key counts as empty here. An assignment made without a group stores that key, and
    // so falls through to the user's own group.
    if (IsGUIDEmpty(result))
        result = KLModelFirstValue(adc, QStringLiteral("select pricegroup_nr from users where user_nr = :usnr "),
                                   {{QStringLiteral("usnr"), userNr}});
    // Only empty text leads to the default group. A none key stored with the user is returned as
    // it is.
    if (result.isEmpty())
        result = QString::fromUtf16(KLDefaultPricegroupNr);
    return result;
}

QString AssignUserToProject(void *owner, const QString &projectNr, const QString &userNr, bool sendMessage,
                            bool askPricegroup, const QString &pricegroupNr, TKLADConnection *adc,
                            QString *assignmentNr)
{
    // Cleared before the first refusal, so that a key left over from an earlier call can't pass
    // for the result of this one.
    if (assignmentNr)
        assignmentNr->clear();
    if (IsGUIDEmpty(userNr) || IsGUIDEmpty(projectNr) || !KLIsGuidKeyText(userNr) || !KLIsGuidKeyText(projectNr)
        || !KLModelKeysUsable({pricegroupNr}))
        return QString();

    // The picker writes into this copy. It runs before the table is touched, so cancelling it
    // leaves no half-made assignment.
    QString pricegroup = pricegroupNr;
    if (!pricegroupFor(owner, projectNr, userNr, askPricegroup, pricegroup, adc))
        return QString();

    // There is no filter on storniert, on purpose: a cancelled row has to be found here to be
    // revived. With the filter, assigning a removed user again would add a second row for the
    // pair.
    const QString found = KLModelFirstValue(adc,
                                            QStringLiteral("select userproject_nr from userprojects where user_nr = "
                                                           ":usnr and project_nr = :prnr "),
                                            userAndProject(userNr, projectNr));
    // A live assignment keeps its price group.
    const TKLRevivedRow row = KLModelReviveOrInsert(
        adc, found,
        QStringLiteral("update userprojects set storniert = null, lastchange = :utcnow,pricegroup_nr = ? where "
                       "userproject_nr = ? and storniert is not null"),
        {pricegroup},
        QStringLiteral("insert into userprojects (userproject_nr,user_nr,project_nr,creator_nr,date_created,menuitem,"
                       "minutesneeded,progress,lastchange,submenu,pricegroup_nr) values(?,?, ?, ?, "
                       ":now,1,0,0,:utcnow,0,?) "),
        {userNr, projectNr, KLModelCreatorNr(), pricegroup});
    // The outcome counts only when a row had to be inserted. For a found row the key is returned
    // in any case, since the update leaves a live assignment untouched by its own condition.
    if (found.isEmpty() && !row.ran)
        return QString();
    const QString key = row.key;
    // The message also goes out when the assignment was already live, and its outcome doesn't
    // change the returned key.
    if (sendMessage)
        KLMSGSendMessage(14, userNr, projectNr, QString(), 0, QStringLiteral("projects"), adc);
    if (assignmentNr)
        *assignmentNr = key;
    return key;
}

bool CancelUserProject(const QString &userprojectNr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(userprojectNr))
        return false;
    // The test on storniert keeps the time of the first cancellation: a second call matches no row
    // and overwrites nothing.
    return KLModelExec(adc,
                       QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow where storniert "
                                      "is null and userproject_nr = ? "),
                       {userprojectNr});
}

bool RemoveUserFromProject(const QString &projectNr, const QString &userNr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(projectNr) || !KLIsGuidKeyText(userNr))
        return false;
    const QStringList assignments =
        KLModelFirstColumn(adc,
                           QStringLiteral("select userproject_nr from userprojects where user_nr = :usnr and "
                                          "project_nr = :prnr and storniert is null"),
                           userAndProject(userNr, projectNr));
    bool result = false;
    for (const QString &assignment : assignments)
        result = CancelUserProject(assignment, adc);
    return result;
}

bool RemoveUserFromSubprojects(const QString &mainProjectNr, const QString &userNr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(mainProjectNr) || !KLIsGuidKeyText(userNr))
        return false;
    // This reaches the projects that name the main project as their parent. A main project names
    // itself there, which is how it is included; deeper levels are not followed.
    const QStringList projects = KLModelFirstColumn(
        adc,
        QStringLiteral("select up.project_nr from userprojects up, projects p where up.storniert is null and "
                       "up.user_Nr = :usnr and p.parent_project_nr = :prnr and up.project_nr = p.project_nr"),
        userAndProject(userNr, mainProjectNr));
    // Starts as true, so having nothing to remove is a success. One failure turns the result false
    // for good, but the remaining projects are still handled.
    bool result = true;
    for (const QString &project : projects) {
        if (!RemoveUserFromProject(project, userNr, adc))
            result = false;
    }
    return result;
}

bool CopyProjectUsers(TKLADConnection *adc, const QString &targetProjectNr, const QString &sourceProjectNr)
{
    if (!KLIsGuidKeyText(targetProjectNr) || !KLIsGuidKeyText(sourceProjectNr))
        return false;
    struct Row {
        QString userNr;
        QString pricegroupNr;
    };
    QList<Row> rows;
    // The rows are collected first and the query is gone before the assignments run further
    // statements on the same connection. If reading fails halfway, no user has been assigned yet.
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select * from userprojects where storniert is null and Project_Nr "
                                                  "= :prnr "),
                                   {{QStringLiteral("prnr"), sourceProjectNr}}, false, adc);
        for (q->First(); !q->Eof(); q->Next())
            rows.append({q->FieldByName(QStringLiteral("user_nr")).AsString(),
                         q->FieldByName(QStringLiteral("pricegroup_nr")).AsString()});
    } catch (const std::exception &) {
        return false;
    }
    bool result = true;
    for (const Row &row : rows) {
        // No owner and no question, so this can run without a form. A user who is already live in
        // the target keeps the group he has there, and a failed user doesn't stop the ones after
        // him.
        if (AssignUserToProject(nullptr, targetProjectNr, row.userNr, true, false, row.pricegroupNr, adc).isEmpty())
            result = false;
    }
    return result;
}

int CountProjectUsers(const QString &projectNr)
{
    if (IsGUIDEmpty(projectNr) || !KLIsGuidKeyText(projectNr))
        return 0;
    return int(KLModelFirstNumber(nullptr,
                                  QStringLiteral("select count(*) from userprojects where storniert is null and "
                                                 "Project_Nr = :prnr "),
                                  {{QStringLiteral("prnr"), projectNr}}));
}

bool IsUserAssignedToProject(const QString &projectNr, const QString &userNr, TKLADConnection *adc)
{
    if (IsGUIDEmpty(projectNr) || !KLIsGuidKeyText(projectNr) || IsGUIDEmpty(userNr) || !KLIsGuidKeyText(userNr))
        return false;
    return KLModelFirstNumber(adc,
                              QStringLiteral("select count(*) as anzahl from userprojects where user_nr = :u "
                                             "and project_nr = :p and storniert is null"),
                              {{QStringLiteral("u"), userNr}, {QStringLiteral("p"), projectNr}}, 0)
           > 0;
}

} // namespace kl
