// Which pages of the project dialog show, which are usable and which lists are
// read-only; the page-change steps; the bindings of the lists.

#include "projecteditpagerules.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

using P = TKLProjectEditPage;

// A team main project of a user with every right, every module on and every
// list of a later view registered.
TKLProjectEditPageInput everythingAllowed()
{
    // Each test takes its own copy of this input and takes something away, so a changed result can
    // be traced to that one change. State, IsArchived, IsReadOnly and SingleUser are not set here
    // and keep the struct's defaults; the table of pages counts on the last three starting as
    // false.
    TKLProjectEditPageInput in;
    in.IsMainproject = true;
    in.IsTeamProject = true;
    in.WorkgroupModeActive = true;
    // Part of what lets the workgroups page show: with the setting at 2 and everything else
    // unchanged, the table further down expects that page to be hidden.
    in.WorkgroupModeSetting = 1;
    in.ModuleNotes = in.ModuleDocuments = in.ModuleTasks = in.ModuleHistory = true;
    in.ModuleProjectItems = in.ModuleInvoices = in.ModuleTelephony = true;
    in.RightProjektBearbeiten = in.RightProjektAnlegenAllgemein = in.RightProjektAnlegenHauptprojekt = true;
    in.RightProjektAnlegenUnterprojekt = in.RightProjektverantwortlichen = in.RightProjekteZuArbeitsgruppen = true;
    in.RightPreiseSichtbar = in.RightNotizenAnzeigen = in.RightDokumenteAnzeigen = in.RightDokumenteBearbeiten = true;
    in.RightAufgabenAnsehen = in.RightZeitstempelAnzeigen = in.RightZeitstempelBearbeiten = true;
    in.RightZeitstempelNachtragen = in.RightHistorieAnlegen = in.RightHistorieBearbeiten = true;
    in.RightHistorieAnzeigen = in.RightProjektleistungenAnzeigen = in.RightRechnungenAnzeigen = true;
    in.RightAngeboteAnzeigen = in.RightProjektreportsPerEmail = true;
    // The rights and modules above are not enough for every page. Notes, for example, also need
    // their entry in this set, which is why some tests empty it to get hidden pages.
    in.Registered = KLProjectEditRegistryPages();
    return in;
}

// The captions of the pages in the set the predicate picks.
QStringList captionsWhere(const std::function<bool(P)> &pick)
{
    QStringList out;
    // The walk goes up by index, so the captions come out in page order and the expected lists
    // must be written in that order too, because QStringList compares position by position. State
    // 5, for example, gives pages 6, 7, 8 and 10. The cast below relies on the enumerators of P
    // having the same numbers as the captions.
    for (int p = 0; p < KLProjectEditPageCount; ++p)
        if (pick(P(p)))
            out << KLProjectEditPageCaption(p);
    return out;
}

TEST(ProjectEditPageRules, CaptionsObjectNamesAndHelpTopicsFollowThePageIndex)
{
    EXPECT_EQ(KLProjectEditPageCaption(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(KLProjectEditPageCaption(8), QStringLiteral("Zeiten"));
    EXPECT_EQ(KLProjectEditPageCaption(14), QStringLiteral("Charts"));
    EXPECT_EQ(KLProjectEditPageCaption(15), QStringLiteral("Übersicht"));
    // Indexes just outside both ends, 16 and -1, must give an empty text instead of reading past
    // the captions. A null and an empty QString compare equal, so either passes.
    EXPECT_EQ(KLProjectEditPageCaption(16), QString());
    EXPECT_EQ(KLProjectEditPageCaption(-1), QString());
    EXPECT_EQ(KLProjectEditPageObjectName(6), QStringLiteral("tsSubprojects"));
    // The pairs are written out for all indexes from 0 to 15, so a page inserted in the middle or
    // two pages swapped fails here. A new page needs its topic added by hand.
    const std::pair<int, const char *> topics[] = {
        {0, "project_edit_general.htm"},   {1, "project_edit_workgroups.htm"}, {2, "project_edit_users.htm"},
        {3, "project_edit_charges.htm"},   {4, "project_edit_notes.htm"},      {5, "project_edit_documents.htm"},
        {6, "project_edit_projects.htm"},  {7, "project_edit_todo.htm"},       {8, "project_edit_times.htm"},
        {9, "project_edit_history.htm"},   {10, "project_edit_projectitems.htm"}, {11, "project_edit_invoices.htm"},
        {12, "project_edit_quotes.htm"},   {13, "project_edit_additional.htm"}, {14, "project_edit_charts.htm"},
        {15, "project_edit_overview.htm"},
    };
    for (const auto &[page, topic] : topics)
        EXPECT_EQ(KLProjectEditPageHelpTopic(page), QLatin1String(topic)) << page;
}

TEST(ProjectEditPageRules, TheProjectStateMakesListsReadOnly)
{
    // The state numbers are not a scale of strictness: 3 locks tasks and times, 4 only the times,
    // and 5 locks four lists. A comparison such as "state >= 3" could not produce these sets.
    const struct {
        int state;
        QStringList readOnly;
    } cases[] = {
        {0, {}},
        {1, {}},
        {3, {QStringLiteral("Aufgaben"), QStringLiteral("Zeiten")}},
        {4, {QStringLiteral("Zeiten")}},
        {5, {QStringLiteral("Unterprojekte"), QStringLiteral("Aufgaben"), QStringLiteral("Zeiten"),
             QStringLiteral("Leistungen")}},
    };
    for (const auto &c : cases) {
        TKLProjectEditPageInput in = everythingAllowed();
        in.State = c.state;
        const TKLProjectEditPageStates shown = KLProjectEditPageStatesAtShow(in);
        EXPECT_EQ(captionsWhere([&](P p) { return shown.readOnly(p); }), c.readOnly) << c.state;
        // a refresh after a state change decides again
        TKLProjectEditPageInput fresh = everythingAllowed();
        // The current input goes first, the states decided earlier second. The earlier states come
        // from the same unchanged input in all five cases, while the expected lists differ, so a
        // refresh that merely carried the old read-only set over would fail.
        const TKLProjectEditPageStates refreshed =
            KLProjectEditPageStatesAtRefresh(in, KLProjectEditPageStatesAtShow(fresh));
        EXPECT_EQ(captionsWhere([&](P p) { return refreshed.readOnly(p); }), c.readOnly) << c.state;
    }
}

TEST(ProjectEditPageRules, WithoutTheRightToAssignWorkgroupsTheirListIsReadOnly)
{
    TKLProjectEditPageInput in = everythingAllowed();
    // Read-only has a second source besides the project's state: here a missing right alone is
    // enough, with everything else still allowed.
    in.RightProjekteZuArbeitsgruppen = false;
    EXPECT_TRUE(KLProjectEditPageStatesAtShow(in).readOnly(P::Arbeitsgruppen));
}

TEST(ProjectEditPageRules, PagesOfLaterViewsStayHiddenWithoutARegisteredList)
{
    TKLProjectEditPageInput in = everythingAllowed();
    // Rights and modules all stay on, so the empty set alone hides eight of the sixteen pages.
    // Pages such as Zeiten and Unterprojekte show without being registered.
    in.Registered = {};
    const TKLProjectEditPageStates s = KLProjectEditPageStatesAtShow(in);
    EXPECT_EQ(captionsWhere([&](P p) { return s.visible(p); }),
              (QStringList{QStringLiteral("Allgemein"), QStringLiteral("Mitarbeiter"), QStringLiteral("Abrechnung"),
                           QStringLiteral("Unterprojekte"), QStringLiteral("Zeiten"), QStringLiteral("Leistungen"),
                           QStringLiteral("Weiteres"), QStringLiteral("Charts")}));
    // one registered list brings its page back
    in.Registered.insert(P::Notizen);
    // The states are a result computed from the input, not a live view of it. They have to be
    // computed again after the insert, as s above still describes the empty set.
    EXPECT_TRUE(KLProjectEditPageStatesAtShow(in).visible(P::Notizen));
    // with everything registered all sixteen pages show
    const TKLProjectEditPageStates all = KLProjectEditPageStatesAtShow(everythingAllowed());
    EXPECT_EQ(captionsWhere([&](P p) { return all.visible(p); }).size(), KLProjectEditPageCount);
}

TEST(ProjectEditPageRules, VisibilityAndEnablingFollowRightsModulesAndTheProject)
{
    // Visible and enabled are decided separately, and a hidden page may well count as enabled:
    // without its module, Leistungen is expected as false, true. Code that opens a page must
    // therefore look at both.
    const struct {
        const char *what;
        // A function per row lets one row change several fields at once. The lambdas can take
        // "auto &in" because this signature fixes the type they are called with.
        std::function<void(TKLProjectEditPageInput &)> change;
        P page;
        bool visible;
        bool enabled;
    } cases[] = {
        {"times without any time right", [](auto &in) {
             in.RightZeitstempelAnzeigen = in.RightZeitstempelBearbeiten = in.RightZeitstempelNachtragen = false;
         }, P::Zeiten, false, false},
        {"times with only adding", [](auto &in) {
             // The right to add entries is still there and keeps the page visible, but it does not
             // enable it. With that right gone too, as in the row before, the page is hidden as
             // well.
             in.RightZeitstempelAnzeigen = in.RightZeitstempelBearbeiten = false;
         }, P::Zeiten, true, false},
        {"times of an archived project", [](auto &in) { in.IsArchived = true; }, P::Zeiten, true, false},
        {"items without the module", [](auto &in) { in.ModuleProjectItems = false; }, P::Leistungen, false, true},
        {"subprojects of a subproject", [](auto &in) { in.IsMainproject = false; }, P::Unterprojekte, false, true},
        {"subprojects of a read-only dialog", [](auto &in) { in.IsReadOnly = true; }, P::Unterprojekte, true, false},
        {"users in a single-user installation", [](auto &in) { in.SingleUser = true; }, P::Mitarbeiter, false, true},
        {"users of a single-person project", [](auto &in) { in.IsTeamProject = false; }, P::Mitarbeiter, false, true},
        {"users with only the right to assign persons in charge", [](auto &in) {
             // RightProjektverantwortlichen is left on from the starting input. It alone must keep
             // the page both visible and enabled once the right to edit and the three rights to
             // create projects are gone.
             in.RightProjektBearbeiten = in.RightProjektAnlegenAllgemein = in.RightProjektAnlegenHauptprojekt = false;
             in.RightProjektAnlegenUnterprojekt = false;
         }, P::Mitarbeiter, true, true},
        {"billing without prices", [](auto &in) { in.RightPreiseSichtbar = false; }, P::Abrechnung, false, true},
        {"workgroups in single-workgroup mode", [](auto &in) { in.WorkgroupModeSetting = 2; }, P::Arbeitsgruppen,
         false, true},
        {"quotes without the invoice module", [](auto &in) { in.ModuleInvoices = false; }, P::Angebote, false, true},
        {"charts of a read-only dialog", [](auto &in) { in.IsReadOnly = true; }, P::Charts, true, false},
        {"overview of a read-only dialog", [](auto &in) { in.IsReadOnly = true; }, P::Uebersicht, true, true},
        {"further settings without e-mail reports", [](auto &in) { in.RightProjektreportsPerEmail = false; },
         P::Weiteres, true, true},
    };
    for (const auto &c : cases) {
        TKLProjectEditPageInput in = everythingAllowed();
        c.change(in);
        const TKLProjectEditPageStates s = KLProjectEditPageStatesAtShow(in);
        EXPECT_EQ(s.visible(c.page), c.visible) << c.what;
        EXPECT_EQ(s.enabled(c.page), c.enabled) << c.what;
    }
}

TEST(ProjectEditPageRules, ARefreshDecidesOnlyThePagesThatFollowTheFields)
{
    const TKLProjectEditPageInput atShow = everythingAllowed();
    const TKLProjectEditPageStates shown = KLProjectEditPageStatesAtShow(atShow);
    TKLProjectEditPageInput now = atShow;
    now.IsTeamProject = false;     // "Bearbeitung durch" switched to a single person
    now.RightNotizenAnzeigen = false; // not asked again by a refresh
    // Mitarbeiter and Arbeitsgruppen are decided anew from the changed input and both disappear,
    // while Notizen is taken over from the earlier states. A changed right to the notes therefore
    // has an effect only when the states are computed for showing again.
    const TKLProjectEditPageStates s = KLProjectEditPageStatesAtRefresh(now, shown);
    EXPECT_FALSE(s.visible(P::Mitarbeiter));
    EXPECT_FALSE(s.visible(P::Arbeitsgruppen));
    EXPECT_TRUE(s.visible(P::Notizen));
    // The whole set is compared, so a refresh must not touch the enabling of any page, not even of
    // the two it has just hidden.
    EXPECT_EQ(s.Enabled, shown.Enabled);
}

TEST(ProjectEditPageRules, TheStoredPageFallsBackToTheFirstUsablePage)
{
    TKLProjectEditPageInput in = everythingAllowed();
    in.Registered = {};
    in.RightPreiseSichtbar = false;
    const TKLProjectEditPageStates s = KLProjectEditPageStatesAtShow(in);
    // A usable page is returned as it is. Anything else, including an index beyond the last page
    // such as 99, ends at 0, the page Allgemein.
    EXPECT_EQ(KLProjectEditUsablePage(s, 8), 8);
    EXPECT_EQ(KLProjectEditUsablePage(s, 4), 0);   // notes hidden without their list
    EXPECT_EQ(KLProjectEditUsablePage(s, 3), 0);   // billing hidden without prices
    EXPECT_EQ(KLProjectEditUsablePage(s, 99), 0);
    in.IsArchived = true;
    // Here Zeiten is still visible but no longer enabled, so being visible is not enough for a
    // stored page to be opened. The states are computed afresh because s was made before the
    // project was archived.
    EXPECT_EQ(KLProjectEditUsablePage(KLProjectEditPageStatesAtShow(in), 8), 0); // disabled
}

TEST(ProjectEditPageRules, ANeverSavedProjectAsksToSaveOrForAName)
{
    using S = TKLProjectEditPageChangeStep;
    // The conditions count in the order of the fields. A saved project is allowed whatever the
    // other two say; an enabled OK leads to the question even with an empty name; only with OK
    // disabled does the name choose between RequestName and Refuse.
    const struct {
        bool neverSaved, okEnabled, nameEmpty;
        S first;
    } firstSteps[] = {
        {false, true, false, S::Allow},       {false, false, true, S::Allow},
        {true, true, false, S::AskSave},      {true, true, true, S::AskSave},
        {true, false, true, S::RequestName},  {true, false, false, S::Refuse},
    };
    for (const auto &c : firstSteps)
        EXPECT_EQ(KLProjectEditPageChangeStep({c.neverSaved, c.okEnabled, c.nameEmpty}), c.first)
            << c.neverSaved << c.okEnabled << c.nameEmpty;
    // after the question: Yes with a successful save opens the page ...
    EXPECT_EQ(KLProjectEditPageChangeAfterQuestion({false, false, false}, true), S::Allow);
    // ... a failed save stays (the save has said why), No asks for the name when there is none
    EXPECT_EQ(KLProjectEditPageChangeAfterQuestion({true, true, true}, true), S::Refuse);
    // After a No the enabled OK no longer matters, otherwise the same question would come again;
    // only the name decides. After a Yes the input must be read anew, since a successful save
    // shows only in neverSaved having become false.
    EXPECT_EQ(KLProjectEditPageChangeAfterQuestion({true, true, true}, false), S::RequestName);
    EXPECT_EQ(KLProjectEditPageChangeAfterQuestion({true, true, false}, false), S::Refuse);
    EXPECT_EQ(KLProjectEditNameRequestText(), QStringLiteral("Bitte geben Sie erst einen gültigen Projektnamen ein."));
}

TEST(ProjectEditPageRules, TheTimesOfAMainProjectWithSubprojectsAreBoundThroughTheParent)
{
    // Each key has a different text, so a binding that mixes up two fields fails. The same input
    // is changed step by step down to the end of the test, and later checks depend on what earlier
    // ones have set.
    TKLProjectEditBindingInput in;
    in.Project_Nr = QStringLiteral("{P}");
    in.Client_Nr = QStringLiteral("{C}");
    in.CurrentUser_Nr = QStringLiteral("{ME}");
    in.PickedUser_Nr = QStringLiteral("{OTHER}");
    in.SearchText = QStringLiteral("Anruf");
    in.DateFrom = 45000;
    in.DateTill = 45010;
    in.IsMainProjectWithSubprojects = true;
    in.MaySeeOthers = true;
    TKLProjectEditPageBinding b = KLProjectEditTimesBinding(in);
    EXPECT_EQ(b.MasterParentProject_Nr, in.Project_Nr);
    // Exactly one of the two project keys is filled for the times: the parent for a main project
    // with subprojects, the project itself otherwise. The plain project below expects the reverse.
    EXPECT_TRUE(b.MasterProject_Nr.isEmpty());
    EXPECT_EQ(b.MasterClient_Nr, in.Client_Nr);
    EXPECT_EQ(b.FilterUser_Nr, in.PickedUser_Nr);
    EXPECT_EQ(b.SearchText, in.SearchText);
    EXPECT_EQ(b.DateFrom, 45000);
    EXPECT_EQ(b.DateTill, 45010);
    // a plain project binds itself; without the right the user sees only own entries
    in.IsMainProjectWithSubprojects = false;
    // PickedUser_Nr still holds "{OTHER}" and must be ignored from here on, so that a value left
    // in the picker cannot open another user's entries.
    in.MaySeeOthers = false;
    b = KLProjectEditTimesBinding(in);
    EXPECT_TRUE(b.MasterParentProject_Nr.isEmpty());
    EXPECT_EQ(b.MasterProject_Nr, in.Project_Nr);
    EXPECT_EQ(b.FilterUser_Nr, in.CurrentUser_Nr);
    // items: the picker whatever the right; subprojects: the parent
    in.StatusIndex = 2;
    // MaySeeOthers is still false, yet the picked user "{OTHER}" is expected, unlike for the
    // times. The status index goes through unchanged as 2.
    b = KLProjectEditItemsBinding(in);
    EXPECT_EQ(b.MasterProject_Nr, in.Project_Nr);
    EXPECT_EQ(b.FilterUser_Nr, in.PickedUser_Nr);
    EXPECT_EQ(b.StatusFilter, 2);
    // The parent is filled although IsMainProjectWithSubprojects is false by now: the subproject
    // list does not depend on that flag.
    b = KLProjectEditSubprojectsBinding(in);
    EXPECT_EQ(b.MasterParentProject_Nr, in.Project_Nr);
    EXPECT_EQ(b.MasterClient_Nr, in.Client_Nr);
    EXPECT_TRUE(b.MasterProject_Nr.isEmpty());
    // the history follows the times' rule of the own entries; quotes the invoices' project picker
    b = KLProjectEditRegisteredBinding(P::Historie, in);
    EXPECT_EQ(b.FilterUser_Nr, in.CurrentUser_Nr);
    in.PickedProject_Nr = QStringLiteral("{SUB}");
    // Unlike the times, the quotes fill both keys, the dialog's project as the parent and the
    // picked one as the project.
    b = KLProjectEditRegisteredBinding(P::Angebote, in);
    EXPECT_EQ(b.MasterParentProject_Nr, in.Project_Nr);
    EXPECT_EQ(b.MasterProject_Nr, in.PickedProject_Nr);
}

TEST(ProjectEditPageRules, NamesInHtmlLabelsAreEscaped)
{
    // Quotes are escaped along with the angle brackets and the ampersand, while umlauts stay as
    // they are. Each character is escaped once: "&" becomes "&amp;" and the entities made from the
    // brackets are not escaped again.
    EXPECT_EQ(KLProjectEditHtmlName(QStringLiteral("<b>Müller & Söhne</b> \"A\"")),
              QStringLiteral("&lt;b&gt;Müller &amp; Söhne&lt;/b&gt; &quot;A&quot;"));
}

TEST(ProjectEditPageRules, TheAnalyticsFilterLabelNamesItsFiltersEscaped)
{
    const auto label = [](const std::function<void(TKLProjectEditAnalyticsLabelInput &)> &change) {
        TKLProjectEditAnalyticsLabelInput in;
        in.CurrentUserName = QStringLiteral("Anna Albers");
        // This text brings its own brackets, and the workgroup case expects "[Bau]", so the label
        // must not add a second pair. Names such as the current user's come without brackets and
        // get them from the label.
        in.CurrentUserWorkgroupsText = QStringLiteral("[Bau]");
        change(in);
        return KLProjectEditAnalyticsFilterLabel(in);
    };
    const struct {
        const char *what;
        std::function<void(TKLProjectEditAnalyticsLabelInput &)> change;
        QString expected;
    } cases[] = {
        {"all employees", [](auto &) {}, QStringLiteral("[Alle Mitarbeiter]")},
        {"a user filter with markup", [](auto &in) { in.FilterUserName = QStringLiteral("<b>Bernd</b> & Co"); },
         QStringLiteral("[&lt;b&gt;Bernd&lt;/b&gt; &amp; Co]")},
        {"the own entries", [](auto &in) { in.Visibilitymode = klvmOwn; }, QStringLiteral("[Anna Albers]")},
        {"a workgroup filter", [](auto &in) { in.FilterWorkgroupName = QStringLiteral("Bau & Planung"); },
         QStringLiteral("[Bau &amp; Planung]")},
        {"the user's workgroups", [](auto &in) { in.Visibilitymode = klvmWorkgroup; }, QStringLiteral("[Bau]")},
        {"the project's people", [](auto &in) { in.Visibilitymode = klvmInChargeOfProject; },
         QStringLiteral("<FONT size=\"8\" >[Projektmitarbeiter]</FONT>")},
        {"single-user with texts", [](auto &in) {
             // In a single-user installation the part naming the employees drops out entirely, so
             // the label starts with the status. The remaining texts each get their own colour and
             // are joined by one space, the last with "S: " in front.
             in.SingleUser = true;
             in.StatusText = QStringLiteral("Offen");
             in.CurrencyText = QStringLiteral("EUR");
             in.SumUpText = QStringLiteral("Monat");
         },
         QStringLiteral("<FONT size=\"8\" color=\"#FF5050\">[Offen]</FONT> "
                        "<FONT size=\"8\" color=\"#A050A0\">[EUR]</FONT> "
                        "<FONT size=\"8\" color=\"#008000\">[S: Monat]</FONT>")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(label(c.change), c.expected) << c.what;
    // a long name is shortened in its middle to 80 characters
    const QString longName = QString(100, u'x');
    const QString shortened = label([&](auto &in) { in.FilterUserName = longName; });
    // The 82 characters are the 80 of the shortened name, its three dots included, plus the two
    // brackets. The name consists of plain letters so that escaping cannot change the length.
    EXPECT_EQ(shortened.size(), 82) << shortened.toStdString();
    EXPECT_TRUE(shortened.contains(QStringLiteral("...")));
}

} // namespace
} // namespace kl::test
