/*
 * Merges time entries into a tree of report rows and adds up their money and minutes.
 * KLReadReportingRows opens the statement, lets the reader copy each record into a plain entry and
 * hands it to AddItem, which settles the rate, applies the currency filter, builds the merge key,
 * finds or adds the group, the project type node and the row in that order, then names and prices
 * the row. Impl keeps what these steps share: hashes from keys to nodes, lookup caches and the
 * current parent nodes. AddItem leaves the group and footer totals alone, so
 * KLReportingRecalcGroupSum has to run after the last entry.
 */
#include "reportingrows.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_text.h"
#include "lookups.h"
#include "objectnames.h"
#include "pricetables.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "userfieldcaptions.h"
#include "usernames.h"

#include <QDate>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kl {

namespace {

// The text is made once and kept for the life of the program, so the returned reference stays
// valid and comparing a key with it costs no conversion for each entry.
const QString &noneKey()
{
    static const QString key = kNoneGuid.toString();
    return key;
}

// Replaces only an empty text; any other value passes unchanged, whether it is a key or not. The
// merge needs this because an empty group value means "no group" to findOrAddGroup: an entry
// without a client would otherwise stand outside the groups instead of in the one for missing
// clients.
QString orNone(const QString &value)
{
    return value.isEmpty() ? noneKey() : value;
}

QString bracketed(const QString &text)
{
    return QStringLiteral("< ") + text + QStringLiteral(" >");
}

// Captions for a missing value. Two of them, kWithoutIncharge and kWithoutContent, are also the
// keys under which groupValue files such entries, so an entry whose user-defined field holds
// exactly that text lands in the same group as the blank ones.
const QString kWithoutClient = QStringLiteral("< ohne Kunde >");
const QString kWithoutIncharge = QStringLiteral("< ohne Verantwortlichen >");
const QString kWithoutContent = QStringLiteral("< ohne Inhalt >");
const QString kWithoutPricegroup = QStringLiteral("< ohne Preisgruppe >");
const QString kWithoutTodo = QStringLiteral("< ohne Aufgabe >");
const QString kWithoutProjecttype = QStringLiteral("< ohne Projekttyp >");
const QString kWithoutWorkgroup = QStringLiteral("< ohne Arbeitsgruppe >");
// The right that KLCurrentReportingRowsEnv asks for. Without it price() adds zero amounts, while
// the minutes still count.
const QString kPricesRight = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}");

// Serves as caption and as group key for blank locations. The report row summed up by location
// uses the same words without the brackets.
QString withoutLocation() { return bracketed(QStringLiteral("Ohne Ort")); }

// A range test over the enum, so it depends on the declaration order: a new group type has to
// stand between ntrpMasterGroup and ntrpWorkprocess, or index() will not find its nodes again.
bool isGroupType(TReportItemNodeType t)
{
    return t >= ntrpMasterGroup && t <= ntrpWorkprocess;
}

// A current value of 0 counts as not set, so the first value is taken as it is: 0 and 0.5 give
// 0.5, then 0.5 and 0.375 give 0.375. The second argument is not tested, and a 0 there would win
// over a set time; this is why the caller checks daterange_from before it passes it on.
TDateTime earlierSet(TDateTime current, TDateTime value)
{
    return current > 0 ? TDateTime(std::min<double>(current, value)) : value;
}

} // namespace

// Uses the ISO week together with the year that week belongs to, which need not be the calendar
// year of the day. A 1 January that falls on a Friday reads as week 53 of the year before, so the
// days of one week share one text across the turn of the year.
QString KLReportingWeekText(TDateTime day)
{
    int year = 0;
    const int week = day.toQDate().weekNumber(&year);
    return QStringLiteral("%1/%2").arg(week).arg(year);
}

// ============================================================================
// The entry reader
// ============================================================================

struct TKLReportingEntryReader::Columns {
    // Positions in f, and for the entries before Userdef1 also positions in the name list of
    // bind(); both must change together. Userdef1 has to stay last, because the ten user-defined
    // fields take the slots from there on: Userdef1 + 3 holds "userdefined4".
    enum C {
        Times, Project, Parent, Client, Projectname, Projectnumber, Mainprojectname, Mainprojectnumber, Clientname,
        Clientid, ClientColor, ProjectColor, Todo, Todosubject, Todonumber, ClientCurrency, ClientTable, ProjectTable,
        ParentTable, Pricegroup, Itemdate, Fromtime, Tilltime, RangeFrom, RangeTill, State, User, Username, Persnr,
        Location, Projecttype, Typename, Icon, Workgroup, Incharge, Accountmode, GetPriceFromP, BillingUnitP,
        PriceP, FlatrateP, GetPriceFromMP, BillingUnitMP, PriceMP, FlatrateMP, BillingUnitUser, PriceUser,
        PriceInternalUser, Archive, BaExtern, BaIntern, BaCurrency, BaPriceIntern, BaPriceExtern, BaUnitExtern,
        BaUnitIntern, Activity, Workarea, Workprocess, Minutes, Userdef1, Count = Userdef1 + 10
    };
    // The query the pointers in f belong to. Read compares addresses, so the columns are looked up
    // when another query object arrives and not again for each record.
    const TKLADQuery *query = nullptr;
    // Null where the result has no such column, which depends on the statement. The accessors
    // below turn that into an empty text or 0; Read also tests two of the pointers directly to
    // learn whether a column was selected at all.
    std::array<TKLField *, Count> f{};

    // Looks the columns up by name once, so that reading a record is only an array access for each
    // value.
    void bind(TKLADQuery &q)
    {
        // Must follow the order of the enum. The array length is fixed to Userdef1: a surplus name
        // does not compile, but a missing one goes unnoticed, shifts the names behind it and
        // leaves a null pointer at the end.
        static const std::array<const char *, Userdef1> names{
            "times_nr", "project_nr", "parent_project_nr", "client_nr", "projectname", "projectnumber",
            "mainprojectname", "mainprojectnumber", "clientname", "clientid", "client_color", "project_color",
            "todo_nr", "todosubject", "todonumber", "currency_lcid", "client_pricetable_id_nr",
            "project_pricetable_id_nr", "parentproject_pricetable_id_nr", "pricegroup_nr", "itemdate", "fromtime",
            "tilltime", "daterange_from", "daterange_till", "timestampstate", "user_nr", "username", "persnr",
            "location", "projecttype_nr", "typename", "icon", "created_workgroup_nr", "incharge_nr", "accountmode",
            "GetPriceFromP", "BillingUnitP", "PricePerBillingUnitP", "FlatratePriceP", "GetPriceFromMP",
            "BillingUnitMP", "PricePerBillingUnitMP", "FlatratePriceMP", "BillingUnitUser",
            "PricePerBillingUnitUser", "PricePerBillingUnitInternalUser", "bookingarchive_nr",
            "ba_totalprice_extern", "ba_totalprice_intern", "ba_currency_lcid_extern", "ba_priceperunit_intern",
            "ba_priceperunit_extern", "ba_billingunit_extern", "ba_billingunit_intern", "activity_nr",
            "workarea_nr", "workprocess_nr", "totalminutesneeded"};
        query = &q;
        for (int c = 0; c < Userdef1; ++c)
            f[size_t(c)] = q.FindField(QString::fromLatin1(names[size_t(c)]));
        // The enum counts the user-defined fields from 0, the column names count from 1.
        for (int n = 0; n < 10; ++n)
            f[size_t(Userdef1 + n)] = q.FindField(QStringLiteral("userdefined%1").arg(n + 1));
    }
    // Missing columns read as empty; the fields read NULL as empty or 0 themselves.
    QString text(int c) const { return f[size_t(c)] ? f[size_t(c)]->AsString() : QString(); }
    int number(int c) const { return f[size_t(c)] ? f[size_t(c)]->AsInteger() : 0; }
    Currency money(int c) const { return f[size_t(c)] ? f[size_t(c)]->AsCurrency() : 0; }
    TDateTime time(int c) const { return KLDBFieldAsDateTime(f[size_t(c)]); }
};

TKLReportingEntryReader::TKLReportingEntryReader() : m_columns(std::make_unique<Columns>()) {}
// Defined here because Columns is complete only in this source file, and the unique_ptr needs the
// complete type to delete it.
TKLReportingEntryReader::~TKLReportingEntryReader() = default;

// Copies the current record into an entry that no longer depends on the query, so the merge can
// work on it after the query has moved on. Apart from the day, which may be derived, the values
// are taken over as they are read.
TKLReportingEntry TKLReportingEntryReader::Read(TKLADQuery &query)
{
    Columns &c = *m_columns;
    if (c.query != &query)
        c.bind(query);
    using C = Columns;
    TKLReportingEntry e;
    e.times_nr = c.text(C::Times);
    e.project_nr = c.text(C::Project);
    e.parent_project_nr = c.text(C::Parent);
    e.client_nr = c.text(C::Client);
    e.projectname = c.text(C::Projectname);
    e.projectnumber = c.text(C::Projectnumber);
    e.mainprojectname = c.text(C::Mainprojectname);
    e.mainprojectnumber = c.text(C::Mainprojectnumber);
    e.clientname = c.text(C::Clientname);
    e.clientid = c.number(C::Clientid);
    e.client_color = TKLNodeColor(c.number(C::ClientColor));
    e.project_color = TKLNodeColor(c.number(C::ProjectColor));
    e.todo_nr = c.text(C::Todo);
    e.todosubject = c.text(C::Todosubject);
    e.todonumber = c.number(C::Todonumber);
    // Tells whether the statement selected the column, not whether the client has a currency.
    // Group and project type nodes get a currency only if it did.
    e.hasCurrency = c.f[C::ClientCurrency] != nullptr;
    e.currency_lcid = c.number(C::ClientCurrency);
    // The project's column stands for all three price table columns. Without it rateOf does not
    // look for a price table rate.
    e.hasPricetableColumns = c.f[C::ProjectTable] != nullptr;
    e.client_pricetable_id_nr = c.text(C::ClientTable);
    e.project_pricetable_id_nr = c.text(C::ProjectTable);
    e.parentproject_pricetable_id_nr = c.text(C::ParentTable);
    e.pricegroup_nr = c.text(C::Pricegroup);
    e.itemdate = c.time(C::Itemdate);
    e.fromtime = c.time(C::Fromtime);
    e.tilltime = c.time(C::Tilltime);
    e.daterange_from = c.time(C::RangeFrom);
    e.daterange_till = c.time(C::RangeTill);
    // Day-based sum-ups and groupings need a day even if the record carries none. The start of the
    // entry's date range is preferred, then its start time, and DateOf cuts off the time: a range
    // start of 45000.75 gives day 45000.
    if (e.itemdate <= 0)
        e.itemdate = DateOf(e.daterange_from > 0 ? e.daterange_from : e.fromtime);
    e.timestampstate = c.number(C::State);
    e.user_nr = c.text(C::User);
    e.username = c.text(C::Username);
    e.persnr = c.number(C::Persnr);
    e.location = c.text(C::Location);
    e.projecttype_nr = c.text(C::Projecttype);
    e.typename_ = c.text(C::Typename);
    e.icon = c.number(C::Icon);
    e.created_workgroup_nr = c.text(C::Workgroup);
    e.incharge_nr = c.text(C::Incharge);
    // Refers to the rates inside the entry, so the assignments below fill e.rates directly.
    // AddItem hands the entry on as const, and price() works on a copy of these rates.
    TKLTimestampRates &r = e.rates;
    r.AccountMode = c.number(C::Accountmode);
    r.TimestampState = e.timestampstate;
    r.GetPriceFromP = c.number(C::GetPriceFromP);
    r.BillingUnitP = c.number(C::BillingUnitP);
    r.PricePerBillingUnitP = c.money(C::PriceP);
    r.FlatratePriceP = c.money(C::FlatrateP);
    r.GetPriceFromMP = c.number(C::GetPriceFromMP);
    r.BillingUnitMP = c.number(C::BillingUnitMP);
    r.PricePerBillingUnitMP = c.money(C::PriceMP);
    r.FlatratePriceMP = c.money(C::FlatrateMP);
    r.BillingUnitUser = c.number(C::BillingUnitUser);
    r.PricePerBillingUnitUser = c.money(C::PriceUser);
    r.PricePerBillingUnitInternalUser = c.money(C::PriceInternalUser);
    for (int n = 0; n < 10; ++n)
        e.userdefined[size_t(n)] = c.text(C::Userdef1 + n);
    e.bookingarchive_nr = c.text(C::Archive);
    e.ba_totalprice_extern = c.money(C::BaExtern);
    e.ba_totalprice_intern = c.money(C::BaIntern);
    e.ba_currency_lcid_extern = c.number(C::BaCurrency);
    e.ba_priceperunit_intern = c.money(C::BaPriceIntern);
    e.ba_priceperunit_extern = c.money(C::BaPriceExtern);
    e.ba_billingunit_extern = c.number(C::BaUnitExtern);
    e.ba_billingunit_intern = c.number(C::BaUnitIntern);
    e.activity_nr = c.text(C::Activity);
    e.workarea_nr = c.text(C::Workarea);
    e.workprocess_nr = c.text(C::Workprocess);
    e.minutes = c.number(C::Minutes);
    return e;
}

// Picks unit and price from the project, the main project or the user, and reports the source that
// was really used. Price tables and the booking archive are not handled here; Impl::rateOf deals
// with them first and calls this for the remaining entries.
TKLReportingRate KLReportingRateOf(const TKLTimestampRates &r, bool singleUser)
{
    TKLReportingRate rate;
    rate.source = TKLGetPriceFromMode(r.GetPriceFromP);
    // In a single-user installation a billing unit below 1 is taken as 60, so 0 becomes 60 there.
    // With several users the stored unit is passed on unchanged, 0 included.
    const auto user = [&] {
        rate.unit = singleUser && r.BillingUnitUser < 1 ? 60 : r.BillingUnitUser;
        rate.price = r.PricePerBillingUnitUser;
    };
    switch (rate.source) {
    case gpmProject:
        rate.unit = r.BillingUnitP;
        rate.price = r.PricePerBillingUnitP;
        break;
    // The project defers to its main project, and the main project may in turn defer to the user.
    // Then the user's rate applies and the source is changed to gpmUser, so the row names the real
    // origin. With any other setting of the main project its own unit and price are taken.
    case gpmMainProject:
        if (r.GetPriceFromMP == gpmUser) {
            user();
            rate.source = gpmUser;
        } else {
            rate.unit = r.BillingUnitMP;
            rate.price = r.PricePerBillingUnitMP;
        }
        break;
    case gpmUser: user(); break;
    // Other sources, gpmPricetable among them, keep the initial unit and price of
    // TKLReportingRate.
    default: break;
    }
    return rate;
}

// Gathers the settings the merge depends on once before the read, so they cannot change between
// two entries of one report.
TKLReportingRowsEnv KLCurrentReportingRowsEnv(const QStringList &userfieldCaptions)
{
    TKLReportingRowsEnv env;
    env.singleUser = KLIsSingleUser();
    // Without a configuration object the price table module keeps the initial value of the struct.
    if (const TSysConfiguration *sys = KLSysConfiguration())
        env.pricetablesModule = sys->ModuleActivePricetables;
    env.priceRight = KLHasRight(kPricesRight);
    env.userfieldCaptions = userfieldCaptions;
    return env;
}

// ============================================================================
// The merge
// ============================================================================

// The rate of one entry and where it comes from.
struct TKLEntryRate {
    // Minutes that one price covers, as the "(%1/%2min)" caption shows. The 60 is a start value;
    // rateOf replaces it on the paths without a price table.
    int unit = 60;
    Currency price = 0;
    int currency = 0;
    TKLGetPriceFromMode source = gpmProject;
    // True only if rateOf really went to a price table. The source alone does not tell: it can be
    // gpmPricetable while the module is off or the entry has no price group.
    bool fromPricetable = false;
    QString pricetable;
};

struct TKLReportingRows::Impl {
    // The view and the node store are held by reference and must outlive the TKLReportingRows
    // object; the environment is copied.
    const TKLReportingState &v;
    TKLReportingRowsEnv env;
    TKLReportingNodes &nodes;

    // the read context
    QString groupKey;
    QString projecttypeCaption;
    // The main project of the last entry that went through a project grouping. findOrAddGroup
    // compares it with the next entry to decide whether mainProjectRoot still applies.
    QString mainProjectKey;
    QString projectKey;
    // The group of a main project that has entries of its own; the groups of its projects are hung
    // below it. Null while no such group is in force.
    TVirtualNode *mainProjectRoot = nullptr;
    // Together with groupNode this is the place for the row of the entry at hand: row() takes the
    // project type node if there is one, else the group node, else the top level. Both are set
    // anew for each entry.
    TVirtualNode *projecttypeNode = nullptr;
    TVirtualNode *groupNode = nullptr;

    // the first node of each key
    QHash<QString, TVirtualNode *> rows;
    QHash<QString, TVirtualNode *> groups;
    // Keyed by the group node (null at the top level) and the type's name, not its key. The same
    // type therefore appears once in each group, and two types with one name share a node.
    QHash<QPair<TVirtualNode *, QString>, TVirtualNode *> projecttypes;
    // the user groups of each caption (the personnel numbers tell them apart)
    QHash<QString, std::vector<std::pair<TVirtualNode *, int>>> usersByName;

    // looked up once per read
    QHash<int, QString> symbols;
    // Many entries repeat the same few keys, so each name is looked up at the first entry that
    // needs it. The caches live as long as this object; a name changed during the read is not
    // noticed.
    QHash<QString, QString> workgroupNames, pricegroupNames, workareaNames, workprocessNames, inchargeNames;
    QHash<QString, TKLActivityRec> activities;
    QHash<QString, TKLWorkareaRec> workareas;
    QHash<QString, TKLWorkprocessRec> workprocesses;
    QHash<QString, QString> pricetableOfKeys;
    QHash<QString, int> pricetableCurrencies;

    // Takes in the nodes that are already there, so entries added to a filled tree join the
    // existing groups and rows instead of opening second ones. An empty store simply leaves the
    // hashes empty.
    Impl(const TKLReportingState &view, const TKLReportingRowsEnv &e, TKLReportingNodes &n)
        : v(view), env(e), nodes(n)
    {
        for (TVirtualNode *node = nodes.First(); node; node = nodes.Next(node))
            index(node);
    }

    // Nodes without a record are skipped. For a project type node a parent without a record is
    // stored as null, because findOrAddProjecttype also uses a null group node when there is no
    // grouping.
    void index(TVirtualNode *node)
    {
        const TReportItemRec *r = TKLReportingNodes::RecOf(node);
        if (!r)
            return;
        if (r->Nodetype == ntrpReportItem)
            rows.insert(r->reportItem_nr, node);   // keeps the first
        else if (r->Nodetype == ntrpProjecttype)
            projecttypes.insert({node->parent && TKLReportingNodes::RecOf(node->parent) ? node->parent : nullptr,
                                 r->GroupByProjecttype},
                                node);
        else if (isGroupType(r->Nodetype) && !groups.contains(r->groupby))
            groups.insert(r->groupby, node);
    }

    // Must run before the node is removed. The hashes and the context hold bare pointers, and one
    // left behind would let a later entry be added below a node that no longer exists.
    void forget(TVirtualNode *node)
    {
        // Searches by value, since the node alone does not tell under which key it was stored.
        // This walks the whole hash, which is acceptable because it happens only when a node is
        // removed.
        auto drop = [node](auto &hash) {
            for (auto it = hash.begin(); it != hash.end();)
                it = it.value() == node ? hash.erase(it) : std::next(it);
        };
        drop(rows);
        drop(groups);
        drop(projecttypes);
        // Otherwise distinguishUsers would later try to rename the removed group when another user
        // of the same name turns up.
        for (auto &list : usersByName)
            std::erase_if(list, [node](const auto &p) { return p.first == node; });
        if (mainProjectRoot == node)
            mainProjectRoot = nullptr;
        if (projecttypeNode == node)
            projecttypeNode = nullptr;
        if (groupNode == node)
            groupNode = nullptr;
    }

    // Removes the node and the ancestors left without children.
    void deleteEmptyParents(TVirtualNode *node)
    {
        // Climbs from an emptied node to the first ancestor that still has children or that
        // carries no record, so neither a group in use nor a parent without a record is removed.
        while (node && TKLReportingNodes::RecOf(node) && !node->hasChildren()) {
            // Has to be read before Remove, after which the node must not be touched.
            TVirtualNode *parent = node->parent;
            forget(node);
            nodes.Remove(node);
            node = parent;
        }
    }

    // The reference points into the hash and is good only until a further symbol is added, so the
    // callers copy or append it at once.
    const QString &symbol(int lcid)
    {
        auto it = symbols.find(lcid);
        if (it == symbols.end())
            it = symbols.insert(lcid, GetCurrencySymbol(lcid));
        return *it;
    }

    // Calls make only for a key not seen before. An empty result is kept as well, so a key without
    // a name is not looked up again with every entry.
    template <typename F>
    static const QString &cached(QHash<QString, QString> &cache, const QString &key, F make)
    {
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.insert(key, make());
        return *it;
    }

    // The success of the lookup is not checked: whatever it leaves in the record is stored, at
    // worst a default record. A key that cannot be found therefore costs one lookup and not one
    // for each entry.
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
    const TKLActivityRec &activity(const QString &key) { return cachedRec(activities, key, &KLGetActivity); }
    const TKLWorkareaRec &workarea(const QString &key) { return cachedRec(workareas, key, &KLGetWorkarea); }
    const TKLWorkprocessRec &workprocess(const QString &key)
    {
        return cachedRec(workprocesses, key, &KLGetWorkprocess);
    }
    // Builds the text from the cached record on each call, whereas work areas and work processes
    // cache their finished text beside the record that supplies the colour.
    QString activityText(const QString &key) { return KLGetActivityText(activity(key), false); }
    QString workareaText(const QString &key)
    {
        return cached(workareaNames, key, [&] { return KLGetWorkareaText(key, true); });
    }
    QString workprocessText(const QString &key)
    {
        return cached(workprocessNames, key, [&] { return KLGetWorkprocessText(key, true); });
    }
    QString workgroupName(const QString &key)
    {
        return cached(workgroupNames, key, [&] { return KLGetWorkgroupname(key); });
    }
    QString pricegroupName(const QString &key)
    {
        return cached(pricegroupNames, key, [&] {
            QString name;
            GetPricegroupName(key, true, name);
            return name;
        });
    }
    // Entries of one project share the same three keys, so the table is resolved once for each
    // combination of project, main project and client table.
    QString pricetableOf(const TKLReportingEntry &e)
    {
        const QString cacheKey = e.project_pricetable_id_nr + e.parentproject_pricetable_id_nr + e.client_pricetable_id_nr;
        return cached(pricetableOfKeys, cacheKey, [&] {
            QString table;
            GetPricetableNrFromKeys(e.client_pricetable_id_nr, e.parentproject_pricetable_id_nr,
                                    e.project_pricetable_id_nr, table);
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

    // ---- captions

    QString clientCaption(const TKLReportingEntry &e) const
    {
        return KLBuildClientname(e.clientname, v.has(kloerpShowClientNumbers) ? e.clientid : 0);
    }
    QString todoCaption(const TKLReportingEntry &e) const
    {
        if (e.todo_nr == noneKey())
            return kWithoutTodo;
        const QString subject = e.todosubject.size() > 80 ? e.todosubject.left(77) + QStringLiteral("...")
                                                          : e.todosubject;
        return KLBuildClientnameIdFirst(subject, e.todonumber);
    }
    // The project caption of the project and task groups.
    QString projectCaption(const TKLReportingEntry &e) const
    {
        // Numbers are handed over only if the option asks for them. The client and main project
        // are left out when the view is already narrowed to one of them, as they would be the same
        // in each caption.
        const bool numbers = v.has(kloerpShowProjectNumbers);
        const QString client = IsGUIDSet(v.MasterClient_Nr) ? QString() : clientCaption(e);
        const QString main = IsGUIDSet(v.MasterProject_Nr) ? QString() : e.mainprojectname;
        // The 0 stands in the place of the client number, because clientCaption has already put
        // that number into the client text. projectnamefull does the reverse: it passes the bare
        // client name and the number separately.
        return KLBuildProjectname(client, main, e.projectname, numbers ? e.projectnumber : QString(), 0,
                                  numbers ? e.mainprojectnumber : QString());
    }
    // The full project name of a report row (the client and main project left
    // out where the grouping shows them).
    QString projectnamefull(const TKLReportingEntry &e, bool omitClient, bool omitMain) const
    {
        const bool numbers = v.has(kloerpShowProjectNumbers);
        return KLBuildProjectname(omitClient ? QString() : e.clientname, omitMain ? QString() : e.mainprojectname,
                                  e.projectname, numbers ? e.projectnumber : QString(),
                                  v.has(kloerpShowClientNumbers) ? e.clientid : 0,
                                  numbers ? e.mainprojectnumber : QString());
    }
    static QString dateText(const QString &format, TDateTime day) { return FormatDateTime(format, day); }

    // ---- the rate of step J

    TKLEntryRate rateOf(const TKLReportingEntry &e) const
    {
        TKLEntryRate rate;
        rate.currency = e.currency_lcid;
        rate.source = TKLGetPriceFromMode(e.rates.GetPriceFromP);
        // The archive comes first: an archived entry shows the unit, price and currency stored
        // with it, whatever the project, user or price table says now.
        if (IsGUIDSet(e.bookingarchive_nr)) {
            rate.unit = e.ba_billingunit_extern;
            rate.price = e.ba_priceperunit_extern;
            rate.currency = e.ba_currency_lcid_extern;
            rate.source = gpmBookingArchive;
            return rate;
        }
        // All four conditions are needed: the module, a price group to look up, the table columns
        // in the result and a project that takes its price from a table. If one fails,
        // KLReportingRateOf decides instead.
        if (env.pricetablesModule && IsGUIDSet(e.pricegroup_nr) && e.hasPricetableColumns &&
            rate.source == gpmPricetable) {
            rate.fromPricetable = true;
            // The lookup fills a cache and so cannot be const, although it changes nothing the
            // caller can see.
            rate.pricetable = const_cast<Impl *>(this)->pricetableOf(e);
            GetPricetableRate(rate.pricetable, e.pricegroup_nr, e.rates.AccountMode, e.fromtime, rate.currency,
                              rate.price, rate.unit);
            return rate;
        }
        // The currency stays the client's here, since project and user rates carry none of their
        // own.
        const TKLReportingRate own = KLReportingRateOf(e.rates, env.singleUser);
        rate.unit = own.unit;
        rate.price = own.price;
        rate.source = own.source;
        return rate;
    }

    // ---- step A

    bool passesCurrencyFilter(const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        // A filter of 0 or less means all currencies.
        if (v.FilterCurrency <= 0)
            return true;
        // For these entries the price table decides the currency, not the client, which is why
        // they need a test of their own. Without the module there is no table to ask and the entry
        // passes.
        if (e.rates.GetPriceFromP == gpmPricetable) {
            if (!env.pricetablesModule)
                return true;
            // rateOf may have resolved no table, for example for an entry without a price group or
            // an archived one; then it is looked up here. The cache makes this cheap.
            const QString table = rate.fromPricetable ? rate.pricetable : pricetableOf(e);
            return pricetableCurrency(table) == v.FilterCurrency;
        }
        if (e.currency_lcid != v.FilterCurrency)
            return false;
        // For an archived entry both currencies must match: if the client uses the filtered
        // currency but the archive recorded another, the entry is dropped.
        return !IsGUIDSet(e.bookingarchive_nr) || e.ba_currency_lcid_extern == v.FilterCurrency;
    }

    // ---- step B

    QString sumUpValue(const TKLReportingEntry &e) const
    {
        // The value on which entries merge; rowKey adds what else keeps them apart. Week, month
        // and year are taken from itemdate, so the day that Read may have derived counts here too.
        switch (v.SumUpMode) {
        case klsurpClient: return e.client_nr;
        case klsurpMainProject: return e.parent_project_nr;
        case klsurpProject: return e.project_nr;
        // The project belongs to the value, so entries without a task in two projects do not fall
        // into one row.
        case klsurpTodo: return e.project_nr + u' ' + e.todo_nr;
        case klsurpProjecttype: return e.projecttype_nr;
        case klsurpDailySum: return e.itemdate.toQDate().toString(Qt::ISODate);
        case klsurpWeek: return KLReportingWeekText(e.itemdate);
        case klsurpMonth: return dateText(QStringLiteral("yyyymm"), e.itemdate);
        case klsurpYear: return dateText(QStringLiteral("yyyy"), e.itemdate);
        case klsurpUser: return e.user_nr;
        case klsurpAccountmode: return QString::number(e.rates.AccountMode);
        case klsurpTimestampstate: return QString::number(e.timestampstate);
        case klsurpWorkgroup: return e.created_workgroup_nr;
        case klsurpActivity: return e.activity_nr;
        case klsurpPricegroup: return e.pricegroup_nr;
        case klsurpLocation: return e.location;
        case klsurpWorkarea: return e.workarea_nr;
        case klsurpWorkprocess: return e.workprocess_nr;
        }
        // An unlisted mode gives an empty value, which rowKey turns into the none key.
        return QString();
    }

    // The group's share of the row key: the same client in two months needs two rows, one below
    // each month. It resembles groupValue, but the results are only appended to a key and never
    // used to find a group. User, currency and user-defined groupings yield nothing here, and
    // rowKey leaves them out.
    QString groupPart(const TKLReportingEntry &e) const
    {
        switch (v.GroupBy) {
        case klgbrpClient: return orNone(e.client_nr);
        case klgbrpMainProject: return orNone(e.parent_project_nr);
        case klgbrpProject: return orNone(e.project_nr);
        case klgbrpTodo: return e.project_nr + u' ' + e.todo_nr;
        case klgbrpMonth: return dateText(QStringLiteral("yyyymm"), e.itemdate);
        case klgbrpYear: return dateText(QStringLiteral("yyyy"), e.itemdate);
        case klgbrpWeek: return KLReportingWeekText(e.itemdate);
        case klgbrpWorkgroup: return orNone(e.created_workgroup_nr);
        case klgbrpActivity: return orNone(e.activity_nr);
        case klgbrpPricegroup: return orNone(e.pricegroup_nr);
        case klgbrpIncharge: return orNone(e.incharge_nr);
        case klgbrpLocation: return e.location;
        case klgbrpWorkarea: return orNone(e.workarea_nr);
        case klgbrpWorkprocess: return orNone(e.workprocess_nr);
        default: return QString();
        }
    }

    // Two entries share a row exactly when this text is equal. With a sum-up by accounting mode 2,
    // the symbol €, a grouping by client K and the extra split by user U, the key is "2 € K U".
    // The project type is not part of it, which is one reason why row() must be able to move a
    // row.
    QString rowKey(const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        QString key = orNone(sumUpValue(e));
        // Always included, so amounts with different symbols never merge. Currency ids with the
        // same symbol do merge; price() then compares the ids.
        key += u' ' + symbol(rate.currency);
        // Splits the row by rate, accounting mode, state and flat rate. Currency values are held
        // in ten-thousandths: 850000 with a unit of 60, mode 1, state 2 and no flat rate adds "
        // 85.00 60 1 2 0". Prices that agree to two decimals stay together.
        if (v.has(kloerpSeperateItemsPerBillingUnit))
            key += QString::asprintf(" %.2f %d %d %d %d", double(rate.price) / 10000.0, rate.unit,
                                     e.rates.AccountMode, e.timestampstate, e.rates.FlatratePriceP > 0 ? 1 : 0);
        // A daily row shows one from-till span, so each user needs a row of their own for it to
        // make sense. If SumUpByUser is also on, the user key appears twice, which changes nothing
        // in the comparison.
        if (v.SumUpMode == klsurpDailySum || v.GroupBy == klgbrpUser)
            key += u' ' + e.user_nr;
        const QString group = groupPart(e);
        // The comparison relies on the user-defined groupings standing at the end of the enum. The
        // user and the currency are already in the key by other means.
        if (v.GroupBy != klgbrpNone && v.GroupBy != klgbrpUser && v.GroupBy != klgbrpCurrency &&
            v.GroupBy < klgbrpUserdef1)
            key += u' ' + group;
        if (v.SumUpByUser)
            key += u' ' + e.user_nr;
        return key;
    }

    // ---- steps C and D

    // The value a group node of the grouping is kept under; empty: no group.
    QString groupValue(const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        // Identical values share one group node. An empty return makes findOrAddGroup leave the
        // entry without a group, so missing values are given the none key or a caption instead.
        switch (v.GroupBy) {
        case klgbrpNone: return QString();
        case klgbrpClient: return orNone(e.client_nr);
        case klgbrpMainProject: return orNone(e.parent_project_nr);
        case klgbrpProject: return orNone(e.project_nr);
        case klgbrpTodo: return orNone(e.todo_nr);
        case klgbrpUser: return IsGUIDEmpty(e.user_nr) ? QString::fromUtf16(KLReportingWithoutUser) : e.user_nr;
        case klgbrpMonth: return dateText(QStringLiteral("yyyymm"), e.itemdate);
        case klgbrpYear: return dateText(QStringLiteral("yyyy"), e.itemdate);
        case klgbrpWeek: return KLReportingWeekText(e.itemdate);
        // Groups by symbol, as the row key does, so currency ids with one symbol come under one
        // node.
        case klgbrpCurrency: return symbol(rate.currency);
        case klgbrpWorkgroup: return orNone(e.created_workgroup_nr);
        case klgbrpActivity: return orNone(e.activity_nr);
        case klgbrpPricegroup: return orNone(e.pricegroup_nr);
        case klgbrpIncharge: return IsGUIDEmpty(e.incharge_nr) ? kWithoutIncharge : e.incharge_nr;
        // A location of blanks only counts as none.
        case klgbrpLocation: return e.location.trimmed().isEmpty() ? withoutLocation() : e.location;
        case klgbrpWorkarea: return orNone(e.workarea_nr);
        case klgbrpWorkprocess: return orNone(e.workprocess_nr);
        default: break;
        }
        // What is left are the ten user-defined fields; the distance from klgbrpUserdef1 is the
        // index, so the third field has index 2. A new grouping needs a case above, or it would be
        // used as an index here.
        const QString value = e.userdefined[size_t(v.GroupBy - klgbrpUserdef1)];
        return value.trimmed().isEmpty() ? kWithoutContent : value;
    }

    // Leaves groupNode on the group for this entry, or null. It must run before
    // findOrAddProjecttype and row(), which both hang their nodes below it.
    void findOrAddGroup(const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        const QString value = groupValue(e, rate);
        groupNode = nullptr;
        groupKey.clear();
        if (value.isEmpty())
            return;
        const bool projectGrouping = v.GroupBy == klgbrpMainProject || v.GroupBy == klgbrpProject;
        // An existing group keeps its caption and fields from the entry that opened it. Only the
        // project context moves on, so that a project following this entry is compared with the
        // right main project.
        if (TVirtualNode *found = groups.value(value)) {
            groupNode = found;
            groupKey = value;
            if (projectGrouping)
                keepProjectContext(e, found);
            return;
        }
        TReportItemRec g;
        g.groupby = value;
        g.nodeimageindex = -1;
        if (e.hasCurrency)
            g.currency_lcid = rate.currency;
        TVirtualNode *parent = nullptr;
        if (projectGrouping) {
            // The entry was booked on the main project itself and not on one of its projects.
            const bool ownEntry = e.project_nr == e.parent_project_nr;
            // Decides whether a new project group is nested. With entries of main project M, its
            // projects P1 and P2, then Q of another main project, M opens at the top and becomes
            // the root, P1 and P2 go below it, and Q drops the root and stands at the top. If M
            // has no entry of its own before them, P1 and P2 stand at the top too.
            if (v.GroupBy == klgbrpMainProject || ownEntry || e.parent_project_nr != mainProjectKey)
                mainProjectRoot = nullptr;
            parent = mainProjectRoot;
        } else if (v.GroupBy == klgbrpTodo) {
            parent = mainProjectRoot;
        }
        // The record must be complete before the next line moves it into the tree; after that only
        // the node may be used.
        fillGroup(g, e, rate);
        TVirtualNode *node = nodes.AddChild(parent, std::move(g));
        groups.insert(value, node);
        groupNode = node;
        groupKey = value;
        projecttypeNode = nullptr;
        if (projectGrouping)
            keepProjectContext(e, node);
        // Runs only for a newly added group, so each user group enters the name list once.
        if (v.GroupBy == klgbrpUser)
            distinguishUsers(node, e);
    }

    // A main project's own entry makes its node the root of the projects that
    // follow; the current keys take the entry's.
    void keepProjectContext(const TKLReportingEntry &e, TVirtualNode *node)
    {
        // Only the project grouping nests. When grouping by main project the nodes stay side by
        // side, and only the current keys are updated.
        if (e.project_nr == e.parent_project_nr && v.GroupBy == klgbrpProject)
            mainProjectRoot = node;
        projectKey = e.project_nr;
        mainProjectKey = e.parent_project_nr;
    }

    // Fills the record from the entry that opens the group. Since later entries find the finished
    // node, values that differ within a group, such as the day in a month group, stay those of the
    // first entry.
    void fillGroup(TReportItemRec &g, const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        const bool numbers = v.has(kloerpShowProjectNumbers);
        auto projectFields = [&] {
            g.client_nr = e.client_nr;
            g.project_nr = e.project_nr;
            g.parent_project_nr = e.parent_project_nr;
            g.nodecolor = g.project_color = e.project_color;
            g.clientid = e.clientid;
            g.mainprojectnumber = e.mainprojectnumber;
            g.projectnumber = e.projectnumber;
            g.nodeimageindex = e.icon;
        };
        switch (v.GroupBy) {
        case klgbrpClient: {
            const QString caption = clientCaption(e);
            g.Nodetype = ntrpClient;
            g.nodeimageindex = 29;
            // The placeholder goes into the visible text only; clientname stays empty, so the
            // missing client can still be recognised in the data.
            g.groupbytext = caption.isEmpty() ? kWithoutClient : caption;
            g.clientname = caption;
            g.client_nr = e.client_nr;
            g.clientid = e.clientid;
            g.nodecolor = g.client_color = e.client_color;
            break;
        }
        case klgbrpMainProject:
            g.Nodetype = ntrpProject;
            projectFields();
            // The main project's name goes into the project position and the main project position
            // stays empty, because the group stands for the main project itself.
            g.mainprojectname =
                KLBuildProjectname(IsGUIDSet(v.MasterClient_Nr) ? QString() : clientCaption(e), QString(),
                                   e.mainprojectname, numbers ? e.mainprojectnumber : QString(), 0, QString());
            g.groupbytext = g.mainprojectname;
            break;
        case klgbrpProject:
            g.Nodetype = ntrpProject;
            projectFields();
            g.projectname = projectCaption(e);
            g.groupbytext = g.projectname;
            g.userdefined = e.userdefined;
            break;
        case klgbrpTodo:
            g.Nodetype = ntrpTodo;
            projectFields();
            g.projectnamefull = projectCaption(e);
            g.todosubject = e.todosubject;
            g.todonumber = e.todonumber;
            g.groupbytext = g.projectnamefull + QStringLiteral("»") + todoCaption(e);
            g.user_nr = e.user_nr;
            g.todo_nr = e.todo_nr;
            break;
        case klgbrpUser:
            g.Nodetype = ntrpUser;
            g.nodeimageindex = 28;
            g.username = IsGUIDEmpty(e.user_nr) ? QString::fromUtf16(KLReportingWithoutUser) : e.username;
            g.groupbytext = g.username;
            g.user_nr = e.user_nr;
            break;
        case klgbrpMonth:
        case klgbrpYear:
        case klgbrpWeek:
            g.Nodetype = ntrpMasterGroup;
            g.itemdate = e.itemdate;
            g.groupbytext = v.GroupBy == klgbrpMonth  ? dateText(QStringLiteral("mmmm yyyy"), e.itemdate)
                            : v.GroupBy == klgbrpYear ? dateText(QStringLiteral("yyyy"), e.itemdate)
                                                      : QStringLiteral("KW ") + KLReportingWeekText(e.itemdate);
            break;
        case klgbrpCurrency:
            g.Nodetype = ntrpCurrency;
            g.nodeimageindex = KLGetCurrencyImageIndex(false);
            g.groupbytext = symbol(rate.currency);
            break;
        case klgbrpWorkgroup:
            g.Nodetype = ntrpWorkgroup;
            g.nodeimageindex = 271;
            g.created_workgroupname = workgroupName(e.created_workgroup_nr);
            g.groupbytext = g.created_workgroupname.isEmpty() ? kWithoutWorkgroup : g.created_workgroupname;
            g.created_workgroup_nr = e.created_workgroup_nr;
            break;
        case klgbrpActivity:
            g.Nodetype = ntrpActivity;
            g.activityname = activityText(orNone(e.activity_nr));
            g.activitycolor = activity(orNone(e.activity_nr)).color;
            g.groupbytext = g.activityname;
            g.activity_nr = e.activity_nr;
            break;
        case klgbrpPricegroup:
            g.Nodetype = ntrpPricegroup;
            // The name is looked up only for a set key, and the same placeholder covers both a
            // missing key and a key without a name. Work area and work process follow this
            // pattern.
            g.Pricegroupname = IsGUIDEmpty(e.pricegroup_nr) ? QString() : pricegroupName(e.pricegroup_nr);
            if (g.Pricegroupname.isEmpty())
                g.Pricegroupname = kWithoutPricegroup;
            g.groupbytext = g.Pricegroupname;
            g.Pricegroup_nr = e.pricegroup_nr;
            break;
        case klgbrpIncharge:
            g.Nodetype = ntrpIncharge;
            g.nodeimageindex = 28;
            g.inchargename = inchargeName(e);
            g.groupbytext = g.inchargename;
            g.incharge_nr = e.incharge_nr;
            break;
        case klgbrpLocation:
            g.Nodetype = ntrpLocation;
            g.location = e.location.trimmed().isEmpty() ? withoutLocation() : e.location;
            g.groupbytext = g.location;
            break;
        case klgbrpWorkarea:
            g.Nodetype = ntrpWorkarea;
            g.workareaname = IsGUIDEmpty(e.workarea_nr) ? QString() : workareaText(e.workarea_nr);
            if (g.workareaname.isEmpty())
                g.workareaname = bracketed(QStringLiteral("Ohne Arbeitsbereich"));
            g.workareacolor = workarea(orNone(e.workarea_nr)).color;
            g.groupbytext = g.workareaname;
            g.workarea_nr = e.workarea_nr;
            break;
        case klgbrpWorkprocess:
            g.Nodetype = ntrpWorkprocess;
            g.workprocessname = IsGUIDEmpty(e.workprocess_nr) ? QString() : workprocessText(e.workprocess_nr);
            if (g.workprocessname.isEmpty())
                g.workprocessname = bracketed(QStringLiteral("Ohne Arbeitsgang"));
            g.workprocesscolor = workprocess(orNone(e.workprocess_nr)).color;
            g.groupbytext = g.workprocessname;
            g.workprocess_nr = e.workprocess_nr;
            break;
        default: {
            // The index counts from 0, the caption function from 1. The caption puts the field's
            // name before the value, while the group key is the value alone.
            const int n = int(v.GroupBy - klgbrpUserdef1);
            const QString value = e.userdefined[size_t(n)];
            g.Nodetype = ntrpMasterGroup;
            g.userdefined[size_t(n)] = value;
            g.groupbytext = KLGetUserfieldCaption(env.userfieldCaptions, n + 1) + QStringLiteral(": ") +
                            (value.trimmed().isEmpty() ? kWithoutContent : value);
            break;
        }
        }
        g.nodetext = g.groupbytext;
    }

    QString inchargeName(const TKLReportingEntry &e)
    {
        // Tested before the cache, so an unset key is never looked up. AddItem needs this name for
        // each entry that passes, which makes the cache worthwhile.
        if (IsGUIDEmpty(e.incharge_nr))
            return kWithoutIncharge;
        return cached(inchargeNames, e.incharge_nr,
                      [&] { return KLGetUsernameCached(e.incharge_nr, false, !env.singleUser); });
    }

    // Two employees of one name: both groups show their personnel numbers.
    void distinguishUsers(TVirtualNode *node, const TKLReportingEntry &e)
    {
        TReportItemRec *g = TKLReportingNodes::RecOf(node);
        // The new node still has its plain caption here, so groups of one name meet in the same
        // list. Renaming them below does not change the list's key.
        auto &list = usersByName[g->groupbytext];
        list.emplace_back(node, e.persnr);
        if (list.size() < 2)
            return;
        // Built from the plain user name and not from the caption, so a third user of that name
        // does not give the first two a second number. Groups "N" with the numbers 12 and 0 become
        // "N [12]" and "N".
        const QString name = g->username;
        for (const auto &[n, persnr] : list)
            if (TReportItemRec *r = TKLReportingNodes::RecOf(n)) {
                r->groupbytext = persnr > 0 ? name + QStringLiteral(" [%1]").arg(persnr) : name;
                r->nodetext = r->groupbytext;
            }
    }

    // ---- step E

    void findOrAddProjecttype(const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        // Cleared first, so an entry without a type goes directly into its group and not below the
        // type of the entry before it.
        projecttypeNode = nullptr;
        projecttypeCaption.clear();
        if (!v.GroupByProjecttype || IsGUIDEmpty(e.projecttype_nr))
            return;
        projecttypeCaption = e.typename_;
        // Needs the group node of this entry, so the group must already be settled.
        const QPair<TVirtualNode *, QString> key{groupNode, e.typename_};
        if (TVirtualNode *found = projecttypes.value(key)) {
            projecttypeNode = found;
            return;
        }
        TReportItemRec t;
        t.Nodetype = ntrpProjecttype;
        t.nodeimageindex = -1;
        t.project_nr = e.project_nr;
        t.parent_project_nr = e.parent_project_nr;
        t.projecttype_nr = e.projecttype_nr;
        // GroupByProjecttype receives the name because index() rebuilds the hash key from that
        // field when it takes in an existing tree.
        t.projecttypename = t.GroupByProjecttype = t.groupbytext = t.nodetext = e.typename_;
        if (e.hasCurrency)
            t.currency_lcid = rate.currency;
        projecttypeNode = nodes.AddChild(groupNode, std::move(t));
        projecttypes.insert(key, projecttypeNode);
    }

    // ---- steps F to N

    TVirtualNode *row(const QString &key)
    {
        // The deepest node available is the parent; null puts the row at the top level.
        TVirtualNode *target = projecttypeNode ? projecttypeNode : groupNode;
        if (TVirtualNode *existing = rows.value(key)) {
            // A parent without a record is treated as null, so a row at the top level compares
            // equal to a null target and is not moved.
            TVirtualNode *parent = TKLReportingNodes::RecOf(existing->parent) ? existing->parent : nullptr;
            if (parent != target) {
                // The key holds neither the project type nor a user-defined field, so a known row
                // can be due in another place; it follows its latest entry. The move must come
                // before the clean-up: only then is the old parent seen as empty, while the target
                // and its ancestors have a child and stay.
                nodes.MoveToLast(existing, target);
                deleteEmptyParents(parent);
            }
            return existing;
        }
        TReportItemRec r;
        // Starts as true; price() only ever sets it to false, so one foreign currency marks the
        // row for good.
        r.issamecurrency = true;
        r.reportItem_nr = key;
        TVirtualNode *node = nodes.AddChild(target, std::move(r));
        rows.insert(key, node);
        return node;
    }

    // Copies the values of the grouping into the row so that it can be read without its group
    // node. Must run before captionBySumUp, which writes some of the same fields and has the last
    // word.
    void nameByGroup(TReportItemRec &r, const TKLReportingEntry &e)
    {
        const QString caption = clientCaption(e);
        // Leaves out the project's own name and number, since below a main project one row can
        // hold entries of several projects.
        auto mainFields = [&] {
            r.client_nr = e.client_nr;
            r.clientname = caption;
            r.project_nr = e.project_nr;
            r.parent_project_nr = e.parent_project_nr;
            r.mainprojectname = e.mainprojectname;
            r.clientid = e.clientid;
            r.mainprojectnumber = e.mainprojectnumber;
            r.nodeimageindex = e.icon;
        };
        switch (v.GroupBy) {
        case klgbrpClient:
            r.client_nr = e.client_nr;
            r.clientname = caption.isEmpty() ? kWithoutClient : caption;
            r.clientid = e.clientid;
            r.nodeimageindex = 29;
            break;
        case klgbrpMainProject:
            mainFields();
            break;
        case klgbrpProject:
            mainFields();
            r.projectname = e.projectname;
            r.projectnumber = e.projectnumber;
            break;
        case klgbrpTodo:
            mainFields();
            r.projectnumber = e.projectnumber;
            r.projectname = projectCaption(e);
            r.todosubject = todoCaption(e);
            r.todonumber = e.todonumber;
            r.todo_nr = e.todo_nr;
            break;
        case klgbrpMonth:
        case klgbrpYear:
        case klgbrpWeek: r.itemdate = e.itemdate; break;
        // the row belongs to one location: the print groups by it
        case klgbrpLocation: r.location = e.location.trimmed().isEmpty() ? QString() : e.location; break;
        default: break;
        }
    }

    // Runs for each entry and sets the texts again, so values that differ inside a row come from
    // the last one. The times of a daily row are the exception: they widen with each entry.
    void captionBySumUp(TReportItemRec &r, const TKLReportingEntry &e, TKLReportingRows &owner)
    {
        const QString caption = clientCaption(e);
        auto projectFields = [&] {
            r.clientname = caption;
            r.client_nr = e.client_nr;
            r.project_nr = e.project_nr;
            r.parent_project_nr = e.parent_project_nr;
            r.projectname = e.projectname;
            r.mainprojectname = e.mainprojectname;
            r.clientid = e.clientid;
            r.mainprojectnumber = e.mainprojectnumber;
            r.projectnumber = e.projectnumber;
            r.nodeimageindex = e.icon;
        };
        // The client is left out of the name where the view is limited to one client or a client
        // group stands above the row.
        const bool omitClient = IsGUIDSet(v.MasterClient_Nr) || v.GroupBy == klgbrpClient;
        switch (v.SumUpMode) {
        case klsurpClient:
            r.nodeimageindex = 29;
            r.reportitemname = r.clientname = caption.isEmpty() ? kWithoutClient : caption;
            r.client_nr = e.client_nr;
            r.clientid = e.clientid;
            break;
        case klsurpMainProject:
            r.reportitemname = KLBuildProjectname(omitClient ? QString() : e.clientname, QString(), e.mainprojectname,
                                                  QString(), v.has(kloerpShowClientNumbers) ? e.clientid : 0,
                                                  QString());
            r.client_nr = e.client_nr;
            r.parent_project_nr = e.parent_project_nr;
            r.mainprojectname = e.mainprojectname;
            r.clientname = caption;
            r.clientid = e.clientid;
            r.mainprojectnumber = e.mainprojectnumber;
            break;
        case klsurpProject:
            projectFields();
            r.projectnamefull = projectnamefull(
                e, omitClient, IsGUIDSet(v.MasterProject_Nr) || v.GroupBy == klgbrpMainProject);
            r.reportitemname = r.projectnamefull;
            break;
        case klsurpTodo: {
            projectFields();
            // Below a project group the task alone is enough as caption; elsewhere the full
            // project name comes before it, because tasks of different projects may have the same
            // subject.
            const bool byProject = v.GroupBy == klgbrpProject;
            r.projectnamefull = projectnamefull(e, omitClient || byProject,
                                                IsGUIDSet(v.MasterProject_Nr) || byProject);
            r.reportitemname = byProject ? todoCaption(e) : r.projectnamefull + QStringLiteral("»") + todoCaption(e);
            break;
        }
        case klsurpProjecttype:
            r.reportitemname = r.projecttypename = e.typename_.isEmpty() ? kWithoutProjecttype : e.typename_;
            r.projecttype_nr = e.projecttype_nr;
            break;
        case klsurpDailySum: {
            r.nodeimageindex = 16;
            r.itemdate = e.itemdate;
            // Cut to whole minutes before comparing, as the caption shows hours and minutes only.
            const TDateTime till = KLTruncateSeconds(e.tilltime);
            const TDateTime from = KLTruncateSeconds(e.fromtime);
            // The row spans from the earliest start to the latest end. Entries from 08:00 to 10:00
            // and from 13:00 to 17:30 read as "(08:00-17:30)"; the break is not visible in the
            // caption, only in the minutes.
            r.tilltime = std::max<double>(r.tilltime, till);
            r.fromtime = earlierSet(r.fromtime, from);
            // An unset range is skipped, because earlierSet would accept the 0 as the earliest
            // time. These overall bounds are gathered in this sum-up mode only; the other modes do
            // not touch them.
            if (e.daterange_from > 0)
                owner.m_minTimestamp = earlierSet(owner.m_minTimestamp, KLTruncateSeconds(e.daterange_from));
            owner.m_maxTimestamp = std::max<double>(owner.m_maxTimestamp, KLTruncateSeconds(e.daterange_till));
            // Has to follow the widening above, since it prints the row's span and not the
            // entry's.
            r.reportitemname = dateText(QStringLiteral("ddd. "), e.itemdate) +
                               dateText(FormatSettings().ShortDateFormat, e.itemdate) + QStringLiteral(" (") +
                               dateText(QStringLiteral("hh:nn"), r.fromtime) + u'-' +
                               dateText(QStringLiteral("hh:nn"), r.tilltime) + u')';
            break;
        }
        case klsurpWeek:
            r.nodeimageindex = 16;
            r.itemdate = e.itemdate;
            // Below a year group the year would be repeated, so only the week number is shown. The
            // month caption follows the same rule.
            r.reportitemname = QStringLiteral("KW ") + (v.GroupBy == klgbrpYear
                                                            ? QString::number(e.itemdate.toQDate().weekNumber())
                                                            : KLReportingWeekText(e.itemdate));
            break;
        case klsurpMonth:
            r.nodeimageindex = 16;
            r.itemdate = e.itemdate;
            r.reportitemname = dateText(v.GroupBy == klgbrpYear ? QStringLiteral("mmmm") : QStringLiteral("mmmm yyyy"),
                                        e.itemdate);
            break;
        case klsurpYear:
            r.nodeimageindex = 16;
            r.itemdate = e.itemdate;
            r.reportitemname = dateText(QStringLiteral("yyyy"), e.itemdate);
            break;
        case klsurpUser:
            r.nodeimageindex = 28;
            r.reportitemname = r.username = e.username;
            r.user_nr = e.user_nr;
            break;
        case klsurpAccountmode:
            r.nodeimageindex = -1;
            r.reportitemname = KLGetAccountmodetext(quint8(e.rates.AccountMode));
            break;
        case klsurpTimestampstate:
            r.nodeimageindex = -1;
            r.reportitemname = KLGetTimestampStateText(quint8(e.timestampstate));
            break;
        case klsurpWorkgroup:
            r.nodeimageindex = -1;
            r.created_workgroupname = workgroupName(e.created_workgroup_nr);
            if (r.created_workgroupname.isEmpty())
                r.created_workgroupname = kWithoutWorkgroup;
            r.reportitemname = r.created_workgroupname;
            r.created_workgroup_nr = e.created_workgroup_nr;
            break;
        case klsurpActivity:
            r.nodeimageindex = -1;
            r.activityname = activityText(orNone(e.activity_nr));
            r.activitycolor = activity(orNone(e.activity_nr)).color;
            r.activity_nr = e.activity_nr;
            r.reportitemname = r.activityname;
            break;
        case klsurpPricegroup:
            r.nodeimageindex = -1;
            r.Pricegroupname = IsGUIDEmpty(e.pricegroup_nr) ? QString() : pricegroupName(e.pricegroup_nr);
            if (r.Pricegroupname.isEmpty())
                r.Pricegroupname = kWithoutPricegroup;
            r.Pricegroup_nr = e.pricegroup_nr;
            r.reportitemname = r.Pricegroupname;
            break;
        case klsurpLocation:
            r.reportitemname = r.location = e.location.isEmpty() ? QStringLiteral("Ohne Ort") : e.location;
            break;
        case klsurpWorkarea:
            r.nodeimageindex = -1;
            r.workareaname = IsGUIDEmpty(e.workarea_nr) ? QString() : workareaText(e.workarea_nr);
            if (r.workareaname.isEmpty())
                r.workareaname = bracketed(QStringLiteral("Ohne Arbeitsbereich"));
            r.workarea_nr = e.workarea_nr;
            r.workprocess_nr = e.workprocess_nr;
            r.reportitemname = r.workareaname;
            break;
        case klsurpWorkprocess:
            r.nodeimageindex = -1;
            r.workprocessname = IsGUIDEmpty(e.workprocess_nr) ? QString() : workprocessText(e.workprocess_nr);
            if (r.workprocessname.isEmpty())
                r.workprocessname = bracketed(QStringLiteral("Ohne Arbeitsgang"));
            r.workareaname = IsGUIDEmpty(e.workarea_nr) ? QString() : workareaText(e.workarea_nr);
            r.workarea_nr = e.workarea_nr;
            r.workprocess_nr = e.workprocess_nr;
            r.reportitemname = r.workprocessname;
            break;
        }
        // Fills the fields but not the caption. The row key holds the user when this option is on,
        // so the name is valid for the whole row.
        if (v.SumUpByUser) {
            r.username = e.username;
            r.user_nr = e.user_nr;
        }
    }

    // Adds one entry to the row's money and minutes. The steps depend on each other: the archive
    // fields set first are arguments of the price calculation, and the closing caption needs the
    // currency, unit and price set in between.
    void price(TReportItemRec &r, const TKLReportingEntry &e, const TKLEntryRate &rate)
    {
        // step J: where the rate comes from
        if (IsGUIDSet(e.bookingarchive_nr)) {
            // Taken from the current entry alone and not added up; they are the input for
            // GetTimestampPrices below, and the row's totals grow from its result.
            r.bookingarchive_nr = e.bookingarchive_nr;
            r.ba_totalprice_extern.value = e.ba_totalprice_extern;
            r.ba_totalprice_intern.value = e.ba_totalprice_intern;
            r.ba_priceperunit_intern.value = e.ba_priceperunit_intern;
            r.ba_priceperunit_extern.value = e.ba_priceperunit_extern;
            r.ba_billingunit_extern = e.ba_billingunit_extern;
            r.ba_billingunit_intern = e.ba_billingunit_intern;
            r.ba_currency_lcid_extern = e.ba_currency_lcid_extern;
        } else {
            if (rate.fromPricetable) {
                r.Pricetable_id_nr = rate.pricetable;
                r.Pricegroup_nr = e.pricegroup_nr;
            }
            // Needed because the row may have just taken an archived entry. Its key and totals
            // would otherwise go into the price calculation of this entry as well.
            r.bookingarchive_nr.clear();
            r.ba_totalprice_extern = {};
            r.ba_totalprice_intern = {};
        }
        // step K: currencies
        if (r.currency_lcid == 0)
            r.currency_lcid = rate.currency;
        else if (r.currency_lcid != rate.currency && !IsSameCurrency(r.currency_lcid, rate.currency)) {
            // Two different ids can still mean one currency, and those do not get here. For a real
            // mixture -1 replaces the id; as it is not 0, a later entry cannot claim the row for
            // its own currency.
            r.issamecurrency = false;
            r.currency_lcid = -1;
        }
        // step L: unit and price range
        r.HasFlatrate = e.rates.FlatratePriceP > 0 && v.has(kloerpSeperateItemsPerBillingUnit);
        // A minimum of 0 means not yet set, so the first unit is taken over. Units of 60 and then
        // 15 give a minimum of 15 and a maximum of 60. The prices are handled in the same way.
        r.BillingUnitMin = r.BillingUnitMin == 0 ? rate.unit : std::min(r.BillingUnitMin, rate.unit);
        r.BillingUnitMax = std::max(r.BillingUnitMax, rate.unit);
        r.PricePerBillingUnitMin.value =
            r.PricePerBillingUnitMin.value == 0 ? rate.price : std::min(r.PricePerBillingUnitMin.value, rate.price);
        r.PricePerBillingUnitMax.value = std::max(r.PricePerBillingUnitMax.value, rate.price);
        // Unit, price and source are those of the last entry. They describe the whole row only
        // where separate items per billing unit are kept; otherwise the range above tells how far
        // the rates differ.
        r.BillingUnit = rate.unit;
        r.PricePerBillingUnit.value = rate.price;
        r.GetPriceFrom = rate.source;
        // step M: the entry's totals
        TKLTimestampRates rates = e.rates;
        // Set on the copy, since rounding is a choice of the view and not a property of the entry.
        rates.RoundMode = v.RoundMode;
        TKLTimestampPrices prices;
        int minutes = e.minutes;
        GetTimestampPrices(prices, minutes, r.Pricetable_id_nr, r.Pricegroup_nr, e.fromtime, rates,
                           r.bookingarchive_nr, r.ba_totalprice_extern.value, r.ba_totalprice_intern.value);
        // A flat rate is not earned by the minute, so the entry adds nothing to the external
        // total. This holds even if flat rates are not split into rows of their own; the internal
        // price still counts.
        if (e.rates.FlatratePriceP > 0)
            prices.PriceExtern = 0;
        // Clears both prices before they are added, so the sums built from the rows hold no
        // amounts either. The minutes are added regardless.
        if (!env.priceRight)
            prices = {};
        r.TotalMinutesNeeded += minutes;
        r.TotalPriceExtern.value += prices.PriceExtern;
        r.TotalPriceIntern.value += prices.PriceIntern;
        // step N: the additional caption
        if (v.has(kloerpSeperateItemsPerBillingUnit) && r.PricePerBillingUnit.value > 0)
            r.reportitemname_additional =
                r.HasFlatrate ? QStringLiteral("(Pauschale)")
                              : QStringLiteral("(%1/%2min)")
                                    .arg(FormatCurrencyLCID(r.currency_lcid, 2, true, r.PricePerBillingUnit.value))
                                    .arg(r.BillingUnit);
    }
};

TKLReportingRows::TKLReportingRows(const TKLReportingState &view, const TKLReportingRowsEnv &env,
                                   TKLReportingNodes &nodes)
    : d(std::make_unique<Impl>(view, env, nodes))
{
}

// Defined here, where Impl is complete, as the unique_ptr must be able to delete it.
TKLReportingRows::~TKLReportingRows() = default;

// Merges one entry and returns its row, or null if the currency filter drops it. The entries
// should arrive in the order of the statement, because the nesting of project groups depends on
// the entry that came before.
TVirtualNode *TKLReportingRows::AddItem(const TKLReportingEntry &e)
{
    Impl &m = *d;
    const TKLEntryRate rate = m.rateOf(e);
    // Tested before a node is added, so a dropped entry leaves no empty group behind.
    if (!m.passesCurrencyFilter(e, rate))
        return nullptr;
    const QString key = m.rowKey(e, rate);
    // The order is fixed: the project type is searched within this group, and the row is placed
    // below whichever of the two is deeper.
    m.findOrAddGroup(e, rate);
    m.findOrAddProjecttype(e, rate);
    TVirtualNode *node = m.row(key);
    TReportItemRec &r = *TKLReportingNodes::RecOf(node);
    r.Nodetype = ntrpReportItem;
    r.reportItem_nr = key;
    // Plain assignments such as this one are overwritten with each entry, so the row shows the
    // last one's value; totals, ranges and the accountable flag build up instead.
    r.client_color = e.client_color;
    r.project_color = e.project_color;
    r.accountmode = TKLAccountMode(e.rates.AccountMode);
    // One entry that counts externally is enough to mark the row, and the recalculation then takes
    // the row's whole external total into the group.
    r.accountable = r.accountable || e.rates.AccountMode == klamInternalAndExternal;
    r.timestampstate = TKLTimeStampState(e.timestampstate);
    r.incharge_nr = e.incharge_nr;
    r.inchargename = m.inchargeName(e);
    r.userdefined = e.userdefined;
    // Puts the separator before each key but the first: keys a, b and c give "a;b;c", with nothing
    // to strip at the end.
    if (!r.included_timestamps.isEmpty())
        r.included_timestamps += u';';
    r.included_timestamps += e.times_nr;
    m.nameByGroup(r, e);
    m.captionBySumUp(r, e, *this);
    const TDateTime from = KLTruncateSeconds(e.daterange_from);
    // Here too 0 means that no start is known yet. The maximum needs no such test, as any real
    // time is above 0.
    r.daterange_min = r.daterange_min == 0 ? from : TDateTime(std::min<double>(r.daterange_min, from));
    r.daterange_max = std::max<double>(r.daterange_max, KLTruncateSeconds(e.daterange_till));
    m.price(r, e, rate);
    // Once set it stays set, so it tells whether any entry accepted so far was archived.
    m_hasArchived = m_hasArchived || IsGUIDSet(e.bookingarchive_nr);
    // Must come after captionBySumUp, which builds the name. The rate caption stays in its own
    // field.
    r.nodetext = r.reportitemname;
    return node;
}

// ============================================================================
// The sums
// ============================================================================

TKLReportingSums KLReportingRecalcGroupSum(TKLReportingNodes &nodes)
{
    // Used for each node that is not a report row. Because the sums start from zero again, the
    // recalculation can be repeated on the same tree without counting anything twice.
    auto reset = [](TReportItemRec &r) {
        r.TotalPriceExtern = {};
        r.TotalPriceIntern = {};
        r.TotalMinutesNeeded = 0;
        r.totalcount = 0;
        r.issamecurrency = true;
        r.currency_lcid = -1;
    };
    TReportItemRec *footer = nullptr;
    // The footer is found and cleared before the main pass, since the rows add to it while it may
    // itself be the last node of the tree.
    for (TVirtualNode *n = nodes.First(); n; n = nodes.Next(n))
        if (TReportItemRec *r = TKLReportingNodes::RecOf(n); r && r->Nodetype == ntrpFooter) {
            footer = r;
            reset(*footer);
            break;
        }
    // Relies on the walk reaching a parent before its children: a group is cleared when it is
    // visited, and the rows below it add to it afterwards. The other way round the clearing would
    // wipe their sums.
    for (TVirtualNode *n = nodes.First(); n; n = nodes.Next(n)) {
        TReportItemRec *r = TKLReportingNodes::RecOf(n);
        // The footer is already collecting by now; treating it as an ordinary group would set it
        // back to zero.
        if (!r || r == footer)
            continue;
        if (r->Nodetype != ntrpReportItem) {
            reset(*r);
            continue;
        }
        TReportItemRec *parent = TKLReportingNodes::RecOf(n->parent);
        TReportItemRec *grandparent = parent ? TKLReportingNodes::RecOf(n->parent->parent) : nullptr;
        // A row adds itself to the two levels above it and to the footer, for instance to its
        // project and the main project above that. Levels that do not exist are null; a row at the
        // top level reaches the footer only.
        for (TReportItemRec *sum : {parent, grandparent, footer}) {
            if (!sum)
                continue;
            CheckSameCurrency(r->currency_lcid, sum->currency_lcid, sum->issamecurrency);
            // A row that mixes currencies makes the sum mixed as well, whatever the comparison of
            // the two ids gives.
            if (!r->issamecurrency)
                sum->issamecurrency = false;
            // Only accountable rows count towards the external total; the internal price and the
            // minutes are added for all rows.
            if (r->accountable)
                sum->TotalPriceExtern.value += r->TotalPriceExtern.value;
            sum->TotalPriceIntern.value += r->TotalPriceIntern.value;
            sum->TotalMinutesNeeded += r->TotalMinutesNeeded;
            // Counts report rows, not time entries. A main project whose two projects have 2 and 3
            // rows, and none of its own, shows 5. The footer's count stays 0.
            if (sum != footer)
                ++sum->totalcount;
        }
    }
    TKLReportingSums sums;
    // Without a footer the result keeps its initial values, but the group nodes have their new
    // sums by then.
    if (!footer)
        return sums;
    sums.hasFooter = true;
    sums.TotalMinutesNeeded = footer->TotalMinutesNeeded;
    sums.TotalPriceIntern = footer->TotalPriceIntern.value;
    if (footer->issamecurrency) {
        sums.TotalPriceExtern = footer->TotalPriceExtern.value;
    } else {
        // Amounts of different currencies cannot be added, so the caller gets 0 and the footer a
        // marker value instead of an amount. The next recalculation clears the marker before
        // anything is added to it.
        sums.TotalPriceExtern = 0;
        footer->TotalPriceExtern.value = KLReportingMixedCurrencyTotal;
    }
    return sums;
}

// ============================================================================
// The read without a window
// ============================================================================

TKLReportingReadResult KLReadReportingRows(const TKLReportingState &view, const TKLReportingSession &session,
                                           const TKLReportingRowsEnv &env, TKLReportingNodeStore &store)
{
    TKLReportingReadResult result;
    // Must come before the TKLReportingRows object is made, whose constructor would otherwise
    // index the old nodes and merge the new entries into them.
    store.Clear();
    const TKLReportingStatement statement = KLBuildReportingSQL(view, session);
    const std::unique_ptr<TKLADQuery> query = KLDBOpenSQLForward(statement.sql, statement.params, false);
    TKLReportingRows rows(view, env, store);
    // One reader serves the whole loop, so the columns are looked up at the first record only.
    TKLReportingEntryReader reader;
    // A query that is not active gives no entries, and the result is an empty report without a
    // footer.
    for (; query->Active() && !query->Eof(); query->Next()) {
        rows.AddItem(reader.Read(*query));
        // Counts the records read, including those AddItem drops because of their currency. It can
        // therefore be higher than the number of entries behind the rows.
        ++result.entries;
    }
    if (result.entries > 0 && view.has(kloerpShowFooter)) {
        // Added after the last entry, so it follows the rows at the top level. It starts without
        // values; the recalculation fills it.
        TReportItemRec footer;
        footer.Nodetype = ntrpFooter;
        footer.nodeimageindex = -1;
        footer.nodetext = QStringLiteral("Gesamt:");
        store.AddChild(nullptr, std::move(footer));
    }
    // Needs the footer in place, as the overall totals are read from it. It also replaces the
    // whole sums struct, so the time bounds can be set only afterwards.
    result.sums = KLReportingRecalcGroupSum(store);
    result.sums.MinTimestamp = rows.MinTimestamp();
    result.sums.MaxTimestamp = rows.MaxTimestamp();
    result.hasBookingArchiveItems = rows.HasBookingArchiveItems();
    return result;
}

} // namespace kl
