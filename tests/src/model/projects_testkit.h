#pragma once
// Fixture of the project procedures (new, move, cancel, copy, fields, order,
// state, archive, notifications) on every test server: the tables of the task
// fixture plus progress rows, items, invoices, quotes and workgroups as a new
// database of the newest level has them, projects written directly with the
// columns a test sets, the e-mail report dialog heard, and readers of project
// columns.

#include "projectstate.h"
#include "tasks_testkit.h"

#include <gtest/gtest.h>

#include <map>

namespace kl::test {

// One e-mail report dialog opened.
struct EmailReportCall {
    QString reportFile;
    QString recipients;
    QString subject;
    QString body;
    bool send = false;
    QString contactNr;
};

class ProjectsDbTest : public TasksDbTest {
protected:
    ProjectsDbTest() : TasksDbTest(false)
    {
        needLevelTables({QStringLiteral("projectprogress"), QStringLiteral("projectitems"),
                         QStringLiteral("invoices"), QStringLiteral("invoiceitems"), QStringLiteral("quotes"), QStringLiteral("quoteitems"),
                         QStringLiteral("workgroups"), QStringLiteral("workgroupprojects"),
                         QStringLiteral("workgroupusers"), QStringLiteral("contacts")});
    }

    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedEmailReport = KLEmailReportHook().set(
            [this](void *, const QString &file, const QString &recipients, const QString &subject,
                   const QString &body, bool send, const QString &contact, const QString &) {
                emails.append({file, recipients, subject, body, send, contact});
                return emailAnswer;
            });
    }
    void TearDown() override
    {
        KLEmailReportHook().set(savedEmailReport);
        TasksDbTest::TearDown();
    }

    // A live project of the test client (parent empty: a main project) with
    // further columns set as given.
    void addProjectRow(const QString &key, const QString &name, const QString &parent = QString(),
                       const std::map<QString, QVariant> &columns = {})
    {
        addProject(key, name, 0, 0, 0, kNoneKey, kNoneKey, 2, parent);
        setColumns(key, columns);
    }
    void setColumns(const QString &key, const std::map<QString, QVariant> &columns)
    {
        for (const auto &[column, v] : columns)
            exec(QStringLiteral("update projects set %1 = ? where project_nr = ?").arg(column), {v, key});
    }
    QString projectText(const QString &key, const QString &column)
    {
        return text(QStringLiteral("select %1 from projects where project_nr = :k").arg(column), {{"k", key}});
    }
    int projectNumber(const QString &key, const QString &column) { return projectText(key, column).toInt(); }
    QDateTime projectTime(const QString &key, const QString &column)
    {
        return dateTime(QStringLiteral("select %1 from projects where project_nr = :k").arg(column), {{"k", key}});
    }
    // The projects' positions "key=position" in key order.
    std::string positions(const QStringList &keys)
    {
        QStringList result;
        for (const QString &k : keys)
            result << QStringLiteral("%1=%2").arg(k.mid(1, 8).toInt()).arg(projectNumber(k, "subprojectorder"));
        return result.join(u' ').toStdString();
    }
    int progressRows(const QString &project)
    {
        return count(QStringLiteral("select count(*) from projectprogress where project_nr = :p"), {{"p", project}});
    }

    static QVariant at(TDateTime value) { return QVariant(value.toQDateTime()); }

    QList<EmailReportCall> emails;
    bool emailAnswer = true;

private:
    TKLEmailReport savedEmailReport;
};

} // namespace kl::test
