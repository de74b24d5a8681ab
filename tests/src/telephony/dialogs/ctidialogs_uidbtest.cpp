// The telephony windows on a test database with the scripted line: the dial
// dialog's numbers of a contact, its keypad and its closing once connected;
// the call dialog's caller information and lists; the three-way question of
// a new contact for the caller; the logger's caption, lines and saved file.

#include "../telephony_testkit.h"

#include "contactdialog.h"
#include "kl_hintwindow.h"
#include "ctidialogs.h"
#include "contactdialogrules.h"
#include "kldialogsext.h"
#include "kl_fakepickerdialogs.h"
#include "kl_pickclient.h"
#include "kl_pickercombos.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kl_wizardheader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Runs the real telephony windows against the test database while a scripted line plays the calls
// and a recording notifier supplies the user's answers. A test typically loads a script with play,
// moves the clock with runTo, opens a dialog and then checks its widgets and the recorded
// broadcasts, notes and messages. Where a dialog runs its own event loop, a zero-delay timer set
// beforehand inspects and closes it from inside, since the calling line returns only after that.
// Hooks, notifier and logger window outlast a single test, so TearDown takes them back.
class TelephonyDialogsDb : public TelephonyDbTest {
protected:
    void SetUp() override
    {
        TelephonyDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The test keeps a share of the notifier to queue answers and read what was asked, while
        // the scoped object governs how long it is installed.
        notifier = std::make_shared<RecordingNotifier>();
        scopedNotifier = std::make_unique<ScopedNotifier>(notifier);
        // Runs after the base SetUp, which has put recorders into some of the hooks. Tests that
        // want the real windows there empty those hooks and call this again.
        KLInstallTelephonyDialogs();
        exec(QStringLiteral("update contacts set active = 1"));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: window and hooks first, then the notifier, the
        // base fixture last. This also runs after a skipped SetUp, when scopedNotifier is still
        // null and its reset does nothing.
        FreeCTILogger();
        KLCTICallStateChangedHook().set({});
        KLContactMakeCallHook().set({});
        scopedNotifier.reset();
        TelephonyDbTest::TearDown();
    }

    // A live contact of the test client with the numbers.
    QString addContact(int n, const QString &phone1, const QString &phone2, const QString &mobile)
    {
        // The number goes into both key and name, so it must differ between the contacts of one
        // test. Type 1 in the insert matters to the test of the list order, which relies on it for
        // "Kontakt 9".
        const QString key = testKey(710 + n);
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, phone1, phone2, mobile, contacttype, "
                            "cti_active, active) values (?, ?, ?, ?, ?, ?, 1, 0, 1)"),
             {key, kClient, QStringLiteral("Kontakt %1").arg(n), phone1, phone2, mobile});
        return key;
    }

    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scopedNotifier;
};

TEST_F(TelephonyDialogsDb, TheDialDialogOffersTheContactsNonEmptyNumbersTheFirstSelected)
{
    struct Case {
        QString phone1, phone2, mobile;
        QStringList offered;
    };
    // The second row has a mobile number of two blanks, which must count as empty. The third
    // leaves a gap in the middle that the offered list closes.
    const QList<Case> cases{
        {QStringLiteral("0821 1"), QStringLiteral("0821 2"), QStringLiteral("0171 3"),
         {QStringLiteral("0821 1"), QStringLiteral("0821 2"), QStringLiteral("0171 3")}},
        {QString(), QStringLiteral("089 4"), QStringLiteral("  "), {QStringLiteral("089 4")}},
        {QStringLiteral("0821 5"), QString(), QStringLiteral("0171 6"), {QStringLiteral("0821 5"), QStringLiteral("0171 6")}},
        {QString(), QString(), QString(), {}},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        const QString contact = addContact(i, c.phone1, c.phone2, c.mobile);
        TfrmCTIMakeCall form(nullptr);
        // Only the contact is passed; the dialog has to find the client through it, as the next
        // check shows.
        form.Prepare(QString(), contact, false, QString());
        EXPECT_EQ(form.Client_Nr(), kClient);
        EXPECT_EQ(form.Contact_Nr(), contact);
        EXPECT_EQ(form.OfferedNumbers(), c.offered);
        // value(0) gives an empty string for an empty list, so the last row expects an empty field
        // without reading past the end. The same row expects the dial button to be off.
        EXPECT_EQ(form.cbPhonenumber->currentText(), c.offered.value(0));
        EXPECT_EQ(form.btnDial->isEnabled(), !c.offered.isEmpty());
        EXPECT_TRUE(form.btnClientEdit->isEnabled());
        EXPECT_TRUE(form.btnContactEdit->isEnabled());
        EXPECT_FALSE(form.btnHangUp->isEnabled());   // no call yet
    }
}

TEST_F(TelephonyDialogsDb, TheDialDialogWithAClientTakesItsFirstContactAndAGivenNumber)
{
    TfrmCTIMakeCall form(nullptr);
    // The given number goes into the edit field ahead of the contact's own. The offered list still
    // holds just the contact's number, so "0821 999" is not added to it.
    form.Prepare(kClient, QString(), false, QStringLiteral("0821 999"));
    EXPECT_EQ(form.Client_Nr(), kClient);
    EXPECT_EQ(form.Contact_Nr(), kContact);   // "Hans Huber", the client's only contact
    EXPECT_EQ(form.OfferedNumbers(), QStringList{kContactPhone});
    EXPECT_EQ(form.cbPhonenumber->currentText(), QStringLiteral("0821 999"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Anruf vornehmen"));
}

TEST_F(TelephonyDialogsDb, TheDialDialogListsTheClientsContactsByTheirTypeAndTakesTheFirst)
{
    // Hans Huber the person in charge (4), "Kontakt 9" the invoice address (1), an inactive office (5)
    exec(QStringLiteral("update contacts set contacttype = 4 where contact_nr = ?"), {kContact});
    const QString invoice = addContact(9, QStringLiteral("0821 9"), QString(), QString());
    const QString office = addContact(8, QStringLiteral("0821 8"), QString(), QString());
    exec(QStringLiteral("update contacts set contacttype = 5, active = 0 where contact_nr = ?"), {office});
    TfrmCTIMakeCall form(nullptr);
    form.Prepare(kClient, QString(), false, QString());
    QStringList listed;
    // Entries without a key are no contacts and would disturb the comparison of the order.
    for (const TGUIDRec &entry : form.cbContact->Entries())
        if (IsGUIDSet(entry.GUID_NR))
            listed << entry.GUID_NR.toUpper();
    // The order follows the types 1, 4, 5. Neither the names (Hans Huber, Kontakt 8, Kontakt 9)
    // nor the order of insertion (Huber, 9, 8) would give this list. The inactive office is still
    // listed.
    EXPECT_EQ(listed, (QStringList{invoice, kContact, office}));
    EXPECT_EQ(form.Contact_Nr().toUpper(), invoice);
    EXPECT_EQ(form.OfferedNumbers(), QStringList{QStringLiteral("0821 9")});
}

TEST_F(TelephonyDialogsDb, KeypadKeysSendTheirDigitOnTheActiveCall)
{
    ScriptedLine *line = play(QStringLiteral("t=0 begin 3 out 08215551234 4711\n"));
    ASSERT_NE(line, nullptr);
    runTo(0);
    // The call has only begun and is not connected, yet it already counts as active; the keypad
    // and the hang-up button below depend on that.
    ASSERT_TRUE(CTIHasActiveCall());
    TfrmCTIMakeCall form(nullptr);
    form.Prepare(QString(), kContact, false, QString());
    form.setWindowModality(Qt::ApplicationModal);   // as the opener runs it: with its button row
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.btnShowKeypad->isVisible());
    ASSERT_TRUE(form.btnShowKeypad->isEnabled());
    EXPECT_TRUE(form.btnHangUp->isEnabled());
    saveScreenshot(form, QStringLiteral("ctimakecall"));
    form.btnShowKeypad->click();
    EXPECT_TRUE(form.gbKeypad->isVisible());
    QApplication::processEvents();
    saveScreenshot(form, QStringLiteral("ctimakecall-keypad"));
    // the window took the keypad: the buttons below stay in sight
    EXPECT_TRUE(form.btnDial->isVisible());
    // isVisible() stays true for a button that lies beyond the window's edge, so the lower edge of
    // the button is also measured in the form's coordinates against its height.
    EXPECT_LE(form.btnDial->mapTo(&form, QPoint(0, form.btnDial->height())).y(), form.height());
    ASSERT_EQ(form.keypadButtons.size(), 12);
    // The buttons are indexed in the order of a telephone's keys, so index and digit differ: index
    // 0 is "1", 6 is "7", and the last row 9 to 11 is "*", "0", "#".
    const QList<std::pair<int, QString>> keys{{6, QStringLiteral("7")}, {9, QStringLiteral("*")},
                                              {10, QStringLiteral("0")}, {11, QStringLiteral("#")},
                                              {0, QStringLiteral("1")}};
    QStringList expected;
    for (const auto &[index, digit] : keys) {
        EXPECT_EQ(form.keypadButtons[index]->text(), digit);
        form.keypadButtons[index]->click();
        // The line records each digit with the id of the call it went to, so the first entry is
        // "3:7". Comparing the whole list afterwards also checks the order and that no digit was
        // sent twice.
        expected << QStringLiteral("3:") + digit;
    }
    EXPECT_EQ(line->sentDigits(), expected);
    form.btnHangUp->click();
    // Hanging up drops call 3 exactly once and no other.
    EXPECT_EQ(line->droppedCalls(), QList<int>{3});
    form.reject();
}

TEST_F(TelephonyDialogsDb, TheDialDialogClosesOnceConnectedOnlyWhenTicked)
{
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        KLClearCTIState();
        ScriptedLine *line = play(QStringLiteral("t=0 begin 4 out 08215551234 4711\nt=1000 connected 4 out\n"));
        ASSERT_NE(line, nullptr);
        TfrmCTIMakeCall form(nullptr);
        form.Prepare(QString(), kContact, false, QString());
        // Set after Prepare, so that the tick under test is the last value the box receives before
        // the call moves on.
        form.chkbxCTICloseWhenConnected->setChecked(ticked);
        form.show();
        runTo(0);
        // A call that has only begun leaves the dialog open in both runs; the connected event at
        // 1000 makes the difference.
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.edCallstate->text().isEmpty());
        runTo(1000);
        EXPECT_EQ(form.isVisible(), !ticked);
        // Closing by itself counts as accepted. In the unticked run the dialog is still open and
        // has no such result.
        EXPECT_EQ(form.result() == QDialog::Accepted, ticked);
        EXPECT_TRUE(form.edCallstate->text().contains(GetTelephonyStateText(tcsConnected)))
            << form.edCallstate->text().toStdString();
        // Closes the window the unticked run leaves open. It has to follow the result check,
        // because reject() overwrites the result.
        form.reject();
    }
}

TEST_F(TelephonyDialogsDb, TheCallDialogShowsTheCallerAndTheListOfItsKind)
{
    const QString projectPhone = QStringLiteral("0821 777");
    // Stored with a blank while the third case calls from 0821777, so the dialog finds the project
    // only if blanks do not count.
    exec(QStringLiteral("update projects set cti_phonenumber = ? where project_nr = ?"), {projectPhone, P});
    struct Case {
        QString remote;
        QString partyNumber;
        bool known;
        QString contactPart;   // in the contact line; empty: the line is empty
        bool withProject;
    };
    // The third number belongs to a call project and to no contact. It still counts as known, with
    // an empty contact line and the project panel shown.
    const QList<Case> cases{
        {QStringLiteral("08215551234"), QStringLiteral("08215551234"), true, QStringLiteral("Huber"), false},
        {QStringLiteral("-"), QStringLiteral("< Nummer unterdrückt >"), false, QStringLiteral("< unbekannt >"), false},
        {QStringLiteral("0821777"), QStringLiteral("0821777"), true, QString(), true},
    };
    // With these rights no item is hidden for lack of one, so the differences between the cases
    // come from the call alone.
    grant({KLRightProjectStart, u"{8E8B55ED-2E21-4C03-923D-ADF737765737}", u"{87007CB1-302F-4505-9241-C16A685F6058}"});
    int id = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remote.toStdString());
        KLClearCTIState();
        ++id;
        ScriptedLine *line = play(QStringLiteral("t=0 begin %1 in %2 4711\n").arg(id).arg(c.remote));
        ASSERT_NE(line, nullptr);
        runTo(0);
        const TelephonyCall *call = line->findCall(id);
        ASSERT_NE(call, nullptr);
        // The form is built but never shown. The checks on its panels and lists therefore use
        // isVisibleTo(&form), which tells whether a child would show with the form; isVisible()
        // would be false for all of them.
        TfrmCTIDialogBox form(nullptr, *call);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Telefonie"));
        EXPECT_TRUE(form.dialogheader->Titel().startsWith(QStringLiteral("Eingehender Anruf (")));
        EXPECT_EQ(form.lbOwnCaption->text(), QStringLiteral("Für Anschluss:"));
        EXPECT_EQ(form.lbOwnNumber->text(), QStringLiteral("4711"));
        EXPECT_EQ(form.lbPartyCaption->text(), QStringLiteral("Anrufer:"));
        EXPECT_EQ(form.lbPartyNumber->text(), c.partyNumber);
        if (c.contactPart.isEmpty()) {
            EXPECT_TRUE(form.lbContact->text().isEmpty()) << form.lbContact->text().toStdString();
        } else {
            EXPECT_TRUE(form.lbContact->text().contains(c.contactPart)) << form.lbContact->text().toStdString();
        }
        EXPECT_EQ(form.paProject->isVisibleTo(&form), c.withProject);
        if (c.withProject) {
            EXPECT_TRUE(form.lbProject->text().contains(QStringLiteral("Projekt P"))) << form.lbProject->text().toStdString();
        }
        EXPECT_EQ(form.lvKnownNumber->isVisibleTo(&form), c.known);
        EXPECT_EQ(form.lvUnknownNumber->isVisibleTo(&form), !c.known);
        // This makes four items for the contact, five for the project's number, where the client
        // project comes second, and three for the suppressed number.
        const QList<TKLCTIDialogItem> expected =
            c.known ? QList<TKLCTIDialogItem>{klcdiQuickStart} + (c.withProject ? QList<TKLCTIDialogItem>{klcdiClientProject} : QList<TKLCTIDialogItem>{})
                          + QList<TKLCTIDialogItem>{klcdiOpenClient, klcdiGotoClient, klcdiClientNote}
                    : QList<TKLCTIDialogItem>{klcdiQuickStart, klcdiNewContact, klcdiContactAndProject};
        EXPECT_EQ(form.ShownItems(), expected);
        EXPECT_EQ(form.ShownList()->item(0)->text(), QStringLiteral("Schnellstartprojekt starten"));
    }
}

TEST_F(TelephonyDialogsDb, TheKnownNumberItemsBroadcastOrOpenTheNoteAndClose)
{
    // One call serves all three cases. The dialog is made anew in each, because running an item
    // closes it.
    ScriptedLine *line = play(QStringLiteral("t=0 begin 21 in 08215551234 4711\n"));
    ASSERT_NE(line, nullptr);
    runTo(0);
    grant({u"{8E8B55ED-2E21-4C03-923D-ADF737765737}", u"{87007CB1-302F-4505-9241-C16A685F6058}"});
    struct Case {
        TKLCTIDialogItem item;
        QString heard;   // the broadcast; empty: the note dialog
    };
    const QList<Case> cases{
        {klcdiOpenClient, told(klitClient, klicsOpenDialogEdit, kClient)},
        {klcdiGotoClient, told(klitClientManagerGoto, klicsNone, kClient)},
        {klcdiClientNote, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.item));
        // The recorders collect over the whole test. Without clearing them, a broadcast or note
        // from an earlier case could satisfy or spoil a later check.
        broadcasts.clear();
        notes.clear();
        TfrmCTIDialogBox form(nullptr, *line->findCall(21));
        EXPECT_FALSE(form.ShownItems().contains(klcdiQuickStart));   // no right to start projects
        ASSERT_TRUE(form.ShownItems().contains(c.item));
        form.RunItem(c.item);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        if (c.heard.isEmpty()) {
            // The recorded note names client and contact, so the note is tied to the caller and
            // not just to the client.
            EXPECT_EQ(notes, QStringList{kClient + u'/' + kContact});
        } else {
            EXPECT_TRUE(broadcasts.contains(c.heard)) << broadcasts.join(u',').toStdString();
        }
    }
}

TEST_F(TelephonyDialogsDb, AnExistingClientWithTheClientPickerCancelledAsksTheThreeWayQuestionAgain)
{
    ScriptedLine *line = play(QStringLiteral("t=0 begin 31 in 0899999 4711\n"));
    ASSERT_NE(line, nullptr);
    runTo(0);
    // Stands in for the picker windows and records each call to the client picker with its title
    // and text.
    FakePickerDialogs pickers;
    pickers.client.answer = false;   // cancelled
    // "Bestehender Kunde" twice, then "Abbruch"
    notifier->answers = {101, 101, 102};
    TfrmCTIDialogBox form(nullptr, *line->findCall(31));
    ASSERT_EQ(form.ShownItems().value(1), klcdiNewContact);
    form.RunItem(klcdiNewContact);

    // The sequence is question, picker cancelled, question, picker cancelled, question, "Abbruch".
    // That makes three questions but only two picker calls. The assertion also guards the indexed
    // access to the picker calls below.
    ASSERT_EQ(notifier->messages.size(), 3);
    for (const TNotification &m : notifier->messages) {
        EXPECT_EQ(m.text, QStringLiteral("Wo wollen Sie den Ansprechpartner anlegen?"));
        EXPECT_EQ(m.caption, QStringLiteral("Neuen Ansprechpartner anlegen"));
        EXPECT_EQ(m.buttonCaptions, (QStringList{QStringLiteral("Neuer Kunde"), QStringLiteral("Bestehender Kunde"),
                                                 QStringLiteral("Abbruch")}));
    }
    ASSERT_EQ(pickers.client.calls.size(), 2);
    EXPECT_EQ(pickers.client.calls[0].title, QStringLiteral("Anruf zuordnen"));
    EXPECT_EQ(pickers.client.calls[0].text,
              QStringLiteral("Bitte wählen Sie einen Kunden dem Sie diesen Anruf zuordnen wollen."));
    EXPECT_NE(form.result(), QDialog::Accepted);   // nothing made: the dialog stays
    // The caller's number is held here while a new contact is being made. Left behind after the
    // cancel, it could turn up in a contact that has nothing to do with this call.
    EXPECT_TRUE(KLCTIState().pendingCallNumber.isEmpty());
    // Only the fixture's own contact is there.
    EXPECT_EQ(count(QStringLiteral("select count(*) from contacts")), 1);
}

TEST_F(TelephonyDialogsDb, TheLoggerShowsTheLineItsEventsAndSavesThemForItsOwnerOnly)
{
    ShowCTILogger(nullptr);
    TfrmDebugCTViewer *logger = TfrmDebugCTViewer::Instance();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->windowTitle(), QStringLiteral("CTI-Logger"));
    ScriptedLine *line = play(QStringLiteral("t=0 begin 41 in 08215551234 4711\n"));
    ASSERT_NE(line, nullptr);
    runTo(0);
    // Called directly instead of waiting for the window's timer. Caption and status are read after
    // this tick, when the call has begun.
    logger->TimerTick();
    EXPECT_EQ(logger->windowTitle(), QStringLiteral("CTI-Logger: \"") + settings->CTI_Line + u'"');
    EXPECT_EQ(logger->lbStatus->text(), QStringLiteral("Calls: 1/2"));
    const QString memo = logger->Memo->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("KLCTIEventOnCallState"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QString(100, u'='))) << memo.toStdString();

    const QString file = dir.filePath(QStringLiteral("cti.log"));
    // The answer to the coming file question: SaveClick asks the notifier for a name and no file
    // dialog opens.
    notifier->fileNames = {file};
    logger->SaveClick();
    ASSERT_EQ(notifier->fileQueries.size(), 1);
    EXPECT_EQ(notifier->fileQueries[0].caption, QStringLiteral("Logfile speichern"));
    // Trimmed on both sides, so that a line end added or dropped at the edges does not count as a
    // difference.
    EXPECT_EQ(QString::fromUtf8(readFile(file)).trimmed(), memo.trimmed());
    // The mask keeps only the read bits of group and others, and both must be clear. The owner's
    // bits are not compared.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    logger->ClearClick();
    EXPECT_TRUE(logger->Memo->toPlainText().isEmpty());
    EXPECT_EQ(TfrmDebugCTViewer::Instance(), logger);   // one logger
    ShowCTILogger(nullptr);
    EXPECT_EQ(TfrmDebugCTViewer::Instance(), logger);
}

// Hears the notes that show while something runs.
class NoteWatch : public QObject {
public:
    // A filter on the application object sees the events of the widgets without needing a pointer
    // to them. The notes are created and gone again within a single click, so there is nothing to
    // attach to beforehand.
    NoteWatch() { qApp->installEventFilter(this); }
    ~NoteWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Header and text are taken at the moment of showing, because no note is left to ask once
        // the restart has returned.
        if (event->type() == QEvent::Show)
            if (auto *note = dynamic_cast<TqvHintwindow *>(watched))
                shown << note->header() + u'|' + note->caption();
        // Lets the event go on to its widget; returning true would swallow it.
        return false;
    }
};

TEST_F(TelephonyDialogsDb, TheLoggersRestartShowsItsProgressAndOpensTheLineAgain)
{
    ShowCTILogger(nullptr);
    TfrmDebugCTViewer *logger = TfrmDebugCTViewer::Instance();
    ASSERT_NE(logger, nullptr);
    logger->show();
    ASSERT_NE(play(QStringLiteral("t=0 begin 41 in 08215551234 4711\n")), nullptr);
    // Empties the memo, so that the two driver messages checked further down can only come from
    // the restart.
    logger->ClearClick();
    // The click goes through the action's button in the tool bar, the way a user would reach it.
    // The cast gives null if the action has no tool button there.
    auto *restart = qobject_cast<QToolButton *>(logger->ToolBar->widgetForAction(logger->actRestart));
    ASSERT_NE(restart, nullptr);
    NoteWatch notes;
    restart->click();
    const QString title = KLApplicationTitle();
    // The order counts too: the old line is released before the new one is set up.
    EXPECT_EQ(notes.shown, (QStringList{title + QStringLiteral("|Telefonie wird freigegeben ..."),
                                        title + QStringLiteral("|Telefonie wird initialisiert ...")}));
    // the line was freed and opened again
    const QString memo = logger->Memo->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("TAPI-Treiber wird freigegeben.")) && memo.contains(QStringLiteral("TAPI-Treiber wird initialisiert.")))
        << memo.toStdString();
    // The line is fetched anew, since the restart has freed the one that play returned.
    ASSERT_NE(CTILine(), nullptr);
    EXPECT_TRUE(CTILine()->isOpen());
    EXPECT_TRUE(ListedHintwindows().isEmpty());
    EXPECT_EQ(CurrentHintwindow(), nullptr);   // both notes are gone again
    // without a direction to watch the line opens without its note
    settings->CTI_Incoming_Active = settings->CTI_Outgoing_Active = false;
    // Forgets the two notes of the first restart; otherwise the list would hold three instead of
    // one.
    notes.shown.clear();
    restart->click();
    EXPECT_EQ(notes.shown, QStringList{title + QStringLiteral("|Telefonie wird freigegeben ...")});
}

TEST_F(TelephonyDialogsDb, TheLoggersNumberCheckOpensTheContactOrTellsItWasNotFound)
{
    ShowCTILogger(nullptr);
    TfrmDebugCTViewer *logger = TfrmDebugCTViewer::Instance();
    // Queued as the user's input for the next text question.
    notifier->textEntries = {QStringLiteral("0899 12345")};
    logger->CheckPhoneClick();
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Kontakt suchen nach Nummer"));
    EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Telefonnummer"));
    // A number without a contact leads to exactly one message, which repeats the number as typed,
    // blank included.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Es konnte kein Kontakt mit der Telefonnummer \"0899 12345\" gefunden werden."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Nicht gefunden"));
    // the last number is offered again
    logger->CheckPhoneClick();
    // startTexts holds the text each question opened with. Index 0 belongs to the first search, so
    // the number typed there must appear at index 1.
    ASSERT_EQ(notifier->startTexts.size(), 2);
    EXPECT_EQ(notifier->startTexts[1], QStringLiteral("0899 12345"));
}

TEST_F(TelephonyDialogsDb, TheConnectActionOpensTheCallDialogAndTheEndOfTheCallClosesItsRow)
{
    // the real windows behind the slots the fixture filled with recorders
    KLShowCTIDialogBoxHook().set({});
    // Emptied as well, so that the installer puts the real closing function here; the timer below
    // closes the dialog through it.
    KLCloseCTIDialogBoxHook().set({});
    KLCTICloseMessageDialogsHook().set({});
    KLInstallTelephonyDialogs();
    settings->CTI_Incoming_AskBeforeAction = true;   // "Auswahldialog öffnen" asks nothing
    settings->CTI_Incoming_ActionNumberFound = klctiaDialog;
    grant({u"{8E8B55ED-2E21-4C03-923D-ADF737765737}"});   // "Kunden anzeigen"
    ScriptedLine *line = play(incomingCall(51, QStringLiteral("08215551234"), QStringLiteral("4711")));
    ASSERT_NE(line, nullptr);
    runTo(0);
    // Starts as false, so the test fails if the timer never finds a dialog.
    bool shown = false;
    QString contactLine;
    QList<TKLCTIDialogItem> items;
    // runs inside the dialog's own loop: look at it, then close it as the telephony does
    QTimer::singleShot(0, [&] {
        if (TfrmCTIDialogBox *form = TfrmCTIDialogBox::Current()) {
            shown = form->isVisible();
            contactLine = form->lbContact->text();
            items = form->ShownItems();
        }
        CloseCTIDialogBox();
    });
    // Returns only after the dialog has closed, which is why the timer is set first and may hold
    // references to the local variables.
    runTo(1000);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(contactLine.contains(QStringLiteral("Huber"))) << contactLine.toStdString();
    EXPECT_TRUE(items.contains(klcdiOpenClient));
    EXPECT_EQ(TfrmCTIDialogBox::Current(), nullptr);
    EXPECT_TRUE(notifier->messages.isEmpty());   // no question before the dialog
    // The call is logged once, although the dialog was closed without choosing an item.
    ASSERT_EQ(callLogRows(), 1);
    EXPECT_EQ(logText(QStringLiteral("contact_nr")).toUpper(), kContact);
    // Plays the rest of the script; the end of the call then fills in the end time in the log.
    runTo(5000);
    EXPECT_FALSE(logText(QStringLiteral("tilltime")).isEmpty());
}

TEST_F(TelephonyDialogsDb, TheContactDialogsPhoneButtonDialsOnTheLineOrHandsTheNumberToTheTelephoneHandler)
{
    // The function the installer put into the hook is called directly with contact and number, so
    // no contact dialog has to be opened.
    const auto dial = KLContactMakeCallHook().get();
    ASSERT_TRUE(dial);
    for (const bool withLine : {true, false}) {
        SCOPED_TRACE(withLine);
        KLClearCTIState();
        if (withLine) {
            // The script holds only a remark: the line is there, but no call is on it.
            ASSERT_NE(play(QStringLiteral("# no calls\n")), nullptr);
        }
        // the computer's telephone handler: a text browser takes the address
        QTextBrowser handler;
        // Qt calls setSource by its name with the address, so the browser's source afterwards
        // tells what was handed over, and no telephone program starts.
        QDesktopServices::setUrlHandler(QStringLiteral("tel"), &handler, "setSource");
        QString contact, number;
        // With a line, this runs inside the dial dialog's loop and closes it. Without one it is
        // still pending when dial returns. As it refers to contact and number, it has to fire
        // before the round ends, which the processEvents call below sees to.
        QTimer::singleShot(0, [&] {
            if (!TfrmCTIMakeCall::Running().isEmpty()) {
                TfrmCTIMakeCall *form = TfrmCTIMakeCall::Running().first();
                contact = form->Contact_Nr();
                number = form->cbPhonenumber->currentText();
                form->reject();
            }
        });
        dial(kContact, QStringLiteral("0171 2223334"));
        // Taken back within the round, so that later tel addresses no longer go to this browser.
        QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
        if (withLine) {
            EXPECT_EQ(contact, kContact);
            EXPECT_EQ(number, QStringLiteral("0171 2223334"));
            EXPECT_TRUE(handler.source().isEmpty());
        } else {
            QApplication::processEvents();   // the timer finds no dial dialog
            EXPECT_TRUE(contact.isEmpty());
            // The blank in "0171 2223334" is dropped in the address.
            EXPECT_EQ(handler.source(), QUrl(QStringLiteral("tel:01712223334")));
        }
    }
}

TEST_F(TelephonyDialogsDb, ALostLineLeavesTheDialogsOpenAnIdleCallClosesTheCallDialog)
{
    const struct {
        const char *last;       // the script's last event
        bool callDialogStays;
        bool error;             // "Telefonie" error told
    } cases[] = {
        {"t=1000 lost", true, true},
        {"t=1000 idle 61 in", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.last);
        KLClearCTIState();
        // Without this the error told in the first case would still be found in the second, which
        // expects none.
        notifier->messages.clear();
        ScriptedLine *line =
            play(QStringLiteral("t=0 begin 61 in 08215551234 4711\n") + QLatin1String(c.last) + u'\n');
        ASSERT_NE(line, nullptr);
        runTo(0);
        // Both dialogs are opened while call 61 is under way, so that the event at 1000 meets them
        // on the screen.
        TfrmCTIDialogBox callDialog(nullptr, *line->findCall(61));
        callDialog.setWindowModality(Qt::ApplicationModal);
        callDialog.show();
        TfrmCTIMakeCall dialDialog(nullptr);
        dialDialog.Prepare(QString(), kContact, false, QString());
        dialDialog.show();
        QApplication::processEvents();
        runTo(1000);
        callDialog.CheckCall();
        EXPECT_EQ(callDialog.isVisible(), c.callDialogStays);
        // The dial dialog stays in both cases: neither a lost line nor the end of the call closes
        // it.
        EXPECT_TRUE(dialDialog.isVisible());
        // Looks only for a message under the telephony caption, so other messages would not count
        // as the error.
        const bool told = std::any_of(notifier->messages.cbegin(), notifier->messages.cend(),
                                      [](const TNotification &m) { return m.caption == KLCTICaption; });
        EXPECT_EQ(told, c.error);
        if (c.error) {
            // With the line gone, no call state may be left standing in the field.
            EXPECT_TRUE(dialDialog.edCallstate->text().isEmpty()) << dialDialog.edCallstate->text().toStdString();
        }
        dialDialog.reject();
        callDialog.reject();
    }
}

TEST_F(TelephonyDialogsDb, ANewContactAtAnExistingClientTakesTheCallersNumberAndOpensTheClient)
{
    ScriptedLine *line = play(QStringLiteral("t=0 begin 71 in 0899555 4711\n"));
    ASSERT_NE(line, nullptr);
    runTo(0);
    grant({contactrights::Edit, contactrights::Create});
    ASSERT_NE(KLSysConfiguration(), nullptr);
    // The configuration is shared beyond this test, so the old value is kept and put back right
    // after RunItem, before the checks.
    const bool savedModule = KLSysConfiguration()->ModuleActiveClients;
    KLSysConfiguration()->ModuleActiveClients = true;
    FakePickerDialogs pickers;
    pickers.client.answer = true;
    // Plays the user's choice by writing the client into the picker's arguments, where the caller
    // reads it after the accepted answer.
    pickers.client.choose = [this](TKLClientPickerArgs &args) { args.client_nr = kClient; };
    notifier->answers = {101};   // "Bestehender Kunde"
    QString phoneShown, pendingShown;
    // RunItem comes back only after the contact dialog has closed. This fills in the one field the
    // test adds, the last name, and confirms.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TfrmContactEdit *>(QApplication::activeModalWidget());
        if (!form)
            return;
        phoneShown = form->edPhone1->text();
        // Read while the contact dialog is open, because the number is cleared again by the time
        // RunItem returns.
        pendingShown = KLCTIState().pendingCallNumber;
        form->edLastname->setText(QStringLiteral("Neumann"));
        form->btnOk->click();
    });
    TfrmCTIDialogBox dialog(nullptr, *line->findCall(71));
    dialog.RunItem(klcdiNewContact);
    KLSysConfiguration()->ModuleActiveClients = savedModule;

    EXPECT_EQ(phoneShown, QStringLiteral("0899555"));
    EXPECT_EQ(pendingShown, QStringLiteral("0899555"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.client_nr.toUpper(), kClient);
    // The key comes from the call dialog, so this shows both that the contact was saved and that
    // the dialog took it over.
    EXPECT_EQ(text(QStringLiteral("select name from contacts where contact_nr = :c"), {{"c", dialog.contact_nr}}),
              QStringLiteral("Neumann"));
    EXPECT_TRUE(broadcasts.contains(told(klitClient, klicsOpenDialogEdit, dialog.client_nr)))
        << broadcasts.join(u',').toStdString();
    EXPECT_TRUE(KLCTIState().pendingCallNumber.isEmpty());
}

TEST_F(TelephonyDialogsDb, TheQuestionBeforeTheActionIsTheTelephonysOwnAndClosingItSkipsTheAction)
{
    // Drops the fixture's recorder, so that closing the questions from the timer reaches the real
    // windows.
    KLCTICloseMessageDialogsHook().set({});
    KLInstallTelephonyDialogs();
    settings->CTI_Incoming_AskBeforeAction = true;
    settings->CTI_Incoming_ActionNumberFound = klctiaOpenClient;
    ScriptedLine *line = play(incomingCall(81, QStringLiteral("08215551234"), QStringLiteral("4711")));
    ASSERT_NE(line, nullptr);
    runTo(0);
    int telephonyQuestions = 0;
    QString question;
    // runs inside the question's own loop: close the call's questions as its end does
    QTimer::singleShot(0, [&] {
        // Only task dialogs of the telephony type are counted, so another open question would not
        // be mistaken for this one.
        for (TqvTaskDialog *d : TqvTaskDialog::Running())
            if (d->FormType == qvftCTI) {
                ++telephonyQuestions;
                question = d->Content;
            }
        CTICloseMessageDialogs(1);
    });
    // Returns once the question has been closed. Closing it without an answer counts as a no: the
    // client is not opened, as the check on the broadcasts shows.
    runTo(1000);
    EXPECT_EQ(telephonyQuestions, 1);
    EXPECT_TRUE(question.contains(QStringLiteral("Kunde öffnen"))) << question.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty());   // not through the notifier
    EXPECT_FALSE(broadcasts.contains(told(klitClient, klicsOpenDialogEdit, kClient)));
    ASSERT_EQ(callLogRows(), 1);   // logged all the same
    // The client reaches the log through the caller's number, independent of the action that was
    // skipped.
    EXPECT_EQ(logText(QStringLiteral("client_nr")).toUpper(), kClient);
    runTo(5000);
    EXPECT_FALSE(logText(QStringLiteral("tilltime")).isEmpty());
}

} // namespace
} // namespace kl::test
