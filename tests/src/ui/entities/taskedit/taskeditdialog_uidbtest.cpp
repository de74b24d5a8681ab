// The task dialog offscreen on the database of taskeditsession_dbfixture.h
// (Tue 10.03.2026 10:00, Anna signed in): a new task shows its number and
// its save writes it; the read-only states with and without the locked-project
// message; a done task reopened; "Erledigt" and a progress change the other
// controls; a dropped file becomes a link; a note on a never saved task asks
// first; a failed write keeps the dialog and its entries; a very large text
// shows its message; the opener behind the model's task opener.

#include "../taskeditrules/taskeditsession_dbfixture.h"

#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_pickproject.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_refusingtrigger.h"
#include "kl_modalinput.h"
#include "kl_testspelling.h"
#include "kl_inputevents.h"
#include "kl_richtexttools.h"
#include "kl_rtf.h"
#include "kl_widgettest.h"
#include "qvKLRichViewEdit.h"
#include "qvKLRichViewRuler.h"
#include "taskcommands.h"
#include "taskeditdialog.h"
#include "tasksfrom.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace kl::test {
namespace {

class TaskEditDialogDb : public TaskEditSessionDbTest {
protected:
    void SetUp() override
    {
        TaskEditSessionDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoCreate});
    }

    // The dialog of the task (an empty key: a new task of Alpha), shown.
    std::unique_ptr<TFrmTodoEdit> open(QString key = QString(), TKLTodoEditPresets presets = {})
    {
        if (key.isEmpty() && presets.project_nr.isEmpty() && !presets.istemplate)
            presets.project_nr = kTeAlpha;
        auto form = std::make_unique<TFrmTodoEdit>(nullptr);
        if (!form->OpenTask(key, presets)) {
            ADD_FAILURE() << "the task did not open";
            return nullptr;
        }
        form->show();
        return form;
    }

    void refuseTaskWrites(bool on)
    {
        const TRefusingTrigger trigger{QStringLiteral("kl_refuse_todo_edit"), QStringLiteral("todo"),
                                       QStringLiteral("insert"), QString()};
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    static void chooseState(TFrmTodoEdit &form, int state)
    {
        const int index = form.cbTaskstate->findData(state);
        ASSERT_GE(index, 0) << "state " << state << " is offered";
        form.cbTaskstate->setCurrentIndex(index);
        Q_EMIT form.cbTaskstate->activated(index);
    }
};

// A new task shows the next number (tasks up to 7, a template numbered 9),
// Anna as creator and "Bearbeiter"; its save writes the row and closes with OK.
TEST_F(TaskEditDialogDb, ANewTaskShowsItsNumberAndItsSaveWritesIt)
{
    auto form = open();
    ASSERT_TRUE(form);
    const QString key = form->Session().key();
    EXPECT_EQ(form->edTodoNumber->text(), QStringLiteral("8"));
    EXPECT_EQ(form->cbUser->user_nr().toUpper(), kTeAnna.toUpper());
    EXPECT_EQ(form->cbSender->user_nr().toUpper(), kTeAnna.toUpper());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Aufgabe (*)")) << "a new task counts as changed";
    EXPECT_FALSE(form->btnOk->isEnabled()) << "no subject yet";

    form->edSubject->setText(QStringLiteral("Neue Aufgabe"));
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();

    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(taskValue(key, QStringLiteral("todonumber")), QStringLiteral("8"));
    EXPECT_EQ(taskValue(key, QStringLiteral("text")), QStringLiteral("Neue Aufgabe"));
    EXPECT_EQ(taskValue(key, QStringLiteral("user_nr")).toUpper(), kTeAnna.toUpper());
    EXPECT_EQ(taskValue(key, QStringLiteral("project_nr")).toUpper(), kTeAlpha.toUpper());
    ASSERT_EQ(broadcasts.size(), 1);
    EXPECT_EQ(broadcasts.first().state, klicsNew);
}

// Read-only: a task of a billed project shows the message at the top; another
// user's task without "Aufgaben anderer Mitarbeiter bearbeiten" is locked
// without it. The subject and the editor stay readable, not writable.
TEST_F(TaskEditDialogDb, LockedTasksAreReadOnlyAndOnlyTheProjectLockShowsTheMessage)
{
    exec(QStringLiteral("update todo set project_nr = ? where todo_nr = ?"), {kTeGamma, teTask(6)});
    struct Case {
        const char *name;
        QString key;
        bool message;
    };
    const Case cases[] = {
        {"a task of the billed project Gamma", teTask(6), true},
        {"a task of the closed project Beta", teTask(5), true},
        {"Bert's task", teTask(3), false},
    };
    for (const Case &c : cases) {
        auto form = open(c.key);
        ASSERT_TRUE(form) << c.name;
        EXPECT_TRUE(form->ReadOnly()) << c.name;
        EXPECT_EQ(form->lbMessageReadOnly->isVisible(), c.message) << c.name;
        if (c.message) {
            EXPECT_EQ(form->lbMessageReadOnly->text(),
                      QStringLiteral("Aufgaben von abgeschlossenen/abgerechneten Projekten können nicht mehr "
                                     "bearbeitet werden."))
                << c.name;
        }
        EXPECT_TRUE(form->edSubject->isEnabled() && form->edSubject->isReadOnly()) << c.name;
        EXPECT_TRUE(form->edRichViewText->isEnabled() && form->edRichViewText->isReadOnly()) << c.name;
        EXPECT_FALSE(form->cbTaskstate->isEnabled()) << c.name;
        EXPECT_FALSE(form->cbProject->isEnabled()) << c.name;
        EXPECT_TRUE(form->pc->isEnabled()) << c.name;
        EXPECT_TRUE(form->btnCancel->isEnabled()) << c.name;
        form->edSubject->setText(QStringLiteral("Geändert"));
        EXPECT_FALSE(form->btnOk->isEnabled()) << c.name;
    }
    // with the right for others' tasks Bert's task may be edited
    grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoEditOthers});
    auto form = open(teTask(3));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->ReadOnly());
}

// A done task is read-only with "&Wiedereröffnen" enabled; reopening makes it
// "In Bearbeitung" without done date and editable. Without "Aufgaben
// bearbeiten" the button stays disabled.
TEST_F(TaskEditDialogDb, ADoneTaskIsReopenedByItsButton)
{
    {
        auto form = open(teTask(4));
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->ReadOnly());
        EXPECT_FALSE(form->lbMessageReadOnly->isVisible());
        EXPECT_TRUE(form->paDateDone->isVisible());
        EXPECT_EQ(form->edDoneDate->Date().toQDate(), QDate(2026, 3, 9));
        ASSERT_TRUE(form->btnReopen->isEnabled());
        EXPECT_FALSE(form->btnOk->isEnabled());

        form->btnReopen->click();
        EXPECT_FALSE(form->ReadOnly());
        EXPECT_EQ(form->cbTaskstate->currentData().toInt(), 2);
        EXPECT_EQ(double(form->edDoneDate->Date()), 0.0);
        EXPECT_FALSE(form->paDateDone->isVisible());
        EXPECT_TRUE(form->cbTaskstate->isEnabled());
        EXPECT_TRUE(form->btnOk->isEnabled()) << "the reopened task has changed";
        form->btnOk->click();
        EXPECT_EQ(taskValue(teTask(4), QStringLiteral("taskstate")), QStringLiteral("2"));
        EXPECT_EQ(taskValue(teTask(4), QStringLiteral("DoneDate")), QStringLiteral("<null>"));
    }
    exec(QStringLiteral("update todo set taskstate = 6, DoneDate = ? where todo_nr = ?"),
         {localAt(2026, 3, 9, 15, 0), teTask(4)});
    grant({KLRightTodoView});
    auto form = open(teTask(4));
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->btnReopen->isEnabled());
}

// "Erledigt" fills the empty done date with now and the progress with 100; a
// progress on "Nicht begonnen" gives "In Bearbeitung".
TEST_F(TaskEditDialogDb, ChoosingDoneAndTypingAProgressSetTheOtherControls)
{
    auto form = open(teTask(6));
    ASSERT_TRUE(form);
    ASSERT_FALSE(form->ReadOnly());
    EXPECT_FALSE(form->paDateDone->isVisible());
    chooseState(*form, 6);
    EXPECT_TRUE(form->paDateDone->isVisible());
    EXPECT_EQ(form->edDoneDate->Date().toQDate(), QDate(2026, 3, 10));
    EXPECT_EQ(form->edDoneTime->Time().toQTime(), QTime(10, 0));
    EXPECT_EQ(form->edProgress->value(), 100);
    EXPECT_TRUE(form->btnOk->isEnabled());

    auto other = open(teTask(7));
    ASSERT_TRUE(other);
    ASSERT_EQ(other->cbTaskstate->currentData().toInt(), 0);
    other->edProgress->setValue(10);
    EXPECT_EQ(other->cbTaskstate->currentData().toInt(), 2);
    EXPECT_EQ(other->cbTaskstate->currentText(), QStringLiteral("In Bearbeitung"));
}

// A file dropped on the editor: "file://" and its path with the blank as
// "%20", as a link, then a line break.
TEST_F(TaskEditDialogDb, ADroppedFileBecomesALinkAndALineBreak)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a b.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto form = open(teTask(6));
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->edRichViewText->toPlainText().isEmpty());

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    ASSERT_FALSE(form->edRichViewText->isReadOnly());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->edRichViewText->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a file is welcome";
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->edRichViewText->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    const QString link = QStringLiteral("file://") + QString(path).replace(u' ', QStringLiteral("%20"));
    ASSERT_TRUE(link.contains(QStringLiteral("a%20b.txt")));
    EXPECT_EQ(form->edRichViewText->toPlainText(), link + u'\n');
    const QTextBlock first = form->edRichViewText->document()->firstBlock();
    ASSERT_TRUE(first.begin() != first.end());
    const QTextCharFormat format = first.begin().fragment().charFormat();
    EXPECT_TRUE(format.isAnchor());
    EXPECT_EQ(format.anchorHref(), link);
    EXPECT_EQ(first.begin().fragment().text(), link);
    EXPECT_TRUE(form->btnOk->isEnabled()) << "the link is a change";
}

// "Neue Notiz" on a task never saved asks to save first; No leaves the task
// unsaved and adds no note, the note dialog is not opened.
TEST_F(TaskEditDialogDb, ANoteOnATaskNeverSavedAsksToSaveFirst)
{
    sys->ModuleActiveNotes = true;
    grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoCreate, KLRightTodoNotesView, KLRightTodoNoteCreate});
    int noteDialogs = 0;
    TKLTaskTreeCommandServices &services = KLTaskTreeCommandServices();
    const auto noteEditBefore = services.NoteEdit;
    services.NoteEdit = [&](void *, const QString &, const QString &) {
        ++noteDialogs;
        return true;
    };
    auto form = open();
    ASSERT_TRUE(form);
    const QString key = form->Session().key();
    form->edSubject->setText(QStringLiteral("Mit Notiz"));
    auto *newNote = form->findChild<QAction *>(QStringLiteral("actNewNote"));
    ASSERT_NE(newNote, nullptr);
    notifier->messages.clear();
    notifier->answers = {mrNo};
    const QString before = savedTables();
    newNote->trigger();
    services.NoteEdit = noteEditBefore;

    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Sie müssen die Aufgabe erst speichern bevor Sie Notizen anhängen können.\r\n\r\n"
                             "Wollen Sie die Änderungen nun speichern?"));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Änderungen speichern"));
    EXPECT_EQ(noteDialogs, 0);
    EXPECT_EQ(savedTables(), before) << "no note, no task";
    EXPECT_EQ(taskValue(key, QStringLiteral("text")), QStringLiteral("<none>"));
    EXPECT_TRUE(form->Session().IsUnsaved());
}

// A write the server refuses keeps the dialog open with what was entered; no
// broadcast; the next save after the server takes it writes the task.
TEST_F(TaskEditDialogDb, AFailedWriteKeepsTheDialogOpenWithItsEntries)
{
    auto form = open();
    ASSERT_TRUE(form);
    const QString key = form->Session().key();
    form->edSubject->setText(QStringLiteral("Scheitert"));
    form->edProgress->setValue(30);
    refuseTaskWrites(true);
    form->btnOk->click();
    refuseTaskWrites(false);

    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(form->LastClick.save.failure, TKLTodoEditSaveFailure::WriteFailed);
    EXPECT_EQ(form->edSubject->text(), QStringLiteral("Scheitert"));
    EXPECT_EQ(form->edProgress->value(), 30);
    EXPECT_EQ(form->cbTaskstate->currentData().toInt(), 2);
    EXPECT_TRUE(form->Session().IsUnsaved());
    EXPECT_TRUE(broadcasts.isEmpty());
    EXPECT_EQ(taskValue(key, QStringLiteral("text")), QStringLiteral("<none>"));
    ASSERT_TRUE(form->btnOk->isEnabled());

    form->btnOk->click();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(taskValue(key, QStringLiteral("text")), QStringLiteral("Scheitert"));
    EXPECT_EQ(taskValue(key, QStringLiteral("taskstate")), QStringLiteral("2")) << "the progress made it in progress";
}

// A text of 600,000 characters shows the large-text message with its size
// and is not offered as a text phrase.
TEST_F(TaskEditDialogDb, AVeryLargeTextShowsTheLargeTextMessage)
{
    grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoTextphraseCreate});
    exec(QStringLiteral("update todo set comment = ?, textformat = 2 where todo_nr = ?"),
         {QString(600000, u'x'), teTask(6)});
    auto form = open(teTask(6));
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->lbMessageTextVeryBig->isVisible());
    EXPECT_TRUE(form->lbMessageTextVeryBig->text().startsWith(QStringLiteral("Der Inhalt der Aufgabe ist sehr groß (")))
        << form->lbMessageTextVeryBig->text().toStdString();
    EXPECT_TRUE(form->lbMessageTextVeryBig->text().endsWith(
        QStringLiteral(" KB), dies könnte die Gesamtperformanz des Programms negativ beeinflussen.")));
    EXPECT_FALSE(form->chkbxTextbaustein->isEnabled());

    auto small = open(teTask(7));
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->lbMessageTextVeryBig->isVisible());
}

// Loading a large rich text shows the bar beside the save buttons with what
// runs and how far it is, and hides it at the end; saving it does the same.
// A small text never shows the bar.
TEST_F(TaskEditDialogDb, ALargeTextsLoadAndSaveShowTheEditorsProgress)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 30000; ++i)
        rtf += "Abschnitt " + QByteArray::number(i) + " der Beschreibung\\par\r\n";
    rtf += "}";
    exec(QStringLiteral("update todo set comment = ?, textformat = 0 where todo_nr = ?"),
         {QString::fromLatin1(rtf), teTask(6)});
    auto form = open(teTask(7));
    ASSERT_TRUE(form);
    struct Seen {
        TKLRichTextProgressStage stage;
        int percent;
        bool barShown;
        int barValue;
        QString barText;
    };
    QList<Seen> seen;
    // connected after the dialog's own handler: sees the bar as it left it
    QObject::connect(form->edRichViewText, &TqvKLRichViewEdit::Progress, form.get(),
                     [&](TKLRichTextProgressStage stage, int percent, const QString &) {
                         seen.append({stage, percent, form->pbEditor->isVisible(), form->pbEditor->value(),
                                      form->pbEditor->text()});
                     });
    const auto check = [&](const char *what, const QString &text) {
        SCOPED_TRACE(what);
        ASSERT_GT(seen.size(), 3);
        EXPECT_EQ(seen.first().stage, TKLRichTextProgressStage::Start);
        EXPECT_EQ(seen.last().stage, TKLRichTextProgressStage::End);
        EXPECT_FALSE(seen.last().barShown) << "the bar goes at the end";
        int last = -1;
        for (const Seen &s : seen)
            if (s.stage == TKLRichTextProgressStage::Running) {
                EXPECT_TRUE(s.barShown);
                EXPECT_EQ(s.barValue, s.percent);
                EXPECT_GT(s.percent, last);
                EXPECT_TRUE(s.barText.startsWith(text)) << s.barText.toStdString();
                last = s.percent;
            }
        EXPECT_GT(last, 0);
        EXPECT_FALSE(form->pbEditor->isVisible());
    };
    form->edRichViewText->FromStringAnsi(QString::fromLatin1(rtf));
    check("loading", QStringLiteral("Text wird geladen ..."));
    seen.clear();
    const QString stored = form->edRichViewText->ToRTFString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Abschnitt 29999")));
    check("saving", QStringLiteral("Text wird gespeichert ..."));
    // a small text: started and ended, the bar never shown
    seen.clear();
    form->edRichViewText->FromStringAnsi(QStringLiteral("{\\rtf1 kurz}"));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[0].barShown || seen[1].barShown);
}

// "Import Html" (hidden in the dialog's layout) asks for the file with the
// dialog "Datei wählen" and its two filters and puts the page into the text.
TEST_F(TaskEditDialogDb, ImportHtmlPutsTheChosenPageIntoTheText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("seite.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Grüße <b>fett</b></p></body></html>");
    file.close();
    auto form = open(teTask(6));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->btnImport->isHidden());
    QStringList filters;
    QString title;
    whenModal([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_TRUE(files);
        title = files->windowTitle();
        filters = files->nameFilters();
        files->selectFile(page);
        QMetaObject::invokeMethod(files, &QDialog::accept);
    });
    form->btnImport->click();
    EXPECT_EQ(title, QStringLiteral("Datei wählen"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("Html-Dateien (*.htm)")}));
    EXPECT_TRUE(form->edRichViewText->toPlainText().contains(QStringLiteral("Grüße fett")));
    EXPECT_TRUE(form->btnOk->isEnabled()) << "the imported text is a change";
    // cancelling the file dialog changes nothing
    const QString before = form->edRichViewText->toPlainText();
    whenModal([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    form->btnImport->click();
    EXPECT_EQ(form->edRichViewText->toPlainText(), before);
}

// Runs `act` on the popup menu a click is about to open (its loop runs inside
// the click).
void whenPopup(std::function<void(QMenu *menu)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            act(menu);
        else
            whenPopup(act);
    });
}

// The action of the open menu by its name or caption, triggered, the menu closed.
void chooseFrom(QMenu *menu, const QString &nameOrCaption)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == nameOrCaption || a->text() == nameOrCaption) {
            menu->close();
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no entry " << nameOrCaption.toStdString();
    menu->close();
}

void clickMenuButton(QToolButton *button)
{
    ASSERT_TRUE(button && button->isEnabled());
    mouseClick(button, button->rect().center());
}

// The toolbars' table, borders, symbol and special characters, clicked as a
// person does: a 2 x 3 table chosen on the grid, a row added below, the grid
// switched off, an arrow from the symbol dialog and a protected blank; the
// saved text holds all of it.
TEST_F(TaskEditDialogDb, TheToolbarsInsertAndEditTablesSymbolsAndSpecialCharacters)
{
    auto form = open(teTask(6));
    ASSERT_TRUE(form);
    form->resize(1000, 700);
    TqvKLRichViewEdit *ed = form->edRichViewText;
    ASSERT_FALSE(ed->isReadOnly());
    EXPECT_FALSE(form->btnTableEdit->isEnabled()) << "no table at the caret";
    EXPECT_FALSE(form->btnBorders->isEnabled());
    ed->setFocus();
    ed->insertPlainText(QStringLiteral("Maße:"));
    // the insert-table button's drop-down: the grid, clicked at 2 x 3
    QToolButton *table = form->btnInsertTable;
    whenPopup([](QMenu *menu) {
        auto *chooser = menu->findChild<TKLTableSizeChooser *>();
        ASSERT_TRUE(chooser);
        const QPoint at = chooser->CellCenter(2, 3);
        sendMouse(chooser, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(chooser->Rows(), 2);
        EXPECT_EQ(chooser->Columns(), 3);
        sendMouse(chooser, QEvent::MouseButtonRelease, at);
    });
    // the arrow part of the button
    mouseClick(table, QPoint(table->width() - 4, table->height() / 2));
    QTextTable *inserted = ed->textCursor().currentTable();
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->rows(), 2);
    EXPECT_EQ(inserted->columns(), 3);
    EXPECT_TRUE(form->btnTableEdit->isEnabled()) << "the caret stands in the table";
    ed->insertPlainText(QStringLiteral("Länge"));
    whenPopup([](QMenu *menu) { chooseFrom(menu, QStringLiteral("miRowBelow")); });
    clickMenuButton(form->btnTableEdit);
    EXPECT_EQ(inserted->rows(), 3);
    whenPopup([](QMenu *menu) { chooseFrom(menu, QStringLiteral("miBordersNone")); });
    clickMenuButton(form->btnBorders);
    EXPECT_EQ(inserted->format().border(), 0.0);
    // the button itself asks the size
    QTextCursor after = ed->textCursor();
    after.movePosition(QTextCursor::End);
    ed->setTextCursor(after);
    whenModal([](QWidget *dialog) {
        child<QSpinBox>(dialog, "edColumns")->setValue(4);
        child<QSpinBox>(dialog, "edRows")->setValue(1);
        child<QPushButton>(dialog, "btnOk")->click();
    });
    mouseClick(table, QPoint(4, table->height() / 2));
    ASSERT_TRUE(ed->textCursor().currentTable());
    EXPECT_EQ(ed->textCursor().currentTable()->columns(), 4);
    whenPopup([](QMenu *menu) { chooseFrom(menu, QStringLiteral("miDeleteTable")); });
    clickMenuButton(form->btnTableEdit);
    EXPECT_FALSE(ed->textCursor().currentTable());
    // a symbol of the dialog and a special character of the menu
    whenModal([](QWidget *dialog) {
        auto *symbols = qobject_cast<TFrmKLInsertSymbol *>(dialog);
        ASSERT_TRUE(symbols);
        symbols->cbBlock->setCurrentIndex(symbols->cbBlock->findText(QStringLiteral("Pfeile")));
        ASSERT_TRUE(symbols->SelectSymbol(u'\u2192'));
        EXPECT_EQ(symbols->lbSymbol->text(), QStringLiteral("U+2192  →"));
        saveScreenshot(*symbols, QStringLiteral("task-editor-symbol-dialog"));
        child<QPushButton>(dialog, "btnInsert")->click();
    });
    QWidget *symbolButton = form->tbMain->widgetForAction(form->actInsertSymbol);
    ASSERT_TRUE(symbolButton);
    mouseClick(symbolButton, symbolButton->rect().center());
    whenPopup([](QMenu *menu) { chooseFrom(menu, QStringLiteral("Geschütztes Leerzeichen")); });
    clickMenuButton(form->btnSpecialCharacters);
    ed->insertPlainText(QStringLiteral("Ende"));
    saveScreenshot(*form, QStringLiteral("task-editor-table"));
    // what is saved keeps the table without grid, the arrow and the blank
    const QString key = form->Session().key();
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    QTextDocument stored;
    ASSERT_TRUE(KLRtfRead(taskValue(key, QStringLiteral("comment")), stored));
    const QTextTable *back = nullptr;
    for (auto it = stored.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *t = qobject_cast<const QTextTable *>(it.currentFrame()))
            back = t;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rows(), 3);
    EXPECT_EQ(back->columns(), 3);
    EXPECT_EQ(back->format().border(), 0.0);
    EXPECT_TRUE(stored.toRawText().contains(QStringLiteral("→\u00A0Ende"))) << stored.toRawText().toStdString();
}

// "Lineal anzeigen" of the page control's menu shows the ruler; dragging the
// square under its left mark indents the paragraph at the caret, which the
// save keeps, and
// the choice is kept for the next dialog.
TEST_F(TaskEditDialogDb, TheRulerShowsFromTheMenuAndIndentsTheParagraph)
{
    auto form = open(teTask(6));
    ASSERT_TRUE(form);
    form->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_TRUE(form->rvRuler->isHidden()) << "a new user's dialog starts without the ruler";
    QTabBar *tabs = form->pc->tabBar();
    whenPopup([](QMenu *menu) { chooseFrom(menu, QStringLiteral("miShowRuler")); });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, tabs->tabRect(0).center(), tabs->mapToGlobal(tabs->tabRect(0).center()));
    QApplication::sendEvent(tabs, &menuEvent);
    QApplication::processEvents();
    ASSERT_TRUE(form->rvRuler->isVisible());
    TqvKLRichViewEdit *ed = form->edRichViewText;
    ed->setFocus();
    ed->insertPlainText(QStringLiteral("Eingerückter Absatz"));
    TqvKLRichViewRuler *ruler = form->rvRuler;
    const int x = ruler->Marks().left + ruler->TextOrigin();
    const int y = ruler->height() - 2;
    sendMouse(ruler, QEvent::MouseButtonPress, QPoint(x, y));
    sendMouse(ruler, QEvent::MouseMove, QPoint(x + 38, y), Qt::NoButton, Qt::LeftButton);
    sendMouse(ruler, QEvent::MouseButtonRelease, QPoint(x + 38, y));
    EXPECT_DOUBLE_EQ(ed->textCursor().blockFormat().leftMargin(), 38.0);
    EXPECT_DOUBLE_EQ(ed->textCursor().blockFormat().textIndent(), 0.0);
    saveScreenshot(*form, QStringLiteral("task-editor-ruler"));
    const QString key = form->Session().key();
    ASSERT_TRUE(form->btnOk->isEnabled());
    form->btnOk->click();
    QTextDocument stored;
    ASSERT_TRUE(KLRtfRead(taskValue(key, QStringLiteral("comment")), stored));
    EXPECT_DOUBLE_EQ(stored.firstBlock().blockFormat().leftMargin(), 38.0);
    // the next dialog shows the ruler again
    auto next = open(teTask(7));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->rvRuler->isVisible());
}

// With the user's spell checking on, the task's text is checked live once
// the dialog shows; starting it is no edit: the task shows as stored and
// counts as unchanged (it once took the still empty controls for the task).
TEST_F(TaskEditDialogDb, TheTextStartsItsSpellingWhenTheDialogShows)
{
    exec(QStringLiteral("update todo set comment = ?, textformat = 0 where todo_nr = ?"),
         {QStringLiteral("Zuerst den Serverraum verkabeln, dann das Patchfeld"), teTask(3)});
    const ScopedGermanSpelling spelling;
    ASSERT_TRUE(spelling.on());
    // Bert's task: opening it marks nothing read, so it is unchanged at once
    auto form = open(teTask(3));
    ASSERT_TRUE(form);
    QApplication::processEvents();
    EXPECT_TRUE(form->edRichViewText->SpellCheckerIsInitialized());
    EXPECT_TRUE(form->edRichViewText->LiveSpellingActive());
    EXPECT_EQ(form->edSubject->text(), QStringLiteral("Für Bert"));
    EXPECT_EQ(form->edRichViewText->toPlainText(), QStringLiteral("Zuerst den Serverraum verkabeln, dann das Patchfeld"));
    EXPECT_FALSE(form->btnOk->isEnabled()) << "the task counts as unchanged";
}

// The notes list the page "Notizen" is given fills the page below its quick
// entry and reads the task's notes once the page is entered; their number
// titles the tab.
TEST_F(TaskEditDialogDb, TheNotesPageShowsTheListItIsGiven)
{
    sys->ModuleActiveNotes = true;
    grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoNotesView});
    exec(QStringLiteral("update todo set notecount = 3 where todo_nr = ?"), {teTask(6)});
    QStringList readFor;
    const TKLTodoEditPageListFactory before =
        KLTodoEditNotesListHook().set([&readFor](QWidget *parent) -> std::function<int(const TKLTodoListBinding &)> {
            auto *list = new QTreeWidget(parent);
            list->setObjectName(QStringLiteral("vtvNotes"));
            return [&readFor](const TKLTodoListBinding &binding) {
                readFor << binding.MasterTodo_Nr;
                return 3;
            };
        });
    auto form = open(teTask(6));
    KLTodoEditNotesListHook().set(before);
    ASSERT_TRUE(form);
    auto *list = form->findChild<QTreeWidget *>(QStringLiteral("vtvNotes"));
    ASSERT_NE(list, nullptr);
    mouseClick(form->pc->tabBar(), form->pc->tabBar()->tabRect(int(TKLTodoEditPage::Notizen)).center());
    QApplication::processEvents();
    ASSERT_EQ(form->pc->currentIndex(), int(TKLTodoEditPage::Notizen));
    EXPECT_TRUE(list->isVisible());
    EXPECT_GT(list->height(), 100) << "the list takes the page's height";
    ASSERT_FALSE(readFor.isEmpty());
    EXPECT_EQ(readFor.last().toUpper(), teTask(6).toUpper());
    EXPECT_EQ(form->pc->tabText(int(TKLTodoEditPage::Notizen)).trimmed(), QStringLiteral("Notizen (3)"));
}

// The keys work from any control: Ctrl+S saves and keeps the dialog open on
// the stored task, Shift+Enter saves and starts the next new task of the
// same project.
TEST_F(TaskEditDialogDb, TheSaveKeysSaveAndKeepOrStartTheNextTask)
{
    auto form = open();
    ASSERT_TRUE(form);
    const QString first = form->Session().key();
    form->edSubject->setText(QStringLiteral("Erste"));
    QKeyEvent save(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(form->edRichViewText, &save);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(taskValue(first, QStringLiteral("text")), QStringLiteral("Erste"));
    EXPECT_TRUE(form->LastClick.reloaded);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Aufgabe")) << "stored and unchanged";
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_FALSE(form->btnOk->isEnabled());

    form->edSubject->setText(QStringLiteral("Erste, geändert"));
    QKeyEvent next(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(form->edSubject, &next);
    EXPECT_EQ(taskValue(first, QStringLiteral("text")), QStringLiteral("Erste, geändert"));
    ASSERT_TRUE(form->LastClick.preparedNext);
    EXPECT_NE(form->Session().key(), first);
    EXPECT_TRUE(form->edSubject->text().isEmpty());
    EXPECT_EQ(form->cbProject->project_nr().toUpper(), kTeAlpha.toUpper());
    EXPECT_EQ(form->edTodoNumber->text(), QStringLiteral("9")) << "the number after the stored 8";
    EXPECT_TRUE(form->isVisible());
}

// A new template: no project, state bar, number or list pages; the caption
// and the label name it; choosing a template as the subject of a task copies
// the template's values into the dialog.
TEST_F(TaskEditDialogDb, ATemplateHidesTheTaskPartsAndATemplateFillsATask)
{
    grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoCreate, KLRightTodoTemplateCreate});
    TKLTodoEditPresets presets;
    presets.istemplate = true;
    auto tmpl = open(QString(), presets);
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(tmpl->windowTitle().startsWith(QStringLiteral("Aufgabenvorlage")));
    EXPECT_TRUE(tmpl->lbTemplate->isVisible());
    EXPECT_FALSE(tmpl->paProject->isVisible());
    EXPECT_FALSE(tmpl->paStatusPanel->isVisible());
    EXPECT_FALSE(tmpl->paTodoNumber->isVisible());
    EXPECT_TRUE(tmpl->paTodogroup->isVisible());
    EXPECT_FALSE(tmpl->pc->isTabVisible(1));
    EXPECT_FALSE(tmpl->pc->isTabVisible(2));
    EXPECT_FALSE(tmpl->pc->isTabVisible(3));
    EXPECT_TRUE(tmpl->pc->isTabVisible(4));

    exec(QStringLiteral("update todo set priority = 1, todocategory_nr = ? where todo_nr = ?"), {kTeBuero, kTeTemplate});
    auto task = open();
    ASSERT_TRUE(task);
    task->edSubject->setTodo_nr(kTeTemplate);
    EXPECT_EQ(task->edSubject->text(), QStringLiteral("Vorlage"));
    EXPECT_EQ(task->cbPriority->currentIndex(), 1);
    EXPECT_EQ(task->edMinutesEstimated->MinutesTotal(), 60);
    EXPECT_EQ(task->Session().fields().todocategory_nr.toUpper(), kTeBuero.toUpper());
    // The category box shows the category with its coloured square.
    EXPECT_EQ(task->cbCategory->currentText(), QStringLiteral("Büro"));
    EXPECT_FALSE(task->cbCategory->itemIcon(task->cbCategory->currentIndex()).isNull());
    EXPECT_EQ(task->edTodoNumber->text(), QStringLiteral("8")) << "still the new task";
    EXPECT_EQ(task->cbProject->project_nr().toUpper(), kTeAlpha.toUpper());
}

// The model's task opener shows the dialog modally once it is installed, and
// a cancelled dialog answers false.
TEST_F(TaskEditDialogDb, TheInstalledOpenerShowsTheTaskModally)
{
    const auto before = KLShowTodoEditByNrHook().get();
    KLShowTodoEditByNrHook().set({});
    KLInstallTodoEditDialog();
    ASSERT_TRUE(KLShowTodoEditByNrHook().get());
    QString shownSubject;
    bool modal = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFrmTodoEdit *>(w); form && form->isVisible()) {
                watcher.stop();
                shownSubject = form->edSubject->text();
                modal = form->isModal() || form->windowModality() != Qt::NonModal;
                form->btnCancel->click();
                return;
            }
    });
    watcher.start();
    const bool saved = ShowTodoEditByNr(nullptr, teTask(2), 0);
    KLShowTodoEditByNrHook().set(before);
    EXPECT_FALSE(saved);
    EXPECT_EQ(shownSubject, QStringLiteral("Rechnung"));
    EXPECT_TRUE(modal);
}

// "Aufgabenkategorien verwalten" shows only while somebody answers the
// dialog's request: hidden with the right and no listener; with one, the
// click asks for it.
TEST_F(TaskEditDialogDb, TheCategoryButtonShowsOnlyWhileSomebodyAnswers)
{
    grant({KLRightTodoEdit, KLRightTodoView, KLRightTodoCreate, KLRightTodoCategoryCreate});
    {
        auto form = open();
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->btnEditCategory->isVisible()) << "a command nobody answers is hidden";
    }
    TKLTodoEditPresets presets;
    presets.project_nr = kTeAlpha;
    auto form = std::make_unique<TFrmTodoEdit>(nullptr);
    QString key;
    ASSERT_TRUE(form->OpenTask(key, presets));
    int asked = 0;
    QObject::connect(form.get(), &TFrmTodoEdit::CategoryManagementRequested, [&asked] { ++asked; });
    form->show();
    ASSERT_TRUE(form->btnEditCategory->isVisible());
    mouseClick(form->btnEditCategory, form->btnEditCategory->rect().center());
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace kl::test
