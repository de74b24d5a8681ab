// The per-user settings store: typed reads and writes, unsupported kinds in
// an error box, the text property, and the numbered lists of recent entries.

#include "kl_testsupport.h"
#include "funktionen_testtext.h"
#include "kl_notifier.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <vector>

using kl::test::RecordingNotifier;

using namespace kl;
using kl::test::S;
using kl::test::describe;

namespace {

struct Recording {
    std::shared_ptr<RecordingNotifier> recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope{recorder};
    QList<TNotification> &seen() { return recorder->messages; }
};

QStringList numbered(int count, const char *prefix = "v")
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString::number(i) + u'=' + S(prefix) + QString::number(i);
    return lines;
}

} // namespace

TEST(TqvMemIniFile, ReadUserParamGivesTheKindOfTheDefault)
{
    Recording rec;
    TqvMemIniFile ini(S("[S]\r\nint=12\r\ndot=1.5\r\ncomma=1,5\r\nspaced=  2.25  \r\nabc=abc\r\n"
                        "date=05.03.2026 14:07:09\r\nbaddate=soon\r\nyes=1\r\ntwo=2\r\ntext=Grüße\r\n"));
    const TDateTime stamp = EncodeDateTime(2026, 3, 5, 14, 7, 9);
    const TDateTime day = EncodeDate(2026, 1, 2);
    struct Case {
        const char *key;
        TVariant def, expected;
    };
    const Case cases[] = {
        {"int", TVariant(0), TVariant::fromInteger(12)},
        {"int", TVariant(qint64(1) << 40), TVariant::fromInteger(12)},
        {"abc", TVariant::fromWord(4), TVariant::fromInteger(4)},
        {"missing", TVariant::fromShortInt(-1), TVariant::fromInteger(-1)},
        {"dot", TVariant(0.0), TVariant(1.5)},
        {"comma", TVariant(0.0), TVariant(1.5)},
        {"spaced", TVariant::fromSingle(0), TVariant(2.25)},
        {"abc", TVariant(9.0), TVariant(0.0)},                  // not a number: 0, not the default
        {"missing", TVariant(9.5), TVariant(9.5)},
        {"dot", TVariant::fromCurrency(3), TVariant(1.5)},
        {"missing", TVariant::fromCurrency(2.5), TVariant(2.5)},
        {"date", TVariant(day), TVariant(stamp)},
        {"baddate", TVariant(day), TVariant(day)},
        {"yes", TVariant(false), TVariant(true)},
        {"two", TVariant(false), TVariant(true)},
        {"abc", TVariant(true), TVariant(true)},
        {"text", TVariant(S("d")), TVariant(S("Grüße"))},
        {"text", TVariant::fromAnsiString(S("d")), TVariant::fromAnsiString(S("Grüße"))},
        {"missing", TVariant(S("d")), TVariant(S("d"))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadUserParam(S("s"), S(c.key), c.def), c.expected)
            << c.key << " default " << describe(c.def) << " got " << describe(ini.ReadUserParam(S("S"), S(c.key), c.def));
    EXPECT_TRUE(rec.seen().empty());
}

TEST(TqvMemIniFile, UnsupportedKindsShowTheErrorBoxAndKeepTheDefault)
{
    Recording rec;
    TqvMemIniFile ini(S("[S]\r\nkey=stored\r\n"));
    EXPECT_EQ(ini.ReadUserParam(S("S"), S("key"), TVariant::fromOleStr(S("d"))), TVariant::fromOleStr(S("d")));
    EXPECT_EQ(ini.ReadUserParam(S("S"), S("key"), TVariant()), TVariant());
    ini.WriteUserParam(S("S"), S("key"), TVariant::fromOleStr(S("x")));
    ASSERT_EQ(rec.seen().size(), 3u);
    EXPECT_EQ(rec.seen()[0].text, S("ReadUserParams: Feld \"key\" - Datentyp 8 wird nicht unterstützt!"));
    EXPECT_EQ(rec.seen()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(rec.seen()[0].caption, S("Fehler"));
    EXPECT_EQ(rec.seen()[1].text, S("ReadUserParams: Feld \"key\" - Datentyp 0 wird nicht unterstützt!"));
    EXPECT_EQ(rec.seen()[2].text, S("WriteUserParams: Feld \"key\" - Datentyp 8 wird nicht unterstützt!"));
    EXPECT_EQ(rec.seen()[2].type, TMsgDlgType::mtError);
    EXPECT_FALSE(ini.ValueExists(S("S"), S("key")));   // the key stays removed

    const QStringList lines{S("[S]"), S("k=1")};
    EXPECT_EQ(ReadUserParams(&lines, S("S"), S("k"), TVariant::fromOleStr(S("d"))), TVariant::fromOleStr(S("d")));
    EXPECT_EQ(rec.seen().size(), 4u);
}

TEST(TqvMemIniFile, WriteUserParamWritesEachKindAndMovesTheKeyToTheEnd)
{
    Recording rec;
    TqvMemIniFile ini(S("[S]\r\nfirst=1\r\nsecond=2\r\n[T]\r\nx=1\r\n"));
    ini.WriteUserParam(S("s"), S("FIRST"), TVariant(qint64(7)));
    EXPECT_EQ(ini.text(), S("[S]\r\nsecond=2\r\nFIRST=7\r\n[T]\r\nx=1\r\n"));

    ini.setText(QString());
    ini.WriteUserParam(S("V"), S("int"), TVariant::fromByte(200));
    ini.WriteUserParam(S("V"), S("dbl"), TVariant(1.5));
    ini.WriteUserParam(S("V"), S("sgl"), TVariant::fromSingle(0.1f));
    ini.WriteUserParam(S("V"), S("cur"), TVariant::fromCurrency(2.5));
    ini.WriteUserParam(S("V"), S("date"), TVariant(EncodeDateTime(2026, 3, 5, 14, 7, 9)));
    ini.WriteUserParam(S("V"), S("yes"), TVariant(true));
    ini.WriteUserParam(S("V"), S("no"), TVariant(false));
    ini.WriteUserParam(S("V"), S("ansi"), TVariant::fromAnsiString(S("a")));
    ini.WriteUserParam(S("V"), S("wide"), TVariant(S("b=c")));
    EXPECT_EQ(ini.text(), S("[V]\r\nint=200\r\ndbl=1,5\r\nsgl=0,1\r\ncur=2,5\r\ndate=05.03.2026 14:07:09\r\n"
                            "yes=1\r\nno=0\r\nansi=a\r\nwide=b=c\r\n"));
    EXPECT_EQ(ini.ReadUserParam(S("V"), S("wide"), TVariant(S(""))), TVariant(S("b=c")));
    EXPECT_TRUE(rec.seen().empty());
}

TEST(TqvMemIniFile, TextPropertyJoinsWithCrLfAndReplacesTheContent)
{
    TqvMemIniFile ini;
    EXPECT_EQ(ini.text(), QString());
    ini.setText(S("[A]\nx=1\ry=2\r\n[B]\r\nz=3"));
    EXPECT_EQ(ini.text(), S("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
    EXPECT_EQ(ini.ReadUserParam(S("A"), S("y"), TVariant(0)), TVariant(2));
    ini.setText(QString());
    EXPECT_EQ(ini.text(), QString());
    QStringList sections{S("old")};
    ini.ReadSectionsUserParam(sections);
    EXPECT_TRUE(sections.isEmpty());
    EXPECT_EQ(ini.ReadUserParam(S("A"), S("y"), TVariant(0)), TVariant(0));
}

TEST(TqvMemIniFile, SectionsKeysAndClearing)
{
    TqvMemIniFile ini(S("[One]\r\na=1\r\nb=2\r\n[Two]\r\nc=3\r\n[one]\r\nd=4\r\n"));
    QStringList list;
    ini.ReadSectionsUserParam(list);
    EXPECT_EQ(list, QStringList({S("One"), S("Two")}));
    ini.DeleteKeyUserParam(S("ONE"), S("A"));
    EXPECT_FALSE(ini.ValueExists(S("One"), S("a")));
    ini.ClearSectionUserParam(S("one"));
    EXPECT_EQ(ini.text(), S("[Two]\r\nc=3\r\n"));
}

TEST(TqvMemIniFile, ValueListsReadInOrderWithoutDuplicatesAndUpToTheMaximum)
{
    TqvMemIniFile ini(S("[MRU]\r\n1=x\r\n2=y\r\n3=X\r\n4=z\r\n[Eq]\r\n1=a=b\r\n2=c=d=e\r\n"));
    QStringList list{S("old")};
    ini.ReadSectionValuesListUserParam(S("mru"), list, true, 10);
    EXPECT_EQ(list, QStringList({S("x"), S("y"), S("z")}));
    ini.ReadSectionValuesListUserParam(S("MRU"), list, false, 10);
    EXPECT_EQ(list, QStringList({S("x"), S("y"), S("X"), S("z")}));
    ini.ReadSectionValuesListUserParam(S("MRU"), list, false, 2);
    EXPECT_EQ(list, QStringList({S("x"), S("y")}));
    ini.ReadSectionValuesListUserParam(S("MRU"), list, false, 0);
    EXPECT_TRUE(list.isEmpty());
    ini.ReadSectionValuesListUserParam(S("Missing"), list, false, 10);
    EXPECT_TRUE(list.isEmpty());
    // The whole text after the first '=' is the value.
    ini.ReadSectionValuesListUserParam(S("Eq"), list, false, 10);
    EXPECT_EQ(list, QStringList({S("a=b"), S("c=d=e")}));

    ini.setText(S("[L]\r\n") + numbered(12).join(S("\r\n")));
    ini.ReadSectionValuesListUserParam(S("L"), list, true, 10);
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.front(), S("v1"));
    EXPECT_EQ(list.back(), S("v10"));
}

TEST(TqvMemIniFile, WriteAndAddKeepTheNewestFirstAndAtMostTheMaximum)
{
    TqvMemIniFile ini(S("[Other]\r\nk=1\r\n"));
    ini.WriteSectionValuesListUserParam(S("L"), {S("a"), S("b"), S("c")}, 2);
    EXPECT_EQ(ini.text(), S("[Other]\r\nk=1\r\n[L]\r\n1=a\r\n2=b\r\n"));
    ini.WriteSectionValuesListUserParam(S("l"), {S("c")}, 10);
    EXPECT_EQ(ini.text(), S("[Other]\r\nk=1\r\n[l]\r\n1=c\r\n"));

    ini.setText(S("[L]\r\n") + numbered(10).join(S("\r\n")));
    ini.AddSectionValuesListUserParam(S("L"), S("new"), 10);
    QStringList list;
    ini.ReadSectionValuesListUserParam(S("L"), list, false, 100);
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.front(), S("new"));
    EXPECT_EQ(list.at(1), S("v1"));
    EXPECT_EQ(list.back(), S("v9"));

    const QString before = ini.text();
    ini.AddSectionValuesListUserParam(S("L"), S("V5"), 10);   // already there in other case
    EXPECT_EQ(ini.text(), before);

    TqvMemIniFile empty;
    empty.AddSectionValuesListUserParam(S("Recent"), S("first"), 5);
    EXPECT_EQ(empty.text(), S("[Recent]\r\n1=first\r\n"));
}

TEST(ReadUserParams, ReadsFromLinesOrGivesTheDefault)
{
    const QStringList lines{S("[S]"), S("d=1.5"), S("n=7")};
    EXPECT_EQ(ReadUserParams(&lines, S("S"), S("d"), TVariant(0.0)), TVariant(1.5));
    EXPECT_EQ(ReadUserParams(&lines, S("s"), S("N"), TVariant(0)), TVariant(7));
    EXPECT_EQ(ReadUserParams(nullptr, S("S"), S("n"), TVariant(3)), TVariant(3));
    const QStringList none;
    EXPECT_EQ(ReadUserParams(&none, S("S"), S("n"), TVariant(3)), TVariant(3));
}
