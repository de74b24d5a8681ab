/*
 * Computes what the project dialog shows and how its lists are narrowed to the project, mostly
 * from plain input structs and without keeping any state between calls. Rights and configuration
 * are read into a page input, the caller adds the project's facts and the registered pages, and
 * the states at showing are derived from that. Later refreshes start from those states and decide
 * only part of them again, so the showing has to be computed first. List bindings take a separate
 * route: one function builds the binding from the dialog's values, another writes it into a list's
 * filter. The remaining functions decide page changes and build the texts of the labels and
 * pickers.
 */
#include "projecteditpagerules.h"

#include "businessterms.h"
#include "dateranges.h"
#include "klcurrentuser.h"
#include "projecteditfieldrules.h"
#include "projectitemtypes.h"
#include "projecttreetypes.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "timestampsfilter.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// A row holds only pointers to string literals, which live as long as the program, so the table
// can be constexpr. Rows are found by position: a row's place must equal the page's value in
// TKLProjectEditPage, for example "tsTimes" at 8 for Zeiten. The caption is UTF-16 because of
// "Übersicht"; the other two are read as Latin-1.
struct TProjectEditPageRow {
    const char16_t *caption;
    const char *objectName;
    const char *helpTopic;
};

// The pages in index order.
constexpr TProjectEditPageRow kProjectEditPageRows[KLProjectEditPageCount] = {
    {u"Allgemein", "tsAllgemein", "project_edit_general.htm"},
    {u"Arbeitsgruppen", "tsWorkgroups", "project_edit_workgroups.htm"},
    {u"Mitarbeiter", "tsUsers", "project_edit_users.htm"},
    {u"Abrechnung", "tsAbrechnung", "project_edit_charges.htm"},
    {u"Notizen", "tsNotes", "project_edit_notes.htm"},
    {u"Dokumente", "tsDocuments", "project_edit_documents.htm"},
    {u"Unterprojekte", "tsSubprojects", "project_edit_projects.htm"},
    {u"Aufgaben", "tsTodo", "project_edit_todo.htm"},
    {u"Zeiten", "tsTimes", "project_edit_times.htm"},
    {u"Historie", "tsHistory", "project_edit_history.htm"},
    {u"Leistungen", "tsProjectitems", "project_edit_projectitems.htm"},
    {u"Rechnungen", "tsInvoices", "project_edit_invoices.htm"},
    {u"Angebote", "tsQuotes", "project_edit_quotes.htm"},
    {u"Weiteres", "tsAdditional", "project_edit_additional.htm"},
    {u"Charts", "tsCharts", "project_edit_charts.htm"},
    {u"Übersicht", "tsOverview", "project_edit_overview.htm"},
};

// Guards every lookup that takes a plain int, in the row table as well as in the state arrays.
// With 16 pages, 0 and 15 pass while -1 and 16 fail.
bool projectEditPageInRange(int page) { return page >= 0 && page < KLProjectEditPageCount; }

using P = TKLProjectEditPage;

// Leaves ListReadOnly alone, because that is derived from Enabled once all pages have been set.
void setPageState(TKLProjectEditPageStates &s, P page, bool visible, bool enabled)
{
    s.Visible[std::size_t(page)] = visible;
    s.Enabled[std::size_t(page)] = enabled;
}

// The visibility of the pages every refresh decides again (and the inner
// pages of "Weiteres" it depends on).
void setRefreshedVisibility(const TKLProjectEditPageInput &in, TKLProjectEditPageStates &s)
{
    // The only registration a refresh looks at; the other registered pages keep the visibility
    // they got at showing.
    const bool registered1 = in.Registered.contains(P::Arbeitsgruppen);
    s.Visible[std::size_t(P::Arbeitsgruppen)] =
        registered1 && in.WorkgroupModeActive && in.IsTeamProject && in.WorkgroupModeSetting == 1;
    // Any one of the five rights is enough, but only for a team project outside single-user mode.
    s.Visible[std::size_t(P::Mitarbeiter)] =
        !in.SingleUser && in.IsTeamProject
        && (in.RightProjektBearbeiten || in.RightProjektAnlegenAllgemein || in.RightProjektAnlegenHauptprojekt
            || in.RightProjektAnlegenUnterprojekt || in.RightProjektverantwortlichen);
    s.Visible[std::size_t(P::Abrechnung)] = in.RightPreiseSichtbar;
    s.Visible[std::size_t(P::Unterprojekte)] = in.IsMainproject;
    s.Visible[std::size_t(P::Leistungen)] = in.ModuleProjectItems && in.RightProjektleistungenAnzeigen;
    s.NotifyVisible = in.RightProjektreportsPerEmail;
    // Has to stay last, since it reads NotifyVisible and the Arbeitsgruppen entry set above.
    // UserDefVisible is not set here but comes from the showing, which turns it on, so "Weiteres"
    // then stays visible even without the other two.
    s.Visible[std::size_t(P::Weiteres)] =
        s.NotifyVisible || s.UserDefVisible || s.Visible[std::size_t(P::Arbeitsgruppen)];
}

// The read-only state by project state and right, as every refresh sets it.
void setRefreshedReadOnly(const TKLProjectEditPageInput &in, TKLProjectEditPageStates &s)
{
    // The assignments below replace whatever was set before instead of adding to it, so they
    // decide these five lists alone. State 4 locks only Zeiten, state 3 locks Zeiten and Aufgaben,
    // and state 5 locks those two plus Unterprojekte and Leistungen. Arbeitsgruppen follows its
    // right and ignores the state.
    const int st = in.State;
    s.ListReadOnly[std::size_t(P::Arbeitsgruppen)] = !in.RightProjekteZuArbeitsgruppen;
    s.ListReadOnly[std::size_t(P::Unterprojekte)] = st == 5;
    s.ListReadOnly[std::size_t(P::Aufgaben)] = st == 3 || st == 5;
    s.ListReadOnly[std::size_t(P::Zeiten)] = st == 3 || st == 4 || st == 5;
    s.ListReadOnly[std::size_t(P::Leistungen)] = st == 5;
}

} // namespace

// An index out of range gives a null string, so a caller can pass a stored index without testing
// it first.
QString KLProjectEditPageCaption(int page)
{
    return projectEditPageInRange(page) ? QString::fromUtf16(kProjectEditPageRows[page].caption) : QString();
}

QString KLProjectEditPageObjectName(int page)
{
    return projectEditPageInRange(page) ? QString::fromLatin1(kProjectEditPageRows[page].objectName) : QString();
}

QString KLProjectEditPageHelpTopic(int page)
{
    return projectEditPageInRange(page) ? QString::fromLatin1(kProjectEditPageRows[page].helpTopic) : QString();
}

// The result is a snapshot: a right or setting changed later shows up only after another call.
// Project facts and Registered keep their defaults here, so without the caller's additions the
// pages that need a registration would stay hidden.
TKLProjectEditPageInput KLCurrentProjectEditPageInput()
{
    namespace r = projecteditrights;
    const auto has = [](const char16_t *key) { return KLHasRight(QString::fromUtf16(key)); };
    TKLProjectEditPageInput in;
    in.SingleUser = KLIsSingleUser();
    in.WorkgroupModeActive = IsWorkgroupModeActive();
    // Without a configuration the module flags stay false and WorkgroupModeSetting stays 0. That
    // hides the module pages, and Arbeitsgruppen too, since it needs the setting 1.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        in.WorkgroupModeSetting = int(sys->WorkgroupMode);
        in.ModuleNotes = sys->ModuleActiveNotes;
        in.ModuleDocuments = sys->ModuleActiveDMS;
        in.ModuleTasks = sys->ModuleActiveTodo;
        in.ModuleHistory = sys->ModuleActiveHistory;
        in.ModuleProjectItems = sys->ModuleActiveProjectItems;
        in.ModuleInvoices = sys->ModuleActiveInvoice;
        in.ModuleTelephony = sys->ModuleActiveCTI;
    }
    in.RightProjektBearbeiten = has(r::ProjectEdit);
    in.RightProjektAnlegenAllgemein = has(r::ProjectNew);
    in.RightProjektAnlegenHauptprojekt = has(r::ProjectNewMain);
    in.RightProjektAnlegenUnterprojekt = has(r::ProjectNewSub);
    in.RightProjektverantwortlichen = has(r::InChargeAssign);
    in.RightProjekteZuArbeitsgruppen = has(r::AssignWorkgroups);
    in.RightPreiseSichtbar = has(r::PricesVisible);
    in.RightNotizenAnzeigen = has(r::NotesView);
    in.RightDokumenteAnzeigen = has(r::DocumentView);
    in.RightDokumenteBearbeiten = has(r::DocumentEdit);
    in.RightAufgabenAnsehen = has(r::TodoView);
    in.RightZeitstempelAnzeigen = has(r::TimestampView);
    in.RightZeitstempelBearbeiten = has(r::TimestampEdit);
    in.RightZeitstempelNachtragen = has(r::TimestampAdd);
    in.RightHistorieAnlegen = has(r::HistoryNew);
    in.RightHistorieBearbeiten = has(r::HistoryEdit);
    in.RightHistorieAnzeigen = has(r::HistoryView);
    in.RightProjektleistungenAnzeigen = has(r::ProjectItemsView);
    in.RightRechnungenAnzeigen = has(r::InvoicesView);
    in.RightAngeboteAnzeigen = has(r::QuotesView);
    in.RightProjektreportsPerEmail = has(r::StatusReportMail);
    return in;
}

// These eight are exactly the pages whose visibility rule tests Registered. A page added here
// needs such a test in the visibility rules, and the other way round.
TKLProjectEditPageSet KLProjectEditRegistryPages()
{
    TKLProjectEditPageSet set;
    for (P p : {P::Arbeitsgruppen, P::Notizen, P::Dokumente, P::Aufgaben, P::Historie, P::Rechnungen, P::Angebote,
                P::Uebersicht})
        set.insert(p);
    return set;
}

// The order of steps matters: first each page's own visibility and enabling, then the inner pages,
// then the refreshed visibility, and the read-only state last because it is derived from Enabled.
// The six pages given false for visible below are only placeholders that setRefreshedVisibility
// fills in.
TKLProjectEditPageStates KLProjectEditPageStatesAtShow(const TKLProjectEditPageInput &in)
{
    TKLProjectEditPageStates s;
    // Two separate conditions: some pages are disabled by a read-only dialog, others by an
    // archived project. An archived project that is not read-only therefore keeps Mitarbeiter
    // enabled but disables Notizen.
    const bool editable = !in.IsReadOnly;
    const bool live = !in.IsArchived;
    const auto registered = [&in](P p) { return in.Registered.contains(p); };
    setPageState(s, P::Allgemein, true, true);
    setPageState(s, P::Arbeitsgruppen, false, true);
    setPageState(s, P::Mitarbeiter, false, editable);
    setPageState(s, P::Abrechnung, false, editable);
    setPageState(s, P::Notizen, registered(P::Notizen) && in.ModuleNotes && in.RightNotizenAnzeigen,
                 live && in.RightNotizenAnzeigen);
    // Visible and enabled can differ. With the edit right but not the view right the tab is shown
    // disabled, and KLProjectEditUsablePage passes over it. Zeiten and Historie work the same way.
    setPageState(s, P::Dokumente,
                 registered(P::Dokumente) && in.ModuleDocuments
                     && (in.RightDokumenteAnzeigen || in.RightDokumenteBearbeiten),
                 live && in.RightDokumenteAnzeigen);
    setPageState(s, P::Unterprojekte, false, editable);
    setPageState(s, P::Aufgaben, registered(P::Aufgaben) && in.ModuleTasks && in.RightAufgabenAnsehen,
                 live && in.RightAufgabenAnsehen);
    setPageState(s, P::Zeiten,
                 in.RightZeitstempelAnzeigen || in.RightZeitstempelBearbeiten || in.RightZeitstempelNachtragen,
                 live && in.RightZeitstempelAnzeigen);
    setPageState(s, P::Historie,
                 registered(P::Historie) && in.ModuleHistory
                     && (in.RightHistorieAnlegen || in.RightHistorieBearbeiten || in.RightHistorieAnzeigen),
                 live && in.RightHistorieAnzeigen);
    setPageState(s, P::Leistungen, false, live && in.RightProjektleistungenAnzeigen);
    setPageState(s, P::Rechnungen, registered(P::Rechnungen) && in.ModuleInvoices && in.RightRechnungenAnzeigen,
                 live && in.RightRechnungenAnzeigen);
    setPageState(s, P::Angebote, registered(P::Angebote) && in.ModuleInvoices && in.RightAngeboteAnzeigen,
                 live && in.RightAngeboteAnzeigen);
    setPageState(s, P::Weiteres, false, editable);
    setPageState(s, P::Charts, true, editable);
    // The overview is built by the client views; without their builder the
    // page would stay empty, so it is hidden like the other pages of later views.
    setPageState(s, P::Uebersicht, registered(P::Uebersicht), true);
    s.NotifyEnabled = editable;
    // Must be set before setRefreshedVisibility, which reads it to decide "Weiteres".
    s.UserDefVisible = true;
    s.UserDefEnabled = editable;
    s.TelephonyVisible = in.ModuleTelephony;
    setRefreshedVisibility(in, s);
    // At showing a list is read-only when its page is disabled (the subproject
    // list when the dialog is read-only) ...
    for (int p = 0; p < KLProjectEditPageCount; ++p)
        s.ListReadOnly[std::size_t(p)] = !s.Enabled[std::size_t(p)];
    s.ListReadOnly[std::size_t(P::Unterprojekte)] = in.IsReadOnly;
    // ... and the lists with a rule of their own follow it right away.
    setRefreshedReadOnly(in, s);
    return s;
}

// Works on a copy of the shown states, so Enabled and the visibility of pages such as Notizen
// carry over even if IsReadOnly or IsArchived has changed in the input. If IsTeamProject is
// switched on, Mitarbeiter can appear, with the enabling it got at showing.
TKLProjectEditPageStates KLProjectEditPageStatesAtRefresh(const TKLProjectEditPageInput &in,
                                                          const TKLProjectEditPageStates &shown)
{
    TKLProjectEditPageStates s = shown;
    setRefreshedVisibility(in, s);
    setRefreshedReadOnly(in, s);
    return s;
}

int KLProjectEditUsablePage(const TKLProjectEditPageStates &states, int requested)
{
    // The range test comes first because the arrays are indexed unchecked; a negative index would
    // become a huge std::size_t.
    const auto usable = [&states](int p) {
        return projectEditPageInRange(p) && states.Visible[std::size_t(p)] && states.Enabled[std::size_t(p)];
    };
    if (usable(requested))
        return requested;
    // States from KLProjectEditPageStatesAtShow have Allgemein visible and enabled, so the search
    // ends at 0 at once: a stored index of 20 or a hidden page both open page 0. The final return
    // matters only for states with no usable page, where 0 is not usable either.
    for (int p = 0; p < KLProjectEditPageCount; ++p)
        if (usable(p))
            return p;
    return 0;
}

// NeverSaved is tested first, so a saved project changes pages whatever the button or the name
// says. For an unsaved one an enabled OK button leads to the save question before the name is
// looked at.
TKLProjectEditPageChangeStep KLProjectEditPageChangeStep(const TKLProjectEditPageChangeInput &in)
{
    if (!in.NeverSaved)
        return TKLProjectEditPageChangeStep::Allow;
    if (in.OkEnabled)
        return TKLProjectEditPageChangeStep::AskSave;
    return in.ProjectNameEmpty ? TKLProjectEditPageChangeStep::RequestName : TKLProjectEditPageChangeStep::Refuse;
}

// `now` must be gathered after the save attempt, because a successful save shows only in
// NeverSaved having become false. Yes with the project still unsaved refuses without a message; No
// asks for the name if it is empty and otherwise refuses. AskSave is never returned, so the
// question cannot repeat itself.
TKLProjectEditPageChangeStep KLProjectEditPageChangeAfterQuestion(const TKLProjectEditPageChangeInput &now,
                                                                  bool answeredYes)
{
    if (answeredYes && !now.NeverSaved)
        return TKLProjectEditPageChangeStep::Allow;
    if (!answeredYes && now.ProjectNameEmpty)
        return TKLProjectEditPageChangeStep::RequestName;
    return TKLProjectEditPageChangeStep::Refuse;
}

QString KLProjectEditNameRequestText()
{
    return QStringLiteral("Bitte geben Sie erst einen gültigen Projektnamen ein.");
}

// Sets exactly one of the two project masters and leaves the other at its default. StatusFilter is
// not set, as this list takes no status from the input.
TKLProjectEditPageBinding KLProjectEditTimesBinding(const TKLProjectEditBindingInput &in)
{
    TKLProjectEditPageBinding b;
    if (in.IsMainProjectWithSubprojects)
        b.MasterParentProject_Nr = in.Project_Nr;
    else
        b.MasterProject_Nr = in.Project_Nr;
    b.MasterClient_Nr = in.Client_Nr;
    // Without MaySeeOthers the picked user is ignored and the list is held to the current user.
    b.FilterUser_Nr = in.MaySeeOthers ? in.PickedUser_Nr : in.CurrentUser_Nr;
    b.SearchText = in.SearchText;
    b.DateFrom = in.DateFrom;
    b.DateTill = in.DateTill;
    return b;
}

// Unlike the time entries, the picked user is taken as it is, and the project is bound directly
// even if it is a main project with subprojects.
TKLProjectEditPageBinding KLProjectEditItemsBinding(const TKLProjectEditBindingInput &in)
{
    TKLProjectEditPageBinding b;
    b.MasterClient_Nr = in.Client_Nr;
    b.MasterProject_Nr = in.Project_Nr;
    b.FilterUser_Nr = in.PickedUser_Nr;
    b.StatusFilter = in.StatusIndex;
    b.SearchText = in.SearchText;
    b.DateFrom = in.DateFrom;
    b.DateTill = in.DateTill;
    return b;
}

// Search text, dates and status are left out; KLProjectEditBindSubprojectsFilter copies only these
// two masters.
TKLProjectEditPageBinding KLProjectEditSubprojectsBinding(const TKLProjectEditBindingInput &in)
{
    TKLProjectEditPageBinding b;
    b.MasterClient_Nr = in.Client_Nr;
    b.MasterParentProject_Nr = in.Project_Nr;
    return b;
}

// Text, period and status are filled in for every page; the switch then adds the masters and, for
// Aufgaben and Historie, the user filter.
TKLProjectEditPageBinding KLProjectEditRegisteredBinding(TKLProjectEditPage page, const TKLProjectEditBindingInput &in)
{
    TKLProjectEditPageBinding b;
    b.SearchText = in.SearchText;
    b.DateFrom = in.DateFrom;
    b.DateTill = in.DateTill;
    b.StatusFilter = in.StatusIndex;
    switch (page) {
    case P::Notizen:
        if (in.IsMainProjectWithSubprojects)
            b.MasterParentProject_Nr = in.Project_Nr;
        else
            b.MasterProject_Nr = in.Project_Nr;
        break;
    case P::Dokumente:
        b.MasterProject_Nr = in.Project_Nr;
        break;
    case P::Aufgaben:
        b.MasterProject_Nr = in.Project_Nr;
        b.FilterUser_Nr = in.PickedUser_Nr;
        break;
    case P::Historie:
        b.MasterProject_Nr = in.Project_Nr;
        b.FilterUser_Nr = in.MaySeeOthers ? in.PickedUser_Nr : in.CurrentUser_Nr;
        break;
    case P::Rechnungen:
    case P::Angebote:
        // the project picker of the invoices' search panel chooses the project
        b.MasterParentProject_Nr = in.Project_Nr;
        // Both project fields are used here: the parent is the dialog's project, while the project
        // itself comes from the picker and stays empty if nothing is picked.
        b.MasterProject_Nr = in.PickedProject_Nr;
        b.MasterClient_Nr = in.Client_Nr;
        break;
    case P::Arbeitsgruppen:
    case P::Abrechnung:
        b.MasterProject_Nr = in.Project_Nr;
        break;
    case P::Mitarbeiter:
        b.MasterProject_Nr = in.Project_Nr; // the project filter of the user list
        break;
    case P::Weiteres:
        b.MasterParentProject_Nr = in.Project_Nr; // the call log
        break;
    // Zeiten, Leistungen and Unterprojekte would also land here and get only the project, without
    // the client their own binding functions set.
    default:
        b.MasterProject_Nr = in.Project_Nr;
        break;
    }
    return b;
}

// The binding type is an alias of TKLHostedListBinding, so it passes on without conversion.
void KLProjectEditBindTimesFilter(TKLTimestampsFilter &f, const TKLProjectEditPageBinding &b)
{
    KLBindHostedTimesFilter(f, b);
}

void KLProjectEditBindItemsFilter(TKLProjectItemsFilter &f, const TKLProjectEditPageBinding &b)
{
    KLBindHostedItemsFilter(f, b);
}

// Writes only the two masters and one option; everything else in the filter keeps its value. The
// option is set or removed explicitly, so a filter used again does not keep klpoShowUsers from an
// earlier call.
void KLProjectEditBindSubprojectsFilter(TKLProjectsFilter &f, const TKLProjectEditPageBinding &b, bool showUsers)
{
    f.MasterClient_Nr = b.MasterClient_Nr;
    f.MasterParentProject_Nr = b.MasterParentProject_Nr;
    if (showUsers)
        f.OptionsExt.include(klpoShowUsers);
    else
        f.OptionsExt.exclude(klpoShowUsers);
}

bool KLProjectEditSubprojectsShowUsers(TqvKLVisibilityMode mode, bool anyRightToSeeOthersProjects)
{
    return mode != klvmOwn && anyRightToSeeOthersProjects;
}

// One of the five rights is enough. The result is meant as the second argument of
// KLProjectEditSubprojectsShowUsers, which itself stays free of rights lookups.
bool KLProjectEditMaySeeOthersProjects()
{
    namespace r = projecteditrights;
    const auto has = [](const char16_t *key) { return KLHasRight(QString::fromUtf16(key)); };
    return has(r::AllProjects) || has(r::WorkgroupProjects) || has(r::InChargeSeesAll) || has(r::LeaderSeesProjects)
           || has(r::LeaderSeesUsers);
}

// The position is the value: the items binding passes the chosen index on as StatusFilter, so
// "Offene" is 1 and "Abgerechnete" is 2. Moving an entry would change what an index selects.
QStringList KLProjectEditItemStatusItems()
{
    return {QStringLiteral("< Alle >"), QStringLiteral("Offene"), QStringLiteral("Abgerechnete"),
            QStringLiteral("Nicht verrechenbare")};
}

// Apply it once per text; a second pass would escape the ampersands of the first, and the user
// would see the entities themselves.
QString KLProjectEditHtmlName(const QString &name) { return name.toHtmlEscaped(); }

QString KLProjectEditAnalyticsFilterLabel(const TKLProjectEditAnalyticsLabelInput &in)
{
    QString label;
    // Puts a blank between parts but not before the first, and skips empty parts so that no double
    // blanks arise.
    const auto add = [&label](const QString &part) {
        if (part.isEmpty())
            return;
        if (!label.isEmpty())
            label += u' ';
        label += part;
    };
    // Escapes the text itself, so callers pass it raw. The result is never empty, an empty text
    // gives "[]", which add() would not skip; optional texts must be tested beforehand.
    const auto bracketed = [](const QString &text) -> QString { return u'[' + KLProjectEditHtmlName(text) + u']'; };
    // Does not escape, so the text must already be HTML. Both values go into one arg() call, which
    // replaces them in a single pass: a "%1" inside a name stays as typed.
    const auto small = [](const char *color, const QString &text) -> QString {
        return color ? QStringLiteral("<FONT size=\"8\" color=\"%1\">%2</FONT>").arg(QLatin1String(color), text)
                     : QStringLiteral("<FONT size=\"8\" >%1</FONT>").arg(text);
    };
    if (!in.SingleUser) {
        // The first match wins, so a user filter outranks the visibility mode: filter name "Ana"
        // in klvmOwn shows "[Ana]", not the own name. Shortening comes before escaping, so the 80
        // counts characters of the name and the cut cannot split an entity.
        if (!in.FilterUserName.isEmpty())
            add(bracketed(ShortenTextMiddle(in.FilterUserName, 80)));
        else if (in.Visibilitymode == klvmOwn)
            add(bracketed(ShortenTextMiddle(in.CurrentUserName, 80)));
        else if (!in.FilterWorkgroupName.isEmpty())
            add(bracketed(in.FilterWorkgroupName));
        else if (in.Visibilitymode == klvmWorkgroup)
            add(KLProjectEditHtmlName(in.CurrentUserWorkgroupsText));
        else if (in.Visibilitymode == klvmInChargeOfProject)
            add(small(nullptr, bracketed(KLTranslateBusinessTerms(QStringLiteral("Projektmitarbeiter")))));
        else
            add(bracketed(KLTranslateBusinessTerms(QStringLiteral("Alle Mitarbeiter"))));
    }
    // Tests the raw text, because the bracketed form would no longer be empty.
    const auto colored = [&](const char *color, const QString &text) {
        if (!text.isEmpty())
            add(small(color, bracketed(text)));
    };
    colored("#FF5050", in.StatusText);
    colored("#50A050", in.AccountModeText);
    colored("#5050A0", in.EntryStateText);
    colored("#A050A0", in.CurrencyText);
    // green as an HTML colour
    if (!in.SumUpText.isEmpty())
        add(small("#008000", QStringLiteral("[S: %1]").arg(KLProjectEditHtmlName(in.SumUpText))));
    // The text is escaped here because small() takes it as HTML; a grouping "Monat" reads "[G:
    // Monat]".
    if (!in.GroupingText.isEmpty())
        add(small("#008000", QStringLiteral("[G: %1]").arg(KLProjectEditHtmlName(in.GroupingText))));
    return label;
}

} // namespace kl
