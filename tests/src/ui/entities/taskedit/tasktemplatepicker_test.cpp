// The task-template picker over a template list whose rows come from a
// reader of its own (no database): with packages allowed a focused package
// enables "&Ok" and its key is the choice; without, it does not; a template
// always does; Enter in the search field or the list closes the dialog only while "&Ok"
// is enabled; the project and user pickers show only for keys given, the
// user picker's user filters the list; the category filter left in the list
// is offered the next time.

#include "tasktemplatepicker.h"

#include "kl_clock.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_searchpicker.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktree.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test::tasktemplatepicker {
namespace {

const QString kTplAnna = QStringLiteral("{B6000000-0000-4000-8000-00000000000A}");
const QString kTplBert = QStringLiteral("{B6000000-0000-4000-8000-00000000000B}");
const QString kTplNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kTplPackage = QStringLiteral("{B7000000-0000-4000-8000-0000000000A1}");
const QString kTplProject = QStringLiteral("{B8000000-0000-4000-8000-000000000001}");
const QString kTplCategory = QStringLiteral("{B9000000-0000-4000-8000-000000000001}");
QString tplKey(int n) { return QStringLiteral("{BA000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

TKLTodoRow templateRow(int n, const QString &subject, const QString &package, const QString &packageName)
{
    TKLTodoRow r;
    r.todo_nr = tplKey(n);
    r.todonumber = n;
    r.text = subject;
    r.user_nr = kTplAnna;
    r.project_nr = kTplNone;
    r.myparent_project_nr = kTplNone;
    r.todocategory_nr = kTplNone;
    r.has_todogroup_nr = true;
    r.todogroup_nr = package;
    r.todogroupname = packageName;
    r.minutesestimated = 15 * n;
    return r;
}

class TaskTemplatePicker : public ::testing::Test {
protected:
    // A picker preset with the arguments, its list reading the rows above.
    std::unique_ptr<TFrmQVKLPickerTodoTemplate> open(const TKLTodoTemplatePickerArgs &args)
    {
        auto d = std::make_unique<TFrmQVKLPickerTodoTemplate>(nullptr);
        TqvKLTreeTodo *t = d->vtvTodo;
        t->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kTplAnna;
            s.builtInUser = true;
            s.taskPool = true;
            s.tasksOfOthers = true;
            return s;
        };
        t->NodeEnvProvider = [] {
            TKLTodoNodeEnv env;
            env.userNr = kTplAnna;
            return env;
        };
        t->EnvProvider = [] {
            TKLTodosEnv env;
            env.viewEstimates = env.durationsVisible = true;
            return env;
        };
        t->UserfieldCaptionsReader = [] { return QStringList(); };
        t->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &out) {
            ++reads;
            filterUser = lastTree ? lastTree->View.FilterUser_Nr : QString();
            filterText = lastTree ? lastTree->View.FilterText : QString();
            for (const TKLTodoRow &r : rows)
                out.push_back(r);
            return true;
        };
        lastTree = t;
        d->Preset(args);
        d->Prepare();
        d->show();
        return d;
    }
    void focusPackage(TFrmQVKLPickerTodoTemplate &d) { d.vtvTodo->SetSelectedTodogroup_Nr(kTplPackage); }
    void focusTemplate(TFrmQVKLPickerTodoTemplate &d, int n) { d.vtvTodo->SetSelectedTodo_Nr(tplKey(n)); }
    static void pressEnter(QWidget *target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }

    ScopedCurrentUser user{kTplAnna};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::utc()));
    ScopedClock pinned{clock};
    std::vector<TKLTodoRow> rows{templateRow(1, QStringLiteral("Projektordner anlegen"), kTplPackage,
                                             QStringLiteral("Projektstart")),
                                 templateRow(2, QStringLiteral("Kick-off vereinbaren"), kTplPackage,
                                             QStringLiteral("Projektstart")),
                                 templateRow(3, QStringLiteral("Rechnung prüfen"), kTplNone, QString())};
    TqvKLTreeTodo *lastTree = nullptr;
    int reads = 0;
    QString filterUser;
    QString filterText;
};

TEST_F(TaskTemplatePicker, WithPackagesAllowedAFocusedPackageEnablesOkAndIsTheChoice)
{
    TKLTodoTemplatePickerArgs args;
    args.canSelectTodoGroups = true;
    auto d = open(args);
    ASSERT_NE(d->vtvTodo->FindByTodogroupNr(kTplPackage), nullptr) << "the templates are grouped by package";
    focusPackage(*d);
    ASSERT_EQ(d->vtvTodo->SelectedTodogroup_Nr(), kTplPackage);
    EXPECT_TRUE(d->btnOk->isEnabled());
    d->btnOk->click();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    d->TakeResult(args);
    EXPECT_EQ(args.todo_nr, kTplPackage);
}

TEST_F(TaskTemplatePicker, WithoutPackagesAFocusedPackageLeavesOkDisabledAndATemplateEnablesIt)
{
    TKLTodoTemplatePickerArgs args;
    auto d = open(args);
    focusPackage(*d);
    EXPECT_FALSE(d->btnOk->isEnabled());
    d->btnOk->click();
    EXPECT_TRUE(d->isVisible()) << "a disabled \"&Ok\" closes nothing";
    EXPECT_TRUE(d->Choice().isEmpty());

    focusTemplate(*d, 2);
    EXPECT_TRUE(d->btnOk->isEnabled());
    d->btnOk->click();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    d->TakeResult(args);
    EXPECT_EQ(args.todo_nr, tplKey(2));
}

TEST_F(TaskTemplatePicker, EnterInTheSearchFieldOrTheListClosesOnlyWhileOkIsEnabled)
{
    const struct {
        const char *what;
        bool packages;
        bool onPackage;
        bool inList;
        bool closes;
    } cases[] = {
        {"package, packages not allowed", false, true, false, false},
        {"package, packages allowed", true, true, false, true},
        {"template", false, false, false, true},
        {"in the list: package, packages not allowed", false, true, true, false},
        {"in the list: template", false, false, true, true},
    };
    for (const auto &c : cases) {
        TKLTodoTemplatePickerArgs args;
        args.canSelectTodoGroups = c.packages;
        auto d = open(args);
        if (c.onPackage)
            focusPackage(*d);
        else
            focusTemplate(*d, 1);
        ASSERT_EQ(d->btnOk->isEnabled(), c.closes) << c.what;
        pressEnter(c.inList ? static_cast<QWidget *>(d->vtvTodo) : d->edSearch);
        EXPECT_EQ(d->isVisible(), !c.closes) << c.what;
        EXPECT_EQ(d->result() == QDialog::Accepted, c.closes) << c.what;
    }
}

TEST_F(TaskTemplatePicker, ThePresetTemplateIsFocusedAndTheHeaderTakesTheOpenersTexts)
{
    TKLTodoTemplatePickerArgs args;
    args.todo_nr = tplKey(3);
    args.title = QStringLiteral("Aufgabenvorlage oder Aufgabenpaket auswählen.");
    auto d = open(args);
    EXPECT_EQ(d->vtvTodo->SelectedTodo_Nr(), tplKey(3));
    EXPECT_TRUE(d->btnOk->isEnabled());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Auswahl"));
    EXPECT_EQ(d->vtvTodo->TreeGUID(), QString::fromUtf16(KLTodoTemplatePickerTreeGuid));
}

TEST_F(TaskTemplatePicker, ThePickersShowOnlyForTheKeysGivenAndTheUserFiltersTheList)
{
    {
        auto d = open(TKLTodoTemplatePickerArgs{});
        EXPECT_FALSE(d->cbProject->isVisible());
        EXPECT_FALSE(d->lbProject->isVisible());
        EXPECT_FALSE(d->cbUser->isVisible());
        EXPECT_FALSE(d->lbUser->isVisible());
        EXPECT_TRUE(filterUser.isEmpty()) << "every user's templates";
    }
    TKLTodoTemplatePickerArgs args;
    args.user_nr = kTplBert;
    args.project_nr = kTplProject;
    args.searchText = QStringLiteral("Kick");
    auto d = open(args);
    EXPECT_TRUE(d->cbProject->isVisible());
    EXPECT_TRUE(d->cbUser->isVisible());
    EXPECT_EQ(d->cbProject->project_nr(), kTplProject);
    EXPECT_EQ(d->cbUser->user_nr(), kTplBert);
    EXPECT_EQ(filterUser, kTplBert);
    EXPECT_EQ(filterText, QStringLiteral("Kick"));
}

TEST_F(TaskTemplatePicker, TheCategoryFilterLeftInTheListIsOfferedTheNextTime)
{
    {
        auto d = open(TKLTodoTemplatePickerArgs{});
        d->vtvTodo->View.FilterCategory_Nr = kTplCategory;
    }
    EXPECT_EQ(store.ReadString(QStringLiteral("dialog_FrmQVKLPickerTodoTemplate"), QStringLiteral("Filter_Category"),
                               QString()),
              kTplCategory);
    auto d = open(TKLTodoTemplatePickerArgs{});
    EXPECT_EQ(d->vtvTodo->View.FilterCategory_Nr, kTplCategory);
    // the opener's category wins over the stored one
    TKLTodoTemplatePickerArgs args;
    args.todocategory_nr = kTplNone;
    auto other = open(args);
    EXPECT_EQ(other->vtvTodo->View.FilterCategory_Nr, kTplNone);
}

} // namespace
} // namespace kl::test::tasktemplatepicker
