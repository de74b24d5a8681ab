// The notes list's rules without a database: the grouping caption, the cell
// texts, the compare of the date column, the corner mark and counts, the
// header's columns, the filter test, and one note added to groups a tree
// holds already.

#include "notelistnodes.h"
#include "notelistquery.h"

#include "kl_qstringprint.h"
#include "kl_sysutils.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The category part comes first and the grouping second, joined by a slash: klgbnMonth with
// categories gives "Kategorie/Monat". Either part alone stands without the slash, and no grouping
// at all gives an empty text.
TEST(NoteListRules, GroupByCaptions)
{
    struct Case {
        TqvKLTreeNotesGroupBy groupBy;
        bool byCategory;
        const char *caption;
    };
    const Case cases[] = {{klgbnNone, false, ""},          {klgbnNone, true, "Kategorie"},
                          {klgbnCreator, false, "Mitarbeiter"}, {klgbnContactname, true, "Kategorie/Gesprächspartner"},
                          {klgbnDate, false, "Datum"},     {klgbnClient, false, "Kunde"},
                          {klgbnProject, false, "Projekt"}, {klgbnTodo, false, "Aufgabe"},
                          {klgbnMonth, true, "Kategorie/Monat"}};
    // The expected captions are UTF-8 bytes, so fromUtf8 has to decode them or the umlaut in
    // "Gesprächspartner" would not compare equal.
    for (const Case &c : cases)
        EXPECT_EQ(KLNoteListGroupByText(c.groupBy, c.byCategory), QString::fromUtf8(c.caption)) << int(c.groupBy);
}

// Starts from a note that has a subject, a text and a time but neither contact nor category. The
// further notes are copies with one field changed, so a different result comes from that field
// alone.
TEST(NoteListRules, CellTextsCompareAndMarks)
{
    TNoteRec note;
    note.Nodetype = ntnNote;
    note.subject = QStringLiteral("Anruf");
    note.text = QStringLiteral("Zeile 1\r\nZeile 2");
    note.date_created = EncodeDateTime(2024, 3, 12, 8, 5, 0);
    TNoteRec midnight = note;
    // Midnight counts as a day without a time: the cell shows "12.03.2024", not "12.03.2024
    // 00:00".
    midnight.date_created = EncodeDate(2024, 3, 12);
    TNoteRec group;
    group.Nodetype = ntnDate;
    group.groupby = QStringLiteral("20240312");
    group.groupbytext = QStringLiteral("12.03.2024");
    struct Case {
        const TNoteRec *rec;
        int column, firstVisible;
        const char *text;
    };
    // The pair \r\n turns into a single dot, and a note's missing contact or category yields a
    // blank, not an empty text. The last two cases differ only in the first visible column: the
    // group's caption appears under the subject once that column is the first one, otherwise the
    // cell stays empty.
    const Case cases[] = {
        {&note, klncDate, 0, "12.03.2024 08:05"}, {&midnight, klncDate, 0, "12.03.2024"},
        {&note, klncText, 0, "Zeile 1.Zeile 2"},  {&note, klncContactname, 0, " "},
        {&note, klncCategory, 0, " "},            {&group, klncDate, 0, "12.03.2024"},
        {&group, klncSubject, 0, ""},             {&group, klncSubject, klncSubject, "12.03.2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLNoteListCellText(*c.rec, c.column, {c.firstVisible}), QString::fromUtf8(c.text)) << c.column;
    // notes 23 hours apart on two calendar days compare equal by date; a day apart they do not
    TNoteRec late = note, next = note, later = note;
    // 00:30 and 23:30 both fall on 12.03., so the compare has to ignore the time of day. The third
    // note, 13.03. 08:06, lies 24 hours and one minute after the first one's 08:05.
    late.date_created = EncodeDateTime(2024, 3, 12, 0, 30, 0);
    next.date_created = EncodeDateTime(2024, 3, 12, 23, 30, 0);
    later.date_created = EncodeDateTime(2024, 3, 13, 8, 6, 0);
    EXPECT_EQ(KLNoteListCompare(late, next, klncDate), 0);
    EXPECT_LT(KLNoteListCompare(note, later, klncDate), 0);
    // These two differ in their date only, so a compare by category must give 0 and not fall back
    // on the date.
    EXPECT_EQ(KLNoteListCompare(note, later, klncCategory), 0);
    // the mark of a hidden text, the counts of groups only
    EXPECT_TRUE(KLNoteListShowsCornerMark(note, false));
    EXPECT_FALSE(KLNoteListShowsCornerMark(note, true));
    // The mark needs a text as well as the false argument: the same call that marked the note
    // above gives no mark once the text is cleared.
    TNoteRec empty = note;
    empty.text.clear();
    EXPECT_FALSE(KLNoteListShowsCornerMark(empty, false));
    EXPECT_EQ(KLNoteListStaticText(group, 3), QStringLiteral("(3)"));
    // A count of zero gives an empty text, not "(0)", and a category node shows no count even with
    // two notes.
    EXPECT_EQ(KLNoteListStaticText(group, 0), QString());
    TNoteRec category;
    category.Nodetype = ntnCategory;
    EXPECT_EQ(KLNoteListStaticText(category, 2), QString());
    EXPECT_EQ(KLNoteListDateColumnWidth(klgbnNone, false), 100);
    EXPECT_EQ(KLNoteListDateColumnWidth(klgbnMonth, false), 160);
}

TEST(NoteListRules, HeaderColumnsAndFilters)
{
    // A superset of the default columns, so a column missing from the second expectation below was
    // withheld by the other arguments and not by the set.
    const TqvKLTreeNotesColumns all = KLNoteListDefaultColumns() + TqvKLTreeNotesColumns{klncCategory, klncObjectname};
    // Joins the captions in the order of the specs, so the expectations check the column order
    // together with the visibility.
    const auto shown = [](const std::vector<TKLNoteListColumnSpec> &columns) {
        QStringList out;
        for (const TKLNoteListColumnSpec &c : columns)
            if (c.shown)
                out << c.caption;
        return out.join(u',');
    };
    EXPECT_EQ(shown(KLNoteListColumns(KLNoteListDefaultColumns(), false, klobjClient)),
              QStringLiteral("Datum,Ersteller,Gesprächspartner,Betreff,Text"));
    // Ersteller and Gesprächspartner drop out here although the set still contains them, as the
    // expectation above shows for the defaults.
    EXPECT_EQ(shown(KLNoteListColumns(all, true, klobjProject)), QStringLiteral("Datum,Betreff,Text,Kategorie,Verknüpfung"));
    EXPECT_FALSE(KLNoteListColumnOffered(klncContactname, klobjTodo));
    EXPECT_TRUE(KLNoteListColumnOffered(klncContactname, klobjAll));
    struct Case {
        const char *what;
        std::function<void(TKLNoteListFilter &)> set;
        bool filtered;
    };
    // A start date counts as a filter even while FilterDate keeps its default. Categories and
    // creators leave the result false whatever text they hold.
    const Case cases[] = {
        {"nothing", [](TKLNoteListFilter &) {}, false},
        {"subject", [](TKLNoteListFilter &f) { f.FilterSubject = QStringLiteral("a"); }, true},
        {"text", [](TKLNoteListFilter &f) { f.FilterText = QStringLiteral("a"); }, true},
        {"date", [](TKLNoteListFilter &f) { f.FilterDate = klfdDateToday; }, true},
        {"from", [](TKLNoteListFilter &f) { f.FilterDateFrom = EncodeDate(2024, 3, 1); }, true},
        {"categories do not count", [](TKLNoteListFilter &f) { f.FilterNoteCategory_Nr = QStringLiteral("{x}"); }, false},
        {"creators do not count", [](TKLNoteListFilter &f) { f.FilterUser_Nr = QStringLiteral("{x}"); }, false},
    };
    for (const Case &c : cases) {
        TKLNoteListFilter f;
        c.set(f);
        EXPECT_EQ(KLNoteListHasFilter(f), c.filtered) << c.what;
    }
}

// Adds the same row to three states of a tree. Negative parents are nodes from outside the steps,
// positive ones are handles given out during the call, so the expected texts show which nodes were
// reused and which were created.
TEST(NoteListRules, OneNoteJoinsTheGroupsATreeHolds)
{
    TKLNoteListRow row;
    row.rec.Nodetype = ntnNote;
    row.rec.note_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000001}");
    row.rec.notecategory_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000002}");
    row.rec.categoryname = QStringLiteral("Angebot");
    row.rec.creator_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000003}");
    // The leading blank and dots do not reach the caption: the new group is expected as "Dora
    // Decker".
    row.creatornameRaw = QStringLiteral(" ..Dora Decker");
    struct Case {
        const char *what;
        bool groupKnown, categoryKnown;
        QStringList steps;    // parent:kind of each step
    };
    // With nothing known, the group takes handle 1 under -1, the category takes 2 under 1, and the
    // note hangs under 2. With the group known, the category takes handle 1 under -2 and the note
    // follows under 1.
    const Case cases[] = {
        {"both there", true, true, {QStringLiteral("-3:note")}},
        {"group there", true, false, {QStringLiteral("-2:category"), QStringLiteral("1:note")}},
        {"neither", false, false,
         {QStringLiteral("-1:group Dora Decker"), QStringLiteral("1:category"), QStringLiteral("2:note")}},
    };
    for (const Case &c : cases) {
        TKLNoteGroupingContext context;
        // New nodes are numbered from here, which the parents 1 and 2 in the expected steps rely
        // on.
        context.nextHandle = 1;
        if (c.groupKnown) {
            context.groupNode = -2;
            // The key comes from the same row and grouping as the call below, so the row is
            // recognised as belonging to node -2. A different key would stand for another group.
            context.lastGroupKey = KLNoteListGroupKey(row, klgbnCreator);
        }
        if (c.categoryKnown) {
            // Node, name and flag are set together: they describe one category node, the one the
            // note is expected to join directly as "-3:note".
            context.categoryNode = -3;
            context.lastCategory = row.rec.categoryname;
            context.categoryKnown = true;
        }
        std::vector<TKLNoteListStep> steps;
        KLNoteListAddRow(row, klgbnCreator, true, {}, context, steps);
        QStringList out;
        for (const TKLNoteListStep &s : steps)
            out << QStringLiteral("%1:%2").arg(s.parent).arg(s.rec.Nodetype == ntnNote       ? QStringLiteral("note")
                                                             : s.rec.Nodetype == ntnCategory ? QStringLiteral("category")
                                                                                             : QStringLiteral("group ") + s.rec.groupbytext);
        EXPECT_EQ(out, c.steps) << c.what;
    }
}

} // namespace
} // namespace kl::test
