// The document list's command rules without a database: enabled and visible
// per command from rights, read-only state, selection and stores, the
// toolbar's commands, the menus held as data (the storage-type filter never
// offers templates, the e-mail import is not offered twice, the entries of
// a category and a document node), and what the commands set.

#include "documentcommands.h"

#include "enumcaptions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

const QString kDoc = u"{D0C00000-0000-4000-8000-000000000001}"_s;

// Baseline for the tests below: the rights set here, a client as master and one selected database
// document in a list of three nodes. It is returned by value, so a test can change a single field
// and trace the changed answer to that field.
TKLDocumentLook everything()
{
    TKLDocumentLook l;
    l.mayView = l.mayCreate = l.mayEdit = l.mayDelete = true;
    l.mayFolderCreate = l.mayFolderEdit = l.mayFolderDelete = l.mayTasksCreate = l.mayReminder = true;
    l.hasStatement = true;
    // Three nodes keep the list-wide commands out of their edge cases: the rows further down
    // expect printing to be off at 0 nodes and expanding to be off at 1.
    l.nodeCount = 3;
    l.selectedDocumentCount = 1;
    l.rootHasChildren = true;
    l.masterClient_Nr = u"{C1000000-0000-4000-8000-000000000001}"_s;
    l.centralStoreSet = l.projectStructureStoreSet = true;
    TDocumentRec rec;
    rec.Nodetype = ntdDocument;
    rec.document_nr = kDoc;
    // The extension matters: the "open with" row renames the file to "Makefile", which has none,
    // and expects the command to be disabled.
    rec.filename = u"Angebot.pdf"_s;
    rec.documenttype = dtDatabase;
    rec.documentfolder_nr = u"{F0000000-0000-4000-8000-000000000001}"_s;
    // The look holds its own copy of the record, so the fields have to be filled before this
    // assignment. Tests change the copy through l.focused or empty it with reset().
    l.focused = rec;
    return l;
}

// Each row starts from the full baseline, applies one change and asks for one command. "open" is
// enabled, for example, while the same command with selectedDocumentCount = 2 is not.
TEST(DocumentCommandRules, EnabledByRightsStateAndSelection)
{
    struct Case {
        const char *what;
        TqvKLTreeDocumentsPopupmenuCommand command;
        std::function<void(TKLDocumentLook &)> change;
        // Passed on as the third argument of the check. "open" and "open without key" differ in
        // nothing else, and the answer flips from true to false; the rows for new documents expect
        // true without a key.
        bool haveKey;
        bool enabled;
    };
    // Rows that test the baseline itself still need something to call, because the loop runs
    // change without a test and an empty std::function would throw.
    const auto none = [](TKLDocumentLook &) {};
    const Case cases[] = {
        {"open", pmcdOpen, none, true, true},
        {"open two selected", pmcdOpen, [](auto &l) { l.selectedDocumentCount = 2; }, true, false},
        {"open without key", pmcdOpen, none, false, false},
        {"open without view", pmcdOpen, [](auto &l) { l.mayView = false; }, true, false},
        {"open with, no extension", pmcdOpenWith, [](auto &l) { l.focused->filename = u"Makefile"_s; }, true, false},
        {"edit read-only", pmcdEdit, [](auto &l) { l.readOnly = true; }, true, false},
        {"edit by the view right", pmcdEdit, [](auto &l) { l.mayEdit = false; }, true, true},
        {"edit two selected", pmcdEdit, [](auto &l) { l.selectedDocumentCount = 2; }, true, false},
        {"edit actions off", pmcdEdit, [](auto &l) { l.disabledEdit = true; }, true, false},
        {"delete", pmcdDelete, none, true, true},
        {"delete without right", pmcdDelete, [](auto &l) { l.mayDelete = false; }, true, false},
        {"central store unset", pmcdMoveToServer, [](auto &l) { l.centralStoreSet = false; }, true, false},
        {"structure store", pmcdMoveToServerHierarchic, none, true, true},
        {"into the safe read-only", pmcdSendToSafe, [](auto &l) { l.readOnly = true; }, true, false},
        {"new with a master", pmcdNew, none, false, true},
        {"new without master",
         pmcdNew,
         [](auto &l) {
             // Master and focused record both have to go: the scanner row below clears the master
             // alone, sets a project key in the record, and expects the command to be enabled.
             l.masterClient_Nr.clear();
             l.focused.reset();
         },
         false, false},
        {"new: the none key counts as a project",
         pmcdNewFromScanner,
         [](auto &l) {
             l.masterClient_Nr.clear();
             // The same key is judged differently by field. As project_nr it is enough to enable a
             // new document without a master; as documentfolder_nr, in the rename row below, it
             // disables the category command.
             l.focused->project_nr = u"{11111111-1111-1111-1111-111111111111}"_s;
         },
         false, true},
        {"new shown without master",
         pmcdNew,
         [](auto &l) {
             l.masterClient_Nr.clear();
             l.focused.reset();
             // Same state as "new without master", no client and no focused record, but this flag
             // alone turns the expected answer from false to true.
             l.showWithoutMaster = true;
         },
         false, true},
        {"print empty list", pmcdPrint, [](auto &l) { l.nodeCount = 0; }, false, false},
        {"print by the create right", pmcdPrint, [](auto &l) { l.mayView = l.mayEdit = false; }, false, true},
        {"collapse nothing expanded", pmcdCollapseAll, none, false, false},
        {"expand one node", pmcdExpandAll, [](auto &l) { l.nodeCount = 1; }, false, false},
        {"category of the none key",
         pmcdFolderRename,
         [](auto &l) { l.focused->documentfolder_nr = u"{11111111-1111-1111-1111-111111111111}"_s; },
         true, false},
        {"delete category", pmcdFolderDelete, none, true, true},
        {"mail import read-only", pmcdImportEmailsFromOutlook, [](auto &l) { l.readOnly = true; }, false, false},
        {"a parent disabled", pmcdRefresh, [](auto &l) { l.controlChainEnabled = false; }, false, false},
        {"refresh", pmcdRefresh, none, false, true},
    };
    for (const Case &c : cases) {
        // A fresh look per row keeps changes from leaking: readOnly set by "edit read-only" would
        // otherwise disable "delete" a few rows later.
        TKLDocumentLook l = everything();
        c.change(l);
        EXPECT_EQ(KLDocumentsCheckEnabled(c.command, l, c.haveKey), c.enabled) << c.what;
    }
}

// One look is changed step by step here, so the order of the lines counts: the toolbar list is
// built after the list became read-only, the preview was attached and the date filter was taken
// out.
TEST(DocumentCommandRules, VisibleAndOnTheToolbar)
{
    TKLDocumentLook l = everything();
    l.readOnly = true;
    EXPECT_FALSE(KLDocumentsCheckVisible(pmcdDelete, l));
    EXPECT_FALSE(KLDocumentsCheckVisible(pmcdNewOpenPopupmenu, l));
    EXPECT_TRUE(KLDocumentsCheckVisible(pmcdPrint, l));
    EXPECT_FALSE(KLDocumentsCheckVisible(pmcdPreviewSwitch, l));
    l.previewAttached = true;
    EXPECT_TRUE(KLDocumentsCheckVisible(pmcdPreviewSwitch, l));
    EXPECT_TRUE(KLDocumentsCheckVisible(pmcdFilterDateOpenPopupmenu, l));
    // Up to here the date filter is visible, even in the read-only list. Removing this one option
    // hides it, and the toolbar list built next has to lack it as well.
    l.optionsExt.exclude(kloedShowDateFilter);
    EXPECT_FALSE(KLDocumentsCheckVisible(pmcdFilterDateOpenPopupmenu, l));

    // A snapshot of the look at this point. Changing l afterwards does not alter bar, which is why
    // the list is built anew once readOnly is back to false.
    const auto bar = KLDocumentsAvailableToolbarCommands(l);
    EXPECT_FALSE(bar.contains(pmcdNew));
    EXPECT_FALSE(bar.contains(pmcdDelete));
    EXPECT_TRUE(bar.contains(pmcdOpen));
    EXPECT_TRUE(bar.contains(pmcdPreviewSwitch));
    EXPECT_FALSE(bar.contains(pmcdImportEmailsFromOutlook));
    EXPECT_FALSE(bar.contains(pmcdFilterDateOpenPopupmenu));
    EXPECT_TRUE(bar.contains(pmcdFilterDocumenttypeOpenPopupMenu));
    EXPECT_TRUE(bar.contains(pmcdGroupByOpenPopupmenu));
    l.readOnly = false;
    EXPECT_TRUE(KLDocumentsAvailableToolbarCommands(l).contains(pmcdNewOpenPopupmenu));
    // The default is asked by command alone, without a look, so rights and read-only state have no
    // part in these three answers.
    EXPECT_FALSE(KLDocumentsButtonShownByDefault(pmcdEdit));
    EXPECT_FALSE(KLDocumentsButtonShownByDefault(pmcdImportEmailsFromOutlook));
    EXPECT_TRUE(KLDocumentsButtonShownByDefault(pmcdDelete));
}

TEST(DocumentCommandRules, TheTypeFilterNeverOffersTemplates)
{
    TKLDocumentLook l = everything();
    // One filter is active so that the check marks can be tested: the loop expects the mark on the
    // item of this filter and on no other, so a second mark fails as much as a missing one.
    l.filterFiletype = kldsLinkServer;
    const TKLTreeMenu menu = KLDocumentsDropDownMenu(pmcdFilterDocumenttypeOpenPopupMenu, l);
    // The list comparison below is exact, so order and number of the entries count too. The type
    // captions come from the same function the rest of the program can call, which keeps the test
    // independent of their wording.
    const QStringList want{u"Alle anzeigen"_s,
                           KLGetDocumenttypetext(dtDatabase),
                           KLGetDocumenttypetext(dtDatabaseReadOnly),
                           KLGetDocumenttypetext(dtLink),
                           KLGetDocumenttypetext(dtLinkServer),
                           KLGetDocumenttypetext(dtLinkServerHierarchic)};
    QStringList shown;
    for (const TKLTreeMenuItem &item : menu)
        if (!item.isSeparator()) {
            shown << item.caption;
            EXPECT_NE(item.command, int(pmcdFilterDocumenttypeTemplate));
            EXPECT_EQ(item.checked, item.command == int(pmcdFilterDocumenttypeLinkServer)) << item.caption.toStdString();
        }
    EXPECT_EQ(shown, want);
    EXPECT_FALSE(KLMenuOffers(menu, u"Vorlage"_s));
    // The result is an out parameter, and the return value tells whether the command stands for a
    // file type. The template command returns false; the project structure command returns true
    // and replaces kldsAll.
    TqvKLTreeDocumentsFilterFileType set = kldsAll;
    EXPECT_FALSE(KLDocumentsFiletypeOfCommand(pmcdFilterDocumenttypeTemplate, set));
    EXPECT_TRUE(KLDocumentsFiletypeOfCommand(pmcdFilterDocumenttypeLinkServerHierarchic, set));
    EXPECT_EQ(set, kldsLinkServerHierarchic);
}

// The menu depends on the focused record and the look together, so it is built anew after each
// change: for a database document, for a reachable link and for a category node.
TEST(DocumentCommandRules, PopupMenuOfADocumentAndOfACategory)
{
    TKLDocumentLook l = everything();
    TKLTreeMenu menu = KLDocumentsPopupMenu(l);
    for (const QString caption : {u"&Bearbeiten"_s, u"Dokument hinzufügen"_s, u"&Löschen"_s, u"Öffnen"_s,
                                  u"Öffnen zur Bearbeitung"_s, u"Speichern unter ..."_s, u"Per E-Mail versenden"_s,
                                  u"Dokument in zentrale Ablage schicken"_s, u"Auschecken (Sperren)"_s,
                                  u"Synchronisierte Datei reparieren"_s, u"E-Mails von Outlook holen"_s})
        EXPECT_TRUE(KLMenuOffers(menu, caption)) << caption.toStdString();
    // Several of these entries belong to links: finding the file on disk, sending it to the safe
    // and the file attributes appear further down, once the type is dtLink and the file is
    // reachable.
    for (const QString caption : {u"Text aus Zwischenablage"_s, u"Einchecken (Entsperren)"_s,
                                  u"Dokument in Datensafe schicken"_s, u"Datei auf Festplatte finden"_s,
                                  u"Ablagekategorie löschen"_s, u"Dateiattribute"_s})
        EXPECT_FALSE(KLMenuOffers(menu, caption)) << caption.toStdString();
    EXPECT_TRUE(KLFindMenuItem(menu, u"&Bearbeiten"_s)->bold);

    // the toolbar shows the e-mail import: not a second time in the menu
    l.outlookButtonShown = true;
    EXPECT_FALSE(KLMenuOffers(KLDocumentsPopupMenu(l), u"E-Mails von Outlook holen"_s));

    // a reachable link, checked out by the current user: another set of entries
    l = everything();
    l.currentUser_Nr = u"{0000AAAA-0000-4000-8000-000000000001}"_s;
    l.focused->documenttype = dtLink;
    l.reachable = true;
    menu = KLDocumentsPopupMenu(l);
    for (const QString caption : {u"Öffnen mit ..."_s, u"Datei auf Festplatte finden"_s,
                                  u"Dokument in Datensafe schicken"_s, u"Dateiattribute"_s,
                                  u"Dokument in zentrale Ablage (Projektstruktur) schicken"_s})
        EXPECT_TRUE(KLMenuOffers(menu, caption)) << caption.toStdString();
    // The opposite of the database document above, whose menu offers this entry.
    EXPECT_FALSE(KLMenuOffers(menu, u"Speichern unter ..."_s));

    // a category node
    l = everything();
    // Node type, document key and selection count change together, since a category is no
    // document. documentfolder_nr stays as the baseline set it; the category commands depend on
    // it, as the row with the none key shows.
    l.focused->Nodetype = ntdDocumentFolder;
    l.focused->document_nr.clear();
    l.selectedDocumentCount = 0;
    menu = KLDocumentsPopupMenu(l);
    EXPECT_TRUE(KLMenuOffers(menu, u"Ablagekategorie löschen"_s));
    EXPECT_TRUE(KLMenuOffers(menu, u"Ablagekategorie umbenennen"_s));
    EXPECT_FALSE(KLMenuOffers(menu, u"&Löschen"_s));
    EXPECT_FALSE(KLMenuOffers(menu, u"&Bearbeiten"_s));
    EXPECT_FALSE(KLMenuOffers(menu, u"Öffnen"_s));
}

TEST(DocumentCommandRules, WhatTheCommandsSetAndTheirTexts)
{
    TqvKLTreeDocumentsGroupBy groupBy = klgbdNone;
    EXPECT_TRUE(KLDocumentsGroupByOfCommand(pmcdGroupBySecuritylevel, groupBy));
    EXPECT_EQ(groupBy, klgbdSecuritylevel);
    // Grouping by folder is a switch of its own and not a value of this enum, so the command is
    // refused here, although its counterpart for switching off counts as writing settings below.
    EXPECT_FALSE(KLDocumentsGroupByOfCommand(pmcdGroupByFolderOn, groupBy));
    TqvKLTreeFilterDate date = klfdDateAll;
    EXPECT_TRUE(KLDocumentsFilterDateOfCommand(pmcdFilterDateLastYear, date));
    EXPECT_EQ(date, klfdDateLastYear);
    // Commands that change the view are expected to write settings. Deleting changes data and
    // opening a popup menu changes nothing yet, so neither does.
    EXPECT_TRUE(KLDocumentsCommandWritesSettings(pmcdPreviewSwitch));
    EXPECT_TRUE(KLDocumentsCommandWritesSettings(pmcdGroupByFolderOff));
    EXPECT_FALSE(KLDocumentsCommandWritesSettings(pmcdDelete));
    EXPECT_FALSE(KLDocumentsCommandWritesSettings(pmcdFilterDateOpenPopupmenu));

    // The title is used for a single document only: with 3 the text gives the number and leaves
    // "Plan" out, with 1 it quotes the title on a line of its own.
    EXPECT_EQ(KLDocumentsDeleteQuestion(u"Plan"_s, 3), u"Wollen Sie die 3 Dokumente wirklich löschen?"_s);
    EXPECT_EQ(KLDocumentsDeleteQuestion(u"Plan"_s, 1), u"Wollen Sie das Dokument\r\n\r\n\"Plan\"\r\n\r\nwirklich löschen?"_s);
    EXPECT_EQ(KLDocumentsMoveToStoreQuestion(true, 2),
              u"Wollen Sie wirklich die 2 Dokumente in die Zentralablage (Projektstruktur) verschieben?"_s);
    EXPECT_EQ(KLDocumentsGroupButtonCaption(klgbdNone, false), u"Gruppierung"_s);
    EXPECT_EQ(KLDocumentsGroupButtonCaption(klgbdClient, false), u"G:Kunde"_s);

    // The node type is optional, and having none is accepted just like a task node. A creator or a
    // document node takes no drop.
    EXPECT_TRUE(KLDocumentsDropTargetTakes(ntdTodo));
    EXPECT_TRUE(KLDocumentsDropTargetTakes(std::nullopt));
    EXPECT_FALSE(KLDocumentsDropTargetTakes(ntdCreator));
    EXPECT_FALSE(KLDocumentsDropTargetTakes(ntdDocument));
}

} // namespace
} // namespace kl::test
