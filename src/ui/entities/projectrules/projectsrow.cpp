/*
 * Turns the current row of an open query, or the rows from there to the end, into plain project
 * rows. The reader's constructor ties column names to row members by kind of value, and read()
 * then fills a row through those ties. The ten numbered user columns and the presence flags are
 * kept beside them and applied after them. KLReadProjectRows passes the reader and the progress
 * callback to the shared list-row loop. The column layout is taken once, at construction, so the
 * query must be open by then and must outlive the reader, which holds it by reference.
 */
#include "projectsrow.h"

#include "kladquery.h"
#include "listrows.h"

namespace kl {

// The columns the rows take, bound by kind of value, and the optional ones found.
struct TKLProjectRowReader::Columns {
    explicit Columns(TKLADQuery &query) : bound(query) {}
    TKLListRowColumns<TKLProjectRow> bound;
    // Column position for each slot, negative when the statement lacks the column. The zeros set
    // here are no usable default, since 0 is itself a valid position; the constructor overwrites
    // all ten before read() can run.
    std::array<int, 10> userdefined{};
    // Presence flags whose column was found. They are the same for each row of one statement, so
    // they are worked out once and merely replayed by read().
    std::vector<bool TKLProjectRow::*> present;
};

// Does all the name lookups up front so that read() needs none per row. The positions belong to
// the statement that is open now: if the query is reopened with other columns, a new reader is
// needed.
TKLProjectRowReader::TKLProjectRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns(query))
{
    Columns &c = *m_columns;
    auto &b = c.bound;
    // These helpers fix the member type for each kind of value, so binding a name to a member of
    // another type does not compile. A misspelt column name, by contrast, is not noticed by the
    // compiler.
    const auto text = [&b](const char *name, QString TKLProjectRow::*m) { b.text(name, m); };
    const auto number = [&b](const char *name, int TKLProjectRow::*m) { b.number(name, m); };
    const auto money = [&b](const char *name, qint64 TKLProjectRow::*m) { b.money(name, m); };
    const auto moment = [&b](const char *name, TDateTime TKLProjectRow::*m) { b.moment(name, m); };
    const auto flag = [&b](const char *name, bool TKLProjectRow::*m) { b.flag(name, m); };
    // Records a flag when the column exists and binds no value. An optional column therefore needs
    // two entries here: one in the value list and one in the flag list further down.
    const auto optional = [&](const char *name, bool TKLProjectRow::*has) {
        if (b.indexOf(name) >= 0)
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
    // The member carries an underscore because typename is a C++ keyword; the column name has
    // none.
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
    // Money members are qint64 and hold the amount times 10,000, so a price of 12.50 is 125000 in
    // the row. Code that calculates with them must keep to that scale.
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
    // Colours go into 64-bit members and so use big() instead of the int helper; clientcolor below
    // does the same.
    b.big("color", &R::color);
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
    // Slot n holds column n + 1: slot 0 takes userdefined1 and slot 9 takes userdefined10. The
    // Latin-1 temporary lives until the end of the full expression, which is long enough for the
    // lookup.
    for (int n = 0; n < 10; ++n)
        c.userdefined[size_t(n)] = b.indexOf(QStringLiteral("userdefined%1").arg(n + 1).toLatin1().constData());
    number("quickaccessshortcut", &R::quickaccessshortcut);
    number("currency_lcid", &R::currency_lcid);
    text("project_pricetable_id_nr", &R::project_pricetable_id_nr);
    text("parentproject_pricetable_id_nr", &R::parentproject_pricetable_id_nr);
    text("client_nr", &R::client_nr);
    text("clientname", &R::clientname);
    number("clientid", &R::clientid);
    // The plain column "active" is the client's state. The assigned user's state comes from
    // "UserActive" further down, and the two must not be swapped.
    flag("active", &R::clientactive);
    text("clientcomment", &R::clientcomment);
    b.big("clientcolor", &R::clientcolor);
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
    // From here on no values are bound, just flags. A builder can thus tell a column that was not
    // selected from one that was selected and holds 0 or an empty text.
    optional("date_created", &R::has_date_created);
    optional("quickaccessshortcut", &R::has_quickaccessshortcut);
    optional("storniertuser", &R::has_storniertuser);
    optional("cti_phonenumber", &R::has_cti_phonenumber);
    optional("currency_lcid", &R::has_currency_lcid);
    optional("client_mainworkgroup_nr", &R::has_client_mainworkgroup_nr);
    optional("client_maincontact_nr", &R::has_client_maincontact_nr);
    // One column stands for its group: finding firstname_contact marks the last name and title as
    // present too, without looking for them. A statement that selects one of the group should
    // select them all.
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
    optional("firstname_storniertvon", &R::has_storniertvon_names);
}

// Defined here and not in the header because unique_ptr needs the complete Columns type to delete
// it, and the header only declares that type.
TKLProjectRowReader::~TKLProjectRowReader() = default;

// Fills the row from wherever the query stands and does not move it; stepping to the next row is
// up to the caller.
void TKLProjectRowReader::read(TKLProjectRow &row) const
{
    const Columns &c = *m_columns;
    c.bound.read(row);
    // Slots without a column are skipped, so they keep what the row held before. A fresh row has
    // empty texts there; a reused one would keep those of its last reading.
    for (size_t n = 0; n < c.userdefined.size(); ++n)
        if (c.userdefined[n] >= 0)
            row.userdefined[n] = m_query.Fields(c.userdefined[n]).AsString();
    // Flags are set to true here and never back to false. A row that was filled by a reader for
    // another statement would keep that statement's flags, so start from a new row.
    for (bool TKLProjectRow::*has : c.present)
        row.*has = true;
}

std::vector<TKLProjectRow> KLReadProjectRows(TKLADQuery &query, const TKLProjectsRowProgress &progress)
{
    // The template supplies the loop and this call just names the row and reader types. When the
    // callback ends the read early, the result is shorter than the query, so the caller must
    // remember that it stopped.
    return KLReadListRows<TKLProjectRow, TKLProjectRowReader>(query, progress);
}

} // namespace kl
