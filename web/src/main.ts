// The page: a wall's model edited in forms, analysed by the engine in a worker on every change,
// its schematic, diagrams, tables and findings, and the files to take away.

import "./style.css";
import { EngineClient } from "./analysis/client";
import type { AnalyseResponse, InputModel, OutputFile, RunNames } from "./engine/protocol";
import { bytesAsLatin1, fileBytes, fileText } from "./engine";
import { toCsv } from "./model/csv";
import { History } from "./model/history";
import { getAt, nearestKnown, setAt, type Json } from "./model/pointer";
import { unitSystem } from "./model/schema";
import * as storage from "./model/storage";
import { wallGeometry } from "./model/wall";
import { zipStore } from "./model/zip";
import { diagram, diagrams, pyChart, stageLegend } from "./ui/charts";
import { h, idFor } from "./ui/dom";
import { downloadBlob, downloadBytes, downloadText, svgText, svgToPng } from "./ui/download";
import { examples } from "./ui/examples";
import { renderForms, type FormHost } from "./ui/forms";
import { endBanner, findingsList, stageTable, stationTable, tableElement, withDepths } from "./ui/results";
import { schematicSvg } from "./ui/schematic";

interface Timing {
  /** From the edit to the diagrams drawn, ms. */
  total: number;
  /** The engine alone, ms. */
  engine: number;
  /** Drawing the results, ms. */
  drawing: number;
  /** The engine with its JSON in the worker, ms. */
  worker: number;
  /** From the request posted to the worker until its reply arrived, ms. */
  roundTrip: number;
  generation: number;
}

const state = {
  name: "wall",
  stage: 0,
  open: new Set<string>(["stage", "wall", "soil", "tiebacks"]),
  response: undefined as AnalyseResponse | undefined,
  pyStations: [] as number[],
  editedAt: 0,
  timing: undefined as Timing | undefined,
};

const startExample = examples.find((e) => e.file === "tied_back_sheet_pile.json") ?? examples[0];
const saved = storage.load(window.localStorage);
const history = new History<Json>(saved?.model ?? (startExample ? (JSON.parse(startExample.text) as Json) : { problems: [{}] }));
if (saved) state.name = saved.name;
else if (startExample) state.name = startExample.name;

const model = () => history.value;
const problems = () => (getAt(model(), "/problems") as Json[]) ?? [];

// ---------------------------------------------------------------------------------------------
// Layout

const status = h("p", { id: "status", role: "status", "aria-live": "polite" }, "Loading the engine…");
const fileLabel = h("span", { id: "file-name" });
const undoButton = h("button", { type: "button", id: "undo", title: "Undo (Ctrl+Z)", onclick: () => undo() }, "↶ Undo");
const redoButton = h("button", { type: "button", id: "redo", title: "Redo (Ctrl+Y)", onclick: () => redo() }, "↷ Redo");
const fileInput = h("input", { type: "file", id: "open-file", accept: ".dat,.json,.txt,.in", class: "visually-hidden" });
const exampleSelect = h(
  "select",
  { id: "examples", "aria-label": "Open an example" },
  h("option", { value: "" }, "Examples…"),
  ...[...new Set(examples.map((e) => e.kind))].map((kind) =>
    h("optgroup", { label: kind }, ...examples.filter((e) => e.kind === kind).map((e) => h("option", { value: e.file }, e.file))),
  ),
);
const stageTabs = h("div", { class: "stages", role: "group", "aria-label": "Stages" });
const forms = h("div", { id: "forms" });
const schematic = h("figure", { id: "schematic" });
const banner = h("div", { id: "banner" });
const charts = h("div", { id: "diagrams", class: "diagrams" });
const pyArea = h("section", { id: "py", class: "panel" });
const tables = h("section", { id: "tables", class: "panel" });
const findingsArea = h("section", { id: "findings", class: "panel" });
const downloads = h("section", { id: "downloads", class: "panel no-print" });

document.querySelector("#app")!.replaceChildren(
  h("a", { href: "#forms", class: "skip" }, "Skip to the forms"),
  h(
    "header",
    { class: "bar no-print" },
    h("h1", {}, "Tolven ", h("small", {}, "retaining wall")),
    fileLabel,
    h("label", { for: "open-file", class: "button", tabindex: "0", id: "open-label" }, "Open…"),
    fileInput,
    exampleSelect,
    h("button", { type: "button", id: "save-dat", onclick: () => void saveDat() }, "Save .dat"),
    h("button", { type: "button", id: "save-json", onclick: () => saveJson() }, "Save .json"),
    undoButton,
    redoButton,
    h("button", { type: "button", id: "print", onclick: () => window.print() }, "Print report"),
  ),
  h(
    "main",
    {},
    h("section", { id: "editor", "aria-label": "Model" }, stageTabs, forms),
    h(
      "section",
      { id: "view", "aria-label": "Results" },
      h("h2", { class: "print-only", id: "print-title" }),
      h("div", { class: "top" }, schematic, h("div", { class: "summary" }, status, banner, tables)),
      charts,
      pyArea,
      findingsArea,
      downloads,
    ),
  ),
);

// ---------------------------------------------------------------------------------------------
// The engine

const client = new EngineClient((result, generation) => showAnalysis(result, generation));
let debounce: number | undefined;

function analyseSoon(delay = 30): void {
  window.clearTimeout(debounce);
  debounce = window.setTimeout(() => {
    // Kept for the next visit once the typing pauses, with the analysis.
    storage.save(window.localStorage, { model: model(), name: state.name });
    status.textContent = "Analysing…";
    client.analyse(model() as unknown as InputModel, runNames(state.name));
  }, delay);
}

/** The files of a run named as the host names them for NAME.dat. */
function runNames(name: string): RunNames {
  return {
    input: `${name}.dat`,
    output: `${name}.out`,
    plot: `${name}.plot`,
    monitor: `${name}.iter`,
    curves: `${name}.pycurves`,
    pressure: `${name}.pressure`,
  };
}

function showAnalysis(result: AnalyseResponse | string, generation: number): void {
  if (typeof result === "string") {
    status.textContent = `The engine failed: ${result}`;
    status.className = "bad";
    return;
  }
  state.response = result;
  const arrived = performance.now();
  renderResults();
  const total = performance.now() - state.editedAt;
  state.timing = {
    total,
    engine: result.elapsed_ms,
    worker: client.lastWorkerMs,
    roundTrip: arrived - client.lastSent,
    drawing: performance.now() - arrived,
    generation,
  };
  const closed = result.problems.filter((p) => p.solved).length;
  status.className = closed === result.problems.length && result.status === "done" ? "good" : "bad";
  status.textContent =
    result.status === "not_run"
      ? "Not analysed: the model has faults."
      : `${closed} of ${result.problems.length} stage${result.problems.length === 1 ? "" : "s"} closed · engine ${result.elapsed_ms.toFixed(1)} ms, with drawing ${total.toFixed(0)} ms`;
  document.body.dataset.analysed = String(generation);
}

// ---------------------------------------------------------------------------------------------
// Editing

const host: FormHost = {
  get model() {
    return model();
  },
  get problem() {
    return state.stage;
  },
  get system() {
    return unitSystem(getAt(model(), `/problems/${state.stage}/control/units`));
  },
  edit(pointer, value, structural) {
    history.push(setAt(model(), pointer, value), structural ? undefined : pointer);
    changed(structural || pointer.endsWith("/control/units"));
  },
};

function changed(rerenderForms: boolean): void {
  state.editedAt = performance.now();
  if (rerenderForms) renderEditor();
  else renderStageTabs();
  renderSchematic();
  updateButtons();
  analyseSoon();
}

function updateButtons(): void {
  undoButton.disabled = !history.canUndo;
  redoButton.disabled = !history.canRedo;
  fileLabel.textContent = state.name;
}

function undo(): void {
  if (!history.canUndo) return;
  history.undo();
  keepStage();
  changed(true);
}

function redo(): void {
  if (!history.canRedo) return;
  history.redo();
  keepStage();
  changed(true);
}

function keepStage(): void {
  state.stage = Math.min(state.stage, Math.max(0, problems().length - 1));
}

function renderStageTabs(): void {
  const list = problems();
  stageTabs.replaceChildren(
    ...list.map((p, i) =>
      h(
        "button",
        {
          type: "button",
          "aria-pressed": i === state.stage ? "true" : "false",
          class: i === state.stage ? "tab active" : "tab",
          title: String((p as Record<string, Json>)?.title ?? ""),
          onclick: () => selectStage(i),
        },
        `Stage ${i + 1}`,
      ),
    ),
    h("button", { type: "button", class: "small", title: "Add a stage (a copy of this one)", onclick: () => addStage() }, "+ stage"),
    list.length > 1 ? h("button", { type: "button", class: "small", title: "Remove this stage", onclick: () => removeStage() }, "− stage") : "",
  );
}

function selectStage(i: number): void {
  state.stage = i;
  renderEditor();
  renderSchematic();
  if (state.response) renderResults();
}

function addStage(): void {
  const list = problems();
  const copy = JSON.parse(JSON.stringify(list[state.stage])) as Json;
  history.push(setAt(model(), "/problems", [...list.slice(0, state.stage + 1), copy, ...list.slice(state.stage + 1)]));
  state.stage++;
  changed(true);
}

function removeStage(): void {
  const list = problems();
  history.push(setAt(model(), "/problems", list.filter((_, i) => i !== state.stage)));
  keepStage();
  changed(true);
}

function renderEditor(): void {
  const focused = (document.activeElement as HTMLElement | null)?.dataset?.field;
  renderStageTabs();
  forms.replaceChildren(renderForms(host, state.open));
  if (state.response) placeFindings(state.response);
  if (focused) document.getElementById(idFor(focused))?.focus();
}

function renderSchematic(): void {
  try {
    schematic.innerHTML = schematicSvg(wallGeometry(model(), state.stage));
  } catch (error) {
    schematic.textContent = `The wall cannot be drawn: ${String(error)}`;
  }
  schematic.append(h("figcaption", {}, `Stage ${state.stage + 1} of ${problems().length}, to scale`));
  const svg = schematic.querySelector("svg");
  if (svg) schematic.append(figureDownloads("schematic", svg));
}

// ---------------------------------------------------------------------------------------------
// Results

function placeFindings(response: AnalyseResponse): void {
  forms.querySelectorAll(".messages .finding").forEach((n) => n.remove());
  forms.querySelectorAll("tr.row-messages").forEach((n) => n.remove());
  forms.querySelectorAll(".has-finding").forEach((n) => n.classList.remove("has-finding", "warning", "error", "stop"));
  const known = (p: string) => forms.querySelector(`[data-pointer="${CSS.escape(p)}"]`) !== null;
  const notes = [
    ...response.model_faults.map((f) => ({ pointer: f.pointer, message: f.message, severity: "error" })),
    ...response.findings.filter((f) => f.pointer).map((f) => ({ pointer: f.pointer!, message: f.message, severity: f.severity })),
  ];
  let count = 0;
  for (const note of notes) {
    const at = nearestKnown(note.pointer, known);
    if (!at) continue;
    const box = forms.querySelector(`[data-pointer="${CSS.escape(at)}"]`)!;
    box.classList.add("has-finding", note.severity);
    messageSlot(box, at).append(h("span", { class: `finding ${note.severity}`, "data-for": at }, note.message));
    document.getElementById(idFor(at))?.setAttribute("aria-invalid", "true");
    count++;
  }
  forms.querySelectorAll("details.group").forEach((d) => {
    const n = d.querySelectorAll(".finding").length;
    d.querySelector(".count")!.textContent = n ? ` ⚠ ${n}` : "";
  });
  return void count;
}

/** Where the messages of a shown member go: its own slot, or for a table row a row below it. */
function messageSlot(box: Element, pointer: string): Element {
  const slot = document.getElementById(idFor(pointer) + "-msg");
  if (slot) return slot;
  if (box instanceof HTMLTableRowElement) {
    const row = h("tr", { class: "row-messages" }, h("td", { colspan: box.cells.length }, h("div", { class: "messages", id: idFor(pointer) + "-msg" })));
    box.after(row);
    box.setAttribute("aria-describedby", idFor(pointer) + "-msg");
    return row.querySelector(".messages")!;
  }
  return box;
}

function goToField(f: { pointer?: string }): void {
  if (!f.pointer) return;
  const stage = /^\/problems\/(\d+)/.exec(f.pointer);
  if (stage && Number(stage[1]) !== state.stage) selectStage(Number(stage[1]));
  const known = (p: string) => forms.querySelector(`[data-pointer="${CSS.escape(p)}"]`) !== null;
  const at = nearestKnown(f.pointer, known);
  if (!at) return;
  const box = forms.querySelector<HTMLElement>(`[data-pointer="${CSS.escape(at)}"]`)!;
  const details = box.closest("details");
  if (details) details.open = true;
  box.scrollIntoView({ block: "center" });
  (box.querySelector<HTMLElement>("input, select") ?? box).focus();
}

const figures = new Map<string, SVGSVGElement>();

function figureSvg(node: Element): SVGSVGElement {
  return (node instanceof SVGSVGElement ? node : node.querySelector("svg:last-of-type")) as SVGSVGElement;
}

function figureBlock(id: string, title: string, node: Element): HTMLElement {
  const svg = figureSvg(node);
  svg.setAttribute("id", `${id}-svg`);
  figures.set(id, svg);
  return h(
    "figure",
    { class: "chart", id },
    h("figcaption", {}, title),
    node,
    figureDownloads(id, svg),
  );
}

function figureDownloads(id: string, svg: SVGSVGElement): HTMLElement {
  return h(
    "div",
    { class: "figure-downloads no-print" },
    h("button", { type: "button", class: "small", title: `Download the ${id} figure as SVG`, onclick: () => downloadText(`${state.name}-${id}.svg`, svgText(svg), "image/svg+xml") }, "SVG"),
    h("button", { type: "button", class: "small", title: `Download the ${id} figure as PNG`, onclick: async () => downloadBlob(`${state.name}-${id}.png`, await svgToPng(svg)) }, "PNG"),
  );
}

function renderResults(): void {
  const r = state.response;
  if (!r) return;
  figures.clear();
  banner.replaceChildren(endBanner(r) ?? "");
  const stage = r.problems[Math.min(state.stage, r.problems.length - 1)];
  const basis = stage ? `per ${stage.basis.text.replace(/^per /, "")}` : "";
  charts.replaceChildren(
    h("div", { class: "legend" }, r.problems.length > 1 ? stageLegend(r) : "", r.envelope && r.envelope.problems.length > 1 ? h("span", { class: "envelope-key" }, "shaded: envelope of the stages") : "", h("span", { class: "basis" }, basis)),
    ...diagrams.map((kind) => {
      const empty =
        kind.key === "pressure"
          ? !r.problems.some((p) => p.pressure?.length) && "No pressure table: the earth pressure is not generated."
          : !r.problems.some((p) => p.solved) && "No stage closed: nothing to draw.";
      return empty
        ? h("figure", { class: "chart empty", id: kind.key }, h("figcaption", {}, kind.title), h("p", { class: "none" }, empty))
        : figureBlock(kind.key, kind.title, diagram(r, kind));
    }),
  );
  renderPy(r);
  const t = stageTable(r);
  tables.replaceChildren(h("h2", {}, "Stages"), tableElement(withDepths(t), "Largest values and tie-back forces per stage", "stage-table"));
  findingsArea.replaceChildren(h("h2", {}, "Warnings"), findingsList(r.findings, r.model_faults, goToField));
  placeFindings(r);
  renderDownloads(r);
  (document.getElementById("print-title") as HTMLElement).textContent = `${state.name}: ${String(getAt(model(), "/problems/0/title") ?? "")}`;
}

function renderPy(r: AnalyseResponse): void {
  const p = r.problems[Math.min(state.stage, r.problems.length - 1)];
  const curves = p?.py_curves ?? [];
  if (!curves.length) {
    pyArea.replaceChildren(h("h2", {}, "p-y curves"), h("p", { class: "none" }, "No p-y curves in this stage."));
    return;
  }
  const available = [...new Set(curves.map((c) => c.station))];
  let chosen = state.pyStations.filter((s) => available.includes(s));
  if (!chosen.length) {
    const n = Math.min(6, available.length);
    chosen = Array.from({ length: n }, (_, i) => available[Math.round((i * (available.length - 1)) / Math.max(1, n - 1))]);
  }
  const depthOf = new Map(curves.map((c) => [c.station, c.depth]));
  const select = h(
    "select",
    { multiple: true, size: 8, id: "py-stations", "aria-label": "Depths of the p-y curves shown" },
    ...available.map((st) => h("option", { value: st, selected: chosen.includes(st) }, `station ${st}, ${Number(depthOf.get(st)!.toPrecision(4))} ${p.units.depth}`)),
  );
  select.addEventListener("change", () => {
    state.pyStations = [...select.selectedOptions].map((o) => Number(o.value));
    renderPy(r);
    (document.getElementById("py-stations") as HTMLSelectElement | null)?.focus();
  });
  pyArea.replaceChildren(
    h("h2", {}, `p-y curves, stage ${p.number}`),
    h("div", { class: "py" }, h("label", { for: "py-stations" }, "Curves shown", select), figureBlock("py-curves", "p-y curves", pyChart(p, chosen))),
  );
}

/** The five output files of the model as it stands (the live analyses leave them out). */
async function outputFiles(): Promise<OutputFile[]> {
  const r = await client.request({ op: "analyse", model: model() as unknown as InputModel, names: runNames(state.name) });
  return r.files;
}

async function downloadReport(): Promise<void> {
  const report = (await outputFiles()).find((f) => f.role === "report");
  if (report) downloadBytes(report.name, fileBytes(report), "text/plain");
}

async function downloadZip(): Promise<void> {
  const files = await outputFiles();
  downloadBytes(`${state.name}-results.zip`, zipStore(files.map((f) => ({ name: f.name, data: fileBytes(f) }))), "application/zip");
}

function renderDownloads(r: AnalyseResponse): void {
  const stage = r.problems[Math.min(state.stage, r.problems.length - 1)];
  const stagesCsv = () => {
    const t = stageTable(r);
    downloadText(`${state.name}.stages.csv`, toCsv(t.header, t.rows), "text/csv");
  };
  const stationsCsv = () => {
    if (!stage) return;
    const t = stationTable(stage);
    downloadText(`${state.name}.${stage.number}.csv`, toCsv(t.header, t.rows), "text/csv");
  };
  downloads.replaceChildren(
    h("h2", {}, "Downloads"),
    h(
      "div",
      { class: "buttons" },
      h("button", { type: "button", id: "download-zip", onclick: () => void downloadZip() }, "Output files (.zip)"),
      h("button", { type: "button", id: "download-report", onclick: () => void downloadReport() }, "Report (.out)"),
      h("button", { type: "button", id: "download-stages", onclick: stagesCsv }, "Stage table (.csv)"),
      stage ? h("button", { type: "button", id: "download-stations", onclick: stationsCsv }, `Stations of stage ${stage.number} (.csv)`) : "",
      h("button", { type: "button", onclick: () => window.print() }, "Print report"),
    ),
    reportText(),
  );
}

/** The report's text, made when opened. */
function reportText(): HTMLElement {
  const pre = h("pre", {});
  const details = h("details", { class: "report-text" }, h("summary", {}, "Report text"), pre);
  details.addEventListener("toggle", async () => {
    if (!details.open) return;
    const report = (await outputFiles()).find((f) => f.role === "report");
    pre.textContent = report ? fileText(report) : "No report was written.";
  });
  return details;
}

// ---------------------------------------------------------------------------------------------
// Files

async function openText(name: string, text: string, bytes?: Uint8Array): Promise<void> {
  let opened: Json;
  if (/\.json$/i.test(name)) {
    try {
      opened = JSON.parse(text) as Json;
    } catch (error) {
      status.textContent = `${name} is not JSON: ${String(error)}`;
      status.className = "bad";
      return;
    }
    if (!Array.isArray(getAt(opened, "/problems"))) {
      status.textContent = `${name} holds no "problems": it is not a wall model.`;
      status.className = "bad";
      return;
    }
  } else {
    const read = await client.request({ op: "read", dat: bytes ? bytesAsLatin1(bytes) : text, encoding: bytes ? "latin1" : "utf8" });
    if (read.status !== "ok" || !read.model) {
      const f = read.fault;
      status.textContent = `${name} could not be read${f ? ` (line ${f.line}, ${f.record}, field ${f.field})` : ""}: ${read.message}`;
      status.className = "bad";
      return;
    }
    opened = read.model as unknown as Json;
  }
  state.name = name.replace(/\.[^.]*$/, "");
  state.stage = 0;
  history.push(opened);
  changed(true);
}

async function openFile(file: File): Promise<void> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  await openText(file.name, new TextDecoder().decode(bytes), /\.json$/i.test(file.name) ? undefined : bytes);
}

fileInput.addEventListener("change", () => {
  const file = fileInput.files?.[0];
  if (file) void openFile(file);
  fileInput.value = "";
});
document.getElementById("open-label")!.addEventListener("keydown", (e) => {
  if (e.key === "Enter" || e.key === " ") {
    e.preventDefault();
    fileInput.click();
  }
});
exampleSelect.addEventListener("change", () => {
  const example = examples.find((e) => e.file === exampleSelect.value);
  exampleSelect.value = "";
  if (example) void openText(example.file, example.text);
});
window.addEventListener("dragover", (e) => {
  e.preventDefault();
  document.body.classList.add("dragging");
});
window.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
window.addEventListener("drop", (e) => {
  e.preventDefault();
  document.body.classList.remove("dragging");
  const file = e.dataTransfer?.files[0];
  if (file) void openFile(file);
});

async function saveDat(): Promise<void> {
  const written = await client.request({ op: "write", model: model() as unknown as InputModel });
  if (written.status !== "ok") {
    status.textContent = `The model cannot be written as an input data file: ${written.faults.map((f) => `${f.pointer}: ${f.message}`).join("; ")}`;
    status.className = "bad";
    return;
  }
  downloadText(`${state.name}.dat`, written.dat);
}

function saveJson(): void {
  downloadText(`${state.name}.json`, JSON.stringify(model(), null, 2) + "\n", "application/json");
}

// ---------------------------------------------------------------------------------------------
// Keyboard: undo and redo anywhere; Enter moves to the next field, arrows up and down move
// between the rows of a table.

document.addEventListener(
  "keydown",
  (e) => {
    const mod = e.ctrlKey || e.metaKey;
    if (mod && !e.altKey && (e.key === "z" || e.key === "Z") && !e.shiftKey) {
      e.preventDefault();
      undo();
    } else if (mod && !e.altKey && (e.key === "y" || e.key === "Y" || ((e.key === "z" || e.key === "Z") && e.shiftKey))) {
      e.preventDefault();
      redo();
    }
  },
  true,
);

forms.addEventListener("keydown", (e) => {
  const target = e.target as HTMLElement;
  if (!target.dataset.field) return;
  const fields = [...forms.querySelectorAll<HTMLElement>("[data-field]")].filter((f) => f.offsetParent !== null);
  const index = fields.indexOf(target);
  if (e.key === "Enter" && target.tagName === "INPUT") {
    e.preventDefault();
    fields[index + (e.shiftKey ? -1 : 1)]?.focus();
  } else if ((e.key === "ArrowDown" || e.key === "ArrowUp") && target.tagName === "INPUT") {
    const cell = target.closest("td");
    const row = cell?.parentElement as HTMLTableRowElement | undefined;
    if (!cell || !row) return;
    const next = (e.key === "ArrowDown" ? row.nextElementSibling : row.previousElementSibling) as HTMLTableRowElement | null;
    const field = next?.cells[cell.cellIndex]?.querySelector<HTMLElement>("[data-field]");
    if (field) {
      e.preventDefault();
      field.focus();
    }
  }
});

// ---------------------------------------------------------------------------------------------
// Start

declare global {
  interface Window {
    tolven: { timing: () => Timing | undefined; ready: Promise<void> };
  }
}

renderEditor();
renderSchematic();
updateButtons();
state.editedAt = performance.now();
const ready = new Promise<void>((resolve) => {
  const check = () => (document.body.dataset.analysed ? resolve() : window.setTimeout(check, 10));
  check();
});
window.tolven = { timing: () => state.timing, ready };
analyseSoon(0);
