// The client list's selections and output on the desktop: the distribution
// list on the clipboard, the name input of a save, the three selection
// submenus and the export with the written file handed to the shell.
// (The rules themselves on every server: ../clientrules.)

#include "clientoutputdesktop.h"

#include "../clientrules/clientoutput_testdb.h"
#include "../../trees/export/exporttestkit.h"
#include "guidkeys.h"
#include "kl_exportoptions.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace kl::test::clientoutputdesktop {
namespace {

using Action = TKLClientSelectionMenuAction;

// Calls the desktop functions with a null parent window and replaces the user by the notifier and
// the shell by a callback. Each test therefore checks what was asked or shown, what reached the
// clipboard, menu, file or shell, and what the database holds afterwards.
class ClientOutputDesktop : public ClientOutputDbTest {
protected:
    // A separator has no text of its own, so it is shown as "--". That way a comparison covers its
    // position too.
    QStringList menuTexts(const QMenu &menu)
    {
        QStringList texts;
        for (const QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("--") : a->text());
        return texts;
    }
    // Returns the first action with this exact text, or null. A test has to check the result
    // before it triggers the action.
    QAction *actionOf(const QMenu &menu, const QString &text)
    {
        for (QAction *a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

// Ticked clients become one line of addresses in the clipboard; without a usable tick the user
// gets a hint instead.
TEST_F(ClientOutputDesktop, TheDistributionListOfTheTickedClientsGoesToTheClipboard)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // A known text is placed first, so that both a replaced and an untouched clipboard can be
    // recognised. Reading it back proves that the clipboard works on this platform at all.
    clipboard->setText(QStringLiteral("vorher"));
    ASSERT_EQ(clipboard->text(), QStringLiteral("vorher"));

    // Three clients are ticked but only two addresses come out; a client that yields no address
    // leaves no empty place between the separators.
    EXPECT_TRUE(KLClientEmailDistributionToClipboard(nullptr, {kCoAlpha, kCoBeta, kCoGamma}));
    EXPECT_EQ(clipboard->text(), QStringLiteral("a@x.de , b@y.de"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("E-Mail-Verteiler erzeugt"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Die Liste der E-Mailadressen wurde in die Zwischenablage kopiert.\r\n\r\nBitte kopieren "
                             "Sie diese in das Feld BCC Ihres E-Mailclients um eine Serienemail zu verschicken."));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{89868D0D-E97E-442B-8A52-AA6A42AD6032}"));

    // nothing ticked (or only what is no key): the hint, the clipboard stays
    for (const QStringList &ticked : {QStringList{}, QStringList{QStringLiteral("x' or 1=1 --")}}) {
        // Messages are cleared in each pass so that the count of 1 belongs to this pass. The
        // second entry is not in the form of a key and is treated as if nothing were ticked.
        notifier->messages.clear();
        clipboard->setText(QStringLiteral("vorher"));
        EXPECT_FALSE(KLClientEmailDistributionToClipboard(nullptr, ticked));
        EXPECT_EQ(clipboard->text(), QStringLiteral("vorher"));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Bitte wählen Sie erst ein oder mehrere Kunden aus um "
                                                             "einen E-Mail-Verteiler zu erzeugen."));
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
    }
}

TEST_F(ClientOutputDesktop, SavingAsksForTheNameAndStoresTheTickedKeysUnderIt)
{
    // The variable works both ways: its value is the start text of the input, and after a save it
    // holds the name that was stored.
    QString name = QStringLiteral("Messe");
    // The blanks at both ends show that the name is trimmed before it is stored and handed back.
    notifier->textEntries = {QStringLiteral(" Messe 2026 ")};
    // The result is the key of the new selection, or an empty string if nothing was saved. The key
    // is used below to load the selection again.
    const QString key = KLClientSelectionSaveAsk(nullptr, {kCoAlpha, kCoBeta, kCoGamma}, name);
    ASSERT_TRUE(KLIsGuidKeyText(key)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(name, QStringLiteral("Messe 2026"));
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Auswahl speichern"));
    EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Bezeichnung"));
    // The input is limited to the same constant the rules use, so a name that is too long cannot
    // even be typed.
    EXPECT_EQ(notifier->textQueries[0].maxLength, KLClientSelectionNameMaxLength);
    EXPECT_EQ(notifier->startTexts.value(0), QStringLiteral("Messe"));
    TKLClientSelection loaded;
    ASSERT_TRUE(KLClientSelectionLoad(key, loaded));
    EXPECT_EQ(loaded.name, QStringLiteral("Messe 2026"));
    // The keys come back in the order in which they were ticked.
    EXPECT_EQ(loaded.clientKeys, (QStringList{kCoAlpha, kCoBeta, kCoGamma}));

    // cancelled: nothing saved, the name as it was
    EXPECT_TRUE(KLClientSelectionSaveAsk(nullptr, {kCoEpsilon}, name).isEmpty());
    // The one queued text was used up by the first save, so the second input counts as cancelled.
    // The name and the single stored selection must both remain.
    EXPECT_EQ(name, QStringLiteral("Messe 2026"));
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientselection")), 1);
}

// A refusal can come before the name is asked or after it. Either way the user sees exactly one
// message, the result is empty and the name variable is unchanged.
TEST_F(ClientOutputDesktop, ARefusedSaveIsToldAndWritesNothing)
{
    // The field asked tells whether the name input is expected to appear, which separates an early
    // refusal from a late one.
    struct Case {
        const char *what;
        QStringList rights;
        QStringList ticked;
        QStringList entries;   // the names typed
        bool asked;
        QString message;
    };
    // The first two cases are refused before any input, so their queued "Messe" is not used. In
    // the third the input does appear, and the three blanks leave an empty name after trimming.
    const Case cases[] = {
        {"without Kundenauswahl anlegen", kCoAllRights.mid(0, 1), {kCoAlpha}, {QStringLiteral("Messe")}, false,
         QStringLiteral("Sie haben keine Berechtigung, Kundenauswahlen zu speichern.")},
        {"nothing ticked", kCoAllRights, {QStringLiteral("x' or 1=1 --")}, {QStringLiteral("Messe")}, false,
         QStringLiteral("Bitte wählen Sie erst ein oder mehrere Kunden aus um eine Kundenauswahl zu speichern.")},
        {"a name of blanks", kCoAllRights, {kCoAlpha}, {QStringLiteral("   ")}, true,
         QStringLiteral("Bitte geben Sie eine Bezeichnung für die Kundenauswahl ein.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rights differ from case to case, so Anna is signed in anew each time.
        signInWith(kCoAnna, c.rights);
        // Messages and questions add up in the notifier and are emptied here, since the checks
        // below count those of one case.
        notifier->messages.clear();
        notifier->textQueries.clear();
        notifier->textEntries = c.entries;
        QString name = QStringLiteral("Neue Auswahl");
        EXPECT_TRUE(KLClientSelectionSaveAsk(nullptr, c.ticked, name).isEmpty());
        EXPECT_EQ(notifier->textQueries.size(), c.asked ? 1 : 0);
        EXPECT_EQ(notifier->texts(), QStringList{c.message});
        EXPECT_EQ(name, QStringLiteral("Neue Auswahl"));
    }
    // Checked once after the loop, as no case may leave a row.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from clientselection")), 0);
}

// One function fills all three submenus; the kind decides which entries appear and which action a
// click reports through the callback.
TEST_F(ClientOutputDesktop, TheSubmenusListTheSavedSelectionsAndRunTheirCommand)
{
    QString nord, messe;
    // Messe is saved first but listed second below: the menu goes by name and not by the order of
    // saving.
    ASSERT_EQ(KLClientSelectionSave(QStringLiteral("Messe"), {kCoAlpha}, messe), TKLClientSelectionSaveResult::Saved);
    ASSERT_EQ(KLClientSelectionSave(QStringLiteral("Kunden Nord"), {kCoBeta}, nord), TKLClientSelectionSaveResult::Saved);
    // Has to outlive the menus, because the callback writes into it through a reference whenever
    // an entry is triggered.
    QList<QPair<Action, QString>> picked;
    const auto onPick = [&picked](Action action, const QString &key) { picked.append({action, key}); };

    QMenu load;
    // An old entry that must be gone after filling, as the menu is rebuilt and not extended.
    load.addAction(QStringLiteral("alter Eintrag"));
    // The result counts the saved selections, 2, and leaves out "< Alle anzeigen >" and the
    // separator. The key of Messe marks it as the loaded selection, which gets the check mark.
    EXPECT_EQ(KLFillClientSelectionMenu(&load, TKLClientSelectionMenuKind::Load, messe, onPick), 2);
    EXPECT_EQ(menuTexts(load), (QStringList{QStringLiteral("< Alle anzeigen >"), QStringLiteral("--"),
                                            QStringLiteral("1. Kunden Nord"), QStringLiteral("2. Messe")}));
    EXPECT_TRUE(load.isEnabled());
    QAction *all = actionOf(load, QStringLiteral("< Alle anzeigen >"));
    QAction *second = actionOf(load, QStringLiteral("2. Messe"));
    ASSERT_TRUE(all && second);
    EXPECT_TRUE(second->isCheckable());
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(all->isChecked());
    // This entry is already checked. Choosing it still reports Load, and an exclusive group does
    // not let it be unchecked by a click.
    second->trigger();
    all->trigger();
    EXPECT_TRUE(all->isChecked());
    EXPECT_FALSE(second->isChecked());   // one radio group
    EXPECT_EQ(picked, (QList<QPair<Action, QString>>{{Action::Load, messe}, {Action::ShowAll, QString()}}));

    // filled again without a loaded selection: "< Alle anzeigen >" is the checked default
    ASSERT_EQ(KLFillClientSelectionMenu(&load, TKLClientSelectionMenuKind::Load, QString(), onPick), 2);
    // Two selections, the separator and "< Alle anzeigen >" make 4; a menu that was only extended
    // would hold 8.
    EXPECT_EQ(load.actions().size(), 4);
    EXPECT_EQ(load.defaultAction(), actionOf(load, QStringLiteral("< Alle anzeigen >")));
    EXPECT_TRUE(load.defaultAction()->isChecked());

    struct Case {
        TKLClientSelectionMenuKind kind;
        Action action;
    };
    // Adding and deleting act on one selection, so these menus have no entry for all, no separator
    // and no check marks, although a loaded key is passed here too.
    for (const Case &c : {Case{TKLClientSelectionMenuKind::Add, Action::Add},
                          Case{TKLClientSelectionMenuKind::Delete, Action::Delete}}) {
        SCOPED_TRACE(int(c.kind));
        picked.clear();
        QMenu menu;
        ASSERT_EQ(KLFillClientSelectionMenu(&menu, c.kind, messe, onPick), 2);
        EXPECT_EQ(menuTexts(menu), (QStringList{QStringLiteral("1. Kunden Nord"), QStringLiteral("2. Messe")}));
        EXPECT_FALSE(menu.actions().at(0)->isCheckable());
        // The first entry is "Kunden Nord", so the key reported must be nord and not that of the
        // loaded selection.
        menu.actions().at(0)->trigger();
        EXPECT_EQ(picked, (QList<QPair<Action, QString>>{{c.action, nord}}));
    }

    // without saved selections the submenu is empty and disabled
    ASSERT_TRUE(KLClientSelectionDelete(messe, false));
    ASSERT_TRUE(KLClientSelectionDelete(nord, false));
    QMenu remove;
    // With no selections the fill returns 0 and disables the submenu, so it cannot be opened on an
    // empty list.
    EXPECT_EQ(KLFillClientSelectionMenu(&remove, TKLClientSelectionMenuKind::Delete, QString(), onPick), 0);
    EXPECT_TRUE(remove.actions().isEmpty());
    EXPECT_FALSE(remove.isEnabled());
}

// The shell may be called only after a file has really been written, and then with that file. An
// empty list and a cancelled options dialog both end without a call.
TEST_F(ClientOutputDesktop, TheExportHandsExactlyTheWrittenFileToTheShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<QUrl> opened;
    // Takes the place of the shell: it records each address and reports success, so no program is
    // started by the test.
    const auto shell = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    // The statement takes maxid as its upper limit. 6 gives rows to export, and 0 further down
    // gives none.
    const TKLClientBoundValues upToSix{{QStringLiteral("maxid"), 6}};
    const QString file = dir.filePath(QStringLiteral("kunden.csv"));
    notifier->fileNames = {file};
    EXPECT_TRUE(KLClientExportAndOpen(nullptr, exCSV, listStatement(), upToSix, QString(), {}, shell));
    ASSERT_EQ(opened.size(), 1);
    // The two paths may be written differently, for example through a linked temporary folder. The
    // canonical form resolves that before they are compared.
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    // the menu's CSV has no key columns
    EXPECT_FALSE(QString::fromUtf8(fileBytes(file)).contains(kCoAlpha, Qt::CaseInsensitive));

    // a list without rows writes nothing and opens nothing
    opened.clear();
    // The file name is ready, so the missing file below is due to the empty result and not to a
    // cancelled file question.
    notifier->fileNames = {dir.filePath(QStringLiteral("leer.csv"))};
    EXPECT_FALSE(KLClientExportAndOpen(nullptr, exCSV, listStatement(), {{QStringLiteral("maxid"), 0}}, QString(), {},
                                       shell));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("leer.csv"))));

    // the Excel options dialog cancelled: nothing written, nothing opened
    notifier->fileNames = {dir.filePath(QStringLiteral("Kunden.xlsx"))};
    // The callback takes the place of the options dialog, and false means that the user cancelled
    // it. The CSV exports above pass none.
    EXPECT_FALSE(KLClientExportAndOpen(nullptr, exExcel, listStatement(), upToSix, QString(),
                                       [](TKLExportOptions &) { return false; }, shell));
    EXPECT_TRUE(opened.isEmpty());
}

// Local files are opened only if they are the file just written, while web and mail addresses need
// no such file. Other targets are refused without a message, except a written file that has
// disappeared.
TEST_F(ClientOutputDesktop, TheShellGetsOnlyWhatItMayOpenAndAMissingFileIsTold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString written = dir.filePath(QStringLiteral("kunden.csv"));
    // Both files must exist, so that a refusal of the second is due to its path and not to its
    // absence. Their content plays no part.
    writeFile(written, "x");
    const QString other = dir.filePath(QStringLiteral("anderes.csv"));
    writeFile(other, "y");
    const QString missing = dir.filePath(QStringLiteral("fehlt.csv"));
    struct Case {
        const char *what;
        QString target;
        QString writtenFile;
        bool opened;
        QString message;
    };
    // "Another file" exists but is not the file named as written, so it is refused. The missing
    // file does match, passes that rule and then fails because it is gone, which is the one case
    // with a message. Two blanks count as no target.
    const Case cases[] = {
        {"the file written", written, written, true, QString()},
        {"a web address", QStringLiteral("https://www.example.org/karte"), QString(), true, QString()},
        {"a mail address", QStringLiteral("mailto:a@x.de"), QString(), true, QString()},
        {"another file", other, written, false, QString()},
        {"a script address", QStringLiteral("javascript:alert(1)"), QString(), false, QString()},
        {"a written file that is gone", missing, missing, false,
         QStringLiteral("Datei nicht gefunden \"%1\"").arg(missing)},
        {"nothing", QStringLiteral("  "), QString(), false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        notifier->messages.clear();
        QList<QUrl> opened;
        // The callback always reports success, so a false result must come from the rules that run
        // before it.
        const bool result = KLOpenWithShell(nullptr, c.target, c.writtenFile, [&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        EXPECT_EQ(result, c.opened);
        // The number of calls is checked as well as the result: a refused target must not reach
        // the shell even once.
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0);
        EXPECT_EQ(notifier->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

} // namespace
} // namespace kl::test::clientoutputdesktop
