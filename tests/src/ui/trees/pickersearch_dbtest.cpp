// A typed search run on every test server: values are bound (quotes, LIKE
// wildcards, braces, long and non-BMP text find only what holds them
// literally), a FilterSQL narrows it, and a picker takes a single hit
// without its dialog.
#include "kl_pickersearch.h"
#include "kl_searchpicker.h"

#include "kl_fakepickerdialogs.h"
#include "kl_pickericons.h"
#include "kl_testmaindb.h"
#include "klcustomtree.h"
#include "pickerkeys.h"
#include "sqlbuilders.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString key(int i) { return QStringLiteral("{0000000B-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')); }

// Searches "things" by name (contains) or by number ("#n").
TKLPickerSearch thingSearch(const QString &text, const QString &filterSQL = QString())
{
    TKLPickerSearch search;
    if (KLPickerIsNumberSearch(text)) {
        search.sql = QStringLiteral("select thing_nr, name from things t where storniert is null and (nr = :nr)");
        search.values = {{QStringLiteral("nr"), KLPickerSearchNumber(text)}};
    } else {
        search.sql = QStringLiteral("select thing_nr, name from things t where storniert is null and (")
                     + KLDBLikeCondition(QStringLiteral("name"), QStringLiteral("name")) + QStringLiteral(")");
        search.values = {{QStringLiteral("name"), KLDBLikeContainsPattern(text)}};
    }
    search.addCondition(filterSQL);
    return search;
}

class ThingPicker : public TKLCustomPicker {
public:
    ThingPicker() { InitializeKind(kpiProject); }
    QString GetDisplayText(const QString &key) override { return QStringLiteral("Ding ") + key.right(2).left(1); }

protected:
    TKLPickerKindTexts KindTexts() const override { return {QStringLiteral("Ding wählen"), QString(), {}, {}}; }
    TKLPickerSearch BuildSearch(const QString &text) override
    {
        return thingSearch(KLPickerRemoveSquareBrackets(text), FilterSQL());
    }
    bool OpenSelectionDialog(const QString &searchText, QString &chosen) override
    {
        TKLProjectPickerArgs args;
        args.project_nr = chosen;
        args.searchText = searchText;
        if (!ShowProjectPicker(args))
            return false;
        chosen = args.project_nr;
        return true;
    }
};

// A project-like picker that takes dropped rows, replaced by their main
// project when asked.
class MainProjectPicker : public ThingPicker {
public:
    using TKLCustomPicker::SetDropTakesMainProject;

protected:
    std::optional<TKLPickerDropKind> DropKind() const override { return klpdkProject; }
};

// A projects tree whose focused row gives a fixed project key.
class SearchProjectsTree : public TqvKLCustomTree {
public:
    explicit SearchProjectsTree(const QString &project) : m_project(project)
    {
        SetFocusedNode(AddNode(nullptr, project, 0, {QStringLiteral("Projekt")}));
    }
    QString ClassName() const override { return QStringLiteral("TqvKLTreeProjects"); }
    QString SelectedProject_Nr() const override { return m_project; }

private:
    QString m_project;
};

class PickerSearchDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("things"),
                    {QStringLiteral("thing_nr varchar(38) not null primary key"), QStringLiteral("nr integer"),
                     QStringLiteral("name varchar(200)"), QStringLiteral("storniert DT")});
        const char *names[] = {"O'Hara", "Top 100%", "b_o", "{x}", "Bohrer", "Bohrmaschine"};
        for (int i = 0; i < 6; ++i)
            exec(QStringLiteral("insert into things (thing_nr, nr, name) values (?, ?, ?)"),
                 {key(i + 1), i + 1, QString::fromUtf8(names[i])});
        exec(QStringLiteral("insert into things (thing_nr, nr, name, storniert) values (?, 8, 'Bohrer alt', ?)"),
             {key(8), QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    }
    QStringList found(const QString &text, const QString &filter = QString())
    {
        return KLPickerSearchKeys(thingSearch(text, filter));
    }
};

} // namespace

TEST_F(PickerSearchDbTest, TypedTextIsBoundAndMatchedLiterally)
{
    const struct {
        QString text;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("o'h"), {key(1)}},
        {QStringLiteral("%"), {key(2)}},
        {QStringLiteral("_"), {key(3)}},
        {QStringLiteral("{x}"), {key(4)}},
        {QStringLiteral("bohr"), {key(5), key(6)}},
        {QString(10000, u'x'), {}},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), {}},
        {QStringLiteral("#3"), {key(3)}},
        {QStringLiteral("#8"), {}},
    };
    for (const auto &c : cases) {
        QStringList keys;
        ASSERT_NO_THROW(keys = found(c.text)) << c.text.left(20).toStdString();
        keys.sort();
        EXPECT_EQ(keys, c.keys) << c.text.left(20).toStdString();
    }
    EXPECT_EQ(found(QStringLiteral("bohr"), QStringLiteral("t.nr > 5")), QStringList{key(6)});
    EXPECT_EQ(KLPickerRunSearch(thingSearch(QStringLiteral("bohr")), 1).size(), 1);
    const QList<TKLPickerRow> rows = KLPickerRunSearch(thingSearch(QStringLiteral("o'h")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0), (TKLPickerRow{key(1), QStringLiteral("O'Hara")}));
}

TEST_F(PickerSearchDbTest, ASingleHitIsTakenWithoutDialogSeveralOpenIt)
{
    test::FakePickerDialogs fakes;
    ThingPicker picker;
    int changed = 0, after = 0;
    picker.OnSelectionChanged = [&](QObject *) { ++changed; };
    picker.OnAfterSelectionDialog = [&](QObject *) { ++after; };
    test::keyClicks(&picker, QStringLiteral("O'Hara"));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.Key(), key(1));
    EXPECT_EQ(picker.text(), QStringLiteral("Ding 1"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(fakes.project.calls.isEmpty());
    picker.clear();
    test::keyClicks(&picker, QStringLiteral("[Bohr]"));
    test::keyClick(&picker, Qt::Key_Return);
    ASSERT_EQ(fakes.project.calls.size(), 1);
    EXPECT_EQ(fakes.project.calls.at(0).searchText, QStringLiteral("Bohr]"));
    EXPECT_EQ(fakes.project.calls.at(0).project_nr, key(1));
    picker.SetFilterSQL(QStringLiteral("t.nr > 5"));
    picker.clear();
    test::keyClicks(&picker, QStringLiteral("Bohr"));
    test::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.Key(), key(6));
    EXPECT_EQ(fakes.project.calls.size(), 1);
    EXPECT_EQ(changed, 2);
}

TEST_F(PickerSearchDbTest, AMainProjectsPickerTakesTheParentOfADroppedSubProject)
{
    createTable(QStringLiteral("projects"), {QStringLiteral("project_nr varchar(38) not null primary key"),
                                             QStringLiteral("parent_project_nr varchar(38)")});
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr) values (?, null)"), {key(20)});
    exec(QStringLiteral("insert into projects (project_nr, parent_project_nr) values (?, ?)"), {key(21), key(20)});
    SearchProjectsTree sub(key(21));
    SearchProjectsTree main(key(20));
    MainProjectPicker picker;
    ASSERT_TRUE(picker.DropFrom(&sub));
    EXPECT_EQ(picker.Key(), key(21));
    picker.SetDropTakesMainProject(true);
    ASSERT_TRUE(picker.DropFrom(&sub));
    EXPECT_EQ(picker.Key(), key(20));
    picker.SetKey(QString());
    ASSERT_TRUE(picker.DropFrom(&main));
    EXPECT_EQ(picker.Key(), key(20));
}
