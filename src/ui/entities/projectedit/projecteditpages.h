#pragma once
// The pages of the project dialog besides the project's own fields: the lists
// that belong to the project (time entries, project items, subprojects, and
// the lists later views register), the charts and the overview. Which page is shown, usable and read-only comes from the headless
// rules in projecteditpagerules.h; this class only builds the widgets, binds
// each list to the project before it reads and reads a page only when it is
// shown (one run of a 10 ms timer after the page became active).
//
// How the dialog wires it:
//   1. It implements TKLProjectEditPageHost and creates TKLProjectEditPages
//      with itself as host.
//   2. It adds the 16 tabs of its page control in index order: its own pages
//      for 0 "Allgemein", 2 "Mitarbeiter", 3 "Abrechnung" and 13 "Weiteres",
//      and PageWidget(index) for every other index (captions from
//      KLProjectEditPageCaption). On pages 2, 3 and 13 it keeps a list area
//      (ListArea of the host) where this class puts the user list with the
//      employee chart, the profit-and-loss list and the call log.
//   3. Attach(pc) once the tabs exist: from then on a change of the page
//      control's page runs the page-change query, the activation and the
//      delayed read; F5 re-reads the active page.
//   4. AfterShow() at the end of showing (tab visibility, enabling and the
//      trees' read-only state as at showing; the first read of the active page).
//   5. RefreshControls() from the dialog's own RefreshControls (the tabs that
//      follow every refresh, the read-only state by project state).
//   6. HelpTopic() for F1 / btnHelp.

#include "kl_datetime.h"
#include "dateranges.h"
#include "projecteditpagerules.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QTabWidget;

namespace kl {

class TKLQuickProjectEntry;
class TKLSearchEdit;
class TqvKLCustomTree;
class TqvKLDateRangeEdit;
class TqvKLDBChart;
class TqvKLTreeProjectItems;
class TqvKLTreeProjects;
class TqvKLTreeTimestamps;
struct TKLProjectEditSearchPanel;

// What the pages ask of the dialog that hosts them (the dialog implements it;
// tests use a small class of their own).
class TKLProjectEditPageHost {
public:
    virtual ~TKLProjectEditPageHost() = default;

    // ---- the project shown
    virtual QString ProjectNr() const = 0;
    virtual QString ClientNr() const = 0;
    // The main project of the project (empty for a main project).
    virtual QString MainProjectNr() const = 0;
    virtual QString ProjectName() const = 0;
    virtual bool IsMainproject() const = 0;
    virtual bool IsMainProjectWithSubprojects() const = 0;
    // The project has never been saved (no last-change time yet).
    virtual bool IsNeverSaved() const = 0;
    // The project state (0..5; 3 "Abgeschlossen", 4, 5 "Abgerechnet").
    virtual int ProjectState() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsArchived() const = 0;
    virtual bool IsTeamProject() const = 0;
    // The dialog is filling its controls (no reaction to changes meanwhile).
    virtual bool NoEvents() const = 0;
    // btnOk is enabled (the project has changes that may be saved).
    virtual bool IsOkEnabled() const = 0;

    // ---- what the pages ask the dialog to do
    // The save question of the dialog (EnsureSaved): asks "save now?", and on
    // Yes saves as "Speichern" does. True when the answer was Yes and the save
    // ran without an exception (the caller then looks at IsNeverSaved again);
    // false on No or a failed save (the dialog has shown the message).
    virtual bool EnsureSaved() = 0;
    // Focuses the project name field (after "Bitte geben Sie erst einen
    // gültigen Projektnamen ein.").
    virtual void FocusProjectName() = 0;
    // The dialog's RefreshControls (which calls the pages' RefreshControls).
    virtual void RefreshControls() = 0;
    // After a subproject was added through the quick entry: "Zeitkonto"
    // unchecked in the dialog and the project marked changed (saved with it).
    virtual void SwitchTimeAccountOff() = 0;
    // The area of the dialog's own pages where a list goes: page 2 the user
    // list with the employee chart, page 3 the box "Gewinn / Verlust",
    // page 13 the call log of "Telefonie". nullptr: the dialog has none.
    virtual QWidget *ListArea(int page) = 0;
    // The workgroups list of "Arbeitsgruppen" made the workgroup the project's
    // main workgroup: the dialog's field shows it.
    virtual void MainWorkgroupChosen(const QString &workgroup_nr) { Q_UNUSED(workgroup_nr); }
};

// A list of a later view for a page, registered under the page's index:
// Arbeitsgruppen, Notizen, Dokumente (the list with the file preview beside
// it, the preview panel "paPreview"), Aufgaben,
// Historie, Rechnungen and Angebote fill their page; Mitarbeiter (the user
// list above the employee chart), Abrechnung (the profit-and-loss list of
// "Gewinn / Verlust") and Weiteres (the call log of "Telefonie") go into the
// dialog's list areas. The factory builds the widget into the parent; the
// binding sets the project's masters and filters on it before every read;
// the read reads it. A page of a later view whose list is not registered
// stays hidden.
struct TKLProjectEditPageList {
    std::function<QWidget *(QWidget *parent)> Create;
    // Sets masters and filters from the binding values (before each read).
    std::function<void(QWidget *list, const TKLProjectEditPageBinding &binding)> Bind;
    std::function<void(QWidget *list)> Read;
    // Makes the list read-only (or editable again).
    std::function<void(QWidget *list, bool readonly)> SetReadOnly;
};

// The HTML overview of page 15: builds the overview of the client and
// project into the parent (a widget of its own the builder owns) and refills
// it on Rebuild.
struct TKLProjectEditOverviewBuilder {
    std::function<QWidget *(QWidget *parent)> Create;
    std::function<void(QWidget *view, const QString &client_nr, const QString &project_nr)> Build;
};

// The registry the later views fill at start (KLProjectEditPageRegistry()).
class TKLProjectEditPageRegistry {
public:
    void RegisterList(TKLProjectEditPage page, TKLProjectEditPageList list);
    void UnregisterList(TKLProjectEditPage page);
    // nullptr when the page has no registered list.
    const TKLProjectEditPageList *List(TKLProjectEditPage page) const;
    void RegisterOverview(TKLProjectEditOverviewBuilder builder);
    void UnregisterOverview();
    const TKLProjectEditOverviewBuilder *Overview() const;
    // The pages with a registered list (and 15 with an overview builder).
    TKLProjectEditPageSet Registered() const;

private:
    std::map<int, TKLProjectEditPageList> m_lists;
    std::optional<TKLProjectEditOverviewBuilder> m_overview;
};
TKLProjectEditPageRegistry &KLProjectEditPageRegistry();
// Registers a tree of type Tree as the list of a page: `make` builds it into
// the parent, `bind` sets the project's masters on it before every read; it
// reads with its own Read and follows the page's read-only state.
template <typename Tree>
void KLRegisterProjectEditTreePage(TKLProjectEditPage page, std::function<Tree *(QWidget *parent)> make,
                                   std::function<void(Tree &, const TKLProjectEditPageBinding &)> bind)
{
    TKLProjectEditPageList list;
    list.Create = [make](QWidget *parent) -> QWidget * { return make(parent); };
    list.Bind = [bind](QWidget *widget, const TKLProjectEditPageBinding &binding) {
        if (auto *tree = qobject_cast<Tree *>(widget))
            bind(*tree, binding);
    };
    list.Read = [](QWidget *widget) {
        if (auto *tree = qobject_cast<Tree *>(widget))
            tree->Read();
    };
    list.SetReadOnly = [](QWidget *widget, bool readonly) {
        if (auto *tree = qobject_cast<Tree *>(widget))
            tree->SetReadOnly(readonly);
    };
    KLProjectEditPageRegistry().RegisterList(page, std::move(list));
}

// The pages of later views that have no list (and "Übersicht" without its
// builder), by caption.
QStringList KLSlotEmptyParts(const TKLProjectEditPageRegistry &registry);

class TKLProjectEditPages : public QObject {
    Q_OBJECT
public:
    TKLProjectEditPages(TKLProjectEditPageHost &host, QWidget *parent);
    ~TKLProjectEditPages() override;

    // The widget of a page this class builds (1, 4..12, 14, 15); nullptr for
    // the dialog's own pages 0, 2, 3 and 13.
    QWidget *PageWidget(int page) const;
    // Connects the page control (its 16 tabs in index order).
    void Attach(QTabWidget *pc);
    // Tab visibility, enabling and the lists' read-only state at showing, then
    // the delayed read of the active page.
    void AfterShow();
    // Tab visibility of the pages that follow every refresh and the read-only
    // state by project state.
    void RefreshControls();
    // The page to open for a stored or requested index (the first usable one
    // when that page is hidden or disabled); before AfterShow as showing will
    // decide it.
    int UsablePage(int requested) const;
    // The help topic of the active page, and showing it (btnHelp, F1).
    QString HelpTopic() const;
    void ShowHelp() const;

    // Re-reads the data of the active page (F5, the search panels).
    void ReadActivePage();
    // The query before the page control changes to page: false refuses it
    // (a project never saved: the save question, or the request for a name).
    bool pcActiveChangeQuery(int page);
    // Initialises the list of the page (once) and refreshes the dialog.
    void InitializePageTree(int page);
    // After the page became active: the employee chart on "Mitarbeiter", the
    // search field focused, the delayed read started.
    void pcActiveChange(int page);
    // The dialog's inner page control of "Weiteres" changed its page: the
    // call log reads when "Telefonie" became active.
    void pcDetailsActiveChange(bool telephonyActive);
    // Fills the chart chosen in "Auswahl" for the range of the page; false
    // without a project key or while the dialog fills its controls.
    bool cbChartsClick();
    // Builds the overview through the registered builder; false without one.
    bool BuildOverview();

    // ---- what the pages show (tests, the dialog)
    TKLProjectEditPageStates States() const { return m_states; }
    TKLProjectEditPageInput PageInput() const;
    // How many times each page has read its data since the dialog opened.
    int ReadCount(int page) const;
    TqvKLTreeTimestamps *TimesTree() const { return m_times; }
    TqvKLTreeProjectItems *ProjectItemsTree() const { return m_items; }
    TqvKLTreeProjects *ProjectsTree() const { return m_projects; }
    TqvKLDBChart *SubprojectChart() const { return m_subprojectChart; }
    TqvKLDBChart *ProjectMonthChart() const { return m_chartMonth; }
    TqvKLDBChart *ProjectProgressChart() const { return m_chartProgress; }
    TqvKLDBChart *UsersChart() const { return m_usersChart; }
    QComboBox *ChartsCombo() const { return m_cbCharts; }
    TKLQuickProjectEntry *QuickProjectEntry() const { return m_quickProject; }
    // The list widget a later view registered for the page (nullptr: none).
    QWidget *RegisteredList(int page) const;

Q_SIGNALS:
    // After a page read its data.
    void PageRead(int page);

private:
    TKLProjectEditSearchPanel buildSearchPanel(QWidget *page, const QString &name, bool withUser, bool withStatus);
    void buildTimesPage();
    void buildItemsPage();
    void buildSubprojectsPage();
    void buildChartsPage();
    void buildRegisteredPages();
    void followWorkgroupsList(QWidget *list);
    void buildHostAreas();
    void applyStates(bool atShow);
    void pcCurrentChanged(int index);
    bool readRegistered(int page);
    TKLProjectEditBindingInput bindingInput(const TKLProjectEditSearchPanel *panel) const;
    void bindTimes();
    void bindItems();
    void bindSubprojects();
    // The list's period into the panel's "Von"/"Bis" (stored: the period the
    // list brought from its settings, else one chosen in its own menu).
    void mirrorDateFilter(TKLProjectEditSearchPanel &panel, TqvKLTreeFilterDate kind, TDateTime from, TDateTime till,
                          bool stored);
    void fillSubprojectChart();
    void fillUsersChart();

    struct TPrivate;
    std::unique_ptr<TPrivate> d;
    TKLProjectEditPageHost &m_host;
    QPointer<QTabWidget> m_pc;
    TKLProjectEditPageStates m_states;
    TqvKLTreeTimestamps *m_times = nullptr;
    TqvKLTreeProjectItems *m_items = nullptr;
    TqvKLTreeProjects *m_projects = nullptr;
    TqvKLDBChart *m_subprojectChart = nullptr;
    TqvKLDBChart *m_chartMonth = nullptr;
    TqvKLDBChart *m_chartProgress = nullptr;
    TqvKLDBChart *m_usersChart = nullptr;
    QComboBox *m_cbCharts = nullptr;
    TKLQuickProjectEntry *m_quickProject = nullptr;
};

} // namespace kl
