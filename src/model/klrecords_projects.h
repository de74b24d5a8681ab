#pragma once
// The records of projects, time entries and tasks (klrecords_common.h says what
// all records share). Several project and task fields travel in columns of
// other names; the field tables say which. The time-entry record has no
// creation stamp and spells its change user `LastChangeBy_Nr`.

#include "klrecords_common.h"

#include <QString>

namespace kl {

// A project or subproject with its tree position, persons in charge, schedule, state, accounting and billing
// settings, notification settings and ten user-defined fields. Table `projects`.
struct TKLProjectData {
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString projectname;
    QString projecttype_nr;
    QString projectnumber;
    QString description;
    QString incharge_nr;
    TDateTime datebegin;
    TDateTime dateend;
    TDateTime datestarted;
    TDateTime datefinished;
    int state = 0;
    int priority = 0;
    int progress = 0;
    int minutesneeded = 0;
    int minutesestimated = 0;
    int progressmode = 0;
    int progressquery = 0;
    bool hastimeaccount = false;
    bool teamproject = false;
    bool isinterrupt = false;
    int accountmode = 0;
    int roundmode = 0;
    int fulltimestampmode = 0;
    int fulltimestampthreshold = 0;
    int getpricefrom = 0;
    TKLCurrency priceperbillingunit;
    TKLCurrency flatrateprice;
    int billingunit = 0;
    int subprojectorder = 0;
    bool submenu = false;
    QString secondincharge_nr;
    KL_RECORD_USERDEFINED10_MEMBERS
    QString maincontact_nr;
    int addhistorymode = 0;
    int addtimestampmode = 0;
    QString addhistorytext;
    QString addtimestamptext;
    int escalationstate = 0;
    QString escalationstate_comment;
    bool tasksonly = false;
    bool blinking = false;
    bool noidlepause = false;
    int color = 0;
    bool NotifyOnProgress = false;
    bool NotifyOnStateChange = false;
    bool NotifyOnQuickReport = false;
    int NotifyOnProgressValue = 0;
    QString NotifyOnProgressRecepients;
    QString NotifyOnStateChangeRecepients;
    QString NotifyOnQuickReportRecepients;
    QString NotifyOnProgressText;
    QString NotifyOnQuickReportText;
    QString NotifyOnStateChangeText;
    int securitylevel = 0;
    TDateTime archived;
    QString cti_phonenumber;
    QString created_workgroup_nr;
    QString pricetable_id_nr;
    KL_RECORD_STAMP_MEMBERS
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLProjectData,
        KL_FIELD(project_nr, KLAttr().InList().Key()),
        KL_FIELD(parent_project_nr, KLAttr().InList()),
        KL_FIELD(client_nr, KLAttr().InList()),
        KL_FIELD(projectname, KLAttr().InList()),
        KL_FIELD(projecttype_nr, KLAttr().InList()),
        KL_FIELD(projectnumber, KLAttr().InList()),
        KL_FIELD(description, KLAttr().Column("comment")),
        KL_FIELD(incharge_nr, KLAttr().Column("user_nr").InList()),
        KL_FIELD(datebegin, KLAttr().Column("startdate").InList()),
        KL_FIELD(dateend, KLAttr().Column("enddate").InList()),
        KL_FIELD(datestarted),
        KL_FIELD(datefinished),
        KL_FIELD(state, KLAttr().InList()),
        KL_FIELD(priority),
        KL_FIELD(progress, KLAttr().InList()),
        KL_FIELD(minutesneeded, KLAttr().InList()),
        KL_FIELD(minutesestimated, KLAttr().InList()),
        KL_FIELD(progressmode),
        KL_FIELD(progressquery),
        KL_FIELD(hastimeaccount, KLAttr().Column("timeaccount").InList()),
        KL_FIELD(teamproject),
        KL_FIELD(isinterrupt),
        KL_FIELD(accountmode, KLAttr().InList()),
        KL_FIELD(roundmode),
        KL_FIELD(fulltimestampmode),
        KL_FIELD(fulltimestampthreshold),
        KL_FIELD(getpricefrom),
        KL_FIELD(priceperbillingunit),
        KL_FIELD(flatrateprice),
        KL_FIELD(billingunit),
        KL_FIELD(subprojectorder, KLAttr().InList()),
        KL_FIELD(submenu, KLAttr().InList()),
        KL_FIELD(secondincharge_nr),
        KL_RECORD_USERDEFINED10_FIELDS,
        KL_FIELD(maincontact_nr),
        KL_FIELD(addhistorymode),
        KL_FIELD(addtimestampmode),
        KL_FIELD(addhistorytext),
        KL_FIELD(addtimestamptext),
        KL_FIELD(escalationstate),
        KL_FIELD(escalationstate_comment),
        KL_FIELD(tasksonly),
        KL_FIELD(blinking),
        KL_FIELD(noidlepause),
        KL_FIELD(color),
        KL_FIELD(NotifyOnProgress),
        KL_FIELD(NotifyOnStateChange),
        KL_FIELD(NotifyOnQuickReport),
        KL_FIELD(NotifyOnProgressValue),
        KL_FIELD(NotifyOnProgressRecepients),
        KL_FIELD(NotifyOnStateChangeRecepients),
        KL_FIELD(NotifyOnQuickReportRecepients),
        KL_FIELD(NotifyOnProgressText),
        KL_FIELD(NotifyOnQuickReportText),
        KL_FIELD(NotifyOnStateChangeText),
        KL_FIELD(securitylevel),
        KL_FIELD(archived),
        KL_FIELD(cti_phonenumber),
        KL_FIELD(created_workgroup_nr),
        KL_FIELD(pricetable_id_nr),
        KL_RECORD_STAMP_FIELDS,
        KL_FIELD(_lastread))
};

// A time entry (booking of time on a project and task) with its times, minutes, location data, booking-archive
// prices and references. Table `times`.
struct TKLTimestampData {
    QString times_nr;
    TDateTime itemdate;
    TDateTime FromTime;
    TDateTime TillTime;
    int minutesneeded = 0;
    int minutespause = 0;
    int state = 0;
    bool manualentry = false;
    QString comment;
    QString project_nr;
    QString user_nr;
    QString todo_nr;
    TDateTime TillTimeBeforeRounding;
    int fulltimestampmode = 0;
    QString projectitem_nr;
    QString invoiceitem_nr;
    TDateTime pausedsince;
    int timezonebias = 0;
    QString timezonename;
    QString location;
    double GPS_longitude_start = 0.0;
    double GPS_latitude_start = 0.0;
    double GPS_longitude_stop = 0.0;
    double GPS_latitude_stop = 0.0;
    QString ctilog_nr;
    QString bookingarchive_nr;
    TKLCurrency ba_priceperunit_extern;
    TKLCurrency ba_priceperunit_intern;
    TKLCurrency ba_totalprice_extern;
    TKLCurrency ba_totalprice_intern;
    int ba_billingunit_extern = 0;
    int ba_currency_lcid_extern = 0;
    QString pricegroup_nr;
    QString activity_nr;
    QString workarea_nr;
    QString workprocess_nr;
    QString ticketnumber;
    QString creator_nr;
    TDateTime lastchange;
    QString LastChangeBy_Nr;
    TDateTime canceled;
    QString canceledby_nr;
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLTimestampData,
        KL_FIELD(times_nr, KLAttr().InList().Key()),
        KL_FIELD(itemdate, KLAttr().InList()),
        KL_FIELD(FromTime, KLAttr().InList()),
        KL_FIELD(TillTime, KLAttr().InList()),
        KL_FIELD(minutesneeded, KLAttr().InList()),
        KL_FIELD(minutespause, KLAttr().InList()),
        KL_FIELD(state, KLAttr().InList()),
        KL_FIELD(manualentry, KLAttr().InList()),
        KL_FIELD(comment, KLAttr().InList()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(todo_nr, KLAttr().InList()),
        KL_FIELD(TillTimeBeforeRounding),
        KL_FIELD(fulltimestampmode),
        KL_FIELD(projectitem_nr),
        KL_FIELD(invoiceitem_nr),
        KL_FIELD(pausedsince),
        KL_FIELD(timezonebias),
        KL_FIELD(timezonename),
        KL_FIELD(location),
        KL_FIELD(GPS_longitude_start),
        KL_FIELD(GPS_latitude_start),
        KL_FIELD(GPS_longitude_stop),
        KL_FIELD(GPS_latitude_stop),
        KL_FIELD(ctilog_nr),
        KL_FIELD(bookingarchive_nr),
        KL_FIELD(ba_priceperunit_extern),
        KL_FIELD(ba_priceperunit_intern),
        KL_FIELD(ba_totalprice_extern),
        KL_FIELD(ba_totalprice_intern),
        KL_FIELD(ba_billingunit_extern),
        KL_FIELD(ba_currency_lcid_extern),
        KL_FIELD(pricegroup_nr),
        KL_FIELD(activity_nr),
        KL_FIELD(workarea_nr),
        KL_FIELD(workprocess_nr),
        KL_FIELD(ticketnumber),
        KL_FIELD(creator_nr),
        KL_FIELD(lastchange),
        KL_FIELD(LastChangeBy_Nr),
        KL_FIELD(canceled, KLAttr().Column("storniert")),
        KL_FIELD(canceledby_nr, KLAttr().Column("storniertvon_nr")),
        KL_FIELD(_lastread))
};

// A task (to-do) with subject, text, dates, state, assignee and five user-defined fields. Table `todo`.
struct TKLTaskData {
    QString todo_nr;
    QString project_nr;
    QString user_nr;
    int priority = 0;
    QString subject;
    int todonumber = 0;
    int progress = 0;
    int taskstate = 0;
    QString text;
    TDateTime datestart;
    TDateTime datedue;
    TDateTime datedone;
    TDateTime dateread;
    int MinutesEstimated = 0;
    int MinutesNeeded = 0;
    bool istemplate = false;
    QString todocategory_nr;
    QString todogroup_nr;
    QString taskstatecomment;
    QString dependsontodo_nr;
    QString catalogitem_nr;
    int textformat = 0;
    int notecount = 0;
    int attachmentcount = 0;
    KL_RECORD_USERDEFINED5_MEMBERS
    TDateTime datecreated;
    QString creator_nr;
    QString incharge_nr;
    TDateTime lastchange;
    QString lastchangeby_nr;
    TDateTime canceled;
    QString canceledby_nr;
    TDateTime _lastread;

    KL_FIELD_TABLE(TKLTaskData,
        KL_FIELD(todo_nr, KLAttr().InList().Key()),
        KL_FIELD(project_nr, KLAttr().InList()),
        KL_FIELD(user_nr, KLAttr().InList()),
        KL_FIELD(priority, KLAttr().InList()),
        KL_FIELD(subject, KLAttr().Column("text").InList()),
        KL_FIELD(todonumber, KLAttr().InList()),
        KL_FIELD(progress, KLAttr().InList()),
        KL_FIELD(taskstate, KLAttr().InList()),
        KL_FIELD(text, KLAttr().Column("comment")),
        KL_FIELD(datestart, KLAttr().Column("ToBeDoneFrom")),
        KL_FIELD(datedue, KLAttr().Column("ToBeDoneTill")),
        KL_FIELD(datedone, KLAttr().Column("DoneDate")),
        KL_FIELD(dateread, KLAttr().Column("ReadDate")),
        KL_FIELD(MinutesEstimated),
        KL_FIELD(MinutesNeeded),
        KL_FIELD(istemplate),
        KL_FIELD(todocategory_nr),
        KL_FIELD(todogroup_nr),
        KL_FIELD(taskstatecomment),
        KL_FIELD(dependsontodo_nr),
        KL_FIELD(catalogitem_nr),
        KL_FIELD(textformat),
        KL_FIELD(notecount),
        KL_FIELD(attachmentcount),
        KL_RECORD_USERDEFINED5_FIELDS,
        KL_FIELD(datecreated, KLAttr().Column("date_created")),
        KL_FIELD(creator_nr),
        KL_FIELD(incharge_nr),
        KL_FIELD(lastchange),
        KL_FIELD(lastchangeby_nr),
        KL_FIELD(canceled, KLAttr().Column("storniert")),
        KL_FIELD(canceledby_nr, KLAttr().Column("storniertvon_nr")),
        KL_FIELD(_lastread))
};

} // namespace kl
