#pragma once
// The records of notes, reminders, history entries, workgroups and their
// members, price tables, rights-group memberships, documents and their links,
// catalog items and project items (klrecords_common.h says what all records
// share). A document keeps its file bytes in `filecontent` as Code64 text.

#include "klrecords_common.h"

#include <QString>

namespace kl {

// A note attached to a client, project or task. Table `notes`.
struct TKLNoteData {
    QString note_nr;
    QString client_nr;
    QString project_nr;
    QString subject;
    QString contactname;
    QString Text;
    QString todo_nr;
    QString notecategory_nr;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLNoteData,
        KL_FIELD(note_nr, KLAttr().InList().Key()),
        KL_FIELD(client_nr, KLAttr().InList()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(subject, KLAttr().InList()),
        KL_FIELD(contactname, KLAttr().InList()),
        KL_FIELD(Text),
        KL_FIELD(todo_nr, KLAttr().InList()),
        KL_FIELD(notecategory_nr, KLAttr().InList()),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

// A reminder attached to any object by table name and key. Table `reminders`.
struct TKLReminderData {
    QString reminder_nr;
    QString tablename;
    QString user_nr;
    QString object_nr;
    QString objecttext;
    int state = 0;
    int priority = 0;
    int datemode = 0;
    int Action = 0;
    QString comment;
    TDateTime date_due;
    TDateTime leadtime;
    TDateTime date_last_reminded;
    TDateTime date_done;
    TDateTime date_remind_again;
    QString actionparams;
    QString repeatparams;
    int id = 0;
    TDateTime datecreated;
    QString creator_nr;
    TDateTime lastchange;
    TDateTime canceled;
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLReminderData,
        KL_FIELD(reminder_nr, KLAttr().InList().Key()),
        KL_FIELD(tablename, KLAttr().InList()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(object_nr, KLAttr().InList()),
        KL_FIELD(objecttext, KLAttr().InList()),
        KL_FIELD(state, KLAttr().InList()),
        KL_FIELD(priority, KLAttr().InList()),
        KL_FIELD(datemode, KLAttr().InList()),
        KL_FIELD(Action, KLAttr().InList()),
        KL_FIELD(comment),
        KL_FIELD(date_due),
        KL_FIELD(leadtime),
        KL_FIELD(date_last_reminded),
        KL_FIELD(date_done),
        KL_FIELD(date_remind_again),
        KL_FIELD(actionparams),
        KL_FIELD(repeatparams),
        KL_FIELD(id),
        KL_FIELD(datecreated, KLAttr().Column("date_created")),
        KL_FIELD(creator_nr),
        KL_FIELD(lastchange),
        KL_FIELD(canceled, KLAttr().Column("storniert")),
        KL_FIELD(_lastread))
};

// A history entry of a project and user. Table `history`.
struct TKLHistoryData {
    QString history_nr;
    QString project_nr;
    QString user_nr;
    QString text;
    TDateTime itemdate;
    QString location;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLHistoryData,
        KL_FIELD(history_nr, KLAttr().InList().Key()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(text, KLAttr().InList()),
        KL_FIELD(itemdate, KLAttr().InList()),
        KL_FIELD(location),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

// A workgroup with its persons in charge. Table `workgroups`.
struct TKLWorkgroupData {
    QString workgroup_nr;
    QString groupname;
    QString description;
    bool isDefault = false;
    int icon = 0;
    QString costcenter;
    QString shortcut;
    QString incharge_nr;
    QString secondincharge_nr;
    bool secondinchargeactive = false;
    TDateTime date_secondinchargeactive_from;
    TDateTime date_secondinchargeactive_till;
    KL_RECORD_STAMP_MEMBERS

    KL_FIELD_TABLE(TKLWorkgroupData,
        KL_FIELD(workgroup_nr, KLAttr().InList().Key()),
        KL_FIELD(groupname, KLAttr().InList()),
        KL_FIELD(description, KLAttr().InList()),
        KL_FIELD(isDefault),
        KL_FIELD(icon),
        KL_FIELD(costcenter),
        KL_FIELD(shortcut),
        KL_FIELD(incharge_nr),
        KL_FIELD(secondincharge_nr),
        KL_FIELD(secondinchargeactive),
        KL_FIELD(date_secondinchargeactive_from),
        KL_FIELD(date_secondinchargeactive_till),
        KL_RECORD_STAMP_FIELDS)
};

// Membership of a user in a workgroup. Table `workgroupusers`.
struct TKLWorkgroupUserData {
    QString workgroupuser_nr;
    QString user_nr;
    QString workgroup_nr;
    bool IsMainWorkgroup = false;
    TDateTime lastchange;
    TDateTime canceled;

    KL_FIELD_TABLE(TKLWorkgroupUserData,
        KL_FIELD(workgroupuser_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(workgroup_nr, KLAttr().InList()),
        KL_FIELD(IsMainWorkgroup),
        KL_FIELD(lastchange),
        KL_FIELD(canceled, KLAttr().Column("storniert")))
};

// A price table header (the price engine, pricetables.h, reads the tables). Table `pricetables`.
struct TKLPricetableData {
    QString pricetable_nr;
    QString pricetable_id_nr;
    QString pricetablename;
    bool active = false;
    bool dayfactorsactive = false;
    QString comment;
    int currency_lcid = 0;
    double discountpercentage = 0.0;
    TDateTime date_valid_from;
    TDateTime date_valid_to;
    QString workgroup_nr;
    KL_RECORD_STAMP_MEMBERS

    KL_FIELD_TABLE(TKLPricetableData,
        KL_FIELD(pricetable_nr, KLAttr().InList().Key()),
        KL_FIELD(pricetable_id_nr, KLAttr().InList()),
        KL_FIELD(pricetablename, KLAttr().InList()),
        KL_FIELD(active, KLAttr().InList()),
        KL_FIELD(dayfactorsactive),
        KL_FIELD(comment),
        KL_FIELD(currency_lcid),
        KL_FIELD(discountpercentage),
        KL_FIELD(date_valid_from),
        KL_FIELD(date_valid_to),
        KL_FIELD(workgroup_nr),
        KL_RECORD_STAMP_FIELDS)
};

// Membership of a user in a rights group. Table `userusergroups`.
struct TKLUserusergroupData {
    QString userusergroup_nr;
    QString user_nr;
    QString usergroup_nr;
    TDateTime lastchange;
    TDateTime canceled;

    KL_FIELD_TABLE(TKLUserusergroupData,
        KL_FIELD(userusergroup_nr, KLAttr().InList().Key()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(usergroup_nr, KLAttr().InList()),
        KL_FIELD(lastchange),
        KL_FIELD(canceled, KLAttr().Column("storniert")))
};

// A stored document; `filecontent` holds the file bytes. Table `documents`.
struct TKLDocumentData {
    QString document_nr;
    QString title;
    QString filename;
    TDateTime filedate;
    int filesize = 0;
    int documentnumber = 0;
    QString documentfolder_nr;
    int state = 0;
    int securitylevel = 0;
    int documenttype = 0;
    QString filecontent;
    QString comment;
    QString version;
    QString keywords;
    QString parameter;
    QString password;
    QString checkedoutby_nr;
    TDateTime checkedoutdate;
    bool projectglobal = false;
    bool ShowInTimepanel = false;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLDocumentData,
        KL_FIELD(document_nr, KLAttr().InList().Key()),
        KL_FIELD(title, KLAttr().InList()),
        KL_FIELD(filename, KLAttr().InList()),
        KL_FIELD(filedate, KLAttr().InList()),
        KL_FIELD(filesize, KLAttr().InList()),
        KL_FIELD(documentnumber, KLAttr().InList()),
        KL_FIELD(documentfolder_nr, KLAttr().InList()),
        KL_FIELD(state, KLAttr().InList()),
        KL_FIELD(securitylevel, KLAttr().InList()),
        KL_FIELD(documenttype, KLAttr().Column("type").InList()),
        KL_FIELD(filecontent),
        KL_FIELD(comment),
        KL_FIELD(version),
        KL_FIELD(keywords),
        KL_FIELD(parameter),
        KL_FIELD(password),
        KL_FIELD(checkedoutby_nr),
        KL_FIELD(checkedoutdate),
        KL_FIELD(projectglobal),
        KL_FIELD(ShowInTimepanel),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

// Link of a document to a project, client or task. Table `documentprojects`.
struct TKLDocumentProjectData {
    QString documentproject_nr;
    QString document_nr;
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString todo_nr;
    TDateTime datecreated;
    QString creator_nr;
    TDateTime lastchange;
    TDateTime canceled;

    KL_FIELD_TABLE(TKLDocumentProjectData,
        KL_FIELD(documentproject_nr, KLAttr().InList().Key()),
        KL_FIELD(document_nr, KLAttr().InList()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(parent_project_nr, KLAttr().InList()),
        KL_FIELD(client_nr, KLAttr().InList()),
        KL_FIELD(todo_nr, KLAttr().InList()),
        KL_FIELD(datecreated, KLAttr().Column("date_created")),
        KL_FIELD(creator_nr),
        KL_FIELD(lastchange),
        KL_FIELD(canceled, KLAttr().Column("storniert")))
};

// A catalog item (service or material) with prices. Table `catalogitems`.
struct TKLCatalogitemData {
    QString catalogitem_nr;
    QString itemname;
    int itemnumber = 0;
    QString itemunit_nr;
    QString itemcategory_nr;
    double vatpercentage = 0.0;
    double quantity = 0.0;
    TKLCurrency price_payable;
    TKLCurrency price_accountable;
    QString comment;
    int currency_lcid = 0;
    bool accountable = false;
    bool active = false;
    KL_RECORD_USERDEFINED5_MEMBERS
    TDateTime datecreated;
    QString creator_nr;
    TDateTime lastchange;
    QString lastchangeby_nr;
    TDateTime canceled;

    KL_FIELD_TABLE(TKLCatalogitemData,
        KL_FIELD(catalogitem_nr, KLAttr().InList().Key()),
        KL_FIELD(itemname, KLAttr().InList()),
        KL_FIELD(itemnumber, KLAttr().InList()),
        KL_FIELD(itemunit_nr, KLAttr().InList()),
        KL_FIELD(itemcategory_nr, KLAttr().InList()),
        KL_FIELD(vatpercentage, KLAttr().InList()),
        KL_FIELD(quantity, KLAttr().InList()),
        KL_FIELD(price_payable, KLAttr().InList()),
        KL_FIELD(price_accountable, KLAttr().InList()),
        KL_FIELD(comment, KLAttr().InList()),
        KL_FIELD(currency_lcid),
        KL_FIELD(accountable),
        KL_FIELD(active),
        KL_RECORD_USERDEFINED5_FIELDS,
        KL_FIELD(datecreated, KLAttr().Column("date_created")),
        KL_FIELD(creator_nr),
        KL_FIELD(lastchange),
        KL_FIELD(lastchangeby_nr),
        KL_FIELD(canceled, KLAttr().Column("storniert")))
};

// A service or material item booked on a project. Table `projectitems`.
struct TKLProjectItemData {
    QString projectitem_nr;
    QString projectitemname;
    TDateTime itemdate;
    QString project_nr;
    QString user_nr;
    QString catalogitem_nr;
    QString itemunit_nr;
    QString itemcategory_nr;
    bool accountable = false;
    double quantity = 0.0;
    TKLCurrency price_accountable;
    TKLCurrency price_payable;
    QString location;
    QString comment;
    TDateTime date_accounted;
    TDateTime daterange_from;
    TDateTime daterange_till;
    int daterange_minutesneeded = 0;
    bool daterange_subprojects = false;
    double vatpercentage = 0.0;
    int currency_lcid = 0;
    TKLCurrency daterange_priceperhour;
    TKLCurrency daterange_priceperhour_intern;
    QString bookingarchive_nr;
    KL_RECORD_USERDEFINED5_MEMBERS
    KL_RECORD_STAMP_MEMBERS

    KL_FIELD_TABLE(TKLProjectItemData,
        KL_FIELD(projectitem_nr, KLAttr().InList().Key()),
        KL_FIELD(projectitemname, KLAttr().InList()),
        KL_FIELD(itemdate, KLAttr().InList()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(catalogitem_nr, KLAttr().InList()),
        KL_FIELD(itemunit_nr, KLAttr().InList()),
        KL_FIELD(itemcategory_nr, KLAttr().InList()),
        KL_FIELD(accountable, KLAttr().InList()),
        KL_FIELD(quantity, KLAttr().InList()),
        KL_FIELD(price_accountable, KLAttr().InList()),
        KL_FIELD(price_payable, KLAttr().InList()),
        KL_FIELD(location),
        KL_FIELD(comment),
        KL_FIELD(date_accounted),
        KL_FIELD(daterange_from),
        KL_FIELD(daterange_till),
        KL_FIELD(daterange_minutesneeded),
        KL_FIELD(daterange_subprojects),
        KL_FIELD(vatpercentage),
        KL_FIELD(currency_lcid),
        KL_FIELD(daterange_priceperhour),
        KL_FIELD(daterange_priceperhour_intern),
        KL_FIELD(bookingarchive_nr),
        KL_RECORD_USERDEFINED5_FIELDS,
        KL_RECORD_STAMP_FIELDS)
};

} // namespace kl
