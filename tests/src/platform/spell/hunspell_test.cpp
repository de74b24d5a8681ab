// The Hunspell checker: the German dictionary of the system, dictionaries
// beside the program, the dictionary's SET encoding and the user's own word
// lists in the program's documents folder.
#include "kl_hunspell.h"

#include "kl_testenv.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kl;

namespace {

const TKLSpellConfig kGerman{true, QStringLiteral("de_DE")};

void writeFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A two-word dictionary in the given SET encoding: "Grüße" and "Fenster".
void writeTinyDictionary(const QString &folder, const QString &language, const QByteArray &set)
{
    const QByteArray grusse = set == "UTF-8" ? QStringLiteral("Grüße").toUtf8() : QStringLiteral("Grüße").toLatin1();
    writeFile(folder + '/' + language + ".aff", "SET " + set + "\nTRY esianrtolcdugmphbyfvkwzäöüß\n");
    writeFile(folder + '/' + language + ".dic", "2\n" + grusse + "\nFenster\n");
}

class HunSpellTest : public ::testing::Test {
protected:
    test::TestHome home;
};

} // namespace

TEST_F(HunSpellTest, TheGermanDictionaryKnowsUmlautsAndSuggestsTheRightWordFirst)
{
    TKLHunSpell checker;
    ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman));
    EXPECT_EQ(checker.ActiveDictionaryCount(), 1);
    EXPECT_EQ(checker.ActiveEncoding(), QStringLiteral("UTF-8"));

    struct Case {
        const char *word;
        bool misspelled;
    };
    for (const Case &c : {Case{"Grüße", false}, Case{"Rechnung", false}, Case{"Straße", false},
                          Case{"Rechnnung", true}, Case{"xqzjvwkq", true}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(checker.IsMisspelled(QString::fromUtf8(c.word)), c.misspelled);
    }
    const QStringList suggestions = checker.Suggestions(QStringLiteral("Rechnnung"));
    ASSERT_FALSE(suggestions.isEmpty());
    EXPECT_EQ(suggestions.first(), QStringLiteral("Rechnung"));
    QStringList once = suggestions;
    EXPECT_EQ(once.removeDuplicates(), 0);
    EXPECT_TRUE(checker.Suggestions(QStringLiteral("xqzjvwkq")).isEmpty());
}

TEST_F(HunSpellTest, WithoutAUsableDictionaryConfigureFailsAndNothingIsMarked)
{
    struct Case {
        const char *name;
        TKLSpellConfig config;
        bool withChecker;
    };
    const Case cases[] = {
        {"unknown language", {true, QStringLiteral("xx_XX")}, true},
        {"spelling switched off", {false, QStringLiteral("de_DE")}, true},
        {"no checker", kGerman, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLHunSpell checker;
        EXPECT_FALSE(ConfigureHunSpell(c.withChecker ? &checker : nullptr, c.config));
        EXPECT_EQ(checker.ActiveDictionaryCount(), 0);
        EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("xqzjvwkq")));
        EXPECT_TRUE(checker.Suggestions(QStringLiteral("xqzjvwkq")).isEmpty());
    }

    TKLHunSpell emptyDefault;
    QTemporaryDir nothingThere;
    emptyDefault.SetDefaultDictionaryFolder(nothingThere.path());
    EXPECT_FALSE(ConfigureHunSpell(&emptyDefault, kGerman));
}

TEST_F(HunSpellTest, ADictionariesFolderBesideTheProgramComesBeforeTheSystemFolder)
{
    QTemporaryDir program;
    ScopedProgramFilePath fakeProgram(program.filePath(QStringLiteral("vantrel")));
    TKLHunSpell checker;
    EXPECT_EQ(KLHunSpellDictionaryFolder(checker), checker.DefaultDictionaryFolder());

    writeTinyDictionary(program.filePath(QStringLiteral("Dictionaries")), QStringLiteral("de_DE"), "UTF-8");
    EXPECT_EQ(KLHunSpellDictionaryFolder(checker), program.filePath(QStringLiteral("Dictionaries")));
    ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman));
    EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Fenster")));
    // The system's dictionary was not loaded: its words are unknown here.
    EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("Rechnung")));
}

TEST_F(HunSpellTest, WordsTravelInTheDictionarysOwnEncoding)
{
    for (const QByteArray &set : {QByteArray("UTF-8"), QByteArray("ISO8859-1")}) {
        SCOPED_TRACE(set.constData());
        QTemporaryDir folder;
        writeTinyDictionary(folder.path(), QStringLiteral("de_XX"), set);
        TKLHunSpell checker;
        ASSERT_TRUE(checker.LoadDictionary(QStringLiteral("de_XX"), folder.path()));
        EXPECT_EQ(checker.ActiveEncoding(), QString::fromLatin1(set));
        EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Grüße")));
        EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("Grüsse")));
        EXPECT_TRUE(checker.Suggestions(QStringLiteral("Grüsse")).contains(QStringLiteral("Grüße")));
        // A character the encoding cannot hold makes the word unknown, not another word.
        EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("Grüße€")));
    }
}

TEST_F(HunSpellTest, OnlyTheConfiguredLanguageIsSwitchedOn)
{
    QTemporaryDir folder;
    writeTinyDictionary(folder.path(), QStringLiteral("aa_AA"), "UTF-8");
    TKLHunSpell checker;
    ASSERT_TRUE(checker.LoadDictionary(QStringLiteral("aa_AA"), folder.path()));
    ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman));
    EXPECT_EQ(checker.ActiveDictionaryCount(), 1);
    EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("Fenstr")));
    EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Rechnung")));
    ASSERT_TRUE(ConfigureHunSpell(&checker, {true, QString()}));
    EXPECT_EQ(checker.ActiveDictionaryCount(), 2);
}

TEST_F(HunSpellTest, AddedAndIgnoredWordsAreKeptInTheDocumentsFolderForTheUserOnly)
{
    const QString documents = GetAppDocumentsDir();
    const QString dictionaryFile = documents + QStringLiteral("/CustomDictionary.txt");
    const QString ignoreFile = documents + QStringLiteral("/CustomDictionaryIgnore.txt");
    {
        TKLHunSpell checker;
        ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman));
        ASSERT_TRUE(checker.IsMisspelled(QStringLiteral("Rechnnung")));
        checker.AddToUserDictionary(QStringLiteral("Rechnnung"));
        checker.AddToUserDictionary(QStringLiteral("Rechnnung"));
        checker.AddToIgnoreList(QStringLiteral("Čaputová"));
        EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Rechnnung")));
        EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Čaputová")));
        EXPECT_FALSE(QFile::exists(dictionaryFile));
        ASSERT_TRUE(checker.SaveUserLists());
    }
    EXPECT_EQ(readFile(dictionaryFile), QByteArray("Rechnnung\n"));
    EXPECT_EQ(readFile(ignoreFile), QStringLiteral("Čaputová\n").toUtf8());
    for (const QString &name : {dictionaryFile, ignoreFile}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(QFileInfo(name).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_EQ(QDir(documents).entryList(QDir::Files).size(), 2) << "no temporary file is left behind";

    TKLHunSpell next;
    ASSERT_TRUE(ConfigureHunSpell(&next, kGerman));
    EXPECT_FALSE(next.IsMisspelled(QStringLiteral("Rechnnung")));
    EXPECT_FALSE(next.IsMisspelled(QStringLiteral("Čaputová")));
    EXPECT_EQ(next.UserWords(), QStringList{QStringLiteral("Rechnnung")});
}

TEST_F(HunSpellTest, ListsThatDidNotChangeAreNotRewritten)
{
    const QString dictionaryFile = GetAppDocumentsDir() + QStringLiteral("/CustomDictionary.txt");
    writeFile(dictionaryFile, "Altwort\r\n\r\nZweitwort\n");
    TKLHunSpell checker;
    ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman));
    EXPECT_EQ(checker.UserWords(), (QStringList{QStringLiteral("Altwort"), QStringLiteral("Zweitwort")}));
    ASSERT_TRUE(checker.SaveUserLists());
    EXPECT_EQ(readFile(dictionaryFile), QByteArray("Altwort\r\n\r\nZweitwort\n"));
    EXPECT_FALSE(QFile::exists(GetAppDocumentsDir() + QStringLiteral("/CustomDictionaryIgnore.txt")));
}

TEST_F(HunSpellTest, WordsAddedForOneFolderAreMisspelledAgainOnceTheListsOfAnotherAreLoaded)
{
    TKLHunSpell checker;
    ASSERT_TRUE(ConfigureHunSpell(&checker, kGerman));
    const QString first = checker.UserListsFolder();
    checker.AddToUserDictionary(QStringLiteral("Rechnnung"));
    checker.AddToUserDictionary(QStringLiteral("Fenster"));   // a word the dictionary knows itself
    ASSERT_TRUE(checker.SaveUserLists());
    ASSERT_FALSE(checker.IsMisspelled(QStringLiteral("Rechnnung")));

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    checker.LoadUserLists(other.path());
    EXPECT_TRUE(checker.UserWords().isEmpty());
    EXPECT_TRUE(checker.IsMisspelled(QStringLiteral("Rechnnung")));
    EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Fenster"))) << "the dictionary's own words stay";

    checker.LoadUserLists(first);
    EXPECT_FALSE(checker.IsMisspelled(QStringLiteral("Rechnnung")));
}

TEST(SharedHunSpell, OneCheckerServesTheWholeProcess)
{
    EXPECT_EQ(&KLSharedHunSpell(), &KLSharedHunSpell());
}
