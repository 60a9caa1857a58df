// Diagrams against depth (stages overlaid, the envelope shaded) and p-y curves, drawn with
// Observable Plot as SVG; hovering shows the values at the nearest depth.

import * as Plot from "@observablehq/plot";
import type { AnalyseResponse, ProblemResults } from "../engine/protocol";
import { shownUnits, type Quantity } from "../model/display";

export const stageColours = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"];

export interface DiagramKind {
  key: "deflection" | "moment" | "shear" | "soil_reaction" | "pressure";
  title: string;
  quantity: Quantity;
}

export const diagrams: readonly DiagramKind[] = [
  { key: "deflection", title: "Deflection", quantity: "deflection" },
  { key: "moment", title: "Bending moment", quantity: "moment" },
  { key: "shear", title: "Shear", quantity: "shear" },
  { key: "soil_reaction", title: "Soil reaction", quantity: "soil_reaction" },
  { key: "pressure", title: "Earth pressure", quantity: "pressure" },
];

interface Point {
  stage: string;
  depth: number;
  value: number;
}

function stageName(p: ProblemResults): string {
  return `Stage ${p.number}`;
}

function points(problems: ProblemResults[], kind: DiagramKind): Point[] {
  const out: Point[] = [];
  for (const p of problems) {
    const u = shownUnits(p.units)[kind.quantity];
    const d = shownUnits(p.units).depth.factor;
    if (kind.key === "pressure") {
      for (const row of p.pressure ?? []) out.push({ stage: stageName(p), depth: row.depth * d, value: row.total * u.factor });
    } else if (p.solved) {
      for (const row of p.stations) out.push({ stage: stageName(p), depth: row.depth * d, value: row[kind.key] * u.factor });
    }
  }
  return out.filter((pt) => Number.isFinite(pt.value) && Number.isFinite(pt.depth));
}

const fmt = (v: number) => String(Number(v.toPrecision(4)));

export function diagram(response: AnalyseResponse, kind: DiagramKind, width = 260, height = 420): SVGSVGElement | HTMLElement {
  const problems = response.problems;
  const first = problems.find((p) => p.solved) ?? problems[0];
  const units = first ? shownUnits(first.units) : undefined;
  const unit = units?.[kind.quantity];
  const depthUnit = units?.depth.label ?? "";
  const data = points(problems, kind);
  const domain = problems.map(stageName);
  const marks: Plot.Markish[] = [Plot.ruleX([0], { stroke: "#999" })];
  const envelope = response.envelope;
  if (envelope && envelope.problems.length > 1 && kind.key !== "pressure" && unit && units) {
    const k = kind.key as "deflection" | "moment" | "shear" | "soil_reaction";
    marks.push(
      Plot.areaX(envelope.stations, {
        y: (r) => r.depth * units.depth.factor,
        x1: (r) => r[`${k}_min`] * unit.factor,
        x2: (r) => r[`${k}_max`] * unit.factor,
        fill: "#888",
        fillOpacity: 0.18,
      }),
    );
  }
  marks.push(
    Plot.lineX(data, { x: "value", y: "depth", z: "stage", stroke: "stage", strokeWidth: 1.6 }),
    Plot.dot(data, Plot.pointerY({ x: "value", y: "depth", fill: "stage", r: 3 })),
    Plot.tip(
      data,
      Plot.pointerY({
        x: "value",
        y: "depth",
        title: (d: Point) => `${d.stage}, ${fmt(d.depth)} ${depthUnit}\n${fmt(d.value)} ${unit?.label ?? ""}`,
      }),
    ),
  );
  return Plot.plot({
    width,
    height,
    marginLeft: 44,
    marginRight: 14,
    style: { fontSize: "11px" },
    x: { label: `${kind.title} (${unit?.label ?? ""})`, grid: true, nice: true, ticks: 4 },
    y: { label: `Depth (${depthUnit})`, reverse: true, grid: true },
    color: { domain, range: stageColours },
    marks,
  });
}

export function pyChart(problem: ProblemResults, stations: readonly number[], width = 420, height = 300): SVGSVGElement | HTMLElement {
  const units = shownUnits(problem.units);
  const data: { curve: string; y: number; p: number }[] = [];
  const names = new Set<string>();
  for (const curve of problem.py_curves ?? []) {
    if (!stations.includes(curve.station)) continue;
    // A station may have two curves (one linked to the next): each is its own line.
    let name = `${fmt(curve.depth * units.depth.factor)} ${units.depth.label}`;
    for (let n = 2; names.has(name); n++) name = `${fmt(curve.depth * units.depth.factor)} ${units.depth.label} (${n})`;
    names.add(name);
    curve.y.forEach((y, i) => data.push({ curve: name, y: y * units.deflection.factor, p: curve.p[i] * units.soil_reaction.factor }));
  }
  return Plot.plot({
    width,
    height,
    marginLeft: 56,
    style: { fontSize: "11px" },
    x: { label: `y, deflection (${units.deflection.label})`, grid: true },
    y: { label: `p, soil reaction (${units.soil_reaction.label})`, grid: true },
    color: { legend: true, type: "ordinal", scheme: "tableau10", domain: [...names] },
    marks: [
      Plot.ruleY([0]),
      Plot.ruleX([0]),
      Plot.line(data, { x: "y", y: "p", stroke: "curve" }),
      Plot.dot(data, Plot.pointer({ x: "y", y: "p", fill: "curve", r: 3 })),
      Plot.tip(data, Plot.pointer({ x: "y", y: "p", title: (d) => `depth ${d.curve}\ny ${fmt(d.y)} ${units.deflection.label}\np ${fmt(d.p)} ${units.soil_reaction.label}` })),
    ],
  });
}

export function stageLegend(response: AnalyseResponse): HTMLElement | SVGElement {
  const domain = response.problems.map(stageName);
  return Plot.legend({ color: { domain, range: stageColours, type: "ordinal" } });
}
