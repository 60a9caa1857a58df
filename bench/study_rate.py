"""Variants per second of the Monte Carlo study of examples/python (the
tied-back wall with random sand friction angle and clay crust strength), for
each count of variants: serial, threads, a local Dask cluster of 1, 2, 4 and
8 worker processes, and the executor the study chooses by itself. A cluster
is started before the clock runs; its start-up is printed on its own and
with the study's time (what a study that starts its own cluster takes).
Prints one line per run with the load average.

    PYTHONPATH=build/python /usr/bin/python3 bench/study_rate.py [--variants N ...] [--serial N]
"""

import argparse
import logging
import os
import pathlib
import time

import numpy as np
import pandas as pd

import tolven

from distributed import Client, LocalCluster


def report(label, rows, seconds, start_up=None):
    failed = int(rows["error"].notna().sum())
    total = "" if start_up is None else f" (with start-up {start_up:.1f} s: {start_up + seconds:.1f} s)"
    print(f"{len(rows):7d} variants  {label:24s} {seconds:7.1f} s {len(rows) / seconds:7.0f} variants/s"
          f"{total}  failed {failed}  load {os.getloadavg()[0]:.1f}", flush=True)


def main():
    root = pathlib.Path(__file__).resolve().parents[1]
    parser = argparse.ArgumentParser()
    parser.add_argument("--variants", type=int, nargs="+", default=[10_000, 100_000])
    parser.add_argument("--serial", type=int, default=None, help="variants of the serial run (default: all)")
    parser.add_argument("--workers", type=int, nargs="*", default=[1, 2, 4, 8])
    parser.add_argument("--threads", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    template = tolven.Template.from_file(root / "examples" / "python" / "tieback_wall_template.dat")
    template = template.partial(n=80, height=480.0, tip=40.0)
    print(f"{os.cpu_count()} cores, load average at start {os.getloadavg()}", flush=True)
    for count in args.variants:
        rng = np.random.default_rng(2026)
        phi = np.clip(rng.normal(32.0, 2.0, count), 26.0, 38.0)
        values = pd.DataFrame({"phi": phi.round(2), "phi_dense": (phi + 4.0).round(2),
                               "c": rng.lognormal(0.0, 0.4, count).round(3)})

        begun = time.perf_counter()
        rows = tolven.study(template, values[:args.serial], executor="serial", progress=False)
        report("serial", rows, time.perf_counter() - begun)

        begun = time.perf_counter()
        rows = tolven.study(template, values, executor="threads", workers=args.threads, progress=False)
        report(f"threads ({args.threads})", rows, time.perf_counter() - begun)

        for workers in args.workers:
            started = time.perf_counter()
            with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                              scheduler_kwargs={"dashboard_address": ":0"},
                              silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
                client.run(lambda: __import__("tolven"))  # import the engine in every worker
                start_up = time.perf_counter() - started
                begun = time.perf_counter()
                rows = tolven.study(template, values, scheduler=client, progress=False)
                report(f"Dask, {workers} worker" + ("s" if workers > 1 else ""), rows, time.perf_counter() - begun, start_up)

        begun = time.perf_counter()
        rows = tolven.study(template, values, progress=False)
        report(f"chosen: {rows.attrs['executor']}", rows, time.perf_counter() - begun)
        print(f"{'':17s}{rows.attrs['executor_choice']}", flush=True)


if __name__ == "__main__":
    main()
