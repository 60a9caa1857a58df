# %% [markdown]
# # Embedment design: the shortest wall that reaches a factor of safety
#
# The tied-back PZ27 wall of `examples/generated_wall.dat` (20 ft cut, one
# tie-back row). The design criterion is a factor of safety by strength
# reduction: the soil's strengths are divided by F (cohesion and undrained
# strength S / F, tan(PHI) / F) in every soil layer record, the earth
# pressure and the p-y curves are generated again, and F is the largest
# factor for which the wall still closes within its allowable deflection.
# `tolven.design_embedment` scans tip depths as a study (threads here; Dask
# with `--executor dask`), halves the bracket around the shortest tip whose F
# reaches the target, and returns the curve of F against the tip with the
# chosen tip and its margin. `tolven design` on the command line does the
# same.
#
# Not checked: anchor pull-out, basal heave, global stability, hydraulic
# failure, axial load and buckling (see tolven.safety.NOT_CHECKED).
#
# Run: `PYTHONPATH=build/python /usr/bin/python3 examples/python/design_embedment.py`

# %%
import argparse
import pathlib

import tolven

HERE = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser()
parser.add_argument("--target", type=float, default=1.5, help="factor of safety to reach")
parser.add_argument("--executor", default="threads", choices=("threads", "serial", "dask"))
parser.add_argument("--workers", type=int, default=None)
args, _ = parser.parse_known_args()

CUT = 20.0  # ft, excavation level

if __name__ == "__main__":
    # %% The curve of F against the tip depth, and the chosen tip
    curve = tolven.design_embedment(HERE.parent / "generated_wall.dat", target=args.target,
                                    executor=args.executor, workers=args.workers)
    for _, row in curve.iterrows():
        f = row["factor of safety"]
        shown = "no closed solution" if f != f else f"F = {f:.2f}"
        print(f"tip {row['tip']:5.1f} ft (embedment {row['tip'] - CUT:5.1f} ft): {shown}"
              f"{'  meets' if row['meets'] else ''}")
    chosen = curve.attrs["chosen"]
    if chosen is None:
        print(f"design: no tip of the scan reaches F = {args.target}")
    else:
        tip = chosen["tip"]
        print(f"design: embedment {tip - CUT:.1f} ft (tip {tip:.1f} ft), F = {chosen['factor of safety']:.2f}, "
              f"margin {curve.attrs['margin']:.2f} over the target {args.target}")
    print("not checked: " + tolven.safety.NOT_CHECKED)
