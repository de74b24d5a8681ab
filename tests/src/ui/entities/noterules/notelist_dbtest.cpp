// The notes list's statement and grouping on every test server (the
// database of notelist_testdb.h): the searches match literally, the filters
// narrow the list together, the masters, each grouping's order under a
// master or a search, and the one pass that groups the rows the statement
// sorted.

#include "notelist_testdb.h"

#include "kl_clock.h"

#include <QHash>

#include <algorithm>

namespace kl::test {
namespace {

class NoteListDb : public NoteListDbTest {
protected:
    // The steps of a grouped read, each as its depth in dots and its caption
    // (group and category nodes) or subject (notes).
    QStringList stepsOf(TKLNoteListFilter f)
    {
        const std::vector<TKLNoteListStep> steps = KLNoteListSteps(rowsOf(f), f.GroupBy, f.GroupByCategory, {});
        QHash<int, int> depth;
        QStringList out;
        for (const TKLNoteListStep &s : steps) {
            const int d = s.parent < 0 ? 0 : depth.value(s.parent) + 1;
            depth.insert(s.handle, d);
            out << QString(d, u'.') + (s.rec.Nodetype == ntnNote ? s.rec.subject : u'[' + s.rec.groupbytext + u']');
        }
        // the tree sorts the notes of a node by the header afterwards: runs of
        // notes compare sorted
        for (qsizetype i = 0; i < out.size();) {
            qsizetype j = i;
            while (j < out.size() && !out.at(j).contains(u'[') && out.at(j).count(u'.') == out.at(i).count(u'.'))
                ++j;
            if (j > i + 1)
                std::sort(out.begin() + i, out.begin() + j);
            i = j > i ? j : i + 1;
        }
        return out;
    }
};

TEST_F(NoteListDb, SearchesMatchTheirTextLiterally)
{
    struct Case {
        const char *what;
        QString subject, text;
        QStringList found;
    };
    const Case cases[] = {
        {"quote", QStringLiteral("O'Neil"), QString(), {QStringLiteral("Anruf O'Neil")}},
        {"lower case quote", QStringLiteral("o'neil"), QString(), {QStringLiteral("Anruf O'Neil")}},
        {"percent", QStringLiteral("50%"), QString(), {QStringLiteral("50% Rabatt")}},
        {"underscore", QStringLiteral("a_b"), QString(), {QStringLiteral("a_b")}},
        {"escape character", QStringLiteral("!"), QString(), {}},
        {"backslash quote in the text", QString(), QStringLiteral("\\'"), {QStringLiteral("50% Rabatt")}},
        {"backslash alone", QString(), QStringLiteral("\\"), {QStringLiteral("50% Rabatt")}},
        {"either search", QStringLiteral("a_b"), QStringLiteral("Lieferung"),
         {QStringLiteral("500 Stück"), QStringLiteral("a_b")}},
    };
    for (const Case &c : cases) {
        TKLNoteListFilter f = allNotes();
        f.FilterSubject = c.subject;
        f.FilterText = c.text;
        EXPECT_EQ(subjectsOf(f), c.found) << c.what;
    }
    // the text search changes no other condition: with a master client it stays within it
    TKLNoteListFilter f = allNotes();
    f.MasterClient_Nr = kNlBeta;
    f.FilterText = QStringLiteral("\\'");
    EXPECT_TRUE(subjectsOf(f).isEmpty());
}

TEST_F(NoteListDb, FiltersAndMastersNarrowTheList)
{
    const QString all = QStringLiteral("50% Rabatt|500 Stück|Anruf O'Neil|a_b|axb");
    struct Case {
        const char *what;
        std::function<void(TKLNoteListFilter &)> set;
        QString found;
    };
    const Case cases[] = {
        {"nothing", [](TKLNoteListFilter &) {}, all},
        {"creator and category", [](TKLNoteListFilter &f) {
             f.FilterUser_Nr = kNlEmil;
             f.FilterNoteCategory_Nr = kNlAngebot;
         }, QStringLiteral("a_b")},
        {"two categories", [](TKLNoteListFilter &f) { f.FilterNoteCategory_Nr = kNlAngebot + u';' + kNlWichtig; },
         QStringLiteral("500 Stück|Anruf O'Neil|a_b|axb")},
        {"unknown category", [](TKLNoteListFilter &f) { f.FilterNoteCategory_Nr = nlKey(9, 9); }, QString()},
        {"no key in the list", [](TKLNoteListFilter &f) { f.FilterNoteCategory_Nr = QStringLiteral("x';--;{zz}"); }, all},
        {"client", [](TKLNoteListFilter &f) { f.MasterClient_Nr = kNlAlpha1; },
         QStringLiteral("50% Rabatt|500 Stück|Anruf O'Neil")},
        // a master that is no key narrows to nothing instead of widening
        {"client that is no key", [](TKLNoteListFilter &f) { f.MasterClient_Nr = QStringLiteral("' or 1=1 --"); },
         QString()},
        {"main project with subprojects", [](TKLNoteListFilter &f) { f.MasterParentProject_Nr = kNlNeubau; },
         QStringLiteral("a_b")},
        {"project", [](TKLNoteListFilter &f) { f.MasterProject_Nr = kNlService; }, QStringLiteral("500 Stück")},
        {"task", [](TKLNoteListFilter &f) { f.MasterTodo_Nr = kNlTask; }, QStringLiteral("Abnahme")},
        {"task notes shown", [](TKLNoteListFilter &f) {
             f.MasterClient_Nr = kNlAlpha1;
             f.OptionsExt.include(kloenShowTaskNotes);
         }, QStringLiteral("50% Rabatt|500 Stück|Abnahme|Anruf O'Neil")},
        {"this month", [](TKLNoteListFilter &f) { f.FilterDate = klfdDateThisMonth; },
         QStringLiteral("50% Rabatt|500 Stück|Anruf O'Neil|a_b")},
        {"user defined days", [](TKLNoteListFilter &f) {
             f.FilterDate = klfdDateUserdefined;
             f.FilterDateFrom = EncodeDate(2024, 3, 13);
             f.FilterDateTill = EncodeDate(2024, 3, 13);
         }, QStringLiteral("500 Stück|a_b")},
        {"archived projects only", [](TKLNoteListFilter &f) { f.OptionsExt.include(kloenShowArchivedProjectsOnly); },
         QString()},
    };
    for (const Case &c : cases) {
        TKLNoteListFilter f = allNotes();
        c.set(f);
        EXPECT_EQ(subjectsOf(f).join(u'|'), c.found) << c.what;
    }
    // one note of the list by its key; a key that is no GUID reads nothing
    EXPECT_EQ(rowsOf(allNotes(), kNlNote(3)).size(), 1u);
    EXPECT_TRUE(rowsOf(allNotes(), QStringLiteral("' or ''='")).empty());
    EXPECT_TRUE(rowsOf(allNotes(), kNlNote(6)).empty());
}

// A note typed as rich text shows its text in the list's cell and hint and
// in what the printed list reads, never the RTF; a plain note stays as typed.
TEST_F(NoteListDb, ANoteTypedAsRichTextShowsItsText)
{
    exec(QStringLiteral("update notes set text = ? where note_nr = ?"),
         {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Plan {\\b fertig}\\par\r\n}"), kNlNote(4)});
    const std::vector<TKLNoteListRow> rows = rowsOf(allNotes());
    QHash<QString, QString> shown;
    for (const TKLNoteListRow &r : rows) {
        shown.insert(r.rec.subject, KLNoteListCellText(r.rec, klncText, {}));
        EXPECT_FALSE(KLNoteListHint(r.rec, klncSubject, r.rec.subject).contains(QStringLiteral("rtf")))
            << r.rec.subject.toStdString();
        EXPECT_FALSE(r.rec.text.contains(QStringLiteral("rtf"))) << r.rec.subject.toStdString();
    }
    EXPECT_EQ(shown.value(QStringLiteral("a_b")), QStringLiteral("Plan fertig"));
    EXPECT_EQ(shown.value(QStringLiteral("Anruf O'Neil")), QStringLiteral("Rückruf erbeten"));
}

TEST_F(NoteListDb, RowsGroupInOnePass)
{
    struct Case {
        const char *what;
        TqvKLTreeNotesGroupBy groupBy;
        bool byCategory;
        QStringList steps;
    };
    const Case cases[] = {
        // the none-category's note stays at the root beside the category nodes
        {"categories only", klgbnNone, true,
         {QStringLiteral("50% Rabatt"), QStringLiteral("[Angebot]"), QStringLiteral(".Anruf O'Neil"),
          QStringLiteral(".a_b"), QStringLiteral("[Wichtig]"), QStringLiteral(".500 Stück"), QStringLiteral(".axb")}},
        // Service follows its main project's rows; Technik's main project has no rows
        {"projects", klgbnProject, false,
         {QStringLiteral("[Alpha GmbH]"), QStringLiteral(".axb"), QStringLiteral("[Alpha GmbH » [P-1] Montage]"),
          QStringLiteral(".50% Rabatt"), QStringLiteral(".Anruf O'Neil"),
          QStringLiteral(".[Alpha GmbH » [P-1] Montage » [P-1.1] Service]"), QStringLiteral("..500 Stück"),
          QStringLiteral("[Beta AG » [P-2] Neubau » [P-2.1] Technik]"), QStringLiteral(".a_b")}},
        // the two clients of one name form one group
        {"clients", klgbnClient, false,
         {QStringLiteral("[Alpha GmbH]"), QStringLiteral(".50% Rabatt"), QStringLiteral(".500 Stück"),
          QStringLiteral(".Anruf O'Neil"), QStringLiteral(".axb"), QStringLiteral("[Beta AG]"), QStringLiteral(".a_b")}},
        // a day's categories by name, whatever the time of their notes (each once a day)
        {"days with categories", klgbnDate, true,
         {QStringLiteral("[14.03.2023]"), QStringLiteral(".[Wichtig]"), QStringLiteral("..axb"),
          QStringLiteral("[12.03.2024]"), QStringLiteral(".50% Rabatt"), QStringLiteral(".[Angebot]"),
          QStringLiteral("..Anruf O'Neil"), QStringLiteral("[13.03.2024]"), QStringLiteral(".[Angebot]"),
          QStringLiteral("..a_b"), QStringLiteral(".[Wichtig]"), QStringLiteral("..500 Stück")}},
        {"months", klgbnMonth, false,
         {QStringLiteral("[März 2023]"), QStringLiteral(".axb"), QStringLiteral("[März 2024]"),
          QStringLiteral(".50% Rabatt"), QStringLiteral(".500 Stück"), QStringLiteral(".Anruf O'Neil"),
          QStringLiteral(".a_b")}},
    };
    for (const Case &c : cases) {
        TKLNoteListFilter f = allNotes();
        f.GroupBy = c.groupBy;
        f.GroupByCategory = c.byCategory;
        EXPECT_EQ(stepsOf(f), c.steps) << c.what;
    }
}

// What the tree reads for each grouping with a master, a search, a category
// filter or one note's key: the notes in the statement's order.
TEST_F(NoteListDb, EveryGroupingReadsTheNotesOfItsMasterInItsOrder)
{
    using Set = std::function<void(TKLNoteListFilter &)>;
    const auto client = [](TqvKLTreeNotesGroupBy g, bool byCategory = false) {
        return Set([=](TKLNoteListFilter &f) {
            f.MasterClient_Nr = kNlAlpha1;
            f.GroupBy = g;
            f.GroupByCategory = byCategory;
        });
    };
    const auto categories = [](TqvKLTreeNotesGroupBy g, const QString &cats) {
        return Set([=](TKLNoteListFilter &f) {
            f.MasterClient_Nr = kNlAlpha1;
            f.GroupBy = g;
            f.FilterNoteCategory_Nr = cats;
        });
    };
    // Alpha GmbH (101) has N1 "Anruf O'Neil" (Dora, Angebot, 12.03. 08:00), N2 "50% Rabatt" (Dora, none,
    // 12.03. 10:00) and N3 "500 Stück" (Emil, Wichtig, 13.03.); its task note N7 stays out
    const QString alpha = QStringLiteral("Anruf O'Neil|50% Rabatt|500 Stück");
    struct Case {
        const char *what;
        Set set;
        QString key;
        QString found;
    };
    const Case cases[] = {
        {"client: none", client(klgbnNone), {}, alpha},
        {"client: projects", client(klgbnProject), {}, alpha},
        {"client: clients", client(klgbnClient), {}, alpha},
        {"client: creators", client(klgbnCreator), {}, alpha},
        {"client: months", client(klgbnMonth), {}, alpha},
        {"client: days", client(klgbnDate), {}, alpha},
        // a day's notes by category name: the none-category's name sorts first
        {"client: days with categories", client(klgbnDate, true), {}, QStringLiteral("50% Rabatt|Anruf O'Neil|500 Stück")},
        {"client: categories", client(klgbnNone, true), {}, QStringLiteral("50% Rabatt|Anruf O'Neil|500 Stück")},
        {"client: one category", categories(klgbnNone, kNlAngebot), {}, QStringLiteral("Anruf O'Neil")},
        {"client: one category by months", categories(klgbnMonth, kNlAngebot), {}, QStringLiteral("Anruf O'Neil")},
        {"client: two categories", categories(klgbnNone, kNlAngebot + u';' + kNlWichtig), {},
         QStringLiteral("Anruf O'Neil|500 Stück")},
        {"client: subject or text by categories", [](TKLNoteListFilter &f) {
             f.MasterClient_Nr = kNlAlpha1;
             f.GroupByCategory = true;
             f.FilterSubject = QStringLiteral("rabatt");
             f.FilterText = QStringLiteral("Lieferung");
         }, {}, QStringLiteral("50% Rabatt|500 Stück")},
        {"main project by categories", [](TKLNoteListFilter &f) {
             f.MasterParentProject_Nr = kNlMontage;
             f.GroupByCategory = true;
         }, {}, QStringLiteral("50% Rabatt|Anruf O'Neil|500 Stück")},
        {"no master: creators", [](TKLNoteListFilter &f) { f.GroupBy = klgbnCreator; }, {},
         QStringLiteral("axb|Anruf O'Neil|50% Rabatt|500 Stück|a_b")},
        {"no master: text by days with categories", [](TKLNoteListFilter &f) {
             f.GroupBy = klgbnDate;
             f.GroupByCategory = true;
             f.FilterText = QStringLiteral("e");
         }, {}, QStringLiteral("50% Rabatt|Anruf O'Neil|500 Stück")},
        // one note read again keeps the master and the grouping's order
        {"key: none", client(klgbnNone), kNlNote(3), QStringLiteral("500 Stück")},
        {"key: projects", client(klgbnProject), kNlNote(3), QStringLiteral("500 Stück")},
        {"key: clients", client(klgbnClient), kNlNote(3), QStringLiteral("500 Stück")},
        {"key: creators", client(klgbnCreator), kNlNote(3), QStringLiteral("500 Stück")},
        {"key: days", client(klgbnDate), kNlNote(1), QStringLiteral("Anruf O'Neil")},
        {"key of another client", client(klgbnNone), kNlNote(4), QString()},
    };
    for (const Case &c : cases) {
        TKLNoteListFilter f = allNotes();
        c.set(f);
        QStringList read;
        for (const TKLNoteListRow &r : rowsOf(f, c.key))
            read << r.rec.subject;
        EXPECT_EQ(read.join(u'|'), c.found) << c.what;
    }
}

} // namespace
} // namespace kl::test
