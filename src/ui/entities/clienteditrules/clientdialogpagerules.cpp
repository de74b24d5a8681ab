// The pages of the client dialog.

#include "clientdialogpagerules.h"

#include "clientdialogrules.h"
#include "dateranges.h"
#include "guidkeys.h"
#include "kladquery.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <algorithm>
#include <initializer_list>

namespace kl {

namespace {

using namespace clientpagerights;

// What a page needs besides its right.
struct PageRule {
    // A pointer to the flag, not its value, so the static table can serve any TKLClientPageInput
    // that is passed in. Pages may share a switch: invoices and quotes both point to
    // ModuleInvoice.
    bool TKLClientPageInput::*module; // nullptr: no module
    std::initializer_list<const char16_t *> rights; // any of them; none: always
    bool needsList;                   // hidden without a registered list
    const char16_t *treeGuid;
    const char16_t *objectName;
};

// The rows are matched to pages by position alone, so row i must describe the page with value i.
// Inserting or moving a page means moving its row too. A row left off the end would be
// zero-filled, which reads as no module, no right and no list needed, so that page would be shown
// to everybody.
const PageRule &ruleOf(int page)
{
    // Static storage also keeps the arrays behind the rights lists alive, so the returned
    // references stay valid for the whole run.
    static const PageRule rules[klcpPageCount] = {
        {nullptr, {ContactsView}, false, u"{B315869A-F928-4006-829B-3AF3D1524BB9}", u"Kontakte/Adressen"},
        {&TKLClientPageInput::ModuleNotes, {NotesView}, true, u"{36ED9C39-69A2-4720-B797-FED1EF3C5257}", u"Notizen"},
        {nullptr, {ProjectListPrint, ProjectView}, true, u"{F19089F5-6E15-47E6-AFE8-85A8CF1C399A}", u"Projekte"},
        {&TKLClientPageInput::ModuleTodo, {TodosView}, true, u"{4697A027-E275-41C5-881D-605F892E07F5}", u"Aufgaben"},
        {nullptr, {TimesView}, true, u"{0C9080DB-01A9-4D73-BFEC-BDD6B6DE1E9E}", u"Zeitstempel"},
        {&TKLClientPageInput::ModuleHistory, {HistoryNew, HistoryEdit, HistoryView}, true,
         u"{24661E95-802A-4DAC-97E1-25A10A910888}", u"Einträge"},
        {&TKLClientPageInput::ModuleDocuments, {DocumentsView}, true, u"{B39BA291-0EB7-4E95-A21D-5B0F410D3943}",
         u"Dokumente"},
        {&TKLClientPageInput::ModuleProjectItems, {ProjectItemsView}, true, u"{A70CC680-6098-4E9B-ABF8-D65CE502FF9F}",
         u"Projektleistungen"},
        {&TKLClientPageInput::ModuleInvoice, {InvoicesView}, true, u"{734BB7A8-F9EE-4DAF-89D0-E5D5ADBDF244}",
         u"Rechnungen"},
        {&TKLClientPageInput::ModuleInvoice, {QuotesView}, true, u"{3D4FBA94-ED06-400B-8DE0-796FCEA1031A}", u"Angebote"},
        {&TKLClientPageInput::ModuleTelephony, {CallsView}, false, u"{448C2732-4BFD-45AE-B9EB-FB8C379EEA5C}", u"Anrufe"},
        {nullptr, {}, false, u"", u""},
        {nullptr, {}, false, u"", u""},
        {nullptr, {}, true, u"", u""},
        {&TKLClientPageInput::ModuleContingents, {ContingentsView}, true, u"{36ED9C39-69A2-4720-B797-FED1EF3C5257}",
         u"Notizen"},
    };
    // The clamp only keeps the index inside the table: page -1 yields the first row and a page
    // that is too large the last. It does not report a bad page, so callers that may get one test
    // validPage first.
    return rules[std::clamp(page, 0, int(klcpPageCount) - 1)];
}

bool validPage(int page) { return page >= 0 && page < klcpPageCount; }

// Built on the first call, so it does not depend on the order in which static objects of other
// source files are set up.
const QString &section()
{
    static const QString s = QString::fromUtf16(KLClientDialogSection);
    return s;
}

// An empty key means that the page's choice is not remembered, and both the reading and the
// storing function rely on that. Documents do have state items but no key, so their file type
// starts at index 0 each time.
QString stateKey(TKLClientDialogPage page)
{
    if (page == klcpInvoices)
        return QStringLiteral("cbFilterInvoiceState");
    if (page == klcpProjectItems)
        return QStringLiteral("cbFilterProjectItemsState");
    return QString();
}

} // namespace

QString KLClientPageTreeGUID(TKLClientDialogPage page)
{
    // The test has to come before ruleOf, whose clamp would otherwise hand an invalid page the key
    // of another page.
    return validPage(page) ? QString::fromUtf16(ruleOf(page).treeGuid) : QString();
}

QString KLClientPageObjectName(TKLClientDialogPage page)
{
    return validPage(page) ? QString::fromUtf16(ruleOf(page).objectName) : QString();
}

TKLClientPageInput KLCurrentClientPageInput()
{
    TKLClientPageInput in;
    // Without a system configuration the flags keep their false defaults, which hides each page
    // that depends on a module.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        in.ModuleNotes = sys->ModuleActiveNotes;
        in.ModuleTodo = sys->ModuleActiveTodo;
        in.ModuleHistory = sys->ModuleActiveHistory;
        in.ModuleDocuments = sys->ModuleActiveDMS;
        in.ModuleProjectItems = sys->ModuleActiveProjectItems;
        in.ModuleInvoice = sys->ModuleActiveInvoice;
        in.ModuleTelephony = sys->ModuleActiveCTI;
        in.ModuleContingents = sys->ModuleActiveContingents;
    }
    in.PatchlevelAbove94 = KLIsPatchlevelAbove94();
    // Asking for the rights named in the table means that a right added to a row is picked up here
    // without further change. A right that stands in no row, such as HistoryOfOthers, is not in
    // the set.
    for (int p = 0; p < klcpPageCount; ++p)
        for (const char16_t *right : ruleOf(p).rights)
            if (KLHasRight(QString::fromUtf16(right)))
                in.Rights.insert(QString::fromUtf16(right));
    return in;
}

// Each condition can only take a page away, never bring one back, so their order does not matter.
std::array<bool, klcpPageCount> KLClientPagesVisible(const TKLClientPageInput &in)
{
    std::array<bool, klcpPageCount> visible{};
    for (int p = 0; p < klcpPageCount; ++p) {
        const PageRule &rule = ruleOf(p);
        bool shown = !rule.module || in.*rule.module;
        // An empty list has to skip this test, because any_of over nothing is false and would hide
        // the pages that need no right.
        if (rule.rights.size() > 0)
            shown = shown && std::any_of(rule.rights.begin(), rule.rights.end(), [&in](const char16_t *right) {
                        return in.Rights.contains(QString::fromUtf16(right));
                    });
        // The shift binds tighter than the bit test, so this reads bit p. With Registered = 6
        // (binary 110) pages 1 and 2 pass and page 3 does not.
        if (rule.needsList)
            shown = shown && (in.Registered >> p & 1u);
        if (p == klcpContingents)
            shown = shown && in.PatchlevelAbove94;
        visible[std::size_t(p)] = shown;
    }
    return visible;
}

int KLClientUsablePage(const std::array<bool, klcpPageCount> &visible, int requested)
{
    if (validPage(requested) && visible[std::size_t(requested)])
        return requested;
    // The lowest page value wins, not the page nearest to the requested one.
    for (int p = 0; p < klcpPageCount; ++p)
        if (visible[std::size_t(p)])
            return p;
    // Reached when no entry is set. KLClientPagesVisible does not produce such an array, since the
    // base pages have no condition, but a caller may pass one.
    return klcpGeneral;
}

int KLClientOpeningPage(const std::array<bool, klcpPageCount> &visible, bool isNew, int requested, int stored)
{
    // Any negative value means that no page was requested. A requested page that is hidden falls
    // back to the first visible page, not to the stored one.
    if (requested >= 0)
        return KLClientUsablePage(visible, requested);
    return KLClientUsablePage(visible, isNew ? int(klcpContacts) : stored);
}

int KLClientDialogStoredPage()
{
    // The older key is read first because its value serves as the default for the newer one. If
    // ActivePageIndex is unset and pcMainActivePage holds 3, the result is 3; once both are set,
    // ActivePageIndex wins.
    const TVariant old = KLReadUserParam(section(), QStringLiteral("pcMainActivePage"), TVariant(int(klcpGeneral)));
    const int page = KLReadUserParam(section(), QStringLiteral("ActivePageIndex"), old).toInt();
    return validPage(page) ? page : int(klcpGeneral);
}

void KLClientDialogStorePage(int page)
{
    // An invalid page leaves the remembered one as it was.
    if (!validPage(page))
        return;
    KLWriteUserParam(section(), QStringLiteral("ActivePageIndex"), TVariant(page));
    KLWriteUserParam(section(), QStringLiteral("pcMainActivePage"), TVariant(page));
}

int KLClientDialogStoredStateIndex(TKLClientDialogPage page)
{
    const QString key = stateKey(page);
    if (key.isEmpty())
        return 0;
    const int index = KLReadUserParam(section(), key, TVariant(0)).toInt();
    // The stored index is checked against the current choices. Invoices have six, so 5 is
    // accepted, while 6 or -1 gives 0, the entry for all.
    return index >= 0 && index < KLClientPageStateItems(page).size() ? index : 0;
}

void KLClientDialogStoreStateIndex(TKLClientDialogPage page, int index)
{
    const QString key = stateKey(page);
    // The index is written unchecked; the range test happens when it is read back.
    if (!key.isEmpty())
        KLWriteUserParam(section(), key, TVariant(index));
}

QStringList KLClientPageStateItems(TKLClientDialogPage page)
{
    // The position of an entry is its meaning: the index is stored per user and handed to the list
    // as StatusFilter. Reordering or inserting entries would change what stored values select, and
    // index 0 must stay the entry without a restriction.
    switch (page) {
    case klcpInvoices:
        return {QStringLiteral("< Alle >"), QStringLiteral("Offene"), QStringLiteral("Fällige"),
                QStringLiteral("Bezahlte"), QStringLiteral("Nicht gedruckt"), QStringLiteral("Gedruckt")};
    case klcpProjectItems:
        return {QStringLiteral("< Alle >"), QStringLiteral("Offene"), QStringLiteral("Abgerechnete"),
                QStringLiteral("Nicht verrechenbare")};
    case klcpDocuments:
        return {QStringLiteral("< Alle >"), QStringLiteral("Datensafe"), QStringLiteral("Datensafe (nicht editierbar)"),
                QStringLiteral("Verknüpfung"), QStringLiteral("Vorlage")};
    default:
        return {};
    }
}

bool KLClientPageHasSearch(TKLClientDialogPage page)
{
    switch (page) {
    case klcpContacts: case klcpNotes: case klcpProjects: case klcpTodos: case klcpTimes: case klcpHistory:
    case klcpDocuments: case klcpProjectItems: case klcpInvoices: case klcpContingents:
        return true;
    default:
        return false;
    }
}

bool KLClientPageHasDateRange(TKLClientDialogPage page)
{
    // Built on KLClientPageHasSearch, so a page added there gets a date range as well unless it is
    // excluded here.
    return KLClientPageHasSearch(page) && page != klcpContacts && page != klcpProjects;
}

bool KLClientPageHasProjectFilter(TKLClientDialogPage page)
{
    return page == klcpTimes || page == klcpProjectItems || page == klcpInvoices;
}

bool KLClientPageHasUserFilter(TKLClientDialogPage page)
{
    return page == klcpTimes || page == klcpHistory || page == klcpProjectItems;
}

QList<TKLClientPageProject> KLClientPageProjects(const QString &client_nr, TKLADConnection *adc)
{
    if (!KLIsGuidKeyText(client_nr))
        return {};
    QList<TKLClientPageProject> all;
    try {
        // The key as second sort column gives projects with the same name a fixed order.
        auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, projectname, parent_project_nr from projects "
                                                  "where client_nr = :client and storniert is null "
                                                  "order by projectname, project_nr"),
                                   {{QStringLiteral("client"), client_nr}}, false, adc);
        for (; q && !q->Eof(); q->Next())
            all.append({q->Fields(0).AsString().toUpper(), q->Fields(1).AsString(), q->Fields(2).AsString().toUpper()});
    } catch (const std::exception &) {
        // Rows read before the failure are dropped, so the filter never shows half a list.
        return {};
    }
    // Keys are compared as plain text from here on, which is why both key columns were put in
    // upper case while reading.
    QSet<QString> keys;
    for (const TKLClientPageProject &p : all)
        keys.insert(p.project_nr);
    // A project counts as main if it has no usable parent key, names itself as parent, or names a
    // parent that is not among the rows read. Without the last test a project under a cancelled
    // parent would be missing from the filter.
    const auto isMain = [&keys](const TKLClientPageProject &p) {
        return !KLIsGuidKeyText(p.parent_project_nr) || p.parent_project_nr == p.project_nr
               || !keys.contains(p.parent_project_nr);
    };
    // Both loops run over the rows in name order, so that order holds on each level. Alpha, Beta
    // (under Zeta) and Zeta come out as Alpha, Zeta, Beta.
    QList<TKLClientPageProject> ordered;
    for (TKLClientPageProject main : all) {
        if (!isMain(main))
            continue;
        // Changes the loop's copy, not the row in the full list. KLClientPageBinding takes an
        // empty parent as the sign of a main project, so a leftover key would narrow the times to
        // that project alone.
        main.parent_project_nr.clear();
        ordered.append(main);
        for (const TKLClientPageProject &sub : all)
            if (!isMain(sub) && sub.parent_project_nr == main.project_nr)
                ordered.append(sub);
    }
    return ordered;
}

bool KLClientPageFocusesSearch(TKLClientDialogPage page)
{
    return page == klcpNotes || page == klcpProjects || page == klcpTodos || page == klcpContingents
           || page == klcpTimes;
}

TKLClientPageDates KLClientPageDatesOfListFilter(const TKLClientPageListFilter &filter)
{
    TKLClientPageDates d;
    if (filter.FilterDate == klfdDateAll)
        d.clear = true;
    else if (filter.FilterDate == klfdDateUserdefined)
        d.focusFrom = true;
    else {
        // Only here do the dates count; in the other two cases they stay 0. The period is counted
        // out when both ends are 0, so a list that has set just one end keeps it as it is.
        d.show = true;
        d.from = filter.DateFrom;
        d.till = filter.DateTill;
        // a period the list has not counted out yet: its days from today
        if (d.from == 0 && d.till == 0)
            GetDateRangeFromFilterDate(filter.FilterDate, d.from, d.till);
    }
    return d;
}

TKLClientPageBinding KLClientPageBinding(TKLClientDialogPage page, const TKLClientPageFilterInput &in)
{
    // Starts from the defaults and fills in what the page offers, so a search text or date left in
    // the input does not reach a list whose page has no such field.
    TKLClientPageBinding b;
    b.MasterClient_Nr = in.Client_Nr;
    if (KLClientPageHasSearch(page))
        b.SearchText = in.SearchText;
    if (KLClientPageHasDateRange(page)) {
        b.DateFrom = in.DateFrom;
        b.DateTill = in.DateTill;
    }
    // A combo without a selection gives -1, which becomes 0; an index of 9 on the project items
    // becomes 3, their last entry.
    if (!KLClientPageStateItems(page).isEmpty())
        b.StatusFilter = std::clamp(in.StateIndex, 0, int(KLClientPageStateItems(page).size()) - 1);
    switch (page) {
    case klcpTimes:
        if (!in.Project_Nr.isEmpty()) {
            // a sub-project alone, a main project with its sub-projects
            if (!in.ProjectParent_Nr.isEmpty() && in.ProjectParent_Nr != in.Project_Nr)
                b.MasterProject_Nr = in.Project_Nr;
            else
                b.MasterParentProject_Nr = in.Project_Nr;
        }
        // Times need the same user rule as the history, on top of their project filter.
        [[fallthrough]];
    case klcpHistory:
        // Without the right to see others the picked user is ignored, whatever the input holds.
        // With it, an empty pick is passed on as empty and does not turn into the signed-in user.
        b.FilterUser_Nr = in.MaySeeOthers ? in.PickedUser_Nr : in.CurrentUser_Nr;
        break;
    case klcpProjectItems:
        b.FilterUser_Nr = in.PickedUser_Nr;
        b.MasterProject_Nr = in.Project_Nr;
        break;
    case klcpInvoices:
        b.MasterProject_Nr = in.Project_Nr;
        break;
    default:
        break;
    }
    return b;
}

} // namespace kl
