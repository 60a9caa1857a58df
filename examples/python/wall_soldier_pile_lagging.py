# %% [markdown]
# # Soldier-pile and lagging wall, built with the wall helpers
#
# an 8 m cut, HP piles at 2.4 m in 0.6 m holes, two anchor rows (apparent-pressure diagram). The helper
# fills in everything else as the input guide recommends (SI units); the
# model can be changed field by field before it is analysed. The same wall
# as a JSON input model is `examples/model/soldier_pile_lagging.json`.
#
# Run: `PYTHONPATH=build/python /usr/bin/python3 examples/python/wall_soldier_pile_lagging.py`

# %%
import tolven
from tolven import walls

wall = walls.soldier_pile_wall(excavation=8.0, length=12.0, spacing=2.4, tiebacks=[2.0, 5.0])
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
