// The registry store: both backends behave alike (typed values, wrong-type
// errors, keys without regard to case, read-only machine hive); the INI hives
// keep every value exactly across a re-read; the process-wide store.

#include "kl_testsupport.h"
#include "platform_testsupport.h"
#include "kl_inifile.h"
#include "kl_registry.h"
#include "kl_testenv.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

using kl::test::readFile;

using namespace kl;
using kl::test::S;

namespace {

// Turns the outcome of f into one string that can be compared: the exception's message, or a
// marker when f returns normally. A read that should have raised then fails with "<no error>"
// against the expected message instead of passing silently. Exceptions of other types are not
// caught here and reach gtest.
template <typename F> QString errorOf(F &&f)
{
    try {
        f();
    } catch (const ERegistryException &e) {
        return e.message();
    }
    return S("<no error>");
}

// One backend under test, with the machine hive read-only.
struct Backend {
    const char *name;
    // Gives a new store on each call, so no test sees keys another one wrote. The folder matters
    // to the INI backend; the memory backend ignores it.
    std::function<std::shared_ptr<RegistryStore>(const QString &folder)> make;
};

// Both entries have to reach the same starting state, since one set of tests runs over them: the
// current-user hive writable, the machine hive not. The memory store needs its hives locked one by
// one; the INI store gets this from its last argument, false.
const Backend Backends[] = {
    {"memory",
     [](const QString &) {
         auto s = std::make_shared<MemoryRegistryStore>();
         s->setReadOnly(HKEY_LOCAL_MACHINE, true);
         s->setReadOnly(HKEY_CLASSES_ROOT, true);
         s->setReadOnly(HKEY_USERS, true);
         return std::shared_ptr<RegistryStore>(s);
     }},
    {"ini",
     [](const QString &folder) {
         return std::shared_ptr<RegistryStore>(std::make_shared<IniRegistryStore>(
             folder + S("/user/registry-user.ini"), folder + S("/machine/registry-machine.ini"), false));
     }},
};

class RegistryBackend : public ::testing::TestWithParam<Backend> {
protected:
    test::TestHome home;
    // Declared after home on purpose: members are initialised in the order of declaration, and
    // this initialiser needs home.root(). On destruction the store goes first, while its folder is
    // still there.
    std::shared_ptr<RegistryStore> store = GetParam().make(home.root());
};

} // namespace

TEST_P(RegistryBackend, TypedValuesRoundTripAndWrongTypesRaise)
{
    TRegistry reg(HKEY_CURRENT_USER, store);
    ASSERT_TRUE(reg.OpenKey(S("Software\\Vantrel\\Test"), true));
    reg.WriteInteger(S("Int"), -7);
    reg.WriteBool(S("Bool"), true);
    reg.WriteString(S("Str"), S("Grüße"));
    reg.WriteExpandString(S("Exp"), S("%HOME%/x"));
    reg.WriteFloat(S("Float"), 1.25);
    reg.WriteCurrency(S("Cur"), 123456);
    reg.WriteDateTime(S("Date"), EncodeDate(2026, 3, 5));
    // The length is given because the data begins with a zero byte; a QByteArray made from the
    // bare pointer would end there and be empty.
    reg.WriteBinaryData(S("Bin"), QByteArray("\x00\x01\xFF", 3));
    // An item with a comma and an empty last item would be split or lost if the list were simply
    // joined with separators.
    reg.WriteMultiString(S("Multi"), {S("a"), S("b,c"), S("")});

    // A second TRegistry over the same store, so the values come from the store and not from
    // anything the writing object holds. The path differs in case from the one written, and the
    // key is opened read-only, which the last case of the table below depends on.
    TRegistry r(HKEY_CURRENT_USER, store);
    ASSERT_TRUE(r.OpenKeyReadOnly(S("software\\VANTREL\\test")));
    EXPECT_EQ(r.ReadInteger(S("int")), -7);
    EXPECT_TRUE(r.ReadBool(S("Bool")));
    EXPECT_EQ(r.ReadString(S("Str")), S("Grüße"));
    // An expandable string is read as it was written: %HOME% stays in the text, and just the data
    // type tells it from a plain string.
    EXPECT_EQ(r.ReadString(S("Exp")), S("%HOME%/x"));
    EXPECT_EQ(r.GetDataType(S("Exp")), TRegDataType::rdExpandString);
    EXPECT_DOUBLE_EQ(r.ReadFloat(S("Float")), 1.25);
    EXPECT_EQ(r.ReadCurrency(S("Cur")), 123456);
    EXPECT_DOUBLE_EQ(r.ReadDateTime(S("Date")), EncodeDate(2026, 3, 5));
    EXPECT_EQ(r.ReadBinaryData(S("Bin")), QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(r.ReadMultiString(S("Multi")), QStringList({S("a"), S("b,c"), S("")}));
    // Names come back in the order of writing and with the spelling used then, although "int"
    // found the value above.
    EXPECT_EQ(r.GetValueNames(), QStringList({S("Int"), S("Bool"), S("Str"), S("Exp"), S("Float"), S("Cur"),
                                              S("Date"), S("Bin"), S("Multi")}));

    // One access that has to raise. The label is printed when the message differs, and the message
    // must name the value concerned.
    struct Wrong {
        const char *what;
        std::function<void()> read;
        QString message;
    };
    // Three kinds of failure: a value of another type, a value that does not exist, and a write
    // through a key opened read-only. "Bin" fails as a float by its size, 3 bytes where a double
    // takes 8. The lambdas hold r by reference, so they have to run while r is alive with its key
    // open.
    const Wrong wrong[] = {
        {"string as dword", [&] { r.ReadInteger(S("Str")); }, S("Invalid data type for 'Str'")},
        {"dword as string", [&] { r.ReadString(S("Int")); }, S("Invalid data type for 'Int'")},
        {"dword as float", [&] { r.ReadFloat(S("Int")); }, S("Invalid data type for 'Int'")},
        {"3 bytes as float", [&] { r.ReadFloat(S("Bin")); }, S("Invalid data type for 'Bin'")},
        {"multi as binary", [&] { r.ReadBinaryData(S("Multi")); }, S("Invalid data type for 'Multi'")},
        {"string as multi", [&] { r.ReadMultiString(S("Str")); }, S("Invalid data type for 'Str'")},
        {"missing dword", [&] { r.ReadInteger(S("None")); }, S("Failed to get data for 'None'")},
        {"write read-only", [&] { r.WriteInteger(S("Int"), 1); }, S("Failed to set data for 'Int'")},
    };
    for (const Wrong &w : wrong)
        EXPECT_EQ(errorOf(w.read), w.message) << w.what;
    EXPECT_EQ(r.ReadString(S("None")), QString());   // a missing string reads empty
}

TEST_P(RegistryBackend, KeysExistWithParentsAndDeleteWithChildren)
{
    // The empty path means the hive's root, which exists even in a fresh store; "Software" does
    // not until something is made below it.
    EXPECT_TRUE(store->keyExists(HKEY_CURRENT_USER, QString()));
    EXPECT_FALSE(store->keyExists(HKEY_CURRENT_USER, S("Software")));
    // With true as last argument the key is created along with its parents, and it exists without
    // holding a value.
    ASSERT_TRUE(store->openKeyForWrite(HKEY_CURRENT_USER, S("Software\\A\\Empty"), true));
    store->writeValue(HKEY_CURRENT_USER, S("Software\\A\\B"), S("v"), TRegValue::fromDWord(1));
    // writeValue creates the key itself, with no open before it. The empty name is the key's
    // default value. "Software\AB" shares its first letters with "Software\A", which the deletion
    // below relies on.
    store->writeValue(HKEY_CURRENT_USER, S("Software\\AB"), QString(), TRegValue::fromString(S("default")));
    // "Software" was never written itself and exists as a parent. The spellings also show that
    // case and a leading or trailing backslash make no difference.
    for (const char *k : {"Software", "\\software\\a\\", "SOFTWARE\\A\\EMPTY", "Software\\A\\B", "Software\\AB"})
        EXPECT_TRUE(store->keyExists(HKEY_CURRENT_USER, S(k))) << k;
    EXPECT_FALSE(store->keyExists(HKEY_CURRENT_USER, S("Software\\A\\C")));
    EXPECT_FALSE(store->keyExists(HKEY_LOCAL_MACHINE, S("Software")));
    EXPECT_FALSE(store->openKeyForWrite(HKEY_CURRENT_USER, S("Software\\Missing"), false));
    EXPECT_EQ(store->readValue(HKEY_CURRENT_USER, S("Software\\AB"), QString())->text, S("default"));

    // The result tells whether there was a value to delete: true here, false when the same
    // deletion is repeated two lines on.
    EXPECT_TRUE(store->deleteValue(HKEY_CURRENT_USER, S("software\\a\\b"), S("V")));
    EXPECT_FALSE(store->valueExists(HKEY_CURRENT_USER, S("Software\\A\\B"), S("v")));
    EXPECT_FALSE(store->deleteValue(HKEY_CURRENT_USER, S("Software\\A\\B"), S("v")));
    // Takes the subkeys Empty and B along. A deletion matching by bare text prefix would also
    // remove "Software\AB".
    EXPECT_TRUE(store->deleteKey(HKEY_CURRENT_USER, S("Software\\A")));
    EXPECT_FALSE(store->keyExists(HKEY_CURRENT_USER, S("Software\\A\\Empty")));
    EXPECT_TRUE(store->keyExists(HKEY_CURRENT_USER, S("Software\\AB")));   // a sibling, not a child
    EXPECT_FALSE(store->deleteKey(HKEY_CURRENT_USER, S("Software\\A")));
}

TEST_P(RegistryBackend, MachineHiveIsReadOnly)
{
    EXPECT_TRUE(store->isReadOnly(HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(store->isReadOnly(HKEY_CURRENT_USER));
    // Asking for creation does not help against a read-only hive, and neither does naming the
    // root, which exists already.
    EXPECT_FALSE(store->openKeyForWrite(HKEY_LOCAL_MACHINE, S("Software"), true));
    EXPECT_FALSE(store->openKeyForWrite(HKEY_LOCAL_MACHINE, QString(), true));
    // Opening reports a read-only hive by returning false, while writing a value raises. The check
    // that follows makes sure the failed write left no key behind.
    EXPECT_EQ(errorOf([&] { store->writeValue(HKEY_LOCAL_MACHINE, S("Software"), S("x"), TRegValue::fromDWord(1)); }),
              S("Failed to set data for 'x'"));
    EXPECT_FALSE(store->keyExists(HKEY_LOCAL_MACHINE, S("Software")));
    TRegistry reg(HKEY_LOCAL_MACHINE, store);
    EXPECT_FALSE(reg.OpenKey(S("Software"), true));
    EXPECT_FALSE(reg.DeleteKey(S("Software")));
}

TEST_P(RegistryBackend, ReaderResolvesRelativeAndAbsolutePaths)
{
    TRegistry reg(HKEY_CURRENT_USER, store);
    ASSERT_TRUE(reg.OpenKey(S("Software"), true));
    // Without a leading backslash the path is taken from the open key, so "Vantrel" becomes
    // "Software\Vantrel". With one, as below, it starts at the hive's root, and CurrentPath gives
    // it without that backslash.
    ASSERT_TRUE(reg.OpenKey(S("Vantrel"), true));
    EXPECT_EQ(reg.CurrentPath(), S("Software\\Vantrel"));
    ASSERT_TRUE(reg.OpenKey(S("\\Other\\Key"), true));
    EXPECT_EQ(reg.CurrentPath(), S("Other\\Key"));
    EXPECT_FALSE(reg.OpenKeyReadOnly(S("Missing")));
    EXPECT_EQ(reg.CurrentPath(), S("Other\\Key"));   // a failed open keeps the key
    // With no key open, KeyExists resolves its path from the hive's root, but a write has no key
    // to go to and raises.
    reg.CloseKey();
    EXPECT_TRUE(reg.KeyExists(S("Software\\Vantrel")));
    EXPECT_EQ(errorOf([&] { reg.WriteString(S("x"), S("y")); }), S("Failed to set data for 'x'"));
}

// gtest appends the returned name to the test's name, so a backend's name may hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, RegistryBackend, ::testing::ValuesIn(Backends),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(IniRegistryStore, AwkwardNamesAndValuesSurviveAReRead)
{
    test::TestHome home;
    const QString user = home.root() + S("/u/registry-user.ini");
    const QString machine = home.root() + S("/m/registry-machine.ini");
    QString lone = S("a");
    // Half of a surrogate pair, which has no valid UTF-8 form. It is added as a QChar because
    // fromUtf8 could not deliver it, and the file must keep it all the same.
    lone += QChar(char16_t(0xD800));
    const QString texts[] = {
        QString(), S(" lead and trail "), S("line\r\nbreak\ttab"), S("100% = a=b ; [x]"), S("%41 stays"),
        S("\"quoted\""), S("emoji \xF0\x9F\x98\x80"), lone, QString(1000, u'x'),
    };
    // The empty name is written as "@" in the file, so a value really named "@" must be stored
    // differently to stay apart from it. The others hold characters with a meaning in INI syntax,
    // or blanks at the edges that trimming would lose.
    const QString names[] = {QString(), S("@"), S("=x"), S(";c"), S("[s]"), S(" pad "), S("%20"), S("a=b")};
    {
        // This store is gone before the second one is built, so what is compared below was read
        // from the file.
        IniRegistryStore store(user, machine, false);
        int i = 0;
        // The 9 is the number of entries in texts and has to follow it. The eight names get texts
        // 0 to 7 in turn; the checking loop counts the same way, so both must keep the same order.
        // The default value thereby gets the empty text.
        for (const QString &n : names)
            store.writeValue(HKEY_CURRENT_USER, S("Soft ware\\[K]"), n, TRegValue::fromString(texts[i++ % 9]));
        for (const QString &t : texts)
            store.writeValue(HKEY_CURRENT_USER, S("Texts"), QString::number(qHash(t)), TRegValue::fromString(t));
        QStringList multi(std::begin(texts), std::end(texts));
        store.writeValue(HKEY_CURRENT_USER, S("Texts"), S("multi"), TRegValue::fromMultiString(multi));
        // An empty list has to stay distinct from a list holding one empty string.
        store.writeValue(HKEY_CURRENT_USER, S("Texts"), S("empty"), TRegValue::fromMultiString({}));
    }
    IniRegistryStore store(user, machine, false);
    int i = 0;
    // value_or turns a missing value into a default TRegValue, so the comparison can fail with the
    // name printed instead of reading an empty optional.
    for (const QString &n : names)
        EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, S("soft ware\\[k]"), n).value_or(TRegValue()),
                  TRegValue::fromString(texts[i++ % 9]))
            << qPrintable(n);
    EXPECT_EQ(store.valueNames(HKEY_CURRENT_USER, S("Soft ware\\[K]")), QStringList(std::begin(names), std::end(names)));
    for (const QString &t : texts)
        EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, S("Texts"), QString::number(qHash(t)))->text, t) << qPrintable(t);
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, S("Texts"), S("multi"))->strings,
              QStringList(std::begin(texts), std::end(texts)));
    EXPECT_EQ(store.readValue(HKEY_CURRENT_USER, S("Texts"), S("empty"))->strings, QStringList());
    // Nothing was written to the machine hive, so its file must not appear.
    EXPECT_FALSE(QFileInfo::exists(machine));
    const QByteArray file = readFile(user);
    // Brackets in a key's name go out as % and their hex code, [ as %5B and ] as %5D, so they
    // cannot be taken for the end of the section line.
    EXPECT_TRUE(file.contains("[HKEY_CURRENT_USER\\Soft ware\\%5BK%5D]")) << file.constData();
    EXPECT_TRUE(file.contains("@=sz:\r\n")) << file.constData();
}

TEST(IniRegistryStore, HandWrittenMachineHiveIsReadAndCorruptValuesRaise)
{
    test::TestHome home;
    const QString machine = home.root() + S("/registry-machine.ini");
    QFile f(machine);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Differs from what the store writes itself: hive name in lower case, bare LF line ends,
    // strings without the "sz:" prefix, one of them in quotes.
    f.write("[hkey_local_machine\\Software\\Microsoft\\Windows NT\\CurrentVersion]\n"
            "RegisteredOwner=Max Muster\n"
            "CurrentBuildNumber=dword:00005655\n"
            "Broken=dword:xyz\n"
            "Path=\"C:\\Program Files\"\n");
    // Closing flushes the buffered text, so the store finds the whole file.
    f.close();
    IniRegistryStore store(home.root() + S("/user.ini"), machine, false);
    // The store lives on the stack, so the shared_ptr gets a deleter that does nothing. reg is
    // declared after the store and is therefore destroyed before it.
    TRegistry reg(HKEY_LOCAL_MACHINE, std::shared_ptr<RegistryStore>(&store, [](RegistryStore *) {}));
    ASSERT_TRUE(reg.OpenKeyReadOnly(S("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion")));
    EXPECT_EQ(reg.ReadString(S("RegisteredOwner")), S("Max Muster"));
    // The digits after dword: are hexadecimal: 0x5655 = 5*4096 + 6*256 + 5*16 + 5 = 22101.
    EXPECT_EQ(reg.ReadInteger(S("CurrentBuildNumber")), 22101);
    // The enclosing quotes are dropped and the single backslashes are kept as they stand.
    EXPECT_EQ(reg.ReadString(S("Path")), S("C:\\Program Files"));
    // A value that cannot be parsed still exists with an unknown type; the error comes when it is
    // read as a number.
    EXPECT_EQ(reg.GetDataType(S("Broken")), TRegDataType::rdUnknown);
    EXPECT_EQ(errorOf([&] { reg.ReadInteger(S("Broken")); }), S("Invalid data type for 'Broken'"));
    EXPECT_FALSE(reg.OpenKey(QString(), false));
    EXPECT_EQ(readFile(machine).size(), f.size());
}

TEST(IniRegistryStore, MachineHiveIsWritableWhenAllowed)
{
    test::TestHome home;
    const QString machine = home.root() + S("/etc/registry-machine.ini");
    IniRegistryStore store(home.root() + S("/user.ini"), machine, true);
    EXPECT_FALSE(store.isReadOnly(HKEY_LOCAL_MACHINE));
    store.writeValue(HKEY_LOCAL_MACHINE, S("Software\\X"), S("v"), TRegValue::fromDWord(12));
    store.writeValue(HKEY_CLASSES_ROOT, S(".ini"), QString(), TRegValue::fromString(S("inifile")));
    // Both hives share the machine file, each key with its own section. The bytes fix the written
    // form: CRLF line ends, numbers as eight lower-case hex digits (12 is 0000000c), "@" for the
    // default value. The store is still alive here, so a write reaches the disk without waiting
    // for its destruction.
    EXPECT_EQ(readFile(machine),
              QByteArray("[HKEY_LOCAL_MACHINE\\Software\\X]\r\nv=dword:0000000c\r\n[HKEY_CLASSES_ROOT\\.ini]\r\n@=sz:inifile\r\n"));
    EXPECT_FALSE(QFileInfo::exists(home.root() + S("/user.ini")));
}

TEST(IniRegistryStore, EveryUserReadsTheMachineHiveAndOnlyItsOwnerTheUserHive)
{
    test::TestHome home;
    // A known mask makes the expected modes independent of the caller's: 0666 without 022 is 0644.
    // The user file gets 0600 under this same mask, so its tighter mode does not come from the
    // mask. The mask belongs to the whole process and is put back before the assertions, which may
    // leave the test early.
    const mode_t oldMask = ::umask(022);
    const QString machine = home.root() + S("/etc/registry-machine.ini"), user = home.root() + S("/user.ini");
    IniRegistryStore store(user, machine, true);
    store.writeValue(HKEY_LOCAL_MACHINE, S("Software\\X"), S("v"), TRegValue::fromDWord(1));
    store.writeValue(HKEY_CURRENT_USER, S("Software\\X"), S("v"), TRegValue::fromDWord(2));
    ::umask(oldMask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(machine).constData(), &st), 0);
    // st_mode also carries the file type; 07777 leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(QFile::encodeName(user).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(CurrentRegistryStore, DefaultHivesFollowTheEnvironmentAndScopesRestore)
{
    test::TestHome home;
    test::ScopedEnv machineEnv("VANTREL_MACHINE_REGISTRY", home.root() + S("/machine.ini"));
    EXPECT_EQ(IniRegistryStore::DefaultUserHivePath(), home.config() + S("/vantrel/registry-user.ini"));
    EXPECT_EQ(IniRegistryStore::DefaultMachineHivePath(), home.root() + S("/machine.ini"));
    {
        // nullopt removes the variable for this block, which brings out the fixed path. The outer
        // value is back after it, in time for the default store built below.
        test::ScopedEnv unset("VANTREL_MACHINE_REGISTRY", std::nullopt);
        EXPECT_EQ(IniRegistryStore::DefaultMachineHivePath(), S("/etc/vantrel/registry-machine.ini"));
    }

    SetRegistryStore(nullptr);   // the next access builds the default hives in the test home
    // Without a store argument the reader uses the process-wide one.
    TRegistry reg(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(S("Software\\Vantrel"), true));
    reg.WriteInteger(S("x"), 1);
    EXPECT_TRUE(QFileInfo::exists(home.config() + S("/vantrel/registry-user.ini")));

    auto memory = std::make_shared<MemoryRegistryStore>();
    {
        ScopedRegistryStore scoped(memory);
        EXPECT_EQ(CurrentRegistryStore(), memory);
        // The key written above is in the INI store and not in the memory store, so not finding it
        // proves that new readers go to the scoped store.
        EXPECT_FALSE(TRegistry(HKEY_CURRENT_USER).KeyExists(S("Software\\Vantrel")));
    }
    EXPECT_NE(CurrentRegistryStore(), memory);
    EXPECT_TRUE(TRegistry(HKEY_CURRENT_USER).KeyExists(S("Software\\Vantrel")));
    SetRegistryStore(nullptr);   // no store of this test's home outlives it
}
