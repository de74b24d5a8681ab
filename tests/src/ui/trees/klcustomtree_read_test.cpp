// The read cycle of the data-bound tree over an SQLite table of 250 rows.

#include "klcustomtree.h"

#include "dbparams.h"
#include "guidtext.h"
#include "kl_panels.h"
#include "kl_widgettest.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace kl;

namespace {

constexpr int kRows = 250;

// A tree of the table "items": key item_nr, columns name and amount.
class ItemsTree : public TqvKLCustomTree {
public:
    using TqvKLCustomTree::TqvKLCustomTree;

    bool Read(const QString &Guid_Nr) override { return RunReadCycle(Guid_Nr); }
    bool MasterKeySet() const override { return masterSet; }
    QString BuildSQL() override
    {
        ++sqlBuilt;
        return sql;
    }
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        AddColumn(QStringLiteral("Name"), 160, 10, -1, true);
        AddColumn(QStringLiteral("Betrag"), 80, 10, -1, true, Qt::AlignRight | Qt::AlignVCenter);
    }
    PVirtualNode AddNodeFromQuery(TKLADQuery &query) override
    {
        return AddNode(nullptr, query.Fields(0).AsString(), 0,
                       {query.Fields(1).AsString(), query.Fields(2).AsString()});
    }
    bool HasFilter() override { return !filterText.isEmpty(); }
    QString GetFilterTextSimple() override { return filterText; }
    bool ReadRunsQuery() override { return runsQuery; }
    void DoAfterReadRows(int count, bool aborted) override
    {
        rowsEnded.push_back({count, aborted, TotalCount()});
        if (withClosingRow)
            AddNode(nullptr, QStringLiteral("Summe"), 1, {QStringLiteral("Summe"), QString()});
    }

    // The read's closing step as the tree saw it.
    struct RowsEnded {
        int count;
        bool aborted;
        int nodes;
        bool operator==(const RowsEnded &) const = default;
    };

    QString sql = QStringLiteral("select item_nr, name, amount from items order by pos");
    bool masterSet = true;
    int sqlBuilt = 0;
    QString filterText;
    bool runsQuery = true;
    bool withClosingRow = false;
    std::vector<RowsEnded> rowsEnded;
};

QString itemKey(int i)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0'));
}

// One progress event as the tree reported it.
struct Progress {
    int position;
    int maxcount;
    TqvKLReadProgress state;
    bool operator==(const Progress &) const = default;
};

class CustomTreeRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("items.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("treeFill"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral(
                "create table items (item_nr varchar(38) primary key, pos integer, name varchar(50), amount integer)")));
            ASSERT_TRUE(db.transaction());
            ASSERT_TRUE(q.prepare(QStringLiteral("insert into items values (?, ?, ?, ?)")));
            for (int i = 1; i <= kRows; ++i) {
                q.addBindValue(itemKey(i));
                q.addBindValue(i);
                q.addBindValue(QStringLiteral("Posten %1").arg(i, 3, 10, QLatin1Char('0')));
                q.addBindValue(i * 10);
                ASSERT_TRUE(q.exec());
            }
            ASSERT_TRUE(db.commit());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("treeFill"));

        conn.SetName(QStringLiteral("adcTreeRead"));
        conn.SetParams(KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + file}));
        conn.SetCheckCreateRightsAfterConnect(false);
        conn.AfterConnect = [](TKLADConnection &) {};
        ASSERT_NO_THROW(conn.Open());
        previous = KLDBSetMainConnectionOverride(&conn);

        TKLCurrentUser user;
        user.userNr = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
        user.loginName = QStringLiteral("kladmin");
        KLSetCurrentUser(user);

        tree = std::make_unique<ItemsTree>(&form);
        tree->SetObjectname(QStringLiteral("Projekte"));
        tree->OnReadProgress = [this](QObject *, int position, int maxcount, bool &abortreading,
                                      TqvKLReadProgress state) {
            progress.push_back({position, maxcount, state});
            if (onProgress)
                onProgress(position, state, abortreading);
        };
        QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterRead, [this] {
            ++afterRead;
            readingAfterRead = tree->IsReading;
        });
        QObject::connect(tree.get(), &TqvKLCustomTree::OnBeforeRead, [this] {
            ++beforeRead;
            messageWhileReading = tree->EmptyListMessage();
        });
    }

    void TearDown() override
    {
        tree.reset();
        KLClearCurrentUser();
        KLDBSetMainConnectionOverride(previous);
        conn.Close();
    }

    // Posts an Escape key press to the tree, as a user's key would arrive.
    void postEscape()
    {
        QCoreApplication::postEvent(tree.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(tree.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    }

    QTemporaryDir dir;
    TKLADConnection conn;
    TKLADConnection *previous = nullptr;
    QWidget form;
    std::unique_ptr<ItemsTree> tree;
    std::vector<Progress> progress;
    std::function<void(int position, TqvKLReadProgress state, bool &abortreading)> onProgress;
    int afterRead = 0;
    int beforeRead = 0;
    bool readingAfterRead = true;
    QString messageWhileReading;
};

TEST_F(CustomTreeRead, ReadsEveryRowBetweenStartAndFinished)
{
    ASSERT_TRUE(tree->Read(QString()));

    EXPECT_EQ(tree->TotalCount(), kRows);
    EXPECT_EQ(tree->RootNodeCount(), kRows);
    ASSERT_EQ(progress.size(), size_t(kRows + 2));
    EXPECT_EQ(progress.front(), (Progress{0, 0, rpStart}));
    // the rows come straight from the server: their number is known at the end
    for (int i = 1; i <= kRows; ++i)
        ASSERT_EQ(progress[size_t(i)], (Progress{i, 0, rpProgress})) << "row " << i;
    EXPECT_EQ(progress.back(), (Progress{kRows, kRows, rpFinished}));
    EXPECT_EQ(beforeRead, 1);
    EXPECT_EQ(afterRead, 1);
    EXPECT_FALSE(readingAfterRead) << "OnAfterRead fires after the read has ended";
    EXPECT_FALSE(tree->IsReading);
    EXPECT_TRUE(tree->IsInitialized()) << "a read initialises the tree first";
    EXPECT_EQ(tree->SQL_data, tree->sql);

    // the rows in the order of the query, with key and column texts
    PVirtualNode first = tree->GetFirst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TqvKLCustomTree::NodeKey(first), itemKey(1));
    EXPECT_EQ(tree->NodeText(first, 0), QStringLiteral("Posten 001"));
    EXPECT_EQ(tree->NodeText(first, 1), QStringLiteral("10"));
    EXPECT_EQ(TqvKLCustomTree::NodeKey(tree->GetLast()), itemKey(kRows));
    EXPECT_EQ(tree->NodeText(tree->FindNode(itemKey(77).toLower()), 0), QStringLiteral("Posten 077"))
        << "keys are found ignoring case";
}

TEST_F(CustomTreeRead, EscapeDuringTheReadKeepsTheRowsUpToTheNextHundred)
{
    onProgress = [this](int position, TqvKLReadProgress state, bool &) {
        if (state == rpProgress && position == 50)
            postEscape();
    };
    ASSERT_TRUE(tree->Read(QString()));

    EXPECT_EQ(tree->TotalCount(), 100);
    EXPECT_EQ(TqvKLCustomTree::NodeKey(tree->GetLast()), itemKey(100));
    EXPECT_EQ(progress.back().state, rpFinished);
    EXPECT_EQ(afterRead, 1);
    EXPECT_FALSE(tree->IsReading);

    // the next read is not aborted by the old key press
    progress.clear();
    onProgress = nullptr;
    ASSERT_TRUE(tree->Read(QString()));
    EXPECT_EQ(tree->TotalCount(), kRows);
    EXPECT_EQ(afterRead, 2);
}

TEST_F(CustomTreeRead, DuringTheReadOnlyTheTreesOwnWindowLosesItsInput)
{
    QLineEdit own(&form);
    QLineEdit elsewhere;
    auto typeA = [](QWidget *target) {
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    };
    onProgress = [&](int position, TqvKLReadProgress state, bool &) {
        if (state == rpProgress && position == 50) {
            typeA(&own);
            typeA(&elsewhere);
        }
    };
    ASSERT_TRUE(tree->Read(QString()));
    QApplication::processEvents();
    EXPECT_EQ(tree->TotalCount(), kRows);
    EXPECT_EQ(elsewhere.text(), QStringLiteral("a")) << "another window keeps its input";
    EXPECT_TRUE(own.text().isEmpty()) << "the reading tree's window gets none";
}

// A window that is closed while one of its lists reads, and frees itself when
// closed, goes once the read has ended, never under the reading list.
TEST_F(CustomTreeRead, AWindowClosedWhileItsListReadsIsFreedAfterTheRead)
{
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ItemsTree> list = new ItemsTree(window);
    window->show();
    QApplication::processEvents();
    bool closing = false;
    list->OnReadProgress = [&](QObject *, int position, int, bool &, TqvKLReadProgress state) {
        if (state == rpProgress && position == 50 && !closing) {
            closing = true;
            // as the window's close button would, while the rows come in
            QTimer::singleShot(0, window, [window] { window->close(); });
        }
    };
    ASSERT_TRUE(list->Read(QString()));
    EXPECT_TRUE(closing);
    ASSERT_TRUE(list) << "the list was freed while it read";
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(list->TotalCount(), kRows);
    EXPECT_FALSE(list->IsReading);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "the closed window stays after the read";
    EXPECT_FALSE(list);
}

TEST_F(CustomTreeRead, AnEscapePressedBeforeTheReadDoesNotAbortIt)
{
    postEscape();
    ASSERT_TRUE(tree->Read(QString()));
    EXPECT_EQ(tree->TotalCount(), kRows);
}

TEST_F(CustomTreeRead, AHandlerThatAbortsEndsTheReadAfterItsRow)
{
    onProgress = [](int position, TqvKLReadProgress state, bool &abortreading) {
        if (state == rpProgress && position == 30)
            abortreading = true;
    };
    ASSERT_TRUE(tree->Read(QString()));
    EXPECT_EQ(tree->TotalCount(), 29);
    EXPECT_EQ(progress.back(), (Progress{30, 30, rpFinished}));
    EXPECT_EQ(afterRead, 1);
}

TEST_F(CustomTreeRead, WithoutACurrentUserNothingIsRead)
{
    KLClearCurrentUser();
    EXPECT_FALSE(tree->Read(QString()));
    EXPECT_EQ(tree->sqlBuilt, 0);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(beforeRead, 0);
    EXPECT_EQ(afterRead, 0);
    EXPECT_FALSE(tree->IsInitialized());
}

TEST_F(CustomTreeRead, WithoutMasterKeyTheTreeIsClearedAndNoQueryRuns)
{
    ASSERT_TRUE(tree->Read(QString()));
    ASSERT_EQ(tree->TotalCount(), kRows);
    tree->masterSet = false;
    progress.clear();
    EXPECT_TRUE(tree->Read(QString()));
    EXPECT_EQ(tree->TotalCount(), 0);
    EXPECT_EQ(tree->sqlBuilt, 1);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(afterRead, 2);

    tree->SetDisplayDataWithoutMaster(true);
    EXPECT_TRUE(tree->Read(QString()));
    EXPECT_EQ(tree->TotalCount(), kRows);
}

TEST_F(CustomTreeRead, AFailingQueryStillEndsTheReadAndReportsTheError)
{
    tree->sql = QStringLiteral("select item_nr, name, amount from no_such_table");
    EXPECT_ANY_THROW(tree->Read(QString()));
    EXPECT_FALSE(tree->IsReading);
    EXPECT_EQ(afterRead, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (Progress{0, 0, rpFinished}));
    EXPECT_EQ(tree->EmptyListMessage(), QStringLiteral("< Keine Projekte >"));
}

TEST_F(CustomTreeRead, ATreeThatOpensNoQueryEndsEmptyWithoutIt)
{
    ASSERT_TRUE(tree->Read(QString()));
    ASSERT_EQ(tree->TotalCount(), kRows);
    tree->runsQuery = false;
    tree->sql = QStringLiteral("select item_nr, name, amount from no_such_table");
    progress.clear();
    EXPECT_TRUE(tree->Read(QString())) << "the query is not opened, so it cannot fail";
    EXPECT_EQ(tree->TotalCount(), 0);
    EXPECT_EQ(tree->sqlBuilt, 2) << "the statement is still built and kept";
    EXPECT_EQ(tree->SQL_data, tree->sql);
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 0, rpStart}}));
    EXPECT_EQ(tree->rowsEnded.size(), 1u) << "only the first read took rows";
    EXPECT_EQ(afterRead, 2);
    EXPECT_FALSE(tree->IsReading);
    EXPECT_TRUE(tree->updatesEnabled());
}

TEST_F(CustomTreeRead, TheClosingRowsFollowTheRowsTakenAlsoAfterAnAbort)
{
    tree->withClosingRow = true;
    onProgress = [](int position, TqvKLReadProgress state, bool &abortreading) {
        if (state == rpProgress && position == 30)
            abortreading = true;
    };
    ASSERT_TRUE(tree->Read(QString()));
    onProgress = nullptr;
    ASSERT_TRUE(tree->Read(QString()));
    EXPECT_EQ(tree->rowsEnded, (std::vector<ItemsTree::RowsEnded>{{30, true, 29}, {kRows, false, kRows}}));
    EXPECT_EQ(tree->TotalCount(), kRows + 1);
    EXPECT_EQ(TqvKLCustomTree::NodeKey(tree->GetLast()), QStringLiteral("Summe"));

    // a failing query takes no rows, so nothing closes them
    tree->sql = QStringLiteral("select item_nr, name, amount from no_such_table");
    EXPECT_ANY_THROW(tree->Read(QString()));
    EXPECT_EQ(tree->rowsEnded.size(), 2u);
}

TEST_F(CustomTreeRead, TheGivenKeyIsFocusedAfterTheRead)
{
    ASSERT_TRUE(tree->Read(itemKey(120)));
    ASSERT_NE(tree->FocusedNode(), nullptr);
    EXPECT_EQ(TqvKLCustomTree::NodeKey(tree->FocusedNode()), itemKey(120));
    EXPECT_TRUE(tree->Selected(tree->FocusedNode()));

    // a read without a key keeps the selected row
    ASSERT_TRUE(tree->Read(QString()));
    ASSERT_NE(tree->FocusedNode(), nullptr);
    EXPECT_EQ(TqvKLCustomTree::NodeKey(tree->FocusedNode()), itemKey(120));
}

TEST_F(CustomTreeRead, TheEmptyListMessageFollowsReadingFilterAndObjectName)
{
    // while reading
    ASSERT_TRUE(tree->Read(QString()));
    EXPECT_EQ(messageWhileReading, QStringLiteral("Lese Projekte. Bitte warten ..."));

    struct Case {
        QString objectname;
        QString filter;
        bool filtered;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Projekte"), QStringLiteral("Offen"), true,
         QStringLiteral("< Keine Projekte im Filterbereich Offen >")},
        {QStringLiteral("Projekte"), QString(), false, QStringLiteral("< Keine Projekte >")},
        {QString(), QString(), false, QStringLiteral("< Keine Daten >")},
        {QString(), QStringLiteral("Heute"), true, QStringLiteral("< Keine Daten im Filterbereich Heute >")},
    };
    tree->sql = QStringLiteral("select item_nr, name, amount from items where 1 = 0");
    for (const Case &c : cases) {
        tree->SetObjectname(c.objectname);
        tree->filterText = c.filter;
        ASSERT_TRUE(tree->Read(QString()));
        EXPECT_EQ(tree->TotalCount(), 0);
        EXPECT_EQ(tree->EmptyListMessage(), c.expected);
    }
}

TEST_F(CustomTreeRead, AScreenshotOfAReadTree)
{
    form.resize(420, 300);
    tree->setGeometry(0, 0, 420, 300);
    form.show();
    ASSERT_TRUE(tree->Read(itemKey(3)));
    QApplication::processEvents();
    test::saveScreenshot(form, QStringLiteral("customtree_read"));

    ItemsTree empty(&form);
    empty.SetObjectname(QStringLiteral("Projekte"));
    empty.sql = QStringLiteral("select item_nr, name, amount from items where 1 = 0");
    empty.filterText = QStringLiteral("Offen");
    empty.setGeometry(0, 0, 420, 300);
    empty.show();
    ASSERT_TRUE(empty.Read(QString()));
    QApplication::processEvents();
    test::saveScreenshot(empty, QStringLiteral("customtree_empty"));
    EXPECT_EQ(empty.EmptyListMessage(), QStringLiteral("< Keine Projekte im Filterbereich Offen >"));
}

} // namespace

namespace {

TEST_F(CustomTreeRead, TheReadShowsTheCircleOrSuspendsPaintingAndTheWaitCursor)
{
    form.resize(300, 200);
    tree->setGeometry(0, 0, 300, 200);
    form.show();
    QApplication::processEvents();
    const int cursorLevel = WaitCursorLevel();

    struct Seen {
        bool circle;
        bool active;
        bool painting;
        int cursor;
    };
    std::vector<Seen> seen;
    onProgress = [&](int position, TqvKLReadProgress state, bool &) {
        if (state == rpProgress && position == 10)
            seen.push_back({tree->pgLoading->isVisible(), tree->pgLoading->Active(), tree->updatesEnabled(),
                            WaitCursorLevel()});
    };
    ASSERT_TRUE(tree->Read(QString()));
    tree->SetOption(klopShowProgressCircle, true);
    ASSERT_TRUE(tree->Read(QString()));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].circle);
    EXPECT_FALSE(seen[0].painting) << "without the circle painting is suspended";
    EXPECT_EQ(seen[0].cursor, cursorLevel + 1);
    EXPECT_TRUE(seen[1].circle);
    EXPECT_TRUE(seen[1].active);
    EXPECT_TRUE(seen[1].painting);
    EXPECT_EQ(seen[1].cursor, cursorLevel + 1);

    EXPECT_FALSE(tree->pgLoading->isVisible());
    EXPECT_FALSE(tree->pgLoading->Active());
    EXPECT_TRUE(tree->updatesEnabled());
    EXPECT_EQ(WaitCursorLevel(), cursorLevel);
}

} // namespace
