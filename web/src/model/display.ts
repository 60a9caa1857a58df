// Units the results are shown in: the engine's units of a problem turned into the ones an
// engineer reads (mm and kN·m for SI; in, kip-ft and kips for English input).

import type { ResultUnits } from "../engine/protocol";

export type Quantity = "depth" | "deflection" | "moment" | "shear" | "soil_reaction" | "pressure" | "force";

export interface ShownUnit {
  label: string;
  /** Factor from the engine's unit. */
  factor: number;
}

export function shownUnits(units: ResultUnits): Record<Quantity, ShownUnit> {
  if (units.system === "SI") {
    return {
      depth: { label: "m", factor: 1 },
      deflection: { label: "mm", factor: 1000 },
      moment: { label: "kN·m", factor: 1 },
      shear: { label: "kN", factor: 1 },
      force: { label: "kN", factor: 1 },
      soil_reaction: { label: "kN/m", factor: 1 },
      pressure: { label: "kN/m", factor: 1 },
    };
  }
  if (units.system === "English") {
    return {
      depth: { label: "ft", factor: 1 },
      deflection: { label: "in", factor: 1 },
      moment: { label: "kip-ft", factor: 1 / 12000 },
      shear: { label: "kips", factor: 1 / 1000 },
      force: { label: "kips", factor: 1 / 1000 },
      soil_reaction: { label: "lb/in", factor: 1 },
      pressure: { label: "lb/in", factor: 1 },
    };
  }
  const same = (label: string): ShownUnit => ({ label, factor: 1 });
  return {
    depth: same(units.depth),
    deflection: same(units.deflection),
    moment: same(units.moment),
    shear: same(units.force),
    force: same(units.force),
    soil_reaction: same(units.soil_reaction),
    pressure: same(units.soil_reaction),
  };
}

/** A value for a table: four significant digits, no exponent for ordinary sizes. */
export function shown(value: number | null | undefined, unit: ShownUnit): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return "–";
  const v = value * unit.factor;
  if (v === 0) return "0";
  const a = Math.abs(v);
  if (a >= 1e6 || a < 1e-3) return v.toExponential(3);
  return String(Number(v.toPrecision(4)));
}
