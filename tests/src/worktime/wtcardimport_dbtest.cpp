// The card import on every server, signed in as E (no administrator) with
// the four stamp-card rights and no employee right: cards created once,
// employees given their numbers, the lines that are skipped, a number another
// employee carries, a line the database refuses (skipped alone, the others
// kept), and the create right asked when the import runs.
#include "wtcardimport.h"

#include "wtentry_testdb.h"

#include "rights.h"

namespace kl::test {

namespace {

const QString kP = QStringLiteral("{C1000000-0000-4000-8000-000000000001}");
const QString kQ = QStringLiteral("{C1000000-0000-4000-8000-000000000002}");
const QString kGone = QStringLiteral("{C1000000-0000-4000-8000-000000000003}");

// The order matters: loadCardRights drops entry 0 to take away the create right, so that right
// must stay first.
const char16_t *const kCardRights[] = {u"{BB5C7B2D-9BB2-420F-8269-7644DB8450CA}",
                                       u"{C57F4AEE-B64D-41A3-8E77-270C893254C1}",
                                       u"{301BCFE1-3D7B-4810-8231-7F8D9C96E5BB}",
                                       u"{67EC6DBE-B0A3-426E-9B09-8B09994F7006}"};

} // namespace

// Gives each test three employees and a signed-in user with the card rights. P (1001) has no card
// number, Q (1002) carries 0F0F, and the cancelled one shares 1001 with P, so a lookup by
// personnel number alone would find two people.
class WTCardImportDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        setNow(wtLocal(2026, 3, 10, 10, 0));
        const QString sql = QStringLiteral(
            "insert into users (user_nr, firstname, lastname, active, persnr, cardnumber, storniert) "
            "values (?, ?, ?, ?, ?, ?, ?)");
        // The empty values are typed nulls: a QVariant built from a QMetaType alone is null but
        // still tells the driver the column type. P therefore starts without a number, and a null
        // in the last column marks the employee as not cancelled.
        exec(sql, {kP, QStringLiteral("Paul"), QStringLiteral("Pahl"), 1, 1001, QVariant(QMetaType(QMetaType::QString)),
                   QVariant(QMetaType(QMetaType::QDateTime))});
        exec(sql, {kQ, QStringLiteral("Quirin"), QStringLiteral("Quast"), 1, 1002, QStringLiteral("0F0F"),
                   QVariant(QMetaType(QMetaType::QDateTime))});
        // a cancelled employee with P's personnel number gets nothing
        exec(sql, {kGone, QStringLiteral("Gerd"), QStringLiteral("Gone"), 1, 1001, QStringLiteral("OLD"),
                   wtLocal(2025, 1, 1)});
        signIn(kE, false);
        loadCardRights(true);
    }

    // Loads the four rights with the value 1, or three of them without the create right. A test
    // may call it again after SetUp to change what the signed-in user may do.
    static void loadCardRights(bool withCreate)
    {
        QHash<QString, int> rights;
        for (const char16_t *r : kCardRights)
            rights[QString::fromUtf16(r)] = 1;
        if (!withCreate)
            rights.remove(QString::fromUtf16(kCardRights[0]));
        KLLoadUserRights(rights);
    }

    // The live cards as "cardid|number|name|active", by number.
    QStringList cards()
    {
        // Sorting by card number gives a fixed row order, so the tests can compare the whole list
        // with one expected list.
        QStringList rows;
        const auto q = KLDBOpenSQL(QStringLiteral("select cardid, cardnumber, stampcardname, active from stampcards "
                                                  "where storniert is null order by cardnumber"),
                                   false, main);
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsString(),
                             q->Fields(3).AsString());
        return rows;
    }

    // Reads the first row without checking that there is one, so the key must belong to an
    // inserted employee. A null number compares equal to QString(), so null and empty text look
    // the same to the tests.
    QString cardOf(const QString &user)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select cardnumber from users where user_nr = :ukey"),
                                         {{QStringLiteral("ukey"), user}}, false, main);
        return q->Fields(0).AsString();
    }

    // Parses and imports in one step over the main connection, so line numbers in the result count
    // from 1 within the given list.
    TWTCardImportResult import(const QStringList &lines) { return WTImportCards(WTParseCardLines(lines), main); }

    // A trigger that refuses every card numbered "FAIL".
    void refuseCardFail()
    {
        refuseWrites({QStringLiteral("kl_refuse_card"), QStringLiteral("stampcards"), QStringLiteral("insert"),
                      QStringLiteral("new.cardnumber = 'FAIL'")},
                     true);
    }
};

TEST_F(WTCardImportDb, ImportCreatesTheCardOnceAndGivesTheActiveEmployeeItsNumber)
{
    // The heading is neither imported nor reported as skipped, although its first field is no
    // integer. A data line with such an ID does become a card, with ID 0, as the table in the next
    // test shows.
    const QStringList file = {QStringLiteral("ID;Nummer;Name;Persnr"), QStringLiteral("7;04A1B2;Karte 7;1001")};
    TWTCardImportResult r = import(file);
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_EQ(r.cardsCreated, 1);
    EXPECT_EQ(r.employeesAssigned, 1);
    EXPECT_TRUE(r.skippedLines.isEmpty());
    EXPECT_EQ(cards(), QStringList{QStringLiteral("7|04A1B2|Karte 7|1")});
    EXPECT_EQ(cardOf(kP), QStringLiteral("04A1B2"));
    EXPECT_EQ(cardOf(kQ), QStringLiteral("0F0F"));
    // The cancelled employee also has personnel number 1001 and must keep the old number.
    EXPECT_EQ(cardOf(kGone), QStringLiteral("OLD"));

    // the same file again: no second card, the number assigned again
    r = import(file);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.cardsCreated, 0);
    // The counter counts lines that gave an employee a number, even when the employee already had
    // it, so a repeated file reports 1 again.
    EXPECT_EQ(r.employeesAssigned, 1);
    EXPECT_EQ(cards(), QStringList{QStringLiteral("7|04A1B2|Karte 7|1")});
}

TEST_F(WTCardImportDb, EachLineKindImportsAsItSays)
{
    const QByteArray mueller = QByteArrayLiteral("9;0E0E;Karte M\xc3\xbcller;0");
    // Each row holds the raw file bytes, the cards expected afterwards and the number of skipped
    // lines. A lone 0xFC byte is not valid UTF-8, so that row must be read as Windows-1252. The
    // literal with \x07 is split because C and D are hex digits and would otherwise join the
    // escape. The 60-character name is cut to 40 and its line still counts as imported, even with
    // no personnel number field.
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList cards;
        int skipped;
    } cases[] = {
        {"no integer ID", "abc;0C0C;Karte;0", {QStringLiteral("0|0C0C|Karte|1")}, 0},
        {"empty number", "5;;Leer;1002", {}, 1},
        {"quoted number", "8;\"0D;0D\";Karte 8;0", {QStringLiteral("8|0D;0D|Karte 8|1")}, 0},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + mueller, {QStringLiteral("9|0E0E|Karte M\u00fcller|1")}, 0},
        {"UTF-8", mueller, {QStringLiteral("9|0E0E|Karte M\u00fcller|1")}, 0},
        {"Windows-1252", "9;0E0E;Karte M\xfcller;0", {QStringLiteral("9|0E0E|Karte M\u00fcller|1")}, 0},
        {"10,000 characters", QByteArray("1;") + QByteArray(10000, 'A'), {}, 1},
        {"control characters", "1;AB\x07" "CD;x;0", {}, 1},
        {"long name", QByteArray("2;LANG;") + QByteArray(60, 'n'), {QStringLiteral("2|LANG|") + QString(40, u'n') +
                                                                    QStringLiteral("|1")}, 0},
    };
    for (const auto &c : cases) {
        // Three rows expect the same card 0E0E. Without this delete, the card left by one row
        // would satisfy the next, even if that row imported nothing.
        exec(QStringLiteral("delete from stampcards"));
        // The bytes pass through decoding and line splitting first, so the encoding rows test the
        // path from file content to card.
        const TWTCardImportResult r = import(TextFileLines(DecodeTextFile(c.bytes)));
        ASSERT_TRUE(r.ran) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(cards(), c.cards) << c.name;
        EXPECT_EQ(r.skippedLines.size(), c.skipped) << c.name;
        // Only the row with the empty number names an existing employee (1002), and that line is
        // skipped, so 0 holds for the whole table.
        EXPECT_EQ(r.employeesAssigned, 0) << c.name;
    }
    // the skipped empty number changed no employee either
    EXPECT_EQ(cardOf(kQ), QStringLiteral("0F0F"));
}

TEST_F(WTCardImportDb, ANumberAnotherEmployeeCarriesCreatesTheCardButChangesNoEmployee)
{
    const TWTCardImportResult r =
        import({QStringLiteral("ID;Nummer;Name;Persnr"), QStringLiteral("10;0F0F;Karte 10;1001")});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(cards(), QStringList{QStringLiteral("10|0F0F|Karte 10|1")});
    EXPECT_EQ(cardOf(kP), QString());
    EXPECT_EQ(cardOf(kQ), QStringLiteral("0F0F"));
    EXPECT_EQ(r.employeesAssigned, 0);
    EXPECT_EQ(r.numberHeldLines, QList<int>{2});
    EXPECT_TRUE(WTCardImportSummary(r).endsWith(QStringLiteral("(Zeilen): 2")));

    // Q's own line keeps Q's number
    const TWTCardImportResult own = import({QStringLiteral("10;0F0F;Karte 10;1002")});
    // The card exists by now and Q already carries the number. Being the holder is no conflict, so
    // the line counts as an assignment.
    EXPECT_TRUE(own.numberHeldLines.isEmpty());
    EXPECT_EQ(own.employeesAssigned, 1);
}

TEST_F(WTCardImportDb, ALineTheDatabaseRefusesIsSkippedAndNamedTheOthersImported)
{
    refuseCardFail();
    const TWTCardImportResult r = import({QStringLiteral("1;AA01;Eins;0"), QStringLiteral("2;AA02;Zwei;0"),
                                          QStringLiteral("3;FAIL;Drei;1001"), QStringLiteral("4;AA04;Vier;0"),
                                          QStringLiteral("5;AA05;F\u00fcnf;1001")});
    ASSERT_TRUE(r.ran) << r.error.toStdString();
    EXPECT_EQ(r.skippedLines, QList<int>{3});
    EXPECT_EQ(r.cardsCreated, 4);
    EXPECT_EQ(r.employeesAssigned, 1);
    EXPECT_EQ(cards(), (QStringList{QStringLiteral("1|AA01|Eins|1"), QStringLiteral("2|AA02|Zwei|1"),
                                    QStringLiteral("4|AA04|Vier|1"), QStringLiteral("5|AA05|F\u00fcnf|1")}));
    EXPECT_EQ(cardOf(kP), QStringLiteral("AA05"));
    EXPECT_TRUE(WTCardImportSummary(r).contains(QStringLiteral("\u00dcbersprungene Zeilen: 3")));
    // The import must close its transaction even after a refused line, or later work on the main
    // connection would run inside it.
    EXPECT_FALSE(main->InTransaction());
}

TEST_F(WTCardImportDb, WithoutTheCreateRightTheImportWritesNothing)
{
    // Replaces the rights loaded by SetUp before the import runs. The other three rights are not
    // enough: the import reports that it did not run, and P gets no number either.
    loadCardRights(false);
    const TWTCardImportResult r = import({QStringLiteral("7;04A1B2;Karte 7;1001")});
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(cardOf(kP), QString());
}

} // namespace kl::test
