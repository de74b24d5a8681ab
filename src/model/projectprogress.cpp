// The progress question of a project.

#include "projectprogress.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "timetexts.h"

namespace kl {

namespace {

// "12:30 h", followed by the readable duration beyond 55 minutes.
QString hoursText(int minutes, bool dropZeroMinutes)
{
    QString text = KLMinutesToTimeString(minutes);
    // For round hours, "12:00" becomes "12" while "12:30" stays as it is. Only EstimatedText asks
    // for this.
    if (dropZeroMinutes)
        text.remove(QStringLiteral(":00"));
    text += QStringLiteral(" h");
    // 55 minutes show the clock form alone; from 56 on the duration text follows in brackets.
    if (minutes > 55)
        text += QStringLiteral(" (") + KLMinutesToDurationText(minutes) + u')';
    return text;
}

} // namespace

QStringList ProjectProgressModeItems()
{
    return {QStringLiteral("Aus"), QStringLiteral("bei Stoppen der Zeitmessung"), QStringLiteral("bei Programmende")};
}

// Share of the estimate already used, in whole percent and rounded down: 90 of 120 minutes give
// 75, 100 of 300 give 33. It is not capped, so 180 of 120 give 150.
int ProjectProgressTarget(int minutesNeeded, int minutesEstimated)
{
    // No estimate gives 0, which also keeps the division below from dividing by zero.
    if (minutesEstimated <= 0)
        return 0;
    // Widened before multiplying, because minutes times 100 can pass the int range.
    return int(qint64(minutesNeeded) * 100 / minutesEstimated);
}

TKLProjectProgress::TKLProjectProgress() : project_(std::make_unique<TKLObjectProjectDB>(KLDBMainConnection())) {}

bool TKLProjectProgress::ReadData(const QString &projectNr)
{
    // The key is tested before the read. On failure today's minutes, the icon and the target keep
    // their previous values.
    if (!IsGUIDSet(projectNr) || project_->ReadFromDB(projectNr) != 0)
        return false;
    const TDateTime today = Today();
    // The range is half open: midnight today counts, midnight tomorrow does not. Only the
    // signed-in user's live entries are summed, unlike the project total used for the target.
    auto sum = KLDBOpenSQLParams(
        QStringLiteral("select sum(minutesneeded) from times where fromtime >= :fromday and fromtime < :tillday and "
                       "user_nr = :usr and project_nr = :pnr and storniert is null"),
        {{QStringLiteral("fromday"), today.toQDateTime()},
         {QStringLiteral("tillday"), TDateTime(double(today) + 1).toQDateTime()},
         {QStringLiteral("usr"), KLCurrentUserNr()},
         {QStringLiteral("pnr"), projectNr}},
        false);
    // A sum over no rows is one row holding NULL, so the NULL test is needed besides the empty
    // test; both give 0.
    minutesNeededToday_ = sum && !sum->IsEmpty() && !sum->Fields(0).IsNull() ? sum->Fields(0).AsInteger() : 0;

    // Reset first, so a second read does not keep the icon of the project before.
    projectTypeIconIndex_ = 0;
    const QString type = project_->fields.projecttype_nr;
    if (KLIsGuidKeyText(type)) {
        auto icon = KLDBOpenSQLParams(
            QStringLiteral("select icon from projecttypes where projecttype_nr = :typ and storniert is null"),
            {{QStringLiteral("typ"), type}}, false);
        const int index = icon && !icon->IsEmpty() ? icon->Fields(0).AsInteger() : 0;
        // Icon numbers up to 10 count as no icon.
        projectTypeIconIndex_ = index > 10 ? index : 0;
    }
    prozentSoll_ = ProjectProgressTarget(project_->fields.minutesneeded, project_->fields.minutesestimated);
    return true;
}

QString TKLProjectProgress::TodayText() const { return KLMinutesToDurationText(minutesNeededToday_); }
QString TKLProjectProgress::TotalText() const { return hoursText(project_->fields.minutesneeded, false); }
QString TKLProjectProgress::EstimatedText() const
{
    return project_->fields.minutesestimated > 0 ? hoursText(project_->fields.minutesestimated, true) : QString();
}
QString TKLProjectProgress::TargetText() const { return QStringLiteral("%1%").arg(prozentSoll_); }

int TKLProjectProgress::Confirm(int entered, int progressmode)
{
    // With unchanged progress nothing is written, and a different progressmode is not stored
    // either.
    if (entered == project_->fields.progress)
        return 0;
    project_->fields.progress = entered;
    project_->fields.progressmode = progressmode;
    return project_->WriteToDB(true);
}

void TKLProjectProgress::Close(bool disableForAllProjects)
{
    // The flag is inverted: ticking "disable" turns the reminder off, leaving it unticked turns it
    // on.
    if (TConfiguration *conf = KLConfiguration())
        conf->ProgressReminder = !disableForAllProjects;
}

} // namespace kl
