#pragma once
// Tables to XML files of our own format and back: one table (or any SELECT)
// to an ".xml" file, optionally packed as the single entry of a ".zip"
// archive, and such files into the table named by their table element
// (existing keys updated, other records inserted). Headless: questions and
// messages go through the notifier, file names through the notifier's file
// query, and the progress through a progress object the desktop may supply.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace kl {

class TKLADQuery;

// Progress of one export or import run. The default one records what it was
// told and is never cancelled; the desktop installs a factory that shows its
// progress window (KLXMLSetProgressFactory).
class TKLXMLProgress {
public:
    virtual ~TKLXMLProgress() = default;
    virtual void SetMax(int max) = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void SetText2(const QString &text) = 0;
    // Advances the main bar by one step.
    virtual void NextStep() = 0;
    // The sub line and sub bar (the import's record counter).
    virtual void SetSubVisible(bool visible) = 0;
    virtual void SetSubMax(int max) = 0;
    virtual void SetSubPosition(int position) = 0;
    virtual void SetSubText(const QString &text) = 0;
    // True once the user pressed Cancel.
    virtual bool Canceled() const = 0;
    // Lets the user interface handle pending events.
    virtual void ProcessMessages() {}
};

// What a progress window is opened with.
struct TKLXMLProgressOptions {
    QString caption;
    int icon = 0;
    QString text;
    QString text2;
    int max = 0;
    void *owner = nullptr;
};

// A progress without a screen: remembers its texts, counters and every sub text.
class TKLXMLRecordingProgress : public TKLXMLProgress {
public:
    explicit TKLXMLRecordingProgress(const TKLXMLProgressOptions &options = {});
    void SetMax(int max) override { max_ = max; }
    void SetText(const QString &text) override { text_ = text; }
    void SetText2(const QString &text) override { text2_ = text; }
    void NextStep() override { ++steps_; }
    void SetSubVisible(bool visible) override { subVisible_ = visible; }
    void SetSubMax(int max) override { subMax_ = max; }
    void SetSubPosition(int position) override { subPosition_ = position; }
    void SetSubText(const QString &text) override { subTexts_ << text; }
    bool Canceled() const override { return cancelAfterSubTexts_ >= 0 && subTexts_.size() >= cancelAfterSubTexts_; }

    TKLXMLProgressOptions options_;
    QString text_;
    QString text2_;
    int max_ = 0;
    int steps_ = 0;
    bool subVisible_ = false;
    int subMax_ = 0;
    int subPosition_ = 0;
    QStringList subTexts_;
    // Reports Cancel once this many sub texts were set (-1: never).
    int cancelAfterSubTexts_ = -1;
};

using TKLXMLProgressFactory = std::function<std::unique_ptr<TKLXMLProgress>(const TKLXMLProgressOptions &)>;
// Installs the factory of the progress windows (none: recording progress objects).
void KLXMLSetProgressFactory(TKLXMLProgressFactory factory);
// The factory in force (user-interface thread).
TKLXMLProgressFactory &KLXMLProgressFactoryHook();
std::unique_ptr<TKLXMLProgress> KLXMLCreateProgress(const TKLXMLProgressOptions &options);

// ---- export

// Called for every exported row with the table name, the query on the row and
// the list being built; false leaves the row's "records" element empty.
using TKLXMLExportRowCallback = std::function<bool(const QString &table, TKLADQuery &query, QStringList &list)>;

// Writes the rows of the SELECT (empty: "select * from " + table) to the file,
// cancelled rows included. An empty file name becomes the table name; the
// extension follows the ZIP option (".zip" or ".xml"). With askFileName the
// save dialog asks first (cancel: false), with askNewKeys the user is asked
// whether the file gets new key GUIDs. fileName holds the name written. With
// an owner form a progress window accompanies the run. The values are bound
// to the SELECT's ":name" parameters. True when the file was written.
bool KLXMLExportTableToFile(void *owner, const QString &tableName, const QString &sql, QString &fileName,
                            bool askNewKeys, const TKLXMLExportRowCallback &rowCallback,
                            const QString &initialFolder, bool askFileName, bool zip, bool base64,
                            const QList<QPair<QString, QVariant>> &params = {});

// Appends the serialised table element of the query's rows to the list. A
// leading "_" of the table name is dropped and includes the cancelled rows;
// otherwise, unless includeCancelled, only rows with "storniert is null".
// False (with a message) when the query failed or building the XML failed.
bool KLXMLExportTableToList(const QString &tableName, QStringList &list, const QString &sql,
                            const TKLXMLExportRowCallback &rowCallback, bool includeCancelled, bool base64,
                            const QList<QPair<QString, QVariant>> &params = {});

// The declaration line and the settings line (and "<root>" with a root name).
QStringList XMLCreateHeaderList(const QString &rootName, bool base64);

// Saves the lines (8-bit, CR LF) to the file, with the ZIP option as the single
// entry "<name>.xml" of the archive at the file name; with renewKeys the keys of
// the table's records get new GUIDs. True once the file was saved.
bool XMLSaveListToFile(const QStringList &list, const QString &fileName, bool zip, bool renewKeys,
                       const QString &tableName, TKLXMLProgress *progress);

// Gives every key of the named tables (";"-separated) in the file a new GUID,
// everywhere in the file, so an import creates new rows. False when the file
// could not be read or written.
bool XMLRenewGuidKeys(const QString &tableNames, const QString &fileName);

// ---- import

// Called for every record with the table name and its values and column names;
// false skips the record. What it changes in the lists is what gets written.
using TKLXMLImportRowCallback = std::function<bool(const QString &table, QStringList &values, QStringList &names)>;

// Imports the file (empty or missing: the user picks one). See KLXMLImportFromFileEx.
bool KLXMLImportFromFile(const QString &fileName, const TKLXMLImportRowCallback &rowCallback,
                         bool compareLastChange, bool base64);

// Writes every record of the file into its table. folder is the file dialog's
// start folder and becomes the chosen file's folder. True when every table was
// walked (also when single records failed); false when no file was chosen, the
// file could not be read or the user cancelled.
bool KLXMLImportFromFileEx(const QString &fileName, QString &folder, const TKLXMLImportRowCallback &rowCallback,
                           bool compareLastChange, bool base64);

// Writes one record: 1 written, 0 skipped (the stored LastChange is not older),
// -1 failed (errorText then says why, empty when a message was shown already).
int KLXMLImportRecord(const QString &tableName, const QStringList &values, const QStringList &names,
                      QString &errorText, bool compareLastChange, bool base64);

// The key column of a table: upper case, a final "S" removed, "_NR" appended;
// "times" and "projectprogress" keep their "S".
QString KLXMLKeyColumnName(const QString &tableName);

// The value of the attribute of the last top-level processing instruction of
// that name in the XML text; `value` stays unchanged when there is none.
void KLXMLGetSettingsValue(const QString &xmlText, const QString &instruction, const QString &attribute,
                           QString &value);

} // namespace kl
