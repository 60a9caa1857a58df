import { defineConfig } from "vite";
import { fileURLToPath } from "node:url";

// Relative base: web/dist works from any folder and from file-like static servers.
// The examples and the schema come from the repository root at build time.
const root = fileURLToPath(new URL("..", import.meta.url));

export default defineConfig({
  base: "./",
  server: { fs: { allow: [root] } },
  worker: { format: "es" },
  build: {
    target: "es2022",
    outDir: "dist",
    emptyOutDir: true,
    chunkSizeWarningLimit: 1200,
  },
  test: {
    include: ["tests/unit/**/*.test.ts"],
    environment: "node",
    // A loaded machine starts the independent zip reader (python3) slowly.
    testTimeout: 60_000,
  },
} as never);
