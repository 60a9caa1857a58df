// Screenshots of the built page for a person to look at: node tests/browser/shot.mjs OUT.png [WIDTH HEIGHT] [EXAMPLE]
import { chromium } from "playwright-core";
import { fileURLToPath } from "node:url";
import { serve } from "./server.mjs";

const [out = "page.png", width = "1500", height = "1100", example = ""] = process.argv.slice(2);
const dist = fileURLToPath(new URL("../../dist/", import.meta.url));
const server = await serve(dist);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", args: ["--no-sandbox"] });
try {
  const page = await browser.newPage({ viewport: { width: Number(width), height: Number(height) } });
  page.on("console", (m) => console.log("console:", m.type(), m.text()));
  page.on("pageerror", (e) => console.log("pageerror:", e.message));
  await page.goto(server.url);
  await page.waitForSelector("body[data-analysed]", { timeout: 20000 });
  if (example) {
    const before = await page.evaluate(() => document.body.dataset.analysed);
    await page.selectOption("#examples", example);
    await page.waitForFunction((b) => document.body.dataset.analysed !== b, before);
  }
  await page.waitForTimeout(300);
  await page.screenshot({ path: out, fullPage: process.env.FULL === "1" });
  if (process.env.PRINT) await page.pdf({ path: process.env.PRINT });
} finally {
  await browser.close();
  await server.close();
}
