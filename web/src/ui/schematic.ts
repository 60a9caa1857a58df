// The schematic of the wall, to scale: soil layers by type, water tables, the excavation level
// of every stage (the shown one drawn full), tie-backs at their angle, surcharges.

import type { WallGeometry } from "../model/wall";

const soilNames = ["", "soft clay", "stiff clay, free water", "stiff clay", "sand", "silt", "rock", "weak rock"];
const soilFills = ["#eee", "#c9b79c", "#a98f6c", "#b59c78", "#f1dd9b", "#d8cfb0", "#a6a6a6", "#bdb7ad"];

function esc(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

const fmt = (v: number): string => String(Math.round(v * 1000) / 1000);

export function schematicSvg(g: WallGeometry, widthPx = 360): string {
  const L = g.length > 0 ? g.length : 10;
  const reach = Math.max(
    L * 0.5,
    ...g.tiebacks.map((t) => (t.unbonded + L * 0.25) * Math.cos((t.angle * Math.PI) / 180)),
    ...g.surcharges.filter((s) => s.kind !== "uniform").map((s) => s.distance + s.width / 2),
  );
  const front = L * 0.45;
  const margin = L * 0.12;
  // Deep enough for the wall, every excavation level and tie-backs below the tip (a mistake to show).
  const deepest = Math.max(L, ...g.excavations, ...g.tiebacks.map((t) => t.depth + (t.unbonded + L * 0.25) * Math.sin((t.angle * Math.PI) / 180)));
  const x0 = -reach - margin;
  const w = reach + front + 3.2 * margin;
  const y0 = -margin * 1.6;
  const hgt = deepest + margin * 2.8;
  const s = widthPx / w;
  const px = (v: number) => fmt(v);
  const stroke = fmt(1.5 / s);
  const font = fmt(11 / s);
  const dig = g.excavations[g.stage] ?? 0;
  const u = g.unit;
  const parts: string[] = [];
  parts.push(
    `<svg xmlns="http://www.w3.org/2000/svg" class="schematic" role="img" viewBox="${px(x0)} ${px(y0)} ${px(w)} ${px(hgt)}" width="${widthPx}" height="${Math.round(hgt * s)}">`,
    `<title>Wall ${fmt(L)} ${u} long, excavation at ${fmt(dig)} ${u}</title>`,
  );
  // Soil: behind the wall from the top, in front from the excavation level down.
  const soilBottom = Math.max(deepest + margin, ...g.layers.map((l) => l.bottom));
  const layers = g.layers.length ? g.layers : [{ top: 0, bottom: soilBottom, type: 0 }];
  layers.forEach((layer, i) => {
    const bottom = i === layers.length - 1 ? Math.max(layer.bottom, deepest + margin * 1.2) : layer.bottom;
    const top = layer.top;
    const fill = soilFills[layer.type] ?? "#ddd";
    const name = soilNames[layer.type] ?? `soil type ${layer.type}`;
    const tip = `<title>Layer ${i + 1}: ${esc(name)}, ${fmt(top)} to ${fmt(layer.bottom)} ${u}</title>`;
    parts.push(`<rect x="${px(x0)}" y="${px(top)}" width="${px(-x0)}" height="${px(Math.max(0, bottom - top))}" fill="${fill}">${tip}</rect>`);
    const ft = Math.max(top, dig);
    if (bottom > ft) parts.push(`<rect x="0" y="${px(ft)}" width="${px(front + margin)}" height="${px(bottom - ft)}" fill="${fill}">${tip}</rect>`);
    parts.push(`<text x="${px(x0 + margin * 0.2)}" y="${px(Math.min(bottom, soilBottom) - (bottom - top) / 2)}" font-size="${font}" dominant-baseline="middle">${esc(name)}</text>`);
    if (i < layers.length - 1) parts.push(`<line x1="${px(x0)}" x2="${px(front + margin)}" y1="${px(layer.bottom)}" y2="${px(layer.bottom)}" stroke="#7a6a55" stroke-width="${fmt(0.6 / s)}"/>`);
  });
  // Water tables (only where they lie within the drawing).
  const water = (depth: number | undefined, xa: number, xb: number, side: string) => {
    if (depth === undefined || depth > soilBottom) return;
    parts.push(
      `<line x1="${px(xa)}" x2="${px(xb)}" y1="${px(depth)}" y2="${px(depth)}" stroke="#1f6fd1" stroke-width="${stroke}" stroke-dasharray="${fmt(6 / s)} ${fmt(3 / s)}"><title>Water ${side}: ${fmt(depth)} ${u}</title></line>`,
      `<path d="M ${px(xa + (xb - xa) * 0.8)} ${px(depth)} l ${fmt(-4 / s)} ${fmt(-7 / s)} h ${fmt(8 / s)} z" fill="#1f6fd1"/>`,
    );
  };
  water(g.waterBehind, x0, 0, "behind the wall");
  water(g.waterFront, 0, front + margin, "in front");
  // Excavation levels of the other stages, dashed, and the shown one.
  g.excavations.forEach((level, i) => {
    if (i === g.stage) return;
    parts.push(
      `<line x1="0" x2="${px(front + margin)}" y1="${px(level)}" y2="${px(level)}" stroke="#555" stroke-width="${fmt(0.8 / s)}" stroke-dasharray="${fmt(3 / s)} ${fmt(3 / s)}"><title>Stage ${i + 1} excavation: ${fmt(level)} ${u}</title></line>`,
      `<text x="${px(front + margin * 0.9)}" y="${px(level)}" font-size="${fmt(9 / s)}" text-anchor="end" dy="-0.3em" fill="#555">stage ${i + 1}</text>`,
    );
  });
  parts.push(
    `<line x1="0" x2="${px(front + margin)}" y1="${px(dig)}" y2="${px(dig)}" stroke="#222" stroke-width="${stroke}"><title>Excavation level, stage ${g.stage + 1}: ${fmt(dig)} ${u}</title></line>`,
    `<text x="${fmt(8 / s)}" y="${px(dig)}" font-size="${font}" dy="-0.4em">${fmt(dig)} ${u}</text>`,
  );
  // The wall.
  parts.push(
    `<rect x="${fmt(-3 / s)}" y="0" width="${fmt(6 / s)}" height="${px(L)}" fill="#333"><title>Wall: ${fmt(L)} ${u}</title></rect>`,
    `<text x="${fmt(6 / s)}" y="${px(L)}" font-size="${font}" dy="1.1em">tip ${fmt(L)} ${u}</text>`,
  );
  // Tie-backs into the retained soil, angle below the horizontal; bonded length drawn thick.
  g.tiebacks.forEach((t, i) => {
    const a = (t.angle * Math.PI) / 180;
    const free = Math.max(t.unbonded, L * 0.05);
    const bond = L * 0.25;
    const x1 = -free * Math.cos(a);
    const y1 = t.depth + free * Math.sin(a);
    const x2 = -(free + bond) * Math.cos(a);
    const y2 = t.depth + (free + bond) * Math.sin(a);
    parts.push(
      `<g class="tieback"><title>Tie-back ${i + 1}: depth ${fmt(t.depth)} ${u}, ${fmt(t.angle)}°, unbonded ${fmt(t.unbonded)} ${u}</title>`,
      `<line x1="0" y1="${px(t.depth)}" x2="${px(x1)}" y2="${px(y1)}" stroke="#b3261e" stroke-width="${stroke}"/>`,
      `<line x1="${px(x1)}" y1="${px(y1)}" x2="${px(x2)}" y2="${px(y2)}" stroke="#b3261e" stroke-width="${fmt(5 / s)}" stroke-linecap="round"/>`,
      `<text x="${fmt(-6 / s)}" y="${px(t.depth)}" font-size="${font}" text-anchor="end" dy="-0.4em" fill="#b3261e">T${i + 1}</text></g>`,
    );
  });
  // Surcharges on the retained surface: arrows down.
  const arrow = (x: number, label: string) =>
    `<path d="M ${px(x)} ${px(-margin * 1.2)} V ${fmt(-2 / s)} m ${fmt(-3 / s)} ${fmt(-5 / s)} l ${fmt(3 / s)} ${fmt(5 / s)} l ${fmt(3 / s)} ${fmt(-5 / s)}" fill="none" stroke="#6b3fa0" stroke-width="${stroke}"><title>${esc(label)}</title></path>`;
  for (const sc of g.surcharges) {
    if (sc.kind === "uniform") {
      const from = -Math.max(sc.distance, 0);
      for (let x = from - margin * 0.3; x > x0 + margin * 0.2; x -= margin * 0.6) parts.push(arrow(x, `Uniform surcharge ${fmt(sc.load)}`));
    } else if (sc.kind === "strip") {
      for (const x of [-sc.distance - sc.width / 2, -sc.distance, -sc.distance + sc.width / 2]) parts.push(arrow(x, `Strip load ${fmt(sc.load)} at ${fmt(sc.distance)} ${u}`));
    } else parts.push(arrow(-sc.distance, `${sc.kind === "point" ? "Point" : "Line"} load ${fmt(sc.load)} at ${fmt(sc.distance)} ${u}`));
  }
  // Depth scale on the right.
  const step = niceStep(L / 6);
  for (let d = 0; d <= L + 1e-9; d += step) {
    parts.push(
      `<line x1="${px(front + margin * 1.4)}" x2="${px(front + margin * 1.55)}" y1="${px(d)}" y2="${px(d)}" stroke="#444" stroke-width="${fmt(0.8 / s)}"/>`,
      `<text x="${px(front + margin * 1.55)}" dx="${fmt(4 / s)}" y="${px(d)}" font-size="${fmt(9 / s)}" dominant-baseline="middle">${fmt(d)}</text>`,
    );
  }
  parts.push(`<text x="${px(front + margin * 1.4)}" y="${px(-margin * 0.5)}" font-size="${fmt(9 / s)}">${u}</text>`);
  parts.push("</svg>");
  return parts.join("");
}

export function niceStep(raw: number): number {
  if (!(raw > 0)) return 1;
  const p = 10 ** Math.floor(Math.log10(raw));
  const f = raw / p;
  return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * p;
}
