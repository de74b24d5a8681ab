#include "userprojectsrules.h"

#include "conversions.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "projecttreeenabling.h"
#include "rights.h"
#include "usernames.h"
#include "userprojects.h"

#include <QRegularExpression>

namespace kl {

namespace {

const QString kUpCaption = QStringLiteral("Mitarbeiterzuordnung löschen");
const QString kUpAskKey = QStringLiteral("{EFFFFE01-4FB0-450F-B7D6-DB3AF00CFBC9}");
const QString kUpSelfKey = QStringLiteral("{0EDF7DE5-F879-4649-8DC0-E0673350756B}");
const QString kUpSubprojectsKey = QStringLiteral("{CA8494E9-F826-41D5-B1E6-51325BE19DD2}");

bool upMayAssign()
{
    return KLHasRight(QString::fromUtf16(projecttreerights::AssignUser));
}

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
        const bool negative = entry.startsWith(u'-');
        const int minutes = DurationTextToMinutes(negative ? entry.mid(1).trimmed() : entry, 0);
        r.value = negative ? -minutes : minutes;
        if (r.value < 0 || (negative && minutes == 0 && entry.size() > 1)) {
            r.message = QStringLiteral("Sie können keine Dauer kleiner als 0 eingeben.");
            return r;
        }
        r.ok = true;
        return r;
    }
    if (column == klupEditProgress) {
        bool number = false;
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
    if (value)
        *value = check.value;
    const QString sql = column == klupEditEstimate
                            ? QStringLiteral("update userprojects set minutesestimated = ?, LastChange = :utcnow where "
                                             "userproject_nr = ?")
                            : QStringLiteral("update userprojects set progress = ?, LastChange = :utcnow where "
                                             "userproject_nr = ?");
    return KLModelExec(nullptr, sql, {check.value, userprojectNr});
}

bool UserProjectsWithdraw(void *owner, const QString &userprojectNr, bool ask)
{
    if (!upMayAssign() || !KLIsGuidKeyText(userprojectNr))
        return false;
    const TKLBoundValues key{{QStringLiteral("upnr"), userprojectNr}};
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
    for (const QString &person : {inCharge, secondInCharge})
        if (KLSameKey(person, userNr) && !upAskDelete(owner, inChargeQuestion))
            return false;
    if (KLSameKey(userNr, KLCurrentUserNr())
        && !AskYesNo(owner, kUserProjectsSelfQuestion, kUpCaption, kUpSelfKey))
        return false;
    const bool mainProject = KLSameKey(parentNr, projectNr);
    const bool hasSubprojects =
        mainProject && KLModelFirstNumber(nullptr,
                                          QStringLiteral("select count(*) from projects where parent_project_nr <> "
                                                         "project_nr and parent_project_nr = :prnr and storniert is "
                                                         "null"),
                                          project)
                           > 0;
    if (hasSubprojects && AskYesNo(owner, kUserProjectsSubprojectsQuestion, kUpCaption, kUpSubprojectsKey))
        return KLModelInTransaction([&](TKLADConnection *adc) {
            return RemoveUserFromSubprojects(projectNr, userNr, adc);
        });
    return KLModelExecRows(nullptr,
                           QStringLiteral("update userprojects set storniert = :now, lastchange = :utcnow where "
                                          "storniert is null and userproject_nr = ?"),
                           {userprojectNr})
           > 0;
}

} // namespace kl
