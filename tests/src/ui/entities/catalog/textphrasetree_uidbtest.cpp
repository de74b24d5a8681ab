// The phrase list and the phrase picker on a test database, signed in as S:
// the cells edited in place (a too long shortcut refused with the editor
// open again, a good one written with lastchange stamped), the text dialog,
// a user without the edit right who cannot open an editor, and the picker
// through ShowTextphrasePicker handing the chosen text to a rich-text field.
#include "../catalogrules/textphrase_testdb.h"

#include "textphrasepicker.h"
#include "textphrasetree.h"

#include "kl_inputevents.h"
#include "kl_modalinput.h"
#include "kl_qstringprint.h"
#include "kl_reportengine.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "printoptions.h"
#include "qvKLRichViewEdit.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace kl::test {
namespace {

// Base for the list tests, and for the picker tests further down. The phrases come from the
// inherited fixture; this class adds a user parameter store and the four phrase rights, and
// helpers that open and close cell editors.
class TextphraseTreeDb : public TextphraseDbTest {
protected:
    void SetUp() override
    {
        TextphraseDbTest::SetUp();
        // A skip or failure in the base does not stop this method by itself, and without the check
        // the rights would be granted on a fixture that does not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        scopedStore = std::make_unique<ScopedKLUserParams>(&store);
        // Each grant replaces the previous set instead of adding to it. A test takes a right away
        // by granting the list without it.
        grant({textphraserights::Create, textphraserights::Delete, textphraserights::Edit, textphraserights::View});
    }
    void TearDown() override
    {
        // Released before the base is taken down and while the store it points to is still alive.
        scopedStore.reset();
        TextphraseDbTest::TearDown();
    }
    // Goes by the phrase's key and not by a row number, so it still fits after the list was read
    // or sorted anew. A phrase that is not listed gives an invalid index, which tests check before
    // they use it.
    static QModelIndex cell(TqvKLTreeTextphrases &list, const QString &key, int column)
    {
        const PTextphraseRec rec = list.FindByNr(key);
        return rec ? list.Model()->indexOf(rec->node, column) : QModelIndex();
    }
    // Closes an open editor of the cell with Escape; true when one was open.
    static bool closeEditor(TqvKLTreeTextphrases &list, const QModelIndex &index)
    {
        // For a cell being edited Qt returns the open editor here, so a null result means that no
        // editor is open.
        QWidget *editor = list.indexWidget(index);
        if (!editor)
            return false;
        // Escape goes straight to the editor and drops what was typed. The event loop then runs
        // once, so that the closing is done before the caller goes on.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        QApplication::processEvents();
        return true;
    }
    // Asking the view to edit gives no answer, so the proof is whether an editor exists
    // afterwards. It is closed again at once, which leaves the list ready for the next cell.
    static bool opens(TqvKLTreeTextphrases &list, const QModelIndex &index)
    {
        list.setCurrentIndex(index);
        list.edit(index);
        return closeEditor(list, index);
    }
    // Has to stay ahead of the scoped parameters: members are destroyed in reverse order, and the
    // store must outlast them.
    TqvMemIniFile store;
    std::unique_ptr<ScopedKLUserParams> scopedStore;
};

TEST_F(TextphraseTreeDb, ListsTheUsersLivePhrasesWithTheirCells)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    list.SetColumnsAvailable({klctpText, klctpShortcut, klctpGroupname, klctpIsGlobal, klctpActive});
    ASSERT_TRUE(list.Read());
    // S's own, the global one, the one without creator; not another user's,
    // the inactive or the deleted one
    EXPECT_EQ(list.Count(), 4);
    // Checked by key as well as by count, since four wrong phrases would also make four.
    for (int n : {1, 2, 4, 7})
        EXPECT_NE(list.FindByNr(testKey(n)), nullptr) << n;
    const PTextphraseRec global = list.FindByNr(testKey(4));
    ASSERT_NE(global, nullptr);
    // The texts stand in the order of the model's columns (group, shortcut, text, global, active),
    // which is not the order in which the columns were made available above.
    const QStringList cells{QStringLiteral("Rechnung"), QStringLiteral("GL"),
                            QStringLiteral("Global 50% 'sicher' {x}_y \"z\""), QStringLiteral("J"), QStringLiteral("J")};
    for (int c = 0; c < kTextphraseColumnCount; ++c)
        EXPECT_EQ(list.NodeText(global->node, c), cells[c]) << c;
    // a search text is taken literally
    list.FilterText = QStringLiteral("50%");
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 1);
    // The sharper of the two searches: as a wildcard in SQL an underscore matches any character,
    // so every phrase with a text would be found. The single hit shows that it was searched for as
    // it stands.
    list.FilterText = QStringLiteral("_");
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 1);
    // one group only (the general group not included)
    list.FilterText.clear();
    // A filter stays on the list from one read to the next. The text filter was therefore emptied
    // first, so that the count of 2 comes from the group alone.
    list.FilterGroupId = 8;
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.Count(), 2);
}

// Typed into the cell: an over-long shortcut is refused with its reason in
// sight at the foot of the list, which goes with the next good one.
TEST_F(TextphraseTreeDb, ARefusedShortcutSaysWhyInTheList)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    // A widget counts as visible only when its parents are shown, and the band's place is checked
    // against the viewport, so the list needs a real size and has to be on the screen.
    list.resize(800, 400);
    list.show();
    const QModelIndex index = cell(list, testKey(1), tpcShortcut);
    ASSERT_TRUE(index.isValid());
    // Goes the user's way, with an editor and single keys, where other tests set the model's data
    // directly. It returns false when no editor opened, so a call that typed nothing cannot pass
    // for a refused one.
    const auto type = [&](const QString &text) {
        list.setCurrentIndex(index);
        list.edit(index);
        QApplication::processEvents();
        auto *editor = qobject_cast<QLineEdit *>(list.indexWidget(index));
        if (!editor)
            return false;
        // The stored shortcut is selected so that typing replaces it. Otherwise "ABC" would be
        // added to "MFG", and the six characters would be refused.
        editor->selectAll();
        for (const QChar c : text)
            keyClick(editor, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        // Return commits the cell. The events are run afterwards so that the message and the
        // reopened editor are there when the test looks.
        keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    };
    // Six characters, one more than a shortcut may have.
    ASSERT_TRUE(type(QStringLiteral("ABCDEF")));
    // The pointer is kept for the second half: the same band is hidden after the good input, not
    // replaced by another.
    const QLabel *band = list.InputMessageBand();
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->text(), QStringLiteral("Das Kürzel darf maximal 5 Zeichen lang sein."));
    EXPECT_TRUE(list.viewport()->rect().contains(band->geometry()));
    // The height the text needs at this width must not exceed the height the band has, otherwise
    // the last line of the reason would be cut off.
    EXPECT_LE(band->heightForWidth(band->width()), band->height()) << "the whole message";
    saveScreenshot(list, QStringLiteral("textphrases_refusedshortcut"));
    EXPECT_EQ(stored(testKey(1), QStringLiteral("shortcut")).toString(), QStringLiteral("MFG"));
    // The refusal opened the editor again. It is closed here so that the next input starts with an
    // editor of its own.
    closeEditor(list, index);
    ASSERT_TRUE(type(QStringLiteral("ABC")));
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(stored(testKey(1), QStringLiteral("shortcut")).toString(), QStringLiteral("ABC"));
}

TEST_F(TextphraseTreeDb, ATooLongShortcutIsRefusedAndTheEditorOpensAgainAGoodOneIsWritten)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    list.show();
    const QModelIndex index = cell(list, testKey(1), tpcShortcut);
    ASSERT_TRUE(index.isValid());
    list.setCurrentIndex(index);

    // The model answers true even though the text is refused, so its result says nothing about
    // storing. Whether it was accepted shows in InputMessage and in the table.
    ASSERT_TRUE(list.Model()->setData(index, QStringLiteral("ABCDEF"), Qt::EditRole));
    EXPECT_EQ(list.InputMessage(), QStringLiteral("Das Kürzel darf maximal 5 Zeichen lang sein."));
    QApplication::processEvents();
    // the editor is open again on the same cell
    EXPECT_EQ(list.currentIndex(), index);
    // The result is the actual check here: true means an editor was open on the cell.
    EXPECT_TRUE(closeEditor(list, index));
    EXPECT_EQ(stored(testKey(1), QStringLiteral("shortcut")).toString(), QStringLiteral("MFG"));
    // Still the date the fixture gave the phrase, which proves that nothing was written at all,
    // not even the old shortcut a second time.
    EXPECT_NEAR(storedDate(testKey(1), QStringLiteral("lastchange")).days(), EncodeDate(2001, 1, 1).days(), kMs);
    EXPECT_EQ(index.data().toString(), QStringLiteral("MFG"));
    // A refused input must not count as a change, or whoever asks the list would believe that
    // there is something new to fetch.
    EXPECT_FALSE(list.IsModified());

    // Typed, stored and shown are kept apart because they differ: "Notiz" is stored as the number
    // 5 and shown as the name, "j" is stored as 1 and shown as "J".
    struct Case {
        int column;
        QString typed;
        const char *storedColumn;
        QString stored;
        QString cellText;
    };
    // The signs in the second row have a meaning in SQL and must arrive unchanged. In the last one
    // "Ja" for the active column stores 0 and shows "N". It has to stay last, since an inactive
    // phrase is dropped by the next read.
    const Case cases[] = {
        {tpcShortcut, QStringLiteral("ABCDE"), "shortcut", QStringLiteral("ABCDE"), QStringLiteral("ABCDE")},
        {tpcShortcut, QStringLiteral("%_'{"), "shortcut", QStringLiteral("%_'{"), QStringLiteral("%_'{")},
        {tpcGroup, QStringLiteral("Notiz"), "groupid", QStringLiteral("5"), QStringLiteral("Notiz")},
        {tpcIsGlobal, QStringLiteral("j"), "isglobal", QStringLiteral("1"), QStringLiteral("J")},
        {tpcActive, QStringLiteral("Ja"), "active", QStringLiteral("0"), QStringLiteral("N")},
    };
    for (const Case &c : cases) {
        const QModelIndex target = cell(list, testKey(1), c.column);
        ASSERT_TRUE(list.Model()->setData(target, c.typed, Qt::EditRole)) << c.typed.toStdString();
        // Also shows that the message of the earlier refusal is gone after the first accepted
        // input.
        EXPECT_TRUE(list.InputMessage().isEmpty()) << c.typed.toStdString();
        EXPECT_EQ(stored(testKey(1), QString::fromUtf8(c.storedColumn)).toString(), c.stored) << c.typed.toStdString();
        // Every accepted cell stamps the change time anew, in UTC; compared with the present
        // moment within a small tolerance, as the clock runs on between writing and checking.
        EXPECT_NEAR(storedDate(testKey(1), QStringLiteral("lastchange")).days(), utcNowDays(), kMs);
        EXPECT_EQ(target.data().toString(), c.cellText) << c.typed.toStdString();
    }
    EXPECT_TRUE(list.IsModified());
    // inactive now: gone at the next read
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.FindByNr(testKey(1)), nullptr);
}

TEST_F(TextphraseTreeDb, AFailedWriteIsShownAndTheCellKeepsTheStoredValue)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    const QModelIndex index = cell(list, testKey(1), tpcShortcut);
    ASSERT_TRUE(index.isValid());
    // the table is gone under the list: the write fails
    exec(QStringLiteral("alter table textphrases rename to textphrases_away"), {});
    // Emptied right before the write, so that a message found afterwards can only come from it.
    notifier->messages.clear();
    ASSERT_TRUE(list.Model()->setData(index, QStringLiteral("NEU"), Qt::EditRole));
    EXPECT_FALSE(notifier->messages.isEmpty());
    // The cell, the record behind it and the modified state are all checked, because a value put
    // into the list before the write failed would otherwise stay in sight although it was never
    // stored.
    EXPECT_EQ(index.data().toString(), QStringLiteral("MFG"));
    EXPECT_EQ(list.FindByNr(testKey(1))->shortcut, QStringLiteral("MFG"));
    EXPECT_FALSE(list.IsModified());
    // The table gets its name back before the stored value is read, as the query needs it.
    exec(QStringLiteral("alter table textphrases_away rename to textphrases"), {});
    EXPECT_EQ(stored(testKey(1), QStringLiteral("shortcut")).toString(), QStringLiteral("MFG"));
}

TEST_F(TextphraseTreeDb, TheTextDialogRefusesABlankTextAndStoresAnyOtherAsTyped)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    list.SetSelectedTextphrase_nr(testKey(2));
    QString answer;
    QString shown;
    // Stands in for the text dialog: it notes the text it is given, puts the answer in its place
    // and reports OK.
    list.TextOpener = [&](QWidget *, QString &text) {
        shown = text;
        text = answer;
        return true;
    };
    // 9990 letters and nine signs, 9999 characters in all, with the quotes at the very end, where
    // a text cut short would lose them first.
    const QString tenThousand = QString(9990, u'a') + QStringLiteral("'%_{}\"\"\"\"");
    struct Case {
        QString typed;
        QString message;
        QString stored;
    } cases[] = {
        {QStringLiteral("  \r\n"), QStringLiteral("Bitte geben Sie eine Bezeichnung ein."), QStringLiteral("Rechnung anbei")},
        {QStringLiteral("O'Neil: \"100 %\" {a_b}"), QString(), QStringLiteral("O'Neil: \"100 %\" {a_b}")},
        {tenThousand, QString(), tenThousand},
    };
    // The cases build on each other in this order: the blank text leaves "Rechnung anbei" stored,
    // and each later one replaces what the one before it stored.
    for (const Case &c : cases) {
        answer = c.typed;
        list.EditSelectedText();
        // An empty expected message also means that the complaint about the blank text has gone
        // once a good one was stored.
        EXPECT_EQ(list.InputMessage(), c.message) << c.typed.left(20).toStdString();
        EXPECT_EQ(stored(testKey(2), QStringLiteral("textphrase")).toString(), c.stored)
            << c.typed.left(20).toStdString();
        EXPECT_EQ(list.SelectedText(), c.stored) << c.typed.left(20).toStdString();
    }
    // The last call was the third case, so the dialog was given what the second one had stored.
    // This compares with the text before the last change, not with the newest.
    EXPECT_EQ(shown, cases[1].stored);   // the dialog starts at the stored text
}

TEST_F(TextphraseTreeDb, WithoutTheEditRightNoCellOpensButNewAndDeleteKeepTheirRights)
{
    grant({textphraserights::Create, textphraserights::Delete, textphraserights::View});
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    list.show();
    int dialogs = 0;
    list.TextOpener = [&](QWidget *, QString &) {
        ++dialogs;
        return true;
    };
    for (int column : {int(tpcGroup), int(tpcShortcut), int(tpcIsGlobal), int(tpcActive)}) {
        // Asked in two ways: the list's own answer, and an actual attempt to open the editor. The
        // two must agree, or a cell would open whose input is then dropped.
        EXPECT_FALSE(list.CanEditCell(list.FindByNr(testKey(1))->node, column)) << column;
        EXPECT_FALSE(opens(list, cell(list, testKey(1), column))) << column;
    }
    list.SetSelectedTextphrase_nr(testKey(1));
    EXPECT_FALSE(list.EditSelectedText());
    EXPECT_EQ(dialogs, 0);
    // a typed text reaching the list anyway writes nothing
    list.NewCellText(list.FindByNr(testKey(1))->node, tpcShortcut, QStringLiteral("NEU"));
    EXPECT_EQ(stored(testKey(1), QStringLiteral("shortcut")).toString(), QStringLiteral("MFG"));

    // new: an empty phrase of the general group, focused
    EXPECT_TRUE(list.CheckEnabled(pmctpNew));
    QString result;
    // Creating works without the edit right, though the new phrase could not be filled in from
    // this list. It adds one to the four phrases listed and takes the focus.
    list.ExecutePopupmenuCommand(pmctpNew, QString(), result);
    EXPECT_EQ(list.Count(), 5);
    const PTextphraseRec fresh = list.SelectedData();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->text.isEmpty());
    EXPECT_EQ(int(fresh->groupid), 0);
    // delete, without asking
    EXPECT_TRUE(list.DeleteByNr(testKey(2), false));
    EXPECT_EQ(list.FindByNr(testKey(2)), nullptr);
    // Deleting marks the row instead of removing it: the phrase leaves the list, while its row can
    // still be read and has "storniert" filled.
    EXPECT_FALSE(stored(testKey(2), QStringLiteral("storniert")).isNull());

    // with the edit right the same cell opens
    grant({textphraserights::Edit});
    EXPECT_TRUE(opens(list, cell(list, testKey(1), tpcShortcut)));
    EXPECT_FALSE(opens(list, cell(list, testKey(1), tpcText)));   // the text has its dialog
}

TEST_F(TextphraseTreeDb, DeletingAsksWithTheTextsBeginningAndNoKeepsThePhrase)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    list.SetSelectedTextphrase_nr(testKey(1));
    notifier->messages.clear();
    // The answers are used up in order: the first delete is declined, the second confirmed.
    notifier->answers = {mrNo, mrYes};
    QString result;
    list.ExecutePopupmenuCommand(pmctpDelete, QString(), result);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Textbaustein löschen"));
    // The question quotes the first 20 characters of the text: "Mit freundlichen " is 17, and
    // "Grü" makes it 20, hence the break inside the word.
    EXPECT_EQ(notifier->messages.front().text,
              QStringLiteral("Wollen Sie den Textbaustein\r\n\r\n\"Mit freundlichen Grü\"\r\n\r\nwirklich löschen?"));
    EXPECT_NE(list.FindByNr(testKey(1)), nullptr);
    EXPECT_TRUE(stored(testKey(1), QStringLiteral("storniert")).isNull());
    list.ExecutePopupmenuCommand(pmctpDelete, QString(), result);
    EXPECT_EQ(list.FindByNr(testKey(1)), nullptr);
    EXPECT_FALSE(stored(testKey(1), QStringLiteral("storniert")).isNull());
    // the next phrase is focused
    EXPECT_NE(list.SelectedData(), nullptr);
    // without the delete right the command does nothing
    grant({textphraserights::View});
    // The focused phrase is noted before the command, since a deletion would move the focus to
    // another one and hide the loss.
    const QString focused = list.SelectedTextphrase_nr();
    list.ExecutePopupmenuCommand(pmctpDelete, QString(), result);
    EXPECT_NE(list.FindByNr(focused), nullptr);
    // Two questions for two permitted deletions: without the right the list does not even ask.
    EXPECT_EQ(notifier->messages.size(), 2);
}

TEST_F(TextphraseTreeDb, ThePrintListsTheShownPhrasesAndAnEmptyListPrintsNothing)
{
    TqvKLTreeTextphrases list;
    list.FilterGroupId = kTextphraseAllGroups;
    ASSERT_TRUE(list.Read());
    const TKLTreeListReport report = list.PrintList();
    EXPECT_EQ(report.options.reporttitle, QStringLiteral("Textbausteine"));
    QStringList captions;
    for (const TKLTreeReportColumn &c : report.columns)
        captions << c.caption;
    // the columns shown at first, the text first
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Text"), QStringLiteral("Kürzel"), QStringLiteral("Gruppe")}));
    ASSERT_TRUE(report.rows);
    // The report carries the rows as they are listed after the filter, here the same four that the
    // list shows.
    ASSERT_EQ(report.rows->RecordCount(), 4);
    // The rows are walked with a cursor and have to be put on the first one before values are
    // fetched. The first is the phrase starting with "Global", so they are in the order of the
    // text.
    report.rows->First();
    TVariant text, group;
    report.rows->Value(QStringLiteral("text"), text);
    report.rows->Value(QStringLiteral("groupname"), group);
    EXPECT_EQ(text.toString(), QStringLiteral("Global 50% 'sicher' {x}_y \"z\""));
    EXPECT_EQ(group.toString(), QStringLiteral("Rechnung"));

    QStringList asked;
    bool answer = false;
    int dialogs = 0;
    list.ReportOptionsOpener = [&](QWidget *, const QString &name, TKLReportOptions &) {
        asked << name;
        return answer;
    };
    list.PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &, const TKLPrintOptions &options) {
        ++dialogs;
        EXPECT_EQ(options.reporttitle, QStringLiteral("Textbausteine"));
        return true;
    };
    EXPECT_FALSE(list.Print(QString(), true));   // the options cancelled
    answer = true;
    EXPECT_TRUE(list.Print(QString(), true));
    // Asked both times, while the print dialog came up once: cancelling the options ends the
    // printing before it gets there.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Textphrases"), QStringLiteral("Textphrases")}));
    EXPECT_EQ(dialogs, 1);
    // nothing listed: nothing printed, nothing asked
    list.FilterText = QStringLiteral("gibt es nicht");
    ASSERT_TRUE(list.Read());
    EXPECT_FALSE(list.Print(QString(), true));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(dialogs, 1);
}

// Runs the picker through ShowTextphrasePicker for a rich-text field of the
// group; `drive` acts on the open dialog.
class TextphrasePickerDb : public TextphraseTreeDb {
protected:
    void SetUp() override
    {
        TextphraseTreeDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Noted before the dialogs are registered, because TearDown has to give back the hook that
        // was in place until then.
        saved = KLTextphrasePickerHook().get();
        KLRegisterTextphraseDialogs();
    }
    void TearDown() override
    {
        KLTextphrasePickerHook().set(saved);
        TextphraseTreeDb::TearDown();
    }
    // The text the field holds after its picker command, the dialog driven by `drive`.
    QString pickInto(KLTextphraseGroupID group, const std::function<void(TFrmQVKLPickerTextphrase &)> &drive)
    {
        // The field is made as on a form, with its group set before Loaded; that group is what the
        // picker opens with.
        TqvKLRichViewEdit field;
        field.SetTextphrasesGroupID(group);
        field.Loaded();
        bool driven = false;
        // Has to be registered before the command, which does not return until the dialog is
        // closed. For the same reason the driving function must close the dialog in the end, with
        // OK or Cancel.
        whenModal([&](QWidget *modal) {
            auto *dialog = dynamic_cast<TFrmQVKLPickerTextphrase *>(modal);
            ASSERT_NE(dialog, nullptr);
            driven = true;
            drive(*dialog);
        });
        field.ExecuteCommand(klrvcNone, QStringLiteral("picker"));
        // Without this a picker that never opened would leave the field empty and look exactly
        // like a cancelled one.
        EXPECT_TRUE(driven);
        return field.toPlainText();
    }
    // Types the text into the search field, as a user does (each key reads the list again).
    static void typeSearch(TFrmQVKLPickerTextphrase &dialog, const QString &text)
    {
        // The key code does not matter to a line edit for printable characters; it inserts the
        // event's text. Letters can therefore go out as an unknown key and keep their case.
        dialog.edSearch->setFocus();
        for (QChar ch : text)
            keyClick(dialog.edSearch, ch == u' ' ? int(Qt::Key_Space) : int(Qt::Key_unknown), Qt::NoModifier,
                     QString(ch));
    }
    // "&Ok", which must be enabled; a dialog left open is closed (the test fails).
    static void choose(TFrmQVKLPickerTextphrase &dialog)
    {
        // Clicking a disabled button does nothing, and the modal dialog would then wait for ever.
        // The failure is recorded and the dialog closed another way, so the run can go on.
        EXPECT_TRUE(dialog.btnOk->isEnabled());
        dialog.btnOk->click();
        if (dialog.isVisible())
            dialog.reject();
    }
    TKLTextphrasePickerHook saved;
};

TEST_F(TextphrasePickerDb, TheChosenPhrasesTextGoesIntoTheRichTextField)
{
    const QString text = pickInto(kltpInvoice, [](TFrmQVKLPickerTextphrase &dialog) {
        // the field's group only (not the general one): S's own and the global phrase
        EXPECT_EQ(dialog.GroupValue(), int(kltpInvoice));
        // The same two phrases the list shows for this group. A memo of the group would accept the
        // general ones as well, but the picker keeps strictly to the group chosen.
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 2);
        EXPECT_EQ(dialog.lbCount->text(), QStringLiteral("Gefundene Textbausteine: 2"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Auswahl"));
        // not the desktop program: no "Neu"
        EXPECT_FALSE(dialog.btnNew->isVisible());
        typeSearch(dialog, QStringLiteral("sicher"));
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 1);
        // The phrase is selected by key although only one is left, so the test does not depend on
        // what the list focuses after a search.
        dialog.vtvTextphrases->SetSelectedTextphrase_nr(testKey(4));
        choose(dialog);
    });
    EXPECT_EQ(text, QStringLiteral("Global 50% 'sicher' {x}_y \"z\""));
}

TEST_F(TextphrasePickerDb, CancelLeavesTheFieldAndOnlyPublicSurvivesReopening)
{
    const QString cancelled = pickInto(kltpInvoice, [](TFrmQVKLPickerTextphrase &dialog) {
        // every group, then public only
        dialog.cbGroup->setCurrentIndex(0);
        // Setting the index from code does not send activated(), which Qt keeps for the user's own
        // choice, so it is sent by hand to make the dialog read the list again.
        Q_EMIT dialog.cbGroup->activated(0);
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 4);
        dialog.chkbxGlobalOnly->click();
        // Of the four phrases visible to the user one is public; the filter works on top of the
        // group chosen before it.
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 1);
        // nothing found: no count line, OK disabled
        typeSearch(dialog, QStringLiteral("gibt es nicht"));
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 0);
        // With nothing listed there is nothing to hand over, so OK must not be available.
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        EXPECT_FALSE(dialog.lbCount->isVisible());
        dialog.btnCancel->click();
    });
    EXPECT_TRUE(cancelled.isEmpty());
    // "Nur Öffentliche" is kept; the group comes from the caller again
    const QString chosen = pickInto(kltpGeneral, [](TFrmQVKLPickerTextphrase &dialog) {
        // This is a new dialog, so the tick must have been kept outside it, and it was kept
        // although the first one was cancelled.
        EXPECT_TRUE(dialog.chkbxGlobalOnly->isChecked());
        EXPECT_EQ(dialog.GroupValue(), int(kltpGeneral));
        // The only public phrase belongs to another group, so the general group is empty until the
        // tick is removed. The one phrase found then also shows that the earlier search text was
        // not kept.
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 0);
        dialog.chkbxGlobalOnly->click();
        EXPECT_EQ(dialog.vtvTextphrases->Count(), 1);
        choose(dialog);   // the first phrase is focused after the read
    });
    EXPECT_EQ(chosen, QStringLiteral("Mit freundlichen Grüßen"));
}

TEST_F(TextphrasePickerDb, ANewPhraseWhileEveryGroupIsListedGoesToTheGeneralGroup)
{
    TKLTextphrasePickerArgs args;
    args.group = kTextphraseAllGroups;
    TFrmQVKLPickerTextphrase dialog(nullptr);
    // The arguments go in before Prepare, so that the dialog is set up with every group listed. It
    // is used without being shown modally, hence no function to drive it.
    dialog.Preset(args);
    dialog.Prepare();
    dialog.NewTextOpener = [](QWidget *, QString &text) {
        text = QStringLiteral("Neuer Baustein 'x' {y}");
        return true;
    };
    // "Neu" is the desktop program's: shown here for the test, as there
    dialog.btnNew->setVisible(true);
    dialog.btnNew->click();
    // The new phrase is the chosen one straight away, and OK is available without a further click
    // in the list.
    EXPECT_EQ(dialog.ChosenText(), QStringLiteral("Neuer Baustein 'x' {y}"));
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    // The new phrase is one of the three. Had it been stored under another group, or as a global
    // one, the count would be 2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from textphrases where groupid = 0 and isglobal = 0 and "
                                   "storniert is null"),
                    {}),
              3);
}

} // namespace
} // namespace kl::test
