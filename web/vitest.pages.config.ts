// Page tests: the built pages in headless Chromium against the real host logic behind the harness.
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["tests/pages/**/*.test.ts"],
    environment: "node",
    pool: "forks",
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
