// The patch-level driver: system and patchlog tables, the level decision, the
// step frame with its transactions, the patch log and the progress reports.

#include "patchdriver.h"

#include "dbconnectionactions.h"

#include "patchsteps.h"

#include "baseschema.h"
#include "columntypes.h"
#include "dbbuiltin.h"
#include "dbcreaterights.h"
#include "dbexec.h"
#include "dbpatchlevel.h"
#include "defaultdata.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_hook.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "patchprimitives.h"
#include "qvlocalize.h"
#include "sqldialect.h"
#include "sysinfo.h"
#include "wtdefaultdata.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaType>
#include <QSqlDatabase>

#include <memory>
#include <optional>

namespace kl {

namespace {

// ------------------------------------------------------------------ progress

struct TProgressState {
    TKLPatchProgressSink *installed = nullptr;          // from KLSetPatchProgressSink
    std::unique_ptr<TKLPatchProgressSink> headless;      // when none is installed
    TKLPatchProgressSink *open = nullptr;                // the "dialog" of the run
    bool creating = false;
    int startLevel = 0;
    int position = 0;
    int max = 0;
};

TProgressState &progressState()
{
    static TProgressState state;
    return state;
}

// A failed level's patchlog row, written again after the level's rollback.
struct TPendingPatchlogRow {
    TKLADConnection *adc = nullptr;
    int oldLevel = 0;
    int newLevel = 0;
    QString errors;
};

// The transaction the current level opened (null: none).
std::unique_ptr<TKLTransaction> &levelTransaction()
{
    static std::unique_ptr<TKLTransaction> txn;
    return txn;
}

// Whether the current level's transaction is the one on the connection.
bool isLevelTransactionOf(const TKLADConnection *adc)
{
    return adc && levelTransaction() && &levelTransaction()->connection() == adc;
}

// Takes the level's transaction when it is the one on the connection.
std::unique_ptr<TKLTransaction> takeLevelTransaction(const TKLADConnection *adc)
{
    return isLevelTransactionOf(adc) ? std::move(levelTransaction()) : nullptr;
}

std::optional<TPendingPatchlogRow> &pendingRow()
{
    static std::optional<TPendingPatchlogRow> row;
    return row;
}

std::vector<TKLPatchStep> &overrideSteps()
{
    static std::vector<TKLPatchStep> steps;
    return steps;
}

QString colourName(TKLPatchTextColour colour)
{
    switch (colour) {
    case TKLPatchTextColour::Navy: return QStringLiteral("navy");
    case TKLPatchTextColour::Green: return QStringLiteral("green");
    case TKLPatchTextColour::Red: return QStringLiteral("red");
    default: return QString();
    }
}

// The "file part" of the rights and question texts.
QString filePart(TKLADConnection *adc)
{
    const int type = adc->GetDatabasetype();
    if (type == kldbtMSAccess || type == kldbtSQLite)
        return QStringLiteral("\r\r\"%1\"\r\r").arg(adc->DatabaseFilename());
    return QStringLiteral("\r\r");
}

QString updateNeededText(TKLADConnection *adc, int level)
{
    return QStringLiteral("Um diese Programmversion des Vantrel verwenden zu können, muss die Datenbank%1 von "
                          "Patchlevel %2 auf Patchlevel %3\r\raktualisiert werden.")
        .arg(filePart(adc))
        .arg(level)
        .arg(KLCurrentPatchlevel);
}

// Language id of the user-interface translation as the system row keeps it:
// the primary language (7: German, also when no translation is loaded).
int activeDBLanguageId()
{
    auto runtime = CurrentLocalizationRuntime();
    const int id = runtime ? runtime->activeLanguageId() : 0;
    return id > 0 ? (id & 0x3FF) : 7;
}

bool readIniBool(const QString &section, const QString &key, bool defaultValue)
{
    try {
        return KLReadProgramIni(section, key, TVariant(defaultValue)).toBool();
    } catch (const std::exception &) {
        return defaultValue;
    }
}

QString programFileName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QString();
}

// Appends the row to patchlog (field names matched without regard to case);
// a failure shows an error box and is not passed on. True when the row was
// posted; *key receives its patchlog_nr (empty where the table has none).
bool writePatchlogRow(TKLADConnection *adc, int oldLevel, int newLevel, bool success, const QString &errors,
                      QString *key = nullptr)
{
    try {
        auto q = KLDBOpenSQLAdc(adc, QStringLiteral("select * from patchlog where 1 = 2"), false);
        q->Append();
        QString rowKey;
        if (TKLField *f = q->FindField(QStringLiteral("patchlog_nr"))) {
            rowKey = NewGuidString();
            f->SetAsString(rowKey);
        }
        if (TKLField *f = q->FindField(QStringLiteral("date_created")))
            f->SetAsDateTime(Now());
        else if (TKLField *f2 = q->FindField(QStringLiteral("datum")))
            f2->SetAsDateTime(Now());
        if (TKLField *f = q->FindField(QStringLiteral("username")))
            f->SetAsString(GetWindowsUserName().left(20));
        if (TKLField *f = q->FindField(QStringLiteral("OldPatchlevel")))
            f->SetAsInteger(oldLevel);
        if (TKLField *f = q->FindField(QStringLiteral("NewPatchlevel")))
            f->SetAsInteger(newLevel);
        if (TKLField *f = q->FindField(QStringLiteral("Appname")))
            f->SetAsString(programFileName().left(20));
        if (TKLField *f = q->FindField(QStringLiteral("AppVersion")))
            f->SetAsString(KLGetProgramVersionText(true, false).left(20));
        if (TKLField *f = q->FindField(QStringLiteral("successfull"))) {
            if (f->DataType() == QMetaType::Bool)
                f->SetValue(success);
            else
                f->SetAsInteger(success ? 1 : 0);
        }
        if (!errors.isEmpty())
            if (TKLField *f = q->FindField(QStringLiteral("errors")))
                f->SetAsString(errors);
        q->Post();
        if (key)
            *key = rowKey;
        return true;
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

void processMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

// ------------------------------------------------------------- headless sink

TKLHeadlessPatchProgress::TKLHeadlessPatchProgress(std::function<void(const QString &)> printer)
    : m_printer(std::move(printer))
{
}

void TKLHeadlessPatchProgress::emitLine(const QString &line)
{
    WriteLogIfEnabled(QStringLiteral("Patchlevel: ") + line);
    if (m_printer)
        m_printer(line);
}

void TKLHeadlessPatchProgress::opened(bool creating)
{
    m_level = 0;
    m_title.clear();
    emitLine(creating ? QStringLiteral("Datenbank erstellen") : QStringLiteral("System-Update"));
}

// The dialog shows the title and the level in progress in labels of their
// own, set again by every level; a console prints a line only when either
// changes, so each level is named once.
void TKLHeadlessPatchProgress::title(const QString &text)
{
    if (text == m_title)
        return;
    m_title = text;
    emitLine(text);
}

void TKLHeadlessPatchProgress::level(int level)
{
    if (level == m_level)
        return;
    m_level = level;
    emitLine(QStringLiteral("In Bearbeitung: PL %1").arg(level));
}

void TKLHeadlessPatchProgress::announce(int count)
{
    if (count > 0)
        emitLine(QStringLiteral("PL %1: %2 Schritte").arg(m_level).arg(count));
}

void TKLHeadlessPatchProgress::step(int position, int max)
{
    emitLine(QStringLiteral("PL %1: Schritt %2 / %3").arg(m_level).arg(position).arg(max));
}

void TKLHeadlessPatchProgress::complete() {}

void TKLHeadlessPatchProgress::text(const QString &text, TKLPatchTextColour colour)
{
    (void)colour;
    emitLine(text);
}

void TKLHeadlessPatchProgress::errors(const QString &caption, const QString &text)
{
    emitLine(caption);
    emitLine(QStringLiteral("Fehlerprotokoll"));
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        emitLine(line);
}

void TKLHeadlessPatchProgress::closed() {}

// ------------------------------------------------------------ recording sink

void TKLRecordingPatchProgress::opened(bool isCreating)
{
    creating = isCreating;
    ++openCount;
}

void TKLRecordingPatchProgress::level(int level)
{
    TLevelRecord r;
    r.level = level;
    levels.push_back(r);
}

void TKLRecordingPatchProgress::announce(int count)
{
    if (levels.empty())
        levels.push_back(TLevelRecord{});
    levels.back().announced = count;
    levels.back().made = 0;
}

void TKLRecordingPatchProgress::step(int position, int max)
{
    (void)position;
    (void)max;
    if (levels.empty())
        levels.push_back(TLevelRecord{});
    ++levels.back().made;
}

void TKLRecordingPatchProgress::text(const QString &text, TKLPatchTextColour colour)
{
    const QString c = colourName(colour);
    texts << (c.isEmpty() ? text : text + QStringLiteral(" [") + c + QStringLiteral("]"));
}

void TKLRecordingPatchProgress::errors(const QString &caption, const QString &text)
{
    errorCaptions << caption;
    errorTexts << text;
}

void TKLRecordingPatchProgress::overrun()
{
    if (levels.empty())
        levels.push_back(TLevelRecord{});
    ++levels.back().overflow;
}

TKLRecordingPatchProgress::TLevelRecord TKLRecordingPatchProgress::levelRecord(int level) const
{
    // The last record of the level: a level may show more than once (the
    // level test shows the next level before the step shows its own).
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        if (it->level == level)
            return *it;
    return TLevelRecord{};
}

TKLPatchProgressSink *KLSetPatchProgressSink(TKLPatchProgressSink *sink)
{
    auto &s = progressState();
    TKLPatchProgressSink *previous = s.installed;
    s.installed = sink;
    return previous;
}

// ------------------------------------------------------ progress procedures

TKLPatchProgressSink *ShowPatchlevelProgress(void *owner, bool creating)
{
    auto &s = progressState();
    if (s.open)
        return s.open;
    s.creating = creating;
    s.position = 0;
    s.max = 0;
    if (s.installed) {
        s.open = s.installed;
    } else {
        s.headless = std::make_unique<TKLHeadlessPatchProgress>();
        s.open = s.headless.get();
    }
    s.open->setOwner(owner);
    s.open->opened(creating);
    return s.open;
}

TKLPatchProgressSink *KLPatchlevelProgress() { return progressState().open; }

bool PatchlevelProgressCreating() { return progressState().open && progressState().creating; }

void SetPatchlevelStartLevel(int level) { progressState().startLevel = level; }

void ClosePatchlevelProgress()
{
    auto &s = progressState();
    if (!s.open)
        return;
    s.open->closed();
    s.open = nullptr;
    s.headless.reset();
}

void PatchlevelProgressComplete()
{
    auto &s = progressState();
    if (!s.open)
        return;
    s.position = s.max;
    s.open->complete();
    processMessages();
}

void PatchlevelProgressStep()
{
    auto &s = progressState();
    if (!s.open)
        return;
    if (s.position >= s.max) {
        s.open->overrun();
        PatchlevelProgressComplete();
        return;
    }
    ++s.position;
    s.open->step(s.position, s.max);
    processMessages();
}

void PatchlevelProgressSetMax(int count)
{
    auto &s = progressState();
    if (!s.open)
        return;
    s.position = 0;
    s.max = qMax(0, count);
    s.open->announce(s.max);
}

void PatchlevelProgressText(const QString &text, TKLPatchTextColour colour)
{
    auto &s = progressState();
    if (s.open)
        s.open->text(text, colour);
}

void PatchlevelProgressShowLevel(int level)
{
    auto &s = progressState();
    if (s.open)
        s.open->level(level);
}

void PatchlevelProgressShowTitle(int startLevel)
{
    auto &s = progressState();
    if (!s.open)
        return;
    if (s.creating || startLevel == 0)
        s.open->title(QStringLiteral("Erstellung Datenbank") + QLatin1Char(' ') +
                      QStringLiteral("(Patchlevel %1)").arg(KLCurrentPatchlevel));
    else
        s.open->title(QStringLiteral("Durchführung System-Update") + QLatin1Char(' ') +
                      QStringLiteral("(von Patchlevel %1 auf %2)").arg(startLevel).arg(KLCurrentPatchlevel));
}

bool PatchlevelProgressCancelled()
{
    auto &s = progressState();
    return s.open && s.open->cancelled();
}

void PatchlevelProgressFinish(int startLevel, int finalLevel)
{
    auto &s = progressState();
    if (!s.open)
        return;
    PatchlevelProgressComplete();
    if (finalLevel >= KLDBTargetPatchlevel()) {
        const QString text =
            startLevel <= 0
                ? QStringLiteral("Die Datenbank (PL %1) wurde erfolgreich erstellt.").arg(finalLevel)
                : QStringLiteral("Die Datenbank wurde erfolgreich von Patchlevel %1 auf %2 aktualisiert.")
                      .arg(startLevel)
                      .arg(finalLevel);
        s.open->text(text, TKLPatchTextColour::Green);
    } else {
        const QString head = startLevel <= 0
                                 ? QStringLiteral("Die Datenbank konnte nicht vollständig erstellt werden.")
                                 : QStringLiteral("Das Datenbank-Update konnte nicht erfolgreich eingespielt werden.");
        s.open->text(head + QStringLiteral("\r\n") + QStringLiteral("Aktueller Patchlevel = %1.").arg(finalLevel),
                     TKLPatchTextColour::Red);
    }
    s.open->pause(3000);
}

void ReopenMSAccessConnection(TKLADConnection *adc, bool reopen)
{
    if (!adc || adc->GetDatabasetype() != kldbtMSAccess)
        return;
    adc->Close();
    if (reopen)
        adc->Open();
}

// ------------------------------------------------------------ step frame

void PatchlevelBegin(TKLADConnection *adc, int level, int count, QStringList *errors)
{
    auto &s = progressState();
    if (s.open) {
        if (adc) {
            // Firebird makes a table or column usable only when the transaction
            // that created it commits: a level that adds a table and fills it
            // cannot run in one transaction there, so its statements commit
            // one by one, as on the servers whose DDL commits at once.
            const int type = adc->GetDatabasetype();
            if (type != kldbtPostgreSQL && type != kldbtMSSQL && type != kldbtMySQL && type != kldbtFirebird &&
                adc->SupportsTransactions() && !adc->InTransaction() &&
                readIniBool(QStringLiteral("Database"), QStringLiteral("UseTransactionsOnUpgrade"), true))
                levelTransaction() = std::make_unique<TKLTransaction>(*adc);
        }
        PatchlevelProgressShowTitle(s.startLevel);
        PatchlevelProgressShowLevel(level);
        PatchlevelProgressText(s.creating ? QStringLiteral("Erstelle Tabellen") : QStringLiteral("Aktualisiere Struktur"),
                               TKLPatchTextColour::Navy);
        PatchlevelProgressSetMax(count);
        processMessages();
    }
    pendingRow().reset();
    if (errors)
        errors->clear();
}

void PatchlevelEnd(TKLADConnection *adc, int level, bool success, QStringList *errors)
{
    auto &s = progressState();
    std::unique_ptr<TKLTransaction> txn = takeLevelTransaction(adc);
    if (!s.open) {
        pendingRow().reset();
        return;
    }
    PatchlevelProgressComplete();
    QString note;
    if (txn && txn->active()) {
        if (success) {
            txn->commit();
        } else {
            txn->rollback();
            note = QStringLiteral(" ") + QStringLiteral("Alle Änderungen werden zurückgenommen.");
        }
    }
    // A level is reported done only once the database stands at it: a level
    // whose raise did not get through has not been done.
    bool done = success;
    if (done && adc) {
        try {
            done = KLDBGetPatchlevel(adc, 0) >= level;
        } catch (const std::exception &) {
            done = false;
        }
    }
    if (done)
        PatchlevelProgressText(QStringLiteral("Patchlevel %1 abgeschlossen").arg(level), TKLPatchTextColour::Green);
    else
        PatchlevelProgressText(QStringLiteral("Fehler beim Ausführen von Patchlevel %1").arg(level),
                               TKLPatchTextColour::Red);
    s.open->pause(1000);

    // The failure stays on record: the row went down with the rollback.
    if (auto &row = pendingRow(); row && row->adc == adc && row->newLevel == level) {
        if (!success && adc && !adc->InTransaction())
            writePatchlogRow(adc, row->oldLevel, row->newLevel, false, row->errors);
        row.reset();
    }
    if (!success && errors)
        s.open->errors(QStringLiteral("Fehler beim Durchführen von Patchlevel %1.").arg(level) + note,
                       errors->join(QStringLiteral("\r\n")));
    ReopenMSAccessConnection(adc, true);
}

bool KLDBNeedsPatchlevel(TKLADConnection *adc, TKLPatchProgressSink *progressWindow, int level)
{
    if (!progressWindow && !KLPatchlevelProgress())
        return false;
    const int current = KLDBGetPatchlevel(adc, 0);
    if (current >= KLCurrentPatchlevel)
        return false;
    if (progressWindow) {
        progressWindow->text(QStringLiteral("Patchlevel %1 / %2.\r\rBitte warten ...\r")
                                 .arg(current + 1)
                                 .arg(KLCurrentPatchlevel),
                             TKLPatchTextColour::Default);
        progressWindow->step(0, 0);
        if (progressWindow->cancelled())
            return false;
        return current < level;
    }
    PatchlevelProgressShowLevel(current + 1);
    PatchlevelProgressStep();
    if (PatchlevelProgressCancelled())
        return false;
    return current < level;
}

namespace {

// The transaction that holds a successful level's row and its raise where the
// level runs without one of its own; none where the server has none or the
// setting "UseTransactionsOnUpgrade" is off.
void startRecordTransaction(std::optional<TKLTransaction> &record, TKLADConnection *adc)
{
    if (!adc || adc->InTransaction() || !adc->SupportsTransactions() ||
        !readIniBool(QStringLiteral("Database"), QStringLiteral("UseTransactionsOnUpgrade"), true))
        return;
    try {
        record.emplace(*adc);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("KLDBWritePatchlog: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace

void KLDBWritePatchlog(TKLADConnection *adc, int level, bool success, const QStringList *errors,
                       TKLPatchlevelRaise raise)
{
    int oldLevel = 0;
    try {
        oldLevel = KLDBGetPatchlevel(adc, 0);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("KLDBWritePatchlog: %1").arg(QString::fromUtf8(e.what())));
    }
    if (PatchDBCheckSystemRowLength(adc))
        return;
    const QString errorText = errors ? errors->join(QStringLiteral("\r\n")) : QString();

    // The row is written first and the level raised after it, so that a level
    // is never raised without its row. Both go in one transaction: the level's
    // own where it has one, else one of their own. Where neither can be had, a
    // stop between the two leaves the level recorded but not raised, and the
    // next run runs the level again. A transaction of their own rolls back on
    // every way out but its commit.
    std::optional<TKLTransaction> record;
    if (success)
        startRecordTransaction(record, adc);
    QString rowKey;
    const bool rowWritten = writePatchlogRow(adc, oldLevel, level, success, errorText, &rowKey);
    if (success) {
        // A failed statement spoils the transaction on some servers: the
        // level is then raised without it.
        if (!rowWritten)
            record.reset();
        KLFaultPoint(QStringLiteral("patchlog-written %1").arg(level).toUtf8().constData());
        QString sql = QStringLiteral("update {id system} set patchlevel = %1 ").arg(level);
        if (raise == TKLPatchlevelRaise::OnlyLower)
            sql += QStringLiteral(" where patchlevel < %1").arg(level);
        if (!KLDBExecSQLAdc(adc, sql, true)) {
            // The level stays: so does the absence of its row.
            if (!record && rowWritten && !rowKey.isEmpty())
                KLDBExecSQLValues(QStringLiteral("delete from patchlog where patchlog_nr = ?"), {rowKey}, false,
                                  nullptr, adc);
            return;
        }
    }
    if (record) {
        try {
            record->commit();
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()));
            return;
        }
    }
    WriteLog(QStringLiteral("Updated Database Patchlevel from %1 to %2.").arg(oldLevel).arg(level));
    // A failed row written inside the level's own transaction would vanish with
    // its rollback: keep it so PatchlevelEnd writes it again afterwards.
    if (!success && isLevelTransactionOf(adc) && adc->InTransaction())
        pendingRow() = TPendingPatchlogRow{adc, oldLevel, level, errorText};
    try {
        if (adc)
            adc->RereadPatchlevel();
    } catch (const std::exception &) {
    }
    processMessages();
}

QString KLDBCreateTablePatchlogSQL(int serverType)
{
    const TKLColumnTypes &t = KLDBColumnTypes();
    QString sql = QStringLiteral("create table patchlog ( patchlog_nr ") + t.guid + QStringLiteral(" PRIMARY KEY, ") +
           QStringLiteral("date_created ") + t.changetime + QStringLiteral(", ") + QStringLiteral("username ") +
           t.varchar + QStringLiteral("(20) NULL, ") + QStringLiteral("oldpatchlevel ") + t.intType +
           QStringLiteral(", ") + QStringLiteral("newpatchlevel ") + t.intType + QStringLiteral(", ") +
           QStringLiteral("appname ") + t.varchar + QStringLiteral("(80) NULL, ") + QStringLiteral("appversion ") +
           t.varchar + QStringLiteral("(20) NULL, ") + QStringLiteral("successfull ") + t.smallint +
           QStringLiteral(", ") + QStringLiteral("errors ") + t.memo + QStringLiteral(" NULL )");
    // Firebird knows only NOT NULL; its columns are nullable without a clause.
    if (serverType == kldbtFirebird)
        sql.replace(QStringLiteral(" NULL"), QString());
    return sql;
}

QString KLDBCreateIndexPatchlogSQL() { return QStringLiteral("CREATE INDEX PatchlogIndex ON patchlog (date_created)"); }

// --------------------------------------------------------- operation modes

bool TKLPatchStepFlag::run(TKLPatchMode mode, const std::function<bool()> &operation)
{
    switch (mode) {
    case TKLPatchMode::Free:
        operation();
        return true;
    case TKLPatchMode::Joined: {
        const bool r = operation();
        m_flag = m_flag && r;
        return true;
    }
    case TKLPatchMode::Gated:
        if (!m_flag)
            return false;
        m_flag = operation();
        return true;
    case TKLPatchMode::Guarded:
        if (!CanContinue()) {
            m_flag = false;
            return false;
        }
        m_flag = operation();
        return true;
    case TKLPatchMode::Counted: {
        const bool before = CanContinue();
        const bool r = operation();
        m_flag = r && before;
        return true;
    }
    case TKLPatchMode::GuardedJoined:
        if (!CanContinue()) {
            m_flag = false;
            return false;
        }
        {
            const bool r = operation();
            m_flag = m_flag && r;
        }
        return true;
    case TKLPatchMode::GuardedFree:
        if (!CanContinue())
            return false;
        operation();
        return true;
    }
    return false;
}

// ------------------------------------------------------------- step order

namespace {

// A new database: the base schema of level 82, framed by its own level.
bool createSchemaStep(TKLADConnection *adc, TKLPatchProgressSink *progressWindow, QStringList *errors, bool)
{
    if (!KLDBNeedsPatchlevel(adc, progressWindow, KLBaseSchemaPatchlevel))
        return true;
    return KLDBCreateSchema(adc, progressWindow, errors);
}

std::vector<TKLPatchStep> builtinSteps()
{
    using R = TKLPatchStep::TRunsOn;
    // One entry per step, in the order the driver runs them; the steps after the
    // base schema are added here as they come.
    return {
        {QStringLiteral("KLDBCreateSchema"), KLBaseSchemaPatchlevel, R::NewDatabase, false, createSchemaStep},
        {QStringLiteral("KLDBUpgradeTo76"), 76, R::ExistingDatabase, false, KLDBUpgradeTo76},
        {QStringLiteral("KLDBUpgradeTo81"), 81, R::ExistingDatabase, false, KLDBUpgradeTo81},
        {QStringLiteral("KLDBUpgradeTo82"), 82, R::ExistingDatabase, false, KLDBUpgradeTo82},
        {QStringLiteral("KLDBPatchlevel83"), 83, R::All, false, KLDBPatchlevel83},
        {QStringLiteral("KLDBPatchlevel84"), 84, R::All, true, KLDBPatchlevel84},
        {QStringLiteral("KLDBPatchlevel85"), 85, R::All, true, KLDBPatchlevel85},
        {QStringLiteral("KLDBPatchlevel86"), 86, R::All, true, KLDBPatchlevel86},
        {QStringLiteral("KLDBPatchlevel87"), 87, R::All, true, KLDBPatchlevel87},
        {QStringLiteral("KLDBPatchlevel88"), 88, R::All, true, KLDBPatchlevel88},
        {QStringLiteral("KLDBPatchlevel89"), 89, R::All, true, KLDBPatchlevel89},
        {QStringLiteral("KLDBPatchlevel90"), 90, R::All, true, KLDBPatchlevel90},
        {QStringLiteral("KLDBPatchlevel91"), 91, R::All, true, KLDBPatchlevel91},
        {QStringLiteral("KLDBPatchlevel92"), 92, R::All, true, KLDBPatchlevel92},
        {QStringLiteral("KLDBPatchlevel93"), 93, R::All, true, KLDBPatchlevel93},
        {QStringLiteral("KLDBPatchlevel94"), 94, R::All, true, KLDBPatchlevel94},
        {QStringLiteral("KLDBPatchlevel95"), 95, R::All, true, KLDBPatchlevel95},
        {QStringLiteral("KLDBPatchlevel96"), 96, R::All, true, KLDBPatchlevel96},
        {QStringLiteral("KLDBPatchlevel97"), 97, R::All, true, KLDBPatchlevel97},
        {QStringLiteral("KLDBPatchlevel98"), 98, R::All, true, KLDBPatchlevel98},
    };
}

} // namespace

const std::vector<TKLPatchStep> &KLDBPatchSteps()
{
    static const std::vector<TKLPatchStep> builtin = builtinSteps();
    const auto &o = overrideSteps();
    return o.empty() ? builtin : o;
}

std::vector<TKLPatchStep> KLDBSetPatchStepsForTests(std::vector<TKLPatchStep> steps)
{
    std::vector<TKLPatchStep> previous = std::move(overrideSteps());
    overrideSteps() = std::move(steps);
    return previous;
}

int KLDBTargetPatchlevel()
{
    int newest = 0;
    for (const TKLPatchStep &step : KLDBPatchSteps())
        newest = std::max(newest, step.level);
    return newest;
}

QString KLDBPatchlevelTooOldText(int level)
{
    return QStringLiteral("Diese Datenbank ist auf Patchlevel %1. Das Update auf Patchlevel %2 (V5.x) ist jedoch "
                          "erst ab Patchlevel %3 (V2.x) möglich.")
        .arg(level)
        .arg(KLCurrentPatchlevel)
        .arg(KLLowestUpgradablePatchlevel);
}

// ------------------------------------------------------------------ the run

namespace {

// Task dialog answers of the rights question (custom buttons answer 100 + index).
enum TRightsAnswer : int { raLogin = 100, raContinue = 101, raManual = 102, raQuit = 103 };

} // namespace

KL_DEFINE_SLOT(KLPatchLoginHook)

namespace {
// A headless notifier answering "again" for ever must not hang the run.
constexpr int KLMaxRightsRounds = 20;

// Whether the catalogue lists a table `system` (unknown counts as present, so
// an unreadable table is never replaced by a new one).
bool catalogueShowsSystemMissing(TKLADConnection *adc)
{
    try {
        adc->Open();
        const QStringList tables = adc->Database().tables(QSql::Tables);
        for (const QString &t : tables)
            if (t.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0 ||
                t.endsWith(QLatin1String(".system"), Qt::CaseInsensitive))
                return false;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The level that brought the work-time tables with their default data.
constexpr int KLWorktimeDataPatchlevel = 91;

int &lastHolidayDataRepair()
{
    thread_local int rows = 0;
    return rows;
}

// The corrections of the default holiday data at the end of an upgrade, also
// when the level had nothing left to do. Only with the built-in steps: a test's
// own steps build no work-time tables. False (with the error shown) when the
// repair failed; it rolled back what it had written.
bool repairHolidayData(TKLADConnection *adc, int level)
{
    if (!overrideSteps().empty() || level < KLWorktimeDataPatchlevel)
        return true;
    try {
        lastHolidayDataRepair() = RepairDefaultHolidayCalendars(adc);
        return true;
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("KLDBApplyPatchLevels: RepairDefaultHolidayCalendars: %1").arg(QString::fromUtf8(e.what())));
        ShowErrorBox(QStringLiteral("Die Feiertagsdaten konnten nicht ergänzt werden:\r\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

struct TWaitCursor {
    bool active = true;
    TWaitCursor() { PushWaitCursor(); }
    ~TWaitCursor() { release(); }
    void release()
    {
        if (active)
            PopWaitCursor();
        active = false;
    }
};

} // namespace

bool KLDBApplyPatchLevels(TKLADConnection *adc, const TKLPatchOptions &options)
{
    TKLPatchProgressSink *progressWindow = options.progressWindow;
    void *owner = options.owner;
    WriteLogIfEnabled(QStringLiteral("KLDBApplyPatchLevels - START"));
    lastHolidayDataRepair() = 0;
    adc = KLDBConnectionOrMain(adc);
    if (!adc) {
        WriteLogIfEnabled(QStringLiteral("KLDBApplyPatchLevels - END"));
        return false;
    }
    const int dbType = adc->GetDatabasetype();
    KLDBSetColumnTypes(quint8(dbType));
    bool result = true;
    TWaitCursor waitCursor;
    QStringList errors;
    const bool createSystem =
        readIniBool(QStringLiteral("General"), QStringLiteral("CreateSystemWhenFailedToFind"), true);

    auto finish = [&](bool value) {
        waitCursor.release();
        ClosePatchlevelProgress();
        WriteLogIfEnabled(QStringLiteral("KLDBApplyPatchLevels - END"));
        return value;
    };

    // 2. The system table.
    int levelBefore = 0;
    bool systemReadable = true;
    try {
        levelBefore = KLDBGetPatchlevel(adc, 0);
        KLDBOpenSQLAdc(adc, QStringLiteral("select system_nr from {id system} where 1 = 0"), false);
    } catch (const std::exception &) {
        systemReadable = false;
    }
    if (!systemReadable) {
        levelBefore = 0;
        const bool allowed =
            createSystem &&
            !KLDBOpenSqlCheckCountAdc(adc, QStringLiteral("select count(*) as anzahl from users where shortcut <> 'ADMIN'"),
                                      false) &&
            catalogueShowsSystemMissing(adc) && KLDBCheckCreateRights(adc, TKLDBCreateRightsTest::crtTable, false, true);
        if (!allowed) {
            WriteLog(createSystem ? QStringLiteral("ERROR - KLDBApplyPatchLevels: Systemtable not found or unable to "
                                                   "open but table USERS already contains entries.")
                                  : QStringLiteral("ERROR - KLDBApplyPatchLevels: Systemtable not found or unable to open."));
            ShowErrorBox(QStringLiteral("Datenbank: Systemtabelle (SYSTEM) kann nicht geöffnet werden.\r\n\r\nDas "
                                    "Programm wird beendet."),
                     QStringLiteral("Systemmeldung"));
            return finish(false);
        }
        WriteLog(QStringLiteral("KLDBApplyPatchLevels: Systemtable not found. Creating Systemtable."));
        // The catalogue shows no table: nothing to drop.
        result = KLDBExecSQLAdc(adc, KLDBCreateTableSystemBuildSQL(quint8(dbType), QString()), true, &errors);
        KLDBSetColumnTypes(quint8(dbType));
        if (!result)
            return finish(false);
    }

    // 3. The system row.
    int levelNoRow = 0;
    try {
        levelNoRow = KLDBGetPatchlevel(adc, -1);
    } catch (const std::exception &) {
        levelNoRow = -1;
    }
    if (levelNoRow == -1 &&
        !KLDBOpenSqlCheckCountAdc(adc, QStringLiteral("select count(*) as anzahl from {id system}"), false)) {
        WriteLog(QStringLiteral("KLDBApplyPatchLevels: Creating new SYSTEM-Entry."));
        KLDBExecSQLAdc(adc,
                       QStringLiteral("insert into {id system} (system_nr,patchlevel,DBLanguageID,database_nr,lastchange) "
                                      "values('%1',%2,%3,'%4',:utcnow)")
                           .arg(NewGuidString())
                           .arg(levelBefore)
                           .arg(activeDBLanguageId())
                           .arg(NewGuidString()),
                       true);
        try {
            adc->RereadPatchlevel();
        } catch (const std::exception &) {
        }
    }

    // 4. The patch log.
    bool patchlogExists = true;
    try {
        KLDBOpenSQLAdc(adc, QStringLiteral("select * from patchlog where 1 = 0"), false);
    } catch (const std::exception &) {
        patchlogExists = false;
    }
    if (!patchlogExists) {
        result = KLDBExecSQLAdc(adc, KLDBCreateTablePatchlogSQL(dbType), false, &errors);
        if (result)
            result = KLDBExecSQLAdc(adc, KLDBCreateIndexPatchlogSQL(), false);
    }

    try {
        // 5. The level decision.
        const int level = KLDBGetPatchlevel(adc, 0);
        if (level > 0 && level < KLLowestUpgradablePatchlevel) {
            ShowErrorBox(KLDBPatchlevelTooOldText(level), QStringLiteral("Kein Datenbankupdate möglich"));
            return finish(false);
        }
        // A database of a newer program is left as it is; one at this
        // program's level still gets the corrections of the holiday data.
        if (level > KLDBTargetPatchlevel())
            return finish(result);
        if (level == KLDBTargetPatchlevel())
            return finish(result && repairHolidayData(adc, level));
        SplashShowStatus(QStringLiteral("Datenbankstruktur aktualisieren ..."));
        bool isDemo = false;
        try {
            isDemo = KLDBOpenSQLValueAdc(adc, QStringLiteral("select isdemodb from {id system}"), TVariant(0), false)
                         .toInt() != 0;
        } catch (const std::exception &) {
            isDemo = false;
        }
        if (PatchDBCheckSystemRowLength(adc, true))
            return finish(false);

        // 6. Rights to change the schema.
        for (int round = 0; !KLDBCheckCreateRights(adc, TKLDBCreateRightsTest::crtTable, false, true); ++round) {
            waitCursor.release();
            int answer = raQuit;
            if (round < KLMaxRightsRounds) {
                TNotification n;
                n.caption = QStringLiteral("Datenbankstruktur aktualisieren");
                n.icon = QStringLiteral("icoDBPatch");
                n.type = TMsgDlgType::mtWarning;
                n.text = updateNeededText(adc, level) + QStringLiteral("\r\r") +
                         QStringLiteral("Sie haben jedoch nicht die notwendigen Datenbankzugangsrechte um die "
                                        "Aktualisierung durchzuführen.\r\rBitte wenden Sie sich an Ihren Administrator.");
                n.buttons = {raLogin, raContinue, raManual, raQuit};
                n.buttonCaptions = {QStringLiteral("Erneuter Datenbanklogin mit höheren Rechten"),
                                    QStringLiteral("Trotzdem fortfahren"),
                                    QStringLiteral("Weiterführende Informationen anzeigen"), QStringLiteral("Beenden")};
                n.owner = owner;
                n.defaultResult = raQuit;
                answer = Notify(n);
            }
            if (answer == raContinue)
                break;
            if (answer == raQuit)
                return finish(false);
            if (answer == raLogin) {
                // The login reconnects the connection being patched, whichever it is.
                if (TKLPatchLoginHook login = KLPatchLoginHook().get())
                    login(*adc, owner);
            } else if (answer == raManual) {
                KLOpenManualPage(QString::fromUtf16(KLGiveDBRightsManualPage));
            }
            // Any answer but the two above: test again.
        }

        // 7. The question.
        if (!options.silent && options.askFirst && level >= 1 && !isDemo) {
            TNotification n;
            n.caption = QStringLiteral("Datenbankstruktur aktualisieren");
            n.icon = QStringLiteral("icoDBPatch");
            n.type = TMsgDlgType::mtConfirmation;
            n.text = updateNeededText(adc, level) + QStringLiteral("\r\r") +
                     QStringLiteral("Wollen Sie die Datenbankaktualisierung nun durchführen?") +
                     QStringLiteral("\r\r") +
                     QStringLiteral("WARNUNG\rDiese Funktion sollte nur von Administratoren oder dem "
                                    "Vantrel-Systembetreuer durchgeführt werden, da hierbei die Datenbanktabellen "
                                    "unwiderruflich auf die neue Programmversion geändert werden.");
            n.buttons = {mrYes, mrNo};
            n.defaultResult = mrYes;
            if (Notify(n) != mrYes)
                return finish(false);
        }

        // 8. The steps.
        ShowPatchlevelProgress(owner, level == 0);
        SetPatchlevelStartLevel(level);
        processMessages();
        const bool ignore =
            readIniBool(QStringLiteral("General"), QStringLiteral("IgnoreDatabasePatchErrors"), false) ||
            options.ignoreErrors;
        for (const TKLPatchStep &step : KLDBPatchSteps()) {
            if (step.runsOn == TKLPatchStep::TRunsOn::NewDatabase && level != 0)
                continue;
            if (step.runsOn == TKLPatchStep::TRunsOn::ExistingDatabase && level == 0)
                continue;
            const bool ok = step.run ? step.run(adc, progressWindow, &errors, step.takesIgnoreFlag && ignore) : false;
            result = result && ok;
            // Never run a later level past a failed one: stop here.
            if (!ok) {
                WriteLog(QStringLiteral("KLDBApplyPatchLevels: %1 failed, stopping.").arg(step.name));
                break;
            }
        }
        PatchlevelProgressText(QStringLiteral("Wird abgeschlossen"), TKLPatchTextColour::Navy);
        const int finalLevel = KLDBGetPatchlevel(adc, 0);
        if (result) {
            KLDBEnsureAdminUser(owner, adc);
            KLDBEnsureNoneUser(adc);
            KLDBRemoveDuplicateGroupRights(adc);
        }
        result = result && finalLevel >= KLDBTargetPatchlevel();
        if (result && level > 0)
            result = repairHolidayData(adc, finalLevel);
        PatchlevelProgressFinish(level, finalLevel);
    } catch (const std::exception &e) {
        takeLevelTransaction(adc).reset();   // rolls the level back
        ShowErrorBox(QString::fromUtf8(e.what()));
        result = false;
    }
    return finish(result);
}

TKLPatchLoginHook KLSetPatchLoginHook(TKLPatchLoginHook hook)
{
    return KLPatchLoginHook().set(std::move(hook));
}

bool KLOpenManualPage(const QString &page)
{
    return CurrentDesktopHost()->openUrl(KLDBManualPageAddress(page));
}

int KLDBLastHolidayDataRepair()
{
    return lastHolidayDataRepair();
}

} // namespace kl
