// The project picker's list on every test server (the database of
// projects_testdb.h): the filters the picker hands its list before a read
// (the deleted projects to restore, newest deletion first; the client as
// master; the opener's condition; the user's assigned projects) read the
// projects they name, and the project-type filter lists the live active
// types by name.

#include "projects_testdb.h"

#include "projectpickerrules.h"

namespace kl::test {
namespace {

class ProjectPickerListDb : public ProjectsDbTest {
protected:
    // The list's filter as the picker sets it up for the options and its filters.
    static TKLProjectsFilter pickerFilter(TKLPickerProjectDisplayOptions options, const TKLProjectPickerFilters &in)
    {
        const TKLProjectPickerList list = KLProjectPickerList(options);
        TKLProjectsFilter f;
        f.OptionsExt = list.options;
        f.Displaymode = list.displaymode;
        if (list.sortColumn >= 0) {
            f.SortColumn = TqvKLTreeProjectsHeaderColumn(list.sortColumn);
            f.SortDescending = list.sortDescending;
        }
        KLApplyProjectPickerFilters(f, in);
        return f;
    }

    static TKLProjectPickerFilters everyState()
    {
        TKLProjectPickerFilters in;
        in.state = klpsFilterAll;
        return in;
    }
};

TEST_F(ProjectPickerListDb, RestoringReadsTheDeletedProjectsOnlyNewestDeletionFirst)
{
    exec(QStringLiteral("update projects set storniert = ?, storniertvon_nr = ? where project_nr = ?"),
         {localAt(2024, 3, 10), kPrAnna, kBeta});
    EXPECT_EQ(keysOf(pickerFilter({dopShowStornierteProjectsOnly}, everyState()), anna()),
              (QStringList{kBeta, kGeloescht}));
}

TEST_F(ProjectPickerListDb, TheClientTheOpenersConditionAndTheUserNarrowTheList)
{
    TKLProjectPickerFilters bau = everyState();
    bau.client_nr = kPrBau;
    EXPECT_EQ(keysOf(pickerFilter({dopFilterByClient}, bau), anna()), (QStringList{kAlphaBau, kAlphaCo, kONeil}));

    TKLProjectPickerFilters active = everyState();
    active.filterSQL = QStringLiteral(" p.state = 0 ");
    EXPECT_EQ(keysOf(pickerFilter({dopFilterByClient}, active), anna()), QStringList{kAlphaBau});

    // with assignments the user filter reads the user's projects: Anna holds "Alpha Bau" and "Beta"
    TKLProjectsSession assigned = anna();
    assigned.useProjectAssignments = true;
    TKLProjectPickerFilters annasOfBau = bau;
    annasOfBau.user_nr = kPrAnna;
    EXPECT_EQ(keysOf(pickerFilter({dopFilterByClient}, annasOfBau), assigned), QStringList{kAlphaBau});
}

TEST_F(ProjectPickerListDb, TheTypeFilterListsTheLiveActiveTypesByName)
{
    const QString types = QStringLiteral(
        "insert into projecttypes (projecttype_nr, typename, icon, active, storniert) values (?, ?, 0, ?, ?)");
    exec(types, {QStringLiteral("{79000000-0000-4000-8000-0000000000C1}"), QStringLiteral("Zuletzt"), 1, QVariant()});
    exec(types, {QStringLiteral("{79000000-0000-4000-8000-0000000000C2}"), QStringLiteral("Anfang"), 1, QVariant()});
    exec(types, {QStringLiteral("{79000000-0000-4000-8000-0000000000C3}"), QStringLiteral("Inaktiv"), 0, QVariant()});
    exec(types, {QStringLiteral("{79000000-0000-4000-8000-0000000000C4}"), QStringLiteral("Gelöscht"), 1,
                 localAt(2024, 3, 1)});
    QStringList names;
    const auto q = KLDBOpenSQL(KLProjectPickerTypeComboSQL().join(u'\n'), false, main);
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("typename")).AsString();
    EXPECT_GE(names.indexOf(QStringLiteral("Anfang")), 0);
    EXPECT_LT(names.indexOf(QStringLiteral("Anfang")), names.indexOf(QStringLiteral("Zuletzt")));
    EXPECT_FALSE(names.contains(QStringLiteral("Inaktiv")));
    EXPECT_FALSE(names.contains(QStringLiteral("Gelöscht")));
}

} // namespace
} // namespace kl::test
