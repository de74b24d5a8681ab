// Patch level 97: the ledger of the mail import. Each imported mail leaves a
// row naming the mail (its Message-ID, or a SHA-256 of the raw message when it
// has none), the source and folder it came from, what it became (a task or a
// document) and when; a second import finds the row and updates its target
// instead of making a new one. A table that is there already (the level ran
// before and stopped) is left as it is and only its missing indexes are added.

#include "patchsteps.h"

#include "patchstepkit.h"

namespace kl {

namespace {

const char16_t kLevel97Text[] = uR"(
table mailimports
  mailimport_nr guid pk
  mailkey varchar(250)
  mailsource varchar(200)
  mailfolder varchar(250)
  targetkind int default=0
  target_nr guid
  date_created changetime
  creator_nr guid
  lastchange changetime
  index mailkey target_nr
)";

} // namespace

namespace detail {

const QList<TKLSchemaTable> &KLDBPatchlevel97Tables()
{
    static const QList<TKLSchemaTable> tables = KLDBParseSchemaCatalog(QString::fromUtf16(kLevel97Text));
    return tables;
}

} // namespace detail

bool KLDBPatchlevel97(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    detail::TKLLevelFrame frame;
    frame.level = 97;
    frame.announced = 1;
    frame.ignoreErrors = ignoreErrors;
    return detail::runLevel(frame, connection, progress, errors,
                            [&](TKLADConnection *adc, int, TKLPatchStepFlag &flag) {
        for (const TKLSchemaTable &table : detail::KLDBPatchlevel97Tables()) {
            flag.run(TKLPatchMode::Counted, [&] { return detail::createTableIfMissing(adc, table, false, errors); });
            for (const QString &column : table.indexes)
                flag.run(TKLPatchMode::Counted,
                         [&] { return detail::createIndexIfMissing(adc, table.name, column, errors); });
        }
        PatchlevelProgressStep();
        KLDBWritePatchlog(adc, frame.level, flag.value(), errors);
    });
}

} // namespace kl
