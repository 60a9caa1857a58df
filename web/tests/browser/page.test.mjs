// The page in headless Chromium, served from a sub-folder of a local static server: the main
// flow with the WebAssembly engine, findings at their fields, undo and the kept model, the report
// against the native host's, and the benchmark of page ready and re-analysis times (printed).
//
//   node --test tests/browser/page.test.mjs     (after npm run build)
// CHROMIUM names the browser (default /usr/bin/chromium); TOLVEN_HOST the native host
// (default ../build/tolven) for the report comparison.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "./server.mjs";

const web = fileURLToPath(new URL("../../", import.meta.url));
const repo = join(web, "..");
const hostPath = process.env.TOLVEN_HOST ?? join(repo, "build", "tolven");

let server;
let browser;
let page;
let readyMs;

/** Runs action and waits until the page has drawn the analysis that follows. */
async function analysed(action) {
  const before = await page.evaluate(() => document.body.dataset.analysed ?? "");
  await action();
  await page.waitForFunction((b) => (document.body.dataset.analysed ?? "") !== b && !document.querySelector("#status")?.textContent?.startsWith("Analysing"), before, { timeout: 20000 });
}

async function openExample(file) {
  await analysed(() => page.selectOption("#examples", file));
  assert.equal(await page.textContent("#file-name"), file.replace(/\.(dat|json)$/, ""));
}

/** The stage table's column as numbers. */
async function column(title) {
  return page.evaluate((title) => {
    const table = document.querySelector("#stage-table");
    const index = [...table.querySelectorAll("thead th")].findIndex((th) => th.textContent.startsWith(title));
    return [...table.querySelectorAll("tbody tr")].map((tr) => Number(tr.children[index].firstChild.textContent));
  }, title);
}

const field = (pointer) => `[data-field="${pointer}"]`;

async function setField(pointer, value) {
  await analysed(() => page.fill(field(pointer), String(value)));
}

before(async () => {
  assert.ok(existsSync(join(web, "dist", "index.html")), "web/dist is built (npm run build)");
  server = await serve(join(web, "dist"));
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", args: ["--no-sandbox"] });
  page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.errors = errors;
  const start = Date.now();
  await page.goto(server.url);
  await page.waitForSelector("body[data-analysed]", { timeout: 30000 });
  readyMs = Date.now() - start;
});

after(async () => {
  await browser?.close();
  await server?.close();
});

describe("the wall page", () => {
  it("opens an example of each kind, analyses it and draws its diagrams", async () => {
    await openExample("tied_back_sheet_pile.json");
    for (const id of ["deflection", "moment", "shear", "soil_reaction", "pressure"]) {
      assert.ok(await page.$(`#${id} svg path`), `diagram ${id} has a line`);
    }
    assert.match(await page.textContent("#status"), /1 of 1 stage closed/);
    assert.equal((await column("Max moment")).length, 1);
    assert.ok(await page.$("#schematic svg .tieback"), "the schematic draws the tie-back");
    await openExample("three_stage_excavation_si.dat");
    assert.equal((await column("Max moment")).length, 3, "three stages side by side");
    assert.match(await page.textContent("#diagrams .legend"), /envelope/);
    assert.deepEqual(page.errors, []);
  });

  it("opens an input data file by the file dialog and a JSON model dropped on the page", async () => {
    await analysed(() => page.setInputFiles("#open-file", join(repo, "examples", "tieback_wall_english.dat")));
    assert.equal(await page.textContent("#file-name"), "tieback_wall_english");
    assert.match(await page.inputValue(field("/problems/0/title")), /\S/);
    const json = readFileSync(join(repo, "examples", "model", "drilled_shaft.json"), "utf8");
    await analysed(() =>
      page.evaluate((text) => {
        const data = new DataTransfer();
        data.items.add(new File([text], "dropped_shaft.json", { type: "application/json" }));
        window.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
      }, json),
    );
    assert.equal(await page.textContent("#file-name"), "dropped_shaft");
    assert.equal(await page.inputValue(field("/problems/0/title")), JSON.parse(json).problems[0].title);
  });

  it("follows a tie-back moved deeper with a different maximum moment", async () => {
    await openExample("tied_back_sheet_pile.json");
    const [before] = await column("Max moment");
    await setField("/problems/0/tiebacks/0/depth", 3);
    const [after] = await column("Max moment");
    assert.ok(Number.isFinite(before) && Number.isFinite(after));
    assert.notEqual(after, before);
  });

  it("shows a mistake's warning at its field, undoes it, and keeps the model over a reload", async () => {
    await openExample("tied_back_sheet_pile.json");
    const pointer = "/problems/0/tiebacks/0/depth";
    await setField(pointer, 15); // below the 12 m tip
    // The warning concerns the tie-back's record: shown at its depth field or in its row.
    const atTieBack = () =>
      page.$$eval(".finding", (notes) => notes.filter((n) => n.dataset.for.startsWith("/problems/0/tiebacks/0")).map((n) => n.textContent));
    const [warning] = await atTieBack();
    assert.match(warning ?? "", /below the wall tip/);
    assert.ok(await page.$(`[data-pointer="/problems/0/tiebacks/0"].has-finding, [data-pointer="${pointer}"].has-finding`));
    await analysed(() => page.keyboard.press("Control+z"));
    assert.equal(await page.inputValue(field(pointer)), "1.5");
    assert.deepEqual(await atTieBack(), []);
    await analysed(() => page.click("#redo"));
    assert.equal(await page.inputValue(field(pointer)), "15");
    await page.reload();
    await page.waitForSelector("body[data-analysed]");
    assert.equal(await page.inputValue(field(pointer)), "15", "the model came back from local storage");
  });

  it("says plainly that a wall does not close, and why", async () => {
    await openExample("tied_back_sheet_pile.json");
    await page.click("#group-options > summary");
    await setField("/problems/0/wall/max_deflection", 0.001);
    assert.match(await page.textContent("#banner"), /Stage 1 did not close \(MAXDEFL\).*maximum allowable deflection/);
  });

  it("moves through the form's fields with the keyboard", async () => {
    await page.focus(field("/problems/0/wall/increments"));
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement.dataset.field), "/problems/0/wall/increment_length");
    await page.focus(field("/problems/0/soil_layers/0/bottom_depth"));
  });

  it("downloads the report the native host writes for the same input, and its output files zipped", async (t) => {
    if (!existsSync(hostPath)) return t.skip(`no native host at ${hostPath}`);
    const name = "soldier_pile_two_tiebacks_si";
    await openExample(`${name}.dat`);
    const out = mkdtempSync(join(tmpdir(), "tolven-page-"));
    execFileSync(hostPath, ["-q", "-o", out, join(repo, "examples", `${name}.dat`)]);
    const hostFiles = readdirSync(out).filter((f) => f !== "NAMES.dat").sort();
    const mask = (text) => text.replace(/^(\s*Date:).*$/m, "$1 (masked)").replace(/^(\s*Path to file locations\s*:).*$/m, "$1 (masked)");
    const hostText = (file) => mask(readFileSync(join(out, file), "latin1"));

    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-report")]);
    assert.equal(download.suggestedFilename(), `${name}.out`);
    assert.equal(mask(readFileSync(await download.path(), "latin1")), hostText(`${name}.out`));

    // The archive (stored, not compressed): every file the host wrote, each the same.
    const [zip] = await Promise.all([page.waitForEvent("download"), page.click("#download-zip")]);
    const bytes = readFileSync(await zip.path());
    const entries = new Map();
    for (let at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
      const entry = bytes.toString("latin1", at + 46, at + 46 + bytes.readUInt16LE(at + 28));
      const local = bytes.readUInt32LE(at + 42);
      const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
      entries.set(entry, bytes.toString("latin1", start, start + bytes.readUInt32LE(at + 20)));
    }
    assert.deepEqual([...entries.keys()].sort(), hostFiles);
    assert.equal(hostFiles.length, 5, "this example generates all five files");
    for (const file of hostFiles) assert.equal(mask(entries.get(file)), hostText(file), file);
  });

  it("downloads the stage table as CSV and a diagram as SVG and PNG", async () => {
    const saved = async (click) => {
      const [download] = await Promise.all([page.waitForEvent("download"), click()]);
      return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
    };
    const csv = await saved(() => page.click("#download-stages"));
    const lines = csv.bytes.toString("utf8").trim().split("\r\n");
    assert.match(lines[0], /^Stage,End,Iterations,Max deflection \(mm\),at \(m\),Max moment \(kN·m\)/);
    assert.equal(lines.length, 1 + (await column("Max moment")).length);
    const svg = await saved(() => page.click("#moment .figure-downloads button:text('SVG')"));
    assert.match(svg.bytes.toString("utf8"), /^<\?xml[^>]*>\n<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    const png = await saved(() => page.click("#moment .figure-downloads button:text('PNG')"));
    assert.equal(png.name.endsWith(".png"), true);
    assert.deepEqual([...png.bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
    assert.ok(png.bytes.length > 5000, "the PNG holds a drawing");
  });

  it("measures page ready and re-analysis with drawing per example (benchmark, printed)", async () => {
    const files = await page.$$eval("#examples option", (options) => options.map((o) => o.value).filter(Boolean));
    const rows = [];
    for (const file of files) {
      await openExample(file);
      const times = [];
      for (let i = 0; i < 5; i++) {
        // The same title again: an edit that changes nothing but is analysed and drawn anew.
        const title = await page.inputValue(field("/problems/0/title"));
        await analysed(() => page.fill(field("/problems/0/title"), title));
        times.push(await page.evaluate(() => window.tolven.timing()));
      }
      const total = times.map((t) => t.total).sort((a, b) => a - b)[2];
      const engine = times.map((t) => t.engine).sort((a, b) => a - b)[2];
      const median = (key) => times.map((t) => t[key]).sort((a, b) => a - b)[2];
      rows.push({ file, engine, drawing: median("drawing"), worker: median("worker"), roundTrip: median("roundTrip"), total });
      assert.ok(total < 5000, `${file}: re-analysis with drawing in ${total} ms`);
    }
    console.log(`page ready (first analysis drawn): ${readyMs} ms`);
    console.log("re-analysis per example, median of 5, ms: engine; worker (engine and JSON); round trip to the worker; drawing; from the edit to drawn (30 ms wait included)");
    const f = (v) => v.toFixed(1).padStart(7);
    for (const r of rows) console.log(`  ${r.file.padEnd(40)}${f(r.engine)}${f(r.worker)}${f(r.roundTrip)}${f(r.drawing)}${f(r.total)}`);
    assert.ok(readyMs < 20000, `page ready in ${readyMs} ms`);
  });
});
