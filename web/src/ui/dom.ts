// Small helpers for building the page's elements.

type Attrs = Record<string, string | number | boolean | undefined | EventListener>;

export function h<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attrs: Attrs = {},
  ...children: (Node | string | null | undefined | false)[]
): HTMLElementTagNameMap[K] {
  const el = document.createElement(tag);
  for (const [key, value] of Object.entries(attrs)) {
    if (value === undefined || value === false) continue;
    if (typeof value === "function") el.addEventListener(key.replace(/^on/, ""), value);
    else if (key === "class") el.className = String(value);
    else if (value === true) el.setAttribute(key, "");
    else el.setAttribute(key, String(value));
  }
  for (const child of children) {
    if (child === null || child === undefined || child === false) continue;
    el.append(child);
  }
  return el;
}

/** An id usable in HTML for a JSON pointer. */
export function idFor(pointer: string): string {
  return "f" + pointer.replace(/[^A-Za-z0-9_-]/g, "-");
}

/** The text of a number as a person types it: shortest exact form, small and large in E form. */
export function formatNumber(value: unknown): string {
  if (typeof value !== "number") return value === null || value === undefined ? "" : String(value);
  if (value !== 0 && (Math.abs(value) >= 1e7 || Math.abs(value) < 1e-4)) return value.toExponential().replace("e+", "E").replace("e", "E");
  return String(value);
}

/** A number as typed in a field: plain or E form (also D, as input data files write it); undefined if none. */
export function parseNumber(text: string, integer: boolean): number | undefined {
  const t = text.trim().replace(/[dD]/, "E");
  if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t)) return undefined;
  const value = Number(t);
  if (!Number.isFinite(value)) return undefined;
  if (integer && !Number.isInteger(value)) return undefined;
  return value;
}
