#pragma once
// The records of clients, contacts and users (klrecords_common.h says what all
// records share). The user's login name travels in the column `shortcut`.

#include "klrecords_common.h"

#include <QString>

namespace kl {

// A client (customer) with billing defaults for its projects, payment data, CTI switches and ten user-defined
// fields. Table `clients`.
struct TKLClientData {
    QString client_nr;
    QString clientname;
    QString vatid;
    QString info;
    QString clientreference;
    int clientid = 0;
    bool active = false;
    int relationstate = 0;
    QString relationcomment;
    TDateTime relationstatedate;
    TKLCurrency priceperbillingunit;
    int billingunit = 0;
    bool hasvat = false;
    QString keywords;
    int securitylevel = 0;
    QString paymentterms;
    QString iban;
    QString bic;
    QString leitwegid;
    QString creditorid;
    double discountpercentage = 0.0;
    int color = 0;
    int currency_lcid = 0;
    QString maincontact_nr;
    KL_RECORD_USERDEFINED10_MEMBERS
    QString created_workgroup_nr;
    QString pricetable_id_nr;
    bool cti_incoming_active = false;
    bool cti_outgoing_active = false;
    QString cti_incoming_project_nr;
    QString cti_outgoing_project_nr;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;
    TDateTime _lastwrite;

    KL_FIELD_TABLE(TKLClientData,
        KL_FIELD(client_nr, KLAttr().InList().Key()),
        KL_FIELD(clientname, KLAttr().InList()),
        KL_FIELD(vatid),
        KL_FIELD(info),
        KL_FIELD(clientreference, KLAttr().InList()),
        KL_FIELD(clientid, KLAttr().InList()),
        KL_FIELD(active, KLAttr().InList()),
        KL_FIELD(relationstate),
        KL_FIELD(relationcomment),
        KL_FIELD(relationstatedate),
        KL_FIELD(priceperbillingunit),
        KL_FIELD(billingunit),
        KL_FIELD(hasvat),
        KL_FIELD(keywords),
        KL_FIELD(securitylevel),
        KL_FIELD(paymentterms),
        KL_FIELD(iban),
        KL_FIELD(bic),
        KL_FIELD(leitwegid),
        KL_FIELD(creditorid),
        KL_FIELD(discountpercentage, KLAttr().InList()),
        KL_FIELD(color),
        KL_FIELD(currency_lcid),
        KL_FIELD(maincontact_nr),
        KL_RECORD_USERDEFINED10_FIELDS,
        KL_FIELD(created_workgroup_nr),
        KL_FIELD(pricetable_id_nr),
        KL_FIELD(cti_incoming_active),
        KL_FIELD(cti_outgoing_active),
        KL_FIELD(cti_incoming_project_nr),
        KL_FIELD(cti_outgoing_project_nr),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread),
        KL_FIELD(_lastwrite))
};

// A contact person or address of a client. Table `contacts`.
struct TKLContactData {
    QString contact_nr;
    QString client_nr;
    QString name;
    QString firstname;
    QString description;
    int contacttype = 0;
    QString phone1;
    QString phone2;
    QString fax;
    QString mobile;
    QString email1;
    QString email2;
    QString address1;
    QString address2;
    QString zip;
    QString city;
    QString country;
    QString state;
    QString website;
    int salutation = 0;
    QString title;
    bool active = false;
    bool imported = false;
    QString comment;
    QString textualaddress;
    QString clientnameaddress;
    KL_RECORD_USERDEFINED10_MEMBERS
    TDateTime birthday;
    bool CTI_Active = false;
    bool send_card_birthday = false;
    bool send_gift_christmas = false;
    bool send_card_christmas = false;
    QString cti_phone;
    QString salutation_individual;
    QString vatid;
    KL_RECORD_STAMP_MEMBERS

    KL_FIELD_TABLE(TKLContactData,
        KL_FIELD(contact_nr, KLAttr().InList().Key()),
        KL_FIELD(client_nr, KLAttr().InList()),
        KL_FIELD(name, KLAttr().InList()),
        KL_FIELD(firstname, KLAttr().InList()),
        KL_FIELD(description, KLAttr().InList()),
        KL_FIELD(contacttype, KLAttr().InList()),
        KL_FIELD(phone1),
        KL_FIELD(phone2),
        KL_FIELD(fax),
        KL_FIELD(mobile),
        KL_FIELD(email1),
        KL_FIELD(email2),
        KL_FIELD(address1),
        KL_FIELD(address2),
        KL_FIELD(zip),
        KL_FIELD(city),
        KL_FIELD(country),
        KL_FIELD(state),
        KL_FIELD(website),
        KL_FIELD(salutation),
        KL_FIELD(title),
        KL_FIELD(active),
        KL_FIELD(imported),
        KL_FIELD(comment),
        KL_FIELD(textualaddress),
        KL_FIELD(clientnameaddress),
        KL_RECORD_USERDEFINED10_FIELDS,
        KL_FIELD(birthday),
        KL_FIELD(CTI_Active),
        KL_FIELD(send_card_birthday),
        KL_FIELD(send_gift_christmas),
        KL_FIELD(send_card_christmas),
        KL_FIELD(cti_phone),
        KL_FIELD(salutation_individual),
        KL_FIELD(vatid),
        KL_RECORD_STAMP_FIELDS)
};

// A user (employee) of the system with login, billing and working-time data. Table `users`.
struct TKLUserData {
    QString user_nr;
    QString loginname;
    QString firstname;
    QString lastname;
    int persnr = 0;
    QString nickname;
    QString title;
    QString email;
    QString costcenter;
    bool changepwonlogin = false;
    bool active = false;
    bool isadmin = false;
    bool isloggedin = false;
    int securitylevel = 0;
    TKLCurrency priceperbillingunitinternal;
    TKLCurrency priceperbillingunit;
    int billingunit = 0;
    TDateTime lastlogin;
    TDateTime lastlogout;
    QString logincomputer;
    QString cardnumber;
    QString lastactiveproject_nr;
    QString lastactivetodo_nr;
    int loginmode = 0;
    int accessmode = 0;
    QString sendemailreportsto;
    QString password;
    QString applicationversion;
    bool hascti = false;
    bool hasoutlook = false;
    bool hasreporting = false;
    double hoursday = 0.0;
    double hoursdayplan = 0.0;
    int daysweek = 0;
    bool klapienabled = false;
    QString mainworkgroup_nr;
    QString pricegroup_nr;
    QString activity_nr;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLUserData,
        KL_FIELD(user_nr, KLAttr().InList().Key()),
        KL_FIELD(loginname, KLAttr().Column("shortcut").InList()),
        KL_FIELD(firstname, KLAttr().InList()),
        KL_FIELD(lastname, KLAttr().InList()),
        KL_FIELD(persnr, KLAttr().InList()),
        KL_FIELD(nickname),
        KL_FIELD(title),
        KL_FIELD(email),
        KL_FIELD(costcenter),
        KL_FIELD(changepwonlogin),
        KL_FIELD(active),
        KL_FIELD(isadmin, KLAttr().Column("admin").InList()),
        KL_FIELD(isloggedin),
        KL_FIELD(securitylevel),
        KL_FIELD(priceperbillingunitinternal),
        KL_FIELD(priceperbillingunit),
        KL_FIELD(billingunit),
        KL_FIELD(lastlogin),
        KL_FIELD(lastlogout),
        KL_FIELD(logincomputer),
        KL_FIELD(cardnumber),
        KL_FIELD(lastactiveproject_nr),
        KL_FIELD(lastactivetodo_nr),
        KL_FIELD(loginmode),
        KL_FIELD(accessmode),
        KL_FIELD(sendemailreportsto),
        KL_FIELD(password),
        KL_FIELD(applicationversion),
        KL_FIELD(hascti),
        KL_FIELD(hasoutlook),
        KL_FIELD(hasreporting),
        KL_FIELD(hoursday),
        KL_FIELD(hoursdayplan),
        KL_FIELD(daysweek),
        KL_FIELD(klapienabled),
        KL_FIELD(mainworkgroup_nr),
        KL_FIELD(pricegroup_nr),
        KL_FIELD(activity_nr),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

} // namespace kl
