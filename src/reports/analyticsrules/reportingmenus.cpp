// The command numbers of both reporting trees, the commands they offer and
// enable, their toolbars and the menus held as data.
#include "reportingmenus.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "states.h"
#include "userfieldcaptions.h"

#include <algorithm>

namespace kl {

namespace {

using A = TKLReportingAction;
using T = TKLReportingTree;
using Item = TKLTreeMenuItem;
namespace r = reportingrights;

// One row ties a command number to an action and, where several commands share that action, to the
// value telling them apart. Sum-up by main project in the time tree, for example, is number 59
// with SumUp and 1. A value of -1 means the row has none to tell.
struct CommandRow {
    int number;
    A action;
    int value;
};

// The group-by value of the user-field entry (the data gives the field).
constexpr int kUserfieldValue = -2;

// The time-entry tree's commands in ordinal order.
constexpr CommandRow kTimesCommands[] = {
    {0, A::NewTimestamp, -1}, {1, A::Print, -1}, {2, A::Refresh, -1}, {3, A::CollapseAll, -1},
    {4, A::ExpandAll, -1}, {5, A::Invoice, -1}, {6, A::ExportToExcel, -1}, {7, A::ChartDropDown, -1},
    {8, A::ChartOff, -1}, {9, A::ChartTime, -1}, {10, A::ChartMoney, -1}, {11, A::ChartLegendToggle, -1},
    {12, A::Chart3DToggle, -1}, {13, A::RoundNone, -1}, {14, A::RoundTimestamp, -1}, {15, A::RoundMoney, -1},
    {16, A::RoundToggle, -1}, {17, A::OpenClient, -1}, {18, A::OpenProject, -1}, {19, A::OpenUser, -1},
    {20, A::OpenTodo, -1}, {21, A::OpenWorkgroup, -1}, {22, A::InvoiceClient, -1}, {23, A::InvoiceProject, -1},
    {24, A::GroupByProjecttypeOn, -1}, {25, A::GroupByProjecttypeOff, -1}, {26, A::GroupByDropDown, -1},
    {27, A::GroupBy, 0}, {28, A::GroupBy, 3}, {29, A::NoEffect, -1}, {30, A::NoEffect, -1}, {31, A::GroupBy, 5},
    {32, A::GroupBy, 8}, {33, A::GroupBy, 6}, {34, A::GroupBy, 7}, {35, A::GroupBy, 1}, {36, A::GroupBy, 9},
    {37, A::GroupBy, 4}, {38, A::GroupBy, 10}, {39, A::GroupBy, 2}, {40, A::GroupBy, 11}, {41, A::GroupBy, 14},
    {42, A::GroupBy, 12}, {43, A::GroupBy, kUserfieldValue}, {44, A::GroupBy, 15}, {45, A::GroupBy, 16},
    {46, A::GroupBy, 13}, {47, A::OptionsDropDown, -1}, {48, A::OptionClientNumbers, -1},
    {49, A::OptionProjectNumbers, -1}, {50, A::OptionSeparateItems, -1}, {51, A::OptionDecimal, -1},
    {52, A::OptionColorsGroupBy, -1}, {53, A::OptionColorsSumBy, -1}, {54, A::SumUpDropDown, -1},
    {55, A::NoEffect, -1}, {56, A::SumUp, 4}, {57, A::SumUp, 9}, {58, A::SumUp, 0}, {59, A::SumUp, 1},
    {60, A::SumUp, 2}, {61, A::SumUp, 3}, {62, A::SumUp, 6}, {63, A::SumUp, 5}, {64, A::SumUp, 7},
    {65, A::SumUp, 8}, {66, A::SumUp, 10}, {67, A::SumUp, 11}, {68, A::SumUp, 12}, {69, A::SumUp, 13},
    {70, A::SumUp, 14}, {71, A::SumUp, 15}, {72, A::SumUp, 16}, {73, A::SumUp, 17}, {74, A::DateDropDown, -1},
    {75, A::Date, klfdDateAll}, {76, A::Date, klfdDateToday}, {77, A::Date, klfdDateYesterday},
    {78, A::Date, klfdDateThisWeek}, {79, A::Date, klfdDateLastWeek}, {80, A::Date, klfdDateThisMonth},
    {81, A::Date, klfdDateLastMonth}, {82, A::Date, klfdDateThisYear}, {83, A::Date, klfdDateLastYear},
    {84, A::Date, klfdDateUserdefined}, {85, A::CurrencyDropDown, -1}, {86, A::Currency, -1},
    {87, A::StateDropDown, -1}, {88, A::State, -1}, {89, A::ProjecttypeDropDown, -1}, {90, A::Projecttype, -1},
    {91, A::AccountModeDropDown, -1}, {92, A::AccountMode, -1}, {93, A::TimestampStateDropDown, -1},
    {94, A::TimestampState, -1}, {95, A::BookingArchiveDropDown, -1}, {96, A::BookingArchive, -1},
};

// The project tree's commands in ordinal order.
constexpr CommandRow kProjectCommands[] = {
    {0, A::NewTimestamp, -1}, {1, A::Print, -1}, {2, A::Refresh, -1}, {3, A::CollapseAll, -1},
    {4, A::ExpandAll, -1}, {5, A::Invoice, -1}, {6, A::ExportToExcel, -1}, {7, A::ChartDropDown, -1},
    {8, A::ChartOff, -1}, {9, A::ChartTime, -1}, {10, A::ChartMoney, -1}, {11, A::ChartLegendToggle, -1},
    {12, A::Chart3DToggle, -1}, {13, A::RoundNone, -1}, {14, A::RoundTimestamp, -1}, {15, A::RoundMoney, -1},
    {16, A::RoundToggle, -1}, {17, A::OpenClient, -1}, {18, A::OpenProject, -1}, {19, A::OpenUser, -1},
    {20, A::GroupByDropDown, -1}, {21, A::GroupBy, 0}, {22, A::GroupBy, 1}, {23, A::GroupBy, 2},
    {24, A::GroupBy, 3}, {25, A::GroupBy, 6}, {26, A::GroupBy, 4}, {27, A::GroupBy, 5},
    {28, A::GroupBy, kUserfieldValue}, {29, A::GroupBy, 7}, {30, A::GroupBy, 8}, {31, A::OptionsDropDown, -1},
    {32, A::OptionClientNumbers, -1}, {33, A::OptionProjectNumbers, -1}, {34, A::OptionDecimal, -1},
    {35, A::OptionEstimateOfTask, -1}, {36, A::OptionColorsGroupBy, -1}, {37, A::OptionColorsSumBy, -1},
    {38, A::SumUpDropDown, -1}, {39, A::SumUp, 0}, {40, A::SumUp, 1}, {41, A::SumUp, 2}, {42, A::SumUp, 4},
    {43, A::SumUp, 5}, {44, A::InvoiceClient, -1}, {45, A::InvoiceProject, -1}, {46, A::DateDropDown, -1},
    {47, A::Date, klfdDateAll}, {48, A::Date, klfdDateToday}, {49, A::Date, klfdDateYesterday},
    {50, A::Date, klfdDateThisWeek}, {51, A::Date, klfdDateLastWeek}, {52, A::Date, klfdDateThisMonth},
    {53, A::Date, klfdDateLastMonth}, {54, A::Date, klfdDateThisQuarter}, {55, A::Date, klfdDateLastQuarter},
    {56, A::Date, klfdDateThisYear}, {57, A::Date, klfdDateLastYear}, {58, A::Date, klfdDateUserdefined},
    {59, A::StateDropDown, -1}, {60, A::State, -1}, {61, A::CurrencyDropDown, -1}, {62, A::Currency, -1},
    {63, A::ProjecttypeDropDown, -1}, {64, A::Projecttype, -1}, {65, A::AccountModeDropDown, -1},
    {66, A::AccountMode, -1}, {67, A::TimestampStateDropDown, -1}, {68, A::TimestampState, -1},
    {69, A::BookingArchiveDropDown, -1}, {70, A::BookingArchive, -1},
};

// Evaluated while compiling, so a row inserted without renumbering those after it stops the build.
// KLReportingCommandMeaning reads a row by using the command number as the array index, which is
// right only as long as every number equals its position.
template <size_t N>
constexpr bool numberedInOrder(const CommandRow (&rows)[N])
{
    // The row numbers are compared with 0, 1, 2 and so on. A duplicate, a gap or two swapped rows
    // all end in a mismatch at the first row that is out of place.
    for (size_t i = 0; i < N; ++i)
        if (rows[i].number != int(i))
            return false;
    return true;
}
// The length is pinned beside the order because dropping or adding rows at the end would leave the
// numbering intact. The valid commands of this tree are 0 to 96; rows 29, 30 and 55 do nothing but
// must stay, since they hold their numbers' places.
static_assert(numberedInOrder(kTimesCommands) && std::size(kTimesCommands) == 97);
// The two tables agree only in their first rows. Number 20 opens a task in the time tree but is
// the group-by drop-down here, so a command number means nothing without its tree.
static_assert(numberedInOrder(kProjectCommands) && std::size(kProjectCommands) == 71);

// Returns the table as a half-open range, the second pointer being one past the last row. Both
// tables are static constants, so the pointers stay valid for the life of the program.
std::pair<const CommandRow *, const CommandRow *> commandsOf(T tree)
{
    if (tree == T::Times)
        return {std::begin(kTimesCommands), std::end(kTimesCommands)};
    return {std::begin(kProjectCommands), std::end(kProjectCommands)};
}

// The sum-up and group-by ordinals the menus and rules look at, per tree.
struct Ordinals {
    // These are values of sumUpMode, not command numbers. Client is 0, main project 1 and project
    // 2 in both trees, while task and user exist for the time tree alone.
    int sumClient, sumMainProject, sumProject, sumTodo, sumUser; // -1: the tree has none
    int userfieldBase;                                            // group-by of user field n is base + n
    int groupByLast;
};
// The values are given by position, in the order the struct declares its fields, so reordering the
// fields without these two lists would silently mix them up. With a base of 16 the time tree's
// user fields 1 to 10 are group-by 17 to 26; with a base of 8 the project tree's are 9 to 18.
Ordinals ordinalsOf(T tree)
{
    if (tree == T::Times)
        return {0, 1, 2, 3, 9, 16, 26};
    return {0, 1, 2, -1, -1, 8, 18};
}

// Without a value this finds the first row of the action, which is what the actions with a single
// row need. Actions such as GroupBy, SumUp and Date must pass their value to reach the right row.
int cmd(const TKLReportingMenuLook &l, A action, int value = -1) { return KLReportingCommandNumber(l.tree, action, value); }

Item entry(const TKLReportingMenuLook &l, const QString &caption, A action, int value = -1, int image = -1,
           const QString &data = QString())
{
    // The number is looked up once and used both as the entry's command and for the enabled test,
    // so a menu entry is greyed by the same rule that KLReportingCheckEnabled gives to other
    // callers. Whether the entry is shown at all is decided by the caller.
    const int number = cmd(l, action, value);
    return KLTreeMenuEntry(caption, number, image, data, KLReportingCheckEnabled(l, number));
}

// A checked entry is the menu's default and shows bold.
Item checked(Item item, bool on, int radioGroup = 0, bool boldWhenOn = true)
{
    // A radioGroup of 0 is used for entries that are switched independently; entries that exclude
    // each other share a number above 0. The mark is computed from the current settings each time
    // a menu is built, and nothing here changes a setting.
    item.checked = on;
    item.bold = on && boldWhenOn;
    item.radioGroup = radioGroup;
    return item;
}

// A separator can be added hidden, which lets a caller state its condition in one place instead of
// wrapping the call in an if.
Item separator(bool visible = true) { return KLTreeMenuShown(KLTreeMenuSeparator(), visible); }

// The test for a negative ordinal makes a level the tree lacks never match, even if sumUpMode
// itself were -1. Callers can therefore ask for the task or user level in either tree.
bool sumUpIs(const TKLReportingMenuLook &l, int ordinal) { return ordinal >= 0 && l.sumUpMode == ordinal; }

// The module and the right are both needed. The group-by and sum-up menus of both trees ask this
// one function, so work areas and work steps appear in all of them or in none.
bool workareasOffered(const TKLReportingMenuLook &l) { return l.moduleWorkareas && l.holds(r::WorkareasView); }
bool pricegroupsOffered(const TKLReportingMenuLook &l) { return l.pricetablesActive && l.holds(r::PricegroupsView); }

// The project user fields whose caption is set and shown, with their number.
std::vector<std::pair<int, QString>> shownUserfields(const TKLReportingMenuLook &l)
{
    std::vector<std::pair<int, QString>> fields;
    // Field numbers start at 1, not 0, and are kept with the caption because skipped fields would
    // otherwise shift the rest: if only fields 2 and 5 are shown, the result is (2, ...), (5,
    // ...). Caption and visibility are declared inside the loop so that nothing carries over from
    // the field before.
    for (int n = 1; n <= 10; ++n) {
        QString caption;
        bool visible = true;
        KLGetUserfieldCaptionEx(l.userfieldCaptions, n, caption, visible);
        if (!caption.isEmpty() && visible)
            fields.emplace_back(n, caption);
    }
    return fields;
}

// All user fields share one command, and the entry's data text says which field was chosen. Field
// 3 in the time tree gives command 43 with data "3" and is checked when groupBy is 16 + 3 = 19; in
// the project tree it is command 28 and groupBy 11.
void appendUserfields(const TKLReportingMenuLook &l, TKLTreeMenu &m)
{
    const auto fields = shownUserfields(l);
    // The separator is hidden when no field is shown, so the menu does not end in a line with
    // nothing below it.
    m.push_back(separator(!fields.empty()));
    const int base = ordinalsOf(l.tree).userfieldBase;
    for (const auto &[n, caption] : fields)
        m.push_back(checked(entry(l, caption, A::GroupBy, kUserfieldValue, -1, QString::number(n)),
                            l.groupBy == base + n, 2));
}

// Builds the list from rights, modules and modes; the number given to each entry is the group-by
// ordinal, which follows no order in the menu. Since the entry for the current ordinal is left out
// when its condition fails, the menu can come back with no entry checked.
TKLTreeMenu timesGroupByMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    // The entry's command is found through the ordinal: 5 for the employee leads to command 31.
    // Radio group 2 spans the whole menu, user fields included, because only one grouping applies
    // at a time.
    const auto by = [&](const char *caption, int value) {
        m.push_back(checked(entry(l, QString::fromUtf8(caption), A::GroupBy, value), l.groupBy == value, 2));
    };
    by("Keine", 0);
    m.push_back(separator());
    // The size is remembered to see whether the staff and workgroup entries added anything. For a
    // single user with workgroups off they do not, and a second separator would directly follow
    // the first.
    const size_t before = m.size();
    if (!l.singleUser) {
        by("Mitarbeiter", 5);
        by("Verantwortlicher", 13);
    }
    if (l.workgroupMode != klwmOff)
        by("Hauptarbeitsgruppe", 10);
    if (m.size() != before)
        m.push_back(separator());
    if (l.moduleClients)
        by("Kunde", 1);
    by("Hauptprojekt", 2);
    by("Projekt", 3);
    // Grouping by task needs the module as well as the right to view tasks, whereas the client
    // entry above asks for its module only.
    if (l.moduleTodo && l.holds(r::TodosView))
        by("Aufgabe", 4);
    by("Währung", 9);
    m.push_back(separator());
    by("Kalenderwoche", 8);
    by("Monat/Jahr", 6);
    by("Jahr", 7);
    m.push_back(separator());
    if (l.holds(r::ActivitiesView))
        by("Tätigkeit", 11);
    if (pricegroupsOffered(l))
        by("Preisgruppe", 12);
    by("Ort", 14);
    if (workareasOffered(l)) {
        m.push_back(separator());
        by("Arbeitsbereich", 15);
        by("Arbeitsgang", 16);
    }
    appendUserfields(l, m);
    return m;
}

// The ordinals are this tree's own and must not be copied from the time tree. Project is 2 and
// main project 3 here, the reverse of timesGroupByMenu, and 4 stands for the activity here but for
// the task there.
TKLTreeMenu projectGroupByMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    const auto by = [&](const char *caption, int value) {
        m.push_back(checked(entry(l, QString::fromUtf8(caption), A::GroupBy, value), l.groupBy == value, 2));
    };
    by("Keine", 0);
    m.push_back(separator());
    if (l.moduleClients)
        by("Kunde", 1);
    by("Hauptprojekt", 3);
    by("Projekt", 2);
    if (l.workgroupMode != klwmOff)
        by("Hauptarbeitsgruppe", 6);
    m.push_back(separator());
    if (l.holds(r::ActivitiesView))
        by("Tätigkeit", 4);
    if (pricegroupsOffered(l))
        by("Preisgruppe", 5);
    if (workareasOffered(l)) {
        m.push_back(separator());
        by("Arbeitsbereich", 7);
        by("Arbeitsgang", 8);
    }
    appendUserfields(l, m);
    return m;
}

// The sum-up ordinals are a separate numbering from the group-by ones: the employee is 9 here and
// 5 when grouping. The conditions differ too, as the client entry also needs the right to view
// clients, and the workgroup entry appears only in the single-workgroup mode rather than in every
// mode but off.
TKLTreeMenu timesSumUpMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    const auto by = [&](const char *caption, int value) {
        m.push_back(checked(entry(l, QString::fromUtf8(caption), A::SumUp, value), l.sumUpMode == value, 2));
    };
    if (!l.singleUser)
        by("Mitarbeiter", 9);
    if (l.workgroupMode == klwmSingleworkgroup)
        by("Hauptarbeitsgruppe", 12);
    // At this point the menu holds at most the employee and workgroup entries. If both were left
    // out it is still empty, and the separator is skipped so that the menu does not start with
    // one.
    if (!m.empty())
        m.push_back(separator());
    if (l.moduleClients && l.holds(r::ClientsView))
        by("Kunde", 0);
    by("Hauptprojekt", 1);
    by("Projekt", 2);
    if (l.moduleTodo && l.holds(r::TodosView))
        by("Aufgabe", 3);
    m.push_back(separator());
    by("Projekttyp", 4);
    m.push_back(separator());
    by("Abr.modus", 10);
    by("Zeitst.status", 11);
    if (l.holds(r::ActivitiesView))
        by("Tätigkeit", 13);
    if (pricegroupsOffered(l))
        by("Preisgruppe", 14);
    m.push_back(separator());
    by("Tagessummen", 5);
    by("Kalenderwoche", 6);
    by("Monat", 7);
    by("Jahr", 8);
    m.push_back(separator());
    by("Ort", 15);
    if (workareasOffered(l)) {
        m.push_back(separator());
        by("Arbeitsbereich", 16);
        by("Arbeitsgang", 17);
    }
    return m;
}

// The ordinals jump from 2 to 4 because the project table has no sum-up command for 3. An entry
// added with 3 would get -1 as its command number.
TKLTreeMenu projectSumUpMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    const auto by = [&](const char *caption, int value) {
        m.push_back(checked(entry(l, QString::fromUtf8(caption), A::SumUp, value), l.sumUpMode == value, 2));
    };
    if (l.moduleClients)
        by("Kunde", 0);
    by("Hauptprojekt", 1);
    by("Projekt", 2);
    if (workareasOffered(l)) {
        m.push_back(separator());
        by("Arbeitsbereich", 4);
        by("Arbeitsgang", 5);
    }
    return m;
}

// The open entries of the popup menu for the focused row.
void appendOpenEntries(const TKLReportingMenuLook &l, TKLTreeMenu &m)
{
    // The row is optional and is dereferenced right below, so this return must stay first. Without
    // a focused row there is nothing to open.
    if (!l.focused)
        return;
    using K = TKLReportingRowKind;
    const TKLReportingRow &row = *l.focused;
    const Ordinals o = ordinalsOf(l.tree);
    // A report item takes its meaning from the current sum-up: summed by client it stands for a
    // client, summed by project for a project. Group rows such as Client or Project say through
    // their kind what they are.
    const bool item = row.kind == K::ReportItem;
    const bool projectRow = row.kind == K::Project || row.kind == K::MainProject;
    // Adds the separator in front of the whole block, so it has to run before the project and task
    // entries. A missing client module leaves the entry out, while a missing right adds it hidden.
    const auto client = [&] {
        m.push_back(separator());
        if (l.moduleClients)
            m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Kunde öffnen"), A::OpenClient, -1, 29),
                                        l.holds(r::ClientsView)));
    };
    const auto project = [&] {
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Projekt öffnen"), A::OpenProject, -1, 7),
                                    l.holds(r::ProjectView)));
    };
    if (l.tree == T::Times) {
        // Footer and other rows never pass this test, whatever the sum-up is, because it asks for
        // a report item first. Items summed by something without a window of its own here, such as
        // the calendar week, do not pass either.
        const bool summedByOpenable = item && (sumUpIs(l, o.sumClient) || sumUpIs(l, o.sumMainProject)
                                               || sumUpIs(l, o.sumProject) || sumUpIs(l, o.sumTodo));
        if (row.kind == K::Client || projectRow || row.kind == K::Todo || summedByOpenable) {
            client();
            // The row kind is not asked again together with the sum-up, so a client row also gets
            // the project entry while summing by project. KLReportingCheckEnabled then greys it if
            // that row carries no project key. An item summed by client gets the client entry
            // alone.
            if (projectRow || sumUpIs(l, o.sumMainProject) || sumUpIs(l, o.sumProject) || sumUpIs(l, o.sumTodo))
                project();
            if (row.kind == K::Todo || sumUpIs(l, o.sumTodo))
                m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Aufgabe öffnen"), A::OpenTodo, -1, 25),
                                            l.holds(r::TodosView)));
        } else if (row.kind == K::User || (item && sumUpIs(l, o.sumUser))) {
            // User rows are reached only when no client, project or task applies, so this entry
            // never stands beside those. It is hidden in single-user mode even if the right is
            // held.
            m.push_back(separator());
            m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Mitarbeiter öffnen"), A::OpenUser, -1, 28),
                                        l.holds(r::UsersView) && !l.singleUser));
        }
        return;
    }
    // The project tree has no task or user level, so three sum-ups are enough here.
    const bool summedByOpenable =
        item && (sumUpIs(l, o.sumClient) || sumUpIs(l, o.sumMainProject) || sumUpIs(l, o.sumProject));
    if (row.kind == K::Client || projectRow || summedByOpenable) {
        client();
        // Unlike in the time tree, an item summed by client gets the project entry too, because
        // being an item is sufficient. It is enabled only if the row has a project key that passes
        // the master project test in KLReportingCheckEnabled.
        if (item || projectRow || sumUpIs(l, o.sumMainProject) || sumUpIs(l, o.sumProject))
            project();
    }
}

void appendInvoiceEntry(const TKLReportingMenuLook &l, TKLTreeMenu &m)
{
    // Both modules and a client key are required, since even invoicing a project needs the client.
    // A failure here adds nothing at all, whereas a missing right or a read-only tree further down
    // still adds the entry, but hidden.
    if (!l.focused || !l.moduleInvoice || !l.moduleClients || !IsGUIDSet(l.focused->client_nr))
        return;
    using K = TKLReportingRowKind;
    const TKLReportingRow &row = *l.focused;
    const Ordinals o = ordinalsOf(l.tree);
    const bool item = row.kind == K::ReportItem;
    const bool visible = l.holds(r::InvoiceNew) && !l.readOnly;
    // At most one of the two entries is added: a client row, or an item summed by client, is
    // invoiced as a client, and project rows or items summed by either project level as a project.
    // Items summed by task or user get neither.
    if (row.kind == K::Client || (item && sumUpIs(l, o.sumClient))) {
        m.push_back(separator());
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Rechnung schreiben"), A::InvoiceClient, -1, 19), visible));
    } else if (row.kind == K::Project || row.kind == K::MainProject
               || (item && (sumUpIs(l, o.sumMainProject) || sumUpIs(l, o.sumProject)))) {
        m.push_back(separator());
        m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Projekt abrechnen"), A::InvoiceProject, -1, 19), visible));
    }
}

// The filter sub-menus of a tree without a main toolbar.
void appendFilterSubmenus(const TKLReportingMenuLook &l, TKLTreeMenu &m, int currencyImage)
{
    // The sub-menus come from the same functions as the toolbar's drop-downs, so both ways offer
    // the same choices and check marks. The headings are missing here because
    // KLReportingDropDownMenu adds them, and the sub-menu's own caption takes their place.
    m.push_back(separator());
    m.push_back(KLTreeMenuSubmenu(QStringLiteral("Gruppierung"), 65, KLReportingGroupByMenu(l)));
    m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter nach Status"), 35, KLReportingStateMenu(l)));
    if (l.holds(r::BookingArchiveView) && l.moduleBookingArchive)
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Buchungsarchiv"), 267, KLReportingBookingArchiveMenu(l)));
    // The time tree gets the date filter here regardless of the option, while the project tree
    // follows it. The timestamp-state filter below is treated the same way.
    if (l.tree == T::Times || l.showFilterDate)
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Datumsfilter"), 16, KLReportingDateMenu(l)));
    m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Abrechnungsmodus"), 99, KLReportingAccountModeMenu(l)));
    if (l.tree == T::Times || l.showFilterTimestampState)
        m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Zeitstempelstatus"), 99,
                                      KLReportingTimestampStateMenu(l)));
    m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Projekttyp"), 99, KLReportingProjecttypeMenu(l)));
    // The list is copied into a local variable because the rounding entry is added to it in this
    // place only; the currency drop-down of the toolbar does not get it.
    TKLTreeMenu currencies = KLReportingCurrencyMenu(l);
    const bool rounded = l.roundMode == rtsmTimestamp;
    // The command is the opposite of the current state: while rounding is on, the checked entry
    // sends RoundNone (13), otherwise RoundTimestamp (14). It keeps radio group 0, so it stays
    // apart from the currencies in group 1 and can be checked beside one of them.
    Item round = checked(entry(l, QStringLiteral("Runden"), rounded ? A::RoundNone : A::RoundTimestamp), rounded);
    round.autoCheck = true;
    currencies.push_back(round);
    m.push_back(KLTreeMenuSubmenu(QStringLiteral("Filter auf Währung"), currencyImage, std::move(currencies)));
}

// Gives false for an empty list. KLReportingSeparatorVisible relies on testing for that case
// itself.
bool anyVisible(const TKLReportingMenuLook &l, const QList<int> &tags)
{
    return std::any_of(tags.begin(), tags.end(), [&](int tag) { return KLReportingButtonVisible(l, tag); });
}

} // namespace

// ---- the command numbers

TKLReportingCommandMeaning KLReportingCommandMeaning(TKLReportingTree tree, int command)
{
    const auto [first, last] = commandsOf(tree);
    // Numbers outside the table give a default meaning instead of reading past its end. This
    // covers the -1 that KLReportingCommandNumber returns when it finds nothing, and any tag that
    // is not a command.
    if (command < 0 || command >= int(last - first))
        return {};
    // The number is used directly as the index, which the checks below the tables guarantee.
    // Command 43 of the time tree gives GroupBy with -2, so the field number still has to be taken
    // from the entry's data.
    return {first[command].action, first[command].value};
}

int KLReportingCommandNumber(TKLReportingTree tree, TKLReportingAction action, int value)
{
    const auto [first, last] = commandsOf(tree);
    // Group-by ordinals above the base are user fields and share one row. In the time tree 16 is
    // still found as itself and gives command 45, while 17 to 26 all become -2 and give 43. The -2
    // itself is below the base and passes unchanged.
    if (action == A::GroupBy && value > ordinalsOf(tree).userfieldBase)
        value = kUserfieldValue;
    // A value of -1 accepts any row of the action, so the first one wins: GroupBy without a value
    // gives 27 in the time tree. With any other value the row must match exactly.
    const auto it = std::find_if(first, last, [&](const CommandRow &row) {
        return row.action == action && (row.value == value || value == -1);
    });
    // The result is -1 when the tree does not know the command, as for opening a task in the
    // project tree or a quarter in the time tree.
    return it == last ? -1 : it->number;
}

int KLReportingCommandCount(TKLReportingTree tree)
{
    // Both tables count from 0 without gaps, so valid commands run from 0 to one less than this
    // result.
    const auto [first, last] = commandsOf(tree);
    return int(last - first);
}

QList<int> KLReportingDropDownTags(TKLReportingTree tree)
{
    // Both trees have all of these actions, so no -1 gets into the list. The tags follow the order
    // of the actions and are not sorted: the project tree has currency at 61 before state at 59. A
    // new drop-down also needs its row in KLReportingDropDownMenu, or its menu stays empty.
    QList<int> tags;
    for (A a : {A::ChartDropDown, A::GroupByDropDown, A::OptionsDropDown, A::SumUpDropDown, A::DateDropDown,
                A::CurrencyDropDown, A::StateDropDown, A::ProjecttypeDropDown, A::AccountModeDropDown,
                A::TimestampStateDropDown, A::BookingArchiveDropDown})
        tags << KLReportingCommandNumber(tree, a);
    return tags;
}

// ---- rows

namespace {
TKLReportingRow rowOf(TKLReportingRowKind kind, const QString &item, const QString &project, const QString &parent,
                      const QString &client, const QString &user)
{
    // Copies the keys that both record types have. The task and workgroup keys keep their defaults
    // unless the caller sets them afterwards. The five key parameters are all strings, so a
    // swapped argument would not be noticed by the compiler.
    TKLReportingRow row;
    row.kind = kind;
    row.reportItem_nr = item;
    row.project_nr = project;
    row.parent_project_nr = parent;
    row.client_nr = client;
    row.user_nr = user;
    return row;
}
} // namespace

TKLReportingRow KLReportingRowOf(const TReportItemRec &rec)
{
    using K = TKLReportingRowKind;
    // Node types not listed below stay Other, and rows of that kind get neither open nor invoice
    // entries in the popup menu. Sub-projects are folded into Project, so the menu rules treat
    // both alike.
    K kind = K::Other;
    switch (rec.Nodetype) {
    case ntrpReportItem: kind = K::ReportItem; break;
    case ntrpFooter: kind = K::Footer; break;
    case ntrpClient: kind = K::Client; break;
    case ntrpProject:
    case ntrpSubProject: kind = K::Project; break;
    case ntrpMainProject: kind = K::MainProject; break;
    case ntrpTodo: kind = K::Todo; break;
    case ntrpUser: kind = K::User; break;
    default: break;
    }
    TKLReportingRow row = rowOf(kind, rec.reportItem_nr, rec.project_nr, rec.parent_project_nr, rec.client_nr,
                                rec.user_nr);
    // Only this record type brings these two keys. Without the task key the command for opening a
    // task would stay disabled on every row.
    row.todo_nr = rec.todo_nr;
    row.created_workgroup_nr = rec.created_workgroup_nr;
    return row;
}

TKLReportingRow KLReportingRowOf(const TReportItemAnalyticsRec &rec)
{
    using K = TKLReportingRowKind;
    // Follows the same mapping as the overload above but with the other set of node types, which
    // has no task. The task and workgroup keys are therefore left at their defaults.
    K kind = K::Other;
    switch (rec.Nodetype) {
    case ntrpaReportItem: kind = K::ReportItem; break;
    case ntrpaFooter: kind = K::Footer; break;
    case ntrpaClient: kind = K::Client; break;
    case ntrpaProject:
    case ntrpaSubProject: kind = K::Project; break;
    case ntrpaMainProject: kind = K::MainProject; break;
    case ntrpaUser: kind = K::User; break;
    default: break;
    }
    return rowOf(kind, rec.reportitem_nr, rec.project_nr, rec.parent_project_nr, rec.client_nr, rec.user_nr);
}

// ---- offered and enabled

QList<int> KLReportingAvailableCommands(const TKLReportingMenuLook &l)
{
    // These are offered without any condition; the rest are added below by right, module and
    // option. Offered is not the same as usable, since KLReportingCheckEnabled also looks at the
    // focused row and the loaded data.
    QList<A> actions{A::NewTimestamp,        A::Refresh,        A::CollapseAll,     A::ExpandAll,
                     A::GroupByDropDown,     A::OptionsDropDown, A::SumUpDropDown,  A::DateDropDown,
                     A::CurrencyDropDown,    A::StateDropDown,  A::ProjecttypeDropDown, A::AccountModeDropDown,
                     A::TimestampStateDropDown, A::RoundToggle};
    // Printing needs three rights here, because the list shows projects and their timestamps.
    // KLReportingButtonVisible and the popup menu each apply a smaller set, so a change to the
    // printing rules has to be considered in all of these places.
    if (l.holds(r::ProjectView) && l.holds(r::TimestampsView) && l.holds(r::ReportPrint) && !l.disabledPrint)
        actions << A::Print;
    if (l.moduleInvoice && l.holds(r::InvoiceNew))
        actions << A::Invoice;
    if (l.holds(r::ReportExport) && l.holds(r::DataExport) && !l.disabledExport && l.useExcel)
        actions << A::ExportToExcel;
    if (l.holds(r::ProjectView) && l.chartAssigned)
        actions << A::ChartDropDown;
    if (l.showFilterBookingArchive && l.holds(r::BookingArchiveView) && l.moduleBookingArchive)
        actions << A::BookingArchiveDropDown;
    QList<int> commands;
    for (A a : actions)
        commands << KLReportingCommandNumber(l.tree, a);
    // The actions were collected by topic and then by condition, so their numbers are out of
    // order; the caller gets them ascending. In the time tree Print, appended late, thus moves to
    // 1, between NewTimestamp and Refresh.
    std::sort(commands.begin(), commands.end());
    return commands;
}

bool KLReportingCheckEnabled(const TKLReportingMenuLook &l, int command)
{
    // A disabled parent control overrides everything else, including the commands that are enabled
    // by default at the end.
    if (!l.controlChainEnabled)
        return false;
    const TKLReportingRow *row = l.focused ? &*l.focused : nullptr;
    // Takes the key as a pointer to a member, so one test serves every key of the row. It is false
    // both without a focused row and for a key that is not set.
    const auto rowKeySet = [&](QString TKLReportingRow::*key) { return row && IsGUIDSet(row->*key); };
    switch (KLReportingCommandMeaning(l.tree, command).action) {
    case A::NewTimestamp:
        // Besides the right and a writable tree, a new timestamp needs something to belong to: the
        // focused row's project, a master project or a master client. A tree that displays data
        // without a master is the exception and needs none of them.
        return l.holds(r::TimestampAdd) && !l.disabledNew && !l.readOnly
               && (rowKeySet(&TKLReportingRow::project_nr) || !l.masterProject_Nr.isEmpty()
                   || !l.masterClient_Nr.isEmpty() || l.displayDataWithoutMaster);
    case A::Print:
        return l.holds(r::ReportPrint) && l.holds(r::TimestampsView) && l.hasBeenRead && l.reportItemCount > 0;
    case A::CollapseAll: return l.anyExpanded;
    // One node alone has nothing to expand, so at least two are required. Collapsing looks instead
    // at whether any node is open at the moment.
    case A::ExpandAll: return l.nodeCount >= 2 && l.rootHasChildren;
    case A::Invoice: return l.holds(r::InvoiceNew) && l.hasBeenRead && l.nodeCount > 0;
    case A::ExportToExcel: return l.reportItemCount > 0 && l.holds(r::ReportExport);
    case A::ChartDropDown: return l.chartAssigned;
    case A::OpenClient: return rowKeySet(&TKLReportingRow::client_nr);
    case A::OpenProject:
        if (l.tree == T::Times)
            return rowKeySet(&TKLReportingRow::project_nr);
        // The key test must come first, as it also proves that there is a row before row is
        // dereferenced. The master project itself cannot be opened from its own tree, and when
        // summing by main project neither can a row whose parent is the master project.
        return rowKeySet(&TKLReportingRow::project_nr) && !KLSameKey(row->project_nr, l.masterProject_Nr)
               && (!sumUpIs(l, ordinalsOf(l.tree).sumMainProject)
                   || !KLSameKey(row->parent_project_nr, l.masterProject_Nr));
    case A::OpenUser: return rowKeySet(&TKLReportingRow::user_nr);
    case A::OpenTodo: return l.tree == T::Times && rowKeySet(&TKLReportingRow::todo_nr);
    // Everything else is always enabled, such as the filters, groupings and options. The two
    // invoice commands for a client or project also end up here, because appendInvoiceEntry has
    // already checked their row and rights.
    default: return true;
    }
}

// ---- the toolbars

std::vector<TKLReportingToolbutton> KLReportingToolbuttons(const TKLReportingMenuLook &l, int currencyImage)
{
    using K = TKLTreeButtonKind;
    // The list is built in display order, with the buttons of the main bar and the filter bar
    // mixed and told apart by their first argument. Some buttons are left out here for good; for
    // the others KLReportingButtonVisible decides later.
    const bool times = l.tree == T::Times;
    std::vector<TKLReportingToolbutton> b;
    const auto button = [&](bool filterBar, K kind, int tag, const QString &caption, const QString &hint, int image) {
        b.push_back({filterBar, kind, tag, caption, hint, image, {}});
    };
    // A separator has no command and carries -1 as its tag. It names the buttons it belongs to, so
    // it can disappear together with them.
    const auto separator = [&](bool filterBar, const char *name, QList<int> shownWith) {
        b.push_back({filterBar, K::Separator, -1, QString::fromUtf8(name), QString(), -1, std::move(shownWith)});
    };
    const auto tag = [&](A action) { return KLReportingCommandNumber(l.tree, action); };
    button(false, K::Button, kKLTreeHelpButtonTag, QStringLiteral("Hilfe"), QStringLiteral("Hilfe aufrufen"), 94);
    separator(false, "sepHelp", {kKLTreeHelpButtonTag});
    if (l.viewsToolbarIsMain) {
        button(false, K::DropDown, kKLTreeViewsButtonTag, QStringLiteral("Ansicht"),
               QStringLiteral("Ansichtseinstellungen laden/speichern"), 147);
        separator(false, "sepConfigs", {kKLTreeViewsButtonTag});
    }
    button(false, K::DropDown, tag(A::OptionsDropDown), QStringLiteral("Optionen"), QStringLiteral("Optionen"), 172);
    separator(false, "sepOptions", {tag(A::OptionsDropDown)});
    button(true, K::DropDown, kKLTreeVisibilityButtonTag, QStringLiteral("Sichtbarkeit"),
           QStringLiteral("Sichtbarkeit der Datensätze"), 232);
    separator(true, "sepVisibility", {kKLTreeVisibilityButtonTag});
    if (l.holds(r::BookingArchiveView) && l.moduleBookingArchive)
        button(true, K::DropDown, tag(A::BookingArchiveDropDown), QStringLiteral("Buchungsarchiv"),
               QStringLiteral("Filter auf Buchungsarchiv"), 267);
    button(true, K::DropDown, tag(A::CurrencyDropDown), QStringLiteral("Währung"), QStringLiteral("Filter auf Währung"),
           currencyImage);
    button(true, K::DropDown, tag(A::TimestampStateDropDown), QStringLiteral("Zeitst.status"),
           QStringLiteral("Filter auf Zeitstempelstatus"), 17);
    button(true, K::DropDown, tag(A::AccountModeDropDown), QStringLiteral("Abr.modus"),
           QStringLiteral("Filter auf Abrechnungsmodus"), 19);
    button(true, K::DropDownChecks, tag(A::ProjecttypeDropDown), QStringLiteral("Projekttyp"),
           QStringLiteral("Filter auf Projekttyp"), 99);
    button(true, K::DropDownChecks, tag(A::StateDropDown), QStringLiteral("Status"),
           QStringLiteral("Filter auf Projektstatus"), 35);
    button(true, K::DropDown, tag(A::DateDropDown), times ? QStringLiteral("Datumsfilter") : QStringLiteral("Projekt erstellt"),
           times ? QStringLiteral("Filter auf Datumsbereich") : QStringLiteral("Filter auf Datum der Projekterstellung"), 16);
    // An empty list keeps the separator visible at all times, which is the project tree's case. In
    // the time tree it goes away with the date button, for instance while a booking archive is
    // chosen.
    separator(true, "sepFilter", times ? QList<int>{tag(A::DateDropDown)} : QList<int>{});
    button(true, K::DropDown, tag(A::GroupByDropDown), QStringLiteral("Gruppierung"),
           QStringLiteral("Gruppierung ändern"), 65);
    separator(true, "sepGroup", times ? QList<int>{tag(A::GroupByDropDown)} : QList<int>{});
    button(true, K::DropDown, tag(A::SumUpDropDown), QStringLiteral("Summierung"), QStringLiteral("Summierung"), 77);
    if (l.filterToolbarIsMain)
        separator(true, "sepSumUp", times ? QList<int>{tag(A::SumUpDropDown)} : QList<int>{});
    button(false, K::Button, tag(A::CollapseAll), QStringLiteral("Zu"), QStringLiteral("Alles zuklappen"), 66);
    button(false, K::Button, tag(A::ExpandAll), QStringLiteral("Auf"), QStringLiteral("Alles aufklappen"), 67);
    // Two tags are given because the line divides the pair from what follows, and one visible
    // button is enough to keep it.
    separator(false, "sepCollapse", {tag(A::CollapseAll), tag(A::ExpandAll)});
    button(false, K::DropDown, tag(A::ChartDropDown), QStringLiteral("Chart"), QStringLiteral("Kuchendiagramm anzeigen"),
           238);
    separator(false, "sepChart", {tag(A::ChartDropDown)});
    // Only the time tree gets a rounding button, although both tables contain the command. The
    // list of buttons for the next separator differs for the same reason.
    if (times)
        button(false, K::Check, tag(A::RoundToggle), QStringLiteral("Runden"),
               QStringLiteral("Zeiten bei Anzeige auf volle Abrechnungseinheit runden"), 324);
    button(false, K::Button, tag(A::ExportToExcel), QStringLiteral("Export"), QStringLiteral("Export nach Excel"), 70);
    separator(false, "sepAdditional",
              times ? QList<int>{tag(A::RoundToggle), tag(A::ExportToExcel)} : QList<int>{tag(A::ExportToExcel)});
    if (l.showButtonRefresh) {
        button(false, K::Button, tag(A::Refresh), QStringLiteral("Aktualisieren"), QStringLiteral("Aktualisieren"), 186);
        separator(false, "sepRefresh", {tag(A::Refresh)});
    }
    button(false, K::DropDown, tag(A::Print), QStringLiteral("Drucken"), QStringLiteral("Drucken"), 3);
    if (!l.readOnly)
        button(false, K::Button, tag(A::NewTimestamp), QStringLiteral("Nachtrag"), QStringLiteral("Zeitstempel nachtragen"),
               0);
    return b;
}

bool KLReportingButtonVisible(const TKLReportingMenuLook &l, int tag)
{
    // The help, views and visibility buttons carry tags shared by the trees rather than commands
    // of this one, so they are answered before the tag is looked up in the command table.
    if (tag == kKLTreeHelpButtonTag)
        return l.showButtonHelp;
    if (tag == kKLTreeViewsButtonTag || tag == kKLTreeVisibilityButtonTag)
        return true;
    // This decides whether a button is seen, not whether it can be pressed. Excel export is shown
    // by the data-export right, for example, but enabled by the report-export right and the
    // presence of items.
    switch (KLReportingCommandMeaning(l.tree, tag).action) {
    case A::CollapseAll:
    case A::ExpandAll: return l.rootHasChildren;
    case A::ExportToExcel: return l.holds(r::DataExport) && l.useExcel && !l.disabledExport;
    case A::Refresh: return l.showButtonRefresh;
    case A::Print: return !l.disabledPrint && l.holds(r::ProjectView);
    // When rights are not in use, the right to add timestamps is not asked for here.
    // KLReportingCheckEnabled asks for it in every case.
    case A::NewTimestamp: return !l.disabledNew && !l.readOnly && (!l.rightsInUse || l.holds(r::TimestampAdd));
    case A::RoundToggle: return l.tree == T::Times;
    // the filter buttons by the tree's options
    case A::CurrencyDropDown: return l.showFilterCurrency;
    case A::StateDropDown: return l.showFilterStatus;
    case A::ProjecttypeDropDown: return l.showFilterProjecttype;
    case A::AccountModeDropDown: return l.showFilterAccountMode;
    case A::TimestampStateDropDown: return l.showFilterTimestampState;
    // a chosen booking archive is the period: no date filter beside it
    case A::DateDropDown: return l.showFilterDate && !IsGUIDSet(l.filterBookingArchive_Nr);
    case A::BookingArchiveDropDown:
        return l.showFilterBookingArchive && l.holds(r::BookingArchiveView) && l.moduleBookingArchive;
    default: return true;
    }
}

bool KLReportingSeparatorVisible(const TKLReportingMenuLook &l, const TKLReportingToolbutton &separator)
{
    // The empty list has to be tested first, since asking for any visible button among none would
    // give false and hide a separator that is meant to stay.
    return separator.shownWith.isEmpty() || anyVisible(l, separator.shownWith);
}

// ---- the menus

TKLTreeMenu KLReportingDropDownMenu(const TKLReportingMenuLook &l, int tag)
{
    // Each row pairs a drop-down action with its heading and the function that fills the menu, so
    // the tables of both trees can share one list. The fill functions receive the look and choose
    // between the trees themselves.
    struct Dropdown {
        A action;
        const char *heading;
        TKLTreeMenu (*fill)(const TKLReportingMenuLook &);
    };
    static const Dropdown dropdowns[] = {
        {A::ChartDropDown, "Kuchendiagramm", KLReportingChartMenu},
        {A::GroupByDropDown, "Gruppierung", KLReportingGroupByMenu},
        {A::OptionsDropDown, "Optionen", KLReportingOptionsMenu},
        {A::SumUpDropDown, "Summierung", KLReportingSumUpMenu},
        {A::DateDropDown, "Datumsfilter", KLReportingDateMenu},
        {A::CurrencyDropDown, nullptr, KLReportingCurrencyMenu},
        {A::StateDropDown, "Statusfilter", KLReportingStateMenu},
        {A::ProjecttypeDropDown, "Filter auf Projekttyp", KLReportingProjecttypeMenu},
        {A::AccountModeDropDown, "Filter auf Abrechnungsmodus", KLReportingAccountModeMenu},
        {A::TimestampStateDropDown, "Filter auf Zeitstempelstatus", KLReportingTimestampStateMenu},
        {A::BookingArchiveDropDown, "Filter auf Buchungsarchiv", KLReportingBookingArchiveMenu},
    };
    // The tag is a command number that differs between the trees, so it is first turned into its
    // action: 54 in the time tree and 38 in the project tree both lead to the sum-up menu.
    const A action = KLReportingCommandMeaning(l.tree, tag).action;
    for (const Dropdown &d : dropdowns) {
        if (d.action != action)
            continue;
        TKLTreeMenu m = d.fill(l);
        // the currency menu empties a menu without a parent entry, its heading too
        if (d.heading)
            m = KLTreeMenuWithHeader(l.toolbarShowsCaptions, QString::fromUtf8(d.heading), std::move(m));
        // Tidying comes last, when the heading is already in place, so it works on the menu as it
        // will be shown.
        KLTidyTreeMenu(m);
        return m;
    }
    // Reached for a tag that is no drop-down, such as a plain button or an unknown number. The
    // caller gets an empty menu.
    return {};
}

TKLTreeMenu KLReportingPopupMenu(const TKLReportingMenuLook &l, int currencyImage)
{
    TKLTreeMenu m;
    // Used for the entry and its separator alike, so both vanish together. The text after the tab
    // in the caption is shown as the shortcut.
    const bool mayAdd = l.holds(r::TimestampAdd) && !l.readOnly;
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Nachtrag\tEinfg"), A::NewTimestamp, -1, 0), mayAdd));
    m.push_back(separator(mayAdd));
    appendOpenEntries(l, m);
    // The two entries are needed only where the toolbar does not offer both buttons; if just one
    // button is missing, both entries appear. The buttons are asked about only when there is a
    // main toolbar, thanks to the order of the conditions.
    if (l.rootHasChildren
        && (!l.hasMainToolbar || !l.buttonShown(cmd(l, A::CollapseAll)) || !l.buttonShown(cmd(l, A::ExpandAll)))) {
        m.push_back(separator());
        m.push_back(entry(l, QStringLiteral("Alles zuklappen"), A::CollapseAll, -1, 66));
        m.push_back(entry(l, QStringLiteral("Alles aufklappen"), A::ExpandAll, -1, 67));
    }
    appendInvoiceEntry(l, m);
    // With a main toolbar the filters are reached through its drop-downs and are not repeated
    // here.
    if (!l.hasMainToolbar)
        appendFilterSubmenus(l, m, currencyImage);
    m.push_back(separator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Export nach Excel"), A::ExportToExcel, -1, 70),
                                l.holds(r::TimestampsView) && l.holds(r::DataExport) && !l.disabledExport && l.useExcel));
    m.push_back(separator());
    m.push_back(KLTreeMenuShown(entry(l, QStringLiteral("Liste &drucken\t\tStrg+P"), A::Print, -1, 3),
                                l.holds(r::TimestampsView) && !l.disabledPrint));
    // The parts above add their separators without knowing whether the entries next to them are
    // hidden, so the finished list is tidied once at the end. Entries added after this call would
    // miss that step.
    KLTidyTreeMenu(m);
    return m;
}

TKLTreeMenu KLReportingGroupByMenu(const TKLReportingMenuLook &l)
{
    return l.tree == T::Times ? timesGroupByMenu(l) : projectGroupByMenu(l);
}

TKLTreeMenu KLReportingSumUpMenu(const TKLReportingMenuLook &l)
{
    return l.tree == T::Times ? timesSumUpMenu(l) : projectSumUpMenu(l);
}

TKLTreeMenu KLReportingOptionsMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    // Each option is switched on its own, so none of these entries gets a radio group and several
    // can be checked at once.
    const auto option = [&](const char *caption, A action, bool on) {
        m.push_back(checked(entry(l, QString::fromUtf8(caption), action), on));
    };
    option("Zeiten in Dezimal anzeigen", A::OptionDecimal, l.displayDecimal);
    m.push_back(separator());
    if (l.moduleClients)
        option("Kundennummern anzeigen", A::OptionClientNumbers, l.showClientNumbers);
    option("Projektnummern anzeigen", A::OptionProjectNumbers, l.showProjectNumbers);
    m.push_back(separator());
    if (l.tree == T::Times) {
        option("Getrennte Einträge pro Abrechnungssatz", A::OptionSeparateItems, l.separateItems);
    } else {
        // Both entries send the same command, and the data text, "0" for the project and "1" for
        // the tasks, carries the choice. They form radio group 1, and exactly one is checked as
        // they test the same flag in opposite ways. The checked one is not set in bold.
        m.push_back(checked(entry(l, QStringLiteral("Schätzung aus Projekt holen"), A::OptionEstimateOfTask, -1, -1,
                                  QStringLiteral("0")),
                            !l.useEstimateOfTask, 1, false));
        m.push_back(checked(entry(l, QStringLiteral("Schätzung aus Aufgaben holen"), A::OptionEstimateOfTask, -1, -1,
                                  QStringLiteral("1")),
                            l.useEstimateOfTask, 1, false));
    }
    m.push_back(separator());
    option("Farben anzeigen bei Gruppierung", A::OptionColorsGroupBy, l.colorsGroupBy);
    option("Farben anzeigen bei Summierung", A::OptionColorsSumBy, l.colorsSumBy);
    return m;
}

TKLTreeMenu KLReportingChartMenu(const TKLReportingMenuLook &l)
{
    const bool times = l.tree == T::Times;
    TKLTreeMenu m;
    // The three chart modes exclude each other through radio group 2, while the legend and 3D
    // entries at the end are independent switches.
    m.push_back(checked(entry(l, QStringLiteral("Kein Diagramm"), A::ChartOff), l.chartMode == klcmNone, 2));
    m.push_back(separator());
    m.push_back(checked(entry(l, times ? QStringLiteral("Diagramm für Zeit") : QStringLiteral("Diagramm für benötigte Zeit"),
                              A::ChartTime),
                        l.chartMode == klcmShowTimes, 2));
    // Without the right to see prices the money chart is not offered. Should that mode still be
    // set, no entry of the group is checked.
    if (l.holds(r::PricesVisible))
        m.push_back(checked(entry(l, times ? QStringLiteral("Diagramm für Preis") : QStringLiteral("Diagramm für Gewinn/Verlust"),
                                  A::ChartMoney),
                            l.chartMode == klcmShowMoney, 2));
    m.push_back(separator());
    m.push_back(checked(entry(l, QStringLiteral("Legende anzeigen"), A::ChartLegendToggle), l.chartLegend));
    m.push_back(checked(entry(l, QStringLiteral("3D-Ansicht"), A::Chart3DToggle), l.chart3D));
    return m;
}

TKLTreeMenu KLReportingDateMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    // The date value serves both to find the command and to compare with the current filter. Today
    // leads to 76 in the time tree and to 48 in the project tree.
    const auto by = [&](const char *caption, TqvKLTreeFilterDate value) {
        m.push_back(checked(entry(l, QString::fromUtf8(caption), A::Date, value), l.filterDate == value, 3));
    };
    by("Alle anzeigen", klfdDateAll);
    m.push_back(separator());
    by("Heute", klfdDateToday);
    by("Gestern", klfdDateYesterday);
    by("Diese Woche", klfdDateThisWeek);
    by("Letzte Woche", klfdDateLastWeek);
    by("Dieser Monat", klfdDateThisMonth);
    by("Letzter Monat", klfdDateLastMonth);
    m.push_back(separator());
    // The quarters are limited to this tree because only its table has commands for them, 54 and
    // 55. In the time tree the lookup would give -1.
    if (l.tree == T::Projects) {
        by("Letztes Quartal", klfdDateLastQuarter);
        by("Dieses Quartal", klfdDateThisQuarter);
        m.push_back(separator());
    }
    by("Dieses Jahr", klfdDateThisYear);
    by("Letztes Jahr", klfdDateLastYear);
    if (l.showDateFilterUserdefined) {
        m.push_back(separator());
        by("Freie Eingabe", klfdDateUserdefined);
    }
    return m;
}

TKLTreeMenu KLReportingCurrencyMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    // Zero and negative values all count as no currency filter. This entry carries no data,
    // whereas those below carry the currency's number as text under the same command.
    m.push_back(checked(entry(l, QStringLiteral("Alle Anzeigen"), A::Currency), l.filterCurrency <= 0, 1));
    m.push_back(separator());
    // The list comes from a callback that may be unset, and calling an empty std::function would
    // throw. Without it the menu holds just the first entry and the separator.
    if (l.currencies)
        for (const TKLReportingCurrency &c : l.currencies())
            m.push_back(checked(entry(l, c.symbol, A::Currency, -1, -1, QString::number(c.lcid)),
                                l.filterCurrency == c.lcid, 1));
    return m;
}

TKLTreeMenu KLReportingStateMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    // Several states can be chosen together, so there is no radio group. States that are not
    // active are skipped, except the entry for all, which is always offered.
    const auto state = [&](int value) {
        if (value != klpsFilterAll && !KLProjectstateIsActive(value))
            return;
        // An empty set means no filter and therefore checks the entry for all, just as if the set
        // contained that value. The set holds bytes, so the value is narrowed for the comparison;
        // the entry's data keeps the full number.
        const bool on = value == klpsFilterAll ? l.filterStatus.empty() || l.filterStatus.contains(quint8(value))
                                               : l.filterStatus.contains(quint8(value));
        m.push_back(checked(entry(l, KLGetProjectstateFilterText(value), A::State, -1, -1, QString::number(value)), on));
    };
    state(klpsFilterAll);
    m.push_back(separator());
    // The numbers are listed in the order of display, which swaps 3 with 4 and 5 with 6 compared
    // with counting up.
    for (int value : {0, 1, 2, 4, 3, 6, 5})
        state(value);
    // the configured states, when the state list holds any
    const QList<int> offered = KLProjectStatusFilterStates();
    // The separator is added only if the state list holds at least one state in the configured
    // range. The loop then goes through the whole range and leaves it to the state function to
    // skip the inactive ones.
    if (std::any_of(offered.begin(), offered.end(), [](int s) { return s >= klpsCustomFirst && s <= klpsCustomLast; })) {
        m.push_back(separator());
        for (int value = klpsCustomFirst; value <= klpsCustomLast; ++value)
            state(value);
    }
    m.push_back(separator());
    state(klpsFilterArchived);
    return m;
}

TKLTreeMenu KLReportingProjecttypeMenu(const TKLReportingMenuLook &l)
{
    TKLTreeMenu m;
    // The filter can name project types by key, and several entries may be checked together, so no
    // radio group is used. An empty filter means all types.
    m.push_back(checked(entry(l, QStringLiteral("Alle Anzeigen"), A::Projecttype), l.filterProjectType_Nr.isEmpty()));
    m.push_back(separator());
    // A type without a name gets a placeholder caption but is otherwise handled like the rest. An
    // entry with an empty key is never shown as checked, and keys are compared without regard to
    // case.
    if (l.projecttypes)
        for (const TKLMenuProjecttype &t : l.projecttypes())
            m.push_back(checked(entry(l, t.name.isEmpty() ? QStringLiteral("< ohne >") : t.name, A::Projecttype, -1, -1,
                                      t.key),
                                !t.key.isEmpty() && l.filterProjectType_Nr.contains(t.key, Qt::CaseInsensitive)));
    return m;
}

TKLTreeMenu KLReportingAccountModeMenu(const TKLReportingMenuLook &l)
{
    // The entry for all modes has empty data, the others their number as text; all of them send
    // the same command, so the data alone tells which was picked.
    const auto mode = [&](const QString &caption, TFilterAccountmodes value) {
        return checked(entry(l, caption, A::AccountMode, -1, -1, value == klfamAll ? QString() : QString::number(value)),
                       l.filterAccountMode == value, 1);
    };
    // The doubled ampersand in the last caption appears as a single one, since a lone ampersand
    // would mark the next character as the keyboard shortcut.
    return {mode(QStringLiteral("Alle anzeigen"), klfamAll),
            separator(),
            mode(QStringLiteral("Nicht verrechnen"), klfamNone),
            mode(QStringLiteral("Nur interne Kalkulation"), klfamInternalOnly),
            mode(QStringLiteral("Verrechnen"), klfamInternalAndExternal),
            separator(),
            mode(QStringLiteral("Nur interne Kalkulation && Verrechnen"), klfamInternalOnlyAndInternalExternal)};
}

TKLTreeMenu KLReportingTimestampStateMenu(const TKLReportingMenuLook &l)
{
    // State 0 means no filter and is passed on as empty data; states 1 to 3 are passed as their
    // digits. The comparison with the current filter uses the number, so 0 checks the first entry.
    const auto state = [&](const QString &caption, int value) {
        return checked(entry(l, caption, A::TimestampState, -1, -1, value == 0 ? QString() : QString::number(value)),
                       l.filterTimestampState == value, 1);
    };
    return {state(QStringLiteral("Alle anzeigen"), 0), separator(),
            state(QStringLiteral("Nur \"nicht zu verrechnende\""), 1),
            state(QStringLiteral("Nur \"noch nicht verrechnete\""), 2),
            state(QStringLiteral("Nur \"bereits verrechnete\""), 3)};
}

TKLTreeMenu KLReportingBookingArchiveMenu(const TKLReportingMenuLook &l)
{
    // A chosen archive takes precedence over the general mode. While a key is set, none of the
    // three fixed entries is checked, whatever filterBookingArchive says, so radio group 1 never
    // shows two marks from both settings.
    const bool keySet = !l.filterBookingArchive_Nr.isEmpty();
    TKLTreeMenu m;
    m.push_back(checked(entry(l, QStringLiteral("Alle anzeigen"), A::BookingArchive),
                        l.filterBookingArchive == klfbaAll && !keySet, 1));
    m.push_back(separator());
    // The data is "1" or "2" for the fixed choices but an archive's key for the entries below.
    // Whoever handles the command has to tell these apart, because the command number is the same.
    m.push_back(checked(entry(l, QStringLiteral("Festgeschrieben"), A::BookingArchive, -1, -1, QStringLiteral("1")),
                        l.filterBookingArchive == klfbaOnlyWhenArchived && !keySet, 1));
    m.push_back(checked(entry(l, QStringLiteral("Nicht festgeschrieben"), A::BookingArchive, -1, -1, QStringLiteral("2")),
                        l.filterBookingArchive == klfbaOnlyWhenNotArchived && !keySet, 1));
    // The list is fetched once into a local copy, as it is needed both for the separator and for
    // the loop. A callback that is not set counts as an empty list.
    const std::vector<TKLMenuBookingArchive> archives =
        l.bookingArchives ? l.bookingArchives() : std::vector<TKLMenuBookingArchive>{};
    if (!archives.empty())
        m.push_back(separator());
    // The name and both dates go into one call of arg, which replaces all places in a single pass.
    // With chained calls, a name that itself contains %2 would have a date put into it.
    for (const TKLMenuBookingArchive &a : archives)
        m.push_back(checked(entry(l, QStringLiteral("%1 (%2-%3)").arg(a.name, DateToStr(a.from), DateToStr(a.till)),
                                  A::BookingArchive, -1, -1, a.key),
                            keySet && KLSameKey(a.key, l.filterBookingArchive_Nr), 1));
    return m;
}

} // namespace kl
