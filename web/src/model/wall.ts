// The geometry of a stage read off the model, in one length unit (ft for English input, m for
// SI): what the schematic draws.

import { getAt, type Json } from "./pointer";
import { lengthFactor, schemaAt, unitSystem, type UnitSystem } from "./schema";

export interface Layer {
  top: number;
  bottom: number;
  type: number;
}

export interface TieBack {
  depth: number;
  angle: number;
  unbonded: number;
}

export interface Surcharge {
  kind: "uniform" | "point" | "line" | "strip";
  distance: number;
  width: number;
  load: number;
}

export interface WallGeometry {
  system: UnitSystem;
  unit: string;
  /** Analysed length: N h. */
  length: number;
  /** Excavation level of each stage; `stage` is the one shown. */
  excavations: number[];
  stage: number;
  layers: Layer[];
  waterBehind?: number;
  waterFront?: number;
  tiebacks: TieBack[];
  surcharges: Surcharge[];
}

function num(value: Json | undefined): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** A length at pointer, in ft or m. */
function length(model: Json, pointer: string, system: UnitSystem): number {
  const generic = pointer.replace(/\/problems\/\d+/, "/problems/0").replace(/\/(\d+)\//g, "/0/");
  return num(getAt(model, pointer)) * lengthFactor(schemaAt(generic), system);
}

function excavationOf(model: Json, p: number, system: UnitSystem): number {
  const info = getAt(model, `/problems/${p}/wall_information`);
  if (info) return length(model, `/problems/${p}/wall_information/free_height`, system);
  return length(model, `/problems/${p}/wall/excavation_level`, system);
}

export function wallGeometry(model: Json, stage: number): WallGeometry {
  const base = `/problems/${stage}`;
  const system = unitSystem(getAt(model, `${base}/control/units`));
  const problems = (getAt(model, "/problems") as Json[] | undefined) ?? [];
  const L = num(getAt(model, `${base}/wall/increments`)) * length(model, `${base}/wall/increment_length`, system);
  const layers: Layer[] = [];
  const soil = (getAt(model, `${base}/soil_layers`) as Json[] | undefined) ?? [];
  let top = 0;
  soil.forEach((_, i) => {
    const bottom = length(model, `${base}/soil_layers/${i}/bottom_depth`, system);
    layers.push({ top, bottom, type: num(getAt(model, `${base}/soil_layers/${i}/soil_type`)) });
    top = bottom;
  });
  const info = getAt(model, `${base}/wall_information`);
  const tiebacks = ((getAt(model, `${base}/tiebacks`) as Json[] | undefined) ?? []).map((_, i) => ({
    depth: length(model, `${base}/tiebacks/${i}/depth`, system),
    angle: num(getAt(model, `${base}/tiebacks/${i}/angle`)),
    unbonded: length(model, `${base}/tiebacks/${i}/unbonded_length`, system),
  }));
  const surcharges: Surcharge[] = [];
  const uniform = getAt(model, `${base}/uniform_surcharge`);
  if (uniform && num(getAt(model, `${base}/uniform_surcharge/pressure`)) !== 0) {
    surcharges.push({
      kind: "uniform",
      distance: length(model, `${base}/uniform_surcharge/offset`, system),
      width: Infinity,
      load: num(getAt(model, `${base}/uniform_surcharge/pressure`)),
    });
  }
  ((getAt(model, `${base}/surcharges`) as Json[] | undefined) ?? []).forEach((_, i) => {
    const kind = num(getAt(model, `${base}/surcharges/${i}/kind`));
    surcharges.push({
      kind: kind === 1 ? "point" : kind === 2 ? "line" : "strip",
      distance: length(model, `${base}/surcharges/${i}/distance`, system),
      width: length(model, `${base}/surcharges/${i}/width`, system),
      load: num(getAt(model, `${base}/surcharges/${i}/load`)),
    });
  });
  return {
    system,
    unit: system === "english" ? "ft" : system === "si" ? "m" : "",
    length: L,
    excavations: problems.map((_, p) => excavationOf(model, p, system)),
    stage,
    layers,
    waterBehind: info ? length(model, `${base}/wall_information/water_depth_backfill`, system) : undefined,
    waterFront: info ? length(model, `${base}/wall_information/water_depth_excavation`, system) : undefined,
    tiebacks,
    surcharges,
  };
}
