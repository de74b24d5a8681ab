/*
 * Maps the columns of an open query to the members of a row. The reader's constructor looks each
 * column up by name once and keeps its index; read() then fetches by index for every row, which
 * spares a name search per value. A column the statement lacks has index -1 and is passed over, so
 * one reader serves the statements of all groupings. KLReadTimestampRows joins the reader with the
 * general list loop. A new column needs its member in the row, its index in Columns, its lookup in
 * the constructor and its line in read().
 */
#include "timestampsrow.h"

#include "kladquery.h"
#include "listrows.h"

namespace kl {

// The index of every column the rows take (-1: not in the statement).
struct TKLTimestampRowReader::Columns {
    // These have no initial value, and new Columns leaves them unset. Every index added here
    // therefore needs its KL_TS_COLUMN line in the constructor, or read() would test a random
    // number. The names must be spelled like the statement's result columns, because the lookup
    // uses the member name as text.
    int times_nr, user_nr, project_nr, parent_project_nr, todo_nr, FromTime, TillTime, itemdate, storniert,
        lastchange, lastchangeby_nr, MinutesNeeded, MinutesPause, manualentry, state, TillTimeBeforeRounding,
        fulltimestampmode, comment, location, invoiceitem_nr, projectitem_nr, activity_nr, workarea_nr,
        workprocess_nr, timezonebias, timezonename, ticketnumber, pricegroup_nr, bookingarchive_nr,
        ba_totalprice_extern, ba_totalprice_intern, ba_currency_lcid_extern, ba_priceperunit_intern,
        ba_priceperunit_extern, ba_billingunit_extern, ba_billingunit_intern, projectname, mainprojectname,
        projectnumber, mainprojectnumber, icon, projecttypename, projecttype_nr, projectstate, accountmode,
        GetPriceFrom, GetPriceFromMP, Flatrateprice, FlatratepriceMP, BillingUnit, PricePerBillingUnit,
        BillingUnitMP, PricePerBillingUnitMP, project_color, client_nr, clientname, clientid, currency_lcid,
        client_color, client_pricetable_id_nr, project_pricetable_id_nr, parentproject_pricetable_id_nr,
        todosubject, todonumber, firstname, lastname, title, nickname, persnr, BillingUnitUser,
        PricePerBillingUnitUser, PricePerBillingUnitInternalUser, archived, projectitemname, invoice_nr,
        invoiceitemtext, invoiceitemdate, invoicename, invoicedate, invoicenumber;
};

namespace {

// Gives the column's position in the result, or -1 when the query has no field of that name; a
// missing column is a normal case here and raises nothing.
int indexOf(TKLADQuery &q, const char *name)
{
    const TKLField *f = q.FindField(QString::fromLatin1(name));
    return f ? f->Index() : -1;
}

} // namespace

// The query must already be open with its final columns, since the indexes are taken now and never
// refreshed. It is held by reference, so it has to outlive the reader, and a query opened again
// with another column list needs a new reader.
TKLTimestampRowReader::TKLTimestampRowReader(TKLADQuery &query) : m_query(query), m_columns(new Columns)
{
    Columns &c = *m_columns;
// Uses the one name twice, as the member and, through #name, as the text searched for:
// KL_TS_COLUMN(icon) becomes c.icon = indexOf(query, "icon"). Index and column therefore cannot be
// paired wrongly, but renaming a member also changes the column looked for.
#define KL_TS_COLUMN(name) c.name = indexOf(query, #name)
    KL_TS_COLUMN(times_nr); KL_TS_COLUMN(user_nr); KL_TS_COLUMN(project_nr); KL_TS_COLUMN(parent_project_nr);
    KL_TS_COLUMN(todo_nr); KL_TS_COLUMN(FromTime); KL_TS_COLUMN(TillTime); KL_TS_COLUMN(itemdate);
    KL_TS_COLUMN(storniert); KL_TS_COLUMN(lastchange); KL_TS_COLUMN(lastchangeby_nr); KL_TS_COLUMN(MinutesNeeded);
    KL_TS_COLUMN(MinutesPause); KL_TS_COLUMN(manualentry); KL_TS_COLUMN(state); KL_TS_COLUMN(TillTimeBeforeRounding);
    KL_TS_COLUMN(fulltimestampmode); KL_TS_COLUMN(comment); KL_TS_COLUMN(location); KL_TS_COLUMN(invoiceitem_nr);
    KL_TS_COLUMN(projectitem_nr); KL_TS_COLUMN(activity_nr); KL_TS_COLUMN(workarea_nr); KL_TS_COLUMN(workprocess_nr);
    KL_TS_COLUMN(timezonebias); KL_TS_COLUMN(timezonename); KL_TS_COLUMN(ticketnumber); KL_TS_COLUMN(pricegroup_nr);
    KL_TS_COLUMN(bookingarchive_nr); KL_TS_COLUMN(ba_totalprice_extern); KL_TS_COLUMN(ba_totalprice_intern);
    KL_TS_COLUMN(ba_currency_lcid_extern); KL_TS_COLUMN(ba_priceperunit_intern);
    KL_TS_COLUMN(ba_priceperunit_extern); KL_TS_COLUMN(ba_billingunit_extern); KL_TS_COLUMN(ba_billingunit_intern);
    KL_TS_COLUMN(projectname); KL_TS_COLUMN(mainprojectname); KL_TS_COLUMN(projectnumber);
    KL_TS_COLUMN(mainprojectnumber); KL_TS_COLUMN(icon); KL_TS_COLUMN(projecttypename); KL_TS_COLUMN(projecttype_nr);
    KL_TS_COLUMN(projectstate); KL_TS_COLUMN(accountmode); KL_TS_COLUMN(GetPriceFrom); KL_TS_COLUMN(GetPriceFromMP);
    KL_TS_COLUMN(Flatrateprice); KL_TS_COLUMN(FlatratepriceMP); KL_TS_COLUMN(BillingUnit);
    KL_TS_COLUMN(PricePerBillingUnit); KL_TS_COLUMN(BillingUnitMP); KL_TS_COLUMN(PricePerBillingUnitMP);
    KL_TS_COLUMN(project_color); KL_TS_COLUMN(client_nr); KL_TS_COLUMN(clientname); KL_TS_COLUMN(clientid);
    KL_TS_COLUMN(currency_lcid); KL_TS_COLUMN(client_color); KL_TS_COLUMN(client_pricetable_id_nr);
    KL_TS_COLUMN(project_pricetable_id_nr); KL_TS_COLUMN(parentproject_pricetable_id_nr); KL_TS_COLUMN(todosubject);
    KL_TS_COLUMN(todonumber); KL_TS_COLUMN(firstname); KL_TS_COLUMN(lastname); KL_TS_COLUMN(title);
    KL_TS_COLUMN(nickname); KL_TS_COLUMN(persnr); KL_TS_COLUMN(BillingUnitUser); KL_TS_COLUMN(PricePerBillingUnitUser);
    KL_TS_COLUMN(PricePerBillingUnitInternalUser); KL_TS_COLUMN(archived); KL_TS_COLUMN(projectitemname);
    KL_TS_COLUMN(invoice_nr); KL_TS_COLUMN(invoiceitemtext); KL_TS_COLUMN(invoiceitemdate); KL_TS_COLUMN(invoicename);
    KL_TS_COLUMN(invoicedate); KL_TS_COLUMN(invoicenumber);
#undef KL_TS_COLUMN
}

// Defined here and not in the header, because the unique_ptr can delete Columns only where that
// type is complete.
TKLTimestampRowReader::~TKLTimestampRowReader() = default;

// Copies the row the query stands on and does not move the query; stepping on is left to the
// caller. A member whose column is missing is not reset but keeps what it held, so the defaults
// hold only if the caller passes a fresh row. One row object used for several statements could
// carry old values over.
void TKLTimestampRowReader::read(TKLTimestampRow &r) const
{
    const Columns &c = *m_columns;
    TKLADQuery &q = m_query;
    // This and the four helpers below share one rule: a negative index leaves the target
    // untouched. They differ only in the accessor, which has to suit the type of the member.
    const auto text = [&q](int i, QString &out) {
        if (i >= 0)
            out = q.Fields(i).AsString();
    };
    const auto number = [&q](int i, int &out) {
        if (i >= 0)
            out = q.Fields(i).AsInteger();
    };
    // For the two colours, which are 64 bits wide in the row: a value such as 4294967295 fits
    // there but not in an int.
    const auto big = [&q](int i, qint64 &out) {
        if (i >= 0)
            out = q.Fields(i).AsLargeInt();
    };
    const auto money = [&q](int i, Currency &out) {
        if (i >= 0)
            out = q.Fields(i).AsCurrency();
    };
    const auto moment = [&q](int i, TDateTime &out) {
        if (i >= 0)
            out = q.Fields(i).AsDateTime();
    };
    text(c.times_nr, r.times_nr);
    text(c.user_nr, r.user_nr);
    text(c.project_nr, r.project_nr);
    text(c.parent_project_nr, r.parent_project_nr);
    text(c.todo_nr, r.todo_nr);
    moment(c.FromTime, r.FromTime);
    moment(c.TillTime, r.TillTime);
    moment(c.itemdate, r.itemdate);
    moment(c.storniert, r.storniert);
    moment(c.lastchange, r.lastchange);
    text(c.lastchangeby_nr, r.lastchangeby_nr);
    number(c.MinutesNeeded, r.MinutesNeeded);
    number(c.MinutesPause, r.MinutesPause);
    // No helper covers bool, so the index is tested here. Any number other than 0 counts as true,
    // so 1 and -1 both do.
    if (c.manualentry >= 0)
        r.manualentry = q.Fields(c.manualentry).AsInteger() != 0;
    number(c.state, r.state);
    moment(c.TillTimeBeforeRounding, r.TillTimeBeforeRounding);
    number(c.fulltimestampmode, r.fulltimestampmode);
    text(c.comment, r.comment);
    text(c.location, r.location);
    text(c.invoiceitem_nr, r.invoiceitem_nr);
    text(c.projectitem_nr, r.projectitem_nr);
    text(c.activity_nr, r.activity_nr);
    text(c.workarea_nr, r.workarea_nr);
    text(c.workprocess_nr, r.workprocess_nr);
    number(c.timezonebias, r.timezonebias);
    text(c.timezonename, r.timezonename);
    text(c.ticketnumber, r.ticketnumber);
    text(c.pricegroup_nr, r.pricegroup_nr);
    text(c.bookingarchive_nr, r.bookingarchive_nr);
    money(c.ba_totalprice_extern, r.ba_totalprice_extern);
    money(c.ba_totalprice_intern, r.ba_totalprice_intern);
    number(c.ba_currency_lcid_extern, r.ba_currency_lcid_extern);
    money(c.ba_priceperunit_intern, r.ba_priceperunit_intern);
    money(c.ba_priceperunit_extern, r.ba_priceperunit_extern);
    number(c.ba_billingunit_extern, r.ba_billingunit_extern);
    number(c.ba_billingunit_intern, r.ba_billingunit_intern);
    text(c.projectname, r.projectname);
    text(c.mainprojectname, r.mainprojectname);
    text(c.projectnumber, r.projectnumber);
    text(c.mainprojectnumber, r.mainprojectnumber);
    number(c.icon, r.icon);
    text(c.projecttypename, r.projecttypename);
    text(c.projecttype_nr, r.projecttype_nr);
    number(c.projectstate, r.projectstate);
    number(c.accountmode, r.accountmode);
    number(c.GetPriceFrom, r.GetPriceFrom);
    number(c.GetPriceFromMP, r.GetPriceFromMP);
    money(c.Flatrateprice, r.Flatrateprice);
    money(c.FlatratepriceMP, r.FlatratepriceMP);
    number(c.BillingUnit, r.BillingUnit);
    money(c.PricePerBillingUnit, r.PricePerBillingUnit);
    number(c.BillingUnitMP, r.BillingUnitMP);
    money(c.PricePerBillingUnitMP, r.PricePerBillingUnitMP);
    big(c.project_color, r.project_color);
    text(c.client_nr, r.client_nr);
    text(c.clientname, r.clientname);
    number(c.clientid, r.clientid);
    number(c.currency_lcid, r.currency_lcid);
    big(c.client_color, r.client_color);
    text(c.client_pricetable_id_nr, r.client_pricetable_id_nr);
    text(c.project_pricetable_id_nr, r.project_pricetable_id_nr);
    text(c.parentproject_pricetable_id_nr, r.parentproject_pricetable_id_nr);
    text(c.todosubject, r.todosubject);
    number(c.todonumber, r.todonumber);
    text(c.firstname, r.firstname);
    text(c.lastname, r.lastname);
    text(c.title, r.title);
    text(c.nickname, r.nickname);
    number(c.persnr, r.persnr);
    number(c.BillingUnitUser, r.BillingUnitUser);
    money(c.PricePerBillingUnitUser, r.PricePerBillingUnitUser);
    money(c.PricePerBillingUnitInternalUser, r.PricePerBillingUnitInternalUser);
    // The three has flags are assigned on every call, unlike the values. They tell a column that
    // is absent from one that is present but empty: without the column, archived stays 0 and
    // hasArchived is false; with it, the flag is true whatever the value is.
    r.hasArchived = c.archived >= 0;
    moment(c.archived, r.archived);
    r.hasProjectitemname = c.projectitemname >= 0;
    text(c.projectitemname, r.projectitemname);
    // invoice_nr alone decides the flag for the whole invoice group. Each of the other invoice
    // columns still has its own index test, so a statement with only some of them is read without
    // error.
    r.hasInvoice = c.invoice_nr >= 0;
    text(c.invoice_nr, r.invoice_nr);
    text(c.invoiceitemtext, r.invoiceitemtext);
    moment(c.invoiceitemdate, r.invoiceitemdate);
    text(c.invoicename, r.invoicename);
    moment(c.invoicedate, r.invoicedate);
    text(c.invoicenumber, r.invoicenumber);
}

// Builds a new reader for each call, so the column lookup is done once per read and not once per
// row. An empty progress function is allowed, being the default argument.
std::vector<TKLTimestampRow> KLReadTimestampRows(TKLADQuery &query, const std::function<bool(int)> &progress)
{
    return KLReadListRows<TKLTimestampRow, TKLTimestampRowReader>(query, progress);
}

} // namespace kl
