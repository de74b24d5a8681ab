// The project dialog offscreen on the database of projectedit_dbfixture.h:
// who may open it and what it opens on, the checks of a save that leave the
// dialog open with the input and the database unchanged, the client change
// and the question before a never-saved project opens another page.

#include "qvKLRichViewEdit.h"
#include "kl_testspelling.h"
#include "../projecteditrules/projectedit_dbfixture.h"

#include "kl_label.h"
#include "kl_qstringprint.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_sqlcombobox.h"
#include "configuration.h"
#include "kl_durationedit.h"
#include "klcustomtree.h"
#include "projecteditdialog.h"
#include "projecteditmore.h"
#include "projecteditpages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace kl::test {
namespace {

namespace r = projecteditrights;

// The list of "Arbeitsgruppen" as far as the dialog follows it: the list
// tells the commands it ran.
class WorkgroupsListStandIn : public TqvKLCustomTree {
public:
    using TqvKLCustomTree::TqvKLCustomTree;
};

// The dialogs of the application that are open now.
QList<TfrmProjectEdit *> openProjectDialogs()
{
    QList<TfrmProjectEdit *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TfrmProjectEdit *>(w); form && form->isVisible())
            open << form;
    return open;
}

// Runs `inspect` on the project dialog as soon as one is shown (the entry
// procedure runs it modally), then cancels it.
class ProjectDialogWatcher {
public:
    explicit ProjectDialogWatcher(std::function<void(TfrmProjectEdit &)> inspect) : m_inspect(std::move(inspect))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const QList<TfrmProjectEdit *> open = openProjectDialogs();
            if (open.isEmpty())
                return;
            m_timer.stop();
            ++seen;
            TfrmProjectEdit &form = *open.first();
            modal = form.isModal();
            m_inspect(form);
            form.btnCancel->click();
        });
        m_timer.start();
    }

    int seen = 0;
    bool modal = false;

private:
    std::function<void(TfrmProjectEdit &)> m_inspect;
    QTimer m_timer;
};

// Where the project as the controls hold it first differs from its snapshot.
QString firstDifference(const TfrmProjectEdit &form)
{
    const QString now = form.objProject()->ToJSONString();
    const QString then = form.objProject()->UnmodifiedData;
    qsizetype i = 0;
    while (i < now.size() && i < then.size() && now[i] == then[i])
        ++i;
    return now.mid(std::max<qsizetype>(0, i - 60), 120) + QStringLiteral(" <> ") +
           then.mid(std::max<qsizetype>(0, i - 60), 120);
}

class ProjectEditDialogDb : public ProjectEditDbTest {
protected:
    void SetUp() override
    {
        ProjectEditDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sys->ModuleActiveClients = true;
    }

    // All the rights the general page asks for.
    static void grantEditor()
    {
        grant({r::ProjectView, r::ProjectEdit, r::ProjectNew, r::ProjectNewMain, r::ProjectNewSub, r::StateChange,
               r::ProgressChange, r::EstimatesView, r::DurationsVisible, r::TimestampView, r::ClientView,
               r::AssignWorkgroups, r::InChargeAssign});
    }
};

// The empty key, a missing right and a refused security level open nothing.
TEST_F(ProjectEditDialogDb, RefusedOpeningsShowNothingAndGiveFalse)
{
    struct Case {
        const char *name;
        QString key;
        std::initializer_list<const char16_t *> rights;
    };
    const Case cases[] = {
        {"the empty key", kNoneGuid.toString(), {r::ProjectView, r::ProjectEdit, r::ProjectNew}},
        {"no \"Projekt anzeigen\"", kPeUmbau, {r::TimestampView, r::ClientView}},
        {"a new project without a create right", QString(), {r::ProjectView, r::ProjectEdit}},
        {"no key text", QStringLiteral("Umbau"), {r::ProjectView, r::ProjectEdit}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grant(c.rights);
        ProjectDialogWatcher watcher([](TfrmProjectEdit &) {});
        QString key = c.key;
        EXPECT_FALSE(ShowProjectEdit(nullptr, key, QString(), QString(), QString(), false, -1, false));
        QApplication::processEvents();
        EXPECT_EQ(watcher.seen, 0);
        EXPECT_EQ(key, c.key);
    }
}

// An empty key text makes a new key, hands it back and shows the dialog
// modally (also through OpenProjectEdit): a sub-project of "Umbau" with its
// main project's values.
TEST_F(ProjectEditDialogDb, AnEmptyKeyTextOpensANewSubProjectModally)
{
    grantEditor();
    QString shownKey;
    QString client;
    QString workgroup;
    bool team = false;
    bool noteShown = false;
    ProjectDialogWatcher watcher([&](TfrmProjectEdit &form) {
        shownKey = form.ProjectNr();
        client = form.Fields().client_nr;
        workgroup = form.Fields().created_workgroup_nr;
        team = form.Fields().teamproject;
        noteShown = form.lbMessageNewSubProject->isVisible();
    });
    QString key;
    // the project tree hands the main project only: the client is the main project's
    EXPECT_FALSE(ShowProjectEdit(nullptr, key, QString(), kPeUmbau, QString(), false, -1, false));
    ASSERT_EQ(watcher.seen, 1);
    EXPECT_TRUE(watcher.modal);
    EXPECT_TRUE(KLIsGuidKeyText(key)) << key.toStdString();
    EXPECT_EQ(shownKey, key);
    EXPECT_EQ(client.toUpper(), kPeMueller);
    EXPECT_EQ(workgroup, kPeWgBau);
    EXPECT_TRUE(team);
    EXPECT_TRUE(noteShown);
    // cancelled: nothing stored
    EXPECT_EQ(projectValue(key, QStringLiteral("projectname")), QStringLiteral("<none>"));

    // OpenProjectEdit does not force modal dialogs, but a new project is one
    ProjectDialogWatcher again([](TfrmProjectEdit &) {});
    QString other;
    EXPECT_FALSE(OpenProjectEdit(nullptr, other));
    EXPECT_EQ(again.seen, 1);
    EXPECT_TRUE(again.modal);
    EXPECT_NE(other, key);
}

// A stored project opens modally with the user setting UseModalDialogs or
// when asked; else modeless: the entry answers false at once and the dialog
// stays open.
TEST_F(ProjectEditDialogDb, AStoredProjectOpensModelessUnlessModalIsAskedFor)
{
    grantEditor();
    TConfiguration *config = KLConfiguration();
    ASSERT_NE(config, nullptr);
    const bool saved = config->UseModalDialogs;
    struct Case {
        const char *name;
        bool useModalDialogs;
        bool modal;
        bool expectModal;
    };
    const Case cases[] = {
        {"modeless by the setting", false, false, false},
        {"modal by the setting", true, false, true},
        {"modal when asked", false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        config->UseModalDialogs = c.useModalDialogs;
        QString key = kPeWartung;
        QString shown;
        ProjectDialogWatcher watcher([&](TfrmProjectEdit &form) { shown = form.ProjectNr(); });
        EXPECT_FALSE(ShowProjectEdit(nullptr, key, QString(), QString(), QString(), false, 13, c.modal));
        if (c.expectModal) {
            EXPECT_EQ(watcher.seen, 1);
            EXPECT_TRUE(watcher.modal);
            EXPECT_EQ(shown, kPeWartung);
            continue;
        }
        // returned at once, the dialog still open on the requested page
        const QList<TfrmProjectEdit *> open = openProjectDialogs();
        ASSERT_EQ(open.size(), 1);
        QPointer<TfrmProjectEdit> form = open.first();
        EXPECT_FALSE(form->isModal());
        EXPECT_EQ(form->ProjectNr(), kPeWartung);
        EXPECT_EQ(form->pc->currentIndex(), int(TKLProjectEditPage::Weiteres));
        form->btnCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());   // a modeless dialog frees itself on close
        QApplication::processEvents();
    }
    config->UseModalDialogs = saved;
}

// With the user's spell checking on, the description is checked live.
TEST_F(ProjectEditDialogDb, TheDescriptionStartsItsSpelling)
{
    grantEditor();
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    QString key = kPeWartung;
    bool live = false;
    ProjectDialogWatcher watcher([&](TfrmProjectEdit &form) {
        QApplication::processEvents();
        live = form.edRichViewText->LiveSpellingActive();
    });
    ShowProjectEdit(nullptr, key, QString(), QString(), QString(), false, 0, true);
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_TRUE(live);
}

// A main project with sub-projects shows the estimate of its billable
// sub-projects and takes none of its own; the label says so.
TEST_F(ProjectEditDialogDb, AMainProjectWithSubProjectsShowsTheirEstimate)
{
    grantEditor();
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.LoadProject(kPeUmbau));
    form.show();
    EXPECT_EQ(form.SubProjectCount(), 3);
    EXPECT_EQ(form.MinutesEstimatedTotal(), 900);   // 600 + 300; "Intern" is not billed
    EXPECT_EQ(form.edMinutesEstimated->MinutesTotal(), 900);
    EXPECT_FALSE(form.edMinutesEstimated->isEnabled());
    EXPECT_EQ(form.lbMinutesEstimated->text(), QStringLiteral("Geschätzte Stunden aller Unterprojekte"));
    EXPECT_EQ(form.GesamtMinuten(), 135);           // the billed sub-projects' bookings
    EXPECT_EQ(form.edMinutesNeeded->text(), QStringLiteral("2:15"));
    form.close();
}

// "Abgeschlossen" takes the actual end from the last entry and the progress 100.
TEST_F(ProjectEditDialogDb, ClosingTheProjectTakesItsEntriesDates)
{
    grantEditor();
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.LoadProject(kPeRohbau));
    form.show();
    form.cbState->setCurrentIndex(form.cbState->findData(3));
    form.cbStateChange();
    EXPECT_EQ(form.Fields().state, 3);
    EXPECT_EQ(form.Fields().progress, 100);
    EXPECT_EQ(form.edProgress->value(), 100);
    EXPECT_EQ(form.edDateStarted->text(), QStringLiteral("12.02.2024"));
    EXPECT_EQ(form.edDateFinished->text(), QStringLiteral("05.03.2024"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    form.close();
}

// Every refused save keeps the dialog open with the input and writes nothing.
TEST_F(ProjectEditDialogDb, RefusedSavesKeepTheDialogAndTheDatabase)
{
    struct Case {
        const char *name;
        std::function<void()> settings;             // before the dialog opens
        std::function<void(TfrmProjectEdit &)> edit; // the input
        QString message;                             // empty: refused without a message
        const char *focus;
    };
    const Case cases[] = {
        {"a second main project \"Umbau\" of the client", [] {},
         [](TfrmProjectEdit &f) { f.edProjectname->setText(QStringLiteral("Umbau")); },
         QStringLiteral("Ein Projekt mit dem Namen \"Umbau\" ist für den Kunden \"Müller GmbH\" bereits vorhanden."),
         "edProjectname"},
        {"a number that is not one with automatic numbers", [this] { sys->ProjectsAutoIncNumber = true; },
         [](TfrmProjectEdit &f) {
             f.edProjectname->setText(QStringLiteral("Neubau"));
             f.edProjectnumber->setText(QStringLiteral("12a"));
         },
         QStringLiteral("Sie müssen eine nummerische Projektnummer vergeben."), "edProjectnumber"},
        {"the planned end a day before the start", [] {},
         [](TfrmProjectEdit &f) {
             f.edProjectname->setText(QStringLiteral("Neubau"));
             f.edStartDate->setDate(EncodeDate(2024, 3, 20));
             f.edEndDate->setDate(EncodeDate(2024, 3, 19));
         },
         QString(), "edEndDate"},
        {"an empty name", [] {},
         [](TfrmProjectEdit &f) { f.edProjectname->setText(QStringLiteral("   ")); }, QString(), "edProjectname"},
        {"workgroup mode without main workgroup",
         [this] {
             sys->ModuleActiveWorkgroups = true;
             sys->WorkgroupMode = klwmMultiWorkgroup;
         },
         [](TfrmProjectEdit &f) {
             f.edProjectname->setText(QStringLiteral("Neubau"));
             f.rbTeamTeam->setChecked(true);
             f.cbCreatedWorkgroup->SetGUID_Nr(QString());
         },
         QStringLiteral("Bitte geben Sie erst noch eine Hauptarbeitsgruppe für das Projekt an."), "cbCreatedWorkgroup"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grantEditor();
        const bool autoNumbers = sys->ProjectsAutoIncNumber;
        const bool workgroups = sys->ModuleActiveWorkgroups;
        const TKLWorkgroupMode mode = sys->WorkgroupMode;
        c.settings();
        const QString before = savedTables();
        notifier->messages.clear();
        {
            TfrmProjectEdit form(nullptr);
            ASSERT_TRUE(form.InitNewProject(projectEditKey(9, 5), kPeMueller, QString(), QString()));
            form.show();
            c.edit(form);
            form.RefreshControls(false);
            const QString name = form.edProjectname->text();
            form.btnOkClick(form.btnOk);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.result(), QDialog::Rejected);
            EXPECT_EQ(form.edProjectname->text(), name);
            EXPECT_EQ(form.pc->currentIndex(), 0);
            ASSERT_NE(form.focusWidget(), nullptr);
            EXPECT_EQ(form.focusWidget()->objectName(), QLatin1String(c.focus));
            if (c.message.isEmpty())
                EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
            else
                EXPECT_EQ(notifier->texts().join(u'\n'), c.message);
            form.close();
        }
        EXPECT_EQ(savedTables(), before);
        sys->ProjectsAutoIncNumber = autoNumbers;
        sys->ModuleActiveWorkgroups = workgroups;
        sys->WorkgroupMode = mode;
    }
}

// A new project that passes the checks is written by "&Speichern", which
// closes the dialog with OK; "Speichern" without closing keeps it open on
// the stored project.
TEST_F(ProjectEditDialogDb, SavingWritesTheProjectAndOkClosesTheDialog)
{
    grantEditor();
    const QString key = projectEditKey(9, 6);
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.InitNewProject(key, kPeMueller, QString(), QString()));
    form.show();
    form.edProjectname->setText(QStringLiteral("Neubau"));
    form.RefreshControls(false);
    ASSERT_TRUE(form.btnSave->isEnabled());
    form.btnOkClick(form.btnSave);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsNew());
    EXPECT_EQ(projectValue(key, QStringLiteral("projectname")), QStringLiteral("Neubau"));
    // the stored project without changes: "Schließen", nothing to save
    EXPECT_FALSE(form.HasChanged()) << firstDifference(form).toStdString();
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_FALSE(form.btnOk->isEnabled());
    form.close();

    // "&Speichern" on a stored project: saved and closed with OK
    TfrmProjectEdit stored(nullptr);
    ASSERT_TRUE(stored.LoadProject(kPeWartung));
    stored.show();
    stored.edProjectname->setText(QStringLiteral("Wartung Nord"));
    EXPECT_EQ(stored.btnCancel->text(), QStringLiteral("Abbruch"));
    ASSERT_TRUE(stored.btnOk->isEnabled());
    stored.btnOkClick(stored.btnOk);
    EXPECT_EQ(stored.result(), QDialog::Accepted);
    EXPECT_FALSE(stored.isVisible());
    EXPECT_EQ(projectValue(kPeWartung, QStringLiteral("projectname")), QStringLiteral("Wartung Nord"));
}

// Minutes booked on another connection while the dialog holds the project
// (just before its write) stay: the dialog never writes the booked minutes.
TEST_F(ProjectEditDialogDb, MinutesBookedElsewhereWhileOpenStayAfterTheSave)
{
    grantEditor();
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.LoadProject(kPeRohbau));
    form.show();
    form.edProjectname->setText(QStringLiteral("Rohbau Ost"));
    form.BeforeWriteForTests = [this] { bookElsewhere(kPeRohbau, 30); };
    form.btnOkClick(form.btnOk);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(projectValue(kPeRohbau, QStringLiteral("projectname")), QStringLiteral("Rohbau Ost"));
    EXPECT_EQ(storedProject(kPeRohbau).minutesneeded, 165);
}

// Choosing another client clears the main project; the same client keeps it.
TEST_F(ProjectEditDialogDb, AnotherClientClearsTheMainProjectTheSameKeepsIt)
{
    grantEditor();
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.LoadProject(kPeRohbau));
    form.show();
    ASSERT_EQ(form.cbMainproject->project_nr(), kPeUmbau);
    // the same client chosen again
    form.cbClient->setClient_nr(kPeMueller);
    form.cbClientSelectionChanged();
    EXPECT_EQ(form.cbMainproject->project_nr(), kPeUmbau);
    EXPECT_EQ(form.Fields().parent_project_nr, kPeUmbau);
    // another client
    form.cbClient->setClient_nr(kPeSchmidt);
    EXPECT_TRUE(form.cbMainproject->project_nr().isEmpty());
    EXPECT_EQ(form.Fields().client_nr, kPeSchmidt);
    EXPECT_EQ(form.Fields().parent_project_nr, kPeRohbau);   // now its own main project
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    form.close();
    EXPECT_EQ(storedProject(kPeRohbau).parent_project_nr, kPeUmbau);
}

// A never-saved project asks before another page opens: Yes saves it and the
// page opens; No keeps the general page and writes nothing.
TEST_F(ProjectEditDialogDb, ANewProjectAsksToSaveBeforeAnotherPageOpens)
{
    grantEditor();
    const int times = int(TKLProjectEditPage::Zeiten);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QString key = projectEditKey(9, yes ? 8 : 7);
        TfrmProjectEdit form(nullptr);
        ASSERT_TRUE(form.InitNewProject(key, kPeMueller, QString(), QString()));
        form.show();
        QApplication::processEvents();
        ASSERT_TRUE(form.pc->isTabVisible(times));
        form.edProjectname->setText(QStringLiteral("Neubau"));
        notifier->messages.clear();
        notifier->answers = {yes ? int(mrYes) : int(mrNo)};
        form.pc->setCurrentIndex(times);
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Änderungen speichern"));
        EXPECT_EQ(form.pc->currentIndex(), yes ? times : 0);
        EXPECT_EQ(projectValue(key, QStringLiteral("projectname")),
                  yes ? QStringLiteral("Neubau") : QStringLiteral("<none>"));
        EXPECT_EQ(form.IsNeverSaved(), !yes);
        form.close();
    }
}

// Ctrl+S saves without closing, Esc cancels.
TEST_F(ProjectEditDialogDb, CtrlSSavesAndEscapeCancels)
{
    grantEditor();
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.LoadProject(kPeWartung));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    form.edProjectname->setText(QStringLiteral("Wartung Nord"));
    QKeyEvent save(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(form.edProjectname, &save);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(projectValue(kPeWartung, QStringLiteral("projectname")), QStringLiteral("Wartung Nord"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.edProjectname, &escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}


// The notifications on "Weiteres" follow the page "Mitarbeiter", whose state
// the pages know only once the dialog is up: an editor who may send reports
// finds them usable as soon as the dialog shows, and the inner page follows
// the right.
TEST_F(ProjectEditDialogDb, TheNotificationsAreUsableOnceTheDialogShows)
{
    grantEditor();
    grant({r::ProjectView, r::ProjectEdit, r::StatusReportMail});
    {
        TfrmProjectEdit form(nullptr);
        ASSERT_TRUE(form.LoadProject(kPeUmbau));
        form.SetRequestedPage(13);
        form.show();
        ASSERT_NE(form.More, nullptr);
        EXPECT_TRUE(form.More->gbEmailNotification->isEnabled());
        EXPECT_TRUE(form.More->chkbxNotifyProgress->isEnabled());
        EXPECT_TRUE(form.More->pcDetails->isTabVisible(0));
        form.close();
    }
    grant({r::ProjectView, r::ProjectEdit});
    TfrmProjectEdit form(nullptr);
    ASSERT_TRUE(form.LoadProject(kPeUmbau));
    form.show();
    EXPECT_FALSE(form.More->pcDetails->isTabVisible(0));   // "Benachrichtigungen" needs the right
    form.close();
}

// The workgroups list of "Arbeitsgruppen" made another workgroup the
// project's main one (its command 15): the dialog's field shows it.
TEST_F(ProjectEditDialogDb, TheMainWorkgroupFieldFollowsTheWorkgroupsList)
{
    grantEditor();
    QPointer<WorkgroupsListStandIn> list;
    TKLProjectEditPageList registration;
    registration.Create = [&list](QWidget *parent) {
        list = new WorkgroupsListStandIn(parent);
        return list.data();
    };
    KLProjectEditPageRegistry().RegisterList(TKLProjectEditPage::Arbeitsgruppen, registration);
    struct Unregister {
        ~Unregister() { KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Arbeitsgruppen); }
    } unregister;
    QString key = kPeUmbau;
    TConfiguration *config = KLConfiguration();
    ASSERT_NE(config, nullptr);
    const bool saved = config->UseModalDialogs;
    config->UseModalDialogs = false;
    ShowProjectEdit(nullptr, key, QString(), QString(), QString(), false, 0, false);
    config->UseModalDialogs = saved;
    const QList<TfrmProjectEdit *> open = openProjectDialogs();
    ASSERT_EQ(open.size(), 1);
    QPointer<TfrmProjectEdit> form = open.first();
    ASSERT_FALSE(list.isNull());
    EXPECT_TRUE(KLSameKey(form->cbCreatedWorkgroup->GUID_Nr(), kPeWgBau));

    // another command, or a key that is none, leaves the field
    Q_EMIT list->OnAfterExecuteCommand(14, kPeWgPlanung);
    Q_EMIT list->OnAfterExecuteCommand(KLProjectEditMainWorkgroupCommand, QStringLiteral("x"));
    EXPECT_TRUE(KLSameKey(form->cbCreatedWorkgroup->GUID_Nr(), kPeWgBau));
    Q_EMIT list->OnAfterExecuteCommand(KLProjectEditMainWorkgroupCommand, kPeWgPlanung);
    EXPECT_TRUE(KLSameKey(form->cbCreatedWorkgroup->GUID_Nr(), kPeWgPlanung));
    EXPECT_TRUE(form->btnOk->isEnabled()) << "the project shows the change";
    form->btnCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace kl::test

