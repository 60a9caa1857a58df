// The JSON Schema of the input model drives the forms: each field's label, kind, range, default
// and unit come from it.

import schemaJson from "../../../schema/input-model.schema.json";
import { parsePointer, type Json } from "./pointer";

export interface SchemaNode {
  type?: string | string[];
  description?: string;
  properties?: Record<string, SchemaNode>;
  items?: SchemaNode;
  default?: Json;
  minimum?: number;
  maximum?: number;
  maxItems?: number;
  "x-units"?: { english: string; si: string };
}

export const schema = schemaJson as unknown as SchemaNode;

export function types(node: SchemaNode): string[] {
  return node.type === undefined ? [] : Array.isArray(node.type) ? node.type : [node.type];
}

export const isNullable = (node: SchemaNode): boolean => types(node).includes("null");
export const isObject = (node: SchemaNode): boolean => types(node).includes("object");
export const isArray = (node: SchemaNode): boolean => types(node).includes("array");

/** The schema of the value at a model pointer (array indices match `items`). */
export function schemaAt(pointer: string, root: SchemaNode = schema): SchemaNode | undefined {
  let node: SchemaNode | undefined = root;
  for (const token of parsePointer(pointer)) {
    if (node === undefined) return undefined;
    if (isArray(node) && /^\d+$/.test(token)) node = node.items;
    else node = node.properties?.[token];
  }
  return node;
}

export type UnitSystem = "english" | "si" | "none";

export function unitSystem(unitsFlag: Json | undefined): UnitSystem {
  return unitsFlag === 1 ? "english" : unitsFlag === 2 ? "si" : "none";
}

/** The unit of a field for a units flag; "" for numbers without a unit or without a system. */
export function unitOf(node: SchemaNode | undefined, system: UnitSystem): string {
  const units = node?.["x-units"];
  if (!units || system === "none") return "";
  return units[system];
}

/** A field's label: its description without the trailing unit list. */
export function labelOf(node: SchemaNode | undefined, fallback: string): string {
  const text = node?.description?.replace(/\s*\([^()]*\|[^()]*\)\s*$/, "").trim();
  if (!text) return fallback.replace(/_/g, " ");
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/** A new value for a schema node: its default, objects with all their fields, empty lists. */
export function defaultFor(node: SchemaNode): Json {
  if (isObject(node) && !isNullable(node)) {
    const out: Record<string, Json> = {};
    for (const [key, child] of Object.entries(node.properties ?? {})) out[key] = defaultFor(child);
    return out;
  }
  if (isNullable(node)) return null;
  if (isArray(node)) return [];
  if (node.default !== undefined) return node.default;
  const kind = types(node)[0];
  return kind === "string" ? "" : kind === "number" || kind === "integer" ? 0 : null;
}

/** A present object for a nullable object node (the "present" box ticked). */
export function presentFor(node: SchemaNode): Json {
  return defaultFor({ ...node, type: "object" });
}

const toFeetOrMetres: Record<string, number> = { in: 1 / 12, ft: 1, m: 1, mm: 0.001 };

/** Factor from a field's length unit to feet (English) or metres (SI); 1 without a system. */
export function lengthFactor(node: SchemaNode | undefined, system: UnitSystem): number {
  const unit = unitOf(node, system);
  return toFeetOrMetres[unit] ?? 1;
}
