// Project copies and projects made from quotes.

#include "projectcopy.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "numberseries.h"
#include "projectops.h"
#include "sysconfiguration.h"
#include "taskops.h"
#include "userprojects.h"
#include "workgroupprojects.h"

namespace kl {

namespace {

// The columns a copy takes over from its source as they are (those a table
// lacks are left out).
const char *const kCopiedColumns[] = {
    "Comment", "Projecttype_Nr", "subprojectorder", "timeaccount", "teamproject", "securitylevel", "State", "SubMenu",
    "GetPriceFrom", "MinutesEstimated", "priority", "MenuItem", "escalationstate", "escalationstate_comment",
    "ProgressQuery", "BillingUnit", "PricePerBillingUnit", "fulltimestampmode", "fulltimestampthreshold", "roundmode",
    "AddHistoryMode", "AddHistoryText", "AddTimestampMode", "AddTimestampText", "ProgressMode", "accountmode",
    "FlatratePrice", "Shortcut", "Color", "NotifyOnProgressValue", "NotifyOnProgressRecepients",
    "NotifyOnStateChangeRecepients", "NotifyOnQuickReportRecepients", "NotifyOnProgressText",
    "NotifyOnQuickReportText", "NotifyOnStateChangeText", "NotifyOnProgress", "NotifyOnStateChange",
    "NotifyOnQuickReport", "Blinking", "archived", "noidlepause", "secondincharge_nr", "cti_phonenumber",
    "created_workgroup_nr", "maincontact_nr", "userdefined1", "userdefined2", "userdefined3", "userdefined4",
    "userdefined5", "userdefined6", "userdefined7", "userdefined8", "userdefined9", "userdefined10", "budget",
    "syncmode",
    // The price table goes with the rate source: a copy is priced as its source.
    "pricetable_id_nr",
};

bool inSingleUserInstallation() { return KLIsSingleUser(); }

// The source row's persons in charge; empty when the row has no such column.
QString sourceText(TKLADQuery &source, const char *column)
{
    // Works for whatever column the caller names, not just the persons in charge: postCopy also
    // fetches projectnumber this way. A column the row lacks gives an empty text instead of an
    // error.
    TKLField *field = source.FindField(QString::fromLatin1(column));
    return field ? field->AsString() : QString();
}

// Writes the copy of the source row; false when it could not be posted.
bool postCopy(TKLADQuery &source, const QString &newNr, const QString &clientNr, const QString &parentNr,
              const QString &name, bool keepNumber, bool copyUsers)
{
    TKLADQuery target(KLDBMainConnection());
    target.OpenForAppend(QStringLiteral("projects"));
    target.Append();
    // Skips a column that the projects table lacks, so a table without one of the optional columns
    // still gets its row.
    const auto set = [&](const char *column, const QVariant &value) {
        if (TKLField *field = target.FindField(QString::fromLatin1(column)))
            field->SetValue(value);
    };
    set("project_nr", newNr);
    set("creator_nr", KLModelCreatorNr());
    set("date_created", Now().toQDateTime());
    set("LastChange", NowUtc().toQDateTime());
    set("LastChangeBy_Nr", KLModelCreatorNr());
    set("ProjectName", name);
    // Stays empty unless the source's number is kept or automatic numbering is on. With keepNumber
    // the copy carries the same number as its source, and no new one is drawn.
    QString number;
    if (keepNumber) {
        number = sourceText(source, "projectnumber");
    } else if (const TSysConfiguration *config = KLSysConfiguration(); config && config->ProjectsAutoIncNumber) {
        try {
            number = KLGetNextProjectnumber();
        } catch (const std::exception &) {
            // A number series that fails does not stop the copy; the project is then written
            // without a number.
            number.clear();
        }
    }
    set("projectnumber", number);
    set("MinutesNeeded", 0);
    // A value is taken over only when both the source row and the target table have the column.
    // MinutesNeeded is deliberately absent from the list: the copy starts at 0 booked minutes,
    // while the estimate in MinutesEstimated comes along. A column added to the list must not be
    // one that is set separately here, or one of the two values would overwrite the other.
    for (const char *column : kCopiedColumns) {
        if (TKLField *field = source.FindField(QString::fromLatin1(column)))
            set(column, field->Value());
    }
    set("client_nr", clientNr.isEmpty() ? KLNoneKeyText() : clientNr);
    set("parent_project_nr", parentNr.isEmpty() ? newNr : parentNr);
    // The source's person in charge survives only when users are copied and the installation has
    // more than one user. In the other cases the creator of the copy takes charge.
    const bool keepInCharge = copyUsers && !inSingleUserInstallation();
    set("user_nr", keepInCharge ? sourceText(source, "user_nr") : KLModelCreatorNr());
    target.Post();
    return true;
}

// The source's team on the copy: its persons in charge and, with project
// assignments, its assigned users with their price groups.
void copyTeam(TKLADQuery &source, const QString &projectNr, const QString &newNr)
{
    AssignUserToProject(nullptr, newNr, sourceText(source, "user_nr"), true);
    // The second person in charge depends on an optional column; without it no assignment is
    // attempted.
    if (source.FindField(QStringLiteral("secondincharge_nr")))
        AssignUserToProject(nullptr, newNr, sourceText(source, "secondincharge_nr"), true);
    // A null configuration counts as project assignments switched off. In the call below the new
    // project's key comes before the source's, the reverse of this function's own parameter order.
    const TSysConfiguration *config = KLSysConfiguration();
    if (config && config->UseProjectAssignments)
        CopyProjectUsers(KLDBMainConnection(), newNr, projectNr);
}

void copyWorkgroupLinks(const QString &projectNr, const QString &newNr)
{
    // Links whose storniert is set are left out. The keys are read into a list first, so assigning
    // the copy, which adds to the same subject, does not happen while a result set is being
    // walked.
    const QStringList workgroups = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select workgroup_nr from workgroupprojects where project_nr = :pnr and storniert is null"),
        KLModelProjectValue(projectNr));
    for (const QString &workgroupNr : workgroups)
        AssignProjectToWorkgroup(newNr, workgroupNr, false, false);
}

void copyTaskRows(const QString &projectNr, const QString &newNr)
{
    const QStringList tasks = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select todo_nr from todo where project_nr = :pnr and storniert is null and istemplate <> 1 "
                       "order by todonumber"),
        KLModelProjectValue(projectNr));
    for (const QString &todoNr : tasks)
        CopyTask(todoNr, newNr);
}

// Writes a new project of CreateProjectFromQuote; false when the write failed.
bool writeQuoteProject(TKLObjectProjectDB &project)
{
    // A write can fail through its result code or through an exception; both become false here, so
    // the caller has a single check.
    try {
        return project.WriteToDB(true) == KLObjResultOk;
    } catch (const std::exception &) {
        return false;
    }
}

// A new team project from a quote: creator, creation time, client and person in charge.
void startQuoteProject(TKLObjectProjectDB &project, const QString &clientNr)
{
    // The key is set before the write so that the caller can use it afterwards, as the parent key
    // of the subprojects or as the result. The parent is not set here; CreateProjectFromQuote
    // fills it in for subprojects only.
    TKLProjectData &r = project.fields;
    r.project_nr = NewGuidString();
    r.creator_nr = KLModelCreatorNr();
    r.datecreated = Now();
    r.lastchange = 0;
    r.canceled = 0;
    r.client_nr = clientNr;
    r.teamproject = true;
    r.incharge_nr = KLModelCreatorNr();
}

} // namespace

// Copies a single project without its subprojects; CopyProject calls it once for the project
// itself and once for each subproject. The row is written first, because the user, workgroup and
// task copies all refer to its key. newProjectNr is cleared at the start and filled only at the
// end, so it is empty whenever false is returned.
bool CopyProjectRecord(const QString &projectNr, const QString &clientNr, const QString &parentNr,
                       const QString &name, bool keepNumber, bool copyTasks, bool copyUsers, bool copyWorkgroups,
                       QString &newProjectNr)
{
    newProjectNr.clear();
    if (!KLModelRowKey(projectNr) || !KLModelKeysUsable({clientNr, parentNr}))
        return false;
    const KLModelWaitCursor wait;
    // An empty parent makes postCopy enter the new key as its own parent, which is how a main
    // project is stored. Naming the source as parent counts as no parent: copying A with parent A
    // gives a main project, not a subproject of A.
    const QString parent = parentNr == projectNr || !IsGUIDSet(parentNr) ? QString() : parentNr;
    const QString newNr = NewGuidString();
    // Declared outside the try block because copyTeam still reads the source row after the copy
    // has been written.
    std::unique_ptr<TKLADQuery> source;
    try {
        source = KLDBOpenSQLParams(QStringLiteral("select * from projects where project_nr = :pnr "),
                                   KLModelProjectValue(projectNr), true, nullptr);
        if (source->IsEmpty())
            return false;
        if (!postCopy(*source, newNr, clientNr, parent, name, keepNumber, copyUsers))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    // The signed-in user is assigned whatever copyUsers says, so the copy has at least that
    // assignment requested for it.
    AssignUserToProject(nullptr, newNr, KLCurrentUserNr(), true);
    const bool team = !inSingleUserInstallation();
    if (copyUsers && team)
        copyTeam(*source, projectNr, newNr);
    // Workgroup links are copied only when four things hold: the caller asks for it, there is more
    // than one user, the workgroup module is active and the mode is multi-workgroup.
    const TSysConfiguration *config = KLSysConfiguration();
    if (copyWorkgroups && team && config && config->ModuleActiveWorkgroups
        && config->WorkgroupMode == klwmMultiWorkgroup)
        copyWorkgroupLinks(projectNr, newNr);
    if (copyTasks)
        copyTaskRows(projectNr, newNr);
    newProjectNr = newNr;
    return true;
}

// Settles the name and the parent's time account with the user first, then copies the project and,
// for a main project, its subprojects. Parent comes before client here, but CopyProjectRecord
// takes the client first; both are plain texts, so the compiler would not notice a swap.
bool CopyProject(void *owner, const QString &projectNr, const QString &parentNr, const QString &clientNr,
                 const QString &name, bool copyTasks, bool copyUsers, QString &newProjectNr)
{
    newProjectNr.clear();
    if (!KLModelRowKey(projectNr) || !KLModelKeysUsable({parentNr, clientNr}))
        return false;
    QString sourceName;
    bool isSubproject = false;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select Projectname,parent_project_nr,project_nr from projects where "
                                                  "project_nr = :pnr "),
                                   KLModelProjectValue(projectNr), true, nullptr);
        if (q->IsEmpty())
            return false;
        sourceName = q->Fields(0).AsString();
        // A main project holds its own key as parent, so differing keys mean a subproject.
        isSubproject = q->Fields(1).AsString() != q->Fields(2).AsString();
    } catch (const std::exception &) {
        return false;
    }
    QString copyName = name;
    // The dialog appears only when the caller gives no name. It is prefilled from the source, for
    // example "Umbau" becomes "Umbau - Kopie"; cancelling it ends the copy before anything is
    // written.
    if (copyName.isEmpty()) {
        copyName = sourceName + QStringLiteral(" - Kopie");
        if (!InputTextDialog(owner, QStringLiteral("Projekt kopieren"), QStringLiteral("Neuer Name"), copyName))
            return false;
    }
    const KLModelWaitCursor wait;
    // Asks only when the copy goes under a project other than its source and that project has its
    // own time account.
    if (KLModelRowKey(parentNr) && parentNr != projectNr
        && KLModelFirstNumber(nullptr, QStringLiteral("select timeaccount from projects where project_nr = :pnr "),
                              KLModelProjectValue(parentNr), 0)
               != 0) {
        TNotification question;
        question.caption = QString::fromUtf16(KLMainProjectTimeAccountCaption);
        question.text = KLMainProjectTimeAccountQuestion;
        question.type = TMsgDlgType::mtConfirmation;
        question.buttons = {mrYes, mrNo, mrCancel};
        question.defaultResult = mrYes;
        question.dontAskAgainKey = QString::fromUtf16(KLAskMainProjectTimeAccountOnCopy);
        question.owner = owner;
        const int answer = Notify(question);
        // Yes switches the parent's time account off and copies, No copies and leaves it on, and
        // any other answer gives up with no copy made.
        if (answer == mrYes)
            SwitchOffProjectTimeAccount(parentNr);
        else if (answer != mrNo)
            return false;
    }
    QString copyNr;
    if (!CopyProjectRecord(projectNr, clientNr, parentNr, copyName, false, copyTasks, copyUsers, true, copyNr))
        return false;
    if (!isSubproject) {
        // Keys and names are collected and the query is released before the first subproject is
        // copied.
        QList<QPair<QString, QString>> subprojects;
        try {
            // The main project's own row also matches its key as parent, so it has to be excluded,
            // or it would be copied again beneath its copy.
            auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr,projectname from projects where storniert is "
                                                      "null and parent_project_nr = :pnr and project_nr <> "
                                                      "parent_project_nr and project_nr <> :pnr order by "
                                                      "Subprojectorder"),
                                       KLModelProjectValue(projectNr), true, nullptr);
            for (q->First(); !q->Eof(); q->Next())
                subprojects.append({q->Fields(0).AsString(), q->Fields(1).AsString()});
        } catch (const std::exception &) {
        }
        // Subprojects keep their names and hang under the new main project: A with B and C becomes
        // A' with B' and C', both having A' as parent. Their own new keys are not reported to the
        // caller.
        for (const auto &[subprojectNr, subprojectName] : subprojects) {
            QString subprojectCopy;
            CopyProjectRecord(subprojectNr, clientNr, copyNr, subprojectName, false, copyTasks, copyUsers, true,
                              subprojectCopy);
        }
    }
    newProjectNr = copyNr;
    return true;
}

// Turns the quote into a main project and its items into subprojects. The main project is written
// first, since each subproject stores its key as parent.
bool CreateProjectFromQuote(const QString &quoteNr, const QString &projectName, QString &newProjectNr)
{
    newProjectNr.clear();
    if (!KLModelRowKey(quoteNr))
        return false;
    const KLModelWaitCursor wait;
    TKLObjectQuoteDB quote(KLDBMainConnection());
    if (quote.ReadFromDB(quoteNr) != KLObjResultOk)
        return false;
    const TKLQuoteData &q = quote.fields;

    TKLObjectProjectDB mainProject(KLDBMainConnection());
    startQuoteProject(mainProject, q.client_nr);
    TKLProjectData &m = mainProject.fields;
    m.projectname = projectName.isEmpty() ? q.quotename : projectName;
    m.description = q.quotecomment;
    m.datebegin = q.date_tobedonefrom;
    m.dateend = q.date_tobedonetill;
    if (!writeQuoteProject(mainProject))
        return false;
    AssignProjectToWorkgroup(m.project_nr, KLCurrentUser().mainWorkgroupNr, false, true);

    const QStringList items = KLModelFirstColumn(
        nullptr,
        QStringLiteral("select quoteitem_nr from quoteitems where quote_nr = :qnr and storniert is null order by "
                       "orderpos"),
        {{QStringLiteral("qnr"), quoteNr}});
    // Counts only items that become subprojects, starting at 2. With item types 0, 1, 0 the first
    // gets order 2, the second is skipped and the third gets 3, so skipped items leave no gap.
    int position = 2;
    for (const QString &itemNr : items) {
        TKLObjectQuoteitemDB item(KLDBMainConnection());
        // An item that cannot be read or has a type other than 0 is passed over without failing
        // the whole creation.
        if (item.ReadFromDB(itemNr) != KLObjResultOk || item.fields.itemtype != 0)
            continue;
        TKLObjectProjectDB subproject(KLDBMainConnection());
        startQuoteProject(subproject, q.client_nr);
        TKLProjectData &s = subproject.fields;
        s.parent_project_nr = m.project_nr;
        s.projectname = item.fields.itemtext;
        s.flatrateprice = item.fields.total;
        s.description = item.fields.comment;
        s.subprojectorder = position++;
        if (!writeQuoteProject(subproject))
            return false;
    }
    // The key is handed out only once every subproject has been written; on each earlier return it
    // stays empty.
    newProjectNr = m.project_nr;
    return true;
}

} // namespace kl
