#pragma once
// The records of invoices, quotes, their items and payment reminders, and the
// e-invoice data an invoice keeps as JSON in its column `additionalfields`
// (klrecords_common.h says what all records share).

#include "klrecords_common.h"

#include <QString>

namespace kl {

// An invoice or invoice template with totals, dates, payment, predecessor (for corrections), e-invoice settings and
// ten user-defined fields. Table `invoices`.
struct TKLInvoiceData {
    QString invoice_nr;
    QString invoicename;
    TDateTime invoicedate;
    QString invoicenumber;
    QString ordernumber;
    QString client_nr;
    QString project_nr;
    QString contact_nr;
    QString shipping_contact_nr;
    TKLCurrency total;
    TKLCurrency vat;
    QString comment;
    TKLCurrency totalbeforediscount;
    KL_RECORD_USERDEFINED10_MEMBERS
    QString invoicereminder_nr;
    int invoicetype = 0;
    QString paymentterms;
    QString templatename;
    QString invoicecomment;
    bool isreadonly = false;
    double discountpercentage = 0.0;
    double vatpercentage = 0.0;
    int currency_lcid = 0;
    TKLCurrency payment_received;
    TKLCurrency payment_prepaid;
    QString predecessor_invoice_nr;
    QString predecessor_invoicenumber;
    int predecessor_orderpos = 0;
    bool hasvat = false;
    double skontopercentage = 0.0;
    int skontodays = 0;
    QString printcolumns;
    int invoiceoutputtype = 0;
    int xrechnungtype = 0;
    int xrechnungversion = 0;
    QString referencenumber;
    QString framecontractnumber;
    TDateTime date_invoiceperiod_start;
    TDateTime date_invoiceperiod_end;
    bool istemplate = false;
    QString invoicecommentbefore;
    QString textualaddress;
    int vatmode = 0;
    TDateTime date_due;
    TDateTime date_printed;
    TDateTime date_payed;
    TDateTime date_reminder;
    TDateTime date_canceled;
    TDateTime date_datev_upload;
    QString additionalfields;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLInvoiceData,
        KL_FIELD(invoice_nr, KLAttr().InList().Key()),
        KL_FIELD(invoicename, KLAttr().InList()),
        KL_FIELD(invoicedate, KLAttr().InList()),
        KL_FIELD(invoicenumber, KLAttr().InList()),
        KL_FIELD(ordernumber, KLAttr().InList()),
        KL_FIELD(client_nr, KLAttr().InList()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(contact_nr, KLAttr().InList()),
        KL_FIELD(shipping_contact_nr, KLAttr().InList()),
        KL_FIELD(total, KLAttr().InList()),
        KL_FIELD(vat, KLAttr().InList()),
        KL_FIELD(comment, KLAttr().InList()),
        KL_FIELD(totalbeforediscount, KLAttr().InList()),
        KL_RECORD_USERDEFINED10_FIELDS,
        KL_FIELD(invoicereminder_nr),
        KL_FIELD(invoicetype),
        KL_FIELD(paymentterms),
        KL_FIELD(templatename),
        KL_FIELD(invoicecomment),
        KL_FIELD(isreadonly),
        KL_FIELD(discountpercentage),
        KL_FIELD(vatpercentage),
        KL_FIELD(currency_lcid),
        KL_FIELD(payment_received),
        KL_FIELD(payment_prepaid),
        KL_FIELD(predecessor_invoice_nr),
        KL_FIELD(predecessor_invoicenumber),
        KL_FIELD(predecessor_orderpos),
        KL_FIELD(hasvat),
        KL_FIELD(skontopercentage),
        KL_FIELD(skontodays),
        KL_FIELD(printcolumns),
        KL_FIELD(invoiceoutputtype),
        KL_FIELD(xrechnungtype),
        KL_FIELD(xrechnungversion),
        KL_FIELD(referencenumber),
        KL_FIELD(framecontractnumber),
        KL_FIELD(date_invoiceperiod_start),
        KL_FIELD(date_invoiceperiod_end),
        KL_FIELD(istemplate),
        KL_FIELD(invoicecommentbefore),
        KL_FIELD(textualaddress),
        KL_FIELD(vatmode),
        KL_FIELD(date_due, KLAttr().InList()),
        KL_FIELD(date_printed, KLAttr().InList()),
        KL_FIELD(date_payed, KLAttr().InList()),
        KL_FIELD(date_reminder, KLAttr().InList()),
        KL_FIELD(date_canceled, KLAttr().InList()),
        KL_FIELD(date_datev_upload, KLAttr().InList()),
        KL_FIELD(additionalfields),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

// An invoice line: item, text, title, subtotal, page break or partial payment, with quantities, prices, discount and
// date-range data. Table `invoiceitems`.
struct TKLInvoiceItemData {
    QString invoiceitem_nr;
    QString itemtext;
    TDateTime itemdate;
    QString invoice_nr;
    QString itemunit_nr;
    QString projectitem_nr;
    QString catalogitem_nr;
    double quantity = 0.0;
    TKLCurrency price;
    TKLCurrency pricesum;
    TKLCurrency total;
    TKLCurrency vat;
    double vatpercentage = 0.0;
    int orderpos = 0;
    QString itemposnumber;
    int itemtype = 0;
    double discountpercentage = 0.0;
    TKLCurrency discountprice;
    int catalogitemnumber = 0;
    QString itemcategory_nr;
    QString comment;
    QString daterange_project_nr;
    QString daterange_todo_nr;
    int daterange_minutesneeded = 0;
    bool daterange_subprojects = false;
    bool daterange_hidehours = false;
    TDateTime daterange_from;
    TDateTime daterange_till;
    TKLCurrency daterange_priceperhour;
    double downpaymentpercentage = 0.0;
    TKLCurrency downpaymentprice;
    QString partialpaymentinvoicenumber;
    TDateTime datecreated;
    QString creator_nr;
    TDateTime lastchange;
    TDateTime canceled;

    KL_FIELD_TABLE(TKLInvoiceItemData,
        KL_FIELD(invoiceitem_nr, KLAttr().InList().Key()),
        KL_FIELD(itemtext, KLAttr().InList()),
        KL_FIELD(itemdate, KLAttr().InList()),
        KL_FIELD(invoice_nr, KLAttr().InList()),
        KL_FIELD(itemunit_nr, KLAttr().InList()),
        KL_FIELD(projectitem_nr, KLAttr().InList()),
        KL_FIELD(catalogitem_nr, KLAttr().InList()),
        KL_FIELD(quantity, KLAttr().InList()),
        KL_FIELD(price, KLAttr().InList()),
        KL_FIELD(pricesum, KLAttr().InList()),
        KL_FIELD(total, KLAttr().InList()),
        KL_FIELD(vat, KLAttr().InList()),
        KL_FIELD(vatpercentage, KLAttr().InList()),
        KL_FIELD(orderpos, KLAttr().InList()),
        KL_FIELD(itemposnumber, KLAttr().InList()),
        KL_FIELD(itemtype, KLAttr().InList()),
        KL_FIELD(discountpercentage, KLAttr().InList()),
        KL_FIELD(discountprice, KLAttr().InList()),
        KL_FIELD(catalogitemnumber, KLAttr().InList()),
        KL_FIELD(itemcategory_nr, KLAttr().InList()),
        KL_FIELD(comment, KLAttr().InList()),
        KL_FIELD(daterange_project_nr),
        KL_FIELD(daterange_todo_nr),
        KL_FIELD(daterange_minutesneeded),
        KL_FIELD(daterange_subprojects),
        KL_FIELD(daterange_hidehours),
        KL_FIELD(daterange_from),
        KL_FIELD(daterange_till),
        KL_FIELD(daterange_priceperhour),
        KL_FIELD(downpaymentpercentage),
        KL_FIELD(downpaymentprice),
        KL_FIELD(partialpaymentinvoicenumber),
        KL_FIELD(datecreated, KLAttr().Column("date_created")),
        KL_FIELD(creator_nr),
        KL_FIELD(lastchange),
        KL_FIELD(canceled, KLAttr().Column("storniert")))
};

// The data an XRechnung e-invoice needs beyond the invoice row; each field name ends with the number of its business
// term (BT) in EN 16931. No table of its own: the invoice stores its JSON text (klrecordcodec.h) in
// `additionalfields`.
struct TKLERechnungData {
    QString invoice_number_BT1;
    TDateTime invoice_issue_date_BT2;
    int invoice_typecode_BT3 = 0;
    TDateTime invoice_date_BT7;
    TDateTime invoice_due_date_BT9;
    QString invoice_currencycode_BT5;
    QString tax_currencycode_BT6;
    QString project_number_BT11;
    QString project_name_BT11_0;
    QString contract_number_BT12;
    QString order_number_BT13;
    QString assignment_number_BT14;
    QString receipt_document_reference_BT15;
    QString delivery_receipt_number_BT16;
    QString buyer_accounting_reference_BT19;
    QString lot_number_BT17;
    QString object_id_BT18;
    TDateTime invoice_period_start_date_BT73;
    TDateTime invoice_period_end_date_BT74;
    QString buyer_reference_BT10;
    QString buyer_trading_name_BT45;
    QString global_id_BT46;
    QString buyer_legal_registration_id_BT47;
    QString buyer_electronic_address_BT49;
    QString buyer_contact_point_BT56;
    QString buyer_phone_number_BT57;
    QString buyer_contact_email_BT58;
    QString seller_registration_name_BT27;
    QString seller_trading_name_BT28;
    QString identifier_sellerBuyer_BT29;
    QString seller_company_id_BT30;
    QString seller_VAT_company_id_BT31;
    QString seller_id_BT32;
    QString seller_electronic_address_BT34;
    QString payment_account_id_BT84;
    QString payment_account_name_BT85;
    QString bic_BT86;
    TKLCurrency tax_exclusive_amount_BT109;
    TKLCurrency tax_inclusive_amount_BT112;
    TKLCurrency allowance_total_amount;
    TKLCurrency charge_total_amount;
    TKLCurrency prepaid_amount_BT113;
    TKLCurrency payable_rounding_amount_BT114;
    TKLCurrency payable_amount_BT115;
    QString vat_redemption_reason_text_BT120;
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLERechnungData,
        KL_FIELD(invoice_number_BT1),
        KL_FIELD(invoice_issue_date_BT2),
        KL_FIELD(invoice_typecode_BT3),
        KL_FIELD(invoice_date_BT7),
        KL_FIELD(invoice_due_date_BT9),
        KL_FIELD(invoice_currencycode_BT5),
        KL_FIELD(tax_currencycode_BT6),
        KL_FIELD(project_number_BT11),
        KL_FIELD(project_name_BT11_0),
        KL_FIELD(contract_number_BT12),
        KL_FIELD(order_number_BT13),
        KL_FIELD(assignment_number_BT14),
        KL_FIELD(receipt_document_reference_BT15),
        KL_FIELD(delivery_receipt_number_BT16),
        KL_FIELD(buyer_accounting_reference_BT19),
        KL_FIELD(lot_number_BT17),
        KL_FIELD(object_id_BT18),
        KL_FIELD(invoice_period_start_date_BT73),
        KL_FIELD(invoice_period_end_date_BT74),
        KL_FIELD(buyer_reference_BT10),
        KL_FIELD(buyer_trading_name_BT45),
        KL_FIELD(global_id_BT46),
        KL_FIELD(buyer_legal_registration_id_BT47),
        KL_FIELD(buyer_electronic_address_BT49),
        KL_FIELD(buyer_contact_point_BT56),
        KL_FIELD(buyer_phone_number_BT57),
        KL_FIELD(buyer_contact_email_BT58),
        KL_FIELD(seller_registration_name_BT27),
        KL_FIELD(seller_trading_name_BT28),
        KL_FIELD(identifier_sellerBuyer_BT29),
        KL_FIELD(seller_company_id_BT30),
        KL_FIELD(seller_VAT_company_id_BT31),
        KL_FIELD(seller_id_BT32),
        KL_FIELD(seller_electronic_address_BT34),
        KL_FIELD(payment_account_id_BT84),
        KL_FIELD(payment_account_name_BT85),
        KL_FIELD(bic_BT86),
        KL_FIELD(tax_exclusive_amount_BT109),
        KL_FIELD(tax_inclusive_amount_BT112),
        KL_FIELD(allowance_total_amount),
        KL_FIELD(charge_total_amount),
        KL_FIELD(prepaid_amount_BT113),
        KL_FIELD(payable_rounding_amount_BT114),
        KL_FIELD(payable_amount_BT115),
        KL_FIELD(vat_redemption_reason_text_BT120),
        KL_FIELD(_lastread))
};

// A quote or quote template with state, dates and ten user-defined fields. Table `quotes`.
struct TKLQuoteData {
    QString quote_nr;
    QString quotename;
    TDateTime quotedate;
    QString quotenumber;
    QString client_nr;
    QString project_nr;
    QString contact_nr;
    QString shipping_contact_nr;
    TKLCurrency total;
    TKLCurrency vat;
    QString comment;
    TKLCurrency totalbeforediscount;
    KL_RECORD_USERDEFINED10_MEMBERS
    QString paymentterms;
    QString deliveryterms;
    QString templatename;
    QString quotecomment;
    QString quotecommentbefore;
    QString textualaddress;
    int state = 0;
    int probability = 0;
    double discountpercentage = 0.0;
    double vatpercentage = 0.0;
    int currency_lcid = 0;
    bool isreadonly = false;
    double skontopercentage = 0.0;
    int skontodays = 0;
    bool istemplate = false;
    QString printcolumns;
    bool hasvat = false;
    int vatmode = 0;
    TDateTime date_reminder;
    TDateTime date_printed;
    TDateTime date_accepted;
    TDateTime date_declined;
    TDateTime date_scheduled_delivery;
    TDateTime date_tobedonefrom;
    TDateTime date_tobedonetill;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLQuoteData,
        KL_FIELD(quote_nr, KLAttr().InList().Key()),
        KL_FIELD(quotename, KLAttr().InList()),
        KL_FIELD(quotedate, KLAttr().InList()),
        KL_FIELD(quotenumber, KLAttr().InList()),
        KL_FIELD(client_nr, KLAttr().InList()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(contact_nr, KLAttr().InList()),
        KL_FIELD(shipping_contact_nr, KLAttr().InList()),
        KL_FIELD(total, KLAttr().InList()),
        KL_FIELD(vat, KLAttr().InList()),
        KL_FIELD(comment, KLAttr().InList()),
        KL_FIELD(totalbeforediscount, KLAttr().InList()),
        KL_RECORD_USERDEFINED10_FIELDS,
        KL_FIELD(paymentterms),
        KL_FIELD(deliveryterms),
        KL_FIELD(templatename),
        KL_FIELD(quotecomment),
        KL_FIELD(quotecommentbefore),
        KL_FIELD(textualaddress),
        KL_FIELD(state),
        KL_FIELD(probability),
        KL_FIELD(discountpercentage),
        KL_FIELD(vatpercentage),
        KL_FIELD(currency_lcid),
        KL_FIELD(isreadonly),
        KL_FIELD(skontopercentage),
        KL_FIELD(skontodays),
        KL_FIELD(istemplate),
        KL_FIELD(printcolumns),
        KL_FIELD(hasvat),
        KL_FIELD(vatmode),
        KL_FIELD(date_reminder, KLAttr().InList()),
        KL_FIELD(date_printed, KLAttr().InList()),
        KL_FIELD(date_accepted, KLAttr().InList()),
        KL_FIELD(date_declined, KLAttr().InList()),
        KL_FIELD(date_scheduled_delivery, KLAttr().InList()),
        KL_FIELD(date_tobedonefrom, KLAttr().InList()),
        KL_FIELD(date_tobedonetill, KLAttr().InList()),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

// A quote line. Table `quoteitems`.
struct TKLQuoteItemData {
    QString quoteitem_nr;
    QString itemtext;
    TDateTime itemdate;
    QString quote_nr;
    QString itemunit_nr;
    QString catalogitem_nr;
    double quantity = 0.0;
    TKLCurrency price;
    TKLCurrency total;
    TKLCurrency vat;
    double vatpercentage = 0.0;
    int orderpos = 0;
    int itemtype = 0;
    double discountpercentage = 0.0;
    TKLCurrency discountprice;
    int catalogitemnumber = 0;
    QString itemcategory_nr;
    bool isproject = false;
    QString comment;
    QString itemposnumber;
    TDateTime datecreated;
    QString creator_nr;
    TDateTime lastchange;
    TDateTime canceled;

    KL_FIELD_TABLE(TKLQuoteItemData,
        KL_FIELD(quoteitem_nr, KLAttr().InList().Key()),
        KL_FIELD(itemtext, KLAttr().InList()),
        KL_FIELD(itemdate, KLAttr().InList()),
        KL_FIELD(quote_nr, KLAttr().InList()),
        KL_FIELD(itemunit_nr, KLAttr().InList()),
        KL_FIELD(catalogitem_nr, KLAttr().InList()),
        KL_FIELD(quantity, KLAttr().InList()),
        KL_FIELD(price, KLAttr().InList()),
        KL_FIELD(total, KLAttr().InList()),
        KL_FIELD(vat, KLAttr().InList()),
        KL_FIELD(vatpercentage, KLAttr().InList()),
        KL_FIELD(orderpos, KLAttr().InList()),
        KL_FIELD(itemtype, KLAttr().InList()),
        KL_FIELD(discountpercentage, KLAttr().InList()),
        KL_FIELD(discountprice, KLAttr().InList()),
        KL_FIELD(catalogitemnumber, KLAttr().InList()),
        KL_FIELD(itemcategory_nr, KLAttr().InList()),
        KL_FIELD(isproject, KLAttr().InList()),
        KL_FIELD(comment, KLAttr().InList()),
        KL_FIELD(itemposnumber),
        KL_FIELD(datecreated, KLAttr().Column("date_created")),
        KL_FIELD(creator_nr),
        KL_FIELD(lastchange),
        KL_FIELD(canceled, KLAttr().Column("storniert")))
};

// A payment reminder of an invoice with fee and level. Table `invoicereminders`.
struct TKLInvoiceReminderData {
    QString invoicereminder_nr;
    QString invoice_nr;
    TKLCurrency reminderfee;
    QString comment;
    QString templatename;
    int reminderlevel = 0;
    int currency_lcid = 0;
    TDateTime date_due;
    TDateTime date_sent;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLInvoiceReminderData,
        KL_FIELD(invoicereminder_nr, KLAttr().InList().Key()),
        KL_FIELD(invoice_nr, KLAttr().InList()),
        KL_FIELD(reminderfee, KLAttr().InList()),
        KL_FIELD(comment),
        KL_FIELD(templatename),
        KL_FIELD(reminderlevel),
        KL_FIELD(currency_lcid),
        KL_FIELD(date_due, KLAttr().InList()),
        KL_FIELD(date_sent, KLAttr().InList()),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

} // namespace kl
