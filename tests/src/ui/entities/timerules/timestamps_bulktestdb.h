#pragma once
// The database of timestamps_testdb.h for the bulk changes of the time-entry
// list, on every test server: the open project "Beta", the closed project
// "Zu" in state 2, a task on "Alpha", totals of 1000 minutes (500 on each
// assignment of Anna and Bernd to Alpha and Beta), Anna's rights to see every
// entry and to edit and delete her own, the list of every entry read as the
// tree reads it, and the bulk change over chosen entries.

#include "timestamps_testdb.h"

#include "timestampsbulk.h"

#include "klcurrentuser.h"
#include "modelsql.h"
#include "projecttotals.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timestampops.h"

namespace kl::test {

inline const QString kBeta = QStringLiteral("{73000000-0000-4000-8000-000000000003}");
inline const QString kClosed = QStringLiteral("{73000000-0000-4000-8000-000000000004}");
inline const QString kTask = QStringLiteral("{76000000-0000-4000-8000-000000000001}");
inline const QString kArchive = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
inline const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// A progress window that remembers that it was made and with which caption.
class SeenProgress : public TKLHeadlessProgressWindow {
public:
    explicit SeenProgress(QStringList &seen) : m_seen(seen) {}
    ~SeenProgress() override { m_seen << caption_; }

private:
    QStringList &m_seen;
};

class TimestampsBulkDbTest : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, ?, 2, 15, 100, 0, 0, :utcnow)");
        exec(projects, {kBeta, kBeta, kKunde, QStringLiteral("Beta"), 0});
        exec(projects, {kClosed, kClosed, kKunde, QStringLiteral("Zu"), 2});
        exec(QStringLiteral("update projects set minutesneeded = 1000"));
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, text, minutesneeded, istemplate) "
                            "values (?, ?, ?, 'Konzept', 1000, 0)"),
             {kTask, kAlpha, kAnna});
        // project assignments are on: Anna and Bernd work on Alpha and Beta
        int n = 0;
        for (const QString &p : {kAlpha, kBeta})
            for (const QString &u : {kAnna, kBernd})
                exec(QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, minutesneeded) "
                                    "values (?, ?, ?, 500)"),
                     {QStringLiteral("{79000000-0000-4000-8000-00000000000%1}").arg(++n), p, u});
        grant({});
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TimestampsDbTest::TearDown();
    }

    // Anna's rights: see every entry ("Alle Zeiten des Unternehmens sehen"),
    // edit and delete her own entries, and the extra ones.
    void grant(const QStringList &extra)
    {
        QHash<QString, int> rights{{QString::fromUtf16(KLRightEditTimestamp), 1},
                                   {QString::fromUtf16(KLRightDeleteTimestamp), 1},
                                   {QStringLiteral("{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"), 1}};
        for (const QString &r : extra)
            rights.insert(r, 1);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(rights);
    }

    // Every live entry of every user, read as the list reads them.
    void readList()
    {
        TKLTimestampsFilter f;
        f.FilterDate = klfdDateAll;
        f.FilterUser_Nr = kAnna + u';' + kBernd;
        TKLTimestampsSession session = KLCurrentTimestampsSession();
        session.seesOthersTimes = true;
        list = TKLTimestampsList();
        KLFillTimestampList(list, KLReadTimestamps(KLBuildTimestampsSQL(f, session)), f, session);
    }

    std::unique_ptr<TKLTimestampsBulk> bulkOf(const QStringList &keys, int focusedOf = 0)
    {
        readList();
        std::vector<int> selected;
        for (const QString &k : keys) {
            const int row = list.nodes.findByNr(k);
            EXPECT_GE(row, 0) << k.toStdString();
            selected.push_back(row);
        }
        const int focused = keys.isEmpty() ? -1 : list.nodes.findByNr(keys.at(focusedOf));
        auto bulk = std::make_unique<TKLTimestampsBulk>(list.nodes, selected, focused);
        bulk->ProgressFactory = [this] { return std::make_unique<SeenProgress>(progressSeen); };
        return bulk;
    }

    // Entries 10 and on: Anna's, on Alpha, 10 minutes each in the first days of March.
    QStringList addEntries(int count)
    {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            addEntry(10 + i, kAnna, kAlpha, localAt(2024, 3, 1 + i % 10, 7 + i / 10, 0), 10,
                     QStringLiteral("Eintrag %1").arg(10 + i));
            keys << entry(10 + i);
        }
        return keys;
    }

    // The first column of the first row; the statement's one "?" is the key.
    QString value(QString sql, const QVariantList &params)
    {
        sql.replace(u'?', QStringLiteral(":k"));
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), params.value(0)}}, false, main);
        return q->IsEmpty() ? QString() : q->Fields(0).AsString();
    }
    int minutesOfProject(const QString &p)
    {
        return value(QStringLiteral("select minutesneeded from projects where project_nr = ?"), {p}).toInt();
    }
    int minutesOfTask() { return value(QStringLiteral("select minutesneeded from todo where todo_nr = ?"), {kTask}).toInt(); }
    QString projectOf(const QString &e)
    {
        return value(QStringLiteral("select project_nr from times where times_nr = ?"), {e}).toUpper();
    }
    bool live(const QString &e)
    {
        return value(QStringLiteral("select count(*) from times where times_nr = ? and storniert is null"), {e})
               == QStringLiteral("1");
    }
    int entriesOf(const QString &user)
    {
        return value(QStringLiteral("select count(*) from times where user_nr = ? and storniert is null"), {user})
            .toInt();
    }
    QString joinedTexts() const { return notifier->texts().join(u'\n'); }

    TKLTimestampsList list;
    QStringList progressSeen;
};

} // namespace kl::test
