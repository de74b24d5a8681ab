// The SQL-filled combo box: its selection rules as tables, and the combo box
// over an SQLite database in a temporary file.

#include "kl_sqlcombobox.h"

#include "dbexec.h"
#include "kl_combowidth.h"
#include "dbparams.h"
#include "kl_iconlists.h"
#include "kl_testsupport.h"
#include "kl_widgettest.h"
#include "kladconnection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

QString key(int i) { return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')); }

QList<TGUIDRec> entries(std::initializer_list<const char *> keys)
{
    QList<TGUIDRec> result;
    for (const char *k : keys)
        result.append({QString::fromUtf8(k), QString::fromUtf8(k), -1});
    return result;
}

} // namespace

// ---- the rules without a widget

TEST(SQLComboRules, IndexForKey)
{
    const QString empty = QStringLiteral("< keine >");
    const QString emptyGuid = QStringLiteral("E");
    const QList<TGUIDRec> withEmpty = entries({"E", "a", "b", "a"});
    const QList<TGUIDRec> plain = entries({"a", "b"});
    const struct {
        const char *what;
        const QList<TGUIDRec> &list;
        const char *key;
        bool inResult;
        const char *emptyText;
        bool minusOne;
        std::optional<int> index;
    } cases[] = {
        {"a key of the result selects its entry", plain, "b", true, "", false, 1},
        {"two rows with one key: the later", withEmpty, "a", true, "< keine >", false, 3},
        {"unknown key: the first entry", plain, "x", false, "", false, 0},
        {"unknown key with minus one: nothing", plain, "x", false, "", true, -1},
        {"empty key with an empty entry: the empty entry", withEmpty, "", false, "< keine >", false, 0},
        {"empty entry's key: the empty entry", withEmpty, "E", true, "< keine >", false, 0},
        {"empty entry's key with minus one: nothing", withEmpty, "E", true, "< keine >", true, -1},
        {"found only without case: the shown entry stays", plain, "A", true, "", false, std::nullopt},
        {"no empty entry: its key is an ordinary unknown key", plain, "E", false, "", false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLSQLComboIndexForKey(c.list, QString::fromUtf8(c.key), c.inResult, QString::fromUtf8(c.emptyText),
                                        emptyGuid, c.minusOne),
                  c.index)
            << c.what;
    Q_UNUSED(empty);
}

TEST(SQLComboRules, RowImages)
{
    // The icon column wins; renumbering counts from the offset; else none.
    int counter = -1;
    EXPECT_EQ(KLSQLComboRowImage(7, true, counter), 7);
    EXPECT_EQ(counter, -1);
    EXPECT_EQ(KLSQLComboRowImage(std::nullopt, true, counter), 0);
    EXPECT_EQ(KLSQLComboRowImage(std::nullopt, true, counter), 1);
    EXPECT_EQ(KLSQLComboRowImage(std::nullopt, true, counter), 2);
    counter = 4;
    EXPECT_EQ(KLSQLComboRowImage(std::nullopt, true, counter), 5);
    EXPECT_EQ(KLSQLComboRowImage(std::nullopt, false, counter), -1);
    EXPECT_EQ(counter, 5);
}

TEST(SQLComboRules, IndexAfterOpen)
{
    const struct {
        const char *what;
        const char *guid;
        const char *emptyText;
        TComboBoxExStyle style;
        int before, matched, index;
    } cases[] = {
        {"no key, empty entry, list: the empty entry", "", "< keine >", csExDropDownList, 3, -1, 0},
        {"no key, empty entry, editable: the position before", "", "< keine >", csExDropDown, 3, -1, 3},
        {"a key: the position before wins over the match", "k", "< keine >", csExDropDownList, 2, 5, 2},
        {"a key, nothing before: the match", "k", "", csExDropDownList, -1, 5, 5},
        {"nothing at all", "", "", csExDropDownList, -1, -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLSQLComboIndexAfterOpen(QString::fromUtf8(c.guid), QString::fromUtf8(c.emptyText), c.style,
                                           c.before, c.matched),
                  c.index)
            << c.what;
}

// ---- the combo box on a database

class SQLComboBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn.SetName(QStringLiteral("adcSqlCombo"));
        conn.SetParams(KLDBParamText(
            {QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + dir.filePath(QStringLiteral("c.db"))}));
        conn.SetCheckCreateRightsAfterConnect(false);
        conn.AfterConnect = [](TKLADConnection &) {};
        ASSERT_NO_THROW(conn.Open());
        previous = KLDBSetMainConnectionOverride(&conn);
        exec(QStringLiteral("create table groups_ (group_nr varchar(38) primary key, pos integer, "
                            "name varchar(50), icon integer)"));
        const char *names[] = {"Müller & Söhne", "A##B", "Zweite", "Dritte"};
        for (int i = 0; i < 4; ++i)
            exec(QStringLiteral("insert into groups_ values (?, ?, ?, ?)"),
                 {key(i + 1), i + 1, QString::fromUtf8(names[i]), 10 + i});
    }

    void TearDown() override
    {
        combo.reset();
        KLDBSetMainConnectionOverride(previous);
        conn.Close();
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        try {
            KLDBExecSQLParamsAdc(&conn, sql, values);
        } catch (const std::exception &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.what();
        }
    }

    TqvKLSQLComboBox &make(const QString &columns = QStringLiteral("group_nr, name"))
    {
        combo = std::make_unique<TqvKLSQLComboBox>();
        combo->SetSQL({QStringLiteral("select ") + columns, QStringLiteral("from groups_ order by pos")});
        combo->SetDisplayFieldname(QStringLiteral("name"));
        combo->SetKeyFieldname(QStringLiteral("group_nr"));
        return *combo;
    }

    QStringList shown() const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    QTemporaryDir dir;
    TKLADConnection conn;
    TKLADConnection *previous = nullptr;
    std::unique_ptr<TqvKLSQLComboBox> combo;
};

TEST_F(SQLComboBox, ListsTheDataTextsUnchanged)
{
    TqvKLSQLComboBox &c = make();
    c.Open();
    EXPECT_TRUE(c.Active());
    EXPECT_EQ(shown(), (QStringList{QString::fromUtf8("Müller & Söhne"), QStringLiteral("A##B"),
                                    QStringLiteral("Zweite"), QStringLiteral("Dritte")}));
    EXPECT_EQ(c.Entries().at(0).GUID_NR, key(1));
    c.SetGUID_Nr(key(1));
    c.resize(220, c.sizeHint().height());
    test::saveScreenshot(c, QStringLiteral("sqlcombobox_texts"));
}

TEST_F(SQLComboBox, EmptyEntryOfAListIsSelectedWithoutChange)
{
    TqvKLSQLComboBox &c = make();
    c.SetStyle(csExDropDownList);
    c.SetEmptyText(QStringLiteral("< keine >"));
    int changes = 0;
    QObject::connect(&c, &TqvKLSQLComboBoxCustom::OnChange, [&changes] { ++changes; });
    c.Open();
    EXPECT_EQ(c.currentIndex(), 0);
    EXPECT_EQ(c.currentText(), QStringLiteral("< keine >"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(c.count(), 5);
}

TEST_F(SQLComboBox, UnknownKeySelectsFirstOrNothingAndIsKept)
{
    const QString unknown = key(99);
    for (bool minusOne : {false, true}) {
        TqvKLSQLComboBox &c = make();
        c.SetStyle(csExDropDownList);
        c.SetEmptyUseMinusOneWhenEmpty(minusOne);
        c.Open();
        c.SetGUID_Nr(key(3));
        ASSERT_EQ(c.currentIndex(), 2);
        c.SetGUID_Nr(unknown);
        EXPECT_EQ(c.currentIndex(), minusOne ? -1 : 0) << minusOne;
        EXPECT_EQ(c.GUID_Nr(), unknown) << minusOne;
    }
}

TEST_F(SQLComboBox, SelectingAKeyOpensAClosedCombo)
{
    TqvKLSQLComboBox &c = make();
    c.SetGUID_Nr(key(2));
    EXPECT_TRUE(c.Active());
    EXPECT_EQ(c.currentText(), QStringLiteral("A##B"));
}

TEST_F(SQLComboBox, IconColumnSetsEachImage)
{
    TqvKLSQLComboBox &c = make(QStringLiteral("group_nr, name, icon"));
    c.SetRenumberImageindex(true);   // the column wins
    c.SetImages(GetGuiIconList(false));
    c.Open();
    ASSERT_EQ(c.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.Entries().at(i).ImageIndex, 10 + i) << i;
        EXPECT_FALSE(c.itemIcon(i).isNull()) << i;
    }
    c.SetGUID_Nr(key(1));
    c.resize(220, c.sizeHint().height());
    test::saveScreenshot(c, QStringLiteral("sqlcombobox_icons"));
}

TEST_F(SQLComboBox, RenumberingCountsRowsFromTheOffset)
{
    TqvKLSQLComboBox &c = make();
    c.SetEmptyText(QStringLiteral("< keine >"));
    c.SetEmptyIconIndex(7);
    c.SetRenumberImageindex(true);
    c.Open();
    QList<int> images;
    for (const TGUIDRec &rec : c.Entries())
        images << rec.ImageIndex;
    EXPECT_EQ(images, (QList<int>{7, 0, 1, 2, 3}));
}

TEST_F(SQLComboBox, TwoRowsWithOneKeySelectTheLater)
{
    exec(QStringLiteral("insert into groups_ values (?, ?, ?, ?)"), {key(5), 5, QStringLiteral("Doppel 1"), 0});
    TqvKLSQLComboBox &c = make();
    c.SetSQL({QStringLiteral("select group_nr, name from groups_ union all "
                             "select group_nr, 'Doppel 2' from groups_ where pos = 5 order by 2")});
    c.Open();
    c.SetGUID_Nr(key(5));
    EXPECT_EQ(c.currentText(), QStringLiteral("Doppel 2"));
}

TEST_F(SQLComboBox, RereadKeepsTheRowWhereverItMoved)
{
    TqvKLSQLComboBox &c = make();
    c.Open();
    c.SetGUID_Nr(key(2));
    ASSERT_EQ(c.currentIndex(), 1);
    exec(QStringLiteral("update groups_ set pos = 10 where group_nr = ?"), {key(2)});
    exec(QStringLiteral("insert into groups_ values (?, 0, 'Neu', 0)"), {key(6)});
    c.Reread();
    EXPECT_EQ(c.currentIndex(), 4);
    EXPECT_EQ(c.currentText(), QStringLiteral("A##B"));
    EXPECT_EQ(c.GUID_Nr(), key(2));
}

TEST_F(SQLComboBox, ReopeningWithNewSqlKeepsThePosition)
{
    TqvKLSQLComboBox &c = make();
    c.Open();
    c.SetGUID_Nr(key(3));
    c.Open(QStringLiteral("select group_nr, name from groups_ order by pos desc"));
    EXPECT_EQ(c.currentIndex(), 2);
    EXPECT_EQ(c.currentText(), QStringLiteral("A##B"));
}

TEST_F(SQLComboBox, ValuesReachTheQueryAsBoundParameters)
{
    TqvKLSQLComboBox &c = make();
    c.SetSQL({QStringLiteral("select group_nr, name from groups_ where name <> :skip order by pos")});
    c.SetParams({{QStringLiteral(":skip"), QStringLiteral("x' or '1'='1")}});
    c.Open();
    EXPECT_EQ(c.count(), 4);
    c.SetParams({{QStringLiteral(":skip"), QString::fromUtf8("Müller & Söhne")}});
    c.Reread();
    EXPECT_EQ(c.itemText(0), QStringLiteral("A##B"));
}

TEST_F(SQLComboBox, UserPickSetsTheKeyAndFiresChange)
{
    TqvKLSQLComboBox &c = make();
    c.SetStyle(csExDropDownList);
    c.Open();
    int changes = 0;
    QObject::connect(&c, &TqvKLSQLComboBoxCustom::OnChange, [&changes] { ++changes; });
    QString hintKey;
    c.OnGetHinttext = [&hintKey](QObject *, TKLADQuery &ads, QString &text) {
        hintKey = ads.FieldByName(QStringLiteral("group_nr")).AsString();
        text = QStringLiteral("Gruppe ") + ads.FieldByName(QStringLiteral("name")).AsString();
    };
    c.setCurrentIndex(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c.GUID_Nr(), key(4));
    EXPECT_EQ(hintKey, key(4));
    EXPECT_EQ(c.toolTip(), QStringLiteral("Gruppe Dritte"));
}

TEST_F(SQLComboBox, DisplayTextEventRewritesEntries)
{
    TqvKLSQLComboBox &c = make(QStringLiteral("group_nr, name, pos"));
    c.OnGetDisplaytext = [](QObject *, TKLADQuery &ads, QString &text) {
        text = ads.FieldByName(QStringLiteral("pos")).AsString() + QStringLiteral(". ") + text;
    };
    c.Open();
    EXPECT_EQ(c.itemText(2), QStringLiteral("3. Zweite"));
}

TEST_F(SQLComboBox, DatabaseErrorIsShownAndLeavesTheComboInactive)
{
    auto notifier = std::make_shared<test::RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    TqvKLSQLComboBox &c = make();
    c.SetSQL({QStringLiteral("select group_nr, name from missing_table")});
    EXPECT_ANY_THROW(c.Open());
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.count(), 0);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Datenbankfehler"));
    // A later open of a good query works: the guard of the failed one is gone.
    c.SetSQL({QStringLiteral("select group_nr, name from groups_")});
    c.Open();
    EXPECT_TRUE(c.Active());
    EXPECT_EQ(c.count(), 4);
}

TEST_F(SQLComboBox, NothingWithoutConnectionOrSql)
{
    TqvKLSQLComboBox &c = make();
    c.SetSQL({});
    c.Open();
    EXPECT_FALSE(c.Active());
    conn.Close();
    c.SetSQL({QStringLiteral("select group_nr, name from groups_")});
    c.Open();
    c.SetGUID_Nr(key(1));
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.count(), 0);
}

TEST(ComboWidthRules, DropDownWidensOnlyBeyondTheControl)
{
    const struct {
        int text, image, control, width;
    } cases[] = {{100, 16, 80, 132}, {100, 0, 80, 116}, {100, 0, 116, 0}, {50, 16, 200, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(KLComboDropDownWidth(c.text, c.image, c.control), c.width) << c.text << "/" << c.control;
}

TEST_F(SQLComboBox, AutoWidthWidensTheListToTheWidestEntry)
{
    exec(QStringLiteral("insert into groups_ values (?, 9, ?, 0)"),
         {key(9), QStringLiteral("Eine sehr lange Bezeichnung einer Preisgruppe")});
    TqvKLSQLComboBox &c = make();
    c.resize(80, c.sizeHint().height());
    c.SetAutoWidth(true);
    c.Open();
    const int widest = c.view()->fontMetrics().horizontalAdvance(
        QStringLiteral("Eine sehr lange Bezeichnung einer Preisgruppe"));
    EXPECT_EQ(c.view()->minimumWidth(), widest + 16);
}
