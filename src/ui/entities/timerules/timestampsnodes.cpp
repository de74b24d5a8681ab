#include "timestampsnodes.h"
#include "klrtftext.h"

#include "datefunc.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_sysutils.h"
#include "klfuncs_startup.h"
#include "lookups.h"
#include "objectnames.h"
#include "pricetables.h"
#include "sharedtexts.h"
#include "textformat.h"
#include "timetexts.h"
#include "usernames.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace kl {

// ---- the node vector

void TKLTimestampNodes::clear()
{
    nodes.clear();
    roots.clear();
    m_byNr.clear();
}

int TKLTimestampNodes::add(int parent, TTimestampRec data)
{
    const int index = int(nodes.size());
    const bool row = data.nodetype == nttsTimestamp && !data.times_nr.isEmpty();
    const QString key = row ? KLGuidKeyUpper(data.times_nr) : QString();
    TKLTimestampNode &n = nodes.emplace_back();
    n.data = std::move(data);
    n.parent = parent;
    childList(parent).push_back(index);
    if (row && !m_byNr.contains(key))
        m_byNr.insert(key, index);
    return index;
}

void TKLTimestampNodes::move(int index, int newParent)
{
    TKLTimestampNode &n = nodes[size_t(index)];
    std::vector<int> &from = childList(n.parent);
    from.erase(std::remove(from.begin(), from.end(), index), from.end());
    n.parent = newParent;
    childList(newParent).push_back(index);
}

void TKLTimestampNodes::remove(int index)
{
    TKLTimestampNode &n = nodes[size_t(index)];
    if (n.removed)
        return;
    std::vector<int> &from = childList(n.parent);
    from.erase(std::remove(from.begin(), from.end(), index), from.end());
    std::vector<int> pending{index};
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        TKLTimestampNode &m = nodes[size_t(i)];
        m.removed = true;
        if (m.data.nodetype == nttsTimestamp && !m.data.times_nr.isEmpty()) {
            const auto it = m_byNr.find(KLGuidKeyUpper(m.data.times_nr));
            if (it != m_byNr.end() && it.value() == i)
                m_byNr.erase(it);
        }
        pending.insert(pending.end(), m.children.begin(), m.children.end());
        m.children.clear();
    }
}

void TKLTimestampNodes::removeEmptyParents(int parent)
{
    while (parent >= 0 && nodes[size_t(parent)].children.empty()) {
        const int up = nodes[size_t(parent)].parent;
        remove(parent);
        parent = up;
    }
}

std::vector<int> TKLTimestampNodes::treeOrder() const
{
    std::vector<int> order;
    order.reserve(nodes.size());
    std::vector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        order.push_back(i);
        const std::vector<int> &c = nodes[size_t(i)].children;
        stack.insert(stack.end(), c.rbegin(), c.rend());
    }
    return order;
}

int TKLTimestampNodes::findByNr(const QString &times_nr) const
{
    return m_byNr.value(KLGuidKeyUpper(times_nr), -1);
}

int TKLTimestampNodes::footer() const
{
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (nodes[size_t(*it)].data.nodetype == nttsTimestampTotal)
            return *it;
    return -1;
}

int TKLTimestampNodes::rowCount() const
{
    int n = 0;
    for (const TKLTimestampNode &node : nodes)
        if (!node.removed && node.data.nodetype == nttsTimestamp && !node.data.times_nr.isEmpty())
            ++n;
    return n;
}

// ---- prices

namespace {

// A unit below 1 counts as the hour.
int unitOrHour(int unit) { return unit < 1 ? 60 : unit; }

// minutes / unit x price, rounded to four decimals (ties to even).
Currency perUnits(int minutes, int unit, Currency price)
{
    return KLCurrencyTimes(price, static_cast<long double>(minutes) / static_cast<long double>(unit));
}

TKLCurrency cur(Currency value) { return TKLCurrency{value}; }

} // namespace

void KLPriceTimestampRow(const TKLTimestampRow &row, TTimestampRec &rec, TKLRoundTimestampMode roundMode)
{
    const bool archived = IsGUIDSet(row.bookingarchive_nr);
    const auto accountmode = TKLAccountMode(rec.Accountmode);
    rec.BillingUnit = 60;
    rec.PricePerBillingUnitExtern = {};
    rec.Flatrateprice = {};
    rec.PriceIntern = {};
    rec.PriceExtern = {};

    if (accountmode == klamInternalAndExternal) {
        switch (rec.GetPriceFrom) {
        case gpmProject:
            rec.BillingUnit = row.BillingUnit;
            rec.PricePerBillingUnitExtern = cur(row.PricePerBillingUnit);
            rec.Flatrateprice = cur(row.Flatrateprice);
            break;
        case gpmMainProject:
            if (row.GetPriceFromMP == gpmUser) {
                rec.BillingUnit = unitOrHour(row.BillingUnitUser);
                rec.PricePerBillingUnitExtern = cur(row.PricePerBillingUnitUser);
                rec.Flatrateprice = cur(row.Flatrateprice);
                rec.GetPriceFrom = gpmUser;
            } else {
                rec.BillingUnit = row.BillingUnitMP;
                rec.PricePerBillingUnitExtern = cur(row.PricePerBillingUnitMP);
                rec.Flatrateprice = cur(row.FlatratepriceMP);
            }
            break;
        case gpmUser:
            rec.BillingUnit = unitOrHour(row.BillingUnitUser);
            rec.PricePerBillingUnitExtern = cur(row.PricePerBillingUnitUser);
            rec.Flatrateprice = cur(row.Flatrateprice);
            break;
        case gpmBookingArchive:
            rec.BillingUnit = unitOrHour(row.ba_billingunit_extern);
            rec.PricePerBillingUnitExtern = cur(row.ba_priceperunit_extern);
            rec.Flatrateprice = cur(row.Flatrateprice);
            break;
        default: break;
        }
    }
    if (archived) {
        rec.BillingUnitIntern = unitOrHour(row.ba_billingunit_intern);
        rec.PricePerBillingUnitIntern = cur(row.ba_priceperunit_intern);
    } else {
        rec.BillingUnitIntern = unitOrHour(row.BillingUnitUser);
        rec.PricePerBillingUnitIntern = cur(row.PricePerBillingUnitInternalUser);
    }

    // the price table of the project's hierarchy
    if (IsGUIDSet(row.pricegroup_nr) && (rec.GetPriceFrom == gpmBookingArchive || rec.GetPriceFrom == gpmPricetable)) {
        GetPricetableNrFromKeys(row.client_pricetable_id_nr, row.parentproject_pricetable_id_nr,
                                row.project_pricetable_id_nr, rec.Pricetable_id_nr);
        const TKLPricetable *table = nullptr;
        if (FindPricetable(rec.Pricetable_id_nr, table, rec.FromTime) && table) {
            rec.Pricetablename = table->pricetablename;
            rec.pricetablenameextended = table->pricetablenameextended;
            rec.PricetabledayFactor = table->FindDayFactor(rec.FromTime);
        } else {
            rec.PricetabledayFactor = 1.0f;
        }
        rec.Pricegroup_nr = row.pricegroup_nr;
        int unit = 0;
        int lcid = 0;
        Currency price = 0;
        QString name;
        if (GetPricegroupRateInfo(rec.Pricetable_id_nr, rec.Pricegroup_nr, unit, name, lcid, price, rec.FromTime)) {
            rec.BillingUnit = unit;
            rec.Pricegroupname = name;
            rec.currency_lcid = lcid;
            rec.PricePerBillingUnitExtern = cur(price);
        }
        if (rec.Pricegroupname.isEmpty())
            GetPricegroupName(rec.Pricegroup_nr, true, rec.Pricegroupname);
    }

    // rates per hour
    const auto perHour = [](Currency price, int unit) {
        return unit == 60 ? price : KLCurrencyTimes(price, 60.0L / static_cast<long double>(unit));
    };
    if (rec.BillingUnit > 0)
        rec.PricePerHourExtern = cur(perHour(rec.PricePerBillingUnitExtern.value, rec.BillingUnit));
    if (rec.BillingUnitIntern > 0)
        rec.PricePerHourIntern = cur(perHour(rec.PricePerBillingUnitIntern.value, rec.BillingUnitIntern));

    if (accountmode == klamInternalOnly || accountmode == klamInternalAndExternal)
        rec.PriceIntern = cur(perUnits(row.MinutesNeeded, rec.BillingUnitIntern, rec.PricePerBillingUnitIntern.value));
    const bool billed = rec.timestampstate != kltssDontAccount;
    if (rec.BillingUnit > 0 && accountmode == klamInternalAndExternal) {
        if (roundMode == rtsmTimestamp && rec.MinutesNeeded > 0)
            rec.MinutesNeeded = rec.BillingUnit * int(std::ceil(double(rec.MinutesNeeded) / double(rec.BillingUnit)));
        if (billed)
            rec.PriceExtern = cur(perUnits(rec.MinutesNeeded, rec.BillingUnit, rec.PricePerBillingUnitExtern.value));
    }

    // a booking archive's frozen values win
    if (archived) {
        rec.PricePerBillingUnitIntern = cur(row.ba_priceperunit_intern);
        rec.PricePerBillingUnitExtern = cur(row.ba_priceperunit_extern);
        rec.PriceExtern = cur(row.ba_totalprice_extern);
        rec.PriceIntern = cur(row.ba_totalprice_intern);
        rec.BillingUnit = row.ba_billingunit_extern;
        rec.BillingUnitIntern = row.ba_billingunit_intern;
        rec.currency_lcid = row.ba_currency_lcid_extern;
        // An archive unit below 1 cannot be divided by: the frozen price stays.
        if (roundMode == rtsmTimestamp && rec.MinutesNeeded > 0 && billed && rec.BillingUnit >= 1)
            rec.PriceExtern = cur(perUnits(rec.MinutesNeeded, rec.BillingUnit, rec.PricePerBillingUnitExtern.value));
    }
}

// ---- the builder

namespace {

const QString &noneKey()
{
    static const QString key = IdToGuidString(1);
    return key;
}

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

// The end of the calendar the list shows.
constexpr int kLastYear = 2999;

TDateTime capYear(TDateTime value)
{
    if (DateOf(value) > EncodeDate(kLastYear, 12, 31))
        return CombineDateTime(EncodeDate(kLastYear, 12, 31), TimeOf(value));
    return value;
}

QString taskCaption(const QString &subject, int number)
{
    const QString text = subject.trimmed();
    return number > 0 ? QStringLiteral("[%1] ").arg(number) + text : text;
}

} // namespace

TKLTimestampNodeBuilder::TKLTimestampNodeBuilder(TKLTimestampNodes &nodes, const TKLTimestampsFilter &filter,
                                                 const TKLTimestampsSession &session)
    : m_nodes(nodes)
    , m_filter(filter)
    , m_groupBy(KLTimestampsGroupBy(filter, session))
    , m_byUser(KLTimestampsCanGroupByUser(filter, session))
    , m_byTicket(KLTimestampsCanGroupByTicketnumber(filter))
    , m_workareas(session.workareasModule)
{
}

bool TKLTimestampNodeBuilder::showProjectNumbers() const
{
    return m_filter.has(kltsOptionShowProjectNumbers) || !m_filter.has(kltsShowOptionsButton);
}

QString TKLTimestampNodeBuilder::clientCaption(const TKLTimestampRow &row) const
{
    const bool showId = m_filter.has(kltsOptionShowClientNumbers) && m_filter.has(kltsShowOptionsButton);
    return KLBuildClientname(row.clientname, showId ? row.clientid : 0);
}

QString TKLTimestampNodeBuilder::username(const TKLTimestampRow &row, bool withPersnr) const
{
    if (row.user_nr == noneKey())
        return QStringLiteral("SYSTEM");
    return KLBuildUsername(row.firstname, row.lastname, row.title, row.nickname, withPersnr ? row.persnr : 0,
                           row.user_nr, false, false);
}

QString TKLTimestampNodeBuilder::groupKeyOf(const TKLTimestampRow &row) const
{
    switch (m_groupBy) {
    case klgbtsProject: return row.project_nr;
    case klgbtsParentProject: return row.parent_project_nr;
    case klgbtsDate: return QString::number(DayNumberOf(row.FromTime));
    case klgbtsWeek: {
        int year = 0;
        const int week = row.FromTime.toQDate().weekNumber(&year);
        return QStringLiteral("%1 %2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
    }
    case klgbtsMonth: return FormatDateTime(QStringLiteral("yyyy mm"), row.FromTime);
    case klgbtsYear: return FormatDateTime(QStringLiteral("yyyy"), row.FromTime);
    case klgbtsComment: return ShortenText(row.comment, 80);
    case klgbtsTodo: return row.todo_nr;
    case klgbtsLocation:
        return isBlank(row.location) ? QStringLiteral("< ohne Ort >") : ShortenText(row.location, 80);
    case klgbtsInvoiceitem: return row.invoiceitem_nr;
    case klgbtsProjectitem: return row.projectitem_nr;
    case klgbtsClient: return row.client_nr;
    case klgbtsActivity: return row.activity_nr;
    case klgbtsPricegroup: return row.pricegroup_nr;
    case klgbtsTimestampState: return QString::number(row.state);
    case klgbtsProjecttype: return row.projecttype_nr;
    case klgbtsWorkarea: {
        const QString name = KLGetWorkareaText(row.workarea_nr, true).trimmed();
        return name.isEmpty() ? QStringLiteral("< ") + KLText(TKLText::klOhneArbeitsbereich) + QStringLiteral(" >")
                              : name;
    }
    case klgbtsWorkprocess: {
        const QString name = KLGetWorkprocessText(row.workprocess_nr, true).trimmed();
        return name.isEmpty() ? QStringLiteral("< ") + KLText(TKLText::klOhneArbeitsgang) + QStringLiteral(" >") : name;
    }
    default: return QString();
    }
}

void TKLTimestampNodeBuilder::openGroup(const TKLTimestampRow &row, const QString &key)
{
    TTimestampRec g;
    g.groupby = key;
    g.groupbytext = key;
    g.user_nr = row.user_nr;
    int parent = m_ticketNode >= 0 ? m_ticketNode : m_userNode;

    if (m_groupBy == klgbtsProject || m_groupBy == klgbtsParentProject) {
        const bool subProject = row.project_nr != row.parent_project_nr;
        if (!subProject || row.parent_project_nr != m_groupKey)
            m_parentRoot = -1;
        if (m_parentRoot >= 0)
            parent = m_parentRoot;
        const bool mainMasterShown = m_filter.MasterParent_Project_Nr.isEmpty() || m_filter.IgnoreMaster.contains(klimProject);
        QString caption;
        if (m_groupBy == klgbtsProject) {
            if (!row.projectnumber.isEmpty() && showProjectNumbers())
                caption = u'[' + row.projectnumber + QStringLiteral("] ");
            caption += row.projectname;
            if (subProject && mainMasterShown)
                caption = row.mainprojectname + QStringLiteral(" » ") + caption;
        } else {
            caption = row.mainprojectname;
        }
        if (!row.clientname.isEmpty() &&
            (m_filter.MasterClient_Nr.split(u';', Qt::SkipEmptyParts).size() != 1 ||
             m_filter.IgnoreMaster.contains(klimClient)) &&
            mainMasterShown)
            caption = clientCaption(row) + QStringLiteral(" » ") + caption;
        g.fullprojectname = caption;
        g.groupbytext = caption;
        g.project_nr = row.project_nr;
        g.parent_project_nr = row.parent_project_nr;
        g.nodeimageindex = row.icon;
        g.nodetype = nttsProjekt;
        g.currency_lcid = row.currency_lcid;
        g.project_color = TKLNodeColor(row.project_color);
    } else {
        m_parentRoot = -1;
        switch (m_groupBy) {
        case klgbtsDate:
            g.groupbytext = DateToStr(row.FromTime) + u' ' + FormatDateTime(QStringLiteral("dddd"), row.FromTime);
            g.nodetype = nttsDate;
            g.itemdate = DateOf(row.itemdate);
            g.FromTime = DateOf(row.FromTime);
            break;
        case klgbtsWeek: {
            int year = 0;
            const int week = row.FromTime.toQDate().weekNumber(&year);
            g.groupbytext = QStringLiteral("KW %1 / %2").arg(week).arg(year);
            g.nodetype = nttsDate;
            g.FromTime = DateOf(row.FromTime);
            break;
        }
        case klgbtsMonth:
            g.groupbytext = FormatDateTime(QStringLiteral("mmmm yyyy"), row.FromTime);
            g.nodetype = nttsDate;
            g.FromTime = DateOf(row.FromTime);
            break;
        case klgbtsYear:
            g.nodetype = nttsDate;
            g.FromTime = DateOf(row.FromTime);
            break;
        case klgbtsComment: g.nodetype = nttsComment; break;
        case klgbtsTodo:
            g.groupbytext = IsGUIDEmpty(key) ? KLText(TKLText::klOhneAufgabe)
                                             : taskCaption(ShortenText(row.todosubject, 80), row.todonumber);
            g.nodetype = nttsTodo;
            g.todo_nr = row.todo_nr;
            g.project_nr = row.project_nr;
            break;
        case klgbtsLocation:
            g.nodetype = nttsLocation;
            g.location = row.location;
            break;
        case klgbtsInvoiceitem:
            if (IsGUIDEmpty(key)) {
                g.groupbytext = QStringLiteral("< keine Rechnung >");
            } else {
                g.groupbytext = u'[' + row.invoicenumber + QStringLiteral("] ") + DateToStr(row.invoicedate);
                if (!row.invoicename.isEmpty())
                    g.groupbytext += u' ' + row.invoicename;
                g.groupbytext += QStringLiteral(" | ") + row.invoiceitemtext;
            }
            g.nodetype = nttsInvoiceItem;
            g.invoice_nr = row.invoice_nr;
            g.invoiceitem_nr = row.invoiceitem_nr;
            g.invoicenumber = row.invoicenumber;
            g.invoicedate = row.invoicedate;
            break;
        case klgbtsProjectitem:
            g.groupbytext = (IsGUIDEmpty(key) || key == IdToGuidString(0)) ? QStringLiteral("< keine Projektleistung >")
                                                                          : row.projectitemname;
            g.nodetype = nttsProjectItem;
            g.projectitem_nr = row.projectitem_nr;
            break;
        case klgbtsClient:
            g.groupbytext = key == noneKey() ? QStringLiteral("< ohne Kunde >")
                                             : KLBuildClientname(ShortenText(row.clientname, 80),
                                                                 m_filter.has(kltsOptionShowClientNumbers) &&
                                                                         m_filter.has(kltsShowOptionsButton)
                                                                     ? row.clientid
                                                                     : 0);
            g.clientname = g.groupbytext;
            g.client_nr = row.client_nr;
            g.client_color = TKLNodeColor(row.client_color);
            g.nodetype = nttsClient;
            break;
        case klgbtsActivity: {
            TKLActivityRec a;
            if (KLGetActivity(row.activity_nr, a) && KLSameKey(a.activity_nr, row.activity_nr)) {
                g.Activityname = KLGetActivityText(a, false);
                g.Activityshortcut = a.shortcut;
                g.Activitycolor = TKLNodeColor(a.color);
            }
            g.groupbytext = g.Activityname;
            g.Activity_nr = row.activity_nr;
            g.nodetype = nttsActivity;
            break;
        }
        case klgbtsPricegroup:
            g.Pricegroup_nr = row.pricegroup_nr;
            if (IsGUIDSet(row.pricegroup_nr))
                GetPricegroupName(row.pricegroup_nr, true, g.Pricegroupname);
            else
                g.Pricegroupname = KLText(TKLText::klOhnePreisgruppe);
            g.groupbytext = g.Pricegroupname;
            g.nodetype = nttsPricegroup;
            break;
        case klgbtsTimestampState:
            g.timestampstate = TKLTimeStampState(row.state);
            g.groupbytext = KLGetTimestampStateText(quint8(row.state));
            g.nodetype = nttsTimestampState;
            break;
        case klgbtsProjecttype:
            g.projecttype_nr = row.projecttype_nr;
            g.projecttypename = IsGUIDSet(row.projecttype_nr) ? row.projecttypename : QStringLiteral("< ohne Projekttyp >");
            g.groupbytext = g.projecttypename;
            g.nodetype = nttsProjecttype;
            break;
        case klgbtsWorkarea:
        case klgbtsWorkprocess:
            g.workareaname = KLGetWorkareaText(row.workarea_nr, true).trimmed();
            g.workprocessname = KLGetWorkprocessText(row.workprocess_nr, true).trimmed();
            g.workarea_nr = row.workarea_nr;
            g.workprocess_nr = row.workprocess_nr;
            g.nodetype = m_groupBy == klgbtsWorkarea ? nttsWorkarea : nttsWorkprocess;
            break;
        default: break;
        }
    }
    m_groupKey = key;
    m_groupNode = m_nodes.add(parent, std::move(g));
    if ((m_groupBy == klgbtsProject || m_groupBy == klgbtsParentProject) && row.project_nr == row.parent_project_nr)
        m_parentRoot = m_groupNode;
}

void TKLTimestampNodeBuilder::fillRow(const TKLTimestampRow &row, TTimestampRec &r) const
{
    const bool rowPersnr = m_filter.has(kltsOptionShowPersNumbers) && m_filter.has(kltsShowOptionsButton);
    r.groupby = m_groupKey;
    r.nodetype = nttsTimestamp;
    r.project_nr = row.project_nr;
    r.parent_project_nr = row.parent_project_nr;
    r.user_nr = row.user_nr;
    r.username = username(row, rowPersnr);
    r.persnr = row.persnr;
    // a comment typed as rich text shows (and prints and exports) as its text
    r.nodecomment = KLCommentPlainText(row.comment);
    r.times_nr = row.times_nr;
    r.client_nr = row.client_nr;
    r.clientname = row.clientname;
    r.clientid = row.clientid;
    r.mainprojectname = row.mainprojectname;
    r.mainprojectnumber = row.mainprojectnumber;
    r.projectname = row.projectname;
    r.projecttypename = row.projecttypename;
    r.projecttype_nr = row.projecttype_nr;
    r.ticketnumber = row.ticketnumber;
    r.workarea_nr = row.workarea_nr;
    r.workprocess_nr = row.workprocess_nr;
    if (m_workareas) {
        r.workareaname = KLGetWorkareaText(row.workarea_nr, true);
        r.workprocessname = KLGetWorkprocessText(row.workprocess_nr, true);
    }
    r.projectnumber = row.projectnumber;

    // the project caption of the row
    const bool projectIgnored = m_filter.IgnoreMaster.contains(klimProject);
    QString caption;
    if (!row.projectnumber.isEmpty() && showProjectNumbers())
        caption = u'[' + row.projectnumber + QStringLiteral("] ");
    caption += row.projectname;
    if (row.project_nr != row.parent_project_nr &&
        ((m_filter.MasterProject_Nr.isEmpty() && m_filter.MasterParent_Project_Nr.isEmpty()) || projectIgnored))
        caption = row.mainprojectname + QStringLiteral(" » ") + caption;
    if (!row.clientname.isEmpty() &&
        ((m_filter.MasterClient_Nr.isEmpty() && m_filter.MasterProject_Nr.isEmpty() &&
          m_filter.MasterParent_Project_Nr.isEmpty()) ||
         projectIgnored))
        caption = clientCaption(row) + QStringLiteral(" » ") + caption;
    r.fullprojectname = caption;

    r.LastChange = row.lastchange.days() != 0.0 ? UtcToLocalTime(row.lastchange) : TDateTime(0);
    r.archived = row.archived;
    r.location = row.location;
    r.currency_lcid = row.currency_lcid;
    r.projectitem_nr = row.projectitem_nr;
    r.todo_nr = row.todo_nr;
    r.fulltodosubject = taskCaption(row.todosubject, row.todonumber);
    r.todosubject = row.todosubject;
    r.todonumber = row.todonumber;
    r.invoiceitem_nr = row.invoiceitem_nr;
    if (row.hasInvoice) {
        r.invoice_nr = row.invoice_nr;
        r.invoicenumber = row.invoicenumber;
        r.invoicedate = row.invoicedate;
    }
    if (IsGUIDSet(row.bookingarchive_nr)) {
        r.bookingarchive_nr = row.bookingarchive_nr;
        r.ba_totalprice_extern = cur(row.ba_totalprice_extern);
        r.ba_totalprice_intern = cur(row.ba_totalprice_intern);
        r.ba_currency_lcid_extern = row.ba_currency_lcid_extern;
        r.ba_priceperunit_intern = cur(row.ba_priceperunit_intern);
        r.ba_priceperunit_extern = cur(row.ba_priceperunit_extern);
        r.ba_billingunit_extern = row.ba_billingunit_extern;
        r.ba_billingunit_intern = row.ba_billingunit_intern;
        r.currency_lcid = row.ba_currency_lcid_extern;
    }
    r.storniert = row.storniert;
    r.manualentry = row.manualentry;
    r.itemdate = row.itemdate;
    r.MinutesNeeded = row.MinutesNeeded;
    r.MinutesPause = row.MinutesPause;
    r.FromTime = capYear(KLTruncateSeconds(row.FromTime));
    r.TillTime = capYear(KLTruncateSeconds(row.TillTime));
    r.timezonename = row.timezonename;
    r.timezonebias = row.timezonebias;
    if (IsGUIDSet(row.activity_nr)) {
        r.Activity_nr = row.activity_nr;
        TKLActivityRec a;
        if (KLGetActivity(row.activity_nr, a)) {
            r.Activityname = KLGetActivityText(a, false);
            r.Activityshortcut = a.shortcut;
            r.Activitycolor = TKLNodeColor(a.color);
        }
    }
    r.LastChangeBy_Nr = row.lastchangeby_nr;
    r.TillTimeBeforeRounding = row.TillTimeBeforeRounding.days() != 0.0 ? TruncToMinute(row.TillTimeBeforeRounding)
                                                                         : TDateTime(0);
    r.fulltimestampmode =
        r.TillTime != r.TillTimeBeforeRounding ? TKLRoundMinutesMode(row.fulltimestampmode) : rmmOff;
    r.GetPriceFrom = IsGUIDSet(row.bookingarchive_nr) ? gpmBookingArchive : TKLGetPriceFromMode(row.GetPriceFrom);
    r.timestampstate = TKLTimeStampState(row.state);
    r.Accountmode = TKLAccountMode(row.accountmode);
    r.projectstate = quint8(row.projectstate);
    r.client_color = TKLNodeColor(row.client_color);
    r.project_color = TKLNodeColor(row.project_color);
    r.roundmode = m_filter.RoundMode;
    r.GetPriceFromP = TKLGetPriceFromMode(row.GetPriceFrom);
    r.GetPriceFromMP = TKLGetPriceFromMode(row.GetPriceFromMP);
    r.BillingUnitP = row.BillingUnit;
    r.BillingUnitMP = row.BillingUnitMP;
    r.BillingUnitUser = row.BillingUnitUser;
    r.PricePerBillingUnitP = cur(row.PricePerBillingUnit);
    r.PricePerBillingUnitMP = cur(row.PricePerBillingUnitMP);
    r.PricePerBillingUnitUser = cur(row.PricePerBillingUnitUser);
    r.PricePerBillingUnitInternalUser = cur(row.PricePerBillingUnitInternalUser);

    KLPriceTimestampRow(row, r, m_filter.RoundMode);

    // the picture: the project type's, none under the project groupings or
    // for the lowest numbers; the running entry has its own
    r.nodeimageindex = (m_groupBy == klgbtsProject || m_groupBy == klgbtsParentProject) ? -1 : row.icon;
    if (r.nodeimageindex <= 9)
        r.nodeimageindex = -1;
    if (r.TillTime.days() == 0.0 && r.storniert.days() == 0.0)
        r.nodeimageindex = 0;
}

int TKLTimestampNodeBuilder::AddItem(const TKLTimestampRow &row) { return addRow(row, -1); }

int TKLTimestampNodeBuilder::AddItemSingle(const TKLTimestampRow &row)
{
    const int existing = m_nodes.findByNr(row.times_nr);
    // the group of an equal row of the same user, if there is one: a group
    // holds the rows of one key and user, so the entry's own row, when it is
    // still of that key, names it without a walk over the nodes
    m_groupKey = groupKeyOf(row);
    m_groupNode = -1;
    m_parentRoot = -1;
    const auto isGroupOf = [&](const TKLTimestampNode &n) {
        return !n.removed && n.data.nodetype == nttsTimestamp && n.data.groupby == m_groupKey
               && n.data.user_nr == row.user_nr && n.parent >= 0 && m_nodes[n.parent].nodetype != nttsUser
               && m_nodes[n.parent].nodetype != nttsTicketnumber;
    };
    if (existing >= 0 && isGroupOf(m_nodes.nodes[size_t(existing)]))
        m_groupNode = m_nodes.nodes[size_t(existing)].parent;
    for (int i = 0; m_groupNode < 0 && i < int(m_nodes.nodes.size()); ++i)
        if (isGroupOf(m_nodes.nodes[size_t(i)]))
            m_groupNode = m_nodes.nodes[size_t(i)].parent;
    if (m_groupNode < 0)
        m_groupKey.clear();
    // the user and ticket nodes are roots
    m_userNode = -1;
    m_userKey.clear();
    if (m_byUser)
        for (int i : m_nodes.roots) {
            const TKLTimestampNode &n = m_nodes.nodes[size_t(i)];
            if (!n.removed && n.data.nodetype == nttsUser && n.data.groupbyuser == row.user_nr) {
                m_userNode = i;
                m_userKey = row.user_nr;
                break;
            }
        }
    m_ticketNode = -1;
    m_ticketKey.clear();
    if (m_byTicket)
        for (int i : m_nodes.roots) {
            const TKLTimestampNode &n = m_nodes.nodes[size_t(i)];
            if (!n.removed && n.data.nodetype == nttsTicketnumber && n.data.groupbyticketnumber == row.ticketnumber) {
                m_ticketNode = i;
                m_ticketKey = row.ticketnumber;
                break;
            }
        }
    return addRow(row, existing);
}

int TKLTimestampNodeBuilder::addRow(const TKLTimestampRow &row, int existing)
{
    // user level
    if (m_byUser && (row.user_nr != m_userKey || m_userNode < 0)) {
        TTimestampRec u;
        u.nodetype = nttsUser;
        u.user_nr = row.user_nr;
        u.username = username(row, m_filter.has(kltsOptionShowPersNumbers) || !m_filter.has(kltsShowOptionsButton));
        u.groupbyuser = row.user_nr;
        u.groupbytext = u.username;
        u.nodeimageindex = 28;
        m_userKey = row.user_nr;
        m_userNode = m_nodes.add(-1, std::move(u));
        m_groupKey.clear();
        m_groupNode = -1;
        m_parentRoot = -1;
    }
    // ticket level
    if (m_byTicket && (row.ticketnumber != m_ticketKey || m_ticketNode < 0)) {
        TTimestampRec t;
        t.nodetype = nttsTicketnumber;
        t.ticketnumber = row.ticketnumber;
        t.groupbyticketnumber = row.ticketnumber;
        t.groupbytext = row.ticketnumber;
        m_ticketKey = row.ticketnumber;
        m_ticketNode = m_nodes.add(-1, std::move(t));
        m_groupKey.clear();
        m_groupNode = -1;
        m_parentRoot = -1;
    }
    // the grouping in force
    if (m_groupBy == klgbtsNone) {
        m_groupNode = -1;
    } else if (!(m_groupBy == klgbtsComment && isBlank(row.comment))) {
        const QString key = groupKeyOf(row);
        if (key != m_groupKey || m_groupNode < 0)
            openGroup(row, key);
    }

    // the row
    TTimestampRec rec;
    fillRow(row, rec);
    const int target = m_groupNode >= 0 ? m_groupNode : (m_ticketNode >= 0 ? m_ticketNode : m_userNode);
    int index = existing;
    if (existing >= 0) {
        const int formerParent = m_nodes.parentOf(existing);
        m_nodes[existing] = std::move(rec);
        if (formerParent != target) {
            m_nodes.move(existing, target);
            m_nodes.removeEmptyParents(formerParent);
        }
    } else {
        index = m_nodes.add(target, std::move(rec));
    }
    TKLTimestampNode &node = m_nodes.nodes[size_t(index)];
    node.data.groupby = m_groupKey;
    node.multiline = commentColumnVisible && m_filter.has(kltsMultiline);

    const TTimestampRec &r = node.data;
    if (MinTimestamp.days() == 0.0 || r.FromTime < MinTimestamp)
        MinTimestamp = r.FromTime;
    if (r.TillTime > MaxTimestamp)
        MaxTimestamp = r.TillTime;

    // provisional sums of the group
    if (m_groupNode >= 0) {
        TTimestampRec &g = m_nodes[m_groupNode];
        g.PricePerBillingUnitIntern = r.PricePerBillingUnitIntern;
        g.PricePerBillingUnitExtern = r.PricePerBillingUnitExtern;
        g.BillingUnit = r.BillingUnit;
        g.BillingUnitIntern = r.BillingUnitIntern;
        g.currency_lcid = r.currency_lcid;
        g.MinutesNeeded += r.MinutesNeeded;
        g.MinutesPause += r.MinutesPause;
        if (r.Accountmode == klamInternalOnly || r.Accountmode == klamInternalAndExternal)
            g.PriceIntern.value += r.PriceIntern.value;
        if (r.timestampstate != kltssDontAccount && r.Accountmode == klamInternalAndExternal)
            g.PriceExtern.value += r.PriceExtern.value;
    }
    return index;
}

} // namespace kl
