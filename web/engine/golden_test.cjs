// Every golden case of tests/data analysed by the WebAssembly engine under
// Node: its five files must equal the files the golden tests expect, byte
// for byte (the report's date and path lines masked as there).
//
//   node web/engine/golden_test.cjs MODULE_DIR DATA_DIR
//
// MODULE_DIR holds tolven-engine.cjs and tolven-engine.wasm (the Node
// build); DATA_DIR is tests/data. Plain Node, no packages.
"use strict";
const fs = require("fs");
const path = require("path");

const [moduleDir, dataDir] = process.argv.slice(2);
if (!moduleDir || !dataDir) {
  console.error("usage: node golden_test.cjs MODULE_DIR DATA_DIR");
  process.exit(2);
}

// The names the golden tests' NAMES.dat gives.
const names = {
  version: "1.0.0",
  input: "input.dat",
  output: "output.out",
  plot: "plot.plot",
  monitor: "monitor.iter",
  curves: "curves.pycurves",
  pressure: "pressure.pressure",
};

// The expected file of each role, and whether a case may not write it.
const expected = [
  { role: "report", extension: ".out", optional: false },
  { role: "plot", extension: ".plot", optional: false },
  { role: "monitor", extension: ".mon", optional: false },
  { role: "curves", extension: ".pycurves", optional: true },
  { role: "pressure", extension: ".pressure", optional: true },
];

// The report's header lines that change from run to run, as the golden
// tests mask them.
function maskHeader(report) {
  const date = "               Date:  ";
  const where = "     Path to file locations      : ";
  const lines = report.split("\n");
  const last = lines.pop(); // the text after the last line end
  const masked = lines.map((line) => {
    if (line.startsWith(date) && line.includes("     Time:  ")) return date + "<masked>";
    if (line.startsWith(where)) return where + "<masked>";
    return line;
  });
  return masked.join("\n") + "\n" + (last === "" ? "" : maskHeader(last).slice(0, -1));
}

// The first line where two texts differ, for the failure message.
function firstDifference(want, got) {
  const a = want.split("\n");
  const b = got.split("\n");
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] !== b[i]) return `line ${i + 1}:\n    expected ${JSON.stringify(a[i])}\n    got      ${JSON.stringify(b[i])}`;
  }
  return "(lengths differ)";
}

async function main() {
  const createTolvenModule = require(path.resolve(moduleDir, "tolven-engine.cjs"));
  // The .wasm is handed over as bytes: Node's fetch does not read files.
  const engine = await createTolvenModule({
    wasmBinary: fs.readFileSync(path.resolve(moduleDir, "tolven-engine.wasm")),
  });
  const cases = fs.readdirSync(dataDir).filter((f) => f.endsWith(".dat")).sort();
  let failures = 0;
  for (const file of cases) {
    const name = file.slice(0, -4);
    const dat = fs.readFileSync(path.join(dataDir, file)).toString("latin1");
    const response = JSON.parse(engine.handle(JSON.stringify({ op: "analyse", dat, encoding: "latin1", names, tables: false })));
    const faults = [];
    if (response.status === "bad_request") faults.push(`bad request: ${response.error}`);
    for (const want of expected) {
      const wantPath = path.join(dataDir, name + want.extension);
      const wantText = fs.existsSync(wantPath) ? fs.readFileSync(wantPath).toString("latin1") : null;
      const file = (response.files || []).find((f) => f.role === want.role);
      let gotText = file ? file.text : "";
      if (want.role === "report") gotText = maskHeader(gotText);
      if (wantText === null) {
        if (!want.optional) faults.push(`${want.extension}: expected file missing`);
        else if (gotText !== "") faults.push(`${want.extension}: written, but the golden case has none`);
      } else if (gotText !== wantText) {
        faults.push(`${want.extension} differs, ${firstDifference(wantText, gotText)}`);
      }
    }
    if (faults.length > 0) {
      failures++;
      console.log(`FAIL ${name}\n  ${faults.join("\n  ")}`);
    } else {
      console.log(`ok   ${name}`);
    }
  }
  console.log(`${cases.length - failures} of ${cases.length} golden cases identical`);
  process.exit(failures === 0 && cases.length > 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
