# %% [markdown]
# # Tied-back steel sheet-pile wall, built with the wall helpers
#
# a 6 m cut, 12 m piles, one row of anchors 1.5 m down at 2 m centres. The helper
# fills in everything else as the input guide recommends (SI units); the
# model can be changed field by field before it is analysed. The same wall
# as a JSON input model is `examples/model/tied_back_sheet_pile.json`.
#
# Run: `PYTHONPATH=build/python /usr/bin/python3 examples/python/wall_tied_back_sheet_pile.py`

# %%
import tolven
from tolven import walls

wall = walls.sheet_pile_wall(excavation=6.0, length=12.0, tiebacks=[1.5], prestress=200.0)
problem = wall.problems[0]
print(problem.title)

result = tolven.analyse(wall)
p = result.problems[0]
print(p.end_state, "after", p.iterations, "iterations")
stations = p.stations
for quantity in ("deflection", "moment"):
    print(f"largest |{quantity}|: {stations[quantity].abs().max():.4g} {stations.attrs['units'][quantity]}")
for _, t in p.tiebacks.iterrows():
    print(f"tie-back at {t['depth']:g} m: {t['force_per_tie_back']:.1f} kN per anchor")
