// The columns of the task list: what a new list offers, the 31 header
// columns with their captions and first visibility, the columns the rights
// take away after the settings were read, the column chooser, the user-field
// captions and what a shown or hidden column asks of the list.

#include "kl_qstringprint.h"
#include "taskscolumns.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Every right of the columns, several users.
TKLTodosEnv allTodoRights()
{
    // singleUser is not set and the caption list stays empty; the tests rely on the default
    // meaning several users. Each test takes away from this copy the right it is about.
    TKLTodosEnv env;
    env.startTasks = env.viewEstimates = env.durationsVisible = true;
    return env;
}

// Position and index are the same, which the caption loop of the header test checks.
TKLTodoHeaderColumn headerColumn(const QList<TKLTodoHeaderColumn> &columns, int position)
{
    return columns.at(position);
}

TEST(TodoColumnsAvailable, ANewListOffersItsColumnsByInstallationAndStartRight)
{
    // These nine columns are offered everywhere, and the further cases only add to them.
    const TqvKLTreeTodoColumns base{kltcCategory, kltcTodoNumber, kltcDoneDate, kltcDueDate, kltcDate,
                                    kltcPriority, kltcSubject,    kltcProjectname, kltcTextformat};
    TKLTodosEnv single;
    single.singleUser = true;
    EXPECT_TRUE(KLTodoDefaultColumnsAvailable(single) == base);

    // Several users add the five columns about people and progress.
    TqvKLTreeTodoColumns multi = base;
    for (TqvKLTreeTodoColumn c : {kltcUser, kltcCreator, kltcTaskstate, kltcProgress, kltcInCharge})
        multi.include(c);
    TKLTodosEnv several;
    EXPECT_TRUE(KLTodoDefaultColumnsAvailable(several) == multi);
    // The start right adds the start/stop column and nothing else.
    several.startTasks = true;
    multi.include(kltcActions);
    EXPECT_TRUE(KLTodoDefaultColumnsAvailable(several) == multi);
}

TEST(TodoHeader, ThirtyOneColumnsWithTheirCaptionsWidthsAndPictures)
{
    const QList<TKLTodoHeaderColumn> h =
        KLTodoHeaderColumns(TqvKLTreeTodoColumns::all(), {kloeMultiLine}, false, allTodoRights());
    // Has to stop the test, because the loop below reads up to index 30.
    ASSERT_EQ(h.size(), 31);
    // The place in this list is the column position used as a bare number in later tests: 6 and 7
    // are "Bearbeiter" and "Ersteller", 13 to 15 the three durations, 30 is "Start/Stopp".
    const QStringList captions{
        QStringLiteral("Kategorie"),   QStringLiteral("ID"),          QStringLiteral("Erledigt am"),
        QStringLiteral("Fällig am"),   QStringLiteral("Erledigen ab"), QStringLiteral("Erstellt am"),
        QStringLiteral("Bearbeiter"),  QStringLiteral("Ersteller"),   QStringLiteral("Status"),
        QStringLiteral("Bemerkung"),   QStringLiteral("Fortschritt"), QStringLiteral("Priorität"),
        QStringLiteral("Betreff"),     QStringLiteral("Geschätzt"),   QStringLiteral("Benötigt"),
        QStringLiteral("Verbleibend"), QStringLiteral("Text"),        QStringLiteral("Projektname"),
        QStringLiteral("Aufgabenpaket"), QStringLiteral("Letzte Änderung"), QStringLiteral("Notizen"),
        QStringLiteral("Anhänge"),     QStringLiteral("Benutzerdefiniert 1"), QStringLiteral("Benutzerdefiniert 2"),
        QStringLiteral("Benutzerdefiniert 3"), QStringLiteral("Benutzerdefiniert 4"),
        QStringLiteral("Benutzerdefiniert 5"), QStringLiteral("Format"), QStringLiteral("Verantwortlicher"),
        QStringLiteral("Aufgabentyp"), QStringLiteral("Start/Stopp")};
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(h[i].caption, captions[i]) << i;
        EXPECT_EQ(int(h[i].position), i);
    }
    const struct {
        int position, width, minWidth, maxWidth, image;
        Qt::Alignment alignment;
    } cases[] = {
        {todocol::vtcTodoNumber, 60, 40, -1, -1, Qt::AlignLeft},
        {todocol::vtcTaskstate, 24, 24, -1, 2, Qt::AlignLeft},
        {todocol::vtcPriority, 20, 20, -1, 105, Qt::AlignLeft},
        {todocol::vtcSubject, 200, 100, 800, -1, Qt::AlignLeft},
        {todocol::vtcMinutesEstimated, 65, 20, 100, -1, Qt::AlignRight},
        {todocol::vtcNoteCount, 24, 20, -1, 42, Qt::AlignHCenter},
        {todocol::vtcAttachmentCount, 24, 20, -1, 239, Qt::AlignHCenter},
        {todocol::vtcTextformat, 100, 100, -1, -1, Qt::AlignLeft},   // the minimum raises the width
        {todocol::vtcTodotype, 100, 100, -1, -1, Qt::AlignLeft},
        {todocol::vtcActions, 24, 24, -1, 278, Qt::AlignLeft},
    };
    for (const auto &c : cases) {
        const TKLTodoHeaderColumn col = headerColumn(h, c.position);
        EXPECT_EQ(col.width, c.width) << c.position;
        EXPECT_EQ(col.minWidth, c.minWidth) << c.position;
        EXPECT_EQ(col.maxWidth, c.maxWidth) << c.position;
        EXPECT_EQ(col.imageIndex, c.image) << c.position;
        // Tests for a shared flag and not for equality, so a column may carry a vertical alignment
        // as well.
        EXPECT_TRUE(col.alignment & c.alignment) << c.position;
    }
    // The subject and the text may take the focus; the project name stands for a column that may
    // not.
    EXPECT_TRUE(h[todocol::vtcSubject].allowFocus);
    EXPECT_TRUE(h[todocol::vtcText].allowFocus);
    EXPECT_FALSE(h[todocol::vtcProject].allowFocus);
}

TEST(TodoHeader, AColumnShowsWhenOfferedAndItsOwnRuleHolds)
{
    TKLTodosEnv env = allTodoRights();
    // Three lines for five user fields cover a plain caption, one marked with an underscore and an
    // empty one; the fourth field has no line at all.
    env.userfieldCaptions = {QStringLiteral("Kostenstelle"), QStringLiteral("_Alt"), QString()};
    // All columns checked below except the category are offered, so where one of them is hidden
    // its own rule has done it.
    const TqvKLTreeTodoColumns offered{kltcSubject,      kltcMinutesNeeded, kltcMinutesLeft,  kltcTodoGroup,
                                       kltcUserDefined1, kltcUserDefined2,  kltcUserDefined3, kltcUserDefined4,
                                       kltcActions};
    QList<TKLTodoHeaderColumn> h = KLTodoHeaderColumns(offered, {}, false, env);
    EXPECT_TRUE(h[todocol::vtcSubject].visible);
    EXPECT_FALSE(h[todocol::vtcCategory].visible);       // not offered
    EXPECT_TRUE(h[todocol::vtcMinutesNeeded].visible);
    EXPECT_TRUE(h[todocol::vtcMinutesLeft].visible);
    EXPECT_FALSE(h[todocol::vtcTodoGroup].visible);      // the task list has no packages
    EXPECT_TRUE(h[todocol::vtcActions].visible);
    EXPECT_EQ(h[todocol::vtcUserdefined1].caption, QStringLiteral("Kostenstelle"));
    EXPECT_TRUE(h[todocol::vtcUserdefined1].visible);
    // The underscore is a mark and not part of the caption: it is cut off, and the column stays
    // hidden although it is offered.
    EXPECT_EQ(h[todocol::vtcUserdefined2].caption, QStringLiteral("Alt"));
    EXPECT_FALSE(h[todocol::vtcUserdefined2].visible);   // marked not shown
    EXPECT_EQ(h[todocol::vtcUserdefined3].caption, QStringLiteral("Benutzerdefiniert 3"));
    EXPECT_EQ(h[todocol::vtcUserdefined4].caption, QStringLiteral("Benutzerdefiniert 4"));
    EXPECT_FALSE(h[todocol::vtcUserdefined4].visible);   // no line: not shown

    // The remaining time is worked out from the needed time, so it goes with the durations
    // although the estimates may still be seen.
    env.durationsVisible = false;
    env.startTasks = false;
    h = KLTodoHeaderColumns(offered, {}, false, env);
    EXPECT_FALSE(h[todocol::vtcMinutesNeeded].visible);
    EXPECT_FALSE(h[todocol::vtcMinutesLeft].visible);
    EXPECT_FALSE(h[todocol::vtcActions].visible);
    // The third argument alone brings the package column back; the offered columns are the same.
    EXPECT_TRUE(KLTodoHeaderColumns(offered, {}, true, allTodoRights())[todocol::vtcTodoGroup].visible);
}

// The right is asked for in four places: the default columns, the header, the narrowing of stored
// settings and the column chooser. All four must agree, or the column could come back through one
// of them.
TEST(TodoStartStopColumn, WithoutTheStartRightNeitherShownNorKeptNorOffered)
{
    TKLTodosEnv env = allTodoRights();
    env.startTasks = false;
    EXPECT_FALSE(KLTodoDefaultColumnsAvailable(env).contains(kltcActions));
    EXPECT_FALSE(KLTodoHeaderColumns(TqvKLTreeTodoColumns::all(), {}, false, env)[todocol::vtcActions].visible);
    // KLNarrowTodoColumns changes the set passed to it and returns the header columns it hid. The
    // two sets have different element types, so both are checked.
    TqvKLTreeTodoColumns available = TqvKLTreeTodoColumns::all();
    const TqvKLTreeTodoHeaderColumns hidden = KLNarrowTodoColumns(available, {}, env);
    EXPECT_FALSE(available.contains(kltcActions));
    EXPECT_TRUE(hidden.contains(todocol::vtcActions));
    EXPECT_EQ(KLTodoColumnChooserItem(todocol::vtcActions, QStringLiteral("Start/Stopp"), {}, false, env),
              kltciHidden);
    // with the right, but starting switched off for the list
    const TqvKLTreeTodoOptionsExt noStart{kloeDisableTodoStart};
    EXPECT_EQ(KLTodoColumnChooserItem(todocol::vtcActions, QStringLiteral("Start/Stopp"), noStart, false,
                                      allTodoRights()),
              kltciHidden);
    EXPECT_EQ(KLTodoColumnChooserItem(todocol::vtcActions, QStringLiteral("Start/Stopp"), {}, false, allTodoRights()),
              kltciNormal);
}

TEST(TodoNarrowing, RightsAndTheInstallationTakeTheirColumnsAway)
{
    // Each case changes one thing in a full set of rights. Column 15, the remaining time, needs
    // both the estimates and the durations and so stands in both rows: 13 and 15 go without
    // estimates, 14 and 15 without durations.
    const struct {
        const char *what;
        void (*change)(TKLTodosEnv &);
        QList<int> hidden;
    } cases[] = {
        {"everything", [](TKLTodosEnv &) {}, {}},
        {"single user", [](TKLTodosEnv &e) { e.singleUser = true; }, {6, 7}},
        {"no estimates", [](TKLTodosEnv &e) { e.viewEstimates = false; }, {13, 15}},
        {"no durations", [](TKLTodosEnv &e) { e.durationsVisible = false; }, {14, 15}},
        {"no start", [](TKLTodosEnv &e) { e.startTasks = false; }, {30}},
    };
    for (const auto &c : cases) {
        // A new environment and a full column set for each case, so that no case inherits what an
        // earlier one took away.
        TKLTodosEnv env = allTodoRights();
        c.change(env);
        TqvKLTreeTodoColumns available = TqvKLTreeTodoColumns::all();
        const TqvKLTreeTodoHeaderColumns hidden = KLNarrowTodoColumns(available, {}, env);
        QList<int> got;
        // The result is compared as a list, so the expected positions must stand in the order
        // members() gives, which is ascending here.
        for (TqvKLTreeTodoHeaderColumn h : hidden.members())
            got << int(h);
        EXPECT_EQ(got, c.hidden) << c.what;
        // Maps each header position back to its column to show that it was also taken out of the
        // offered set, not only reported as hidden.
        for (int h : c.hidden)
            EXPECT_FALSE(available.contains(KLTodoColumnOfHeader(TqvKLTreeTodoHeaderColumn(h)))) << c.what;
    }
}

TEST(TodoColumnChooser, TheRulesInTheirOrder)
{
    // Each environment lacks just one thing, so a hidden column in a row can be put down to one
    // rule.
    TKLTodosEnv single = allTodoRights();
    single.singleUser = true;
    TKLTodosEnv noEstimates = allTodoRights();
    noEstimates.viewEstimates = false;
    TKLTodosEnv noDurations = allTodoRights();
    noDurations.durationsVisible = false;
    const QString any = QStringLiteral("X");
    // The subject is disabled in both lists, so it is shown in the chooser but cannot be switched.
    // The template list turns some answers round: the package column becomes normal, while the due
    // date and the needed time are hidden even with all rights. A user field with an empty caption
    // is hidden.
    const struct {
        int position;
        bool templateList;
        TKLTodosEnv env;
        QString caption;
        TKLTodoChooserItem item;
    } cases[] = {
        {todocol::vtcSubject, false, allTodoRights(), any, kltciDisabled},
        {todocol::vtcSubject, true, allTodoRights(), any, kltciDisabled},
        {todocol::vtcUser, false, single, any, kltciHidden},
        {todocol::vtcCreator, false, single, any, kltciHidden},
        {todocol::vtcUser, false, allTodoRights(), any, kltciNormal},
        {todocol::vtcTodoGroup, false, allTodoRights(), any, kltciHidden},
        {todocol::vtcTodoGroup, true, allTodoRights(), any, kltciNormal},
        {todocol::vtcDateDue, true, allTodoRights(), any, kltciHidden},
        {todocol::vtcMinutesNeeded, true, allTodoRights(), any, kltciHidden},
        {todocol::vtcInCharge, true, allTodoRights(), any, kltciNormal},
        {todocol::vtcText, true, allTodoRights(), any, kltciNormal},
        {todocol::vtcMinutesEstimated, false, noEstimates, any, kltciHidden},
        {todocol::vtcMinutesLeft, false, noEstimates, any, kltciHidden},
        {todocol::vtcMinutesNeeded, false, noEstimates, any, kltciNormal},
        {todocol::vtcMinutesNeeded, false, noDurations, any, kltciHidden},
        {todocol::vtcMinutesLeft, false, noDurations, any, kltciHidden},
        {todocol::vtcMinutesEstimated, false, noDurations, any, kltciNormal},
        {todocol::vtcUserdefined1, false, allTodoRights(), QString(), kltciHidden},
        {todocol::vtcUserdefined1, false, allTodoRights(), any, kltciNormal},
    };
    // The rows have no names, so a failure prints the position and the list kind. Rows that differ
    // only in rights or caption print the same text and must be told apart by the expected value.
    for (const auto &c : cases)
        EXPECT_EQ(KLTodoColumnChooserItem(c.position, c.caption, {}, c.templateList, c.env), c.item)
            << c.position << " " << c.templateList;
}

// Fields are counted from 1, so field 1 reads the first line. An empty line gives the default
// caption with the field's number, and a leading underscore is cut off and hides the field. Field
// 5 lies beyond the three lines: it gets the default caption and is not shown, without reading
// past the end.
TEST(TodoUserfields, ACaptionLineOrTheDefaultCaption)
{
    const QStringList captions{QStringLiteral("Kostenstelle"), QString(), QStringLiteral("_Ablage")};
    EXPECT_EQ(KLTodoUserfield(captions, 1).caption, QStringLiteral("Kostenstelle"));
    EXPECT_TRUE(KLTodoUserfield(captions, 1).shown);
    EXPECT_EQ(KLTodoUserfield(captions, 2).caption, QStringLiteral("Benutzerdefiniert 2"));
    EXPECT_EQ(KLTodoUserfield(captions, 3).caption, QStringLiteral("Ablage"));
    EXPECT_FALSE(KLTodoUserfield(captions, 3).shown);
    EXPECT_EQ(KLTodoUserfield(captions, 5).caption, QStringLiteral("Benutzerdefiniert 5"));
    EXPECT_FALSE(KLTodoUserfield(captions, 5).shown);
}

// The two special columns are 16 and 30. The text is not part of what was read before, so showing
// it needs a new read.
TEST(TodoColumnChange, TheTextReadsAgainTheStartStopShowsTheStatusOthersMakeTheSums)
{
    EXPECT_EQ(KLTodoColumnChangeReaction(todocol::vtcText), kltccReread);
    EXPECT_EQ(KLTodoColumnChangeReaction(todocol::vtcActions), kltccDisplayStatus);
    // A sample from the first column to the last but one, with the durations 13 to 15 among them;
    // all of them only make the sums again.
    for (int p : {0, 12, 13, 14, 15, 22, 29})
        EXPECT_EQ(KLTodoColumnChangeReaction(p), kltccRecalcSums) << p;
}

// The due date is missing even with all rights, in line with the chooser, which hides it in a
// template list.
TEST(TodoTemplateColumns, TheTemplateListOffersItsOwnColumns)
{
    TKLTodosEnv env = allTodoRights();
    TqvKLTreeTodoColumns c = KLTodoTemplateColumnsAvailable(env);
    EXPECT_TRUE(c.contains(kltcTodoGroup));
    EXPECT_TRUE(c.contains(kltcUser));
    EXPECT_FALSE(c.contains(kltcDueDate));
    // The set is returned by value, so it has to be asked for again after the change. Only the
    // user column depends on the installation here; the subject stays.
    env.singleUser = true;
    c = KLTodoTemplateColumnsAvailable(env);
    EXPECT_FALSE(c.contains(kltcUser));
    EXPECT_TRUE(c.contains(kltcSubject));
}

} // namespace
} // namespace kl::test
