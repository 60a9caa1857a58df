// The WebAssembly engine's speed under Node: for each input data file, the
// median time of a whole request (JSON in, analysis, five files and JSON
// out) over a few runs after one to warm up, and the module's size.
//
//   node web/engine/bench.cjs MODULE_DIR FILE.dat...     (make web-bench)
"use strict";
const fs = require("fs");
const path = require("path");

const [moduleDir, ...inputs] = process.argv.slice(2);
const runs = 9;

async function main() {
  const wasmPath = path.resolve(moduleDir, "tolven-engine.wasm");
  const wasm = fs.readFileSync(wasmPath);
  let start = performance.now();
  const engine = await require(path.resolve(moduleDir, "tolven-engine.cjs"))({ wasmBinary: wasm });
  const ready = performance.now() - start;
  const glue = fs.statSync(path.resolve(moduleDir, "tolven-engine.cjs")).size;
  console.log(`module: ${(wasm.length / 1024).toFixed(0)} KiB wasm + ${(glue / 1024).toFixed(0)} KiB JavaScript, ready in ${ready.toFixed(0)} ms`);
  console.log("input                                       request ms  engine ms  response KiB");
  for (const input of inputs) {
    const request = JSON.stringify({ op: "analyse", dat: fs.readFileSync(input).toString("latin1"), encoding: "latin1" });
    const total = [];
    const inside = [];
    let size = 0;
    for (let k = 0; k <= runs; k++) {
      start = performance.now();
      const text = engine.handle(request);
      const response = JSON.parse(text);
      if (k === 0) continue; // warming up
      total.push(performance.now() - start);
      inside.push(response.elapsed_ms);
      size = text.length;
    }
    const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
    console.log(
      `${path.basename(input).padEnd(44)}${median(total).toFixed(1).padStart(10)}${median(inside).toFixed(1).padStart(11)}${(size / 1024).toFixed(0).padStart(14)}`,
    );
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
