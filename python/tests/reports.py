"""Independent reading of the report tables the figures are checked against."""

import re

import numpy as np


def station_tables(report_text):
    """Per results section of the report: array of rows (station, X, defl, slope, moment, shear, soil, net, EI)."""
    tables = []
    rows = None
    for line in report_text.splitlines():
        if line.lstrip().startswith("STA I ") and "DEFL." in line:
            rows = []
            tables.append(rows)
            continue
        if rows is not None:
            parts = line.split()
            if len(parts) == 9 and re.match(r"^\d+$", parts[0]):
                rows.append([float(v) for v in parts])
            elif rows and not parts:
                rows = None
    return [np.array(t) for t in tables]


def tieback_forces(report_text):
    """Per results section: rows (n, station, depth, horizontal force, force per station, force per tie-back)."""
    tables = []
    rows = None
    for line in report_text.splitlines():
        if "FORCE/TIE BACK" in line:
            rows = []
            tables.append(rows)
            continue
        if rows is not None:
            parts = line.split()
            if len(parts) == 6 and parts[0].isdigit():
                rows.append([float(v) for v in parts])
            elif rows and not parts:
                rows = None
    return [np.array(t) for t in tables]


def read(path):
    with open(path, encoding="latin-1") as f:
        return f.read()
