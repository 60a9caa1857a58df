# %% [markdown]
# # Drilled-shaft wall, built with the wall helpers
#
# a 4.5 m cut, 0.9 m shafts at 1.5 m, cantilever. The helper
# fills in everything else as the input guide recommends (SI units); the
# model can be changed field by field before it is analysed. The same wall
# as a JSON input model is `examples/model/drilled_shaft.json`.
#
# Run: `PYTHONPATH=build/python /usr/bin/python3 examples/python/wall_drilled_shaft.py`

# %%
import tolven
from tolven import walls

wall = walls.drilled_shaft_wall(excavation=4.5, length=9.0, diameter=0.9, spacing=1.5)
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
