#pragma once
// One result row of the time-entry list's statement as plain values, and the
// reading of the rows of an open query into such rows. The node builder works
// on these rows only, so it is tested without a database and the read of a
// worker thread hands finished values to the user-interface thread.

#include "conversions.h"
#include "kl_datetime.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

struct TKLTimestampRow {
    // ---- the entry
    QString times_nr;
    QString user_nr;
    QString project_nr;
    QString parent_project_nr;
    QString todo_nr;
    TDateTime FromTime = 0;
    TDateTime TillTime = 0;
    TDateTime itemdate = 0;
    TDateTime storniert = 0;
    TDateTime lastchange = 0;   // UTC as stored
    QString lastchangeby_nr;
    int MinutesNeeded = 0;
    int MinutesPause = 0;
    bool manualentry = false;
    int state = 0;                          // TKLTimeStampState
    TDateTime TillTimeBeforeRounding = 0;   // 0 for NULL
    int fulltimestampmode = 0;              // TKLRoundMinutesMode
    QString comment;
    QString location;
    QString invoiceitem_nr;
    QString projectitem_nr;
    QString activity_nr;
    QString workarea_nr;
    QString workprocess_nr;
    int timezonebias = 0;
    QString timezonename;
    QString ticketnumber;
    QString pricegroup_nr;
    // ---- the booking archive's frozen values
    QString bookingarchive_nr;
    Currency ba_totalprice_extern = 0;
    Currency ba_totalprice_intern = 0;
    int ba_currency_lcid_extern = 0;
    Currency ba_priceperunit_intern = 0;
    Currency ba_priceperunit_extern = 0;
    int ba_billingunit_extern = 0;
    int ba_billingunit_intern = 0;
    // ---- project, main project, type, client, task
    QString projectname;
    QString mainprojectname;
    QString projectnumber;
    QString mainprojectnumber;
    int icon = 0;
    QString projecttypename;
    QString projecttype_nr;
    int projectstate = 0;
    int accountmode = 0;     // TKLAccountMode
    int GetPriceFrom = 0;    // TKLGetPriceFromMode of the project
    int GetPriceFromMP = 0;  // of the main project
    Currency Flatrateprice = 0;
    Currency FlatratepriceMP = 0;
    int BillingUnit = 0;
    Currency PricePerBillingUnit = 0;
    int BillingUnitMP = 0;
    Currency PricePerBillingUnitMP = 0;
    qint64 project_color = 0;
    QString client_nr;
    QString clientname;
    int clientid = 0;
    int currency_lcid = 0;
    qint64 client_color = 0;
    QString client_pricetable_id_nr;
    QString project_pricetable_id_nr;
    QString parentproject_pricetable_id_nr;
    QString todosubject;
    int todonumber = 0;
    // ---- the user
    QString firstname;
    QString lastname;
    QString title;
    QString nickname;
    int persnr = 0;
    int BillingUnitUser = 0;
    Currency PricePerBillingUnitUser = 0;
    Currency PricePerBillingUnitInternalUser = 0;
    // ---- the columns of some groupings and options
    TDateTime archived = 0;
    QString projectitemname;
    QString invoice_nr;
    QString invoiceitemtext;
    TDateTime invoiceitemdate = 0;
    QString invoicename;
    TDateTime invoicedate = 0;
    QString invoicenumber;
    bool hasArchived = false;
    bool hasProjectitemname = false;
    bool hasInvoice = false;
};

// Reads the rows of an open query into rows; the columns are looked up once.
// Columns the statement does not have keep their defaults.
class TKLTimestampRowReader {
public:
    explicit TKLTimestampRowReader(TKLADQuery &query);
    ~TKLTimestampRowReader();
    // The query's current row.
    void read(TKLTimestampRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// Every row from the current one to the end (First is the caller's); the
// progress is told the count after each row and stops the read with false.
std::vector<TKLTimestampRow> KLReadTimestampRows(TKLADQuery &query, const std::function<bool(int)> &progress = {});

} // namespace kl
