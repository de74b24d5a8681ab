// Business-term translation: the word tables, when the translation is active,
// the replacement order, and formatting followed by translation.

#include "businessterms.h"

#include "funcsdb_testtext.h"
#include "kl_exceptions.h"
#include "qvlocalize.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

namespace kl {
namespace {

using kl::test::str;

// A loaded English language resource.
class EnglishRuntime : public HeadlessLocalizationRuntime {
public:
    // 0x0409 is the Windows language identifier for English (United States).
    // InactiveTranslationLeavesTheTextAlone installs this runtime to show that the language alone
    // can stop the translation.
    int activeLanguageId() const override { return 0x0409; }
};

// Settings objects exist, German is active and the translation is switched on;
// every term choice starts at 0.
class BusinessTermsTest : public ::testing::Test {
protected:
    // The switch is set through a free function and is not part of the settings object, so it
    // would outlast the fixture. TearDown therefore turns it off again for the tests that follow.
    void SetUp() override
    {
        config = std::make_unique<ScopedKLConfig>();
        KLSetBusinessTranslationsEnabled(true);
    }
    void TearDown() override
    {
        KLSetBusinessTranslationsEnabled(false);
        // InactiveTranslationLeavesTheTextAlone may have dropped the settings already; resetting
        // an empty unique_ptr does nothing.
        config.reset();
    }

    // Valid only while `config` is alive: once it is reset KLSysConfiguration() returns null and
    // this would dereference it.
    static TSysConfiguration &sys() { return *KLSysConfiguration(); }

    // Loads the term choices from the settings text, as at start-up.
    static void loadSettings(const QString &configLines)
    {
        // The section header is added here, so callers pass bare key=value lines, each ended by a
        // line break. A failed ASSERT below leaves just this helper and not the calling test,
        // which is why the caller asserts the resulting state itself.
        sys().sysparams.setText(QStringLiteral("[Config]\r\n") + configLines);
        ASSERT_TRUE(sys().ReadConfig(false));
    }

    // Held by pointer so that a test can destroy the settings halfway through and look at the
    // state without them.
    std::unique_ptr<ScopedKLConfig> config;
};

TEST_F(BusinessTermsTest, EveryTableHasOneTargetListPerChoiceOfTheSourceLength)
{
    struct Case {
        TKLBusinessTerm term;
        int entries;
        int choices; // members of the choice type without "none"
    };
    // The entry counts are written out, so adding or removing a source word means changing the
    // number here. The choice counts come from the enums: a new enum member without its own word
    // list makes the size check fail.
    const Case cases[] = {
        {TKLBusinessTerm::Projectitem, 20, EnumCount<TKLBusinessTranslationsProjectitem> - 1},
        {TKLBusinessTerm::Client, 12, EnumCount<TKLBusinessTranslationsClient> - 1},
        {TKLBusinessTerm::Project, 32, EnumCount<TKLBusinessTranslationsProject> - 1},
        {TKLBusinessTerm::Task, 14, EnumCount<TKLBusinessTranslationsTask> - 1},
        {TKLBusinessTerm::User, 12, EnumCount<TKLBusinessTranslationsUser> - 1},
        {TKLBusinessTerm::Workgroup, 14, EnumCount<TKLBusinessTranslationsWorkgroup> - 1},
    };
    for (const Case &c : cases) {
        const TKLBusinessTermTable &table = KLBusinessTermTable(c.term);
        EXPECT_EQ(table.source.size(), c.entries) << int(c.term);
        // Source and target are paired by index: entry i of the source belongs to entry i of the
        // chosen target list. A list of another length would shift or cut off the pairs.
        ASSERT_EQ(table.targets.size(), c.choices) << int(c.term);
        for (const QStringList &targets : table.targets)
            EXPECT_EQ(targets.size(), table.source.size()) << int(c.term);
    }
}

TEST_F(BusinessTermsTest, AloneEverySourceEntryBecomesItsTarget)
{
    // Compounds stand before the words they contain: a source entry on its own
    // is never caught by an earlier, shorter entry. Of two equal sources the
    // first wins.
    const TKLBusinessTerm terms[] = {TKLBusinessTerm::Projectitem, TKLBusinessTerm::Client,
                                     TKLBusinessTerm::Project,     TKLBusinessTerm::Task,
                                     TKLBusinessTerm::User,        TKLBusinessTerm::Workgroup};
    // Runs parallel to `terms`: index t picks a term and the setting that controls it. The
    // pointers lead into the live settings object, so writing through them takes effect without
    // reading the configuration again.
    quint8 *choiceOf[] = {&sys().BusinessTranslationsProjectitem, &sys().BusinessTranslationsClient,
                          &sys().BusinessTranslationsProject,     &sys().BusinessTranslationsTask,
                          &sys().BusinessTranslationsUser,        &sys().BusinessTranslationsWorkgroup};
    // The choice goes back to 0 at the end of each pass, so one term is active at a time and no
    // other table can alter the result.
    for (int t = 0; t < 6; ++t) {
        const TKLBusinessTermTable &table = KLBusinessTermTable(terms[t]);
        // Choices count from 1 because 0 means no translation, while the target lists count from
        // 0: choice 1 is checked against targets.at(0).
        for (qsizetype choice = 1; choice <= table.targets.size(); ++choice) {
            *choiceOf[t] = quint8(choice);
            QSet<QString> seen;
            for (qsizetype i = 0; i < table.source.size(); ++i) {
                const QString &source = table.source.at(i);
                // A repeated source word can have a different target at its later position, and
                // that one is not reached when the word stands alone. Just the first occurrence is
                // compared.
                if (seen.contains(source))
                    continue;
                seen.insert(source);
                EXPECT_EQ(str(KLTranslateBusinessTerms(source)), str(table.targets.at(choice - 1).at(i)))
                    << "term " << t << " choice " << choice << " entry " << i;
            }
        }
        *choiceOf[t] = 0;
    }
}

TEST_F(BusinessTermsTest, ClientChoiceOneLoadedFromTheSettings)
{
    loadSettings(QStringLiteral("BusinessTranslationsClient=1\r\n"));
    ASSERT_TRUE(KLBusinessTranslationsActive());
    // The compound has a target of its own. Replacing just "Kunden" inside it would give
    // "Mandantenname".
    EXPECT_EQ(str(KLTranslateBusinessTerms(QStringLiteral("Kundenname"))), "Mandant");
    EXPECT_EQ(str(KLTranslateBusinessTerms(QStringLiteral("&Kunden"))), "Mandanten");
    // The longer form has to be matched before "Kundenname"; otherwise the last letter would be
    // left over and the result would be "Mandantn".
    EXPECT_EQ(str(KLTranslateBusinessTerms(QStringLiteral("Kundennamen"))), "Mandanten");
    EXPECT_EQ(str(KLTranslateBusinessTerms(QStringLiteral("Neuer Kunde"))), "Neuer Mandant");
}

TEST_F(BusinessTermsTest, ReplacementsInContext)
{
    struct Case {
        int projectitem, client, project, task, user, workgroup;
        const char *text;
        const char *expected;
    };
    // Each row gives the six choices in the order of the struct, then the text. Some entries
    // include the article because the new word has another gender: with task choice 2 "der
    // Aufgabe" becomes "des Vorgangs", while the plural "der Aufgaben" keeps its article. In the
    // row with five terms "Mitarbeiter(ez)" turns into "Bearbeiter", so the bracketed suffix is
    // consumed as well. "&Datei" contains no client word and still loses its mark.
    const Case cases[] = {
        {0, 0, 0, 2, 0, 0, "Liste der Aufgaben", "Liste der Vorgänge"},
        {0, 0, 0, 2, 0, 0, "Status der Aufgabe", "Status des Vorgangs"},
        {0, 0, 5, 0, 0, 0, "Das Projekt", "Die Behandlung"},
        // Project items go first, so the project word inside is not touched.
        {1, 0, 1, 0, 0, 0, "Projektleistung", "Leistung"},
        {0, 0, 1, 0, 0, 0, "Projektleistung", "Akteleistung"},
        {0, 1, 0, 0, 0, 0, "&Datei", "Datei"},
        {0, 1, 0, 0, 0, 0, "Alle Kunden des Kunden", "Alle Mandanten des Mandanten"},
        {0, 0, 0, 0, 2, 0, "Neuer Mitarbeiter", "Neuer Anwalt"},
        {0, 0, 0, 0, 0, 2, "Neue Arbeitsgruppe für Arbeitsgruppenleiter", "Neues Team für Teamleiter"},
        {0, 4, 2, 3, 3, 4, "Kunde, Projekt, Aufgabe, Mitarbeiter(ez), Arbeitsgruppe",
         "Patient, Auftrag, Ticket, Bearbeiter, Bereich"},
        // Case-sensitive: a capitalised word is not the lower-case entry.
        {0, 1, 0, 0, 0, 0, "KUNDE", "KUNDE"},
        // A choice without a word list replaces nothing, but the marks go.
        {0, 9, 0, 0, 0, 0, "&Kunde", "Kunde"},
        {0, 1, 0, 0, 0, 0, "&", ""},
    };
    for (const Case &c : cases) {
        // All six choices are written for every row, zeros included, so nothing carries over from
        // the row before.
        sys().BusinessTranslationsProjectitem = quint8(c.projectitem);
        sys().BusinessTranslationsClient = quint8(c.client);
        sys().BusinessTranslationsProject = quint8(c.project);
        sys().BusinessTranslationsTask = quint8(c.task);
        sys().BusinessTranslationsUser = quint8(c.user);
        sys().BusinessTranslationsWorkgroup = quint8(c.workgroup);
        EXPECT_EQ(str(KLTranslateBusinessTerms(QString::fromUtf8(c.text))), c.expected) << c.text;
    }
}

TEST_F(BusinessTermsTest, InactiveTranslationLeavesTheTextAlone)
{
    // Holds both a mark and a client word, so the comparison fails if either the mark removal or
    // the word replacement runs.
    const QString text = QStringLiteral("&Neuer Kunde");
    // Only the preset: the six term choices decide.
    sys().BusinessTranslations = btAnwalt;
    EXPECT_FALSE(KLBusinessTranslationsActive());
    EXPECT_EQ(KLTranslateBusinessTerms(text), text);

    // From here a term is chosen and the translation is active. Each case below then takes away
    // one condition, and the unchanged text can be put down to that condition.
    sys().BusinessTranslationsClient = btcMandant;
    ASSERT_TRUE(KLBusinessTranslationsActive());

    {
        ScopedLocalizationRuntime english(std::make_shared<EnglishRuntime>());
        EXPECT_FALSE(KLBusinessTranslationsActive());
        EXPECT_EQ(KLTranslateBusinessTerms(text), text) << "English keeps the words and the mark";
    }
    KLSetBusinessTranslationsEnabled(false);
    EXPECT_EQ(KLTranslateBusinessTerms(text), text) << "switched off";
    // Switched on again so that the missing settings, and not the switch, are what stops the
    // translation in the last case.
    KLSetBusinessTranslationsEnabled(true);

    config.reset();
    ASSERT_EQ(KLSysConfiguration(), nullptr);
    EXPECT_FALSE(KLBusinessTranslationsActive());
    EXPECT_EQ(KLTranslateBusinessTerms(text), text) << "no settings";
}

TEST_F(BusinessTermsTest, FormatThenTranslate)
{
    sys().BusinessTranslationsClient = btcKlient;
    QString result;
    // Translation runs over the finished text, so the word that came in through the %s argument is
    // replaced too.
    KLFormatBusinessTerms(QStringLiteral("%d Kunden, %s"), {3, QStringLiteral("Neuer Kunde")}, result);
    EXPECT_EQ(str(result), "3 Klienten, Neuer Klient");
    // The number before the colon is a zero-based argument index: %1:s takes "b" and %0:s takes
    // "a".
    EXPECT_EQ(str(KLFormatBusinessTerms(QStringLiteral("&Kunde %1:s/%0:s"),
                                        {QStringLiteral("a"), QStringLiteral("b")})),
              "Klient b/a");
}

// The expected numbers are in German notation, with a decimal comma and a dot between thousands.
// %f, %n and %m show two decimals unless told otherwise. Halves round away from zero: 1.25 gives
// 1,3 and 2.5 gives 3. For %e the precision counts all significant digits, so %.3e of -0.00125 is
// -1,25E-003, and the exponent has at least three digits.
TEST_F(BusinessTermsTest, FormatSpecifiers)
{
    KLSetBusinessTranslationsEnabled(false); // formatting alone
    struct Case {
        const char *format;
        QVariantList args;
        const char *expected;
    };
    // For integers the precision is a minimum number of digits without the sign, so -7 with %.3d
    // is -007; for strings it is a maximum length. The star takes its width from the arguments: 4
    // is the width and 9 the value. %u and %x read -1 as 32 bits. An index also moves the position
    // for what follows: after %1:s the plain %s takes argument 2, giving "b c a".
    const Case cases[] = {
        {"100%%", {}, "100%"},
        {"[%5d|%-5d|%.3d|%.3d]", {42, 42, 7, -7}, "[   42|42   |007|-007]"},
        {"[%*d]", {4, 9}, "[   9]"},
        {"%u", {-1}, "4294967295"},
        {"%x %x %.4x", {255, -1, 10}, "FF FFFFFFFF 000A"},
        {"%s|%6s|%-6s|%.2s", {QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("abc")},
         "ab|    ab|ab    |ab"},
        {"%f %.1f %.0f", {2.0, 1.25, 2.5}, "2,00 1,3 3"},
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%m %m", {1234.5, -2.0}, "1.234,50 € -2,00 €"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%.3e", {-0.00125}, "-1,25E-003"},
        {"%g %g %g", {0.5, 1e20, 1e-5}, "0,5 1E20 1E-5"},
        {"%1:s %s %0:s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, "b c a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLFormatBusinessTerms(QString::fromUtf8(c.format), c.args)), c.expected) << c.format;
}

TEST_F(BusinessTermsTest, FormatRejectsWhatDoesNotFit)
{
    struct Case {
        const char *format;
        QVariantList args;
    };
    // Arguments are not converted to fit: a number for %s fails, and so does text for %d or %f,
    // even "1,5", which reads as a German number. The other rows have too few arguments, an
    // unknown type letter, and a percent sign with nothing after it.
    const Case cases[] = {
        {"%d", {QStringLiteral("x")}}, {"%s", {1}}, {"%f", {QStringLiteral("1,5")}},
        {"%d %d", {1}},                {"%k", {1}}, {"offen %", {}},
    };
    for (const Case &c : cases)
        EXPECT_THROW(KLFormatBusinessTerms(QString::fromUtf8(c.format), c.args), EConvertError) << c.format;
}

} // namespace
} // namespace kl
