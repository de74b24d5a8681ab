#include "clientsnodes.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "listrows.h"
#include "objectnames.h"
#include "pricetables.h"
#include "userfieldcaptions.h"
#include "workgroupmode.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

QString clientNodeUserfieldCaption(const QStringList &captions, int n)
{
    const QString caption = KLGetUserfieldCaption(captions, n);
    return caption.isEmpty() ? QStringLiteral("Benutzerdefiniert %1").arg(n) : caption;
}

QString clientNodeSecurityText(const TKLClientNodeContext &c, int level)
{
    return c.securitylevelText ? c.securitylevelText(level) : QString();
}

QString clientNodeCurrencySymbol(const TKLClientNodeContext &c, int lcid)
{
    return c.currencySymbol ? c.currencySymbol(lcid) : QString();
}

} // namespace

// ---- rows

struct TKLClientRowReader::Columns {
    explicit Columns(TKLADQuery &query) : bound(query) {}
    TKLListRowColumns<TKLClientRow> bound;
    std::array<int, 10> userdefined{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int color = -1;
    bool groupname = false, category = false, contact = false, pricetable = false;
};

TKLClientRowReader::TKLClientRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns(query))
{
    Columns &c = *m_columns;
    auto &b = c.bound;
    using R = TKLClientRow;
    b.text("client_nr", &R::client_nr, true);
    b.text("clientname", &R::clientname);
    b.text("info", &R::info);
    b.number("clientid", &R::clientid);
    b.text("clientreference", &R::clientreference);
    b.flag("active", &R::active);
    b.number("relationstate", &R::relationstate);
    b.moment("relationstatedate", &R::relationstatedate);
    b.text("relationcomment", &R::relationcomment);
    b.number("securitylevel", &R::securitylevel);
    b.big("color", &R::color);
    c.groupname = b.text("groupname", &R::groupname);
    b.text("created_workgroup_nr", &R::created_workgroup_nr);
    b.moment("date_created", &R::date_created);
    b.number("currency_lcid", &R::currency_lcid);
    c.pricetable = b.text("pricetable_id_nr", &R::pricetable_id_nr);
    b.text("maincontact_nr", &R::maincontact_nr);
    c.category = b.text("categoryname", &R::categoryname);
    b.text("clientcategory_nr", &R::clientcategory_nr);
    c.contact = b.text("lastname_contact", &R::lastname_contact);
    b.text("firstname_contact", &R::firstname_contact);
    b.text("title_contact", &R::title_contact);
    b.number("salutation_contact", &R::salutation_contact);
    for (int n = 0; n < 10; ++n)
        c.userdefined[size_t(n)] = b.indexOf(QStringLiteral("userdefined%1").arg(n + 1).toLatin1().constData());
}

TKLClientRowReader::~TKLClientRowReader() = default;

void TKLClientRowReader::read(TKLClientRow &row) const
{
    const Columns &c = *m_columns;
    c.bound.read(row);
    bool anyUserfield = false;
    for (int n = 0; n < 10; ++n)
        if (c.userdefined[size_t(n)] >= 0) {
            row.userdefined[size_t(n)] = m_query.Fields(c.userdefined[size_t(n)]).AsString();
            anyUserfield = true;
        }
    row.has_groupname = c.groupname;
    row.has_category = c.category;
    row.has_contact = c.contact;
    row.has_pricetable = c.pricetable;
    row.has_userdefined = anyUserfield;
}

std::vector<TKLClientRow> KLReadClientRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress)
{
    // the progress only every 10 rows, every 100 once past 1000
    const auto sparse = [&progress](int rowsRead) {
        if (!progress)
            return true;
        const int step = rowsRead <= 1000 ? 10 : 100;
        return rowsRead % step != 0 || progress(rowsRead);
    };
    return KLReadListRows<TKLClientRow, TKLClientRowReader>(query, sparse);
}

// ---- texts

TKLClientNodeContext KLCurrentClientNodeContext()
{
    TKLClientNodeContext c;
    c.workgroupModeActive = IsWorkgroupModeActive();
    const TSysConfiguration *sys = KLSysConfiguration();
    c.priceTablesModule = sys && sys->ModuleActivePricetables;
    c.pricetableCurrency = [](const QString &pricetable_nr) { return GetPricetableCurrency(pricetable_nr); };
    c.securitylevelText = [](int level) { return KLSecuritylevelToText(quint8(level)); };
    c.currencySymbol = [](int lcid) { return GetCurrencySymbol(lcid); };
    c.userfieldCaptions = KLUserfieldCaptionList(TKLUserfieldKind::Clients);
    return c;
}

int KLClientRowCurrency(const TKLClientRow &row, const TKLClientsFilter &filter, const TKLClientNodeContext &c)
{
    if (c.priceTablesModule && row.has_pricetable)
        return c.pricetableCurrency ? c.pricetableCurrency(row.pricetable_id_nr) : 0;
    return row.currency_lcid != filter.FilterCurrency ? row.currency_lcid : 0;
}

bool KLClientRowListed(const TKLClientRow &row, const TKLClientsFilter &filter, const TKLClientNodeContext &c)
{
    if (filter.FilterCurrency > 0 && c.priceTablesModule) {
        const int currency = row.has_pricetable ? (c.pricetableCurrency ? c.pricetableCurrency(row.pricetable_id_nr) : 0)
                                                : row.currency_lcid;
        if (currency != filter.FilterCurrency)
            return false;
    }
    if (filter.GroupBy == klgbclCategory && filter.FilterSearchField == klsfCategory && !filter.FilterText.isEmpty()
        && !row.categoryname.contains(filter.FilterText, Qt::CaseSensitive))
        return false;
    return true;
}

std::optional<TKLClientGroup> KLClientRowGroup(const TKLClientRow &row, const TKLClientsFilter &filter,
                                               TqvKLTreeClientsGroupBy groupBy, const TKLClientNodeContext &c)
{
    if (const int field = KLClientGroupByUserfield(groupBy)) {
        const QString value = row.userdefined[size_t(field - 1)].trimmed();
        const QString key = value.isEmpty() ? QStringLiteral("< ohne Inhalt >") : value;
        return TKLClientGroup{key, clientNodeUserfieldCaption(c.userfieldCaptions, field) + QStringLiteral(": ") + key};
    }
    switch (groupBy) {
    case klgbclAlphabet: {
        const QString name = row.clientname.trimmed();
        const QString key = name.isEmpty() ? QString() : QString(name.at(0).toUpper());
        return TKLClientGroup{key, key};
    }
    case klgbclCategory: return TKLClientGroup{row.categoryname, row.categoryname};
    case klgbclRelationState:
        return TKLClientGroup{QString::number(row.relationstate), KLGetRelationstateText(row.relationstate)};
    case klgbclSecuritylevel:
        return TKLClientGroup{QString::number(row.securitylevel), clientNodeSecurityText(c, row.securitylevel)};
    case klgbclWorkgroup: return TKLClientGroup{row.groupname, row.groupname};
    case klgbclCurrency: {
        int key = 0;
        if (c.priceTablesModule && row.has_pricetable)
            key = c.pricetableCurrency ? c.pricetableCurrency(row.pricetable_id_nr) : 0;
        else
            key = row.currency_lcid != filter.FilterCurrency ? row.currency_lcid : -1;
        // -1: the currency of the filter, or with no filter none at all
        const int shown = key == -1 ? filter.FilterCurrency : key;
        return TKLClientGroup{QString::number(key), shown <= 0 ? QStringLiteral("< Ohne Währung >")
                                                               : clientNodeCurrencySymbol(c, shown)};
    }
    default: return std::nullopt;
    }
}

TClientRec KLClientRecFromRow(const TKLClientRow &row, const TKLClientsFilter &filter, const QString &groupKey,
                              const TKLClientNodeContext &c)
{
    TClientRec r;
    r.Nodetype = ntclClient;
    r.groupby = groupKey;
    r.client_nr = row.client_nr;
    r.clientname = row.clientname;
    r.nodecomment = row.info;
    r.clientid = row.clientid;
    r.Active = row.active;
    r.relationstate = row.relationstate;
    r.relationstatedate = row.relationstatedate;
    r.relationcomment = row.relationcomment;
    r.Securitylevel = row.securitylevel;
    r.Color = TKLNodeColor(row.color);
    r.workgroupname = row.groupname;
    r.workgroup_nr = row.created_workgroup_nr;
    r.date_created = row.date_created;
    r.currency_lcid = KLClientRowCurrency(row, filter, c);
    r.maincontact_nr = row.maincontact_nr;
    QString *userdefs[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                           &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    for (int n = 0; n < 10; ++n)
        *userdefs[n] = row.userdefined[size_t(n)];
    if (row.has_contact)
        r.contactname = KLBuildContactnameShort(row.firstname_contact, row.lastname_contact, row.salutation_contact,
                                                row.title_contact);
    return r;
}

TClientRec KLClientGroupRec(const TKLClientGroup &group, const TKLClientRow &row, TqvKLTreeClientsGroupBy groupBy,
                            const TKLClientNodeContext &c)
{
    TClientRec r;
    r.Nodetype = ntclMastergroup;
    r.groupby = group.key;
    r.groupbytext = group.caption;
    r.nodeimageindex = -1;
    if (groupBy == klgbclSecuritylevel)
        r.Securitylevel = row.securitylevel;
    else if (groupBy == klgbclWorkgroup)
        r.workgroup_nr = row.created_workgroup_nr;
    else if (groupBy == klgbclCurrency)
        r.currency_lcid = group.key.toInt();
    Q_UNUSED(c);
    return r;
}

TClientRec KLAllClientsRec()
{
    TClientRec r;
    r.Nodetype = ntclAllClients;
    r.client_nr = QString::fromUtf16(KLClientAllClientsKey);
    return r;
}

// ---- the steps of a read

TKLClientNodeBuilder::TKLClientNodeBuilder(const TKLClientsFilter &filter, TqvKLTreeClientsGroupBy groupBy,
                                           TKLClientNodeContext context)
    : m_filter(filter), m_groupBy(groupBy), m_context(std::move(context))
{
}

QString TKLClientNodeBuilder::groupKeyOf(const TKLClientRow &row) const
{
    const auto group = KLClientRowGroup(row, m_filter, m_groupBy, m_context);
    return group ? group->key : QString();
}

void TKLClientNodeBuilder::setCurrentGroup(const QString &key)
{
    m_currentGroup = key;
    m_inGroup = !key.isEmpty();
}

std::optional<TKLClientNodeStep> TKLClientNodeBuilder::add(const TKLClientRow &row)
{
    if (!KLClientRowListed(row, m_filter, m_context))
        return std::nullopt;
    TKLClientNodeStep step;
    QString key;
    if (const auto group = KLClientRowGroup(row, m_filter, m_groupBy, m_context)) {
        key = group->key;
        if (!m_inGroup || key != m_currentGroup) {
            step.group = KLClientGroupRec(*group, row, m_groupBy, m_context);
            m_currentGroup = key;
            m_inGroup = true;
        }
    }
    step.client = KLClientRecFromRow(row, m_filter, key, m_context);
    step.checked = m_filter.FilterGUIDS.contains(row.client_nr, Qt::CaseInsensitive);
    return step;
}

std::vector<TKLClientNodeStep> KLClientNodeSteps(const std::vector<TKLClientRow> &rows,
                                                 const TKLClientsFilter &filter, TqvKLTreeClientsGroupBy groupBy,
                                                 const TKLClientNodeContext &context)
{
    std::vector<TKLClientNodeStep> steps;
    steps.reserve(rows.size());
    TKLClientNodeBuilder builder(filter, groupBy, context);
    for (const TKLClientRow &row : rows)
        if (auto step = builder.add(row))
            steps.push_back(std::move(*step));
    return steps;
}

// ---- what the tree hands out

bool KLClientKeySet(const QString &key)
{
    const QString k = key.trimmed();
    return !k.isEmpty() && k.compare(QString::fromUtf16(KLClientNoneKey), Qt::CaseInsensitive) != 0
           && k.compare(QString::fromUtf16(KLClientAllClientsKey), Qt::CaseInsensitive) != 0;
}

QString KLClientCheckedList(const QStringList &selection)
{
    QStringList keys;
    for (const QString &key : selection)
        if (KLClientKeySet(key))
            keys << key.trimmed();
    return keys.join(u';');
}

QString KLClientObjectText(const TClientRec &rec)
{
    if (rec.Nodetype != ntclClient)
        return QString();
    return KLBuildClientname(rec.clientname, rec.clientid);
}

void KLClientSelectionToggle(QStringList &selection, const QString &key, bool checked)
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return;
    const bool held = selection.contains(k, Qt::CaseInsensitive);
    if (checked && !held)
        selection << k;
    else if (!checked && held)
        selection.removeIf([&](const QString &s) { return s.compare(k, Qt::CaseInsensitive) == 0; });
}

} // namespace kl
