// Switching forms with their inner controls, the control chain tests, the
// real key state and wait cursor, and the file dialogs' filters and start.
#include "kl_controlstate.h"

#include "kl_cursor.h"
#include "kl_desktop.h"
#include "kl_filedialogdriver.h"
#include "waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A form with a panel holding an edit, a button and a label, and a page
// control whose page holds a group box with a check box.
struct SampleForm {
    // The form is the root that owns the rest: panel and pages are its children and are deleted
    // with it. It has to stay the first member, because the initialisers below run in declaration
    // order and pass its address as parent.
    QWidget form;
    QWidget *panel = new QWidget(&form);
    QLineEdit *edit = new QLineEdit(panel);
    QPushButton *button = new QPushButton(QStringLiteral("OK"), panel);
    QLabel *label = new QLabel(QStringLiteral("Name"), panel);
    QTabWidget *pages = new QTabWidget(&form);
    // Created without a parent; addTab in the constructor hands it to the page control, which then
    // owns it with the group box and label inside.
    QWidget *page = new QWidget;
    QGroupBox *group = new QGroupBox(QStringLiteral("Gruppe"), page);
    QCheckBox *check = new QCheckBox(QStringLiteral("Aktiv"), group);
    QLabel *pageLabel = new QLabel(QStringLiteral("Seite"), page);

    SampleForm() { pages->addTab(page, QStringLiteral("Seite 1")); }
};

} // namespace

TEST(ControlState, SetFormEnabledSwitchesControlsNotPanels)
{
    // The page control is disabled too, so everything on its page inherits that, whatever its own
    // setting.
    SampleForm s;
    SetFormEnabled(&s.form, false);
    for (QWidget *w : {static_cast<QWidget *>(s.edit), static_cast<QWidget *>(s.button),
                       static_cast<QWidget *>(s.label), static_cast<QWidget *>(s.check),
                       static_cast<QWidget *>(s.pageLabel)})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // Panels, the page and the group box keep their own state; the page control is switched.
    EXPECT_TRUE(s.panel->isEnabled());
    // isEnabled() would be false here because of the disabled page control above. WA_ForceDisabled
    // is set only by a widget's own setEnabled(false), so it shows that the group box itself was
    // not switched.
    EXPECT_FALSE(s.group->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(s.page->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(s.pages->isEnabled());
    EXPECT_TRUE(s.form.isEnabled());

    SetFormEnabled(&s.form, true);
    // isEnabled() is true only if all ancestors are enabled as well, so the check box also proves
    // that its group box, page and page control are usable again.
    for (QWidget *w : {static_cast<QWidget *>(s.edit), static_cast<QWidget *>(s.button),
                       static_cast<QWidget *>(s.label), static_cast<QWidget *>(s.check), static_cast<QWidget *>(s.pages)})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();

    // A container given directly is switched itself.
    SetFormEnabled(s.panel, false);
    // WA_Disabled is the effective state, set by the widget itself or inherited. The edit passes
    // either way; only the panel's own result tells a direct container from one found inside a
    // form.
    EXPECT_TRUE(s.panel->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(s.edit->testAttribute(Qt::WA_Disabled));
}

TEST(ControlState, ControlChains)
{
    SampleForm s;
    // A top-level widget starts hidden, so without this the visible chain below could not be true.
    s.form.show();
    EXPECT_TRUE(IsControlChainEnabled(s.button));
    s.panel->setEnabled(false);
    // The button carries no setting of its own, so the false on the next line can only come from
    // the panel above it.
    EXPECT_FALSE(s.button->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(IsControlChainEnabled(s.button));
    // No control counts as not enabled, and further down as not visible, so callers get false for
    // null.
    EXPECT_FALSE(IsControlChainEnabled(nullptr));
    EXPECT_TRUE(IsControlChainVisible(s.button));
    s.panel->hide();
    EXPECT_FALSE(IsControlChainVisible(s.button));
    EXPECT_FALSE(IsControlChainVisible(nullptr));
}

// Key events the application delivers make the general routines' key state;
// the wait cursor becomes the application's override cursor.
TEST(DesktopHosts, RealKeyStateAndWaitCursor)
{
    // Keeps the previous host alive while another is installed, to put it back at the end of the
    // test.
    const std::shared_ptr<DesktopHost> savedHost = CurrentDesktopHost();
    KLInstallDesktopHosts();
    QLineEdit edit;
    // sendEvent delivers synchronously, so the key state can be checked as soon as this returns.
    // The edit is only a receiver and is never shown. The modifiers are those in force after the
    // event: pressing Control already includes Ctrl, releasing it no longer does.
    auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent event(type, key, mods);
        QApplication::sendEvent(&edit, &event);
    };
    EXPECT_FALSE(IsShiftDown());
    send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(IsCtrlOnlyDown());
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(IsShiftDown());
    EXPECT_FALSE(IsCtrlOnlyDown());
    // Shift goes up while Ctrl is still held, hence the Ctrl modifier on this release.
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(CurrentDesktopHost()->isCtrlDown());
    EXPECT_FALSE(IsCtrlOnlyDown());

    // Escape held ends a wait at once.
    send(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(EscapePressed());
    EXPECT_FALSE(WaitWithMessages(10000));
    send(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(EscapePressed());

    CurrentDesktopHost()->setClipboardText(QStringLiteral("Zwischenablage äöü"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Zwischenablage äöü"));

    CurrentCursorHost().setScreenCursor(TCursor::crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The default cursor takes the override away instead of setting an arrow over it:
    // overrideCursor() is null only when no override is left.
    CurrentCursorHost().setScreenCursor(TCursor::crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    SetDesktopHost(savedHost);
    SetCursorHost(nullptr);
}

TEST(FileDialogs, FiltersAndStart)
{
    // Captions and patterns alternate, separated by bars. A caption that already shows its pattern
    // stays as it is; "Bilder" gets its patterns in brackets, with the semicolon turned into the
    // blank that Qt's name filters expect.
    EXPECT_EQ(KLDialogNameFilters(QStringLiteral("Text (*.txt)|*.txt|Bilder|*.png;*.jpg")),
              (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("Bilder (*.png *.jpg)")}));
    EXPECT_EQ(KLDialogNameFilters(QString()), QStringList{QStringLiteral("* (*)")});
    // With true the path is the folder itself and no name is preset; with false the folder is the
    // path's parent and the name keeps the full path.
    const TKLDialogStart inFolder = KLDialogStartFor(QStringLiteral("/data"), true);
    EXPECT_EQ(inFolder.folder, QStringLiteral("/data"));
    EXPECT_TRUE(inFolder.fileName.isEmpty());
    const TKLDialogStart withName = KLDialogStartFor(QStringLiteral("/data/list.csv"), false);
    EXPECT_EQ(withName.folder, QStringLiteral("/data"));
    EXPECT_EQ(withName.fileName, QStringLiteral("/data/list.csv"));
}

// The dialogs open where asked; cancel leaves the argument, OK returns the choice.
TEST(FileDialogs, OpenSaveAndFolderDialogs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    QString seenFolder;
    // Called before each dialog, because the dialog call returns only after the dialog has been
    // closed.
    const auto answer = [&](bool accept, const QString &select) { test::answerFileDialog(accept, select, seenFolder); };

    QString folder = dir.path();
    answer(false, QString());
    EXPECT_FALSE(SelectFolder(QStringLiteral("Ordner"), folder));
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());

    answer(true, dir.filePath(QStringLiteral("sub")));
    EXPECT_TRUE(SelectFolder(QStringLiteral("Ordner"), folder));
    EXPECT_EQ(folder, QDir::cleanPath(dir.filePath(QStringLiteral("sub"))));

    // This file does not exist yet; with true as the last argument the dialog accepts it. The
    // empty selection leaves the preset name, which comes back with its full path.
    QString file = dir.filePath(QStringLiteral("list.csv"));
    answer(true, QString());
    EXPECT_TRUE(SelectFileDialog(QStringLiteral("Speichern"), QStringLiteral("CSV|*.csv"), file, true));
    EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(file, dir.filePath(QStringLiteral("list.csv")));

    // A name typed without extension gets that of the chosen file type; one
    // typed with an extension keeps it.
    for (const auto &[typed, expected] : {std::pair{"bericht", "bericht.txt"}, std::pair{"bericht.pdf", "bericht.pdf"}}) {
        SCOPED_TRACE(typed);
        QString saved;
        // The timer fires inside the dialog's own event loop, when it is the active modal widget.
        // The typed name is copied into the lambda.
        QTimer::singleShot(0, [&dir, typed = QString::fromLatin1(typed)] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The second filter is chosen on purpose: "bericht" must get .txt from it and not .pdf
            // from the first one, while "bericht.pdf" keeps its ending although the text filter is
            // active.
            dialog->selectNameFilter(QStringLiteral("Text (*.txt)"));
            dialog->selectFile(dir.filePath(typed));
            // accept() is protected in QFileDialog but public in QDialog; the virtual call through
            // the base still runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept();
        });
        EXPECT_TRUE(SelectFileDialog(QStringLiteral("Exportieren"), QStringLiteral("PDF (*.pdf)|*.pdf|Text (*.txt)|*.txt"),
                                     saved, true));
        EXPECT_EQ(saved, dir.filePath(QString::fromLatin1(expected)));
    }

    // Several files: the first entry is preset, the choice replaces the list.
    for (const char *name : {"a.txt", "b.txt"}) {
        // The dialog below is in ExistingFiles mode, so the files must be on disk before it opens.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A bare name is enough: it is looked up in the start folder, and the result carries the full
    // path.
    QStringList files{QStringLiteral("a.txt")};
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(dialog->selectedFiles(), QStringList{dir.filePath(QStringLiteral("a.txt"))});
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_TRUE(SelectFiles(QStringLiteral("Dateien"), QStringLiteral("Text|*.txt"), dir.path(), files));
    EXPECT_EQ(files, QStringList{dir.filePath(QStringLiteral("a.txt"))});

    // The notifier's entry: a folder query starting in the folder.
    QString path = dir.path();
    answer(false, QString());
    TFileQuery query;
    query.kind = TFileQueryKind::Folder;
    EXPECT_FALSE(DesktopAskFileName(query, path));
    EXPECT_EQ(path, dir.path());
}
