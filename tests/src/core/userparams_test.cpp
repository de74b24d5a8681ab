// Per-user parameters: the store registration, reads and writes with and
// without a store, the log-in condition of writes, and the section routines.
#include "kluserparams.h"

#include "klcurrentuser.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Logs a user in for the lifetime of the object (empty key: nobody) and
// restores the previous user afterwards.
class ScopedUser {
public:
    explicit ScopedUser(const QString &userNr) : m_saved(KLCurrentUser())
    {
        TKLCurrentUser u;
        u.userNr = userNr;
        // An empty key must go through the clear call rather than log in a user without a number;
        // the destructor makes the same distinction for the saved user.
        if (userNr.isEmpty())
            KLClearCurrentUser();
        else
            KLSetCurrentUser(u);
    }
    ~ScopedUser()
    {
        if (m_saved.userNr.isEmpty())
            KLClearCurrentUser();
        else
            KLSetCurrentUser(m_saved);
    }

private:
    TKLCurrentUser m_saved;
};

const QString kUser = QStringLiteral("{0B6C2A55-1111-4A4A-9C9C-0123456789AB}");

TEST(UserParams, RegistrationSetsClearsAndScopes)
{
    // Starts without a store, whatever was registered before. It is declared ahead of a and b and
    // so outlives them; the clear at the end of the test drops the pointer to a before a is
    // destroyed.
    ScopedKLUserParams none(nullptr);
    EXPECT_EQ(KLUserParams(), nullptr);
    TqvMemIniFile a, b;
    KLSetUserParams(&a);
    EXPECT_EQ(KLUserParams(), &a);
    {
        ScopedKLUserParams scoped(&b);
        EXPECT_EQ(KLUserParams(), &b);
    }
    EXPECT_EQ(KLUserParams(), &a);
    KLClearUserParams();
    EXPECT_EQ(KLUserParams(), nullptr);
}

TEST(UserParams, WithoutStoreReadsGiveTheDefaultAndTheRestDoesNothing)
{
    ScopedKLUserParams none(nullptr);
    // With a user logged in, the missing store is the one reason left for the writes to do
    // nothing.
    ScopedUser user(kUser);
    const TVariant defaults[] = {TVariant(42), TVariant(QStringLiteral("abc")), TVariant(true), TVariant(2.5),
                                 TVariant(TDateTime(45000.5))};
    for (const TVariant &d : defaults) {
        EXPECT_EQ(KLReadUserParam(QStringLiteral("S"), QStringLiteral("K"), d), d) << d.toString().toStdString();
        EXPECT_EQ(KLReadUserParamForm(nullptr, QStringLiteral("S"), QStringLiteral("K"), d), d);
    }
    KLWriteUserParam(QStringLiteral("S"), QStringLiteral("K"), 1);
    KLWriteUserParamForm(nullptr, QStringLiteral("S"), QStringLiteral("K"), 1);
    KLClearUserParamSection(QStringLiteral("S"));
    KLDeleteUserParam(QStringLiteral("S"), QStringLiteral("K"));
    // Without a store the list is not even emptied; with one, its old content is replaced, as
    // SectionsClearAndDelete shows.
    QStringList list{QStringLiteral("kept")};
    KLReadUserParamSections(list);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
}

TEST(UserParams, WriteBeforeLogInChangesNothing)
{
    TqvMemIniFile store(QStringLiteral("[Tree]\r\nwidth=100"));
    // Taken from the store and not from the literal, so the comparison does not depend on how
    // text() lays out the lines.
    const QString text = store.text();
    ScopedKLUserParams scoped(&store);
    // The braces matter: with round brackets, ScopedUser nobody(QString()) would declare a
    // function and leave the current user as it was.
    ScopedUser nobody{QString()};
    KLWriteUserParam(QStringLiteral("Tree"), QStringLiteral("width"), 300);
    KLWriteUserParam(QStringLiteral("New"), QStringLiteral("x"), QStringLiteral("y"));
    KLWriteUserParamForm(nullptr, QStringLiteral("Tree"), QStringLiteral("width"), 5);
    EXPECT_EQ(store.text().toStdString(), text.toStdString());
    // Reading needs no log-in.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("Tree"), QStringLiteral("width"), 0).toInt(), 100);
}

TEST(UserParams, WrittenValuesReadBackInTheKindOfTheDefault)
{
    // The store is declared before the scope that registers it, so the registration ends while the
    // store still exists.
    TqvMemIniFile store;
    ScopedKLUserParams scoped(&store);
    ScopedUser user(kUser);
    // The defaults differ from the values, so a lost write cannot pass as a good read. The text
    // row carries a semicolon, a blank and an equals sign, which have to survive the ini form.
    struct Case {
        const char *key;
        TVariant value;
        TVariant defaultValue;
    } cases[] = {
        {"int", TVariant(-17), TVariant(0)},
        {"bool", TVariant(true), TVariant(false)},
        {"double", TVariant(1.25), TVariant(0.0)},
        {"text", TVariant(QStringLiteral("Grüße; =x")), TVariant(QString())},
        {"date", TVariant(TDateTime(45123.75)), TVariant(TDateTime(0.0))},
    };
    for (const Case &c : cases) {
        KLWriteUserParam(QStringLiteral("Params"), QString::fromLatin1(c.key), c.value);
        // The store keeps text; the kind of the default decides what that text is turned back
        // into, so -17 comes back as an integer because the default is 0.
        const TVariant back = KLReadUserParam(QStringLiteral("Params"), QString::fromLatin1(c.key), c.defaultValue);
        EXPECT_EQ(back.kind(), c.defaultValue.kind()) << c.key;
        EXPECT_EQ(back.toString(), c.value.toString()) << c.key;
    }
    // Section and key names ignore case; the form variants behave the same.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("PARAMS"), QStringLiteral("INT"), 0).toInt(), -17);
    KLWriteUserParamForm(nullptr, QStringLiteral("params"), QStringLiteral("Int"), 8);
    EXPECT_EQ(KLReadUserParamForm(nullptr, QStringLiteral("Params"), QStringLiteral("int"), 0).toInt(), 8);
}

TEST(UserParams, NotANumberReadsAsTheDefault)
{
    // n is present but no number, missing is absent; both give 7. x shows that a readable 12 wins
    // over the same default.
    TqvMemIniFile store(QStringLiteral("[S]\r\nn=abc\r\nx=12"));
    ScopedKLUserParams scoped(&store);
    EXPECT_EQ(KLReadUserParam(QStringLiteral("S"), QStringLiteral("n"), 7).toInt(), 7);
    EXPECT_EQ(KLReadUserParam(QStringLiteral("S"), QStringLiteral("missing"), 7).toInt(), 7);
    EXPECT_EQ(KLReadUserParam(QStringLiteral("S"), QStringLiteral("x"), 7).toInt(), 12);
}

TEST(UserParams, SectionsClearAndDelete)
{
    TqvMemIniFile store(QStringLiteral("[A]\r\na=1\r\nb=2\r\n[B]\r\nc=3\r\n[C]\r\nd=4"));
    ScopedKLUserParams scoped(&store);
    ScopedUser nobody{QString()};   // these three work without a log-in
    QStringList list{QStringLiteral("old")};
    KLReadUserParamSections(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    // Names ignore case here too. Clearing B removes its heading along with c, while A, which
    // still holds b=2 after losing a, stays listed.
    KLClearUserParamSection(QStringLiteral("b"));
    KLDeleteUserParam(QStringLiteral("A"), QStringLiteral("A"));
    KLDeleteUserParam(QStringLiteral("none"), QStringLiteral("x"));
    KLClearUserParamSection(QStringLiteral("none"));
    KLReadUserParamSections(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_FALSE(store.ValueExists(QStringLiteral("A"), QStringLiteral("a")));
    EXPECT_EQ(KLReadUserParam(QStringLiteral("A"), QStringLiteral("b"), 0).toInt(), 2);
    EXPECT_EQ(KLReadUserParam(QStringLiteral("B"), QStringLiteral("c"), 0).toInt(), 0);
}

} // namespace
