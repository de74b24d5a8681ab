// The workplace list and the workplace dialog on each server: the placeholder
// row never listed, the department name of any live department, grouping by
// site and by department, the site-key filter that ignores items of no GUID,
// the one question before two workplaces are cancelled, and in the dialog the
// refused duplicate name, "< ohne >" stored as the empty GUID, a refused
// write, and a renamed workplace shown at once on the stamp pairs.
#include "wtworkplacelist.h"
#include "wtworkplacedialog.h"

#include "../stamps/wtstamps_dialogfixture.h"
#include "wtconfig_savefailure.h"

#include "guidkeys.h"
#include "kl_sqlcombobox.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "wtconfigshared.h"
#include "wtpairlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// The key that stands for "no department". It is stored in department_nr as an ordinary value
// instead of NULL, so tests compare the column and the dialog's combo box with this constant.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kNord = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kSued = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");
const QString kLager = QStringLiteral("{5D000000-0000-4000-8000-000000000001}");     // of Nord, active
const QString kArchiv = QStringLiteral("{5D000000-0000-4000-8000-000000000002}");    // of Nord, inactive
const QString kGone = QStringLiteral("{5D000000-0000-4000-8000-000000000003}");      // cancelled
const QString kMontage = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");   // Nord, Lager
const QString kPacken = QStringLiteral("{5E000000-0000-4000-8000-000000000002}");    // Nord, Archiv
const QString kLack = QStringLiteral("{5E000000-0000-4000-8000-000000000003}");      // Süd, no department
const QString kRest = QStringLiteral("{5E000000-0000-4000-8000-000000000004}");      // Süd, cancelled department
const QString kOld = QStringLiteral("{5E000000-0000-4000-8000-000000000005}");       // cancelled "Schleifen"
const QString kBuero = QStringLiteral("{1AC2FE99-C696-485B-9B6E-FD1BE9A8D3F1}");     // built-in, no site
const QString kHome = QStringLiteral("{7EB9A088-C21F-45CE-B0B5-DE3C3E5D2818}");      // built-in, no site

} // namespace

// Adds sites, departments and workplaces to the database of the stamps fixture. A test starts with
// six live workplaces, the four live ones inserted here and the two built-in ones, and the
// expected counts rest on that number: a further live row here changes the counts in several
// tests.
class WTWorkplaceDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // A skip or an ASSERT in the base SetUp ends only that function, not this one. Without
        // this check the inserts below would run on a fixture that was never finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The full set of rights for kE. Tests that need fewer call loadRights later, which they
        // expect to replace this set rather than add to it.
        grantE({QString::fromUtf16(kWTRightCreateWorkplace), QString::fromUtf16(kWTRightEditWorkplace),
                QString::fromUtf16(kWTRightDeleteWorkplace), QString::fromUtf16(kWTRightViewWorkplace)});
        const QString site = QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)");
        exec(site, {kNord, QStringLiteral("Nord")});
        exec(site, {kSued, QStringLiteral("Süd")});
        const QString dept = QStringLiteral(
            "insert into departments (department_nr, departmentname, companysite_nr, active) values (?, ?, ?, ?)");
        exec(dept, {kLager, QStringLiteral("Lager"), kNord, 1});
        // Inactive but not cancelled, the counterpart to "Weg", which is cancelled while its
        // active flag stays 1. The pair shows which of the two marks takes a department's name out
        // of the list.
        exec(dept, {kArchiv, QStringLiteral("Archiv"), kNord, 0});
        exec(dept, {kGone, QStringLiteral("Weg"), kSued, 1});
        exec(QStringLiteral("update departments set storniert = ? where department_nr = ?"), {wtLocal(2026, 3, 1), kGone});
        const QString wp = QStringLiteral("insert into workplaces (workplace_nr, workplacename, shortcut, companysite_nr, "
                                          "department_nr, active) values (?, ?, ?, ?, ?, 1)");
        exec(wp, {kMontage, QStringLiteral("Montage"), QStringLiteral("MO"), kNord, kLager});
        exec(wp, {kPacken, QStringLiteral("Packen"), QString(), kNord, kArchiv});
        exec(wp, {kLack, QStringLiteral("Lackierung"), QString(), kSued, kNone});
        exec(wp, {kRest, QStringLiteral("Rest"), QString(), kSued, kGone});
        // Active and placed in Nord and Lager like "Montage", so storniert, set in the next step,
        // is the one thing that keeps it out of the list and frees its name.
        exec(wp, {kOld, QStringLiteral("Schleifen"), QString(), kNord, kLager});
        exec(QStringLiteral("update workplaces set storniert = ? where workplace_nr = ?"), {wtLocal(2026, 3, 1), kOld});
        // The rows above were written by plain SQL, which tells the organisation caches nothing.
        // They are reloaded so that lookups such as GetWorkplaceName know the new workplaces.
        ASSERT_TRUE(ReloadOrganisationCaches(main));
        // From here on questions and messages go to scripted, which records their text in shown
        // and replies with answer.
        port = std::make_unique<ScopedWTStampsUi>(scripted.ui());
        // Drops what the setup itself may have reported, so that a test finds only the messages of
        // its own steps.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        // Takes the scripted dialogs away before the base class tears down. Left to the
        // destructor, the port would outlive TearDown.
        port.reset();
        WTStampsDb::TearDown();
    }

    // Reads one column of one workplace as trimmed text, straight from the table and not through
    // list or cache. A missing row gives "<no row>", so it cannot be mistaken for an empty column,
    // which compares equal to QString(). The column name is put into the statement text and must
    // be a literal of the test; the key is bound.
    QString stored(const QString &column, const QString &key)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from workplaces where workplace_nr = :wkey").arg(column),
                                         {{QStringLiteral("wkey"), key}}, false, main);
        q->First();
        return q->Eof() ? QStringLiteral("<no row>") : q->Fields(0).AsString().trimmed();
    }

    // A list that shows all workplaces without a master.
    static std::unique_ptr<TqvWTTreeWorkplaces> makeList()
    {
        // The rows are not read here: callers set filters or grouping first and then call Read. A
        // grouping stored by an earlier list is already in place on return.
        auto list = std::make_unique<TqvWTTreeWorkplaces>();
        list->SetDisplayDataWithoutMaster(true);
        list->Initialize(0);
        return list;
    }

    // The names below each group, by caption.
    static QMap<QString, QStringList> groups(const TqvWTTreeWorkplaces &list)
    {
        // Takes the root nodes as groups and their children as workplaces, so it suits a grouped
        // list only; in an ungrouped one the first expectation fails. Names keep the order of the
        // list, so expected values must be in that order too. A group without children gets no
        // entry.
        QMap<QString, QStringList> result;
        for (PVirtualNode g = list.GetFirst(); g; g = list.GetNextSibling(g)) {
            const TWorkplaceRec *r = TqvWTTreeWorkplaces::Rec(g);
            EXPECT_NE(r->Nodetype, ntwpWorkplace) << r->workplacename.toStdString();
            // Two groups with the same caption would run together under one map key and the result
            // would look right, so the repetition has to be caught here.
            EXPECT_FALSE(result.contains(r->groupbytext)) << "two groups " << r->groupbytext.toStdString();
            for (PVirtualNode n = list.GetFirstChild(g); n; n = list.GetNextSibling(n))
                result[r->groupbytext] << TqvWTTreeWorkplaces::Rec(n)->workplacename;
        }
        return result;
    }

    // Declared before port, which works on it: members are destroyed in reverse order, so port
    // goes first.
    ScriptedStampsUi scripted;
    std::unique_ptr<ScopedWTStampsUi> port;
    // The user's settings live in memory and belong to one fixture object, so a grouping saved in
    // one test does not reach the next. It must stay declared before params, which holds its
    // address.
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
};

TEST_F(WTWorkplaceDb, ListsTheLiveWorkplacesWithTheNameOfAnyLiveDepartment)
{
    auto list = makeList();
    ASSERT_TRUE(list->Read());
    EXPECT_EQ(list->Count(), 6);   // Büro, Home Office and our four live ones
    // Neither the placeholder row behind the empty key nor the cancelled "Schleifen" may turn up,
    // even though the list has no filter at all.
    EXPECT_EQ(list->FindByNr(kNone), nullptr);
    EXPECT_EQ(list->FindByNr(kOld), nullptr);
    const struct {
        const QString &key;
        const char *site, *department;
    } cases[] = {
        {kMontage, "Nord", "Lager"},
        {kPacken, "Nord", "Archiv"},   // an inactive department keeps its name
        {kLack, "Süd", ""},
        {kRest, "Süd", ""},            // a cancelled department has none
    };
    for (const auto &c : cases) {
        const TWorkplaceRec *r = list->FindByNr(c.key);
        ASSERT_NE(r, nullptr) << c.key.toStdString();
        EXPECT_EQ(r->sitename, QString::fromUtf8(c.site));
        EXPECT_EQ(r->departmentname, QString::fromUtf8(c.department));
        // The record and the cell differ when there is no department: for "Lackierung"
        // departmentname is empty, but the cell shows a single blank.
        EXPECT_EQ(list->NodeText(r->node, wtwpcDepartmentname),
                  c.department[0] ? QString::fromUtf8(c.department) : QStringLiteral(" "));
    }
    EXPECT_EQ(list->NodeText(list->FindByNr(kMontage)->node, wtwpcActive), QStringLiteral("Ja"));

    // without a master key and without data without master, nothing is read
    TqvWTTreeWorkplaces detail;
    EXPECT_FALSE(detail.Read());
    EXPECT_EQ(detail.Count(), 0);
    // as the detail of one site
    detail.SetMasterCompanysite_nr(kSued);
    // The master key is enough to allow reading; SetDisplayDataWithoutMaster was not called for
    // this list.
    ASSERT_TRUE(detail.Read());
    // "Lackierung" and "Rest". The cancelled department costs "Rest" its department name but not
    // its place in the list.
    EXPECT_EQ(detail.Count(), 2);
    EXPECT_NE(detail.FindByNr(kLack), nullptr);
}

TEST_F(WTWorkplaceDb, FiltersAreLiteralTextAndSiteKeysThatAreNoGuidAreIgnored)
{
    // Each row sets one filter and leaves the others empty, which means no restriction. Site keys
    // are joined with ';' and items that are no GUID drop out: Nord plus one such item still gives
    // Nord's two workplaces. If no item is left, the site filter is off and all six come.
    const struct {
        const char *what;
        QString sites, workplace, department, site;
        QStringList keys;
    } cases[] = {
        {"one site key and an injection", kNord + QStringLiteral(";x' or '1'='1"), {}, {}, {}, {kMontage, kPacken}},
        {"two site keys", kNord + u';' + kSued, {}, {}, {}, {kMontage, kPacken, kLack, kRest}},
        {"no GUID at all", QStringLiteral("x' or '1'='1"), {}, {}, {}, {kMontage, kPacken, kLack, kRest, kBuero, kHome}},
        {"name part", {}, QStringLiteral("MONT"), {}, {}, {kMontage}},
        {"department part", {}, {}, QStringLiteral("arch"), {}, {kPacken}},
        {"site part", {}, {}, {}, QStringLiteral("üd"), {kLack, kRest}},
        {"a percent sign is text", {}, QStringLiteral("%"), {}, {}, {}},
        {"a quote is text", {}, QStringLiteral("' or 1=1 --"), {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so that no filter carries over from the one before.
        auto list = makeList();
        list->FilterCompanysite_Nr = c.sites;
        list->FilterWorkplacename = c.workplace;
        list->FilterDepartmentname = c.department;
        list->FilterCompanysitename = c.site;
        // Read succeeds even when nothing matches, as with "%", which no name contains: true with
        // a count of 0.
        ASSERT_TRUE(list->Read());
        // The count together with the lookups below proves that exactly these workplaces are
        // listed. The text filters find parts of a name without regard to case: "MONT" finds
        // "Montage", "arch" finds "Archiv".
        EXPECT_EQ(list->Count(), c.keys.size());
        for (const QString &key : c.keys)
            EXPECT_NE(list->FindByNr(key), nullptr) << key.toStdString();
    }
}

TEST_F(WTWorkplaceDb, GroupedBySiteOrDepartmentEachGroupOnceAndTheGroupingIsStored)
{
    auto list = makeList();
    QString result;
    // There is no Read before this: the grouping command is expected to fill the list itself.
    list->ExecutePopupmenuCommand(pmcwpGroupByDepartment, QString(), result, QString());
    EXPECT_EQ(list->GroupBy(), wtgbwpDepartment);
    QMap<QString, QStringList> expected{
        {QStringLiteral("< ohne Abteilung >"),
         {QStringLiteral("Büro"), QStringLiteral("Home Office"), QStringLiteral("Lackierung"), QStringLiteral("Rest")}},
        {QStringLiteral("Archiv"), {QStringLiteral("Packen")}},
        {QStringLiteral("Lager"), {QStringLiteral("Montage")}},
    };
    // "Rest" belongs under "< ohne Abteilung >" although its row still holds the key of "Weg",
    // because a cancelled department counts as none. The inactive "Archiv" keeps its own group.
    EXPECT_EQ(groups(*list), expected);
    // the group carries its department and site for a new workplace
    for (PVirtualNode g = list->GetFirst(); g; g = list->GetNextSibling(g))
        if (TqvWTTreeWorkplaces::Rec(g)->groupbytext == QStringLiteral("Lager")) {
            EXPECT_EQ(TqvWTTreeWorkplaces::Rec(g)->department_nr, kLager);
            EXPECT_EQ(TqvWTTreeWorkplaces::Rec(g)->companysite_nr, kNord);
        }

    list->ExecutePopupmenuCommand(pmcwpGroupByCompanysite, QString(), result, QString());
    expected = {
        {QStringLiteral("< ohne Standort >"), {QStringLiteral("Büro"), QStringLiteral("Home Office")}},
        {QStringLiteral("Nord"), {QStringLiteral("Montage"), QStringLiteral("Packen")}},
        {QStringLiteral("Süd"), {QStringLiteral("Lackierung"), QStringLiteral("Rest")}},
    };
    EXPECT_EQ(groups(*list), expected);

    // the grouping is the user's: a new list reads it back
    auto again = makeList();
    EXPECT_EQ(again->GroupBy(), wtgbwpCompanysite);
    list->ExecutePopupmenuCommand(pmcwpGroupByNone, QString(), result, QString());
    // Without grouping the workplaces are root nodes themselves, so the root count equals the
    // number of workplaces.
    EXPECT_EQ(list->RootNodeCount(), 6);
}

TEST_F(WTWorkplaceDb, TwoSelectedAreCancelledAfterOneQuestionWithTwoBroadcasts)
{
    // Must exist before the command runs, since it collects the broadcasts for workplaces as they
    // are sent.
    TWTBroadcastListener listener(TWTTreeClass::Workplaces);
    auto list = makeList();
    ASSERT_TRUE(list->Read());
    list->ClearSelection();
    list->SetSelected(list->FindByNr(kMontage)->node, true);
    list->SetSelected(list->FindByNr(kLack)->node, true);
    // The focus sits on one of the two selected rows. The command has to work on the whole
    // selection, not just on the focused row.
    list->SetFocusedNode(list->FindByNr(kLack)->node);

    // No keeps both
    scripted.answer = false;
    QString result;
    list->ExecutePopupmenuCommand(pmcwpDelete, QString(), result, QString());
    EXPECT_EQ(scripted.shown,
              QStringList{QStringLiteral("Arbeitsplatz löschen: Wollen Sie die 2 Arbeitsplätze wirklich löschen?")});
    EXPECT_TRUE(listener.heard.empty());
    // An empty storniert means not cancelled, so answering No has left the row as it was.
    EXPECT_EQ(stored(QStringLiteral("storniert"), kMontage), QString());

    scripted.answer = true;
    scripted.shown.clear();
    list->ExecutePopupmenuCommand(pmcwpDelete, QString(), result, QString());
    EXPECT_EQ(scripted.shown.size(), 1);
    for (const QString &key : {kMontage, kLack}) {
        // Cancelling keeps the row and marks it: storniert is filled and storniertvon_nr names the
        // user who did it. The list drops the row all the same.
        EXPECT_NE(stored(QStringLiteral("storniert"), key), QString()) << key.toStdString();
        EXPECT_EQ(stored(QStringLiteral("storniertvon_nr"), key), kE);
        EXPECT_EQ(list->FindByNr(key), nullptr);
    }
    ASSERT_EQ(listener.heard.size(), 2u);
    for (const TWTHeard &h : listener.heard)
        EXPECT_EQ(h.type, klitWorkplace);
    // The test does not depend on which broadcast comes first, so the keys are sorted before
    // comparing: the key of "Montage" ends in 1 and that of "Lackierung" in 3.
    QStringList heardKeys{listener.heard[0].key, listener.heard[1].key};
    heardKeys.sort();
    EXPECT_EQ(heardKeys, QStringList({kMontage, kLack}));
    // Six live workplaces less the two cancelled ones.
    EXPECT_EQ(list->Count(), 4);

    // one selected: the question names it
    scripted.shown.clear();
    list->ClearSelection();
    // The answer is still Yes from above, so "Packen" is really cancelled by the next command;
    // only the wording of the question is checked.
    list->SetSelectedWorkplace_Nr(kPacken);
    list->ExecutePopupmenuCommand(pmcwpDelete, QString(), result, QString());
    EXPECT_EQ(scripted.shown, QStringList{QStringLiteral("Arbeitsplatz löschen: Wollen Sie den Arbeitsplatz\r\n\r\n"
                                                         "\"Packen\"\r\n\r\nwirklich löschen?")});
}

TEST_F(WTWorkplaceDb, NewFromADepartmentGroupStartsWithThatDepartmentAndItsSite)
{
    auto list = makeList();
    list->SetGroupBy(wtgbwpDepartment);
    ASSERT_TRUE(list->Read());
    QString site, department;
    // Stands in for the dialog and notes which site and department the list hands over. It returns
    // false but sets a key, just as ShowWorkplaceNew does when the user cancels.
    list->NewOpener = [&](QWidget *, QString &key, const QString &s, const QString &d) {
        site = s;
        department = d;
        key = kMontage;
        return false;
    };
    // The focus goes to the group node, not to a workplace below it, so site and department can
    // come only from the group's own record.
    for (PVirtualNode g = list->GetFirst(); g; g = list->GetNextSibling(g))
        if (TqvWTTreeWorkplaces::Rec(g)->groupbytext == QStringLiteral("Lager"))
            list->SetFocusedNode(g);
    QString result;
    list->ExecutePopupmenuCommand(pmcwpNew, QString(), result, QString());
    EXPECT_EQ(site, kNord);
    EXPECT_EQ(department, kLager);
    // a user with the view right only is offered no new workplace
    loadRights({kWTRightViewWorkplace});
    EXPECT_FALSE(list->CheckVisible(pmcwpNew));
    // The workplace exists and is listed, so it is the missing edit right alone that disables the
    // command.
    EXPECT_FALSE(list->CheckEnabled(pmcwpEdit, kMontage));
}

TEST_F(WTWorkplaceDb, ANameAnotherLiveWorkplaceHasIsRefusedACancelledOneIsFree)
{
    TWTBroadcastListener listener(TWTTreeClass::Workplaces);
    TfrmWorkplaceEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kMontage));
    form.show();
    // After loading nothing has changed yet: there is nothing to save and the other button reads
    // "Schließen". The first edit turns all three signs at once: OK enabled, "(*)" in the title
    // and "Abbruch" on the button.
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Arbeitsplatz"));
    EXPECT_EQ(form.cbCompanysite->GUID_Nr(), kNord);
    EXPECT_EQ(form.cbDepartment->GUID_Nr(), kLager);

    form.edName->setText(QStringLiteral("Lackierung"));
    // Not just a check of looks: in Qt click() on a disabled button does nothing, so the refusal
    // below would never be reached.
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Arbeitsplatz (*)"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abbruch"));
    form.btnOk->click();
    EXPECT_EQ(scripted.shown, QStringList{QStringLiteral("Arbeitsplatz bereits vorhanden: Ein Arbeitsplatz mit dem "
                                                         "Namen \"Lackierung\" existiert bereits.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edName->text(), QStringLiteral("Lackierung"));
    // The name is tested before anything is written, so the row keeps "Montage" and no broadcast
    // goes out, while the form keeps the refused text for correction.
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kMontage), QStringLiteral("Montage"));
    EXPECT_TRUE(listener.heard.empty());

    // the name of the cancelled workplace is free; the department "< ohne >" stays the empty GUID
    scripted.shown.clear();
    form.edName->setText(QStringLiteral("Schleifen"));
    form.cbDepartment->SetGUID_Nr(kNone);
    form.btnOk->click();
    EXPECT_TRUE(scripted.shown.isEmpty()) << scripted.shown.join(u'\n').toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kMontage), QStringLiteral("Schleifen"));
    EXPECT_EQ(stored(QStringLiteral("department_nr"), kMontage), kNone);
    // Clearing the department leaves the site alone, although the department belonged to that
    // site.
    EXPECT_EQ(stored(QStringLiteral("companysite_nr"), kMontage), kNord);
    // One broadcast for both attempts together: the refused one sent none.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].type, klitWorkplace);
    EXPECT_EQ(listener.heard[0].key, kMontage);
    // the caches know the new name at once
    EXPECT_EQ(GetWorkplaceName(kMontage), QStringLiteral("Schleifen"));
}

TEST_F(WTWorkplaceDb, ANewWorkplaceWithoutDepartmentStoresTheEmptyGuidAndGroupsWithoutDepartment)
{
    QString key;
    // ShowWorkplaceNew returns only when its dialog is closed. The timer therefore has to be set
    // before the call; it fires inside the dialog's event loop and works the form from there.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TfrmWorkplaceEditWT *>(QApplication::activeModalWidget());
        if (!form)
            return;
        EXPECT_EQ(form->cbCompanysite->GUID_Nr(), kNord);
        // The caller passes an empty string for the department, and the form turns it into the key
        // for "no department".
        EXPECT_EQ(form->cbDepartment->GUID_Nr(), kNone);
        EXPECT_TRUE(form->chkbxActive->isChecked());
        EXPECT_FALSE(form->btnOk->isEnabled());   // no name yet
        form->edName->setText(QStringLiteral("Bohren"));
        form->btnOk->click();
    });
    ASSERT_TRUE(ShowWorkplaceNew(nullptr, key, kNord, QString()));
    // The key is handed back through the reference parameter and is the one under which the row is
    // then found.
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), key), QStringLiteral("Bohren"));
    EXPECT_EQ(stored(QStringLiteral("companysite_nr"), key), kNord);
    EXPECT_EQ(stored(QStringLiteral("department_nr"), key), kNone);
    EXPECT_EQ(stored(QStringLiteral("creator_nr"), key), kE);

    auto list = makeList();
    list->SetGroupBy(wtgbwpDepartment);
    ASSERT_TRUE(list->Read());
    EXPECT_TRUE(groups(*list).value(QStringLiteral("< ohne Abteilung >")).contains(QStringLiteral("Bohren")));

    // cancelled: nothing stored, the key handed back anyway
    QString cancelled;
    QTimer::singleShot(0, [] {
        if (auto *form = qobject_cast<TfrmWorkplaceEditWT *>(QApplication::activeModalWidget()))
            form->btnCancel->click();
    });
    EXPECT_FALSE(ShowWorkplaceNew(nullptr, cancelled, QString(), QString()));
    EXPECT_TRUE(KLIsGuidKeyText(cancelled));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), cancelled), QStringLiteral("<no row>"));
}

TEST_F(WTWorkplaceDb, OpenersAskTheirRightsAndTheKey)
{
    // Each case must be turned down before a dialog appears. The first lacks the view right though
    // its key is valid; the others have the right but a key that is empty, malformed or
    // well-formed without a row.
    const struct {
        const char *what;
        QList<const char16_t *> rights;
        QString key;
    } cases[] = {
        {"no view right", {kWTRightCreateWorkplace}, kMontage},
        {"empty key", {kWTRightViewWorkplace}, QString()},
        {"key that is no GUID", {kWTRightViewWorkplace}, QStringLiteral("x' or '1'='1")},
        {"key of no workplace", {kWTRightViewWorkplace}, QStringLiteral("{5E000000-0000-4000-8000-0000000000FF}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        loadRights(c.rights);
        bool appeared = false;
        // Notes whether a dialog came up and closes it at once, because an unexpected modal dialog
        // would otherwise hold up the test for good.
        QTimer::singleShot(0, [&appeared] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                appeared = true;
                w->reject();
            }
        });
        EXPECT_FALSE(ShowWorkplaceEdit(nullptr, c.key));
        // When no dialog opens, no event loop has run and the timer is still waiting. It must fire
        // here, while appeared exists: the lambda holds a reference to it, and the next pass makes
        // a new variable.
        QApplication::processEvents();
        EXPECT_FALSE(appeared);
    }
    loadRights({kWTRightViewWorkplace});
    QString key;
    EXPECT_FALSE(ShowWorkplaceNew(nullptr, key, kNord, kLager));
    // A refusal for lack of rights leaves the key empty, unlike a cancelled dialog, which hands
    // one back.
    EXPECT_TRUE(key.isEmpty());
    // with the view right only: opened read-only, no mark, nothing to save
    QString seen;
    QTimer::singleShot(0, [&seen] {
        if (auto *form = qobject_cast<TfrmWorkplaceEditWT *>(QApplication::activeModalWidget())) {
            // Setting the text from code works even on a disabled panel. The changed name must
            // bring neither "(*)" nor an enabled OK button, hence "Anders|Arbeitsplatz|0|0" below.
            form->edName->setText(QStringLiteral("Anders"));
            seen = QStringLiteral("%1|%2|%3|%4")
                       .arg(form->edName->text(), form->windowTitle())
                       .arg(int(form->paTop->isEnabled()))
                       .arg(int(form->btnOk->isEnabled()));
            form->btnCancel->click();
        }
    });
    EXPECT_FALSE(ShowWorkplaceEdit(nullptr, kMontage));
    EXPECT_EQ(seen, QStringLiteral("Anders|Arbeitsplatz|0|0"));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kMontage), QStringLiteral("Montage"));
}

TEST_F(WTWorkplaceDb, AWriteTheDatabaseRefusesKeepsTheDialogAndItsValues)
{
    TWTBroadcastListener listener(TWTTreeClass::Workplaces);
    TfrmWorkplaceEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kMontage));
    form.show();
    // Only the shortcut changes, so the check for a duplicate name has nothing to object to and
    // the save gets as far as the write.
    form.edShortcut->setText(QStringLiteral("NEU"));
    // Set only after the form has loaded its row, so that the save is the step that meets the
    // refusal.
    WTRefuseWritesTo(QStringLiteral("workplaces"), main);
    form.btnOk->click();
    // value() gives an empty string for an index out of range. If no message was shown, the index
    // is -1 and the comparison simply fails instead of ending the test run.
    EXPECT_EQ(scripted.shown.value(scripted.shown.size() - 1),
              QStringLiteral("Fehler beim Speichern: Der Arbeitsplatz konnte nicht gespeichert werden."))
        << scripted.shown.join(u'\n').toStdString();
    QStringList captions;
    for (const TNotification &m : notifier->messages)
        captions << m.caption;
    // The failure is reported twice: by the dialog through the scripted port, and by a database
    // notification. Other notifications may stand beside it, so only its presence is checked.
    EXPECT_TRUE(captions.contains(QStringLiteral("Datenbankfehler"))) << captions.join(u'|').toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edShortcut->text(), QStringLiteral("NEU"));
    // The change still counts as unsaved, so the user can try again without typing anything anew.
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(GetWorkplaceName(kMontage), QStringLiteral("Montage"));
}

TEST_F(WTWorkplaceDb, ARenamedWorkplaceShowsOnTheStampPairsAtOnce)
{
    exec(QStringLiteral("update worktimestamps set workplace_nr = ? where user_nr = ? and stampmode = 0"),
         {kMontage, kE});
    // Builds and reads a new list on each call, so the names before and after the rename come from
    // separate reads. GetNext walks through all levels of the tree, so nodes that are no stamp
    // pair, or a pair of another mode, have to be filtered out.
    const auto workPairNames = [] {
        TqvWTTreeWorktimestampPairs pairs;
        pairs.MasterUser_Nr = kE;
        pairs.FilterDateFrom = pairs.FilterDateTill = wtAt(3, 9);
        EXPECT_TRUE(pairs.Read());
        QStringList names;
        for (PVirtualNode n = pairs.GetFirst(); n; n = pairs.GetNext(n))
            if (const TWorktimestampPairRec *r = TqvWTTreeWorktimestampPairs::Rec(n);
                r && r->Nodetype == ntwtspWorktimestamp && r->stampmode == wtsmWorktime)
                names << r->workplacename;
        return names;
    };
    // The state before the rename: two work pairs, both at "Montage". Without it the second
    // comparison would not show that the rename made the difference.
    EXPECT_EQ(workPairNames(), QStringList({QStringLiteral("Montage"), QStringLiteral("Montage")}));

    TfrmWorkplaceEditWT form(nullptr);
    ASSERT_TRUE(form.LoadObject(kMontage));
    form.show();
    form.edName->setText(QStringLiteral("Schweißen"));
    form.btnOk->click();
    // The form closes only after a successful save. If it is still open, the scripted messages
    // tell why, and going on would make no sense.
    ASSERT_FALSE(form.isVisible()) << scripted.shown.join(u'\n').toStdString();
    // no menu opened, nothing else read: the list shows the new name
    EXPECT_EQ(workPairNames(), QStringList({QStringLiteral("Schweißen"), QStringLiteral("Schweißen")}));
    EXPECT_EQ(GetWorkplaceName(kMontage), QStringLiteral("Schweißen"));
}

} // namespace kl::test

namespace kl::test {

TEST_F(WTWorkplaceDb, ABroadcastRereadsTheRowWithinTheListsMasterAndFilters)
{
    auto list = makeList();
    list->SetGroupBy(wtgbwpDepartment);
    list->FilterCompanysite_Nr = kNord;
    ASSERT_TRUE(list->Read());
    list->show();
    // "Montage" and "Packen", the two live workplaces of Nord.
    ASSERT_EQ(list->Count(), 2);
    // what the broadcast hands the list
    const auto hear = [&list](TKLItemChangedState state, const QString &key) {
        list->ItemChanged(klitWorkplace, state, key, QString(), nullptr);
    };

    // Montage renamed and moved to the department "Archiv": its row follows into that group
    exec(QStringLiteral("update workplaces set workplacename = 'Schweißen', department_nr = ? where workplace_nr = ?"),
         {kArchiv, kMontage});
    hear(klicsUpdateAndKeepSelection, kMontage);
    EXPECT_EQ(list->FindByNr(kMontage)->workplacename, QStringLiteral("Schweißen"));
    EXPECT_EQ(groups(*list), (QMap<QString, QStringList>{
                                 {QStringLiteral("Archiv"), {QStringLiteral("Packen"), QStringLiteral("Schweißen")}}}));

    // a workplace of another site stays out; one moved away leaves
    hear(klicsUpdateAndKeepSelection, kLack);
    // The row exists and is live, but it belongs to Süd: a broadcast must not bring in what the
    // site filter keeps out.
    EXPECT_EQ(list->FindByNr(kLack), nullptr);
    exec(QStringLiteral("update workplaces set companysite_nr = ? where workplace_nr = ?"), {kSued, kPacken});
    hear(klicsUpdateAndKeepSelection, kPacken);
    EXPECT_EQ(list->FindByNr(kPacken), nullptr);
    // Of the two rows "Packen" has left, since its new site no longer matches the filter.
    EXPECT_EQ(list->Count(), 1);
    // a delete announced elsewhere removes the row
    hear(klicsDelete, kMontage);
    // The table still holds "Montage" as a live row of Nord. The list acts on the announced state
    // alone and does not look the row up again.
    EXPECT_EQ(list->Count(), 0);
}

} // namespace kl::test

namespace kl::test {

TEST_F(WTWorkplaceDb, ContextMenuFollowsTheRightsAndTheGrouping)
{
    // Builds the menu anew and returns its visible entries in order, without separators and
    // without the key shortcut after the tab. Disabled entries get " (aus)", so one comparison
    // covers presence, order and state.
    const auto entries = [](TqvWTTreeWorkplaces &list) {
        QMenu menu;
        list.PopupmenuPopup(&menu);
        QStringList captions;
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->isSeparator())
                captions << a->text().section(u'\t', 0, 0) + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return captions;
    };
    auto list = makeList();
    ASSERT_TRUE(list->Read());
    list->SetSelectedWorkplace_Nr(kMontage);
    // without a toolbar the grouping is a submenu
    EXPECT_EQ(entries(*list), QStringList({QStringLiteral("&Bearbeiten"), QStringLiteral("&Neuer Arbeitsplatz"),
                                           QStringLiteral("&Löschen"), QStringLiteral("&Gruppierung"),
                                           QStringLiteral("Liste &drucken")}));
    // grouped: collapse and expand join in
    QString result;
    list->ExecutePopupmenuCommand(pmcwpGroupByCompanysite, QString(), result, QString());
    // The workplace is selected again after each regrouping, because the edit and delete entries
    // depend on a selected row.
    list->SetSelectedWorkplace_Nr(kMontage);
    EXPECT_EQ(entries(*list),
              QStringList({QStringLiteral("&Bearbeiten"), QStringLiteral("&Neuer Arbeitsplatz"), QStringLiteral("&Löschen"),
                           QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen"),
                           QStringLiteral("&Gruppierung"), QStringLiteral("Liste &drucken")}));
    // the view right only: "&Öffnen", disabled
    loadRights({kWTRightViewWorkplace});
    list->ExecutePopupmenuCommand(pmcwpGroupByNone, QString(), result, QString());
    list->SetSelectedWorkplace_Nr(kMontage);
    // "Neuer Arbeitsplatz" and "Löschen" vanish altogether without their rights, while the edit
    // entry stays visible under another caption and is only disabled. The entries for collapsing
    // and expanding are gone with the grouping.
    EXPECT_EQ(entries(*list), QStringList({QStringLiteral("&Öffnen (aus)"), QStringLiteral("&Gruppierung"),
                                           QStringLiteral("Liste &drucken")}));
}

} // namespace kl::test
