# %% [markdown]
# # Design loop: the shortest embedment whose toe deflection stays small
#
# The tied-back PZ27 wall of `examples/generated_wall.dat` (20 ft cut, one
# tie-back row) with its design soil strength. The piles are lengthened in
# steps of the increment length (6 in) below the excavation level; the
# shortest embedment that gives a closed solution with a toe deflection of at
# most LIMIT is the design.
#
# 1. A coarse scan (every 2 ft) as one study, whose variants come from a
#    Python function of the embedment (it sets N, the wall height and the
#    wall section's bottom together).
# 2. Bisection on the 6 in grid between the longest failing and the shortest
#    passing embedment of the scan, with single analyses.
#
# Run: `PYTHONPATH=build/python /usr/bin/python3 examples/python/design_embedment.py`

# %%
import argparse
import pathlib

import tolven

HERE = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser()
parser.add_argument("--limit", type=float, default=0.05, help="allowed toe deflection [in]")
args, _ = parser.parse_known_args()

CUT = 20.0  # ft, excavation level
STEP = 0.5  # ft, increment length h = 6 in
template = tolven.Template.from_file(HERE / "tieback_wall_template.dat")
template = template.partial(c=1.0, phi=32.0, phi_dense=36.0)  # design strengths


def wall_input(embedment):
    """The input text of the wall with `embedment` ft of pile below the cut."""
    steps = round((CUT + embedment) / STEP)
    return template.expand(n=steps, height=steps * 6.0, tip=steps * STEP)


def toe_deflection(result):
    """Deflection at the tip of the wall [in] (NaN unless the solution closed)."""
    problem = result.problems[0]
    if problem.end_state != "CLOSED":
        return {"toe deflection [in]": float("nan")}
    return {"toe deflection [in]": float(problem.stations["deflection [in]"].iloc[-1])}


def passes(row):
    return row["end state"] == "CLOSED" and abs(row["toe deflection [in]"]) <= args.limit


# %% 1. Coarse scan: every 2 ft from 4 to 24 ft, run in threads.
scan = tolven.study(wall_input, {"embedment": [4.0 + 2.0 * k for k in range(11)]},
                    executor="threads", summarise=toe_deflection, progress=False)
print(scan[["embedment", "end state", "toe deflection [in]", "max moment [lbs-in]"]].to_string())
passing = [row.embedment for _, row in scan.iterrows() if passes(row)]
if not passing:
    raise SystemExit(f"no embedment up to {scan.embedment.max()} ft keeps the toe within {args.limit} in")

# %% 2. Bisection on the 6 in grid below the shortest passing embedment of the scan.
high = min(passing)
failing = [e for e in scan.embedment if e < high]
low = max(failing) if failing else high
while high - low > STEP:
    middle = low + round((high - low) / STEP / 2) * STEP
    try:
        result = tolven.analyse(wall_input(middle))
        row = {"end state": result.problems[0].end_state, **toe_deflection(result)}
    except tolven.TolvenError as error:  # an input fault or a stop is a fail
        print(f"{middle:5.1f} ft: {error}")
        row = {"end state": "failed", "toe deflection [in]": float("nan")}
    print(f"{middle:5.1f} ft: {row['end state']}, toe deflection {row['toe deflection [in]']:.4f} in")
    if passes(row):
        high = middle
    else:
        low = middle

design = tolven.analyse(wall_input(high)).problems[0]
toe = design.stations["deflection [in]"].iloc[-1]
print(f"design: embedment {high:.1f} ft (pile length {CUT + high:.1f} ft), toe deflection "
      f"{toe:.4f} in <= {args.limit} in, largest moment "
      f"{design.stations['moment [lbs-in]'].abs().max() / 12_000:.1f} kip-ft per ft")
