#pragma once
// Small write procedures of the client, note and user trees and dialogs: field
// setters of clients, notes, users and project assignments, a new user with
// his work group and rights group, deactivating a user, the user's stamp card
// number with the card registry, and two lookups (the holders of a card
// number, the end of a user's entries on a day).
//
// Every key passes the GUID test before it reaches a statement; an absent row
// key or a text that is no GUID key gives false (or the empty result) without
// any statement. A key value that is left empty is stored as the none key.
// Statements run on the main connection; a failed statement shows the
// "Datenbankfehler" box and gives false. `owner` is the owner form of the
// messages (none in headless code).

#include "kl_datetime.h"

#include <QString>

namespace kl {

// ---- field setters: one statement by key, stamping LastChange; true when it ran

bool SetUserProjectPricegroup(const QString &userprojectNr, const QString &pricegroupNr);
bool SetClientName(const QString &clientNr, const QString &clientname);
bool SetClientMainContact(const QString &clientNr, const QString &contactNr);
bool SetClientCreatedWorkgroup(const QString &clientNr, const QString &workgroupNr);
bool SetClientPricetable(const QString &clientNr, const QString &pricetableIdNr);
bool SetNoteContactname(const QString &noteNr, const QString &contactname);
bool SetNoteCategory(const QString &noteNr, const QString &notecategoryNr);
bool SetUserPricegroup(const QString &userNr, const QString &pricegroupNr);
// Sets the user's main work group, then makes him a member of it
// (AssignUserToWorkgroup); true when the membership was stored.
bool SetUserMainWorkgroup(const QString &userNr, const QString &workgroupNr);

// ---- users

// Writes a new user (login name in upper case, the personnel number when above
// 0) with, when given, his membership of the work group and of the rights
// group, all or nothing (a failure of the database raises and leaves none of
// them). userNr receives the new key. True when every row was written.
bool NewUser(void *owner, QString &userNr, const QString &loginName, const QString &firstname,
             const QString &lastname, const QString &workgroupNr = QString(), const QString &usergroupNr = QString(),
             int persnr = 0);
// Makes the live user inactive; when that ran, his CTI, reporting and Outlook
// licences and his active sync clients are switched off. True when the user's
// statement ran.
bool DeactivateUser(const QString &userNr);

// Stores the card number (surrounding blanks dropped) in the user's live row.
// A number that another live user holds is refused: the user's number is
// emptied, with `showMessage` the error "Die Kartennummer '<number>' wurde
// bereits an folgende Mitarbeiter vergeben:" lists the holders, and the result
// is false. A stored number that is not empty is registered as a stamp card
// (once) and, when the card has no live holder yet, given to the user. True
// when the number was stored.
bool SetUserCardnumber(void *owner, const QString &userNr, const QString &cardnumber, bool showMessage = true);
// The names of the live users other than userNr whose card number is the
// number, joined by ", "; empty for an empty number.
QString GetUsersWithCardnumber(const QString &userNr, const QString &cardnumber);

// The end of the user's latest closed entry (start and end set) of the day; 0
// when there is none, for a day of 0 or an absent user key (no query then).
TDateTime GetEntryEndOfDay(const QString &userNr, TDateTime day);

} // namespace kl
