/*
 * Checks and writes single cell edits of a project assignment, withdraws an employee from a
 * project, and reads and formats the assignment rows. An edit passes from the raw cell text
 * through a check without database access to one update, while a withdrawal first reads the stored
 * keys, then asks its questions and writes last, so a declined confirmation leaves the data
 * unchanged. Both writing paths test the assignment right and the key form themselves and do not
 * rely on the caller's menu state. Rows count as live while storniert is null, and withdrawing
 * sets that column instead of deleting the row.
 */
#include "userprojectsrules.h"

#include "conversions.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "projecttreeenabling.h"
#include "rights.h"
#include "timetexts.h"
#include "usernames.h"
#include "userprojects.h"

#include <QRegularExpression>

namespace kl {

namespace {

const QString kUpCaption = QStringLiteral("Mitarbeiterzuordnung löschen");
// These keys go along with their questions to the dialog functions, one per kind of question; the
// question about the person in charge passes none.
const QString kUpAskKey = QStringLiteral("{EFFFFE01-4FB0-450F-B7D6-DB3AF00CFBC9}");
const QString kUpSelfKey = QStringLiteral("{0EDF7DE5-F879-4649-8DC0-E0673350756B}");
const QString kUpSubprojectsKey = QStringLiteral("{CA8494E9-F826-41D5-B1E6-51325BE19DD2}");

// Asked anew at each call, so an edit or withdrawal is decided by the right at the moment it runs.
bool upMayAssign()
{
    return KLHasRight(QString::fromUtf16(projecttreerights::AssignUser));
}

// Blanks inside the text stay, so "1 000" still reaches the checks with its gap.
QString upTrimmedEntry(const QString &text)
{
    QString s = text;
    while (!s.isEmpty() && (s.back() == u'\r' || s.back() == u'\n' || s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
    return s.trimmed();
}

// A duration as the duration editor takes it: digits with the separators and
// unit letters of the editor, an optional leading minus.
bool upIsDurationText(const QString &text)
{
    // The first character after an optional minus must be a digit, so an empty text or "abc" fails
    // while "2:30", "1,5 h" and "-3" match. The minus is let through on purpose here: the caller
    // can then answer with the message about negative durations instead of "not a number". Digits
    // after a unit letter do not match.
    static const QRegularExpression pattern(QStringLiteral("^-?\\s*[0-9][0-9 ,.:]*\\s*[dhmtw]?[a-z ]*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

bool upAskDelete(void *owner, const QString &text, const QString &key = QString())
{
    return AskYesNoQuestion(owner, text, kUpCaption, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrYes,
                            key);
}

} // namespace

// Needs neither right nor database. For a column other than the two editable ones the result stays
// not ok with an empty message, so a caller cannot count on a text whenever ok is false.
TUserProjectsEditCheck UserProjectsCheckEdit(int column, const QString &text)
{
    TUserProjectsEditCheck r;
    const QString entry = upTrimmedEntry(text);
    const QString notANumber = QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(entry);
    if (column == klupEditEstimate) {
        if (!upIsDurationText(entry)) {
            r.message = notANumber;
            return r;
        }
        // The sign is cut off before the conversion and put back afterwards. "-2" is converted as
        // "2", which counts as hours and gives 120 minutes, and becomes -120, which the next test
        // refuses.
        const bool negative = entry.startsWith(u'-');
        const int minutes = DurationTextToMinutes(negative ? entry.mid(1).trimmed() : entry, 0);
        r.value = negative ? -minutes : minutes;
        // "-0" yields the value 0 and would slip past the first condition; the second one refuses
        // it because a minus was typed. A plain "0" is accepted and sets the estimate to nothing.
        if (r.value < 0 || (negative && minutes == 0 && entry.size() > 1)) {
            r.message = QStringLiteral("Sie können keine Dauer kleiner als 0 eingeben.");
            return r;
        }
        r.ok = true;
        return r;
    }
    if (column == klupEditProgress) {
        bool number = false;
        // toInt takes whole numbers without a unit: "50" passes, while "50%", "12,5" and an empty
        // text get the not-a-number message. "-5" and "101" are numbers and so get the range
        // message below.
        r.value = entry.toInt(&number);
        if (!number) {
            r.message = notANumber;
            return r;
        }
        if (r.value < 0 || r.value > 100) {
            r.message = QStringLiteral("Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben.");
            return r;
        }
        r.ok = true;
    }
    return r;
}

// False with an empty message means the right, the key or the statement failed; a filled message
// means the typed text was refused. Callers can tell the cases apart because the message is
// cleared before anything else.
bool UserProjectsApplyEdit(const QString &userprojectNr, int column, const QString &text, QString &message,
                           int *value)
{
    message.clear();
    if (!upMayAssign() || !KLIsGuidKeyText(userprojectNr))
        return false;
    const TUserProjectsEditCheck check = UserProjectsCheckEdit(column, text);
    if (!check.ok) {
        message = check.message;
        return false;
    }
    // Handed out before the update runs, so the caller must look at the return value before
    // treating it as stored.
    if (value)
        *value = check.value;
    // Both statements take their placeholders in the same order, value first and key second, which
    // lets one call serve both. The else branch can stand for progress because the check above has
    // already refused other columns.
    const QString sql = column == klupEditEstimate
                            ? QStringLiteral("update userprojects set minutesestimated = ?, LastChange = :utcnow where "
                                             "userproject_nr = ?")
                            : QStringLiteral("update userprojects set progress = ?, LastChange = :utcnow where "
                                             "userproject_nr = ?");
    return KLModelExec(nullptr, sql, {check.value, userprojectNr});
}

// Setting ask to false skips just the first question; those about the person in charge, the user
// himself and the subprojects still come up. The result is also false when a question is declined.
bool UserProjectsWithdraw(void *owner, const QString &userprojectNr, bool ask)
{
    if (!upMayAssign() || !KLIsGuidKeyText(userprojectNr))
        return false;
    const TKLBoundValues key{{QStringLiteral("upnr"), userprojectNr}};
    // An assignment that is already withdrawn yields no key here, so the method ends before it
    // asks anything.
    const QString userNr = KLModelFirstValue(
        nullptr, QStringLiteral("select user_nr from userprojects where userproject_nr = :upnr and storniert is null"),
        key);
    const QString projectNr = KLModelFirstValue(
        nullptr,
        QStringLiteral("select project_nr from userprojects where userproject_nr = :upnr and storniert is null"), key);
    if (!KLIsGuidKeyText(userNr) || !KLIsGuidKeyText(projectNr))
        return false;
    const QString name = KLGetUsername(userNr);
    if (ask
        && !upAskDelete(owner,
                        QStringLiteral("Wollen Sie den Mitarbeiter\r\n\r\n\"%1\"\r\n\r\n aus dem Projekt wirklich "
                                       "löschen?")
                            .arg(name),
                        kUpAskKey))
        return false;
    // The project as stored: its persons in charge and its main project.
    const TKLBoundValues project{{QStringLiteral("prnr"), projectNr}};
    // A main project names itself as its parent, so a project without a parent value was not found
    // or is incomplete, and the withdrawal stops.
    const QString parentNr = KLModelFirstValue(
        nullptr, QStringLiteral("select parent_project_nr from projects where project_nr = :prnr"), project);
    if (parentNr.isEmpty())
        return false;
    const QString inCharge =
        KLModelFirstValue(nullptr, QStringLiteral("select user_nr from projects where project_nr = :prnr"), project);
    const QString secondInCharge = KLModelFirstValue(
        nullptr, QStringLiteral("select secondincharge_nr from projects where project_nr = :prnr"), project);
    const QString inChargeQuestion =
        QStringLiteral("Der Mitarbeiter \"%1\" ist der derzeitige Projektverantwortliche.\r\n\r\nWollen Sie mit dem "
                       "Löschen wirklich fortfahren?")
            .arg(name);
    // Someone entered both as first and as second person in charge is asked twice; each answer
    // must be yes.
    for (const QString &person : {inCharge, secondInCharge})
        if (KLSameKey(person, userNr) && !upAskDelete(owner, inChargeQuestion))
            return false;
    if (KLSameKey(userNr, KLCurrentUserNr())
        && !AskYesNo(owner, kUserProjectsSelfQuestion, kUpCaption, kUpSelfKey))
        return false;
    // The count runs just for a main project, thanks to the short circuit. Its own row also
    // carries its key as parent, hence the "<>" condition: a main project with two live
    // subprojects gives 2, and one without any gives 0 instead of 1.
    const bool mainProject = KLSameKey(parentNr, projectNr);
    const bool hasSubprojects =
        mainProject && KLModelFirstNumber(nullptr,
                                          QStringLiteral("select count(*) from projects where parent_project_nr <> "
                                                         "project_nr and parent_project_nr = :prnr and storniert is "
                                                         "null"),
                                          project)
                           > 0;
    // Unlike the earlier questions, a no does not cancel: it falls through to the update of this
    // one assignment.
    if (hasSubprojects && AskYesNo(owner, kUserProjectsSubprojectsQuestion, kUpCaption, kUpSubprojectsKey))
        return KLModelInTransaction([&](TKLADConnection *adc) {
            // The transaction's own connection is passed on so that the removals belong to that
            // transaction.
            return RemoveUserFromSubprojects(projectNr, userNr, adc);
        });
    // The storniert condition is repeated in the update: if somebody else withdrew the assignment
    // while the questions were open, no row changes, the earlier withdrawal time stays and the
    // result is false.
    return KLModelExecRows(nullptr,
                           QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow where "
                                          "storniert is null and userproject_nr = ?"),
                           {userprojectNr})
           > 0;
}

QList<TUserProjectsRow> UserProjectsReadRows(const QString &projectNr, bool activeOnly)
{
    QList<TUserProjectsRow> rows;
    if (!KLIsGuidKeyText(projectNr))
        return rows;
    // The text put in for %1 is one of two fixed pieces; the project key itself is bound. With
    // activeOnly, employees whose active column is null drop out too, since null <> 0 is not true
    // in SQL.
    const QString sql =
        QStringLiteral("select u.user_nr, u.active, u.nickname, u.title, u.lastname, u.firstname, u.persnr, u.email, "
                       "u.HoursDay, u.HoursDayPlan, u.DaysWeek, u.mainworkgroup_nr, up.userproject_nr, "
                       "up.minutesneeded, up.minutesestimated, up.progress, up.pricegroup_nr, p.project_nr, "
                       "p.projectname from users u, userprojects up, projects p where u.user_nr = up.user_nr and "
                       "up.project_nr = p.project_nr and u.storniert is null and up.storniert is null and "
                       "p.storniert is null and p.project_nr = :up_project%1 order by u.lastname, u.firstname")
            .arg(activeOnly ? QStringLiteral(" and u.active <> 0") : QString());
    return UserProjectsReadRowsOf(sql, {{QStringLiteral("up_project"), projectNr}});
}

// The statement must deliver each column read below under exactly that name, so a new field needs
// changing here and in the statements that feed this method. The comment field is not filled.
QList<TUserProjectsRow> UserProjectsReadRowsOf(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    QList<TUserProjectsRow> rows;
    try {
        const auto q = KLDBOpenSQLParams(sql, params, false, nullptr);
        for (q->First(); !q->Eof(); q->Next()) {
            const auto text = [&](const char *name) { return q->FieldByName(QLatin1String(name)).AsString(); };
            // A value that cannot be converted gives 0, so an empty number column reads as 0 and
            // an empty active column as inactive. Whole-number fields are cut to int afterwards.
            const auto number = [&](const char *name) { return q->FieldByName(QLatin1String(name)).Value().toDouble(); };
            TUserProjectsRow r;
            r.user_nr = text("user_nr");
            r.active = number("active") != 0;
            r.nickname = text("nickname");
            r.title = text("title");
            r.lastname = text("lastname");
            r.firstname = text("firstname");
            r.persnr = int(number("persnr"));
            r.email = text("email");
            r.hoursPerDay = number("HoursDay");
            r.plannedHoursPerDay = number("HoursDayPlan");
            r.daysPerWeek = number("DaysWeek");
            r.mainworkgroup_nr = text("mainworkgroup_nr");
            r.userproject_nr = text("userproject_nr");
            r.minutesneeded = int(number("minutesneeded"));
            r.minutesestimated = int(number("minutesestimated"));
            r.progress = int(number("progress"));
            r.pricegroup_nr = text("pricegroup_nr");
            r.project_nr = text("project_nr");
            r.projectname = text("projectname");
            rows.append(r);
        }
    } catch (const std::exception &) {
        // the database layer has shown the error
        rows.clear();
    }
    return rows;
}

// Missing values in the text columns, a personnel number below 1 and a progress of 0 show as one
// blank, whereas an unknown column gives an empty string. Durations are formatted even when they
// are 0.
QString UserProjectsCellText(const TUserProjectsRow &row, int column, const QString &pricegroupName,
                             const QString &workgroupName)
{
    const auto blankIfEmpty = [](const QString &text) { return text.isEmpty() ? QStringLiteral(" ") : text; };
    switch (column) {
    case 0:
        return row.persnr > 0 ? QString::number(row.persnr) : QStringLiteral(" ");
    case 1:
        return blankIfEmpty(row.lastname);
    case 2:
        return blankIfEmpty(row.firstname);
    case 3:
        return blankIfEmpty(row.title);
    case 4:
        return blankIfEmpty(row.nickname);
    case 5:
        return blankIfEmpty(pricegroupName);
    case 6:
        return KLMinutesToTimeString(row.minutesneeded);
    case klupEditEstimate:
        return KLMinutesToTimeString(row.minutesestimated);
    case klupEditProgress:
        // The last percent sign is no place marker for arg, so 40 becomes "40%".
        return row.progress == 0 ? QStringLiteral(" ") : QStringLiteral("%1%").arg(row.progress);
    case 9:
        return FormatFixed(row.hoursPerDay, 2);
    case 10:
        return FormatFixed(row.plannedHoursPerDay, 2);
    case 11:
        return FormatFixed(row.daysPerWeek, 2);
    case 12:
        return blankIfEmpty(row.email);
    case 13:
        return workgroupName.isEmpty() ? QStringLiteral("< ohne >") : workgroupName;
    default:
        return QString();
    }
}

} // namespace kl
