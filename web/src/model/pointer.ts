// JSON pointers (RFC 6901) into the input model: the forms name their fields by them and the
// engine's findings point at them.

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

export function parsePointer(pointer: string): string[] {
  if (pointer === "") return [];
  if (!pointer.startsWith("/")) throw new Error(`not a JSON pointer: ${pointer}`);
  return pointer
    .slice(1)
    .split("/")
    .map((t) => t.replace(/~1/g, "/").replace(/~0/g, "~"));
}

export function joinPointer(tokens: readonly (string | number)[]): string {
  return tokens.map((t) => "/" + String(t).replace(/~/g, "~0").replace(/\//g, "~1")).join("");
}

export function getAt(doc: Json, pointer: string): Json | undefined {
  let node: Json | undefined = doc;
  for (const token of parsePointer(pointer)) {
    if (Array.isArray(node)) node = node[Number(token)];
    else if (node !== null && typeof node === "object") node = node[token];
    else return undefined;
  }
  return node;
}

/** A copy of doc with the value at pointer replaced; the parents must exist. */
export function setAt(doc: Json, pointer: string, value: Json): Json {
  const tokens = parsePointer(pointer);
  const put = (node: Json, i: number): Json => {
    if (i === tokens.length) return value;
    const token = tokens[i];
    if (Array.isArray(node)) {
      const index = Number(token);
      if (!Number.isInteger(index) || index < 0 || index > node.length)
        throw new Error(`no element ${token} at ${joinPointer(tokens.slice(0, i))}`);
      const copy = node.slice();
      copy[index] = put(node[index] ?? null, i + 1);
      return copy;
    }
    if (node !== null && typeof node === "object") {
      return { ...node, [token]: put(node[token] ?? null, i + 1) };
    }
    throw new Error(`nothing to hold ${pointer} at ${joinPointer(tokens.slice(0, i))}`);
  };
  return put(doc, 0);
}

/** The nearest pointer of `known` that is pointer itself or one of its parents. */
export function nearestKnown(pointer: string, known: (p: string) => boolean): string | undefined {
  const tokens = parsePointer(pointer);
  for (let n = tokens.length; n >= 0; n--) {
    const p = joinPointer(tokens.slice(0, n));
    if (known(p)) return p;
  }
  return undefined;
}
