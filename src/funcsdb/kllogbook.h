#pragma once
// The logbook: error and event entries in the table `logbook`, so that what
// users met on any workstation can be read in one place. Once initialized it
// is the application-wide exception handler; it exports its entries to a
// text file. One process-wide instance; inactive until Initialize.

#include "kl_datetime.h"
#include "kl_exceptionhandler.h"

#include <QString>

namespace kl {

enum TKLLogEntrytype { etInfo, etSystem, etError, etEntryNew, etEntryDeleted, etEntryChanged, etKLAPIDLL };

class TKLLogbook {
public:
    TKLLogbook() = default;
    ~TKLLogbook();

    // The first time: remembers the installed application handler and installs
    // MyOnException in its place; true. Later calls: false.
    bool Initialize();
    bool Initialized() const { return FInitialized; }
    // True when the entry was written; never raises.
    bool AddEntry(const QString &text, TKLLogEntrytype entryType);
    // The application-wide handler: logs the error (not a failed connection)
    // and passes it on to the handler installed before.
    void MyOnException(const std::exception &error);
    // Deletes all entries after a question.
    bool ClearLogbook();
    // No viewer is offered: false.
    bool ShowLogbook(const QString &userNr);
    // Writes the entries (newest first) to the file ("kllogbook.txt" in the
    // temporary folder when empty), optionally only the user's and those from
    // the day `from` to the day `to` (0: open); opens it with `show`. False.
    bool ExportLogbook(const QString &fileName, bool show, const QString &userNr, TDateTime from, TDateTime to);

    // The file text of an export; exposed for the export and its tests.
    static QString ExportFileName(const QString &fileName);

private:
    bool stateOk() const;

    bool FEnabled = true;
    bool FInitialized = false;
    TKLExceptionHandler OldOnException;
};

// The main connection exists, is connected and not marked lost: the logs
// write only then (a lost connection cannot take an entry).
bool KLMainConnectionUsable();

// The process-wide logbook: created at start-up, freed at the end.
TKLLogbook *KLLogbook();
void KLLogbookCreate();
void KLLogbookFree();
// AddEntry of the process-wide logbook; false when there is none.
bool LogbookAddEntry(const QString &text, TKLLogEntrytype entryType);

} // namespace kl
