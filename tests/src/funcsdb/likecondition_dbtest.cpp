// The LIKE condition of the typed searches on every server: the typed text is
// bound, found case-blind, and quotes, "%", "_", the escape character, braces
// and characters beyond the BMP match only themselves.
#include "kladquery.h"
#include "sqlbuilders.h"

#include "kl_testmaindb.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Each test gets a table of eight names, and find() returns the ids a typed text hits.
class LikeConditionDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function, so it is checked
        // here before the tables are created.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("likerows"),
                    {QStringLiteral("id integer not null primary key"), QStringLiteral("name varchar(80)")});
        // The position gives the id: "Sean O'Hara" becomes 1 and "Top 1000" becomes 8. The
        // expected ids below rely on this, so further names belong at the end.
        const QStringList names = {QStringLiteral("Sean O'Hara"), QStringLiteral("Top 100%"),
                                   QStringLiteral("b_o"),         QStringLiteral("Bernd Ott"),
                                   QStringLiteral("Ausruf!"),     QStringLiteral("{a}[b]"),
                                   QStringLiteral("Noten \U0001D11E"), QStringLiteral("Top 1000")};
        for (int i = 0; i < names.size(); ++i)
            exec(QStringLiteral("insert into likerows (id, name) values (?, ?)"), {i + 1, names.at(i)});
    }

    QList<int> find(const QString &text)
    {
        // The condition and the bound pattern meet through the name "search", and the order by id
        // lets the result be compared as a list.
        auto query = KLDBOpenSQLParams(QStringLiteral("select id from likerows where ") +
                                           KLDBLikeCondition(QStringLiteral("name"), QStringLiteral("search")) +
                                           QStringLiteral(" order by id"),
                                       {{QStringLiteral("search"), KLDBLikeContainsPattern(text)}});
        QList<int> ids;
        for (query->First(); !query->Eof(); query->Next())
            ids << query->FieldByName(QStringLiteral("id")).AsInteger();
        return ids;
    }
};

TEST_F(LikeConditionDbTest, TypedTextMatchesOnlyItself)
{
    struct Case {
        QString text;
        QList<int> ids;
    };
    // As wildcards, "%" and "_" would find all eight rows instead of one. "100" finds two, since
    // "Top 1000" contains it as well. The text of 10,000 characters is far longer than the column
    // and must simply find nothing.
    const Case cases[] = {
        {QStringLiteral("o'hara"), {1}},
        {QStringLiteral("%"), {2}},
        {QStringLiteral("_"), {3}},
        {QStringLiteral("OTT"), {4}},
        {QStringLiteral("!"), {5}},
        {QStringLiteral("{a}"), {6}},
        {QStringLiteral("]"), {6}},
        {QStringLiteral("\U0001D11E"), {7}},
        {QStringLiteral("100"), {2, 8}},
        {QStringLiteral("' or 1=1 --"), {}},
        {QString(10000, u'x'), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(find(c.text), c.ids) << c.text.left(20).toStdString();
}

} // namespace
