/*
 * Copies the current readings of a card-reader manager into a fresh status block and returns it,
 * keeping nothing between calls.
 */
#include "statusblockdata.h"

#include "cardreader.h"
#include "kl_clock.h"
#include "patchdriver.h"

namespace kl {

TKLStatusBlockData KLStatusBlockDataFrom(const TKLCardreader &manager)
{
    TKLStatusBlockData data;
    // One clock reading serves both DateTimeAssembled and DateTimeCounters, so the two are equal
    // within a block; two separate calls could differ.
    const TDateTime now = Now();
    data.DateTimeAssembled = now;
    data.DateTimeLastCommand = manager.DateTimeLastCommand();
    data.DateTimeLastError = manager.DateTimeLastError();
    data.DateTimeLastCardRead = manager.DateTimeLastCardRead();
    data.DateTimeLastCardNew = manager.DateTimeLastCardNew();
    data.DateTimeStarted = manager.DateTimeStarted();
    data.DateTimeCounters = now;
    data.CardnumberLastread = manager.CardnumberLastread();
    data.CardnumberLastNew = manager.CardnumberLastNew();
    data.IP = manager.IP();
    data.ExternalIP = manager.ExternalIP();
    data.DefaultPort = manager.DefaultPort();
    data.PollingInterval = manager.PollingInterval();
    data.CommandCount = manager.CommandCount();
    data.ErrorCount = manager.ErrorCount();
    data.StampcardsReadCount = manager.StampcardsReadCount();
    data.CardreaderCount = manager.CardreaderCount();
    data.Cardreadertext = manager.Cardreadertext();
    data.Abort = manager.Abort();
    data.Progressmessage = manager.Progressmessage();
    data.DateTimeProgressmessage = manager.DateTimeProgressmessage();
    data.Progressvalue = manager.Progressvalue();
    data.ProgressMinvalue = manager.ProgressMinvalue();
    data.ProgressMaxvalue = manager.ProgressMaxvalue();
    // Logging is the one option set here; with logging off the field is written as 0.
    data.Options = manager.UseLogging() ? KLStatusOptionLogging : 0;
    data.IniFileName = manager.inifilename();
    // Only ever the shown form: the parameters themselves carry the password.
    data.ConnectionText = manager.ConnectionShownText();
    // Checked while compiling: if KLCurrentPatchlevel is raised and the status block's constant is
    // not, the build stops instead of reporting an outdated level. The database's level is read at
    // run time, so the two reported levels can differ.
    static_assert(KLStatusPatchlevelApplication == KLCurrentPatchlevel,
                  "the status block reports the schema level of this system");
    data.PatchlevelApplication = KLStatusPatchlevelApplication;
    data.PatchlevelDatabase = manager.PatchlevelDatabase();
    return data;
}

} // namespace kl
