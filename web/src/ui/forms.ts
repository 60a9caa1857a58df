// The model's forms: one group at a time of the chosen stage, each field labelled with its unit
// for the problem's unit system, named by its JSON pointer so that findings can be shown beside it.

import { groups, itemNames, type GroupItem } from "../model/groups";
import { getAt, joinPointer, parsePointer, type Json } from "../model/pointer";
import {
  defaultFor,
  isArray,
  isNullable,
  isObject,
  labelOf,
  presentFor,
  schemaAt,
  types,
  unitOf,
  type SchemaNode,
  type UnitSystem,
} from "../model/schema";
import { formatNumber, h, idFor, parseNumber } from "./dom";

export interface FormHost {
  model: Json;
  problem: number;
  system: UnitSystem;
  /** A field's value changed (structural: rows added or removed; re-render the forms). */
  edit(pointer: string, value: Json, structural: boolean): void;
}

/** Options of an integer field whose description lists its codes ("1 static, 0 cyclic"). */
export function codesOf(node: SchemaNode): [number, string][] | undefined {
  if (!types(node).includes("integer") || !node.description) return undefined;
  const text = node.description.replace(/^[^:]*flag:\s*/, "");
  const parts = text.split(/,\s*/);
  const codes: [number, string][] = [];
  for (const part of parts) {
    const m = /^(-?\d+)\s+(.+)$/.exec(part);
    if (m) codes.push([Number(m[1]), m[2]]);
    else if (!/^other\b/.test(part)) return undefined;
  }
  return codes.length >= 2 ? codes : undefined;
}

function isScalar(node: SchemaNode): boolean {
  return !isObject(node) && !isArray(node);
}

function isFlat(node: SchemaNode | undefined): boolean {
  return !!node && isObject(node) && !isNullable(node) && Object.values(node.properties ?? {}).every(isScalar);
}

function shortLabel(key: string): string {
  return key.replace(/_/g, " ").replace(/^./, (c) => c.toUpperCase());
}

function unitSuffix(node: SchemaNode, system: UnitSystem): string {
  const unit = unitOf(node, system);
  return unit ? ` (${unit})` : "";
}

function input(host: FormHost, pointer: string, node: SchemaNode, value: Json, label: string): HTMLElement {
  const id = idFor(pointer);
  const codes = codesOf(node);
  const integer = types(node).includes("integer");
  const text = types(node).includes("string");
  if (codes) {
    const known = codes.some(([code]) => code === value);
    const select = h(
      "select",
      { id, "data-field": pointer, "aria-label": label, "aria-describedby": id + "-msg" },
      ...codes.map(([code, name]) => h("option", { value: code, selected: code === value }, `${code} ${name}`)),
      known ? null : h("option", { value: String(value), selected: true }, `${formatNumber(value)} (other)`),
    );
    select.addEventListener("change", () => host.edit(pointer, Number(select.value), false));
    return select;
  }
  const field = h("input", {
    id,
    type: "text",
    "data-field": pointer,
    "aria-label": label,
    "aria-describedby": id + "-msg",
    inputmode: text ? undefined : integer ? "numeric" : "decimal",
    autocomplete: "off",
    spellcheck: text ? undefined : "false",
    size: text ? 60 : 10,
    value: text ? String(value ?? "") : formatNumber(value),
  });
  field.addEventListener("input", () => {
    if (text) {
      host.edit(pointer, field.value, false);
      return;
    }
    const parsed = parseNumber(field.value, integer);
    field.toggleAttribute("aria-invalid", parsed === undefined);
    field.closest(".field")?.classList.toggle("unparsed", parsed === undefined);
    const slot = document.getElementById(id + "-local");
    if (slot) slot.textContent = parsed === undefined ? (integer ? "enter a whole number" : "enter a number") : "";
    if (parsed !== undefined) host.edit(pointer, parsed, false);
  });
  return field;
}

function messages(pointer: string): HTMLElement {
  const id = idFor(pointer);
  return h("div", { class: "messages", id: id + "-msg", "aria-live": "polite" }, h("span", { class: "local", id: id + "-local" }));
}

function fieldRow(host: FormHost, pointer: string, node: SchemaNode, value: Json, key: string): HTMLElement {
  const label = labelOf(node, key);
  const unit = unitOf(node, host.system);
  return h(
    "div",
    { class: "field", "data-pointer": pointer },
    h("label", { for: idFor(pointer), title: node.description ?? "" }, label),
    h("span", { class: "control" }, input(host, pointer, node, value, label + (unit ? ` (${unit})` : "")), h("span", { class: "unit" }, unit)),
    messages(pointer),
  );
}

function table(host: FormHost, pointer: string, node: SchemaNode, rows: Json[], noun: string): HTMLElement {
  const item = node.items ?? {};
  const keys = Object.keys(item.properties ?? {});
  const head = h(
    "tr",
    {},
    h("th", { scope: "col" }, "#"),
    ...keys.map((key) => {
      const child = item.properties![key];
      return h("th", { scope: "col", title: child.description ?? "" }, shortLabel(key), h("span", { class: "unit" }, unitSuffix(child, host.system)));
    }),
    h("th", { scope: "col" }, h("span", { class: "visually-hidden" }, "Remove")),
  );
  const body = rows.map((row, index) => {
    const rowPointer = `${pointer}/${index}`;
    return h(
      "tr",
      { "data-pointer": rowPointer },
      h("th", { scope: "row" }, String(index + 1)),
      ...keys.map((key) => {
        const child = item.properties![key];
        const cellPointer = `${rowPointer}/${key}`;
        const label = `${shortLabel(noun)} ${index + 1}: ${labelOf(child, key)}${unitSuffix(child, host.system)}`;
        return h(
          "td",
          { class: "field", "data-pointer": cellPointer },
          input(host, cellPointer, child, (row as Record<string, Json>)?.[key] ?? null, label),
          messages(cellPointer),
        );
      }),
      h("td", {}, removeButton(host, pointer, rows, index, noun)),
    );
  });
  return h(
    "div",
    { class: "table-wrap", "data-pointer": pointer },
    h("table", { class: "rows" }, h("thead", {}, head), h("tbody", {}, ...body)),
    messages(pointer),
    addButton(host, pointer, node, rows, noun),
  );
}

function removeButton(host: FormHost, pointer: string, rows: Json[], index: number, noun: string): HTMLElement {
  return h(
    "button",
    {
      type: "button",
      class: "remove",
      title: `Remove ${noun} ${index + 1}`,
      "aria-label": `Remove ${noun} ${index + 1}`,
      onclick: () => host.edit(pointer, rows.filter((_, i) => i !== index), true),
    },
    "✕",
  );
}

function addButton(host: FormHost, pointer: string, node: SchemaNode, rows: Json[], noun: string): HTMLElement | null {
  if (node.maxItems !== undefined && rows.length >= node.maxItems) return null;
  const item = node.items ?? {};
  return h(
    "button",
    {
      type: "button",
      class: "add",
      onclick: () => {
        // A new row repeats the last one (the usual next layer or tie-back), else the defaults.
        const last = rows[rows.length - 1];
        const fresh = last !== undefined && isObject(item) ? (JSON.parse(JSON.stringify(last)) as Json) : defaultFor(item);
        host.edit(pointer, [...rows, fresh], true);
      },
    },
    `Add ${noun}`,
  );
}

function list(host: FormHost, pointer: string, node: SchemaNode, key: string): HTMLElement {
  const rows = (getAt(host.model, pointer) as Json[] | undefined) ?? [];
  const noun = itemNames[key] ?? "row";
  const item = node.items ?? {};
  if (isFlat(item)) return table(host, pointer, node, rows, noun);
  const cards = rows.map((row, index) =>
    h(
      "fieldset",
      { class: "card", "data-pointer": `${pointer}/${index}` },
      h("legend", {}, `${shortLabel(noun)} ${index + 1} `, removeButton(host, pointer, rows, index, noun)),
      ...members(host, `${pointer}/${index}`, item, row),
      messages(`${pointer}/${index}`),
    ),
  );
  return h("div", { class: "list", "data-pointer": pointer }, ...cards, messages(pointer), addButton(host, pointer, node, rows, noun));
}

function members(host: FormHost, pointer: string, node: SchemaNode, value: Json, only?: string[]): HTMLElement[] {
  const out: HTMLElement[] = [];
  const compact: HTMLElement[] = [];
  for (const [key, child] of Object.entries(node.properties ?? {})) {
    if (only && !only.includes(key)) continue;
    const childPointer = `${pointer}/${key}`;
    const childValue = (value as Record<string, Json> | null)?.[key] ?? null;
    if (isScalar(child)) compact.push(fieldRow(host, childPointer, child, childValue, key));
    else out.push(block(host, childPointer, child, key, labelOf(child, key)));
  }
  return compact.length ? [h("div", { class: "fields" }, ...compact), ...out] : out;
}

function block(host: FormHost, pointer: string, node: SchemaNode, key: string, title: string, only?: string[]): HTMLElement {
  if (isArray(node)) return h("section", { class: "block" }, h("h4", {}, title), list(host, pointer, node, key));
  const value = getAt(host.model, pointer) ?? null;
  if (isNullable(node)) {
    const present = value !== null;
    const box = h("input", {
      type: "checkbox",
      id: idFor(pointer) + "-present",
      checked: present,
      onchange: () => host.edit(pointer, present ? null : presentFor(node), true),
    });
    return h(
      "fieldset",
      { class: "block", "data-pointer": pointer },
      h("legend", {}, box, h("label", { for: idFor(pointer) + "-present" }, ` ${title}`)),
      ...(present ? members(host, pointer, node, value, only) : [h("p", { class: "absent" }, "Not given.")]),
      messages(pointer),
    );
  }
  return h(
    "fieldset",
    { class: "block", "data-pointer": pointer },
    h("legend", {}, title),
    ...members(host, pointer, node, value, only),
    messages(pointer),
  );
}

function groupItem(host: FormHost, item: GroupItem): HTMLElement {
  const pointer = joinPointer(["problems", host.problem, ...parsePointer(item.path)]);
  const node = schemaAt(pointer);
  if (!node) return h("p", {}, `unknown member ${item.path}`);
  const key = parsePointer(item.path).pop() ?? "";
  if (isScalar(node)) return h("div", { class: "fields" }, fieldRow(host, pointer, node, getAt(host.model, pointer) ?? null, key));
  // Some fields of a record that is always there: shown as plain fields of the group.
  if (item.fields && !item.title && !isNullable(node)) {
    return h("div", { class: "fields", "data-pointer": pointer }, ...members(host, pointer, node, getAt(host.model, pointer) ?? null, item.fields));
  }
  return block(host, pointer, node, key, item.title ?? labelOf(node, key), item.fields);
}

/** The forms of every group for the host's stage, as collapsible sections. */
export function renderForms(host: FormHost, open: Set<string>): HTMLElement {
  return h(
    "div",
    { class: "groups" },
    ...groups.map((group) => {
      const details = h(
        "details",
        { class: "group", id: `group-${group.id}`, open: open.has(group.id) },
        h("summary", {}, group.title, h("span", { class: "count" })),
        ...group.items.map((item) => groupItem(host, item)),
      );
      details.addEventListener("toggle", () => (details.open ? open.add(group.id) : open.delete(group.id)));
      return details;
    }),
  );
}
