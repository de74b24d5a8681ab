#pragma once
// A private certificate authority for the TLS peers of the network tests,
// made with the openssl tool: a CA certificate, and a server certificate and
// key for "localhost" and 127.0.0.1 signed by it. Clients trust the CA file
// only (KLSetTrustedCAFile), never the system's roots.
#include "kl_sharedtestfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>


namespace kl::test {

struct TestCA {
    QString folder;
    QString caFile;      // PEM of the CA certificate
    QString certFile;    // PEM of the server certificate
    QString keyFile;     // PEM of the server key (unencrypted)
    QString error;       // empty when all were made
    bool ok() const { return error.isEmpty(); }
};

namespace testca_detail {
inline bool openssl(const QStringList &arguments, const QString &folder, QString &error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("openssl %1: %2").arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}
} // namespace testca_detail

// The files of a test CA in `folder`.
inline TestCA TestCAIn(const QString &folder)
{
    TestCA ca;
    ca.folder = folder;
    const QDir dir(folder);
    ca.caFile = dir.filePath(QStringLiteral("ca.pem"));
    ca.certFile = dir.filePath(QStringLiteral("server.pem"));
    ca.keyFile = dir.filePath(QStringLiteral("server.key"));
    return ca;
}

// Makes the CA and the server certificate in `folder` (which must exist).
inline TestCA MakeTestCA(const QString &folder, const QString &serverName = QStringLiteral("localhost"))
{
    TestCA ca = TestCAIn(folder);
    const QDir dir(folder);
    const QString caKey = dir.filePath(QStringLiteral("ca.key"));
    const QString request = dir.filePath(QStringLiteral("server.csr"));
    const QString extensions = dir.filePath(QStringLiteral("server.ext"));
    {
        QFile ext(extensions);
        if (!ext.open(QIODevice::WriteOnly)) {
            ca.error = QStringLiteral("cannot write ") + extensions;
            return ca;
        }
        ext.write(QStringLiteral("subjectAltName=DNS:%1,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                 "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")
                      .arg(serverName)
                      .toUtf8());
    }
    using testca_detail::openssl;
    if (!openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", ca.caFile, "-days",
                  "30", "-subj", "/CN=Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                  "keyUsage=critical,keyCertSign,cRLSign"},
                 folder, ca.error))
        return ca;
    if (!openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", ca.keyFile, "-out", request, "-subj",
                  QStringLiteral("/CN=") + serverName},
                 folder, ca.error))
        return ca;
    openssl({"x509", "-req", "-in", request, "-CA", ca.caFile, "-CAkey", caKey, "-CAcreateserial", "-out",
             ca.certFile, "-days", "30", "-extfile", extensions},
            folder, ca.error);
    return ca;
}

// The CA and server certificate of the tests of one server start, made once
// in the servers' template folder (see SharedTestFile) and copied into
// `folder` (which must exist): making the RSA keys is what costs, and every
// test program would make them again. Without the folder each call makes its
// own, as MakeTestCA. A test that needs a CA nobody else trusts calls MakeTestCA.
inline TestCA SharedTestCA(const QString &folder, const QString &serverName = QStringLiteral("localhost"))
{
    const QString cached =
        SharedTestFile(QStringLiteral("testca-") + QString::fromLatin1(serverName.toUtf8().toHex()),
                       [&serverName](const QString &path) { return QDir().mkdir(path) && MakeTestCA(path, serverName).ok(); });
    if (cached.isEmpty())
        return MakeTestCA(folder, serverName);
    TestCA ca = TestCAIn(folder);
    for (const QString &file : {ca.caFile, ca.certFile, ca.keyFile}) {
        const QString source = QDir(cached).filePath(QFileInfo(file).fileName());
        if (!QFile::copy(source, file)) {
            ca.error = QStringLiteral("cannot copy %1 to %2").arg(source, file);
            break;
        }
    }
    return ca;
}

} // namespace kl::test
