import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { toCsv } from "../../src/model/csv";
import { groups } from "../../src/model/groups";
import { History } from "../../src/model/history";
import { getAt, joinPointer, nearestKnown, parsePointer, setAt, type Json } from "../../src/model/pointer";
import { defaultFor, isArray, isObject, labelOf, schema, schemaAt, unitOf, type SchemaNode } from "../../src/model/schema";
import { load, save } from "../../src/model/storage";
import { wallGeometry } from "../../src/model/wall";
import { crc32, zipStore } from "../../src/model/zip";
import { codesOf } from "../../src/ui/forms";
import { parseNumber } from "../../src/ui/dom";
import tiedBack from "../../../examples/model/tied_back_sheet_pile.json";

describe("JSON pointers", () => {
  it.each([
    ["", []],
    ["/problems/0/tiebacks/1/depth", ["problems", "0", "tiebacks", "1", "depth"]],
    ["/a~1b/c~0d", ["a/b", "c~d"]],
  ])("%s splits and joins back", (pointer, tokens) => {
    expect(parsePointer(pointer)).toEqual(tokens);
    expect(joinPointer(tokens)).toBe(pointer);
  });

  it("sets a value without touching the original or its siblings", () => {
    const doc = { problems: [{ tiebacks: [{ depth: 1 }, { depth: 2 }] }] } as Json;
    const next = setAt(doc, "/problems/0/tiebacks/1/depth", 3);
    expect(getAt(next, "/problems/0/tiebacks/1/depth")).toBe(3);
    expect(getAt(doc, "/problems/0/tiebacks/1/depth")).toBe(2);
    expect(getAt(next, "/problems/0/tiebacks/0")).toBe(getAt(doc, "/problems/0/tiebacks/0"));
  });

  it("refuses a path through a missing element or a number", () => {
    expect(() => setAt({ a: [] }, "/a/3/b", 1)).toThrow(/no element 3/);
    expect(() => setAt({ a: 1 }, "/a/b", 1)).toThrow(/nothing to hold/);
  });

  it("finds the nearest shown parent of a finding's pointer", () => {
    const shown = new Set(["/problems/0/tiebacks", "/problems/0/tiebacks/1/depth"]);
    expect(nearestKnown("/problems/0/tiebacks/1/depth", (p) => shown.has(p))).toBe("/problems/0/tiebacks/1/depth");
    expect(nearestKnown("/problems/0/tiebacks/2/angle", (p) => shown.has(p))).toBe("/problems/0/tiebacks");
    expect(nearestKnown("/problems/1/wall", (p) => shown.has(p))).toBeUndefined();
  });
});

describe("undo and redo", () => {
  it("merges quick edits of one field and not of different fields", () => {
    const h = new History(0, 10, 1000);
    h.push(1, "/a", 0);
    h.push(2, "/a", 500); // typing on in the same field
    h.push(3, "/b", 600);
    expect(h.undo()).toBe(2);
    expect(h.undo()).toBe(0);
    expect(h.canUndo).toBe(false);
    expect(h.redo()).toBe(2);
    expect(h.redo()).toBe(3);
    expect(h.canRedo).toBe(false);
  });

  it("forgets the redo branch on a new edit and keeps at most the limit", () => {
    const h = new History(0, 3, 0);
    for (let i = 1; i <= 5; i++) h.push(i, undefined, i * 10);
    h.undo();
    h.push(9, undefined, 100);
    expect(h.canRedo).toBe(false);
    const seen = [];
    while (h.canUndo) seen.push(h.undo());
    expect(seen).toEqual([4, 3, 2]);
  });
});

describe("local storage", () => {
  const memory = () => {
    const items = new Map<string, string>();
    return { getItem: (k: string) => items.get(k) ?? null, setItem: (k: string, v: string) => void items.set(k, v) } as Storage;
  };

  it("gives back the model saved and nothing for a broken or foreign entry", () => {
    const store = memory();
    save(store, { model: tiedBack as Json, name: "wall" });
    expect(load(store)).toEqual({ model: tiedBack, name: "wall" });
    store.setItem("tolven.model.v1", "{not json");
    expect(load(store)).toBeUndefined();
    store.setItem("tolven.model.v1", JSON.stringify({ model: { problems: [] }, name: "x" }));
    expect(load(store)).toBeUndefined();
  });
});

describe("the schema drives the forms", () => {
  const problem = schemaAt("/problems/0")!;

  /** Every scalar field below node, as pointers relative to the problem. */
  function leaves(node: SchemaNode, path: string, out: string[]): string[] {
    if (isArray(node)) return leaves(node.items ?? {}, `${path}/0`, out);
    if (isObject(node)) {
      for (const [key, child] of Object.entries(node.properties ?? {})) leaves(child, `${path}/${key}`, out);
      return out;
    }
    out.push(path);
    return out;
  }

  it("reaches every field of a problem from exactly one group", () => {
    const reached = new Map<string, number>();
    for (const group of groups)
      for (const item of group.items) {
        const node = schemaAt(`/problems/0${item.path}`);
        expect(node, item.path).toBeDefined();
        const fields = item.fields ?? [null];
        for (const field of fields) {
          const base = field ? `${item.path}/${field}` : item.path;
          for (const leaf of leaves(schemaAt(`/problems/0${base}`)!, base, [])) reached.set(leaf, (reached.get(leaf) ?? 0) + 1);
        }
      }
    const all = leaves(problem, "", []);
    expect(all.filter((p) => reached.get(p) !== 1)).toEqual([]);
    expect([...reached.keys()].filter((p) => !all.includes(p))).toEqual([]);
  });

  it.each([
    ["/problems/0/tiebacks/0/depth", "english", "ft"],
    ["/problems/0/tiebacks/0/depth", "si", "m"],
    ["/problems/0/soil_layers/0/bottom_depth", "english", "in"],
    ["/problems/0/surcharges/0/distance", "si", "mm"],
    ["/problems/0/tiebacks/0/depth", "none", ""],
    ["/problems/0/wall/increments", "si", ""],
  ] as const)("%s is in %s units: '%s'", (pointer, system, unit) => {
    expect(unitOf(schemaAt(pointer), system)).toBe(unit);
  });

  it("labels a field by its description without the unit list", () => {
    expect(labelOf(schemaAt("/problems/0/tiebacks/0/depth"), "depth")).toBe("Depth below the top of the wall");
    expect(labelOf({}, "unit_weight")).toBe("unit weight");
  });

  it("offers the codes a description lists, and none for free numbers", () => {
    expect(codesOf(schemaAt("/problems/0/soil_layers/0/soil_type")!)?.map(([c]) => c)).toEqual([1, 2, 3, 4, 5, 6, 7]);
    expect(codesOf(schemaAt("/problems/0/control/units")!)).toEqual([
      [1, "English"],
      [2, "SI"],
    ]);
    expect(codesOf(schemaAt("/problems/0/wall/increments")!)).toBeUndefined();
    expect(codesOf(schemaAt("/problems/0/py_option" as string) ?? {})).toBeUndefined();
  });

  it("makes a new tie-back with every field and a nullable record absent", () => {
    const fresh = defaultFor(schemaAt("/problems/0/tiebacks/0")!) as Record<string, Json>;
    expect(Object.keys(fresh).sort()).toEqual(Object.keys((tiedBack as { problems: { tiebacks: object[] }[] }).problems[0].tiebacks[0]).sort());
    expect(defaultFor(schemaAt("/problems/0/wall_information")!)).toBeNull();
    expect(schema.properties?.problems).toBeDefined();
  });
});

describe("numbers as typed", () => {
  it.each([
    ["12", false, 12],
    [" -0.5 ", false, -0.5],
    ["1.5E-3", false, 0.0015],
    ["2.0D+2", false, 200],
    [".25", false, 0.25],
    ["80", true, 80],
    ["80.5", true, undefined],
    ["1,5", false, undefined],
    ["", false, undefined],
    ["1e999", false, undefined],
  ] as const)("'%s' (integer %s) reads as %s", (text, integer, value) => {
    expect(parseNumber(text, integer)).toBe(value);
  });
});

describe("wall geometry for the schematic", () => {
  it("brings inch and foot fields of English input to feet", () => {
    const model = {
      problems: [
        {
          control: { units: 1 },
          wall: { increments: 100, increment_length: 3.6 },
          wall_information: { free_height: 144, water_depth_backfill: 60, water_depth_excavation: 1e4 },
          soil_layers: [{ soil_type: 4, bottom_depth: 120 }, { soil_type: 1, bottom_depth: 480 }],
          tiebacks: [{ depth: 4, angle: 15, unbonded_length: 20 }],
          surcharges: [],
        },
      ],
    } as Json;
    const g = wallGeometry(model, 0);
    expect(g.length).toBeCloseTo(30);
    expect(g.excavations).toEqual([12]);
    expect(g.waterBehind).toBeCloseTo(5);
    expect(g.layers).toEqual([
      { top: 0, bottom: 10, type: 4 },
      { top: 10, bottom: 40, type: 1 },
    ]);
    expect(g.tiebacks).toEqual([{ depth: 4, angle: 15, unbonded: 20 }]);
  });

  it("takes each stage's excavation, from the wall record without wall information", () => {
    const stage = (dig: number) => ({ control: { units: 2 }, wall: { increments: 10, increment_length: 1, excavation_level: dig } });
    expect(wallGeometry({ problems: [stage(2), stage(4.5)] } as Json, 1).excavations).toEqual([2, 4.5]);
  });
});

describe("CSV", () => {
  it("quotes what needs quoting and leaves non-finite numbers empty", () => {
    expect(toCsv(["a", "b, c"], [[1.5, 'say "hi"'], [NaN, null]])).toBe('a,"b, c"\r\n1.5,"say ""hi"""\r\n,\r\n');
  });
});

describe("store-only zip", () => {
  it("has the CRC-32 of the standard check value", () => {
    expect(crc32(new TextEncoder().encode("123456789"))).toBe(0xcbf43926);
  });

  it("is read back whole by an independent zip reader", () => {
    const files = [
      { name: "wall.out", data: "REPORT\n" },
      { name: "wall.plot", data: new Uint8Array([0, 1, 2, 255]) },
      { name: "wall.iter", data: "" },
    ];
    const dir = mkdtempSync(join(tmpdir(), "zip-"));
    writeFileSync(join(dir, "a.zip"), zipStore(files, new Date(2026, 11, 15, 10, 30, 0)));
    const listing = execFileSync(
      "python3",
      ["-c", "import sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);assert z.testzip() is None;[print(i.filename,i.date_time,z.read(i).hex(),sep='|') for i in z.infolist()]", join(dir, "a.zip")],
      { encoding: "utf8" },
    );
    expect(listing.trim().split("\n")).toEqual([
      "wall.out|(2026, 12, 15, 10, 30, 0)|5245504f52540a",
      "wall.plot|(2026, 12, 15, 10, 30, 0)|000102ff",
      "wall.iter|(2026, 12, 15, 10, 30, 0)|",
    ]);
  });
});
