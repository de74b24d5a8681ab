// The call-log widget on a database (the fixture of calllog_testdb.h): the
// settings a new user and a stored view give, a running call's cells, the
// broadcast, deleting with its question, a time entry from a call (with the
// project picker and the time-entry dialog recording), the record limit,
// dialling on the scripted line and without one, and the printed list read
// back with pdftotext. (The statement and rules: ../calllogrules.)

#include "calllogtree.h"

#include "../calllogrules/calllog_testdb.h"
#include "../../../reports/engine/reportpdftools.h"

#include "configuration.h"
#include "kl_pickerregistry.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_toolbuttons.h"
#include "klfuncscti.h"
#include "kl_sysutils.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "printoptions.h"
#include "projecteditpages.h"
#include "reportoptions.h"
#include "sysconfiguration.h"
#include "telephonyline.h"
#include "timeadddialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Runs the call-log tree against the database rows of CallLogDbTest and compares its nodes, cells
// and questions with what stored() then finds in the table. SetUp builds a new tree with two
// toolbars for each test, ungrouped and with all calls visible, and leaves the first Read to the
// test. The usual path is Read, focus() on a call by its key, a popup command, then a look at tree
// and table. Dialogs are replaced by function members of the tree, dialling by hooks that live
// outside the fixture. Those hooks outlast a test, so TearDown has to empty them.
class CallLogTree : public CallLogDbTest {
protected:
    // Runs once, before the first test of the suite, so the report functions are registered by the
    // time the print test prepares its engine.
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        CallLogDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here. Without the check make() would build a tree although the base
        // setup had stopped early.
        if (IsSkipped() || HasFatalFailure())
            return;
        make();
    }
    // gtest calls TearDown after a skipped or failed SetUp too. The tree and the toolbars may then
    // still be null, which reset() accepts.
    void TearDown() override
    {
        // Tests put lambdas into these hooks that capture their local lists by reference. Left in
        // place, a call from a later test would write into variables that no longer exist.
        KLShowCTIMakeCallHook().set({});
        KLCTIOpenTelUrlHook().set({});
        KLClearCTIState();
        KLPickerDialogs().ShowProjectPicker = {};
        // The tree goes first because it was handed raw pointers to both toolbars.
        tree.reset();
        filter.reset();
        toolbar.reset();
        CallLogDbTest::TearDown();
    }
    void make()
    {
        // The assignment below destroys the previous toolbar, so a tree that still points to it
        // must be gone before.
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        filter = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeCTILog>();
        tree->SetToolbar(toolbar.get());
        tree->SetToolbarFilter(filter.get());
        tree->SessionProvider = [] { return dora(); };
        tree->resize(1000, 400);
        tree->Initialize(0);
        // Initialize takes the grouping from the user's settings, so the fixed values follow it.
        // Set earlier, they could be replaced by a stored or default view.
        tree->SetVisibilitymode(klvmAll);
        tree->SetGroupBy(klgbctiNone);
    }
    // Numbers in tree order, group rows as "[caption]".
    QStringList rows() const
    {
        // A node without a record is left out. A call gives "0221 111" and a group "[Alpha GmbH]",
        // so a caption cannot pass for a number when two lists are compared.
        QStringList out;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TCTILogRec *r = TqvKLTreeCTILog::Rec(n))
                out << (r->nodetype == ntctiCall ? r->phonenumber : u'[' + r->groupbytext + u']');
        return out;
    }
    // Leaves the call as the one selected node and the focused one, whatever was selected before.
    // The ASSERT returns from this helper only: with an unknown key the failure is recorded, but
    // the calling test goes on with nothing selected.
    void focus(const QString &call)
    {
        tree->ClearSelection();
        PVirtualNode node = tree->FindNodeByNr(call);
        ASSERT_TRUE(node);
        tree->SetFocusedNode(node);
        tree->SetSelected(node, true);
    }
    // Declared before the tree: members are destroyed in reverse order, so the tree goes before
    // its toolbars even without TearDown.
    std::unique_ptr<QToolBar> toolbar, filter;
    std::unique_ptr<TqvKLTreeCTILog> tree;
};

TEST_F(CallLogTree, SettingsOfANewUserAndOfAStoredView)
{
    // without a settings store the grouping by direction stays
    {
        // The inner block ends this replacement before the next one is made for the in-memory
        // store, so the two do not overlap.
        const ScopedKLUserParams none(nullptr);
        tree.reset();
        tree = std::make_unique<TqvKLTreeCTILog>();
        tree->Initialize(0);
        EXPECT_EQ(tree->GroupBy(), klgbctiCalltype);
    }
    // a store with other keys only: no grouping, no limit, all directions, no dates
    TqvMemIniFile store;
    // The foreign key makes this a store that exists but knows nothing of the call log. That case
    // differs from having no store: here the grouping is klgbctiNone, above it was
    // klgbctiCalltype.
    store.WriteUserParam(QStringLiteral("Andere"), QStringLiteral("Wert"), TVariant(1));
    // Declared after the store and so destroyed before it; the settings do not point to a dead
    // store at the end of the test.
    const ScopedKLUserParams scoped(&store);
    tree.reset();
    toolbar = std::make_unique<QToolBar>();
    tree = std::make_unique<TqvKLTreeCTILog>();
    tree->SetToolbar(toolbar.get());
    tree->Initialize(0);
    EXPECT_EQ(tree->GroupBy(), klgbctiNone);
    EXPECT_EQ(tree->LimitRecordCount, 0);
    EXPECT_EQ(tree->View.FilterState, klclfsAll);
    EXPECT_EQ(tree->View.FilterDate, klfdDateAll);
    EXPECT_EQ(tree->ChartOptions, (TqvKLChartOptions{klctShowLegend, klctShow3D}));
    // a stored grouping beyond the last reads as the last
    KLWriteUserParam(tree->UserparamsSection(0), QStringLiteral("GroupBy"), TVariant(7));
    // The value 7 lies in the store, not in the tree, so it survives the reset. A new tree is
    // needed because the stored grouping is taken over in Initialize.
    tree.reset();
    tree = std::make_unique<TqvKLTreeCTILog>();
    tree->Initialize(0);
    EXPECT_EQ(tree->GroupBy(), klgbctiContact);
}

TEST_F(CallLogTree, ARunningCallShowsNoEndAndNoDuration)
{
    ASSERT_TRUE(tree->Read());
    PVirtualNode running = tree->FindNodeByNr(kClCall(3));
    PVirtualNode ended = tree->FindNodeByNr(kClCall(1));
    ASSERT_TRUE(running && ended);
    // Both cells hold one blank, not an empty text and not "0 min.", so a running call can be told
    // from a call that ended within a minute.
    EXPECT_EQ(tree->CellText(running, klcolclTilltime), QStringLiteral(" "));
    EXPECT_EQ(tree->CellText(running, klcolclDuration), QStringLiteral(" "));
    EXPECT_EQ(tree->CellText(ended, klcolclDuration), QStringLiteral("1 min."));
    EXPECT_EQ(tree->CellText(ended, klcolclClientname), QStringLiteral("Alpha GmbH [101]"));
}

TEST_F(CallLogTree, BroadcastsOfNewCallsFindTheirGroupAndHandledOnesChangeNothing)
{
    // Grouped before Read, so that the group of Alpha already stands in the tree when the new call
    // arrives.
    tree->SetGroupBy(klgbctiClient);
    tree->show();
    ASSERT_TRUE(tree->Read());
    const QStringList before = rows();
    // Written straight to the table, so the tree can learn of the call only through ItemChanged.
    // The seven question marks take the seven values of the list in order; the fixed duration of 2
    // matches 11:50 to 11:52.
    exec(QStringLiteral("insert into ctilog (ctilog_nr, phonenumber, fromtime, tilltime, duration, client_nr, "
                        "contact_nr, project_nr, calltype, creator_nr, lastchange) values (?, '0221 777', ?, ?, 2, ?, "
                        "?, ?, 0, ?, :utcnow)"),
         {kClCall(7), at(11, 50, 0), at(11, 52, 0), kClAlpha, kClAlbers, kClWartung, kClDora});
    // The call is already stored at this point. A tree that ignored the state and simply read the
    // key would show it here, and the comparison with the earlier rows would fail.
    TKLItemChangedState handled = klicsHandled;
    tree->ItemChanged(klitCTILog, handled, kClCall(7), QString(), nullptr);
    EXPECT_EQ(rows(), before);
    TKLItemChangedState added = klicsNew;
    tree->ItemChanged(klitCTILog, added, kClCall(7), QString(), nullptr);
    const QStringList after = rows();
    // One row more, not two: the call joins a group that exists, and no second caption is added.
    ASSERT_EQ(after.size(), before.size() + 1);
    // below the existing client group, which now counts three calls
    const qsizetype alpha = after.indexOf(QStringLiteral("[Alpha GmbH]"));
    ASSERT_GE(alpha, 0);
    EXPECT_EQ(after.count(QStringLiteral("[Alpha GmbH]")), 1);
    // Starts at the first top-level node and goes from sibling to sibling, so the loop sees group
    // nodes and never steps into their calls.
    PVirtualNode group = tree->GetFirst();
    while (group && TqvKLTreeCTILog::Rec(group)->groupbytext != QStringLiteral("Alpha GmbH"))
        group = tree->GetNextSibling(group);
    ASSERT_TRUE(group);
    // Calls 1 and 2 were in the group with 1 and 0 minutes. The new call adds 2, which gives 3
    // calls and 1 + 0 + 2 = 3 minutes; the group's sums follow the broadcast without a new Read of
    // the list.
    EXPECT_EQ(TqvKLTreeCTILog::Rec(group)->totalcount, 3);
    EXPECT_EQ(TqvKLTreeCTILog::Rec(group)->duration, 3);
    EXPECT_EQ(tree->SelectedCTILog_Nr(), kClCall(7));
}

TEST_F(CallLogTree, DeletingAsksForOneCallOrCountsTheSelectedNodes)
{
    tree->SetGroupBy(klgbctiClient);
    ASSERT_TRUE(tree->Read());
    focus(kClCall(1));
    // Cleared so that messages[0] is the question of this action and not an earlier message.
    notifier->messages.clear();
    notifier->answers = {mrNo};
    // With the answer No the action reports false, and the empty "storniert" below shows that
    // nothing was written.
    EXPECT_FALSE(tree->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    // the start as the standard date-time text of the user's settings
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich den Anruf von 0221 111 um %1 löschen?")
                  .arg(DateTimeToStr(TDateTime::fromQDateTime(at(10, 0, 50)))));
    // The expected text above is itself built with DateTimeToStr. This line fixes the date format
    // independently of that function.
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("10.03.2026 10:00")));
    EXPECT_TRUE(stored(kClCall(1), "storniert").isEmpty());
    // a call and its group: two counted, only the call cancelled
    tree->SetSelected(tree->NodeParent(tree->FindNodeByNr(kClCall(1))), true);
    // Call 1 is still selected from focus(), and its group node was added, so two nodes are
    // selected and the question speaks of 2 although one of them is no call.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecuteActionDelete(QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Anrufe wirklich löschen?"));
    EXPECT_FALSE(stored(kClCall(1), "storniert").isEmpty());
    // Call 2 lies in the selected group but was not selected itself: deleting does not spread from
    // a group to its calls.
    EXPECT_TRUE(stored(kClCall(2), "storniert").isEmpty());
    EXPECT_FALSE(tree->FindNodeByNr(kClCall(1)));
    // The group stays because call 2 is still in it.
    EXPECT_TRUE(rows().contains(QStringLiteral("[Alpha GmbH]")));
}

TEST_F(CallLogTree, ATimeEntryFromACallAssignsItsProjectAndClient)
{
    QList<TKLTimeAddPreset> presets;
    // Records the values the dialog would open with and reports success, so no window appears and
    // the preset can be checked field by field.
    tree->TimeAddOpener = [&](QWidget *, const TKLTimeAddPreset &p) {
        presets << p;
        return true;
    };
    QStringList pickedFor;
    // The picker below captures this by reference. A key makes it choose that project, an empty
    // text makes it behave as cancelled, so the test can switch between both without setting a new
    // opener.
    QString answer = kClSupport;
    tree->ProjectPickerOpener = [&](TKLProjectPickerArgs &args) {
        pickedFor << args.user_nr;
        EXPECT_TRUE(args.displayOptions.contains(dopFilterByClient));
        if (answer.isEmpty())
            return false;
        args.project_nr = answer;
        return true;
    };
    ASSERT_TRUE(tree->Read());
    // a running call cannot become a time entry
    focus(kClCall(3));
    EXPECT_FALSE(tree->CheckEnabled(pmcctiAddTimestamp));
    // a cancelled picker writes nothing
    focus(kClCall(6));
    answer.clear();
    tree->ExecutePopupmenuCommand(pmcctiAddTimestamp);
    // Compared in upper case, so the result does not depend on the case in which a server returns
    // a key.
    EXPECT_EQ(stored(kClCall(6), "project_nr").toUpper(), kClNone);
    EXPECT_TRUE(presets.isEmpty());
    // without "Zeitstempel nachtragen" nothing runs
    KLGrantCallLogRights(false);
    answer = kClSupport;
    tree->ExecutePopupmenuCommand(pmcctiAddTimestamp);
    // The one entry comes from the cancelled picker before. The missing right stops the command
    // ahead of the picker, not after a project was chosen.
    EXPECT_EQ(pickedFor.size(), 1);
    EXPECT_EQ(stored(kClCall(6), "project_nr").toUpper(), kClNone);
    // with it: the call gets the project and its client, the dialog the call's values
    KLGrantCallLogRights();
    tree->ExecutePopupmenuCommand(pmcctiAddTimestamp);
    // One entry from the cancelled picker and one from the accepted one; the attempt without the
    // right left none.
    EXPECT_EQ(pickedFor, (QStringList{kClDora, kClDora}));
    EXPECT_EQ(stored(kClCall(6), "project_nr").toUpper(), kClSupport);
    // The picker returned a project and no client. Beta is the client of that project, and the
    // call, which had no client before, takes it over together with the project.
    EXPECT_EQ(stored(kClCall(6), "client_nr").toUpper(), kClBeta);
    ASSERT_EQ(presets.size(), 1);
    EXPECT_EQ(presets[0].client_nr.toUpper(), kClBeta);
    EXPECT_EQ(presets[0].project_nr, kClSupport);
    EXPECT_EQ(presets[0].ctilog_nr, kClCall(6));
    EXPECT_EQ(TDateTime(presets[0].fromTime).toQDateTime(), at(11, 0, 0));
    EXPECT_EQ(TDateTime(presets[0].tillTime).toQDateTime(), at(11, 20, 0));
    EXPECT_EQ(presets[0].user_nr, kClDora);
    // the list was read again
    const TCTILogRec *call = tree->FindByNr(kClCall(6));
    // Looked up by key again instead of through a node kept from before, since reading the list
    // may replace its nodes.
    ASSERT_TRUE(call);
    EXPECT_EQ(call->Project_Nr.toUpper(), kClSupport);
    EXPECT_FALSE(tree->CheckEnabled(pmcctiAddTimestamp));
}

TEST_F(CallLogTree, TheCommentIsEditedInPlaceOrInTheInputAndKeepsItsFirstLine)
{
    // the column shown: in place, only a call's comment
    tree->SetColumnVisible(klcolclComment, true);
    ASSERT_TRUE(tree->Read());
    PVirtualNode node = tree->FindNodeByNr(kClCall(1));
    ASSERT_TRUE(node);
    // The model is asked by index, as a view does: the comment cell carries the editable flag, the
    // phone number of the same row does not.
    const QModelIndex cell = tree->IndexOfNode(node, klcolclComment);
    EXPECT_TRUE(tree->Model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(tree->Model()->flags(tree->IndexOfNode(node, klcolclPhonenumber)) & Qt::ItemIsEditable);
    // Goes through setData, the way an editor commits. The text is cut at the line break, and the
    // table and the node's record must agree on "Rückruf morgen".
    ASSERT_TRUE(tree->Model()->setData(cell, QStringLiteral("Rückruf morgen\nzweite Zeile"), Qt::EditRole));
    EXPECT_EQ(stored(kClCall(1), "comment"), QStringLiteral("Rückruf morgen"));
    EXPECT_EQ(TqvKLTreeCTILog::Rec(node)->nodecomment, QStringLiteral("Rückruf morgen"));
    // hidden: the input with the call's comment; a cancelled input writes nothing
    tree->SetColumnVisible(klcolclComment, false);
    focus(kClCall(2));
    QStringList shown;
    bool accept = false;
    // Notes the text it was offered, then changes it and returns the current value of accept. The
    // change is made even when cancelling, so a caller that ignored the result would store "erste"
    // too early.
    tree->CommentInput = [&](QWidget *, QString &text) {
        shown << text;
        text = QStringLiteral("erste\r\nzweite");
        return accept;
    };
    tree->ExecutePopupmenuCommand(pmcctiEditComment);
    EXPECT_EQ(stored(kClCall(2), "comment"), QStringLiteral("Anruf 2"));
    accept = true;
    tree->ExecutePopupmenuCommand(pmcctiEditComment);
    // The second opening offers "Anruf 2" again: the text changed in the cancelled input was not
    // kept anywhere.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Anruf 2"), QStringLiteral("Anruf 2")}));
    EXPECT_EQ(stored(kClCall(2), "comment"), QStringLiteral("erste"));
    // without the edit right nothing opens
    KLGrantRightsForTest({calllogrights::View});
    tree->ExecutePopupmenuCommand(pmcctiEditComment);
    // Still two entries: with the view right alone the input is not even opened.
    EXPECT_EQ(shown.size(), 2);
}

// F2 on a call, the comment typed, Return: the comment is stored, and the
// same Return calls nobody back (Return on the list itself does).
TEST_F(CallLogTree, F2TheCommentAndReturnStoreTheCommentAndDialNobody)
{
    // F2 edits in place only while the column is shown; with the column hidden the comment goes
    // through CommentInput instead.
    tree->SetColumnVisible(klcolclComment, true);
    ASSERT_TRUE(tree->Read());
    QStringList urls;
    KLCTIOpenTelUrlHook().set([&](const QString &url) {
        urls << url;
        return true;
    });
    // QApplication::focusWidget() gives null as long as no window of the program has the focus.
    // The tree is therefore shown and activated, and the events are processed, before the keys are
    // sent.
    tree->show();
    tree->activateWindow();
    QApplication::processEvents();
    tree->setFocus();
    focus(kClCall(1));
    // Looks up the focus for each key, because F2 moves it from the tree to the editor and Return
    // moves it back. The release goes to the widget that got the press. A failing ASSERT leaves
    // only the lambda.
    const auto typeIntoTheFocus = [](int key, const QString &text = {}) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    };
    typeIntoTheFocus(Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor on the comment";
    // The typed letters replace the old comment; without the selection they would be inserted into
    // it.
    editor->selectAll();
    // QLineEdit inserts the text of the key event, so one key code can serve for all letters.
    for (const QChar c : QStringLiteral("Rueckruf"))
        typeIntoTheFocus(Qt::Key_A, c);
    typeIntoTheFocus(Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();   // the editor's commit comes after its key
    EXPECT_EQ(stored(kClCall(1), "comment"), QStringLiteral("Rueckruf"));
    EXPECT_TRUE(urls.isEmpty()) << urls.join(u' ').toStdString();
    // The editor is closed and the focus is back on the list, so this Return dials. It also proves
    // that the hook can be reached at all, which the empty list above would not show.
    typeIntoTheFocus(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(urls.size(), 1);
}

TEST_F(CallLogTree, TheRecordLimitCommands)
{
    ASSERT_TRUE(tree->Read());
    // The limit arrives as text in the third argument, as from a menu entry.
    tree->ExecutePopupmenuCommand(pmcctiFilterSetRecordLimit, QString(), QStringLiteral("50"));
    EXPECT_EQ(tree->LimitRecordCount, 50);
    // Fetched once and asked again after the next command, so the test also requires that the
    // button is relabelled and not replaced.
    const TToolbuttonExtended *button = GetToolbuttonByTag(filter.get(), pmcctiFilterRecordLimitOpenPopupMenu);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Anzahl: 50"));
    tree->ExecutePopupmenuCommand(pmcctiFilterSetRecordLimit, QString(), QStringLiteral("-1"));
    EXPECT_EQ(tree->LimitRecordCount, -1);
    EXPECT_EQ(button->text(), QStringLiteral("< Alle >"));
    // A limit of -1 reads everything: five calls, since the cancelled call 5 does not count.
    EXPECT_EQ(rows().size(), 5);
    tree->ExecutePopupmenuCommand(pmcctiFilterSetRecordLimit, QString(), QStringLiteral("2"));
    // No Read is called in between; the command itself reads the list again, from five rows down
    // to two.
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(CallLogTree, CallingBackDialsOnTheLineOrHandsATelUrlToTheDesktop)
{
    ASSERT_TRUE(tree->Read());
    focus(kClCall(1));
    // without a line: a tel: address
    QStringList urls;
    KLCTIOpenTelUrlHook().set([&](const QString &url) {
        urls << url;
        return true;
    });
    tree->ExecutePopupmenuCommand(pmcctiMakeCall);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_TRUE(urls[0].startsWith(QStringLiteral("tel:"))) << urls[0].toStdString();
    // on the scripted line (the dial dialog stands in as the hook that dials at once)
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_TRUE(sys);
    // The configuration object is shared beyond this test, so its flag is kept here and put back
    // at the end.
    const bool savedModule = sys->ModuleActiveCTI;
    sys->ModuleActiveCTI = true;
    KLSetCurrentUserHasCTI(true);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("line.txt"));
    {
        // The inner block closes the file. The line could otherwise open a script whose text is
        // still in the write buffer.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# no events\n");
    }
    // The device name selects the scripted line by its prefix, and the rest is the path of the
    // script.
    ASSERT_TRUE(InitCTI(nullptr, nullptr, ScriptedLine::devicePrefix() + script));
    QStringList dialogs;
    KLShowCTIMakeCallHook().set([&](void *owner, const QString &client, const QString &contact, bool autoDial,
                                    const QString &number) {
        dialogs << client.toUpper() + u'/' + contact.toUpper() + u'/' + number;
        if (autoDial)
            CTIDial(owner, number, 2);
    });
    tree->ExecutePopupmenuCommand(pmcctiMakeCall);
    EXPECT_EQ(dialogs, QStringList{kClAlpha + u'/' + kClAlbers + QStringLiteral("/0221 111")});
    auto *line = qobject_cast<ScriptedLine *>(CTILine());
    ASSERT_TRUE(line);
    ASSERT_EQ(line->madeCalls().size(), 1);
    // The check leaves out the leading 0 of "0221 111", so it does not depend on how the line
    // writes the prefix.
    EXPECT_TRUE(line->madeCalls()[0].contains(QStringLiteral("221111"))) << line->madeCalls()[0].toStdString();
    EXPECT_FALSE(tree->CheckEnabled(pmcctiHangUp));
    KLClearCTIState();
    KLSetCurrentUserHasCTI(false);
    sys->ModuleActiveCTI = savedModule;
}

TEST_F(CallLogTree, ThePrintedListGroupsSumsAndFollowsTheSelection)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    QString text;
    tree->ReportOptionsOpener = [](QWidget *, const QString &name, TKLReportOptions &) { return name == u"ctilog"; };
    // Stands in for the print dialog: prepares the report, exports it to a PDF and leaves the text
    // of page 1 in text, replacing that of the print before. Checks in here must be EXPECT, since
    // ASSERT returns no value and would not compile in a lambda that returns bool.
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        EXPECT_EQ(options.reporttitle, QStringLiteral("Anrufe"));
        QString error;
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        report::TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("calls.pdf"));
        EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        text = report::test::pdfPageText(pdf.fileName, 1, true);
        return true;
    };
    tree->SetColumnVisible(klcolclClientname, true);
    tree->SetGroupBy(klgbctiClient);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->Print(QString(), true));
    // One subtotal for each client group (no client, Alpha, Beta) and one total at the end.
    EXPECT_EQ(text.count(QStringLiteral("Summe:")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Gesamt:")), 1);
    // the column headers without "Kunde"
    const qsizetype header = text.indexOf(QStringLiteral("Telefonnummer"));
    ASSERT_GE(header, 0) << text.toStdString();
    // Cut down to the header line, because "Kunde" also occurs further down in the caption "< ohne
    // Kunde >".
    const QString headerLine = text.mid(header, text.indexOf(u'\n', header) - header);
    EXPECT_TRUE(headerLine.contains(QStringLiteral("Projekt"))) << headerLine.toStdString();
    EXPECT_FALSE(headerLine.contains(QStringLiteral("Kunde"))) << headerLine.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("< ohne Kunde >")));
    EXPECT_TRUE(text.contains(QStringLiteral("Beta AG")));
    // two selected calls print only those two; one selected the whole list
    tree->SetGroupBy(klgbctiNone);
    ASSERT_TRUE(tree->Read());
    focus(kClCall(1));
    tree->SetSelected(tree->FindNodeByNr(kClCall(4)), true);
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(QStringLiteral("0221 111")));
    EXPECT_TRUE(text.contains(QStringLiteral("030 444")));
    EXPECT_FALSE(text.contains(QStringLiteral("0170 555")));
    // focus() clears the selection first, so one call is selected now. That counts as the cursor
    // and not as a choice, and the whole list is printed.
    focus(kClCall(1));
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(QStringLiteral("0170 555")));
    EXPECT_TRUE(text.contains(QStringLiteral("030 333")));
    // without "Dauer" neither subtotals nor a total
    tree->SetGroupBy(klgbctiClient);
    tree->SetColumnVisible(klcolclDuration, false);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_FALSE(text.contains(QStringLiteral("Summe:")));
    EXPECT_FALSE(text.contains(QStringLiteral("Gesamt:")));
    // the options cancelled print nothing
    tree->ReportOptionsOpener = [](QWidget *, const QString &, TKLReportOptions &) { return false; };
    // The text of the last print is still there; only after clearing it does an empty text show
    // that the print opener did not run.
    text.clear();
    EXPECT_FALSE(tree->Print(QString(), true));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(CallLogTree, TheProjectDialogsTelephonyAreaListsTheCallsOfTheProject)
{
    KLRegisterCallLogPages();
    const TKLProjectEditPageList *list = KLProjectEditPageRegistry().List(TKLProjectEditPage::Weiteres);
    ASSERT_TRUE(list && list->Create && list->Bind && list->Read);
    QWidget host;
    // The host is the parent of the pane, so pane and list live until the host goes at the end of
    // the test.
    QWidget *pane = list->Create(&host);
    TqvKLTreeCTILog *calls = KLCallLogTreeOf(pane);
    ASSERT_TRUE(calls);
    calls->SessionProvider = [] { return dora(); };
    // the dialog binds the list before it first reads (which builds its toolbar)
    TKLProjectEditPageBinding binding;
    binding.MasterParentProject_Nr = kClSupport;
    list->Bind(pane, binding);
    calls->Initialize(0);
    // Set after Initialize for the same reason as in make(), and before Read, which uses them.
    calls->SetVisibilitymode(klvmAll);
    calls->SetGroupBy(klgbctiNone);
    list->Read(pane);
    // Call 4 is the only one on the bound project, so a list that ignored the binding would show
    // more.
    ASSERT_EQ(calls->Count(), 1);
    EXPECT_EQ(calls->SelectedCTILog_Nr(), kClCall(4));
    // the project's list offers neither a time entry nor a contact from a call
    EXPECT_FALSE(IsToolbuttonVisible(calls->Toolbar(), pmcctiAddTimestamp));
    EXPECT_FALSE(GetToolbuttonByTag(calls->Toolbar(), pmcctiAddContact));
    // The registry outlives the test, so the page registered above is taken out again.
    KLProjectEditPageRegistry().UnregisterList(TKLProjectEditPage::Weiteres);
}

} // namespace
} // namespace kl::test
