// The project, task, task-template, invoice and catalog-item pickers as
// controls on every server: what a typed search takes or hands to the
// (recorded) dialog, what a dialog choice writes in which order, the project
// picker's client and user filters, its names, captions and drops.
#include "kl_pickproject.h"

#include "kl_fakepickerdialogs.h"
#include "klcustomtree.h"
#include "pickerkeys.h"
#include "projectpickerfixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

// Inside the namespace: in a unity batch another file's using-directives
// must not make its names ambiguous here.
namespace kl::test {

namespace {

using PickProjectDbTest = ProjectPickerDbTest;

// What the events of a picker saw, in order.
struct EventLog {
    QStringList lines;
    int before = 0;
    // The handlers keep the address of this log, so it must not be copied or moved after attaching
    // and must still exist whenever the picker fires. The state function is called inside the
    // event, so a line holds the keys as a handler would see them at that moment, not as they are
    // at the end of the test.
    void attach(TKLCustomPicker &picker, const std::function<QString()> &state)
    {
        picker.OnSelectionChanged = [this, state](QObject *) { lines << QStringLiteral("changed ") + state(); };
        picker.OnAfterSelectionDialog = [this, state](QObject *) { lines << QStringLiteral("after ") + state(); };
        // Only counted, so the log does not show where this event falls among the lines.
        picker.OnBeforeSelectionDialog = [this](QObject *) { ++before; };
    }
};

// The project picker's keys as one line: client, user, project.
QString projectState(const TKLPickProject &p)
{
    // An empty key keeps its place between the bars: a client without user and project gives the
    // client's key followed by "||".
    return QStringList{p.client_nr(), p.user_nr(), p.project_nr()}.join(u'|');
}

// Replaces the whole search text in one call instead of typing it, then sends a single key press,
// which starts the search.
void typeAndPress(TKLCustomPicker &picker, const QString &text, int key = Qt::Key_Return)
{
    picker.SetSearchtext(text);
    keyClick(&picker, key);
}

// A tree posing as the projects tree with one focused project row.
class ProjectsTree : public TqvKLCustomTree {
public:
    explicit ProjectsTree(const QString &project) : m_project(project)
    {
        // The row must exist before it can be focused, since the focus goes to the root's first
        // child.
        Model()->addNode(nullptr, project, 2, {QStringLiteral("Projekt")});
        SetFocusedNode(Model()->root()->children.at(0).get());
    }
    // The tree poses under this class name. The selected project is the key given to the
    // constructor and does not depend on the focused row.
    QString ClassName() const override { return QStringLiteral("TqvKLTreeProjects"); }
    QString SelectedProject_Nr() const override { return m_project; }

private:
    QString m_project;
};

} // namespace

TEST_F(PickProjectDbTest, ANewClientClearsTheProjectAndAnEmptyClientKeepsIt)
{
    TKLPickProject picker;
    EventLog log;
    log.attach(picker, [&] { return projectState(picker); });
    // Only the project is set here. Its client comes from the lookup and is already in place when
    // the event fires, which is why the first logged line holds both keys.
    picker.setProject_nr(kPlanung);
    EXPECT_EQ(picker.text(), QStringLiteral("Muster GmbH » Umbau » [P-10.2] Planung"));
    EXPECT_EQ(picker.client_nr(), kMuster) << "the lookup keeps the project's client";
    // Neither the project's own client nor an empty one conflicts with the chosen project, so both
    // calls leave it alone and add no line to the log. A different client does conflict and clears
    // it; that event already shows the new client.
    picker.setClient_nr(kMuster);
    picker.setClient_nr(QString());
    EXPECT_EQ(picker.project_nr(), kPlanung);
    picker.setClient_nr(kBau);
    EXPECT_EQ(picker.project_nr(), QString());
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("changed ") + kMuster + u"||" + kPlanung,
                                      QStringLiteral("changed ") + kBau + u"||"}));
    // The event follows the project, not the client: with no project left to clear, a change of
    // client goes unreported.
    picker.setClient_nr(kMuster);
    EXPECT_EQ(log.lines.size(), 2) << "no project, no event";
}

// The order matters because a new client clears the project: written before the client, the chosen
// project would be lost again. Three keys are written but only two change events appear, as the
// user set in between, while there is no project, fires none. The after-dialog event comes last,
// so its handler sees all three new keys.
TEST_F(PickProjectDbTest, ADialogChoiceWritesClientUserProjectInThatOrderThenAfterSelectionDialog)
{
    FakePickerDialogs dialogs;
    const QString phase0 = keyOf(QStringLiteral("Phase 0"));
    dialogs.project.answer = true;
    // Plays the user's choice by writing into the arguments the dialog was given; with the answer
    // set to true the picker takes them over.
    dialogs.project.choose = [&](TKLProjectPickerArgs &args) {
        args.client_nr = kBau;
        args.user_nr = kUserU;
        args.project_nr = phase0;
    };
    TKLPickProject picker;
    picker.SetTitle(QStringLiteral("Projekt für den Bericht"));
    picker.SetTitletext({QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")});
    picker.SetFilterSQL(QStringLiteral("p.state = 0"));
    // Set before the log is attached, so that the change event of this preparation does not show
    // up among the lines checked below.
    picker.setProject_nr(kUmbau);
    EventLog log;
    log.attach(picker, [&] { return projectState(picker); });
    keyClick(&picker, Qt::Key_F3);

    ASSERT_EQ(dialogs.project.calls.size(), 1);
    // The record holds the arguments as the picker handed them over. The choice above overwrites
    // the project, yet the old key is expected here.
    const TKLProjectPickerArgs &args = dialogs.project.calls.constFirst();
    EXPECT_EQ(args.project_nr, kUmbau);
    // No client was set on the picker; this one was found through the project.
    EXPECT_EQ(args.client_nr, kMuster);
    EXPECT_EQ(args.user_nr, QString());
    EXPECT_EQ(args.title, QStringLiteral("Projekt für den Bericht"));
    EXPECT_EQ(args.text, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(args.filterSQL, QStringLiteral("p.state = 0"));
    EXPECT_EQ(args.displayOptions, kDefaultProjectOptions);
    EXPECT_EQ(args.searchText, QString()) << "F3 hands no search text";
    EXPECT_EQ(log.before, 1);
    // The new client clears the project first; then user and project follow.
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("changed ") + kBau + u"||",
                                      QStringLiteral("changed ") + kBau + u'|' + kUserU + u'|' + phase0,
                                      QStringLiteral("after ") + kBau + u'|' + kUserU + u'|' + phase0}));
    EXPECT_EQ(picker.text(), QStringLiteral("Bau AG » [4711] Phase 0"));
}

TEST_F(PickProjectDbTest, EnterTakesASingleHitAndOpensTheDialogWithTheTypedTextOtherwise)
{
    FakePickerDialogs dialogs;
    TKLPickProject picker;
    EventLog log;
    log.attach(picker, [&] { return picker.project_nr(); });

    // The typed text is lower case while the project is named "Planung", so the hit also shows
    // that case is ignored.
    typeAndPress(picker, QStringLiteral("planung"));
    EXPECT_EQ(picker.project_nr(), kPlanung);
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("changed ") + kPlanung}) << "no after-dialog event";
    EXPECT_TRUE(dialogs.project.calls.isEmpty());

    // Planung's client, Muster GmbH, now narrows the search.
    typeAndPress(picker, QStringLiteral("Phase"));
    ASSERT_EQ(dialogs.project.calls.size(), 1) << "no project of Muster GmbH is named so";
    EXPECT_EQ(dialogs.project.calls.constFirst().searchText, QStringLiteral("Phase"));

    // The client is still chosen, but with these options it no longer narrows the search: the same
    // text that had no hit above now has three. No hit and several hits lead to the same place,
    // the dialog with the typed text.
    picker.SetDisplayOptions({dopShowClientname, dopShowParentProjectname, dopShowProjectnumber});
    typeAndPress(picker, QStringLiteral("Phase"));
    ASSERT_EQ(dialogs.project.calls.size(), 2) << "three projects in the states searched";
    EXPECT_EQ(dialogs.project.calls.last().searchText, QStringLiteral("Phase"));

    // The project's own text is no search text for the dialog.
    picker.Reread();
    typeAndPress(picker, picker.text());
    ASSERT_EQ(dialogs.project.calls.size(), 3);
    EXPECT_EQ(dialogs.project.calls.last().searchText, QString());
    EXPECT_EQ(log.lines.size(), 1) << "cancelled dialogs change nothing";
}

// The text "Phase" matches several projects when nothing narrows the search. Here no client is
// chosen, and it is the user's assignments that leave one hit, taken without the dialog.
TEST_F(PickProjectDbTest, WithAssignmentsTheUserNarrowsTheSearchAndANewUserRefreshesTheText)
{
    FakePickerDialogs dialogs;
    setAssignments(true);
    TKLPickProject picker;
    picker.setUser_nr(kUserU);
    typeAndPress(picker, QStringLiteral("Phase"));
    EXPECT_EQ(picker.project_nr(), keyOf(QStringLiteral("Phase 0")));
    EXPECT_TRUE(dialogs.project.calls.isEmpty());

    // The text is checked only after the new user is set. It then follows the new options, with
    // number and name but no client in front, and the project itself survives the change of user.
    picker.SetDisplayOptions({dopShowProjectnumber});
    picker.setUser_nr(kUserS);
    EXPECT_EQ(picker.text(), QStringLiteral("[4711] Phase 0"));
}

TEST_F(PickProjectDbTest, NamesCaptionsAndInvalidKeys)
{
    TKLPickProject picker;
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Projekt auswählen (F3)"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("< kein Projekt gewählt >"));
    picker.setProject_nr(kPlanung);
    // Leaves out the client only; the parent and the number in brackets stay. The bare name of the
    // project is what projectname gives.
    EXPECT_EQ(picker.projectnameonly(), QStringLiteral("Umbau » [P-10.2] Planung"));
    EXPECT_EQ(picker.parent_project_nr(), kUmbau);
    EXPECT_EQ(picker.clientname(), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(picker.projectname(), QStringLiteral("Planung"));
    EXPECT_EQ(picker.parent_projectname(), QStringLiteral("Umbau"));
    EXPECT_EQ(picker.projectnumber(), QStringLiteral("P-10.2"));
    EXPECT_EQ(picker.toolTip(), picker.text());

    // The project does have a client entry, the none client, but the picker reports it as an empty
    // key, so callers need not test for a special one.
    picker.setProject_nr(kIntern);
    EXPECT_EQ(picker.client_nr(), QString()) << "the none client leaves no client";

    // Two kinds of bad key, one that finds no project and one that is no key at all, must look the
    // same to the user. The picker keeps the key it was given, so a caller can't tell from a
    // filled key that the project exists.
    for (const QString &bad : {kMissing, QStringLiteral("kein Schlüssel")}) {
        picker.setProject_nr(bad);
        EXPECT_EQ(picker.text(), QStringLiteral("< ungültiges Projekt >"));
        EXPECT_EQ(picker.project_nr(), bad) << "the key stays chosen";
        EXPECT_EQ(picker.projectname(), QString());
    }

    // As a filter the picker words its own title and text. The noun follows the display options,
    // so adding the main-projects option changes "Projekt" to "Hauptprojekt" in the title, the
    // text and the button's tooltip, which is the title with the key appended.
    picker.SetTitleUseAsFilter(true);
    EXPECT_EQ(picker.Title(), QStringLiteral("Filter auf Projekt"));
    picker.SetDisplayOptions(kDefaultProjectOptions + TKLPickerProjectDisplayOptions{dopMainprojectsOnly});
    EXPECT_EQ(picker.Title(), QStringLiteral("Filter auf Hauptprojekt"));
    EXPECT_EQ(picker.TitletextAsText(),
              QStringLiteral("Bitte wählen Sie ein Hauptprojekt nach dem Sie filtern möchten."));
    EXPECT_EQ(picker.Button()->toolTip(), QStringLiteral("Filter auf Hauptprojekt (F3)"));
}

// The same tree is dropped twice, so the option alone makes the difference: first the
// sub-project's own key is taken, then that of its parent, Umbau, which replaces it.
TEST_F(PickProjectDbTest, ADroppedSubProjectGivesItsMainProjectWithMainProjectsOnly)
{
    ProjectsTree tree(kPlanung);
    TKLPickProject picker;
    ASSERT_TRUE(picker.DropFrom(&tree));
    EXPECT_EQ(picker.project_nr(), kPlanung);
    picker.SetDisplayOptions(kDefaultProjectOptions + TKLPickerProjectDisplayOptions{dopMainprojectsOnly});
    ASSERT_TRUE(picker.DropFrom(&tree));
    EXPECT_EQ(picker.project_nr(), kUmbau);
}

TEST_F(PickProjectDbTest, TaskPickersTakeOpenTasksOrTemplatesAndHandTheirFiltersToTheDialog)
{
    FakePickerDialogs dialogs;
    TKLPickTodo todo;
    EventLog log;
    log.attach(todo, [&] { return todo.todo_nr(); });
    EXPECT_EQ(todo.Button()->toolTip(), QStringLiteral("Aufgabe auswählen (F3)"));
    typeAndPress(todo, QStringLiteral("#12"));
    EXPECT_EQ(todo.todo_nr(), kOffer);
    EXPECT_EQ(todo.text(), QStringLiteral("[12] Angebot schreiben"));
    // The number search took its hit without a dialog, yet the before-dialog event fired. For
    // tasks it belongs to the search itself, so a handler can't rely on a dialog following.
    EXPECT_EQ(log.before, 1);

    // None of these three filters clears the task already chosen: the dialog still gets its key,
    // along with the filters and the typed text.
    todo.setProject_nr(kUmbau);
    todo.setUser_nr(kUserU);
    todo.setFilterTodoCategory_Nr(testKey(70));
    typeAndPress(todo, QStringLiteral("prüfen"));   // done: not found
    ASSERT_EQ(dialogs.todo.calls.size(), 1);
    const TKLTodoPickerArgs &args = dialogs.todo.calls.constFirst();
    EXPECT_EQ(args.todo_nr, kOffer);
    EXPECT_EQ(args.searchText, QStringLiteral("prüfen"));
    EXPECT_EQ(args.todocategory_nr, testKey(70));
    EXPECT_EQ(args.user_nr, kUserU);
    EXPECT_EQ(args.project_nr, kUmbau);
    EXPECT_EQ(args.text, QString());
    EXPECT_EQ(args.title, QString());
    todo.setTodo_nr(kMissing);
    EXPECT_EQ(todo.text(), QStringLiteral("< ungültige Aufgabe >"));

    TKLPickTodoTemplate templ;
    EventLog templLog;
    templLog.attach(templ, [&] { return templ.todo_nr(); });
    EXPECT_EQ(templ.Button()->toolTip(), QStringLiteral("Aufgabenvorlage auswählen (F3)"));
    // The task "Angebot schreiben" holds this text too. A single hit therefore shows that the
    // template search leaves ordinary tasks out.
    typeAndPress(templ, QStringLiteral("angebot"));
    EXPECT_EQ(templ.todo_nr(), kOfferTemplate);
    EXPECT_EQ(templ.text(), QStringLiteral("Angebot Vorlage"));
    EXPECT_EQ(templLog.before, 0) << "the template search fires no before-dialog event";
    templ.setFilterTodoCategory_Nr(testKey(71));
    templ.SetFilterSQL(QStringLiteral("todonumber = 0"));
    keyClick(&templ, Qt::Key_F3);
    ASSERT_EQ(dialogs.todoTemplate.calls.size(), 1);
    EXPECT_EQ(dialogs.todoTemplate.calls.constFirst().todo_nr, kOfferTemplate);
    EXPECT_EQ(dialogs.todoTemplate.calls.constFirst().todocategory_nr, testKey(71));
    EXPECT_EQ(dialogs.todoTemplate.calls.constFirst().option, 0);

    // Leaving an edited template field neither searches nor refreshes.
    templ.setText(QStringLiteral("Angebot"));
    // The flag is set by hand because Qt does not count text put in from code as an edit. Without
    // it the field would be left unedited, and the checks below would prove nothing about an
    // edited one.
    templ.setModified(true);
    templ.DoExit();
    EXPECT_EQ(templ.text(), QStringLiteral("Angebot"));
    EXPECT_EQ(templ.todo_nr(), kOfferTemplate);
    EXPECT_EQ(dialogs.todoTemplate.calls.size(), 1);
}

TEST_F(PickProjectDbTest, InvoiceAndCatalogItemPickers)
{
    FakePickerDialogs dialogs;
    TKLPickInvoice invoice;
    EXPECT_EQ(invoice.Button()->toolTip(), QStringLiteral("Rechnung auswählen (F3)"));
    typeAndPress(invoice, QStringLiteral("re-10"));
    EXPECT_EQ(invoice.invoice_nr(), kOpenInvoice);
    EXPECT_EQ(invoice.text(), QStringLiteral("03.02.2025 RE-10 Rohbau"));
    // The switch to a filter blanks the text of an unpaid invoice but not the choice: the last
    // dialog call further down still receives its key.
    invoice.SetTitleUseAsFilter(true);
    invoice.Reread();
    EXPECT_EQ(invoice.text(), QString()) << "an unpaid invoice shows nothing while filtering";
    EXPECT_EQ(invoice.Title(), QStringLiteral("Filter auf Rechnung"));
    typeAndPress(invoice, QStringLiteral("Rechnung"));
    // The dialog gets the options as one number: 1 from the picker as it started, 3 once open
    // invoices and templates are both chosen. F3 opens the second call, so both can be compared
    // below.
    invoice.SetDisplayOptions({doivShowOnlyOpenInvoices, doivShowOnlyTemplates});
    keyClick(&invoice, Qt::Key_F3);
    ASSERT_EQ(dialogs.invoice.calls.size(), 2);
    EXPECT_EQ(dialogs.invoice.calls.at(0).searchText, QStringLiteral("Rechnung"));
    EXPECT_EQ(dialogs.invoice.calls.at(0).options, 1);
    EXPECT_EQ(dialogs.invoice.calls.at(0).title, QStringLiteral("Filter auf Rechnung"));
    EXPECT_EQ(dialogs.invoice.calls.at(0).text, QStringLiteral("Bitte wählen Sie eine Rechnung."));
    EXPECT_EQ(dialogs.invoice.calls.at(1).options, 3);
    EXPECT_EQ(dialogs.invoice.calls.at(1).invoice_nr, kOpenInvoice);

    TKLPickCatalogItem item;
    EventLog log;
    log.attach(item, [&] { return item.Catalogitem_nr(); });
    EXPECT_EQ(item.Button()->toolTip(), QStringLiteral("Leistungsvorlage auswählen (F3)"));
    typeAndPress(item, QStringLiteral("#7"));
    EXPECT_EQ(item.Catalogitem_nr(), kSupport);
    EXPECT_EQ(item.text(), QStringLiteral("[7] Support-Pauschale"));
    EXPECT_EQ(log.before, 0) << "the catalog search fires no before-dialog event";
    // Set only now, since the "#7" search has to take its hit without a dialog. From here on a
    // dialog is confirmed with another item.
    dialogs.catalogItems.answer = true;
    dialogs.catalogItems.choose = [](TKLCatalogItemsSelectArgs &args) { args.catalogitem_nr = kMontage; };
    typeAndPress(item, QStringLiteral("#8"));   // inactive: not found
    ASSERT_EQ(dialogs.catalogItems.calls.size(), 1);
    // A number search without a hit hands over the text as typed, hash included, and the key
    // chosen before it.
    EXPECT_EQ(dialogs.catalogItems.calls.constFirst().searchText, QStringLiteral("#8"));
    EXPECT_EQ(dialogs.catalogItems.calls.constFirst().catalogitem_nr, kSupport);
    EXPECT_FALSE(dialogs.catalogItems.calls.constFirst().multiSelect);
    EXPECT_EQ(item.Catalogitem_nr(), kMontage);
    EXPECT_EQ(item.text(), QStringLiteral("Montage"));
    // Two changes but one after-dialog line: the first item came straight from the search, the
    // second from the dialog.
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("changed ") + kSupport, QStringLiteral("changed ") + kMontage,
                                      QStringLiteral("after ") + kMontage}));
}

} // namespace kl::test
