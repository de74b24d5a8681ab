// The e-mail report dialog of kl-viewhost over a sample report file.
#include "viewhost_emailreport.h"

#include "contacttexts.h"
#include "kl_emailreport.h"
#include "kl_emailtextedit.h"
#include "klcurrentuser.h"
#include "sysinfo.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

namespace kl::viewhost {

namespace {

// A one-page PDF in the private temporary folder, so that "Bericht anzeigen"
// has something to open.
QString writeSampleReport()
{
    const QString path = QDir(GetTempDir()).filePath(QStringLiteral("Zeitübersicht März 2024.pdf"));
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Zeitübersicht März 2024"));
    // Declared after the writer and so destroyed before it: the painter finishes while its device
    // still exists, and the PDF is complete when the caller gets the path.
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    // The position is in device units from the page margins. At the default 1200 dpi of
    // QPdfWriter, 400 is a third of an inch to the right and 800 two thirds down to the baseline.
    painter.drawText(QPointF(400, 800), QStringLiteral("Zeitübersicht März 2024"));
    return path;
}

} // namespace

QWidget *OpenEmailReport(const TViewhostContext &context, QWidget *owner)
{
    // The sign-in counts as one of the project-time side, whose rights the dialog asks for.
    KLSetProjecttimeAvailable(true);
    TKLPrintOptions options;
    options.FileName = writeSampleReport();
    options.contact_nr = context.key;
    // The contact key is looked up for its e-mail text; only without a key is the fixed sample
    // recipient used.
    options.emailrecepient =
        context.key.isEmpty() ? QStringLiteral("kunde@example.de") : GetContactEmails(context.key);
    options.emailsubject = QStringLiteral("Zeitübersicht März 2024");
    // The placeholder is filled in before the dialog opens, so the body already carries the
    // display name of the signed-in user.
    options.emailbody = KLFillEmailUsername(QStringLiteral("Sehr geehrte Damen und Herren,\n\nanbei erhalten Sie "
                                                           "die Zeitübersicht für März 2024.\n\nMit freundlichen "
                                                           "Grüßen\n%%username%%"),
                                            KLCurrentUserDisplayName());
    const bool ok = ShowEmailReportDialog(owner, options);
    // Comes before the check of the answer, so the sample file is removed after a cancel as well.
    QFile::remove(options.FileName);
    QTextStream out(stdout);
    if (!ok) {
        out << "Abgebrochen\n";
        return nullptr;
    }
    // Printed from the options after the dialog, the same object that was passed to it.
    out << "OK: an \"" << options.emailrecepient << "\", Betreff \"" << options.emailsubject << "\"\n";
    return nullptr;
}

QWidget *OpenEmailTextEdit(const TViewhostContext &, QWidget *owner)
{
    // Here %%username%% stays in the text on purpose: the editor works on the template, not on a
    // filled message.
    QString text = QStringLiteral("Hallo %%username%%,\n\ndas Projekt \"Umbau\" der Müller GmbH hat den Status "
                                  "\"Abgeschlossen\" erhalten.\n\nViele Grüße");
    // The dialog gets the text variable itself, and after OK that same variable is printed; after
    // a cancel its content is ignored.
    const bool ok = ShowEmailtextEdit(owner, text);
    QTextStream out(stdout);
    if (!ok) {
        out << "Abgebrochen\n";
        return nullptr;
    }
    out << "OK:\n" << text << "\n";
    return nullptr;
}

} // namespace kl::viewhost
