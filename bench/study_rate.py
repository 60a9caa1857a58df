"""Variants per second of the Monte Carlo study of examples/python (the
tied-back wall with random sand friction angle and clay crust strength):
serial, threads, and a local Dask cluster of 1, 2, 4 and 8 worker
processes. The cluster is started before the clock runs (its start-up is
printed separately). Prints one line per run and the load average.

    PYTHONPATH=build/python /usr/bin/python3 bench/study_rate.py [--variants N] [--serial N]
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


def main():
    ROOT = pathlib.Path(__file__).resolve().parents[1]
    parser = argparse.ArgumentParser()
    parser.add_argument("--variants", type=int, default=10_000)
    parser.add_argument("--serial", type=int, default=2_000, help="variants of the serial run")
    parser.add_argument("--workers", type=int, nargs="*", default=[1, 2, 4, 8])
    parser.add_argument("--threads", type=int, default=8)
    args = parser.parse_args()

    template = tolven.Template.from_file(ROOT / "examples" / "python" / "tieback_wall_template.dat")
    template = template.partial(n=80, height=480.0, tip=40.0)
    rng = np.random.default_rng(2026)
    phi = np.clip(rng.normal(32.0, 2.0, args.variants), 26.0, 38.0)
    values = pd.DataFrame({"phi": phi.round(2), "phi_dense": (phi + 4.0).round(2),
                           "c": rng.lognormal(0.0, 0.4, args.variants).round(3)})


    def report(label, rows, seconds):
        failed = int(rows["error"].notna().sum())
        print(f"{label:28s} {len(rows):6d} variants {seconds:8.1f} s {len(rows) / seconds:8.1f} variants/s"
              f"  failed {failed}  load {os.getloadavg()[0]:.1f}", flush=True)


    print(f"{os.cpu_count()} cores, load average at start {os.getloadavg()}")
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
            report(f"dask, {workers} workers (start {start_up:.1f} s)", rows, time.perf_counter() - begun)


if __name__ == "__main__":
    main()
