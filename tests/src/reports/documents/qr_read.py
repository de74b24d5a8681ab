#!/usr/bin/python3
# Prints the text of the one QR code on a picture, as zxing-cpp reads it
# (UTF-8, line breaks as coded). Exit 1 when there is none.
import sys

import zxingcpp
from PIL import Image

codes = [c for c in zxingcpp.read_barcodes(Image.open(sys.argv[1]))
         if c.format == zxingcpp.BarcodeFormat.QRCode]
if len(codes) != 1:
    sys.stderr.write("%d QR codes found\n" % len(codes))
    sys.exit(1)
sys.stdout.buffer.write(codes[0].text.encode("utf-8"))
