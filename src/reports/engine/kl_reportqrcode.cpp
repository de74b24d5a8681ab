// QR codes of report objects through libqrencode.
#include "kl_reportoutput.h"

#include <qrencode.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace kl::report {

namespace {

// Light modules around the code, as readers expect.
constexpr int kQuietZone = 4;
// The ECI designator of UTF-8.
constexpr unsigned kUtf8Eci = 26;

} // namespace

QImage KLQRCodeImage(const QString &text, QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return QImage();
    };
    if (text.isEmpty())
        return fail(QStringLiteral("Der QR-Code hat keinen Text."));
    // UTF-8 without byte-order mark, as 8-bit data: every reader takes it.
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_M), &QRinput_free);
    // Beyond ASCII the symbol says that its bytes are UTF-8 (ECI 26), else a
    // reader guesses another character set ("M羹ller"); readers of the raw
    // bytes get the same bytes.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (!input || (!ascii && QRinput_appendECIheader(input.get(), kUtf8Eci) != 0)
        || QRinput_append(input.get(), QR_MODE_8, int(bytes.size()),
                          reinterpret_cast<const unsigned char *>(bytes.constData()))
               != 0)
        return fail(QStringLiteral("Der QR-Code für \"%1\" kann nicht erzeugt werden.").arg(text.left(40)));
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), &QRcode_free);
    if (!code) {
        if (errno == ERANGE)
            return fail(QStringLiteral("Der Text des QR-Codes ist zu lang (%1 Bytes): \"%2...\"")
                            .arg(bytes.size())
                            .arg(text.left(40)));
        return fail(QStringLiteral("Der QR-Code für \"%1\" kann nicht erzeugt werden.").arg(text.left(40)));
    }
    const int modules = code->width;
    const int size = modules + 2 * kQuietZone;
    QImage image(size, size, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < modules; ++y) {
        uchar *line = image.scanLine(y + kQuietZone);
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1)
                line[x + kQuietZone] = 0;
    }
    return image;
}

} // namespace kl::report
