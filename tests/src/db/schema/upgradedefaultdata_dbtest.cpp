// The default rows of the upgrade after a killed run: each level that writes
// default rows is run from a database upgraded to the level before, killed
// before one of its writes of default rows (or after the last), and run
// again; it must end with the schema and the rows of a clean upgrade. The
// kill: from that statement on nothing more reaches the server and nothing is
// committed, then the connection is closed, as a killed program leaves it.
// The kill points are every statement's first and last write (the states a
// killed run leaves of what it writes: none of it, all but one), or, with
// KL_KILL_SWEEP=every, every write. On SQLite and PostgreSQL, the servers
// whose levels run in one transaction and statement by statement.

#include "patchsteps.h"

#include "dbpatchlevel.h"
#include "kl_clock.h"
#include "kl_testenv.h"
#include "level74_testkit.h"
#include "schema_testkit.h"
#include "schemamodel_testkit.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <iostream>

using namespace kl;
using namespace kl::test;

namespace {

// What the kill throws: no handler of the program takes it for an error of
// its own, so it leaves the run as a killed program's run ends.
struct TKilled {};

// The tables the default rows go to, and those whose none rows the levels
// insert.
const QSet<QString> &defaultTables()
{
    static const QSet<QString> tables = {
        QStringLiteral("catalogitems"),    QStringLiteral("itemunits"),      QStringLiteral("documentfolders"),
        QStringLiteral("todocategory"),    QStringLiteral("projecttypes"),   QStringLiteral("itemcategory"),
        QStringLiteral("reportgroups"),    QStringLiteral("projectstates"),  QStringLiteral("taskstates"),
        QStringLiteral("notecategory"),    QStringLiteral("activities"),     QStringLiteral("apploggroups"),
        QStringLiteral("applogapps"),      QStringLiteral("restapikeys"),    QStringLiteral("pricegroups"),
        QStringLiteral("pricetables"),     QStringLiteral("pricegrouprates"), QStringLiteral("pricetabledays"),
        QStringLiteral("absencetypes"),    QStringLiteral("breaktimerules"), QStringLiteral("overtimerules"),
        QStringLiteral("workmodeldays"),   QStringLiteral("workmodelweeks"), QStringLiteral("companysites"),
        QStringLiteral("departments"),     QStringLiteral("workplaces"),     QStringLiteral("holidaytemplates"),
        QStringLiteral("holidaycalendars"), QStringLiteral("holidays"),      QStringLiteral("workareas"),
        QStringLiteral("workprocesses")};
    return tables;
}
const QSet<QString> &noneRowTables()
{
    static const QSet<QString> tables = {QStringLiteral("projects"), QStringLiteral("contacts"), QStringLiteral("todo"),
                                         QStringLiteral("workgroups")};
    return tables;
}

// Whether the statement writes default rows.
bool writesDefaultRows(const QString &sql)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(insert\\s+into|update|delete\\s+from)\\s+[\"`\\[]?(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    if (!m.hasMatch())
        return false;
    const QString table = m.captured(2).toLower();
    return defaultTables().contains(table) ||
           (noneRowTables().contains(table) && m.captured(1).startsWith(u'i', Qt::CaseInsensitive));
}

// Whether the statement changes anything (a read does not).
bool writes(const QString &sql)
{
    const QString head = sql.trimmed().left(6).toLower();
    return head != u"select" && !head.startsWith(u"with") && !sql.trimmed().startsWith(u"pragma", Qt::CaseInsensitive);
}

// The schema and every table's rows of a database (the patch log left out:
// a killed level is on record there by design).
struct TSnapshot {
    TSchemaModel schema;
    QMap<QString, QList<QStringList>> rows;   // table -> rows, each the values in column order
    QMap<QString, QStringList> columns;       // table -> its column names, sorted
};

QString cellText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("(null)");
    switch (v.metaType().id()) {
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 12);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

class DefaultDataKillSweep : public SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (server() != TestServer::SQLite && server() != TestServer::PostgreSQL)
            GTEST_SKIP() << "the kill sweep runs on SQLite and PostgreSQL";
        scopedSink = std::make_unique<TKLScopedPatchProgressSink>(&sink);
    }
    void TearDown() override
    {
        if (main)
            main->SetStatementObserver({});
        KLDBSetPatchStepsForTests({});
        ClosePatchlevelProgress();
        scopedSink.reset();
        SchemaDbTest::TearDown();
    }

    // The seeded level-74 database upgraded to the level, kept on its way up
    // at the level before each level of the sweep (see seededUpgradeStagesTo).
    QString keyAt(int level) const
    {
        return stagesKey(QStringLiteral("level 74 with rows"), seededUpgradeStagesTo(level));
    }
    void buildAt(int level) { buildSeededUpgradeStages(seededUpgradeStagesTo(level)); }

    // A run of the level from the database of the level before: killed before
    // the kill-th write of default rows (the last + 1: before the first write
    // after the last one), or not at all (0). The texts of the writes of
    // default rows of the run in *written. True when the kill happened.
    bool runKilledAt(int kill, int lastDefaultWrite, QStringList *written = nullptr)
    {
        int seen = 0;
        bool dead = false;
        main->SetStatementObserver([&](const QString &sql) {
            if (dead)
                throw TKilled{};
            const bool defaultWrite = writesDefaultRows(sql);
            if (kill > 0 && ((defaultWrite && seen + 1 == kill) ||
                             (kill > lastDefaultWrite && seen == lastDefaultWrite && writes(sql)))) {
                dead = true;
                throw TKilled{};
            }
            if (defaultWrite) {
                ++seen;
                if (written)
                    *written << sql;
            }
        });
        try {
            EXPECT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended)) << str(sink.errorTexts.join(u'\n'));
        } catch (const TKilled &) {
        }
        main->SetStatementObserver({});
        ClosePatchlevelProgress();
        return dead;
    }
    // The kill points among the writes of default rows of a clean run, and
    // the one after the last: with KL_KILL_SWEEP=every each of them; else each
    // statement (the same one with other values counting as one) where it is
    // written first and where it is written last, the two states in which a
    // killed run leaves what it writes: none of it, all but one.
    static QList<int> killPoints(const QStringList &written)
    {
        const bool every = qEnvironmentVariable("KL_KILL_SWEEP") == u"every";
        const auto statement = [](QString sql) {
            static const QRegularExpression literals(QStringLiteral("'[^']*'|\\b\\d+(\\.\\d+)?\\b"));
            return sql.replace(literals, QStringLiteral("?"));
        };
        QHash<QString, int> total;
        for (const QString &sql : written)
            ++total[statement(sql)];
        QHash<QString, int> seen;
        QList<int> points;
        for (int i = 0; i < written.size(); ++i) {
            const QString sql = statement(written[i]);
            const int n = ++seen[sql];
            if (every || n == 1 || n == total.value(sql))
                points << i + 1;
        }
        points << int(written.size()) + 1;
        return points;
    }
    // The connection of a killed program is gone; the next run connects anew.
    void reconnect()
    {
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }

    TSnapshot snapshot()
    {
        TSnapshot s;
        QString failure;
        s.schema = KLTestReadDatabaseSchema(db(), serverType(), &failure);
        EXPECT_TRUE(failure.isEmpty()) << str(failure);
        QStringList tables;
        for (const TModelTable &t : s.schema.tables)
            if (t.name != u"patchlog")
                tables << t.name;
        // The columns by name: a level run again after a kill may add a
        // column again in another place.
        if (server() == TestServer::PostgreSQL) {
            // Every row in one round trip, each as a JSON object.
            QStringList parts;
            for (const QString &t : tables)
                parts << QStringLiteral("select '%1', to_jsonb(x)::text from %1 x").arg(t);
            QSqlQuery q(db());
            if (!q.exec(parts.join(QStringLiteral(" union all ")))) {
                ADD_FAILURE() << str(q.lastError().text());
                return s;
            }
            for (const QString &t : tables) {
                s.columns.insert(t, {});
                s.rows.insert(t, {});
            }
            while (q.next()) {
                const QString table = q.value(0).toString();
                const QJsonObject row = QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object();
                QStringList names = row.keys();
                names.sort();
                if (s.columns[table].isEmpty())
                    s.columns[table] = names;
                QStringList values;
                for (const QString &name : names)
                    values << cellText(row.value(name).toVariant());
                s.rows[table] << values;
            }
            return s;
        }
        for (const QString &t : tables) {
            QSqlQuery q(db());
            if (!q.exec(QStringLiteral("select * from %1").arg(t))) {
                ADD_FAILURE() << t.toStdString() << ": " << str(q.lastError().text());
                continue;
            }
            QList<std::pair<QString, int>> order;
            for (int i = 0; i < q.record().count(); ++i)
                order.append({q.record().fieldName(i).toLower(), i});
            std::sort(order.begin(), order.end());
            QStringList names;
            for (const auto &[name, at] : order)
                names << name;
            s.columns.insert(t, names);
            QList<QStringList> &rows = s.rows[t];
            while (q.next()) {
                QStringList row;
                for (const auto &[name, at] : order)
                    row << cellText(q.value(at));
                rows << row;
            }
        }
        return s;
    }
    // The columns whose values two clean runs write differently (new keys,
    // password hashes): compared by their number of values only.
    static QSet<QString> varyingColumns(const TSnapshot &a, const TSnapshot &b)
    {
        QSet<QString> varying;
        for (auto it = a.columns.cbegin(); it != a.columns.cend(); ++it) {
            const QStringList &names = it.value();
            for (int i = 0; i < names.size(); ++i) {
                QStringList va, vb;
                for (const QStringList &row : a.rows.value(it.key()))
                    va << row.value(i);
                for (const QStringList &row : b.rows.value(it.key()))
                    vb << row.value(i);
                va.sort();
                vb.sort();
                if (va != vb)
                    varying.insert(it.key() + u'.' + names[i]);
            }
        }
        return varying;
    }
    // How the database differs from the clean one: empty when it does not.
    QString differences(const TSnapshot &clean, const TSnapshot &after, const QSet<QString> &varying) const
    {
        // The schema as the catalogue tests compare it (tables, columns, types,
        // nullability, keys, indexes, foreign keys; not the order of columns).
        const QStringList schema = KLTestCompareSchemas(clean.schema, after.schema, serverType());
        if (!schema.isEmpty())
            return QStringLiteral("the schema differs: ") + schema.mid(0, 6).join(QStringLiteral("; "));
        for (auto it = clean.columns.cbegin(); it != clean.columns.cend(); ++it) {
            const auto masked = [&](const TSnapshot &s) {
                QStringList rows;
                for (QStringList row : s.rows.value(it.key())) {
                    for (int i = 0; i < it.value().size(); ++i)
                        if (varying.contains(it.key() + u'.' + it.value()[i]))
                            row[i] = QStringLiteral("*");
                    rows << row.join(u'|');
                }
                rows.sort();
                return rows;
            };
            const QStringList expected = masked(clean);
            const QStringList got = masked(after);
            if (expected == got)
                continue;
            QStringList missing, extra;
            for (const QString &r : expected)
                if (!got.contains(r))
                    missing << r;
            for (const QString &r : got)
                if (!expected.contains(r))
                    extra << r;
            return QStringLiteral("%1: %2 rows instead of %3; missing: %4; extra: %5")
                .arg(it.key())
                .arg(got.size())
                .arg(expected.size())
                .arg(missing.mid(0, 3).join(QStringLiteral(" / ")), extra.mid(0, 3).join(QStringLiteral(" / ")));
        }
        return QString();
    }

    // Killed before any of its writes of default rows, or after the last, and
    // run again, the level ends with the schema and the rows of a clean upgrade.
    void sweep(int target)
    {
        buildAt(target - 1);
        if (HasFatalFailure())
            return;
        stepsUpTo(target);

        // The clean upgrade, and a second one for what differs between clean ones.
        QStringList written;
        EXPECT_FALSE(runKilledAt(0, 0, &written));
        ASSERT_EQ(KLDBGetPatchlevel(main, 0), target);
        const TSnapshot clean = snapshot();
        ASSERT_TRUE(restartFromTemplate(keyAt(target - 1)));
        EXPECT_FALSE(runKilledAt(0, 0));
        const QSet<QString> varying = varyingColumns(clean, snapshot());
        const int defaultWrites = int(written.size());
        ASSERT_GT(defaultWrites, 0);

        const QList<int> points = killPoints(written);
        int tried = 0;
        int identical = 0;
        for (const int kill : points) {
            SCOPED_TRACE("killed before write of default rows " + std::to_string(kill) + " of " +
                         std::to_string(defaultWrites));
            ASSERT_TRUE(restartFromTemplate(keyAt(target - 1)));
            EXPECT_TRUE(runKilledAt(kill, defaultWrites));
            reconnect();
            EXPECT_LT(KLDBGetPatchlevel(main, 0), target);
            EXPECT_FALSE(runKilledAt(0, 0));
            EXPECT_EQ(KLDBGetPatchlevel(main, 0), target);
            ++tried;
            const QString why = differences(clean, snapshot(), varying);
            if (why.isEmpty())
                ++identical;
            else
                ADD_FAILURE() << str(why);
        }
        std::cout << "kill sweep of level " << target << " on " << serverName(server()).toStdString() << ": " << defaultWrites << " writes of default rows, " << tried
                  << " points tried, " << identical << " identical to a clean upgrade\n";
        RecordProperty("points_tried", tried);
        RecordProperty("points_identical", identical);
        EXPECT_EQ(identical, tried);
    }

    kl::ScopedClock clock{std::make_shared<FixedClock>(seededUpgradeMoment())};
    TestHome home;
    std::unique_ptr<TKLScopedPatchProgressSink> scopedSink;
};

} // namespace

TEST_F(DefaultDataKillSweep, KilledInLevel82AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(82);
}

TEST_F(DefaultDataKillSweep, KilledInLevel83AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(83);
}

TEST_F(DefaultDataKillSweep, KilledInLevel85AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(85);
}

TEST_F(DefaultDataKillSweep, KilledInLevel86AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(86);
}

TEST_F(DefaultDataKillSweep, KilledInLevel87AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(87);
}

TEST_F(DefaultDataKillSweep, KilledInLevel88AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(88);
}

TEST_F(DefaultDataKillSweep, KilledInLevel89AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(89);
}

TEST_F(DefaultDataKillSweep, KilledInLevel91AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(91);
}

TEST_F(DefaultDataKillSweep, KilledInLevel92AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(92);
}

TEST_F(DefaultDataKillSweep, KilledInLevel93AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(93);
}

TEST_F(DefaultDataKillSweep, KilledInLevel94AndRunAgainEndsWithTheRowsOfACleanUpgrade)
{
    sweep(94);
}
