/*
 * Builds the tree of groups and report items from the rows of the time statement and the
 * project-item statement. KLReadAnalyticsRows runs both, TKLAnalyticsRowReader turns each result
 * row into a TKLAnalyticsRow, and TKLAnalyticsRows::AddItem filters it, finds or creates its group
 * and item and passes it to KLAnalyticsAddRow for the figures. One TKLAnalyticsRows serves both
 * statements, so rows of either land in the same items and a project's flat rate is not counted
 * again. The footer node and the group sums come last, when all rows are in.
 */
#include "analyticstree.h"

#include "analyticsprofit.h"

#include "currencies.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "objectnames.h"
#include "pricetables.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "userfieldcaptions.h"
#include "usernames.h"

#include <QHash>

#include <algorithm>

namespace kl {

namespace {

using Opt = TqvKLTreeReportingAnalysisOptionExt;

// Built on the first call, so it does not depend on the order in which static objects of different
// source files are set up. The returned reference stays valid until the program ends.
const QString &anNoneKey()
{
    static const QString key = kNoneGuid.toString();
    return key;
}

// Gives rows without a value a common key, so they gather in one item or group instead of having
// an empty key, which groupValue uses for no group.
QString anOrNone(const QString &value)
{
    return value.isEmpty() ? anNoneKey() : value;
}

QString anBracketed(const QString &text)
{
    return QStringLiteral("< ") + text + QStringLiteral(" >");
}

// Captions for missing values. The ones for content and workgroup are also returned by groupValue
// as group keys, so changing their text changes the key under which such rows are gathered.
const QString kAnWithoutClient = QStringLiteral("< ohne Kunde >");
const QString kAnWithoutContent = QStringLiteral("< ohne Inhalt >");
const QString kAnWithoutPricegroup = QStringLiteral("< ohne Preisgruppe >");
const QString kAnWithoutWorkgroup = QStringLiteral("< ohne Arbeitsgruppe >");
const QString kAnPricesRight = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}");

// Relies on the order of the enum: a new group type has to stand at or after ntrpaMasterGroup, or
// the constructor of Impl will not find its nodes again.
bool anIsGroupType(TReportItemAnalyticsNodeType t)
{
    return int(t) >= int(ntrpaMasterGroup);
}

} // namespace

// ============================================================================
// The row reader
// ============================================================================

struct TKLAnalyticsRowReader::Columns {
    // The order must match the names in bind one to one, because the enum value is the index into
    // both arrays. A value added in the middle without its name shifts all columns behind it and
    // still compiles. The ten user fields follow from Userdef1 on and get their names by number.
    enum C {
        Minutes, Project, Parent, Client, Projectname, Projectnumber, Mainprojectname, Mainprojectnumber, Clientname,
        Clientid, ClientColor, ProjectColor, Currency_, Icon, Workgroup, MinutesEstimated, TaskEstimate, Todo,
        Accountmode, GetPriceFromP, BillingUnitP, PriceP, FlatrateP, GetPriceFromMP, BillingUnitMP, PriceMP,
        FlatrateMP, BillingUnitUser, PriceUser, PriceInternalUser, State, ClientTable, ProjectTable, ParentTable,
        Pricegroup, Activity, Workarea, Workprocess, Fromtime, RangeFrom, RangeTill, User, Username, Archive,
        BaExtern, BaIntern, BaCurrency, BaPriceIntern, BaPriceExtern, BaUnitExtern, BaUnitIntern, Accountable,
        Quantity, PriceAccountable, PricePayable, Userdef1, Count = Userdef1 + 10
    };
    // The query the field pointers belong to; Read compares against it to know when to bind again.
    const TKLADQuery *query = nullptr;
    std::array<TKLField *, Count> f{};

    void bind(TKLADQuery &q)
    {
        static const std::array<const char *, Userdef1> names{
            "totalminutesneeded", "project_nr", "parent_project_nr", "client_nr", "projectname", "projectnumber",
            "mainprojectname", "mainprojectnumber", "clientname", "clientid", "client_color", "project_color",
            "currency_lcid", "icon", "created_workgroup_nr", "minutesestimated", "minutesestimatedtask", "todo_nr",
            "accountmode", "GetPriceFromP", "BillingUnitP", "PricePerBillingUnitP", "FlatratePriceP",
            "GetPriceFromMP", "BillingUnitMP", "PricePerBillingUnitMP", "FlatratePriceMP", "BillingUnitUser",
            "PricePerBillingUnitUser", "PricePerBillingUnitInternalUser", "timestampstate",
            "client_pricetable_id_nr", "project_pricetable_id_nr", "parentproject_pricetable_id_nr",
            "pricegroup_nr", "activity_nr", "workarea_nr", "workprocess_nr", "fromtime", "daterange_from",
            "daterange_till", "user_nr", "username", "bookingarchive_nr", "ba_totalprice_extern",
            "ba_totalprice_intern", "ba_currency_lcid_extern", "ba_priceperunit_intern", "ba_priceperunit_extern",
            "ba_billingunit_extern", "ba_billingunit_intern", "accountable", "quantity", "price_accountable",
            "price_payable"};
        query = &q;
        for (int c = 0; c < Userdef1; ++c)
            f[size_t(c)] = q.FindField(QString::fromLatin1(names[size_t(c)]));
        // Indexes run from 0 to 9 but the column names from 1 to 10, so n = 0 binds
        // p_userdefined1.
        for (int n = 0; n < 10; ++n)
            f[size_t(Userdef1 + n)] = q.FindField(QStringLiteral("p_userdefined%1").arg(n + 1));
    }
    // A column the statement does not select is a null pointer. The text and number accessors turn
    // that into an empty string or 0, so callers that must tell a missing column from an empty
    // value have to ask this first.
    bool has(int c) const { return f[size_t(c)] != nullptr; }
    QString text(int c) const { return has(c) ? f[size_t(c)]->AsString() : QString(); }
    int number(int c) const { return has(c) ? f[size_t(c)]->AsInteger() : 0; }
    Currency money(int c) const { return has(c) ? f[size_t(c)]->AsCurrency() : 0; }
    double real(int c) const { return has(c) ? f[size_t(c)]->AsFloat() : 0; }
    TDateTime time(int c) const { return KLDBFieldAsDateTime(f[size_t(c)]); }
};

TKLAnalyticsRowReader::TKLAnalyticsRowReader() : m_columns(std::make_unique<Columns>()) {}
TKLAnalyticsRowReader::~TKLAnalyticsRowReader() = default;

// Copies the current row into a plain record that no longer depends on the query. Columns the
// statement lacks keep empty values, and the has flags record which optional ones were there.
TKLAnalyticsRow TKLAnalyticsRowReader::Read(TKLADQuery &query)
{
    Columns &c = *m_columns;
    // Looks up the columns by name once per query rather than for each row. The check compares
    // addresses only, so a reader should not outlive its query and be used for another.
    if (c.query != &query)
        c.bind(query);
    using C = Columns;
    TKLAnalyticsRow r;
    // The kind of row is told by the presence of the minutes column, not by its value, so a time
    // row of 0 minutes is still a time row.
    r.isTime = c.has(C::Minutes);
    r.project_nr = c.text(C::Project);
    r.parent_project_nr = c.text(C::Parent);
    r.client_nr = c.text(C::Client);
    r.projectname = c.text(C::Projectname);
    r.projectnumber = c.text(C::Projectnumber);
    r.mainprojectname = c.text(C::Mainprojectname);
    r.mainprojectnumber = c.text(C::Mainprojectnumber);
    r.clientname = c.text(C::Clientname);
    r.clientid = c.number(C::Clientid);
    r.client_color = TKLNodeColor(c.number(C::ClientColor));
    r.project_color = TKLNodeColor(c.number(C::ProjectColor));
    r.currency_lcid = c.number(C::Currency_);
    r.icon = c.number(C::Icon);
    r.created_workgroup_nr = c.text(C::Workgroup);
    r.hasRateSource = c.has(C::GetPriceFromP);
    for (int n = 0; n < 10; ++n)
        r.userdefined[size_t(n)] = c.text(C::Userdef1 + n);
    TKLTimestampRates &rates = r.rates;
    rates.AccountMode = c.number(C::Accountmode);
    rates.TimestampState = c.number(C::State);
    rates.GetPriceFromP = c.number(C::GetPriceFromP);
    rates.BillingUnitP = c.number(C::BillingUnitP);
    rates.PricePerBillingUnitP = c.money(C::PriceP);
    rates.FlatratePriceP = c.money(C::FlatrateP);
    rates.GetPriceFromMP = c.number(C::GetPriceFromMP);
    rates.BillingUnitMP = c.number(C::BillingUnitMP);
    rates.PricePerBillingUnitMP = c.money(C::PriceMP);
    rates.FlatratePriceMP = c.money(C::FlatrateMP);
    rates.BillingUnitUser = c.number(C::BillingUnitUser);
    rates.PricePerBillingUnitUser = c.money(C::PriceUser);
    rates.PricePerBillingUnitInternalUser = c.money(C::PriceInternalUser);
    r.hasPricegroup = c.has(C::Pricegroup);
    r.pricegroup_nr = c.text(C::Pricegroup);
    r.hasActivity = c.has(C::Activity);
    r.activity_nr = c.text(C::Activity);
    r.hasWorkarea = c.has(C::Workarea);
    r.workarea_nr = c.text(C::Workarea);
    r.hasWorkprocess = c.has(C::Workprocess);
    r.workprocess_nr = c.text(C::Workprocess);
    r.user_nr = c.text(C::User);
    r.username = c.text(C::Username);
    if (r.isTime) {
        r.minutes = c.number(C::Minutes);
        r.minutesEstimated = c.number(C::MinutesEstimated);
        // Taken from the estimate column, not from the task key; a row without a task in a
        // statement with that column still has the flag set.
        r.hasTask = c.has(C::TaskEstimate);
        r.minutesEstimatedTask = c.number(C::TaskEstimate);
        r.todo_nr = c.text(C::Todo);
        r.hasPricetableColumns = c.has(C::ProjectTable);
        r.client_pricetable_id_nr = c.text(C::ClientTable);
        r.project_pricetable_id_nr = c.text(C::ProjectTable);
        r.parentproject_pricetable_id_nr = c.text(C::ParentTable);
        r.fromtime = c.time(C::Fromtime);
        r.daterange_from = c.time(C::RangeFrom);
        r.daterange_till = c.time(C::RangeTill);
        r.bookingarchive_nr = c.text(C::Archive);
        r.hasArchiveCurrency = c.has(C::BaCurrency);
        r.ba_totalprice_extern = c.money(C::BaExtern);
        r.ba_totalprice_intern = c.money(C::BaIntern);
        r.ba_currency_lcid_extern = c.number(C::BaCurrency);
        r.ba_priceperunit_intern = c.money(C::BaPriceIntern);
        r.ba_priceperunit_extern = c.money(C::BaPriceExtern);
        r.ba_billingunit_extern = c.number(C::BaUnitExtern);
        r.ba_billingunit_intern = c.number(C::BaUnitIntern);
    } else {
        // The columns of this branch are read for project-item rows only. A time row keeps the
        // record's initial values in these fields, just as a project-item row does for the time
        // fields above.
        r.accountable = c.number(C::Accountable) != 0;
        r.quantity = c.real(C::Quantity);
        r.priceAccountable = c.money(C::PriceAccountable);
        r.pricePayable = c.money(C::PricePayable);
    }
    return r;
}

TKLAnalyticsEnv KLCurrentAnalyticsEnv(const QStringList &userfieldCaptions)
{
    TKLAnalyticsEnv env;
    env.singleUser = KLIsSingleUser();
    // Without a system configuration the price-table module and the default currency keep the
    // initial values of the struct.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        env.pricetablesModule = sys->ModuleActivePricetables;
        env.defaultCurrency = sys->currency_lcid;
    }
    env.priceRight = KLHasRight(kAnPricesRight);
    env.userfieldCaptions = userfieldCaptions;
    return env;
}

// The node pointer is left unset, which is enough for the footer: its sums are written straight
// into the record and its revenue base is 0 anyway.
TReportItemAnalyticsRec KLAnalyticsFooterRec()
{
    TReportItemAnalyticsRec footer;
    footer.Nodetype = ntrpaFooter;
    footer.nodeimageindex = -1;
    footer.nodetext = QStringLiteral("Gesamt:");
    return footer;
}

// ============================================================================
// From row to node
// ============================================================================

struct TKLAnalyticsRows::Impl {
    // The view and the node store are held by reference and must outlive this object; the
    // environment is copied.
    const TKLReportingAnalyticsState &v;
    TKLAnalyticsEnv env;
    TKLAnalyticsNodes &nodes;

    // the group state from row to row (both statements share it)
    QString groupKey;
    QString currentProject;
    // Belongs together with mainProjectNode: both are set when a main project's own row has passed
    // and both are cleared when another project family begins or the node is deleted.
    QString currentMainProject;
    TVirtualNode *groupNode = nullptr;
    TVirtualNode *mainProjectNode = nullptr;

    // the first node of each key
    QHash<QString, TVirtualNode *> items;
    QHash<QString, TVirtualNode *> groups;
    // Keyed by node, not by item key. The entry has to go when the node is deleted, because a new
    // node may get the same address and would then take over the old sets.
    QHash<TVirtualNode *, TKLAnalyticsCounted> counted;

    // 0 means that no day has been read yet; AddItem tests for it before taking a minimum.
    TDateTime minTimestamp = 0;
    TDateTime maxTimestamp = 0;

    // looked up once per read
    QHash<QString, QString> workgroupNames, pricegroupNames, workareaNames, workprocessNames, pricetables;
    QHash<QString, TKLActivityRec> activities;
    QHash<QString, TKLWorkareaRec> workareas;
    QHash<QString, TKLWorkprocessRec> workprocesses;
    QHash<QString, int> pricetableCurrencies;

    // Picks up the nodes the store already holds, so rows can be merged into a filled tree. With
    // duplicate keys the first node in tree order wins.
    Impl(const TKLReportingAnalyticsState &view, const TKLAnalyticsEnv &e, TKLAnalyticsNodes &n)
        : v(view), env(e), nodes(n)
    {
        for (TVirtualNode *node = nodes.First(); node; node = nodes.Next(node)) {
            const TReportItemAnalyticsRec *r = TKLAnalyticsNodes::RecOf(node);
            if (!r)
                continue;
            if (r->Nodetype == ntrpaReportItem && !items.contains(r->reportitem_nr))
                items.insert(r->reportitem_nr, node);
            else if (anIsGroupType(r->Nodetype) && !groups.contains(r->groupby))
                groups.insert(r->groupby, node);
        }
    }

    // Returns the value for the key and calls make only on the first request; an empty result is
    // kept too and not looked up again. The reference points into the hash, so it should be used
    // or copied before the next insert into the same cache.
    template <typename F>
    static const QString &cached(QHash<QString, QString> &cache, const QString &key, F make)
    {
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.insert(key, make());
        return *it;
    }
    // The result of the lookup is not checked: a key that is not found caches the record as the
    // lookup left it, which also avoids a second try. The rule for the returned reference is the
    // same as for cached.
    template <typename Rec>
    static const Rec &cachedRec(QHash<QString, Rec> &cache, const QString &key, bool (*lookup)(const QString &, Rec &))
    {
        auto it = cache.find(key);
        if (it == cache.end()) {
            Rec rec;
            lookup(key, rec);
            it = cache.insert(key, rec);
        }
        return *it;
    }

    // Finds the price table from the keys of the project, its main project and the client. They
    // sit in a different order in the cache key and in the call, so take care when changing
    // either.
    QString pricetableOf(const TKLAnalyticsRow &r)
    {
        return cached(pricetables,
                      r.project_pricetable_id_nr + r.parentproject_pricetable_id_nr + r.client_pricetable_id_nr, [&] {
                          QString table;
                          GetPricetableNrFromKeys(r.client_pricetable_id_nr, r.parentproject_pricetable_id_nr,
                                                  r.project_pricetable_id_nr, table);
                          return table;
                      });
    }
    int pricetableCurrency(const QString &table)
    {
        auto it = pricetableCurrencies.find(table);
        if (it == pricetableCurrencies.end())
            it = pricetableCurrencies.insert(table, GetPricetableCurrency(table));
        return *it;
    }
    // A price-list row: the module on, a price group, the price-table columns and the project's source.
    bool priceListRow(const TKLAnalyticsRow &r) const
    {
        return r.isTime && env.pricetablesModule && IsGUIDSet(r.pricegroup_nr) && r.hasPricetableColumns &&
               r.rates.GetPriceFromP == gpmPricetable;
    }

    // ---- 1 the currency filter

    bool passesCurrencyFilter(const TKLAnalyticsRow &r)
    {
        // A filter of 0 or less is off. Rows of a statement without the rate source column pass as
        // well, since there is nothing to judge them by.
        if (v.FilterCurrency <= 0 || !r.hasRateSource)
            return true;
        // Such a row is priced in the currency of its price table, so that one is compared and the
        // project's own currency is ignored.
        if (r.rates.GetPriceFromP == gpmPricetable && env.pricetablesModule)
            return pricetableCurrency(pricetableOf(r)) == v.FilterCurrency;
        if (r.currency_lcid != v.FilterCurrency)
            return false;
        // An archived row must match twice. With a filter of 1031, a row in 1031 that was archived
        // in 2055 is dropped; if the archive currency column is missing, the row's own currency
        // decides.
        return !IsGUIDSet(r.bookingarchive_nr) || !r.hasArchiveCurrency || r.ba_currency_lcid_extern == v.FilterCurrency;
    }

    // ---- 2 the item key

    QString itemKey(const TKLAnalyticsRow &r) const
    {
        // Joins the value summed up by and the value grouped by. Summed by project and grouped by
        // activity, project P under activities A and B gives the keys "P A" and "P B", so two
        // items with separate figures.
        QString value;
        switch (v.SumUpMode) {
        case klrpasuClient: value = r.client_nr; break;
        case klrpasuMainProject: value = r.parent_project_nr; break;
        case klrpasuProject: value = r.project_nr; break;
        case klrpasuWorkgroup: value = r.created_workgroup_nr; break;
        case klrpasuWorkarea: value = r.workarea_nr; break;
        case klrpasuWorkprocess: value = r.workprocess_nr; break;
        }
        QString key = anOrNone(value);
        switch (v.GroupBy) {
        case klgbrpaClient: key += u' ' + r.client_nr; break;
        case klgbrpaProject: key += u' ' + r.project_nr; break;
        case klgbrpaActivity: if (r.hasActivity) key += u' ' + r.activity_nr; break;
        case klgbrpaPricegroup: if (r.hasPricegroup) key += u' ' + r.pricegroup_nr; break;
        case klgbrpaWorkarea: if (r.hasWorkarea) key += u' ' + r.workarea_nr; break;
        case klgbrpaWorkprocess: if (r.hasWorkprocess) key += u' ' + r.workprocess_nr; break;
        // Main project, workgroup and user field groups add nothing to the key. An item then
        // exists once in the whole tree, and item() moves it when a later row names another group.
        default: break;
        }
        return key;
    }

    // ---- 3, 4 the group

    QString clientCaption(const TKLAnalyticsRow &r) const
    {
        // A client number of 0 is passed when the option for client numbers is off.
        return KLBuildClientname(r.clientname, v.has(Opt::kloerpOptionShowClientNumbers) ? r.clientid : 0);
    }
    bool severalMasterClients() const
    {
        int keys = 0;
        // Only tokens that are real keys count, so stray semicolons or other text in the list do
        // not make it look like several clients.
        for (const QString &token : v.MasterClient_Nr.split(u';', Qt::SkipEmptyParts))
            keys += KLIsGuidKeyText(token.trimmed()) ? 1 : 0;
        return keys >= 2;
    }

    // The group key of the row; empty: no group (none, or a column the row lacks).
    QString groupValue(const TKLAnalyticsRow &r) const
    {
        switch (v.GroupBy) {
        case klgbrpaNone: return QString();
        // Client and project keys are returned as they are, without the replacement by the none
        // key; a row with an empty one therefore gets no group and its item stands at the top
        // level.
        case klgbrpaClient: return r.client_nr;
        case klgbrpaProject: return r.project_nr;
        case klgbrpaMainProject: return r.parent_project_nr;
        case klgbrpaActivity: return r.hasActivity ? anOrNone(r.activity_nr) : QString();
        case klgbrpaPricegroup: return r.hasPricegroup ? anOrNone(r.pricegroup_nr) : QString();
        case klgbrpaWorkgroup: {
            // The test and the returned key are both trimmed, so padded and unpadded forms of one
            // key share a group.
            const QString key = r.created_workgroup_nr.trimmed();
            return key.isEmpty() ? kAnWithoutWorkgroup : key;
        }
        case klgbrpaWorkarea: return r.hasWorkarea ? anOrNone(r.workarea_nr) : QString();
        case klgbrpaWorkprocess: return r.hasWorkprocess ? anOrNone(r.workprocess_nr) : QString();
        default: break;
        }
        // Reached for the user field groups. It expects their enum values to follow
        // klgbrpaUserdef1 without gaps, because the difference is the index into userdefined, and
        // anything outside 0 to 9 would read beyond the array.
        const QString value = r.userdefined[size_t(v.GroupBy - klgbrpaUserdef1)];
        return value.trimmed().isEmpty() ? kAnWithoutContent : value;
    }

    // Fills a new group from the first row that needs it; later rows of the group do not change
    // its captions or colours. g.groupby must be set before the call, because the user field case
    // builds its text from it.
    void fillGroup(TReportItemAnalyticsRec &g, const TKLAnalyticsRow &r)
    {
        const QString client = clientCaption(r);
        // The client is put before project names only when several clients are selected; with one
        // it would be the same on each line.
        const QString clientPart = severalMasterClients() ? client : QString();
        const bool numbers = v.has(Opt::kloerpOptionShowProjectNumbers);
        switch (v.GroupBy) {
        case klgbrpaClient:
            g.Nodetype = ntrpaClient;
            g.nodeimageindex = 29;
            g.clientname = client;
            g.groupbytext = client.isEmpty() ? kAnWithoutClient : client;
            g.client_nr = r.client_nr;
            g.nodecolor = g.client_color = r.client_color;
            g.currency_lcid = r.currency_lcid;
            break;
        case klgbrpaProject:
            g.Nodetype = ntrpaProject;
            g.nodeimageindex = r.icon;
            g.clientname = client;
            // The main project's name is left out when the view is limited to one master project.
            // The project numbers depend on their own option and are empty strings when it is off.
            g.projectname = KLBuildProjectname(clientPart, IsGUIDSet(v.MasterProject_Nr) ? QString() : r.mainprojectname,
                                               r.projectname, numbers ? r.projectnumber : QString(), 0,
                                               numbers ? r.mainprojectnumber : QString());
            g.groupbytext = g.projectname;
            g.client_nr = r.client_nr;
            g.project_nr = r.project_nr;
            g.parent_project_nr = r.parent_project_nr;
            g.nodecolor = g.project_color = r.project_color;
            g.currency_lcid = r.currency_lcid;
            break;
        case klgbrpaMainProject:
            g.Nodetype = ntrpaProject;
            g.nodeimageindex = r.icon;
            g.clientname = client;
            g.projectname = KLBuildProjectname(clientPart, QString(), r.mainprojectname,
                                               numbers ? r.mainprojectnumber : QString(), 0, QString());
            g.groupbytext = g.projectname;
            g.client_nr = r.client_nr;
            // A main project group carries the same key as project and as parent, so it looks like
            // a project that is its own main project.
            g.project_nr = g.parent_project_nr = r.parent_project_nr;
            g.nodecolor = g.project_color = r.project_color;
            g.currency_lcid = r.currency_lcid;
            // The main project's flat rate goes into a field of its own that
            // KLAnalyticsRecalcGroupSum neither clears nor adds, so showing it does not change the
            // sums.
            g.GetPriceFrom = TKLGetPriceFromMode(r.rates.GetPriceFromMP);
            if (g.GetPriceFrom == gpmProject)
                g.FlatratePriceMPOnlyForDisplay.value = r.rates.FlatratePriceMP;
            break;
        case klgbrpaActivity: {
            g.Nodetype = ntrpaActivity;
            g.nodeimageindex = -1;
            const TKLActivityRec &a = cachedRec(activities, anOrNone(r.activity_nr), &KLGetActivity);
            g.activityname = KLGetActivityText(a, false);
            g.activitycolor = a.color;
            g.activity_nr = r.activity_nr;
            g.groupbytext = g.activityname;
            break;
        }
        case klgbrpaPricegroup:
            g.Nodetype = ntrpaPricegroup;
            g.nodeimageindex = -1;
            // An empty key is not looked up at all. A key whose name comes back empty falls
            // through to the same caption as a missing one.
            g.Pricegroupname = IsGUIDEmpty(r.pricegroup_nr) ? QString() : cached(pricegroupNames, r.pricegroup_nr, [&] {
                QString name;
                GetPricegroupName(r.pricegroup_nr, true, name);
                return name;
            });
            if (g.Pricegroupname.isEmpty())
                g.Pricegroupname = kAnWithoutPricegroup;
            g.Pricegroup_nr = r.pricegroup_nr;
            g.groupbytext = g.Pricegroupname;
            break;
        case klgbrpaWorkgroup:
            g.Nodetype = ntrpaWorkgroup;
            g.nodeimageindex = 275;
            g.created_workgroup_nr = r.created_workgroup_nr;
            g.created_workgroupname = cached(workgroupNames, r.created_workgroup_nr,
                                             [&] { return KLGetWorkgroupnameCached(r.created_workgroup_nr); });
            if (g.created_workgroupname.isEmpty())
                g.created_workgroupname = kAnWithoutWorkgroup;
            g.groupbytext = g.created_workgroupname;
            break;
        case klgbrpaWorkarea:
            g.Nodetype = ntrpaWorkarea;
            g.nodeimageindex = -1;
            g.workareaname = workareaText(r.workarea_nr);
            // The name comes from its own cache and the colour from the cached record, so one work
            // area takes up to two lookups per read and none after that.
            g.workareacolor = cachedRec(workareas, anOrNone(r.workarea_nr), &KLGetWorkarea).color;
            g.workarea_nr = r.workarea_nr;
            g.groupbytext = g.workareaname;
            break;
        case klgbrpaWorkprocess:
            g.Nodetype = ntrpaWorkprocess;
            g.nodeimageindex = -1;
            g.workprocessname = workprocessText(r.workprocess_nr);
            g.workprocesscolor = cachedRec(workprocesses, anOrNone(r.workprocess_nr), &KLGetWorkprocess).color;
            g.workprocess_nr = r.workprocess_nr;
            g.groupbytext = g.workprocessname;
            break;
        default: {
            const int n = int(v.GroupBy) - int(klgbrpaUserdef1);
            g.Nodetype = ntrpaMasterGroup;
            g.nodeimageindex = -1;
            // The array counts from 0 and the captions from 1: n = 2 fills userdefined[2] and
            // takes caption 3.
            g.userdefined[size_t(n)] = g.groupby;
            g.groupbytext = KLGetUserfieldCaption(env.userfieldCaptions, n + 1) + QStringLiteral(": ") + g.groupby;
            break;
        }
        }
    }
    QString workareaText(const QString &key)
    {
        const QString text = IsGUIDEmpty(key) ? QString()
                                              : cached(workareaNames, key, [&] { return KLGetWorkareaText(key, true); });
        // The fallback text is made after the cache, so the cache holds the plain lookup result,
        // which may be empty.
        return text.isEmpty() ? anBracketed(QStringLiteral("Ohne Arbeitsbereich")) : text;
    }
    QString workprocessText(const QString &key)
    {
        const QString text = IsGUIDEmpty(key) ? QString()
                                              : cached(workprocessNames, key, [&] { return KLGetWorkprocessText(key, true); });
        return text.isEmpty() ? anBracketed(QStringLiteral("Ohne Arbeitsgang")) : text;
    }

    // Sets groupNode for the row, which item() then uses as the parent, so it has to run before
    // item(). An empty group value leaves groupNode null and the item goes to the top level.
    void findOrAddGroup(const TKLAnalyticsRow &r)
    {
        const QString value = groupValue(r);
        groupNode = nullptr;
        groupKey = value;
        if (value.isEmpty())
            return;
        const bool byProject = v.GroupBy == klgbrpaProject;
        if (TVirtualNode *found = groups.value(value)) {
            groupNode = found;
        } else {
            TReportItemAnalyticsRec g;
            g.groupby = value;
            fillGroup(g, r);
            // a sub-project under the node of its main project when that came just before
            TVirtualNode *parent = nullptr;
            // After a row of main project M, whose project and parent keys are both M, a new
            // sub-project with parent M is put below M's node. If the sub-project comes first, its
            // group is created at the top level and stays there, so the order of the rows decides
            // the nesting.
            if (byProject && r.project_nr != r.parent_project_nr && r.parent_project_nr == currentMainProject)
                parent = mainProjectNode;
            groupNode = nodes.AddChild(parent, std::move(g));
            // The record points back to its node, and KLAnalyticsRevenueBase reaches the children
            // through it. It can be set only now, because the node does not exist before AddChild
            // returns.
            TKLAnalyticsNodes::RecOf(groupNode)->node = groupNode;
            groups.insert(value, groupNode);
        }
        if (byProject) {
            // Done for found groups as well as new ones, so a main project met again becomes the
            // parent for sub-projects that follow it.
            if (r.project_nr == r.parent_project_nr) {
                mainProjectNode = groupNode;
                currentMainProject = r.parent_project_nr;
            } else if (r.parent_project_nr != currentMainProject) {
                // A row from another family ends the run. Without clearing the pair, the state
                // would still name a main project that did not come just before.
                mainProjectNode = nullptr;
                currentMainProject.clear();
            }
            currentProject = r.project_nr;
        }
    }

    // Drops each pointer to a node that is about to be deleted. It must run before the removal, or
    // the maps would hand out a dead node for the next row with that key.
    void forget(TVirtualNode *node)
    {
        // Searched by value, because the key under which the node was stored is not known here;
        // erase returns the next position, so the loop moves on only when nothing was erased.
        for (auto *hash : {&items, &groups})
            for (auto it = hash->begin(); it != hash->end();)
                it = it.value() == node ? hash->erase(it) : std::next(it);
        counted.remove(node);
        if (mainProjectNode == node) {
            mainProjectNode = nullptr;
            currentMainProject.clear();
        }
        if (groupNode == node)
            groupNode = nullptr;
    }

    void deleteEmptyParents(TVirtualNode *node)
    {
        // Climbs from the emptied group upwards and stops at the first node that still has
        // children or that carries no record. The parent is read before the removal, since the
        // node cannot be used afterwards.
        while (node && TKLAnalyticsNodes::RecOf(node) && !node->hasChildren()) {
            TVirtualNode *parent = node->parent;
            forget(node);
            nodes.Remove(node);
            node = parent;
        }
    }

    // ---- 5 the item

    TVirtualNode *item(const QString &key)
    {
        if (TVirtualNode *found = items.value(key)) {
            // A parent without a record counts as no group, so that an item at the top level
            // compares equal to a null groupNode and is not moved.
            TVirtualNode *parent = found->parent && TKLAnalyticsNodes::RecOf(found->parent) ? found->parent : nullptr;
            if (parent != groupNode) {
                // Moved first and cleaned up second: the old group counts as empty only after the
                // item has left it. The figures stay with the item, so the new group gets all of
                // them, including those of earlier rows.
                nodes.MoveToLast(found, groupNode);
                deleteEmptyParents(parent);
            }
            return found;
        }
        TReportItemAnalyticsRec rec;
        rec.issamecurrency = true;
        rec.issamecurrency_projectitems = true;
        TVirtualNode *node = nodes.AddChild(groupNode, std::move(rec));
        TKLAnalyticsNodes::RecOf(node)->node = node;
        items.insert(key, node);
        return node;
    }

    // ---- 6 the first row of an item

    void firstRow(TReportItemAnalyticsRec &i, const TKLAnalyticsRow &r)
    {
        const QString client = clientCaption(r);
        const QString clientOrNone = client.isEmpty() ? kAnWithoutClient : client;
        i.nodeimageindex = r.icon;
        i.accountmode = TKLAccountMode(r.rates.AccountMode);
        // Decides in KLAnalyticsRecalcGroupSum whether the item's external price enters the group
        // and footer sums. The first row's account mode counts for the whole item.
        i.accountable = i.accountmode == klamInternalAndExternal;
        i.project_nr = r.project_nr;
        i.parent_project_nr = r.parent_project_nr;
        i.client_nr = r.client_nr;
        // The fields for the grouping are set first and those for the summing second, so where
        // both write the same field, such as the client name or the image, the value from
        // SumUpMode stays.
        switch (v.GroupBy) {
        case klgbrpaClient:
            i.clientname = clientOrNone;
            i.client_color = r.client_color;
            i.nodeimageindex = 29;
            break;
        case klgbrpaProject:
            i.clientname = client;
            i.mainprojectname = r.mainprojectname;
            i.projectname = r.projectname;
            i.project_color = r.project_color;
            break;
        case klgbrpaMainProject:
            i.clientname = client;
            i.mainprojectname = r.mainprojectname;
            i.project_color = r.project_color;
            break;
        default: break;
        }
        const bool numbers = v.has(Opt::kloerpOptionShowProjectNumbers);
        const int clientid = v.has(Opt::kloerpOptionShowClientNumbers) ? r.clientid : 0;
        // Left out when grouped by client, because the group line already names the client.
        const QString clientPart = severalMasterClients() && v.GroupBy != klgbrpaClient ? r.clientname : QString();
        switch (v.SumUpMode) {
        case klrpasuClient:
            i.reportitemname = i.clientname = clientOrNone;
            i.nodeimageindex = 29;
            break;
        case klrpasuMainProject:
            i.reportitemname = KLBuildProjectname(clientPart, QString(), r.mainprojectname,
                                                  numbers ? r.mainprojectnumber : QString(), clientid, QString());
            i.mainprojectname = r.mainprojectname;
            i.clientname = client;
            break;
        case klrpasuProject:
            i.projectnamefull = KLBuildProjectname(
                clientPart,
                IsGUIDSet(v.MasterProject_Nr) || v.GroupBy == klgbrpaMainProject ? QString() : r.mainprojectname,
                r.projectname, numbers ? r.projectnumber : QString(), clientid,
                numbers ? r.mainprojectnumber : QString());
            i.reportitemname = i.projectnamefull;
            i.clientname = client;
            i.projectname = r.projectname;
            i.mainprojectname = r.mainprojectname;
            break;
        case klrpasuWorkarea:
            if (r.hasWorkarea) {
                i.workarea_nr = r.workarea_nr;
                i.workprocess_nr = r.workprocess_nr;
                i.reportitemname = i.workareaname = workareaText(r.workarea_nr);
                i.nodeimageindex = -1;
            } else {
                i.workareaname.clear();
            }
            break;
        case klrpasuWorkprocess:
            if (r.hasWorkprocess) {
                i.workarea_nr = r.workarea_nr;
                i.workareaname = r.hasWorkarea ? workareaText(r.workarea_nr) : QString();
                i.workprocess_nr = r.workprocess_nr;
                i.workprocessname = workprocessText(r.workprocess_nr);
                i.nodeimageindex = -1;
            } else {
                i.workprocessname.clear();
            }
            // Stands behind both branches, so without the work process column the item's name is
            // empty, not left over.
            i.reportitemname = i.workprocessname;
            break;
        default: i.reportitemname = i.projectnamefull; break;
        }
    }
};

// The view and the node store are referenced, not copied, and must live as long as this object.
TKLAnalyticsRows::TKLAnalyticsRows(const TKLReportingAnalyticsState &view, const TKLAnalyticsEnv &env,
                                   TKLAnalyticsNodes &nodes)
    : d(std::make_unique<Impl>(view, env, nodes))
{
}

TKLAnalyticsRows::~TKLAnalyticsRows() = default;

// 0 when no time row gave a day; project-item rows do not affect the range.
TDateTime TKLAnalyticsRows::MinTimestamp() const { return d->minTimestamp; }
TDateTime TKLAnalyticsRows::MaxTimestamp() const { return d->maxTimestamp; }

// Takes one row through filter, group, item and figures and returns its node, or null when the
// currency filter drops it. A dropped row leaves no trace: no group is made for it and the day
// range does not change.
TVirtualNode *TKLAnalyticsRows::AddItem(const TKLAnalyticsRow &row)
{
    Impl &m = *d;
    if (!m.passesCurrencyFilter(row))
        return nullptr;
    const QString key = m.itemKey(row);
    // The order is needed: item() hangs a new item under the groupNode set here, or moves a known
    // one to it.
    m.findOrAddGroup(row);
    TVirtualNode *node = m.item(key);
    TReportItemAnalyticsRec &i = *TKLAnalyticsNodes::RecOf(node);
    i.Nodetype = ntrpaReportItem;
    i.reportitem_nr = key;
    // An empty project key marks an item that has not had a row yet. KLAnalyticsAddRow sets the
    // key further down, so this test has to come before it; after that the captions are left
    // alone.
    if (i.project_nr.isEmpty())
        m.firstRow(i, row);
    // the day range of the entries read, on every server
    if (row.isTime) {
        // The first day is taken as it is, because a minimum against the starting 0 would always
        // give 0. Days 45000 and then 44990 give 44990. The maximum needs no such test.
        if (row.daterange_from > 0)
            m.minTimestamp = m.minTimestamp > 0 ? TDateTime(std::min<double>(m.minTimestamp,
                                                                              KLTruncateSeconds(row.daterange_from)))
                                                : KLTruncateSeconds(row.daterange_from);
        m.maxTimestamp = std::max<double>(m.maxTimestamp, KLTruncateSeconds(row.daterange_till));
    }
    TKLAnalyticsRowPricing pricing;
    // Without a price-list match the pricing stays at its defaults, and the price table is not
    // looked up for nothing.
    if (m.priceListRow(row)) {
        pricing.fromPricetable = true;
        pricing.pricetable = m.pricetableOf(row);
    }
    // The counted sets belong to this node and are created empty on its first row.
    KLAnalyticsAddRow(i, m.counted[node], row, pricing, m.env, m.v.UseEstimateOfTasks());
    i.nodetext = i.reportitemname;
    return node;
}

// ============================================================================
// The read without a window
// ============================================================================

TKLAnalyticsReadResult KLReadAnalyticsRows(const TKLReportingAnalyticsState &view,
                                           const TKLReportingAnalyticsSession &session, const TKLAnalyticsEnv &env,
                                           TKLAnalyticsNodeStore &store)
{
    TKLAnalyticsReadResult result;
    // Cleared before TKLAnalyticsRows is made, because its constructor collects the nodes it
    // finds; the other way round its maps would hold deleted nodes.
    store.Clear();
    TKLAnalyticsRows rows(view, env, store);
    const auto run = [&](const TKLReportingStatement &statement) {
        const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, false);
        // A new reader for each statement: its field pointers belong to one query, and the second
        // query could be created at the address of the first.
        TKLAnalyticsRowReader reader;
        // A query that is not active gives no rows, so a statement that did not open adds nothing
        // and the read goes on.
        for (; query->Active() && !query->Eof(); query->Next()) {
            rows.AddItem(reader.Read(*query));
            // Counts the rows read, including those the currency filter dropped.
            ++result.rows;
        }
    };
    run(KLBuildReportingAnalyticsSQL(view, session));
    if (session.projectItemsModule)
        run(KLBuildReportingAnalyticsProjectItemsSQL(view, session));
    // Added after both statements, so it is the last node, and before the sums, which need it to
    // report totals. An empty tree gets no footer, and hasFooter then stays false.
    if (store.First() && view.has(TqvKLTreeReportingAnalysisOptionExt::kloerpShowFooter))
        store.AddChild(nullptr, KLAnalyticsFooterRec());
    result.totals = KLAnalyticsRecalcGroupSum(store, env.defaultCurrency);
    // Set after the sums, because the assignment above replaces the whole totals record and would
    // wipe the day range.
    result.totals.MinTimestamp = rows.MinTimestamp();
    result.totals.MaxTimestamp = rows.MaxTimestamp();
    return result;
}

} // namespace kl
