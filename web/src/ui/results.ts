// The tables and messages of an analysis: how each stage ended (plainly, when it did not close),
// the maxima and tie-back forces per stage, and the findings.

import type { AnalyseResponse, Finding, ProblemResults } from "../engine/protocol";
import { shown, shownUnits } from "../model/display";
import type { Cell } from "../model/csv";
import { h } from "./dom";

/** Why a stage did not give a usable solution, in words; undefined when it closed. */
export function endReason(p: ProblemResults): string | undefined {
  if (p.ended === "input fault" && p.input_fault) {
    const f = p.input_fault;
    return `the input could not be read: line ${f.line}, ${f.record}, field ${f.field}${f.field_name ? ` (${f.field_name})` : ""}: ${f.message}`;
  }
  if (p.ended === "error stop") return `the analysis stopped: ${p.error_stop ?? "error stop"}${p.stop_code ? ` (stop code ${p.stop_code})` : ""}`;
  if (p.ended === "stopped") return `the analysis stopped${p.stop_code ? ` with stop code ${p.stop_code}` : ""}${p.error_stop ? `: ${p.error_stop}` : ""}`;
  if (p.ended === "cancelled") return `the analysis was cancelled: ${p.cancelled ?? ""}`;
  switch (p.end_state) {
    case "MAXDEFL":
      return `the wall does not stand as given: its deflection went beyond the maximum allowable deflection${
        p.stations_exceeding ? ` at ${p.stations_exceeding} stations` : ""
      } (deepen or stiffen the wall, add or move tie-backs, or check the soil)`;
    case "ITLIMIT":
      return `the solution did not close within the iteration limit (${p.iterations} iterations): the wall may be near failure, or the tolerance too tight`;
    case "NOT_SOLVED":
      return "no solution was found";
    default:
      return p.solved ? undefined : `the solution ended as ${p.end_state}`;
  }
}

export function endBanner(response: AnalyseResponse): HTMLElement | null {
  const failing = response.problems.map((p) => [p, endReason(p)] as const).filter(([, r]) => r !== undefined);
  if (response.status === "not_run") {
    return h("div", { class: "banner bad", role: "alert" }, h("strong", {}, "Not analysed: "), "the model cannot be written as an input data file (see the fields marked below).");
  }
  if (!failing.length) return null;
  return h(
    "div",
    { class: "banner bad", role: "alert" },
    ...failing.map(([p, reason]) => h("p", {}, h("strong", {}, `Stage ${p.number} did not close (${p.end_state}): `), reason ?? "")),
  );
}

export interface Table {
  header: string[];
  rows: Cell[][];
}

/** Maxima and tie-back forces per stage, in the shown units. */
export function stageTable(response: AnalyseResponse): Table {
  const first = response.problems[0];
  const u = first ? shownUnits(first.units) : undefined;
  const label = (name: string, unit?: string) => (unit ? `${name} (${unit})` : name);
  const tiebackCount = Math.max(0, ...response.problems.map((p) => p.tiebacks.length));
  const header = [
    "Stage",
    "End",
    "Iterations",
    label("Max deflection", u?.deflection.label),
    label("at", u?.depth.label),
    label("Max moment", u?.moment.label),
    label("at", u?.depth.label),
    label("Max shear", u?.shear.label),
    label("at", u?.depth.label),
    label("Max soil reaction", u?.soil_reaction.label),
    label("at", u?.depth.label),
    ...Array.from({ length: tiebackCount }, (_, i) => label(`Tie-back ${i + 1} force`, u?.force.label)),
  ];
  const rows = response.problems.map((p) => {
    const pu = shownUnits(p.units);
    const m = p.maxima;
    const pair = (e: { value: number; depth: number } | undefined, unit: typeof pu.moment) =>
      e ? [shown(e.value, unit), shown(e.depth, pu.depth)] : ["–", "–"];
    return [
      p.number,
      p.end_state,
      p.iterations,
      ...pair(m?.deflection, pu.deflection),
      ...pair(m?.moment, pu.moment),
      ...pair(m?.shear, pu.shear),
      ...pair(m?.soil_reaction, pu.soil_reaction),
      ...Array.from({ length: tiebackCount }, (_, i) => (p.tiebacks[i] ? shown(p.tiebacks[i].force_per_tie_back, pu.force) : "")),
    ];
  });
  return { header, rows };
}

/** The station table of one stage, in the shown units. */
export function stationTable(p: ProblemResults): Table {
  const u = shownUnits(p.units);
  return {
    header: [
      "station",
      `depth (${u.depth.label})`,
      `deflection (${u.deflection.label})`,
      "slope (rad)",
      `moment (${u.moment.label} ${p.basis.text})`,
      `shear (${u.shear.label} ${p.basis.text})`,
      `soil reaction (${u.soil_reaction.label})`,
    ],
    rows: p.stations.map((s) => [
      s.station,
      s.depth * u.depth.factor,
      s.deflection * u.deflection.factor,
      s.slope,
      s.moment * u.moment.factor,
      s.shear * u.shear.factor,
      s.soil_reaction * u.soil_reaction.factor,
    ]),
  };
}

/** The table for reading: each value with its depth in one cell ("51.2 at 4.2 m"). */
export function withDepths(t: Table): Table {
  const isDepth = (i: number) => i > 0 && i < t.header.length && t.header[i].startsWith("at");
  const unit = (i: number) => /\((.*)\)/.exec(t.header[i])?.[1] ?? "";
  const header = t.header.filter((_, i) => !isDepth(i));
  const rows = t.rows.map((row) =>
    row.flatMap((cell, i) => (isDepth(i) ? [] : isDepth(i + 1) && row[i + 1] !== "–" ? [`${cell} at ${row[i + 1]} ${unit(i + 1)}`.trim()] : [cell])),
  );
  return { header, rows };
}

/** A cell; a value with its depth shows the depth below it. */
function cell(text: string): HTMLElement {
  const [value, depth] = text.split(" at ");
  return depth === undefined ? h("td", {}, text) : h("td", {}, value, h("span", { class: "depth" }, ` at ${depth}`));
}

export function tableElement(t: Table, caption: string, id: string): HTMLElement {
  return h(
    "table",
    { class: "results", id },
    h("caption", {}, caption),
    h("thead", {}, h("tr", {}, ...t.header.map((c) => h("th", { scope: "col" }, c)))),
    h("tbody", {}, ...t.rows.map((r) => h("tr", {}, ...r.map((c, i) => (i === 0 ? h("th", { scope: "row" }, String(c ?? "")) : cell(String(c ?? ""))))))),
  );
}

export function findingsList(findings: Finding[], faults: { pointer: string; message: string }[], go: (f: { pointer?: string; problem?: number }) => void): HTMLElement {
  const items = [
    ...faults.map((f) => h("li", { class: "error" }, h("button", { type: "button", class: "link", onclick: () => go(f) }, f.pointer), " ", f.message)),
    ...findings.map((f) =>
      h(
        "li",
        { class: f.severity },
        h("span", { class: "severity" }, f.severity),
        ` stage ${f.problem}${f.line ? `, line ${f.line}` : ""}${f.record ? `, ${f.record}` : ""}${f.field ? ` field ${f.field}` : ""}: `,
        f.message,
        f.pointer ? h("button", { type: "button", class: "link", onclick: () => go(f) }, " show field") : null,
      ),
    ),
  ];
  return items.length ? h("ul", { class: "findings" }, ...items) : h("p", { class: "none" }, "No warnings.");
}
