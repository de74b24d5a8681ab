// The four picker dialogs on the stand-in trees, on every server: presets,
// filters, the count line, OK, the stored filters and the choice that comes
// back (the contact picker takes the chosen contact's own client).

#include "kl_pickerdialogs.h"

#include "../../model/klentities_testkit.h"

#include "kl_fixturepickertrees.h"
#include "kl_formplacement.h"
#include "kl_pickclient.h"
#include "kl_pickproject.h"
#include "kl_qstringprint.h"
#include "kl_searchpicker.h"
#include "kl_sqlcombobox.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

const QString kAlpha = testKey(1);     // "Alpha GmbH"
const QString kBeta = testKey(2);      // "Beta AG"
const QString kAnna = testKey(21);     // Anna Adler, Alpha
const QString kBernd = testKey(22);    // Bernd Berg, Beta
const QString kCarla = testKey(23);    // Carla Adler, Beta
const QString kWorkgroupVertrieb = testKey(41);
const QString kWorkgroupTechnik = testKey(42);
const QString kWorkgroupService = testKey(43);
const QString kUmbau = testKey(10);    // project of Alpha
const QString kWartung = testKey(11);  // project of Beta
const QString kAnruf = testKey(70);    // task category
const QString kTermin = testKey(71);
const QString kOffer = testKey(30);    // #12 "Angebot schreiben", Umbau, Anruf, open
const QString kCheck = testKey(31);    // #13 "Rechnung prüfen", Wartung, Termin, open
const QString kDone = testKey(32);     // #14 "Angebot erledigt", done
const QString kTaskTemplate = testKey(33);
const QString kInvoiceOpen = testKey(50);   // 2024017 "Wartung 12a", Alpha, unpaid
const QString kInvoicePaid = testKey(51);   // 2024018 "Umbau Planung", Beta, paid
const QString kInvoiceTemplate = testKey(52);  // template "Vorlage Wartung"
const QString kInvoice12a = testKey(53);    // 2024019 "Einbau 12A", Beta, unpaid

class PickerDialogsDbTest : public EntityDbTest {
protected:
    PickerDialogsDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("workgroups"),
                         QStringLiteral("projects"), QStringLiteral("todocategory"), QStringLiteral("todo"),
                         QStringLiteral("invoices")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString stamp = QStringLiteral("2025-01-01 00:00:00");
        const QString client = QStringLiteral("insert into clients (client_nr, clientname, active, securitylevel) "
                                              "values (?, ?, 1, 0)");
        exec(client, {kAlpha, QStringLiteral("Alpha GmbH")});
        exec(client, {kBeta, QStringLiteral("Beta AG")});
        const QString contact = QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, "
                                               "name, active) values (?, ?, 0, ?, ?, 1)");
        exec(contact, {kAnna, kAlpha, QStringLiteral("Anna"), QStringLiteral("Adler")});
        exec(contact, {kBernd, kBeta, QStringLiteral("Bernd"), QStringLiteral("Berg")});
        exec(contact, {kCarla, kBeta, QStringLiteral("Carla"), QStringLiteral("Adler")});
        const QString group = QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut, "
                                             "description, storniert) values (?, ?, ?, ?, ?)");
        exec(group, {kWorkgroupVertrieb, QStringLiteral("Vertrieb"), QStringLiteral("VT"), QStringLiteral("Verkauf"), QVariant()});
        exec(group, {kWorkgroupTechnik, QStringLiteral("Technik"), QStringLiteral("TE"), QVariant(), QVariant()});
        exec(group, {kWorkgroupService, QStringLiteral("Service"), QStringLiteral("SV"), QVariant(), QVariant()});
        exec(group, {testKey(44), QStringLiteral("Technik Alt"), QVariant(), QVariant(), stamp});
        const QString project =
            QStringLiteral("insert into projects (project_nr, projectname, client_nr, parent_project_nr) values (?, ?, ?, ?)");
        exec(project, {kUmbau, QStringLiteral("Umbau"), kAlpha, kUmbau});
        exec(project, {kWartung, QStringLiteral("Wartung"), kBeta, kWartung});
        const QString category =
            QStringLiteral("insert into todocategory (todocategory_nr, categoryname, active) values (?, ?, 1)");
        exec(category, {kAnruf, QStringLiteral("Anruf")});
        exec(category, {kTermin, QStringLiteral("Termin")});
        const QString todo = QStringLiteral("insert into todo (todo_nr, project_nr, text, todonumber, istemplate, "
                                            "todocategory_nr, priority, donedate) values (?, ?, ?, ?, ?, ?, 3, ?)");
        exec(todo, {kOffer, kUmbau, QStringLiteral("Angebot schreiben"), 12, 0, kAnruf, QVariant()});
        exec(todo, {kCheck, kWartung, QStringLiteral("Rechnung prüfen"), 13, 0, kTermin, QVariant()});
        exec(todo, {kDone, kUmbau, QStringLiteral("Angebot erledigt"), 14, 0, kAnruf, stamp});
        exec(todo, {kTaskTemplate, kUmbau, QStringLiteral("Angebot Vorlage"), 15, 1, kAnruf, QVariant()});
        const QString invoice = QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicenumber, "
                                               "invoicename, client_nr, date_payed, total, vat, istemplate) "
                                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(invoice, {kInvoiceOpen, stamp, QStringLiteral("2024017"), QStringLiteral("Wartung 12a"), kAlpha,
                       QVariant(), 100.0, 19.0, 0});
        exec(invoice, {kInvoicePaid, stamp, QStringLiteral("2024018"), QStringLiteral("Umbau Planung"), kBeta, stamp,
                       200.0, 38.0, 0});
        exec(invoice, {kInvoiceTemplate, stamp, QStringLiteral("V1"), QStringLiteral("Vorlage Wartung"), kAlpha,
                       QVariant(), 50.0, 9.5, 1});
        exec(invoice, {kInvoice12a, stamp, QStringLiteral("2024019"), QStringLiteral("Einbau 12A"), kBeta, QVariant(),
                       10.0, 1.9, 0});

        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, 2, QString(), QString()});
        TSysConfiguration *sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        sys->ModuleActiveInvoice = true;
        sys->ModuleActiveClients = true;
        fixtures::KLInstallFixturePickerTrees();
        KLRegisterTreePickerDialogs();
    }
    void TearDown() override
    {
        KLPickerDialogs() = savedSlots;
        EntityDbTest::TearDown();
    }

    // The keys of the tree's rows, sorted.
    static QStringList rows(TqvKLCustomTree *tree)
    {
        QStringList keys;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            keys << TqvKLCustomTree::NodeKey(n);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    static QStringList sorted(QStringList keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Types the text into the search field as the user would.
    static void type(TKLSearchEdit *edit, const QString &text)
    {
        edit->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // Selects the row of the key as a click would.
    static void choose(TqvKLCustomTree *tree, const QString &key)
    {
        PVirtualNode node = tree->FindNode(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        tree->ClearSelection();
        tree->SetFocusedNode(node);
        tree->SetSelected(node, true);
    }
    // Runs `act` on the modal dialog once it runs its own loop.
    static void whenModal(std::function<void(QWidget *)> act)
    {
        QTimer::singleShot(0, [act] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                whenModal(act);
                return;
            }
            act(dialog);
        });
    }

    TKLPickerDialogs savedSlots = KLPickerDialogs();
    ScopedKLPickerTreeFactories factories;
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
};

} // namespace

// Opened with a key: that row selected, OK enabled, the count line; typing
// reads again, the cancelled group never shows.
TEST_F(PickerDialogsDbTest, WorkgroupPresetAndTyping)
{
    TFrmQVKLPickerWorkgroup dialog(nullptr);
    TKLWorkgroupPickerArgs args;
    args.workgroup_nr = kWorkgroupTechnik;
    dialog.Preset(args);
    dialog.Prepare();

    EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kWorkgroupVertrieb, kWorkgroupTechnik, kWorkgroupService}));
    EXPECT_EQ(dialog.tvData()->GetSelectedWorkgroup_Nr(), kWorkgroupTechnik);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    EXPECT_EQ(dialog.lbCount->text(), QStringLiteral("Gefundene Arbeitsgruppen: 3"));
    EXPECT_FALSE(dialog.lbCount->isHidden());

    type(dialog.edSearch, QStringLiteral("vert"));
    EXPECT_EQ(rows(dialog.tvData()->Tree()), QStringList{kWorkgroupVertrieb});
    EXPECT_FALSE(dialog.btnOk->isEnabled());   // Technik is gone: nothing chosen
    choose(dialog.tvData()->Tree(), kWorkgroupVertrieb);
    EXPECT_EQ(dialog.MyWorkgroup_nr, kWorkgroupVertrieb);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    EXPECT_EQ(dialog.lbCount->text(), QStringLiteral("Gefundene Arbeitsgruppen: 1"));

    // Nothing found: the count line hides, OK stays off.
    type(dialog.edSearch, QStringLiteral("xyz"));
    EXPECT_TRUE(dialog.lbCount->isHidden());
    EXPECT_FALSE(dialog.btnOk->isEnabled());
}

// A search text from the picker is in the field before the first read.
TEST_F(PickerDialogsDbTest, WorkgroupOpenerTakesTheSearchTextAndReturnsTheChoice)
{
    whenModal([](QWidget *w) {
        auto *dialog = dynamic_cast<TFrmQVKLPickerWorkgroup *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edSearch->Searchtext(), QStringLiteral("e"));
        EXPECT_EQ(rows(dialog->tvData()->Tree()), sorted({kWorkgroupVertrieb, kWorkgroupTechnik, kWorkgroupService}));
        choose(dialog->tvData()->Tree(), kWorkgroupService);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);   // Enter in the list chooses
        QApplication::sendEvent(dialog->tvData()->Tree(), &enter);
    });
    TKLWorkgroupPickerArgs args;
    args.searchText = QStringLiteral("e");
    ASSERT_TRUE(ShowWorkgroupPicker(args));
    EXPECT_EQ(args.workgroup_nr, kWorkgroupService);
}

// Open tasks only, no templates; category and project narrow; a number finds
// the task number; the category is stored per user.
TEST_F(PickerDialogsDbTest, TodoFiltersAndStoredCategory)
{
    {
        TFrmQVKLPickerTodo dialog(nullptr);
        TKLTodoPickerArgs args;
        args.todo_nr = kCheck;
        dialog.Preset(args);
        dialog.Prepare();
        EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kOffer, kCheck}));
        EXPECT_EQ(dialog.tvData()->GetSelectedTodo_Nr(), kCheck);
        EXPECT_TRUE(dialog.btnOk->isEnabled());
        EXPECT_TRUE(dialog.cbProject->isHidden());   // no project key
        EXPECT_EQ(dialog.tvData()->FilterTaskPool, kltpfMixed);
        EXPECT_EQ(dialog.lbCount->text(), QStringLiteral("Gefundene Aufgaben: 2"));

        type(dialog.edSearch, QStringLiteral("12"));
        EXPECT_EQ(rows(dialog.tvData()->Tree()), QStringList{kOffer});
        dialog.edSearch->SetSearchtext(QString());
        dialog.cbCategory->SetGUID_Nr(kTermin);
        dialog.Reread();
        EXPECT_EQ(rows(dialog.tvData()->Tree()), QStringList{kCheck});
    }
    EXPECT_EQ(KLReadUserParam(KLPickerDialogSection(klpdTodo), QStringLiteral("Filter_Category"), TVariant(QString()))
                  .toString(),
              kTermin);

    // The next opening without a category takes the stored one; with a project
    // the project filter shows and narrows.
    TFrmQVKLPickerTodo dialog(nullptr);
    TKLTodoPickerArgs args;
    args.project_nr = kUmbau;
    dialog.Preset(args);
    dialog.Prepare();
    EXPECT_EQ(dialog.cbCategory->GUID_Nr(), kTermin);
    EXPECT_FALSE(dialog.cbProject->isHidden());
    EXPECT_EQ(dialog.cbProject->project_nr(), kUmbau);
    EXPECT_TRUE(rows(dialog.tvData()->Tree()).isEmpty());   // Umbau holds no open Termin task
    dialog.cbCategory->SetGUID_Nr(kAnruf);
    dialog.Reread();
    EXPECT_EQ(rows(dialog.tvData()->Tree()), QStringList{kOffer});
}

// A double click on a row chooses it (the tree's own edit action does not run).
TEST_F(PickerDialogsDbTest, TodoDoubleClickChooses)
{
    whenModal([](QWidget *w) {
        auto *dialog = dynamic_cast<TFrmQVKLPickerTodo *>(w);
        ASSERT_NE(dialog, nullptr);
        TqvKLCustomTree *tree = dialog->tvData()->Tree();
        const QRect row = tree->NodeRect(tree->FindNode(kCheck));
        ASSERT_FALSE(row.isEmpty());
        const QPointF at = row.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &press);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &twice);
    });
    TKLTodoPickerArgs args;
    ASSERT_TRUE(ShowTodoPicker(args));
    EXPECT_EQ(args.todo_nr, kCheck);
}

// The task dialog opened from the narrow time panel belongs to no form; from
// a control of another form it belongs to that form.
TEST_F(PickerDialogsDbTest, TodoDialogFromTheTimePanelHasNoOwner)
{
    QWidget timePanel;
    KLSetFormClassName(&timePanel, QStringLiteral("TfrmTimepanel"));
    QWidget other;
    auto *control = new QWidget(&other);
    for (const auto &[owner, expected] :
         {std::pair<QWidget *, QWidget *>{&timePanel, nullptr}, std::pair<QWidget *, QWidget *>{control, &other}}) {
        QWidget *seen = reinterpret_cast<QWidget *>(1);
        whenModal([&seen](QWidget *w) {
            seen = w->parentWidget();
            static_cast<TFrmQVKLPickerBase *>(w)->btnCancel->click();
        });
        TKLTodoPickerArgs args;
        args.owner = owner;
        EXPECT_FALSE(ShowTodoPicker(args));
        EXPECT_EQ(seen, expected);
    }
}

// A number text filters by invoice number, "12a" by text; open invoices only
// by default; option 2 shows templates only; the open flag is stored.
TEST_F(PickerDialogsDbTest, InvoiceSearchFiltersByNumberOrText)
{
    {
        TFrmQVKLPickerInvoice dialog(nullptr);
        TKLInvoicePickerArgs args;
        args.searchText = QStringLiteral("2024017");
        dialog.Preset(args);
        dialog.Prepare();
        EXPECT_EQ(dialog.tvData()->FilterInvoiceNumber, QStringLiteral("2024017"));
        EXPECT_EQ(dialog.tvData()->FilterText, QString());
        EXPECT_EQ(rows(dialog.tvData()->Tree()), QStringList{kInvoiceOpen});
        EXPECT_EQ(dialog.lbCount->text(), QStringLiteral("Gefundene Rechnungen: 1"));

        dialog.edSearch->SetSearchtext(QStringLiteral("12a"));
        dialog.edSearch->OnButtonClick(dialog.edSearch);
        EXPECT_EQ(dialog.tvData()->FilterInvoiceNumber, QString());
        EXPECT_EQ(dialog.tvData()->FilterText, QStringLiteral("12a"));
        EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kInvoiceOpen, kInvoice12a}));

        // All invoices: the paid one too.
        dialog.edSearch->SetSearchtext(QString());
        dialog.chkbxNurOffene->click();
        EXPECT_EQ(dialog.tvData()->FilterState, klisfAll);
        EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kInvoiceOpen, kInvoicePaid, kInvoice12a}));
        // A client choice narrows.
        dialog.cbFilterClient->setClient_nr(kBeta);
        EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kInvoicePaid, kInvoice12a}));
    }
    EXPECT_FALSE(
        KLReadUserParam(KLPickerDialogSection(klpdInvoice), QStringLiteral("Filter_Open"), TVariant(true)).toBool());

    TFrmQVKLPickerInvoice dialog(nullptr);
    TKLInvoicePickerArgs args;
    args.options = 2;
    args.invoice_nr = kInvoiceTemplate;
    dialog.Preset(args);
    dialog.Prepare();
    EXPECT_FALSE(dialog.chkbxNurOffene->isChecked());   // the stored flag
    EXPECT_EQ(rows(dialog.tvData()->Tree()), QStringList{kInvoiceTemplate});
    EXPECT_EQ(dialog.tvData()->GetSelectedInvoice_Nr(), kInvoiceTemplate);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
}

// Invoice opener end to end: the preset row comes back on OK, Cancel gives false.
TEST_F(PickerDialogsDbTest, InvoiceOpenerReturnsTheChoiceOnOkOnly)
{
    whenModal([](QWidget *w) {
        QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);   // Ctrl+Enter chooses
        QApplication::sendEvent(w, &ctrlEnter);
    });
    TKLInvoicePickerArgs args;
    args.invoice_nr = kInvoice12a;
    ASSERT_TRUE(ShowInvoicePicker(args));
    EXPECT_EQ(args.invoice_nr, kInvoice12a);

    whenModal([](QWidget *w) {
        auto *dialog = static_cast<TFrmQVKLPickerInvoice *>(w);
        choose(dialog->tvData()->Tree(), kInvoiceOpen);
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(ShowInvoicePicker(args));
    EXPECT_EQ(args.invoice_nr, kInvoice12a);
}

// The contact list follows the client filter, the search button and the preset.
TEST_F(PickerDialogsDbTest, ContactListFollowsTheClientFilterAndSearch)
{
    TFrmQVKLPickerContact dialog(nullptr);
    TKLContactPickerArgs args;
    args.contact_nr = kBernd;
    dialog.Preset(args);
    dialog.Prepare();
    EXPECT_TRUE(dialog.cbFilterClient->isHidden());   // no client, no filter option
    EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kAnna, kBernd, kCarla}));
    EXPECT_EQ(dialog.mycontact_nr, kBernd);
    EXPECT_TRUE(dialog.btnOk->isEnabled());
    EXPECT_EQ(dialog.lbCount->text(), QStringLiteral("Gefundene Kontakte: 3"));

    dialog.edSearch->SetSearchtext(QStringLiteral("adl"));
    EXPECT_EQ(rows(dialog.tvData()->Tree()).size(), 3);   // typing alone reads nothing
    dialog.edSearch->OnButtonClick(dialog.edSearch);
    EXPECT_EQ(rows(dialog.tvData()->Tree()), sorted({kAnna, kCarla}));

    TFrmQVKLPickerContact filtered(nullptr);
    args = {};
    args.client_nr = kBeta;
    filtered.Preset(args);
    filtered.Prepare();
    EXPECT_FALSE(filtered.cbFilterClient->isHidden());
    EXPECT_FALSE(filtered.cbFilterClient->isEnabled());   // without the filter option
    EXPECT_EQ(filtered.cbFilterClient->client_nr(), kBeta);
    EXPECT_EQ(rows(filtered.tvData()->Tree()), sorted({kBernd, kCarla}));
}

// Ruling: a contact of client B chosen while A was passed in gives client B,
// through the opener and through the contact picker.
TEST_F(PickerDialogsDbTest, ContactChoiceBringsItsOwnClient)
{
    const auto chooseCarlaOfBeta = [](QWidget *w) {
        auto *dialog = dynamic_cast<TFrmQVKLPickerContact *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(rows(dialog->tvData()->Tree()), QStringList{kAnna});
        dialog->cbFilterClient->setClient_nr(kBeta);   // the user picks client B in the filter
        choose(dialog->tvData()->Tree(), kCarla);
        dialog->btnOk->click();
    };
    whenModal(chooseCarlaOfBeta);
    TKLContactPickerArgs args;
    args.client_nr = kAlpha;
    args.displayOptions = {doctFilterByClient};
    ASSERT_TRUE(ShowContactPicker(args));
    EXPECT_EQ(args.contact_nr, kCarla);
    EXPECT_EQ(args.client_nr, kBeta);

    TKLPickContact picker;
    picker.SetDisplayOptions({doctFilterByClient});
    picker.SetFilterClient_nr(kAlpha);
    picker.setClient_nr(kAlpha);
    int afterDialog = 0;
    picker.OnAfterSelectionDialog = [&](QObject *) { ++afterDialog; };
    whenModal(chooseCarlaOfBeta);
    picker.DoButtonClick();   // Anna would be the single hit of a search
    EXPECT_EQ(picker.contact_nr(), kCarla);
    EXPECT_EQ(picker.client_nr(), kBeta);
    EXPECT_EQ(afterDialog, 1);
}

// Odd search texts reach the trees as bound values: no SQL error, no row.
TEST_F(PickerDialogsDbTest, OddSearchTextsAreBound)
{
    TFrmQVKLPickerWorkgroup workgroups(nullptr);
    workgroups.Prepare();
    TFrmQVKLPickerInvoice invoices(nullptr);
    invoices.Prepare();
    for (const QString &text : {QStringLiteral("O'Hara"), QStringLiteral("100%"), QStringLiteral("a_b"),
                                QStringLiteral("{x}"), QString(10000, u'x'), QStringLiteral("Noten \U0001D11E")}) {
        SCOPED_TRACE(text.left(20).toStdString());
        workgroups.edSearch->SetSearchtext(text);
        EXPECT_NO_THROW(workgroups.Reread());
        EXPECT_TRUE(rows(workgroups.tvData()->Tree()).isEmpty());
        invoices.edSearch->SetSearchtext(text);
        EXPECT_NO_THROW(invoices.Reread());
        EXPECT_TRUE(rows(invoices.tvData()->Tree()).isEmpty());
    }
}

