// The catalog items list and the catalog item picker on the catalog fixture
// (SQLite): deleting is refused for the built-in items and every SYSTEM item
// and cancels an ordinary one; the VAT cells; the picker through the
// registry's slot keeps the items chosen over new searches and returns them
// in the order chosen, leaves the keys on cancel, never offers inactive
// items and does offer "Freie Leistung".

#include "../catalogrules/catalogsquery_testdb.h"

#include "catalogitemdialog.h"
#include "catalogmanager.h"
#include "catalogselect.h"
#include "catalogtree.h"

#include "kl_inputevents.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "klhelp.h"
#include "kluserparams.h"
#include "kl_widgettest.h"
#include "kl_pickclient.h"
#include "kl_pickproject.h"
#include "kl_pickerregistry.h"
#include "kl_modalinput.h"
#include "kl_testsupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <functional>

namespace kl::test {
namespace {

class CatalogTreeUiDb : public CatalogItemsDbTest {
protected:
    void SetUp() override
    {
        CatalogItemsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rights({catalogrights::Create, catalogrights::Edit, catalogrights::Delete, catalogrights::View,
                catalogrights::Prices});
    }

    // A list of all columns (the VAT one too), the SYSTEM items shown, read.
    std::unique_ptr<TqvKLTreeCatalogItems> readTree(bool system)
    {
        auto tree = std::make_unique<TqvKLTreeCatalogItems>();
        tree->SetTreeGUID(QStringLiteral("{5B000000-0000-4000-8000-0000000000AA}"));
        tree->SetDisplayDataWithoutMaster(true);
        TqvKLTreeCatalogItemsColumns all = KLCatalogDefaultColumnsAvailable();
        all.include(klciVatPercentage);
        tree->SetColumnsAvailable(all);
        if (system)
            tree->SetOptionsExt(TqvKLTreeCatalogItemsOptionsExt{kloeciShowSystemRecords});
        tree->Loaded();
        tree->Initialize(0);
        EXPECT_TRUE(tree->Read());
        return tree;
    }
};

TEST_F(CatalogTreeUiDb, DeleteIsOfferedOnlyForOrdinaryItemsAndCancelsThem)
{
    // an ordinary item put into "SYSTEM" counts as one of its items
    exec(QStringLiteral("update catalogitems set itemcategory_nr = ? where catalogitem_nr = ?"), {kCiSystem, ciItem(6)});
    const auto tree = readTree(true);
    const struct {
        QString key;
        const char *what;
        bool deletable;
    } cases[] = {
        {kCiNone, "Freie Leistung", false},  {kCiPeriod, "billing period", false},
        {kCiFlat, "flat-rate price", false}, {kCiDay, "day rate", false},
        {ciItem(6), "a SYSTEM item", false}, {ciItem(1), "Montage", true},
        {ciItem(2), "Wartung", true},
    };
    for (const auto &c : cases) {
        ASSERT_NE(tree->FindByNr(c.key), nullptr) << c.what;
        tree->SetSelectedCatalogItem_Nr(c.key);
        ASSERT_EQ(tree->SelectedCatalogItem_Nr(), c.key) << c.what;
        EXPECT_EQ(tree->CheckEnabled(pmcciDelete), c.deletable) << c.what;
    }
    // a refused delete writes nothing, even when asked for directly
    tree->SetSelectedCatalogItem_Nr(kCiDay);
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcciDelete));
    EXPECT_TRUE(stampsOf(kCiDay).startsWith(QStringLiteral("live")));

    // "Montage": the question names it, Yes cancels the row and takes the node away
    auto notifier = std::make_shared<RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    tree->SetSelectedCatalogItem_Nr(ciItem(1));
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciDelete));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Leistungsvorlage löschen"));
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("\"Montage\""))) << notifier->messages[0].text.toStdString();
    EXPECT_EQ(stampsOf(ciItem(1)), QStringLiteral("cancelled 2024-03-14T09:00:00"));
    EXPECT_EQ(tree->FindByNr(ciItem(1)), nullptr);
    EXPECT_FALSE(tree->ItemKeys().contains(ciItem(1), Qt::CaseInsensitive));

    // the answer No keeps it
    notifier->answers = {mrNo};
    tree->SetSelectedCatalogItem_Nr(ciItem(2));
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcciDelete));
    EXPECT_TRUE(stampsOf(ciItem(2)).startsWith(QStringLiteral("live")));
    EXPECT_NE(tree->FindByNr(ciItem(2)), nullptr);
}

TEST_F(CatalogTreeUiDb, TheVatCellShowsTheDefaultForAStoredStandardAndForThreeBuiltInItems)
{
    exec(QStringLiteral("update catalogitems set vatpercentage = 7 where catalogitem_nr in (?, ?, ?)"),
         {kCiPeriod, kCiFlat, kCiDay});
    const auto tree = readTree(true);
    const struct {
        QString key;
        const char *vat;
    } cases[] = {
        {ciItem(2), "19,00"},  // stored -1, "Standard": the default rate it is billed at
        {ciItem(1), "19,00"},  // stored 19
        {kCiNone, "19,00"},    // built in: the default (19), whatever is stored
        {kCiPeriod, "19,00"},
        {kCiFlat, "19,00"},
        {kCiDay, "7,00"},      // the day rate shows its own
    };
    for (const auto &c : cases) {
        const PVirtualNode node = tree->FindItemNode(c.key);
        ASSERT_NE(node, nullptr) << c.vat;
        EXPECT_EQ(tree->CellText(node, vtcciVat), QLatin1String(c.vat)) << c.key.toStdString();
    }
}

TEST_F(CatalogTreeUiDb, NewAndEditGoThroughTheItemDialogAndReadAgainAtTheItem)
{
    KLInstallCatalogItemEditDialog();
    const auto tree = readTree(false);
    const int before = tree->Count();
    whenModal([](QWidget *w) {
        auto *form = qobject_cast<TFrmCatalogItemEdit *>(w);
        ASSERT_NE(form, nullptr);
        form->edItemname->setText(QStringLiteral("Fensterreinigung"));
        form->btnOk->click();
    });
    ASSERT_TRUE(tree->ExecutePopupmenuCommand(pmcciNew));
    EXPECT_EQ(tree->Count(), before + 1);
    ASSERT_NE(tree->SelectedData(), nullptr);
    EXPECT_EQ(tree->SelectedData()->itemname, QStringLiteral("Fensterreinigung"));
    const QString created = tree->SelectedCatalogItem_Nr();
    EXPECT_TRUE(KLIsGuidKeyText(created));

    // edit: the dialog of the focused item, the list shows the new name at it
    tree->SetSelectedCatalogItem_Nr(ciItem(2));
    whenModal([](QWidget *w) {
        auto *form = qobject_cast<TFrmCatalogItemEdit *>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->edItemname->text(), QStringLiteral("Wartung"));
        form->edItemname->setText(QStringLiteral("Wartung jährlich"));
        form->btnOk->click();
    });
    ASSERT_TRUE(tree->ExecutePopupmenuCommand(pmcciEdit));
    EXPECT_EQ(tree->SelectedCatalogItem_Nr(), ciItem(2));
    EXPECT_EQ(tree->SelectedData()->itemname, QStringLiteral("Wartung jährlich"));

    // a SYSTEM item is never edited
    const auto system = readTree(true);
    system->SetSelectedCatalogItem_Nr(kCiPeriod);
    failWhenModal("editing the billing period");
    EXPECT_FALSE(system->ExecutePopupmenuCommand(pmcciEdit));
    // the watch ends here, before another test opens a dialog
    QApplication::processEvents();
}

TEST_F(CatalogTreeUiDb, GroupedByCategorySelectedItemsMoveIntoAnotherCategoryButTheSystemItemsStay)
{
    auto tree = std::make_unique<TqvKLTreeCatalogItems>();
    tree->SetTreeGUID(QStringLiteral("{5B000000-0000-4000-8000-0000000000CC}"));
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetOptionsExt(TqvKLTreeCatalogItemsOptionsExt{kloeciShowSystemRecords});
    tree->Loaded();
    tree->Initialize(0);
    // after the user's view settings, which the initialisation reads
    tree->View.GroupByCategory = true;
    ASSERT_TRUE(tree->Read());
    const auto categoryOf = [&](const QString &key) {
        const PVirtualNode node = tree->FindItemNode(key);
        const PVirtualNode parent = node ? tree->NodeParent(node) : nullptr;
        return parent ? tree->Rec(parent)->itemcategoryname : QString();
    };
    ASSERT_EQ(categoryOf(ciItem(1)), QStringLiteral("Bau"));
    // Montage and the billing period selected, moved into "Büro": only Montage goes
    tree->ClearSelection();
    tree->SetSelected(tree->FindItemNode(ciItem(1)), true);
    tree->SetSelected(tree->FindItemNode(kCiPeriod), true);
    EXPECT_TRUE(tree->MoveSelectedNodesToAnotherItemCategory(kCiBuero));
    EXPECT_EQ(categoryOf(ciItem(1)), QStringLiteral("Büro"));
    EXPECT_EQ(categoryOf(kCiPeriod), QStringLiteral("SYSTEM"));
    // the group counts follow: "Büro" now has Montage, Wartung and Rabatt
    const PVirtualNode buero = tree->NodeParent(tree->FindItemNode(ciItem(1)));
    EXPECT_EQ(tree->Rec(buero)->totalcount, 3);
    EXPECT_TRUE(tree->CellText(buero, tree->FirstVisibleColumn()).startsWith(QStringLiteral("Büro")));
}

// Runs `drive` on the picker once it runs modally and has read its list,
// then the opener returns.
bool runPicker(TKLCatalogItemsSelectArgs &args, const std::function<void(TfrmCatalogItems &)> &drive)
{
    const TKLPickerDialogs saved = KLPickerDialogs();
    KLRegisterCatalogItemsSelect();
    std::function<void(QWidget *)> act = [&](QWidget *w) {
        if (w->property("klBusy").toBool())
            return whenModal(act);
        auto *d = dynamic_cast<TfrmCatalogItems *>(w);
        ASSERT_NE(d, nullptr);
        drive(*d);
        if (d->isVisible())
            d->reject();
    };
    whenModal(act);
    const bool chosen = ShowCatalogItemsSelect(args);
    KLPickerDialogs() = saved;
    return chosen;
}

void search(TfrmCatalogItems &d, const QString &text)
{
    d.edSearch->setText(text);
    d.btnSearch->click();
}

QStringList shownNames(TfrmCatalogItems &d)
{
    QStringList names;
    for (PVirtualNode n = d.vtvCatalogitems->GetFirst(); n; n = d.vtvCatalogitems->GetNext(n))
        names << d.vtvCatalogitems->Rec(n)->itemname;
    return names;
}

TEST_F(CatalogTreeUiDb, ThePickerKeepsTheItemsCheckedOverNewSearchesAndReturnsThemInTheOrderChosen)
{
    TKLCatalogItemsSelectArgs args;
    args.multiSelect = true;
    QStringList all, afterMont, afterWart;
    QString label;
    bool montageCheckedAgain = false;
    const bool chosen = runPicker(args, [&](TfrmCatalogItems &d) {
        all = shownNames(d);
        search(d, QStringLiteral("Mont"));
        afterMont = shownNames(d);
        d.vtvCatalogitems->SetCheckState(d.vtvCatalogitems->FindItemNode(ciItem(1)), csCheckedNormal);
        search(d, QStringLiteral("Wart"));
        afterWart = shownNames(d);
        d.vtvCatalogitems->SetCheckState(d.vtvCatalogitems->FindItemNode(ciItem(2)), csCheckedNormal);
        label = d.lbCount->text();
        // both in one list again: Montage comes back checked
        search(d, QString());
        montageCheckedAgain = d.vtvCatalogitems->CheckState(d.vtvCatalogitems->FindItemNode(ciItem(1))) == csCheckedNormal;
        d.btnOk->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(args.catalogitem_nr, ciItem(1) + u';' + ciItem(2));
    EXPECT_EQ(afterMont, QStringList{QStringLiteral("Montage")});
    EXPECT_EQ(afterWart, QStringList{QStringLiteral("Wartung")});
    EXPECT_EQ(label, QStringLiteral("Gewählte Leistungen: 2"));
    EXPECT_TRUE(montageCheckedAgain);
    // the inactive "Altgerät" never, "Freie Leistung" and the SYSTEM items do show
    EXPECT_FALSE(all.contains(QStringLiteral("Altgerät")));
    for (const char *name : {"Freie Leistung", "ABRECHNUNGSZEITRAUM", "PROJEKTPAUSCHALPREIS", "Montage", "Wartung"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(name))) << name << " in " << all.join(u'|').toStdString();
}

// "Hilfe" shows once the program has a help system, and F1 opens the
// picker's page with it; without one the button stays hidden.
TEST_F(CatalogTreeUiDb, ThePickersHelpShowsWithAHelpSystemAndF1OpensItsPage)
{
    const std::shared_ptr<TKLHelpSystem> savedHelp = KLHelpSystem();
    QStringList opened;
    const THelpViewer savedViewer = SetHelpViewer(
        [&opened](const QString &file, const QString &, int, const QString &topic) {
            opened << file + u'|' + topic;
            return 1;
        });
    for (const bool withHelp : {false, true}) {
        SCOPED_TRACE(withHelp);
        if (withHelp) {
            auto help = std::make_shared<TKLHelpSystem>();
            help->HelpFile = QStringLiteral("vantrel.chm");
            KLSetHelpSystem(help);
        } else {
            KLSetHelpSystem(nullptr);
        }
        bool shown = false;
        TKLCatalogItemsSelectArgs args;
        runPicker(args, [&](TfrmCatalogItems &d) {
            shown = d.btnHelp->isVisible();
            test::keyClick(&d, Qt::Key_F1);
        });
        EXPECT_EQ(shown, withHelp);
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("vantrel.chm|selector_catalogitems.htm")});
    SetHelpViewer(savedViewer);
    KLSetHelpSystem(savedHelp);
}

TEST_F(CatalogTreeUiDb, ThePickerLeavesTheKeysOnCancelAndReturnsTheFocusedItemOtherwise)
{
    // cancel: the incoming keys stay
    TKLCatalogItemsSelectArgs cancelled;
    cancelled.multiSelect = true;
    cancelled.catalogitem_nr = ciItem(2) + u';' + ciItem(1);
    QString firstShown;
    EXPECT_FALSE(runPicker(cancelled, [&](TfrmCatalogItems &d) {
        firstShown = d.vtvCatalogitems->SelectedCatalogItem_Nr();
        d.vtvCatalogitems->SetCheckState(d.vtvCatalogitems->FindItemNode(ciItem(4)), csCheckedNormal);
        d.btnCancel->click();
    }));
    EXPECT_EQ(cancelled.catalogitem_nr, ciItem(2) + u';' + ciItem(1));
    EXPECT_EQ(firstShown, ciItem(2));   // the first of the incoming keys is shown first

    // check boxes, nothing checked: OK returns the focused item
    TKLCatalogItemsSelectArgs focused;
    focused.multiSelect = true;
    EXPECT_TRUE(runPicker(focused, [&](TfrmCatalogItems &d) {
        d.vtvCatalogitems->SetSelectedCatalogItem_Nr(ciItem(4));
        d.btnOk->click();
    }));
    EXPECT_EQ(focused.catalogitem_nr, ciItem(4));

    // single choice: the focused item; with the search text given
    TKLCatalogItemsSelectArgs single;
    single.searchText = QStringLiteral("Wart");
    bool okWithoutFocus = true;
    EXPECT_TRUE(runPicker(single, [&](TfrmCatalogItems &d) {
        d.vtvCatalogitems->SetFocusedNode(nullptr);
        d.vtvCatalogitems->SetSelectedCatalogItem_Nr(QString());
        okWithoutFocus = d.btnOk->isEnabled();
        d.vtvCatalogitems->SetSelectedCatalogItem_Nr(ciItem(2));
        d.btnOk->click();
    }));
    EXPECT_FALSE(okWithoutFocus);
    EXPECT_EQ(single.catalogitem_nr, ciItem(2));

    // Enter in the list chooses the focused item
    TKLCatalogItemsSelectArgs entered;
    EXPECT_TRUE(runPicker(entered, [&](TfrmCatalogItems &d) {
        d.vtvCatalogitems->SetSelectedCatalogItem_Nr(ciItem(4));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.vtvCatalogitems, &enter);
    }));
    EXPECT_EQ(entered.catalogitem_nr, ciItem(4));
}

TEST_F(CatalogTreeUiDb, ThePickerKeepsItsCategoryForTheNextTime)
{
    TKLCatalogItemsSelectArgs first;
    runPicker(first, [&](TfrmCatalogItems &d) {
        const int bau = d.cbItemCategory->findData(kCiBau);
        ASSERT_GE(bau, 1);
        d.cbItemCategory->setCurrentIndex(bau);
        d.ReadTree();
        EXPECT_EQ(shownNames(d), (QStringList{QStringLiteral("Montage"), kCiOddName}));
        d.btnCancel->click();
    });
    TKLCatalogItemsSelectArgs second;
    QString category;
    QStringList names;
    runPicker(second, [&](TfrmCatalogItems &d) {
        category = d.cbItemCategory->currentData().toString();
        names = shownNames(d);
        d.btnCancel->click();
    });
    EXPECT_EQ(category, kCiBau);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Montage"), kCiOddName}));
}

TEST_F(CatalogTreeUiDb, TheManagerIsOneWindowThatSearchesAndShowsTheClientPickerOnlyWithItsModule)
{
    const bool savedModule = KLSysConfiguration()->ModuleActiveClients;
    for (const bool module : {false, true}) {
        KLSysConfiguration()->ModuleActiveClients = module;
        ASSERT_TRUE(ShowCatalogItemManager(nullptr));
        TfrmCatalogItemManager *manager = KLCatalogItemManager();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(ShowCatalogItemManager(nullptr));
        EXPECT_EQ(KLCatalogItemManager(), manager);   // a second call shows the same window
        EXPECT_TRUE(manager->isVisible());
        EXPECT_EQ(manager->cbClient->isVisible(), module);
        EXPECT_TRUE(manager->cbProject->isVisible());
        EXPECT_TRUE(manager->windowTitle().startsWith(QStringLiteral("Leistungsvorlagen")));
        // every live item outside "SYSTEM", the inactive one too
        EXPECT_TRUE(manager->vtvCatalogitems->ItemKeys().contains(ciItem(3), Qt::CaseInsensitive));
        EXPECT_EQ(manager->vtvCatalogitems->FindByNr(kCiPeriod), nullptr);
        // the search text narrows it, the project is the print's context only
        manager->edFilterText->setText(QStringLiteral("Mont"));
        manager->cbProject->setProject_nr(kCiProject);
        EXPECT_TRUE(manager->ReadTree());
        EXPECT_EQ(manager->vtvCatalogitems->ItemKeys(), QStringList{ciItem(1)});
        EXPECT_EQ(manager->vtvCatalogitems->MasterProject_Nr(), kCiProject);
        manager->close();
        QApplication::processEvents();
        EXPECT_EQ(KLCatalogItemManager(), nullptr);
    }
    KLSysConfiguration()->ModuleActiveClients = savedModule;
}

TEST_F(CatalogTreeUiDb, TheToolbarOffersItsButtonsInOrderAndDeleteFollowsTheFocusedItem)
{
    QToolBar bar;
    auto tree = std::make_unique<TqvKLTreeCatalogItems>();
    tree->SetTreeGUID(QStringLiteral("{5B000000-0000-4000-8000-0000000000DD}"));
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetToolbar(&bar);
    tree->Loaded();
    tree->Initialize(0);
    ASSERT_TRUE(tree->Read());
    QStringList captions;
    TToolbuttonExtended *remove = nullptr;
    for (TToolbuttonExtended *b : KLToolbarButtons(&bar)) {
        if (b->Tag >= 0 && !b->text().isEmpty())
            captions << b->text();
        if (b->Tag == pmcciDelete)
            remove = b;
    }
    // (the buttons show their captions without the accelerator marks)
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Ansicht"), QStringLiteral("Währung"), QStringLiteral("Kategorie"),
                                     QStringLiteral("Gruppierung"), QStringLiteral("Zu"), QStringLiteral("Auf"),
                                     QStringLiteral("Drucken"), QStringLiteral("Bearbeiten"),
                                     QStringLiteral("Löschen"), QStringLiteral("Neue Leistungsvorlage")}));
    ASSERT_NE(remove, nullptr);
    tree->SetSelectedCatalogItem_Nr(kCiNone);
    EXPECT_FALSE(remove->isEnabled());
    tree->SetSelectedCatalogItem_Nr(ciItem(1));
    EXPECT_TRUE(remove->isEnabled());
    // without the delete right the button is not made at all
    rights({catalogrights::Create, catalogrights::View});
    tree->CreateToolbar();
    bool anyDelete = false;
    for (TToolbuttonExtended *b : KLToolbarButtons(&bar))
        anyDelete = anyDelete || b->Tag == pmcciDelete;
    EXPECT_FALSE(anyDelete);
}

TEST_F(CatalogTreeUiDb, TheSavedViewComesBackWithoutPriceColumnsForAUserWithoutTheRight)
{
    const QString guid = QStringLiteral("{5B000000-0000-4000-8000-0000000000EE}");
    {
        TqvKLTreeCatalogItems tree;
        tree.SetTreeGUID(guid);
        tree.SetDisplayDataWithoutMaster(true);
        tree.Loaded();
        tree.Initialize(0);
        ASSERT_TRUE(tree.ColumnVisible(vtcciPricePayable));
        tree.View.FilterItemCategory_Nr = kCiBau;
        tree.View.GroupByCategory = true;
        ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
        // a stored grouping beyond the last reads as currency grouping
        KLWriteUserParam(tree.UserparamsSection(0), QStringLiteral("GroupBy"), 7);
    }
    rights({catalogrights::Create, catalogrights::View});
    TqvKLTreeCatalogItems tree;
    tree.SetTreeGUID(guid);
    tree.SetDisplayDataWithoutMaster(true);
    tree.Loaded();
    tree.Initialize(0);
    EXPECT_EQ(tree.View.FilterItemCategory_Nr, kCiBau);
    EXPECT_TRUE(tree.View.GroupByCategory);
    EXPECT_EQ(tree.View.GroupBy, klgbciCurrency);
    for (int column : {vtcciPricePayable, vtcciPriceAccountable, vtcciTotalPayable, vtcciTotalAccountable, vtcciProfit})
        EXPECT_FALSE(tree.ColumnVisible(column)) << column;
    EXPECT_TRUE(tree.ColumnVisible(vtcciQuantity));
    ASSERT_TRUE(tree.Read());
    const PVirtualNode montage = tree.FindItemNode(ciItem(1));
    ASSERT_NE(montage, nullptr);
    EXPECT_EQ(tree.CellText(montage, vtcciPricePayable), QStringLiteral(" "));
}

// Grouped by currency and category: the navy bold captions with their counts
// and the category squares, left in the screenshot folder for a person to
// look at.
TEST_F(CatalogTreeUiDb, GroupedByCurrencyAndCategoryLeavesItsPicture)
{
    TqvKLTreeCatalogItems tree;
    tree.SetTreeGUID(QStringLiteral("{5B000000-0000-4000-8000-0000000000FF}"));
    tree.SetDisplayDataWithoutMaster(true);
    tree.Loaded();
    tree.Initialize(0);
    tree.View.GroupBy = klgbciCurrency;
    tree.View.GroupByCategory = true;
    ASSERT_TRUE(tree.Read());
    tree.FullExpand();
    tree.resize(1100, 520);
    tree.show();
    QApplication::processEvents();
    // the euro group holds Montage and the odd name in "Bau", Wartung in "Büro" and the default items
    int currencyGroups = 0;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n))
        currencyGroups += tree.Rec(n)->kind == TKLCatalogNodeKind::Currency ? 1 : 0;
    EXPECT_EQ(currencyGroups, tree.RootNodeCount());
    EXPECT_EQ(currencyGroups, 3);   // no currency, euro, pounds
    const QImage image = tree.grab().toImage();
    image.save(QDir(screenshotDir()).filePath(QStringLiteral("catalog-grouped.png")));
    int navy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            navy += (px.blue() > 90 && px.red() < 40 && px.green() < 40) ? 1 : 0;
        }
    EXPECT_GT(navy, 100);
}

TEST_F(CatalogTreeUiDb, TheFilterAndGroupingCommandsChangeTheViewAndReadAgain)
{
    const auto tree = readTree(false);
    int statusChanged = 0;
    tree->OnFilterStatusChanged = [&] { ++statusChanged; };
    const auto names = [&] {
        QStringList out;
        for (const QString &key : tree->ItemKeys())
            out << tree->FindByNr(key)->itemname;
        return out;
    };
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterStatusInactiveOnly));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Altgerät")});
    EXPECT_EQ(statusChanged, 1);
    EXPECT_TRUE(tree->HasFilter());
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterStatusShowAll));
    // the category filter: one category, then a second, then the first taken out again
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterCategory, QString(), kCiBuero));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Wartung"), QStringLiteral("Rabatt")}));
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterCategory, QString(), kCiBau));
    EXPECT_EQ(names().size(), 5);
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterCategory, QString(), kCiBuero));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Montage"), QStringLiteral("Altgerät"), kCiOddName}));
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterCategory));   // no data: every category
    // the currency filter: pounds only, the currency filter counts as no filter
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterCurrency, QString(), QStringLiteral("2057")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Lizenz UK")});
    EXPECT_FALSE(tree->HasFilter());
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciFilterCurrency));
    // grouping by currency: the groups at the top level, kept in the view settings
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciGroupByCurrency));
    EXPECT_EQ(tree->RootNodeCount(), 3);
    EXPECT_EQ(KLReadUserParam(tree->UserparamsSection(0), QStringLiteral("GroupBy"), 0).toInt(), int(klgbciCurrency));
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciGroupByNone));
    EXPECT_EQ(tree->RootNodeCount(), tree->Count());
}

TEST_F(CatalogTreeUiDb, DuplicatingAsksForTheNameAndReadsAgainAtTheCopy)
{
    const auto tree = readTree(true);
    QString offered;
    tree->DuplicateNameAsker = [&](QString &name) {
        offered = name;
        name = QStringLiteral("Montage Nacht");
        return true;
    };
    tree->SetSelectedCatalogItem_Nr(ciItem(1));
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcciDuplicate));
    EXPECT_EQ(offered, QStringLiteral("Montage - Kopie"));
    ASSERT_NE(tree->SelectedData(), nullptr);
    EXPECT_EQ(tree->SelectedData()->itemname, QStringLiteral("Montage Nacht"));
    EXPECT_NE(tree->SelectedCatalogItem_Nr(), ciItem(1));
    EXPECT_EQ(tree->SelectedData()->itemcategory_nr.toUpper(), kCiBau);
    // cancelled: nothing copied; a SYSTEM item is not offered
    const int count = tree->Count();
    tree->DuplicateNameAsker = [](QString &) { return false; };
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcciDuplicate));
    EXPECT_EQ(tree->Count(), count);
    tree->SetSelectedCatalogItem_Nr(kCiFlat);
    EXPECT_FALSE(tree->CheckEnabled(pmcciDuplicate));
}

} // namespace
} // namespace kl::test
