/*
 * Decides whether a project may be saved, using only the values passed in, and describes the first
 * obstacle as a check number, page, control and message. KLProjectSaveCheck walks the conditions
 * from top to bottom and returns at the first that fails; the helpers above it fill the result and
 * derive the title from the kind. Nothing is stored between calls, so a caller that got the
 * question answered with Yes calls again with the flag set, and the earlier checks run once more.
 */
#include "projecteditsavecheck.h"

#include "guidkeys.h"
#include "guidtext.h"

namespace kl {

namespace {

const QString &projectSaveCheckInfoTitle()
{
    static const QString title = QStringLiteral("Pflichteingabe");
    return title;
}

const QString &projectSaveCheckErrorTitle()
{
    static const QString title = QStringLiteral("Eingabeprüfung");
    return title;
}

// The defaults describe a refusal without a message: the kind None leaves title and message empty,
// yet check is not 0, so passed() is false. Callers must therefore look at check and not at the
// kind to learn whether the save may go on.
TKLProjectSaveCheckResult projectSaveCheckFailed(int check, int page, const QString &focus,
                                                 TKLProjectSaveCheckKind kind = TKLProjectSaveCheckKind::None,
                                                 const QString &message = QString())
{
    TKLProjectSaveCheckResult result;
    result.check = check;
    result.page = page;
    result.focus = focus;
    result.kind = kind;
    result.message = message;
    // Error and Question share one title; only Information has the other.
    if (kind == TKLProjectSaveCheckKind::Information)
        result.title = projectSaveCheckInfoTitle();
    else if (kind != TKLProjectSaveCheckKind::None)
        result.title = projectSaveCheckErrorTitle();
    return result;
}

TKLProjectSaveCheckResult projectSaveCheckInfo(int check, int page, const QString &focus, const QString &message)
{
    return projectSaveCheckFailed(check, page, focus, TKLProjectSaveCheckKind::Information, message);
}

} // namespace

// The order matters, since a later failure stays hidden until the earlier ones are solved. Dates
// are compared only when an end is set: with a start of 45000, an end of 45000 passes, 44999 fails
// and 0 passes as no end. Checks 7 and 8 exclude each other through hasMainProject, and both apply
// to new projects only.
TKLProjectSaveCheckResult KLProjectSaveCheck(const TKLProjectSaveCheckInput &in)
{
    // Trimmed before testing, so a name made of blanks fails check 1 like an empty one. The
    // messages also show the trimmed text.
    const QString name = in.projectname.trimmed();
    // An empty number is accepted by checks 3 and 4, even with automatic numbering. Both sides of
    // the comparison in check 4 are trimmed, so "12 " against a loaded "12" is no change and
    // raises no question.
    const QString number = in.projectnumber.trimmed();

    // 1: a name is required.
    if (name.isEmpty())
        return projectSaveCheckFailed(1, KLProjectEditPageGeneral, QStringLiteral("edProjectname"));

    // 2: the name is unique below the same main project, for the same client, or among all.
    if (in.nameDuplicateFound) {
        // The main project wins over the client when both are set. Name and display name go into
        // one arg call, which replaces both places in a single pass, so a project name that
        // contains "%2" is shown as typed.
        QString message;
        if (in.hasMainProject)
            message = QStringLiteral("Ein Projekt mit dem Namen \"%1\" ist für das Hauptprojekt \"%2\" bereits vorhanden.")
                          .arg(name, in.mainProjectDisplayName);
        else if (in.hasClient)
            message = QStringLiteral("Ein Projekt mit dem Namen \"%1\" ist für den Kunden \"%2\" bereits vorhanden.")
                          .arg(name, in.clientDisplayName);
        else
            message = QStringLiteral("Ein Projekt mit dem Namen \"%1\" ist bereits vorhanden.").arg(name);
        return projectSaveCheckFailed(2, KLProjectEditPageGeneral, QStringLiteral("edProjectname"),
                                      TKLProjectSaveCheckKind::Error, message);
    }

    // 3: automatic numbering needs numbers.
    if (!number.isEmpty() && !IsNumericText(number) && in.projectsAutoIncNumber)
        return projectSaveCheckInfo(3, KLProjectEditPageGeneral, QStringLiteral("edProjectnumber"),
                                    QStringLiteral("Sie müssen eine nummerische Projektnummer vergeben."));

    // 4: a changed number that another project has already: the user decides.
    if (!number.isEmpty() && number != in.loadedProjectnumber.trimmed() && in.numberDuplicateFound
        && !in.numberQuestionAnsweredYes) {
        // The number is filled in before the second sentence is appended, so arg works on the
        // first sentence only. The result counts as failed until the caller repeats the call with
        // the answer.
        TKLProjectSaveCheckResult result = projectSaveCheckFailed(
            4, KLProjectEditPageGeneral, QStringLiteral("edProjectnumber"), TKLProjectSaveCheckKind::Question,
            QStringLiteral("Ein Projekt mit der Projektnummer \"%1\" ist bereits vorhanden.").arg(number)
                + QStringLiteral("\r\n\r\n") + QStringLiteral("Wollen Sie trotzdem fortfahren?"));
        result.dontAskAgainKey = QString::fromUtf16(KLProjectNumberDuplicateQuestionKey);
        return result;
    }

    // 5: a planned end before the planned start, refused without a message.
    if (in.dateend > 0 && in.dateend < in.datebegin)
        return projectSaveCheckFailed(5, KLProjectEditPageGeneral, QStringLiteral("edEndDate"));

    // 6: "Speichern und schließen" wants a person in charge.
    if (!IsGUIDSet(in.incharge_nr) && in.sender == TKLProjectSaveSender::Ok && !in.singleUser
        && in.usersTabVisible)
        return projectSaveCheckInfo(6, KLProjectEditPageUsers, QStringLiteral("cbInCharge1"),
                                    QStringLiteral("Sie müssen einen Projektverantwortlichen zuweisen."));

    // 7 and 8: the rights to create main projects and sub-projects.
    if (in.isNew && !in.hasMainProject && !in.rightProjectNewMain && !in.rightProjectNew)
        return projectSaveCheckInfo(7, KLProjectEditPageGeneral, QStringLiteral("cbMainproject"),
                                    QStringLiteral("Sie müssen ein Hauptprojekt zuweisen."));
    // The general right is enough by itself: a user with rightProjectNew but without
    // rightProjectNewSub passes here.
    if (in.isNew && in.hasMainProject && !in.rightProjectNewSub && !in.rightProjectNew)
        return projectSaveCheckInfo(8, KLProjectEditPageGeneral, QStringLiteral("cbMainproject"),
                                    QStringLiteral("Sie dürfen keine Unterprojekte erstellen."));

    // 9: workgroup mode wants a main workgroup.
    if (!IsGUIDSet(in.created_workgroup_nr) && in.workgroupModeActive && in.mainWorkgroupBoxVisible)
        return projectSaveCheckInfo(
            9, KLProjectEditPageGeneral, QStringLiteral("cbCreatedWorkgroup"),
            QStringLiteral("Bitte geben Sie erst noch eine Hauptarbeitsgruppe für das Projekt an."));

    // 10: a stored project belongs to at least one workgroup.
    if (in.isSaved && in.workgroupsTabVisible && !in.workgroupAssigned)
        return projectSaveCheckInfo(10, KLProjectEditPageWorkgroups, QStringLiteral("vtvWorkgroups"),
                                    QStringLiteral("Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu."));

    // The default result has check 0, which is what passed() tests.
    return {};
}

} // namespace kl
