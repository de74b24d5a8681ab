// Writes the list and document templates the program brings along into a folder (the
// build puts them into "Reports" beside the programs):
//   kl-maketemplates <folder>
#include "kl_listreporttemplates.h"
#include "kl_quoteprint.h"
#include "kl_reminderprint.h"
#include "kl_reportfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: kl-maketemplates <folder>\n";
        return 2;
    }
    const QDir folder(args[1]);
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "kl-maketemplates: cannot create " << folder.path() << '\n';
        return 1;
    }
    for (int design = 0; design <= 1; ++design) {
        kl::report::TKLReport report;
        kl::KLBuildShippedListTemplate(report, design);
        QString error;
        if (!kl::report::KLReportSaveToFile(report, folder.filePath(kl::KLShippedListTemplateName(design)), &error)) {
            QTextStream(stderr) << "kl-maketemplates: " << error << '\n';
            return 1;
        }
    }
    // the quote, the order confirmation and the payment reminder, so that a
    // fresh installation prints them
    const struct {
        const char *file;
        void (*build)(kl::report::TKLReport &);
    } documents[] = {{"KL_QUOTE.klr", kl::KLBuildShippedQuoteTemplate},
                     {"KL_ORDERCONFIRMATION.klr", kl::KLBuildShippedOrderConfirmationTemplate},
                     {"KL_REMINDER.klr", kl::KLBuildShippedReminderTemplate}};
    for (const auto &d : documents) {
        kl::report::TKLReport report;
        d.build(report);
        QString error;
        if (!kl::report::KLReportSaveToFile(report, folder.filePath(QLatin1String(d.file)), &error)) {
            QTextStream(stderr) << "kl-maketemplates: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
