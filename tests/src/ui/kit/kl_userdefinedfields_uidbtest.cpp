// The user-defined fields panel on every test server: the caption list read
// from table userfields, showing, hiding and renaming fields through the
// panel's commands with and without the right, and the trees told about it.
#include "kl_userdefinedfields.h"

#include "kl_label.h"
#include "kl_testmaindb.h"
#include "kl_widgettest.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "userfieldcaptions.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// One call of the item-changed handler. Tests compare the number of calls as well as their
// content, since one action must not tell the trees twice.
struct Broadcast {
    TKLItemType itemtype;
    TKLItemChangedState state;
};

class UserdefinedFieldsDbTest : public test::FuncsDbTest {
protected:
    void SetUp() override
    {
        FuncsDbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base method, so it has to be checked
        // here. Otherwise the table would be created without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("userfields"), {"userfield_nr varchar(38) not null primary key",
                                                   "tablename varchar(40)", "fields varchar(2000)",
                                                   "lastchange DT"});
        TKLCurrentUser user;
        user.userNr = QStringLiteral("{6A1F0C3E-2B4D-4E5F-8A9B-0C1D2E3F4A5B}");
        KLSetCurrentUser(user);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        // Tests start with the right granted; those about a missing right withdraw it before they
        // build their panel.
        grantRight(true);
        // The handler captures the fixture, so it must not outlive the test.
        KLSetOnItemChanged([this](TKLItemType itemtype, const TKLItemChangedReceiver *, const QString &,
                                  const QString &, TKLItemChangedState &state) {
            broadcasts.push_back({itemtype, state});
        });
    }
    void TearDown() override
    {
        // The handler and the rights go before the base is torn down, so nothing reports into a
        // fixture that is about to be destroyed.
        KLClearOnItemChanged();
        KLClearUserRights();
        FuncsDbTest::TearDown();
    }

    // Loads a complete set of rights. The right counts as granted when its key is present,
    // although the value is 0; an empty set withdraws it.
    static void grantRight(bool granted)
    {
        QHash<QString, int> rights;
        if (granted)
            rights.insert(QString::fromUtf16(KLRightCreateUserdefinedFields), 0);
        KLLoadUserRights(rights);
    }
    void storeLines(const QString &table, const QStringList &lines)
    {
        // A failed assertion leaves only this helper, and the calling test goes on with its next
        // line. The assertion also requires the void return type.
        ASSERT_TRUE(KLSaveUserfields(lines, KLUserdefListKey(table), main));
    }
    // Reads the lines back through the storage functions and not from the panel, so a test sees
    // what was really saved.
    QStringList storedLines(const QString &table)
    {
        return KLUserfieldsSplit(KLGetUserfieldsText(KLUserdefListKey(table), main));
    }
    // A panel as an edit dialog places it, read as when its window is created.
    std::unique_ptr<TqvKLUserdefinedFields> panel(const QString &table, int fieldCount = 10)
    {
        auto p = std::make_unique<TqvKLUserdefinedFields>();
        p->SetTablename(table);
        p->SetFieldCount(fieldCount);
        p->resize(260, 300);
        // Showing the panel makes it read its captions, so a test has to store its lines and set
        // the rights before it calls this helper.
        p->show();
        return p;
    }
    // Rebuilds the form of the stored lines, with the underscore in front of a hidden field. A
    // plain A in an expected list therefore also states that the field is shown.
    static QStringList captions(TqvKLUserdefinedFields &p, int count)
    {
        QStringList list;
        for (int n = 1; n <= count; ++n)
            list << (p.FieldShown(n) ? QString() : QStringLiteral("_")) + p.FieldLabel(n)->text();
        return list;
    }

    std::vector<Broadcast> broadcasts;
};

// One visible caption, one hidden caption with a further underscore inside, and one visible
// caption with an inner underscore. Only an underscore in front hides a field.
const QStringList kAcceptanceLines{QStringLiteral("Kostenstelle"), QStringLiteral("_Projekt_Nr"),
                                   QStringLiteral("Ref_Code")};

} // namespace

TEST_F(UserdefinedFieldsDbTest, StoredLinesShowTheirFieldsWithTheCaptionsAsWritten)
{
    storeLines(QStringLiteral("clients"), kAcceptanceLines);
    auto p = panel(QStringLiteral("clients"));
    EXPECT_TRUE(p->FieldShown(1));
    EXPECT_EQ(p->FieldLabel(1)->text(), QStringLiteral("Kostenstelle"));
    EXPECT_FALSE(p->FieldShown(2));
    EXPECT_EQ(p->FieldLabel(2)->text(), QStringLiteral("Projekt_Nr")) << "only the leading marker goes";
    EXPECT_TRUE(p->FieldShown(3));
    EXPECT_EQ(p->FieldLabel(3)->text(), QStringLiteral("Ref_Code"));
    // Just three lines are stored. A field without a line is hidden and carries the default
    // caption with its number.
    EXPECT_FALSE(p->FieldShown(4));
    EXPECT_EQ(p->FieldLabel(4)->text(), QStringLiteral("Benutzerfeld 4"));
    EXPECT_TRUE(p->lbUserDefMessage->isHidden());
    // Both menus have one action per field, so the action at index 1 belongs to field 2. The check
    // mark follows the visibility of the field.
    ASSERT_EQ(p->miUserDefShow->actions().size(), 10);
    EXPECT_EQ(p->miUserDefShow->actions().at(1)->text(), QStringLiteral("Projekt_Nr"));
    EXPECT_FALSE(p->miUserDefShow->actions().at(1)->isChecked());
    EXPECT_TRUE(p->miUserDefShow->actions().at(2)->isChecked());
    EXPECT_EQ(p->miUserDefRename->actions().at(9)->text(), QStringLiteral("Benutzerfeld 10"));
    test::saveScreenshot(*p, QStringLiteral("userdefinedfields_clients"));
}

TEST_F(UserdefinedFieldsDbTest, HidingAFieldStoresAllLinesAndTellsTheClientTreesOnce)
{
    storeLines(QStringLiteral("clients"), kAcceptanceLines);
    auto p = panel(QStringLiteral("clients"));
    // Triggers the menu command of field 1, which takes the whole way from the menu through the
    // panel to the table.
    p->miUserDefShow->actions().at(0)->trigger();

    // The change of one field writes the complete list: the three stored lines, the first now with
    // its marker, and seven hidden default captions for the fields 4 to 10.
    QStringList expected{QStringLiteral("_Kostenstelle"), QStringLiteral("_Projekt_Nr"), QStringLiteral("Ref_Code")};
    for (int n = 4; n <= 10; ++n)
        expected << QStringLiteral("_Benutzerfeld %1").arg(n);
    EXPECT_EQ(storedLines(QStringLiteral("clients")), expected);
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].itemtype, klitClient);
    EXPECT_EQ(broadcasts[0].state, klicsUpdateColumnHeaderUserdefs);
    EXPECT_FALSE(p->FieldShown(1));

    // Storing the same list again tells nobody.
    p->WriteUserdefFields();
    EXPECT_EQ(broadcasts.size(), 1u);
}

TEST_F(UserdefinedFieldsDbTest, WithoutTheRightTheMenuStaysClosedAndNothingIsStored)
{
    storeLines(QStringLiteral("clients"), kAcceptanceLines);
    grantRight(false);
    auto p = panel(QStringLiteral("clients"));
    EXPECT_FALSE(p->OpenUserdefMenu(p->mapToGlobal(QPoint(5, 5))));
    EXPECT_FALSE(p->pmUserDef->isVisible());
    // The label is hidden directly, past the commands of the panel, and then a write is tried.
    // Zero statements and unchanged lines show that the missing right stops it before the database
    // is reached.
    p->FieldLabel(1)->hide();
    const int sent = statementsOf([&] { p->WriteUserdefFields(); });
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(storedLines(QStringLiteral("clients")), kAcceptanceLines);
    EXPECT_TRUE(broadcasts.empty());
    EXPECT_TRUE(notifier->messages.isEmpty()) << "missing rights show no message";
}

TEST_F(UserdefinedFieldsDbTest, WithTheRightTheMenuOpensAfterReadingAgain)
{
    storeLines(QStringLiteral("clients"), kAcceptanceLines);
    auto p = panel(QStringLiteral("clients"));
    // The lines change behind the back of the open panel. Field 2 was read as hidden and loses its
    // marker here, so it can be shown below only if opening the menu reads the table anew.
    storeLines(QStringLiteral("clients"), {QStringLiteral("Kostenstelle"), QStringLiteral("Projekt_Nr")});
    EXPECT_TRUE(p->OpenUserdefMenu(p->mapToGlobal(QPoint(5, 5))));
    EXPECT_TRUE(p->FieldShown(2)) << "the list was read again";
    p->pmUserDef->hide();
}

TEST_F(UserdefinedFieldsDbTest, WithoutARowTheHintShowsOnlyToUsersWithTheRight)
{
    // No line is stored for projects in either pass. The text of the hint is the same with and
    // without the right; only its visibility differs. A new panel is built each time so that it
    // starts under the right just set.
    for (bool granted : {true, false}) {
        grantRight(granted);
        auto p = panel(QStringLiteral("projects"));
        EXPECT_EQ(p->lbUserDefMessage->isHidden(), !granted) << granted;
        EXPECT_EQ(p->lbUserDefMessage->text(),
                  QStringLiteral("Bitte drücken Sie <hier> die rechte Maustaste um benutzerdefinierte Felder hinzuzufügen."));
        for (int n = 1; n <= 10; ++n)
            EXPECT_FALSE(p->FieldShown(n)) << n;
        if (granted)
            test::saveScreenshot(*p, QStringLiteral("userdefinedfields_hint"));
    }
}

TEST_F(UserdefinedFieldsDbTest, HidingTheLastVisibleFieldShowsTheHintAgain)
{
    // Field 1 is the only visible one, so hiding it leaves the panel empty and brings back the
    // hint.
    storeLines(QStringLiteral("contacts"), {QStringLiteral("Geburtstag")});
    auto p = panel(QStringLiteral("contacts"));
    EXPECT_TRUE(p->lbUserDefMessage->isHidden());
    p->ToggleField(1, false);
    EXPECT_FALSE(p->lbUserDefMessage->isHidden());
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].itemtype, klitContact);
}

TEST_F(UserdefinedFieldsDbTest, SwitchingOnADefaultCaptionAsksForANameFirst)
{
    storeLines(QStringLiteral("todos"), {QStringLiteral("Ticket")});
    auto p = panel(QStringLiteral("todos"), 5);
    // The answer is queued before the toggle, because the question is asked and answered within
    // that call.
    notifier->textEntries = {QStringLiteral("Kundennummer")};
    p->ToggleField(4, true);
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries.at(0).caption, QStringLiteral("Feld 4 umbenennen"));
    EXPECT_EQ(notifier->textQueries.at(0).label, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(notifier->startTexts.at(0), QStringLiteral("Benutzerfeld 4"));
    // The entered name is stored without the marker, so naming the field also shows it. With a
    // field count of 5 the list has five lines, and the gaps are filled with hidden default
    // captions.
    EXPECT_EQ(storedLines(QStringLiteral("todos")),
              (QStringList{QStringLiteral("Ticket"), QStringLiteral("_Benutzerfeld 2"), QStringLiteral("_Benutzerfeld 3"),
                           QStringLiteral("Kundennummer"), QStringLiteral("_Benutzerfeld 5")}));
    EXPECT_TRUE(p->FieldShown(4));
    // Naming and showing the field together reach the trees as one message.
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].itemtype, klitTodo);
}

TEST_F(UserdefinedFieldsDbTest, RenamingToBlankOrCancelKeepsTheCaptionButStoresTheList)
{
    storeLines(QStringLiteral("invoices"), {QStringLiteral("Bestellnummer"), QStringLiteral("_Lieferschein")});
    auto p = panel(QStringLiteral("invoices"));
    // Only one answer is queued, three blanks for field 1. The question for field 2 finds none,
    // which counts as cancelled.
    notifier->textEntries = {QStringLiteral("   ")};
    p->RenameField(1);
    p->RenameField(2); // cancelled
    EXPECT_EQ(p->FieldLabel(1)->text(), QStringLiteral("Bestellnummer"));
    EXPECT_TRUE(p->FieldShown(1));
    EXPECT_FALSE(p->FieldShown(2));
    // Two lines were stored at the start; ten now show that the list was written out for all
    // fields.
    EXPECT_EQ(storedLines(QStringLiteral("invoices")).size(), 10) << "stored although nothing was renamed";
    EXPECT_TRUE(broadcasts.empty()) << "invoices have no tree columns to refresh";
}

TEST_F(UserdefinedFieldsDbTest, ValuesGoToTheEditsAndNeverWriteTheCaptions)
{
    // Seven lines meet a panel of five fields, so the last two have no field to go to.
    storeLines(QStringLiteral("projectitems"),
               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                QStringLiteral("E"), QStringLiteral("F lines beyond the count"), QStringLiteral("G")});
    auto p = panel(QStringLiteral("projectitems"), 5);
    QStringList changed;
    QObject::connect(p.get(), &TqvKLUserdefinedFields::OnFieldValueChanged,
                     [&changed](QObject *sender) { changed << sender->objectName(); });
    const int sent = statementsOf([&] {
        p->SetUserFieldValue(2, QStringLiteral("Wert 2"));
        // A number beyond the fields is ignored: it sends no signal and reaches no edit, as the
        // single entry in the list of changes shows.
        p->SetUserFieldValue(11, QStringLiteral("ignoriert"));
    });
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(p->GetUserFieldValue(2), QStringLiteral("Wert 2"));
    EXPECT_TRUE(p->GetUserFieldValue(6).isEmpty()) << "no edit beyond the field count";
    EXPECT_EQ(p->GetUserFieldControl(6), nullptr);
    EXPECT_EQ(changed, QStringList{QStringLiteral("edUserdef2")});
    EXPECT_EQ(captions(*p, 5),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E")}));
    p->WriteUserdefFields();
    EXPECT_EQ(storedLines(QStringLiteral("projectitems")).size(), 5) << "lines beyond the count are dropped";
    // The five captions are unchanged, but the stored list shrank from seven lines to five, and
    // that counts as a change for the trees.
    EXPECT_EQ(broadcasts.size(), 1u);

    p->SetReadOnly(true);
    EXPECT_TRUE(p->GetUserFieldControl(1)->isReadOnly());
    // Read-only is not the same as disabled: the edit stays enabled, so its text can still be
    // selected and copied.
    EXPECT_TRUE(p->GetUserFieldControl(1)->isEnabled());
}
