/*
 * Turns note rows into a typed row set and fills the options that describe its export. The two
 * functions share no state: the rows carry each field by its name, and the columns refer to the
 * same names in upper case. A new exported field therefore needs an entry in both.
 */
#include "noteexport.h"

#include "kl_exportoptions.h"

#include <QDateTime>
#include <QMetaType>

namespace kl {

namespace {

// The fields of a row, in order.
struct NoteExportField {
    const char *name;
    int type;
};
// The values in KLNotesExportRows are added by position, so a change of order here must be made
// there too.
constexpr NoteExportField kFields[] = {
    {"date_created", QMetaType::QDateTime}, {"subject", QMetaType::QString},    {"text", QMetaType::QString},
    {"contactname", QMetaType::QString},    {"categoryname", QMetaType::QString}, {"creatorname", QMetaType::QString},
    {"clientname", QMetaType::QString},     {"mainprojectname", QMetaType::QString},
    {"projectname", QMetaType::QString},    {"todosubject", QMetaType::QString},
};

} // namespace

std::unique_ptr<TKLExportRows> KLNotesExportRows(const std::vector<TKLNotePrintRow> &rows)
{
    auto set = std::make_unique<TKLExportRows>();
    for (const NoteExportField &f : kFields)
        set->AddField(QString::fromLatin1(f.name), f.type);
    for (const TKLNotePrintRow &r : rows) {
        const double created = double(r.date_created);
        // A date of zero counts as not set and goes out as an invalid QVariant, which keeps a
        // made-up calendar day out of the cell.
        set->AddRow({created > 0 ? QVariant(r.date_created.toQDateTime()) : QVariant(), r.subject, r.text,
                     r.contactname, r.categoryname, r.creatorname, r.clientname, r.mainprojectname, r.projectname,
                     r.todosubject});
    }
    return set;
}

void KLNotesExportOptions(TKLExportOptions &options, const QString &treeGuid, const TKLNoteExportEnv &env)
{
    options.sqlselect.clear();
    options.SettingsGUID = treeGuid;
    options.exporttitle = QStringLiteral("Notizen");
    options.exportfilename = QStringLiteral("Notizen");
    options.exporttype = kletExcel;
    options.exportobject = kleoNotes;
    const auto col = [&options](const char *field, const char *caption, int width, TKLEXFieldtype type = klftString) {
        options.AddColumn(QString::fromLatin1(field), QString::fromUtf8(caption), true, false, width, type);
    };
    col("DATE_CREATED", "Datum", 15, klftDatetime);
    col("SUBJECT", "Betreff", 30);
    col("TEXT", "Text", 40);
    col("CONTACTNAME", "Gesprächspartner", 20);
    col("CATEGORYNAME", "Kategorie", 15);
    // Only the column is left out; the row set carries creatorname in either case. The same holds
    // for the client and task columns below.
    if (env.withCreator)
        col("CREATORNAME", "Ersteller", 15);
    if (env.clientsModule)
        col("CLIENTNAME", "Kunde", 20);
    col("MAINPROJECTNAME", "Hauptprojekt", 20);
    col("PROJECTNAME", "Projekt", 20);
    if (env.taskModule)
        col("TODOSUBJECT", "Aufgabe", 25);
}

} // namespace kl
