// The model kept in the browser's local storage, so that a reload loses nothing.

import type { Json } from "./pointer";

const key = "tolven.model.v1";

export interface Saved {
  model: Json;
  name: string;
}

export function save(store: Storage | undefined, saved: Saved): void {
  try {
    store?.setItem(key, JSON.stringify(saved));
  } catch {
    // A full or refused storage only loses the copy for the next visit.
  }
}

export function load(store: Storage | undefined): Saved | undefined {
  try {
    const text = store?.getItem(key);
    if (!text) return undefined;
    const saved = JSON.parse(text) as Saved;
    const problems = (saved.model as { problems?: unknown } | null)?.problems;
    return Array.isArray(problems) && problems.length > 0 && typeof saved.name === "string" ? saved : undefined;
  } catch {
    return undefined;
  }
}
