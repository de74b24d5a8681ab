#pragma once
// Captions of the user-defined fields of clients, contacts, projects, invoices,
// quotes, project items and tasks. One row of table userfields per entity kind
// holds the captions as text, one per line (line n for field n); a line that
// begins with "_" marks a hidden field. The captions are loaded into one
// process-wide list per kind, readable from any thread.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

enum class TKLUserfieldKind { Clients, Contacts, Projects, Invoices, Quotes, Projectitems, Todos };

// The list name of the kind: "userfields" (clients), "userfields_contacts",
// "userfields_projects", "userfields_invoices", "userfields_quotes",
// "userfields_projectitems", "userfields_todos".
QString KLUserfieldsListName(TKLUserfieldKind kind);
// The tablename of a list name: the part after the first "_"; "clients" when there is none.
QString KLUserfieldsTablename(const QString &listName);

// The fields text of the list's userfields row (connection none: main); empty
// when there is none. Database errors show "Datenbankfehler" and reach the caller.
QString KLGetUserfieldsText(const QString &listName, TKLADConnection *adc = nullptr);

// While the main connection is connected: (re)loads the kind's caption list
// from its row, sets `text` to the loaded text and answers true. Without a
// connection nothing happens (false, `text` unchanged).
bool KLReadUserfields(TKLUserfieldKind kind, QString &text);
bool KLReadUserfieldsClients(QString &text);
bool KLReadUserfieldsContacts(QString &text);
bool KLReadUserfieldsProjects(QString &text);
bool KLReadUserfieldsInvoices(QString &text);
bool KLReadUserfieldsQuotes(QString &text);
bool KLReadUserfieldsProjectitems(QString &text);
bool KLReadUserfieldsTodos(QString &text);

// A copy of the kind's caption list (empty before its first load).
QStringList KLUserfieldCaptionList(TKLUserfieldKind kind);
// Whether the kind's list has been loaded.
bool KLUserfieldCaptionListLoaded(TKLUserfieldKind kind);
// Forgets every caption list (shutdown; the next use loads again).
void KLFreeUserfieldCaptionLists();

// The caption of field n (from 1): line n with every "_" removed;
// "Benutzerdefiniert n" when that is empty; empty when the list has fewer than n lines.
QString KLGetUserfieldCaption(const QStringList &captions, int n);
// The same caption; `visible` false when line n begins with "_", true
// otherwise; with fewer than n lines the caption is empty and `visible` stays.
void KLGetUserfieldCaptionEx(const QStringList &captions, int n, QString &caption, bool &visible);

// Empty while the main connection is not connected; otherwise loads the
// kind's list on first use and answers KLGetUserfieldCaption for n.
QString KLGetUserDefFieldname(TKLUserfieldKind kind, int n);
QString KLGetUserDefFieldnameClients(int n);
QString KLGetUserDefFieldnameContacts(int n);
QString KLGetUserDefFieldnameProjects(int n);
QString KLGetUserDefFieldnameInvoices(int n);
QString KLGetUserDefFieldnameQuotes(int n);

// The lines as text, one per line, joined with CR LF.
QString KLUserfieldsJoin(const QStringList &captions);
// The text's lines (CR LF, LF or CR end a line; a final break adds no line).
QStringList KLUserfieldsSplit(const QString &text);

// Writes the list to its userfields row (a new row with a new key when there
// is none), with tablename, fields and lastchange (UTC now); true. The caption
// lists held in memory are not refreshed: callers reload with the loader.
// Database errors show "Datenbankfehler" and reach the caller; the row stays as it was.
bool KLSaveUserfields(const QStringList &captions, const QString &listName, TKLADConnection *adc = nullptr);

} // namespace kl
