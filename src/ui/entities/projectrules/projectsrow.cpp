#include "projectsrow.h"

#include "kladquery.h"

namespace kl {

namespace {

template <typename M>
struct TKLProjectColumn {
    int index;
    M TKLProjectRow::*member;
};

} // namespace

// The position of every column the rows take, by kind of value.
struct TKLProjectRowReader::Columns {
    std::vector<TKLProjectColumn<QString>> texts;
    std::vector<TKLProjectColumn<int>> numbers;
    std::vector<TKLProjectColumn<qint64>> bigs;       // colours
    std::vector<TKLProjectColumn<qint64>> money;      // x 10,000
    std::vector<TKLProjectColumn<TDateTime>> moments;
    std::vector<TKLProjectColumn<bool>> flags;        // non-zero numbers
    std::array<int, 10> userdefined{};
    // the optional columns found
    std::vector<bool TKLProjectRow::*> present;
};

TKLProjectRowReader::TKLProjectRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns)
{
    Columns &c = *m_columns;
    const auto at = [&query](const char *name) {
        const TKLField *f = query.FindField(QString::fromLatin1(name));
        return f ? f->Index() : -1;
    };
    const auto text = [&](const char *name, QString TKLProjectRow::*m) {
        if (const int i = at(name); i >= 0)
            c.texts.push_back({i, m});
    };
    const auto number = [&](const char *name, int TKLProjectRow::*m) {
        if (const int i = at(name); i >= 0)
            c.numbers.push_back({i, m});
    };
    const auto money = [&](const char *name, qint64 TKLProjectRow::*m) {
        if (const int i = at(name); i >= 0)
            c.money.push_back({i, m});
    };
    const auto moment = [&](const char *name, TDateTime TKLProjectRow::*m) {
        if (const int i = at(name); i >= 0)
            c.moments.push_back({i, m});
    };
    const auto flag = [&](const char *name, bool TKLProjectRow::*m) {
        if (const int i = at(name); i >= 0)
            c.flags.push_back({i, m});
    };
    const auto optional = [&](const char *name, bool TKLProjectRow::*has) {
        if (at(name) >= 0)
            c.present.push_back(has);
    };
    using R = TKLProjectRow;
    text("project_nr", &R::project_nr);
    text("parent_project_nr", &R::parent_project_nr);
    text("projectname", &R::projectname);
    text("projectnumber", &R::projectnumber);
    text("mainprojectname", &R::mainprojectname);
    text("mainprojectnumber", &R::mainprojectnumber);
    text("comment", &R::comment);
    text("projecttype_nr", &R::projecttype_nr);
    text("typename", &R::typename_);
    number("icon", &R::icon);
    number("state", &R::state);
    number("priority", &R::priority);
    number("accountmode", &R::accountmode);
    number("progress", &R::progress);
    number("minutesneeded", &R::minutesneeded);
    number("minutesestimated", &R::minutesestimated);
    moment("date_created", &R::date_created);
    moment("startdate", &R::startdate);
    moment("enddate", &R::enddate);
    moment("archived", &R::archived);
    moment("storniert", &R::storniert);
    money("flatrateprice", &R::flatrateprice);
    money("flatratepriceMP", &R::flatratepriceMP);
    number("billingunit", &R::billingunit);
    money("priceperbillingunit", &R::priceperbillingunit);
    number("billingunitMP", &R::billingunitMP);
    money("priceperbillingunitMP", &R::priceperbillingunitMP);
    number("getpricefrom", &R::getpricefrom);
    number("getpricefromMP", &R::getpricefromMP);
    flag("timeaccount", &R::timeaccount);
    flag("teamproject", &R::teamproject);
    number("subprojectorder", &R::subprojectorder);
    number("securitylevel", &R::securitylevel);
    number("escalationstate", &R::escalationstate);
    text("escalationstate_comment", &R::escalationstate_comment);
    if (const int i = at("color"); i >= 0)
        c.bigs.push_back({i, &R::color});
    text("created_workgroup_nr", &R::created_workgroup_nr);
    text("cti_phonenumber", &R::cti_phonenumber);
    text("incharge_nr", &R::incharge_nr);
    text("secondincharge_nr", &R::secondincharge_nr);
    text("maincontact_nr", &R::maincontact_nr);
    text("firstname_contact", &R::firstname_contact);
    text("lastname_contact", &R::lastname_contact);
    text("title_contact", &R::title_contact);
    number("salutation_contact", &R::salutation_contact);
    text("storniertvon_nr", &R::storniertvon_nr);
    text("firstname_storniertvon", &R::firstname_storniertvon);
    text("lastname_storniertvon", &R::lastname_storniertvon);
    text("firstname_incharge", &R::firstname_incharge);
    text("lastname_incharge", &R::lastname_incharge);
    text("title_incharge", &R::title_incharge);
    text("nickname_incharge", &R::nickname_incharge);
    text("firstname_incharge2", &R::firstname_incharge2);
    text("lastname_incharge2", &R::lastname_incharge2);
    text("title_incharge2", &R::title_incharge2);
    text("nickname_incharge2", &R::nickname_incharge2);
    for (int n = 0; n < 10; ++n)
        c.userdefined[size_t(n)] = at(QStringLiteral("userdefined%1").arg(n + 1).toLatin1().constData());
    number("quickaccessshortcut", &R::quickaccessshortcut);
    number("currency_lcid", &R::currency_lcid);
    text("project_pricetable_id_nr", &R::project_pricetable_id_nr);
    text("parentproject_pricetable_id_nr", &R::parentproject_pricetable_id_nr);
    text("client_nr", &R::client_nr);
    text("clientname", &R::clientname);
    number("clientid", &R::clientid);
    flag("active", &R::clientactive);
    text("clientcomment", &R::clientcomment);
    if (const int i = at("clientcolor"); i >= 0)
        c.bigs.push_back({i, &R::clientcolor});
    number("clientsecuritylevel", &R::clientsecuritylevel);
    text("client_mainworkgroup_nr", &R::client_mainworkgroup_nr);
    text("client_pricetable_id_nr", &R::client_pricetable_id_nr);
    text("client_maincontact_nr", &R::client_maincontact_nr);
    text("client_firstname_contact", &R::client_firstname_contact);
    text("client_lastname_contact", &R::client_lastname_contact);
    text("client_title_contact", &R::client_title_contact);
    number("client_salutation_contact", &R::client_salutation_contact);
    text("assigneduser_nr", &R::assigneduser_nr);
    text("userproject_nr", &R::userproject_nr);
    number("userprojects_progress", &R::userprojects_progress);
    number("minutesneededuser", &R::minutesneededuser);
    number("minutesestimateduser", &R::minutesestimateduser);
    moment("storniertuser", &R::storniertuser);
    number("userprojects_menuitem", &R::userprojects_menuitem);
    flag("UserActive", &R::useractive);
    number("BillingUnitUser", &R::billingunituser);
    money("PricePerBillingUnitUser", &R::priceperbillingunituser);
    text("pricegroup_nr", &R::pricegroup_nr);
    text("firstname_assigned", &R::firstname_assigned);
    text("lastname_assigned", &R::lastname_assigned);
    text("title_assigned", &R::title_assigned);
    text("nickname_assigned", &R::nickname_assigned);
    optional("date_created", &R::has_date_created);
    optional("quickaccessshortcut", &R::has_quickaccessshortcut);
    optional("storniertuser", &R::has_storniertuser);
    optional("cti_phonenumber", &R::has_cti_phonenumber);
    optional("currency_lcid", &R::has_currency_lcid);
    optional("client_mainworkgroup_nr", &R::has_client_mainworkgroup_nr);
    optional("client_maincontact_nr", &R::has_client_maincontact_nr);
    optional("firstname_contact", &R::has_contact);
    optional("client_firstname_contact", &R::has_client_contact);
    optional("secondincharge_nr", &R::has_secondincharge_nr);
    optional("firstname_incharge", &R::has_incharge_names);
    optional("firstname_incharge2", &R::has_incharge2_names);
    optional("project_pricetable_id_nr", &R::has_project_pricetable_id_nr);
    optional("assigneduser_nr", &R::has_assigneduser_nr);
    optional("firstname_assigned", &R::has_assigned_names);
    optional("userprojects_progress", &R::has_userprojects_progress);
    optional("minutesneededuser", &R::has_minutesneededuser);
    optional("minutesestimateduser", &R::has_minutesestimateduser);
    optional("userprojects_menuitem", &R::has_userprojects_menuitem);
    optional("UserActive", &R::has_useractive);
    optional("BillingUnitUser", &R::has_billingunituser);
    optional("PricePerBillingUnitUser", &R::has_priceperbillingunituser);
    optional("created_workgroup_nr", &R::has_created_workgroup_nr);
    optional("storniertvon_nr", &R::has_storniertvon);
}

TKLProjectRowReader::~TKLProjectRowReader() = default;

void TKLProjectRowReader::read(TKLProjectRow &row) const
{
    const Columns &c = *m_columns;
    TKLADQuery &q = m_query;
    for (const auto &col : c.texts)
        row.*col.member = q.Fields(col.index).AsString();
    for (const auto &col : c.numbers)
        row.*col.member = q.Fields(col.index).AsInteger();
    for (const auto &col : c.bigs)
        row.*col.member = q.Fields(col.index).AsLargeInt();
    for (const auto &col : c.money)
        row.*col.member = q.Fields(col.index).AsCurrency();
    for (const auto &col : c.moments)
        row.*col.member = q.Fields(col.index).AsDateTime();
    for (const auto &col : c.flags)
        row.*col.member = q.Fields(col.index).AsInteger() != 0;
    for (size_t n = 0; n < c.userdefined.size(); ++n)
        if (c.userdefined[n] >= 0)
            row.userdefined[n] = q.Fields(c.userdefined[n]).AsString();
    for (bool TKLProjectRow::*has : c.present)
        row.*has = true;
}

std::vector<TKLProjectRow> KLReadProjectRows(TKLADQuery &query, const TKLProjectsRowProgress &progress)
{
    std::vector<TKLProjectRow> rows;
    const TKLProjectRowReader reader(query);
    while (!query.Eof()) {
        reader.read(rows.emplace_back());
        if (progress && !progress(int(rows.size())))
            break;
        query.Next();
    }
    return rows;
}

} // namespace kl
