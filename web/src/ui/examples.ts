// The repository's examples, taken into the page when it is built: input data files and JSON
// models, grouped by the kind of wall.

const dats = import.meta.glob("../../../examples/*.dat", { query: "?raw", import: "default", eager: true }) as Record<string, string>;
const models = import.meta.glob("../../../examples/model/*.json", { query: "?raw", import: "default", eager: true }) as Record<string, string>;

export interface Example {
  name: string;
  file: string;
  kind: string;
  text: string;
  format: "dat" | "json";
}

export function wallKind(name: string): string {
  if (/tie|anchor|tied/.test(name)) return "Tied-back walls";
  if (/sheet/.test(name)) return "Sheet-pile walls";
  if (/soldier/.test(name)) return "Soldier-pile walls";
  if (/shaft|bored|pile_wall/.test(name)) return "Drilled-shaft and bored-pile walls";
  return "Other examples";
}

function entries(files: Record<string, string>, format: "dat" | "json"): Example[] {
  return Object.entries(files).map(([path, text]) => {
    const file = path.split("/").pop()!;
    const name = file.replace(/\.(dat|json)$/, "");
    return { name, file, kind: wallKind(name), text, format };
  });
}

export const examples: Example[] = [...entries(models, "json"), ...entries(dats, "dat")].sort(
  (a, b) => a.kind.localeCompare(b.kind) || a.file.localeCompare(b.file),
);
