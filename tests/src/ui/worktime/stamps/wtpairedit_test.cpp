// Which cells of the stamp-pair list open an editor, and which cell texts are
// times of day.
#include "wtpairedit.h"
#include "wtpairrecords.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// The user keys differ in their last digit, so comparing a pair's user_nr with the current user's
// key tells own pairs from another employee's. The two stamp keys are merely non-empty values for
// the come and the go.
const QString kMe = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{E1000000-0000-4000-8000-000000000002}");
const QString kCome = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kGo = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");
constexpr double kToday = 46091;   // Tue 10.03.2026

// Builds the base record that the cases vary: 08:00 to 12:00 on the given day, with hours stored
// as fractions of a day, so 8.0 / 24 is added for the come.
TWorktimestampPairRec pairOf(const QString &user, double day, const QString &go = kGo)
{
    TWorktimestampPairRec r;
    r.Nodetype = ntwtspWorktimestamp;
    r.user_nr = user;
    r.itemdate = TDateTime(day);
    r.fromtime = TDateTime(day + 8.0 / 24);
    // An empty go key also leaves the till time unset, so key and time agree on the pair being
    // open.
    r.tilltime = go.isEmpty() ? TDateTime() : TDateTime(day + 12.0 / 24);
    r.worktimestamp_from_Nr = kCome;
    r.worktimestamp_till_Nr = go;
    r.stampmode = wtsmWorktime;
    return r;
}

} // namespace

TEST(WTPairEdit, OnlyComeGoAndCommentOfAnAllowedPairOpenAnEditor)
{
    TWTPairEditEnv env;
    env.editright = true;
    env.currentuser_nr = kMe;
    env.today = TDateTime(kToday);
    // Captured by reference below, so each case can close another day without replacing the
    // callback. Zero closes none, because the pairs lie on days 46090 and 46091.
    double closedDay = 0;
    // DateOf drops the time of day, so a day matches whether the rule passes midnight or the come
    // time.
    env.dayclosed = [&](const QString &, TDateTime day) { return DateOf(day).days() == closedDay; };

    TWorktimestampPairRec own = pairOf(kMe, kToday - 1);
    TWorktimestampPairRec other = pairOf(kOther, kToday - 1);
    // The pause, virtual and group records are copies of the editable own pair with a single field
    // changed, so a differing result comes from that field.
    TWorktimestampPairRec pause = own;
    pause.stampmode = wtsmPause;
    TWorktimestampPairRec openPast = pairOf(kMe, kToday - 1, QString());
    TWorktimestampPairRec openToday = pairOf(kMe, kToday, QString());
    // Unlike openPast, this pair has a non-empty till key although its till time is unset. Its go
    // cell must stay shut, while the go of the past open pair opens.
    openToday.worktimestamp_till_Nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    TWorktimestampPairRec virtualCome = own;
    virtualCome.isvirtual_from = true;
    TWorktimestampPairRec virtualGo = own;
    virtualGo.isvirtual_till = true;
    TWorktimestampPairRec group = own;
    group.Nodetype = ntwtspMasterGroup;

    struct Case {
        const char *what;
        const TWorktimestampPairRec *rec;
        bool readonly, editright, othersright;
        double closed;
        bool come, go, comment;
    };
    // The refusing rows leave the other conditions favourable. The closed day, for example, is
    // tested on an own pair with both rights granted, so the closed day alone can shut the cells.
    const Case cases[] = {
        {"own pair", &own, false, true, false, 0, true, true, true},
        {"read-only list", &own, true, true, false, 0, false, false, false},
        {"no edit right", &own, false, false, true, 0, false, false, false},
        {"another's pair without the change right", &other, false, true, false, 0, false, false, false},
        {"another's pair with the change right", &other, false, true, true, 0, true, true, true},
        {"a pause keeps its comment", &pause, false, true, false, 0, true, true, false},
        {"an open pair of a past day", &openPast, false, true, false, 0, true, true, true},
        {"an open pair of today", &openToday, false, true, false, 0, true, false, true},
        {"a virtual come", &virtualCome, false, true, false, 0, false, true, true},
        {"a virtual go", &virtualGo, false, true, false, 0, true, false, true},
        {"a closed day", &own, false, true, true, kToday - 1, false, false, false},
        {"a group row", &group, false, true, true, 0, false, false, false},
        {"no record", nullptr, false, true, true, 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The environment is shared by all cases, so the three flags and the closed day are set
        // anew on each turn; otherwise a case would inherit them from the one before.
        env.readonly = c.readonly;
        env.editright = c.editright;
        env.changeothersright = c.othersright;
        closedDay = c.closed;
        EXPECT_EQ(WTPairCellEditable(c.rec, wtwtspFromTime, env), c.come);
        EXPECT_EQ(WTPairCellEditable(c.rec, wtwtspTillTime, env), c.go);
        EXPECT_EQ(WTPairCellEditable(c.rec, wtwtspComment, env), c.comment);
        // No other column ever opens.
        for (int column : {int(wtwtspDate), int(wtwtspDuration), int(wtwtspStampMode), int(wtwtspManualEntry),
                           int(wtwtspUsername), int(wtwtspWorkplace), int(wtwtspStampDevice)})
            EXPECT_FALSE(WTPairCellEditable(c.rec, column, env)) << column;
    }
}

TEST(WTPairEdit, CellTimesAreTimesOfDayOnly)
{
    struct Case {
        const char *text;
        bool ok;
        int seconds;
    };
    // Blanks around the text and a one-digit hour are accepted, and 23:59:59 is the last valid
    // second, 86399. A bare hour, 24:00, minute 60 and a date before the time are refused.
    const Case cases[] = {
        {"07:45", true, 7 * 3600 + 45 * 60}, {"7:45", true, 7 * 3600 + 45 * 60},
        {" 23:59:59 ", true, 86399},         {"00:00", true, 0},
        {"24:00", false, 0},                 {"12:60", false, 0},
        {"abc", false, 0},                   {"", false, 0},
        {"09.03.2026 08:00", false, 0},      {"8", false, 0},
    };
    for (const Case &c : cases) {
        TDateTime t;
        EXPECT_EQ(WTParseCellTime(QString::fromUtf8(c.text), t), c.ok) << c.text;
        // The parsed value is compared on success alone; for refused texts the seconds column is
        // just a filler.
        if (c.ok) {
            // The time is a fraction of a day: 07:45 is about 0.3229, times 86400 gives 27900
            // seconds. Rounding removes the floating-point remainder.
            EXPECT_EQ(qRound64(t.days() * 86400), c.seconds) << c.text;
        }
    }
}

} // namespace kl::test
