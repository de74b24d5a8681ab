#pragma once
// The patch steps after the base schema: the upgrade of old databases from
// level 74 to 82, the steps that bring every database from 82 to 94, and the
// levels of this system's own from 95 on (listed in the README). Each
// brings the database on the connection to its level(s), writes the patch log
// through the driver's level frame and answers with its success.

#include <QStringList>

namespace kl {

class TKLADConnection;
class TKLPatchProgressSink;

bool KLDBUpgradeTo76(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBUpgradeTo81(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBUpgradeTo82(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel83(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel84(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel85(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel86(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel87(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel88(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel89(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel90(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel91(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel92(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel93(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel94(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
// Our own: the indexes of the day queries and of the subprojects.
bool KLDBPatchlevel95(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
bool KLDBPatchlevel96(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
// Our own: the ledger of the mail import.
bool KLDBPatchlevel97(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);
// Our own: the indexes of a new database in every database, and the one of the card numbers.
bool KLDBPatchlevel98(TKLADConnection *adc, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors);

} // namespace kl
