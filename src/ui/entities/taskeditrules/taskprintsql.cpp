/*
 * Builds the SELECT texts for printing one task or one note, reads the values for their headers,
 * and joins header texts into file names. Each statement takes its key through the same named
 * parameter, which printKey fills. The two header readers check the key first, then run a
 * statement, and turn the keys they find into display texts through name look-ups. The file-name
 * functions work on a filled header alone and never touch the database.
 */
#include "taskprintsql.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "objectnames.h"
#include "sqlbuilders.h"
#include "usernames.h"

namespace kl {

namespace {

// The alias qualifies each column because the task statement joins users twice: "u1" gives
// u1.firstname, u1.lastname and so on, which would be ambiguous without it.
QString printPersonName(const QString &alias, int databaseType)
{
    return KLDBSQLPersonName(alias + QStringLiteral(".firstname"), alias + QStringLiteral(".lastname"),
                             alias + QStringLiteral(".title"), alias + QStringLiteral(".nickname"), false,
                             databaseType);
}

TKLBoundValues printKey(const QString &key)
{
    // The name is bound without the colon that the SQL texts write in front of it. Those texts
    // spell the name out themselves, so a change to the constant must be made in each of them too.
    return {{QString::fromUtf16(KLPrintKeyParameter), key}};
}

void appendFileNamePart(QString &name, const QString &part)
{
    if (!part.isEmpty())
        name += part + u'_';
}

} // namespace

QString KLTodoPrintSQL(int databaseType)
{
    // The projects table is joined twice, p for the task's own project and mp for its parent. A
    // project whose parent key matches no project row therefore drops the task from the result.
    return QStringLiteral("select t.*, c.clientname, p.projectname, mp.projectname as mainprojectname, pt.icon, "
                          "p.parent_project_nr as myparent_project_nr, tdc.categoryname, tdc.color as categorycolor, ")
           + printPersonName(QStringLiteral("u1"), databaseType) + QStringLiteral(" as creatorname, ")
           + printPersonName(QStringLiteral("u2"), databaseType) + QStringLiteral(" as username ")
           + QStringLiteral("from todo t, users u1, users u2, projects p, projects mp, clients c, projecttypes pt, "
                            "todocategory tdc "
                            "where t.todo_nr = :print_key and t.storniert is null and u1.user_nr = t.creator_nr "
                            "and u2.user_nr = t.user_nr "
                            "and p.projecttype_nr = pt.projecttype_nr "
                            "and t.todocategory_nr = tdc.todocategory_nr "
                            "and t.project_nr = p.project_nr and p.parent_project_nr = mp.project_nr "
                            "and p.client_nr = c.client_nr");
}

QString KLNotePrintSQL(int databaseType)
{
    return QStringLiteral("select cn.*, c.clientname, ") + printPersonName(QStringLiteral("u"), databaseType)
           + QStringLiteral(" as creatorname from notes cn, users u, clients c "
                            "where cn.note_nr = :print_key and cn.storniert is null and u.user_nr = cn.creator_nr "
                            "and cn.client_nr = c.client_nr");
}

QString KLTodoPrintOwnerSQL()
{
    return QStringLiteral("select project_nr,user_nr from todo where todo_nr = :print_key");
}

QString KLTodoPrintClientSQL()
{
    return QStringLiteral(
        "select c.client_nr from clients c,projects p where p.project_nr = :print_key and c.client_nr = p.client_nr");
}

TKLTodoPrintHeader KLReadTodoPrintHeader(const QString &todo_nr, bool qrCode)
{
    TKLTodoPrintHeader h;
    if (!KLKeyUsable(todo_nr, u"KLPrintTodo", TKLKeyUse::MustBeSet))
        return h;
    {
        const auto q = KLDBOpenSQLParams(KLTodoPrintOwnerSQL(), printKey(todo_nr));
        if (!q || q->Eof())
            return h;
        // The owner statement has no test on storniert and no joins, so found can be true for a
        // task for which KLTodoPrintSQL gives no row. Look-ups that give nothing further down
        // leave found true and their text empty.
        h.found = true;
        h.project_nr = KLFieldText(*q, QStringLiteral("project_nr"));
        h.user_nr = KLFieldText(*q, QStringLiteral("user_nr"));
    }
    if (IsGUIDSet(h.project_nr)) {
        h.projectText = KLGetProjectname(h.project_nr, false, true);
        // Here the parameter carries the project key, not the task key.
        const auto q = KLDBOpenSQLParams(KLTodoPrintClientSQL(), printKey(h.project_nr));
        if (q && !q->Eof())
            h.client_nr = KLFieldText(*q, QStringLiteral("client_nr"));
        if (IsGUIDSet(h.client_nr))
            h.clientText = KLGetClientname(h.client_nr, true);
    }
    if (IsGUIDSet(h.user_nr))
        h.userText = KLGetUsername(h.user_nr);
    h.caption = KLGetTodoText(todo_nr);
    if (qrCode)
        h.qrText = todo_nr;
    return h;
}

TKLNotePrintHeader KLReadNotePrintHeader(const QString &note_nr)
{
    TKLNotePrintHeader h;
    if (!KLKeyUsable(note_nr, u"KLPrintNote", TKLKeyUse::MustBeSet))
        return h;
    {
        // The reader runs the print statement itself, so found follows its joins and its storniert
        // test: a cancelled note counts as not found.
        const auto q = KLDBOpenSQLParams(KLNotePrintSQL(), printKey(note_nr));
        if (!q || q->Eof())
            return h;
        h.found = true;
        h.creator_nr = KLFieldText(*q, QStringLiteral("creator_nr"));
        h.client_nr = KLFieldText(*q, QStringLiteral("client_nr"));
        h.contactname = KLFieldText(*q, QStringLiteral("contactname")).trimmed();
    }
    if (IsGUIDSet(h.client_nr))
        h.clientText = KLGetClientname(h.client_nr, true);
    if (IsGUIDSet(h.creator_nr))
        h.userText = KLGetUsername(h.creator_nr);
    return h;
}

QString KLTodoPrintFileName(const TKLTodoPrintHeader &header)
{
    // With client "A", no project, user "B" and caption "[12] C" the name becomes "A_B_[12] C";
    // the empty project leaves no double underscore.
    QString name;
    appendFileNamePart(name, header.clientText);
    appendFileNamePart(name, header.projectText);
    appendFileNamePart(name, header.userText);
    return name + header.caption;
}

QString KLNotePrintFileName(const TKLNotePrintHeader &header)
{
    QString name;
    appendFileNamePart(name, header.clientText);
    appendFileNamePart(name, header.userText);
    // A note adds no caption, so a name that is not empty ends in "_", for example "A_B_".
    return name;
}

} // namespace kl
