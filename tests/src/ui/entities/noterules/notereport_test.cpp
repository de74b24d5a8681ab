// The printed notes list's table and groups without a database: which
// notes print (the selected ones from two on), the cut texts, the creation
// order, the creator of a group, the columns with and without category
// grouping, and the day and month groups by calendar units.

#include "notereport.h"

#include "kl_qstringprint.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Builds note records and node vectors in memory, hands them to the print functions and compares
// the rows, columns, keys and captions that come back. The helpers make the input and reduce rows
// to their subjects, so one list comparison checks choice and order together. Nodes carry plain
// pointers to their record and their group, so a test keeps its records alive and in place while
// it calls KLNotesPrintRows. The tests share no state.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return TDateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::systemTimeZone()));
}

TNoteRec noteRec(int n, TDateTime created)
{
    // noteRec(4, ...) gets a key ending in 000000000004 and the subject "Notiz 4". Project and
    // main project get the same name, which the text test needs when it expects an empty main
    // project.
    TNoteRec r;
    r.Nodetype = ntnNote;
    r.note_nr = u"{95B50000-0000-4000-8000-%1}"_s.arg(n, 12, 10, QLatin1Char('0'));
    r.subject = u"Notiz %1"_s.arg(n);
    r.date_created = created;
    r.creatorname = u"Dora Decker"_s;
    r.projectname = r.mainprojectname = u"Wartung"_s;
    return r;
}

QStringList subjects(const std::vector<TKLNotePrintRow> &rows)
{
    QStringList out;
    for (const TKLNotePrintRow &r : rows)
        out << r.subject;
    return out;
}

TEST(NoteReport, TwoSelectedNotesPrintAloneOneSelectedPrintsAll)
{
    std::vector<TNoteRec> recs;
    // Note 1 falls on 9 March and note 5 on 5 March, so the tree's order is the reverse of the
    // creation order and a missing sort shows in the result.
    for (int n = 1; n <= 5; ++n)
        recs.push_back(noteRec(n, at(2024, 3, 10 - n)));
    TNoteRec group;
    group.Nodetype = ntnCategory;
    group.groupbytext = u"Rot"_s;
    // The third case selects two nodes but one note: the group does not count towards the two, so
    // all five print.
    const struct {
        const char *what;
        QList<int> selected;   // 0: the group node
        TqvKLTreeNotesGroupBy groupBy;
        QStringList printed;
    } cases[] = {
        {"two of five", {2, 4}, klgbnNone, {u"Notiz 4"_s, u"Notiz 2"_s}},
        {"one", {3}, klgbnNone, {u"Notiz 5"_s, u"Notiz 4"_s, u"Notiz 3"_s, u"Notiz 2"_s, u"Notiz 1"_s}},
        {"the group and one note", {0, 3}, klgbnNone,
         {u"Notiz 5"_s, u"Notiz 4"_s, u"Notiz 3"_s, u"Notiz 2"_s, u"Notiz 1"_s}},
        {"by day: the days ascending, the tree's order within one", {}, klgbnDate,
         {u"Notiz 5"_s, u"Notiz 4"_s, u"Notiz 3"_s, u"Notiz 2"_s, u"Notiz 1"_s}},
        {"by month: the tree's order", {}, klgbnMonth,
         {u"Notiz 1"_s, u"Notiz 2"_s, u"Notiz 3"_s, u"Notiz 4"_s, u"Notiz 5"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // recs is complete before the first address is taken, since a later push_back could move
        // the records the nodes point to.
        std::vector<TKLNotePrintNode> nodes{{&group, nullptr, c.selected.contains(0)}};
        for (int n = 1; n <= 5; ++n)
            nodes.push_back({&recs[size_t(n - 1)], &group, c.selected.contains(n)});
        EXPECT_EQ(subjects(KLNotesPrintRows(nodes, c.groupBy, {})), c.printed);
    }
    EXPECT_TRUE(KLNotesPrintRows({{&group, nullptr, true}}, klgbnNone, {}).empty());
    // one day: 10:00 before 08:00 as the list has them (by category)
    TNoteRec late = noteRec(6, at(2024, 3, 12, 10)), early = noteRec(7, at(2024, 3, 12, 8)),
             before = noteRec(8, at(2024, 3, 11, 23));
    // Notiz 8 is of 11 March and comes first; within 12 March the list's 10:00 stays ahead of
    // 08:00.
    EXPECT_EQ(subjects(KLNotesPrintRows({{&late, nullptr, false}, {&early, nullptr, false}, {&before, nullptr, false}},
                                        klgbnDate, {})),
              (QStringList{u"Notiz 8"_s, u"Notiz 6"_s, u"Notiz 7"_s}));
    // Ungrouped, the full time decides: 11 March 23:00, then 08:00 and 10:00 of 12 March.
    EXPECT_EQ(subjects(KLNotesPrintRows({{&late, nullptr, false}, {&early, nullptr, false}, {&before, nullptr, false}},
                                        klgbnNone, {})),
              (QStringList{u"Notiz 8"_s, u"Notiz 7"_s, u"Notiz 6"_s}));
}

TEST(NoteReport, TextsAreCutToTheirFieldsAndTheCreatorComesFromItsGroup)
{
    TNoteRec note = noteRec(1, at(2024, 3, 12, 8));
    note.text = QString(250, u'a') + u'b';
    // With no name in the note itself, it has to come from the third argument or from the parent
    // node.
    note.creatorname.clear();
    TNoteRec creator;
    creator.Nodetype = ntnCreator;
    creator.creatorname = u"Emil Ebert"_s;
    creator.creator_nr = u"{95B00000-0000-4000-8000-000000000002}"_s;

    std::vector<TKLNotePrintRow> rows = KLNotesPrintRows({{&note, nullptr, false}}, klgbnNone, u"Dora Decker"_s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, QString(200, u'a'));
    EXPECT_EQ(rows[0].creatorname, u"Dora Decker"_s);
    EXPECT_TRUE(rows[0].mainprojectname.isEmpty());   // the same as the project
    // The third argument is empty now, so name and number can come from the creator node alone.
    rows = KLNotesPrintRows({{&creator, nullptr, false}, {&note, &creator, false}}, klgbnCreator, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].creatorname, u"Emil Ebert"_s);
    EXPECT_EQ(rows[0].creator_nr, creator.creator_nr);
    EXPECT_EQ(KLNotePrintFieldWidth(u"todosubject"_s), 300);
}

TEST(NoteReport, TheCategoryColumnPrintsOnlyWithoutCategoryGrouping)
{
    const QList<int> visible{klncDate, klncSubject, klncText, klncCategory, klncCreator};
    const auto captions = [](const QList<TKLNotePrintColumn> &columns) {
        QStringList out;
        for (const TKLNotePrintColumn &c : columns)
            out << c.caption;
        return out;
    };
    // Five visible columns give three captions: the text has none of its own, the subject's column
    // being marked mainText, and the category drops out.
    EXPECT_EQ(captions(KLNotesPrintColumns(visible, true)), (QStringList{u"Datum"_s, u"Betreff"_s, u"Ersteller"_s}));
    const QList<TKLNotePrintColumn> columns = KLNotesPrintColumns(visible, false);
    EXPECT_EQ(captions(columns), (QStringList{u"Datum"_s, u"Betreff"_s, u"Kategorie"_s, u"Ersteller"_s}));
    EXPECT_TRUE(columns[1].mainText);
    EXPECT_TRUE(columns[2].categoryMark);
    EXPECT_DOUBLE_EQ(columns[2].widthCm, 4.0);
}

TEST(NoteReport, DaysAndMonthsGroupByCalendarUnits)
{
    // The second pair lies one minute apart yet on two days; the third has the same month in two
    // years.
    const struct {
        TqvKLTreeNotesGroupBy groupBy;
        TDateTime a, b;
        bool sameGroup;
        QString captionA;
    } cases[] = {
        {klgbnDate, at(2024, 3, 12, 8), at(2024, 3, 12, 10), true, u"12.03.2024"_s},
        {klgbnDate, at(2024, 3, 12, 23, 59), at(2024, 3, 13, 0), false, u"12.03.2024"_s},
        {klgbnMonth, at(2023, 3, 5), at(2024, 3, 5), false, u"März 2023"_s},
        {klgbnMonth, at(2024, 3, 1), at(2024, 3, 31, 23), true, u"März 2024"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.captionA.toStdString());
        TKLNotePrintRow a, b;
        a.date_created = c.a;
        b.date_created = c.b;
        // The keys are compared with each other and not with fixed values, so their format may
        // change as long as equal units give equal keys.
        EXPECT_EQ(KLNotesPrintGroupKey(a, c.groupBy) == KLNotesPrintGroupKey(b, c.groupBy), c.sameGroup);
        EXPECT_EQ(KLNotesPrintGroupCaption(a, c.groupBy, {}), c.captionA);
    }
    TKLNotePrintRow none;
    none.notecategory_nr = QString::fromUtf16(KLNoteNoneKey);
    // A name is set on purpose: the caption has to follow the key and ignore it.
    none.categoryname = u"egal"_s;
    EXPECT_EQ(KLNotesPrintCategoryCaption(none), u"< ohne Kategorie >"_s);
    EXPECT_EQ(KLNotesPrintGroupCaption(none, klgbnContactname, {}), u"< Ohne Gesprächspartner >"_s);
    EXPECT_EQ(KLNotesPrintGroupCaption(none, klgbnProject, {}), u"< Ohne Projekt >"_s);
}

TEST(NoteReport, TheOptionsOfferANewPagePerGroupOnlyWhileGrouped)
{
    TKLReportOptions o = KLNotesReportOptions(u"Standard"_s, false);
    EXPECT_EQ(o.reporttitle, u"Notizen"_s);
    EXPECT_TRUE(o.arrOptionalParameter[0].isEmpty());
    EXPECT_EQ(o.arrOptionalParameter[1], u"Kunden-/Projektfarben drucken"_s);
    EXPECT_TRUE(KLNotesPrintColors(o));
    // Ungrouped, the first option has no caption, and a value set for it must still not start new
    // pages.
    o.arrOptionalParameterValue[0] = true;
    EXPECT_FALSE(KLNotesNewPagePerGroup(o));
    // The new options replace the old ones as a whole, so the value set above is gone and the
    // default counts.
    o = KLNotesReportOptions(u"Standard"_s, true);
    EXPECT_EQ(o.arrOptionalParameter[0], u"Neue Seite pro Gruppe anfangen"_s);
    EXPECT_FALSE(KLNotesNewPagePerGroup(o));
}

} // namespace
} // namespace kl::test
