#!/usr/bin/env python3
"""Prints what the export tests check of an xlsx workbook as JSON: the sheet
names, every cell of the first sheet (value, type, number format, alignment,
font, and as "cached" the value stored with a formula, which is what a
reader that does not calculate sees), the auto filter, the conditional formats and the page header and
footer as stored. Reads with openpyxl, independently of the writer."""
import datetime
import json
import re
import sys
import zipfile

import openpyxl


def plain(value):
    if isinstance(value, (datetime.datetime, datetime.date)):
        return value.isoformat()
    return value


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    stored = openpyxl.load_workbook(path, data_only=True).worksheets[0]
    cells = {}
    for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=sheet.max_column):
        for cell in row:
            cells[cell.coordinate] = {
                "value": plain(cell.value),
                "type": cell.data_type,
                "format": cell.number_format,
                "align": cell.alignment.horizontal,
                "bold": bool(cell.font.b),
                "underline": cell.font.u,
                "fill": cell.fill.fill_type,
                "cached": plain(stored[cell.coordinate].value),
            }
    rules = []
    for rng in sheet.conditional_formatting:
        for rule in rng.rules:
            rules.append({"range": str(rng.sqref), "type": rule.type, "formula": list(rule.formula),
                          "priority": rule.priority})
    with zipfile.ZipFile(path) as archive:
        xml = archive.read("xl/worksheets/sheet1.xml").decode("utf-8")
    def element(name):
        m = re.search(r"<%s>(.*?)</%s>" % (name, name), xml, re.S)
        if not m:
            return None
        return m.group(1).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
    json.dump({
        "sheets": book.sheetnames,
        "max_row": sheet.max_row,
        "max_column": sheet.max_column,
        "cells": cells,
        "autofilter": sheet.auto_filter.ref,
        "rules": rules,
        "header": element("oddHeader"),
        "footer": element("oddFooter"),
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
