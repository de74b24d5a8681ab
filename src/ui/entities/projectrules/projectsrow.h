#pragma once
// One result row of the project list's statement as plain values, and the
// reading of the rows of an open query into such rows. The node builder works
// on these rows only, so it is tested without a database. Columns that only
// some forms of the statement select are marked present when the query had
// them; the builder keeps its defaults for the missing ones.

#include "kl_datetime.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

struct TKLProjectRow {
    // ---- the project
    QString project_nr;
    QString parent_project_nr;
    QString projectname;
    QString projectnumber;
    QString mainprojectname;
    QString mainprojectnumber;
    QString comment;
    QString projecttype_nr;
    QString typename_;       // column "typename"
    int icon = 0;
    int state = 0;
    int priority = 0;
    int accountmode = 0;
    int progress = 0;
    int minutesneeded = 0;
    int minutesestimated = 0;
    TDateTime date_created = 0;
    TDateTime startdate = 0;
    TDateTime enddate = 0;
    TDateTime archived = 0;
    TDateTime storniert = 0;
    qint64 flatrateprice = 0;        // x 10,000
    qint64 flatratepriceMP = 0;
    int billingunit = 0;
    qint64 priceperbillingunit = 0;
    int billingunitMP = 0;
    qint64 priceperbillingunitMP = 0;
    int getpricefrom = 0;
    int getpricefromMP = 0;
    bool timeaccount = false;
    bool teamproject = false;
    int subprojectorder = 0;
    int securitylevel = 0;
    int escalationstate = 0;
    QString escalationstate_comment;
    qint64 color = 0;
    QString created_workgroup_nr;
    QString cti_phonenumber;
    QString incharge_nr;
    QString secondincharge_nr;
    QString maincontact_nr;
    QString firstname_contact, lastname_contact, title_contact;
    int salutation_contact = 0;
    QString storniertvon_nr;
    QString firstname_storniertvon, lastname_storniertvon;
    QString firstname_incharge, lastname_incharge, title_incharge, nickname_incharge;
    QString firstname_incharge2, lastname_incharge2, title_incharge2, nickname_incharge2;
    std::array<QString, 10> userdefined;
    int quickaccessshortcut = 0;
    int currency_lcid = 0;
    QString project_pricetable_id_nr;
    QString parentproject_pricetable_id_nr;
    // ---- the client
    QString client_nr;
    QString clientname;
    int clientid = 0;
    bool clientactive = false;       // column "active"
    QString clientcomment;
    qint64 clientcolor = 0;
    int clientsecuritylevel = 0;
    QString client_mainworkgroup_nr;
    QString client_pricetable_id_nr;
    QString client_maincontact_nr;
    QString client_firstname_contact, client_lastname_contact, client_title_contact;
    int client_salutation_contact = 0;
    // ---- the assignment (one row per assigned user)
    QString assigneduser_nr;
    QString userproject_nr;
    int userprojects_progress = 0;
    int minutesneededuser = 0;
    int minutesestimateduser = 0;
    TDateTime storniertuser = 0;
    int userprojects_menuitem = 0;
    bool useractive = false;         // column "UserActive"
    int billingunituser = 0;
    qint64 priceperbillingunituser = 0;
    QString pricegroup_nr;
    QString firstname_assigned, lastname_assigned, title_assigned, nickname_assigned;

    // ---- which of the optional columns the statement had
    bool has_date_created = false;
    bool has_quickaccessshortcut = false;
    bool has_storniertuser = false;
    bool has_cti_phonenumber = false;
    bool has_currency_lcid = false;
    bool has_client_mainworkgroup_nr = false;
    bool has_client_maincontact_nr = false;
    bool has_contact = false;            // firstname_contact and its neighbours
    bool has_client_contact = false;     // client_firstname_contact and its neighbours
    bool has_secondincharge_nr = false;
    bool has_incharge_names = false;     // firstname_incharge and its neighbours
    bool has_incharge2_names = false;
    bool has_project_pricetable_id_nr = false;
    bool has_assigneduser_nr = false;
    bool has_assigned_names = false;     // firstname_assigned and its neighbours
    bool has_userprojects_progress = false;
    bool has_minutesneededuser = false;
    bool has_minutesestimateduser = false;
    bool has_userprojects_menuitem = false;
    bool has_useractive = false;
    bool has_billingunituser = false;
    bool has_priceperbillingunituser = false;
    bool has_created_workgroup_nr = false;
    bool has_storniertvon = false;
    bool has_storniertvon_names = false; // firstname_storniertvon and its neighbour
};

// Reads the current row of an open query into a row; the column positions
// are looked up once, by name in any case.
class TKLProjectRowReader {
public:
    explicit TKLProjectRowReader(TKLADQuery &query);
    ~TKLProjectRowReader();
    void read(TKLProjectRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// Told the rows read so far after each row; false stops the read there.
using TKLProjectsRowProgress = std::function<bool(int rowsRead)>;

// Every row from the query's current one to its end.
std::vector<TKLProjectRow> KLReadProjectRows(TKLADQuery &query, const TKLProjectsRowProgress &progress = {});

} // namespace kl
