#!/usr/bin/env python3
"""Runs two builds of the host on mutated inputs and compares their files.

Every numeric field of the inputs (examples/*.dat and tests/data/*.dat by
default) may be changed: scaled by a random factor, given more or fewer
digits, or replaced by a nearby round value. Both hosts analyse each
mutated input in turn in the same folder; the five output files (the report's date
and time line masked) and the exit
status must be equal, byte for byte.

    tools/mutate_compare.py OLD_HOST NEW_HOST [--count N] [--seed S] [INPUT...]

Prints the count of mutated inputs and the count of differences (exit
status 1 when there is one).
"""
import argparse
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

NUMBER = re.compile(r"(?<![A-Za-z0-9_.])([-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[EeDd][-+]?\d+)?)(?![A-Za-z0-9_.])")
DATE_LINE = re.compile(rb"^(               Date:  ).*Time:  .*$", re.M)
EXTENSIONS = (".out", ".plot", ".iter", ".pycurves", ".pressure")


def mutate_number(text, rng):
    is_real = any(c in text for c in ".EeDd")
    if not is_real:
        # Integers are counts and codes: rarely touched, by one.
        if rng.random() < 0.01:
            return str(max(0, int(text) + rng.choice((-1, 1))))
        return text
    value = float(text.replace("D", "E").replace("d", "e"))
    choice = rng.random()
    if choice < 0.4:
        value *= rng.uniform(0.8, 1.25)
    elif choice < 0.6:
        value *= rng.choice((0.5, 2.0, 1.1, 0.9, 1.000001))
    elif choice < 0.8:
        return text
    else:
        value = round(value, rng.randint(0, 3))
    form = rng.choice(("%.6g", "%.4f", "%.9g", "%.3E"))
    out = form % value
    if "." not in out and "E" not in out and "e" not in out:
        out += "."
    return out


def mutate(text, rng, rate):
    lines = text.split("\n")
    out = []
    for i, line in enumerate(lines):
        # The first line is the title.
        if i == 0 or rng.random() > rate:
            out.append(line)
            continue
        out.append(NUMBER.sub(lambda m: mutate_number(m.group(1), rng), line))
    return "\n".join(out)


def run(host, folder, name):
    result = subprocess.run([host, "--quiet", name + ".dat"], cwd=folder, capture_output=True, timeout=120)
    files = {}
    for ext in EXTENSIONS:
        path = os.path.join(folder, name + ext)
        if os.path.exists(path):
            with open(path, "rb") as f:
                files[ext] = f.read()
            if ext == ".out":
                # The run's date and time in the report header.
                files[ext] = DATE_LINE.sub(b"\\1<masked>", files[ext])
    return result.returncode, files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=21)
    parser.add_argument("--rate", type=float, default=0.3)
    parser.add_argument("inputs", nargs="*")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    inputs = args.inputs or sorted(glob.glob(os.path.join(root, "examples", "*.dat")) +
                                   glob.glob(os.path.join(root, "tests", "data", "*.dat")))
    texts = []
    for path in inputs:
        with open(path, encoding="latin-1") as f:
            texts.append((os.path.splitext(os.path.basename(path))[0], f.read()))
    rng = random.Random(args.seed)
    differences = 0
    statuses = {}
    work = tempfile.mkdtemp(prefix="tolven-mutate-")
    try:
        for k in range(args.count):
            name, text = texts[k % len(texts)]
            mutated = mutate(text, rng, args.rate) if k >= len(texts) else text
            results = []
            for host in (args.old, args.new):
                # The same folder for both: the report shows its path.
                folder = os.path.join(work, "case")
                shutil.rmtree(folder, ignore_errors=True)
                os.makedirs(folder)
                with open(os.path.join(folder, name + ".dat"), "w", encoding="latin-1") as f:
                    f.write(mutated)
                results.append(run(host, folder, name))
            statuses[results[1][0]] = statuses.get(results[1][0], 0) + 1
            if results[0] != results[1]:
                differences += 1
                keep = os.path.join(work, "difference-%d-%s.dat" % (k, name))
                with open(keep, "w", encoding="latin-1") as f:
                    f.write(mutated)
                print("difference: input %d (%s), kept as %s" % (k, name, keep))
    finally:
        if differences == 0:
            shutil.rmtree(work, ignore_errors=True)
    print("mutated inputs: %d, exit statuses %s, differences: %d" %
          (args.count, dict(sorted(statuses.items())), differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
