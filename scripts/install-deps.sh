#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the project
# needs. Idempotent: does nothing when all are present, and refreshes the
# package lists only when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config lld
  # Qt 6, and its own German texts (standard buttons, the context menus of
  # text fields, key names such as "Strg+C")
  qt6-base-dev qt6-translations-l10n
  # the charts of the time-entry list (Qt Charts' CMake files need those of
  # Qt OpenGL)
  qt6-charts-dev libqt6opengl6-dev
  # compression and transfers
  zlib1g-dev libcurl4-openssl-dev ca-certificates
  # password hashes (crypt_r, bcrypt)
  libcrypt-dev
  # SQL drivers of Qt
  libqt6sql6-sqlite libsqlite3-dev libqt6sql6-psql libqt6sql6-mysql libqt6sql6-ibase libqt6sql6-odbc
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  # the public-address page of the service's tests: TLS and its test certificate
  libssl-dev openssl
  # the SQLite client the schema benchmark replays its script with
  sqlite3
  # database servers for the tests (started privately by scripts/db-servers.sh)
  postgresql mariadb-server firebird3.0-server firebird3.0-utils
  # ODBC: driver manager and the PostgreSQL and MariaDB drivers
  unixodbc odbc-postgresql odbc-mariadb
  # program updates: ZIP archives
  libzip-dev
  # the user's mail program is reached through xdg-email, documents open through xdg-open
  xdg-utils
  # the MIME types of documents (which program opens or edits a file)
  shared-mime-info
  # the installed unit's checks (systemd-analyze verify and security
  # --offline work without a running systemd)
  systemd
  # the desktop's font (its dialogs are laid out and pictured with DejaVu Sans)
  # and the X server the desktop's screenshots are taken under (xvfb-run needs xauth)
  fonts-dejavu-core xvfb xauth
  # the mail and FTP peers of the network tests
  python3 python3-aiosmtpd python3-pyftpdlib
  # the list export writes xlsx workbooks; its tests read them back with openpyxl
  libxlsxwriter-dev python3-openpyxl
  # the usage log asks the X11 desktop for the window in front (xcb)
  libxcb1-dev
  # German spelling of the rich-text field (Hunspell and its dictionary); its
  # "Arial" is Liberation Sans
  libhunspell-dev hunspell-de-de fonts-liberation2
  # test oracles of the RTF codec and the print preview: unrtf, headless
  # LibreOffice (Calc reads the reports' OpenDocument spreadsheets), pdfinfo
  # and pdftotext
  unrtf libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils
  # QR codes of the report engine; its tests read them back with zbarimg,
  # and the Swiss QR bill (its cross covers a pattern zbar needs) with zxing-cpp
  libqrencode-dev zbar-tools python3-zxing-cpp python3-pil
  # the e-mail preview of tasks reads stored Outlook messages (OLE compound files)
  libgsf-1-dev
  # the task import reads the to-dos of iCalendar files
  libical-dev
  # the e-invoice tests read the written XML with libxml2's XPath and check
  # it with xmllint
  libxml2-dev libxml2-utils
  # documents: the PDF preview (Qt PDF) and the scanner (SANE, whose "test"
  # device the scanner tests use)
  qt6-pdf-dev libsane-dev
  # the IMAP peer of the mail import's tests (started privately by the tests)
  dovecot-imapd
  # ZUGFeRD invoices: libqpdf rewrites the engine's PDF as PDF/A-3b with the
  # e-invoice embedded; its tests check the file with qpdf (and poppler)
  libqpdf-dev qpdf
  # the official e-invoice rules the tests run every written invoice through
  # (../shared/einvoice-check/check: XML schema, then the schematron sets in
  # Saxon; pdfdetach takes the XML out of a ZUGFeRD PDF)
  libxml2-utils default-jre-headless libsaxonhe-java poppler-utils python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# The server packages would start their system services; the tests run private
# instances instead, so service starts are refused while installing (a
# policy-rc.d answering 101), unless the machine already has such a policy.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"
  trap '$SUDO rm -f "$policy"' EXIT
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}" </dev/null
