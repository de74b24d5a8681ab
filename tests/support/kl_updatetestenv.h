#pragma once
// Shared by the updater's tests: a private home with a made-up running
// program, an installation and a download folder, the HTTPS file peer, the
// program INI pointing the update settings at the peer, an Ed25519 signing
// key made with openssl, update pages and ZIP archives built on the spot.

#include "kl_elfnote.h"
#include "kl_httpspeer.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"
#include "sysinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <sys/stat.h>

#include <list>
#include <memory>

namespace kl::test {

inline bool RunOpenssl(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

// An Ed25519 key pair in `folder`, made with the openssl tool.
class SigningKey {
public:
    explicit SigningKey(const QString &folder) : m_key(QDir(folder).filePath(QStringLiteral("update.pem")))
    {
        QByteArray der;
        if (RunOpenssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                        QStringLiteral("-out"), m_key})
            && RunOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), m_key, QStringLiteral("-pubout"),
                           QStringLiteral("-outform"), QStringLiteral("DER")},
                          &der))
            m_public = QString::fromLatin1(der.toBase64());
    }
    bool ok() const { return !m_public.isEmpty(); }
    // Base64 of the public key's DER form, as the setting holds it.
    QString publicKey() const { return m_public; }
    // Writes the detached signature of `file` to `signature`.
    bool sign(const QString &file, const QString &signature) const
    {
        return RunOpenssl({QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-inkey"), m_key,
                           QStringLiteral("-rawin"), QStringLiteral("-in"), file, QStringLiteral("-out"), signature});
    }

private:
    QString m_key;
    QString m_public;
};

// One entry of a test archive.
struct ZipEntry {
    ZipEntry(QString n, QByteArray d, QDateTime m = {}, bool link = false)
        : name(std::move(n)), data(std::move(d)), modified(std::move(m)), symlink(link) {}
    QString name;
    QByteArray data;
    QDateTime modified;      // invalid: libzip's default
    bool symlink = false;    // stored as a Unix link to `data`
};

// Writes a ZIP archive (entries stored, not compressed); false on failure.
inline bool WriteZip(const QString &fileName, const QList<ZipEntry> &entries)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    std::list<QByteArray> keep;   // the buffers live until zip_close
    for (const ZipEntry &e : entries) {
        keep.push_back(e.data);
        zip_source_t *source = zip_source_buffer(zip, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        if (!source) {
            zip_discard(zip);
            return false;
        }
        const zip_int64_t index = zip_file_add(zip, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        if (e.modified.isValid())
            zip_file_set_mtime(zip, zip_uint64_t(index), time_t(e.modified.toSecsSinceEpoch()), 0);
        if (e.symlink)
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    return zip_close(zip) == 0;
}

// An update-information page offering a version (lines end in `eol`).
struct UpdatePage {
    QString name = QStringLiteral("Vantrel");
    QString version = QStringLiteral("10.2.3.5");
    QString date = QStringLiteral("05.03.2026");
    QString patchlevel = QStringLiteral("94");
    QString isbeta = QStringLiteral("0");
    QString client;
    QString server;
    QString releasenotes = QStringLiteral("https://www.vantrel.de/releasenotes/10.2.3.5");

    QByteArray html(const QString &eol = QStringLiteral("\r\n")) const
    {
        auto meta = [](const char *tag, const QString &value) {
            return QStringLiteral("<META HTTP-EQUIV=\"%1\" CONTENT=\"%2\">").arg(QLatin1String(tag), value);
        };
        const QStringList lines = {QStringLiteral("<HTML><HEAD>"),
                                   meta("dfs-name", name),
                                   meta("dfs-version", version),
                                   meta("dfs-versiondate", date),
                                   meta("dfs-patchlevel", patchlevel),
                                   meta("dfs-isbeta", isbeta),
                                   meta("dfs-releasenotes", releasenotes),
                                   meta("dfs-downloadlinkclient", client),
                                   meta("dfs-downloadlinkserver", server),
                                   QStringLiteral("</HEAD><BODY>Update</BODY></HTML>")};
        return lines.join(eol).toLatin1();
    }
};

// A private home, a made-up running program in "prog" with the program INI
// beside it, the installation folder "inst", the download folder "src", the
// HTTPS peer and a signing key whose public half the INI names.
class UpdateEnv {
public:
    UpdateEnv()
        : m_program((QDir(m_home.root()).mkpath(QStringLiteral("prog")), m_home.root() + QStringLiteral("/prog/klupdatehost"))),
          key(m_home.root())
    {
        QDir(m_home.root()).mkpath(QStringLiteral("inst"));
        QDir(m_home.root()).mkpath(QStringLiteral("src"));
        writeIni();
    }
    ~UpdateEnv() { KLResetProgramIniFilename(); }

    bool ok() const { return peer.ok() && key.ok(); }
    QString error() const { return peer.error() + (key.ok() ? QString() : QStringLiteral(" no signing key")); }
    QString root() const { return m_home.root(); }
    QString prog() const { return root() + QStringLiteral("/prog"); }
    QString inst() const { return root() + QStringLiteral("/inst"); }
    QString src() const { return root() + QStringLiteral("/src"); }

    // The program INI: the pages of the desktop and the card-reader kinds on
    // the peer, the test's public key, and `extra` lines of section "Update".
    void writeIni(const QString &extra = QString()) const
    {
        QFile f(prog() + QStringLiteral("/Vantrel.ini"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(QStringLiteral("[Update]\nDesktopPage=%1\nDesktopBetaPage=%2\nCardreaderDesktopPage=%1\n"
                                   "CardreaderDesktopBetaPage=%2\nPublicKey=%3\n%4")
                        .arg(peer.url(QStringLiteral("page.html")), peer.url(QStringLiteral("beta.html")),
                             key.publicKey(), extra)
                        .toUtf8());
        }
        KLResetProgramIniFilename();
    }

    // Puts a signed archive on the peer as `name` (signature `name`.sig).
    bool putSignedArchive(const QString &name, const QList<ZipEntry> &entries) const
    {
        const QString local = root() + u'/' + name;
        if (!WriteZip(local, entries) || !key.sign(local, local + QStringLiteral(".sig")))
            return false;
        QFile archive(local), signature(local + QStringLiteral(".sig"));
        return archive.open(QIODevice::ReadOnly) && signature.open(QIODevice::ReadOnly)
               && peer.put(name, archive.readAll()) && peer.put(name + QStringLiteral(".sig"), signature.readAll());
    }

private:
    TestHome m_home;
    ScopedProgramFilePath m_program;

public:
    HttpsFilePeer peer;
    SigningKey key;
};

// The application object the background check's reports need (their main
// thread); made once per test program.
inline void EnsureCoreApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tests";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray FileBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString &fileName, const QByteArray &data)
{
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

} // namespace kl::test
