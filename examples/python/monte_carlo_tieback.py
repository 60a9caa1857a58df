# %% [markdown]
# # Monte Carlo study of a tied-back sheet-pile wall
#
# The wall of `examples/generated_wall.dat` (PZ27 sheet piles, 20 ft cut,
# one tie-back row at 6 ft, Rankine earth pressure and sand p-y curves
# generated from the soil layers) with uncertain soil strength:
#
# - friction angle of the sand, normal with mean 32 deg and standard
#   deviation 2 deg, cut off at 26 and 38 deg; the dense sand below the
#   excavation is taken 4 deg stronger;
# - undrained strength (cohesion) of the stiff clay crust, lognormal with
#   median 1.0 psi and a standard deviation of its logarithm of 0.4.
#
# The template `tieback_wall_template.dat` is that input with placeholders
# `{phi}`, `{phi_dense}`, `{c}` (and `{n}`, `{height}`, `{tip}` for the wall
# length, fixed here). Every variant is one row of the study: percentiles of
# the largest bending moment and of the tie-back force are printed and their
# histograms saved.
#
# The cells that run the study stand under `if __name__ == "__main__":`: the
# worker processes of a local Dask cluster import this script again, and must
# not start a study of their own (in a notebook the guard is always true).
#
# Run: `PYTHONPATH=build/python /usr/bin/python3 examples/python/monte_carlo_tieback.py`
# (options: `--variants`, `--executor auto|serial|threads|dask` (auto: chosen
# by the study's size), `--workers`,
# `--scheduler tcp://host:8786`, `--out FOLDER`).

# %%
import argparse
import pathlib
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
import pandas as pd  # noqa: E402

import tolven  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser(description=__doc__)
parser.add_argument("--variants", type=int, default=10_000)
parser.add_argument("--executor", default="auto", choices=("auto", "dask", "threads", "serial"))
parser.add_argument("--workers", type=int, default=None)
parser.add_argument("--scheduler", default=None, help="address of a running Dask scheduler")
parser.add_argument("--seed", type=int, default=2026)
parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path("monte-carlo-out"))
args, _ = parser.parse_known_args()  # tolerant of a notebook's own arguments

# %% The template: the wall's length is fixed, the soil strength varies.
template = tolven.Template.from_file(HERE / "tieback_wall_template.dat")
template = template.partial(n=80, height=480.0, tip=40.0)  # 40 ft piles, h = 6 in

# %% Draw the variants.
rng = np.random.default_rng(args.seed)
phi = np.clip(rng.normal(32.0, 2.0, args.variants), 26.0, 38.0)
values = pd.DataFrame({
    "phi": phi.round(2),
    "phi_dense": (phi + 4.0).round(2),
    "c": rng.lognormal(np.log(1.0), 0.4, args.variants).round(3),
})

# %% Run the study: one row per variant.
if __name__ == "__main__":
    begun = time.perf_counter()
    rows = tolven.study(template, values, executor=None if args.executor == "auto" else args.executor,
                        workers=args.workers,
                        scheduler=args.scheduler)
    seconds = time.perf_counter() - begun
    print(f"{len(rows)} variants in {seconds:.1f} s ({len(rows) / seconds:.0f} variants per second, "
          f"{rows.attrs['executor_choice']})")
    print(rows["end state"].value_counts().to_string())
    failed = rows[rows["error"].notna()]
    if len(failed):
        print(f"{len(failed)} variants failed, for example:\n{failed['error'].head().to_string()}")

# %% Percentiles of the largest moment (kip-ft per ft of wall) and the
# force of one tie-back (kips; the engine gives tension as negative).
if __name__ == "__main__":
    ok = rows[rows["end state"] == "CLOSED"]
    assert rows.attrs["units"]["max moment"] == "lbs-in" and rows.attrs["units"]["tie-back 1 force"] == "lbs"
    moment = ok["max moment"].abs() / 12_000.0
    force = ok["tie-back 1 force"].abs() / 1000.0
    percent = [5, 50, 95, 99]
    table = pd.DataFrame({
        "max moment [kip-ft/ft]": np.percentile(moment, percent),
        "tie-back force [kips]": np.percentile(force, percent),
    }, index=[f"P{p}" for p in percent])
    print(table.round(1).to_string())

# %% Histograms.
if __name__ == "__main__":
    args.out.mkdir(parents=True, exist_ok=True)
    figure, axes = plt.subplots(1, 2, figsize=(10, 4), constrained_layout=True)
    for ax, data, label in ((axes[0], moment, "largest bending moment [kip-ft per ft of wall]"),
                            (axes[1], force, "tie-back force [kips per tie-back]")):
        ax.hist(data, bins=50, color="#4a7ab0", edgecolor="white", linewidth=0.4)
        for p, style in ((50, "-"), (95, "--")):
            value = np.percentile(data, p)
            ax.axvline(value, color="#b03a2e", linestyle=style, linewidth=1.2, label=f"P{p} = {value:.1f}")
        ax.set_xlabel(label)
        ax.set_ylabel("variants")
        ax.legend()
    figure.suptitle(f"Tied-back PZ27 wall, 20 ft cut: {len(ok)} Monte Carlo variants "
                    "(sand friction angle, clay crust strength)")
    png = args.out / "monte_carlo_tieback.png"
    figure.savefig(png, dpi=120)
    rows.to_csv(args.out / "monte_carlo_tieback.csv")
    print(f"wrote {png} and {args.out / 'monte_carlo_tieback.csv'}")
