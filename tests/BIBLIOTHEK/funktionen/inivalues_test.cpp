// Typed INI and registry values, registry path splitting, and the owner, mail
// account and mail program lookups.

#include "kl_testsupport.h"
#include "funktionen_testtext.h"
#include "inivalues.h"
#include "kl_exceptions.h"
#include "kl_inifile.h"
#include "kl_testenv.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using kl::test::readFile;
using kl::test::writeFile;

using namespace kl;
using kl::test::S;
using kl::test::describe;

namespace {

// A memory registry with a read-only machine hive for the scope.
struct Registry {
    // The order of the two members matters: scope is built from store, so store has to be declared
    // first. On destruction the scope ends before this reference to the store is released.
    std::shared_ptr<MemoryRegistryStore> store = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scope{store};
    // Writes straight into the store, past the functions under test, so that a test can prepare
    // values of any type, including ones that do not fit the later read.
    void put(TRootKey root, const QString &key, const QString &name, const TRegValue &v)
    {
        store->writeValue(root, key, name, v);
    }
};

} // namespace

// ---------------------------------------------------------------- INI

TEST(ReadIniValue, ReturnsTheStoredValueInTheKindOfTheDefault)
{
    test::TestHome home;
    const QString file = home.root() + S("/values.ini");
    writeFile(file, "[S]\r\nint=12\r\nneg=-3\r\ndbl=1,5\r\ndate=05.03.2026 14:07:09\r\ntext=Grüße\r\n"
                    "yes=1\r\nno=0\r\ntwo=2\r\nbadint=x\r\n");
    // The kind of def decides how the stored text is read; its value comes back when the key is
    // missing.
    struct Case {
        const char *key;
        TVariant def;
        TVariant expected;
    };
    const TDateTime stamp = EncodeDateTime(2026, 3, 5, 14, 7, 9);
    // All integer kinds, from byte to 64 bit, come back as Integer, and a Single default gives a
    // Double. A Currency default is returned unread even though int=12 exists, and an empty
    // variant stays empty. An integer text that cannot be parsed gives the default: badint=x
    // yields 7. For a boolean, two=2 counts as true, not just 1.
    const Case cases[] = {
        {"missing", TVariant(true), TVariant(true)},
        {"missing", TVariant(false), TVariant(false)},
        {"int", TVariant(0), TVariant::fromInteger(12)},
        {"int", TVariant(qint64(5'000'000'000)), TVariant::fromInteger(12)},
        {"int", TVariant::fromByte(1), TVariant::fromInteger(12)},
        {"neg", TVariant::fromLongWord(1), TVariant::fromInteger(-3)},
        {"badint", TVariant(7), TVariant::fromInteger(7)},
        {"missing", TVariant::fromSmallInt(9), TVariant::fromInteger(9)},
        {"int", TVariant::fromCurrency(2.5), TVariant::fromCurrency(2.5)},
        {"dbl", TVariant::fromCurrency(2.5), TVariant::fromCurrency(2.5)},
        {"dbl", TVariant(0.0), TVariant(1.5)},
        {"dbl", TVariant::fromSingle(0), TVariant(1.5)},
        {"missing", TVariant(2.25), TVariant(2.25)},
        {"date", TVariant(TDateTime(0)), TVariant(stamp)},
        {"missing", TVariant(EncodeDate(2026, 1, 2)), TVariant(EncodeDate(2026, 1, 2))},
        {"text", TVariant(S("d")), TVariant(S("Grüße"))},
        {"text", TVariant::fromAnsiString(S("d")), TVariant::fromAnsiString(S("Grüße"))},
        {"text", TVariant::fromOleStr(S("d")), TVariant::fromOleStr(S("Grüße"))},
        {"missing", TVariant(S("d")), TVariant(S("d"))},
        {"int", TVariant(S("d")), TVariant(S("12"))},
        {"yes", TVariant(false), TVariant(true)},
        {"no", TVariant(true), TVariant(false)},
        {"two", TVariant(false), TVariant(true)},
        {"int", TVariant(), TVariant()},
    };
    // The section is asked for as "s" while the file has [S], so the lookup must ignore case. The
    // second read in the message runs only when the comparison fails.
    for (const Case &c : cases)
        EXPECT_EQ(ReadIniValue(file, S("s"), S(c.key), c.def), c.expected)
            << c.key << " default " << describe(c.def) << " got " << describe(ReadIniValue(file, S("S"), S(c.key), c.def));
}

TEST(ReadIniValue, TextsThatAreNoNumberOrDateRaise)
{
    test::TestHome home;
    const QString file = home.root() + S("/values.ini");
    writeFile(file, "[S]\r\ntext=abc\r\ndot=1.5\r\n");
    // Unlike a bad integer, which quietly gives the default, a bad floating point or date text
    // raises. "1.5" is bad here because the decimal sign is the comma.
    EXPECT_THROW(ReadIniValue(file, S("S"), S("text"), TVariant(0.0)), EConvertError);
    EXPECT_THROW(ReadIniValue(file, S("S"), S("dot"), TVariant(0.0)), EConvertError);
    EXPECT_THROW(ReadIniValue(file, S("S"), S("text"), TVariant(EncodeDate(2026, 1, 1))), EConvertError);
}

TEST(WriteIniValue, WritesTheFormOfTheKindAndCreatesTheFolder)
{
    test::TestHome home;
    // Neither "new" nor "folder" exists yet, so the first write has to create both levels.
    const QString file = home.root() + S("/new/folder/values.ini");
    WriteIniValue(file, S("S"), S("int"), TVariant(qint64(12)));
    WriteIniValue(file, S("S"), S("dbl"), TVariant(1.5));
    // The shortest text of the Single is written. Widened to a Double first, 0.1f would show
    // digits such as 0,10000000149.
    WriteIniValue(file, S("S"), S("sgl"), TVariant::fromSingle(0.1f));
    WriteIniValue(file, S("S"), S("date"), TVariant(EncodeDateTime(2026, 3, 5, 14, 7, 9)));
    // A date at midnight is written without a time part, which the exact bytes below depend on.
    WriteIniValue(file, S("S"), S("day"), TVariant(EncodeDate(2026, 3, 5)));
    WriteIniValue(file, S("S"), S("yes"), TVariant(true));
    WriteIniValue(file, S("S"), S("no"), TVariant(false));
    WriteIniValue(file, S("S"), S("ole"), TVariant::fromOleStr(S("com")));
    WriteIniValue(file, S("S"), S("ansi"), TVariant::fromAnsiString(S("a=b")));
    WriteIniValue(file, S("S"), S("wide"), TVariant(S("Grüße")));
    // The last two kinds written, Currency and the empty variant, leave no line behind, so the
    // file ends with "wide".
    WriteIniValue(file, S("S"), S("cur"), TVariant::fromCurrency(2.5));
    WriteIniValue(file, S("S"), S("empty"), TVariant());
    // The lines stand in the order of the writes, and a value containing "=" is stored unquoted.
    // The last literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "e" is one.
    EXPECT_EQ(readFile(file), QByteArray("[S]\r\nint=12\r\ndbl=1,5\r\nsgl=0,1\r\ndate=05.03.2026 14:07:09\r\n"
                                         "day=05.03.2026\r\nyes=1\r\nno=0\r\nole=com\r\nansi=a=b\r\n"
                                         "wide=Gr\xC3\xBC\xC3\x9F" "e\r\n"));
    // Both forms, with and without a time, read back to the value written; the date default only
    // picks the kind.
    EXPECT_EQ(ReadIniValue(file, S("S"), S("date"), TVariant(TDateTime(0))), TVariant(EncodeDateTime(2026, 3, 5, 14, 7, 9)));
    EXPECT_EQ(ReadIniValue(file, S("S"), S("day"), TVariant(TDateTime(0))), TVariant(EncodeDate(2026, 3, 5)));
}

TEST(WriteIniValue, ACurrencyWritesNothing)
{
    test::TestHome home;
    const QString file = home.root() + S("/cur/values.ini");
    WriteIniValue(file, S("S"), S("cur"), TVariant::fromCurrency(2.5));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo(home.root() + S("/cur")).isDir());   // the folder is made first
}

TEST(IniValues, AnExistingFileIsFoundWhateverTheCaseOfItsName)
{
    test::TestHome home;
    const QString dir = home.root();
    // The same section appears twice in different case, and the file name differs in case from the
    // one asked for below.
    writeFile(dir + S("/Settings.INI"), "[General]\r\nA=1\r\n; keep me\r\n[general]\r\nB=2\r\n");
    const QString asked = dir + S("/settings.ini");
    // A stands in the first section and B in the second, yet both are found: sections whose names
    // differ only in case are read as one.
    EXPECT_EQ(ReadIniValue(asked, S("GENERAL"), S("a"), TVariant(0)), TVariant(1));
    EXPECT_EQ(ReadIniValue(asked, S("General"), S("b"), TVariant(0)), TVariant(2));
    // The new key lands behind B in the second section, while the delete reaches A in the first.
    // The comment line between them survives both.
    WriteIniValue(asked, S("General"), S("C"), TVariant(3));
    DeleteIniKey(asked, S("GENERAL"), S("A"));
    // On a case-sensitive file system this shows that the write changed the file already there and
    // did not create a second one next to it.
    EXPECT_FALSE(QFileInfo::exists(asked));
    EXPECT_EQ(readFile(dir + S("/Settings.INI")), QByteArray("[General]\r\n; keep me\r\n[general]\r\nB=2\r\nC=3\r\n"));
    EXPECT_TRUE(IniSectionExists(asked, S("GENERAL")));
    EXPECT_FALSE(IniSectionExists(asked, S("Other")));
    // A missing file is no error for this question; the answer is simply false.
    EXPECT_FALSE(IniSectionExists(dir + S("/missing.ini"), S("General")));
    // One call removes both sections, together with the comment line inside the first, so no
    // content remains.
    EraseIniSection(asked, S("general"));
    EXPECT_EQ(readFile(dir + S("/Settings.INI")), QByteArray());
    EXPECT_FALSE(IniSectionExists(asked, S("General")));
}

TEST(IniValues, ReadAppIniValueReadsTheProgramIni)
{
    test::TestHome home;
    // The INI path is derived from the program path: bin/kltest leads to bin/kltest.ini in the
    // same folder. The scoped path has to be in place before the reads.
    const QString program = home.root() + S("/bin/kltest");
    writeFile(program, "");
    ScopedProgramFilePath scoped(program);
    // This file has bare line feeds, unlike the others here, and is read just the same.
    writeFile(home.root() + S("/bin/kltest.ini"), "[Database]\nPort=5432\n");
    EXPECT_EQ(ReadAppIniValue(S("database"), S("port"), TVariant(0)), TVariant(5432));
    EXPECT_EQ(ReadAppIniValue(S("database"), S("host"), TVariant(S("localhost"))), TVariant(S("localhost")));
}

// ---------------------------------------------------------------- registry

TEST(SplitRegistryPath, SplitsAtTheLastSeparator)
{
    struct Case {
        const char *path, *key, *value;
    };
    // The last separator of either kind splits the path, and slashes left in the key become
    // backslashes. A text without a separator is all value name; a separator at the end gives an
    // empty value name. With "\\Name" the separator itself is dropped, so the key is empty.
    const Case cases[] = {
        {"Software\\A\\B\\Name", "Software\\A\\B", "Name"},
        {"Name", "", "Name"},
        {"Software/A/Name", "Software\\A", "Name"},
        {"Software\\A/B\\Name", "Software\\A\\B", "Name"},
        {"Software\\A\\", "Software\\A", ""},
        {"\\Name", "", "Name"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        // Both outputs start filled to show that each is overwritten even when its part is empty.
        QString key = S("old"), value = S("old");
        SplitRegistryPath(S(c.path), key, value);
        EXPECT_EQ(key, S(c.key)) << c.path;
        EXPECT_EQ(value, S(c.value)) << c.path;
    }
}

TEST(RegValues, EveryKindRoundTripsInItsRegistryForm)
{
    Registry reg;
    // The closing backslash lets the cases append the value name directly. The store is asked for
    // the key without it.
    const QString key = S("Software\\kltest\\Section\\");
    struct Case {
        const char *name;
        TVariant written, def, expected;
        TRegDataType stored;
    };
    const TDateTime stamp = EncodeDateTime(2026, 3, 5, 14, 7, 9);
    // Integers and booleans are stored as rdInteger, texts as rdString, and floating point,
    // currency and date values as rdBinary. The Byte default for 65535 shows that the default's
    // kind does not limit the range. The Single comes back as a Double; 0.5 has an exact binary
    // form, so the comparison holds.
    const Case cases[] = {
        {"int", TVariant(qint64(12)), TVariant(0), TVariant::fromInteger(12), TRegDataType::rdInteger},
        {"word", TVariant::fromWord(65535), TVariant::fromByte(0), TVariant::fromInteger(65535), TRegDataType::rdInteger},
        {"dbl", TVariant(1.5), TVariant(0.0), TVariant(1.5), TRegDataType::rdBinary},
        {"sgl", TVariant::fromSingle(0.5f), TVariant::fromSingle(0), TVariant(0.5), TRegDataType::rdBinary},
        {"cur", TVariant::fromCurrency(2.5), TVariant::fromCurrency(0), TVariant::fromCurrency(2.5), TRegDataType::rdBinary},
        {"date", TVariant(stamp), TVariant(TDateTime(0)), TVariant(stamp), TRegDataType::rdBinary},
        {"bool", TVariant(true), TVariant(false), TVariant(true), TRegDataType::rdInteger},
        {"ansi", TVariant::fromAnsiString(S("a")), TVariant::fromAnsiString(S("")), TVariant::fromAnsiString(S("a")), TRegDataType::rdString},
        {"wide", TVariant(S("Grüße")), TVariant(S("")), TVariant(S("Grüße")), TRegDataType::rdString},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(WriteRegValue(HKEY_CURRENT_USER, key + S(c.name), c.written)) << c.name;
        // Looking into the store directly checks the stored form by itself. A write and a read
        // that were wrong in the same way would still pass the round trip alone.
        auto stored = reg.store->readValue(HKEY_CURRENT_USER, S("Software\\kltest\\Section"), S(c.name));
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(stored.has_value()) << c.name;
        EXPECT_EQ(stored->type, c.stored) << c.name;
        EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, key + S(c.name), c.def), c.expected) << c.name;
    }
    // Currency is kept as a scaled 64-bit integer, lowest byte first: 25000 is hex 61A8, hence a8
    // 61 and six zero bytes.
    EXPECT_EQ(reg.store->readValue(HKEY_CURRENT_USER, S("Software\\kltest\\Section"), S("cur"))->data,
              QByteArray::fromHex("a861000000000000"));   // 25000 = 2.5 x 10,000
    // Kinds without a registry form: nothing stored, the default read back.
    EXPECT_TRUE(WriteRegValue(HKEY_CURRENT_USER, key + S("ole"), TVariant::fromOleStr(S("x"))));
    EXPECT_FALSE(reg.store->valueExists(HKEY_CURRENT_USER, S("Software\\kltest\\Section"), S("ole")));
    // "wide" holds a readable text, but the kind of the default decides: without a registry form
    // for it the stored value is not used.
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, key + S("wide"), TVariant::fromOleStr(S("d"))), TVariant::fromOleStr(S("d")));
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, key + S("wide"), TVariant()), TVariant());
    // A value directly below the root key.
    EXPECT_TRUE(WriteRegValue(HKEY_CURRENT_USER, S("Top"), TVariant(5)));
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, S("Top"), TVariant(0)), TVariant(5));
}

TEST(RegValues, MissingKeysAndValuesGiveTheDefaultAndWrongTypesRaise)
{
    Registry reg;
    reg.put(HKEY_CURRENT_USER, S("Software\\A"), S("Name"), TRegValue::fromString(S("text")));
    // First the key is missing, then just the value in an existing key; both give the default.
    // ReadRegString takes no default and gives an empty text in these two cases.
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, S("Software\\B\\Name"), TVariant(7)), TVariant(7));
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, S("Software\\A\\Other"), TVariant(7)), TVariant(7));
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, S("Software\\B\\Name")), QString());
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, S("Software\\A\\Other")), QString());
    // Case is ignored in key and value name, and slashes work as separators.
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, S("software/a/NAME")), S("text"));
    // A value of the wrong type is not treated as missing: hiding it behind the default would
    // conceal a damaged entry. A text asked for as integer, floating point or boolean raises, and
    // so does an integer asked for as text.
    EXPECT_THROW(ReadRegValue(HKEY_CURRENT_USER, S("Software\\A\\Name"), TVariant(0)), ERegistryException);
    EXPECT_THROW(ReadRegValue(HKEY_CURRENT_USER, S("Software\\A\\Name"), TVariant(0.0)), ERegistryException);
    EXPECT_THROW(ReadRegValue(HKEY_CURRENT_USER, S("Software\\A\\Name"), TVariant(false)), ERegistryException);
    reg.put(HKEY_CURRENT_USER, S("Software\\A"), S("Dword"), TRegValue::fromDWord(1));
    EXPECT_THROW(ReadRegString(HKEY_CURRENT_USER, S("Software\\A\\Dword")), ERegistryException);

    reg.store->setReadOnly(HKEY_LOCAL_MACHINE, true);
    // A refused write is reported through the result and not by an exception, and it must not
    // leave an empty key behind.
    EXPECT_FALSE(WriteRegValue(HKEY_LOCAL_MACHINE, S("Software\\A\\Name"), TVariant(1)));
    EXPECT_FALSE(reg.store->keyExists(HKEY_LOCAL_MACHINE, S("Software\\A")));
}

TEST(RegValues, WorkOnTheIniHivesToo)
{
    test::TestHome home;
    auto store = std::make_shared<IniRegistryStore>(home.config() + S("/vantrel/registry-user.ini"),
                                                    home.root() + S("/machine.ini"), false);
    ScopedRegistryStore scope(store);
    EXPECT_TRUE(WriteRegValue(HKEY_CURRENT_USER, S("Software\\kltest\\Forms\\Left"), TVariant(120)));
    EXPECT_TRUE(WriteRegValue(HKEY_CURRENT_USER, S("Software\\kltest\\Forms\\Name"), TVariant(S("Main"))));
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, S("Software\\kltest\\Forms\\Left"), TVariant(0)), TVariant(120));
    // The type is kept in the file next to the value, so an INI-backed text read as an integer
    // raises just as in the memory store.
    EXPECT_THROW(ReadRegValue(HKEY_CURRENT_USER, S("Software\\kltest\\Forms\\Name"), TVariant(0)), ERegistryException);
    EXPECT_FALSE(WriteRegValue(HKEY_LOCAL_MACHINE, S("Software\\kltest\\X"), TVariant(1)));
    // The section name is the root key plus the full path. 120 is written as eight hex digits,
    // 00000078, and a text gets the sz: mark. The refused machine write leaves no trace in this
    // file.
    EXPECT_EQ(readFile(home.config() + S("/vantrel/registry-user.ini")),
              QByteArray("[HKEY_CURRENT_USER\\Software\\kltest\\Forms]\r\nLeft=dword:00000078\r\nName=sz:Main\r\n"));
}

TEST(ReadRegMultiString, ReadsTheStringsAndRaisesTheTwoMessages)
{
    Registry reg;
    const QString key = S("Software\\Multi");
    // An empty string ends a multi-string value, so what follows it is lost on reading: four
    // strings go in and two come out.
    reg.put(HKEY_LOCAL_MACHINE, key, S("List"), TRegValue::fromMultiString({S("a"), S("b"), S(""), S("after end")}));
    reg.put(HKEY_LOCAL_MACHINE, key, S("Text"), TRegValue::fromString(S("x")));
    QStringList list{S("old")};
    ReadRegMultiString(HKEY_LOCAL_MACHINE, key, S("list"), list);
    EXPECT_EQ(list, QStringList({S("a"), S("b")}));

    // A missing key empties the list and raises nothing, whereas a missing value in an existing
    // key raises the first message below.
    list = {S("old")};
    ReadRegMultiString(HKEY_LOCAL_MACHINE, S("Software\\Missing"), S("List"), list);
    EXPECT_TRUE(list.isEmpty());

    // Runs one failing read and returns its message. The list is refilled before each run to check
    // that it is emptied even when the read raises. The marker text makes a read that did not
    // raise fail the comparison.
    const auto message = [&](const QString &name) {
        list = {S("old")};
        try {
            ReadRegMultiString(HKEY_LOCAL_MACHINE, key, name, list);
        } catch (const ERegistryException &e) {
            EXPECT_TRUE(list.isEmpty());
            return e.message();
        }
        return S("<no error>");
    };
    EXPECT_EQ(message(S("None")), S("Cannot Read MULTI_SZ Value from Registry/Kann den MULTI_SZ Wert nicht aus der "
                                    "Registry lesen...\r\nError code: 2"));
    EXPECT_EQ(message(S("Text")), S("Stringlist expected/ String Liste erwartet..."));
}

TEST(RegistryInfo, OwnerNameFallsBackToTheOfficeUser)
{
    Registry reg;
    const QString winKey = S("Software\\Microsoft\\Windows NT\\CurrentVersion");
    // With neither source present the result is an empty text, not an error.
    EXPECT_EQ(ReadWindowsVersionValue(S("RegisteredOwner")), QString());
    EXPECT_EQ(GetRegisteredOwnerName(), QString());
    reg.put(HKEY_CURRENT_USER, S("Software\\Microsoft\\Office\\Common\\UserInfo"), S("Username"), TRegValue::fromString(S("Office User")));
    EXPECT_EQ(GetRegisteredOwnerName(), S("Office User"));
    // An owner entry that exists but is empty counts like a missing one, so the office name is
    // still used.
    reg.put(HKEY_LOCAL_MACHINE, winKey, S("RegisteredOwner"), TRegValue::fromString(S("")));
    EXPECT_EQ(GetRegisteredOwnerName(), S("Office User"));
    reg.put(HKEY_LOCAL_MACHINE, winKey, S("RegisteredOwner"), TRegValue::fromString(S("Max Muster")));
    reg.put(HKEY_LOCAL_MACHINE, winKey, S("CurrentVersion"), TRegValue::fromString(S("6.3")));
    // As soon as the machine entry has content it wins, although the office name is still stored.
    EXPECT_EQ(GetRegisteredOwnerName(), S("Max Muster"));
    EXPECT_EQ(ReadWindowsVersionValue(S("CurrentVersion")), S("6.3"));
    EXPECT_EQ(ReadWindowsVersionValue(S("Missing")), QString());
}

TEST(RegistryInfo, DefaultMailAccountFromEitherAccountManager)
{
    Registry reg;
    QString server = S("old"), address = S("old");
    // Both outputs are cleared even when no account is found, so a caller does not keep stale
    // values.
    EXPECT_FALSE(GetDefaultMailAccount(server, address));
    EXPECT_EQ(server, QString());
    EXPECT_EQ(address, QString());

    const QString omi = S("Software\\Microsoft\\Office\\Outlook\\OMI Account Manager");
    // The default account value holds the name of a subkey below Accounts, and the server and
    // address are read from there.
    reg.put(HKEY_CURRENT_USER, omi, S("Default Mail Account"), TRegValue::fromString(S("00000001")));
    reg.put(HKEY_CURRENT_USER, omi + S("\\Accounts\\00000001"), S("SMTP Server"), TRegValue::fromString(S("smtp.omi")));
    // Without an address the result is false, yet the server has already been filled in, so the
    // outputs can be half set after a failure.
    EXPECT_FALSE(GetDefaultMailAccount(server, address));   // no address
    EXPECT_EQ(server, S("smtp.omi"));
    reg.put(HKEY_CURRENT_USER, omi + S("\\Accounts\\00000001"), S("SMTP Email Address"), TRegValue::fromString(S("a@omi")));
    EXPECT_TRUE(GetDefaultMailAccount(server, address));
    EXPECT_EQ(address, S("a@omi"));

    const QString iam = S("Software\\Microsoft\\Internet Account Manager");
    // Both managers now name a default account. The values of this one are returned, so it takes
    // precedence over the Outlook entries, which are still there.
    reg.put(HKEY_CURRENT_USER, iam, S("Default Mail Account"), TRegValue::fromString(S("main")));
    reg.put(HKEY_CURRENT_USER, iam + S("\\Accounts\\main"), S("SMTP Server"), TRegValue::fromString(S("smtp.iam")));
    reg.put(HKEY_CURRENT_USER, iam + S("\\Accounts\\main"), S("SMTP Email Address"), TRegValue::fromString(S("b@iam")));
    EXPECT_TRUE(GetDefaultMailAccount(server, address));
    EXPECT_EQ(server, S("smtp.iam"));
    EXPECT_EQ(address, S("b@iam"));
}

TEST(RegistryInfo, DefaultMailClientPrefersADifferentUserChoice)
{
    struct Case {
        const char *machine, *user, *expected;
    };
    // nullptr means that the value is not written at all, while "" means it exists but is empty.
    // Both kinds of missing user choice fall back to the machine entry; a user choice with content
    // is taken even when there is no machine entry.
    const Case cases[] = {
        {"Outlook", "Outlook", "Outlook"},
        {"Outlook", "", "Outlook"},
        {"Outlook", nullptr, "Outlook"},
        {"Outlook", "Thunderbird", "Thunderbird"},
        {nullptr, "Thunderbird", "Thunderbird"},
        {nullptr, nullptr, ""},
    };
    for (const Case &c : cases) {
        // A new registry for each case keeps the entries of one case from reaching the next.
        Registry reg;
        if (c.machine)
            reg.put(HKEY_LOCAL_MACHINE, S("SOFTWARE\\Clients\\Mail"), QString(), TRegValue::fromString(S(c.machine)));
        if (c.user)
            reg.put(HKEY_CURRENT_USER, S("Software\\Clients\\Mail"), QString(), TRegValue::fromString(S(c.user)));
        EXPECT_EQ(GetDefaultMailClient(), S(c.expected)) << (c.machine ? c.machine : "-") << " / " << (c.user ? c.user : "-");
    }
}
