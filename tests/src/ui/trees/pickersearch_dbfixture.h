#pragma once
// A typed search run on every test server: values are bound (quotes, LIKE
// wildcards, braces, long and non-BMP text find only what holds them
// literally), a FilterSQL narrows it, and a picker takes a single hit
// without its dialog.
// The fixture of the headless tests and of the widget tests (pickersearch_uidbtest.cpp).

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
