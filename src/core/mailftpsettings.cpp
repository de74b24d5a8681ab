/*
 * Moves the mail settings between the per-user store and TKLMailSettings, works out what the mail
 * dialog shows, and checks the texts typed into the FTP dialog. A password is clear text in the
 * struct and scrambled hex in the store, so reading and writing each pass it through one half of
 * the scramble pair. The FTP check goes from host and user to the numbers and stops at the first
 * refusal; accepted numbers land in the caller's input.
 */
#include "mailftpsettings.h"

#include "kluserparams.h"
#include "scrambler.h"
#include "textformat.h"

#include <QStringDecoder>


namespace kl {

namespace {

const QString section()
{
    return QString::fromUtf16(kMailSettingsSection);
}

QString readText(const char *key)
{
    return KLReadUserParam(section(), QString::fromLatin1(key), TVariant(QString())).toString();
}

// A whole number as typed; a fraction is cut off ("12,7" and "12.7" give 12).
std::optional<int> wholeNumber(const QString &text)
{
    // Plain integers take the exact path; the double is only for texts toInt refuses. "1.234,5"
    // turns into "1.234.5" and is refused, while "1e3" gives 1000.
    QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n;
    t.replace(u',', u'.');
    const double d = t.toDouble(&ok);
    if (ok && d > -2147483648.0 && d < 2147483648.0)
        return static_cast<int>(d);
    return std::nullopt;
}

} // namespace

// The byte scrambler keeps one byte per character, so a password is
// scrambled as its UTF-8 bytes: "€" or "ł" come back as typed. A stored value
// that is not UTF-8 was written a byte per character and is read so.
QString KLScramblePassword(const QString &password)
{
    // Each UTF-8 byte becomes one character from 0 to 255, so "€" enters the scrambler as three
    // characters.
    return TextToHex(ScrambleBytes(QString::fromLatin1(password.toUtf8()), kScrambleKeyDefault));
}

QString KLUnscramblePassword(const QString &stored)
{
    const QString bytes = UnscrambleBytes(HexToText(stored), kScrambleKeyDefault);
    const QByteArray utf8 = bytes.toLatin1();
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The type must be QString, not auto: decode() returns a lazy object, and the error flag is
    // set only once that is converted.
    const QString text = decoder.decode(utf8);
    return decoder.hasError() ? bytes : text;
}

TKLMailSettings KLReadMailSettings()
{
    const QString s = section();
    TKLMailSettings m;
    m.UseSMTP = KLReadUserParam(s, QStringLiteral("UseSMTP"), TVariant(false)).toBool();
    m.SMTPServer = readText("SMTPServer");
    m.Sender = readText("Absender");
    // The defaults 3, 465 and 2 repeat the initial values in TKLMailSettings; change both
    // together.
    m.SMTPAuth = KLReadUserParam(s, QStringLiteral("SMTPAuth"), TVariant(3)).toInt();
    m.IMAPServer = readText("IMAPServer");
    m.Username = readText("Username");
    m.Password = KLUnscramblePassword(readText("Password"));
    m.SMTPPort = KLReadUserParam(s, QStringLiteral("SMTPPort"), TVariant(465)).toInt();
    m.MAPIClient = KLReadUserParam(s, QStringLiteral("MAPIClient"), TVariant(2)).toInt();
    m.OutlookOpenDialog = KLReadUserParam(s, QStringLiteral("OutlookOpenDialog"), TVariant(false)).toBool();
    return m;
}

void KLWriteMailSettings(const TKLMailSettings &m, const QString &smtpPortText)
{
    const QString s = section();
    KLWriteUserParam(s, QStringLiteral("UseSMTP"), TVariant(m.UseSMTP));
    KLWriteUserParam(s, QStringLiteral("SMTPServer"), TVariant(m.SMTPServer));
    KLWriteUserParam(s, QStringLiteral("Absender"), TVariant(m.Sender));
    KLWriteUserParam(s, QStringLiteral("SMTPAuth"), TVariant(m.SMTPAuth));
    KLWriteUserParam(s, QStringLiteral("IMAPServer"), TVariant(m.IMAPServer));
    KLWriteUserParam(s, QStringLiteral("Username"), TVariant(m.Username));
    KLWriteUserParam(s, QStringLiteral("Password"), TVariant(KLScramblePassword(m.Password)));
    KLWriteUserParam(s, QStringLiteral("SMTPPort"), TVariant(smtpPortText));
    // An index outside the list, such as -1, leaves the stored choice as it was.
    if (m.MAPIClient >= mcOutlook && m.MAPIClient <= mcStandard)
        KLWriteUserParam(s, QStringLiteral("MAPIClient"), TVariant(m.MAPIClient));
    KLWriteUserParam(s, QStringLiteral("OutlookOpenDialog"), TVariant(m.OutlookOpenDialog));
}

TKLMailDialogState KLMailDialogStateFor(bool useSmtp, const QString &smtpServer, int authIndex, int mapiClient,
                                        bool outlookAvailable)
{
    // SMTP and MAPI parts exclude each other. With SMTP on, authIndex 3 and no server, login and
    // port hint show but the test stays disabled.
    TKLMailDialogState st;
    st.smtpEnabled = useSmtp;
    st.smtpVisible = useSmtp;
    st.mapiVisible = !useSmtp;
    st.testEnabled = !useSmtp || !smtpServer.isEmpty();
    st.loginVisible = useSmtp && authIndex > 0;
    st.imapVisible = useSmtp;
    st.sslHintsVisible = useSmtp && authIndex == 3;
    st.outlookEnabled = outlookAvailable;
    st.outlookCaption = QStringLiteral("Outlook");
    if (!outlookAvailable)
        st.outlookCaption += QStringLiteral(" (nicht gefunden oder nicht ansprechbar)");
    st.mapiOptionsVisible = !useSmtp && mapiClient == mcOutlook;
    return st;
}

TKLFtpCheck KLParseFtpInput(TKLFtpDialogInput &input)
{
    // The references bind into input, so writing target fills input.values directly.
    const struct {
        const QString &text;
        int &target;
        TKLFtpField field;
    } fields[] = {
        {input.timeout, input.values.Timeout, TKLFtpField::Timeout},
        {input.retries, input.values.Retries, TKLFtpField::Retries},
        {input.retryDelay, input.values.RetryDelay, TKLFtpField::RetryDelay},
        {input.proxyPort, input.values.ProxyPort, TKLFtpField::ProxyPort},
    };
    for (const auto &f : fields) {
        const std::optional<int> n = wholeNumber(f.text);
        if (!n)
            return {f.field, QStringLiteral("'%1' ist kein gültiger Integerwert").arg(f.text)};
        // Numbers before a refused field are already stored: with a bad retryDelay, Timeout and
        // Retries have their new values.
        f.target = *n;
    }
    return {};
}

TKLFtpCheck KLCheckFtpTestInput(TKLFtpDialogInput &input)
{
    // A missing host or user returns before any number is converted, leaving input unchanged.
    if (input.values.Host.isEmpty())
        return {TKLFtpField::Host, QStringLiteral("Bitte geben Sie erst noch die Hostadresse Ihres FTP-Servers ein.")};
    if (input.values.Username.isEmpty())
        return {TKLFtpField::User, QStringLiteral("Bitte geben Sie erst noch einen Benutzernamen ein.")};
    return KLParseFtpInput(input);
}

} // namespace kl
