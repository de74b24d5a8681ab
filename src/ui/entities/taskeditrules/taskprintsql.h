#pragma once
// The statements and header values of the prints of one task and of one
// note, without the report: the one-row statements the reports read (the key
// bound as the parameter ":print_key", never pasted into the text), the
// look-ups of the task's project, client and worker and of the note's client
// and creator, and the file-name parts. The reports (taskprint.h) take them.

#include "dbparams.h"

#include <QString>

namespace kl {

// The parameter the print statements take the key by.
inline constexpr char16_t KLPrintKeyParameter[] = u"print_key";

// The task row with its client, project, main project, project type,
// category and the names of its creator and worker. Every one of them is an
// inner join: a task lacking any of them gives no row, and so does a
// cancelled task. The type picks the person-name expression's syntax (default: the main
// connection's).
QString KLTodoPrintSQL(int databaseType = kldbtUnknown);
// The note row with its client and the name of its creator (inner joins).
QString KLNotePrintSQL(int databaseType = kldbtUnknown);
// The task's project and worker.
QString KLTodoPrintOwnerSQL();
// The client of a project (the key as ":print_key").
QString KLTodoPrintClientSQL();

// What the header of a task print shows and its file name is made of.
struct TKLTodoPrintHeader {
    bool found = false;        // the key names a task row
    QString project_nr;
    QString user_nr;
    QString client_nr;
    QString clientText;        // client name with its number
    QString projectText;       // the project caption with its main project
    QString userText;          // the worker's name
    QString caption;           // "[number] subject"
    QString qrText;            // the task key when the QR code is asked for
};
// Reads the values of the task (the main connection). A key that is no set
// GUID key reads nothing (found false).
TKLTodoPrintHeader KLReadTodoPrintHeader(const QString &todo_nr, bool qrCode);

// What the header of a note print shows, read from the note statement.
struct TKLNotePrintHeader {
    bool found = false;        // the note statement gave its row
    QString creator_nr;
    QString client_nr;
    QString contactname;
    QString clientText;
    QString userText;          // the creator's name
};
TKLNotePrintHeader KLReadNotePrintHeader(const QString &note_nr);

// The file names before the file-name check: each of client, project and
// user text followed by "_" when not empty, then (for the task) the caption.
QString KLTodoPrintFileName(const TKLTodoPrintHeader &header);
QString KLNotePrintFileName(const TKLNotePrintHeader &header);

} // namespace kl
